// The drawing routines on a real surface: a QtCanvas on an offscreen image.

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <vector>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

using platform::TColor;

constexpr TColor kGround = platform::clBlack;

// The world point of a pixel of the 200 x 100 surface (10000 units a pixel).
TPoint W(std::int32_t px, std::int32_t py) { return {px * 10000, (100 - py) * 10000}; }

// Sets up a view of 2000000 by 1000000 units on a 200 by 100 image, which makes one pixel 10000
// units, and points the global DrawingContext at the fixture's own canvas, view and colours. The
// image is declared before the canvas because the canvas is constructed on it.
class DrawingLayerQtTest : public ::testing::Test {
 protected:
  DrawingLayerQtTest() : view_(1), image_(200, 100, QImage::Format_RGB32), canvas_(image_) {
    EnsureQtApp();
    image_.fill(platform::ToQColor(kGround));
    view_.Init(200, 100);
    view_.SetViewArea(0, 1000000, 2000000, 0);
    view_.SetClientSize(200, 100);
    colors_.SetSelectionColor(RGB(255, 255, 0));
    DrawingContext = TDrawingContext{};
    DrawingContext.BufferCanvas = &canvas_;
    DrawingContext.CurrentView = &view_;
    DrawingContext.CurrentColors = &colors_;
  }
  // The context is global and holds pointers to this fixture's members, so it is emptied before
  // they go.
  ~DrawingLayerQtTest() override { DrawingContext = TDrawingContext{}; }

  static TDrawArgs Args(TColorValue colour, std::uint8_t mode = dmFinal) {
    TDrawArgs args;
    args.Colour = colour;
    args.Mode = mode;
    return args;
  }
  // Pixels of the colour in the rectangle (right and bottom excluded).
  int Count(TColor color, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += canvas_.Pixel(x, y) == color ? 1 : 0;
    return n;
  }
  // Columns that hold anything but the ground, as [first, last]; {-1, -1} for none.
  std::array<int, 2> InkColumns() const {
    // Any colour other than the ground counts as ink, so blended edge pixels of a text widen the
    // span as well.
    std::array<int, 2> span = {-1, -1};
    for (int x = 0; x < image_.width(); ++x)
      if (Count(kGround, x, 0, x + 1, image_.height()) != image_.height()) {
        if (span[0] < 0) span[0] = x;
        span[1] = x;
      }
    return span;
  }

  TSchPCBView view_;
  QImage image_;
  platform::QtCanvas canvas_;
  TPCBsystemColor colors_;
};

TEST_F(DrawingLayerQtTest, FiguresLandOnTheirPixelsInTheirColours) {
  const TColor red = platform::RGBColor(255, 0, 0);
  const TColor blue = platform::RGBColor(0, 0, 255);
  const TColor yellow = platform::RGBColor(255, 255, 0);

  DrawLine(Args(RGB(255, 0, 0)), W(20, 50), W(150, 50), 10000);
  EXPECT_EQ(Count(red, 20, 50, 150, 51), 130) << "a one-pixel line along row 50";
  EXPECT_EQ(Count(red, 0, 0, 200, 50) + Count(red, 0, 51, 200, 100), 0);

  TDrawArgs selected = Args(RGB(255, 0, 0));
  // Both flags are set, so a yellow line also shows that selection wins over the alternative
  // colour. The 50000 wide pen is 5 pixels, rows 8 to 12 about row 10, sampled at column 80, far
  // from the line's ends.
  selected.Selected = 1;
  selected.UseAlt = 1;
  DrawLine(selected, W(20, 10), W(150, 10), 50000);
  EXPECT_EQ(Count(yellow, 80, 8, 81, 13), 5) << "a 5-pixel pen in the selection colour";

  DrawCircle(Args(RGB(0, 0, 255)), W(100, 75), 100000, 10000, 0);
  EXPECT_EQ(canvas_.Pixel(100, 75), blue) << "filled";
  // A disc of radius 10 covers about 314 pixels; 250 leaves room for how its edge is rasterised.
  // The next check skips columns 89 and 110 for the same reason, and it has to run before the
  // second blue circle is drawn.
  EXPECT_GT(Count(blue, 90, 65, 110, 85), 250);
  EXPECT_EQ(Count(blue, 0, 0, 89, 100) + Count(blue, 111, 0, 200, 100), 0);

  DrawCircle(Args(RGB(0, 0, 255), dmDraft), W(160, 75), 100000, 30000, 0);
  EXPECT_EQ(canvas_.Pixel(160, 75), kGround) << "a draft circle is an outline";
  EXPECT_GT(Count(blue, 150, 65, 170, 85), 40);

  DrawPadQuad(Args(RGB(255, 0, 0)), std::array<TPoint, 4>{W(20, 60), W(40, 60), W(40, 80), W(20, 80)});
  // The quad spans 20 pixels each way; the count stays 2 pixels inside its edges, so the outline's
  // exact placement does not matter.
  EXPECT_EQ(Count(red, 22, 62, 38, 78), 16 * 16);
}

TEST_F(DrawingLayerQtTest, ArcIsDrawnOnItsCircleOnly) {
  // Start and end are the same point and the flag after the radius is 0, which asks for the full
  // circle of 20 pixels about (100, 50).
  DrawArc(Args(RGB(0, 255, 0)), W(120, 50), W(120, 50), W(100, 50), 200000, 0, 10000);
  const TColor green = platform::RGBColor(0, 255, 0);
  EXPECT_GT(Count(green, 79, 29, 121, 71), 80);
  // The corners of this square lie 12 pixels out each way, about 17 from the centre and so inside
  // the radius of 20.
  EXPECT_EQ(Count(green, 88, 38, 113, 63), 0) << "nothing inside the circle";
  EXPECT_EQ(Count(green, 0, 0, 79, 100) + Count(green, 122, 0, 200, 100), 0);
}

TEST_F(DrawingLayerQtTest, XorDrawnTwiceRestoresThePixels) {
  image_.fill(platform::ToQColor(platform::RGBColor(10, 200, 30)));
  DrawCircle(Args(RGB(255, 0, 0)), W(40, 40), 150000, 10000, 0);  // something under the rubber band
  // copy() makes a deep copy, so later drawing on image_ leaves this reference unchanged.
  const QImage before = image_.copy();
  canvas_.SetPenMode(platform::PenMode::Xor);
  // Both calls must touch the same pixels with the same values, since a second xor undoes the
  // first only then. The band covers a thick line, an arc and a draft outline.
  const auto band = [] {
    DrawLine(Args(RGB(255, 255, 255)), W(5, 5), W(190, 90), 30000);
    DrawArc(Args(RGB(255, 255, 255)), W(60, 40), W(40, 20), W(40, 40), 200000, 1, 10000);
    DrawQuad(Args(RGB(0, 0, 255), dmDraft), std::array<TPoint, 4>{W(10, 10), W(80, 10), W(80, 60), W(10, 60)}, 0);
  };
  band();
  EXPECT_NE(image_, before);
  // At column 100 the line's middle is near row 48.6, and its 3-pixel pen reaches row 47.
  EXPECT_NE(canvas_.Pixel(100, 47), platform::FromQRgb(before.pixel(100, 47))) << "xor shows the line";
  band();
  EXPECT_EQ(image_, before);
  EXPECT_EQ(canvas_.GetPenMode(), platform::PenMode::Xor) << "the caller's raster mode is left alone";
}

TEST_F(DrawingLayerQtTest, TextIsDrawnRightOfItsAnchorAndMirroredLeftOfIt) {
  platform::CanvasFont font;
  font.Name = "Liberation Sans";
  const TColor blue = platform::RGBColor(0, 0, 255);

  DrawText(Args(RGB(0, 0, 255)), "HHH", W(100, 30), 0, 0, 150000, font, 0, W(0, 0));
  const std::array<int, 2> plain = InkColumns();
  EXPECT_GT(Count(blue, 0, 0, 200, 100), 20) << "text in its colour";
  EXPECT_GE(plain[0], 99);
  EXPECT_GT(plain[1], plain[0] + 15);

  // Without this refill the first text's pixels would be counted in the mirrored text's columns.
  image_.fill(platform::ToQColor(kGround));
  DrawText(Args(RGB(0, 0, 255)), "HHH", W(100, 30), 0, 1, 150000, font, 0, W(0, 0));
  const std::array<int, 2> mirrored = InkColumns();
  EXPECT_GT(Count(blue, 0, 0, 200, 100), 20) << "filled outline in the text colour";
  EXPECT_LE(mirrored[1], 101);
  // The mirror image spans the same width on the other side of the anchor.
  EXPECT_NEAR(100 - mirrored[0], plain[1] - 100, 2);
}

}  // namespace
}  // namespace board
