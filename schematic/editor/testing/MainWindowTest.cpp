// The main window and its document windows through their own API, offscreen,
// in a program folder of the test's own: start-up, the command-line document,
// auto-save set-up, closing documents and the window.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <fstream>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {
namespace {

using platform::MsgResult;
using testing::TScenario;

// A scratch folder for the files a test writes before the window starts.
struct TFiles {
  std::string Folder;
  TFiles() {
    Folder = (std::filesystem::temp_directory_path() / ("toldan-main-" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(Folder);
  }
  ~TFiles() {
    std::error_code error;
    std::filesystem::remove_all(Folder, error);
  }
  std::string Sheet(const std::string& name) const {
    EXPECT_TRUE(testing::SaveSampleSheet(Folder, name));
    return Folder + name;
  }
};

TEST(MainWindow, ClassAndCaptionAreWhatTheOtherProgramsLookFor) {
  TScenario s("");
  EXPECT_EQ(s.Form().windowTitle(), "Toldan2.0");
  EXPECT_EQ(s.Form().objectName(), "TfrmMain");
  EXPECT_EQ(s.Form().GetVersionText(), "2.0");
  EXPECT_NE(s.Form().GetToolbarDock(), nullptr);
  EXPECT_EQ(s.Form().GetStandardToolbar()->objectName(), "ToolbarStandard");
  EXPECT_EQ(s.Form().GetWiringToolbar()->objectName(), "ToolbarToldanFig");
  EXPECT_EQ(s.Form().GetDrawToolbar()->objectName(), "ToolbarDraw");
  // The English caption table, applied at creation, names the help file in its
  // own spelling.
  EXPECT_EQ(s.Form().GetHelpFile(), "help\\Sch_EngLishHelp.chm");
}

// The first argument: a ".Toldan" sheet in any case opens; a template, another
// extension or a missing file opens nothing; a ".PCF" project opens with its
// documents in the workspace and no window.
TEST(MainWindow, CommandLineDocument) {
  TFiles files;
  const std::string sheet = files.Sheet("Board.TOLDAN");
  const std::string templ = files.Sheet("Frame.Toldot");
  const std::string other = files.Sheet("Other.txt");
  {
    TSchProject project;
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName("Board.TOLDAN");
    entry->SetFolder(files.Folder);
    project.AddEntry(std::move(entry));
    ASSERT_TRUE(project.WriteProjectFile(files.Folder, "Design.PCF"));
  }
  struct TCase {
    std::string Argument;
    int Windows;
    int Projects;
  };
  const TCase cases[] = {{sheet, 1, 1},       {templ, 0, 0}, {other, 0, 0}, {files.Folder + "Missing.Toldan", 0, 0},
                         {files.Folder + "Design.PCF", 0, 1}};
  for (const TCase& c : cases) {
    testing::TScenarioOptions options;
    options.Arguments = {QString::fromStdString(c.Argument)};
    TScenario s("", options);
    EXPECT_EQ(s.Form().DocumentCount(), c.Windows) << c.Argument;
    EXPECT_EQ(s.Form().GetWorkspace().GetProjectCount(), c.Projects) << c.Argument;
    if (c.Windows == 1) {
      EXPECT_EQ(s.Form().ActiveFrame()->GetSheet()->GetWireCount(), 9);
      EXPECT_EQ(s.Form().GetPageControl()->tabText(0), "Board.TOLDAN");
    }
    if (c.Projects == 1 && c.Windows == 0) {
      const TSchProject* project = s.Form().GetWorkspace().GetProject(0);
      EXPECT_EQ(project->GetName(), "Design.PCF");
      ASSERT_EQ(project->GetEntryCount(), 1);
      EXPECT_EQ(project->GetEntry(0)->GetWindowIndex(), -1);
      // The Project pane shows it as File > Project > Open would: the project and its sheet.
      const auto* tree = s.Form().findChild<QTreeWidget*>("ProjectTreeView");
      ASSERT_NE(tree, nullptr);
      QStringList shown;
      for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it != nullptr; ++it) shown << (*it)->text(0);
      EXPECT_TRUE(shown.contains("Design.PCF")) << shown.join("|").toStdString();
      EXPECT_TRUE(shown.contains("Board.TOLDAN")) << shown.join("|").toStdString();
    }
  }
}

// Auto-save runs every interval x 60000 ms while switched on; switched off, or
// with an interval of 0, the timer stays stopped.
TEST(MainWindow, AutoSaveTimer) {
  TScenario s("");
  QTimer& timer = *s.Form().GetAutoSaveTimer();
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 1800000);
  TInidata& folders = *s.Form().GetWorkspace().GetIniData();
  struct TCase {
    std::uint8_t On;
    std::int32_t Minutes;
    bool Active;
    int Interval;
  };
  const TCase cases[] = {{1, 5, true, 300000}, {0, 5, false, -1}, {1, 0, false, -1}, {1, 30, true, 1800000}};
  for (const TCase& c : cases) {
    folders.SetAutoSave(c.On);
    folders.SetAutoSaveInterval(c.Minutes);
    s.Form().ApplyAutoSaveSettings();
    EXPECT_EQ(timer.isActive(), c.Active) << int(c.On) << " " << c.Minutes;
    if (c.Active) EXPECT_EQ(timer.interval(), c.Interval);
  }
}

// The close question of a document window: No closes, Cancel keeps it, and Yes
// closes only once the document was written.
TEST(MainWindow, CloseQuestionOfADocument) {
  TFiles files;
  TScenario s(files.Sheet("Close.Toldan"));
  ASSERT_TRUE(s.Open());
  TfrmMain& form = s.Form();
  // A never-saved sheet: Yes goes to Save As, which is cancelled: the window stays.
  form.New1Click();
  ASSERT_EQ(form.DocumentCount(), 2);
  s.Boxes().Push(MsgResult::Yes);
  s.Files().PushSave(std::nullopt);
  form.Close1Click();
  TScenario::ProcessEvents();
  EXPECT_EQ(form.DocumentCount(), 2) << "closed although nothing was written";
  // Cancel keeps it; No closes it.
  s.Boxes().Push(MsgResult::Cancel);
  form.Close1Click();
  TScenario::ProcessEvents();
  EXPECT_EQ(form.DocumentCount(), 2);
  s.Boxes().Push(MsgResult::No);
  form.Close1Click();
  TScenario::ProcessEvents();
  EXPECT_EQ(form.DocumentCount(), 1);
  EXPECT_EQ(form.GetPageControl()->count(), 1);
  // The opened sheet: Yes writes it in place and closes the window.
  const std::string path = s.SheetPath();
  std::filesystem::remove(path);
  s.Boxes().Push(MsgResult::Yes);
  form.Close1Click();
  TScenario::ProcessEvents();
  EXPECT_EQ(form.DocumentCount(), 0);
  EXPECT_EQ(form.GetPageControl()->count(), 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(form.GetWorkspace().GetProjectCount(), 0) << "the free documents go with their last document";
}

// Closing window 0 of three: the others move forward with their tabs.
TEST(MainWindow, ClosingTheFirstOfSeveralWindows) {
  TScenario s("");
  TfrmMain& form = s.Form();
  for (int i = 0; i < 3; ++i) form.New1Click();
  ASSERT_EQ(form.DocumentCount(), 3);
  TToldanForm* second = form.DocumentWindow(1);
  TToldanForm* third = form.DocumentWindow(2);
  s.Boxes().Push(MsgResult::No);
  form.DocumentWindow(0)->CloseWindow();
  TScenario::ProcessEvents();
  ASSERT_EQ(form.DocumentCount(), 2);
  EXPECT_EQ(form.DocumentWindow(0), second);
  EXPECT_EQ(form.DocumentWindow(1), third);
  EXPECT_EQ(second->DocIndex, 0);
  EXPECT_EQ(third->DocIndex, 1);
  ASSERT_EQ(form.GetPageControl()->count(), 2);
  EXPECT_EQ(form.GetPageControl()->tabText(0), "Sheet2.TOLDAN");
  EXPECT_EQ(form.GetPageControl()->tabText(1), "Sheet3.TOLDAN");
}

// A window that becomes active selects its tab, the newest window included.
TEST(MainWindow, ActivatingTheNewestWindowSelectsItsTab) {
  TScenario s("");
  TfrmMain& form = s.Form();
  for (int i = 0; i < 3; ++i) form.New1Click();
  form.GetPageControl()->setCurrentIndex(0);
  form.ActivateWindowByHandle(form.DocumentWindow(2));
  EXPECT_EQ(form.GetPageControl()->currentIndex(), 2);
  form.ActivateWindowByHandle(form.DocumentWindow(1));
  EXPECT_EQ(form.GetPageControl()->currentIndex(), 1);
}

// New skips a sheet number the current project already holds.
TEST(MainWindow, NewSkipsATakenSheetNumber) {
  TScenario s("");
  TfrmMain& form = s.Form();
  form.CurrentProject = form.GetWorkspace().NewProject();
  auto taken = std::make_unique<TToldanCon>();
  taken->SetName("Sheet1.TOLDAN");
  form.CurrentProject->AddEntry(std::move(taken));
  form.New1Click();
  EXPECT_EQ(form.GetPageControl()->tabText(0), "Sheet2.TOLDAN");
}

// Closing the main window with two projects open, the second project's save
// question cancelled: the first project closes (No to its document, No to the
// never-saved project), the second stays with its window, and the main window
// stays open and usable.
TEST(MainWindow, CloseWithTwoProjectsWhereTheSecondIsCancelled) {
  TScenario s("");
  TfrmMain& form = s.Form();
  TFilesystem& workspace = form.GetWorkspace();
  form.CurrentProject = workspace.NewProject();
  form.New1Click();
  TSchProject* first = form.CurrentProject;
  form.CurrentProject = workspace.NewProject();
  form.New1Click();
  ASSERT_EQ(workspace.GetProjectCount(), 2);
  ASSERT_EQ(form.DocumentCount(), 2);
  (void)first;
  s.Boxes().Push(MsgResult::No);
  s.Boxes().Push(MsgResult::No);
  s.Boxes().Push(MsgResult::Cancel);
  EXPECT_FALSE(form.close());
  TScenario::ProcessEvents();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(workspace.GetProjectCount(), 1);
  EXPECT_EQ(form.DocumentCount(), 1);
  // Still usable: a new sheet opens.
  form.New1Click();
  EXPECT_EQ(form.DocumentCount(), 2);
}

}  // namespace
}  // namespace schematic

namespace schematic {
namespace {

// An arrow key puts the pointer one snap step away from the cursor point and arms
// the edge auto-pan; while the frame takes no input nothing moves.
TEST(DocumentWindow, ArrowKeysMoveThePointerOneSnapStep) {
  TFiles files;
  TScenario s(files.Sheet("Keys.Toldan"));
  ASSERT_TRUE(s.Open());
  TToldanForm& window = *s.Form().DocumentWindow(0);
  TSchPCBFrame& frame = window.Frame();
  const std::int32_t step = frame.GetSheet()->GetOption()->GetGridGroup()->GetSnapGrid();
  struct TCase {
    int Key;
    TPoint Offset;
  };
  const TCase cases[] = {{37, {-step, 0}}, {38, {0, step}}, {39, {step, 0}}, {40, {0, -step}}};
  for (const TCase& c : cases) {
    frame.CursorPoint = {30000000, 30000000};
    s.Pointer().Clear();
    window.KeyUpMoveMouse(c.Key);
    const platform::CanvasPoint expected =
        frame.SheetToDesktop({30000000 + c.Offset.X, 30000000 + c.Offset.Y});
    ASSERT_EQ(s.Pointer().Moves().size(), 1u) << c.Key;
    EXPECT_EQ(s.Pointer().Pos(), expected) << c.Key;
    EXPECT_EQ(frame.AutoPanArmed, 1);
    EXPECT_EQ(frame.LastArrowKey, c.Key);
  }
  s.Pointer().Clear();
  window.KeyUpMoveMouse(65);
  EXPECT_TRUE(s.Pointer().Moves().empty()) << "not an arrow key";
  frame.SetInputEnabled(0);
  window.KeyUpMoveMouse(39);
  EXPECT_TRUE(s.Pointer().Moves().empty()) << "moved while the frame takes no input";
  frame.SetInputEnabled(1);
}

}  // namespace
}  // namespace schematic
