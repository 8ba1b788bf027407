// The frame's route tool on the synthetic 25,000-part board (nine pour tiles),
// zoomed in on a two-pin net: one connection routed by hand (the start click with
// its pick, corners to the other pad, the commit through the router) and one Undo
// of the whole route. Each step is timed; a route step must take milliseconds
// whatever the board's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/display/LayerStack.h"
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

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const std::string& Folder() {
  static const std::string* folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("route-tools-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    auto* text = new std::string(path.string() + "/");
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return text;
  }();
  return *folder;
}

// A bound frame holding the synthetic board, made once (freed by main).
std::unique_ptr<board::TFilesystem> Settings;
std::unique_ptr<board::TImgBrevanFrame> Frame;

board::TImgBrevanFrame* BoardFrame() {
  if (!Frame) {
    Settings = std::make_unique<board::TFilesystem>(board::fsmBoardEditor, Folder());
    Frame = std::make_unique<board::TImgBrevanFrame>();
    Frame->FotrelPanelResize(1600, 1000);
    Frame->BindSettings(Settings.get());
    bench::BuildSynthBoard(bench::GenerateSynthDescription(kParts, kTiles), *Frame->GetDatabase());
    // Connected as after an open: every net gets its flying lines.
    board::TLogicalPBDataBase(Frame->GetDatabase()).Process(nullptr, 1);
  }
  return Frame.get();
}

// The two pads of the unrouted two-pin net nearest the board's middle.
bool UnroutedPairNearMiddle(board::TBrevanDatabase& db, board::TElecPad*& a, board::TElecPad*& b) {
  const TRect area = db.GetBoardRect();
  const double mx = (double(area.Left) + area.Right) / 2;
  const double my = (double(area.Top) + area.Bottom) / 2;
  board::TNetClass* all = db.GetNetSystem().AllNets();
  double nearest = 0;
  a = b = nullptr;
  for (std::int32_t i = 1; i < all->GetNetCount(); ++i) {
    board::TSingleNet* n = all->GetNet(i);
    if (n->GetPadCount() != 2 || n->GetTrackCount() != 1) continue;
    const board::TTrack* t = n->GetTrack(0);
    if (t->GetSegCount() != 0 || t->GetViaCount() != 0 || t->GetStartPad() == nullptr || t->GetEndPad() == nullptr)
      continue;
    const TPoint p = n->GetPad(0)->GetPosition();
    const double d = std::hypot(p.X - mx, p.Y - my);
    if (a == nullptr || d < nearest) {
      a = n->GetPad(0);
      b = n->GetPad(1);
      nearest = d;
    }
  }
  return a != nullptr;
}

void BM_RouteOneConnectionAndUndo(benchmark::State& state) {
  board::TImgBrevanFrame& frame = *BoardFrame();
  board::TBrevanDatabase& db = *frame.GetDatabase();
  board::TElecPad* a = nullptr;
  board::TElecPad* b = nullptr;
  if (!UnroutedPairNearMiddle(db, a, b)) {
    state.SkipWithError("no unrouted two-pin net");
    return;
  }
  // Routing is done zoomed in: the view is a window of 1 inch about the pads.
  const TPoint centre{(a->GetPosition().X + b->GetPosition().X) / 2, (a->GetPosition().Y + b->GetPosition().Y) / 2};
  frame.CursorPoint = {centre.X - 5000000, centre.Y - 5000000};
  frame.ZoomWindowClick();
  frame.CursorPoint = {centre.X + 5000000, centre.Y + 5000000};
  frame.ZoomWindowClick();
  // "Ignore Errors" by default: in "Prevent Errors" the legs between the dense
  // parts are refused and the route never reaches its pad. ROUTE_BENCH_MODE
  // chooses another online check mode (0..3).
  const char* mode = std::getenv("ROUTE_BENCH_MODE");
  frame.PCBiniData->SetOnlineDRCMode(mode != nullptr ? static_cast<std::uint8_t>(std::atoi(mode)) : 2);
  frame.PCBiniData->SetSnapToCenter(0);
  double pick = 0, start = 0, corners = 0, slowestStep = 0, undo = 0;
  std::int64_t steps = 0, committed = 0, runs = 0;
  for (auto _ : state) {
    db.GetLayerStack().SetCurrentLayer(a->GetLayerPan(1) != nullptr ? 1 : 48);
    frame.StartRouteTool(board::RouteManual, 0);
    frame.CursorPoint = a->GetPosition();
    double p0 = Seconds();
    frame.PickRouteStart();
    pick += Seconds() - p0;
    double t0 = Seconds();
    frame.RouteClick(false);
    double t1 = Seconds();
    start += t1 - t0;
    slowestStep = std::max(slowestStep, t1 - t0);
    frame.CursorPoint = b->GetPosition();
    for (int i = 0; i < 4 && frame.FirstPointTaken == 1; ++i) {
      t0 = Seconds();
      frame.MoveRoute();
      frame.AddCornerClick();
      t1 = Seconds();
      corners += t1 - t0;
      slowestStep = std::max(slowestStep, t1 - t0);
      ++steps;
    }
    if (frame.FirstPointTaken == 1) {
      frame.Complete1Click();
    } else {
      ++committed;
    }
    frame.Cancel1Click();
    t0 = Seconds();
    if (frame.UndoLog->GetCommandCount() > 0) frame.Undo();
    undo += Seconds() - t0;
    frame.UndoLog->Clear();
    ++runs;
  }
  const double n = static_cast<double>(std::max<std::int64_t>(runs, 1));
  state.counters["pick_ms"] = 1000 * pick / n;
  state.counters["start_click_ms"] = 1000 * start / n;
  state.counters["corner_step_ms"] = 1000 * corners / std::max<double>(double(steps), 1.0);
  state.counters["slowest_step_ms"] = 1000 * slowestStep;
  state.counters["undo_ms"] = 1000 * undo / n;
  state.counters["committed"] = static_cast<double>(committed);
  state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_RouteOneConnectionAndUndo)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Frame.reset();
  Settings.reset();
  return 0;
}
