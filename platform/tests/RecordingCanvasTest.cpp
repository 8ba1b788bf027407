/*
 * Checks a canvas that turns drawing calls into lines of text, so that drawing code can be tested
 * by comparing strings. Style setters, figures and text append lines, while queries answer from
 * fixed rules and leave none. Between BeginPath and EndPath, text and lines build a path of points
 * that can be compared directly. NullCanvas must measure text the same way, and the font
 * arithmetic both rely on is checked at the end.
 */
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include "platform/NullCanvas.h"

namespace {

using platform::CanvasPoint;
using platform::PathPoint;

TEST(RecordingCanvas, WritesEveryCallAsOneLine) {
  platform::RecordingCanvas canvas(200, 100);
  // Each pen setter writes the whole pen, not just the changed part, so this first line already
  // shows the default width, style and mode. The brush works the same way.
  canvas.SetPenColor(255);
  canvas.SetPenWidth(3);
  canvas.SetPenMode(platform::PenMode::NotXor);
  canvas.SetPenStyle(platform::PenStyle::Dot);
  canvas.SetBrushColor(platform::RGBColor(0, 255, 0));
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  platform::CanvasFont font;
  font.Name = "Times New Roman";
  // At 96 pixels per inch 10 points are 10 * 96 / 72 = 13.33, rounded to 13 and stored as -13, the
  // h= value in the expected text.
  font.SetSize(10);
  font.Style = platform::fsBold | platform::fsItalic;
  font.Escapement = font.Orientation = 900;
  font.Color = 0x0000FF;
  canvas.SetFont(font);
  canvas.SetBkMode(platform::BkMode::Transparent);
  canvas.MoveTo(10, 20);
  canvas.LineTo(30, -40);
  const CanvasPoint points[] = {{1, 2}, {3, 4}, {5, 6}};
  canvas.Polyline(points);
  canvas.Polygon(points);
  canvas.Ellipse(0, 0, 10, 12);
  canvas.Rectangle(-1, -2, 3, 4);
  canvas.Arc(0, 0, 20, 20, 20, 10, 0, 10);
  canvas.Pie(0, 0, 20, 20, 20, 10, 0, 10);
  canvas.RoundRect(0, 0, 20, 10, 6, 4);
  canvas.FloodFill(3, 4, 255);
  canvas.FillRect({1, 2, 3, 4});
  canvas.TextOut(5, 6, "Hello world");
  canvas.CopyRect({0, 0, 8, 8}, canvas, {8, 8, 16, 16});
  // Queries leave no line.
  EXPECT_EQ(canvas.TextExtent("abc"), (platform::CanvasSize{24, 13}));
  EXPECT_EQ(canvas.Pixel(1, 1), platform::clInvalid);

  // Comparing the whole text also proves that the two queries above wrote nothing.
  EXPECT_EQ(canvas.Text(),
            "Pen 255 1 Solid Copy\n"
            "Pen 255 3 Solid Copy\n"
            "Pen 255 3 Solid NotXor\n"
            "Pen 255 3 Dot NotXor\n"
            "Brush 65280 Solid\n"
            "Brush 65280 Clear\n"
            "Font \"Times New Roman\" h=-13 ppi=96 style=BI esc=900 orient=900 color=255 pitch=Default charset=1\n"
            "BkMode Transparent\n"
            "MoveTo 10 20\n"
            "LineTo 30 -40\n"
            "Polyline 1 2 3 4 5 6\n"
            "Polygon 1 2 3 4 5 6\n"
            "Ellipse 0 0 10 12\n"
            "Rectangle -1 -2 3 4\n"
            "Arc 0 0 20 20 20 10 0 10\n"
            "Pie 0 0 20 20 20 10 0 10\n"
            "RoundRect 0 0 20 10 6 4\n"
            "FloodFill 3 4 255\n"
            "FillRect 1 2 3 4\n"
            "TextOut 5 6 Hello world\n"
            "CopyRect 0 0 8 8 from 8 8 16 16\n");
  // The figures, fills and text after LineTo leave the pen where it was.
  EXPECT_EQ(canvas.PenPos(), (CanvasPoint{30, -40}));
  canvas.Clear();
  EXPECT_TRUE(canvas.Lines().empty());
}

TEST(RecordingCanvas, GettersGiveBackWhatWasSet) {
  // Drawing code saves and restores the style through these.
  platform::RecordingCanvas canvas;
  canvas.SetPenColor(7);
  canvas.SetPenWidth(5);
  canvas.SetPenStyle(platform::PenStyle::Clear);
  canvas.SetPenMode(platform::PenMode::Xor);
  canvas.SetBrushColor(9);
  canvas.SetBrushStyle(platform::BrushStyle::Cross);
  EXPECT_EQ(canvas.GetPenColor(), 7u);
  EXPECT_EQ(canvas.GetPenWidth(), 5);
  EXPECT_EQ(canvas.GetPenStyle(), platform::PenStyle::Clear);
  EXPECT_EQ(canvas.GetPenMode(), platform::PenMode::Xor);
  EXPECT_EQ(canvas.GetBrushColor(), 9u);
  EXPECT_EQ(canvas.GetBrushStyle(), platform::BrushStyle::Cross);
  // There are no real pixels: one preset answer is given for any coordinates, even ones outside
  // the canvas. Until it is set, the answer is clInvalid.
  canvas.SetPixelAnswer(platform::clBlack);
  EXPECT_EQ(canvas.Pixel(-5, 1000), platform::clBlack);
}

TEST(RecordingCanvas, FixedTextMetrics) {
  struct Row {
    const char* name;
    const char* text;
    std::int32_t height;
    platform::CanvasSize extent;
  };
  // The width is 8 per code point and the height is the font height without its sign. The two CJK
  // characters take six bytes in UTF-8 but measure 2 * 8 = 16.
  const Row rows[] = {
      {"empty", "", -13, {0, 13}},
      {"ascii", "AB", -13, {16, 13}},
      {"positive height", "A", 20, {8, 20}},
      {"code points, not bytes", "\xE4\xB8\xAD\xE6\x96\x87", -10, {16, 10}},  // two CJK characters
  };
  for (const Row& row : rows) {
    platform::CanvasFont font;
    font.Height = row.height;
    platform::RecordingCanvas recording;
    platform::NullCanvas null;
    recording.SetFont(font);
    null.SetFont(font);
    EXPECT_EQ(recording.TextExtent(row.text), row.extent) << row.name;
    // Both canvases are held to the same numbers, so code that places things by text size does the
    // same on either.
    EXPECT_EQ(null.TextExtent(row.text), row.extent) << row.name;
  }
}

TEST(RecordingCanvas, PathTakesTextOutlinesAndFigures) {
  platform::RecordingCanvas canvas;
  platform::CanvasFont font;
  font.Height = -10;
  canvas.SetFont(font);
  canvas.BeginPath();
  // Each visible character becomes a box 8 wide and as high as the font, 10 here, with the text
  // position as its top left corner. The space still advances by 8, so "B" starts at 100 + 2 * 8 =
  // 116.
  canvas.TextOut(100, 50, "A B");  // the space leaves no outline
  canvas.MoveTo(0, 0);
  canvas.LineTo(4, 0);
  const CanvasPoint bezier[] = {{5, 1}, {6, 2}, {7, 3}, {9, 9}};  // the fourth point is left out
  // A Bezier segment takes three points, two controls and an end, so only whole groups of three
  // are used. The pen stops at (7, 3), the last point taken.
  canvas.PolyBezierTo(bezier);
  EXPECT_TRUE(canvas.GetPath().empty()) << "no path until EndPath";
  canvas.EndPath();

  using platform::ptBezierTo, platform::ptCloseFigure, platform::ptLineTo, platform::ptMoveTo;
  const std::vector<PathPoint> expected = {
      {{100, 50}, ptMoveTo}, {{108, 50}, ptLineTo}, {{108, 60}, ptLineTo}, {{100, 60}, ptLineTo | ptCloseFigure},
      {{116, 50}, ptMoveTo}, {{124, 50}, ptLineTo}, {{124, 60}, ptLineTo}, {{116, 60}, ptLineTo | ptCloseFigure},
      {{0, 0}, ptMoveTo},    {{4, 0}, ptLineTo},    {{5, 1}, ptBezierTo},  {{6, 2}, ptBezierTo},
      {{7, 3}, ptBezierTo}};
  EXPECT_EQ(canvas.GetPath(), expected);
  EXPECT_EQ(canvas.PenPos(), (CanvasPoint{7, 3}));
  canvas.FillPath();
  EXPECT_TRUE(canvas.GetPath().empty()) << "FillPath drops the path";
  EXPECT_EQ(canvas.Lines().back(), "FillPath");
}

TEST(RecordingCanvas, SettableGlyphOutline) {
  platform::RecordingCanvas canvas;
  using platform::ptBezierTo, platform::ptCloseFigure, platform::ptMoveTo;
  // Replaces the default box for visible characters. The points are relative to the character's
  // corner and keep their flags: (2, 4) becomes (12, 24) for "a" and, 8 further on, (20, 24) for
  // "b".
  canvas.SetGlyphPath({{{0, 0}, ptMoveTo},
                       {{2, 0}, ptBezierTo},
                       {{2, 4}, ptBezierTo},
                       {{0, 4}, ptBezierTo | ptCloseFigure}});
  canvas.BeginPath();
  canvas.TextOut(10, 20, "ab");
  canvas.EndPath();
  const std::vector<PathPoint> expected = {
      {{10, 20}, ptMoveTo}, {{12, 20}, ptBezierTo}, {{12, 24}, ptBezierTo}, {{10, 24}, ptBezierTo | ptCloseFigure},
      {{18, 20}, ptMoveTo}, {{20, 20}, ptBezierTo}, {{20, 24}, ptBezierTo}, {{18, 24}, ptBezierTo | ptCloseFigure}};
  EXPECT_EQ(canvas.GetPath(), expected);
}

// MulDiv gives a * b / c rounded to the nearest whole number, halves away from zero, and -1 for a
// zero divisor. The product needs more than 32 bits: 2000000000 * 3 does not fit, though the
// quotient does.
TEST(CanvasFont, SizeAndHeightFollowMulDiv) {
  struct Row {
    const char* name;
    std::int32_t a, b, c, result;
  };
  const Row rows[] = {
      {"exact", 12, 96, 72, 16},         {"rounds down", 10, 96, 72, 13},  {"half up", 3, 1, 2, 2},
      {"half away from zero", -3, 1, 2, -2}, {"negative divisor", 3, 1, -2, -2}, {"zero divisor", 5, 5, 0, -1},
      {"no 32-bit overflow", 2000000000, 3, 4, 1500000000},
  };
  for (const Row& row : rows) EXPECT_EQ(platform::MulDiv(row.a, row.b, row.c), row.result) << row.name;

  platform::CanvasFont font;
  font.SetSize(10);
  EXPECT_EQ(font.Height, -13);
  // The way back rounds too: 13 * 72 / 96 = 9.75 gives 10 again.
  EXPECT_EQ(font.Size(), 10);
  font.PixelsPerInch = 120;
  // SetSize uses the resolution in force when it is called, so PixelsPerInch has to be set first:
  // 9 * 120 / 72 = 15.
  font.SetSize(9);
  EXPECT_EQ(font.Height, -15);
}

}  // namespace
