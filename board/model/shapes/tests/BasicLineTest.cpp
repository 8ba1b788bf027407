/*
 * Exercises one outline element, a straight line or an arc, on its own: loading it from a byte
 * record, measuring and hitting it, bending and moving it, copying it and drawing it. Line, Arc
 * and Quarter build the elements, and table rows run each case on its own element, so no row sees
 * another's changes. Body and Record build the bytes that ReadRecord consumes, so broken records
 * can be made as easily as good ones. Only the drawing tests rely on shared state: their fixture
 * fills the global DrawingContext before each test and clears it afterwards.
 */
#include "board/model/shapes/BasicLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "board/model/display/DrawingLayer.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "geometry/tests/GeoTestUtil.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingCanvas.h"

namespace board {
namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const kFormatError = "The File Format Is Error ";

TBasicLine Line(TPoint start, TPoint end) {
  TBasicLine line;
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  return line;
}

TBasicLine Arc(TPoint start, TPoint end, TPoint centre, std::int32_t radius, std::uint8_t direction) {
  TBasicLine arc = Line(start, end);
  arc.SetIsArc(1);
  arc.SetCenterPoint(centre);
  arc.SetRadius(radius);
  arc.SetArcDirection(direction);
  return arc;
}

// Counter-clockwise quarter of the circle of radius 1000000 about the origin.
TBasicLine Quarter() { return Arc({1000000, 0}, {0, 1000000}, {0, 0}, 1000000, 1); }

TEST(BasicLineTest, NewElementIsAZeroLengthVisibleLine) {
  const TBasicLine line;
  EXPECT_EQ(line.GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(line.GetEndPoint(), (TPoint{0, 0}));
  EXPECT_EQ(line.GetIsArc(), 0);
  EXPECT_EQ(line.GetArcDirection(), 1);
  EXPECT_EQ(line.GetVisible(), 1);
  EXPECT_EQ(line.GetListIndex(), -1);
  EXPECT_EQ(line.GetNumber(), 0);
  EXPECT_TRUE(line.GetCrossPoints().empty());
}

// The stored body: start, end, arc flag, centre, sense, radius, visible.
Bytes Body(TPoint start, TPoint end, std::uint8_t isArc, TPoint centre, std::uint8_t direction, std::int32_t radius,
           std::uint8_t visible) {
  // The fields take 16 bytes for the two ends, 1 for the arc flag, 8 for the centre, 1 for the
  // sense, 4 for the radius and 1 for visible: 31 in all. Their order is the stored layout, so
  // ReadRecord would misread fields if two changed places.
  platform::RecordWriter w;
  w.I32(start.X), w.I32(start.Y), w.I32(end.X), w.I32(end.Y), w.U8(isArc);
  w.I32(centre.X), w.I32(centre.Y), w.U8(direction), w.I32(radius), w.U8(visible);
  return w.Data();
}

// Length, body, any bytes, closing tag.
Bytes Record(const Bytes& body, std::size_t length, const Bytes& between = {}, bool closed = true) {
  // The length goes first, low byte before high: 31 becomes 0x1F, 0x00. It is a separate argument
  // so that a row can claim more bytes than the body holds.
  Bytes bytes = {static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
  bytes.insert(bytes.end(), body.begin(), body.end());
  bytes.insert(bytes.end(), between.begin(), between.end());
  if (closed) bytes.push_back(TBasicLine::kCloseTag);
  return bytes;
}

struct StoredFields {
  TPoint start, end;
  std::uint8_t isArc;
  TPoint centre;
  std::uint8_t direction;
  std::int32_t radius;
  std::uint8_t visible;
};

TEST(BasicLineTest, ReadsElementRecords) {
  const StoredFields quarter{{1000000, 0}, {0, 1000000}, 1, {0, 0}, 1, 1000000, 1};
  const Bytes arc = Body(quarter.start, quarter.end, 1, quarter.centre, 1, quarter.radius, 1);
  Bytes longer = arc;
  longer.insert(longer.end(), {0x11, 0x22, 0x33, 0x96});
  // Ends two bytes into the centre's x, whose low bytes are taken.
  const Bytes full = Body({1, 2}, {3, 4}, 1, {0x12345678, 9}, 1, 5, 1);
  // Sixteen bytes of end points and the arc flag make 17, so 19 bytes stop after 0x78 and 0x56 of
  // the centre's x. Fields beyond the cut are expected as zero, not as a new line's defaults: the
  // sense and visible flag, 1 on a new line, come out 0.
  const Bytes intoCentre(full.begin(), full.begin() + 19);
  const Bytes oversized(platform::kMaxRecordBody + 1, 0);
  const StoredFields unchanged{{7, 7}, {8, 8}, 0, {0, 0}, 1, 0, 1};
  struct Row {
    const char* name;
    Bytes bytes;
    bool loads;
    StoredFields expected;
  };
  // In the rows that fail, the line must keep the ends (7,7) and (8,8) it had, even when the body
  // was whole and just the tag is absent, so ReadRecord may not store a field before the record
  // has proved complete. The row whose data ends inside the body claims 35 bytes and supplies 31.
  const Row rows[] = {
      {"arc, stray bytes before the tag", Record(arc, arc.size(), {0x01, 0x02, 0x95}), true, quarter},
      {"bytes past the layout are ignored", Record(longer, longer.size()), true, quarter},
      {"short body leaves the rest zero", Record(intoCentre, intoCentre.size()), true,
       {{1, 2}, {3, 4}, 1, {0x5678, 0}, 0, 0, 0}},
      {"data ends inside the body", Record(arc, arc.size() + 4, {}, false), false, unchanged},
      {"no closing tag", Record(arc, arc.size(), {0x01}, false), false, unchanged},
      {"body over the reader's limit", Record(oversized, oversized.size()), false, unchanged},
      {"no length", {}, false, unchanged},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TBasicLine line = Line({7, 7}, {8, 8});
    line.SetNumber(5);
    platform::RecordReader reader(row.bytes, kFormatError);
    EXPECT_EQ(line.ReadRecord(reader), row.loads);
    EXPECT_EQ(line.GetStartPoint(), row.expected.start);
    EXPECT_EQ(line.GetEndPoint(), row.expected.end);
    EXPECT_EQ(line.GetIsArc(), row.expected.isArc);
    EXPECT_EQ(line.GetCenterPoint(), row.expected.centre);
    EXPECT_EQ(line.GetArcDirection(), row.expected.direction);
    EXPECT_EQ(line.GetRadius(), row.expected.radius);
    EXPECT_EQ(line.GetVisible(), row.expected.visible);
    EXPECT_EQ(line.GetNumber(), 5);  // not stored
    if (row.loads) {
      EXPECT_TRUE(reader.AtEnd());
    }
    if (!row.loads) {
      EXPECT_EQ(reader.Error(), kFormatError);
    }
  }
}

// The angles describe the counter-clockwise run over the arc whatever its sense. The clockwise arc
// shares the quarter's points but covers the other three quarters, so it runs from 90 degrees at
// its end point round to 0, and the to angle may be the smaller one. A straight line gives 0 for
// both, even when vertical.
TEST(BasicLineTest, AnglesStartWhereTheCounterClockwiseSweepBegins) {
  const TBasicLine ccw = Quarter();
  EXPECT_DOUBLE_EQ(ccw.GetFromAngle(), 0.0);
  EXPECT_DOUBLE_EQ(ccw.GetToAngle(), 90.0);
  const TBasicLine cw = Arc({1000000, 0}, {0, 1000000}, {0, 0}, 1000000, 0);
  EXPECT_DOUBLE_EQ(cw.GetFromAngle(), 90.0);  // its end point
  EXPECT_DOUBLE_EQ(cw.GetToAngle(), 0.0);
  const TBasicLine line = Line({0, 0}, {0, 1000});
  EXPECT_EQ(line.GetFromAngle(), 0.0);
  EXPECT_EQ(line.GetToAngle(), 0.0);
}

TEST(BasicLineTest, BoundRect) {
  TBasicLine line = Line({50, -10}, {-20, 30});
  line.UpdateBoundRect();
  EXPECT_EQ(line.GetBoundRect(), (TRect{-20, 30, 50, -10}));
  TBasicLine arc = Quarter();
  arc.UpdateBoundRect();
  EXPECT_EQ(arc.GetBoundRect(), (TRect{0, 1000000, 1000000, 0}));
}

TEST(BasicLineTest, HitTest) {
  struct Row {
    const char* name;
    TBasicLine element;
    TPoint point;
    std::int32_t distance;
    bool hit;
  };
  const TBasicLine line = Line({0, 0}, {1000000, 0});
  // A line's reach also extends past its ends: x = 1009000 is 9000 beyond and still hits at
  // distance 10000. An arc's box is not widened by the distance, which is why (1000001, 100)
  // misses though it lies about 1 unit from the circle. The point (500000, 500000) is some 707107
  // from the centre, almost 293000 short of the radius.
  const Row rows[] = {
      {"beside a line", line, {500000, 9000}, 10000, true},
      {"beyond a line's end within reach", line, {1009000, 0}, 10000, true},
      {"too far from a line", line, {500000, 11000}, 10000, false},
      {"on the arc", Quarter(), {707107, 707107}, 10000, true},
      {"1 unit outside the arc's box, within reach", Quarter(), {1000001, 100}, 10000, false},
      {"inside the box but too far from the circle", Quarter(), {500000, 500000}, 10000, false},
      {"on the circle outside the sweep", Arc({0, 1000000}, {1000000, 0}, {0, 0}, 1000000, 0), {-1000000, 0},
       10000, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.element.HitTest(row.point, row.distance), row.hit);
  }
}

// A line's hit is its rectangle of the distance about the segment: the quick
// refusal of points far from the ends must refuse nothing the rectangle holds,
// on slanted lines (whose corners stand out furthest), a single point, negative
// distances and large coordinates.
TEST(BasicLineTest, HitTestAgreesWithTheRectangle) {
  const auto rectangleHolds = [](const TBasicLine& l, TPoint p, std::int32_t d) {
    std::array<TPoint, 5> corners{};
    LineToAnyAngleRectangle(l.GetStartPoint().X, l.GetStartPoint().Y, l.GetEndPoint().X, l.GetEndPoint().Y, d,
                            corners.data(), 3);
    corners[4] = corners[0];
    return IsPiontInPolygon(p.X, p.Y, corners.data(), 4) == 1;
  };
  const std::pair<TPoint, TPoint> segments[] = {
      {{0, 0}, {1000, 0}},       {{0, 0}, {0, -1000}},   {{0, 0}, {1000, 1000}},
      {{0, 0}, {1000, 7}},       {{300, -40}, {-700, 900}}, {{5, 5}, {5, 5}},
      {{1000000000, -1000000000}, {1000001900, -1000001100}},
  };
  std::int32_t hits = 0;
  for (const auto& [a, b] : segments)
    for (const std::int32_t d : {0, 1, 37, 400, -400}) {
      const TBasicLine l = Line(a, b);
      // The corners of the rectangle about a slanted segment stand out by up to about 1.41 times
      // the distance, so a margin of twice its size, plus 10 for a distance of 0, puts grid points
      // outside the rectangle on all sides. For 400 the margin is 810.
      const std::int64_t reach = std::abs(d) * 2 + 10;
      const std::int64_t left = std::min(a.X, b.X) - reach, right = std::max<std::int64_t>(a.X, b.X) + reach;
      const std::int64_t bottom = std::min(a.Y, b.Y) - reach, top = std::max<std::int64_t>(a.Y, b.Y) + reach;
      // About sixty steps along each axis whatever the span, but at least 1 unit each: a flat
      // segment with distance 0 spans 20 units in y, and 20 / 60 would give a step of 0 and an
      // endless loop.
      const std::int64_t stepX = std::max<std::int64_t>(1, (right - left) / 60);
      const std::int64_t stepY = std::max<std::int64_t>(1, (top - bottom) / 60);
      for (std::int64_t x = left; x <= right; x += stepX)
        for (std::int64_t y = bottom; y <= top; y += stepY) {
          const TPoint p{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
          const bool expected = rectangleHolds(l, p, d);
          hits += expected ? 1 : 0;
          ASSERT_EQ(l.HitTest(p, d), expected) << a.X << "," << a.Y << " " << b.X << "," << b.Y << " d " << d
                                                << " at " << p.X << "," << p.Y;
        }
    }
  // Without this, a grid that met no rectangle at all would pass by agreeing on misses alone.
  EXPECT_GT(hits, 1000);
}

TEST(BasicLineTest, ProjectPoint) {
  struct Row {
    const char* name;
    TBasicLine element;
    TPoint point;
    TPoint expected;
  };
  const TBasicLine line = Line({0, 0}, {1000000, 0});
  // A foot off the segment is moved to the nearer end. On the arc, the ray at 45 degrees meets the
  // circle at 1000000 / sqrt(2), rounded to 707107 on both axes, from outside and inside alike.
  // The point (-10, -1000000) has its ray outside the sweep and is about 1414000 from the start
  // against 2000000 from the end, so the start is taken.
  const Row rows[] = {
      {"foot within the segment", line, {400000, 3000}, {400000, 0}},
      {"foot beyond the start", line, {-5000, 3000}, {0, 0}},
      {"foot beyond the end", line, {1200000, -7}, {1000000, 0}},
      {"zero-length line gives its end", Line({5, 5}, {5, 5}), {9, 9}, {5, 5}},
      {"outside the arc on its ray", Quarter(), {2000000, 2000000}, {707107, 707107}},
      {"inside the arc on its ray", Quarter(), {100, 100}, {707107, 707107}},
      {"ray missing the arc takes the nearer end", Quarter(), {-10, -1000000}, {1000000, 0}},
      {"the centre: a tie, the to end", Quarter(), {0, 0}, {0, 1000000}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.element.ProjectPoint(row.point), row.expected);
  }
}

TEST(BasicLineTest, MiddlePoint) {
  EXPECT_EQ(Line({0, 0}, {3, 5}).GetMiddlePoint(), (TPoint{2, 2}));  // 1.5 and 2.5 to even
  EXPECT_EQ(Line({0, 0}, {-3, -7}).GetMiddlePoint(), (TPoint{-2, -4}));
  EXPECT_EQ(Quarter().GetMiddlePoint(), (TPoint{707107, 707107}));
}

TEST(BasicLineTest, PointBetweenArcAndChord) {
  struct Row {
    const char* name;
    TBasicLine arc;
    TPoint point;
    bool inside;
  };
  // Three quarters counter-clockwise from (0,1e6) round to (1e6,0).
  const TBasicLine large = Arc({0, 1000000}, {1000000, 0}, {0, 0}, 1000000, 1);
  // The chord is the line x + y = 1000000. The point (600000, 600000) lies beyond it and about
  // 848528 from the centre, so it is inside the small arc's segment; (800000, 800000) is about
  // 1131371 away and is not. The large arc has the same chord but keeps the other side, so its
  // answer for (600000, 600000) is reversed.
  const Row rows[] = {
      {"small arc: between arc and chord", Quarter(), {600000, 600000}, true},
      {"small arc: on the centre's side of the chord", Quarter(), {100000, 100000}, false},
      {"small arc: beyond the radius", Quarter(), {800000, 800000}, false},
      {"an end point", Quarter(), {0, 1000000}, true},
      {"large arc: opposite the chord", large, {-500000, 0}, true},
      {"large arc: the cut-off cap", large, {600000, 600000}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.arc.IsPointInArcSegment(row.point), row.inside);
  }
}

TEST(BasicLineTest, MakeHalfCircleRoundsHalvesToEven) {
  TBasicLine line = Line({0, 0}, {3, 0});
  line.SetArcDirection(0);
  line.MakeHalfCircle();
  EXPECT_EQ(line.GetIsArc(), 1);
  EXPECT_EQ(line.GetCenterPoint(), (TPoint{2, 0}));
  EXPECT_EQ(line.GetRadius(), 2);
  EXPECT_EQ(line.GetArcDirection(), 0);
}

TEST(BasicLineTest, BendThroughPointFlipsTheSenseBySide) {
  TBasicLine arc = Line({0, 0}, {2000000, 0});
  arc.BendThroughPoint({1000000, 1000000});  // left of start->end
  EXPECT_EQ(arc.GetCenterPoint(), (TPoint{1000000, 0}));
  EXPECT_EQ(arc.GetRadius(), 1000000);
  EXPECT_EQ(arc.GetArcDirection(), 0);
  EXPECT_EQ(arc.GetBulgeSide(), 1);
  EXPECT_EQ(arc.GetIsArc(), 0);  // the caller sets it

  // With the centre at (1000000, k), equal distances to the start and to the new point mean that
  // 1000000 squared plus k squared equals (500000 - k) squared, so k = -750000 and the radius is
  // 500000 + 750000 = 1250000. The bulge stays on the left, so the sense must not flip a second
  // time.
  arc.BendThroughPoint({1000000, 500000});  // same side
  EXPECT_EQ(arc.GetCenterPoint(), (TPoint{1000000, -750000}));
  EXPECT_EQ(arc.GetRadius(), 1250000);
  EXPECT_EQ(arc.GetArcDirection(), 0);

  arc.BendThroughPoint({1000000, -1000000});  // right side
  EXPECT_EQ(arc.GetArcDirection(), 1);
  EXPECT_EQ(arc.GetBulgeSide(), 0);

  const TPoint centre = arc.GetCenterPoint();
  // Neither point fixes a circle with the two ends, so the call has to leave the arc as it was.
  arc.BendThroughPoint({3000000, 0});  // on the chord's line
  arc.BendThroughPoint({0, 0});        // the start
  EXPECT_EQ(arc.GetCenterPoint(), centre);
  EXPECT_EQ(arc.GetArcDirection(), 1);
}

TEST(BasicLineTest, BendThroughPointInGeneralPosition) {
  const TPoint s{0, 0}, e{3000000, 1000000}, p{1000000, 2000000};
  TBasicLine arc = Line(s, e);
  arc.BendThroughPoint(p);
  const TPoint c = arc.GetCenterPoint();
  EXPECT_NEAR(GetDistance(c.X, c.Y, s.X, s.Y), arc.GetRadius(), 1);
  EXPECT_NEAR(GetDistance(c.X, c.Y, e.X, e.Y), arc.GetRadius(), 1);
  EXPECT_NEAR(GetDistance(c.X, c.Y, p.X, p.Y), arc.GetRadius(), 1);
}

TEST(BasicLineTest, MovingAnArcEndMakesAHalfCircle) {
  struct Row {
    const char* name;
    bool moveEnd;
    std::uint8_t direction;
    TPoint to;
    TPoint centre;
    std::int32_t radius;
  };
  // The arc runs from (0,0) to (10,0) about (5,0).
  const Row rows[] = {
      {"end, centre rounds halves to even", true, 1, {3, 9}, {2, 4}, 4},  // radius to the start
      {"end, clockwise: radius to the new end", true, 0, {3, 9}, {2, 4}, 5},
      {"start, centre truncates", false, 1, {13, 5}, {11, 2}, 4},          // radius to the new start
      {"start, negative halves toward zero", false, 0, {-13, -5}, {-1, -2}, 11},  // radius to the end
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TBasicLine arc = Arc({0, 0}, {10, 0}, {5, 0}, 5, row.direction);
    if (row.moveEnd) {
      arc.MoveEndPoint(row.to);
      EXPECT_EQ(arc.GetEndPoint(), row.to);
    } else {
      arc.MoveStartPoint(row.to);
      EXPECT_EQ(arc.GetStartPoint(), row.to);
    }
    EXPECT_EQ(arc.GetCenterPoint(), row.centre);
    EXPECT_EQ(arc.GetRadius(), row.radius);
    EXPECT_EQ(arc.GetArcDirection(), row.direction);
  }

  TBasicLine quarter = Quarter();
  quarter.MoveEndPoint({-1000000, 0});
  EXPECT_EQ(quarter.GetCenterPoint(), (TPoint{0, 0}));
  EXPECT_EQ(quarter.GetRadius(), 1000000);

  TBasicLine line = Line({0, 0}, {10, 0});
  line.MoveEndPoint({3, 5});
  line.MoveStartPoint({-1, -1});
  EXPECT_EQ(line.GetStartPoint(), (TPoint{-1, -1}));
  EXPECT_EQ(line.GetEndPoint(), (TPoint{3, 5}));
  EXPECT_EQ(line.GetCenterPoint(), (TPoint{0, 0}));
}

TEST(BasicLineTest, MoveAndRotate) {
  TBasicLine arc = Quarter();
  arc.Rotate(0, 0, 90.0);
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{0, 1000000}));
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{-1000000, 0}));
  EXPECT_EQ(arc.GetRadius(), 1000000);
  arc.MoveBy(10, -10);
  EXPECT_EQ(arc.GetCenterPoint(), (TPoint{10, -10}));

  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  TBasicLine line = Line({kMax - 5, 0}, {0, 0});
  line.MoveBy(10, 0);  // held at the range's end, not wrapped
  EXPECT_EQ(line.GetStartPoint(), (TPoint{kMax, 0}));
}

// A copy (as the obstacle code keeps elements by value) carries every list and the
// bulge side, and is its own: changing it leaves the original alone. A fresh copy of
// an element without lists has none.
TEST(BasicLineTest, CopiesCarryTheirOwnPointLists) {
  TBasicLine source = Quarter();
  source.GetOutlinePoints() = {{3, 3}};
  source.GetCrossPoints() = {{1, 1}};
  source.GetTouchPoints() = {{2, 2}};
  // The point (5,5) lies to the left of the chord, so the bulge side becomes 1. It has to differ
  // from a new element's 0, or the comparison below could not tell a copied side from a default
  // one.
  source.BendThroughPoint({5, 5});
  TBasicLine copy(source);
  TBasicLine assigned;
  assigned.GetCrossPoints() = {{8, 8}};
  assigned = source;
  for (TBasicLine* line : {&copy, &assigned}) {
    EXPECT_EQ(line->GetOutlinePoints(), (std::vector<TPoint>{{3, 3}}));
    EXPECT_EQ(line->GetCrossPoints(), (std::vector<TPoint>{{1, 1}}));
    EXPECT_EQ(line->GetTouchPoints(), (std::vector<TPoint>{{2, 2}}));
    EXPECT_EQ(line->GetBulgeSide(), source.GetBulgeSide());
    EXPECT_EQ(line->GetEndPoint(), source.GetEndPoint());
    line->GetCrossPoints().push_back({4, 4});
  }
  EXPECT_EQ(source.GetCrossPoints(), (std::vector<TPoint>{{1, 1}}));

  const TBasicLine bare = Quarter();
  TBasicLine bareCopy(bare);
  EXPECT_FALSE(bareCopy.HasCrossPoints());
  EXPECT_FALSE(bareCopy.HasTouchPoints());
  EXPECT_TRUE(bare.GetCrossPoints().empty());
  bareCopy = source;
  EXPECT_TRUE(bareCopy.HasCrossPoints());
  EXPECT_TRUE(bareCopy.HasTouchPoints());
  // Assignment from an element without lists must also take away the ones the target had. The
  // earlier read of bare through a const object did not create a list, or this would fail.
  bareCopy = bare;
  EXPECT_FALSE(bareCopy.HasCrossPoints());
}

TEST(BasicLineTest, AssignCopiesCrossPointsOnlyWhenThereAreAny) {
  TBasicLine source = Quarter();
  source.SetNumber(3);
  source.SetSelected(1);
  source.SetUsed(1);
  source.SetListIndex(4);
  source.GetCrossPoints() = {{1, 1}};
  source.GetTouchPoints() = {{2, 2}};
  source.BendThroughPoint({5, 5});  // sets the bulge side

  // Assign is narrower than operator=: it carries the number, selection, used flag, list index and
  // a non-empty cross list, but leaves the target's touch points and bulge side as they were.
  TBasicLine target;
  target.GetTouchPoints() = {{9, 9}};
  target.Assign(&source);
  EXPECT_EQ(target.GetNumber(), 3);
  EXPECT_EQ(target.GetSelected(), 1);
  EXPECT_EQ(target.GetUsed(), 1);
  EXPECT_EQ(target.GetListIndex(), 4);
  EXPECT_EQ(target.GetCrossPoints(), (std::vector<TPoint>{{1, 1}}));
  EXPECT_EQ(target.GetTouchPoints(), (std::vector<TPoint>{{9, 9}}));
  EXPECT_EQ(target.GetBulgeSide(), 0);

  source.GetCrossPoints().clear();
  target.GetCrossPoints() = {{7, 7}};
  target.Assign(&source);
  EXPECT_EQ(target.GetCrossPoints(), (std::vector<TPoint>{{7, 7}}));

  target.SetCrossCount(2);
  EXPECT_EQ(target.GetCrossPoints().size(), 2u);
  EXPECT_EQ(target.GetTouchPoints().size(), 2u);
  target.ResetTraceState();
  EXPECT_TRUE(target.GetCrossPoints().empty());
  EXPECT_TRUE(target.GetTouchPoints().empty());
  EXPECT_EQ(target.GetListIndex(), 0);
  EXPECT_EQ(target.GetUsed(), 1);  // not part of the reset
}

class BasicLineDrawTest : public ::testing::Test {
 protected:
  // The view maps 2000000 by 1000000 board units onto 200 by 100, so 10000 units make one client
  // unit on both axes. DrawingContext is global and is filled with pointers to this fixture's
  // members, so it is cleared first and must not outlive them.
  BasicLineDrawTest() : view_(1), canvas_(200, 100), options_(0) {
    view_.Init(200, 100);
    view_.SetViewArea(0, 1000000, 2000000, 0);
    view_.SetClientSize(200, 100);
    colors_.SetBoardLineColor(RGB(1, 2, 3));
    colors_.SetSelectionColor(RGB(4, 5, 6));
    options_.SetSheetWidth(2000000);  // mirror line x = 1000000
    DrawingContext = TDrawingContext{};
    DrawingContext.BufferCanvas = &canvas_;
    DrawingContext.WindowCanvas = &canvas_;
    DrawingContext.CurrentView = &view_;
    DrawingContext.CurrentColors = &colors_;
    DrawingContext.CurrentBoardOption = &options_;
  }
  ~BasicLineDrawTest() override { DrawingContext = TDrawingContext{}; }

  // The pen the first figure was drawn with.
  std::string PenOfFigure() const {
    std::string pen;
    for (const std::string& line : canvas_.Lines()) {
      if (line.rfind("Pen ", 0) == 0) pen = line;
      if (line.rfind("MoveTo", 0) == 0 || line.rfind("Arc", 0) == 0) return pen;
    }
    return "no figure";
  }

  TSchPCBView view_;
  platform::RecordingCanvas canvas_;
  TPCBsystemColor colors_;
  TPCBBoardOption options_;
};

TEST_F(BasicLineDrawTest, ColourAndVisibility) {
  TBasicLine line = Line({0, 0}, {1000000, 0});
  // The fourth argument chooses between the board line colour (0) and the colour passed in (1);
  // selection outranks both. Calling rfind with position 0 tests for a prefix, so the pen's other
  // attributes do not matter.
  line.Draw(1, 1, 10000, 0, RGB(9, 9, 9), 0);
  EXPECT_EQ(PenOfFigure().rfind("Pen " + std::to_string(RGB(1, 2, 3)), 0), 0u) << canvas_.Text();

  canvas_.Clear();
  line.Draw(1, 1, 10000, 1, RGB(9, 9, 9), 0);
  EXPECT_EQ(PenOfFigure().rfind("Pen " + std::to_string(RGB(9, 9, 9)), 0), 0u) << canvas_.Text();

  canvas_.Clear();
  line.SetSelected(1);
  line.Draw(1, 1, 10000, 1, RGB(9, 9, 9), 0);
  EXPECT_EQ(PenOfFigure().rfind("Pen " + std::to_string(RGB(4, 5, 6)), 0), 0u) << canvas_.Text();

  canvas_.Clear();
  TBasicLine hidden;
  platform::RecordWriter w;
  w.U16(31);
  w.Zeros(31);
  w.U8(TBasicLine::kCloseTag);
  platform::RecordReader reader(w.Data(), kFormatError);
  ASSERT_TRUE(hidden.ReadRecord(reader));  // Visible 0
  hidden.Draw(1, 1, 10000, 0, 0, 0);
  EXPECT_TRUE(canvas_.Lines().empty()) << canvas_.Text();
}

TEST_F(BasicLineDrawTest, MirroredDrawPointsSwapArcEnds) {
  const TBasicLine arc = Arc({300000, 0}, {0, 300000}, {0, 0}, 300000, 1);
  TPoint start{}, end{}, centre{};
  // Mirroring maps x to 2000000 - x, so 300000 becomes 1700000. A mirrored arc turns the other
  // way; exchanging its ends lets the same sense describe the curve, so the drawn start is the
  // mirrored end. A straight line keeps its order.
  arc.GetDrawPoints(1, start, end, centre);
  EXPECT_EQ(start, (TPoint{2000000, 300000}));
  EXPECT_EQ(end, (TPoint{1700000, 0}));
  EXPECT_EQ(centre, (TPoint{2000000, 0}));
  arc.GetDrawPoints(0, start, end, centre);
  EXPECT_EQ(start, (TPoint{300000, 0}));

  const TBasicLine line = Line({300000, 0}, {0, 300000});
  line.GetDrawPoints(1, start, end, centre);
  EXPECT_EQ(start, (TPoint{1700000, 0}));
  EXPECT_EQ(end, (TPoint{2000000, 300000}));
}

}  // namespace
}  // namespace board
