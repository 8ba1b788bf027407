// The footprint swap of a placed component and the update from libraries, on the
// small two-component board.

#include <gtest/gtest.h>

#include "board/editor/connectivity/FootprintReplace.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/editor/netlist/tests/EcoTestFolder.h"
#include "board/editor/connectivity/tests/FootprintFixtures.h"
#include "board/model/shapes/PCBText.h"

namespace board {
namespace {

using testing::PadOf;

std::unique_ptr<TBrevanDatabase> NumberedBoard(bool withNets) { return testing::NumberedSmallBoard(withNets); }
using testing::MakeFootprint;

TPCBComponent* R1(TBrevanDatabase& db) {
  return db.GetComponentSystem().AllComponents()->FindComponentByDesignator("R1");
}

// GND's route from R1 pad 2 (1000000, 0) to C3 pad 1 (0, 3000000).
TTrack* RouteGnd(TBrevanDatabase& db) {
  return testing::AddRoute(*db.GetNetSystem().AllNets()->FindNetByName("GND"), PadOf(db, "R1", "2"),
                           PadOf(db, "C3", "1"), {1000000, 0}, {0, 3000000});
}

TEST(FootprintReplaceTest, ComparePads) {
  auto db = NumberedBoard(true);
  TBrevanDatabase holder;
  TPadTargets targets;
  // R1's pads 1 and 2 are both on nets.
  EXPECT_EQ(ComparePadsForReplace(*R1(*db), *MakeFootprint(holder, "SAME", {{1, 0, 0}, {2, 0, 1}}), targets), 2);
  EXPECT_EQ(targets, (TPadTargets{1, 2}));
  EXPECT_EQ(ComparePadsForReplace(*R1(*db), *MakeFootprint(holder, "MORE", {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}}),
                                  targets),
            3);
  EXPECT_EQ(ComparePadsForReplace(*R1(*db), *MakeFootprint(holder, "LESS", {{1, 0, 0}, {3, 0, 1}}), targets), 0);
  // Without netted pads any footprint fits.
  auto bare = NumberedBoard(false);
  EXPECT_EQ(ComparePadsForReplace(*R1(*bare), *MakeFootprint(holder, "ANY", {{7, 0, 0}}), targets), 1);
}

TEST(FootprintReplaceTest, PadsMappedThroughTheFormAndTheSwapWrittenToTheEco) {
  testing::EcoTestFolder folder;
  TWriteEco eco;
  eco.SetEcoFileName(folder.Path("board.eco"));
  eco.SetMode(kEcoNewFile);
  ASSERT_TRUE(eco.StartEcoFile());
  auto db = NumberedBoard(true);
  TTrack* route = RouteGnd(*db);
  TBrevanDatabase holder;
  // Three pads; the user sends R1 pad 1 (VCC) to pad 3 and pad 2 (GND) to pad 1,
  // which lies 0.5 mm-ish lower than the old pad 2.
  const TFootprint* sot = MakeFootprint(holder, "SOT3", {{1, 1000000, -500000}, {2, 500000, 0}, {3, 0, 0}});
  int asked = 0;
  const auto form = [&](TPCBComponent& component, const TFootprint& footprint, TPadTargets& targets) {
    ++asked;
    EXPECT_EQ(component.GetDesignator().GetText(), "R1");
    EXPECT_EQ(footprint.GetName(), "SOT3");
    targets = {3, 1};
    return true;
  };
  EXPECT_EQ(ReplaceComponentFootprint(R1(*db), db.get(), sot, &eco, 1, form), 1);
  EXPECT_EQ(asked, 1);
  TPCBComponent* r1 = R1(*db);
  EXPECT_EQ(r1->GetFootprint()->GetName(), "SOT3");
  EXPECT_EQ(r1->GetPosition(), (TPoint{0, 0}));
  EXPECT_EQ(PadOf(*db, "R1", "3")->GetNetName(), "VCC");
  EXPECT_EQ(PadOf(*db, "R1", "1")->GetNetName(), "GND");
  EXPECT_EQ(PadOf(*db, "R1", "2")->GetNetID(), 0);
  // The route starts at the new pad 1 and bridges to its segment by a flying line.
  EXPECT_EQ(route->GetStartPad(), PadOf(*db, "R1", "1"));
  EXPECT_EQ(route->GetStartPoint(), (TPoint{1000000, -500000}));
  ASSERT_NE(route->FindFlyBySeqNo(1), nullptr);
  EXPECT_EQ(route->FindFlyBySeqNo(1)->GetEndPoint(), (TPoint{1000000, 0}));
  EXPECT_NE(route->FindSegBySeqNo(2), nullptr);
  EXPECT_EQ(route->GetEndPad(), PadOf(*db, "C3", "1"));
  const std::string written = testing::ReadWhole(folder.Path("board.eco"));
  EXPECT_NE(written.find("R1"), std::string::npos);
  EXPECT_NE(written.find("AXIAL0.4"), std::string::npos);
  EXPECT_NE(written.find("SOT3"), std::string::npos);

  // The same name again: replaced, nothing written. Refused form: nothing changes.
  const TFootprint* again = MakeFootprint(holder, "sot3", {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}});
  EXPECT_EQ(ReplaceComponentFootprint(R1(*db), db.get(), again, &eco, 1, form), 1);
  EXPECT_EQ(testing::ReadWhole(folder.Path("board.eco")), written);
  const TFootprint* four = MakeFootprint(holder, "QUAD", {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 0, 3}});
  EXPECT_EQ(ReplaceComponentFootprint(R1(*db), db.get(), four, &eco, 1,
                                      [](TPCBComponent&, const TFootprint&, TPadTargets&) { return false; }),
            0);
  EXPECT_EQ(R1(*db)->GetFootprint()->GetName(), "sot3");
}

TEST(FootprintReplaceTest, UpdateFromLibraryKeepsPlaceSideRotationNetsAndConnections) {
  auto db = NumberedBoard(true);
  TTrack* route = RouteGnd(*db);
  TPCBComponent* r1 = R1(*db);
  r1->MoveTo({5000000, 5000000});
  r1->Rotate(0, 0, 1, 90.0);
  r1->SetSide(1);
  const std::int32_t rotation = r1->GetRotation();
  const TPoint pad2 = PadOf(*db, "R1", "2")->GetPosition();
  route->SetStartPoint(pad2);
  route->FindSegBySeqNo(1)->SetStartPoint(pad2);
  ASSERT_NE(rotation, 0);
  const std::int32_t footprints = db->GetFootprintLibrary().GetFootprintCount();

  // The library's version: the same pads where they were, and a third pad.
  TBrevanDatabase holder;
  const TFootprint* fresh = MakeFootprint(holder, "AXIAL0.4", {{1, 0, 0}, {2, 1000000, 0}, {3, 500000, 500000}});
  const std::vector<TFootPrintRecord> groups = GroupComponents(*db);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].FootprintName, "AXIAL0.4");
  EXPECT_TRUE(FootprintFits(*fresh, groups[0]));
  ReplaceFootprint(*r1, *db, *fresh);

  EXPECT_EQ(db->GetFootprintLibrary().GetFootprintCount(), footprints + 1);
  EXPECT_EQ(r1->GetPosition(), (TPoint{5000000, 5000000}));
  EXPECT_EQ(r1->GetSide(), 1);
  EXPECT_EQ(r1->GetRotation(), rotation);
  EXPECT_EQ(r1->GetPadCount(), 3);
  EXPECT_EQ(PadOf(*db, "R1", "2")->GetPosition(), pad2);
  EXPECT_EQ(PadOf(*db, "R1", "2")->GetNetName(), "GND");
  EXPECT_EQ(PadOf(*db, "R1", "1")->GetNetName(), "VCC");
  EXPECT_EQ(PadOf(*db, "R1", "3")->GetNetID(), 0);
  // The route still starts at the pad, with no flying line added.
  EXPECT_EQ(route->GetStartPad(), PadOf(*db, "R1", "2"));
  EXPECT_EQ(route->GetFigCount(), 1);
  EXPECT_TRUE(route->IsEndConnected(1));

  // A footprint whose pad 2 became pad 5 does not fit: R1's pad 2 is on a net.
  const TFootprint* renumbered = MakeFootprint(holder, "AXIAL0.4", {{1, 0, 0}, {5, 1000000, 0}});
  EXPECT_FALSE(FootprintFits(*renumbered, GroupComponents(*db)[0]));
}

}  // namespace
}  // namespace board

#include "platform/MessageBox.h"

namespace board {
namespace {

TEST(FootprintReplaceTest, ReplaceSelectedAsksForOneAndForAll) {
  struct Case {
    std::vector<platform::MsgResult> answers;
    std::uint8_t result;
    const char* r1;
    const char* r2;
  } cases[] = {
      {{platform::MsgResult::No}, 0, "AXIAL0.4", "AXIAL0.4"},
      {{platform::MsgResult::Yes, platform::MsgResult::No}, 1, "AX2", "AXIAL0.4"},
      {{platform::MsgResult::Yes, platform::MsgResult::Yes}, 1, "AX2", "AX2"},
  };
  for (const Case& c : cases) {
    platform::ScriptedMessageBox script;
    platform::ScopedMessageBoxHandler scope(&script);
    for (auto answer : c.answers) script.Push(answer);
    auto db = NumberedBoard(true);
    testing::PlaceComponent(*db, "AXIAL0.4", "R2", "1K", {0, 6000000});
    TBrevanDatabase holder;
    const TFootprint* fresh = MakeFootprint(holder, "AX2", {{1, 0, 0}, {2, 1000000, 0}});
    TBrevanSelection selection;
    selection.AddSelectedComponent(R1(*db));
    EXPECT_EQ(AskReplaceSelected(db.get(), &selection, fresh, nullptr, nullptr), c.result);
    ASSERT_GE(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].Text, " Do you Replace  Component(R1) From FootPrint(AXIAL0.4) to FootPrint(AX2)");
    if (script.Asked().size() > 1) {
      EXPECT_EQ(script.Asked()[1].Text, " Do you Replace All Component From FootPrint(AXIAL0.4) to FootPrint(AX2)");
    }
    EXPECT_EQ(R1(*db)->GetFootprintName(), c.r1);
    EXPECT_EQ(db->GetComponentSystem().AllComponents()->FindComponentByDesignator("R2")->GetFootprintName(), c.r2);
  }
  // Components of two footprints are refused without a question.
  platform::ScriptedMessageBox script;
  platform::ScopedMessageBoxHandler scope(&script);
  auto db = NumberedBoard(true);
  TBrevanDatabase holder;
  TBrevanSelection selection;
  selection.AddSelectedComponent(R1(*db));
  selection.AddSelectedComponent(db->GetComponentSystem().AllComponents()->FindComponentByDesignator("C3"));
  EXPECT_EQ(AskReplaceSelected(db.get(), &selection, MakeFootprint(holder, "AX2", {{1, 0, 0}}), nullptr, nullptr), 0);
  EXPECT_TRUE(script.Asked().empty());
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST(FootprintReplaceTest, EditedFootprintHandedBackKeepsNetsAndTakesItsGraphics) {
  auto db = NumberedBoard(true);
  TBrevanDatabase holder;
  TFootprint* edited = MakeFootprint(holder, "AXIAL0.4", {{1, 0, 0}, {2, 1000000, 0}});
  TPCBText label;
  label.SetText("EDITED");
  edited->AddText(&label);
  ASSERT_EQ(UpdateComponentFootprint(R1(*db), db.get(), edited, nullptr), 1);
  ASSERT_EQ(R1(*db)->GetFootprint()->GetTextCount(), 1);
  EXPECT_EQ(R1(*db)->GetFootprint()->GetText(0)->GetText(), "EDITED");
  EXPECT_EQ(PadOf(*db, "R1", "1")->GetNetName(), "VCC");
  EXPECT_EQ(PadOf(*db, "R1", "2")->GetNetName(), "GND");
}

}  // namespace
}  // namespace board

#include "board/model/testing/NetConnections.h"

namespace board {
namespace {

// The footprints handed back for R1 and C3 (pads "1" at 0 0 and "2" at
// 1000000 0): their pads named as before, numbered 1 and 2 or not numbered at
// all, and the pads where GND's route ends (R1.2 and C3.1) where they were or
// moved. Every pad keeps its net (C3.2 "No Net") and every track stays hooked
// to the pads at its ends: the nets' pads and joins are those of the board
// before.
TEST(FootprintReplaceTest, EveryConnectionOutlivesTheSwap) {
  for (const bool numbered : {true, false})
    for (const bool moved : {false, true}) {
      SCOPED_TRACE(std::string(numbered ? "numbered" : "named only") + (moved ? ", pads moved" : ""));
      auto db = numbered ? NumberedBoard(true) : testing::SmallBoard(true);
      db->GetNetSystem().FindNetByID(0)->AddPad(PadOf(*db, "C3", "2"));
      RouteGnd(*db);
      const testing::TBoardConnections before = testing::NetConnections(*db);
      ASSERT_EQ(before.at("GND").Joins, (std::multiset<std::string>{"C3.1-R1.2"}));
      ASSERT_EQ(before.count("<unlisted>"), 0u);
      TBrevanDatabase holder;
      const std::int32_t shift = moved ? 400000 : 0;
      TFootprint* r = MakeFootprint(holder, "AXIAL0.4", {{1, 0, 0}, {2, 1000000, shift}});
      TFootprint* c = MakeFootprint(holder, "RAD0.1", {{1, shift, 0}, {2, 1000000, 0}});
      for (TFootprint* f : {r, c})
        for (std::int32_t p = 0; !numbered && p < f->GetPadCount(); ++p) f->GetPad(p)->SetNumber(0);
      ASSERT_EQ(UpdateComponentFootprint(R1(*db), db.get(), r, nullptr), 1);
      ASSERT_EQ(UpdateComponentFootprint(db->GetComponentSystem().AllComponents()->FindComponentByDesignator("C3"),
                                         db.get(), c, nullptr),
                1);
      EXPECT_EQ(testing::ConnectionsText(testing::NetConnections(*db)), testing::ConnectionsText(before));
    }
}

}  // namespace
}  // namespace board
