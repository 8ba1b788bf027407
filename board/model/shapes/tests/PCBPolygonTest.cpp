/*
 * Pins down with exact numbers how a filled polygon keeps its vertex array, its separate vertex
 * count and its stored box, and which of the three an operation reads. Fill brings them into
 * agreement; a test then often writes through GetPoints, which changes only the array, so that
 * they disagree and the result shows which one was used. Drawing goes to a recording window whose
 * calls are compared as text lines. Table rows that change the shape build a fresh polygon, and
 * the drawing and selection rows a fresh context too, so no row sees another's state.
 */
#include "board/model/shapes/PCBPolygon.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

using Points = std::vector<TPoint>;

// The context maps 10000 units to one pixel and counts rows downward, so column = X / 10000 and
// row = 100 - Y / 10000: (100000, 700000) lands on pixel (10, 30). A TRect lists left, top, right,
// bottom, with top the larger Y.
class PCBPolygonTest : public ::testing::Test, public FillShapeTestContext {
 protected:
  // A polygon on the top layer with its box computed.
  static void Fill(TPCBPolygon& polygon, const Points& points) {
    // A new polygon is on layer 0, which Draw treats as not shown, so without this nothing would
    // be drawn.
    polygon.SetLayer(kTopLayer);
    polygon.SetPointCount(static_cast<std::int32_t>(points.size()));
    // GetPoints hands out the stored array itself, so this write touches neither the count nor the
    // box. The count is therefore set separately, and the box is computed last, from the vertices
    // just written.
    polygon.GetPoints() = points;
    polygon.UpdateBox();
  }
  // Pixels 10..30 across, rows 10..30: a triangle with its right angle at (10, 30).
  static Points Triangle() { return {{100000, 700000}, {300000, 700000}, {100000, 900000}}; }
};

TEST_F(PCBPolygonTest, NewPolygonIsAllZeroUnlikeItsDataLayer) {
  TPCBPolygon polygon;
  EXPECT_EQ(polygon.GetPointCount(), 0);
  EXPECT_TRUE(polygon.GetPoints().empty());
  EXPECT_EQ(polygon.GetLayer(), 0);
  EXPECT_EQ(polygon.GetKeepout(), 0);
  EXPECT_EQ(polygon.GetEditVertex(), 0);
  EXPECT_EQ(polygon.GetBox(), (TRect{0, 0, 0, 0}));

  // The data class starts with one vertex at the origin and on layer 1, the shape with no vertices
  // on layer 0, so the defaults of one can't be assumed for the other.
  TDataPCBPolygon data;
  EXPECT_EQ(data.GetPointCount(), 1);
  EXPECT_EQ(data.GetPoints(), (Points{{0, 0}}));
  EXPECT_EQ(data.GetLayer(), 1);
}

TEST_F(PCBPolygonTest, SetPointCountResizesOnlyOnAChange) {
  // A changed count resizes the array from its real length, not from the old count: with count 2
  // and three vertices, asking for 4 adds a single (0, 0) and keeps (3, 3). An equal count leaves
  // the array alone even when its length differs.
  struct Row {
    const char* name;
    std::int32_t count;
    std::int32_t countAfter;
    Points points;
  } rows[] = {
      {"SameCountLeavesLongerPoints", 2, 2, {{1, 1}, {2, 2}, {3, 3}}},
      {"GrowsWithOrigins", 4, 4, {{1, 1}, {2, 2}, {3, 3}, {0, 0}}},
      {"Shrinks", 1, 1, {{1, 1}}},
      {"NegativeCountsAsZero", -3, 0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPolygon polygon;
    polygon.SetPointCount(2);
    polygon.GetPoints() = {{1, 1}, {2, 2}, {3, 3}};  // a third vertex written directly
    polygon.SetPointCount(r.count);
    EXPECT_EQ(polygon.GetPointCount(), r.countAfter);
    EXPECT_EQ(polygon.GetPoints(), r.points);
  }
}

TEST_F(PCBPolygonTest, AssignCopiesCountedVerticesAndCarriedArrays) {
  TPCBPolygon source;
  Fill(source, {{1, 1}, {2, 2}, {3, 3}});
  source.SetPointCount(2);  // (3, 3) is dropped
  source.GetPoints().push_back({9, 9});  // beyond the count: not copied
  source.SetKeepout(1);
  source.SetSelected(1);
  source.SetEditVertex(2);
  source.GetSecondPoints() = {{5, 6}};
  source.GetPairs() = {{7, 8}};

  TPCBPolygon copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.GetPointCount(), 2);
  EXPECT_EQ(copy.GetPoints(), (Points{{1, 1}, {2, 2}}));
  EXPECT_EQ(copy.GetLayer(), kTopLayer);
  EXPECT_EQ(copy.GetKeepout(), 1);
  EXPECT_EQ(copy.GetEditVertex(), 2);
  EXPECT_EQ(copy.GetSecondPoints(), (Points{{5, 6}}));
  ASSERT_EQ(copy.GetPairs().size(), 1u);
  EXPECT_EQ(copy.GetPairs()[0].Second, 8);
  EXPECT_EQ(copy.GetSelected(), 0) << "Assign never copies the selected flag";
  // A null source leaves the copy as it was, so the count is still 2.
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetPointCount(), 2);

  TPCBPolygon other;
  Fill(other, Triangle());
  // The edit vertex travels with the vertices: other had 0 and ends up with the 2 that copy took
  // from source.
  copy.Exchange(&other);
  EXPECT_EQ(copy.GetPoints(), Triangle());
  EXPECT_EQ(other.GetPoints(), (Points{{1, 1}, {2, 2}}));
  EXPECT_EQ(other.GetEditVertex(), 2);
}

TEST_F(PCBPolygonTest, BoxNeedsTwoVertices) {
  TPCBPolygon polygon;
  Fill(polygon, {{5, -5}, {-10, 20}, {30, 0}});
  EXPECT_EQ(polygon.GetBox(), (TRect{-10, 20, 30, -5}));
  // The count is still 3 here; it is the array's own length of one that makes RecalcBox keep the
  // old box.
  polygon.GetPoints() = {{100, 100}};
  polygon.RecalcBox();
  EXPECT_EQ(polygon.GetBox(), (TRect{-10, 20, 30, -5})) << "one vertex keeps the old box";

  TRect box{1, 2, 3, 4};
  polygon.GetTransformedBox(10, 0, 0, 0, box);
  EXPECT_EQ(box, (TRect{1, 2, 3, 4})) << "fewer than two vertices: not written";
  polygon.GetPoints() = {{0, 0}, {100, 50}};
  // The offset is added first, then the quarter turn is made about the offset: (100, 50) becomes
  // (110, 70), turns about (10, 20) and lands on (-40, 120). This angle is in 1/10000 degree, so
  // 900000 is 90 degrees.
  polygon.GetTransformedBox(10, 20, 900000, 0, box);
  EXPECT_EQ(box, (TRect{-40, 120, 10, 20}));
}

TEST_F(PCBPolygonTest, HitTestIgnoresExtend) {
  TPCBPolygon polygon;
  Fill(polygon, {{0, 0}, {100000, 0}, {0, 100000}});
  // The slanted side is the line X + Y = 100000, so (80000, 80000) is in the box but beyond the
  // shape. A point on an edge is a hit, while one unit below the bottom edge is a miss.
  struct Row {
    const char* name;
    TPoint point;
    bool hit;
  } rows[] = {
      {"Inside", {20000, 20000}, true},
      {"OnTheEdge", {50000, 0}, true},
      {"OutsideInTheBox", {80000, 80000}, false},
      {"NearButOutside", {50000, -1}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (std::int32_t extend : {0, 1000, 1000000}) EXPECT_EQ(polygon.HitTest(r.point, extend), r.hit);
  }
  EXPECT_FALSE(TPCBPolygon().HitTest({0, 0}, 0)) << "no vertices";
}

TEST_F(PCBPolygonTest, CrossesItselfTestsTheNewEdge) {
  // With closing 0 the edge between the last two vertices is tested; closing 1 brings in the edge
  // from the last vertex back to the first. For (0, 0), (50, 50), (50, -50), (100, 0) that closing
  // edge runs along Y = 0 and cuts the middle edge at (50, 0), so the same chain crosses only when
  // closed. Touching at a shared vertex is no crossing.
  struct Row {
    const char* name;
    Points points;
    std::uint8_t closing;
    bool crosses;
  } rows[] = {
      {"LastEdgeCrossesTheFirst", {{0, 0}, {100, 0}, {100, 100}, {0, -50}}, 0, true},
      {"LastEdgeMeetsOnlyAtAVertex", {{0, 0}, {100, 0}, {100, 100}, {50, 50}}, 0, false},
      {"LastEdgeOnlyTouchesAtVertices", {{0, 0}, {100, 0}, {100, 100}, {100, -50}}, 0, false},
      {"TwoVerticesNeverCross", {{0, 0}, {100, 0}}, 1, false},
      {"ClosingEdgeCrossesAMiddleEdge", {{0, 0}, {50, 50}, {50, -50}, {100, 0}}, 1, true},
      {"SameChainOpenDoesNotCross", {{0, 0}, {50, 50}, {50, -50}, {100, 0}}, 0, false},
      {"ClosingEdgeOfASquare", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPolygon polygon;
    Fill(polygon, r.points);
    EXPECT_EQ(polygon.CrossesItself(r.closing), r.crosses);
  }
}

TEST_F(PCBPolygonTest, MovesTurnsAndFlipsTheCountedVertices) {
  // The fourth vertex (500, 500) lies beyond the count, so it stays put, yet a recomputed box
  // includes it. With angle 0 the box remains {0, 50, 100, 0}, which shows that Rotate then skips
  // the recomputation. Rotate takes whole degrees, and a last argument of 1 turns about vertex one
  // and ignores the given point, here (999, 999). Flip mirrors X only: about 50, X becomes 100 -
  // X.
  struct Row {
    const char* name;
    std::function<void(TPCBPolygon&)> act;
    Points points;
    TRect box;
  } rows[] = {
      {"MoveBy", [](auto& p) { p.MoveBy(10, -20); }, {{10, -20}, {110, -20}, {110, 30}, {500, 500}},
       {10, 500, 500, -20}},
      {"QuarterTurnAboutVertexOne", [](auto& p) { p.Rotate(999, 999, 90, 1); },
       {{0, 0}, {0, 100}, {-50, 100}, {500, 500}}, {-50, 500, 500, 0}},
      {"QuarterTurnAboutAPoint", [](auto& p) { p.Rotate(100, 0, 90, 0); },
       {{100, -100}, {100, 0}, {50, 0}, {500, 500}}, {50, 500, 500, -100}},
      {"ZeroAngleChangesNothing", [](auto& p) { p.Rotate(0, 0, 0, 1); },
       {{0, 0}, {100, 0}, {100, 50}, {500, 500}}, {0, 50, 100, 0}},
      {"FlipAboutAVerticalLine", [](auto& p) { p.Flip({50, 777}); },
       {{100, 0}, {0, 0}, {0, 50}, {500, 500}}, {0, 500, 500, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPolygon polygon;
    Fill(polygon, {{0, 0}, {100, 0}, {100, 50}});
    polygon.GetPoints().push_back({500, 500});  // beyond PointCount: left alone, but in the box
    r.act(polygon);
    EXPECT_EQ(polygon.GetPoints(), r.points);
    EXPECT_EQ(polygon.GetBox(), r.box);
  }
}

TEST_F(PCBPolygonTest, FlipTakesTheFlipMapLayer) {
  struct Row {
    const char* name;
    std::int32_t layer, flipped;
  } rows[] = {
      {"TopToBottom", kTopLayer, kBottomLayer},
      {"BottomOverlayToTopOverlay", kBottomOverlay, kTopOverlay},
      {"KeepoutLayerStays", kKeepoutLayer, kKeepoutLayer},
      {"MidLayerBeyondTheUsedOnesStays", 5, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPolygon polygon;
    Fill(polygon, Triangle());
    polygon.SetLayer(r.layer);
    polygon.Flip({0, 0});
    EXPECT_EQ(polygon.GetLayer(), r.flipped);
  }
}

TEST_F(PCBPolygonTest, MakeRelativeTurnsEveryVertexBackAndShifts) {
  TPCBPolygon polygon;
  Fill(polygon, {{100, 100}, {300, 100}, {100, 200}});
  polygon.SetPointCount(2);
  polygon.GetPoints().push_back({100, 200});  // beyond the count, still turned
  // The origin is subtracted and the result turned by minus the angle: (300, 100) becomes (200,
  // 0), then (0, -200).
  polygon.MakeRelative({100, 100}, 900000);
  EXPECT_EQ(polygon.GetPoints(), (Points{{0, 0}, {0, -200}, {100, 0}}));
  EXPECT_EQ(polygon.GetBox(), (TRect{100, 200, 300, 100})) << "the box is not refreshed";

  std::vector<std::unique_ptr<TExtendPolygon>> list;
  polygon.AddPolygonTo(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->GetPoints(), (Points{{0, 0}, {0, -200}})) << "the counted vertices only";
}

TEST_F(PCBPolygonTest, DrawsTheTransformedVertices) {
  const std::string kFilled = "Polygon 10 30 30 30 10 10 | Pen 255 1 Solid Copy | Brush 255 Solid";
  // The offset comes first, then the flip or turn about it. With DX 1000000 and a quarter turn,
  // (100000, 700000) moves to (1100000, 700000), turns about (1000000, 0) to (300000, 100000) and
  // is drawn at pixel (30, 90). With Flip it mirrors to X 900000, column 90. A mirrored layer
  // reflects about X 1000000 instead, so column 10 becomes 190.
  struct Row {
    const char* name;
    std::function<void(FillShapeTestContext&, TPCBPolygon&, TShapeDrawArgs&)> setup;
    std::vector<std::string> drawn;
  } rows[] = {
      {"FilledInTheLayerColour", [](auto&, auto&, auto&) {}, {kFilled}},
      {"KeepoutHollow", [](auto&, auto& p, auto&) { p.SetKeepout(1); },
       {"Polygon 10 30 30 30 10 10 | Pen 255 1 Solid Copy | Brush 255 Clear"}},
      {"GhostOutline", [](auto&, auto&, auto& a) { a.Ghost = 1; },
       {"Polygon 10 30 30 30 10 10 | Pen 16777215 1 Solid Copy | Brush 16777215 Clear"}},
      {"QuarterTurnAboutTheOffset", [](auto&, auto&, auto& a) { a.DX = 1000000, a.DY = 0, a.Rotation = 900000; },
       {"Polygon 30 90 30 70 10 90 | Pen 255 1 Solid Copy | Brush 255 Solid"}},
      {"FlipDrawsMirroredOnTheFlipLayer", [](auto&, auto&, auto& a) { a.Flip = 1, a.DX = 1000000; },
       {"Polygon 90 30 70 30 90 10 | Pen 16711680 1 Solid Copy | Brush 16711680 Solid"}},
      {"MirroredLayerAboutTheBoardCentre",
       [](auto& c, auto&, auto&) { c.stack_.GetLayer(kTopLayer)->SetMirror(1); },
       {"Polygon 190 30 170 30 190 10 | Pen 255 1 Solid Copy | Brush 255 Solid"}},
      {"LayerNotShownDrawsNothing", [](auto&, auto& p, auto&) { p.SetLayer(0); }, {}},
      {"OffsetOutOfViewCulled", [](auto&, auto&, auto& a) { a.DY = 2000000; }, {}},
      {"StaleBoxOutOfViewCulled",
       [](auto&, auto& p, auto&) {
         // MoveBy takes the box out of view, and the next line puts only the vertices back.
         // Nothing is drawn although they are visible, because culling without an offset or turn
         // reads the stored box.
         p.MoveBy(0, 5000000);
         p.GetPoints() = {{100000, 700000}, {300000, 700000}, {100000, 900000}};
       },
       {}},
      {"NoVerticesDrawsNothing", [](auto&, auto& p, auto& a) { p.SetPointCount(0), a.Force = 1; }, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FillShapeTestContext context;
    TPCBPolygon polygon;
    Fill(polygon, Triangle());
    TShapeDrawArgs args;
    r.setup(context, polygon, args);
    // The last row sets Force to rule out culling, so its empty output is due to the missing
    // vertices alone.
    polygon.Draw(args);
    EXPECT_EQ(Drawn(context.window_), r.drawn);
  }
}

TEST_F(PCBPolygonTest, SelectionTakesTheStoredBoxAndTheVertices) {
  struct Row {
    const char* name;
    bool byPoint;  // else by rectangle
    TPoint point;
    TRect rect;
    std::uint8_t selected;
  } rows[] = {
      {"PointInside", true, {150000, 750000}, {}, 1},
      {"PointInTheBoxOutsideTheTriangle", true, {280000, 880000}, {}, 0},
      {"RectangleAroundTheStoredBox", false, {}, {0, 1000000, 400000, 600000}, 1},
      {"RectangleAroundTheMovedVertices", false, {}, {1000000, 1000000, 1400000, 600000}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FillShapeTestContext context;
    TPCBPolygon polygon;
    Fill(polygon, Triangle());
    if (!r.byPoint) {
      // Vertices moved without a box update: the rectangle still sees the old box.
      for (TPoint& p : polygon.GetPoints()) p.X += 1000000;
    }
    std::vector<TPCBPolygon*> list;
    // A point has to be within the triangle, not just its box: (280000, 880000) is 180000 from the
    // right-angle corner both ways, and the sum 360000 is past the slanted side at 200000.
    if (r.byPoint)
      polygon.SelectAtPoint(list, 0, r.point, 1, 0);
    else
      polygon.SelectInRect(list, r.rect, 1, 1);
    EXPECT_EQ(polygon.GetSelected(), r.selected);
    EXPECT_EQ(list.size(), r.selected == 1 ? 1u : 0u);
  }
  TPCBPolygon polygon;
  Fill(polygon, Triangle());
  stack_.GetLayer(kTopLayer)->SetSelectable(0);
  std::vector<TPCBPolygon*> list;
  polygon.SelectAtPoint(list, 1, {0, 0}, 0, 0);
  EXPECT_EQ(polygon.GetSelected(), 0) << "a layer that is not selectable takes no part";
}

TEST_F(PCBPolygonTest, RefreshCopiesTheStoredBoxArea) {
  TPCBPolygon polygon;
  Fill(polygon, Triangle());
  polygon.MoveBy(1000000, 0);
  polygon.GetPoints() = Triangle();  // the box stays over pixels 110..130
  // The copied area surrounds columns 110 to 130, where the box is, not columns 10 to 30, where
  // the vertices are: the refresh doesn't recompute the box first.
  polygon.RefreshScreenArea(100, 0, 0, 0, 0);
  EXPECT_EQ(window_.Lines(), (std::vector<std::string>{"CopyRect 99 0 143 33 from 99 0 143 33"}));
}

}  // namespace
}  // namespace board
