// The footprint round trip with the footprint editor as a user makes it: a click
// on a component, "Open Fotrel" in the canvas popup, and the footprint editor
// (the link layer's peer program in its own process) answering after the user
// saved the footprint with a pad moved. The answer is one step of the undo log,
// the nets keep every connection through the answer, the undo, the redo and a
// save and open, and the board saved after the undo is the board saved before
// the round trip.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/tests/FotrelAnswer.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/NetConnections.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/SharedBlock.h"
#include "platform/tests/PeerProcess.h"

namespace board::testing {
namespace {

using namespace std::chrono_literals;
using testing_links::PeerProcess;

// R1 with SIG routed from its pad 2 to R2 and its pad 1 free ("No Net"); A
// routed from R2 to R3. R2 and R3 share R1's footprint.
const std::string kTripBoard = SmallBoard({kR0603Pads, kR0603Silk, kR0603Texts}, R"(net SIG
net A
part R1 R0603 10 15
pin R1 2 SIG
part R2 R0603 30 15
pin R2 1 SIG
pin R2 2 A
part R3 R0603 30 8
pin R3 2 A
seg 10.825 15 29.175 15 top 0.25 SIG
seg 30.825 15 30.825 8 top 0.25 A
)");

// What the footprint editor does when the user moves pad 2 by 0.5 mm and saves:
// the footprint in the library it was handed changes.
void MovePadTwo(const std::filesystem::path& file) {
  TFotrelDatabase library(0);
  ASSERT_TRUE(library.OpenFile(file.parent_path().string() + "/", file.filename().string()));
  ASSERT_EQ(library.GetFootprintCount(), 1);
  TFootprint* footprint = library.GetFootprint(0);
  TPad* pad = nullptr;
  for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i)
    if (footprint->GetPad(i)->GetDesignator() == "2") pad = footprint->GetPad(i);
  ASSERT_NE(pad, nullptr);
  pad->MoveBy(0, bench::MmToUnits(0.5));
  TPureFotrelDatabase pure(0);
  library.SaveToSnapshot(pure);
  ASSERT_TRUE(SaveFotrelLibrary(pure, file.parent_path().string() + "/", file.filename().string()));
}

// The board as File > Save wrote it, opened again.
std::unique_ptr<TBrevanDatabase> Saved(TScenario& s) {
  if (!s.Trigger("File", "Save")) return nullptr;
  const std::filesystem::path path(s.BoardPath());
  return OpenBoardFile(path.parent_path().string() + "/", path.filename().string());
}

// The board opened in a main window that listens, with the footprint editor's
// window (the peer) up: the user selects R1 with a click, picks "Open Fotrel"
// in the canvas popup, moves pad 2 in the editor and saves, and the editor
// answers. R1 alone takes the footprint (No to the question for R2 and R3),
// or all three (Yes): then both ends of A's track lie at moved pads.
class FootprintTripScenario : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    for (const char* block : {kFotrelNameBlock, kFotrelPathBlock, kFotrelFlagBlock})
      platform::SharedBlock::Remove(block);
    ASSERT_TRUE(File.Ok()) << File.Error();
    TScenarioOptions options;
    options.Listen = true;
    Scenario = std::make_unique<TScenario>(File.Path(), options);
    ASSERT_TRUE(Scenario->Open());
    Opened = NetConnections(Scenario->Board());
    ASSERT_EQ(Opened.at("SIG").Joins, (std::multiset<std::string>{"R1.2-R2.1"})) << ConnectionsText(Opened);
    ASSERT_EQ(Opened.at("A").Joins, (std::multiset<std::string>{"R2.2-R3.2"})) << ConnectionsText(Opened);
    ASSERT_EQ(Opened.at(std::string(kNoNetName)).Pads.count("R1.1"), 1u) << ConnectionsText(Opened);
  }
  void TearDown() override {
    Scenario.reset();
    for (const char* block : {kFotrelNameBlock, kFotrelPathBlock, kFotrelFlagBlock})
      platform::SharedBlock::Remove(block);
  }
  TPCBComponent* Part(const char* designator) const {
    return Scenario->Board().GetComponentSystem().AllComponents()->FindComponentByDesignator(designator);
  }
  TPCBComponent* R1() const { return Part("R1"); }

  void TakeTheRoundTrip() {
    TScenario& s = *Scenario;
    const bool all = GetParam();
    std::vector<TPoint> padsTwo;
    for (const char* part : {"R1", "R2", "R3"}) padsTwo.push_back(Part(part)->FindPadByName("2")->GetPosition());
    PeerProcess editor({"--listen", kFotrelMainClass, kFotrelMainCaption});
    ASSERT_EQ(editor.ReadLine(5s), "ready");
    s.Click(R1()->GetPosition());
    ASSERT_TRUE(s.PopupChoose(R1()->GetPosition(), "Open  Fotrel"));
    ASSERT_EQ(editor.ReadLine(5s), "got 1026 0 0");
    MovePadTwo(std::filesystem::path(s.ProgramFolder()) / kFootprintTripFile);
    ASSERT_TRUE(SetFotrelFlag(1));
    s.Boxes().Push(all ? platform::MsgResult::Yes : platform::MsgResult::No);
    ASSERT_EQ(SendFotrelAnswer(editor), "sent 0");
    ASSERT_EQ(s.Boxes().Asked().size(), 1u);
    s.CheckScreen("the footprint taken back");
    // The pads moved; every pad kept its net (R1.1 "No Net") and every track
    // its pads, the ends at moved pads bridged to them by flying lines.
    std::size_t i = 0;
    for (const char* part : {"R1", "R2", "R3"}) {
      const TPoint was = padsTwo[i++];
      const bool moved = all || part == std::string("R1");
      EXPECT_EQ(Part(part)->FindPadByName("2")->GetPosition(),
                (TPoint{was.X, was.Y + (moved ? bench::MmToUnits(0.5) : 0)}))
          << part;
    }
    const TBoardConnections traded = NetConnections(s.Board());
    EXPECT_EQ(ConnectionsText(traded), ConnectionsText(Opened));
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_EQ(report.Clearance + report.OpenEnds + report.Lists, 0) << report.Text();
  }

  testing_links::ScopedRuntimeFolder Runtime;
  TBoardFile File{"trip.Brevan", kTripBoard};
  std::unique_ptr<TScenario> Scenario;
  TBoardConnections Opened;
};

TEST_P(FootprintTripScenario, TheAnswerIsOneUndoStep) {
  TScenario& s = *Scenario;
  // The board as the user saved it before the round trip.
  const std::unique_ptr<TBrevanDatabase> before = Saved(s);
  ASSERT_NE(before, nullptr);
  ASSERT_NO_FATAL_FAILURE(TakeTheRoundTrip());
  // Edit > Undo gives back the board as opened, Edit > Redo the answer's board
  // (each written, read back and compared whole).
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
  EXPECT_EQ(replay.Undos, 1);
  EXPECT_EQ(ConnectionsText(NetConnections(s.Board())), ConnectionsText(Opened));

  // Undone and saved, the file holds the board saved before.
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(ConnectionsText(NetConnections(s.Board())), ConnectionsText(Opened));
  const std::unique_ptr<TBrevanDatabase> saved = Saved(s);
  ASSERT_NE(saved, nullptr);
  const TBoardDifferences differences = CompareBoards(*saved, *before);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
  s.CheckScreen("undone and saved");
}

TEST_P(FootprintTripScenario, EveryConnectionOutlivesTheAnswerAndASave) {
  ASSERT_NO_FATAL_FAILURE(TakeTheRoundTrip());
  const std::unique_ptr<TBrevanDatabase> saved = Saved(*Scenario);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(ConnectionsText(NetConnections(*saved)), ConnectionsText(Opened));
}

INSTANTIATE_TEST_SUITE_P(OneOrAll, FootprintTripScenario, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AllOfTheFootprint" : "R1Alone");
                         });

}  // namespace
}  // namespace board::testing
