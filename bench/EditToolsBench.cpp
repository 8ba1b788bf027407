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
//   of the board (argument 1); then put back by a redo, also timed, and undone
//   again. Each replay redraws only the area it changed.
//   BM_RouteOneConnectionAndUndo: one connection routed by hand through the route
//   tool, zoomed in on a two-pin net (the start click with its pick, corners to
//   the other pad, the commit through the router), then one Undo of the route;
//   the first argument is the online check mode, the second the view (zoomed in
//   or at the fit). Each step is timed: a route step must take milliseconds
//   whatever the board's size.
//   BM_RouteStartClick: the route tool's start click alone, at the fit and zoomed
//   in, under "Ignore Errors" and "Prevent Errors", with its pick and its focus
//   drawing also timed apart; under "Prevent Errors" also with the starts
//   alternating between two nets.
//   BM_MoveThousandComponentsAndUndo: on the 10,000-part board with 6 pour tiles,
//   1,000 selected components with their tracks prepared, moved, checked online
//   and committed as one group, and the move undone.
//   BM_CopyThousandComponentsIntoSecondBoard: on the 10,000-part board, 1,000
//   components copied with the nets and tracks between them into the shared
//   clipboard, then pasted into a second, empty board (new nets, one undo group).
//   BM_PasteArrayTenByTen: on the same board, a routed block of 10 components
//   pasted as a 10 by 10 array (990 new components, one undo group), then undone.
//   BM_DeleteLargestNetAndUndo: on the same board, the net with the most
//   connections selected and deleted (its copper unrouted, one undo group), then
//   taken back by Undo.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <unordered_set>

#include "bench/BenchClock.h"
#include "bench/SynthBoard.h"
#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/PickScope.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/MessageBox.h"

namespace {

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;
constexpr std::int32_t kCanvasWidth = 1600;
constexpr std::int32_t kCanvasHeight = 1000;
constexpr std::int32_t kGroup = 10000;
constexpr std::int32_t kMoveParts = 10000;
constexpr std::int32_t kMoveTiles = 6;
constexpr std::int32_t kMoved = 1000;
constexpr std::int32_t kMoveOffset = 10000;

using bench::Seconds;

// The processor time of the whole process (every thread), in seconds: on a loaded
// machine the wall time of a step says little.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

board::TFilesystem& Settings() {
  static board::TFilesystem* settings = new board::TFilesystem(board::fsmBoardEditor);
  return *settings;
}

// A frame with a synthetic board of `parts` parts and `tiles` pour tiles, made
// once (freed by main before the application ends); nil when the board could
// not be made.
struct TLoadedFrame {
  std::unique_ptr<board::TImgBrevanFrame> Frame;
  bool Tried = false;
};
TLoadedFrame Loaded;       // the 25,000-part board
TLoadedFrame LoadedMove;   // the 10,000-part board of the move and the delete
TLoadedFrame LoadedMoveLarge;  // a 25,000-part board of its own for the move

board::TImgBrevanFrame* LoadFrame(TLoadedFrame& slot, std::int32_t parts, std::int32_t tiles) {
  if (!slot.Tried) {
    slot.Tried = true;
    const bench::TSynthDescription description = bench::GenerateSynthDescription(parts, tiles);
    if (description.Parts.empty()) return nullptr;
    slot.Frame = std::make_unique<board::TImgBrevanFrame>();
    slot.Frame->FotrelPanelResize(kCanvasWidth, kCanvasHeight);
    slot.Frame->BindSettings(&Settings());
    bench::BuildSynthBoard(description, *slot.Frame->Database);
    slot.Frame->Database->GetNetSystem().ApplyTopologies();
    board::TLogicalPBDataBase(slot.Frame->Database.get()).Process(nullptr, 1);
    slot.Frame->ZoomToBoard();
    // The pick's index built as an open builds it (a scope at a point off the
    // board), so that the first click is timed as a user sees it after an open.
    board::TPickScope scope;
    slot.Frame->Database->ScopePick(*slot.Frame->GetSelectDatabase(), {INT32_MIN + 1, INT32_MIN + 1}, scope);
  }
  return slot.Frame.get();
}

board::TImgBrevanFrame* LoadedFrame() { return LoadFrame(Loaded, kParts, kTiles); }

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
  double place = 0, undo = 0, redo = 0;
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
    frame->Redo();
    const double t3 = Seconds();
    const bool redone = db->GetComponentSystem().AllComponents()->GetComponentCount() == before + 1;
    frame->Undo();
    place += t1 - t0;
    undo += t2 - t1;
    redo += t3 - t2;
    if (!redone) {
      state.SkipWithError("the redo did not put the component back");
      break;
    }
    if (db->GetComponentSystem().AllComponents()->GetComponentCount() != before) {
      state.SkipWithError("the undo did not take the component back");
      break;
    }
  }
  frame->ZoomToBoard();
  state.counters["parts"] = before;
  state.counters["place_ms"] = 1000.0 * place / static_cast<double>(state.iterations());
  state.counters["undo_ms"] = 1000.0 * undo / static_cast<double>(state.iterations());
  state.counters["redo_ms"] = 1000.0 * redo / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlaceComponentAndUndo)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

using bench::UnroutedPairNear;
using bench::UnroutedPairNearMiddle;

// The loaded frame and the pads of its unrouted two-pin net nearest the middle;
// nil, with the benchmark skipped, when there is no board or no such net.
board::TImgBrevanFrame* FrameWithUnroutedPair(benchmark::State& state, board::TElecPad*& a, board::TElecPad*& b) {
  board::TImgBrevanFrame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made");
    return nullptr;
  }
  if (!UnroutedPairNearMiddle(*frame->Database, a, b)) {
    state.SkipWithError("no unrouted two-pin net");
    return nullptr;
  }
  return frame;
}

// The view zoomed to the window of an inch about the point.
void ZoomToInchAbout(board::TImgBrevanFrame& frame, TPoint centre) {
  frame.CursorPoint = {centre.X - 5000000, centre.Y - 5000000};
  frame.ZoomWindowClick();
  frame.CursorPoint = {centre.X + 5000000, centre.Y + 5000000};
  frame.ZoomWindowClick();
}

void BM_RouteOneConnectionAndUndo(benchmark::State& state) {
  board::TElecPad* a = nullptr;
  board::TElecPad* b = nullptr;
  board::TImgBrevanFrame* frame = FrameWithUnroutedPair(state, a, b);
  if (frame == nullptr) return;
  board::TBrevanDatabase& db = *frame->Database;
  // Routing is done zoomed in (second argument 1: the view is a window of an
  // inch about the pads) or at the board's fit (0).
  const TPoint pa = a->GetPosition(), pb = b->GetPosition();
  frame->ZoomToBoard();
  if (state.range(1) == 1) ZoomToInchAbout(*frame, {(pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2});
  frame->PCBiniData->SetOnlineDRCMode(static_cast<std::uint8_t>(state.range(0)));
  frame->PCBiniData->SetSnapToCenter(0);
  double start = 0, startCpu = 0, focus = 0, corners = 0, slowest = 0, undo = 0, end = 0, endCpu = 0;
  std::int64_t steps = 0, committed = 0, runs = 0;
  for (auto _ : state) {
    db.GetLayerStack().SetCurrentLayer(1);
    frame->StartRouteTool(board::RouteManual, 0);
    frame->CursorPoint = a->GetPosition();
    double c0 = CpuSeconds();
    double t0 = Seconds();
    frame->RouteClick(false);
    double t1 = Seconds();
    startCpu += CpuSeconds() - c0;
    start += t1 - t0;
    slowest = std::max(slowest, t1 - t0);
    if (frame->FirstPointTaken == 1) {
      // The click's focus drawing once more, alone: the rest of the click is its pick.
      t0 = Seconds();
      frame->RouteModule->ShowRouteFocus(1);
      focus += Seconds() - t0;
    }
    frame->CursorPoint = b->GetPosition();
    for (int i = 0; i < 4 && frame->FirstPointTaken == 1; ++i) {
      t0 = Seconds();
      c0 = CpuSeconds();
      frame->MoveRoute();
      frame->AddCornerClick();
      t1 = Seconds();
      corners += t1 - t0;
      // The step that committed the route: the route's end with its redraw.
      if (frame->FirstPointTaken == 0) {
        end += t1 - t0;
        endCpu += CpuSeconds() - c0;
      }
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
  state.counters["start_click_cpu_ms"] = 1000 * startCpu / n;
  state.counters["route_end_ms"] = 1000 * end / std::max(1.0, static_cast<double>(committed));
  state.counters["route_end_cpu_ms"] = 1000 * endCpu / std::max(1.0, static_cast<double>(committed));
  state.counters["focus_ms"] = 1000 * focus / n;
  state.counters["corner_step_ms"] = 1000 * corners / std::max(1.0, static_cast<double>(steps));
  state.counters["slowest_step_ms"] = 1000 * slowest;
  state.counters["undo_ms"] = 1000 * undo / n;
  state.counters["committed"] = static_cast<double>(committed);
  frame->ZoomToBoard();
}
// Online check mode 2 ("Ignore Errors") routes through the dense rows; in 0
// ("Prevent Errors") the legs there are refused and the steps show the checks.
// Zoomed in (second argument 1) and at the fit (0), where the route's end
// redraws its area over the whole board in view.
BENCHMARK(BM_RouteOneConnectionAndUndo)
    ->Args({2, 1})
    ->Args({0, 1})
    ->Args({2, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_RouteStartClick(benchmark::State& state) {
  board::TElecPad* a = nullptr;
  board::TElecPad* b = nullptr;
  board::TImgBrevanFrame* frame = FrameWithUnroutedPair(state, a, b);
  if (frame == nullptr) return;
  board::TBrevanDatabase& db = *frame->Database;
  frame->ZoomToBoard();
  if (state.range(0) == 1) ZoomToInchAbout(*frame, a->GetPosition());
  frame->PCBiniData->SetOnlineDRCMode(static_cast<std::uint8_t>(state.range(1)));
  frame->PCBiniData->SetSnapToCenter(0);
  // With a third argument of 1 the starts alternate between the net's pad and
  // the pad of the unrouted two-pin net nearest it: each start routes another
  // net than the one before.
  board::TElecPad* c = nullptr;
  board::TElecPad* d = nullptr;
  const board::TSingleNet* first = nullptr;
  board::TNetClass* all = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all->GetNetCount() && first == nullptr; ++i)
    if (all->GetNet(i)->GetPadCount() > 0 && all->GetNet(i)->GetPad(0) == a) first = all->GetNet(i);
  if (state.range(2) == 1 && !UnroutedPairNear(db, a->GetPosition().X, a->GetPosition().Y, first, c, d)) {
    state.SkipWithError("no second unrouted two-pin net");
    return;
  }
  double pick = 0, pickCpu = 0, focusCpu = 0, click = 0, clickCpu = 0, laterCpu = 0, slowest = 0, focus = 0, cancel = 0;
  double firstClick = 0, firstClickCpu = 0;
  std::int64_t started = 0, clicks = 0;
  for (auto _ : state) {
    db.GetLayerStack().SetCurrentLayer(1);
    frame->StartRouteTool(board::RouteManual, 0);
    frame->CursorPoint = c != nullptr && clicks % 2 == 1 ? c->GetPosition() : a->GetPosition();
    const double c0 = CpuSeconds();
    const double t0 = Seconds();
    frame->PickRouteStart();
    const double t1 = Seconds();
    const double c1 = CpuSeconds();
    frame->RouteClick(false);
    const double c2 = CpuSeconds();
    const double t2 = Seconds();
    // The focus drawing alone, as the click drew it (the route is active): over
    // the picture before the route, as the click found it.
    frame->RouteModule->ShowRouteFocus(0);
    const double t2b = Seconds();
    const double c2b = CpuSeconds();
    frame->RouteModule->ShowRouteFocus(1);
    const double t3 = Seconds();
    const double c3 = CpuSeconds();
    started += frame->FirstPointTaken;
    frame->Cancel1Click();
    const double t4 = Seconds();
    pick += t1 - t0;
    pickCpu += c1 - c0;
    focusCpu += c3 - c2b;
    click += t2 - t1;
    clickCpu += c2 - c1;
    if (++clicks > 1) laterCpu += c2 - c1;
    if (clicks == 1) {
      firstClick = t2 - t1;
      firstClickCpu = c2 - c1;
    }
    slowest = std::max(slowest, c2 - c1);
    focus += t3 - t2b;
    cancel += t4 - t3;
  }
  frame->ZoomToBoard();
  frame->PCBiniData->SetOnlineDRCMode(2);
  const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["pick_ms"] = 1000 * pick / n;
  state.counters["pick_cpu_ms"] = 1000 * pickCpu / n;
  state.counters["focus_cpu_ms"] = 1000 * focusCpu / n;
  state.counters["start_click_ms"] = 1000 * click / n;
  state.counters["start_click_cpu_ms"] = 1000 * clickCpu / n;
  state.counters["slowest_click_cpu_ms"] = 1000 * slowest;
  // The run's first click: the first start on this board and view.
  state.counters["first_click_ms"] = 1000 * firstClick;
  state.counters["first_click_cpu_ms"] = 1000 * firstClickCpu;
  // The clicks after the first of the run: what a start costs once the focus's
  // picture and the obstacle models are kept.
  state.counters["later_click_cpu_ms"] = 1000 * laterCpu / std::max(1.0, n - 1);
  state.counters["focus_ms"] = 1000 * focus / n;
  state.counters["cancel_ms"] = 1000 * cancel / n;
  state.counters["started"] = static_cast<double>(started);
}
// The route tool's start click alone at the board's fit (first argument 0) and
// zoomed into an inch about the pad (1), under "Ignore Errors" (second argument
// 2) and "Prevent Errors" (0): the click with its pick and the focus drawing,
// each part also timed alone, and the cancel that takes the focus back. The
// click's processor time counts every thread of the process; the clicks after
// the first of a run are also given apart (the first after a change of view or
// board draws the focus's kept picture and models the obstacles anew).
BENCHMARK(BM_RouteStartClick)
    ->Args({0, 2, 0})
    ->Args({1, 2, 0})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

void BM_DeleteLargestNetAndUndo(benchmark::State& state) {
  board::TImgBrevanFrame* frame = LoadFrame(LoadedMove, kMoveParts, kMoveTiles);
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

// Selects the first `count` components and every track that ends on one of
// their pads, as a user's selection would hold them.
void SelectComponentsWithTracks(board::TImgBrevanFrame& frame, std::int32_t count) {
  board::TBrevanSelection& s = *frame.SelectDatabase;
  board::TPCBComponentClass* all = frame.Database->GetComponentSystem().AllComponents();
  std::unordered_set<std::int32_t> ids;
  for (std::int32_t i = 0; i < all->GetComponentCount() && static_cast<std::int32_t>(ids.size()) < count; ++i) {
    board::TPCBComponent* c = all->GetComponent(i);
    if (c->GetID() == 0) continue;
    c->SetSelected(1);
    s.AddSelectedComponent(c);
    ids.insert(c->GetID());
  }
  auto moves = [&](const board::TElecPad* pad) { return pad != nullptr && ids.count(pad->GetComponentID()) != 0; };
  board::TNetClass* nets = frame.Database->GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    board::TSingleNet* net = nets->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      board::TTrack* track = net->GetTrack(t);
      if (track->GetTrackID() == 0 || !(moves(track->GetStartPad()) || moves(track->GetEndPad()))) continue;
      track->SetSelected(1);
      s.AddSelectedTrack(track);
    }
  }
}

// Moving 1,000 selected components with their tracks on the 10,000-part board
// (6 pour tiles; argument 10000) and on the 25,000-part board (9 tiles; argument
// 25000): the selection prepared for the move and its check, the move committed
// through the online check ("Warn Errors", every question answered No: the edit
// is kept after the whole check ran), and the move undone. The commands the move
// wrote are counted, also by their operation code (counters "op<code>").
void BM_MoveThousandComponentsAndUndo(benchmark::State& state) {
  board::TImgBrevanFrame* frame = state.range(0) == kParts ? LoadFrame(LoadedMoveLarge, kParts, kTiles)
                                                           : LoadFrame(LoadedMove, kMoveParts, kMoveTiles);
  if (frame == nullptr) {
    state.SkipWithError("the board was not made");
    return;
  }
  platform::ScriptedMessageBox answers;
  platform::ScopedMessageBoxHandler box{&answers};
  frame->PCBiniData->SetOnlineDRCMode(board::kOnlineWarn);
  frame->DocumentReady = 1;
  double prepare = 0, commit = 0, undo = 0, commitCpu = 0, undoCpu = 0;
  std::int32_t selected = 0, recorded = 0;
  std::map<std::uint16_t, std::int32_t> codes;
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) answers.Push(platform::MsgResult::No);
    SelectComponentsWithTracks(*frame, kMoved);
    const double t0 = Seconds();
    frame->PrepareSelectionForMove();
    frame->PrepareMoveCheck();
    frame->PasteDropPoint = frame->GetSelectionReferencePoint();
    selected = frame->SelectDatabase->GetObjectCount();
    const double t1 = Seconds();
    const double c1 = CpuSeconds();
    frame->SelectDatabase->MoveSelection(kMoveOffset, 0, 1, 1);
    frame->RecordSelectionMove(0);
    const double t2 = Seconds();
    const double c2 = CpuSeconds();
    recorded = frame->UndoLog->GetCommandCount();
    codes.clear();
    for (std::int32_t i = 0; i < recorded; ++i) ++codes[frame->UndoLog->GetCommand(i)->GetOperationCode()];
    frame->Undo();
    const double t3 = Seconds();
    commitCpu += c2 - c1;
    undoCpu += CpuSeconds() - c2;
    prepare += t1 - t0;
    commit += t2 - t1;
    undo += t3 - t2;
    if (recorded == 0 || frame->UndoLog->GetPosition() != 0) {
      state.SkipWithError("the move was not recorded and undone whole");
      break;
    }
    frame->UndoLog->Clear();
    answers.Clear();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["selected"] = selected;
  state.counters["commands"] = recorded;
  state.counters["prepare_ms"] = 1000.0 * prepare / n;
  state.counters["check_commit_ms"] = 1000.0 * commit / n;
  state.counters["undo_ms"] = 1000.0 * undo / n;
  state.counters["check_commit_cpu_ms"] = 1000.0 * commitCpu / n;
  state.counters["undo_cpu_ms"] = 1000.0 * undoCpu / n;
  for (const auto& [code, count] : codes) state.counters["op" + std::to_string(code)] = count;
}
BENCHMARK(BM_MoveThousandComponentsAndUndo)->Arg(kMoveParts)->Arg(kParts)->Iterations(3)->Unit(benchmark::kMillisecond);

// Copying 1,000 components with the connections between them and pasting them
// into a second board that has no netlist yet.
void BM_CopyThousandComponentsIntoSecondBoard(benchmark::State& state) {
  board::TImgBrevanFrame* frame = LoadFrame(LoadedMove, kMoveParts, kMoveTiles);
  if (frame == nullptr) {
    state.SkipWithError("the board was not made");
    return;
  }
  frame->DocumentReady = 1;
  double copy = 0, paste = 0;
  std::int32_t tracks = 0, pasted = 0;
  for (auto _ : state) {
    auto second = std::make_unique<board::TImgBrevanFrame>();
    second->FotrelPanelResize(kCanvasWidth, kCanvasHeight);
    second->BindSettings(&Settings());
    board::TBrevanSelection& s = *frame->SelectDatabase;
    board::TPCBComponentClass* all = frame->Database->GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; i < all->GetComponentCount() && s.GetSelectedComponentCount() < kMoved; ++i)
      if (all->GetComponent(i)->GetID() != 0) s.AddSelectedComponent(all->GetComponent(i));
    const double t0 = Seconds();
    frame->CopySelection(1);
    const double t1 = Seconds();
    second->PasteCommand(&Settings().GetClipboardDatabase());
    second->DropPaste();
    const double t2 = Seconds();
    copy += t1 - t0;
    paste += t2 - t1;
    tracks = Settings().GetClipboardDatabase().GetSelectedTrackCount();
    pasted = second->Database->GetComponentSystem().AllComponents()->GetComponentCount() - 1;
    s.SetSelectionState(0, nullptr);
    s.ClearLists(1);
    if (pasted != kMoved) {
      state.SkipWithError("the block was not pasted whole");
      break;
    }
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["components"] = pasted;
  state.counters["tracks"] = tracks;
  state.counters["copy_ms"] = 1000.0 * copy / n;
  state.counters["paste_ms"] = 1000.0 * paste / n;
}
BENCHMARK(BM_CopyThousandComponentsIntoSecondBoard)->Iterations(3)->Unit(benchmark::kMillisecond);

// A 10 by 10 paste array of a routed block of 10 components, then its undo.
void BM_PasteArrayTenByTen(benchmark::State& state) {
  board::TImgBrevanFrame* frame = LoadFrame(LoadedMove, kMoveParts, kMoveTiles);
  if (frame == nullptr) {
    state.SkipWithError("the board was not made");
    return;
  }
  frame->DocumentReady = 1;
  frame->ExecDialog = [](QDialog& d) {
    auto& dialog = dynamic_cast<board::TPasteArrayDialog&>(d);
    dialog.LinearRadio->click();
    dialog.HorizontalCountEdit->setText("10");
    dialog.VerticalCountEdit->setText("10");
    dialog.HorizontalIncrementEdit->setText("500");
    dialog.VerticalIncrementEdit->setText("500");
    dialog.Okbtn->click();
    return dialog.result();
  };
  double array = 0, undo = 0;
  std::int32_t recorded = 0;
  for (auto _ : state) {
    SelectComponentsWithTracks(*frame, 10);
    frame->CopySelection(0);
    frame->EditTool = board::EditNone;
    SelectComponentsWithTracks(*frame, 10);
    const double t0 = Seconds();
    frame->PasteArray();
    const double t1 = Seconds();
    recorded = frame->UndoLog->GetCommandCount();
    frame->Undo();
    const double t2 = Seconds();
    array += t1 - t0;
    undo += t2 - t1;
    if (recorded == 0 || frame->UndoLog->GetPosition() != 0) {
      state.SkipWithError("the array was not recorded and undone whole");
      break;
    }
    frame->UndoLog->Clear();
  }
  frame->ExecDialog = nullptr;
  const auto n = static_cast<double>(state.iterations());
  state.counters["commands"] = recorded;
  state.counters["array_ms"] = 1000.0 * array / n;
  state.counters["undo_ms"] = 1000.0 * undo / n;
}
BENCHMARK(BM_PasteArrayTenByTen)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The kept frames go before the application.
  Loaded.Frame.reset();
  LoadedMove.Frame.reset();
  LoadedMoveLarge.Frame.reset();
  return 0;
}
