/*
 * Implements an elliptical arc whose end points are stored beside the angles, centre and radii
 * that determine them. The setters for centre, angles and radii keep the points in step, so code
 * that writes those fields directly must update the points too. EllipsePoint turns an angle into a
 * point by placing a seed on the ray and intersecting the line to the centre with the ellipse.
 * Drawing uses the stored points, not the angles, to bound the curve.
 */
#include "schematic/model/EllipticalArc.h"

#include <algorithm>
#include <cmath>

#include "geometry/ArcGeometry.h"
#include "geometry/GeoBasic.h"
#include "schematic/model/ArcAngles.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

using platform::ClampToInt32;
using platform::Extended;

TPoint EllipsePoint(const TPoint& center, std::int32_t xRadius, std::int32_t yRadius, std::int32_t angle) {
  if (xRadius == 0 || yRadius == 0) return center;
  const std::int64_t cx = center.X, cy = center.Y;
  // The tangent has no finite value at 90 and 270 degrees, so these points are taken straight from
  // the vertical radius.
  if (angle == 900000) return {center.X, ClampToInt32(cy + yRadius)};
  if (angle == 2700000) return {center.X, ClampToInt32(cy - yRadius)};
  const Extended rx = xRadius, ry = yRadius;
  const Extended t = std::tan(AngleToRadians(angle));
  // Dividing the tangent term by 1e12 makes s no smaller than the true x on the ellipse, which
  // keeps the seed on or outside the curve. At 45 degrees with both radii 1000000, the seed offset
  // is (1000000, 1000000), while the ellipse is met near 707107 on each axis.
  const Extended s = rx * ry / std::sqrt(ry * ry + rx * rx * t * t / 1e12L);
  Extended dx = static_cast<Extended>(platform::Round(s));
  Extended dy = static_cast<Extended>(platform::Round(s * t));
  // Next to 90 and 270 degrees the seed runs far beyond the 32-bit range; it only has
  // to lie on the ray, on or outside the ellipse, so it is drawn in along the ray.
  constexpr Extended kSeedLimit = 1e9L;
  const Extended far = std::max(std::fabs(dx), std::fabs(dy));
  if (far > kSeedLimit) {
    // One common factor for both offsets keeps the direction: (1000000, 5000000000) becomes
    // (200000, 1000000000).
    dx = platform::Round(dx * kSeedLimit / far);
    dy = platform::Round(dy * kSeedLimit / far);
  }
  // The second remainder brings negative angles into one turn, so -900000 becomes 2700000.
  const std::int64_t onTurn = ((static_cast<std::int64_t>(angle) % kFullTurn) + kFullTurn) % kFullTurn;
  // The tangent repeats every 180 degrees and s is positive, so the left half needs both signs
  // turned. At 135 degrees t is -1, the offsets are (s, -s), and subtracting them leads to the
  // upper left.
  const bool between90And270 = onTurn > 900000 && onTurn < 2700000;
  const std::int64_t sx = static_cast<std::int64_t>(dx), sy = static_cast<std::int64_t>(dy);
  const TPoint seed = between90And270 ? TPoint{ClampToInt32(cx - sx), ClampToInt32(cy - sy)}
                                      : TPoint{ClampToInt32(cx + sx), ClampToInt32(cy + sy)};
  // Starting from the seed means the seed is returned if the intersection leaves the point
  // untouched.
  TPoint result = seed;
  IntersectionOfEllipticalArcAndLine(&result, seed.X, seed.Y, center.X, center.Y, xRadius, yRadius);
  return result;
}

void TBaseEllipticalArc::Init() {
  InitFlags();
  Center = {0, 0};
  XRadius = 1000000;
  YRadius = 1000000;
  XRadiusPoint = {0, 0};
  YRadiusPoint = {0, 0};
  StartAngle = 0;
  EndAngle = 1800000;
  // Written out directly, these points must agree with the centre, radii and angles set above.
  StartPoint = {1000000, 0};
  EndPoint = {-1000000, 0};
  Color = kBlue;
  LineWidth = 1;
}

void TBaseEllipticalArc::SetCenter(const TPoint& point) {
  if (point == Center) return;
  // Both points are shifted from the old centre to the new one, so Center may only be overwritten
  // afterwards.
  StartPoint = MovedWith(StartPoint, Center, point);
  EndPoint = MovedWith(EndPoint, Center, point);
  Center = point;
}

void TBaseEllipticalArc::SetStartAngle(std::int32_t angle) {
  // The given angle is compared before normalising; an equivalent angle written differently passes
  // this test and merely recomputes the point.
  if (angle == StartAngle) return;
  StartAngle = NormalizeStartAngle(angle);
  StartPoint = EllipsePoint(Center, XRadius, YRadius, StartAngle);
}

void TBaseEllipticalArc::SetEndAngle(std::int32_t angle) {
  if (angle == EndAngle) return;
  EndAngle = NormalizeEndAngle(angle);
  EndPoint = EllipsePoint(Center, XRadius, YRadius, EndAngle);
}

void TBaseEllipticalArc::PlaceEndPoints() {
  StartPoint = EllipsePoint(Center, XRadius, YRadius, StartAngle);
  EndPoint = EllipsePoint(Center, XRadius, YRadius, EndAngle);
}

void TBaseEllipticalArc::SetXRadius(std::int32_t radius) {
  if (radius == XRadius) return;
  XRadius = radius;
  PlaceEndPoints();
}

void TBaseEllipticalArc::SetYRadius(std::int32_t radius) {
  if (radius == YRadius) return;
  YRadius = radius;
  PlaceEndPoints();
}

void TBaseEllipticalArc::SetXRadiusPoint(const TPoint& point) {
  if (point == XRadiusPoint) return;
  XRadiusPoint = point;
  // The full distance counts here, not just the horizontal part: from a centre at (0, 0), the
  // point (3000, 4000) gives a radius of 5000. The radius must be stored before the end points are
  // placed.
  XRadius = GetDistance(Center.X, Center.Y, point.X, point.Y);
  PlaceEndPoints();
}

void TBaseEllipticalArc::SetYRadiusPoint(const TPoint& point) {
  if (point == YRadiusPoint) return;
  YRadiusPoint = point;
  YRadius = GetDistance(Center.X, Center.Y, point.X, point.Y);
  PlaceEndPoints();
}

void TBaseEllipticalArc::Assign(const TBaseEllipticalArc* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  // Fields are copied directly instead of through the setters, so the end points arrive exactly as
  // the source holds them and are not recomputed from half-copied values.
  Center = source->Center;
  XRadius = source->XRadius;
  YRadius = source->YRadius;
  XRadiusPoint = source->XRadiusPoint;
  YRadiusPoint = source->YRadiusPoint;
  StartPoint = source->StartPoint;
  EndPoint = source->EndPoint;
  StartAngle = source->StartAngle;
  EndAngle = source->EndAngle;
  Color = source->Color;
  LineWidth = source->LineWidth;
}

TRect TEllipticalArc::GetBoundRect() const { return EllipseBoundRect(Center, XRadius, YRadius); }

void TEllipticalArc::MoveBy(std::int32_t dx, std::int32_t dy) { MoveCenterBy(*this, dx, dy); }

void TEllipticalArc::Rotate(const TPoint& center, std::int32_t angle) {
  RotateArcShape(*this, center, angle);
  if (angle % 180 != 0) {
    // Both radii are saved first because the first setter overwrites one of them. For radii 2000
    // and 1000, YRadius becomes 2000 and then XRadius 1000; the end points computed in between are
    // replaced by the second call. Equal radii change nothing.
    const std::int32_t oldX = XRadius, oldY = YRadius;
    SetYRadius(oldX);
    SetXRadius(oldY);
  }
}

void TEllipticalArc::Flip(const TPoint& center, std::uint8_t mode) { FlipArcShape(*this, center, mode); }

void TEllipticalArc::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  // The box is that of the whole ellipse, so an arc can pass this test even when only its open
  // side is in view.
  if (!IsInDrawWindow(GetBoundRect())) return;
  const platform::CanvasPoint c = ScreenPoint(view, Center);
  const platform::CanvasPoint s = ScreenPoint(view, StartPoint);
  const platform::CanvasPoint e = ScreenPoint(view, EndPoint);
  const std::int32_t rx = view.ToScreenLength(XRadius);
  const std::int32_t ry = view.ToScreenLength(YRadius);
  // LineWidth is an index; it is turned into a world width first and then scaled to the screen.
  const std::int32_t width = view.ToScreenLength(LineWidthValue(LineWidth));
  // Black mode is tested before the selection, so a selected arc also comes out black in that
  // mode.
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    SetPen(canvas, kBlack, platform::PenStyle::Solid, width);
  } else if (Selected == 1) {
    SetBrush(canvas, kWhite, platform::BrushStyle::Solid);
    SetPen(canvas, kSelectionColor, platform::PenStyle::Solid, width);
  } else {
    SetBrush(canvas, Color, platform::BrushStyle::Solid);
    SetPen(canvas, Color, platform::PenStyle::Solid, width);
  }
  canvas.Arc(c.X - rx, c.Y + ry, c.X + rx, c.Y - ry, s.X, s.Y, e.X, e.Y);
  // The hatch fill is given the arc's start point, which lies on the curve just drawn.
  if (mode == kModeHatch) HatchFloodFill(canvas, std::span(&s, 1));
}

}  // namespace schematic
