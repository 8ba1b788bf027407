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
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {
namespace {

using namespace std::chrono_literals;

const std::string kFolder = std::string(SUITE_PROGRAM_DIR) + "/Files/";
const std::string kSample = "Sample.Toldan";
constexpr QRgb kCanvasFace = qRgb(0xF0, 0xF0, 0xF0);
constexpr QRgb kBorder = qRgb(0, 0, 0);

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// The canvas on the screen: the sheet's outer border is the longest black line
// with the canvas's face above it, its left end the canvas's left edge (the fit view puts the
// sheet's left side on the canvas's first column); the canvas's face runs from
// just above that line up, down below the sheet and right to the canvas's edges.
std::optional<QRect> FindCanvas(const QImage& picture) {
  int bestRun = 0, borderY = -1, borderX = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0, run = 0; x < picture.width(); ++x) {
      run = At(picture, x, y) == kBorder ? run + 1 : 0;
      // (the desktop's black around the window has no canvas face above it)
      if (run > bestRun && y > 0 && At(picture, x - run + 1, y - 1) == kCanvasFace) {
        bestRun = run;
        borderY = y;
        borderX = x - run + 1;
      }
    }
  if (bestRun < 200) return std::nullopt;
  const int x = borderX, y = borderY - 1;
  int top = y, left = x, right = x;
  while (top > 0 && At(picture, x, top - 1) == kCanvasFace) --top;
  while (left > 0 && At(picture, left - 1, y) == kCanvasFace) --left;
  while (right + 1 < picture.width() && At(picture, right + 1, y) == kCanvasFace) ++right;
  // Below the sheet: down the sheet's left border, then the face under it.
  int bottom = borderY;
  while (bottom + 1 < picture.height() && At(picture, x, bottom + 1) == kBorder) ++bottom;
  while (bottom + 1 < picture.height() && At(picture, x, bottom + 1) == kCanvasFace) ++bottom;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The sample drawn by the model into an image of the canvas's size, at the view
// that fits the whole sheet: its longer side across the canvas, centred the other way.
QImage DrawFitSheet(TToldanDataBase& sheet, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kCanvasFace);
  const double w = width, h = height;
  double left, right, top, bottom;
  const double e = sheet.GetSheetRight() - static_cast<double>(sheet.GetSheetLeft());
  const double f = sheet.GetSheetTop() - static_cast<double>(sheet.GetSheetBottom());
  if (f < e) {
    left = sheet.GetSheetLeft();
    right = sheet.GetSheetRight();
    bottom = sheet.GetSheetBottom() - std::nearbyint((h / w * e - f) / 2);
    top = std::nearbyint(h / w * e) + bottom;
  } else {
    bottom = sheet.GetSheetBottom();
    top = sheet.GetSheetTop();
    left = sheet.GetSheetLeft() - std::nearbyint((w / h * f - e) / 2);
    right = std::nearbyint(w / h * f) + left;
  }
  // The window first, then the canvas size, which sets the scale from it.
  TSchPCBView view;
  view.SetClientSize(width, height);
  view.SetViewArea(left, top, right, bottom);
  view.SetClientSize(width, height);
  SetDrawWindowRect({static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                     static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)});
  {
    platform::QtCanvas canvas(image);
    sheet.DrawTo(&canvas, &view, 0);
    canvas.Flush();
    sheet.DrawTo(nullptr, nullptr, 0);
  }
  ClearDrawWindowRect();
  return image;
}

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
