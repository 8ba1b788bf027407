/*
 * Keeps a sheet symbol's rectangle, texts and entries consistent while it is edited, drawn,
 * snapped to, copied and checked. The rectangle is stored twice, as two corners and as width and
 * height, with y growing upwards; the setters derive one form from the other with the top-left
 * corner as anchor. The base class owns the entries and numbers them, while TSheetSymbol passes
 * moves, turns, drawing and snapping on to them. Moves and turns change the corners first, then
 * the texts and entries, and end by linking the texts to the new corner.
 */
#include "schematic/model/SheetSymbol.h"

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/NearestHit.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {

constexpr platform::TColor kLightGreen = 0x80FF80;  // RGB(128, 255, 128)
constexpr platform::TColor kSymbolMaroonText = 0x000080;
constexpr std::size_t kNetNameLimit = 63;

void InitSymbolText(TText& text, std::string_view string, const TPoint& at) {
  text.SetText(string);
  text.SetLocation(at);
  platform::CanvasFont font = DefaultTextFont();
  font.Color = kRed;
  text.SetFont(font);
  text.SetSize(300000);
  text.SetVisible(1);
}

// Indexes 0 to 3 have their own widths; 4 and above share 100000.
std::int32_t BorderWidthValue(std::uint8_t index) { return index < 4 ? LineWidthValue(index) : 100000; }

}  // namespace

void TBaseSheetSymbol::Init() {
  InitFlags();
  FillColor = kLightGreen;
  TopLeft = {0, 0};
  ShowHidden = 1;
  Width = 5000000;
  Height = 5000000;
  BorderColor = kSymbolMaroonText;
  LineWidth = 0;
  // Both texts are placed relative to TopLeft, so the corner has to be set before them.
  InitSymbolText(Designator, "Designator", Offset(TopLeft, 0, 1000000));
  InitSymbolText(FileName, "Filename.Toldan", Offset(TopLeft, 0, 500000));
  DrawSolid = 1;
  EntryIdCounter = 0;
}

TSheetEntry* TBaseSheetSymbol::GetEntry(std::int32_t index) const {
  if (index < 0 || index >= GetEntryCount()) return nullptr;
  return Entries[static_cast<std::size_t>(index)].get();
}

// BottomRight, Width, Height, texts and entries stay as they are. A caller that places the whole
// rectangle follows with SetBottomRight, as Rotate does.
void TBaseSheetSymbol::SetLocation(const TPoint& point) { TopLeft = point; }

void TBaseSheetSymbol::SetBottomRight(const TPoint& point) {
  if (point == BottomRight) return;
  BottomRight = point;
  // Subtracting in 64 bits avoids overflow: with x from -2000000000 to 2000000000 the difference
  // of 4000000000 is clamped to 2147483647.
  Width = platform::ClampToInt32(static_cast<std::int64_t>(point.X) - TopLeft.X);
  Height = platform::ClampToInt32(static_cast<std::int64_t>(TopLeft.Y) - point.Y);
}

void TBaseSheetSymbol::SetWidth(std::int32_t width) {
  if (width == Width) return;
  Width = width;
  BottomRight.X = platform::ClampToInt32(static_cast<std::int64_t>(TopLeft.X) + width);
}

void TBaseSheetSymbol::SetHeight(std::int32_t height) {
  if (height == Height) return;
  Height = height;
  // The bottom lies below the top, so the height is subtracted: a top y of 1000000 and a height of
  // 5000000 give -4000000.
  BottomRight.Y = platform::ClampToInt32(static_cast<std::int64_t>(TopLeft.Y) - height);
}

void TBaseSheetSymbol::SetId(std::int32_t id) {
  Id = id;
  Designator.SetOwnerId(id);
  FileName.SetOwnerId(id);
  // Reaches the entries held at the time of the call.
  for (const auto& entry : Entries) entry->SetOwnerId(id);
}

void TBaseSheetSymbol::SetSelected(std::uint8_t value) {
  Selected = value;
  Designator.SetSelected(value);
  FileName.SetSelected(value);
}

// A null entry uses up no id. Entries are held by pointer, so growing the list leaves pointers
// from GetEntry and FindEntry valid; deleting the entry ends them.
void TBaseSheetSymbol::AddEntryCopy(const TSheetEntry* entry) {
  if (entry == nullptr) return;
  ++EntryIdCounter;
  auto copy = std::make_unique<TSheetEntry>();
  copy->SetId(EntryIdCounter);
  copy->Assign(entry);
  Entries.push_back(std::move(copy));
}

TSheetEntry* TBaseSheetSymbol::FindEntry(std::int32_t id) const {
  for (const auto& entry : Entries)
    if (entry->GetId() == id) return entry.get();
  return nullptr;
}

// With duplicate names the first in list order is returned.
TSheetEntry* TBaseSheetSymbol::FindEntryByName(std::string_view name) const {
  for (const auto& entry : Entries)
    if (platform::SameText(entry->GetNameText().GetText(), name)) return entry.get();
  return nullptr;
}

// As the counter stays, the id is not given out again: after deleting 3 of 1, 2, 3 the next entry
// gets 4. An unknown id changes nothing.
void TBaseSheetSymbol::DeleteEntry(std::int32_t id) {
  for (auto it = Entries.begin(); it != Entries.end(); ++it) {
    if ((*it)->GetId() == id) {
      Entries.erase(it);
      return;
    }
  }
}

void TBaseSheetSymbol::ClearEntries() {
  while (!Entries.empty()) Entries.pop_back();
}

void TBaseSheetSymbol::Assign(const TBaseSheetSymbol* source) {
  // Self-assignment has to stop here, since ClearEntries would destroy the entries about to be
  // copied.
  if (source == nullptr || source == this) return;
  ClearEntries();
  // Restarting the counter renumbers the copies: source ids 2 and 5 become 1 and 2, so ids can't
  // be carried over from the source.
  EntryIdCounter = 0;
  TCloseShape::Assign(source);
  ShowHidden = source->ShowHidden;
  TopLeft = source->TopLeft;
  BottomRight = source->BottomRight;
  Width = source->Width;
  Height = source->Height;
  Designator.Assign(&source->Designator);
  FileName.Assign(&source->FileName);
  for (const auto& entry : source->Entries) AddEntryCopy(entry.get());
}

void TSheetSymbol::ResetTexts() {
  InitFlags();
  FileName.SetText("Filename.Toldan");
  Designator.SetText("Designator");
}

void TSheetSymbol::ResetCheckState() {
  Flagged = 0;
  for (const auto& entry : Entries) {
    entry->SetNetName("");
    entry->SetNameFixed(0);
    entry->SetVisited(0);
    entry->SetFlagged(0);
  }
}

void TSheetSymbol::FlagAllEntries() {
  for (const auto& entry : Entries) entry->SetFlagged(1);
}

void TSheetSymbol::SetEntryNetName(std::string_view oldName, std::string_view newName, std::uint8_t fixed) {
  // Both names are cut alike, so an overlong name stored here as the new one still matches when it
  // is passed later as the old one.
  const std::string from = platform::CutShortText(oldName, kNetNameLimit);
  const std::string to = platform::CutShortText(newName, kNetNameLimit);
  for (const auto& entry : Entries) {
    if (!platform::SameText(entry->GetNetName(), from)) continue;
    entry->SetNetName(to);
    entry->SetNameFixed(fixed);
  }
}

TRect TSheetSymbol::GetBoundRect() const { return WidenZeroSize(NormalizedRect(TopLeft, BottomRight)); }

TRect TSheetSymbol::GetFullBoundRect() const {
  TRect box = NormalizedRect(TopLeft, BottomRight);
  for (const TText* text : {&Designator, &FileName})
    if (!text->GetText().empty() && text->GetVisible() == 1) box = UniteRects(box, text->GetBoundRect());
  return box;
}

void TSheetSymbol::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection,
                        std::uint8_t mode, std::uint8_t showSelected, std::uint8_t textFlag) {
  if (!IsInDrawWindow(GetBoundRect())) return;
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    canvas.SetPenColor(kBlack);
  } else {
    // Hatch mode and selection both override the symbol's own border colour with red.
    canvas.SetPenColor(mode == kModeHatch || Selected == 1 ? kRed : BorderColor);
  }
  canvas.SetPenWidth(view.ToScreenLength(BorderWidthValue(LineWidth)));
  canvas.SetPenMode(platform::PenMode::Copy);
  SetBrush(canvas, FillColor, DrawSolid == 1 ? platform::BrushStyle::Solid : platform::BrushStyle::Clear);
  DrawBoxRectangle(canvas, view, NormalizedRect(TopLeft, BottomRight));
  // Selected texts are left out unless showSelected is 1. SetSelected marks both texts along with
  // the symbol, but either can also be selected alone.
  for (TText* text : {&FileName, &Designator})
    if (text->GetSelected() == 0 || showSelected == 1) text->Draw(canvas, view, 0, textFlag, kModeNormal);
  DrawEntries(canvas, view, connection, textFlag);
}

void TSheetSymbol::DrawEntries(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection,
                               std::uint8_t textFlag) {
  for (const auto& entry : Entries) entry->Draw(canvas, view, connection, kModeNormal, textFlag);
}

bool TSheetSymbol::Snap(TPoint& point, std::int32_t& entryId, std::uint8_t kind, std::int32_t distance,
                        std::uint8_t snapFlag) const {
  if (kind == 7) return false;
  const TRect box = GetBoundRect();
  // A cheap test that spares the entries when the point is farther from the box than the distance.
  if (IsPointInRect(point.X, point.Y, box.Left, box.Top, box.Right, box.Bottom, distance) == 0) return false;
  // The entry nearest to the point of those that reach it (the first of equally near).
  TNearestHit nearest(point);
  for (const auto& entry : Entries) {
    // Each entry works on its own copy, so one capture doesn't shift the point for the next. With
    // hits 300, 100 and 100 away, the first two offers are accepted and entryId ends as the
    // second's. Without a hit, point and entryId are unchanged.
    TPoint p = point;
    if (entry->Snap(p, kind, distance, snapFlag) && nearest.Offer(p)) entryId = entry->GetId();
  }
  if (nearest.Found()) point = nearest.At();
  return nearest.Found();
}

void TSheetSymbol::LinkTexts() {
  Designator.SetLinkPoint(TopLeft);
  FileName.SetLinkPoint(TopLeft);
}

void TSheetSymbol::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // Both corners shift equally, so Width and Height need no update.
  TopLeft = Offset(TopLeft, dx, dy);
  BottomRight = Offset(BottomRight, dx, dy);
  Designator.MoveBy(dx, dy);
  FileName.MoveBy(dx, dy);
  MoveEntriesBy(dx, dy);
  LinkTexts();
}

void TSheetSymbol::MoveEntriesBy(std::int32_t dx, std::int32_t dy) {
  for (const auto& entry : Entries) entry->MoveBy(dx, dy);
}

void TSheetSymbol::Rotate(const TPoint& center, std::int32_t angle) {
  const TPoint topLeft = RotatedPoint(TopLeft, center, angle);
  const TPoint bottomRight = RotatedPoint(BottomRight, center, angle);
  // The top-left corner must be set first, because SetBottomRight measures Width and Height from
  // it. A turn can make either negative, which is why the boxes are built from normalised corners.
  SetLocation(topLeft);
  SetBottomRight(bottomRight);
  RotateEntries(center, angle);
  Designator.Rotate(center, angle);
  FileName.Rotate(center, angle);
  LinkTexts();
}

void TSheetSymbol::RotateEntries(const TPoint& center, std::int32_t angle) {
  // Sides after a turn, indexed [side][90, 180, 270].
  static constexpr std::uint8_t kTurned[4][3] = {{kSideBottom, kSideRight, kSideTop},
                                                 {kSideTop, kSideLeft, kSideBottom},
                                                 {kSideLeft, kSideBottom, kSideRight},
                                                 {kSideRight, kSideTop, kSideLeft}};
  // Any other angle gives -1: the entries still turn, but keep their sides.
  const int step = angle == 90 ? 0 : angle == 180 ? 1 : angle == 270 ? 2 : -1;
  for (const auto& entry : Entries) {
    entry->Rotate(center, angle);
    // Values above 3 count as bottom, which also keeps the table index in range. A left entry
    // turned by 90 reads kTurned[0][0] and becomes a bottom one.
    const std::uint8_t side = entry->GetSide() > kSideBottom ? kSideBottom : entry->GetSide();
    if (step >= 0) entry->SetSide(kTurned[side][step]);
  }
}

void TSheetSymbol::Assign(const TSheetSymbol* source) {
  if (source == nullptr) return;
  // The base copy replaces the entries; the fields below belong to this class alone.
  TBaseSheetSymbol::Assign(source);
  Reserved = source->Reserved;
  Flagged = source->Flagged;
  CompileName = source->CompileName;
  CompileName2 = source->CompileName2;
}

}  // namespace schematic
