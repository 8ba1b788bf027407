// The editing commands of the board frame on the 25,000-part synthetic board,
// generated and connected once at start-up straight into the frame's board (no
// pours), fitted on a 1600 x 1000 canvas, offscreen Qt.
//
//   BM_UndoRedoGroupOf10000: one user action that deleted 10,000 connections
//   (one group of 10,000 commands in the undo log) taken back by Undo and applied
//   again by Redo, each with its whole-board redraw (also timed alone).
//   BM_PlaceComponentAndUndo: one component placed with the component tool (started
//   on a footprint of the board's library, one click, the tool ended) and taken
//   back with one undo, at the board's fit (argument 0) and zoomed into a twentieth
//   of the board (argument 1), where the undo's redraw costs the objects in view.
//   BM_RouteOneConnectionAndUndo: one connection routed by hand through the route
//   tool, zoomed in on a two-pin net (the start click with its pick, corners to
//   the other pad, the commit through the router), then one Undo of the route;
//   the argument is the online check mode. Each step is timed: a route step must
//   take milliseconds whatever the board's size.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"

namespace {

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;
constexpr std::int32_t kCanvasWidth = 1600;
constexpr std::int32_t kCanvasHeight = 1000;
constexpr std::int32_t kGroup = 10000;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

board::TFilesystem& Settings() {
  static board::TFilesystem* settings = new board::TFilesystem(board::fsmBoardEditor);
  return *settings;
}

// The frame with the synthetic board, made once (freed by main before the
// application ends); nil when the board could not be made.
std::unique_ptr<board::TImgBrevanFrame> Loaded;
bool LoadTried = false;

board::TImgBrevanFrame* LoadedFrame() {
  if (!LoadTried) {
    LoadTried = true;
    const bench::TSynthDescription description = bench::GenerateSynthDescription(kParts, kTiles);
    if (description.Parts.empty()) return nullptr;
    Loaded = std::make_unique<board::TImgBrevanFrame>();
    Loaded->FotrelPanelResize(kCanvasWidth, kCanvasHeight);
    Loaded->BindSettings(&Settings());
    bench::BuildSynthBoard(description, *Loaded->Database);
    Loaded->Database->GetNetSystem().ApplyTopologies();
    board::TLogicalPBDataBase(Loaded->Database.get()).Process(nullptr, 1);
    Loaded->ZoomToBoard();
  }
  return Loaded.get();
}

// Deletes up to `count` connections as one user action: each recorded in the
// pending log, then the log committed as one undo group. The number deleted.
std::int32_t DeleteConnections(board::TImgBrevanFrame& frame, std::int32_t count) {
  board::TNetClass* nets = frame.Database->GetNetSystem().AllNets();
  std::int32_t deleted = 0;
  for (std::int32_t n = 0; n < nets->GetNetCount() && deleted < count; ++n) {
    board::TSingleNet* net = nets->GetNet(n);
    if (net->GetNetID() == 0) continue;
    while (net->GetTrackCount() > 0 && deleted < count) {
      const board::TTrack* track = net->GetTrack(net->GetTrackCount() - 1);
      frame.PendingLog->RecordTrackDeleted(track, 1);
      net->DeleteTrackByID(track->GetTrackID());
      ++deleted;
    }
  }
  frame.CommitPendingLog(*frame.PendingLog, *frame.UndoLog);
  return deleted;
}

void BM_UndoRedoGroupOf10000(benchmark::State& state) {
  board::TImgBrevanFrame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made");
    return;
  }
  if (frame->UndoLog->GetCommandCount() == 0 && DeleteConnections(*frame, kGroup) != kGroup) {
    state.SkipWithError("the board holds fewer connections than the group");
    return;
  }
  double undo = 0, redo = 0, redraw = 0;
  for (auto _ : state) {
    const double t0 = Seconds();
    frame->Undo();
    const double t1 = Seconds();
    frame->Redo();
    const double t2 = Seconds();
    undo = t1 - t0;
    redo = t2 - t1;
    state.PauseTiming();
    // The whole-board redraw that each of them ends with, alone.
    const double t3 = Seconds();
    frame->RedrawBoard(1);
    redraw = Seconds() - t3;
    state.ResumeTiming();
    if (frame->UndoLog->GetPosition() != kGroup) {
      state.SkipWithError("the group was not replayed whole");
      break;
    }
  }
  state.counters["commands"] = kGroup;
  state.counters["undo_s"] = undo;
  state.counters["redo_s"] = redo;
  state.counters["redraw_s"] = redraw;
}
BENCHMARK(BM_UndoRedoGroupOf10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PlaceComponentAndUndo(benchmark::State& state) {
  board::TImgBrevanFrame* frame = LoadedFrame();
  board::TBrevanDatabase* db = frame != nullptr ? frame->Database.get() : nullptr;
  const board::TFootprint* footprint =
      db != nullptr && db->GetFootprintLibrary().GetFootprintCount() > 0 ? db->GetFootprintLibrary().GetFootprint(0)
                                                                         : nullptr;
  if (footprint == nullptr) {
    state.SkipWithError("the board was not made");
    return;
  }
  const std::int32_t before = db->GetComponentSystem().AllComponents()->GetComponentCount();
  const TRect& area = db->GetBoardRect();
  const TPoint at{area.Left + (area.Right - area.Left) / 2, area.Bottom + (area.Top - area.Bottom) / 2};
  frame->ZoomToBoard();
  if (state.range(0) == 1) {
    const std::int32_t w = (area.Right - area.Left) / 40;
    const std::int32_t h = (area.Top - area.Bottom) / 40;
    frame->CursorPoint = {at.X - w, at.Y - h};
    frame->ZoomWindowClick();
    frame->CursorPoint = {at.X + w, at.Y + h};
    frame->ZoomWindowClick();
  }
  double place = 0, undo = 0;
  for (auto _ : state) {
    const double t0 = Seconds();
    frame->CursorPoint = at;
    frame->StartComponentWithFootprint(footprint);
    frame->PlaceToolMove();
    frame->PlaceToolClick(false);
    frame->CancelCurrentTool();
    const double t1 = Seconds();
    frame->Undo();
    const double t2 = Seconds();
    place += t1 - t0;
    undo += t2 - t1;
    if (db->GetComponentSystem().AllComponents()->GetComponentCount() != before) {
      state.SkipWithError("the undo did not take the component back");
      break;
    }
  }
  frame->ZoomToBoard();
  state.counters["parts"] = before;
  state.counters["place_ms"] = 1000.0 * place / static_cast<double>(state.iterations());
  state.counters["undo_ms"] = 1000.0 * undo / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlaceComponentAndUndo)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);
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
  board::TImgBrevanFrame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made");
    return;
  }
  board::TBrevanDatabase& db = *frame->Database;
  board::TElecPad* a = nullptr;
  board::TElecPad* b = nullptr;
  if (!UnroutedPairNearMiddle(db, a, b)) {
    state.SkipWithError("no unrouted two-pin net");
    return;
  }
  // Routing is done zoomed in: the view is a window of an inch about the pads.
  const TPoint centre{(a->GetPosition().X + b->GetPosition().X) / 2, (a->GetPosition().Y + b->GetPosition().Y) / 2};
  frame->CursorPoint = {centre.X - 5000000, centre.Y - 5000000};
  frame->ZoomWindowClick();
  frame->CursorPoint = {centre.X + 5000000, centre.Y + 5000000};
  frame->ZoomWindowClick();
  frame->PCBiniData->SetOnlineDRCMode(static_cast<std::uint8_t>(state.range(0)));
  frame->PCBiniData->SetSnapToCenter(0);
  double start = 0, corners = 0, slowest = 0, undo = 0;
  std::int64_t steps = 0, committed = 0, runs = 0;
  for (auto _ : state) {
    db.GetLayerStack().SetCurrentLayer(1);
    frame->StartRouteTool(board::RouteManual, 0);
    frame->CursorPoint = a->GetPosition();
    double t0 = Seconds();
    frame->RouteClick(false);
    double t1 = Seconds();
    start += t1 - t0;
    slowest = std::max(slowest, t1 - t0);
    frame->CursorPoint = b->GetPosition();
    for (int i = 0; i < 4 && frame->FirstPointTaken == 1; ++i) {
      t0 = Seconds();
      frame->MoveRoute();
      frame->AddCornerClick();
      t1 = Seconds();
      corners += t1 - t0;
      slowest = std::max(slowest, t1 - t0);
      ++steps;
    }
    const bool routed = frame->FirstPointTaken == 0;
    committed += routed ? 1 : 0;
    frame->Cancel1Click();
    t0 = Seconds();
    if (routed) frame->Undo();
    undo += Seconds() - t0;
    ++runs;
  }
  const double n = static_cast<double>(std::max<std::int64_t>(runs, 1));
  state.counters["start_click_ms"] = 1000 * start / n;
  state.counters["corner_step_ms"] = 1000 * corners / std::max(1.0, static_cast<double>(steps));
  state.counters["slowest_step_ms"] = 1000 * slowest;
  state.counters["undo_ms"] = 1000 * undo / n;
  state.counters["committed"] = static_cast<double>(committed);
}
// Online check mode 2 ("Ignore Errors") routes through the dense rows; in 0
// ("Prevent Errors") the legs there are refused and the steps show the checks.
BENCHMARK(BM_RouteOneConnectionAndUndo)->Arg(2)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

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
