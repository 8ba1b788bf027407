#pragma once
// Middles the frame's grips and markers stand at.
#include <cstdint>

#include "geometry/GeoTypes.h"
#include "schematic/model/ArcAngles.h"

namespace schematic::frame {

// The coordinate half-way between two, rounded toward zero, without overflow.
inline std::int32_t MidCoordinate(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>((std::int64_t{a} + b) / 2);
}

// The point half-way along the counter-clockwise sweep of an arc or a pie from
// its start angle to its end angle (equal angles: the whole circle), found from
// the angles alone.
inline TPoint SweepMiddle(const TPoint& centre, std::int32_t radius, std::int32_t start, std::int32_t end) {
  std::int32_t sweep = (end - start) % kFullTurn;
  if (sweep <= 0) sweep += kFullTurn;
  return CirclePoint(centre, radius, start + sweep / 2);
}

}  // namespace schematic::frame
