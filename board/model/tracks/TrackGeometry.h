#pragma once
// Small geometry steps the routing figures share: offsets that stay on the
// 32-bit plane, and a turn by degrees whose points round to nearest, halves to
// even, with the processor's full pi (as the primitives turn).

#include <cstdint>

#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"

namespace board {

inline TPoint OffsetPoint(const TPoint& p, std::int32_t dx, std::int32_t dy) { return OffsetShapePoint(p, dx, dy); }

// A turn by `angle` degrees counter-clockwise.
struct TTurn {
  explicit TTurn(double angle) {
    const platform::Extended radians = angle / 180.0L * kShapePi;
    C = static_cast<double>(platform::Cos(radians));
    S = static_cast<double>(platform::Sin(radians));
  }
  TPoint Apply(const TPoint& p, std::int32_t cx, std::int32_t cy) const {
    return RotateShapePoint(p.X, p.Y, cx, cy, C, S);
  }
  double C;
  double S;
};

// The union of two boxes (Top the larger y).
inline TRect UniteBoxes(const TRect& a, const TRect& b) {
  return {a.Left < b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top, a.Right > b.Right ? a.Right : b.Right,
          a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
}

// The box about a point reaching `half` on every side.
inline TRect BoxAbout(const TPoint& p, std::int32_t half) {
  return {ClampShapeCoord(static_cast<std::int64_t>(p.X) - half), ClampShapeCoord(static_cast<std::int64_t>(p.Y) + half),
          ClampShapeCoord(static_cast<std::int64_t>(p.X) + half), ClampShapeCoord(static_cast<std::int64_t>(p.Y) - half)};
}

}  // namespace board
