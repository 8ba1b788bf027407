// The file commands and the auto-save timer of the main window, reached through
// its menu actions with the file dialogs and message boxes scripted. Each test
// has a program folder of its own whose System/ links the suite's plug-ins and a
// stand-in importer that records the format byte it was given.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;
using platform::SaveFileAnswer;

// The stream is a temporary, so it is flushed and closed before the function returns and a command
// run next reads the whole file. Binary mode keeps line ends and embedded zero bytes as given. The
// folder must already exist.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file reads as an empty string, because the iterator of a stream that failed to open
// equals the end iterator at once. Comparisons with known content therefore fail for a missing
// file too.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A document file read back by the sheet loader.
std::int32_t ObjectsInFile(const std::string& folder, const std::string& name) {
  // Each call loads into a sheet of its own, so the count does not mix with objects of an open
  // window or of an earlier call.
  TToldanDataBase sheet;
  ReadToldanFile(&sheet, folder, name);
  return sheet.GetObjectCount();
}

// The scenario is built anew for each test, so windows, sheet numbers and scripted answers start
// over. A test queues its answers first, triggers the menu action, then compares the questions
// asked, the windows and projects, and the files on disk.
class FileCommands : public ::testing::Test {
 protected:
  // The order matters: the scenario supplies the program folder, the folders must exist before
  // links are put into them, and the dialog hook is set last, on a form that is already there.
  void SetUp() override {
    Scenario = std::make_unique<testing::TScenario>("");
    Form = &Scenario->Form();
    Dir = Scenario->ProgramFolder() + "Files/";
    fs::create_directories(Dir);
    // A System/ of the scenario's own: the built libraries and the stand-in importer.
    const std::string system = Scenario->ProgramFolder() + "System/";
    // The path ends in a slash, so parent_path() gives the same folder without it. If System is a
    // symbolic link, remove() takes away the link and not its target; without this step the links
    // made below would land in the linked folder. A real folder with files in it would make
    // remove() throw.
    fs::remove(fs::path(system).parent_path());
    fs::create_directories(system);
    for (const auto& file : fs::directory_iterator(fs::path(SUITE_PROGRAM_DIR) / "System"))
      if (file.path().filename() != "Intaker.so")
        fs::create_symlink(file.path(), system + file.path().filename().string());
    fs::create_symlink(SUITE_TEST_INTAKER, system + "Intaker.so");
    // The hook answers for a modal dialog without running it. It captures the fixture and not the
    // value, so a test may change DialogAnswer between two commands.
    Form->RunModal = [this](QDialog&) { return DialogAnswer; };
  }
  // Destroys the form while the fixture's members, which the RunModal hook reads, still exist.
  // Form points to nothing valid afterwards.
  void TearDown() override { Scenario.reset(); }

  // An answer has to be queued before the command that asks for it: Push for the open dialog,
  // PushSave for the save dialog. The record of save requests grows over the whole test, so the
  // counts checked below include earlier commands.
  platform::ScriptedFileDialog& Dialogs() { return Scenario->Files(); }
  platform::ScriptedMessageBox& Boxes() { return Scenario->Boxes(); }
  // A failing ASSERT_TRUE leaves only this helper: the failure is recorded and the calling test
  // goes on with its next line.
  void Run(std::string_view menu, std::string_view item) { ASSERT_TRUE(Scenario->Trigger(menu, item)) << item; }
  // The index is the window's present position. Closing a window moves the later ones down, so the
  // same index can then give another sheet, and a pointer taken before the close may be stale.
  TToldanDataBase* Sheet(std::int32_t index) const { return Form->DocumentWindow(index)->Frame().GetSheet(); }
  std::string Tab(int index) const { return Form->GetPageControl()->tabText(index).toStdString(); }
  // Brings window i to the front and closes it with File > Close; true when it went.
  bool CloseWindow(std::int32_t index) {
    // The replies to the close questions must be queued before the call. The count is taken first,
    // so a cancelled close, which leaves it unchanged, gives false.
    const std::int32_t before = Form->DocumentCount();
    Form->ActivateDocumentWindow(index);
    Run("File", "Close");
    testing::TScenario::ProcessEvents();
    // Qt does not deliver deferred deletions in a plain processEvents() call made outside an event
    // loop, so they are sent by hand. Otherwise objects released with deleteLater() would still
    // exist when the test looks at the windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Form->DocumentCount() == before - 1;
  }
  // File > New, then File > Save As into the test folder under `name`.
  void NewSavedAs(const std::string& name) {
    // The new sheet becomes the active document, and Save As then works on that one. The answer is
    // queued between the two commands, and filter entry 1 stands for the sheet format.
    Run("File", "New");
    Dialogs().PushSave(SaveFileAnswer{Dir + name, 1});
    Run("File", "Save As");
  }

  std::unique_ptr<testing::TScenario> Scenario;
  // Borrowed from Scenario, valid from SetUp to TearDown.
  TfrmMain* Form = nullptr;
  // Ends in a slash, so file names are appended to it directly, and it compares equal to the
  // folder that sheets and project entries hold.
  std::string Dir;
  // The result the RunModal hook gives for a modal dialog; accepted unless a test sets it
  // otherwise.
  int DialogAnswer = QDialog::Accepted;
};

// The kinds are 0 for text, 1 for binary, 2 for DXF and -1 when there is no file to look at. The
// DXF extension decides before the content does: a ".DXF" of three zero bytes is still 2.
TEST_F(FileCommands, FileKindsAsOneTable) {
  // Together with the two cases that use long runs of 'a', this fixes how far the search for a
  // zero byte goes. A zero after 40960 other bytes is not seen (kind 0), while a zero as byte
  // 40960, after 40959 others, is (kind 1).
  const std::string noZero(40960, 'a');
  // Contents with zero bytes are built with an explicit length, since a plain literal would end at
  // the first zero. An empty file has no zero byte and so counts as text.
  const struct {
    const char* name;
    std::string bytes;
    std::int32_t kind;
  } cases[] = {
      {"Ascii.Toldan", "Protel for Windows - Schematic Capture Ascii File", 0},
      {"ZeroAfter.Toldan", noZero + std::string(1, '\0'), 0},
      {"ZeroLast.Toldan", std::string(40959, 'a') + std::string(1, '\0'), 1},
      {"Empty.Toldan", "", 0},
      {"Drawing.DXF", std::string("\0\0\0", 3), 2},
      {"Drawing.dXf", "0\nSECTION\n", 2},
      {"Binary.sch", std::string("ab\0cd", 5), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Dir + c.name, c.bytes);
    EXPECT_EQ(TfrmMain::GetFileKind(Dir + c.name), c.kind);
  }
  EXPECT_EQ(TfrmMain::GetFileKind(""), -1);
  EXPECT_EQ(TfrmMain::GetFileKind(Dir + "Missing.Toldan"), -1);
}

// A text file opens through the importer, with the Protel 99 SE byte for
// ".Sch" and ".asc" names in any case, as a free document; the same file again
// is refused by name and shown.
TEST_F(FileCommands, OpenForeignGivesTheFormatByExtension) {
  const struct {
    const char* name;
    int format;
  } cases[] = {{"Board.ASC", 1}, {"Board.sch", 1}, {"Ascii.Toldan", 0}};
  // Counts the windows expected so far. Each opened file adds one at the end, so its index is
  // windows - 1.
  std::int32_t windows = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The text holds no zero byte, so the file is of kind 0 and goes to the importer, whatever its
    // extension.
    WriteBytes(Dir + c.name, "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\n");
    Dialogs().Push(Dir + c.name);
    Run("File", "Open");
    EXPECT_EQ(ReadBytes(Dir + c.name + ".format"), std::to_string(c.format));
    ASSERT_EQ(Form->DocumentCount(), ++windows);
    EXPECT_EQ(Tab(windows - 1), c.name);
    EXPECT_EQ(Sheet(windows - 1)->GetFileName(), c.name);
    EXPECT_EQ(Sheet(windows - 1)->GetFilePath(), Dir);
    ASSERT_NE(Form->CurrentProject, nullptr);
    EXPECT_TRUE(Form->CurrentProject->IsFreeDocuments());
    EXPECT_NE(Form->CurrentProject->FindEntry(c.name, Dir), nullptr);
  }
  Boxes().Clear();
  // The first window is brought to the front so that the final check means something: index 2, the
  // window of Ascii.Toldan, can be active only because the refused open showed it.
  Form->ActivateDocumentWindow(0);
  Dialogs().Push(Dir + "Ascii.Toldan");
  Run("File", "Open");
  EXPECT_EQ(Form->DocumentCount(), 3);
  ASSERT_FALSE(Boxes().Asked().empty());
  EXPECT_EQ(Boxes().Asked().back().Text, "File name is already  exist !");
  EXPECT_EQ(Form->GetActiveDocumentIndex(), 2);
}

TEST_F(FileCommands, NewSkipsASheetNumberTheProjectHolds) {
  TSchProject* project = Form->GetWorkspace().NewProject();
  auto held = std::make_unique<TToldanCon>();
  // The case differs from that of "Sheet1.TOLDAN" on purpose: the search for a free number has to
  // ignore case, or New would hand out Sheet1 again.
  held->SetName("SHEET1.toldan");
  // The project takes ownership, and held is empty after the move.
  project->AddEntry(std::move(held));
  Form->CurrentProject = project;
  Run("File", "New");
  ASSERT_EQ(Form->DocumentCount(), 1);
  EXPECT_EQ(Tab(0), "Sheet2.TOLDAN");
  EXPECT_EQ(Sheet(0)->GetFileName(), "Sheet2.TOLDAN");
  // The new sheet's template, Templates/A4.Toldot of the program folder, is not
  // there: its name is cleared.
  EXPECT_EQ(Sheet(0)->GetOption()->GetTemplateFile(), "");
  // The entry added by hand and the one New made.
  EXPECT_EQ(project->GetEntryCount(), 2);
  // Closing does not give the number back.
  Boxes().Push(MsgResult::No);
  ASSERT_TRUE(CloseWindow(0));
  Run("File", "New");
  EXPECT_EQ(Tab(0), "Sheet3.TOLDAN");
}

// The dialog is offered the name without its extension, and the answer's ".txt" gives way to the
// one of the chosen filter entry: "Mine.txt" with entry 1 is written as Mine.Toldan. The project's
// entry is renamed with the sheet, so the old name is no longer found.
TEST_F(FileCommands, SaveOfANeverWrittenSheetAsksForAName) {
  Run("File", "New");
  testing::FillSampleSheet(*Sheet(0));
  const std::int32_t objects = Sheet(0)->GetObjectCount();
  Dialogs().PushSave(SaveFileAnswer{Dir + "Mine.txt", 1});
  Run("File", "Save");
  ASSERT_EQ(Dialogs().SaveAsked().size(), 1u);
  EXPECT_EQ(Dialogs().SaveAsked()[0].FileName, "Sheet1");
  EXPECT_EQ(Dialogs().SaveAsked()[0].FilterIndex, 1);
  EXPECT_EQ(ObjectsInFile(Dir, "Mine.Toldan"), objects);
  EXPECT_EQ(Tab(0), "Mine.Toldan");
  EXPECT_EQ(Sheet(0)->GetSaved(), 1);
  EXPECT_NE(Form->CurrentProject->FindEntry("Mine.Toldan", Dir), nullptr);
  EXPECT_EQ(Form->CurrentProject->FindEntry("Sheet1.TOLDAN", ""), nullptr);
  // Once written, Save writes in place without the dialog.
  fs::remove(Dir + "Mine.Toldan");
  // The file was removed just before, so finding its objects again proves that this Save wrote it.
  // The dialog count staying at 1 proves that nothing was asked.
  Run("File", "Save");
  EXPECT_EQ(Dialogs().SaveAsked().size(), 1u);
  EXPECT_EQ(ObjectsInFile(Dir, "Mine.Toldan"), objects);
}

// A name answered without a folder is written in the folder the dialog showed,
// never in the program's working folder; Save of a document that names no
// folder asks for one.
TEST_F(FileCommands, ANameWithoutAFolderLandsInTheDialogsFolder) {
  // This first save gives the dialog its folder: the second request is then expected to show Dir,
  // and the bare name must end up there.
  NewSavedAs("First.Toldan");
  Run("File", "New");
  testing::FillSampleSheet(*Sheet(1));
  const std::int32_t objects = Sheet(1)->GetObjectCount();
  Dialogs().PushSave(SaveFileAnswer{"Bare", 1});
  Run("File", "Save As");
  ASSERT_EQ(Dialogs().SaveAsked().size(), 2u);
  EXPECT_EQ(Dialogs().SaveAsked()[1].Folder, Dir);
  EXPECT_EQ(ObjectsInFile(Dir, "Bare.Toldan"), objects);
  // A relative path, so it looks in the working folder of the test process, where a name without a
  // folder would otherwise have been written.
  EXPECT_FALSE(fs::exists("Bare.Toldan"));
  EXPECT_EQ(Sheet(1)->GetFilePath(), Dir);
  // Marked as written but naming no folder: Save asks rather than writing where the program runs.
  Run("File", "New");
  // Sets the written mark by hand while the sheet still names no folder, a state in which the mark
  // alone must not be enough to write in place.
  Sheet(2)->SetSaved(1);
  Dialogs().PushSave(SaveFileAnswer{Dir + "Third.Toldan", 1});
  Run("File", "Save");
  // One request each for First, Bare and Third.
  EXPECT_EQ(Dialogs().SaveAsked().size(), 3u);
  EXPECT_TRUE(fs::exists(Dir + "Third.Toldan"));
  EXPECT_FALSE(fs::exists("Sheet3.TOLDAN"));
}

// Each case has to leave the second sheet and both files exactly as they were, so the cases can
// run one after the other on the same window.
TEST_F(FileCommands, SaveAsRefusalsWriteNothing) {
  NewSavedAs("Held.Toldan");
  const std::string held = ReadBytes(Dir + "Held.Toldan");
  Run("File", "New");
  testing::FillSampleSheet(*Sheet(1));
  WriteBytes(Dir + "Other.Toldan", "other");
  // A null text marks the case whose message is compared by its beginning only. "Held" is typed
  // without an extension and still has to be recognised as the open Held.Toldan.
  const struct {
    const char* what;
    SaveFileAnswer answer;
    MsgResult reply;
    const char* text;
  } cases[] = {
      {"held by an open project", {Dir + "Held", 1}, MsgResult::OK,
       "Sorry,The File is already opened with that path"},
      {"replace refused", {Dir + "Other.Toldan", 1}, MsgResult::No,
       "Other.Toldan already exist. \r\rDo you want to replace them?"},
      {"all files entry", {Dir + "Any.Toldan", 7}, MsgResult::OK, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Boxes().Clear();
    Boxes().Push(c.reply);
    Dialogs().PushSave(c.answer);
    Run("File", "Save As");
    // Exactly one box per case: a refusal must be reported, and must not lead to a second
    // question.
    ASSERT_EQ(Boxes().Asked().size(), 1u) << "nothing written, and nothing said";
    if (c.text != nullptr)
      EXPECT_EQ(Boxes().Asked()[0].Text, c.text);
    else
      EXPECT_EQ(Boxes().Asked()[0].Text.rfind("The sheet was not saved to " + Dir + "Any.Toldan", 0), 0u)
          << Boxes().Asked()[0].Text;
    EXPECT_EQ(ReadBytes(Dir + "Held.Toldan"), held);
    EXPECT_EQ(ReadBytes(Dir + "Other.Toldan"), "other");
    EXPECT_FALSE(fs::exists(Dir + "Any.Toldan"));
    EXPECT_EQ(Tab(1), "Sheet2.TOLDAN");
    EXPECT_EQ(Sheet(1)->GetFileName(), "Sheet2.TOLDAN");
    EXPECT_EQ(Sheet(1)->GetSaved(), 0);
  }
}

// Filter entry 2 writes a template and opens it in a window of its own, among the free documents.
// The sheet it was made from keeps its name, its objects and its tab.
TEST_F(FileCommands, SaveAsTemplateLeavesTheSheetAndTheTemplate) {
  Run("File", "New");
  testing::FillSampleSheet(*Sheet(0));
  const std::int32_t objects = Sheet(0)->GetObjectCount();
  Dialogs().PushSave(SaveFileAnswer{Dir + "Frame", 2});
  Run("File", "Save As");
  ASSERT_TRUE(fs::exists(Dir + "Frame.Toldot"));
  ASSERT_EQ(Form->DocumentCount(), 2);
  EXPECT_EQ(Tab(0), "Sheet1.TOLDAN");
  EXPECT_EQ(Sheet(0)->GetObjectCount(), objects);
  EXPECT_EQ(Tab(1), "Frame.Toldot");
  TToldanDataBase template_;
  // The template is read back on its own so that the new window can be compared with what the file
  // holds rather than with the sheet it came from.
  ReadTemplateFile(&template_, Dir, "Frame.Toldot", 0);
  EXPECT_GT(template_.GetObjectCount(), 0);
  EXPECT_EQ(Sheet(1)->GetObjectCount(), template_.GetObjectCount());
  EXPECT_EQ(Sheet(1)->GetSaved(), 1);
  TSchProject* free = Form->GetWorkspace().FindProject("", "Free Documents");
  ASSERT_NE(free, nullptr);
  const TToldanCon* entry = free->FindEntry("Frame.Toldot", Dir);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetWindowIndex(), 1);
}

// Closing the first window shifts all the others, so three places have to be renumbered together:
// the tabs, each window's DocIndex and the window index in each project entry.
TEST_F(FileCommands, ClosingWindowZeroOfSeveral) {
  for (int i = 0; i < 3; ++i) Run("File", "New");
  Form->ActivateDocumentWindow(0);
  Boxes().Push(MsgResult::No);
  ASSERT_TRUE(CloseWindow(0));
  ASSERT_EQ(Form->DocumentCount(), 2);
  ASSERT_EQ(Form->GetPageControl()->count(), 2);
  TSchProject* free = Form->GetWorkspace().FindProject("", "Free Documents");
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->GetEntryCount(), 2);
  EXPECT_EQ(free->FindEntry("Sheet1.TOLDAN", ""), nullptr);
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // After the close, index 0 holds Sheet2 and index 1 holds Sheet3.
    const std::string name = "Sheet" + std::to_string(i + 2) + ".TOLDAN";
    EXPECT_EQ(Tab(i), name);
    EXPECT_EQ(Form->DocumentWindow(i)->DocIndex, i);
    EXPECT_EQ(Sheet(i)->GetFileName(), name);
    EXPECT_EQ(free->FindEntry(name, "")->GetWindowIndex(), i);
  }
  // The last windows go, and with them the free documents.
  Boxes().Push(MsgResult::No);
  // Two replies, since each of the two sheets was never saved and asks when it closes.
  Boxes().Push(MsgResult::No);
  ASSERT_TRUE(CloseWindow(1));
  ASSERT_TRUE(CloseWindow(0));
  EXPECT_EQ(Form->DocumentCount(), 0);
  EXPECT_EQ(Form->GetWorkspace().FindProject("", "Free Documents"), nullptr);
  // The free documents project is gone by now, so a CurrentProject still set would point at a
  // project that no longer exists.
  EXPECT_EQ(Form->CurrentProject, nullptr);
}

// What happens to the entry depends on whether the sheet has a file. One that was never written
// leaves the project with its window, while a saved one stays listed with window index -1, meaning
// that it is not open.
TEST_F(FileCommands, ClosingSheetsOfAProject) {
  TSchProject* project = Form->GetWorkspace().NewProject();
  Form->CurrentProject = project;
  NewSavedAs("Kept.Toldan");
  Run("File", "New");
  ASSERT_EQ(project->GetEntryCount(), 2);
  Boxes().Push(MsgResult::No);
  ASSERT_TRUE(CloseWindow(1));
  EXPECT_EQ(project->GetEntryCount(), 1);
  EXPECT_EQ(project->FindEntry("Sheet2.TOLDAN", ""), nullptr);
  Boxes().Push(MsgResult::No);
  ASSERT_TRUE(CloseWindow(0));
  ASSERT_EQ(project->GetEntryCount(), 1);
  const TToldanCon* kept = project->FindEntry("Kept.Toldan", Dir);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetWindowIndex(), -1);
  EXPECT_EQ(Form->DocumentCount(), 0);
}

// Yes to the close question closes the window only once the document is in its
// file; No closes it as it is, Cancel keeps it.
TEST_F(FileCommands, CloseQuestionsAnsweredThroughTheBox) {
  WriteBytes(Dir + "Taken.Toldan", "taken");
  WriteBytes(Dir + "Foreign.Sch", "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\n");
  // The replies are given in the order of the boxes. A new sheet takes one Yes and then the save
  // dialog, with one more box if the file exists; a sheet marked as written takes two Yes answers
  // and no dialog. Without a saveAs answer the dialog counts as cancelled.
  const struct {
    const char* what;
    const char* document;  // nil: a new sheet; else the file it was saved as or opened from
    std::vector<MsgResult> replies;
    std::optional<SaveFileAnswer> saveAs;
    bool closed;
  } cases[] = {
      {"save dialog cancelled", nullptr, {MsgResult::Yes}, std::nullopt, false},
      {"replace refused", nullptr, {MsgResult::Yes, MsgResult::No}, SaveFileAnswer{Dir + "Taken", 1}, false},
      {"write failed", nullptr, {MsgResult::Yes}, SaveFileAnswer{Dir + "NoFolder/Lost", 1}, false},
      {"foreign name in place", "Foreign.Sch", {MsgResult::Yes, MsgResult::Yes}, std::nullopt, false},
      {"written in place", "Saved.Toldan", {MsgResult::Yes, MsgResult::Yes}, std::nullopt, true},
      {"written through save as", nullptr, {MsgResult::Yes}, SaveFileAnswer{Dir + "Fresh", 1}, true},
      {"no", nullptr, {MsgResult::No}, std::nullopt, true},
      {"cancel", nullptr, {MsgResult::Cancel}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string document = c.document != nullptr ? c.document : "";
    if (document == "Saved.Toldan") {
      NewSavedAs(document);
      // With the file gone, the object count read after the close can only come from the save made
      // while closing.
      fs::remove(Dir + document);
    } else if (document == "Foreign.Sch") {
      Dialogs().Push(Dir + document);
      Run("File", "Open");
      // An imported sheet that went through a save already names its own file.
      Sheet(0)->SetSaved(1);
    } else {
      Run("File", "New");
    }
    ASSERT_EQ(Form->DocumentCount(), 1);
    // The change mark makes the close ask for the saved and the opened document too. The sample
    // objects give the file checks something to count.
    Sheet(0)->SetModified(1);
    testing::FillSampleSheet(*Sheet(0));
    Boxes().Clear();
    for (MsgResult reply : c.replies) Boxes().Push(reply);
    if (c.saveAs) Dialogs().PushSave(*c.saveAs);
    EXPECT_EQ(CloseWindow(0), c.closed);
    EXPECT_EQ(Boxes().Mismatches(), 0);
    // No reply may be left over, so a case that asks fewer questions than its list holds fails
    // even if the window ends up as expected.
    EXPECT_EQ(Boxes().Pending(), 0u);
    EXPECT_EQ(Form->DocumentCount(), c.closed ? 0 : 1);
    EXPECT_EQ(Form->GetPageControl()->count(), c.closed ? 0 : 1);
    EXPECT_EQ(ReadBytes(Dir + "Taken.Toldan"), "taken");
    if (document == "Saved.Toldan") EXPECT_GT(ObjectsInFile(Dir, document), 0);
    if (c.saveAs && c.closed) EXPECT_GT(ObjectsInFile(Dir, "Fresh.Toldan"), 0);
    // A window that stayed open is closed here, because the next case expects to start without one
    // and to have exactly one after its own New or Open.
    if (!c.closed) {
      // The window closes with No and nothing is lost before.
      EXPECT_GT(Sheet(0)->GetObjectCount(), 0);
      Boxes().Clear();
      Boxes().Push(MsgResult::No);
      ASSERT_TRUE(CloseWindow(0));
    }
  }
}

// Closing asks only about a document with changes, and the questions name it by
// its file name (the window caption is empty after Open and Save).
TEST_F(FileCommands, CloseAsksAboutChangesNamingTheDocument) {
  NewSavedAs("Kept.Toldan");
  Boxes().Clear();
  ASSERT_TRUE(CloseWindow(0));
  EXPECT_TRUE(Boxes().Asked().empty());
  testing::TScenario& s = *Scenario;
  // Takes a point as fractions of the canvas and turns it into sheet coordinates, so the clicks
  // hit the canvas whatever its size. On a canvas 1000 pixels wide, x = 0.3 is pixel 300.
  const auto pixel = [&s](double x, double y) {
    return s.ToSheet(QPoint(static_cast<int>(x * s.Canvas().width()), static_cast<int>(y * s.Canvas().height())));
  };
  const struct {
    const char* what;
    bool drawWire;
    std::vector<MsgResult> replies;
    std::vector<std::string> asked;
  } cases[] = {
      {"opened, unchanged", false, {}, {}},
      {"opened, a wire drawn", true, {MsgResult::Yes, MsgResult::Yes},
       {"Do you want to save Kept.Toldan", "Sava changes to Kept.Toldan"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dialogs().Push(Dir + "Kept.Toldan");
    Run("File", "Open");
    ASSERT_EQ(Form->DocumentCount(), 1);
    const std::int32_t wires = Sheet(0)->GetWireCount();
    if (c.drawWire) {
      Run("Place", "Wire");
      // Two clicks at the same height, at 0.3 and 0.6 of the width, give one horizontal wire. The
      // pointer is moved to each point before the click.
      for (double x : {0.3, 0.6}) {
        s.MoveTo(pixel(x, 0.5));
        s.Click(pixel(x, 0.5));
      }
      // Right clicks until the tool mode is back to 0, but no more than two, so a tool that does
      // not end cannot keep the loop running.
      for (int i = 0; i < 2 && s.Frame().ToolMode != 0; ++i) s.RightClick(pixel(0.9, 0.9));
      ASSERT_EQ(Sheet(0)->GetWireCount(), wires + 1);
    }
    // The sheet and the screen are checked before the close, since the window and its sheet are
    // gone after it.
    const testing::TSheetReport report = testing::CheckSheet(*Sheet(0));
    EXPECT_TRUE(report.Clean()) << report.Text();
    EXPECT_TRUE(s.CheckScreen(c.what));
    Boxes().Clear();
    for (MsgResult reply : c.replies) Boxes().Push(reply);
    ASSERT_TRUE(CloseWindow(0));
    // The texts are compared as a whole list, so their number and order count as well as their
    // wording. The unchanged document must ask nothing.
    std::vector<std::string> asked;
    for (const auto& each : Boxes().Asked()) asked.push_back(each.Text);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Boxes().Pending(), 0u);
  }
  // The wire went into the file.
  Dialogs().Push(Dir + "Kept.Toldan");
  Run("File", "Open");
  // The file was first saved from an empty sheet, so the single wire is the one drawn above.
  EXPECT_EQ(Sheet(0)->GetWireCount(), 1);
}

TEST_F(FileCommands, ActivatingByHandleReachesTheNewestWindow) {
  for (int i = 0; i < 3; ++i) Run("File", "New");
  // The first tab is made current beforehand, so reaching index 2 is the work of the call and not
  // left over from File > New. The last index is the one that a bound set one too low would miss.
  Form->GetPageControl()->setCurrentIndex(0);
  Form->ActivateWindowByHandle(Form->DocumentWindow(2));
  EXPECT_EQ(Form->GetPageControl()->currentIndex(), 2);
  Form->ActivateWindowByHandle(Form->DocumentWindow(1));
  EXPECT_EQ(Form->GetPageControl()->currentIndex(), 1);
}

// Save All over a document of another project renames that project's entry.
TEST_F(FileCommands, SaveAllRenamesTheEntryOfTheHoldingProject) {
  // Sheet1 belongs to this project and Sheet2 to the free documents, which are current when Save
  // All runs. Renaming must therefore look for the project that holds the entry and not use the
  // current one.
  TSchProject* project = Form->GetWorkspace().NewProject();
  Form->CurrentProject = project;
  Run("File", "New");
  Form->CurrentProject = Form->FreeDocumentsProject();
  Run("File", "New");
  TSchProject* free = Form->CurrentProject;
  ASSERT_TRUE(free->IsFreeDocuments());
  // The replies follow the window order: Yes for Sheet1, which then takes the save dialog's
  // answer, and No for Sheet2, which keeps its name and its entry.
  Boxes().Push(MsgResult::Yes);
  Boxes().Push(MsgResult::No);
  Dialogs().PushSave(SaveFileAnswer{Dir + "One", 1});
  Run("File", "Save All");
  ASSERT_EQ(Boxes().Asked().size(), 2u);
  EXPECT_EQ(Boxes().Asked()[0].Text, " Do you want to save  File named Sheet1.TOLDAN");
  EXPECT_EQ(Boxes().Asked()[1].Text, " Do you want to save  File named Sheet2.TOLDAN");
  EXPECT_NE(project->FindEntry("One.Toldan", Dir), nullptr);
  EXPECT_EQ(project->FindEntry("Sheet1.TOLDAN", ""), nullptr);
  EXPECT_EQ(free->GetEntryCount(), 1);
  EXPECT_NE(free->FindEntry("Sheet2.TOLDAN", ""), nullptr);
  EXPECT_TRUE(fs::exists(Dir + "One.Toldan"));
  // One question a document: a saved one is written in place on Yes, with no
  // second question and no dialog.
  fs::remove(Dir + "One.Toldan");
  Boxes().Clear();
  for (MsgResult reply : {MsgResult::Yes, MsgResult::No}) Boxes().Push(reply);
  // The marker text stands in for the saved file, so an object count equal to the sheet's shows
  // that it was overwritten.
  WriteBytes(Dir + "One.Toldan", "old");
  Run("File", "Save All");
  ASSERT_EQ(Boxes().Asked().size(), 2u);
  EXPECT_EQ(Boxes().Asked()[0].Text, " Do you want to save  File named One.Toldan");
  EXPECT_EQ(Boxes().Asked()[1].Text, " Do you want to save  File named Sheet2.TOLDAN");
  // Still the one request of the first round: Boxes() was cleared in between, Dialogs() was not.
  EXPECT_EQ(Dialogs().SaveAsked().size(), 1u);
  EXPECT_EQ(ObjectsInFile(Dir, "One.Toldan"), Sheet(0)->GetObjectCount());
  const testing::TSheetReport report = testing::CheckSheet(*Sheet(0));
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// The export entries of Save As (and File > ExPort): foreign text for entries 3
// to 5, DXF after the options dialog's OK; the document keeps its own name.
TEST_F(FileCommands, ExportEntriesWriteTheirFormats) {
  Run("File", "New");
  testing::FillSampleSheet(*Sheet(0));
  // The extension follows the entry and not the typed name: "Old.txt" with entry 5 becomes
  // Old.Sch. The dialog column matters for the DXF entry, where a rejected options dialog must
  // leave no file.
  const struct {
    const char* name;
    int index;
    int dialog;
    const char* written;  // nil: nothing
  } cases[] = {
      {"Altium", 3, QDialog::Accepted, "Altium.Toldan"},
      {"Protel", 4, QDialog::Accepted, "Protel.Toldan"},
      {"Old.txt", 5, QDialog::Accepted, "Old.Sch"},
      {"Drawing", 6, QDialog::Accepted, "Drawing.dxf"},
      {"Refused", 6, QDialog::Rejected, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogAnswer = c.dialog;
    Dialogs().PushSave(SaveFileAnswer{Dir + c.name, c.index});
    Run("File", "ExPort");
    if (c.written != nullptr) {
      // The DXF kind is told by the extension alone, so the size and, further down, the ENTITIES
      // section show that there is real content.
      EXPECT_EQ(TfrmMain::GetFileKind(Dir + c.written), c.index == 6 ? 2 : 0);
      EXPECT_GT(fs::file_size(Dir + c.written), 100u);
    }
    EXPECT_EQ(Sheet(0)->GetFileName(), "Sheet1.TOLDAN");
    EXPECT_EQ(Sheet(0)->GetSaved(), 0);
  }
  EXPECT_NE(ReadBytes(Dir + "Drawing.dxf").find("ENTITIES"), std::string::npos);
  EXPECT_FALSE(fs::exists(Dir + "Refused.dxf"));
  // The four accepted exports and nothing else: no file under a typed name and none from the
  // refused one.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), {}), 4);
}

// A DXF file opens as a free document whose own graphics hold the drawing.
TEST_F(FileCommands, OpenDxfFillsTheSheetGraphics) {
  // A minimal drawing in pairs of group code and value: one LINE on layer 0 from (0, 0, 0) to
  // (100, 50, 0).
  WriteBytes(Dir + "Plan.DXF",
             "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n100.0\n21\n50.0\n31\n0.0\n"
             "0\nENDSEC\n0\nEOF\n");
  Dialogs().Push(Dir + "Plan.DXF");
  Run("File", "Import");
  ASSERT_EQ(Form->DocumentCount(), 1);
  EXPECT_EQ(Tab(0), "Plan.DXF");
  EXPECT_GT(Sheet(0)->GetSheetGraphics()->GetObjectCount(), 0);
  EXPECT_TRUE(Form->CurrentProject->IsFreeDocuments());
  Boxes().Clear();
  Dialogs().Push(Dir + "Plan.DXF");
  // The file was brought in by Import and is now tried with Open; both must recognise a document
  // that is already there, so no second window appears.
  Run("File", "Open");
  EXPECT_EQ(Form->DocumentCount(), 1);
  ASSERT_EQ(Boxes().Asked().size(), 1u);
  EXPECT_EQ(Boxes().Asked()[0].Text, "File name is already  exist !");
}

TEST_F(FileCommands, TemplateCommandsOnTheActiveSheet) {
  Run("File", "New");
  testing::FillSampleSheet(*Sheet(0));
  Dialogs().PushSave(SaveFileAnswer{Dir + "Frame", 2});
  Run("Design/Template", "Save as Template File");
  ASSERT_EQ(Dialogs().SaveAsked().size(), 1u);
  EXPECT_EQ(Dialogs().SaveAsked()[0].FilterIndex, 2);
  // The name typed without an extension is given the template's.
  ASSERT_TRUE(fs::exists(Dir + "Frame.Toldot"));
  // Unlike Save As with the template entry, this command does not open the template it wrote.
  EXPECT_EQ(Form->DocumentCount(), 1);
  Run("File", "New");
  Dialogs().Push(Dir + "Frame.Toldot");
  Run("Design/Template", "Set Template File Name");
  EXPECT_EQ(Dialogs().Asked().back().FilterIndex, 2);
  EXPECT_EQ(Sheet(1)->GetOption()->GetTemplateFile(), Dir + "Frame.Toldot");
  EXPECT_GT(Sheet(1)->GetTemplateGraphics()->GetObjectCount(), 0);
  // The template's objects are kept apart from the sheet's own graphics, which is what lets the
  // removal below take them out without touching the sheet.
  EXPECT_EQ(Sheet(1)->GetSheetGraphics()->GetObjectCount(), 0);
  Run("Design/Template", "Remove Current Template");
  EXPECT_EQ(Sheet(1)->GetTemplateGraphics()->GetObjectCount(), 0);
}

// The tab strip's popup closes the window of its item; Cancel closes nothing.
TEST_F(FileCommands, TabPopupClosesTheWindowOfItsItem) {
  for (int i = 0; i < 3; ++i) Run("File", "New");
  QMenu* popup = Form->BuildTabPopup();
  std::vector<std::string> items;
  for (QAction* item : popup->actions()) items.push_back(item->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"Close Sheet1.TOLDAN", "Close Sheet2.TOLDAN", "Close Sheet3.TOLDAN",
                                             "Cancel"}));
  Boxes().Push(MsgResult::No);
  // Items stand in window order, so action 1 belongs to Sheet2. It was never saved, hence the No
  // queued before.
  popup->actions()[1]->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(Form->DocumentCount(), 2);
  EXPECT_EQ(Tab(0), "Sheet1.TOLDAN");
  EXPECT_EQ(Tab(1), "Sheet3.TOLDAN");
  popup = Form->BuildTabPopup();
  popup->actions().back()->trigger();
  // Choosing an item empties the menu, so it has to be built again before each use.
  EXPECT_TRUE(popup->actions().isEmpty());
  EXPECT_EQ(Form->DocumentCount(), 2);
}

// The timer runs only when auto-save is on and the interval is above zero. Minutes become
// milliseconds: 5 gives 300000 and 30 gives 1800000.
TEST_F(FileCommands, AutoSaveTimerFollowsTheSettings) {
  TInidata& folders = *Form->GetWorkspace().GetIniData();
  const struct {
    std::uint8_t on;
    std::int32_t minutes;
    bool active;
  } cases[] = {{1, 5, true}, {1, 30, true}, {1, 0, false}, {0, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    folders.SetAutoSave(c.on);
    folders.SetAutoSaveInterval(c.minutes);
    Form->ApplyAutoSaveSettings();
    EXPECT_EQ(Form->GetAutoSaveTimer()->isActive(), c.active);
    if (c.active) EXPECT_EQ(Form->GetAutoSaveTimer()->interval(), c.minutes * 60000);
  }
}

// Adds a recovery folder inside the test folder and a limit of three backups. The folder is only
// named here and not created, as the tests check when it comes into being.
class AutoSave : public FileCommands {
 protected:
  void SetUp() override {
    FileCommands::SetUp();
    Recovery = Dir + "Recovery/";
    // The settings belong to the form's workspace, so the base SetUp must have run first.
    TInidata& folders = *Form->GetWorkspace().GetIniData();
    folders.SetRecoveryFolder(Recovery);
    folders.SetVersionsToKeep(3);
    Form->ApplyAutoSaveSettings();
  }
  std::string Recovery;
};

TEST_F(AutoSave, BackupsTakeTurnsAndTheFolderIsMadeAgain) {
  NewSavedAs("Work.Toldan");
  testing::FillSampleSheet(*Sheet(0));
  Sheet(0)->SetModified(1);
  const std::int32_t objects = Sheet(0)->GetObjectCount();
  const std::string written = ReadBytes(Dir + "Work.Toldan");
  for (int tick = 1; tick <= 4; ++tick) {
    SCOPED_TRACE(tick);
    // With three versions the ticks 1, 2, 3, 4 give the numbers 1, 2, 3, 1.
    const int number = (tick - 1) % 3 + 1;
    const std::string name = "BackUp" + std::to_string(number) + ".Toldan";
    // Removes the backup of an earlier round, so the one found after the tick is new. On the first
    // tick there is nothing to remove, which remove() reports as false and not as an error.
    fs::remove(Recovery + name);
    // The timer's handler is called directly, so no interval has to pass.
    Form->AutoSaveTimerTimer();
    EXPECT_EQ(ObjectsInFile(Recovery, name), objects);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(Recovery), {}), 3);
  // The document itself is left as it was.
  EXPECT_EQ(Sheet(0)->GetFileName(), "Work.Toldan");
  EXPECT_EQ(Sheet(0)->GetFilePath(), Dir);
  // A backup is not a save: the change mark stays, and closing would still ask.
  EXPECT_EQ(Sheet(0)->GetModified(), 1);
  EXPECT_EQ(ReadBytes(Dir + "Work.Toldan"), written);
  // A deleted folder is made again and the numbers start over.
  fs::remove_all(Recovery);
  Form->AutoSaveTimerTimer();
  // After four ticks the next number would have been 2, so BackUp1 shows that the count restarted
  // with the folder.
  EXPECT_EQ(ObjectsInFile(Recovery, "BackUp1.Toldan"), objects);
  EXPECT_EQ(std::distance(fs::directory_iterator(Recovery), {}), 1);
}

TEST_F(AutoSave, AForeignNameIsKeptInTheSheetFormat) {
  WriteBytes(Dir + "Old.Sch", "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\n");
  Dialogs().Push(Dir + "Old.Sch");
  Run("File", "Open");
  ASSERT_EQ(Form->DocumentCount(), 1);
  testing::FillSampleSheet(*Sheet(0));
  Form->AutoSaveTimerTimer();
  // Kind 1 means binary: the backup keeps the name Old.Sch but holds the sheet format, not the
  // text the document was opened from.
  EXPECT_EQ(TfrmMain::GetFileKind(Recovery + "Old.Sch"), 1);
  EXPECT_EQ(ObjectsInFile(Recovery, "Old.Sch"), Sheet(0)->GetObjectCount());
}

TEST_F(AutoSave, ACountOfZeroWritesNothing) {
  // An open document is needed here, or the tick would have nothing to write whatever the count
  // is.
  Run("File", "New");
  TInidata& folders = *Form->GetWorkspace().GetIniData();
  folders.SetAutoSave(1);
  folders.SetAutoSaveInterval(5);
  folders.SetVersionsToKeep(0);
  Form->ApplyAutoSaveSettings();
  EXPECT_TRUE(Form->GetAutoSaveTimer()->isActive());
  // The timer is active, so it is the count of zero that stops the backup, and it does so before
  // the recovery folder is made.
  Form->AutoSaveTimerTimer();
  EXPECT_FALSE(fs::exists(Recovery));
}

}  // namespace
}  // namespace schematic
