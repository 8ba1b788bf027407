// The built program on a virtual X display: a component selected with the mouse,
// the object popup opened with the right button and its Properties chosen, the
// component dialog up; then the sheet options by their key. Pictures of both
// dialogs are kept under the build's tests folder for a look.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/LinkEndpoint.h"
#include "platform/ProgramFolder.h"
#include "platform/tests/VirtualDisplay.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/testing/DisplayCanvas.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"

namespace schematic {
namespace {

using namespace std::chrono_literals;

class ToldanPropertiesDisplayTest : public suite_testing::VirtualDisplayTest {
 protected:
  bool XdoTool(const std::string& arguments) const {
    const std::string command = "DISPLAY=" + Display + " xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  // Whether a visible window whose title matches comes up within a few seconds.
  bool WindowComesUp(const std::string& title) const {
    const std::string command =
        "DISPLAY=" + Display + " timeout 10 xdotool search --sync --onlyvisible --name '" + title + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
};

TEST_F(ToldanPropertiesDisplayTest, ComponentPropertiesFromThePopupAndTheSheetOptions) {
  if (!suite_testing::FindProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  const std::filesystem::path folder = Runtime / "sheets";
  std::filesystem::create_directories(folder);
  const std::string name = "OnePart.Toldan";
  // A component of two pins whose ends span a box about its middle.
  const TPoint pin1{30000000, 40000000};
  const TPoint pin2{36000000, 46000000};
  const TPoint middle{33000000, 43000000};
  {
    TBaseToldanDataBase sheet;
    TPart part;
    for (const TPoint& p : {pin1, pin2}) {
      TPin pin;
      pin.SetLocation(p);
      part.AddCopyPin(&pin);
    }
    TSchComponent component;
    component.AddPartCopy(&part);
    component.SetPartCount(1);
    component.SetCurrentPart(1);
    component.GetDesignatorText().SetText("U1");
    component.GetCommentText().SetText("LM358");
    sheet.AddComponent(&component);
    ASSERT_TRUE(testing::SaveSheetFile(sheet, folder.string() + "/", name));
  }
  const std::string path = (folder / name).string();
  const pid_t toldan = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Toldan", path});
  ASSERT_GT(toldan, 0);
  std::optional<platform::LinkPeer> window;
  for (int tries = 0; tries < 600 && !window; ++tries) {
    ASSERT_FALSE(WaitFor(toldan, 0ms)) << "the editor ended before its window came up";
    window = platform::LinkPeer::Find("TfrmMain", "Toldan2.0");
    if (!window) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(window) << "the editor's window did not come up";

  ::setenv("DISPLAY", Display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char program[] = "toldan_display_tests";
  static char* argv[] = {program, nullptr};
  QGuiApplication application(argc, argv);
  auto grab = [&] {
    return application.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  };
  QImage picture;
  std::optional<QRect> area;
  for (int tries = 0; tries < 40; ++tries) {
    std::this_thread::sleep_for(500ms);
    const QImage next = grab();
    const bool settled = next == picture;
    picture = next;
    area = FindCanvas(picture);
    if (settled && area) break;
  }
  ASSERT_TRUE(area) << "no sheet on the display";

  TToldanCon opened;
  opened.LoadFromFile(folder.string() + "/", name);
  ASSERT_NE(opened.GetSheet(), nullptr);
  const TToldanDataBase& layout = *opened.GetSheet();
  int borderRow = area->top();
  while (borderRow < area->bottom() && At(picture, area->left() + area->width() / 2, borderRow) != kBorder)
    ++borderRow;
  const double scale = area->width() / (static_cast<double>(layout.GetSheetRight()) - layout.GetSheetLeft());
  const long x = area->left() + std::lround((middle.X - static_cast<double>(layout.GetSheetLeft())) * scale);
  const long y = borderRow + std::lround((layout.GetSheetTop() - static_cast<double>(middle.Y)) * scale);
  const std::string at = std::to_string(x) + " " + std::to_string(y);

  ASSERT_TRUE(XdoTool("search --sync --name Toldan2.0 windowfocus --sync"));
  std::this_thread::sleep_for(300ms);
  // Select the component, then the popup at the same place and its first item.
  ASSERT_TRUE(XdoTool("mousemove " + at));
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(XdoTool("click 1"));
  std::this_thread::sleep_for(700ms);
  ASSERT_TRUE(XdoTool("click 3"));
  std::this_thread::sleep_for(700ms);
  ASSERT_TRUE(XdoTool("mousemove_relative 30 12"));
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(XdoTool("click 1"));
  const bool component = WindowComesUp("Component");
  std::this_thread::sleep_for(700ms);
  const std::filesystem::path pictures = std::filesystem::path(SUITE_BINARY_DIR) / "tests";
  std::filesystem::create_directories(pictures);
  grab().save(QString::fromStdString((pictures / "toldan_component_dialog.png").string()));
  EXPECT_TRUE(component) << "the component dialog did not come up from the popup";
  ASSERT_TRUE(XdoTool("key Escape"));
  std::this_thread::sleep_for(500ms);

  // The sheet options by their single key.
  ASSERT_TRUE(XdoTool("search --sync --name Toldan2.0 windowfocus --sync"));
  ASSERT_TRUE(XdoTool("mousemove " + at));
  ASSERT_TRUE(XdoTool("key o"));
  const bool options = WindowComesUp("Document|Options");
  std::this_thread::sleep_for(700ms);
  grab().save(QString::fromStdString((pictures / "toldan_sheet_options_dialog.png").string()));
  EXPECT_TRUE(options) << "the sheet options dialog did not come up";
  ASSERT_TRUE(XdoTool("key Escape"));
  std::this_thread::sleep_for(300ms);

  window.reset();
  ASSERT_EQ(::kill(toldan, SIGTERM), 0);
  EXPECT_TRUE(WaitFor(toldan, 30s)) << "the editor did not close";
}

}  // namespace
}  // namespace schematic
