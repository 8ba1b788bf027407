/*
 * Checks a linear diameter dimension, which measures an attached circle or arc with two extension
 * lines, two arrows and a value text. Attaching an object records its kind, id and net but places
 * nothing; Update then takes centre and radius from it and lays out the parts. Place bypasses the
 * setters of the derived class and fixes the text box by hand, so that the expected coordinates
 * depend on known sizes. Later tests cover copying, hits, moves and the order of drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/display/ExtendPolygon.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

constexpr std::int32_t kOverlay = 69;  // not a copper layer

// A circle of radius 1000000 about the origin, on the overlay unless told otherwise.
void MakeCircle(TPCBCircle& circle, std::int32_t layer = kOverlay, std::int32_t net = 0) {
  circle.SetRadius(1000000);
  circle.SetLayer(layer);
  circle.SetNetID(net);
  circle.SetId(11);
}

// Stores the fields without recomputing, then lays the dimension out once.
void Place(TLinearDiameter& dimension, TPoint centre, TPoint location, std::int32_t angle, std::int32_t boxWidth,
           std::int32_t boxHeight) {
  // The base setters only store, and the box sizes are written straight to the text, so Update is
  // the one step that lays out from the complete set of values.
  dimension.TDataLinearDiameter::SetCenter(centre);
  dimension.TDataLinearDiameter::SetLocation(location);
  dimension.TDataLinearDiameter::SetAngle(angle);
  dimension.GetText()->SetBoxWidth(boxWidth);
  dimension.GetText()->SetBoxHeight(boxHeight);
  dimension.Update();
}

TEST(LinearDiameterData, Defaults) {
  TLinearDiameter dimension;
  EXPECT_EQ(dimension.GetReference(), -1);
  EXPECT_EQ(dimension.GetPrecision(), 1);
  EXPECT_EQ(dimension.GetArrowLength(), 0);
  EXPECT_EQ(dimension.GetExtensionLineWidth(), 200000);
  EXPECT_EQ(dimension.GetAngle(), 900000);
  EXPECT_EQ(dimension.GetText()->GetHeight(), 2000000);
  EXPECT_EQ(dimension.GetText()->GetText(), "0.0");
  EXPECT_EQ(dimension.GetFontKind(), 0);
  EXPECT_EQ(dimension.GetText()->GetFont().Name, "Times New Roman");
}

TEST(LinearDiameterAttach, KindIdAndNetOfTheMeasuredObject) {
  struct Row {
    const char* name;
    bool circle;
    std::int32_t layer, net;
    std::uint8_t kind;
    std::int32_t netAfter;
  };
  // The net is taken over only on a copper layer, here 1 and 48, and is 0 otherwise. The kind
  // tells copper from non-copper as well as arc from circle.
  const Row rows[] = {
      {"arc off copper", false, kOverlay, 7, kMeasuredArc, 0},
      {"arc on copper", false, 1, 7, kMeasuredCopperArc, 7},
      {"circle off copper", true, kOverlay, 5, kMeasuredCircle, 0},
      {"circle on copper", true, 48, 5, kMeasuredCopperCircle, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TLinearDiameter dimension;
    TPCBArc arc;
    TPCBCircle circle;
    arc.SetLayer(r.layer);
    arc.SetNetID(r.net);
    arc.SetId(11);
    MakeCircle(circle, r.layer, r.net);
    if (r.circle) {
      dimension.SetCircle(&circle);
    } else {
      dimension.SetArc(&arc);
    }
    EXPECT_EQ(dimension.GetMeasuredKind(), r.kind);
    EXPECT_EQ(dimension.GetMeasuredId(), 11);
    EXPECT_EQ(dimension.GetMeasuredNetId(), r.netAfter);
    EXPECT_EQ(dimension.GetExtensionLine1End(), (TPoint{0, 0})) << "attaching does not lay out";
  }
}

TEST(LinearDiameterAttach, CircleWinsOverArcAndNilFallsBack) {
  TPCBCircle circle;
  MakeCircle(circle);
  TPCBArc arc;
  arc.SetCenter({5000000, 0});
  arc.SetGeometry({5000000, 0}, 500000, 0, 1800000);
  TLinearDiameter dimension;
  dimension.TDataLinearDiameter::SetLocation({0, 5000000});
  dimension.SetArc(&arc);
  dimension.SetCircle(&circle);
  dimension.Update();
  // The circle decides while both are attached: its left side is at -1000000 and its diameter
  // 2000000 / 10000 gives 200.0. Once it is detached the arc takes over, with its left side at
  // 5000000 - 500000 = 4500000 and a diameter of 100.0.
  EXPECT_EQ(dimension.GetExtensionLine1Start(), (TPoint{-1000000, 0}));
  EXPECT_EQ(dimension.GetText()->GetText(), "200.0");

  dimension.SetCircle(nullptr);
  dimension.Update();
  EXPECT_EQ(dimension.GetExtensionLine1Start(), (TPoint{4500000, 0}));
  EXPECT_EQ(dimension.GetText()->GetText(), "100.0");

  dimension.SetCircle(&circle);
  // Clearing the arc resets the recorded kind and id even though the circle is still attached, so
  // these fields follow the last attach call and not the object that a layout would measure.
  dimension.SetArc(nullptr);
  EXPECT_EQ(dimension.GetMeasuredKind(), kMeasuredNothing);
  EXPECT_EQ(dimension.GetMeasuredId(), 0);
  EXPECT_EQ(dimension.GetMeasuredCircle(), &circle);

  dimension.SetCircle(nullptr);
  dimension.TDataLinearDiameter::SetCenter({3000000, 0});
  dimension.Update();
  EXPECT_EQ(dimension.GetExtensionLine1Start(), (TPoint{3000000, 0})) << "nothing attached: radius 0";
  EXPECT_EQ(dimension.GetText()->GetText(), "0.0");
}

TEST(LinearDiameterLayout, ExtensionLinesAtTheExactAngle) {
  struct Row {
    const char* name;
    std::int32_t angle;
    TPoint e1, e2, foot1, foot2;
  };
  // The first extension line starts at the radius times (-sin, cos) of the angle, the second
  // opposite it, and both run to the line through the location. At 45 degrees the exact foot is
  // about (1792893, 3207107), which becomes (1790000, 3210000) on whole mils of 10000 units. The
  // starting points are not put on that grid. At exactly 90 and 0 the feet keep their exact place.
  const Row rows[] = {
      {"90", 900000, {-1000000, 0}, {1000000, 0}, {-1000000, 5000000}, {1000000, 5000000}},
      {"0", 0, {0, 1000000}, {0, -1000000}, {0, 1000000}, {0, -1000000}},
      {"45 on whole mils", 450000, {-707107, 707107}, {707107, -707107}, {1790000, 3210000}, {3210000, 1790000}},
      {"45.5 used as it stands", 455000, {-713250, 700909}, {713250, -700909}, {1790000, 3240000},
       {3210000, 1840000}},
      // Just off 90 the general branch runs on a 1-mil grid, where the
      // near-vertical extension lines keep the rounded ends' y.
      {"90.0001 takes the general branch", 900001, {-1000000, -2}, {1000000, 2}, {-1000000, 0}, {1000000, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBCircle circle;
    MakeCircle(circle);
    TLinearDiameter dimension;
    dimension.SetCircle(&circle);
    Place(dimension, {0, 0}, {0, 5000000}, r.angle, 10000, 10000);
    EXPECT_EQ(dimension.GetExtensionLine1Start(), r.e1);
    EXPECT_EQ(dimension.GetExtensionLine2Start(), r.e2);
    EXPECT_EQ(dimension.GetExtensionLine1End(), r.foot1);
    EXPECT_EQ(dimension.GetExtensionLine2End(), r.foot2);
    EXPECT_EQ(dimension.GetArrow1().GetTip(), r.foot1);
    EXPECT_EQ(dimension.GetArrow2().GetTip(), r.foot2);
  }
}

TEST(LinearDiameterLayout, ArrowsTextAndItsTurn) {
  struct Row {
    const char* name;
    std::int32_t angle, boxWidth, boxHeight, arrowLength;
    TPoint tail1, tail2, anchor;
    std::int32_t rotation;
  };
  // The diameter is 2000000, so a box of 800000 leaves 1200000, the 120 mils needed to stay
  // inside; 800001 leaves one unit too few. Outside, the tails stand one arrow length beyond the
  // feet: 1000000 + 2000000 = 3000000. At 270 the text would be upside down, so the anchor
  // (200000, 4900000) moves by the diagonal to (200000 - 400000, 4900000 + 200000) = (-200000,
  // 5100000).
  const Row rows[] = {
      {"fits: arrows inside", 900000, 10000, 10000, 0, {-5000, 5000000}, {5000, 5000000}, {-5000, 5005000}, 0},
      {"exactly 120 mils to spare fits", 900000, 800000, 200000, 0, {-400000, 5000000}, {400000, 5000000},
       {-400000, 5100000}, 0},
      {"one unit wider: outside, text beyond arrow 2", 900000, 800001, 200000, 2000000, {-3000000, 5000000},
       {3000000, 5000000}, {3000000, 5100000}, 0},
      {"270: turned and moved back by the diagonal", 2700000, 400000, 200000, 0, {200000, 5000000},
       {-200000, 5000000}, {-200000, 5100000}, 0},
      {"270 not fitting: moved back as well", 2700000, 800001, 200000, 2000000, {3000000, 5000000},
       {-3000000, 5000000}, {-3800001, 5100000}, 0},
      {"270 with a box of no height: moved back by its width", 2700000, 400000, 0, 0, {200000, 5000000},
       {-200000, 5000000}, {-200000, 5000000}, 0},
      {"270 with a box of no width: not moved", 2700000, 0, 200000, 0, {0, 5000000}, {0, 5000000}, {0, 4900000},
       0},
      {"0: text turned to 270", 0, 400000, 200000, 0, {5000000, 200000}, {5000000, -200000}, {5100000, 200000},
       2700000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBCircle circle;
    MakeCircle(circle);
    TLinearDiameter dimension;
    dimension.SetCircle(&circle);
    dimension.SetArrowLength(r.arrowLength);
    // At angle 0 the extension lines run along x, so the location is moved out along x to keep the
    // dimension line clear of the circle.
    const TPoint location = r.angle == 0 ? TPoint{5000000, 0} : TPoint{0, 5000000};
    Place(dimension, {0, 0}, location, r.angle, r.boxWidth, r.boxHeight);
    EXPECT_EQ(dimension.GetArrow1().GetTail(), r.tail1);
    EXPECT_EQ(dimension.GetArrow2().GetTail(), r.tail2);
    EXPECT_EQ(dimension.GetText()->GetLocation(), r.anchor);
    EXPECT_EQ(dimension.GetText()->GetRotation(), r.rotation);
  }
}

TEST(LinearDiameterLayout, ValueTextWithSuffixInEachUnit) {
  struct Row {
    const char* name;
    std::uint8_t unit, precision;
    const char* suffix;
    const char* text;
  };
  // The measured diameter is 2000000 units: 200 mils, or 2000000 / 393700 = 5.080 millimetres.
  // Precision is the number of decimals, and the suffix follows with no space added.
  const Row rows[] = {
      {"mils, default precision", kDimUnitMil, 1, "", "200.0"},
      {"mils, no decimals", kDimUnitMil, 0, "", "200"},
      {"millimetres", kDimUnitMillimetre, 3, "", "5.080"},
      {"suffix appended", kDimUnitMillimetre, 2, "mm", "5.08mm"},
      {"inches show mils", kDimUnitInch, 2, " mil", "200.00 mil"},
      {"automatic shows mils", kDimUnitAutomatic, 1, "", "200.0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBCircle circle;
    MakeCircle(circle);
    TLinearDiameter dimension;
    dimension.SetCircle(&circle);
    dimension.SetUnit(r.unit);
    dimension.SetPrecision(r.precision);
    dimension.SetSuffix(r.suffix);
    dimension.Update();
    EXPECT_EQ(dimension.GetText()->GetText(), r.text);
  }
}

TEST(LinearDiameterCopies, AssignTakesEmptyTextsAndAssignAllTheAttachment) {
  TLinearDiameter source;
  source.SetPrefix("");
  source.SetSuffix("");
  source.SetReference(4);
  source.SetMeasuredKind(kMeasuredCircle);
  source.TDataLinearDiameter::SetCenter({1, 2});
  TLinearDiameter destination;
  destination.SetSuffix("mm");
  destination.SetPrefix("d");
  destination.Assign(&source);
  EXPECT_EQ(destination.GetSuffix(), "") << "an empty source text empties the destination's";
  EXPECT_EQ(destination.GetPrefix(), "");
  EXPECT_EQ(destination.GetReference(), 4);
  EXPECT_EQ(destination.GetMeasuredKind(), kMeasuredCircle);
  EXPECT_EQ(destination.GetCenter(), (TPoint{1, 2}));

  TPCBCircle circle;
  MakeCircle(circle);
  source.SetCircle(&circle);
  source.SetExtensionLineWidth(300000);
  source.SetSelected(1);
  // AssignAll also takes the attached circle and lays out from it, so the line starts at the
  // circle's left side and not at one based on the stored centre (1, 2). Selection stays behind.
  destination.AssignAll(&source);
  EXPECT_EQ(destination.GetMeasuredCircle(), &circle);
  EXPECT_EQ(destination.GetExtensionLine1().GetWidth(), 300000);
  EXPECT_EQ(destination.GetExtensionLine1Start(), (TPoint{-1000000, 0}));
  EXPECT_EQ(destination.GetSelected(), 0);

  TDataLinearDiameter data;
  data.SetArrowSize(1000000);
  data.SetArrowLineWidth(70000);
  data.SetLayer(kOverlay);
  data.SetLocation({0, 5000000});
  TLinearDiameter fresh;
  // Plain data brings no measured object, so the radius is 0 and both extension lines run from the
  // centre straight to the location.
  fresh.AssignData(&data);
  EXPECT_EQ(fresh.GetArrow1().GetSize(), 1000000);
  EXPECT_EQ(fresh.GetArrow2().GetWidth(), 70000);
  EXPECT_EQ(fresh.GetExtensionLine2().GetLayer(), kOverlay);
  EXPECT_EQ(fresh.GetExtensionLine1End(), (TPoint{0, 5000000}));
}

TEST(LinearDiameterShape, BoxHitMoveAndRotate) {
  TPCBCircle circle;
  MakeCircle(circle);
  TLinearDiameter dimension;
  dimension.SetCircle(&circle);
  dimension.SetExtensionLineWidth(200000);
  Place(dimension, {0, 0}, {0, 5000000}, 900000, 800000, 200000);
  // Extension lines reach 100000 beyond their ends; the arrow barbs (width 100000)
  // reach 535898 + 50000 above the dimension line.
  EXPECT_EQ(dimension.GetBox(), (TRect{-1100000, 5585898, 1100000, -100000}));

  // The layout alone does not make the lines hittable; UpdateOutline has to run first, as the same
  // point shows two lines further on.
  EXPECT_FALSE(dimension.HitTest({-1000000, 2000000}, 0));
  dimension.UpdateOutline(nullptr, nullptr);
  EXPECT_TRUE(dimension.HitTest({-1000000, 2000000}, 0));
  EXPECT_TRUE(dimension.HitTest({0, 5050000}, 0)) << "value text";
  EXPECT_TRUE(dimension.HitTest({-700000, 5000000}, 0)) << "arrow 1 shaft";
  EXPECT_FALSE(dimension.HitTest({0, 2000000}, 0));
  // The nearest edge of an extension line is 1000000 - 100000 = 900000 away, well within this
  // distance.
  EXPECT_TRUE(dimension.HitTest({0, 2000000}, 3000000));

  std::vector<std::unique_ptr<TExtendPolygon>> lines;
  dimension.CollectLines(lines);
  // Two extension lines and three lines in each of the two arrows; the text adds none.
  EXPECT_EQ(lines.size(), 8u);

  dimension.MoveBy(10000, 20000);
  EXPECT_EQ(dimension.GetCenter(), (TPoint{10000, 20000}));
  EXPECT_EQ(dimension.GetLocation(), (TPoint{10000, 5020000}));
  // The parts are shifted as they stand and not laid out again: the circle remains at the origin,
  // so a new layout would bring this point back to (-1000000, 0).
  EXPECT_EQ(dimension.GetExtensionLine1Start(), (TPoint{-990000, 20000}));
  EXPECT_EQ(dimension.GetText()->GetLocation(), (TPoint{-390000, 5120000}));
  EXPECT_EQ(circle.GetCenter(), (TPoint{0, 0})) << "the measured circle is not moved";
  dimension.MoveBy(-10000, -20000);

  dimension.Rotate(0, 0, 90);
  // The stored angle stays at 900000 although the lines and the text have made a quarter turn.
  EXPECT_EQ(dimension.GetAngle(), 900000);
  EXPECT_EQ(dimension.GetLocation(), (TPoint{-5000000, 0}));
  EXPECT_EQ(dimension.GetExtensionLine1Start(), (TPoint{0, -1000000}));
  EXPECT_EQ(dimension.GetText()->GetRotation(), 900000);
}

TEST(LinearDiameterShape, SwapExchangesContentsButNotSelection) {
  TLinearDiameter a, b;
  Place(a, {0, 0}, {0, 5000000}, 900000, 10000, 10000);
  Place(b, {7000000, 0}, {0, 5000000}, 900000, 10000, 10000);
  b.SetSelected(1);
  // The contents change places while each object keeps its own selection flag.
  a.Swap(&b);
  EXPECT_EQ(a.GetCenter(), (TPoint{7000000, 0}));
  EXPECT_EQ(b.GetCenter(), (TPoint{0, 0}));
  EXPECT_EQ(a.GetSelected(), 0);
  EXPECT_EQ(b.GetSelected(), 1);
}

// The context base is built before the constructor body runs, so the draw mode set there is in
// place for the test.
class LinearDiameterDrawTest : public ::testing::Test, public FillShapeTestContext {
 protected:
  LinearDiameterDrawTest() { DrawingContext.CurrentDrawMode = &drawMode_; }
  TPCBDrawMode drawMode_;
};

TEST_F(LinearDiameterDrawTest, TextBetweenTheExtensionLinesAndTheArrows) {
  TPCBCircle circle;
  circle.SetCenter({1000000, 300000});
  circle.SetRadius(700000);
  TLinearDiameter dimension;
  dimension.SetCircle(&circle);
  Place(dimension, {0, 0}, {1000000, 700000}, 900000, 10000, 10000);
  dimension.Draw(1, 0);
  std::string kinds;
  // Each recorded call becomes one letter, L for a line and T for text, so a single string checks
  // both count and order: two extension lines, the text, then six arrow lines.
  for (const std::string& line : buffer_.Lines()) {
    if (line.rfind("LineTo", 0) == 0) kinds += 'L';
    if (line.rfind("TextOut", 0) == 0) kinds += 'T';
  }
  EXPECT_EQ(kinds, "LLTLLLLLL");
  // The circle's radius of 700000 gives a diameter of 1400000, or 140.0 mils at the default
  // precision of one decimal.
  EXPECT_NE(buffer_.Text().find("140.0"), std::string::npos);
}

}  // namespace
}  // namespace board
