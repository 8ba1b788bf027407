// Drawing, repainting, moving, rotating, pour contours and selection of a track.
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/display/RouteDirection.h"
#include "board/model/pads/Via.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackGeometry.h"

namespace board {

// Tests the track's Box against the window first, then hands the figures to DrawFigures. A box
// wholly inside the window passes 1 as the figures' force flag, a crossing or enclosing one passes
// 0, and any other relation draws nothing. A nonzero force, or no window at all, skips the test
// and leaves the flag at 1. A stale Box could drop a visible track, which is why the methods that
// move figures end with UpdateBox.
void TTrack::Draw(std::uint8_t force, TColorValue colour, std::uint8_t useColour, std::uint8_t target,
                  std::uint8_t skipSelected, std::uint8_t currentLayerOnly, std::uint8_t viaLayerMode) const {
  std::uint8_t figuresForced = 1;
  const TDrawingContext& dc = DrawingContext;
  // Strip mode puts its own window in place of the view edges. A null ViewEdges means that nothing
  // is clipped here.
  const TRect* window = dc.StripMode == 1 ? &dc.StripWindow : dc.ViewEdges;
  if (force == 0 && window != nullptr) {
    switch (GetBoxRelation(*window, Box)) {
      case kBoxBInsideA: figuresForced = 1; break;
      case kBoxCrossing:
      case kBoxAInsideB: figuresForced = 0; break;
      default: return;
    }
  }
  DrawFigures(figuresForced, colour, useColour, target, skipSelected, currentLayerOnly, viaLayerMode);
}

void TTrack::DrawFigures(std::uint8_t forced, TColorValue colour, std::uint8_t useColour, std::uint8_t target,
                         std::uint8_t skipSelected, std::uint8_t currentLayerOnly, std::uint8_t viaLayerMode) const {
  const TDrawingContext& dc = DrawingContext;
  // A selected track overrides the caller's colour for all the figures below; without a colour
  // table the caller's choice stands.
  if (Selected != 0 && dc.CurrentColors != nullptr) {
    colour = dc.CurrentColors->GetSelectionsColor();
    useColour = 1;
  }
  // Without a layer stack the current layer counts as 0, so a currentLayerOnly call then keeps
  // just the segments and end shapes on layer 0.
  const std::int32_t current = dc.CurrentLayerStack != nullptr ? dc.CurrentLayerStack->GetCurrentLayerCode() : 0;
  const TPCBDrawMode* mode = dc.CurrentDrawMode;
  const std::uint8_t tracksMode = mode != nullptr ? mode->GetTracksMode() : std::uint8_t{dmFinal};
  for (const auto& s : Segs) {
    if (currentLayerOnly == 1 && s->GetLayer() != current) continue;
    if (skipSelected == 1 && s->GetSelected() != 0) continue;
    s->Draw(colour, useColour, target, forced, tracksMode);
  }
  const bool showFlies = dc.CurrentColors != nullptr && dc.CurrentColors->GetSigflyShow() == 1;
  // True for a track with no end pad, no segments or vias, and a line or arc as its end shape. Its
  // flying lines stay hidden even when GetSigflyShow gives 1.
  const bool shapeEndOnly =
      EndPad == nullptr && Segs.empty() && Vias.empty() && (EndShapeKind == eskLine || EndShapeKind == eskArc);
  if (showFlies && !shapeEndOnly) {
    // Flying lines get no layer test, so currentLayerOnly does not hide them.
    for (const auto& f : FlyFigures) {
      if (skipSelected == 1 && f->GetSelected() != 0) continue;
      f->Draw(colour, useColour, target, forced);
    }
  }
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.Force = forced;
  args.AltColour = colour;
  args.UseAlt = useColour;
  // Generic in the shape's type, so one set of tests serves all five end shapes. The args record
  // is shared between the calls, which is why Mode is set just before each Draw. A null shape or a
  // mode of 2 or more is skipped.
  auto drawShape = [&](auto* shape, std::uint8_t kindMode) {
    if (shape == nullptr || kindMode >= 2) return;
    if (currentLayerOnly == 1 && shape->GetLayer() != current) return;
    if (skipSelected == 1 && shape->GetSelected() != 0) return;
    args.Mode = kindMode;
    shape->Draw(args);
  };
  drawShape(EndArc, mode != nullptr ? mode->GetArcsMode() : std::uint8_t{dmFinal});
  drawShape(EndCircle, mode != nullptr ? mode->GetFillsMode() : std::uint8_t{dmFinal});
  drawShape(EndLine, mode != nullptr ? mode->GetLinesMode() : std::uint8_t{dmFinal});
  drawShape(EndRectangle, mode != nullptr ? mode->GetFillsMode() : std::uint8_t{dmFinal});
  drawShape(EndPolygon, mode != nullptr ? mode->GetPolygonsMode() : std::uint8_t{dmFinal});
  // Vias are drawn last, after segments and end shapes. currentLayerOnly is handed on instead of
  // being tested here, because a via can span several layers.
  for (const auto& v : Vias) {
    if (skipSelected == 1 && v->GetSelected() != 0) continue;
    v->Draw(target, forced, viaLayerMode, useColour, colour, currentLayerOnly);
  }
}

void TTrack::RepaintFromBuffer(std::int32_t clientHeight) {
  for (auto& v : Vias) v->RefreshScreenArea(clientHeight);
  for (auto& f : FlyFigures) f->RepaintFromBuffer(clientHeight);
  for (auto& s : Segs) s->RepaintFromBuffer(clientHeight);
  if (EndLine != nullptr) EndLine->RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  if (EndArc != nullptr) EndArc->RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  if (EndCircle != nullptr) EndCircle->RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  if (EndRectangle != nullptr) EndRectangle->RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  if (EndPolygon != nullptr) EndPolygon->RefreshScreenArea(clientHeight, 0, 0, 0, 0);
}

// The figures' outlines are rebuilt before UpdateBox, so the box that Draw tests is renewed after
// the figures it has to cover.
void TTrack::UpdateOutlines() {
  for (auto& v : Vias) v->UpdateOutline();
  for (auto& s : Segs) s->UpdateOutline();
  for (auto& f : FlyFigures) f->UpdateOutline();
  UpdateBox();
}

namespace {

// A flying line moves with the track unless it touches a held end.
bool FlyMoves(std::int32_t s, std::int32_t n, std::uint8_t startHeld, std::uint8_t endHeld) {
  if (s > 1 && s < n) return true;
  if (s == 1) return startHeld == 0;
  return s == n && endHeld == 0;
}

}  // namespace

// Segments and vias move regardless of the held flags; the flags hold back the end points and,
// through FlyMoves, the first and last flying lines.
void TTrack::MoveBy(std::int32_t dx, std::int32_t dy) {
  const std::int32_t n = GetFigCount();
  for (auto& v : Vias) v->MoveBy(dx, dy);
  for (auto& s : Segs) s->MoveBy(dx, dy);
  for (auto& f : FlyFigures)
    if (FlyMoves(f->GetSeqNo(), n, StartHeld, EndHeld)) f->MoveBy(dx, dy);
  if (StartHeld == 0) StartPoint = OffsetPoint(StartPoint, dx, dy);
  if (EndHeld == 0) EndPoint = OffsetPoint(EndPoint, dx, dy);
  UpdateBox();
}

// Follows the same held-end rules as MoveBy. The turn object serves the two end points, while the
// figures are given the angle and centre and turn themselves.
void TTrack::Rotate(std::int32_t cx, std::int32_t cy, double angle) {
  const std::int32_t n = GetFigCount();
  const TTurn turn(angle);
  if (StartHeld == 0) StartPoint = turn.Apply(StartPoint, cx, cy);
  if (EndHeld == 0) EndPoint = turn.Apply(EndPoint, cx, cy);
  for (auto& s : Segs) s->Rotate(cx, cy, angle);
  for (auto& v : Vias) v->Rotate(cx, cy, 0, angle);
  for (auto& f : FlyFigures)
    if (FlyMoves(f->GetSeqNo(), n, StartHeld, EndHeld)) f->Rotate(cx, cy, angle);
  UpdateBox();
}

// Collects outlines of the figures that MoveBy would shift: all vias and segments, but a flying
// line only when FlyMoves lets it go. A null contours list ends the call before any via outline is
// added.
void TTrack::AppendContours(std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                            std::vector<std::unique_ptr<TElecPadOutLine>>* viaContours) const {
  if (contours == nullptr) return;
  const std::int32_t n = GetFigCount();
  for (const auto& v : Vias) v->AddOutlineCopyTo(viaContours);
  for (const auto& s : Segs) s->AppendContour(contours);
  for (const auto& f : FlyFigures)
    if (FlyMoves(f->GetSeqNo(), n, StartHeld, EndHeld)) f->AddAsBoardOutline(contours);
}

void TTrack::UpdateViaStyleOutlines(std::uint8_t mirror) {
  (void)mirror;  // the style's outline is rebuilt through each via at its own centre
  for (auto& v : Vias) v->UpdateOutline();
}

void TTrack::SelectInBox(std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies, std::uint8_t select,
                         std::uint8_t inside, const TRect& box, std::vector<TTrackSeg*>& segs) {
  // The filter decides which kinds can be picked, so without one nothing is selected.
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  if (filter == nullptr) return;
  if (filter->GetTraceEn() == 1)
    for (auto& s : Segs) s->SelectInBox(segs, box, select, inside);
  if (filter->GetViaEn() == 1)
    for (auto& v : Vias) v->SelectByBox(vias, box, select, inside);
  // Note the argument order: flying lines take inside before select, the two calls above take
  // select before inside.
  if (filter->GetSigFlyEn() == 1)
    for (auto& f : FlyFigures) f->SelectInBox(flies, box, inside, select);
}

// With allKinds at 1 the filter and the draw modes are bypassed and the end pads take part too,
// but the layer tests still apply. Otherwise a kind needs its filter switch on, and segments and
// vias also need a draw mode below dmHidden.
void TTrack::SelectAtPoint(std::uint8_t whole, TPoint p, std::int32_t tolerance, std::vector<TElecPad*>& pads,
                           std::vector<TSigFly*>& flies, std::vector<TElecVia*>& vias, std::vector<TTrackSeg*>& segs,
                           std::uint8_t allKinds, std::uint8_t mode) {
  const TDrawingContext& dc = DrawingContext;
  const TFigFilter* filter = dc.CurrentFilter;
  const TPCBDrawMode* drawMode = dc.CurrentDrawMode;
  const TLayerStack* stack = dc.CurrentLayerStack;
  const std::uint8_t redraw = allKinds == 1 ? 0 : 1;
  const bool all = allKinds == 1;
  // A layer must be both shown and selectable. Without a layer stack this is false for any code,
  // which leaves only flying lines open to selection.
  auto layerOpen = [&](std::int32_t code) {
    return stack != nullptr && stack->IsLayerShown(code) && stack->IsLayerSelectable(code) == 1;
  };
  const std::int32_t current = stack != nullptr ? stack->GetCurrentLayerCode() : 0;
  const bool segsOn = all || (filter != nullptr && filter->GetTraceEn() == 1 &&
                              (drawMode == nullptr || drawMode->GetTracksMode() < dmHidden));
  const bool viasOn = all || (filter != nullptr && filter->GetViaEn() == 1 &&
                              (drawMode == nullptr || drawMode->GetViasMode() < dmHidden));
  const bool fliesOn = all || (filter != nullptr && filter->GetSigFlyEn() == 1);
  if (segsOn)
    for (auto& s : Segs)
      if (layerOpen(s->GetLayer())) s->SelectAtPoint(whole, p, mode, redraw, segs, tolerance);
  // A via belongs to no single layer, so it is tested on the current one: that layer must be open
  // and the via must have a shape there.
  if (viasOn && layerOpen(current))
    for (auto& v : Vias)
      if (v->GetLayerPan(current) != nullptr) v->ClickSelect(whole, p, vias, redraw, mode);
  if (fliesOn)
    for (auto& f : FlyFigures) f->SelectAtPoint(whole, p, mode, redraw, flies, tolerance);
  // Pads are reached only in the allKinds case, under the same current-layer rule as vias; either
  // pointer may be null.
  if (all && layerOpen(current))
    for (TElecPad* pad : {StartPad, EndPad})
      if (pad != nullptr && pad->GetLayerPan(current) != nullptr)
        pad->SelectAtPoint(whole, p, mode, redraw, pads, tolerance);
}

}  // namespace board
