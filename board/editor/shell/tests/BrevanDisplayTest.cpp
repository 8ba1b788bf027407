// The built program on a virtual X display (Xvfb): started on the sample board, it
// is found by its window class and caption through the link layer; a second start
// ends at once and leaves the first alone; a termination request closes it
// cleanly, with its instance lock and its link socket gone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/InstanceLock.h"
#include "platform/LinkEndpoint.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t colon = folders.find(':', start);
    const std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return std::nullopt;
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> names;
  for (const std::string& entry : environment) names.push_back(entry.substr(0, entry.find('=') + 1));
  std::vector<std::string> kept;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const std::string& name : names) replaced = replaced || text.rfind(name, 0) == 0;
    if (!replaced) kept.push_back(text);
  }
  kept.insert(kept.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& entry : kept) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status once the process ended within `limit`, nullopt while it runs.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(20ms);
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

class BrevanDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> xvfb = FindProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the real-display test is skipped";
    Runtime = std::filesystem::temp_directory_path() / ("brevan-display-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Runtime);
    std::filesystem::create_directories(Runtime);
    ::chmod(Runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    for (int number = 90 + ::getpid() % 100; number < 400 && Xvfb < 0; ++number) {
      if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
          std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        continue;
      Display = ":" + std::to_string(number);
      Xvfb = Spawn({*xvfb, Display, "-screen", "0", "1280x900x24", "-nolisten", "tcp"}, {});
      for (int tries = 0; tries < 100; ++tries) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) return;
        if (WaitFor(Xvfb, 50ms)) break;  // ended: the display was taken meanwhile
      }
      if (Xvfb > 0) {
        ::kill(Xvfb, SIGTERM);
        WaitFor(Xvfb, 2s);
      }
      Xvfb = -1;
    }
    FAIL() << "no virtual display could be started";
  }
  void TearDown() override {
    for (pid_t pid : {Brevan, Xvfb})
      if (pid > 0 && !WaitFor(pid, 0ms)) {
        ::kill(pid, SIGKILL);
        WaitFor(pid, 5s);
      }
    if (!Runtime.empty()) std::filesystem::remove_all(Runtime);
  }
  pid_t StartBrevan(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{std::string(SUITE_PROGRAM_DIR) + "/Brevan"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Spawn(argv, {"DISPLAY=" + Display, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + Runtime.string()});
  }

  std::filesystem::path Runtime;
  std::string Display;
  pid_t Xvfb = -1;
  pid_t Brevan = -1;
};

TEST_F(BrevanDisplayTest, RunsOnceIsFoundByItsCaptionAndClosesCleanly) {
  const std::string sample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan";
  ASSERT_TRUE(std::filesystem::exists(sample));
  Brevan = StartBrevan({sample});
  ASSERT_GT(Brevan, 0);
  std::optional<platform::LinkPeer> window;
  for (int tries = 0; tries < 300 && !window; ++tries) {
    ASSERT_FALSE(WaitFor(Brevan, 0ms)) << "the editor ended before its window came up";
    window = platform::LinkPeer::Find("TMainForm", "Brevan2.0");
    if (!window) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(window) << "no window of class TMainForm with caption Brevan2.0";
  EXPECT_FALSE(platform::LinkPeer::Find("TMainForm", "Brevan2.0 ")) << "the caption is exact";
  EXPECT_EQ(platform::InstanceLock::Acquire("BREVAN").State(), platform::InstanceState::kAlreadyRunning);

  const pid_t second = StartBrevan({sample});
  ASSERT_GT(second, 0);
  const std::optional<int> secondStatus = WaitFor(second, 10s);
  ASSERT_TRUE(secondStatus) << "the second copy did not end";
  EXPECT_TRUE(WIFEXITED(*secondStatus) && WEXITSTATUS(*secondStatus) == 0);
  EXPECT_FALSE(WaitFor(Brevan, 300ms)) << "the first copy must keep running";
  EXPECT_TRUE(window->Post(1024 + 3, 0, 0)) << "the first still takes messages";

  window.reset();
  ASSERT_EQ(::kill(Brevan, SIGTERM), 0);
  const std::optional<int> status = WaitFor(Brevan, 20s);
  ASSERT_TRUE(status) << "the editor did not close";
  Brevan = -1;
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
  if (WIFEXITED(*status)) EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_EQ(platform::InstanceLock::Acquire("BREVAN").State(), platform::InstanceState::kFirst) << "the lock is free";
  EXPECT_FALSE(platform::LinkPeer::Find("TMainForm", "Brevan2.0")) << "the link socket is gone";
}

// A PADS file and a Protel/Altium text given as the first argument each open as
// a board: the editor comes up on it, keeps running and closes cleanly (a file
// it could not read would leave its error box open, and the editor would not end
// on the request).
TEST_F(BrevanDisplayTest, StartsOnAPadsFileAndOnAProtelText) {
  // The reader tests' hand-written PADS board without its pours, whose question
  // would wait for an answer.
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/fuzz/corpus/pads_import/whole_board", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t pours = whole.find("*POUR*"), texts = whole.find("*TEXT*");
  ASSERT_TRUE(pours != std::string::npos && texts != std::string::npos && pours < texts);
  const std::string pads = (Runtime / "board.asc").string();
  std::ofstream(pads, std::ios::binary) << whole.substr(0, pours) + whole.substr(texts);
  const std::string protel = (Runtime / "board.PcbDoc").string();
  std::ofstream(protel, std::ios::binary)
      << "|RECORD=Board|VERSION=5.00|VX0=0|VY0=0|VX1=1000mil|VY1=0|VX2=1000mil|VY2=500mil|VX3=0|VY3=500mil\r\n"
         "|RECORD=Net|ID=0|NAME=GND\r\n"
         "|RECORD=Component|ID=0|X=200mil|Y=300mil|LAYER=TOP|PATTERN=R0805|ROTATION=0\r\n"
         "|RECORD=Pad|COMPONENT=0|NET=0|NAME=1|X=160mil|Y=300mil|XSIZE=40mil|YSIZE=50mil|LAYER=TOP\r\n"
         "|RECORD=Pad|COMPONENT=0|NET=0|NAME=2|X=240mil|Y=300mil|XSIZE=40mil|YSIZE=50mil|LAYER=TOP\r\n";
  for (const std::string& board : {pads, protel}) {
    SCOPED_TRACE(board);
    Brevan = StartBrevan({board});
    ASSERT_GT(Brevan, 0);
    std::optional<platform::LinkPeer> window;
    for (int tries = 0; tries < 300 && !window; ++tries) {
      ASSERT_FALSE(WaitFor(Brevan, 0ms)) << "the editor ended before its window came up";
      window = platform::LinkPeer::Find("TMainForm", "Brevan2.0");
      if (!window) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(window) << "no window of class TMainForm with caption Brevan2.0";
    EXPECT_FALSE(WaitFor(Brevan, 1s)) << "the editor must keep running on the board";
    window.reset();
    ASSERT_EQ(::kill(Brevan, SIGTERM), 0);
    const std::optional<int> status = WaitFor(Brevan, 20s);
    ASSERT_TRUE(status) << "the editor did not close";
    Brevan = -1;
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  }
}

}  // namespace
