// Run outlines of joined track segments: straight continuations, bends with a
// crossing on the inner side and a round joint on the outer, snapping to the
// axes, and vias taken in at the ends but not after the first segment.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/model/document/TrackOutline.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/TearDrop.h"

namespace board {
namespace {

// Clearance 10 mil and pour width 10 mil: growth 150000; a 10-mil segment has
// half width 200000 in the outline.
constexpr std::int32_t kGrowth = 150000;
constexpr std::int32_t kWidth = 100000;

TEST(TrackOutline, CollinearRunHasNoJointPoints) {
  const std::vector<TRunLine> run = {{{0, 0}, {1000000, 0}, kWidth}, {{1000000, 0}, {2000000, 0}, kWidth}};
  std::vector<TSidePoint> left, right;
  ChainSides(run, kGrowth, nullptr, left, right);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].Point, (TPoint{0, 200000}));
  EXPECT_EQ(left[1].Point, (TPoint{2000000, 200000}));
  EXPECT_EQ(right[1].Point, (TPoint{2000000, -200000}));

  TPCBBoardOutLine contour;
  ASSERT_TRUE(BuildRunOutline(left, right, contour));
  ASSERT_EQ(contour.GetLineCount(), 4);  // side, end cap, side, start cap
  EXPECT_EQ(contour.GetLine(0)->GetIsArc(), 0);
  EXPECT_EQ(contour.GetLine(1)->GetIsArc(), 1);
  EXPECT_EQ(contour.GetLine(1)->GetRadius(), 200000);
  EXPECT_EQ(contour.GetLine(1)->GetCenterPoint(), (TPoint{2000000, 0}));
  EXPECT_EQ(contour.GetLine(3)->GetEndPoint(), (TPoint{0, 200000}));

  TPCBBoardOutLine none;
  EXPECT_FALSE(BuildRunOutline({}, right, none));
  EXPECT_EQ(none.GetLineCount(), 0);
}

TEST(TrackOutline, RightAngleBend) {
  const std::vector<TRunLine> run = {{{0, 0}, {1000000, 0}, kWidth}, {{1000000, 0}, {1000000, 1000000}, kWidth}};
  std::vector<TSidePoint> left, right;
  ChainSides(run, kGrowth, nullptr, left, right);
  // Inner (left) side: one plain corner.
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[1].ArcFlag, 0);
  EXPECT_EQ(left[1].Point, (TPoint{800000, 200000}));
  // Outer side: two arc points of radius 200000 about the joint.
  ASSERT_EQ(right.size(), 4u);
  EXPECT_EQ(right[1].Point, (TPoint{1000000, -200000}));
  EXPECT_EQ(right[2].Point, (TPoint{1200000, 0}));
  EXPECT_EQ(right[1].Radius, 200000);
  EXPECT_EQ(right[2].Centre, (TPoint{1000000, 0}));
  TPCBBoardOutLine contour;
  ASSERT_TRUE(BuildRunOutline(left, right, contour));
  // Left: two lines; end cap; right back: line, joint arc, line; start cap.
  ASSERT_EQ(contour.GetLineCount(), 7);
  const TBasicLine* joint = contour.GetLine(4);
  EXPECT_EQ(joint->GetIsArc(), 1);
  EXPECT_EQ(joint->GetStartPoint(), (TPoint{1200000, 0}));
  EXPECT_EQ(joint->GetEndPoint(), (TPoint{1000000, -200000}));
}

TEST(TrackOutline, OddJointsAreMarked) {
  // A turn back on itself: the sides neither continue nor cross.
  const std::vector<TRunLine> back = {{{0, 0}, {1000000, 0}, kWidth}, {{1000000, 0}, {0, 0}, kWidth}};
  std::vector<std::uint8_t> marks;
  MarkOddJoints(back, kGrowth, marks);
  EXPECT_EQ(marks, (std::vector<std::uint8_t>{1, 0}));

  // A bend is not odd; after an unmarked segment the later one is marked.
  const std::vector<TRunLine> run = {{{0, 0}, {1000000, 0}, kWidth},
                                     {{1000000, 0}, {1000000, 1000000}, kWidth},
                                     {{1000000, 1000000}, {1000000, 0}, kWidth}};
  marks.clear();
  MarkOddJoints(run, kGrowth, marks);
  EXPECT_EQ(marks, (std::vector<std::uint8_t>{0, 0, 1}));
}

TEST(TrackOutline, ArcSegmentsBecomeArcs) {
  TDataTrackSeg segment;
  segment.SetIsArc(1);
  segment.SetArcDirection(1);  // runs reversed: the arc goes from its end to its start
  segment.SetStartPoint({0, 100000});
  segment.SetEndPoint({100000, 0});
  segment.SetWidth(kWidth);
  segment.SetRadius(100000);
  TPCBArc arc;
  SegmentToArc(segment, arc);
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{100000, 0}));
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{0, 100000}));
  EXPECT_EQ(arc.GetStartAngle(), 0);
  EXPECT_EQ(arc.GetEndAngle(), 900000);
  EXPECT_EQ(arc.GetWidth(), kWidth);
}

TEST(TrackOutline, NearlyAxisLinesSnap) {
  std::vector<TRunLine> run = {{{0, 0}, {8000, 3000000}, kWidth}, {{8000, 3000000}, {500000, 3000000}, kWidth},
                               {{500000, 3000000}, {500000, 3005000}, kWidth}};
  SegmentsToLines(run);
  ASSERT_EQ(run.size(), 2u);  // the last became a point
  EXPECT_EQ(run[0].End, (TPoint{0, 3000000}));
  EXPECT_EQ(run[1].Start, (TPoint{0, 3000000}));

  const auto runs = SplitIntoChains({{{0, 0}, {1, 0}, 1}, {{1, 0}, {2, 0}, 1}, {{5, 5}, {6, 5}, 1}});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].size(), 2u);
}

TEST(TrackOutline, ViasAtTheEndsButNotAfterTheFirstSegment) {
  // A via of X size 600000: grown radius 150000 + 300000 = 450000 > 200000.
  const std::vector<TRunLine> run = {{{0, 0}, {2000000, 0}, kWidth}, {{2000000, 0}, {2000000, 2000000}, kWidth}};
  std::vector<TRunVia> vias = {{{0, 0}, 450000, 0}, {{2000000, 0}, 450000, 0}};
  std::vector<TSidePoint> left, right;
  ChainSides(run, kGrowth, &vias, left, right);
  EXPECT_EQ(vias[0].PourMark, 1);
  EXPECT_EQ(vias[1].PourMark, 0);  // the joint after the first segment takes no via
  EXPECT_EQ(left.front().Radius, 450000);
  EXPECT_EQ(left.front().Centre, (TPoint{0, 0}));
  EXPECT_EQ(left.front().Point.Y, 200000);  // on the side line, on the via's circle
  EXPECT_EQ(left.front().Point.X, 403113);  // the root of 450000^2 - 200000^2
}

// A teardrop of width 600000 from the pad centre (0, 0), its base at 400000,
// its tip at (1000000, 0), on a 10-mil segment: the flank lines run from
// (400000, +-250000) to the tip and their outline is closed and straight-sided.
TEST(TrackOutline, TearDropOutline) {
  TDataTearDrop drop;
  drop.SetAnchor({0, 0});
  drop.SetStartPoint({400000, 0});
  drop.SetEndPoint({1000000, 0});
  drop.SetWidth(600000);
  drop.SetKind(kTearDropArc);
  TPCBBoardOutLine contour;
  ASSERT_TRUE(TearDropOutline(drop, kWidth, kGrowth, contour));
  const std::int32_t n = contour.GetLineCount();
  ASSERT_GE(n, 6);
  std::int32_t maxX = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const TBasicLine& element = *contour.GetLine(i);
    EXPECT_EQ(element.GetIsArc(), 0) << i;
    EXPECT_EQ(element.GetEndPoint(), contour.GetLine((i + 1) % n)->GetStartPoint()) << i;
    maxX = std::max(maxX, element.GetEndPoint().X);
  }
  // The upper flank's outer side starts 200000 off (400000, 250000), square to
  // the flank (direction (600000, -250000)).
  const TPoint first = contour.GetLine(0)->GetStartPoint();
  EXPECT_NEAR(first.X, 400000 + 76923, 2);
  EXPECT_NEAR(first.Y, 250000 + 184615, 2);
  EXPECT_GT(maxX, 1000000);
  EXPECT_LE(maxX, 1200000);

  drop.SetKind(0);
  TPCBBoardOutLine none;
  EXPECT_FALSE(TearDropOutline(drop, kWidth, kGrowth, none));
  EXPECT_EQ(none.GetLineCount(), 0);
}

}  // namespace
}  // namespace board
