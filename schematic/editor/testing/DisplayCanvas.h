#pragma once
// What the real-display tests of the schematic editor share: finding the sheet's
// canvas in a picture of the display, the view that fits the whole sheet into a
// canvas of a size (the one the editor opens a sheet with), and the fixture that
// starts the built editor on the test's display and drives it with xdotool.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/LinkEndpoint.h"
#include "platform/qt/QtCanvas.h"
#include "platform/tests/VirtualDisplay.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

constexpr QRgb kCanvasFace = qRgb(0xF0, 0xF0, 0xF0);
constexpr QRgb kBorder = qRgb(0, 0, 0);

inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// The canvas on the screen: the sheet's outer border is the longest black line
// with the canvas's face above it, its left end the canvas's left edge (the fit view puts the
// sheet's left side on the canvas's first column); the canvas's face runs from
// just above that line up, down below the sheet and right to the canvas's edges.
inline std::optional<QRect> FindCanvas(const QImage& picture) {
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

// The window (sheet units) that fits the whole sheet into a canvas of the size: its
// longer side across the canvas, centred the other way.
struct TFitWindow {
  double Left, Top, Right, Bottom;
};
inline TFitWindow FitSheetWindow(const TToldanDataBase& sheet, int width, int height) {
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
  return {left, top, right, bottom};
}

// The view of that window on the canvas: the window first, then the canvas size,
// which sets the scale from it.
inline void SetFitView(TSchPCBView& view, const TToldanDataBase& sheet, int width, int height) {
  const TFitWindow fit = FitSheetWindow(sheet, width, height);
  view.SetClientSize(width, height);
  view.SetViewArea(fit.Left, fit.Top, fit.Right, fit.Bottom);
  view.SetClientSize(width, height);
}

// The sheet drawn by the model into an image of the canvas's size at the fit view.
inline QImage DrawFitSheet(TToldanDataBase& sheet, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kCanvasFace);
  const TFitWindow fit = FitSheetWindow(sheet, width, height);
  const double left = fit.Left, top = fit.Top, right = fit.Right, bottom = fit.Bottom;
  TSchPCBView view;
  SetFitView(view, sheet, width, height);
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

// The pixel of a sheet point at the fit view the editor opened the sheet with: the
// canvas's left edge is the sheet's left side, the sheet's top border row its top.
class TSheetPixels {
 public:
  TSheetPixels(const QImage& picture, const QRect& canvas, const TToldanDataBase& sheet)
      : Left(canvas.left()), SheetLeft(sheet.GetSheetLeft()), SheetTop(sheet.GetSheetTop()) {
    BorderRow = canvas.top();
    while (BorderRow < canvas.bottom() && At(picture, canvas.left() + canvas.width() / 2, BorderRow) != kBorder)
      ++BorderRow;
    Scale = canvas.width() / (static_cast<double>(sheet.GetSheetRight()) - sheet.GetSheetLeft());
  }
  // "x y", as xdotool's mousemove takes it.
  std::string operator()(const TPoint& p) const {
    const long x = Left + std::lround((p.X - SheetLeft) * Scale);
    const long y = BorderRow + std::lround((SheetTop - static_cast<double>(p.Y)) * Scale);
    return std::to_string(x) + " " + std::to_string(y);
  }

 private:
  int Left;
  int BorderRow;
  double SheetLeft, SheetTop;
  double Scale = 1;
};

// The built editor on the test's virtual display.
class ToldanRealDisplayTest : public suite_testing::VirtualDisplayTest {
 protected:
  // (the base ends the editor if it still runs)
  void TearDown() override {
    Window.reset();
    Application.reset();
    suite_testing::VirtualDisplayTest::TearDown();
  }

  // xdotool on the test's display; true when it succeeded.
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
  // Gives the editor's main window the keyboard.
  bool FocusEditor() const { return XdoTool("search --sync --name Toldan2.0 windowfocus --sync"); }

  // Starts the built editor on a sheet file and waits until its main window answers
  // on its link socket.
  ::testing::AssertionResult StartEditor(const std::string& sheetPath) {
    using namespace std::chrono_literals;
    Editor = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Toldan", sheetPath});
    if (Editor <= 0) return ::testing::AssertionFailure() << "the editor did not start";
    for (int tries = 0; tries < 600 && !Window; ++tries) {
      if (WaitFor(Editor, 0ms).has_value()) {
        Editor = -1;
        return ::testing::AssertionFailure() << "the editor ended before its window came up";
      }
      Window = platform::LinkPeer::Find("TfrmMain", "Toldan2.0");
      if (!Window) std::this_thread::sleep_for(50ms);
    }
    if (!Window) return ::testing::AssertionFailure() << "the editor's window did not come up";
    return ::testing::AssertionSuccess();
  }
  // Ends the editor as the desktop does; whether it closed in time.
  bool CloseEditor() {
    Window.reset();
    const pid_t editor = Editor;
    Editor = -1;
    return ::kill(editor, SIGTERM) == 0 && WaitFor(editor, std::chrono::seconds(30)).has_value();
  }

  // A picture of the whole display, through this process's own connection to it.
  QImage Grab() {
    if (!Application) {
      ::setenv("DISPLAY", Display.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      static int argc = 1;
      static char program[] = "toldan_display_tests";
      static char* argv[] = {program, nullptr};
      Application = std::make_unique<QGuiApplication>(argc, argv);
    }
    return Application->primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The sheet's canvas once the picture stopped changing; `picture` is the last one.
  std::optional<QRect> WaitForCanvas(QImage& picture) {
    using namespace std::chrono_literals;
    std::optional<QRect> area;
    for (int tries = 0; tries < 40; ++tries) {
      std::this_thread::sleep_for(500ms);
      const QImage next = Grab();
      const bool settled = next == picture;
      picture = next;
      area = FindCanvas(picture);
      if (settled && area) break;
    }
    return area;
  }

  // Clicks a menu title or an item of the open menu, by its object name ("Place",
  // "PlaceWire1"), at the place the editor's menu bar and Place menu show it on
  // the test's 1280 by 900 display.
  ::testing::AssertionResult ClickMenu(const std::string& name) {
    static const std::map<std::string, std::pair<int, int>> kPlaces = {{"Place", {241, 8}}, {"PlaceWire1", {263, 139}}};
    const auto place = kPlaces.find(name);
    if (place == kPlaces.end()) return ::testing::AssertionFailure() << "no known place for " << name;
    const auto [x, y] = place->second;
    if (!XdoTool("mousemove " + std::to_string(x) + " " + std::to_string(y)))
      return ::testing::AssertionFailure() << "xdotool failed";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (!XdoTool("click 1")) return ::testing::AssertionFailure() << "xdotool failed";
    return ::testing::AssertionSuccess();
  }

  pid_t Editor = -1;
  std::optional<platform::LinkPeer> Window;
  std::unique_ptr<QGuiApplication> Application;
};

}  // namespace schematic
