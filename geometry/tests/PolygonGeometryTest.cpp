/*
 * Checks the polygon routines against small outlines whose results can be worked out by hand:
 * area, point in polygon, running direction, growing and shrinking, crossing and clearance. An
 * outline goes in as a pointer to its points plus the index of its last point, so an empty list
 * arrives with -1. Lengths are integers with 10000 units to the mil, and y grows upwards, which
 * settles what clockwise means here. Whether a list repeats its first point at the end matters,
 * because the distance routines measure just the edges between listed points. Apart from the test
 * at the coordinate limit, the tests walk tables of named cases, and the trace names the row that
 * failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "geometry/Geomira.h"
#include "geometry/tests/GeoTestUtil.h"

namespace {

using Poly = std::vector<TPoint>;

// The routines expect an index, not a count: the closed square of five points gives 4 and an empty
// list gives -1. Passing the size instead would let them read one point past the end.
std::int32_t Last(const Poly& p) { return static_cast<std::int32_t>(p.size()) - 1; }

// Closed squares (first point repeated), in both running directions; 10 mil sides.
const Poly kSquareCw{{0, 0}, {0, 100000}, {100000, 100000}, {100000, 0}, {0, 0}};
// Holds the points of kSquareCw in reverse order. Both lists start and end at (0, 0), so a
// reversed result can be compared with the other list point by point.
const Poly kSquareCcw{{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}, {0, 0}};

}  // namespace

// The sign of the running direction must not show in the result, and an open list must give the
// same area as its closed form.
TEST(PolygonGeometry, AreaInSquareMilsEitherDirection) {
  struct Case {
    const char* name;
    Poly points;
    double area;
  };
  // A square of 10000 by 10000 units is 1 square mil. The triangle has legs of 20000 and 10000
  // units, so its area is 20000 * 10000 / 2 = 100000000 square units, again 1.0; being away from
  // the origin, it also shows that the position does not enter the sum.
  const Case cases[] = {
      {"closed clockwise", {{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}, {0, 0}}, 1.0},
      {"closed counter-clockwise", {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}, 1.0},
      {"open list gets its closing edge", {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}, 1.0},
      {"triangle away from the origin", {{10000, 10000}, {30000, 10000}, {10000, 20000}}, 1.0},
      {"single point", {{5, 5}}, 0.0},
      {"empty", {}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(GetPolyonArea(c.points.data(), Last(c.points)), c.area);
  }
}

// Points on a vertex or an edge count as inside. The outlines are chosen so that the test ray
// meets vertices and a horizontal edge, where a plain count of crossed edges would go wrong by
// one.
TEST(PolygonGeometry, PointInPolygon) {
  // Diamond: the test ray from the left runs through its left vertex (0, 50).
  const Poly diamond{{0, 50}, {50, 0}, {100, 50}, {50, 100}};
  // Crown: its two valleys (25, 50) and (75, 50) touch the ray y = 50 from above.
  const Poly crown{{0, 0}, {100, 0}, {100, 100}, {75, 50}, {50, 100}, {25, 50}, {0, 100}};
  // Step: the ray y = 50 runs along the horizontal edge (100, 50)-(50, 50).
  const Poly step{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
  // 45-degree outline whose edges the point test accepts within 10 units.
  const Poly triangle45{{0, 0}, {100, 100}, {100, 0}};
  // A one-point list contains that point and nothing beside it, so (7, 7) is inside and (8, 7) is
  // not.
  const Poly single{{7, 7}};
  const Poly empty{};
  struct Case {
    const char* name;
    const Poly* polygon;
    std::int32_t px, py;
    GBool inside;
  };
  // At x = 50 the sloping edge of triangle45 is at y = 50. The point (50, 55) is 5 units above it,
  // about 3.5 at right angles, and is accepted; (50, 65) is 15 above it, about 10.6 at right
  // angles, and is refused. In the crown, the notch around x = 75 spans 55 to 95 at y = 90, so
  // (75, 90) is outside.
  const Case cases[] = {
      {"diamond centre, ray through a vertex", &diamond, 50, 50, 1},
      {"right of diamond, ray through two vertices", &diamond, 110, 50, 0},
      {"left of diamond, ray ends before it", &diamond, -20, 50, 0},
      {"diamond vertex", &diamond, 100, 50, 1},
      {"diamond edge", &diamond, 25, 25, 1},
      {"crown between touched valleys", &crown, 60, 50, 1},
      {"crown right of both valleys", &crown, 90, 50, 1},
      {"crown inside a notch", &crown, 75, 90, 0},
      {"crown above the notch's floor", &crown, 25, 60, 0},
      {"right of crown", &crown, 110, 50, 0},
      {"step along its horizontal edge, outside", &step, 120, 50, 0},
      {"step left of the horizontal edge, inside", &step, 25, 50, 1},
      {"step on the horizontal edge", &step, 75, 50, 1},
      {"step's upper right corner, outside", &step, 75, 75, 0},
      {"outside a 45-degree edge, within its tolerance", &triangle45, 50, 55, 1},
      {"outside a 45-degree edge, beyond its tolerance", &triangle45, 50, 65, 0},
      {"single point itself", &single, 7, 7, 1},
      {"beside a single point", &single, 8, 7, 0},
      {"empty list", &empty, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsPiontInPolygon(c.px, c.py, c.polygon->data(), Last(*c.polygon)), c.inside);
  }
}

// Guards the integer arithmetic: kMin - 10 does not fit in 32 bits, and wrapping round would put
// the ray's start at the far right of the polygon.
TEST(PolygonGeometry, PointInPolygonAtTheLeftEndOfTheCoordinateRange) {
  // The ray's start, 10 units left of the polygon, cannot go below the least coordinate.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The left side lies exactly on the least coordinate, so there is no room at all for a start
  // further left.
  const Poly edge{{kMin, 0}, {kMin + 100, 0}, {kMin + 100, 100}, {kMin, 100}, {kMin, 0}};
  EXPECT_EQ(IsPiontInPolygon(kMin + 50, 50, edge.data(), Last(edge)), 1);
  EXPECT_EQ(IsPiontInPolygon(kMin + 150, 50, edge.data(), Last(edge)), 0);
  // The point lies on the left side itself and still counts as inside, although the ray has no
  // length before it reaches the edge.
  EXPECT_EQ(IsPiontInPolygon(kMin, 50, edge.data(), Last(edge)), 1);
}

// The routine works in place on a closed list. Reversing it keeps the first and last point, since
// they are equal, so the start vertex stays the same and the expected lists can be compared
// exactly.
TEST(PolygonGeometry, TurnToClockwise) {
  struct Case {
    const char* name;
    Poly points;
    Poly expected;
  };
  const Case cases[] = {
      {"clockwise square stays", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
       {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}},
      {"counter-clockwise square reversed", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}},
      {"clockwise, starting at the top-left vertex", {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}},
       {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}}},
      {"counter-clockwise, starting at the top-left vertex", {{0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}},
       {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}}},
      {"clockwise triangle, oblique neighbours", {{0, 0}, {10, 20}, {20, 5}, {0, 0}},
       {{0, 0}, {10, 20}, {20, 5}, {0, 0}}},
      {"counter-clockwise triangle, oblique neighbours", {{0, 0}, {20, 5}, {10, 20}, {0, 0}},
       {{0, 0}, {10, 20}, {20, 5}, {0, 0}}},
      {"single point", {{3, 4}}, {{3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is const and the routine writes to its argument, so each row works on a copy.
    Poly points = c.points;
    TrunPolygonToRightClock(points.data(), Last(points));
    EXPECT_EQ(points, c.expected);
  }
  // There is no result to compare; the call passes when it returns without touching the null
  // pointer.
  TrunPolygonToRightClock(nullptr, -1);
}

// Here the lists leave out the repeated first point. Lists too short to have a direction answer 1,
// which means that they need no turning.
TEST(PolygonGeometry, ClockwiseTestOfAnOpenPolygon) {
  struct Case {
    const char* name;
    Poly points;
    GBool clockwise;
  };
  const Case cases[] = {
      {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1},
      {"counter-clockwise square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0},
      {"empty", {}, 1},
      {"single point", {{5, 5}}, 1},
      {"prev horizontal, counter-clockwise", {{0, 10}, {10, 0}, {10, 10}}, 0},
      {"next horizontal, clockwise", {{0, 10}, {10, 10}, {10, 0}}, 1},
      {"oblique, clockwise", {{0, 0}, {100000, 200000}, {200000, 50000}}, 1},
      {"oblique, counter-clockwise", {{0, 0}, {200000, 50000}, {100000, 200000}}, 0},
      // The offset along prev's line (30000) rounds to 0 in whole 100000s, so next
      // (20000 up) counts as above it although the outline runs counter-clockwise.
      {"offset rounded to 100000 units", {{0, 0}, {100000, 20000}, {100000, 30000}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Poly points = c.points;
    EXPECT_EQ(New_IsRightOrLeftClock(points.data(), Last(points)), c.clockwise);
    // The question must not reorder the points, unlike TrunPolygonToRightClock, which answers it
    // by changing them.
    EXPECT_EQ(points, c.points);
  }
}

// A positive distance moves the edges outward and a negative one inward. Where vertices move, the
// result runs clockwise whichever way the input ran; where a vertex cannot be placed, the whole
// list keeps its points and its order.
TEST(PolygonGeometry, GrowAndShrink) {
  // Vertices of the clockwise square moved by 1 mil, on the bisectors.
  const Poly grown{{-10000, -10000}, {-10000, 110000}, {110000, 110000}, {110000, -10000}, {-10000, -10000}};
  // Each side moves in by 10000 units, so the 100000-unit square becomes 80000 wide, from 10000 to
  // 90000.
  const Poly shrunk{{10000, 10000}, {10000, 90000}, {90000, 90000}, {90000, 10000}, {10000, 10000}};
  // A spike whose two edges leave 0.0001 degree either side of 0 degrees.
  const Poly spikeAcrossZero{{0, 0}, {100000000, 87}, {100000000, -87}, {0, 0}};
  // The same spike pointing up, its edges leaving 0.0001 degree either side of 90.
  const Poly spikeUp{{0, 0}, {-87, 100000000}, {87, 100000000}, {0, 0}};
  // A point repeated in the list.
  const Poly repeated{{0, 0}, {0, 0}, {0, 100000}, {100000, 100000}, {100000, 0}, {0, 0}};
  // An 0.002-degree spike: 10 mil outward puts its tip far beyond the coordinate range.
  const Poly thinSpike{{0, 0}, {100000000, 1745}, {100000000, -1745}, {0, 0}};
  struct Case {
    const char* name;
    Poly points;
    std::int32_t d;
    Poly expected;
  };
  // In the grown triangle the sloping side x + y = 100000 moves out by 10000, which adds 10000 *
  // sqrt(2) = 14142 to the sum. At x = -10000 this gives y = 100000 + 14142 + 10000 = 124142. For
  // thinSpike, half the tip angle is 0.001 degree, so the tip would move 100000 / sin(0.001
  // degree), about 5.7 thousand million units, beyond the 32-bit limit of about 2.1 thousand
  // million.
  const Case cases[] = {
      {"grow clockwise square", kSquareCw, 10000, grown},
      {"grow counter-clockwise square", kSquareCcw, 10000, grown},
      {"shrink clockwise square", kSquareCw, -10000, shrunk},
      {"shrink counter-clockwise square", kSquareCcw, -10000, shrunk},
      {"d = 0 keeps the running direction", kSquareCcw, 0, kSquareCcw},
      {"grow triangle: acute corners move by d / sin(h)",
       {{0, 0}, {0, 100000}, {100000, 0}, {0, 0}},
       10000,
       {{-10000, -10000}, {-10000, 124142}, {124142, -10000}, {-10000, -10000}}},
      {"spike across 0 degrees left as it was", spikeAcrossZero, 10, spikeAcrossZero},
      {"spike pointing up left as it was", spikeUp, 10, spikeUp},
      {"repeated point left as it was, running direction too", repeated, 10000, repeated},
      {"vertex beyond the coordinate range left as it was", thinSpike, 100000, thinSpike},
      {"single point", {{1, 2}}, 10000, {{1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Poly points = c.points;
    // The result is 1 even where nothing moved, so it does not tell whether the polygon was
    // changed; the comparison of the points does.
    EXPECT_EQ(PolygonToExtendDistance(points.data(), Last(points), c.d), 1);
    EXPECT_EQ(points, c.expected);
  }
  EXPECT_EQ(PolygonToExtendDistance(nullptr, -1, 10000), 1);
}

namespace {

// Two 10-mil squares side by side, their facing sides 1 mil apart; and a square
// sharing only the corner (100000, 100000) with kSquareCw.
const Poly kRightOfGap{{110000, 0}, {110000, 100000}, {210000, 100000}, {210000, 0}, {110000, 0}};
// Continues up and to the right from the shared corner, so the two squares have no area in common.
const Poly kCornerOnly{{100000, 100000}, {100000, 200000}, {200000, 200000}, {200000, 100000}, {100000, 100000}};
// Lies 40000 units from each side of kSquareCw, which makes 40000 the largest clearance it can
// keep there.
const Poly kInner{{40000, 40000}, {40000, 60000}, {60000, 60000}, {60000, 40000}, {40000, 40000}};
// Two bars crossing like a plus sign: edges cross, no point of one lies in the other.
const Poly kBarH{{0, 40}, {100, 40}, {100, 60}, {0, 60}, {0, 40}};
// Together with kBarH it covers a plus sign just 100 units across, a hundredth of a mil.
const Poly kBarV{{40, 0}, {60, 0}, {60, 100}, {40, 100}, {40, 0}};
// kSquareCw without its bottom (closing) edge, and a box 0.5 mil below that edge.
const Poly kOpenSquare{{0, 0}, {0, 100000}, {100000, 100000}, {100000, 0}};
// Its top runs at y = -5000 between x = 40000 and 60000, facing the middle of the bottom edge and
// far from both corners.
const Poly kBelowBottom{{40000, -5000}, {60000, -5000}, {60000, -20000}, {40000, -20000}, {40000, -5000}};
// Gives the routines a last index of -1 and a data pointer that may be null, so they must look at
// the index before they read a point.
const Poly kEmpty{};

}  // namespace

// Touching counts as crossing, and so does containment. Both orders of containment are tried,
// since testing the points of one list alone would miss the case where the other one is inside.
TEST(PolygonGeometry, PolygonsCross) {
  struct Case {
    const char* name;
    const Poly* a;
    const Poly* b;
    GBool cross;
  };
  const Case cases[] = {
      {"shared vertex only", &kSquareCw, &kCornerOnly, 1},
      {"one inside the other", &kInner, &kSquareCw, 1},
      {"other inside the one", &kSquareCw, &kInner, 1},
      {"plus sign, edges cross", &kBarH, &kBarV, 1},
      {"apart", &kSquareCw, &kRightOfGap, 0},
      {"A empty", &kEmpty, &kSquareCw, 0},
      {"B empty", &kSquareCw, &kEmpty, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsPolygonCrossPolygon(c.a->data(), Last(*c.a), c.b->data(), Last(*c.b)), c.cross);
  }
}

// The comparison is strict: a gap of 10000 satisfies a clearance of 10000 and fails 10001.
// Overlapping outlines are too close even with a clearance of 0.
TEST(PolygonGeometry, ClearanceBetweenPolygons) {
  struct Case {
    const char* name;
    const Poly* a;
    const Poly* b;
    std::int32_t clearance;
    GBool tooClose;
  };
  // Without the bottom edge, the nearest listed point to kBelowBottom is the corner (0, 0), about
  // 40311 units from (40000, -5000), so a clearance of 10000 is met. The closed list has that edge
  // 5000 units away and fails.
  const Case cases[] = {
      {"gap equal to the clearance", &kSquareCw, &kRightOfGap, 10000, 0},
      {"gap one unit below the clearance", &kSquareCw, &kRightOfGap, 10001, 1},
      {"gap one unit below the clearance, B's points", &kRightOfGap, &kSquareCw, 10001, 1},
      {"overlap with no clearance", &kBarH, &kBarV, 0, 1},
      {"closing edge not measured", &kOpenSquare, &kBelowBottom, 10000, 0},
      {"closed list measures that edge", &kSquareCw, &kBelowBottom, 10000, 1},
      {"A empty", &kEmpty, &kSquareCw, 10000, 0},
      {"B empty", &kSquareCw, &kEmpty, 10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsTwoPolygonLessThanMinClearance(c.a->data(), Last(*c.a), c.b->data(), Last(*c.b), c.clearance),
              c.tooClose);
  }
}

// A result of 1 means that A is not wholly inside B or comes nearer to B's outline than the
// clearance. An empty list on either side gives 0.
TEST(PolygonGeometry, InsideWithClearance) {
  // Its left side lies on the left side of kSquareCw, at distance 0, so clearance 0 passes and
  // clearance 1 fails.
  const Poly touching{{0, 40000}, {40000, 40000}, {40000, 60000}, {0, 60000}, {0, 40000}};
  struct Case {
    const char* name;
    const Poly* a;
    const Poly* b;
    std::int32_t clearance;
    GBool fails;
  };
  const Case cases[] = {
      {"inside, 4 mil from the outline", &kInner, &kSquareCw, 40000, 0},
      {"inside, closer than the clearance", &kInner, &kSquareCw, 40001, 1},
      {"partly outside", &kBarH, &kBarV, 0, 1},
      {"wholly outside", &kRightOfGap, &kSquareCw, 0, 1},
      {"on the outline, no clearance", &touching, &kSquareCw, 0, 0},
      {"on the outline, some clearance", &touching, &kSquareCw, 1, 1},
      {"B empty", &kInner, &kEmpty, 0, 0},
      {"A empty", &kEmpty, &kSquareCw, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        IsTwoPolygonLessThanMinWithOneInPolygon(c.a->data(), Last(*c.a), c.b->data(), Last(*c.b), c.clearance),
        c.fails);
  }
}

// Polygons that touch or contain one another are at distance 0. Otherwise the least distance comes
// from a vertex to its foot on a listed edge or, where no foot falls on one, from vertex to
// vertex.
TEST(PolygonGeometry, LeastDistance) {
  // A vertex 5 mil right of kSquareCw's right side: its perpendicular foot lies on that side.
  const Poly pointing{{150000, 50000}, {250000, 0}, {250000, 100000}, {150000, 50000}};
  // Up and to the right of kSquareCw's corner: no foot falls on an edge.
  const Poly diagonal{{150000, 150000}, {250000, 150000}, {250000, 250000}, {150000, 250000}, {150000, 150000}};
  // kSquareCw without its right (closing) side.
  const Poly openRight{{100000, 0}, {0, 0}, {0, 100000}, {100000, 100000}};
  struct Case {
    const char* name;
    const Poly* a;
    const Poly* b;
    std::int32_t distance;
  };
  // From the corner (100000, 100000) to (150000, 150000) it is sqrt(50000^2 + 50000^2) = 70710.7,
  // rounded to 70711. Leaving out the right side in openRight turns the 50000 of the closed square
  // into the same 70711, since both of its ends are that far from the vertex. With A empty the
  // answer is the largest integer, which no clearance exceeds.
  const Case cases[] = {
      {"one inside the other", &kSquareCw, &kInner, 0},
      {"other inside the one", &kInner, &kSquareCw, 0},
      {"shared vertex", &kSquareCw, &kCornerOnly, 0},
      {"sides 1 mil apart", &kSquareCw, &kRightOfGap, 10000},
      {"vertex to its foot on a side", &kSquareCw, &pointing, 50000},
      {"vertex to its foot on a side, reversed", &pointing, &kSquareCw, 50000},
      {"feet beyond the edges, corner to corner", &kSquareCw, &diagonal, 70711},
      {"closing edge not measured", &openRight, &pointing, 70711},
      {"A empty", &kEmpty, &kSquareCw, std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetMinDistanceFromTwoPolygon(c.a->data(), Last(*c.a), c.b->data(), Last(*c.b)), c.distance);
  }
}

// Unlike the distance routines, this one does add the closing edge of an open list. It looks at
// edges alone, so a polygon lying inside another does not count.
TEST(PolygonGeometry, EdgesOfClosedPolygonsCross) {
  // Open lists: A's closing edge runs (100, 100)-(0, 0) and is the only edge that B crosses.
  const Poly openTriangle{{0, 0}, {100, 0}, {100, 100}};
  // Meets the line y = x near (42.7, 42.7) and ends inside the triangle, so it crosses the outline
  // once.
  const Poly segment{{0, 80}, {80, 10}};
  const Poly small{{40, 40}, {40, 60}, {60, 60}, {60, 40}, {40, 40}};
  const Poly square{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
  const Poly apart{{200, 0}, {300, 0}, {300, 100}, {200, 0}};
  // The plus sign at mil scale, where the quick box test's whole-mil samples meet the crossings.
  const Poly barH{{0, 40000}, {100000, 40000}, {100000, 60000}, {0, 60000}, {0, 40000}};
  // These two bars are kBarH and kBarV enlarged 1000 times. The shape is the same, so the
  // different answers in the table come from the size alone.
  const Poly barV{{40000, 0}, {60000, 0}, {60000, 100000}, {40000, 100000}, {40000, 0}};
  struct Case {
    const char* name;
    const Poly* a;
    const Poly* b;
    GBool cross;
  };
  const Case cases[] = {
      {"crossing only through A's closing edge", &openTriangle, &segment, 1},
      {"crossing only through B's closing edge", &segment, &openTriangle, 1},
      {"plus sign", &barH, &barV, 1},
      {"plus sign within one mil, missed by the quick box test", &kBarH, &kBarV, 0},
      {"one inside the other, no edge crossing", &square, &small, 0},
      {"apart", &square, &apart, 0},
      {"A empty", &kEmpty, &square, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsIntersectPolygons(c.a->data(), Last(*c.a), c.b->data(), Last(*c.b), 0, 0), c.cross);
  }
  // The same pair of nested squares that the table uses, asked through the other routine, which
  // also gives 0.
  EXPECT_EQ(GetPolygonsLocalityRelation(square.data(), Last(square), small.data(), Last(small), 0, 0), 0);
}
