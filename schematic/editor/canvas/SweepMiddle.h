#pragma once
// The point half-way along the counter-clockwise sweep of an arc or a pie from
// its start angle to its end angle (equal angles: the whole circle), found from
// the angles alone.
#include <cstdint>

#include "geometry/GeoTypes.h"
#include "schematic/model/ArcAngles.h"

namespace schematic::frame {

inline TPoint SweepMiddle(const TPoint& centre, std::int32_t radius, std::int32_t start, std::int32_t end) {
  std::int32_t sweep = (end - start) % kFullTurn;
  if (sweep <= 0) sweep += kFullTurn;
  return CirclePoint(centre, radius, start + sweep / 2);
}

}  // namespace schematic::frame
