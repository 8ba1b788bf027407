/*
 * Reshapes a run of track segments in place into a path of mostly horizontal and vertical segments
 * between the same two outer ends. SmoothRun drives the work: slanted segments and arcs become two
 * legs where there is room, middle segments move away from obstacles, jogs are shortened in four
 * passes, and mode 2 cuts the corners at the end. What counts as a collision is decided by the
 * search callbacks passed in; a trial move is written to the segments, tested, and taken back on a
 * hit. These steps can leave segments out of order, overlapping or of zero length, so Rechain,
 * NormaliseRun and MergeCollinear rebuild a single path from p to q between them. Segments are
 * held by unique_ptr, so references to them stay valid while the vectors grow or shift.
 */
#include "board/model/check/TrackSmoothing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "geometry/ArcGeometry.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "geometry/SegmentCrossing.h"
#include "platform/Numerics.h"

namespace board {
namespace {

// The callers treat mode 1 as horizontal, 2 as vertical, and 3 and 4 as slanted. An arc is judged
// by its chord here; SegMode is the variant that sets arcs apart.
std::int32_t LineMode(const TTrackSeg& s) {
  TPoint a = s.GetStartPoint();
  TPoint b = s.GetEndPoint();
  return GetLineMode(a.X, a.Y, b.X, b.Y);
}

// Length of a horizontal or vertical segment.
std::int64_t OrthoLength(TPoint a, TPoint b) {
  // Widened to 64 bits before subtracting, since the difference of two 32-bit coordinates can
  // overflow. One of the two terms is zero for an axis-aligned pair; a slanted pair would give the
  // sum of both.
  return std::llabs(static_cast<std::int64_t>(b.X) - a.X) + std::llabs(static_cast<std::int64_t>(b.Y) - a.Y);
}

// The point at distance d from 'from' toward 'to' (both on one axis line).
TPoint Toward(TPoint from, TPoint to, std::int64_t d) {
  // The distance is not limited to the gap between the points, so a caller has to keep d within it
  // to stay on the segment. From (0,0) toward (100,0) with d = 25 gives (25,0); equal points give
  // 'from' back whatever d is.
  std::int64_t sx = to.X > from.X ? 1 : (to.X < from.X ? -1 : 0);
  std::int64_t sy = to.Y > from.Y ? 1 : (to.Y < from.Y ? -1 : 0);
  return TPoint{platform::ClampToInt32(from.X + sx * d), platform::ClampToInt32(from.Y + sy * d)};
}

// The source is assigned first and its ends are overwritten afterwards. Clearing the arc flag
// makes a piece taken from an arc a straight line from a to b.
std::unique_ptr<TTrackSeg> CopyOf(const TTrackSeg& s, TPoint a, TPoint b) {
  auto c = std::make_unique<TTrackSeg>();
  c->Assign(&s);
  c->SetIsArc(0);
  c->SetStartPoint(a);
  c->SetEndPoint(b);
  return c;
}

bool ZeroLength(const TTrackSeg& s) { return s.GetStartPoint() == s.GetEndPoint(); }

// The ends are excluded so that a split cannot produce a zero-length piece or repeat itself at the
// same point.
bool StrictlyInside(TPoint pt, const TTrackSeg& s) {
  TPoint a = s.GetStartPoint();
  TPoint b = s.GetEndPoint();
  return pt != a && pt != b && IsPointOnLine(pt.X, pt.Y, a.X, a.Y, b.X, b.Y);
}

// Splits target at pt when pt lies inside it: the piece from target's start
// to pt is appended to the run and target starts at pt.
bool SplitAt(TSegRun& run, std::size_t target, TPoint pt) {
  // Splitting (0,0)-(100,0) at (40,0) leaves the target as (40,0)-(100,0) and appends
  // (0,0)-(40,0). The run is therefore out of path order until Rechain is called.
  TTrackSeg& s = *run[target];
  if (!StrictlyInside(pt, s)) return false;
  auto head = CopyOf(s, s.GetStartPoint(), pt);
  s.SetStartPoint(pt);
  run.push_back(std::move(head));
  return true;
}

// Direction is ignored, so a segment that runs back over another counts as its duplicate.
bool SameEnds(const TTrackSeg& a, const TTrackSeg& b) {
  return (a.GetStartPoint() == b.GetStartPoint() && a.GetEndPoint() == b.GetEndPoint()) ||
         (a.GetStartPoint() == b.GetEndPoint() && a.GetEndPoint() == b.GetStartPoint());
}

// Rebuilds the run as a walk from p to q, taking at each point the first stored segment that
// touches it. Segments the walk does not use are discarded. The run comes out empty when p equals
// q, and also when q cannot be reached.
void Rechain(TSegRun& run, TPoint p, TPoint q) {
  TSegRun chain;
  if (p != q) {
    TPoint cur = p;
    while (cur != q) {
      // The loop ends because a segment taken leaves the run for good: a dead end removes it from
      // the chain without putting it back, so it cannot be tried twice.
      std::size_t k = 0;
      while (k < run.size() && run[k]->GetStartPoint() != cur && run[k]->GetEndPoint() != cur) ++k;
      if (k < run.size()) {
        // Turned round when stored backwards, so that in the finished chain each segment ends
        // where the next one starts.
        if (run[k]->GetStartPoint() != cur) run[k]->Reverse();
        cur = run[k]->GetEndPoint();
        chain.push_back(std::move(run[k]));
        run.erase(run.begin() + static_cast<std::ptrdiff_t>(k));
      } else if (!chain.empty()) {
        // A dead end: step back and drop the segment that led here.
        cur = chain.back()->GetStartPoint();
        chain.pop_back();
      } else {
        // Every way out of p has been tried and dropped, so the result is an empty run.
        break;
      }
    }
  }
  run = std::move(chain);
}

// Line mode with an arc counted as any-angle.
std::int32_t SegMode(const TTrackSeg& s) { return s.GetIsArc() == 1 ? 4 : LineMode(s); }

// An arc never merges: it counts as any-angle whatever its chord.
void MergeCollinear(TSegRun& run) {
  // Joins a later segment to an earlier one when it starts at that one's end and runs along the
  // same line. A fold back is absorbed too: (0,0)-(100,0) followed by (100,0)-(60,0) becomes
  // (0,0)-(60,0). A full fold back leaves zero length, which is why PushOutRun and SmoothRun call
  // DropZeroLength afterwards.
  for (std::size_t i = 0; i < run.size(); ++i) {
    for (std::size_t j = i + 1; j < run.size();) {
      TTrackSeg& a = *run[i];
      const TTrackSeg& b = *run[j];
      const std::int32_t mode = SegMode(a);
      // For modes 1 and 2 a shared point and an equal mode already prove one line. Mode 3 covers
      // more than one direction and needs the collinearity test below; mode 4 is left unmerged.
      const bool joins = a.GetEndPoint() == b.GetStartPoint() && mode >= 1 && mode <= 3 && mode == SegMode(b);
      bool merge = joins;
      if (joins && mode == 3) {
        TPoint a1 = a.GetStartPoint(), a2 = a.GetEndPoint(), b1 = b.GetStartPoint(), b2 = b.GetEndPoint();
        merge = IsColinear(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y) != 0;
      }
      if (merge) {
        a.SetEndPoint(b.GetEndPoint());
        run.erase(run.begin() + static_cast<std::ptrdiff_t>(j));
        // The longer segment has a new end, so segments passed over earlier may join it now.
        j = i + 1;
      } else {
        ++j;
      }
    }
  }
}

// Arcs are included through SegMode, so ExpandDiagonals replaces them by straight legs as well.
bool IsDiagonal(const TTrackSeg& s) {
  const std::int32_t m = SegMode(s);
  return m == 3 || m == 4;
}

bool IsOrthogonal(const TTrackSeg& s) {
  const std::int32_t m = SegMode(s);
  return m == 1 || m == 2;
}

void DropZeroLength(TSegRun& run) {
  run.erase(std::remove_if(run.begin(), run.end(), [](const auto& s) { return ZeroLength(*s); }), run.end());
}

// Y grows upward in these boxes: Top holds the larger Y and Bottom the smaller. The two points may
// be any opposite corners.
TRect EndsBox(TPoint a, TPoint b) {
  return TRect{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
}

// For a straight segment this is the box of its centre line, with no allowance for width. An arc
// can bulge beyond the box of its ends, so it gets a box from its centre and radius.
TRect SegBox(const TTrackSeg& s) {
  if (s.GetIsArc() != 1) return EndsBox(s.GetStartPoint(), s.GetEndPoint());
  const TPoint f = s.FirstEnd(), e = s.SecondEnd(), c = s.GetArcCenter();
  TRect box{};
  GetArcBox(&box, f.X, f.Y, e.X, e.Y, c.X, c.Y, s.GetRadius());
  return box;
}

// The segment keeps its start and ends at the corner; the rest follows it.
void BreakAt(TSegRun& run, std::size_t i, TPoint corner) {
  // The rest is copied before the end point is overwritten, since it needs the old one. Both parts
  // are straight afterwards, even when the segment was an arc.
  TTrackSeg& s = *run[i];
  auto rest = CopyOf(s, corner, s.GetEndPoint());
  s.SetIsArc(0);
  s.SetEndPoint(corner);
  run.insert(run.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(rest));
}

TRect Union(const TRect& a, const TRect& b) {
  return TRect{std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

}  // namespace

// Proposes where the start of a middle segment could move sideways: for each obstacle the nearer
// of its two sides, and over all obstacles the nearest of those. The point clears the obstacle it
// came from but may still meet another, so the caller has to test it. With no obstacles it returns
// false and leaves escape unset.
bool FindEscapePoint(TPoint start, bool vertical, const std::vector<TEscapeObstacle>& obstacles,
                     std::int32_t w, TPoint& escape) {
  const std::int64_t g = platform::Round(1.5 * w);
  const std::int64_t halfW = platform::Round(w / 2.0);
  auto dist2 = [start](std::int64_t x, std::int64_t y) {
    const double dx = static_cast<double>(x - start.X), dy = static_cast<double>(y - start.Y);
    return platform::Round(dx * dx + dy * dy);
  };
  bool found = false;
  std::int64_t best = 0;
  for (const TEscapeObstacle& o : obstacles) {
    // With w = 10 and a clearance of 8, a track segment 10 wide gives 8 + 5 + 5 = 18, while any
    // other obstacle gives 8 + 15 = 23.
    const std::int64_t off =
        o.IsTrackSeg ? o.Clearance + halfW + platform::Round(o.SegWidth / 2.0) : o.Clearance + g;
    // near: left of a vertical segment or below a horizontal one; far: the other side
    TPoint low, high;
    if (vertical) {
      low = TPoint{platform::ClampToInt32(o.Box.Left - off), start.Y};
      high = TPoint{platform::ClampToInt32(o.Box.Right + off), start.Y};
    } else {
      low = TPoint{start.X, platform::ClampToInt32(o.Box.Bottom - off)};
      high = TPoint{start.X, platform::ClampToInt32(o.Box.Top + off)};
    }
    const std::int64_t dLow = dist2(low.X, low.Y), dHigh = dist2(high.X, high.Y);
    TPoint pick;
    std::int64_t d;
    if (dLow == dHigh) {
      pick = vertical ? high : low;  // right of a vertical segment, below a horizontal one
      d = dLow;
    } else if (dLow < dHigh) {
      pick = low;
      d = dLow;
    } else {
      pick = high;
      d = dHigh;
    }
    // The strict comparison keeps the earlier obstacle's point when two are equally near.
    if (!found || d < best) {
      found = true;
      best = d;
      escape = pick;
    }
  }
  return found;
}

// Works through stretches of consecutive horizontal and vertical segments, sliding a window of
// three along each and moving the middle one sideways. Only joints inside a stretch move, so its
// outer ends stay where they were. Stretches of fewer than three segments are left alone by the
// moves, but the clean-up at the end still covers the whole run.
void PushOutRun(TSegRun& run, TPoint p, TPoint q, std::int32_t w, const TBoxObstacleSearch& obstacles,
                const TBoxHitSearch& boxHit) {
  for (std::size_t from = 0; from < run.size();) {
    if (!IsOrthogonal(*run[from])) {
      ++from;
      continue;
    }
    std::size_t to = from;
    while (to < run.size() && IsOrthogonal(*run[to])) ++to;
    for (std::size_t i = from; i + 2 < to; ++i) {
      TTrackSeg& s1 = *run[i];
      TTrackSeg& s2 = *run[i + 1];
      TTrackSeg& s3 = *run[i + 2];
      const std::int32_t m2 = LineMode(s2);
      if (m2 != 1 && m2 != 2) continue;  // an earlier move may have collapsed it
      const std::int32_t layer = s1.GetLayer();
      const auto found = obstacles(Union(Union(SegBox(s1), SegBox(s2)), SegBox(s3)), layer);
      TPoint escape;
      if (!FindEscapePoint(s2.GetStartPoint(), m2 == 2, found, w, escape)) continue;
      const TPoint a2 = s2.GetStartPoint(), b2 = s2.GetEndPoint();
      const TPoint b1 = s1.GetEndPoint(), a3 = s3.GetStartPoint();
      // The far end shifts by the same amount, which keeps the middle segment on its axis. A
      // middle segment (50,0)-(50,80) with escape (68,0) becomes (68,0)-(68,80), and its
      // neighbours are stretched or shortened to meet it.
      const TPoint moved = m2 == 2 ? TPoint{escape.X, b2.Y} : TPoint{b2.X, escape.Y};
      s2.SetStartPoint(escape);
      s2.SetEndPoint(moved);
      s1.SetEndPoint(escape);
      s3.SetStartPoint(moved);
      // Tested with all three segments in their new places; a hit on any one puts back the four
      // end points that were changed.
      if (boxHit(SegBox(s1), layer) || boxHit(SegBox(s2), layer) || boxHit(SegBox(s3), layer)) {
        s1.SetEndPoint(b1);
        s2.SetStartPoint(a2);
        s2.SetEndPoint(b2);
        s3.SetStartPoint(a3);
      }
    }
    from = to;
  }
  // The moves can shrink a neighbour to a point and lay segments over each other. Points go first,
  // then the path is rebuilt and merged; merging can fold a segment to nothing, hence the second
  // drop. NormaliseRun then splits at the new contacts and removes loops.
  DropZeroLength(run);
  Rechain(run, p, q);
  MergeCollinear(run);
  DropZeroLength(run);
  NormaliseRun(run, p, q);
}

// Turns three segments into two where the space allows, by moving the middle one to either end of
// the step. Only the first segment's direction is checked, so the zone is expected to alternate
// between horizontal and vertical. The index stays put after a success, to try the shortened zone
// again; that terminates because each success removes at least one segment.
void RemoveJogs(TSegRun& zone, const TBoxHitSearch& boxHit) {
  for (std::size_t i = 0; i + 2 < zone.size();) {
    TTrackSeg& s1 = *zone[i];
    TTrackSeg& s2 = *zone[i + 1];
    TTrackSeg& s3 = *zone[i + 2];
    const std::int32_t m1 = LineMode(s1);
    if (m1 != 1 && m1 != 2) {
      ++i;
      continue;
    }
    const std::int32_t layer = s1.GetLayer();
    const TPoint a1 = s1.GetStartPoint(), b1 = s1.GetEndPoint();
    const TPoint a2 = s2.GetStartPoint(), b2 = s2.GetEndPoint();
    const TPoint a3 = s3.GetStartPoint(), b3 = s3.GetEndPoint();
    const bool horizontal = m1 == 1;
    // First way: the middle segment moves back to the first one's start.
    TPoint k = horizontal ? TPoint{a1.X, b3.Y} : TPoint{b3.X, a1.Y};
    // For (0,0)-(50,0)-(50,30)-(100,30) the corner k is (0,30): the path becomes
    // (0,0)-(0,30)-(100,30) and the first segment is dropped. The area spanned by the old first
    // two and the lengthened third must be clear before the middle one is moved.
    s3.SetStartPoint(k);
    if (!boxHit(Union(Union(SegBox(s1), SegBox(s2)), SegBox(s3)), layer)) {
      s2.SetStartPoint(a1);
      s2.SetEndPoint(k);
      if (!boxHit(SegBox(s2), layer)) {
        if (ZeroLength(s3)) zone.erase(zone.begin() + static_cast<std::ptrdiff_t>(i + 2));
        zone.erase(zone.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    // The first way may have failed at either test, so all the points it can have changed are
    // restored before the second way.
    s2.SetStartPoint(a2);
    s2.SetEndPoint(b2);
    s3.SetStartPoint(a3);
    // Second way: the middle segment moves forward to the third one's end.
    k = horizontal ? TPoint{b3.X, a1.Y} : TPoint{a1.X, b3.Y};
    // With the same points k is (100,0), giving (0,0)-(100,0)-(100,30).
    s2.SetStartPoint(k);
    s2.SetEndPoint(b3);
    s1.SetEndPoint(k);
    if (!boxHit(SegBox(s1), layer) && !boxHit(SegBox(s2), layer)) {
      // A following segment is pulled back to k and takes over the middle one's part, so both the
      // second and the third go. This relies on it running along the same axis as the moved middle
      // segment: (100,30)-(100,90) becomes (100,0)-(100,90).
      if (i + 3 < zone.size()) {
        zone[i + 3]->SetStartPoint(k);
        zone.erase(zone.begin() + static_cast<std::ptrdiff_t>(i + 1), zone.begin() + static_cast<std::ptrdiff_t>(i + 3));
      } else {
        zone.erase(zone.begin() + static_cast<std::ptrdiff_t>(i + 2));
      }
      continue;
    }
    s1.SetEndPoint(b1);
    s2.SetStartPoint(a2);
    s2.SetEndPoint(b2);
    ++i;
  }
}

// Replaces slanted segments and arcs by a horizontal and a vertical leg. A segment with no clear
// route stays as it is, and the later steps treat it as a break between orthogonal stretches.
void ExpandDiagonals(TSegRun& run, const TBoxHitSearch& boxHit) {
  auto legsClear = [&boxHit](const TTrackSeg& s, TPoint corner) {
    return !boxHit(EndsBox(s.GetStartPoint(), corner), s.GetLayer()) &&
           !boxHit(EndsBox(corner, s.GetEndPoint()), s.GetLayer());
  };
  // A lone segment has no neighbour to take a direction from, and the loop below would read past
  // the end of the run.
  if (run.size() == 1) {
    TTrackSeg& s = *run[0];
    if (!IsDiagonal(s)) return;
    const TPoint a = s.GetStartPoint(), b = s.GetEndPoint();
    if (!boxHit(SegBox(s), s.GetLayer())) BreakAt(run, 0, TPoint{b.X, a.Y});
    else if (legsClear(s, TPoint{a.X, b.Y})) BreakAt(run, 0, TPoint{a.X, b.Y});
    return;
  }
  for (std::size_t i = 0; i < run.size();) {
    TTrackSeg& s = *run[i];
    if (!IsDiagonal(s)) {
      ++i;
      continue;
    }
    const bool first = i == 0;
    const std::int32_t nm = SegMode(first ? *run[1] : *run[i - 1]);
    const TPoint a = s.GetStartPoint(), b = s.GetEndPoint();
    const TPoint across{b.X, a.Y};  // leaves horizontally
    const TPoint along{a.X, b.Y};   // leaves vertically
    TPoint corner;
    if (!boxHit(SegBox(s), s.GetLayer())) {
      // The leg beside the neighbour continues in the neighbour's direction, so no extra corner
      // appears there. After a horizontal segment, (0,0)-(30,30) breaks at (30,0). The first
      // segment looks at the one after it, so its second leg has to match and the choice is
      // reversed.
      const bool vertical = (nm == 1 && first) || (nm == 2 && !first) || (nm != 1 && nm != 2);
      corner = vertical ? along : across;
    } else {
      TPoint ca = along, cb = along;
      if (nm == 1) { ca = across; cb = along; }
      else if (nm == 2) { ca = along; cb = across; }
      // ca is the route that continues the neighbour's direction and cb the alternative; for the
      // first segment the neighbour lies at the other end, which swaps them.
      if (first && (nm == 1 || nm == 2)) std::swap(ca, cb);
      if (legsClear(s, ca)) corner = ca;
      else if (legsClear(s, cb)) corner = cb;
      else {
        ++i;
        continue;
      }
    }
    BreakAt(run, i, corner);
    i += 2;
  }
}

// Makes contacts between segments explicit so that the path can be walked again. Segments are cut
// where an end of another lies on them, which turns overlaps into identical pieces; duplicates are
// removed, and Rechain drops branches that do not lead to q. Two segments that cross without an
// end on either are not cut. A run of fewer than two segments is returned unchanged, even when p
// equals q.
void NormaliseRun(TSegRun& run, TPoint p, TPoint q) {
  if (run.size() < 2) return;
  for (std::size_t i = 0; i < run.size(); ++i) {
    // The size is read anew on every turn, so pieces appended by SplitAt are compared as well.
    for (std::size_t j = i + 1; j < run.size(); ++j) {
      bool splitJ = SplitAt(run, j, run[i]->GetStartPoint());
      splitJ = SplitAt(run, j, run[i]->GetEndPoint()) || splitJ;
      if (!splitJ) {
        SplitAt(run, i, run[j]->GetStartPoint());
        SplitAt(run, i, run[j]->GetEndPoint());
      }
    }
  }
  for (std::size_t i = 0; i < run.size(); ++i) {
    for (std::size_t j = i + 1; j < run.size();) {
      // A duplicate left in place would let Rechain walk back over a segment it has just used.
      if (SameEnds(*run[i], *run[j])) run.erase(run.begin() + static_cast<std::ptrdiff_t>(j));
      else ++j;
    }
  }
  Rechain(run, p, q);
  MergeCollinear(run);
}

// Cuts the corner between two perpendicular legs, where s1 ends at the point s2 starts from. The
// legs are changed only on success; a null result leaves them as they were. A cut as long as a leg
// reduces that leg to a point, which CutCorners removes.
std::unique_ptr<TTrackSeg> TryChamfer(TTrackSeg& s1, TTrackSeg& s2, std::int32_t halfWidth,
                                      const TLineHitSearch& lineHit) {
  TPoint start = s1.GetStartPoint();
  TPoint corner = s1.GetEndPoint();
  TPoint end = s2.GetEndPoint();
  std::int64_t g = OrthoLength(start, corner);
  std::int64_t e = OrthoLength(corner, end);
  if (g < halfWidth || e < halfWidth) return nullptr;
  // Both legs are cut back by the same distance, so the chamfer lies at 45
  // degrees; on a hit the shorter leg's cut is brought to a quarter.
  std::int64_t d = g < e ? g : e;
  // With legs of 100 and 160 and a half width of 5, the cuts tried are 100, 25 and 6; the next
  // falls below 5 and ends the search. The test for d above zero stops the loop when the half
  // width is zero.
  while (d >= halfWidth && d > 0) {
    TPoint a = Toward(corner, start, d);
    TPoint b = Toward(corner, end, d);
    if (!lineHit(a, b, s1.GetLayer())) {
      auto chamfer = CopyOf(s1, a, b);
      s1.SetEndPoint(a);
      s2.SetStartPoint(b);
      return chamfer;
    }
    d -= platform::Round(static_cast<double>(d) * 3 / 4);
  }
  return nullptr;
}

// First takes a quarter off the shorter leg at alternate corners, then replaces corners by
// chamfers where the line search finds room. The spare quarter keeps a chamfer from using up the
// whole leg and leaves a piece for the next corner.
void CutCorners(TSegRun& stretch, std::int32_t w, const TLineHitSearch& lineHit) {
  for (std::size_t pos = 0; pos + 1 < stretch.size(); pos += 2) {
    TTrackSeg& s1 = *stretch[pos];
    TTrackSeg& s2 = *stretch[pos + 1];
    std::int64_t l1 = OrthoLength(s1.GetStartPoint(), s1.GetEndPoint());
    std::int64_t l2 = OrthoLength(s2.GetStartPoint(), s2.GetEndPoint());
    if (l1 < l2) {
      // With legs of 40 and 100 the first is split into 10 and 30, so the chamfer starts from a
      // cut of 30. In the other branch the second leg is split the opposite way round, with its
      // spare quarter at the far end.
      TPoint m = Toward(s1.GetStartPoint(), s1.GetEndPoint(), platform::Round(static_cast<double>(l1) / 4));
      auto head = CopyOf(s1, s1.GetStartPoint(), m);
      s1.SetStartPoint(m);
      stretch.insert(stretch.begin() + static_cast<std::ptrdiff_t>(pos), std::move(head));
    } else {
      TPoint m = Toward(s2.GetStartPoint(), s2.GetEndPoint(), platform::Round(static_cast<double>(l2) * 3 / 4));
      auto tail = CopyOf(s2, m, s2.GetEndPoint());
      s2.SetEndPoint(m);
      stretch.insert(stretch.begin() + static_cast<std::ptrdiff_t>(pos + 2), std::move(tail));
    }
  }
  const std::int32_t half = static_cast<std::int32_t>(platform::Round(static_cast<double>(w) / 2));
  for (std::size_t i = 0; i + 1 < stretch.size();) {
    TTrackSeg& s1 = *stretch[i];
    TTrackSeg& s2 = *stretch[i + 1];
    std::int32_t m1 = LineMode(s1);
    std::int32_t m2 = LineMode(s2);
    // Spare quarters lie in line with their leg and have the same mode, so the joint between them
    // is passed over.
    if (m1 == m2 || m1 < 1 || m1 > 2 || m2 < 1 || m2 > 2) {
      ++i;
      continue;
    }
    auto chamfer = TryChamfer(s1, s2, half, lineHit);
    if (!chamfer) {
      ++i;
      continue;
    }
    stretch.insert(stretch.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(chamfer));
    // s2 now follows the chamfer; drop either leg that the chamfer used up.
    std::size_t next = i + 2;
    // The later index is erased first; erasing the first leg before it would shift the position of
    // s2.
    if (ZeroLength(*stretch[next])) stretch.erase(stretch.begin() + static_cast<std::ptrdiff_t>(next));
    if (ZeroLength(*stretch[i])) {
      stretch.erase(stretch.begin() + static_cast<std::ptrdiff_t>(i));
      next = i + 1;
    }
    i = next;
  }
}

// Cuts the run into pieces that keep its order: zones, made of consecutive groups of three
// orthogonal segments whose common box is clear, and single segments for the rest. Ownership of
// the segments moves into the pieces and the run is left empty.
std::vector<TRunPiece> SplitClearZones(TSegRun& run, const TBoxHitSearch& boxHit) {
  std::vector<TRunPiece> pieces;
  TSegRun zone;
  auto closeZone = [&] {
    if (zone.empty()) return;
    pieces.push_back(TRunPiece{std::move(zone), true});
    zone.clear();
  };
  auto single = [&](std::unique_ptr<TTrackSeg> s) {
    closeZone();
    pieces.push_back(TRunPiece{});
    pieces.back().Segs.push_back(std::move(s));
  };
  // The tests read the segments where they are; they leave the run only once decided.
  std::vector<const TTrackSeg*> at;
  // Segments already moved out leave null pointers in the run, and the tail test may look back at
  // them. These plain pointers stay valid because a move changes the owner, not the address.
  for (const auto& s : run) at.push_back(s.get());
  const std::size_t n = run.size();
  auto clearThree = [&](std::size_t k) {
    const TTrackSeg &a = *at[k], &b = *at[k + 1], &c = *at[k + 2];
    return IsOrthogonal(a) && IsOrthogonal(b) && IsOrthogonal(c) &&
           !boxHit(Union(Union(SegBox(a), SegBox(b)), SegBox(c)), a.GetLayer());
  };
  std::size_t i = 0;
  while (i + 3 <= n) {
    if (clearThree(i)) {
      for (std::size_t k = i; k < i + 3; ++k) zone.push_back(std::move(run[k]));
      i += 3;
    } else {
      single(std::move(run[i]));
      ++i;
    }
  }
  if (i < n) {
    // The tail: the last three segments decide together; the ones left join
    // the current zone when they continue it, else start a zone of their own.
    if (n >= 3 && clearThree(n - 3)) {
      if (!zone.empty() && zone.back()->GetEndPoint() != run[i]->GetStartPoint()) closeZone();
      for (std::size_t k = i; k < n; ++k) zone.push_back(std::move(run[k]));
    } else {
      for (std::size_t k = i; k < n; ++k) single(std::move(run[k]));
    }
  }
  closeZone();
  run.clear();
  return pieces;
}

namespace {

void JoinPieces(TSegRun& run, std::vector<TRunPiece>& pieces) {
  run.clear();
  for (TRunPiece& piece : pieces)
    for (auto& s : piece.Segs) run.push_back(std::move(s));
}

}  // namespace

namespace {

// The outer end of the run's end segment `s` beside its neighbour `n`: the
// point at which s is stored to begin (first) or finish (last), unless s is
// stored the other way round, joining n only with that point; the chain
// would otherwise be walked from, or to, the joint and lose s.
TPoint OuterEnd(const TTrackSeg& s, const TTrackSeg* n, bool first) {
  const TPoint outer = first ? s.GetStartPoint() : s.GetEndPoint();
  const TPoint inner = first ? s.GetEndPoint() : s.GetStartPoint();
  if (n == nullptr) return outer;
  auto joins = [n](TPoint pt) { return pt == n->GetStartPoint() || pt == n->GetEndPoint(); };
  // For a first segment stored as (50,0)-(0,0) beside a neighbour starting at (50,0), the stored
  // start is the joint, so (0,0) is returned. When both ends or neither touch the neighbour, the
  // stored order is kept.
  return joins(outer) && !joins(inner) ? inner : outer;
}

}  // namespace

void SmoothRun(TSegRun& run, std::uint8_t mode, std::int32_t w, const TSmoothSearches& searches) {
  if (run.empty()) return;
  const std::size_t n = run.size();
  // Both ends are fixed before any step runs, because the steps split, reverse and reorder
  // segments and the first and last entries then no longer mark the ends.
  const TPoint p = OuterEnd(*run.front(), n > 1 ? run[1].get() : nullptr, true);
  const TPoint q = OuterEnd(*run.back(), n > 1 ? run[n - 2].get() : nullptr, false);
  ExpandDiagonals(run, searches.BoxHit);
  NormaliseRun(run, p, q);
  PushOutRun(run, p, q, w, searches.Obstacles, searches.BoxHit);
  for (int pass = 0; pass < 4; ++pass) {
    // The zones are formed anew in each pass: removing segments shifts the groups of three, so a
    // jog that straddled two pieces can fall inside one zone next time.
    std::vector<TRunPiece> pieces = SplitClearZones(run, searches.BoxHit);
    for (TRunPiece& piece : pieces)
      if (piece.Zone) RemoveJogs(piece.Segs, searches.BoxHit);
    JoinPieces(run, pieces);
    Rechain(run, p, q);
    NormaliseRun(run, p, q);
  }
  PushOutRun(run, p, q, w, searches.Obstacles, searches.BoxHit);
  if (mode == 2) {
    std::vector<TRunPiece> stretches;
    for (auto& s : run) {
      const bool orthogonal = IsOrthogonal(*s);
      // Neighbouring orthogonal segments share a stretch and a slanted one stands alone, so
      // horizontal, vertical, slanted, horizontal gives three stretches of 2, 1 and 1.
      if (stretches.empty() || !orthogonal || !stretches.back().Zone) stretches.push_back(TRunPiece{{}, orthogonal});
      stretches.back().Segs.push_back(std::move(s));
    }
    for (TRunPiece& stretch : stretches)
      if (stretch.Zone) CutCorners(stretch.Segs, w, searches.LineHit);
    JoinPieces(run, stretches);
    // Merging joins the spare quarters from CutCorners to their legs again, including those at
    // corners where no chamfer fitted.
    Rechain(run, p, q);
    MergeCollinear(run);
    DropZeroLength(run);
  }
  // Normalising empties a run of two or more segments that closes on itself;
  // a single one that does is only a point.
  if (p == q) run.clear();
}

}  // namespace board
