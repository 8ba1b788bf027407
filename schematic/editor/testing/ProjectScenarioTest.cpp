// The project, hierarchy, compile, report and annotation commands through the
// user's path: the menus, the project tree's mouse clicks and popup, the sheet
// canvas, the dialogs worked by their controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/AnnotateDialogs.h"
#include "schematic/editor/dialogs/ProjectOptionsDialog.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/ProjectFiles.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace {

std::string ProjectDesignators(const TToldanDataBase& sheet) {
  std::string all;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    all += (i ? "|" : "") + sheet.GetComponent(i)->GetDesignatorText().GetText();
  return all;
}

void ExpectProjectSheetClean(const TToldanDataBase& sheet) {
  const TSheetReport report = CheckSheet(sheet);
  EXPECT_TRUE(report.Clean()) << report.Text();
}

TEST(ProjectScenario, AnnotateFromOneThenReAnnotateTakenBackByUndo) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  const char* designators[] = {"R12", "U?", "R?", "C?"};
  for (int i = 0; i < 4; ++i) {
    TSchComponent component;
    component.SetLocation({(20 + 30 * i) * 1000000, 70 * 1000000});
    component.GetDesignatorText().SetText(designators[i]);
    sample.AddComponent(&component);
  }
  ASSERT_TRUE(SaveSheetFile(sample, folder, "parts.Toldan"));
  s.Files().Push(folder + "parts.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  const std::string opened = ProjectDesignators(s.Sheet());

  // The start number left empty counts from 1; the "?" designators are numbered,
  // past the numbers taken.
  TNextModal<TCompAnnotateDlg> annotate{[](TCompAnnotateDlg& d) {
    d.NumberEidt->clear();
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  }};
  annotate.Arm();
  ASSERT_TRUE(s.Trigger("Tools", "Annotate"));
  ASSERT_TRUE(annotate.Seen);
  EXPECT_FALSE(annotate.LeftOpen);
  EXPECT_EQ(ProjectDesignators(s.Sheet()), "R12|U1|R1|C1");
  ExpectProjectSheetClean(s.Sheet());

  // ReAnnotate: every number goes; Cancel changes nothing.
  TNextModal<TCompReAnnotateDlg> cancel{[](TCompReAnnotateDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }};
  cancel.Arm();
  ASSERT_TRUE(s.Trigger("Tools", "ReAnnotate"));
  EXPECT_TRUE(cancel.Seen);
  EXPECT_EQ(ProjectDesignators(s.Sheet()), "R12|U1|R1|C1");
  TNextModal<TCompReAnnotateDlg> reannotate{[](TCompReAnnotateDlg& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); }};
  reannotate.Arm();
  ASSERT_TRUE(s.Trigger("Tools", "ReAnnotate"));
  ASSERT_TRUE(reannotate.Seen);
  EXPECT_EQ(ProjectDesignators(s.Sheet()), "R?|U?|R?|C?");
  ExpectProjectSheetClean(s.Sheet());

  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(ProjectDesignators(s.Sheet()), "R12|U1|R1|C1");
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(ProjectDesignators(s.Sheet()), opened);
  EXPECT_EQ(s.Frame().GetUndoLog().GetCanUndo(), 0);
  ExpectProjectSheetClean(s.Sheet());
}

TEST(ProjectScenario, ProjectOptionsOnTheCurrentProject) {
  TScenario s("");
  // No project: nothing opens.
  TNextModal<TOptionsForPCBProjectForm> none{[](TOptionsForPCBProjectForm& d) { d.reject(); }};
  none.Arm();
  ASSERT_TRUE(s.Trigger("Design", "Project Option"));
  QTest::qWait(50);
  EXPECT_FALSE(none.Seen);
  ASSERT_TRUE(s.Trigger("File/Project", "New"));
  TNextModal<TOptionsForPCBProjectForm> options{
      [](TOptionsForPCBProjectForm& d) { QTest::mouseClick(d.CancelButton, Qt::LeftButton); }};
  options.Arm();
  ASSERT_TRUE(s.Trigger("Design", "Project Option"));
  EXPECT_TRUE(options.Seen);
  EXPECT_FALSE(options.LeftOpen);
}

QTreeWidgetItem* ProjectTreeItem(const QTreeWidget& tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// A press on the node's middle with the button, as the user does.
void ClickProjectTreeItem(QTreeWidget& tree, QTreeWidgetItem* node, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint at = tree.visualItemRect(node).center();
  QTest::mouseClick(tree.viewport(), button, {}, at);
}

// The project Design.PCF of the sheet Top.Toldan, whose symbol S1 names
// Child.Toldan and has the entries IN and OUT; opened through File > Project >
// Open, the top sheet by a double click in the tree, then Child.Toldan made
// from the symbol by Design > Create Sheet from Symbol and a click on it.
TEST(ProjectScenario, HierarchyCompileReportAndNetlistFromTheMenusAndTheTree) {
  TScenario s("");
  TfrmMain& form = s.Form();
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  {
    TToldanDataBase top;
    FillSampleSheet(top);
    TSheetSymbol symbol;
    symbol.SetLocation({150000000, 100000000});
    symbol.SetBottomRight({190000000, 60000000});
    symbol.GetDesignatorText().SetText("S1");
    symbol.GetFileNameText().SetText("Child.Toldan");
    for (const char* name : {"IN", "OUT"}) {
      TSheetEntry entry;
      entry.GetNameText().SetText(name);
      symbol.AddEntryCopy(&entry);
    }
    top.AddSheetSymbol(&symbol);
    ASSERT_TRUE(SaveSheetFile(top, folder, "Top.Toldan"));
    TSchProject project;
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName("Top.Toldan");
    entry->SetFolder(folder);
    project.AddEntry(std::move(entry));
    ASSERT_TRUE(project.WriteProjectFile(folder, "Design.PCF"));
  }
  s.Files().Push(folder + "Design.PCF");
  ASSERT_TRUE(s.Trigger("File/Project", "Open"));
  QTreeWidget& tree = *form.ProjectTreeView;
  ASSERT_TRUE(tree.isVisible());
  QTreeWidgetItem* topNode = ProjectTreeItem(tree, "Top.Toldan");
  ASSERT_NE(topNode, nullptr);
  // Two clicks as the window system delivers them: press, release, the double
  // click in place of the second press, release.
  const QPoint at = tree.visualItemRect(topNode).center();
  QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
  TScenario::ProcessEvents();
  ASSERT_EQ(form.DocumentCount(), 1);
  const std::int32_t topObjects = s.Sheet().GetObjectCount();

  ASSERT_TRUE(s.Trigger("Design", "Create Sheet from Symbol"));
  s.Click({170000000, 80000000});
  TScenario::ProcessEvents();
  ASSERT_EQ(form.DocumentCount(), 2);
  ASSERT_EQ(s.Sheet().GetFileName(), "Child.Toldan");
  ASSERT_EQ(s.Sheet().GetPortCount(), 2);
  EXPECT_EQ(s.Sheet().GetPort(1)->GetLocation(), (TPoint{8000000, 12000000}));
  ExpectProjectSheetClean(s.Sheet());
  EXPECT_NE(ProjectTreeItem(tree, "Child.Toldan"), nullptr);

  // Up from the port IN to the sheet whose symbol names this one; a click on
  // empty space before it opens nothing and leaves the command waiting.
  ASSERT_TRUE(s.Trigger("Tools", "Up/Down Hierarchy"));
  const std::string childWhole = WholeSheet(s.Sheet());
  s.Click({150000000, 5000000});
  TScenario::ProcessEvents();
  EXPECT_EQ(form.DocumentCount(), 2);
  EXPECT_EQ(s.Sheet().GetFileName(), "Child.Toldan");
  EXPECT_EQ(WholeSheet(s.Sheet()), childWhole);
  EXPECT_EQ(s.Frame().GetUndoLog().GetCanUndo(), 0);
  s.Click({12000000, 9000000});
  TScenario::ProcessEvents();
  EXPECT_EQ(s.Sheet().GetFileName(), "Top.Toldan");
  EXPECT_EQ(s.Sheet().GetObjectCount(), topObjects);
  EXPECT_EQ(s.Frame().GetUndoLog().GetCanUndo(), 0);
  // And down again by a click on the symbol: the child's window comes to the
  // front, no third one opens.
  ASSERT_TRUE(s.Trigger("Tools", "Up/Down Hierarchy"));
  s.Click({170000000, 80000000});
  TScenario::ProcessEvents();
  EXPECT_EQ(form.DocumentCount(), 2);
  EXPECT_EQ(s.Sheet().GetFileName(), "Child.Toldan");
  EXPECT_EQ(WholeSheet(s.Sheet()), childWhole);

  // The project node's popup compiles the project; the report opens.
  QTreeWidgetItem* projectNode = ProjectTreeItem(tree, "Design.PCF");
  ASSERT_NE(projectNode, nullptr);
  {
    TModalAnswer choose({}, [](QMenu& menu) { ChooseMenuItem(menu, "Compile Design.PCF"); });
    ClickProjectTreeItem(tree, projectNode, Qt::RightButton);
    for (int i = 0; i < 50 && choose.Menus == 0; ++i) QTest::qWait(20);
    EXPECT_EQ(choose.Menus, 1);
  }
  TScenario::ProcessEvents();
  EXPECT_EQ(form.CompiledScope.Kind, 1);
  EXPECT_EQ(form.CompiledScope.DocumentCount, 2);
  EXPECT_EQ(form.ToldanTreeView->topLevelItem(0)->childCount(), 1);
  ASSERT_TRUE(std::filesystem::exists(folder + "Compile.txt"));
  ASSERT_TRUE(s.Trigger("Reports", "Complie Report"));
  ASSERT_FALSE(s.Files().Opened().empty());
  EXPECT_EQ(std::filesystem::path(s.Files().Opened().back()), std::filesystem::path(folder) / "Compile.txt");

  // The project netlist: sheet paths asked, the binary entry of the dialog; the
  // file is replaced only when allowed.
  const std::string netlist = folder + "Design.Net";
  s.Boxes().Push(platform::MsgResult::Yes);
  s.Files().PushSave(platform::SaveFileAnswer{netlist, 1});
  ASSERT_TRUE(s.Trigger("Design", "NetList for Project"));
  {
    std::ifstream file(netlist, std::ios::binary);
    std::string head(27, '\0');
    file.read(head.data(), 27);
    EXPECT_EQ(head, "*Tarnevo Netlist File 1.0#\n");
  }
  std::ofstream(netlist, std::ios::trunc) << "kept";
  s.Boxes().Push(platform::MsgResult::No);
  s.Boxes().Push(platform::MsgResult::No);
  s.Files().PushSave(platform::SaveFileAnswer{netlist, 2});
  ASSERT_TRUE(s.Trigger("Design", "NetList for Project"));
  EXPECT_EQ(std::filesystem::file_size(netlist), 4u);
  // Cancel at the first question asks nothing more.
  const std::size_t dialogs = s.Files().SaveAsked().size();
  s.Boxes().Push(platform::MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("Design", "NetList for Project"));
  EXPECT_EQ(s.Files().SaveAsked().size(), dialogs);

  for (std::int32_t i = 0; i < form.DocumentCount(); ++i) {
    form.ActivateDocumentWindow(i);
    ExpectProjectSheetClean(s.Sheet());
  }
  std::filesystem::current_path(before);
}

// The object popup's "Find Complete Net" on a wire of a free document compiles
// that document alone and brings up the Navigator.
TEST(ProjectScenario, FindCompleteNetFromTheObjectPopup) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(SaveSampleSheet(folder, "Wires.Toldan"));
  s.Files().Push(folder + "Wires.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  // On the second rail, between two rungs.
  const TSampleWire wire = SampleWires()[1];
  const TPoint middle{33000000, wire.From.Y};
  s.Click(middle);
  ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
  {
    TModalAnswer choose({}, [](QMenu& menu) { ChooseMenuItem(menu, "Find Complete Net"); });
    s.Press(middle, Qt::RightButton);
    s.Release(middle, Qt::RightButton);
    for (int i = 0; i < 50 && choose.Menus == 0; ++i) QTest::qWait(20);
    EXPECT_EQ(choose.Menus, 1);
  }
  TScenario::ProcessEvents();
  EXPECT_EQ(s.Form().CompiledScope.Kind, 3);
  EXPECT_EQ(s.Form().CompiledScope.DocumentName, "Wires.Toldan");
  EXPECT_TRUE(s.Form().Pane(TSchPane::Navigator)->isVisible());
  EXPECT_TRUE(std::filesystem::exists(folder + "Compile.txt"));
  EXPECT_EQ(s.Frame().GetUndoLog().GetCanUndo(), 0);
  ExpectProjectSheetClean(s.Sheet());
  std::filesystem::current_path(before);
}

// Reports > Complie Report before any compile: there is no "Compile.txt" in the
// working folder, and the user is told so and how to get one, instead of the
// desktop's opener failing unseen; after a compile the report opens, and a
// report no program can show is named in a message.
TEST(ProjectScenario, CompileReportBeforeAnyCompileSaysSo) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "work/";
  std::filesystem::create_directories(folder);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  ASSERT_TRUE(SaveSampleSheet(folder, "Wires.Toldan"));
  s.Files().Push(folder + "Wires.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  const std::string opened = WholeSheet(s.Sheet());
  s.Boxes().Clear();
  ASSERT_TRUE(s.Trigger("Reports", "Complie Report"));
  EXPECT_TRUE(s.Files().Opened().empty());
  ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "no report and not a word";
  EXPECT_NE(s.Boxes().Asked()[0].Text.find(folder + "Compile.txt"), std::string::npos) << s.Boxes().Asked()[0].Text;
  EXPECT_NE(s.Boxes().Asked()[0].Text.find("compile"), std::string::npos) << s.Boxes().Asked()[0].Text;
  EXPECT_FALSE(std::filesystem::exists(folder + "Compile.txt"));

  // Compiled: the report opens; where nothing can show it, the message names it.
  std::ofstream(folder + "Compile.txt") << "Class\n";
  s.Boxes().Clear();
  ASSERT_TRUE(s.Trigger("Reports", "Complie Report"));
  ASSERT_EQ(s.Files().Opened().size(), 1u);
  EXPECT_TRUE(s.Boxes().Asked().empty());
  s.Files().FailOpening();
  ASSERT_TRUE(s.Trigger("Reports", "Complie Report"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_NE(s.Boxes().Asked()[0].Text.find(folder + "Compile.txt"), std::string::npos) << s.Boxes().Asked()[0].Text;
  std::filesystem::current_path(before);
  EXPECT_EQ(WholeSheet(s.Sheet()), opened);
  ExpectProjectSheetClean(s.Sheet());
  EXPECT_TRUE(s.CheckScreen("after the compile report"));
}

// A new project with two new sheets, one holding a power port, saved by File >
// Project > Save As under the names the dialogs offer: each sheet through its
// own save dialog, then the project. The project and the sheets then name the
// files as written, letter case included, so that nothing is left to save, and
// the project reopened through File > Project > Open opens both sheets as they
// were.
TEST(ProjectScenario, ANewProjectSavedAsReopensWithItsSheets) {
  // A folder of the test's own: the first scenario's program folder goes with it.
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("toldan-project-" + std::to_string(getpid()))).string() + "/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  TPoint port{0, 0};
  {
    TScenario s("");
    ASSERT_TRUE(s.Trigger("File/Project", "New"));
    ASSERT_TRUE(s.Trigger("File", "New"));
    ASSERT_TRUE(s.Trigger("Place", "Power Port"));
    const TPoint at{3000 * 10000, 3000 * 10000};
    s.MoveTo(at);
    s.Click(at);
    s.RightClick(at);
    ASSERT_EQ(s.Sheet().GetPowerPortCount(), 1);
    port = s.Sheet().GetPowerPort(0)->GetLocation();
    ASSERT_TRUE(s.Trigger("File", "New"));
    // The names the dialogs offer ("Sheet1", "Sheet2") taken as they are: the
    // files are written as "Sheet1.Toldan" and "Sheet2.Toldan", which differ from
    // the new sheets' names "Sheet1.TOLDAN", "Sheet2.TOLDAN" only in letter case.
    s.Files().PushSave(platform::SaveFileAnswer{folder + "Sheet1", 1});
    s.Files().PushSave(platform::SaveFileAnswer{folder + "Sheet2", 1});
    s.Files().PushSave(platform::SaveFileAnswer{folder + "Amp", 1});
    ASSERT_TRUE(s.Trigger("File/Project", "Save As"));
    std::vector<std::string> written;
    for (const auto& file : std::filesystem::directory_iterator(folder)) written.push_back(file.path().filename());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"Amp.PCF", "Sheet1.Toldan", "Sheet2.Toldan"}));
    const TSchProject* project = s.Form().CurrentProject;
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetEntryCount(), 2);
    EXPECT_EQ(project->GetEntry(0)->GetName(), "Sheet1.Toldan");
    EXPECT_EQ(project->GetEntry(1)->GetName(), "Sheet2.Toldan");
    EXPECT_EQ(project->GetEntry(0)->GetSheet()->GetFileName(), "Sheet1.Toldan");
    EXPECT_FALSE(
        s.Form().ProjectTreeView->findItems("Sheet1.Toldan", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    // Everything is in its file: closing the project asks nothing.
    s.Boxes().Clear();
    ASSERT_TRUE(s.Trigger("File/Project", "Close"));
    for (const platform::MessageRequest& asked : s.Boxes().Asked()) ADD_FAILURE() << "on close: " << asked.Text;
  }
  TScenario again("");
  again.Files().Push(folder + "Amp.PCF");
  ASSERT_TRUE(again.Trigger("File/Project", "Open"));
  for (const platform::MessageRequest& asked : again.Boxes().Asked()) ADD_FAILURE() << "on open: " << asked.Text;
  const TSchProject* reopened = again.Form().CurrentProject;
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->GetEntryCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    const TToldanDataBase& sheet = *reopened->GetEntry(i)->GetSheet();
    const TSheetReport report = CheckSheet(sheet);
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
  const TToldanDataBase& second = *reopened->GetEntry(0)->GetSheet();
  ASSERT_EQ(second.GetPowerPortCount(), 1);
  EXPECT_EQ(second.GetPowerPort(0)->GetLocation().X, port.X);
  EXPECT_EQ(second.GetPowerPort(0)->GetLocation().Y, port.Y);
  EXPECT_EQ(reopened->GetEntry(1)->GetSheet()->GetObjectCount(), 0);
  std::filesystem::remove_all(folder);
}


// Parts copied in one sheet of a project and pasted into another: designators the
// project already holds are numbered on past the taken ones, as annotation numbers,
// "?" ones are left for annotation, and the status bar says what changed. Undo
// takes the paste back whole; the first sheet is untouched.
TEST(ProjectScenario, DesignatorsPastedIntoAnotherSheetAreUniqueInTheProject) {
  TScenario s("");
  TfrmMain& form = s.Form();
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  {
    ASSERT_TRUE(SaveUserSheet(folder, "A.Toldan"));
    TBaseToldanDataBase second;
    FillSampleSheet(second);
    for (const char* designator : {"U3", "R?"}) {
      TSchComponent component;
      component.SetLocation({(designator[0] == 'U' ? 20 : 30) * 1000000, 75 * 1000000});
      component.GetDesignatorText().SetText(designator);
      second.AddComponent(&component);
    }
    ASSERT_TRUE(SaveSheetFile(second, folder, "B.Toldan"));
    ASSERT_TRUE(WriteProjectOf(folder, "Design.PCF", {"A.Toldan", "B.Toldan"}));
  }
  s.Files().Push(folder + "Design.PCF");
  ASSERT_TRUE(s.Trigger("File/Project", "Open"));
  // Each sheet of the project shown by File > Open of its file.
  for (const char* name : {"B.Toldan", "A.Toldan"}) {
    s.Files().Push(folder + name);
    ASSERT_TRUE(s.Trigger("File", "Open"));
  }
  ASSERT_EQ(form.DocumentCount(), 2);
  TToldanDataBase& first = s.Sheet();
  ASSERT_EQ(first.GetFileName(), "A.Toldan");
  // U1, U2 and a "?" part from the first sheet.
  {
    TSchComponent unnumbered;
    unnumbered.SetLocation({10 * 1000000, 75 * 1000000});
    unnumbered.GetDesignatorText().SetText("R?");
    first.AddComponent(&unnumbered);
  }
  const std::string firstWhole = WholeSheet(first);
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click({50 * 1000000, 70 * 1000000});
  QTabBar* tabs = form.GetPageControl();
  for (int i = 0; i < tabs->count() && &s.Sheet() == &first; ++i) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    TScenario::ProcessEvents();
  }
  ASSERT_EQ(s.Sheet().GetFileName(), "B.Toldan");
  const std::string before = WholeSheet(s.Sheet());
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  const TPoint at{120 * 1000000, 40 * 1000000};
  s.MoveTo({at.X - 2000000, at.Y - 2000000});
  s.MoveTo(at);
  s.Click(at);
  s.RightClick(at);
  ASSERT_EQ(s.Frame().EditState, 0);
  // U1 and U2 are taken in the first sheet and U3 here: the copies go on from U4.
  EXPECT_EQ(ProjectDesignators(s.Sheet()), "U3|R?|U4|U5|R?");
  EXPECT_EQ(form.statusBar()->currentMessage().toStdString(),
            "Designators already in use were renumbered: U1 is now U4, U2 is now U5");
  ExpectProjectSheetClean(s.Sheet());
  const std::int32_t objects = s.Sheet().GetObjectCount();
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(WholeSheet(s.Sheet()), before);
  // Redo puts the objects back at the ends of their lists, under the same designators.
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.Sheet().GetObjectCount(), objects);
  std::string redone = ProjectDesignators(s.Sheet());
  EXPECT_EQ(redone.substr(0, 5), "U3|R?");
  EXPECT_NE(redone.find("U4"), std::string::npos);
  EXPECT_NE(redone.find("U5"), std::string::npos);
  ExpectProjectSheetClean(s.Sheet());
  EXPECT_EQ(WholeSheet(first), firstWhole);
  EXPECT_TRUE(s.CheckScreen("pasted"));
}

// A part of one pin of the electrical type at the point.
void AddOnePinPart(TBaseToldanDataBase& sheet, const char* designator, TPoint at, std::uint8_t type) {
  TPart part;
  TPin pin;
  pin.SetLocation(at);
  pin.SetElectricalType(type);
  pin.GetDesignatorText().SetText("1");
  part.AddCopyPin(&pin);
  TSchComponent component;
  component.AddPartCopy(&part);
  component.SetPartCount(1);
  component.SetCurrentPart(1);
  component.SetLibraryRef("ONE");
  component.GetDesignatorText().SetText(designator);
  sheet.AddComponent(&component);
}

// "Find Complete Net" on a wire joining two outputs compiles the document: the
// message panel gives the connection matrix's Error for the pair, naming the
// parts and pins, and the lonely pin's warning names its part and pin. A sheet
// with nothing to report says so in the status bar.
TEST(ProjectScenario, TheCompileChecksTheConnectionMatrixAndSaysWhenItFoundNothing) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  constexpr std::int32_t M = 1000000;
  const auto compileFrom = [&s](TPoint wire) {
    s.Click(wire);
    ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
    TModalAnswer choose({}, [](QMenu& menu) { ChooseMenuItem(menu, "Find Complete Net"); });
    s.Press(wire, Qt::RightButton);
    s.Release(wire, Qt::RightButton);
    for (int i = 0; i < 50 && choose.Menus == 0; ++i) QTest::qWait(20);
    ASSERT_EQ(choose.Menus, 1);
    TScenario::ProcessEvents();
  };
  const auto messages = [&s] {
    std::vector<std::string> rows;
    for (int i = 0; i < s.Form().MessageListView->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = s.Form().MessageListView->topLevelItem(i);
      rows.push_back(row->text(0).toStdString() + ": " + row->text(3).toStdString());
    }
    return rows;
  };
  // Two parts of the type wired together, and the parts given apart from them.
  const auto open = [&](const std::string& name, std::uint8_t type, const char* a, const char* b,
                        const std::function<void(TBaseToldanDataBase&)>& more) {
    TBaseToldanDataBase sheet;
    AddOnePinPart(sheet, a, {30 * M, 40 * M}, type);
    AddOnePinPart(sheet, b, {50 * M, 40 * M}, type);
    more(sheet);
    TWire wire;
    TWireSeg segment;
    segment.SetStartPoint({30 * M, 40 * M});
    segment.SetEndPoint({50 * M, 40 * M});
    wire.AppendSegmentCopy(&segment);
    sheet.AddWire(&wire);
    ASSERT_TRUE(SaveSheetFile(sheet, folder, name));
    s.Files().Push(folder + name);
    ASSERT_TRUE(s.Trigger("File", "Open"));
  };
  ASSERT_NO_FATAL_FAILURE(open("Outputs.Toldan", TPin::kOutPut, "U1", "U2", [&](TBaseToldanDataBase& sheet) {
    AddOnePinPart(sheet, "U3", {70 * M, 60 * M}, TPin::kPassive);
  }));
  const std::string before = WholeSheet(s.Sheet());
  ASSERT_NO_FATAL_FAILURE(compileFrom({40 * M, 40 * M}));
  EXPECT_EQ(s.Form().CompiledScope.DocumentName, "Outputs.Toldan");
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Warning: This Pin have not NetName (U3 pin 1),Located on [7000,6000]",
                            "Error: Output pin - Output pin on net NewNet1: U1 pin 1, U2 pin 1,Located on [3000,4000]"}));
  EXPECT_TRUE(s.Form().statusBar()->currentMessage().isEmpty());
  EXPECT_EQ(WholeSheet(s.Sheet()), before);
  ExpectProjectSheetClean(s.Sheet());

  // The Output Pin - Output Pin cell clicked once on the Connection Matrix page
  // (Error to Fatal Error): the next compile reports the pair at that level.
  TNextModal<TOptionsForPCBProjectForm> options{[](TOptionsForPCBProjectForm& d) {
    d.Notebook->setCurrentIndex(d.Notebook->count() - 1);
    for (QLabel* cell : d.Cells)
      if (cell->objectName() == "OutputToOutputPinImage") QTest::mouseClick(cell, Qt::LeftButton);
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  }};
  options.Arm();
  ASSERT_TRUE(s.Trigger("Design", "Project Option"));
  ASSERT_TRUE(options.Seen);
  ASSERT_NO_FATAL_FAILURE(compileFrom({40 * M, 40 * M}));
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Warning: This Pin have not NetName (U3 pin 1),Located on [7000,6000]",
                            "Fatal Error: Output pin - Output pin on net NewNet1: U1 pin 1, U2 pin 1,Located on [3000,4000]"}));

  ASSERT_NO_FATAL_FAILURE(open("Clean.Toldan", TPin::kPassive, "R1", "R2", [](TBaseToldanDataBase&) {}));
  ASSERT_NO_FATAL_FAILURE(compileFrom({40 * M, 40 * M}));
  EXPECT_EQ(s.Form().CompiledScope.DocumentName, "Clean.Toldan");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(s.Form().statusBar()->currentMessage().toStdString(), "The compile found no warnings, errors or fatal errors");
  ExpectProjectSheetClean(s.Sheet());
}

}  // namespace
}  // namespace schematic::testing
