// TSingleNet: drawing and the net-wide passes over its pads, tracks and figures.

#include <algorithm>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/display/RouteDirection.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackGeometry.h"

namespace board {

namespace {

// Whether the track reaches into the area, by its own box or, where that box
// lags, by its figures' boxes: the move check lays a flying line onto a moved
// pad and gives the line its box, not the track.
bool TrackMeetsArea(const TTrack& track, const TRect& area) {
  if (pour::BoxesTouch(track.GetBox(), area)) return true;
  // A generic lambda, because the three figure lists hold different element types; an empty list
  // simply counts as no contact.
  const auto meets = [&area](const auto& figures) {
    return std::any_of(figures.begin(), figures.end(),
                       [&area](const auto& f) { return pour::BoxesTouch(f->GetBox(), area); });
  };
  return meets(track.Segments()) || meets(track.ViaFigures()) || meets(track.FlyLines());
}

}  // namespace

// Returns 1 when the net's box lies wholly in view, 2 when it is partly in view and 0 when it is
// outside. Draw and DrawInArea turn 1 into the unculled pass and 2 into the piece by piece one.
// Without a view window the answer is 1, so nothing is culled.
std::uint8_t TSingleNet::ViewRelation() const {
  const TRect* window = DrawingContext.ViewEdges;
  if (window == nullptr) return 1;
  // The window is box A and the net is box B; swapping the arguments would exchange the two
  // "inside" cases.
  switch (GetBoxRelation(*window, Box)) {
    case kBoxBInsideA: return 1;
    case kBoxCrossing:
    // A net larger than the window counts as partly visible, since many of its pieces may still
    // lie outside.
    case kBoxAInsideB: return 2;
    default: return 0;
  }
}

// A non-zero force skips the view test and keeps inside at 1, so even a net outside the window is
// handed on for drawing. Otherwise relation 2 becomes inside 0, which leaves the culling to the
// pieces.
void TSingleNet::Draw(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t force,
                      std::uint8_t currentLayerOnly, std::uint8_t viaFlag) const {
  std::uint8_t inside = 1;
  if (force == 0) {
    const std::uint8_t relation = ViewRelation();
    if (relation == 0) return;
    inside = relation == 1 ? 1 : 0;
  }
  DrawContents(target, skipSelected, inside, currentLayerOnly, viaFlag);
}

// Selection wins over the net's own colour and also switches the colour on, even if UseOwnColor is
// 0. With no colour table a selected net keeps its ordinary colour and flag.
void TSingleNet::GetDrawColour(TColorValue& colour, std::uint8_t& useColour) const {
  const TDrawingContext& dc = DrawingContext;
  colour = Color;
  useColour = UseOwnColor;
  if (Selected != 0 && dc.CurrentColors != nullptr) {
    colour = dc.CurrentColors->GetSelectionsColor();
    useColour = 1;
  }
}

void TSingleNet::DrawShapes(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t inside,
                            std::uint8_t currentLayerOnly) const {
  if (Visible != 1) return;
  const TDrawingContext& dc = DrawingContext;
  TColorValue colour = 0;
  std::uint8_t useColour = 0;
  GetDrawColour(colour, useColour);
  const TPCBDrawMode* mode = dc.CurrentDrawMode;
  // Without a layer stack the current layer is 0, which matters only when currentLayerOnly is 1.
  const std::int32_t current = dc.CurrentLayerStack != nullptr ? dc.CurrentLayerStack->GetCurrentLayerCode() : 0;
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.Force = inside;
  args.AltColour = colour;
  args.UseAlt = useColour;
  // Shapes always draw in display mode 0, also when their kind is in draft.
  const auto drawKind = [&](const auto& kind, std::uint8_t kindMode) {
    // A kind in mode 2 or above is left out as a whole, before its shapes are looked at.
    if (kind.List.empty() || kindMode >= 2) return;
    for (const auto& s : kind.List) {
      if (skipSelected == 1 && s->GetSelected() != 0) continue;
      if (currentLayerOnly == 1 && s->GetLayer() != current) continue;
      s->Draw(args);
    }
  };
  // A missing draw mode counts as 0 for each kind, so the shapes are still drawn.
  drawKind(Lines, mode != nullptr ? mode->GetLinesMode() : 0);
  drawKind(Arcs, mode != nullptr ? mode->GetArcsMode() : 0);
  drawKind(Rectangles, mode != nullptr ? mode->GetFillsMode() : 0);
  // Circles follow the fills mode, together with the rectangles.
  drawKind(Circles, mode != nullptr ? mode->GetFillsMode() : 0);
  drawKind(Polygons, mode != nullptr ? mode->GetPolygonsMode() : 0);
}

// The index is not range checked: it must lie between 0 and TrackList.size() - 1. The colour is
// worked out afresh on each call, so a changed selection shows at the next draw.
void TSingleNet::DrawTrack(std::int32_t index, std::uint8_t target, std::uint8_t skipSelected, std::uint8_t inside,
                           std::uint8_t currentLayerOnly, std::uint8_t viaFlag) const {
  if (Visible != 1) return;
  TColorValue colour = 0;
  std::uint8_t useColour = 0;
  GetDrawColour(colour, useColour);
  TrackList[static_cast<std::size_t>(index)]->Draw(inside, colour, useColour, target, skipSelected, currentLayerOnly,
                                                   viaFlag);
}

void TSingleNet::DrawContents(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t inside,
                              std::uint8_t currentLayerOnly, std::uint8_t viaFlag) const {
  if (Visible != 1) return;
  // Shapes are issued before the tracks, and DrawInArea keeps the same order, so a partial redraw
  // layers them as a full one does.
  DrawShapes(target, skipSelected, inside, currentLayerOnly);
  for (std::size_t t = 0; t < TrackList.size(); ++t)
    DrawTrack(static_cast<std::int32_t>(t), target, skipSelected, inside, currentLayerOnly, viaFlag);
}

void TSingleNet::DrawInArea(const TRect& area, std::uint8_t target) const {
  if (Visible != 1) return;
  // Each figure is drawn as the view's whole pass draws it (a net wholly in view
  // unculled, piece by piece otherwise), so that the area's pixels come out as
  // a whole redraw leaves them.
  const std::uint8_t relation = ViewRelation();
  if (relation == 0) return;
  const std::uint8_t inside = relation == 1 ? 1 : 0;
  // The shapes are not tested against the area; the area filter applies to the tracks alone.
  if (HasShapes()) DrawShapes(target, 0, inside, 0);
  for (std::size_t t = 0; t < TrackList.size(); ++t)
    if (TrackMeetsArea(*TrackList[t], area)) DrawTrack(static_cast<std::int32_t>(t), target, 0, inside, 0, 0);
}

// The union of the boxes of the five shape kinds, or the zero box when there are none.
TRect TSingleNet::ShapesBox() const {
  TRect box{0, 0, 0, 0};
  bool any = false;
  const auto take = [&](const auto& kind) {
    for (const auto& s : kind.List) {
      // The first box is taken as it is. Uniting it with the zero start value would pull the
      // origin in: a lone shape from (100,100) to (200,200) would give (0,0) to (200,200).
      box = any ? UniteBoxes(box, s->GetBox()) : s->GetBox();
      any = true;
    }
  };
  take(Lines);
  take(Arcs);
  take(Rectangles);
  take(Circles);
  take(Polygons);
  return box;
}

void TSingleNet::RepaintFromBuffer(std::int32_t clientHeight) {
  for (TElecPad* pad : PadList) pad->RepaintFromBuffer(clientHeight);
  for (auto& t : TrackList) t->RepaintFromBuffer(clientHeight);
}

// Shifts the tracks; PadList and the shape lists are not touched here.
void TSingleNet::MoveBy(std::int32_t dx, std::int32_t dy) {
  for (auto& t : TrackList) {
    // Both held flags are cleared ahead of the move, so the track's own MoveBy finds neither end
    // held.
    t->SetStartHeld(0);
    t->SetEndHeld(0);
    t->MoveBy(dx, dy);
  }
  // ViewRelation culls by Box, so a box left at the old place could hide a net that has moved into
  // view.
  UpdateBox();
}

void TSingleNet::Rotate(std::int32_t x, std::int32_t y, double angle) {
  for (auto& t : TrackList) t->Rotate(x, y, angle);
  UpdateBox();
}

void TSingleNet::UpdateOutlines() {
  for (auto& s : Lines.List) s->UpdateOutline();
  for (auto& s : Rectangles.List) s->UpdateOutline();
  for (auto& s : Polygons.List) s->UpdateBox();
  for (auto& s : Arcs.List) s->UpdateBox();
  for (auto& s : Circles.List) s->UpdateBox();
  for (auto& t : TrackList) t->UpdateOutlines();
  // The net's box comes last, once its shapes and tracks have refreshed theirs.
  UpdateBox();
}

// The caller's lists own what the tracks append through their unique_ptr elements. Both pointers
// are passed on without a null check.
void TSingleNet::CollectOutlines(std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                                 std::vector<std::unique_ptr<TElecPadOutLine>>* padOutlines) const {
  for (const auto& t : TrackList) t->AppendContours(contours, padOutlines);
}

void TSingleNet::ClearPlaneConnections() {
  SetFlyPlaneConnected(0);
  // Plane layers are numbered from 1, and kPlaneFlagCount itself is included.
  for (std::int32_t layer = 1; layer <= kPlaneFlagCount; ++layer) SetPlaneLayerConnected(layer, 0, nullptr, nullptr);
}

void TSingleNet::SetRouteMarks(std::uint8_t value) {
  for (auto& t : TrackList) t->SetRouteMarks(value);
}

void TSingleNet::SetSegPourMarks(std::uint8_t value) {
  for (auto& t : TrackList) t->SetSegPourMarks(value);
}

void TSingleNet::SetViaPourMarks(std::uint8_t value) {
  for (auto& t : TrackList) t->SetViaPourMarks(value);
}

// Goes through PadList rather than the track ends, so pads without a track are marked too.
void TSingleNet::SetPadPourMarks(std::uint8_t value) {
  for (TElecPad* pad : PadList) pad->SetPourMark(value);
}

void TSingleNet::SetFlyLinesVisible(std::uint8_t value, std::uint8_t skipCopperConnected) {
  for (auto& t : TrackList) t->ShowFlies(value, skipCopperConnected);
}

void TSingleNet::SetTearDropsPresent(std::uint8_t value) {
  for (auto& t : TrackList) t->SetTearDropCreated(value);
}

void TSingleNet::SetTearDropsVisible(std::uint8_t value) {
  for (auto& t : TrackList) t->SetTearDropShown(value);
}

// Appends without clearing the list. The tracks keep ownership, so the pointers must not be used
// after a track or its vias are gone.
void TSingleNet::CollectVias(std::vector<TElecVia*>& list) const {
  for (const auto& t : TrackList)
    for (const auto& v : t->ViaFigures()) list.push_back(v.get());
}

void TSingleNet::MakeTearDrops(const TTearDropOptions& options) {
  std::vector<TElecVia*> vias;
  // The vias of the whole net are gathered before the first track is handled, so each track can
  // take account of vias that belong to its neighbours. The list is not rebuilt between tracks.
  CollectVias(vias);
  for (auto& t : TrackList) t->SetTearDrops(options, vias);
}

bool TSingleNet::UsesViaStyle(std::int32_t styleID) const {
  for (const auto& t : TrackList)
    if (t->HasViaOfStyle(styleID)) return true;
  return false;
}

}  // namespace board
