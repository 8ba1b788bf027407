/*
 * Turns signed 32-bit world geometry into canvas pixels and back, and holds the box, turning,
 * flipping and hatching steps that drawing code builds on. Boxes keep Left at or below Right and
 * Top at or above Bottom, since world y grows upwards, and the helpers rely on that order. World
 * sums are worked out in 64 bits and then clamped, so a coordinate near the end of the range
 * sticks there instead of wrapping round. Pen and brush are canvas state that stays set after a
 * helper returns.
 */
#include "schematic/model/SchDrawing.h"

#include <algorithm>

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace schematic {

using platform::ClampToInt32;

std::int32_t LineWidthValue(std::uint8_t index) {
  static constexpr std::int32_t kWidths[] = {50000, 100000, 200000, 400000};
  return index < 4 ? kWidths[index] : 0;
}

platform::CanvasPoint ScreenPoint(const TSchPCBView& view, const TPoint& point) {
  // y is flipped by measuring from the client height: with a height of 600, a ToScreenY of 100
  // lands on canvas row 500.
  return {view.ToScreenX(point.X),
          ClampToInt32(static_cast<std::int64_t>(view.ClientHeight) - view.ToScreenY(point.Y))};
}

TRect NormalizedRect(const TPoint& a, const TPoint& b) {
  // Points (5, 1) and (2, 8) give Left 2, Top 8, Right 5, Bottom 1.
  return {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
}

TRect WidenZeroSize(TRect box) {
  // Each axis is treated alone, so a vertical line at x 1000000 comes to reach from 600000 to
  // 1400000 and keeps its height.
  if (box.Left == box.Right) {
    box.Left = ClampToInt32(static_cast<std::int64_t>(box.Left) - kZeroSizeWidening);
    box.Right = ClampToInt32(static_cast<std::int64_t>(box.Right) + kZeroSizeWidening);
  }
  if (box.Top == box.Bottom) {
    box.Top = ClampToInt32(static_cast<std::int64_t>(box.Top) + kZeroSizeWidening);
    box.Bottom = ClampToInt32(static_cast<std::int64_t>(box.Bottom) - kZeroSizeWidening);
  }
  return box;
}

TRect UniteRects(const TRect& a, const TRect& b) {
  TRect box;
  ConnectRect(&box, a.Left, a.Top, a.Right, a.Bottom, b.Left, b.Top, b.Right, b.Bottom, 0);
  return box;
}

TRect IncludePoint(TRect box, const TPoint& point) {
  box.Left = std::min(box.Left, point.X);
  box.Right = std::max(box.Right, point.X);
  box.Top = std::max(box.Top, point.Y);
  box.Bottom = std::min(box.Bottom, point.Y);
  return box;
}

TPoint TurnQuarter(const TPoint& point, const TPoint& center, std::int32_t angle) {
  // A quarter turn needs only sums, so no rounding creeps in. Point (10, 5) about (2, 1) has the
  // offset (8, 4); 90 degrees makes it (-4, 8), which gives (-2, 9).
  const std::int64_t x = point.X, y = point.Y, cx = center.X, cy = center.Y;
  switch (angle) {
    case 90: return {ClampToInt32(cx + cy - y), ClampToInt32(cy + x - cx)};
    case 180: return {ClampToInt32(2 * cx - x), ClampToInt32(2 * cy - y)};
    case 270: return {ClampToInt32(cx + y - cy), ClampToInt32(cx + cy - x)};
    default: return point;
  }
}

TPoint RotatedPoint(const TPoint& point, const TPoint& center, std::int32_t angle) {
  TPoint result;
  RotatePoint(&result, point.X, point.Y, center.X, center.Y, angle);
  return result;
}

TPoint FlippedPoint(const TPoint& point, const TPoint& center, std::uint8_t mode) {
  TPoint result = point;
  if (mode == 0)
    FlipPoint(&result, point.X, point.Y, center.X, center.Y);
  else if (mode == 1)
    FlipPointX(&result, point.X, point.Y, center.X, center.Y);
  return result;
}

TPoint Offset(const TPoint& point, std::int32_t dx, std::int32_t dy) {
  return {ClampToInt32(static_cast<std::int64_t>(point.X) + dx),
          ClampToInt32(static_cast<std::int64_t>(point.Y) + dy)};
}

TPoint MovedWith(const TPoint& point, const TPoint& from, const TPoint& to) {
  // Point (10, 10) following a step from (0, 0) to (5, -3) ends at (15, 7).
  return {ClampToInt32(static_cast<std::int64_t>(point.X) + to.X - from.X),
          ClampToInt32(static_cast<std::int64_t>(point.Y) + to.Y - from.Y)};
}

void DrawBoxPolygon(platform::Canvas& canvas, const TSchPCBView& view, const TRect& box) {
  // The corners run round the box; listing them crosswise would draw a bow tie.
  const platform::CanvasPoint corners[] = {
      ScreenPoint(view, box.Left, box.Top), ScreenPoint(view, box.Right, box.Top),
      ScreenPoint(view, box.Right, box.Bottom), ScreenPoint(view, box.Left, box.Bottom)};
  canvas.Polygon(corners);
}

void DrawBoxRectangle(platform::Canvas& canvas, const TSchPCBView& view, const TRect& box) {
  const platform::CanvasPoint a = ScreenPoint(view, box.Left, box.Top);
  const platform::CanvasPoint b = ScreenPoint(view, box.Right, box.Bottom);
  canvas.Rectangle(a.X, a.Y, b.X, b.Y);
}

void HatchFloodFill(platform::Canvas& canvas, std::span<const platform::CanvasPoint> points) {
  SetBrush(canvas, kWhite, platform::BrushStyle::DiagCross);
  // The fill stops at the colour the pen holds now, so the caller must still have the outline's
  // pen colour set.
  const TColor border = canvas.GetPenColor();
  // The box below starts from the first point, so an empty list has to leave here; the brush is
  // already changed by then.
  if (points.empty()) return;
  platform::CanvasRect box{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const platform::CanvasPoint& p : points) {
    box.Left = std::min(box.Left, p.X);
    box.Top = std::min(box.Top, p.Y);
    box.Right = std::max(box.Right, p.X);
    box.Bottom = std::max(box.Bottom, p.Y);
  }
  // The box's right and bottom are excluded: one past the last point.
  box.Right = platform::ClampToInt32(std::int64_t{box.Right} + 1);
  box.Bottom = platform::ClampToInt32(std::int64_t{box.Bottom} + 1);
  for (const platform::CanvasPoint& p : points) canvas.FloodFill(p.X, p.Y, border, box);
}

void SetPen(platform::Canvas& canvas, TColor color, platform::PenStyle style, std::int32_t width) {
  canvas.SetPenColor(color);
  canvas.SetPenStyle(style);
  canvas.SetPenWidth(width);
}

void SetBrush(platform::Canvas& canvas, TColor color, platform::BrushStyle style) {
  canvas.SetBrushColor(color);
  canvas.SetBrushStyle(style);
}

void DrawSelectionBox(platform::Canvas& canvas, const TSchPCBView& view, const TRect& box) {
  SetBrush(canvas, kWhite, platform::BrushStyle::Clear);
  SetPen(canvas, kGreen, platform::PenStyle::Dot, 1);
  DrawBoxRectangle(canvas, view, box);
  canvas.SetPenStyle(platform::PenStyle::Solid);
}

TPoint ClickToWorld(const TSchPCBView& view, std::int32_t x, std::int32_t y) {
  return {platform::ClampToInt32(platform::Round(view.ToWorldX(x))),
          platform::ClampToInt32(platform::Round(view.ToWorldY(view.ClientHeight - y)))};
}

}  // namespace schematic
