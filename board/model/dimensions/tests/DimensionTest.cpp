/*
 * Checks a linear dimension from its value text to its recorded drawing calls, and the plain
 * TOriginal record next to it. The tabled layout tests store raw values and call Update once, so
 * arrows, text, bars and marks come from a single layout. DimensionTest instead starts from
 * AssignData and then UpdateOutline, and goes on to boxes, hits, moves, drawing and copies.
 * Coordinates run at 10000 units to a mil with y upwards, and the text's rotation is in
 * ten-thousandths of a degree.
 */
#include "board/model/dimensions/Dimension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/Original.h"
#include "board/model/dimensions/tests/DrawnLines.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// Stores start, end and bar length without recomputing, then lays out once.
void Place(TDimension& dimension, TPoint start, TPoint end, std::int32_t height = 1000000) {
  // The qualified names reach the base setters, because TDimension's own SetStart, SetEnd and
  // SetHeight lay out on each call and would work from half-stored values.
  dimension.TDataDimension::SetStart(start);
  dimension.TDataDimension::SetEnd(end);
  dimension.TDataDimension::SetHeight(height);
  dimension.Update();
}

TEST(DimensionValueText, ThreeDecimalsInTheUnitAndStyle) {
  struct Row {
    const char* name;
    const char* unitText;
    std::uint8_t style;
    TPoint end;
    const char* text;
  };
  // 10000000 / 10000 gives 1000.000 mils and 10000000 / 393700 gives 25.400 millimetres. The
  // slanted row measures the straight distance: 30000 and 40000 give 50000, or 5.000 mils. Style 0
  // shows the bare number, 1 appends the unit text and 2 puts it in brackets. An unknown unit name
  // is still printed as given, although the value is in millimetres.
  const Row rows[] = {
      {"mils, normal style", "mil", 1, {10000000, 0}, "1000.000mil"},
      {"millimetres in brackets", "mm", 2, {10000000, 0}, "25.400(mm)"},
      {"MIL also means mils", "MIL", 0, {10000000, 0}, "1000.000"},
      {"no unit name means millimetres", "", 1, {393700, 0}, "1.000"},
      {"any other name means millimetres", "inch", 1, {393700, 0}, "1.000inch"},
      {"a slanted distance", "mil", 0, {30000, 40000}, "5.000"},
      {"start equal to end", "mil", 2, {0, 0}, "0.000(mil)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TDimension dimension;
    dimension.SetUnitText(r.unitText);
    dimension.TDataDimension::SetStyle(r.style);
    Place(dimension, {0, 0}, r.end);
    EXPECT_EQ(dimension.GetText()->GetText(), r.text);
  }
}

TEST(DimensionValueText, SetStyleRedoesTheTextSetUnitTextDoesNot) {
  TDimension dimension;
  dimension.SetUnitText("mil");
  Place(dimension, {0, 0}, {10000000, 0});
  dimension.SetUnitText("mm");
  // The new unit is stored, but the text keeps the mil value until something rebuilds it, here
  // SetStyle.
  EXPECT_EQ(dimension.GetText()->GetText(), "1000.000");
  dimension.SetUnitText("MM");  // the same name, letter case ignored: kept as it was
  EXPECT_EQ(dimension.GetUnitText(), "mm");
  dimension.SetStyle(2);
  EXPECT_EQ(dimension.GetText()->GetText(), "25.400(mm)");
}

TEST(DimensionLayout, ArrowsTextBarsAndMarks) {
  struct Row {
    const char* name;
    TPoint start, end;
    std::int32_t boxWidth, boxHeight;
    TPoint tail1, tail2, anchor;
    std::int32_t rotation;
    TPoint barStart, barEnd, markStart;
  };
  // D is the distance from start to end and W the box width. In the first row (10000000 - 1502003)
  // / 2 = 4248998.5 rounds to the even 4248998, and the anchor stands half the box height, 383845,
  // above the line. Bars reach half the stored height to each side, marks a fixed 2000000. The
  // first point of a start bar or mark lies to the left when looking from start to end.
  const Row rows[] = {
      {"fits: tails (D - W) / 2 in from the ends, a half tie rounded to even",
       {0, 0}, {10000000, 0}, 1502003, 767690,
       {4248998, 0}, {5751002, 0}, {4248998, 383845}, 0, {0, 500000}, {0, -500000}, {0, 2000000}},
      {"too short: 300-mil arrows outside, text 1.5 heights below the start",
       {0, 0}, {1000000, 0}, 1502003, 767690,
       {-3000000, 0}, {4000000, 0}, {-251002, -1151535}, 0, {0, 500000}, {0, -500000}, {0, 2000000}},
      {"right to left: text turned upright and moved back by its diagonal",
       {10000000, 0}, {0, 0}, 1502003, 767690,
       {5751002, 0}, {4248998, 0}, {4248999, 383845}, 0, {10000000, -500000}, {10000000, 500000},
       {10000000, -2000000}},
      {"start equal to end: direction 90, arrows outside",
       {0, 0}, {0, 0}, 1502003, 767690,
       {0, -3000000}, {0, 3000000}, {1151535, 0}, 900000, {-500000, 0}, {500000, 0}, {-2000000, 0}},
      {"slanted",
       {1000000, 2000000}, {7000000, 10000000}, 1502003, 767690,
       {3549399, 5399199}, {4450601, 6600801}, {3242323, 5629506}, 531301, {600000, 2300000}, {1400000, 1700000},
       {-600000, 3200000}},
      {"an unmeasured box counts as 100000 square",
       {0, 0}, {10000000, 0}, 0, 0,
       {4950000, 0}, {5050000, 0}, {4950000, 50000}, 0, {0, 500000}, {0, -500000}, {0, 2000000}},
  };
  // Right to left, the anchor (5751002, -383845) moves by the box diagonal to (5751002 - 1502003,
  // -383845 + 767690) = (4248999, 383845). The slanted row has a length of 10000000 and direction
  // (0.6, 0.8), so its start bar begins at (1000000 - 400000, 2000000 + 300000).
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TDimension dimension;
    dimension.SetTextBoxWidth(r.boxWidth);
    dimension.SetTextBoxHeight(r.boxHeight);
    Place(dimension, r.start, r.end);
    EXPECT_EQ(dimension.GetArrow1().GetTail(), r.tail1);
    EXPECT_EQ(dimension.GetArrow1().GetTip(), r.start);
    EXPECT_EQ(dimension.GetArrow2().GetTail(), r.tail2);
    EXPECT_EQ(dimension.GetArrow2().GetTip(), r.end);
    EXPECT_EQ(dimension.GetTextLocation(), r.anchor);
    EXPECT_EQ(dimension.GetText()->GetRotation(), r.rotation);
    EXPECT_EQ(dimension.GetStartBar().GetStartPoint(), r.barStart);
    EXPECT_EQ(dimension.GetStartBar().GetEndPoint(), r.barEnd);
    EXPECT_EQ(dimension.GetStartMark().GetStartPoint(), r.markStart);
    // For the unmeasured box this is still 0: the 100000 serves the layout alone and is not
    // written back.
    EXPECT_EQ(dimension.GetTextBoxWidth(), r.boxWidth);  // the text keeps its own box
  }
}

TEST(DimensionLayout, EndBarAndMarkMirrorTheStartOnes) {
  TDimension dimension;
  // The larger height separates the two lengths: the bars grow to 1500000 each way, the marks stay
  // at 2000000.
  Place(dimension, {0, 0}, {10000000, 0}, 3000000);
  EXPECT_EQ(dimension.GetEndBar().GetStartPoint(), (TPoint{10000000, 1500000}));
  EXPECT_EQ(dimension.GetEndBar().GetEndPoint(), (TPoint{10000000, -1500000}));
  EXPECT_EQ(dimension.GetEndMark().GetStartPoint(), (TPoint{10000000, 2000000}));
  EXPECT_EQ(dimension.GetEndMark().GetEndPoint(), (TPoint{10000000, -2000000}));
}

TEST(DimensionLayout, GeometricSettersLayOutAgain) {
  TDimension dimension;
  dimension.SetEnd({10000000, 0});
  EXPECT_EQ(dimension.GetArrow2().GetTip(), (TPoint{10000000, 0}));
  dimension.SetStart({0, 1000000});
  EXPECT_EQ(dimension.GetArrow1().GetTip(), (TPoint{0, 1000000}));
  dimension.SetHeight(2000000);
  // From (0, 1000000) to (10000000, 0) the left-hand normal is about (0.0995037, 0.995037). Half
  // the new height, 1000000, along it from the end gives this point, so it depends on all three
  // setters.
  EXPECT_EQ(dimension.GetEndBar().GetStartPoint(), (TPoint{10099504, 995037}));
}

// S (0, 0), E (10000000, 0), bars 1000000 long, every line 200000 wide, the
// text inside: box x 4248998..5751001, y -383845..383845.
class DimensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TDataDimension data;
    data.SetStart({0, 0});
    data.SetEnd({10000000, 0});
    data.SetHeight(1000000);
    // AssignData lays out as well as copying, so no Update is needed. UpdateOutline comes last so
    // that the outlines match the finished parts.
    dimension.AssignData(&data);
    dimension.UpdateOutline(nullptr, nullptr);
  }
  TDimension dimension;
};

TEST_F(DimensionTest, AssignDataHandsTheLineWidthToArrowsAndBars) {
  EXPECT_EQ(dimension.GetArrow1().GetWidth(), TDataDimension::kDefaultLineWidth);
  EXPECT_EQ(dimension.GetArrow2().GetShaft().GetWidth(), TDataDimension::kDefaultLineWidth);
  EXPECT_EQ(dimension.GetStartBar().GetWidth(), TDataDimension::kDefaultLineWidth);
  EXPECT_EQ(dimension.GetEndBar().GetWidth(), TDataDimension::kDefaultLineWidth);
  EXPECT_EQ(dimension.GetStartMark().GetWidth(), TBaseDimension::kMarkWidth);
  EXPECT_EQ(dimension.GetArrow1().GetTail(), (TPoint{4248998, 0}));
}

TEST_F(DimensionTest, BoxTakesTheMarksWhileSelectedOrShown) {
  // Rectangles read left, top, right, bottom. The arrow barbs reach 535898 off the line, further
  // than the bars' 500000, and half the line width makes 635898. With the marks the top becomes
  // 2000000 plus 5000, half a mark's width.
  const TRect plain{-100000, 635898, 10100000, -635898};
  const TRect marked{-100000, 2005000, 10100000, -2005000};
  EXPECT_EQ(dimension.GetBox(), plain);
  dimension.SetSelected(1);
  EXPECT_EQ(dimension.GetBox(), marked);
  dimension.SetSelected(0);
  dimension.SetShowMarks(1);
  EXPECT_EQ(dimension.GetBox(), marked);
}

TEST_F(DimensionTest, HitTestOverElevenParts) {
  struct Row {
    const char* name;
    TPoint point;
    std::int32_t distance;
    bool hit;
  };
  // The eleven parts are three lines in each arrow, the text, two bars and two marks. A point past
  // a line's end still hits within half the line's width: (0, 550000) is 50000 beyond the bar,
  // against 100000. Marks can be hit without being shown, although GetBox leaves them out then.
  // (0, 2100000) misses the mark's edge at 2005000 by 95000, which a distance of 100000 covers.
  const Row rows[] = {
      {"arrow 1's shaft", {3000000, 50000}, 0, true},
      {"arrow 2's barb", {8000000, 500000}, 0, true},
      {"value text", {5000000, 300000}, 0, true},
      {"start bar", {0, 550000}, 0, true},
      {"end bar", {10050000, -550000}, 0, true},
      {"start mark, not shown", {0, 1900000}, 0, true},
      {"end mark, not shown", {10000000, -1900000}, 0, true},
      {"beyond the marks", {0, 2100000}, 0, false},
      {"beyond the marks, within the distance", {0, 2100000}, 100000, true},
      {"between text and barb", {3000000, 1000000}, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(dimension.HitTest(r.point, r.distance), r.hit);
  }
}

TEST_F(DimensionTest, CollectLinesGivesFourLinesAndSixArrowLines) {
  std::vector<std::unique_ptr<TExtendPolygon>> list;
  dimension.CollectLines(list);
  ASSERT_EQ(list.size(), 10u);
  // The indices depend on the order: bars and marks first, from the start bar at 0 to the end mark
  // at 3, then arrow 1 with its shaft running from tail to tip. The marks are collected even while
  // unselected.
  EXPECT_EQ(list[0]->GetPoints(), (std::vector<TPoint>{{0, 500000}, {0, -500000}}));
  EXPECT_EQ(list[3]->GetPoints(), (std::vector<TPoint>{{10000000, 2000000}, {10000000, -2000000}}));
  EXPECT_EQ(list[4]->GetPoints(), (std::vector<TPoint>{{4248998, 0}, {0, 0}}));
}

TEST_F(DimensionTest, MoveByAndRotateCarryEveryPart) {
  dimension.MoveBy(0, 0);
  EXPECT_EQ(dimension.GetStart(), (TPoint{0, 0}));
  dimension.MoveBy(1000, 2000);
  EXPECT_EQ(dimension.GetStart(), (TPoint{1000, 2000}));
  EXPECT_EQ(dimension.GetEnd(), (TPoint{10001000, 2000}));
  EXPECT_EQ(dimension.GetTextLocation(), (TPoint{4249998, 385845}));
  EXPECT_EQ(dimension.GetArrow2().GetTail(), (TPoint{5752002, 2000}));
  EXPECT_EQ(dimension.GetEndMark().GetStartPoint(), (TPoint{10001000, 2002000}));

  // Rotate takes whole degrees, while the text's rotation comes out as 900000. The bar's end lies
  // 500000 above the pivot and lands 500000 to its left, at x = 1000 - 500000 = -499000.
  dimension.Rotate(1000, 2000, 90);
  EXPECT_EQ(dimension.GetStart(), (TPoint{1000, 2000}));
  EXPECT_EQ(dimension.GetEnd(), (TPoint{1000, 10002000}));
  EXPECT_EQ(dimension.GetArrow2().GetTip(), (TPoint{1000, 10002000}));
  EXPECT_EQ(dimension.GetStartBar().GetStartPoint(), (TPoint{-499000, 2000}));
  EXPECT_EQ(dimension.GetText()->GetRotation(), 900000);
}

TEST_F(DimensionTest, DrawsTheMarksOnlyWhileSelected) {
  FillShapeTestContext context;
  TPCBDrawMode drawMode;
  DrawingContext.CurrentDrawMode = &drawMode;
  dimension.Draw(1, 0);
  // Two bars and three lines in each arrow.
  EXPECT_EQ(CountLinesStarting(context.buffer_.Lines(), "LineTo"), 8);
  EXPECT_EQ(CountLinesStarting(context.buffer_.Lines(), "TextOut"), 1);
  // Draw(1, 0) records on the buffer and Draw(0, 0) on the window. Clearing the buffer here lets
  // the test show that the second call adds nothing to it; the window gets two more lines for the
  // marks.
  context.buffer_.Clear();
  dimension.SetSelected(1);
  dimension.Draw(0, 0);
  EXPECT_TRUE(context.buffer_.Lines().empty());
  EXPECT_EQ(CountLinesStarting(context.window_.Lines(), "LineTo"), 10);
}

TEST_F(DimensionTest, SettersHandValuesToTheParts) {
  dimension.SetLayer(21);
  EXPECT_EQ(dimension.GetArrow1().GetLayer(), 21);
  EXPECT_EQ(dimension.GetEndMark().GetLayer(), 21);
  EXPECT_EQ(dimension.GetText()->GetLayer(), 21);
  dimension.SetLineWidth(300000);
  EXPECT_EQ(dimension.GetArrow2().GetWidth(), 300000);
  EXPECT_EQ(dimension.GetEndBar().GetWidth(), 300000);
  // The marks keep their own width, although layer and lock do reach them.
  EXPECT_EQ(dimension.GetEndMark().GetWidth(), TBaseDimension::kMarkWidth);
  dimension.SetLocked(1);
  EXPECT_EQ(dimension.GetStartMark().GetLocked(), 1);
  EXPECT_EQ(dimension.GetText()->GetLocked(), 1);
  dimension.SetArrowFlag(0);
  EXPECT_EQ(dimension.GetArrow1().GetArrowFlag(), 0);
  dimension.SetSelected(1);
  EXPECT_EQ(dimension.GetArrow2().GetSelected(), 1);
  EXPECT_EQ(dimension.GetStartBar().GetSelected(), 1);
}

TEST_F(DimensionTest, AssignKeepsMarksFlagSelectionAndEmptyUnitText) {
  TDimension copy;
  copy.SetUnitText("mm");
  copy.SetShowMarks(1);
  dimension.SetSelected(1);
  dimension.SetId(6);
  copy.AssignAll(&dimension);
  EXPECT_EQ(copy.GetId(), 6);
  EXPECT_EQ(copy.GetSelected(), 0);
  EXPECT_EQ(copy.GetShowMarks(), 1);
  EXPECT_EQ(copy.GetUnitText(), "mm");
  EXPECT_EQ(copy.GetEnd(), (TPoint{10000000, 0}));
  EXPECT_EQ(copy.GetStartBar().GetWidth(), TDataDimension::kDefaultLineWidth);
  // The copy lays itself out in its own unit.
  EXPECT_EQ(copy.GetText()->GetText(), "25.400");

  TDimension other;
  Place(other, {0, 0}, {5, 5});
  other.Swap(&dimension);
  EXPECT_EQ(other.GetEnd(), (TPoint{10000000, 0}));
  EXPECT_EQ(dimension.GetEnd(), (TPoint{5, 5}));
}

TEST(Original, NewRecordIsAllZeros) {
  TOriginal original;
  EXPECT_EQ(original.GetLayer(), 0);
  EXPECT_EQ(original.GetArrowFlag(), 0);
  EXPECT_EQ(original.GetLineWidth(), 0);
  EXPECT_TRUE(original.GetFontName().empty());
  // A new record is not hit even at its own zero points with a wide distance, and GetBox leaves
  // the caller's rectangle as it was.
  EXPECT_FALSE(original.HitTest({0, 0}, 1000000));
  TRect box{1, 2, 3, 4};
  original.GetBox(box);
  EXPECT_EQ(box, (TRect{1, 2, 3, 4}));
}

TEST(Original, NamesKeepTheirFirst32Characters) {
  TOriginal original;
  // Of these forty characters the last eight are dropped.
  original.SetFontName("0123456789012345678901234567890123456789");
  original.SetUnitStyle("mil");
  EXPECT_EQ(original.GetFontName(), "01234567890123456789012345678901");
  EXPECT_EQ(original.GetUnitStyle(), "mil");
}

TEST(Original, AssignCopiesAllButIdSelectionAndUnit) {
  TOriginal source;
  source.SetId(9);
  source.SetSelected(1);
  source.SetUnit(2);
  source.SetLayer(5);
  source.SetLocked(1);
  source.SetArrowFlag(1);
  source.SetStartPoint({1, 2});
  source.SetEndPoint({3, 4});
  source.SetHeight(5);
  source.SetTextWidth(6);
  source.SetTextHeight(7);
  source.SetLineWidth(8);
  source.SetFontName("Arial");
  source.SetUnitStyle("mm");
  TOriginal copy;
  // The source fields are set to non-zero values, so one that Assign skips shows up as 0 or empty
  // in the copy.
  copy.Assign(&source);
  EXPECT_EQ(copy.GetId(), 0);
  EXPECT_EQ(copy.GetSelected(), 0);
  EXPECT_EQ(copy.GetUnit(), 0);
  EXPECT_EQ(copy.GetLayer(), 5);
  EXPECT_EQ(copy.GetLocked(), 1);
  EXPECT_EQ(copy.GetArrowFlag(), 1);
  EXPECT_EQ(copy.GetStartPoint(), (TPoint{1, 2}));
  EXPECT_EQ(copy.GetEndPoint(), (TPoint{3, 4}));
  EXPECT_EQ(copy.GetHeight(), 5);
  EXPECT_EQ(copy.GetTextWidth(), 6);
  EXPECT_EQ(copy.GetTextHeight(), 7);
  EXPECT_EQ(copy.GetLineWidth(), 8);
  EXPECT_EQ(copy.GetFontName(), "Arial");
  EXPECT_EQ(copy.GetUnitStyle(), "mm");
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetLayer(), 5);
}

}  // namespace
}  // namespace board
