// File > Open of what users pick: files that hold no sheet, a project file, a sheet
// opened while a project is current, and the hierarchy commands on a document that
// is in no project. Through the menus with the file dialog and the boxes scripted.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/ProjectFiles.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A project file in the folder naming its sheets, each written as the user's sheet.
void WriteProject(const std::string& folder, const std::string& name, const std::vector<std::string>& sheets) {
  for (const std::string& sheet : sheets) ASSERT_TRUE(SaveUserSheet(folder, sheet));
  ASSERT_TRUE(WriteProjectOf(folder, name, sheets));
}

// The documents of every open project, as "project: name|name".
std::string Projects(const TfrmMain& form) {
  std::string all;
  TFilesystem& workspace = const_cast<TfrmMain&>(form).GetWorkspace();
  for (std::int32_t p = 0; p < workspace.GetProjectCount(); ++p) {
    const TSchProject* project = workspace.GetProject(p);
    all += (p ? "; " : "") + project->GetName() + ":";
    for (std::int32_t e = 0; e < project->GetEntryCount(); ++e)
      all += (e ? "|" : " ") + project->GetEntry(e)->GetName();
  }
  return all;
}

// Files that hold no sheet open nothing: the box names each, no window or project
// entry is made, and the documents open before stay as they were. A sheet opened
// while a project is current is a free document; a project file picked in File >
// Open opens as the project.
TEST(OpenFilesScenario, FilesThatHoldNoSheetOpenNothingAndSheetsOpenAsFreeDocuments) {
  TScenario s("");
  TfrmMain& form = s.Form();
  const std::string folder = s.ProgramFolder() + "sheets/";
  fs::create_directories(folder);
  WriteProject(folder, "Design.PCF", {"Top.Toldan"});
  s.Files().Push(folder + "Design.PCF");
  ASSERT_TRUE(s.Trigger("File/Project", "Open"));
  ASSERT_NE(form.CurrentProject, nullptr);
  ASSERT_EQ(form.CurrentProject->GetName(), "Design.PCF");

  ASSERT_TRUE(SaveUserSheet(folder, "User.Toldan"));
  s.Files().Push(folder + "User.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(form.DocumentCount(), 1);
  ASSERT_EQ(s.Sheet().GetFileName(), "User.Toldan");
  EXPECT_EQ(Projects(form), "Design.PCF: Top.Toldan; Free Documents: User.Toldan");
  ASSERT_NE(form.CurrentProject, nullptr);
  EXPECT_TRUE(form.CurrentProject->IsFreeDocuments());

  const std::string whole = WholeSheet(s.Sheet());
  const std::string sheetBytes = ReadBytes(folder + "User.Toldan");
  std::string randomBytes;
  std::uint32_t seed = 2463534242u;
  for (int i = 0; i < 3000; ++i) {
    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    randomBytes += static_cast<char>(seed & 0xFF);
  }
  ASSERT_NE(randomBytes.find('\0'), std::string::npos);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"Half.Toldan", sheetBytes.substr(0, sheetBytes.size() / 2)},
      {"Random.Toldan", randomBytes},
      {"Empty.Toldan", ""},
      {"Notes.Toldan", "Things to do before the review:\r\n- check the pull-ups\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + c.name;
    WriteBytes(path, c.bytes);
    s.Boxes().Clear();
    s.Files().Push(path);
    ASSERT_TRUE(s.Trigger("File", "Open"));
    ASSERT_FALSE(s.Boxes().Asked().empty());
    EXPECT_NE(s.Boxes().Asked().back().Text.find(path), std::string::npos) << s.Boxes().Asked().back().Text;
    EXPECT_EQ(s.Boxes().Asked().back().Icon, platform::MsgIcon::Error);
    EXPECT_EQ(form.DocumentCount(), 1);
    EXPECT_EQ(form.GetPageControl()->count(), 1);
    EXPECT_EQ(Projects(form), "Design.PCF: Top.Toldan; Free Documents: User.Toldan");
    EXPECT_EQ(s.Sheet().GetFileName(), "User.Toldan");
    EXPECT_EQ(WholeSheet(s.Sheet()), whole);
    EXPECT_EQ(ReadBytes(path), c.bytes);
    ExpectCleanSheet(s);
    EXPECT_TRUE(s.CheckScreen(c.name));
  }

  // A project file picked as a document opens as the project, with its sheets.
  WriteProject(folder, "Other.PCF", {"Other.Toldan"});
  s.Files().Push(folder + "Other.PCF");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  EXPECT_EQ(form.DocumentCount(), 1);
  EXPECT_EQ(Projects(form), "Design.PCF: Top.Toldan; Free Documents: User.Toldan; Other.PCF: Other.Toldan");
  ASSERT_NE(form.CurrentProject, nullptr);
  EXPECT_EQ(form.CurrentProject->GetName(), "Other.PCF");
  EXPECT_EQ(WholeSheet(s.Sheet()), whole);
  ExpectCleanSheet(s);
}

// The hierarchy commands on a free document say why they do not run; the sheet and
// the open documents stay as they were.
TEST(OpenFilesScenario, HierarchyCommandsOnAFreeDocumentSayWhy) {
  TScenario s("");
  TfrmMain& form = s.Form();
  const std::string folder = s.ProgramFolder() + "sheets/";
  fs::create_directories(folder);
  ASSERT_TRUE(SaveUserSheet(folder, "User.Toldan"));
  s.Files().Push(folder + "User.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(form.DocumentCount(), 1);
  const std::string whole = WholeSheet(s.Sheet());

  const struct {
    const char* menu;
    const char* item;
    const char* command;
  } commands[] = {
      {"Design", "Create Sheet from Symbol", "Create Sheet from Symbol"},
      {"Design", "Create Sheet Symbol from sheet", "Create Sheet Symbol from Sheet"},
      {"Tools", "Up/Down Hierarchy", "Up/Down Hierarchy"},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.item);
    s.Boxes().Clear();
    ASSERT_TRUE(s.Trigger(c.menu, c.item));
    ASSERT_EQ(s.Boxes().Asked().size(), 1u);
    EXPECT_EQ(s.Boxes().Asked()[0].Text, std::string(c.command) +
                                             " works on the sheets of a project: this document is not in one. "
                                             "Add it to a project first.");
    // No command waits for a click: one on the sheet symbol opens nothing.
    s.Click({90000000, 56000000});
    TScenario::ProcessEvents();
    EXPECT_EQ(form.DocumentCount(), 1);
    EXPECT_EQ(s.Sheet().GetFileName(), "User.Toldan");
    EXPECT_TRUE(s.Trigger("Edit/Deselect", "All"));
    EXPECT_EQ(WholeSheet(s.Sheet()), whole);
    ExpectCleanSheet(s);
  }
}


// A project given on the command line starts the save dialogs beside it, as one
// opened by File > Project > Open does: the project's netlist and its bill of
// materials' export.
TEST(OpenFilesScenario, AProjectOnTheCommandLineStartsTheDialogsBesideIt) {
  const std::string folder =
      (fs::temp_directory_path() / ("toldan-argument-" + std::to_string(getpid()))).string() + "/";
  fs::remove_all(folder);
  fs::create_directories(folder);
  WriteProject(folder, "Design.PCF", {"Top.Toldan"});
  TScenarioOptions options;
  options.Arguments = {QString::fromStdString(folder + "Design.PCF")};
  {
    TScenario s("", options);
    TfrmMain& form = s.Form();
    ASSERT_NE(form.CurrentProject, nullptr);
    ASSERT_EQ(form.CurrentProject->GetName(), "Design.PCF");
    const auto beside = [&](const char* what) {
      ASSERT_FALSE(s.Files().SaveAsked().empty()) << what;
      EXPECT_EQ(fs::path(s.Files().SaveAsked().back().Folder + "/").lexically_normal(),
                fs::path(folder).lexically_normal())
          << what;
    };
    // The netlist: the sheet-path question answered, the dialog cancelled.
    s.Boxes().Push(platform::MsgResult::Yes);
    ASSERT_TRUE(s.Trigger("Design", "NetList for Project"));
    beside("netlist");
    // The bill of materials of the project: its Export asks where, then the dialog closes.
    s.Boxes().Push(platform::MsgResult::Yes);
    const std::size_t asked = s.Files().SaveAsked().size();
    TModalAnswer exportThenClose([](QDialog& dialog) {
      if (auto* button = dialog.findChild<QPushButton*>("ExportButton")) QTest::mouseClick(button, Qt::LeftButton);
      dialog.reject();
    });
    ASSERT_TRUE(s.Trigger("Reports", "Bill Material"));
    ASSERT_EQ(exportThenClose.Titles.size(), 1);
    ASSERT_EQ(s.Files().SaveAsked().size(), asked + 1);
    beside("bill of materials");
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace schematic::testing
