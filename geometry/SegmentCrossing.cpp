/*
 * Finds where two segments meet: a single crossing point, or the two ends of a shared stretch when
 * they lie on one line. Most entry points sort each segment into vertical, horizontal or oblique,
 * since vertical lines have no slope and axis pairs can be solved exactly in integers. The central
 * path runs through Cross(), which picks one case helper and gets back a Crossing that the caller
 * snaps, filters or delivers. Other functions work in whole units first and turn to that path for
 * the harder pairs. The box functions apply the point finder to each side of a rectangle in turn.
 */
#include "geometry/SegmentCrossing.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/GeoInternal.h"
#include "geometry/LineGeometry.h"

namespace {

using geo::Diff;
using platform::Extended;

using geo::Mil;
using geo::Same;
using geo::Store;

// v lies between a and b, taken in either order.
inline bool InSpan(std::int64_t v, std::int64_t a, std::int64_t b) {
  // Both ends count as inside, so segments that merely touch are reported as meeting. The 64-bit
  // parameters let callers pass coordinates or wider values alike.
  return std::min(a, b) <= v && v <= std::max(a, b);
}

// A single point also passes, because 0 equals 0. Callers that need a real 45-degree segment must
// rule out equal X or equal Y first.
inline bool IsDiagonal(TPoint a, TPoint b) { return std::llabs(Diff(a.X, b.X)) == std::llabs(Diff(a.Y, b.Y)); }

// Oblique includes 45 degrees.
enum class AxisKind { Vertical, Horizontal, Oblique };

inline AxisKind AxisKindOf(TPoint a, TPoint b) {
  // A single point comes out as Vertical, so callers of Cross() reject segments with equal ends
  // beforehand.
  if (a.X == b.X) return AxisKind::Vertical;
  if (a.Y == b.Y) return AxisKind::Horizontal;
  return AxisKind::Oblique;
}

// The points that one case of Cross() finds for two segments.
struct Crossing {
  // Number of points found: 0, 1, or 2 for an overlap. q has meaning only when this is 2.
  int count = 0;
  TPoint p{0, 0};
  TPoint q{0, 0};
  // Kept apart from count because the oblique-with-axis helpers fill in p even when the point
  // misses the axis segment.
  bool pWritten = false;
};

// Collects the overlap of two collinear segments from candidates tested in order:
// the first becomes P and the next different one Q.
class OverlapCollector {
 public:
  void Offer(bool ok, TPoint c) {
    // The order of the offers decides which point is P and which is Q, so reordering the calls
    // changes the results. With A from 0 to 10 and B from 10 to 20, the value 10 is offered twice;
    // the Same() test drops the repeat and the count stays 1.
    if (!ok) return;
    if (n_ == 0) {
      r_.p = c;
      r_.pWritten = true;
      n_ = 1;
    } else if (n_ == 1 && !Same(c, r_.p)) {
      r_.q = c;
      n_ = 2;
    }
  }
  Crossing Result() {
    // The count is copied into the result only here, so r_ must not be handed out by another
    // route.
    r_.count = n_;
    return r_;
  }

 private:
  Crossing r_;
  int n_ = 0;
};

// Horizontal A (a1-a2) and vertical B (b1-b2), in either role.
Crossing Perpendicular(TPoint h1, TPoint h2, TPoint v1, TPoint v2) {
  Crossing r;
  // The meeting point takes its X from the vertical and its Y from the horizontal segment, so it
  // is exact and needs no rounding.
  const std::int32_t x = v1.X;
  const std::int32_t y = h1.Y;
  if (InSpan(x, h1.X, h2.X) && InSpan(y, v1.Y, v2.Y)) {
    r.count = 1;
    r.p = TPoint{x, y};
    r.pWritten = true;
  }
  return r;
}

Crossing HorizontalOverlap(TPoint a1, TPoint a2, TPoint b1, TPoint b2) {
  if (a1.Y != b1.Y) return {};
  const std::int32_t y = a1.Y;
  const std::int32_t al = std::min(a1.X, a2.X), ah = std::max(a1.X, a2.X);
  const std::int32_t bl = std::min(b1.X, b2.X), bh = std::max(b1.X, b2.X);
  // A's ends are offered before B's, lower X first. For A from 0 to 10 and B from 4 to 20 this
  // gives P at 10 and Q at 4, so P is not necessarily the left end of the overlap.
  OverlapCollector c;
  c.Offer(InSpan(al, bl, bh), TPoint{al, y});
  c.Offer(InSpan(ah, bl, bh), TPoint{ah, y});
  c.Offer(InSpan(bl, al, ah), TPoint{bl, y});
  c.Offer(InSpan(bh, al, ah), TPoint{bh, y});
  return c.Result();
}

Crossing VerticalOverlap(TPoint a1, TPoint a2, TPoint b1, TPoint b2) {
  if (a1.X != b1.X) return {};
  const std::int32_t x = a1.X;
  const std::int32_t al = std::min(a1.Y, a2.Y), ah = std::max(a1.Y, a2.Y);
  const std::int32_t bl = std::min(b1.Y, b2.Y), bh = std::max(b1.Y, b2.Y);
  // Here the higher Y of each segment is offered first, the reverse of the horizontal case. For A
  // from 0 to 10 and B from 4 to 20, P is again 10 and Q is 4.
  OverlapCollector c;
  c.Offer(InSpan(ah, bl, bh), TPoint{x, ah});
  c.Offer(InSpan(al, bl, bh), TPoint{x, al});
  c.Offer(InSpan(bh, al, ah), TPoint{x, bh});
  c.Offer(InSpan(bl, al, ah), TPoint{x, bl});
  return c.Result();
}

// Oblique segment o1-o2 against the vertical v1-v2; P is written whenever x lies in o's range.
Crossing ObliqueVertical(TPoint o1, TPoint o2, TPoint v1, TPoint v2) {
  Crossing r;
  const std::int32_t x = v1.X;
  if (!InSpan(x, o1.X, o2.X)) return r;
  const Extended xa = Mil(o1.X), ya = Mil(o1.Y), xb = Mil(o2.X), yb = Mil(o2.Y);
  // The division needs xa and xb to differ, which holds because Cross() sends only oblique
  // segments here. In mils, the segment (0,0)-(2,4) at x = 1 gives 4 + 4 / 2 * (1 - 2) = 2.
  const Extended y = yb + (yb - ya) / (xb - xa) * (Mil(x) - xb);
  r.p = TPoint{x, geo::RoundCoord(y * 10000.0L)};
  r.pWritten = true;
  // The rounded Y is tested against the vertical segment, so the answer agrees with the coordinate
  // that is handed out. On a miss P stays written and the count is 0.
  r.count = InSpan(r.p.Y, v1.Y, v2.Y) ? 1 : 0;
  return r;
}

// Oblique segment o1-o2 against the horizontal h1-h2; P is written whenever y lies in o's range.
Crossing ObliqueHorizontal(TPoint o1, TPoint o2, TPoint h1, TPoint h2) {
  Crossing r;
  const std::int32_t y = h1.Y;
  if (!InSpan(y, o1.Y, o2.Y)) return r;
  const Extended xa = Mil(o1.X), ya = Mil(o1.Y), xb = Mil(o2.X), yb = Mil(o2.Y);
  // The slope is not zero for an oblique segment, so dividing by it is possible. In mils,
  // (0,0)-(2,4) at y = 1 gives 2 + (1 - 4) / 2 = 0.5.
  const Extended x = xb + (Mil(y) - yb) / ((yb - ya) / (xb - xa));
  r.p = TPoint{geo::RoundCoord(x * 10000.0L), y};
  r.pWritten = true;
  r.count = InSpan(r.p.X, h1.X, h2.X) ? 1 : 0;
  return r;
}

// |(b - a) x (p - a)| in square mils is within the collinearity tolerance.
bool NearLine(TPoint a, TPoint b, TPoint p) {
  // The cross product equals the length of a-b times the distance of p from that line, so the
  // allowed distance shrinks as the segment grows. With a length of 10 mils p may lie 0.0015 mil
  // off. If a equals b the product is 0 for every p, so callers must exclude that.
  const Extended v = (static_cast<Extended>(Mil(b.Y)) - Mil(a.Y)) * (static_cast<Extended>(Mil(p.X)) - Mil(a.X)) -
                     (static_cast<Extended>(Mil(p.Y)) - Mil(a.Y)) * (static_cast<Extended>(Mil(b.X)) - Mil(a.X));
  return (v < 0 ? -v : v) <= 0.015L;
}

// Two oblique segments: collinear overlap, or the crossing of their lines within both.
Crossing General(TPoint p1, TPoint p2, TPoint p3, TPoint p4) {
  if (NearLine(p1, p2, p3) && NearLine(p1, p2, p4)) {
    // Once the segments are known to share a line, X alone fixes a position on it, as neither is
    // vertical. Each is sorted by X so that the span tests work whichever way the segment runs.
    // Segments on one line with a gap between them yield a count of 0.
    const TPoint al = p1.X <= p2.X ? p1 : p2, ah = p1.X <= p2.X ? p2 : p1;
    const TPoint bl = p3.X <= p4.X ? p3 : p4, bh = p3.X <= p4.X ? p4 : p3;
    OverlapCollector c;
    c.Offer(InSpan(al.X, bl.X, bh.X), al);
    c.Offer(InSpan(ah.X, bl.X, bh.X), ah);
    c.Offer(InSpan(bl.X, al.X, ah.X), bl);
    c.Offer(InSpan(bh.X, al.X, ah.X), bh);
    return c.Result();
  }
  const double x1 = Mil(p1.X), y1 = Mil(p1.Y), x2 = Mil(p2.X), y2 = Mil(p2.Y);
  const double x3 = Mil(p3.X), y3 = Mil(p3.Y), x4 = Mil(p4.X), y4 = Mil(p4.Y);
  // Each line is written as a*x + b*y + c = 0 and the pair is solved by determinants. In mils,
  // (0,0)-(2,2) and (0,2)-(2,0) give a1 = 2, b1 = -2, c1 = 0, a2 = -2, b2 = -2, c2 = 4 and d = -8,
  // hence X = 1 and Y = 1.
  const double a1 = y2 - y1;
  const double b1 = x1 - x2;
  const double c1 = static_cast<double>(static_cast<Extended>(y1) * x2 - static_cast<Extended>(y2) * x1);
  const double a2 = y4 - y3;
  const double b2 = x3 - x4;
  const double c2 = static_cast<double>(static_cast<Extended>(y3) * x4 - static_cast<Extended>(x3) * y4);
  const double d = static_cast<double>(static_cast<Extended>(a1) * b2 - static_cast<Extended>(a2) * b1);
  // A determinant below 1e-4 in size means nearly parallel lines. Overlaps were already handled
  // above, so this reports no crossing and keeps the divisions below away from zero.
  if (static_cast<Extended>(d) * d < 1e-8L) return {};
  const Extended X = (static_cast<Extended>(b1) * c2 - static_cast<Extended>(b2) * c1) / d;
  const Extended Y = (static_cast<Extended>(a2) * c1 - static_cast<Extended>(a1) * c2) / d;
  // Both segments are oblique here, so the parameter is taken along x.
  const Extended ta = (X - x1) / (static_cast<Extended>(x2) - x1);
  const Extended tb = (X - x3) / (static_cast<Extended>(x4) - x3);
  // A parameter of 0 or 1 is an end of its segment and still counts as a crossing.
  if (ta < 0 || ta > 1 || tb < 0 || tb > 1) return {};
  Crossing r;
  r.count = 1;
  r.p = TPoint{geo::RoundCoord(X * 10000.0L), geo::RoundCoord(Y * 10000.0L)};
  r.pWritten = true;
  return r;
}

// Dispatch on the kinds of A = p1p2 and B = p3p4 (neither a single point).
Crossing Cross(TPoint p1, TPoint p2, TPoint p3, TPoint p4) {
  const AxisKind a = AxisKindOf(p1, p2);
  const AxisKind b = AxisKindOf(p3, p4);
  if (a == AxisKind::Horizontal && b == AxisKind::Vertical) return Perpendicular(p1, p2, p3, p4);
  // The helpers expect a fixed role order, horizontal before vertical here and oblique before axis
  // below, so the segments are swapped where A has the other role.
  if (a == AxisKind::Vertical && b == AxisKind::Horizontal) return Perpendicular(p3, p4, p1, p2);
  if (a == AxisKind::Horizontal && b == AxisKind::Horizontal) return HorizontalOverlap(p1, p2, p3, p4);
  if (a == AxisKind::Vertical && b == AxisKind::Vertical) return VerticalOverlap(p1, p2, p3, p4);
  if (a == AxisKind::Oblique && b == AxisKind::Vertical) return ObliqueVertical(p1, p2, p3, p4);
  if (a == AxisKind::Vertical && b == AxisKind::Oblique) return ObliqueVertical(p3, p4, p1, p2);
  if (a == AxisKind::Oblique && b == AxisKind::Horizontal) return ObliqueHorizontal(p1, p2, p3, p4);
  if (a == AxisKind::Horizontal && b == AxisKind::Oblique) return ObliqueHorizontal(p3, p4, p1, p2);
  // Only two oblique segments get this far, which General() relies on when it divides by
  // differences in X.
  return General(p1, p2, p3, p4);
}

// P as the case wrote it (an oblique-with-axis case writes it even when it counts no crossing), Q for two points.
void Deliver(const Crossing& c, TPoint* p, TPoint* q) {
  // If the case wrote nothing, the caller's P keeps its old value. Callers must therefore judge by
  // the returned count and not by P.
  if (c.pWritten) *p = c.p;
  if (c.count == 2) *q = c.q;
}

}  // namespace

std::uint8_t GetLineQuadrant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // The result is a direction code from 0 to 11, and opposite directions differ by 6, such as 0
  // for west and 6 for east. Multiples of 3 are axis directions, 1, 4, 7 and 10 are exact
  // 45-degree ones, and the rest lie between. Two equal points come out as 9.
  if (x1 == x2) return y2 < y1 ? 3 : 9;
  if (y1 == y2) return x2 < x1 ? 0 : 6;
  if (IsDiagonal(TPoint{x1, y1}, TPoint{x2, y2})) {
    if (x2 >= x1) return y2 >= y1 ? 7 : 4;
    return y2 >= y1 ? 10 : 1;
  }
  if (x2 < x1) return y2 < y1 ? 2 : 11;
  return y2 < y1 ? 5 : 8;
}

GBool IsColinear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
                 std::int32_t x4, std::int32_t y4) {
  // The question concerns the lines and not the segments, so pieces with a gap between them can
  // still qualify.
  if (x1 == x2) return (x3 == x1 && x4 == x1) ? 1 : 0;
  if (y1 == y2) return (y3 == y1 && y4 == y1) ? 1 : 0;
  const bool diagA = IsDiagonal(TPoint{x1, y1}, TPoint{x2, y2});
  const bool diagB = IsDiagonal(TPoint{x3, y3}, TPoint{x4, y4});
  if (diagA && diagB) {
    // Folds opposite directions together, so a segment and its reverse compare equal. If the
    // second segment is a single point it has code 9, which maps to 0 and fails the match.
    auto cls = [](std::uint8_t q) { return (q == 1 || q == 7) ? 1 : (q == 4 || q == 10) ? 4 : 0; };
    const int ca = cls(GetLineQuadrant(x1, y1, x2, y2));
    const int cb = cls(GetLineQuadrant(x3, y3, x4, y4));
    return (ca != 0 && ca == cb && std::llabs(Diff(x2, x3)) == std::llabs(Diff(y2, y3))) ? 1 : 0;
  }
  if (!diagA && !diagB) {
    // B's own direction must be oblique as well, and both of its ends must give 0 against the line
    // through A.
    return (x3 != x4 && y3 != y4 && GetLineDirection(x1, y1, x2, y2, x3, y3) == 0 &&
            GetLineDirection(x1, y1, x2, y2, x4, y4) == 0)
               ? 1
               : 0;
  }
  // Only one of the two runs at 45 degrees, so their slopes differ.
  return 0;
}

std::uint8_t GetTwoLineSegMentCrossPointIncludeSameLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                        std::int32_t y2, std::int32_t x3, std::int32_t y3,
                                                        std::int32_t x4, std::int32_t y4, TPoint* p, TPoint* q,
                                                        GBool* overlap) {
  *overlap = 0;
  const TPoint p1{x1, y1}, p2{x2, y2}, p3{x3, y3}, p4{x4, y4};
  // Equal ends would be taken as a vertical segment further on. This exit leaves P and Q
  // untouched.
  if (Same(p1, p2) || Same(p3, p4)) return 0;
  Crossing c = Cross(p1, p2, p3, p4);
  const bool axisA = AxisKindOf(p1, p2) != AxisKind::Oblique;
  const bool axisB = AxisKindOf(p3, p4) != AxisKind::Oblique;
  // Pairs of axis segments give exact coordinates, so only results that may have been rounded are
  // passed on with the four original ends for snapping. A P that was written without a counted
  // crossing is left as computed.
  if (c.count > 0 && !(axisA && axisB)) {
    const TPoint ends[4] = {p1, p2, p3, p4};
    geo::SnapToEnds(&c.p, ends, 4);
    if (c.count == 2) geo::SnapToEnds(&c.q, ends, 4);
  }
  // P can change here even though 0 is returned, when an oblique segment reaches the axis
  // segment's line but misses the segment itself.
  Deliver(c, p, q);
  if (c.count == 2) *overlap = 1;
  return static_cast<std::uint8_t>(c.count);
}

GBool GetIntersectPoint(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                        std::int32_t y3, std::int32_t x4, std::int32_t y4, TPoint* p) {
  // When the whole-unit test sees no meeting, the mil calculation with its tolerances gets a
  // second say, but only if the two bounding boxes pass the rectangle test.
  if (IsIntersectLineSegment(x1, y1, x2, y2, x3, y3, x4, y4) != 1) {
    TRect a, b;
    GetBox(&a, x1, y1, x2, y2, 0);
    GetBox(&b, x3, y3, x4, y4, 0);
    if (IsRectCrossRectExcludeOnLine(a.Left, a.Top, a.Right, a.Bottom, b.Left, b.Top, b.Right, b.Bottom) != 1) return 0;
    TPoint cp, cq;
    GBool ov;
    // Local points receive the result because the call may write one without counting it; the
    // caller's point changes only on success. For an overlap, the first of the two points is the
    // one used.
    if (GetTwoLineSegMentCrossPointIncludeSameLine(x1, y1, x2, y2, x3, y3, x4, y4, &cp, &cq, &ov) == 0) return 0;
    *p = cp;
    return 1;
  }
  // An end that lies on the other segment is returned unchanged, which avoids rounding. The order
  // of the tests decides which end wins when several qualify, as in an overlap.
  if (IsPointOnLine(x1, y1, x3, y3, x4, y4) == 1) return *p = TPoint{x1, y1}, 1;
  if (IsPointOnLine(x2, y2, x3, y3, x4, y4) == 1) return *p = TPoint{x2, y2}, 1;
  if (IsPointOnLine(x3, y3, x1, y1, x2, y2) == 1) return *p = TPoint{x3, y3}, 1;
  if (IsPointOnLine(x4, y4, x1, y1, x2, y2) == 1) return *p = TPoint{x4, y4}, 1;

  // In whole units: integer steps where both are axis or 45-degree segments, else the lines' equations.
  enum { V, H, D, O };
  auto kind = [](std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    // Equal X must be tested first, since a single point would also pass the 45-degree test.
    if (ax == bx) return V;
    if (ay == by) return H;
    return IsDiagonal(TPoint{ax, ay}, TPoint{bx, by}) ? D : O;
  };
  const int ka = kind(x1, y1, x2, y2);
  const int kb = kind(x3, y3, x4, y4);
  // Slope and intercept of a line that is not vertical, each held as a double.
  auto slope = [](std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    return static_cast<double>(static_cast<Extended>(Diff(ay, by)) / static_cast<Extended>(Diff(ax, bx)));
  };
  auto intercept = [](std::int32_t ax, std::int32_t ay, double k) {
    return static_cast<double>(static_cast<Extended>(ay) - static_cast<Extended>(ax) * k);
  };
  auto absDiff = [](std::int32_t a, std::int32_t b) { return std::llabs(Diff(a, b)); };
  std::int64_t x = 0, y = 0;
  // On a 45-degree line one unit in X is one unit in Y, so the code steps down from the end with
  // the larger Y. For B = (0,0)-(10,10) and x1 = 4 this gives 10 - 6 = 4.
  if (ka == V && kb == D) {
    x = x1;
    y = y4 < y3 ? y3 - absDiff(x1, x3) : y4 - absDiff(x1, x4);
  } else if (ka == H && kb == D) {
    y = y1;
    // The same step, taken from the end with the larger X. For B = (0,10)-(10,0) and y1 = 3 it
    // gives 10 - 3 = 7.
    x = x4 < x3 ? x3 - absDiff(y1, y3) : x4 - absDiff(y1, y4);
  } else if (ka == H && kb == V) {
    x = x3, y = y1;
  } else if (ka == V && kb == H) {
    x = x1, y = y3;
  } else if (ka == D && kb == V) {
    x = x3;
    y = y2 < y1 ? y1 - absDiff(x3, x1) : y2 - absDiff(x3, x2);
  } else if (ka == D && kb == H) {
    y = y3;
    x = x2 < x1 ? x1 - absDiff(y3, y1) : x2 - absDiff(y3, y2);
  } else if (ka == V && kb == O) {
    const double m = slope(x3, y3, x4, y4);
    x = x1, y = platform::Round(static_cast<Extended>(x1) * m + intercept(x3, y3, m));
  } else if (ka == O && kb == V) {
    const double t = slope(x1, y1, x2, y2);
    x = x3, y = platform::Round(static_cast<Extended>(x3) * t + intercept(x1, y1, t));
  } else if (ka == H && kb == O) {
    const double m = slope(x3, y3, x4, y4);
    // An oblique segment has a slope other than zero, so it can be divided by here and in the
    // mirrored case below.
    y = y1, x = platform::Round((static_cast<Extended>(y1) - intercept(x3, y3, m)) / m);
  } else if (ka == O && kb == H) {
    const double t = slope(x1, y1, x2, y2);
    y = y3, x = platform::Round((static_cast<Extended>(y3) - intercept(x1, y1, t)) / t);
  } else {
    // What is left is two vertical, two horizontal or two sloping segments. The two axis pairs are
    // parallel by nature and join the equal-slope case, which must be taken out before the
    // division by t - m.
    const bool lineA = ka != V && ka != H;
    const bool lineB = kb != V && kb != H;
    const double t = lineA ? slope(x1, y1, x2, y2) : 0.0;
    const double m = lineB ? slope(x3, y3, x4, y4) : 0.0;
    if (!lineA || !lineB || t == m) {
      // Parallel lines that the crossing test still took as meeting: they overlap, so
      // an end of one lies within the other's extent.
      if (InSpan(x1, x3, x4) && InSpan(y1, y3, y4)) return *p = TPoint{x1, y1}, 1;
      if (InSpan(x2, x3, x4) && InSpan(y2, y3, y4)) return *p = TPoint{x2, y2}, 1;
      if (InSpan(x3, x1, x2) && InSpan(y3, y1, y2)) return *p = TPoint{x3, y3}, 1;
      if (InSpan(x4, x1, x2) && InSpan(y4, y1, y2)) return *p = TPoint{x4, y4}, 1;
      return 0;
    }
    const double u = intercept(x1, y1, t);
    const double o = intercept(x3, y3, m);
    // Sets the two line equations equal. With t = 1, u = 0, m = -1 and o = 10, x is 10 / 2 = 5. Y
    // then follows from the rounded x along A's line, giving 5.
    x = platform::Round((static_cast<Extended>(o) - u) / (static_cast<Extended>(t) - m));
    y = platform::Round(static_cast<Extended>(x) * t + u);
  }
  *p = TPoint{Store(x), Store(y)};
  return 1;
}

GBool GetLineAndBoxInterSectPoint(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                  std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TPoint* p) {
  const TPoint c[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  // The modulo closes the ring of corners. The first side that is hit ends the search, so with
  // several hits the point depends on this side order and not on the distance from the segment's
  // start. Without a hit *p keeps its value.
  for (int s = 0; s < 4; ++s) {
    const TPoint a = c[s];
    const TPoint b = c[(s + 1) % 4];
    if (GetIntersectPoint(x1, y1, x2, y2, a.X, a.Y, b.X, b.Y, p) == 1) return 1;
  }
  return 0;
}

void GetPointOnBoxSide(TPoint* p, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t left,
                       std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (x1 == x2) {
    std::int32_t y;
    // Travelling towards larger Y the segment reaches bottom first, otherwise top. If that side is
    // not on the way, the start point is the answer. Only Y is compared, so x1 has to lie between
    // left and right for the result to be on the box.
    if (y1 < y2)
      y = (y1 <= bottom && bottom <= y2) ? bottom : y1;
    else
      y = (y2 <= top && top <= y1) ? top : y1;
    *p = TPoint{x1, y};
    return;
  }
  if (y1 == y2) {
    std::int32_t x;
    // The same choice along X: left is met first when moving towards larger X, right when moving
    // the other way.
    if (x1 < x2)
      x = (x1 <= left && left <= x2) ? left : x1;
    else
      x = (x2 <= right && right <= x1) ? right : x1;
    *p = TPoint{x, y1};
    return;
  }
  if (IsDiagonal(TPoint{x1, y1}, TPoint{x2, y2})) {
    // A start strictly inside the box is its own answer; the search for a side is left for starts
    // on the border or outside.
    if (IsPointInBoxExcludeOnLine(x1, y1, left, top, right, bottom) == 1)
      *p = TPoint{x1, y1};
    else
      GetDiagonalPointOnBoxSide(p, x1, y1, x2, y2, left, top, right, bottom);
    return;
  }
  // The start point stands as the answer if no side is hit.
  TPoint best{x1, y1};
  bool found = false;
  std::int32_t bestDistance = 0;
  const TPoint c[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int s = 0; s < 4; ++s) {
    const TPoint a = c[s];
    const TPoint b = c[(s + 1) % 4];
    TPoint m;
    if (GetIntersectPoint(x1, y1, x2, y2, a.X, a.Y, b.X, b.Y, &m) != 1) continue;
    const std::int32_t dist = GetDistance(x1, y1, m.X, m.Y);
    // Keeps the hit nearest to the start. At equal distance the earlier side stays, and found
    // makes the first hit count whatever its distance.
    if (!found || dist < bestDistance) {
      best = m;
      bestDistance = dist;
      found = true;
    }
  }
  *p = best;
}

std::int32_t GetTwoLineSegMentCrossPointOf3(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                            std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4,
                                            TPoint* p, GBool atX) {
  TPoint r;
  // The segment 3-4 is treated as an endless line, and its point at X = x1 or Y = y1 is sought.
  // Point 2 serves only as a snapping candidate. Whether the result lies within either segment is
  // not checked, and the return value is 1 in every case.
  if (x3 == x4) {
    // A vertical line has no slope: its point at height y1 stands for both questions.
    r = TPoint{x3, y1};
  } else {
    const double k =
        static_cast<double>((static_cast<Extended>(Mil(y4)) - Mil(y3)) / (static_cast<Extended>(Mil(x4)) - Mil(x3)));
    const double b = static_cast<double>(static_cast<Extended>(Mil(y4)) - static_cast<Extended>(Mil(x4)) * k);
    // In mils, the line through (0,0) and (2,4) has k = 2 and b = 0. With atX at 1 and x1 = 1 the
    // point is (1,2); otherwise, with y1 = 1, it is (0.5,1).
    if (atX == 1) {
      r = TPoint{geo::RoundCoord(static_cast<Extended>(Mil(x1)) * 10000.0L),
                 geo::RoundCoord((static_cast<Extended>(b) + static_cast<Extended>(k) * Mil(x1)) * 10000.0L)};
    } else if (k == 0) {
      // A horizontal line meets the height y1 nowhere or everywhere: take its point at x1.
      r = TPoint{x1, y3};
    } else {
      r = TPoint{geo::RoundCoord((static_cast<Extended>(Mil(y1)) - b) / k * 10000.0L),
                 geo::RoundCoord(static_cast<Extended>(Mil(y1)) * 10000.0L)};
    }
  }
  const TPoint ends[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  geo::SnapToEnds(&r, ends, 4);
  *p = r;
  return 1;
}

std::uint8_t GetCrossPoint2DLine(const TPoint* a1, const TPoint* a2, const TPoint* b1, const TPoint* b2, TPoint* p) {
  // The answer is 0 for no meeting, 1 for an ordinary crossing and 2 when the segments share a
  // line and join at A2. The roles are not symmetric: A2 is the end that matters.
  if (Same(*a1, *a2) || Same(*b1, *b2)) return 0;
  const AxisKind ka = AxisKindOf(*a1, *a2);
  const AxisKind kb = AxisKindOf(*b1, *b2);
  const Crossing c = Cross(*a1, *a2, *b1, *b2);
  if (ka == kb && ka != AxisKind::Oblique) {
    // Collinear axis segments count only when they meet end to end at A2.
    if (c.count == 1 && Same(c.p, *a2)) {
      *p = *a2;
      return 2;
    }
    return 0;
  }
  if (ka != AxisKind::Oblique || kb != AxisKind::Oblique) {
    // P may be written here together with a result of 0, so callers must look at the result first.
    if (c.pWritten) *p = c.p;
    return c.count == 1 ? 1 : 0;
  }
  if (c.count == 0) return 0;
  if (NearLine(*b1, *b2, *a1) && NearLine(*b1, *b2, *a2)) {
    if (c.count == 1) {
      // A single shared point at A1 is refused, because only a continuation at A2 counts.
      if (!Same(c.p, *a2)) return 0;
      *p = *a2;
      return 2;
    }
    // Unlike axis pairs, oblique ones may overlap, provided A2 bounds the overlap and A1 is not
    // its other end. With X running from 0 to 10 in A and from 4 to 20 in B, the points are 10 and
    // 4, so A2 is accepted. If A lies wholly within B, its two ends are the points found and the
    // result is 0.
    if (Same(c.p, *a2) && !Same(c.q, *a1)) {
      *p = c.p;
      return 2;
    }
    if (Same(c.q, *a2) && !Same(c.p, *a1)) {
      *p = c.q;
      return 2;
    }
    return 0;
  }
  *p = c.p;
  return 1;
}

std::uint8_t GetTwoLineSegMentCrossPointIncludeSameLine__InStead(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                                 std::int32_t y2, std::int32_t x3, std::int32_t y3,
                                                                 std::int32_t x4, std::int32_t y4, TPoint* p, TPoint* q,
                                                                 GBool* overlap) {
  *overlap = 0;
  // The ends are kept in their original form for snapping, since the working copies below may be
  // reversed.
  const TPoint ends[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  if (Same(ends[0], ends[1]) || Same(ends[2], ends[3])) return 0;
  auto handOver = [&]() {
    return GetTwoLineSegMentCrossPointIncludeSameLine(x1, y1, x2, y2, x3, y3, x4, y4, p, q, overlap);
  };
  // Both segments run west, south-west, south, south-east or east (classes 0 to 6).
  TPoint a1 = ends[0], a2 = ends[1], b1 = ends[2], b2 = ends[3];
  int ca = GetLineQuadrant(a1.X, a1.Y, a2.X, a2.Y);
  int cb = GetLineQuadrant(b1.X, b1.Y, b2.X, b2.Y);
  // Reversing a segment shifts its code by 6, so 7 to 11 become 1 to 5. Code 6 stays as it is,
  // which leaves horizontal segments free to run either way.
  if (ca >= 7) std::swap(a1, a2), ca -= 6;
  if (cb >= 7) std::swap(b1, b2), cb -= 6;
  auto isAxis = [](int c) { return c == 0 || c == 3 || c == 6; };
  auto isDiag = [](int c) { return c == 1 || c == 4; };

  TPoint rp{0, 0}, rq{0, 0};
  int count = 0;
  // Overlap of two collinear segments s1->e1 and s2->e2 that run the same way along the
  // coordinate `along`: from the later start to the earlier end.
  auto overlapAlong = [&](TPoint s1, TPoint e1, TPoint s2, TPoint e2, bool alongX) {
    auto key = [&](TPoint t) { return std::int64_t{alongX ? t.X : t.Y}; };
    const bool increasing = key(e1) > key(s1);
    // Comparing against increasing lets one expression serve both directions. For A from 10 to 0
    // and B from 6 to -5, the later start is 6, the earlier end is 0 and the span is 6, which
    // makes two points.
    auto later = [&](TPoint u, TPoint v) { return (key(u) > key(v)) == increasing ? u : v; };
    auto earlier = [&](TPoint u, TPoint v) { return (key(u) < key(v)) == increasing ? u : v; };
    const TPoint from = later(s1, s2);
    const TPoint to = earlier(e1, e2);
    const std::int64_t span = increasing ? key(to) - key(from) : key(from) - key(to);
    // A negative span is a gap between the segments; the count stays 0 and the function ends
    // without writing P or Q.
    if (span < 0) return;
    rp = from;
    if (span == 0) {
      count = 1;
    } else {
      rq = to;
      count = 2;
    }
  };

  if (isAxis(ca) && isAxis(cb)) {
    // After the reversal 3 is the only vertical code left, so every other axis code is horizontal.
    const bool hA = ca != 3, hB = cb != 3;
    if (hA && hB) {
      if (a1.Y != b1.Y) return 0;
      // A horizontal segment may run west or east; measure both along A's direction.
      if ((a2.X > a1.X) != (b2.X > b1.X)) std::swap(b1, b2);
      overlapAlong(a1, a2, b1, b2, true);
    } else if (!hA && !hB) {
      if (a1.X != b1.X) return 0;
      overlapAlong(a1, a2, b1, b2, false);
    } else {
      const TPoint h1 = hA ? a1 : b1, h2 = hA ? a2 : b2, v1 = hA ? b1 : a1, v2 = hA ? b2 : a2;
      if (!InSpan(v1.X, h1.X, h2.X) || !InSpan(h1.Y, v1.Y, v2.Y)) return 0;
      rp = TPoint{v1.X, h1.Y};
      count = 1;
    }
  } else if (isDiag(ca) && ca == cb) {
    // Two parallel 45-degree segments share a line only if the offset between a point of each
    // follows the same diagonal: equal parts for code 1, opposite parts for code 4. Both now run
    // the same way in X, as overlapAlong requires.
    const std::int64_t dx = Diff(a1.X, b2.X), dy = Diff(a1.Y, b2.Y);
    if ((ca == 1 && dx != dy) || (ca == 4 && dx != -dy)) return 0;
    overlapAlong(a1, a2, b1, b2, true);
  } else {
    const std::int32_t s1 = GetLineDirection(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y);
    const std::int32_t s2 = GetLineDirection(a1.X, a1.Y, a2.X, a2.Y, b2.X, b2.Y);
    // Equal signs put both ends of B on one side of A's line, so the two cannot touch. A product
    // of 0 means that an end of B lies on that line.
    if (s1 * s2 > 0) return 0;
    if (s1 == 0 && s2 == 0) return handOver();
    // Two sloping segments need the mil calculation. Past this point exactly one of the two is an
    // axis segment.
    if (!isAxis(ca) && !isAxis(cb)) return handOver();
    const bool axisA = isAxis(ca);
    const TPoint x1p = axisA ? a1 : b1, x2p = axisA ? a2 : b2;  // the axis segment
    const TPoint o1 = axisA ? b1 : a1, o2 = axisA ? b2 : a2;    // the other one
    const int co = axisA ? cb : ca;
    const bool vertical = x1p.X == x2p.X;
    if (isDiag(co)) {
      // Walk back from the 45-degree segment's end, which is its lower end after the reversal.
      if (vertical) {
        // For the segment (0,10)-(10,0) and a vertical at x = 4, the lower end has Y = 0 and the
        // distance in X is 6, so Y is 6.
        rp = TPoint{x1p.X, Store(std::int64_t{o2.Y} + std::llabs(Diff(x1p.X, o2.X)))};
      } else {
        const std::int64_t dy = std::llabs(Diff(x1p.Y, o2.Y));
        // Going back up from the lower end, X grows for code 1 and shrinks for code 4. On
        // (0,10)-(10,0) at y = 3 this gives 10 - 3 = 7.
        rp = TPoint{Store(co == 1 ? o2.X + dy : o2.X - dy), x1p.Y};
      }
      count = 1;
    } else {
      // The axis segment goes first because the callee reads the fixed X or Y from its first
      // point. The callee also snaps the result, hence the direct return.
      GetTwoLineSegMentCrossPointOf3(x1p.X, x1p.Y, x2p.X, x2p.Y, o1.X, o1.Y, o2.X, o2.Y, &rp, vertical ? 1 : 0);
      *p = rp;
      return 1;
    }
  }
  if (count == 0) return 0;
  geo::SnapToEnds(&rp, ends, 4);
  *p = rp;
  // Q and the overlap flag are set only for two points, so with a single point Q keeps the
  // caller's value.
  if (count == 2) {
    geo::SnapToEnds(&rq, ends, 4);
    *q = rq;
    *overlap = 1;
  }
  return static_cast<std::uint8_t>(count);
}
