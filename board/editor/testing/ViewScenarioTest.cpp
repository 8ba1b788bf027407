// The view as the user steers it: View > Fit Board (Alt+B) in a wide and a tall
// window, wheel zooms about the pointer, the board pane's All Components, and
// the display modes of Tools > PCB Preferences.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QStatusBar>
#include <QToolBar>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "platform/qt/testing/ScreenCheck.h"
#include "platform/qt/QtCanvas.h"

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

// A wheel notch at a pixel that no move reached first (the pointer was there
// when the board opened): the board cursor goes where the pointer points, so
// the pointer stays on the board point it pointed at and is not put back where
// the cursor stood before.
TEST(ViewScenario, AWheelNotchWithNoMoveBeforeZoomsAboutThePointer) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  QWidget& canvas = s.Canvas();
  const QPoint pixel(canvas.width() / 4 + 3, canvas.height() / 3 + 1);
  const TPoint under = s.ToBoard(pixel);
  const std::int32_t before = s.UnitsPerPixel();
  s.Pointer().Clear();
  QWheelEvent wheel(QPointF(pixel), QPointF(canvas.mapToGlobal(pixel)), QPoint(0, 0), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&canvas, &wheel);
  TScenario::ProcessEvents();
  EXPECT_NE(s.UnitsPerPixel(), before) << "the view zoomed";
  EXPECT_LE((s.ToWidget(under) - pixel).manhattanLength(), 2) << "the pointed board point moved on the canvas";
  ASSERT_FALSE(s.Pointer().Moves().empty()) << "the pointer was not put anywhere";
  const QPoint warped = canvas.mapFromGlobal(QPoint(s.Pointer().Pos().X, s.Pointer().Pos().Y));
  // The cursor snaps to the grid: the pointer may move by that step, no more.
  const TPCBBoardOption& option = s.Board().GetBoardOption();
  const std::int32_t snap = std::max(option.GetSnapX(), option.GetSnapY());
  EXPECT_LE((warped - pixel).manhattanLength(), 2 + 2 * snap / s.UnitsPerPixel())
      << "the pointer went from " << pixel.x() << "," << pixel.y() << " to " << warped.x() << "," << warped.y();
  EXPECT_TRUE(s.CheckScreen("wheel with no move before"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.OpenEnds + r.Lists, 0) << r.Text();
}

// Zooms that come back to views drawn before, on the poured 1,000-part board:
// Page Up twice and Page Down twice about a point off the centre (the second
// Page Down back at a view the first Page Up left), Fit Board, Page Up again
// (the view of the first Page Up), a wheel notch in and out, and Fit Board
// once more. Each picture must equal View > Refresh of its view, and the move
// the window system sends where a key zoom put the pointer must change none of
// it; the whole-board check finds the board as it was opened.
TEST(ViewScenario, ZoomsBackToViewsDrawnBeforeShowWhatARefreshShows) {
  std::string error;
  const std::string synth = Synth1000BoardFile(error);
  ASSERT_FALSE(synth.empty()) << error;
  TScenario s(synth);
  ASSERT_TRUE(s.Open());
  const std::string opened = CheckBoard(s.Board()).Text();
  const QRect canvas = s.Canvas().rect();
  const TPoint point = s.ToBoard({canvas.width() * 2 / 5, canvas.height() * 3 / 5});
  s.MoveTo(point);
  const struct {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Keys;
    int Wheel;  // a notch at the point in place of the key
  } steps[] = {
      {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 0},
      {"Page Up again", Qt::Key_PageUp, Qt::NoModifier, 0},
      {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 0},
      {"Page Down again", Qt::Key_PageDown, Qt::NoModifier, 0},
      {"Fit Board", Qt::Key_B, Qt::AltModifier, 0},
      {"Page Up after the fit", Qt::Key_PageUp, Qt::NoModifier, 0},
      {"a wheel notch in", 0, Qt::NoModifier, 120},
      {"a wheel notch out", 0, Qt::NoModifier, -120},
      {"Fit Board again", Qt::Key_B, Qt::AltModifier, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    if (step.Wheel != 0) {
      s.Wheel(point, step.Wheel);
      continue;
    }
    s.Key(step.Key, step.Keys);
    if (step.Key != Qt::Key_B) EXPECT_TRUE(s.CheckWarpedPointerScreen(step.Name));
  }
  EXPECT_GT(s.ScreenStepsChecked(), 9);
  EXPECT_EQ(CheckBoard(s.Board()).Text(), opened);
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

// The rectangle of one part of a scroll bar (an arrow, the trough on either
// side of the thumb, the thumb) as the bar's style lays it out now.
QRect ScrollBarPart(const QScrollBar& bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  option.orientation = bar.orientation();
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.upsideDown = bar.invertedAppearance();
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// One step on the canvas's scroll bars, through the bars' own mouse events:
// a click on an arrow or on the trough beside the thumb, or a drag of the
// thumb by some pixels. The view pans by what the bar moved (a mil a bar
// unit; the vertical bar counts down from the top of the board world) and
// the window shows what a fresh redraw shows; with a route under way
// (Manual Routing from R1's pad, a corner clicked), the route stays drawn.
// Both from a view inside the board world and from Fit Board's, which
// reaches past the world's lower left corner: a step back towards the world
// moves that view too. A page step from less than a page before the world's
// edge (the view first brought there through the bar) takes the view up to the
// edge, where the bar then stands.
TEST(ViewScenario, TheScrollBarsPanTheViewAsAFreshRedrawShowsIt) {
  enum class TWhere { Inside, Fitted, NearFirst, NearLast };
  const struct {
    const char* Name;
    const char* Bar;
    QStyle::SubControl Part;
    int Drag;  // pixels the thumb is dragged by (the part is then the thumb)
    TWhere Where;
    bool Route;
  } rows[] = {
      {"horizontal step right", "sbLeftRight", QStyle::SC_ScrollBarAddLine, 0, TWhere::Inside, false},
      {"horizontal step left", "sbLeftRight", QStyle::SC_ScrollBarSubLine, 0, TWhere::Inside, false},
      {"vertical step down", "sbUpDown", QStyle::SC_ScrollBarAddLine, 0, TWhere::Inside, false},
      {"vertical step up", "sbUpDown", QStyle::SC_ScrollBarSubLine, 0, TWhere::Inside, false},
      {"horizontal page right", "sbLeftRight", QStyle::SC_ScrollBarAddPage, 0, TWhere::Inside, false},
      {"vertical page down", "sbUpDown", QStyle::SC_ScrollBarAddPage, 0, TWhere::Inside, false},
      {"horizontal thumb dragged", "sbLeftRight", QStyle::SC_ScrollBarSlider, 3, TWhere::Inside, false},
      {"vertical thumb dragged", "sbUpDown", QStyle::SC_ScrollBarSlider, -3, TWhere::Inside, false},
      {"fitted view, horizontal step right", "sbLeftRight", QStyle::SC_ScrollBarAddLine, 0, TWhere::Fitted, false},
      {"fitted view, vertical step up", "sbUpDown", QStyle::SC_ScrollBarSubLine, 0, TWhere::Fitted, false},
      {"horizontal step, a route under way", "sbLeftRight", QStyle::SC_ScrollBarAddLine, 0, TWhere::Inside, true},
      {"horizontal page left near the world's left edge", "sbLeftRight", QStyle::SC_ScrollBarSubPage, 0,
       TWhere::NearFirst, false},
      {"horizontal page right near the world's right edge", "sbLeftRight", QStyle::SC_ScrollBarAddPage, 0,
       TWhere::NearLast, false},
      {"vertical page down near the world's bottom edge", "sbUpDown", QStyle::SC_ScrollBarAddPage, 0,
       TWhere::NearLast, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoardFile file("scrolled.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    if (row.Where != TWhere::Fitted) s.ZoomArea(MmPoint(8, 10), MmPoint(32, 24));
    if (row.Route) {
      ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
      s.Click(MmPoint(5.825, 15));
      s.MoveTo(MmPoint(8.89, 15));
      s.Click(MmPoint(8.89, 15));
      s.MoveTo(MmPoint(8.89, 20));
      ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "no route under way";
    }
    auto* bar = s.Canvas().parentWidget()->findChild<QScrollBar*>(row.Bar);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isEnabled());
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    const TImgBrevanFrame& frame = s.Frame();
    // The bar's position where the view's far side meets the world's edge.
    const auto lastPosition = [&] {
      return (1000000000 - (horizontal ? std::int64_t{frame.ViewRight} - frame.ViewLeft
                                       : std::int64_t{frame.ViewTop} - frame.ViewBottom)) /
             10000;
    };
    if (row.Where == TWhere::NearFirst || row.Where == TWhere::NearLast) {
      const int half = bar->pageStep() / 2;
      ASSERT_GT(half, 0);
      bar->setValue(row.Where == TWhere::NearFirst ? half : static_cast<int>(lastPosition()) - half);
      TScenario::ProcessEvents();
      // The view's edges round to the window's pixels: within a mil.
      ASSERT_LE(std::llabs(bar->value() - (row.Where == TWhere::NearFirst ? half : lastPosition() - half)), 1);
    }
    const auto viewAt = [&] { return horizontal ? frame.ViewLeft : frame.ViewTop; };
    const std::int32_t before = viewAt();
    const int valueBefore = bar->value();
    const QPoint at = ScrollBarPart(*bar, row.Part).center();
    if (row.Drag == 0) {
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    } else {
      const QPoint by = horizontal ? QPoint(row.Drag, 0) : QPoint(0, row.Drag);
      QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseMove(bar, at + by);
      QTest::mouseMove(bar, at + 2 * by);
      QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at + 2 * by);
    }
    TScenario::ProcessEvents();
    const int moved = bar->value() - valueBefore;
    EXPECT_NE(moved, 0) << "the bar did not move";
    // Bar down shows lower parts of the board: the view's top goes down.
    const std::int64_t expected = std::int64_t{horizontal ? moved : -moved} * 10000;
    EXPECT_LE(std::llabs(std::int64_t{viewAt()} - before - expected), 10000)
        << "the view moved by " << viewAt() - before << " units, the bar by " << moved << " mils";
    EXPECT_EQ(horizontal ? frame.ViewLeft / 10000 : (1000000000 - frame.ViewTop) / 10000, bar->value())
        << "the bar and the view disagree";
    if (row.Where == TWhere::NearFirst) EXPECT_EQ(bar->value(), 0) << "the view stopped short of the edge";
    if (row.Where == TWhere::NearLast)
      EXPECT_EQ(bar->value(), lastPosition()) << "the view stopped short of the edge";
    if (row.Route) {
      ASSERT_EQ(frame.FirstPointTaken, 1) << "the route did not go on";
      EXPECT_TRUE(s.CheckPendingRouteScreen(row.Name));
      s.Key(Qt::Key_Escape);
      s.Key(Qt::Key_Escape);
    }
    EXPECT_TRUE(s.CheckScreen(row.Name));
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
}


// The menu bar's item `item` of the menu `menu`, or nil.
QAction* MenuBarItem(QMenuBar& bar, const char* menu, const char* item) {
  for (QAction* title : bar.actions())
    if (title->menu() != nullptr && CleanCaption(title->text()) == menu)
      for (QAction* a : title->menu()->actions())
        if (CleanCaption(a->text()) == item) return a;
  return nullptr;
}

// With the cross-hair on the canvas (Manual Routing waiting for its start,
// Edit > Delete waiting for its pick), the pointer leaves the canvas for the
// menu bar and a click there opens the Place menu: while the menu is open and
// after Escape closes it, the canvas shows what View > Refresh draws, pixel
// for pixel, with no cross-hair left where the pointer went out.
TEST(ViewScenario, NoCrossHairStaysWhereThePointerLeftTheCanvasForAMenu) {
  const struct {
    const char* Menu;
    const char* Item;
  } tools[] = {{"Place", "Manual Routing"}, {"Edit", "Delete"}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(std::string(tool.Menu) + " > " + tool.Item);
    TBoardFile file("crosshair.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Trigger(tool.Menu, tool.Item));
    s.MoveTo(MmPoint(20, 16));
    // The last move on the canvas, without the scenario's refresh after it,
    // which would take the cross-hair off.
    QWidget& canvas = s.Canvas();
    QTest::mouseMove(&canvas, s.ToWidget(MmPoint(21, 18)));
    TScenario::ProcessEvents();
    const auto& back = static_cast<platform::QtCanvas&>(s.Frame().BackCanvas());
    ASSERT_FALSE(platform::testing::ComparePictures(platform::testing::GrabShown(canvas), back.Image()).Equal())
        << "no cross-hair on the canvas";
    QMenuBar& bar = *s.Form().menuBar();
    QAction* place = nullptr;
    for (QAction* title : bar.actions())
      if (CleanCaption(title->text()) == "Place") place = title;
    ASSERT_NE(place, nullptr);
    // The pointer goes out over the canvas's edge to the menu's title, and a
    // click there opens the menu.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&canvas, &leave);
    const QPoint title = bar.actionGeometry(place).center();
    QTest::mouseMove(&bar, title);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, title);
    TScenario::ProcessEvents();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "no menu opened";
    platform::testing::FlushPaints();
    const QImage open = platform::testing::GrabShown(canvas);
    QTest::keyClick(menu, Qt::Key_Escape);
    TScenario::ProcessEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stayed open";
    platform::testing::FlushPaints();
    const QImage closed = platform::testing::GrabShown(canvas);
    QAction* refresh = MenuBarItem(bar, "View", "Refresh");
    ASSERT_TRUE(refresh != nullptr && refresh->isEnabled());
    refresh->trigger();
    TScenario::ProcessEvents();
    platform::testing::FlushPaints();
    const QImage fresh = platform::testing::GrabShown(canvas);
    const platform::testing::ScreenDifference whileOpen = platform::testing::ComparePictures(open, fresh);
    EXPECT_TRUE(whileOpen.Equal()) << "the Place menu open: " << whileOpen.Text();
    const platform::testing::ScreenDifference afterClose = platform::testing::ComparePictures(closed, fresh);
    EXPECT_TRUE(afterClose.Equal()) << "the Place menu closed: " << afterClose.Text();
    EXPECT_TRUE(s.CheckScreen("the Place menu closed"));
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
}

// ---------------------------------------------------------- display modes

// The share of the canvas pixels within the board box from `a` to `b` (and
// outside the boxes `leftOut`) that show the colour.
double ColourShare(const TScenario& s, const QImage& picture, TPoint a, TPoint b, QRgb colour,
                   const std::vector<std::pair<TPoint, TPoint>>& leftOut = {}) {
  const QRect area = QRect(s.ToWidget(a), s.ToWidget(b)).normalized().intersected(picture.rect());
  std::vector<QRect> out;
  for (const auto& [c, d] : leftOut) out.push_back(QRect(s.ToWidget(c), s.ToWidget(d)).normalized());
  std::int64_t counted = 0, coloured = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (std::any_of(out.begin(), out.end(), [&](const QRect& r) { return r.contains(x, y); })) continue;
      ++counted;
      if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++coloured;
    }
  return counted > 0 ? static_cast<double>(coloured) / static_cast<double>(counted) : 0.0;
}

// The share of the pixel columns of the board box from `a` to `b` that show the
// colour somewhere.
double ColumnsShowing(const TScenario& s, const QImage& picture, TPoint a, TPoint b, QRgb colour) {
  const QRect area = QRect(s.ToWidget(a), s.ToWidget(b)).normalized().intersected(picture.rect());
  int showing = 0;
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
        ++showing;
        break;
      }
  return area.width() > 0 ? static_cast<double>(showing) / area.width() : 0.0;
}

// Tools > PCB Preferences, the Show / Hide page's radio button, OK.
void SetDisplayMode(TScenario& s, const char* radio) {
  bool clicked = false;
  s.OnDialog([&](QDialog& dialog) {
    clicked = TScenario::ClickChild(dialog, radio);
    TScenario::ClickChild(dialog, "OKButton");
    return static_cast<int>(clicked ? QDialog::Accepted : QDialog::Rejected);
  });
  ASSERT_TRUE(s.Trigger("Tools", "PCB Preferences"));
  s.OnDialog({});
  ASSERT_TRUE(clicked) << radio;
}

// The pours' display mode, the Show / Hide page's "Smart Copper" row, on the
// half-poured board (its GND pour on the top layer from 2 15 to 38 28): Draft
// draws each poured piece as its outline with a one-pixel pen, the hatch lines
// that fill it left out; Hidden draws no poured copper; Final fills it again,
// as it was drawn when the board was opened. The "Polygons" row is the free
// polygons': its Draft leaves the pours filled. After each OK the screen equals
// View > Refresh (the scenario checks it), also after a click that picks a
// piece in Draft and one that lets it go, and the board stays as it was opened.
TEST(ViewScenario, ThePoursDisplayModeDrawsThemFilledAsOutlinesOrNotAtAll) {
  TBoardFile file("display-pour.Brevan", kPouredHalfBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.WaitForRepour());
  const TLayer* top = s.Board().GetLayerStack().GetLayer(kTopLayer);
  ASSERT_NE(top, nullptr);
  const QRgb copper = platform::ToQRgb(ToCanvasColor(top->GetColor()));
  // Within the pour, off its edge and away from R3 and R4 and their clearances;
  // and a band across its upper edge.
  const auto inside = [&](const QImage& picture) {
    return ColourShare(s, picture, MmPoint(3, 16), MmPoint(37, 27), copper,
                       {{MmPoint(7.5, 19.5), MmPoint(12.5, 24.5)}, {MmPoint(27.5, 19.5), MmPoint(32.5, 24.5)}});
  };
  const TPoint edgeA = MmPoint(5, 14.6), edgeB = MmPoint(35, 15.4);
  platform::testing::FlushPaints();
  const QImage opened = platform::testing::GrabShown(s.Canvas());
  ASSERT_GT(inside(opened), 0.6) << "the pour is drawn filled when opened";
  enum TLook { kFilled, kOutline, kNone };
  const struct {
    const char* Radio;
    TLook Look;
  } steps[] = {{"PolygonsRadioGroup1", kFilled},
               {"SmartCopperRadioGroup1", kOutline},
               {"SmartCopperRadioGroup2", kNone},
               {"SmartCopperRadioGroup1", kOutline},
               {"SmartCopperRadioGroup0", kFilled}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Radio);
    SetDisplayMode(s, step.Radio);
    platform::testing::FlushPaints();
    const QImage shown = platform::testing::GrabShown(s.Canvas());
    const double in = inside(shown);
    const double along = ColumnsShowing(s, shown, edgeA, edgeB, copper);
    const double band = ColourShare(s, shown, edgeA, edgeB, copper);
    switch (step.Look) {
      case kFilled: {
        const platform::testing::ScreenDifference d = platform::testing::ComparePictures(shown, opened);
        EXPECT_TRUE(d.Equal()) << "against the board as opened: " << d.Text();
        break;
      }
      case kOutline:
        EXPECT_LT(in, 0.02) << "copper inside the pour's outline";
        EXPECT_GT(along, 0.95) << "the outline along the pour's upper edge";
        EXPECT_LT(band, 0.2) << "a stroke of the pour's width along its upper edge";
        break;
      case kNone:
        EXPECT_EQ(in + band, 0.0) << "copper of a hidden pour";
        break;
    }
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
  // Picks in Draft: a piece of the bare pour, then nothing above it.
  SetDisplayMode(s, "SmartCopperRadioGroup1");
  s.Click(MmPoint(20, 26));
  EXPECT_GT(s.Frame().GetSelectDatabase()->GetObjectCount(), 0) << "a piece of the pour picked";
  s.Click(MmPoint(20, 12));
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 0);
  SetDisplayMode(s, "SmartCopperRadioGroup0");
  SetDisplayMode(s, "PolygonsRadioGroup0");
  EXPECT_EQ(s.DifferencesFromOpened(), "");
}

// A pan with the right button held slides the board as it is drawn: the picture
// just before the release is the one the release then draws of the view the pan
// came to (the sample board's pours and all), but for the cross-hair.
TEST(ViewScenario, ARightButtonPanShowsTheBoardAsTheRedrawWhereItEnds) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  const QPoint start(s.Canvas().width() / 2, s.Canvas().height() / 2);
  s.Wheel(s.ToBoard(start), 120);
  const auto shown = [&s] { return static_cast<platform::QtCanvas&>(s.Frame().WindowCanvas()).Image().copy(); };
  s.Press(s.ToBoard(start), Qt::RightButton);
  for (int i = 1; i <= 20; ++i) s.MoveTo(s.ToBoard(start + QPoint(5 * i, 3 * i)));
  ASSERT_EQ(s.Frame().PanActive, 1) << "no pan under way";
  const QImage panned = shown();
  s.Release(s.ToBoard(start + QPoint(100, 60)), Qt::RightButton);
  const QImage redrawn = shown();
  ASSERT_EQ(panned.size(), redrawn.size());
  const QPoint at(s.Frame().Cursor->GetX(), s.Frame().Cursor->GetY());
  std::vector<QRect> excluded = platform::testing::CrossHairBands(at, redrawn.size());
  excluded.push_back(QRect(at - QPoint(16, 16), QSize(33, 33)));
  int differ = 0;
  for (int y = 0; y < redrawn.height(); ++y)
    for (int x = 0; x < redrawn.width(); ++x)
      if (panned.pixel(x, y) != redrawn.pixel(x, y) &&
          std::none_of(excluded.begin(), excluded.end(), [&](const QRect& r) { return r.contains(x, y); }))
        ++differ;
  // Drawn over the wider view, a few edges round onto the pixel beside; a layer
  // missing from the pan's picture differs over most of the canvas.
  EXPECT_LT(differ, 200) << "pixels of the pan's picture unlike the redraw where it ended";
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

}  // namespace
}  // namespace board::testing
