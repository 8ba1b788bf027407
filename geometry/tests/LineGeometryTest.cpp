/*
 * Checks the line, arc and box routines, mainly with tables of named rows in which each row gives
 * the input and the exact result. The loops open a trace with the row's name, so a failure says
 * which case broke. Where a routine writes a point, the output is usually preset to a marker,
 * which shows whether it was written at all. Results are tied to a rounding step that differs by
 * routine: single units, whole mils of 10000 units, or thousands. Several rows use coordinates
 * near the 32-bit limits to catch differences that wrap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "geometry/Geomira.h"
#include "geometry/tests/GeoTestUtil.h"

namespace {

// No row expects this value from a successful call, so finding it afterwards proves that the
// output was not written.
constexpr TPoint kFarUntouched{-777, -777};

}  // namespace

TEST(LineGeometry, FootOnSegmentRoundsToWholeMilsAndNeverClamps) {
  struct Row {
    const char* name;
    TPoint p, p1, p2;
    GBool found;
    TPoint foot;
  };
  // The foot is P1 + t * (P2 - P1), rounded to 10000 units. In the oblique row t = 1e8 / 1e9 = 0.1
  // gives (3000, 1000), which rounds to (0, 0); ten times the size gives (30000, 10000). Exactly t
  // = 0 or 1 returns the end with its odd units kept, and t outside that range returns 0.
  const Row rows[] = {
      {"quarter way: half a mil rounds to the even mil", {5000, 5000}, {0, 0}, {20000, 0}, 1, {0, 0}},
      {"three quarters: 1.5 mil rounds up", {15000, 3}, {0, 0}, {20000, 0}, 1, {20000, 0}},
      {"oblique foot lands on a whole mil", {0, 10000}, {0, 0}, {30000, 10000}, 1, {0, 0}},
      {"oblique foot inside", {0, 100000}, {0, 0}, {300000, 100000}, 1, {30000, 10000}},
      {"t = 0 gives P1 itself, not rounded", {3, 999}, {3, 0}, {20003, 0}, 1, {3, 0}},
      {"t = 1 gives P2 itself, not rounded", {20003, -5}, {3, 0}, {20003, 0}, 1, {20003, 0}},
      {"beyond P2: false, foot untouched", {30000, 0}, {0, 0}, {20000, 0}, 0, kFarUntouched},
      {"before P1: false, foot untouched", {-1, 50}, {0, 0}, {20000, 0}, 0, kFarUntouched},
      {"single point segment: false", {5, 5}, {7, 7}, {7, 7}, 0, kFarUntouched},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPoint foot = kFarUntouched;
    EXPECT_EQ(GetVerPointLineSegment(r.p.X, r.p.Y, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, &foot), r.found);
    EXPECT_EQ(foot, r.foot);
  }
}

// The rounded foot is part of the contract, so the result can exceed the true distance. In the
// first case the root is 30413.81 and comes back as 30414, rounded and not cut off.
TEST(LineGeometry, MinDistanceUsesTheMilRoundedFootOrTheNearerEnd) {
  // The foot (0.5 mil) rounds to (0, 0), so the distance is to the origin, not 30000.
  EXPECT_EQ(GetMinDistancePointToLineSegMent(5000, 30000, 0, 0, 20000, 0), 30414);
  EXPECT_EQ(GetMinDistancePointToLineSegMent(10000, 30000, 0, 0, 20000, 0), 30000);
  // The foot would lie past P2, so the distance runs to that end: 30000 - 20000.
  EXPECT_EQ(GetMinDistancePointToLineSegMent(30000, 0, 0, 0, 20000, 0), 10000);
  EXPECT_EQ(GetMinDistancePointToLineSegMent(-3, -4, 0, 0, 20000, 0), 5);
  // A segment of one point has no foot at all and falls back to the distance to that point.
  EXPECT_EQ(GetMinDistancePointToLineSegMent(3, 4, 0, 0, 0, 0), 5);
}

TEST(LineGeometry, FootOnInfiniteLine) {
  struct Row {
    const char* name;
    TPoint p, p1, p2, foot;
  };
  // Unlike the segment version, this rounds to single units and accepts a foot outside the two
  // points. In the last row the line passes through the origin with slope 1/3, so the foot of (0,
  // 10000) is (3000, 1000), well before P1.
  const Row rows[] = {
      {"vertical line", {3, 7}, {10, 0}, {10, 50}, {10, 7}},
      {"horizontal line", {3, 7}, {0, 4}, {9, 4}, {3, 4}},
      {"oblique, rounded to whole units", {0, 10}, {0, 0}, {20, 20}, {5, 5}},
      {"oblique, foot beyond both points", {0, 10000}, {60000, 20000}, {90000, 30000}, {3000, 1000}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPoint cross = kFarUntouched, ver = kFarUntouched;
    // The two routines take their arguments in different orders: GetVerCrossPoint wants the point
    // first and then the line, GetVerPoint the line first and then the point.
    GetVerCrossPoint(&cross, r.p.X, r.p.Y, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y);
    GetVerPoint(&ver, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, r.p.X, r.p.Y);
    EXPECT_EQ(cross, r.foot);
    EXPECT_EQ(ver, r.foot);
  }
  // Two equal points: the point itself, but GetVerPoint takes them as a vertical line.
  TPoint foot{};
  GetVerCrossPoint(&foot, 3, 7, 10, 20, 10, 20);
  EXPECT_EQ(foot, (TPoint{10, 20}));
  GetVerPoint(&foot, 10, 20, 10, 20, 3, 7);
  EXPECT_EQ(foot, (TPoint{10, 7}));
}

TEST(LineGeometry, VectorsSidesAndAreas) {
  TPoint v{};
  VectorSubtration(&v, 5, -3, 8, 4);
  EXPECT_EQ(v, (TPoint{-3, -7}));

  double z = 0;
  // The product is x1 * y2 - x2 * y1 = 6; the return value is only its sign. Swapping the vectors
  // flips both.
  EXPECT_EQ(VectorProduct(2, 0, 0, 3, &z), 1);
  EXPECT_NEAR(z, 6.0, 1e-9);
  EXPECT_EQ(VectorProduct(0, 3, 2, 0, &z), -1);
  EXPECT_NEAR(z, -6.0, 1e-9);
  EXPECT_EQ(VectorProduct(4, 6, 2, 3, &z), 0);
  EXPECT_EQ(z, 0.0);
  // The result 1e18 is far beyond 32 bits, so the multiplication must not happen in int.
  EXPECT_EQ(VectorProduct(1000000000, 0, 0, 1000000000, &z), 1);
  EXPECT_DOUBLE_EQ(z, 1e18);

  // The area is signed and in square mils: legs of 1 mil give 0.5, positive when the points run
  // counter-clockwise and negative when clockwise.
  EXPECT_DOUBLE_EQ(GetVectorTriangleArea(0, 0, 10000, 0, 0, 10000), 0.5);
  EXPECT_DOUBLE_EQ(GetVectorTriangleArea(0, 0, 0, 10000, 10000, 0), -0.5);
  EXPECT_DOUBLE_EQ(GetVectorTriangleArea(0, 0, 20000, 20000, 40000, 40000), 0.0);

  // The sign is opposite to that of VectorProduct: a point to the left of the direction of travel
  // gives -1, one to the right gives 1. A point on the line gives 0 even past the end, as (30, 30)
  // does.
  EXPECT_EQ(GetLineDirection(0, 0, 10, 0, 5, 5), -1);
  EXPECT_EQ(GetLineDirection(0, 0, 10, 0, 5, -5), 1);
  EXPECT_EQ(GetLineDirection(0, 0, 10, 10, 30, 30), 0);
  // Differences past 32 bits keep their sign: (0, 1) is left of the long eastward line.
  EXPECT_EQ(GetLineDirection(-2000000000, 0, 2000000000, 0, 0, 1), -1);
  EXPECT_EQ(GetLineDirection(-2000000000, 0, 2000000000, 0, 0, -1), 1);
}

TEST(LineGeometry, PointOnSegmentByKindOfSegment) {
  struct Row {
    const char* name;
    TPoint p, p1, p2;
    GBool on;
  };
  // The rows pin three rules. Axis segments and single points need an exact match. On 45 degree
  // segments the point may be less than 10 units off in y, so 14 against 5 passes and 15 does not,
  // and only x is held to the ends, which lets (10, 19) through. Other slopes need a zero cross
  // product: for (15, 6) it is 30 * 6 - 10 * 15 = 30, so the point is off.
  const Row rows[] = {
      {"vertical, inside", {0, 5}, {0, 10}, {0, 0}, 1},
      {"vertical, at an end", {0, 10}, {0, 10}, {0, 0}, 1},
      {"vertical, beyond", {0, 11}, {0, 10}, {0, 0}, 0},
      {"vertical, one unit aside", {1, 5}, {0, 10}, {0, 0}, 0},
      {"horizontal, inside", {-3, 4}, {-10, 4}, {0, 4}, 1},
      {"horizontal, beyond", {1, 4}, {-10, 4}, {0, 4}, 0},
      {"single point, equal", {7, 7}, {7, 7}, {7, 7}, 1},
      {"single point, apart", {7, 8}, {7, 7}, {7, 7}, 0},
      {"45 degrees, exact", {5, 5}, {0, 0}, {10, 10}, 1},
      {"45 degrees, 9 units off from P1", {5, 14}, {0, 0}, {10, 10}, 1},
      {"45 degrees, 11 units off", {5, 16}, {0, 0}, {10, 10}, 0},
      {"45 degrees, exactly 10 off", {5, 15}, {0, 0}, {10, 10}, 0},
      {"45 degrees, only x is held to the extent", {10, 19}, {0, 0}, {10, 10}, 1},
      {"45 degrees, x beyond", {11, 11}, {0, 0}, {10, 10}, 0},
      {"45 degrees falling", {-4, 4}, {0, 0}, {-10, 10}, 1},
      {"oblique, on", {15, 5}, {0, 0}, {30, 10}, 1},
      {"oblique, one unit off", {15, 6}, {0, 0}, {30, 10}, 0},
      {"oblique, on the line but beyond", {45, 15}, {0, 0}, {30, 10}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsPointOnLine(r.p.X, r.p.Y, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y), r.on);
  }
}

TEST(LineGeometry, SegmentCrossing) {
  struct Row {
    const char* name;
    TPoint p1, p2, p3, p4;
    GBool touching;  // IsIntersectLineSegment
    GBool proper;    // IsIntersectExcludeOnLine
  };
  // Touching counts shared ends, T junctions and overlaps; proper needs a real crossing. The two
  // close parallel diagonals touch because they lie 2 units apart, under the tolerance of 10 seen
  // in the point test above, while 20 units apart they do not. In the full-range row the x
  // difference is 4000000000, about twice what a signed 32-bit integer holds.
  const Row rows[] = {
      {"diagonals cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 1},
      {"oblique segments cross", {0, 0}, {30, 10}, {0, 10}, {30, -5}, 1, 1},
      {"plus of axis segments", {0, 5}, {10, 5}, {5, 0}, {5, 10}, 1, 1},
      {"shared end", {0, 0}, {10, 0}, {10, 0}, {20, 5}, 1, 0},
      {"T junction", {0, 0}, {10, 0}, {5, 0}, {5, 10}, 1, 0},
      {"diagonal ends on a horizontal", {0, 0}, {10, 0}, {5, 0}, {15, 10}, 1, 0},
      {"collinear overlap", {0, 0}, {10, 10}, {5, 5}, {15, 15}, 1, 0},
      {"boxes apart", {0, 0}, {10, 10}, {20, 20}, {30, 25}, 0, 0},
      {"boxes meet, segments do not", {0, 0}, {10, 10}, {6, 0}, {10, 3}, 0, 0},
      {"parallel diagonals", {0, 0}, {100, 100}, {0, 20}, {80, 100}, 0, 0},
      {"diagonal end within 10 units of a parallel diagonal", {0, 0}, {10, 10}, {0, 2}, {8, 10}, 1, 0},
      {"crossing near the origin across the full range",
       {-2000000000, -1000000000},
       {2000000000, 1000000001},
       {-2000000000, 1000000000},
       {2000000000, -1000000000},
       1,
       1},
      // Differences of the far ends pass 32 bits; wrapped, they would flip these answers.
      {"far ends, crossing", {-2000000000, 800}, {1600000000, -100}, {-2000000000, 400}, {0, 500}, 1, 1},
      {"far ends, boxes meet at x = 0 only", {2000000000, -800}, {0, -100}, {-2000000000, -500}, {0, -550}, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsIntersectLineSegment(r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, r.p3.X, r.p3.Y, r.p4.X, r.p4.Y), r.touching);
    // The answer may not depend on which segment is given first.
    EXPECT_EQ(IsIntersectLineSegment(r.p3.X, r.p3.Y, r.p4.X, r.p4.Y, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y), r.touching);
    EXPECT_EQ(IsIntersectExcludeOnLine(r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, r.p3.X, r.p3.Y, r.p4.X, r.p4.Y), r.proper);
  }
}

namespace {

// Boxes are written Left, Top, Right, Bottom with Top the larger y. Both tests below run each row
// in both orders, so a result has to hold with the boxes swapped.
struct BoxRow {
  const char* name;
  TRect b1, b2;
  GBool result;
};

}  // namespace

TEST(LineGeometry, RectCrossRectCountsEdges) {
  // A shared side or even a single shared corner is enough here. In the plus sign neither box has
  // a corner inside the other, so a test of corners alone would miss it.
  const BoxRow rows[] = {
      {"corner of box 2 inside box 1", {0, 10, 10, 0}, {5, 15, 15, 5}, 1},
      {"box 2 holds box 1", {2, 8, 8, 2}, {0, 10, 10, 0}, 1},
      {"shared side", {0, 10, 10, 0}, {10, 10, 20, 0}, 1},
      {"shared corner", {0, 10, 10, 0}, {10, 20, 20, 10}, 1},
      {"plus sign", {0, 10, 10, 0}, {3, 20, 6, -5}, 1},
      {"apart", {0, 10, 10, 0}, {11, 10, 20, 0}, 0},
  };
  for (const BoxRow& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsRectCrossRect(r.b1.Left, r.b1.Top, r.b1.Right, r.b1.Bottom, r.b2.Left, r.b2.Top, r.b2.Right,
                              r.b2.Bottom),
              r.result);
    EXPECT_EQ(IsRectCrossRect(r.b2.Left, r.b2.Top, r.b2.Right, r.b2.Bottom, r.b1.Left, r.b1.Top, r.b1.Right,
                              r.b1.Bottom),
              r.result);
  }
}

TEST(LineGeometry, RectCrossRectExcludeOnLineNeedsMoreThanAnEdge) {
  // A box may be flat and stand for a line. Every row agrees with four strict comparisons: Left1 <
  // Right2, Left2 < Right1, Bottom1 < Top2 and Bottom2 < Top1. For the crossing lines these are 0
  // < 5, 5 < 10, 5 < 10 and 0 < 5; for the T the last becomes 5 < 5 and fails.
  const BoxRow rows[] = {
      {"touching at a corner", {0, 10, 10, 0}, {10, 20, 20, 10}, 0},
      {"sharing the side x = 10", {0, 10, 10, 0}, {10, 10, 20, 0}, 0},
      {"sharing part of a side", {0, 10, 10, 0}, {10, 5, 20, -5}, 0},
      {"box 2's side reaching past both ends of box 1's", {0, 10, 10, 0}, {10, 20, 20, -5}, 0},
      {"box 2's bottom reaching past box 1's top", {0, 10, 10, 0}, {-5, 20, 15, 10}, 0},
      {"overlapping corners", {0, 10, 10, 0}, {5, 15, 15, 5}, 1},
      {"plus sign", {0, 10, 10, 0}, {3, 20, 6, -5}, 1},
      {"box inside box", {0, 10, 10, 0}, {2, 8, 8, 2}, 1},
      {"apart", {0, 10, 10, 0}, {11, 10, 20, 0}, 0},
      {"line along a side", {0, 10, 10, 10}, {0, 10, 10, 0}, 0},
      {"line along a side, longer than it", {-5, 10, 15, 10}, {0, 10, 10, 0}, 0},
      {"line wholly inside", {2, 5, 8, 5}, {0, 10, 10, 0}, 1},
      {"line crossing the box", {-5, 5, 15, 5}, {0, 10, 10, 0}, 1},
      {"line from inside across one side", {5, 5, 15, 5}, {0, 10, 10, 0}, 1},
      {"line from outside to a side", {-5, 5, 0, 5}, {0, 10, 10, 0}, 0},
      {"two lines crossing", {0, 5, 10, 5}, {5, 10, 5, 0}, 1},
      {"two lines in a T", {0, 5, 10, 5}, {5, 10, 5, 5}, 0},
  };
  for (const BoxRow& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsRectCrossRectExcludeOnLine(r.b1.Left, r.b1.Top, r.b1.Right, r.b1.Bottom, r.b2.Left, r.b2.Top,
                                           r.b2.Right, r.b2.Bottom),
              r.result);
    EXPECT_EQ(IsRectCrossRectExcludeOnLine(r.b2.Left, r.b2.Top, r.b2.Right, r.b2.Bottom, r.b1.Left, r.b1.Top,
                                           r.b1.Right, r.b1.Bottom),
              r.result);
  }
}

// The answer comes from testing points, not from an exact intersection. A 1 can be given for boxes
// one unit apart, and a 0 does not prove that the shapes are apart.
TEST(LineGeometry, QuickRepulsionFindsCornersAndWholeMilSamplesOnly) {
  // A corner of one box in the other.
  EXPECT_EQ(QuickRepulsionArithmetic(0, 0, 100, 100, 50, 50, 200, 200, 0, 0), 1);
  EXPECT_EQ(QuickRepulsionArithmetic(0, 0, 100000, 100000, 200000, 0, 300000, 100000, 0, 0), 0);
  // Samples are rounded to whole mils, so one may fall outside B: (0, 100) lies in A.
  EXPECT_EQ(QuickRepulsionArithmetic(0, 0, 100, 100, 101, 0, 200, 100, 0, 0), 1);
  // A horizontal segment crossing a vertical one: no corner is inside; B's left edge
  // is sampled at whole mils, which meets y = 20000 but not y = 20005.
  EXPECT_EQ(QuickRepulsionArithmetic(0, 20000, 100000, 20000, 50000, 0, 50000, 40000, 0, 0), 1);
  // The samples next to this height are at y = 20000 and y = 30000, so none lies on the line at
  // 20005, although the segments do cross.
  EXPECT_EQ(QuickRepulsionArithmetic(0, 20005, 100000, 20005, 50000, 0, 50000, 40000, 0, 0), 0);
  // B's top edge sampled: a vertical A crossing a horizontal B at x = 30000.
  EXPECT_EQ(QuickRepulsionArithmetic(30000, 0, 30000, 40000, 0, 20000, 100000, 20000, 0, 0), 1);
}

TEST(LineGeometry, PointOnWideAxisLine) {
  struct Row {
    const char* name;
    TPoint p;
    TPoint p1, p2;
    int width, grid, margin;
    GBool on;
    TPoint after;
  };
  // The allowed offset is width / 2 in whole numbers plus the margin: 5 / 2 = 2, so 2 passes, and
  // 3 passes only with a margin of 1. The margin also extends the ends. On success the point moves
  // onto the axis, snaps along it if the grid is not 0, and is then held to the segment: 105 on a
  // grid of 30 goes to 120 and back to 100. On failure it is unchanged.
  const Row rows[] = {
      {"vertical, half width 2 of 5", {2, 50}, {0, 0}, {0, 100}, 5, 0, 0, 1, {0, 50}},
      {"vertical, just outside the half width", {3, 50}, {0, 0}, {0, 100}, 5, 0, 0, 0, {3, 50}},
      {"vertical, margin widens", {3, 50}, {0, 0}, {0, 100}, 5, 0, 1, 1, {0, 50}},
      {"vertical, snapped along", {1, 44}, {0, 100}, {0, 0}, 5, 30, 0, 1, {0, 30}},
      {"vertical, snap held to the segment", {1, 105}, {0, 0}, {0, 100}, 5, 30, 10, 1, {0, 100}},
      {"vertical, beyond the end", {0, 103}, {0, 0}, {0, 100}, 5, 0, 0, 0, {0, 103}},
      {"single point counts as vertical", {1, 2}, {0, 0}, {0, 0}, 5, 0, 0, 1, {0, 2}},
      {"horizontal, snapped and held", {-7, 2}, {0, 0}, {100, 0}, 4, 10, 10, 1, {0, 0}},
      {"horizontal, snapped", {56, -2}, {0, 0}, {100, 0}, 4, 10, 0, 1, {60, 0}},
      {"oblique never", {5, 5}, {0, 0}, {10, 10}, 100, 0, 100, 0, {5, 5}},
      {"near the coordinate limit", {2147483647, 10}, {2147483000, 0}, {2147483000, 100}, 0, 0, 1000, 1,
       {2147483000, 10}},
      {"snap past the coordinate limit is held", {2147483000, 2147483600}, {2147483000, 0},
       {2147483000, 2147483647}, 0, 1000, 0, 1, {2147483000, 2147483647}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPoint p = r.p;
    EXPECT_EQ(CheckPointInLineOfWidth(&p, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, r.width, r.grid, r.margin), r.on);
    EXPECT_EQ(p, r.after);
  }
}

TEST(LineGeometry, PointOnLineAtDistance) {
  struct Row {
    const char* name;
    TPoint p1, p2;
    int r;
    TPoint result;
  };
  // The result lies r units from P2, measured back towards P1, not from P1. For the oblique row
  // the length is 500, so 50 takes off a tenth: (300 - 30, 400 - 40). At 45 degrees 30 units are
  // 21.21 on each axis, and 78.79 rounds to 79. Equal points have no direction and the offset goes
  // along positive x.
  const Row rows[] = {
      {"vertical, upward", {0, 0}, {0, 100}, 30, {0, 70}},
      {"vertical, downward", {0, 100}, {0, 0}, 30, {0, 30}},
      {"horizontal, eastward", {0, 0}, {100, 0}, 30, {70, 0}},
      {"horizontal, westward", {100, 0}, {0, 0}, 30, {30, 0}},
      {"45 degrees", {0, 0}, {100, 100}, 30, {79, 79}},
      {"oblique", {0, 0}, {300, 400}, 50, {270, 360}},
      {"equal points", {5, 5}, {5, 5}, 30, {35, 5}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPoint pt = kFarUntouched;
    IntersectionOfArcAndLine(&pt, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, r.r);
    EXPECT_EQ(pt, r.result);
  }
}

TEST(LineGeometry, PointsAtTwiceTheDistanceRoundToThousands) {
  struct Row {
    const char* name;
    int r;
    TPoint p1, p2, a, b;
  };
  // Both points lie at 2 * r from P2, a beyond it and b back towards P1. With r = 2600 the offset
  // is 5200, so 15200 rounds to 15000 and 4800 to 5000. In the 3-4-5 row 50000 units split into
  // (30000, 40000).
  const Row rows[] = {
      {"horizontal", 5000, {0, 0}, {10000, 0}, {20000, 0}, {0, 0}},
      {"horizontal, rounded to 1000", 2600, {0, 0}, {10000, 0}, {15000, 0}, {5000, 0}},
      {"oblique 3-4-5", 25000, {0, 0}, {30000, 40000}, {60000, 80000}, {0, 0}},
      {"falling", 25000, {0, 0}, {30000, -40000}, {60000, -80000}, {0, 0}},
      {"zero radius gives P2 twice", 0, {0, 0}, {30000, 40000}, {30000, 40000}, {30000, 40000}},
      {"vertical: above and below P2", 5000, {0, 0}, {0, 10000}, {0, 20000}, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPoint a = kFarUntouched, b = kFarUntouched;
    GetArcOutPoint(r.r, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, &a, &b);
    EXPECT_EQ(a, r.a);
    EXPECT_EQ(b, r.b);
  }
}

TEST(LineGeometry, MiddleOfArc) {
  struct Row {
    const char* name;
    int start, end;
    TPoint result;
  };
  // Angles are in ten-thousandths of a degree. An end below the start means the arc passes 0, so
  // 360 degrees are added before halving: from 100 to 20 the middle is (100 + 380) / 2 = 240. In
  // the last row the sum is 3600000000, more than 32 signed bits hold, and the middle is 500 whole
  // turns, the same as angle 0.
  const Row rows[] = {
      {"quarter turn is exact", 0, 1800000, {10000, 10000}},
      {"through angle 0", 3500000, 100000, {20000, 0}},
      {"through angle 0, middle at 240", 1000000, 200000, {5000, -8660}},
      {"second half", 1800000, 3600000, {10000, -10000}},
      {"angles whose sum passes 32 bits", 1800000000, 1800000000, {20000, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPoint pt = kFarUntouched;
    MiddleArcPoint(&pt, 10000, r.start, r.end, 10000, 0);
    EXPECT_EQ(pt, r.result);
  }
}

TEST(LineGeometry, EllipseEquation) {
  // The arguments are the point, the centre and the two semi-axes; the value is (dx / a)² + (dy /
  // b)², which is 1 on the ellipse, less inside and more outside. For (15000, 5000) both terms are
  // 0.25.
  EXPECT_DOUBLE_EQ(XFauseOfEllipticalArc(30000, 0, 0, 0, 30000, 10000), 1.0);
  EXPECT_DOUBLE_EQ(XFauseOfEllipticalArc(100, 5000, 100, 0, 30000, 10000), 0.25);
  EXPECT_DOUBLE_EQ(XFauseOfEllipticalArc(15000, 5000, 0, 0, 30000, 10000), 0.5);
  EXPECT_GT(XFauseOfEllipticalArc(30000, 10000, 0, 0, 30000, 10000), 1.0);
  EXPECT_DOUBLE_EQ(YFauseOfEllipticalArc(15000, 5000, 0, 0, 30000, 10000), 0.5);
  // Far-apart points: the differences do not wrap.
  EXPECT_GT(XFauseOfEllipticalArc(2000000000, 0, -2000000000, 0, 10000, 10000), 1.0);
  // A zero semi-axis flattens the ellipse to a segment along the other axis.
  EXPECT_DOUBLE_EQ(XFauseOfEllipticalArc(0, 5000, 0, 0, 0, 10000), 0.25);
  EXPECT_DOUBLE_EQ(YFauseOfEllipticalArc(5000, 0, 0, 0, 10000, 0), 0.25);
  // Any step off the flattened ellipse is infinitely far outside, so a comparison with 1 still
  // gives the right side.
  EXPECT_TRUE(std::isinf(XFauseOfEllipticalArc(1, 0, 0, 0, 0, 10000)));
  EXPECT_TRUE(std::isinf(YFauseOfEllipticalArc(0, 1, 0, 0, 10000, 0)));
  // With both semi-axes zero the centre itself must give 0, not the NaN that a plain 0 / 0 would
  // produce.
  EXPECT_DOUBLE_EQ(XFauseOfEllipticalArc(7, 7, 7, 7, 0, 0), 0.0);
}
