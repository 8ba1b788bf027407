/*
 * Tests a board line: two ends, a width and a layer, with a Box and a four-corner outline derived
 * from them. The setters change the source values only, UpdateOutline builds the outline, and hit
 * tests answer from that outline, so the order of calls matters. Moves and turns carry the outline
 * along, while a flip leaves it behind. Drawing and selection tests use the layers, view and
 * canvases of FillShapeTestContext and compare recorded MoveTo and LineTo calls, with 10000 units
 * to a pixel and pixel Y running downward.
 */
#include "board/model/shapes/PCBLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/display/ExtendPolygon.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// Figures drawn on a canvas, a line with the pen it was drawn with; style calls
// alone are left out.
std::vector<std::string> LineFigures(const platform::RecordingCanvas& canvas) {
  // The pen is added to LineTo alone, since MoveTo draws nothing, and brush calls are dropped
  // because a line has no inside to fill. A LineTo before any pen call would show "Pen ?", which
  // no test expects.
  std::string pen = "Pen ?";
  std::vector<std::string> drawn;
  for (const std::string& line : canvas.Lines()) {
    if (line.rfind("Pen ", 0) == 0) pen = line;
    else if (line.rfind("Brush ", 0) == 0) continue;
    else if (line.rfind("LineTo", 0) == 0) drawn.push_back(line + " | " + pen);
    else drawn.push_back(line);
  }
  return drawn;
}

// The outline is built last because its corners depend on both ends and the width. A test that
// calls a setter afterwards works with an old outline on purpose.
TPCBLine MakeLine(TPoint start, TPoint end, std::int32_t width = 100000, std::int32_t layer = kTopLayer) {
  TPCBLine line;
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  line.SetWidth(width);
  line.SetLayer(layer);
  line.UpdateOutline();
  return line;
}

// Taking the data class lets this serve stored data and full lines alike, and one comparison then
// covers both ends.
std::vector<TPoint> EndsOf(const TDataPCBLine& line) {
  return {{line.GetX1(), line.GetY1()}, {line.GetX2(), line.GetY2()}};
}

// ---- stored data and setters ----

TEST(PCBLineData, CreatedEmptyAndCopiedWithoutSelection) {
  const TPCBLine fresh;
  EXPECT_EQ(EndsOf(fresh), (std::vector<TPoint>{{0, 0}, {0, 0}}));
  EXPECT_EQ(fresh.GetWidth(), 100000);
  EXPECT_EQ(fresh.GetLayer(), 1);
  EXPECT_EQ(fresh.GetOutline().GetPointCount(), 0);

  // Ends, width and layer differ from a new line's, so a copied value cannot be mistaken for a
  // default. AssignData and Assign both leave out the selection; Assign also brings the outline.
  TPCBLine source = MakeLine({1, 2}, {3, 4}, 30000, kTopOverlay);
  source.SetSelected(1);
  source.SetNetID(7);
  TDataPCBLine data;
  data.AssignData(&source);
  EXPECT_EQ(EndsOf(data), (std::vector<TPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(data.GetWidth(), 30000);
  EXPECT_EQ(data.GetLayer(), kTopOverlay);
  EXPECT_EQ(data.GetNetID(), 7);
  EXPECT_EQ(data.GetBox(), source.GetBox());
  EXPECT_EQ(data.GetSelected(), 0);
  data.AssignData(nullptr);
  EXPECT_EQ(data.GetWidth(), 30000);

  TPCBLine copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.GetOutline().GetPoints(), source.GetOutline().GetPoints());
  EXPECT_EQ(copy.GetSelected(), 0);
}

// After all three setters the Box and outline still describe the line from 0 to 1000000. Whoever
// changes an end or the width has to update them before relying on either.
TEST(PCBLineSetters, StoreEndPointsButRefreshNothing) {
  TPCBLine line = MakeLine({0, 0}, {1000000, 0});
  const TRect box = line.GetBox();
  const std::vector<TPoint> outline = line.GetOutline().GetPoints();
  line.SetStartPoint({5, 6});
  line.SetEndPoint({7, 8});
  line.SetWidth(10);
  EXPECT_EQ(line.GetStartPoint(), (TPoint{5, 6}));
  EXPECT_EQ(line.GetEndPoint(), (TPoint{7, 8}));
  EXPECT_EQ(line.GetBox(), box);
  EXPECT_EQ(line.GetOutline().GetPoints(), outline);
}

// ---- box, outline, hit test ----

TEST(PCBLineGeometry, BoxWidensTheEndsByHalfTheWidthRounded) {
  // Half the width is rounded to the nearest unit and a tie goes to the even number: width 3 gives
  // 1.5 and so 2, width 5 gives 2.5 and so 2 as well. Reversed ends are put in order first.
  // INT32_MIN - 50 does not fit and stays INT32_MIN.
  struct Row {
    const char* name;
    TPoint start, end;
    std::int32_t width;
    TRect box;
  } rows[] = {
      {"horizontal", {0, 0}, {1000000, 0}, 100000, {-50000, 50000, 1050000, -50000}},
      {"ends reversed", {1000000, 10}, {0, -10}, 100000, {-50000, 50010, 1050000, -50010}},
      {"odd width rounds half to even up", {0, 0}, {0, 0}, 3, {-2, 2, 2, -2}},
      {"odd width rounds half to even down", {0, 0}, {0, 0}, 5, {-2, 2, 2, -2}},
      {"held at the 32-bit ends", {INT32_MIN, 0}, {INT32_MAX, 0}, 100, {INT32_MIN, 50, INT32_MAX, -50}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBLine line = MakeLine(row.start, row.end, row.width);
    EXPECT_EQ(line.GetUpdatedBox(), row.box);
  }
}

TEST(PCBLineGeometry, OutlineCoversTheLineAndItsEnds) {
  // The outline reaches half the width beyond each end as well as to both sides, so the right edge
  // is 1000000 + 50000 = 1050000.
  TPCBLine line = MakeLine({0, 0}, {1000000, 0});
  EXPECT_EQ(line.GetOutline().GetPoints(),
            (std::vector<TPoint>{{-50000, 50000}, {1050000, 50000}, {1050000, -50000}, {-50000, -50000}}));
  // Four entries are written. A longer list keeps the rest, and an empty one grows to four.
  std::vector<TPoint> points(6, TPoint{9, 9});
  line.GetOutlinePoints(points);
  EXPECT_EQ(points[3], (TPoint{-50000, -50000}));
  EXPECT_EQ(points[4], (TPoint{9, 9}));
  std::vector<TPoint> empty;
  line.GetOutlinePoints(empty);
  EXPECT_EQ(empty.size(), 4u);
}

// The outline decides, not the Box: (800000, 200000) lies in the Box of the diagonal but about
// 424264 from the line, far more than the half width of 50000. Extend 20000 moves the limit beside
// the line to 70000, so 60000 hits. Past the end, 1040000 is still within 1050000.
TEST(PCBLineGeometry, HitTestIsInsideTheOutlineGrownByExtend) {
  struct Row {
    const char* name;
    TPoint start, end, point;
    std::int32_t extend;
    bool hit;
  } rows[] = {
      {"40000 beside the middle", {0, 0}, {1000000, 0}, {500000, 40000}, 0, true},
      {"60000 beside the middle", {0, 0}, {1000000, 0}, {500000, -60000}, 0, false},
      {"60000 beside, extend 20000", {0, 0}, {1000000, 0}, {500000, 60000}, 20000, true},
      {"beyond the end by less than half the width", {0, 0}, {1000000, 0}, {1040000, 0}, 0, true},
      {"beyond the end by more", {0, 0}, {1000000, 0}, {1060000, 0}, 0, false},
      {"diagonal, on the centre line", {0, 0}, {1000000, 1000000}, {300000, 300000}, 0, true},
      {"diagonal, inside the box but off the band", {0, 0}, {1000000, 1000000}, {800000, 200000}, 0, false},
      {"zero length: the square about the point", {10, 10}, {10, 10}, {50000, 50000}, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MakeLine(row.start, row.end).HitTest(row.point, row.extend), row.hit);
  }
  // This line has an end point but UpdateOutline has not run, so there are no corners to lie
  // between.
  TPCBLine unbuilt;
  unbuilt.SetEndPoint({1000000, 0});
  EXPECT_FALSE(unbuilt.HitTest({500000, 0}, 0)) << "no outline, no hit area";
}

TEST(PCBLineGeometry, Length) {
  EXPECT_EQ(MakeLine({5, 5}, {5, 5}).GetLength(), 0);
  EXPECT_EQ(MakeLine({0, 0}, {30000, 40000}).GetLength(), 50000);
}

// ---- moves ----

TEST(PCBLineMoves, MoveAndRotateTakeTheOutlineAlong) {
  // The Box is wider than the ends by exactly half the width: 1010 + 50 = 1060. The quarter turn
  // about (10, -10) takes the far end from offset (1000, 0) to (0, 1000), which is (10, 990), and
  // corner 0 from offset (-50, 50) to (-50, -50), which is (-40, -60).
  TPCBLine line = MakeLine({0, 0}, {1000, 0}, 100);
  line.MoveBy(10, -10);
  EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{10, -10}, {1010, -10}}));
  EXPECT_EQ(line.GetOutline().GetPoints()[0], (TPoint{-40, 40}));
  EXPECT_EQ(line.GetBox(), (TRect{-40, 40, 1060, -60}));

  line.Rotate(10, -10, 90, 0);
  EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{10, -10}, {10, 990}}));
  EXPECT_EQ(line.GetOutline().GetPoints()[0], (TPoint{-40, -60}));
  EXPECT_EQ(line.GetBox(), (TRect{-40, 1040, 60, -60}));

  line.Rotate(0, 0, 0, 0);  // nothing for 0
  EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{10, -10}, {10, 990}}));
  line.Rotate(-5000, 5000, 90, 1);  // about its start point
  EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{10, -10}, {-990, -10}}));
  // The far end is at offset (-1000, 0) from the start. A turn of 45 degrees clockwise makes it
  // (-707, 707), which is (-697, 697); the pivot (0, 0) is ignored.
  line.Rotate(0, 0, -45, 1);
  EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{10, -10}, {-697, 697}}));
}

// The angle is in ten-thousandths of a degree here, while Rotate takes whole degrees. From the
// origin (100, 100), the first end is at (0, 100) and a quarter turn clockwise makes it (100, 0);
// the second goes from (200, 0) to (0, -200). A zero origin and angle change nothing.
TEST(PCBLineMoves, MakeRelativeTurnsBackThenSubtractsTheOrigin) {
  TPCBLine line = MakeLine({100, 200}, {300, 100});
  line.MakeRelative({100, 100}, 900000);
  EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{100, 0}, {0, -200}}));
  line.MakeRelative({0, 0}, 0);
  EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{100, 0}, {0, -200}}));
}

TEST(PCBLineMoves, AddSegmentAndExchange) {
  // The segment is added as a polygon of just the two ends, without the width.
  TPCBLine a = MakeLine({1, 2}, {3, 4});
  std::vector<std::unique_ptr<TExtendPolygon>> list;
  a.AddSegmentTo(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->GetPoints(), (std::vector<TPoint>{{1, 2}, {3, 4}}));

  TPCBLine b = MakeLine({5, 6}, {7, 8}, 30000, kBottomOverlay);
  // Only one line is selected, so the checks can show that ends, width and layer change places
  // while the selection stays with its object. Null leaves the line as it is.
  a.SetSelected(1);
  a.Exchange(&b);
  EXPECT_EQ(EndsOf(a), (std::vector<TPoint>{{5, 6}, {7, 8}}));
  EXPECT_EQ(a.GetWidth(), 30000);
  EXPECT_EQ(a.GetLayer(), kBottomOverlay);
  EXPECT_EQ(EndsOf(b), (std::vector<TPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(a.GetSelected(), 1);
  EXPECT_EQ(b.GetSelected(), 0);
  a.Exchange(nullptr);
  EXPECT_EQ(a.GetWidth(), 30000);
}

// ---- with the drawing context ----

class PCBLineTest : public ::testing::Test, public FillShapeTestContext {
 protected:
  // A line from pixel (50, 50) to (150, 50), 10 pixels wide.
  static TPCBLine Placed() { return MakeLine({500000, 500000}, {1500000, 500000}); }
  // CanvasSel 1 aims the drawing at buffer_, so the drawing test can require that window_ records
  // nothing.
  static TShapeDrawArgs Buffer() {
    TShapeDrawArgs args;
    args.CanvasSel = 1;
    return args;
  }
};

// Both ends are mirrored in x about the given point and keep their order. The Box is renewed,
// -400000 - 50 = -400050, but the outline stays at the old place, so a hit test there needs
// UpdateOutline first. The keep-out layer has no partner and stays.
TEST_F(PCBLineTest, FlipTakesTheFlipLayerAndKeepsTheOutline) {
  struct Row {
    const char* name;
    std::int32_t layer, flipped;
  } rows[] = {
      {"top overlay", kTopOverlay, kBottomOverlay},
      {"bottom copper", kBottomLayer, kTopLayer},
      {"solder", kBottomSolder, kTopSolder},
      {"keep-out stays", kKeepoutLayer, kKeepoutLayer},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBLine line = MakeLine({300000, 50000}, {400000, 60000}, 100, row.layer);
    const std::vector<TPoint> outline = line.GetOutline().GetPoints();
    line.Flip({0, 0});
    EXPECT_EQ(line.GetLayer(), row.flipped);
    EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{-300000, 50000}, {-400000, 60000}}));
    EXPECT_EQ(line.GetBox(), (TRect{-400050, 60050, -299950, 49950}));
    EXPECT_EQ(line.GetOutline().GetPoints(), outline);
    line.Flip({0, 0});
    EXPECT_EQ(line.GetLayer(), row.layer);
    EXPECT_EQ(EndsOf(line), (std::vector<TPoint>{{300000, 50000}, {400000, 60000}}));
  }
}

// The arguments are DX, DY, an angle in ten-thousandths of a degree and the flip flag. On the
// mirrored layer x 1000 becomes 2000000 - 1000 = 1999000 and x 0 becomes 2000000, and each side is
// then widened by 50, half of 101 cut down.
TEST_F(PCBLineTest, TransformedBoxFollowsTheDrawingTransform) {
  const TPCBLine line = MakeLine({0, 0}, {1000, 0}, 101);
  EXPECT_EQ(line.GetTransformedBox(0, 0, 0, 0), (TRect{-50, 50, 1050, -50})) << "half the width truncated";
  EXPECT_EQ(line.GetTransformedBox(5, 5, 0, 0), (TRect{-45, 55, 1055, -45}));
  EXPECT_EQ(line.GetTransformedBox(0, 0, 900000, 0), (TRect{-50, 1050, 50, -50}));
  EXPECT_EQ(line.GetTransformedBox(0, 0, 0, 1), (TRect{-1050, 50, 50, -50}));
  stack_.GetLayer(kTopLayer)->SetMirror(1);  // about x = 1000000
  EXPECT_EQ(line.GetTransformedBox(0, 0, 0, 0), (TRect{1999000 - 50, 50, 2000050, -50}));
}

// Width 100000 gives a pen of 10 pixels. Flip with DX 1000000: x 500000 stays 500000 and 1500000
// becomes -500000, so pixels 50 and -50. Quarter turn: the far end (1500000, 500000) becomes
// (-500000, 1500000), plus DX is (500000, 1500000), which is pixel (50, -50) because pixel Y runs
// downward. AltColour 0x123456 is recorded in decimal as 1193046.
TEST_F(PCBLineTest, DrawsASegmentOfItsWidthAndNothingWhereItMustNot) {
  struct Row {
    const char* name;
    std::function<void(TPCBLine&, TShapeDrawArgs&, FillShapeTestContext&)> change;
    std::vector<std::string> drawn;
  };
  const Row rows[] = {
      {"in the layer colour", nullptr, {"MoveTo 50 50", "LineTo 150 50 | Pen 255 10 Solid Copy"}},
      {"selected", [](TPCBLine& l, TShapeDrawArgs&, FillShapeTestContext&) { l.SetSelected(1); },
       {"MoveTo 50 50", "LineTo 150 50 | Pen 65535 10 Solid Copy"}},
      {"alternative colour",
       [](TPCBLine&, TShapeDrawArgs& a, FillShapeTestContext&) {
         a.UseAlt = 1;
         a.AltColour = 0x123456;
       },
       {"MoveTo 50 50", "LineTo 150 50 | Pen 1193046 10 Solid Copy"}},
      {"draft mode: one pixel", [](TPCBLine&, TShapeDrawArgs& a, FillShapeTestContext&) { a.Mode = 1; },
       {"MoveTo 50 50", "LineTo 150 50 | Pen 255 1 Solid Copy"}},
      {"hidden mode", [](TPCBLine&, TShapeDrawArgs& a, FillShapeTestContext&) { a.Mode = 2; }, {}},
      {"layer hidden",
       [](TPCBLine&, TShapeDrawArgs&, FillShapeTestContext& c) { c.stack_.GetLayer(kTopLayer)->SetVisible(0); }, {}},
      {"out of view", [](TPCBLine& l, TShapeDrawArgs&, FillShapeTestContext&) { l.MoveBy(0, 5000000); }, {}},
      {"out of view, forced",
       [](TPCBLine& l, TShapeDrawArgs& a, FillShapeTestContext&) {
         // A move of 5000000 is 500 pixels up, from 50 to -450. Force draws the line although it
         // is out of view.
         l.MoveBy(0, 5000000);
         a.Force = 1;
       },
       {"MoveTo 50 -450", "LineTo 150 -450 | Pen 255 10 Solid Copy"}},
      {"culled by the moved ends, not the Box",
       [](TPCBLine&, TShapeDrawArgs& a, FillShapeTestContext&) { a.DY = 5000000; }, {}},
      {"offset and flipped: on the flip layer about (DX, DY)",
       [](TPCBLine&, TShapeDrawArgs& a, FillShapeTestContext&) {
         a.DX = 1000000;
         a.Flip = 1;
       },
       {"MoveTo 50 50", "LineTo -50 50 | Pen 16711680 10 Solid Copy"}},
      {"turned a quarter about (DX, DY)",
       [](TPCBLine&, TShapeDrawArgs& a, FillShapeTestContext&) {
         a.DX = 1000000;
         a.Rotation = 900000;
       },
       {"MoveTo 50 50", "LineTo 50 -50 | Pen 255 10 Solid Copy"}},
      {"mirrored layer: about the board centre",
       [](TPCBLine& l, TShapeDrawArgs&, FillShapeTestContext& c) {
         l.SetEndPoint({1000000, 500000});
         l.UpdateBox();
         c.stack_.GetLayer(kTopLayer)->SetMirror(1);
       },
       {"MoveTo 150 50", "LineTo 100 50 | Pen 255 10 Solid Copy"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Some rows hide or mirror the shared layer, so both flags are put back and the buffer is
    // emptied before each row.
    buffer_.Clear();
    stack_.GetLayer(kTopLayer)->SetVisible(1);
    stack_.GetLayer(kTopLayer)->SetMirror(0);
    TPCBLine line = Placed();
    TShapeDrawArgs args = Buffer();
    if (row.change) row.change(line, args, *this);
    line.Draw(args);
    EXPECT_EQ(LineFigures(buffer_), row.drawn);
    EXPECT_TRUE(window_.Lines().empty());
  }
}

// Half the width is 50000 and extend adds 20000, so a point 60000 beside the line hits and one
// 80000 away misses. A miss with single 1 clears the selection, a hit with single 0 toggles it,
// and the all flag makes the point irrelevant.
TEST_F(PCBLineTest, SelectAtPointByTheOutline) {
  struct Row {
    const char* name;
    std::uint8_t all, single;
    TPoint point;
    std::int32_t extend;
    bool selectedBefore, selectedAfter, listed;
  } rows[] = {
      {"hit on the line", 0, 1, {1000000, 500000}, 0, false, true, true},
      {"hit within extend", 0, 1, {1000000, 560000}, 20000, false, true, true},
      {"miss beyond extend", 0, 1, {1000000, 580000}, 20000, false, false, false},
      {"miss, single: deselect", 0, 1, {0, 0}, 0, true, false, false},
      {"hit, toggle: deselect", 0, 0, {1000000, 500000}, 0, true, false, false},
      {"all: select wherever the point", 1, 0, {0, 0}, 0, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    window_.Clear();
    TPCBLine line = Placed();
    line.SetSelected(row.selectedBefore ? 1 : 0);
    std::vector<TPCBLine*> list;
    line.SelectAtPoint(list, row.all, row.point, row.single, row.extend);
    EXPECT_EQ(line.GetSelected(), row.selectedAfter ? 1 : 0);
    EXPECT_EQ(list, row.listed ? std::vector<TPCBLine*>{&line} : std::vector<TPCBLine*>{});
    // A newly selected line is drawn on the window at once. The window is emptied before each row,
    // so the two figures can only come from this selection.
    if (row.selectedAfter && !row.selectedBefore) {
      EXPECT_EQ(LineFigures(window_), (std::vector<std::string>{"MoveTo 50 50", "LineTo 150 50 | Pen 65535 10 Solid Copy"}));
    }
  }
}

// The right side of the new Box is 1500000 + 50000 = 1550000, so a rectangle ending at 1549999 is
// one unit short. The old Box ends at 550000 and would fit into it, so selecting by that Box would
// fail the row. insideMode 0 matches what is not inside, and selectMode 0 deselects matches.
TEST_F(PCBLineTest, SelectInRectOnTheRecomputedBox) {
  struct Row {
    const char* name;
    TRect rect;
    std::uint8_t insideMode, selectMode;
    bool selectedBefore, selectedAfter, listed;
  } rows[] = {
      {"box edges touching", {450000, 550000, 1550000, 450000}, 1, 1, false, true, true},
      {"one unit short", {450000, 550000, 1549999, 450000}, 1, 1, false, false, false},
      {"not inside: deselect", {0, 100, 100, 0}, 1, 1, true, false, false},
      {"outside mode", {0, 100, 100, 0}, 0, 1, false, true, true},
      {"deselect mode, match", {0, 1000000, 2000000, 0}, 1, 0, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBLine line = MakeLine({500000, 500000}, {500000, 500000});
    line.SetEndPoint({1500000, 500000});  // the Box is stale until the selection recomputes it
    line.SetSelected(row.selectedBefore ? 1 : 0);
    std::vector<TPCBLine*> list;
    line.SelectInRect(list, row.rect, row.insideMode, row.selectMode);
    EXPECT_EQ(line.GetSelected(), row.selectedAfter ? 1 : 0);
    EXPECT_EQ(list.size(), row.listed ? 1u : 0u);
  }
}

// The point lies on the line and the rectangle holds all of it, so the layer flag alone stops both
// calls. Selection, list and both canvases must stay untouched.
TEST_F(PCBLineTest, SelectionNeedsASelectableLayer) {
  stack_.GetLayer(kTopLayer)->SetSelectable(0);
  TPCBLine line = Placed();
  std::vector<TPCBLine*> list;
  line.SelectAtPoint(list, 0, {1000000, 500000}, 1, 0);
  line.SelectInRect(list, {0, 1000000, 2000000, 0}, 1, 1);
  EXPECT_EQ(line.GetSelected(), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(buffer_.Lines().empty());
  EXPECT_TRUE(window_.Lines().empty());
}

}  // namespace
}  // namespace board
