/*
 * Checks a rectangle that stores its geometry three times: as four corners, as an outline polygon
 * and as a box. The corner setters change corners only; UpdateOutline then rebuilds the outline
 * and the box from them, and MoveBy and Rotate keep all three in step. The tests leave out or
 * reorder these steps on purpose to show which copy is read: hit tests use the outline, drawing
 * uses the corners, and rectangle selection recomputes the box. Drawing and selection rows run in
 * a context of their own and compare the recorded window calls as text.
 */
#include "board/model/shapes/PCBRectangle.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

using Corners = std::array<TPoint, 4>;  // corners 1, 2, 3, 4

// The order is by corner number, not round the edge: 1 and 2 are diagonal, and the perimeter runs
// 1, 3, 2, 4.
Corners CornersOf(const TBasePCBRectangle& r) { return {r.GetCorner1(), r.GetCorner2(), r.GetCorner3(), r.GetCorner4()}; }

// Corner 1 set as it is, corner 2 through SetSecondCorner, so 3 and 4 are derived.
void Span(TBasePCBRectangle& r, TPoint first, TPoint second, std::int32_t rotation = 0) {
  // Rotation and corner 1 have to be in place before corner 2, because SetSecondCorner derives
  // corners 3 and 4 from both. From (0, 0) to (100, 100), corner 3 is (0, 100) upright but (100,
  // 0) at 900000, a quarter turn.
  r.SetRotation(rotation);
  r.SetCorner(first, 1);
  r.SetSecondCorner(second);
}

class PCBRectangleTest : public ::testing::Test, public FillShapeTestContext {
 protected:
  // The rectangle (100000, 700000)-(300000, 900000): pixels 10..30 across, rows 10..30.
  static void Place(TPCBRectangle& rect) {
    // Corner 3 becomes (100000, 700000) and corner 4 (300000, 900000). No layer is set, since a
    // new rectangle is already on the top layer, as the mirrored-layer drawing row shows.
    Span(rect, {100000, 900000}, {300000, 700000});
    rect.UpdateOutline();
  }
};

// Reaches the stored rotation without the setter's reduction.
class RawRectangle : public TPCBRectangle {
 public:
  void ForceRotation(std::int32_t value) { Rotation = value; }
};

TEST_F(PCBRectangleTest, SetRotationStoresOnlyAChangedValueReduced) {
  // Rotation is in 1/10000 degree, so a full turn is 3600000 and 7200001 reduces to 1. Reduction
  // keeps the sign, so -450000 stays negative.
  struct Row {
    const char* name;
    std::int32_t before, value, stored;
  } rows[] = {
      {"FullTurnIsZero", 0, 3600000, 0},
      {"TwoTurnsAndOne", 0, 7200001, 1},
      {"NegativeKept", 0, -450000, -450000},
      {"SameOutOfRangeValueUntouched", 4000000, 4000000, 4000000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RawRectangle rect;
    // The setter compares the raw value before reducing it. With 4000000 already stored, setting
    // 4000000 again changes nothing; reducing first would have stored 400000.
    rect.ForceRotation(r.before);
    rect.SetRotation(r.value);
    EXPECT_EQ(rect.GetRotation(), r.stored);
  }
}

TEST_F(PCBRectangleTest, CornerSettersDeriveTheOtherCorners) {
  // In an upright rectangle corner 3 takes X from corner 1 and Y from corner 2, and corner 4 the
  // reverse: (0, 0) and (100, 50) give (0, 50) and (100, 0).
  struct Row {
    const char* name;
    std::function<void(TBasePCBRectangle&)> act;
    Corners expected;
  } rows[] = {
      {"SecondCornerUnrotated", [](auto& r) { Span(r, {0, 0}, {100, 50}); },
       {TPoint{0, 0}, {100, 50}, {0, 50}, {100, 0}}},
      {"SecondCornerQuarterTurn", [](auto& r) { Span(r, {0, 0}, {100, 100}, 900000); },
       {TPoint{0, 0}, {100, 100}, {100, 0}, {0, 100}}},
      {"FirstCornerMovesTheWholeRectangle",
       [](auto& r) {
         // Moving corner 1 shifts the other three by the same step, here (20, 30), so the size
         // stays 100 by 50.
         Span(r, {0, 0}, {100, 50});
         r.MoveFirstCornerTo({20, 30});
       },
       {TPoint{20, 30}, {120, 80}, {20, 80}, {120, 30}}},
      {"ThirdCornerDerivesTheDiagonal",
       [](auto& r) {
         // Corner 1 stays fixed and so does corner 4; corner 2 follows the new corner 3 in Y and
         // goes from (100, 50) to (100, 80).
         Span(r, {0, 0}, {100, 50});
         r.SetThirdCorner({0, 80});
       },
       {TPoint{0, 0}, {100, 80}, {0, 80}, {100, 0}}},
      {"FourthCornerDerivesTheDiagonal",
       [](auto& r) {
         // The mirror case of the third corner: corner 2 follows in X, from 100 to 140, and corner
         // 3 stays at (0, 50).
         Span(r, {0, 0}, {100, 50});
         r.SetFourthCorner({140, 0});
       },
       {TPoint{0, 0}, {140, 50}, {0, 50}, {140, 0}}},
      {"SameSecondCornerDerivesNothing",
       [](auto& r) {
         Span(r, {0, 0}, {100, 50});
         // SetCorner writes one corner and derives nothing, so (7, 7) serves as a marker. Had the
         // repeated second corner below triggered the derivation, corner 3 would be back at (0,
         // 50).
         r.SetCorner({7, 7}, 3);
         r.SetSecondCorner({100, 50});
       },
       {TPoint{0, 0}, {100, 50}, {7, 7}, {100, 0}}},
      {"CornerNumberOutsideOneToFourIgnored",
       [](auto& r) {
         r.SetCorner({5, 5}, 0);
         r.SetCorner({5, 5}, 5);
       },
       {TPoint{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBRectangle rect;
    r.act(rect);
    EXPECT_EQ(CornersOf(rect), r.expected);
    // A caller that needs the box or outline after moving corners has to call UpdateOutline
    // itself.
    EXPECT_EQ(rect.GetBox(), (TRect{0, 0, 0, 0})) << "corner setters leave the box";
    EXPECT_TRUE(rect.GetOutline().GetPoints().empty()) << "corner setters leave the outline";
  }
}

TEST_F(PCBRectangleTest, OutlineRunsRoundTheCornersAndSetsTheBox) {
  TPCBRectangle rect;
  // Corner 1 is to the right of corner 2 here, so the box can't simply copy the two corners: left
  // and right have to be sorted, while the outline still starts at corner 1.
  Span(rect, {300000, 100000}, {100000, 200000});
  rect.UpdateOutline();
  EXPECT_EQ(rect.GetOutline().GetPoints(),
            (std::vector<TPoint>{{300000, 100000}, {300000, 200000}, {100000, 200000}, {100000, 100000}}));
  EXPECT_EQ(rect.GetBox(), (TRect{100000, 200000, 300000, 100000}));
  std::vector<TPoint> copy;
  rect.GetOutlinePoints(copy);
  EXPECT_EQ(copy, rect.GetOutline().GetPoints());
}

TEST_F(PCBRectangleTest, SidesAreMeasuredInWholeMil) {
  // Each coordinate is cut to whole steps of 10000 before subtracting. From -5000 to 25000 that
  // gives 0 and 20000, so the width is 20000 and not 30000; cutting toward zero is what turns
  // -5000 into 0 and not -10000.
  struct Row {
    const char* name;
    TPoint first, second;
    std::int64_t width, height;
  } rows[] = {
      {"CoordinatesTruncatedToMil", {5000, 0}, {15000, 0}, 10000, 0},
      {"TruncatedTowardZero", {-5000, -5000}, {25000, 35000}, 20000, 30000},
      {"WholeMil", {0, 0}, {30000, 40000}, 30000, 40000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBRectangle rect;
    Span(rect, r.first, r.second);
    EXPECT_EQ(rect.GetWidth(), r.width);
    EXPECT_EQ(rect.GetHeight(), r.height);
  }
  TPCBRectangle turned;
  Span(turned, {0, 0}, {70000, 10000});
  // Width is the straight distance from corner 1 to corner 4, not a difference in X, so it holds
  // for turned rectangles: 3 and 4 steps give 5.
  turned.SetCorner({30000, 40000}, 4);  // side 1-4 is a 3-4-5 triangle's hypotenuse
  EXPECT_EQ(turned.GetWidth(), 50000);
}

TEST_F(PCBRectangleTest, HitTestUsesTheOutlineGrownByExtend) {
  TPCBRectangle upright;
  Span(upright, {0, 0}, {200000, 100000});
  upright.UpdateOutline();
  TPCBRectangle diamond;  // a square of side 100000 standing on corner 1
  Span(diamond, {0, 0}, {100000, 100000});
  diamond.UpdateOutline();
  diamond.Rotate(0, 0, 45, 0);
  // The upright right edge is at X 200000, so a point at 250000 is 50000 away and within an extend
  // of 60000, while 261000 is 61000 away and misses. The diamond reaches about 70711 to either
  // side, so (60000, 20000) is in its box, but its lower right edge is the line Y = X and the
  // point lies below it.
  struct Row {
    const char* name;
    const TPCBRectangle* rect;
    TPoint point;
    std::int32_t extend;
    bool hit;
  } rows[] = {
      {"Inside", &upright, {100000, 50000}, 0, true},
      {"OnTheEdge", &upright, {0, 50000}, 0, true},
      {"Outside", &upright, {250000, 50000}, 0, false},
      {"WithinExtend", &upright, {250000, 50000}, 60000, true},
      {"BeyondExtend", &upright, {261000, 50000}, 60000, false},
      {"TurnedInside", &diamond, {0, 100000}, 0, true},
      {"TurnedInBoxButOutside", &diamond, {60000, 20000}, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.rect->HitTest(r.point, r.extend), r.hit);
  }
  TPCBRectangle unbuilt;
  Span(unbuilt, {0, 0}, {200000, 100000});
  EXPECT_FALSE(unbuilt.HitTest({100000, 50000}, 0)) << "no outline, no hit";
}

TEST_F(PCBRectangleTest, MoveByMovesCornersOutlineAndBox) {
  TPCBRectangle rect;
  Span(rect, {0, 0}, {200000, 100000});
  rect.UpdateOutline();
  rect.MoveBy(10000, -20000);
  EXPECT_EQ(CornersOf(rect), (Corners{TPoint{10000, -20000}, {210000, 80000}, {10000, 80000}, {210000, -20000}}));
  EXPECT_EQ(rect.GetOutline().GetPoints(),
            (std::vector<TPoint>{{10000, -20000}, {10000, 80000}, {210000, 80000}, {210000, -20000}}));
  EXPECT_EQ(rect.GetBox(), (TRect{10000, 80000, 210000, -20000}));
}

TEST_F(PCBRectangleTest, RotateTurnsCornersRotationAndOutline) {
  // A positive angle turns counterclockwise, taking (200000, 100000) to (-100000, 200000). With
  // the flag set the given point (500000, 500000) is ignored in favour of corner 1. The stored
  // rotation grows by the angle and is reduced past a full turn: 3000000 + 900000 gives 300000. A
  // negative sum such as -900000 is kept.
  struct Row {
    const char* name;
    std::int32_t rotation;
    TPoint about;
    double angle;
    std::uint8_t aboutFirstCorner;
    Corners corners;
    std::int32_t rotationAfter;
    TRect box;
  } rows[] = {
      {"QuarterTurnAboutOrigin", 0, {0, 0}, 90, 0,
       {TPoint{0, 0}, {-100000, 200000}, {-100000, 0}, {0, 200000}}, 900000, {-100000, 200000, 0, 0}},
      {"FlagTurnsAboutCornerOne", 0, {500000, 500000}, 90, 1,
       {TPoint{0, 0}, {-100000, 200000}, {-100000, 0}, {0, 200000}}, 900000, {-100000, 200000, 0, 0}},
      {"ClockwiseKeepsANegativeRotation", 0, {0, 0}, -90, 0,
       {TPoint{0, 0}, {100000, -200000}, {100000, 0}, {0, -200000}}, -900000, {0, 0, 100000, -200000}},
      {"RotationReducedPastAFullTurn", 3000000, {0, 0}, 90, 0,
       {TPoint{0, 0}, {-100000, 200000}, {-100000, 0}, {0, 200000}}, 300000, {-100000, 200000, 0, 0}},
      {"ZeroAngleChangesNothing", 0, {0, 0}, 0, 0,
       {TPoint{0, 0}, {200000, 100000}, {0, 100000}, {200000, 0}}, 0, {0, 100000, 200000, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBRectangle rect;
    Span(rect, {0, 0}, {200000, 100000});
    rect.UpdateOutline();
    // Set after the corners exist, this changes the number only. SetRotation does not turn the
    // corners, so rows starting from 0 and from 3000000 have the same geometry.
    rect.SetRotation(r.rotation);
    rect.Rotate(r.about.X, r.about.Y, r.angle, r.aboutFirstCorner);
    EXPECT_EQ(CornersOf(rect), r.corners);
    EXPECT_EQ(rect.GetRotation(), r.rotationAfter);
    const Corners& c = r.corners;
    // The outline follows the perimeter order 1, 3, 2, 4, hence the indexes 0, 2, 1, 3.
    EXPECT_EQ(rect.GetOutline().GetPoints(), (std::vector<TPoint>{c[0], c[2], c[1], c[3]}));
    EXPECT_EQ(rect.GetBox(), r.box);
  }
}

TEST_F(PCBRectangleTest, FlipTakesTheFlipMapLayer) {
  // Layers without an opposite side, such as 49 and 2 here, keep their number when flipped.
  struct Row {
    const char* name;
    std::int32_t layer, flipped;
  } rows[] = {
      {"TopToBottom", kTopLayer, kBottomLayer},
      {"BottomToTop", kBottomLayer, kTopLayer},
      {"TopOverlayToBottomOverlay", kTopOverlay, kBottomOverlay},
      {"MechanicalStays", 49, 49},
      {"MidLayerBeyondTheUsedOnesStays", 2, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBRectangle rect;
    rect.SetLayer(r.layer);
    rect.Flip({0, 0});
    EXPECT_EQ(rect.GetLayer(), r.flipped);
    rect.Flip({0, 0});
    EXPECT_EQ(rect.GetLayer(), r.layer) << "flipping twice restores the layer";
  }
}

TEST_F(PCBRectangleTest, FlipMirrorsCornersAndRotationButNotTheOutline) {
  // The new rotation is a half turn minus the old one, brought up into range when negative:
  // 1800000 - 2000000 = -200000, stored as 3400000.
  struct Row {
    const char* name;
    std::int32_t rotation, flipped;
  } rows[] = {
      {"Upright", 0, 1800000},
      {"ThirtyDegrees", 300000, 1500000},
      {"PastHalfTurnWrapsUp", 2000000, 3400000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBRectangle rect;
    Span(rect, {0, 0}, {200000, 100000});
    rect.UpdateOutline();
    rect.SetRotation(r.rotation);
    // Only the X of the point matters: a corner at X goes to 100000 - X, so 200000 becomes
    // -100000, and the 999 has no effect on Y.
    rect.Flip({50000, 999});
    EXPECT_EQ(rect.GetRotation(), r.flipped);
    EXPECT_EQ(CornersOf(rect), (Corners{TPoint{100000, 0}, {-100000, 100000}, {100000, 100000}, {-100000, 0}}));
    EXPECT_EQ(rect.GetBox(), (TRect{-100000, 100000, 100000, 0}));
    // Flip refreshes corners, rotation and box, but the outline keeps its old points until
    // UpdateOutline runs. Anything reading the outline, such as HitTest, still sees the unflipped
    // place.
    EXPECT_EQ(rect.GetOutline().GetPoints(),
              (std::vector<TPoint>{{0, 0}, {0, 100000}, {200000, 100000}, {200000, 0}}));
  }
}

TEST_F(PCBRectangleTest, TransformedBoxLeavesOutTheMirroredLayerStep) {
  // The mirror is set to show that it makes no difference: only the offset, turn and flip passed
  // in affect the box, although Draw does mirror such a layer.
  stack_.GetLayer(kTopLayer)->SetMirror(1);
  TPCBRectangle rect;
  // UpdateOutline is not called, so the results can only come from the corners. Flipped about DX
  // 10000, the span 10000 to 210000 becomes -190000 to 10000.
  Span(rect, {0, 0}, {200000, 100000});
  struct Row {
    const char* name;
    std::int32_t dx, dy, rotation;
    std::uint8_t flip;
    TRect box;
  } rows[] = {
      {"Offset", 10000, 20000, 0, 0, {10000, 120000, 210000, 20000}},
      {"QuarterTurnAboutTheOffset", 10000, 20000, 900000, 0, {-90000, 220000, 10000, 20000}},
      {"FlippedAboutTheOffset", 10000, 0, 0, 1, {-190000, 100000, 10000, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(rect.GetTransformedBox(r.dx, r.dy, r.rotation, r.flip), r.box);
  }
}

TEST_F(PCBRectangleTest, MakeRelativeTurnsBackAndReducesTheRotation) {
  // The angle is subtracted and the result brought into 0 up to a full turn: 300000 - 900000 =
  // -600000 becomes 3000000, and 3500000 + 3600000 wraps back to 3500000. Rotate differs here, as
  // it leaves a negative rotation negative.
  struct Row {
    const char* name;
    std::int32_t rotation, angle;
    Corners corners;
    std::int32_t rotationAfter;
  } rows[] = {
      {"QuarterTurn", 300000, 900000,
       {TPoint{0, 0}, {100000, -200000}, {100000, 0}, {0, -200000}}, 3000000},
      {"NoTurnOnlyShifts", 3500000, 0,
       {TPoint{0, 0}, {200000, 100000}, {0, 100000}, {200000, 0}}, 3500000},
      {"FullTurnBackWrapsDown", 3500000, -3600000,
       {TPoint{0, 0}, {200000, 100000}, {0, 100000}, {200000, 0}}, 3500000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBRectangle rect;
    Span(rect, {100000, 100000}, {300000, 200000});
    rect.SetRotation(r.rotation);
    rect.MakeRelative({100000, 100000}, r.angle);
    EXPECT_EQ(CornersOf(rect), r.corners);
    EXPECT_EQ(rect.GetRotation(), r.rotationAfter);
  }
}

TEST_F(PCBRectangleTest, AssignExchangeAndPolygonCopies) {
  TPCBRectangle a;
  Span(a, {0, 0}, {200000, 100000}, 300000);
  a.UpdateOutline();
  a.SetKeepout(1);
  a.SetLayer(kBottomLayer);
  a.SetSelected(1);
  TPCBRectangle b;
  Span(b, {5, 5}, {10, 10});

  TPCBRectangle copy;
  copy.Assign(&a);
  EXPECT_EQ(CornersOf(copy), CornersOf(a));
  EXPECT_EQ(copy.GetRotation(), 300000);
  EXPECT_EQ(copy.GetKeepout(), 1);
  EXPECT_EQ(copy.GetLayer(), kBottomLayer);
  EXPECT_EQ(copy.GetOutline().GetPoints(), a.GetOutline().GetPoints());
  EXPECT_EQ(copy.GetSelected(), 0) << "Assign never copies the selected flag";
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetRotation(), 300000);

  // The corners are saved first because Exchange swaps the contents in place, after which neither
  // object holds its old values.
  const Corners aCorners = CornersOf(a), bCorners = CornersOf(b);
  a.Exchange(&b);
  EXPECT_EQ(CornersOf(a), bCorners);
  EXPECT_EQ(CornersOf(b), aCorners);
  EXPECT_EQ(b.GetKeepout(), 1);
  EXPECT_EQ(a.GetSelected(), 1) << "each keeps its own selected flag";
  EXPECT_EQ(b.GetSelected(), 0);

  std::vector<std::unique_ptr<TExtendPolygon>> list;
  b.AddPolygonTo(list);
  TPCBRectangle().AddPolygonTo(list);  // an outline never built: an empty polygon
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->GetPoints(), b.GetOutline().GetPoints());
  // UpdateOutline was never called on b, so its four outline points came over from a in the
  // exchange. The default rectangle shows that AddPolygonTo doesn't build a missing outline.
  EXPECT_EQ(list[0]->GetPointCount(), 4);
  EXPECT_EQ(list[1]->GetPointCount(), 0);
}

TEST_F(PCBRectangleTest, DrawsTheTransformedCornersAsAQuad) {
  // The corners are drawn in the order 3, 2, 4, 1, which starts elsewhere than the outline but
  // also goes round the edge. Corner 3 at (100000, 700000) gives the leading pixel 10 30.
  const std::string kFilled = "Polygon 10 30 30 30 30 10 10 10 | Pen 255 1 Solid Copy | Brush 255 Solid";
  struct Row {
    const char* name;
    std::function<void(FillShapeTestContext&, TPCBRectangle&, TShapeDrawArgs&)> setup;
    std::vector<std::string> drawn;
  } rows[] = {
      {"FilledInTheLayerColour", [](auto&, auto&, auto&) {}, {kFilled}},
      {"KeepoutHollow", [](auto&, auto& r, auto&) { r.SetKeepout(1); },
       {"Polygon 10 30 30 30 30 10 10 10 | Pen 255 1 Solid Copy | Brush 255 Clear"}},
      {"DraftOutline", [](auto&, auto&, auto& a) { a.Mode = 1; },
       {"Polygon 10 30 30 30 30 10 10 10 | Pen 255 1 Solid Copy | Brush 255 Clear"}},
      {"SelectedInTheSelectionColour", [](auto&, auto& r, auto&) { r.SetSelected(1); },
       {"Polygon 10 30 30 30 30 10 10 10 | Pen 65535 1 Solid Copy | Brush 65535 Solid"}},
      {"AltColour", [](auto&, auto&, auto& a) { a.UseAlt = 1, a.AltColour = RGB(0, 255, 0); },
       {"Polygon 10 30 30 30 30 10 10 10 | Pen 65280 1 Solid Copy | Brush 65280 Solid"}},
      {"HiddenModeDrawsNothing", [](auto&, auto&, auto& a) { a.Mode = 2; }, {}},
      {"LayerNotShownDrawsNothing", [](auto&, auto& r, auto&) { r.SetLayer(2); }, {}},
      {"FlipDrawsMirroredOnTheFlipLayer", [](auto&, auto&, auto& a) { a.Flip = 1, a.DX = 1000000; },
       {"Polygon 90 30 70 30 70 10 90 10 | Pen 16711680 1 Solid Copy | Brush 16711680 Solid"}},
      {"MirroredLayerAboutTheBoardCentre", [](auto& c, auto&, auto&) { c.stack_.GetLayer(kTopLayer)->SetMirror(1); },
       {"Polygon 190 30 170 30 170 10 190 10 | Pen 255 1 Solid Copy | Brush 255 Solid"}},
      {"OffsetOutOfViewCulled", [](auto&, auto&, auto& a) { a.DX = 5000000; }, {}},
      {"ForceSkipsCulling", [](auto&, auto&, auto& a) { a.DX = 5000000, a.Force = 1; },
       {"Polygon 510 30 530 30 530 10 510 10 | Pen 255 1 Solid Copy | Brush 255 Solid"}},
      {"UntransformedCullsOnTheStoredBox",
       [](auto&, auto& r, auto&) { r.MoveFirstCornerTo({2500000, 900000}); },
       {"Polygon 250 30 270 30 270 10 250 10 | Pen 255 1 Solid Copy | Brush 255 Solid"}},
      {"StaleBoxOutOfViewCulled",
       [](auto&, auto& r, auto&) {
         // The order matters: MoveBy takes the box along, out of view, and MoveFirstCornerTo then
         // brings back only the corners. With no offset the stored box decides, so nothing is
         // drawn. In the row before, a stored box still in view lets the moved corners draw at
         // column 250.
         r.MoveBy(3000000, 0);
         r.MoveFirstCornerTo({100000, 900000});
       },
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FillShapeTestContext context;
    TPCBRectangle rect;
    Place(rect);
    TShapeDrawArgs args;
    r.setup(context, rect, args);
    rect.Draw(args);
    EXPECT_EQ(Drawn(context.window_), r.drawn);
    // With these arguments drawing goes straight to the window, and the buffer must stay
    // untouched.
    EXPECT_TRUE(context.buffer_.Lines().empty());
  }
}

TEST_F(PCBRectangleTest, DottedFrameFromCornerOneToCornerTwo) {
  TPCBRectangle rect;
  // The rotation of 45 degrees is there to show that the frame ignores it: an upright rectangle is
  // drawn from corner 1 to corner 2, at pixels (10, 10) and (30, 30).
  Span(rect, {100000, 900000}, {300000, 700000}, 450000);
  rect.DrawDottedFrame(&window_, &view_);
  EXPECT_EQ(window_.Lines().back(), "Rectangle 10 10 30 30");
  EXPECT_EQ(window_.GetPenColor(), platform::clWhite);
  EXPECT_EQ(window_.GetPenStyle(), platform::PenStyle::Dot);
  EXPECT_EQ(window_.GetPenWidth(), 1);
  EXPECT_EQ(window_.GetBrushColor(), platform::clBlack);
  EXPECT_EQ(window_.GetBrushStyle(), platform::BrushStyle::Clear);

  platform::RecordingCanvas untouched;
  // Without a view, or without a canvas, the call does nothing.
  rect.DrawDottedFrame(&untouched, nullptr);
  rect.DrawDottedFrame(nullptr, &view_);
  EXPECT_TRUE(untouched.Lines().empty());
}

TEST_F(PCBRectangleTest, SelectAtPointHitTestsTheOutline) {
  // The right edge is at X 300000, so the point at 400000 is exactly 100000 away, and an extend of
  // 100000 just reaches it. Selecting redraws the shape in the selection colour 65535, while
  // deselecting copies the area back instead. The object filter is not consulted here, so a
  // disabled filter still lets the shape be selected.
  struct Row {
    const char* name;
    std::function<void(FillShapeTestContext&, TPCBRectangle&)> setup;
    TPoint point;
    std::int32_t extend;
    std::uint8_t singleFlag;
    std::uint8_t selected;
    std::vector<std::string> window;
  } rows[] = {
      {"HitSelectsAndShowsOnTheWindow", [](auto&, auto&) {}, {200000, 800000}, 0, 1, 1,
       {"Polygon 10 30 30 30 30 10 10 10 | Pen 65535 1 Solid Copy | Brush 65535 Solid"}},
      {"MissLeavesIt", [](auto&, auto&) {}, {400000, 800000}, 0, 1, 0, {}},
      {"ExtendReachesIt", [](auto&, auto&) {}, {400000, 800000}, 100000, 1, 1,
       {"Polygon 10 30 30 30 30 10 10 10 | Pen 65535 1 Solid Copy | Brush 65535 Solid"}},
      {"LayerNotSelectable", [](auto& c, auto&) { c.stack_.GetLayer(kTopLayer)->SetSelectable(0); },
       {200000, 800000}, 0, 1, 0, {}},
      {"ObjectFilterIsTheContainersBusiness", [](auto& c, auto&) { c.filter_.DisableAll(); }, {200000, 800000},
       0, 1, 1, {"Polygon 10 30 30 30 30 10 10 10 | Pen 65535 1 Solid Copy | Brush 65535 Solid"}},
      {"SecondHitWithSingleFlagZeroDeselects", [](auto&, auto& r) { r.SetSelected(1); }, {200000, 800000}, 0, 0,
       0, {"CopyRect 0 0 33 33 from 0 0 33 33"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FillShapeTestContext context;
    TPCBRectangle rect;
    Place(rect);
    r.setup(context, rect);
    std::vector<TPCBRectangle*> list;
    rect.SelectAtPoint(list, 0, r.point, r.singleFlag, r.extend);
    EXPECT_EQ(rect.GetSelected(), r.selected);
    EXPECT_EQ(list.size(), r.selected == 1 ? 1u : 0u);
    EXPECT_EQ(Drawn(context.window_), r.window);
  }
}

TEST_F(PCBRectangleTest, SelectInRectTakesTheRecomputedBox) {
  // Inside mode 1 matches a shape wholly within the rectangle, and mode 0 one that is not. A right
  // edge at 200000 cuts through the shape, which ends at 300000, so it fails mode 1 and passes
  // mode 0. In mode 1 a selected shape that fails is also deselected, and select mode 0 clears a
  // match.
  struct Row {
    const char* name;
    TRect rect;
    bool movedAway;  // corners moved after the box was last computed
    std::uint8_t insideMode, selectMode, selectedBefore, selectedAfter;
    std::size_t listed;
  } rows[] = {
      {"InsideSelected", {0, 1000000, 400000, 600000}, false, 1, 1, 0, 1, 1},
      {"StaleBoxNotUsed", {1800000, 1000000, 2200000, 600000}, true, 1, 1, 0, 1, 1},
      {"CrossingNotInside", {0, 1000000, 200000, 600000}, false, 1, 1, 0, 0, 0},
      {"OutsideModeSelectsWhatIsNotInside", {0, 1000000, 200000, 600000}, false, 0, 1, 0, 1, 1},
      {"InsideModeDeselectsAnOtherShape", {0, 1000000, 200000, 600000}, false, 1, 1, 1, 0, 0},
      {"DeselectModeClearsAMatch", {0, 1000000, 400000, 600000}, false, 1, 0, 1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FillShapeTestContext context;
    TPCBRectangle rect;
    Place(rect);
    // The corners now span X 1900000 to 2100000 while the stored box still says 100000 to 300000.
    // A hit in the area from 1800000 to 2200000 proves the box is computed afresh, unlike for the
    // polygon, which uses its stored one.
    if (r.movedAway) rect.MoveFirstCornerTo({1900000, 900000});
    rect.SetSelected(r.selectedBefore);
    std::vector<TPCBRectangle*> list;
    rect.SelectInRect(list, r.rect, r.insideMode, r.selectMode);
    EXPECT_EQ(rect.GetSelected(), r.selectedAfter);
    EXPECT_EQ(list.size(), r.listed);
  }
}

TEST_F(PCBRectangleTest, RefreshCopiesTheRecomputedBoxArea) {
  TPCBRectangle rect;
  Place(rect);
  rect.MoveFirstCornerTo({1100000, 900000});  // Box still over pixels 10..30
  // The refresh has a lasting effect: it rebuilds the stored box from the corners before copying,
  // so the box is current afterwards and the area copied surrounds columns 110 to 130.
  rect.RefreshScreenArea(100, 0, 0, 0, 0);
  EXPECT_EQ(rect.GetBox(), (TRect{1100000, 900000, 1300000, 700000}));
  EXPECT_EQ(window_.Lines(), (std::vector<std::string>{"CopyRect 99 0 143 33 from 99 0 143 33"}));
}

}  // namespace
}  // namespace board
