/*
 * Checks how wanted aperture shapes follow from pads, rectangles, reliefs and clearances, how a
 * matcher finds a list entry for such a want, how near-equal apertures merge, and how a list is
 * built from a board. A match is a position in the aperture list, not a D-code number. Sizes are
 * in board units, 10000 to the mil, and angles in 1/10000 degree. The tests form their own setups,
 * so used marks and merges do not carry over.
 */
#include <gtest/gtest.h>

#include "board/editor/outputs/ApertureList.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pads/BasePan.h"
#include "board/model/shapes/PCBLine.h"

namespace board {
namespace {

constexpr std::int32_t kMil = 10000;

TEST(ApertureListTest, PadShapeWants) {
  struct Case {
    std::int32_t Sx, Sy;
    std::uint8_t Kind;
    std::int32_t Rotation, Expansion;
    char Shape;
    std::int32_t X, Y;
  };
  // Sizes here are in mils. Expansion counts on both sides: 60 with 4 gives 60 + 2 * 4 = 68. A
  // quarter turn swaps the sides, while 540 degrees leaves 60 by 40 as it is. At 45 degrees a
  // round aperture is wanted instead: 40 for the 80 by 40 round pad, 20 for the rectangle.
  const Case cases[] = {
      {60, 60, kPanRound, 0, 0, 'C', 60, 60},
      {60, 60, kPanRound, 900000, 0, 'C', 60, 60},
      {80, 40, kPanRound, 0, 0, 'O', 80, 40},
      {80, 40, kPanRound, 900000, 0, 'O', 40, 80},
      {80, 40, kPanRound, 450000, 0, 'C', 40, 40},
      {80, 40, kPanRectangle, 450000, 0, 'C', 20, 20},
      {60, 40, kPanRectangle, 2700000, 0, 'R', 40, 60},
      {60, 40, kPanRectangle, 3600000 + 1800000, 0, 'R', 60, 40},
      {60, 60, kPanRound, 0, -4, 'C', 52, 52},  // paste, 4 mil
      {60, 60, kPanRound, 0, 4, 'C', 68, 68},   // solder, 4 mil
  };
  for (const Case& c : cases) {
    const TApertureWant w = PadShapeWant(c.Sx * kMil, c.Sy * kMil, c.Kind, c.Rotation, c.Expansion * kMil);
    EXPECT_EQ(w.Shape, c.Shape) << c.Sx << "x" << c.Sy << " at " << c.Rotation;
    EXPECT_EQ(w.XSize, c.X * kMil) << c.Sx << "x" << c.Sy << " at " << c.Rotation;
    EXPECT_EQ(w.YSize, c.Y * kMil) << c.Sx << "x" << c.Sy << " at " << c.Rotation;
  }
  // Rectangles: the placed rotation decides.
  EXPECT_EQ(RectangleWant(30 * kMil, 90 * kMil, 2700000).XSize, 90 * kMil);
  EXPECT_EQ(RectangleWant(30 * kMil, 90 * kMil, 2700000).YSize, 30 * kMil);
  // 450 degrees is a quarter turn past a full one, so the rectangle stays one; 315 degrees lies
  // off the axes and gives a round aperture.
  EXPECT_EQ(RectangleWant(30 * kMil, 90 * kMil, 4500000).Shape, 'R');
  EXPECT_EQ(RectangleWant(30 * kMil, 90 * kMil, 3150000).Shape, 'C');
  EXPECT_EQ(RectangleWant(30 * kMil, 90 * kMil, 3150000).XSize, 10 * kMil);
  // Relief: hole 30, gap 10, expansion 10, spokes 10 mil.
  const TApertureWant relief = ReliefWant(30 * kMil, 10 * kMil, 4, 10 * kMil, 10 * kMil);
  // 30 + 2 * 10 + 2 * 10 = 70 mil across; the inner size is 30 + 2 * 10 = 50, and the bar of 105
  // mil is one and a half times the outer 70.
  EXPECT_EQ(relief.Diameter, 70 * kMil);
  EXPECT_EQ(relief.XSize, 50 * kMil);
  EXPECT_EQ(relief.YSize, 10 * kMil);
  EXPECT_EQ(relief.BarLength, 1050000);
  EXPECT_EQ(ClearanceWant(30 * kMil, 20 * kMil).Diameter, 70 * kMil);
}

// A list of D10 (default), a 10 mil round aperture elsewhere in the list, and the
// other shapes the matcher has to tell apart.
TGerberSetup& MatchingSetup(TGerberSetup& setup) {
  const auto add = [&](char shape, std::int32_t x, std::int32_t y, std::int32_t d, std::int32_t number) {
    auto a = std::make_unique<TDCode>();
    a->SetShape(shape);
    a->SetXSize(x);
    a->SetYSize(y);
    a->SetDiameter(d);
    a->SetDCodeNumber(number);
    setup.Apertures().push_back(std::move(a));
  };
  // The order of these calls fixes the indexes the matcher test expects, D10 at 0 up to D14 at 4.
  // Four entries share the diameter 100000, so a stroke of that width finds index 2 only if shape
  // counts too.
  add('C', 200000, 200000, 200000, 10);  // the fallback
  add('O', 400000, 600000, 100000, 11);
  add('C', 100000, 100000, 100000, 12);
  add('O', 600000, 400000, 100000, 13);
  add('R', 600000, 400000, 100000, 14);
  return setup;
}

TEST(ApertureListTest, MatcherTakesTheFirstFitWithinTolerance) {
  TGerberSetup setup;
  MatchingSetup(setup);
  TApertureMatcher matcher(setup);
  // The tolerance is 50 units either way and includes its limits; one unit further falls back to
  // index 0.
  EXPECT_EQ(matcher.Match(StrokeWant(99950)), 2);
  EXPECT_EQ(matcher.Match(StrokeWant(100050)), 2);
  EXPECT_EQ(matcher.Match(StrokeWant(99949)), 0);
  EXPECT_EQ(matcher.Match(StrokeWant(100051)), 0);
  EXPECT_EQ(matcher.Match(PadShapeWant(600000, 400000, kPanRound, 0, 0)), 3);
  // Turned a quarter, 600000 by 400000 is wanted as 400000 by 600000, which is index 1.
  EXPECT_EQ(matcher.Match(PadShapeWant(600000, 400000, kPanRound, 900000, 0)), 1);
  EXPECT_EQ(matcher.Match(PadShapeWant(600000, 400000, kPanRectangle, 1800000, 0)), 4);
  EXPECT_EQ(matcher.Match(PadShapeWant(600000, 400000, kPanRectangle, 0, 20)), 4);  // 40 over each side, within 50
  EXPECT_EQ(matcher.Match(PadShapeWant(400000, 200000, kPanRectangle, 450000, 0)), 2);  // 10 mil painted
  EXPECT_EQ(matcher.Match(ReliefWant(300000, 100000, 4, 100000, 100000)), 0);  // no relief in the list
  EXPECT_EQ(setup.Apertures()[2]->GetUsed(), 1);
  EXPECT_EQ(setup.Apertures()[0]->GetUsed(), 0);  // the fallback is not marked by the search
  // With one aperture everything takes it.
  TGerberSetup one;
  one.Apertures().push_back(std::make_unique<TDCode>());
  EXPECT_EQ(TApertureMatcher(one).Match(StrokeWant(100000)), 0);
  TGerberSetup none;
  // An empty list has no fallback to give, hence -1.
  EXPECT_EQ(TApertureMatcher(none).Match(StrokeWant(100000)), -1);
}

TEST(ApertureListTest, MergeRemovesLaterAperturesWithinTolerance) {
  // 100040 lies 40 from 100000: a tolerance of 50 drops it, one of 30 keeps all three.
  for (const auto& [tolerance, expected] : {std::pair{50, 2u}, std::pair{30, 3u}}) {
    TGerberSetup setup;
    setup.SetAperturePlusTolerance(tolerance);
    setup.SetApertureMinusTolerance(tolerance);
    for (std::int32_t d : {200000, 100000, 100040}) {
      auto a = std::make_unique<TDCode>();
      a->SetXSize(d);
      a->SetYSize(d);
      a->SetDiameter(d);
      a->SetDCodeNumber(static_cast<std::int32_t>(setup.Apertures().size()) + 10);
      setup.Apertures().push_back(std::move(a));
    }
    MergeApertures(setup);
    EXPECT_EQ(setup.Apertures().size(), expected) << tolerance;
    // The earlier of two near-equal apertures survives and keeps its number.
    EXPECT_EQ(setup.Apertures()[1]->GetDCodeNumber(), 11);
  }
}

TEST(ApertureListTest, BuilderGivesD10ThenOneAperturePerSize) {
  TBrevanDatabase board;
  TGerberSetup setup;
  BuildAperturesFromBoard(board, setup);
  ASSERT_EQ(setup.Apertures().size(), 1u);
  EXPECT_EQ(setup.Apertures()[0]->GetDCodeNumber(), 10);
  for (std::int32_t width : {100000, 100000, 120000}) {
    TPCBLine line;
    line.SetWidth(width);
    line.SetLayer(1);
    board.GetPlanarSystem().AddLine(&line, 0);
  }
  // The second build into the same setup must not leave a second D10. The two lines of 100000 add
  // no entry; the one of 120000 becomes D11.
  BuildAperturesFromBoard(board, setup);
  ASSERT_EQ(setup.Apertures().size(), 2u);
  EXPECT_EQ(setup.Apertures()[1]->GetDCodeNumber(), 11);
  EXPECT_EQ(setup.Apertures()[1]->GetDiameter(), 120000);
}

}  // namespace
}  // namespace board
