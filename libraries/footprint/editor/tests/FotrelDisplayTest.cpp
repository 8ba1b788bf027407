// The built program on a virtual X display (Xvfb): started on the sample library,
// it is found by its window class and caption through the link layer; a second
// start ends at once and leaves the first alone; the display's picture shows the
// sheet and the edited footprint's pads; a termination request closes it cleanly,
// with its instance lock and its link socket gone.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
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
#include "platform/InstanceLock.h"
#include "platform/LinkEndpoint.h"
#include "platform/tests/VirtualDisplay.h"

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

class FotrelDisplayTest : public suite_testing::VirtualDisplayTest {};

TEST_F(FotrelDisplayTest, RunsOnceShowsTheSampleAndClosesCleanly) {
  ASSERT_TRUE(std::filesystem::exists(kSample));
  const pid_t fotrel = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Fotrel", kSample});
  ASSERT_GT(fotrel, 0);
  std::optional<platform::LinkPeer> window;
  for (int tries = 0; tries < 300 && !window; ++tries) {
    ASSERT_FALSE(WaitFor(fotrel, 0ms)) << "the editor ended before its window came up";
    window = platform::LinkPeer::Find("TMainForm", "Fotrel2.0");
    if (!window) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(window) << "no window of class TMainForm with caption Fotrel2.0";
  EXPECT_EQ(platform::InstanceLock::Acquire("FOTREL").State(), platform::InstanceState::kAlreadyRunning);

  const pid_t second = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Fotrel", kSample});
  ASSERT_GT(second, 0);
  const std::optional<int> secondStatus = WaitFor(second, 10s);
  ASSERT_TRUE(secondStatus) << "the second copy did not end";
  EXPECT_TRUE(WIFEXITED(*secondStatus) && WEXITSTATUS(*secondStatus) == 0);
  EXPECT_FALSE(WaitFor(fotrel, 300ms)) << "the first copy must keep running";

  // The display's picture, taken through the window system as a user sees it.
  ::setenv("DISPLAY", Display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char name[] = "fotrel_display_tests";
  static char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  std::this_thread::sleep_for(1s);
  const QImage picture = application.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  picture.save(QString::fromStdString(std::string(SUITE_BINARY_DIR) + "/tests/fotrel_display.png"));
  TFotrelDatabase sample(0);
  const std::filesystem::path path(kSample);
  ASSERT_TRUE(sample.LoadFromFile(path.parent_path().string() + "/", path.filename().string()));
  const board::TLayer* top = sample.GetLayerStack().GetLayer(board::kTopLayer);
  ASSERT_NE(top, nullptr);
  EXPECT_GT(CountPixels(picture, Pixel(sample.GetSystemColor().GetWorkspaceStartColor())), 100000) << "no sheet";
  EXPECT_GT(CountPixels(picture, Pixel(top->GetColor())), 2000) << "no pads";

  window.reset();
  ASSERT_EQ(::kill(fotrel, SIGTERM), 0);
  const std::optional<int> status = WaitFor(fotrel, 20s);
  ASSERT_TRUE(status) << "the editor did not close";
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
  if (WIFEXITED(*status)) {
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }
  EXPECT_EQ(platform::InstanceLock::Acquire("FOTREL").State(), platform::InstanceState::kFirst) << "the lock is free";
  EXPECT_FALSE(platform::LinkPeer::Find("TMainForm", "Fotrel2.0")) << "the link socket is gone";
}

}  // namespace
}  // namespace fotrel
