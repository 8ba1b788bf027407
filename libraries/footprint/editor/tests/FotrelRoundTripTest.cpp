// The footprint round trip between real processes on one virtual X display: the
// built footprint editor, driven by its keys with xdotool, and the link layer's
// peer program in the board editor's place (listening as the board editor's
// window, writing the request's blocks, sending the wake-up message and reading
// the answer).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/tests/EditorRoundTrip.h"

namespace fotrel {
namespace {

using namespace std::chrono_literals;

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// The peer plays the board editor; its request leaves the answer byte 0.
class FotrelRoundTripTest : public suite_testing::EditorRoundTripTest {
 protected:
  FotrelRoundTripTest()
      : EditorRoundTripTest({std::string(SUITE_PROGRAM_DIR) + "/Fotrel", "TMainForm", "Fotrel2.0", "TMainForm",
                             "Brevan2.0", "FotrelMapName", "FotrelMapFilePath", "BrevanMapUpdateLib", "", 1026}) {}
  void SetUp() override {
    EditorRoundTripTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::filesystem::copy_file(kSample, Folder + "Temp.Fotrel");
    std::filesystem::copy_file(kSample, Folder + "Arg.Fotrel");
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
  EXPECT_EQ(Wake(), "sent 0");
  Keys("Fotrel2.0", "ctrl+F4");
  Keys("Confirm", "n");
  EXPECT_EQ(Got(), "got 1027 0 0");
  EXPECT_EQ(AnswerByte(), "0");

  // Saved, then a second request for the open library: the same window, its answer 0 again.
  Request(trip, "DIP14");
  EXPECT_EQ(Wake(), "sent 0");
  SaveAfterAClose(trip);
  EXPECT_EQ(Wake(), "sent 0");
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
    EXPECT_EQ(Wake(), "sent 0");
    Keys("Fotrel2.0", "ctrl+F4");
    EXPECT_FALSE(Focus("Confirm", 5)) << "no window to close: " << path;
    EXPECT_EQ(Got(500ms), "(none)") << path;
  }

  // Exit with the round-trip library open and saved: its window's close answers 1.
  Request(trip, "DIP14");
  EXPECT_EQ(Wake(), "sent 0");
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
