// The board frame on the 25,000-part synthetic board (9 x 9 pour tiles): the board
// is generated, connected, poured and saved by the native writer once at start-up;
// then the frame reads it (post-processed as after an open) and draws it whole into
// its back image at the board's fit; a redraw after zooming into one region with the
// zoom window (through the drawing index), and the same zoom after a redraw that
// was not a view change (the index built again first); a scroll of a quarter of the
// zoomed window (the strip redraw); a whole redraw at that zoom (the walk, as after
// an edit); a rectangle selection over a quarter of the board at its fit; and
// click picks on pads, tracks and empty places (the board's pick alone, and a
// click through the frame, also right after an edit).
// Offscreen Qt; the canvas is 1600 x 1000 pixels.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BoardFrameBench.h"
#include "bench/PeakMemory.h"
#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoReplay.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/PickScope.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace {

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;
constexpr std::int32_t kCanvasWidth = 1600;
constexpr std::int32_t kCanvasHeight = 1000;
const std::string kFileName = "synth25000.Brevan";

using bench::Seconds;

// The processor time of this thread: on a loaded machine the wall clock also counts
// the waits for a core.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The folder of the board file and of the settings, removed at exit.
const std::string& Folder() {
  static const std::string* folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("frame-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    auto* text = new std::string(path.string() + "/");
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return text;
  }();
  return *folder;
}

// The board file, made once: built, connected, poured on 8 threads, saved.
bool BoardFile() {
  static const bool made = bench::SavePouredSynthBoard(kParts, kTiles, Folder() + kFileName);
  return made;
}

board::TFilesystem& Settings() {
  static board::TFilesystem* settings = new board::TFilesystem(board::fsmBoardEditor, Folder());
  return *settings;
}

std::unique_ptr<board::TImgBrevanFrame> NewFrame() {
  return bench::NewBoardFrame(Settings(), kCanvasWidth, kCanvasHeight);
}

// A frame with the board read and fitted, kept for the view benchmarks (freed by
// main before the application ends).
std::unique_ptr<board::TImgBrevanFrame> Loaded;
bool LoadTried = false;

board::TImgBrevanFrame* LoadedFrame() {
  if (!LoadTried) {
    LoadTried = true;
    Loaded = bench::OpenFittedBoardFrame(Settings(), kCanvasWidth, kCanvasHeight, Folder(), kFileName);
  }
  return Loaded.get();
}

// The zoom window over one region: a twentieth of the board's width about its
// lower-left third.
void ZoomIntoRegion(board::TImgBrevanFrame& frame) {
  TRect outline{0, 0, 0, 0};
  frame.GetDatabase()->GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline);
  const std::int64_t w = std::int64_t{outline.Right} - outline.Left;
  const std::int64_t h = std::int64_t{outline.Top} - outline.Bottom;
  const TPoint a{static_cast<std::int32_t>(outline.Left + w / 3), static_cast<std::int32_t>(outline.Bottom + h / 3)};
  const TPoint b{static_cast<std::int32_t>(a.X + w / 20), static_cast<std::int32_t>(a.Y + h / 20)};
  frame.CursorPoint = a;
  frame.ZoomWindowClick();
  frame.CursorPoint = b;
  frame.ZoomWindowClick();
}

void BM_FrameOpenAndDraw(benchmark::State& state) {
  if (!BoardFile()) {
    state.SkipWithError("the board file was not made");
    return;
  }
  double open = 0, openCpu = 0, draw = 0, peak = 0;
  std::int32_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<board::TImgBrevanFrame> frame = NewFrame();
    bench::ResetPeakResident();
    state.ResumeTiming();
    const double t0 = Seconds();
    const double c0 = ThreadSeconds();
    if (!frame->LoadNativeBoard(Folder(), kFileName)) {
      state.SkipWithError("the board was not read");
      break;
    }
    const double t1 = Seconds();
    const double c1 = ThreadSeconds();
    frame->ZoomToBoard();
    const double t2 = Seconds();
    state.PauseTiming();
    open = t1 - t0;
    openCpu = c1 - c0;
    draw = t2 - t1;
    peak = std::max(peak, bench::PeakResidentSinceResetMB());
    objects = frame->GetDatabase()->GetTotalObjectCount();
    frame.reset();
    state.ResumeTiming();
  }
  state.counters["parts"] = kParts;
  state.counters["objects"] = objects;
  state.counters["read_s"] = open;
  state.counters["read_cpu_s"] = openCpu;
  state.counters["draw_fit_s"] = draw;
  state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_FrameOpenAndDraw)->Iterations(2)->Unit(benchmark::kMillisecond);

// The read's parts apart: the file into a snapshot, the snapshot into a new live
// board, the post-processing after an open, and freeing the board.
void BM_FrameReadParts(benchmark::State& state) {
  if (!BoardFile()) {
    state.SkipWithError("the board file was not made");
    return;
  }
  double wall[4]{}, cpu[4]{}, peak = 0;
  for (auto _ : state) {
    bench::ResetPeakResident();
    double w[5], c[5];
    const auto mark = [&w, &c](int i) {
      w[i] = Seconds();
      c[i] = ThreadSeconds();
    };
    mark(0);
    std::unique_ptr<board::TPureBrevanDatabase> snapshot = board::LoadBoardFile(Folder(), kFileName);
    mark(1);
    auto db = std::make_unique<board::TBrevanDatabase>();
    board::MoveSnapshotToDatabase(db.get(), std::move(snapshot));
    mark(2);
    board::TLogicalPBDataBase(db.get()).Process(nullptr, 1);
    mark(3);
    peak = std::max(peak, bench::PeakResidentSinceResetMB());
    db.reset();
    mark(4);
    for (int i = 0; i < 4; ++i) {
      wall[i] = w[i + 1] - w[i];
      cpu[i] = c[i + 1] - c[i];
    }
  }
  const char* names[4] = {"file_to_snapshot", "snapshot_to_board", "post_process", "free_board"};
  for (int i = 0; i < 4; ++i) {
    state.counters[std::string(names[i]) + "_s"] = wall[i];
    state.counters[std::string(names[i]) + "_cpu_s"] = cpu[i];
  }
  state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_FrameReadParts)->Iterations(1)->Unit(benchmark::kMillisecond);

// The kept frame, or nil after the benchmark was told why.
board::TImgBrevanFrame* FrameOrSkip(benchmark::State& state) {
  board::TImgBrevanFrame* frame = BoardFile() ? LoadedFrame() : nullptr;
  if (frame == nullptr) state.SkipWithError("the board was not read");
  return frame;
}

// The kept frame zoomed into the region, or nil.
board::TImgBrevanFrame* ZoomedFrameOrSkip(benchmark::State& state) {
  board::TImgBrevanFrame* frame = FrameOrSkip(state);
  if (frame != nullptr) {
    frame->ZoomToSheet(0);
    ZoomIntoRegion(*frame);
  }
  return frame;
}

// The whole board at its fit, drawn again.
void BM_FrameRedrawFit(benchmark::State& state) {
  board::TImgBrevanFrame* frame = FrameOrSkip(state);
  if (frame == nullptr) return;
  frame->ZoomToBoard();
  for (auto _ : state) frame->RedrawBoard(1);
}
BENCHMARK(BM_FrameRedrawFit)->Iterations(3)->Unit(benchmark::kMillisecond);

// The zoom window's second click: the view takes the region and the board is drawn.
void BM_FrameZoomIntoRegion(benchmark::State& state) {
  board::TImgBrevanFrame* frame = FrameOrSkip(state);
  if (frame == nullptr) return;
  for (auto _ : state) {
    state.PauseTiming();
    frame->ZoomToSheet(0);
    state.ResumeTiming();
    ZoomIntoRegion(*frame);
  }
  state.counters["view_width_mil"] = static_cast<double>(frame->ViewRight - frame->ViewLeft) / 10000.0;
}
BENCHMARK(BM_FrameZoomIntoRegion)->Iterations(10)->Unit(benchmark::kMillisecond);

// The same zoom right after a redraw that was not a view change (as after an
// edit): the drawing index is built again before the region is drawn.
void BM_FrameZoomAfterEdit(benchmark::State& state) {
  board::TImgBrevanFrame* frame = FrameOrSkip(state);
  if (frame == nullptr) return;
  for (auto _ : state) {
    state.PauseTiming();
    frame->ZoomToSheet(0);
    frame->RedrawBoard(0);
    state.ResumeTiming();
    ZoomIntoRegion(*frame);
  }
}
BENCHMARK(BM_FrameZoomAfterEdit)->Iterations(5)->Unit(benchmark::kMillisecond);

// A scroll of a quarter of the zoomed window, right then back left: the picture
// shifts and only the uncovered strip is drawn.
void BM_FramePanRedraw(benchmark::State& state) {
  board::TImgBrevanFrame* frame = ZoomedFrameOrSkip(state);
  if (frame == nullptr) return;
  const std::int32_t quarter = (frame->ViewRight - frame->ViewLeft) / 4 / 10000;
  const std::int32_t start = frame->sbLeftRight.Position;
  bool right = true;
  for (auto _ : state) {
    frame->sbLeftRightScroll(right ? start + quarter : start);
    right = !right;
  }
}
BENCHMARK(BM_FramePanRedraw)->Iterations(20)->Unit(benchmark::kMillisecond);

// A whole redraw at the zoomed region, as a command other than a view change
// redraws: the whole walk, which culls what is out of view object by object.
void BM_FrameRedrawRegion(benchmark::State& state) {
  board::TImgBrevanFrame* frame = ZoomedFrameOrSkip(state);
  if (frame == nullptr) return;
  for (auto _ : state) frame->RedrawBoard(1);
}
BENCHMARK(BM_FrameRedrawRegion)->Iterations(10)->Unit(benchmark::kMillisecond);

// The undo of one leg routed with the route tool at the board's fit, then its
// redo, each timed: the replay and the redraw of the area it changed. Beside it
// the same undo and redo finished with a whole redraw (as before the area redraw)
// for comparison. The leg joins the two pads of the longest unrouted two-pin
// connection, routed once with the online check off.
bool RouteOneLeg(board::TImgBrevanFrame& frame) {
  static bool routed = false;
  if (routed) return true;
  board::TBrevanDatabase& db = *frame.GetDatabase();
  board::TNetClass* nets = db.GetNetSystem().AllNets();
  board::TSingleNet* best = nullptr;
  double longest = 0;
  for (std::int32_t n = 1; n < nets->GetNetCount(); ++n) {
    board::TSingleNet* net = nets->GetNet(n);
    bool copper = false;
    for (std::int32_t t = 0; t < net->GetTrackCount() && !copper; ++t) copper = net->GetTrack(t)->GetSegCount() > 0;
    if (net->GetPadCount() != 2 || copper) continue;
    const TPoint p = net->GetPad(0)->GetPosition(), q = net->GetPad(1)->GetPosition();
    const double d = std::abs(static_cast<double>(p.X) - q.X) + std::abs(static_cast<double>(p.Y) - q.Y);
    if (best == nullptr || d > longest) {
      best = net;
      longest = d;
    }
  }
  if (best == nullptr) return false;
  Settings().GetPCBiniData().SetOnlineDRCMode(3);
  frame.ZoomToBoard();
  frame.StartRouteTool(board::RouteManual, 0);
  frame.CursorPoint = best->GetPad(0)->GetPosition();
  frame.RouteClick(false);
  frame.Orthogonal1Click();
  frame.CursorPoint = best->GetPad(1)->GetPosition();
  for (int corner = 0; corner < 3 && frame.FirstPointTaken == 1; ++corner) {
    frame.MoveRoute();
    frame.AddCornerClick();
  }
  const bool done = frame.FirstPointTaken == 0;
  frame.CancelCurrentTool();
  routed = done && frame.UndoLog->GetCanUndo();
  return routed;
}

void BM_FrameUndoRouteLegFit(benchmark::State& state) {
  board::TImgBrevanFrame* frame = FrameOrSkip(state);
  if (frame == nullptr) return;
  if (!RouteOneLeg(*frame)) {
    state.SkipWithError("no leg was routed");
    return;
  }
  frame->ZoomToBoard();
  const bool whole = state.range(0) == 1;
  for (auto _ : state) {
    if (whole) {
      board::TUndoReplay replay(*frame->GetDatabase());
      replay.UndoGroup(*frame->UndoLog);
      frame->FinishReplay(replay);
      board::TUndoReplay again(*frame->GetDatabase());
      again.RedoGroup(*frame->UndoLog);
      frame->FinishReplay(again);
    } else {
      frame->Undo();
      frame->Redo();
    }
  }
}
BENCHMARK(BM_FrameUndoRouteLegFit)->Arg(0)->Arg(1)->ArgNames({"whole"})->Iterations(5)->Unit(benchmark::kMillisecond);

// A rectangle selection over the lower left quarter of the board at the board's
// fit, through the frame's mouse handlers (a press just beside the board, two
// moves, the release), which sweeps and draws the selection; the selection is
// dropped between runs, outside the timing. Then the board's own window sweep
// over the same quarter, without the frame, for comparison.
TRect QuarterOfBoard(const board::TImgBrevanFrame& frame) {
  const TRect b = frame.GetDatabase()->GetBoardRect();  // top the larger y
  const std::int32_t w = b.Right - b.Left;
  const std::int32_t h = b.Top - b.Bottom;
  return {b.Left - w / 100, b.Bottom + h / 2, b.Left + w / 2, b.Bottom - h / 100};
}

void DropSelection(board::TImgBrevanFrame& frame) {
  frame.GetSelectDatabase()->SetSelectionState(0, nullptr);
  frame.GetSelectDatabase()->ClearLists(0);
}

void BM_FrameRectangleSelectQuarter(benchmark::State& state) {
  if (!BoardFile() || LoadedFrame() == nullptr) {
    state.SkipWithError("the board could not be written or read");
    return;
  }
  board::TImgBrevanFrame& frame = *LoadedFrame();
  frame.ZoomToBoard();
  const TRect quarter = QuarterOfBoard(frame);
  const platform::CanvasPoint from = frame.WorldToClient({quarter.Left, quarter.Top});
  const platform::CanvasPoint to = frame.WorldToClient({quarter.Right, quarter.Bottom});
  using Frame = board::TImgBrevanFrame;
  bench::ResetPeakResident();
  std::int64_t selected = 0;
  for (auto _ : state) {
    frame.imgSchPCBFrameMouseMove(0, from.X, from.Y);
    frame.imgSchPCBFrameMouseDown(Frame::mbLeft, 0, from.X, from.Y);
    if (frame.DragSelectActive != 1) {
      state.SkipWithError("the press did not start a drag selection");
      break;
    }
    frame.imgSchPCBFrameMouseMove(Frame::ssLeft, from.X, from.Y);
    frame.imgSchPCBFrameMouseMove(Frame::ssLeft, to.X, to.Y);
    frame.imgSchPCBFrameMouseUp(Frame::mbLeft, 0, to.X, to.Y);
    selected = frame.GetSelectDatabase()->GetObjectCount();
    state.PauseTiming();
    DropSelection(frame);
    state.ResumeTiming();
  }
  state.counters["selected"] = static_cast<double>(selected);
  state.counters["peak_rss_MB"] = bench::PeakResidentSinceResetMB();
}
BENCHMARK(BM_FrameRectangleSelectQuarter)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BoardSweepQuarter(benchmark::State& state) {
  if (!BoardFile() || LoadedFrame() == nullptr) {
    state.SkipWithError("the board could not be written or read");
    return;
  }
  board::TImgBrevanFrame& frame = *LoadedFrame();
  const TRect quarter = QuarterOfBoard(frame);
  std::int64_t selected = 0;
  for (auto _ : state) {
    frame.GetDatabase()->SelectInRect(*frame.GetSelectDatabase(), quarter, 1, 1, 0);
    selected = frame.GetSelectDatabase()->GetObjectCount();
    state.PauseTiming();
    DropSelection(frame);
    state.ResumeTiming();
  }
  state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_BoardSweepQuarter)->Iterations(5)->Unit(benchmark::kMillisecond);

// Points to click: the pads of every 97th component (centres), the middles of
// the segments of every 53rd net's first track, and empty places beside the
// board's outline; cycled through by the click benchmarks.
std::vector<TPoint> ClickPoints(board::TBrevanDatabase& db) {
  std::vector<TPoint> points;
  board::TPCBComponentClass* components = db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 1; components != nullptr && i < components->GetComponentCount(); i += 97)
    if (components->GetComponent(i)->GetPadCount() > 0) points.push_back(components->GetComponent(i)->GetPad(0)->GetPosition());
  board::TNetClass* nets = db.GetNetSystem().AllNets();
  for (std::int32_t i = 1; nets != nullptr && i < nets->GetNetCount(); i += 53) {
    const board::TSingleNet* net = nets->GetNet(i);
    if (net->GetTrackCount() == 0 || net->GetTrack(0)->GetSegCount() == 0) continue;
    const board::TTrackSeg* seg = net->GetTrack(0)->GetSeg(0);
    points.push_back({static_cast<std::int32_t>((std::int64_t{seg->GetStartPoint().X} + seg->GetEndPoint().X) / 2),
                      static_cast<std::int32_t>((std::int64_t{seg->GetStartPoint().Y} + seg->GetEndPoint().Y) / 2)});
  }
  const TRect b = db.GetBoardRect();
  for (std::int32_t k = 1; k <= 8; ++k) points.push_back({b.Left - 100000 * k, b.Bottom + (b.Top - b.Bottom) / 9 * k});
  return points;
}

// One click pick on the board (the database's point pick into the frame's
// selection, replacing it, as a click with no tool running), per click: through
// the drawing index (argument 0) and by the whole walk (argument 1).
void BM_BoardClickPick(benchmark::State& state) {
  if (!BoardFile() || LoadedFrame() == nullptr) {
    state.SkipWithError("the board could not be written or read");
    return;
  }
  board::TImgBrevanFrame& frame = *LoadedFrame();
  board::TBrevanDatabase& db = *frame.GetDatabase();
  const std::vector<TPoint> points = ClickPoints(db);
  std::size_t next = 0;
  std::int64_t picked = 0;
  db.SetPickWalksWhole(static_cast<std::uint8_t>(state.range(0)));
  for (auto _ : state) {
    db.PickAt(*frame.GetSelectDatabase(), 0, points[next], 1, 0);
    picked += frame.GetSelectDatabase()->GetObjectCount();
    next = (next + 1) % points.size();
  }
  db.SetPickWalksWhole(0);
  DropSelection(frame);
  // What a pick in the index's scope visits, on average over the points.
  double nets = 0, components = 0, visits = 0;
  for (const TPoint& p : points) {
    board::TPickScope scope;
    if (!db.ScopePick(*frame.GetSelectDatabase(), p, scope)) continue;
    nets += static_cast<double>(scope.Nets.size());
    components += static_cast<double>(scope.Components.size());
    visits += static_cast<double>(scope.Visit.size());
  }
  state.counters["scope_nets"] = nets / static_cast<double>(points.size());
  state.counters["scope_components"] = components / static_cast<double>(points.size());
  state.counters["scope_objects"] = visits / static_cast<double>(points.size());
  state.counters["points"] = static_cast<double>(points.size());
  state.counters["picked"] = benchmark::Counter(static_cast<double>(picked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoardClickPick)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

// A click through the frame's mouse handlers at the board's fit (press and
// release on the same place with no tool running), which picks and draws the
// selection; then the same click after an edit (the board marked changed).
void FrameClicks(benchmark::State& state, bool afterEdit) {
  if (!BoardFile() || LoadedFrame() == nullptr) {
    state.SkipWithError("the board could not be written or read");
    return;
  }
  board::TImgBrevanFrame& frame = *LoadedFrame();
  frame.ZoomToBoard();
  const std::vector<TPoint> points = ClickPoints(*frame.GetDatabase());
  using Frame = board::TImgBrevanFrame;
  std::size_t next = 0;
  for (auto _ : state) {
    if (afterEdit) {
      state.PauseTiming();
      frame.GetDatabase()->SetModified(1);
      state.ResumeTiming();
    }
    const platform::CanvasPoint at = frame.WorldToClient(points[next]);
    frame.imgSchPCBFrameMouseMove(0, at.X, at.Y);
    frame.imgSchPCBFrameMouseDown(Frame::mbLeft, 0, at.X, at.Y);
    frame.imgSchPCBFrameMouseUp(Frame::mbLeft, 0, at.X, at.Y);
    next = (next + 1) % points.size();
    state.PauseTiming();
    DropSelection(frame);
    frame.DragSelectActive = 0;
    state.ResumeTiming();
  }
}
void BM_FrameClick(benchmark::State& state) { FrameClicks(state, false); }
void BM_FrameClickAfterEdit(benchmark::State& state) { FrameClicks(state, true); }
BENCHMARK(BM_FrameClick)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameClickAfterEdit)->Iterations(10)->Unit(benchmark::kMillisecond);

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
