/*
 * Answers integer-coordinate questions about points, segments, boxes, circles and ellipses, doing
 * the arithmetic in extended or double precision and rounding at the end. The crossing tests build
 * on each other: IsIntersectLineSegment first asks IsRectCrossRect whether the bounding boxes
 * meet, IsIntersectExcludeOnLine then drops contacts at an end, and IsRectCrossRectExcludeOnLine
 * uses that stricter test for boxes that have shrunk to a line. IsPointOnLine decides what counts
 * as touching, so its tolerance on diagonals carries through to them. No state is kept between
 * calls, and results go to the return value or to the caller's pointers.
 */
#include "geometry/LineGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "geometry/GeoBasic.h"
#include "geometry/GeoInternal.h"

using geo::Diff;
using geo::Mil;
using geo::Store;
using geo::RoundCoord;
using platform::Extended;
using platform::Round;

namespace {

// The z of a x b, both in caller units, computed in mils with each product held as
// a double. Takes 64-bit components so that differences of far-apart points stay exact.
double CrossZ(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
  // Each product is rounded to double before the subtraction, so nearly parallel vectors can yield
  // exactly 0.
  const double a1 = static_cast<double>((static_cast<Extended>(ax) / 10000.0L) *
                                        (static_cast<Extended>(by) / 10000.0L));
  const double a2 = static_cast<double>((static_cast<Extended>(bx) / 10000.0L) *
                                        (static_cast<Extended>(ay) / 10000.0L));
  // Multiplying by 10000 twice turns square mils back into square caller units: (10000, 0) x (0,
  // 20000) is 1 * 2 = 2 in mils and 2e8 here.
  return static_cast<double>((static_cast<Extended>(a1) - a2) * 10000.0L * 10000.0L);
}

// z of (P - Q) x (R - S), each difference taken in 64 bits.
double CrossOfDiffs(std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy, std::int32_t rx,
                    std::int32_t ry, std::int32_t sx, std::int32_t sy) {
  return CrossZ(Diff(px, qx), Diff(py, qy), Diff(rx, sx), Diff(ry, sy));
}

// The kind picks the test: IsPointOnLine allows a small tolerance on a Diagonal, while Oblique
// segments need a zero cross product. Diagonal means exactly equal x and y extents, so
// (0,0)-(30,-30) is one and (0,0)-(30,-31) is Oblique.
enum class SegKind { Axis, Diagonal, Oblique };

// Vertical (a single point included) and horizontal segments are both Axis.
SegKind KindOf(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (x1 == x2 || y1 == y2) return SegKind::Axis;
  if (std::llabs(Diff(x1, x2)) == std::llabs(Diff(y1, y2))) return SegKind::Diagonal;
  return SegKind::Oblique;
}

bool InBox(std::int32_t px, std::int32_t py, std::int32_t left, std::int32_t top, std::int32_t right,
           std::int32_t bottom) {
  return IsPointInBox(px, py, left, top, right, bottom, 1) == 1;
}

// True when one box spans the other in y and is spanned by it in x, equal sides included. Boxes at
// x 4..6, y 0..10 and x 0..10, y 4..6 cross this way although neither has a corner in the other,
// which corner tests alone would miss. The sides must be ordered, Top >= Bottom and Left <= Right.
bool PlusSign(std::int32_t left1, std::int32_t top1, std::int32_t right1, std::int32_t bottom1,
              std::int32_t left2, std::int32_t top2, std::int32_t right2, std::int32_t bottom2) {
  return (top1 >= top2 && bottom2 >= bottom1 && left1 >= left2 && right2 >= right1) ||
         (top2 >= top1 && bottom1 >= bottom2 && left2 >= left1 && right1 >= right2);
}

bool Between(std::int32_t v, std::int32_t lo, std::int32_t hi) { return lo <= v && v <= hi; }

// A line box (segment) against a solid box: crosses a side properly, or lies strictly inside.
bool LineCrossesBox(std::int32_t sx1, std::int32_t sy1, std::int32_t sx2, std::int32_t sy2, std::int32_t left,
                    std::int32_t top, std::int32_t right, std::int32_t bottom) {
  // All four sides are evaluated, then the results combined.
  const bool top_side = IsIntersectExcludeOnLine(sx1, sy1, sx2, sy2, left, top, right, top) == 1;
  const bool right_side = IsIntersectExcludeOnLine(sx1, sy1, sx2, sy2, right, top, right, bottom) == 1;
  const bool bottom_side = IsIntersectExcludeOnLine(sx1, sy1, sx2, sy2, right, bottom, left, bottom) == 1;
  const bool left_side = IsIntersectExcludeOnLine(sx1, sy1, sx2, sy2, left, bottom, left, top) == 1;
  if (top_side || right_side || bottom_side || left_side) return true;
  // With no side crossed, a segment can still lie wholly inside; both ends must pass, as one end
  // inside is not enough.
  return IsPointInBox(sx1, sy1, left, top, right, bottom, 0) == 1 &&
         IsPointInBox(sx2, sy2, left, top, right, bottom, 0) == 1;
}

// Round(Round(v) / 1000) * 1000: a coordinate snapped to a multiple of 1000.
std::int32_t RoundToThousand(Extended v) {
  // Rounding to a unit first and to a thousand second can differ from a single rounding: 1499.6
  // becomes 1500 and so a tie, where rounding once would give 1000.
  const Extended units = static_cast<Extended>(Round(v));
  return Store(Round(units / 1000.0L) * 1000);
}

// One term of the ellipse equation: (d / r)^2 in mils. A zero semi-axis makes the
// ellipse a segment: the term is 0 on its line and infinite off it.
Extended EllipseTerm(std::int64_t d, std::int32_t r) {
  if (r == 0) return d == 0 ? 0.0L : std::numeric_limits<Extended>::infinity();
  const Extended dm = static_cast<Extended>(d) / 10000.0L;
  const Extended rm = static_cast<Extended>(r) / 10000.0L;
  // The ratio has no unit, and squaring makes the signs of d and r irrelevant.
  return (dm * dm) / (rm * rm);
}

}  // namespace

// Projects P on the segment and succeeds when the foot falls between the ends, ends included. On 0
// the foot is left unwritten, so callers must test the result before reading it.
GEOMIRA_API GBool GetVerPointLineSegment(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2, TPoint* foot) {
  // A single point has length 0 and would divide by zero below.
  if (x1 == x2 && y1 == y2) return 0;
  const Extended pxm = Mil(px), pym = Mil(py), x1m = Mil(x1), y1m = Mil(y1), x2m = Mil(x2), y2m = Mil(y2);
  // t is the foot's place along the segment, 0 at P1 and 1 at P2. For P (30000, 50000) and
  // (0,0)-(100000,0) it is 3 * 10 / 100 = 0.3, giving the foot (30000, 0).
  const double t = static_cast<double>(((pxm - x1m) * (x2m - x1m) + (pym - y1m) * (y2m - y1m)) /
                                       ((x1m - x2m) * (x1m - x2m) + (y1m - y2m) * (y1m - y2m)));
  // An end is returned exactly as given, since the whole-mil rounding further down could move it.
  if (t == 0.0) {
    *foot = TPoint{x1, y1};
    return 1;
  }
  if (t == 1.0) {
    *foot = TPoint{x2, y2};
    return 1;
  }
  if (t < 0.0 || t > 1.0) return 0;
  // The foot is rounded to whole mils, not to whole units.
  foot->X = Store(Round(x1m + (x2m - x1m) * t) * 10000);
  foot->Y = Store(Round(y1m + (y2m - y1m) * t) * 10000);
  return 1;
}

// Measures to the perpendicular foot where there is one and otherwise to the nearer end, which
// also covers a segment that is a single point. The foot is rounded to whole mils, and the
// distance inherits that rounding.
GEOMIRA_API std::int32_t GetMinDistancePointToLineSegMent(std::int32_t px, std::int32_t py, std::int32_t x1,
                                                          std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  TPoint foot{};
  if (GetVerPointLineSegment(px, py, x1, y1, x2, y2, &foot) == 1) return GetDistance(px, py, foot.X, foot.Y);
  return std::min(GetDistance(px, py, x1, y1), GetDistance(px, py, x2, y2));
}

namespace {

// Foot of the perpendicular from P on the oblique line through (xa, ya) with slope k
// (k in mils over mils, neither 0 nor infinite).
TPoint ObliqueFoot(Extended k, std::int32_t px, std::int32_t py, std::int32_t xa, std::int32_t ya) {
  const Extended pxm = Mil(px), pym = Mil(py), xam = Mil(xa), yam = Mil(ya);
  // Solves y = ya + k(x - xa) together with the perpendicular y = py - (x - px)/k. With k = 1, P
  // (0, 20000) and a line through the origin, fx = 2 / 2 = 1 and fy = 1, so the foot is (10000,
  // 10000).
  const double fx = static_cast<double>((pym - yam + pxm / k + xam * k) / (k + 1.0L / k));
  const double fy = static_cast<double>(yam + k * (fx - xam));
  return TPoint{RoundCoord(static_cast<Extended>(fx) * 10000.0L), RoundCoord(static_cast<Extended>(fy) * 10000.0L)};
}

}  // namespace

// Takes the foot on the endless line, so it may lie beyond either end; callers that need it on the
// segment check it with IsPointOnLine, as LeastFootDistance does. Axis lines are answered without
// a slope, which keeps k finite and nonzero for ObliqueFoot.
GEOMIRA_API void GetVerCrossPoint(TPoint* foot, std::int32_t px, std::int32_t py, std::int32_t x1,
                                  std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (x1 == x2 && y1 == y2) {
    *foot = TPoint{x1, y1};
  } else if (x1 == x2) {
    *foot = TPoint{x1, py};
  } else if (y1 == y2) {
    *foot = TPoint{px, y1};
  } else {
    const Extended k = (static_cast<Extended>(Mil(y1)) - Mil(y2)) / (static_cast<Extended>(Mil(x1)) - Mil(x2));
    *foot = ObliqueFoot(k, px, py, x2, y2);
  }
}

// The same foot on the endless line, with the segment given before the point. A single point
// counts as vertical here and yields (x1, py), whereas GetVerCrossPoint returns the point itself.
GEOMIRA_API void GetVerPoint(TPoint* foot, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             std::int32_t px, std::int32_t py) {
  if (x1 == x2) {
    *foot = TPoint{x1, py};
  } else if (y1 == y2) {
    *foot = TPoint{px, y1};
  } else {
    const Extended k = (static_cast<Extended>(Mil(y2)) - Mil(y1)) / (static_cast<Extended>(Mil(x2)) - Mil(x1));
    *foot = ObliqueFoot(k, px, py, x2, y2);
  }
}

GEOMIRA_API void VectorSubtration(TPoint* vector, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) {
  vector->X = Store(Diff(x1, x2));
  vector->Y = Store(Diff(y1, y2));
}

// The sign is compared with exactly 0, without tolerance. With y upward, 1 means that b turns
// counterclockwise from a.
GEOMIRA_API std::int32_t VectorProduct(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by,
                                       double* z) {
  *z = CrossZ(ax, ay, bx, by);
  if (*z > 0) return 1;
  if (*z < 0) return -1;
  return 0;
}

// The area is signed and in square mils, positive for counterclockwise corners: (0,0), (40000,0),
// (0,30000) gives 4 * 3 / 2 = 6. GetPolyonArea relies on the sign to sum triangles from the
// origin, so it must not be made absolute here.
GEOMIRA_API double GetVectorTriangleArea(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                         std::int32_t x3, std::int32_t y3) {
  const Extended a1 = Mil(x1), b1 = Mil(y1), a2 = Mil(x2), b2 = Mil(y2), a3 = Mil(x3), b3 = Mil(y3);
  return static_cast<double>((a1 * b2 + a2 * b3 + a3 * b1 - a1 * b3 - a2 * b1 - a3 * b2) / 2.0L);
}

// Compares the two halves of a cross product instead of subtracting them. Looking from P1 to P2, 1
// means P3 is on the right and -1 on the left, the reverse of VectorProduct's sign: (0,0),
// (1000,0), (0,-1000) gives u = 0, v = -1 and so 1.
GEOMIRA_API std::int32_t GetLineDirection(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                          std::int32_t x3, std::int32_t y3) {
  const double u = static_cast<double>((static_cast<Extended>(Diff(x3, x1)) / 1000.0L) *
                                       (static_cast<Extended>(Diff(y2, y1)) / 1000.0L));
  const double v = static_cast<double>((static_cast<Extended>(Diff(x2, x1)) / 1000.0L) *
                                       (static_cast<Extended>(Diff(y3, y1)) / 1000.0L));
  if (u > v) return 1;
  if (u < v) return -1;
  return 0;
}

GEOMIRA_API GBool IsPointOnLine(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                                std::int32_t x2, std::int32_t y2) {
  const bool in_x = Between(px, std::min(x1, x2), std::max(x1, x2));
  if (x1 == x2 && y1 != y2) return px == x1 && Between(py, std::min(y1, y2), std::max(y1, y2));
  if (y1 == y2 && x1 != x2) return py == y1 && in_x;
  if (x1 == x2) return px == x1 && py == y1;
  if (std::llabs(Diff(x1, x2)) == std::llabs(Diff(y1, y2))) {
    // On the diagonal seen from both ends, within 10 units.
    const std::int64_t off2 = std::llabs(std::llabs(Diff(px, x2)) - std::llabs(Diff(py, y2)));
    // One end is not enough, as both diagonals through it have equal x and y distances. For
    // (0,0)-(100,100) and P (50,-50), off1 is 0 but off2 is |50 - 150| = 100, so P is refused.
    const std::int64_t off1 = std::llabs(std::llabs(Diff(px, x1)) - std::llabs(Diff(py, y1)));
    return off2 < 10 && off1 < 10 && in_x;
  }
  // A point in line with both ends is between them when its x is, so y needs no check of its own.
  return GetLineDirection(px, py, x1, y1, x2, y2) == 0 && in_x;
}

// A coarse filter that IsIntersectPolygons runs before the exact segment test: it asks whether the
// bounding boxes of the two segments meet, by corners first and then by sample points.
GEOMIRA_API GBool QuickRepulsionArithmetic(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                           std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4,
                                           std::int32_t, std::int32_t) {
  const TRect a{std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
  const TRect b{std::min(x3, x4), std::max(y3, y4), std::max(x3, x4), std::min(y3, y4)};
  auto in = [](std::int32_t px, std::int32_t py, const TRect& r) {
    return IsPointInRect(px, py, r.Left, r.Top, r.Right, r.Bottom, 0) == 1;
  };
  bool hit = false;
  // Every corner test runs.
  hit |= in(b.Left, b.Top, a);
  hit |= in(b.Right, b.Top, a);
  hit |= in(b.Right, b.Bottom, a);
  hit |= in(b.Left, b.Bottom, a);
  hit |= in(a.Left, a.Top, b);
  hit |= in(a.Right, a.Top, b);
  hit |= in(a.Right, a.Bottom, b);
  hit |= in(a.Left, a.Bottom, b);
  if (hit) return 1;
  // Samples of B's top and left edges at whole mils.
  for (std::int64_t m = Round(b.Left / 10000.0L); m <= Round(b.Right / 10000.0L); ++m)
    if (in(Store(m * 10000), b.Top, a)) return 1;
  // Sampling finds boxes that cross with no corner inside each other: either B's top edge or its
  // left edge then runs through A. The work grows with B's size, 0 to 50000 units taking six
  // samples.
  for (std::int64_t m = Round(b.Bottom / 10000.0L); m <= Round(b.Top / 10000.0L); ++m)
    if (in(b.Left, Store(m * 10000), a)) return 1;
  return 0;
}

GEOMIRA_API GBool IsIntersectLineSegment(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                         std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  TRect box1{}, box2{};
  GetBox(&box1, x1, y1, x2, y2, 0);
  GetBox(&box2, x3, y3, x4, y4, 0);
  if (IsRectCrossRect(box1.Left, box1.Top, box1.Right, box1.Bottom, box2.Left, box2.Top, box2.Right,
                      box2.Bottom) != 1)
    return 0;
  const SegKind k1 = KindOf(x1, y1, x2, y2);
  const SegKind k2 = KindOf(x3, y3, x4, y4);
  // An axis segment fills its own bounding box, so boxes that meet are segments that meet.
  if (k1 == SegKind::Axis && k2 == SegKind::Axis) return 1;
  // Pairs of a diagonal with an axis segment or another diagonal get the end test first, so that
  // an end within IsPointOnLine's tolerance counts as contact even if the straddle test narrowly
  // fails. Pairs with an oblique segment go straight to the straddle test.
  const bool end_test = (k1 == SegKind::Axis && k2 == SegKind::Diagonal) ||
                        (k1 == SegKind::Diagonal && k2 != SegKind::Oblique);
  if (end_test && (IsPointOnLine(x3, y3, x1, y1, x2, y2) == 1 || IsPointOnLine(x4, y4, x1, y1, x2, y2) == 1 ||
                   IsPointOnLine(x1, y1, x3, y3, x4, y4) == 1 || IsPointOnLine(x2, y2, x3, y3, x4, y4) == 1))
    return 1;
  // Straddle test; differences in 64 bits so that far-apart ends cannot wrap.
  const double d1 = CrossOfDiffs(x3, y3, x1, y1, x2, y2, x1, y1);
  // The operands are swapped compared with d1, so a product d1 * d2 >= 0 means that P3 and P4 lie
  // on opposite sides of the first line or on it. e1 and e2 do the same for P1 and P2 against the
  // second line.
  const double d2 = CrossOfDiffs(x2, y2, x1, y1, x4, y4, x1, y1);
  const double e1 = CrossOfDiffs(x1, y1, x3, y3, x4, y4, x3, y3);
  const double e2 = CrossOfDiffs(x4, y4, x3, y3, x2, y2, x3, y3);
  const double d = d1 * d2;
  const double e = e1 * e2;
  // Zero is accepted, so touching counts. Collinear segments give zeros throughout and rely on the
  // box test above to rule out those lying apart.
  return d >= 0 && e >= 0;
}

// Keeps proper crossings: a shared end, a T-shaped contact or a collinear overlap puts an end of
// one segment on the other and gives 0.
GEOMIRA_API GBool IsIntersectExcludeOnLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                           std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  if (IsIntersectLineSegment(x1, y1, x2, y2, x3, y3, x4, y4) != 1) return 0;
  if (IsPointOnLine(x1, y1, x3, y3, x4, y4) == 1) return 0;
  if (IsPointOnLine(x2, y2, x3, y3, x4, y4) == 1) return 0;
  if (IsPointOnLine(x3, y3, x1, y1, x2, y2) == 1) return 0;
  if (IsPointOnLine(x4, y4, x1, y1, x2, y2) == 1) return 0;
  return 1;
}

GEOMIRA_API GBool IsRectCrossRect(std::int32_t left1, std::int32_t top1, std::int32_t right1,
                                  std::int32_t bottom1, std::int32_t left2, std::int32_t top2,
                                  std::int32_t right2, std::int32_t bottom2) {
  if (InBox(left2, top2, left1, top1, right1, bottom1) || InBox(right2, top2, left1, top1, right1, bottom1) ||
      InBox(right2, bottom2, left1, top1, right1, bottom1) || InBox(left2, bottom2, left1, top1, right1, bottom1))
    return 1;
  // Needed for a first box lying wholly inside the second, where no corner of the second is in the
  // first.
  if (InBox(left1, top1, left2, top2, right2, bottom2) || InBox(right1, top1, left2, top2, right2, bottom2) ||
      InBox(right1, bottom1, left2, top2, right2, bottom2) || InBox(left1, bottom1, left2, top2, right2, bottom2))
    return 1;
  return PlusSign(left1, top1, right1, bottom1, left2, top2, right2, bottom2);
}

GEOMIRA_API GBool IsRectCrossRectExcludeOnLine(std::int32_t left1, std::int32_t top1, std::int32_t right1,
                                               std::int32_t bottom1, std::int32_t left2, std::int32_t top2,
                                               std::int32_t right2, std::int32_t bottom2) {
  // Strict comparisons let boxes that merely touch go on to the finer tests below.
  if (right2 < left1 || left2 > right1 || top1 < bottom2 || bottom1 > top2) return 0;
  const bool line1 = top1 == bottom1 || left1 == right1;
  const bool line2 = top2 == bottom2 || left2 == right2;
  // A box without width or height is a segment from its left top to its right bottom corner, and
  // the corner tests for solid boxes would count its border contacts.
  if (line1 && line2) return IsIntersectExcludeOnLine(left1, top1, right1, bottom1, left2, top2, right2, bottom2);
  if (line1) return LineCrossesBox(left1, top1, right1, bottom1, left2, top2, right2, bottom2);
  if (line2) return LineCrossesBox(left2, top2, right2, bottom2, left1, top1, right1, bottom1);
  if (PlusSign(left1, top1, right1, bottom1, left2, top2, right2, bottom2)) return 1;
  // Boxes that are not apart and share a side line meet only along it, however far
  // either side reaches past the other.
  if (right1 == left2 || left1 == right2) return 0;
  if (bottom1 == top2 || top1 == bottom2) return 0;
  // InBox includes the border, but boxes that only touch have already returned, so a corner found
  // here means a real overlap.
  if (InBox(left2, top2, left1, top1, right1, bottom1) || InBox(right2, top2, left1, top1, right1, bottom1) ||
      InBox(left2, bottom2, left1, top1, right1, bottom1) || InBox(right2, bottom2, left1, top1, right1, bottom1))
    return 1;
  if (InBox(left1, top1, left2, top2, right2, bottom2) || InBox(right1, top1, left2, top2, right2, bottom2) ||
      InBox(left1, bottom1, left2, top2, right2, bottom2) || InBox(right1, bottom1, left2, top2, right2, bottom2))
    return 1;
  return 0;
}

// Pulls p onto the centre line of an axis-parallel track when it lies within half the width plus
// margin of it, ends extended by the same amount. On 0, for an oblique segment or a point too far
// off, p is unchanged.
GEOMIRA_API GBool CheckPointInLineOfWidth(TPoint* p, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2, std::int32_t width, std::int32_t grid,
                                          std::int32_t margin) {
  const bool vertical = x1 == x2;
  if (!vertical && y1 != y2) return 0;
  const std::int32_t lo_x = std::min(x1, x2), hi_x = std::max(x1, x2);
  const std::int32_t lo_y = std::min(y1, y2), hi_y = std::max(y1, y2);
  // The enlarged test box is kept in 64 bits so that it cannot wrap near the coordinate limits.
  const std::int64_t e = Round(width / 2.0L) + margin;
  if (!(lo_x - e <= p->X && p->X <= hi_x + e && lo_y - e <= p->Y && p->Y <= hi_y + e)) return 0;
  auto snap = [grid](std::int32_t v, std::int32_t lo, std::int32_t hi) {
    // Clamping follows the rounding so that the grid cannot carry p past an end: with grid 500 on
    // 200..1800, 1900 rounds to 2000 and becomes 1800.
    const std::int64_t s = Round(static_cast<Extended>(v) / grid) * grid;
    return Store(std::clamp<std::int64_t>(s, lo, hi));
  };
  if (vertical) {
    p->X = x1;
    // Grid 0 means no snapping and would divide by zero; p then keeps its place along the line,
    // without the clamp.
    if (grid != 0) p->Y = snap(p->Y, lo_y, hi_y);
  } else {
    p->Y = y1;
    if (grid != 0) p->X = snap(p->X, lo_x, hi_x);
  }
  return 1;
}

// Finds the point at distance r from P2 on the way toward P1.
GEOMIRA_API void IntersectionOfArcAndLine(TPoint* point, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2, std::int32_t r) {
  if (x1 != x2) {
    const Extended k = static_cast<Extended>(Diff(y2, y1)) / static_cast<Extended>(Diff(x2, x1));
    const Extended kk = k / 10000.0L;
    // A step dx along the line is dx * sqrt(1 + k * k) long, hence the division. For
    // (0,0)-(300,400) and r = 100, k is 4/3 and dx is 60, turned to -60 to head for P1, which
    // gives (240, 320).
    std::int64_t dx = Round(r / std::sqrt(kk * kk * 100000000.0L + 1.0L));
    if (x2 > x1) dx = -dx;
    point->X = Store(x2 + dx);
    point->Y = Store(y2 + Round(dx * k));
  } else if (y1 != y2) {
    point->X = x2;
    point->Y = Store(y2 > y1 ? static_cast<std::int64_t>(y2) - r : static_cast<std::int64_t>(y2) + r);
  } else {
    // Without a direction, the point to the right of P2 is chosen.
    point->X = Store(static_cast<std::int64_t>(x2) + r);
    point->Y = y2;
  }
}

// Finds the two points at distance 2r from P2 on the line through P1 and P2, by putting y = kx + b
// into the circle's equation and solving the quadratic. P1 supplies the direction alone.
GEOMIRA_API void GetArcOutPoint(std::int32_t r, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2, TPoint* pointA, TPoint* pointB) {
  if (x1 == x2) {
    // No slope: the two points lie straight above and below P2.
    const Extended two_r = 2.0L * r;
    pointA->X = RoundToThousand(x2);
    pointA->Y = RoundToThousand(y2 + two_r);
    pointB->X = RoundToThousand(x2);
    pointB->Y = RoundToThousand(y2 - two_r);
    return;
  }
  const Extended k = static_cast<Extended>(Diff(y2, y1)) / static_cast<Extended>(Diff(x2, x1));
  const Extended b = y2 - k * x2;
  const Extended qa = k * k + 1.0L;
  const Extended qb = 2.0L * (k * b - x2 - k * y2);
  const Extended x2k = x2 / 1000.0L, y2k = y2 / 1000.0L, bk = b / 1000.0L, rk = r / 1000.0L;
  const Extended qc = (x2k * x2k + bk * bk - 2.0L * bk * y2k + y2k * y2k - 4.0L * rk * rk) * 1000000.0L;
  // A discriminant that rounding takes just below 0 (r = 0) counts as 0.
  const Extended disc = (qb / 1000.0L) * (qb / 1000.0L) * 1000000.0L - 4.0L * qa * qc;
  const Extended d = std::sqrt(std::max(disc, 0.0L));
  // qa is at least 1, so A takes the larger x and B the smaller, whichever side P1 is on. With P1
  // (30000, 40000), P2 (0, 0) and r = 25000, A is (30000, 40000) and B (-30000, -40000).
  const Extended xa = (d - qb) / (2.0L * qa);
  const Extended xb = (-qb - d) / (2.0L * qa);
  pointA->X = RoundToThousand(xa);
  pointA->Y = RoundToThousand(k * xa + b);
  pointB->X = RoundToThousand(xb);
  pointB->Y = RoundToThousand(k * xb + b);
}

GEOMIRA_API void MiddleArcPoint(TPoint* point, std::int32_t r, std::int32_t start, std::int32_t end,
                                std::int32_t cx, std::int32_t cy) {
  std::int64_t mid = platform::Half64(static_cast<std::int64_t>(start) + end);
  // An arc running counterclockwise through 0 degrees has its middle opposite the plain mean. From
  // 270 to 30 degrees the mean is 150; subtracting 180 goes below 0, so 180 is added to give 330.
  if (end < start) mid = mid - 1800000 >= 0 ? mid - 1800000 : mid + 1800000;
  const double theta = static_cast<double>(static_cast<Extended>(mid) / 10000.0L * geo::kPi / 180.0L);
  const double ox = static_cast<double>(r * platform::Cos(theta));
  const double oy = static_cast<double>(r * platform::Sin(theta));
  point->X = Store(cx + Round(ox));
  point->Y = Store(cy + Round(oy));
}

// The sum is 1 on the ellipse, below 1 inside and above 1 outside.
GEOMIRA_API double XFauseOfEllipticalArc(std::int32_t px, std::int32_t py, std::int32_t cx, std::int32_t cy,
                                         std::int32_t rx, std::int32_t ry) {
  return static_cast<double>(EllipseTerm(Diff(px, cx), rx) + EllipseTerm(Diff(py, cy), ry));
}

// Adds the same two terms in the other order, so the value matches XFauseOfEllipticalArc.
GEOMIRA_API double YFauseOfEllipticalArc(std::int32_t px, std::int32_t py, std::int32_t cx, std::int32_t cy,
                                         std::int32_t rx, std::int32_t ry) {
  return static_cast<double>(EllipseTerm(Diff(py, cy), ry) + EllipseTerm(Diff(px, cx), rx));
}
