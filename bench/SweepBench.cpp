// A window sweep that selects about 1,000 parts of the 25,000-part synthetic
// board (9 x 9 pour tiles), as the user does it, through the board frame's
// canvas handlers as the canvas hands the window's mouse events to them (press,
// moves and release, each followed by what the canvas runs after it): a press
// in the margin below and left of the board, 20 moves with the button held that
// draw the band, the release that selects what the band holds. Besides: a click
// that selects one part, and Edit > Deselect All of the swept selection. The
// board is made, connected, poured and saved once at start-up as the drag
// benchmark makes it, then read by the frame and fitted. Each step is timed from
// the event to the drawn result (the frame draws into its window image before
// the handler returns); the medians of the runs are the counters. The click and
// a sweep over the next two pour tiles also start from a swept selection of
// about 1,000 parts, which they replace. After each run the window image is
// compared with a fresh redraw of the view (View > Refresh): pixels that differ
// are counted ("stale_pixels"). Last, the swept selection deleted, the
// question answered and the delete undone.
// Offscreen Qt; the canvas is 1600 x 1000 pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BoardFrameBench.h"
#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/KeptDrawing.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "platform/MessageBox.h"

namespace {

using Frame = board::TImgBrevanFrame;

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;
constexpr std::int32_t kCanvasWidth = 1600;
constexpr std::int32_t kCanvasHeight = 1000;
constexpr int kMoves = 20;

using bench::Median;
using bench::Seconds;

std::unique_ptr<Frame> Loaded;

Frame* LoadedFrame() {
  static Frame* const frame =
      bench::OpenPouredSynthFrame(Loaded, "sweep-bench", kParts, kTiles, kCanvasWidth, kCanvasHeight);
  return frame;
}

using bench::PixelOf;
using bench::TPixel;

// The sweep's corners in the window: from the margin below and left of the
// board, `shift` pour tiles to the right of its left edge, to a corner two pour
// tiles wide and as high as holds about 1,000 parts (parts stand evenly).
std::pair<TPixel, TPixel> SweepCorners(Frame& frame, std::int32_t shift) {
  TRect outline{0, 0, 0, 0};
  frame.GetDatabase()->GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline);
  const std::int64_t w = std::abs(std::int64_t{outline.Right} - outline.Left);
  const auto left = static_cast<std::int32_t>(std::min(outline.Left, outline.Right) + shift * w / kTiles);
  const std::int32_t bottom = std::min(outline.Top, outline.Bottom);
  const std::int64_t h = std::abs(std::int64_t{outline.Top} - outline.Bottom);
  const auto width = static_cast<std::int32_t>(2 * w / kTiles);
  const auto height = static_cast<std::int32_t>(
      std::min(static_cast<double>(h), static_cast<double>(h) * static_cast<double>(w) * 1000.0 / kParts / width));
  TPixel from = PixelOf(frame, {left, bottom});
  from.X -= 12;
  from.Y += 12;
  return {from, PixelOf(frame, {left + width, bottom + height})};
}

void Press(Frame& frame, TPixel at) {
  frame.imgSchPCBFrameMouseDown(Frame::mbLeft, Frame::ssLeft, at.X, at.Y);
  frame.SettleScreen();
}

void Release(Frame& frame, TPixel at) {
  frame.imgSchPCBFrameMouseUp(Frame::mbLeft, 0, at.X, at.Y);
  frame.SettleScreen();
  frame.AskPendingRepourQuestions();
}

void MoveHeld(Frame& frame, TPixel at) {
  frame.imgSchPCBFrameMouseMove(Frame::ssLeft, at.X, at.Y);
  frame.NoteCommandRunning();
}

// Edit > Deselect All as the main window runs it.
void DeselectAll(Frame& frame) {
  frame.DeselectAllCommand();
  frame.ShowPickPrompt();
  frame.SettleScreen();
}

// The sweep, `shift` pour tiles right of the board's left edge; the moves'
// times into `moves` when given.
void Sweep(Frame& frame, std::int32_t shift, std::vector<double>* moves, double* press, double* release) {
  const auto [from, to] = SweepCorners(frame, shift);
  frame.imgSchPCBFrameMouseMove(0, from.X, from.Y);
  double t = Seconds();
  Press(frame, from);
  if (press != nullptr) *press = Seconds() - t;
  for (int i = 1; i <= kMoves; ++i) {
    const TPixel at{from.X + (to.X - from.X) * i / kMoves, from.Y + (to.Y - from.Y) * i / kMoves};
    t = Seconds();
    MoveHeld(frame, at);
    if (moves != nullptr) moves->push_back(Seconds() - t);
  }
  t = Seconds();
  Release(frame, to);
  if (release != nullptr) *release = Seconds() - t;
}

// Argument kept: 1 with the redraws replaying what earlier redraws kept of the
// pours' pieces, 0 with every redraw drawing them afresh.
void BM_SweepThousandParts(benchmark::State& state) {
  Frame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made or read");
    return;
  }
  board::SetDrawKeeping(state.range(0) == 1);
  std::vector<double> press, moves, release, deselect;
  std::int32_t selected = 0, parts = 0;
  std::int64_t stale = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DeselectAll(*frame);
    state.ResumeTiming();
    double p = 0, r = 0;
    Sweep(*frame, 0, &moves, &p, &r);
    press.push_back(p);
    release.push_back(r);
    state.PauseTiming();
    selected = frame->SelectDatabase->GetObjectCount();
    parts = frame->SelectDatabase->GetSelectedComponentCount();
    stale = std::max(stale, bench::PixelsUnlikeAFreshRedraw(*frame));
    state.ResumeTiming();
    const double t = Seconds();
    DeselectAll(*frame);
    deselect.push_back(Seconds() - t);
    state.PauseTiming();
    if (frame->SelectDatabase->GetObjectCount() != 0) state.SkipWithError("Deselect All left a selection");
    stale = std::max(stale, bench::PixelsUnlikeAFreshRedraw(*frame));
    state.ResumeTiming();
  }
  state.counters["selected"] = selected;
  state.counters["parts"] = parts;
  state.counters["press_s"] = Median(press);
  state.counters["band_move_s"] = Median(moves);
  state.counters["band_move_max_s"] = moves.empty() ? 0 : *std::max_element(moves.begin(), moves.end());
  state.counters["release_s"] = Median(release);
  state.counters["deselect_all_s"] = Median(deselect);
  state.counters["stale_pixels"] = static_cast<double>(stale);
  board::SetDrawKeeping(true);
}
BENCHMARK(BM_SweepThousandParts)->ArgName("kept")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// The swept selection of about 1,000 parts held anew; its part count.
std::int32_t HoldSweptSelection(Frame& frame) {
  DeselectAll(frame);
  Sweep(frame, 0, nullptr, nullptr, nullptr);
  return frame.SelectDatabase->GetSelectedComponentCount();
}

// A click (press and release) on one part away from the swept corner. Argument
// held: 0 with nothing selected, 1 with the swept selection held (the part
// replaces it).
void BM_ClickOnePart(benchmark::State& state) {
  Frame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made or read");
    return;
  }
  board::TPCBComponentClass* all = frame->Database->GetComponentSystem().AllComponents();
  const board::TPCBComponent* part = all->GetComponent(all->GetComponentCount() / 2 + 37);
  const TPixel at = PixelOf(*frame, part->GetPosition());
  std::vector<double> click, press;
  std::int32_t held = 0, selected = 0, parts = 0;
  std::int64_t stale = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (state.range(0) == 1)
      held = HoldSweptSelection(*frame);
    else
      DeselectAll(*frame);
    frame->imgSchPCBFrameMouseMove(0, at.X, at.Y);
    state.ResumeTiming();
    const double t = Seconds();
    Press(*frame, at);
    press.push_back(Seconds() - t);
    Release(*frame, at);
    click.push_back(Seconds() - t);
    state.PauseTiming();
    selected = frame->SelectDatabase->GetObjectCount();
    parts = frame->SelectDatabase->GetSelectedComponentCount();
    stale = std::max(stale, bench::PixelsUnlikeAFreshRedraw(*frame));
    state.ResumeTiming();
  }
  state.counters["parts_held"] = held;
  state.counters["selected"] = selected;
  state.counters["parts"] = parts;
  state.counters["press_s"] = Median(press);
  state.counters["click_s"] = Median(click);
  state.counters["stale_pixels"] = static_cast<double>(stale);
  DeselectAll(*frame);
}
BENCHMARK(BM_ClickOnePart)->ArgName("held")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// A sweep over the two pour tiles right of the swept ones, begun with the swept
// selection held: the sweep replaces it. Timed from the press to the release's
// picture.
void BM_SweepReplacingSelection(benchmark::State& state) {
  Frame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made or read");
    return;
  }
  std::vector<double> sweep, press, release;
  std::int32_t held = 0, parts = 0;
  std::int64_t stale = 0;
  for (auto _ : state) {
    state.PauseTiming();
    held = HoldSweptSelection(*frame);
    state.ResumeTiming();
    const double t = Seconds();
    double p = 0, r = 0;
    Sweep(*frame, 2, nullptr, &p, &r);
    sweep.push_back(Seconds() - t);
    press.push_back(p);
    release.push_back(r);
    state.PauseTiming();
    parts = frame->SelectDatabase->GetSelectedComponentCount();
    stale = std::max(stale, bench::PixelsUnlikeAFreshRedraw(*frame));
    state.ResumeTiming();
  }
  state.counters["parts_held"] = held;
  state.counters["parts"] = parts;
  state.counters["sweep_s"] = Median(sweep);
  state.counters["press_s"] = Median(press);
  state.counters["release_s"] = Median(release);
  state.counters["stale_pixels"] = static_cast<double>(stale);
  DeselectAll(*frame);
}
BENCHMARK(BM_SweepReplacingSelection)->Iterations(5)->Unit(benchmark::kMillisecond);

// The swept selection of about 1,000 parts and the poured pieces the band
// holds deleted with the Delete key, the components' question answered (Yes, or
// No, which changes nothing), then Edit > Undo of the delete; each step timed
// from the command to the drawn result. "pieces_back" is 1 when the undo gave
// back every poured piece the delete took.
void BM_SweepDeleteUndo(benchmark::State& state) {
  Frame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("the board was not made or read");
    return;
  }
  const bool yes = state.range(0) == 1;
  const auto pieces = [frame] {
    std::size_t count = 0;
    const board::TSmartCopperSystem& pours = frame->Database->GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) count += pours.GetSmartCopper(i)->GetPieceList().size();
    return count;
  };
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler handler(&boxes);
  std::vector<double> sweep, remove, undo;
  std::int32_t parts = 0, swept = 0;
  bool back = true;
  std::int64_t stale = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DeselectAll(*frame);
    const std::size_t before = pieces();
    state.ResumeTiming();
    double t = Seconds();
    Sweep(*frame, 0, nullptr, nullptr, nullptr);
    sweep.push_back(Seconds() - t);
    state.PauseTiming();
    parts = frame->SelectDatabase->GetSelectedComponentCount();
    swept = frame->SelectDatabase->GetSelectedPourPieceCount();
    stale = std::max(stale, bench::PixelsUnlikeAFreshRedraw(*frame));
    boxes.Push(yes ? platform::MsgResult::Yes : platform::MsgResult::No);
    state.ResumeTiming();
    t = Seconds();
    frame->DeleteSelection();
    frame->SettleScreen();
    remove.push_back(Seconds() - t);
    if (yes) {
      t = Seconds();
      frame->Undo();
      frame->SettleScreen();
      undo.push_back(Seconds() - t);
    }
    state.PauseTiming();
    back = back && pieces() == before;
    stale = std::max(stale, bench::PixelsUnlikeAFreshRedraw(*frame));
    state.ResumeTiming();
  }
  state.counters["parts"] = parts;
  state.counters["poured_pieces"] = swept;
  state.counters["sweep_s"] = Median(sweep);
  state.counters["delete_s"] = Median(remove);
  if (yes) state.counters["undo_s"] = Median(undo);
  state.counters["pieces_back"] = back ? 1 : 0;
  state.counters["stale_pixels"] = static_cast<double>(stale);
  DeselectAll(*frame);
}
BENCHMARK(BM_SweepDeleteUndo)->ArgName("yes")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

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
