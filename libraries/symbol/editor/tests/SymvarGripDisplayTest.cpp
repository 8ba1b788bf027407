// The built editor on a virtual X display, driven as a user drives it with xdotool:
// on a copy of the sample library, zoomed in with Page Up, a pin and a rectangle are
// placed with the draw toolbar's buttons and clicks on the drawing surface; a click
// inside the rectangle shows its eight grips; its lower right grip is dragged away
// and the drag undone with Ctrl+Z. The library saved with Ctrl+S after each step
// holds the placed pin and rectangle, the reshaped corner, and after the undo the
// rectangle as it was placed. The picture with the grips on the reshaped rectangle
// is kept as tests/symvar_grips.png.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/LinkEndpoint.h"
#include "platform/tests/EditorOnDisplay.h"
#include "schematic/files/SchFileLoader.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"

namespace symvar {
namespace {

using namespace std::chrono_literals;

const std::string kGripSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

// Where the editor's 801 by 587 main window, alone on the 1280 by 900 display, shows
// the draw toolbar's Place Pin and Place Rectangle buttons.
constexpr int kPinButtonX = 456, kRectangleButtonX = 356, kDrawBarY = 64;
// ... and its View menu title and that menu's first item, Fit Document.
constexpr int kViewMenuX = 112, kMenuBarY = 27, kFitDocumentX = 140, kFitDocumentY = 48;
// The grips' colour.
constexpr QRgb kGrip = qRgb(0, 0x80, 0);

// What the first component's parts hold: every pin's location and every rectangle's
// two corners, in the parts' order.
struct TPlaced {
  std::vector<TPoint> Pins;
  std::vector<std::pair<TPoint, TPoint>> Rectangles;
  bool Loaded = false;
};

TPlaced ReadLibrary(const std::filesystem::path& file) {
  TPlaced placed;
  const auto loaded = schematic::files::LoadLibrary(file.parent_path().string() + "/", file.filename().string());
  if (!loaded.Document || loaded.Document->GetComponentCount() < 1) return placed;
  const schematic::TSchComponent& component = *loaded.Document->GetComponent(0);
  for (std::int32_t p = 0; p < component.GetPartListCount(); ++p) {
    const schematic::TPart& part = *component.GetPart(p);
    for (std::int32_t i = 0; i < part.GetPinCount(); ++i) placed.Pins.push_back(part.GetPin(i)->GetLocation());
    for (std::int32_t i = 0; i < part.GetRectangleCount(); ++i)
      placed.Rectangles.emplace_back(part.GetRectangle(i)->GetLocation(), part.GetRectangle(i)->GetCorner());
  }
  placed.Loaded = true;
  return placed;
}

int CountColour(const QImage& image, QRect area, QRgb colour) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) | 0xFF000000u) == colour ? 1 : 0;
  return n;
}

int CountChanged(const QImage& before, const QImage& after, QRect area) {
  int n = 0;
  area = area.intersected(before.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
  return n;
}

// A grip's mark (five pixels wide) shows about the pixel; the corner it marks lies
// on the snap grid, within a pixel or two of where the pointer was.
bool GripNear(const QImage& image, int x, int y) { return CountColour(image, QRect(x - 5, y - 5, 11, 11), kGrip) >= 12; }

class SymvarGripDisplayTest : public suite_testing::EditorOnDisplayTest {
 protected:
  void SetUp() override {
    EditorOnDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RequireXdotool();
    if (IsSkipped()) return;
    Folder = Runtime / "files";
    std::filesystem::create_directories(Folder);
    std::filesystem::copy_file(kGripSample, Folder / "Edit.Symvar");
  }
  void TearDown() override {
    Application.reset();
    EditorOnDisplayTest::TearDown();
  }
  // Runs xdotool with the arguments on the display; true when it succeeded.
  bool Xdo(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), *Xdotool);
    const pid_t pid = suite_testing::SpawnProcess(arguments, {"DISPLAY=" + Display});
    const std::optional<int> status = suite_testing::WaitForProcess(pid, 10s);
    std::this_thread::sleep_for(150ms);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }
  // One key (xdotool's name) to whatever window has the focus.
  void Key(const std::string& key) { EXPECT_TRUE(Xdo({"key", "--delay", "80", key})) << key; }
  void MoveTo(int x, int y) { EXPECT_TRUE(Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)})); }
  void Click() {
    EXPECT_TRUE(Xdo({"click", "1"}));
    std::this_thread::sleep_for(250ms);
  }
  void ClickAt(int x, int y) {
    MoveTo(x, y);
    Click();
  }
  // A toolbar button, the pointer going on to a point of the drawing surface in the
  // same run: resting above the surface with a tool armed, it would pan the view.
  void ToolButton(int x, int y, int backX, int backY) {
    EXPECT_TRUE(Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1", "mousemove",
                     std::to_string(backX), std::to_string(backY)}));
    std::this_thread::sleep_for(250ms);
  }
  // The whole display once it stopped changing.
  QImage Grab() {
    if (!Application) {
      ::setenv("DISPLAY", Display.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      static int argc = 1;
      static char program[] = "symvar_display_tests";
      static char* argv[] = {program, nullptr};
      Application = std::make_unique<QGuiApplication>(argc, argv);
    }
    QImage last;
    for (int tries = 0; tries < 20; ++tries) {
      std::this_thread::sleep_for(300ms);
      QImage next = Application->primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
      if (next == last) break;
      last = std::move(next);
    }
    return last;
  }
  // Saves with Ctrl+S and reads what the file holds.
  TPlaced Saved() {
    const std::filesystem::path file = Folder / "Edit.Symvar";
    std::error_code error;
    const auto before = std::filesystem::last_write_time(file, error);
    Key("ctrl+s");
    for (int tries = 0; tries < 100 && std::filesystem::last_write_time(file, error) == before; ++tries)
      std::this_thread::sleep_for(50ms);
    EXPECT_NE(std::filesystem::last_write_time(file, error), before) << "Ctrl+S wrote nothing";
    std::this_thread::sleep_for(300ms);
    return ReadLibrary(file);
  }

  std::filesystem::path Folder;
  std::unique_ptr<QGuiApplication> Application;
};

TEST_F(SymvarGripDisplayTest, PlacesAPinAndARectangleDragsAGripAndUndoesTheDrag) {
  const pid_t editor = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Symvar", (Folder / "Edit.Symvar").string()});
  ASSERT_GT(editor, 0);
  bool up = false;
  for (int tries = 0; tries < 300 && !up; ++tries) {
    ASSERT_FALSE(WaitFor(editor, 0ms)) << "the editor ended before its window came up";
    up = platform::LinkPeer::Find("TfrmMain", "Symvar2.0").has_value();
    if (!up) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(up);
  // The link socket answers before the window is mapped.
  bool focused = false;
  for (int tries = 0; tries < 60 && !focused; ++tries) {
    focused = Xdo({"search", "--onlyvisible", "--name", "^Symvar2.0$", "windowfocus", "--sync"});
    if (!focused) std::this_thread::sleep_for(250ms);
  }
  ASSERT_TRUE(focused);
  const TPlaced sample = ReadLibrary(kGripSample);
  ASSERT_TRUE(sample.Loaded);

  // The whole sheet through View > Fit Document (the open shows the first component
  // fitted), then zoomed in about the sheet's origin, where the gate lies; 10 mils are
  // about three pixels.
  ClickAt(kViewMenuX, kMenuBarY);
  ClickAt(kFitDocumentX, kFitDocumentY);
  MoveTo(500, 322);
  Key("Prior");
  Key("Prior");
  Key("Prior");
  const QImage opened = Grab();

  // A pin, then a rectangle by two corners, on the empty lower left of the surface.
  const int pinX = 620, pinY = 470;
  const int left = 260, top = 390, right = 380, bottom = 460;
  ToolButton(kPinButtonX, kDrawBarY, pinX, pinY);
  Click();
  Key("Escape");
  ToolButton(kRectangleButtonX, kDrawBarY, left, top);
  Click();
  ClickAt(right, bottom);
  Key("Escape");
  const QImage placed = Grab();
  const QRect box(left, top, right - left + 1, bottom - top + 1);
  EXPECT_GT(CountChanged(opened, placed, box.adjusted(4, 4, -4, -4)), box.width() * box.height() / 2)
      << "no rectangle drawn";
  EXPECT_GT(CountChanged(opened, placed, QRect(pinX - 4, pinY - 30, 100, 34)), 40) << "no pin drawn";

  const TPlaced first = Saved();
  ASSERT_TRUE(first.Loaded);
  ASSERT_EQ(first.Pins.size(), sample.Pins.size() + 1);
  ASSERT_EQ(first.Rectangles.size(), sample.Rectangles.size() + 1);
  const auto [corner1, corner2] = first.Rectangles.back();
  // The first press gave the upper left corner, the second the lower right one, on
  // the snap grid of 100,000; the size across gives the units of a pixel, which the
  // height matches within two grid steps.
  EXPECT_LT(corner1.X, corner2.X);
  EXPECT_GT(corner1.Y, corner2.Y);
  for (const TPoint& corner : {corner1, corner2}) {
    EXPECT_EQ(corner.X % 100000, 0);
    EXPECT_EQ(corner.Y % 100000, 0);
  }
  const double perPixel = static_cast<double>(corner2.X - corner1.X) / (right - left);
  EXPECT_NEAR(corner1.Y - corner2.Y, (bottom - top) * perPixel, 200000);

  // A click inside selects it: a grip on each corner and each side's middle.
  ClickAt((left + right) / 2, (top + bottom) / 2);
  std::this_thread::sleep_for(600ms);  // no double click with the press below
  const QImage selected = Grab();
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{left, top},
                                                             {right, top},
                                                             {left, bottom},
                                                             {right, bottom},
                                                             {(left + right) / 2, top},
                                                             {(left + right) / 2, bottom},
                                                             {left, (top + bottom) / 2},
                                                             {right, (top + bottom) / 2}})
    EXPECT_TRUE(GripNear(selected, x, y)) << "no grip at " << x << ", " << y;

  // The lower right grip dragged by (70, 40) pixels in steps.
  const int toX = right + 70, toY = bottom + 40;
  MoveTo(right, bottom);
  EXPECT_TRUE(Xdo({"mousedown", "1"}));
  for (int step = 1; step <= 5; ++step) MoveTo(right + 14 * step, bottom + 8 * step);
  EXPECT_TRUE(Xdo({"mouseup", "1"}));
  const QImage dragged = Grab();
  EXPECT_TRUE(GripNear(dragged, toX, toY)) << "no grip on the dragged corner";
  EXPECT_TRUE(GripNear(dragged, left, top)) << "no grip on the corner that stayed";
  EXPECT_TRUE(GripNear(dragged, (left + toX) / 2, toY)) << "no grip on the new bottom's middle";
  EXPECT_FALSE(GripNear(dragged, right, bottom)) << "a grip left on the old corner";
  dragged.save(QString::fromStdString(std::string(SUITE_BINARY_DIR) + "/tests/symvar_grips.png"));
  // A copy for a person to look at, when SUITE_SHOTS names a folder.
  if (const char* shots = std::getenv("SUITE_SHOTS")) dragged.save(QString::fromStdString((std::filesystem::path(shots) / "symvar_grips.png").string()));

  const TPlaced reshaped = Saved();
  ASSERT_EQ(reshaped.Rectangles.size(), first.Rectangles.size());
  EXPECT_EQ(reshaped.Rectangles.back().first, corner1) << "the corner not dragged stays";
  EXPECT_NEAR(reshaped.Rectangles.back().second.X - corner2.X, 70 * perPixel, 200000);
  EXPECT_NEAR(corner2.Y - reshaped.Rectangles.back().second.Y, 40 * perPixel, 200000);

  // Undone: the rectangle as placed, on the surface and in the file; the pin stays.
  Key("ctrl+z");
  const QImage undone = Grab();
  const QRect reach = QRect(left - 8, top - 8, toX - left + 17, toY - top + 17);
  EXPECT_EQ(CountChanged(placed, undone, reach), 0) << "the surface differs from before the selection";
  const TPlaced back = Saved();
  EXPECT_EQ(back.Pins, first.Pins);
  EXPECT_EQ(back.Rectangles, first.Rectangles);

  ASSERT_EQ(::kill(editor, SIGTERM), 0);
  const std::optional<int> status = WaitFor(editor, 20s);
  ASSERT_TRUE(status) << "the editor did not close";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
}  // namespace symvar
