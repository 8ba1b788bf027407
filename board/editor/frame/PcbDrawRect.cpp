/*
 * Draws the four marks used for edit handles: a dotted line, a circle, a square and a cross. Each
 * function converts its board points to canvas pixels with OnCanvas, sets the pen through SolidPen
 * and then draws, so a mark keeps its pixel size whatever the zoom. No state is kept between
 * calls, but the brush chosen for a circle or square stays set on the canvas afterwards.
 */
#include "board/editor/frame/PcbDrawRect.h"

#include "board/model/display/PCBView.h"

namespace board {

namespace {

constexpr std::int32_t kMarkHalf = 4;   // half the circle's and square's box, pixels
constexpr std::int32_t kCrossHalf = 7;  // half a cross arm, pixels

// The subtraction comes before the cast, so a fraction is cut from the flipped row itself: client
// height 600 and screen y 150.4 give row 449.
platform::CanvasPoint OnCanvas(TPoint p, const TSchPCBView& view) {
  return {static_cast<std::int32_t>(view.ToScreenX(p.X)),
          static_cast<std::int32_t>(view.GetClientHeight() - view.ToScreenY(p.Y))};
}

void SolidPen(platform::Canvas& canvas, platform::TColor colour) {
  canvas.SetPenStyle(platform::PenStyle::Solid);
  canvas.SetPenWidth(1);
  canvas.SetPenColor(colour);
}

}  // namespace

void TPcbDrawRect::DrawDottedLine(TPoint from, TPoint to, platform::TColor colour, const TSchPCBView& view,
                                  platform::Canvas& canvas) {
  const platform::CanvasPoint a = OnCanvas(from, view);
  const platform::CanvasPoint b = OnCanvas(to, view);
  SolidPen(canvas, colour);
  // Must follow SolidPen, which would set the style back to solid.
  canvas.SetPenStyle(platform::PenStyle::Dot);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
  canvas.SetPenStyle(platform::PenStyle::Solid);
}

void TPcbDrawRect::DrawCircleMark(TPoint point, platform::TColor colour, const TSchPCBView& view,
                                  platform::Canvas& canvas) {
  const platform::CanvasPoint p = OnCanvas(point, view);
  SolidPen(canvas, colour);
  // With a solid brush left from a square mark, the ellipse would be filled and cover what lies
  // under it.
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  canvas.Ellipse(p.X - kMarkHalf, p.Y + kMarkHalf, p.X + kMarkHalf, p.Y - kMarkHalf);
}

void TPcbDrawRect::DrawSquareMark(TPoint point, platform::TColor colour, const TSchPCBView& view,
                                  platform::Canvas& canvas) {
  const platform::CanvasPoint p = OnCanvas(point, view);
  SolidPen(canvas, colour);
  canvas.SetBrushStyle(platform::BrushStyle::Solid);
  canvas.SetBrushColor(colour);
  canvas.Rectangle(p.X - kMarkHalf, p.Y + kMarkHalf, p.X + kMarkHalf, p.Y - kMarkHalf);
}

void TPcbDrawRect::DrawCrossMark(TPoint point, platform::TColor colour, const TSchPCBView& view,
                                 platform::Canvas& canvas) {
  const platform::CanvasPoint p = OnCanvas(point, view);
  SolidPen(canvas, colour);
  canvas.MoveTo(p.X - kCrossHalf, p.Y);
  canvas.LineTo(p.X + kCrossHalf, p.Y);
  canvas.MoveTo(p.X, p.Y - kCrossHalf);
  canvas.LineTo(p.X, p.Y + kCrossHalf);
}

}  // namespace board
