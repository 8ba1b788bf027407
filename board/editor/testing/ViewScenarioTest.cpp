// The view as the user steers it: View > Fit Board (Alt+B) in a wide and a tall
// window, wheel zooms about the pointer, and the board pane's All Components.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMenuBar>
#include <QPoint>
#include <QRect>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "platform/qt/testing/ScenarioSupport.h"

namespace board::testing {
namespace {

// Alt+B shows the whole outline of the sample board with room around it,
// filling the canvas along the side that limits it, whichever way the window
// is shaped.
// The board stands in the middle of the canvas: as much room left as right, and
// above as below, within two pixels (the sample board and the 1,000-part board,
// which starts at the board area's corner, each of another shape than the window).
TEST(ViewScenario, FitBoardShowsTheWholeOutlineWithAMarginInWideAndTallWindows) {
  std::string error;
  const std::string synth = Synth1000BoardFile(error);
  ASSERT_FALSE(synth.empty()) << error;
  const std::string sample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan";
  const struct {
    const char* name;
    const std::string& file;
    int width, height;
  } windows[] = {{"sample board, wide", sample, 1400, 700},
                 {"sample board, tall", sample, 800, 1100},
                 {"1,000-part board, wide", synth, 1400, 700},
                 {"1,000-part board, tall", synth, 800, 1100}};
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    TScenarioOptions options;
    options.Width = window.width;
    options.Height = window.height;
    options.FitBoard = false;
    TScenario s(window.file, options);
    ASSERT_TRUE(s.Open());
    TRect outline{};
    ASSERT_TRUE(s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline));
    s.Key(Qt::Key_B, Qt::AltModifier);
    const QRect canvas = s.Canvas().rect();
    const QPoint a = s.ToWidget({outline.Left, outline.Top}), b = s.ToWidget({outline.Right, outline.Bottom});
    const QRect board = QRect(a, b).normalized();
    // Room of at least 2% of the canvas on every side, and the board at least
    // 80% of the canvas along the side that limits the fit.
    const int dx = canvas.width() / 50, dy = canvas.height() / 50;
    EXPECT_TRUE(canvas.adjusted(dx, dy, -dx, -dy).contains(board))
        << "board " << board.left() << "," << board.top() << " " << board.right() << "," << board.bottom()
        << " on a canvas of " << canvas.width() << "x" << canvas.height();
    EXPECT_GE(std::max(board.width() * 10 / canvas.width(), board.height() * 10 / canvas.height()), 8)
        << board.width() << "x" << board.height() << " on " << canvas.width() << "x" << canvas.height();
    const int left = board.left() - canvas.left(), right = canvas.right() - board.right();
    const int top = board.top() - canvas.top(), bottom = canvas.bottom() - board.bottom();
    EXPECT_LE(std::abs(left - right), 2) << "room left " << left << " px, right " << right << " px";
    EXPECT_LE(std::abs(top - bottom), 2) << "room above " << top << " px, below " << bottom << " px";
  }
}

// A wheel notch away from the user zooms in, towards him out, about the
// pointer: the board point under the pointer stays under it, at pointers off
// the canvas's centre (the cursor's grid snap plays no part).
TEST(ViewScenario, AWheelZoomKeepsThePointUnderThePointer) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  const QRect canvas = s.Canvas().rect();
  const QPoint pixels[] = {{canvas.width() / 4 + 3, canvas.height() / 3 + 1},
                           {canvas.width() * 3 / 4 - 5, canvas.height() * 2 / 3 + 7}};
  for (const QPoint pixel : pixels) {
    // In and out again above the fitted view: a wider view would reach past
    // the world's lower left corner, where the view stops.
    for (const int delta : {120, 120, 120, -120, -120, -120}) {
      SCOPED_TRACE("pixel " + std::to_string(pixel.x()) + "," + std::to_string(pixel.y()) + " delta " +
                   std::to_string(delta));
      const TPoint under = s.ToBoard(pixel);
      const std::int32_t before = s.UnitsPerPixel();
      s.Wheel(under, delta);
      EXPECT_NE(s.UnitsPerPixel(), before) << "the view zoomed";
      const QPoint now = s.ToWidget(under);
      EXPECT_LE((now - pixel).manhattanLength(), 2) << "now at " << now.x() << "," << now.y();
    }
  }
}

// View > Toolbars ticks each toolbar that shows, and View > Status Bar the
// status bar, as the menu shows them when it opens: at start, after each is
// hidden through its item and shown again, and in and out of full screen,
// which hides the standard toolbars without their items.
TEST(ViewScenario, TheToolbarsMenuTicksWhatShows) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  const auto trigger = [&s](std::string_view menu, std::string_view item) { return s.Trigger(menu, item); };
  EXPECT_EQ(platform::testing::ShownPartTickFaults(form.menuBar(), form, trigger,
                                                   {{"View/Toolbars", "PCB Standard", form.GetInitToolbar()},
                                                    {"View/Toolbars", "PCB LayOut", form.GetLayoutToolbar()},
                                                    {"View", "Status Bar", form.statusBar()}}),
            "");
  for (const bool full : {true, false}) {
    ASSERT_TRUE(s.Trigger("View", "Full Screen"));
    ASSERT_NE(form.GetInitToolbar()->isVisibleTo(&form), full);
    EXPECT_NE(platform::testing::TickedWhenOpened(form.menuBar(), "View/Toolbars", "PCB Standard"), full)
        << (full ? "in" : "out of") << " full screen";
  }
}

// The board pane's "All Components" brings the components into the middle of
// the view at the same zoom: the middle of the box around them all stands at
// the canvas's centre (within a pixel), wherever Fit Board had put the outline.
TEST(ViewScenario, AllComponentsInTheBoardPaneCentresTheViewOnThem) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  form.Pane(kBoardPane)->show();
  TScenario::ProcessEvents();
  const TPCBComponentClass* all = s.Board().GetComponentSystem().FindClassByID(0);
  ASSERT_NE(all, nullptr);
  ASSERT_GT(all->GetComponentCount(), 1);
  // Entry 0 holds the free pads.
  TRect box = all->GetComponent(1)->GetBox();
  for (std::int32_t i = 2; i < all->GetComponentCount(); ++i) {
    const TRect& c = all->GetComponent(i)->GetBox();
    box = {std::min(box.Left, c.Left), std::max(box.Top, c.Top), std::max(box.Right, c.Right),
           std::min(box.Bottom, c.Bottom)};
  }
  const TPoint middle{static_cast<std::int32_t>((std::int64_t{box.Left} + box.Right) / 2),
                      static_cast<std::int32_t>((std::int64_t{box.Top} + box.Bottom) / 2)};
  const std::int32_t zoom = s.UnitsPerPixel();
  ChooseBrowserClass(form, 1);
  EXPECT_FALSE(BrowserRows(form).empty());
  const QPoint centre(s.Canvas().width() / 2, s.Canvas().height() / 2);
  const QPoint shown = s.ToWidget(middle);
  EXPECT_LE((shown - centre).manhattanLength(), 2)
      << "the components' middle at " << shown.x() << "," << shown.y() << ", the centre " << centre.x() << ","
      << centre.y();
  EXPECT_EQ(s.UnitsPerPixel(), zoom);
  EXPECT_TRUE(s.CheckScreen("after All Components"));
}

}  // namespace
}  // namespace board::testing
