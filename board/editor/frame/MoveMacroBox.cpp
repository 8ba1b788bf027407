/*
 * Carries a ghost of a board selection or a whole database while it is being placed: a frame
 * rectangle, copies of outlines and texts, and the flying lines tied to the moving pads. Load
 * fills the copies and sets the pivot, MoveBy and RotateBy shift everything one step at a time and
 * redraw it, and Drop anchors the flying lines to the pads' final positions. Centre is shared by
 * all of these steps, since each rotation turns around it. The erase and restore methods work on
 * lines already painted, on both the back buffer and the window.
 */
#include "board/editor/frame/MoveMacroBox.h"

#include <cmath>
#include <numbers>

#include "board/editor/frame/FrameTools.h"
#include "board/model/check/PushRecords.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecPadOutLine.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

// Records beyond these counts are left alone: a drop re-anchors at most 99 flying
// lines, and the flying lines' box is taken for at most 9999.
constexpr std::size_t kMaxDropRecords = 99;
constexpr std::size_t kMaxBoxRecords = 9999;

// Turns p around centre by step degrees, counter-clockwise where Y grows upwards: (10, 0) around
// (0, 0) by 90 gives (0, 10). Rounding matters because the cosine of 90 degrees is not exactly
// zero in floating point, and plain truncation could lose a unit.
TPoint RotatePoint(TPoint p, TPoint centre, double step) {
  const double radians = step / 180.0 * std::numbers::pi;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double dx = static_cast<double>(p.X) - centre.X;
  const double dy = static_cast<double>(p.Y) - centre.Y;
  return TPoint{static_cast<std::int32_t>(std::nearbyint(centre.X + dx * c - dy * s)),
                static_cast<std::int32_t>(std::nearbyint(centre.Y + dx * s + dy * c))};
}

// Top is the larger Y here, so the union takes the maximum of the tops and the minimum of the
// bottoms.
TRect Union(const TRect& a, const TRect& b) {
  return TRect{std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

}  // namespace

TMoveMacroBox::TMoveMacroBox(TBrevanDatabase* document, TBrevanSelection* selection)
    : Document(document), Selection(selection), Box(std::make_unique<TPCBRectangle>()) {
  Box->SetKeepout(1);
  Box->SetSelected(1);
}

// Clear leaves FlyRecords alone, so the records need their own call.
TMoveMacroBox::~TMoveMacroBox() {
  Clear();
  ClearFlyRecords();
}

// Shared body of both Load overloads. GetBoundRect does double duty: it yields the bounding box
// and also receives the four copy lists, which is why Clear must run first. With a null or empty
// set the frame and Centre keep their earlier values.
template <class Set>
void TMoveMacroBox::LoadFrom(Set* set) {
  Clear();
  if (set != nullptr && set->GetObjectCount() > 0) {
    TRect box{0, 0, 0, 0};
    if (set->GetBoundRect(box, &Polygons, &Contours, &PadOutlines, &Texts)) {
      Box->SetCorner(TPoint{box.Left, box.Top}, 1);
      Box->SetCorner(TPoint{box.Right, box.Bottom}, 2);
      Box->SetCorner(TPoint{box.Left, box.Bottom}, 3);
      Box->SetCorner(TPoint{box.Right, box.Top}, 4);
      Box->UpdateOutline();
      // The sum is made in 64 bits because two large 32-bit coordinates could overflow. Division
      // truncates towards zero, so edges -3 and 0 give -1.
      Centre = TPoint{static_cast<std::int32_t>((std::int64_t{box.Left} + box.Right) / 2),
                      static_cast<std::int32_t>((std::int64_t{box.Bottom} + box.Top) / 2)};
    }
  }
  Active = 1;
  Angle = 0.0;
}

void TMoveMacroBox::Load(TBrevanSelection* set) { LoadFrom(set); }
void TMoveMacroBox::Load(TBrevanDatabase* set) { LoadFrom(set); }

// Drops the copies and resets the state, but keeps Box, Centre and the flying line records.
void TMoveMacroBox::Clear() {
  while (!Polygons.empty()) Polygons.pop_back();
  while (!Contours.empty()) Contours.pop_back();
  while (!PadOutlines.empty()) PadOutlines.pop_back();
  while (!Texts.empty()) Texts.pop_back();
  Active = 0;
  Angle = 0.0;
}

// Paints on the window only, so the back buffer keeps the board without the ghost.
void TMoveMacroBox::DrawCopies() const {
  for (const auto& polygon : Polygons) polygon->Draw(kOnWindow, 1);
  for (const auto& contour : Contours) contour->DrawInColor(0, 1, 0, RGB(255, 255, 255), 0, kOnWindow);
  for (const auto& pad : PadOutlines) pad->Draw(kOnWindow);
  TShapeDrawArgs args;
  args.CanvasSel = kOnWindow;
  args.Ghost = 1;
  args.UseAlt = 1;
  args.AltColour = RGB(255, 255, 255);
  for (const auto& text : Texts) text->Draw(args);
}

void TMoveMacroBox::MoveBy(std::int32_t dx, std::int32_t dy) {
  Moving = 1;
  // The pivot travels with the copies, otherwise a later RotateBy would swing them around the old
  // middle.
  Centre = TPoint{Centre.X + dx, Centre.Y + dy};
  Box->MoveBy(dx, dy);
  for (const auto& polygon : Polygons) polygon->MoveBy(dx, dy);
  for (const auto& contour : Contours) contour->MoveBy(dx, dy);
  for (const auto& pad : PadOutlines) pad->MoveBy(dx, dy);
  for (const auto& text : Texts) text->MoveBy(dx, dy);
  DrawCopies();
  MoveFlyLines(dx, dy, false, 0.0);
  Moving = 0;
}

// Step is in degrees and is applied to the already turned copies, while Angle keeps the running
// total since the last reset. A total of 270 plus 90 wraps to 0; one subtraction suffices while a
// step is below 360.
void TMoveMacroBox::RotateBy(double step) {
  Angle += step;
  if (Angle >= 360.0) Angle -= 360.0;
  Box->Rotate(Centre.X, Centre.Y, step, 0);
  const double radians = step / 180.0 * std::numbers::pi;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  for (const auto& polygon : Polygons) polygon->Rotate(Centre.X, Centre.Y, c, s);
  for (const auto& contour : Contours) contour->Rotate(Centre.X, Centre.Y, step);
  for (const auto& pad : PadOutlines) pad->Rotate(Centre, step);
  for (const auto& text : Texts) text->Rotate(Centre.X, Centre.Y, step, 0);
  DrawCopies();
  MoveFlyLines(0, 0, true, step);
}

// Moves the near end of each flying line by the offset, or around Centre when rotate is set, in
// which case dx and dy are ignored. Callers must have updated Centre beforehand.
void TMoveMacroBox::MoveFlyLines(std::int32_t dx, std::int32_t dy, bool rotate, double step) {
  for (auto it = FlyRecords.rbegin(); it != FlyRecords.rend(); ++it) {
    TPadLocRecord& record = **it;
    TSigFly* fly = record.GetFly();
    if (fly == nullptr) continue;
    const TPoint old = fly->GetStartPoint();
    const TPoint moved = rotate ? RotatePoint(old, Centre, step) : TPoint{old.X + dx, old.Y + dy};
    fly->SetStartPoint(moved);
    // The nearest pad can change with every step, so it is looked up again from the new start
    // point and remembered in the record. Other modes keep their far end during the drag.
    if (record.GetMode() == kLinkFollowNearest) {
      // Without candidates the far end stays where it was.
      if (TElecPad* nearest = record.NearestPad(moved, record.GetMovedPad()); nearest != nullptr) {
        fly->SetEndPoint(nearest->GetPosition());
        record.SetFarPad(nearest);
      }
    }
    DrawFollowingFly(*fly);
  }
}

void TMoveMacroBox::DrawFollowingFly(TSigFly& fly) { fly.Draw(RGB(255, 255, 255), 1, kOnWindow, 1); }

// Repaints the ghost and its flying lines where they stand, without moving anything.
void TMoveMacroBox::DrawFloating() const {
  DrawCopies();
  for (auto it = FlyRecords.rbegin(); it != FlyRecords.rend(); ++it)
    if (TSigFly* fly = (*it)->GetFly()) DrawFollowingFly(*fly);
}

void TMoveMacroBox::ClearFlyRecords() {
  while (!FlyRecords.empty()) FlyRecords.pop_back();
}

// Returns false and leaves box untouched when no component is selected, when the record count is
// zero or above the limit, or when no record holds a line.
bool TMoveMacroBox::GetFlyBox(TRect& box) const {
  if (Selection == nullptr || Selection->GetSelectedComponentCount() < 1) return false;
  if (FlyRecords.empty() || FlyRecords.size() > kMaxBoxRecords) return false;
  bool any = false;
  for (const auto& record : FlyRecords) {
    const TSigFly* fly = record->GetFly();
    if (fly == nullptr) continue;
    const TPoint a = fly->GetStartPoint();
    const TPoint b = fly->GetEndPoint();
    // The ends may lie in any order, so they are sorted: (5, 1) and (2, 9) give left 2, top 9,
    // right 5, bottom 1.
    const TRect own{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
    // The first line replaces the caller's box instead of joining it, so its initial value cannot
    // widen the result.
    box = any ? Union(box, own) : own;
    any = true;
  }
  return any;
}

TRect TMoveMacroBox::GetDrawBox() const {
  TRect box = const_cast<TPCBRectangle&>(*Box).GetUpdatedBox();
  TRect flies{0, 0, 0, 0};
  if (GetFlyBox(flies)) box = Union(box, flies);
  return box;
}

// Finds the net's own line that matches a record's line, by net ID and then track ID, and returns
// the first one of that track. Any failed lookup gives null, which callers skip.
TSigFly* TMoveMacroBox::NetFlyLineOf(const TPadLocRecord& record) const {
  const TSigFly* fly = record.GetFly();
  if (fly == nullptr || Document == nullptr) return nullptr;
  const TNetClass* all = Document->GetNetSystem().AllNets();
  if (all == nullptr) return nullptr;
  const TSingleNet* net = all->FindNetByID(fly->GetNetID());
  if (net == nullptr) return nullptr;
  const TTrack* track = net->FindTrackByID(fly->GetTrackID());
  if (track == nullptr || track->GetFlyCount() == 0) return nullptr;
  return track->GetFly(0);
}

// Applies only when the selection is exactly one component and nothing else. Lines are wiped by
// overpainting them in the board area colour.
void TMoveMacroBox::EraseNetFlyLines() {
  if (Selection == nullptr || Selection->GetSelectedComponentCount() != 1 || Selection->GetObjectCount() != 1)
    return;
  const TColorValue background = Document->GetSystemColor().GetBoardAreaColor();
  for (const auto& record : FlyRecords) {
    TSigFly* line = NetFlyLineOf(*record);
    if (line == nullptr) continue;
    // Visibility is forced on just for the two draws and then put back, so erasing does not alter
    // the net's data.
    const std::uint8_t visible = line->GetVisible();
    line->SetVisible(1);
    line->Draw(background, 1, kOnBackBuffer, 0);
    line->Draw(background, 1, kOnWindow, 0);
    line->SetVisible(visible);
  }
}

void TMoveMacroBox::EraseFlyLines() {
  if (Selection == nullptr || Selection->GetSelectedComponentCount() < 1) return;
  TPCBsystemColor& colours = Document->GetSystemColor();
  const TColorValue selection = colours.GetSelectionsColor();
  // The lines are drawn as selected, so the document's selection colour is swapped for the
  // background during the loop. It is shared state: any new exit from this function must put the
  // saved colour back.
  colours.SetSelectionColor(colours.GetBoardAreaColor());
  for (const auto& record : FlyRecords) {
    TSigFly* fly = record->GetFly();
    if (fly == nullptr) continue;
    fly->SetSelected(1);
    fly->Draw(0, 0, kOnBackBuffer, 0);
    fly->Draw(0, 0, kOnWindow, 0);
    fly->SetSelected(0);
  }
  colours.SetSelectionColor(selection);
}

void TMoveMacroBox::RestoreNetFlyLines() {
  for (const auto& record : FlyRecords) {
    if (record->GetMode() != kLinkFollowNearest && record->GetMode() != kLinkFixed) continue;
    TSigFly* line = NetFlyLineOf(*record);
    if (line == nullptr) continue;
    // Visibility comes from the flag stored in the record, not from the line's present state.
    line->SetVisible(record->GetDisplayFlag());
    line->Draw(0, 0, kOnBackBuffer, 0);
    line->Draw(0, 0, kOnWindow, 0);
  }
}

// Anchors both ends to pad positions rather than to the dragged coordinates, so the moved pads
// must already be in their final place. Copies and records remain stored; only Active and Angle
// are reset.
void TMoveMacroBox::Drop() {
  // The limit is all or nothing: 99 records are all handled, while with 100 the whole loop is
  // skipped.
  if (!FlyRecords.empty() && FlyRecords.size() <= kMaxDropRecords) {
    const TNetClass* all = Document != nullptr ? Document->GetNetSystem().AllNets() : nullptr;
    const TColorValue colour = Document != nullptr ? Document->GetSystemColor().GetSigflyColor() : 0;
    for (const auto& record : FlyRecords) {
      TSigFly* fly = record->GetFly();
      TElecPad* moved = record->GetMovedPad();
      if (fly == nullptr || moved == nullptr) continue;
      if (record->GetMode() == kLinkFollowNearest) {
        const TSingleNet* net = all != nullptr ? all->FindNetByID(moved->GetNetID()) : nullptr;
        // A pad with net ID 0, or one whose net is not found, gets no new far end, but its start
        // point is still updated below.
        if (net != nullptr && moved->GetNetID() != 0) {
          if (TElecPad* nearest = record->NearestPad(moved->GetPosition(), moved); nearest != nullptr) {
            fly->SetEndPoint(nearest->GetPosition());
            record->SetFarPad(nearest);
          }
        }
      } else if (record->GetMode() == kLinkFixed && record->GetFarPad() != nullptr) {
        fly->SetEndPoint(record->GetFarPad()->GetPosition());
      }
      fly->SetStartPoint(moved->GetPosition());
      fly->Draw(colour, 1, kOnWindow, 0);
    }
  }
  Active = 0;
  Angle = 0.0;
}

}  // namespace board
