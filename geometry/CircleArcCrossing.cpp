/*
 * Finds where circles, arcs, lines, segments and box sides meet, taking and returning whole units
 * while the algebra runs in mils of 10000 units. The pattern is shared: cross the full circle with
 * an infinite line or another full circle, then throw out candidates that miss the arc or the
 * segment. ArcAgainstSegment does this for the yes/no test, the nearest-point routine and the
 * polygon test; the routines that return up to two arc crossings filter the results of the two
 * plain circle functions instead. No state survives a call, so the returned count or flag is what
 * tells a caller which output points hold a result.
 */
#include "geometry/CircleArcCrossing.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <utility>

#include "geometry/ArcGeometry.h"
#include "geometry/GeoBasic.h"
#include "geometry/GeoInternal.h"
#include "geometry/LineGeometry.h"

namespace {

using geo::Extended;

using geo::Mil;
using geo::Same;

// A value in mils back to a whole unit.
std::int32_t Unit(Extended mils) { return geo::RoundCoord(mils * 10000.0L); }


// An angle reduced below 360 by one subtraction.
double Below360(double a) { return a >= 360.0 ? a - 360.0 : a; }

// The directions from the centre that an arc covers, as lo..hi with hi >= lo.
struct AngleRange {
  double lo;
  double hi;
  // A range across zero has hi above 360, so the direction is tried a second time one turn later.
  // With lo 350 and hi 370, direction 5 fails as 5 but passes as 365.
  bool Holds(double a) const { return (lo <= a && a <= hi) || (lo <= a + 360.0 && a + 360.0 <= hi); }
};

AngleRange ArcRange(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t cx,
                    std::int32_t cy, bool reverse, bool fullWhenClosed) {
  // A closed arc is a full circle only when the caller asks for it. Otherwise equal ends give lo
  // equal to hi, a range that holds a single direction.
  if (fullWhenClosed && sx == ex && sy == ey) return {0.0, 360.0};
  double first = Below360(SetDegree(sx, sy, cx, cy));
  double second = Below360(SetDegree(ex, ey, cx, cy));
  // A reversed arc covers the same directions as the counter-clockwise arc with its ends
  // exchanged, so after the swap one range form serves both.
  if (reverse) std::swap(first, second);
  return {first, second < first ? second + 360.0 : second};
}

// Whether a point lies on the segment P1P2 within 10 units, seen from the segment's midpoint.
bool OnSegment(TPoint k, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // The sum is formed in 64 bits because two large coordinates of the same sign can overflow 32
  // bits before they are halved.
  const auto mx = static_cast<std::int32_t>(platform::Half64(static_cast<std::int64_t>(x1) + x2));
  const auto my = static_cast<std::int32_t>(platform::Half64(static_cast<std::int64_t>(y1) + y2));
  const double along = SetDegree(x1, y1, x2, y2);
  TPoint t1{}, t2{}, tk{};
  // Turning both ends about the midpoint lays the segment flat, so the box drawn around it is thin
  // and does not grow with the slope.
  RotatePoint(&t1, x1, y1, mx, my, -along);
  RotatePoint(&t2, x2, y2, mx, my, -along);
  // The candidate is turned by its own direction from the midpoint, which puts it on the same flat
  // line at its true distance. The box test therefore compares that distance with half the length
  // and does not see a sideways offset, so callers must pass points that already lie on the line
  // through P1 and P2.
  RotatePoint(&tk, k.X, k.Y, mx, my, -SetDegree(k.X, k.Y, mx, my));
  TRect box{};
  GetBox(&box, t1.X, t1.Y, t2.X, t2.Y, 10);
  return IsPointInBox(tk.X, tk.Y, box.Left, box.Top, box.Right, box.Bottom, 1) == 1;
}

// The shared test of an arc against a segment: how many of the two circle
// candidates pass, and which. Candidates are tried K first, then L.
struct ArcLineHits {
  // A root that fails the tests still leaves its coordinates in k or l, so read a point only when
  // its flag is set.
  bool kHit = false;
  bool lHit = false;
  TPoint k{};
  TPoint l{};
};

// Crosses the full circle with the endless line, then filters both roots by segment, arc range and
// circle. K is the root with the larger y on a vertical line and with the larger x on the others;
// callers that prefer K on a tie depend on that order.
ArcLineHits ArcAgainstSegment(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                              std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t x1, std::int32_t y1,
                              std::int32_t x2, std::int32_t y2, bool reverse, bool fullWhenClosed) {
  ArcLineHits hits;
  const AngleRange range = ArcRange(sx, sy, ex, ey, cx, cy, reverse, fullWhenClosed);
  const Extended cxm = Mil(cx), cym = Mil(cy), rm = Mil(r);
  const Extended x1m = Mil(x1), y1m = Mil(y1), x2m = Mil(x2), y2m = Mil(y2);
  bool oblique = false;
  Extended kx = 0, ky = 0, lx = 0, ly = 0;  // the oblique roots in mils
  if (x1 == x2) {
    const Extended s2 = rm * rm - (x1m - cxm) * (x1m - cxm);
    // The root must be strictly positive, so a vertical line that exactly touches the circle gives
    // no hit, as in the oblique case.
    if (!(s2 > 0)) return hits;
    const Extended s = std::sqrt(s2);
    hits.k = {x1, Unit(cym + s)};
    hits.l = {x1, Unit(cym - s)};
  } else if (y1 == y2) {
    const Extended s2 = rm * rm - (y1m - cym) * (y1m - cym);
    // A line that passes the circle by has no crossing (the root of a negative is no point).
    if (s2 < 0) return hits;
    // At exactly the radius s is 0, and K and L become the same point.
    const Extended s = std::sqrt(s2);
    hits.k = {Unit(cxm + s), y1};
    hits.l = {Unit(cxm - s), y1};
  } else {
    oblique = true;
    const Extended k = (y2m - y1m) / (x2m - x1m);
    const Extended b = y1m - k * x1m;
    // Putting y = k*x + b into the circle equation gives qa*x^2 + qb*x + qc = 0. For radius 5
    // about the origin and y = x + 1, qa is 2, qb is 2 and qc is -24; the discriminant is 196 and
    // its root 14, so K is (3, 4) and L is (-4, -3).
    const Extended qa = k * k + 1.0L;
    const Extended qb = 2.0L * k * b - 2.0L * k * cym - 2.0L * cxm;
    const Extended qc = cym * cym + b * b + cxm * cxm - 2.0L * cym * b - rm * rm;
    const Extended disc = qb * qb - 4.0L * qa * qc;
    if (!(disc > 0)) return hits;
    const Extended root = std::sqrt(disc);
    kx = (-qb + root) / (2.0L * qa);
    lx = (-qb - root) / (2.0L * qa);
    ky = b + k * kx;
    ly = b + k * lx;
    hits.k = {Unit(kx), Unit(ky)};
    hits.l = {Unit(lx), Unit(ly)};
  }
  // The oblique roots must also lie on the circle, to a thousandth of a square mil.
  const auto onCircle = [&](Extended x, Extended y) {
    // A nearly vertical line has a huge slope and intercept, and the cancelled digits can move a
    // root off the circle; such a root is dropped here. Axis-parallel lines must skip the check
    // because their x and y arguments are still 0.
    return !oblique || std::fabs((x - cxm) * (x - cxm) + (y - cym) * (y - cym) - rm * rm) < 0.001L;
  };
  // Segment and direction are tested on the rounded point that the caller will receive, the circle
  // on the unrounded root, where rounding would swamp the small tolerance.
  const auto passes = [&](TPoint p, Extended x, Extended y) {
    return OnSegment(p, x1, y1, x2, y2) && range.Holds(Below360(SetDegree(p.X, p.Y, cx, cy))) && onCircle(x, y);
  };
  hits.kHit = passes(hits.k, kx, ky);
  hits.lHit = passes(hits.l, lx, ly);
  return hits;
}

// Whether a point's direction from the centre lies on the counter-clockwise arc S..E.
bool OnArc(TPoint x, std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t cx,
           std::int32_t cy) {
  // GetAngle takes the centre first, while SetDegree in ArcRange takes it last. Swapping the pairs
  // turns a direction by half a circle.
  return IsAngleInArcStartAndEnd(GetAngle(cx, cy, sx, sy), GetAngle(cx, cy, ex, ey), GetAngle(cx, cy, x.X, x.Y)) ==
         1;
}

// Unrounded distance from C to S in units.
double Radius(std::int32_t sx, std::int32_t sy, std::int32_t cx, std::int32_t cy) {
  // The start point alone sets the radius, so an arc end that lies slightly off the circle has no
  // influence on the crossings.
  const Extended dx = Mil(geo::Diff(sx, cx));
  const Extended dy = Mil(geo::Diff(sy, cy));
  return static_cast<double>(10000.0L * std::sqrt(dx * dx + dy * dy));
}

}  // namespace

// Works on the endless line through the two points and the whole circle; callers must limit the
// result to a segment or arc themselves. Neither point is written when 0 is returned, and a touch
// writes p alone.
GEOMIRA_API std::uint8_t GetCircleAndLineCrossPoint(std::int32_t cx, std::int32_t cy, double r, std::int32_t x1,
                                                    std::int32_t y1, std::int32_t x2, std::int32_t y2, TPoint* p,
                                                    TPoint* q) {
  // Two equal points give no direction, and the perpendicular foot further down would divide by
  // zero.
  if (x1 == x2 && y1 == y2) return 0;
  const Extended cxm = Mil(cx), cym = Mil(cy);
  // The quotient is cut to double before it widens again, so removing the cast can tip the
  // borderline comparisons below.
  const Extended rm = static_cast<double>(static_cast<Extended>(r) / 10000.0L);
  const Extended x1m = Mil(x1), y1m = Mil(y1), x2m = Mil(x2), y2m = Mil(y2);
  if (x1 == x2) {
    // The tolerance of 0.0001 mil is one unit. The touch test comes before the range test, so a
    // line that misses the circle by less than a unit still reports its touching point.
    if (std::fabs(x1m - (cxm + rm)) <= 0.0001L || std::fabs(x1m - (cxm - rm)) <= 0.0001L) {
      *p = {x1, Unit(cym)};
      return 1;
    }
    if (x1m <= cxm - rm || x1m >= cxm + rm) return 0;
    const Extended s = std::sqrt(rm * rm - (x1m - cxm) * (x1m - cxm));
    *p = {x1, Unit(cym - s)};
    *q = {x1, Unit(cym + s)};
    return 2;
  }
  if (y1 == y2) {
    if (std::fabs(y1m - (cym + rm)) < 0.0001L || std::fabs(y1m - (cym - rm)) < 0.0001L) {
      *p = {Unit(cxm), y1};
      return 1;
    }
    if (y1m >= cym + rm || y1m <= cym - rm) return 0;
    const Extended s = std::sqrt(std::fabs(rm * rm - (y1m - cym) * (y1m - cym)));
    *p = {Unit(cxm - s), y1};
    *q = {Unit(cxm + s), y1};
    return 2;
  }
  // Foot of the perpendicular from C, and its distance from C.
  const double g = static_cast<double>(((cxm - x1m) * (x2m - x1m) + (cym - y1m) * (y2m - y1m)) /
                                       ((x1m - x2m) * (x1m - x2m) + (y1m - y2m) * (y1m - y2m)));
  // g is the position of the foot along P1P2, 0 at P1 and 1 at P2. It is not clamped, since the
  // line has no ends here.
  const Extended fx = x1m + g * (x2m - x1m);
  const Extended fy = y1m + g * (y2m - y1m);
  const double d = static_cast<double>(std::sqrt((fx - cxm) * (fx - cxm) + (fy - cym) * (fy - cym)));
  if (std::fabs(d - rm) <= 0.0001L) {
    *p = {Unit(fx), Unit(fy)};
    return 1;
  }
  if (d >= rm) return 0;
  // The line moved so that C is the origin: y = L*x + b, crossed with x^2 + y^2 = r^2.
  const Extended ax = x1m - cxm, ay = y1m - cym, bx = x2m - cxm, by = y2m - cym;
  // The division is defined because vertical lines have returned above.
  const double slope = static_cast<double>((by - ay) / (bx - ax));
  const double b = static_cast<double>(by - slope * bx);
  // Dividing the crossed equation by slope^2 + 1 leaves x^2 + m*x + (b^2 - r^2) / (slope^2 + 1) =
  // 0. With radius 5, slope -1 and b 7, m is -7 and root is 1, which gives x = 4 and x = 3, the
  // points (4, 3) and (3, 4).
  const Extended m = 2.0L * slope * b / (static_cast<Extended>(slope) * slope + 1.0L);
  const Extended root = std::sqrt(std::fabs(m * m - 4.0L * (static_cast<Extended>(b) * b - rm * rm) /
                                                          (static_cast<Extended>(slope) * slope + 1.0L)));
  // P gets the larger x here but the smaller one on a horizontal line, so the order of p and q
  // must not be read as a direction along the line.
  const Extended offsetP = (root - m) / 2.0L;
  const Extended offsetQ = (-m - root) / 2.0L;
  *p = {geo::RoundCoord(cx + offsetP * 10000.0L), geo::RoundCoord(cy + (b + slope * offsetP) * 10000.0L)};
  *q = {geo::RoundCoord(cx + offsetQ * 10000.0L), geo::RoundCoord(cy + (b + slope * offsetQ) * 10000.0L)};
  // Close to a touch both roots can round to one unit point; that counts as a single crossing,
  // though q has been written too.
  return Same(*p, *q) ? 1 : 2;
}

// Crosses two full circles. Both outputs are cleared to (0, 0) first, which is also a valid point,
// so the count must decide. With two crossings, p lies to the right and q to the left of the way
// from C1 to C2, with y pointing up.
GEOMIRA_API std::uint8_t GetCircleAndCircleCrossPoint(std::int32_t x1, std::int32_t y1, double r1,
                                                      std::int32_t x2, std::int32_t y2, double r2, TPoint* p,
                                                      TPoint* q) {
  *p = {0, 0};
  *q = {0, 0};
  const Extended dxm = Mil(geo::Diff(x2, x1));
  const Extended dym = Mil(geo::Diff(y2, y1));
  const double d = static_cast<double>(std::sqrt(dxm * dxm + dym * dym));
  const Extended r1m = static_cast<double>(static_cast<Extended>(r1) / 10000.0L);
  const Extended r2m = static_cast<double>(static_cast<Extended>(r2) / 10000.0L);
  // Circles too far apart, or one inside the other without contact, end here. As this comparison
  // has no tolerance and runs first, the touch tests below take effect only for circles that meet
  // or overlap slightly.
  if (r1m + r2m < d || d < std::fabs(r1m - r2m)) return 0;
  if (std::fabs(d - r1m - r2m) < 0.0001L) {
    // Touching from outside. Two circles of (nearly) no size about one centre touch there.
    if (d == 0) {
      *p = {x1, y1};
      return 1;
    }
    // The touching point divides the line between the centres at r1: for radii 2 and 3, f is 2/5
    // of the way from C1 to C2.
    const Extended f = r1m / d;
    *p = {geo::RoundCoord(x1 + f * geo::Diff(x2, x1)), geo::RoundCoord(y1 + f * geo::Diff(y2, y1))};
    return 1;
  }
  // Equal circles about one centre have d 0 and a radius difference of 0, so they also arrive here
  // and yield one point. Callers that care about shared arcs must test for that beforehand, as
  // GetArcAndArcIntersectPointWithSameLine does.
  if (std::fabs(d - std::fabs(r1m - r2m)) < 0.0001L) {
    // Touching from inside: from the larger circle's centre toward the other, at its radius.
    const bool firstBig = r1 >= r2;
    const TPoint big = firstBig ? TPoint{x1, y1} : TPoint{x2, y2};
    const TPoint small = firstBig ? TPoint{x2, y2} : TPoint{x1, y1};
    const Extended rbig = firstBig ? r1m : r2m;
    const Extended theta = geo::DegToRad(GetAngle(big.X, big.Y, small.X, small.Y));
    *p = {Unit(Mil(big.X) + rbig * platform::Cos(theta)), Unit(Mil(big.Y) + rbig * platform::Sin(theta))};
    return 1;
  }
  const double theta = GetAngle(x1, y1, x2, y2);
  const double h = d;
  if (h == 0) return 0;
  // a is the distance from C1 along the centre line to the chord joining the crossings, and t is
  // half that chord squared. For radii 15 and 13 with centres 14 apart, a is (14 + 56/14) / 2 = 9,
  // t is 225 - 81 = 144 and the half chord is 12.
  const double a = static_cast<double>((h + (r1m * r1m - r2m * r2m) / h) / 2.0L);
  const double t = static_cast<double>(r1m * r1m - static_cast<Extended>(a) * a);
  if (t < 0) return 0;
  // Both lengths are rounded to units before the rotation, so the result can sit slightly off
  // either circle. Later tests on these points need some tolerance.
  const std::int32_t ax = Unit(a);
  const std::int32_t half = Unit(std::sqrt(static_cast<Extended>(t)));
  // In the frame where C1 is the origin and C2 lies on the positive x axis.
  TPoint right{}, left{};
  RotatePoint(&right, ax, static_cast<std::int32_t>(-static_cast<std::int64_t>(half)), 0, 0, theta);
  RotatePoint(&left, ax, half, 0, 0, theta);
  *p = {static_cast<std::int32_t>(right.X + static_cast<std::int64_t>(x1)),
        static_cast<std::int32_t>(right.Y + static_cast<std::int64_t>(y1))};
  if (t == 0) return 1;
  *q = {static_cast<std::int32_t>(left.X + static_cast<std::int64_t>(x1)),
        static_cast<std::int32_t>(left.Y + static_cast<std::int64_t>(y1))};
  return 2;
}

// Crosses the two endless lines, then asks whether the meeting point lies on both segments; a
// shared end counts. Parallel and overlapping segments return 0, and p is written only on success.
GEOMIRA_API GBool GetTwoLineSegMentCrossPointExcludeOnSameLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                               std::int32_t y2, std::int32_t x3, std::int32_t y3,
                                                               std::int32_t x4, std::int32_t y4, TPoint* p) {
  const Extended x1m = Mil(x1), y1m = Mil(y1), x2m = Mil(x2), y2m = Mil(y2);
  const Extended x3m = Mil(x3), y3m = Mil(y3), x4m = Mil(x4), y4m = Mil(y4);
  // This cross product grows with both lengths as well as with the angle. Two segments of 50 units
  // at right angles give 0.005 * 0.005 = 0.000025 and are already treated as parallel.
  const double c = static_cast<double>((y4m - y3m) * (x2m - x1m) - (y2m - y1m) * (x4m - x3m));
  if (std::fabs(c) <= 0.0001) return 0;  // parallel or on one line
  const auto slope = [](Extended ax, Extended ay, Extended bx, Extended by) {
    return static_cast<double>((by - ay) / (bx - ax));
  };
  Extended ix = 0, iy = 0;
  // If the first line is vertical the second cannot be, because the parallel test has returned, so
  // its slope is finite. The same reasoning covers the next branch.
  if (x1 == x2) {
    ix = x2m;
    iy = (ix - x3m) * slope(x3m, y3m, x4m, y4m) + y3m;
  } else if (x3 == x4) {
    ix = x3m;
    iy = (ix - x1m) * slope(x1m, y1m, x2m, y2m) + y1m;
  } else {
    const double k1 = slope(x1m, y1m, x2m, y2m);
    const double k2 = slope(x3m, y3m, x4m, y4m);
    // The cross product can pass while both slopes round to the same double; the division below
    // would then be by zero.
    if (k1 == k2) return 0;
    ix = (y3m - k2 * x3m - y1m + k1 * x1m) / (static_cast<Extended>(k1) - k2);
    iy = (ix - x1m) * k1 + y1m;
  }
  const auto between = [](Extended v, Extended a, Extended b) {
    return (a <= v && v <= b) || (b <= v && v <= a);
  };
  const auto dist = [](Extended ax, Extended ay, Extended bx, Extended by) {
    return static_cast<double>(std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by)));
  };
  const auto onSegment = [&](std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    const Extended axm = Mil(ax), aym = Mil(ay), bxm = Mil(bx), bym = Mil(by);
    if (ax == bx) return between(iy, aym, bym);
    if (ay == by) return between(ix, axm, bxm);
    const Extended excess = static_cast<Extended>(dist(ix, iy, axm, aym)) + dist(ix, iy, bxm, bym) -
                            dist(axm, aym, bxm, bym);
    return std::fabs(excess) < 0.0001L;
  };
  if (!onSegment(x1, y1, x2, y2) || !onSegment(x3, y3, x4, y4)) return 0;
  *p = {Unit(ix), Unit(iy)};
  return 1;
}

// Answers yes or no for an arc against a segment. Equal start and end mean a full circle here,
// unlike in GetArcAndLineIntersectPoint, where they leave a single direction.
GEOMIRA_API GBool IsArcAndLineIntersect(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                                        std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t x1,
                                        std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t reverse,
                                        GBool tangentCheck) {
  // The distance from the centre to the endless line is compared with r in whole units, so a near
  // touch within 2 units is refused before the segment is looked at.
  if (tangentCheck == 1) {
    std::int64_t delta = 0;
    if (x1 == x2) {
      delta = std::abs(geo::Diff(x1, cx));
    } else if (y1 == y2) {
      delta = std::abs(geo::Diff(y1, cy));
    } else {
      TPoint foot{};
      GetVerCrossPoint(&foot, cx, cy, x1, y1, x2, y2);
      delta = GetDistance(cx, cy, foot.X, foot.Y);
    }
    // A line that only grazes the circle does not count.
    if (std::abs(delta - r) <= 2) return 0;
  }
  const ArcLineHits hits = ArcAgainstSegment(sx, sy, ex, ey, cx, cy, r, x1, y1, x2, y2, reverse == 1, true);
  return (hits.kHit || hits.lHit) ? 1 : 0;
}

// Delivers the crossing nearest to P1, so exchanging P1 and P2 can change the answer. With equal
// distances K wins, and the output stays as it was when nothing is hit.
GEOMIRA_API GBool GetArcAndLineIntersectPoint(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                                              std::int32_t cx, std::int32_t cy, std::int32_t x1, std::int32_t y1,
                                              std::int32_t x2, std::int32_t y2, std::int32_t r, GBool reverse,
                                              TPoint* point) {
  const ArcLineHits hits = ArcAgainstSegment(sx, sy, ex, ey, cx, cy, r, x1, y1, x2, y2, reverse == 1, false);
  if (hits.kHit && hits.lHit) {
    const std::int64_t dk = platform::Round(GetSqrDistance(x1, y1, hits.k.X, hits.k.Y));
    const std::int64_t dl = platform::Round(GetSqrDistance(x1, y1, hits.l.X, hits.l.Y));
    *point = dl < dk ? hits.l : hits.k;
    return 1;
  }
  if (hits.kHit) {
    *point = hits.k;
    return 1;
  }
  if (hits.lHit) {
    *point = hits.l;
    return 1;
  }
  return 0;
}

// Returns up to two crossings of a counter-clockwise arc with a segment. Accepted points fill p
// first, so a single result is in p even if it was the second candidate.
GEOMIRA_API std::int32_t GetArcAndLineSegInterSectPoint(std::int32_t sx, std::int32_t sy, std::int32_t ex,
                                                        std::int32_t ey, std::int32_t cx, std::int32_t cy,
                                                        std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                        std::int32_t y2, TPoint* p, TPoint* q) {
  TPoint crossings[2]{};
  const int count = GetCircleAndLineCrossPoint(cx, cy, Radius(sx, sy, cx, cy), x1, y1, x2, y2, &crossings[0],
                                               &crossings[1]);
  if (count == 0) return 0;
  // Turning by minus the segment's direction makes position along it a single number. From (0, 0)
  // to (30, 40) the cosine is 0.6 and the sine -0.8, so the far end lands at 18 + 32 = 50.
  const Extended lambda = -geo::DegToRad(GetAngle(x1, y1, x2, y2));
  const Extended cosL = platform::Cos(lambda);
  const Extended sinL = platform::Sin(lambda);
  // X of a point in the frame where the segment runs along +x from P1.
  const auto along = [&](TPoint v) {
    // The sum stays in 64 bits because x1 plus the segment's length can exceed the coordinate
    // range.
    return static_cast<std::int64_t>(x1) +
           platform::Round(cosL * geo::Diff(v.X, x1) - sinL * geo::Diff(v.Y, y1));
  };
  const std::int64_t endAlong = along(TPoint{x2, y2});
  const TPoint s{sx, sy}, e{ex, ey};
  const auto accepted = [&](TPoint v) {
    const std::int64_t a = along(v);
    if (x1 <= a && a <= endAlong && OnArc(v, sx, sy, ex, ey, cx, cy)) return true;
    // A crossing that coincides exactly with an end of both the segment and the arc is kept even
    // if rounding puts its position or direction just outside the tests above.
    const bool segmentEnd = Same(v, TPoint{x1, y1}) || Same(v, TPoint{x2, y2});
    return segmentEnd && (Same(v, s) || Same(v, e));
  };
  int found = 0;
  for (int i = 0; i < count; ++i) {
    if (!accepted(crossings[i])) continue;
    *(found == 0 ? p : q) = crossings[i];
    ++found;
  }
  return found;
}

// last is the index of the final corner, so the array holds last + 1 points: pass 3 for a
// rectangle. Only edges are tested, so an arc lying wholly inside the outline returns 0.
GEOMIRA_API GBool CheckArcAndAnyRectangleRelation(const TPoint* corners, std::int32_t last, std::int32_t sx,
                                                  std::int32_t sy, std::int32_t ex, std::int32_t ey,
                                                  std::int32_t cx, std::int32_t cy, std::int32_t r, GBool reverse) {
  for (std::int32_t i = 0; i < last; ++i) {
    if (IsArcAndLineIntersect(sx, sy, ex, ey, cx, cy, r, corners[i].X, corners[i].Y, corners[i + 1].X,
                              corners[i + 1].Y, reverse, 0) == 1)
      return 1;
    // The closing edge, from the first point to the last, goes with the first edge.
    if (i == 0 && IsArcAndLineIntersect(sx, sy, ex, ey, cx, cy, r, corners[0].X, corners[0].Y, corners[last].X,
                                        corners[last].Y, reverse, 0) == 1)
      return 1;
  }
  return 0;
}

// Crosses the full circle about C with the box sides and compares the hits by their direction
// about O, which may differ from C. With greater at 1 the largest direction above the start's
// wins, otherwise the smallest below it. Directions compare as plain numbers without wrapping.
GEOMIRA_API GBool GetArcNearPointOnBox(std::int32_t ox, std::int32_t oy, std::int32_t sx, std::int32_t sy,
                                       std::int32_t cx, std::int32_t cy, TPoint* point, std::int32_t r,
                                       std::int32_t left, std::int32_t top, std::int32_t right,
                                       std::int32_t bottom, GBool greater) {
  struct Side {
    TPoint from;
    TPoint to;
  };
  const Side sides[4] = {{{left, top}, {left, bottom}},
                         {{left, bottom}, {right, bottom}},
                         {{right, bottom}, {right, top}},
                         {{right, top}, {left, top}}};
  const Extended cxm = Mil(cx), cym = Mil(cy), rm = Mil(r);
  const double startDirection = SetDegree(sx, sy, ox, oy);
  bool found = false;
  TPoint best{};
  double bestDirection = 0;
  for (const Side& side : sides) {
    const bool vertical = side.from.X == side.to.X;
    const Extended offset = vertical ? Mil(side.from.X) - cxm : Mil(side.from.Y) - cym;
    const Extended l = rm * rm - offset * offset;
    // Sides that miss the circle or barely touch it are skipped; the limit is in square mils.
    if (!(l > 0.001L)) continue;
    const Extended root = std::sqrt(l);
    TPoint candidates[2];
    if (vertical) {
      candidates[0] = {side.from.X, Unit(cym + root)};
      candidates[1] = {side.from.X, Unit(cym - root)};
    } else {
      candidates[0] = {Unit(cxm + root), side.from.Y};
      candidates[1] = {Unit(cxm - root), side.from.Y};
    }
    for (const TPoint& c : candidates) {
      if (IsPointOnLine(c.X, c.Y, side.from.X, side.from.Y, side.to.X, side.to.Y) != 1) continue;
      // The first candidate on the side is the side's point.
      const double direction = SetDegree(c.X, c.Y, ox, oy);
      const bool counts = greater == 1 ? direction > startDirection : direction < startDirection;
      const bool better = greater == 1 ? direction > bestDirection : direction < bestDirection;
      // bestDirection has no meaning until a first point is stored, so found must let that one
      // through without the comparison.
      if (counts && (!found || better)) {
        found = true;
        best = c;
        bestDirection = direction;
      }
      // The loop ends at the first candidate on the side even if it did not count, so a side cut
      // twice offers just the root with the larger coordinate.
      break;
    }
  }
  if (found) *point = best;
  return found ? 1 : 0;
}

// Keeps those crossings of the two full circles whose directions lie on both counter-clockwise
// arcs. Accepted points fill p before q, and an output without a result is left untouched.
GEOMIRA_API std::int32_t GetArcAndArcIntersectPoint(std::int32_t s1x, std::int32_t s1y, std::int32_t e1x,
                                                    std::int32_t e1y, std::int32_t c1x, std::int32_t c1y,
                                                    std::int32_t s2x, std::int32_t s2y, std::int32_t e2x,
                                                    std::int32_t e2y, std::int32_t c2x, std::int32_t c2y, TPoint* p,
                                                    TPoint* q) {
  TPoint crossings[2]{};
  const int count = GetCircleAndCircleCrossPoint(c1x, c1y, Radius(s1x, s1y, c1x, c1y), c2x, c2y,
                                                 Radius(s2x, s2y, c2x, c2y), &crossings[0], &crossings[1]);
  const auto onBoth = [&](TPoint x) {
    return OnArc(x, s1x, s1y, e1x, e1y, c1x, c1y) && OnArc(x, s2x, s2y, e2x, e2y, c2x, c2y);
  };
  int found = 0;
  for (int i = 0; i < count; ++i) {
    if (!onBoth(crossings[i])) continue;
    *(found == 0 ? p : q) = crossings[i];
    ++found;
  }
  return found;
}

// Arcs on one circle share a stretch rather than single points, so this case reports arc ends that
// lie on the other arc. Centres and radii must match exactly; a difference of one unit goes to the
// general routine.
GEOMIRA_API std::int32_t GetArcAndArcIntersectPointWithSameLine(
    std::int32_t s1x, std::int32_t s1y, std::int32_t e1x, std::int32_t e1y, std::int32_t c1x, std::int32_t c1y,
    std::int32_t r1, std::int32_t s2x, std::int32_t s2y, std::int32_t e2x, std::int32_t e2y, std::int32_t c2x,
    std::int32_t c2y, std::int32_t r2, TPoint* p, TPoint* q) {
  if (c1x != c2x || c1y != c2y || r1 != r2)
    return GetArcAndArcIntersectPoint(s1x, s1y, e1x, e1y, c1x, c1y, s2x, s2y, e2x, e2y, c2x, c2y, p, q);
  // One circle: the directions from each end toward the centre decide which ends lie on the other arc.
  const double a1 = GetAngle(s1x, s1y, c1x, c1y);
  const double b1 = GetAngle(e1x, e1y, c1x, c1y);
  const double a2 = GetAngle(s2x, s2y, c2x, c2y);
  const double b2 = GetAngle(e2x, e2y, c2x, c2y);
  // Each end is paired with the range of the other arc. If arc 1 covers 0 to 90 degrees and arc 2
  // covers 45 to 135, the end of arc 1 and the start of arc 2 qualify, in that order. Measuring
  // toward the centre shifts all angles by 180 and does not alter this.
  const struct {
    TPoint point;
    double angle, lo, hi;
  } ends[4] = {{{s1x, s1y}, a1, a2, b2}, {{e1x, e1y}, b1, a2, b2}, {{s2x, s2y}, a2, a1, b1}, {{e2x, e2y}, b2, a1, b1}};
  int found = 0;
  for (const auto& end : ends) {
    // Further ends are ignored once both outputs are filled, so table order gives the first arc's
    // ends priority. Coinciding ends are not merged, and p and q may be the same point.
    if (found == 2) break;
    if (IsAngleIn(end.angle, end.lo, end.hi) != 1) continue;
    *(found == 0 ? p : q) = end.point;
    ++found;
  }
  return found;
}
