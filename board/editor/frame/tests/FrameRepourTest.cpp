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
#include <thread>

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
