// The frame's view on small sheets built here, through the frame's own API:
// scroll bars, scrolling, snapping, zooming, fitting, panning and auto-pan.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {
namespace {

using testing::EnsureApplication;

// An A4 sheet (115000000 x 76000000) with the sample's wires in a frame of the
// given canvas size, fitted whole.
struct TFramed {
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  explicit TFramed(int width = 1000, int height = 800) {
    EnsureApplication();
    testing::FillSampleSheet(Sheet);
    Sheet.ComputeSheetBox();
    Frame = std::make_unique<TSchPCBFrame>(width, height);
    Frame->AttachSheet(&Sheet, nullptr, nullptr, nullptr);
    Frame->FitDocument();
  }
  // The window as four ints: left, top, right, bottom.
  std::array<std::int32_t, 4> Window() const {
    return {Frame->ViewLeft, Frame->ViewTop, Frame->ViewRight, Frame->ViewBottom};
  }
};

TEST(FrameView, NothingHappensBeforeASheetIsAttached) {
  EnsureApplication();
  TSchPCBFrame frame(400, 300);
  frame.ZoomIn(true);
  frame.FitDocument();
  frame.imgSchPCBFrameMouseDown(TSchButton::Right, {}, 10, 10);
  frame.imgSchPCBFrameMouseMove({}, 100, 100);
  frame.sbLeftRightScroll(5);
  frame.CentreViewOn({5, 5});
  EXPECT_EQ(frame.GetDocumentAttached(), 0);
  EXPECT_EQ(frame.Panning, 0);
  EXPECT_EQ(frame.ViewLeft, 0);
  EXPECT_EQ(frame.ViewRight, 0);
}

TEST(FrameView, AttachFitsTheWholeSheetAndPublishesTheWindow) {
  TFramed framed;
  EXPECT_EQ(framed.Frame->GetDocumentAttached(), 1);
  EXPECT_EQ(framed.Frame->ToolMode, 0);
  EXPECT_EQ(framed.Frame->EditState, 0);
  EXPECT_EQ(framed.Frame->ViewLeft, 0);
  EXPECT_EQ(framed.Frame->ViewRight, 115000000);
  // The frame's window is what the model culls by.
  const TDrawAreaRefs refs = GetDrawAreaRefs();
  EXPECT_EQ(refs.Left, &framed.Frame->ViewLeft);
  EXPECT_EQ(refs.Top, &framed.Frame->ViewTop);
}

// Fit Document on a sheet wider than high spans the sheet's x range and is
// centred vertically, whatever the window's shape.
TEST(FrameView, FitDocumentOnAWideSheet) {
  struct TCase {
    int Width, Height;
    std::array<std::int32_t, 4> Window;  // left, top, right, bottom
  };
  const TCase cases[] = {
      // A window wider than the sheet: the sheet's top and bottom lie outside.
      {1000, 400, {0, 61000000, 115000000, 15000000}},
      // A window higher than the sheet: room above and below.
      {1000, 1000, {0, 95500000, 115000000, -19500000}},
  };
  for (const TCase& c : cases) {
    TFramed framed(c.Width, c.Height);
    EXPECT_EQ(framed.Window(), c.Window) << c.Width << " x " << c.Height;
  }
}

// Scroll bars: a sheet lower than the window disables the vertical bar; after a
// zoom both run. Scrolling past an edge leaves the window flush with that edge
// and its size kept.
TEST(FrameView, ScrollBarsAndScrollingPastAnEdge) {
  TFramed framed(1000, 1000);
  TSchPCBFrame& frame = *framed.Frame;
  EXPECT_EQ(frame.VerticalBar().Enabled, 0);
  EXPECT_EQ(frame.HorizontalBar().Enabled, 1);
  frame.ZoomIn(true);
  EXPECT_EQ(frame.VerticalBar().Enabled, 1);
  EXPECT_EQ(frame.HorizontalBar().Enabled, 1);
  const std::int32_t width = frame.ViewRight - frame.ViewLeft;
  const std::int32_t height = frame.ViewTop - frame.ViewBottom;

  struct TCase {
    const char* Name;
    bool Horizontal;
    std::int32_t Position;
  };
  const TCase cases[] = {{"past the right edge", true, 1000000},
                         {"past the left edge", true, -1000000},
                         {"past the bottom edge", false, 1000000},
                         {"past the top edge", false, -1000000}};
  for (const TCase& c : cases) {
    if (c.Horizontal)
      frame.sbLeftRightScroll(c.Position);
    else
      frame.sbUpDownScroll(c.Position);
    EXPECT_EQ(frame.ViewRight - frame.ViewLeft, width) << c.Name;
    EXPECT_EQ(frame.ViewTop - frame.ViewBottom, height) << c.Name;
  }
  frame.sbLeftRightScroll(1000000);
  EXPECT_EQ(frame.ViewRight, 115000000);
  frame.sbLeftRightScroll(-1000000);
  EXPECT_EQ(frame.ViewLeft, 0);
  frame.sbUpDownScroll(1000000);
  EXPECT_EQ(frame.ViewBottom, 0);
  frame.sbUpDownScroll(-1000000);
  EXPECT_EQ(frame.ViewTop, 76000000);
}

// ClientToSheet at one sheet unit per pixel: rounded to whole units without
// snapping; with a step of 100000, halves go to the even multiple.
TEST(FrameView, ClientToSheetSnapsHalvesToEven) {
  TFramed framed(1000, 1000);
  TSchPCBFrame& frame = *framed.Frame;
  frame.GetView().SetClientSize(1000, 1000);
  frame.GetView().SetViewArea(0, 1000, 1000, 0);
  frame.GetView().SetClientSize(1000, 1000);
  TGridGroup& grid = *framed.Sheet.GetOption()->GetGridGroup();
  grid.SetSnapGrid(100000);
  struct TCase {
    std::int32_t In;
    std::uint8_t Snap;
    std::int32_t Out;
  };
  const TCase cases[] = {{149999, 1, 100000}, {150000, 1, 200000}, {250000, 1, 200000}, {350000, 1, 400000},
                         {-150000, 1, -200000}, {149999, 0, 149999}, {250000, 0, 250000}};
  for (const TCase& c : cases) {
    grid.SetSnapEnabled(c.Snap);
    const TPoint point = frame.ClientToSheet(c.In, 1000 - c.In);
    EXPECT_EQ(point.X, c.Out) << c.In << " snap " << int(c.Snap);
    EXPECT_EQ(point.Y, c.Out) << c.In << " snap " << int(c.Snap);
  }
}

// Zoom in halves the window about the centre and stops once the window is
// 500000 or less across; zoom out still works then.
TEST(FrameView, ZoomInStopsAtHalfAMillion) {
  TFramed framed(1000, 800);
  TSchPCBFrame& frame = *framed.Frame;
  const std::int32_t before = frame.ViewRight - frame.ViewLeft;
  frame.ZoomIn(true);
  EXPECT_NEAR(frame.ViewRight - frame.ViewLeft, before / 2, 2);
  for (int i = 0; i < 20; ++i) frame.ZoomIn(true);
  const std::int32_t smallest = frame.ViewRight - frame.ViewLeft;
  EXPECT_LE(std::min(smallest, frame.ViewTop - frame.ViewBottom), 500000);
  EXPECT_GT(smallest, 500000 / 4);
  frame.ZoomIn(true);
  EXPECT_EQ(frame.ViewRight - frame.ViewLeft, smallest);
  frame.ZoomOut(true);
  EXPECT_NEAR(frame.ViewRight - frame.ViewLeft, smallest * 2, 2);
}

// Fit All Objects on an empty sheet and Fit Selection with nothing selected
// leave the view.
TEST(FrameView, FitWithNothingThereLeavesTheView) {
  EnsureApplication();
  TToldanDataBase empty;
  empty.ComputeSheetBox();
  TSchPCBFrame frame(800, 600);
  frame.AttachSheet(&empty, nullptr, nullptr, nullptr);
  frame.ZoomIn(true);
  const std::array<std::int32_t, 4> before{frame.ViewLeft, frame.ViewTop, frame.ViewRight, frame.ViewBottom};
  frame.FitAllObjects();
  frame.FitSelection();
  EXPECT_EQ((std::array<std::int32_t, 4>{frame.ViewLeft, frame.ViewTop, frame.ViewRight, frame.ViewBottom}), before);
  // With objects there, Fit All Objects takes their box.
  TFramed framed;
  framed.Frame->FitAllObjects();
  EXPECT_LE(framed.Frame->ViewLeft, 20000000);
  EXPECT_GE(framed.Frame->ViewRight, 95000000);
  EXPECT_LT(framed.Frame->ViewRight - framed.Frame->ViewLeft, 115000000);
}

// A right-button drag shorter than a small scroll step leaves the view; a longer
// one moves it with the pointer.
TEST(FrameView, RightDragBelowTheThresholdLeavesTheView) {
  TFramed framed(1000, 800);
  TSchPCBFrame& frame = *framed.Frame;
  frame.ZoomIn(true);
  frame.ZoomIn(true);
  const auto before = framed.Window();
  frame.imgSchPCBFrameMouseDown(TSchButton::Right, {}, 500, 400);
  frame.imgSchPCBFrameMouseMove({}, 502, 401);
  frame.imgSchPCBFrameMouseUp(TSchButton::Right, {}, 502, 401);
  EXPECT_EQ(framed.Window(), before);
  frame.imgSchPCBFrameMouseDown(TSchButton::Right, {}, 500, 400);
  frame.imgSchPCBFrameMouseMove({}, 600, 400);
  frame.imgSchPCBFrameMouseUp(TSchButton::Right, {}, 600, 400);
  EXPECT_LT(frame.ViewLeft, before[0]);
  EXPECT_EQ(frame.ViewRight - frame.ViewLeft, before[2] - before[0]);
  EXPECT_EQ(frame.Panning, 0);
}

// Style 1 auto-pan with the pointer at the top edge moves the window up by 5
// percent of its height per tick while the sheet goes on above.
TEST(FrameView, AutoPanNearTheTopEdge) {
  struct THost : TSchFrameHost {
    platform::CanvasRect DocumentWindowRect() const override { return {100, 100, 1100, 900}; }
    platform::CanvasPoint PointerPosition() const override { return {600, 101}; }
  } host;
  TFramed framed(1000, 800);
  TSchPCBFrame& frame = *framed.Frame;
  frame.SetHost(&host);
  for (int i = 0; i < 3; ++i) frame.ZoomIn(true);
  frame.sbUpDownScroll(1000000);  // down at the bottom edge
  frame.AutoPanArmed = 1;
  // The pointer has stood clear of the edges since the pan was armed.
  frame.EdgePanReady = 1;
  frame.AutoPanStyle = 1;
  const auto before = framed.Window();
  const std::int32_t height = before[1] - before[3];
  frame.DragScreenTimerTimer();
  const std::int32_t step = static_cast<std::int32_t>(std::nearbyint(0.05 * height));
  EXPECT_EQ(frame.ViewTop, before[1] + step);
  EXPECT_EQ(frame.ViewBottom, before[3] + step);
  EXPECT_EQ(frame.ViewLeft, before[0]);
  // Disarmed, the timer does nothing.
  frame.AutoPanArmed = 0;
  const auto armedOff = framed.Window();
  frame.DragScreenTimerTimer();
  EXPECT_EQ(framed.Window(), armedOff);
  frame.SetHost(nullptr);
}

// A frame destroyed with a selection leaves every selected object in the sheet.
TEST(FrameView, DestroyingAFrameKeepsTheSelectedObjects) {
  EnsureApplication();
  TToldanDataBase sheet;
  testing::FillSampleSheet(sheet);
  sheet.ComputeSheetBox();
  {
    TSchPCBFrame frame(600, 400);
    frame.AttachSheet(&sheet, nullptr, nullptr, nullptr);
    sheet.SelectInArea(frame.GetSelectionSet(), 0, 0, 115000000, 76000000, 1, 1);
    ASSERT_GT(frame.GetSelectionSet().GetWireCount(), 0);
  }
  EXPECT_EQ(sheet.GetWireCount(), 9);
  EXPECT_EQ(sheet.GetSheetGraphics()->GetRectangleCount(), 1);
  sheet.SetCanvas(nullptr, nullptr);
}

// The status bar text: with snapping the point goes to the grid and the grid is
// shown; without it the point is rounded to the unit's precision.
TEST(FrameView, StatusBarWithAndWithoutSnapping) {
  struct TCase {
    std::int32_t Scale, Step;
    bool Snap;
    std::int32_t X, Y;
    const char* Text;
  };
  const TCase cases[] = {
      {10000, 100000, false, 123456, 234567, "X: 12.346Mils Y: 23.457Mils"},
      {10000, 100000, true, 123456, 234567, "X: 10Mils Y: 20Mils Grids: 10Mils"},
      {10000, 100000, true, 150000, 250000, "X: 20Mils Y: 20Mils Grids: 10Mils"},
      {393700, 393700, true, 1000000, -500000, "X: 3mm Y: -1mm Grids: 1mm"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TToldanForm::StatusText(c.Scale, c.Step, c.Snap, c.X, c.Y), c.Text) << c.Text;
}

}  // namespace
}  // namespace schematic
