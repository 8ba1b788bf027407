// Starting programs by argument vector and loading plug-ins from System/ only.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/PluginLibrary.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/programstart-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

TEST(ProgramStartTest, ArgumentsReachTheProgramAsTheyAreAndEndedProgramsAreReaped) {
  TempFolder folder;
  // A shell line would split this name, run the command after ';' and expand $(...).
  const fs::path name = folder.Path() / "a b; touch x $(touch y) *";
  const pid_t pid = platform::StartProgram("touch", {name.string()});
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (platform::ReapStartedPrograms() > 0 && std::chrono::steady_clock::now() < deadline) usleep(5000);
  EXPECT_EQ(platform::ReapStartedPrograms(), 0u);
  EXPECT_TRUE(fs::exists(name));
  EXPECT_FALSE(fs::exists(folder.Path() / "x"));
  EXPECT_FALSE(fs::exists(folder.Path() / "y"));
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_EQ(platform::StartProgram(folder.Path() / "missing", {}), -1);
}

// A started program that ends is reaped while the starter runs on, with no
// further start or call: the footprint editor the board editor started stayed
// a zombie until the board editor ended.
TEST(ProgramStartTest, AProgramThatEndsIsReapedWithoutAnotherStart) {
  const pid_t pid = platform::StartProgram("true", {});
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // kill() finds a zombie as it finds a running process; a reaped one is gone.
  while (kill(pid, 0) == 0 && std::chrono::steady_clock::now() < deadline) usleep(5000);
  EXPECT_NE(kill(pid, 0), 0) << "process " << pid << " left as a zombie";
  EXPECT_EQ(errno, ESRCH);
  while (platform::ReapStartedPrograms() > 0 && std::chrono::steady_clock::now() < deadline) usleep(5000);
  EXPECT_EQ(platform::ReapStartedPrograms(), 0u);
}

TEST(ProgramStartTest, RunProgramWaitsForTheExitStatus) {
  TempFolder folder;
  const fs::path name = folder.Path() / "made; $(touch z)";
  EXPECT_EQ(platform::RunProgram("touch", {name.string()}), 0);
  EXPECT_TRUE(fs::exists(name));  // already there: the call waited
  EXPECT_FALSE(fs::exists(folder.Path() / "z"));
  EXPECT_EQ(platform::RunProgram("sh", {"-c", "exit 3"}), 3);
  EXPECT_EQ(platform::RunProgram(folder.Path() / "missing", {}), -1);
  EXPECT_EQ(platform::ReapStartedPrograms(), 0u);  // none left to reap
}

TEST(PluginLibraryTest, LoadsFromSystemOfTheProgramFolderOnly) {
  TempFolder folder;
  fs::create_directories(folder.Path() / "System");
  fs::copy_file(SUITE_TEST_PLUGIN, folder.Path() / "System" / "TestPlugin.so");
  fs::copy_file(SUITE_TEST_PLUGIN, folder.Path() / "TestPlugin.so");
  platform::SetProgramFolder(folder.Path().string());
  const fs::path working = fs::current_path();
  fs::current_path(folder.Path());

  std::string error;
  {
    auto plugin = platform::PluginLibrary::Load("System\\TestPlugin.dll", &error);
    ASSERT_TRUE(plugin) << error;
    const auto answer = plugin->Find<int()>("PluginAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(plugin->Symbol("Missing"), nullptr);
  }
  // The module in the working (and program) folder itself is never taken.
  for (const char* name : {"TestPlugin.dll", "TestPlugin.so", "System\\..\\TestPlugin.dll", "System\\Missing.dll",
                           "System", "./TestPlugin.so"}) {
    error.clear();
    EXPECT_FALSE(platform::PluginLibrary::Load(name, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_FALSE(platform::PluginLibrary::Load((folder.Path() / "TestPlugin.so").string()));
  EXPECT_TRUE(platform::PluginLibrary::Load((folder.Path() / "System" / "TestPlugin.so").string()));
  fs::current_path(working);
  platform::SetProgramFolder("");
}

}  // namespace
