/*
 * Checks a polygon that holds numbered points and a few tags: point access, copying, transforms,
 * bounding box and drawing. The cases after the first build their polygons through Made, which
 * sizes the point list before filling it. The drawing case also depends on the shared
 * DrawingContext, which it points at its own view, colours and recording canvases before drawing
 * and resets at the end.
 */
#include "board/model/display/ExtendPolygon.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/tests/GeoTestUtil.h"
#include "platform/RecordingCanvas.h"

namespace board {
namespace {

// The count has to be set first, because SetPoint has no effect on an index outside 1 to the
// count; i + 1 turns vector positions into those one-based indexes.
TExtendPolygon Made(const std::vector<TPoint>& points) {
  TExtendPolygon polygon;
  polygon.SetPointCount(static_cast<std::int32_t>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) polygon.SetPoint(static_cast<std::int32_t>(i + 1), points[i]);
  return polygon;
}

TEST(ExtendPolygonTest, NewPolygonAndPointsAddressedFromOne) {
  TExtendPolygon polygon;
  EXPECT_EQ(polygon.GetShow(), 1);
  EXPECT_EQ(polygon.GetLayer(), 0);
  EXPECT_EQ(polygon.GetNetID(), 0);
  EXPECT_EQ(polygon.GetKind(), 0);
  EXPECT_EQ(polygon.GetPointCount(), 0);

  polygon.SetPointCount(5);
  EXPECT_EQ(polygon.GetPoints(), std::vector<TPoint>(5, TPoint{0, 0}));
  polygon.SetPoint(1, {7, 8});
  polygon.SetPoint(5, {9, 10});
  polygon.SetPoint(0, {1, 1});
  polygon.SetPoint(6, {1, 1});
  // p is shared by the rows: a failed lookup leaves it alone, so index 0 still shows {-1, -1} and
  // index 6 shows the {9, 10} fetched for index 5. Reordering the rows would change the expected
  // points.
  TPoint p{-1, -1};
  struct Row {
    std::int32_t index;
    bool found;
    TPoint point;
  } rows[] = {{0, false, {-1, -1}}, {1, true, {7, 8}}, {3, true, {0, 0}}, {5, true, {9, 10}}, {6, false, {9, 10}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(polygon.GetPoint(r.index, p), r.found);
    EXPECT_EQ(p, r.point);
  }

  polygon.SetPointCount(2);  // keeps the first two
  EXPECT_EQ(polygon.GetPoints(), (std::vector<TPoint>{{7, 8}, {0, 0}}));
  // A negative count is taken as zero.
  polygon.SetPointCount(-3);
  EXPECT_EQ(polygon.GetPointCount(), 0);
  EXPECT_TRUE(polygon.GetPoints().empty());
}

TEST(ExtendPolygonTest, AssignCopiesPointsAndShowButNotTheTags) {
  TExtendPolygon source = Made({{1, 2}, {3, 4}, {5, 6}});
  source.SetShow(0);
  source.SetLayer(69);
  source.SetNetID(12);
  source.SetKind(4);
  TExtendPolygon target = Made({{9, 9}});
  target.SetLayer(1);
  target.SetNetID(3);
  target.SetKind(5);
  target.Assign(&source);
  EXPECT_EQ(target.GetPoints(), source.GetPoints());
  EXPECT_EQ(target.GetPointCount(), 3);
  EXPECT_EQ(target.GetShow(), 0);
  EXPECT_EQ(target.GetLayer(), 1);
  EXPECT_EQ(target.GetNetID(), 3);
  EXPECT_EQ(target.GetKind(), 5);

  // Sources that leave the target as it was.
  const TExtendPolygon empty;
  const TExtendPolygon before = target;
  target.Assign(nullptr);
  target.Assign(&empty);
  EXPECT_EQ(target.GetPoints(), before.GetPoints());
  EXPECT_EQ(target.GetShow(), before.GetShow());
  EXPECT_EQ(target.GetLayer(), before.GetLayer());
}

TEST(ExtendPolygonTest, Transforms) {
  TExtendPolygon polygon = Made({{10, 0}, {0, 0}, {-3, 2}});
  // The last two arguments act as cosine and sine: x' = x cos - y sin and y' = x sin + y cos, so
  // with 0 and 1 the point (-3, 2) becomes (-2, -3).
  polygon.Rotate(0, 0, 0.0, 1.0);
  EXPECT_EQ(polygon.GetPoints(), (std::vector<TPoint>{{0, 10}, {0, 0}, {-2, -3}}));
  polygon.MoveBy(5, -1);
  EXPECT_EQ(polygon.GetPoints(), (std::vector<TPoint>{{5, 9}, {5, -1}, {3, -4}}));
  // Mirrors x about 10 and leaves y alone: 5 becomes 2 x 10 - 5 = 15, and 3 becomes 17.
  polygon.Flip({10, 100});
  EXPECT_EQ(polygon.GetPoints(), (std::vector<TPoint>{{15, 9}, {15, -1}, {17, -4}}));

  // Halves go to the even neighbour: 0.5 x 5 = 2.5 -> 2, 0.5 x 7 = 3.5 -> 4.
  TExtendPolygon halves = Made({{5, 7}});
  halves.Rotate(0, 0, 0.5, 0.0);
  EXPECT_EQ(halves.GetPoints()[0], (TPoint{2, 4}));
  // About a far centre, the differences do not overflow.
  TExtendPolygon far = Made({{-2000000000, 0}});
  // The difference is -4000000000, outside 32 bits; negated and added to the centre it gives
  // 6000000000, which the expected value wraps once by 2^32 to 1705032704.
  far.Rotate(2000000000, 0, -1.0, 0.0);
  EXPECT_EQ(far.GetPoints()[0], (TPoint{static_cast<std::int32_t>(6000000000LL - 4294967296LL), 0}));
}

TEST(ExtendPolygonTest, BoxOfThePoints) {
  TRect box{1, 2, 3, 4};
  TExtendPolygon().GetBox(box);
  EXPECT_EQ(box, (TRect{1, 2, 3, 4})) << "no points: unchanged";
  Made({{0, 0}, {10, 5}, {-3, 2}}).GetBox(box);
  // The order is smallest x, largest y, largest x, smallest y.
  EXPECT_EQ(box, (TRect{-3, 5, 10, 0}));
}

TEST(ExtendPolygonTest, DrawsHatchedInTheSelectionColour) {
  TSchPCBView view(1);
  view.Init(200, 100);
  // 2000000 by 1000000 units on 200 by 100 pixels makes 10000 units a pixel, with y counted down
  // from the top: (200000, 700000) lands on (20, 30).
  view.SetViewArea(0, 1000000, 2000000, 0);
  view.SetClientSize(200, 100);
  TPCBsystemColor colors;
  colors.SetSelectionColor(RGB(0, 0, 255));
  platform::RecordingCanvas buffer, window;
  DrawingContext = TDrawingContext{};
  DrawingContext.CurrentView = &view;
  DrawingContext.CurrentColors = &colors;
  DrawingContext.BufferCanvas = &buffer;
  DrawingContext.WindowCanvas = &window;

  TExtendPolygon polygon = Made({{100000, 900000}, {300000, 900000}, {200000, 700000}});
  polygon.Draw(1, 0);
  polygon.Draw(0, 1);
  EXPECT_EQ(buffer.Lines().back(), "Polygon 10 10 30 10 20 30");
  EXPECT_EQ(buffer.GetBrushStyle(), platform::BrushStyle::DiagCross);
  EXPECT_EQ(buffer.GetBrushColor(), 0xFF0000u);
  EXPECT_EQ(buffer.GetPenColor(), 0xFF0000u);
  EXPECT_EQ(buffer.GetPenWidth(), 1);
  EXPECT_EQ(window.Lines().back(), "Polygon 10 10 30 10 20 30");
  EXPECT_EQ(window.GetBrushStyle(), platform::BrushStyle::Clear);

  // Nothing when hidden, empty, or without the canvas.
  buffer.Clear();
  polygon.SetShow(0);
  polygon.Draw(1, 0);
  TExtendPolygon().Draw(1, 0);
  // Shown again, so that the missing canvas is the one reason left for drawing nothing.
  polygon.SetShow(1);
  DrawingContext.BufferCanvas = nullptr;
  polygon.Draw(1, 0);
  EXPECT_TRUE(buffer.Lines().empty());
  // The context outlives this test but holds pointers to its locals, which would dangle after it
  // returns.
  DrawingContext = TDrawingContext{};
}

}  // namespace
}  // namespace board
