// Placed vias and placed pads: plane flags, outlines, boxes, hit tests, rotation
// and sides, and the mask drawing of vias.
#include <gtest/gtest.h>

#include <memory>

#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/tracks/tests/TrackFixtures.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "geometry/Geomira.h"

namespace board {
namespace {

// Checks placed vias, placed pads and flying lines against geometry worked out by hand. Fixtures
// build a style or pad table and place a figure; the tests then read back its outline, box, hits,
// plane flags or drawing. Y grows upwards, so a box's Top is its larger Y. Drawing is recorded in
// the context's buffer, which is cleared before a draw so that earlier output cannot decide the
// result.
TEST(ElecVia, PlaneFlagsFollowTheStyleSpan) {
  FillShapeTestContext context;
  context.ShowLayer(2, RGB(0, 255, 0));
  ViaTable vias(Shapes(Shape(0, 500000, 500000)));
  TVia* style = vias.table.FindViaByID(1);
  style->SetThrough(0);
  style->SetStartLayer(1);
  style->SetEndLayer(2);
  auto via = vias.Via({0, 0});
  // The cases run in order on one via. Layers 0 and 49 lie outside 1 to 48, and layer 48 outside
  // the style's span. Clearing layer 2 also answers false: the result tells whether the flag is
  // now set, not whether the call succeeded.
  struct Case {
    std::int32_t layer;
    std::uint8_t value;
    bool answer;
    std::uint8_t stored;
  } cases[] = {{0, 1, false, 0}, {49, 1, false, 0}, {2, 1, true, 1}, {2, 0, false, 0}, {48, 1, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(via->SetLayerConnected(c.layer, c.value), c.answer) << c.layer;
    EXPECT_EQ(via->GetPlaneFlag(static_cast<std::uint32_t>(c.layer)), c.stored) << c.layer;
  }
}

TEST(ElecVia, OutlineOfTheLargestShapeAtLeastTheHole) {
  // Sizes are raised only when the larger one is below the hole: 200000 by 400000 keeps its narrow
  // side and radius 100000, whereas 200000 by 250000 becomes 300000 both ways, hence a circle of
  // radius 150000.
  struct Case {
    const char* name;
    std::int32_t w, h;
    std::uint8_t kind;
    std::int32_t radius;
  } cases[] = {{"kept sizes", 200000, 400000, TElecPadOutLine::kObround, 100000},
               {"raised to the hole", 200000, 250000, TElecPadOutLine::kCircle, 150000}};
  for (const auto& c : cases) {
    ViaTable vias(Shapes(Shape(0, c.w, c.h)));
    auto via = vias.Via({0, 0});
    EXPECT_EQ(via->GetOutline().GetKind(), c.kind) << c.name;
    EXPECT_EQ(via->GetOutline().GetRadius(), c.radius) << c.name;
  }
  // The two shapes have the same sizes swapped, so neither is larger and the first one decides the
  // kind.
  ViaTable equal(Shapes(Shape(0, 400000, 200000, kPanRectangle), Shape(1, 200000, 400000)));
  EXPECT_EQ(equal.Via({0, 0})->GetOutline().GetKind(), TElecPadOutLine::kRectangle);
}

TEST(ElecVia, HitTestsBoxesAndTransforms) {
  FillShapeTestContext context;
  ViaTable vias(Shapes(Shape(0, 400000, 400000)));
  auto via = vias.Via({0, 0});
  // The radius of 200000 plus the distance of 50000 reaches 250000, edge included.
  EXPECT_TRUE(via->HitTestOnLayer(50000, {250000, 0}, 1));
  EXPECT_FALSE(via->HitTestOnLayer(50000, {250001, 0}, 1));
  EXPECT_TRUE(via->HitTest({200000, 0}, 0));
  EXPECT_EQ(via->GetBox(), (TRect{-200000, 200000, 200000, -200000}));

  const TRect box = via->GetBox();
  via->MoveBy(0, 0);
  EXPECT_EQ(via->GetBox(), box);

  ViaTable obround(Shapes(Shape(0, 200000, 400000)));
  auto tall = obround.Via({100, 100});
  // The first cap centre starts 100000 above the position, half of 400000 less half of 200000, and
  // the quarter turn puts it 100000 to the left. The position stays although the point passed is
  // (0, 0).
  tall->Rotate(0, 0, 1, 90);
  EXPECT_EQ(tall->GetPosition(), (TPoint{100, 100}));
  EXPECT_EQ(tall->GetOutline().GetCenter1(), (TPoint{100 - 100000, 100}));

  // A style ID absent from the table is kept but resolves to no style. The box call then answers
  // false yet still fills a square reaching 10000 each way, and drawing emits nothing.
  auto orphan = vias.Via({0, 0});
  orphan->SetViaStyleID(9);
  EXPECT_EQ(orphan->GetVia(), nullptr);
  EXPECT_EQ(orphan->GetViaStyleID(), 9);
  TRect square{};
  EXPECT_FALSE(orphan->GetLayerBox(0, 1, square, 1));
  EXPECT_EQ(square, (TRect{-10000, 10000, 10000, -10000}));
  std::vector<TPoint> points;
  EXPECT_FALSE(orphan->GetOutlinePoints(points, 3));
  EXPECT_EQ(orphan->GetHoleSize(), 0);
  orphan->SetHoleSize(5);
  context.buffer_.Clear();
  orphan->Draw(1, 1, 0, 0, 0, 0);
  EXPECT_TRUE(context.buffer_.Lines().empty());
}

TEST(ElecVia, MaskOpeningOnBottomSolderOnlyForBottomTestPointOrTenting) {
  FillShapeTestContext context;
  context.ShowLayer(kBottomSolder, RGB(1, 2, 3));
  context.stack_.SetCurrentLayer(kBottomSolder);
  ViaTable vias(Shapes(Shape(0, 400000, 400000)));
  struct Case {
    const char* name;
    std::uint8_t topTest, bottomTest, bottomTent;
    bool drawn;
  } cases[] = {{"plain", 0, 0, 0, false},
               {"top test point", 1, 0, 0, false},
               {"bottom test point", 0, 1, 0, true},
               {"bottom tenting", 0, 0, 1, true}};
  for (const auto& c : cases) {
    auto via = vias.Via({500000, 500000});
    via->SetTestPointTop(c.topTest);
    via->SetTestPointBottom(c.bottomTest);
    // The style is shared by the vias of all cases, so tenting is written each time, zeros
    // included, to keep one case from leaking into the next.
    vias.table.FindViaByID(1)->SetTentBottom(c.bottomTent);
    context.buffer_.Clear();
    via->Draw(1, 1, 1, 0, 0, 1);
    EXPECT_EQ(!FillShapeTestContext::Drawn(context.buffer_).empty(), c.drawn) << c.name;
    EXPECT_EQ(context.stack_.GetLayer(kBottomSolder)->GetVisible(), 1) << c.name;
  }
}

TEST(ElecVia, MergeEqualStyleBindsTheSurvivor) {
  ViaTable vias(Shapes(Shape(0, 400000, 400000)));
  vias.table.AddCopy(vias.table.FindViaByID(1));
  auto via = vias.Via({0, 0});
  // The via is bound to the copy before the merge drops one of the two equal styles. Comparing the
  // pointer as well as the ID catches a via still bound to the removed entry.
  via->SetViaStyleID(2);
  via->MergeEqualStyle();
  EXPECT_EQ(vias.table.GetCount(), 1);
  EXPECT_EQ(via->GetViaStyleID(), 1);
  EXPECT_EQ(via->GetVia(), vias.table.FindViaByID(1));
}

// The pad sits 100000 to the right of the footprint's origin. A rotation of 900000, which is 90
// degrees, turns that offset into Y and swaps the box's extents; side 0 mirrors X, giving 1000000
// - 100000 = 900000.
TEST(ElecPad, PlacementOnBothSidesWithRotation) {
  FillShapeTestContext context;
  FootprintPad fp({100000, 0}, 200000, 100000, kPanRectangle);
  struct Case {
    const char* name;
    std::int32_t rotation;
    std::uint8_t side;
    TPoint position;
    TRect box;
  } cases[] = {
      {"top, unturned", 0, 1, {1100000, 500000}, {1000000, 550000, 1200000, 450000}},
      {"top, 90 degrees", 900000, 1, {1000000, 600000}, {950000, 700000, 1050000, 500000}},
      {"bottom, unturned", 0, 0, {900000, 500000}, {800000, 550000, 1000000, 450000}},
  };
  for (const auto& c : cases) {
    TElecPad pad;
    Place(pad, fp.pad, {1000000, 500000}, c.rotation, c.side);
    EXPECT_EQ(pad.GetPosition(), c.position) << c.name;
    std::array<TPoint, 5> corners{};
    ASSERT_TRUE(pad.GetShapeCorners(corners, 1, 0)) << c.name;
    // Starting from a real corner matters: a box begun at zero would stretch to the origin.
    TRect box{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const TPoint& p : corners)
      box = {std::min(box.Left, p.X), std::max(box.Top, p.Y), std::max(box.Right, p.X), std::min(box.Bottom, p.Y)};
    EXPECT_EQ(box, c.box) << c.name;
    EXPECT_TRUE(pad.IsPointInShape(0, {c.box.Left, c.box.Top}, 1)) << c.name;  // edges count
    EXPECT_TRUE(pad.HitTest(c.position, 0)) << c.name;
  }
}

TEST(ElecPad, RotationSettersSidesAndPlaneFlags) {
  TElecPad pad;
  // Whole turns are dropped but the sign is kept: 720 degrees becomes 0, while -90 stays negative.
  pad.SetRotation(7200000);
  EXPECT_EQ(pad.GetRotation(), 0);
  pad.SetRotation(-900000);
  EXPECT_EQ(pad.GetRotation(), -900000);

  FillShapeTestContext context;
  FootprintPad fp({0, 0}, 200000, 100000, kPanRectangle);
  TElecPad bottom;
  Place(bottom, fp.pad, {0, 0}, 0, 0);
  bottom.SetPosition({100000, 0});
  // On side 0 the stored rotation runs against the turn: the position moves a quarter turn
  // counterclockwise, while the rotation goes from 0 to 270 degrees, not 90.
  bottom.Rotate(0, 0, 90, 0);
  EXPECT_EQ(bottom.GetPosition(), (TPoint{0, 100000}));
  EXPECT_EQ(bottom.GetRotation(), 2700000);

  // A surface-mounted pad takes a plane flag on the outer layer of its own side and refuses it on
  // the opposite one.
  FootprintPad smd({0, 0}, 200000, 200000, kPanRound, 0);
  smd.table.FindById(1)->SetSMD(1);
  TElecPad top;
  Place(top, smd.pad, {0, 0}, 0, 1);
  EXPECT_FALSE(top.SetPlaneFlag(48, 1));
  EXPECT_EQ(top.GetPlaneFlag(48), 0);
  EXPECT_TRUE(top.SetPlaneFlag(1, 1));
  EXPECT_FALSE(top.SetPlaneFlag(0, 1));
  EXPECT_FALSE(top.SetPlaneFlag(49, 1));
  TElecPad under;
  Place(under, smd.pad, {0, 0}, 0, 0);
  EXPECT_NE(under.GetLayerPan(48), nullptr);  // looked up on the other side
  EXPECT_EQ(under.GetLayerPan(1), nullptr);
}

TEST(ElecPad, OutlineIdentityAndShapeTests) {
  FillShapeTestContext context;
  FootprintPad small({0, 0}, 50000, 50000, kPanRound, 300000);
  TElecPad pad;
  Place(pad, small.pad, {0, 0}, 0, 1);
  EXPECT_EQ(pad.GetOutline().GetKind(), TElecPadOutLine::kCircle);
  EXPECT_EQ(pad.GetOutline().GetRadius(), 150000);

  TElecPad other;
  other.SetPadID(pad.GetPadID());
  other.SetComponentID(7);
  EXPECT_FALSE(pad.IsSamePad(nullptr));
  EXPECT_FALSE(pad.IsSamePad(&other));

  FootprintPad oblong({0, 0}, 400000, 200000, kPanRound);
  TElecPad o;
  Place(o, oblong.pad, {0, 0}, 0, 1);
  EXPECT_TRUE(o.IsPointInShape(0, {-200000, 0}, 1));
  // Measured from the cap centre (-100000, 0), this point is 90000 off on both axes, about 127279
  // away. That exceeds the radius of 100000, so it is outside although within the bounding box.
  EXPECT_FALSE(o.IsPointInShape(0, {-190000, 90000}, 1));
  EXPECT_TRUE(o.IsSegmentInside({-50000, 0}, {50000, 0}, 20000, 1));
  // A corner exactly on a cap's circle is not inside.
  EXPECT_FALSE(o.IsSegmentInside({-100000, 0}, {-100000 - 60000, 0}, 100000, 1));
}

// The hit outline stays where UpdateOutline put it while the ends move on, in the
// line itself and in copies, until the next UpdateOutline or a turn.
TEST(SigFly, OutlineFollowsTheEndsOfTheLastUpdate) {
  const auto boxOf = [](const TSigFly& fly) {
    TRect box{0, 0, 0, 0};
    fly.GetOutline().GetBox(box);
    return box;
  };
  TSigFly fly;
  fly.SetStartPoint({0, 0});
  fly.SetEndPoint({1000000, 0});
  fly.UpdateOutline();
  fly.SetStartPoint({0, 500000});
  fly.SetEndPoint({1000000, 500000});
  const TRect first{-10000, 10000, 1010000, -10000};
  TSigFly copy;
  // The ends have already moved to Y 500000, yet the copy must receive the outline built earlier.
  copy.Assign(&fly);
  EXPECT_EQ(boxOf(fly), first);
  EXPECT_EQ(copy.GetOutline().GetPointCount(), 4);
  EXPECT_EQ(boxOf(copy), first);

  fly.UpdateOutline();
  TSigFly later;
  later.Assign(&fly);
  fly.SetEndPoint({2000000, 500000});
  EXPECT_EQ(boxOf(later), (TRect{-10000, 510000, 1010000, 490000}));
  EXPECT_EQ(boxOf(fly), boxOf(later));
  // A copy made before keeps its own outline, and so does a line given the
  // fields of one that has none.
  EXPECT_EQ(boxOf(copy), first);
  TSigFly bare;
  fly.UpdateOutline();
  fly.Assign(&bare);
  EXPECT_EQ(boxOf(fly), (TRect{-10000, 510000, 2010000, 490000}));

  // A turn moves the outline made from the ends of the last update.
  copy.Rotate(0, 0, 90);
  // The copy's stored ends are at Y 500000, so an outline rebuilt from them would lie about X
  // -500000 after the turn.
  EXPECT_EQ(boxOf(copy), (TRect{-10000, 1010000, 10000, -10000}));
}

TEST(ElecPad, PlaneCrossInNormalAndMaskDrawing) {
  FillShapeTestContext context;
  context.ShowLayer(2, RGB(0, 255, 0));
  context.stack_.SetCurrentLayer(kTopLayer);
  FootprintPad fp({0, 0}, 400000, 400000, kPanRound, 200000);
  TElecPad pad;
  Place(pad, fp.pad, {1000000, 500000}, 0, 1);
  // Looks for a recorded line that begins with the grey pen, which stands for the cross here;
  // searching with rfind from position 0 makes it a prefix test.
  auto crossDrawn = [&](std::uint8_t maskMode) {
    context.buffer_.Clear();
    pad.Draw(1, 1, 0, 0, 0, maskMode, 0, 0);
    const std::string grey = "Pen " + std::to_string(ToCanvasColor(RGB(128, 128, 128)));
    for (const std::string& line : context.buffer_.Lines())
      if (line.rfind(grey, 0) == 0) return true;
    return false;
  };
  EXPECT_FALSE(crossDrawn(0));
  ASSERT_TRUE(pad.SetPlaneFlag(2, 1));
  EXPECT_TRUE(crossDrawn(0));   // any plane flag, whatever the current layer
  EXPECT_FALSE(crossDrawn(1));  // mask drawing: only the current layer's flag
  // Layer 1 is the current layer here, so its flag counts in mask drawing where that of layer 2
  // did not.
  ASSERT_TRUE(pad.SetPlaneFlag(1, 1));
  EXPECT_TRUE(crossDrawn(1));
}

}  // namespace
}  // namespace board
