// The built editor's footprint wizard on a virtual X display: Tools > Wizard
// Component opened from the keyboard and the DIP pages answered with keys sent by
// xdotool; a picture of the pad count page and one of the generated footprint
// are kept (tests/fotrel_wizard_page.png, tests/fotrel_wizard_footprint.png), and
// the saved library holds the new footprint.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/LinkEndpoint.h"
#include "platform/tests/DisplayPicture.h"
#include "platform/tests/EditorOnDisplay.h"

namespace fotrel {
namespace {

using namespace std::chrono_literals;

class WizardDisplayTest : public suite_testing::EditorOnDisplayTest {
 protected:
  void SetUp() override {
    VirtualDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RequireXdotool();
  }
  // Run a helper program on the display; true when it ended well.
  bool RunOnDisplay(const std::vector<std::string>& command) {
    const pid_t pid = suite_testing::SpawnProcess(command, {"DISPLAY=" + Display});
    const std::optional<int> status = suite_testing::WaitForProcess(pid, 15s);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }
  // Gives the input focus to the top-level window whose title matches the
  // pattern (there is no window manager on the display).
  bool Focus(const std::string& pattern) {
    for (int tries = 0; tries < 40; ++tries) {
      if (RunOnDisplay({*Xdotool, "search", "--onlyvisible", "--name", pattern, "windowfocus", "--sync"})) {
        std::this_thread::sleep_for(300ms);
        return true;
      }
      std::this_thread::sleep_for(150ms);
    }
    return false;
  }
  void Keys(const std::string& pattern, const std::vector<std::string>& keys) {
    ASSERT_TRUE(Focus(pattern)) << "no window " << pattern;
    std::vector<std::string> command{*Xdotool, "key", "--delay", "120"};
    command.insert(command.end(), keys.begin(), keys.end());
    EXPECT_TRUE(RunOnDisplay(command));
    std::this_thread::sleep_for(600ms);
  }
  void Type(const std::string& pattern, const std::string& text) {
    ASSERT_TRUE(Focus(pattern)) << "no window " << pattern;
    EXPECT_TRUE(RunOnDisplay({*Xdotool, "type", "--delay", "80", text}));
    std::this_thread::sleep_for(300ms);
  }
  QImage Screenshot(const std::string& name) {
    const std::string path = std::string(SUITE_BINARY_DIR) + "/tests/" + name;
    const QImage picture = suite_testing::GrabDisplay(Display, "fotrel_wizard_display_tests", 300ms);
    EXPECT_TRUE(picture.save(QString::fromStdString(path))) << "no picture " << path;
    return picture;
  }
};

TEST_F(WizardDisplayTest, ADipThroughThePagesByKeys) {
  const std::string folder = (Runtime / "files").string() + "/";
  std::filesystem::create_directories(folder);
  const std::string library = folder + "Wizard.Fotrel";
  std::filesystem::copy_file(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel", library);
  const pid_t fotrel = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Fotrel", library});
  ASSERT_GT(fotrel, 0);
  ASSERT_TRUE(WaitForLinkWindow(fotrel, "TMainForm", "Fotrel2.0")) << "the editor's window did not come up";
  std::this_thread::sleep_for(800ms);

  // Tools, its second item. On a loaded machine the menu may open after the keys
  // that follow it went elsewhere: then the keys are given again, more slowly.
  const std::string page = "^Component [wW]izard";
  bool opened = false;
  for (int attempt = 0; attempt < 4 && !opened; ++attempt) {
    Keys("^Fotrel2.0$", {"alt+t"});
    std::this_thread::sleep_for(std::chrono::seconds(attempt));
    EXPECT_TRUE(RunOnDisplay({*Xdotool, "key", "--delay", "300", "Down", "Return"}));
    opened = Focus(page);
    if (!opened) RunOnDisplay({*Xdotool, "key", "--delay", "200", "Escape", "Escape"});
  }
  ASSERT_TRUE(opened) << "no window " << page;
  Keys(page, {"Return"});  // welcome
  Keys(page, {"Return"});  // kind and unit: the first kind, mil
  Keys(page, {"Return"});  // pad stack
  Keys(page, {"Return"});  // spacing
  Keys(page, {"Return"});  // outline width
  // The pad count page: 8 pads.
  Keys(page, {"ctrl+a"});
  Type(page, "8");
  const QImage countPage = Screenshot("fotrel_wizard_page.png");
  EXPECT_FALSE(countPage.isNull());
  Keys(page, {"Return"});
  // The name page.
  Keys(page, {"ctrl+a"});
  Type(page, "KEYDIP");
  Keys(page, {"Return"});
  Keys(page, {"Return"});  // Finish
  std::this_thread::sleep_for(1s);
  const QImage footprint = Screenshot("fotrel_wizard_footprint.png");
  EXPECT_FALSE(footprint.isNull());

  // Saved, the library holds the footprint the keys asked for.
  const auto before = std::filesystem::last_write_time(library);
  Keys("^Fotrel2.0$", {"ctrl+s"});
  for (int tries = 0; tries < 100 && std::filesystem::last_write_time(library) == before; ++tries)
    std::this_thread::sleep_for(50ms);
  EXPECT_NE(std::filesystem::last_write_time(library), before) << "not saved";
  TFotrelDatabase saved(0);
  ASSERT_TRUE(saved.LoadFromFile(folder, "Wizard.Fotrel"));
  const board::TFootprint* made = nullptr;
  for (std::int32_t i = 0; i < saved.GetFootprintCount(); ++i)
    if (saved.GetFootprint(i)->GetName() == "KEYDIP") made = saved.GetFootprint(i);
  ASSERT_NE(made, nullptr) << "no footprint KEYDIP among " << saved.GetFootprintCount();
  EXPECT_EQ(made->GetPadCount(), 8);
  EXPECT_EQ(made->GetLineCount(), 5);

  ASSERT_EQ(::kill(fotrel, SIGTERM), 0);
  const std::optional<int> status = WaitFor(fotrel, 20s);
  ASSERT_TRUE(status) << "the editor did not close";
  EXPECT_TRUE(WIFEXITED(*status));
}

}  // namespace
}  // namespace fotrel
