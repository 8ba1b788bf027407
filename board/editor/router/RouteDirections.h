#pragma once
// Direction codes of the router and the two-leg helpers the push-and-shove uses.
// Codes: 0 none (zero length), 1 not a multiple of 45 degrees, 2 east, 3 north-east,
// 4 north, 5 north-west, 6 west, 7 south-west, 8 south, 9 south-east.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

// The point moved by the distance in the direction; codes other than 2..9 leave it.
TPoint OffsetByDirection(TPoint p, std::uint8_t direction, std::int32_t d);
// The direction code from the first point to the second.
std::uint8_t GetDirectionCode(TPoint from, TPoint to);
// The corner of a two-leg path from the first point to the second for corner type
// 1..8 and kind; false where no point is defined.
bool GetTwoLegCorner(TPoint p, TPoint q, std::uint8_t type, std::uint8_t kind, TPoint& corner);
// The far point of the ray from the first point through the second, out to the
// union of the box W and the points' box grown by 1000000.
TPoint ExtendRayToBox(TPoint p, TPoint q, const TRect& w);

}  // namespace board
