/*
 * Edits a circle's centre and radius and copies one circle onto another. The setters touch only
 * the stored geometry, so Outline and Points describe the old circle until they are rebuilt, while
 * Assign carries both along.
 */
#include "board/model/shapes/BasePCBCircle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

void TBasePCBCircle::SetRadius(std::int32_t radius) {
  if (Radius != radius) Radius = radius;
}

std::int32_t TBasePCBCircle::SetRadiusByPoint(const TPoint& point) {
  // Widened to 64 bits before subtracting, since two 32-bit coordinates can lie further apart than
  // 32 bits hold. Offsets 3000000 and 4000000 scale to 3 and 4, giving radius 5000000.
  const Extended dx = static_cast<Extended>(static_cast<std::int64_t>(point.X) - CenterX) / 1000000;
  const Extended dy = static_cast<Extended>(static_cast<std::int64_t>(point.Y) - CenterY) / 1000000;
  const std::int64_t distance = platform::Round(std::sqrt(dx * dx + dy * dy) * 1000000);
  // Points more than 2^31 - 1 away give the largest radius that can be stored.
  Radius = static_cast<std::int32_t>(std::min<std::int64_t>(distance, std::numeric_limits<std::int32_t>::max()));
  return Radius;
}

void TBasePCBCircle::Reset() {
  CenterX = 0;
  CenterY = 0;
  Radius = 0;
}

void TBasePCBCircle::SetCenter(const TPoint& point) {
  if (IsPointEquel(CenterX, CenterY, point.X, point.Y) != 0) return;
  CenterX = point.X;
  CenterY = point.Y;
}

void TBasePCBCircle::Assign(const TBasePCBCircle* source) {
  if (source == nullptr) return;
  AssignData(source);
  Points = source->Points;
  Outline.Assign(&source->Outline);
}

}  // namespace board
