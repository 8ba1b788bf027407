/*
 * Does the angle arithmetic shared by the arc-like shapes: it brings angles into one turn, finds
 * the circle point at an angle and boxes a sweep. Angles are integers in 1/10000 degree and become
 * radians just for the sine and cosine.
 */
#include "schematic/model/ArcAngles.h"

#include <algorithm>

#include "geometry/GeoBasic.h"

namespace schematic {

using platform::Extended;

std::int32_t NormalizeStartAngle(std::int32_t angle) {
  if (angle == kFullTurn) angle = 0;
  while (angle > kFullTurn) angle -= kFullTurn;
  return angle;
}

std::int32_t NormalizeEndAngle(std::int32_t angle) {
  // A sweep that ends at 0 degrees gets the end 3600000, which keeps the end above the start:
  // 2700000 to 0 becomes 2700000 to 3600000.
  if (angle == 0) angle = kFullTurn;
  while (angle > kFullTurn) angle -= kFullTurn;
  return angle;
}

Extended AngleToRadians(std::int32_t angle) { return static_cast<Extended>(angle) / 10000 * kSchPi / 180; }

TPoint CirclePoint(const TPoint& center, std::int32_t radius, std::int32_t angle) {
  const Extended theta = AngleToRadians(angle);
  return {platform::ClampToInt32(platform::Round(center.X + radius * platform::Cos(theta))),
          platform::ClampToInt32(platform::Round(center.Y + radius * platform::Sin(theta)))};
}

TRect SweepBoundRect(const TPoint& center, std::int32_t radius, std::int32_t start, std::int32_t end,
                     const TPoint& startPoint, const TPoint& endPoint) {
  // The remainder of a negative number is negative in C++, hence the second step: -900000 becomes
  // 2700000.
  const auto onTurn = [](std::int64_t a) { return ((a % kFullTurn) + kFullTurn) % kFullTurn; };
  const std::int64_t s = onTurn(start);
  std::int64_t sweep = onTurn(end) - s;
  if (sweep <= 0) sweep += kFullTurn;  // equal angles: the whole circle
  TRect box = NormalizedRect(startPoint, endPoint);
  const std::int64_t cx = center.X, cy = center.Y, r = radius;
  const TPoint axes[] = {{platform::ClampToInt32(cx + r), center.Y},
                         {center.X, platform::ClampToInt32(cy + r)},
                         {platform::ClampToInt32(cx - r), center.Y},
                         {center.X, platform::ClampToInt32(cy - r)}};
  // An axis point counts when its distance from the start, going counter-clockwise, is within the
  // sweep. From 3000000 to 600000 the sweep is 1200000; the point at 0 is 600000 away and is
  // included, the one at 900000 is 1500000 away and is not.
  for (std::int64_t k = 0; k < 4; ++k)
    if (onTurn(k * 900000 - s) <= sweep) box = IncludePoint(box, axes[k]);
  return box;
}

std::int32_t DirectionAngle(const TPoint& from, const TPoint& to) {
  return static_cast<std::int32_t>(
      platform::Round(static_cast<Extended>(GetAngle(from.X, from.Y, to.X, to.Y)) * 10000));
}

}  // namespace schematic
