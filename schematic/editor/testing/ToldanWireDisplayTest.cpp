// The built program on a virtual X display drawing a wire as a user does: the
// Place menu opened with the mouse, the wire's two clicks and the right button
// sent by xdotool to its window at the pins of two components, Ctrl+S; the saved
// sheet read back holds the wire with both ends on the pins.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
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
#include "schematic/model/Wire.h"

namespace schematic {
namespace {

using namespace std::chrono_literals;

// A component of one part with one pin whose electrical end is at the point.
void AddOnePinComponent(TBaseToldanDataBase& sheet, const TPoint& pinEnd, const char* designator) {
  TPart part;
  TPin pin;
  pin.SetLocation(pinEnd);
  part.AddCopyPin(&pin);
  TSchComponent component;
  component.AddPartCopy(&part);
  component.SetPartCount(1);
  component.SetCurrentPart(1);
  component.GetDesignatorText().SetText(designator);
  sheet.AddComponent(&component);
}

class ToldanWireDisplayTest : public suite_testing::VirtualDisplayTest {
 protected:
  // xdotool on the test's display; true when it succeeded.
  bool XdoTool(const std::string& arguments) const {
    const std::string command = "DISPLAY=" + Display + " xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
};

TEST_F(ToldanWireDisplayTest, DrawsAWireBetweenTwoPinsFromMouseEventsAndSavesIt) {
  if (!suite_testing::FindProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  const std::filesystem::path folder = Runtime / "sheets";
  std::filesystem::create_directories(folder);
  const std::string name = "TwoPins.Toldan";
  const TPoint pin1{30000000, 40000000};
  const TPoint pin2{80000000, 40000000};
  {
    TBaseToldanDataBase sheet;
    AddOnePinComponent(sheet, pin1, "R1");
    AddOnePinComponent(sheet, pin2, "R2");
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

  // Where the canvas is on the display, once the picture settled.
  ::setenv("DISPLAY", Display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char program[] = "toldan_display_tests";
  static char* argv[] = {program, nullptr};
  QGuiApplication application(argc, argv);
  QImage picture;
  std::optional<QRect> area;
  for (int tries = 0; tries < 40; ++tries) {
    std::this_thread::sleep_for(500ms);
    const QImage next = application.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const bool settled = next == picture;
    picture = next;
    area = FindCanvas(picture);
    if (settled && area) break;
  }
  ASSERT_TRUE(area) << "no sheet on the display";

  // The pins' pixels at the fit view the editor opened the sheet with: the
  // canvas's left edge is the sheet's left side, the sheet's top border row its top.
  TToldanCon opened;
  opened.LoadFromFile(folder.string() + "/", name);
  ASSERT_NE(opened.GetSheet(), nullptr);
  const TToldanDataBase& layout = *opened.GetSheet();
  int borderRow = area->top();
  while (borderRow < area->bottom() && At(picture, area->left() + area->width() / 2, borderRow) != kBorder)
    ++borderRow;
  const double scale = area->width() / (static_cast<double>(layout.GetSheetRight()) - layout.GetSheetLeft());
  auto pixelOf = [&](const TPoint& p) {
    const long x = area->left() + std::lround((p.X - static_cast<double>(layout.GetSheetLeft())) * scale);
    const long y = borderRow + std::lround((layout.GetSheetTop() - static_cast<double>(p.Y)) * scale);
    return std::to_string(x) + " " + std::to_string(y);
  };

  ASSERT_TRUE(XdoTool("search --sync --name Toldan2.0 windowfocus --sync"));
  std::this_thread::sleep_for(300ms);
  // Place > Wire with the mouse: the menu bar's "Place", then its sixth item
  // (the menu's layout on this display: no window manager, the default font).
  ASSERT_TRUE(XdoTool("mousemove 241 8 click 1"));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(XdoTool("mousemove 263 139"));
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(XdoTool("click 1"));
  std::this_thread::sleep_for(500ms);
  for (const TPoint& pin : {pin1, pin2}) {
    ASSERT_TRUE(XdoTool("mousemove " + pixelOf(pin)));
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(XdoTool("mousemove_relative 1 0 mousemove_relative -- -1 0"));
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(XdoTool("click 1"));
    std::this_thread::sleep_for(300ms);
  }
  // The right button twice: the wire tool ends.
  ASSERT_TRUE(XdoTool("click --repeat 2 --delay 200 3"));
  std::this_thread::sleep_for(300ms);
  const auto written = std::filesystem::last_write_time(path);
  ASSERT_TRUE(XdoTool("key ctrl+s"));
  for (int tries = 0; tries < 100 && std::filesystem::last_write_time(path) == written; ++tries)
    std::this_thread::sleep_for(100ms);
  EXPECT_NE(std::filesystem::last_write_time(path), written) << "the sheet was not saved";

  window.reset();
  ASSERT_EQ(::kill(toldan, SIGTERM), 0);
  EXPECT_TRUE(WaitFor(toldan, 30s)) << "the editor did not close";

  TToldanCon saved;
  saved.LoadFromFile(folder.string() + "/", name);
  ASSERT_NE(saved.GetSheet(), nullptr);
  const TToldanDataBase& sheet = *saved.GetSheet();
  EXPECT_EQ(sheet.GetComponentCount(), 2);
  ASSERT_EQ(sheet.GetWireCount(), 1) << "no wire was drawn";
  const TWire& wire = *sheet.GetWire(0);
  ASSERT_GE(wire.GetSegmentCount(), 1);
  const TPoint start = wire.GetSegment(0)->GetStartPoint();
  const TPoint end = wire.GetSegment(wire.GetSegmentCount() - 1)->GetEndPoint();
  EXPECT_TRUE((start == pin1 && end == pin2) || (start == pin2 && end == pin1))
      << "wire from (" << start.X << ", " << start.Y << ") to (" << end.X << ", " << end.Y << ")";
}

}  // namespace
}  // namespace schematic
