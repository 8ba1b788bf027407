// The built program on a virtual X display (Xvfb): started on the sample board, it
// is found by its window class and caption through the link layer; a second start
// ends at once and leaves the first alone; a termination request closes it
// cleanly, with its instance lock and its link socket gone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/InstanceLock.h"
#include "platform/LinkEndpoint.h"
#include "platform/tests/VirtualDisplay.h"

namespace {

using namespace std::chrono_literals;

class BrevanDisplayTest : public suite_testing::VirtualDisplayTest {
 protected:
  pid_t StartBrevan(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{std::string(SUITE_PROGRAM_DIR) + "/Brevan"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return StartOnDisplay(argv);
  }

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
