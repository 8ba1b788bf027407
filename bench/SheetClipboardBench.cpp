// Delete, copy and paste on the sheet of components and wires running between
// their pins (bench/SchWiredSheet.h), offscreen through the frame:
// - every object selected, deleted and the delete undone (one undo step), on
//   sheets of 250, 1,000 and 5,000 components (25,000 records);
// - the undo and the redo of one group of 10,000 commands (the delete of a sheet
//   of 2,000 components and 8,000 wires);
// - 1,000 components selected with the wires between them, moved, the move
//   recorded and undone, on the 5,000-component sheet;
// - 1,000 components copied and pasted, each copy taking the first free
//   designator of its prefix, on sheets of 1,000 and 5,000 components, and the
//   same paste of designators ending in "?" (no search) for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/SchWiredSheet.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"

namespace {

using namespace schematic;

QApplication& Application() {
  static QApplication* application = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "sheet_clipboard_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *application;
}

// A frame with a workspace (its clipboard) on a wired sheet of the given size,
// the components named U1, U2, ...
struct TFramedSheet {
  TFilesystem Workspace{0};
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  TFramedSheet(std::int32_t components, std::int32_t wires) {
    Application();
    bench::FillWiredSheet(Sheet, components, wires);
    for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i)
      Sheet.GetComponent(i)->GetDesignatorText().SetText("U" + std::to_string(i + 1));
    Sheet.ComputeSheetBox();
    Sheet.RefreshJunctionDots();
    Frame = std::make_unique<TSchPCBFrame>(1280, 900);
    Frame->AttachSheet(&Sheet, &Workspace, nullptr, nullptr);
    Frame->FitDocument();
  }
};

void BM_DeleteAllAndUndo(benchmark::State& state) {
  const std::int32_t components = static_cast<std::int32_t>(state.range(0));
  TFramedSheet framed(components, components * 4);
  std::int64_t records = 0;
  for (auto _ : state) {
    framed.Frame->SelectAt(1, 0, 0, 0);
    framed.Frame->DeleteSelection();
    records = framed.Frame->GetUndoLog().GetCurrentPosition();
    framed.Frame->UndoStep();
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_DeleteAllAndUndo)->Arg(250)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

using Clock = std::chrono::steady_clock;
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One group of 10,000 commands undone and redone, each timed alone.
void BM_UndoRedoTenThousand(benchmark::State& state) {
  TFramedSheet framed(2000, 8000);
  framed.Frame->SelectAt(1, 0, 0, 0);
  framed.Frame->DeleteSelection();
  const std::int64_t records = framed.Frame->GetUndoLog().GetCurrentPosition();
  double undo = 0, redo = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    framed.Frame->UndoStep();
    const auto t1 = Clock::now();
    framed.Frame->RedoStep();
    const auto t2 = Clock::now();
    undo += Milliseconds(t1 - t0);
    redo += Milliseconds(t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["records"] = static_cast<double>(records);
  state.counters["undo_ms"] = undo / n;
  state.counters["redo_ms"] = redo / n;
}
BENCHMARK(BM_UndoRedoTenThousand)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first ten rows (1,000 components) and the wires lying among them selected,
// carried 20 grid steps down by the Move command, the move recorded by the press
// that drops it, then undone.
void BM_MoveThousandComponents(benchmark::State& state) {
  TFramedSheet framed(5000, 20000);
  TSchPCBFrame& frame = *framed.Frame;
  std::int64_t records = 0;
  double record = 0, undo = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frame.EditState = 0;
    framed.Sheet.SelectInArea(frame.GetSelectionSet(), -20000000, -20000000, 1010000000, 95000000, 1, 1);
    frame.ObjMoveClick();
    frame.MoveSelectionBy(0, -2000000);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    frame.MoveStatePress(TSchShift{}, 0, 0);
    const auto t1 = Clock::now();
    records = frame.GetUndoLog().GetCurrentPosition();
    frame.UndoStep();
    const auto t2 = Clock::now();
    record += Milliseconds(t1 - t0);
    undo += Milliseconds(t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["records"] = static_cast<double>(records);
  state.counters["record_ms"] = record / n;
  state.counters["undo_ms"] = undo / n;
}
BENCHMARK(BM_MoveThousandComponents)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteThousandComponents(benchmark::State& state) {
  const std::int32_t components = static_cast<std::int32_t>(state.range(0));
  TFramedSheet framed(components, components * 4);
  for (std::int32_t i = 0; i < 1000; ++i) {
    TSchComponent* component = framed.Sheet.GetComponent(i);
    // "U?" is pasted unchanged: the same paste without the designator search.
    if (state.range(1) == 0) component->GetDesignatorText().SetText("U?");
    component->SetSelected(1);
    framed.Frame->GetSelectionSet().AttachComponent(component);
  }
  framed.Frame->CopySelection();
  framed.Frame->EditState = 0;
  framed.Frame->StartPaste();
  for (auto _ : state) {
    framed.Frame->CommitPaste();
    state.PauseTiming();
    framed.Frame->UndoStep();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PasteThousandComponents)->Args({1000, 1})->Args({5000, 1})->Args({5000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
