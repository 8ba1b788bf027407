/*
 * Exercises TDatum, which measures a list of points against a common datum and has one extension
 * line and one text to serve them all. LayOut(index), counting from 1, fits that line and text to
 * a single point, so the parts show the point laid out last. The box, hit test, line collection
 * and drawing therefore have to go through the points themselves, and the tests call them without
 * a LayOut of their own. The last groups check the plain data class: its point list, copying, and
 * swapping.
 */
#include "board/model/dimensions/Datum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/tests/DrawnLines.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// A datum with the given points, text box width (TextLineWidth) and an
// extension line 200000 wide (half width 100000).
void Fill(TDatum& datum, const std::vector<TPoint>& points, std::int32_t angle, std::uint8_t autoBase,
          TPoint base = {0, 0}, std::int32_t boxWidth = TDataDatum::kDefaultTextLineWidth) {
  // The count has to be set first, because SetPoint ignores an index outside the list. Indices
  // start at 1, hence the i + 1.
  datum.SetPointCount(static_cast<std::uint16_t>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) datum.SetPoint(points[i], static_cast<std::int32_t>(i) + 1);
  datum.SetAngle(angle);
  datum.SetAutoBase(autoBase);
  datum.SetBase(base);
  datum.SetTextLineWidth(boxWidth);
  datum.SetExtensionLineWidth(200000);
}

// The foot is where the extension line, drawn from the point along the angle, meets the line
// through the base at right angles to it. The value is the distance from base to foot: (0,
// 3000000) to (10000000, 3000000) gives 1000.00 mils. An automatic base lies 3000000 along the
// angle from the first point, which at 30 degrees is (1000000 + 2598076, 1000000 + 1500000) =
// (3598076, 2500000).
TEST(DatumLayOut, FootValueAndTextPerPoint) {
  struct Row {
    const char* name;
    std::vector<TPoint> points;
    std::int32_t index, angle;
    std::uint8_t autoBase;
    TPoint base;
    std::int32_t boxWidth;
    TPoint storedBase, foot;
    const char* text;
    TPoint anchor;
    std::int32_t rotation;
  };
  // The text starts one box height (767690) past the foot and half the box width to the side:
  // 3000000 - 767690 = 2232310 and 10000000 + 5000. With the base on the left it would read at 180
  // degrees from (-3767690, 1500000); it is turned to 0 and shifted by (767690, 1000000) to
  // (-3000000, 2500000). The slanted row goes the same way, from 210 degrees to 30.
  const Row rows[] = {
      {"vertical extension lines, automatic base: 1000 mils across",
       {{0, 0}, {10000000, 5000000}}, 2, 900000, 1, {0, 0}, 10000,
       {0, 3000000}, {10000000, 3000000}, "1000.00", {10005000, 2232310}, 2700000},
      {"the datum itself: 0, its line 3000000 long",
       {{0, 0}, {10000000, 5000000}}, 1, 900000, 1, {0, 0}, 10000,
       {0, 3000000}, {0, 3000000}, "0.00", {-5000, 3767690}, 900000},
      {"a point on the datum line prints 0",
       {{0, 0}, {0, 7000000}}, 2, 900000, 1, {0, 0}, 10000,
       {0, 3000000}, {0, 3000000}, "0.00", {5000, 2232310}, 2700000},
      {"horizontal lines to a base on the right",
       {{0, 0}, {5000000, 2000000}}, 2, 0, 0, {8000000, 0}, 1000000,
       {8000000, 0}, {8000000, 2000000}, "200.00", {8767690, 2500000}, 0},
      {"base on the left: text turned upright, moved back by its diagonal",
       {{0, 0}, {5000000, 2000000}}, 2, 0, 0, {-3000000, 0}, 1000000,
       {-3000000, 0}, {-3000000, 2000000}, "200.00", {-3000000, 2500000}, 0},
      {"slanted at 30 degrees",
       {{1000000, 1000000}, {6000000, 3000000}}, 2, 300000, 1, {0, 0}, 10000,
       {3598076, 2500000}, {3982051, 1834936}, "76.79", {3979551, 1839266}, 300000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TDatum datum;
    Fill(datum, r.points, r.angle, r.autoBase, r.base, r.boxWidth);
    datum.LayOut(r.index);
    // With the automatic base, LayOut writes the computed base back into the datum; a base given
    // by hand comes out unchanged.
    EXPECT_EQ(datum.GetBase(), r.storedBase);
    EXPECT_EQ(datum.GetExtensionLine().GetStartPoint(), r.points[static_cast<std::size_t>(r.index) - 1]);
    EXPECT_EQ(datum.GetLineEnd(), r.foot);
    EXPECT_EQ(datum.GetText()->GetText(), r.text);
    EXPECT_EQ(datum.GetText()->GetLocation(), r.anchor);
    EXPECT_EQ(datum.GetText()->GetRotation(), r.rotation);
  }
}

// 3937000 is divided by 393700 for millimetres and by 10000 for the other units listed. The limit
// of 32 characters counts number and suffix together, so the long suffix loses its tail and the
// number stays whole.
TEST(DatumLayOut, ValueTextInEachUnitPrecisionAndSuffix) {
  struct Row {
    const char* name;
    std::uint8_t unit, precision;
    const char* suffix;
    const char* text;
  };
  // The point lies 3937000 (393.7 mils, 10 mm) across the datum line.
  const Row rows[] = {
      {"mils", kDimUnitMil, 2, "", "393.70"},
      {"millimetres", kDimUnitMillimetre, 3, "", "10.000"},
      {"inches show mils", kDimUnitInch, 1, "", "393.7"},
      {"centimetres show mils", kDimUnitCentimetre, 0, "", "394"},
      {"suffix appended", kDimUnitMillimetre, 1, "mm", "10.0mm"},
      {"cut to 32 characters", kDimUnitMil, 2, " and a suffix much too long to keep", "393.70 and a suffix much too lon"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TDatum datum;
    Fill(datum, {{0, 0}, {3937000, 1000000}}, 900000, 1);
    datum.SetUnit(r.unit);
    datum.SetPrecision(r.precision);
    datum.SetSuffix(r.suffix);
    datum.LayOut(2);
    EXPECT_EQ(datum.GetText()->GetText(), r.text);
  }
}

// Valid indices here are 1 and 2, so 0 and 3 test both sides of the range. A layout would have
// moved the automatic base to (0, 3000000) and replaced the initial text; both are still as they
// were.
TEST(DatumLayOut, IndexOutsideThePointsLaysNothingOut) {
  TDatum datum;
  Fill(datum, {{0, 0}, {10000000, 5000000}}, 900000, 1);
  for (std::int32_t index : {0, 3}) datum.LayOut(index);
  EXPECT_EQ(datum.GetBase(), (TPoint{0, 0}));
  EXPECT_EQ(datum.GetText()->GetText(), "0.000");
}

TEST(DatumLayOut, UprightTextIsMeasuredAgainOnTheCurrentCanvas) {
  FillShapeTestContext context;
  DrawingContext.CurrentCanvas = &context.buffer_;
  // Measuring uses the shared canvas, so distinct pen and brush colours are set beforehand to
  // prove that LayOut leaves them as it found them.
  context.buffer_.SetPenColor(platform::TColor{0x0000FF});
  context.buffer_.SetBrushColor(platform::TColor{0xFF0000});
  TDatum datum;
  Fill(datum, {{0, 0}, {5000000, 2000000}}, 0, 0, {-3000000, 0}, 1000000);
  datum.LayOut(2);
  // "200.00": six characters of 8 pixels (the test canvas's width at any size) at
  // the measuring size, scaled to the text's height.
  EXPECT_EQ(datum.GetText()->GetBoxWidth(), 96000);
  EXPECT_EQ(context.buffer_.GetPenColor(), platform::TColor{0x0000FF});
  EXPECT_EQ(context.buffer_.GetBrushColor(), platform::TColor{0xFF0000});

  // Text reading away from the point is not measured.
  TDatum right;
  Fill(right, {{0, 0}, {5000000, 2000000}}, 0, 0, {8000000, 0}, 1000000);
  right.LayOut(2);
  EXPECT_EQ(right.GetText()->GetBoxWidth(), 1000000);
}

// Datum (0, 0) and point (10000000, 5000000) with vertical extension lines to
// the automatic base at y = 3000000, text box 1000000 x 767690.
class DatumTest : public ::testing::Test {
 protected:
  void SetUp() override { Fill(datum, {{0, 0}, {10000000, 5000000}}, 900000, 1, {0, 0}, 1000000); }
  TDatum datum;
};

TEST_F(DatumTest, BoxUnitesLinesAndTextsOfEveryPoint) {
  // The sides come from the texts, half the box width (500000) beyond x = 0 and x = 10000000. Top
  // and bottom come from the ends of the extension lines at y = 5000000 and y = 0, each widened by
  // half the line width. A datum without points gives an all-zero box.
  EXPECT_EQ(datum.GetBox(), (TRect{-500000, 5100000, 10500000, -100000}));
  TDatum empty;
  EXPECT_EQ(empty.GetBox(), (TRect{0, 0, 0, 0}));
}

TEST_F(DatumTest, HitTestLaysOutEachPoint) {
  struct Row {
    const char* name;
    TPoint point;
    std::int32_t distance;
    bool hit;
  };
  // The lines are 100000 to either side of their axis, so x = 150000 is 50000 outside and needs a
  // distance of at least that much.
  const Row rows[] = {
      {"datum's line", {0, 1500000}, 0, true},
      {"second point's line", {10000000, 4000000}, 0, true},
      {"second point's text", {10100000, 1700000}, 0, true},
      {"beside a line", {150000, 1500000}, 0, false},
      {"beside a line, within the distance", {150000, 1500000}, 60000, true},
      {"far away", {5000000, 5000000}, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(datum.HitTest(r.point, r.distance), r.hit);
  }
  // Without points there is nothing to lay out, so even a large distance finds no hit.
  TDatum empty;
  EXPECT_FALSE(empty.HitTest({0, 0}, 1000000));
}

// Each point gives one straight segment, running from the point to its foot on the base line, in
// the order of the list.
TEST_F(DatumTest, CollectLinesGivesOneContourOfExtensionLines) {
  std::vector<std::unique_ptr<TPCBBoardOutLine>> list;
  datum.CollectLines(list);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0]->GetLineCount(), 2);
  EXPECT_EQ(list[0]->GetLine(0)->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(list[0]->GetLine(0)->GetEndPoint(), (TPoint{0, 3000000}));
  EXPECT_EQ(list[0]->GetLine(1)->GetStartPoint(), (TPoint{10000000, 5000000}));
  EXPECT_EQ(list[0]->GetLine(1)->GetEndPoint(), (TPoint{10000000, 3000000}));
  EXPECT_EQ(list[0]->GetLine(1)->GetIsArc(), 0);
}

TEST_F(DatumTest, MoveByMovesPointsAndBaseOnly) {
  // The automatic base is switched off so that a layout cannot replace the base given here, and
  // the move alone decides its value: (1 + 100, 2 - 200).
  datum.SetAutoBase(0);
  datum.SetBase({1, 2});
  datum.MoveBy(0, 0);
  EXPECT_EQ(datum.GetPoint(2), (TPoint{10000000, 5000000}));
  datum.MoveBy(100, -200);
  EXPECT_EQ(datum.GetPoint(1), (TPoint{100, -200}));
  EXPECT_EQ(datum.GetPoint(2), (TPoint{10000100, 4999800}));
  EXPECT_EQ(datum.GetBase(), (TPoint{101, -198}));
  EXPECT_EQ(datum.GetAngle(), 900000);
}

// Rotate takes degrees while the stored angle counts 10000 to a degree, so 90 adds 900000.
TEST_F(DatumTest, RotateTurnsPointsAndBaseAndKeepsAngleBelowAFullTurn) {
  datum.SetAutoBase(0);
  datum.SetBase({0, 3000000});
  datum.Rotate(0, 0, 90);
  EXPECT_EQ(datum.GetPoint(2), (TPoint{-5000000, 10000000}));
  EXPECT_EQ(datum.GetBase(), (TPoint{-3000000, 0}));
  EXPECT_EQ(datum.GetAngle(), 1800000);

  struct Row {
    const char* name;
    std::int32_t angle;
    double degrees;
    std::int32_t result;
  };
  // A sum that reaches 3600000 has one full turn taken off: 3500000 + 300000 = 3800000 becomes
  // 200000, and exactly 3600000 becomes 0. Nothing is added at the lower end, so 100000 - 300000
  // stays -200000.
  const Row rows[] = {
      {"past a full turn", 3500000, 30, 200000},
      {"exactly a full turn", 3500000, 10, 0},
      {"turned back below 0 stays negative", 100000, -30, -200000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TDatum turned;
    turned.SetAngle(r.angle);
    turned.Rotate(0, 0, r.degrees);
    EXPECT_EQ(turned.GetAngle(), r.result);
  }
}

TEST_F(DatumTest, DrawsLineAndTextForEachPoint) {
  FillShapeTestContext context;
  TPCBDrawMode drawMode;
  DrawingContext.CurrentDrawMode = &drawMode;
  datum.Draw(1, 0);
  const std::vector<std::string>& lines = context.buffer_.Lines();
  EXPECT_EQ(CountLinesStarting(lines, "LineTo"), 2);
  EXPECT_EQ(CountLinesStarting(lines, "TextOut"), 2);
  // The commands go to the buffer canvas; the window canvas must receive none.
  EXPECT_TRUE(context.window_.Lines().empty());
}

// New entries start at (0, 0), and shrinking the count drops points from the end. Writing outside
// 1 to the count does nothing, and reading there gives (0, 0).
TEST(DatumData, PointListSetters) {
  TDataDatum data;
  data.SetPoint({1, 1}, 1);  // no points yet
  EXPECT_TRUE(data.GetPoints().empty());
  data.SetPointCount(2);
  data.SetPoint({5, 6}, 2);
  data.SetPoint({7, 8}, 3);  // outside the list
  data.SetPoint({7, 8}, 0);
  EXPECT_EQ(data.GetPoints(), (std::vector<TPoint>{{0, 0}, {5, 6}}));
  EXPECT_EQ(data.GetPoint(3), (TPoint{0, 0}));
  data.SetPointCount(1);
  EXPECT_EQ(data.GetPoints(), (std::vector<TPoint>{{0, 0}}));
}

// An empty text in the source leaves the target's text alone, so "kept" survives, while the filled
// suffix replaces "lost". Selection stays with the target, and a null source changes nothing.
TEST(DatumData, AssignCopiesEveryFieldButEmptyTextsAndSelection) {
  TDataDatum source;
  source.SetId(4);
  source.SetSelected(1);
  source.SetSuffix("mm");
  source.SetText3("");
  source.SetAngle(450000);
  source.SetPointCount(2);
  source.SetPoint({3, 4}, 2);
  source.SetBase({9, 9});
  source.SetAutoBase(1);
  source.SetPrecision(4);
  TDataDatum copy;
  copy.SetText3("kept");
  copy.SetSuffix("lost");
  copy.Assign(&source);
  EXPECT_EQ(copy.GetId(), 4);
  EXPECT_EQ(copy.GetSelected(), 0);
  EXPECT_EQ(copy.GetSuffix(), "mm");
  EXPECT_EQ(copy.GetText3(), "kept");
  EXPECT_EQ(copy.GetAngle(), 450000);
  EXPECT_EQ(copy.GetPointCount(), 2);
  EXPECT_EQ(copy.GetPoint(2), (TPoint{3, 4}));
  EXPECT_EQ(copy.GetBase(), (TPoint{9, 9}));
  EXPECT_EQ(copy.GetAutoBase(), 1);
  EXPECT_EQ(copy.GetPrecision(), 4);
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetId(), 4);
}

// The first block fixes the values a new datum starts with, which other tests here lean on, such
// as the text "0.000" and the box height of 767690.
TEST(DatumBase, NewDatumAndAssignDataHandValuesToTheParts) {
  TDatum fresh;
  EXPECT_EQ(fresh.GetLayer(), 1);
  EXPECT_EQ(fresh.GetText()->GetHeight(), 2000000);
  EXPECT_EQ(fresh.GetText()->GetText(), "0.000");
  EXPECT_EQ(fresh.GetTextBoxHeight(), 767690);
  EXPECT_EQ(fresh.GetFontKind(), 0);

  TDatum source;
  source.SetTextLineWidth(1234567);
  source.SetExtensionLineWidth(333333);
  source.SetLayer(21);
  source.SetLocked(1);
  TDatum datum;
  datum.AssignData(&source);
  // Assign has stored the widths already; the parts take them all the same.
  EXPECT_EQ(datum.GetExtensionLine().GetWidth(), 333333);
  EXPECT_EQ(datum.GetText()->GetBoxWidth(), 1234567);
  EXPECT_EQ(datum.GetExtensionLine().GetLayer(), 21);
  EXPECT_EQ(datum.GetText()->GetLayer(), 21);
  EXPECT_EQ(datum.GetExtensionLine().GetLocked(), 1);
  EXPECT_EQ(datum.GetText()->GetLocked(), 1);
}

// Points and angle trade places, but selection stays with the object: a was selected before and
// still is. Swapping with null leaves the datum as it was.
TEST(DatumBase, SwapExchangesContents) {
  TDatum a;
  TDatum b;
  Fill(a, {{1, 2}}, 100, 0);
  Fill(b, {{3, 4}, {5, 6}}, 200, 1);
  a.SetSelected(1);
  a.Swap(&b);
  EXPECT_EQ(a.GetPoints(), (std::vector<TPoint>{{3, 4}, {5, 6}}));
  EXPECT_EQ(a.GetAngle(), 200);
  EXPECT_EQ(b.GetPoints(), (std::vector<TPoint>{{1, 2}}));
  EXPECT_EQ(b.GetAngle(), 100);
  EXPECT_EQ(a.GetSelected(), 1);
  a.Swap(nullptr);
  EXPECT_EQ(a.GetAngle(), 200);
}

}  // namespace
}  // namespace board
