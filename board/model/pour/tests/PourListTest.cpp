/*
 * Checks the lists that hold copper pours and split planes: how items are numbered, found,
 * removed, moved between layers and matched to nets. AddSmartCopper and AddPlane store copies, so
 * the tests add one local object repeatedly, changing it in between. Pour ids and plane outline
 * numbers both start at 1, but a pour keeps its id while the net updates renumber the planes.
 * Those updates come as a pair, one finding the net by name and setting the id, the other the
 * reverse.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/model/nets/NetClass.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"

namespace board {
namespace {

// DeleteSmartCopper takes an id, not a position: deleting 1 removes the first pour, the one with
// id 2 moves to position 0, and the next pour added gets id 3 at position 1.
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
  // Starts out non-zero to show that a failed GetBox clears it; these pours have no outline to
  // measure.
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
  // Clearing the marks lets each item move once. Layers 2, 3, 2 become 3, 3, 3 after the first
  // call, and the second moves just the unmarked middle one, giving 3, 2, 3; without marks it
  // would send all three to 2.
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
  // Removal here goes by position and hands the plane to the caller, or null when the position is
  // out of range; DeletePlane in the later tests goes by outline number.
  std::unique_ptr<TPCBSplitMixPlane> removed = planes.RemovePlaneAt(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetNetId(), 4);
  EXPECT_EQ(planes.GetPlaneCount(), 2);
  EXPECT_EQ(planes.RemovePlaneAt(7), nullptr);
}

TEST(SplitMixPlaneSystemTest, NetUpdatesByNameAndById) {
  TNetClass allNets;
  allNets.AddNoNet();
  allNets.AddNewNet()->SetName("GND");  // id 1
  allNets.AddNewNet()->SetName("VCC");  // id 2
  struct Case {
    const char* name;
    std::int32_t id;
    std::int32_t byNameId;
    const char* byNameName;
    std::int32_t byIdId;
    const char* byIdName;
  };
  const Case cases[] = {
      {"GND", 2, 1, "GND", 2, "VCC"},          // name and id disagree: each update trusts its own key
      {"vcc", 0, 2, "vcc", 0, "No Net"},       // names match without regard to case
      {"Gone", 7, 0, "No Net", 0, "No Net"},   // a net that no longer exists
      {"No Net", 1, 0, "No Net", 1, "GND"},    // the no-net is no match by name
      {"", 1, 0, "No Net", 1, "GND"},
  };
  TSplitMixPlaneSystem byName, byId;
  TPCBSplitMixPlane plane;
  plane.SetNetName("Removed");
  byName.AddPlane(&plane);  // deleted below, leaving a gap in the numbers
  byId.AddPlane(&plane);
  for (const Case& c : cases) {
    // SetNetName keeps the old text when the new name differs only in case, so the name is emptied
    // first to take each row's spelling exactly.
    plane.SetNetName("");
    plane.SetNetName(c.name);
    plane.SetNetId(c.id);
    byName.AddPlane(&plane);
    byId.AddPlane(&plane);
  }
  // Leaves five planes numbered 2 to 6. Either update must renumber them 1 to 5 and set the
  // counter to 5, so that the plane added at the end gets 6.
  byName.DeletePlane(1);
  byId.DeletePlane(1);
  byName.UpdateNetIdsByName(&allNets);
  byId.UpdateNetNamesById(&allNets);
  const std::int32_t n = static_cast<std::int32_t>(std::size(cases));
  for (std::int32_t i = 0; i < n; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(byName.GetPlane(i)->GetNetId(), c.byNameId);
    EXPECT_EQ(byName.GetPlane(i)->GetNetName(), c.byNameName);
    EXPECT_EQ(byId.GetPlane(i)->GetNetId(), c.byIdId);
    EXPECT_EQ(byId.GetPlane(i)->GetNetName(), c.byIdName);
    EXPECT_EQ(byName.GetPlane(i)->GetOutlineNumber(), i + 1);
    EXPECT_EQ(byId.GetPlane(i)->GetOutlineNumber(), i + 1);
  }
  EXPECT_EQ(byName.GetCounter(), n);
  EXPECT_EQ(byId.GetCounter(), n);
  byName.AddPlane(&plane);
  EXPECT_EQ(byName.GetPlane(n)->GetOutlineNumber(), n + 1);
}

TEST(SplitMixPlaneSystemTest, NetUpdatesWithoutNoNetOrPlanes) {
  TNetClass noNoNet;  // an "All Nets" class without its id-0 net
  noNoNet.SetLastNetID(4);
  noNoNet.AddNewNet()->SetName("GND");
  TSplitMixPlaneSystem planes;
  TPCBSplitMixPlane plane;
  plane.SetNetName("Gone");
  plane.SetNetId(9);
  planes.AddPlane(&plane);
  planes.AddPlane(&plane);
  // Leaves one plane numbered 2, so a renumbering shows as a change to 1.
  planes.DeletePlane(1);
  planes.UpdateNetIdsByName(&noNoNet);  // nothing at all
  EXPECT_EQ(planes.GetPlane(0)->GetNetId(), 9);
  EXPECT_EQ(planes.GetPlane(0)->GetOutlineNumber(), 2);
  planes.UpdateNetIdsByName(nullptr);
  EXPECT_EQ(planes.GetPlane(0)->GetOutlineNumber(), 2);
  planes.UpdateNetNamesById(&noNoNet);  // no fallback: the plane keeps its net, and is renumbered
  EXPECT_EQ(planes.GetPlane(0)->GetNetId(), 9);
  EXPECT_EQ(planes.GetPlane(0)->GetNetName(), "Gone");
  EXPECT_EQ(planes.GetPlane(0)->GetOutlineNumber(), 1);
  EXPECT_EQ(planes.GetCounter(), 1);

  TSplitMixPlaneSystem empty;
  empty.AddPlane(&plane);
  empty.DeletePlane(1);
  empty.UpdateNetIdsByName(&noNoNet);
  empty.UpdateNetNamesById(&noNoNet);
  EXPECT_EQ(empty.GetCounter(), 1);  // no planes: the counter stays
}

}  // namespace
}  // namespace board
