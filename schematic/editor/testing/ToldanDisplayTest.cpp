// The built program on a virtual X display (Xvfb): started on the sample sheet, it
// is found by its window class and caption through the link layer; a second start
// ends at once and leaves the first alone; the sheet's canvas on the display is the
// model's own drawing of the sample at the fit view of a canvas of that size; a
// termination request closes it cleanly, with its instance lock and link socket gone.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/InstanceLock.h"
#include "platform/LinkEndpoint.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtCanvas.h"
#include "platform/tests/VirtualDisplay.h"
#include "schematic/editor/testing/DisplayCanvas.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {
namespace {

using namespace std::chrono_literals;

const std::string kFolder = std::string(SUITE_PROGRAM_DIR) + "/Files/";
const std::string kSample = "Sample.Toldan";

class ToldanDisplayTest : public suite_testing::VirtualDisplayTest {};

TEST_F(ToldanDisplayTest, RunsOnceShowsTheSampleSheetAndClosesCleanly) {
  ASSERT_TRUE(std::filesystem::exists(kFolder + kSample));
  const std::string program = std::string(SUITE_PROGRAM_DIR) + "/Toldan";
  const pid_t toldan = StartOnDisplay({program, kFolder + kSample});
  ASSERT_GT(toldan, 0);
  std::optional<platform::LinkPeer> window;
  for (int tries = 0; tries < 600 && !window; ++tries) {
    ASSERT_FALSE(WaitFor(toldan, 0ms)) << "the editor ended before its window came up";
    window = platform::LinkPeer::Find("TfrmMain", "Toldan2.0");
    if (!window) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(window) << "no window of class TfrmMain with caption Toldan2.0";
  EXPECT_FALSE(platform::LinkPeer::Find("TfrmMain", "Toldan2.0 ")) << "the caption is exact";
  EXPECT_EQ(platform::InstanceLock::Acquire("Toldan").State(), platform::InstanceState::kAlreadyRunning);

  const pid_t second = StartOnDisplay({program, kFolder + kSample});
  ASSERT_GT(second, 0);
  const std::optional<int> secondStatus = WaitFor(second, 20s);
  ASSERT_TRUE(secondStatus) << "the second copy did not end";
  EXPECT_TRUE(WIFEXITED(*secondStatus) && WEXITSTATUS(*secondStatus) == 0);
  EXPECT_FALSE(WaitFor(toldan, 300ms)) << "the first copy must keep running";

  // The display's picture, taken through the window system as a user sees it,
  // once it stopped changing (the window shown, the sheet opened and fitted).
  ::setenv("DISPLAY", Display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char name[] = "toldan_display_tests";
  static char* argv[] = {name, nullptr};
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
  const std::string saved = std::string(SUITE_BINARY_DIR) + "/tests/toldan_display.png";
  picture.save(QString::fromStdString(saved));
  ASSERT_TRUE(area) << "no sheet on the display (picture kept as " << saved << ")";
  EXPECT_GT(area->width(), 400);
  EXPECT_GT(area->height(), 300);

  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  TToldanCon entry;
  entry.LoadFromFile(kFolder, kSample);
  ASSERT_GT(entry.GetSheet()->GetObjectCount(), 0) << "the sample did not load";
  const QImage expected = DrawFitSheet(*entry.GetSheet(), area->width(), area->height());
  const QImage shown = picture.copy(*area);
  int differing = 0, wirePixels = 0;
  const QRgb wire = qRgb(0, 0, 0x80);
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = At(shown, x, y), b = At(expected, x, y);
      const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      differing += d > 32 ? 1 : 0;
      wirePixels += a == wire ? 1 : 0;
    }
  expected.save(QString::fromStdString(std::string(SUITE_BINARY_DIR) + "/tests/toldan_display_expected.png"));
  const int total = shown.width() * shown.height();
  EXPECT_LT(differing, total / 100) << differing << " of " << total << " canvas pixels differ from the model's drawing";
  EXPECT_GT(wirePixels, 2000) << "the sample's wires are not on the canvas";

  window.reset();
  ASSERT_EQ(::kill(toldan, SIGTERM), 0);
  const std::optional<int> status = WaitFor(toldan, 30s);
  ASSERT_TRUE(status) << "the editor did not close";
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
  if (WIFEXITED(*status)) EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_EQ(platform::InstanceLock::Acquire("Toldan").State(), platform::InstanceState::kFirst) << "the lock is free";
  EXPECT_FALSE(platform::LinkPeer::Find("TfrmMain", "Toldan2.0")) << "the link socket is gone";
}

}  // namespace
}  // namespace schematic
