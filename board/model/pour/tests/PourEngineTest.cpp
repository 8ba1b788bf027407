#include "board/model/pour/RunSmartCopper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/PourEngineHelpers.h"
#include "board/model/pour/tests/ContourFixtures.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

using testing::Fill;
using testing::IsClosedChain;
using testing::Square;

constexpr std::int32_t kMil = 10000;

std::unique_ptr<TObstacle> SquareObstacle(std::int32_t l, std::int32_t b, std::int32_t r, std::int32_t t) {
  auto o = std::make_unique<TObstacle>();
  Fill(*o, Square(l, b, r, t));
  o->SetShapeKind(TObstacle::kPolygon);
  o->UpdateBox();
  return o;
}

std::unique_ptr<TObstacle> CircleObstacle(TPoint c, std::int32_t r) {
  TPCBCircle circle;
  circle.SetCenter(c);
  circle.SetRadius(r);
  auto o = std::make_unique<TObstacle>();
  o->BuildCircle(0, 0, &circle);
  o->UpdateBox();
  return o;
}

// Signed area (positive clockwise, y up) of the contour's polygon, in square mils.
double ClockwiseArea(TPCBBoardOutLine& contour) {
  BuildVertices(contour);
  const std::vector<TPoint>& v = contour.GetVertices();
  double sum = 0;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    sum += (static_cast<double>(v[i].X) / kMil) * (static_cast<double>(v[i + 1].Y) / kMil) -
           (static_cast<double>(v[i + 1].X) / kMil) * (static_cast<double>(v[i].Y) / kMil);
  }
  return -sum / 2;
}

// Every result of the engine is a closed, clockwise chain that does not cross itself.
// A sliver under 1 mil across is only checked for being closed: at that size the
// crossing routines' own snapping (25 units) decides, not the contour.
void ExpectSoundContour(TObstacle& o, const char* what) {
  EXPECT_TRUE(IsClosedChain(o)) << what;
  o.UpdateBox();
  if (o.GetBox().Right - o.GetBox().Left < kMil && o.GetBox().Top - o.GetBox().Bottom < kMil) return;
  EXPECT_GT(ClockwiseArea(o), 0) << what;
  TPoint at{0, 0};
  EXPECT_FALSE(FindSelfCrossing(o, at)) << what << " crosses itself at " << at.X << "," << at.Y;
}

class PourFixture {
 public:
  explicit PourFixture(std::int32_t size = 1000 * kMil) {
    TObstacle outline;
    Fill(outline, Square(0, 0, size, size));
    Pour.GetPourOutLine()->AssignShape(&outline);
    Pour.GetOutLine()->AssignShape(&outline);
    Pour.SetGridSize(50 * kMil);
    Pour.SetTrackWidth(10 * kMil);
  }
  void Add(std::unique_ptr<TObstacle> obstacle) {
    Given.push_back(CopyOf(*obstacle));
    Pour.GetObstacleList().push_back(std::move(obstacle));
  }
  static std::unique_ptr<TObstacle> CopyOf(const TObstacle& o) { return pour::CopyOf(o); }

  // Regions only, with their invariants.
  TObstacleList Regions() {
    Pour.CleanObstacleArcs();
    Pour.CleanObstacleCrossings();
    TObstacleList keepClear;
    pour::ComputeRegions(Pour, nullptr, keepClear);
    TObstacleList regions;
    for (auto& o : Pour.GetObstacleList()) regions.push_back(pour::CopyOf(*o));
    for (auto& region : regions) {
      ExpectSoundContour(*region, "region");
      for (std::int32_t h = 0; h < region->GetHoleCount(); ++h) ExpectSoundContour(*region->GetHole(h), "hole");
    }
    return regions;
  }

  // A full pour; every hatch line stays inside the outline and out of every obstacle.
  void PourAndCheck() {
    Pour.CleanObstacleArcs();
    Pour.CleanObstacleCrossings();
    Pour.Pour(nullptr);
    TObstacle outline;
    outline.AssignShape(Pour.GetPourOutLine());
    outline.UpdateBox();
    for (std::int32_t p = 0; p < Pour.GetSmallCopperCount(); ++p) {
      TSmallCopper& piece = *Pour.GetSmallCopper(p);
      for (std::int32_t i = 0; i < piece.GetLineCount(); ++i) {
        const TBasicLine& line = *piece.GetLine(i);
        if (line.GetFillDirection() == 0) continue;
        ++HatchLines;
        for (double t : {0.1, 0.5, 0.9}) {
          const TPoint q{static_cast<std::int32_t>(std::lround(line.GetStartPoint().X +
                                                               t * (line.GetEndPoint().X - line.GetStartPoint().X))),
                         static_cast<std::int32_t>(std::lround(line.GetStartPoint().Y +
                                                               t * (line.GetEndPoint().Y - line.GetStartPoint().Y)))};
          EXPECT_EQ(outline.IsPointInside(q), 1) << q.X << "," << q.Y;
          for (auto& obstacle : Given) {
            // On the boundary is allowed: the hatch centre line may run up to it.
            if (obstacle->IsPointInside(q) == 1 && !obstacle->HitTest(q, 20)) {
              ADD_FAILURE() << "hatch point " << q.X << "," << q.Y << " inside an obstacle";
            }
          }
        }
      }
    }
  }

  TRun_SmartCopper Pour;
  TObstacleList Given;
  std::int32_t HatchLines = 0;
};

TEST(PourRelationTest, RelationCodes) {
  struct Row {
    const char* name;
    std::vector<testing::Piece> a, b;
    std::uint8_t code;
  };
  const std::int32_t m = 100 * kMil;
  const std::vector<Row> rows = {
      {"apart", Square(0, 0, m, m), Square(2 * m, 0, 3 * m, m), 0},
      {"crossing", Square(0, 0, 2 * m, 2 * m), Square(m, m, 3 * m, 3 * m), 1},
      {"second inside", Square(0, 0, 3 * m, 3 * m), Square(m, m, 2 * m, 2 * m), 2},
      {"first inside", Square(m, m, 2 * m, 2 * m), Square(0, 0, 3 * m, 3 * m), 3},
      {"touching from outside", Square(0, 0, m, m), Square(m, 0, 2 * m, m), 1},
  };
  for (const Row& row : rows) {
    auto a = testing::MakeContour(row.a);
    auto b = testing::MakeContour(row.b);
    EXPECT_EQ(TRun_SmartCopper::RelateContours(a.get(), b.get()), row.code) << row.name;
  }
  EXPECT_EQ(TRun_SmartCopper::RelateContours(nullptr, testing::MakeContour(Square(0, 0, 1, 1)).get()), 0);

  // The clipping test takes contours touching along an edge from outside as apart.
  auto a = SquareObstacle(0, 0, m, m);
  auto b = SquareObstacle(m, 0, 2 * m, m);
  EXPECT_EQ(TRun_SmartCopper::ClippingRelation(*a, *b), 0);

  // A vertex 10 units off in both axes is snapped onto the other's corner first.
  auto c = SquareObstacle(0, 0, m, m);
  auto d = SquareObstacle(m + 10, m + 10, 2 * m, 2 * m);
  TRun_SmartCopper::CrossingRelation(*c, *d);
  EXPECT_TRUE(d->IsVertex({m, m}));
}

TEST(PourBooleanTest, UnionDifferenceIntersection) {
  const std::int32_t m = 100 * kMil;
  {  // union of two overlapping squares: an L-less cross of area 7 m^2
    std::unique_ptr<TObstacle> c = SquareObstacle(0, 0, 2 * m, 2 * m);
    auto e = SquareObstacle(m, m, 3 * m, 3 * m);
    ASSERT_EQ(TRun_SmartCopper::CrossingRelation(*c, *e), 1);
    TObstacleList enclosed;
    ASSERT_TRUE(TRun_SmartCopper::UniteObstacles(c, *e, enclosed));
    ExpectSoundContour(*c, "union");
    EXPECT_NEAR(ClockwiseArea(*c), 7.0 * 100 * 100, 1);
    EXPECT_TRUE(enclosed.empty());
  }
  {  // the region less the cutter
    auto region = SquareObstacle(0, 0, 2 * m, 2 * m);
    auto cutter = SquareObstacle(m, m, 3 * m, 3 * m);
    ASSERT_EQ(TRun_SmartCopper::ClippingRelation(*cutter, *region), 1);
    TObstacleList results;
    ASSERT_TRUE(TRun_SmartCopper::CutRegion(*region, *cutter, false, results));
    ASSERT_EQ(results.size(), 1u);
    ExpectSoundContour(*results[0], "difference");
    EXPECT_NEAR(ClockwiseArea(*results[0]), 3.0 * 100 * 100, 1);
  }
  {  // a cutter through the middle leaves two pieces
    auto region = SquareObstacle(0, 0, 3 * m, m);
    auto cutter = SquareObstacle(m, -m, 2 * m, 2 * m);
    ASSERT_EQ(TRun_SmartCopper::ClippingRelation(*cutter, *region), 1);
    TObstacleList results;
    ASSERT_TRUE(TRun_SmartCopper::CutRegion(*region, *cutter, false, results));
    ASSERT_EQ(results.size(), 2u);
    for (auto& r : results) EXPECT_NEAR(ClockwiseArea(*r), 100.0 * 100, 1);
  }
  {  // the island within the outline
    auto outline = SquareObstacle(0, 0, 2 * m, 2 * m);
    auto island = SquareObstacle(m, m, 3 * m, 3 * m);
    ASSERT_EQ(TRun_SmartCopper::ClippingRelation(*outline, *island), 1);
    TObstacleList results;
    ASSERT_TRUE(TRun_SmartCopper::IntersectIsland(*outline, *island, results));
    ASSERT_EQ(results.size(), 1u);
    ExpectSoundContour(*results[0], "intersection");
    EXPECT_NEAR(ClockwiseArea(*results[0]), 100.0 * 100, 1);
  }
}

TEST(PourBooleanTest, TouchingLoopsSplit) {
  // Two squares joined at one corner, traced as one contour through that vertex twice.
  TObstacle figure;
  Fill(figure, {{{0, 0}, {0, 100}}, {{0, 100}, {100, 100}}, {{100, 100}, {100, 200}}, {{100, 200}, {200, 200}},
                {{200, 200}, {200, 100}}, {{200, 100}, {100, 100}}, {{100, 100}, {100, 0}}, {{100, 0}, {0, 0}}});
  TObstacleList loops;
  ASSERT_TRUE(TRun_SmartCopper::SplitTouchingLoops(figure, loops));
  EXPECT_EQ(loops.size(), 2u);
  TObstacle square;
  Fill(square, Square(0, 0, 100, 100));
  EXPECT_FALSE(TRun_SmartCopper::SplitTouchingLoops(square, loops));
}

TEST(PourRegionTest, CircleInsideASquareBecomesAHole) {
  PourFixture f;
  f.Add(CircleObstacle({500 * kMil, 500 * kMil}, 100 * kMil));
  TObstacleList regions = f.Regions();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0]->GetHoleCount(), 1);
}

TEST(PourRegionTest, CrossingObstaclesUnite) {
  PourFixture f;
  f.Add(SquareObstacle(200 * kMil, 200 * kMil, 500 * kMil, 500 * kMil));
  f.Add(SquareObstacle(400 * kMil, 400 * kMil, 700 * kMil, 700 * kMil));
  TObstacleList regions = f.Regions();
  ASSERT_EQ(regions.size(), 1u);
  ASSERT_EQ(regions[0]->GetHoleCount(), 1);
  EXPECT_NEAR(ClockwiseArea(*regions[0]->GetHole(0)), 2 * 300.0 * 300 - 100.0 * 100, 1);
}

TEST(PourRegionTest, RingOfObstaclesLeavesAnIsland) {
  PourFixture f;
  // Four bars forming a closed frame around the centre.
  f.Add(SquareObstacle(300 * kMil, 300 * kMil, 700 * kMil, 350 * kMil));
  f.Add(SquareObstacle(650 * kMil, 300 * kMil, 700 * kMil, 700 * kMil));
  f.Add(SquareObstacle(300 * kMil, 650 * kMil, 700 * kMil, 700 * kMil));
  f.Add(SquareObstacle(300 * kMil, 300 * kMil, 350 * kMil, 700 * kMil));
  TObstacleList regions = f.Regions();
  ASSERT_EQ(regions.size(), 2u);
  double islandArea = 0;
  for (auto& r : regions) {
    if (r->GetHoleCount() == 0) islandArea = ClockwiseArea(*r);
  }
  EXPECT_NEAR(islandArea, 300.0 * 300, 1);
}

TEST(PourRegionTest, ObstacleOutsideIsDroppedAndCoveringLeavesNothing) {
  PourFixture outside;
  outside.Add(SquareObstacle(2000 * kMil, 2000 * kMil, 2100 * kMil, 2100 * kMil));
  TObstacleList regions = outside.Regions();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0]->GetHoleCount(), 0);

  PourFixture empty;
  empty.Add(std::make_unique<TObstacle>());
  regions = empty.Regions();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0]->GetHoleCount(), 0);

  PourFixture covered;
  covered.Add(SquareObstacle(-100 * kMil, -100 * kMil, 1100 * kMil, 1100 * kMil));
  EXPECT_TRUE(covered.Regions().empty());
}

TEST(PourRegionTest, ObstacleAcrossTheEdgeNotchesTheRegion) {
  PourFixture f;
  f.Add(CircleObstacle({0, 500 * kMil}, 100 * kMil));
  TObstacleList regions = f.Regions();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0]->GetHoleCount(), 0);
  EXPECT_LT(ClockwiseArea(*regions[0]), 1000.0 * 1000 - 0.45 * 3.14159 * 100 * 100);
}

TEST(PourFillTest, HatchStaysOutOfObstacles) {
  for (std::uint8_t mode : {std::uint8_t{0}, std::uint8_t{1}}) {
    PourFixture f;
    f.Pour.SetHatchMode(mode);
    f.Add(CircleObstacle({500 * kMil, 500 * kMil}, 100 * kMil));
    f.Add(SquareObstacle(100 * kMil, 100 * kMil, 250 * kMil, 200 * kMil));
    f.Add(CircleObstacle({1000 * kMil, 0}, 150 * kMil));
    f.PourAndCheck();
    EXPECT_EQ(f.Pour.GetSmallCopperCount(), 1);
    EXPECT_GT(f.HatchLines, 30);
  }
}

TEST(PourFillTest, ScanLinesStartOneStepIn) {
  PourFixture f(1000 * kMil);
  f.Pour.SetGridSize(100 * kMil);
  f.PourAndCheck();
  ASSERT_EQ(f.Pour.GetSmallCopperCount(), 1);
  TSmallCopper& piece = *f.Pour.GetSmallCopper(0);
  std::int32_t horizontal = 0, vertical = 0;
  std::int32_t topmost = 0, leftmost = 1 << 30;
  for (std::int32_t i = 0; i < piece.GetLineCount(); ++i) {
    const TBasicLine& line = *piece.GetLine(i);
    if (line.GetFillDirection() == 2) {
      ++horizontal;
      topmost = std::max(topmost, line.GetStartPoint().Y);
    } else if (line.GetFillDirection() == 1) {
      ++vertical;
      leftmost = std::min(leftmost, line.GetStartPoint().X);
    }
  }
  EXPECT_EQ(horizontal, 9);  // y = 900 .. 100 mil: the edges themselves are not scanned
  EXPECT_EQ(vertical, 9);
  EXPECT_EQ(topmost, 900 * kMil);
  EXPECT_EQ(leftmost, 100 * kMil);
}

TEST(PourFillTest, IslandRemovalMeasuresTheHatch) {
  // A ring leaves an island of 300 x 300 mil; with net 5, islands removed below the
  // area threshold and nothing of the net touching, the island goes only when small.
  for (const auto& [threshold, kept] : {std::pair{1000.0, true}, std::pair{1e9, false}}) {
    PourFixture f;
    f.Pour.SetNetId(5);
    f.Pour.SetRemoveIslands(1);
    f.Pour.SetIslandArea(threshold);
    f.Add(SquareObstacle(300 * kMil, 300 * kMil, 700 * kMil, 350 * kMil));
    f.Add(SquareObstacle(650 * kMil, 300 * kMil, 700 * kMil, 700 * kMil));
    f.Add(SquareObstacle(300 * kMil, 650 * kMil, 700 * kMil, 700 * kMil));
    f.Add(SquareObstacle(300 * kMil, 300 * kMil, 350 * kMil, 700 * kMil));
    f.PourAndCheck();
    EXPECT_EQ(f.Pour.GetSmallCopperCount(), kept ? 2 : 0) << threshold;
  }
}

TEST(PourFillTest, DeadCopperAndNoNet) {
  PourFixture dead;
  dead.Pour.SetNetId(5);
  dead.Pour.SetRemoveDeadCopper(1);
  dead.Add(CircleObstacle({500 * kMil, 500 * kMil}, 100 * kMil));
  dead.PourAndCheck();
  EXPECT_EQ(dead.Pour.GetSmallCopperCount(), 0);

  PourFixture noNet;
  noNet.Pour.SetRemoveDeadCopper(1);
  noNet.Add(CircleObstacle({500 * kMil, 500 * kMil}, 100 * kMil));
  noNet.PourAndCheck();
  EXPECT_EQ(noNet.Pour.GetSmallCopperCount(), 1);
}

TEST(PourFillTest, PoursRunInParallel) {
  std::vector<std::unique_ptr<PourFixture>> fixtures;
  std::vector<TRun_SmartCopper*> pours;
  for (int i = 0; i < 4; ++i) {
    fixtures.push_back(std::make_unique<PourFixture>());
    PourFixture& f = *fixtures.back();
    f.Pour.SetNetId(3);
    f.Pour.SetRemoveIslands(1);
    f.Add(CircleObstacle({(200 + 100 * i) * kMil, 500 * kMil}, 50 * kMil));
    // A frame of four bars (an enclosed island) and an obstacle across the edge.
    f.Add(SquareObstacle(600 * kMil, 600 * kMil, 900 * kMil, 630 * kMil));
    f.Add(SquareObstacle(870 * kMil, 600 * kMil, 900 * kMil, 900 * kMil));
    f.Add(SquareObstacle(600 * kMil, 870 * kMil, 900 * kMil, 900 * kMil));
    f.Add(SquareObstacle(600 * kMil, 600 * kMil, 630 * kMil, 900 * kMil));
    f.Add(CircleObstacle({0, 200 * kMil}, 60 * kMil));
    f.Pour.AddCheckObstacle(CircleObstacle({(200 + 100 * i) * kMil, 500 * kMil}, 49 * kMil).get());
    fixtures.back()->Pour.CleanObstacleArcs();
    fixtures.back()->Pour.CleanObstacleCrossings();
    pours.push_back(&fixtures.back()->Pour);
  }
  PourInParallel(pours, 3);
  // The island is removed when small (no copper of the net reaches it): one piece each.
  for (auto& f : fixtures) EXPECT_EQ(f->Pour.GetSmallCopperCount(), 1);
}


TEST(PourFillTest, SpokesKeepOnlyWhatReachesARegion) {
  // A bar across the pour splits it into a lower and an upper region; a pad in the
  // lower one has a spoke across its hole's edge, and a stray spoke element lies in
  // the upper region touching nothing.
  PourFixture f;
  f.Pour.SetNetId(5);
  f.Pour.SetRemoveDeadCopper(1);
  f.Add(SquareObstacle(-100 * kMil, 480 * kMil, 1100 * kMil, 520 * kMil));
  f.Add(CircleObstacle({300 * kMil, 200 * kMil}, 40 * kMil));
  TSmallCopper spokes;
  spokes.SetConnection(1);
  TBasicLine spoke;
  spoke.SetStartPoint({300 * kMil, 200 * kMil});
  spoke.SetEndPoint({400 * kMil, 200 * kMil});
  spokes.AddLine(&spoke);
  spoke.SetStartPoint({300 * kMil, 800 * kMil});
  spoke.SetEndPoint({320 * kMil, 800 * kMil});
  spokes.AddLine(&spoke);
  f.Pour.GetPieceList().push_back(std::make_unique<TSmallCopper>());
  f.Pour.GetPieceList().back()->Assign(&spokes);
  f.PourAndCheck();
  ASSERT_EQ(f.Pour.GetSmallCopperCount(), 2);  // the spokes and the lower region's fill
  EXPECT_EQ(f.Pour.GetSmallCopper(0)->GetConnection(), 1);
  EXPECT_EQ(f.Pour.GetSmallCopper(0)->GetLineCount(), 1);
  TRect box{};
  ASSERT_TRUE(f.Pour.GetSmallCopper(1)->GetBoundRect(box));
  EXPECT_LT(box.Top, 500 * kMil);
}

TEST(PourRegionTest, FinalCheckCutsWhatACheckObstacleFinds) {
  // A check obstacle with no obstacle of its own (as when a cut was lost): the region
  // gets it again, grown by the first margin, as a hole.
  PourFixture f;
  f.Pour.AddCheckObstacle(CircleObstacle({500 * kMil, 500 * kMil}, 50 * kMil).get());
  TObstacleList regions = f.Regions();
  ASSERT_EQ(regions.size(), 1u);
  ASSERT_EQ(regions[0]->GetHoleCount(), 1);
  TRect box = regions[0]->GetHole(0)->GetBox();
  EXPECT_EQ(box.Right - box.Left, 2 * (50 * kMil + 11000));

  // Check obstacles inside the holes of their own obstacles change nothing.
  PourFixture g;
  g.Add(CircleObstacle({500 * kMil, 500 * kMil}, 50 * kMil));
  g.Pour.AddCheckObstacle(CircleObstacle({500 * kMil, 500 * kMil}, 49 * kMil).get());
  TObstacleList same = g.Regions();
  ASSERT_EQ(same.size(), 1u);
  ASSERT_EQ(same[0]->GetHoleCount(), 1);
  box = same[0]->GetHole(0)->GetBox();
  EXPECT_EQ(box.Right - box.Left, 2 * 50 * kMil);
}

TEST(PourFillTest, PieceAtAPad) {
  PourFixture f;
  f.PourAndCheck();
  TPan pan;
  pan.SetShape(kPanRound);
  pan.SetXSize(60 * kMil);
  pan.SetYSize(60 * kMil);
  TPourPadShape pad{{500 * kMil, 500 * kMil}, 0, 1, &pan};
  EXPECT_EQ(f.Pour.FindSmallCopperAtPad(&pad, 1), f.Pour.GetSmallCopper(0));
  EXPECT_EQ(f.Pour.FindSmallCopperAtPad(&pad, 2), nullptr);
  pad.Center = {5000 * kMil, 500 * kMil};
  EXPECT_EQ(f.Pour.FindSmallCopperAtPad(&pad, 1), nullptr);

  // Placed pads and vias are looked up by their position and their shape on the layer.
  FootprintPad footprint({0, 0}, 60 * kMil, 60 * kMil, kPanRound);
  TElecPad placed;
  Place(placed, footprint.pad, {500 * kMil, 500 * kMil}, 0, 1);
  EXPECT_EQ(f.Pour.FindSmallCopperAtPad(&placed, 1), f.Pour.GetSmallCopper(0));
  EXPECT_EQ(f.Pour.FindSmallCopperAtPad(&placed, 2), nullptr);
  EXPECT_EQ(f.Pour.FindSmallCopperAtPad(static_cast<const TElecPad*>(nullptr), 1), nullptr);
  placed.SetPosition({5000 * kMil, 500 * kMil});
  EXPECT_EQ(f.Pour.FindSmallCopperAtPad(&placed, 1), nullptr);

  ViaTable vias(Shapes(Shape(0, 40 * kMil, 40 * kMil)));
  EXPECT_EQ(f.Pour.FindSmallCopperAtVia(vias.Via({300 * kMil, 700 * kMil}).get(), 1), f.Pour.GetSmallCopper(0));
  EXPECT_EQ(f.Pour.FindSmallCopperAtVia(vias.Via({300 * kMil, 700 * kMil}).get(), 2), nullptr);
  EXPECT_EQ(f.Pour.FindSmallCopperAtVia(vias.Via({-300 * kMil, 700 * kMil}).get(), 1), nullptr);
  EXPECT_EQ(f.Pour.FindSmallCopperAtVia(static_cast<const TElecVia*>(nullptr), 1), nullptr);
}

TEST(PourFillTest, DamagedGridIsRaisedToTheFloor) {
  // A grid below 5 mil that came in by a copy (not through SetGridSize) is raised to
  // 5 mil by the fill; a negative one would otherwise never end the scan.
  struct RawPour : TRun_SmartCopper {
    void SetRawGrid(std::int32_t grid) { GridSize = grid; }
  };
  for (std::int32_t raw : {-5, 1000}) {
    PourFixture f(100 * kMil);
    RawPour source;
    source.Assign(&f.Pour);
    source.SetRawGrid(raw);
    f.Pour.Assign(&source);
    ASSERT_EQ(f.Pour.GetGridSize(), raw);
    f.PourAndCheck();
    EXPECT_EQ(f.HatchLines, 2 * 19) << raw;  // 100 mil at 5 mil: 19 lines a pass
  }
}

// A point of the pour's outline that no element of any piece covers, each element
// taken as a thick segment of the piece's width; nothing when the copper is solid.
// Every place left open is bounded by edges of the thick segments, so the points
// tried are those just beside every edge line in x and y (a quarter unit off).
bool FindVoid(TRun_SmartCopper& pour, std::int32_t size, double& vx, double& vy) {
  std::vector<double> xs, ys;
  for (std::int32_t p = 0; p < pour.GetSmallCopperCount(); ++p) {
    TSmallCopper& piece = *pour.GetSmallCopper(p);
    const double half = piece.GetLineWidth() / 2.0;
    for (std::int32_t i = 0; i < piece.GetLineCount(); ++i) {
      const TBasicLine& line = *piece.GetLine(i);
      for (const TPoint q : {line.GetStartPoint(), line.GetEndPoint()}) {
        for (double edge : {-half, half}) {
          for (double off : {-0.25, 0.25}) {
            xs.push_back(q.X + edge + off);
            ys.push_back(q.Y + edge + off);
          }
        }
      }
    }
  }
  for (auto* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  const auto covered = [&](double x, double y) {
    for (std::int32_t p = 0; p < pour.GetSmallCopperCount(); ++p) {
      TSmallCopper& piece = *pour.GetSmallCopper(p);
      const double half = piece.GetLineWidth() / 2.0;
      for (std::int32_t i = 0; i < piece.GetLineCount(); ++i) {
        const TBasicLine& line = *piece.GetLine(i);
        const double ax = line.GetStartPoint().X, ay = line.GetStartPoint().Y;
        const double dx = line.GetEndPoint().X - ax, dy = line.GetEndPoint().Y - ay;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 == 0 ? 0 : std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0);
        const double ex = ax + t * dx - x, ey = ay + t * dy - y;
        if (ex * ex + ey * ey <= half * half) return true;
      }
    }
    return false;
  };
  for (double y : ys) {
    if (y <= 0 || y >= size) continue;
    for (double x : xs) {
      if (x <= 0 || x >= size) continue;
      if (!covered(x, y)) {
        vx = x;
        vy = y;
        return true;
      }
    }
  }
  return false;
}

TEST(PourFillTest, GridNotAboveTheWidthPoursSolidCopper) {
  // A grid equal to the width, or one unit above it (a value that went through
  // another unit and back), is solid copper; a grid clearly above it is a hatch
  // that leaves its holes.
  constexpr std::int32_t kSize = 100 * kMil;
  struct Case {
    std::int32_t Width, Grid;
    bool Solid;
  };
  for (const Case c : {Case{5 * kMil, 5 * kMil, true}, Case{5 * kMil, 5 * kMil + 1, true},
                       Case{299999, 299999 + 1, true}, Case{10 * kMil, 10 * kMil, true},
                       Case{5 * kMil, 10 * kMil, false}}) {
    PourFixture f(kSize);
    f.Pour.SetTrackWidth(c.Width);
    f.Pour.SetGridSize(c.Grid);
    f.PourAndCheck();
    ASSERT_EQ(f.Pour.GetSmallCopperCount(), 1);
    double x = 0, y = 0;
    EXPECT_EQ(FindVoid(f.Pour, kSize, x, y), !c.Solid)
        << "width " << c.Width << " grid " << c.Grid << ": open at " << x << "," << y;
  }
}

TEST(PourBooleanTest, TouchingLoopsKeepTheirHoles) {
  // Two squares joined at a corner, the upper right one with a hole.
  TObstacle figure;
  const std::int32_t m = 100 * kMil;
  Fill(figure, {{{0, 0}, {0, m}}, {{0, m}, {m, m}}, {{m, m}, {m, 2 * m}}, {{m, 2 * m}, {2 * m, 2 * m}},
                {{2 * m, 2 * m}, {2 * m, m}}, {{2 * m, m}, {m, m}}, {{m, m}, {m, 0}}, {{m, 0}, {0, 0}}});
  figure.AddHole(SquareObstacle(m + m / 4, m + m / 4, m + m / 2, m + m / 2));
  figure.UpdateBox();
  TObstacleList loops;
  ASSERT_TRUE(TRun_SmartCopper::SplitTouchingLoops(figure, loops));
  ASSERT_EQ(loops.size(), 2u);
  std::int32_t holes = 0;
  for (auto& loop : loops) {
    if (loop->GetHoleCount() == 1) {
      ++holes;
      EXPECT_GE(loop->GetBox().Left, m);
    }
  }
  EXPECT_EQ(holes, 1);
}

TEST(PourFillTest, RandomBoardsKeepTheInvariants) {
  // Overlapping circles, rectangles and slots at random, some across the edge, each
  // with its check obstacle 1 mil tighter as the driver builds them: the regions
  // stay sound contours and no hatch line runs into an obstacle.
  const unsigned seeds = 12;
  const int count = 60;
  auto populate = [&](PourFixture& f, unsigned seed) {
    f.Pour.SetGridSize(20 * kMil);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> at(-50 * kMil, 1050 * kMil);
    std::uniform_int_distribution<std::int32_t> size(20 * kMil, 90 * kMil);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int i = 0; i < count; ++i) {
      const TPoint c{at(random), at(random)};
      const std::int32_t r = size(random);
      switch (kind(random)) {
        case 0:
          f.Add(CircleObstacle(c, r));
          f.Pour.AddCheckObstacle(CircleObstacle(c, r - kMil).get());
          break;
        case 1:
          f.Add(SquareObstacle(c.X - r, c.Y - r / 2, c.X + r, c.Y + r / 2));
          f.Pour.AddCheckObstacle(SquareObstacle(c.X - r + kMil, c.Y - r / 2 + kMil, c.X + r - kMil, c.Y + r / 2 - kMil).get());
          break;
        default: {
          for (const std::int32_t less : {0, 2 * kMil}) {
            auto slot = std::make_unique<TObstacle>();
            slot->BuildLineFrom(0, 0, 0, c, {c.X + 3 * r, c.Y + r}, r / 2 - less);
            slot->UpdateBox();
            if (less == 0) {
              f.Add(std::move(slot));
            } else {
              f.Pour.AddCheckObstacle(slot.get());
            }
          }
          break;
        }
      }
    }
  };
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(seed);
    PourFixture regions;
    populate(regions, seed);
    regions.Regions();
    PourFixture f;
    populate(f, seed);
    f.PourAndCheck();
    EXPECT_GT(f.HatchLines, 0);
  }
}

TEST(PourFillTest, ProgressTexts) {
  PourFixture f;
  f.Add(CircleObstacle({300 * kMil, 300 * kMil}, 50 * kMil));
  f.Add(CircleObstacle({700 * kMil, 700 * kMil}, 50 * kMil));
  std::vector<std::string> texts;
  const TRun_SmartCopper::TProgress progress = [&](const std::string& text) { texts.push_back(text); };
  f.Pour.CleanObstacleArcs();
  f.Pour.CleanObstacleCrossings();
  f.Pour.Pour(&progress);
  const std::vector<std::string> expected = {
      "Processing Connect Object (1 of 2)", "Processing Connect Object (2 of 2)",
      "Processing Connect BigObject With IsLandObject (1 of 2)",
      "Processing Connect BigObject With IsLandObject (2 of 2)", "Processing Fill Line(1 of 1)"};
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace board
