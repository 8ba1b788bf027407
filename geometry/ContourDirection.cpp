#include "geometry/ContourDirection.h"

#include "geometry/GeoInternal.h"

namespace {

// A direction seen from the vertex: its eight-way sector code (0 east, counter-
// clockwise, 6 south and the vertex itself) and, in an open sector (1, 3, 5, 7),
// the magnitude of its slope held as a double.
struct Direction {
  int code;
  double slope;
};

Direction DirectionOf(std::int32_t vx, std::int32_t vy, std::int32_t qx, std::int32_t qy) {
  const std::int64_t dx = geo::Diff(qx, vx);
  const std::int64_t dy = geo::Diff(qy, vy);
  int code;
  if (dx > 0) code = dy > 0 ? 1 : (dy == 0 ? 0 : 7);
  else if (dx < 0) code = dy > 0 ? 3 : (dy == 0 ? 4 : 5);
  else code = dy > 0 ? 2 : 6;
  double slope = 0.0;
  if (code % 2 == 1) {
    const platform::Extended q = static_cast<platform::Extended>(dy) / static_cast<platform::Extended>(dx);
    slope = static_cast<double>(q < 0 ? -q : q);
  }
  return Direction{code, slope};
}

// Compares the angles of two directions: -1, 0 or 1. Within an open sector a steeper
// slope is a larger angle in sectors 1 and 5 and a smaller one in sectors 3 and 7.
int Compare(const Direction& a, const Direction& b) {
  if (a.code != b.code) return a.code < b.code ? -1 : 1;
  if (a.code % 2 == 0 || a.slope == b.slope) return 0;
  const bool steeper = a.slope > b.slope;
  const bool grows = a.code == 1 || a.code == 5;
  return steeper == grows ? 1 : -1;
}

bool Less(const Direction& a, const Direction& b) { return Compare(a, b) < 0; }
bool Same(const Direction& a, const Direction& b) { return Compare(a, b) == 0; }

// p within the counter-clockwise sweep from n to a, ends included; a = n is the full turn.
bool InSweep(const Direction& a, const Direction& p, const Direction& n) {
  const int an = Compare(n, a);
  if (an == 0) return true;
  if (an < 0) return !Less(p, n) && !Less(a, p);
  return !Less(p, n) || !Less(a, p);
}

}  // namespace

GEOMIRA_API GBool IsLineInOtherObject(std::int32_t ax, std::int32_t ay, std::int32_t vx, std::int32_t vy,
                                      std::int32_t px, std::int32_t py, std::int32_t nx, std::int32_t ny) {
  const Direction a = DirectionOf(vx, vy, ax, ay);
  const Direction p = DirectionOf(vx, vy, px, py);
  const Direction n = DirectionOf(vx, vy, nx, ny);
  const int ca = a.code, cp = p.code, cn = n.code;

  // The contour's own cases where the test departs from the plain sweep; the first that applies decides.
  if (cp == cn && cp % 2 == 0 && ca != cp) return cp == 2 && ca >= 3;
  if (cp == 1 && cn == 1 && ca != 1) return ca != 0 && ca != 2 && Less(n, p);
  if (cp == 5 && cn == 5 && ca != 5) return 1;
  if (cn == 0 && cp == 5 && (ca == 1 || ca == 2)) return 1;
  if (ca == 3 && cn == 3 && cp == 0) return Less(n, a);
  if (ca == 1 && cp == 1 && cn == 1) return !Less(n, a) || (Less(n, p) && !Less(a, p));
  if (ca == 3 && cp == 3 && cn == 3) return !Less(a, p) || Same(p, n);
  if (ca == 5 && cp == 5 && cn == 5) {
    if (Same(a, p)) return 1;
    if (Less(p, a)) return !(!Less(n, p) && Less(n, a));
    return !Less(n, a) && Less(n, p);
  }
  return InSweep(a, p, n);
}
