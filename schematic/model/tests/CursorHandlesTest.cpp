/*
 * Checks the drawing aids of the schematic model: the cursor cross, the short mark, handles, guide
 * curves and the geometry that finds an arc's middle. Drawing goes to a recording canvas, and the
 * tests compare its logged commands as text, so exact pixels matter. In the fixture's view, model
 * point (0,0) lands on pixel (500,500), 10000 units make one pixel and Y is flipped. The log grows
 * with each draw, so a test clears it wherever older lines could satisfy or spoil the next check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/GeoBasic.h"
#include "schematic/model/Arc.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/EditHandles.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/ShortMark.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasInOrder;
using schtest::HasLine;

using HandleDraw = schtest::SchDrawTest;

// The cross works in canvas pixels, so no view is passed. Erase copies a block from the buffer
// that is larger than the arms: upright arms span 150 to 250 across, while the block spans 85 to
// 325.
TEST(CursorCross, StylesDrawAndErase) {
  platform::RecordingCanvas canvas, buffer;
  TCursorCross cross;
  EXPECT_EQ(cross.GetStyle(), TCursorCross::kUpright);
  cross.SetPosition({200, 300});
  cross.Draw(canvas);
  EXPECT_TRUE(HasInOrder(canvas.Lines(), {"Pen 0 1 Solid Copy", "MoveTo 150 300", "LineTo 250 300",
                                          "MoveTo 200 250", "LineTo 200 350"}));
  canvas.Clear();
  cross.Erase(canvas, buffer);
  EXPECT_TRUE(HasLine(canvas.Lines(), "CopyRect 85 175 325 435 from 85 175 325 435"));

  canvas.Clear();
  cross.SetStyle(TCursorCross::kDiagonal);
  cross.Draw(canvas);
  EXPECT_TRUE(HasInOrder(canvas.Lines(), {"MoveTo 174 326", "LineTo 226 274", "MoveTo 174 274", "LineTo 226 326"}));
  canvas.Clear();
  cross.Erase(canvas, buffer);
  EXPECT_TRUE(HasLine(canvas.Lines(), "CopyRect 107 243 299 351 from 107 243 299 351"));

  canvas.Clear();
  cross.SetStyle(TCursorCross::kFullWindow);
  cross.Draw(canvas);
  EXPECT_TRUE(canvas.Lines().empty()) << "outside its limits";
  cross.SetRightLimit(800);
  cross.SetBottomLimit(600);
  // The same position now lies within 800 by 600, so both lines run from edge to edge.
  cross.Draw(canvas);
  EXPECT_TRUE(HasInOrder(canvas.Lines(), {"MoveTo 0 300", "LineTo 800 300", "MoveTo 200 600", "LineTo 200 0"}));
  canvas.Clear();
  cross.Erase(canvas, buffer);
  // Two strips are enough to cover the long lines: 100 pixels either side of Y 300, then 100
  // either side of X 200.
  EXPECT_TRUE(HasInOrder(canvas.Lines(), {"CopyRect 0 200 800 400 from 0 200 800 400",
                                          "CopyRect 100 0 300 600 from 100 0 300 600"}));
  canvas.Clear();
  // A style value with no shape of its own must neither draw nor copy anything.
  cross.SetStyle(7);
  cross.Draw(canvas);
  cross.Erase(canvas, buffer);
  EXPECT_TRUE(canvas.Lines().empty());
}

TEST_F(HandleDraw, ShortMarkDotFollowsStartAndShown) {
  TShortMark mark;
  mark.SetStartPoint({1000000, 0});
  EXPECT_EQ(mark.GetJunction().GetLocation(), (TPoint{1000000, 0}));
  mark.SetEndPoint({3000000, 2000000});
  // The dot's radius of 150000 widens the box at the start point: left is 1000000 - 150000 and
  // bottom is 0 - 150000. Top and right come from the end point alone.
  EXPECT_EQ(mark.GetBoundRect(), (TRect{850000, 2000000, 3000000, -150000}));
  mark.SetLineWidth(2);
  mark.Draw(canvas, view, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16776960 20 Dot Copy", "MoveTo 600 500", "LineTo 800 300"}));
  EXPECT_FALSE(HasLine(Log(), "Ellipse 585 485 615 515")) << "no dot while not shown";
  canvas.Clear();
  mark.SetShown(1);
  EXPECT_EQ(mark.GetJunction().GetVisible(), 1);
  mark.Draw(canvas, view, kModeNormal);
  // The dot is centred on pixel (600,500) with a radius of 15 pixels, which is 150000 units.
  EXPECT_TRUE(HasLine(Log(), "Ellipse 585 485 615 515"));
}

TEST_F(HandleDraw, HandlesLinesAndGuides) {
  EXPECT_EQ(ToScreenPoint({1000000, 1000000}, canvas, view), (platform::CanvasPoint{600, 400}));
  EXPECT_EQ(ToScreenPointUnflipped({1000000, 1000000}, canvas, view), (platform::CanvasPoint{600, 600}));
  DrawHandle(canvas, view, {1000000, 0}, kRed);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 255 5 Solid Copy", "Rectangle 599 501 601 499"}));
  canvas.Clear();
  DrawDottedLine(canvas, view, {0, 0}, kGreen, {1000000, 0});
  // The closing solid pen matters: without it, whatever is drawn next would come out dotted.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 32768 1 Dot Copy", "LineTo 600 500", "Pen 32768 1 Solid Copy"}));
  canvas.Clear();
  TPieChart pie;  // 0 to 90 degrees: the guide runs from 90 round to 0
  DrawPieGuide(canvas, view, pie, kGreen);
  // The four box numbers come first, then the start (500,400) at 90 degrees and the end (600,500)
  // at 0 degrees.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 32768 1 Dot Copy", "Arc 400 600 600 400 500 400 600 500",
                                 "Pen 32768 1 Solid Copy"}));
  canvas.Clear();
  TEllipticalArc arc;
  arc.SetYRadius(500000);
  DrawEllipticalArcGuide(canvas, view, arc, kGreen);
  EXPECT_TRUE(HasLine(Log(), "Arc 400 550 600 450 400 500 600 500"));
  // Top holds the larger Y, because model Y grows upwards.
  EXPECT_EQ(NormalizedRect({10, 0}, {0, 20}), (TRect{0, 20, 10, 0}));
}

TEST(EditHandles, PointsAtDoubleRadiusAndBisection) {
  TPoint a{}, b{};
  PointsAtDoubleRadius(1000000, {0, 0}, {1000000, 1000000}, a, b);
  // The points lie two radii either side of the second point, along the line through both: 2 *
  // 1000000 * 0.707 = 1414000 on each axis.
  EXPECT_EQ(a, (TPoint{2414000, 2414000}));
  EXPECT_EQ(b, (TPoint{-414000, -414000}));
  // One end lies outside the circle and one inside, so halving the bracket closes in on the
  // crossing at X 1000000.
  const TPoint m = BisectToDistance({3000000, 0}, {0, 0}, {0, 0}, 1000000);
  EXPECT_EQ(m, (TPoint{1000000, 0}));
  // A bracket that does not hold (both ends inside the circle) still comes back.
  const TPoint stuck = BisectToDistance({10, 0}, {0, 0}, {0, 0}, 1000000);
  EXPECT_LE(stuck.X, 10);
  // Nearly no sweep: the chord's midpoint rounds onto the circle's side.
  const TPoint tiny = BisectToDistance({1000001, 0}, {1000001, 1}, {0, 0}, 1000000);
  EXPECT_EQ(tiny.X, 1000001);
}

TEST_F(HandleDraw, ArcMiddleChoosesTheCandidateOnTheArc) {
  // A half circle: the chord's midpoint is the centre; the candidates lie on the x axis.
  canvas.SetPixelAnswer(kBlack);
  // The canvas gives one fixed answer for a pixel read, so black accepts the first candidate and
  // white, below, forces the other.
  EXPECT_EQ(FindArcMiddle(1000000, {1000000, 0}, {-1000000, 0}, {0, 0}, view, canvas), (TPoint{1000000, 0}));
  EXPECT_TRUE(HasInOrder(Log(), {"FillRect 0 0 1000 1000", "Arc 400 600 600 400 600 500 400 500"}));
  canvas.SetPixelAnswer(kWhite);
  EXPECT_EQ(FindArcMiddle(1000000, {1000000, 0}, {-1000000, 0}, {0, 0}, view, canvas), (TPoint{-1000000, 0}));
  // The default arc, 40 to 160 degrees: the second candidate lies on the circle at
  // about 100 degrees (the first, at about 280, is off the arc, so its pixel is white).
  const TArc arc;
  // The white answer set above still applies here, which is what rejects the first candidate.
  const TPoint middle = FindArcMiddle(arc.GetRadius(), arc.GetStartPoint(), arc.GetEndPoint(), arc.GetCenter(),
                                      view, canvas);
  // Coordinates are whole units, so the distance may miss the radius by a rounding step.
  EXPECT_NEAR(std::hypot(middle.X, middle.Y), 1000000, 1);
  EXPECT_NEAR(GetAngle(0, 0, middle.X, middle.Y), 100.0, 0.01);
}

}  // namespace
