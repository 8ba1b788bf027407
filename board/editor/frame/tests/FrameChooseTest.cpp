// The choice among overlapping objects that a click picked, through the frame:
// two lines on top of each other on a 200 x 100 pixel canvas showing the board
// from (0, 0) to (2000000, 1000000), the choose dialog answered by a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <memory>

#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

using Frame = TImgBrevanFrame;

class FrameChooseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    platform::SetProgramFolder(Folder.Path.string());
    Settings = std::make_unique<TFilesystem>(fsmBoardEditor, Folder.Folder());
    F = std::make_unique<TImgBrevanFrame>();
    F->FotrelPanelResize(200, 100);
    F->BindSettings(Settings.get());
    F->ViewLeft = 0;
    F->ViewTop = 1000000;
    F->ViewRight = 2000000;
    F->ViewBottom = 0;
    F->View->Init(200, 100);
    F->View->SetViewArea(0, 1000000, 2000000, 0);
    F->View->SetClientSize(200, 100);
    for (std::int32_t width : {100000, 200000}) {
      TPCBLine line;
      line.SetLayer(1);
      line.SetStartPoint({200000, 500000});
      line.SetEndPoint({1800000, 500000});
      line.SetWidth(width);
      line.UpdateOutline();
      F->GetDatabase()->GetPlanarSystem().AddLine(&line, 0);
    }
  }
  void TearDown() override {
    F.reset();
    Settings.reset();
    platform::SetProgramFolder("");
  }
  TBrevanSelection& Sel() { return *F->GetSelectDatabase(); }
  TPCBLine* Line(std::int32_t i) { return F->GetDatabase()->GetLine(i); }
  // A plain click on the two lines (x 100, y 50 pixels).
  void Click() {
    F->imgSchPCBFrameMouseMove(0, 100, 50);
    F->imgSchPCBFrameMouseDown(Frame::mbLeft, 0, 100, 50);
    F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, 100, 50);
  }
  // The next choose dialog takes a click on the line of that row; its own timer
  // closes it.
  static void ChooseRow(int row, QStringList* shown = nullptr) {
    QTimer::singleShot(0, [row, shown] {
      auto* dialog = dynamic_cast<TFormChooseDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (shown != nullptr)
        for (int i = 0; i < dialog->SelectedListBox->count(); ++i) *shown << dialog->SelectedListBox->item(i)->text();
      dialog->SelectedListBoxClick(row);
    });
  }

  testing::TTempFolder Folder;
  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
  std::unique_ptr<TFilesystem> Settings;
  std::unique_ptr<TImgBrevanFrame> F;
};

TEST_F(FrameChooseTest, TheDoubleClickTimerLetsTheUserKeepOneOfThePickedObjects) {
  Click();
  ASSERT_EQ(Sel().GetObjectCount(), 2);
  QStringList shown;
  ChooseRow(1, &shown);
  F->TimerofDbClickTimer();
  ASSERT_EQ(shown.size(), 4);
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Line     Layer: "))) << shown[1].toStdString();
  EXPECT_TRUE(shown[1].endsWith(QStringLiteral("Width  20mils"))) << shown[1].toStdString();
  EXPECT_EQ(shown[2], QStringLiteral("All"));
  ASSERT_EQ(Sel().GetObjectCount(), 1);
  EXPECT_EQ(Sel().GetLine(0), Line(1));
  EXPECT_EQ(Line(1)->GetSelected(), 1);
  EXPECT_EQ(Line(0)->GetSelected(), 0);

  // "Cancel": nothing stays picked and the pointer is the arrow again. The press
  // lands on the kept line: its release picks both again and lets the user
  // choose at once ("All" here).
  ChooseRow(2);
  Click();
  ASSERT_EQ(Sel().GetObjectCount(), 2);
  ChooseRow(3);
  F->TimerofDbClickTimer();
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(F->GetCanvasCursor(), 0);
  EXPECT_EQ(F->EditTool, 0);

  // "All" keeps both.
  Click();
  ChooseRow(2);
  F->TimerofDbClickTimer();
  EXPECT_EQ(Sel().GetObjectCount(), 2);
}

// The timer itself: a single click starts it (300 ms, once), the second press
// of a double click stops it before it fires; its handler is the test above.
TEST_F(FrameChooseTest, ASingleClickStartsTheTimerAndADoubleClickStopsIt) {
  ASSERT_FALSE(F->TimerofDbClick->isActive());
  EXPECT_EQ(F->TimerofDbClick->interval(), 300);
  Click();
  EXPECT_TRUE(F->TimerofDbClick->isActive());
  ASSERT_EQ(Sel().GetObjectCount(), 2);
  // The second press lands beside the lines: a double click there stops the
  // timer and, picking nothing, opens neither the chooser nor a dialog.
  F->imgSchPCBFrameMouseMove(0, 20, 90);
  F->imgSchPCBFrameMouseDown(Frame::mbLeft, Frame::ssDouble, 20, 90);
  F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, 20, 90);
  EXPECT_FALSE(F->TimerofDbClick->isActive());
  EXPECT_EQ(Sel().GetObjectCount(), 0);
}

// The timer firing on its own: after a single click on the two lines the
// events are processed until the chooser shows (once the 300 ms are over) and
// its second row is taken.
TEST_F(FrameChooseTest, TheTimerFiresAfterASingleClickAndOpensTheChooser) {
  const auto runEvents = [](int ms, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  int shown = 0;
  QTimer answer;
  answer.setInterval(5);
  // One answer per dialog: the dialog's own timer then closes it.
  QObject::connect(&answer, &QTimer::timeout, [&shown, &answer] {
    auto* dialog = dynamic_cast<TFormChooseDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    ++shown;
    answer.stop();
    dialog->SelectedListBoxClick(1);
  });
  answer.start();

  QElapsedTimer clock;
  clock.start();
  Click();
  ASSERT_EQ(Sel().GetObjectCount(), 2);
  runEvents(5000, [&] { return shown > 0 && !F->TimerofDbClick->isActive(); });
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(Sel().GetObjectCount(), 1);
  EXPECT_EQ(Sel().GetLine(0), Line(1));

  // A click beside the lines picks nothing and starts a band: no choice waits
  // on it, nothing is asked.
  F->imgSchPCBFrameMouseMove(0, 20, 90);
  F->imgSchPCBFrameMouseDown(Frame::mbLeft, 0, 20, 90);
  F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, 20, 90);
  EXPECT_FALSE(F->TimerofDbClick->isActive());
  answer.start();
  runEvents(5000, [&] { return !F->TimerofDbClick->isActive(); });
  EXPECT_FALSE(F->TimerofDbClick->isActive());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Sel().GetObjectCount(), 0);
}

TEST_F(FrameChooseTest, NoDialogForOnePickOrAPressOnTheSelection) {
  // A click beside the lines picks nothing: the timer opens no dialog (an open
  // one would wait here for a choice).
  F->imgSchPCBFrameMouseMove(0, 20, 90);
  F->imgSchPCBFrameMouseDown(Frame::mbLeft, 0, 20, 90);
  F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, 20, 90);
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  F->TimerofDbClickTimer();
  Click();
  F->PressOnSelection = 1;
  F->TimerofDbClickTimer();  // a press on the selection: no choice
  EXPECT_EQ(Sel().GetObjectCount(), 2);
}

TEST_F(FrameChooseTest, ReleasingAPressOnTheSelectionPicksAgainAndChooses) {
  Click();
  F->PressOnSelection = 1;
  ChooseRow(0);
  F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, 100, 50);
  EXPECT_EQ(F->PressOnSelection, 0);
  ASSERT_EQ(Sel().GetObjectCount(), 1);
  EXPECT_EQ(Sel().GetLine(0), Line(0));
}

}  // namespace
}  // namespace board
