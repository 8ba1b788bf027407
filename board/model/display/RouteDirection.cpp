/*
 * Computes the geometry an interactive track router needs: the corner between two legs, the
 * direction of a step, whether a cursor has turned back, and how a segment reaches a box edge. The
 * functions keep no state and can be called in any order; results come back as return values or
 * through reference parameters. Directions are small codes from the header, and GetRouteDirection
 * produces the code on which ExtendLineToBox chooses its line. Sums and differences of coordinates
 * are mostly taken in 64 bits and clamped on the way back to int32, so points at opposite ends of
 * the range do not overflow.
 */
#include "board/model/display/RouteDirection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// The int32 limits are held as int64 so that Clamp can compare a wide result with them before
// narrowing it.
constexpr std::int64_t kMinCoord = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxCoord = std::numeric_limits<std::int32_t>::max();

std::int32_t Clamp(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kMinCoord, kMaxCoord)); }

std::int64_t Wide(std::int32_t v) { return static_cast<std::int64_t>(v); }

bool Inside(const TRect& box, std::int32_t x, std::int32_t y) {
  return IsPointInBox(x, y, box.Left, box.Top, box.Right, box.Bottom, 1) == 1;
}

// The corners of a box in the order the relation test tries them.
void Corners(const TRect& r, TPoint (&c)[4]) {
  c[0] = {r.Left, r.Top};
  c[1] = {r.Left, r.Bottom};
  c[2] = {r.Right, r.Bottom};
  c[3] = {r.Right, r.Top};
}

// The four diagonal codes are the odd ones from 3 to 9. kDirOblique is 1 and also odd, so a plain
// parity test would wrongly take it for a diagonal.
bool IsDiagonal(std::uint8_t d) {
  return d == kDirNorthEast || d == kDirNorthWest || d == kDirSouthWest || d == kDirSouthEast;
}

// A point on the diagonal y = k + x (rising) or y = k - x (falling) at x, pulled
// back along the line when its y would leave the int32 range.
TPoint OnDiagonal(std::int64_t x, std::int64_t k, bool rising) {
  std::int64_t y = rising ? k + x : k - x;
  // Pulling y back alone would leave the line, so x is solved again from the clamped y. Rising
  // with k = 2000000000 and x = 1000000000 gives y = 3000000000; y stops at 2147483647 and x
  // becomes 147483647, which still satisfies y = k + x.
  if (y > kMaxCoord || y < kMinCoord) {
    y = std::clamp(y, kMinCoord, kMaxCoord);
    x = rising ? y - k : k - y;
  }
  return {Clamp(x), Clamp(y)};
}

}  // namespace

TRect GetSquareBox(std::int32_t x, std::int32_t y, std::int32_t halfSize, std::int32_t distance) {
  std::int64_t left = Wide(x) - halfSize;
  std::int64_t right = Wide(x) + halfSize;
  std::int64_t top = Wide(y) + halfSize;
  std::int64_t bottom = Wide(y) - halfSize;
  // A negative half size has put the edges the wrong way round. They are put in order before the
  // distance is applied, or the distance would shrink the box: x = 10, halfSize = -5, distance = 2
  // gives 15 and 5, swapped to 5 and 15, then 3 and 17.
  if (right < left) std::swap(left, right);
  if (top < bottom) std::swap(top, bottom);
  // With y up, Top is the larger value, so the distance is added to it and subtracted from Bottom.
  return {Clamp(left - distance), Clamp(top + distance), Clamp(right + distance), Clamp(bottom - distance)};
}

std::uint8_t GetBoxRelation(const TRect& a, const TRect& b) {
  TPoint corners[4];
  Corners(b, corners);
  int inside = 0;
  int outside = 0;
  for (const TPoint& p : corners) {
    if (Inside(a, p.X, p.Y)) {
      ++inside;
    } else {
      ++outside;
    }
    // One corner of B inside A and another outside already settles the answer. Past the loop, the
    // corners of B are therefore either all inside or all outside.
    if (inside > 0 && outside > 0) return kBoxCrossing;
  }
  if (inside == 4) return kBoxBInsideA;

  // From here no corner of B lies in A, so the test is turned round and the corners of A are tried
  // against B.
  std::uint8_t result = kBoxApart;
  Corners(a, corners);
  int aInside = 0;
  for (const TPoint& p : corners)
    if (Inside(b, p.X, p.Y)) ++aInside;
  // Two corners of A in B mean that A pokes through one side of B. A with x 0..10, y 4..6 and B
  // with x 5..20, y 0..10 is such a case: B has no corner in A, yet (10, 4) and (10, 6) lie in B.
  if (aInside == 2) result = kBoxCrossing;
  if (aInside == 4) result = kBoxAInsideB;

  // Two boxes can cross like a plus sign with no corner of either inside the other. A with x
  // 0..30, y 10..20 and B with x 10..20, y 0..30 does so: A is wider on both sides, while its Top
  // 20 and Bottom 10 lie within B's 30 and 0.
  const bool aAcrossB = a.Left < b.Left && a.Right > b.Right && a.Top < b.Top && a.Bottom > b.Bottom;
  const bool bAcrossA = b.Left < a.Left && b.Right > a.Right && b.Top < a.Top && b.Bottom > a.Bottom;
  if (aAcrossB || bAcrossA) result = kBoxCrossing;
  return result;
}

std::uint8_t GetRouteDirection(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (IsPointEquel(x1, y1, x2, y2) == 1) return kDirNone;
  if (x1 == x2) return y1 < y2 ? kDirNorth : kDirSouth;
  if (y1 == y2) return x1 < x2 ? kDirEast : kDirWest;
  const std::int64_t dx = Wide(x2) - x1;
  const std::int64_t dy = Wide(y2) - y1;
  // Only an exact 45 degrees counts as diagonal; a step of (100, 99) is oblique. Past this line dx
  // and dy have equal size and neither is zero, so their signs alone pick the quadrant.
  if (std::llabs(dx) != std::llabs(dy)) return kDirOblique;
  if (dx > 0) return dy > 0 ? kDirNorthEast : kDirSouthEast;
  return dy < 0 ? kDirSouthWest : kDirNorthWest;
}

bool GetLegCorner(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t direction,
                  std::uint8_t cornerMode, std::uint8_t& needsCorner, TPoint& corner) {
  // Coinciding ends and the codes kDirNone and kDirOblique have no leg to follow. This return
  // leaves both outputs untouched.
  if (IsPointEquel(x1, y1, x2, y2) == 1 || direction < kDirEast || direction > kDirSouthEast) return false;
  const std::int64_t dx = Wide(x2) - x1;
  const std::int64_t dy = Wide(y2) - y1;

  if (IsDiagonal(direction)) {
    const int sx = (direction == kDirNorthEast || direction == kDirSouthEast) ? 1 : -1;
    const int sy = (direction == kDirNorthEast || direction == kDirNorthWest) ? 1 : -1;
    // The end must lie strictly inside the quadrant the leg points into, since a 45-degree leg
    // gains on both axes at once. Neither output has been written at this point.
    if (sx * dx <= 0 || sy * dy <= 0) return false;
    const std::int64_t u = std::llabs(dx);
    const std::int64_t v = std::llabs(dy);
    // The diagonal leg runs for the shorter of the two distances, and the rest is covered parallel
    // to an axis. North-east from (0, 0) to (3, 10) has u = 3 and v = 10, so the corner is (3, 3)
    // and the second leg goes north; for (10, 3) the corner is again (3, 3) and the second leg
    // goes east.
    if (u < v) {
      needsCorner = 1;
      corner = {x2, Clamp(Wide(y1) + sy * u)};
    } else if (v < u) {
      needsCorner = 1;
      corner = {Clamp(Wide(x1) + sx * v), y2};
    } else {
      // Equal distances mean that the leg itself ends at the target, so corner keeps its old
      // value.
      needsCorner = 0;
    }
    return true;
  }

  // Axis direction: a is how far the end lies ahead along the leg, b across it.
  const bool horizontal = direction == kDirEast || direction == kDirWest;
  std::int64_t a = 0;
  switch (direction) {
    case kDirEast: a = dx; break;
    case kDirWest: a = -dx; break;
    case kDirNorth: a = dy; break;
    default: a = -dy; break;  // south
  }
  const std::int64_t b = horizontal ? std::llabs(dy) : std::llabs(dx);
  // Written before the mode tests, so an axis direction sets it even when the function then
  // returns false.
  needsCorner = horizontal ? (y2 != y1 ? 1 : 0) : (x2 != x1 ? 1 : 0);

  // Mode 0 is taken as mode 1 for every axis direction.
  if (cornerMode == 0 || cornerMode == kCornerOrthogonal) {
    // The first leg must have a positive length; an end level with the start or behind it cannot
    // be reached by going on along the leg and turning square.
    if (a <= 0) return false;
    corner = horizontal ? TPoint{x2, y1} : TPoint{x1, y2};
    return true;
  }
  if (cornerMode == kCornerDiagonal) {
    // The 45-degree leg uses up b of the forward distance, so some of a must be left for the first
    // leg. East from (0, 0) to (10, 3) has a = 10 and b = 3, which puts the corner at (7, 0). With
    // b equal to a, no length would remain for the axis leg.
    if (b >= a) return false;
    // b < a keeps the corner between the two ends, inside the int32 range.
    switch (direction) {
      case kDirEast: corner = {Clamp(Wide(x2) - b), y1}; break;
      case kDirWest: corner = {Clamp(Wide(x2) + b), y1}; break;
      case kDirNorth: corner = {x1, Clamp(Wide(y2) - b)}; break;
      default: corner = {x1, Clamp(Wide(y2) + b)}; break;
    }
    return true;
  }
  // Any other mode, kCornerDirect among them, has no corner to offer for an axis direction.
  return false;
}

// The code names the leg just drawn, and the new route starts off across it: horizontally after
// codes 1 and 2, vertically after 3 and 4, and on a diagonal after 5 to 8. Unlike GetLegCorner, it
// reports no failure.
void GetTurnCorner(TPoint& corner, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::uint8_t eightWay, std::uint8_t cornerMode) {
  const std::int64_t adx = std::llabs(Wide(x2) - x1);
  const std::int64_t ady = std::llabs(Wide(y2) - y1);
  const bool upward = y1 < y2;
  switch (eightWay) {
    case 1:
    case 2:
      if (cornerMode <= 1) {
        corner = {x2, y1};
      } else if (cornerMode == 2) {
        // The corner stands ady short of x2 on the side of the start, so that the last leg rises
        // or falls at 45 degrees. From (0, 0) to (10, 3) it is (7, 0).
        corner = {Clamp(x2 > x1 ? Wide(x2) - ady : Wide(x2) + ady), y1};
      }
      break;
    case 3:
    case 4:
      if (cornerMode <= 1) {
        corner = {x1, y2};
      } else if (cornerMode == 2) {
        corner = {x1, Clamp(y2 > y1 ? Wide(y2) - adx : Wide(y2) + adx)};
      }
      break;
    case 5:
      // Codes 5 to 8 ignore cornerMode. For 5, going up from (0, 0) to (10, 4) gives (4, 4), a
      // diagonal followed by a horizontal leg; going down to (-4, -10) gives (-4, -4), a diagonal
      // followed by a vertical leg. Equal y values take the second branch, as upward is a strict
      // test.
      corner = upward ? TPoint{Clamp(Wide(x1) + ady), y2} : TPoint{x2, Clamp(Wide(y1) - adx)};
      break;
    case 6:
      corner = upward ? TPoint{x2, Clamp(Wide(y1) + adx)} : TPoint{Clamp(Wide(x1) - ady), y2};
      break;
    case 7:
      corner = upward ? TPoint{Clamp(Wide(x1) - ady), y2} : TPoint{x2, Clamp(Wide(y1) - adx)};
      break;
    case 8:
      corner = upward ? TPoint{x2, Clamp(Wide(y1) + adx)} : TPoint{Clamp(Wide(x1) + ady), y2};
      break;
    default:
      break;
  }
}

bool IsPointBackFromLeg(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t leg,
                        std::uint8_t next) {
  // A cursor still on the end of the leg has not come back. It also has no direction, so it must
  // not reach the angle tests.
  if (IsPointEquel(x1, y1, x2, y2) == 1) return false;
  const std::int64_t adx = std::llabs(Wide(x2) - x1);
  const std::int64_t ady = std::llabs(Wide(y2) - y1);
  const auto angle = [&] { return GetAngle(x1, y1, x2, y2); };
  switch (next) {
    case kDirEast:
      if (leg == kDirEast || leg == kDirNorth || leg == kDirSouth) return x2 < x1;
      // After a diagonal leg that continues along an axis, the sizes of the offsets are compared,
      // not their signs. For next east, an offset of (2, 5) counts as back because 2 < 5, while
      // (5, 2) does not.
      if (leg == kDirNorthEast || leg == kDirSouthEast) return adx < ady;
      return false;
    case kDirWest:
      if (leg == kDirNorth || leg == kDirWest || leg == kDirSouth) return x2 > x1;
      if (leg == kDirNorthWest || leg == kDirSouthWest) return adx < ady;
      return false;
    case kDirNorth:
      if (leg == kDirEast || leg == kDirNorth || leg == kDirWest) return y2 < y1;
      if (leg == kDirNorthEast || leg == kDirNorthWest) return ady < adx;
      return false;
    case kDirSouth:
      if (leg == kDirEast || leg == kDirWest || leg == kDirSouth) return y2 > y1;
      if (leg == kDirSouthWest || leg == kDirSouthEast) return ady < adx;
      return false;
    case kDirNorthEast:
      // When a diagonal continues itself, its own quadrant is forward with both limits included: 0
      // to 90 for north-east, 90 to 180 for north-west, 180 to 270 for south-west, 270 to 360 for
      // south-east. The tests treat 0 and 360 alike, so either value for the same ray gives the
      // same answer.
      if (leg == kDirNorthEast) {
        const double t = angle();
        return 90 < t && t < 360;
      }
      if (leg == kDirEast) return x2 < x1;
      if (leg == kDirNorth) return y2 < y1;
      return false;
    case kDirNorthWest:
      if (leg == kDirNorthWest) {
        const double t = angle();
        return (0 <= t && t < 90) || (180 < t && t <= 360);
      }
      if (leg == kDirWest) return x2 > x1;
      if (leg == kDirNorth) return y2 < y1;
      return false;
    case kDirSouthWest:
      if (leg == kDirSouthWest) {
        const double t = angle();
        return (0 <= t && t < 180) || (270 < t && t <= 360);
      }
      if (leg == kDirWest) return x2 > x1;
      if (leg == kDirSouth) return y2 > y1;
      return false;
    case kDirSouthEast:
      if (leg == kDirSouthEast) {
        const double t = angle();
        return 0 < t && t < 270;
      }
      if (leg == kDirEast) return x2 < x1;
      if (leg == kDirSouth) return y2 > y1;
      return false;
    default:
      return false;
  }
}

std::uint8_t EightWayToRouteDirection(std::uint8_t eightWay) {
  static constexpr std::uint8_t kMap[9] = {kDirNone,      kDirNorth,    kDirSouth,
                                           kDirWest,      kDirEast,     kDirNorthWest,
                                           kDirSouthEast, kDirNorthEast, kDirSouthWest};
  // The table has nine entries, so the bound must be tested before indexing.
  return eightWay <= 8 ? kMap[eightWay] : kDirNone;
}

bool IsAngleWithinRightAngle(double a, double b) {
  using platform::Extended;
  // fmod gives what repeated steps of 360 give, and also ends for infinite angles
  // (NaN then fails both comparisons).
  Extended c = std::fmod(static_cast<Extended>(b) - (static_cast<Extended>(a) + 180.0L), 360.0L);
  // fmod keeps the sign of its first operand. For a = 350 and b = 20 the difference is -510, fmod
  // gives -150, and adding 360 makes 210. That is within 90..270, as it should be for angles 30
  // degrees apart.
  if (c < 0) c += 360.0L;
  // A tiny negative remainder plus 360 can round to 360 itself, which is folded to 0 here.
  if (c >= 360.0L) c -= 360.0L;
  return 90.0L <= c && c <= 270.0L;
}

TPoint ExtendLineToBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const TRect& box) {
  TRect segmentBox;
  GetBox(&segmentBox, x1, y1, x2, y2, 1000000);
  TRect u;
  ConnectRect(&u, segmentBox.Left, segmentBox.Top, segmentBox.Right, segmentBox.Bottom, box.Left, box.Top,
              box.Right, box.Bottom, 0);
  const std::int64_t k = Wide(y2) - x2;  // rising diagonal through the end: y = k + x
  const std::int64_t s = Wide(x2) + y2;  // falling diagonal through the end: y = s - x
  // u supplies the edge to run to. An axis direction changes one coordinate; a diagonal takes x
  // from the side edge and computes y from k or s. From (0, 2) to (10, 12), k is 2, so with
  // u.Right = 100 the result is (100, 102), whatever u.Top is.
  switch (GetRouteDirection(x1, y1, x2, y2)) {
    case kDirEast: return {u.Right, y2};
    case kDirWest: return {u.Left, y2};
    case kDirNorth: return {x2, u.Top};
    case kDirSouth: return {x2, u.Bottom};
    case kDirNorthEast:
      // A diagonal end already level with the box's side or beyond it is not moved; the break
      // leads to the unchanged end below.
      if (x2 < box.Right) return OnDiagonal(u.Right, k, true);
      break;
    case kDirSouthEast:
      if (x2 < box.Right) return OnDiagonal(u.Right, s, false);
      break;
    case kDirNorthWest:
      if (x2 > box.Left) return OnDiagonal(u.Left, s, false);
      break;
    case kDirSouthWest:
      if (x2 > box.Left) return OnDiagonal(u.Left, k, true);
      break;
    default:
      break;
  }
  return {x2, y2};
}

bool IsPointAhead(std::uint8_t direction, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  switch (direction) {
    case kDirEast: return x2 >= x1;
    case kDirNorth: return y2 >= y1;
    case kDirWest: return x2 <= x1;
    case kDirSouth: return y2 <= y1;
    default: break;
  }
  if (!IsDiagonal(direction)) return true;
  TPoint q;
  // Turning the point by 45 degrees about (x1, y1) makes each diagonal direction an axis one, so a
  // single coordinate decides: north-east is tested as north, south-east as east, north-west as
  // west and south-west as south.
  RotatePoint(&q, x2, y2, x1, y1, 45.0);
  switch (direction) {
    case kDirNorthEast: return q.Y >= y1;
    case kDirSouthEast: return q.X >= x1;
    case kDirNorthWest: return q.X <= x1;
    default: return q.Y <= y1;  // south-west
  }
}

std::uint8_t CompareRouteDirections(std::uint8_t a, std::uint8_t b) {
  if (a < kDirEast || a > kDirSouthEast || b < kDirEast || b > kDirSouthEast) return 0;
  if (a == b) return 1;
  // Opposites are four apart, such as 3 and 7. The sums are taken as int, so they cannot wrap in
  // eight bits.
  return (a + 4 == b || b + 4 == a) ? 2 : 0;
}

}  // namespace board
