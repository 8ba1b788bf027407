/*
 * Tests the building blocks of dimensions on their own: the root data class, the arrow and its
 * three lines, the formatting of lengths, the font kinds of a text, the hit test on a part's
 * outline, and selection by a box. Most of them need no drawing surface. Box selection may redraw
 * the shape, so its fixture brings a drawing context and a draw mode, and a TLinear stands for the
 * dimension. Lengths count 10000 to a mil and 393700 to a millimetre.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/Arrow.h"
#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// Start point first, so that one comparison also checks the direction of a line.
std::vector<TPoint> EndsOf(const TPCBLine& line) { return {line.GetStartPoint(), line.GetEndPoint()}; }

// No further call is made after the two setters: the tests rely on them to place shaft and barbs.
void Aim(TArrow& arrow, TPoint tail, TPoint tip) {
  arrow.SetTail(tail);
  arrow.SetTip(tip);
}

// The values given to b differ from the defaults, so each one found in a must have been copied.
// Selection is the exception and stays as it was in a; a null source is ignored.
TEST(DimensionRoot, DefaultsAndAssignKeepSelection) {
  TBaseDimenShape a;
  EXPECT_EQ(a.GetId(), 0);
  EXPECT_EQ(a.GetLayer(), 1);
  EXPECT_EQ(a.GetArrowFlag(), 1);
  EXPECT_EQ(a.GetUnit(), 0);
  TBaseDimenShape b;
  b.SetId(7);
  b.SetLayer(69);
  b.SetArrowFlag(0);
  b.SetUnit(1);
  b.SetLocked(1);
  b.SetSelected(1);
  a.Assign(&b);
  EXPECT_EQ(a.GetId(), 7);
  EXPECT_EQ(a.GetLayer(), 69);
  EXPECT_EQ(a.GetArrowFlag(), 0);
  EXPECT_EQ(a.GetUnit(), 1);
  EXPECT_EQ(a.GetLocked(), 1);
  EXPECT_EQ(a.GetSelected(), 0);
  a.Assign(nullptr);
  EXPECT_EQ(a.GetId(), 7);
}

// The size is measured back along the shaft, not along the barb. The side offset is the size times
// tan(15 degrees): 2000000 * 0.267949 = 535898, and half the size gives half the offset. Barb 1
// lies on the left when looking from tail to tip, barb 2 on the right, and both run from their
// free end to the tip.
TEST(DimensionArrow, BarbsEndSizeBackAlongTheShaftAtTheHalfAngle) {
  struct Row {
    const char* name;
    TPoint tail, tip;
    std::int32_t size;
    TPoint barb1, barb2;
  };
  const Row rows[] = {
      {"pointing right (the defaults)", {0, 0}, {10000000, 0}, 2000000, {8000000, 535898}, {8000000, -535898}},
      {"pointing up", {0, 0}, {0, 10000000}, 2000000, {-535898, 8000000}, {535898, 8000000}},
      {"pointing left, half size", {0, 0}, {-10000000, 0}, 1000000, {-9000000, -267949}, {-9000000, 267949}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TArrow arrow;
    Aim(arrow, r.tail, r.tip);
    arrow.SetSize(r.size);
    EXPECT_EQ(EndsOf(arrow.GetShaft()), (std::vector<TPoint>{r.tail, r.tip}));
    EXPECT_EQ(EndsOf(arrow.GetBarb1()), (std::vector<TPoint>{r.barb1, r.tip}));
    EXPECT_EQ(EndsOf(arrow.GetBarb2()), (std::vector<TPoint>{r.barb2, r.tip}));
  }
}

TEST(DimensionArrow, PartsBoxAndLines) {
  TArrow arrow;
  Aim(arrow, {0, 0}, {10000000, 0});
  // Lines of width 100000 reach Round(100000 / 2) beyond their ends.
  EXPECT_EQ(arrow.GetBox(), (TRect{-50000, 585898, 10050000, -585898}));

  std::vector<TPoint> outline;
  arrow.GetPartOutline(1, outline);
  EXPECT_TRUE(outline.empty()) << "no outline before UpdateOutline";
  arrow.UpdateOutline();
  // Parts are numbered from 1 to 3, and each outline has four corners. The vector is cleared
  // before each call so that the size tells about that part alone, and part 4 must leave it empty.
  for (std::int32_t part = 1; part <= 3; ++part) {
    outline.clear();
    arrow.GetPartOutline(part, outline);
    EXPECT_EQ(outline.size(), 4u) << part;
  }
  outline.clear();
  arrow.GetPartOutline(4, outline);
  EXPECT_TRUE(outline.empty());

  std::vector<std::unique_ptr<TExtendPolygon>> lines;
  // The shaft comes first, then barb 1 and barb 2, each as its two end points without the width.
  arrow.CollectLines(lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->GetPoints(), (std::vector<TPoint>{{0, 0}, {10000000, 0}}));
  EXPECT_EQ(lines[1]->GetPoints(), (std::vector<TPoint>{{8000000, 535898}, {10000000, 0}}));
  EXPECT_EQ(lines[2]->GetPoints(), (std::vector<TPoint>{{8000000, -535898}, {10000000, 0}}));
}

TEST(DimensionArrow, SettersHandValuesToTheLines) {
  TArrow arrow;
  Aim(arrow, {0, 0}, {10000000, 0});
  arrow.SetWidth(30000);
  arrow.SetLayer(69);
  arrow.SetSelected(1);
  for (const TPCBLine* line : {&arrow.GetShaft(), &arrow.GetBarb1(), &arrow.GetBarb2()}) {
    EXPECT_EQ(line->GetWidth(), 30000);
    EXPECT_EQ(line->GetLayer(), 69);
    EXPECT_EQ(line->GetSelected(), 1);
  }
  // The arrow's own selection is copied, whereas its lines are copied by their own Assign. After a
  // copy the two can therefore differ: the arrow is selected and its barb is not.
  TArrow copy;
  copy.Assign(&arrow);
  EXPECT_EQ(copy.GetTip(), (TPoint{10000000, 0}));
  EXPECT_EQ(copy.GetWidth(), 30000);
  EXPECT_EQ(copy.GetSelected(), 1);
  EXPECT_EQ(EndsOf(copy.GetBarb1()), EndsOf(arrow.GetBarb1()));
  EXPECT_EQ(copy.GetBarb1().GetSelected(), 0) << "a line's Assign keeps its own selection";
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetWidth(), 30000);
}

TEST(DimensionArrow, MoveAndRotateTakeTheLinesAlong) {
  TArrow arrow;
  Aim(arrow, {0, 0}, {10000000, 0});
  arrow.MoveBy(0, 0);
  EXPECT_EQ(arrow.GetTip(), (TPoint{10000000, 0}));
  arrow.MoveBy(10, -20);
  EXPECT_EQ(arrow.GetTail(), (TPoint{10, -20}));
  EXPECT_EQ(arrow.GetTip(), (TPoint{10000010, -20}));
  EXPECT_EQ(EndsOf(arrow.GetBarb1()), (std::vector<TPoint>{{8000010, 535878}, {10000010, -20}}));
  // Moving back first returns the tail to the origin, so the quarter turn gives the same ends as
  // the "pointing up" row above.
  arrow.MoveBy(-10, 20);
  arrow.Rotate(0, 0, 90);
  EXPECT_EQ(arrow.GetTip(), (TPoint{0, 10000000}));
  EXPECT_EQ(EndsOf(arrow.GetShaft()), (std::vector<TPoint>{{0, 0}, {0, 10000000}}));
  EXPECT_EQ(EndsOf(arrow.GetBarb1()), (std::vector<TPoint>{{-535898, 8000000}, {0, 10000000}}));
  EXPECT_EQ(EndsOf(arrow.GetBarb2()), (std::vector<TPoint>{{535898, 8000000}, {0, 10000000}}));
}

// MoveBy adds in 64 bits and holds the ends at the 32-bit range, like the model's
// other point moves (no wrap on overflow).
TEST(DimensionArrow, MoveByClampsAtTheCoordinateRange) {
  // Tail and tip are held separately, so an arrow can get shorter. In the last row the tail fits
  // at INT32_MAX - 5000000, but the tip would land 5000000 past the limit and stops there, which
  // leaves a length of 5000000 out of 10000000.
  struct Row {
    const char* name;
    std::int32_t dx, dy;
    TPoint tail, tip;
  } rows[] = {
      {"Inside", 10, -20, {10, -20}, {10000010, -20}},
      {"PastTheTop", INT32_MAX, 0, {INT32_MAX, 0}, {INT32_MAX, 0}},
      {"PastTheBottom", 0, INT32_MIN, {0, INT32_MIN}, {10000000, INT32_MIN}},
      {"TipPastTheTopTailInside", INT32_MAX - 5000000, 0, {INT32_MAX - 5000000, 0}, {INT32_MAX, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TArrow arrow;
    Aim(arrow, {0, 0}, {10000000, 0});
    arrow.MoveBy(row.dx, row.dy);
    EXPECT_EQ(arrow.GetTail(), row.tail);
    EXPECT_EQ(arrow.GetTip(), row.tip);
  }
}

TEST(DimensionValue, NumberInMilsOrMillimetresWithPrecision) {
  struct Row {
    const char* name;
    double length;
    std::uint8_t unit, precision;
    const char* text;
  };
  // The length is divided by 393700 for millimetres and by 10000 for each other unit listed:
  // 123456 gives 12.3456, cut to the precision by rounding. Halves go up here, as 5 is 0.0005 mils
  // and prints 0.001 with three decimals.
  const Row rows[] = {
      {"mils, no decimals", 123456, kDimUnitMil, 0, "12"},
      {"mils, three decimals", 123456, kDimUnitMil, 3, "12.346"},
      {"inches show mils", 123456, kDimUnitInch, 3, "12.346"},
      {"centimetres show mils", 123456, kDimUnitCentimetre, 3, "12.346"},
      {"automatic shows mils", 123456, kDimUnitAutomatic, 1, "12.3"},
      {"one millimetre", 393700, kDimUnitMillimetre, 3, "1.000"},
      {"one millimetre, no decimals", 393700, kDimUnitMillimetre, 0, "1"},
      {"25.4 mils in millimetres", 254000, kDimUnitMillimetre, 2, "0.65"},
      {"half a last digit rounds up", 5, kDimUnitMil, 3, "0.001"},
      {"zero", 0, kDimUnitMil, 2, "0.00"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(FormatDimensionValue(DimensionLengthValue(r.length, r.unit), r.precision), r.text) << r.name;
  }
}

TEST(DimensionFont, KindFromTheFontName) {
  struct Row {
    const char* name;
    const char* font;
    std::uint8_t kind;
    std::uint8_t setTo;
    const char* fontAfter;
  };
  // Setting a kind writes that kind's font name, but a kind equal to the current one leaves the
  // name alone: "Arial" reads as 0 and stays "Arial" when 0 is set. Kind 3 has no name, so nothing
  // changes.
  const Row rows[] = {
      {"Times New Roman", "Times New Roman", 0, 1, "Ms Sans Serif"},
      {"letter case ignored", "times new roman", 0, 2, "Ms Serif"},
      {"Ms Sans Serif", "MS SANS SERIF", 1, 0, "Times New Roman"},
      {"Ms Serif", "Ms Serif", 2, 2, "Ms Serif"},
      {"other names read as 0", "Arial", 0, 0, "Arial"},
      {"unknown kind leaves the name", "Ms Serif", 2, 3, "Ms Serif"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBText text;
    platform::CanvasFont font = text.GetFont();
    font.Name = r.font;
    text.SetFont(font);
    EXPECT_EQ(GetTextFontKind(&text), r.kind);
    SetTextFontKind(&text, r.setTo);
    EXPECT_EQ(text.GetFont().Name, r.fontAfter);
  }
  // A null text reads as kind 0, and setting a kind on it must simply return.
  EXPECT_EQ(GetTextFontKind(nullptr), 0);
  SetTextFontKind(nullptr, 1);
}

TEST(DimensionHitTest, PartOutlineWidenedByTheDistance) {
  const std::vector<TPoint> square{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  EXPECT_TRUE(HitTestDimensionPart(square, {50, 50}, 0));
  EXPECT_FALSE(HitTestDimensionPart(square, {150, 50}, 0));
  // The point is 50 to the right of the square's edge at x = 100, so a distance of 60 reaches it.
  EXPECT_TRUE(HitTestDimensionPart(square, {150, 50}, 60));
  // An outline never built (fewer than four points) is never hit and never read past.
  EXPECT_FALSE(HitTestDimensionPart({}, {0, 0}, 1000));
  EXPECT_FALSE(HitTestDimensionPart({{0, 0}, {0, 100}}, {0, 50}, 1000));
}

// ---- selection with the drawing context ----

class DimensionSelectTest : public ::testing::Test, public FillShapeTestContext {
 protected:
  // The draw mode is a member, so it is already built when its address is stored here and lives as
  // long as the fixture's tests need it.
  DimensionSelectTest() { DrawingContext.CurrentDrawMode = &drawMode_; }

  // A horizontal linear dimension from (200000, 200000) to (1800000, 200000)
  // with its dimension line at y = 600000, inside the view.
  static void Place(TLinear& linear) {
    linear.SetAngle(900000);
    linear.SetPoint1({200000, 200000});
    linear.SetPoint2({1800000, 200000});
    linear.SetLocation({200000, 600000});
  }

  TPCBDrawMode drawMode_;
};

// A shape matches when its whole box lies in the given box, or, with inside 0, when it does not.
// In mode 1 a match is selected and listed, and a shape that does not match is deselected. In mode
// 0 a selected match is deselected, nothing is listed, and a shape that does not match keeps its
// state. In these rows the shape is redrawn exactly when its selection changes.
TEST_F(DimensionSelectTest, SelectInBoxByTheWholeBox) {
  struct Row {
    const char* name;
    TRect box;
    std::uint8_t inside, mode;
    bool selectedBefore, selectedAfter, listed, redrawn;
  };
  const TRect all{-1000000, 3000000, 3000000, -1000000};
  // This box ends at 100 while the dimension starts at 200000, so it cannot contain the shape.
  const TRect corner{0, 100, 100, 0};
  const Row rows[] = {
      {"inside: select and redraw", all, 1, 1, false, true, true, true},
      {"inside, already selected: listed again, not redrawn", all, 1, 1, true, true, true, false},
      {"not inside: deselect", corner, 1, 1, true, false, false, true},
      {"not inside, not selected: nothing", corner, 1, 1, false, false, false, false},
      {"outside mode matches what is not inside", corner, 0, 1, false, true, true, true},
      {"other mode: a selected match is deselected", all, 1, 0, true, false, false, true},
      {"other mode: no match, nothing", corner, 1, 0, true, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TLinear linear;
    Place(linear);
    linear.SetSelected(r.selectedBefore ? 1 : 0);
    // Clearing comes after the dimension is placed and its selection set, so any command found
    // later was drawn by SelectInBox.
    buffer_.Clear();
    std::vector<TLinear*> list;
    linear.SelectInBox(list, r.box, r.inside, r.mode);
    EXPECT_EQ(linear.GetSelected(), r.selectedAfter ? 1 : 0);
    // The list holds plain pointers to the shapes themselves, so the entry must be the address of
    // linear.
    EXPECT_EQ(list, r.listed ? std::vector<TLinear*>{&linear} : std::vector<TLinear*>{});
    EXPECT_EQ(!buffer_.Lines().empty(), r.redrawn);
  }
}

}  // namespace
}  // namespace board
