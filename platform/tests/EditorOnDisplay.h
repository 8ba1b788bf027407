#pragma once
// What the tests of the built editors on a virtual X display share: waiting for
// the main window that the link layer finds by its class and caption, the input
// focus and keys given to a top-level window by its title with xdotool (there is
// no window manager on the display), the second start that ends at once and the
// clean end on a termination request.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/InstanceLock.h"
#include "platform/LinkEndpoint.h"
#include "platform/tests/VirtualDisplay.h"

namespace suite_testing {

class EditorOnDisplayTest : public VirtualDisplayTest {
 protected:
  // The window of that class and caption once the link layer finds it (at most
  // 15 s); nullopt when it did not come up or the editor ended first.
  std::optional<platform::LinkPeer> WaitForLinkWindow(pid_t editor, const std::string& windowClass,
                                                      const std::string& caption) {
    using namespace std::chrono_literals;
    for (int tries = 0; tries < 300; ++tries) {
      if (WaitFor(editor, 0ms)) return std::nullopt;
      if (auto window = platform::LinkPeer::Find(windowClass, caption)) return window;
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

  // Finds xdotool; skips the test without it (check IsSkipped() after the call).
  void RequireXdotool() {
    Xdotool = FindProgram("xdotool");
    if (!Xdotool) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
  }
  // Gives the input focus to the top-level window of that title; false when none shows.
  bool Focus(const std::string& title, int tries = 30) {
    using namespace std::chrono_literals;
    for (; tries > 0; --tries) {
      const pid_t pid =
          SpawnProcess({*Xdotool, "search", "--onlyvisible", "--name", "^" + title + "$", "windowfocus", "--sync"},
                       {"DISPLAY=" + Display});
      const std::optional<int> status = WaitForProcess(pid, 10s);
      if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) {
        std::this_thread::sleep_for(200ms);
        return true;
      }
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  // Keys (xdotool's names) typed into the window of that title: the editor's main
  // window or a question it asks over it.
  void Keys(const std::string& title, const std::string& keys) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(Focus(title)) << "no window " << title;
    const pid_t pid = SpawnProcess({*Xdotool, "key", "--delay", "80", keys}, {"DISPLAY=" + Display});
    EXPECT_TRUE(WaitForProcess(pid, 10s));
    std::this_thread::sleep_for(500ms);
  }

  // A second start of the command ends at once and well, and the first copy keeps running.
  void ExpectSecondStartEnds(const std::vector<std::string>& command, pid_t first) {
    using namespace std::chrono_literals;
    const pid_t second = StartOnDisplay(command);
    ASSERT_GT(second, 0);
    const std::optional<int> status = WaitFor(second, 10s);
    ASSERT_TRUE(status) << "the second copy did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_FALSE(WaitFor(first, 300ms)) << "the first copy must keep running";
  }
  // A termination request ends the editor well, with its instance lock free and
  // its link socket gone.
  void ExpectTerminatesCleanly(pid_t editor, const std::string& lockName, const std::string& windowClass,
                               const std::string& caption) {
    using namespace std::chrono_literals;
    ASSERT_EQ(::kill(editor, SIGTERM), 0);
    const std::optional<int> status = WaitFor(editor, 20s);
    ASSERT_TRUE(status) << "the editor did not close";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    if (WIFEXITED(*status)) {
      EXPECT_EQ(WEXITSTATUS(*status), 0);
    }
    EXPECT_EQ(platform::InstanceLock::Acquire(lockName).State(), platform::InstanceState::kFirst) << "the lock is free";
    EXPECT_FALSE(platform::LinkPeer::Find(windowClass, caption)) << "the link socket is gone";
  }

  std::optional<std::string> Xdotool;
};

}  // namespace suite_testing
