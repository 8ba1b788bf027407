// A long history on the poured 1,000-part board, as a user makes it in a first
// hour: nets unrouted and routed again by hand round corners, the top pour
// picked on its edge from the list of what the click took and deleted, more
// routes (one over the ground the pour covered) and a part dragged. Then Undo
// all the way, Ctrl+Z and Edit > Undo in turn, the board compared whole after
// each step with the board kept before that step, and Redo all the way,
// compared with the board kept after it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/tracks/Track.h"

namespace board::testing {
namespace {

// The board description's millimetres, y downward from the board's top.
TPoint At(double x, double y) { return MmPoint(x, y, 176.5); }

std::int32_t SegmentCount(TBrevanDatabase& db, const char* name) {
  std::int32_t count = 0;
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    const TSingleNet& net = *nets.GetNet(i);
    if (net.GetName() != name) continue;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) count += net.GetTrack(t)->GetSegCount();
  }
  return count;
}

// The list of what a click took answers its first line of kind `line`.
TScenario::TDialogHandler TakeLine(TFormChooseDialog::TKind line, const QString& containing = {}) {
  return [line, containing](QDialog& dialog) {
    auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
    if (list == nullptr) return int(QDialog::Rejected);
    for (std::size_t k = 0; k < list->Entries().size(); ++k)
      if (list->Entries()[k].Kind == line &&
          list->SelectedListBox->item(static_cast<int>(k))->text().contains(containing)) {
        list->SelectedListBoxClick(static_cast<int>(k));
        return int(QDialog::Accepted);
      }
    return int(QDialog::Rejected);
  };
}

// Tools > UnRoute > Net, a click on the net's copper at `on` and the net's
// line of the list; Escape leaves the tool.
void UnrouteNet(TScenario& s, const char* name, TPoint on) {
  ASSERT_TRUE(s.Trigger("Tools/UnRoute", "Net"));
  s.OnDialog(TakeLine(TFormChooseDialog::TKind::Net, QString::fromLatin1(name)));
  s.Click(on);
  s.OnDialog({});
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(SegmentCount(s.Board(), name), 0) << name << " was not unrouted";
}

// Place > Manual Routing: a click on the start, on each corner and on the end;
// Escape twice ends the route and the tool. The net has at least one segment a
// leg.
void RouteByHand(TScenario& s, const char* name, const std::vector<TPoint>& clicks) {
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  for (const TPoint p : clicks) {
    s.MoveTo(p);
    s.Click(p);
  }
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_GE(SegmentCount(s.Board(), name), static_cast<std::int32_t>(clicks.size()) - 1) << name << " was not routed";
}

struct TStep {
  const char* Name;
  std::function<void(TScenario&)> Run;
};

struct TPourPick {
  const char* Name;
  TFormChooseDialog::TKind Line;  // the line the list of the edge's click answers
  std::int32_t PoursLeft;
};

void RunHistory(const TPourPick& pick) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  TScenario s(path);
  ASSERT_TRUE(s.Open());
  const std::int32_t pours = s.Board().GetSmartCopperSystem().GetSmartCopperCount();
  // Off, as the preferences start: the routes over poured copper are kept.
  ASSERT_EQ(s.OnlineCheck(), TOnlineCheck::Off);
  // The top row of parts, U3 to R5, with the pours' top edge.
  s.ZoomArea(At(60, 19), At(92, 30));
  s.Key(Qt::Key_Escape);

  const bool deleted = pick.PoursLeft < pours;
  const std::vector<TStep> steps = {
      {"N9 unrouted", [](TScenario& s) { UnrouteNet(s, "N9", At(67.2, 25.25)); }},
      {"N9 routed along its row",
       [](TScenario& s) {
         RouteByHand(s, "N9",
                     {At(66.325, 25.25), At(66.8, 25.25), At(67.4, 25.25), At(68.6, 25.25), At(69.675, 25.25)});
       }},
      {"the pour picked on its edge and deleted",
       [&pick](TScenario& s) {
         s.OnDialog(TakeLine(pick.Line));
         s.Click(At(62.5, 20.5));
         // The list of what the click took comes up once no second click follows.
         s.Pause(600);
         s.OnDialog({});
         s.Key(Qt::Key_Delete);
         EXPECT_EQ(s.Board().GetSmartCopperSystem().GetSmartCopperCount(), pick.PoursLeft);
       }},
      {"N12 unrouted", [](TScenario& s) { UnrouteNet(s, "N12", At(82, 25.25)); }},
      {"N12 routed round two corners",
       [](TScenario& s) {
         RouteByHand(s, "N12", {At(81.325, 25.25), At(83, 25.25), At(83, 26.2), At(84.3625, 26.2)});
       }},
      {"N13 routed round two corners where the top pour lies or lay",
       [](TScenario& s) {
         RouteByHand(s, "N13", {At(86.6375, 26.2), At(88, 26.2), At(88.5, 25.25), At(89.675, 25.25)});
       }},
      {"R5 dragged up", [](TScenario& s) { s.Drag(At(90.5, 24.6), At(90.5, 23.6), 10); }},
  };

  // The board kept after each step the history holds; "" for the board opened.
  std::vector<std::string> kept = {""};
  std::vector<const char*> undone;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].Name);
    steps[i].Run(s);
    if (::testing::Test::HasFatalFailure()) return;
    const bool deletion = i == 2;
    if (deletion && !deleted) {
      // The list answered Cancel: nothing picked, nothing deleted, the history whole.
      EXPECT_EQ(s.Frame().UndoLog->GetPosition(), 2);
      continue;
    }
    ASSERT_TRUE(s.KeepBoard(steps[i].Name));
    // A pour deleted is one step of the history, as every other edit.
    ASSERT_TRUE(s.Enabled("Edit", "Undo"));
    kept.push_back(steps[i].Name);
    undone.push_back(steps[i].Name);
  }
  const TBoardCheckReport edited = CheckBoard(s.Board());
  EXPECT_EQ(edited.OpenEnds + edited.Lists, 0) << edited.Text();

  for (std::size_t i = undone.size(); i-- > 0;) {
    SCOPED_TRACE(std::string("undo of ") + undone[i]);
    ASSERT_TRUE(s.Enabled("Edit", "Undo")) << "Undo greyed before the step was taken back";
    if (i % 2 == 0)
      s.Key(Qt::Key_Z, Qt::ControlModifier);
    else
      ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    const std::string differences = kept[i].empty() ? s.DifferencesFromOpened() : s.DifferencesFromKept(kept[i]);
    EXPECT_TRUE(differences.empty()) << differences;
  }
  EXPECT_FALSE(s.Enabled("Edit", "Undo")) << "Undo still offered at the history's start";
  const TBoardCheckReport start = CheckBoard(s.Board());
  EXPECT_EQ(start.OpenEnds + start.Lists, 0) << start.Text();
  EXPECT_TRUE(s.CheckScreen("at the history's start"));

  for (std::size_t i = 0; i < undone.size(); ++i) {
    SCOPED_TRACE(std::string("redo of ") + undone[i]);
    ASSERT_TRUE(s.Trigger("Edit", "Redo")) << "Redo greyed before the step was brought again";
    const std::string differences = s.DifferencesFromKept(kept[i + 1]);
    EXPECT_TRUE(differences.empty()) << differences;
  }
  EXPECT_FALSE(s.Enabled("Edit", "Redo"));
  const TBoardCheckReport redone = CheckBoard(s.Board());
  EXPECT_EQ(redone.OpenEnds + redone.Lists, 0) << redone.Text();
  EXPECT_TRUE(s.CheckScreen("after the last redo"));
}

// The pick list of the click on the pours' edge answered three ways: Cancel
// (nothing deleted), the top pour's line (that pour deleted) and All (both
// deleted). Undo goes back step by step to the board opened, the deleted pours
// with their poured copper brought back by the deletion's own step, and is
// greyed there.
TEST(UndoHistoryScenario, RoutesAPourDeletedMoreRoutesAndADragUndoneAndRedoneStepByStep) {
  const TPourPick picks[] = {
      {"the list cancelled", TFormChooseDialog::TKind::Cancel, 2},
      {"the top pour's line", TFormChooseDialog::TKind::PourOutline, 1},
      {"All", TFormChooseDialog::TKind::All, 0},
  };
  for (const TPourPick& pick : picks) {
    SCOPED_TRACE(pick.Name);
    RunHistory(pick);
  }
}

}  // namespace
}  // namespace board::testing
