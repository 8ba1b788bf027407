// The uninstaller's run with scripted answers, in a temporary home: a folder
// without records is left alone, No touches nothing, Yes removes what the records
// name inside the destination, keeps what the user saved there and names its
// folder, and leaves a recorded path outside the destination where it is. The
// built program, started from a folder whose install is undone, still starts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "install/core/SetupNames.h"
#include "install/uninstall/UnInstallRun.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/tests/EditorOnDisplay.h"

namespace uninstall {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

class UnInstallRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = fs::temp_directory_path() / ("uninstall-run-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    Home = Root / "home";
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      Saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", Home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (Home / ".local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Home / ".config").c_str(), 1);
    Destination = (Home / ".local/share/Hal vorn").string() + "/";
    Outside = Root / "outside.txt";
    for (const fs::path& file : {fs::path(Destination + "Toldan"), fs::path(Destination + "System/Geomira.so"),
                                 fs::path(Destination + "UnInstall"), Outside}) {
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "x";
    }
    platform::TIniFile records;
    const std::vector<std::string> recorded{Destination + "Toldan", Destination + "System/Geomira.so",
                                            Destination + "UnInstall", Outside.string()};
    records.WriteString(setup::kCountSection, setup::kCountKey, std::to_string(recorded.size()));
    for (std::size_t i = 0; i < recorded.size(); ++i)
      records.WriteString(setup::kFileSection, std::to_string(i + 1), recorded[i]);
    ASSERT_TRUE(records.Save(Destination + std::string(setup::kUninstallIniName)));
  }
  void TearDown() override {
    for (const auto& [name, value] : Saved)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    fs::remove_all(Root);
  }

  fs::path Root, Home, Outside;
  std::string Destination;
  std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
  platform::ScriptedMessageBox Boxes;
};

TEST_F(UnInstallRunTest, AFolderWithoutRecordsIsLeftAlone) {
  fs::remove(Destination + std::string(setup::kUninstallIniName));
  platform::ScopedMessageBoxHandler handler(&Boxes);
  EXPECT_EQ(RunUninstall(Destination, Destination + "UnInstall", "English"), TRunResult::NoRecords);
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text, "Can not Find File Named UnInstall.Ini: nothing was removed.");
  EXPECT_TRUE(fs::exists(Destination + "UnInstall"));
  EXPECT_TRUE(fs::exists(Destination + "Toldan"));
}

// A second uninstaller started while one undoes the install (the first holds its
// records) says so and touches nothing, though its question would be answered Yes.
TEST_F(UnInstallRunTest, ASecondRunWhileOneRunsSaysSoAndRemovesNothing) {
  const std::string records = Destination + std::string(setup::kUninstallIniName);
  const int first = ::open(records.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(first, 0);
  ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
  Boxes.Push(MsgResult::Yes);
  {
    platform::ScopedMessageBoxHandler handler(&Boxes);
    EXPECT_EQ(RunUninstall(Destination, Destination + "UnInstall", "English"), TRunResult::Running);
  }
  ::close(first);
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text, "Another uninstallation of Zentrio software is running: nothing was removed.");
  for (const char* name : {"Toldan", "System/Geomira.so", "UnInstall", "UnInstall.Ini"})
    EXPECT_TRUE(fs::exists(Destination + name)) << name;

  // Once the first is done, a run undoes the install; one after it finds no records.
  Boxes.Push(MsgResult::Yes);
  platform::ScopedMessageBoxHandler handler(&Boxes);
  EXPECT_EQ(RunUninstall(Destination, Destination + "UnInstall", "English"), TRunResult::Removed);
  EXPECT_FALSE(fs::exists(Destination + "Toldan"));
  EXPECT_EQ(RunUninstall(Destination, Destination + "UnInstall", "English"), TRunResult::NoRecords);
  EXPECT_EQ(Boxes.Asked().back().Text, "Can not Find File Named UnInstall.Ini: nothing was removed.");
}

TEST_F(UnInstallRunTest, NoTouchesNothing) {
  Boxes.Push(MsgResult::No);
  platform::ScopedMessageBoxHandler handler(&Boxes);
  EXPECT_EQ(RunUninstall(Destination, Destination + "UnInstall", "English"), TRunResult::Declined);
  ASSERT_EQ(Boxes.Asked().size(), 1u) << "asked once, no closing message";
  EXPECT_EQ(Boxes.Asked()[0].Buttons, platform::MsgButtons::YesNo);
  EXPECT_EQ(Boxes.Asked()[0].Text, "Do you want to remove Zentrio software and all of its components?");
  for (const char* name : {"Toldan", "System/Geomira.so", "UnInstall", "UnInstall.Ini"})
    EXPECT_TRUE(fs::exists(Destination + name)) << name;
}

TEST_F(UnInstallRunTest, YesRemovesTheInstallKeepsTheUsersFilesAndNamesTheirFolder) {
  std::ofstream(Destination + "Mine.Fotrel") << "saved after the install";
  Boxes.Push(MsgResult::Yes);
  platform::ScopedMessageBoxHandler handler(&Boxes);
  std::string closing;
  EXPECT_EQ(RunUninstall(Destination, Destination + "UnInstall", "English", &closing), TRunResult::Removed);
  ASSERT_EQ(Boxes.Asked().size(), 2u);
  EXPECT_EQ(Boxes.Asked()[1].Text, closing);
  for (const char* name : {"Toldan", "System/Geomira.so", "System", "UnInstall", "UnInstall.Ini"})
    EXPECT_FALSE(fs::exists(Destination + name)) << name;
  EXPECT_TRUE(fs::exists(Destination + "Mine.Fotrel"));
  EXPECT_TRUE(fs::exists(Outside)) << "a recorded path outside the destination stays";
  const std::string folder = Destination.substr(0, Destination.size() - 1);
  EXPECT_EQ(closing.rfind("Zentrio software has been removed.", 0), 0u) << closing;
  EXPECT_NE(closing.find(folder), std::string::npos) << closing;
  EXPECT_NE(closing.find(Outside.string()), std::string::npos) << "the path left alone is named: " << closing;
}

// With the sizes and CRC-32s the setup records, a file changed since the install
// is kept and named; one still as installed goes.
TEST_F(UnInstallRunTest, AFileChangedSinceTheInstallIsKeptAndNamed) {
  platform::TIniFile records;
  records.Load(Destination + std::string(setup::kUninstallIniName));
  for (const char* number : {"1", "2", "3"}) records.WriteString("Sum", number, "1 8cdc1683");  // "x"
  ASSERT_TRUE(records.Save(Destination + std::string(setup::kUninstallIniName)));
  std::ofstream(Destination + "System/Geomira.so") << "rebuilt by the user";
  Boxes.Push(MsgResult::Yes);
  platform::ScopedMessageBoxHandler handler(&Boxes);
  std::string closing;
  EXPECT_EQ(RunUninstall(Destination, Destination + "UnInstall", "English", &closing), TRunResult::Removed);
  EXPECT_FALSE(fs::exists(Destination + "Toldan"));
  EXPECT_TRUE(fs::exists(Destination + "System/Geomira.so"));
  EXPECT_NE(closing.find("These files were changed after the installation and were kept:\n" + Destination +
                         "System/Geomira.so"),
            std::string::npos)
      << closing;
}

TEST_F(UnInstallRunTest, AnEmptiedDestinationGoesWithTheRest) {
  Boxes.Push(MsgResult::Yes);
  platform::ScopedMessageBoxHandler handler(&Boxes);
  std::string closing;
  EXPECT_EQ(RunUninstall(Destination, Destination + "UnInstall", "English", &closing), TRunResult::Removed);
  EXPECT_FALSE(fs::exists(Destination));
  EXPECT_EQ(closing.find(Destination.substr(0, Destination.size() - 1)), std::string::npos) << closing;
}

TEST(UnInstallTextsTest, ChineseTexts) {
  EXPECT_EQ(QuestionText(setup::kChinese), "是否要卸载Zentrio软件及其全部组件？");
  setup::TUndoReport report;
  report.KeptFolders = {"/home/u/Halvorn"};
  EXPECT_EQ(ClosingText(setup::kChinese, report), "Zentrio软件已卸载。\n\n安装后保存的文件已连同其文件夹一起保留：\n/home/u/Halvorn");
}

// The built uninstaller in a folder its first run has undone: System/ and the
// records are gone (an uninstaller the removal has not reached yet, or a copy the
// user kept). It starts all the same and says that the records are missing; Return
// closes the message, and it ends having removed nothing.
class UnInstallDisplayTest : public suite_testing::EditorOnDisplayTest {};

TEST_F(UnInstallDisplayTest, StartedAfterTheRemovalItSaysTheRecordsAreMissing) {
  RequireXdotool();
  if (IsSkipped() || HasFatalFailure()) return;
  const fs::path folder = Runtime / "Hal vorn";
  fs::create_directories(folder);
  fs::copy_file(std::string(SUITE_PROGRAM_DIR) + "/UnInstall", folder / "UnInstall");
  std::ofstream(folder / "Mine.Fotrel") << "saved after the install";
  const pid_t run = StartOnDisplay({(folder / "UnInstall").string()});
  bool shown = false;
  for (int tries = 0; tries < 100 && !shown && !WaitFor(run, std::chrono::milliseconds(0)); ++tries) {
    const pid_t search = suite_testing::SpawnProcess(
        {*Xdotool, "search", "--onlyvisible", "--class", "^UnInstall$", "windowfocus", "--sync"},
        {"DISPLAY=" + Display});
    const std::optional<int> status = suite_testing::WaitForProcess(search, std::chrono::seconds(10));
    shown = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  ASSERT_TRUE(shown) << "the uninstaller did not start";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const pid_t key = suite_testing::SpawnProcess({*Xdotool, "key", "Return"}, {"DISPLAY=" + Display});
  EXPECT_TRUE(suite_testing::WaitForProcess(key, std::chrono::seconds(10)));
  const std::optional<int> status = WaitFor(run, std::chrono::seconds(10));
  ASSERT_TRUE(status) << "the uninstaller did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "ends as without records: " << *status;
  EXPECT_TRUE(fs::exists(folder / "UnInstall"));
  EXPECT_TRUE(fs::exists(folder / "Mine.Fotrel"));
}

}  // namespace
}  // namespace uninstall
