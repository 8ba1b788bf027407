/*
 * Checks how the workspace opens, moves, refuses and closes projects and their documents, using
 * real files in a scratch folder and the real loader plug-in. The fixture saves two sheets, reads
 * one back for a baseline object count, and scripts the message boxes so that each test can
 * compare the exact boxes asked. Project files are assembled byte by byte, so a stored folder can
 * differ from where a document really lies. Object counts then show which copy of a sheet a
 * project holds: the saved one, an edited one or an empty one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/tests/ProjectFileBytes.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/RuleSystem.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {
namespace {

using namespace projectbytes;
using files::testing::TScratchFolder;

// The whole request is compared with what the scripted handler recorded, so caption, icon and
// buttons must match as well as the text.
platform::MessageRequest Refusal(std::string text) {
  return {std::move(text), "Confirm", platform::MsgIcon::Question, platform::MsgButtons::OK};
}

// A workspace over saved documents A.Toldan and B.Toldan in a scratch folder; documents
// are read through the loader plug-in of the program folder.
class WorkspaceTest : public ::testing::Test {
 protected:
  // Members are initialized before this body runs, so dir and the message box handler are already
  // in place when the documents are written.
  WorkspaceTest() {
    platform::SetProgramFolder(SUITE_PROGRAM_DIR);
    for (const char* name : {"A.Toldan", "B.Toldan"}) {
      TToldanDataBase sheet;
      files::testing::FillSheet(sheet);
      WriteToldanFile(dir, name, &sheet);
    }
    // The baseline is counted after a round trip through the loader, so later comparisons are with
    // what loading yields, not with what FillSheet put in.
    savedObjects = ReadBack("A.Toldan");
  }
  // The program folder is set outside the fixture, so it is emptied again to keep it from reaching
  // tests that run later.
  ~WorkspaceTest() override { platform::SetProgramFolder({}); }

  std::int32_t ReadBack(const std::string& name) {
    TToldanCon entry;
    entry.LoadFromFile(dir, name);
    return entry.GetSheet()->GetObjectCount();
  }

  // A project file in the scratch folder listing the documents (name, folder).
  void WriteProject(const std::string& name, const std::vector<std::pair<std::string, std::string>>& documents) {
    // The records go in file order: the header, one project record with the levels of a default
    // rule system, then one entry record per document.
    Bytes bytes = Header();
    ProjectRecord(bytes, StoredLevels(TRuleSystem()));
    for (const auto& [document, folder] : documents) EntryRecord(bytes, document, folder, 0);
    WriteFile(dir + name, bytes);
  }

  // A document opened among the free documents, with its window and an unsaved edit.
  TToldanCon* OpenFree(const std::string& name) {
    // One free-documents project is shared by repeated calls; it has no folder, hence the empty
    // first argument.
    TSchProject* free = workspace.FindProject("", "Free Documents");
    if (free == nullptr) free = workspace.AddFreeDocuments();
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName(name);
    entry->SetFolder(dir);
    entry->LoadFromFile(dir, name);
    // Loading resets the window index to -1, so the index has to be set after LoadFromFile.
    entry->SetWindowIndex(3);
    TNoERC marker;
    // The extra marker makes the sheet one object larger than its file, which tells the open copy
    // from a fresh read.
    entry->GetSheet()->AddNoERC(&marker);
    // The plain pointer is taken before ownership moves to the project, and stays usable while
    // some project holds the entry.
    TToldanCon* opened = entry.get();
    free->AddEntry(std::move(entry));
    return opened;
  }

  platform::ScriptedMessageBox boxes;
  // Declared after boxes, so the handler is removed before the object it points to is destroyed.
  platform::ScopedMessageBoxHandler scoped{&boxes};
  TScratchFolder scratch;
  // File names are appended to this directly, so the path has to end in a separator.
  const std::string dir = scratch.Path();
  std::int32_t savedObjects = 0;
  TFilesystem workspace{0};
};

TEST(ToldanConTest, NamesAreCutAndKeepTheirSpellingAcrossCaseOnlyRenames) {
  TToldanCon entry;
  EXPECT_EQ(entry.GetWindowIndex(), -1);
  entry.SetName(std::string(80, 'x'));
  // A name of 80 characters is cut to its first 64.
  EXPECT_EQ(entry.GetName(), std::string(64, 'x'));
  entry.SetName("Amp.Toldan");
  entry.SetName("AMP.TOLDAN");
  // A new name differing only in case counts as the same name, so the first spelling stays;
  // folders follow the same rule.
  EXPECT_EQ(entry.GetName(), "Amp.Toldan");
  entry.SetFolder("/Work/Design/");
  entry.SetFolder("/work/design/");
  EXPECT_EQ(entry.GetFolder(), "/Work/Design/");
}

TEST_F(WorkspaceTest, DocumentsLoadByTheirExtension) {
  std::filesystem::copy_file(dir + "A.Toldan", dir + "A.sch");
  std::filesystem::copy_file(dir + "A.Toldan", dir + "A.TOLDAN2");
  const struct Case {
    const char* name;
    bool read;
  } cases[] = {{"A.Toldan", true}, {"a.TOLDAN", true}, {"A.sch", false}, {"A.TOLDAN2", false}};
  // Where file names are case-sensitive, this spelling needs a file of its own for the load to
  // find.
  std::filesystem::copy_file(dir + "A.Toldan", dir + "a.TOLDAN");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TToldanCon entry;
    entry.SetWindowIndex(4);
    entry.LoadFromFile(dir, c.name);
    EXPECT_EQ(entry.GetSheet()->GetObjectCount() > 0, c.read);
    // The index set to 4 is dropped even when the extension is refused and the sheet stays empty.
    EXPECT_EQ(entry.GetWindowIndex(), -1);
  }
}

// A component of one part whose pins carry the given numbers, named A, B, ...
void AddComponent(TToldanDataBase& sheet, std::initializer_list<const char*> numbers) {
  TSchComponent component;
  TPart part;
  char name = 'A';
  for (const char* number : numbers) {
    TPin pin;
    // Pins are spaced by their letter: A at 0, B at 100000. The letter advances only in the name
    // line below, so the location must be set first.
    pin.SetLocation({100000 * (name - 'A'), 0});
    pin.GetDesignatorText().SetText(number);
    pin.GetNameText().SetText(std::string(1, name++));
    part.AddCopyPin(&pin);
  }
  component.AddPartCopy(&part);
  component.SetPartCount(1);
  component.SetCurrentPart(1);
  sheet.AddComponent(&component);
}

// When all pins share the number 1, the pin names replace the numbers, so the first pin reads A;
// distinct numbers are kept. The report is written and opened only if pins were changed and the
// report is switched on.
TEST_F(WorkspaceTest, AForeignSheetIsTakenOverWithItsPinsFixedAndReported) {
  const struct Case {
    const char* what;
    std::initializer_list<const char*> numbers;
    std::uint8_t writeReport;
    bool reported;
    const char* firstPin;
  } cases[] = {
      {"pins all 1, report on", {"1", "1"}, 1, true, "A"},
      {"pins all 1, report off", {"1", "1"}, 0, false, "A"},
      {"numbered pins, report on", {"1", "2"}, 1, false, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves a report behind, which would make the later cases look as if they had
    // written one.
    std::filesystem::remove(dir + "Foreign.txt");
    platform::ScriptedFileDialog dialogs;
    platform::ScopedFileDialogHandler scopedDialogs(&dialogs);
    TToldanDataBase imported;
    AddComponent(imported, c.numbers);
    TToldanCon entry;
    entry.ImportForeign(dir + "Foreign.asc", &imported, c.writeReport);
    ASSERT_EQ(entry.GetSheet()->GetComponentCount(), 1);
    EXPECT_EQ(entry.GetSheet()->GetComponent(0)->FindPart(1)->GetPins()[0]->GetDesignatorText().GetText(), c.firstPin);
    EXPECT_EQ(std::filesystem::exists(dir + "Foreign.txt"), c.reported);
    EXPECT_EQ(dialogs.Opened(), c.reported ? std::vector{dir + "Foreign.txt"} : std::vector<std::string>{});
  }
}

TEST_F(WorkspaceTest, NewProjectTakesTheFirstFreeNumber) {
  const struct Case {
    std::vector<std::string> open;
    const char* expected;
  } cases[] = {
      {{}, "PrjPCB1.pcf"},
      {{"PrjPCB1.pcf", "PrjPCB3.pcf"}, "PrjPCB2.pcf"},
      {{"PRJPCB1.PCF", "prjpcb2.pcf", "PrjPCB3.pcf"}, "PrjPCB4.pcf"},
      {{"Free Documents", "PrjPCB2.pcf"}, "PrjPCB1.pcf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TFilesystem fs(0);
    for (const std::string& name : c.open) {
      // Projects are created under a generated name and then renamed, so the search for a free
      // number sees only the names listed in the case.
      TSchProject* project = name == "Free Documents" ? fs.AddFreeDocuments() : fs.NewProject();
      project->SetName(name);
    }
    TSchProject* made = fs.NewProject();
    // The lowest unused number wins, not the highest plus one: with 1 and 3 open the result is 2.
    // Case is ignored, so PRJPCB1.PCF occupies 1.
    EXPECT_EQ(made->GetName(), c.expected);
    EXPECT_EQ(made->GetFolder(), "");
    EXPECT_EQ(made->GetModified(), 1);
    EXPECT_EQ(made->GetFileBound(), 0);
    EXPECT_EQ(fs.GetCurrentProject(), made);
    EXPECT_EQ(fs.GetProject(fs.GetProjectCount() - 1), made);
  }
}

TEST_F(WorkspaceTest, AProjectListingAFreeDocumentTakesItWithItsUnsavedEdits) {
  TToldanCon* free = OpenFree("A.Toldan");
  TToldanDataBase* sheet = free->GetSheet();
  WriteProject("P.pcf", {{"A.Toldan", dir}, {"B.Toldan", dir}});

  TSchProject* project = workspace.OpenProject(dir, "P.pcf");
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(workspace.FindProject("", "free documents")->GetEntryCount(), 0);
  ASSERT_EQ(project->GetEntryCount(), 2);
  const TToldanCon* moved = project->FindEntry("A.Toldan", dir);
  // The same entry object changes owner, so its sheet, window index and unsaved edit come along.
  ASSERT_EQ(moved, free);
  EXPECT_EQ(moved->GetSheet(), sheet);
  EXPECT_EQ(moved->GetWindowIndex(), 3);
  // The saved count plus the marker added in OpenFree; a reread from disk would give savedObjects
  // alone.
  EXPECT_EQ(sheet->GetObjectCount(), savedObjects + 1);
  EXPECT_EQ(project->FindEntry("B.Toldan", dir)->GetSheet()->GetObjectCount(), savedObjects);
  EXPECT_EQ(project->FindEntry("B.Toldan", dir)->GetWindowIndex(), -1);
  EXPECT_EQ(project->GetFileBound(), 1);
  EXPECT_EQ(project->GetModified(), 0);
  EXPECT_EQ(workspace.GetCurrentProject(), project);

  // Open again: the same project, made current.
  workspace.NewProject();
  // NewProject has just made another project current, so this also shows that reopening switches
  // back, with the file name matched regardless of case.
  EXPECT_EQ(workspace.OpenProject(dir, "p.PCF"), project);
  EXPECT_EQ(workspace.GetCurrentProject(), project);
}

TEST_F(WorkspaceTest, ProjectDocumentsAreLookedForInTheProjectsFolderAndDroppedWhenMissing) {
  WriteProject("P.pcf", {{"A.Toldan", "/moved/away/"}, {"Gone.Toldan", dir}, {"B.Toldan", dir}});
  TSchProject* project = workspace.OpenProject(dir, "P.pcf");
  ASSERT_NE(project, nullptr);
  // Only the document found in neither place raises a box; A.Toldan, stored under a folder that
  // does not hold it, is picked up silently from the project's folder.
  EXPECT_EQ(boxes.Asked(), (std::vector{Refusal("CannotOpenFileGone.Toldan")}));
  ASSERT_EQ(project->GetEntryCount(), 2);
  // With an empty folder the entry is found by name alone, although its folder is now dir.
  const TToldanCon* found = project->FindEntry("A.Toldan", "");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetFolder(), dir);
  EXPECT_EQ(found->GetSheet()->GetObjectCount(), savedObjects);
}

// A document stored without a folder is not taken from the working folder.
TEST_F(WorkspaceTest, ADocumentWithoutAFolderIsLookedForInTheProjectsFolder) {
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::create_directory(dir + "working");
  TToldanDataBase empty;
  // An empty sheet of the same name is the decoy: were it loaded from the working folder, the
  // object count would differ from savedObjects.
  WriteToldanFile(dir + "working/", "B.Toldan", &empty);
  std::filesystem::current_path(dir + "working");
  WriteProject("P.pcf", {{"B.Toldan", ""}});
  TSchProject* project = workspace.OpenProject(dir, "P.pcf");
  // Restored before the assertions, since a failing ASSERT leaves the test at once and would keep
  // the changed working folder for later tests.
  std::filesystem::current_path(working);
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetEntryCount(), 1);
  EXPECT_EQ(project->GetEntry(0)->GetFolder(), dir);
  EXPECT_EQ(project->GetEntry(0)->GetSheet()->GetObjectCount(), savedObjects);
}

TEST_F(WorkspaceTest, ADocumentOfAnotherNamedProjectIsDroppedWithABox) {
  WriteProject("P1.pcf", {{"A.Toldan", dir}});
  WriteProject("P2.pcf", {{"A.Toldan", dir}, {"B.Toldan", dir}});
  TSchProject* first = workspace.OpenProject(dir, "P1.pcf");
  TSchProject* second = workspace.OpenProject(dir, "P2.pcf");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Unlike a free document, one held by a named project stays with its owner; the second project
  // opens with the remaining document.
  EXPECT_EQ(boxes.Asked(), (std::vector{Refusal("CannotOpenThisFile")}));
  EXPECT_EQ(first->GetEntryCount(), 1);
  ASSERT_EQ(second->GetEntryCount(), 1);
  EXPECT_EQ(second->GetEntry(0)->GetName(), "B.Toldan");
  EXPECT_EQ(workspace.FindProjectOfDocument(dir, "a.toldan"), first);
}

TEST_F(WorkspaceTest, ARefusedProjectFileOpensNothing) {
  TSchProject* open = workspace.NewProject();
  Bytes damaged = Header();
  Field(damaged, "ToldanCon", 33);
  Le(damaged, 0, 2);
  WriteFile(dir + "Bad.pcf", damaged);
  EXPECT_EQ(workspace.OpenProject(dir, "Bad.pcf"), nullptr);
  EXPECT_EQ(workspace.OpenProject(dir, "Missing.pcf"), nullptr);
  // Two failed opens leave a single box, the one about the file type, and the project open before
  // stays current.
  EXPECT_EQ(boxes.Asked(), (std::vector{Refusal("The type of file is not right")}));
  EXPECT_EQ(workspace.GetProjectCount(), 1);
  EXPECT_EQ(workspace.GetCurrentProject(), open);
}

TEST_F(WorkspaceTest, ClosingAProjectMakesTheFirstRemainingCurrent) {
  TSchProject* first = workspace.NewProject();
  workspace.AddFreeDocuments();
  TSchProject* third = workspace.NewProject();
  workspace.CloseProject("", "FREE DOCUMENTS");
  EXPECT_EQ(workspace.GetProjectCount(), 2);
  // The third project was current and is still open, yet closing another one moves the current
  // project to the first in the list.
  EXPECT_EQ(workspace.GetCurrentProject(), first);
  EXPECT_EQ(workspace.FindProject("", "Free Documents"), nullptr);
  // The free documents took no number, so the two new projects are PrjPCB1 and PrjPCB2.
  workspace.CloseProject("", "PrjPCB1.pcf");
  EXPECT_EQ(workspace.GetCurrentProject(), third);
  workspace.CloseProject("", "PrjPCB2.pcf");
  EXPECT_EQ(workspace.GetCurrentProject(), nullptr);
}

}  // namespace
}  // namespace schematic
