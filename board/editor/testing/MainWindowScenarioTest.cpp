// The main window as a user works it: the save question of a close and of
// File > Exit, the Window menu's tiling, and the menu bar's Alt letters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QTabBar>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/testing/BoardComparison.h"

namespace board::testing {
namespace {

std::vector<std::string> AskedTexts(TScenario& s) {
  std::vector<std::string> asked;
  for (const auto& request : s.Boxes().Asked()) asked.push_back(request.Text);
  return asked;
}

std::vector<std::string> TabTexts(TMainForm& form) {
  std::vector<std::string> texts;
  const QTabBar* tabs = form.GetTabStrip();
  for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i).toStdString());
  return texts;
}

// File > Close of an edited board asks one question; Yes writes the board to
// its own file and closes it, and the file read again through File > Open is
// the board as it was edited.
TEST(MainWindowScenario, CloseOfAnEditedBoardAsksOnceAndYesWritesIt) {
  TBoardFile file("closed.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Drag(MmPoint(5, 15), MmPoint(5, 24));
  ASSERT_TRUE(s.KeepBoard("edited"));
  const std::string path = s.BoardPath();

  s.Boxes().Push(platform::MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_EQ(AskedTexts(s), std::vector<std::string>{"Do you want to save closed.Brevan"});
  EXPECT_EQ(s.Form().DocumentCount(), 0) << "Yes closes the board once its file is written";

  s.Boxes().Clear();
  s.Files().Push(path);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(s.Form().DocumentCount(), 1);
  EXPECT_EQ(s.DifferencesFromKept("edited"), "") << "the file written at the close";
  EXPECT_TRUE(s.Boxes().Asked().empty());
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the open"));
}

// File > Exit with an edited board before two untouched ones: the question
// comes first, and Cancel leaves the program and all three boards as they
// were, the edited one in front; Yes then writes it and everything closes.
TEST(MainWindowScenario, ExitCancelledKeepsEveryBoardOpen) {
  TBoardFile edited("edited.Brevan", kRouteFieldBoard);
  TBoardFile second("second.Brevan", kRouteFieldBoard);
  TBoardFile third("third.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(edited.Ok() && second.Ok() && third.Ok());
  TScenario s(edited.Path());
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  s.Drag(MmPoint(5, 15), MmPoint(5, 24));
  TBrevanDatabase& board = s.Board();
  for (const TBoardFile* other : {&second, &third}) {
    s.Files().Push(other->Path());
    ASSERT_TRUE(s.Trigger("File", "Open"));
  }
  ASSERT_EQ(form.DocumentCount(), 3);
  const std::vector<std::string> tabs = TabTexts(form);

  s.Boxes().Push(platform::MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("File", "Exit"));
  EXPECT_EQ(AskedTexts(s), std::vector<std::string>{"Do you want to save edited.Brevan"});
  EXPECT_EQ(form.DocumentCount(), 3) << "Cancel closed no board";
  EXPECT_EQ(TabTexts(form), tabs);
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(&s.Board(), &board) << "the board asked about is in front";
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the cancelled exit"));

  s.Boxes().Clear();
  s.Boxes().Push(platform::MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("File", "Exit"));
  EXPECT_EQ(AskedTexts(s), std::vector<std::string>{"Do you want to save edited.Brevan"});
  EXPECT_EQ(form.DocumentCount(), 0);
  EXPECT_FALSE(form.isVisible());
  // The edited board was written: its file is no longer the board the others are.
  const auto read = [](const std::string& path) {
    const std::filesystem::path p(path);
    return OpenBoardFile(p.parent_path().string() + "/", p.filename().string());
  };
  const auto saved = read(s.BoardPath());
  const auto untouched = read(second.Path());
  ASSERT_TRUE(saved && untouched);
  EXPECT_FALSE(CompareBoards(*saved, *untouched).Empty());
}

// Window > Tile with two boards: each window inside the document area, side
// by side in the grid's sizes, its title bar naming its board; the main
// window's caption stays the program's.
TEST(MainWindowScenario, TileKeepsEveryWindowInsideTheAreaAndNamesIt) {
  TBoardFile file("tiled.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_EQ(form.DocumentCount(), 2);
  EXPECT_EQ(form.windowTitle().toStdString(), "Brevan2.0") << "a maximized board window's title stays out of the caption";

  ASSERT_TRUE(s.Trigger("Window", "Tile"));
  const QRect area(QPoint(0, 0), form.GetDocumentArea()->viewport()->size());
  // Two windows: a grid of 2 by 2, the sizes of the main window's.
  const int width = (form.width() - form.DockPanelWidth() - 20 + 1) / 2 - 10;
  const int height = std::min((form.height() - 100 + 1) / 2 - 10, area.height());
  const std::vector<std::string> titles{"tiled.Brevan", "Brevan1.Brevan"};
  QRect previous;
  for (int i = 0; i < 2; ++i) {
    const TBrevanImgForm* window = form.Document(i);
    const QRect place = window->geometry();
    EXPECT_TRUE(area.contains(place)) << "window " << i << " at " << place.x() << "," << place.y() << " "
                                      << place.width() << "x" << place.height() << " outside the area "
                                      << area.width() << "x" << area.height();
    EXPECT_FALSE(window->isMaximized()) << i;
    EXPECT_NEAR(place.width(), width, 1) << i;
    EXPECT_NEAR(place.height(), height, 1) << i;
    EXPECT_EQ(window->windowTitle().toStdString(), titles[static_cast<std::size_t>(i)]);
    if (i > 0) {
      EXPECT_EQ(place.top(), previous.top()) << "side by side";
      EXPECT_EQ(place.left(), previous.left() + previous.width()) << "side by side";
    }
    previous = place;
  }
  EXPECT_EQ(form.windowTitle().toStdString(), "Brevan2.0");
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the tiling"));
}

// Alt and a top menu's letter opens that menu. Alt+V stays the Fit Sheet key
// the View menu gave it, so View is the one menu not opened by its letter.
TEST(MainWindowScenario, EachTopMenuOpensByItsLetter) {
  TBoardFile file("letters.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  const QKeySequence fitSheet = form.MenuAction("FitSheet1")->shortcut();
  std::map<int, std::string> letters;
  for (QAction* top : form.menuBar()->actions()) {
    const std::string caption = CleanCaption(top->text());
    const QKeySequence mnemonic = QKeySequence::mnemonic(top->text());
    ASSERT_EQ(mnemonic.count(), 1) << caption << " has no letter";
    const auto [other, fresh] = letters.emplace(mnemonic[0].key(), caption);
    EXPECT_TRUE(fresh) << caption << " shares its letter with " << other->second;
    if (mnemonic == fitSheet) continue;
    s.Key(mnemonic[0].key(), Qt::AltModifier);
    const QWidget* open = QApplication::activePopupWidget();
    EXPECT_EQ(open, top->menu()) << mnemonic.toString().toStdString() << " did not open " << caption << " but "
                                 << (open != nullptr ? open->objectName().toStdString() : "nothing");
    for (int i = 0; i < 4 && QApplication::activePopupWidget() != nullptr; ++i) {
      QApplication::activePopupWidget()->close();
      TScenario::ProcessEvents();
    }
  }
  EXPECT_EQ(letters.size(), 10u);
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the menus"));
}

}  // namespace
}  // namespace board::testing
