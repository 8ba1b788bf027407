// The clean-up of one net of a PADS import: loose track ends bound to copper shapes
// and pads, dangling routes joined, shapes given flying lines, redundant flying-line
// tracks dropped.

#include "board/editor/connectivity/PadsOptimizeNet.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/model/tracks/ElecPad.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

using TTrackList = std::vector<std::unique_ptr<TTrack>>;

std::int32_t Distance(TPoint a, TPoint b) { return GetDistance(a.X, a.Y, b.X, b.Y); }

// A null first pad matches nothing, so callers that pass a track's missing start pad rule out no
// candidates by it.
bool IsSamePadOf(const TElecPad* a, const TElecPad* b) { return a != nullptr && a->IsSamePad(b); }

// The pad a track at a point offers, as the start repair and the borrowing read it:
// both ends joined and an end pad: the start pad, or the end pad when the point is
// strictly nearer the track's end; else the start pad when the start is joined;
// else the end pad when the end is joined.
TElecPad* OfferedPad(const TTrack& g, TPoint point) {
  const bool startJoined = g.IsEndConnected(1);
  const bool endJoined = g.IsEndConnected(2);
  // With the track running from (0,0) to (100,0), a point at (40,0) is 60 from the end and 40 from
  // the start, so the start pad is offered; at exactly (50,0) the strict comparison also gives the
  // start pad. When both ends are joined but there is no end pad, the next test hands out the
  // start pad.
  if (startJoined && endJoined && g.GetEndPad() != nullptr)
    return Distance(point, g.GetEndPoint()) < Distance(point, g.GetStartPoint()) ? g.GetEndPad() : g.GetStartPad();
  if (startJoined) return g.GetStartPad();
  if (endJoined) return g.GetEndPad();
  return nullptr;
}

}  // namespace

// A flying line has no layer of its own and accepts every shape, while a segment accepts its own
// layer only. The separate test against FirstLayer lets a via whose LastLayer is below its
// FirstLayer still accept the first one: with 3 and 1, layer 3 passes and nothing else does. A
// probe without a figure accepts nothing.
bool TFigureProbe::Accepts(std::int32_t layer) const {
  switch (Kind) {
    case 'F': return true;
    case 'S': return layer == FirstLayer;
    case 'V': return layer == FirstLayer || (layer >= FirstLayer && layer <= LastLayer);
    default: return false;
  }
}

// Figures of all three lists share one numbering, so the stored count is also the number of the
// last figure, and the three lookups find out which list holds it. If none does, the probe keeps
// its default kind, which the callers test as 0.
TFigureProbe TPADS_OptimizeSingleNet_Net::ProbeOfLastFigure(const TTrack& track) {
  const std::int32_t n = track.GetStoredFigCount();
  TFigureProbe probe;
  if (const TSigFly* fly = track.FindFlyBySeqNo(n)) {
    probe.Kind = 'F';
    probe.Point = fly->GetEndPoint();
  } else if (const TTrackSeg* seg = track.FindSegBySeqNo(n)) {
    probe.Kind = 'S';
    probe.Point = seg->GetEndPoint();
    probe.FirstLayer = probe.LastLayer = seg->GetLayer();
  } else if (const TElecVia* via = track.FindViaBySeqNo(n)) {
    probe.Kind = 'V';
    probe.Point = via->GetPosition();
    // Without a via definition the probe keeps its default layers, but its kind and point are
    // still set.
    if (via->GetVia() != nullptr) {
      probe.FirstLayer = via->GetStartLayer();
      probe.LastLayer = via->GetEndLayer();
    }
  }
  return probe;
}

// ---- shapes ----

namespace {

std::int32_t CountOf(const TSingleNet& net, std::uint8_t kind) { return net.GetShapeCount(kind); }

// The numbers 1 to 5 for line, arc, circle, rectangle and polygon are used by every switch over
// shapes here and go into the claim keys, so a new kind has to be added to all of them.
TBasePCBShape* ShapeAt(const TSingleNet& net, std::uint8_t kind, std::int32_t i) {
  switch (kind) {
    case 1: return net.GetLine(i);
    case 2: return net.GetArc(i);
    case 3: return net.GetCircle(i);
    case 4: return net.GetRectangle(i);
    case 5: return net.GetPolygon(i);
    default: return nullptr;
  }
}

// The casts are unchecked: Kind must name the real type of Shape, and Shape must not be null.
bool HitTest(const TNetShapeRef& s, TPoint p) {
  switch (s.Kind) {
    case 1: return static_cast<TPCBLine*>(s.Shape)->HitTest(p, 0);
    case 2: return static_cast<TPCBArc*>(s.Shape)->HitTest(p, 0);
    case 3: return static_cast<TPCBCircle*>(s.Shape)->HitTest(p, 0);
    case 4: return static_cast<TPCBRectangle*>(s.Shape)->HitTest(p, 0);
    case 5: return static_cast<TPCBPolygon*>(s.Shape)->HitTest(p, 0);
    default: return false;
  }
}

// The end shape of a track of the first present kind, in the order arc, circle,
// line, rectangle, polygon.
TNetShapeRef EndShapeOf(const TTrack& t) {
  if (t.GetEndArc() != nullptr) return {2, t.GetEndArc()};
  if (t.GetEndCircle() != nullptr) return {3, t.GetEndCircle()};
  if (t.GetEndLine() != nullptr) return {1, t.GetEndLine()};
  if (t.GetEndRectangle() != nullptr) return {4, t.GetEndRectangle()};
  if (t.GetEndPolygon() != nullptr) return {5, t.GetEndPolygon()};
  return {};
}

// A shape's kind, net and number as one key.
std::uint64_t ClaimKey(std::uint8_t kind, const TBasePCBShape* shape) {
  // The kind fills the top byte, the net starts at bit 24 and the number at bit 0: kind 3, net 2,
  // number 5 gives 0x0300000002000005. Net and number overlap in bits 24 to 31, but among shapes
  // with the same net id the net part is constant, so different numbers still give different keys.
  return (static_cast<std::uint64_t>(kind) << 56) ^
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(shape->GetNetID())) << 24) ^
         static_cast<std::uint32_t>(shape->GetId());
}

}  // namespace

// The shapes the net's tracks end on, gathered once for a search over all shapes
// (IsShapeClaimed for each shape would walk every track each time).
std::unordered_set<std::uint64_t> TPADS_OptimizeSingleNet_Net::ClaimedShapes() const {
  // Only tracks now in TrackList count. Tracks that Optimize has moved to its working lists claim
  // nothing until they are pushed back, which is why the attach passes return each track as soon
  // as it is bound.
  std::unordered_set<std::uint64_t> claimed;
  claimed.reserve(TrackList.size());
  for (const auto& t : TrackList)
    if (const TNetShapeRef end = EndShapeOf(*t)) claimed.insert(ClaimKey(end.Kind, end.Shape));
  return claimed;
}

// The anchor is the one point at which a track is made to end on a shape. It is left unset when
// false is returned, as for a polygon without points.
bool TPADS_OptimizeSingleNet_Net::GetAnchor(const TNetShapeRef& s, TPoint& anchor) {
  switch (s.Kind) {
    case 1: anchor = static_cast<TPCBLine*>(s.Shape)->GetStartPoint(); return true;
    case 2: anchor = static_cast<TPCBArc*>(s.Shape)->GetStartPoint(); return true;
    case 3: {
      const auto* c = static_cast<TPCBCircle*>(s.Shape);
      // A circle is anchored at its leftmost point. The subtraction is done in 64 bits and then
      // clamped, so a centre X of -2147483000 with radius 1000 gives -2147483648 instead of
      // wrapping round to a positive value.
      anchor = {platform::ClampToInt32(static_cast<std::int64_t>(c->GetCenterX()) - c->GetRadius()), c->GetCenterY()};
      return true;
    }
    case 4: anchor = static_cast<TPCBRectangle*>(s.Shape)->GetCorner1(); return true;
    case 5: {
      const auto& points = static_cast<TPCBPolygon*>(s.Shape)->GetPoints();
      if (points.empty()) return false;
      anchor = points.front();
      return true;
    }
    default: return false;
  }
}

// Each call builds the whole set again, so loops over many shapes should take ClaimedShapes once,
// as the searches below do.
bool TPADS_OptimizeSingleNet_Net::IsShapeClaimed(const TNetShapeRef& shape) const {
  return shape && ClaimedShapes().count(ClaimKey(shape.Kind, shape.Shape)) != 0;
}

TNetShapeRef TPADS_OptimizeSingleNet_Net::FindShapeAtAnchor(const TFigureProbe& probe) const {
  const std::unordered_set<std::uint64_t> claimed = ClaimedShapes();
  // The order of the kinds decides between shapes anchored at the same point: the first match is
  // returned, so a circle wins over a line, and within a kind the lower index wins.
  for (std::uint8_t kind : {3, 1, 2, 4, 5}) {
    for (std::int32_t i = 0; i < CountOf(*this, kind); ++i) {
      const TNetShapeRef s{kind, ShapeAt(*this, kind, i)};
      TPoint anchor;
      if (!probe.Accepts(s.Shape->GetLayer()) || !GetAnchor(s, anchor) || claimed.count(ClaimKey(kind, s.Shape)) != 0) continue;
      if (IsPointEquel(anchor.X, anchor.Y, probe.Point.X, probe.Point.Y)) return s;
    }
  }
  return {};
}

TNetShapeRef TPADS_OptimizeSingleNet_Net::FindShapeContaining(const TFigureProbe& probe) const {
  const std::unordered_set<std::uint64_t> claimed = ClaimedShapes();
  // The order differs from the anchor searches: areas and arcs are tried before lines. No anchor
  // is needed here, so this is the only search of the three that can return a polygon for which
  // GetAnchor fails.
  for (std::uint8_t kind : {3, 2, 5, 4, 1}) {
    for (std::int32_t i = 0; i < CountOf(*this, kind); ++i) {
      const TNetShapeRef s{kind, ShapeAt(*this, kind, i)};
      if (!probe.Accepts(s.Shape->GetLayer()) || claimed.count(ClaimKey(kind, s.Shape)) != 0) continue;
      if (HitTest(s, probe.Point)) return s;
    }
  }
  return {};
}

TNetShapeRef TPADS_OptimizeSingleNet_Net::FindNearestShape(const TFigureProbe& probe) const {
  const std::unordered_set<std::uint64_t> claimed = ClaimedShapes();
  TNetShapeRef best;
  std::int32_t bestDistance = 0;
  for (std::uint8_t kind : {3, 1, 2, 4, 5}) {
    for (std::int32_t i = 0; i < CountOf(*this, kind); ++i) {
      const TNetShapeRef s{kind, ShapeAt(*this, kind, i)};
      TPoint anchor;
      if (!probe.Accepts(s.Shape->GetLayer()) || !GetAnchor(s, anchor) || claimed.count(ClaimKey(kind, s.Shape)) != 0) continue;
      const std::int32_t d = Distance(anchor, probe.Point);
      // The strict comparison keeps the earlier shape on a tie: a circle and a line both 50 away
      // give the circle. The test on best lets the first candidate in whatever its distance.
      if (!best || d < bestDistance) {
        best = s;
        bestDistance = d;
      }
    }
  }
  return best;
}

// An exact anchor match is preferred to a shape that merely contains the point, and that to the
// nearest anchor. The last step has no distance limit, so a figure stays without a shape only when
// no unclaimed shape on an accepted layer is left to offer.
TNetShapeRef TPADS_OptimizeSingleNet_Net::FindShapeForFigure(const TFigureProbe& probe) const {
  if (probe.Kind == 0) return {};
  if (TNetShapeRef s = FindShapeAtAnchor(probe)) return s;
  if (TNetShapeRef s = FindShapeContaining(probe)) return s;
  return FindNearestShape(probe);
}

TNetShapeRef TPADS_OptimizeSingleNet_Net::FindEndShape(const TTrack& track) const {
  return FindShapeForFigure(ProbeOfLastFigure(track));
}

void TPADS_OptimizeSingleNet_Net::AppendFly(TTrack& track, TPoint from, TPoint to) const {
  TSigFly fly;
  // The new line takes the number after the last figure, which makes it the figure that the next
  // ProbeOfLastFigure finds.
  fly.SetSeqNo(track.GetStoredFigCount() + 1);
  fly.SetStartPoint(from);
  fly.SetEndPoint(to);
  fly.SetNetID(NetID);
  fly.SetTrackID(track.GetTrackID());
  track.AddFly(static_cast<const TBaseSigFly*>(&fly));
}

void TPADS_OptimizeSingleNet_Net::AttachEndToShape(TTrack& track, const TNetShapeRef& shape) {
  // A via cannot be stretched to the anchor, so a flying line of zero length is added after it to
  // be the last figure, whose end can then be moved.
  if (track.FindViaBySeqNo(track.GetStoredFigCount()) != nullptr)
    AppendFly(track, track.GetEndPoint(), track.GetEndPoint());
  // The count is read only now, because the line added above may have raised it.
  const std::int32_t n = track.GetStoredFigCount();
  TSigFly* lastFly = track.FindFlyBySeqNo(n);
  TTrackSeg* lastSeg = lastFly == nullptr ? track.FindSegBySeqNo(n) : nullptr;
  const TPoint m = lastFly != nullptr ? lastFly->GetEndPoint() : lastSeg != nullptr ? lastSeg->GetEndPoint() : track.GetEndPoint();
  // The shape is recorded before the anchor is looked at, so the track claims it even when its end
  // needs no move or the shape has no anchor.
  switch (shape.Kind) {
    case 1: track.SetEndLine(static_cast<TPCBLine*>(shape.Shape)); break;
    case 2: track.SetEndArc(static_cast<TPCBArc*>(shape.Shape)); break;
    case 3: track.SetEndCircle(static_cast<TPCBCircle*>(shape.Shape)); break;
    case 4: track.SetEndRectangle(static_cast<TPCBRectangle*>(shape.Shape)); break;
    case 5: track.SetEndPolygon(static_cast<TPCBPolygon*>(shape.Shape)); break;
    default: break;
  }
  TPoint a;
  if (!GetAnchor(shape, a) || a == m) return;
  track.SetEndPoint(a);
  // A last flying line is simply stretched, but a segment is real copper and keeps its geometry:
  // if it ends at (10,0) and the anchor is (30,0), a new flying line runs from (10,0) to (30,0).
  if (lastFly != nullptr)
    lastFly->SetEndPoint(a);
  else if (lastSeg != nullptr)
    AppendFly(track, lastSeg->GetEndPoint(), a);
}

// On false the track has not been changed, so the caller can leave it in its list for the joining
// and repair passes.
bool TPADS_OptimizeSingleNet_Net::AttachHalfOpenTrack(TTrack& track) {
  const TNetShapeRef shape = FindEndShape(track);
  if (!shape) return false;
  AttachEndToShape(track, shape);
  return true;
}

// The result tells only whether the end found a shape; the start repair may still leave the track
// without a start pad. During that repair the track is not yet in TrackList, so it cannot match
// itself.
bool TPADS_OptimizeSingleNet_Net::AttachOpenTrack(TTrack& track) {
  if (!AttachHalfOpenTrack(track)) return false;
  RepairStart(track);
  return true;
}

void TPADS_OptimizeSingleNet_Net::AttachHalfOpenTracks(TTrackList& list) {
  // Going down keeps the indices still to be visited valid after an erase. Optimize fills the list
  // from back to front, so this also handles the tracks in net order: half-open tracks 2, 5 and 7
  // lie as 7, 5, 2 and are visited as 2, 5, 7. Earlier tracks therefore get first choice of the
  // shapes.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!AttachHalfOpenTrack(*list[i])) continue;
    TrackList.push_back(std::move(list[i]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TPADS_OptimizeSingleNet_Net::AttachOpenTracks(TTrackList& list) {
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!AttachOpenTrack(*list[i])) continue;
    TrackList.push_back(std::move(list[i]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TPADS_OptimizeSingleNet_Net::AddUnclaimedShapeTracks() {
  std::unordered_set<std::uint64_t> claimed = ClaimedShapes();
  for (std::uint8_t kind : {1, 3, 4, 2, 5}) {
    for (std::int32_t i = 0; i < CountOf(*this, kind); ++i) {
      const TNetShapeRef s{kind, ShapeAt(*this, kind, i)};
      TPoint anchor;
      // The insert tests and claims in one step, so two shapes with the same key give one track.
      // The anchor is tested first, so a polygon without points is skipped and not marked.
      if (!GetAnchor(s, anchor) || !claimed.insert(ClaimKey(kind, s.Shape)).second) continue;
      // A net without pads leaves its shapes without tracks.
      TElecPad* pad = FindNearestPad(anchor);
      if (pad == nullptr) continue;
      TTrack* track = AddNewTrack();
      track->SetStartPoint(pad->GetPosition());
      track->SetEndPoint(anchor);
      track->SetStartPad(pad);
      AppendFly(*track, pad->GetPosition(), anchor);
      switch (kind) {
        case 1: track->SetEndLine(static_cast<TPCBLine*>(s.Shape)); break;
        case 2: track->SetEndArc(static_cast<TPCBArc*>(s.Shape)); break;
        case 3: track->SetEndCircle(static_cast<TPCBCircle*>(s.Shape)); break;
        case 4: track->SetEndRectangle(static_cast<TPCBRectangle*>(s.Shape)); break;
        default: track->SetEndPolygon(static_cast<TPCBPolygon*>(s.Shape)); break;
      }
    }
  }
}

void TPADS_OptimizeSingleNet_Net::RemoveRedundantFlyTracks() {
  // Nothing is dropped from net 0, and a single track cannot be redundant to another.
  if (NetID == 0 || TrackList.size() < 2) return;
  // From the last track to the first: a track of flying lines alone goes when
  // the tracks kept so far already join its two pads, through one another. Both
  // pads merely ending kept tracks is not enough: the line may be the only join
  // between two routed groups. The pads are grouped by key in a union-find as
  // tracks are kept, so the pass stays linear in the tracks; the kept ones keep
  // their order.
  std::unordered_map<std::uint64_t, std::size_t> padGroup;
  std::vector<std::size_t> parent;
  const auto group = [&](const TElecPad* pad) {
    const auto [it, added] = padGroup.emplace(pad->SamePadKey(), parent.size());
    // A pad seen for the first time becomes the root of its own group, its index being the size of
    // parent before the push. Pads are compared by SamePadKey rather than by object.
    if (added) parent.push_back(parent.size());
    std::size_t g = it->second;
    while (parent[g] != g) g = parent[g] = parent[parent[g]];
    return g;
  };
  TTrackList kept;
  kept.reserve(TrackList.size());
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    TTrack* t = TrackList[i].get();
    const TElecPad* start = t->GetStartPad();
    const TElecPad* end = t->GetEndPad();
    const bool flyingOnly = t->GetSegCount() == 0 && t->GetViaCount() == 0;
    // With tracks 1 (flying, A to C), 2 (routed, B to C) and 3 (routed, A to B), track 3 groups A
    // with B, track 2 adds C, and track 1 then finds both its pads in one group and is dropped. A
    // flying-only track whose two ends have the same pad key is dropped as well.
    if (flyingOnly && start != nullptr && end != nullptr && group(start) == group(end)) continue;
    // Tracks that lack a pad at one end, such as those ending on a shape, are kept but connect no
    // groups.
    if (start != nullptr && end != nullptr) parent[group(start)] = group(end);
    kept.push_back(std::move(TrackList[i]));
  }
  std::reverse(kept.begin(), kept.end());
  TrackList = std::move(kept);
}

void TPADS_OptimizeSingleNet_Net::Optimize() {
  // This comes before the shape pass too, so a net without tracks gets no flying lines to its
  // shapes.
  if (TrackList.empty()) return;
  // The tracks with a pad at both ends stay in order; the others are taken out,
  // from the last to the first, in one pass (an erase per track would move the
  // rest of the list each time).
  TTrackList halfOpen;
  TTrackList open;
  TTrackList joined;
  joined.reserve(TrackList.size());
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    const TTrack& t = *TrackList[i];
    const int ends = (t.GetStartPad() != nullptr ? 1 : 0) + (t.GetEndPad() != nullptr ? 1 : 0);
    (ends == 2 ? joined : ends == 1 ? halfOpen : open).push_back(std::move(TrackList[i]));
  }
  std::reverse(joined.begin(), joined.end());
  // From here TrackList holds only the tracks joined at both ends. The passes below search it and
  // put their results back into it, so what a later track can borrow depends on their order.
  TrackList = std::move(joined);
  // Shapes are offered first; tracks left without one are paired or repaired afterwards.
  // AddUnclaimedShapeTracks has to follow these passes, since any shape not claimed by then gets a
  // track of its own.
  AttachHalfOpenTracks(halfOpen);
  AttachOpenTracks(open);
  JoinHalfOpenTracks(halfOpen);
  RepairOpenTracks(open);
  AddUnclaimedShapeTracks();
  JoinViaEndedTracks();
  RemoveRedundantFlyTracks();
  // Numbering comes last because the passes above add, merge and drop tracks; the ids then run
  // from 1 without gaps and LastTrackID equals the highest.
  for (std::size_t i = 0; i < TrackList.size(); ++i) TrackList[i]->SetTrackID(static_cast<std::int32_t>(i) + 1);
  LastTrackID = static_cast<std::int32_t>(TrackList.size());
}

// ---- end repairs and joining ----

std::unique_ptr<TTrack> TPADS_OptimizeSingleNet_Net::FindPartner(TTrackList& list, const TTrack& track) {
  // The list size stands for "none chosen yet", which keeps a real distance of 0 apart from the
  // initial value of best.
  std::size_t chosen = list.size();
  std::int32_t best = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TTrack& c = *list[i];
    // A candidate from the same start pad is passed over, since joining the two would lead back to
    // that pad. Among the rest the nearest end point wins, and the first one on a tie.
    if (IsSamePadOf(c.GetStartPad(), track.GetStartPad())) continue;
    const std::int32_t d = Distance(c.GetEndPoint(), track.GetEndPoint());
    if (chosen == list.size() || d < best) {
      chosen = i;
      best = d;
    }
  }
  if (chosen == list.size()) return nullptr;
  std::unique_ptr<TTrack> partner = std::move(list[chosen]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(chosen));
  return partner;
}

// The two tracks meet end to end, so the figures of t2 are taken from last to first and turned
// round. If t has segments 1 and 2 and t2 also has 1 and 2, the bridge becomes figure 3, segment 2
// of t2 becomes 4 and its segment 1 becomes 5. The figures of t2 are altered on the way, so t2
// must not be used as a track afterwards.
void TPADS_OptimizeSingleNet_Net::JoinTracks(TTrack& t, TTrack& t2) {
  const auto appendFly = [&t](TPoint from, TPoint to) {
    TSigFly fly;
    fly.SetSeqNo(t.GetStoredFigCount() + 1);
    fly.SetStartPoint(from);
    fly.SetEndPoint(to);
    fly.SetNetID(t.GetNetID());
    fly.SetTrackID(t.GetTrackID());
    t.AddFly(static_cast<const TBaseSigFly*>(&fly));
  };
  if (t.FindFlyBySeqNo(t.GetStoredFigCount()) == nullptr) appendFly(t.GetEndPoint(), t.GetEndPoint());
  TSigFly* bridge = t.FindFlyBySeqNo(t.GetStoredFigCount());
  std::int32_t n = t2.GetStoredFigCount();
  // The closing flying line of t2 is left out, because the bridge takes over the gap it spanned.
  if (t2.FindFlyBySeqNo(n) != nullptr) --n;
  for (std::int32_t k = n; k >= 1; --k) {
    if (TTrackSeg* seg = t2.FindSegBySeqNo(k)) {
      // The bridge is touched only in the first round, before any figure of t2 has been added to
      // t, so later growth of the lists of t does not matter to this pointer.
      if (k == n) bridge->SetEndPoint(seg->GetEndPoint());
      seg->Reverse();
      seg->SetSeqNo(t.GetStoredFigCount() + 1);
      seg->SetTrackID(t.GetTrackID());
      t.AddSeg(static_cast<const TBaseTrackSeg*>(seg));
    } else if (TSigFly* fly = t2.FindFlyBySeqNo(k)) {
      const TPoint a = fly->GetStartPoint();
      fly->SetStartPoint(fly->GetEndPoint());
      fly->SetEndPoint(a);
      fly->SetSeqNo(t.GetStoredFigCount() + 1);
      fly->SetTrackID(t.GetTrackID());
      t.AddFly(static_cast<const TBaseSigFly*>(fly));
    } else if (TElecVia* via = t2.FindViaBySeqNo(k)) {
      if (k == n) bridge->SetEndPoint(via->GetPosition());
      via->SetSeqNo(t.GetStoredFigCount() + 1);
      via->SetTrackID(t.GetTrackID());
      t.AddVia(static_cast<const TBaseElecVia*>(via));
    }
  }
  t.SetEndPoint(t2.GetStartPoint());
  t.SetEndPad(t2.GetStartPad());
}

void TPADS_OptimizeSingleNet_Net::JoinHalfOpenTracks(TTrackList& list) {
  TTrackList unpaired;
  while (!list.empty()) {
    // The track leaves the list before the search, so it cannot be chosen as its own partner, and
    // every round shortens the list by at least one.
    std::unique_ptr<TTrack> t = std::move(list.front());
    list.erase(list.begin());
    if (std::unique_ptr<TTrack> partner = FindPartner(list, *t)) {
      JoinTracks(*t, *partner);
      TrackList.push_back(std::move(t));
    } else {
      unpaired.push_back(std::move(t));
    }
  }
  // Tracks stay unpaired when the list has run out or the rest start at the same pad. Each is
  // returned to TrackList right after its repair, so the next one can borrow a pad from it.
  for (std::size_t i = unpaired.size(); i-- > 0;) {
    RepairEnd(*unpaired[i]);
    TrackList.push_back(std::move(unpaired[i]));
  }
}

bool TPADS_OptimizeSingleNet_Net::PassesThrough(const TTrack& track, const TFigureProbe& probe) const {
  if (probe.Kind == 'F') return IsOnTrackEnds(probe.Point, &track, 0);
  if (probe.Kind == 'S') return IsOnTrackEnds(probe.Point, &track, probe.FirstLayer);
  // A via matches if one layer of its span does; a span whose last layer lies below the first
  // tries none.
  for (std::int32_t layer = probe.FirstLayer; layer <= probe.LastLayer; ++layer)
    if (IsOnTrackEnds(probe.Point, &track, layer)) return true;
  return false;
}

// The pad must differ from s, otherwise the track would start and end on the same pad. A track
// that passes the point but has nothing else to offer does not stop the search, and a null s
// excludes nothing.
TElecPad* TPADS_OptimizeSingleNet_Net::BorrowEndPad(const TFigureProbe& probe, const TElecPad* s) const {
  const TPoint e = probe.Point;
  for (const auto& owned : TrackList) {
    const TTrack& g = *owned;
    if (!PassesThrough(g, probe)) continue;
    const bool startJoined = g.IsEndConnected(1);
    const bool endJoined = g.IsEndConnected(2);
    TElecPad* offer = nullptr;
    if (startJoined && endJoined && g.GetEndPad() != nullptr) {
      if (IsSamePadOf(s, g.GetStartPad()))
        offer = IsSamePadOf(s, g.GetEndPad()) ? nullptr : g.GetEndPad();
      else if (IsSamePadOf(s, g.GetEndPad()))
        offer = g.GetStartPad();
      else
        offer = Distance(e, g.GetEndPoint()) < Distance(e, g.GetStartPoint()) ? g.GetEndPad() : g.GetStartPad();
    } else if (startJoined) {
      offer = IsSamePadOf(s, g.GetStartPad()) ? nullptr : g.GetStartPad();
    } else if (endJoined && g.GetEndPad() != nullptr) {
      offer = IsSamePadOf(s, g.GetEndPad()) ? nullptr : g.GetEndPad();
    }
    if (offer != nullptr) return offer;
  }
  return nullptr;
}

// The search point and the start of the new line are separate because RepairBothEnds looks from
// the track's end point but draws from its last figure. With no other pad in the net the track
// stays as it was.
void TPADS_OptimizeSingleNet_Net::EndOnNearestPad(TTrack& track, TPoint from, TPoint searchFrom, bool newFly) {
  TElecPad* pad = FindNearestOtherPad(searchFrom, track.GetStartPad());
  if (pad == nullptr) return;
  track.SetEndPad(pad);
  track.SetEndPoint(pad->GetPosition());
  if (newFly)
    AppendFly(track, from, pad->GetPosition());
  else if (TSigFly* fly = track.FindFlyBySeqNo(track.GetStoredFigCount()))
    fly->SetEndPoint(pad->GetPosition());
}

void TPADS_OptimizeSingleNet_Net::RepairEnd(TTrack& track) {
  const TFigureProbe probe = ProbeOfLastFigure(track);
  if (probe.Kind == 'F') {
    EndOnNearestPad(track, probe.Point, probe.Point, false);
    return;
  }
  if (probe.Kind == 0) return;
  if (TElecPad* pad = BorrowEndPad(probe, track.GetStartPad())) {
    // Only the pad is set: the end already touches a track leading to it, so neither a flying line
    // nor a new end point is needed.
    track.SetEndPad(pad);
    return;
  }
  EndOnNearestPad(track, probe.Point, probe.Point, true);
}

void TPADS_OptimizeSingleNet_Net::StartFromNearestPad(TTrack& track) {
  const TPoint q = track.GetStartPoint();
  TElecPad* pad = FindNearestPad(q);
  if (pad == nullptr) return;
  track.SetStartPad(pad);
  track.SetStartPoint(pad->GetPosition());
  const TTrackSeg* first = track.FindSegBySeqNo(1);
  // This must be read before the shift below, after which the first segment no longer has number
  // 1. A track that does not begin with a segment uses its old start point, saved in q before it
  // was overwritten.
  const TPoint to = first != nullptr ? first->GetStartPoint() : q;
  // Number 1 is freed for the new line. With the pad at (0,0) and a first segment starting at
  // (5,0), the line from (0,0) to (5,0) becomes figure 1 and the segment figure 2.
  track.ShiftSeqNos(1, 1);
  TSigFly fly;
  fly.SetSeqNo(1);
  fly.SetStartPoint(pad->GetPosition());
  fly.SetEndPoint(to);
  fly.SetNetID(NetID);
  fly.SetTrackID(track.GetTrackID());
  track.AddFly(static_cast<const TBaseSigFly*>(&fly));
}

void TPADS_OptimizeSingleNet_Net::RepairStart(TTrack& track) {
  const TPoint q = track.GetStartPoint();
  const TTrackSeg* first = track.FindSegBySeqNo(1);
  // Without a first segment there is no layer to test other tracks on, so the nearest pad is taken
  // directly.
  if (first == nullptr) {
    TElecPad* pad = FindNearestPad(q);
    if (pad == nullptr) return;
    track.SetStartPad(pad);
    track.SetStartPoint(pad->GetPosition());
    if (TSigFly* fly = track.FindFlyBySeqNo(1)) fly->SetStartPoint(pad->GetPosition());
    return;
  }
  // The first track from the last that passes the point settles the start pad,
  // whatever it offers.
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    const TTrack& g = *TrackList[i];
    if (!IsOnTrackEnds(q, &g, first->GetLayer())) continue;
    track.SetStartPad(OfferedPad(g, q));
    return;
  }
  StartFromNearestPad(track);
}

void TPADS_OptimizeSingleNet_Net::RepairOpenTracks(TTrackList& list) {
  for (std::size_t i = list.size(); i-- > 0;) {
    RepairBothEnds(*list[i]);
    TrackList.push_back(std::move(list[i]));
  }
  // The moves have left null pointers behind, and these are dropped here.
  list.clear();
}

void TPADS_OptimizeSingleNet_Net::RepairBothEnds(TTrack& track) {
  const TPoint q = track.GetStartPoint();
  if (TSigFly* fly = track.FindFlyBySeqNo(1)) {
    if (TElecPad* pad = FindNearestPad(q)) {
      track.SetStartPoint(pad->GetPosition());
      track.SetStartPad(pad);
      fly->SetStartPoint(pad->GetPosition());
    }
  } else {
    // A track that begins with a via is started from the nearest pad as well.
    const TTrackSeg* first = track.FindSegBySeqNo(1);
    TElecPad* settled = nullptr;
    if (first != nullptr) {
      for (const auto& g : TrackList) {
        if (!IsOnTrackEnds(q, g.get(), first->GetLayer())) continue;
        // Unlike RepairStart, this goes from the first track on and continues past tracks that
        // offer no pad.
        if ((settled = OfferedPad(*g, q)) != nullptr) break;
      }
    }
    if (settled != nullptr)
      track.SetStartPad(settled);
    else
      StartFromNearestPad(track);
  }
  // The probe is taken only after the start repair, which may add a figure and shift the numbers.
  // A track without figures may have gained its first flying line there, and is then handled as
  // ending in one.
  const TFigureProbe probe = ProbeOfLastFigure(track);
  if (probe.Kind == 'F') {
    EndOnNearestPad(track, probe.Point, track.GetEndPoint(), false);
    return;
  }
  if (probe.Kind == 0) return;
  if (TElecPad* pad = BorrowEndPad(probe, track.GetStartPad())) {
    track.SetEndPad(pad);
    return;
  }
  EndOnNearestPad(track, probe.Point, track.GetEndPoint(), true);
}

}  // namespace board
