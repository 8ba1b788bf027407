/*
 * Checks the arc, ellipse and teardrop helpers against cases whose answers can be worked out by
 * hand, such as circles of radius 10 and 3-4-5 triangles. Results come back through pointers, so
 * outputs that must stay unwritten on failure are preset to kUntouched or -1 and compared
 * afterwards. Other cases push coordinates to the ends of the 32-bit range, where results have to
 * be clamped or refused instead of wrapping. The teardrop tests follow the order of construction:
 * start and end on the axis, then the two base points, then the centres of the curved sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "geometry/Geomira.h"
#include "geometry/tests/GeoTestUtil.h"

namespace {

// Largest coordinate a point can hold; the range tests place centres and expected results against
// it.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(IsAngleInArcStartAndEnd, IncludesLimitsAndWrapsPastZero) {
  struct Row {
    const char* name;
    double start, end, angle;
    GBool expected;
  };
  // A start greater than the end means that the arc runs through 0, so 350 to 10 holds 0 but not
  // 180. Both limits belong to the arc.
  const Row rows[] = {
      {"wrapped arc holds 0", 350, 10, 0, 1},
      {"wrapped arc holds its end", 350, 10, 10, 1},
      {"wrapped arc holds its start", 350, 10, 350, 1},
      {"wrapped arc misses the far side", 350, 10, 180, 0},
      {"plain arc misses 0", 10, 350, 0, 0},
      {"plain arc holds its end", 10, 350, 350, 1},
      {"plain arc misses past its end", 10, 350, 350.5, 0},
      {"equal start and end is the full circle", 20, 20, 200, 1},
  };
  for (const Row& r : rows)
    EXPECT_EQ(IsAngleInArcStartAndEnd(r.start, r.end, r.angle), r.expected) << r.name;
}

// Arcs run counter-clockwise from start to end. The box covers both ends plus each axis extreme
// the arc passes: from (8, -6) to (-6, 8) it passes (10, 0) and (0, 10), which gives left -6, top
// 10, right 10, bottom -6. Ends in the same quadrant are ambiguous, and their order decides
// between the short arc and the nearly full circle.
TEST(GetArcBox, ReadsTheQuadrantTable) {
  struct Row {
    const char* name;
    TPoint s, e;
    TRect expected;
  };
  // Circle about (0, 0) with radius 10.
  const Row rows[] = {
      {"quarter inside quadrant 1", {10, 0}, {0, 10}, {0, 10, 10, 0}},
      {"quadrant 1 the long way round is the full box", {0, 10}, {10, 0}, {-10, 10, 10, -10}},
      {"upper half", {10, 0}, {-10, 0}, {-10, 10, 10, 0}},
      {"lower half", {-10, 0}, {10, 0}, {-10, 0, 10, -10}},
      {"three quarters from 0 to 270", {10, 0}, {0, -10}, {-10, 10, 10, -10}},
      {"last quarter", {0, -10}, {10, 0}, {0, 0, 10, -10}},
      {"across 0 from quadrant 4", {7, -7}, {7, 7}, {7, 7, 10, -7}},
      {"short arc in quadrant 3", {-8, -6}, {-6, -8}, {-8, -6, -6, -8}},
      {"quadrant 3 the long way round", {-6, -8}, {-8, -6}, {-10, 10, 10, -10}},
      {"quadrant 4 into quadrant 2", {8, -6}, {-6, 8}, {-6, 10, 10, -6}},
  };
  for (const Row& r : rows) {
    TRect box{};
    GetArcBox(&box, r.s.X, r.s.Y, r.e.X, r.e.Y, 0, 0, 10);
    EXPECT_EQ(box, r.expected) << r.name;
  }
}

TEST(GetArcBox, CircleAtTheRangeEndIsClampedNotWrapped) {
  TRect box{};
  // Equal start and end make a full circle. Its right extreme would be kMax + 9500, which does not
  // fit, so it stops at kMax while the other three sides stay exact.
  GetArcBox(&box, kMax - 500, 10000, kMax - 500, 10000, kMax - 500, 0, 10000);
  EXPECT_EQ(box, (TRect{kMax - 10500, 10000, kMax, -10000}));
}

TEST(GetArcCenterPointByStartEndAndAngle, BuildsTheCentreFromTheHalfSweep) {
  struct Row {
    const char* name;
    TPoint s, e;
    double angle;
    TPoint expected;
  };
  // The centre lies on the perpendicular through the chord's midpoint, at half the chord divided
  // by the tangent of the angle. For 30 degrees that is 10000 / 0.57735, rounded to 17321. At 90
  // the offset vanishes and the midpoint (5000.5, 1.5) rounds to (5000, 2); 89.6 is rounded to 90
  // first and takes the same path. At 1e-6 degrees the offset is far beyond 32 bits, so nothing is
  // written.
  const Row rows[] = {
      {"90 gives the chord midpoint, halves to even", {0, 0}, {10001, 3}, 90.0, {5000, 2}},
      {"90 decided after rounding", {0, 0}, {20000, 0}, 89.6, {10000, 0}},
      {"45 takes the candidate below", {0, 0}, {20000, 0}, 45.0, {10000, -10000}},
      {"135 takes the candidate above, with a negative offset", {0, 0}, {20000, 0}, 135.0, {10000, -10000}},
      {"30 on a vertical chord", {0, 0}, {0, 20000}, 30.0, {17321, 10000}},
      {"zero half sweep has no centre", {0, 0}, {20000, 0}, 0.0, kUntouched},
      {"tiny half sweep puts the centre out of range", {0, 0}, {200000000, 0}, 1e-6, kUntouched},
  };
  for (const Row& r : rows) {
    TPoint c = kUntouched;
    GetArcCenterPointByStartEndAndAngle(&c, r.s.X, r.s.Y, r.e.X, r.e.Y, r.angle);
    EXPECT_EQ(c, r.expected) << r.name;
  }
}

TEST(GetArcTrackSegCenterPointAndRadius, ArcLeavesP1TangentAndEndsAtP2) {
  struct Row {
    const char* name;
    TPoint p0, p1, p2;
    GBool horizontal;
    GBool ok;
    TPoint centre;
    std::int32_t radius;
  };
  // The centre lies on the perpendicular to the incoming segment at P1, equally far from P1 and
  // P2. For the incoming direction (1, 1) and P2 = (20000, 0) that is (10000, -10000), with radius
  // 10000 * sqrt(2). The flag overrides P0: the first row comes in vertically and is still solved
  // as horizontal. If P2 lies on the tangent itself, or equals P1, no such centre exists.
  const Row rows[] = {
      {"horizontal flag", {0, -10000}, {0, 0}, {10000, 10000}, 1, 1, {0, 10000}, 10000},
      {"horizontal incoming segment", {-10000, 0}, {0, 0}, {10000, 10000}, 0, 1, {0, 10000}, 10000},
      {"vertical incoming segment", {0, -10000}, {0, 0}, {10000, 10000}, 0, 1, {10000, 0}, 10000},
      {"oblique incoming segment", {-10000, -10000}, {0, 0}, {20000, 0}, 0, 1, {10000, -10000}, 14142},
      {"oblique, end straight above", {-10000, -10000}, {0, 0}, {0, 20000}, 0, 1, {-10000, 10000}, 14142},
      {"same point twice has no arc", {-10000, -10000}, {5, 5}, {5, 5}, 0, 0, kUntouched, -1},
      {"horizontal tangent with end at start height", {-10000, 0}, {0, 0}, {30000, 0}, 0, 0, kUntouched, -1},
      {"flag with end at start height", {3, 7}, {0, 0}, {30000, 0}, 1, 0, kUntouched, -1},
      {"vertical tangent with end straight above", {0, -10000}, {0, 0}, {0, 30000}, 0, 0, kUntouched, -1},
      {"three points on one oblique line", {-10000, -10000}, {0, 0}, {10000, 10000}, 0, 0, kUntouched, -1},
  };
  for (const Row& r : rows) {
    TPoint centre = kUntouched;
    std::int32_t radius = -1;
    EXPECT_EQ(GetArcTrackSegCenterPointAndRadius(r.p0.X, r.p0.Y, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, &centre, &radius,
                                                 r.horizontal),
              r.ok)
        << r.name;
    // On failure neither the centre nor the radius may change, so a caller has to check the result
    // before using them.
    EXPECT_EQ(centre, r.centre) << r.name;
    EXPECT_EQ(radius, r.radius) << r.name;
  }
}

TEST(IsAdjustArcPointStartAndEnd, TrueOnTheClockwiseSide) {
  struct Row {
    const char* name;
    TPoint p1, p2, p;
    GBool skip;
    GBool expected;
  };
  // The clockwise side is the right-hand side when looking from P1 to P2, so reversing the segment
  // flips the answer for the same point. A single point has no sides; its rows pin down the answer
  // for that input. The skip flag forces 0 whatever the position.
  const Row rows[] = {
      {"skip", {0, 0}, {0, 10000}, {5000, 5000}, 1, 0},
      {"up, point right", {0, 0}, {0, 10000}, {5000, 5000}, 0, 1},
      {"up, point left", {0, 0}, {0, 10000}, {-5000, 5000}, 0, 0},
      {"down, point left", {0, 10000}, {0, 0}, {-5000, 5000}, 0, 1},
      {"right, point below", {0, 0}, {10000, 0}, {5000, -5000}, 0, 1},
      {"right, point above", {0, 0}, {10000, 0}, {5000, 5000}, 0, 0},
      {"left, point above", {10000, 0}, {0, 0}, {5000, 5000}, 0, 1},
      {"single point, point to the left", {0, 0}, {0, 0}, {-1, -1}, 0, 1},
      {"single point, point above right", {0, 0}, {0, 0}, {1, 1}, 0, 1},
      {"single point, point below right", {0, 0}, {0, 0}, {1, -1}, 0, 0},
      {"up-right, point below", {0, 0}, {10000, 10000}, {10000, 0}, 0, 1},
      {"up-right, point above", {0, 0}, {10000, 10000}, {0, 10000}, 0, 0},
      {"down-left, point above", {10000, 10000}, {0, 0}, {0, 10000}, 0, 1},
      {"down-right, point below", {0, 10000}, {10000, 0}, {0, 0}, 0, 1},
      {"down-right, point above", {0, 10000}, {10000, 0}, {10000, 10000}, 0, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(IsAdjustArcPointStartAndEnd(r.p1.X, r.p1.Y, r.p2.X, r.p2.Y, r.p.X, r.p.Y, r.skip), r.expected)
        << r.name;
}

TEST(GetVerticalLineAnyOtherPoint, PointOnThePerpendicularThroughP2) {
  struct Row {
    const char* name;
    TPoint p1, p2;
    TPoint expected;
  };
  // The result is one million units to the left of P2 in x, with y following the perpendicular: a
  // slope of 1/2 turns into -2, so y rises by 2000000. Vertical and horizontal are decided on
  // coordinates rounded to whole mils of 10000 units, and vertical is tested first. In the last
  // row 4999 and 5001 round to different mils, so the line counts as oblique; its perpendicular is
  // so steep that y is clamped to kMax.
  const Row rows[] = {
      {"oblique", {0, 0}, {20000, 10000}, {-980000, 2010000}},
      {"horizontal in whole mils", {0, 0}, {50000, 4000}, {50000, 1004000}},
      {"vertical in whole mils", {0, 0}, {4000, 50000}, {-996000, 50000}},
      {"within one mil both ways: the vertical test wins", {0, 0}, {100, 100}, {-999900, 100}},
      {"equal points", {30, 40}, {30, 40}, {-999970, 40}},
      {"nearly horizontal line stays in range", {0, 4999}, {1000000000, 5001}, {999000000, kMax}},
  };
  for (const Row& r : rows) {
    TPoint p = kUntouched;
    GetVerticalLineAnyOtherPoint(&p, r.p1.X, r.p1.Y, r.p2.X, r.p2.Y);
    EXPECT_EQ(p, r.expected) << r.name;
  }
}

TEST(IntersectionOfEllipticalArcAndLine, EndsTheRayOnTheOutline) {
  struct Row {
    const char* name;
    TPoint p;
    std::int32_t rx, ry;
  };
  // Ellipse about (0, 0); each result must lie on the outline, on the ray through P.
  const Row rows[] = {
      {"outside, on the long axis", {200000, 0}, 100000, 50000},
      {"outside, oblique, upright ellipse", {-90000, 160000}, 50000, 100000},
      {"inside, stepped outward", {30000, 1000}, 100000, 50000},
      {"inside, close to the centre", {3, -2}, 40000, 30000},
      {"outside, circle", {100000, 100000}, 100000, 100000},
  };
  for (const Row& r : rows) {
    TPoint q = kUntouched;
    IntersectionOfEllipticalArcAndLine(&q, r.p.X, r.p.Y, 0, 0, r.rx, r.ry);
    // The function value is 1 exactly on the outline, which checks the distance from the centre
    // without repeating the search.
    EXPECT_NEAR(XFauseOfEllipticalArc(q.X, q.Y, 0, 0, r.rx, r.ry), 1.0, 0.0001) << r.name;
    // The cross product divided by the length of P is the distance of the result from the line
    // through the centre and P. Doubles are needed because products such as 100000 * 160000 exceed
    // 32 bits.
    const double cross = static_cast<double>(q.X) * r.p.Y - static_cast<double>(q.Y) * r.p.X;
    EXPECT_LT(std::fabs(cross) / std::hypot(r.p.X, r.p.Y), 2.0) << r.name << " off the ray";
    // A positive dot product rules out the opposite crossing, which lies on the same line behind
    // the centre.
    EXPECT_GT(static_cast<double>(q.X) * r.p.X + static_cast<double>(q.Y) * r.p.Y, 0) << r.name;
  }
}

TEST(IntersectionOfEllipticalArcAndLine, ExactCasesAndDegenerateInput) {
  TPoint q = kUntouched;
  IntersectionOfEllipticalArcAndLine(&q, 100000, 0, 0, 0, 100000, 50000);
  EXPECT_EQ(q, (TPoint{100000, 0})) << "on the outline already";
  q = kUntouched;
  // The search halves the stretch between the centre and P, so 200000 gives 100000 at once, with
  // no rounding.
  IntersectionOfEllipticalArcAndLine(&q, 200000, 0, 0, 0, 100000, 50000);
  EXPECT_EQ(q, (TPoint{100000, 0})) << "first midpoint lands on the outline";
  q = kUntouched;
  // A point at the centre gives no direction for the ray, and a zero semi-axis gives no outline,
  // so in both cases the output keeps its value.
  IntersectionOfEllipticalArcAndLine(&q, 5, 5, 5, 5, 100000, 50000);
  EXPECT_EQ(q, kUntouched) << "at the centre";
  q = kUntouched;
  IntersectionOfEllipticalArcAndLine(&q, 200000, 0, 0, 0, 0, 50000);
  EXPECT_EQ(q, kUntouched) << "zero semi-axis";
}

TEST(IntersectionOfEllipticalArcAndLine, TinyEllipseEndsWhenTheEndsCannotCloseIn) {
  // On a unit grid no point lies within 0.0001 of this outline: the search must still end.
  TPoint q = kUntouched;
  // For radius 7 the squared distance is a whole number, so any grid point off the circle misses
  // 49 by at least 1, a relative error of about 0.02. The search therefore has to stop when its
  // ends no longer move, and the result is only required to be within one unit.
  IntersectionOfEllipticalArcAndLine(&q, 100, 37, 0, 0, 7, 7);
  EXPECT_NEAR(std::hypot(q.X, q.Y), 7.0, 1.0);
  q = kUntouched;
  IntersectionOfEllipticalArcAndLine(&q, 2, 1, 0, 0, 7, 7);
  EXPECT_NEAR(std::hypot(q.X, q.Y), 7.0, 1.0);
}

TEST(IntersectionOfEllipticalArcAndLine, ShortStepsAcrossAHugeEllipseEndAtOnce) {
  // A point a unit from the centre of an ellipse more than a billion units tall: the
  // ray's steps are one unit long (a stored elliptical arc like this held a file's
  // load for 24 s), and the result is still the step a walk of single steps reaches.
  TPoint q = kUntouched;
  IntersectionOfEllipticalArcAndLine(&q, 0, 1, 0, 0, 7, 1596993870);
  EXPECT_EQ(q, (TPoint{0, 1596993870}));
  q = kUntouched;
  // The same case turned onto x, with the centre at INT32_MIN and the point one unit to its right.
  // Differences taken in 32 bits could overflow here.
  IntersectionOfEllipticalArcAndLine(&q, -2147483647, 7129539, INT32_MIN, 7129539, 1596993870, 7);
  EXPECT_EQ(q, (TPoint{INT32_MIN + 1596993870, 7129539}));
  // The outline lies beyond the coordinate range: the last point inside it.
  q = kUntouched;
  // The outline would be at y = 3000000000, above INT32_MAX, so the walk stops at the last
  // coordinate that can be held.
  IntersectionOfEllipticalArcAndLine(&q, 0, 2000000001, 0, 2000000000, 1000, 1000000000);
  EXPECT_EQ(q, (TPoint{0, INT32_MAX}));
}

TEST(GetTearDropStartAndEnd, PlacesStartAndEndOnTheAxis) {
  struct Row {
    const char* name;
    TPoint a, b;
    std::int32_t r, w, len;
    GBool ok;
    TPoint start, end;
  };
  // The start is where the pad circle is w away from the axis: sqrt(500000^2 - 300000^2) = 400000
  // from the pad centre. The end lies len further on and has to fall between the pad's edge at
  // 500000 and the track point at 1000000. When it does not, the result is 0 but both points have
  // already been replaced; only equal points or a radius below w leave them alone.
  const Row rows[] = {
      {"along +x", {0, 0}, {1000000, 0}, 500000, 300000, 200000, 1, {400000, 0}, {600000, 0}},
      {"end inside the pad", {0, 0}, {1000000, 0}, 500000, 300000, 50000, 0, {400000, 0}, {450000, 0}},
      {"end beyond the track point", {0, 0}, {1000000, 0}, 500000, 300000, 700000, 0, {400000, 0}, {1100000, 0}},
      {"along +y, turned back", {100, 100}, {100, 1000100}, 500000, 300000, 200000, 1, {100, 400100}, {100, 600100}},
      {"equal points change nothing", {5, 5}, {5, 5}, 500000, 300000, 200000, 0, {5, 5}, {5, 5}},
      {"pad radius below the half width", {0, 0}, {1000000, 0}, 200000, 300000, 200000, 0, {0, 0}, {1000000, 0}},
  };
  for (const Row& r : rows) {
    TPoint a = r.a, b = r.b;
    EXPECT_EQ(GetTearDropStartAndEnd(&a, &b, r.r, r.w, r.len), r.ok) << r.name;
    EXPECT_EQ(a, r.start) << r.name;
    EXPECT_EQ(b, r.end) << r.name;
  }
}

TEST(GetTearDropCrossCirclePoint, BasePointsEitherSideOfTheAxis) {
  TPoint a{400000, 0}, b{1000000, 0};
  // Both points are overwritten: a becomes the base point on the counter-clockwise side of the
  // axis, b the one on the other side, each half of 600000 away from the old a.
  GetTearDropCrossCirclePoint(0, 0, &a, &b, 600000, 0);
  EXPECT_EQ(a, (TPoint{400000, 300000}));
  EXPECT_EQ(b, (TPoint{400000, -300000}));

  // Axis along +y: the counter-clockwise side is -x.
  a = {0, 400000};
  b = {0, 1000000};
  // An odd width loses its half unit: 600001 / 2 gives 300000, and the inset of 100000 leaves
  // 200000 on either side.
  GetTearDropCrossCirclePoint(0, 0, &a, &b, 600001, 100000);
  EXPECT_EQ(a, (TPoint{-200000, 400000}));
  EXPECT_EQ(b, (TPoint{200000, 400000}));
}

TEST(GetTearDropCrossCircleaArcPoint, CentresAreEquallyFarFromBAndTheBasePoint) {
  TPoint a{400000, 0}, b{1000000, 0}, f1 = kUntouched, f2 = kUntouched;
  EXPECT_EQ(GetTearDropCrossCircleaArcPoint(0, 0, &a, &b, 600000, 0, &f1, &f2), 1);
  EXPECT_EQ(a, (TPoint{400000, 300000}));
  EXPECT_EQ(b, (TPoint{400000, -300000}));
  // The centre sits straight above the old b, so the arc meets the axis tangentially there. Its
  // distance to b is 750000, and to the base point sqrt(600000^2 + 450000^2), which is 750000 too.
  EXPECT_EQ(f1, (TPoint{1000000, 750000}));
  EXPECT_EQ(f2, (TPoint{1000000, -750000}));
}

TEST(GetTearDropCrossCircleaArcPoint, NoCentreWhenABasePointIsAtBsHeight) {
  struct Row {
    const char* name;
    TPoint a;
    std::int32_t width, inset;
    TPoint f1, f2;
  };
  // A base point level with b leaves no finite radius. The first centre is worked out and stored
  // before the second, so the second row returns 0 with f1 already set. One unit off the axis the
  // radius would be about 1.8e11, which does not fit a coordinate.
  const Row rows[] = {
      {"both base points on the axis", {400000, 0}, 600000, 300000, kUntouched, kUntouched},
      {"second base point on the axis", {400000, 100000}, 200000, 0, {1000000, 1000000}, kUntouched},
      {"base point one unit off the axis: centre out of range", {400000, 0}, 2, 0, kUntouched, kUntouched},
  };
  for (const Row& r : rows) {
    TPoint a = r.a, b{1000000, 0}, f1 = kUntouched, f2 = kUntouched;
    EXPECT_EQ(GetTearDropCrossCircleaArcPoint(0, 0, &a, &b, r.width, r.inset, &f1, &f2), 0) << r.name;
    EXPECT_EQ(f1, r.f1) << r.name;
    EXPECT_EQ(f2, r.f2) << r.name;
  }
}

}  // namespace
