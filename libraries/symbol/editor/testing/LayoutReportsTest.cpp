// The layout switches, the wheel and the reports through the menus.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QDockWidget>
#include <QMenuBar>
#include <QToolBar>
#include <filesystem>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/qt/testing/ScenarioSupport.h"

namespace symvar::testing {
namespace {

const std::string kLayoutSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

TEST(SymvarLayout, SwitchesAndFullScreen) {
  TSymvarScenario s;
  TfrmMain& f = s.Form();
  EXPECT_EQ(f.GetDockWidth(), 210);
  ASSERT_TRUE(s.Trigger("View/Toolbars", "Symvar Browse"));
  EXPECT_FALSE(f.GetLibraryPanel()->isVisible());
  EXPECT_EQ(f.GetDockWidth(), 1);
  ASSERT_TRUE(s.Trigger("View/Toolbars", "Symvar Browse"));
  EXPECT_EQ(f.GetDockWidth(), 210);
  ASSERT_TRUE(s.Trigger("View", "Status Bar"));
  EXPECT_FALSE(f.GetStatusBarPanel()->isVisible());
  ASSERT_TRUE(s.Trigger("View", "Status Bar"));
  EXPECT_TRUE(f.GetStatusBarPanel()->isVisible());
  // The toolbars switch only with a document.
  ASSERT_TRUE(s.Trigger("View/Toolbars", "Standard"));
  EXPECT_TRUE(f.GetStandardToolbar()->isVisible());

  ASSERT_TRUE(s.Trigger("File", "New"));
  const QRect before = f.geometry();
  ASSERT_TRUE(s.Trigger("View", "Full Screen"));
  EXPECT_EQ(f.GetFullScreen(), 1);
  EXPECT_FALSE(f.GetStandardToolbar()->isVisible());
  EXPECT_FALSE(f.GetDrawToolbar()->isVisible());
  EXPECT_FALSE(f.GetLibraryPanel()->isVisible());
  EXPECT_EQ(f.GetLayout().FormWidth, before.width());
  ASSERT_TRUE(s.Trigger("View", "Full Screen"));
  EXPECT_EQ(f.GetFullScreen(), 0);
  EXPECT_TRUE(f.GetStandardToolbar()->isVisible());
  EXPECT_TRUE(f.GetLibraryPanel()->isVisible());
  EXPECT_EQ(f.GetDockWidth(), 210);
  EXPECT_EQ(f.geometry().size(), before.size());
}

// View > Toolbars ticks each toolbar and the library panel while it shows, and
// View > Status Bar the status bar, as the menu shows them when it opens: before and after each is hidden and shown through its item,
// and in and out of full screen, which hides the toolbars without their items.
TEST(SymvarLayout, TheToolbarsMenuTicksWhatShows) {
  TSymvarScenario s;
  ASSERT_TRUE(s.Trigger("File", "New"));
  TfrmMain& f = s.Form();
  const auto trigger = [&s](std::string_view menu, std::string_view item) { return s.Trigger(menu, item); };
  EXPECT_EQ(platform::testing::ShownPartTickFaults(f.menuBar(), f, trigger,
                                                   {{"View/Toolbars", "Standard", f.GetStandardToolbar()},
                                                    {"View/Toolbars", "Draw Tools", f.GetDrawToolbar()},
                                                    {"View/Toolbars", "Symvar Browse", f.GetLibraryPanel()},
                                                    {"View", "Status Bar", f.GetStatusBarPanel()}}),
            "");
  for (const bool full : {true, false}) {
    ASSERT_TRUE(s.Trigger("View", "Full Screen"));
    ASSERT_NE(f.GetStandardToolbar()->isVisibleTo(&f), full);
    EXPECT_NE(platform::testing::TickedWhenOpened(f.menuBar(), "View/Toolbars", "Standard"), full)
        << (full ? "in" : "out of") << " full screen";
  }
}

// The wheel turned away from the user zooms in, toward the user out.
TEST(SymvarLayout, WheelZooms) {
  TSymvarScenario s(kLayoutSample);
  ASSERT_TRUE(s.Open());
  const auto width = [&] { return s.Frame()->GetViewWindow().Right - s.Frame()->GetViewWindow().Left; };
  const std::int32_t start = width();
  s.Wheel({0, 0}, 120);
  EXPECT_LT(width(), start);
  s.Wheel({0, 0}, -120);
  s.Wheel({0, 0}, -120);
  EXPECT_GT(width(), start);
}

// The reports go to the user's report folder as "Symvar2.txt" and are opened.
TEST(SymvarLayout, ReportsAreWrittenAndOpened) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("symvar-reports-" + std::to_string(getpid()));
  const char* previous = getenv("XDG_DATA_HOME");
  const std::string kept = previous != nullptr ? previous : "";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  {
    TSymvarScenario s(kLayoutSample);
    ASSERT_TRUE(s.Open());
    const std::string report = data.string() + "/Fotrel/Library/Symvar2.txt";
    s.Form().MenuAction("LibraryList1")->trigger();
    ASSERT_EQ(s.DesktopOpened().size(), 1u);
    EXPECT_EQ(s.DesktopOpened()[0], report);
    EXPECT_TRUE(std::filesystem::is_regular_file(report));
    std::filesystem::remove(report);
    s.Form().MenuAction("Component1")->trigger();
    ASSERT_EQ(s.DesktopOpened().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_regular_file(report));
  }
  if (previous != nullptr)
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  std::error_code error;
  std::filesystem::remove_all(data, error);
}

}  // namespace
}  // namespace symvar::testing
