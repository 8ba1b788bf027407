/*
 * Checks a leader: a polyline with an arrow or a dot at its first point and a text label, framed
 * or not, at its last. Lay stores the shape, the label box and the points and then calls Update,
 * which places the other parts from them. The tests read those parts back, then cover hits, boxes,
 * contours, moves and copies. The drawing tests run on a recording canvas and look for call names
 * in its lines.
 */
#include "board/model/dimensions/Leader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// A leader through the given points with a label box of 2000000 x 500000.
void Lay(TLeader& leader, const std::vector<TPoint>& points, std::uint8_t shape = kLeaderFrameNone,
           std::uint8_t dot = 0) {
  leader.SetShape(shape);
  leader.SetDot(dot);
  leader.GetText()->SetBoxWidth(2000000);
  leader.GetText()->SetBoxHeight(500000);
  // The count has to come before the points, because SetPoint ignores an index past the current
  // count. Point indices start at 1, hence i + 1. Update runs last, once the label box and all
  // points are stored.
  leader.SetPointCount(static_cast<std::uint16_t>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) leader.SetPoint(points[i], static_cast<std::int32_t>(i + 1));
  leader.Update();
}

// The two polylines hold the same points in opposite order, so the last segment reaches the label
// from the left in one and from the right in the other.
const std::vector<TPoint> kRightward{{0, 0}, {5000000, 5000000}, {10000000, 5000000}};
const std::vector<TPoint> kLeftward{{10000000, 5000000}, {5000000, 5000000}, {0, 0}};

TEST(Leader, CreatedWithItsDefaults) {
  const TLeader leader;
  EXPECT_EQ(leader.GetString(), "String");
  EXPECT_EQ(leader.GetText()->GetHeight(), 3000000);
  EXPECT_EQ(leader.GetFontKind(), 0);
  EXPECT_EQ(leader.GetHeight(), 9000000);
  // The frame's radius is half the leader's height, 9000000 / 2, and its end angle of 3600000 is a
  // full turn in ten-thousandths of a degree.
  EXPECT_EQ(leader.GetFrameArc().GetRadius(), 4500000);
  EXPECT_EQ(leader.GetFrameArc().GetEndAngle(), 3600000);
  EXPECT_EQ(leader.GetDotCircle().GetRadius(), 200000);
  EXPECT_EQ(leader.GetFrameRect().GetKeepout(), 1);
  EXPECT_EQ(leader.GetPointCount(), 0);
}

struct PlacementCase {
  const char* name;
  const std::vector<TPoint>* points;
  std::uint8_t shape;
  TPoint label;
};

TEST(Leader, LabelAndFrameStandOnTheSideThePolylineDoesNotComeFrom) {
  // A frame touches the last point with its near side, and the label is centred in it. From the
  // left, the centre is 10000000 + 4500000 = 14500000, so the 2000000 x 500000 label starts at
  // (14500000 - 1000000, 5000000 + 250000) = (13500000, 5250000). From the right the centre is at
  // -4500000, and without a frame the label starts one box width before the point.
  const PlacementCase cases[] = {
      // Arriving from the left: the text starts at the last point.
      {"from the left, no frame", &kRightward, kLeaderFrameNone, {10000000, 5000000}},
      {"from the left, round frame", &kRightward, kLeaderFrameRound, {13500000, 5250000}},
      // Arriving from the right: the text ends at the last point.
      {"from the right, no frame", &kLeftward, kLeaderFrameNone, {-2000000, 0}},
      {"from the right, round frame", &kLeftward, kLeaderFrameRound, {-5500000, 250000}},
      {"from the right, square frame", &kLeftward, kLeaderFrameSquare, {-5500000, 250000}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    TLeader leader;
    Lay(leader, *c.points, c.shape);
    EXPECT_EQ(leader.GetText()->GetLocation(), c.label);
    EXPECT_EQ(leader.GetArrow().GetTip(), (*c.points)[0]);
    EXPECT_EQ(leader.GetArrow().GetTail(), (*c.points)[1]);
  }

  TLeader round;
  Lay(round, kLeftward, kLeaderFrameRound);
  EXPECT_EQ(round.GetFrameArc().GetCenter(), (TPoint{-4500000, 0}));
  TLeader square;
  Lay(square, kLeftward, kLeaderFrameSquare);
  EXPECT_EQ(square.GetFrameRect().GetCorner1(), (TPoint{-9000000, 4500000}));
  EXPECT_EQ(square.GetFrameRect().GetCorner2(), (TPoint{0, -4500000}));
  EXPECT_EQ(square.GetFrameRect().GetCorner3(), (TPoint{-9000000, -4500000}));
}

TEST(Leader, TheBoxLeavesTheLabelOutButTheDrawnBoxTakesIt) {
  TLeader leader;
  Lay(leader, kRightward);
  // The label's cell hangs from (10000000, 5000000), 2000000 wide and 500000
  // high: only its right side stands out of the lines' box.
  const TRect box = leader.GetBox();
  // The lines alone end at 10050000, so the label's 12000000 can come only from DimensionDrawnBox.
  EXPECT_LT(box.Right, 12000000);
  EXPECT_EQ(DimensionDrawnBox(leader), (TRect{box.Left, box.Top, 12000000, box.Bottom}));
  TLeader one;
  Lay(one, {{0, 0}});  // draws nothing: no label either
  EXPECT_EQ(DimensionDrawnBox(one), one.GetBox());
}

TEST(Leader, DotInsteadOfArrow) {
  TLeader leader;
  Lay(leader, kRightward, kLeaderFrameNone, 1);
  EXPECT_EQ(leader.GetDotCircle().GetCenter(), (TPoint{0, 0}));
  // The first segment takes the arrow's place and runs the same way, from the second point to the
  // first. The arrow's tail is the telling check: a placed arrow would have it at (5000000,
  // 5000000).
  EXPECT_EQ(leader.GetFirstSegment().GetStartPoint(), (TPoint{5000000, 5000000}));
  EXPECT_EQ(leader.GetFirstSegment().GetEndPoint(), (TPoint{0, 0}));
  EXPECT_EQ(leader.GetArrow().GetTip(), (TPoint{0, 0}));  // never set
  EXPECT_EQ(leader.GetArrow().GetTail(), (TPoint{0, 0}));
}

TEST(Leader, FewerThanTwoPointsLeaveEverythingAsItWas) {
  TLeader leader;
  Lay(leader, {{7, 8}});
  EXPECT_EQ(leader.GetText()->GetLocation(), (TPoint{0, 0}));
  EXPECT_EQ(leader.GetArrow().GetTip(), (TPoint{0, 0}));
}

TEST(Leader, PointsAndStrings) {
  TLeader leader;
  leader.SetPoint({1, 1}, 1);  // no points yet: ignored
  leader.SetPointCount(2);
  leader.SetPoint({5, 6}, 2);
  leader.SetPoint({9, 9}, 3);  // past the end: ignored
  leader.SetPoint({9, 9}, 0);
  EXPECT_EQ(leader.GetPoints(), (std::vector<TPoint>{{0, 0}, {5, 6}}));
  EXPECT_EQ(leader.GetPoint(2), (TPoint{5, 6}));
  // Reading past the end gives a zero point instead of failing.
  EXPECT_EQ(leader.GetPoint(3), (TPoint{0, 0}));

  leader.SetString("string");  // a change of case alone
  EXPECT_EQ(leader.GetString(), "String");
  leader.SetString("Note");
  EXPECT_EQ(leader.GetString(), "Note");
  leader.SetFontKind(1);
  EXPECT_EQ(leader.GetText()->GetFont().Name, "Ms Sans Serif");
  EXPECT_EQ(leader.GetFontKind(), 1);
}

TEST(Leader, SettersAndAssignDataResizeTheFrameAndDot) {
  TLeader source;
  // 6000001 / 2 = 3000000.5 rounds to the even 3000000. The dot's radius is likewise half its
  // size, and the arrow's line width also goes to the frame.
  source.SetHeight(6000001);  // a half rounds to even
  source.SetDotSize(1000000);
  source.SetArrowLineWidth(300000);
  source.SetArrowSize(3000000);
  EXPECT_EQ(source.GetFrameArc().GetRadius(), 3000000);
  EXPECT_EQ(source.GetDotCircle().GetRadius(), 500000);
  EXPECT_EQ(source.GetFrameArc().GetWidth(), 300000);
  EXPECT_EQ(source.GetArrow().GetSize(), 3000000);
  Lay(source, kLeftward, kLeaderFrameRound);

  TLeader copy;
  // AssignData resizes the frame and lays out again: the polyline arrives at (0, 0) from the
  // right, so a radius of 3000000 puts the centre at x = -3000000.
  copy.AssignData(&source);
  EXPECT_EQ(copy.GetHeight(), 6000001);
  EXPECT_EQ(copy.GetFrameArc().GetRadius(), 3000000);
  EXPECT_EQ(copy.GetDotCircle().GetRadius(), 500000);
  EXPECT_EQ(copy.GetFirstSegment().GetWidth(), 300000);
  EXPECT_EQ(copy.GetArrow().GetSize(), 3000000);
  EXPECT_EQ(copy.GetPoints(), kLeftward);
  EXPECT_EQ(copy.GetFrameArc().GetCenter(), (TPoint{-3000000, 0}));

  TLeader all;
  all.AssignAll(&source);
  EXPECT_EQ(all.GetFrameArc().GetRadius(), 3000000);
  EXPECT_EQ(all.GetText()->GetLocation(), source.GetText()->GetLocation());
}

TEST(Leader, HitTestLabelFirstSegmentAndFurtherSegments) {
  // The label covers x 13500000 to 15500000 and y 4750000 to 5250000 inside its frame. The frame
  // itself is no target: (14500000, 9500000) lies exactly on the circle and misses. (7500000,
  // 5200000) is 150000 from the segment's edge, so it needs the distance of 200000.
  struct Hit {
    const char* name;
    std::uint8_t dot;
    TPoint point;
    std::int32_t distance;
    bool hit;
  } hits[] = {
      {"label in its frame", 0, {14000000, 5000000}, 0, true},
      {"arrow shaft", 0, {2500000, 2500000}, 0, true},
      {"dot's segment", 1, {2500000, 2500000}, 0, true},
      {"further segment", 0, {7500000, 5000000}, 0, true},
      {"beside a segment", 0, {7500000, 5200000}, 0, false},
      {"beside a segment within the distance", 0, {7500000, 5200000}, 200000, true},
      {"on the frame only", 0, {14500000, 9500000}, 0, false},
      {"far away", 1, {-5000000, -5000000}, 0, false},
  };
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.name);
    TLeader leader;
    Lay(leader, kRightward, kLeaderFrameRound, h.dot);
    leader.UpdateOutline(nullptr, nullptr);
    EXPECT_EQ(leader.HitTest(h.point, h.distance), h.hit);
  }
}

TEST(Leader, BoxTakesSegmentsAndFrameButNotTheLabel) {
  TLeader plain;
  Lay(plain, kRightward);
  // The label reaches 12000000; the last segment ends at 10000000 plus half its width.
  EXPECT_EQ(plain.GetBox().Right, 10050000);
  EXPECT_EQ(plain.GetBox().Bottom, -50000);

  TLeader square;
  Lay(square, kRightward, kLeaderFrameSquare);
  // The frame supplies the top and right side, with no line width added; the first point supplies
  // the left and bottom, at half the segment's width.
  EXPECT_EQ(square.GetBox(), (TRect{-50000, 9500000, 19000000, -50000}));

  TLeader dot;
  Lay(dot, kRightward, kLeaderFrameNone, 1);
  EXPECT_EQ(dot.GetBox().Left, -200001);  // the dot's square, widened by 1
}

TEST(Leader, CollectLinesIsOneContourOfTheSegments) {
  TLeader leader;
  Lay(leader, kRightward);
  std::vector<std::unique_ptr<TPCBBoardOutLine>> list;
  leader.CollectLines(list);
  ASSERT_EQ(list.size(), 1u);
  // Three points make two lines. GetLine counts from 0, while the lines' own numbers start at 1.
  ASSERT_EQ(list[0]->GetLineCount(), 2);
  EXPECT_EQ(list[0]->GetLine(0)->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(list[0]->GetLine(1)->GetEndPoint(), (TPoint{10000000, 5000000}));
  EXPECT_EQ(list[0]->GetLine(1)->GetNumber(), 2);
  EXPECT_EQ(list[0]->GetLine(1)->GetIsArc(), 0);
}

TEST(Leader, MoveAndRotate) {
  TLeader leader;
  Lay(leader, kRightward, kLeaderFrameRound);
  leader.MoveBy(100, -200);
  EXPECT_EQ(leader.GetPoint(3), (TPoint{10000100, 4999800}));
  EXPECT_EQ(leader.GetArrow().GetTip(), (TPoint{100, -200}));
  EXPECT_EQ(leader.GetFrameArc().GetCenter(), (TPoint{14500100, 4999800}));
  EXPECT_EQ(leader.GetText()->GetLocation(), (TPoint{13500100, 5249800}));

  TLeader turned;
  Lay(turned, kRightward);
  // The quarter turn takes each (x, y) to (-y, x). The label's anchor goes with the last point,
  // from (10000000, 5000000) to (-5000000, 10000000), and its text turns as well.
  turned.Rotate(0, 0, 90);
  EXPECT_EQ(turned.GetPoint(2), (TPoint{-5000000, 5000000}));
  EXPECT_EQ(turned.GetArrow().GetTail(), (TPoint{-5000000, 5000000}));
  EXPECT_EQ(turned.GetText()->GetLocation(), (TPoint{-5000000, 10000000}));
  EXPECT_EQ(turned.GetText()->GetRotation(), 900000);
}

// ---- drawing ----

class LeaderContext : public ::testing::Test, protected FillShapeTestContext {
 protected:
  // The context holds the address of mode_, a member, so the mode lives as long as the fixture.
  LeaderContext() { DrawingContext.CurrentDrawMode = &mode_; }
  bool Drew(const char* figure) const {
    for (const std::string& line : buffer_.Lines())
      if (line.rfind(figure, 0) == 0) return true;
    return false;
  }
  TPCBDrawMode mode_;
};

TEST_F(LeaderContext, DotTakesTheCoordinatesDisplayMode) {
  TLeader leader;
  Lay(leader, kRightward, kLeaderFrameNone, 1);
  leader.Draw(1, 0);
  EXPECT_TRUE(Drew("Ellipse"));
  buffer_.Clear();
  // Hiding coordinates removes the dot alone; the segments are still drawn.
  mode_.SetCoordinatesMode(dmHidden);
  leader.Draw(1, 0);
  EXPECT_FALSE(Drew("Ellipse"));
  EXPECT_TRUE(Drew("LineTo"));
}

TEST_F(LeaderContext, NothingIsDrawnWithOnePoint) {
  TLeader leader;
  Lay(leader, {{0, 0}});
  leader.Draw(1, 0);
  leader.Draw(0, 0);
  EXPECT_TRUE(buffer_.Lines().empty());
  EXPECT_TRUE(window_.Lines().empty());
}

}  // namespace
}  // namespace board
