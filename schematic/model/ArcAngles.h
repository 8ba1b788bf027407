#pragma once
// What circular arcs, pies and elliptical arcs share: angles in 1/10000 degree
// (3600000 a full turn), the point of a circle at an angle, the box of a sweep, and
// the mirror that reverses a sweep.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

constexpr std::int32_t kFullTurn = 3600000;  // 1/10000 degree
// The angle conversions of the schematic objects take pi as 3.14159265357.
constexpr platform::Extended kSchPi = 3.14159265357L;

// A start angle: a full turn becomes 0, then whole turns come off while it is above one.
std::int32_t NormalizeStartAngle(std::int32_t angle);
// An end angle: 0 becomes a full turn, then whole turns come off while it is above one.
std::int32_t NormalizeEndAngle(std::int32_t angle);
// Radians of an angle in 1/10000 degree.
platform::Extended AngleToRadians(std::int32_t angle);
// (Round(cx + r cos a), Round(cy + r sin a)), held in the 32-bit range.
TPoint CirclePoint(const TPoint& center, std::int32_t radius, std::int32_t angle);

// The smallest box holding both end points and every point of the circle at 0, 90,
// 180 and 270 degrees that the counter-clockwise sweep from `start` to `end` passes;
// equal angles sweep the whole circle, an end below the start wraps through 0. Angles
// outside one turn count by their place on the circle. Not widened.
TRect SweepBoundRect(const TPoint& center, std::int32_t radius, std::int32_t start, std::int32_t end,
                     const TPoint& startPoint, const TPoint& endPoint);

// The mirror of an arc-like shape (Center, StartPoint, EndPoint and the setters of
// centre and angles): centre and both end points mirrored (mode 0 about the centre's
// x, mode 1 about its y), the end points exchanged because mirroring reverses the
// sweep, then the centre and the angles of the new end points set. Other modes
// change nothing.
template <class Arc>
void FlipArcShape(Arc& arc, const TPoint& center, std::uint8_t mode);

// Round(GetAngle(from, to) x 10000): the direction in 1/10000 degree.
std::int32_t DirectionAngle(const TPoint& from, const TPoint& to);

// The centre turned through RotatePoint; both angles grow by the angle (degrees).
template <class Arc>
void RotateArcShape(Arc& arc, const TPoint& center, std::int32_t angle) {
  arc.SetCenter(RotatedPoint(arc.GetCenter(), center, angle));
  arc.SetStartAngle(arc.GetStartAngle() + angle * 10000);
  arc.SetEndAngle(arc.GetEndAngle() + angle * 10000);
}

// Moves a shape kept by its centre; nothing for (0, 0).
template <class Shape>
void MoveCenterBy(Shape& shape, std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  shape.SetCenter(Offset(shape.GetCenter(), dx, dy));
}

template <class Arc>
void FlipArcShape(Arc& arc, const TPoint& center, std::uint8_t mode) {
  if (mode > 1) return;
  const TPoint newCenter = FlippedPoint(arc.GetCenter(), center, mode);
  const TPoint newStart = FlippedPoint(arc.GetEndPoint(), center, mode);
  const TPoint newEnd = FlippedPoint(arc.GetStartPoint(), center, mode);
  arc.SetCenter(newCenter);
  arc.SetStartAngle(DirectionAngle(newCenter, newStart));
  arc.SetEndAngle(DirectionAngle(newCenter, newEnd));
}

}  // namespace schematic
