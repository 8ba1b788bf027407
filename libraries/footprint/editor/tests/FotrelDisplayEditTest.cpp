// The built program on a virtual X display, driven as a user drives it with
// xdotool: on a copy of the sample library a line is drawn and a pad placed
// through the Place popup (key P) and clicks on the drawing surface, both seen on
// the display and both undone with Ctrl+Z; the line comes back with Ctrl+Y and a
// click on it selects it, and the display's picture (kept as
// tests/fotrel_handles.png) shows its handles; undone once more and saved with
// Ctrl+S, the file holds what it held.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/LinkEndpoint.h"
#include "platform/tests/EditorOnDisplay.h"

namespace fotrel {
namespace {

using namespace std::chrono_literals;

const std::string kEditSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

class FotrelDisplayEditTest : public suite_testing::EditorOnDisplayTest {
 protected:
  void SetUp() override {
    VirtualDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RequireXdotool();
    if (IsSkipped()) return;
    Folder = Runtime / "files";
    std::filesystem::create_directories(Folder);
    std::filesystem::copy_file(kEditSample, Folder / "Edit.Fotrel");
  }
  // Runs xdotool with the arguments on the display; true when it succeeded.
  bool Xdo(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), *Xdotool);
    const pid_t pid = suite_testing::SpawnProcess(arguments, {"DISPLAY=" + Display});
    const std::optional<int> status = suite_testing::WaitForProcess(pid, 10s);
    std::this_thread::sleep_for(150ms);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }
  // Keys by xdotool's names, separated by spaces.
  void Keys(const std::string& keys) {
    std::vector<std::string> arguments{"key", "--delay", "80"};
    std::size_t start = 0;
    while (start < keys.size()) {
      const std::size_t space = keys.find(' ', start);
      arguments.push_back(keys.substr(start, space == std::string::npos ? std::string::npos : space - start));
      start = space == std::string::npos ? keys.size() : space + 1;
    }
    EXPECT_TRUE(Xdo(arguments)) << keys;
  }
  void ClickAt(int x, int y) {
    EXPECT_TRUE(Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)}));
    EXPECT_TRUE(Xdo({"click", "1"}));
    std::this_thread::sleep_for(200ms);
  }
  // The lines and pads of every footprint of a library file.
  static std::pair<std::int32_t, std::int32_t> Counts(const std::filesystem::path& file) {
    TFotrelDatabase library(0);
    if (!library.LoadFromFile(file.parent_path().string() + "/", file.filename().string())) return {-1, -1};
    std::pair<std::int32_t, std::int32_t> counts{0, 0};
    for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
      counts.first += library.GetFootprint(i)->GetLineCount();
      counts.second += library.GetFootprint(i)->GetPadCount();
    }
    return counts;
  }
  // Saves with Ctrl+S and counts what the file holds.
  std::pair<std::int32_t, std::int32_t> SavedCounts() {
    const std::filesystem::path file = Folder / "Edit.Fotrel";
    std::error_code error;
    const auto before = std::filesystem::last_write_time(file, error);
    Keys("ctrl+s");
    for (int tries = 0; tries < 100 && std::filesystem::last_write_time(file, error) == before; ++tries)
      std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(300ms);
    return Counts(file);
  }

  std::filesystem::path Folder;
};

int CountColour(const QImage& image, QRect area, QRgb colour) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) | 0xFF000000u) == colour ? 1 : 0;
  return n;
}

TEST_F(FotrelDisplayEditTest, DrawsALinePlacesAPadUndoesBothAndShowsHandles) {
  const pid_t fotrel = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Fotrel", (Folder / "Edit.Fotrel").string()});
  ASSERT_GT(fotrel, 0);
  ASSERT_TRUE(WaitForLinkWindow(fotrel, "TMainForm", "Fotrel2.0")) << "the editor's window did not come up";
  // The link socket answers before the window is mapped; on a loaded machine the
  // mapping can take seconds.
  bool focused = false;
  for (int tries = 0; tries < 60 && !focused; ++tries) {
    focused = Xdo({"search", "--onlyvisible", "--name", "^Fotrel2.0$", "windowfocus", "--sync"});
    if (!focused) std::this_thread::sleep_for(250ms);
  }
  ASSERT_TRUE(focused);


  // The display's pictures are taken through the window system as a user sees them.
  ::setenv("DISPLAY", Display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char appName[] = "fotrel_display_tests";
  static char* argv[] = {appName, nullptr};
  QGuiApplication application(argc, argv);
  const auto grab = [&] {
    std::this_thread::sleep_for(400ms);
    return application.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  };
  TFotrelDatabase sample(0);
  ASSERT_TRUE(sample.LoadFromFile(std::filesystem::path(kEditSample).parent_path().string() + "/",
                                  std::filesystem::path(kEditSample).filename().string()));
  const board::TLayer* top = sample.GetLayerStack().GetLayer(board::kTopLayer);
  ASSERT_NE(top, nullptr);
  const platform::TColor c = board::ToCanvasColor(top->GetColor());
  const QRgb copper = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);

  // Points on the lower part of the drawing surface, away from the footprint.
  const int y = 640, x1 = 620, x2 = 860, padX = 960;
  const QRect lineArea(x1 + 20, y - 2, x2 - x1 - 40, 5), padArea(padX - 8, y - 8, 17, 17);
  const int lineBefore = CountColour(grab(), lineArea, copper);
  // Place > Line is the fourth item of the Place popup, Place > Pad the first.
  EXPECT_TRUE(Xdo({"mousemove", "--sync", std::to_string(x1), std::to_string(y)}));
  Keys("p");
  Keys("Down Down Down Down Return");
  ClickAt(x1, y);
  ClickAt(x2, y);
  Keys("Escape");
  Keys("p");
  Keys("Down Return");
  ClickAt(padX, y);
  Keys("Escape");
  QImage picture = grab();
  EXPECT_GT(CountColour(picture, lineArea, copper), lineBefore + 150) << "no line drawn";
  EXPECT_GT(CountColour(picture, padArea, copper), 60) << "no pad placed";

  Keys("ctrl+z");
  Keys("ctrl+z");
  picture = grab();
  EXPECT_EQ(CountColour(picture, lineArea, copper), lineBefore) << "the line is still there";
  EXPECT_LT(CountColour(picture, padArea, copper), 10) << "the pad is still there";

  // The line back (the pad's redo stays), then a click on its middle selects it:
  // its handles are dark green squares on both of its ends.
  Keys("ctrl+y");
  ClickAt((x1 + x2) / 2, y);
  picture = grab();
  picture.save(QString::fromStdString(std::string(SUITE_BINARY_DIR) + "/tests/fotrel_handles.png"));
  const QRgb handle = qRgb(0, 0x80, 0);
  EXPECT_GT(CountColour(picture, QRect(x1 - 12, y - 12, 25, 25), handle), 20) << "no handle at the start";
  EXPECT_GT(CountColour(picture, QRect(x2 - 12, y - 12, 25, 25), handle), 20) << "no handle at the end";

  // Undone again and saved: the file holds the library as it was opened.
  Keys("ctrl+z");
  EXPECT_EQ(SavedCounts(), Counts(kEditSample));

  ASSERT_EQ(::kill(fotrel, SIGTERM), 0);
  const std::optional<int> status = WaitFor(fotrel, 20s);
  ASSERT_TRUE(status) << "the editor did not close";
}

}  // namespace
}  // namespace fotrel
