/*
 * Checks TCoordinate, a marker that draws a cross at a location and writes that location beside it
 * as text. Setting the location, moving and turning must keep three things in step: the stored
 * location, the two lines and the value text. The first tests use fresh markers to pin number
 * rounding, unit names and the placing of the parts; the fixture then loads a small marker through
 * AssignData and builds its outlines for the box, hit, move and drawing tests.
 */
#include "board/model/dimensions/Coordinate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/tests/DrawnLines.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// Each coordinate is divided by the unit, 10000 for a mil or 393700 for a millimetre, and rounded
// to a whole number with halves going to the even neighbour: 25000 is 2.5 mils and prints 2,
// 590550 is 1.5 mm and prints 2. Style 1 puts the unit straight after the numbers, style 2 puts it
// in brackets, and the other styles tried here leave it out.
TEST(CoordinateValueText, WholeUnitsRoundedInTheStyle) {
  struct Row {
    const char* name;
    TPoint location;
    const char* unitText;
    std::uint8_t style;
    const char* text;
  };
  const Row rows[] = {
      {"mils, no unit", {12345678, -10000}, "mil", 0, "1235,-1"},
      {"mils in brackets", {12345678, -10000}, "mil", 2, "1235,-1(mil)"},
      {"millimetres, normal style", {3937000, -393700}, "mm", 1, "10,-1mm"},
      {"half mils round to even", {15000, 25000}, "mil", 0, "2,2"},
      {"negative halves round to even", {-15000, -25000}, "mil", 0, "-2,-2"},
      {"half a millimetre over one rounds to two", {590550, 0}, "mm", 0, "2,0"},
      {"an unknown style adds nothing", {10000, 10000}, "mil", 7, "1,1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TCoordinate marker;
    marker.SetUnitText(r.unitText);
    // The base class setter stores the style; the text under test is the one written by
    // SetLocation below, so the unit and style have to be in place before it.
    marker.TDataCoordinate::SetStyle(r.style);
    marker.SetLocation(r.location);
    EXPECT_EQ(marker.GetText()->GetText(), r.text);
  }
}

TEST(CoordinateValueText, OnlyTheExactUnitNamesAreTaken) {
  struct Row {
    const char* name;
    const char* given;
    const char* unitText;
  };
  // Names are compared with letter case, and a name that is not taken leaves the default "mil" in
  // place.
  const Row rows[] = {
      {"inch is ignored", "inch", "mil"},
      {"MIL is ignored", "MIL", "mil"},
      {"mm is taken", "mm", "mm"},
      {"empty is ignored", "", "mil"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TCoordinate marker;
    marker.SetUnitText(r.given);
    EXPECT_EQ(marker.GetUnitText(), r.unitText);
  }
  TCoordinate marker;
  marker.SetLocation({10000000, 0});
  marker.SetUnitText("mm");
  EXPECT_EQ(marker.GetText()->GetText(), "1000,0");  // the text waits for the next update
  // SetStyle on the marker itself rewrites the text, which brings in the unit set earlier:
  // 10000000 / 393700 = 25.4, printed as 25.
  marker.SetStyle(1);
  EXPECT_EQ(marker.GetText()->GetText(), "25,0mm");
}

TEST(CoordinateLayout, CrossAndTextAboutTheLocation) {
  struct Row {
    const char* name;
    std::int32_t size;
    TPoint hStart, hEnd, vStart, vEnd, text;
  };
  // Location (1000000, 2000000), text box height 767690.
  const Row rows[] = {
      {"arms of 150 mils", 3000000, {-500000, 2000000}, {2500000, 2000000}, {1000000, 500000}, {1000000, 3500000},
       {2500000, 2767690}},
      {"half of 3 rounds to 2", 3, {999998, 2000000}, {1000002, 2000000}, {1000000, 1999998}, {1000000, 2000002},
       {1000002, 2767690}},
      {"half of 5 rounds to even 2", 5, {999998, 2000000}, {1000002, 2000000}, {1000000, 1999998},
       {1000000, 2000002}, {1000002, 2767690}},
      {"no size: the lines are points", 0, {1000000, 2000000}, {1000000, 2000000}, {1000000, 2000000},
       {1000000, 2000000}, {1000000, 2767690}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TCoordinate marker;
    marker.SetSize(r.size);
    marker.SetLocation({1000000, 2000000});
    EXPECT_EQ(marker.GetHorizontalLine().GetStartPoint(), r.hStart);
    EXPECT_EQ(marker.GetHorizontalLine().GetEndPoint(), r.hEnd);
    EXPECT_EQ(marker.GetVerticalLine().GetStartPoint(), r.vStart);
    EXPECT_EQ(marker.GetVerticalLine().GetEndPoint(), r.vEnd);
    EXPECT_EQ(marker.GetText()->GetLocation(), r.text);
  }
}

// A marker at the origin, arms of 100 mils, lines 200000 wide, text box
// 1502003 x 767690 above and right of the cross.
class CoordinateTest : public ::testing::Test {
 protected:
  // Values go in through a plain data object, so each test also relies on AssignData having laid
  // out the parts. UpdateOutline comes after it because the outlines follow the laid-out parts.
  void SetUp() override {
    TDataCoordinate data;
    data.SetSize(2000000);
    data.SetLayer(21);
    data.SetLocked(1);
    marker.AssignData(&data);
    marker.UpdateOutline(nullptr, nullptr);
  }
  TCoordinate marker;
};

TEST_F(CoordinateTest, AssignDataHandsValuesToTheParts) {
  EXPECT_EQ(marker.GetHorizontalLine().GetWidth(), TDataCoordinate::kDefaultLineWidth);
  EXPECT_EQ(marker.GetVerticalLine().GetWidth(), TDataCoordinate::kDefaultLineWidth);
  EXPECT_EQ(marker.GetVerticalLine().GetLayer(), 21);
  EXPECT_EQ(marker.GetText()->GetLayer(), 21);
  EXPECT_EQ(marker.GetHorizontalLine().GetLocked(), 1);
  EXPECT_EQ(marker.GetText()->GetLocked(), 1);
  EXPECT_EQ(marker.GetText()->GetHeight(), TDataCoordinate::kDefaultTextHeight);
  EXPECT_EQ(marker.GetText()->GetText(), "0,0");
}

TEST_F(CoordinateTest, BoxAndHitTest) {
  // Left, top and bottom come from an arm of 1000000 plus half the line width, 100000. The right
  // side comes from the text, which starts at 1000000 and is 1502003 wide.
  EXPECT_EQ(marker.GetBox(), (TRect{-1100000, 1100000, 2502003, -1100000}));
  struct Row {
    const char* name;
    TPoint point;
    std::int32_t distance;
    bool hit;
  };
  // The text ends at y = 767690, so the point at y = 1000000 is 232310 above it: a miss at
  // distance 0, a hit at 300000.
  const Row rows[] = {
      {"horizontal line", {500000, 50000}, 0, true},
      {"vertical line's end", {0, -1050000}, 0, true},
      {"value text", {2000000, 400000}, 0, true},
      {"above the text", {2000000, 1000000}, 0, false},
      {"above the text, within the distance", {2000000, 1000000}, 300000, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(marker.HitTest(r.point, r.distance), r.hit);
  }
}

TEST_F(CoordinateTest, MovingOrTurningRewritesTheText) {
  marker.MoveBy(0, 0);
  EXPECT_EQ(marker.GetLocation(), (TPoint{0, 0}));
  // The text follows in both content and place: 10000000 and 20000 read as 1000 and 2 mils, and
  // the anchor becomes (10000000 + 1000000, 20000 + 767690).
  marker.MoveBy(10000000, 20000);
  EXPECT_EQ(marker.GetLocation(), (TPoint{10000000, 20000}));
  EXPECT_EQ(marker.GetText()->GetText(), "1000,2");
  EXPECT_EQ(marker.GetText()->GetLocation(), (TPoint{11000000, 787690}));
  EXPECT_EQ(marker.GetHorizontalLine().GetEndPoint(), (TPoint{11000000, 20000}));

  // With a last argument of 0 the marker turns about the given point. The location itself moves to
  // (-20000, 10000000), so the value text has to change with it, and the text turns by the same 90
  // degrees.
  marker.Rotate(0, 0, 90, 0);
  EXPECT_EQ(marker.GetLocation(), (TPoint{-20000, 10000000}));
  EXPECT_EQ(marker.GetText()->GetText(), "-2,1000");
  EXPECT_EQ(marker.GetText()->GetRotation(), 900000);
  EXPECT_EQ(marker.GetHorizontalLine().GetEndPoint(), (TPoint{-20000, 11000000}));

  // About itself (the centre given is not used): the location and its text stay.
  marker.Rotate(5000000, 5000000, 90, 1);
  EXPECT_EQ(marker.GetLocation(), (TPoint{-20000, 10000000}));
  EXPECT_EQ(marker.GetText()->GetText(), "-2,1000");
  // The arm's end was 1000000 above the location; a quarter turn about the location puts it
  // 1000000 to the left, at x = -20000 - 1000000.
  EXPECT_EQ(marker.GetHorizontalLine().GetEndPoint(), (TPoint{-1020000, 10000000}));
  EXPECT_EQ(marker.GetText()->GetRotation(), 1800000);
}

TEST_F(CoordinateTest, CollectLinesAndDraw) {
  std::vector<std::unique_ptr<TExtendPolygon>> list;
  marker.CollectLines(list);
  ASSERT_EQ(list.size(), 2u);
  // The horizontal line comes first, and the polygons hold the bare end points without the line
  // width.
  EXPECT_EQ(list[0]->GetPoints(), (std::vector<TPoint>{{-1000000, 0}, {1000000, 0}}));
  EXPECT_EQ(list[1]->GetPoints(), (std::vector<TPoint>{{0, -1000000}, {0, 1000000}}));

  FillShapeTestContext context;
  TPCBDrawMode drawMode;
  // The context keeps the address of the draw mode, so the object must outlive the Draw call.
  DrawingContext.CurrentDrawMode = &drawMode;
  marker.SetLayer(kTopLayer);
  marker.Draw(1, 0);
  EXPECT_EQ(CountLinesStarting(context.buffer_.Lines(), "LineTo"), 2);
  EXPECT_EQ(CountLinesStarting(context.buffer_.Lines(), "TextOut"), 1);
}

TEST_F(CoordinateTest, AssignAllAndSwap) {
  marker.SetUnitText("mm");
  marker.SetStyle(2);
  marker.SetLocation({393700, 0});
  TCoordinate copy;
  copy.AssignAll(&marker);
  EXPECT_EQ(copy.GetUnitText(), "mm");
  EXPECT_EQ(copy.GetLocation(), (TPoint{393700, 0}));
  // 393700 is one millimetre, and the brackets show that the style was copied along with the unit
  // and the location.
  EXPECT_EQ(copy.GetText()->GetText(), "1,0(mm)");
  EXPECT_EQ(copy.GetVerticalLine().GetWidth(), TDataCoordinate::kDefaultLineWidth);

  TCoordinate other;
  other.SetLocation({10000, 10000});
  other.Swap(&marker);
  EXPECT_EQ(other.GetLocation(), (TPoint{393700, 0}));
  EXPECT_EQ(marker.GetLocation(), (TPoint{10000, 10000}));
  // The unit text "mil" is never empty, so it comes along.
  EXPECT_EQ(marker.GetUnitText(), "mil");
  // Both the unit and the style have changed hands: the text has no brackets although this marker
  // had style 2 before the swap.
  EXPECT_EQ(marker.GetText()->GetText(), "1,1");
}

}  // namespace
}  // namespace board
