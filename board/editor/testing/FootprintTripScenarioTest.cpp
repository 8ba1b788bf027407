// The footprint round trip with the footprint editor as a user makes it: a click
// on a component, "Open Fotrel" in the canvas popup, and the footprint editor
// (the link layer's peer program in its own process) answering after the user
// saved the footprint with a pad moved. The answer is one step of the undo log,
// the nets keep every connection through the answer, the undo, the redo and a
// save and open, and the board saved after the undo is the board saved before
// the round trip. A footprint handed back with a pad more asks "Set Pad Net"
// for each component it goes to; one that lost the number of a netted pad
// leaves the components as they were and says so.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/NetlistDialogs.h"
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

// What the footprint editor does when the user changes the footprint and saves:
// the footprint in the library it was handed changes.
void EditTheFootprint(const std::filesystem::path& file, const std::function<void(TFootprint&)>& edit) {
  TFotrelDatabase library(0);
  ASSERT_TRUE(library.OpenFile(file.parent_path().string() + "/", file.filename().string()));
  ASSERT_EQ(library.GetFootprintCount(), 1);
  edit(*library.GetFootprint(0));
  TPureFotrelDatabase pure(0);
  library.SaveToSnapshot(pure);
  ASSERT_TRUE(SaveFotrelLibrary(pure, file.parent_path().string() + "/", file.filename().string()));
}

TPad* PadNamed(TFootprint& footprint, const char* name) {
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i)
    if (footprint.GetPad(i)->GetDesignator() == name) return footprint.GetPad(i);
  return nullptr;
}

// The user moves pad 2 by 0.5 mm.
void MovePadTwo(TFootprint& footprint) {
  TPad* pad = PadNamed(footprint, "2");
  ASSERT_NE(pad, nullptr);
  pad->MoveBy(0, bench::MmToUnits(0.5));
}

// The user adds pad 3, a copy of pad 1 2 mm aside, clear of every track.
void AddPadThree(TFootprint& footprint) {
  const TPad* one = PadNamed(footprint, "1");
  ASSERT_NE(one, nullptr);
  TPad* three = footprint.AddNewPad();
  const std::int32_t id = three->GetId();
  three->Assign(one);
  three->SetId(id);
  three->SetNumber(3);
  three->SetDesignator("3");
  three->MoveBy(0, bench::MmToUnits(2));
}

// The user renumbers pad 2, the pad of R1 on SIG, to 5.
void RenumberPadTwo(TFootprint& footprint) {
  TPad* pad = PadNamed(footprint, "2");
  ASSERT_NE(pad, nullptr);
  pad->SetNumber(5);
  pad->SetDesignator("5");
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

  // The user selects R1, opens the footprint editor from the popup, edits the
  // footprint there and saves; the editor answers and the main window asks
  // whether the other components of the footprint take it too (the param).
  void SendTheEdit(const std::function<void(TFootprint&)>& edit) {
    TScenario& s = *Scenario;
    PeerProcess editor({"--listen", kFotrelMainClass, kFotrelMainCaption});
    ASSERT_EQ(editor.ReadLine(5s), "ready");
    s.Click(R1()->GetPosition());
    ASSERT_TRUE(s.PopupChoose(R1()->GetPosition(), "Open  Fotrel"));
    ASSERT_EQ(editor.ReadLine(5s), "got 1026 0 0");
    ASSERT_NO_FATAL_FAILURE(EditTheFootprint(std::filesystem::path(s.ProgramFolder()) / kFootprintTripFile, edit));
    ASSERT_TRUE(SetFotrelFlag(1));
    s.Boxes().Push(GetParam() ? platform::MsgResult::Yes : platform::MsgResult::No);
    ASSERT_EQ(SendFotrelAnswer(editor), "sent 0");
    ASSERT_GE(s.Boxes().Asked().size(), 1u);
  }
  // The designators of the components the answer went to.
  std::vector<std::string> Taking() const {
    return GetParam() ? std::vector<std::string>{"R1", "R2", "R3"} : std::vector<std::string>{"R1"};
  }

  void TakeTheRoundTrip() {
    TScenario& s = *Scenario;
    const bool all = GetParam();
    std::vector<TPoint> padsTwo;
    for (const char* part : {"R1", "R2", "R3"}) padsTwo.push_back(Part(part)->FindPadByName("2")->GetPosition());
    ASSERT_NO_FATAL_FAILURE(SendTheEdit(MovePadTwo));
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

// The footprint comes back with a pad more than the components have: each
// component the answer goes to asks "Set Pad Net", which offers the new pad 3
// among the free pads. For R1 the user takes SIG off pad 2 (UnAssign) and gives
// it pad 2 again (Assign); the others keep the pads found by number. The nets
// go by the form's answer: pad 3 joins "No Net", every track keeps its pads.
TEST_P(FootprintTripScenario, APadAddedIsMappedInSetPadNet) {
  TScenario& s = *Scenario;
  std::vector<std::string> asked;
  s.OnDialog([&](QDialog& dialog) {
    auto* form = dynamic_cast<TFrmSetPadNet*>(&dialog);
    if (form == nullptr) return int(QDialog::Rejected);
    const std::string label = form->ComponentLabel->text().toStdString();
    asked.push_back(label.substr(label.rfind(' ') + 1));
    // Pad 3 is free: no netted pad had its number.
    const QList<QListWidgetItem*> three = form->FreeList->findItems(QStringLiteral("3(3)"), Qt::MatchExactly);
    EXPECT_EQ(three.size(), 1) << label;
    if (asked.back() == "R1" && three.size() == 1) {
      // The rows follow the pads: R1's pad 2 (SIG) found pad 2 at once.
      QTreeWidgetItem* sig = form->PadList->topLevelItem(1);
      EXPECT_EQ(sig->text(0).toStdString(), "SIG");
      EXPECT_EQ(sig->text(2).toStdString(), "2(2)");
      form->PadList->setCurrentItem(sig);
      form->UnAssignButton->click();
      EXPECT_EQ(sig->text(2).toStdString(), "");
      const QList<QListWidgetItem*> two = form->FreeList->findItems(QStringLiteral("2(2)"), Qt::MatchExactly);
      EXPECT_EQ(two.size(), 1);
      if (two.size() == 1) form->FreeList->setCurrentItem(two[0]);
      form->AssignButton->click();
      EXPECT_EQ(sig->text(2).toStdString(), "2(2)");
    }
    form->OkButton->click();
    return dialog.result();
  });
  ASSERT_NO_FATAL_FAILURE(SendTheEdit(AddPadThree));
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, Taking());
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  EXPECT_EQ(s.Boxes().Asked().size(), 1u) << s.Boxes().Asked().back().Text;
  for (const char* part : {"R1", "R2", "R3"}) {
    const bool taken = GetParam() || part == std::string("R1");
    EXPECT_EQ(Part(part)->GetPadCount(), taken ? 3 : 2) << part;
  }
  s.CheckScreen("the footprint with a pad more taken back");
  const TBoardConnections traded = NetConnections(s.Board());
  for (const char* net : {"SIG", "A"}) EXPECT_EQ(traded.at(net).Joins, Opened.at(net).Joins) << ConnectionsText(traded);
  for (const std::string& part : Taking())
    EXPECT_EQ(traded.at(std::string(kNoNetName)).Pads.count(part + ".3"), 1u) << ConnectionsText(traded);
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_EQ(report.Clearance + report.OpenEnds + report.Lists, 0) << report.Text();
  // One undo step, the board as opened before it.
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
  EXPECT_EQ(replay.Undos, 1);
  s.CheckScreen("undone and redone");
}

// What leaves the components as they were: "Cancel" in "Set Pad Net", or a
// footprint that lost the number of a netted pad, which the window names.
// Nothing is recorded in the undo log.
TEST_P(FootprintTripScenario, CancelInSetPadNetChangesNothing) {
  TScenario& s = *Scenario;
  int forms = 0;
  s.OnDialog([&](QDialog& dialog) {
    if (dynamic_cast<TFrmSetPadNet*>(&dialog) == nullptr) return int(QDialog::Rejected);
    ++forms;
    TScenario::ClickChild(dialog, "CancelButton");
    return dialog.result();
  });
  ASSERT_NO_FATAL_FAILURE(SendTheEdit(AddPadThree));
  EXPECT_EQ(forms, static_cast<int>(Taking().size()));
  EXPECT_EQ(s.Boxes().Asked().size(), 1u) << s.Boxes().Asked().back().Text;
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  EXPECT_EQ(CheckBoard(s.Board()).Lists, 0);
  EXPECT_EQ(s.UndoAllThenRedoAll().Undos, 0);
  s.CheckScreen("the answer refused");
}

TEST_P(FootprintTripScenario, AMissingNettedPadIsNamedAndChangesNothing) {
  TScenario& s = *Scenario;
  ASSERT_NO_FATAL_FAILURE(SendTheEdit(RenumberPadTwo));
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  // The question, then one box naming every component left as it was: R2 and
  // R3 have pad 2 on A.
  ASSERT_EQ(s.Boxes().Asked().size(), 2u);
  const std::string told = s.Boxes().Asked()[1].Text;
  EXPECT_EQ(s.Boxes().Asked()[1].Icon, platform::MsgIcon::Warning);
  for (const std::string& part : Taking())
    EXPECT_NE(told.find("Component " + part + " was not changed: its pad 2 on the net "),
              std::string::npos)
        << told;
  EXPECT_NE(told.find("has no pad of that number in the footprint R0603 (the footprint has 2 pads, the component 2)"),
            std::string::npos)
      << told;
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  EXPECT_EQ(CheckBoard(s.Board()).Lists, 0);
  EXPECT_EQ(s.UndoAllThenRedoAll().Undos, 0);
  s.CheckScreen("the answer refused");
}

INSTANTIATE_TEST_SUITE_P(OneOrAll, FootprintTripScenario, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AllOfTheFootprint" : "R1Alone");
                         });

}  // namespace
}  // namespace board::testing
