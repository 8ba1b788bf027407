// The scenario layer itself: the board opens in the main window through
// File > Open, the canvas pixels of board points come back to those points
// through the frame, clicks reach the frame, and menu items are found by their
// captions and triggered only while enabled.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/KnownFault.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBBoardOption.h"

namespace board::testing {
namespace {

TEST(Scenario, OpensTheBoardAndMapsBoardPointsToCanvasPixels) {
  TBoardFile file("layer.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  for (const char* part : {"R1", "R6"})
    EXPECT_NE(s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator(part), nullptr) << part;
  EXPECT_GT(s.Canvas().width(), 400);
  EXPECT_GT(s.Canvas().height(), 300);
  // Fit Board shows the whole outline.
  const TPoint corner1 = MmPoint(1, 1), corner2 = MmPoint(39, 29);
  EXPECT_TRUE(s.InView(corner1));
  EXPECT_TRUE(s.InView(corner2));
  // A move puts the frame's cursor on the point, within a snap step.
  const TPCBBoardOption& options = s.Board().GetBoardOption();
  for (const TPoint p : {MmPoint(10, 10), MmPoint(30, 20)}) {
    s.MoveTo(p);
    const TPoint at = s.Frame().CursorPoint;
    EXPECT_LE(std::abs(std::int64_t{at.X} - p.X), std::int64_t{options.GetSnapX()} + s.UnitsPerPixel()) << p.X;
    EXPECT_LE(std::abs(std::int64_t{at.Y} - p.Y), std::int64_t{options.GetSnapY()} + s.UnitsPerPixel()) << p.Y;
  }
}

TEST(Scenario, MenuItemsAreTriggeredOnlyWhileEnabled) {
  TBoardFile file("menus.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  EXPECT_FALSE(s.Trigger("Edit", "No Such Item"));
  EXPECT_FALSE(s.Trigger("Nowhere", "Undo"));
  EXPECT_TRUE(s.Trigger("Place", "Manual Routing"));
  EXPECT_NE(s.Frame().GetPlaceTool(), 0);
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(s.SetOnlineCheck(TOnlineCheck::Warn));
  EXPECT_EQ(s.OnlineCheck(), TOnlineCheck::Warn);
  EXPECT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  EXPECT_EQ(s.OnlineCheck(), TOnlineCheck::Prevent);
}

// A click on a component selects it; the picture shows the board.
TEST(Scenario, AClickOnAComponentSelectsIt) {
  TBoardFile file("click.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Click(MmPoint(5, 15));
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  const std::string picture = (std::filesystem::temp_directory_path() / "board-scenario-click.png").string();
  ASSERT_TRUE(s.Screenshot(picture));
  EXPECT_FALSE(QImage(QString::fromStdString(picture)).isNull());
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// A component picked and cleared through Edit > Clear goes; the board stays
// whole, and Undo and Redo through the menu give the opened and the edited
// board back.
TEST(Scenario, ADeletedComponentComesBackWithUndo) {
  TBoardFile file("delete.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Click(MmPoint(5, 15));
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  EXPECT_EQ(s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator("R1"), nullptr);
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  // The undo brings R1 back at its place in the component list; the net that
  // the deletion dissolved comes back last and the others are numbered anew.
  SCENARIO_KNOWN_FAULT(
      "an undone net deletion brings the net back last and numbers the other nets anew (their pads change net)", [&] {
        const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
        EXPECT_EQ(replay.Undos, 1);
        EXPECT_TRUE(replay.Clean()) << replay.Text();
      });
}

}  // namespace
}  // namespace board::testing
