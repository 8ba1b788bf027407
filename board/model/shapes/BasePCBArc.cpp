/*
 * Holds an arc as centre, radius, start and end angle and the two end points, and keeps these in
 * step when one changes. One group of setters only stores its values, leaving the caller to supply
 * matching ones; SetRadius, SetRadiusByPoint, SetStartAngle, SetEndAngle and MoveCenterTo also
 * bring the affected end points along. Angles are in 1/10000 degree and are turned into radians
 * just before use. AddArcPoints is separate from that state: it turns the radius, centre and
 * angles it is given into a point list stored in one of six numbered pieces, which GetPiece reads.
 */
#include "board/model/shapes/BasePCBArc.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

namespace {

constexpr std::int32_t kFullTurn = 3600000;  // 1/10000 degree

// Dividing by a floating-point value first keeps the fraction of a degree: 900000 becomes 90
// degrees, then half of pi.
Extended AngleToRadians(std::int32_t angle) { return angle / 10000.0L * kShapePi / 180; }

// The point at the angle on the circle, the centre added after rounding.
TPoint PointOnCircle(std::int32_t cx, std::int32_t cy, std::int32_t radius, std::int32_t angle) {
  const Extended a = AngleToRadians(angle);
  return {platform::ClampToInt32(platform::Round(platform::Cos(a) * radius) + cx),
          platform::ClampToInt32(platform::Round(platform::Sin(a) * radius) + cy)};
}

// Values of 3600000 and above are brought into 0..3599999; negatives are kept.
std::int64_t ReduceAngle(std::int64_t angle) { return angle >= kFullTurn ? angle % kFullTurn : angle; }

// A full turn as start angle becomes 0, and 3700000 becomes 100000.
std::int32_t NormalStartAngle(std::int64_t angle) { return platform::ClampToInt32(ReduceAngle(angle)); }

// An end angle of 0 is stored as a full turn, so an arc from 0 to 0 reads as a whole circle and
// not as an empty one.
std::int32_t NormalEndAngle(std::int64_t angle) {
  const std::int64_t reduced = ReduceAngle(angle);
  return reduced == 0 ? kFullTurn : platform::ClampToInt32(reduced);
}

}  // namespace

// The point lists are copied in full, so later changes to either arc do not show in the other. A
// nil source leaves this arc unchanged.
void TBasePCBArc::Assign(const TBasePCBArc* source) {
  if (source == nullptr) return;
  AssignData(source);
  Piece1 = source->Piece1;
  Piece2 = source->Piece2;
  Piece3 = source->Piece3;
  Piece4 = source->Piece4;
  Piece5 = source->Piece5;
  Piece6 = source->Piece6;
  OutlinePoints = source->OutlinePoints;
}

// Stores the centre alone; the end points stay where they are, which is why MoveCenterTo shifts
// them itself.
void TBasePCBArc::SetCenter(const TPoint& point) {
  if (CenterX != point.X) CenterX = point.X;
  if (CenterY != point.Y) CenterY = point.Y;
}

void TBasePCBArc::SetStartAngleValue(std::int32_t angle) {
  const std::int32_t value = NormalStartAngle(angle);
  if (StartAngle != value) StartAngle = value;
}

void TBasePCBArc::SetEndAngleValue(std::int32_t angle) {
  const std::int32_t value = NormalEndAngle(angle);
  if (EndAngle != value) EndAngle = value;
}

void TBasePCBArc::SetStartPoint(const TPoint& point) {
  if (StartX != point.X) StartX = point.X;
  if (StartY != point.Y) StartY = point.Y;
}

void TBasePCBArc::SetEndPoint(const TPoint& point) {
  if (EndX != point.X) EndX = point.X;
  if (EndY != point.Y) EndY = point.Y;
}

// Takes the angles exactly as given, without the reduction that SetStartAngleValue and
// SetEndAngleValue apply, and does not work out the end points.
void TBasePCBArc::SetGeometry(const TPoint& centre, std::int32_t radius, std::int32_t startAngle,
                              std::int32_t endAngle) {
  SetCenter(centre);
  if (Radius != radius) Radius = radius;
  if (StartAngle != startAngle) StartAngle = startAngle;
  if (EndAngle != endAngle) EndAngle = endAngle;
}

void TBasePCBArc::SetEndPoints(const TPoint& start, const TPoint& end) {
  SetStartPoint(start);
  SetEndPoint(end);
}

void TBasePCBArc::SetRadiusByPoint(const TPoint& point) {
  if (IsPointEquel(point.X, point.Y, RadiusPointX, RadiusPointY)) return;
  RadiusPointX = point.X;
  RadiusPointY = point.Y;
  // The difference is taken in 64 bits because two 32-bit coordinates can lie further apart than
  // 32 bits hold. With the centre at 0,0 the point 30000,40000 gives 3 and 4, hence 5 and a radius
  // of 50000.
  const Extended dx = std::llabs(static_cast<long long>(CenterX) - point.X) / 10000.0L;
  const Extended dy = std::llabs(static_cast<long long>(CenterY) - point.Y) / 10000.0L;
  const std::int32_t distance = platform::ClampToInt32(platform::Round(std::sqrt(dx * dx + dy * dy) * 10000));
  // A point on the centre would give radius 0, so the old radius is kept.
  if (distance == Radius || distance == 0) return;
  Radius = distance;
  // The angles stay as they are; only the distance of the end points from the centre changes.
  SetStartPoint(PointOnCircle(CenterX, CenterY, Radius, StartAngle));
  SetEndPoint(PointOnCircle(CenterX, CenterY, Radius, EndAngle));
}

void TBasePCBArc::SetRadius(std::int32_t radius) {
  if (radius == Radius || radius == 0) return;
  Radius = radius;
  // Here the centre is added before rounding, with the angle held as a double.
  auto at = [this](std::int32_t angle) {
    const double a = static_cast<double>(AngleToRadians(angle));
    return TPoint{platform::ClampToInt32(platform::Round(platform::Cos(a) * Radius + CenterX)),
                  platform::ClampToInt32(platform::Round(platform::Sin(a) * Radius + CenterY))};
  };
  SetStartPoint(at(StartAngle));
  SetEndPoint(at(EndAngle));
}

void TBasePCBArc::MoveCenterTo(const TPoint& point) {
  if (IsPointEquel(point.X, point.Y, CenterX, CenterY)) return;
  // The shift must be worked out before SetCenter replaces the old centre. Moving from 10,10 to
  // 15,8 adds 5 and -2 to both end points, while radius and angles keep their values.
  const std::int64_t dx = static_cast<std::int64_t>(point.X) - CenterX;
  const std::int64_t dy = static_cast<std::int64_t>(point.Y) - CenterY;
  SetStartPoint({platform::ClampToInt32(StartX + dx), platform::ClampToInt32(StartY + dy)});
  SetEndPoint({platform::ClampToInt32(EndX + dx), platform::ClampToInt32(EndY + dy)});
  SetCenter(point);
}

void TBasePCBArc::SetStartAngle(std::int32_t angle) {
  const std::int32_t value = NormalStartAngle(angle);
  // Compared after reduction, so passing 3600000 to an arc that starts at 0 changes nothing.
  if (value == StartAngle) return;
  StartAngle = value;
  SetStartPoint(PointOnCircle(CenterX, CenterY, Radius, StartAngle));
}

void TBasePCBArc::SetEndAngle(std::int32_t angle) {
  const std::int32_t value = NormalEndAngle(angle);
  if (value == EndAngle) return;
  EndAngle = value;
  SetEndPoint(PointOnCircle(CenterX, CenterY, Radius, EndAngle));
}

// Turns the arc about the origin by the negative angle, then makes the origin the zero point.
// Radius and the piece lists are not touched.
void TBasePCBArc::MakeRelative(const TPoint& origin, std::int32_t angle) {
  const double turn = -angle / 10000.0;
  TPoint centre{}, start{}, end{};
  RotatePoint(&centre, CenterX, CenterY, origin.X, origin.Y, turn);
  RotatePoint(&start, StartX, StartY, origin.X, origin.Y, turn);
  RotatePoint(&end, EndX, EndY, origin.X, origin.Y, turn);
  // The angles are measured again from the turned points. This has to use the turned centre, since
  // the members still hold the old position; the later shift by the origin moves centre and points
  // alike and so does not affect them.
  StartAngle = platform::ClampToInt32(platform::Round(static_cast<Extended>(GetAngle(centre.X, centre.Y, start.X, start.Y)) * 10000));
  EndAngle = platform::ClampToInt32(platform::Round(static_cast<Extended>(GetAngle(centre.X, centre.Y, end.X, end.Y)) * 10000));
  auto relative = [&origin](const TPoint& p) {
    return TPoint{platform::ClampToInt32(static_cast<std::int64_t>(p.X) - origin.X),
                  platform::ClampToInt32(static_cast<std::int64_t>(p.Y) - origin.Y)};
  };
  SetCenter(relative(centre));
  SetStartPoint(relative(start));
  SetEndPoint(relative(end));
}

// Gives nil for a number outside 1 to 6, which AddArcPoints takes as the sign to do nothing.
std::vector<TPoint>* TBasePCBArc::PieceArray(std::int32_t piece) {
  switch (piece) {
    case 1: return &Piece1;
    case 2: return &Piece2;
    case 3: return &Piece3;
    case 4: return &Piece4;
    case 5: return &Piece5;
    case 6: return &Piece6;
    default: return nullptr;
  }
}

const std::vector<TPoint>& TBasePCBArc::GetPiece(std::int32_t piece) const {
  // The result is a reference, so an unknown piece number needs an empty list that outlives the
  // call.
  static const std::vector<TPoint> kNone;
  switch (piece) {
    case 1: return Piece1;
    case 2: return Piece2;
    case 3: return Piece3;
    case 4: return Piece4;
    case 5: return Piece5;
    case 6: return Piece6;
    default: return kNone;
  }
}

void TBasePCBArc::AddArcPoints(std::int32_t r, const TPoint& centre, double a0, double a1, std::int32_t piece) {
  std::vector<TPoint>* points = PieceArray(piece);
  if (points == nullptr) return;
  // The old points go before the sweep is checked, so an empty sweep leaves an empty list.
  points->clear();
  const double pi = static_cast<double>(kShapePi);
  // An end angle not above the start runs through zero: from 270 to 90 degrees the sweep is 360 +
  // 90 - 270 = 180. Equal angles give a full turn.
  const double sweep = a1 > a0 ? a1 - a0 : 2 * pi + a1 - a0;
  if (sweep == 0) return;
  const std::int32_t n = GetSegmentCount(r);
  const double step = 2 * pi / n;
  const std::int64_t k = platform::Trunc(static_cast<Extended>(sweep) / step);
  auto at = [&](Extended angle, Extended distance) {
    return TPoint{platform::ClampToInt32(platform::Round(platform::Cos(angle) * distance + centre.X)),
                  platform::ClampToInt32(platform::Round(platform::Sin(angle) * distance + centre.Y))};
  };
  const TPoint p0 = at(a0, r);
  const TPoint p1 = at(a1, r);
  points->push_back(p0);
  if (sweep > 0 && sweep <= step) {
    const double half = sweep / 2;
    // A short arc gets one middle point, where the tangents at its two ends meet. For a sweep of
    // 20 degrees that is 10 degrees along, at r / cos(10), about 1.015 r.
    points->push_back(at(a0 + half, r / platform::Cos(half)));
  } else {
    const Extended q = r / platform::Cos(static_cast<Extended>(sweep) / n);
    // Each whole step gives one point at its middle angle. With n = 8 a step is 45 degrees, so a
    // sweep of 100 has k = 2 and points at 22.5 and 67.5 degrees past the start; the remaining 10
    // degrees are closed by the end point.
    for (std::int64_t i = 1; i <= k; ++i) points->push_back(at(a0 + static_cast<double>(2 * i - 1) * pi / n, q));
  }
  points->push_back(p1);
}

}  // namespace board
