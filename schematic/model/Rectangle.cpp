/*
 * Moves, turns, copies and draws rectangles held as two opposite corners. SetLocation carries
 * Corner along, and the other geometry methods are written around that side effect. Both Draw
 * methods first test the bounding box against the draw window, then convert the corners to screen
 * points, set the figure style, draw, and in hatch mode flood fill from points on the outline.
 */
#include "schematic/model/Rectangle.h"

#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBaseRectangle::SetLocation(const TPoint& point) {
  if (point == Location) return;
  // Corner must be worked out while Location still holds the old point. Moving (0, 0) to (30, 40)
  // takes a corner at (100, 100) to (130, 140).
  Corner = MovedWith(Corner, Location, point);
  Location = point;
}

void TBaseRectangle::Assign(const TBaseRectangle* source) {
  if (source == nullptr) return;
  TCloseShape::Assign(source);
  Location = source->Location;
  Corner = source->Corner;
}

// The corners may lie in any order: half a turn about (0, 0) takes the corner (100, 100) to (-100,
// -100), left of and below Location.
TRect TBaseRectangle::GetBoundRect() const { return WidenZeroSize(NormalizedRect(Location, Corner)); }

void TBaseRectangle::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // SetLocation already shifts Corner, so the step is applied to the saved value. With dx 10, a
  // corner at x 100 ends at 110; offsetting the shifted one would give 120.
  const TPoint corner = Corner;
  SetLocation(Offset(Location, dx, dy));
  SetCorner(Offset(corner, dx, dy));
}

void TBaseRectangle::Rotate(const TPoint& center, std::int32_t angle) {
  // Both results are computed before either is stored, because SetLocation would shift Corner and
  // the turn would then start from the wrong point.
  const TPoint location = RotatedPoint(Location, center, angle);
  const TPoint corner = RotatedPoint(Corner, center, angle);
  SetLocation(location);
  SetCorner(corner);
}

void TBaseRectangle::Flip(const TPoint& center, std::uint8_t mode) {
  // As in Rotate, both corners are mirrored before SetLocation can disturb Corner.
  const TPoint location = FlippedPoint(Location, center, mode);
  const TPoint corner = FlippedPoint(Corner, center, mode);
  SetLocation(location);
  SetCorner(corner);
}

void TSrcRectangle::Init() {
  InitFlags();
  Location = {0, 0};
  Corner = {100, 100};
  BorderColor = kMaroon;
  LineWidth = 0;
  // The highest of the three bytes is blue: red FF, green FF, blue B0.
  FillColor = 0xB0FFFF;
  DrawSolid = 1;
  Transparent = 0;
}

void TSrcRectangle::Assign(const TSrcRectangle* source) {
  if (source == nullptr) return;
  TBaseRectangle::Assign(source);
  Transparent = source->Transparent;
}

void TRectangle::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  const platform::CanvasPoint corners[] = {ScreenPoint(view, Location), ScreenPoint(view, Corner)};
  SetFigureStyle(canvas, view, mode, Transparent);
  canvas.Rectangle(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
  // The pen mode goes back to copy before the hatch fill and before whatever is drawn next on this
  // canvas.
  if (UsesNotXor(Transparent)) canvas.SetPenMode(platform::PenMode::Copy);
  if (mode == kModeHatch) HatchFloodFill(canvas, corners);
}

void TRectangle::DrawDottedFrame(platform::Canvas& canvas, const TSchPCBView& view) const {
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  SetPen(canvas, kTeal, platform::PenStyle::Dot, 1);
  const platform::CanvasPoint a = ScreenPoint(view, Location);
  const platform::CanvasPoint b = ScreenPoint(view, Corner);
  canvas.Rectangle(a.X, a.Y, b.X, b.Y);
}

void TSrcRoundRectangle::Init() {
  InitFlags();
  Location = {0, 0};
  Corner = {100, 100};
  XRadius = 1000000;
  YRadius = 1000000;
  BorderColor = kBlue;
  LineWidth = 0;
  FillColor = kGrey;
  DrawSolid = 1;
}

void TSrcRoundRectangle::Assign(const TSrcRoundRectangle* source) {
  if (source == nullptr) return;
  TBaseRectangle::Assign(source);
  XRadius = source->XRadius;
  YRadius = source->YRadius;
}

void TRoundRectangle::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  const platform::CanvasPoint a = ScreenPoint(view, Location);
  const platform::CanvasPoint b = ScreenPoint(view, Corner);
  // The radii are passed as the full width and height of the corner ellipse, so an XRadius of
  // 1000000 rounds the corner over 500000.
  const std::int32_t ew = view.ToScreenLength(XRadius);
  const std::int32_t eh = view.ToScreenLength(YRadius);
  // No flood fill of the surroundings before the figure: from the first corner it
  // would spread the fill over the sheet around the figure.
  SetFigureStyle(canvas, view, mode, 0);
  canvas.RoundRect(a.X, a.Y, b.X, b.Y, ew, eh);
  if (mode == kModeHatch) {
    // The rounding cuts off the corner point itself, so the fill is anchored in the middle of the
    // edge at a.Y. The sum is taken in 64 bits: 2000000000 + 2100000000 would overflow 32 bits,
    // though the middle, 2050000000, fits.
    const platform::CanvasPoint anchor{static_cast<std::int32_t>((static_cast<std::int64_t>(a.X) + b.X) / 2), a.Y};
    HatchFloodFill(canvas, std::span(&anchor, 1));
  }
}

}  // namespace schematic
