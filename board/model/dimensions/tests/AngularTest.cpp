/*
 * Checks the angular dimension against geometry that can be worked out by hand, mostly the x and y
 * axes with a location at 45 degrees. Helpers store four reference points and a location and run
 * Update, and the tests then read back the arcs, arrows, lines and text it produced. Later tests
 * cover hit testing, line collection, moving, copying and, through a fixture that records drawing
 * output, what Draw emits. Arc angles and text rotations are in 1/10000 degree, so 900000 is a
 * right angle.
 */
#include "board/model/dimensions/Angular.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// The exact distance is 7071067.8, rounded to a whole unit.
constexpr std::int32_t kR = 7071068;  // distance of (5000000, 5000000) from the origin

// Reference lines given point by point (the stored fields, then one Update).
void SetLines(TAngular& angular, TPoint p0, TPoint p1, TPoint p2, TPoint p3, TPoint location) {
  // The order matters: setting a point also resets later ones, so the points go in from first to
  // last and the location after them. In another order a later call would overwrite a value
  // already given.
  angular.SetRef0(p0);
  angular.SetRef1(p1);  // also moves point 2, point 3 and the location
  angular.SetRef2(p2);
  angular.SetRef3(p3);
  angular.SetLocation(location);
  angular.Update();
}

// The x axis and the y axis from the origin.
void SetAxes(TAngular& angular, TPoint location) {
  SetLines(angular, {0, 0}, {10000000, 0}, {0, 0}, {0, 10000000}, location);
}

// One location and the sector expected around it. Start and end run counterclockwise, so which
// reference line gets the first arrow depends on the quadrant.
struct SectorCase {
  const char* name;
  TPoint location;
  TPoint arrow1Tip, arrow2Tip;  // the sector's start and end on the circle
  TPoint extension1End, extension2End;
};

// Two crossing lines form four sectors, and the location picks the one to measure. The value is
// 90.0 in each case, as the axes are perpendicular.
TEST(Angular, SectorHoldingTheLocation) {
  const TPoint p1{10000000, 0};
  const TPoint p3{0, 10000000};
  // Extension lines run from an arrow tip to the far point of the reference line it lies on. In
  // the third quadrant the first one starts at (-kR, 0) and crosses the whole circle to reach
  // (10000000, 0).
  const SectorCase cases[] = {
      {"first quadrant", {5000000, 5000000}, {kR, 0}, {0, kR}, p1, p3},
      {"second quadrant", {-5000000, 5000000}, {0, kR}, {-kR, 0}, p3, p1},
      {"fourth quadrant wraps through 0", {5000000, -5000000}, {0, -kR}, {kR, 0}, p3, p1},
      {"third quadrant", {-5000000, -5000000}, {-kR, 0}, {0, -kR}, p1, p3},
  };
  for (const SectorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TAngular angular;
    SetAxes(angular, c.location);
    EXPECT_EQ(angular.GetText()->GetText(), "90.0");
    EXPECT_EQ(angular.GetArrow1Tip(), c.arrow1Tip);
    EXPECT_EQ(angular.GetArrow2Tip(), c.arrow2Tip);
    EXPECT_EQ(angular.GetExtensionLine1().GetStartPoint(), c.arrow1Tip);
    EXPECT_EQ(angular.GetExtensionLine1().GetEndPoint(), c.extension1End);
    EXPECT_EQ(angular.GetExtensionLine2().GetStartPoint(), c.arrow2Tip);
    EXPECT_EQ(angular.GetExtensionLine2().GetEndPoint(), c.extension2End);
    EXPECT_EQ(angular.GetArc1().GetCenter(), (TPoint{0, 0}));
    EXPECT_EQ(angular.GetArc1().GetRadius(), kR);
  }
}

// Two lines, p0 to p1 and p2 to p3, and the centre expected for the arcs.
struct VertexCase {
  const char* name;
  TPoint p0, p1, p2, p3;
  TPoint vertex;
};

TEST(Angular, VertexOfTheReferenceLines) {
  // The near-parallel case rises 69813 over 10000000, which is 0.4 degrees. In the general case y
  // = x meets x + y = 20000000 at (10000000, 10000000).
  const VertexCase cases[] = {
      {"parallel lines take point 0", {0, 0}, {10000000, 0}, {0, 5000000}, {10000000, 5000000}, {0, 0}},
      {"0.4 degrees apart counts as parallel", {0, 0}, {10000000, 0}, {0, 5000000}, {10000000, 5069813}, {0, 0}},
      {"first line vertical", {3000000, 0}, {3000000, 10000000}, {0, 0}, {10000000, 10000000}, {3000000, 3000000}},
      {"second line vertical", {0, 0}, {10000000, 10000000}, {3000000, 0}, {3000000, 10000000}, {3000000, 3000000}},
      {"general crossing", {0, 0}, {10000000, 10000000}, {20000000, 0}, {10000000, 10000000}, {10000000, 10000000}},
      // One degree apart, crossing some 5.7e10 away: no 32-bit vertex, so point 0.
      {"crossing out of range", {0, 0}, {10000000, 0}, {0, 1000000000}, {10000000, 1000174550}, {0, 0}},
  };
  for (const VertexCase& c : cases) {
    SCOPED_TRACE(c.name);
    TAngular angular;
    // The same location serves all cases, so differences in the centre come from the lines.
    SetLines(angular, c.p0, c.p1, c.p2, c.p3, {-12345678, 23456789});
    EXPECT_EQ(angular.GetArc1().GetCenter(), c.vertex);
    EXPECT_EQ(angular.GetConstructionArc().GetCenter(), c.vertex);
  }
}

TEST(Angular, CoincidentReferencePointsAreOneMilApart) {
  TAngular angular;
  // Points 0 and 1 coincide and give no direction. The layout is expected to use a point 10000
  // units to the right instead, which makes the first line horizontal and the angle 90 degrees.
  SetLines(angular, {0, 0}, {0, 0}, {0, 0}, {0, 10000000}, {5000000, 5000000});
  EXPECT_EQ(angular.GetRef1(), (TPoint{0, 0}));  // the stored point stays
  EXPECT_EQ(angular.GetExtensionLine1().GetEndPoint(), (TPoint{10000, 0}));
  EXPECT_EQ(angular.GetText()->GetText(), "90.0");
}

TEST(Angular, ValueInDegreesOrRadians) {
  TAngular angular;
  angular.SetUnit(kAngularRadians);
  SetAxes(angular, {5000000, 5000000});
  // Half of pi is 1.5708, shown with one decimal by default.
  EXPECT_EQ(angular.GetText()->GetText(), "1.6");
  angular.SetPrecision(4);  // a plain store
  EXPECT_EQ(angular.GetText()->GetText(), "1.6");
  angular.Update();
  EXPECT_EQ(angular.GetText()->GetText(), "1.5708");
  angular.SetUnit(kAngularDegrees);
  // The location lies at about 11 degrees, inside the sector from 0 to 45, so that sector is
  // measured and not its 135-degree neighbour. The precision of 4 set earlier still applies.
  SetLines(angular, {0, 0}, {10000000, 0}, {0, 0}, {10000000, 10000000}, {5000000, 1000000});
  EXPECT_EQ(angular.GetText()->GetText(), "45.0000");
}

TEST(Angular, FittingTextOpensAGapAndKeepsTheArrowsInside) {
  TAngular angular;
  SetAxes(angular, {5000000, 5000000});
  // The default box (1502003 wide) fits the chord of 10000000 less 120 mil.
  EXPECT_EQ(angular.GetArc1().GetStartAngle(), 0);
  // The gap is centred on 45 degrees with 6.0625 to either side, giving 38.9375 and 51.0625. That
  // half gap is the angle whose tangent is 751001.5 / 7071068, half the box width over the radius.
  EXPECT_EQ(angular.GetArc1().GetEndAngle(), 389375);
  EXPECT_EQ(angular.GetArc2().GetStartAngle(), 510625);
  EXPECT_EQ(angular.GetArc2().GetEndAngle(), 900000);
  // Each tail lies 2000000 from its tip along the tangent, towards the inside of the sector.
  EXPECT_EQ(angular.GetArrow1().GetTail(), (TPoint{kR, 2000000}));
  EXPECT_EQ(angular.GetArrow2().GetTail(), (TPoint{2000000, kR}));
  // Along the arc's tangent at 45 degrees, turned to read from the left.
  EXPECT_EQ(angular.GetText()->GetRotation(), 3150000);
  EXPECT_EQ(angular.GetText()->GetLocation(), (TPoint{4975008, 6031141}));
}

TEST(Angular, TextTooWideMovesTheArcsAndArrowsOutside) {
  TAngular angular;
  // Set before the layout runs. With 120 mil taken off as 1200000, the chord leaves 8800000, and
  // 9000000 no longer fits.
  angular.SetTextBoxWidth(9000000);
  SetAxes(angular, {5000000, 5000000});
  // The arcs become 15-degree stubs outside the sector: one from -15 degrees up to its start, the
  // other from 90 to 105.
  EXPECT_EQ(angular.GetArc1().GetStartAngle(), -150000);  // kept negative by the arc's setter
  EXPECT_EQ(angular.GetArc1().GetEndAngle(), 3600000);
  EXPECT_EQ(angular.GetArc2().GetStartAngle(), 900000);
  EXPECT_EQ(angular.GetArc2().GetEndAngle(), 1050000);
  // The tips stay where they were; the tails now point away from the sector, the reverse of the
  // fitting case.
  EXPECT_EQ(angular.GetArrow1().GetTail(), (TPoint{kR, -2000000}));
  EXPECT_EQ(angular.GetArrow2().GetTail(), (TPoint{-2000000, kR}));
  EXPECT_EQ(angular.GetText()->GetRotation(), 2550000);  // -105 degrees plus a turn
  EXPECT_EQ(angular.GetText()->GetLocation(), (TPoint{4346666, 5906382}));
}

TEST(Angular, ConstructionIsTheRestOfTheCircleAndBothLines) {
  TAngular angular;
  SetAxes(angular, {5000000, 5000000});
  // The sector takes 0 to 90 degrees, so the construction arc covers the remaining 270.
  EXPECT_EQ(angular.GetConstructionArc().GetStartAngle(), 900000);
  EXPECT_EQ(angular.GetConstructionArc().GetEndAngle(), 3600000);
  EXPECT_EQ(angular.GetConstructionArc().GetWidth(), 50000);
  // Each construction line is a full diameter along its reference line.
  EXPECT_EQ(angular.GetConstructionLine1().GetStartPoint(), (TPoint{kR, 0}));
  EXPECT_EQ(angular.GetConstructionLine1().GetEndPoint(), (TPoint{-kR, 0}));
  EXPECT_EQ(angular.GetConstructionLine2().GetStartPoint(), (TPoint{0, kR}));
  EXPECT_EQ(angular.GetConstructionLine2().GetEndPoint(), (TPoint{0, -kR}));

  // The box takes the construction in only while it is shown.
  angular.UpdateOutline(nullptr, nullptr);
  // The visible parts lie in the first quadrant, so the box reaches left of the y axis by little
  // more than line widths.
  EXPECT_GT(angular.GetBox().Left, -200000);
  angular.SetShowConstruction(1);
  // The flag alone changes the box; UpdateOutline is not called again.
  const TRect box = angular.GetBox();
  EXPECT_EQ(box.Left, -kR - 25000);  // half the construction width
  EXPECT_EQ(box.Bottom, -kR - 25000);
}

TEST(Angular, PlacementSettersFollowTheClicks) {
  TAngular angular;
  angular.SetRef0({1, 2});
  angular.SetRef1({10000000, 0});
  // After the second click the second line starts out as a copy of the first, and the location
  // sits at the latest point.
  EXPECT_EQ(angular.GetRef2(), (TPoint{1, 2}));
  EXPECT_EQ(angular.GetRef3(), (TPoint{10000000, 0}));
  EXPECT_EQ(angular.GetLocation(), (TPoint{10000000, 0}));
  angular.SetRef2({0, 5000000});
  // Setting point 2 puts point 3 back at the first point, (1, 2), and takes the location along.
  EXPECT_EQ(angular.GetRef3(), (TPoint{1, 2}));
  EXPECT_EQ(angular.GetLocation(), (TPoint{0, 5000000}));
  angular.SetRef3({0, 10000000});
  EXPECT_EQ(angular.GetLocation(), (TPoint{0, 10000000}));
  angular.SetLocation({3, 4});
  // The location is the last in the chain, so setting it moves no reference point.
  EXPECT_EQ(angular.GetRef3(), (TPoint{0, 10000000}));
}

TEST(Angular, ArcsFollowTheVertexWhenTheLocationStays) {
  TAngular angular;
  SetAxes(angular, {5000000, 5000000});
  // Moving the first line's start moves the vertex, not the location.
  angular.SetRef0({0, -5000000});
  EXPECT_EQ(angular.GetLocation(), (TPoint{5000000, 5000000}));
  EXPECT_EQ(angular.GetArc1().GetCenter(), (TPoint{0, -5000000}));
  // The distance from (0, -5000000) to (5000000, 5000000), the root of 5000000 squared plus
  // 10000000 squared.
  EXPECT_EQ(angular.GetArc1().GetRadius(), 11180340);
  EXPECT_EQ(angular.GetArrow1Tip(), (TPoint{10000000, 0}));  // on the first line at point 1
}

TEST(Angular, HitTestPartsThenArcs) {
  TAngular angular;
  SetAxes(angular, {5000000, 5000000});
  // Outlines are built before the hit tests; neither a canvas nor a view is needed for this.
  angular.UpdateOutline(nullptr, nullptr);
  struct Hit {
    const char* name;
    TPoint point;
    bool hit;
  } hits[] = {
      {"extension line", {8500000, 0}, true},
      {"arrow shaft", {kR, 1000000}, true},
      {"first arc at 20 degrees", {6644630, 2418448}, true},
      {"inside the circle", {2000000, 2000000}, false},
      {"outside the circle", {9000000, 9000000}, false},
  };
  // With a distance of 0 a hit has to come from the width of the part itself. The two misses lie
  // about 2.8 and 12.7 million from the centre, well off the circle of 7.07 million.
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.name);
    EXPECT_EQ(angular.HitTest(h.point, 0), h.hit);
  }
}

TEST(Angular, CollectLinesSplitsLinesAndArcs) {
  TAngular angular;
  SetAxes(angular, {5000000, 5000000});
  std::vector<std::unique_ptr<TExtendPolygon>> lines;
  std::vector<std::unique_ptr<TPCBBoardOutLine>> arcs;
  angular.CollectLines(lines, arcs);
  // Two extension lines, and three lines for each arrow: a shaft and two barbs.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0]->GetPoints(), (std::vector<TPoint>{{kR, 0}, {10000000, 0}}));
  ASSERT_EQ(arcs.size(), 2u);
  // Each arc arrives as an outline of its own, here with a single segment marked as an arc.
  ASSERT_EQ(arcs[0]->GetLineCount(), 1);
  EXPECT_EQ(arcs[0]->GetLine(0)->GetIsArc(), 1);
  EXPECT_EQ(arcs[0]->GetLine(0)->GetStartPoint(), (TPoint{kR, 0}));
}

TEST(Angular, MoveAndRotate) {
  TAngular angular;
  SetAxes(angular, {5000000, 5000000});
  angular.MoveBy(100, -200);
  EXPECT_EQ(angular.GetRef3(), (TPoint{100, 9999800}));
  EXPECT_EQ(angular.GetLocation(), (TPoint{5000100, 4999800}));
  EXPECT_EQ(angular.GetArrow1Tip(), (TPoint{kR + 100, -200}));
  EXPECT_EQ(angular.GetArc2().GetCenter(), (TPoint{100, -200}));
  // Laying out again would undo the move if the parts had shifted without the stored points.
  angular.Update();  // the same layout from the moved points
  EXPECT_EQ(angular.GetArrow1Tip(), (TPoint{kR + 100, -200}));
  EXPECT_EQ(angular.GetText()->GetLocation(), (TPoint{4975108, 6030941}));

  TAngular turned;
  SetAxes(turned, {5000000, 5000000});
  turned.Rotate(0, 0, 90);
  // A positive angle turns counterclockwise: the point on the x axis lands on the y axis.
  EXPECT_EQ(turned.GetRef1(), (TPoint{0, 10000000}));
  EXPECT_EQ(turned.GetLocation(), (TPoint{-5000000, 5000000}));
  EXPECT_EQ(turned.GetArrow1Tip(), (TPoint{0, kR}));
  // 315 plus 90 is 405 degrees, kept within one turn as 45.
  EXPECT_EQ(turned.GetText()->GetRotation(), 450000);
  turned.Update();
  EXPECT_EQ(turned.GetArrow1Tip(), (TPoint{0, kR}));
  EXPECT_EQ(turned.GetText()->GetText(), "90.0");
}

TEST(Angular, AssignDataHandsSettingsToThePartsAndAssignKeepsStrings) {
  TAngular source;
  source.SetArrowLineWidth(300000);
  source.SetExtensionLineWidth(250000);
  source.SetLocked(1);
  source.SetArrowFlag(0);
  source.SetSuffix("deg");
  SetAxes(source, {5000000, 5000000});

  TAngular copy;
  // Widths, lock and arrow flag must reach the parts and not just the fields, and the arrow tip
  // below shows that the layout ran as well.
  copy.AssignData(&source);
  EXPECT_EQ(copy.GetArc1().GetWidth(), 300000);
  EXPECT_EQ(copy.GetArrow2().GetWidth(), 300000);
  EXPECT_EQ(copy.GetExtensionLine1().GetWidth(), 250000);
  EXPECT_EQ(copy.GetArc1().GetLocked(), 1);
  EXPECT_EQ(copy.GetArrow1().GetArrowFlag(), 0);
  EXPECT_EQ(copy.GetArrow1Tip(), (TPoint{kR, 0}));
  EXPECT_EQ(copy.GetText()->GetText(), "90.0");  // the suffix is not shown

  TDataAngular empty;
  // Copying from a default object resets the points to zero but leaves the suffix, since an empty
  // string does not replace a filled one.
  copy.Assign(&empty);
  EXPECT_EQ(copy.GetSuffix(), "deg");
  EXPECT_EQ(copy.GetRef1(), (TPoint{0, 0}));
}

// ---- drawing ----

class AngularContext : public ::testing::Test, protected FillShapeTestContext {
 protected:
  // Counts recorded drawing lines that begin with "Arc "; searching backwards from position 0 can
  // match nowhere but at the start.
  std::size_t ArcsDrawn() const {
    std::size_t n = 0;
    for (const std::string& line : buffer_.Lines())
      if (line.rfind("Arc ", 0) == 0) ++n;
    return n;
  }
};

TEST_F(AngularContext, ConstructionIsDrawnWhilePlacedOrSelected) {
  TAngular angular;
  SetAxes(angular, {5000000, 5000000});
  angular.Draw(1, 0);
  // The two dimension arcs alone; a third arc in the later counts is the construction arc.
  EXPECT_EQ(ArcsDrawn(), 2u);
  // The buffer accumulates output, so it is emptied before the next Draw is counted.
  buffer_.Clear();
  angular.SetSelected(1);
  angular.Draw(1, 0);
  EXPECT_EQ(ArcsDrawn(), 3u);
  buffer_.Clear();
  // Deselected first, so the third arc can come from the construction flag alone.
  angular.SetSelected(0);
  angular.SetShowConstruction(1);
  angular.Draw(1, 0);
  EXPECT_EQ(ArcsDrawn(), 3u);
}

}  // namespace
}  // namespace board
