// The built program on a virtual X display: a component selected with the mouse,
// the object popup opened with the right button and its Properties chosen, the
// component dialog up; then the sheet options by their key. Pictures of both
// dialogs are kept under the build's tests folder for a look.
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

namespace schematic {
namespace {

using namespace std::chrono_literals;

using ToldanPropertiesDisplayTest = ToldanRealDisplayTest;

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
  ASSERT_TRUE(StartEditor(path));
  QImage picture;
  const std::optional<QRect> area = WaitForCanvas(picture);
  ASSERT_TRUE(area) << "no sheet on the display";

  TToldanCon opened;
  opened.LoadFromFile(folder.string() + "/", name);
  ASSERT_NE(opened.GetSheet(), nullptr);
  const std::string at = TSheetPixels(picture, *area, *opened.GetSheet())(middle);

  ASSERT_TRUE(FocusEditor());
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
  Grab().save(QString::fromStdString((pictures / "toldan_component_dialog.png").string()));
  EXPECT_TRUE(component) << "the component dialog did not come up from the popup";
  ASSERT_TRUE(XdoTool("key Escape"));
  std::this_thread::sleep_for(500ms);

  // The sheet options by their single key.
  ASSERT_TRUE(FocusEditor());
  ASSERT_TRUE(XdoTool("mousemove " + at));
  ASSERT_TRUE(XdoTool("key o"));
  const bool options = WindowComesUp("Document|Options");
  std::this_thread::sleep_for(700ms);
  Grab().save(QString::fromStdString((pictures / "toldan_sheet_options_dialog.png").string()));
  EXPECT_TRUE(options) << "the sheet options dialog did not come up";
  ASSERT_TRUE(XdoTool("key Escape"));
  std::this_thread::sleep_for(300ms);

  EXPECT_TRUE(CloseEditor()) << "the editor did not close";
}

}  // namespace
}  // namespace schematic
