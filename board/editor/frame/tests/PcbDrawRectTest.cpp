// The edit-handle marks drawn through the frame's view onto a canvas: placed at
// the point's canvas pixel (rows counted down from the client height), sized as
// the handles are, and the pen left solid.

#include <gtest/gtest.h>

#include <QImage>

#include "board/editor/frame/PcbDrawRect.h"
#include "board/model/display/PCBView.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

TEST(PcbDrawRect, MarksSitAtThePointsCanvasPixel) {
  EnsureQtApp();
  TSchPCBView view(1);
  view.Init(200, 200);
  view.SetViewArea(0, 2000000, 2000000, 0);
  view.SetClientSize(200, 200);
  // The view spans 2000000 units over 200 pixels, 10000 units a pixel, so the point falls near
  // column 100 and, counted down from the top, row 200 - 60 = 140.
  const TPoint point{1000000, 600000};
  const int x = static_cast<int>(view.ToScreenX(point.X));
  const int y = static_cast<int>(view.GetClientHeight() - view.ToScreenY(point.Y));
  // The mark probes below go up to 9 pixels from the point, so this margin keeps them inside the
  // image.
  ASSERT_GT(x, 10);
  ASSERT_GT(y, 10);
  ASSERT_LT(x, 190);
  ASSERT_LT(y, 190);
  const platform::TColor green = 0x0000FF00;
  const auto draw = [&](void (*mark)(TPoint, platform::TColor, const TSchPCBView&, platform::Canvas&)) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      // The inner scope ends the canvas before the image it paints on is handed back.
      platform::QtCanvas canvas(image);
      mark(point, green, view, canvas);
      EXPECT_EQ(canvas.GetPenStyle(), platform::PenStyle::Solid);
    }
    return image;
  };
  const auto lit = [](const QImage& image, int px, int py) { return image.pixel(px, py) != QColor(Qt::black).rgb(); };

  const QImage square = draw(&TPcbDrawRect::DrawSquareMark);
  EXPECT_TRUE(lit(square, x, y));
  EXPECT_TRUE(lit(square, x + 3, y - 3));
  EXPECT_FALSE(lit(square, x + 6, y));

  const QImage circle = draw(&TPcbDrawRect::DrawCircleMark);
  EXPECT_FALSE(lit(circle, x, y)) << "an outline only";
  EXPECT_FALSE(lit(circle, x + 6, y));
  // The centre row cuts the outline on its left and right, so at least two of these nine pixels
  // are lit for any radius up to 4.
  int ring = 0;
  for (int dx = -4; dx <= 4; ++dx) ring += lit(circle, x + dx, y) ? 1 : 0;
  EXPECT_GE(ring, 2);

  const QImage cross = draw(&TPcbDrawRect::DrawCrossMark);
  // Asking for 7 pixels left and up but only 6 right and down lets an arm that omits its last
  // pixel pass.
  EXPECT_TRUE(lit(cross, x - 7, y));
  EXPECT_TRUE(lit(cross, x + 6, y));
  EXPECT_TRUE(lit(cross, x, y - 7));
  EXPECT_TRUE(lit(cross, x, y + 6));
  EXPECT_FALSE(lit(cross, x + 3, y + 3));
  EXPECT_FALSE(lit(cross, x + 9, y));

  QImage dotted(200, 200, QImage::Format_RGB32);
  dotted.fill(Qt::black);
  {
    platform::QtCanvas canvas(dotted);
    TPcbDrawRect::DrawDottedLine({0, 600000}, point, green, view, canvas);
    EXPECT_EQ(canvas.GetPenStyle(), platform::PenStyle::Solid);
  }
  int on = 0;
  int off = 0;
  // A solid line would leave off at 0 and a missing one on at 0, so both must exceed 5 among these
  // 40 pixels.
  for (int px = x - 40; px < x; ++px) (lit(dotted, px, y) ? on : off) += 1;
  EXPECT_GT(on, 5) << "a dotted line";
  EXPECT_GT(off, 5) << "a dotted line";
}

}  // namespace
}  // namespace board
