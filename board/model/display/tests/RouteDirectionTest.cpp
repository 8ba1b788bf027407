/*
 * Checks the routines that find a route's direction, place the corner between two legs, and test
 * points, angles and boxes, each with a table of cases. y grows upwards, so a TRect lists left,
 * top, right, bottom with top as the larger y. Outputs passed by reference start from marker
 * values, which lets a row require that a routine leaves them alone. Two numberings occur: the
 * direction constants, and the codes 1 to 8 of GetTurnCorner, which EightWayToRouteDirection
 * converts. Some rows sit at the ends of the 32-bit range, where a plain 32-bit difference would
 * overflow.
 */
#include "board/model/display/RouteDirection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// A value no routine writes: shows that an output was left alone.
constexpr TPoint kUntouched{777, 777};
// Neither 0 nor 1, the values expected in needsCorner, so an unwritten flag is recognisable.
constexpr std::uint8_t kUntouchedFlag = 0xAA;

// The half side is |h| + d: 10 and 1 give 11, so do -10 and 1, while 10 and -4 give 6. In the last
// row the right edge kMax + 11 and the bottom edge kMin - 11 do not fit in 32 bits and must stop
// at the limit instead of wrapping round.
TEST(RouteDirectionTest, SquareBox) {
  struct Row {
    const char* name;
    std::int32_t x, y, h, d;
    TRect box;
  } rows[] = {
      {"HalfSizeAroundCentre", 5, -5, 10000, 0, {-9995, 9995, 10005, -10005}},
      {"DistanceEnlarges", 0, 0, 10, 1, {-11, 11, 11, -11}},
      {"NegativeHalfSizeGivesSameSquare", 0, 0, -10, 1, {-11, 11, 11, -11}},
      {"NegativeDistanceShrinks", 0, 0, 10, -4, {-6, 6, 6, -6}},
      {"EdgesStopAtTheInt32Range", kMax, kMin, 10, 1, {kMax - 11, kMin + 11, kMax, kMin}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(GetSquareBox(r.x, r.y, r.h, r.d), r.box);
  }
}

// Edges count as inside. Equal boxes satisfy both containments and must report B inside A, so that
// answer has to win. Looking for corners is not enough to find a crossing: in the PlusSign rows a
// 200 by 20 bar meets a 20 by 200 bar and neither has a corner in the other.
TEST(RouteDirectionTest, BoxRelation) {
  const TRect unit{0, 10, 10, 0};
  struct Row {
    const char* name;
    TRect a, b;
    std::uint8_t relation;
  } rows[] = {
      {"SameBoxIsInside", unit, unit, kBoxBInsideA},
      {"SmallBInsideA", {-100, 100, 100, -100}, unit, kBoxBInsideA},
      {"AInsideB", unit, {-100, 100, 100, -100}, kBoxAInsideB},
      {"Apart", unit, {20, 30, 30, 20}, kBoxApart},
      {"OneCornerOfBInside", unit, {5, 20, 20, 5}, kBoxCrossing},
      {"TouchingEdgeCounts", unit, {10, 10, 20, 0}, kBoxCrossing},
      {"TwoCornersOfAInsideB", unit, {5, 20, 20, -5}, kBoxCrossing},
      {"PlusSign", {-100, 10, 100, -10}, {-10, 100, 10, -100}, kBoxCrossing},
      {"PlusSignOtherWayRound", {-10, 100, 10, -100}, {-100, 10, 100, -10}, kBoxCrossing},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(GetBoxRelation(r.a, r.b), r.relation);
  }
}

// A diagonal needs |dx| equal to |dy|: (10, 10) is north-east, (10, 11) already oblique. In the
// last row both differences are 2^32 - 1, more than 32 signed bits can hold.
TEST(RouteDirectionTest, RouteDirection) {
  struct Row {
    const char* name;
    std::int32_t x1, y1, x2, y2;
    std::uint8_t direction;
  } rows[] = {
      {"SamePoint", 3, 4, 3, 4, kDirNone},
      {"East", 0, 0, 5, 0, kDirEast},
      {"NorthEast", 0, 0, 10, 10, kDirNorthEast},
      {"North", 0, 0, 0, 5, kDirNorth},
      {"NorthWest", 0, 0, -7, 7, kDirNorthWest},
      {"West", 0, 0, -5, 0, kDirWest},
      {"SouthWest", 0, 0, -7, -7, kDirSouthWest},
      {"South", 0, 0, 0, -5, kDirSouth},
      {"SouthEast", 0, 0, 7, -7, kDirSouthEast},
      {"Oblique", 0, 0, 10, 11, kDirOblique},
      {"DiagonalAcrossTheWholeRange", kMin, kMin, kMax, kMax, kDirNorthEast},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(GetRouteDirection(r.x1, r.y1, r.x2, r.y2), r.direction);
  }
}

// On the axis directions, modes 0 and 1 put the corner square to the end, (100, 0) for an end at
// (100, 30). Mode 2 leaves room for a 45-degree finish, 100 - 30 = 70, and fails when that falls
// behind the start, as 20 - 30 does. The diagonal directions follow their diagonal for the smaller
// of |dx| and |dy|, so (20, 100) gives (20, 20), and need no particular mode. When the end is
// behind a diagonal, neither output is written.
TEST(RouteDirectionTest, LegCorner) {
  struct Row {
    const char* name;
    std::int32_t x1, y1, x2, y2;
    std::uint8_t direction, mode;
    bool result;
    std::uint8_t needsCorner;
    TPoint corner;
  } rows[] = {
      {"EastOrthogonal", 0, 0, 100, 30, kDirEast, 1, true, 1, {100, 0}},
      {"EastDiagonal", 0, 0, 100, 30, kDirEast, 2, true, 1, {70, 0}},
      {"EastDiagonalTooSteep", 0, 0, 20, 30, kDirEast, 2, false, 1, kUntouched},
      {"EastBehindOrthogonal", 0, 0, -5, 0, kDirEast, 1, false, 0, kUntouched},
      {"EastBehindDiagonal", 0, 0, -5, 0, kDirEast, 2, false, 0, kUntouched},
      {"EastAheadOnTheLine", 0, 0, 50, 0, kDirEast, 1, true, 0, {50, 0}},
      {"EastDirectMode", 0, 0, 100, 30, kDirEast, 3, false, 1, kUntouched},
      {"EastModeZeroAsOrthogonal", 0, 0, 100, 30, kDirEast, 0, true, 1, {100, 0}},
      {"WestDiagonal", 0, 0, -100, 30, kDirWest, 2, true, 1, {-70, 0}},
      {"NorthOrthogonal", 0, 0, 30, 100, kDirNorth, 1, true, 1, {0, 100}},
      {"NorthModeZeroAsOrthogonal", 0, 0, 30, 100, kDirNorth, 0, true, 1, {0, 100}},
      {"SouthDiagonal", 0, 0, 30, -100, kDirSouth, 2, true, 1, {0, -70}},
      {"EastAcrossTheWholeRange", kMin, 0, kMax, 5, kDirEast, 2, true, 1, {kMax - 5, 0}},
      {"NorthEastFlatEnd", 0, 0, 100, 30, kDirNorthEast, 1, true, 1, {30, 30}},
      {"NorthEastSteepEnd", 0, 0, 20, 100, kDirNorthEast, 1, true, 1, {20, 20}},
      {"NorthEastOnTheDiagonal", 0, 0, 30, 30, kDirNorthEast, 2, true, 0, kUntouched},
      {"NorthEastBehind", 0, 0, -10, 30, kDirNorthEast, 1, false, kUntouchedFlag, kUntouched},
      {"NorthEastIgnoresDirectMode", 0, 0, 100, 30, kDirNorthEast, 3, true, 1, {30, 30}},
      {"SouthWestFlatEnd", 0, 0, -100, -30, kDirSouthWest, 2, true, 1, {-30, -30}},
      {"NorthWestSteepEnd", 0, 0, -20, 100, kDirNorthWest, 2, true, 1, {-20, 20}},
      {"SouthEastLevelEndIsBehind", 0, 0, 100, 0, kDirSouthEast, 2, false, kUntouchedFlag, kUntouched},
      {"SamePoint", 5, 5, 5, 5, kDirEast, 1, false, kUntouchedFlag, kUntouched},
      {"ObliqueDirection", 0, 0, 100, 30, kDirOblique, 1, false, kUntouchedFlag, kUntouched},
      {"DirectionOutOfRange", 0, 0, 100, 30, 10, 1, false, kUntouchedFlag, kUntouched},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::uint8_t needsCorner = kUntouchedFlag;
    TPoint corner = kUntouched;
    EXPECT_EQ(GetLegCorner(r.x1, r.y1, r.x2, r.y2, r.direction, r.mode, needsCorner, corner), r.result);
    // The flag, not the point, tells whether there is a corner: with the end straight ahead, east
    // stores the end itself, (50, 0), while north-east leaves the point alone, and both set the
    // flag to 0.
    EXPECT_EQ(needsCorner, r.needsCorner);
    EXPECT_EQ(corner, r.corner);
  }
}

// Codes 1 and 2 leave the start horizontally, 3 and 4 vertically; mode 2 shortens that leg to 100
// - 30 = 70 so that a 45-degree leg completes it. Codes 5 and 6 put the corner on y = x through
// the start, 7 and 8 on y = -x. The end's height picks which of its coordinates is used: code 5
// takes y from an end above, so (-30, 100) gives (100, 100), and x from one below, so (-100, -30)
// gives (-100, -100).
TEST(RouteDirectionTest, TurnCorner) {
  struct Row {
    const char* name;
    std::int32_t x2, y2;  // from (0, 0)
    std::uint8_t code, mode;
    TPoint corner;
  } rows[] = {
      {"NorthOrthogonal", 100, 30, 1, 1, {100, 0}},
      {"SouthModeZero", 100, 30, 2, 0, {100, 0}},
      {"NorthDiagonalEndRight", 100, 30, 1, 2, {70, 0}},
      {"SouthDiagonalEndLeft", -100, 30, 2, 2, {-70, 0}},
      {"NorthDirectModeSetsNothing", 100, 30, 1, 3, kUntouched},
      {"WestOrthogonal", 100, 30, 3, 1, {0, 30}},
      {"EastDiagonalEndAbove", 30, 100, 4, 2, {0, 70}},
      {"EastDiagonalEndBelow", 30, -100, 4, 2, {0, -70}},
      {"WestDirectModeSetsNothing", 30, 100, 3, 3, kUntouched},
      {"NorthWestEndAbove", -30, 100, 5, 3, {100, 100}},
      {"NorthWestEndBelow", -100, -30, 5, 1, {-100, -100}},
      {"SouthEastEndAbove", 30, 100, 6, 1, {30, 30}},
      {"SouthEastEndBelow", 100, -30, 6, 1, {-30, -30}},
      {"NorthEastEndAbove", 30, 100, 7, 1, {-100, 100}},
      {"NorthEastEndLevel", 100, 0, 7, 1, {100, -100}},
      {"SouthWestEndAbove", -30, 100, 8, 1, {-30, 30}},
      {"SouthWestEndBelow", -100, -30, 8, 1, {30, -30}},
      {"CodeOutOfRangeSetsNothing", 100, 30, 9, 1, kUntouched},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPoint corner = kUntouched;
    GetTurnCorner(corner, 0, 0, r.x2, r.y2, r.code, r.mode);
    EXPECT_EQ(corner, r.corner);
  }
}

// The answer depends on the pair of leg and next direction. East after east is back when x < 0;
// east after north-east when the cursor is steeper than the diagonal, so (1, 5) is back and (5, 1)
// is not. North-east after itself accepts its quadrant with both axes, and south-east must accept
// (1, 0) too, although its other angles run up to 360 rather than from 0. A pair without a rule
// gives false, as does a cursor on the end of the leg.
TEST(RouteDirectionTest, PointBackFromLeg) {
  struct Row {
    const char* name;
    std::int32_t x2, y2;  // the cursor; the leg ends at (0, 0)
    std::uint8_t leg, next;
    bool back;
  } rows[] = {
      {"SamePoint", 0, 0, kDirEast, kDirEast, false},
      {"EastEastBehind", -1, 5, kDirEast, kDirEast, true},
      {"EastEastAhead", 1, 5, kDirEast, kDirEast, false},
      {"EastAfterNorthEastSteep", 1, 5, kDirNorthEast, kDirEast, true},
      {"EastAfterNorthEastFlat", 5, 1, kDirNorthEast, kDirEast, false},
      {"WestAfterNorthAhead", 1, 0, kDirNorth, kDirWest, true},
      {"WestAfterSouthWestSteep", 1, 5, kDirSouthWest, kDirWest, true},
      {"NorthAfterWestBelow", 5, -1, kDirWest, kDirNorth, true},
      {"NorthAfterNorthWestFlat", 5, 1, kDirNorthWest, kDirNorth, true},
      {"SouthAfterEastAbove", 5, 1, kDirEast, kDirSouth, true},
      {"SouthAfterSouthEastFlat", 5, 1, kDirSouthEast, kDirSouth, true},
      {"NorthEastQuadrantInside", 1, 1, kDirNorthEast, kDirNorthEast, false},
      {"NorthEastQuadrantZeroIsInside", 1, 0, kDirNorthEast, kDirNorthEast, false},
      {"NorthEastQuadrantNinetyIsInside", 0, 1, kDirNorthEast, kDirNorthEast, false},
      {"NorthEastQuadrantOutside", 1, -1, kDirNorthEast, kDirNorthEast, true},
      {"NorthEastAfterEastBehind", -1, 0, kDirEast, kDirNorthEast, true},
      {"NorthEastAfterNorthBelow", 0, -1, kDirNorth, kDirNorthEast, true},
      {"NorthWestQuadrantInside", -1, 1, kDirNorthWest, kDirNorthWest, false},
      {"NorthWestQuadrantOutside", 1, 1, kDirNorthWest, kDirNorthWest, true},
      {"NorthWestQuadrantBelow", 0, -1, kDirNorthWest, kDirNorthWest, true},
      {"NorthWestAfterWestAhead", 1, 0, kDirWest, kDirNorthWest, true},
      {"SouthWestQuadrantInside", -1, -1, kDirSouthWest, kDirSouthWest, false},
      {"SouthWestQuadrantOutside", 0, 1, kDirSouthWest, kDirSouthWest, true},
      {"SouthWestAfterSouthAbove", 0, 1, kDirSouth, kDirSouthWest, true},
      {"SouthEastQuadrantInside", 1, -1, kDirSouthEast, kDirSouthEast, false},
      {"SouthEastQuadrantZeroIsInside", 1, 0, kDirSouthEast, kDirSouthEast, false},
      {"SouthEastQuadrantOutside", 1, 1, kDirSouthEast, kDirSouthEast, true},
      {"SouthEastAfterEastBehind", -1, 0, kDirEast, kDirSouthEast, true},
      {"UnlistedCombination", -1, 0, kDirWest, kDirEast, false},
      {"NextNotADirection", -1, 0, kDirEast, kDirOblique, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsPointBackFromLeg(0, 0, r.x2, r.y2, r.leg, r.next), r.back);
  }
}

// Expected results sit at the index of their code; 0, 9 and 255 lie outside 1 to 8 and give 0.
TEST(RouteDirectionTest, EightWayToRouteDirection) {
  const std::uint8_t expected[] = {0, kDirNorth, kDirSouth, kDirWest, kDirEast,
                                   kDirNorthWest, kDirSouthEast, kDirNorthEast, kDirSouthWest, 0};
  // The unary plus turns the 8-bit code into an int, so a failure prints a number instead of a
  // character.
  for (std::uint8_t code = 0; code <= 9; ++code) EXPECT_EQ(EightWayToRouteDirection(code), expected[code]) << +code;
  EXPECT_EQ(EightWayToRouteDirection(255), 0);
}

// Angles are in degrees and compared modulo 360: 350 and 10 differ by 340 but lie 20 apart.
// Exactly 90 apart still counts on either side. Infinity must give false and also return, which
// reducing it by repeated subtraction of 360 would never do.
TEST(RouteDirectionTest, AngleWithinRightAngle) {
  struct Row {
    const char* name;
    double a, b;
    bool within;
  } rows[] = {
      {"SameAngle", 0, 0, true},
      {"UpperLimit", 0, 90, true},
      {"LowerLimit", 0, 270, true},
      {"AcrossZero", 350, 10, true},
      {"JustPastUpperLimit", 0, 91, false},
      {"JustPastLowerLimit", 0, 269, false},
      {"Opposite", 0, 180, false},
      {"SeveralTurns", 720, 10, true},
      {"InfiniteEndsFalse", INFINITY, 0, false},
      {"NaNIsFalse", NAN, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsAngleWithinRightAngle(r.a, r.b), r.within);
  }
}

// The new end lies 1000000 past the old one or on the box edge, whichever is farther: y = -10
// would go to -1000010, but a bottom edge at -3000000 wins. On a diagonal the x edge decides: (30,
// 30) is past the right edge 20 and stays, while (10, 10) is extended although it is above the top
// edge 5. In the last row y has room for only 2147483647 - 2100000000 = 47483647 steps, so x stops
// there too.
TEST(RouteDirectionTest, ExtendLineToBox) {
  const TRect small{0, 5, 20, -5};
  struct Row {
    const char* name;
    std::int32_t x1, y1, x2, y2;
    TRect box;
    TPoint end;
  } rows[] = {
      {"East", 0, 0, 10, 0, small, {1000010, 0}},
      {"West", 0, 0, -10, 0, small, {-1000010, 0}},
      {"North", 0, 0, 0, 10, small, {0, 1000010}},
      {"SouthToTheWiderBox", 0, 0, 0, -10, {0, 5, 20, -3000000}, {0, -3000000}},
      {"NorthEast", 0, 0, 10, 10, small, {1000010, 1000010}},
      {"NorthEastPastTheBoxKeepsEnd", 0, 0, 30, 30, small, {30, 30}},
      {"SouthEast", 0, 0, 10, -10, small, {1000010, -1000010}},
      {"NorthWest", 0, 0, -10, 10, {-20, 5, 20, -5}, {-1000010, 1000010}},
      {"NorthWestPastTheBoxKeepsEnd", 0, 0, -10, 10, small, {-10, 10}},
      {"SouthWest", 0, 0, -10, -10, {-20, 5, 20, -5}, {-1000010, -1000010}},
      {"ObliqueKeepsEnd", 0, 0, 10, 11, small, {10, 11}},
      {"SamePointKeepsEnd", 4, 4, 4, 4, small, {4, 4}},
      // y would pass 2^31 - 1: the end stops on the diagonal where y reaches it.
      {"NorthEastStopsAtTheRange", 0, 2100000000, 10, 2100000010, {0, 5, 100000000, -5}, {47483647, kMax}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ExtendLineToBox(r.x1, r.y1, r.x2, r.y2, r.box), r.end);
  }
}

// Ahead means the half-plane in front of the start, border included. For north-east that is x + y
// >= 0: (100, -100) sums to 0 and counts, (0, -100) does not. Oblique and none have no front, so
// even (-100, -100) passes.
TEST(RouteDirectionTest, PointAhead) {
  struct Row {
    const char* name;
    std::uint8_t direction;
    std::int32_t x2, y2;  // from (0, 0)
    bool ahead;
  } rows[] = {
      {"EastLevelCounts", kDirEast, 0, 5, true},
      {"EastBehind", kDirEast, -1, 0, false},
      {"NorthAhead", kDirNorth, -9, 1, true},
      {"WestBehind", kDirWest, 1, 0, false},
      {"SouthLevelCounts", kDirSouth, 9, 0, true},
      {"NorthEastAlongTheDiagonal", kDirNorthEast, 100, 100, true},
      {"NorthEastAcrossEdgeCounts", kDirNorthEast, 100, -100, true},
      {"NorthEastBehind", kDirNorthEast, 0, -100, false},
      {"SouthEastAlongTheDiagonal", kDirSouthEast, 100, -100, true},
      {"SouthEastBehind", kDirSouthEast, -100, 0, false},
      {"NorthWestAhead", kDirNorthWest, -100, 100, true},
      {"NorthWestBehind", kDirNorthWest, 100, 0, false},
      {"SouthWestAhead", kDirSouthWest, -100, -100, true},
      {"SouthWestBehind", kDirSouthWest, 0, 100, false},
      {"ObliqueIsAlwaysAhead", kDirOblique, -100, -100, true},
      {"NoneIsAlwaysAhead", kDirNone, -100, -100, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsPointAhead(r.direction, 0, 0, r.x2, r.y2), r.ahead);
  }
}

// Directions are 2 to 9 and opposites lie 4 apart, in either order. Being in that range has to
// count before equality or distance: 1 and 1 are equal, and 0 and 4 or 10 and 6 are 4 apart, yet
// these pairs give 0.
TEST(RouteDirectionTest, CompareRouteDirections) {
  struct Row {
    const char* name;
    std::uint8_t a, b, result;
  } rows[] = {
      {"Same", 2, 2, 1},
      {"OppositeDiagonals", 3, 7, 2},
      {"OppositeReversed", 6, 2, 2},
      {"OppositeNorthWest", 9, 5, 2},
      {"RightAngle", 2, 4, 0},
      {"ObliqueIsNoDirection", 1, 1, 0},
      {"NoneIsNoDirection", 0, 4, 0},
      {"OutOfRange", 10, 6, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(CompareRouteDirections(r.a, r.b), r.result);
  }
}

}  // namespace
}  // namespace board
