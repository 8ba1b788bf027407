/*
 * Checks how radial and radial-diameter dimensions are laid out on a circle or arc and how their
 * parts follow. LayoutRadial turns a pick point into a snapped direction, giving the rim point and
 * the arrow tail; TRadial and TRadialDiameter build their arrows, leader and value text on such a
 * layout. The dimensions refer to the measured object by pointer, so a change to it shows only
 * after Update, and the object must outlive its use. Attaching an object and setting the angle
 * step store values without a layout, while setters such as those for the pick point and precision
 * lay out at once. Lengths are in 1/10000 mil, with y pointing up.
 */
#include "board/model/dimensions/Radial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// The layer matters beyond drawing: it takes part in deciding which kind of measured object is
// recorded on attachment. The default is an overlay layer, so a test that needs copper has to ask
// for it.
TPCBCircle MakeCircle(TPoint centre, std::int32_t radius, std::int32_t layer = kTopOverlay) {
  TPCBCircle circle;
  circle.SetCenter(centre);
  circle.SetRadius(radius);
  circle.SetLayer(layer);
  return circle;
}

// Angles in 1/10000 degree, through the setters.
TPCBArc MakeArc(TPoint centre, std::int32_t radius, std::int32_t start, std::int32_t end,
                std::int32_t layer = kTopOverlay) {
  TPCBArc arc;
  arc.SetCenter(centre);
  arc.SetStartAngle(start);
  arc.SetEndAngle(end);
  arc.SetRadius(radius);
  arc.SetLayer(layer);
  return arc;
}

// A radial on a circle of radius 1000000 about the origin, laid out from the
// given text and pick points with a 15-degree step.
struct RadialOnCircle {
  // The radial keeps the address of this member. Declaring the circle first means it is destroyed
  // last, and a copied or moved fixture would still point at the old circle.
  TPCBCircle circle = MakeCircle({0, 0}, 1000000);
  TRadial radial;
  RadialOnCircle(TPoint text, TPoint pick, std::int32_t step = 150000) {
    // Circle, step and text box are stored first so that the layout run by the final SetPickPoint
    // sees them. The tests then read the parts without calling Update.
    radial.SetCircle(&circle);
    radial.SetAngleStep(step);
    radial.SetTextBoxWidth(1000000);
    radial.SetTextBoxHeight(400000);
    radial.SetTextPoint(text);
    radial.SetPickPoint(pick);
  }
};

// ---- layout ----

struct LayoutCase {
  const char* name;
  bool circle;  // else an arc from `start` to `end` (1/10000 degree)
  std::int32_t start, end;
  TPoint pick;
  std::int32_t step;
  // The rim is where the arrow touches the object; the tail lies in the same direction at the pick
  // point's distance from the centre.
  TPoint rim, tail;
};

// Only the direction of the pick is snapped; its distance is kept. The pick (1000000, 2000000) is
// 2236068 from the centre at 63.43 degrees. Snapped to 60, the rim is (500000, 866025) and the
// tail (1118034, 1936492).
TEST(RadialLayout, SnapsThePickDirectionAndKeepsItInTheRange) {
  // A direction outside an arc's range goes to the end it lies nearer to. At the far end it falls
  // back to the last step strictly inside: 75 for an arc ending at 90, which puts the rim at
  // (258819, 965926). At the start it lands on the start angle itself.
  const LayoutCase cases[] = {
      {"on a step", true, 0, 0, {0, 3000000}, 150000, {0, 1000000}, {0, 3000000}},
      {"63.43 snaps to 60", true, 0, 0, {1000000, 2000000}, 150000, {500000, 866025}, {1118034, 1936492}},
      // 120 lies past the end of 0..90; 90 itself still counts as past it.
      {"past the end", false, 0, 900000, {-1000000, 1732051}, 150000, {258819, 965926}, {517638, 1931852}},
      // The last whole step inside 0..100 is 90, not the nearest step to 100.
      {"past the end, off the step", false, 0, 1000000, {-1000000, 1732051}, 150000, {0, 1000000}, {0, 2000000}},
      // 300 lies between the opposite of the middle (225) and the start.
      {"before the start", false, 0, 900000, {1000000, -1732051}, 150000, {1000000, 0}, {2000000, 0}},
      // An arc from 270 through 0 to 90: 180 is past its end.
      {"wrapping arc", false, 2700000, 900000, {-2000000, 0}, 150000, {258819, 965926}, {517638, 1931852}},
      {"no step lays out at 0 degrees", true, 0, 0, {0, 3000000}, 0, {1000000, 0}, {3000000, 0}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both shapes are built for every row, but the one not wanted is passed as null, since a
    // circle would take precedence over an arc.
    const TPCBCircle circle = MakeCircle({0, 0}, 1000000);
    const TPCBArc arc = MakeArc({0, 0}, 1000000, c.start, c.end);
    const TRadialLayout layout =
        LayoutRadial(c.circle ? nullptr : &arc, c.circle ? &circle : nullptr, {0, 0}, c.pick, c.step);
    EXPECT_EQ(layout.Centre, (TPoint{0, 0}));
    EXPECT_EQ(layout.Radius, 1000000);
    EXPECT_EQ(layout.Rim, c.rim);
    EXPECT_EQ(layout.Tail, c.tail);
  }
}

// The first point argument matters only when nothing is attached: it then serves as the centre
// with radius 0, so the rim coincides with it. The pick lies 1000000 straight above (7, 8), which
// fits a 15-degree step, and the tail therefore equals the pick.
TEST(RadialLayout, CircleWinsOverArcAndNothingAttachedCentresOnTheRimPoint) {
  const TPCBCircle circle = MakeCircle({5000000, 0}, 2000000);
  const TPCBArc arc = MakeArc({0, 0}, 1000000, 0, 900000);
  const TRadialLayout both = LayoutRadial(&arc, &circle, {0, 0}, {5000000, 4000000}, 150000);
  EXPECT_EQ(both.Centre, (TPoint{5000000, 0}));
  EXPECT_EQ(both.Rim, (TPoint{5000000, 2000000}));

  const TRadialLayout none = LayoutRadial(nullptr, nullptr, {7, 8}, {7, 1000008}, 150000);
  EXPECT_EQ(none.Radius, 0);
  EXPECT_EQ(none.Rim, (TPoint{7, 8}));
  EXPECT_EQ(none.Tail, (TPoint{7, 1000008}));
}

// ---- the radial ----

TEST(Radial, ArrowPointsAtTheRimFromThePickPoint) {
  // The barbs start 2000000 back from the tip, at y = 1000000 + 2000000, and 2000000 * tan(15) =
  // 535898 to either side. The pick is already at 90 degrees, so snapping does not move the tail.
  RadialOnCircle r({-5000000, 3000000}, {0, 3000000});
  const TArrow& arrow = r.radial.GetArrow();
  EXPECT_EQ(arrow.GetTail(), (TPoint{0, 3000000}));
  EXPECT_EQ(arrow.GetTip(), (TPoint{0, 1000000}));
  // 15-degree barbs whose projection on the shaft is the arrow size.
  EXPECT_EQ(arrow.GetBarb1().GetStartPoint(), (TPoint{535898, 3000000}));
  EXPECT_EQ(arrow.GetBarb2().GetStartPoint(), (TPoint{-535898, 3000000}));
  EXPECT_EQ(arrow.GetBarb1().GetEndPoint(), (TPoint{0, 1000000}));
  EXPECT_EQ(r.radial.GetRimPoint(), (TPoint{0, 1000000}));
}

struct LeaderCase {
  const char* name;
  TPoint text;
  std::int32_t step;
  // The leader runs from the text side to the arrow's tail; the text location is listed separately
  // because it can differ from the leader's start by the box width.
  TPoint leaderStart, leaderEnd, textLocation;
};

// Text left of the tail is shifted by its box width, -5000000 - 1000000 = -6000000, so that it
// ends where the leader begins. A text point closer to the centre than the radius collapses the
// leader onto the tail and puts the text there.
TEST(Radial, LeaderAndTextPlacement) {
  // In the last row the distance from the tail (3000000, 0) to the text point is sqrt(8000000^2 +
  // 3000000^2) = 8544004, which added to the tail's x gives 11544004.
  const LeaderCase cases[] = {
      // The tail lies right of the text point: the text ends at the leader's start.
      {"text left of the tail", {-5000000, 3000000}, 150000, {-5000000, 3000000}, {0, 3000000}, {-6000000, 3000000}},
      {"text right of the tail", {5000000, 4000000}, 150000, {5000000, 4000000}, {0, 3000000}, {5000000, 4000000}},
      {"text point inside the circle", {100000, 0}, 150000, {0, 3000000}, {0, 3000000}, {0, 3000000}},
      // No step: the arrow sits at 0 degrees and the leader runs to the right of
      // the tail as far as the text point is from it.
      {"horizontal layout", {-5000000, 3000000}, 0, {11544004, 0}, {3000000, 0}, {11544004, 0}},
  };
  for (const LeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    RadialOnCircle r(c.text, {0, 3000000}, c.step);
    EXPECT_EQ(r.radial.GetLeader().GetStartPoint(), c.leaderStart);
    EXPECT_EQ(r.radial.GetLeaderEnd(), c.leaderEnd);
    EXPECT_EQ(r.radial.GetText()->GetLocation(), c.textLocation);
  }
}

struct ValueCase {
  const char* name;
  std::uint8_t unit;
  std::uint8_t precision;
  const char* suffix;
  // The two expected texts come from the same circle, the second with the doubled value.
  const char* radial;
  const char* diameter;
};

// A radius of 1000000 units is 100 mils or 2.54 mm. The diameter is doubled before rounding: with
// no decimals the radius prints as 3, but the diameter, 5.08, prints as 5 and not 6. The suffix is
// part of the value text here.
TEST(Radial, ValueTextInEachUnitAndPrecision) {
  const ValueCase cases[] = {
      {"mils", 0, 2, "", "100.00", "200.00"},
      {"millimetres", 1, 2, "", "2.54", "5.08"},
      {"millimetres, three decimals", 1, 3, "", "2.540", "5.080"},
      {"millimetres, no decimals", 1, 0, "", "3", "5"},
      {"inches show mils", 2, 2, "", "100.00", "200.00"},
      {"centimetres show mils", 3, 1, "", "100.0", "200.0"},
      {"automatic shows mils", 4, 2, "mil", "100.00mil", "200.00mil"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPCBCircle circle = MakeCircle({0, 0}, 1000000);
    TRadial radial;
    radial.SetCircle(&circle);
    radial.SetUnit(c.unit);
    radial.SetSuffix(c.suffix);
    radial.SetAngleStep(150000);
    radial.SetPrecision(c.precision);
    // The explicit Update is needed because attaching the circle and setting the step do not lay
    // out.
    radial.Update();
    EXPECT_EQ(radial.GetText()->GetText(), c.radial);

    TRadialDiameter diameter;
    diameter.SetCircle(&circle);
    diameter.SetUnit(c.unit);
    diameter.SetSuffix(c.suffix);
    diameter.SetPrecision(c.precision);
    diameter.Update();
    EXPECT_EQ(diameter.GetText()->GetText(), c.diameter);
  }
}

// Attaching records the object's kind, id and net. The arc on the top layer counts as copper and
// passes its net 3 on; the overlay circle records net 0 although its own net id is 4.
TEST(Radial, AttachingSetsKindIdAndNetWithoutUpdating) {
  TPCBArc copperArc = MakeArc({0, 0}, 1000000, 0, 900000, kTopLayer);
  copperArc.SetId(7);
  copperArc.SetNetID(3);
  TPCBCircle silkCircle = MakeCircle({0, 0}, 2000000);
  silkCircle.SetId(9);
  silkCircle.SetNetID(4);

  TRadial radial;
  radial.SetArc(&copperArc);
  EXPECT_EQ(radial.GetMeasuredKind(), kMeasuredCopperArc);
  EXPECT_EQ(radial.GetMeasuredId(), 7);
  EXPECT_EQ(radial.GetMeasuredNetId(), 3);
  EXPECT_EQ(radial.GetText()->GetText(), "0.00");  // not updated

  radial.SetCircle(&silkCircle);
  EXPECT_EQ(radial.GetMeasuredKind(), kMeasuredCircle);
  EXPECT_EQ(radial.GetMeasuredId(), 9);
  EXPECT_EQ(radial.GetMeasuredNetId(), 0);

  // Forgetting the arc clears the kind although the circle stays attached.
  radial.SetArc(nullptr);
  EXPECT_EQ(radial.GetMeasuredKind(), kMeasuredNothing);
  EXPECT_EQ(radial.GetMeasuredId(), 0);
  EXPECT_EQ(radial.GetMeasuredCircle(), &silkCircle);
  radial.SetAngleStep(150000);
  radial.Update();
  // The circle is still measured after the arc was cleared: its radius of 2000000 units gives 200
  // mils. The layout goes by the attached pointers, not by the recorded kind.
  EXPECT_EQ(radial.GetText()->GetText(), "200.00");
}

// The object can change after attachment without the radial noticing; Update reads it again. With
// centre (1000000, 0) and radius 2000000, the rim at 105 degrees has x = 1000000 - 517638 =
// 482362.
TEST(Radial, UpdateFollowsTheAttachedObject) {
  RadialOnCircle r({-5000000, 3000000}, {0, 3000000});
  r.circle.MoveBy(1000000, 0);
  r.circle.SetRadius(2000000);
  r.radial.Update();
  // The pick point now lies at about 108.4 degrees from the centre, snapped to 105.
  EXPECT_EQ(r.radial.GetRimPoint(), (TPoint{482362, 1931852}));
  EXPECT_EQ(r.radial.GetText()->GetText(), "200.00");
}

// The stored settings and those of the parts can differ in a new radial: 200000 is stored while
// the leader is 100000 wide. A setter given the value already stored passes nothing on, so it
// cannot be used to force the parts into line.
TEST(Radial, SettersStoreOnlyChangesAndPassValuesToTheParts) {
  TRadial radial;
  EXPECT_EQ(radial.GetArrowLineWidth(), 200000);
  EXPECT_EQ(radial.GetLeader().GetWidth(), 100000);  // the parts keep their own defaults
  radial.SetArrowLineWidth(200000);  // the stored value: nothing is passed on
  EXPECT_EQ(radial.GetLeader().GetWidth(), 100000);
  radial.SetArrowLineWidth(300000);
  radial.SetArrowSize(3000000);
  radial.SetLayer(kTopOverlay);
  radial.SetSelected(1);
  EXPECT_EQ(radial.GetLeader().GetWidth(), 300000);
  EXPECT_EQ(radial.GetArrow().GetWidth(), 300000);
  EXPECT_EQ(radial.GetArrow().GetSize(), 3000000);
  EXPECT_EQ(radial.GetLeader().GetLayer(), kTopOverlay);
  EXPECT_EQ(radial.GetText()->GetLayer(), kTopOverlay);
  // The flag is read from the shaft to show that the arrow hands it down to its own lines.
  EXPECT_EQ(radial.GetArrow().GetShaft().GetSelected(), 1);
  EXPECT_EQ(radial.GetText()->GetSelected(), 1);

  // SetAngleStep is a plain store; SetPrecision lays out again.
  TPCBCircle circle = MakeCircle({0, 0}, 1000000);
  radial.SetCircle(&circle);
  radial.SetAngleStep(150000);
  EXPECT_EQ(radial.GetText()->GetText(), "0.00");
  radial.SetPrecision(1);
  EXPECT_EQ(radial.GetText()->GetText(), "100.0");
}

// The assignment gives the parts the source's widths and sizes and then lays out, so the text and
// the arrow tip are correct without a separate Update.
TEST(Radial, AssignDataGivesStoredWidthsAndSizesToTheParts) {
  TPCBCircle circle = MakeCircle({0, 0}, 1000000);
  RadialOnCircle source({-5000000, 3000000}, {0, 3000000});
  source.radial.SetArrowLineWidth(300000);
  source.radial.SetArrowSize(3000000);
  source.radial.SetLayer(kTopOverlay);
  source.radial.SetSuffix("mil");
  source.radial.SetId(4);

  TRadial copy;
  // The destination is attached to a circle of the same centre and radius beforehand, which gives
  // the layout after the assignment something to measure.
  copy.SetCircle(&circle);
  copy.AssignData(&source.radial);
  EXPECT_EQ(copy.GetId(), 4);
  EXPECT_EQ(copy.GetArrow().GetSize(), 3000000);
  EXPECT_EQ(copy.GetArrow().GetWidth(), 300000);
  EXPECT_EQ(copy.GetLeader().GetWidth(), 300000);
  EXPECT_EQ(copy.GetLeader().GetLayer(), kTopOverlay);
  EXPECT_EQ(copy.GetText()->GetText(), "100.00mil");
  EXPECT_EQ(copy.GetArrow().GetTip(), (TPoint{0, 1000000}));

  // An empty suffix does not empty the destination's.
  TDataRadial empty;
  copy.Assign(&empty);
  EXPECT_EQ(copy.GetSuffix(), "mil");
}

// AssignAll and Swap pass on the pointers, not copies of the circle or arc, so both dimensions may
// refer to one object. Selection is left out of AssignAll.
TEST(Radial, AssignAllAndSwapCarryTheAttachedObjects) {
  RadialOnCircle a({-5000000, 3000000}, {0, 3000000});
  TPCBArc arc = MakeArc({0, 0}, 500000, 0, 1800000);
  TRadial b;
  b.SetArc(&arc);
  b.SetAngleStep(150000);
  b.SetPickPoint({0, 2000000});
  a.radial.SetSelected(1);

  TRadial copy;
  copy.AssignAll(&a.radial);
  EXPECT_EQ(copy.GetMeasuredCircle(), &a.circle);
  EXPECT_EQ(copy.GetSelected(), 0);
  EXPECT_EQ(copy.GetArrow().GetTip(), (TPoint{0, 1000000}));

  // After the swap a measures the arc of radius 500000, or 50 mils, and b the circle of 100 mils.
  // Both texts are current without an Update.
  a.radial.Swap(&b);
  EXPECT_EQ(a.radial.GetMeasuredArc(), &arc);
  EXPECT_EQ(a.radial.GetText()->GetText(), "50.00");
  EXPECT_EQ(b.GetMeasuredCircle(), &a.circle);
  EXPECT_EQ(b.GetText()->GetText(), "100.00");
}

// The edges come from different parts: the text on the left, half the leader's width above it
// (3000000 + 50000), a barb plus half a line on the right (535898 + 50000) and the arrow tip below
// (1000000 - 50000).
TEST(Radial, BoxAndHitTestOverTheParts) {
  RadialOnCircle r({-5000000, 3000000}, {0, 3000000});
  // The hit tests below work on outlines, which have to be built first.
  r.radial.UpdateOutline(nullptr, nullptr);
  // The text box: 1000000 wide, 400000 down from (-6000000, 3000000); the
  // leader and arrow lines 10 mil wide (the parts' own default); the barbs reach
  // 535898 to either side of the shaft.
  EXPECT_EQ(r.radial.GetBox(), (TRect{-6000000, 3050000, 585898, 950000}));

  struct Hit {
    const char* name;
    TPoint point;
    std::int32_t distance;
    bool hit;
  } hits[] = {
      {"leader", {-2500000, 3020000}, 0, true},
      {"arrow shaft", {30000, 2000000}, 0, true},
      {"value text", {-5500000, 2800000}, 0, true},
      {"beside the leader", {-2500000, 3200000}, 0, false},
      {"beside the leader within the distance", {-2500000, 3200000}, 150000, true},
      {"inside the circle", {0, 0}, 0, false},
  };
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.name);
    EXPECT_EQ(r.radial.HitTest(h.point, h.distance), h.hit);
  }
}

// The four lines are the leader and the arrow's shaft and two barbs; the value text is left out.
// The shaft at index 1 runs from tail to tip.
TEST(Radial, CollectLinesGivesLeaderThenArrow) {
  RadialOnCircle r({-5000000, 3000000}, {0, 3000000});
  std::vector<std::unique_ptr<TExtendPolygon>> lines;
  r.radial.CollectLines(lines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->GetPoints(), (std::vector<TPoint>{{-5000000, 3000000}, {0, 3000000}}));
  EXPECT_EQ(lines[1]->GetPoints(), (std::vector<TPoint>{{0, 3000000}, {0, 1000000}}));
}

// Moving and rotating affect the dimension's stored points and parts together but leave the
// measured circle where it was, so the parts are checked before any new layout on the circle.
TEST(Radial, MoveAndRotateTakeStoredPointsAndPartsButNotTheObject) {
  RadialOnCircle r({-5000000, 3000000}, {0, 3000000});
  r.radial.MoveBy(100, -200);
  EXPECT_EQ(r.radial.GetTextPoint(), (TPoint{-4999900, 2999800}));
  EXPECT_EQ(r.radial.GetPickPoint(), (TPoint{100, 2999800}));
  EXPECT_EQ(r.radial.GetRimPoint(), (TPoint{100, 999800}));
  EXPECT_EQ(r.radial.GetLeaderEnd(), (TPoint{100, 2999800}));
  EXPECT_EQ(r.radial.GetArrow().GetTip(), (TPoint{100, 999800}));
  EXPECT_EQ(r.radial.GetText()->GetLocation(), (TPoint{-5999900, 2999800}));
  EXPECT_EQ(r.circle.GetCenter(), (TPoint{0, 0}));

  // Starts from a new fixture, because the first one has already been moved away from its circle.
  RadialOnCircle t({-5000000, 3000000}, {0, 3000000});
  t.radial.Rotate(0, 0, 90);
  EXPECT_EQ(t.radial.GetPickPoint(), (TPoint{-3000000, 0}));
  EXPECT_EQ(t.radial.GetTextPoint(), (TPoint{-3000000, -5000000}));
  EXPECT_EQ(t.radial.GetArrow().GetTip(), (TPoint{-1000000, 0}));
  EXPECT_EQ(t.radial.GetLeader().GetStartPoint(), (TPoint{-3000000, -5000000}));
  EXPECT_EQ(t.radial.GetText()->GetRotation(), 900000);
  // A later Update lays it out on the circle again from the turned points.
  t.radial.Update();
  EXPECT_EQ(t.radial.GetArrow().GetTip(), (TPoint{-1000000, 0}));
}

// ---- the radial diameter ----

TEST(RadialDiameter, SecondArrowStandsOutsideTheFarSide) {
  TPCBCircle circle = MakeCircle({0, 0}, 1000000);
  TRadialDiameter d;
  EXPECT_EQ(d.GetAngleStep(), 150000);
  EXPECT_EQ(d.GetArrowLength(), 3000000);
  d.SetCircle(&circle);
  d.SetTextPoint({-5000000, 3000000});
  d.SetPickPoint({0, 3000000});
  EXPECT_EQ(d.GetArrow1().GetTail(), (TPoint{0, 3000000}));
  EXPECT_EQ(d.GetArrow1().GetTip(), (TPoint{0, 1000000}));
  EXPECT_EQ(d.GetArrow2().GetTip(), (TPoint{0, -1000000}));
  EXPECT_EQ(d.GetArrow2().GetTail(), (TPoint{0, -4000000}));
  EXPECT_EQ(d.GetText()->GetText(), "200.00");

  // At 60 degrees; the second arrow takes its directions from the rounded first.
  d.SetPickPoint({1000000, 2000000});
  EXPECT_EQ(d.GetArrow1().GetTip(), (TPoint{500000, 866025}));
  EXPECT_EQ(d.GetArrow2().GetTip(), (TPoint{-500000, -866026}));
  EXPECT_EQ(d.GetArrow2().GetTail(), (TPoint{-1999999, -3464103}));
}

// The bottom edge is the second arrow's tail less half a line width, -4000000 - 50000. The centre
// of the circle is not hit because the arrows stop at the rim from outside.
TEST(RadialDiameter, PartsHitTestAndCollectLines) {
  TPCBCircle circle = MakeCircle({0, 0}, 1000000);
  TRadialDiameter d;
  d.SetCircle(&circle);
  d.SetTextBoxWidth(1000000);
  d.SetTextBoxHeight(400000);
  d.SetTextPoint({-5000000, 3000000});
  d.SetPickPoint({0, 3000000});
  d.UpdateOutline(nullptr, nullptr);
  EXPECT_TRUE(d.HitTest({0, -3000000}, 0));  // Arrow2's shaft
  EXPECT_TRUE(d.HitTest({-2500000, 3000000}, 0));
  EXPECT_FALSE(d.HitTest({0, 0}, 0));
  EXPECT_EQ(d.GetBox(), (TRect{-6000000, 3050000, 535898 + 50000, -4050000}));

  std::vector<std::unique_ptr<TExtendPolygon>> lines;
  d.CollectLines(lines);
  // Two arrows of three lines and one leader make seven. The leader comes last here, at index 6,
  // while TRadial puts it first, so indices cannot be shared between the two.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3]->GetPoints(), (std::vector<TPoint>{{0, -4000000}, {0, -1000000}}));
  EXPECT_EQ(lines[6]->GetPoints(), (std::vector<TPoint>{{-5000000, 3000000}, {0, 3000000}}));
}

// The copy takes over the pointer to the arc along with the recorded kind and id. The arc is on
// the overlay layer, so its kind is the plain arc rather than the copper one.
TEST(RadialDiameter, AssignAllKeepsWhatTheSourceMeasures) {
  TPCBArc arc = MakeArc({0, 0}, 1000000, 0, 1800000);
  arc.SetId(12);
  TRadialDiameter source;
  source.SetArc(&arc);
  TRadialDiameter copy;
  copy.AssignAll(&source);
  EXPECT_EQ(copy.GetMeasuredArc(), &arc);
  EXPECT_EQ(copy.GetMeasuredCircle(), nullptr);
  EXPECT_EQ(copy.GetMeasuredKind(), kMeasuredArc);
  EXPECT_EQ(copy.GetMeasuredId(), 12);

  // AssignData hands widths over without a difference test.
  source.SetArrowLineWidth(250000);
  TRadialDiameter data;
  data.AssignData(&source);
  EXPECT_EQ(data.GetLeader().GetWidth(), 250000);
  EXPECT_EQ(data.GetArrow2().GetWidth(), 250000);
}

// ---- drawing and selection ----

class RadialContext : public ::testing::Test, protected FillShapeTestContext {
 protected:
  // The context stores the address of a fixture member, which stays valid for the whole test.
  RadialContext() { DrawingContext.CurrentDrawMode = &mode_; }
  // Texts and line ends drawn into the back buffer, in order.
  std::vector<std::string> Drawn() const {
    // Other canvas records, such as pen changes, are dropped so that the comparison depends on
    // positions and texts alone.
    std::vector<std::string> out;
    for (const std::string& line : buffer_.Lines())
      if (line.rfind("TextOut", 0) == 0 || line.rfind("MoveTo", 0) == 0 || line.rfind("LineTo", 0) == 0)
        out.push_back(line);
    return out;
  }
  TPCBDrawMode mode_;
};

// A point maps to column x / 10000 and row 100 - y / 10000, so the text at (500000, 300000) goes
// to (50, 70). The barbs start 2000000 behind the tip at y = 2100000, which gives row 100 - 210 =
// -110 and columns 54 and -54.
TEST_F(RadialContext, DrawsTextLeaderAndArrowAndSelectsByBox) {
  // 10000 units a pixel, row 100 at y = 0.
  TPCBCircle circle = MakeCircle({0, 0}, 100000);
  TRadial radial;
  radial.SetCircle(&circle);
  radial.SetAngleStep(150000);
  radial.SetTextPoint({500000, 300000});
  radial.SetPickPoint({0, 300000});
  radial.UpdateOutline(nullptr, nullptr);
  radial.Draw(1, 0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"TextOut 50 70 10.00", "MoveTo 50 70", "LineTo 0 70", "MoveTo 0 70",
                                               "LineTo 0 90", "MoveTo 54 -110", "LineTo 0 90", "MoveTo -54 -110",
                                               "LineTo 0 90"}));
  EXPECT_TRUE(window_.Lines().empty());

  // The rectangle is given as left, top, right, bottom and encloses the text, leader and arrow
  // completely.
  const TRect around{-1000000, 3000000, 2000000, 0};
  std::vector<TRadial*> list;
  // A box that catches the radial selects it and its parts and appends it to the list with no test
  // for duplicates. A box that misses clears the selection but leaves the list as it is.
  radial.SelectInBox(list, around, 1, 1);
  EXPECT_EQ(radial.GetSelected(), 1);
  EXPECT_EQ(radial.GetLeader().GetSelected(), 1);
  ASSERT_EQ(list.size(), 1u);
  radial.SelectInBox(list, around, 1, 1);
  EXPECT_EQ(list.size(), 2u);  // appended again
  radial.SelectInBox(list, TRect{0, 1, 1, 0}, 1, 1);
  EXPECT_EQ(radial.GetSelected(), 0);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
}  // namespace board
