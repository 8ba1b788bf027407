/*
 * Implements the axis-parallel ellipse: its defaults, handle-driven radii, transforms and drawing.
 * The centre and the two radii alone determine the box and the picture; the radius points merely
 * record the last handle positions and are not moved along with the centre. Drawing first culls by
 * the box, then sets the style, draws the outline and fill, and adds the hatch last.
 */
#include "schematic/model/Elliptical.h"

#include <cstdlib>

#include "schematic/model/ArcAngles.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

using platform::ClampToInt32;

void TBaseElliptical::Init() {
  InitFlags();
  Center = {0, 0};
  XRadiusPoint = {0, 0};
  YRadiusPoint = {0, 0};
  XRadius = 1000000;
  YRadius = 1000000;
  Transparent = 0;
  BorderColor = kBlue;
  LineWidth = 1;
  FillColor = kGrey;
  DrawSolid = 1;
}

void TBaseElliptical::SetXRadiusPoint(const TPoint& point) {
  // The comparison is with the last point, not with the radius, so repeating a point after the
  // centre has moved leaves the radius as it was.
  if (point == XRadiusPoint) return;
  XRadiusPoint = point;
  // Only the horizontal distance counts: with the centre at x = 100, the point (40, 999) gives 60.
  // The 64-bit difference avoids overflow for coordinates far apart.
  XRadius = ClampToInt32(std::llabs(static_cast<std::int64_t>(point.X) - Center.X));
}

void TBaseElliptical::SetYRadiusPoint(const TPoint& point) {
  if (point == YRadiusPoint) return;
  YRadiusPoint = point;
  YRadius = ClampToInt32(std::llabs(static_cast<std::int64_t>(point.Y) - Center.Y));
}

void TBaseElliptical::Assign(const TBaseElliptical* source) {
  if (source == nullptr) return;
  TCloseShape::Assign(source);
  Center = source->Center;
  XRadiusPoint = source->XRadiusPoint;
  YRadiusPoint = source->YRadiusPoint;
  XRadius = source->XRadius;
  YRadius = source->YRadius;
  Transparent = source->Transparent;
}

TRect EllipseBoundRect(const TPoint& center, std::int32_t xRadius, std::int32_t yRadius) {
  return WidenZeroSize(NormalizedRect(Offset(center, -xRadius, -yRadius), Offset(center, xRadius, yRadius)));
}

TRect TElliptical::GetBoundRect() const { return EllipseBoundRect(Center, XRadius, YRadius); }

void TElliptical::MoveBy(std::int32_t dx, std::int32_t dy) { MoveCenterBy(*this, dx, dy); }

void TElliptical::Rotate(const TPoint& center, std::int32_t angle) {
  SetCenter(RotatedPoint(Center, center, angle));
  // The axes stay parallel to the sheet, so a turn is expressed by swapping radii: 90 and -90 swap
  // them, while 0, 180 and 360 do not.
  if (angle % 180 != 0) std::swap(XRadius, YRadius);
}

void TElliptical::Flip(const TPoint& center, std::uint8_t mode) { SetCenter(FlippedPoint(Center, center, mode)); }

void TElliptical::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  const platform::CanvasPoint c = ScreenPoint(view, Center);
  const std::int32_t rx = view.ToScreenLength(XRadius);
  const std::int32_t ry = view.ToScreenLength(YRadius);
  canvas.SetBkMode(platform::BkMode::Transparent);
  SetFigureStyle(canvas, view, mode, Transparent);
  canvas.Ellipse(c.X - rx, c.Y - ry, c.X + rx, c.Y + ry);
  // Puts the pen mode back so that the hatch and later drawing do not go on combining with the
  // pixels beneath.
  if (UsesNotXor(Transparent)) canvas.SetPenMode(platform::PenMode::Copy);
  if (mode == kModeHatch) {
    // The hatch fill is given the leftmost point of the outline.
    const platform::CanvasPoint left{c.X - rx, c.Y};
    HatchFloodFill(canvas, std::span(&left, 1));
  }
}

}  // namespace schematic
