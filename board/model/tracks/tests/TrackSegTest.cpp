// Track segments: outlines, clearance outlines, hit tests of straight and arc
// segments, centre-line and nearest-point queries, pour contours, transforms and
// the teardrop fills.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Builds segments of known geometry through Straight and QuarterArc, then compares what TTrackSeg
// answers with integer coordinates worked out by hand. Both builders set the ends, width and arc
// data first and call UpdateOutline last, so a test that changes a segment afterwards works on
// finished geometry. Widths are full widths: the default of 100000 reaches 50000 to each side of
// the centre line, and the expected edges follow from that. The hit tests and the teardrop fills
// run with a FillShapeTestContext alive in the test; the others do without one.
TTrackSeg Straight(TPoint a, TPoint b, std::int32_t width = 100000) {
  TTrackSeg s;
  s.SetStartPoint(a);
  s.SetEndPoint(b);
  s.SetWidth(width);
  s.UpdateOutline();
  return s;
}

// The quarter arc from (100000, 0) to (0, 100000) about the origin; reversed, it
// covers the other three quarters.
TTrackSeg QuarterArc(std::uint8_t reversed, std::int32_t width = 10000) {
  TTrackSeg s;
  s.SetIsArc(1);
  s.SetStartPoint({100000, 0});
  s.SetEndPoint({0, 100000});
  // Centre and radius are stored apart from the ends, so the four values have to agree: both ends
  // lie 100000 from the origin.
  s.SetArcCenter({0, 0});
  s.SetRadius(100000);
  s.SetArcDirection(reversed);
  s.SetWidth(width);
  s.UpdateOutline();
  return s;
}

TEST(TrackSegClearance, OutlinesOfStraightVerticalAndArcSegments) {
  TTrackSeg flat = Straight({0, 0}, {100000, 0});
  flat.BuildClearanceOutline(10000);
  // Half the width plus the clearance is 50000 + 10000 = 60000. The eight points start beside the
  // start point on the left of the travel direction, go round behind it, along the right side,
  // round ahead of the end and back to the left.
  const std::vector<TPoint> expectFlat = {{0, 60000},       {-60000, 60000}, {-60000, -60000}, {0, -60000},
                                          {100000, -60000}, {160000, -60000}, {160000, 60000}, {100000, 60000}};
  EXPECT_EQ(flat.GetClearanceOutline(), expectFlat);

  TTrackSeg up = Straight({0, 0}, {0, 100000});
  up.BuildClearanceOutline(10000);
  // Same point order turned to run upward: left is now -x, so point 0 is (-60000, 0), and point 5,
  // ahead and to the right of the end, is (60000, 100000 + 60000).
  EXPECT_EQ(up.GetClearanceOutline()[0], (TPoint{-60000, 0}));
  EXPECT_EQ(up.GetClearanceOutline()[5], (TPoint{60000, 160000}));

  TTrackSeg dot = Straight({5, 5}, {5, 5}, 20000);  // zero length points up
  dot.BuildClearanceOutline(0);
  // Point 1 lies behind and to the left. Pointing up, that is 10000 down and 10000 left of (5, 5);
  // a segment pointing along +x would give (-9995, 10005).
  EXPECT_EQ(dot.GetClearanceOutline()[1], (TPoint{-9995, -9995}));

  // An arc's clearance outline surrounds its chord.
  TTrackSeg arc = QuarterArc(0, 20000);
  arc.BuildClearanceOutline(0);
  const TPoint first = arc.GetClearanceOutline()[0];
  // The chord runs up and to the left, so its left normal points to (-1, -1). Half the width,
  // 10000, splits into 7071 on each axis: (100000 - 7071, 0 - 7071).
  EXPECT_EQ(first, (TPoint{92929, -7071}));

  TTrackSeg copy;
  copy.Assign(static_cast<const TBaseTrackSeg*>(&flat));
  // The copy has had no BuildClearanceOutline call of its own, so the eight points must have come
  // over with Assign.
  EXPECT_EQ(copy.GetClearanceOutline().size(), 8u);
}

struct HitCase {
  const char* name;
  TPoint point;
  // Extra reach beyond the copper, in board units: a point 60000 off a line with half width 50000
  // is missed at 0 and hit at 10000.
  std::int32_t tolerance;
  bool hit;
};

TEST(TrackSegHitTest, StraightSegment) {
  FillShapeTestContext context;
  const TTrackSeg s = Straight({0, 0}, {1000000, 0});
  // The end cap reaches half the width past the end point, to x = 1050000, so the last row lies
  // 10000 beyond it.
  const HitCase cases[] = {
      {"on the centre line", {500000, 0}, 0, true},
      {"at the copper edge", {500000, 50000}, 0, true},
      {"beyond the edge", {500000, 60000}, 0, false},
      {"within tolerance", {500000, 60000}, 10000, true},
      {"past the end cap", {1060000, 0}, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(s.HitTest(c.point, c.tolerance), c.hit) << c.name;
}

TEST(TrackSegHitTest, ArcSegment) {
  FillShapeTestContext context;
  const TTrackSeg arc = QuarterArc(0);
  const TTrackSeg reversed = QuarterArc(1);
  // The accepted band is wider than the copper: (50000, 50000) lies about 29289 inside the radius
  // while half the width is 5000, and still counts as a hit. (10000, 10000), about 85858 inside,
  // does not.
  const HitCase cases[] = {
      {"middle of the arc", {70711, 70711}, 0, true},
      {"near an end", {100000, 2000}, 0, true},
      {"inside the electrical range", {50000, 50000}, 0, true},
      {"off the radius", {10000, 10000}, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(arc.HitTest(c.point, c.tolerance), c.hit) << c.name;
  // The point has the right radius but lies at 225 degrees, outside the first quarter, so the arc
  // direction alone decides between the two answers.
  EXPECT_TRUE(reversed.HitTest({-70711, -70711}, 0));
  EXPECT_FALSE(arc.HitTest({-70711, -70711}, 0));
}

TEST(TrackSegQueries, CentreLineNearestPointAndLength) {
  const TTrackSeg reversed = QuarterArc(1);
  EXPECT_TRUE(reversed.IsPointOnCentreLine({0, -100000}));
  EXPECT_FALSE(reversed.IsPointOnCentreLine({70711, 70711}));
  const TTrackSeg dot = Straight({5, 5}, {5, 5});
  EXPECT_TRUE(dot.IsPointOnCentreLine({5, 5}));
  EXPECT_FALSE(dot.IsPointOnCentreLine({6, 5}));
  const TTrackSeg slanted = Straight({0, 0}, {300000, 100000});
  // The line has y = x / 3, so (150000, 50000) is exactly on it. Three units higher is already
  // refused, which keeps this test far tighter than HitTest.
  EXPECT_TRUE(slanted.IsPointOnCentreLine({150000, 50000}));
  EXPECT_FALSE(slanted.IsPointOnCentreLine({150000, 50003}));

  const TTrackSeg flat = Straight({0, 0}, {1000000, 0});
  TPoint r{};
  ASSERT_TRUE(flat.GetNearestPoint({400000, 9000}, r));
  EXPECT_EQ(r, (TPoint{400000, 9000}));  // within 1 mil: the point itself
  ASSERT_TRUE(flat.GetNearestPoint({400000, 30000}, r));
  // 30000 is still within the 50000 of copper, yet the answer is the foot of the perpendicular on
  // the centre line and not the point asked about.
  EXPECT_EQ(r, (TPoint{400000, 0}));
  const TTrackSeg arc = QuarterArc(0);
  // At the centre each point of the arc is equally far away, so there is no nearest one. The next
  // point lies at 225 degrees, outside the sweep, and finds none either.
  EXPECT_FALSE(arc.GetNearestPoint({0, 0}, r));
  EXPECT_FALSE(arc.GetNearestPoint({-50000, -50000}, r));

  TTrackSeg half;
  half.SetIsArc(1);
  half.SetStartPoint({100000, 0});
  half.SetEndPoint({-100000, 0});
  half.SetRadius(100000);
  // The length of an arc segment is the distance between its ends: 200000 here, where the half
  // circle itself measures about 314159.
  EXPECT_DOUBLE_EQ(half.GetLength(), 200000);
}

TEST(TrackSegContour, ZeroLengthAlmostVerticalAndArc) {
  // AppendContour adds one outline per call to this shared list, so indexes 0, 1 and 2 below
  // follow the order of the calls.
  std::vector<std::unique_ptr<TPCBBoardOutLine>> list;
  Straight({0, 0}, {0, 0}, 100000).AppendContour(&list);
  ASSERT_EQ(list.size(), 1u);
  // With no direction to follow, the contour is a circle of radius 50000 in two pieces. It starts
  // and ends at (-50000, 0), which closes it.
  ASSERT_EQ(list[0]->GetLineCount(), 2);
  EXPECT_EQ(list[0]->GetLine(0)->GetStartPoint(), (TPoint{-50000, 0}));
  EXPECT_EQ(list[0]->GetLine(0)->GetIsArc(), 1);
  EXPECT_EQ(list[0]->GetLine(1)->GetEndPoint(), (TPoint{-50000, 0}));

  const TTrackSeg leaning = Straight({9000, 0}, {0, 500000});
  leaning.AppendContour(&list);
  ASSERT_EQ(list[1]->GetLineCount(), 4);
  // A lean of 9000 over 500000 is drawn as vertical: the right edge stands at x = 0 + 50000 at
  // both ends, the start's 9000 being dropped.
  EXPECT_EQ(list[1]->GetLine(1)->GetStartPoint(), (TPoint{50000, 500000}));
  EXPECT_EQ(list[1]->GetLine(1)->GetEndPoint(), (TPoint{50000, 0}));
  // The straightening belongs to the contour; the segment keeps its own start point.
  EXPECT_EQ(leaning.GetStartPoint(), (TPoint{9000, 0}));

  QuarterArc(0, 20000).AppendContour(&list);
  ASSERT_EQ(list[2]->GetLineCount(), 4);
  EXPECT_EQ(list[2]->GetLine(1)->GetRadius(), 90000);
  EXPECT_EQ(list[2]->GetLine(1)->GetArcDirection(), 1);
  EXPECT_EQ(list[2]->GetLine(3)->GetRadius(), 110000);
  EXPECT_EQ(list[2]->GetLine(0)->GetStartPoint(), (TPoint{110000, 0}));
  // There is no expectation here: the call passes as long as a null list is left alone.
  Straight({0, 0}, {1, 1}).AppendContour(nullptr);
}

TEST(TrackSegTransform, MoveAndRotateTouchOnlyFlaggedTearDrops) {
  TTrackSeg s = Straight({0, 0}, {100000, 0});
  s.GetTearDrop(1)->SetStartPoint({1, 1});
  s.GetTearDrop(0)->SetStartPoint({2, 2});
  // Index 1 is the teardrop at the start. Its flag must be set before the moves below, because the
  // unflagged teardrop at index 0 is to stay where it is.
  s.SetTearDropAtStart(1);
  const TRect box = s.TBaseRuteFig::GetBox();
  s.MoveBy(0, 0);
  EXPECT_EQ(s.TBaseRuteFig::GetBox(), box);
  s.MoveBy(10, 0);
  EXPECT_EQ(s.GetTearDrop(1)->GetStartPoint(), (TPoint{11, 1}));
  EXPECT_EQ(s.GetTearDrop(0)->GetStartPoint(), (TPoint{2, 2}));
  s.Rotate(10, 0, 90);
  // The turn is about (10, 0): the moved end (100010, 0) lies 100000 to the right of it and ends
  // up 100000 above it. The teardrop point (11, 1) goes from offset (1, 1) to (-1, 1), giving (9,
  // 1).
  EXPECT_EQ(s.GetEndPoint(), (TPoint{10, 100000}));
  EXPECT_EQ(s.GetTearDrop(0)->GetStartPoint(), (TPoint{2, 2}));
  EXPECT_EQ(s.GetTearDrop(1)->GetStartPoint(), (TPoint{9, 1}));
}

TEST(TrackSegTearDrops, FillsEndAndDegenerateStrokesCannotLoop) {
  FillShapeTestContext context;
  TTrackSeg s = Straight({100000, 0}, {600000, 0}, 20000);
  TDataTearDrop t;
  t.SetAnchor({0, 0});
  t.SetStartPoint({100000, 0});
  t.SetEndPoint({600000, 0});
  t.SetWidth(400000);
  const std::int32_t line = s.FillLineTearDrop(t, 1, 10000, 255);
  EXPECT_GT(line, 1);
  // The bound follows from strokes laid side by side: 400000 / 10000 = 40, with 2 to spare. A fill
  // that failed to move inward would exceed it or not return.
  EXPECT_LE(line, 400000 / 10000 + 2);
  t.SetKind(kTearDropArc);
  EXPECT_LE(s.FillArcTearDrop(t, 1, 10000, 255), 400000 / 10000 + 2);
  // A stroke of no width never moves inward; the fills stop all the same.
  EXPECT_LE(s.FillLineTearDrop(t, 1, 0, 255), 1);
  EXPECT_LE(s.FillArcTearDrop(t, 1, 0, 255), 1);
}

}  // namespace
}  // namespace board
