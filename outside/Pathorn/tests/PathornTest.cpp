// The routing geometry: back-off of a leg at each obstacle shape, tangent turns,
// crossings, clearance tests, and the one table of side and contact codes.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "outside/Pathorn/Pathorn.h"

namespace {

// A round-ended horizontal line obstacle from (x1, y) to (x2, y) of half width r.
struct LineObstacle {
  std::int32_t x1, x2, y, r;
};

std::uint8_t BackOff(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t width,
                     const LineObstacle& o, std::int32_t c, std::int32_t& px, std::int32_t& py,
                     std::uint8_t& code) {
  return GetBackPointofSeg2Obstacle(sx, sy, ex, ey, ex, ey, width, 0, 0, 0, 0, 0, o.x1, o.y, o.x2, o.y, 0, o.x1,
                                    o.y, 1, o.x1, o.y, o.x2, o.y, 2 * o.r, 0, o.r, 0, c, 0, &px, &py, &code);
}

TEST(Pathorn, BackOffStopsAtTheClearanceAndNamesTheSide) {
  // A leg running north towards a line above it: it stops where its round end
  // keeps the clearance, and the obstacle lies north (code 1).
  const LineObstacle line{-1000, 1000, 1000, 50};
  std::int32_t x = 0, y = 0;
  std::uint8_t code = 0;
  ASSERT_EQ(BackOff(0, 0, 0, 2000, 100, line, 80, x, y, code), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 1000 - 50 - 80 - 50);
  EXPECT_EQ(code, 1);
  // Running east past the line's west end below it: stops short, obstacle north-east or north.
  ASSERT_EQ(BackOff(-3000, 900, 0, 900, 100, line, 80, x, y, code), 1);
  EXPECT_EQ(y, 900);
  EXPECT_LE(std::hypot(-1000.0 - x, 100.0), 180.0 + 1);
  EXPECT_GE(std::hypot(-1000.0 - x, 100.0), 180.0 - 1);
  // Away from it: no contact.
  EXPECT_EQ(BackOff(0, 0, 0, -2000, 100, line, 80, x, y, code), 0);
  // A leg that starts inside the clearance zone stays at its start.
  ASSERT_EQ(BackOff(0, 900, 0, 950, 100, line, 80, x, y, code), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 900);
}

TEST(Pathorn, BackOffAtRectangleAndCircle) {
  std::int32_t x = 0, y = 0;
  std::uint8_t code = 0;
  // A 200 x 200 square about (1000, 0), turned 45 degrees: a diamond reaching
  // x = 1000 - 141.4 on the axis. A leg east along y = 0 of width 0.
  ASSERT_EQ(GetBackPointofSeg2Obstacle(0, 0, 2000, 0, 2000, 0, 0, 0, 0, 0, 0, 0, 900, 100, 1100, -100, 450000,
                                       1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, &x, &y, &code),
            1);
  EXPECT_NEAR(x, 1000 - 141.42 - 10, 1.0);
  EXPECT_EQ(code, 4);  // east
  // A circle of radius 100 at (0, -1000), leg running south.
  ASSERT_EQ(GetBackPointofSeg2Obstacle(0, 0, 0, -2000, 0, -2000, 20, 0, 0, 0, 0, 0, -100, -900, 100, -1100, 0, 0,
                                       -1000, 2, 0, -1000, 0, -1000, 200, 0, 100, 0, 30, 0, &x, &y, &code),
            1);
  EXPECT_EQ(y, -1000 + 100 + 30 + 10);
  EXPECT_EQ(code, 2);  // south
}

TEST(Pathorn, SideCodesAgreeWithTheDirectionMapAndTheDerivedGroupCodes) {
  // The contact code to direction map of the push start.
  const std::uint8_t map[9] = {0, 4, 8, 6, 2, 5, 9, 3, 7};
  for (std::uint8_t s = 1; s <= 8; ++s) {
    EXPECT_EQ(pathorn::SideToDirection(s), map[s]);
    EXPECT_EQ(pathorn::DirectionToSide(map[s]), s);
  }
  // Every derived side 3 of a pushed group lies ahead along direction 2, so the
  // third turn is an exit: the tangent routine answers 2 on a leg in direction 2.
  struct Row {
    std::uint8_t direction2, side3;
  };
  const Row rows[] = {{2, 4}, {6, 3}, {2, 4}, {6, 3}, {8, 2}, {4, 1}, {8, 2}, {4, 1}, {3, 1}, {7, 3}, {3, 4},
                      {7, 2}, {5, 1}, {9, 4}, {5, 3}, {9, 2}, {2, 7}, {6, 5}, {2, 6}, {6, 8}, {8, 8}, {4, 5},
                      {8, 6}, {4, 7}};
  const int dx[10] = {0, 0, 1, 1, 0, -1, -1, -1, 0, 1};
  const int dy[10] = {0, 0, 0, 1, 1, 1, 0, -1, -1, -1};
  for (const Row& r : rows) {
    // A small circle ahead of a leg from the origin in direction 2.
    const std::int32_t ox = dx[r.direction2] * 1000;
    const std::int32_t oy = dy[r.direction2] * 1000;
    std::int32_t x = 0, y = 0;
    std::uint8_t side = r.side3;
    EXPECT_EQ(GetQieLinePoint(2, ox, oy, 50, ox - 50, oy + 50, ox + 50, oy - 50, 0, 0, ox, oy, ox, oy, 100, 0, 0,
                              dx[r.direction2] * 10, dy[r.direction2] * 10, 40, 30, &x, &y, &side),
              2)
        << int(r.direction2) << " " << int(r.side3);
  }
}

TEST(Pathorn, TangentTurnEntryAndExit) {
  // A circle of radius 100 at (1000, 0); a leg east from the origin of width 40,
  // clearance 30: it enters the zone at 1000 - 100 - 30 - 20 and leaves it at
  // 1000 + 150.
  std::int32_t x = 0, y = 0;
  std::uint8_t side = 3;  // west: behind along the leg, an entry
  EXPECT_EQ(GetQieLinePoint(2, 1000, 0, 100, 900, 100, 1100, -100, 0, 0, 1000, 0, 1000, 0, 200, 0, 0, 10, 0, 40,
                            30, &x, &y, &side),
            1);
  EXPECT_EQ(x, 850);
  EXPECT_EQ(side, 3);
  side = 4;  // east: an exit
  EXPECT_EQ(GetQieLinePoint(2, 1000, 0, 100, 900, 100, 1100, -100, 0, 0, 1000, 0, 1000, 0, 200, 0, 0, 10, 0, 40,
                            30, &x, &y, &side),
            2);
  EXPECT_EQ(x, 1150);
  side = 1;  // across the leg
  EXPECT_EQ(GetQieLinePoint(2, 1000, 0, 100, 900, 100, 1100, -100, 0, 0, 1000, 0, 1000, 0, 200, 0, 0, 10, 0, 40,
                            30, &x, &y, &side),
            0);
  // A diagonal leg keeps its turn point on the diagonal.
  side = 7;
  ASSERT_EQ(GetQieLinePoint(2, 1000, 1000, 100, 900, 1100, 1100, 900, 0, 0, 1000, 1000, 1000, 1000, 200, 0, 0, 10,
                            10, 40, 30, &x, &y, &side),
            2);
  EXPECT_EQ(x, y);
}

// Two straight segments, a and b (start x, y, end x, y), and what a crossing
// routine gives for them: whether they cross and, when they do, where.
struct SegmentCrossCase {
  const char* name;
  std::int32_t a[4], b[4];
  std::uint8_t crossed;
  std::int32_t x, y;
};

// Each case through `cross(a, b, &x, &y)`.
template <class Cross>
void ExpectSegmentCrossings(std::initializer_list<SegmentCrossCase> cases, Cross cross) {
  for (const SegmentCrossCase& c : cases) {
    std::int32_t x = 0, y = 0;
    EXPECT_EQ(cross(c.a, c.b, &x, &y), c.crossed) << c.name;
    if (c.crossed == 1) {
      EXPECT_EQ(x, c.x) << c.name;
      EXPECT_EQ(y, c.y) << c.name;
    }
  }
}

TEST(Pathorn, CrossPoints) {
  ExpectSegmentCrossings(
      {
          {"plain cross", {0, 0, 10, 10}, {0, 10, 10, 0}, 1, 5, 5},
          {"touching ends", {0, 0, 10, 0}, {10, 0, 10, 10}, 1, 10, 0},
          {"apart", {0, 0, 10, 0}, {0, 1, 10, 1}, 0, 0, 0},
          {"overlap nearest the first start", {0, 0, 10, 0}, {5, 0, 20, 0}, 1, 5, 0},
          {"on one line, apart", {0, 0, 4, 0}, {5, 0, 20, 0}, 0, 0, 0},
      },
      [](const std::int32_t* a, const std::int32_t* b, std::int32_t* x, std::int32_t* y) {
        return GetCrossPoint2Seg(a[0], a[1], a[2], a[3], 0, 0, 0, 0, 0, b[0], b[1], b[2], b[3], 0, 0, 0, 0, 0, x, y);
      });
  // A line through a quarter arc of radius 100 about the origin (from (100, 0) to (0, 100)).
  std::int32_t x = 0, y = 0;
  ASSERT_EQ(GetCrossPoint2Seg(0, 0, 200, 200, 0, 0, 0, 0, 0, 100, 0, 0, 100, 1, 100, 0, 0, 0, &x, &y), 1);
  EXPECT_EQ(x, 71);
  EXPECT_EQ(y, 71);
  // The same arc with its direction flag set is the other three quarters.
  EXPECT_EQ(GetCrossPoint2Seg(0, 0, 200, 200, 0, 0, 0, 0, 0, 100, 0, 0, 100, 1, 100, 0, 0, 1, &x, &y), 0);
}

// A leg leaves its start where the segment before it ends: a touch there is no
// crossing, a crossing further on is, and a leg running back along the segment
// crosses it at its start.
TEST(Pathorn, CrossingPastTheFirstStart) {
  ExpectSegmentCrossings(
      {
          {"corner at the start", {10, 0, 10, 10}, {0, 0, 10, 0}, 0, 0, 0},
          {"straight on from the end", {10, 0, 20, 0}, {0, 0, 10, 0}, 0, 0, 0},
          {"back along the segment", {10, 0, 4, 0}, {0, 0, 10, 0}, 1, 10, 0},
          {"ends on the segment", {5, 5, 5, 0}, {0, 0, 10, 0}, 1, 5, 0},
          {"plain cross", {0, 0, 10, 10}, {0, 10, 10, 0}, 1, 5, 5},
      },
      [](const std::int32_t* a, const std::int32_t* b, std::int32_t* x, std::int32_t* y) {
        return GetCrossPoint2SegPastStart(a[0], a[1], a[2], a[3], 0, 0, 0, 0, 0, b[0], b[1], b[2], b[3], 0, 0, 0, 0, 0,
                                          1, x, y);
      });
  // A line from the quarter arc's start (100, 0) to (0, 100)'s far side: the
  // touch at the start is skipped, the crossing at (0, 100) counts.
  std::int32_t x = 0, y = 0;
  ASSERT_EQ(GetCrossPoint2SegPastStart(100, 0, -100, 200, 0, 0, 0, 0, 0, 100, 0, 0, 100, 1, 100, 0, 0, 0, 1, &x, &y),
            1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 100);
}

// An arc leg is followed along the arc: an obstacle on its bulge, far from its
// chord, stops it on the arc; the other way round it bulges away and meets none.
TEST(Pathorn, ArcLegBacksOffAlongTheArc) {
  // The half circle of radius 1000 about (1000, 0) from (0, 0) to (2000, 0):
  // counter-clockwise it passes (1000, -1000), where a circle of radius 100 lies.
  const auto backOff = [](std::uint8_t direction, std::int32_t& x, std::int32_t& y) {
    std::uint8_t code = 0;
    return GetBackPointofSeg2Obstacle(0, 0, 2000, 0, 2000, 0, 20, 1, 1000, 1000, 0, direction, 900, -900, 1100,
                                      -1100, 0, 1000, -1000, 2, 1000, -1000, 1000, -1000, 200, 0, 100, 0, 30, 0, &x,
                                      &y, &code);
  };
  std::int32_t x = 0, y = 0;
  ASSERT_EQ(backOff(0, x, y), 1);
  EXPECT_NEAR(std::hypot(x - 1000.0, double(y)), 1000.0, 1.0);  // on the arc
  EXPECT_LT(x, 1000);                                          // before the obstacle
  EXPECT_GE(std::hypot(x - 1000.0, y + 1000.0), 100 + 30 + 10 - 1);
  EXPECT_LE(std::hypot(x - 1000.0, y + 1000.0), 100 + 30 + 10 + 20);
  EXPECT_EQ(backOff(1, x, y), 0);
}

TEST(Pathorn, PointAndViaClearanceAndHugHelpers) {
  // A rectangle 200 x 100 about the origin.
  auto point = [](std::int32_t px, std::int32_t w, std::int32_t c) {
    return IsPoint2Obstacle(px, 0, w, c, -100, 50, 100, -50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  };
  EXPECT_EQ(point(150, 40, 30), 0);  // exactly at the clearance
  EXPECT_EQ(point(149, 40, 30), 1);
  EXPECT_EQ(IsPan2Obstacle(160, 0, 30, -100, 50, 100, -50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31), 1);
  EXPECT_EQ(IsPan2Obstacle(160, 0, 30, -100, 50, 100, -50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30), 0);
  // East then north: the first leg's start lies west of the second leg.
  EXPECT_EQ(GetQieOri(0, 0, 10, 0, 10, 10), 3);
  EXPECT_EQ(GetQieOri(0, 0, 10, 0, 20, 0), 0);
  EXPECT_EQ(JustPointStartforRoute(3, 10, 0, 10, 10, 5, 5), 1);
  EXPECT_EQ(JustPointStartforRoute(3, 10, 0, 10, 10, 15, 5), 0);
  // The hugged leg runs from the anchor at the origin to (10, 0): a corner on
  // along it is accepted, a square turn too, one back behind the anchor refused.
  EXPECT_GT(GetRelaRutePointWithPStartPEnd(5, 0, 0, 0, 10, 0), 0);
  EXPECT_GT(GetRelaRutePointWithPStartPEnd(20, 0, 0, 0, 10, 0), 0);
  EXPECT_EQ(GetRelaRutePointWithPStartPEnd(0, 7, 0, 0, 10, 0), 0);
  EXPECT_LT(GetRelaRutePointWithPStartPEnd(-5, 0, 0, 0, 10, 0), 0);
}

}  // namespace
