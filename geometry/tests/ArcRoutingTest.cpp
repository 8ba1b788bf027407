/*
 * Checks routines that cross arcs with arcs and segments, widen an arc into its outline, and find
 * where a routed arc meets an obstacle grown by width and clearance. Most tests walk a table: out
 * records are preset to a marker, one call runs per row, and the result and points are compared,
 * with SCOPED_TRACE naming the row that fails. Arcs run counter-clockwise from start to end unless
 * a reverse flag says otherwise. Expected points are true crossings rounded to whole units, so
 * 86602.54 appears as 86603, and a change in rounding shows up as a failure.
 */
#include <gtest/gtest.h>

#include "geometry/Geomira.h"
#include "geometry/tests/GeoTestUtil.h"

namespace {

// Written into out records before a call, to show which records a routine leaves alone.
constexpr TPoint kRouteUnset{-7, -7};
// Neither 0 nor 1, the two values the rows expect, so a flag that a routine forgets to write fails
// its comparison.
constexpr GBool kRouteUnsetFlag = 7;

// A circle of radius 100000 about the origin: its upper half runs from (R, 0) to (-R, 0).
constexpr std::int32_t R = 100000;
constexpr TPoint kOrigin{0, 0};

}  // namespace

// With nothing found the routine must still write its results: p and q become (0, 0) and both
// flags 0. The other routines tested here leave their point records alone in that case.
TEST(ArcRouting, TwoArcCrossPoint) {
  struct Row {
    const char* name;
    double r1;
    TPoint c1, s1, e1;
    double r2;
    TPoint c2, s2, e2;
    std::int32_t count;
    TPoint p, q;  // q is checked only when count is not 1
    // sameArc is 1 where the arcs share a stretch of one circle; arcs of one circle that only meet
    // end to end, or stay apart, give 0.
    GBool touching, sameArc;
  };
  // A shared end outranks the computed crossing: the circle of radius 100100 about (R, -R) misses
  // (R, 0) by 100 units, yet (R, 0) is expected. Where the circles about (0, 0) and (0, R) cross
  // at (+-86603, 50000), the shared start (R, 0) takes the place of the nearer right crossing and
  // the left one stays. A shared end is not enough if the circles are apart, as with radii 100000
  // + 50000 against centres 200000 apart.
  const Row rows[] = {
      {"same ends, centres 2 apart, same radius", R, kOrigin, {R, 0}, {0, R}, R, {2, 0}, {R, 0}, {0, R}, 2, {R, 0},
       {0, R}, 0, 1},
      {"same ends swapped, centres far apart", R, kOrigin, {R, 0}, {0, R}, R, {R, R}, {0, R}, {R, 0}, 2, {R, 0},
       {0, R}, 0, 0},
      {"quarter arcs meeting at one end, crossing a few units off", R, kOrigin, {R, 0}, {0, R}, 99997, {R, -R},
       {R, 0}, {0, -R}, 1, {R, 0}, {}, 0, 0},
      {"quarter arcs meeting at one end, crossing 100 units off: the shared end wins", R, kOrigin, {R, 0}, {0, R},
       100100, {R, -R}, {R, 0}, {0, -R}, 1, {R, 0}, {}, 0, 0},
      {"shared start replaces the nearer of two crossings", R, kOrigin, {R, 0}, {-R, 0}, R, {0, R}, {R, 0}, {-R, 1},
       2, {R, 0}, {-86603, 50000}, 0, 0},
      {"upper halves crossing once", R, kOrigin, {R, 0}, {-R, 0}, R, {R, 0}, {2 * R, 0}, {0, 0}, 1, {50000, 86603},
       {}, 0, 0},
      {"circles touching from outside", 50000, kOrigin, {0, -50000}, {0, 50000}, 50000, {R, 0}, {R, 50000},
       {R, -50000}, 1, {50000, 0}, {}, 1, 0},
      {"one circle, overlapping arcs give the inner ends", R, kOrigin, {R, 0}, {0, R}, R, kOrigin, {70711, 70711},
       {-70711, 70711}, 2, {0, R}, {70711, 70711}, 0, 1},
      {"centres 3 apart in y count as concentric", R, kOrigin, {R, 0}, {0, R}, R, {0, 3}, {70711, 70714},
       {-70711, 70714}, 2, {0, R}, {70711, 70714}, 0, 1},
      {"one circle, arcs meeting end to end count the end once", R, kOrigin, {R, 0}, {0, R}, R, kOrigin, {0, R},
       {-R, 0}, 1, {0, R}, {}, 0, 0},
      {"one circle, disjoint arcs", R, kOrigin, {R, 0}, {0, R}, R, kOrigin, {-R, 0}, {0, -R}, 0, {0, 0}, {0, 0}, 0, 0},
      {"concentric, radii differ", R, kOrigin, {R, 0}, {0, R}, 50000, kOrigin, {50000, 0}, {0, 50000}, 0, {0, 0},
       {0, 0}, 0, 0},
      {"shared end but circles apart stays at 0", R, kOrigin, {R, 0}, {0, R}, 50000, {2 * R, 0}, {R, 0}, {2 * R, R},
       0, {0, 0}, {0, 0}, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPoint p = kRouteUnset, q = kRouteUnset;
    GBool touching = kRouteUnsetFlag, sameArc = kRouteUnsetFlag;
    const std::int32_t n =
        GetTwoArcCrossPoint(row.r1, row.c1.X, row.c1.Y, row.s1.X, row.s1.Y, row.e1.X, row.e1.Y, row.r2, row.c2.X,
                            row.c2.Y, row.s2.X, row.s2.Y, row.e2.X, row.e2.Y, &p, &q, &touching, &sameArc);
    EXPECT_EQ(n, row.count);
    EXPECT_EQ(p, row.p);
    // Q past the count is not fixed, except that nothing found leaves it cleared.
    if (n != 1) {
      EXPECT_EQ(q, row.q);
    }
    EXPECT_EQ(touching, row.touching);
    EXPECT_EQ(sameArc, row.sameArc);
  }
}

TEST(ArcRouting, ArcAndLineSegMentCrossPoint) {
  // The upper half of the circle about the origin, from (R, 0) to (-R, 0).
  struct Row {
    const char* name;
    TPoint p1, p2;
    std::int32_t count;
    TPoint p, q;  // kRouteUnset where the routine must leave the record alone
    // Describes the line against the whole circle, so it can be 1 while the count is 0: y = -R
    // touches the circle at (0, -R), which is off the upper half.
    GBool touching;
  };
  // At y = 50000 the circle has x = +-sqrt(R * R - 50000 * 50000) = +-86603. A segment ending at y
  // = 99990 stops 10 units short of the circle and still counts, but the point returned is the
  // segment's own end, not (0, R). When both arc ends are the segment's ends, they come in the
  // arc's order, even though the segment runs the other way.
  const Row rows[] = {
      {"segment from the centre crosses once", {0, 0}, {0, 2 * R}, 1, {0, R}, kRouteUnset, 0},
      {"same segment reversed", {0, 2 * R}, {0, 0}, 1, {0, R}, kRouteUnset, 0},
      {"chord crosses twice", {-2 * R, 50000}, {2 * R, 50000}, 2, {-86603, 50000}, {86603, 50000}, 0},
      {"line touching the arc", {-2 * R, R}, {2 * R, R}, 1, {0, R}, kRouteUnset, 1},
      {"line touching the circle off the arc", {-2 * R, -R}, {2 * R, -R}, 0, kRouteUnset, kRouteUnset, 1},
      {"segment short of the circle", {0, 0}, {0, 50000}, 0, kRouteUnset, kRouteUnset, 0},
      {"crossing 10 units past the segment's end snaps onto it", {0, 0}, {0, 99990}, 1, {0, 99990}, kRouteUnset, 0},
      {"segment from the arc's end to its start gives start then end", {-R, 0}, {R, 0}, 2, {R, 0}, {-R, 0}, 0},
      {"zero-length segment", {R, 0}, {R, 0}, 0, kRouteUnset, kRouteUnset, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPoint p = kRouteUnset, q = kRouteUnset;
    GBool touching = kRouteUnsetFlag;
    const std::int32_t n =
        GetArcAndLineSegMentCrossPoint(R, 0, 0, R, 0, -R, 0, row.p1.X, row.p1.Y, row.p2.X, row.p2.Y, &p, &q, &touching);
    EXPECT_EQ(n, row.count);
    EXPECT_EQ(p, row.p);
    // q is compared on every row, so a single crossing must leave the second record at its marker.
    EXPECT_EQ(q, row.q);
    EXPECT_EQ(touching, row.touching);
  }
}

TEST(ArcRouting, CrossPointDLineArcTakesTheCrossingNearestTheSegmentStart) {
  const TPoint s{R, 0}, e{-R, 0}, c = kOrigin;
  const TPoint west{-2 * R, 50000}, east{2 * R, 50000};
  TPoint p = kRouteUnset;
  EXPECT_EQ(GetCrossPointDLineArc(&west, &east, &s, &e, &c, &p), 1);
  EXPECT_EQ(p, (TPoint{-86603, 50000}));
  // Swapping the segment's ends must swap the answer. p still holds the left crossing from the
  // call before, so a call that wrote nothing would fail here.
  EXPECT_EQ(GetCrossPointDLineArc(&east, &west, &s, &e, &c, &p), 1);
  EXPECT_EQ(p, (TPoint{86603, 50000}));

  // The line y = -50000 crosses the circle twice, but only on its lower half, so neither point
  // lies on the arc.
  const TPoint below1{-2 * R, -50000}, below2{2 * R, -50000};
  p = kRouteUnset;
  EXPECT_EQ(GetCrossPointDLineArc(&below1, &below2, &s, &e, &c, &p), 0);
  EXPECT_EQ(p, kRouteUnset);
}

TEST(ArcRouting, CrossPointArcArcTakesTheFirstCrossingAlongTheFirstArc) {
  struct Row {
    const char* name;
    TPoint s1, e1, c1;
    std::int32_t r2;
    TPoint s2, e2, c2;
    // The returned number is not the number of points delivered: on one circle it is 2 while only
    // p is filled.
    std::int32_t count;
    TPoint p;
  };
  // In the row ordered by angle, the second arc is the lower half about (0, R). The crossings
  // stand at 30 and 150 degrees seen from the origin, and the first arc starts at 0, so the one at
  // 30 is taken.
  const Row rows[] = {
      // One circle: the first arc's end inside the second arc is where it runs in.
      {"one circle, end of the first inside the second", {R, 0}, {0, R}, kOrigin, R, {70711, 70711}, {-70711, 70711},
       kOrigin, 2, {0, R}},
      {"one circle, first arc inside the second", {R, 0}, {0, R}, kOrigin, R, {0, -R}, {-R, 0}, kOrigin, 0, kRouteUnset},
      // The first arc runs from 270 through 0 to 90: the crossing at 300 comes before the one at 60.
      {"arc through angle 0 meets the crossing past its start first", {0, -R}, {0, R}, kOrigin, R, {R, R}, {R, -R},
       {R, 0}, 1, {50000, -86603}},
      {"crossings ordered by angle", {R, 0}, {-R, 0}, kOrigin, R, {-R, R}, {R, R}, {0, R}, 1, {86603, 50000}},
      {"circles apart", {R, 0}, {-R, 0}, kOrigin, R, {4 * R, 0}, {2 * R, 0}, {3 * R, 0}, 0, kRouteUnset},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPoint p = kRouteUnset;
    EXPECT_EQ(GetCrossPointArcArc(&row.s1, &row.e1, R, &row.c1, &row.s2, &row.e2, row.r2, &row.c2, &p), row.count);
    EXPECT_EQ(p, row.p);
  }
}

TEST(ArcRouting, CrossPointArcArc2RunsTheFirstArcAsTheFlagSays) {
  // The second arc is the lower half of the circle about (0, R); it crosses the
  // circle about the origin at (+-86603, 50000).
  struct Row {
    const char* name;
    TPoint s1, e1, c1;
    // When set, the first arc runs clockwise from s1 to e1. From 180 degrees down to 0 it covers
    // the upper half and meets the crossing at 150 before the one at 30; without the flag the same
    // ends give the lower half.
    GBool reverse;
    TPoint s2, e2, c2;
    GBool found;
    TPoint p;
  };
  // In the last row the arcs overlap from 45 to 90 degrees and the result is where the overlap
  // begins. GetCrossPointArcArc above gives the first arc's end at 90 for a like overlap, so the
  // two are not interchangeable.
  const Row rows[] = {
      {"running from the start meets the right crossing", {R, 0}, {-R, 0}, kOrigin, 0, {-R, R}, {R, R}, {0, R}, 1,
       {86603, 50000}},
      {"reverse runs from the other end", {-R, 0}, {R, 0}, kOrigin, 1, {-R, R}, {R, R}, {0, R}, 1, {-86603, 50000}},
      {"lower half without reverse misses", {-R, 0}, {R, 0}, kOrigin, 0, {-R, R}, {R, R}, {0, R}, 0, kRouteUnset},
      {"one circle: the second arc's start is met first", {R, 0}, {0, R}, kOrigin, 0, {70711, 70711}, {-R, 0},
       kOrigin, 1, {70711, 70711}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPoint p = kRouteUnset;
    EXPECT_EQ(GetCrossPointArcArc2(row.s1.X, row.s1.Y, row.e1.X, row.e1.Y, row.c1.X, row.c1.Y, row.reverse,
                                   row.s2.X, row.s2.Y, row.e2.X, row.e2.Y, row.c2.X, row.c2.Y, &p),
              row.found);
    EXPECT_EQ(p, row.p);
  }
}

TEST(ArcRouting, ArcExtendObject) {
  // The routine fills either the arc records or the circle records, as isArcs tells. The preset
  // values show that the other set is left alone.
  struct Out {
    TPoint outerStart = kRouteUnset, outerEnd = kRouteUnset, outerCentre = kRouteUnset, innerStart = kRouteUnset, innerEnd = kRouteUnset,
           innerCentre = kRouteUnset, circleCentre = kRouteUnset;
    std::int32_t outerRadius = -7, innerRadius = -7, circleRadius = -7;
    GBool isArcs = kRouteUnsetFlag;
  };
  auto extend = [](TPoint s, TPoint e, TPoint c, std::int32_t r, std::int32_t w) {
    Out o;
    GetArcExtendObject(s.X, s.Y, e.X, e.Y, c.X, c.Y, r, w, &o.outerStart, &o.outerEnd, &o.outerCentre,
                       &o.outerRadius, &o.innerStart, &o.innerEnd, &o.innerCentre, &o.innerRadius, &o.circleCentre,
                       &o.circleRadius, &o.isArcs);
    return o;
  };

  {
    SCOPED_TRACE("quarter turn: short chord but not under 90 degrees; odd width halves down");
    // 20001 / 2 truncates to 10000, so the radii are 110000 and 90000; rounding up would give
    // 110001.
    const Out o = extend({R, 0}, {0, R}, kOrigin, R, 20001);
    EXPECT_EQ(o.isArcs, 1);
    EXPECT_EQ(o.outerStart, (TPoint{R + 10000, 0}));
    EXPECT_EQ(o.outerEnd, (TPoint{0, R + 10000}));
    EXPECT_EQ(o.innerStart, (TPoint{R - 10000, 0}));
    EXPECT_EQ(o.innerEnd, (TPoint{0, R - 10000}));
    EXPECT_EQ(o.outerCentre, kOrigin);
    EXPECT_EQ(o.innerCentre, kOrigin);
    EXPECT_EQ(o.outerRadius, R + 10000);
    EXPECT_EQ(o.innerRadius, R - 10000);
    EXPECT_EQ(o.circleCentre, kRouteUnset);
    EXPECT_EQ(o.circleRadius, -7);
  }
  {
    SCOPED_TRACE("45 degrees with a chord of 300000 is a circle of radius r + w");
    // Here the whole width is added, 391969 + 20000 = 411969, whereas the two arcs above are
    // offset by half of it.
    const Out o = extend({362132, -150000}, {362132, 150000}, {0, 0}, 391969, 20000);
    EXPECT_EQ(o.isArcs, 0);
    EXPECT_EQ(o.circleCentre, kOrigin);
    EXPECT_EQ(o.circleRadius, 411969);
    EXPECT_EQ(o.outerStart, kRouteUnset);
    EXPECT_EQ(o.innerEnd, kRouteUnset);
    EXPECT_EQ(o.outerRadius, -7);
  }
  {
    SCOPED_TRACE("chord of 370630 is no longer short");
    // The arc spans about 50 degrees, so the angle alone would allow a circle; the chord of 2 *
    // 185315 = 370630 is what makes it two arcs.
    const Out arcs = extend({400000, -185315}, {400000, 185315}, {0, 0}, 440842, 20000);
    EXPECT_EQ(arcs.isArcs, 1);
    EXPECT_EQ(arcs.outerRadius, 450842);
    EXPECT_EQ(arcs.innerRadius, 430842);
    // The offset ends stay on the rays from the centre through the arc's ends.
    EXPECT_NEAR(GetAngle(0, 0, arcs.outerEnd.X, arcs.outerEnd.Y), GetAngle(0, 0, 400000, 185315), 1e-3);
    EXPECT_NEAR(GetDistance(0, 0, arcs.outerEnd.X, arcs.outerEnd.Y), 440842 + 10000, 1);
    EXPECT_NEAR(GetDistance(0, 0, arcs.innerStart.X, arcs.innerStart.Y), 440842 - 10000, 1);
    // One unit less of chord, 370629, turns the result back into a circle of radius 440842 +
    // 20000. The pair of calls pins the limit exactly.
    const Out circle = extend({400000, -185315}, {400000, 185314}, {0, 0}, 440842, 20000);
    EXPECT_EQ(circle.isArcs, 0);
    EXPECT_EQ(circle.circleRadius, 460842);
  }
}

TEST(ArcRouting, BackPointofCircle2ArcSeg) {
  // The routed arc lies on the circle about the origin with radius R. The obstacle
  // radius grows by half the width (truncated) and the clearance.
  struct Row {
    const char* name;
    TPoint s, e;
    TPoint o;
    std::int32_t orad, w, clearance;
    // The arc itself stays the same; the flag makes the search run from e back to s.
    GBool reverse;
    GBool found;
    TPoint p;
  };
  // The usual growth is 80000 + 20000 / 2 + 10000 = 100000, so the obstacle about (0, R) crosses
  // the routed circle at (+-86603, 50000). In the last row 3 / 2 truncates to 1 and 89999 + 1 +
  // 10000 is again exactly R. When both circles coincide there is no single crossing, and the
  // arc's start is the answer in either direction.
  const Row rows[] = {
      {"upper half, running from the start", {R, 0}, {-R, 0}, {0, R}, 80000, 20000, 10000, 0, 1, {86603, 50000}},
      {"upper half, reverse runs from the end", {R, 0}, {-R, 0}, {0, R}, 80000, 20000, 10000, 1, 1, {-86603, 50000}},
      {"lower half, running from the start", {-R, 0}, {R, 0}, {0, -R}, 80000, 20000, 10000, 0, 1, {-86603, -50000}},
      {"lower half, reverse runs from the end", {-R, 0}, {R, 0}, {0, -R}, 80000, 20000, 10000, 1, 1,
       {86603, -50000}},
      {"only one crossing lies on the arc", {R, 0}, {0, R}, {0, R}, 80000, 20000, 10000, 1, 1, {86603, 50000}},
      {"grown circle short of the arc", {R, 0}, {-R, 0}, {0, 3 * R}, 80000, 20000, 10000, 0, 0, kRouteUnset},
      {"grown circle is the arc's own circle", {R, 0}, {-R, 0}, kOrigin, 80000, 20000, 10000, 0, 1, {R, 0}},
      {"own circle, reverse still gives the start", {R, 0}, {-R, 0}, kOrigin, 80000, 20000, 10000, 1, 1, {R, 0}},
      {"half the width truncates to reach the own circle", {R, 0}, {-R, 0}, kOrigin, 89999, 3, 10000, 0, 1, {R, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPoint p = kRouteUnset;
    EXPECT_EQ(GetBackPointofCircle2ArcSeg(row.o.X, row.o.Y, row.orad, row.s.X, row.s.Y, row.e.X, row.e.Y, 0, 0, R,
                                          row.reverse, row.w, row.clearance, &p),
              row.found);
    EXPECT_EQ(p, row.p);
  }
}

TEST(ArcRouting, BackPointof4RRec2WithArcSeg) {
  // A 100000 x 40000 box about the origin grown by 10000 + 20000 / 2; the routed
  // arc of radius 60000 about the origin runs from (60000, 0) to (0, 60000).
  struct Row {
    const char* name;
    std::int32_t angle;
    std::int32_t r;
    // Unlike in the circle test above, the flag changes which part of the circle is covered: the
    // run leaves the start at 0 degrees clockwise, into negative y.
    GBool reverse;
    GBool found;
    TPoint p;
  };
  // The half sizes grow from 50000 and 20000 to 70000 and 40000. Radius 60000 cannot reach x =
  // 70000, so it leaves at y = 40000, where x = sqrt(60000 * 60000 - 40000 * 40000) = 44721. An
  // angle of 900000 is a quarter turn, which swaps the two coordinates. The grown corners are
  // about 80623 from the origin, well inside radius 200000.
  const Row rows[] = {
      {"leaves through the grown top side", 0, 60000, 0, 1, {44721, 40000}},
      {"box turned a quarter: leaves through the grown side at x = 40000", 900000, 60000, 0, 1, {40000, 44721}},
      {"reverse runs clockwise from the start", 0, 60000, 1, 1, {44721, -40000}},
      {"arc clear of the box", 0, 200000, 0, 0, kRouteUnset},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPoint p = kRouteUnset;
    EXPECT_EQ(GetBackPointof4RRec2WithArcSeg(-50000, 20000, 50000, -20000, row.angle, 0, 0, row.r, 0, 0, row.r, 0, 0,
                                             row.r, row.reverse, 20000, 10000, &p),
              row.found);
    EXPECT_EQ(p, row.p);
  }
}

TEST(ArcRouting, BackPointofARC2ArcSeg) {
  struct Row {
    const char* name;
    TPoint s1, e1, c1;
    std::int32_t r1, w1;
    TPoint s2, e2, c2;
    GBool reverse;
    std::int32_t w2, clearance;
    GBool found;
    TPoint p;
  };
  // W is both widths plus twice the clearance: 10000 + 10000 + 2 * 15000 = 50000 in the first two
  // rows. The long arcs have W = 40000, and their end caps take half of it, 20000. Such a cap
  // about (-R, 0) cuts the routed circle at x = -(R - 20000 * 20000 / (2 * R)) = -98000, y =
  // -19900. In the last row the routed circle comes no nearer than x = 200000, while the grown
  // obstacle ends at 120000.
  const Row rows[] = {
      // 45 degrees, chord 38268: a circle of radius r1 + W = 50000 + 50000 about (0, R).
      {"short obstacle arc is a circle of radius r1 + W", {50000, R}, {35355, 135355}, {0, R}, 50000, 10000, {R, 0},
       {-R, 0}, kOrigin, 0, 10000, 15000, 1, {86603, 50000}},
      {"short obstacle arc, reverse", {50000, R}, {35355, 135355}, {0, R}, 50000, 10000, {R, 0}, {-R, 0}, kOrigin, 1,
       10000, 15000, 1, {-86603, 50000}},
      // The routed lower half meets the obstacle's end caps (radius 20000 about (+-R, 0)).
      {"long obstacle arc: the end cap met first", {R, 0}, {-R, 0}, kOrigin, R, 10000, {-R, 0}, {R, 0}, kOrigin, 0,
       10000, 10000, 1, {-98000, -19900}},
      {"long obstacle arc: only the start cap met", {R, 0}, {-R, 0}, kOrigin, R, 10000, {0, -R}, {R, 0}, kOrigin, 0,
       10000, 10000, 1, {98000, -19900}},
      {"obstacle out of reach", {R, 0}, {-R, 0}, kOrigin, R, 10000, {4 * R, 0}, {2 * R, 0}, {3 * R, 0}, 0, 10000,
       10000, 0, kRouteUnset},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPoint p = kRouteUnset;
    EXPECT_EQ(GetBackPointofARC2ArcSeg(row.s1.X, row.s1.Y, row.e1.X, row.e1.Y, row.c1.X, row.c1.Y, row.r1, row.w1,
                                       row.s2.X, row.s2.Y, row.e2.X, row.e2.Y, row.c2.X, row.c2.Y, R, row.reverse,
                                       row.w2, row.clearance, &p),
              row.found);
    EXPECT_EQ(p, row.p);
  }
}
