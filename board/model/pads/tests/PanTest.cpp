/*
 * Checks one copper shape: the outline that follows its sizes, copying and swapping, the polygon
 * built from it, and the points, box and figures used to draw it. Sizes are full widths, so
 * expected corners are half sizes about the centre. The geometry is compared number by number,
 * while drawing is compared as lines recorded on a canvas. The two drawing tests create a
 * FillShapeTestContext first, because mirroring and pixel conversion take their board area and
 * scale from it.
 */
#include "board/model/pads/Pan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// Goes through the setters, so the outline already matches the sizes when the shape is returned.
// Layer 0 is the default because most geometry tests do not depend on a layer.
TPan MakePan(std::uint8_t shape, std::int32_t x, std::int32_t y, std::int32_t layer = 0) {
  TPan pan;
  pan.SetShape(shape);
  pan.SetXSize(x);
  pan.SetYSize(y);
  pan.SetLayer(layer);
  return pan;
}

std::vector<TPoint> OutlineOf(const TPan& pan) {
  std::vector<TPoint> points;
  pan.GetOutline(points);
  return points;
}

// The corners run left top, left bottom, right bottom, right top. A new shape is 620000 square,
// hence 310000 on each side.
TEST(PanTest, NewShapeAndOutlineFollowSizes) {
  TPan pan;
  EXPECT_EQ(pan.GetLayer(), 0);
  EXPECT_EQ(pan.GetShape(), kPanRound);
  EXPECT_EQ(pan.GetImportLayer(), -3);
  EXPECT_TRUE(pan.GetShapePolygon().empty());
  EXPECT_EQ(OutlineOf(pan),
            (std::vector<TPoint>{{-310000, 310000}, {-310000, -310000}, {310000, -310000}, {310000, 310000}}));

  pan.SetXSize(-5);  // halves truncate toward zero
  pan.SetYSize(7);
  // -5 / 2 is -2 and 7 / 2 is 3. The left corner is the negated half, so it lands at 2 and the
  // outline is turned inside out, which goes with the invalid answer below.
  EXPECT_EQ(OutlineOf(pan), (std::vector<TPoint>{{2, 3}, {2, -3}, {-2, -3}, {-2, 3}}));
  EXPECT_FALSE(pan.IsValid());

  pan.SetShape(kPanRectangle);  // the kind leaves the outline alone
  EXPECT_EQ(OutlineOf(pan)[0], (TPoint{2, 3}));

  // AssignBase copies the four stored fields only; Assign rebuilds the outline.
  const TPan source = MakePan(kPanRectangle, 100000, 40000, 48);
  TPan plain;
  plain.AssignBase(&source);
  EXPECT_EQ(plain.GetXSize(), 100000);
  EXPECT_EQ(plain.GetLayer(), 48);
  // The size already reads 100000, but the corner still shows the default 310000: the outline is
  // separate state that AssignBase does not touch.
  EXPECT_EQ(OutlineOf(plain)[0], (TPoint{-310000, 310000}));
  plain.Assign(&source);
  EXPECT_EQ(OutlineOf(plain)[0], (TPoint{-50000, 20000}));
  EXPECT_TRUE(plain.IsValid());
}

TEST(PanTest, SwapExchangesStoredFieldsAndOutlines) {
  TPan a = MakePan(kPanRectangle, 100000, 40000, 1);
  TPan b = MakePan(kPanRound, 200000, 200000, 48);
  // Set on one side alone, so the check after the swap can tell whether this field travelled.
  a.SetImportLayer(5);
  a.Swap(&b);
  EXPECT_EQ(a.GetLayer(), 48);
  EXPECT_EQ(a.GetShape(), kPanRound);
  EXPECT_EQ(OutlineOf(a)[0], (TPoint{-100000, 100000}));
  EXPECT_EQ(b.GetLayer(), 1);
  EXPECT_EQ(b.GetXSize(), 100000);
  EXPECT_EQ(OutlineOf(b)[0], (TPoint{-50000, 20000}));
  EXPECT_EQ(a.GetImportLayer(), 5);  // not part of the exchange
  // A null partner leaves the shape as it was.
  a.Swap(nullptr);
  EXPECT_EQ(a.GetLayer(), 48);
}

// Kind and both sizes must match exactly; a single unit, 100001 against 100000, is enough to
// differ.
TEST(PanTest, SameShapeIgnoresLayer) {
  const TPan top = MakePan(kPanRectangle, 100000, 50000, 1);
  const TPan bottom = MakePan(kPanRectangle, 100000, 50000, 48);
  const TPan round = MakePan(kPanRound, 100000, 50000, 1);
  const TPan wider = MakePan(kPanRectangle, 100001, 50000, 1);
  EXPECT_TRUE(TBasePan::IsSameShape(&top, &bottom));
  EXPECT_FALSE(TBasePan::IsSameShape(&top, &round));
  EXPECT_FALSE(TBasePan::IsSameShape(&top, &wider));
  EXPECT_FALSE(TBasePan::IsSameShape(&top, nullptr));
}

// A circle becomes a polygon drawn around it: the corners lie at r / cos(pi / n), so the sides
// touch the circle. For r 500000 and 16 sides that is 500000 / 0.980785 = 509796. Corners run
// clockwise from the positive x axis, and larger radii get more sides.
TEST(PanTest, ShapePolygon) {
  struct Row {
    const char* name;
    std::uint8_t shape;
    std::int32_t x, y;
    // Includes the closing point, so 8 sides give 9 points and a rectangle gives 5.
    std::size_t points;
    TPoint first, third;
  };
  const Row rows[] = {
      // r / cos(pi/8) = 108239.2; vertex 2 lies on the negative y axis.
      {"small circle, 8 sides", kPanRound, 200000, 200000, 9, {108239, 0}, {0, -108239}},
      {"r 500000, 16 sides", kPanRound, 1000000, 1000000, 17, {509796, 0}, {360480, -360480}},
      {"r 1000000, 24 sides", kPanRound, 2000000, 2000000, 25, {1008629, 0}, {873498, -504314}},
      {"r 1000001, 32 sides", kPanRound, 2000002, 2000002, 33, {1004840, 0}, {928351, -384535}},
      {"obround as its rectangle", kPanRound, 300000, 100000, 5, {-150000, 50000}, {150000, -50000}},
      {"rectangle, halves to even", kPanRectangle, 100001, 3, 5, {-50000, 2}, {50000, -2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPan pan = MakePan(row.shape, row.x, row.y);
    // The polygon is not kept up to date by the setters; it stays empty until it is built.
    pan.BuildShapePolygon();
    const std::vector<TPoint>& polygon = pan.GetShapePolygon();
    ASSERT_EQ(polygon.size(), row.points);
    EXPECT_EQ(polygon[0], row.first);
    EXPECT_EQ(polygon[2], row.third);
    EXPECT_EQ(polygon.back(), polygon.front());
  }
}

TEST(PanTest, DrawPoints) {
  // Kept alive for the whole test, since the mirrored row reads the board area from the context.
  FillShapeTestContext context;  // board area centre x = 1000000
  const TPoint c{1000, 2000};
  struct Row {
    const char* name;
    TPan pan;
    // Counted in 1/10000 of a degree, so 900000 is a quarter turn counterclockwise. For the
    // obround the offset (-100000, 50000) becomes (-50000, -100000), which at the centre (1000,
    // 2000) gives (-49000, -98000).
    std::int32_t rotation;
    std::uint8_t notMirrored, boardMirror;
    std::array<TPoint, 4> points;
    TPoint a, b;
  };
  const TPoint keep{7, 7};  // what the caller gave
  // An obround is a body plus two round ends: 300000 by 100000 leaves a body from -100000 to
  // 100000, with the end centres on its short sides. Mirroring at the pad's centre maps x to 2000
  // - x, and this includes the ends a rectangle leaves alone, so 7 becomes 1993. On a mirrored
  // layer x becomes 2000000 - x, so -99000 turns into 2099000.
  const Row rows[] = {
      {"circle: end centres only", MakePan(kPanRound, 100000, 100000), 0, 1, 0, {keep, keep, keep, keep}, c, c},
      {"lying obround", MakePan(kPanRound, 300000, 100000), 0, 1, 0,
       {{{-99000, 52000}, {-99000, -48000}, {101000, -48000}, {101000, 52000}}}, {-99000, 2000}, {101000, 2000}},
      {"standing obround", MakePan(kPanRound, 100000, 300000), 0, 1, 0,
       {{{-49000, 102000}, {-49000, -98000}, {51000, -98000}, {51000, 102000}}}, {1000, 102000}, {1000, -98000}},
      {"obround turned a quarter", MakePan(kPanRound, 300000, 100000), 900000, 1, 0,
       {{{-49000, -98000}, {51000, -98000}, {51000, 102000}, {-49000, 102000}}}, {1000, -98000}, {1000, 102000}},
      {"rectangle, halves rounded", MakePan(kPanRectangle, 100001, 50000), 0, 1, 0,
       {{{-49000, 27000}, {51000, 27000}, {51000, -23000}, {-49000, -23000}}}, keep, keep},
      {"rectangle mirrored at its centre", MakePan(kPanRectangle, 100000, 50000), 0, 0, 0,
       {{{51000, 27000}, {-49000, 27000}, {-49000, -23000}, {51000, -23000}}}, {1993, 7}, {1993, 7}},
      {"lying obround on a mirrored layer", MakePan(kPanRound, 300000, 100000), 0, 1, 1,
       {{{2099000, 52000}, {2099000, -48000}, {1899000, -48000}, {1899000, 52000}}}, {2099000, 2000},
       {1899000, 2000}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPadFigure figure;
    // Prefilled with the marker value, so a field that the call does not write can be told from
    // one that it does.
    figure.Points.fill(keep);
    figure.EndA = keep;
    figure.EndB = keep;
    row.pan.ComputeDrawPoints(c, row.rotation, row.notMirrored, row.boardMirror, figure);
    EXPECT_EQ(figure.Points, row.points);
    EXPECT_EQ(figure.EndA, row.a);
    EXPECT_EQ(figure.EndB, row.b);
  }
}

TEST(PanTest, Box) {
  struct Row {
    const char* name;
    std::int32_t x, y, clearance, rotation;
    TRect box;
  };
  // A quarter turn swaps the half sizes. Angles past a full turn are reduced first: 4500000 less
  // 3600000 leaves 900000.
  const Row rows[] = {
      {"unturned", 100000, 50000, 0, 0, {-50000, 25000, 50000, -25000}},
      {"quarter turn", 100000, 50000, 0, 900000, {-25000, 50000, 25000, -50000}},
      {"full turn is none", 100000, 50000, 0, 3600000, {-50000, 25000, 50000, -25000}},
      {"five quarters", 100000, 50000, 0, 4500000, {-25000, 50000, 25000, -50000}},
      {"negative angles are not turned", 100000, 50000, 0, -900000, {-50000, 25000, 50000, -25000}},
      {"clearance", 100000, 100000, 10000, 0, {-60000, 60000, 60000, -60000}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TPan pan = MakePan(kPanRectangle, row.x, row.y);
    EXPECT_EQ(pan.GetBox(row.clearance, 0, 0, row.rotation, 1), row.box);
  }
  // Placed and boxed as its rectangle when round.
  EXPECT_EQ(MakePan(kPanRound, 100000, 50000).GetBox(0, 1000, -1000, 0, 0), (TRect{-49000, 24000, 51000, -26000}));
}

TEST(PanTest, DrawThroughDrawingLayer) {
  FillShapeTestContext context;  // 10000 units a pixel, row = 100 - y / 10000
  TDrawArgs style;
  // Selects the back buffer, the canvas read back below.
  style.CanvasSel = 1;
  style.Colour = kTopColour;
  const TPoint at{1000000, 500000};
  struct Row {
    const char* name;
    TPan pan;
    std::uint8_t mode;
    std::vector<std::string> drawn;
  };
  // The 400000 by 200000 obround has a body 20 pixels wide, columns 90 to 110, and a circle of
  // radius 10 centred on each end. A hidden mode or a kind other than round and rectangle draws
  // nothing.
  const Row rows[] = {
      {"circle: one circle at the location", MakePan(kPanRound, 200000, 200000), dmFinal,
       {"Ellipse 90 40 110 60"}},
      {"obround: body and both ends", MakePan(kPanRound, 400000, 200000), dmFinal,
       {"Polygon 90 40 90 60 110 60 110 40 | Pen 255 1 Solid Copy | Brush 255 Solid", "Ellipse 80 40 100 60",
        "Ellipse 100 40 120 60"}},
      {"rectangle", MakePan(kPanRectangle, 400000, 200000), dmFinal,
       {"Polygon 80 40 120 40 120 60 80 60 | Pen 255 1 Solid Copy | Brush 255 Solid"}},
      {"hidden", MakePan(kPanRound, 200000, 200000), dmHidden, {}},
      {"unknown kind", MakePan(3, 200000, 200000), dmFinal, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    context.buffer_.Clear();
    style.Mode = row.mode;
    row.pan.Draw(style, 1, 0, 0, at);
    std::vector<std::string> drawn;
    for (const std::string& line : FillShapeTestContext::Drawn(context.buffer_)) {
      // Drops recorded lines that are neither a polygon nor an ellipse, so the rows list figures
      // alone.
      if (line.rfind("Polygon", 0) == 0 || line.rfind("Ellipse", 0) == 0) drawn.push_back(line);
    }
    EXPECT_EQ(drawn, row.drawn);
  }
}

}  // namespace
}  // namespace board
