/*
 * Keeps a component's parts, texts, parameters and footprints in step while it is edited, moved,
 * turned, copied and drawn. The component owns its parts and reaches the current one through a raw
 * pointer, which is dropped before parts are freed and found again by number. A move shifts
 * everything by one difference, while a turn or mirroring works on the parts, reads the location
 * back from the last of them and lays the two texts out anew. Copying empties the target first and
 * rebuilds it through the add methods. Of the parts, only the current one is drawn, snapped to or
 * searched for nets.
 */
#include "schematic/model/SchComponent.h"

#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {

// GetFootprintCount answers in a byte, so a 256th entry would make the count read 0.
constexpr std::size_t kMaxFootprints = 255;
constexpr std::size_t kNetNameLimit = 63;

void InitComponentText(TText& text) {
  text.SetSize(500000);
  text.SetFont(DefaultTextFont());
}

}  // namespace

TBaseSchComponent::TBaseSchComponent() { Init(); }

// CurrentPart points into Parts without owning anything, so it is cleared before the parts go;
// ClearParameters does the same for LastAddedParameter.
TBaseSchComponent::~TBaseSchComponent() {
  CurrentPart = nullptr;
  while (!Parts.empty()) Parts.pop_back();
  ClearParameters();
}

void TBaseSchComponent::Init() {
  PartCount = 0;
  CurrentPartNo = 0;
  LastPartId = 0;
  ShowAllPins = 0;
  Locked = 0;
  Location = {0, 0};
  LibraryRef = "Component_1";
  Library.clear();
  Description = "100";
  Orientation = 0;
  InitComponentText(Comment);
  InitComponentText(Designator);
  FootprintNames.clear();
  FootprintSeconds.clear();
  CurrentFootprint = 0;
}

// The parts are told only when the value changes, so giving the present value again does not reset
// a part whose own flag was set apart.
void TBaseSchComponent::SetShowAllPins(std::uint8_t value) {
  if (value == ShowAllPins) return;
  ShowAllPins = value;
  for (const auto& part : Parts) part->SetShowHiddenPins(value);
}

void TBaseSchComponent::SetId(std::int32_t id) {
  Id = id;
  Comment.SetOwnerId(id);
  Designator.SetOwnerId(id);
}

// The number is kept even when no part has it. CurrentPart is then null, and the methods that work
// on the current part pass it over.
void TBaseSchComponent::SetCurrentPart(std::int32_t number) {
  CurrentPartNo = number;
  CurrentPart = FindPart(number);
}

// Searches by number, not by place in the list, and the first match wins; RenumberParts depends on
// this.
TPart* TBaseSchComponent::FindPart(std::int32_t id) const {
  if (id < 0) return nullptr;
  for (const auto& part : Parts)
    if (part->GetId() == id) return part.get();
  return nullptr;
}

// Places count from 0 and part numbers from 1, so with parts numbered 1..n in list order
// GetPart(0) is the part FindPart(1) finds.
TPart* TBaseSchComponent::GetPart(std::int32_t index) const {
  if (index < 0 || index >= GetPartListCount()) return nullptr;
  return Parts[static_cast<std::size_t>(index)].get();
}

// Takes its number from the list length and leaves PartCount and the current part alone. Assign
// relies on that, having copied PartCount before it adds the parts.
void TBaseSchComponent::AddPartCopy(const TBasePart* part) {
  if (part == nullptr) return;
  auto copy = std::make_unique<TPart>();
  copy->Assign(part);
  // Set after the copy, so the part's number in this component stands whatever the source was
  // numbered.
  copy->SetId(GetPartListCount() + 1);
  Parts.push_back(std::move(copy));
  LastPartId = GetPartListCount();
}

// Takes its number from PartCount, not from the list length, so the two must agree for the number
// to be free and for SetCurrentPart to find the new part.
void TBaseSchComponent::AddNewPart() {
  auto part = std::make_unique<TPart>();
  part->SetId(PartCount + 1);
  Parts.push_back(std::move(part));
  ++PartCount;
  SetCurrentPart(PartCount);
}

// With parts 1 to 4, deleting 2 leaves three in the list, turns 3 into 2 and 4 into 3, and answers
// 3. An unknown or negative number changes nothing.
std::int32_t TBaseSchComponent::DeletePart(std::int32_t number) {
  if (number < 0) return GetPartListCount();
  for (auto it = Parts.begin(); it != Parts.end(); ++it) {
    if ((*it)->GetId() != number) continue;
    // Has to come before the erase, which frees the part the pointer refers to.
    if (CurrentPart == it->get()) CurrentPart = nullptr;
    Parts.erase(it);
    RenumberParts(number, 1);
    --PartCount;
    SetCurrentPart(1);
    // The erase has made the iterator invalid, so the loop must not go on.
    break;
  }
  return GetPartListCount();
}

// Both modes look parts up by number while changing the numbers, so the direction of each loop
// matters: a part must move into a number that is already free.
void TBaseSchComponent::RenumberParts(std::int32_t id, std::uint8_t mode) {
  const std::int32_t count = GetPartListCount();
  if (mode == 1) {
    // Runs upwards to count + 1, because DeletePart has already taken its part out of the list and
    // the highest number is still one above the count.
    for (std::int32_t k = id + 1; k <= count + 1; ++k)
      if (TPart* part = FindPart(k)) part->SetId(k - 1);
  } else if (mode == 0 && count >= id) {
    // Runs downwards: with three parts and id 2, 3 becomes 4 and then 2 becomes 3, leaving 2 free.
    // Upwards, 2 would become 3 and the next step could find that same part again.
    for (std::int32_t k = count; k >= id; --k)
      if (TPart* part = FindPart(k)) part->SetId(k + 1);
  }
}

// PartCount and CurrentPartNo keep their values; Assign, which starts with this, overwrites both.
void TBaseSchComponent::ClearParts() {
  CurrentPart = nullptr;
  while (!Parts.empty()) Parts.pop_back();
  ClearFootprints();
  ClearParameters();
}

TParameterText* TBaseSchComponent::GetParameter(std::int32_t index) const {
  if (index < 0 || index >= GetParameterCount()) return nullptr;
  return Parameters[static_cast<std::size_t>(index)].get();
}

void TBaseSchComponent::AddParameterCopy(const TParameterText* parameter) {
  if (parameter == nullptr) return;
  auto copy = std::make_unique<TParameterText>();
  copy->Assign(parameter);
  // Taken before the move empties the local pointer. The object itself stays where it is when the
  // vector grows, so the address holds until the parameters are cleared.
  LastAddedParameter = copy.get();
  Parameters.push_back(std::move(copy));
}

void TBaseSchComponent::ClearParameters() {
  LastAddedParameter = nullptr;
  while (!Parameters.empty()) Parameters.pop_back();
}

// Only a match in both strings counts as a duplicate, so one name may appear with several second
// strings. Both lists grow together, which lets one index serve for both.
void TBaseSchComponent::AddFootprint(std::string_view name, std::string_view second) {
  for (std::size_t i = 0; i < FootprintNames.size(); ++i)
    if (platform::SameText(FootprintNames[i], name) && platform::SameText(FootprintSeconds[i], second)) return;
  if (FootprintNames.size() >= kMaxFootprints) return;  // the count is a byte
  FootprintNames.emplace_back(UpToNul(name));
  FootprintSeconds.emplace_back(UpToNul(second));
}

// A CurrentFootprint of 0 means none is chosen and comes out as an empty name through this check.
std::string TBaseSchComponent::GetFootprint(std::int32_t index) const {
  if (index < 1 || index > GetFootprintCount()) return {};
  return FootprintNames[static_cast<std::size_t>(index - 1)];
}

std::string TBaseSchComponent::GetFootprintSecond(std::int32_t index) const {
  if (index < 1 || index > GetFootprintCount()) return {};
  return FootprintSeconds[static_cast<std::size_t>(index - 1)];
}

// Replaces the name alone; the second string at that index stays.
void TBaseSchComponent::SetFootprint(std::int32_t index, std::string_view name) {
  if (index < 1 || index > GetFootprintCount()) return;
  FootprintNames[static_cast<std::size_t>(index - 1)] = UpToNul(name);
}

void TBaseSchComponent::SetCurrentFootprint(std::uint8_t index) {
  if (index == 0 || index > GetFootprintCount()) return;
  CurrentFootprint = index;
}

void TBaseSchComponent::ClearFootprints() {
  FootprintNames.clear();
  FootprintSeconds.clear();
  CurrentFootprint = 0;
}

// The difference is taken in 64 bits, because two 32-bit coordinates can lie further apart than 32
// bits hold: from -2000000000 to 2000000000 is 4000000000.
void TBaseSchComponent::SetLocation(const TPoint& point) {
  if (point == Location) return;
  MoveBy(platform::ClampToInt32(static_cast<std::int64_t>(point.X) - Location.X),
         platform::ClampToInt32(static_cast<std::int64_t>(point.Y) - Location.Y));
}

// Location changes first, since the link points of both texts are set to the new one further down.
void TBaseSchComponent::MoveBy(std::int32_t dx, std::int32_t dy) {
  Location = Offset(Location, dx, dy);
  for (const auto& part : Parts) part->MoveBy(dx, dy);
  Designator.MoveBy(dx, dy);
  Comment.MoveBy(dx, dy);
  Designator.SetLinkPoint(Location);
  Comment.SetLinkPoint(Location);
  MoveParametersBy(dx, dy);
}

void TBaseSchComponent::MoveParametersBy(std::int32_t dx, std::int32_t dy) {
  for (const auto& parameter : Parameters) parameter->MoveBy(dx, dy);
}

// Without a current part, or at an angle not listed, the texts stay where they are and only their
// link points follow the location.
void TBaseSchComponent::PlaceTexts() {
  if (CurrentPart != nullptr) {
    TRect b{0, 0, 0, 0};
    CurrentPart->GetBoundRect(b);
    // Added in 64 bits, as the sum of two large coordinates can overflow 32 bits before it is
    // halved.
    const std::int32_t midX = platform::ClampToInt32((static_cast<std::int64_t>(b.Left) + b.Right) / 2);
    const std::int32_t midY = platform::ClampToInt32((static_cast<std::int64_t>(b.Top) + b.Bottom) / 2);
    switch (Orientation) {
      case 0:
      case 180:
      case 360:
        // For a box with left 100, right 300, top 500 and bottom 200 and a comment 40 high, the
        // designator goes to (200, 540) and the comment to (200, 200).
        Designator.SetLocation({midX, platform::ClampToInt32(static_cast<std::int64_t>(b.Top) + Comment.GetWorldHeight())});
        Comment.SetLocation({midX, b.Bottom});
        break;
      case 90:
      case 270:
        Designator.SetLocation({b.Right, midY});
        // The same box turned by a quarter puts the designator at (300, 350) and, with a
        // designator 40 high, the comment at (300, 310).
        Comment.SetLocation({b.Right, platform::ClampToInt32(static_cast<std::int64_t>(midY) - Designator.GetWorldHeight())});
        break;
      default: break;
    }
  }
  Designator.SetLinkPoint(Location);
  Comment.SetLinkPoint(Location);
}

// All parts get the same turn, and the last one then stands for the component. PlaceTexts has to
// come after that, since it reads both the new location and the new orientation. A component
// without parts keeps both values.
void TBaseSchComponent::Rotate(const TPoint& center, std::int32_t angle, std::uint8_t aboutOwn) {
  for (const auto& part : Parts) part->Rotate(center, angle, aboutOwn);
  if (!Parts.empty()) {
    Location = Parts.back()->GetLocation();
    Orientation = Parts.back()->GetOrientation();
  }
  PlaceTexts();
}

void TBaseSchComponent::Flip(const TPoint& center, std::uint8_t aboutOwn, std::uint8_t axis) {
  // Mirror takes the axis before aboutOwn, the reverse of this method's order. Both are bytes, so
  // the compiler would not notice them swapped.
  for (const auto& part : Parts) part->Mirror(center, axis, aboutOwn);
  if (!Parts.empty()) Location = Parts.back()->GetLocation();
  PlaceTexts();
}

void TBaseSchComponent::SetOrientation(std::int32_t orientation) {
  if (orientation == Orientation) return;
  // A smaller orientation than the present one turns on the other way round.
  const std::int32_t turn = ((orientation - Orientation) % 360 + 360) % 360;
  // From 270 to 0 the difference is -270, which becomes a turn of 90. Other differences turn
  // nothing and leave Orientation as it was; for these three, Rotate reads the new value back from
  // the parts.
  if (turn == 90 || turn == 180 || turn == 270) Rotate(Location, turn, 1);
}

// The parts are placed one by one, while the texts and parameters move by the negated location and
// so keep their distance from the origin until a turn places the two texts again.
void TBaseSchComponent::NormaliseToLibrary() {
  for (const auto& part : Parts) part->SetLocation({0, 0});
  const std::int32_t dx = platform::ClampToInt32(-static_cast<std::int64_t>(Location.X));
  const std::int32_t dy = platform::ClampToInt32(-static_cast<std::int64_t>(Location.Y));
  Designator.MoveBy(dx, dy);
  Comment.MoveBy(dx, dy);
  MoveParametersBy(dx, dy);
  // Zeroed only after the differences were taken from it, and before the turns, which use it as
  // their centre.
  Location = {0, 0};
  if (Orientation == 90 || Orientation == 180 || Orientation == 270) {
    // Completes the circle in quarter turns: 3 from 90, 2 from 180, 1 from 270. The number is
    // fixed before the loop because Rotate changes Orientation.
    const std::int32_t turns = 4 - Orientation / 90;
    for (std::int32_t i = 0; i < turns; ++i) Rotate(Location, 90, 1);
  }
}

void TBaseSchComponent::SetTextPlaces(const TTextPlaces& places) {
  Designator.SetLocation(places.DesignatorAt);
  Comment.SetLocation(places.CommentAt);
  Designator.SetLinkPoint(Location);
  Comment.SetLinkPoint(Location);
}

// Copying from itself has to be ruled out first, as ClearParts would empty the source too.
void TBaseSchComponent::Assign(const TBaseSchComponent* source) {
  if (source == nullptr || source == this) return;
  ClearParts();
  TBaseShape::Assign(source);
  Description = source->Description;
  Locked = source->Locked;
  Library = source->Library;
  LocalColors = source->LocalColors;
  // Set directly rather than through SetLocation, which would also move the texts and whatever
  // else the component holds.
  Location = source->Location;
  LockPins = source->LockPins;
  Mirrored = source->Mirrored;
  Orientation = source->Orientation;
  PartCount = source->PartCount;
  CurrentPartNo = source->CurrentPartNo;
  // Has to follow ClearParts, which resets the index to 0 with the footprints; AddFootprint leaves
  // it alone.
  CurrentFootprint = source->CurrentFootprint;
  LibraryRef = source->LibraryRef;
  Comment.Assign(&source->Comment);
  Designator.Assign(&source->Designator);
  for (std::size_t i = 0; i < source->FootprintNames.size(); ++i)
    AddFootprint(source->FootprintNames[i], source->FootprintSeconds[i]);
  for (const auto& parameter : source->Parameters) AddParameterCopy(parameter.get());
  if (source->Parts.empty()) {
    const TPart empty;
    AddPartCopy(&empty);
    // Replaces the count and number copied above, so that they match the one empty part.
    PartCount = 1;
    CurrentPartNo = 1;
    CurrentPart = FindPart(1);
  } else {
    for (const auto& part : source->Parts) AddPartCopy(part.get());
    // Looked up in this component's own list, because the source's pointer refers to a part the
    // source owns.
    SetCurrentPart(source->CurrentPartNo);
  }
  ShowAllPins = source->ShowAllPins;
}

// Only the part current at this moment gets them; Draw and DrawFull hand them over again, as
// another part may have become current since.
void TSchComponent::SetCanvas(platform::Canvas* canvas, const TSchPCBView* view) {
  Canvas = canvas;
  View = view;
  if (CurrentPart != nullptr) CurrentPart->SetCanvas(canvas, view);
}

void TSchComponent::SetSelected(std::uint8_t value) {
  Selected = value;
  Comment.SetSelected(value);
  Designator.SetSelected(value);
  for (const auto& part : Parts) {
    part->SetSelected(value);
    for (TPin* pin : part->GetPins()) pin->SetSelected(value);
  }
}

// Clears this component's mark and those of the current part's pins; pins of other parts keep
// theirs.
void TSchComponent::ResetCheckState() {
  Handled = 0;
  if (CurrentPart != nullptr) CurrentPart->ResetPinsCheckState();
}

void TSchComponent::FlagAllPins() {
  if (CurrentPart != nullptr) CurrentPart->FlagAllPins();
}

void TSchComponent::SetPinNetName(std::string_view oldName, std::string_view newName, std::uint8_t flag) {
  if (CurrentPart == nullptr) return;
  // Both names are cut alike, so a pin renamed here to a long name is found again when that same
  // long name is passed as the old one.
  const std::string from = platform::CutShortText(oldName, kNetNameLimit);
  const std::string to = platform::CutShortText(newName, kNetNameLimit);
  for (TPin* pin : CurrentPart->GetPins()) {
    if (!platform::SameText(pin->GetConnectTo(), from)) continue;
    pin->SetConnectTo(to);
    pin->SetConnectToUsed(flag);
  }
}

// Measures the designator with its stored text, because the part suffix is in place only while
// DrawDesignator runs.
TRect TSchComponent::GetBoundRect() const {
  TRect box{0, 0, 0, 0};
  if (CurrentPart != nullptr) CurrentPart->GetBoundRect(box);
  for (const TText* text : {&Comment, &Designator})
    if (!text->GetText().empty() && text->GetVisible() == 1) box = UniteRects(box, text->GetBoundRect());
  return box;
}

// Without a current part the answer is false, and point and pinId are left untouched.
bool TSchComponent::Snap(TPoint& point, std::int32_t& pinId, std::int32_t distance, std::uint8_t snapFlag,
                         std::uint8_t kind) const {
  return CurrentPart != nullptr && CurrentPart->Snap(point, pinId, distance, snapFlag, kind);
}

// For a stored "U3" with part 2 current, letter 1 gives "U3B", as 64 + 2 is the code of B, and
// other values give "U3:2". Numbers 1 to 26 map to A to Z. PartCount decides whether there is a
// suffix, not the length of the list.
std::string TSchComponent::DesignatorShown(std::uint8_t letter) const {
  std::string shown = Designator.GetText();
  if (PartCount <= 1) return shown;
  if (letter == 1)
    shown += static_cast<char>(64 + CurrentPartNo);
  else
    shown += ":" + platform::IntToStr(CurrentPartNo);
  return shown;
}

// Dereferences Canvas and View, so callers test both first. The text is swapped for the drawing
// and put back straight after.
void TSchComponent::DrawDesignator(std::uint8_t mode, std::uint8_t letter, std::uint8_t textFlag) {
  // The suffix is drawn, never stored.
  const std::string stored = Designator.GetText();
  Designator.SetText(DesignatorShown(letter));
  Designator.Draw(*Canvas, *View, 0, textFlag, mode);
  Designator.SetText(stored);
}

// A component outside the draw window returns before DrawMode is recorded. Parameters are not
// drawn here, only by DrawFull.
void TSchComponent::Draw(std::uint8_t mode, std::uint8_t letter, std::uint8_t pinFlag) {
  if (!IsInDrawWindow(GetBoundRect())) return;
  DrawMode = mode;
  if (CurrentPart != nullptr) {
    CurrentPart->SetCanvas(Canvas, View);
    CurrentPart->Draw(mode, pinFlag);
  }
  // The texts take canvas and view by reference, so neither may be null from here on.
  if (Canvas == nullptr || View == nullptr) return;
  DrawDesignator(mode, letter, 0);
  Comment.Draw(*Canvas, *View, 0, 0, mode);
}

void TSchComponent::DrawFull(std::uint8_t mode, std::uint8_t showSelected, std::uint8_t showHidden,
                             std::uint8_t override, std::uint8_t letter, std::uint8_t textFlag) {
  if (!IsInDrawWindow(GetBoundRect())) return;
  DrawMode = mode;
  if (CurrentPart != nullptr) {
    CurrentPart->SetCanvas(Canvas, View);
    CurrentPart->DrawFull(mode, showHidden, override, textFlag);
  }
  if (Canvas == nullptr || View == nullptr) return;
  // A nonzero override leaves out the designator and the comment, but the parameters below are
  // still drawn. A selected text is skipped unless showSelected is 1.
  if (override == 0) {
    if (Designator.GetSelected() == 0 || showSelected == 1) DrawDesignator(mode, letter, textFlag);
    if (Comment.GetSelected() == 0 || showSelected == 1) Comment.Draw(*Canvas, *View, 0, textFlag, mode);
  }
  DrawParameters(mode, textFlag);
}

void TSchComponent::DrawParameters(std::uint8_t mode, std::uint8_t textFlag) {
  // Tested again because this can be called on its own, not only from DrawFull.
  if (Canvas == nullptr || View == nullptr) return;
  for (const auto& parameter : Parameters) parameter->Draw(*Canvas, *View, 0, textFlag, mode);
}

// Canvas, View and DrawMode stay this component's own; only the Handled mark is added to what the
// base copies.
void TSchComponent::Assign(const TSchComponent* source) {
  if (source == nullptr) return;
  TBaseSchComponent::Assign(source);
  Handled = source->Handled;
}

}  // namespace schematic
