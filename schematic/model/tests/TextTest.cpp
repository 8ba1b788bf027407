/*
 * Checks how a text and a parameter text turn, measure, draw and copy. The drawing tests call Draw
 * on a recording canvas and compare the lines it logs, clearing the canvas where the output of two
 * draws must not mix. One pixel is 10000 world units and world {0, 0} lands on pixel 500 500, with
 * y growing upwards in the world and downwards on the canvas. A draw also stores the measured size
 * in the text, and the bounding box is built from that size afterwards.
 */
#include <gtest/gtest.h>

#include "schematic/model/ParameterText.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/Text.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasInOrder;
using schtest::HasLine;

using TextDraw = schtest::SchDrawTest;

TEST(Text, DefaultsAndTextStore) {
  TText text;
  EXPECT_EQ(text.GetText(), "Text");
  EXPECT_EQ(text.GetSize(), 1000000);
  EXPECT_EQ(text.GetColor(), kBlue);
  EXPECT_EQ(text.GetFont().Name, "Times New Roman");
  EXPECT_EQ(text.GetFont().Charset, 50);
  EXPECT_EQ(text.GetOrientation(), 0);
  EXPECT_EQ(text.GetHorizontalJustification(), 0);
  EXPECT_EQ(text.GetVerticalJustification(), 2);
  EXPECT_EQ(text.GetWorldWidth(), 0);
  // Never drawn: 800000 by 800000 about the anchor.
  EXPECT_EQ(text.GetBoundRect(), (TRect{-400000, 400000, 400000, -400000}));
  // The view is five characters long, but the stored text stops at the embedded zero and keeps
  // two. An empty string is stored as it is and does not bring back the default.
  text.SetText(std::string_view("ab\0cd", 5));
  EXPECT_EQ(text.GetText(), "ab");
  text.SetText("");
  EXPECT_EQ(text.GetText(), "");
}

TEST(Text, RotateTurnsTheAnchorAndTheOrientation) {
  TText text;
  text.SetOrientation(270);
  text.SetLocation({100, 0});
  text.SetEditReady(1);
  // 270 plus 180 is 450, which wraps to 90. The edit flag is set by hand beforehand so that its
  // reset by Rotate can be seen.
  text.Rotate({0, 0}, 180);
  EXPECT_EQ(text.GetOrientation(), 90);
  EXPECT_EQ(text.GetLocation(), (TPoint{-100, 0}));
  EXPECT_EQ(text.GetEditReady(), 0);
  text.SetEditReady(1);
  // 45 is not a quarter turn: anchor and orientation stay, yet the edit flag is still cleared. The
  // flip below negates x from -100 to 100, which also shows that the anchor did not move here.
  text.Rotate({0, 0}, 45);
  EXPECT_EQ(text.GetOrientation(), 90);
  EXPECT_EQ(text.GetEditReady(), 0);
  text.Flip({0, 0}, 0);
  EXPECT_EQ(text.GetLocation(), (TPoint{100, 0}));
  EXPECT_EQ(text.GetOrientation(), 90);
}

// The recording canvas measures 8 pixels a character and the font's height: the
// default text ("Text", a size of 100 pixels -> 133 pixels high) is 320000 by 1330000.
TEST_F(TextDraw, DrawingMeasuresAndTheBoxFollowsEachOrientation) {
  TText text;
  // One draw is enough for the whole table below: the measured size is kept, and changing
  // orientation or mirror reuses it without measuring again.
  text.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_EQ(text.GetPixelWidth(), 32);
  EXPECT_EQ(text.GetPixelHeight(), 133);
  EXPECT_EQ(text.GetWorldWidth(), 320000);
  EXPECT_EQ(text.GetWorldHeight(), 1330000);
  struct Case {
    std::int32_t orientation;
    std::uint8_t mirror;
    TRect box;
  };
  // At 90 and 270 width and height trade places. Mirroring reflects the x range about the anchor
  // and leaves y alone: at 90, 0 to 1330000 becomes -1330000 to 0 while the top stays at 320000.
  const Case cases[] = {
      {0, 0, {0, 0, 320000, -1330000}},    {90, 0, {0, 320000, 1330000, 0}},
      {180, 0, {-320000, 1330000, 0, 0}},  {270, 0, {-1330000, 0, 0, -320000}},
      {0, 1, {-320000, 0, 0, -1330000}},   {90, 1, {-1330000, 320000, 0, 0}},
      {180, 1, {0, 1330000, 320000, 0}},   {270, 1, {0, 0, 1330000, -320000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orientation << " mirror " << int{c.mirror});
    text.SetOrientation(c.orientation);
    text.SetMirror(c.mirror);
    EXPECT_EQ(text.GetBoundRect(), c.box);
  }
}

TEST_F(TextDraw, ScreenDrawInEachMode) {
  TText text;
  text.SetLocation({1000000, 0});
  text.SetOrientation(90);
  text.Draw(canvas, view, 0, 0, kModeNormal);
  // The font is set twice, first unrotated and then with an escapement of 900, which is 90 degrees
  // in tenths. The anchor's x of 1000000 is 100 pixels, so the text starts at 600.
  EXPECT_TRUE(HasInOrder(Log(), {
      "Font \"Liberation Serif\" h=-133 ppi=96 style=- esc=0 orient=0 color=16711680 pitch=Default charset=50",
      "Brush 16711680 Solid", "Pen 16711680 1 Solid Copy", "BkMode Transparent",
      "Font \"Liberation Serif\" h=-133 ppi=96 style=- esc=900 orient=900 color=16711680 pitch=Default charset=50",
      "TextOut 600 500 Text"}));
  canvas.Clear();
  // This mode draws the box in place of the letters. At 90 the 32 pixel width runs upwards, from
  // 500 to 468, and the 133 pixel height runs right, from 600 to 733.
  text.Draw(canvas, view, 0, 0, kModeBlack);
  EXPECT_FALSE(HasLine(Log(), "TextOut 600 500 Text"));
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 0 1 Solid Copy", "Polygon 600 468 733 468 733 500 600 500"}));
  canvas.Clear();
  text.SetSelected(1);
  // Here the letters are drawn first and the hatched box goes over them.
  text.Draw(canvas, view, 0, 0, kModeHatch);
  EXPECT_TRUE(HasInOrder(Log(), {"TextOut 600 500 Text", "Brush 16777215 DiagCross", "Pen 16776960 1 Solid Copy",
                                 "Polygon 600 468 733 468 733 500 600 500"}));
}

TEST_F(TextDraw, OverlinesFollowTheMarkedLetters) {
  TText text;
  // A backslash marks the letter before it. With Draw's third argument at 1 the marks are stripped
  // and each marked letter gets its own 8 pixel bar; the pen returns to width 1 afterwards.
  text.SetText("R\\S\\T\\");
  text.Draw(canvas, view, 1, 0, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {"TextOut 500 500 RST", "Pen 16711680 10 Solid Copy", "MoveTo 500 500",
                                 "LineTo 508 500", "MoveTo 508 500", "LineTo 516 500", "MoveTo 516 500",
                                 "LineTo 524 500", "Pen 16711680 1 Solid Copy"}));
  EXPECT_EQ(text.GetPixelWidth(), 24) << "the stripped string is measured";
  canvas.Clear();
  // B alone is marked. At 270 the text runs down the canvas, so A takes y 500 to 508 and the bar
  // of B spans 508 to 516.
  text.SetText("AB\\C");
  text.SetOrientation(270);
  text.Draw(canvas, view, 1, 0, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {"TextOut 500 500 ABC", "MoveTo 500 508", "LineTo 500 516"}));
  EXPECT_FALSE(HasLine(Log(), "LineTo 500 508")) << "A is not overlined";
  canvas.Clear();
  text.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_TRUE(HasLine(Log(), "TextOut 500 500 AB\\C"));
}

TEST_F(TextDraw, HiddenOrZeroSizeTextsAndThePrintPath) {
  TText text;
  text.SetSize(40000);  // 4 pixels: shows
  text.SetSize(4000);   // 0.4 pixels: drawn as nothing, still measured
  text.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_FALSE(HasLine(Log(), "TextOut 500 500 Text"));
  EXPECT_EQ(text.GetPixelWidth(), 32);
  canvas.Clear();
  text.SetSize(1000000);
  text.SetVisible(0);
  text.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_TRUE(Log().empty());
  // The print path ignores the visible flag, writes in the font's own colour at the
  // anchor itself, and scales the size when the canvas's pixels per inch differ.
  text.SetMirror(1);
  platform::CanvasFont printer;
  printer.PixelsPerInch = 192;
  // The draw picks up 192 pixels per inch from the font the canvas already holds, so this must
  // come before it.
  canvas.SetFont(printer);
  canvas.Clear();
  text.Draw(canvas, view, 0, 1, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {
      "Font \"Liberation Serif\" h=-133 ppi=192 style=- esc=0 orient=0 color=0 pitch=Default charset=50",
      "TextOut 500 500 Text"}));
}

TEST_F(TextDraw, LinkedTextDrawsItsLinkWhenSelected) {
  TText text;
  text.SetLinkKind(TText::kComponentText);
  text.SetLinkPoint({-1000000, -1000000});
  text.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_FALSE(HasLine(Log(), "LineTo 400 600"));
  // The link point widens the box even while the text is unselected and the line is not drawn. Its
  // x of -1000000 becomes the left edge; its y already lies between top and bottom.
  EXPECT_EQ(text.GetBoundRectWithLink(), (TRect{-1000000, 0, 320000, -1330000}));
  text.SetSelected(1);
  text.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 0 1 Dot Copy", "MoveTo 500 500", "LineTo 400 600"}));
}

TEST(Text, AssignCopiesFontAndMeasures) {
  TText a, b;
  platform::CanvasFont font = a.GetFont();
  font.Style = platform::fsBold;
  font.Name = "Arial";
  b.SetFont(font);
  b.SetPixelWidth(9);
  b.SetOwnerId(4);
  b.SetText("x");
  // The measured width travels with the copy, so the target reports 9 without having been drawn.
  a.Assign(&b);
  EXPECT_EQ(a.GetFont(), font);
  EXPECT_EQ(a.GetPixelWidth(), 9);
  EXPECT_EQ(a.GetOwnerId(), 4);
  EXPECT_EQ(a.GetText(), "x");
}

TEST(ParameterText, DefaultsRotationAndAssign) {
  TParameterText p;
  EXPECT_EQ(p.GetName(), "Name");
  EXPECT_EQ(p.GetValue(), "Text");
  EXPECT_EQ(p.GetNameVisible(), 0);
  EXPECT_EQ(p.GetValueVisible(), 0);
  EXPECT_EQ(p.GetAllowDataBaseSync(), 1);
  EXPECT_EQ(p.GetAllowLibrarySync(), 1);
  p.SetLocation({100, 0});
  // From 0, a turn by 270 moves the anchor but the orientation still reads 0. A turn by 90 gives
  // 90, and 270 plus 90 wraps to 0.
  p.Rotate({0, 0}, 270);
  EXPECT_EQ(p.GetLocation(), (TPoint{0, -100}));
  EXPECT_EQ(p.GetOrientation(), 0);
  p.Rotate({0, 0}, 90);
  EXPECT_EQ(p.GetOrientation(), 90);
  p.SetOrientation(270);
  p.Rotate({0, 0}, 90);
  EXPECT_EQ(p.GetOrientation(), 0);

  TParameterText same;
  same.SetName("X");
  same.SetValue("X");
  same.SetParameterType(3);
  p.Assign(&same);
  EXPECT_EQ(p.GetName(), "X");
  EXPECT_EQ(p.GetValue(), "X");
  EXPECT_EQ(p.GetParameterType(), 3);
}

TEST_F(TextDraw, ParameterShowsNameAndValueOnlyWhenVisible) {
  TParameterText p;
  // Name and value both start hidden, so the parameter is neither drawn nor measured.
  p.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(p.GetPixelWidth(), 0);
  p.SetValueVisible(1);
  p.SetNameVisible(1);
  p.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_TRUE(HasLine(Log(), "TextOut 500 500 Name:Text"));
  // Name, colon and value make 9 characters: 72 pixels, or 720000 units.
  EXPECT_EQ(p.GetWorldWidth(), 720000);
  // The overline notation is not applied to parameters.
  canvas.Clear();
  p.SetNameVisible(0);
  p.SetValue("A\\B");
  p.Draw(canvas, view, 1, 0, kModeNormal);
  EXPECT_TRUE(HasLine(Log(), "TextOut 500 500 A\\B"));
  // The print path prints the value whatever the visible flags say.
  canvas.Clear();
  p.SetValueVisible(0);
  p.Draw(canvas, view, 0, 1, kModeNormal);
  EXPECT_TRUE(HasLine(Log(), "TextOut 500 500 A\\B"));
}

}  // namespace
