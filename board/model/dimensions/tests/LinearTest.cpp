/*
 * Checks linear and baseline dimensions by comparing laid-out geometry, value text, hit tests and
 * drawing records with hand-worked numbers. Lengths are in units of 1/10000 mil with y pointing
 * up, and stored angles are in 1/10000 degree. The linear tests go through Place, which stores the
 * inputs and runs one Update, then read the extension lines, arrows and text that the layout
 * produced. The baseline tests fill a 1-based point list holding a base point followed by pairs of
 * measured point and line location; the baseline lays out one inner linear dimension per pair.
 * Some results exist only after a further call: a linear dimension needs UpdateOutline before
 * HitTest, and baseline marks are filled by Draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/Baseline.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// Stores the fields without recomputing, then lays the dimension out once.
void Place(TLinear& linear, TPoint p1, TPoint p2, TPoint location, std::int32_t angle,
           std::int32_t boxWidth = TDataPCBText::kPlaceholderSize,
           std::int32_t boxHeight = TDataPCBText::kPlaceholderSize) {
  // A layout run replaces a zero-sized box with 100000 by 100000, so the number of runs matters.
  // The calls qualified with TDataLinear bypass the TLinear setters, which lay out at once; going
  // through those would change a zero box before the final Update could see it.
  linear.SetTextBoxWidth(boxWidth);
  linear.SetTextBoxHeight(boxHeight);
  linear.TDataLinear::SetPoint1(p1);
  linear.TDataLinear::SetPoint2(p2);
  linear.TDataLinear::SetLocation(location);
  linear.TDataLinear::SetAngle(angle);
  linear.Update();
}

// Point 1 (0, 0), point 2 (10000000, 0), dimension line at y = 5000000: 1000 mils.
void PlaceHorizontal(TLinear& linear, std::int32_t boxWidth = 8800000, std::int32_t boxHeight = 1000000) {
  // The default box leaves exactly the spare room that keeps arrows and text between the feet:
  // 10000000 - 8800000 = 1200000, or 600000 for each arrow.
  Place(linear, {0, 0}, {10000000, 0}, {0, 5000000}, 900000, boxWidth, boxHeight);
}

// The angle is that of the extension lines, and a foot is the point projected along that direction
// onto the dimension line through the location. At 45 degrees, point 2 (10000000, 0) and location
// (0, 5000000) give a shift of -2500000 in both x and y, hence (7500000, -2500000).
TEST(LinearExtensionLines, FeetFollowTheAngleInWholeDegrees) {
  struct Row {
    const char* name;
    TPoint p1, p2, location;
    std::int32_t angle;
    TPoint foot1, foot2;
  };
  // The angle is rounded to a whole degree with halves going to the even one, and slanted feet
  // land on whole mils. At 46 degrees foot 1 comes to about (2498477, 2587249) before rounding and
  // is expected at (2500000, 2590000).
  const Row rows[] = {
      {"90: vertical extension lines", {0, 0}, {10000000, 0}, {0, 5000000}, 900000, {0, 5000000}, {10000000, 5000000}},
      {"0: both feet on the location's x", {0, 0}, {10000000, 0}, {0, 5000000}, 0, {0, 0}, {0, 0}},
      {"180 as 0", {0, 0}, {10000000, 0}, {3000000, 5000000}, 1800000, {3000000, 0}, {3000000, 0}},
      {"270 as 90", {0, 0}, {10000000, 0}, {3000000, 5000000}, 2700000, {0, 5000000}, {10000000, 5000000}},
      {"89.6 rounds to 90", {0, 0}, {10000000, 0}, {0, 5000000}, 896000, {0, 5000000}, {10000000, 5000000}},
      {"45.4 laid out at 45", {0, 0}, {10000000, 0}, {0, 5000000}, 454000, {2500000, 2500000}, {7500000, -2500000}},
      {"45.5 rounds to even 46", {0, 0}, {10000000, 0}, {0, 5000000}, 455000, {2500000, 2590000}, {7670000, -2410000}},
      {"44.5 rounds to even 44", {0, 0}, {10000000, 0}, {0, 5000000}, 445000, {2500000, 2410000}, {7320000, -2590000}},
      {"points taken to whole mils", {12345, 4999}, {10000000, 0}, {0, 5000000}, 450000, {2500000, 2490000},
       {7500000, -2500000}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TLinear linear;
    Place(linear, r.p1, r.p2, r.location, r.angle);
    // The extension line starts at the point as stored. In the last row it starts at (12345,
    // 4999), although its foot is worked out from whole mils.
    EXPECT_EQ(linear.GetExtensionLine1().GetStartPoint(), r.p1);
    EXPECT_EQ(linear.GetExtensionLine1().GetEndPoint(), r.foot1);
    EXPECT_EQ(linear.GetExtensionLine2().GetStartPoint(), r.p2);
    EXPECT_EQ(linear.GetExtensionLine2().GetEndPoint(), r.foot2);
    // The arrow tips share the feet exactly, so the rounding of the feet carries over to the
    // arrows.
    EXPECT_EQ(linear.GetArrow1Tip(), r.foot1);
    EXPECT_EQ(linear.GetArrow2Tip(), r.foot2);
  }
}

// With the text inside, each arrow tail sits at (length - box width) / 2 from its foot, so the
// arrows fill the room left by the text. For a width of 10000 that is (10000000 - 10000) / 2 =
// 4995000. When less than 1200000 is left over, the tails move outside the feet by the arrow
// length of 2000000 and the text starts at an outer tail.
TEST(LinearLayout, ArrowsAndTextInsideOrOutside) {
  struct Row {
    const char* name;
    TPoint p1, p2, location;
    std::int32_t angle, boxWidth, boxHeight;
    TPoint tail1, tail2, anchor;
    std::int32_t rotation;
  };
  // The anchor is offset from the dimension line by half the box height, which centres the text
  // across the line: 5000000 + 1000000 / 2 = 5500000. With a height of 0 it stays at y = 5000000.
  // In the coincident row both feet are (0, 0), so the length 0 cannot hold the text and the
  // arrows point at each other from 2000000 on either side.
  const Row rows[] = {
      {"fits with exactly 120 mils to spare", {0, 0}, {10000000, 0}, {0, 5000000}, 900000, 8800000, 1000000,
       {600000, 5000000}, {9400000, 5000000}, {600000, 5500000}, 0},
      {"one unit wider: arrows outside, text beyond arrow 2", {0, 0}, {10000000, 0}, {0, 5000000}, 900000, 8800001,
       1000000, {-2000000, 5000000}, {12000000, 5000000}, {12000000, 5500000}, 0},
      {"never measured text", {0, 0}, {10000000, 0}, {0, 5000000}, 900000, 10000, 10000, {4995000, 5000000},
       {5005000, 5000000}, {4995000, 5005000}, 0},
      {"vertical dimension line reads upward", {0, 0}, {0, 10000000}, {5000000, 0}, 0, 8800000, 1000000,
       {5000000, 600000}, {5000000, 9400000}, {5500000, 9400000}, 2700000},
      {"270: turned to read, anchor moved back by the diagonal", {0, 0}, {10000000, 0}, {0, 5000000}, 2700000,
       8800000, 1000000, {600000, 5000000}, {9400000, 5000000}, {600000, 5500000}, 0},
      {"270 with a box of no height: moved back by its width", {0, 0}, {10000000, 0}, {0, 5000000}, 2700000,
       8800000, 0, {600000, 5000000}, {9400000, 5000000}, {600000, 5000000}, 0},
      {"coincident feet: value 0, arrows outside", {0, 0}, {10000000, 0}, {0, 5000000}, 0, 10000, 10000,
       {0, -2000000}, {0, 2000000}, {5000, -2000000}, 900000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TLinear linear;
    Place(linear, r.p1, r.p2, r.location, r.angle, r.boxWidth, r.boxHeight);
    // Tails are compared rather than tips because the tips stay on the feet in both arrangements;
    // the tail shows whether an arrow lies inside or outside.
    EXPECT_EQ(linear.GetArrow1().GetTail(), r.tail1);
    EXPECT_EQ(linear.GetArrow2().GetTail(), r.tail2);
    EXPECT_EQ(linear.GetText()->GetLocation(), r.anchor);
    EXPECT_EQ(linear.GetText()->GetRotation(), r.rotation);
  }
}

// A mil is 10000 units and a millimetre is taken as 393700. That factor shows at four decimals:
// 10000000 / 393700 = 25.40005, printed as 25.4001.
TEST(LinearLayout, ValueTextInEachUnitAndPrecision) {
  struct Row {
    const char* name;
    std::int32_t length;
    std::uint8_t unit, precision;
    const char* text;
  };
  // The last row shows that the measured value is not cut to whole mils: 123456 units are 12.3456
  // mils and print as 12.346 with three decimals.
  const Row rows[] = {
      {"mils with the default precision", 10000000, kDimUnitMil, 3, "1000.000"},
      {"mils, no decimals", 10000000, kDimUnitMil, 0, "1000"},
      {"millimetres", 10000000, kDimUnitMillimetre, 3, "25.400"},
      {"millimetres, four decimals", 10000000, kDimUnitMillimetre, 4, "25.4001"},
      {"one millimetre", 393700, kDimUnitMillimetre, 2, "1.00"},
      {"inches show mils", 10000000, kDimUnitInch, 1, "1000.0"},
      {"automatic shows mils", 123456, kDimUnitAutomatic, 3, "12.346"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TLinear linear;
    // Unit and precision are stored before Place so that its Update formats the text with them.
    linear.SetUnit(r.unit);
    linear.SetPrecision(r.precision);
    Place(linear, {0, 0}, {r.length, 0}, {0, 5000000}, 900000);
    EXPECT_EQ(linear.GetText()->GetText(), r.text);
  }
}

// The order inside Update is what counts here: the layout uses the zero box first, and the
// substitute size is stored afterwards. Had the size come first, the anchor would be (4950000,
// 5050000) instead of the midpoint.
TEST(LinearLayout, UnmeasuredTextGetsASizeForTheNextRun) {
  TLinear linear;
  PlaceHorizontal(linear, 0, 0);
  // Laid out with W = H = 0: the text sits on the middle of the dimension line.
  EXPECT_EQ(linear.GetText()->GetLocation(), (TPoint{5000000, 5000000}));
  // With a width of 0 the tail distance is (10000000 - 0) / 2, so the arrow reaches the middle of
  // the line.
  EXPECT_EQ(linear.GetArrow1().GetTail(), (TPoint{5000000, 5000000}));
  EXPECT_EQ(linear.GetTextBoxWidth(), 100000);
  EXPECT_EQ(linear.GetTextBoxHeight(), 100000);
}

// Setters fall into two groups. Those that affect geometry lay the dimension out again at once,
// while width, size, layer and flags go straight to the parts; both kinds are read back here
// without an explicit Update.
TEST(LinearSetters, GeometricSettersRecomputeOthersPassOn) {
  TLinear linear;
  PlaceHorizontal(linear);
  linear.SetLocation({0, 6000000});
  EXPECT_EQ(linear.GetArrow1Tip(), (TPoint{0, 6000000}));
  linear.SetPoint2({20000000, 0});
  // Doubling the distance to 20000000 units gives 2000 mils, printed with the default precision of
  // 3.
  EXPECT_EQ(linear.GetText()->GetText(), "2000.000");
  linear.SetArrowLength(3000000);  // the text fits, so no visible change, but it is stored
  EXPECT_EQ(linear.GetArrowLength(), 3000000);

  linear.SetExtensionLineWidth(300000);
  linear.SetArrowLineWidth(70000);
  linear.SetArrowSize(1000000);
  linear.SetLayer(69);
  linear.SetLocked(1);
  linear.SetSelected(1);
  // The checks sample different parts for different settings, so together they cover both
  // extension lines, both arrows and the text.
  EXPECT_EQ(linear.GetExtensionLine1().GetWidth(), 300000);
  EXPECT_EQ(linear.GetExtensionLine2().GetLayer(), 69);
  EXPECT_EQ(linear.GetExtensionLine2().GetLocked(), 1);
  EXPECT_EQ(linear.GetArrow1().GetWidth(), 70000);
  EXPECT_EQ(linear.GetArrow2().GetSize(), 1000000);
  EXPECT_EQ(linear.GetArrow2().GetLayer(), 69);
  EXPECT_EQ(linear.GetArrow2().GetSelected(), 1);
  EXPECT_EQ(linear.GetText()->GetLayer(), 69);
  EXPECT_EQ(linear.GetText()->GetLocked(), 1);
  EXPECT_EQ(linear.GetText()->GetSelected(), 1);
}

// The source is plain data with no parts of its own, so correct widths, layers and feet in the
// destination can only come from AssignData passing the values on and laying out again. No Update
// is called before the checks.
TEST(LinearCopies, AssignDataPushesThroughTheSetters) {
  TDataLinear source;
  source.SetPoint1({0, 0});
  source.SetPoint2({10000000, 0});
  source.SetLocation({0, 5000000});
  source.SetAngle(900000);
  source.SetExtensionLineWidth(300000);
  source.SetArrowLineWidth(70000);
  source.SetArrowSize(1000000);
  source.SetLayer(69);
  source.SetPrecision(1);
  source.SetPrefix("p");
  source.SetSelected(1);
  TLinear linear;
  // Gives the destination a suffix that the source lacks, to tell a skipped empty text from a
  // copied one.
  linear.SetSuffix("kept");
  linear.AssignData(&source);
  EXPECT_EQ(linear.GetExtensionLine1().GetWidth(), 300000);
  EXPECT_EQ(linear.GetArrow1().GetWidth(), 70000);
  EXPECT_EQ(linear.GetArrow1().GetSize(), 1000000);
  EXPECT_EQ(linear.GetArrow1().GetLayer(), 69);
  EXPECT_EQ(linear.GetArrow2Tip(), (TPoint{10000000, 5000000}));
  // The value text holds the number alone; neither the prefix \"p\" nor the suffix \"kept\"
  // appears in it.
  EXPECT_EQ(linear.GetText()->GetText(), "1000.0");
  EXPECT_EQ(linear.GetPrefix(), "p");
  EXPECT_EQ(linear.GetSuffix(), "kept") << "an empty source text leaves the destination's";
  // The source was selected, but selection belongs to the object on screen and is left out of the
  // assignment.
  EXPECT_EQ(linear.GetSelected(), 0);
  // A null source is accepted and leaves the destination as it was, which the unchanged precision
  // of 1 confirms.
  linear.AssignData(nullptr);
  EXPECT_EQ(linear.GetPrecision(), 1);
}

// One dimension is horizontal and the other vertical, so a swap that missed the points, the arrows
// or the text would leave a visibly mixed result. The selected flag stays with a, even though a
// now holds what b had.
TEST(LinearCopies, SwapExchangesContentsButNotSelection) {
  TLinear a, b;
  PlaceHorizontal(a);
  Place(b, {0, 0}, {0, 10000000}, {5000000, 0}, 0, 8800000, 1000000);
  a.SetSelected(1);
  a.Swap(&b);
  EXPECT_EQ(a.GetPoint2(), (TPoint{0, 10000000}));
  EXPECT_EQ(a.GetArrow2Tip(), (TPoint{5000000, 10000000}));
  EXPECT_EQ(b.GetPoint2(), (TPoint{10000000, 0}));
  EXPECT_EQ(b.GetText()->GetRotation(), 0);
  EXPECT_EQ(a.GetSelected(), 1);
  EXPECT_EQ(b.GetSelected(), 0);
  // Swapping with null changes nothing; a keeps the contents it received from b.
  a.Swap(nullptr);
  EXPECT_EQ(a.GetPoint2(), (TPoint{0, 10000000}));
}

// The top edge is 5000000 + 535898 + 50000 = 5585898: dimension line, barb reach and half a line
// width. The text ends lower, at 5500000, so it does not decide the box. The other edges are half
// a line width beyond the extension lines.
TEST(LinearShape, BoxIsTheUnionOfItsParts) {
  TLinear linear;
  PlaceHorizontal(linear);
  // Lines of width 100000; arrow barbs reach 535898 above and below the dimension line.
  EXPECT_EQ(linear.GetBox(), (TRect{-50000, 5585898, 10050000, -50000}));
}

TEST(LinearShape, HitTestOnTheOutlinesOfTheNineParts) {
  TLinear linear;
  PlaceHorizontal(linear);
  EXPECT_FALSE(linear.HitTest({0, 2000000}, 0)) << "outlines are built by UpdateOutline";
  linear.UpdateOutline(nullptr, nullptr);
  struct Row {
    const char* name;
    TPoint point;
    std::int32_t distance;
    bool hit;
  };
  // The points are chosen to touch a single part. At 400000 from its tip the barb of arrow 2 is
  // about 107180 off the shaft, so y = 5100000 is on the barb but outside the shaft's half width
  // of 50000. The text box ends at y = 4500000, so the point at 4000000 is 500000 away and needs
  // the distance of 600000.
  const Row rows[] = {
      {"extension line 1", {0, 2000000}, 0, true},
      {"extension line 2", {10040000, 100000}, 0, true},
      {"value text", {5000000, 5200000}, 0, true},
      {"arrow 1 shaft", {300000, 5000000}, 0, true},
      {"arrow 2 barb", {9600000, 5100000}, 0, true},
      {"below the text", {5000000, 4000000}, 0, false},
      {"below the text within the distance", {5000000, 4000000}, 600000, true},
      {"far away", {-1000000, -1000000}, 0, false},
  };
  for (const Row& r : rows) EXPECT_EQ(linear.HitTest(r.point, r.distance), r.hit) << r.name;

  std::vector<TPoint> outline;
  // An index beyond the nine parts yields an empty outline rather than an error.
  linear.GetPartOutline(10, outline);
  EXPECT_TRUE(outline.empty());
}

// The value text is not among the collected lines, which leaves 2 extension lines + 2 * 3 arrow
// lines = 8. Arrow 1 occupies indices 2 to 4 and arrow 2 indices 5 to 7, with the shaft first and
// running from tail to tip.
TEST(LinearShape, CollectLinesGivesLinesAndArrows) {
  TLinear linear;
  PlaceHorizontal(linear);
  std::vector<std::unique_ptr<TExtendPolygon>> lines;
  linear.CollectLines(lines);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0]->GetPoints(), (std::vector<TPoint>{{0, 0}, {0, 5000000}}));
  EXPECT_EQ(lines[1]->GetPoints(), (std::vector<TPoint>{{10000000, 0}, {10000000, 5000000}}));
  EXPECT_EQ(lines[2]->GetPoints(), (std::vector<TPoint>{{600000, 5000000}, {0, 5000000}}));
  EXPECT_EQ(lines[5]->GetPoints(), (std::vector<TPoint>{{9400000, 5000000}, {10000000, 5000000}}));
}

// MoveBy shifts the stored points and the finished parts together, and the test checks that a
// fresh layout from the moved points agrees. The offsets are whole mils (1 and -2), so points on
// the mil grid stay on it.
TEST(LinearShape, MoveByKeepsTheLayoutThatUpdateWouldGive) {
  TLinear linear;
  PlaceHorizontal(linear);
  linear.MoveBy(0, 0);
  EXPECT_EQ(linear.GetPoint1(), (TPoint{0, 0}));
  linear.MoveBy(10000, -20000);
  EXPECT_EQ(linear.GetPoint1(), (TPoint{10000, -20000}));
  EXPECT_EQ(linear.GetPoint2(), (TPoint{10010000, -20000}));
  EXPECT_EQ(linear.GetLocation(), (TPoint{10000, 4980000}));
  // These values are copied before Update because the call rewrites the parts; references would
  // compare the new layout with itself.
  const TPoint anchor = linear.GetText()->GetLocation();
  const TPoint barb = linear.GetArrow2().GetBarb1().GetStartPoint();
  const TPoint end = linear.GetExtensionLine2().GetEndPoint();
  EXPECT_EQ(anchor, (TPoint{610000, 5480000}));
  linear.Update();
  EXPECT_EQ(linear.GetText()->GetLocation(), anchor);
  EXPECT_EQ(linear.GetArrow2().GetBarb1().GetStartPoint(), barb);
  EXPECT_EQ(linear.GetExtensionLine2().GetEndPoint(), end);
}

// Rotate takes whole degrees, unlike the stored angle, and maps (x, y) to (-y, x) for 90 about the
// origin. The parts are turned as they stand. The stored angle stays at 900000, so the
// expectations describe the state before any new Update, which would lay out from that angle
// again.
TEST(LinearShape, RotateTurnsPointsAndPartsButNotTheAngle) {
  TLinear linear;
  PlaceHorizontal(linear);
  linear.Rotate(0, 0, 90);
  EXPECT_EQ(linear.GetAngle(), 900000);
  EXPECT_EQ(linear.GetPoint2(), (TPoint{0, 10000000}));
  EXPECT_EQ(linear.GetLocation(), (TPoint{-5000000, 0}));
  EXPECT_EQ(linear.GetExtensionLine1().GetEndPoint(), (TPoint{-5000000, 0}));
  EXPECT_EQ(linear.GetArrow2Tip(), (TPoint{-5000000, 10000000}));
  EXPECT_EQ(linear.GetText()->GetRotation(), 900000);
  // The anchor (600000, 5500000) turns with the other parts to (-5500000, 600000), and the text
  // rotation goes from 0 to 90 degrees.
  EXPECT_EQ(linear.GetText()->GetLocation(), (TPoint{-5500000, 600000}));
}

// ---- drawing ----

class LinearDrawTest : public ::testing::Test, public FillShapeTestContext {
 protected:
  // The drawing context keeps a pointer to the fixture's member, so the draw mode has to live as
  // long as the test draws.
  LinearDrawTest() { DrawingContext.CurrentDrawMode = &drawMode_; }

  // 'L' for each line drawn, 'T' for each text, in order.
  static std::string Kinds(const platform::RecordingCanvas& canvas) {
    std::string kinds;
    for (const std::string& line : canvas.Lines()) {
      // Calling rfind with position 0 is a starts-with test. MoveTo records are skipped, so one
      // segment counts once.
      if (line.rfind("LineTo", 0) == 0) kinds += 'L';
      if (line.rfind("TextOut", 0) == 0) kinds += 'T';
    }
    return kinds;
  }

  TPCBDrawMode drawMode_;
};

// The eight lines are the two extension lines and three per arrow, and the text comes last. The
// value is (1800000 - 200000) / 10000 = 160 mils. A first argument of 1 draws into the buffer and
// 0 into the window, which is why the window must still be empty after the first call.
TEST_F(LinearDrawTest, LinesAndArrowsThenTheText) {
  TLinear linear;
  Place(linear, {200000, 200000}, {1800000, 200000}, {200000, 600000}, 900000);
  linear.Draw(1, 0);
  EXPECT_EQ(Kinds(buffer_), "LLLLLLLLT");
  EXPECT_NE(buffer_.Text().find("160.000"), std::string::npos);
  EXPECT_TRUE(window_.Lines().empty());
  linear.Draw(0, 0);
  EXPECT_EQ(Kinds(window_), "LLLLLLLLT");
}

// ---- baseline ----

std::unique_ptr<TBaseline> MakeBaseline(const std::vector<TPoint>& points) {
  auto baseline = std::make_unique<TBaseline>();
  baseline->SetAngle(900000);
  // The count must be set before the points, because SetPoint ignores an index outside the current
  // list. Point numbers start at 1, hence i + 1.
  baseline->SetPointCount(static_cast<std::uint16_t>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) baseline->SetPoint(points[i], static_cast<std::int32_t>(i + 1));
  return baseline;
}

// Base (0, 0); measure 1 to (10000000, 0) with its line at y = 5000000; measure 2
// to (20000000, 0) at y = 8000000.
const std::vector<TPoint> kFivePoints{{0, 0}, {10000000, 0}, {0, 5000000}, {20000000, 0}, {0, 8000000}};

// A measure needs the base point and a full pair, so n points give (n - 1) / 2 measures, rounded
// down, and 0 for an empty list. Each measure adds one mark to those of the points: 5 points and 2
// measures give 7 marks.
TEST(Baseline, MarkCountAndMeasuresFollowThePointCount) {
  struct Row {
    std::uint16_t points;
    std::uint16_t marks;
    std::int32_t measures;
  };
  const Row rows[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 4, 1}, {4, 5, 1}, {5, 7, 2}, {6, 8, 2}};
  for (const Row& r : rows) {
    auto baseline = std::make_unique<TBaseline>();
    baseline->SetPointCount(r.points);
    EXPECT_EQ(baseline->GetMarkCount(), r.marks) << r.points;
    EXPECT_EQ(baseline->GetMarks().size(), r.marks) << r.points;
    EXPECT_EQ(baseline->GetMeasureCount(), r.measures) << r.points;
  }
}

// Mark 1 is the base point. Each whole measure then contributes three marks: the measured point,
// the mark at the base end of its dimension line and the foot under the measured point. For
// measure 2 these are (20000000, 0), (0, 8000000) and (20000000, 8000000).
TEST(Baseline, DrawLaysOutEachMeasureFromTheBasePointAndKeepsTheMarks) {
  struct Row {
    const char* name;
    std::vector<TPoint> points;
    std::vector<TPoint> marks;
  };
  const Row rows[] = {
      {"one measure", {kFivePoints.begin(), kFivePoints.begin() + 3},
       {{0, 0}, {10000000, 0}, {0, 5000000}, {10000000, 5000000}}},
      {"two measures",
       kFivePoints,
       {{0, 0}, {10000000, 0}, {0, 5000000}, {10000000, 5000000}, {20000000, 0}, {0, 8000000}, {20000000, 8000000}}},
      // An even count leaves the last point without a location: only whole measures are laid out.
      {"even count: last point not laid out", {kFivePoints.begin(), kFivePoints.begin() + 4},
       {{0, 0}, {10000000, 0}, {0, 5000000}, {10000000, 5000000}, {0, 0}}},
      {"two points: nothing to lay out", {kFivePoints.begin(), kFivePoints.begin() + 2}, {{0, 0}, {0, 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto baseline = MakeBaseline(r.points);
    // The marks are written while drawing. Those without a whole measure keep (0, 0), as in the
    // two-point row, where even the second stored point does not show up.
    baseline->Draw(1, 0);
    EXPECT_EQ(baseline->GetMarks(), r.marks);
  }
}

// The baseline passes its own settings to the inner dimension, and they differ from the linear
// defaults: precision 2 instead of 3, arrow length 3000000 instead of 2000000 and arrow line width
// 150000 instead of 100000.
TEST(Baseline, InnerDimensionTakesTheBaselineSettings) {
  auto baseline = MakeBaseline({kFivePoints.begin(), kFivePoints.begin() + 3});
  baseline->Draw(1, 0);
  // This is a reference into the baseline, so the checks after SetLayer and SetSelected see the
  // inner dimension change without another Draw.
  const TLinear& inner = baseline->GetInner();
  EXPECT_EQ(baseline->GetLinearText()->GetText(), "1000.00");
  EXPECT_EQ(inner.GetArrowLength(), 3000000);
  EXPECT_EQ(inner.GetArrow1().GetWidth(), 150000);
  EXPECT_EQ(inner.GetArrow1().GetSize(), 2000000);
  EXPECT_EQ(inner.GetAngle(), 900000);
  baseline->SetLayer(69);
  baseline->SetSelected(1);
  EXPECT_EQ(inner.GetExtensionLine1().GetLayer(), 69);
  EXPECT_EQ(inner.GetSelected(), 1);
}

// Out-of-range writes are dropped and out-of-range reads return (0, 0). In an empty baseline even
// index 1 is out of range. Writing point 1 also updates mark 1 at once, without waiting for Draw.
TEST(Baseline, SetPointAndGetMarkStayInRange) {
  TBaseline empty;
  empty.SetPoint({5, 5}, 1);
  EXPECT_TRUE(empty.GetPoints().empty());

  auto baseline = MakeBaseline(kFivePoints);
  baseline->SetPoint({100, 200}, 1);
  EXPECT_EQ(baseline->GetPoint(1), (TPoint{100, 200}));
  EXPECT_EQ(baseline->GetMark(1), (TPoint{100, 200})) << "the base point is mark 1";
  // Index 6 is one past the five points and 0 is below the 1-based range; neither write may grow
  // the list.
  baseline->SetPoint({7, 7}, 6);
  baseline->SetPoint({7, 7}, 0);
  EXPECT_EQ(baseline->GetPoints().size(), 5u);
  EXPECT_EQ(baseline->GetPoint(6), (TPoint{0, 0}));
  EXPECT_EQ(baseline->GetMark(0), (TPoint{0, 0}));
  EXPECT_EQ(baseline->GetMark(baseline->GetMarkCount() + 1), (TPoint{0, 0}));
}

// The expected box is built independently from separate linear dimensions, which shows that GetBox
// covers the measures even though the baseline has a single inner dimension and has not been
// drawn.
TEST(Baseline, BoxIsTheUnionOfTheMeasures) {
  auto baseline = MakeBaseline(kFivePoints);
  // Each measure as a linear dimension of its own with the baseline's settings.
  TRect expected{};
  for (int k = 0; k < 2; ++k) {
    TLinear measure;
    measure.SetArrowLength(3000000);
    measure.SetArrowLineWidth(150000);
    measure.SetPrecision(2);
    // Measure k uses the vector entries 2k + 1 and 2k + 2, counted from 0. For k = 1 these are
    // (20000000, 0) and (0, 8000000).
    Place(measure, kFivePoints[0], kFivePoints[2 * k + 1], kFivePoints[2 * k + 2], 900000);
    const TRect box = measure.GetBox();
    // The first box seeds the union; starting from the zero rectangle would pull the origin into
    // the result. Top takes the larger value and Bottom the smaller because y points up.
    if (k == 0) expected = box;
    expected = {std::min(expected.Left, box.Left), std::max(expected.Top, box.Top),
                std::max(expected.Right, box.Right), std::min(expected.Bottom, box.Bottom)};
  }
  EXPECT_EQ(baseline->GetBox(), expected);

  // Without a measure to lay out, the box of the points it has.
  EXPECT_EQ(MakeBaseline({{5, 6}, {-5, 60}})->GetBox(), (TRect{-5, 60, 5, 6}));
  EXPECT_EQ(MakeBaseline({})->GetBox(), (TRect{0, 0, 0, 0}));
}

// Unlike the linear test, this one hits without a prior UpdateOutline or Draw. With two points
// there is no measure, so even the base point itself cannot be hit.
TEST(Baseline, HitTestAndCollectLinesWalkEveryMeasure) {
  auto baseline = MakeBaseline(kFivePoints);
  EXPECT_TRUE(baseline->HitTest({20000000, 4000000}, 0)) << "second measure's extension line 2";
  EXPECT_TRUE(baseline->HitTest({10000000, 2000000}, 0)) << "first measure's extension line 2";
  EXPECT_FALSE(baseline->HitTest({15000000, 2000000}, 0));
  EXPECT_FALSE(MakeBaseline({kFivePoints.begin(), kFivePoints.begin() + 2})->HitTest({0, 0}, 100000));

  std::vector<std::unique_ptr<TExtendPolygon>> lines;
  baseline->CollectLines(lines);
  ASSERT_EQ(lines.size(), 16u);
  // Each measure gives eight lines, so index 9 = 8 + 1 is the second extension line of the second
  // measure.
  EXPECT_EQ(lines[9]->GetPoints(), (std::vector<TPoint>{{20000000, 0}, {20000000, 8000000}}));
}

// Moving changes the stored points and mark 1 immediately, while the remaining marks are results
// of the last Draw and keep their old positions until the next one. Rotating turns the points but
// leaves the stored angle alone.
TEST(Baseline, MoveAndRotateTheStoredPointsAndTheBaseMark) {
  auto baseline = MakeBaseline(kFivePoints);
  baseline->Draw(1, 0);
  baseline->MoveBy(0, 0);
  EXPECT_EQ(baseline->GetPoint(2), (TPoint{10000000, 0}));
  baseline->MoveBy(100, 200);
  EXPECT_EQ(baseline->GetPoint(5), (TPoint{100, 8000200}));
  EXPECT_EQ(baseline->GetMark(1), (TPoint{100, 200}));
  EXPECT_EQ(baseline->GetMark(2), (TPoint{10000000, 0})) << "other marks follow at the next Draw";
  baseline->Draw(1, 0);
  EXPECT_EQ(baseline->GetMark(2), (TPoint{10000100, 200}));

  auto turned = MakeBaseline(kFivePoints);
  turned->Rotate(0, 0, 90);
  EXPECT_EQ(turned->GetPoint(2), (TPoint{0, 10000000}));
  EXPECT_EQ(turned->GetPoint(3), (TPoint{-5000000, 0}));
  EXPECT_EQ(turned->GetAngle(), 900000);
}

// The settings reach the inner dimension during the assignment, but its value text is laid out by
// Draw, so the text is checked after that call.
TEST(Baseline, AssignDataCopiesPointsAndTheText) {
  TDataBaseline source;
  source.SetPointCount(3);
  for (int i = 0; i < 3; ++i) source.SetPoint(kFivePoints[i], i + 1);
  source.SetAngle(900000);
  source.SetArrowLength(1000000);
  source.SetPrecision(1);
  source.SetText4("four");
  source.GetText()->SetHeight(555000);
  auto baseline = std::make_unique<TBaseline>();
  baseline->AssignData(&source);
  EXPECT_EQ(baseline->GetPoints(), source.GetPoints());
  EXPECT_EQ(baseline->GetMarkCount(), 4);
  EXPECT_EQ(baseline->GetText4(), "four");
  EXPECT_EQ(baseline->GetLinearText()->GetHeight(), 555000);
  EXPECT_EQ(baseline->GetInner().GetArrowLength(), 1000000);
  EXPECT_EQ(baseline->GetInner().GetPrecision(), 1);
  baseline->Draw(1, 0);
  EXPECT_EQ(baseline->GetLinearText()->GetText(), "1000.0");

  // AssignAll also carries laid-out results: the copy has the marks and the inner arrow tip
  // without having been drawn itself.
  TBaseline copy;
  copy.AssignAll(baseline.get());
  EXPECT_EQ(copy.GetMarks(), baseline->GetMarks());
  EXPECT_EQ(copy.GetInner().GetArrow2Tip(), (TPoint{10000000, 5000000}));
}

}  // namespace
}  // namespace board
