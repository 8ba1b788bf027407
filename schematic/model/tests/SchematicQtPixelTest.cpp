// Pixel checks on a Qt canvas where the drawing mode decides colours or fill, and the
// measuring faces. The model library itself never links Qt.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QFontInfo>
#include <QImage>

#include "geometry/GeoBasic.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/tests/QtTestApp.h"
#include "schematic/model/Arc.h"
#include "schematic/model/EditHandles.h"
#include "schematic/model/Line.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/Text.h"
#include "schematic/model/Wire.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;

class SchematicQtPixels : public ::testing::Test {
 protected:
  SchematicQtPixels() : view(schtest::MakeView()), image(1000, 1000, QImage::Format_RGB32), canvas(image) {
    EnsureQtApp();
    ClearDrawWindowRect();
  }
  void Fill(platform::TColor color) {
    canvas.Flush();
    image.fill(platform::ToQColor(color));
  }
  TSchPCBView view;
  QImage image;
  platform::QtCanvas canvas;
};

TEST_F(SchematicQtPixels, NotXorFillAndCopyAfterwards) {
  Fill(kBlack);
  TRectangle rect;
  rect.SetCorner({1000000, 1000000});  // pixels (500, 400)-(600, 500)
  rect.SetTransparent(1);
  rect.Draw(canvas, view, kModeNormal);
  EXPECT_EQ(canvas.Pixel(550, 450), ~rect.GetFillColor() & 0xFFFFFFu) << "not-xor on black inverts the fill";
  TLine line;
  line.SetStartPoint({-2000000, -2000000});
  line.SetEndPoint({2000000, -2000000});
  line.SetColor(kRed);
  line.Draw(canvas, view, kModeNormal);
  EXPECT_EQ(canvas.Pixel(500, 700), kRed) << "the pen mode is copy again";
}

TEST_F(SchematicQtPixels, ModeOneOutlinesBlackAndKeepsTheFill) {
  Fill(kWhite);
  TRectangle rect;
  rect.SetCorner({1000000, 1000000});
  rect.SetLineWidth(1);
  rect.Draw(canvas, view, kModeBlack);
  EXPECT_EQ(canvas.Pixel(550, 400), kBlack);
  EXPECT_EQ(canvas.Pixel(550, 450), rect.GetFillColor());
}

TEST_F(SchematicQtPixels, HatchFloodFillStopsAtTheOutline) {
  Fill(kGrey);
  // 100000 world units a pixel: the outline is one pixel wide.
  view.SetViewArea(-50000000, 50000000, 50000000, -50000000);
  view.SetClientSize(1000, 1000);
  TRectangle rect;
  rect.SetCorner({10000000, 10000000});  // pixels (500, 400)-(600, 500)
  rect.SetDrawSolid(0);
  rect.Draw(canvas, view, kModeHatch);
  // The far corner lies just outside the outline: the hatch from it stays within the
  // figure's box, and the pen's colour keeps it out of the figure. A short wire
  // drawn selected whose end the pen missed hatches none of the sheet around it.
  TWireSeg wire;
  wire.SetStartPoint({-30000000, -30000000});
  wire.SetEndPoint({-29990000, -30000000});  // a tenth of a pixel
  wire.SetSelected(1);
  wire.Draw(canvas, view, kRed, 0, kModeNormal, 0);
  int changed = 0, inside = 0;
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x) {
      const bool changedHere = canvas.Pixel(x, y) != kGrey;
      if (x > 500 && x < 599 && y > 400 && y < 499) inside += changedHere;
      // The outline, or its right column and bottom row that the box includes.
      const bool figure = x >= 500 && x <= 601 && y >= 400 && y <= 501;
      const bool wireEnds = x >= 199 && x <= 201 && y >= 799 && y <= 801;
      if (!figure && !wireEnds) changed += changedHere;
    }
  EXPECT_EQ(inside, 0) << "pixels changed inside the figure";
  EXPECT_EQ(changed, 0) << "pixels changed around the figures";
}

TEST_F(SchematicQtPixels, ArcMiddleOnARealScratchCanvas) {
  Fill(kWhite);
  const TArc arc;
  const TPoint middle =
      FindArcMiddle(arc.GetRadius(), arc.GetStartPoint(), arc.GetEndPoint(), arc.GetCenter(), view, canvas);
  EXPECT_NEAR(GetAngle(0, 0, middle.X, middle.Y), 100.0, 0.01);
  // A half circle keeps to its two candidates on the x axis.
  const TPoint half = FindArcMiddle(1000000, {-1000000, 0}, {1000000, 0}, {0, 0}, view, canvas);
  EXPECT_EQ(half.Y, 0);
  EXPECT_EQ(std::abs(half.X), 1000000);
}

TEST_F(SchematicQtPixels, TextsMeasureWithThePinnedFace) {
  const QFont serif = platform::ToQFont([] {
    platform::CanvasFont font;
    font.Name = "Liberation Serif";
    return font;
  }());
  ASSERT_EQ(QFontInfo(serif).family(), "Liberation Serif") << "fonts-liberation2 is installed by scripts/setup.sh";
  TText text;
  text.SetText("Schematic");
  text.Draw(canvas, view, 0, 0, kModeNormal);
  platform::CanvasFont font;
  font.Name = "Liberation Serif";
  font.SetSize(100);
  canvas.SetFont(font);
  const platform::CanvasSize extent = canvas.TextExtent("Schematic");
  EXPECT_EQ(text.GetPixelWidth(), extent.Width);
  EXPECT_EQ(text.GetPixelHeight(), extent.Height);
  EXPECT_GT(text.GetWorldWidth(), 0);
}

// A custom sheet of 6000000 x 4000000 (no zone band) with a 1000000 grid, its lower
// left corner at world (0, 0), that is pixel (500, 500): the sheet reaches pixel
// (1100, -100) off the image, so the left and bottom borders and the grid show.
TEST_F(SchematicQtPixels, SheetGridAndBorderInPixels) {
  Fill(kBlack);
  TToldanDataBase sheet;
  TToldanOption& option = *sheet.GetOption();
  option.SetCustomWidth(6000000);
  option.SetCustomHeight(4000000);
  option.SetMarginWidth(0);
  option.SetUseCustomStyle(1);
  option.SetBorderColor(kRed);
  option.SetSheetColor(kWhite);
  option.GetGridGroup()->SetVisibleGrid(1000000);
  sheet.SetCanvas(&canvas, &view);
  sheet.DrawSheetArea();
  sheet.DrawGridAndBorder();
  const platform::TColor grid = 0xC0C0C0;
  EXPECT_EQ(canvas.Pixel(500, 450), kRed) << "the left border";
  EXPECT_EQ(canvas.Pixel(550, 500), kRed) << "the bottom border";
  EXPECT_EQ(canvas.Pixel(600, 450), grid) << "a vertical grid line at x = 1000000";
  EXPECT_EQ(canvas.Pixel(550, 400), grid) << "a horizontal grid line at y = 1000000";
  EXPECT_EQ(canvas.Pixel(550, 450), kWhite) << "the sheet between the lines";
  EXPECT_EQ(canvas.Pixel(450, 450), kBlack) << "nothing left of the sheet";
}

}  // namespace
