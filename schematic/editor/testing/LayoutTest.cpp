// The main window's captions and language chooser, its dock panes and full
// screen, its help and the arrangements of the document windows: the rules as
// tables, and the window driven through its menu actions and widgets, offscreen,
// in a program folder of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/DockPanes.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/LanguageDialog.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/shell/ToldanMainLayout.h"
#include "schematic/editor/shell/WindowArrangement.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"

namespace schematic {
namespace {

namespace fs = std::filesystem;

// Widgets need a running application object, so each path that builds one comes through here
// first. Inside namespace schematic, testing means schematic::testing, which is why GoogleTest's
// own names are written with a leading :: below.
void EnsureApp() { testing::EnsureApplication(); }

// ---- the rules alone ----

TEST(WindowArrangementRules, PlacesByKindAndCount) {
  // The table follows from these numbers: 1100 - 250 - 20 = 830 for the columns and 760 - 100 =
  // 660 for the rows. Four windows give c = 2, so 415 - 10 = 405 wide and 330 - 10 = 320 high;
  // five give c = 3, so 267 by 210, with the height divided by 3 as well although two rows are
  // used. Neighbours touch: the second column starts at 3 + 405 = 408. A fifth slot in a grid made
  // for four goes to a third row, at 7 + 2 * 320 = 647.
  const TArrangeArea area{1100, 760, 250, 7, 3};  // W, H, D, origin top, left
  struct Row {
    const char* Name;
    TArrangeKind Kind;
    std::int32_t SlotCount, Visible;
    std::vector<TWindowPlace> Places;  // left, top, width, height
  };
  // Tile: (830 / c) rounded - 10 wide, (660 / c) rounded - 10 high.
  const Row rows[] = {
      {"four make two columns and two rows", TArrangeKind::Tile, 4, 4,
       {{3, 7, 405, 320}, {408, 7, 405, 320}, {3, 327, 405, 320}, {408, 327, 405, 320}}},
      {"five make three columns and two rows", TArrangeKind::Tile, 5, 5,
       {{3, 7, 267, 210}, {270, 7, 267, 210}, {537, 7, 267, 210}, {3, 217, 267, 210}, {270, 217, 267, 210}}},
      {"the grid follows the visible windows, every slot placed", TArrangeKind::Tile, 5, 4,
       {{3, 7, 405, 320}, {408, 7, 405, 320}, {3, 327, 405, 320}, {408, 327, 405, 320}, {3, 647, 405, 320}}},
      {"three side by side", TArrangeKind::TileHorizontally, 3, 3,
       {{3, 7, 267, 650}, {270, 7, 267, 650}, {537, 7, 267, 650}}},
      {"two stacked", TArrangeKind::TileVertically, 2, 2, {{3, 7, 820, 320}, {3, 327, 820, 320}}},
      {"arrange across, 30 below the origin", TArrangeKind::ArrangeHorizontally, 2, 2,
       {{3, 37, 410, 660}, {413, 37, 410, 660}}},
      {"arrange down by the visible count", TArrangeKind::ArrangeVertically, 3, 2,
       {{3, 7, 800, 325}, {3, 332, 800, 325}, {3, 657, 800, 325}}},
      {"one window does nothing", TArrangeKind::Tile, 1, 1, {}},
      {"one window across does nothing", TArrangeKind::TileHorizontally, 1, 1, {}},
      {"arrange with none visible does nothing", TArrangeKind::ArrangeHorizontally, 3, 0, {}},
  };
  // An empty list of places stands for "leave the windows alone", which is how the last three rows
  // expect nothing to move.
  for (const Row& row : rows) EXPECT_EQ(ArrangeWindows(row.Kind, row.SlotCount, row.Visible, area), row.Places) << row.Name;
  // Halves go to the even neighbour: 831 / 2 = 415.5 -> 416, 829 / 2 = 414.5 -> 414.
  EXPECT_EQ(ArrangeWindows(TArrangeKind::TileHorizontally, 2, 2, {1101, 760, 250, 0, 0})[0].Width, 406);
  // The 10 comes off after the rounding: 1099 - 250 - 20 = 829, half of it rounds to 414, and 404
  // is left. Rounding halves up would give 405 here and still 406 above, so only the pair of
  // widths tells the two ways of rounding apart.
  EXPECT_EQ(ArrangeWindows(TArrangeKind::TileHorizontally, 2, 2, {1099, 760, 250, 0, 0})[0].Width, 404);
}

// TSchPaneDocking is driven here without a window. Each block starts from a docking of its own, so
// no pane state carries over from one rule to the next.
TEST(DockPaneRules, TabsTogglesDragsAndSwitches) {
  {
    SCOPED_TRACE("every pane switched off: a 1-pixel dock and no tab");
    TSchPaneDocking docking;
    docking.ApplySwitches({false, false, false, false});
    EXPECT_EQ(docking.DockWidth(), 1);
    EXPECT_EQ(docking.ActiveTab(), -1);
    for (int pane = 0; pane < kPaneCount; ++pane) {
      EXPECT_FALSE(docking.State(pane).Visible);
      EXPECT_FALSE(docking.State(pane).TabVisible);
    }
  }
  {
    SCOPED_TRACE("the project pane off leaves the others' tabs");
    TSchPaneDocking docking;
    // The switches come in pane order, with the library first and the project third. A pane
    // switched on gets a tab; the library is also the one shown, as the active tab.
    docking.ApplySwitches({true, true, false, true});
    EXPECT_EQ(docking.DockWidth(), 250);
    EXPECT_EQ(docking.ActiveTab(), kLibraryPane);
    EXPECT_TRUE(docking.State(kLibraryPane).Visible);
    EXPECT_FALSE(docking.State(kProjectPane).TabVisible);
    EXPECT_TRUE(docking.State(kNavigatorPane).TabVisible);
  }
  {
    SCOPED_TRACE("floating library, then the Navigator tab");
    TSchPaneDocking docking;
    // A drag is a StartDrag and an EndDrag whose last argument tells whether the pane ended
    // docked; false leaves it floating and without its docked title bar.
    docking.StartDrag(kLibraryPane);
    docking.EndDrag(kLibraryPane, false);
    EXPECT_FALSE(docking.State(kLibraryPane).TitleShown);
    // A tab change replaces the docked pane only. The library floats by now, so both panes are
    // visible afterwards.
    docking.ChangeTab(kNavigatorPane);
    EXPECT_TRUE(docking.State(kNavigatorPane).Visible);
    EXPECT_TRUE(docking.State(kLibraryPane).Visible);
    EXPECT_TRUE(docking.State(kLibraryPane).Floating);
    SCOPED_TRACE("docked back: the title bar, a dock of 250, the others give way");
    // The width is set to 1 first so that the 250 checked below has to come from docking the pane
    // and can't be left over from before. Drop comes ahead of EndDrag, in the order of a drag that
    // ends on the dock.
    docking.SetDockWidth(1);
    docking.Drop(kLibraryPane);
    docking.EndDrag(kLibraryPane, true);
    EXPECT_TRUE(docking.State(kLibraryPane).TitleShown);
    EXPECT_EQ(docking.DockWidth(), 250);
    EXPECT_FALSE(docking.State(kNavigatorPane).Visible);
    EXPECT_EQ(docking.TopPane(), kLibraryPane);
  }
  {
    SCOPED_TRACE("toggling the only shown pane off and on");
    TSchPaneDocking docking;
    docking.ApplySwitches({true, false, false, false});
    // Toggle returns whether the pane is shown afterwards: false on the way out, true on the way
    // back. With the last docked pane gone the dock shrinks to 1 and no tab is active; showing it
    // again has to undo both.
    EXPECT_FALSE(docking.Toggle(kLibraryPane));
    EXPECT_EQ(docking.DockWidth(), 1);
    EXPECT_EQ(docking.ActiveTab(), -1);
    EXPECT_TRUE(docking.Toggle(kLibraryPane));
    EXPECT_EQ(docking.DockWidth(), 250);
    EXPECT_EQ(docking.ActiveTab(), kLibraryPane);
    EXPECT_TRUE(docking.State(kLibraryPane).TabVisible);
  }
  {
    SCOPED_TRACE("leaving full screen: 230 unless only the library shows and a pane floats");
    TSchPaneDocking docking;
    docking.HideAll();
    // The first list holds the panes to show, the second those that float. HideAll runs first, as
    // on entering full screen.
    docking.Restore({true, false, false, false}, {false, false, false, false});
    EXPECT_EQ(docking.DockWidth(), 230);
    docking.HideAll();
    docking.Restore({true, false, false, false}, {false, true, false, false});
    EXPECT_EQ(docking.DockWidth(), 1);
    // There is no HideAll before this call, so it starts from the width of 1 left by the case
    // above. The message pane shows instead of the library, so the floating pane no longer matters
    // and the width goes back to 230.
    docking.Restore({false, false, false, true}, {false, true, false, false});
    EXPECT_EQ(docking.DockWidth(), 230);
  }
}

// ---- the main window ----

class LayoutTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep test programs running side by side out of each other's
  // folders, and a leftover folder of the same name is cleared first. Only the English table is
  // copied; a test that needs another language writes the table itself. The program folder has to
  // be set before Start, because the window looks up its language table while it is being built.
  void SetUp() override {
    EnsureApp();
    Root = fs::temp_directory_path() / ("toldan_layout_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Root);
    fs::create_directories(Languages());
    fs::copy_file(fs::path(SUITE_PROGRAM_DIR) / "System" / "languages" / "Orvellianth_English.cap",
                  Languages() / "Orvellianth_English.cap");
    platform::SetProgramFolder(Root.string() + "/");
  }
  // The window goes first: closing it writes its settings, so the program folder must still be set
  // and present at that point. Only then is the folder removed.
  void TearDown() override {
    Form.reset();
    platform::SetProgramFolder("");
    fs::remove_all(Root);
  }
  fs::path Languages() const { return Root / "System" / "languages"; }
  // The size matches the 1100 by 760 of the rule table above. Start replaces a window that is
  // still open only after the new one is built, so a test that wants the old settings written
  // first goes through Restart.
  void Start() {
    Form = std::make_unique<TfrmMain>(QStringList{}, false);
    Form->resize(1100, 760);
    Form->show();
  }
  // Closes the window (its settings written) and starts it again.
  void Restart() {
    Form.reset();
    Start();
  }
  // The ASSERT leaves this helper only, not the test that called it: with an unknown name the
  // failure is recorded and the test runs on without the command.
  void Trigger(const char* name) {
    QAction* action = Form->MenuAction(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
  TSchPaneDocking& Docking() { return Form->Layout().Docking; }
  // The index counts the toolbar's actions, in which Qt includes separators, so it isn't simply
  // the number of the button.
  std::string Tip(int button) const {
    return Form->GetStandardToolbar()->actions()[button]->toolTip().toStdString();
  }
  std::string Text(const char* action) const { return Form->MenuAction(action)->text().toStdString(); }
  fs::path Root;
  std::unique_ptr<TfrmMain> Form;
};

// Two starts are compared. The first has the English table and shows its text; the second asks for
// a language without a table after the English one is deleted, so what shows is the text built
// into the window. The differing tips, "New" and "Open Any Document", prove which source was used.
TEST_F(LayoutTest, MissingTableIsNamedAndTheWindowKeepsItsTexts) {
  Start();
  const std::string englishTip = Tip(0);
  EXPECT_EQ(englishTip, "New (Ctrl+N)");
  // The name is only stored here. It takes effect through the settings written when the window
  // closes on the next line and read at the next Start.
  Form->GetWorkspace().SetLanguageName("SimpleChinese");
  Form.reset();
  fs::remove(Languages() / "Orvellianth_English.cap");  // the built-in texts show through
  platform::ScriptedMessageBox boxes;
  // The handler has to be in place before Start, since the message about the missing table comes
  // up during the start itself.
  platform::ScopedMessageBoxHandler scope(&boxes);
  Start();
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].Text, (Languages() / "Orvellianth_SimpleChinese.cap").string() + " Not Find");
  EXPECT_EQ(boxes.Asked()[0].Icon, platform::MsgIcon::None);
  EXPECT_EQ(Tip(0), "Open Any Document (Ctrl+N)");
  // The capital H marks the built-in path. Applying English or SimpleChinese sets one that begins
  // with a small "help", as the next test shows, so this also checks that no language was applied.
  EXPECT_EQ(Form->GetHelpFile(), "Help\\Sch_EngLishHelp.chm");
  EXPECT_EQ(Form->GetPaneTabs()->tabText(0).toStdString(), "Sch Lib");
}

// A table holds one text per line, as an id, a tab and the words. Id 2 is the caption of New1 and
// 931 the title of the chooser, which is how the checks below can tell the tables apart.
TEST_F(LayoutTest, LanguagesAreListedAndChangedThroughTheChooser) {
  std::ofstream(Languages() / "Orvellianth_Word.cap") << "2\tNeu\n1400\tNeu \n";
  std::ofstream(Languages() / "Orvellianth_SimpleChinese.cap") << "2\tXin\n931\tYuyan\n";
  std::ofstream(Languages() / "Tessaravonk_Board.cap") << "2\tBoard\n";        // another family
  std::ofstream(Languages() / "Orvellianth_a.b.cap") << "2\tDotted\n";         // forms no path
  std::ofstream(Languages() / "Orvellianth_.cap") << "2\tNothing\n";           // no name
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  Start();
  QStringList names = Form->ListLanguages();
  // Sorted so that the check doesn't depend on the order in which the folder is read.
  names.sort();
  EXPECT_EQ(names, (QStringList{"English", "SimpleChinese", "Word"}));

  // A language of another name changes the texts and leaves the help file.
  Form->ApplyLanguage("Word");
  EXPECT_EQ(Text("New1"), "Neu");
  EXPECT_EQ(Tip(0), "Neu (Ctrl+N)");
  EXPECT_EQ(Text("menuOpen"), "&Open...");  // an id the table lacks keeps its text
  EXPECT_EQ(Form->GetHelpFile(), "help\\Sch_EngLishHelp.chm");
  // After English, a Word that left the help file alone and a Word that set the English one would
  // look the same. A path that no language sets separates the two cases.
  Form->SetHelpFile("Help\\Other.chm");
  Form->ApplyLanguage("Word");
  EXPECT_EQ(Form->GetHelpFile(), "Help\\Other.chm");

  // File > Language > Change: the chooser lists the prompt first and takes its
  // captions from the language in use; SimpleChinese sets its help file and
  // the two built-in captions.
  std::vector<std::string> rows;
  // The handler below captures this by reference, so assigning it again before the next Trigger
  // makes the chooser pick another language.
  std::string pick = "SimpleChinese";
  // This takes the place of running the dialog's own modal loop: it reads the rows, presses OK
  // through the handler and hands back the result. The cast is to a reference and so throws if
  // some other dialog comes up. The title goes last in rows, making 1 prompt + 3 languages + 1
  // title = 5.
  Form->RunModal = [&](QDialog& dialog) {
    auto& chooser = dynamic_cast<TLanguageDialog&>(dialog);
    rows.clear();
    for (int i = 0; i < chooser.LanguageBox->count(); ++i) rows.push_back(chooser.LanguageBox->itemText(i).toStdString());
    rows.push_back(chooser.windowTitle().toStdString());
    chooser.LanguageBox->setCurrentIndex(chooser.LanguageBox->findText(QString::fromStdString(pick)));
    chooser.OkButtonClick();
    return chooser.result();
  };
  Trigger("LanguageChange1");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "Choose Your Language....");
  EXPECT_EQ(rows[4], "Language");
  EXPECT_EQ(Form->GetWorkspace().GetLanguageName(), "SimpleChinese");
  EXPECT_EQ(Text("New1"), "Xin");
  EXPECT_EQ(Form->GetHelpFile(), "help\\Sch_ChineseHelp.chm");
  // Changing again reads the table again; the texts follow the last choice.
  pick = "English";
  Trigger("LanguageChange1");
  EXPECT_EQ(rows.back(), "Yuyan");  // the chooser took the language in use
  EXPECT_EQ(Text("New1"), "&New");
  EXPECT_EQ(Tip(0), "New (Ctrl+N)");
  EXPECT_EQ(Form->GetHelpFile(), "help\\Sch_EngLishHelp.chm");
  EXPECT_TRUE(boxes.Asked().empty());

  // A name with a separator or ".." forms no path: refused without a word.
  Form->ApplyLanguage("../Word");
  Form->ApplyLanguage("x/Word");
  // A well-formed name without a table gives a "Not Find" box, so an empty list shows that these
  // names are turned away before a file is looked for.
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(Text("New1"), "&New");
}

TEST_F(LayoutTest, ChooserGivesCancelForThePromptAndTheActiveLanguage) {
  EnsureApp();
  struct Row {
    const char* Name;
    int Pick;  // row of the box
    bool Accepted;
    const char* Language;  // the caller's text afterwards
  };
  // Pick counts the prompt as row 0, so the names passed to Setup start at 1. The comparison with
  // the active language is case-sensitive: "english" is accepted as a change from "English".
  const Row rows[] = {
      {"the prompt line", 0, false, "English"},
      {"the active language", 1, false, "English"},
      {"a case-different name", 2, true, "english"},
      {"another language", 3, true, "Word"},
  };
  for (const Row& row : rows) {
    // The dialog keeps to the caller's string through the pointer given to Setup, so the string is
    // declared first and outlives it. It starts as "English" in each round, and a cancelled choice
    // must leave it so.
    std::string language = "English";
    TLanguageDialog dialog;
    dialog.Setup(&language, {"English", "english", "Word"});
    dialog.LanguageBox->setCurrentIndex(row.Pick);
    dialog.OkButtonClick();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, row.Accepted) << row.Name;
    EXPECT_EQ(language, row.Language) << row.Name;
    EXPECT_EQ(dialog.OkButton->text().toStdString(), "OK") << row.Name;
  }
  // A missing table: one plain box, the dialog's own captions.
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  std::string language = "Missing";
  TLanguageDialog dialog;
  // Setup alone reads the table and reports it missing; the dialog is never shown.
  dialog.Setup(&language, {});
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_TRUE(boxes.Asked()[0].Text.ends_with("Orvellianth_Missing.cap Not Find")) << boxes.Asked()[0].Text;
  EXPECT_EQ(dialog.CancelButton->text().toStdString(), "Cancel");
}

TEST_F(LayoutTest, EveryPaneSwitchedOffGivesAOnePixelDock) {
  Start();
  // This refers into the window's workspace, so it must not be used after Restart, which replaces
  // the window. The switches are read at the start, hence the Restart before the checks.
  TSchUserSettings& settings = *Form->GetWorkspace().GetSettings();
  settings.SetLibraryPane(0);
  settings.SetNavigatorPane(0);
  settings.SetProjectPane(0);
  settings.SetMessagePane(0);
  Restart();
  EXPECT_EQ(Docking().DockWidth(), 1);
  EXPECT_EQ(Docking().ActiveTab(), -1);
  for (TSchPane pane : {TSchPane::Library, TSchPane::Navigator, TSchPane::Project, TSchPane::Message}) {
    EXPECT_TRUE(Form->Pane(pane)->isHidden());
    // The tabs stand in the order of TSchPane, so a pane's value doubles as its tab index.
    EXPECT_FALSE(Form->GetPaneTabs()->isTabVisible(static_cast<int>(pane)));
  }
}

TEST_F(LayoutTest, PaneClosedByItsButtonStaysHiddenAfterARestart) {
  Start();
  QDockWidget* project = Form->Pane(TSchPane::Project);
  // The project pane starts hidden although it is switched on, because the docked panes share one
  // place and the library has it.
  EXPECT_TRUE(project->isHidden());
  Trigger("ProjectPane1");  // View > Toolbars > Project
  EXPECT_FALSE(project->isHidden());
  EXPECT_TRUE(Form->Pane(TSchPane::Library)->isHidden());  // the docked library gives way
  EXPECT_TRUE(Form->MenuAction("ProjectPane1")->isChecked());
  EXPECT_EQ(Form->GetPaneTabs()->currentIndex(), static_cast<int>(TSchPane::Project));
  // The close button closes the dock widget; the rules hide the pane instead.
  project->close();
  EXPECT_TRUE(project->isHidden());
  EXPECT_FALSE(Form->GetPaneTabs()->isTabVisible(static_cast<int>(TSchPane::Project)));
  // The switch is stored as soon as the pane closes, before the window does. Restart then shows
  // that it was also written and read back.
  EXPECT_EQ(Form->GetWorkspace().GetSettings()->GetProjectPaneText(), "False");
  Restart();
  // The pane is fetched again because the project pointer above belonged to the window that
  // Restart destroyed.
  EXPECT_TRUE(Form->Pane(TSchPane::Project)->isHidden());
  EXPECT_FALSE(Form->GetPaneTabs()->isTabVisible(static_cast<int>(TSchPane::Project)));
  EXPECT_FALSE(Form->MenuAction("ProjectPane1")->isChecked());
  EXPECT_TRUE(Form->GetPaneTabs()->isTabVisible(static_cast<int>(TSchPane::Library)));
  EXPECT_FALSE(Form->Pane(TSchPane::Library)->isHidden());

  // The library pane dragged out floats; the Navigator tab then shows the
  // navigator in the dock and leaves the floating library shown.
  QDockWidget* library = Form->Pane(TSchPane::Library);
  // Floating the dock widget directly has the effect of a drag: the window passes the change on to
  // Docking, and the title switches from "Sch Lib" to "Sch Library".
  library->setFloating(true);
  EXPECT_TRUE(Docking().State(kLibraryPane).Floating);
  EXPECT_EQ(library->windowTitle().toStdString(), "Sch Library");
  Form->GetPaneTabs()->setCurrentIndex(static_cast<int>(TSchPane::Navigator));
  EXPECT_FALSE(Form->Pane(TSchPane::Navigator)->isHidden());
  EXPECT_FALSE(library->isHidden());
  EXPECT_TRUE(library->isFloating());
  // Docked again: its docked title, a dock of 250, the navigator gives way.
  library->setFloating(false);
  EXPECT_FALSE(Docking().State(kLibraryPane).Floating);
  EXPECT_EQ(library->windowTitle().toStdString(), "Sch Lib");
  EXPECT_EQ(Docking().DockWidth(), 250);
  EXPECT_TRUE(Form->Pane(TSchPane::Navigator)->isHidden());
  EXPECT_FALSE(library->isHidden());
}

// ---- through the user's path ----

// A scenario on a copy of the sample sheet.
std::unique_ptr<testing::TScenario> OpenSample() {
  // The first scenario only lends its program folder as a place to save the sheet. It lives until
  // this function returns, so the file is there while the second scenario opens it.
  auto maker = std::make_unique<testing::TScenario>("");
  EXPECT_TRUE(testing::SaveSampleSheet(maker->ProgramFolder() + "sheets/", "Ladder.Toldan"));
  const std::string path = maker->ProgramFolder() + "sheets/Ladder.Toldan";
  auto scenario = std::make_unique<testing::TScenario>(path);
  EXPECT_TRUE(scenario->Open());
  return scenario;
}

void ExpectSheetClean(testing::TScenario& s) {
  const testing::TSheetReport report = testing::CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// Full screen is first tried without a document, in a block of its own so that this scenario is
// gone before the next is made. After that the window goes in and out once, and its geometry,
// toolbars, panes and menu ticks are compared with what they were.
TEST(LayoutScenario, FullScreenHidesAndLeavingRestoresWithA230PixelDock) {
  {
    testing::TScenario empty("");
    ASSERT_TRUE(empty.Trigger("View", "Full Screen"));  // no document: nothing
    EXPECT_EQ(empty.Form().GetFullScreen(), 0);
    EXPECT_FALSE(empty.Form().GetStandardToolbar()->isHidden());
  }
  std::unique_ptr<testing::TScenario> opened = OpenSample();
  testing::TScenario& s = *opened;
  TfrmMain& form = s.Form();
  form.setGeometry(40, 30, 1000, 700);
  const QRect before = form.geometry();
  // View > Toolbars ticks a toolbar exactly while it shows, as the menu shows it
  // when opened: through its item, and through full screen below.
  const auto trigger = [&s](std::string_view menu, std::string_view item) { return s.Trigger(menu, item); };
  EXPECT_EQ(platform::testing::ShownPartTickFaults(form.menuBar(), form, trigger,
                                                   {{"View/Toolbars", "Standard", form.GetStandardToolbar()},
                                                    {"View/Toolbars", "Draw Tools", form.GetDrawToolbar()}}),
            "");
  const auto ticked = [&form](const char* item) {
    return platform::testing::TickedWhenOpened(form.menuBar(), "View/Toolbars", item);
  };
  ASSERT_TRUE(s.Trigger("View", "Full Screen"));
  EXPECT_EQ(form.GetFullScreen(), 1);
  EXPECT_FALSE(ticked("Standard")) << "hidden by full screen with a tick";
  EXPECT_FALSE(ticked("Draw Tools")) << "hidden by full screen with a tick";
  for (QToolBar* bar : {form.GetStandardToolbar(), form.GetDrawToolbar(), form.GetWiringToolbar()})
    EXPECT_TRUE(bar->isHidden()) << bar->objectName().toStdString();
  for (TSchPane pane : {TSchPane::Library, TSchPane::Navigator, TSchPane::Project, TSchPane::Message})
    EXPECT_TRUE(form.Pane(pane)->isHidden());
  EXPECT_EQ(form.Layout().Docking.DockWidth(), 1);
  // The menu item changes its caption while full screen is on, so leaving goes by another name.
  // The last check on "Full Screen" shows that the first caption is back.
  ASSERT_TRUE(s.Trigger("View", "Exit Full Screen"));
  EXPECT_EQ(form.GetFullScreen(), 0);
  EXPECT_EQ(form.geometry(), before);
  for (QToolBar* bar : {form.GetStandardToolbar(), form.GetDrawToolbar(), form.GetWiringToolbar()})
    EXPECT_FALSE(bar->isHidden()) << bar->objectName().toStdString();
  EXPECT_TRUE(ticked("Standard"));
  EXPECT_TRUE(ticked("Draw Tools"));
  EXPECT_FALSE(form.Pane(TSchPane::Library)->isHidden());
  EXPECT_TRUE(form.Pane(TSchPane::Navigator)->isHidden());
  // The dock was 250 wide before and comes back at 230: only the library shows, but no pane
  // floats, so the exception that gives 1 doesn't apply.
  EXPECT_EQ(form.Layout().Docking.DockWidth(), 230);
  EXPECT_TRUE(s.Enabled("View", "Full Screen"));
  ExpectSheetClean(s);
}

TEST(LayoutScenario, TilingOneFourAndFiveWindows) {
  std::unique_ptr<testing::TScenario> opened = OpenSample();
  testing::TScenario& s = *opened;
  TfrmMain& form = s.Form();
  // With one window open, none of the five commands may move it, so the geometry from before
  // serves for all of them.
  const QRect single = form.DocumentWindow(0)->geometry();
  for (const char* command : {"Tile", "Tile Horizontally", "Tile Vertically", "Arrang All Windows Horizontally",
                              "Arrang All Windows Vertically"}) {
    ASSERT_TRUE(s.Trigger("Windows", command)) << command;
    EXPECT_EQ(form.DocumentWindow(0)->geometry(), single) << command;
  }
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_EQ(form.DocumentCount(), 4);
  const int w = form.width(), h = form.height(), d = form.Layout().Docking.DockWidth();
  ASSERT_EQ(d, 250);
  auto place = [&](int k) { return form.DocumentWindow(k)->geometry(); };
  // Rounds halves to the even neighbour under the default rounding mode, as the arrangement does;
  // a plain integer division would be one pixel off for some window sizes.
  auto share = [](int span, int parts) { return static_cast<int>(std::nearbyint(static_cast<double>(span) / parts)); };
  // The arithmetic's block, its sizes from the main window, fitted into the
  // document area, which holds every window.
  const QSize room = form.GetDocumentArea()->viewport()->size();
  const auto fitted = [&](std::vector<QRect> block) {
    std::vector<TWindowPlace> places;
    for (const QRect& r : block) places.push_back({r.left(), r.top(), r.width(), r.height()});
    std::vector<QRect> out;
    for (const TWindowPlace& p : platform::FitIntoArea(places, room.width(), room.height()))
      out.push_back(QRect(p.Left, p.Top, p.Width, p.Height));
    return out;
  };
  ASSERT_TRUE(s.Trigger("Windows", "Tile"));  // two columns, two rows
  // The main window's size goes into the arithmetic, not the document area's. At 1100 by 760 with
  // a dock of 250 this gives 405 by 320, and two rows then take 640, which can be more than the
  // area has; that is why the expected block goes through fitted.
  int cw = share(w - d - 20, 2) - 10, ch = share(h - 100, 2) - 10;
  const std::vector<QRect> four = fitted({QRect(0, 0, cw, ch), QRect(cw, 0, cw, ch), QRect(0, ch, cw, ch), QRect(cw, ch, cw, ch)});
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(place(k), four[static_cast<std::size_t>(k)]) << k;
    EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(place(k))) << k;
  }
  // Tiling ends with the first window in front, and its frame must point back to that same window.
  EXPECT_EQ(form.GetDocumentArea()->activeSubWindow(), form.DocumentWindow(0));
  EXPECT_EQ(form.DocumentWindow(0)->Frame().WindowHandle, form.DocumentWindow(0));

  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_TRUE(s.Trigger("Windows", "Tile"));  // five: three columns, two rows
  // Five windows need three columns, and the height is divided by 3 too. Two rows then fill less
  // than two thirds of the height, so the expected places are written down without fitting them.
  cw = share(w - d - 20, 3) - 10;
  ch = share(h - 100, 3) - 10;
  EXPECT_EQ(place(2), QRect(2 * cw, 0, cw, ch));
  EXPECT_EQ(place(3), QRect(0, ch, cw, ch));
  EXPECT_EQ(place(4), QRect(cw, ch, cw, ch));
  // The sample sheet is in window 0 and the others are new and empty. The check reads the active
  // sheet, so the sample has to be brought to the front first.
  s.Form().ActivateDocumentWindow(0);
  ExpectSheetClean(s);
}

TEST(LayoutScenario, TileHorizontallyWithThreeStartsAtTheFirstWindow) {
  std::unique_ptr<testing::TScenario> opened = OpenSample();
  testing::TScenario& s = *opened;
  TfrmMain& form = s.Form();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_EQ(form.DocumentCount(), 3);
  form.DocumentWindow(0)->showNormal();
  // The block starts from the first window's corner, so a corner other than (0, 0) shows that it
  // is really used. The window is made normal first, because a maximized one wouldn't keep the
  // position.
  form.DocumentWindow(0)->move(12, 8);
  ASSERT_TRUE(s.Trigger("Windows", "Tile Horizontally"));
  const int width = static_cast<int>(std::nearbyint((form.width() - 250 - 20) / 3.0)) - 10;
  // From the first window's corner, the block moved up into the document area as far
  // as it must to stay inside.
  const int room = form.GetDocumentArea()->viewport()->height();
  // The height is cut to the area when it is larger. With a main window 760 high and an area of
  // 600, the height is min(650, 600) = 600 and the top min(8, 0) = 0; with an area of 700 it stays
  // 650 and the top stays at 8.
  const int height = std::min(form.height() - 110, room);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(form.DocumentWindow(k)->geometry(), QRect(12 + width * k, std::min(8, room - height), width, height))
        << k;
  form.ActivateDocumentWindow(0);
  ExpectSheetClean(s);
}

TEST(LayoutScenario, HelpOpensTheFileOrSaysItIsMissing) {
  testing::TScenario s("");
  TfrmMain& form = s.Form();
  std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>> opened;
  // Recording the calls keeps the test from starting a real help viewer, and returning true
  // reports the file as opened.
  form.Layout().Help.Opener = [&](const std::string& path, std::uint32_t command, std::uint32_t data) {
    opened.emplace_back(path, command, data);
    return true;
  };
  ASSERT_TRUE(s.Trigger("Help", "Contents"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  // The stored help path uses a backslash; the message shows it with a slash and joined to the
  // program folder. The opener must not be called for a file that isn't there.
  EXPECT_EQ(s.Boxes().Asked()[0].Text, "The help file " + s.ProgramFolder() + "help/Sch_EngLishHelp.chm is missing.");
  EXPECT_TRUE(opened.empty());

  fs::create_directories(s.ProgramFolder() + "help");
  std::ofstream(s.ProgramFolder() + "help/Sch_EngLishHelp.chm") << "help";
  const std::string path = s.ProgramFolder() + "help/Sch_EngLishHelp.chm";
  ASSERT_TRUE(s.Trigger("Help", "Contents"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::make_tuple(path, 1u, 0u));

  // F1 over the highlighted File > Save opens its topic.
  QMenu* file = form.findChild<QMenu*>("File");
  ASSERT_NE(file, nullptr);
  // popup returns at once, where exec would wait for the user. The menu must be open with an
  // active action before F1 is sent, since the topic is chosen by the highlighted item.
  file->popup(QPoint(0, 0));
  file->setActiveAction(form.MenuAction("menuSave"));
  QTest::keyClick(file, Qt::Key_F1);
  file->hide();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], std::make_tuple(path, 15u, 118u));
  // The boxes add up over the whole scenario, so a count still at 1 means that neither help call
  // after the file was created complained.
  EXPECT_EQ(s.Boxes().Asked().size(), 1u);
}

}  // namespace
}  // namespace schematic
