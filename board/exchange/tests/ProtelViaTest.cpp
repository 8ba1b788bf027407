/*
 * Checks where via records end up and what FinishProtelImport then does to the design rules. Vias
 * of a known net go into that net's track and refer to a style in the database's via group, while
 * a through via without a net becomes a pad of component 0. The last two tests finish the import
 * and look at the via rule's list of styles and at the rules' priorities and names.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board {
namespace {

// Reads nets N0 to N3 first, because the via lines refer to them. The database numbers nets from
// 1, so NET=3 in a line is net 4 there.
void ReadViaLines(TBrevanDatabase& db, const std::vector<std::string>& lines) {
  TReadPCBStream reader(db);
  for (std::int32_t i = 0; i < 4; ++i) {
    reader.SetProtelLine("|RECORD=Net|ID=" + std::to_string(i) + "|NAME=N" + std::to_string(i));
    reader.ReadProtelLine();
  }
  for (const std::string& line : lines) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
}

TEST(ProtelViaRecord, ViasOfNetsShareEqualStyles) {
  TBrevanDatabase db;
  const std::int32_t stylesBefore = db.GetViaGroup().GetCount();
  // The first two vias have equal sizes and tenting and the same two layers in opposite order, so
  // they must share one style. The third differs in hole and end layer and needs its own. Net 77
  // does not exist, so the fourth adds neither a via to net 4 nor a style, which leaves two new
  // styles in all.
  ReadViaLines(db, {"|RECORD=Via|NET=3|X=100mil|Y=200mil|HOLESIZE=12mil|DIAMETER=24mil|STARTLAYER=BOTTOM|ENDLAYER=TOP"
                 "|TENTINGTOP=TRUE|SELECTION=FALSE|LOCKED=false",
                 "|RECORD=Via|NET=3|X=300mil|Y=200mil|HOLESIZE=12mil|DIAMETER=24mil|STARTLAYER=TOP|ENDLAYER=BOTTOM"
                 "|TENTINGTOP=TRUE|LOCKED=TRUE",
                 "|RECORD=Via|NET=3|X=bad|Y=200mil|HOLESIZE=20mil|STARTLAYER=TOP|ENDLAYER=MID1",
                 "|RECORD=Via|NET=77|X=0|Y=0|STARTLAYER=TOP|ENDLAYER=BOTTOM"});
  const TTrack& track = *db.GetNetSystem().AllNets()->FindNetByID(4)->FindTrackByID(0);
  ASSERT_EQ(track.GetViaCount(), 3);
  const TElecVia& first = *track.GetVia(0);
  const TElecVia& second = *track.GetVia(1);
  const TElecVia& third = *track.GetVia(2);
  EXPECT_EQ(first.GetNetID(), 4);
  EXPECT_EQ(first.GetPosition(), (TPoint{1000000, 2000000}));
  EXPECT_EQ(first.GetStartLayer(), 1);
  EXPECT_EQ(first.GetEndLayer(), 48);
  EXPECT_EQ(first.GetHoleSize(), 120000);
  EXPECT_EQ(first.GetLayerPan(0)->GetXSize(), 240000);
  EXPECT_EQ(first.GetTentingTop(), 1);
  EXPECT_EQ(first.GetSelected(), 0);
  // A via takes "false" as unlocked, unlike a track record.
  EXPECT_EQ(first.GetLocked(), 0);
  EXPECT_EQ(second.GetLocked(), 1);
  EXPECT_EQ(first.GetViaStyleID(), second.GetViaStyleID());
  EXPECT_NE(third.GetViaStyleID(), first.GetViaStyleID());
  EXPECT_EQ(third.GetPosition(), (TPoint{0, 2000000}));  // a bad X is skipped
  EXPECT_EQ(third.GetLayerPan(0)->GetXSize(), 620000);   // the default diameter
  EXPECT_EQ(db.GetViaGroup().GetCount(), stylesBefore + 2);
}

TEST(ProtelViaRecord, ThroughViasWithoutNetBecomeFreePads) {
  TBrevanDatabase db;
  // Only the first line may give a pad: the second has no net either, but it ends at MID1 and so
  // is not a through via. NET=1 in the third is net 2 in the database.
  ReadViaLines(db, {"|RECORD=Via|X=100mil|Y=200mil|HOLESIZE=12mil|STARTLAYER=TOP|ENDLAYER=BOTTOM",
                 "|RECORD=Via|X=100mil|Y=200mil|HOLESIZE=12mil|STARTLAYER=TOP|ENDLAYER=MID1",
                 "|RECORD=Via|NET=1|X=100mil|Y=200mil|HOLESIZE=12mil|STARTLAYER=TOP|ENDLAYER=MID1|DIAMETER=30mil"});
  const TPCBComponent* free = db.GetComponentSystem().FindComponentByID(0);
  ASSERT_EQ(free->GetPadCount(), 1);
  const TElecPad& pad = *free->GetPad(0);
  EXPECT_EQ(pad.GetPosition(), (TPoint{1000000, 2000000}));
  // No DIAMETER was given, so the pad gets the default of 62mil.
  EXPECT_EQ(pad.GetPad()->GetPadModule()->GetPan(0)->GetXSize(), 620000);
  EXPECT_EQ(pad.GetHoleSize(), 120000);
  EXPECT_EQ(pad.GetSurfaceMount(), 0);
  EXPECT_EQ(pad.GetPadNumber(), 1);
  EXPECT_EQ(pad.GetPadName(), "0");
  // A blind via of a net is kept in its net.
  EXPECT_EQ(db.GetNetSystem().AllNets()->FindNetByID(2)->FindTrackByID(0)->GetViaCount(), 1);
}

TEST(ProtelViaRecord, DefaultViaRuleAllowsEveryStyle) {
  TBrevanDatabase db;
  TReadPCBStream reader(db);
  for (const char* line : {"|RECORD=Net|ID=0|NAME=A",
                           "|RECORD=Via|NET=0|HOLESIZE=12mil|DIAMETER=24mil|STARTLAYER=TOP|ENDLAYER=BOTTOM",
                           "|RECORD=Via|NET=0|HOLESIZE=20mil|DIAMETER=40mil|STARTLAYER=TOP|ENDLAYER=BOTTOM"}) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
  // Has to follow the last via line, as the rule is compared with every style in the group.
  reader.FinishProtelImport();
  const auto* rule = static_cast<const TRouteVia*>(db.GetDesignRuleSet().GetRuleByPriority(6, 1));
  ASSERT_NE(rule, nullptr);
  const TViaGroup& styles = db.GetViaGroup();
  // The counts must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(rule->GetViaStyleCount(), styles.GetCount());
  for (std::int32_t i = 0; i < styles.GetCount(); ++i) EXPECT_EQ(rule->GetViaStyle(i), styles.GetVia(i)->GetID());
}

// Runs the same steps for two file versions: on finishing, 3.00 has the priorities of its added
// rules reversed, while 5.00 keeps them.
TEST(ProtelFinish, OldPrioritiesAndDefaultRuleNames) {
  constexpr std::int32_t kClearance = 16;
  for (const char* version : {"3.00", "5.00"}) {
    TBrevanDatabase db;
    TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
    TReadPCBStream reader(db);
    reader.SetProtelLine(std::string("|RECORD=Board|VERSION=") + version);
    reader.ReadProtelLine();
    const std::string standardName = rules.GetDefaultRule(kClearance)->GetName();
    const std::int32_t before = rules.GetRuleCount(kClearance);
    for (std::int32_t i = 0; i < 3; ++i) rules.AddNewRule(kClearance);
    ASSERT_EQ(rules.GetRuleCount(kClearance), before + 3);
    std::string lower = standardName;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // One added rule now has the default rule's name except for case, and it is the default rule
    // that is expected to gain a star.
    rules.GetRule(kClearance, before)->SetName(lower);
    std::vector<std::int32_t> old;
    for (std::int32_t i = before; i < before + 3; ++i) old.push_back(rules.GetRule(kClearance, i)->GetPriority());
    // Taken before finishing, like the old priorities, since the expected values are worked out
    // from both.
    const std::int32_t counter = rules.GetRuleCounter(kClearance);
    reader.FinishProtelImport();
    EXPECT_EQ(rules.GetDefaultRule(kClearance)->GetName(), standardName + "*") << version;
    EXPECT_EQ(rules.GetDefaultRule(kClearance)->GetPriority(), 1) << version;
    for (std::int32_t i = 0; i < 3; ++i) {
      // With a counter of 4, old priorities 2, 3 and 4 would become 4, 3 and 2, which leaves 1 to
      // the default rule.
      const std::int32_t expected = std::string(version) == "3.00" ? counter - old[static_cast<std::size_t>(i)] + 2
                                                                   : old[static_cast<std::size_t>(i)];
      EXPECT_EQ(rules.GetRule(kClearance, before + i)->GetPriority(), expected) << version;
    }
  }
}

}  // namespace
}  // namespace board
