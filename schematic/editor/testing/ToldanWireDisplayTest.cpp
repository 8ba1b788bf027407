// The built program on a virtual X display drawing a wire as a user does: the
// Place menu and its Wire item clicked with the mouse where the menu bar shows
// them, the wire's two clicks and the right button sent by xdotool to its window at
// the pins of two components, Ctrl+S; the saved sheet read back holds the wire with
// both ends on the pins.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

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

using ToldanWireDisplayTest = ToldanRealDisplayTest;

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
  ASSERT_TRUE(StartEditor(path));
  QImage picture;
  const std::optional<QRect> area = WaitForCanvas(picture);
  ASSERT_TRUE(area) << "no sheet on the display";

  TToldanCon opened;
  opened.LoadFromFile(folder.string() + "/", name);
  ASSERT_NE(opened.GetSheet(), nullptr);
  const TSheetPixels pixelOf(picture, *area, *opened.GetSheet());

  ASSERT_TRUE(FocusEditor());
  std::this_thread::sleep_for(300ms);
  // Place > Wire with the mouse, where the menu bar and the menu show them.
  ASSERT_TRUE(ClickMenu("Place"));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(ClickMenu("PlaceWire1"));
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

  EXPECT_TRUE(CloseEditor()) << "the editor did not close";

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
