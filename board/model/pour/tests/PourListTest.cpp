#include <gtest/gtest.h>

#include <vector>

#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"

namespace board {
namespace {

TEST(SmartCopperSystemTest, IdsAreNeverReused) {
  TSmartCopperSystem pours;
  TSmartCopper pour;
  pours.AddSmartCopper(&pour);
  pours.AddSmartCopper(&pour);
  EXPECT_EQ(pours.GetSmartCopper(0)->GetId(), 1);
  EXPECT_EQ(pours.GetSmartCopper(1)->GetId(), 2);
  pours.DeleteSmartCopper(1);
  pours.AddSmartCopper(&pour);
  EXPECT_EQ(pours.GetSmartCopper(1)->GetId(), 3);
  EXPECT_EQ(pours.FindSmartCopperById(1), nullptr);
  EXPECT_EQ(pours.FindSmartCopperById(3), pours.GetSmartCopper(1));
  TRect box{1, 1, 1, 1};
  EXPECT_FALSE(pours.GetBox(box));
  EXPECT_EQ(box, (TRect{0, 0, 0, 0}));

  TSmartCopperSystem selection;
  selection.AddReference(pours.GetSmartCopper(0));
  selection.ClearReferences();
  EXPECT_EQ(pours.GetSmartCopperCount(), 2);  // the selection freed nothing
}

TEST(SmartCopperSystemTest, RemappingSwapsLayersWithoutMovingTwice) {
  TSmartCopperSystem pours;
  TSplitMixPlaneSystem planes;
  TSmartCopper pour;
  TPCBSplitMixPlane plane;
  for (std::int32_t layer : {2, 3, 2}) {
    pour.SetLayer(layer);
    pours.AddSmartCopper(&pour);
    plane.SetLayer(layer);
    planes.AddPlane(&plane);
  }
  pours.SetRemapMarks(0);
  planes.SetRemapMarks(0);
  pours.RemapLayer(2, 3);
  pours.RemapLayer(3, 2);
  planes.RemapLayer(2, 3);
  planes.RemapLayer(3, 2);
  for (std::int32_t i = 0; i < 3; ++i) {
    const std::int32_t expected = i == 1 ? 2 : 3;
    EXPECT_EQ(pours.GetSmartCopper(i)->GetLayer(), expected) << i;
    EXPECT_EQ(planes.GetPlane(i)->GetLayer(), expected) << i;
  }
}

TEST(SplitMixPlaneSystemTest, NumbersLookupsAndNets) {
  TSplitMixPlaneSystem planes;
  TPCBSplitMixPlane plane;
  plane.SetNetName("GND");
  plane.SetNetName("gnd");
  EXPECT_EQ(plane.GetNetName(), "GND");
  for (std::int32_t net : {4, 5, 4}) {
    plane.SetNetId(net);
    planes.AddPlane(&plane);
  }
  EXPECT_EQ(planes.GetPlane(2)->GetOutlineNumber(), 3);
  EXPECT_EQ(planes.FindPlane(9), nullptr);
  std::vector<TPCBSplitMixPlane*> found;
  planes.CollectByNet(found, 4, 0);
  EXPECT_EQ(found.size(), 2u);
  planes.CollectByNet(found, 4, 1);
  EXPECT_EQ(found.size(), 3u);
  std::unique_ptr<TPCBSplitMixPlane> removed = planes.RemovePlaneAt(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetNetId(), 4);
  EXPECT_EQ(planes.GetPlaneCount(), 2);
  EXPECT_EQ(planes.RemovePlaneAt(7), nullptr);
}

}  // namespace
}  // namespace board
