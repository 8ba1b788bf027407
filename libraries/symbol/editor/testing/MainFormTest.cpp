// The main window through its own interfaces and the user's path, offscreen: the
// command table with and without a document, the tabs, the close question, the
// window arrangements, the status text, the filter, the languages and help.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/MainFormCommands.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/editor/testing/SymbolChecker.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/SymvarOption.h"
#include "schematic/editor/shell/LanguageDialog.h"

namespace symvar::testing {
namespace {

using platform::MsgResult;

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

TEST(SymvarMainForm, WindowCarriesTheClassAndCaptionTheSchematicEditorLooksFor) {
  TSymvarScenario s;
  EXPECT_EQ(s.Form().objectName().toStdString(), "TfrmMain");
  EXPECT_EQ(s.Form().windowTitle().toStdString(), "Symvar2.0");
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), -1);
  EXPECT_EQ(s.Form().GetTabRow()->objectName().toStdString(), "NewPageControl");
  for (const char* name : {"TopComboBox", "ComponentListView", "AliasesListView", "DockPanel", "StatusBar"})
    EXPECT_NE(s.Form().findChild<QObject*>(name), nullptr) << name;
  EXPECT_EQ(s.Form().GetStandardToolbar()->actions().size(), 13);
  EXPECT_EQ(s.Form().GetDrawToolbar()->actions().size(), 13);
}

// The keys of the command table, as the user finds them on the items.
TEST(SymvarMainForm, ShortcutsOfTheCommandTable) {
  TSymvarScenario s;
  const std::pair<const char*, const char*> keys[] = {
      {"New1", "Ctrl+N"},        {"Open1", "Ctrl+O"},        {"Close1", "Ctrl+F4"},      {"Save1", "Ctrl+S"},
      {"Exit1", "Alt+F4"},       {"Undo1", "Ctrl+Z"},        {"Redo1", "Ctrl+Y"},        {"Cut1", "Ctrl+X"},
      {"Copy1", "Ctrl+C"},       {"Paste1", "Ctrl+V"},       {"Clear1", "Del"},          {"FindText1", "Ctrl+F"},
      {"ReplaceText1", "Ctrl+R"}, {"FindNext1", "F3"},       {"SelectAll1", "Ctrl+A"},   {"AlignLeft1", "Ctrl+Shift+L"},
      {"AlignRight1", "Ctrl+Shift+R"}, {"FitDocument1", "Alt+V"}, {"ZoomIn1", "PgUp"},  {"ZoomOut1", "PgDown"},
      {"Refresh1", "End"},       {"ToggleSnapGrid1", "G"},   {"ToggleVisibleGrid1", "Shift+G"},
      {"ToggleUnits1", "Q"},     {"Contents1", "F1"},        {"KeyFile", "F"},           {"KeyEdit", "E"},
      {"KeyView", "V"},          {"KeyPlace", "P"},          {"KeyTools", "T"},          {"KeyReports", "R"},
      {"KeyWindow", "W"},        {"SpaceRotate1", "Space"},  {"TabModify1", "Tab"},      {"Escape1", "Esc"},
  };
  for (const auto& [name, key] : keys) {
    const QAction* item = s.Form().MenuAction(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(key))) << name;
  }
  // The items the frame enables from the selection start disabled.
  for (const char* name : {"MoveSeleted1", "Align2", "AlignLeft1", "AlignToGrid1"})
    EXPECT_FALSE(s.Form().MenuAction(name)->isEnabled()) << name;
  // Every item of a pop-up copy is its main item's twin, with its caption and key.
  for (const TSymvarCommand& command : MainMenuCommands()) {
    if (command.InPopup != 1) continue;
    const QAction* twin = s.Form().PopupAction(command.Name);
    ASSERT_NE(twin, nullptr) << command.Name;
    EXPECT_EQ(twin->text(), s.Form().MenuAction(command.Name)->text()) << command.Name;
    EXPECT_EQ(twin->shortcut(), s.Form().MenuAction(command.Name)->shortcut()) << command.Name;
  }
  EXPECT_EQ(s.Form().PopupAction("ImportCombine1"), nullptr);
}

// Without a document every command that needs one does nothing: no window comes
// up, nothing is asked.
TEST(SymvarMainForm, CommandsWithoutADocumentDoNothing) {
  TSymvarScenario s;
  for (const TSymvarCommand& command : MainMenuCommands()) {
    if (command.NeedsDocument != 1) continue;
    s.Form().RunCommand(command);
    EXPECT_EQ(s.Form().DocumentCount(), 0) << command.Name;
  }
  EXPECT_TRUE(s.Boxes().Asked().empty());
  EXPECT_TRUE(s.Files().Asked().empty());
  // The one-key pop-ups need a document as well.
  s.Form().PopupMenuAtPointer("Edit");
  EXPECT_FALSE(s.Form().KeyPopup("Edit")->isVisible());
}

// File > New names its tab by its own counter, which only File > New counts.
TEST(SymvarMainForm, NewNamesTabsByItsOwnCounter) {
  TSymvarScenario s;
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_TRUE(s.Trigger("File", "New"));
  EXPECT_EQ(s.Tabs(), (std::vector<std::string>{"Symvar1", "Symvar2"}));
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 1);
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_EQ(s.Tabs(), (std::vector<std::string>{"Symvar1"}));
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_EQ(s.Form().DocumentCount(), 0);
  ASSERT_TRUE(s.Trigger("File", "New"));
  EXPECT_EQ(s.Tabs(), (std::vector<std::string>{"Symvar3"}));
  ASSERT_NE(s.Library(), nullptr);
  EXPECT_EQ(s.Library()->GetFileName(), "Symvar.Symvar");
  EXPECT_EQ(s.Library()->GetStored(), 0);
}

// The close question: Cancel keeps the window; Yes closes it only when the library
// was saved. A new library's Save As cancelled, or a write that fails, keeps it open
// with its changes.
TEST(SymvarMainForm, CloseAfterYesOnlyWhenTheSaveSucceeded) {
  TSymvarScenario s;
  ASSERT_TRUE(s.Trigger("File", "New"));
  s.Boxes().Push(MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_EQ(s.Form().DocumentCount(), 1);
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text, "Do you want to save Symvar.Symvar");
  EXPECT_EQ(s.Boxes().Asked()[0].Buttons, platform::MsgButtons::YesNoCancel);

  // Yes, then the save dialog cancelled.
  s.Boxes().Push(MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_EQ(s.Files().SaveAsked().size(), 1u);
  EXPECT_EQ(s.Files().SaveAsked().back().FileName, "Symvar.Symvar");
  EXPECT_EQ(s.Form().DocumentCount(), 1) << "a cancelled Save As keeps the window";

  // Yes, then a file in a folder that does not exist: nothing is written.
  s.Boxes().Push(MsgResult::Yes);
  s.Files().PushSave(platform::SaveFileAnswer{s.ProgramFolder() + "none/Lost.Symvar", 1});
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_FALSE(std::filesystem::exists(s.ProgramFolder() + "none/Lost.Symvar"));
  EXPECT_EQ(s.Form().DocumentCount(), 1) << "a failed save keeps the window";
  EXPECT_EQ(s.Form().GetClosingPrompt(), 0);

  // No closes without saving.
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_EQ(s.Form().DocumentCount(), 0);
}

// The main window closes only when every document agreed; File > Exit stops at a
// document that refuses.
TEST(SymvarMainForm, ClosingTheMainWindowAsksEveryDocumentFromTheLast) {
  TSymvarScenario s;
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_TRUE(s.Trigger("File", "New"));
  s.Boxes().Push(MsgResult::No);      // the last window closes
  s.Boxes().Push(MsgResult::Cancel);  // the first refuses
  EXPECT_FALSE(s.Form().close());
  EXPECT_EQ(s.Tabs(), std::vector<std::string>{"Symvar1"});
  s.Boxes().Push(MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("File", "Exit"));
  EXPECT_TRUE(s.Form().isVisible());
  EXPECT_EQ(s.Form().DocumentCount(), 1);
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Exit"));
  EXPECT_FALSE(s.Form().isVisible());
  EXPECT_EQ(s.Form().DocumentCount(), 0);
}

// Open refuses another extension, and a path already open in another letter case.
TEST(SymvarMainForm, OpenRefusesOtherExtensionsAndAPathAlreadyOpen) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_EQ(s.Files().Asked().size(), 1u);
  EXPECT_EQ(s.Files().Asked()[0].Folder, s.FilesFolder()) << "the open dialog starts in Files";
  EXPECT_EQ(s.Files().Asked()[0].Filter, "Symvar File(*.Symvar)|*.Symvar|All Files Format(*.*)|*.*");
  const std::string text = s.FilesFolder() + "Sample.txt";
  std::filesystem::copy_file(kSample, text);
  s.Files().Push(text);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text, "The file format  is not  right");
  EXPECT_EQ(s.Form().DocumentCount(), 1);

  ASSERT_TRUE(s.Trigger("File", "New"));
  std::string other = s.LibraryPath();
  other.replace(other.size() - 13, 13, "SAMPLE.SYMVAR");
  s.Files().Push(other);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(s.Boxes().Asked().size(), 2u);
  EXPECT_EQ(s.Boxes().Asked()[1].Text, "Sorry, a file is already open with this path");
  EXPECT_EQ(s.Form().DocumentCount(), 2);
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 0) << "the open library comes to the front";
  EXPECT_EQ(s.Tabs()[0], "Sample");
}

// A damaged library is reported and leaves no window behind: the documents, the
// tabs and the component list stay as they were, with or without another open.
TEST(SymvarMainForm, ADamagedLibraryIsReportedAndLeavesNoWindow) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> tabs = s.Tabs();
  const std::vector<std::string> listed = s.ListedComponents();
  const std::int32_t components = s.Library()->GetComponentCount();
  std::ifstream in(kSample, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 64u);
  const std::string damaged = s.FilesFolder() + "Damaged.Symvar";
  std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  for (int open = 1; open >= 0; --open) {
    SCOPED_TRACE(open == 1 ? "beside an open library" : "alone");
    const std::size_t asked = s.Boxes().Asked().size();
    s.Files().Push(damaged);
    ASSERT_TRUE(s.Trigger("File", "Open"));
    EXPECT_EQ(s.Boxes().Asked().size(), asked + 1) << "the damage is not reported";
    EXPECT_EQ(s.Form().DocumentCount(), open);
    EXPECT_EQ(s.Tabs(), open == 1 ? tabs : std::vector<std::string>{});
    EXPECT_EQ(s.ListedComponents(), open == 1 ? listed : std::vector<std::string>{});
    if (open == 1) {
      ASSERT_NE(s.Frame(), nullptr);
      EXPECT_EQ(s.Library()->GetComponentCount(), components);
      s.Boxes().Push(platform::MsgResult::No);
      ASSERT_TRUE(s.Trigger("File", "Close"));
    }
  }
  for (const TSymvarImgForm* window : s.Form().findChildren<TSymvarImgForm*>())
    EXPECT_FALSE(window->isVisible()) << "a document window stays open";
}

// A refused file leaves the window as it was: the second of two libraries, active
// before, is again, its tab chosen and its components listed.
TEST(SymvarMainForm, ARefusedFileKeepsTheActiveLibrary) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_EQ(s.Form().DocumentCount(), 2);
  ASSERT_EQ(s.Form().ActiveDocumentIndex(), 1);
  const std::vector<std::string> tabs = s.Tabs();
  const std::vector<std::string> listed = s.ListedComponents();
  const TSymvarDataBase* active = s.Library();
  const std::string empty = s.FilesFolder() + "Empty.Symvar";
  std::ofstream(empty, std::ios::binary) << "";
  s.Boxes().Clear();
  s.Files().Push(empty);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Tabs(), tabs);
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 1);
  EXPECT_EQ(s.Library(), active);
  EXPECT_EQ(s.ListedComponents(), listed);
  std::vector<std::string> faults = CheckSymbolLibrary(*s.Library());
  for (const std::string& fault : CheckSymbolFrame(*s.Frame())) faults.push_back(fault);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// Save As onto an existing file asks first; No leaves the file and the library alone.
TEST(SymvarMainForm, SaveAsOntoAnExistingFileAsksFirst) {
  TSymvarScenario s;
  ASSERT_TRUE(s.Trigger("File", "New"));
  const std::string existing = s.FilesFolder() + "Kept.Symvar";
  { std::ofstream(existing) << "kept"; }
  s.Files().PushSave(platform::SaveFileAnswer{existing, 1});
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text, existing + " already exist. \r\rDo you want to replace them?");
  std::ifstream in(existing);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "kept");
  EXPECT_EQ(s.Library()->GetFileName(), "Symvar.Symvar");
  EXPECT_EQ(s.Tabs()[0], "Symvar1");
  // Save on a library never stored goes to Save As.
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_EQ(s.Files().SaveAsked().size(), 2u);
}

// Save All asks for each document, then whether to replace a stored library's file.
TEST(SymvarMainForm, SaveAllAsksForEachDocument) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("File", "New"));
  s.Boxes().Push(MsgResult::Yes);
  s.Boxes().Push(MsgResult::No);   // do not replace: the save dialog instead (cancelled)
  s.Boxes().Push(MsgResult::No);   // the new library: not saved
  ASSERT_TRUE(s.Trigger("File", "Save All"));
  ASSERT_EQ(s.Boxes().Asked().size(), 3u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text, " Do you want to save  File named Sample.Symvar");
  EXPECT_EQ(s.Boxes().Asked()[1].Text, " Do you wanto replace file (" + s.LibraryPath() + ")");
  EXPECT_EQ(s.Boxes().Asked()[2].Text, " Do you want to save  File named Symvar.Symvar");
  EXPECT_EQ(s.Files().SaveAsked().size(), 1u);
}

// The five arrangements by their arithmetic (W, H the window, D the dock), the
// block fitted into the document area: a block the area cannot hold is shrunk to
// it, so that no window reaches past its edge.
TEST(SymvarMainForm, WindowArrangements) {
  TSymvarScenario s;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.Trigger("File", "New"));
  TfrmMain& f = s.Form();
  const int w = f.width(), h = f.height(), d = f.GetDockWidth();
  const QRect area(QPoint(0, 0), f.GetDocumentArea()->viewport()->size());
  const auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
  const auto inside = [&](const char* arrangement) {
    for (int i = 0; i < f.DocumentCount(); ++i)
      EXPECT_TRUE(area.contains(f.Document(i)->geometry())) << arrangement << ": window " << i;
  };
  ASSERT_TRUE(s.Trigger("Windows", "Tile"));
  inside("Tile");
  // five windows tile in three columns
  const int tileWidth = round((w - d - 20) / 3.0) - 10, tileHeight = round((h - 100) / 3.0) - 10;
  const QRect first = f.Document(0)->geometry();
  EXPECT_EQ(first.width(), tileWidth);
  EXPECT_EQ(first.height(), tileHeight);
  EXPECT_EQ(f.Document(4)->geometry().topLeft(), first.topLeft() + QPoint(tileWidth, tileHeight));
  EXPECT_EQ(f.ActiveDocumentIndex(), 0);
  ASSERT_TRUE(s.Trigger("Windows", "Tile Horizontally"));
  inside("Tile Horizontally");
  EXPECT_EQ(f.Document(2)->geometry().width(), round((w - d - 20) / 5.0) - 10);
  EXPECT_EQ(f.Document(2)->geometry().height(), std::min(h - 110, area.height()));
  ASSERT_TRUE(s.Trigger("Windows", "Tile Vertically"));
  inside("Tile Vertically");
  EXPECT_EQ(f.Document(3)->geometry().width(), w - d - 30);
  ASSERT_TRUE(s.Trigger("Windows", "Arrang All Windows Horizontally"));
  inside("Arrang All Windows Horizontally");
  EXPECT_EQ(f.Document(1)->geometry().width(), round((w - d - 20) / 5.0) - 5);
  ASSERT_TRUE(s.Trigger("Windows", "Arrang All Windows Vertically"));
  inside("Arrang All Windows Vertically");
  EXPECT_EQ(f.Document(1)->geometry().width(), w - d - 50);
  // four windows: two columns, two rows
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_TRUE(s.Trigger("Windows", "Tile"));
  inside("Tile of four");
  EXPECT_EQ(f.Document(3)->geometry().width(), round((w - d - 20) / 2.0) - 10);
}

struct TStatusCase {
  const char* what;
  std::uint8_t imperial, imperialUnit, metric, metricUnit, snapOn;
  std::int32_t snap, x, y;
  const char* text;
};

// The status bar's cursor text in each unit, snap on and off, and for options a
// library file may hold without a unit system or with no snap step.
TEST(SymvarMainForm, StatusTexts) {
  const TStatusCase cases[] = {
      {"mils, snapped down", 1, 0, 0, 0, 1, 100000, 149000, 0, "X: 10mil Y: 0mil Grids: 10mil"},
      {"mils, half to even", 1, 0, 0, 0, 1, 100000, 150000, -250000, "X: 20mil Y: -20mil Grids: 10mil"},
      {"mils, snap off", 1, 0, 0, 0, 0, 100000, 149000, 10, "X: 14.9mil Y: 0.001mil"},
      {"inches", 1, 1, 0, 0, 0, 100000, 15000000, 0, "X: 1.5in Y: 0in"},
      {"millimetres", 0, 0, 1, 0, 0, 100000, 393700, 0, "X: 1mm Y: 0mm"},
      {"centimetres, snapped", 0, 0, 1, 1, 1, 393700, 3937000, 0, "X: 1cm Y: 0cm Grids: 0.1cm"},
      {"metres", 0, 0, 1, 2, 0, 100000, 393700000, 0, "X: 1m Y: 0m"},
      {"no snap step", 1, 0, 0, 0, 1, 0, 149000, 0, "X: 14.9mil Y: 0mil"},
      {"negative snap step", 1, 0, 0, 0, 1, -5, 10000, 0, "X: 1mil Y: 0mil"},
      {"no unit system", 0, 0, 0, 0, 1, 100000, 149000, 7, "X: 149000 Y: 7"},
  };
  for (const TStatusCase& c : cases) {
    TSymvarOption option;
    option.SetUseImperial(c.imperial);
    option.SetImperialUnit(c.imperialUnit);
    option.SetUseMetric(c.metric);
    option.SetMetricUnit(c.metricUnit);
    option.SetSnapOn(c.snapOn);
    option.SetSnapGrid(c.snap);
    EXPECT_EQ(BuildSymvarStatusText(option, c.x, c.y), c.text) << c.what;
  }
}

TEST(SymvarMainForm, FilterMatches) {
  const struct {
    const char* pattern;
    const char* text;
    bool matches;
  } cases[] = {
      {"", "anything", true},     {"*", "anything", true},    {"R*", "RES", true},        {"R*", "CRES", false},
      {"r*", "RES", true},        {"*10K", "R 10k 1%", true}, {"*10K", "R 1K", false},    {"AB*CD", "ABXCDE", true},
      {"AB*CD", "XABCD", false},  {"AB*CD", "ABCD", true},    {"AB*CD", "AB", false},     {"*A*B", "xBxAxB", true},
      {"A**B", "AxB", true},      {"**", "x", true},          {"CD*AB", "ABCD", false},   {"NAND", "nand2", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SymvarFilterMatches(c.pattern, c.text), c.matches) << c.pattern << " " << c.text;
}

// The languages listed are the tables present; switching changes the captions,
// the pop-up twins, the buttons, columns and hints and the help file; a table
// taken away after listing is named with " Not Find" and changes nothing.
TEST(SymvarMainForm, Languages) {
  TSymvarScenario s;
  TfrmMain& f = s.Form();
  EXPECT_EQ(f.SearchLanguagePacke(), QStringList{"English"});
  EXPECT_EQ(f.GetHelpFile(), "help/Sch_EngLishHelp.chm");
  const std::string table = s.ProgramFolder() + "System/languages/Orvellianth_SimpleChinese.cap";
  {
    std::ofstream out(table);
    out << "2\tXin\n181\tYichu\n352\tJia\n397\tYinjiao\n1400\tXinjian\n91\tBiaozhun\n1440\tKu\n";
  }
  EXPECT_EQ(f.SearchLanguagePacke(), (QStringList{"English", "SimpleChinese"}));
  ASSERT_TRUE(f.SetActiVeLanguage("SimpleChinese"));
  EXPECT_EQ(f.MenuAction("New1")->text(), "Xin");
  EXPECT_EQ(f.PopupAction("New1")->text(), "Xin");
  EXPECT_EQ(f.MenuAction("RemoveComponent1")->text(), "Yichu");
  EXPECT_EQ(f.PopupAction("Standard1")->text(), "Biaozhun");
  EXPECT_EQ(f.findChild<QPushButton*>("AddComponentButton")->text(), "Jia");
  EXPECT_EQ(f.findChild<QPushButton*>("AddAliasesButton")->text(), "Jia");
  EXPECT_EQ(f.GetAliasesListView()->headerItem()->text(0), "Yinjiao");
  EXPECT_EQ(f.GetStandardToolbar()->actions()[0]->toolTip(), "Xinjian(Ctrl+N)");
  EXPECT_EQ(f.GetHelpFile(), "help/Sch_ChineseHelp.chm");

  // Through the language dialog, after the table was taken away: the dialog's
  // list was made while it was there.
  s.OnDialog([](QDialog&) { return QDialog::Rejected; });
  f.Change2Click();
  std::filesystem::remove(table);
  s.OnDialog([](QDialog& dialog) {
    auto* chooser = dynamic_cast<schematic::TLanguageDialog*>(&dialog);
    if (chooser == nullptr) return int(QDialog::Rejected);
    chooser->LanguageBox->setCurrentText("SimpleChinese");
    QTest::mouseClick(chooser->OkButton, Qt::LeftButton);
    return chooser->result();
  });
  ASSERT_TRUE(f.SetActiVeLanguage("English"));
  EXPECT_EQ(f.MenuAction("New1")->text(), "&New");
  const std::size_t asked = s.Boxes().Asked().size();
  f.Change2Click();
  ASSERT_EQ(s.Boxes().Asked().size(), asked + 1);
  EXPECT_EQ(s.Boxes().Asked().back().Text, table + " Not Find");
  EXPECT_EQ(f.MenuAction("New1")->text(), "&New");
  EXPECT_EQ(f.GetHelpFile(), "help/Sch_EngLishHelp.chm");
}

// Help > Contents opens the language's help file under the program folder, and
// says so when it is missing.
TEST(SymvarMainForm, HelpContentsOpensTheHelpFileOrSaysItIsMissing) {
  TSymvarScenario s;
  const std::string help = s.ProgramFolder() + "help/Sch_EngLishHelp.chm";
  ASSERT_TRUE(s.Trigger("Help", "Contents"));
  EXPECT_TRUE(s.DesktopOpened().empty());
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text, "The help file " + help + " is missing.");
  std::filesystem::create_directories(s.ProgramFolder() + "help");
  { std::ofstream(help) << "help"; }
  ASSERT_TRUE(s.Trigger("Help", "Contents"));
  ASSERT_EQ(s.DesktopOpened().size(), 1u);
  EXPECT_EQ(s.DesktopOpened()[0], help);
}

}  // namespace
}  // namespace symvar::testing
