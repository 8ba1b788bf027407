/*
 * Keeps a circular arc as centre, radius and two angles, together with the two circle points these
 * give, and moves, turns, mirrors, hit-tests and draws it. The setters hold the stored points in
 * step with the other fields, so changes to the geometry have to go through them. Turning and
 * mirroring are left to the shared arc templates, which call the same setters.
 */
#include "schematic/model/Arc.h"

#include <cstdlib>

#include "geometry/GeoBasic.h"
#include "schematic/model/ArcAngles.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

// The radius comes last: in a new object it is still 0 while the angles are set, which puts both
// points on the centre, and SetRadius then computes them properly. The start point becomes
// (766044, 642788).
void TBaseArc::Init() {
  InitFlags();
  SetCenter({0, 0});
  SetStartAngle(400000);
  SetEndAngle(1600000);
  SetRadius(1000000);
  Color = kBlue;
  LineWidth = 1;
}

void TBaseArc::SetCenter(const TPoint& point) {
  if (point == Center) return;
  StartPoint = MovedWith(StartPoint, Center, point);
  EndPoint = MovedWith(EndPoint, Center, point);
  // Assigned last, because both moves above measure from the old centre.
  Center = point;
}

void TBaseArc::SetStartAngle(std::int32_t angle) {
  // Normalised before the comparison, so that a full turn counts as no change when the start is
  // already 0.
  angle = NormalizeStartAngle(angle);
  if (angle == StartAngle) return;
  StartAngle = angle;
  StartPoint = CirclePoint(Center, Radius, StartAngle);
}

void TBaseArc::SetEndAngle(std::int32_t angle) {
  angle = NormalizeEndAngle(angle);
  if (angle == EndAngle) return;
  EndAngle = angle;
  EndPoint = CirclePoint(Center, Radius, EndAngle);
}

void TBaseArc::SetRadius(std::int32_t radius) {
  // A radius of 0 would collapse both circle points onto the centre.
  if (radius == 0 || radius == Radius) return;
  Radius = radius;
  StartPoint = CirclePoint(Center, Radius, StartAngle);
  EndPoint = CirclePoint(Center, Radius, EndAngle);
}

void TBaseArc::SetRadiusPoint(const TPoint& point) {
  if (point == RadiusPoint) return;
  RadiusPoint = point;
  SetRadius(GetDistance(Center.X, Center.Y, point.X, point.Y));
}

void TBaseArc::Assign(const TBaseArc* source) {
  if (source == nullptr) return;
  // The fields below are copied directly, not through the setters, so the stored points arrive
  // exactly as they are in the source.
  TBaseShape::Assign(source);
  Center = source->Center;
  RadiusPoint = source->RadiusPoint;
  StartPoint = source->StartPoint;
  EndPoint = source->EndPoint;
  Radius = source->Radius;
  StartAngle = source->StartAngle;
  EndAngle = source->EndAngle;
  Color = source->Color;
  LineWidth = source->LineWidth;
}

TRect TArc::GetBoundRect() const {
  return WidenZeroSize(SweepBoundRect(Center, Radius, StartAngle, EndAngle, StartPoint, EndPoint));
}

void TArc::MoveBy(std::int32_t dx, std::int32_t dy) { MoveCenterBy(*this, dx, dy); }

void TArc::Rotate(const TPoint& center, std::int32_t angle) { RotateArcShape(*this, center, angle); }

void TArc::Flip(const TPoint& center, std::uint8_t mode) { FlipArcShape(*this, center, mode); }

bool TArc::HitTest(const TPoint& point, std::int32_t tolerance) const {
  const TRect box = GetBoundRect();
  if (!IsPointInBox(point.X, point.Y, box.Left, box.Top, box.Right, box.Bottom, 1)) return false;
  // Summed in 64 bits, so a large tolerance cannot overflow.
  const std::int64_t t =
      static_cast<std::int64_t>(tolerance) + platform::Round(LineWidthValue(LineWidth) / 2.0L);
  const std::int64_t fromCenter = GetDistance(Center.X, Center.Y, point.X, point.Y);
  // With radius 1000000 and t = 50000, distances from 950000 to 1050000 pass.
  if (std::llabs(fromCenter - Radius) > t) return false;
  // Near an end the direction is not asked, which accepts points slightly beyond the sweep.
  if (GetDistance(StartPoint.X, StartPoint.Y, point.X, point.Y) <= t ||
      GetDistance(EndPoint.X, EndPoint.Y, point.X, point.Y) <= t)
    return true;
  const double direction = GetAngle(Center.X, Center.Y, point.X, point.Y);
  const double start = StartAngle / 10000.0, end = EndAngle / 10000.0;
  if (start < end) return start <= direction && direction <= end;
  // The sweep passes through 0: from 300 to 60 degrees, 330 and 30 are hits and 180 is not. Equal
  // angles also come here and accept every direction, as for a whole circle.
  return direction >= start || direction <= end;
}

void TArc::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  const platform::CanvasPoint c = ScreenPoint(view, Center);
  const platform::CanvasPoint s = ScreenPoint(view, StartPoint);
  const platform::CanvasPoint e = ScreenPoint(view, EndPoint);
  const std::int32_t rr = view.ToScreenLength(Radius);
  const std::int32_t width = view.ToScreenLength(LineWidthValue(LineWidth));
  // Tested before the selection, so a selected arc is still black in this mode.
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    SetPen(canvas, kBlack, platform::PenStyle::Solid, width);
  } else {
    SetPen(canvas, Selected == 1 ? kSelectionColor : Color, platform::PenStyle::Solid, width);
  }
  canvas.Arc(c.X - rr, c.Y + rr, c.X + rr, c.Y - rr, s.X, s.Y, e.X, e.Y);
  if (mode == kModeHatch) HatchFloodFill(canvas, std::span(&s, 1));
}

}  // namespace schematic
