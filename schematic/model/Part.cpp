/*
 * Treats the pins and graphics of one part as a single body: moves, turns, mirroring, copies,
 * drawing and selection are passed on to each pin and to the graphics container. Pins are held by
 * raw pointer, and the ownership given at construction decides whether destruction and deletion by
 * id also free them. Coordinates are absolute, so the reference point and the contents have to
 * move together. Selection fills a second part with pointers to this part's pins, so that second
 * part must be a referring one, or it would free pins it does not own.
 */
#include "schematic/model/Part.h"

#include <string>

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/NearestHit.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchPCBView.h"

namespace schematic {

TBasePart::TBasePart(TListOwnership ownership) : Graphics(ownership), Ownership(ownership) { Init(); }

// A referring part goes through ClearAll because FreeAll begins with a move back to (0, 0), which
// would shift pins that belong to another part.
TBasePart::~TBasePart() {
  if (Ownership == TListOwnership::Owns) {
    FreeAll();
  } else {
    ClearAll();
  }
}

void TBasePart::Init() {
  InitFlags();
  Location = {0, 0};
  ShowHiddenPins = 0;
  PartFlagA = 0;
  PartFlagB = 1;
  PartFlagC = 1;
}

void TBasePart::AddCopyPin(const TPin* pin) {
  if (pin == nullptr) return;
  ++PinCounter;
  TPin* copy = new TPin();
  copy->Assign(pin);
  // Set after Assign so that the counter's number is the one that stays. The counter is raised
  // before use, so the first copy in a fresh part gets id 1.
  copy->SetId(PinCounter);
  Pins.push_back(copy);
}

// The pin keeps its own id and PinCounter does not advance. An owning part deletes the pin later,
// so it must come from new and belong to no other owner.
void TBasePart::AddPin(TPin* pin) {
  if (pin != nullptr) Pins.push_back(pin);
}

TPin* TBasePart::FindPin(std::int32_t id) const {
  for (TPin* pin : Pins)
    if (pin->GetId() == id) return pin;
  return nullptr;
}

TPin* TBasePart::GetPin(std::int32_t index) const {
  if (index < 0 || index >= GetPinCount()) return nullptr;
  return Pins[static_cast<std::size_t>(index)];
}

void TBasePart::DeletePin(std::int32_t id) {
  for (auto it = Pins.begin(); it != Pins.end(); ++it) {
    if ((*it)->GetId() != id) continue;
    // The pointer is saved first because erase invalidates the iterator; the loop has to end after
    // it for the same reason. Just the first pin with this id goes.
    TPin* pin = *it;
    Pins.erase(it);
    if (Ownership == TListOwnership::Owns) delete pin;
    return;
  }
}

// Unlike DeletePin this frees nothing, even in an owning part, so a caller that still needs the
// pin must fetch its pointer beforehand.
void TBasePart::RemoveAtPin(std::int32_t index) {
  if (index < 0 || index >= GetPinCount()) return;
  Pins.erase(Pins.begin() + index);
}

void TBasePart::UpdatePin(TPin& pin) {
  TPin* stored = FindPin(pin.GetId());
  // Contents are swapped, not pointers, so a selection part that refers to the stored pin stays
  // valid. The caller's pin is left holding the old contents.
  if (stored != nullptr && stored != &pin) stored->Exchange(pin);
}

void TBasePart::SetLocation(const TPoint& point) {
  if (point == Location) return;
  // The difference is taken in 64 bits because it can leave the 32-bit range: from -2000000000 to
  // 2000000000 it is 4000000000, which is clamped to 2147483647.
  MoveBy(platform::ClampToInt32(static_cast<std::int64_t>(point.X) - Location.X),
         platform::ClampToInt32(static_cast<std::int64_t>(point.Y) - Location.Y));
}

void TBasePart::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  Location = Offset(Location, dx, dy);
  for (TPin* pin : Pins) pin->MoveBy(dx, dy);
  Graphics.MoveBy(dx, dy);
  if (ParameterText != nullptr) ParameterText->MoveBy(dx, dy);
}

void TBasePart::Rotate(const TPoint& center, std::int32_t angle, std::uint8_t aboutOwn) {
  // A copy, so the pivot stays fixed while Location is rewritten. When the part turns about its
  // own origin, Location is its own pivot and does not change.
  const TPoint pivot = aboutOwn == 1 ? Location : center;
  Location = TurnQuarter(Location, pivot, angle);
  Orientation += angle;
  // One subtraction is enough while the orientation is below 360 and the angle at most 270: 270 +
  // 180 = 450 becomes 90.
  if (Orientation >= 360) Orientation -= 360;
  for (TPin* pin : Pins) pin->Rotate(pivot, angle);
  Graphics.Rotate(pivot, angle);
}

void TBasePart::Mirror(const TPoint& center, std::uint8_t axis, std::uint8_t aboutOwn) {
  const TPoint pivot = aboutOwn == 1 ? Location : center;
  for (TPin* pin : Pins) pin->Flip(pivot, axis);
  Graphics.Flip(pivot, axis);
}

void TBasePart::FreeAll() {
  // Goes through MoveBy while the contents are still there, so the borrowed parameter text, which
  // outlives this call, is shifted by the same amount.
  SetLocation({0, 0});
  if (Ownership == TListOwnership::Owns)
    while (!Pins.empty()) {
      delete Pins.back();
      Pins.pop_back();
    }
  Pins.clear();
  Graphics.Clear();
}

void TBasePart::ClearAll() {
  ClearPins();
  Graphics.DetachAll();
}

std::int32_t TBasePart::ObjectCount() const {
  return Graphics.GetObjectCount() + GetPinCount() + (ParameterText != nullptr ? 1 : 0);
}

void TBasePart::Assign(const TBasePart* source) {
  // Assigning a part to itself must stop here, since FreeAll would destroy the pins about to be
  // copied.
  if (source == nullptr || source == this) return;
  FreeAll();
  TBaseShape::Assign(source);
  // Restarts the numbering for AddCopyPin below: source pins with ids 3, 7 and 9 become 1, 2 and
  // 3. Anything that refers to pins by id must not expect the source's ids in the copy.
  PinCounter = 0;
  PartFlagA = source->PartFlagA;
  // Written directly and not through SetLocation, because the copied pins and graphics already
  // carry absolute positions and must not be shifted again.
  Location = source->Location;
  Orientation = source->Orientation;
  ShowHiddenPins = source->ShowHiddenPins;
  PartFlagB = source->PartFlagB;
  PartFlagC = source->PartFlagC;
  for (const TPin* pin : source->Pins) AddCopyPin(pin);
  Graphics.Assign(&source->Graphics);
}

void TBasePart::RefreshPins() {
  for (TPin* pin : Pins) pin->SetLength(pin->GetLength());
}

TSchPlanarSystem& TPart::SetCanvas(platform::Canvas* canvas, const TSchPCBView* view) {
  Canvas = canvas;
  View = view;
  Graphics.SetCanvas(canvas, view);
  return Graphics;
}

void TPart::GetPinsBoundRect(std::uint8_t& found, TRect& rect) const {
  found = 0;
  for (const TPin* pin : Pins) {
    if (pin->GetHidden() == 1 && ShowHiddenPins != 1) continue;
    const TRect box = pin->GetBoundRect(1);
    // The first box replaces the rectangle and later ones widen it. With no pin to show, the
    // caller's rectangle is untouched, so found must be checked before using it.
    rect = found == 1 ? UniteRects(rect, box) : box;
    found = 1;
  }
}

void TPart::GetBoundRect(TRect& rect) const {
  bool any = false;
  TRect box{0, 0, 0, 0};
  auto add = [&](const TRect& b) {
    // Without the any flag the zero rectangle would join the union and stretch it to the origin: a
    // box from 5000000 to 6000000 would come out as 0 to 6000000.
    box = any ? UniteRects(box, b) : b;
    any = true;
  };
  if (ParameterText != nullptr) add(ParameterText->GetBoundRect());
  std::uint8_t found = 0;
  TRect pins{0, 0, 0, 0};
  GetPinsBoundRect(found, pins);
  if (found == 1) add(pins);
  if (Graphics.GetObjectCount() > 0) {
    TRect graphics{0, 0, 0, 0};
    Graphics.GetBoundRect(graphics);
    add(graphics);
  }
  if (any) rect = box;
}

bool TPart::HitTest(std::int32_t x, std::int32_t y) const {
  bool any = false;
  TRect box{0, 0, 0, 0};
  for (const TPin* pin : Pins) {
    const TRect b = pin->GetBoundRect(0);
    box = any ? UniteRects(box, b) : b;
    any = true;
  }
  if (Graphics.GetObjectCount() > 0) {
    TRect graphics{0, 0, 0, 0};
    Graphics.GetBoundRect(graphics);
    box = any ? UniteRects(box, graphics) : graphics;
  }
  // World y grows upward, so Bottom is the smaller value. Points on the edge count as hits.
  return x >= box.Left && x <= box.Right && y >= box.Bottom && y <= box.Top;
}

bool TPart::Snap(TPoint& point, std::int32_t& pinId, std::int32_t distance, std::uint8_t snapFlag,
                 std::uint8_t kind) const {
  TRect box{0, 0, 0, 0};
  GetBoundRect(box);
  if (IsPointInRect(point.X, point.Y, box.Left, box.Top, box.Right, box.Bottom, distance) == 0) return false;
  // The pin nearest to the point of those that reach it (the first of equally near).
  TNearestHit nearest(point);
  for (const TPin* pin : Pins) {
    // Each pin gets a fresh copy, since its hit test may move the point it is given; the distances
    // compared must all start from the caller's point.
    TPoint p = point;
    if (pin->HitTest(p, kind, distance, snapFlag) == 1 && nearest.Offer(p)) pinId = pin->GetId();
  }
  if (nearest.Found()) point = nearest.At();
  return nearest.Found();
}

void TPart::Draw(std::uint8_t mode, std::uint8_t pinFlag) {
  TRect box{0, 0, 0, 0};
  GetBoundRect(box);
  if (!IsInDrawWindow(box)) return;
  // Stored before the pins are drawn, because DrawPinOutlines reads the mode from here and not
  // from an argument.
  DrawMode = mode;
  Graphics.DrawAll(mode, 1, 0);
  DrawPinOutlines(ShowHiddenPins, pinFlag);
}

void TPart::DrawFull(std::uint8_t mode, std::uint8_t showHidden, std::uint8_t override, std::uint8_t textFlag) {
  TRect box{0, 0, 0, 0};
  GetBoundRect(box);
  if (!IsInDrawWindow(box)) return;
  DrawMode = mode;
  // The print path argument is 0, so the text obeys its own visible flags.
  if (ParameterText != nullptr && Canvas != nullptr && View != nullptr)
    ParameterText->Draw(*Canvas, *View, 0, 0, mode);
  Graphics.DrawAll(mode, 1, textFlag);
  if (override == 1)
    DrawPins(1, showHidden, textFlag);
  else
    DrawPins(0, ShowHiddenPins, textFlag);
}

void TPart::DrawPinOutlines(std::uint8_t showHidden, std::uint8_t pinFlag) {
  for (TPin* pin : Pins) {
    // The setting is written into the pin before drawing and stays there afterwards, even when no
    // canvas or view is set and nothing is drawn.
    pin->SetShowHidden(showHidden);
    if (Canvas != nullptr && View != nullptr) pin->DrawOutline(*Canvas, *View, DrawMode, pinFlag);
  }
}

void TPart::DrawPins(std::uint8_t marks, std::uint8_t showHidden, std::uint8_t textFlag) {
  for (TPin* pin : Pins) {
    pin->SetShowHidden(showHidden);
    if (Canvas != nullptr && View != nullptr) pin->Draw(*Canvas, *View, textFlag, DrawMode, marks);
  }
}

void TPart::ResetPinsCheckState() {
  for (TPin* pin : Pins) {
    // Looks at the pin's own flag and not at ShowHiddenPins, so a hidden pin keeps its ConnectTo
    // even while the part displays it.
    if (pin->GetHidden() == 0) {
      pin->SetConnectTo("");
      pin->SetConnectToUsed(0);
    }
    pin->SetReported(0);
    pin->SetNetted(0);
  }
}

void TPart::FlagAllPins() {
  for (TPin* pin : Pins) pin->SetReported(1);
}

void TPart::DrawPinHighlighted(TPin& pin) {
  if (Canvas != nullptr && View != nullptr) pin.Draw(*Canvas, *View, 0, kModeHatch, 0);
}

void TPart::SelectAt(TPart& selection, std::uint8_t mode, std::int32_t x, std::int32_t y, std::uint8_t exclusive,
                     std::uint8_t draw) {
  Graphics.ClickSelect(selection.Graphics, mode, exclusive, x, y, draw);
  // The selection is rebuilt from nothing on each call; pins that stay selected are added again
  // below.
  selection.ClearPins();
  // The click cannot be turned into world coordinates without a view. The selection's pin list is
  // empty by now, while the pins keep their selected flags.
  if (View == nullptr) return;
  const TPoint p = ClickToWorld(*View, x, y);
  for (TPin* pin : Pins) {
    if (pin->GetHidden() == 1) continue;
    auto choose = [&] {
      pin->SetSelected(1);
      selection.AddPin(pin);
      if (draw == 1) DrawPinHighlighted(*pin);
    };
    // Mode 1 ignores the click position: it deselects every pin that is not hidden when exclusive
    // is 1 and selects them all otherwise.
    if (mode == 1) {
      if (exclusive == 1)
        pin->SetSelected(0);
      else
        choose();
      continue;
    }
    const TRect b = pin->GetBoundRect(0);
    const bool hit = p.X >= b.Left && p.X <= b.Right && p.Y >= b.Bottom && p.Y <= b.Top;
    const bool selected = pin->GetSelected() == 1;
    // With exclusive 0 a hit toggles the pin and a miss leaves a selected pin in the selection.
    // With exclusive 1 a hit always selects and a miss deselects.
    if (hit && !(selected && exclusive == 0))
      choose();
    else if (hit)
      pin->SetSelected(0);
    else if (selected && exclusive == 1)
      pin->SetSelected(0);
    else if (selected)
      choose();
  }
}

void TPart::SelectInRect(TPart& selection, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         std::uint8_t select, std::uint8_t inside) {
  const std::int32_t left = std::min(x1, x2), right = std::max(x1, x2);
  const std::int32_t bottom = std::min(y1, y2), top = std::max(y1, y2);
  Graphics.AreaSelect(selection.Graphics, left, select, inside, bottom, right, top);
  selection.ClearPins();
  for (TPin* pin : Pins) {
    const TRect b = pin->GetBoundRect(0);
    // All four sides must lie strictly within the area: for an area from 0 to 100, a box from 0 to
    // 50 touches the edge and is not in.
    const bool in = left < b.Left && b.Left < right && left < b.Right && b.Right < right && bottom < b.Bottom &&
                    b.Bottom < top && bottom < b.Top && b.Top < top;
    // With inside 0 the test is reversed, so a pin that merely crosses the border counts as
    // outside and is chosen.
    const bool chosenSide = in == (inside == 1);
    if (chosenSide && select == 1) {
      pin->SetSelected(1);
      selection.AddPin(pin);
      DrawPinHighlighted(*pin);
    } else if (chosenSide) {
      pin->SetSelected(0);
      // Painted again in the normal mode to replace the highlighted look.
      if (Canvas != nullptr && View != nullptr) pin->Draw(*Canvas, *View, 0, kModeNormal, 0);
    } else if (select == 0 && pin->GetSelected() == 1) {
      selection.AddPin(pin);
      DrawPinHighlighted(*pin);
    }
  }
}

void TPart::DeselectAll() {
  for (TPin* pin : Pins) pin->SetSelected(0);
  Graphics.SelectAll(1);
}

void TPart::FindPinTexts(std::string_view pattern, std::uint8_t exact, std::int32_t partId,
                         std::int32_t documentIndex, TFindTextsys& results) const {
  TFoundText record;
  record.SetKind(46);
  record.SetSecondaryNo(partId);
  record.SetDocumentIndex(documentIndex);
  auto found = [&](const TPin& pin, std::int32_t which) {
    record.SetObjectId(pin.GetId());
    record.SetWhichText(which);
    results.Add(&record);
  };
  for (const TPin* pin : Pins) {
    const TText& number = pin->GetDesignatorText();
    const TText& name = pin->GetNameText();
    // A pin can give two results. For the pattern "1", a pin numbered "1" and named "D1" gives one
    // exact result (which text 1), but two containing results, both with which text 0.
    if (exact == 1) {
      if (number.GetVisible() == 1 && platform::SameText(number.GetText(), pattern)) found(*pin, 1);
      if (name.GetVisible() == 1 && platform::SameText(name.GetText(), pattern)) found(*pin, 2);
    } else {
      if (name.GetVisible() == 1 && ContainsText(name.GetText(), pattern)) found(*pin, 0);
      if (number.GetVisible() == 1 && ContainsText(number.GetText(), pattern)) found(*pin, 0);
    }
  }
}

}  // namespace schematic
