// The net clean-up pipeline: the pool's loose copper traced from pads and grown
// into tracks, the tracks sorted into connection groups, the pool's vias placed,
// flying lines merged, and the ratsnest rebuilt. The order of every walk below
// decides which track takes which figure and which flying line survives: keep it.

#include "board/editor/connectivity/NetCleanup.h"
#include "board/editor/connectivity/NetCleanupWork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SegFlyChain.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"

namespace board {

using namespace cleanup;


// The stack is read from the drawing context once, at construction; when the context later shows
// another stack, SetLayerStack has to be called for the layer mask to follow.
TOptimizeSingleNet_Net::TOptimizeSingleNet_Net() : Impl(std::make_unique<TImpl>()) {
  SetLayerStack(DrawingContext.CurrentLayerStack);
}

// Layer code n is held as bit n - 1 of UsedLayers, so code 3 sets the value 4 and codes 1 to 48
// fit in 64 bits.
void TOptimizeSingleNet_Net::SetLayerStack(const TLayerStack* stack) {
  Impl->Stack = stack;
  Impl->UsedLayers = 0;
  for (std::int32_t code = 1; code <= 48; ++code) {
    const TLayer* layer = stack != nullptr ? stack->GetLayer(code) : nullptr;
    // Without a stack all 48 bits are set, so the pad test then depends on the pads' shapes alone.
    // With a stack, a code that has no layer or a layer not enabled stays out of the mask.
    if (stack == nullptr || (layer != nullptr && layer->GetEnabled() == 1)) Impl->UsedLayers |= 1ULL << (code - 1);
  }
  Impl->PadLayers.clear();
}

// Each pad's layers are worked out once and kept by its address, then compared bitwise. A pad on
// layers 1 and 2 has mask 3, one on 2 and 5 has 18; they share the value 2, which counts only if
// layer 2 is in use. A shape added to a pad after its first query is not seen until the cache is
// cleared, as Optimize and SetLayerStack do.
bool TOptimizeSingleNet_Net::PadsShareCopperLayer(const TElecPad* a, const TElecPad* b) const {
  if (a == nullptr || b == nullptr) return false;
  auto mask = [this](const TElecPad* pad) {
    auto [it, fresh] = Impl->PadLayers.try_emplace(pad, 0);
    // A pad without shapes is cached too, with mask 0, so it is not probed again and matches no
    // other pad.
    if (fresh)
      for (std::int32_t code = 1; code <= 48; ++code)
        if (pad->HasShapeOn(code)) it->second |= 1ULL << (code - 1);
    return it->second;
  };
  return (mask(a) & mask(b) & Impl->UsedLayers) != 0;
}
TOptimizeSingleNet_Net::~TOptimizeSingleNet_Net() = default;

// Completeness is kept outside the track, as membership of its address in a set. An entry must
// therefore not outlive its track, since a new track could be given the same address; Optimize
// empties the set at its start and at its end.
bool TOptimizeSingleNet_Net::IsComplete(const TTrack* track) const { return Impl->Complete.count(track) != 0; }
void TOptimizeSingleNet_Net::SetComplete(const TTrack* track, bool flag) {
  if (flag)
    Impl->Complete.insert(track);
  else
    Impl->Complete.erase(track);
}

// The order is binding for the first steps: tracing joins figures mostly by exactly equal end
// points, so segments must be cut at pads, vias and crossings and arc ends snapped before
// TracePoolChains runs. The last clear drops the completion marks, so they do not carry over to
// the next run.
void TOptimizeSingleNet_Net::Optimize(std::uint8_t mode) {
  Impl->Complete.clear();
  Impl->PadLayers.clear();
  // Holds the figures that tracing finds would close a loop, each as a track of its own, until the
  // connection groups are rebuilt from them.
  TOwnedTracks loops;
  SplitPoolSegments();
  SnapPoolArcEnds();
  TracePoolChains(loops);
  RebuildConnectionGroups(loops);
  PlacePoolVias();
  MergeAllFlyLines();
  RemoveRedundantFlyTracks();
  if (mode == kCleanupPlaneNet) JoinPlaneViaTracks();
  JoinViaEndedTracks();
  SnapSegmentEndsToVias();
  CloseFlyLinesOntoCopper();
  ResolveViaFlyEnds();
  RebuildRatsnest();
  RenumberAndRechain();
  Impl->Complete.clear();
}

// ---- step 1 ----
namespace {

// The pool's segments by the grid cells their boxes cover, so that the split at
// a pad or via tries only the segments that can pass over it. Pieces cut off a
// segment lie within its box and are filed under it too.
class TSegGrid {
 public:
  // The lower bound of 10000 units keeps the cell size from being zero, by which Index divides,
  // and stops tiny pads from spreading a long segment over a huge number of cells.
  explicit TSegGrid(std::int64_t cell) : Cell(std::max<std::int64_t>(cell, 10000)) {}
  // A segment is filed in each cell its box covers, so one index can sit in many cells; Near
  // removes the repeats.
  void Add(std::int32_t index, const TTrackSeg& s) {
    const TRect b = BoxOf(s);
    for (std::int64_t x = Index(b.Left); x <= Index(b.Right); ++x)
      for (std::int64_t y = Index(b.Bottom); y <= Index(b.Top); ++y) Cells[Key(x, y)].push_back(index);
  }
  // Ascending indexes below `count` of the segments filed in the cells of the box.
  std::vector<std::int32_t> Near(const TRect& b, std::int32_t count) const {
    std::vector<std::int32_t> out;
    for (std::int64_t x = Index(b.Left); x <= Index(b.Right); ++x)
      for (std::int64_t y = Index(b.Bottom); y <= Index(b.Top); ++y)
        if (const auto it = Cells.find(Key(x, y)); it != Cells.end())
          for (const std::int32_t i : it->second)
            if (i < count) out.push_back(i);
    // Ascending order makes the cuts follow the pool's own order rather than the order of the
    // cells, and the repeats must go or a segment would be tried for the same pad twice.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  // An arc's box is its circle's.
  static TRect BoxOf(const TTrackSeg& s) {
    // The fields of the box run left, top, right, bottom, with Y growing towards the top.
    const TPoint a = s.GetStartPoint(), b = s.GetEndPoint();
    TRect r{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
    if (s.GetIsArc() == 1) {
      const TPoint c = s.GetArcCenter();
      const std::int32_t rad = s.GetRadius();
      r = {c.X - rad, c.Y + rad, c.X + rad, c.Y - rad};
      // The stored ends of an arc need not fall exactly inside the box of its centre and rounded
      // radius, so the box is widened to hold them as well.
      r.Left = std::min({r.Left, a.X, b.X});
      r.Right = std::max({r.Right, a.X, b.X});
      r.Bottom = std::min({r.Bottom, a.Y, b.Y});
      r.Top = std::max({r.Top, a.Y, b.Y});
    }
    return r;
  }

 private:
  // Division rounding down, also below zero: with cells of 10000, -1 and -10000 give -1 and -10001
  // gives -2. Plain division would put -1 and 1 both in cell 0 and make that cell twice as wide.
  std::int64_t Index(std::int64_t v) const { return v >= 0 ? v / Cell : -((-v + Cell - 1) / Cell); }
  // The column takes the upper 32 bits and the row the lower ones. The mask is needed for negative
  // rows: without it the sign bits of y = -1 would flip the column's half.
  static std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
  }
  std::int64_t Cell;
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>> Cells;
};

// A box about a point wide enough for every shape of the pad or via.
TRect ObjectBox(TRect box, TPoint centre) {
  // The centre is included because it may lie outside the box of the shapes, and the extra unit on
  // each side keeps a segment that just touches the edge among the candidates.
  box.Left = std::min(box.Left, centre.X) - 1;
  box.Right = std::max(box.Right, centre.X) + 1;
  box.Bottom = std::min(box.Bottom, centre.Y) - 1;
  box.Top = std::max(box.Top, centre.Y) + 1;
  return box;
}

// Cuts every segment present at the call that passes over the pad or via (see
// TTrack::SplitSegsAtPad): the segment keeps its start and ends at the point of
// it nearest the centre when that lies in the shape; a copy runs on from there.
void SplitPoolAt(TTrack& pool, TSegGrid& grid, const TElecPad* pad, const TElecVia* via) {
  // One of pad and via must be given; the via takes precedence when both are.
  const TPoint p = via != nullptr ? via->GetPosition() : pad->GetPosition();
  const TRect box = ObjectBox(via != nullptr ? via->GetBox() : pad->GetBox(), p);
  auto hasShape = [&](std::int32_t layer) {
    return via != nullptr ? via->GetLayerPan(layer) != nullptr : pad->GetLayerPan(layer) != nullptr;
  };
  auto inside = [&](TPoint q, std::int32_t layer) {
    return via != nullptr ? via->HitTestOnLayer(0, q, layer) : pad->IsPointInShape(0, q, layer);
  };
  // A pad or via whose box was never worked out is tried against every segment.
  const TRect own = via != nullptr ? via->GetBox() : pad->GetBox();
  // The candidates are fixed before the first cut, so pieces cut off below are not tried again for
  // this pad or via; the next ones do see them, through the grid.
  std::vector<std::int32_t> candidates;
  if (own.Right > own.Left && own.Top > own.Bottom) {
    candidates = grid.Near(box, pool.GetSegCount());
  } else {
    candidates.resize(static_cast<std::size_t>(pool.GetSegCount()));
    std::iota(candidates.begin(), candidates.end(), 0);
  }
  for (const std::int32_t i : candidates) {
    TTrackSeg* s = pool.GetSeg(i);
    const std::int32_t layer = s->GetLayer();
    // A segment that already ends at the centre is joined there, and one on a layer where the pad
    // or via has no shape merely passes by.
    if (s->GetStartPoint() == p || s->GetEndPoint() == p || !hasShape(layer)) continue;
    // A segment with an end inside the shape already reaches it, so it stays whole; only one that
    // runs right across is cut.
    if (inside(s->GetStartPoint(), layer) || inside(s->GetEndPoint(), layer)) continue;
    TPoint r;
    if (!s->GetNearestPoint(p, r) || !inside(r, layer)) continue;
    // The copy has to be made before the end is moved, as it carries the old end. For a line from
    // (0,0) to (100,0) and a centre at (40,3), the nearest point is (40,0): the line becomes (0,0)
    // to (40,0) and the copy (40,0) to (100,0).
    auto copy = std::make_unique<TTrackSeg>();
    copy->Assign(static_cast<const TBaseTrackSeg*>(s));
    s->SetEndPoint(r);
    s->UpdateOutline();
    copy->SetStartPoint(r);
    copy->UpdateOutline();
    pool.AddSegObject(std::move(copy));
    // Filing the copy under the pool's last index relies on AddSegObject appending. Without this
    // step a later pad over the second half could miss it, since the grid would know only the
    // shortened original.
    grid.Add(pool.GetSegCount() - 1, *pool.GetSeg(pool.GetSegCount() - 1));
  }
}

}  // namespace

// Works on the first track of the list, the pool. Pads are cut before vias, and crossings come
// last, so a crossing is sought among pieces already divided at the pads and vias.
void TOptimizeSingleNet_Net::SplitPoolSegments() {
  if (TrackList.empty()) return;
  TTrack& pool = *TrackList.front();
  // Cells about the size of the largest pad or via.
  std::int64_t cell = 0;
  for (const TElecPad* pad : PadList)
    cell = std::max<std::int64_t>({cell, static_cast<std::int64_t>(pad->GetBox().Right) - pad->GetBox().Left,
                                   static_cast<std::int64_t>(pad->GetBox().Top) - pad->GetBox().Bottom});
  for (const auto& v : pool.ViaFigures())
    cell = std::max<std::int64_t>({cell, static_cast<std::int64_t>(v->GetBox().Right) - v->GetBox().Left,
                                   static_cast<std::int64_t>(v->GetBox().Top) - v->GetBox().Bottom});
  TSegGrid grid(cell);
  // The segments are filed at their full length; shortening one later leaves it in some cells it
  // no longer reaches, which costs a needless test but misses nothing.
  for (std::int32_t i = 0; i < pool.GetSegCount(); ++i) grid.Add(i, *pool.GetSeg(i));
  for (const TElecPad* pad : PadList) SplitPoolAt(pool, grid, pad, nullptr);
  for (std::int32_t i = 0; i < pool.GetViaCount(); ++i) SplitPoolAt(pool, grid, nullptr, pool.GetVia(i));
  // This call does not update the grid, so no split that uses the grid may come after it.
  pool.SplitSegsAtCrossings();
  // Walking backwards keeps the indexes still to be visited valid when a segment is unlinked.
  for (std::int32_t i = pool.GetSegCount(); i-- > 0;) {
    const TTrackSeg* s = pool.GetSeg(i);
    // Lines of zero length are dropped because both their ends meet the same point and lead a
    // trace nowhere. An arc with equal ends is kept, as it can be a full circle.
    if (s->GetIsArc() == 0 && s->GetStartPoint() == s->GetEndPoint()) pool.UnlinkSegAt(i);
  }
}

// ---- step 2 ----
void TOptimizeSingleNet_Net::SnapPoolArcEnds() {
  // The pool is looked up here by its id 0 rather than by its place at the front of the list.
  TTrack* pool = FindTrackByID(0);
  if (pool == nullptr) return;
  // A square test, not a distance: offsets of 999 in both x and y pass, while 1000 in either one
  // fails.
  auto near = [](TPoint a, TPoint b) { return std::abs(a.X - b.X) < 1000 && std::abs(a.Y - b.Y) < 1000; };
  const std::int32_t n = pool->GetSegCount();
  for (std::int32_t i = 0; i < n; ++i) {
    TTrackSeg* arc = pool->GetSeg(i);
    if (arc->GetIsArc() != 1) continue;
    // The ends are compared as they were before any snapping, so a moved end cannot wander on from
    // one figure to the next.
    const TPoint s0 = arc->GetStartPoint(), e0 = arc->GetEndPoint();
    bool startDone = false, endDone = false;
    // Each end still loose takes the first end of the figure that lies under
    // 1000 units away in x and y, the figure's start before its end.
    auto snapTo = [&](TPoint a, TPoint b) {
      for (int which = 0; which < 2; ++which) {
        bool& done = which == 0 ? startDone : endDone;
        const TPoint p = which == 0 ? s0 : e0;
        if (done) continue;
        // The first match wins, not the nearest. An arc starting at (5000,0) beside a line from
        // (5400,0) to (5100,0) takes (5400,0). An end that already meets a figure exactly counts
        // as done too and stays where it is.
        const TPoint* to = near(p, a) ? &a : near(p, b) ? &b : nullptr;
        if (to == nullptr) continue;
        done = true;
        if (which == 0)
          arc->SetStartPoint(*to);
        else
          arc->SetEndPoint(*to);
      }
    };
    // The search covers only straight segments that come after the arc in the pool and share its
    // layer, so the pool's order decides which figure an arc end takes.
    for (std::int32_t j = i + 1; j < n && !(startDone && endDone); ++j) {
      const TTrackSeg* s = pool->GetSeg(j);
      if (s->GetIsArc() == 0 && s->GetLayer() == arc->GetLayer()) snapTo(s->GetStartPoint(), s->GetEndPoint());
    }
    // Flying lines come second, for ends that no segment has taken, and their layer is not
    // compared.
    for (const auto& f : pool->FlyLines()) snapTo(f->GetStartPoint(), f->GetEndPoint());
  }
}

// ---- step 3 ----
TElecPad* TOptimizeSingleNet_Net::FindPadAtPoint(std::int32_t halfWidth, const TElecPad* startPad,
                                                 std::int32_t layer, TPoint point) const {
  // The result must differ from the start pad, so a net with fewer than two pads has no answer.
  if (PadList.size() < 2) return nullptr;
  for (TElecPad* pad : PadList) {
    if (SamePad(pad, startPad)) continue;
    // Layer 0 asks for the exact centre of the pad. On other layers the pad's copper may be missed
    // by up to the half width and still count, as a track that wide overlaps it.
    if (layer == 0 ? pad->GetPosition() == point : CoversPad(pad, halfWidth, point, layer)) return pad;
  }
  return nullptr;
}

namespace {

// The net's pads by the cells of a grid that their boxes cover, so that a chain
// looks only at the pads whose copper can reach its ends.
class TPadGrid {
 public:
  // The pads are filed by their index in the list, which is kept by reference: the list must
  // outlive the grid and keep its order while the grid is in use. Cells at least as large as the
  // largest pad box keep each pad in a few cells.
  explicit TPadGrid(const TPadRefs& pads) : Pads(pads) {
    for (const TElecPad* pad : pads) {
      const TRect& b = pad->GetBox();
      Cell = std::max<std::int64_t>({Cell, static_cast<std::int64_t>(b.Right) - b.Left,
                                     static_cast<std::int64_t>(b.Top) - b.Bottom});
    }
    for (std::size_t i = 0; i < pads.size(); ++i) {
      const TRect& own = pads[i]->GetBox();
      if (own.Right <= own.Left || own.Top <= own.Bottom) {
        // Such a pad cannot be placed in a cell, so it is offered at each query and left to the
        // exact test.
        Always.push_back(static_cast<std::int32_t>(i));  // box never worked out
        continue;
      }
      const TRect& b = Box(*pads[i]);
      for (std::int64_t x = Index(b.Left); x <= Index(b.Right); ++x)
        for (std::int64_t y = Index(b.Bottom); y <= Index(b.Top); ++y) Cells[Key(x, y)].push_back(static_cast<std::int32_t>(i));
    }
  }
  // The first pad of the list other than startPad that covers the point on the
  // layer grown by the half width (layer 0: centred on it), as
  // TOptimizeSingleNet_Net::FindPadAtPoint finds it.
  TElecPad* FindPadAtPoint(std::int32_t half, const TElecPad* startPad, std::int32_t layer, TPoint point) const {
    if (Pads.size() < 2) return nullptr;
    std::vector<std::int32_t> near = Always;
    Collect(point, half, near);
    // Sorting restores the order of the pad list, so where several pads cover the point the same
    // one is found as by a walk over the full list. An index may appear more than once here, which
    // only repeats a test that already failed.
    std::sort(near.begin(), near.end());
    for (const std::int32_t i : near) {
      TElecPad* pad = Pads[static_cast<std::size_t>(i)];
      if (SamePad(pad, startPad)) continue;
      if (layer == 0 ? pad->GetPosition() == point : CoversPad(pad, half, point, layer)) return pad;
    }
    return nullptr;
  }
  // Indexes, ascending, of the pads whose box grown by the item's half width
  // holds an end of some item.
  std::vector<std::int32_t> PadsNear(const TItems& items) const {
    // Both ends of each item are used, so the result does not depend on which way round the items
    // stand and still holds after some are reversed or removed.
    std::vector<std::int32_t> out = Always;
    for (const TItem* it : items)
      for (const TPoint p : {ItemStart(it), ItemEnd(it)}) Collect(p, ItemWidth(it) / 2, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

 private:
  // Appends pads whose box touches the square of the half width around the point; touching edges
  // count. A pad that covers several of the visited cells is appended several times, so callers
  // must sort or tolerate repeats.
  void Collect(TPoint p, std::int64_t half, std::vector<std::int32_t>& out) const {
    for (std::int64_t x = Index(p.X - half); x <= Index(p.X + half); ++x)
      for (std::int64_t y = Index(p.Y - half); y <= Index(p.Y + half); ++y) {
        const auto found = Cells.find(Key(x, y));
        if (found == Cells.end()) continue;
        for (const std::int32_t i : found->second) {
          const TRect& b = Box(*Pads[static_cast<std::size_t>(i)]);
          if (p.X + half >= b.Left && p.X - half <= b.Right && p.Y + half >= b.Bottom && p.Y - half <= b.Top)
            out.push_back(i);
        }
      }
  }
  // The pad's box, always holding its centre.
  static TRect Box(const TElecPad& pad) {
    // A pad can be matched by its centre alone, so the box is stretched to hold it; otherwise a
    // centre outside the copper's box would not be found.
    TRect b = pad.GetBox();
    const TPoint c = pad.GetPosition();
    b.Left = std::min(b.Left, c.X);
    b.Right = std::max(b.Right, c.X);
    b.Bottom = std::min(b.Bottom, c.Y);
    b.Top = std::max(b.Top, c.Y);
    return b;
  }
  // Rounds down below zero as well, so the cells on both sides of zero keep the same width.
  std::int64_t Index(std::int64_t v) const { return v >= 0 ? v / Cell : -((-v + Cell - 1) / Cell); }
  static std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
  }

  // Kept by reference, with the cells holding indexes into it; adding or moving pads in the list
  // makes the grid stale.
  const TPadRefs& Pads;
  std::vector<std::int32_t> Always;
  std::int64_t Cell = 10000;
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>> Cells;
};


// Turns the items of one chain into tracks. The methods share the item list and take each figure
// out of it once placed, so a later track cannot use it again and what remains is left to the
// caller. TraceFromPad is meant to run first, and GrowFreeChains takes the segments no pad could
// claim.
struct TTracer {
  TOptimizeSingleNet_Net& Net;
  TItems& Items;
  const TPadGrid& Pads;

  // Rules 1 to 5 of the next-figure ordering; true when one succeeded.
  bool OrderNext(TTrack& t) {
    // Adds no item itself: the chosen one is moved to the front of the list, where the scan in
    // TraceFromPad meets it first. The last segment is found by its sequence number, as storage
    // order need not match it.
    const TTrackSeg* last = nullptr;
    for (const auto& s : t.Segments())
      if (last == nullptr || s->GetSeqNo() > last->GetSeqNo()) last = s.get();
    const TPoint end = t.GetEndPoint();
    // When the track ends in a flying line its last segment may not touch the end, and then no
    // layer can be preferred; the list keeps its order.
    if (last == nullptr || (last->GetStartPoint() != end && last->GetEndPoint() != end)) return false;
    const std::int32_t layer = last->GetLayer();
    // The rotation moves one item and keeps the others in their relative order, on which later
    // picks depend.
    auto toFront = [&](std::size_t i) { std::rotate(Items.begin(), Items.begin() + static_cast<std::ptrdiff_t>(i), Items.begin() + static_cast<std::ptrdiff_t>(i) + 1); };
    auto exact = [&](auto accept) {
      for (std::size_t i = 0; i < Items.size(); ++i)
        if (accept(Items[i]) && (ItemStart(Items[i]) == end || ItemEnd(Items[i]) == end)) {
          toFront(i);
          return true;
        }
      return false;
    };
    // Staying on the layer comes before changing it, and copper comes before a flying line.
    if (exact([&](const TItem* it) { return IsSegItem(it) && it->GetLayer() == layer; })) return true;
    if (exact([&](const TItem* it) { return IsSegItem(it) && it->GetLayer() != layer; })) return true;
    if (exact([&](const TItem* it) { return !IsSegItem(it); })) return true;
    for (int sameLayer = 1; sameLayer >= 0; --sameLayer) {
      std::ptrdiff_t best = -1;
      double bestD = 0;
      TPoint bestP{0, 0};
      for (std::size_t i = 0; i < Items.size(); ++i) {
        const TItem* it = Items[i];
        if (!IsSegItem(it) || (it->GetLayer() == layer) != (sameLayer == 1)) continue;
        // Two round-ended segments overlap up to half the sum of their widths: with widths 200 and
        // 300 an end may lie 250 away.
        const std::int32_t reach = (ItemWidth(it) + last->GetWidth()) / 2;
        for (const TPoint p : {ItemStart(it), ItemEnd(it)}) {
          const double d = Dist(p, end);
          if (d > reach) continue;
          // The strict comparison leaves the earlier item in place when two are equally near.
          if (best < 0 || d < bestD) {
            best = static_cast<std::ptrdiff_t>(i);
            bestD = d;
            bestP = p;
          }
        }
      }
      if (best < 0) continue;
      toFront(static_cast<std::size_t>(best));
      bool taken = false;
      // If a figure of the track already starts at that point, a bridge to it would run the track
      // back into itself, so the candidate is refused.
      for (const auto& s : t.Segments()) taken = taken || s->GetStartPoint() == bestP;
      for (const auto& f : t.FlyLines()) taken = taken || f->GetStartPoint() == bestP;
      if (taken) continue;
      // The gap is bridged by a flying line and the track's end moved to its far side, so that the
      // caller's exact comparison finds the segment.
      AppendFly(t, end, bestP);
      t.SetEndPoint(bestP);
      return true;
    }
    return false;
  }

  // Starts one track at the pad and follows it until another pad is reached or nothing joins on.
  // True means that at least one item was used up, so a caller may repeat the call until it
  // returns false.
  bool TraceFromPad(TElecPad* pad, TOwnedTracks& loops, TOwnedTracks& net) {
    const TPoint c = pad->GetPosition();
    std::ptrdiff_t pick = -1;
    // First choice is a segment that ends exactly at the centre, on a layer where the pad has a
    // shape; the next loop tries flying lines in the same way.
    for (std::size_t i = 0; i < Items.size() && pick < 0; ++i) {
      TItem* it = Items[i];
      if (!IsSegItem(it) || !pad->HasShapeOn(it->GetLayer())) continue;
      if (ItemStart(it) == c) {
        pick = static_cast<std::ptrdiff_t>(i);
      } else if (ItemEnd(it) == c) {
        // Items are turned so that they lead away from the pad, since the rest of the trace takes
        // an item's end as the way on.
        ReverseItem(it);
        pick = static_cast<std::ptrdiff_t>(i);
      }
    }
    for (std::size_t i = 0; i < Items.size() && pick < 0; ++i) {
      TItem* it = Items[i];
      if (IsSegItem(it)) continue;
      if (ItemStart(it) == c) {
        pick = static_cast<std::ptrdiff_t>(i);
      } else if (ItemEnd(it) == c) {
        ReverseItem(it);
        pick = static_cast<std::ptrdiff_t>(i);
      }
    }
    if (pick < 0) {
      // Last choice is the segment end nearest the centre among those within the pad's copper
      // grown by half the segment's width.
      double bestD = 0;
      bool atEnd = false;
      for (std::size_t i = 0; i < Items.size(); ++i) {
        TItem* it = Items[i];
        if (!IsSegItem(it) || !pad->HasShapeOn(it->GetLayer())) continue;
        const std::int32_t half = ItemWidth(it) / 2;
        for (int e = 0; e < 2; ++e) {
          const TPoint p = e == 0 ? ItemStart(it) : ItemEnd(it);
          if (!pad->IsPointInShape(half, p, it->GetLayer())) continue;
          const double d = Dist(p, c);
          if (pick < 0 || d < bestD) {
            pick = static_cast<std::ptrdiff_t>(i);
            bestD = d;
            atEnd = e == 1;
          }
        }
      }
      if (pick < 0) return false;
      if (atEnd) ReverseItem(Items[static_cast<std::size_t>(pick)]);
    }
    TItem* item = Items[static_cast<std::size_t>(pick)];
    auto track = NewTrack(Net.GetNetID());
    track->SetStartPad(pad);
    track->SetStartPoint(c);
    // The track starts at the pad's centre, so a segment that begins off it is joined by a flying
    // line to leave no gap.
    if (ItemStart(item) != c) AppendFly(*track, c, ItemStart(item));
    AppendChainItem(*track, item);
    bool complete = false;
    // Moves the track's end to the item's far end and looks for a pad there. If the item ends at
    // (990,0) within a pad centred at (1000,0), a flying line covers the last 10 units and the
    // track ends at the centre. Without a pad the track stays open and the trace goes on.
    auto bindEnd = [&](const TItem* it) {
      const TPoint far = ItemEnd(it);
      // The start pad is excluded, so a chain that comes back to it is not taken as finished.
      TElecPad* end = Pads.FindPadAtPoint(ItemWidth(it) / 2, pad, it->GetLayer(), far);
      track->SetEndPoint(far);
      if (end == nullptr) return;
      track->SetEndPad(end);
      if (far != end->GetPosition()) AppendFly(*track, far, end->GetPosition());
      track->SetEndPoint(end->GetPosition());
      complete = true;
    };
    bindEnd(item);
    RemoveItem(Items, static_cast<std::size_t>(pick));
    while (!complete) {
      // The result is not needed, but the call must precede reading the cursor, because bridging a
      // gap moves the track's end.
      OrderNext(*track);
      const TPoint cursor = track->GetEndPoint();
      std::ptrdiff_t found = -1;
      for (std::size_t i = 0; i < Items.size() && found < 0; ++i) {
        const bool s = ItemStart(Items[i]) == cursor, e = ItemEnd(Items[i]) == cursor;
        // Exactly one end must meet the cursor; an item with both ends there, such as a closed
        // arc, would not carry the track any further.
        if (s != e) found = static_cast<std::ptrdiff_t>(i);
      }
      if (found < 0) break;
      TItem* it = Items[static_cast<std::size_t>(found)];
      if (ItemStart(it) != cursor) ReverseItem(it);
      // The far end already lies on the track on this layer, so adding the item would close a
      // loop. It becomes a track of its own in the loop list, while the main track keeps its end
      // and tries the next item.
      if (PointOnTrackLayer(*track, ItemEnd(it), it->GetLayer())) {
        auto loop = NewTrack(Net.GetNetID());
        loop->SetStartPad(pad);
        // The loop track starts at whichever end is nearer the pad's centre.
        if (Dist(ItemEnd(it), c) < Dist(ItemStart(it), c)) ReverseItem(it);
        loop->SetStartPoint(ItemStart(it));
        loop->SetEndPoint(ItemEnd(it));
        InsertItemAt(*loop, it, 1, true);
        loops.push_back(std::move(loop));
      } else {
        AppendChainItem(*track, it);
        bindEnd(it);
      }
      // Removing the item in both cases is what ends the loop: each pass shortens the list.
      RemoveItem(Items, static_cast<std::size_t>(found));
    }
    track->SetTrackID(static_cast<std::int32_t>(net.size()));
    net.push_back(std::move(track));
    return true;
  }

  // An item meets p at `atEnd` (the track's end: its start must be p; the
  // track's start: its end must be p), oriented on examination.
  bool Meets(TItem* it, TPoint p, bool atEnd) {
    // A reversal stays in force even if the caller then turns the item down. An item with both
    // ends at the point is left as it is.
    const bool s = ItemStart(it) == p, e = ItemEnd(it) == p;
    if (!s && !e) return false;
    if (atEnd && !s) ReverseItem(it);
    if (!atEnd && !e) ReverseItem(it);
    return true;
  }

  // Adds the first item that meets the given end of the track exactly, unless its other end
  // already lies on the track on that layer, which would close a loop. The figure at that end
  // decides the order of preference.
  bool ExtendExact(TTrack& t, bool atEnd) {
    // Sequence numbers start at 1, so the count is also the number of the last figure.
    const std::int32_t n = atEnd ? t.GetStoredFigCount() : 1;
    const TTrackSeg* deciding = t.FindSegBySeqNo(n);
    const bool fly = deciding == nullptr && t.FindFlyBySeqNo(n) != nullptr;
    if (deciding == nullptr && !fly) return false;
    const TPoint p = atEnd ? t.GetEndPoint() : t.GetStartPoint();
    auto search = [&](auto accept) -> std::ptrdiff_t {
      for (std::size_t i = 0; i < Items.size(); ++i) {
        TItem* it = Items[i];
        if (!accept(it) || !Meets(it, p, atEnd)) continue;
        const TPoint far = atEnd ? ItemEnd(it) : ItemStart(it);
        if (!PointOnTrackLayer(t, far, it->GetLayer())) return static_cast<std::ptrdiff_t>(i);
      }
      return -1;
    };
    std::ptrdiff_t pick = -1;
    if (fly) {
      // A flying line sets no layer to continue on, so the first fitting item of either kind is
      // taken.
      pick = search([](const TItem*) { return true; });
    } else {
      const std::int32_t layer = deciding->GetLayer();
      pick = search([&](const TItem* it) { return IsSegItem(it) && it->GetLayer() == layer; });
      if (pick < 0) pick = search([&](const TItem* it) { return IsSegItem(it) && it->GetLayer() != layer; });
      if (pick < 0) pick = search([](const TItem* it) { return !IsSegItem(it); });
    }
    if (pick < 0) return false;
    TItem* it = Items[static_cast<std::size_t>(pick)];
    if (atEnd) {
      InsertItemAt(t, it, t.GetStoredFigCount() + 1, false);
      t.SetEndPoint(ItemEnd(it));
    } else {
      InsertItemAt(t, it, 1, false);
      t.SetStartPoint(ItemStart(it));
    }
    RemoveItem(Items, static_cast<std::size_t>(pick));
    return true;
  }

  // Bridges a small gap to the nearest segment whose copper overlaps that of the track's end. It
  // needs a segment there to measure from and does nothing when the end figure is a flying line.
  bool ExtendNear(TTrack& t, bool atEnd) {
    const TTrackSeg* s = t.FindSegBySeqNo(atEnd ? t.GetStoredFigCount() : 1);
    if (s == nullptr) return false;
    const TPoint p = atEnd ? t.GetEndPoint() : t.GetStartPoint();
    std::ptrdiff_t pick = -1;
    bool nearIsEnd = false;
    for (int sameLayer = 1; sameLayer >= 0 && pick < 0; --sameLayer) {
      double bestD = 0;
      for (std::size_t i = 0; i < Items.size(); ++i) {
        const TItem* it = Items[i];
        if (!IsSegItem(it) || (it->GetLayer() == s->GetLayer()) != (sameLayer == 1)) continue;
        const TPoint a = ItemStart(it), b = ItemEnd(it);
        // A segment with either end on the track is passed over, as joining it would lead back
        // into the track.
        if (PointOnTrack(t, a) || PointOnTrack(t, b)) continue;
        const bool endNear = Dist(b, p) < Dist(a, p);
        const TPoint nearP = endNear ? b : a, far = endNear ? a : b;
        const double d = Dist(nearP, p);
        // The reach is half the sum of the two widths in whole units, so widths 5 and 6 allow a
        // distance of 5.
        if (d > (s->GetWidth() + ItemWidth(it)) / 2) continue;
        if (PointOnTrackLayer(t, far, it->GetLayer())) continue;
        if (pick < 0 || d < bestD) {
          pick = static_cast<std::ptrdiff_t>(i);
          bestD = d;
          nearIsEnd = endNear;
        }
      }
    }
    if (pick < 0) return false;
    TItem* it = Items[static_cast<std::size_t>(pick)];
    if (atEnd) {
      if (nearIsEnd) ReverseItem(it);
      if (ItemStart(it) != p) AppendFly(t, p, ItemStart(it));
      InsertItemAt(t, it, t.GetStoredFigCount() + 1, false);
      t.SetEndPoint(ItemEnd(it));
    } else {
      if (!nearIsEnd) ReverseItem(it);
      // The flying line goes in first and the segment then in front of it, both as number 1, which
      // gives segment, flying line, old first figure. The other way round, the flying line would
      // come before the segment it should join.
      if (ItemEnd(it) != p) InsertFlyAt(t, 1, ItemEnd(it), p);
      InsertItemAt(t, it, 1, false);
      t.SetStartPoint(ItemStart(it));
    }
    RemoveItem(Items, static_cast<std::size_t>(pick));
    return true;
  }

  // The four growth steps of a pad-less track: an item meeting the start or the
  // end exactly, then a segment near it; each adds at most one figure.
  bool ExtendStartExact(TTrack& t) { return ExtendExact(t, false); }
  bool ExtendEndExact(TTrack& t) { return ExtendExact(t, true); }
  bool ExtendStartNear(TTrack& t) { return ExtendNear(t, false); }
  bool ExtendEndNear(TTrack& t) { return ExtendNear(t, true); }

  // Builds tracks that no pad starts, each from the last segment still in the list. It returns
  // once no segment remains, so flying lines that no track took stay in the list.
  void GrowFreeChains(TOwnedTracks& net) {
    while (!Items.empty()) {
      std::ptrdiff_t seedAt = -1;
      for (std::size_t i = Items.size(); i-- > 0 && seedAt < 0;)
        if (IsSegItem(Items[i])) seedAt = static_cast<std::ptrdiff_t>(i);
      if (seedAt < 0) return;
      TItem* seed = Items[static_cast<std::size_t>(seedAt)];
      // The seed leaves the list before growth starts so that the track cannot find it again; it
      // is freed once the track is finished.
      Items.erase(Items.begin() + seedAt);
      auto t = NewTrack(Net.GetNetID());
      t->SetStartPoint(ItemStart(seed));
      t->SetEndPoint(ItemEnd(seed));
      InsertItemAt(*t, seed, 1, false);
      // Exact joins are exhausted at both ends before gaps are bridged, so a near segment cannot
      // displace one that meets the end. They are not tried again after a bridge: the near steps
      // still find a segment at distance 0, but not a flying line.
      while (ExtendStartExact(*t)) {}
      while (ExtendEndExact(*t)) {}
      while (ExtendStartNear(*t)) {}
      while (ExtendEndNear(*t)) {}
      net.push_back(std::move(t));
      net.back()->SetTrackID(static_cast<std::int32_t>(net.size()));
      delete seed;
    }
  }
};


}  // namespace

void TOptimizeSingleNet_Net::TracePoolChains(TOwnedTracks& loopList) {
  if (TrackList.empty()) return;
  // This refers to the track object and not to its place in the list, so it stays valid while new
  // tracks are appended.
  TTrack& pool = *TrackList.front();
  pool.SetTrackID(0);
  const TPadGrid padGrid(PadList);
  TExSegFlyChainSystem chains;
  for (const auto& s : pool.Segments()) chains.AddSegment(s.get());
  for (const auto& f : pool.FlyLines()) chains.AddFly(f.get());
  // Figures taken from the pool stay there until step 5 frees the pool: nothing
  // after this step reads the pool's segments, and the pool's flying lines go
  // below.
  TItems leftover;
  // Chains are taken from the last to the first, which fixes the order in which the new tracks are
  // appended. The links are taken out before the chain is deleted and are then owned by this loop.
  for (std::int32_t c = chains.GetCount(); c-- > 0;) {
    TExSegFlyChain* chain = chains.GetChain(c);
    TItems items = chain->TakeLinks();
    delete chain;
    TTracer tracer{*this, items, padGrid};
    // Only pads whose copper reaches an end of the chain can start a track; they
    // are still visited in the order of the pad list.
    for (const std::int32_t p : padGrid.PadsNear(items))
      while (!items.empty() && tracer.TraceFromPad(PadList[static_cast<std::size_t>(p)], loopList, TrackList)) {}
    // Must follow the pads: growing free chains uses up the segments, and run earlier it would
    // leave the pads nothing to start from.
    tracer.GrowFreeChains(TrackList);
    leftover.insert(leftover.end(), items.begin(), items.end());
  }
  for (std::size_t i = leftover.size(); i-- > 0;) {
    TItem* it = leftover[i];
    if (IsSegItem(it)) {
      auto t = NewTrack(NetID);
      InsertItemAt(*t, it, 1, true);
      t->SetStartPoint(ItemStart(it));
      t->SetEndPoint(ItemEnd(it));
      TrackList.push_back(std::move(t));
      TrackList.back()->SetTrackID(GetTrackCount());
    }
    delete it;
  }
  while (pool.GetFlyCount() > 0) pool.UnlinkFlyAt(pool.GetFlyCount() - 1);
}

}  // namespace board
