/*
 * Tests what the schematic figures share: copying and swapping contents, box, turn and mirror
 * helpers, culling against the drawing area, and the pens and brushes of the drawing modes. The
 * drawing tests use a fixture whose view has 10000 world units per pixel with world (0, 0) at
 * pixel (500, 500), and they compare the text lines logged by a recording canvas. The log grows
 * until cleared, so tests clear it between draws that must be told apart. The drawing area is
 * state shared by all figures, which the fixture clears before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Line.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchFontFaces.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasInOrder;
using schtest::HasLine;

TEST(ShapeRoot, FlagsAndAssignKeepIdAndSelection) {
  TLine a, b;
  EXPECT_EQ(a.GetSelected(), 0);
  EXPECT_EQ(a.GetVisible(), 1);
  a.SetId(7);
  b.SetId(9);
  b.SetSelected(1);
  b.SetVisible(0);
  b.SetEndPoint({5, 6});
  // Assign copies contents, here the end point and the visible flag, but the target keeps its own
  // id and selection, so copying cannot give two objects the same id.
  a.Assign(&b);
  EXPECT_EQ(a.GetId(), 7);
  EXPECT_EQ(a.GetSelected(), 0);
  EXPECT_EQ(a.GetVisible(), 0);
  EXPECT_EQ(a.GetEndPoint(), (TPoint{5, 6}));
  a.Assign(nullptr);
  EXPECT_EQ(a.GetEndPoint(), (TPoint{5, 6})) << "no source leaves the object";
}

TEST(ShapeRoot, ExchangeSwapsContentsButNotIdentity) {
  TRectangle a, b;
  a.SetId(1);
  b.SetId(2);
  a.SetSelected(1);
  a.SetCorner({500, 600});
  b.SetFillColor(kRed);
  // Each object starts with one changed property, so the swap shows both ways: a receives the
  // default corner (100, 100) with the red fill, and b the moved corner with the default fill.
  a.Exchange(b);
  EXPECT_EQ(a.GetId(), 1);
  EXPECT_EQ(b.GetId(), 2);
  EXPECT_EQ(a.GetSelected(), 1);
  EXPECT_EQ(b.GetSelected(), 0);
  EXPECT_EQ(a.GetCorner(), (TPoint{100, 100}));
  EXPECT_EQ(a.GetFillColor(), kRed);
  EXPECT_EQ(b.GetCorner(), (TPoint{500, 600}));
  EXPECT_EQ(b.GetFillColor(), 0xB0FFFFu);
}

TEST(ShapeRoot, BoxHelpersTurnsAndMirrors) {
  // TRect lists left, top, right, bottom, with top the larger y. A side of zero length is widened
  // by 400000 each way, while a side that has length stays as it is.
  EXPECT_EQ(WidenZeroSize(NormalizedRect({0, 0}, {1000000, 0})), (TRect{0, 400000, 1000000, -400000}));
  EXPECT_EQ(WidenZeroSize({0, 0, 0, 0}), (TRect{-400000, 400000, 400000, -400000}));
  EXPECT_EQ(NormalizedRect({10, 0}, {0, 20}), (TRect{0, 20, 10, 0}));
  // Quarter turns about (10, 20).
  EXPECT_EQ(TurnQuarter({15, 20}, {10, 20}, 90), (TPoint{10, 25}));
  EXPECT_EQ(TurnQuarter({15, 20}, {10, 20}, 180), (TPoint{5, 20}));
  EXPECT_EQ(TurnQuarter({15, 20}, {10, 20}, 270), (TPoint{10, 15}));
  // An angle that is no quarter turn leaves the point where it was.
  EXPECT_EQ(TurnQuarter({15, 20}, {10, 20}, 45), (TPoint{15, 20}));
  // Direction 0 mirrors x about the centre, 2 * 10 - 15 = 5; direction 1 mirrors y, 2 * 20 - 7 =
  // 33; another value changes nothing.
  EXPECT_EQ(FlippedPoint({15, 7}, {10, 20}, 0), (TPoint{5, 7}));
  EXPECT_EQ(FlippedPoint({15, 7}, {10, 20}, 1), (TPoint{15, 33}));
  EXPECT_EQ(FlippedPoint({15, 7}, {10, 20}, 2), (TPoint{15, 7}));
  // Far points are held at the ends of the range, not wrapped.
  EXPECT_EQ(TurnQuarter({INT32_MIN, 0}, {INT32_MAX, 0}, 180).X, INT32_MAX);
  // Line widths are stored as an index and turned into world units here; an index past the last
  // width, 3, gives 0.
  EXPECT_EQ(LineWidthValue(0), 50000);
  EXPECT_EQ(LineWidthValue(3), 400000);
  EXPECT_EQ(LineWidthValue(4), 0);
}

TEST(ShapeRoot, FacesMapOntoTheInstalledMetricFaces) {
  EXPECT_EQ(MeasuringFace("Times New Roman"), "Liberation Serif");
  // A name written in lower case finds its face as well. SimSun has no metric twin in this list
  // and gets DejaVu Sans.
  EXPECT_EQ(MeasuringFace("arial"), "Liberation Sans");
  EXPECT_EQ(MeasuringFace("Courier New"), "Liberation Mono");
  EXPECT_EQ(MeasuringFace("SimSun"), "DejaVu Sans");
}

using ShapeRootDraw = schtest::SchDrawTest;

TEST_F(ShapeRootDraw, ObjectsOutsideTheDrawingWindowAreNotPainted) {
  TLine line;
  line.SetEndPoint({1000000, 0});
  // The line ends at x = 1000000, short of this window's left edge at 2000000. The two culled
  // draws come first because they are checked by an empty log.
  SetDrawWindowRect({2000000, 1000000, 3000000, -1000000});
  line.Draw(canvas, view, 0);
  EXPECT_TRUE(Log().empty());
  // Touching along an edge only is outside too.
  SetDrawWindowRect({1000000, 1000000, 3000000, -1000000});
  line.Draw(canvas, view, 0);
  EXPECT_TRUE(Log().empty());
  SetDrawWindowRect({900000, 1000000, 3000000, -1000000});
  line.Draw(canvas, view, 0);
  // The window now overlaps the last 100000 units of the line. The end is drawn at its full
  // length, 500 + 1000000 / 10000 = 600, and not clipped to the window.
  EXPECT_TRUE(HasLine(Log(), "LineTo 600 500"));
  TRect window{};
  EXPECT_TRUE(GetDrawArea(window));
  EXPECT_EQ(window.Left, 900000);
  ClearDrawWindowRect();
  EXPECT_FALSE(GetDrawArea(window));
}

TEST_F(ShapeRootDraw, TheDrawingAreaIsReadThroughTheRegisteredFieldsAndComesBackAfterAnotherArea) {
  TLine line;
  line.SetEndPoint({1000000, 0});
  // A frame's visible area, registered by reference: moving the view moves the area.
  std::int32_t left = 2000000, right = 3000000, top = 1000000, bottom = -1000000;
  // The addresses are kept, not the values, so the four variables must live as long as they are
  // registered.
  SetDrawAreaRefs(&left, &right, &top, &bottom);
  line.Draw(canvas, view, 0);
  EXPECT_TRUE(Log().empty());
  // No call follows this write; the next draw reads the new left edge through the registered
  // address and the line comes into view.
  left = 900000;
  line.Draw(canvas, view, 0);
  EXPECT_TRUE(HasLine(Log(), "LineTo 600 500"));

  // A preview saves the frame's references, draws in its own area, puts them back.
  const TDrawAreaRefs saved = GetDrawAreaRefs();
  std::int32_t previewLeft = 0, previewRight = 0, previewTop = 0, previewBottom = 0;
  SetDrawAreaRefs(&previewLeft, &previewRight, &previewTop, &previewBottom);
  SetDrawArea(5000000, 6000000, 6000000, 5000000);
  // Setting the area reaches the preview's variables because they are the ones registered now.
  EXPECT_EQ(previewTop, 6000000);
  TRect window{};
  ASSERT_TRUE(GetDrawArea(window));
  EXPECT_EQ(window, (TRect{5000000, 6000000, 6000000, 5000000}));
  SetDrawAreaRefs(saved);
  ASSERT_TRUE(GetDrawArea(window));
  EXPECT_EQ(window, (TRect{900000, 1000000, 3000000, -1000000}));
  EXPECT_EQ(left, 900000);  // the frame's own fields were not written

  // Setting the area writes through to the registered fields.
  SetDrawArea(1, 2, 3, 4);
  // The sum proves that all four fields were written; it does not tell which field got which
  // number.
  EXPECT_EQ(left + right + top + bottom, 10);
  // A nil reference registers nothing: nothing is culled then.
  SetDrawAreaRefs(&left, &right, &top, nullptr);
  EXPECT_FALSE(GetDrawArea(window));
}

TEST_F(ShapeRootDraw, ClosedFigureInModeOneHasABlackOutlineAndItsOwnFill) {
  TElliptical ellipse;
  // The log writes colours in decimal: 0x123456 appears as 1193046. The pen is 100000 units wide,
  // hence 10 pixels.
  ellipse.SetFillColor(0x123456);
  ellipse.Draw(canvas, view, kModeBlack);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 0 10 Solid Copy", "Brush 1193046 Solid", "Ellipse 400 400 600 600"}));
  // Without this the lines of the first draw would still be in the log and could satisfy the next
  // check.
  canvas.Clear();
  ellipse.SetDrawSolid(0);
  ellipse.SetSelected(1);
  ellipse.Draw(canvas, view, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16776960 10 Solid Copy", "Brush 1193046 Clear", "Ellipse 400 400 600 600"}));
}

// Every figure in the three modes: mode 0 its own colour (aqua outline when selected),
// mode 1 a black outline, mode 2 as mode 0 and then white hatch flood fills.
struct ModeCase {
  // Becomes part of the test name, so only letters, digits and underscores will do.
  const char* kind;
  // Takes canvas, view, mode and selected flag, in that order. The last two have the same type, so
  // swapping them would still compile.
  std::function<void(platform::Canvas&, const schematic::TSchPCBView&, std::uint8_t, std::uint8_t)> draw;
  std::string ownPen;  // the pen line of mode 0, unselected
};

// Adds the parameter interface to the drawing fixture. TestWithParam would not do, since it brings
// in a second Test base.
class FigureModes : public schtest::SchDrawTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FigureModes, OwnColourBlackAndHatch) {
  const ModeCase& c = GetParam();
  c.draw(canvas, view, kModeNormal, 0);
  EXPECT_TRUE(HasLine(Log(), c.ownPen));
  // rfind with position 0 matches only at the start of the line, which makes it a prefix test. No
  // flood fill may appear outside the hatch mode.
  for (const std::string& line : Log()) EXPECT_NE(line.rfind("FloodFill", 0), 0u) << line;
  canvas.Clear();
  c.draw(canvas, view, kModeBlack, 0);
  bool blackPen = false;
  // Only the colour is matched, since the pen width differs between figures. The space after the 0
  // closes the number.
  for (const std::string& line : Log()) blackPen = blackPen || line.rfind("Pen 0 ", 0) == 0;
  EXPECT_TRUE(blackPen);
  canvas.Clear();
  // Drawn selected, so one pass shows both the aqua outline and the hatch.
  c.draw(canvas, view, kModeHatch, 1);
  bool hatched = false, aqua = false;
  for (const std::string& line : Log()) {
    hatched = hatched || line.rfind("FloodFill", 0) == 0;
    aqua = aqua || line.rfind("Pen 16776960 ", 0) == 0;
  }
  EXPECT_TRUE(hatched);
  EXPECT_TRUE(aqua);
  EXPECT_TRUE(HasLine(Log(), "Brush 16777215 DiagCross"));
}

// Gives unrelated figure classes one call signature for the table. Each call builds a fresh
// default figure, so nothing carries over from one mode to the next.
template <class Shape>
std::function<void(platform::Canvas&, const schematic::TSchPCBView&, std::uint8_t, std::uint8_t)> DrawOf() {
  return [](platform::Canvas& canvas, const schematic::TSchPCBView& view, std::uint8_t mode, std::uint8_t selected) {
    Shape shape;
    shape.SetSelected(selected);
    shape.Draw(canvas, view, mode);
  };
}

// The default pens are 10 or 5 pixels wide, that is 100000 or 50000 world units at this view's
// scale.
INSTANTIATE_TEST_SUITE_P(
    AllFigures, FigureModes,
    ::testing::Values(ModeCase{"Arc", DrawOf<schematic::TArc>(), "Pen 16711680 10 Solid Copy"},
                      ModeCase{"Pie", DrawOf<schematic::TPieChart>(), "Pen 16711680 10 Solid Copy"},
                      ModeCase{"Ellipse", DrawOf<schematic::TElliptical>(), "Pen 16711680 10 Solid Copy"},
                      ModeCase{"EllipticalArc", DrawOf<schematic::TEllipticalArc>(), "Pen 16711680 10 Solid Copy"},
                      ModeCase{"Line", DrawOf<schematic::TLine>(), "Pen 16711680 10 Solid Copy"},
                      ModeCase{"Polygon", DrawOf<schematic::TPolygon>(), "Pen 16711680 5 Solid Copy"},
                      ModeCase{"Rectangle", DrawOf<schematic::TRectangle>(), "Pen 128 5 Solid Copy"},
                      ModeCase{"RoundRectangle", DrawOf<schematic::TRoundRectangle>(), "Pen 16711680 5 Solid Copy"}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.kind); });

// Turns and mirrors of the figures kept by centre and angles.
TEST(ShapeRoot, PieAndEllipticalArcTurnAndMirror) {
  schematic::TPieChart pie;  // 0 to 90 degrees
  // The centre moves from (0, 0) about (1000000, 0): the offset (-1000000, 0) turns into (0,
  // -1000000). Angles are kept in ten-thousandths of a degree, so 90 degrees reads 900000.
  pie.Rotate({1000000, 0}, 90);
  EXPECT_EQ(pie.GetCenter(), (TPoint{1000000, -1000000}));
  EXPECT_EQ(pie.GetStartAngle(), 900000);
  EXPECT_EQ(pie.GetEndAngle(), 1800000);
  // Mirroring in y turns an angle a into 360 - a and swaps start and end, so that the sweep keeps
  // its direction.
  pie.Flip({1000000, 0}, 1);  // 90..180 mirrored in y: 180..270
  EXPECT_EQ(pie.GetCenter(), (TPoint{1000000, 1000000}));
  EXPECT_EQ(pie.GetStartAngle(), 1800000);
  EXPECT_EQ(pie.GetEndAngle(), 2700000);
  pie.MoveBy(-1000000, -1000000);
  // The move brings the centre back to (0, 0), and the start at 180 degrees lies one radius to the
  // left.
  EXPECT_EQ(pie.GetStartPoint(), (TPoint{-1000000, 0}));

  schematic::TEllipticalArc arc;  // 0 to 180 degrees
  arc.Flip({0, 0}, 1);            // mirrored in y: 180 to 360
  EXPECT_EQ(arc.GetStartAngle(), 1800000);
  // The end stays at a full 360 degrees and is not wrapped to 0, which would put it before the
  // start.
  EXPECT_EQ(arc.GetEndAngle(), 3600000);
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{-1000000, 0}));
  arc.MoveBy(5, 0);
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{1000005, 0}));
}

}  // namespace
