// TSingleNet: picking the net's pads, copper shapes and tracks by point and area.

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/nets/PickScope.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/tracks/ElecPad.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

// Tells SelectTracksAtPoint to draw its changes as well. With other values that method draws
// nothing, and a track newly hit at the point is collected without being flagged as selected.
constexpr std::uint8_t kApply = 33;

// A layer has to be both shown and selectable. Without a layer stack no layer is open, so
// PickShapes picks nothing.
bool LayerOpen(std::int32_t code) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  return stack != nullptr && stack->IsLayerShown(code) && stack->IsLayerSelectable(code) != 0;
}

// A missing draw mode reads as 0, which passes both the "not 2" and the "below 2" tests used
// further down.
std::uint8_t ModeOf(std::uint8_t (TPCBDrawMode::*entry)() const) {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  return mode != nullptr ? (mode->*entry)() : 0;
}

// The kind's shapes picked at the point, last first, into the selection set.
template <class List, class Attach>
void PickShapes(const List& list, bool lastFirst, bool keepouts, std::uint8_t all, TPoint point, std::uint8_t single,
                std::int32_t extend, Attach attach) {
  using Shape = typename List::value_type::element_type;
  // Hits are gathered first and attached in reverse. If shapes 1, 2 and 3 are visited last first
  // and are added as 3, 2, 1, they are attached as 1, 2, 3.
  std::vector<Shape*> picked;
  const auto pick = [&](Shape& s) {
    // Kinds without a keepout flag skip this test at compile time. For the others, the copper pass
    // and the keepout pass take separate halves of the list.
    if constexpr (requires { s.GetKeepout(); })
      if ((s.GetKeepout() == 1) != keepouts) return;
    if (!LayerOpen(s.GetLayer())) return;
    s.SelectAtPoint(picked, all, point, single, extend);
  };
  if (lastFirst)
    for (auto it = list.rbegin(); it != list.rend(); ++it) pick(**it);
  else
    for (const auto& s : list) pick(*s);
  for (auto it = picked.rbegin(); it != picked.rend(); ++it) attach(*it);
}

// The area counterpart of PickShapes. The list is visited in its own order, so the reversed
// attaching puts the later shapes first.
template <class List, class Attach>
void BoxShapes(const List& list, bool keepouts, const TRect& rect, std::uint8_t inside, std::uint8_t select,
               Attach attach) {
  using Shape = typename List::value_type::element_type;
  std::vector<Shape*> picked;
  for (const auto& s : list) {
    if constexpr (requires { s->GetKeepout(); })
      if ((s->GetKeepout() == 1) != keepouts) continue;
    s->SelectInRect(picked, rect, inside, select);
  }
  for (auto it = picked.rbegin(); it != picked.rend(); ++it) attach(*it);
}

}  // namespace

// A track is hit through its segments, vias, fly lines or end pads, whichever answers first.
bool TSingleNet::IsTrackHit(const TTrack& track, TPoint point, std::int32_t tolerance) {
  for (const auto& s : track.Segments())
    if (s->HitTest(point, tolerance)) return true;
  for (const auto& v : track.ViaFigures())
    if (v->HitTest(point, tolerance)) return true;
  for (const auto& f : track.FlyLines())
    if (f->IsPointOnFly(point, tolerance)) return true;
  // A track that ends on a shape has no end pad, hence the null check.
  for (const TElecPad* pad : {track.GetStartPad(), track.GetEndPad()})
    if (pad != nullptr && pad->HitTest(point, tolerance)) return true;
  return false;
}

// A plain geometric test: filter, display mode and layer state are not consulted here. Pads are
// tried first, then shapes, then tracks, and the first hit ends the search.
bool TSingleNet::HitTestAt(TPoint point, std::int32_t tolerance) const {
  for (const TElecPad* pad : PadList)
    if (pad->HitTest(point, tolerance)) return true;
  const auto shapes = [&](const auto& kind) {
    for (const auto& s : kind.List)
      if (s->HitTest(point, tolerance)) return true;
    return false;
  };
  if (shapes(Lines) || shapes(Arcs) || shapes(Circles) || shapes(Rectangles) || shapes(Polygons)) return true;
  for (const auto& t : TrackList)
    if (IsTrackHit(*t, point, tolerance)) return true;
  return false;
}

void TSingleNet::SelectAtPoint(std::uint8_t all, TPoint point, std::uint8_t single, TTrackRefs& tracks,
                               std::vector<TTrackSeg*>& segs, std::vector<TElecVia*>& vias,
                               std::vector<TSigFly*>& flies, TPadRefs& pads, TPCBPlanarSelection* selection,
                               std::int32_t extend, const TPickScope* scope) {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  // With the connection filter on, whole tracks are picked instead of their parts; segs, vias,
  // flies, pads and selection are left untouched.
  if (filter != nullptr && filter->GetConnectionEn() == 1) {
    SelectTracksAtPoint(all, point, single, kApply, tracks, extend, scope);
    return;
  }
  // No scope means that everything is visited.
  const auto visits = [scope](const void* object) { return scope == nullptr || scope->Visits(object); };
  // Pads need a filter that allows them. The tracks below are visited without one too, as this
  // method leaves that question to them.
  if (filter != nullptr && filter->GetPadEn() == 1 && ModeOf(&TPCBDrawMode::GetPadsMode) < 2)
    for (TElecPad* pad : PadList)
      if (visits(pad)) pad->SelectAtPoint(all, point, single, 1, pads, extend);
  // In the scope the net's own address stands for its shapes as a group.
  if (selection != nullptr && visits(this)) SelectShapesAtPoint(all, point, single, *selection, extend);
  for (auto& t : TrackList)
    if (visits(t.get())) t->SelectAtPoint(all, point, extend, pads, flies, vias, segs, 0, single);
}

// Without a filter no shape is picked. Copper and keepout figures are gathered in two passes, each
// under its own filter switch, so either can be picked without the other.
void TSingleNet::SelectShapesAtPoint(std::uint8_t all, TPoint point, std::uint8_t single,
                                     TPCBPlanarSelection& selection, std::int32_t extend) {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  if (filter == nullptr) return;
  const auto shown = [](std::uint8_t (TPCBDrawMode::*entry)() const) { return ModeOf(entry) != 2; };
  if (filter->GetCopperEn() == 1) {
    // Arcs are visited in list order, unlike the other kinds, so arcs picked together are attached
    // in the opposite order.
    if (shown(&TPCBDrawMode::GetArcsMode))
      PickShapes(Arcs.List, false, false, all, point, single, extend, [&](TPCBArc* s) { selection.AttachArc(s); });
    if (shown(&TPCBDrawMode::GetLinesMode))
      PickShapes(Lines.List, true, false, all, point, single, extend, [&](TPCBLine* s) { selection.AttachLine(s); });
    if (shown(&TPCBDrawMode::GetCirclesMode))
      PickShapes(Circles.List, true, false, all, point, single, extend,
                 [&](TPCBCircle* s) { selection.AttachCircle(s); });
    if (shown(&TPCBDrawMode::GetFillsMode))
      PickShapes(Rectangles.List, true, false, all, point, single, extend,
                 [&](TPCBRectangle* s) { selection.AttachRectangle(s); });
    if (shown(&TPCBDrawMode::GetPolygonsMode))
      PickShapes(Polygons.List, true, false, all, point, single, extend,
                 [&](TPCBPolygon* s) { selection.AttachPolygon(s); });
  }
  if (filter->GetKeepoutEn() == 1) {
    if (shown(&TPCBDrawMode::GetCirclesMode))
      PickShapes(Circles.List, true, true, all, point, single, extend,
                 [&](TPCBCircle* s) { selection.AttachCircle(s); });
    if (shown(&TPCBDrawMode::GetFillsMode))
      PickShapes(Rectangles.List, true, true, all, point, single, extend,
                 [&](TPCBRectangle* s) { selection.AttachRectangle(s); });
    if (shown(&TPCBDrawMode::GetPolygonsMode))
      PickShapes(Polygons.List, true, true, all, point, single, extend,
                 [&](TPCBPolygon* s) { selection.AttachPolygon(s); });
  }
}

// Leaves in tracks those that count as selected afterwards. With all at 1, single 1 clears the
// selection and single 0 takes the whole net. Otherwise the point decides: with single 0 a hit
// toggles a track and the rest of the selection stays, with single 1 a hit replaces the selection.
void TSingleNet::SelectTracksAtPoint(std::uint8_t all, TPoint point, std::uint8_t single, std::uint8_t apply,
                                     TTrackRefs& tracks, std::int32_t extend, const TPickScope* scope) {
  const std::int32_t height = GetCurrentClientHeight();
  for (auto& owned : TrackList) {
    TTrack& t = *owned;
    // A whole track is hit by its end pads too.
    if (scope != nullptr && !scope->Visits(&t) && !scope->Visits(t.GetStartPad()) && !scope->Visits(t.GetEndPad()))
      continue;
    // Read once before the lambdas below change the flag, so the branches judge the state the
    // track came in with.
    const bool selected = t.GetSelected() != 0;
    const auto deselect = [&] {
      // The flag changes before the drawing, so that Draw meets the new state. The track is drawn
      // to target 1 and then repainted from the buffer, whereas selecting draws straight to target
      // 0.
      t.SetSelected(0);
      if (apply == kApply) {
        t.Draw(1, Color, UseOwnColor, 1, 0, 0, 0);
        t.RepaintFromBuffer(height);
      }
    };
    const auto select = [&] {
      t.SetSelected(1);
      if (apply == kApply) t.Draw(1, Color, UseOwnColor, 0, 0, 0, 0);
    };
    if (all == 1) {
      if (single == 1) {
        if (selected) deselect();
      } else {
        // A track already selected is collected too, but is not drawn again.
        tracks.push_back(&t);
        if (!selected) select();
      }
      continue;
    }
    if (IsTrackHit(t, point, extend)) {
      // The toggle: a second hit on a selected track drops it, and it is not collected.
      if (selected && single == 0) {
        deselect();
      } else {
        tracks.push_back(&t);
        if (apply == kApply) select();  // otherwise only collected
      }
    } else if (selected) {
      if (single == 1) {
        deselect();
      } else {
        // A selected track that was missed stays selected, so it has to be in the list beside the
        // new hits.
        tracks.push_back(&t);
        if (apply == kApply) t.Draw(1, Color, UseOwnColor, 0, 0, 0, 0);
      }
    }
  }
}

// Picks by rectangle with the same split into copper and keepout passes as SelectShapesAtPoint;
// without a filter nothing is picked.
void TSingleNet::SelectShapesInArea(TPCBPlanarSelection& selection, const TRect& rect, std::uint8_t inside,
                                    std::uint8_t select) {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  if (filter == nullptr) return;
  const auto open = [](std::uint8_t (TPCBDrawMode::*entry)() const) { return ModeOf(entry) < 2; };
  if (filter->GetCopperEn() == 1) {
    if (open(&TPCBDrawMode::GetArcsMode))
      BoxShapes(Arcs.List, false, rect, inside, select, [&](TPCBArc* s) { selection.AttachArc(s); });
    if (open(&TPCBDrawMode::GetLinesMode))
      BoxShapes(Lines.List, false, rect, inside, select, [&](TPCBLine* s) { selection.AttachLine(s); });
    // Circles go by the fills mode here, as they do in DrawShapes.
    if (open(&TPCBDrawMode::GetFillsMode)) {
      BoxShapes(Circles.List, false, rect, inside, select, [&](TPCBCircle* s) { selection.AttachCircle(s); });
      BoxShapes(Rectangles.List, false, rect, inside, select,
                [&](TPCBRectangle* s) { selection.AttachRectangle(s); });
    }
    if (open(&TPCBDrawMode::GetPolygonsMode))
      BoxShapes(Polygons.List, false, rect, inside, select, [&](TPCBPolygon* s) { selection.AttachPolygon(s); });
  }
  if (filter->GetKeepoutEn() == 1) {
    BoxShapes(Rectangles.List, true, rect, inside, select, [&](TPCBRectangle* s) { selection.AttachRectangle(s); });
    BoxShapes(Polygons.List, true, rect, inside, select, [&](TPCBPolygon* s) { selection.AttachPolygon(s); });
    BoxShapes(Circles.List, true, rect, inside, select, [&](TPCBCircle* s) { selection.AttachCircle(s); });
  }
}

// Either tracks is filled, with the connection filter on, or the lists of vias, flies and segments
// are. The shapes are handled in both cases, unless selection is null.
void TSingleNet::SelectInArea(std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies,
                              std::vector<TTrackSeg*>& segs, TTrackRefs& tracks, TPCBPlanarSelection* selection,
                              const TRect& rect, std::uint8_t inside, std::uint8_t select) {
  if (selection != nullptr) SelectShapesInArea(*selection, rect, inside, select);
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  for (auto& t : TrackList) {
    if (filter != nullptr && filter->GetConnectionEn() == 1)
      SelectTrackByBox(tracks, t.get(), rect, inside, select);
    else
      t->SelectInBox(vias, flies, select, inside, rect, segs);
  }
}

// Works on the track's box, not on its figures. With select at 1 matching tracks become selected
// and the others are deselected; with other values matching tracks are deselected and the rest
// keep their state.
void TSingleNet::SelectTrackByBox(TTrackRefs& tracks, TTrack* track, const TRect& rect, std::uint8_t inside,
                                  std::uint8_t select) {
  if (track == nullptr) return;
  const TRect& box = track->GetBox();
  const bool within =
      IsBoxIncludeAnotherBox(rect.Left, rect.Top, rect.Right, rect.Bottom, box.Left, box.Top, box.Right, box.Bottom, 1) != 0;
  // Any inside value but 1 reverses the test instead of asking for contact. For a rectangle from 0
  // to 100, a track box from 90 to 110 fails with inside 1 and matches with inside 0, as does a
  // box far away.
  const bool matches = inside == 1 ? within : !within;
  const auto redraw = [&](std::uint8_t flag) {
    // Set ahead of Draw so that the drawing goes by the new state.
    track->SetSelected(flag);
    track->Draw(0, 255, 0, 1, 1, 0, 0);
    track->RepaintFromBuffer(GetCurrentClientHeight());
  };
  if (select == 1) {
    if (matches) {
      // The redraw is spared for a track that was selected before, yet the track is collected all
      // the same, so the list covers old and new matches.
      if (track->GetSelected() == 0) redraw(1);
      tracks.push_back(track);
    } else if (track->GetSelected() != 0) {
      redraw(0);
    }
  } else if (matches && track->GetSelected() != 0) {
    redraw(0);
  }
}

}  // namespace board
