/*
 * Pins how a TCenter mark, a cross of two lines with a circle around it, is laid out from its
 * centre, size and angle, and how those parts follow when the mark is moved, turned, copied or
 * swapped. The layout tests start from a fresh mark, while the fixture calls Update to place the
 * parts and then UpdateOutline. Coordinates count 10000 to a mil and stored angles 10000 to a
 * degree, with y growing upward. Drawing is checked by counting the commands recorded in a canvas
 * buffer.
 */
#include "board/model/dimensions/Center.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/tests/DrawnLines.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

TEST(CenterLayout, CrossTurnedByTheAngleAndCircleOfTheSize) {
  struct Row {
    const char* name;
    std::int32_t size, angle;
    TPoint line1Start, line1End, line2Start, line2End;
    std::int32_t radius;
  };
  // Centre (1000000, 1000000).
  const Row rows[] = {
      {"upright", 3000000, 0, {2500000, 1000000}, {-500000, 1000000}, {1000000, 2500000}, {1000000, -500000},
       1500000},
      {"45 degrees: lines at 45 and 135", 3000000, 450000, {2060660, 2060660}, {-60660, -60660},
       {-60660, 2060660}, {2060660, -60660}, 1500000},
      {"odd size halved toward zero", 3000001, 0, {2500000, 1000000}, {-500000, 1000000}, {1000000, 2500000},
       {1000000, -500000}, 1500000},
      {"size 1: points, the circle keeps its radius", 1, 450000, {1000000, 1000000}, {1000000, 1000000},
       {1000000, 1000000}, {1000000, 1000000}, 1500000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TCenter mark;
    // The qualified calls run the data class's own setters, so SetCenter, called last, must leave
    // the parts laid out for all three values; no Update comes in between.
    mark.TDataCenter::SetSize(r.size);
    mark.TDataCenter::SetAngle(r.angle);
    mark.SetCenter({1000000, 1000000});
    EXPECT_EQ(mark.GetLine1Start(), r.line1Start);
    EXPECT_EQ(mark.GetLine1End(), r.line1End);
    EXPECT_EQ(mark.GetLine2Start(), r.line2Start);
    EXPECT_EQ(mark.GetLine2End(), r.line2End);
    EXPECT_EQ(mark.GetCircle().GetCenter(), (TPoint{1000000, 1000000}));
    EXPECT_EQ(mark.GetCircle().GetRadius(), r.radius);
  }
}

TEST(CenterLayout, NewMarkHasAFullCircleAndTheWidths) {
  TCenter mark;
  EXPECT_EQ(mark.GetCircle().GetStartAngle(), 0);
  EXPECT_EQ(mark.GetCircle().GetEndAngle(), 3600000);
  EXPECT_EQ(mark.GetCircle().GetRadius(), 1500000);
  EXPECT_EQ(mark.GetCircle().GetWidth(), 100000);
  EXPECT_EQ(mark.GetLine1().GetWidth(), TDataCenter::kDefaultLineWidth);
  // The circle is drawn at half the line width: 300001 gives 150000, the odd unit being dropped.
  mark.SetLineWidth(300001);
  EXPECT_EQ(mark.GetLine2().GetWidth(), 300001);
  EXPECT_EQ(mark.GetCircle().GetWidth(), 150000);
  mark.SetAngle(900000);
  EXPECT_EQ(mark.GetLine1Start(), (TPoint{0, 1500000}));
}

// A mark at the origin with the default size (lines 300 mils, circle radius
// 1500000 drawn 100000 wide).
class CenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mark.Update();
    mark.UpdateOutline();
  }
  TCenter mark;
};

// The circle sets the box, 1500000 plus half of its width of 100000, although a new mark does not
// draw the circle.
TEST_F(CenterTest, BoxIsTheCircleShownOrNot) {
  EXPECT_EQ(mark.GetBox(), (TRect{-1550000, 1550000, 1550000, -1550000}));
  // What drawing covers: the lines' ends stand out of the circle by half their width.
  EXPECT_EQ(DimensionDrawnBox(mark), (TRect{-1600000, 1600000, 1600000, -1600000}));
}

TEST_F(CenterTest, HitTestTakesTheLinesOnly) {
  struct Row {
    const char* name;
    TPoint point;
    std::int32_t distance;
    bool hit;
  };
  // A line covers 100000 to either side of its axis. The point at y = 150000 is thus 50000 outside
  // and is caught by a distance of 60000, while (1060660, 1060660) lies 1500000 from the centre,
  // right on the circle, and still misses.
  const Row rows[] = {
      {"line 1", {1000000, 50000}, 0, true},
      {"line 2's end", {0, -1550000}, 0, true},
      {"on the circle, off the lines", {1060660, 1060660}, 0, false},
      {"off the lines, within the distance", {1000000, 150000}, 60000, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(mark.HitTest(r.point, r.distance), r.hit);
  }
}

TEST_F(CenterTest, DrawsTheCircleWhenSelectedOrShown) {
  // The buffer is not cleared between the draws, so the counts add up: Ellipse goes 0, 1, 2, and
  // the last one comes from the selection alone.
  FillShapeTestContext context;
  mark.Draw(1, 0);
  EXPECT_EQ(CountLinesStarting(context.buffer_.Lines(), "LineTo"), 2);
  EXPECT_EQ(CountLinesStarting(context.buffer_.Lines(), "Ellipse"), 0);
  mark.SetShowCircle(1);
  mark.Draw(1, 0);
  EXPECT_EQ(CountLinesStarting(context.buffer_.Lines(), "Ellipse"), 1);
  mark.SetShowCircle(0);
  mark.SetSelected(1);
  mark.Draw(1, 0);
  EXPECT_EQ(CountLinesStarting(context.buffer_.Lines(), "Ellipse"), 2);
}

TEST_F(CenterTest, MoveAndRotateCarryEveryPartButTheAngle) {
  mark.SetAngle(450000);
  mark.MoveBy(1000000, 0);
  EXPECT_EQ(mark.GetCenter(), (TPoint{1000000, 0}));
  EXPECT_EQ(mark.GetLine1Start(), (TPoint{2060660, 1060660}));
  EXPECT_EQ(mark.GetCircle().GetCenter(), (TPoint{1000000, 0}));

  // Rotate takes degrees and turns the placed points, so (2060660, 1060660) becomes (-1060660,
  // 2060660), but it leaves the stored angle as it was.
  mark.Rotate(0, 0, 90);
  EXPECT_EQ(mark.GetCenter(), (TPoint{0, 1000000}));
  EXPECT_EQ(mark.GetLine1Start(), (TPoint{-1060660, 2060660}));
  EXPECT_EQ(mark.GetCircle().GetCenter(), (TPoint{0, 1000000}));
  EXPECT_EQ(mark.GetAngle(), 450000);
  // The next layout goes back to the stored angle.
  mark.Update();
  EXPECT_EQ(mark.GetLine1Start(), (TPoint{1060660, 2060660}));
}

TEST_F(CenterTest, CollectLinesGivesBothLines) {
  std::vector<std::unique_ptr<TExtendPolygon>> list;
  mark.CollectLines(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->GetPoints(), (std::vector<TPoint>{{1500000, 0}, {-1500000, 0}}));
  EXPECT_EQ(list[1]->GetPoints(), (std::vector<TPoint>{{0, 1500000}, {0, -1500000}}));
}

TEST_F(CenterTest, AssignDataAndSwap) {
  TDataCenter data;
  data.SetCenter({5, 5});
  data.SetSize(2000000);
  data.SetLayer(21);
  data.SetLocked(1);
  data.SetShowCircle(1);
  TCenter copy;
  // AssignData lays the parts out as well as copying the values: half of 2000000 added to the
  // centre's 5 gives 1000005.
  copy.AssignData(&data);
  EXPECT_EQ(copy.GetShowCircle(), 1);
  EXPECT_EQ(copy.GetLine1Start(), (TPoint{1000005, 5}));
  EXPECT_EQ(copy.GetCircle().GetRadius(), 1000000);
  EXPECT_EQ(copy.GetCircle().GetLayer(), 21);
  EXPECT_EQ(copy.GetLine2().GetLocked(), 1);
  EXPECT_EQ(copy.GetCircle().GetLocked(), 1);

  copy.Swap(&mark);
  EXPECT_EQ(copy.GetCenter(), (TPoint{0, 0}));
  EXPECT_EQ(mark.GetCenter(), (TPoint{5, 5}));
  EXPECT_EQ(mark.GetCircle().GetRadius(), 1000000);
}

}  // namespace
}  // namespace board
