// Track smoothing over the board: gathering the tracks, their free runs, the
// nets near them, and the clearance searches the smoothing and serpentines use.

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "board/model/display/BoxGrid.h"
#include "board/model/check/ClashTest.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/check/TrackSmoothing.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/BasePan.h"
#include "board/model/pads/Pan.h"
#include "board/model/tracks/ElecPad.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"

namespace board {
namespace {

using TCorners = std::array<TPoint, 4>;
using TClosedBox = std::array<TPoint, 5>;

std::int32_t SmoothHalfRounded(std::int32_t v) { return static_cast<std::int32_t>(platform::Round(v / 2.0L)); }

std::int32_t Sum(std::int64_t a, std::int64_t b) { return platform::ClampToInt32(a + b); }

bool BoxesOverlap(const TRect& a, const TRect& b) {
  return IsRectCrossRectExcludeOnLine(a.Left, a.Top, a.Right, a.Bottom, b.Left, b.Top, b.Right, b.Bottom) != 0;
}

TClosedBox ClosedBox(const TRect& b) {
  return {TPoint{b.Left, b.Top}, TPoint{b.Right, b.Top}, TPoint{b.Right, b.Bottom}, TPoint{b.Left, b.Bottom},
          TPoint{b.Left, b.Top}};
}

// A direction of 0, 90, 180 or 270 whole degrees.
bool IsOrthogonalDirection(TPoint a, TPoint b) {
  const std::int64_t d = platform::Round(GetAngle(a.X, a.Y, b.X, b.Y)) % 360;
  return d % 90 == 0;
}

bool IsOrthogonalRotation(std::int32_t rotation) {
  return rotation == 0 || rotation == 900000 || rotation == 1800000 || rotation == 2700000 || rotation == 3600000;
}

// The rectangle covering the line from a to b with half width e, e beyond both ends.
TCorners Body(TPoint a, TPoint b, std::int32_t e) {
  TCorners c{};
  LineToAnyAngleRectangle(a.X, a.Y, b.X, b.Y, e, c.data(), 3);
  return c;
}

bool LineCrossesCorners(TPoint a, TPoint b, const TCorners& corners) {
  std::int32_t code = 0;
  return IsLineCrossAnyAngleBox(a.X, a.Y, b.X, b.Y, corners.data(), 3, &code, 0) != 0;
}

bool LineCrossesBox(TPoint a, TPoint b, const TRect& box) {
  std::int32_t code = 0;
  return IsDiagonalLineCrossBox(a.X, a.Y, b.X, b.Y, box.Left, box.Top, box.Right, box.Bottom, &code) != 0;
}

// One of the box's four edges crosses the turned rectangle.
bool BoxEdgeCrosses(const TRect& box, const TCorners& corners) {
  const TClosedBox p = ClosedBox(box);
  for (std::size_t i = 0; i < 4; ++i)
    if (LineCrossesCorners(p[i], p[i + 1], corners)) return true;
  return false;
}

// A turned body (of a segment, or a rectangle's outline, about the line from
// a to b) meets the box: a box edge crosses it, or the line runs inside the
// box, where no edge of the box reaches it.
bool BodyMeetsBox(const TRect& box, TPoint a, TPoint b, const TCorners& body) {
  return BoxEdgeCrosses(box, body) || LineCrossesBox(a, b, box);
}

bool PolygonsMeet(const TPoint* a, std::size_t na, const std::vector<TPoint>& b) {
  if (na == 0 || b.empty()) return false;
  return IsPolygonCrossPolygon(a, static_cast<std::int32_t>(na) - 1, b.data(),
                               static_cast<std::int32_t>(b.size()) - 1) != 0;
}

// The arc's outline reaching extra beyond its copper, built on a copy so that
// the board's own outline stays as it was.
std::vector<TPoint> ArcOutline(const TPCBArc& arc, std::int32_t extra) {
  TPCBArc copy;
  copy.AssignData(&arc);
  copy.UpdateOutline(extra);
  return copy.GetOutlinePoints();
}

// A rectangle at any angle: its stored corners in the order round it, grown by d.
TCorners RectangleOutline(const TPCBRectangle& r, std::int32_t d) {
  TCorners c{r.GetCorner1(), r.GetCorner3(), r.GetCorner2(), r.GetCorner4()};
  if (d > 0) PolygonExtendDistance(c.data(), 3, d);
  return c;
}

// The rectangle of the pad's shape on the layer, grown by d on every side and
// lying as the pad's copper lies (turned, mirrored for a bottom pad); false
// without a shape.
bool PadShapeCorners(const TElecPad& pad, std::int32_t layer, std::int32_t d, TClosedBox& out) {
  return pad.GetShapeCorners(out, layer, platform::ClampToInt32(2 * static_cast<std::int64_t>(d)));
}

bool SegIsOrthogonal(const TTrackSeg& s) { return IsOrthogonalDirection(s.GetStartPoint(), s.GetEndPoint()); }

// The per-kind tests of an object against a box: the near-net collection (no
// layer, no margin, pads by their box alone) and searches A and B (on a layer,
// boxes grown by the margin M, clearance C in the refinements).
struct TBoxProbe {
  TRect Box{};
  std::int32_t Layer = -1;  // -1: every layer
  std::int32_t M = 0;
  std::int32_t C = 0;
  std::int32_t PadMargin = 0;
  bool PadShapes = false;  // turned pads must touch the box with their shape

  bool OnLayer(std::int32_t layer) const { return Layer < 0 || layer == Layer; }
  bool Near(const TRect& objectBox) const { return BoxesOverlap(GrownBox(objectBox, M), Box); }

  bool operator()(const TPCBLine& l) const {
    if (!OnLayer(l.GetLayer()) || !Near(l.GetBox())) return false;
    const TPoint a{l.GetX1(), l.GetY1()}, b{l.GetX2(), l.GetY2()};
    if (IsOrthogonalDirection(a, b)) return true;
    const TClosedBox g = ClosedBox(GrownBox(Box, Sum(SmoothHalfRounded(l.GetWidth()), C)));
    return LineCrossesCorners(a, b, TCorners{g[0], g[1], g[2], g[3]});
  }
  bool operator()(const TPCBArc& a) const {
    if (!OnLayer(a.GetLayer()) || !Near(a.GetBox())) return false;
    const TClosedBox g = ClosedBox(GrownBox(Box, Sum(a.GetWidth(), C)));
    return PolygonsMeet(g.data(), g.size(), ArcOutline(a, 0));
  }
  bool operator()(const TPCBCircle& c) const { return OnLayer(c.GetLayer()) && Near(c.GetBox()); }
  bool operator()(const TPCBRectangle& r) const {
    if (!OnLayer(r.GetLayer()) || !Near(r.GetBox())) return false;
    return IsOrthogonalRotation(r.GetRotation()) ||
           BodyMeetsBox(Box, Midpoint(r.GetCorner1(), r.GetCorner3()), Midpoint(r.GetCorner2(), r.GetCorner4()),
                        RectangleOutline(r, C));
  }
  bool operator()(const TPCBPolygon& p) const { return OnLayer(p.GetLayer()) && Near(p.GetBox()); }
  bool operator()(const TElecPad& pad) const {
    TRect box = pad.GetBox();
    if (Layer >= 0 && !pad.GetLayerBox(Layer, box)) return false;
    if (!BoxesOverlap(GrownBox(box, PadMargin), Box)) return false;
    if (!PadShapes || IsOrthogonalRotation(pad.GetRotation())) return true;
    TClosedBox shape{};
    if (!PadShapeCorners(pad, Layer, PadMargin, shape)) return false;
    for (std::size_t i = 0; i < 4; ++i)
      if (LineCrossesBox(shape[i], shape[i + 1], Box)) return true;
    // A box wholly inside the turned shape touches none of its edges.
    return IsPiontInPolygon(Box.Left, Box.Top, shape.data(), 4) != 0;
  }
  bool operator()(const TElecVia& v) const {
    TRect box = v.GetBox();
    if (Layer >= 0 && !v.GetLayerBox(0, 1, box, Layer)) return false;
    return Near(box);
  }
  bool operator()(const TTrackSeg& s) const {
    if (!OnLayer(s.GetLayer()) || !Near(s.GetBox())) return false;
    // An arc segment counts from its box: its chord says nothing of its bulge.
    if (s.GetIsArc() == 1 || SegIsOrthogonal(s)) return true;
    const TPoint a = s.GetStartPoint(), b = s.GetEndPoint();
    return BodyMeetsBox(Box, a, b, Body(a, b, Sum(SmoothHalfRounded(s.GetWidth()), C)));
  }
};

// Search C: the segment from A to B against an object's box grown by M and
// the refinements of each kind.
struct TLineProbe {
  TPoint A{}, B{};
  std::int32_t Layer = 0;
  std::int32_t M = 0;
  std::int32_t C = 0;
  std::int32_t HalfW = 0;  // [w/2]

  bool Near(const TRect& objectBox) const { return LineCrossesBox(A, B, GrownBox(objectBox, M)); }

  bool operator()(const TPCBLine& l) const {
    if (l.GetLayer() != Layer || !Near(l.GetBox())) return false;
    const TPoint a{l.GetX1(), l.GetY1()}, b{l.GetX2(), l.GetY2()};
    return IsOrthogonalDirection(a, b) || LineCrossesCorners(A, B, Body(a, b, Sum(SmoothHalfRounded(l.GetWidth()), C)));
  }
  bool operator()(const TPCBArc& a) const {
    if (a.GetLayer() != Layer || !Near(a.GetBox())) return false;
    const TCorners r = Body(A, B, HalfW);
    const std::array<TPoint, 5> closed{r[0], r[1], r[2], r[3], r[0]};
    return PolygonsMeet(closed.data(), closed.size(), ArcOutline(a, M));
  }
  bool operator()(const TPCBCircle& c) const { return c.GetLayer() == Layer && Near(c.GetBox()); }
  bool operator()(const TPCBRectangle& r) const {
    if (r.GetLayer() != Layer || !Near(r.GetBox())) return false;
    return IsOrthogonalRotation(r.GetRotation()) || LineCrossesCorners(A, B, RectangleOutline(r, C));
  }
  bool operator()(const TPCBPolygon& p) const { return p.GetLayer() == Layer && Near(p.GetBox()); }
  bool operator()(const TElecPad& pad) const {
    TRect box{};
    return pad.GetLayerBox(Layer, box) && Near(box);
  }
  bool operator()(const TElecVia& v) const {
    TRect box{};
    return v.GetLayerBox(0, 1, box, Layer) && Near(box);
  }
  bool operator()(const TTrackSeg& s) const {
    if (s.GetLayer() != Layer || !Near(s.GetBox())) return false;
    if (s.GetIsArc() == 1 || SegIsOrthogonal(s)) return true;
    return LineCrossesCorners(A, B, Body(s.GetStartPoint(), s.GetEndPoint(), Sum(SmoothHalfRounded(s.GetWidth()), C)));
  }
};

// Where a search puts what it finds: nothing (a first-hit test) or the hit set.
struct THitSink {
  TBrevanSelection* Set = nullptr;
  void Add(TPCBLine* o) const { if (Set) Set->AddLineRef(o); }
  void Add(TPCBArc* o) const { if (Set) Set->AddArcRef(o); }
  void Add(TPCBCircle* o) const { if (Set) Set->AddCircleRef(o); }
  void Add(TPCBRectangle* o) const { if (Set) Set->AddRectangleRef(o); }
  void Add(TPCBPolygon* o) const { if (Set) Set->AddPolygonRef(o); }
  void Add(TElecPad* o) const { if (Set) Set->AddSelectedPad(o); }
  void Add(TElecVia* o) const { if (Set) Set->AddSelectedVia(o); }
  void Add(TTrackSeg* o) const { if (Set) Set->AddSelectedTrackSeg(o); }
};

// Visits one net's objects in the searches' order: for another net its
// primitives and pads, then the vias and segments of its tracks other than the
// exempt one (track id 0 exempts none); the visit returns true to stop there.
template <class Visit>
void VisitNet(TSingleNet& net, bool primitives, std::int32_t exemptTrack, Visit&& visit) {
  if (primitives) {
    for (std::int32_t i = 0; i < net.GetShapeCount(1); ++i)
      if (visit(net.GetLine(i))) return;
    for (std::int32_t i = 0; i < net.GetShapeCount(2); ++i)
      if (visit(net.GetArc(i))) return;
    for (std::int32_t i = 0; i < net.GetShapeCount(3); ++i)
      if (visit(net.GetCircle(i))) return;
    for (std::int32_t i = 0; i < net.GetShapeCount(4); ++i)
      if (visit(net.GetRectangle(i))) return;
    for (std::int32_t i = 0; i < net.GetShapeCount(5); ++i)
      if (visit(net.GetPolygon(i))) return;
    for (TElecPad* pad : net.GetPadList())
      if (visit(pad)) return;
  }
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    TTrack* track = net.GetTrack(t);
    if (exemptTrack != 0 && track->GetTrackID() == exemptTrack) continue;
    for (const auto& via : track->ViaFigures())
      if (visit(via.get())) return;
    for (const auto& seg : track->Segments())
      if (visit(seg.get())) return;
  }
}

// Hands each object the probe takes to the sink and counts it; with `all`
// false the first one taken stops the walk.
template <class Probe>
struct TTake {
  const Probe& probe;
  const THitSink& sink;
  bool all;
  std::int32_t found = 0;
  template <class T>
  bool operator()(T* object) {
    if (!probe(*object)) return false;
    sink.Add(object);
    ++found;
    return !all;
  }
};

template <class Probe>
std::int32_t WalkNet(TSingleNet& net, bool primitives, std::int32_t exemptTrack, const Probe& probe,
                     const THitSink& sink, bool all) {
  TTake<Probe> take{probe, sink, all};
  VisitNet(net, primitives, exemptTrack, take);
  return take.found;
}

}  // namespace

// One object of a near net in the searches' index, numbered in walk order.
struct TSearchIndexEntry {
  enum TKind : std::uint8_t { kLine, kArc, kCircle, kRectangle, kPolygon, kPad, kVia, kSeg };
  TKind Kind;
  std::int32_t Net;  // position in the near-nets set
  void* Object;
};

namespace {

// The kind of an object in the index, and the box its searches test it by on
// a layer; false when it has nothing there.
template <class T>
bool IndexBox(const T& o, std::int32_t layer, TRect& box) {
  if (o.GetLayer() != layer) return false;
  box = o.GetBox();
  return true;
}
bool IndexBox(const TElecPad& pad, std::int32_t layer, TRect& box) { return pad.GetLayerBox(layer, box); }
bool IndexBox(const TElecVia& via, std::int32_t layer, TRect& box) { return via.GetLayerBox(0, 1, box, layer); }
constexpr TSearchIndexEntry::TKind IndexKind(const TPCBLine*) { return TSearchIndexEntry::kLine; }
constexpr TSearchIndexEntry::TKind IndexKind(const TPCBArc*) { return TSearchIndexEntry::kArc; }
constexpr TSearchIndexEntry::TKind IndexKind(const TPCBCircle*) { return TSearchIndexEntry::kCircle; }
constexpr TSearchIndexEntry::TKind IndexKind(const TPCBRectangle*) { return TSearchIndexEntry::kRectangle; }
constexpr TSearchIndexEntry::TKind IndexKind(const TPCBPolygon*) { return TSearchIndexEntry::kPolygon; }
constexpr TSearchIndexEntry::TKind IndexKind(const TElecPad*) { return TSearchIndexEntry::kPad; }
constexpr TSearchIndexEntry::TKind IndexKind(const TElecVia*) { return TSearchIndexEntry::kVia; }
constexpr TSearchIndexEntry::TKind IndexKind(const TTrackSeg*) { return TSearchIndexEntry::kSeg; }

// As WalkNet, over the entries the index found near the search.
template <class Probe>
std::int32_t WalkEntries(const TSearchIndexEntry* const* first, const TSearchIndexEntry* const* last,
                         const Probe& probe, const THitSink& sink, bool all) {
  TTake<Probe> take{probe, sink, all};
  for (bool stop = false; first != last && !stop; ++first) {
    const TSearchIndexEntry& e = **first;
    switch (e.Kind) {
      case TSearchIndexEntry::kLine: stop = take(static_cast<TPCBLine*>(e.Object)); break;
      case TSearchIndexEntry::kArc: stop = take(static_cast<TPCBArc*>(e.Object)); break;
      case TSearchIndexEntry::kCircle: stop = take(static_cast<TPCBCircle*>(e.Object)); break;
      case TSearchIndexEntry::kRectangle: stop = take(static_cast<TPCBRectangle*>(e.Object)); break;
      case TSearchIndexEntry::kPolygon: stop = take(static_cast<TPCBPolygon*>(e.Object)); break;
      case TSearchIndexEntry::kPad: stop = take(static_cast<TElecPad*>(e.Object)); break;
      case TSearchIndexEntry::kVia: stop = take(static_cast<TElecVia*>(e.Object)); break;
      case TSearchIndexEntry::kSeg: stop = take(static_cast<TTrackSeg*>(e.Object)); break;
    }
  }
  return take.found;
}

// The net's walk for a search: over the index's entries when given, else whole.
template <class Probe>
std::int32_t WalkNearNet(TSingleNet& net, bool other, std::int32_t exemptTrack, const Probe& probe,
                         const THitSink& sink, bool all, const TSearchIndexEntry* const* first,
                         const TSearchIndexEntry* const* last) {
  if (first != nullptr) return WalkEntries(first, last, probe, sink, all);
  return WalkNet(net, other, other ? 0 : exemptTrack, probe, sink, all);
}

bool SameNet(const TSingleNet* a, const TSingleNet* b) {
  return a != nullptr && b != nullptr && a->GetNetID() == b->GetNetID();
}

}  // namespace

// The index holds, for each layer searched, the objects a net's walk examines
// on that layer, in walk order, with the box its search tests them by. An
// object can be taken only when that box, grown by the search's margin, meets
// the search's area, so a grid query over the area grown by the largest
// margin finds every object the walk would take, in the same order.
struct TErrorSystem::TSearchIndex {
  struct TLayerIndex {
    std::vector<TSearchIndexEntry> Entries;
    TBoxGrid Grid;
  };
  std::map<std::int32_t, TLayerIndex> Layers;
  const TSingleNet* ClearanceFrom = nullptr;
  bool HasClearances = false;
  std::vector<std::int32_t> Clearances;  // per near net, from ClearanceFrom
  std::int32_t MaxClearance = 0;
  TBoxGrid::TScratch Scratch;
  std::vector<std::int32_t> Ids;
  std::vector<const TSearchIndexEntry*> Found;

  const TLayerIndex& Layer(const TBrevanSelection& nearNets, std::int32_t layer) {
    auto it = Layers.find(layer);
    if (it != Layers.end()) return it->second;
    TLayerIndex& index = Layers[layer];
    std::vector<TRect> boxes;
    for (std::int32_t i = 0; i < nearNets.GetSelectedNetCount(); ++i)
      VisitNet(*nearNets.GetSelectedNet(i), true, 0, [&](auto* object) {
        TRect box{};
        if (IndexBox(*object, layer, box)) {
          index.Entries.push_back(TSearchIndexEntry{IndexKind(object), i, object});
          boxes.push_back(box);
        }
        return false;
      });
    index.Grid.Build(boxes);
    return index;
  }

  const std::vector<std::int32_t>& ClearancesFor(const TBrevanDatabase& document, const TBrevanSelection& nearNets,
                                                 const TSingleNet* current) {
    if (HasClearances && ClearanceFrom == current) return Clearances;
    Clearances.clear();
    MaxClearance = 0;
    for (std::int32_t i = 0; i < nearNets.GetSelectedNetCount(); ++i) {
      Clearances.push_back(document.GetNetPairClearance(current, nearNets.GetSelectedNet(i)));
      MaxClearance = std::max(MaxClearance, Clearances.back());
    }
    ClearanceFrom = current;
    HasClearances = true;
    return Clearances;
  }
};

void TErrorSystem::BeginIndexedSearches() { SearchIndex = std::make_shared<TSearchIndex>(); }

void TErrorSystem::EndIndexedSearches() { SearchIndex.reset(); }

std::int32_t TErrorSystem::SearchNearNets(const TNearNetWalk& walk, bool all, const TRect& reach,
                                          std::int32_t margin, std::int32_t layer) {
  HitSet->ClearLists(0);
  if (Document == nullptr) return 0;
  TSearchIndex* index = SearchIndex.get();
  const std::vector<std::int32_t>* clearances = nullptr;
  if (index != nullptr) {
    clearances = &index->ClearancesFor(*Document, *NearNets, CurrentNet);
    // One more unit keeps the query a sure superset of the exact tests.
    const std::int32_t grow = std::max<std::int32_t>(Sum(margin, index->MaxClearance), 0);
    const TSearchIndex::TLayerIndex& li = index->Layer(*NearNets, layer);
    li.Grid.Query(GrownBox(reach, Sum(grow, 1)), index->Scratch, index->Ids);
    index->Found.clear();
    for (std::int32_t id : index->Ids) index->Found.push_back(&li.Entries[static_cast<std::size_t>(id)]);
  }
  std::int32_t found = 0;
  std::size_t next = 0;
  for (std::int32_t i = 0; i < NearNets->GetSelectedNetCount(); ++i) {
    TSingleNet* net = NearNets->GetSelectedNet(i);
    const std::int32_t c = clearances != nullptr ? (*clearances)[static_cast<std::size_t>(i)]
                                                 : Document->GetNetPairClearance(CurrentNet, net);
    const bool other = !SameNet(net, CurrentNet);
    const TSearchIndexEntry* const* first = nullptr;
    const TSearchIndexEntry* const* last = nullptr;
    if (index != nullptr) {
      // The index's entries come net by net in near-net order.
      const std::size_t from = next;
      while (next < index->Found.size() && index->Found[next]->Net == i) ++next;
      // The current net's tracks change while they are smoothed: walked whole.
      if (other) {
        first = index->Found.data() + from;
        last = index->Found.data() + next;
      }
    }
    found += walk(*net, c, other, first, last);
    if (found > 0 && !all) break;
  }
  return found;
}

namespace {

// One near net's walk for search A (every object) or B (the first).
auto BoxWalk(const TRect& box, std::int32_t layer, std::int32_t w, std::int32_t exemptTrack, TBrevanSelection* hits,
             bool all) {
  const std::int32_t quarter = SmoothHalfRounded(w) / 2;
  return [=](TSingleNet& net, std::int32_t c, bool other, const TSearchIndexEntry* const* first,
             const TSearchIndexEntry* const* last) {
    TBoxProbe p;
    p.Box = box;
    p.Layer = layer;
    p.C = c;
    p.M = Sum(quarter, c);
    p.PadShapes = true;
    p.PadMargin = all ? 0 : p.M;  // search A takes pads by their bare box
    return WalkNearNet(net, other, exemptTrack, p, THitSink{hits}, all, first, last);
  };
}

}  // namespace

std::int32_t TErrorSystem::FindBoxHits(const TRect& box, std::int32_t layer) {
  return SearchNearNets(BoxWalk(box, layer, WidestWidth, CurrentTrackID, HitSet.get(), true), true, box,
                        SmoothHalfRounded(WidestWidth) / 2, layer);
}

bool TErrorSystem::FindFirstBoxHit(const TRect& box, std::int32_t layer) {
  return SearchNearNets(BoxWalk(box, layer, WidestWidth, CurrentTrackID, HitSet.get(), false), false, box,
                        SmoothHalfRounded(WidestWidth) / 2, layer) > 0;
}

bool TErrorSystem::FindFirstLineHit(TPoint a, TPoint b, std::int32_t layer) {
  const std::int32_t halfW = SmoothHalfRounded(WidestWidth);
  const TRect reach{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
  return SearchNearNets(
             [&](TSingleNet& net, std::int32_t c, bool other, const TSearchIndexEntry* const* first,
                 const TSearchIndexEntry* const* last) {
               TLineProbe p;
               p.A = a;
               p.B = b;
               p.Layer = layer;
               p.C = c;
               p.M = Sum(halfW, c);
               p.HalfW = halfW;
               return WalkNearNet(net, other, CurrentTrackID, p, THitSink{HitSet.get()}, false, first, last);
             },
             false, reach, halfW, layer) > 0;
}

void TErrorSystem::CollectNearNets(TBrevanDatabase* document, const std::vector<TTrack*>& tracks) {
  NearNets->ClearLists(0);
  if (document == nullptr || tracks.empty()) return;
  Document = document;
  const TNetClass* all = document->GetNetSystem().AllNets();
  if (all == nullptr || all->GetNetCount() == 0) return;
  TRect box{};
  bool first = true;
  for (TTrack* track : tracks) {
    track->UpdateBox();
    const TRect& b = track->GetBox();
    if (first) box = b;
    else ConnectRect(&box, box.Left, box.Top, box.Right, box.Bottom, b.Left, b.Top, b.Right, b.Bottom, 0);
    first = false;
  }
  TBoxProbe probe;
  probe.Box = box;
  const std::int32_t ownNet = tracks.front()->GetNetID();
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    TSingleNet* net = all->GetNet(i);
    if (net->GetNetID() == ownNet || WalkNet(*net, true, 0, probe, THitSink{}, false) > 0)
      NearNets->AddSelectedNet(net);
  }
}

void TErrorSystem::FillHitObstacles(std::vector<TEscapeObstacle>& out) const {
  out.clear();
  if (Document == nullptr) return;
  const std::int32_t layer = Document->GetLayerStack().GetCurrentLayerCode();
  auto clearanceOf = [this](std::int32_t netID) {
    return Document->GetNetPairClearance(CurrentNet, Document->FindNetById(netID));
  };
  auto add = [&](const TRect& box, std::int32_t netID) {
    out.push_back(TEscapeObstacle{box, clearanceOf(netID), false, 0});
  };
  const TBrevanSelection& hits = *HitSet;
  for (std::int32_t i = 0; i < hits.GetLineCount(); ++i) add(hits.GetLine(i)->GetBox(), hits.GetLine(i)->GetNetID());
  for (std::int32_t i = 0; i < hits.GetArcCount(); ++i) add(hits.GetArc(i)->GetBox(), hits.GetArc(i)->GetNetID());
  for (std::int32_t i = 0; i < hits.GetCircleCount(); ++i)
    add(hits.GetCircle(i)->GetBox(), hits.GetCircle(i)->GetNetID());
  for (std::int32_t i = 0; i < hits.GetRectangleCount(); ++i)
    add(hits.GetRectangle(i)->GetBox(), hits.GetRectangle(i)->GetNetID());
  for (std::int32_t i = 0; i < hits.GetPolygonCount(); ++i)
    add(hits.GetPolygon(i)->GetBox(), hits.GetPolygon(i)->GetNetID());
  for (std::int32_t i = 0; i < hits.GetSelectedPadCount(); ++i) {
    const TElecPad* pad = hits.GetSelectedPad(i);
    TRect box = pad->GetBox();
    pad->GetLayerBox(layer, box);
    add(box, pad->GetNetID());
  }
  for (std::int32_t i = 0; i < hits.GetSelectedViaCount(); ++i) {
    const TElecVia* via = hits.GetSelectedVia(i);
    TRect box = via->GetBox();
    via->GetLayerBox(0, 1, box, layer);
    add(box, via->GetNetID());
  }
  for (std::int32_t i = 0; i < hits.GetSelectedTrackSegCount(); ++i) {
    const TTrackSeg* seg = hits.GetSelectedTrackSeg(i);
    out.push_back(TEscapeObstacle{seg->GetBox(), clearanceOf(seg->GetNetID()), true, seg->GetWidth()});
  }
}

void TErrorSystem::SmoothTracks(TBrevanSelection* selection, TBrevanDatabase* document, std::uint8_t mode,
                                std::vector<std::unique_ptr<TTrack>>* output) {
  if (selection == nullptr || document == nullptr || output == nullptr) return;
  Document = document;
  CurrentNet = nullptr;
  std::vector<TTrack*> work;
  auto take = [&](std::int32_t netID, std::int32_t trackID) {
    TSingleNet* net = document->FindNetById(netID);
    TTrack* track = net != nullptr ? net->FindTrackByID(trackID) : nullptr;
    if (track == nullptr) return;
    for (const TTrack* t : work)
      if (t->GetNetID() == netID && t->GetTrackID() == trackID) return;
    work.push_back(track);
    auto copy = std::make_unique<TTrack>(kEmptyTrack);
    copy->Assign(track);
    output->push_back(std::move(copy));
  };
  for (std::int32_t i = 0; i < selection->GetSelectedTrackSegCount(); ++i) {
    const TTrackSeg* seg = selection->GetSelectedTrackSeg(i);
    take(seg->GetNetID(), seg->GetTrackID());
  }
  for (std::int32_t i = 0; i < selection->GetSelectedTrackCount(); ++i) {
    const TTrack* track = selection->GetSelectedTrack(i);
    take(track->GetNetID(), track->GetTrackID());
  }
  for (std::int32_t i = 0; i < selection->GetSelectedNetCount(); ++i) {
    const TSingleNet* net = selection->GetSelectedNet(i);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
      take(net->GetNetID(), net->GetTrack(t)->GetTrackID());
  }
  SmoothTrackList(work, mode);
}

void TErrorSystem::SmoothTrackList(const std::vector<TTrack*>& tracks, std::uint8_t mode) {
  if (Document == nullptr) return;
  std::vector<TTrack*> rest = tracks;
  rest.erase(std::remove(rest.begin(), rest.end(), nullptr), rest.end());
  while (!rest.empty()) {
    // One net at a time, its tracks taken from the last to the first.
    const std::int32_t netID = rest.back()->GetNetID();
    std::vector<TTrack*> group;
    for (std::size_t k = rest.size(); k-- > 0;) {
      if (rest[k]->GetNetID() != netID) continue;
      group.push_back(rest[k]);
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    }
    CollectNearNets(Document, group);
    BeginIndexedSearches();
    for (TTrack* track : group) {
      CurrentNet = Document->FindNetById(group.front()->GetNetID());
      CurrentTrackID = track->GetTrackID();
      SmoothOneTrack(track, mode);
    }
    EndIndexedSearches();
  }
}

void TErrorSystem::SmoothOneTrack(TTrack* track, std::uint8_t mode) {
  // The loose ends of the net's other tracks: segments touching them stay.
  std::vector<TPoint> loose;
  if (CurrentNet != nullptr)
    for (std::int32_t t = 0; t < CurrentNet->GetTrackCount(); ++t) {
      const TTrack* other = CurrentNet->GetTrack(t);
      if (other->GetTrackID() == track->GetTrackID()) continue;
      if (!other->IsEndConnected(1)) loose.push_back(other->GetStartPoint());
      if (!other->IsEndConnected(2)) loose.push_back(other->GetEndPoint());
    }
  auto isLoose = [&loose](TPoint p) { return std::find(loose.begin(), loose.end(), p) != loose.end(); };

  struct TRun {
    TSegRun Segs;
    std::int32_t First = 0;
    std::int32_t Last = 0;
  };
  std::vector<TRun> runs;
  TRun current;
  auto endRun = [&] {
    if (!current.Segs.empty()) runs.push_back(std::move(current));
    current = TRun{};
  };
  const std::int32_t count = std::max(track->GetStoredFigCount(), track->GetFigCount());
  for (std::int32_t n = 1; n <= count; ++n) {
    const TTrackSeg* seg = track->FindSegBySeqNo(n);
    if (seg == nullptr || isLoose(seg->GetStartPoint()) || isLoose(seg->GetEndPoint())) {
      endRun();
      continue;
    }
    auto copy = std::make_unique<TTrackSeg>();
    copy->Assign(seg);
    WidestWidth = std::max(WidestWidth, seg->GetWidth());
    if (current.Segs.empty()) current.First = n;
    current.Last = n;
    current.Segs.push_back(std::move(copy));
  }
  endRun();

  const TSmoothSearches searches{
      [this](const TRect& box, std::int32_t layer) {
        FindBoxHits(box, layer);
        std::vector<TEscapeObstacle> found;
        FillHitObstacles(found);
        return found;
      },
      [this](const TRect& box, std::int32_t layer) { return FindFirstBoxHit(box, layer); },
      [this](TPoint a, TPoint b, std::int32_t layer) { return FindFirstLineHit(a, b, layer); }};
  const std::uint8_t runMode = mode == 2 ? 2 : 1;
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    SmoothRun(it->Segs, runMode, WidestWidth, searches);
    track->DeleteSegsAndVias(it->First, it->Last);
    std::int32_t n = it->First;
    for (auto& seg : it->Segs) {
      if (seg->GetStartPoint() == seg->GetEndPoint()) continue;
      seg->SetIsArc(0);
      seg->SetSeqNo(n++);
      seg->UpdateOutline();
      track->InsertSeg(seg.get());
    }
  }
  track->SetFigCount(track->GetFigCount());
  track->Reorder(0);
  track->UpdateBox();
}

}  // namespace board
