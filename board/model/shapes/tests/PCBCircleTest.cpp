/*
 * Tests a board circle from its stored values up to drawing and selection. Centre, radius,
 * keep-out and layer are the source; the Box, the outline and the polygon points are derived from
 * them, are left alone by the setters and are rebuilt by update calls, so many tests pin down
 * which operation refreshes what. Drawing and selection take their layers, view and canvases from
 * FillShapeTestContext, and recorded canvas lines stand for the picture. In that view 10000 units
 * make one pixel and pixel Y runs downward, so (1000000, 500000) is pixel (100, 50).
 */
#include "board/model/shapes/PCBCircle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"
#include "platform/RecordReader.h"

namespace board {
namespace {

// Figures drawn on a canvas, each closed one with the pen and brush it was drawn
// with; style calls alone are left out.
std::vector<std::string> Figures(const platform::RecordingCanvas& canvas) {
  // An ellipse met before any style call would be listed with "Pen ?" or "Brush ?", which no
  // expected text contains. The loop carries the latest pen and brush forward and appends them to
  // each ellipse; other lines, such as CopyRect, pass through unchanged.
  std::string pen = "Pen ?", brush = "Brush ?";
  std::vector<std::string> drawn;
  for (const std::string& line : canvas.Lines()) {
    if (line.rfind("Pen ", 0) == 0) pen = line;
    else if (line.rfind("Brush ", 0) == 0) brush = line;
    else if (line.rfind("Ellipse", 0) == 0) drawn.push_back(line + " | " + pen + " | " + brush);
    else drawn.push_back(line);
  }
  return drawn;
}

// The setters do not refresh the Box, so it is updated here. The outline and the points stay empty
// until a test asks for them.
TPCBCircle MakeCircle(TPoint centre, std::int32_t radius, std::int32_t layer = kTopLayer) {
  TPCBCircle circle;
  circle.SetCenter(centre);
  circle.SetRadius(radius);
  circle.SetLayer(layer);
  circle.UpdateBox();
  return circle;
}

// ---- stored data and setters ----

TEST(PCBCircleData, CreatedEmptyAndCopiedWithoutSelection) {
  const TPCBCircle fresh;
  EXPECT_EQ(fresh.GetCenter(), (TPoint{0, 0}));
  EXPECT_EQ(fresh.GetRadius(), 0);
  EXPECT_EQ(fresh.GetKeepout(), 0);
  EXPECT_EQ(fresh.GetLayer(), 1);
  EXPECT_EQ(fresh.GetOutline().GetPointCount(), 0);
  EXPECT_TRUE(fresh.GetPoints().empty());

  // Centre, radius, keep-out and layer differ from a new circle's, and outline and points are
  // built, so the copies below can show what they carry. AssignData fills a plain data object,
  // while Assign also brings the outline and points. Neither carries the selection.
  TPCBCircle source = MakeCircle({10, 20}, 300000, kTopOverlay);
  source.SetKeepout(1);
  source.SetLocked(1);
  source.SetSelected(1);
  source.UpdateOutline();
  source.UpdatePoints();
  TDataPCBCircle data;
  data.AssignData(&source);
  EXPECT_EQ(data.GetCenter(), (TPoint{10, 20}));
  EXPECT_EQ(data.GetRadius(), 300000);
  EXPECT_EQ(data.GetKeepout(), 1);
  EXPECT_EQ(data.GetLayer(), kTopOverlay);
  EXPECT_EQ(data.GetLocked(), 1);
  EXPECT_EQ(data.GetSelected(), 0);
  EXPECT_EQ(data.GetBox(), source.GetBox());
  data.AssignData(nullptr);
  EXPECT_EQ(data.GetRadius(), 300000);

  TPCBCircle copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.GetPoints(), source.GetPoints());
  EXPECT_EQ(copy.GetOutline().GetPoints(), source.GetOutline().GetPoints());
  EXPECT_EQ(copy.GetSelected(), 0);
}

// The outline is built first so that there is old data to compare: after the setters, the Box and
// outline still describe the circle of radius 100000. A caller that changes centre or radius has
// to run the update calls itself.
TEST(PCBCircleSetters, StoreValuesButRefreshNothing) {
  TPCBCircle circle = MakeCircle({0, 0}, 100000);
  circle.UpdateOutline();
  const TRect box = circle.GetBox();
  const std::vector<TPoint> outline = circle.GetOutline().GetPoints();
  circle.SetCenter({500, -500});
  circle.SetRadius(0);
  circle.SetKeepout(1);
  EXPECT_EQ(circle.GetCenter(), (TPoint{500, -500}));
  EXPECT_EQ(circle.GetRadius(), 0);
  EXPECT_EQ(circle.GetKeepout(), 1);
  EXPECT_EQ(circle.GetBox(), box);
  EXPECT_EQ(circle.GetOutline().GetPoints(), outline);
  circle.Reset();
  EXPECT_EQ(circle.GetCenter(), (TPoint{0, 0}));
  EXPECT_EQ(circle.GetRadius(), 0);
  EXPECT_EQ(circle.GetKeepout(), 1) << "Reset is the circle's: centre and radius only";
}

TEST(PCBCircleSetters, SetRadiusByPointAlwaysStoresTheRoundedDistance) {
  struct Row {
    const char* name;
    TPoint centre, point;
    std::int32_t radius;
  } rows[] = {
      {"three four five", {100, 100}, {300100, 400100}, 500000},
      {"rounded down", {0, 0}, {1, 1}, 1},
      {"rounded up", {0, 0}, {2, 2}, 3},
      {"at the centre gives 0", {7, 7}, {7, 7}, 0},
      {"farther than int32 keeps the largest radius", {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, INT32_MAX},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBCircle circle = MakeCircle(row.centre, 12345);
    EXPECT_EQ(circle.SetRadiusByPoint(row.point), row.radius);
    EXPECT_EQ(circle.GetRadius(), row.radius);
  }
}

// ---- box, hit test, points ----

TEST(PCBCircleGeometry, BoxIsTheSquareWidenedByOne) {
  // Each side lies the radius plus 1 from the centre, so radius 0 still gives a box around the
  // point. A negative radius would swap the sides, hence the ordering. Near INT32_MAX the right
  // side stops at the limit while the left keeps its true value, INT32_MAX - 11.
  EXPECT_EQ(MakeCircle({0, 0}, 100000).GetBox(), (TRect{-100001, 100001, 100001, -100001}));
  EXPECT_EQ(MakeCircle({50, -50}, 0).GetBox(), (TRect{49, -49, 51, -51}));
  EXPECT_EQ(MakeCircle({0, 0}, -10).GetBox(), (TRect{-11, 11, 11, -11})) << "corners ordered";
  EXPECT_EQ(MakeCircle({INT32_MAX, INT32_MIN}, 10).GetBox(), (TRect{INT32_MAX - 11, INT32_MIN + 11, INT32_MAX, INT32_MIN}))
      << "held at the 32-bit ends";
}

// The distance is rounded before it is compared with radius plus extend: (70711, 70711) is
// 100000.46 away, counts as 100000 and hits. With extend -20 the limit is 99980, so a point at
// 99990 misses.
TEST(PCBCircleGeometry, HitTestCountsTheWholeDiscGrownByExtend) {
  struct Row {
    const char* name;
    std::int32_t radius;
    TPoint point;
    std::int32_t extend;
    bool hit;
  } rows[] = {
      {"centre of a large circle", 1000000, {0, 0}, 0, true},
      {"centre of a zero circle", 0, {0, 0}, 0, true},
      {"on the rim", 100000, {100000, 0}, 0, true},
      {"just outside", 100000, {100001, 0}, 0, false},
      {"at radius plus extend", 100000, {0, -100050}, 50, true},
      {"beyond radius plus extend", 100000, {0, -100051}, 50, false},
      {"diagonal, distance rounded", 100000, {70711, 70711}, 0, true},
      {"negative extend shrinks", 100000, {99990, 0}, -20, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MakeCircle({0, 0}, row.radius).HitTest(row.point, row.extend), row.hit);
  }
}

// The number of sides goes up in steps with the radius, and the limits 100000, 500000 and 1000000
// belong to the lower step. Each list holds one point more than the sides because the first is
// repeated to close it.
TEST(PCBCircleGeometry, PointsAreTheCircumscribedPolygonClosed) {
  struct Row {
    const char* name;
    std::int32_t radius;
    std::size_t count;
  } rows[] = {
      {"100000: 8 sides", 100000, 9},   {"100001: 16 sides", 100001, 17}, {"500000: 16 sides", 500000, 17},
      {"500001: 24 sides", 500001, 25}, {"1000000: 24 sides", 1000000, 25}, {"1000001: 32 sides", 1000001, 33},
      {"0: 8 sides at the centre", 0, 9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBCircle circle = MakeCircle({10, 20}, row.radius);
    circle.UpdatePoints();
    const std::vector<TPoint>& points = circle.GetPoints();
    ASSERT_EQ(points.size(), row.count);
    EXPECT_EQ(points.front(), points.back());
    EXPECT_EQ(points.front().Y, 20) << "vertex 0 on the positive x axis";
  }
  // Octagon of radius 100000: vertices at 100000 / cos(22.5 degrees), the second clockwise.
  TPCBCircle circle = MakeCircle({10, 20}, 100000);
  // The corners lie outside the radius because the sides enclose the circle: 100000 / cos(22.5
  // degrees) = 108239, plus centre x 10 gives 108249. The next corner is 45 degrees on, 108239 *
  // 0.7071 = 76537 along each axis, so (10 + 76537, 20 - 76537).
  circle.UpdatePoints();
  EXPECT_EQ(circle.GetPoints()[0], (TPoint{108249, 20}));
  EXPECT_EQ(circle.GetPoints()[1], (TPoint{76547, -76517}));
  EXPECT_EQ(circle.GetPoints()[2], (TPoint{10, -108219}));
}

// The points are not built beforehand, as the call does that itself. Only the first string has
// D02, the Gerber code for moving without drawing, and string 8 repeats the first corner to close
// the shape. A longer list keeps its extra entries, and an empty one grows to 9.
TEST(PCBCircleGeometry, GerberPointStrings) {
  TPCBCircle circle = MakeCircle({10, 20}, 100000);
  std::vector<std::string> strings(12, "kept");
  circle.GetGerberPoints(strings);
  ASSERT_EQ(circle.GetPoints().size(), 9u) << "GetGerberPoints builds the points";
  EXPECT_EQ(strings[0], "108249?20?D02*?");
  EXPECT_EQ(strings[1], "76547?-76517?*?");
  EXPECT_EQ(strings[8], "108249?20?*?");
  EXPECT_EQ(strings[9], "kept");
  std::vector<std::string> empty;
  circle.GetGerberPoints(empty);
  EXPECT_EQ(empty.size(), 9u);
}

// The outline lies exactly on the radius, without the extra unit of the Box: its left is 100 - 50
// = 50, the Box's is 49. MakeCircle is not used here, so the Box can only come from UpdateOutline.
TEST(PCBCircleGeometry, OutlineIsTheSquareFromTheTopLeftClockwise) {
  TPCBCircle circle;
  circle.SetCenter({100, 200});
  circle.SetRadius(50);
  circle.UpdateOutline();
  EXPECT_EQ(circle.GetOutline().GetPoints(), (std::vector<TPoint>{{50, 250}, {150, 250}, {150, 150}, {50, 150}}));
  EXPECT_EQ(circle.GetBox(), (TRect{49, 251, 151, 149})) << "UpdateOutline updates the box";
}

// One arc around the whole circle would start and end on the same point, so the contour is two
// halves about one centre: left to right, then right to left. The end of each is the start of the
// other, which closes it.
TEST(PCBCircleGeometry, ContourOfTwoClockwiseHalfCircles) {
  const TPCBCircle circle = MakeCircle({10, 20}, 100);
  std::vector<std::unique_ptr<TPCBBoardOutLine>> list;
  circle.AddContourTo(list);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0]->GetLineCount(), 2);
  const TPoint left{-90, 20}, right{110, 20};
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TBasicLine* element = list[0]->GetLine(i);
    EXPECT_EQ(element->GetStartPoint(), i == 0 ? left : right);
    EXPECT_EQ(element->GetEndPoint(), i == 0 ? right : left);
    EXPECT_EQ(element->GetCenterPoint(), (TPoint{10, 20}));
    EXPECT_EQ(element->GetRadius(), 100);
    EXPECT_EQ(element->GetIsArc(), 1);
    EXPECT_EQ(element->GetArcDirection(), TDataBasicLine::kClockwise);
  }
}

// ---- moves ----

TEST(PCBCircleMoves, MoveAndRotateTakeTheOutlineAlongButNotThePoints) {
  // Outline corners turn with the centre instead of being rebuilt, so corner 0 does not stay at
  // the top left: the quarter turn takes its offset from the centre from (-100, 100) to (-100,
  // -100), which is (-90, 999890). Rotate takes whole degrees, counter-clockwise. The points still
  // show the circle before the first move until UpdatePoints runs.
  TPCBCircle circle = MakeCircle({1000000, 0}, 100);
  circle.UpdateOutline();
  circle.UpdatePoints();
  const std::vector<TPoint> points = circle.GetPoints();

  circle.MoveBy(10, -10);
  EXPECT_EQ(circle.GetCenter(), (TPoint{1000010, -10}));
  EXPECT_EQ(circle.GetOutline().GetPoints()[0], (TPoint{999910, 90}));
  EXPECT_EQ(circle.GetBox(), (TRect{999909, 91, 1000111, -111}));
  EXPECT_EQ(circle.GetPoints(), points);

  circle.Rotate(10, -10, 90, 0);
  EXPECT_EQ(circle.GetCenter(), (TPoint{10, 999990}));
  EXPECT_EQ(circle.GetOutline().GetPoints()[0], (TPoint{-90, 999890}));
  EXPECT_EQ(circle.GetBox(), (TRect{-91, 1000091, 111, 999889}));
  EXPECT_EQ(circle.GetPoints(), points);

  circle.Rotate(0, 0, 0, 0);  // nothing for 0
  EXPECT_EQ(circle.GetCenter(), (TPoint{10, 999990}));
  // With the last argument 1 the given pivot is ignored. The centre stays, and corner 0 turns from
  // offset (-100, -100) to (100, -100).
  circle.Rotate(-5000, 5000, 90, 1);  // about its own centre
  EXPECT_EQ(circle.GetCenter(), (TPoint{10, 999990}));
  EXPECT_EQ(circle.GetOutline().GetPoints()[0], (TPoint{110, 999890}));
}

TEST(PCBCircleMoves, ExchangeSwapsContentsButNotSelection) {
  // The two circles differ in each checked value and only one is selected, so the test can tell
  // the swapped contents from the selection, which stays with its object.
  TPCBCircle a = MakeCircle({1, 2}, 10);
  TPCBCircle b = MakeCircle({3, 4}, 20, kBottomOverlay);
  b.SetKeepout(1);
  a.SetSelected(1);
  a.Exchange(&b);
  EXPECT_EQ(a.GetCenter(), (TPoint{3, 4}));
  EXPECT_EQ(a.GetRadius(), 20);
  EXPECT_EQ(a.GetLayer(), kBottomOverlay);
  EXPECT_EQ(a.GetKeepout(), 1);
  EXPECT_EQ(b.GetCenter(), (TPoint{1, 2}));
  EXPECT_EQ(b.GetKeepout(), 0);
  EXPECT_EQ(a.GetSelected(), 1);
  EXPECT_EQ(b.GetSelected(), 0);
  a.Exchange(nullptr);
  EXPECT_EQ(a.GetRadius(), 20);
}

// ---- with the drawing context ----

class PCBCircleTest : public ::testing::Test, public FillShapeTestContext {
 protected:
  // A circle of 10 pixels about pixel (100, 50).
  static TPCBCircle Placed(std::int32_t layer = kTopLayer) { return MakeCircle({1000000, 500000}, 100000, layer); }
  // CanvasSel 1 sends the drawing to buffer_, which is why the drawing test expects window_ to
  // stay empty.
  static TShapeDrawArgs Buffer() {
    TShapeDrawArgs args;
    args.CanvasSel = 1;
    return args;
  }
  // A draw mode whose display mode for circles is the given one (no setter has it).
  void UseCirclesMode(std::uint8_t mode) {
    // The mode goes in through the reader: length 14, low byte first, then 14 bytes of which the
    // mode is the sixth. The draw mode is a fixture member because the context holds its address
    // after this function has returned.
    const std::vector<std::uint8_t> record = {0x0E, 0x00, 0, 0, 0, 0, 0, mode, 0, 0, 0, 0, 0, 0, 0, 0, 0x98};
    platform::RecordReader reader(record, "The File Format Is Error ");
    ASSERT_TRUE(drawMode_.LoadFromFile(reader));
    DrawingContext.CurrentDrawMode = &drawMode_;
  }
  TPCBDrawMode drawMode_;
};

// The centre is mirrored in x about the given point and the Box follows it, but the outline stays
// behind, unlike after MoveBy, and so do the points. Layers without a partner, such as 55 and 10,
// keep their number. A second flip restores both layer and centre.
TEST_F(PCBCircleTest, FlipTakesTheFlipLayerAndMirrorsTheCentreOnly) {
  struct Row {
    const char* name;
    std::int32_t layer, flipped;
  } rows[] = {
      {"top overlay", kTopOverlay, kBottomOverlay},
      {"bottom overlay", kBottomOverlay, kTopOverlay},
      {"top copper", kTopLayer, kBottomLayer},
      {"paste", kTopPaste, kBottomPaste},
      {"mechanical stays", 55, 55},
      {"unused mid layer stays", 10, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBCircle circle = MakeCircle({300000, 50000}, 100, row.layer);
    circle.UpdateOutline();
    circle.UpdatePoints();
    const std::vector<TPoint> outline = circle.GetOutline().GetPoints();
    const std::vector<TPoint> points = circle.GetPoints();
    circle.Flip({0, 0});
    EXPECT_EQ(circle.GetLayer(), row.flipped);
    EXPECT_EQ(circle.GetCenter(), (TPoint{-300000, 50000}));
    EXPECT_EQ(circle.GetBox(), (TRect{-300101, 50101, -299899, 49899}));
    EXPECT_EQ(circle.GetOutline().GetPoints(), outline);
    EXPECT_EQ(circle.GetPoints(), points);
    circle.Flip({0, 0});
    EXPECT_EQ(circle.GetLayer(), row.layer);
    EXPECT_EQ(circle.GetCenter(), (TPoint{300000, 50000}));
  }
}

// The arguments are DX, DY, an angle in ten-thousandths of a degree and the flip flag, so 900000
// is a quarter turn that takes (100000, 0) to (0, 100000). Each side lies 11 from the centre,
// radius 10 plus 1. A mirrored layer gives x = 2000000 - 100000 = 1900000.
TEST_F(PCBCircleTest, TransformedBoxFollowsTheDrawingTransform) {
  const TPCBCircle circle = MakeCircle({100000, 0}, 10);
  EXPECT_EQ(circle.GetTransformedBox(0, 0, 0, 0), circle.GetBox());
  EXPECT_EQ(circle.GetTransformedBox(5, 5, 0, 0), (TRect{100005 - 11, 16, 100005 + 11, -6}));
  EXPECT_EQ(circle.GetTransformedBox(0, 0, 900000, 0), (TRect{-11, 100011, 11, 99989}));
  EXPECT_EQ(circle.GetTransformedBox(0, 0, 0, 1), (TRect{-100011, 11, -99989, -11}));
  stack_.GetLayer(kTopLayer)->SetMirror(1);  // about x = 1000000
  EXPECT_EQ(circle.GetTransformedBox(0, 0, 0, 0), (TRect{1900000 - 11, 11, 1900000 + 11, -11}));
}

// Expected figures are in pixels. Flip: x 1000000 becomes -1000000, plus DX 1800000 is 800000,
// pixel 80, so the ellipse runs from 70 to 90. Quarter turn: (1000000, 500000) becomes (-500000,
// 1000000), plus DX is (500000, 1000000), which is pixel (50, 0) because pixel Y runs downward.
// With DX 5000000 the stored Box is still in view, so culling must use the moved position.
TEST_F(PCBCircleTest, DrawsFilledOrAsAnOutlineAndNothingWhereItMustNot) {
  struct Row {
    const char* name;
    std::function<void(TPCBCircle&, TShapeDrawArgs&, FillShapeTestContext&)> change;
    std::vector<std::string> drawn;
  };
  const std::string filled = "Ellipse 90 40 110 60 | Pen 255 0 Solid Copy | Brush 255 Solid";
  // The pen is one coordinate unit wide: 0 pixels, which the surface draws as its thinnest.
  const Row rows[] = {
      {"filled", nullptr, {filled}},
      {"keep-out is hollow",
       [](TPCBCircle& c, TShapeDrawArgs&, FillShapeTestContext&) { c.SetKeepout(1); },
       {"Ellipse 90 40 110 60 | Pen 255 0 Solid Copy | Brush 255 Clear"}},
      {"draft mode", [](TPCBCircle&, TShapeDrawArgs& a, FillShapeTestContext&) { a.Mode = 1; },
       {"Ellipse 90 40 110 60 | Pen 255 1 Solid Copy | Brush 255 Clear"}},
      {"hidden mode", [](TPCBCircle&, TShapeDrawArgs& a, FillShapeTestContext&) { a.Mode = 2; }, {}},
      {"selected", [](TPCBCircle& c, TShapeDrawArgs&, FillShapeTestContext&) { c.SetSelected(1); },
       {"Ellipse 90 40 110 60 | Pen 65535 0 Solid Copy | Brush 65535 Solid"}},
      {"ghost", [](TPCBCircle&, TShapeDrawArgs& a, FillShapeTestContext&) { a.Ghost = 1; },
       {"Ellipse 90 40 110 60 | Pen 16777215 1 Solid Copy | Brush 16777215 Clear"}},
      {"layer hidden",
       [](TPCBCircle&, TShapeDrawArgs&, FillShapeTestContext& c) { c.stack_.GetLayer(kTopLayer)->SetVisible(0); }, {}},
      {"out of view", [](TPCBCircle& c, TShapeDrawArgs&, FillShapeTestContext&) { c.MoveBy(5000000, 0); }, {}},
      {"out of view, forced",
       [](TPCBCircle& c, TShapeDrawArgs& a, FillShapeTestContext&) {
         // 5000000 units are 500 pixels, so the centre lands on pixel 600. Force draws it there
         // although it is out of view.
         c.MoveBy(5000000, 0);
         a.Force = 1;
       },
       {"Ellipse 590 40 610 60 | Pen 255 0 Solid Copy | Brush 255 Solid"}},
      {"culled by the moved square, not the Box",
       [](TPCBCircle&, TShapeDrawArgs& a, FillShapeTestContext&) { a.DX = 5000000; }, {}},
      {"offset and flipped: on the flip layer about (DX, DY)",
       [](TPCBCircle&, TShapeDrawArgs& a, FillShapeTestContext&) {
         a.DX = 1800000;
         a.Flip = 1;
       },
       {"Ellipse 70 40 90 60 | Pen 16711680 0 Solid Copy | Brush 16711680 Solid"}},
      {"turned a quarter about (DX, DY)",
       [](TPCBCircle&, TShapeDrawArgs& a, FillShapeTestContext&) {
         a.DX = 1000000;
         a.Rotation = 900000;
       },
       {"Ellipse 40 -10 60 10 | Pen 255 0 Solid Copy | Brush 255 Solid"}},
      {"mirrored layer: about the board centre",
       [](TPCBCircle& c, TShapeDrawArgs&, FillShapeTestContext& x) {
         c.MoveBy(-500000, 0);
         x.stack_.GetLayer(kTopLayer)->SetMirror(1);
       },
       {"Ellipse 140 40 160 60 | Pen 255 0 Solid Copy | Brush 255 Solid"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one fixture, so the layer flags that a row may have changed are put back and
    // the buffer is emptied before each one.
    buffer_.Clear();
    stack_.GetLayer(kTopLayer)->SetVisible(1);
    stack_.GetLayer(kTopLayer)->SetMirror(0);
    TPCBCircle circle = Placed();
    TShapeDrawArgs args = Buffer();
    if (row.change) row.change(circle, args, *this);
    circle.Draw(args);
    EXPECT_EQ(Figures(buffer_), row.drawn);
    EXPECT_TRUE(window_.Lines().empty());
  }
}

// On a miss, single 1 clears the selection, while 2 keeps it and lists the circle again; on a hit,
// 0 toggles. The all flag takes the place of the hit test. The limit is 100000 + 50 from the
// centre, so x 1100051 misses by one unit.
TEST_F(PCBCircleTest, SelectAtPointByHitTestAndAllFlag) {
  struct Row {
    const char* name;
    std::uint8_t all, single;
    TPoint point;
    std::int32_t extend;
    bool selectedBefore, selectedAfter, listed;
  } rows[] = {
      {"hit at the centre", 0, 1, {1000000, 500000}, 0, false, true, true},
      {"hit within extend", 0, 1, {1100050, 500000}, 50, false, true, true},
      {"miss beyond extend", 0, 1, {1100051, 500000}, 50, false, false, false},
      {"miss, single: deselect", 0, 1, {0, 0}, 0, true, false, false},
      {"miss, several: listed again", 0, 2, {0, 0}, 0, true, true, true},
      {"hit, toggle: deselect", 0, 0, {1000000, 500000}, 0, true, false, false},
      {"all: select wherever the point", 1, 0, {0, 0}, 0, false, true, true},
      {"all, single: deselect", 1, 1, {1000000, 500000}, 0, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBCircle circle = Placed();
    circle.SetSelected(row.selectedBefore ? 1 : 0);
    std::vector<TPCBCircle*> list;
    circle.SelectAtPoint(list, row.all, row.point, row.single, row.extend);
    EXPECT_EQ(circle.GetSelected(), row.selectedAfter ? 1 : 0);
    EXPECT_EQ(list, row.listed ? std::vector<TPCBCircle*>{&circle} : std::vector<TPCBCircle*>{});
  }
}

// Selecting draws straight on the window, while deselecting redraws in the buffer and then
// refreshes the window with a single CopyRect. The buffer is not cleared in between, so its one
// ellipse also shows that selecting drew nothing there. A hidden circle still changes its
// selection.
TEST_F(PCBCircleTest, SelectionRedrawsInTheDrawModeForCircles) {
  TPCBCircle circle = Placed();
  std::vector<TPCBCircle*> list;
  circle.SelectAtPoint(list, 0, {1000000, 500000}, 1, 0);
  EXPECT_EQ(Figures(window_), (std::vector<std::string>{"Ellipse 90 40 110 60 | Pen 65535 0 Solid Copy | Brush 65535 Solid"}));

  UseCirclesMode(dmDraft);
  window_.Clear();
  circle.SelectAtPoint(list, 0, {1000000, 500000}, 0, 0);  // toggled off: redrawn and refreshed
  EXPECT_EQ(circle.GetSelected(), 0);
  EXPECT_EQ(Figures(buffer_), (std::vector<std::string>{"Ellipse 90 40 110 60 | Pen 255 1 Solid Copy | Brush 255 Clear"}));
  ASSERT_EQ(window_.Lines().size(), 1u);
  EXPECT_EQ(window_.Lines()[0].rfind("CopyRect ", 0), 0u);

  UseCirclesMode(dmHidden);
  window_.Clear();
  circle.SelectAtPoint(list, 1, {0, 0}, 0, 0);
  EXPECT_EQ(circle.GetSelected(), 1);
  EXPECT_TRUE(window_.Lines().empty()) << "hidden circles are not drawn";
}

// The whole Box with its extra unit has to fit, and touching counts: left is 1000000 - 100001 =
// 899999, so a rectangle from 900000 misses. insideMode 0 matches what is not inside, and
// selectMode 0 deselects matches. The old Box of radius 0 would fit the short rectangle, so using
// it would fail that row.
TEST_F(PCBCircleTest, SelectInRectOnTheRecomputedBox) {
  struct Row {
    const char* name;
    TRect rect;
    std::uint8_t insideMode, selectMode;
    bool selectedBefore, selectedAfter, listed;
  } rows[] = {
      {"box edges touching", {899999, 600001, 1100001, 399999}, 1, 1, false, true, true},
      {"one unit short", {900000, 600001, 1100001, 399999}, 1, 1, false, false, false},
      {"not inside: deselect", {0, 100, 100, 0}, 1, 1, true, false, false},
      {"outside mode", {0, 100, 100, 0}, 0, 1, false, true, true},
      {"deselect mode, match", {0, 1000000, 2000000, 0}, 1, 0, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBCircle circle = MakeCircle({1000000, 500000}, 0);
    circle.SetRadius(100000);  // the Box is stale until the selection recomputes it
    circle.SetSelected(row.selectedBefore ? 1 : 0);
    std::vector<TPCBCircle*> list;
    circle.SelectInRect(list, row.rect, row.insideMode, row.selectMode);
    EXPECT_EQ(circle.GetSelected(), row.selectedAfter ? 1 : 0);
    EXPECT_EQ(list.size(), row.listed ? 1u : 0u);
  }
}

// The point hits and the rectangle holds the circle, so the layer flag alone stops both calls.
// They must leave the selection, the list and both canvases untouched.
TEST_F(PCBCircleTest, SelectionNeedsASelectableLayer) {
  stack_.GetLayer(kTopLayer)->SetSelectable(0);
  TPCBCircle circle = Placed();
  std::vector<TPCBCircle*> list;
  circle.SelectAtPoint(list, 0, {1000000, 500000}, 1, 0);
  circle.SelectInRect(list, {0, 1000000, 2000000, 0}, 1, 1);
  EXPECT_EQ(circle.GetSelected(), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(buffer_.Lines().empty());
  EXPECT_TRUE(window_.Lines().empty());
}

}  // namespace
}  // namespace board
