/*
 * Places points, segments and rectangles against rectangles that lie at any angle and are held as
 * four corners. A tilted case is mostly turned about one point until a side is level, handled
 * there by plain coordinate shifts or comparisons, and turned back if points are to be returned.
 * The point test carries the rectangle overlap test, which in turn opens the distance search, and
 * it also decides whether a segment lies inside. The diagonal entry point is picked from the side
 * count and code sum of the box routine. The argument last is the index of the last corner, not a
 * count, and y grows upward, so a top is the larger y.
 */
#include "geometry/AnyAngleRect.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "geometry/GeoBasic.h"
#include "geometry/GeoInternal.h"
#include "geometry/LineGeometry.h"

namespace {

using geo::Diff;

using geo::Store;

// Callers form their sums in 64 bits and narrow them only here, so adding a margin to a coordinate
// near the 32-bit limit does not overflow on the way.
inline TPoint Pt(std::int64_t x, std::int64_t y) { return TPoint{Store(x), Store(y)}; }

inline TPoint Rotated(TPoint p, TPoint c, double angle) {
  TPoint r;
  RotatePoint(&r, p.X, p.Y, c.X, c.Y, angle);
  return r;
}

// The rectangle routines work on four corners; shorter lists are refused rather than overrun.
constexpr std::int32_t kLastCorner = 3;

// Point 0 shares its x with some later point and its y with some later point.
bool IsAxisParallel(const TPoint* pts, std::int32_t last) {
  // Only point 0 is compared: for (0,0), (10,0), (10,5), (0,5) the last shares its x and the
  // second its y. A diamond's lowest corner shares x with the top one but y with none, so it
  // fails.
  bool sameX = false;
  bool sameY = false;
  for (std::int32_t i = 1; i <= last; ++i) {
    if (pts[i].X == pts[0].X) sameX = true;
    if (pts[i].Y == pts[0].Y) sameY = true;
  }
  return sameX && sameY;
}

// Reads point 0 before the loop, so the list must not be empty.
TRect BoundingBox(const TPoint* pts, std::int32_t last) {
  TRect b{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
  for (std::int32_t i = 1; i <= last; ++i) {
    b.Left = std::min(b.Left, pts[i].X);
    b.Right = std::max(b.Right, pts[i].X);
    b.Top = std::max(b.Top, pts[i].Y);
    b.Bottom = std::min(b.Bottom, pts[i].Y);
  }
  return b;
}

// The lowest, rightmost, topmost and leftmost corners, each the first such in list order.
void ExtremeCorners(const TPoint* pts, std::int32_t last, TPoint out[4]) {
  // The strict comparisons keep the first corner on a tie. A tilted rectangle gives four different
  // corners, counter-clockwise from the lowest, but the level square (0,0), (10,0), (10,10),
  // (0,10) gives (0,0) as both lowest and leftmost. That is why the grow and point routines deal
  // with level rectangles before calling this.
  std::int32_t low = 0, right = 0, top = 0, left = 0;
  for (std::int32_t i = 1; i <= last; ++i) {
    if (pts[i].Y < pts[low].Y) low = i;
    if (pts[i].X > pts[right].X) right = i;
    if (pts[i].Y > pts[top].Y) top = i;
    if (pts[i].X < pts[left].X) left = i;
  }
  out[0] = pts[low];
  out[1] = pts[right];
  out[2] = pts[top];
  out[3] = pts[left];
}

// Passes a growth of 0, so the corners are tested as they stand; a list of fewer than four corners
// contains no point.
bool PointInRectangle(std::int32_t px, std::int32_t py, const TPoint* corners, std::int32_t last) {
  return CheckPointAndPolygonRelation(px, py, corners, last, 0) == 1;
}

// Closeness to 45 degrees: |dx| and |dy| differ by at most tol.
enum class Kind { Vertical, Horizontal, Diagonal, Oblique };

Kind KindOf(TPoint a, TPoint b, std::int64_t tol) {
  // Two equal points count as Vertical, since x is compared first. With a tolerance of 9, a step
  // of (100, 91) is Diagonal and one of (100, 90) is Oblique.
  if (a.X == b.X) return Kind::Vertical;
  if (a.Y == b.Y) return Kind::Horizontal;
  const std::int64_t dx = std::llabs(Diff(a.X, b.X));
  const std::int64_t dy = std::llabs(Diff(a.Y, b.Y));
  return std::llabs(dx - dy) <= tol ? Kind::Diagonal : Kind::Oblique;
}

// P lies on the line of the side a->b, with the tolerances of the touching test.
bool OnSideLine(TPoint p, TPoint a, TPoint b) {
  // The side's line is taken as endless: a vertical side compares x alone and a horizontal one y
  // alone, so a hit does not mean that p lies between a and b.
  switch (KindOf(a, b, 9)) {
    case Kind::Vertical:
      return p.X == a.X;
    case Kind::Horizontal:
      return p.Y == a.Y;
    case Kind::Diagonal:
      return std::llabs(std::llabs(Diff(p.X, b.X)) - std::llabs(Diff(p.Y, b.Y))) < 10;
    case Kind::Oblique:
      break;
  }
  return GetLineDirection(a.X, a.Y, b.X, b.Y, p.X, p.Y) == 0;
}

// The segment p1->p2 lies along the line of the side a->b.
bool AlongSideLine(TPoint p1, TPoint p2, TPoint a, TPoint b) {
  const Kind seg = KindOf(p1, p2, 10);
  // Segment and side must be of the same kind before their positions are compared. Overlap is not
  // asked for, only a shared line.
  if (seg != KindOf(a, b, 10)) return false;
  switch (seg) {
    case Kind::Vertical:
      return p1.X == a.X;
    case Kind::Horizontal:
      return p1.Y == a.Y;
    case Kind::Diagonal:
      return std::llabs((Diff(p1.Y, p1.X)) - Diff(a.Y, a.X)) < 10;
    case Kind::Oblique:
      break;
  }
  // Both ends of the side must lie on the segment's line; one end alone would also accept a side
  // that merely meets that line.
  return GetLineDirection(p1.X, p1.Y, p2.X, p2.Y, a.X, a.Y) == 0 &&
         GetLineDirection(p1.X, p1.Y, p2.X, p2.Y, b.X, b.Y) == 0;
}

inline bool InRange(std::int64_t v, std::int64_t lo, std::int64_t hi) { return lo <= v && v <= hi; }

}  // namespace

void LineToAnyAngleRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t e,
                             TPoint* corners, std::int32_t last) {
  TPoint c[4];
  const std::int64_t X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, E = e;
  // A single point counts as not turned, so GetAngle is not asked for the direction of a segment
  // without length.
  const bool turned = x1 != x2 && y1 != y2;
  if (x1 == x2) {
    // The end with the larger y supplies the top corners, so the order stays the same whichever
    // way the segment was drawn. For (5,0) to (5,10) and e = 2 the corners are (3,12), (7,12),
    // (7,-2), (3,-2).
    if (y2 < y1) {
      c[0] = Pt(X1 - E, Y1 + E), c[1] = Pt(X1 + E, Y1 + E), c[2] = Pt(X2 + E, Y2 - E), c[3] = Pt(X2 - E, Y2 - E);
    } else {
      c[0] = Pt(X2 - E, Y2 + E), c[1] = Pt(X2 + E, Y2 + E), c[2] = Pt(X1 + E, Y1 - E), c[3] = Pt(X1 - E, Y1 - E);
    }
  }
  // A single point takes this step too, last.
  if (y1 == y2) {
    if (x1 < x2) {
      c[0] = Pt(X1 - E, Y1 + E), c[1] = Pt(X2 + E, Y2 + E), c[2] = Pt(X2 + E, Y2 - E), c[3] = Pt(X1 - E, Y1 - E);
    } else {
      c[0] = Pt(X2 - E, Y2 + E), c[1] = Pt(X1 + E, Y1 + E), c[2] = Pt(X1 + E, Y1 - E), c[3] = Pt(X2 - E, Y2 - E);
    }
  }
  // Caps the writing at the caller's array when it is shorter than four and at the four corners
  // built here when it is longer.
  const std::int32_t written = std::min(last, kLastCorner);
  if (!turned) {
    for (std::int32_t i = 0; i <= written; ++i) corners[i] = c[i];
    return;
  }
  // Build the rectangle in the segment's own frame about its lower end S, then turn it back.
  const TPoint s = y2 < y1 ? TPoint{x2, y2} : TPoint{x1, y1};
  const TPoint end = y2 < y1 ? TPoint{x1, y1} : TPoint{x2, y2};
  // S is the pivot and keeps its place while the other end swings level with it. For S (0,0), end
  // (30,40) and e = 5 the end comes to (50,0) up to rounding, and the level corners are (-5,5),
  // (55,5), (55,-5), (-5,-5).
  const double theta = GetAngle(s.X, s.Y, end.X, end.Y);
  const TPoint e2 = Rotated(end, s, -theta);
  c[0] = Pt(std::int64_t{s.X} - E, std::int64_t{s.Y} + E);
  c[1] = Pt(std::int64_t{e2.X} + E, std::int64_t{e2.Y} + E);
  c[2] = Pt(std::int64_t{e2.X} + E, std::int64_t{e2.Y} - E);
  c[3] = Pt(std::int64_t{s.X} - E, std::int64_t{s.Y} - E);
  for (std::int32_t i = 0; i <= written; ++i) corners[i] = c[i];
  for (std::int32_t i = 0; i <= last; ++i) corners[i] = Rotated(corners[i], s, theta);
}

// The corners come back in a fixed order, not the one given: a level rectangle starts at its top
// left and runs clockwise, a tilted one starts at its lowest corner and runs counter-clockwise.
// Code that pairs corners by index across this call must allow for that.
void PolygonExtendDistance(TPoint* corners, std::int32_t last, std::int32_t d) {
  if (last < kLastCorner) return;
  const std::int64_t D = d;
  if (IsAxisParallel(corners, last)) {
    const TRect b = BoundingBox(corners, last);
    corners[0] = Pt(b.Left - D, b.Top + D);
    corners[1] = Pt(b.Right + D, b.Top + D);
    corners[2] = Pt(b.Right + D, b.Bottom - D);
    corners[3] = Pt(b.Left - D, b.Bottom - D);
    return;
  }
  TPoint ext[4];
  ExtremeCorners(corners, last, ext);
  for (int i = 0; i < 4; ++i) corners[i] = ext[i];
  // Kept as a copy because corner 0 is itself moved outward below, while the turn back needs the
  // same pivot as the turn there.
  const TPoint low = ext[0];
  const double theta = GetAngle(ext[0].X, ext[0].Y, ext[1].X, ext[1].Y);
  // Starts at 1 since corner 0 is the pivot and would not move.
  for (std::int32_t i = 1; i <= last; ++i) corners[i] = Rotated(corners[i], low, -theta);
  // The signs follow the order of ExtremeCorners once turned level: bottom left, bottom right, top
  // right, top left. With d = 2, (0,0), (10,0), (10,5), (0,5) become (-2,-2), (12,-2), (12,7),
  // (-2,7).
  static constexpr int kSx[4] = {-1, 1, 1, -1};
  static constexpr int kSy[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) corners[i] = Pt(corners[i].X + kSx[i] * D, corners[i].Y + kSy[i] * D);
  // Starts at 0 this time, as corner 0 has left the pivot and must be turned back too.
  for (std::int32_t i = 0; i <= last; ++i) corners[i] = Rotated(corners[i], low, theta);
}

GBool CheckPointAndPolygonRelation(std::int32_t px, std::int32_t py, const TPoint* corners, std::int32_t last,
                                   std::int32_t d) {
  if (last < kLastCorner) return 0;
  // Growing rewrites the corners in place, so it works on a copy and the caller's rectangle stays
  // as it was.
  std::vector<TPoint> copy(corners, corners + last + 1);
  if (d > 0) PolygonExtendDistance(copy.data(), last, d);
  const TRect box = BoundingBox(copy.data(), last);
  const bool inBox = IsPointInBox(px, py, box.Left, box.Top, box.Right, box.Bottom, 1) == 1;
  // The bounding box settles a level rectangle fully and rejects far points early; only a tilted
  // rectangle with the point in its box needs the turning below.
  if (IsAxisParallel(copy.data(), last) || !inBox) return inBox ? 1 : 0;
  TPoint ext[4];
  ExtremeCorners(copy.data(), last, ext);
  const TPoint low = ext[0];
  const double theta = GetAngle(low.X, low.Y, ext[1].X, ext[1].Y);
  // With the lowest corner as bottom left, the right corner gives the width and the top corner the
  // height. For the diamond (0,-10), (10,0), (0,10), (-10,0) the point (9,9) is in the box, but
  // turns to about 20 along a base of about 14, so the answer is 0.
  const TPoint right = Rotated(ext[1], low, -theta);
  const TPoint top = Rotated(ext[2], low, -theta);
  const TPoint p = Rotated(TPoint{px, py}, low, -theta);
  return (low.X <= p.X && p.X <= right.X && low.Y <= p.Y && p.Y <= top.Y) ? 1 : 0;
}

GBool CheckPolygonAndPolygonRelation(const TPoint* cornersA, std::int32_t lastA, const TPoint* cornersB,
                                     std::int32_t lastB) {
  for (std::int32_t i = 0; i <= lastA; ++i)
    if (PointInRectangle(cornersA[i].X, cornersA[i].Y, cornersB, lastB)) return 1;
  // The second direction is needed because, when B lies wholly within A, no corner of A falls in
  // B.
  for (std::int32_t i = 0; i <= lastB; ++i)
    if (PointInRectangle(cornersB[i].X, cornersB[i].Y, cornersA, lastA)) return 1;
  return 0;
}

std::int32_t GetMinDistanceFromTwoAnyAngleRect(const TPoint* cornersA, std::int32_t lastA, std::int32_t angleA,
                                               const TPoint* cornersB, std::int32_t lastB, std::int32_t angleB) {
  // A list that is too short also gives 0, which the caller cannot tell from touching rectangles.
  if (lastA < kLastCorner || lastB < kLastCorner) return 0;
  // Must come before the search: a rectangle inside the other would otherwise get the distance to
  // the nearest side instead of 0.
  if (CheckPolygonAndPolygonRelation(cornersA, lastA, cornersB, lastB) == 1) return 0;
  std::vector<TPoint> a(cornersA, cornersA + lastA + 1);
  std::vector<TPoint> b(cornersB, cornersB + lastB + 1);
  const bool quarterA = CheckAngle(angleA, 10000) == 1;
  const bool quarterB = CheckAngle(angleB, 10000) == 1;
  if (!quarterA && !quarterB) {
    // Both rectangles turn by the same angle about the same point, which levels the first and
    // leaves the distance between them unchanged but for rounding.
    TPoint ext[4];
    ExtremeCorners(a.data(), lastA, ext);
    const TPoint low = ext[0];
    const double theta = GetAngle(low.X, low.Y, ext[1].X, ext[1].Y);
    for (TPoint& p : a) p = Rotated(p, low, -theta);
    for (TPoint& p : b) p = Rotated(p, low, -theta);
  } else if (!quarterA) {
    // The distance is the same either way round, so swapping only puts the rectangle whose angle
    // passed the check first.
    a.swap(b);
  }
  // Starts from a real pair of corners, so best holds a true distance even if no foot falls on a
  // side.
  std::int32_t best = GetDistance(a[0].X, a[0].Y, b[0].X, b[0].Y);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) best = std::min(best, GetDistance(a[i].X, a[i].Y, b[j].X, b[j].Y));
  // Each corner of one rectangle against each side of the other, where its foot falls on the side.
  auto cornersToSides = [&best](const std::vector<TPoint>& pts, const std::vector<TPoint>& rect) {
    // For the side (0,0) to (10,0), the corner (4,3) has its foot at (4,0) and gives 3, where the
    // nearest end gives 5. The corner (14,3) has its foot at (14,0), off the side, and is left to
    // the corner distances above.
    for (int i = 0; i < 4; ++i) {
      for (int s = 0; s < 4; ++s) {
        const TPoint u = rect[s];
        const TPoint v = rect[(s + 1) % 4];
        TPoint foot;
        GetVerCrossPoint(&foot, pts[i].X, pts[i].Y, u.X, u.Y, v.X, v.Y);
        if (IsPointOnLine(foot.X, foot.Y, u.X, u.Y, v.X, v.Y) == 1)
          best = std::min(best, GetDistance(pts[i].X, pts[i].Y, foot.X, foot.Y));
      }
    }
  };
  // Run both ways, since the nearest corner may belong to either rectangle.
  cornersToSides(b, a);
  cornersToSides(a, b);
  return best;
}

GBool IsTwoAngAngleRectCross(std::int32_t left1, std::int32_t top1, std::int32_t right1, std::int32_t bottom1,
                             double angle1, std::int32_t left2, std::int32_t top2, std::int32_t right2,
                             std::int32_t bottom2, double angle2, GBool inclusive) {
  auto quarter = [](double a) { return a == 0 || a == 90 || a == 180 || a == 270; };
  // Boxes with equal angles share one frame and can be compared as they are. The inclusive flag
  // has no part on this path.
  if ((quarter(angle1) && quarter(angle2)) || angle1 == angle2)
    return IsRectCrossRectExcludeOnLine(left1, top1, right1, bottom1, left2, top2, right2, bottom2);
  const TPoint origin{0, 0};
  const TPoint c1[4] = {{left1, top1}, {right1, top1}, {left1, bottom1}, {right1, bottom1}};
  for (const TPoint& c : c1) {
    // Turning out of frame 1 and into frame 2 is a single turn by the difference, because both
    // frames turn about the origin. With angles 30 and 10 the corner turns by 20 and is then
    // tested against the plain box 2.
    const TPoint p = Rotated(c, origin, angle1 - angle2);
    if (IsPointInBox(p.X, p.Y, left2, top2, right2, bottom2, inclusive) == 1) return 1;
  }
  const TPoint c2[4] = {{left2, top2}, {right2, top2}, {left2, bottom2}, {right2, bottom2}};
  for (const TPoint& c : c2) {
    const TPoint p = Rotated(c, origin, angle2 - angle1);
    if (IsPointInBox(p.X, p.Y, left1, top1, right1, bottom1, inclusive) == 1) return 1;
  }
  return 0;
}

// Side s runs from corner s to the next, the last one closing back to corner 0, so the corners
// must be given in order around the rectangle. With excludeSides set to 1, touching a side's line
// does not count as crossing it.
std::int32_t IsLineCrossAnyAngleBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                    const TPoint* corners, std::int32_t last, std::int32_t* code, GBool excludeSides) {
  *code = 0;
  if (last < kLastCorner) return 0;
  const bool exclude = excludeSides == 1;
  const TPoint p1{x1, y1};
  const TPoint p2{x2, y2};
  if (exclude) {
    for (int s = 0; s < 4; ++s)
      if (AlongSideLine(p1, p2, corners[s], corners[(s + 1) % 4])) return 0;
  }
  // Each set of sides has its own sum: the pairs give 4, 6, 8, 14, 16 and 18, the triples 9, 17,
  // 19 and 21, and all four 22. The sum therefore tells which sides were crossed.
  static constexpr std::int32_t kSideCode[4] = {1, 3, 5, 13};
  bool inside = true;
  bool holds[4] = {false, false, false, false};
  std::int32_t count = 0;
  for (int s = 0; s < 4; ++s) {
    // Skips a side next to one already found to hold the whole segment, since the two share a
    // corner and the segment could seem to cross there.
    if (exclude && ((s == 1 && holds[0]) || (s == 2 && holds[1]) || (s == 3 && (holds[0] || holds[2])))) continue;
    const TPoint a = corners[s];
    const TPoint b = corners[(s + 1) % 4];
    bool counts = IsIntersectLineSegment(x1, y1, x2, y2, a.X, a.Y, b.X, b.Y) == 1;
    if (exclude) {
      const bool p1On = OnSideLine(p1, a, b);
      const bool p2On = OnSideLine(p2, a, b);
      // An end on the side's line is a touch, whatever the intersection test said. In the square
      // from (0,0) to (10,10), the segment (0,5) to (5,5) starts on the left side, crosses nothing
      // and ends up as 5, inside.
      if (p1On || p2On) counts = false;
      if (p1On) {
        if (inside && p2On) {
          inside = false;
          holds[s] = true;
        } else if (!PointInRectangle(x2, y2, corners, last)) {
          inside = false;
        }
      } else if (p2On && !PointInRectangle(x1, y1, corners, last)) {
        inside = false;
      }
    }
    if (counts) {
      *code += kSideCode[s];
      ++count;
    }
  }
  // A rectangle is convex, so two ends in it put the whole segment in it. The value 5 cannot be
  // mistaken for a count, which stops at 4, and code stays 0.
  if (count == 0 && inside && PointInRectangle(x1, y1, corners, last) && PointInRectangle(x2, y2, corners, last))
    return 5;
  return count;
}

std::int32_t IsDiagonalLineCrossBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                    std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                    std::int32_t* code) {
  // Sides clockwise from (Left, Top): top, right, bottom, left.
  const TPoint c[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  // GetDiagonalPointOnBoxSide switches on sums of these codes, so a change here must be carried
  // through its cases.
  static constexpr std::int32_t kSideCode[4] = {1, 3, 5, 13};
  *code = 0;
  std::int32_t count = 0;
  for (int s = 0; s < 4; ++s) {
    const TPoint a = c[s];
    const TPoint b = c[(s + 1) % 4];
    if (IsIntersectLineSegment(x1, y1, x2, y2, a.X, a.Y, b.X, b.Y) == 1) {
      *code += kSideCode[s];
      ++count;
    }
  }
  if (count == 0 && IsPointInBox(x1, y1, left, top, right, bottom, 1) == 1 &&
      IsPointInBox(x2, y2, left, top, right, bottom, 1) == 1)
    return 5;
  return count;
}

void GetDiagonalPointOnBoxSide(TPoint* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  std::int32_t code = 0;
  const std::int32_t n = IsDiagonalLineCrossBox(x1, y1, x2, y2, left, top, right, bottom, &code);
  const std::int64_t X1 = x1, Y1 = y1;
  // On a 45-degree line x and y change by equal amounts, so the distance from P1 to a side's line
  // is also the shift along that side.
  const std::int64_t mt = std::llabs(Diff(y1, top));
  const std::int64_t mr = std::llabs(Diff(x1, right));
  const std::int64_t mb = std::llabs(Diff(y1, bottom));
  const std::int64_t ml = std::llabs(Diff(x1, left));
  auto onSegment = [&](std::int32_t cx, std::int32_t cy) { return IsPointOnLine(cx, cy, x1, y1, x2, y2) == 1; };
  // Remains (0,0) when no branch below applies, as for a count of 5, a segment inside the box.
  TPoint p{0, 0};
  if (n == 0) {
    // Nothing was crossed, so the line may run on to P2 itself.
    p = TPoint{x2, y2};
  } else if (n == 1) {
    switch (code) {
      case 1:
        // From (3,4) towards (15,16) with the top at 10, mt is 6 and the point is (9,10).
        p = x1 >= x2 ? Pt(X1 - mt, top) : Pt(X1 + mt, top);
        break;
      case 3:
        p = y1 >= y2 ? Pt(right, Y1 - mr) : Pt(right, Y1 + mr);
        break;
      case 5:
        p = x1 >= x2 ? Pt(X1 - mb, bottom) : Pt(X1 + mb, bottom);
        break;
      case 13:
        p = y1 >= y2 ? Pt(left, Y1 - ml) : Pt(left, Y1 + ml);
        break;
      default:
        break;
    }
  } else if (n == 2) {
    switch (code) {
      case 4:
        // Top and right are crossed. The shared corner is tried first; otherwise a rising segment
        // enters by the right and a falling one by the top. With right and top at 10, (12,6) to
        // (4,14) gives mr = 2 and enters at (10,8). The other neighbouring pairs work the same
        // way.
        p = onSegment(right, top) ? TPoint{right, top} : y2 >= y1 ? Pt(right, Y1 + mr) : Pt(X1 + mt, top);
        break;
      case 6:
        if (y1 < y2)
          p = x1 >= x2 ? Pt(X1 - mb, bottom) : Pt(X1 + mb, bottom);
        else
          p = x1 < x2 ? Pt(X1 + mt, top) : Pt(X1 - mt, top);
        break;
      case 8:
        p = onSegment(right, bottom) ? TPoint{right, bottom} : y2 >= y1 ? Pt(X1 + mb, bottom) : Pt(right, Y1 - mr);
        break;
      case 14:
        p = onSegment(left, top) ? TPoint{left, top} : y2 >= y1 ? Pt(left, Y1 + ml) : Pt(X1 - mt, top);
        break;
      case 16:
        // Left and right are crossed, so the x direction tells which comes first: a segment
        // heading left enters by the right side.
        if (x1 >= x2)
          p = y1 >= y2 ? Pt(right, Y1 - mr) : Pt(right, Y1 + mr);
        else
          p = y1 >= y2 ? Pt(left, Y1 - ml) : Pt(left, Y1 + ml);
        break;
      case 18:
        p = onSegment(left, bottom) ? TPoint{left, bottom} : y2 >= y1 ? Pt(X1 - mb, bottom) : Pt(left, Y1 - ml);
        break;
      default:
        break;
    }
  } else if (n == 3) {
    // Going up the entry is on the bottom (else the left, else the right); going down on the top.
    const bool up = y2 >= y1;
    // A straight line meets the box's outline in at most two points unless it runs along a side,
    // so a third side comes from passing through a corner.
    const std::int64_t m = up ? mb : mt;
    const std::int32_t side = up ? bottom : top;
    const std::int64_t leftY = up ? Y1 + ml : Y1 - ml;
    const std::int64_t rightY = up ? Y1 + mr : Y1 - mr;
    if (InRange(X1 + m, left, right))
      p = Pt(X1 + m, side);
    else if (InRange(X1 - m, left, right))
      p = Pt(X1 - m, side);
    else if (InRange(leftY, bottom, top))
      p = Pt(left, leftY);
    else
      p = Pt(right, rightY);
  } else if (n == 4) {
    if (y2 >= y1)
      p = x2 < x1 ? TPoint{left, bottom} : TPoint{right, bottom};
    else
      p = x2 < x1 ? TPoint{right, top} : TPoint{left, top};
  }
  *result = p;
}
