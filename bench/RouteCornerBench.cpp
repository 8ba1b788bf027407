// Corner clicks of a pending route on the 25,000-part synthetic board (9 x 9
// pour tiles), as the user makes them, through the board frame's canvas
// handlers as the canvas hands the window's mouse events to them: the tool
// started, the pointer brought to a pad of the unrouted two-pin net nearest the
// board's middle, the start click, then for each of three corners the pointer
// moved there in steps and the click (press and release, each followed by what
// the canvas runs after it). Each corner click is timed from the press to the
// drawn picture (the frame draws into its window image before the handler
// returns); the medians of the runs are the counters. After the corners Escape
// ends the route with the legs fixed and Undo takes them back, untimed. The
// board is made, connected, poured and saved once at start-up as the drag
// benchmark makes it, then read by the frame.
// Offscreen Qt; the canvas is 1600 x 1000 pixels.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BoardFrameBench.h"
#include "bench/SynthBoard.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace {

using Frame = board::TImgBrevanFrame;

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;
constexpr std::int32_t kCanvasWidth = 1600;
constexpr std::int32_t kCanvasHeight = 1000;
constexpr int kMoveSteps = 6;

using bench::Median;
using bench::Seconds;

std::unique_ptr<Frame> Loaded;

Frame* LoadedFrame() {
  static Frame* const frame =
      bench::OpenPouredSynthFrame(Loaded, "route-corner-bench", kParts, kTiles, kCanvasWidth, kCanvasHeight);
  return frame;
}

using bench::PixelOf;
using bench::TPixel;

// The pointer moved from `from` to `to` in steps, as a hand moves it.
void MovePointer(Frame& frame, TPixel from, TPixel to) {
  for (int i = 1; i <= kMoveSteps; ++i)
    frame.imgSchPCBFrameMouseMove(0, from.X + (to.X - from.X) * i / kMoveSteps,
                                  from.Y + (to.Y - from.Y) * i / kMoveSteps);
}

void Click(Frame& frame, TPixel at) {
  frame.imgSchPCBFrameMouseDown(Frame::mbLeft, Frame::ssLeft, at.X, at.Y);
  frame.SettleScreen();
  frame.imgSchPCBFrameMouseUp(Frame::mbLeft, 0, at.X, at.Y);
  frame.SettleScreen();
}

// Arguments: the tool (0 Manual Routing, 1 Dynamic Routing) and the view (0 the
// board's fit, 1 zoomed into a window of an inch about the start pad).
void BM_RouteCornerClick(benchmark::State& state) {
  Frame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made or read");
    return;
  }
  board::TElecPad* a = nullptr;
  board::TElecPad* b = nullptr;
  if (!bench::UnroutedPairNearMiddle(*frame->Database, a, b)) {
    state.SkipWithError("no unrouted two-pin net");
    return;
  }
  const std::uint8_t tool = state.range(0) == 1 ? board::RouteDynamic : board::RouteManual;
  const TPoint pa = a->GetPosition();
  frame->ZoomToBoard();
  if (state.range(1) == 1) {
    frame->CursorPoint = {pa.X - 5000000, pa.Y - 5000000};
    frame->ZoomWindowClick();
    frame->CursorPoint = {pa.X + 5000000, pa.Y + 5000000};
    frame->ZoomWindowClick();
  }
  // Dynamic Routing under "Prevent Errors" (0), which it needs; Manual Routing
  // under "Ignore Errors" (2), where each corner click fixes its legs.
  frame->PCBiniData->SetOnlineDRCMode(state.range(0) == 1 ? 0 : 2);
  // Three corners a millimetre apart, away from the pad and back along its row,
  // at least a few pixels apart at the fit.
  const TPixel start = PixelOf(*frame, pa);
  const std::int32_t mm = std::max<std::int32_t>(
      4, static_cast<std::int32_t>(std::lround(frame->View->ToScreenX(pa.X + bench::MmToUnits(1)) -
                                               frame->View->ToScreenX(pa.X))));
  const TPixel corners[] = {{start.X, start.Y - mm}, {start.X + mm, start.Y - mm}, {start.X + 2 * mm, start.Y - mm}};
  std::vector<double> clicks, firstClick;
  std::int64_t taken = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frame->Database->GetLayerStack().SetCurrentLayer(1);
    frame->StartRouteTool(tool, 0);
    MovePointer(*frame, {start.X - 20, start.Y - 20}, start);
    Click(*frame, start);
    if (frame->FirstPointTaken != 1) {
      state.SkipWithError("the route did not start");
      break;
    }
    TPixel from = start;
    for (const TPixel& corner : corners) {
      MovePointer(*frame, from, corner);
      from = corner;
      const std::int32_t before = frame->RouteModule->GetTrack()->GetSegCount();
      state.ResumeTiming();
      const double t = Seconds();
      Click(*frame, corner);
      const double took = Seconds() - t;
      state.PauseTiming();
      (&corner == &corners[0] ? firstClick : clicks).push_back(took);
      if (frame->FirstPointTaken != 1) break;
      if (frame->RouteModule->GetTrack()->GetSegCount() > before) ++taken;
    }
    frame->Cancel1Click();
    frame->CancelCurrentTool();
    frame->SettleScreen();
    // Escape kept the legs fixed as a route: taken back.
    if (frame->UndoLog->GetPosition() > 0) frame->Undo();
    frame->SettleScreen();
    frame->UndoLog->Clear();
    ++runs;
    state.ResumeTiming();
  }
  state.counters["first_corner_s"] = Median(firstClick);
  state.counters["later_corner_s"] = Median(clicks);
  // Corner clicks that fixed legs, per run: a click that fixed none timed no corner.
  state.counters["corners_fixed"] = runs > 0 ? static_cast<double>(taken) / static_cast<double>(runs) : 0;
  frame->ZoomToBoard();
}
BENCHMARK(BM_RouteCornerClick)
    ->ArgNames({"dynamic", "zoomed"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The kept frame goes before the application.
  Loaded.reset();
  return 0;
}
