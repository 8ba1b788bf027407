// Editing a part of 2,000 pins in the symbol editor's main window (offscreen,
// 1600 x 1000 pixels, the whole part in view): Select All; the selection carried
// by Move Selected: one step of the carry, and the press that drops it after ten
// steps; a quarter turn of everything; a 10 by 10 paste array of a 20-pin block;
// one undo and one redo of the drop, the turn and the paste array. Each measured
// with the redraw and the pin list it brings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/PeakMemory.h"
#include "bench/SymvarBench.h"
#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"

namespace {

namespace fs = std::filesystem;

// 50 rows of 40 pins, 100 mils apart, about the origin.
constexpr std::int32_t kColumns = 40, kRows = 50, kPitch = 1000000;
constexpr std::int32_t kLeft = -20000000, kBottom = -25000000;
// The paste array: a block of 4 by 5 pins, 10 by 10 times, 5 and 6 blocks' pitch on.
constexpr std::int32_t kBlockColumns = 4, kBlockRows = 5, kArrayCount = 10;
constexpr std::int32_t kArrayStepX = 5 * kPitch, kArrayStepY = 6 * kPitch;
constexpr int kCarrySteps = 10;

// The library file, written once through the saver plug-in.
const std::string& LibraryFile() {
  static const std::string path =
      bench::SaveSymvarLibrary("symvar-editing-bench", "Pins.Symvar", [](symvar::TSymvarDataBase& library) {
    schematic::TSchComponent component;
    component.SetLibraryRef("PINS2000");
    schematic::TPart part;
    for (std::int32_t r = 0; r < kRows; ++r)
      for (std::int32_t c = 0; c < kColumns; ++c) {
        const std::int32_t n = r * kColumns + c + 1;
        schematic::TPin pin;
        pin.GetNameText().SetText("P" + std::to_string(n));
        pin.GetDesignatorText().SetText(std::to_string(n));
        pin.SetLocation({kLeft + c * kPitch, kBottom + r * kPitch});
        pin.SetOrientation(180);
        pin.SetLength(300000);
        part.AddCopyPin(&pin);
      }
    component.AddPartCopy(&part);
    component.SetPartCount(1);
    component.SetCurrentPart(1);
    library.AddComponent(&component, 0);
  });
  return path;
}

struct TEditor : bench::TSymvarWindow {
  TEditor() {
    QApplication::processEvents();
    if (!Form->OpenLibraryFile(LibraryFile())) std::abort();
    QApplication::processEvents();
    symvar::TImgSymvarFrame& frame = Frame();
    frame.ShowComponent(frame.GetLibrary()->GetComponent(0)->GetId(), 1);
    frame.FitAllObjects();
    if (frame.GetCurrentPart() == nullptr || frame.GetCurrentPart()->GetPinCount() != kRows * kColumns) std::abort();
  }
  ~TEditor() {
    for (int i = 0; i < 4; ++i) Boxes.Push(platform::MsgResult::No);
    Form.reset();
  }
  symvar::TImgSymvarFrame& Frame() const { return *Form->ActiveFrame(); }
  platform::CanvasPoint Pixel(TPoint world) const { return Frame().WorldToSurface(world); }
  void MoveTo(TPoint world) { Frame().MouseMove(Pixel(world), 0); }
  void Click(TPoint world) {
    MoveTo(world);
    Frame().MouseDown(0, Pixel(world), 0);
    Frame().MouseUp(0, Pixel(world));
  }
  // Move Selected: the selection hangs on the cursor from the first move on.
  void StartCarry() {
    Frame().SelectAllCommand();
    MoveTo({0, 0});
    Frame().MoveSelectedCommand();
    MoveTo({0, 0});
  }
  // Ten moves of 100 mils to the right, then the press that drops it.
  void CarryAndDrop() {
    StartCarry();
    for (int i = 1; i <= kCarrySteps; ++i) MoveTo({i * kPitch, 0});
    Click({kCarrySteps * kPitch, 0});
  }
  void RotateAll() {
    Frame().SelectAllCommand();
    Frame().PopupMenuRotateClick();
  }
  // The lower left block, pin by pin, as shift and a press add each.
  void SelectBlock() {
    Frame().DeselectAllCommand();
    for (std::int32_t r = 0; r < kBlockRows; ++r)
      for (std::int32_t c = 0; c < kBlockColumns; ++c) {
        const platform::CanvasPoint p = Pixel({kLeft + c * kPitch, kBottom + r * kPitch});
        Frame().MouseMove(p, 0);
        Frame().MouseDown(0, p, 1);
        Frame().MouseUp(0, p);
      }
  }
  void PasteArrayOfBlock() {
    SelectBlock();
    Frame().PasteArray(kArrayCount, kArrayStepX, kArrayCount, kArrayStepY);
  }
};

TEditor& Editor() {
  static TEditor* editor = new TEditor;
  return *editor;
}

void Counters(benchmark::State& state) {
  state.counters["pins"] = Editor().Frame().GetCurrentPart()->GetPinCount();
  state.counters["peak_MB"] = bench::PeakMegabytes();
}

void BM_SelectAll(benchmark::State& state) {
  TEditor& editor = Editor();
  for (auto _ : state) {
    editor.Frame().SelectAllCommand();
    state.PauseTiming();
    state.counters["selected"] = editor.Frame().SelectedCount();
    editor.Frame().DeselectAllCommand();
    state.ResumeTiming();
  }
  Counters(state);
}
BENCHMARK(BM_SelectAll)->Iterations(10)->Unit(benchmark::kMillisecond);

// One mouse move of the carried 2,000 pins, with the picture of them floating.
void BM_CarryStep(benchmark::State& state) {
  TEditor& editor = Editor();
  editor.StartCarry();
  std::int32_t x = 0;
  for (auto _ : state) {
    x = x == 0 ? kPitch : 0;
    editor.MoveTo({x, 0});
  }
  editor.Click({x, 0});
  editor.Frame().UndoStep();
  Counters(state);
}
BENCHMARK(BM_CarryStep)->Iterations(20)->Unit(benchmark::kMillisecond);

// The press that drops the 2,000 pins carried ten steps, and its release.
void BM_Drop(benchmark::State& state) {
  TEditor& editor = Editor();
  for (auto _ : state) {
    state.PauseTiming();
    editor.StartCarry();
    for (int i = 1; i <= kCarrySteps; ++i) editor.MoveTo({i * kPitch, 0});
    state.ResumeTiming();
    editor.Click({kCarrySteps * kPitch, 0});
    state.PauseTiming();
    state.counters["records"] = editor.Frame().GetUndoLog().GetCommandCount();
    editor.Frame().UndoStep();
    state.ResumeTiming();
  }
  Counters(state);
}
BENCHMARK(BM_Drop)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Rotate(benchmark::State& state) {
  TEditor& editor = Editor();
  for (auto _ : state) {
    state.PauseTiming();
    editor.Frame().SelectAllCommand();
    state.ResumeTiming();
    editor.Frame().PopupMenuRotateClick();
    state.PauseTiming();
    editor.Frame().UndoStep();
    state.ResumeTiming();
  }
  Counters(state);
}
BENCHMARK(BM_Rotate)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PasteArray10x10Of20Pins(benchmark::State& state) {
  TEditor& editor = Editor();
  for (auto _ : state) {
    state.PauseTiming();
    editor.SelectBlock();
    state.counters["selected"] = editor.Frame().SelectedCount();
    state.ResumeTiming();
    editor.Frame().PasteArray(kArrayCount, kArrayStepX, kArrayCount, kArrayStepY);
    state.PauseTiming();
    state.counters["pins_after"] = editor.Frame().GetCurrentPart()->GetPinCount();
    editor.Frame().UndoStep();
    state.ResumeTiming();
  }
  Counters(state);
}
BENCHMARK(BM_PasteArray10x10Of20Pins)->Iterations(10)->Unit(benchmark::kMillisecond);

// One undo or one redo of the group the action wrote; each step repaints and fills
// the pin list by itself.
void UndoRedo(benchmark::State& state, void (TEditor::*action)(), bool undo) {
  TEditor& editor = Editor();
  (editor.*action)();
  state.counters["records"] = editor.Frame().GetUndoLog().GetCommandCount();
  for (auto _ : state) {
    if (undo) {
      editor.Frame().UndoStep();
      state.PauseTiming();
      editor.Frame().RedoStep();
      state.ResumeTiming();
    } else {
      state.PauseTiming();
      editor.Frame().UndoStep();
      state.ResumeTiming();
      editor.Frame().RedoStep();
    }
  }
  editor.Frame().UndoStep();
  Counters(state);
}
BENCHMARK_CAPTURE(UndoRedo, drop_undo, &TEditor::CarryAndDrop, true)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoRedo, drop_redo, &TEditor::CarryAndDrop, false)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoRedo, rotate_undo, &TEditor::RotateAll, true)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoRedo, rotate_redo, &TEditor::RotateAll, false)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoRedo, paste_array_undo, &TEditor::PasteArrayOfBlock, true)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoRedo, paste_array_redo, &TEditor::PasteArrayOfBlock, false)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(fs::path(LibraryFile()).parent_path());
  return 0;
}
