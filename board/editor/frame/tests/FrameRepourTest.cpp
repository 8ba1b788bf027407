// The frame's background re-pour: the window thread keeps drawing while the
// worker fills its private copy, the result is taken over once on the window
// thread, a second re-pour is refused meanwhile, and closing the board,
// deleting the pour or a failing worker never leaves the frame busy.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBLine.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

class FrameRepourTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    TNetClass& all = *Db().GetNetSystem().FindClassByID(0);
    TSingleNet* gnd = all.AddNewNet();
    gnd->SetName("GND");
    TSmartCopper pour;
    pour.SetLayer(1);
    pour.SetNetId(gnd->GetNetID());
    pour.SetTrackWidth(100000);
    pour.SetGridSize(100000);
    Rectangle(*pour.GetOutLine(), {0, 0}, {2000000, 2000000});
    TSmartCopperSystem& pours = Db().GetSmartCopperSystem();
    pours.AddSmartCopper(&pour);
    Pour = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
    PourId = Pour->GetId();
  }
  // Runs the event loop until the frame is idle again or `ms` have passed.
  bool WaitIdle(int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (Frame->RepourBusy() && clock.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !Frame->RepourBusy();
  }
  // A fill that waits until released, so that the test acts while it runs.
  void HoldFill() {
    Frame->RepourFillRoutine = [this](TRun_SmartCopper& copy, const std::function<void(const std::string&)>* p) {
      Entered = true;
      while (!Release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      TDealSmartCopper::FillPourCopy(copy, p);
    };
  }
  void WaitEntered() {
    while (!Entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  TSmartCopper* Pour = nullptr;
  std::int32_t PourId = 0;
  std::atomic<bool> Entered{false};
  std::atomic<bool> Release{false};
};

TEST_F(FrameRepourTest, TheWindowKeepsDrawingAndTakesTheResultOverOnce) {
  HoldFill();
  Frame->RepourSmartCopper(Pour, 1);
  ASSERT_TRUE(Frame->RepourBusy());
  EXPECT_EQ(Frame->PouringId, PourId);
  WaitEntered();
  // The worker holds a copy: the live pour is hidden and untouched, and the
  // window thread draws the board as often as it likes.
  EXPECT_EQ(Pour->GetShown(), 0);
  for (int i = 0; i < 5; ++i) {
    Frame->RedrawBoard(1);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(Pour->GetSmallCopperCount(), 0);
  // A second request while one runs changes nothing.
  EXPECT_FALSE(Frame->StartBackgroundRepour(Pour));
  Frame->RepourSmartCopper(Pour, 0);
  EXPECT_EQ(Frame->GetRepourCommits(), 0);
  Release = true;
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Frame->GetRepourCommits(), 1);
  EXPECT_EQ(Frame->PouringId, 0);
  EXPECT_EQ(Pour->GetShown(), 1);
  EXPECT_GT(Pour->GetSmallCopperCount(), 0);
  EXPECT_EQ(Frame->GetRepourStatus(), "Process Over ");
  // Nothing further arrives later.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
  EXPECT_EQ(Frame->GetRepourCommits(), 1);
}

TEST_F(FrameRepourTest, AtOnceFillsOnTheWindowThread) {
  Frame->RepourSmartCopper(Pour, 0);
  EXPECT_FALSE(Frame->RepourBusy());
  EXPECT_EQ(Frame->GetRepourCommits(), 1);
  EXPECT_GT(Pour->GetSmallCopperCount(), 0);
  EXPECT_EQ(Frame->GetRepourStatus(), "Process Over ");
}

TEST_F(FrameRepourTest, DeletingThePourOrClosingTheBoardWaitsForTheWorker) {
  struct Case {
    const char* Name;
    bool DestroyFrame;
  };
  const Case cases[] = {{"delete the pour", false}, {"destroy the frame", true}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Entered = false;
    Release = false;
    HoldFill();
    Frame->RepourSmartCopper(Pour, 1);
    ASSERT_TRUE(Frame->RepourBusy()) << c.Name;
    WaitEntered();
    // The worker is released a little later, while the window thread waits.
    std::thread releaser([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Release = true;
    });
    if (c.DestroyFrame)
      Frame.reset();
    else
      Frame->DeleteSmartCopper(PourId);
    releaser.join();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (Frame != nullptr) {
      EXPECT_FALSE(Frame->RepourBusy()) << c.Name;
      EXPECT_EQ(Db().GetSmartCopperSystem().FindSmartCopperById(PourId), nullptr) << c.Name;
      EXPECT_EQ(Frame->GetRepourCommits(), 0) << c.Name;
    }
  }
}

// A save while the worker fills: the pour is hidden and holds only what its
// preparation left (no fill), so the file must not be written from it. The save
// waits for the fill, takes it over and writes the poured copper.
TEST_F(FrameRepourTest, ASaveWhileTheWorkerFillsWritesThePouredCopper) {
  HoldFill();
  Frame->RepourSmartCopper(Pour, 1);
  ASSERT_TRUE(Frame->RepourBusy());
  WaitEntered();
  std::thread releaser([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Release = true;
  });
  const bool saved = Frame->SaveToFile(Folder.Folder(), "saved.Brevan");
  releaser.join();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(Frame->RepourBusy());
  EXPECT_EQ(Frame->GetRepourCommits(), 1);
  EXPECT_EQ(Pour->GetShown(), 1);
  const std::int32_t pieces = Pour->GetSmallCopperCount();
  EXPECT_GT(pieces, 0);
  TImgBrevanFrame second;
  second.BindSettings(Settings.get());
  ASSERT_TRUE(second.LoadNativeBoard(Folder.Folder(), "saved.Brevan"));
  const TSmartCopper* read = second.GetDatabase()->GetSmartCopperSystem().GetSmartCopper(0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetSmallCopperCount(), pieces);
  // The completion timer's later tick finds nothing more to take over.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
  EXPECT_EQ(Frame->GetRepourCommits(), 1);
}

// A moved pour answered Yes while another pour still fills on the worker waits
// its turn behind that fill and is poured after it, not passed over.
TEST_F(FrameRepourTest, AMovedPourAnsweredYesWhileAnotherFillsIsPouredAfterIt) {
  TSmartCopper beside;
  beside.SetLayer(Pour->GetLayer());
  beside.SetNetId(Pour->GetNetId());
  beside.SetTrackWidth(100000);
  beside.SetGridSize(100000);
  Rectangle(*beside.GetOutLine(), {3000000, 0}, {5000000, 2000000});
  TSmartCopperSystem& pours = Db().GetSmartCopperSystem();
  pours.AddSmartCopper(&beside);
  TSmartCopper* moved = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
  HoldFill();
  Frame->RepourSmartCopper(Pour, 1);
  ASSERT_TRUE(Frame->RepourBusy());
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scoped(&boxes);
  boxes.Push(platform::MsgResult::Yes);
  Frame->PendingRepourQuestions = {moved->GetId()};
  Frame->AskPendingRepourQuestions();
  EXPECT_EQ(boxes.Asked().size(), 1u) << "the moved pour was not asked about";
  EXPECT_EQ(Frame->PouringId, PourId) << "the running fill was cut short";
  Release = true;
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Frame->GetRepourCommits(), 2);
  EXPECT_GT(Pour->GetSmallCopperCount(), 0);
  EXPECT_GT(moved->GetSmallCopperCount(), 0) << "the moved pour was not poured again";
}

TEST_F(FrameRepourTest, AFailingWorkerStillEndsTheRepour) {
  platform::ScriptedMessageBox script;
  platform::ScopedMessageBoxHandler box(&script);
  Frame->RepourFillRoutine = [](TRun_SmartCopper&, const std::function<void(const std::string&)>*) {
    throw std::runtime_error("out of memory");
  };
  Frame->RepourSmartCopper(Pour, 1);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Pour->GetShown(), 1);
  EXPECT_EQ(Pour->GetSmallCopperCount(), 0);
  EXPECT_EQ(Frame->GetRepourStatus(), "Process Over ");
  ASSERT_EQ(script.Asked().size(), 1u);
  EXPECT_EQ(script.Asked()[0].Text, "The copper pour could not be filled: out of memory");
  // The frame takes the next re-pour.
  Frame->RepourFillRoutine = nullptr;
  Frame->RepourSmartCopper(Pour, 1);
  ASSERT_TRUE(WaitIdle());
  EXPECT_GT(Pour->GetSmallCopperCount(), 0);
}

// The properties of a selected pour and its rebuild: a cancelled dialog or No
// changes nothing; Yes empties the undo history and re-pours in the background;
// an outline that crosses itself is shown (two messages, the view on the
// crossing) and not poured.
TEST_F(FrameRepourTest, EditingAPourRebuildsItInTheBackgroundUnlessItsOutlineCrossesItself) {
  int dialogs = 0;
  int answer = QDialog::Rejected;
  Frame->EditPourDialog = [&](TSmartCopper&) {
    ++dialogs;
    return answer;
  };
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scoped(&boxes);
  const auto select = [this] { Frame->GetSelectDatabase()->AddSelectedPourOutline(Pour->GetOutLine()); };

  Frame->EditPourAndRebuild();
  EXPECT_EQ(dialogs, 0) << "nothing selected, no dialog";
  select();
  Frame->EditPourAndRebuild();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Frame->GetSelectDatabase()->GetSelectedPourOutlineCount(), 0);
  EXPECT_TRUE(boxes.Asked().empty()) << "cancelled: no question";
  answer = QDialog::Accepted;
  boxes.Push(platform::MsgResult::No);
  select();
  Frame->EditPourAndRebuild();
  EXPECT_FALSE(Frame->RepourBusy());
  EXPECT_EQ(Pour->GetSmallCopperCount(), 0);

  Frame->UndoLog->Clear();
  TPCBLine line;
  line.SetLayer(57);
  line.SetEndPoint({50000, 0});
  Db().AddLine(&line);
  Frame->PendingLog->RecordLineDeleted(Db().FindLineById(Db().GetLastAddedLineId()), 1);
  Db().DeleteLineById(Db().GetLastAddedLineId());
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  ASSERT_TRUE(Frame->UndoLog->GetCanUndo());
  boxes.Clear();
  boxes.Push(platform::MsgResult::Yes);
  select();
  Frame->EditPourAndRebuild();
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].Text, "Do you Wanto Rebuild 1 Polygon");
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo()) << "the rebuild empties the undo history";
  EXPECT_TRUE(Frame->RepourBusy()) << "poured in the background";
  ASSERT_TRUE(WaitIdle());
  EXPECT_GT(Pour->GetSmallCopperCount(), 0);
  EXPECT_EQ(Frame->GetRepourCommits(), 1);

  // A figure eight: shown with the view on the crossing (the start of the
  // second element of the crossing pair, 2000 mil by 0 mil); the rebuild keeps
  // its larger (right) loop and pours it.
  TPCBBoardOutLine& outline = *Pour->GetOutLine();
  while (outline.GetLineCount() > 0) outline.DeleteLine(0);
  const TPoint corners[4] = {{0, 0}, {20000000, 20000000}, {20000000, 0}, {0, 20000000}};
  const TPoint wider[4] = {{0, 0}, {30000000, 30000000}, {30000000, 0}, {0, 15000000}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(corners[i]);
    side.SetEndPoint(corners[(i + 1) % 4]);
    outline.AddLine(&side);
  }
  boxes.Clear();
  EXPECT_TRUE(Frame->ShowPourOutlineCrossing(Pour));
  std::vector<std::string> texts;
  for (const auto& request : boxes.Asked()) texts.push_back(request.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Sorroy  SmartCopper OutLine Cross Error ,Can not SmartCopper!\r\r",
                                             "Location: X= 2000mil, Location: Y= 0mil  "}));
  while (outline.GetLineCount() > 0) outline.DeleteLine(0);
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(wider[i]);
    side.SetEndPoint(wider[(i + 1) % 4]);
    outline.AddLine(&side);
  }
  boxes.Clear();
  boxes.Push(platform::MsgResult::Yes);
  select();
  Frame->EditPourAndRebuild();
  EXPECT_EQ(boxes.Asked().size(), 1u);
  TPoint at{0, 0};
  EXPECT_FALSE(FindSelfCrossing(*Pour->GetOutLine(), at));
  TRect box{0, 0, 0, 0};
  Pour->GetOutLine()->GetBoundRect(box);
  EXPECT_EQ(std::min(box.Left, box.Right), 10000000) << "the right loop from the crossing at x 1000 mil";
  ASSERT_TRUE(WaitIdle());
  EXPECT_GT(Pour->GetSmallCopperCount(), 0);
  EXPECT_EQ(Frame->GetRepourCommits(), 2);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// The pour tool with one pour (its outline or one poured piece) selected edits
// that pour in the "Polygon Pour" dialog and, asked, rebuilds it in the
// background; the rebuild ends the undo history. Answered No, nothing happens.
class FramePourEditTest : public FrameRepourTest {
 protected:
  void SetUp() override {
    FrameRepourTest::SetUp();
    Frame->ExecDialog = [this](QDialog& dialog) {
      if (auto* form = dynamic_cast<TPolygonPourForm*>(&dialog)) Forms.push_back(form);
      return int(QDialog::Accepted);
    };
  }
  // One command of a former action in the undo log.
  void OneEarlierCommand() {
    TPCBText text;
    Frame->UndoLog->RecordTextAdded(&text, 1);
  }
  std::vector<std::string> Asked() const {
    std::vector<std::string> texts;
    // The dialogs' own notice of a missing caption file is not the frame's.
    for (const platform::MessageRequest& r : Script.Asked())
      if (r.Text.find(".cap Not Find!") == std::string::npos) texts.push_back(r.Text);
    return texts;
  }

  std::vector<TPolygonPourForm*> Forms;
  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
};

TEST_F(FramePourEditTest, OneSelectedPourIsEditedAndRebuilt) {
  Frame->RepourSmartCopper(Pour, 0);
  ASSERT_GT(Pour->GetSmallCopperCount(), 0);
  for (const bool byPiece : {false, true}) {
    SCOPED_TRACE(byPiece ? "a poured piece" : "the pour outline");
    Forms.clear();
    Script.Clear();
    Frame->UndoLog->Clear();
    OneEarlierCommand();
    const std::int32_t commits = Frame->GetRepourCommits();
    if (byPiece)
      Frame->GetSelectDatabase()->AddSelectedPourPiece(Pour->GetSmallCopper(0));
    else
      Frame->GetSelectDatabase()->AddSelectedPourOutline(Pour->GetOutLine());
    Frame->StartPour();
    EXPECT_EQ(Forms.size(), 1u);
    EXPECT_EQ(Frame->PlaceTool, 0) << "no new pour is drawn";
    EXPECT_EQ(Asked(), std::vector<std::string>{"Do you Wanto Rebuild 1 Polygon"});
    EXPECT_EQ(Frame->GetSelectDatabase()->GetObjectCount(), 0);
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0) << "the rebuild cannot be undone";
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Frame->GetRepourCommits(), commits + 1);
    EXPECT_GT(Pour->GetSmallCopperCount(), 0);
  }
  // Answered No: the dialog's changes stay, nothing is poured, the history stays.
  Forms.clear();
  Frame->UndoLog->Clear();
  OneEarlierCommand();
  const std::int32_t commits = Frame->GetRepourCommits();
  Frame->GetSelectDatabase()->AddSelectedPourOutline(Pour->GetOutLine());
  struct TAnswerNo : platform::MessageBoxHandler {
    platform::MsgResult Ask(const platform::MessageRequest& r) override {
      return r.Text.rfind("Do you Wanto", 0) == 0 ? platform::MsgResult::No : platform::MsgResult::OK;
    }
  } no;
  platform::ScopedMessageBoxHandler answerNo(&no);
  Frame->StartPour();
  EXPECT_EQ(Forms.size(), 1u);
  EXPECT_FALSE(Frame->RepourBusy());
  EXPECT_EQ(Frame->GetRepourCommits(), commits);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
}

TEST_F(FramePourEditTest, ACrossedOutlineIsCutDownToItsLargestLoopBeforeTheRebuild) {
  // A bow tie whose second loop is the larger: the repaired outline is that loop.
  TPCBBoardOutLine& outline = *Pour->GetOutLine();
  outline.ClearAndFree();
  // (0,0) -> (3M,3M) -> (3M,0) -> (0,1M) -> (0,0): the left loop is small, the right one large.
  const TPoint path[] = {{0, 0}, {3000000, 3000000}, {3000000, 0}, {0, 1000000}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(path[i]);
    side.SetEndPoint(path[(i + 1) % 4]);
    outline.AddLine(&side);
  }
  Frame->GetSelectDatabase()->AddSelectedPourOutline(&outline);
  Frame->StartPour();
  ASSERT_EQ(Forms.size(), 1u);
  EXPECT_EQ(Asked(), std::vector<std::string>{"Do you Wanto Rebuild 1 Polygon"}) << "no crossing is left to report";
  ASSERT_EQ(outline.GetLineCount(), 3);
  std::vector<TPoint> starts;
  for (std::int32_t i = 0; i < 3; ++i) starts.push_back(outline.GetLine(i)->GetStartPoint());
  // The crossing of the two long sides is at (750000, 750000).
  EXPECT_EQ(starts, (std::vector<TPoint>{{750000, 750000}, {3000000, 3000000}, {3000000, 0}}));
  EXPECT_EQ(Pour->GetPourOutLine()->GetLineCount(), 3);
  ASSERT_TRUE(WaitIdle());
}

// Query/Modify on a pour (its outline or a poured piece) runs the pour edit
// and the rebuild, as one command that empties the history; while a pour is
// being poured it does nothing at all. On a split plane it asks for the net:
// another net of the board takes the plane, the no-net or an unknown name
// leave it, and the history stays.
TEST_F(FramePourEditTest, QueryModifyEditsAPourOrTheNetOfASplitPlane) {
  ASSERT_EQ(Frame->DocumentReady, 1);
  OneEarlierCommand();
  Frame->GetSelectDatabase()->AddSelectedPourOutline(Pour->GetOutLine());
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Forms.size(), 1u);
  EXPECT_EQ(Asked(), std::vector<std::string>{"Do you Wanto Rebuild 1 Polygon"});
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  ASSERT_TRUE(WaitIdle());
  EXPECT_GT(Pour->GetSmallCopperCount(), 0);

  // A pour being poured: no dialog, no question, the selection kept.
  HoldFill();
  Frame->RepourSmartCopper(Pour, 1);
  WaitEntered();
  Script.Clear();
  Frame->GetSelectDatabase()->AddSelectedPourOutline(Pour->GetOutLine());
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Forms.size(), 1u);
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(Frame->GetSelectDatabase()->GetSelectedPourOutlineCount(), 1);
  Release = true;
  ASSERT_TRUE(WaitIdle());
  Frame->GetSelectDatabase()->ClearLists(0);

  TNetClass& all = *Db().GetNetSystem().FindClassByID(0);
  TSingleNet* vcc = all.AddNewNet();
  vcc->SetName("VCC");
  TSingleNet* gnd = all.FindNetByName("GND");
  TPCBSplitMixPlane data;
  data.SetLayer(1);
  data.SetNetId(gnd->GetNetID());
  data.SetNetName("GND");
  TSplitMixPlaneSystem& planes = Db().GetSplitMixPlaneSystem();
  planes.AddPlane(&data);
  TPCBSplitMixPlane* plane = planes.GetPlane(planes.GetPlaneCount() - 1);
  std::vector<std::int32_t> layers;
  std::string answer;
  Frame->ChooseSplitNet = [&](std::int32_t layer) {
    layers.push_back(layer);
    return answer;
  };
  const struct {
    const char* Answer;
    const char* Net;  // of the plane afterwards
  } cases[] = {{"vcc", "VCC"}, {"No Such Net", "VCC"}, {"", "VCC"}, {"GND", "GND"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Answer);
    answer = c.Answer;
    Frame->UndoLog->Clear();
    OneEarlierCommand();
    Frame->GetSelectDatabase()->AddSelectedSplitPlane(plane);
    Frame->PopupMenuPropertiesClick();
    EXPECT_EQ(layers.back(), 1);
    EXPECT_EQ(plane->GetNetName(), c.Net);
    EXPECT_EQ(plane->GetNetId(), all.FindNetByName(c.Net)->GetNetID());
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1) << "not recorded, the history kept";
    Frame->GetSelectDatabase()->ClearLists(0);
  }
  EXPECT_EQ(layers.size(), 4u);
}

}  // namespace
}  // namespace board
