/*
 * Turns a start and an end point into the points to draw: a straight line, two legs with a corner,
 * or an arc. SetPoints stores its input and runs Compute, which settles points on a common
 * horizontal or vertical itself and leaves the rest to the method of the corner mode. SetArc fills
 * the same fields without going through Compute.
 */
#include "board/editor/router/CreatDrawFigData.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/Geomira.h"

namespace board {

void TCreatDrawFigData::SetPoints(TPoint start, TPoint end, std::uint8_t legOrder, std::uint8_t cornerMode) {
  Start = start;
  End = end;
  LegOrder = legOrder;
  CornerMode = cornerMode;
  Compute();
}

void TCreatDrawFigData::Compute() {
  if (Start.X == End.X || Start.Y == End.Y) {
    Point1 = Start;
    Point2 = End;
    HasCorner = 0;
    return;
  }
  switch (CornerMode) {
    case kCornerOrthogonal: ComputeOrthogonal(); break;
    case kCornerDiagonal: ComputeDiagonal(); break;
    case kCornerDirect: ComputeDirect(); break;
    default: break;
  }
}

void TCreatDrawFigData::ComputeOrthogonal() {
  Point1 = Start;
  Point3 = End;
  HasCorner = 1;
  Point2 = LegOrder == 1 ? TPoint{Start.X, End.Y} : TPoint{End.X, Start.Y};
}

void TCreatDrawFigData::ComputeDiagonal() {
  const std::int64_t ax = std::llabs(std::int64_t(End.X) - Start.X);
  const std::int64_t ay = std::llabs(std::int64_t(End.Y) - Start.Y);
  if (ax == ay) {
    Point1 = Start;
    Point2 = End;
    HasCorner = 0;
    return;
  }
  Point1 = Start;
  Point3 = End;
  HasCorner = 1;
  // The corner lies m along the 45 degree line from one of the ends. From (0,0) to (10,4) m is 4:
  // with LegOrder 1 the corner is (4,4), otherwise it is (6,0) and the straight leg comes first.
  const auto m = static_cast<std::int32_t>(std::min(ax, ay));
  const std::int32_t sx = End.X > Start.X ? 1 : -1;
  const std::int32_t sy = End.Y > Start.Y ? 1 : -1;
  if (LegOrder == 1) Point2 = {Start.X + sx * m, Start.Y + sy * m};
  else Point2 = {End.X - sx * m, End.Y - sy * m};
}

void TCreatDrawFigData::ComputeDirect() {
  Point1 = Start;
  Point2 = End;
  Point3 = End;
  HasCorner = 0;
}

bool TCreatDrawFigData::SetArc(TPoint previous, TPoint start, TPoint end, std::int32_t& radius) {
  // The plain line is set first, so a false return leaves it in place and radius untouched.
  Start = start;
  End = end;
  Point1 = start;
  Point2 = end;
  HasCorner = 0;
  if (start == end) return false;
  GBool noDirection = 0;
  if (previous == start) {
    if (start.Y == end.Y) return false;
    noDirection = 1;
  } else if (IsColinear(previous.X, previous.Y, start.X, start.Y, start.X, start.Y, end.X, end.Y) != 0) {
    return false;
  }
  TPoint centre{};
  std::int32_t r = 0;
  if (GetArcTrackSegCenterPointAndRadius(previous.X, previous.Y, start.X, start.Y, end.X, end.Y, &centre, &r,
                                         noDirection) == 0)
    return false;
  // For an arc Point2 stays the end, although HasCorner is 1.
  Point3 = centre;
  HasCorner = 1;
  radius = r;
  return true;
}

}  // namespace board
