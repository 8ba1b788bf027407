// A drag of about 1,000 parts on the 25,000-part synthetic board (9 x 9 pour
// tiles), as the user does it, through the board frame's canvas handlers as the
// canvas hands the window's mouse events to them (press, moves and release, each
// followed by what the canvas runs after it): a press on a selected part, 20
// mouse moves with the button held, the release, the drop click, the question
// whether to pour the moved pour tiles again answered No, and Undo. The board is
// made, connected, poured and saved once at start-up as the frame benchmark
// makes it, then read by the frame and fitted. The selection (the parts in a
// block of two pour tiles' width, their tracks and the pour outlines inside the
// block) is made before each run and not timed. Each step is timed from the
// event to the drawn result (the frame draws into its window image before the
// handler returns); the medians of the runs are the counters. After each run
// the window image is compared with a fresh redraw of the view: pixels that
// differ are a trail the drag left ("trail_pixels"). The drag is run with the
// redraws replaying the pours' pieces as earlier redraws kept them (kept:1) and
// with every redraw drawing them afresh (kept:0).
// Offscreen Qt; the canvas is 1600 x 1000 pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BoardFrameBench.h"
#include "bench/SynthBoard.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/KeptDrawing.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/MessageBox.h"

namespace {

using Frame = board::TImgBrevanFrame;

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;
constexpr std::int32_t kCanvasWidth = 1600;
constexpr std::int32_t kCanvasHeight = 1000;
constexpr int kMoves = 20;
constexpr int kStepPixels = 3;
const std::string kFileName = "synth25000.Brevan";

using bench::Median;
using bench::Seconds;

const std::string& Folder() { return bench::ScratchFolder("drag-bench"); }

// The board file, made once: built, connected, poured on 8 threads, saved.
bool BoardFile() {
  static const bool made = bench::SavePouredSynthBoard(kParts, kTiles, Folder() + kFileName);
  return made;
}

board::TFilesystem& Settings() {
  static board::TFilesystem* settings = new board::TFilesystem(board::fsmBoardEditor, Folder());
  return *settings;
}

std::unique_ptr<Frame> Loaded;

Frame* LoadedFrame() {
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (!BoardFile()) return nullptr;
    Loaded = bench::OpenFittedBoardFrame(Settings(), kCanvasWidth, kCanvasHeight, Folder(), kFileName);
  }
  return Loaded.get();
}

// The block: two pour tiles wide from the board's left edge, as high as holds
// about 1,000 parts, from its lower edge.
TRect Block(Frame& frame) {
  TRect outline{0, 0, 0, 0};
  frame.GetDatabase()->GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline);
  const std::int32_t left = std::min(outline.Left, outline.Right), bottom = std::min(outline.Top, outline.Bottom);
  const std::int64_t w = std::abs(std::int64_t{outline.Right} - outline.Left);
  const std::int64_t h = std::abs(std::int64_t{outline.Top} - outline.Bottom);
  const auto width = static_cast<std::int32_t>(2 * w / kTiles + 1000);
  // Parts stand evenly: the height that holds 1,000 of them in that width.
  const auto height = static_cast<std::int32_t>(
      std::min(static_cast<double>(h), static_cast<double>(h) * static_cast<double>(w) * 1000.0 / kParts / width));
  return {left - 1000, bottom + height, left + width, bottom - 1000};
}

bool Inside(const TRect& r, TPoint p) {
  return p.X >= std::min(r.Left, r.Right) && p.X <= std::max(r.Left, r.Right) && p.Y >= std::min(r.Top, r.Bottom) &&
         p.Y <= std::max(r.Top, r.Bottom);
}

// Selects the block's parts, every track that ends on one of their pads and the
// pour outlines that lie wholly in the block, as a sweep round it holds them;
// the selection drawn. The first part selected.
board::TPCBComponent* SelectBlock(Frame& frame, const TRect& block) {
  board::TBrevanSelection& s = *frame.SelectDatabase;
  board::TBrevanDatabase& db = *frame.Database;
  board::TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  std::unordered_set<std::int32_t> ids;
  board::TPCBComponent* first = nullptr;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    board::TPCBComponent* c = all->GetComponent(i);
    if (c->GetID() == 0 || !Inside(block, c->GetPosition())) continue;
    c->SetSelected(1);
    s.AddSelectedComponent(c);
    ids.insert(c->GetID());
    if (first == nullptr) first = c;
  }
  auto moves = [&](const board::TElecPad* pad) { return pad != nullptr && ids.count(pad->GetComponentID()) != 0; };
  board::TNetClass* nets = db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    board::TSingleNet* net = nets->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      board::TTrack* track = net->GetTrack(t);
      if (track->GetTrackID() == 0 || !(moves(track->GetStartPad()) && moves(track->GetEndPad()))) continue;
      track->SetSelected(1);
      s.AddSelectedTrack(track);
    }
  }
  board::TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    board::TPCBBoardOutLine* outline = pours.GetSmartCopper(i)->GetOutLine();
    TRect box{};
    if (!outline->GetBoundRect(box) || !Inside(block, {box.Left, box.Top}) || !Inside(block, {box.Right, box.Bottom}))
      continue;
    outline->SetSelected(1);
    s.AddSelectedPourOutline(outline);
  }
  frame.RedrawBoard(1);
  return first;
}

// Argument kept: 1 with the redraws replaying what earlier redraws kept of the
// pours' pieces, 0 with every redraw drawing them afresh.
void BM_DragThousandPartsAndUndo(benchmark::State& state) {
  Frame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made or read");
    return;
  }
  board::SetDrawKeeping(state.range(0) == 1);
  platform::ScriptedMessageBox answers;
  platform::ScopedMessageBoxHandler box{&answers};
  const TRect block = Block(*frame);
  std::vector<double> press, first, later, release, drop, undo;
  std::int32_t selected = 0, parts = 0, pours = 0;
  std::int64_t trail = 0;
  bool undone = true;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 8; ++i) answers.Push(platform::MsgResult::No);
    board::TPCBComponent* grip = SelectBlock(*frame, block);
    if (grip == nullptr) {
      state.SkipWithError("no part in the block");
      break;
    }
    selected = frame->SelectDatabase->GetObjectCount();
    parts = frame->SelectDatabase->GetSelectedComponentCount();
    pours = frame->SelectDatabase->GetSelectedPourOutlineCount();
    const std::int32_t x = static_cast<std::int32_t>(frame->View->ToScreenX(grip->GetPosition().X));
    const std::int32_t y = kCanvasHeight - static_cast<std::int32_t>(frame->View->ToScreenY(grip->GetPosition().Y));
    // The pointer comes to the part.
    frame->imgSchPCBFrameMouseMove(0, x, y);
    state.ResumeTiming();

    double t = Seconds();
    frame->imgSchPCBFrameMouseDown(Frame::mbLeft, Frame::ssLeft, x, y);
    frame->SettleScreen();
    press.push_back(Seconds() - t);
    // The first move records where the drag starts; the second lifts the block.
    frame->imgSchPCBFrameMouseMove(Frame::ssLeft, x + 1, y);
    for (int i = 1; i <= kMoves; ++i) {
      t = Seconds();
      frame->imgSchPCBFrameMouseMove(Frame::ssLeft, x + 1 + i * kStepPixels, y - i * kStepPixels);
      frame->NoteCommandRunning();
      (i == 1 ? first : later).push_back(Seconds() - t);
    }
    const std::int32_t endX = x + 1 + kMoves * kStepPixels, endY = y - kMoves * kStepPixels;
    t = Seconds();
    frame->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, endX, endY);
    frame->SettleScreen();
    frame->AskPendingRepourQuestions();
    release.push_back(Seconds() - t);
    // The drop: a click where the block is, the question answered No.
    t = Seconds();
    frame->imgSchPCBFrameMouseDown(Frame::mbLeft, Frame::ssLeft, endX, endY);
    frame->SettleScreen();
    frame->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, endX, endY);
    frame->SettleScreen();
    frame->AskPendingRepourQuestions();
    drop.push_back(Seconds() - t);
    t = Seconds();
    frame->Undo();
    frame->SettleScreen();
    undo.push_back(Seconds() - t);

    state.PauseTiming();
    trail = std::max(trail, bench::PixelsUnlikeAFreshRedraw(*frame));
    undone = undone && frame->UndoLog->GetPosition() == 0 && frame->UndoLog->GetCommandCount() > 0;
    frame->UndoLog->Clear();
    answers.Clear();
    state.ResumeTiming();
  }
  state.counters["selected"] = selected;
  state.counters["parts"] = parts;
  state.counters["pour_outlines"] = pours;
  state.counters["press_s"] = Median(press);
  state.counters["first_move_s"] = Median(first);
  state.counters["later_move_s"] = Median(later);
  state.counters["later_move_max_s"] = later.empty() ? 0 : *std::max_element(later.begin(), later.end());
  state.counters["release_s"] = Median(release);
  state.counters["drop_s"] = Median(drop);
  state.counters["undo_s"] = Median(undo);
  state.counters["trail_pixels"] = static_cast<double>(trail);
  board::SetDrawKeeping(true);
  if (!undone) state.SkipWithError("the drag was not recorded and undone");
}
BENCHMARK(BM_DragThousandPartsAndUndo)->ArgName("kept")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// Whole redraws of the fitted board: of the view unchanged (the pours' pieces
// drawn as the last redraw kept them), by View > Refresh (every piece drawn
// afresh), and after a zoom in about the centre and back out (the view's
// change draws the pieces in view anew). Medians of the runs.
void BM_ViewChangesAndRedraw(benchmark::State& state) {
  Frame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made or read");
    return;
  }
  std::vector<double> redraw, refresh, zoomIn, zoomOut;
  const auto timed = [](std::vector<double>& into, auto&& step) {
    const double t = Seconds();
    step();
    into.push_back(Seconds() - t);
  };
  frame->RedrawBoard(1);
  for (auto _ : state) {
    timed(redraw, [&] { frame->RedrawBoard(1); });
    timed(refresh, [&] {
      const board::TFreshDrawing fresh;
      frame->RedrawBoard(1);
    });
    timed(zoomIn, [&] { frame->ZoomIn(1); });
    timed(zoomOut, [&] { frame->ZoomOut(1); });
  }
  state.counters["redraw_s"] = Median(redraw);
  state.counters["refresh_s"] = Median(refresh);
  state.counters["zoom_in_s"] = Median(zoomIn);
  state.counters["zoom_out_s"] = Median(zoomOut);
}
BENCHMARK(BM_ViewChangesAndRedraw)->Iterations(5)->Unit(benchmark::kMillisecond);

// The zoom keys and Fit Board as the user gives them, each timed from the event
// to the drawn picture: Page Up and Page Down with the pointer in the window (the
// zoom about the pointer's point), a wheel notch in and one out at a pointer off
// the centre, Fit Board, and Page Up again from the fitted board with the pointer
// where it stood first, each followed by what the window runs after it (the
// pointer's move to where the zoom put it; the settling after a menu command).
// Each run starts from the fitted board with nothing kept of other views, so the
// first four steps show views not drawn before; Fit Board and the second Page Up
// return to views drawn in the run. After each step the window is compared with
// a fresh redraw ("unlike_pixels", the most of any step). Medians of the runs.
void BM_ZoomKeysAndFitBoard(benchmark::State& state) {
  Frame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made or read");
    return;
  }
  std::vector<double> pageUp, pageDown, wheelIn, wheelOut, fit, pageUpAgain;
  std::int64_t unlike = 0;
  // The pointer's move that follows a zoom's warp to the cursor point.
  const auto warpMove = [&] {
    const platform::CanvasPoint at = frame->WorldToClient(frame->CursorPoint);
    frame->imgSchPCBFrameMouseMove(0, at.X, at.Y);
    frame->NoteCommandRunning();
  };
  const auto timed = [&](std::vector<double>& into, auto&& step) {
    const double t = Seconds();
    step();
    into.push_back(Seconds() - t);
    state.PauseTiming();
    unlike = std::max(unlike, bench::PixelsUnlikeAFreshRedraw(*frame));
    state.ResumeTiming();
  };
  const auto pointerAtStart = [&] {
    frame->imgSchPCBFrameMouseMove(0, kCanvasWidth * 2 / 5, kCanvasHeight * 3 / 5);
    frame->NoteCommandRunning();
  };
  for (auto _ : state) {
    state.PauseTiming();
    board::SetDrawKeeping(false);
    board::SetDrawKeeping(true);
    frame->ZoomToBoard();
    frame->SettleScreen();
    pointerAtStart();
    state.ResumeTiming();
    timed(pageUp, [&] {
      frame->ZoomIn(0);
      warpMove();
    });
    timed(pageDown, [&] {
      frame->ZoomOut(0);
      warpMove();
    });
    const platform::CanvasPoint pointer{kCanvasWidth / 3, kCanvasHeight / 3};
    timed(wheelIn, [&] {
      frame->ZoomIn(0, &pointer);
      warpMove();
    });
    timed(wheelOut, [&] {
      frame->ZoomOut(0, &pointer);
      warpMove();
    });
    timed(fit, [&] {
      frame->ZoomToBoard();
      frame->SettleScreen();
    });
    state.PauseTiming();
    pointerAtStart();
    state.ResumeTiming();
    timed(pageUpAgain, [&] {
      frame->ZoomIn(0);
      warpMove();
    });
  }
  state.counters["page_up_s"] = Median(pageUp);
  state.counters["page_down_s"] = Median(pageDown);
  state.counters["wheel_in_s"] = Median(wheelIn);
  state.counters["wheel_out_s"] = Median(wheelOut);
  state.counters["fit_board_s"] = Median(fit);
  state.counters["page_up_again_s"] = Median(pageUpAgain);
  state.counters["unlike_pixels"] = static_cast<double>(unlike);
}
BENCHMARK(BM_ZoomKeysAndFitBoard)->Iterations(5)->Unit(benchmark::kMillisecond);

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
