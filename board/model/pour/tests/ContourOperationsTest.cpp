/*
 * Checks the geometry under the copper pour: arcs turned into polylines, points where elements
 * cross or touch, cutting elements at those points, cutting arcs at the quadrant points and
 * dropping loops. A test builds a contour from pieces given in travel order, runs an operation
 * that changes it in place, and reads the elements back by index. The cutting tests put cross and
 * touch points on an element by hand, and the split then consumes them. Where a split works by
 * number, SortByNumber may have to run before an index means a position along the contour.
 * Coordinates are integers, so expected points are compared exactly, apart from one polyline
 * corner that is allowed one unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "board/model/pour/ContourCutting.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/QuadrantCut.h"
#include "board/model/pour/tests/ContourFixtures.h"
#include "board/model/shapes/PCBShapeProtocol.h"

namespace board {
namespace {

using testing::MakeContour;
using testing::MakeElement;
using testing::Piece;
using testing::Square;

// Lies about 2e-11 below pi. At radius 1000000, the largest it is used with here, that moves a
// point by well under a thousandth of a unit, so rounded coordinates are not affected.
constexpr double kPi = 3.14159265357;

// The polygon without its repeated points (an arc repeats its start).
std::vector<TPoint> Distinct(const std::vector<TPoint>& points) {
  std::vector<TPoint> out;
  for (const TPoint& p : points) {
    // Drops a point only when it equals the one just kept. The closing point equals the first but
    // is not next to it, so a closed polygon still ends with its first point.
    if (out.empty() || out.back() != p) out.push_back(p);
  }
  return out;
}

TEST(ContourPolygonTest, SegmentCountGrowsWithTheRadius) {
  // The rows stand in pairs on both sides of a limit, and the limit itself belongs to the smaller
  // count: 100000 gives 8 segments, 100001 gives 16.
  const std::vector<std::pair<std::int32_t, std::int32_t>> rows = {
      {100000, 8}, {100001, 16}, {500000, 16}, {500001, 24}, {1000000, 24}, {1000001, 32}};
  for (const auto& [radius, count] : rows) EXPECT_EQ(GetSegmentCount(radius), count) << radius;
}

TEST(ContourPolygonTest, ArcPolylineCorners) {
  std::vector<TPoint> quarter;
  ArcToPolyline(50000, {0, 0}, 0.0, kPi / 2, quarter);
  ASSERT_EQ(quarter.size(), 4u);
  // With 8 segments to the turn, a quarter takes two steps of 45 degrees and comes out as its
  // start, two corners and its end. The first corner sits at 22.5 degrees, at distance 50000 /
  // cos(11.25) = 50980 from the centre, which rounds to (47099, 19509).
  const double d = 50000 / std::cos(kPi / 16);
  EXPECT_EQ(quarter[0], (TPoint{50000, 0}));
  EXPECT_EQ(quarter[1], (TPoint{static_cast<std::int32_t>(std::lround(d * std::cos(kPi / 8))),
                               static_cast<std::int32_t>(std::lround(d * std::sin(kPi / 8)))}));
  EXPECT_EQ(quarter[3], (TPoint{0, 50000}));

  std::vector<TPoint> narrow;
  ArcToPolyline(50000, {0, 0}, 0.0, kPi / 6, narrow);
  ASSERT_EQ(narrow.size(), 3u);
  // A sweep of 30 degrees is less than one step and leaves a single corner, halfway at 15 degrees.
  // Its distance 50000 / cos(15) puts it at X = 50000, Y = 13397, where the tangents at the two
  // ends meet.
  const double m = 50000 / std::cos(kPi / 12);
  EXPECT_NEAR(narrow[1].X, m * std::cos(kPi / 12), 1);
  EXPECT_NEAR(narrow[1].Y, m * std::sin(kPi / 12), 1);
}

TEST(ContourPolygonTest, ArcOutlineRepeatsItsEnds) {
  // Each end is a radius-0 half turn: as many copies as ArcToPolyline gives for it.
  std::vector<TPoint> cap;
  ArcToPolyline(0, {5, 5}, 0.0, kPi, cap);
  // At radius 0 the corners collapse onto the centre, yet their number stays that of a half turn:
  // four steps and the two ends make 6 equal points.
  ASSERT_EQ(cap, std::vector<TPoint>(6, TPoint{5, 5}));
  TBasicLine arc = MakeElement({{1000000, 0}, {0, 1000000}, 1, {0, 0}, 1000000, 1});
  BuildOutline(arc);
  std::vector<TPoint> polyline;
  ArcToPolyline(1000000, {0, 0}, 0.0, kPi / 2, polyline);
  const std::vector<TPoint>& outline = arc.GetOutlinePoints();
  // Two caps of 6 points and the polyline taken twice make up the outline. The checks below fix
  // the layout: the start cap comes first, the arc's end point follows the first polyline, and the
  // last point is the polyline's start, so the second copy runs backwards.
  ASSERT_EQ(outline.size(), 12 + 2 * polyline.size());
  EXPECT_EQ(std::vector<TPoint>(outline.begin(), outline.begin() + 6), std::vector<TPoint>(6, TPoint{1000000, 0}));
  EXPECT_EQ(outline[6 + polyline.size()], (TPoint{0, 1000000}));
  EXPECT_EQ(outline.back(), polyline.front());
}

TEST(ContourPolygonTest, VerticesFollowTheArcsAndClose) {
  // A line along the x axis and a clockwise half circle back above it.
  auto contour = MakeContour({{{0, 0}, {1000000, 0}}, {{1000000, 0}, {0, 0}, 1, {500000, 0}, 500000, 1}});
  BuildVertices(*contour);
  EXPECT_EQ(contour->GetVertices().front(), (TPoint{0, 0}));
  EXPECT_EQ(contour->GetVertices().back(), (TPoint{0, 0}));
  // Without this step the arc's repeated start would sit between the corner v[1] and the arc's
  // first polyline corner, and the loop's strict test for Y above 0 would fail on it.
  const std::vector<TPoint> v = Distinct(contour->GetVertices());
  ASSERT_GE(v.size(), 4u);
  EXPECT_EQ(v[1], (TPoint{1000000, 0}));
  // The arc runs counter-clockwise from (1000000,0) over the top: x falls, y above 0.
  for (std::size_t i = 2; i + 1 < v.size(); ++i) {
    EXPECT_LE(v[i].X, v[i - 1].X);
    EXPECT_GT(v[i].Y, 0);
  }
  // This point lies 400000 above the arc's centre, within its radius of 500000, while the next one
  // is just below the straight edge.
  EXPECT_TRUE(ContainsPointPoly(*contour, {500000, 400000}));
  EXPECT_FALSE(ContainsPointPoly(*contour, {500000, -10}));

  // The same half circle run clockwise from the left end gives its corners in
  // clockwise order: over the top from left to right.
  auto clockwise = MakeContour({{{0, 0}, {1000000, 0}, 1, {500000, 0}, 500000, 0}, {{1000000, 0}, {0, 0}}});
  BuildVertices(*clockwise);
  const std::vector<TPoint> w = Distinct(clockwise->GetVertices());
  ASSERT_GE(w.size(), 4u);
  // Skips the start (0,0) and the last two points, (1000000,0) and the closing (0,0), which lie on
  // the straight edge where Y is 0.
  for (std::size_t i = 1; i + 2 < w.size(); ++i) {
    EXPECT_GT(w[i].Y, 0) << i;
    EXPECT_GE(w[i].X, w[i - 1].X) << i;
  }
}

TEST(ContourPolygonTest, GrowByZeroTurnsArcsIntoTheirPolyline) {
  auto contour = MakeContour({{{0, 0}, {1000000, 0}}, {{1000000, 0}, {0, 0}, 1, {500000, 0}, 500000, 1}});
  BuildVertices(*contour);
  const std::vector<TPoint> before = contour->GetVertices();
  // Growing by 0 moves nothing, so what remains visible is the other effect of the call: the arc
  // is replaced by lines between its polyline corners, one line for each distinct vertex.
  ASSERT_TRUE(GrowByPolygon(*contour, 0));
  EXPECT_FALSE(contour->HasArc());
  EXPECT_TRUE(testing::IsClosedChain(*contour));
  std::vector<TPoint> distinct;
  for (const TPoint& p : before) {
    // Searches the whole list, unlike Distinct, because the closing point repeats the first one
    // and would otherwise be counted as one line too many.
    if (std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
  }
  EXPECT_EQ(contour->GetLineCount(), static_cast<std::int32_t>(distinct.size()));
  TPCBBoardOutLine empty;
  // A contour with no elements cannot be grown, and the result says so.
  EXPECT_FALSE(GrowByPolygon(empty, 100));
}

TEST(ElementCrossingTest, CrossingsTouchesAndOverlaps) {
  TBasicLine a = MakeElement({{0, 0}, {1000000, 1000000}});
  TBasicLine b = MakeElement({{0, 1000000}, {1000000, 0}});
  // The crossing is recorded on both elements, not only on the first.
  CrossElement(a, &b);
  EXPECT_EQ(a.GetCrossPoints(), (std::vector<TPoint>{{500000, 500000}}));
  EXPECT_EQ(b.GetCrossPoints(), (std::vector<TPoint>{{500000, 500000}}));
  EXPECT_TRUE(TouchesElement(a, b));

  TBasicLine c = MakeElement({{1000000, 1000000}, {2000000, 1000000}});
  // c starts exactly where a ends. A shared end counts as a touch, not as a crossing, and
  // TouchesElement answers false for it, although it answered true for the crossing inside a and
  // b. The point lists are read from c because a has already taken part in a crossing.
  CrossElement(a, &c);
  EXPECT_EQ(c.GetTouchPoints(), (std::vector<TPoint>{{1000000, 1000000}}));
  EXPECT_TRUE(c.GetCrossPoints().empty());
  EXPECT_FALSE(TouchesElement(a, c));

  TBasicLine d = MakeElement({{0, 0}, {1000000, 0}});
  TBasicLine e = MakeElement({{500000, 0}, {1500000, 0}});
  TPoint p1{0, 0}, p2{0, 0};
  // The lines share the x axis from 500000 to 1000000. The ends of that stretch come back through
  // p1 and p2, and either order is accepted.
  CrossElementEx(d, &e, p1, p2);
  EXPECT_EQ(e.GetOverlapping(), 1);
  EXPECT_TRUE((p1 == TPoint{500000, 0} && p2 == TPoint{1000000, 0}) || (p1 == TPoint{1000000, 0} && p2 == TPoint{500000, 0}));

  // A line tangent to an arc in the arc's interior is a touch.
  TBasicLine arc = MakeElement({{10000000, 0}, {-10000000, 0}, 1, {0, 0}, 10000000, 1});
  TBasicLine tangent = MakeElement({{-5000000, 10000000}, {5000000, 10000000}});
  CrossElement(arc, &tangent);
  EXPECT_TRUE(arc.GetCrossPoints().empty());
  EXPECT_EQ(arc.GetTouchPoints(), (std::vector<TPoint>{{0, 10000000}}));
}

TEST(ElementCrossingTest, SortedInsertionFollowsTheTravel) {
  TBasicLine line = MakeElement({{100, 0}, {0, 0}});
  // The line runs from x = 100 down to 0, so the order kept is the distance from its start, not
  // rising x: 70, 50, 30.
  for (std::int32_t x : {30, 70, 50}) InsertCrossPointSorted(line, {x, 0});
  EXPECT_EQ(line.GetCrossPoints(), (std::vector<TPoint>{{70, 0}, {50, 0}, {30, 0}}));

  TBasicLine ccw = MakeElement({{1000, 0}, {-1000, 0}, 1, {0, 0}, 1000, 1});
  TBasicLine cw = MakeElement({{-1000, 0}, {1000, 0}, 1, {0, 0}, 1000, 0});
  // Both arcs cover the same upper half circle in opposite directions, so the same three
  // insertions must end in reversed lists. The points at 707 are rounded and lie slightly off the
  // circle, which the sort has to bear.
  for (const TPoint p : {TPoint{0, 1000}, TPoint{707, 707}, TPoint{-707, 707}}) {
    InsertCrossPointSorted(ccw, p);
    InsertCrossPointSorted(cw, p);
  }
  EXPECT_EQ(ccw.GetCrossPoints(), (std::vector<TPoint>{{707, 707}, {0, 1000}, {-707, 707}}));
  EXPECT_EQ(cw.GetCrossPoints(), (std::vector<TPoint>{{-707, 707}, {0, 1000}, {707, 707}}));
}

TEST(ElementCrossingTest, SelfCrossingOfAFigureEight) {
  // Two triangles joined where the edges (0,0)-(200,200) and (200,0)-(0,200) cross.
  auto eight = MakeContour({{{0, 0}, {2000000, 2000000}}, {{2000000, 2000000}, {2000000, 0}}, {{2000000, 0}, {0, 2000000}}, {{0, 2000000}, {0, 0}}});
  TPoint at{0, 0};
  ASSERT_TRUE(FindSelfCrossing(*eight, at));
  // The point reported is the start of the third element, one of the crossing pair, and not the
  // crossing itself, which lies at (1000000,1000000).
  EXPECT_EQ(at, (TPoint{2000000, 0}));
  ASSERT_TRUE(ResolveSelfCrossings(*eight));
  // Cutting both diagonals at their crossing adds two elements to the four, and the first now ends
  // at the crossing.
  EXPECT_EQ(eight->GetLineCount(), 6);
  EXPECT_EQ(eight->GetLine(0)->GetEndPoint(), (TPoint{1000000, 1000000}));

  auto square = MakeContour(Square(0, 0, 100, 100));
  EXPECT_FALSE(FindSelfCrossing(*square, at));
  EXPECT_FALSE(ResolveSelfCrossings(*square));
}

TEST(ElementCrossingTest, FillLineCrossings) {
  const TBasicLine line = MakeElement({{0, 0}, {0, 100}});
  TPoint a{0, 0}, b{0, 0};
  EXPECT_EQ(CrossSegment(line, {-50, 40}, {50, 40}, a, b), 1);
  EXPECT_EQ(a, (TPoint{0, 40}));
  // This segment starts at x = 10 and never reaches the line at x = 0; its extension would.
  EXPECT_EQ(CrossSegment(line, {10, 40}, {50, 40}, a, b), 0);
  const TBasicLine arc = MakeElement({{1000, 0}, {-1000, 0}, 1, {0, 0}, 1000, 1});
  EXPECT_EQ(CrossSegment(arc, {-2000, 500}, {2000, 500}, a, b), 2);
  // The circle is met at this height too, but on its lower half, which the arc does not cover. At
  // Y = 500 both meetings, near x = 866 and -866, lie on the arc.
  EXPECT_EQ(CrossSegment(arc, {-2000, -500}, {2000, -500}, a, b), 0);
}

TEST(ContourCuttingTest, NumberedCutOfALine) {
  auto contour = MakeContour({{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {0, 0}}});
  TBasicLine& first = *contour->GetLine(0);
  // Cross and touch points are merged for the cut: 70 and 30 turn the line into 0-30, 30-70 and
  // 70-100.
  first.GetCrossPoints() = {{70, 0}};
  first.GetTouchPoints() = {{30, 0}, {0, 0}};  // its own start is ignored
  SplitAllAtPoints(*contour, 0);
  contour->SortByNumber();
  ASSERT_EQ(contour->GetLineCount(), 5);
  EXPECT_EQ(testing::Starts(*contour), (std::vector<TPoint>{{0, 0}, {30, 0}, {70, 0}, {100, 0}, {100, 100}}));
  EXPECT_EQ(contour->GetLine(3)->GetNumber(), 4);  // later elements pushed up by two
  // The cross flags tell the two sorts of cut apart. The cut at 30 came from a touch point and
  // leaves the first piece's end flag at 0, while the cut at 70 came from a cross point and marks
  // both pieces that meet there.
  EXPECT_EQ(contour->GetLine(0)->GetEndAtCross(), 0);
  EXPECT_EQ(contour->GetLine(1)->GetEndAtCross(), 1);
  EXPECT_EQ(contour->GetLine(2)->GetStartAtCross(), 1);
}

TEST(ContourCuttingTest, ArcsAreCutAlongTheirTravel) {
  // Counter-clockwise from 300 to 60 degrees: 330 comes before 10.
  const double r = 1000000;
  // Rounds in one place, so the same angle gives the identical point in the pieces, the cut points
  // and the expectations.
  auto polar = [&](double degrees) {
    return TPoint{static_cast<std::int32_t>(std::lround(r * std::cos(degrees * kPi / 180))),
                  static_cast<std::int32_t>(std::lround(r * std::sin(degrees * kPi / 180)))};
  };
  auto contour = MakeContour({{polar(300), polar(60), 1, {0, 0}, 1000000, 1}, {polar(60), polar(300)}});
  // Given in the wrong order on purpose: measured from the start at 300 degrees, 330 comes after
  // 30 degrees of travel and 10 after 70. Sorting by plain angle would cut at 10 first.
  contour->GetLine(0)->GetCrossPoints() = {polar(10), polar(330)};
  SplitAllAtPoints(*contour, 0);
  contour->SortByNumber();
  ASSERT_EQ(contour->GetLineCount(), 4);
  EXPECT_EQ(contour->GetLine(0)->GetEndPoint(), polar(330));
  EXPECT_EQ(contour->GetLine(1)->GetEndPoint(), polar(10));

  // A clockwise arc ends at the cut point nearest its start along its travel.
  auto cw = MakeContour({{polar(60), polar(300), 1, {0, 0}, 1000000, 0}, {polar(300), polar(60)}});
  cw->GetLine(0)->GetCrossPoints() = {polar(330), polar(10)};
  // No SortByNumber follows here: this split must leave the pieces at the right indices itself.
  // Clockwise from 60 degrees, 10 is reached after 50 degrees and 330 after 90.
  SplitInPlace(*cw, *cw->GetLine(0), 0);
  ASSERT_EQ(cw->GetLineCount(), 4);
  EXPECT_EQ(cw->GetLine(0)->GetEndPoint(), polar(10));
  EXPECT_EQ(cw->GetLine(1)->GetEndPoint(), polar(330));
  EXPECT_EQ(cw->GetLine(2)->GetEndPoint(), polar(300));
}

TEST(ContourCuttingTest, SplitAgainstMarksSharedEdges) {
  struct Row {
    const char* name;
    std::vector<Piece> other;
    std::uint8_t kind;
    std::uint8_t overlap;
  };
  const std::vector<Row> rows = {
      // Right-hand neighbour sharing the edge x = 100 from y 20 to 80: opposite ways.
      {"outside", Square(100, 20, 200, 80), 1, 1},
      // Inside, sharing part of the left edge: the same way.
      {"inside", Square(0, 20, 50, 80), 2, 1},
      // Only a corner in common.
      {"corner", Square(100, 100, 200, 200), 0, 0},
  };
  for (const Row& row : rows) {
    auto a = MakeContour(Square(0, 0, 100, 100));
    auto b = MakeContour(row.other);
    // Starts at a value no row expects, so the check below also shows that the call writes the
    // result.
    std::uint8_t overlap = 9;
    // Edges that run along each other or share a corner do not count as crossings, hence 0 for the
    // three rows.
    const std::int32_t crossings = SplitAgainst(*a, *b, overlap, 0);
    EXPECT_EQ(crossings, 0) << row.name;
    EXPECT_EQ(overlap, row.overlap) << row.name;
    std::int32_t marked = 0;
    for (std::int32_t i = 0; i < a->GetLineCount(); ++i) {
      if (a->GetLine(i)->GetOverlapKind() != 0) {
        EXPECT_EQ(a->GetLine(i)->GetOverlapKind(), row.kind) << row.name;
        ++marked;
      }
    }
    // Just one element of a may carry the mark, the one along the shared stretch from y 20 to 80.
    // In the corner row there is none.
    EXPECT_EQ(marked, row.kind == 0 ? 0 : 1) << row.name;
    EXPECT_TRUE(testing::IsClosedChain(*a)) << row.name;
    EXPECT_TRUE(testing::IsClosedChain(*b)) << row.name;
  }
}

TEST(QuadrantCutTest, FullCircleBecomesFourQuarters) {
  const std::int32_t r = 1000;
  auto circle = MakeContour({{{r, 0}, {-r, 0}, 1, {0, 0}, r, 1}, {{-r, 0}, {r, 0}, 1, {0, 0}, r, 1}});
  // The two halves meet at the left and right points already, so only the top and bottom points
  // add a cut, and the quarters stay in travel order.
  SplitArcsAtQuadrants(*circle);
  ASSERT_EQ(circle->GetLineCount(), 4);
  EXPECT_EQ(testing::Starts(*circle), (std::vector<TPoint>{{r, 0}, {0, r}, {-r, 0}, {0, -r}}));

  auto byNumber = MakeContour({{{r, 0}, {-r, 0}, 1, {0, 0}, r, 1}, {{-r, 0}, {r, 0}, 1, {0, 0}, r, 1}});
  SplitArcsAtQuadrantsByNumber(*byNumber);
  ASSERT_EQ(byNumber->GetLineCount(), 4);
  EXPECT_EQ(testing::Starts(*byNumber), (std::vector<TPoint>{{r, 0}, {0, r}, {-r, 0}, {0, -r}}));
  // The variant by number also flags the cut: the first quarter ends at a new cut point and
  // carries the cross mark there.
  EXPECT_EQ(byNumber->GetLine(0)->GetEndAtCross(), 1);
}

TEST(QuadrantCutTest, SnapsNearEndsAndLeavesQuarters) {
  const std::int32_t r = 100000;
  // A quarter arc whose end lies 60 units beside the top point, then two lines back.
  auto near = MakeContour({{{r, 0}, {60, r}, 1, {0, 0}, r, 1}, {{60, r}, {0, 0}}, {{0, 0}, {r, 0}}});
  // The end (60,100000) is moved to (0,100000) instead of leaving a tiny arc beside it. The next
  // line's start has to move along, or the chain would open.
  SplitArcsAtQuadrants(*near);
  ASSERT_EQ(near->GetLineCount(), 3);
  EXPECT_EQ(near->GetLine(0)->GetEndPoint(), (TPoint{0, r}));
  EXPECT_EQ(near->GetLine(1)->GetStartPoint(), (TPoint{0, r}));

  auto quarter = MakeContour({{{r, 0}, {0, r}, 1, {0, 0}, r, 1}, {{0, r}, {0, 0}}, {{0, 0}, {r, 0}}});
  SplitArcsAtQuadrantsByNumber(*quarter);
  // Ends that already lie on quadrant points give nothing to cut.
  EXPECT_EQ(quarter->GetLineCount(), 3);
}

TEST(QuadrantCutTest, LoneArcKeepsBothEnds) {
  // An arc outline of one element from 60 units beside the right point to the top
  // point, and the three quarters the other way round: each end snaps on its own.
  const std::int32_t r = 100000;
  // In a contour of one element the following element is the same element, so moving an end must
  // not drag the arc's own start along.
  auto quarter = MakeContour({{{r, 60}, {0, r}, 1, {0, 0}, r, 1}});
  SplitArcsAtQuadrants(*quarter);
  ASSERT_EQ(quarter->GetLineCount(), 1);
  EXPECT_EQ(quarter->GetLine(0)->GetStartPoint(), (TPoint{r, 0}));
  EXPECT_EQ(quarter->GetLine(0)->GetEndPoint(), (TPoint{0, r}));

  auto rest = MakeContour({{{0, r}, {r, 60}, 1, {0, 0}, r, 1}});
  // The arc runs 60 units past the right point. Snapping its end back to (100000,0) leaves three
  // whole quarters and no sliver as a fourth piece.
  SplitArcsAtQuadrantsByNumber(*rest);
  EXPECT_EQ(testing::Starts(*rest), (std::vector<TPoint>{{0, r}, {-r, 0}, {0, -r}}));
  EXPECT_EQ(rest->GetLine(2)->GetEndPoint(), (TPoint{r, 0}));
}

TEST(QuadrantCutTest, RemoveLoopsDropsACornerEar) {
  // A square whose bottom-right corner carries a bow-tie ear: the bottom edge runs on
  // past the right edge and comes back across it.
  auto eared = MakeContour({{{0, 0}, {0, 100}},
                            {{0, 100}, {100, 100}},
                            {{100, 100}, {100, -20}},
                            {{100, -20}, {120, -20}},
                            {{120, -20}, {120, 0}},
                            {{120, 0}, {0, 0}}});
  // The bottom edge meets the right edge at (100,0). The part from there through (100,-20),
  // (120,-20) and (120,0) back to (100,0) is dropped, and both edges are shortened to that point.
  // The list then begins at (0,100) instead of (0,0), with numbering from 1 again.
  RemoveLoops(*eared);
  EXPECT_EQ(testing::Starts(*eared), (std::vector<TPoint>{{0, 100}, {100, 100}, {100, 0}, {0, 0}}));
  EXPECT_EQ(eared->GetLine(0)->GetNumber(), 1);

  auto square = MakeContour(Square(0, 0, 100, 100));
  RemoveLoops(*square);
  // Without a loop, even the element the contour starts with stays the same.
  EXPECT_EQ(testing::Starts(*square), testing::Starts(*MakeContour(Square(0, 0, 100, 100))));
}

}  // namespace
}  // namespace board
