// The editing commands of the board frame on the 25,000-part synthetic board,
// generated and connected once at start-up straight into the frame's board (no
// pours), fitted on a 1600 x 1000 canvas, offscreen Qt.
//
//   BM_UndoRedoGroupOf10000: one user action that deleted 10,000 connections
//   (one group of 10,000 commands in the undo log) taken back by Undo and applied
//   again by Redo, each with its whole-board redraw (also timed alone).
//   BM_DeleteLargestNetAndUndo: on the 10,000-part board with 6 x 6 zone tiles,
//   the net with the most connections selected and deleted (its copper
//   unrouted, one undo group), then taken back by Undo.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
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

// A frame with a synthetic board of that size, generated and connected into
// it; nil when the board could not be made.
std::unique_ptr<board::TImgBrevanFrame> MakeFrame(std::int32_t parts, std::int32_t tiles) {
  const bench::TSynthDescription description = bench::GenerateSynthDescription(parts, tiles);
  if (description.Parts.empty()) return nullptr;
  auto frame = std::make_unique<board::TImgBrevanFrame>();
  frame->FotrelPanelResize(kCanvasWidth, kCanvasHeight);
  frame->BindSettings(&Settings());
  bench::BuildSynthBoard(description, *frame->Database);
  frame->Database->GetNetSystem().ApplyTopologies();
  board::TLogicalPBDataBase(frame->Database.get()).Process(nullptr, 1);
  frame->ZoomToBoard();
  return frame;
}

// The boards, each made once (freed by main before the application ends): the
// 25,000-part one and the 10,000-part one with 6 x 6 zone tiles.
std::unique_ptr<board::TImgBrevanFrame> Loaded;
bool LoadTried = false;
std::unique_ptr<board::TImgBrevanFrame> ZonedLoaded;
bool ZonedLoadTried = false;

board::TImgBrevanFrame* LoadedFrame() {
  if (!std::exchange(LoadTried, true)) Loaded = MakeFrame(kParts, kTiles);
  return Loaded.get();
}

board::TImgBrevanFrame* ZonedFrame() {
  if (!std::exchange(ZonedLoadTried, true)) ZonedLoaded = MakeFrame(10000, 6);
  return ZonedLoaded.get();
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

void BM_DeleteLargestNetAndUndo(benchmark::State& state) {
  board::TImgBrevanFrame* frame = ZonedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made");
    return;
  }
  board::TNetClass* nets = frame->Database->GetNetSystem().AllNets();
  board::TSingleNet* largest = nullptr;
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    board::TSingleNet* net = nets->GetNet(n);
    if (net->GetNetID() != 0 && (largest == nullptr || net->GetTrackCount() > largest->GetTrackCount()))
      largest = net;
  }
  if (largest == nullptr || largest->GetTrackCount() == 0) {
    state.SkipWithError("the board has no routed net");
    return;
  }
  const std::int32_t netId = largest->GetNetID();
  const std::int32_t tracks = largest->GetTrackCount();
  std::int32_t pads = largest->GetPadCount(), left = 0;
  double remove = 0, undo = 0;
  for (auto _ : state) {
    board::TSingleNet* net = frame->Database->FindNetById(netId);
    frame->GetSelectDatabase()->AddSelectedNet(net);
    const double t0 = Seconds();
    frame->DeleteSelection();
    const double t1 = Seconds();
    left = frame->Database->FindNetById(netId)->GetTrackCount();
    frame->Undo();
    const double t2 = Seconds();
    remove = t1 - t0;
    undo = t2 - t1;
    if (frame->Database->FindNetById(netId)->GetTrackCount() != tracks) {
      state.SkipWithError("undo did not give the net back");
      break;
    }
  }
  state.counters["pads"] = pads;
  state.counters["connections"] = tracks;
  state.counters["left_as_flying_lines"] = left;
  state.counters["delete_s"] = remove;
  state.counters["undo_s"] = undo;
}
BENCHMARK(BM_DeleteLargestNetAndUndo)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The kept frame goes before the application.
  Loaded.reset();
  ZonedLoaded.reset();
  return 0;
}
