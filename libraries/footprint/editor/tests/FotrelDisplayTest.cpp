// The built program on a virtual X display (Xvfb): started on the sample library,
// it is found by its window class and caption through the link layer; a second
// start ends at once and leaves the first alone; the display's picture shows the
// sheet and the edited footprint's pads; a termination request closes it cleanly,
// with its instance lock and its link socket gone.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/tests/DisplayPicture.h"
#include "platform/tests/EditorOnDisplay.h"

namespace fotrel {
namespace {

using namespace std::chrono_literals;

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

QRgb Pixel(board::TColorValue value) {
  const platform::TColor c = board::ToCanvasColor(value);
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int CountPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xFF000000u) == colour ? 1 : 0;
  return n;
}

class FotrelDisplayTest : public suite_testing::EditorOnDisplayTest {};

TEST_F(FotrelDisplayTest, RunsOnceShowsTheSampleAndClosesCleanly) {
  ASSERT_TRUE(std::filesystem::exists(kSample));
  const pid_t fotrel = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Fotrel", kSample});
  ASSERT_GT(fotrel, 0);
  std::optional<platform::LinkPeer> window = WaitForLinkWindow(fotrel, "TMainForm", "Fotrel2.0");
  ASSERT_TRUE(window) << "no window of class TMainForm with caption Fotrel2.0";
  EXPECT_EQ(platform::InstanceLock::Acquire("FOTREL").State(), platform::InstanceState::kAlreadyRunning);
  ExpectSecondStartEnds({std::string(SUITE_PROGRAM_DIR) + "/Fotrel", kSample}, fotrel);

  const QImage picture = suite_testing::GrabDisplay(Display, "fotrel_display_tests", 1s);
  picture.save(QString::fromStdString(std::string(SUITE_BINARY_DIR) + "/tests/fotrel_display.png"));
  TFotrelDatabase sample(0);
  const std::filesystem::path path(kSample);
  ASSERT_TRUE(sample.LoadFromFile(path.parent_path().string() + "/", path.filename().string()));
  const board::TLayer* top = sample.GetLayerStack().GetLayer(board::kTopLayer);
  ASSERT_NE(top, nullptr);
  EXPECT_GT(CountPixels(picture, Pixel(sample.GetSystemColor().GetWorkspaceStartColor())), 100000) << "no sheet";
  EXPECT_GT(CountPixels(picture, Pixel(top->GetColor())), 2000) << "no pads";

  window.reset();
  ExpectTerminatesCleanly(fotrel, "FOTREL", "TMainForm", "Fotrel2.0");
}

}  // namespace
}  // namespace fotrel
