/*
 * Keeps a circle sector in two forms at once, as angles with a radius and as the two points on the
 * circle, and paints it as a pie. The angle setters and SetRadius recompute the points from the
 * angles, while the box and the drawing work from the points. Moving, turning and flipping are
 * handed to helpers that work on the shape.
 */
#include "schematic/model/PieChart.h"

#include "geometry/GeoBasic.h"
#include "schematic/model/ArcAngles.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBasePieChart::Init() {
  InitFlags();
  SetCenter({0, 0});
  SetStartAngle(0);
  SetEndAngle(900000);
  // On a fresh object the radius is still 0 while the angles are set, so this call is what first
  // puts the two points on the circle.
  SetRadius(1000000);
  BorderColor = kBlue;
  LineWidth = 1;
  FillColor = kRed;
  DrawSolid = 1;
}

void TBasePieChart::SetCenter(const TPoint& point) {
  if (point == Center) return;
  StartPoint = MovedWith(StartPoint, Center, point);
  EndPoint = MovedWith(EndPoint, Center, point);
  // Changed last, because both points are shifted by the step from the old centre to the new one.
  Center = point;
}

void TBasePieChart::SetStartAngle(std::int32_t angle) {
  angle = NormalizeStartAngle(angle);
  if (angle == StartAngle) return;
  StartAngle = angle;
  StartPoint = CirclePoint(Center, Radius, StartAngle);
}

void TBasePieChart::SetEndAngle(std::int32_t angle) {
  angle = NormalizeEndAngle(angle);
  if (angle == EndAngle) return;
  EndAngle = angle;
  EndPoint = CirclePoint(Center, Radius, EndAngle);
}

void TBasePieChart::SetRadius(std::int32_t radius) {
  // Radius and angles survive, so a later call with a different radius puts both points back on
  // the circle.
  if (radius == 0) {
    StartPoint = Center;
    EndPoint = Center;
    return;
  }
  if (radius == Radius) return;
  Radius = radius;
  StartPoint = CirclePoint(Center, Radius, StartAngle);
  EndPoint = CirclePoint(Center, Radius, EndAngle);
}

void TBasePieChart::SetRadiusPoint(const TPoint& point) {
  if (point == RadiusPoint) return;
  RadiusPoint = point;
  const std::int32_t radius = GetDistance(Center.X, Center.Y, point.X, point.Y);
  // With the centre at (0, 0), the point (300, 400) gives 500. A point on the centre is stored but
  // leaves the old radius.
  if (radius != 0) Radius = radius;
}

void TBasePieChart::Assign(const TBasePieChart* source) {
  if (source == nullptr) return;
  TCloseShape::Assign(source);
  // Copied field by field, not through the setters, which would recompute the points and lose a
  // state where they do not match the radius.
  Center = source->Center;
  Radius = source->Radius;
  RadiusPoint = source->RadiusPoint;
  StartPoint = source->StartPoint;
  EndPoint = source->EndPoint;
  StartAngle = source->StartAngle;
  EndAngle = source->EndAngle;
}

TRect TPieChart::GetBoundRect() const {
  const TRect sweep = SweepBoundRect(Center, Radius, DirectionAngle(Center, StartPoint),
                                     DirectionAngle(Center, EndPoint), StartPoint, EndPoint);
  // The sweep covers the curved edge alone; the centre is added because both straight sides meet
  // there.
  return WidenZeroSize(IncludePoint(sweep, Center));
}

void TPieChart::MoveBy(std::int32_t dx, std::int32_t dy) { MoveCenterBy(*this, dx, dy); }

void TPieChart::Rotate(const TPoint& center, std::int32_t angle) { RotateArcShape(*this, center, angle); }

void TPieChart::Flip(const TPoint& center, std::uint8_t mode) { FlipArcShape(*this, center, mode); }

void TPieChart::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  const platform::CanvasPoint c = ScreenPoint(view, Center);
  const platform::CanvasPoint s = ScreenPoint(view, StartPoint);
  const platform::CanvasPoint e = ScreenPoint(view, EndPoint);
  const std::int32_t rr = view.ToScreenLength(Radius);
  SetFigureStyle(canvas, view, mode, 0);
  // Both box corners come from the centre and one scaled radius, which keeps the box square:
  // centre (200, 150) with rr 40 gives 160, 190, 240, 110.
  canvas.Pie(c.X - rr, c.Y + rr, c.X + rr, c.Y - rr, s.X, s.Y, e.X, e.Y);
  if (mode == kModeHatch) {
    const platform::CanvasPoint anchors[] = {c, s, e};
    HatchFloodFill(canvas, anchors);
  }
}

}  // namespace schematic
