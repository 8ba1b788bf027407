// The frame's Gerber command on a small board, the set-up dialog answered by a
// script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "board/editor/dialogs/GerberSetupDialog.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/editor/outputs/tests/OutputBoardFixture.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

namespace fs = std::filesystem;
using testing::FrameTest;

// The small board with its top and bottom layers plotted, saved and opened.
void OpenPlottedBoard(const testing::TTempFolder& folder, TImgBrevanFrame& frame) {
  std::unique_ptr<TBrevanDatabase> board = testing::SmallLiveBoard();
  // Both outer layers are set to plot because the test later looks for one file of each, small.gtl
  // and small.gbl.
  board->GetLayerStack().GetLayer(kTopLayer)->SetPlot(1);
  board->GetLayerStack().GetLayer(kBottomLayer)->SetPlot(1);
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(board.get(), &snapshot);
  std::string error;
  // The board goes through a real file so that the frame gets a folder and a file name; the output
  // folder and the names of the Gerber files follow from them.
  ASSERT_TRUE(SaveBoardFile(snapshot, folder.File("small.Brevan"), &error)) << error;
  ASSERT_TRUE(frame.LoadNativeBoard(folder.Folder(), "small.Brevan"));
}

// Answers the next set-up dialog: `act` runs on it, then OK or Cancel.
void AnswerSetup(bool ok, std::function<void(TGerberSetupDialog&)> act = {}) {
  // The timer fires once an event loop runs, which is the loop of the dialog itself. The answer
  // therefore has to be queued before the command that opens the dialog.
  QTimer::singleShot(0, [ok, act] {
    auto* dialog = dynamic_cast<TGerberSetupDialog*>(QApplication::activeModalWidget());
    // With no set-up dialog on top the answer is dropped without pressing anything.
    if (dialog == nullptr) return;
    if (act) act(*dialog);
    (ok ? dialog->OkButton : dialog->CancelButton)->click();
  });
}

TEST_F(FrameTest, GerberCommandWritesTheSetIntoCamFilesAndLeavesTheBoard) {
  OpenPlottedBoard(Folder, *Frame);
  const std::string before = testing::BoardBytes(Db());
  platform::ScriptedMessageBox script;
  platform::ScopedMessageBoxHandler box(&script);

  // Cancel: nothing written, the lists emptied all the same.
  AnswerSetup(false);
  // A cancelled set-up counts as no output, so the command returns false.
  EXPECT_FALSE(Frame->GerberOutput());
  const fs::path cam = fs::path(Folder.Folder()) / "CamFiles";
  EXPECT_FALSE(fs::exists(cam));
  // The path is filled in even though the dialog was cancelled, while the folder itself is not
  // created.
  EXPECT_EQ(Frame->GerberSetup->GetCamPath(), Folder.Folder() + "CamFiles/");
  EXPECT_TRUE(Frame->GerberSetup->Apertures().empty());
  EXPECT_TRUE(Frame->GerberSetup->DrillDrawingPairs().empty());

  AnswerSetup(true);
  EXPECT_TRUE(Frame->GerberOutput());
  EXPECT_TRUE(script.Asked().empty());
  EXPECT_TRUE(fs::exists(cam / "small.gtl"));
  EXPECT_TRUE(fs::exists(cam / "small.gbl"));
  EXPECT_GT(fs::file_size(cam / "small.gtl"), 0u);
  EXPECT_TRUE(Frame->GerberSetup->Apertures().empty());
  EXPECT_TRUE(Frame->GerberSetup->DrillGuidePairs().empty());
  // Output must only read the board: its bytes are the same as before both runs.
  EXPECT_EQ(testing::BoardBytes(Db()), before);
}

TEST_F(FrameTest, GerberCommandReportsAFolderThatCannotBeMade) {
  OpenPlottedBoard(Folder, *Frame);
  platform::ScriptedMessageBox script;
  platform::ScopedMessageBoxHandler box(&script);
  // The output folder lies under a plain file: it cannot be made.
  const std::string blocker = Folder.File("blocker");
  { std::ofstream(blocker) << "x"; }
  // The path is replaced in the dialog's own edit field, so it takes the way a typed path takes.
  AnswerSetup(true, [&blocker](TGerberSetupDialog& dialog) {
    dialog.CamPathEdit->setText(QString::fromStdString(blocker + "/out"));
  });
  EXPECT_FALSE(Frame->GerberOutput());
  ASSERT_EQ(script.Asked().size(), 1u);
  // rfind with start position 0 can match at the front only, so this tests the beginning of the
  // text and leaves the reason after the colon open.
  EXPECT_EQ(script.Asked()[0].Text.rfind("The Gerber files could not be written: ", 0), 0u) << script.Asked()[0].Text;
  EXPECT_EQ(script.Asked()[0].Icon, platform::MsgIcon::Error);
  // The working lists are emptied after a failure too, as after a cancel or a success.
  EXPECT_TRUE(Frame->GerberSetup->Apertures().empty());
}

TEST_F(FrameTest, GerberCommandNeedsALoadedBoard) {
  // This frame was given neither settings nor a board. No answer is queued, so the command has to
  // return before it opens the set-up dialog.
  TImgBrevanFrame unbound;
  EXPECT_FALSE(unbound.GerberOutput());
}

}  // namespace
}  // namespace board
