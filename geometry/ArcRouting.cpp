/*
 * Finds where circular arcs meet other arcs, line segments and widened obstacle outlines, and
 * picks the contact that a routed arc reaches first. The crossing routines intersect whole circles
 * or lines, keep the points that lie on both figures, and let ends shared by the figures replace
 * computed points. The obstacle routines first widen the obstacle for track width and clearance,
 * so that the routed arc can be handled as a curve without width, then collect its crossings with
 * that outline and choose among them. Angles are in degrees and restart at 0 after a full turn,
 * which is why the ordering code has separate branches for arcs that pass angle 0.
 */
#include "geometry/ArcRouting.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "geometry/ArcGeometry.h"
#include "geometry/CircleArcCrossing.h"
#include "geometry/GeoBasic.h"
#include "geometry/GeoInternal.h"

using geo::Diff;

namespace {

using geo::B;
using geo::Store;

// Makes each output optional: a null destination is skipped, so callers may ask only for the
// results they need.
inline void Put(TPoint* dst, TPoint v) {
  if (dst != nullptr) *dst = v;
}

inline TPoint Pt(std::int32_t x, std::int32_t y) { return TPoint{x, y}; }

using geo::Same;

// The order of the arguments matters. Some routines measure from the centre to the point, others
// from the point toward the centre, which differs by 180 degrees. A range and the angle tested
// against it must use the same order.
inline double Angle(TPoint from, TPoint to) { return GetAngle(from.X, from.Y, to.X, to.Y); }

inline std::int32_t Distance(TPoint a, TPoint b) { return GetDistance(a.X, a.Y, b.X, b.Y); }

inline TPoint Rotate(TPoint p, TPoint about, double degrees) {
  TPoint t{};
  RotatePoint(&t, p.X, p.Y, about.X, about.Y, degrees);
  return t;
}

// X lies on the counter-clockwise arc S->E about C.
inline bool OnArc(TPoint x, TPoint c, TPoint s, TPoint e) {
  // Equal start and end directions count as the full circle, so an arc with S = E accepts every
  // point.
  return IsAngleInArcStartAndEnd(Angle(c, s), Angle(c, e), Angle(c, x)) == 1;
}

// Of n computed crossings (0..2) keeps those that pass: P first, Q moving into P
// when P fails; two equal kept points count once.
std::int32_t KeepCrossings(std::int32_t n, bool pKept, bool qKept, TPoint& p, TPoint& q) {
  // The test on n cannot be dropped: GetTwoArcCrossPoint works out pKept even when n is 0, and P
  // then holds no crossing.
  std::int32_t count = (n >= 1 && pKept) ? 1 : 0;
  if (n == 2 && qKept) {
    if (count == 0) {
      p = q;
      count = 1;
    } else {
      count = 2;
    }
  }
  // Snapping can move both crossings onto the same end, so equality is tested here, after the
  // points have reached their final values.
  if (count == 2 && Same(p, q)) {
    q = Pt(0, 0);
    count = 1;
  }
  // Only the first count points have a meaning. When Q was rejected or moved into P, it still
  // holds its old value.
  return count;
}

// The first arc's ends that are also ends of the other figure override the
// computed crossings, so that figures meeting at an end report exactly that end.
std::int32_t ApplySharedEnds(TPoint s, TPoint e, TPoint o1, TPoint o2, std::int32_t count, TPoint& p,
                             TPoint& q) {
  const bool startShared = Same(s, o1) || Same(s, o2);
  const bool endShared = Same(e, o1) || Same(e, o2);
  if (startShared && endShared) {
    p = s;
    q = e;
    return 2;
  }
  // Both flags are false here, since the case of two shared ends has already returned.
  if (startShared == endShared) return count;
  // One shared end only replaces a crossing that was already counted, so a count of 0 stays 0.
  // With two crossings the one nearer to the shared end gives way, and at equal distance P does.
  const TPoint x = startShared ? s : e;
  if (count == 1) {
    p = x;
  } else if (count == 2) {
    if (Distance(q, x) < Distance(p, x)) {
      q = x;
    } else {
      p = x;
    }
  }
  return count;
}

// Up to 16 distinct contact points (four arcs and four sides, two each at most).
struct ContactList {
  std::array<TPoint, 16> points{};
  std::int32_t count = 0;

  void Add(TPoint x) {
    // Neighbouring pieces of an outline share their end points, so a contact at a joint is found
    // twice. Only exactly equal coordinates are merged.
    for (std::int32_t i = 0; i < count; ++i) {
      if (Same(points[i], x)) return;
    }
    if (count < static_cast<std::int32_t>(points.size())) points[count++] = x;
  }
};

// The contact met first along the routed arc S->E about C (S and E as given,
// exchanged when reverse is 1); angles are directions toward the centre.
TPoint FirstContact(const ContactList& list, TPoint s, TPoint e, TPoint c, GBool reverse) {
  // The comparisons below read w0 to x0 as a counter-clockwise range. Going forward, the first
  // contact is the one nearest w0; with reverse it is the one nearest x0.
  if (reverse == 1) std::swap(s, e);
  const double w0 = Angle(s, c);
  const double x0 = Angle(e, c);
  // The list must hold at least one contact; the callers return 0 beforehand when it is empty.
  TPoint best = list.points[0];
  for (std::int32_t i = 1; i < list.count; ++i) {
    const TPoint k = list.points[i];
    const double g = Angle(best, c);
    const double h = Angle(k, c);
    bool replace = false;
    // The range does not pass angle 0, so plain comparison gives the order. For 60 to 150 with
    // contacts at 120 and 80, forward picks 80 and reverse picks 120.
    if (x0 > w0) {
      replace = reverse == 1 ? g < h : g > h;
    } else if (reverse == 1) {
      // The range passes angle 0, say w0 = 300 and x0 = 40, and is walked down from 40 through 0
      // to 300. Between 10 and 30 the larger, 30, comes first; 10 comes before 350; and 350 comes
      // before 310.
      if (g <= x0 && h <= x0) {
        replace = g < h;
      } else {
        replace = h < x0 || (g >= w0 && h >= w0 && h > g);
      }
    } else {
      // The same wrapped range walked upward from 300 through 0 to 40: 310 comes before 350, 350
      // comes before 10, and 10 comes before 30. Comparing 350 with 10 by size alone would choose
      // the wrong one.
      if (g >= w0 && h >= w0) {
        replace = h < g;
      } else {
        replace = h >= w0 || (g <= x0 && h <= x0 && h < g);
      }
    }
    if (replace) best = k;
  }
  return best;
}

// Outline of an arc track: two offset arcs about the centre, or one circle for a
// short arc (sweep under 90 degrees and chord under 370630 units).
struct TrackOutline {
  // Selects which fields are filled: the outer and inner ones when true, circleRadius when false.
  // The centre is set in both cases, and the unused fields stay 0.
  bool isArcs = true;
  TPoint outerStart{}, outerEnd{}, innerStart{}, innerEnd{};
  std::int32_t outerRadius = 0, innerRadius = 0;
  TPoint centre{};
  std::int32_t circleRadius = 0;
};

constexpr std::int32_t kShortArcChord = 370630;

// Builds the outline from the arc's ends, centre and radius, with w as the full width. Sums are
// formed in 64 bits before Store reduces them to coordinates.
TrackOutline ArcOutline(TPoint s, TPoint e, TPoint c, std::int32_t r, std::int32_t w) {
  TrackOutline out;
  out.centre = c;
  const double alpha = Angle(c, s);
  const double beta = Angle(c, e);
  // Counter-clockwise sweep from S to E. For alpha = 350 and beta = 20 it is 20 + 360 - 350 = 30;
  // equal directions give 0.
  const double sweep = beta >= alpha ? beta - alpha : beta + 360.0 - alpha;
  // Both limits are strict: a sweep of exactly 90 degrees, or a chord of exactly 370630, still
  // gives two arcs.
  if (sweep < 90.0 && Distance(s, e) < kShortArcChord) {
    out.isArcs = false;
    // The circle lies about the arc's own centre and adds the whole w, while the offset arcs below
    // move by half of it. With r = 100000 and w = 20000 it is 120000, against an outer radius of
    // 110000.
    out.circleRadius = Store(static_cast<std::int64_t>(r) + w);
    return out;
  }
  const std::int32_t h = platform::Half(w);
  // Each end is laid on the positive x axis about C, moved by h along it and turned back.
  auto offset = [&](TPoint end, double angle, std::int32_t by) {
    // After the turn, a move along x is a move along the radius. With C at (0, 0), S at (0, 50000)
    // and w = 20000, S turns to (50000, 0); adding 10000 and turning back gives the outer start
    // (0, 60000), and subtracting it gives the inner start (0, 40000).
    const TPoint onAxis = Rotate(end, c, -angle);
    return Rotate(Pt(Store(static_cast<std::int64_t>(onAxis.X) + by), onAxis.Y), c, angle);
  };
  out.outerStart = offset(s, alpha, h);
  out.outerEnd = offset(e, beta, h);
  out.innerStart = offset(s, alpha, -h);
  out.innerEnd = offset(e, beta, -h);
  out.outerRadius = Store(static_cast<std::int64_t>(r) + h);
  out.innerRadius = Store(static_cast<std::int64_t>(r) - h);
  return out;
}

// Crossings of the routed arc S->E about C (radius r) with another arc; count in first.
std::pair<std::int32_t, std::array<TPoint, 2>> ArcCrossings(TPoint s, TPoint e, TPoint c, std::int32_t r, TPoint os,
                                                             TPoint oe, TPoint oc, std::int32_t orad) {
  std::array<TPoint, 2> found{};
  const std::int32_t n = GetArcAndArcIntersectPointWithSameLine(s.X, s.Y, e.X, e.Y, c.X, c.Y, r, os.X, os.Y, oe.X,
                                                                oe.Y, oc.X, oc.Y, orad, &found[0], &found[1]);
  return {n, found};
}

// Adds the first n of the found points to the list.
void AddFound(ContactList& list, std::int32_t n, const std::array<TPoint, 2>& found) {
  // The test i < 2 keeps the loop inside the two-element array whatever count is passed in.
  for (std::int32_t i = 0; i < n && i < 2; ++i) list.Add(found[i]);
}

}  // namespace

// ---- Crossings ----

std::int32_t GetTwoArcCrossPoint(double r1, std::int32_t c1x, std::int32_t c1y, std::int32_t s1x, std::int32_t s1y,
                                 std::int32_t e1x, std::int32_t e1y, double r2, std::int32_t c2x, std::int32_t c2y,
                                 std::int32_t s2x, std::int32_t s2y, std::int32_t e2x, std::int32_t e2y, TPoint* p,
                                 TPoint* q, GBool* touching, GBool* sameArc) {
  // Three cases fill the candidates: both ends in common, concentric circles, and circles with
  // distinct centres. All of them then pass through ApplySharedEnds before anything is written.
  const TPoint c1 = Pt(c1x, c1y), s1 = Pt(s1x, s1y), e1 = Pt(e1x, e1y);
  const TPoint c2 = Pt(c2x, c2y), s2 = Pt(s2x, s2y), e2 = Pt(e2x, e2y);
  TPoint rp{0, 0}, rq{0, 0};
  bool touch = false;
  bool same = false;
  std::int32_t count = 0;

  const std::int64_t dx = std::llabs(Diff(c1x, c2x));
  const std::int64_t dy = std::llabs(Diff(c1y, c2y));
  // Two tolerances apply. An offset of (0, 3) counts as concentric, while (1, 1) is only nearly
  // equal, because concentric needs one coordinate to match exactly. Such a pair goes on to the
  // general circle crossing unless the ends coincide.
  const bool nearlyEqualCentres = dx <= 3 && dy < 4;
  const bool concentric = (dx == 0 && dy < 4) || (dy == 0 && dx <= 3);

  if ((Same(s1, s2) && Same(e1, e2)) || (Same(s1, e2) && Same(e1, s2))) {
    // The shared-end rule below makes P = S1 and Q = E1.
    count = 2;
    // Exchanged ends also reach this line. On one circle the two arcs then cover complementary
    // stretches, so the flag tells of a common circle and common ends, not of the same stretch.
    same = r1 == r2 && nearlyEqualCentres;
  } else if (concentric) {
    // Concentric circles with different radii cannot meet, so the count stays 0. The radii are
    // compared exactly.
    if (r1 == r2) {
      // Ends of each arc that lie on the other, in the order S1, E1, S2, E2.
      const std::array<std::pair<TPoint, bool>, 4> ends = {{{s1, OnArc(s1, c2, s2, e2)},
                                                            {e1, OnArc(e1, c2, s2, e2)},
                                                            {s2, OnArc(s2, c1, s1, e1)},
                                                            {e2, OnArc(e2, c1, s1, e1)}}};
      // On a common circle the overlap is bounded by ends that lie on the other arc. For arcs 0 to
      // 90 and 45 to 135, E1 at 90 and S2 at 45 qualify, giving P = E1 and Q = S2. For 0 to 90 and
      // 90 to 180, S2 equals E1 and is skipped, leaving one point.
      for (const auto& [end, onOther] : ends) {
        if (count == 2) break;
        if (!onOther) continue;
        if (count == 1) {
          if (Same(end, rp)) continue;
          rq = end;
        } else {
          rp = end;
        }
        ++count;
      }
      same = count == 2;
    }
  } else {
    const std::int32_t n = GetCircleAndCircleCrossPoint(c1x, c1y, r1, c2x, c2y, r2, &rp, &rq);
    const std::array<TPoint, 4> snapEnds = {s1, e1, s2, e2};
    // Snapping comes before the arc tests, so the point that is tested is also the point that is
    // delivered.
    if (n >= 1) geo::SnapToEnds(&rp, snapEnds.data(), 4);
    if (n == 2) geo::SnapToEnds(&rq, snapEnds.data(), 4);
    const bool pKept = OnArc(rp, c1, s1, e1) && OnArc(rp, c2, s2, e2);
    const bool qKept = n == 2 && OnArc(rq, c1, s1, e1) && OnArc(rq, c2, s2, e2);
    count = KeepCrossings(n, pKept, qKept, rp, rq);
    // Describes the full circles, not the arcs: touching can be 1 while the count is 0, when the
    // single common point lies outside one of the arcs.
    touch = n == 1;
  }

  count = ApplySharedEnds(s1, e1, s2, e2, count, rp, rq);
  // Both points are written whatever the count, so the caller's old values are lost even when
  // nothing was found. GetArcAndLineSegMentCrossPoint behaves differently here.
  Put(p, rp);
  Put(q, rq);
  if (touching != nullptr) *touching = B(touch);
  if (sameArc != nullptr) *sameArc = B(same);
  return count;
}

// Intersects the full circle with the line through P1 and P2, then keeps the points that lie on
// both the arc and the segment. The return value is the number of points written.
std::int32_t GetArcAndLineSegMentCrossPoint(double r, std::int32_t cx, std::int32_t cy, std::int32_t sx,
                                            std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t x1,
                                            std::int32_t y1, std::int32_t x2, std::int32_t y2, TPoint* p, TPoint* q,
                                            GBool* touching) {
  const TPoint c = Pt(cx, cy), s = Pt(sx, sy), e = Pt(ex, ey);
  const TPoint p1 = Pt(x1, y1), p2 = Pt(x2, y2);
  TPoint rp{0, 0}, rq{0, 0};
  bool touch = false;
  std::int32_t count = 0;

  // Equal ends define no line, so the crossing step is skipped and the count enters the shared-end
  // rule as 0.
  if (!Same(p1, p2)) {
    const std::int32_t n = GetCircleAndLineCrossPoint(cx, cy, r, x1, y1, x2, y2, &rp, &rq);
    const std::array<TPoint, 4> snapEnds = {s, e, p1, p2};
    if (n >= 1) geo::SnapToEnds(&rp, snapEnds.data(), 4);
    if (n == 2) geo::SnapToEnds(&rq, snapEnds.data(), 4);
    // On the segment: within P1..P2 once the segment is laid along the x axis from P1.
    const double lambda = Angle(p1, p2);
    // P2 and each crossing go through the same turn and rounding, so a crossing snapped to P2
    // lands exactly on endX and is kept. For P1 (0, 0) and P2 (30000, 40000), endX is 50000; the
    // point (15000, 20000) turns to x = 25000 and passes, while (60000, 80000) turns to 100000 and
    // fails.
    const std::int32_t endX = Rotate(p2, p1, -lambda).X;
    auto kept = [&](TPoint x) {
      const std::int32_t xx = Rotate(x, p1, -lambda).X;
      return x1 <= xx && xx <= endX && OnArc(x, c, s, e);
    };
    const bool pKept = n >= 1 && kept(rp);
    const bool qKept = n == 2 && kept(rq);
    count = KeepCrossings(n, pKept, qKept, rp, rq);
    // As with two arcs, this reports that the line touches the circle, even if the point is then
    // rejected.
    touch = n == 1;
  }

  count = ApplySharedEnds(s, e, p1, p2, count, rp, rq);
  // Only delivered points are written; with no crossing the caller's points stay.
  if (count >= 1) Put(p, rp);
  if (count >= 2) Put(q, rq);
  if (touching != nullptr) *touching = B(touch);
  return count;
}

// Returns 1 and the crossing nearest to P1, so the order of the segment's ends matters. At equal
// distance the first crossing is kept. With a null input or no crossing it returns 0 and leaves
// the output alone.
GBool GetCrossPointDLineArc(const TPoint* p1, const TPoint* p2, const TPoint* s, const TPoint* e, const TPoint* c,
                            TPoint* p) {
  if (p1 == nullptr || p2 == nullptr || s == nullptr || e == nullptr || c == nullptr) return 0;
  TPoint a{}, b{};
  const std::int32_t n =
      GetArcAndLineSegInterSectPoint(s->X, s->Y, e->X, e->Y, c->X, c->Y, p1->X, p1->Y, p2->X, p2->Y, &a, &b);
  if (n <= 0) return 0;
  TPoint nearest = a;
  if (n >= 2 && Distance(b, *p1) < Distance(a, *p1)) nearest = b;
  Put(p, nearest);
  return 1;
}

// The result is a kind, not a count: 0 for nothing reported, 1 for a crossing of two different
// circles, 2 when both arcs lie on one circle and the first runs into the second. Of two
// crossings, the first one met from S1 is delivered.
std::int32_t GetCrossPointArcArc(const TPoint* s1, const TPoint* e1, std::int32_t r1, const TPoint* c1,
                                 const TPoint* s2, const TPoint* e2, std::int32_t r2, const TPoint* c2, TPoint* p) {
  if (s1 == nullptr || e1 == nullptr || c1 == nullptr || s2 == nullptr || e2 == nullptr || c2 == nullptr) return 0;
  const double a = Angle(*c1, *s1);
  const double b = Angle(*c1, *e1);
  const double c = Angle(*c2, *s2);
  const double d = Angle(*c2, *e2);

  if (Same(*c1, *c2) && r1 == r2) {
    // One circle: the first arc runs into the second where its end lies on it.
    if (IsAngleInArcStartAndEnd(c, d, b) == 1 && IsAngleInArcStartAndEnd(c, d, a) != 1) {
      Put(p, *e1);
      return 2;
    }
    return 0;
  }

  TPoint x{}, y{};
  const std::int32_t n = GetCircleAndCircleCrossPoint(c1->X, c1->Y, r1, c2->X, c2->Y, r2, &x, &y);
  std::array<TPoint, 2> kept{};
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < n && i < 2; ++i) {
    const TPoint cand = i == 0 ? x : y;
    if (IsAngleInArcStartAndEnd(a, b, Angle(*c1, cand)) == 1 &&
        IsAngleInArcStartAndEnd(c, d, Angle(*c2, cand)) == 1) {
      kept[count++] = cand;
    }
  }
  if (count == 0) return 0;
  TPoint first = kept[0];
  if (count == 2) {
    const double g = Angle(*c1, kept[0]);
    const double h = Angle(*c1, kept[1]);
    // Holds for an arc that does not pass angle 0. For an arc from 300 to 40 with crossings at 10
    // and 350, size alone favours 10; the correction below finds only 350 above the start and puts
    // it first.
    bool secondFirst = h < g;
    // An arc passing angle 0 meets the angles above its start before those at or below it.
    if (a >= b && (g > a) != (h > a)) secondFirst = h > a;
    if (secondFirst) first = kept[1];
  }
  Put(p, first);
  return 1;
}

// Reports the single crossing met first when travelling along the first arc, with reverse
// exchanging its ends so that pa to pb always serves as the range for the angle tests.
GBool GetCrossPointArcArc2(std::int32_t s1x, std::int32_t s1y, std::int32_t e1x, std::int32_t e1y, std::int32_t c1x,
                           std::int32_t c1y, GBool reverse, std::int32_t s2x, std::int32_t s2y, std::int32_t e2x,
                           std::int32_t e2y, std::int32_t c2x, std::int32_t c2y, TPoint* p) {
  const TPoint c1 = Pt(c1x, c1y), c2 = Pt(c2x, c2y), s2 = Pt(s2x, s2y), e2 = Pt(e2x, e2y);
  TPoint pa = Pt(s1x, s1y), pb = Pt(e1x, e1y);
  if (reverse != 0) std::swap(pa, pb);
  // Each radius is measured from the arc's start point as given, so an end at a slightly different
  // distance does not change it.
  const double r1 = static_cast<double>(GetDistance(s1x, s1y, c1x, c1y));
  const double r2 = static_cast<double>(GetDistance(s2x, s2y, c2x, c2y));
  // Directions from each point toward its centre.
  const double a = Angle(pa, c1);
  // Candidates must also be measured toward the centre, as the tests below do; an angle taken from
  // the centre would be half a turn off this range.
  const double b = Angle(pb, c1);
  const double c = Angle(s2, c2);
  const double d = Angle(e2, c2);

  std::array<TPoint, 2> found{};
  std::int32_t count = 0;
  if (Same(c1, c2) && r1 == r2) {
    // A point found later replaces one already held as the second.
    auto take = [&](TPoint x) {
      if (count == 0) {
        found[count++] = x;
      } else {
        found[1] = x;
        count = 2;
      }
    };
    if (IsAngleIn(a, c, d) == 1) take(pa);
    if (IsAngleIn(b, c, d) == 1) take(pb);
    // The second arc's ends are tried only while fewer than two points are held. If pa is already
    // held and both s2 and e2 pass, e2 ends up as the second point.
    if (count < 2) {
      if (IsAngleIn(c, a, b) == 1) take(s2);
      if (IsAngleIn(d, a, b) == 1) take(e2);
    }
  } else {
    TPoint x{}, y{};
    const std::int32_t n = GetCircleAndCircleCrossPoint(c1x, c1y, r1, c2x, c2y, r2, &x, &y);
    for (std::int32_t i = 0; i < n && i < 2; ++i) {
      const TPoint cand = i == 0 ? x : y;
      if (IsAngleIn(Angle(cand, c1), a, b) == 1 && IsAngleIn(Angle(cand, c2), c, d) == 1) found[count++] = cand;
    }
  }
  if (count == 0) return 0;

  TPoint result = found[0];
  if (count == 2) {
    const double m = Angle(found[0], c1);
    const double n = Angle(found[1], c1);
    bool second;
    // Forward travel starts at a, so the crossing soonest after a wins. For a = 300 and b = 40,
    // 350 beats 10 because it comes before the passage through 0; two crossings on the same side
    // of 0 are ordered by size.
    if (reverse == 0) {
      if (b > a) {
        second = n < m;
      } else if (n < a && a < m) {
        second = false;
      } else if (m < a && a < n) {
        second = true;
      } else {
        second = n < m;
      }
    } else {
      // Reverse travel starts at b and runs downward, so the larger angle wins. For a = 300 and b
      // = 40 the exception is 10 against 350: 10 is met first, before the passage through 0.
      if (b > a) {
        second = n > m;
      } else if (m <= b && b < n) {
        second = false;
      } else if (n < b && b < m) {
        second = true;
      } else {
        second = n > m;
      }
    }
    if (second) result = found[1];
  }
  Put(p, result);
  return 1;
}

// ---- Obstacle contacts ----

void GetArcExtendObject(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t cx,
                        std::int32_t cy, std::int32_t r, std::int32_t w, TPoint* outerStart, TPoint* outerEnd,
                        TPoint* outerCentre, std::int32_t* outerRadius, TPoint* innerStart, TPoint* innerEnd,
                        TPoint* innerCentre, std::int32_t* innerRadius, TPoint* circleCentre,
                        std::int32_t* circleRadius, GBool* isArcs) {
  // Only one group of outputs is written: the circle when isArcs is 0, the outer and inner arcs
  // when it is 1. The other group keeps the caller's values, so isArcs has to be read first.
  const TrackOutline o = ArcOutline(Pt(sx, sy), Pt(ex, ey), Pt(cx, cy), r, w);
  if (isArcs != nullptr) *isArcs = B(o.isArcs);
  if (!o.isArcs) {
    Put(circleCentre, o.centre);
    if (circleRadius != nullptr) *circleRadius = o.circleRadius;
    return;
  }
  Put(outerStart, o.outerStart);
  Put(outerEnd, o.outerEnd);
  Put(outerCentre, o.centre);
  if (outerRadius != nullptr) *outerRadius = o.outerRadius;
  Put(innerStart, o.innerStart);
  Put(innerEnd, o.innerEnd);
  Put(innerCentre, o.centre);
  if (innerRadius != nullptr) *innerRadius = o.innerRadius;
}

GBool GetBackPointofCircle2ArcSeg(std::int32_t ox, std::int32_t oy, std::int32_t orad, std::int32_t sx,
                                  std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t cx, std::int32_t cy,
                                  std::int32_t r, GBool reverse, std::int32_t w, std::int32_t clearance, TPoint* p) {
  const TPoint c = Pt(cx, cy);
  // Growing the circle by half the track width plus the clearance lets the track's centre line
  // stand for the whole track. A radius of 30000 with w = 20000 and a clearance of 5000 becomes
  // 45000.
  const std::int32_t grown = Store(static_cast<std::int64_t>(orad) + platform::Half(w) + clearance);
  // The routed arc's range as directions toward its centre.
  const double a = GetAngle(sx, sy, cx, cy);
  // The range stays S to E as given for both directions; reverse only changes which contact is
  // picked at the end.
  const double b = GetAngle(ex, ey, cx, cy);

  // The grown circle is the routed circle itself, so there are no separate crossings to choose
  // from and S is reported, whatever reverse says.
  if (grown == r && IsPointEquel(ox, oy, cx, cy) == 1) {
    Put(p, Pt(sx, sy));
    return 1;
  }

  TPoint x{}, y{};
  const std::int32_t n = GetCircleAndCircleCrossPoint(ox, oy, grown, cx, cy, r, &x, &y);
  std::array<TPoint, 2> found{};
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < n && i < 2; ++i) {
    const TPoint cand = i == 0 ? x : y;
    if (IsAngleIn(Angle(cand, c), a, b) == 1) found[count++] = cand;
  }
  if (count == 0) return 0;

  TPoint result = found[0];
  if (count == 2) {
    const double m = Angle(found[0], c);
    const double n2 = Angle(found[1], c);
    bool second;
    // Picks the contact nearest a going counter-clockwise. When the range passes 0, one at or
    // above a comes before one below it, as 350 before 10 for a = 300.
    if (reverse != 1) {
      if (a < b) {
        second = n2 < m;
      } else if (m >= a && a > n2) {
        second = false;
      } else if (n2 >= a && a > m) {
        second = true;
      } else {
        second = n2 < m;
      }
    } else {
      // Picks the contact nearest b going clockwise: the larger angle, except that in a range
      // passing 0 one at or below b comes before one above it.
      if (a < b) {
        second = n2 > m;
      } else if (m <= b && b < n2) {
        second = false;
      } else if (n2 <= b && b < m) {
        second = true;
      } else {
        second = n2 > m;
      }
    }
    if (second) result = found[1];
  }
  Put(p, result);
  return 1;
}

// Works in a frame where the rectangle is upright: the routed arc is turned back about the pivot,
// crossed with the rounded outline, and the contacts are turned forward again.
GBool GetBackPointof4RRec2WithArcSeg(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                     std::int32_t angle, std::int32_t rx, std::int32_t ry, std::int32_t sx,
                                     std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t cx,
                                     std::int32_t cy, std::int32_t r, GBool reverse, std::int32_t w,
                                     std::int32_t clearance, TPoint* p) {
  const TPoint pivot = Pt(rx, ry);
  // The angle arrives in ten-thousandths of a degree: 450000 is 45 degrees.
  const double turn = static_cast<double>(angle) / 10000.0;
  // The routed arc in the rectangle's own frame.
  TPoint s = Rotate(Pt(sx, sy), pivot, -turn);
  TPoint e = Rotate(Pt(ex, ey), pivot, -turn);
  const TPoint c = Rotate(Pt(cx, cy), pivot, -turn);
  // The exchange gives the crossing tests a counter-clockwise arc from s to e when the route runs
  // the other way.
  if (reverse == 1) std::swap(s, e);

  const std::int64_t g = static_cast<std::int64_t>(clearance) + platform::Half(w);
  const std::int32_t up = Store(top + g), down = Store(bottom - g);
  const std::int32_t outLeft = Store(left - g), outRight = Store(right + g);

  struct Corner {
    TPoint centre, from, to;
  };
  // Quarter circles of radius g about the rectangle's corners, each listed counter-clockwise
  // because the crossing test reads its ends in that order. With left = 0, top = 40000 and g =
  // 10000, the first runs from (0, 50000) to (-10000, 40000).
  const std::array<Corner, 4> corners = {{{Pt(left, top), Pt(left, up), Pt(outLeft, top)},
                                          {Pt(right, top), Pt(outRight, top), Pt(right, up)},
                                          {Pt(right, bottom), Pt(right, down), Pt(outRight, bottom)},
                                          {Pt(left, bottom), Pt(outLeft, bottom), Pt(left, down)}}};
  // The edges moved outward by g. Each joins the ends of two corner arcs, which closes the
  // outline.
  const std::array<std::pair<TPoint, TPoint>, 4> sides = {{{Pt(left, up), Pt(right, up)},
                                                           {Pt(outRight, top), Pt(outRight, bottom)},
                                                           {Pt(left, down), Pt(right, down)},
                                                           {Pt(outLeft, top), Pt(outLeft, bottom)}}};

  // Every contact is turned back into the board's frame before it joins the list.
  ContactList contacts;
  auto addBack = [&](std::int32_t n, const std::array<TPoint, 2>& found) {
    for (std::int32_t i = 0; i < n && i < 2; ++i) contacts.Add(Rotate(found[i], pivot, turn));
  };
  for (const Corner& k : corners) {
    const auto [n, found] = ArcCrossings(s, e, c, r, k.from, k.to, k.centre, Store(g));
    addBack(n, found);
  }
  for (const auto& [a, b] : sides) {
    std::array<TPoint, 2> found{};
    const std::int32_t n =
        GetArcAndLineSegInterSectPoint(s.X, s.Y, e.X, e.Y, c.X, c.Y, a.X, a.Y, b.X, b.Y, &found[0], &found[1]);
    addBack(n, found);
  }
  if (contacts.count == 0) return 0;
  // Takes the ends as passed in, not s and e: the contacts are back in the board's frame, and
  // FirstContact does its own exchange for reverse.
  Put(p, FirstContact(contacts, Pt(sx, sy), Pt(ex, ey), Pt(cx, cy), reverse));
  return 1;
}

// Treats the first arc as a track obstacle, outlined by two offset arcs and two round caps, or by
// a single circle when it is short, and finds where the second arc meets that outline.
GBool GetBackPointofARC2ArcSeg(std::int32_t s1x, std::int32_t s1y, std::int32_t e1x, std::int32_t e1y,
                               std::int32_t c1x, std::int32_t c1y, std::int32_t r1, std::int32_t w1, std::int32_t s2x,
                               std::int32_t s2y, std::int32_t e2x, std::int32_t e2y, std::int32_t c2x,
                               std::int32_t c2y, std::int32_t r2, GBool reverse, std::int32_t w2,
                               std::int32_t clearance, TPoint* p) {
  const TPoint s1 = Pt(s1x, s1y), e1 = Pt(e1x, e1y), c1 = Pt(c1x, c1y);
  const TPoint s2 = Pt(s2x, s2y), e2 = Pt(e2x, e2y), c2 = Pt(c2x, c2y);
  // ArcOutline halves this width, so each side moves out by half of both tracks plus one
  // clearance. For w1 = 20000, w2 = 10000 and a clearance of 5000, the width is 40000 and the
  // offset 20000.
  const std::int32_t width = Store(static_cast<std::int64_t>(w1) + w2 + 2 * static_cast<std::int64_t>(clearance));
  const TrackOutline o = ArcOutline(s1, e1, c1, r1, width);
  if (!o.isArcs) {
    // The circle already includes both widths and the clearance, so 0 is passed for each to avoid
    // growing it twice.
    return GetBackPointofCircle2ArcSeg(o.centre.X, o.centre.Y, o.circleRadius, s2x, s2y, e2x, e2y, c2x, c2y, r2,
                                       reverse, 0, 0, p);
  }
  // Matches the offset of the side arcs, 5000 + 15000 = 20000 in the example above, so the caps
  // meet them at their ends.
  const std::int32_t capRadius =
      Store(static_cast<std::int64_t>(clearance) + platform::Half64(static_cast<std::int64_t>(w1) + w2));
  // The order of the cap ends matters. Read counter-clockwise, inner to outer at S1 and outer to
  // inner at E1 make the caps bulge away from the track; exchanged, they would curve back over it.
  const std::array<std::array<TPoint, 3>, 4> outline = {{{o.outerStart, o.outerEnd, c1},
                                                         {o.innerStart, o.innerEnd, c1},
                                                         {o.innerStart, o.outerStart, s1},
                                                         {o.outerEnd, o.innerEnd, e1}}};
  const std::array<std::int32_t, 4> radii = {o.outerRadius, o.innerRadius, capRadius, capRadius};
  ContactList contacts;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto [n, found] = ArcCrossings(s2, e2, c2, r2, outline[i][0], outline[i][1], outline[i][2], radii[i]);
    AddFound(contacts, n, found);
  }
  if (contacts.count == 0) return 0;
  Put(p, FirstContact(contacts, s2, e2, c2, reverse));
  return 1;
}
