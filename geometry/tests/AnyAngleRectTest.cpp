/*
 * Tables of hand-worked segments, rectangles and boxes run through the any-angle rectangle
 * functions, with results compared corner by corner or code by code. A rectangle travels as a
 * plain list of four corners plus the index of its last corner, so the 3 in the calls means four
 * corners and a smaller number means a shorter list. Corner order is part of the contract: it
 * numbers the sides, and most comparisons are exact. The shared squares and boxes are constants; a
 * test that changes a list in place works on its own copy. Y grows upward, so a box's top is its
 * larger y.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "geometry/Geomira.h"
#include "geometry/tests/GeoTestUtil.h"

namespace {

using Quad = std::array<TPoint, 4>;

// An axis-parallel square 0..100, top-left first and clockwise: sides top, right, bottom, left.
const Quad kSquare = {{{0, 100}, {100, 100}, {100, 0}, {0, 0}}};
// The same square as a box, and a box twice as wide.
constexpr TRect kBox{0, 100, 100, 0};
constexpr TRect kWideBox{0, 100, 200, 0};
// kWideBox scaled by 10000, which leaves room for an oblique segment to hit a corner at whole
// coordinates.
constexpr TRect kWideMilBox{0, 1000000, 2000000, 0};
// A square turned by 45 degrees, lowest first and counter-clockwise.
const Quad kDiamond = {{{0, -100}, {100, 0}, {0, 100}, {-100, 0}}};

Quad Shifted(const Quad& q, int dx, int dy) {
  Quad r = q;
  for (TPoint& p : r) p = TPoint{p.X + dx, p.Y + dy};
  return r;
}

// Starts from zeroed corners, so a corner the function failed to write would show up as (0, 0) in
// the comparison.
Quad Covering(int x1, int y1, int x2, int y2, int e) {
  Quad q{};
  LineToAnyAngleRectangle(x1, y1, x2, y2, e, q.data(), 3);
  return q;
}

// The tolerance applies to x and y separately, and corners are paired by index, so the right
// rectangle in the wrong order still fails.
void ExpectNearQuad(const Quad& got, const Quad& want, int tolerance) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].X, want[i].X, tolerance) << "corner " << i;
    EXPECT_NEAR(got[i].Y, want[i].Y, tolerance) << "corner " << i;
  }
}

}  // namespace

TEST(AnyAngleRect, CoveringRectangleOfAxisSegments) {
  struct Row {
    const char* name;
    int x1, y1, x2, y2, e;
    Quad want;
  };
  // The rectangle reaches e past both ends as well as e to either side: 0..100 with e = 10 spans
  // -10..110. Opposite directions give the same list, and a single point gives a square of side
  // 2e, here 5 - 3 = 2 to 5 + 3 = 8.
  const Row rows[] = {
      {"east", 0, 0, 100, 0, 10, {{{-10, 10}, {110, 10}, {110, -10}, {-10, -10}}}},
      {"west", 100, 0, 0, 0, 10, {{{-10, 10}, {110, 10}, {110, -10}, {-10, -10}}}},
      {"north", 0, 0, 0, 100, 10, {{{-10, 110}, {10, 110}, {10, -10}, {-10, -10}}}},
      {"south", 0, 100, 0, 0, 10, {{{-10, 110}, {10, 110}, {10, -10}, {-10, -10}}}},
      {"single point", 5, 5, 5, 5, 3, {{{2, 8}, {8, 8}, {8, 2}, {2, 2}}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Covering(r.x1, r.y1, r.x2, r.y2, r.e), r.want);
  }
}

TEST(AnyAngleRect, CoveringRectangleOfTurnedSegmentIsBuiltFromTheLowerEnd) {
  // 45 degrees: the corners lie e*sqrt(2) off the ends along the diagonals, rounded.
  const Quad want = {{{-14, 0}, {100, 114}, {114, 100}, {0, -14}}};
  // Swapping the ends must not change the list, because corner order follows the lower end and not
  // the direction of the segment.
  EXPECT_EQ(Covering(0, 0, 100, 100, 10), want);
  EXPECT_EQ(Covering(100, 100, 0, 0, 10), want);
  // A steep board track: corners stay within a unit of the exact rectangle.
  const Quad track = Covering(0, 0, 300000, 400000, 50000);
  // The direction is (0.6, 0.8), so 50000 along it is (30000, 40000) and 50000 across it is
  // (-40000, 30000). The first corner is the lower end minus the first plus the second: (-70000,
  // -10000).
  const Quad exact = {{{-70000, -10000}, {290000, 470000}, {370000, 410000}, {10000, -70000}}};
  ExpectNearQuad(track, exact, 1);
}

TEST(AnyAngleRect, CoveringRectangleWritesNoMoreCornersThanTheListHolds) {
  TPoint list[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
  // A last index of 1 allows two corners. The (7, 7) filler in the other two shows that nothing is
  // written past it.
  LineToAnyAngleRectangle(0, 0, 100, 0, 10, list, 1);
  EXPECT_EQ(list[0], (TPoint{-10, 10}));
  EXPECT_EQ(list[1], (TPoint{110, 10}));
  EXPECT_EQ(list[2], (TPoint{7, 7}));
  EXPECT_EQ(list[3], (TPoint{7, 7}));
}

TEST(AnyAngleRect, GrowingAnAxisParallelRectangleNormalisesItsCorners) {
  Quad q = {{{0, 10}, {20, 10}, {20, 0}, {0, 0}}};
  // The list is rewritten in place. Each side moves out by 5, so 0..20 becomes -5..25 and 0..10
  // becomes -5..15.
  PolygonExtendDistance(q.data(), 3, 5);
  EXPECT_EQ(q, (Quad{{{-5, 15}, {25, 15}, {25, -5}, {-5, -5}}}));
  // Any corner order comes out top-left first, clockwise; a negative distance shrinks.
  Quad r = {{{20, 0}, {0, 0}, {0, 10}, {20, 10}}};
  // This list starts at the bottom right, so the call has to reorder the corners as well as move
  // the sides in by 2.
  PolygonExtendDistance(r.data(), 3, -2);
  EXPECT_EQ(r, (Quad{{{2, 8}, {18, 8}, {18, 2}, {2, 2}}}));
}

TEST(AnyAngleRect, GrowingATurnedRectangleRunsLowestRightmostTopmostLeftmost) {
  // The corners move d along both of the rectangle's own axes: 10*sqrt(2) along the diagonals.
  const Quad want = {{{0, -114}, {114, 0}, {0, 114}, {-114, 0}}};
  Quad q = kDiamond;
  PolygonExtendDistance(q.data(), 3, 10);
  ExpectNearQuad(q, want, 1);
  // Starting from another corner gives the same rectangle in the same order.
  Quad r = {{kDiamond[2], kDiamond[3], kDiamond[0], kDiamond[1]}};
  // Compared exactly with q, not within a tolerance: the starting corner may not influence even
  // the rounding.
  PolygonExtendDistance(r.data(), 3, 10);
  EXPECT_EQ(r, q);
}

TEST(AnyAngleRect, GrowingLeavesAListOfFewerThanFourCornersAlone) {
  TPoint list[3] = {{0, 0}, {10, 5}, {3, 9}};
  // A last index of 2 means three corners, which is not a rectangle, so the points must come back
  // unchanged.
  PolygonExtendDistance(list, 2, 5);
  EXPECT_EQ(list[0], (TPoint{0, 0}));
  EXPECT_EQ(list[1], (TPoint{10, 5}));
  EXPECT_EQ(list[2], (TPoint{3, 9}));
}

TEST(AnyAngleRect, PointInRectangle) {
  const Quad rect = {{{0, 10}, {20, 10}, {20, 0}, {0, 0}}};
  struct Row {
    const char* name;
    const Quad* corners;
    int px, py, d;
    GBool want;
  };
  // Edges count as inside. If a growth of -5 shrank the rectangle, its right side would move to x
  // = 15 and lose the point at 19. The slanted side of kDiamond is x + y = 100, so (49, 49) with
  // sum 98 is inside and (51, 51) with 102 is not. Growth by 10 moves that side to about 114,
  // which takes in (55, 55).
  const Row rows[] = {
      {"3 outside an edge", &rect, 23, 5, 0, 0},
      {"3 outside an edge, grown by 5", &rect, 23, 5, 5, 1},
      {"on an edge", &rect, 20, 5, 0, 1},
      {"negative growth is none", &rect, 19, 5, -5, 1},
      {"turned: centre", &kDiamond, 0, 0, 0, 1},
      {"turned: corner", &kDiamond, 100, 0, 0, 1},
      {"turned: inside near a slanted side", &kDiamond, 49, 49, 0, 1},
      {"turned: in the box, outside the side", &kDiamond, 51, 51, 0, 0},
      {"turned: outside the box", &kDiamond, 101, 0, 0, 0},
      {"turned: reached by growth", &kDiamond, 55, 55, 10, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Quad before = *r.corners;
    EXPECT_EQ(CheckPointAndPolygonRelation(r.px, r.py, r.corners->data(), 3, r.d), r.want);
    // Growth must be worked out on a copy: rows share these corner lists, so a changed list would
    // spoil the rows after it.
    EXPECT_EQ(*r.corners, before);
  }
  EXPECT_EQ(CheckPointAndPolygonRelation(0, 0, kSquare.data(), 2, 0), 0) << "fewer than four corners";
}

TEST(AnyAngleRect, RectanglesOverlapWhenACornerLiesInTheOther) {
  // The square's corner (0, 0) is the centre of the diamond, which is enough for a hit.
  EXPECT_EQ(CheckPolygonAndPolygonRelation(kSquare.data(), 3, kDiamond.data(), 3), 1);
  EXPECT_EQ(CheckPolygonAndPolygonRelation(kDiamond.data(), 3, Shifted(kSquare, 300, 0).data(), 3), 0);
  // Crossed like a plus sign, neither has a corner in the other.
  const Quad wide = {{{-50, 60}, {150, 60}, {150, 40}, {-50, 40}}};
  const Quad tall = {{{40, 150}, {60, 150}, {60, -50}, {40, -50}}};
  EXPECT_EQ(CheckPolygonAndPolygonRelation(wide.data(), 3, tall.data(), 3), 0);
}

TEST(AnyAngleRect, LeastDistanceOfTwoRectangles) {
  const Quad beside = Shifted(kSquare, 120, 0);
  const Quad offset = {{{200, 60}, {300, 60}, {300, 50}, {200, 50}}};
  const Quad right = {{{200, 10}, {220, 10}, {220, -10}, {200, -10}}};
  const Quad diamond2 = Shifted(kDiamond, 150, 150);
  struct Row {
    const char* name;
    const Quad* a;
    int angleA;
    const Quad* b;
    int angleB;
    int want;
  };
  // The expected values are gaps between facing parts: 120 - 100 = 20 side by side, and 200 - 100
  // = 100 from a corner to a side. The two diamonds face each other along x + y = 100 and x + y =
  // 200, which lie 100 / sqrt(2), about 71, apart. The angle passed with a rectangle has to match
  // its corners: 0 for axis-parallel ones, 450000 for the square turned by 45 degrees.
  const Row rows[] = {
      {"overlapping", &kSquare, 0, &kDiamond, 450000, 0},
      {"side by side", &kSquare, 0, &beside, 0, 20},
      {"corner to side", &kSquare, 0, &offset, 0, 100},
      {"only the second is axis-parallel", &kDiamond, 450000, &right, 0, 100},
      {"only the first is axis-parallel", &right, 0, &kDiamond, 450000, 100},
      {"neither is axis-parallel", &kDiamond, 450000, &diamond2, 450000, 71},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(GetMinDistanceFromTwoAnyAngleRect(r.a->data(), 3, r.angleA, r.b->data(), 3, r.angleB), r.want, 1);
  }
}

TEST(AnyAngleRect, TwoTurnedBoxes) {
  struct Row {
    const char* name;
    int l1, t1, r1, b1;
    double a1;
    int l2, t2, r2, b2;
    double a2;
    GBool inclusive, want;
  };
  // With quarter turns or equal angles mere touching gives 0 even though inclusive is 1. In the
  // last two rows the second box ends at (0, 0), the first one's corner, and only the inclusive
  // flag decides between 1 and 0.
  const Row rows[] = {
      {"quarter turns: overlap", 0, 10, 10, 0, 90, 5, 15, 15, 5, 180, 1, 1},
      {"quarter turns: shared corner does not count", 0, 10, 10, 0, 0, 10, 20, 20, 10, 270, 1, 0},
      {"equal angles: shared side does not count", 0, 10, 10, 0, 30, 10, 10, 20, 0, 30, 1, 0},
      {"turned corner in the other box", 0, 10, 10, 0, 45, -1, 1, 1, -1, 0, 1, 1},
      {"apart", 0, 10, 10, 0, 45, 20, 30, 30, 20, 0, 1, 0},
      {"corners meet, edges included", 0, 10, 10, 0, 45, -5, 0, 0, -5, 0, 1, 1},
      {"corners meet, edges excluded", 0, 10, 10, 0, 45, -5, 0, 0, -5, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsTwoAngAngleRectCross(r.l1, r.t1, r.r1, r.b1, r.a1, r.l2, r.t2, r.r2, r.b2, r.a2, r.inclusive), r.want);
  }
}

TEST(AnyAngleRect, SegmentAgainstRectangle) {
  struct Row {
    const char* name;
    const Quad* corners;
    int x1, y1, x2, y2;
    GBool excludeSides;
    int want, wantCode;
  };
  // Side i runs from corner i to the next one. The result counts the sides met, except that 5
  // means wholly inside; the code tells which sides they were and is 0 both for inside and for
  // apart. With sides excluded, a segment that ends on a side from inside still counts as wholly
  // inside, and one that runs along a side counts as apart.
  const Row rows[] = {
      {"through sides 0 and 2", &kSquare, 50, 150, 50, -50, 0, 2, 6},
      {"through sides 0 and 3", &kSquare, -50, 50, 50, 130, 0, 2, 14},
      {"wholly inside", &kSquare, 20, 20, 80, 80, 0, 5, 0},
      {"apart", &kSquare, 200, 200, 300, 300, 0, 0, 0},
      {"one end inside", &kSquare, 50, 50, 50, 150, 0, 1, 1},
      {"along side 1, sides excluded", &kSquare, 100, 20, 100, 80, 1, 0, 0},
      {"along side 1, sides counted", &kSquare, 100, 20, 100, 80, 0, 1, 3},
      {"ends on a side from inside, excluded", &kSquare, 50, 50, 50, 100, 1, 5, 0},
      {"ends on a side from inside, counted", &kSquare, 50, 50, 50, 100, 0, 1, 1},
      {"ends on a side from outside, excluded", &kSquare, 50, 150, 50, 100, 1, 0, 0},
      {"turned: through sides 1 and 2", &kDiamond, -200, 10, 200, 10, 0, 2, 8},
      {"turned: along side 0, excluded", &kDiamond, 20, -80, 80, -20, 1, 0, 0},
      {"turned: along side 0, counted", &kDiamond, 20, -80, 80, -20, 0, 1, 1},
      {"turned: in the box but outside", &kDiamond, 60, 60, 90, 90, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starting at -1 proves that the code is written on every row, including those where no side
    // is met.
    std::int32_t code = -1;
    EXPECT_EQ(IsLineCrossAnyAngleBox(r.x1, r.y1, r.x2, r.y2, r.corners->data(), 3, &code, r.excludeSides), r.want);
    EXPECT_EQ(code, r.wantCode);
  }
}

TEST(AnyAngleRect, SegmentAgainstBox) {
  struct Row {
    const char* name;
    TRect box;
    int x1, y1, x2, y2;
    int want, wantCode;
  };
  // A corner counts for both sides that share it. The segment from (250, -50) to (50, 150) passes
  // (200, 0), which is on the right and the bottom, and then the top at (100, 100), so it meets
  // three sides. Going through two opposite corners meets all four.
  const Row rows[] = {
      {"wholly inside", kBox, 20, 20, 80, 80, 5, 0},
      {"top and right", kBox, 50, 120, 120, 50, 2, 4},
      {"left and right", kBox, -50, 50, 150, 50, 2, 16},
      {"top only", kBox, 50, 50, 50, 150, 1, 1},
      {"through a corner and a side", kWideBox, 250, -50, 50, 150, 3, 9},
      {"oblique through a corner", kWideMilBox, 5000000, -1000000, -1000000, 1000000, 3, 21},
      {"corner to corner", kBox, -10, -10, 110, 110, 4, 22},
      {"apart", kBox, 200, 200, 300, 250, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::int32_t code = -1;
    EXPECT_EQ(IsDiagonalLineCrossBox(r.x1, r.y1, r.x2, r.y2, r.box.Left, r.box.Top, r.box.Right, r.box.Bottom, &code),
              r.want);
    EXPECT_EQ(code, r.wantCode);
  }
}

TEST(AnyAngleRect, DiagonalPointOnBoxSide) {
  struct Row {
    const char* name;
    TRect box;
    int x1, y1, x2, y2;
    TPoint want;
  };
  // The point comes from a 45-degree step off the start, not from the segment's own slope. From
  // (30, 80) the top is 20 away, so x moves by 20 as well, to 50 or 10 depending on the direction.
  // In the kWideMilBox row the bottom would be reached at x = 4000000, past the right side, so the
  // step runs to x = 2000000 instead and climbs 3000000 to y = 2000000.
  const Row rows[] = {
      {"no side: the far end", kBox, 200, 200, 300, 250, {300, 250}},
      {"top, going right", kBox, 30, 80, 40, 150, {50, 100}},
      {"top, going left", kBox, 30, 80, 20, 150, {10, 100}},
      {"right, going down", kBox, 80, 30, 150, 20, {100, 10}},
      {"bottom, going left", kBox, 30, 20, 10, -50, {10, 0}},
      {"left, going up", kBox, 20, 30, -50, 60, {0, 50}},
      {"top and right", kBox, 50, 120, 120, 50, {70, 100}},
      {"top and right through the corner", kBox, 50, 150, 150, 50, {100, 100}},
      {"top and bottom, going down", kBox, 30, 120, 40, -50, {50, 100}},
      {"top and bottom, going up", kBox, 30, -20, 40, 150, {50, 0}},
      {"left and right", kBox, 130, 40, -50, 60, {100, 70}},
      {"bottom and left", kBox, 50, -20, -20, 50, {30, 0}},
      {"three sides, going up", kWideBox, 250, -50, 50, 150, {200, 0}},
      {"three sides, going down", kWideBox, 50, 150, 250, -50, {100, 100}},
      // Whole mils, so that the oblique segment passes exactly through the corner (2000000, 0).
      {"three sides, no bottom point", kWideMilBox, 5000000, -1000000, -1000000, 1000000, {2000000, 2000000}},
      {"four sides", kBox, 120, -20, -20, 120, {0, 0}},
      {"inside: no side", kBox, 20, 20, 80, 80, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The start value differs from (0, 0), so the rows that expect (0, 0) show that the function
    // really writes it.
    TPoint p{-1, -1};
    GetDiagonalPointOnBoxSide(&p, r.x1, r.y1, r.x2, r.y2, r.box.Left, r.box.Top, r.box.Right, r.box.Bottom);
    EXPECT_EQ(p, r.want);
  }
}
