#include <gtest/gtest.h>

#include <filesystem>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

using testing::FrameTest;

TEST(FrameLifecycle, AFreshFrameIgnoresCommandsUntilBound) {
  EnsureQtApp();
  TImgBrevanFrame frame;
  EXPECT_EQ(frame.DocumentReady, 0);
  EXPECT_EQ(frame.EditEnabled, 1);
  EXPECT_EQ(frame.ArrowKeysEnabled, 1);
  EXPECT_EQ(frame.CornerMode, 1);
  const double width = frame.View->GetViewWidth();
  frame.ZoomIn(1);
  frame.ZoomToBoard();
  frame.sbLeftRightScroll(10);
  EXPECT_EQ(frame.View->GetViewWidth(), width);
  EXPECT_EQ(frame.ViewLeft, 0);
}

TEST_F(FrameTest, BindingShowsTheSheetFittedToTheCanvas) {
  EXPECT_EQ(Frame->DocumentReady, 1);
  EXPECT_EQ(Frame->PlaceTool, 0);
  EXPECT_EQ(Frame->EditTool, 0);
  const TPCBBoardOption& option = Db().GetBoardOption();
  // The sheet (100000000 by 80000000) is relatively taller than the canvas (400 by
  // 300): its height fills the canvas and the width grows about its centre.
  EXPECT_EQ(Frame->ViewBottom, option.GetAreaY());
  EXPECT_EQ(Frame->ViewTop, option.GetAreaY() + option.GetAreaHeight());
  const std::int64_t width = std::int64_t{Frame->ViewRight} - Frame->ViewLeft;
  EXPECT_NEAR(static_cast<double>(width), option.GetAreaHeight() * 4.0 / 3.0, 2.0);
  EXPECT_LE(Frame->ViewLeft, option.GetAreaX());
  // The log is written in the program folder, whose name comes without a trailing separator.
  EXPECT_EQ(Frame->EcoLog->GetEcoFileName(), (std::filesystem::path(platform::ProgramFolder()) / "brevan.eco").string());
}

TEST_F(FrameTest, DestroyingAFrameFreesSelectedObjectsOnce) {
  const TPCBLine line = LineOn(57, {20000000, 20000000}, {30000000, 20000000});
  Db().AddLine(&line);
  Frame->GetSelectDatabase()->AddLineRef(Db().GetLine(0));
  Frame->MoveBox->Load(Frame->GetSelectDatabase());
  Frame.reset();  // a double free aborts here
  SUCCEED();
}

// Without a printer the preview says so and opens nothing; an unbound frame
// shows nothing at all.
TEST_F(FrameTest, PrintPreviewChecksThePrinterFirst) {
  platform::FakePrinter printer{4800, 6000, 600};
  printer.Names.clear();
  platform::ScopedPrinterService noPrinter{&printer};
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scopedBoxes{&boxes};
  EXPECT_FALSE(Frame->PrintPreview());
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].Text, "Please InStall Printer");
  TImgBrevanFrame unbound;
  EXPECT_FALSE(unbound.PrintPreview());
  EXPECT_EQ(boxes.Asked().size(), 1u);
}

}  // namespace
}  // namespace board
