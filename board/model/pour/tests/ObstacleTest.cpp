/*
 * Checks how board shapes become obstacle contours grown by the clearance, and the steps that
 * prepare two obstacles for combination. The builder tests set up a shape, call the matching Build
 * method and look at element counts, radii and start points. The larger measured test then
 * compares the contours with distances to the true shape worked out separately in the probe
 * helpers. A contour keeps the clearance plus half the pour width from the shape's edge, and for
 * lines and arcs half their own width is added from the centre line. The remaining tests fill
 * obstacles by hand to check copying, vertex classification, snapping and runs of overlapping
 * elements.
 */
#include "board/model/pour/Obstacle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "board/model/pour/PourEngineHelpers.h"
#include "board/model/pour/tests/ContourFixtures.h"
#include "board/model/pour/tests/ObstacleProbe.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"

namespace board {
namespace {

using testing::Fill;
using testing::Square;

// Takes whole degrees and passes them to SetGeometry multiplied by 10000. The end points are
// worked out and rounded here, so they match the angles to the unit; for 0 to 360 both ends fall
// on the same point. A start above the end, such as 300 to 210, runs through 0 and sweeps 270
// degrees.
TPCBArc MakeArc(TPoint centre, std::int32_t radius, std::int32_t fromDegrees, std::int32_t toDegrees, std::int32_t width) {
  TPCBArc arc;
  arc.SetGeometry(centre, radius, fromDegrees * 10000, toDegrees * 10000);
  auto at = [&](double degrees) {
    const double rad = degrees * 3.14159265357 / 180;
    return TPoint{centre.X + static_cast<std::int32_t>(std::lround(radius * std::cos(rad))),
                  centre.Y + static_cast<std::int32_t>(std::lround(radius * std::sin(rad)))};
  };
  arc.SetEndPoints(at(fromDegrees), at(toDegrees));
  arc.SetWidth(width);
  return arc;
}

TEST(ObstacleBuildTest, CircleOfFourClockwiseArcs) {
  TPCBCircle circle;
  circle.SetCenter({0, 0});
  circle.SetRadius(50000);
  TObstacle obstacle;
  // Radius 50000, clearance 100000 and half the pour width, 50000, add up to the 200000 expected
  // below.
  obstacle.BuildCircle(100000, 100000, &circle);
  ASSERT_EQ(obstacle.GetLineCount(), 4);
  EXPECT_EQ(obstacle.GetShapeKind(), TObstacle::kCircle);
  EXPECT_EQ(obstacle.GetLine(0)->GetStartPoint(), (TPoint{-200000, 0}));
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(obstacle.GetLine(i)->GetRadius(), 200000);
    EXPECT_EQ(obstacle.GetLine(i)->GetArcDirection(), 0);
  }
  EXPECT_TRUE(obstacle.IsClockwise(0));
  // The builder has already filled the vertex polygon; the test never calls BuildVertices itself.
  EXPECT_FALSE(obstacle.GetVertices().empty());
}

TEST(ObstacleBuildTest, SlotsAroundLines) {
  struct Row {
    const char* name;
    TPoint start, end;
    std::uint8_t keepShort;
    std::uint8_t kind;
    TPoint firstStart;
    std::int32_t count;
    bool clockwise = true;
  };
  // width 100000, clearance 100000, pour width 100000: G = 200000.
  const std::vector<Row> rows = {
      {"near vertical snaps", {0, 0}, {5000, 1000000}, 0, TObstacle::kSlot, {-195000, 1000000}, 4},
      {"horizontal starts at the left cap", {1000000, 0}, {0, 0}, 0, TObstacle::kSlot, {0, -200000}, 4},
      {"oblique starts beside S", {0, 0}, {1000000, 1000000}, 0, TObstacle::kSlot, {-141421, 141421}, 4},
      {"short line becomes a circle", {0, 0}, {3000, -2000}, 0, TObstacle::kCircle, {3000 - 200000, -2000}, 4},
      // Two half circles about the point joined by zero-length sides.
      {"short line kept as a slot", {0, 0}, {3000, -2000}, 1, TObstacle::kSlot, {3000 - 200000, -2000}, 4, false},
  };
  for (const Row& row : rows) {
    TPCBLine line;
    line.SetStartPoint(row.start);
    line.SetEndPoint(row.end);
    line.SetWidth(100000);
    TObstacle obstacle;
    obstacle.BuildLine(100000, 100000, row.keepShort, &line);
    ASSERT_EQ(obstacle.GetLineCount(), row.count) << row.name;
    EXPECT_EQ(obstacle.GetShapeKind(), row.kind) << row.name;
    EXPECT_NEAR(obstacle.GetLine(0)->GetStartPoint().X, row.firstStart.X, 1) << row.name;
    EXPECT_NEAR(obstacle.GetLine(0)->GetStartPoint().Y, row.firstStart.Y, 1) << row.name;
    EXPECT_TRUE(testing::IsClosedChain(obstacle)) << row.name;
    // The slot kept for a short line is exempt, since its sides have no length.
    if (row.clockwise) EXPECT_TRUE(obstacle.IsClockwise(0)) << row.name;
  }
}

TEST(ObstacleBuildTest, ArcConstructions) {
  // Band: 180 degrees, radius 1000000, width, clearance and pour width 100000.
  TObstacle band;
  // Starts at a value BuildArc is not expected to leave, so the 0 below shows that it was written.
  std::uint8_t holeFlag = 9;
  TPCBArc half = MakeArc({0, 0}, 1000000, 0, 180, 100000);
  band.BuildArc(nullptr, 100000, holeFlag, &half, 100000);
  EXPECT_EQ(holeFlag, 0);
  EXPECT_EQ(band.GetShapeKind(), TObstacle::kArc);
  ASSERT_EQ(band.GetLineCount(), 5);  // two caps, the inner arc, the outer arc in two pieces
  // The growth from the centre line is 50000 + 100000 + 50000 = 200000, which puts the inner arc
  // at 800000 and the outer at 1200000.
  EXPECT_EQ(band.GetLine(1)->GetRadius(), 800000);
  EXPECT_EQ(band.GetLine(3)->GetRadius(), 1200000);
  const TBasicLine& piece = *band.GetLine(3);
  // Adding 360 before fmod keeps the sweep positive when the piece runs through 0 degrees.
  const double turned = std::fmod(piece.GetToAngle() - piece.GetFromAngle() + 360.0, 360.0);
  // The first outer piece turns 2 * acos(800000 / 1200000) = 96.4 degrees. At that sweep its chord
  // just touches the inner circle; a longer piece would have a chord that cuts into it.
  EXPECT_NEAR(turned, 2 * std::acos(800000.0 / 1200000.0) * 180 / 3.14159265357, 0.01);
  EXPECT_TRUE(testing::IsClosedChain(band));

  TObstacle quarter;
  TPCBArc ninety = MakeArc({0, 0}, 1000000, 0, 90, 100000);
  quarter.BuildArc(nullptr, 100000, holeFlag, &ninety, 100000);
  // 90 degrees stay below the 96.4 degree step, so the outer arc is a single piece: two caps,
  // inner and outer arc.
  EXPECT_EQ(quarter.GetLineCount(), 4);

  TObstacle filled;
  TPCBArc small = MakeArc({0, 0}, 150000, 0, 180, 100000);
  // The radius 150000 is smaller than the growth of 200000, so no inner arc is left, and two caps
  // and the outer arc close the contour.
  filled.BuildArc(nullptr, 100000, holeFlag, &small, 100000);
  EXPECT_EQ(filled.GetLineCount(), 3);
  EXPECT_TRUE(testing::IsClosedChain(filled));

  TObstacle ring, hole;
  TPCBArc full = MakeArc({0, 0}, 1000000, 0, 360, 100000);
  // A full circle has no ends to cap. It becomes an outer circle, and the free disc inside goes
  // into the second obstacle, with holeFlag set to 1.
  ring.BuildArc(&hole, 100000, holeFlag, &full, 100000);
  EXPECT_EQ(holeFlag, 1);
  EXPECT_EQ(ring.GetShapeKind(), TObstacle::kCircle);
  ASSERT_EQ(ring.GetLineCount(), 4);
  EXPECT_EQ(ring.GetLine(0)->GetRadius(), 1200000);
  ASSERT_EQ(hole.GetLineCount(), 4);
  EXPECT_EQ(hole.GetLine(0)->GetRadius(), 800000);

  TObstacle alone;
  alone.BuildArc(nullptr, 100000, holeFlag, &full, 100000);
  // With no obstacle to receive the hole, a full circle builds nothing at all.
  EXPECT_EQ(alone.GetLineCount(), 0);

  // No growth at all (no clearance, no widths): the outer arc's step would be 0
  // degrees; the band still finishes, its outer arc whole.
  TObstacle bare;
  TPCBArc thin = MakeArc({0, 0}, 1000000, 0, 180, 0);
  bare.BuildArc(nullptr, 0, holeFlag, &thin, 0);
  EXPECT_EQ(bare.GetLineCount(), 4);
}

// Every builder's contour, and the final check's cutter rebuilt from the check
// obstacle (built 1 mil tighter), measured against the true shape: every point of
// the contour lies at least the growth away from the shape (so the contour holds
// the shape grown by it) and at most `Most` times the growth (mitred corners of
// polygons reach the growth times 1/sin of half their angle). A sliver, or a
// cutter whose corners stand inside the grown arc, fails.
TEST(ObstacleBuildTest, ContoursHoldTheShapeGrownByTheClearance) {
  using testing::P;
  constexpr std::int32_t kClearance = 100000, kPourWidth = 100000;
  // Half the width of a line or arc is not included here, because the slot and arc distances below
  // already subtract it as the pen radius of 50000.
  constexpr double kGrowth = kClearance + kPourWidth / 2;  // beyond the shape's own edge
  // 1 / sin(45 degrees), for the right angles of the rectangles and the L shape: a mitred corner
  // reaches 150000 * 1.414 = 212132.
  constexpr double kMitre = std::numbers::sqrt2;
  const P c{1000000, 1000000};
  // Build takes the clearance as a parameter, so a row can produce both the obstacle and its
  // tighter check obstacle. Inner must lie within the grown contour, though not necessarily on
  // copper: the two small arcs use their centre, which only the growth covers.
  struct Row {
    const char* Name;
    std::function<void(TObstacle&, std::int32_t)> Build;
    testing::TShapeDistance Shape;
    P Inner;
    double Most;
    std::uint8_t Kind;
  };
  auto circle = [&](std::int32_t radius) {
    // Captures by value, as do the builders below: the returned function runs in the loop over the
    // rows, long after this call's parameters are gone.
    return [=](TObstacle& o, std::int32_t clearance) {
      TPCBCircle shape;
      shape.SetCenter({1000000, 1000000});
      shape.SetRadius(radius);
      o.BuildCircle(clearance, kPourWidth, &shape);
    };
  };
  auto line = [&](TPoint a, TPoint b) {
    return [=](TObstacle& o, std::int32_t clearance) {
      TPCBLine shape;
      shape.SetStartPoint(a);
      shape.SetEndPoint(b);
      shape.SetWidth(100000);
      o.BuildLine(clearance, kPourWidth, 0, &shape);
    };
  };
  auto polygon = [&](std::vector<TPoint> points) {
    return [=](TObstacle& o, std::int32_t clearance) {
      TPCBPolygon shape;
      // The count and the point list are set separately, so both are taken from the same vector to
      // agree.
      shape.SetPointCount(static_cast<std::int32_t>(points.size()));
      shape.GetPoints() = points;
      o.BuildPolygon(clearance, kPourWidth, &shape);
    };
  };
  auto rectangle = [&](double degrees) {
    return [=](TObstacle& o, std::int32_t clearance) {
      const std::vector<P> corners = testing::TurnedRectangle(c, 300000, 150000, degrees, false);
      const auto at = [](P p) { return TPoint{static_cast<std::int32_t>(std::lround(p.X)), static_cast<std::int32_t>(std::lround(p.Y))}; };
      TPCBRectangle shape;
      // TurnedRectangle lists the corners round the outline, from the top left by way of the top
      // right. The shape numbers them differently: 1 and 2 are diagonal opposites, as are 3 and 4.
      // Numbering them 1, 2, 3, 4 round the outline would give a crossed shape.
      shape.SetCorner(at(corners[0]), 1);
      shape.SetCorner(at(corners[1]), 3);
      shape.SetCorner(at(corners[2]), 2);
      shape.SetCorner(at(corners[3]), 4);
      o.BuildRectangle(clearance, kPourWidth, &shape);
    };
  };
  auto arc = [&](std::int32_t radius, std::int32_t from, std::int32_t to) {
    return [=](TObstacle& o, std::int32_t clearance) {
      TPCBArc shape = MakeArc({1000000, 1000000}, radius, from, to, 100000);
      // No arc row is a full circle, so the hole and its flag merely complete the call here; the
      // ring has a test of its own below.
      TObstacle hole;
      std::uint8_t holeFlag = 0;
      o.BuildArc(&hole, clearance, holeFlag, &shape, kPourWidth);
    };
  };
  // Takes the sweep, not the end angle, so an arc built from 300 to 210 has to be paired with a
  // sweep of 270.
  const auto arcShape = [&](double radius, double from, double sweep) {
    return testing::ArcShape(c, radius, from, sweep, 50000);
  };
  const auto slot = [&](P a, P b) { return testing::SlotShape(a, b, 50000); };
  // Listed counter-clockwise, the opposite way to Square, and with an inward corner at
  // (300000,300000).
  const std::vector<P> lShape = {{0, 0}, {800000, 0}, {800000, 300000}, {300000, 300000}, {300000, 900000}, {0, 900000}};
  auto points = [](const std::vector<P>& v) {
    std::vector<TPoint> out;
    for (const P& p : v) out.push_back({static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y)});
    return out;
  };
  // This list and the next describe the same L with a side of no length: the first corner repeated
  // at the end, or (800000,300000) given twice in a row. Such a side has no direction to offset
  // along, yet both must measure like the plain L.
  std::vector<TPoint> closedByHand = points(lShape);
  closedByHand.push_back(closedByHand.front());
  std::vector<TPoint> repeated = points(lShape);
  repeated.insert(repeated.begin() + 2, repeated[2]);
  // In the wide arc the ends are only 150000 apart while the caps have a radius of 200000, so the
  // caps overlap and close the gap. The line of no length is measured as a disc of half its width.
  const Row rows[] = {
      {"circle", circle(200000), testing::CircleShape(c, 200000), c, 1, TObstacle::kCircle},
      {"horizontal line", line({600000, 1000000}, {1400000, 1000000}), slot({600000, 1000000}, {1400000, 1000000}), c,
       1, TObstacle::kSlot},
      {"vertical line", line({1000000, 1400000}, {1000000, 600000}), slot({1000000, 1400000}, {1000000, 600000}), c, 1,
       TObstacle::kSlot},
      {"oblique line", line({1000000, 1000000}, {1700000, 1400000}), slot({1000000, 1000000}, {1700000, 1400000}), c,
       1, TObstacle::kSlot},
      {"point-long line", line({1000000, 1000000}, {1000000, 1000000}), testing::CircleShape(c, 50000), c, 1,
       TObstacle::kCircle},
      {"rectangle", rectangle(0), testing::PolygonShape(testing::TurnedRectangle(c, 300000, 150000, 0, false)), c,
       kMitre, TObstacle::kRectangle},
      {"rectangle turned 30 degrees", rectangle(30),
       testing::PolygonShape(testing::TurnedRectangle(c, 300000, 150000, 30, false)), c, kMitre, TObstacle::kRectangle},
      {"L-shaped polygon", polygon(points(lShape)), testing::PolygonShape(lShape), {100000, 100000}, kMitre,
       TObstacle::kPolygon},
      {"polygon closed by hand", polygon(closedByHand), testing::PolygonShape(lShape), {100000, 100000}, kMitre,
       TObstacle::kPolygon},
      {"polygon with a vertex given twice", polygon(repeated), testing::PolygonShape(lShape), {100000, 100000}, kMitre,
       TObstacle::kPolygon},
      {"arc band of 90 degrees", arc(1000000, 0, 90), arcShape(1000000, 0, 90), {1707107, 1707107}, 1, TObstacle::kArc},
      {"arc band of 180 degrees, outer arc in pieces", arc(1000000, 30, 210), arcShape(1000000, 30, 180),
       {1000000, 2000000}, 1, TObstacle::kArc},
      {"arc band of 270 degrees", arc(1000000, 300, 210), arcShape(1000000, 300, 270), {1000000, 2000000}, 1,
       TObstacle::kArc},
      {"filled arc", arc(150000, 0, 180), arcShape(150000, 0, 180), c, 1, TObstacle::kArc},
      {"wide arc", arc(150000, 0, 300), arcShape(150000, 0, 300), c, 1, TObstacle::kArc},
  };
  for (const Row& row : rows) {
    // The obstacle, its check obstacle and the cutters the final check rebuilds
    // from the check obstacle at the first and the last margin.
    TObstacle obstacle, check;
    row.Build(obstacle, kClearance);
    row.Build(check, kClearance - 10000);
    EXPECT_EQ(obstacle.GetShapeKind(), row.Kind) << row.Name;
    struct Built {
      const char* What;
      const TPCBBoardOutLine* Contour;
      double Growth;
    };
    // The rebuilt contours are owned by these two pointers, which have to outlive the raw pointers
    // stored in the table below.
    const auto first = pour::RebuildCheckObstacle(check, 11000);
    const auto last = pour::RebuildCheckObstacle(check, 29000);
    // The expected growth follows the margins: the check obstacle keeps 150000 - 10000 = 140000,
    // and rebuilding adds the margin to that, giving 151000 and 169000. Even the first cutter is
    // therefore 1000 wider than the obstacle itself.
    const Built built[] = {{"obstacle", &obstacle, kGrowth},
                           {"check obstacle", &check, kGrowth - 10000},
                           {"rebuilt at 11000", first.get(), kGrowth - 10000 + 11000},
                           {"rebuilt at 29000", last.get(), kGrowth - 10000 + 29000}};
    // GrownFault returns an empty string when the contour fits, so a failure prints what is wrong.
    // For the rectangle's obstacle the accepted distances run from 149995 to about 212137, with
    // the default tolerance of 5 on both sides.
    for (const Built& b : built)
      EXPECT_EQ(testing::GrownFault(*b.Contour, row.Shape, row.Inner, b.Growth, row.Most), "") << row.Name << ", " << b.What;
  }
}

// A ring (a full-circle arc) keeps clear between its outer circle and the hole
// disc it hands out, each at the growth from the ring's copper.
TEST(ObstacleBuildTest, RingAndItsHoleKeepTheGrowthFromTheCopper) {
  TPCBArc full = MakeArc({1000000, 1000000}, 1000000, 0, 360, 100000);
  TObstacle ring, hole;
  std::uint8_t holeFlag = 0;
  ring.BuildArc(&hole, 100000, holeFlag, &full, 100000);
  ASSERT_EQ(holeFlag, 1);
  // The copper reaches from 950000 to 1050000 and the contours lie at 800000 and 1200000, so both
  // are 150000 away. The centre serves as the inner point for both, since both circles go round
  // it.
  const testing::TShapeDistance copper = testing::ArcShape({1000000, 1000000}, 1000000, 0, 360, 50000);
  EXPECT_EQ(testing::GrownFault(ring, copper, {1000000, 1000000}, 150000), "");
  EXPECT_EQ(testing::GrownFault(hole, copper, {1000000, 1000000}, 150000), "");
}

TEST(ObstacleTest, AssignCopiesHolesRecursively) {
  TObstacle source;
  Fill(source, Square(0, 0, 100, 100));
  auto hole = std::make_unique<TObstacle>();
  Fill(*hole, Square(10, 10, 20, 20));
  auto inner = std::make_unique<TObstacle>();
  Fill(*inner, Square(12, 12, 14, 14));
  // The inner hole has to be handed over before its parent, because hole is null once it has been
  // moved into the source.
  hole->AddHole(std::move(inner));
  source.AddHole(std::make_unique<TObstacle>());
  source.AddHole(std::move(hole));
  source.SetKeepClear(0);
  TObstacle copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.GetKeepClear(), 0);
  ASSERT_EQ(copy.GetHoleCount(), 2);
  // Holes are numbered from 1 in the order they were added, and the empty first hole counts too,
  // which makes this one number 2.
  EXPECT_EQ(copy.GetHole(1)->GetOutlineNumber(), 2);
  ASSERT_EQ(copy.GetHole(1)->GetHoleCount(), 1);
  EXPECT_EQ(copy.GetHole(1)->GetHole(0)->GetLineCount(), 4);
  // An index past the last hole gives null, not a failure.
  EXPECT_EQ(copy.GetHole(5), nullptr);
}

TEST(ObstacleCombinationTest, SharedVerticesAreClassified) {
  // Vertex V = (0,0). This contour's neighbours P1 (before) and P2 (after), the other's Q1, Q2.
  struct Row {
    const char* name;
    TPoint p1, p2, q1, q2;
    std::uint8_t expected;
  };
  const std::vector<Row> rows = {
      // Clockwise squares [-1,0]^2 and [0,1]^2 meeting at the corner.
      {"corner touch", {-100, 0}, {0, -100}, {100, 0}, {0, 100}, 1},
      // Edges through V: this runs up the y axis, the other along the x axis.
      {"crossing", {0, -100}, {0, 100}, {100, 0}, {-100, 0}, 2},
      // A small square in the corner of a large one: this contour inside the other.
      {"inside", {50, 0}, {0, 50}, {100, 0}, {0, 100}, 4},
  };
  for (const Row& row : rows) {
    // The other contour's neighbours go in as Q2 before Q1, the reverse of their order in the row.
    // In the crossing row Q1 and Q2 lie on opposite sides of the path from P1 to P2. In the inside
    // row the neighbours lie on the same two rays and differ only in distance, so the lengths must
    // not matter.
    EXPECT_EQ(TObstacle::ClassifyVertex({0, 0}, row.p1, 0, row.q2, row.q1, row.p2), row.expected) << row.name;
  }
}

TEST(ObstacleCombinationTest, SnappingReachesTenUnits) {
  // The offset applies to both axes. At 10 the corners are about 14 units apart and still snap,
  // while at 11 they stay as they are.
  for (const auto& [offset, snapped] : {std::pair{10, true}, std::pair{11, false}}) {
    TObstacle a, b;
    Fill(a, Square(0, 0, 1000000, 1000000));
    Fill(b, Square(1000000 + offset, 1000000 + offset, 2000000, 2000000));
    b.UpdateBox();
    a.SnapVertices(&b);
    // b's bottom-left corner belongs to two elements, as the last one's end and the first one's
    // start. Both must move together, or the chain would open there.
    EXPECT_EQ(b.GetLine(3)->GetEndPoint() == (TPoint{1000000, 1000000}), snapped) << offset;
    EXPECT_EQ(b.GetLine(0)->GetStartPoint() == (TPoint{1000000, 1000000}), snapped) << offset;
  }
  // An arc less than 2000 units wide and high is turned into a line. At dx = 2000 the height is
  // still 1999, yet the arc stays, so one side reaching the limit is enough to keep it. The second
  // contour is far away and has no part in this.
  for (const auto& [dx, flat] : {std::pair{1999, true}, std::pair{2000, false}}) {
    TObstacle a, b;
    Fill(a, {{{0, 0}, {dx, 1999}, 1, {0, 1999}, dx, 1}, {{dx, 1999}, {0, 0}}});
    Fill(b, Square(5000000, 5000000, 6000000, 6000000));
    a.SnapVertices(&b);
    EXPECT_EQ(a.GetLine(0)->GetIsArc() == 0, flat) << dx;
  }
}

TEST(ObstacleCombinationTest, RunsOfOverlappingElements) {
  TObstacle a;
  Fill(a, Square(0, 0, 100, 100));
  for (std::int32_t i : {0, 3}) a.GetLine(i)->SetOverlapKind(2);
  a.GetLine(1)->SetOverlapKind(1);
  TElementRuns runs;
  a.GetSameOverlapRuns(runs);
  ASSERT_EQ(runs.size(), 1u);  // the wrapping run joins last and first
  // The run holds pointers to a's own elements, in travel order, so it is valid only as long as
  // those elements are.
  EXPECT_EQ(runs[0], (std::vector<TBasicLine*>{a.GetLine(3), a.GetLine(0)}));
  a.GetOppositeOverlapRuns(runs);
  // The same list is passed again and holds one run, not two, so the call replaces what was there
  // before.
  EXPECT_EQ(runs.size(), 1u);
  for (std::int32_t i = 0; i < 4; ++i) a.GetLine(i)->SetOverlapKind(1);
  a.GetOppositeOverlapRuns(runs);
  // When the whole contour is marked there is no unmarked element for a run to begin after, and no
  // run is reported. The count still finds the four elements, so a caller can tell this case from
  // having no overlap.
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(a.CountOverlapKind(1), 4);
}

}  // namespace
}  // namespace board
