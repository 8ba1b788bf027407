#pragma once
// Small helpers the contour and pour units share: rounding into coordinates, the
// element's arc ends in counter-clockwise order, cyclic neighbours.

#include <algorithm>
#include <cstdint>

#include "board/model/shapes/BasicLine.h"
#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"

namespace board::pour {

// The geometry library's own pi, so that angles it hands out in degrees turn back
// into the radians it measured.
inline constexpr platform::Extended kPi = 3.14159265357L;

// Rounded to the nearest unit, halves to even, held inside the 32-bit range.
inline std::int32_t RoundCoord(platform::Extended value) {
  constexpr platform::Extended kMin = -2147483648.0L;
  constexpr platform::Extended kMax = 2147483647.0L;
  return platform::ClampToInt32(platform::Round(std::clamp(value, kMin, kMax)));
}

// The arc's ends in counter-clockwise order (from end, to end).
inline TPoint FromEnd(const TBasicLine& arc) {
  return arc.GetArcDirection() == TDataBasicLine::kCounterClockwise ? arc.GetStartPoint() : arc.GetEndPoint();
}
inline TPoint ToEnd(const TBasicLine& arc) {
  return arc.GetArcDirection() == TDataBasicLine::kCounterClockwise ? arc.GetEndPoint() : arc.GetStartPoint();
}

// A contour element: a line, or with `isArc` 1 an arc about the centre.
inline TBasicLine ContourElement(TPoint start, TPoint end, std::uint8_t isArc = 0, TPoint centre = {0, 0},
                                 std::int32_t radius = 0,
                                 std::uint8_t direction = TDataBasicLine::kCounterClockwise) {
  TBasicLine line;
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  line.SetIsArc(isArc);
  line.SetCenterPoint(centre);
  line.SetRadius(radius);
  line.SetArcDirection(direction);
  return line;
}

inline bool IsZeroLength(const TBasicLine& line) { return line.GetStartPoint() == line.GetEndPoint(); }

inline std::int32_t NextIndex(std::int32_t i, std::int32_t count) { return i + 1 < count ? i + 1 : 0; }
inline std::int32_t PrevIndex(std::int32_t i, std::int32_t count) { return i > 0 ? i - 1 : count - 1; }

// Whether two boxes overlap or touch (top is the larger y).
inline bool BoxesTouch(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Bottom <= b.Top && b.Bottom <= a.Top;
}

}  // namespace board::pour
