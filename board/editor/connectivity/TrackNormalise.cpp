/*
 * Repairs the numbered string of figures that makes up a track, then ties the track's ends to
 * pads. Normalising merges flying lines, gives numbers to figures that carry 0 and walks from the
 * last figure down to the first, comparing each figure's end with the start of the one above it
 * and closing gaps with flying lines. Binding looks up end figures by number, so it depends on
 * sound numbering. It prefers a pad that covers the end and otherwise falls back on distance,
 * moving an end flying line onto the pad found.
 */
#include "board/editor/connectivity/TrackNormalise.h"

#include <algorithm>
#include <vector>

#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "geometry/GeoBasic.h"

namespace board {
namespace {

constexpr std::int32_t kFirstCopper = 1;
constexpr std::int32_t kLastCopper = 48;

struct TSpan {
  std::int32_t First = 0;
  std::int32_t Last = 0;
};

// Without a via definition the span is 0..0, below the first copper layer, so no segment on a
// copper layer meets it.
TSpan ViaSpan(const TElecVia& via) {
  if (via.GetVia() == nullptr) return {};
  return {via.GetStartLayer(), via.GetEndLayer()};
}

// Both bounds count: 1..4 and 4..8 overlap, 1..3 and 4..8 do not.
bool Overlap(TSpan a, TSpan b) { return a.First <= b.Last && b.First <= a.Last; }

// Clamping to the copper range leaves nothing to scan for a span of 0..0, so the answer is false.
bool HasCopperIn(const TElecPad& pad, TSpan span) {
  for (std::int32_t layer = std::max(span.First, kFirstCopper); layer <= std::min(span.Last, kLastCopper); ++layer) {
    const TPan* pan = pad.GetLayerPan(layer);
    if (pan != nullptr && pan->GetXSize() > 0 && pan->GetYSize() > 0) return true;
  }
  return false;
}

bool EndsOnShape(const TTrack& track) {
  if (track.GetEndShapeKind() == eskNone) return false;
  return track.GetEndLine() != nullptr || track.GetEndArc() != nullptr || track.GetEndCircle() != nullptr ||
         track.GetEndRectangle() != nullptr || track.GetEndPolygon() != nullptr;
}

// Compares ids, not addresses. A null pad equals nothing, so a null leaveOut excludes no pad.
bool SamePadIds(const TElecPad* a, const TElecPad* b) {
  return a != nullptr && b != nullptr && a->GetComponentID() == b->GetComponentID() && a->GetPadID() == b->GetPadID();
}

// Runs of flying lines become one line; met lines are shown unless the track
// ends on a copper shape.
void MergeFlyRuns(TTrack& track) {
  const bool show = !EndsOnShape(track);
  TSigFly* later = nullptr;  // the line numbered one above the current number
  for (std::int32_t s = track.GetStoredFigCount(); s >= 1; --s) {
    TSigFly* fly = track.FindFlyBySeqNo(s);
    if (fly != nullptr && later != nullptr && later->GetSeqNo() == s + 1) {
      fly->SetEndPoint(later->GetEndPoint());
      track.DeleteFlyShift(s + 1);
      fly->UpdateOutline();
    }
    if (fly != nullptr && show) fly->SetVisible(1);
    later = fly;
  }
}

// The highest number any figure of the track carries.
std::int32_t HighestNumber(const TTrack& track) {
  std::int32_t highest = 0;
  for (const auto& s : track.Segments()) highest = std::max(highest, s->GetSeqNo());
  for (const auto& v : track.ViaFigures()) highest = std::max(highest, v->GetSeqNo());
  for (const auto& f : track.FlyLines()) highest = std::max(highest, f->GetSeqNo());
  return highest;
}

// Segments without a number join the string rather than being left out of it:
// before the first figure that starts where the segment ends, else after the last
// figure that ends where it starts (each on a layer the segment's layer meets),
// else after the last figure; the walk bridges what does not meet.
void PlaceUnnumberedSegments(TTrack& track) {
  std::vector<TTrackSeg*> unnumbered;
  for (const auto& s : track.Segments())
    if (s->GetSeqNo() == 0) unnumbered.push_back(s.get());
  if (unnumbered.empty()) return;
  const auto meets = [](const TFigureInfo& f, TPoint p, std::int32_t layer) {
    return TPoint{f.X, f.Y} == p && layer >= f.FirstLayer && layer <= f.LastLayer;
  };
  for (TTrackSeg* seg : unnumbered) {
    // Taken afresh for each segment, since the one placed before may have raised it. On a track
    // with no numbers it is 0, both searches are skipped and the segment becomes 1.
    const std::int32_t highest = HighestNumber(track);
    const std::int32_t layer = seg->GetLayer();
    std::int32_t number = 0;
    TFigureInfo f;
    for (std::int32_t a = 1; a <= highest && number == 0; ++a)
      if (track.GetFigureInfo(1, a, f) && meets(f, seg->GetEndPoint(), layer)) number = a;
    // Searched from the top, so the last matching figure wins: if figure 2 ends at the segment's
    // start, the segment becomes 3.
    for (std::int32_t a = highest; a >= 1 && number == 0; --a)
      if (track.GetFigureInfo(2, a, f) && meets(f, seg->GetStartPoint(), layer)) number = a + 1;
    if (number == 0) number = highest + 1;
    // The shift must come first, while the segment still carries 0; afterwards it would move the
    // segment along with the figures it makes room for.
    track.ShiftSeqNos(number, 1);
    seg->SetSeqNo(number);
  }
  track.SetFigCount(std::max(track.GetStoredFigCount(), HighestNumber(track)));
}

// Vias without a number take the number of the first figure that starts at
// their centre.
void PlaceUnnumberedVias(TTrack& track) {
  for (const auto& owned : track.ViaFigures()) {
    TElecVia& via = *owned;
    if (via.GetSeqNo() != 0) continue;
    const TPoint centre = via.GetPosition();
    const TSpan span = ViaSpan(via);
    const std::int32_t n = track.GetStoredFigCount();
    for (std::int32_t a = 1; a <= n; ++a) {
      bool found = false;
      // A segment must also lie on a layer of the via; for a flying line the point is enough. If
      // segment 2 starts at the centre on such a layer, the via becomes 2 and the segment 3.
      if (const TTrackSeg* seg = track.FindSegBySeqNo(a)) {
        found = seg->GetStartPoint() == centre && seg->GetLayer() >= span.First && seg->GetLayer() <= span.Last;
      } else if (const TSigFly* fly = track.FindFlyBySeqNo(a)) {
        found = fly->GetStartPoint() == centre;
      }
      if (!found) continue;
      track.ShiftSeqNos(a, 1);
      via.SetSeqNo(a);
      break;
    }
  }
  // The count has to reach the highest number, because the walk starts at the count and would miss
  // figures above it.
  const std::int32_t highest = HighestNumber(track);
  if (highest > track.GetStoredFigCount()) track.SetFigCount(highest);
}

// State of the downward walk: Cursor and Span are the start point and layers of the figure just
// visited, which the next lower one must meet. End is fixed by the last figure, while
// StartCandidate ends up as the start of figure 1.
struct TWalk {
  TPoint StartCandidate{0, 0};
  TPoint End{0, 0};
  TPoint Cursor{0, 0};
  TSpan Span;
};

// Bridges the gap between the end of figure s (at `from`) and the cursor: the
// flying line numbered s + 1 starts there, or a new one is inserted.
void Bridge(TTrack& track, std::int32_t s, TPoint from, TPoint cursor) {
  if (TSigFly* fly = track.FindFlyBySeqNo(s + 1)) {
    fly->SetStartPoint(from);
    fly->UpdateOutline();
    return;
  }
  // Carries ids 0 until the track's ids are next stamped into its figures.
  TSigFly gap;
  // The new line's number lies above all those the walk has still to visit.
  gap.SetSeqNo(s + 1);
  gap.SetStartPoint(from);
  gap.SetEndPoint(cursor);
  gap.UpdateOutline();
  track.InsertFly(&gap);
}

// Fails when no figure has number n, which includes a count of 0. With a single figure the walk
// down does nothing, so the start set here is final.
bool StartWalk(const TTrack& track, std::int32_t n, TWalk& w) {
  if (const TTrackSeg* seg = track.FindSegBySeqNo(n)) {
    w.StartCandidate = w.Cursor = seg->GetStartPoint();
    w.End = seg->GetEndPoint();
    w.Span = {seg->GetLayer(), seg->GetLayer()};
    return true;
  }
  if (const TElecVia* via = track.FindViaBySeqNo(n)) {
    w.StartCandidate = w.Cursor = w.End = via->GetPosition();
    w.Span = ViaSpan(*via);
    return true;
  }
  if (const TSigFly* fly = track.FindFlyBySeqNo(n)) {
    w.StartCandidate = w.Cursor = fly->GetStartPoint();
    w.End = fly->GetEndPoint();
    w.Span = {kFirstCopper, kLastCopper};
    return true;
  }
  return false;
}

bool WalkDown(TTrack& track, std::int32_t n, TWalk& w) {
  const std::int32_t netId = track.GetNetID(), trackId = track.GetTrackID();
  for (std::int32_t s = n - 1; s >= 1; --s) {
    if (TTrackSeg* seg = track.FindSegBySeqNo(s)) {
      seg->SetTrackID(trackId);
      seg->SetNetID(netId);
      const std::int32_t layer = seg->GetLayer();
      // Equal points are not enough. If this segment ends at (4, 0) on layer 1 and the next starts
      // there on layer 2, a flying line of no length marks the missing layer change.
      if (!(layer >= w.Span.First && layer <= w.Span.Last && seg->GetEndPoint() == w.Cursor))
        Bridge(track, s, seg->GetEndPoint(), w.Cursor);
      w.Cursor = seg->GetStartPoint();
      w.Span = {layer, layer};
    } else if (TElecVia* via = track.FindViaBySeqNo(s)) {
      via->SetTrackID(trackId);
      via->SetNetID(netId);
      const TSpan span = ViaSpan(*via);
      if (!(Overlap(span, w.Span) && via->GetPosition() == w.Cursor)) Bridge(track, s, via->GetPosition(), w.Cursor);
      w.Cursor = via->GetPosition();
      w.Span = span;
    } else if (TSigFly* fly = track.FindFlyBySeqNo(s)) {
      fly->SetTrackID(trackId);
      fly->SetNetID(netId);
      // A flying line can stretch, so its own end is moved to the cursor instead of adding another
      // line.
      if (fly->GetEndPoint() != w.Cursor) {
        fly->SetEndPoint(w.Cursor);
        fly->UpdateOutline();
      }
      w.Cursor = fly->GetStartPoint();
      w.Span = {kFirstCopper, kLastCopper};
    } else {
      // A missing number breaks the string; the caller then resets the whole track, including
      // repairs already made higher up.
      return false;
    }
    if (s == 1) w.StartCandidate = w.Cursor;
  }
  return true;
}

// On equal distance the pad listed first wins. Null when the net has no pad other than leaveOut.
TElecPad* NearestPad(const TSingleNet& net, TPoint point, const TElecPad* leaveOut) {
  TElecPad* best = nullptr;
  std::int32_t bestDistance = 0;
  for (TElecPad* pad : net.GetPadList()) {
    if (pad == nullptr || SamePadIds(pad, leaveOut)) continue;
    const TPoint c = pad->GetPosition();
    const std::int32_t d = GetDistance(point.X, point.Y, c.X, c.Y);
    if (best == nullptr || d < bestDistance) {
      best = pad;
      bestDistance = d;
    }
  }
  return best;
}

// The end's flying line moves onto the pad; a line left without length goes when
// the neighbouring figure already meets the pad in copper.
void MoveEndFlyToPad(TTrack& track, std::uint8_t end, const TElecPad& pad) {
  const bool atStart = end == kTrackStartEnd;
  const std::int32_t n = track.GetStoredFigCount();
  const std::int32_t number = atStart ? 1 : n;
  TSigFly* fly = track.FindFlyBySeqNo(number);
  if (fly == nullptr) return;
  const TPoint centre = pad.GetPosition();
  if (atStart) {
    fly->SetStartPoint(centre);
    track.SetStartPoint(centre);
  } else {
    fly->SetEndPoint(centre);
    track.SetEndPoint(centre);
  }
  fly->UpdateOutline();
  if (fly->GetStartPoint() != fly->GetEndPoint()) return;
  // For a line that is alone this gives 2 or 0, where no figure is found, so the line stays.
  const std::int32_t next = atStart ? 2 : n - 1;
  bool remove = false;
  if (const TTrackSeg* seg = track.FindSegBySeqNo(next)) {
    remove = HasCopperIn(pad, {seg->GetLayer(), seg->GetLayer()});
  } else if (const TElecVia* via = track.FindViaBySeqNo(next)) {
    // A through via needs no copper check on the pad; other vias must share a layer with the pad's
    // copper.
    remove = via->IsThrough() || HasCopperIn(pad, ViaSpan(*via));
  }
  // Next to another flying line or alone, the line stays.
  if (remove) track.DeleteFlyShift(number);
}

TElecPad* FindPadForEnd(TTrack& track, const TSingleNet& net, std::uint8_t end, const TElecPad* leaveOut,
                        const TFigureInfo& r) {
  // The first covering pad in list order wins. Failing that, only an end on a flying line may go
  // to the nearest pad, since that line can be moved; copper stays where it is.
  for (TElecPad* pad : net.GetPadList())
    if (pad != nullptr && !SamePadIds(pad, leaveOut) && PadCoversEnd(*pad, r)) return pad;
  if (r.Fly == 0) return nullptr;
  TElecPad* nearest = NearestPad(net, {r.X, r.Y}, leaveOut);
  if (nearest != nullptr) MoveEndFlyToPad(track, end, *nearest);
  return nearest;
}

void Bind(TTrack& track, std::uint8_t end, TElecPad* pad) {
  if (end == kTrackStartEnd)
    track.SetStartPad(pad);
  else
    track.SetEndPad(pad);
}

}  // namespace

// The centre must match exactly: a pad whose copper reaches the point but whose centre is one unit
// away does not cover it.
bool PadCoversEnd(const TElecPad& pad, const TFigureInfo& end) {
  return pad.GetPosition() == TPoint{end.X, end.Y} && HasCopperIn(pad, {end.FirstLayer, end.LastLayer});
}

bool NormaliseTrack(TTrack& track) {
  MergeFlyRuns(track);
  PlaceUnnumberedSegments(track);
  PlaceUnnumberedVias(track);
  // Read only now, because merging and placing can change the count.
  const std::int32_t n = track.GetStoredFigCount();
  TWalk walk;
  if (StartWalk(track, n, walk) && WalkDown(track, n, walk)) {
    track.SetStartPoint(walk.StartCandidate);
    track.SetEndPoint(walk.End);
    return true;
  }
  track.ResetToFly();
  return false;
}

void NormaliseNetTracks(TSingleNet& net) {
  std::vector<std::int32_t> empty;
  bool removed = false;
  // Runs backwards so that deleting entry i leaves the indexes still to be visited unchanged.
  for (std::int32_t i = net.GetTrackCount() - 1; i >= 0; --i) {
    TTrack* track = net.GetTrack(i);
    if (track == nullptr) {
      net.DeleteTrack(i);
      removed = true;
    } else if (track->GetFigCount() == 0) {
      empty.push_back(track->GetTrackID());
    } else {
      NormaliseTrack(*track);
    }
  }
  // Empty tracks go by id, so renumbering has to wait until all of them are deleted.
  for (auto it = empty.rbegin(); it != empty.rend(); ++it) net.DeleteTrackByID(*it);
  if (removed || !empty.empty()) net.Renumber(0);
}

void RebindNetTrackEnds(TSingleNet& net) {
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    TTrack* track = net.GetTrack(i);
    if (track == nullptr) continue;
    if (EndsOnShape(*track)) {
      RebindTrackEnd(*track, net, kTrackStartEnd, nullptr);
      for (const auto& fly : track->FlyLines()) fly->SetCopperConnected(1);
      continue;
    }
    RebindTrackEnd(*track, net, kTrackStartEnd, nullptr);
    // The start is bound first so that the search for the end can leave out that pad and not pick
    // it for both ends.
    RebindTrackEnd(*track, net, kTrackEndEnd, track->GetStartPad());
  }
}

// A bound pad that covers the end stays. One that does not is replaced only when the search finds
// another, so a copper end with no covering pad keeps its old binding. An unbound end takes the
// nearest pad even if its figure is copper, and nothing is moved in that case.
void RebindTrackEnd(TTrack& track, TSingleNet& net, std::uint8_t end, const TElecPad* leaveOut) {
  TFigureInfo r;
  track.GetEndFigureInfo(end == kTrackStartEnd ? 1 : 2, r);
  const TElecPad* bound = end == kTrackStartEnd ? track.GetStartPad() : track.GetEndPad();
  if (bound != nullptr) {
    if (PadCoversEnd(*bound, r)) return;
    if (TElecPad* pad = FindPadForEnd(track, net, end, leaveOut, r)) Bind(track, end, pad);
    return;
  }
  TElecPad* pad = FindPadForEnd(track, net, end, leaveOut, r);
  if (pad == nullptr) pad = NearestPad(net, {r.X, r.Y}, leaveOut);
  if (pad != nullptr) Bind(track, end, pad);
}

}  // namespace board
