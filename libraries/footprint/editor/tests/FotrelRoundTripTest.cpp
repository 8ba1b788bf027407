// The footprint round trip between real processes on one virtual X display: the
// built footprint editor, driven by its keys with xdotool, and the link layer's
// peer program in the board editor's place (listening as the board editor's
// window, writing the request's blocks, sending the wake-up message and reading
// the answer).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/LinkEndpoint.h"
#include "platform/SharedBlock.h"
#include "platform/tests/PeerProcess.h"
#include "platform/tests/VirtualDisplay.h"

namespace fotrel {
namespace {

using namespace std::chrono_literals;

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";
const std::string kProgram = std::string(SUITE_PROGRAM_DIR) + "/Fotrel";

class FotrelRoundTripTest : public suite_testing::VirtualDisplayTest {
 protected:
  void SetUp() override {
    VirtualDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Xdotool = suite_testing::FindProgram("xdotool");
    if (!Xdotool) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    RemoveBlocks();
    Folder = (Runtime / "files").string() + "/";
    std::filesystem::create_directories(Folder);
    std::filesystem::copy_file(kSample, Folder + "Temp.Fotrel");
    std::filesystem::copy_file(kSample, Folder + "Arg.Fotrel");
    Board = std::make_unique<testing_links::PeerProcess>(std::vector<std::string>{"--listen", "TMainForm", "Brevan2.0"});
    ASSERT_TRUE(Board->Started());
    ASSERT_EQ(Board->ReadLine(10s).value_or("(none)"), "ready");
  }
  void TearDown() override {
    Board.reset();
    RemoveBlocks();
    VirtualDisplayTest::TearDown();
  }
  static void RemoveBlocks() {
    for (const char* block : {"FotrelMapName", "FotrelMapFilePath", "BrevanMapUpdateLib"})
      platform::SharedBlock::Remove(block);
  }
  std::string Ask(const std::string& line, std::chrono::milliseconds wait = 10s) {
    EXPECT_TRUE(Board->Line(line));
    return Board->ReadLine(wait).value_or("(none)");
  }
  // The board editor's request: the footprint, the library's path, the answer 0.
  void Request(const std::string& path, const std::string& footprint) {
    EXPECT_EQ(Ask("write\tFotrelMapName\t512\t" + footprint), "written");
    EXPECT_EQ(Ask("write\tFotrelMapFilePath\t512\t" + path), "written");
    EXPECT_EQ(Ask("write\tBrevanMapUpdateLib\t1\t"), "written");
  }
  std::string AnswerByte() {
    const std::string read = Ask("read\tBrevanMapUpdateLib\t1");
    return read.size() > 5 ? std::to_string(static_cast<int>(read[5])) : "0";
  }
  // The next message the board editor got; "(none)" when none came within `wait`.
  std::string Got(std::chrono::milliseconds wait = 10s) { return Board->ReadLine(wait).value_or("(none)"); }

  pid_t StartEditor(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{kProgram};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = StartOnDisplay(command);
    for (int tries = 0; tries < 300; ++tries) {
      if (WaitFor(pid, 0ms)) break;
      if (platform::LinkPeer::Find("TMainForm", "Fotrel2.0")) {
        std::this_thread::sleep_for(700ms);  // the first show's opening
        return pid;
      }
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "the editor's window did not come up";
    return pid;
  }
  // Gives the input focus to the top-level window of that title (there is no
  // window manager on the display); false when none shows.
  bool Focus(const std::string& title, int tries = 30) {
    for (; tries > 0; --tries) {
      const pid_t pid = suite_testing::SpawnProcess(
          {*Xdotool, "search", "--onlyvisible", "--name", "^" + title + "$", "windowfocus", "--sync"},
          {"DISPLAY=" + Display});
      const std::optional<int> status = suite_testing::WaitForProcess(pid, 10s);
      if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) {
        std::this_thread::sleep_for(200ms);
        return true;
      }
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  // Keys typed into the window of that title: the editor's main window
  // ("Fotrel2.0") or the question it asks over it ("Confirm").
  void Keys(const std::string& title, const std::string& keys) {
    ASSERT_TRUE(Focus(title)) << "no window " << title;
    const pid_t pid = suite_testing::SpawnProcess({*Xdotool, "key", "--delay", "80", keys}, {"DISPLAY=" + Display});
    EXPECT_TRUE(suite_testing::WaitForProcess(pid, 10s));
    std::this_thread::sleep_for(500ms);
  }
  static std::filesystem::file_time_type Stamp(const std::string& path) {
    std::error_code error;
    return std::filesystem::last_write_time(path, error);
  }
  // Waits until the file's time differs from `before`.
  static bool Rewritten(const std::string& path, std::filesystem::file_time_type before, int tries = 100) {
    for (; tries > 0; --tries) {
      if (Stamp(path) != before) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  static void Age(const std::string& path) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - 1h);
  }

  // A window closed with No leaves the closing question's flag set: the next
  // Save of an unchanged library writes nothing and only clears it; the one
  // after it writes.
  void SaveAfterAClose(const std::string& path) {
    const auto before = Stamp(path);
    Keys("Fotrel2.0", "ctrl+s");
    EXPECT_FALSE(Rewritten(path, before, 10));
    Keys("Fotrel2.0", "ctrl+s");
    EXPECT_TRUE(Rewritten(path, before));
  }

  std::optional<std::string> Xdotool;
  std::string Folder;
  std::unique_ptr<testing_links::PeerProcess> Board;
};

TEST_F(FotrelRoundTripTest, TheEditorAnswersEachRequestWhenTheLibrarysWindowCloses) {
  const std::string trip = Folder + "Temp.Fotrel";
  const std::string argument = Folder + "Arg.Fotrel";
  Age(trip);
  Age(argument);

  // Started with a request waiting: the request's library opens, not the argument.
  Request(trip, "DIP14");
  const pid_t editor = StartEditor({argument});
  auto before = Stamp(trip);
  const auto argumentBefore = Stamp(argument);
  Keys("Fotrel2.0", "ctrl+s");
  EXPECT_TRUE(Rewritten(trip, before)) << "Save wrote the requested library";
  EXPECT_EQ(Stamp(argument), argumentBefore) << "the argument stays unopened";
  Keys("Fotrel2.0", "ctrl+F4");
  Keys("Confirm", "n");  // "Do you want to save Temp.Fotrel": No, it is saved already
  EXPECT_EQ(Got(), "got 1027 0 0");
  EXPECT_EQ(AnswerByte(), "1");

  // Woken while running, closed without saving: 0.
  Request(trip, "DIP14");
  EXPECT_EQ(Ask("send\tTMainForm\tFotrel2.0\t1026\t0\t0\t5000"), "sent 0");
  Keys("Fotrel2.0", "ctrl+F4");
  Keys("Confirm", "n");
  EXPECT_EQ(Got(), "got 1027 0 0");
  EXPECT_EQ(AnswerByte(), "0");

  // Saved, then a second request for the open library: the same window, its answer 0 again.
  Request(trip, "DIP14");
  EXPECT_EQ(Ask("send\tTMainForm\tFotrel2.0\t1026\t0\t0\t5000"), "sent 0");
  SaveAfterAClose(trip);
  EXPECT_EQ(Ask("send\tTMainForm\tFotrel2.0\t1026\t0\t0\t5000"), "sent 0");
  Keys("Fotrel2.0", "ctrl+F4");
  Keys("Confirm", "n");
  EXPECT_EQ(Got(), "got 1027 0 0");
  EXPECT_EQ(AnswerByte(), "0");
  Keys("Fotrel2.0", "ctrl+F4");  // one window only: nothing more closes
  EXPECT_FALSE(Focus("Confirm", 5));
  EXPECT_EQ(Got(500ms), "(none)");

  // A missing file or a folder opens nothing: no window closes, no answer comes.
  for (const std::string& path : {Folder + "Missing.Fotrel", Folder}) {
    Request(path, "DIP14");
    EXPECT_EQ(Ask("send\tTMainForm\tFotrel2.0\t1026\t0\t0\t5000"), "sent 0");
    Keys("Fotrel2.0", "ctrl+F4");
    EXPECT_FALSE(Focus("Confirm", 5)) << "no window to close: " << path;
    EXPECT_EQ(Got(500ms), "(none)") << path;
  }

  // Exit with the round-trip library open and saved: its window's close answers 1.
  Request(trip, "DIP14");
  EXPECT_EQ(Ask("send\tTMainForm\tFotrel2.0\t1026\t0\t0\t5000"), "sent 0");
  SaveAfterAClose(trip);
  Keys("Fotrel2.0", "alt+F4");
  Keys("Confirm", "n");
  EXPECT_EQ(Got(), "got 1027 0 0");
  EXPECT_EQ(AnswerByte(), "1");
  const std::optional<int> status = WaitFor(editor, 20s);
  ASSERT_TRUE(status) << "the editor did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST_F(FotrelRoundTripTest, StartedWithoutARequestTheEditorOpensItsArgument) {
  const std::string trip = Folder + "Temp.Fotrel";
  const std::string argument = Folder + "Arg.Fotrel";
  Age(trip);
  Age(argument);
  const auto tripBefore = Stamp(trip);
  const pid_t editor = StartEditor({argument});
  const auto before = Stamp(argument);
  Keys("Fotrel2.0", "ctrl+s");
  EXPECT_TRUE(Rewritten(argument, before)) << "Save wrote the argument's library";
  EXPECT_EQ(Stamp(trip), tripBefore);
  Keys("Fotrel2.0", "ctrl+F4");
  Keys("Confirm", "n");
  EXPECT_EQ(Got(1500ms), "(none)") << "no round trip, no answer";
  Keys("Fotrel2.0", "alt+F4");
  EXPECT_TRUE(WaitFor(editor, 20s));
}

}  // namespace
}  // namespace fotrel
