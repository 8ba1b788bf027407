/*
 * Stateless integer geometry on the router's direction codes, with y growing upward: it steps
 * points along a code, classifies the line between two points, places the corner of a two-leg path
 * and runs a ray out to a box.
 */
#include "board/editor/router/RouteDirections.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/Geomira.h"

namespace board {

namespace {
// Saturates at the 32-bit limits, so a sum past the coordinate range stops there instead of
// wrapping.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

TPoint OffsetByDirection(TPoint p, std::uint8_t direction, std::int32_t d) {
  static constexpr int kDx[10] = {0, 0, 1, 1, 0, -1, -1, -1, 0, 1};
  static constexpr int kDy[10] = {0, 0, 0, 1, 1, 1, 0, -1, -1, -1};
  if (direction < 2 || direction > 9) return p;
  // The distance applies to each axis, so a diagonal moves further than d: code 5 with d = 10
  // takes (0, 0) to (-10, 10).
  return {Clamp32(std::int64_t(p.X) + std::int64_t(kDx[direction]) * d),
          Clamp32(std::int64_t(p.Y) + std::int64_t(kDy[direction]) * d)};
}

std::uint8_t GetDirectionCode(TPoint from, TPoint to) {
  // Two 32-bit coordinates can lie further apart than 32 bits hold.
  const std::int64_t dx = std::int64_t(to.X) - from.X;
  const std::int64_t dy = std::int64_t(to.Y) - from.Y;
  if (dx == 0 && dy == 0) return 0;
  if (dy == 0) return dx > 0 ? 2 : 6;
  if (dx == 0) return dy > 0 ? 4 : 8;
  if (std::llabs(dx) != std::llabs(dy)) return 1;
  if (dx > 0) return dy > 0 ? 3 : 9;
  return dy > 0 ? 5 : 7;
}

bool GetTwoLegCorner(TPoint p, TPoint q, std::uint8_t type, std::uint8_t kind, TPoint& c) {
  const std::int32_t x1 = p.X, y1 = p.Y, x2 = q.X, y2 = q.Y;
  const std::int32_t ady = static_cast<std::int32_t>(std::llabs(std::int64_t(y2) - y1));
  const std::int32_t adx = static_cast<std::int32_t>(std::llabs(std::int64_t(x2) - x1));
  switch (type) {
    case 1:
    case 2:
      if (kind > 2) return false;
      // Kind 2 runs level, then diagonally: (0, 0) to (10, 4) turns at (6, 0). Kinds 0 and 1 turn
      // squarely at (10, 0).
      if (kind == 2) c = x2 > x1 ? TPoint{x2 - ady, y1} : TPoint{x2 + ady, y1};
      else c = {x2, y1};
      return true;
    case 3:
    case 4:
      if (kind > 2) return false;
      if (kind == 2) c = y2 > y1 ? TPoint{x1, y2 - adx} : TPoint{x1, y2 + adx};
      else c = {x1, y2};
      return true;
    // Types 5 to 8 ignore the kind and take the diagonal first: type 5 from (0, 0) to (10, 4)
    // turns at (4, 4).
    case 5: c = y1 < y2 ? TPoint{x1 + ady, y2} : TPoint{x2, y1 - adx}; return true;
    case 6: c = y1 < y2 ? TPoint{x2, y1 + adx} : TPoint{x1 - ady, y2}; return true;
    case 7: c = y1 < y2 ? TPoint{x1 - ady, y2} : TPoint{x2, y1 - adx}; return true;
    case 8: c = y1 < y2 ? TPoint{x2, y1 + adx} : TPoint{x1 + ady, y2}; return true;
    default: return false;
  }
}

TPoint ExtendRayToBox(TPoint p, TPoint q, const TRect& w) {
  TRect pts{};
  GetBox(&pts, p.X, p.Y, q.X, q.Y, 1000000);
  TRect u{std::min(pts.Left, w.Left), std::max(pts.Top, w.Top), std::max(pts.Right, w.Right),
          std::min(pts.Bottom, w.Bottom)};
  switch (GetDirectionCode(p, q)) {
    case 2: return {u.Right, q.Y};
    case 6: return {u.Left, q.Y};
    case 4: return {q.X, u.Top};
    case 8: return {q.X, u.Bottom};
    case 3:
      // Diagonals stop at the side edge alone, so y may end outside the box; a q at or past w's
      // right edge comes back unchanged.
      if (q.X < w.Right) return {u.Right, Clamp32(std::int64_t(q.Y) + (std::int64_t(u.Right) - q.X))};
      return q;
    case 9:
      if (q.X < w.Right) return {u.Right, Clamp32(std::int64_t(q.Y) - (std::int64_t(u.Right) - q.X))};
      return q;
    case 5:
      if (w.Left < q.X) return {u.Left, Clamp32(std::int64_t(q.Y) + (std::int64_t(q.X) - u.Left))};
      return q;
    case 7:
      if (w.Left < q.X) return {u.Left, Clamp32(std::int64_t(q.Y) - (std::int64_t(q.X) - u.Left))};
      return q;
    default: return q;
  }
}

}  // namespace board
