/*
 * Checks the crossing routines for circles, infinite lines, segments, arcs and boxes, mostly
 * through tables with one call per row. The out points start as kUntouched, and the rows state
 * both the result and which records must stay that way, so the order of the points and the writes
 * on failure are part of what is tested. Arcs run counter-clockwise from start to end; where a
 * routine takes a reverse flag, it selects the rest of the circle. Similar routines differ on
 * closed arcs and on clearing their outputs, so an expectation cannot be carried from one table to
 * another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "geometry/Geomira.h"
#include "geometry/tests/GeoTestUtil.h"

namespace {

// Arcs about the origin with radius 100000.
constexpr TPoint kEast{100000, 0}, kNorth{0, 100000}, kWest{-100000, 0}, kSouth{0, -100000};

TEST(GetCircleAndLineCrossPoint, CrossesTheInfiniteLine) {
  struct Row {
    const char* name;
    double r;
    TPoint a, b;
    int count;
    TPoint p, q;
  };
  // The two points only give the line's direction: they are often 10 units apart while the
  // crossings lie 200000 apart. The order of the results does not follow that direction. A
  // vertical line gives the lower point first even when drawn downward, a horizontal one the left
  // point, and the oblique rows the point with the larger x. Equal points define no line and give
  // 0. The oblique touching line lies 125000 / 1.25 = 100000 from the centre and meets the circle
  // at (60000, 80000).
  const Row rows[] = {
      {"equal points", 100000, {5, 5}, {5, 5}, 0, kUntouched, kUntouched},
      {"vertical, touching", 100000, {100000, -5}, {100000, 5}, 1, {100000, 0}, kUntouched},
      {"vertical through the centre, lower first", 100000, {0, 5}, {0, -5}, 2, {0, -100000}, {0, 100000}},
      {"vertical, outside", 100000, {100002, -5}, {100002, 5}, 0, kUntouched, kUntouched},
      {"horizontal, touching", 100000, {-5, -100000}, {5, -100000}, 1, {0, -100000}, kUntouched},
      {"horizontal, left first", 100000, {-5, 60000}, {5, 60000}, 2, {-80000, 60000}, {80000, 60000}},
      {"horizontal, outside", 100000, {-5, 100002}, {5, 100002}, 0, kUntouched, kUntouched},
      {"oblique, through the centre", 100000, {-10, -10}, {10, 10}, 2, {70711, 70711}, {-70711, -70711}},
      {"oblique, off the centre", 150000, {0, -200000}, {200000, 0}, 2, {135355, -64645}, {64645, -135355}},
      {"oblique, touching", 100000, {0, 125000}, {100000, 50000}, 1, {60000, 80000}, kUntouched},
      {"oblique, outside", 100000, {0, 200000}, {200000, 0}, 0, kUntouched, kUntouched},
  };
  for (const Row& r : rows) {
    TPoint p = kUntouched, q = kUntouched;
    EXPECT_EQ(GetCircleAndLineCrossPoint(0, 0, r.r, r.a.X, r.a.Y, r.b.X, r.b.Y, &p, &q), r.count) << r.name;
    EXPECT_EQ(p, r.p) << r.name;
    EXPECT_EQ(q, r.q) << r.name;
  }
}

// This routine clears what it does not fill: unused points are expected as (0, 0), not kUntouched,
// even when the count is 0.
TEST(GetCircleAndCircleCrossPoint, CrossingAndTouchingPoints) {
  struct Row {
    const char* name;
    TPoint c1;
    double r1;
    TPoint c2;
    double r2;
    int count;
    TPoint p, q;
  };
  // For equal radii of 100000 and centres 100000 apart, the crossings lie 50000 along the centre
  // line and sqrt(100000 * 100000 - 50000 * 50000) = 86603 to each side. The one on the right,
  // seen from the first centre towards the second, comes first, so swapping the circles would swap
  // p and q. Identical circles meet everywhere; the point straight above the centre stands for
  // them with count 1, and with radius 0 that is the centre itself.
  const Row rows[] = {
      {"apart", {0, 0}, 40000, {100000, 0}, 50000, 0, {0, 0}, {0, 0}},
      {"one inside the other", {0, 0}, 100000, {10000, 0}, 50000, 0, {0, 0}, {0, 0}},
      {"concentric, different radii", {0, 0}, 100000, {0, 0}, 50000, 0, {0, 0}, {0, 0}},
      {"touching from outside, halfway", {0, 0}, 50000, {100000, 0}, 50000, 1, {50000, 0}, {0, 0}},
      {"touching from inside, first larger", {0, 0}, 100000, {50000, 0}, 50000, 1, {100000, 0}, {0, 0}},
      {"touching from inside, second larger", {50000, 0}, 50000, {0, 0}, 100000, 1, {100000, 0}, {0, 0}},
      {"identical circles: straight above", {3, 4}, 100000, {3, 4}, 100000, 1, {3, 100004}, {0, 0}},
      {"crossing, P right of C1 to C2", {0, 0}, 100000, {100000, 0}, 100000, 2, {50000, -86603}, {50000, 86603}},
      {"crossing, upward direction", {0, 0}, 100000, {0, 100000}, 100000, 2, {86603, 50000}, {-86603, 50000}},
      {"crossing, away from the origin", {1000000, 2000000}, 100000, {1100000, 2000000}, 100000, 2,
       {1050000, 1913397}, {1050000, 2086603}},
      {"two circles of no size at one centre", {7, 9}, 0, {7, 9}, 0, 1, {7, 9}, {0, 0}},
  };
  for (const Row& r : rows) {
    TPoint p = kUntouched, q = kUntouched;
    EXPECT_EQ(GetCircleAndCircleCrossPoint(r.c1.X, r.c1.Y, r.r1, r.c2.X, r.c2.Y, r.r2, &p, &q), r.count) << r.name;
    EXPECT_EQ(p, r.p) << r.name;
    EXPECT_EQ(q, r.q) << r.name;
  }
}

// Touching at an end counts as a crossing, but a shared line does not, even when the segments
// overlap.
TEST(GetTwoLineSegMentCrossPointExcludeOnSameLine, CrossingOfSegmentsThatAreNotParallel) {
  struct Row {
    const char* name;
    TPoint a1, a2, b1, b2;
    GBool ok;
    TPoint p;
  };
  // The vertical and oblique pair is run in both orders because a vertical line has no finite
  // slope. In the row that crosses beyond the segments, the lines meet at (20000, 0), 10000 past
  // the end of the first. A segment of no length gives 0 even though its point lies on the other
  // diagonal.
  const Row rows[] = {
      {"diagonals cross", {0, 0}, {10000, 10000}, {0, 10000}, {10000, 0}, 1, {5000, 5000}},
      {"crossing at an end of one", {0, 0}, {10000, 0}, {5000, 0}, {5000, 10000}, 1, {5000, 0}},
      {"sharing an end", {0, 0}, {10000, 10000}, {10000, 10000}, {20000, 0}, 1, {10000, 10000}},
      {"vertical and oblique", {0, -10000}, {0, 10000}, {-10000, -5000}, {10000, 5000}, 1, {0, 0}},
      {"oblique and vertical", {-10000, -5000}, {10000, 5000}, {0, -10000}, {0, 10000}, 1, {0, 0}},
      {"horizontal and oblique", {-10000, 3000}, {10000, 3000}, {0, 0}, {10000, 10000}, 1, {3000, 3000}},
      {"collinear and overlapping", {0, 0}, {10000, 10000}, {5000, 5000}, {20000, 20000}, 0, kUntouched},
      {"parallel", {0, 0}, {10000, 0}, {0, 5000}, {10000, 5000}, 0, kUntouched},
      {"lines cross beyond the segments", {0, 0}, {10000, 0}, {20000, -5000}, {20000, 5000}, 0, kUntouched},
      {"vertical segment ends short of the line", {0, 1000}, {0, 10000}, {-10000, 0}, {10000, 0}, 0, kUntouched},
      {"a point is no segment", {5000, 5000}, {5000, 5000}, {0, 0}, {10000, 10000}, 0, kUntouched},
  };
  for (const Row& r : rows) {
    TPoint p = kUntouched;
    EXPECT_EQ(GetTwoLineSegMentCrossPointExcludeOnSameLine(r.a1.X, r.a1.Y, r.a2.X, r.a2.Y, r.b1.X, r.b1.Y, r.b2.X,
                                                           r.b2.Y, &p),
              r.ok)
        << r.name;
    EXPECT_EQ(p, r.p) << r.name;
  }
}

TEST(IsArcAndLineIntersect, SegmentAgainstArc) {
  struct Row {
    const char* name;
    TPoint s, e, a, b;
    std::int32_t reverse;
    // When set, a line that barely dips into the circle is treated as a tangent and does not
    // count.
    GBool tangentCheck;
    GBool expected;
  };
  const Row rows[] = {
      {"vertical, upper half", kEast, kWest, {0, 0}, {0, 200000}, 0, 0, 1},
      {"vertical, misses the upper half below", kEast, kWest, {0, -200000}, {0, 0}, 0, 0, 0},
      {"reversed: lower half", kEast, kWest, {0, -200000}, {0, 0}, 1, 0, 1},
      {"segment ends short of the circle", kEast, kWest, {0, 0}, {0, 99980}, 0, 0, 0},
      {"segment ends within 10 units of the circle", kEast, kWest, {0, 0}, {0, 99991}, 0, 0, 1},
      {"oblique through the centre", kEast, kWest, {-200000, -200000}, {200000, 200000}, 0, 0, 1},
      {"oblique, crossing only the lower half", kEast, kWest, {-200000, -300000}, {0, -100000}, 0, 0, 0},
      {"horizontal, crossing twice", kEast, kWest, {-200000, 50000}, {200000, 50000}, 0, 0, 1},
      {"horizontal passing above the circle", kEast, kWest, {-50000, 200000}, {50000, 200000}, 0, 0, 0},
      {"2 units from touching, grazing counts", kEast, kWest, {-50000, 99998}, {50000, 99998}, 0, 0, 1},
      {"2 units from touching, tangent check", kEast, kWest, {-50000, 99998}, {50000, 99998}, 0, 1, 0},
      {"3 units from touching, tangent check", kEast, kWest, {-50000, 99997}, {50000, 99997}, 0, 1, 1},
      {"closed arc is the full circle", kEast, kEast, {0, -200000}, {0, 0}, 0, 0, 1},
      {"right half, across 0", kSouth, kNorth, {0, 0}, {200000, 0}, 0, 0, 1},
  };
  for (const Row& r : rows)
    EXPECT_EQ(IsArcAndLineIntersect(r.s.X, r.s.Y, r.e.X, r.e.Y, 0, 0, 100000, r.a.X, r.a.Y, r.b.X, r.b.Y, r.reverse,
                                    r.tangentCheck),
              r.expected)
        << r.name;
}

TEST(GetArcAndLineIntersectPoint, DeliversTheMeetingPointNearestP1) {
  struct Row {
    const char* name;
    TPoint s, e, a, b;
    GBool reverse;
    GBool ok;
    TPoint p;
  };
  // One unit below the start, so the arc covers nearly the whole circle and both crossings lie on
  // it. Using kEast for both ends would not do: this routine takes a closed arc as a single
  // direction, unlike IsArcAndLineIntersect.
  constexpr TPoint kJustBelowEast{100000, -1};
  // Being on the arc comes before being near: in the reversed row the line meets (0, 100000)
  // first, but that point is off the lower half, so the farther (0, -100000) is returned. The rows
  // with both crossings on the arc use the same line drawn each way, and the answer follows its
  // first point.
  const Row rows[] = {
      {"vertical, upper half", kEast, kWest, {0, 0}, {0, 200000}, 0, 1, {0, 100000}},
      {"reversed: lower half", kEast, kWest, {0, 200000}, {0, -200000}, 1, 1, {0, -100000}},
      {"oblique, only K on the upper half", kEast, kWest, {-200000, -200000}, {200000, 200000}, 0, 1, {70711, 70711}},
      {"both on the arc, L nearer P1", kEast, kJustBelowEast, {-200000, -200000}, {200000, 200000}, 0, 1,
       {-70711, -70711}},
      {"both on the arc, K nearer P1", kEast, kJustBelowEast, {200000, 200000}, {-200000, -200000}, 0, 1,
       {70711, 70711}},
      {"closed arc is only its start direction", kEast, kEast, {0, -200000}, {0, 0}, 0, 0, kUntouched},
      {"horizontal passing above the circle", kEast, kWest, {-50000, 200000}, {50000, 200000}, 0, 0, kUntouched},
  };
  for (const Row& r : rows) {
    TPoint p = kUntouched;
    EXPECT_EQ(GetArcAndLineIntersectPoint(r.s.X, r.s.Y, r.e.X, r.e.Y, 0, 0, r.a.X, r.a.Y, r.b.X, r.b.Y, 100000,
                                          r.reverse, &p),
              r.ok)
        << r.name;
    EXPECT_EQ(p, r.p) << r.name;
  }
}

// The call takes neither a radius nor a reverse flag; the arc is given by its ends and centre
// alone.
TEST(GetArcAndLineSegInterSectPoint, PointsOnBothSegmentAndArc) {
  struct Row {
    const char* name;
    TPoint s, e, a, b;
    int count;
    TPoint p, q;
  };
  // Accepted points are packed from p onward. When (-100000, 0) is rejected for lying off the
  // right half, (100000, 0) goes into p and q stays untouched. The line x = 50000 meets the circle
  // at y = -86603 and 86603, and a segment that stops at y = 0 reaches only the first.
  const Row rows[] = {
      {"upper half, segment upward from the centre", kEast, kWest, {0, 0}, {0, 200000}, 1, {0, 100000},
       kUntouched},
      {"upper half, segment downward from the centre", kEast, kWest, {0, 0}, {0, -200000}, 0, kUntouched,
       kUntouched},
      {"right half, first crossing rejected", kSouth, kNorth, {-200000, 0}, {200000, 0}, 1, {100000, 0},
       kUntouched},
      {"right half, both crossings", kSouth, kNorth, {50000, -200000}, {50000, 200000}, 2, {50000, -86603},
       {50000, 86603}},
      {"segment ending inside the circle", kSouth, kNorth, {50000, -200000}, {50000, 0}, 1, {50000, -86603},
       kUntouched},
      {"line misses the circle", kSouth, kNorth, {200000, -200000}, {200000, 200000}, 0, kUntouched, kUntouched},
  };
  for (const Row& r : rows) {
    TPoint p = kUntouched, q = kUntouched;
    EXPECT_EQ(GetArcAndLineSegInterSectPoint(r.s.X, r.s.Y, r.e.X, r.e.Y, 0, 0, r.a.X, r.a.Y, r.b.X, r.b.Y, &p, &q),
              r.count)
        << r.name;
    EXPECT_EQ(p, r.p) << r.name;
    EXPECT_EQ(q, r.q) << r.name;
  }
}

TEST(CheckArcAndAnyRectangleRelation, TriesEveryEdgeIncludingTheClosingOne) {
  // The quarter arc from 0 to 90 degrees ends inside this box and leaves it
  // only through its closing edge (point 0 to point 3).
  const TPoint box[4] = {{-10000, 95000}, {-10000, 150000}, {40000, 150000}, {40000, 95000}};
  // The second argument is the index of the last point, not the number of points: 3 stands for all
  // four corners. The arc enters through the bottom side at about (31225, 95000).
  EXPECT_EQ(CheckArcAndAnyRectangleRelation(box, 3, kEast.X, kEast.Y, kNorth.X, kNorth.Y, 0, 0, 100000, 0), 1);
  // With point 3 dropped, a closing line from point 2 back to point 0 would pass x = 0 at y =
  // 106000, above the arc's end, so it cannot hit the arc either.
  EXPECT_EQ(CheckArcAndAnyRectangleRelation(box, 2, kEast.X, kEast.Y, kNorth.X, kNorth.Y, 0, 0, 100000, 0), 0)
      << "without the bottom edge";
  // Run clockwise from 0 to 90 degrees, the arc passes x = -10000 at y = 99499, between the left
  // side's ends.
  EXPECT_EQ(CheckArcAndAnyRectangleRelation(box, 3, kEast.X, kEast.Y, kNorth.X, kNorth.Y, 0, 0, 100000, 1), 1)
      << "reversed: the other three quarters cross the left side";
  EXPECT_EQ(CheckArcAndAnyRectangleRelation(box, 0, kEast.X, kEast.Y, kNorth.X, kNorth.Y, 0, 0, 100000, 0), 0)
      << "a single point has no edges";
  const TPoint far[4] = {{500000, 500000}, {500000, 600000}, {600000, 600000}, {600000, 500000}};
  EXPECT_EQ(CheckArcAndAnyRectangleRelation(far, 3, kEast.X, kEast.Y, kNorth.X, kNorth.Y, 0, 0, 100000, 0), 0);
}

TEST(GetArcNearPointOnBox, OutlinePointFurthestAroundFromS) {
  struct Row {
    const char* name;
    TPoint s;
    TPoint box[2];  // (Left, Top), (Right, Bottom)
    // Selects which crossings compete: those with an angle above that of S, where the largest
    // wins, or those below it, where the smallest wins. Angles are compared within one turn and do
    // not wrap.
    GBool greater;
    GBool ok;
    TPoint p;
  };
  // The first box meets the circle at 30, 150, 210 and 330 degrees. From S at 180, the larger ones
  // give 330 and the smaller ones 30; from S at 0, nothing is smaller, so the call fails and p is
  // left alone. The corners of the box inside the circle are only 70711 from the centre, so its
  // outline never reaches radius 100000.
  const Row rows[] = {
      {"greater than 0: the bottom side's 330", kEast, {{-200000, 50000}, {200000, -50000}}, 1, 1, {86603, -50000}},
      {"less than 0: none", kEast, {{-200000, 50000}, {200000, -50000}}, 0, 0, kUntouched},
      {"greater than 180", kWest, {{-200000, 50000}, {200000, -50000}}, 1, 1, {86603, -50000}},
      {"less than 180: the top side's 30", kWest, {{-200000, 50000}, {200000, -50000}}, 0, 1, {86603, 50000}},
      {"box inside the circle", kEast, {{-50000, 50000}, {50000, -50000}}, 1, 0, kUntouched},
      {"left and right sides: the left side's 120", kEast, {{-50000, 200000}, {50000, 0}}, 1, 1, {-50000, 86603}},
  };
  for (const Row& r : rows) {
    TPoint p = kUntouched;
    EXPECT_EQ(GetArcNearPointOnBox(0, 0, r.s.X, r.s.Y, 0, 0, &p, 100000, r.box[0].X, r.box[0].Y, r.box[1].X,
                                   r.box[1].Y, r.greater),
              r.ok)
        << r.name;
    EXPECT_EQ(p, r.p) << r.name;
  }
}

TEST(GetArcAndArcIntersectPoint, CrossingsOnBothArcs) {
  struct Row {
    const char* name;
    TPoint s1, e1, s2, e2;
    int count;
    TPoint p, q;
  };
  // Arc 1 about (0, 0), arc 2 about (100000, 0), both of radius 100000.
  const Row rows[] = {
      {"both crossings", kSouth, kNorth, {100000, 100000}, {100000, -100000}, 2, {50000, -86603}, {50000, 86603}},
      {"first crossing only", kSouth, kEast, {100000, 100000}, {100000, -100000}, 1, {50000, -86603}, kUntouched},
      {"second crossing only", kEast, kWest, {200000, 0}, {0, 0}, 1, {50000, 86603}, kUntouched},
      {"neither", kNorth, kSouth, {100000, 100000}, {100000, -100000}, 0, kUntouched, kUntouched},
      {"one circle inside the other", kNorth, kSouth, {350000, 0}, {-150000, 0}, 0, kUntouched, kUntouched},
  };
  for (const Row& r : rows) {
    TPoint p = kUntouched, q = kUntouched;
    // The 100000, 0 before the out points is the centre of arc 2. No radius is passed, so moving
    // an arc's ends also changes its size.
    EXPECT_EQ(GetArcAndArcIntersectPoint(r.s1.X, r.s1.Y, r.e1.X, r.e1.Y, 0, 0, r.s2.X, r.s2.Y, r.e2.X, r.e2.Y, 100000,
                                         0, &p, &q),
              r.count)
        << r.name;
    EXPECT_EQ(p, r.p) << r.name;
    EXPECT_EQ(q, r.q) << r.name;
  }
}

TEST(GetArcAndArcIntersectPointWithSameLine, EndsOfOneArcOnTheOther) {
  TPoint p = kUntouched, q = kUntouched;
  // Upper half and left half of one circle overlap from 90 to 180 degrees.
  EXPECT_EQ(GetArcAndArcIntersectPointWithSameLine(kEast.X, kEast.Y, kWest.X, kWest.Y, 0, 0, 100000, kNorth.X,
                                                   kNorth.Y, kSouth.X, kSouth.Y, 0, 0, 100000, &p, &q),
            2);
  // Ends of arc 1 come before ends of arc 2: kWest closes the first arc, kNorth opens the second.
  EXPECT_EQ(p, kWest);
  EXPECT_EQ(q, kNorth);

  // Arc 2 inside arc 1: both its ends lie on arc 1, arc 1's ends do not lie on it.
  p = q = kUntouched;
  EXPECT_EQ(GetArcAndArcIntersectPointWithSameLine(kSouth.X, kSouth.Y, kNorth.X, kNorth.Y, 0, 0, 100000, 70711,
                                                   -70711, 70711, 70711, 0, 0, 100000, &p, &q),
            2);
  // Two ends of the same arc come start first.
  EXPECT_EQ(p, (TPoint{70711, -70711}));
  EXPECT_EQ(q, (TPoint{70711, 70711}));

  // Arcs on opposite sides: no end lies on the other arc.
  p = q = kUntouched;
  EXPECT_EQ(GetArcAndArcIntersectPointWithSameLine(kSouth.X, kSouth.Y, kNorth.X, kNorth.Y, 0, 0, 100000, -70711, 70711,
                                                   -70711, -70711, 0, 0, 100000, &p, &q),
            0);
  EXPECT_EQ(p, kUntouched);
}

// With different centres the routine does not look at the ends but gives the true crossings, the
// same two points and order as the first row of the GetArcAndArcIntersectPoint table.
TEST(GetArcAndArcIntersectPointWithSameLine, OtherCirclesCrossAsTwoArcs) {
  TPoint p = kUntouched, q = kUntouched;
  EXPECT_EQ(GetArcAndArcIntersectPointWithSameLine(kSouth.X, kSouth.Y, kNorth.X, kNorth.Y, 0, 0, 100000, 100000,
                                                   100000, 100000, -100000, 100000, 0, 100000, &p, &q),
            2);
  EXPECT_EQ(p, (TPoint{50000, -86603}));
  EXPECT_EQ(q, (TPoint{50000, 86603}));
}

}  // namespace
