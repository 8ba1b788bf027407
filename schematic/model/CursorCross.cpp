/*
 * Paints the mouse cross with a solid one-pixel pen and wipes it by copying canvas pixels back
 * from a source canvas. Both operations work from the stored position, style and size, so Erase
 * has to run before the position or style changes, or it restores the wrong area. The small
 * crosses share halved sizes, and the diagonal one shortens them further.
 */
#include "schematic/model/CursorCross.h"

#include "platform/Numerics.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {

// The cosine of 45 radians, which the diagonal cross has always been drawn with.
constexpr platform::Extended kDiagonalFactor = 0.52532L;

void Line(platform::Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// The product is rounded first and then clamped, so a coordinate far off the canvas ends at the
// 32-bit limit instead of wrapping.
std::int32_t Scaled(std::int64_t v, platform::Extended factor) {
  return platform::ClampToInt32(platform::Round(v * factor));
}

}  // namespace

// With the default width of 100 the half is 50, and 50 x 0.52532 = 26.266 gives a reach of 26
// pixels.
std::int32_t TCursorCross::DiagonalX() const {
  return Scaled(platform::Half(Width), kDiagonalFactor);
}

std::int32_t TCursorCross::DiagonalY() const {
  return Scaled(platform::Half(Height), kDiagonalFactor);
}

void TCursorCross::Draw(platform::Canvas& canvas) const {
  const std::int32_t w = platform::Half(Width), h = platform::Half(Height);
  switch (Style) {
    case kFullWindow:
      // A position exactly on a limit is still drawn. The test takes TopLimit as the smaller y, as
      // canvas rows count downwards.
      if (X < LeftLimit || X > RightLimit || Y < TopLimit || Y > BottomLimit) return;
      SetPen(canvas, Color, platform::PenStyle::Solid, 1);
      Line(canvas, LeftLimit, Y, RightLimit, Y);
      Line(canvas, X, BottomLimit, X, TopLimit);
      break;
    case kUpright:
      SetPen(canvas, Color, platform::PenStyle::Solid, 1);
      Line(canvas, X - w, Y, X + w, Y);
      Line(canvas, X, Y - h, X, Y + h);
      break;
    case kDiagonal: {
      const std::int32_t dx = DiagonalX(), dy = DiagonalY();
      SetPen(canvas, Color, platform::PenStyle::Solid, 1);
      Line(canvas, X - dx, Y + dy, X + dx, Y - dy);
      Line(canvas, X - dx, Y - dy, X + dx, Y + dy);
      break;
    }
    default:
      break;
  }
}

void TCursorCross::Erase(platform::Canvas& target, const platform::Canvas& source) const {
  const auto copy = [&](const platform::CanvasRect& rect) { target.CopyRect(rect, source, rect); };
  // The box of the small cross between two corners, widened by a tenth of their
  // pixel coordinates and 50 pixels.
  const auto copySmall = [&](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    // The margin grows with the distance from the origin: a left edge at 450 becomes 405 - 50 =
    // 355, and a right edge at 550 becomes 605 + 50 = 655.
    copy({Scaled(left, 0.9L) - 50, Scaled(top, 0.9L) - 50, Scaled(right, 1.1L) + 50, Scaled(bottom, 1.1L) + 50});
  };
  // Held in 64 bits so that adding the half sizes cannot overflow before Scaled clamps the result.
  const std::int64_t x = X, y = Y, w = platform::Half(Width), h = platform::Half(Height);
  switch (Style) {
    case kFullWindow:
      copy({LeftLimit, Y - 100, RightLimit, Y + 100});
      copy({X - 100, TopLimit, X + 100, BottomLimit});
      break;
    case kUpright:
      copySmall(x - w, y - h, x + w, y + h);
      break;
    case kDiagonal:
      copySmall(x - DiagonalX(), y + DiagonalY(), x + DiagonalX(), y - DiagonalY());
      break;
    default:
      break;
  }
}

}  // namespace schematic
