#include "geometry/ArcGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>

#include "geometry/GeoBasic.h"
#include "geometry/GeoInternal.h"
#include "geometry/LineGeometry.h"

namespace {

using geo::Extended;
using geo::Mil;
using geo::Same;

// Rounds a real to a coordinate; false when it is not finite or does not fit 32 bits.
bool ToCoord(Extended v, std::int32_t* out) {
  if (!std::isfinite(v)) return false;
  const std::int64_t r = platform::Round(v);
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) return false;
  *out = static_cast<std::int32_t>(r);
  return true;
}

// Clamps a 64-bit coordinate into the 32-bit range.
std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

TPoint Turn(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, double angle) {
  TPoint p{};
  RotatePoint(&p, x, y, cx, cy, angle);
  return p;
}

// Quadrant of P about C as the arc box table uses it.
int Quadrant(std::int32_t px, std::int32_t py, std::int32_t cx, std::int32_t cy) {
  if (px >= cx && py >= cy) return 1;
  if (px <= cx && py >= cy) return 2;
  if (px > cx) return 4;
  return 3;
}

// Bisection on rounded midpoints between a point outside the ellipse (value > 1)
// and one inside. Stops on a value within 0.0001 of 1, or when the rounded
// midpoint can no longer move either end (the ends are next to each other).
template <typename Value>
TPoint Bisect(TPoint outside, TPoint inside, Value value) {
  TPoint mid = outside;
  for (int step = 0; step < 256; ++step) {
    const Extended mx = (static_cast<Extended>(outside.X) + inside.X) / 2.0L;
    const Extended my = (static_cast<Extended>(outside.Y) + inside.Y) / 2.0L;
    mid = TPoint{geo::RoundCoord(mx), geo::RoundCoord(my)};
    const double f = value(mid);
    if (f == 1.0 || std::fabs(static_cast<Extended>(f) - 1.0L) < 0.0001L) break;
    if (Same(mid, outside) || Same(mid, inside)) break;
    if (f > 1.0)
      outside = mid;
    else
      inside = mid;
  }
  return mid;
}

}  // namespace

GEOMIRA_API GBool IsAngleInArcStartAndEnd(double start, double end, double angle) {
  if (end > start) return (start <= angle && angle <= end) ? 1 : 0;
  // The arc passes angle 0, or start = end and it is the full circle.
  return (angle >= start || angle <= end) ? 1 : 0;
}

GEOMIRA_API void GetArcBox(TRect* box, std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                           std::int32_t cx, std::int32_t cy, std::int32_t r) {
  // Circle extremes in 64 bits, clamped so a circle near the range's end cannot wrap.
  const std::int32_t cl = Saturate(static_cast<std::int64_t>(cx) - r);
  const std::int32_t cr = Saturate(static_cast<std::int64_t>(cx) + r);
  const std::int32_t ct = Saturate(static_cast<std::int64_t>(cy) + r);
  const std::int32_t cb = Saturate(static_cast<std::int64_t>(cy) - r);
  const TRect full{cl, ct, cr, cb};
  const int qs = Quadrant(sx, sy, cx, cy);
  const int qe = Quadrant(ex, ey, cx, cy);
  TRect b = full;
  switch (qs * 10 + qe) {
    case 11: b = sy < ey ? TRect{ex, ey, sx, sy} : full; break;
    case 12: b = {ex, ct, sx, std::min(sy, ey)}; break;
    case 13: b = {cl, ct, sx, ey}; break;
    case 14: b = {cl, ct, std::max(sx, ex), cb}; break;
    case 21: b = {cl, std::max(sy, ey), cr, cb}; break;
    case 22: b = ey < sy ? TRect{ex, sy, sx, ey} : full; break;
    case 23: b = {cl, sy, std::max(sx, ex), ey}; break;
    case 24: b = {cl, sy, ex, cb}; break;
    case 31: b = {sx, ey, cr, cb}; break;
    case 32: b = {std::min(sx, ex), ct, cr, cb}; break;
    case 33: b = sy >= ey ? TRect{sx, sy, ex, ey} : full; break;
    case 34: b = {sx, std::max(sy, ey), ex, cb}; break;
    case 41: b = {std::min(sx, ex), ey, cr, sy}; break;
    case 42: b = {ex, ct, cr, sy}; break;
    case 43: b = {cl, ct, cr, std::min(sy, ey)}; break;
    case 44: b = ey >= sy ? TRect{sx, ey, ex, sy} : full; break;
  }
  *box = b;
}

GEOMIRA_API void GetArcCenterPointByStartEndAndAngle(TPoint* centre, std::int32_t sx, std::int32_t sy,
                                                     std::int32_t ex, std::int32_t ey, double angle) {
  if (platform::Round(angle) == 90) {
    centre->X = geo::RoundCoord(static_cast<Extended>(static_cast<std::int64_t>(sx) + ex) / 2.0L);
    centre->Y = geo::RoundCoord(static_cast<Extended>(static_cast<std::int64_t>(sy) + ey) / 2.0L);
    return;
  }
  const double phi = GetAngle(sx, sy, ex, ey);
  const TPoint e = Turn(ex, ey, sx, sy, -phi);
  const std::int32_t mx = geo::RoundCoord(static_cast<Extended>(static_cast<std::int64_t>(sx) + e.X) / 2.0L);
  const Extended tangent = std::tan(geo::DegToRad(angle));
  // A zero half sweep (or one too small) puts the centre at infinity: nothing is written.
  std::int32_t m = 0;
  if (!ToCoord(static_cast<Extended>(std::abs(geo::Diff(mx, sx))) / tangent, &m)) return;
  std::int32_t up = 0;
  std::int32_t down = 0;
  if (!ToCoord(static_cast<Extended>(sy) + m, &up) || !ToCoord(static_cast<Extended>(sy) - m, &down)) return;
  *centre = 2.0 * angle >= 180.0 ? Turn(mx, up, sx, sy, phi) : Turn(mx, down, sx, sy, phi);
}

GEOMIRA_API GBool GetArcTrackSegCenterPointAndRadius(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                                     std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                                     TPoint* centre, std::int32_t* radius, GBool horizontal) {
  // No arc runs from a point to itself.
  if (x1 == x2 && y1 == y2) return 0;
  const Extended x0m = Mil(x0), y0m = Mil(y0), x1m = Mil(x1), y1m = Mil(y1), x2m = Mil(x2), y2m = Mil(y2);
  TPoint c{};
  std::int32_t rad = 0;
  if (horizontal == 1 || y0 == y1) {
    // The centre lies on the vertical through P1; P1 and P2 at one height have none.
    if (y1 == y2) return 0;
    const double t =
        static_cast<double>(((x2m - x1m) * (x2m - x1m) + y2m * y2m - y1m * y1m) / (2.0L * (y2m - y1m)));
    c.X = x1;
    if (!ToCoord(t * 10000.0L, &c.Y) || !ToCoord(std::fabs(t - y1m) * 10000.0L, &rad)) return 0;
  } else if (x0 == x1) {
    // A vertical incoming segment: the centre lies on the horizontal through P1.
    if (x1 == x2) return 0;
    const double u =
        static_cast<double>((x2m * x2m - x1m * x1m + (y2m - y1m) * (y2m - y1m)) / (2.0L * (x2m - x1m)));
    c.Y = y1;
    if (!ToCoord(u * 10000.0L, &c.X) || !ToCoord(std::fabs(u - x1m) * 10000.0L, &rad)) return 0;
  } else {
    // The normal to P0P1 at P1 is x = w - v*y; the centre is where it meets the bisector of P1P2.
    const Extended v = (y0m - y1m) / (x0m - x1m);
    const Extended w = (x1m * x0m + y1m * y0m - x1m * x1m - y1m * y1m) / (x0m - x1m);
    double yc = 0;
    if (x1 == x2) {
      yc = static_cast<double>((y2m + y1m) / 2.0L);
    } else {
      const Extended denominator = v - (y2m - y1m) / (x2m - x1m);
      // Parallel normal and bisector: P0, P1 and P2 lie on one line.
      if (denominator == 0.0L) return 0;
      yc = static_cast<double>(
          (w - (x2m * x2m + y2m * y2m - x1m * x1m - y1m * y1m) / (2.0L * (x2m - x1m))) / denominator);
    }
    const double xc = static_cast<double>(w - v * yc);
    if (!ToCoord(xc * 10000.0L, &c.X) || !ToCoord(yc * 10000.0L, &c.Y)) return 0;
    rad = GetDistance(c.X, c.Y, x2, y2);
  }
  *centre = c;
  *radius = rad;
  return 1;
}

GEOMIRA_API GBool IsAdjustArcPointStartAndEnd(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                              std::int32_t px, std::int32_t py, GBool skip) {
  if (skip == 1) return 0;
  const bool vertical = x1 == x2;
  const bool horizontal = y1 == y2;
  // A single point is both vertical and horizontal; either test may make it true.
  if (vertical && ((y1 < y2 && px > x2) || (y1 >= y2 && px < x2))) return 1;
  if (horizontal && ((x1 < x2 && py < y2) || (x1 >= x2 && py > y2))) return 1;
  if (vertical || horizontal) return 0;
  TPoint foot{};
  GetVerCrossPoint(&foot, px, py, x1, y1, x2, y2);
  const double k = static_cast<double>((Mil(y1) - static_cast<Extended>(Mil(y2))) /
                                       (Mil(x1) - static_cast<Extended>(Mil(x2))));
  const bool below = (k > 0 && y1 < y2) || (k <= 0 && y1 >= y2);
  return (below ? py < foot.Y : py > foot.Y) ? 1 : 0;
}

GEOMIRA_API void GetVerticalLineAnyOtherPoint(TPoint* point, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2) {
  constexpr std::int32_t kReach = 1000000;
  // Whole mils decide; the vertical line (equal x) is tested first.
  if (platform::Round(x1 / 10000.0L) == platform::Round(x2 / 10000.0L)) {
    *point = TPoint{Saturate(static_cast<std::int64_t>(x2) - kReach), y2};
    return;
  }
  if (platform::Round(y1 / 10000.0L) == platform::Round(y2 / 10000.0L)) {
    *point = TPoint{x2, Saturate(static_cast<std::int64_t>(y2) + kReach)};
    return;
  }
  const double k = static_cast<double>(static_cast<Extended>(geo::Diff(y2, y1)) / geo::Diff(x2, x1));
  // A nearly horizontal line sends the point far up or down: keep it inside the 32-bit range.
  const Extended dy = static_cast<Extended>(kReach) / k;
  const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
  const std::int64_t step = std::fabs(dy) > 2.0L * limit ? (dy > 0 ? 2 * limit : -2 * limit) : platform::Round(dy);
  *point = TPoint{Saturate(static_cast<std::int64_t>(x2) - kReach), Saturate(y2 + step)};
}

GEOMIRA_API void IntersectionOfEllipticalArcAndLine(TPoint* point, std::int32_t px, std::int32_t py,
                                                    std::int32_t cx, std::int32_t cy, std::int32_t rx,
                                                    std::int32_t ry) {
  // A zero semi-axis has no outline to meet: nothing is written.
  if (rx == 0 || ry == 0) return;
  const auto f = [&](TPoint q) {
    return ry < rx ? XFauseOfEllipticalArc(q.X, q.Y, cx, cy, rx, ry) : YFauseOfEllipticalArc(q.X, q.Y, cx, cy, rx, ry);
  };
  const auto fx = [&](TPoint q) { return XFauseOfEllipticalArc(q.X, q.Y, cx, cy, rx, ry); };
  const TPoint p{px, py};
  const TPoint c{cx, cy};
  const double v = f(p);
  if (v > 1.0) {
    *point = Bisect(p, c, f);
    return;
  }
  if (v == 1.0) {
    *point = p;
    return;
  }
  if (Same(p, c)) return;  // no direction from the centre: nothing is written
  // Step outward by P - C until the outline is passed: the first step k whose point
  // P + k(P - C) leaves the coordinate range or lies on or beyond the outline. Along a
  // ray from the centre both tests only ever turn from false to true, so the step is
  // found by doubling and then halving, the same step a walk of single steps finds,
  // without a walk of billions of steps for a tiny P - C.
  const std::int64_t dx = geo::Diff(px, cx);
  const std::int64_t dy = geo::Diff(py, cy);
  const auto at = [&](std::int64_t k, TPoint& q) {
    // False when the point of step k lies beyond the coordinate range.
    const std::int64_t nx = px + k * dx;
    const std::int64_t ny = py + k * dy;
    if (nx != static_cast<std::int32_t>(nx) || ny != static_cast<std::int32_t>(ny)) return false;
    q = TPoint{static_cast<std::int32_t>(nx), static_cast<std::int32_t>(ny)};
    return true;
  };
  const auto stops = [&](std::int64_t k) {
    TPoint q;
    return !at(k, q) || fx(q) >= 1.0;
  };
  // |dx| + |dy| >= 1, so by step 2^33 the point has left the 32-bit range.
  std::int64_t low = 0;  // the start point, inside
  std::int64_t high = 1;
  while (!stops(high)) {
    low = high;
    high *= 2;
  }
  while (high - low > 1) {
    const std::int64_t mid = low + (high - low) / 2;
    (stops(mid) ? high : low) = mid;
  }
  TPoint inside = p;
  at(low, inside);
  TPoint next;
  if (!at(high, next)) {
    // The outline lies beyond the coordinate range: the last point inside is as far as it goes.
    *point = inside;
    return;
  }
  if (fx(next) == 1.0) {
    *point = next;
    return;
  }
  *point = Bisect(next, inside, fx);
}

GEOMIRA_API GBool GetTearDropStartAndEnd(TPoint* a, TPoint* b, std::int32_t r, std::int32_t w, std::int32_t len) {
  if (Same(*a, *b)) return 0;
  const Extended rm = r / 10000.0L;
  const Extended wm = w / 10000.0L;
  // A pad radius below the half width leaves no place where the flanks meet the pad.
  if (rm * rm < wm * wm) return 0;
  const std::int32_t d = GetDistance(a->X, a->Y, b->X, b->Y);
  const double theta = GetAngle(a->X, a->Y, b->X, b->Y);
  const TPoint bt = Turn(b->X, b->Y, a->X, a->Y, -theta);
  const double m = static_cast<double>(10000.0L * std::sqrt(rm * rm - wm * wm));
  const Extended ux = static_cast<Extended>(geo::Diff(bt.X, a->X));
  const Extended uy = static_cast<Extended>(geo::Diff(bt.Y, a->Y));
  const std::int32_t startX = geo::RoundCoord(a->X + ux * m / d);
  const std::int32_t startY = geo::RoundCoord(a->Y + uy * m / d);
  const std::int32_t endX = geo::RoundCoord(a->X + ux * (m + static_cast<Extended>(len)) / d);
  const std::int64_t reach = std::abs(geo::Diff(endX, a->X));
  const GBool result = (r < reach && reach < d) ? 1 : 0;
  const TPoint centre = *a;
  *a = Turn(startX, startY, centre.X, centre.Y, theta);
  *b = Turn(endX, startY, centre.X, centre.Y, theta);
  return result;
}

GEOMIRA_API void GetTearDropCrossCirclePoint(std::int32_t cx, std::int32_t cy, TPoint* a, TPoint* b,
                                             std::int32_t width, std::int32_t inset) {
  const double theta = GetAngle(cx, cy, b->X, b->Y);
  const TPoint at = Turn(a->X, a->Y, cx, cy, -theta);
  const std::int64_t h = platform::Round(width / 2.0L) - inset;
  *a = Turn(at.X, static_cast<std::int32_t>(at.Y + h), cx, cy, theta);
  *b = Turn(at.X, static_cast<std::int32_t>(at.Y - h), cx, cy, theta);
}

GEOMIRA_API GBool GetTearDropCrossCircleaArcPoint(std::int32_t cx, std::int32_t cy, TPoint* a, TPoint* b,
                                                  std::int32_t width, std::int32_t inset, TPoint* f1, TPoint* f2) {
  const double theta = GetAngle(cx, cy, b->X, b->Y);
  const TPoint at = Turn(a->X, a->Y, cx, cy, -theta);
  const TPoint bt = Turn(b->X, b->Y, cx, cy, -theta);
  const std::int64_t h = platform::Round(width / 2.0L) - inset;
  const std::int32_t heights[2] = {static_cast<std::int32_t>(at.Y + h), static_cast<std::int32_t>(at.Y - h)};
  *a = Turn(at.X, heights[0], cx, cy, theta);
  *b = Turn(at.X, heights[1], cx, cy, theta);
  // In the turned frame, in mils: each centre lies on the perpendicular through B
  // and is as far from B as from its base point.
  const Extended u = static_cast<Extended>(Mil(bt.X)) - Mil(at.X);
  const Extended rho = Mil(bt.Y);
  TPoint* centres[2] = {f1, f2};
  for (int i = 0; i < 2; ++i) {
    const Extended t = Mil(heights[i]);
    if (rho == t) return 0;
    std::int32_t yc = 0;
    // A base point a hair off B's height puts the centre beyond the coordinate range: no centre.
    if (!ToCoord((rho * rho - t * t - u * u) / (2.0L * (rho - t)) * 10000.0L, &yc)) return 0;
    *centres[i] = Turn(bt.X, yc, cx, cy, theta);
  }
  return 1;
}
