/*
 * Checks the segment routines on pairs of segments with hand-computed meeting points: direction
 * classes, collinearity, crossings and overlaps, and entry into a box. Coordinates are integers,
 * so the tables probe rounding, snapping to a nearby end and lines one unit apart. Several
 * routines answer the same question with different rules for overlaps, shared ends and snapping;
 * their tables reuse the same segments, so the differences can be read side by side. Output points
 * start at a marker value, which shows whether a routine wrote them at all.
 */
#include <gtest/gtest.h>

#include "geometry/Geomira.h"
#include "geometry/tests/GeoTestUtil.h"

namespace {

// Two segments A = P1P2 and B = P3P4.
struct Seg2 {
  // Rows keep both ends in the order in which they are passed. The order is part of the case,
  // because some answers depend on which end comes first.
  int x1, y1, x2, y2, x3, y3, x4, y4;
};

// No row expects a real result at (-1, -1), so finding this value after a call proves that the
// point was left alone.
constexpr TPoint kUnset{-1, -1};

}  // namespace

// The rows go round once from the left through below, the right and above. Each quadrant has one
// class for exactly 45 degrees and one for other slopes, and each axis direction has its own. A
// line of no length falls into class 9, together with straight up.
TEST(SegmentCrossing, DirectionClasses) {
  struct Row {
    int x2, y2, want;
  };
  const Row rows[] = {
      {-5, 0, 0}, {-5, -5, 1}, {-5, -3, 2}, {0, -5, 3}, {5, -5, 4},  {5, -3, 5},  {5, 0, 6},
      {5, 5, 7},  {5, 3, 8},   {0, 5, 9},   {0, 0, 9},  {-5, 5, 10}, {-5, 3, 11},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(GetLineQuadrant(0, 0, r.x2, r.y2), r.want) << "towards (" << r.x2 << ", " << r.y2 << ")";
  }
}

// Sharing a point or a direction is not enough; both ends of B must lie on A's line.
TEST(SegmentCrossing, Collinearity) {
  struct Row {
    const char* name;
    Seg2 s;
    GBool want;
  };
  // On the line through (0, 0) and (2000, 1000), x = 4000 gives y = 2000, so an end at 2001 is
  // already off it. The parallel diagonals are 5 units apart in y: (20, 25) against (20, 20).
  const Row rows[] = {
      {"oblique on one line", {0, 0, 2000, 1000, 4000, 2000, 8000, 4000}, 1},
      {"oblique one unit off", {0, 0, 2000, 1000, 4000, 2001, 8000, 4000}, 0},
      {"vertical on one x", {5, 0, 5, 10, 5, 20, 5, 30}, 1},
      {"vertical on another x", {5, 0, 5, 10, 6, 20, 6, 30}, 0},
      {"vertical against horizontal", {5, 0, 5, 10, 0, 5, 10, 5}, 0},
      {"horizontal on one y", {0, 7, 10, 7, 30, 7, 20, 7}, 1},
      {"45 degrees on one diagonal", {0, 0, 10, 10, 20, 20, 30, 30}, 1},
      {"45 degrees, reversed", {0, 0, 10, 10, 30, 30, 20, 20}, 1},
      {"45 degrees, parallel", {0, 0, 10, 10, 20, 25, 30, 35}, 0},
      {"45 degrees, crossing", {0, 0, 10, 10, 20, 0, 10, 10}, 0},
      {"45 degrees against oblique", {0, 0, 10, 10, 0, 0, 20, 10}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Seg2& s = r.s;
    EXPECT_EQ(IsColinear(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4), r.want);
  }
}

// The count is 0 for no meeting, 1 for one point in P, and 2 for an overlap whose ends are P and
// Q. A segment shrunk to a point gives 0 even when it lies on the other one.
TEST(SegmentCrossing, CrossPointIncludingCollinearOverlap) {
  struct Row {
    const char* name;
    Seg2 s;
    int count;
    TPoint p, q;
  };
  // Where a sloping segment crosses a vertical one at (0, 0), an end 20 units away pulls P onto
  // itself and an end 30 units away does not. The perpendicular pair meets 20 units from A's end
  // as well, yet stays at (80, 0). One row gives count 0 and still changes P, so the count has to
  // be read before the points.
  const Row rows[] = {
      {"horizontal overlap", {0, 0, 100, 0, 50, 0, 150, 0}, 2, {100, 0}, {50, 0}},
      {"horizontal end to end", {0, 0, 100, 0, 100, 0, 150, 0}, 1, {100, 0}, kUnset},
      {"horizontal, B within A", {0, 0, 100, 0, 60, 0, 30, 0}, 2, {30, 0}, {60, 0}},
      {"horizontal at two heights", {0, 0, 100, 0, 50, 1, 150, 1}, 0, kUnset, kUnset},
      {"vertical overlap", {0, 0, 0, 100, 0, 50, 0, 150}, 2, {0, 100}, {0, 50}},
      {"perpendicular", {0, 0, 100, 0, 50, -50, 50, 50}, 1, {50, 0}, kUnset},
      {"perpendicular, vertical first", {50, -50, 50, 50, 0, 0, 100, 0}, 1, {50, 0}, kUnset},
      {"perpendicular, apart", {0, 0, 100, 0, 150, -50, 150, 50}, 0, kUnset, kUnset},
      {"perpendicular near an end is not snapped", {0, 0, 100, 0, 80, -50, 80, 50}, 1, {80, 0}, kUnset},
      {"oblique on a vertical, 20 from its end: snapped",
       {-3000, -1000, 3000, 1000, 0, 20, 0, -1000},
       1,
       {0, 20},
       kUnset},
      {"oblique on a vertical, 30 from its end: kept", {-3000, -1000, 3000, 1000, 0, 30, 0, -1000}, 1, {0, 0}, kUnset},
      {"oblique meets the vertical's line only: P still written",
       {-3000, -1000, 3000, 1000, 0, 500, 0, 1000},
       0,
       {0, 0},
       kUnset},
      {"oblique on a horizontal", {-1000, -3000, 1000, 3000, -500, 0, 500, 0}, 1, {0, 0}, kUnset},
      {"two oblique crossing", {0, 0, 100000, 100000, 0, 100000, 100000, 0}, 1, {50000, 50000}, kUnset},
      {"two oblique, lines cross beyond", {0, 0, 10000, 10000, 30000, 0, 20000, 10000}, 0, kUnset, kUnset},
      {"two oblique parallel", {0, 0, 10000, 20000, 10000, 0, 20000, 20000}, 0, kUnset, kUnset},
      {"two oblique overlapping", {0, 0, 20000, 10000, 10000, 5000, 40000, 20000}, 2, {20000, 10000}, {10000, 5000}},
      {"A a single point", {5, 5, 5, 5, 0, 0, 10, 10}, 0, kUnset, kUnset},
      {"B a single point", {0, 0, 10, 10, 5, 5, 5, 5}, 0, kUnset, kUnset},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Seg2& s = r.s;
    TPoint p = kUnset, q = kUnset;
    // Preset to a value that is neither 0 nor 1, so the check below fails if the routine leaves
    // the flag unwritten.
    GBool overlap = 7;
    EXPECT_EQ(
        GetTwoLineSegMentCrossPointIncludeSameLine(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4, &p, &q, &overlap),
        r.count);
    EXPECT_EQ(p, r.p);
    EXPECT_EQ(q, r.q);
    EXPECT_EQ(overlap, r.count == 2 ? 1 : 0);
  }
}

// Gives a single point even for an overlap, where the other routines report two. The pairs of
// directions come in both orders, so that the answer is seen not to depend on which segment is
// named first.
TEST(SegmentCrossing, MeetingPoint) {
  struct Row {
    const char* name;
    Seg2 s;
    GBool want;
    TPoint p;
  };
  // The sloping segment from (0, 0) to (100, 50) has y = x / 2, so a vertical at x = 50 meets it
  // at (50, 25) and a horizontal at y = 20 meets it at (40, 20).
  const Row rows[] = {
      {"touching at an end", {0, 0, 100, 50, 100, 50, 200, 0}, 1, {100, 50}},
      {"collinear overlap: an end on the other", {0, 0, 100, 0, 50, 0, 150, 0}, 1, {100, 0}},
      {"horizontal and vertical", {0, 0, 100, 0, 50, -50, 50, 50}, 1, {50, 0}},
      {"vertical and horizontal", {50, -50, 50, 50, 0, 0, 100, 0}, 1, {50, 0}},
      {"vertical and 45 degrees", {50, -100, 50, 100, 0, 0, 100, 100}, 1, {50, 50}},
      {"horizontal and 45 degrees", {-100, 30, 100, 30, 0, 0, 100, 100}, 1, {30, 30}},
      {"45 degrees and vertical", {0, 0, 100, 100, 40, -100, 40, 100}, 1, {40, 40}},
      {"45 degrees and horizontal", {100, 100, 0, 0, -100, 70, 100, 70}, 1, {70, 70}},
      {"vertical and oblique", {50, -100, 50, 100, 0, 0, 100, 50}, 1, {50, 25}},
      {"oblique and vertical", {0, 0, 100, 50, 50, -100, 50, 100}, 1, {50, 25}},
      {"horizontal and oblique", {-100, 20, 100, 20, 0, 0, 100, 50}, 1, {40, 20}},
      {"oblique and horizontal", {0, 0, 100, 50, -100, 20, 100, 20}, 1, {40, 20}},
      {"two oblique", {0, 0, 100, 50, 0, 50, 100, 0}, 1, {50, 25}},
      {"two 45-degree", {0, 0, 100, 100, 0, 100, 100, 0}, 1, {50, 50}},
      {"apart", {0, 0, 100, 0, 0, 10, 100, 10}, 0, kUnset},
      // The straddle test sees B one unit off A's line; the overlap test takes them as one line.
      {"nearly collinear overlap", {0, 0, 20000, 10000, 10000, 5001, 40000, 20000}, 1, {20000, 10000}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Seg2& s = r.s;
    TPoint p = kUnset;
    EXPECT_EQ(GetIntersectPoint(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4, &p), r.want);
    EXPECT_EQ(p, r.p);
  }
}

// The answer follows the order in which the sides are tried, not the direction of the segment: the
// first one comes from the left, yet the point on the right side is returned.
TEST(SegmentCrossing, SegmentAgainstBoxSides) {
  TPoint p = kUnset;
  // The top side is tried first and missed; the right side is met.
  EXPECT_EQ(GetLineAndBoxInterSectPoint(0, 10, 10, 0, -5, 5, 15, 5, &p), 1);
  EXPECT_EQ(p, (TPoint{10, 5}));
  // Crosses the top at (5, 10) and the bottom at (5, 0); the top wins because it is tried first.
  EXPECT_EQ(GetLineAndBoxInterSectPoint(0, 10, 10, 0, 5, 15, 5, -5, &p), 1);
  EXPECT_EQ(p, (TPoint{5, 10}));
  // Reset, so that the last check can tell a miss that leaves the point alone from one that writes
  // it.
  p = kUnset;
  EXPECT_EQ(GetLineAndBoxInterSectPoint(0, 10, 10, 0, 20, 20, 30, 30, &p), 0);
  EXPECT_EQ(p, kUnset);
}

// Finds where a segment coming from its first end enters the box. A start inside the box and a
// segment that misses it both return the start, so the point alone does not tell these two apart.
TEST(SegmentCrossing, EntryIntoBox) {
  struct Row {
    const char* name;
    TRect box;
    int x1, y1, x2, y2;
    TPoint want;
  };
  const TRect box{0, 10, 10, 0};
  const TRect big{0, 1000, 1000, 0};
  // From (-500, 0) at 45 degrees the line is y = x + 500 and meets the left side at (0, 500). The
  // segment from (-10, 2) to (20, 8) rises 0.2 for each unit, so it crosses x = 0 at y = 4 and x =
  // 10 at y = 6; the first is nearer to the start.
  const Row rows[] = {
      {"vertical going up", box, 5, -10, 5, 20, {5, 0}},
      {"vertical going down", box, 5, 20, 5, -10, {5, 10}},
      {"vertical starting inside", box, 5, 5, 5, 20, {5, 5}},
      {"horizontal going right", box, -10, 5, 20, 5, {0, 5}},
      {"horizontal going left", box, 20, 5, -10, 5, {10, 5}},
      {"45 degrees starting inside", box, 5, 5, 20, 20, {5, 5}},
      {"45 degrees from outside", big, -500, 0, 1000, 1500, {0, 500}},
      {"oblique: the nearest of two sides", box, -10, 2, 20, 8, {0, 4}},
      {"oblique that misses: the start", box, 20, 20, 50, 30, {20, 20}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPoint p = kUnset;
    GetPointOnBoxSide(&p, r.x1, r.y1, r.x2, r.y2, r.box.Left, r.box.Top, r.box.Right, r.box.Bottom);
    EXPECT_EQ(p, r.want);
  }
}

// Finds the point on the line of the second segment that has the x, or the y, of the first
// segment's first end.
TEST(SegmentCrossing, LinePointAtACoordinate) {
  struct Row {
    const char* name;
    Seg2 s;
    GBool atX;
    TPoint want;
  };
  // At x = 50 the line y = x / 2 gives (50, 25). With the first end at (50, 45), just 20 units
  // away, that end is returned instead. On a vertical or horizontal line the flag changes nothing:
  // the line gives one coordinate and the first end the other.
  const Row rows[] = {
      {"at x", {50, -100, 50, 100, 0, 0, 100, 50}, 1, {50, 25}},
      {"at y", {-100, 20, 100, 20, 0, 0, 100, 50}, 0, {40, 20}},
      {"snapped to the first end", {50, 45, 50, -100, 0, 0, 100, 50}, 1, {50, 45}},
      {"vertical line, at y", {10, 60, 300, -300, 50, 0, 50, 100}, 0, {50, 60}},
      {"vertical line, at x", {10, 60, 300, -300, 50, 0, 50, 100}, 1, {50, 60}},
      {"horizontal line, at y", {30, 20, 300, -300, 0, 50, 100, 50}, 0, {30, 50}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Seg2& s = r.s;
    TPoint p = kUnset;
    EXPECT_EQ(GetTwoLineSegMentCrossPointOf3(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4, &p, r.atX), 1);
    EXPECT_EQ(p, r.want);
  }
}

// Here 2 means that two segments on one line meet at A's second end, not that there are two
// points. Meeting at A's first end gives 0, so turning A round changes the answer.
TEST(SegmentCrossing, CrossingForTheRouter) {
  struct Row {
    const char* name;
    Seg2 s;
    int count;
    TPoint p;
  };
  // A horizontal overlap running past A's second end gives 0, while the sloping one gives 2 with
  // A's second end. Callers see this difference, so both rows hold it in place.
  const Row rows[] = {
      {"perpendicular", {0, 0, 100, 0, 50, -50, 50, 50}, 1, {50, 0}},
      {"perpendicular, apart", {0, 0, 100, 0, 150, -50, 150, 50}, 0, kUnset},
      {"horizontal, meeting at A2", {0, 0, 100, 0, 100, 0, 150, 0}, 2, {100, 0}},
      {"horizontal, meeting at A1", {100, 0, 200, 0, 0, 0, 100, 0}, 0, kUnset},
      {"horizontal overlap", {0, 0, 100, 0, 50, 0, 150, 0}, 0, kUnset},
      {"vertical, meeting at A2", {0, 0, 0, 100, 0, 100, 0, 200}, 2, {0, 100}},
      {"oblique and vertical", {0, 0, 100, 50, 50, -100, 50, 100}, 1, {50, 25}},
      {"two oblique crossing", {0, 0, 100000, 100000, 0, 100000, 100000, 0}, 1, {50000, 50000}},
      {"two oblique, meeting at A2", {0, 0, 20000, 10000, 20000, 10000, 40000, 20000}, 2, {20000, 10000}},
      {"two oblique, overlap ending at A2", {0, 0, 20000, 10000, 10000, 5000, 40000, 20000}, 2, {20000, 10000}},
      {"two oblique, A within B", {10000, 5000, 20000, 10000, 0, 0, 40000, 20000}, 0, kUnset},
      {"two oblique, meeting at A1", {20000, 10000, 0, 0, 20000, 10000, 40000, 20000}, 0, kUnset},
      {"a single point", {0, 0, 0, 0, 0, 0, 10, 10}, 0, kUnset},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Seg2& s = r.s;
    const TPoint a1{s.x1, s.y1}, a2{s.x2, s.y2}, b1{s.x3, s.y3}, b2{s.x4, s.y4};
    TPoint p = kUnset;
    EXPECT_EQ(GetCrossPoint2DLine(&a1, &a2, &b1, &b2, &p), r.count);
    EXPECT_EQ(p, r.p);
  }
}

// Takes the same arguments as GetTwoLineSegMentCrossPointIncludeSameLine, but does not agree with
// it everywhere, so neither can stand in for the other unnoticed.
TEST(SegmentCrossing, IntegerStepVariant) {
  struct Row {
    const char* name;
    Seg2 s;
    int count;
    TPoint p, q;
  };
  // For the horizontal overlap of 0 to 100 with 50 to 150 this variant puts (50, 0) first, where
  // the other one starts with (100, 0). It also snaps the perpendicular crossing at (80, 0) to the
  // end (100, 0), which the other one leaves. In the rows with count 0, P and Q stay unwritten.
  const Row rows[] = {
      {"a single point", {5, 5, 5, 5, 0, 0, 10, 10}, 0, kUnset, kUnset},
      {"horizontal overlap, from the later start", {0, 0, 100, 0, 50, 0, 150, 0}, 2, {50, 0}, {100, 0}},
      {"horizontal overlap, opposite directions", {100, 0, 0, 0, 50, 0, 150, 0}, 2, {100, 0}, {50, 0}},
      {"horizontal end to end", {0, 0, 100, 0, 100, 0, 150, 0}, 1, {100, 0}, kUnset},
      {"horizontal on one line, apart", {0, 0, 100, 0, 200, 0, 300, 0}, 0, kUnset, kUnset},
      {"horizontal at two heights", {0, 0, 100, 0, 0, 10, 100, 10}, 0, kUnset, kUnset},
      {"vertical overlap runs south", {0, 0, 0, 100, 0, 50, 0, 150}, 2, {0, 100}, {0, 50}},
      {"perpendicular", {0, 0, 100, 0, 50, -50, 50, 50}, 1, {50, 0}, kUnset},
      {"perpendicular, apart", {0, 0, 100, 0, 150, -50, 150, 50}, 0, kUnset, kUnset},
      {"perpendicular near an end is snapped", {0, 0, 100, 0, 80, -50, 80, 50}, 1, {100, 0}, kUnset},
      {"45 degrees on one diagonal", {0, 0, 100, 100, 50, 50, 150, 150}, 2, {100, 100}, {50, 50}},
      {"45 degrees, parallel", {0, 0, 100, 100, 0, 50, 100, 150}, 0, kUnset, kUnset},
      {"45 degrees, parallel across the other diagonal", {0, 0, 100, 100, 50, 150, 150, 250}, 0, kUnset, kUnset},
      {"45 degrees and horizontal", {0, 0, 100, 100, -50, 30, 150, 30}, 1, {30, 30}, kUnset},
      {"45 degrees and vertical", {0, 100, 100, 0, 40, -50, 40, 150}, 1, {40, 60}, kUnset},
      {"45 degrees and horizontal on one side", {0, 0, 100, 100, -50, 200, 150, 200}, 0, kUnset, kUnset},
      {"vertical and oblique", {50, -100, 50, 100, 0, 0, 100, 50}, 1, {50, 25}, kUnset},
      {"two oblique, handed over", {0, 0, 100000, 50000, 0, 50000, 100000, 0}, 1, {50000, 25000}, kUnset},
      {"two oblique on one side", {0, 0, 100000, 50000, 0, 60000, 100000, 70000}, 0, kUnset, kUnset},
      {"two oblique on one line, handed over",
       {0, 0, 20000, 10000, 10000, 5000, 40000, 20000},
       2,
       {20000, 10000},
       {10000, 5000}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Seg2& s = r.s;
    TPoint p = kUnset, q = kUnset;
    GBool overlap = 7;
    EXPECT_EQ(GetTwoLineSegMentCrossPointIncludeSameLine__InStead(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4, &p,
                                                                  &q, &overlap),
              r.count);
    EXPECT_EQ(p, r.p);
    EXPECT_EQ(q, r.q);
    // The flag goes with a count of 2 alone; a single shared end is no overlap.
    EXPECT_EQ(overlap, r.count == 2 ? 1 : 0);
  }
}
