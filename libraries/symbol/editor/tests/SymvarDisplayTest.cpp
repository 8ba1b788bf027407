// The built program on a virtual X display (Xvfb): started on the sample library,
// it is found by its window class and caption through the link layer; a second
// start ends at once and leaves the first alone; the display's picture is kept; a
// termination request closes it cleanly, with its instance lock and its link
// socket gone. Then the symbol round trip between real processes: the editor
// driven by its keys with xdotool, and the link layer's peer program in the
// schematic editor's place (listening as its window, writing the request's
// blocks, sending the wake-up message and reading the answer).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/InstanceLock.h"
#include "platform/LinkEndpoint.h"
#include "platform/SharedBlock.h"
#include "platform/tests/PeerProcess.h"
#include "platform/tests/VirtualDisplay.h"

namespace symvar {
namespace {

using namespace std::chrono_literals;

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";
const std::string kProgram = std::string(SUITE_PROGRAM_DIR) + "/Symvar";
// Where the picture is kept for the issue.
const std::string kShots = "/work/shots/2026-12-15/";

class SymvarDisplayTest : public suite_testing::VirtualDisplayTest {
 protected:
  // Waits for the main window; nullopt when it did not come up.
  std::optional<platform::LinkPeer> WaitForWindow(pid_t editor) {
    for (int tries = 0; tries < 300; ++tries) {
      if (WaitFor(editor, 0ms)) return std::nullopt;
      if (auto window = platform::LinkPeer::Find("TfrmMain", "Symvar2.0")) return window;
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }
};

TEST_F(SymvarDisplayTest, RunsOnceShowsTheSampleAndClosesCleanly) {
  ASSERT_TRUE(std::filesystem::exists(kSample));
  const std::string library = (Runtime / "Sample.Symvar").string();
  std::filesystem::copy_file(kSample, library);
  const pid_t editor = StartOnDisplay({kProgram, library});
  ASSERT_GT(editor, 0);
  std::optional<platform::LinkPeer> window = WaitForWindow(editor);
  ASSERT_TRUE(window) << "no window of class TfrmMain with caption Symvar2.0";
  EXPECT_EQ(platform::InstanceLock::Acquire("Symvar").State(), platform::InstanceState::kAlreadyRunning);

  const pid_t second = StartOnDisplay({kProgram, library});
  ASSERT_GT(second, 0);
  const std::optional<int> secondStatus = WaitFor(second, 10s);
  ASSERT_TRUE(secondStatus) << "the second copy did not end";
  EXPECT_TRUE(WIFEXITED(*secondStatus) && WEXITSTATUS(*secondStatus) == 0);
  EXPECT_FALSE(WaitFor(editor, 300ms)) << "the first copy must keep running";

  // Zoomed in about the pointer over the sheet's origin, where the component lies,
  // as a user does with Page Up.
  if (const std::optional<std::string> xdotool = suite_testing::FindProgram("xdotool")) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{*xdotool, "search", "--onlyvisible", "--name", "^Symvar2.0$", "windowfocus", "--sync"},
          std::vector<std::string>{*xdotool, "mousemove", "500", "322"},
          std::vector<std::string>{*xdotool, "key", "--delay", "200", "Prior", "Prior", "Prior"}}) {
      const pid_t pid = suite_testing::SpawnProcess(command, {"DISPLAY=" + Display});
      EXPECT_TRUE(suite_testing::WaitForProcess(pid, 10s));
    }
  }

  // The display's picture, taken through the window system as a user sees it.
  ::setenv("DISPLAY", Display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char name[] = "symvar_display_tests";
  static char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  std::this_thread::sleep_for(1500ms);
  const QImage picture = application.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(picture.save(QString::fromStdString(std::string(SUITE_BINARY_DIR) + "/tests/symvar_display.png")));
  std::error_code error;
  std::filesystem::create_directories(kShots, error);
  if (!error) picture.save(QString::fromStdString(kShots + "symvar_display.png"));
  // Not a blank screen: the window's menus, panel and document are there.
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(dark, 500);

  window.reset();
  ASSERT_EQ(::kill(editor, SIGTERM), 0);
  const std::optional<int> status = WaitFor(editor, 20s);
  ASSERT_TRUE(status) << "the editor did not close";
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
  if (WIFEXITED(*status)) {
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }
  EXPECT_EQ(platform::InstanceLock::Acquire("Symvar").State(), platform::InstanceState::kFirst) << "the lock is free";
  EXPECT_FALSE(platform::LinkPeer::Find("TfrmMain", "Symvar2.0")) << "the link socket is gone";
}

class SymvarRoundTripTest : public SymvarDisplayTest {
 protected:
  void SetUp() override {
    SymvarDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Xdotool = suite_testing::FindProgram("xdotool");
    if (!Xdotool) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    RemoveBlocks();
    Folder = (Runtime / "files").string() + "/";
    std::filesystem::create_directories(Folder);
    std::filesystem::copy_file(kSample, Folder + "Temp.Symvar");
    std::filesystem::copy_file(kSample, Folder + "Arg.Symvar");
    std::filesystem::copy_file(kSample, Folder + "Other.txt");
    Schematic = std::make_unique<testing_links::PeerProcess>(
        std::vector<std::string>{"--listen", "TfrmMain", "Toldan2.0"});
    ASSERT_TRUE(Schematic->Started());
    ASSERT_EQ(Schematic->ReadLine(10s).value_or("(none)"), "ready");
  }
  void TearDown() override {
    Schematic.reset();
    RemoveBlocks();
    SymvarDisplayTest::TearDown();
  }
  static void RemoveBlocks() {
    for (const char* block : {"SymvarMapName", "SymvarMapFilePath", "ToldanMapUpdateLib"})
      platform::SharedBlock::Remove(block);
  }
  std::string Ask(const std::string& line, std::chrono::milliseconds wait = 10s) {
    EXPECT_TRUE(Schematic->Line(line));
    return Schematic->ReadLine(wait).value_or("(none)");
  }
  void Request(const std::string& path, const std::string& component) {
    EXPECT_EQ(Ask("write\tSymvarMapName\t512\t" + component), "written");
    EXPECT_EQ(Ask("write\tSymvarMapFilePath\t512\t" + path), "written");
    EXPECT_EQ(Ask("write\tToldanMapUpdateLib\t1\t\x07"), "written");
  }
  std::string Wake() { return Ask("send\tTfrmMain\tSymvar2.0\t1025\t0\t0\t5000"); }
  std::string AnswerByte() {
    const std::string read = Ask("read\tToldanMapUpdateLib\t1");
    return read.size() > 5 ? std::to_string(static_cast<int>(read[5])) : "0";
  }
  std::string Got(std::chrono::milliseconds wait = 10s) { return Schematic->ReadLine(wait).value_or("(none)"); }

  pid_t StartEditor(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{kProgram};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = StartOnDisplay(command);
    if (!WaitForWindow(pid)) ADD_FAILURE() << "the editor's window did not come up";
    std::this_thread::sleep_for(700ms);  // the first show's opening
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
  void Keys(const std::string& title, const std::string& keys) {
    ASSERT_TRUE(Focus(title)) << "no window " << title;
    const pid_t pid = suite_testing::SpawnProcess({*Xdotool, "key", "--delay", "80", keys}, {"DISPLAY=" + Display});
    EXPECT_TRUE(suite_testing::WaitForProcess(pid, 10s));
    std::this_thread::sleep_for(500ms);
  }
  // Closes the active document with ctrl+F4 and answers the question No.
  void CloseWithNo() {
    Keys("Symvar2.0", "ctrl+F4");
    Keys("Confirm", "n");
  }

  std::optional<std::string> Xdotool;
  std::string Folder;
  std::unique_ptr<testing_links::PeerProcess> Schematic;
};

TEST_F(SymvarRoundTripTest, TheEditorAnswersWhenTheRoundTripLibrarysWindowCloses) {
  const std::string trip = Folder + "Temp.Symvar";
  std::filesystem::last_write_time(trip, std::filesystem::file_time_type::clock::now() - 1h);
  const auto before = std::filesystem::last_write_time(trip);

  // Started with a request waiting: the request's library opens, not the argument.
  // Saved, then closed with No (it is saved already): the answer is 1.
  Request(trip, "NAND2");
  const pid_t editor = StartEditor({Folder + "Arg.Symvar"});
  Keys("Symvar2.0", "ctrl+s");
  for (int tries = 0; tries < 100 && std::filesystem::last_write_time(trip) == before; ++tries)
    std::this_thread::sleep_for(50ms);
  EXPECT_NE(std::filesystem::last_write_time(trip), before) << "Save wrote the requested library";
  CloseWithNo();
  EXPECT_EQ(Got(), "got 1027 0 0") << "saved and closed";
  EXPECT_EQ(AnswerByte(), "1");

  // Woken while running, closed without saving: 0.
  Request(trip, "NAND2");
  EXPECT_EQ(Wake(), "sent 0");
  CloseWithNo();
  EXPECT_EQ(Got(), "got 1027 0 0") << "closed without saving";
  EXPECT_EQ(AnswerByte(), "0");
  Keys("Symvar2.0", "ctrl+F4");
  EXPECT_FALSE(Focus("Confirm", 5)) << "the argument was not opened besides the request";
  EXPECT_EQ(Got(500ms), "(none)");

  // Woken while running, twice for the same library: one window, its answer once.
  Request(trip, "RES");
  EXPECT_EQ(Wake(), "sent 0");
  EXPECT_EQ(Wake(), "sent 0");
  CloseWithNo();
  EXPECT_EQ(Got(), "got 1027 0 0");
  EXPECT_EQ(AnswerByte(), "0");
  Keys("Symvar2.0", "ctrl+F4");
  EXPECT_FALSE(Focus("Confirm", 5)) << "a second request brought the same window to the front";
  EXPECT_EQ(Got(500ms), "(none)");

  // A missing file, a folder, another extension: nothing opens, nothing answers.
  for (const std::string& path : {Folder + "Missing.Symvar", Folder, Folder + "Other.txt"}) {
    Request(path, "NAND2");
    EXPECT_EQ(Wake(), "sent 0");
    Keys("Symvar2.0", "ctrl+F4");
    EXPECT_FALSE(Focus("Confirm", 5)) << "no window to close: " << path;
    EXPECT_EQ(Got(500ms), "(none)") << path;
  }

  // A library opened with File > Open (not by the round trip) answers nothing.
  RemoveBlocks();
  Keys("Symvar2.0", "ctrl+n");
  CloseWithNo();
  EXPECT_EQ(Got(1500ms), "(none)") << "no round trip, no answer";

  Keys("Symvar2.0", "alt+F4");
  const std::optional<int> status = WaitFor(editor, 20s);
  ASSERT_TRUE(status) << "the editor did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
}  // namespace symvar
