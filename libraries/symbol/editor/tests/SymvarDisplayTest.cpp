// The built program on a virtual X display (Xvfb): started on the sample library,
// it is found by its window class and caption through the link layer; a second
// start ends at once and leaves the first alone; the display's picture is kept; a
// termination request closes it cleanly, with its instance lock and its link
// socket gone. Then the symbol round trip between real processes: the editor
// driven by its keys with xdotool, and the link layer's peer program in the
// schematic editor's place (listening as its window, writing the request's
// blocks, sending the wake-up message and reading the answer).
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/tests/DisplayPicture.h"
#include "platform/tests/EditorRoundTrip.h"

namespace symvar {
namespace {

using namespace std::chrono_literals;

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";
const std::string kProgram = std::string(SUITE_PROGRAM_DIR) + "/Symvar";

class SymvarDisplayTest : public suite_testing::EditorOnDisplayTest {};

TEST_F(SymvarDisplayTest, RunsOnceShowsTheSampleAndClosesCleanly) {
  ASSERT_TRUE(std::filesystem::exists(kSample));
  const std::string library = (Runtime / "Sample.Symvar").string();
  std::filesystem::copy_file(kSample, library);
  const pid_t editor = StartOnDisplay({kProgram, library});
  ASSERT_GT(editor, 0);
  std::optional<platform::LinkPeer> window = WaitForLinkWindow(editor, "TfrmMain", "Symvar2.0");
  ASSERT_TRUE(window) << "no window of class TfrmMain with caption Symvar2.0";
  EXPECT_EQ(platform::InstanceLock::Acquire("Symvar").State(), platform::InstanceState::kAlreadyRunning);

  ExpectSecondStartEnds({kProgram, library}, editor);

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

  const QImage picture = suite_testing::GrabDisplay(Display, "symvar_display_tests", 1500ms);
  EXPECT_TRUE(picture.save(QString::fromStdString(std::string(SUITE_BINARY_DIR) + "/tests/symvar_display.png")));
  // A copy for a person to look at, when SUITE_SHOTS names a folder.
  if (const char* shots = std::getenv("SUITE_SHOTS")) picture.save(QString::fromStdString((std::filesystem::path(shots) / "symvar_display.png").string()));
  // Not a blank screen: the window's menus, panel and document are there.
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(dark, 500);

  window.reset();
  ExpectTerminatesCleanly(editor, "Symvar", "TfrmMain", "Symvar2.0");
}

// The peer plays the schematic editor; its request leaves 7 in the answer byte,
// which the editor's answer replaces.
class SymvarRoundTripTest : public suite_testing::EditorRoundTripTest {
 protected:
  SymvarRoundTripTest()
      : EditorRoundTripTest({kProgram, "TfrmMain", "Symvar2.0", "TfrmMain", "Toldan2.0", "SymvarMapName",
                             "SymvarMapFilePath", "ToldanMapUpdateLib", "\x07", 1025}) {}
  void SetUp() override {
    EditorRoundTripTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::filesystem::copy_file(kSample, Folder + "Temp.Symvar");
    std::filesystem::copy_file(kSample, Folder + "Arg.Symvar");
    std::filesystem::copy_file(kSample, Folder + "Other.txt");
  }
  // Closes the active document with ctrl+F4 and answers the question No.
  void CloseWithNo() {
    Keys("Symvar2.0", "ctrl+F4");
    Keys("Confirm", "n");
  }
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
