/*
 * Keeps the cross-hair's state and turns it into strokes on a canvas, or into rectangles copied
 * from the buffer canvas over the window canvas. The setters draw nothing; a caller erases,
 * changes the state and draws again. Drawing on the window canvas notes the position, which lets
 * Erase clear that place even after the cross has moved on. Erasing works from the current style
 * and limits, so it belongs before a change of these. The octagon has a centre of its own and
 * follows the position only through SetMarkerKind.
 */
#include "board/model/display/CursorCross.h"

#include <numbers>

#include "board/model/display/DrawingLayer.h"
#include "platform/Numerics.h"
#include "board/model/ModelHelpers.h"

namespace board {

using platform::CanvasPoint;
using platform::Extended;

namespace {

// Pixel sums wrap as the 32-bit arithmetic they stand for.
std::int32_t Px(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// round(value x factor), halves to even.
std::int32_t Scaled(std::int64_t value, Extended factor) {
  return platform::RoundToInt(static_cast<Extended>(value) * factor);
}

std::int32_t AtCos45(std::int32_t value) {
  return platform::RoundToInt(value * platform::Cos(std::numbers::pi_v<Extended> / 4));
}

}  // namespace

void TCursorCross::SetPosition(CanvasPoint position) {
  if (position.X != X || position.Y != Y) {
    X = position.X;
    Y = position.Y;
  }
}

// The limits are not checked against each other. While a minimum exceeds its maximum, Draw's range
// test fails and no full cross appears.
void TCursorCross::SetMinX(std::int32_t value) { StoreChanged(MinX, value); }
void TCursorCross::SetMaxX(std::int32_t value) { StoreChanged(MaxX, value); }
void TCursorCross::SetMinY(std::int32_t value) { StoreChanged(MinY, value); }
void TCursorCross::SetMaxY(std::int32_t value) { StoreChanged(MaxY, value); }
void TCursorCross::SetColor(TColorValue value) { StoreChanged(Color, value); }
void TCursorCross::SetStyle(std::uint8_t value) { StoreChanged(Style, value); }

// The pointers are kept, so both canvases must outlive their use here. The window pointer also
// tells Draw whether it is drawing on the window.
void TCursorCross::SetCanvases(platform::Canvas* windowCanvas, platform::Canvas* bufferCanvas) {
  WindowCanvas = windowCanvas;
  BufferCanvas = bufferCanvas;
}

void TCursorCross::SetMarkerKind(std::uint8_t kind) {
  if (kind == MarkerKind) {
    MoveMarker();
    return;
  }
  MarkerKind = kind;
  BuildMarker();
}

void TCursorCross::BuildMarker() {
  // The size is the reach from the centre, so kind 3 spans 20 pixels. About (100, 100) its corners
  // run from (95, 110) and (105, 110) round to (90, 105), in the order DrawMarker joins them.
  const std::int32_t s = MarkerKind == 1 ? 15 : MarkerKind == 3 ? 10 : 0;
  const std::int32_t c = platform::Half(s);
  MarkerX = X;
  MarkerY = Y;
  const std::int64_t x = X, y = Y;
  Marker = {CanvasPoint{Px(x - c), Px(y + s)}, CanvasPoint{Px(x + c), Px(y + s)}, CanvasPoint{Px(x + s), Px(y + c)},
            CanvasPoint{Px(x + s), Px(y - c)}, CanvasPoint{Px(x + c), Px(y - s)}, CanvasPoint{Px(x - c), Px(y - s)},
            CanvasPoint{Px(x - s), Px(y - c)}, CanvasPoint{Px(x - s), Px(y + c)}};
}

// Shifts the corners by the way from the octagon's old centre to the position: from (100, 100) to
// (130, 90) each moves by 30 and -10. The differences are taken in 64 bits, as two 32-bit
// positions can lie farther apart than 32 bits hold.
void TCursorCross::MoveMarker() {
  if (X != MarkerX || Y != MarkerY) {
    const std::int64_t dx = static_cast<std::int64_t>(X) - MarkerX;
    const std::int64_t dy = static_cast<std::int64_t>(Y) - MarkerY;
    for (CanvasPoint& p : Marker) p = {Px(p.X + dx), Px(p.Y + dy)};
  }
  MarkerX = X;
  MarkerY = Y;
}

std::int32_t TCursorCross::HalfWidth() const { return platform::Half(Width); }
std::int32_t TCursorCross::HalfHeight() const { return platform::Half(Height); }
// A Width of 100 gives an arm of 50 and a projection of 50 x 0.7071 = 35.36, rounded to 35, so the
// diagonal strokes come out about as long as the straight ones.
std::int32_t TCursorCross::DiagonalX() const { return AtCos45(HalfWidth()); }
std::int32_t TCursorCross::DiagonalY() const { return AtCos45(HalfHeight()); }

void TCursorCross::SetPen(platform::Canvas& canvas) const {
  canvas.SetPenStyle(platform::PenStyle::Solid);
  canvas.SetPenColor(ToCanvasColor(Color));
  canvas.SetPenWidth(1);
}

void TCursorCross::Draw(platform::Canvas* canvas, const TSchPCBView* view) const {
  if (canvas == nullptr) return;
  // Just the window is noted, since Erase restores no other canvas; the fields are mutable because
  // Draw is const.
  if (canvas == WindowCanvas) {
    Drawn = true;
    DrawnX = X;
    DrawnY = Y;
  }
  SetPen(*canvas);
  const std::int64_t x = X, y = Y;
  switch (Style) {
    case kFullCross:
      // Outside the limits the lines are left out altogether, not clipped; a position on a limit
      // still counts as inside.
      if (MinX <= X && X <= MaxX && MinY <= Y && Y <= MaxY) {
        canvas->MoveTo(MinX, Y);
        canvas->LineTo(MaxX, Y);
        canvas->MoveTo(X, MaxY);
        canvas->LineTo(X, MinY);
      }
      break;
    case kSmallCross: {
      const std::int32_t w = HalfWidth(), h = HalfHeight();
      canvas->MoveTo(Px(x - w), Y);
      canvas->LineTo(Px(x + w), Y);
      canvas->MoveTo(X, Px(y - h));
      canvas->LineTo(X, Px(y + h));
      break;
    }
    case kDiagonalCross: {
      const std::int32_t a = DiagonalX(), b = DiagonalY();
      canvas->MoveTo(Px(x - a), Px(y + b));
      canvas->LineTo(Px(x + a), Px(y - b));
      canvas->MoveTo(Px(x - a), Px(y - b));
      canvas->LineTo(Px(x + a), Px(y + b));
      break;
    }
    default:
      break;
  }
  // The view is merely tested for null: it switches the octagon on and supplies no coordinates.
  if (view != nullptr && MarkerKind != kNoMarker) DrawMarker(*canvas);
}

void TCursorCross::DrawMarker(platform::Canvas& canvas) const {
  SetPen(canvas);
  canvas.MoveTo(Marker[0].X, Marker[0].Y);
  for (std::size_t i = 1; i < Marker.size(); ++i) canvas.LineTo(Marker[i].X, Marker[i].Y);
  // Back to the first corner, which closes the outline.
  canvas.LineTo(Marker[0].X, Marker[0].Y);
}

// Without both canvases this returns before Drawn is cleared, so a later erase can still clear the
// noted place.
void TCursorCross::Erase() const {
  if (WindowCanvas == nullptr || BufferCanvas == nullptr) return;
  EraseAt(X, Y);
  // The cross drawn last stood elsewhere when the position moved on since
  // without an erase: it goes too, or it would stay on the screen.
  if (Drawn && (DrawnX != X || DrawnY != Y)) EraseAt(DrawnX, DrawnY);
  Drawn = false;
}

void TCursorCross::EraseAt(std::int64_t x, std::int64_t y) const {
  // One rectangle serves as source and target, so both canvases must use the same pixel
  // coordinates.
  const auto copy = [this](const platform::CanvasRect& r) { WindowCanvas->CopyRect(r, *BufferCanvas, r); };
  switch (Style) {
    case kFullCross:
      // Two bands reaching 100 pixels to either side of the lines, one along each.
      copy({MinX, Px(y - 100), MaxX, Px(y + 100)});
      copy({Px(x - 100), MinY, Px(x + 100), Px(static_cast<std::int64_t>(MaxY) + 100)});
      break;
    case kSmallCross: {
      const std::int32_t w = HalfWidth(), h = HalfHeight();
      // The factors widen the area with the distance from the canvas origin, and 50 pixels are
      // added on top: at x = 500 with an arm of 50, the left is 450 x 0.9 - 50 = 355 and the right
      // 550 x 1.1 + 50 = 655.
      copy({Px(Scaled(x - w, 0.9L) - 50LL), Px(Scaled(y - h, 0.9L) - 50LL), Px(Scaled(x + w, 1.1L) + 50LL),
            Px(Scaled(y + h, 1.1L) + 50LL)});
      break;
    }
    case kDiagonalCross: {
      const std::int32_t a = DiagonalX(), b = DiagonalY();
      copy({Px(Scaled(x - a, 0.9L) - 100LL), Px(Scaled(y + b, 0.9L) - 100LL), Px(Scaled(x + a, 1.1L) + 100LL),
            Px(Scaled(y - b, 1.1L) + 100LL)});
      break;
    }
    default:
      break;
  }
}

}  // namespace board
