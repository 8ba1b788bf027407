/*
 * Checks line, polygon and rectangle figures in two ways: plain tests read geometry back after
 * moves, turns and mirrors, and drawing tests compare the text log of a canvas. In the drawing
 * view the origin falls on pixel (500, 500), 10000 units make one pixel and screen Y runs
 * downward, so (0, 1000000) is logged as 500 400. Figures keep their state from one step to the
 * next, so the order of the steps matters. Tests that draw more than once clear the log in
 * between, or an earlier draw could satisfy a later check.
 */
#include <gtest/gtest.h>

#include "schematic/model/Line.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasInOrder;
using schtest::HasLine;

using FigureDraw = schtest::SchDrawTest;

TEST(Line, DefaultsMovesAndHitTest) {
  TLine line;
  EXPECT_EQ(line.GetLineWidth(), 1);
  EXPECT_EQ(line.GetColor(), kBlue);
  // Boxes read left, top, right, bottom. A line with no extent still gets 400000 on every side;
  // once it runs to (1000000, 0), only its flat Y direction keeps that margin.
  EXPECT_EQ(line.GetBoundRect(), (TRect{-400000, 400000, 400000, -400000}));
  line.MoveBy(0, 0);
  EXPECT_EQ(line.GetEndPoint(), (TPoint{0, 0}));
  line.SetEndPoint({1000000, 0});
  EXPECT_EQ(line.GetBoundRect(), (TRect{0, 400000, 1000000, -400000}));
  struct Case {
    TPoint point;
    std::int32_t tolerance;
    bool hit;
  };
  // The tolerance adds to a reach the line has of its own: 80000 away is hit with 40000 but not
  // with 20000, and 50000 away is hit with none. The last three cases show the same reach beyond
  // both ends.
  const Case cases[] = {
      {{500000, 80000}, 40000, true},  {{500000, 80000}, 20000, false}, {{500000, 50000}, 0, true},
      {{-40000, 0}, 0, true},          {{-60000, 0}, 0, false},         {{1060000, 0}, 20000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.X << "," << c.point.Y << " tolerance " << c.tolerance);
    EXPECT_EQ(line.HitTest(c.point, c.tolerance), c.hit);
  }
  line.Rotate({0, 0}, 90);
  EXPECT_EQ(line.GetEndPoint(), (TPoint{0, 1000000}));
  // Direction 1 mirrors Y about the centre's Y, so the centre's X of 100 leaves the end's X at 0.
  line.Flip({100, 0}, 1);
  EXPECT_EQ(line.GetEndPoint(), (TPoint{0, -1000000}));
}

TEST_F(FigureDraw, LineStylesAndModes) {
  TLine line;
  line.SetEndPoint({1000000, 0});
  line.SetLineWidth(3);
  line.SetLineStyle(TSrcLine::kDashed);
  line.Draw(canvas, view, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16711680 1 Dash Copy", "MoveTo 500 500", "LineTo 600 500"}));
  canvas.Clear();
  line.SetLineStyle(TSrcLine::kSolid);
  line.SetSelected(1);
  line.Draw(canvas, view, kModeHatch);
  // A solid line of width 3 takes a 40-pixel pen here, while the dashed one above stayed at 1. The
  // fills start at the line's two ends, in the selection colour.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16776960 40 Solid Copy", "LineTo 600 500", "FloodFill 500 500 16776960",
                                 "FloodFill 600 500 16776960"}));
  canvas.Clear();
  line.SetLineStyle(TSrcLine::kDotted);
  line.Draw(canvas, view, kModeBlack);
  // The line is still selected, yet this mode draws it with colour 0.
  EXPECT_TRUE(HasLine(Log(), "Pen 0 1 Dot Copy"));
}

TEST(Polygon, VerticesBoxAndMoves) {
  TPolygon polygon;
  EXPECT_EQ(polygon.GetVertexCount(), 1);
  EXPECT_EQ(polygon.GetDrawSolid(), 0);
  TRect box{1, 2, 3, 4};
  polygon.GetBoundRect(box);
  EXPECT_EQ(box, (TRect{-400000, 400000, 400000, -400000}));
  polygon.SetVertex(0, {100, 100});
  polygon.MoveBy(5, 5);
  TPoint p{};
  polygon.GetVertex(0, p);
  EXPECT_EQ(p, (TPoint{100, 100})) << "a one-vertex polygon does not move";
  polygon.Flip({0, 0}, 0);
  polygon.GetVertex(0, p);
  EXPECT_EQ(p, (TPoint{-100, 100})) << "but it mirrors";

  polygon.SetVertexCount(3);
  polygon.SetVertex(1, {1000000, 0});
  polygon.SetVertex(2, {0, 1000000});
  // Indexes run from 0 to 2 here, so both writes are dropped. A read out of range likewise leaves
  // the caller's point alone, which the 42s make visible.
  polygon.SetVertex(-1, {7, 7});
  polygon.SetVertex(3, {7, 7});
  p = {42, 42};
  polygon.GetVertex(5, p);
  EXPECT_EQ(p, (TPoint{42, 42}));
  polygon.SetVertex(0, {0, 0});
  // The slanted side is X + Y = 1000000: this point lies exactly on it, (100000, 100000) inside
  // and (600000, 600000), with a sum of 1200000, outside.
  EXPECT_TRUE(polygon.HitTest({500000, 500000})) << "on the boundary";
  EXPECT_TRUE(polygon.HitTest({100000, 100000}));
  EXPECT_FALSE(polygon.HitTest({600000, 600000}));
  polygon.Rotate({0, 0}, 180);
  polygon.GetVertex(1, p);
  EXPECT_EQ(p, (TPoint{-1000000, 0}));
  polygon.SetVertexCount(0);
  box = {1, 2, 3, 4};
  polygon.GetBoundRect(box);
  EXPECT_EQ(box, (TRect{1, 2, 3, 4})) << "no vertices: the box is not written";
  TPolygon copy;
  // Two differs from the single vertex a new polygon has, so the count can only match if Assign
  // carried it over.
  polygon.SetVertexCount(2);
  copy.Assign(&polygon);
  EXPECT_EQ(copy.GetVertexCount(), 2);
}

TEST_F(FigureDraw, PolygonFillRuleAndHatch) {
  TPolygon polygon;
  polygon.SetVertexCount(3);
  polygon.SetVertex(1, {1000000, 0});
  polygon.SetVertex(2, {0, 1000000});
  polygon.SetTransparent(1);
  polygon.SetDrawSolid(1);
  polygon.Draw(canvas, view, kModeHatch);
  // Each of the three vertices starts a fill, and no pen change comes between the outline and the
  // fills.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16711680 5 Solid NotXor", "Polygon 500 500 600 500 500 400",
                                 "FloodFill 500 500 16711680", "FloodFill 600 500 16711680",
                                 "FloodFill 500 400 16711680"}));
  EXPECT_EQ(canvas.GetPenMode(), platform::PenMode::NotXor) << "the polygon leaves the pen mode";
}

TEST(Rectangle, DefaultsAndCorners) {
  TRectangle rect;
  EXPECT_EQ(rect.GetLocation(), (TPoint{0, 0}));
  EXPECT_EQ(rect.GetCorner(), (TPoint{100, 100}));
  EXPECT_EQ(rect.GetBorderColor(), kMaroon);
  EXPECT_EQ(rect.GetFillColor(), 0xB0FFFFu);
  rect.SetLocation({1000, 1000});
  // Setting the location carries the opposite corner along, keeping the offset of 100 in each
  // direction.
  EXPECT_EQ(rect.GetCorner(), (TPoint{1100, 1100}));
  rect.MoveBy(-1000, 0);
  EXPECT_EQ(rect.GetLocation(), (TPoint{0, 1000}));
  EXPECT_EQ(rect.GetCorner(), (TPoint{100, 1100}));
  rect.Rotate({0, 0}, 90);
  EXPECT_EQ(rect.GetLocation(), (TPoint{-1000, 0}));
  EXPECT_EQ(rect.GetCorner(), (TPoint{-1100, 100}));
  // After the turn the corner lies left of the location, so the box has to sort the two points:
  // left is -1100, from the corner, and right is -1000, from the location.
  EXPECT_EQ(rect.GetBoundRect(), (TRect{-1100, 100, -1000, 0}));
  rect.Flip({0, 0}, 0);
  EXPECT_EQ(rect.GetLocation(), (TPoint{1000, 0}));
  EXPECT_EQ(rect.GetCorner(), (TPoint{1100, 100}));
  TRoundRectangle round;
  EXPECT_EQ(round.GetXRadius(), 1000000);
  EXPECT_EQ(round.GetFillColor(), kGrey);
  EXPECT_EQ(round.GetBorderColor(), kBlue);
}

TEST_F(FigureDraw, RectanglesDrawAndPutThePenModeBack) {
  TRectangle rect;
  rect.SetCorner({1000000, 1000000});
  rect.SetTransparent(1);
  rect.Draw(canvas, view, kModeHatch);
  // Unlike the polygon, the rectangle returns its pen to Copy after the outline, before the two
  // corner fills.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 128 5 Solid NotXor", "Rectangle 500 500 600 400", "Pen 128 5 Solid Copy",
                                 "FloodFill 500 500 128", "FloodFill 600 400 128"}));
  canvas.Clear();
  rect.DrawDottedFrame(canvas, view);
  EXPECT_TRUE(HasInOrder(Log(), {"Brush 16777215 Clear", "Pen 8421376 1 Dot Copy", "Rectangle 500 500 600 400"}));
  canvas.Clear();
  TRoundRectangle round;
  round.SetLocation({-1000000, 1000000});
  // The corner is set second because SetLocation would shift it.
  round.SetCorner({2000000, -1000000});
  round.Draw(canvas, view, kModeHatch);
  // The fill starts at the middle of the top edge, (400 + 700) / 2 = 550, since the rounded
  // corners leave no outline at the box's own corners. The radius of 1000000 becomes 100 pixels.
  EXPECT_TRUE(HasInOrder(Log(), {"RoundRect 400 400 700 600 100 100", "FloodFill 550 400 16711680"}));
}

}  // namespace
