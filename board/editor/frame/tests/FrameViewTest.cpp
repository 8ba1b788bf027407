#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/display/CursorCross.h"
#include "platform/CursorService.h"
#include "platform/NullCanvas.h"

namespace board {
namespace {

using testing::FrameTest;

// The view window as the frame keeps it.
TRect ViewOf(const TImgBrevanFrame& frame) {
  return TRect{frame.ViewLeft, frame.ViewTop, frame.ViewRight, frame.ViewBottom};
}

// The window shows the box whole with room around it, a twentieth of the box's
// longer side on each side when `room` (Fit Board) and none for the sheet, and
// the box with that room fills one of the window's sides.
void ExpectFitted(const TImgBrevanFrame& frame, const TRect& box, bool room = true) {
  const TRect view = ViewOf(frame);
  const std::int32_t margin = room ? std::max(box.Right - box.Left, box.Top - box.Bottom) / 20 : 0;
  EXPECT_LE(view.Left, box.Left - margin);
  EXPECT_GE(view.Right, box.Right + margin);
  EXPECT_LE(view.Bottom, box.Bottom - margin);
  EXPECT_GE(view.Top, box.Top + margin);
  const bool widthFills = std::abs((view.Right - view.Left) - (box.Right - box.Left + 2 * margin)) <= 2;
  const bool heightFills = std::abs((view.Top - view.Bottom) - (box.Top - box.Bottom + 2 * margin)) <= 2;
  EXPECT_TRUE(widthFills || heightFills);
}

TEST_F(FrameTest, FitsToTheOutlineElseMechanical8ElseTheContentElseTheSheet) {
  // An empty board keeps the stored window.
  Frame->ZoomToBoard();
  const TPCBBoardOption& option = Db().GetBoardOption();
  ExpectFitted(*Frame, TRect{option.GetAreaX(), option.GetAreaY() + option.GetAreaHeight(),
                             option.GetAreaX() + option.GetAreaWidth(), option.GetAreaY()});

  const TPCBLine loose = LineOn(57, {30000000, 30000000}, {34000000, 31000000});
  Db().AddLine(&loose);
  Frame->ZoomToBoard();
  TRect content{0, 0, 0, 0};
  ASSERT_TRUE(Db().GetContentBox(content));
  ExpectFitted(*Frame, content);

  const TPCBLine frameLine = LineOn(56, {20000000, 20000000}, {60000000, 50000000});
  Db().AddLine(&frameLine);
  Frame->ZoomToBoard();
  TRect mechanical{0, 0, 0, 0};
  ASSERT_TRUE(Db().GetPlanarSystem().GetLayerBox(56, mechanical));
  ExpectFitted(*Frame, mechanical);

  Rectangle(*Db().GetBoardSystem().GetBoardOutLine(), {10000000, 10000000}, {12000000, 11000000});
  Frame->ZoomToBoard();
  TRect outline{0, 0, 0, 0};
  ASSERT_TRUE(Db().GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline));
  ExpectFitted(*Frame, outline);

  // Back to the sheet; with the redraw flag 0 nothing is drawn.
  Frame->WindowImage().fill(Qt::red);
  Frame->ZoomToSheet(0);
  EXPECT_EQ(Frame->WindowImage().pixel(5, 5), QColor(Qt::red).rgb());
  ExpectFitted(*Frame, TRect{option.GetAreaX(), option.GetAreaY() + option.GetAreaHeight(),
                             option.GetAreaX() + option.GetAreaWidth(), option.GetAreaY()},
               false);
}

TEST_F(FrameTest, FitsToTheSelectionOnlyWhenThereIsOne) {
  const TPCBLine line = LineOn(57, {40000000, 40000000}, {41000000, 40500000});
  Db().AddLine(&line);
  const TRect before = ViewOf(*Frame);
  Frame->ZoomToSelection(0);
  EXPECT_EQ(ViewOf(*Frame), before);
  Frame->GetSelectDatabase()->AddLineRef(Db().GetLine(0));
  Frame->ZoomToSelection(0);
  ExpectFitted(*Frame, Db().GetLine(0)->GetBox(), false);
  // Flag 1 shows it with a margin: one zoom step out about the canvas centre.
  const std::int64_t tight = std::int64_t{Frame->ViewRight} - Frame->ViewLeft;
  Frame->ZoomToSelection(1);
  EXPECT_NEAR(static_cast<double>(std::int64_t{Frame->ViewRight} - Frame->ViewLeft), 2.0 * tight, 4.0);
}

TEST_F(FrameTest, ZoomStepsAboutTheCursorOrTheCentreWithinTheLimits) {
  platform::RecordedCursorService pointer;
  platform::ScopedCursorService scoped(&pointer);
  // Far from the world's edges, so that no window is held inside the world.
  Frame->View->SetViewArea(300000000, 380000000, 400000000, 300000000);
  Frame->UpdateScrollBars();
  Frame->CursorPoint = TPoint{330000000, 330000000};
  const double width = Frame->View->GetViewWidth();
  Frame->ZoomIn(0);
  EXPECT_NEAR(Frame->View->GetViewWidth(), width / 2, 2.0);
  // About the cursor: it becomes the window's centre.
  EXPECT_NEAR((std::int64_t{Frame->ViewLeft} + Frame->ViewRight) / 2.0, 330000000.0, 2.0);
  EXPECT_NEAR((std::int64_t{Frame->ViewBottom} + Frame->ViewTop) / 2.0, 330000000.0, 2.0);
  // The pointer went onto the cursor point.
  ASSERT_FALSE(pointer.Moves().empty());
  const platform::CanvasPoint expected = Frame->WorldToDesktop(Frame->CursorPoint);
  EXPECT_EQ(pointer.Pos(), expected);

  const double centreX = (std::int64_t{Frame->ViewLeft} + Frame->ViewRight) / 2.0;
  Frame->ZoomOut(1);
  EXPECT_NEAR(Frame->View->GetViewWidth(), width, 4.0);
  EXPECT_NEAR((std::int64_t{Frame->ViewLeft} + Frame->ViewRight) / 2.0, centreX, 2.0);

  // While a scroll repaints, the zooms do nothing.
  FrameScrolling = 1;
  Frame->ZoomIn(1);
  FrameScrolling = 0;
  EXPECT_NEAR(Frame->View->GetViewWidth(), width, 4.0);

  // A step beyond the limits is refused without a change.
  int steps = 0;
  while (steps < 100) {
    const double before = Frame->View->GetViewWidth();
    Frame->ZoomIn(1);
    if (Frame->View->GetViewWidth() == before) break;
    ++steps;
  }
  EXPECT_LT(steps, 100);
  // Out to the whole world, where a further step out is refused.
  Frame->ZoomToSheet(1);
  for (int i = 0; i < 100; ++i) Frame->ZoomOut(1);
  const TRect widest = ViewOf(*Frame);
  EXPECT_GE(Frame->View->GetViewHeight(), TSchPCBView::kBoardEdge);
  Frame->ZoomOut(1);
  EXPECT_EQ(ViewOf(*Frame), widest);
  EXPECT_GE(Frame->ViewLeft, 0);
  EXPECT_GE(Frame->ViewBottom, 0);
}

TEST_F(FrameTest, ZoomWindowTakesItsCornersInAnyOrder) {
  for (const auto& [first, second] : {std::pair{TPoint{30000000, 20000000}, TPoint{20000000, 26000000}},
                                      std::pair{TPoint{20000000, 26000000}, TPoint{30000000, 20000000}},
                                      std::pair{TPoint{20000000, 20000000}, TPoint{30000000, 26000000}}}) {
    Frame->CursorPoint = first;
    Frame->ZoomWindowClick();
    EXPECT_EQ(Frame->AreaPickActive, 1);
    Frame->CursorPoint = second;
    Frame->TrackAreaPick();
    EXPECT_EQ(Frame->AreaCorner2, second);
    Frame->ZoomWindowClick();
    EXPECT_EQ(Frame->AreaPickActive, 0);
    EXPECT_EQ(Frame->AreaRect, nullptr);
    ExpectFitted(*Frame, TRect{20000000, 26000000, 30000000, 20000000}, false);
    Frame->ZoomToSheet(1);
  }
}

TEST_F(FrameTest, ScrollBarsFollowTheViewAndKeepInRange) {
  // A window 100000000 wide: large change 1000, small change 200.
  Frame->View->SetViewArea(0, 75000000, 100000000, 0);
  Frame->UpdateScrollBars();
  EXPECT_EQ(Frame->sbLeftRight.LargeChange, 1000);
  EXPECT_EQ(Frame->sbLeftRight.SmallChange, 200);
  EXPECT_EQ(Frame->sbLeftRight.Position, Frame->ViewLeft / 10000);
  EXPECT_EQ(Frame->sbUpDown.Position, (1000000000 - Frame->ViewTop) / 10000);
  EXPECT_EQ(Frame->ViewBottom, 0);
  // The top of the world square is position 0.
  Frame->View->SetViewArea(0, 1000000000, 100000000, 925000000);
  Frame->UpdateScrollBars();
  EXPECT_EQ(Frame->ViewTop, 1000000000);
  EXPECT_EQ(Frame->sbUpDown.Position, 0);

  // The clamps of a typed position.
  const std::int32_t maxX = (1000000000 - (Frame->ViewRight - Frame->ViewLeft)) / 10000;
  for (const auto& [typed, kept] : {std::pair{-5, 0}, std::pair{maxX + 7, maxX}, std::pair{1234, 1234}}) {
    Frame->sbLeftRight.Position = typed;
    Frame->sbLeftRightChange();
    EXPECT_EQ(Frame->sbLeftRight.Position, kept) << typed;
  }
  const std::int32_t maxY = (1000000000 - (Frame->ViewTop - Frame->ViewBottom)) / 10000;
  Frame->sbUpDown.Position = maxY + 1;
  Frame->sbUpDownChange();
  EXPECT_EQ(Frame->sbUpDown.Position, maxY);

  // A scroll position beyond the world stops the view at the world's edge, at
  // the same size.
  const TRect before = ViewOf(*Frame);
  Frame->sbLeftRightScroll(maxX + 1);
  EXPECT_EQ(Frame->ViewLeft, maxX * 10000);
  Frame->sbLeftRightScroll(-1);
  EXPECT_EQ(Frame->ViewLeft, 0);
  Frame->sbUpDownScroll(maxY + 1);
  EXPECT_EQ(Frame->ViewTop, 1000000000 - maxY * 10000);
  EXPECT_EQ(Frame->ViewRight - Frame->ViewLeft, before.Right - before.Left);
  EXPECT_EQ(Frame->ViewTop - Frame->ViewBottom, before.Top - before.Bottom);
  Frame->sbLeftRightScroll(500);
  EXPECT_EQ(Frame->ViewLeft, 5000000);
  EXPECT_EQ(Frame->ViewRight - Frame->ViewLeft, before.Right - before.Left);
  Frame->sbUpDownScroll(90000);
  EXPECT_EQ(Frame->ViewTop, 100000000);
  EXPECT_EQ(FrameScrolling, 0);
}

TEST_F(FrameTest, AScrollShowsWhatAWholeRedrawShows) {
  // Lines across the board, some straddling the uncovered strip.
  for (int i = 0; i < 12; ++i) {
    const TPCBLine line = LineOn(57, {5000000 + i * 7000000, 5000000}, {15000000 + i * 6000000, 70000000});
    Db().AddLine(&line);
  }
  Frame->ZoomToSheet(1);
  Frame->ZoomIn(1);
  const std::int32_t step = Frame->sbLeftRight.SmallChange;
  ASSERT_GT(step, 0);
  const auto compare = [&](const char* what) {
    const QImage scrolled = Frame->WindowImage().copy();
    Frame->RedrawBoard(1);
    const QImage whole = Frame->WindowImage();
    std::int64_t differing = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) differing += scrolled.pixel(x, y) != whole.pixel(x, y);
    // Rounding of the pixel shift may move a line's edge by one pixel.
    EXPECT_LT(differing, whole.width() * 2) << what;
  };
  Frame->sbLeftRightScroll(Frame->sbLeftRight.Position + step);
  compare("right");
  Frame->sbLeftRightScroll(Frame->sbLeftRight.Position - 2 * step);
  compare("left");
  Frame->sbUpDownScroll(Frame->sbUpDown.Position + step);
  compare("down");
  Frame->sbUpDownScroll(Frame->sbUpDown.Position - 2 * step);
  compare("up");
}

// Scrolling away and back, with the scroll bars brought up to the view after
// each step: a scroll position is a whole mil, so the first return puts the
// view's edges on whole mils; from then on each return gives the same scroll
// positions and edges (within the unit the refit to the window may round),
// and the view's size creeps by no more than a unit's rounding per step, far
// below a pixel.
TEST_F(FrameTest, ScrollingAwayAndBackKeepsTheViewWithinARounding) {
  for (const auto& [width, height] : {std::pair{400, 300}, std::pair{300, 400}, std::pair{397, 251}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Frame->FotrelPanelResize(width, height);
    Frame->ZoomToSheet(1);
    Frame->ZoomIn(1);
    Frame->ZoomIn(1);
    const std::int32_t x = Frame->sbLeftRight.Position, y = Frame->sbUpDown.Position;
    const std::int32_t step = Frame->sbLeftRight.SmallChange;
    ASSERT_GT(step, 0);
    const auto awayAndBack = [&](int i) {
      Frame->sbLeftRightScroll(x + step * (1 + i % 3));
      Frame->UpdateScrollBars();
      Frame->sbUpDownScroll(y + step * (1 + i % 2));
      Frame->UpdateScrollBars();
      Frame->sbLeftRightScroll(x);
      Frame->UpdateScrollBars();
      Frame->sbUpDownScroll(y);
      Frame->UpdateScrollBars();
    };
    awayAndBack(0);
    const TRect first = ViewOf(*Frame);
    const double viewWidth = Frame->View->GetViewWidth(), viewHeight = Frame->View->GetViewHeight();
    constexpr int kTrips = 200;
    for (int i = 1; i <= kTrips; ++i) awayAndBack(i);
    const TRect last = ViewOf(*Frame);
    EXPECT_EQ(Frame->sbLeftRight.Position, x);
    EXPECT_EQ(Frame->sbUpDown.Position, y);
    EXPECT_LE(std::abs(last.Left - first.Left), 1);
    EXPECT_LE(std::abs(last.Top - first.Top), 1);
    std::printf("[ VIEW ] %d x %d: after %d trips the width moved %.1f units, the height %.1f, the right edge %d, "
                "the bottom %d; a pixel is %.0f units\n",
                width, height, kTrips, Frame->View->GetViewWidth() - viewWidth,
                Frame->View->GetViewHeight() - viewHeight, last.Right - first.Right, last.Bottom - first.Bottom,
                viewWidth / width);
    // Four steps a trip, each at most one unit.
    EXPECT_LE(std::abs(Frame->View->GetViewWidth() - viewWidth), 4.0 * kTrips);
    EXPECT_LE(std::abs(Frame->View->GetViewHeight() - viewHeight), 4.0 * kTrips);
    EXPECT_LT(std::abs(Frame->View->GetViewWidth() - viewWidth), viewWidth / width);
  }
}

TEST_F(FrameTest, PanStepsScrollByWholeSmallChanges) {
  Frame->ZoomIn(1);
  const std::int32_t step = Frame->sbLeftRight.SmallChange * 10000;
  const TRect before = ViewOf(*Frame);
  Frame->PanAnchor = TPoint{30000000, 30000000};
  Frame->CursorPoint = TPoint{30000000 + step - 1, 30000000};
  Frame->PanStep();
  EXPECT_EQ(ViewOf(*Frame), before);
  Frame->CursorPoint = TPoint{30000000 + step, 30000000};
  Frame->PanStep();
  EXPECT_EQ(Frame->ViewLeft, before.Left - step);
  EXPECT_EQ(FrameScrolling, 1);
  FrameScrolling = 0;
}

TEST_F(FrameTest, CursorSnapsTowardTheOriginAndNeverDividesByAnEmptyGrid) {
  struct Case {
    TPoint origin;
    std::int32_t sx, sy;
    TPoint mouse, snapped;
  };
  const Case cases[] = {
      {{0, 0}, 1000, 1000, {1900, 2100}, {1000, 2000}},
      {{0, 0}, 1000, 1000, {-1900, -2100}, {-1000, -2000}},
      {{500, 300}, 1000, 1000, {1900, 2100}, {1500, 1300}},
      {{0, 0}, 1, 1, {1234567, -7654321}, {1234567, -7654321}},
      // A grid of 0 or less leaves its axis as it is.
      {{0, 0}, 0, 1000, {1900, 2100}, {1900, 2000}},
      {{0, 0}, 1000, -50, {1900, 2100}, {1000, 2100}},
      {{100, 100}, 0, 0, {1999, -1999}, {1999, -1999}},
  };
  for (const Case& c : cases) {
    Db().SetOrigin(c.origin);
    Frame->SnapCursorToGrid(c.mouse.X, c.mouse.Y, c.sx, c.sy);
    EXPECT_EQ(Frame->CursorPoint, c.snapped) << c.mouse.X << "," << c.mouse.Y << " grid " << c.sx;
    EXPECT_EQ(Frame->CursorFromOrigin, (TPoint{c.snapped.X - c.origin.X, c.snapped.Y - c.origin.Y}));
  }
}

TEST_F(FrameTest, DisplaySwitches) {
  // Snap grid: the next entry, the first after the last or for a value not listed.
  TPCBBoardOption& option = Db().GetBoardOption();
  std::int32_t count = 0;
  while (count < 255 && option.GetSnapStep(static_cast<std::uint8_t>(count)) != 0) ++count;
  ASSERT_GT(count, 1);
  option.SetSnapX(option.GetSnapStep(0));
  Frame->CycleSnapGrid();
  EXPECT_EQ(option.GetSnapX(), option.GetSnapStep(1));
  option.SetSnapX(option.GetSnapStep(static_cast<std::uint8_t>(count - 1)));
  Frame->CycleSnapGrid();
  EXPECT_EQ(option.GetSnapX(), option.GetSnapStep(0));
  option.SetSnapX(123457);
  Frame->CycleSnapGrid();
  EXPECT_EQ(option.GetSnapX(), option.GetSnapStep(0));

  // The cross-hair is the complement of the background.
  for (const auto& [background, cursor] : {std::pair{0x000000u, 0xFFFFFFu}, std::pair{0x123456u, 0xEDCBA9u}}) {
    Db().GetSystemColor().SetBoardAreaColor(background);
    Frame->UpdateCursorColor();
    platform::NullCanvas probe(10, 10);
    Frame->Cursor->Draw(&probe, nullptr);
    EXPECT_EQ(probe.GetPenColor(), cursor);
  }

  const std::uint8_t grid = option.GetElectricalGrid();
  Frame->ToggleElectricalGrid();
  EXPECT_EQ(option.GetElectricalGrid(), grid == 0 ? 1 : 0);
  const std::uint8_t markers = option.GetGridMarkers();
  Frame->ToggleVisibleGridKind();
  EXPECT_EQ(option.GetGridMarkers(), markers == 0 ? 1 : 0);

  // Single-layer display: only the current layer can be picked.
  TLayerStack& stack = Db().GetLayerStack();
  stack.SetCurrentLayer(1);
  Settings->GetPCBiniData().SetSingleLayerMode(1);
  Frame->ApplySingleLayerDisplay();
  EXPECT_EQ(stack.IsLayerSelectable(1), 1);
  for (std::int32_t code = 2; code <= 73; ++code)
    if (stack.GetLayer(code) != nullptr && stack.GetLayer(code)->GetEnabled() == 1)
      EXPECT_EQ(stack.IsLayerSelectable(code), 0) << code;
  Settings->GetPCBiniData().SetSingleLayerMode(0);
  Frame->ApplySingleLayerDisplay();
  for (std::int32_t code = 1; code <= 73; ++code)
    if (stack.GetLayer(code) != nullptr && stack.GetLayer(code)->GetEnabled() == 1)
      EXPECT_EQ(stack.IsLayerSelectable(code), 1) << code;
}

TEST_F(FrameTest, LayerTabsShowEnabledVisibleLayersAndTheFirstBecomesCurrent) {
  TLayerStack& stack = Db().GetLayerStack();
  std::vector<std::string> expected;
  std::int32_t hidden = 0;
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code) {
    TLayer* layer = stack.GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() != 1) continue;
    if (hidden == 0 && layer->GetVisible() == 1 && code > 1) {
      layer->SetVisible(0);  // enabled but hidden: no tab
      hidden = code;
      continue;
    }
    if (layer->GetVisible() == 1) expected.push_back(layer->GetName());
  }
  ASSERT_NE(hidden, 0);
  ASSERT_FALSE(expected.empty());
  stack.SetCurrentLayer(hidden);
  Frame->RebuildLayerTabs();
  EXPECT_EQ(Frame->LayerTabs, expected);
  EXPECT_EQ(Frame->ActiveLayerTab, 0);
  EXPECT_EQ(stack.GetCurrentLayer()->GetName(), expected.front());
  stack.SetCurrentLayer(stack.FindCodeByName(expected.back()));
  Frame->ShowCurrentLayerTab();
  EXPECT_EQ(Frame->ActiveLayerTab, static_cast<std::int32_t>(expected.size()) - 1);
}

}  // namespace
}  // namespace board
