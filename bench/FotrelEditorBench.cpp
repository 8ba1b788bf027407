// The footprint editor with a library of 5,000 footprints, made at start by the
// wizard generators (every kind, pad counts and names varied) and saved by the
// library writer: opening it in the main window (read, copied into the live
// library, pad list refreshed) with its footprint list filled; one footprint and
// the sheet drawn into the back image at fit zoom; the list filtered with "*", a
// name prefix and a pattern with stars; a walk of Next over 100 footprints, each
// drawn. The peak memory of the process is a counter of each.
// Offscreen Qt; the main window is 1600 x 1000 pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/PeakMemory.h"
#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

// The drawing benchmark selects K0_4800 by name, so the count must stay above 4800.
constexpr std::int32_t kFootprints = 5000;

// The library file, written once.
const std::string& LibraryFile() {
  // The lambda runs on the first call only; later calls, including the one in main that finds the
  // folder to remove, get the same path back. The process id in the folder name keeps two runs at
  // once apart.
  static const std::string path = [] {
    const fs::path folder = fs::temp_directory_path() / ("fotrel-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fotrel::TFotrelDatabase library(0);
    for (std::int32_t i = 0; i < kFootprints; ++i) {
      fotrel::TWizardComp wizard;
      // Kinds cycle from 0 through wkEdgeConnector, so this relies on that constant being the
      // highest kind. K0_4800 exists only while the number of kinds divides 4800.
      const std::int32_t kind = i % (fotrel::wkEdgeConnector + 1);
      wizard.SetKind(kind);
      wizard.SetUnits(fotrel::kImperialUnits);
      const std::string name = "K" + std::to_string(kind) + "_" + std::to_string(i);
      // Even counts from 8 to 54, repeating every 24 footprints: index 23 gives 8 + 2 * 23 = 54,
      // and index 24 starts again at 8.
      const std::int32_t pads = 8 + 2 * (i % 24);
      // The name goes into every record, so it is set whichever one the chosen kind uses.
      for (std::size_t r = 0; r < fotrel::TWizardComp::wrCount; ++r) {
        fotrel::TWizardCompParameter& record = wizard.Record(static_cast<fotrel::TWizardComp::TRecord>(r));
        record.SetFootprintName(name);
      }
      wizard.GetDIP().SetPadCount(pads);
      wizard.GetSOP().SetPadCount(pads);
      wizard.GetEdgeConnector().SetPadCount(pads);
      if (i % 2 == 1) wizard.SetMounting(fotrel::kSurfaceMount);
      const std::int32_t id = library.NewFootprint();
      board::TFootprint* footprint = library.FindFootprintByID(id);
      fotrel::GenerateWizardFootprint(footprint, wizard);
      fotrel::FinishWizardFootprint(library, footprint);
    }
    std::string error;
    if (!library.SaveToFile(folder.string() + "/", "Bench5000.Fotrel", &error))
      std::fprintf(stderr, "the bench library was not written: %s\n", error.c_str());
    return (folder / "Bench5000.Fotrel").string();
  }();
  return path;
}

// Scope holds a pointer to Boxes, so Boxes must be declared first. Form comes last, so message
// boxes are already scripted while it is built.
struct TEditor {
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};
  std::unique_ptr<fotrel::TMainForm> Form;
  TEditor() {
    Form = std::make_unique<fotrel::TMainForm>(QStringList{}, false, SUITE_PROGRAM_DIR "/");
    Form->resize(1600, 1000);
    Form->show();
    QApplication::processEvents();
  }
  ~TEditor() {
    // The answers are queued before the form goes, so that a question asked while it closes finds
    // a No waiting.
    for (int i = 0; i < 4; ++i) Boxes.Push(platform::MsgResult::No);
    Form.reset();
  }
  // Dereferences the active frame, so a library must be open.
  fotrel::TImgFotrelFrame& Frame() const { return *Form->ActiveFrame(); }
};

// One editor with the library open, for the benchmarks after opening.
TEditor& OpenEditor() {
  // Shared by the benchmarks below, so the selection and filter one leaves are what the next one
  // finds. It is never deleted, which keeps its widgets from being destroyed after the application
  // object in main.
  static TEditor* editor = [] {
    auto* e = new TEditor;
    e->Form->OpenLibrary(LibraryFile());
    return e;
  }();
  return *editor;
}

void BM_OpenAndList(benchmark::State& state) {
  // Asked for before the loop, so generating the library on first use is not timed.
  const std::string& file = LibraryFile();
  TEditor editor;
  for (auto _ : state) {
    if (!editor.Form->OpenLibrary(file)) state.SkipWithError("not opened");
    benchmark::DoNotOptimize(editor.Form->GetFootprintRows().size());
    // Closing and the events it leaves pending stay out of the timing, and each pass opens into an
    // emptied window.
    state.PauseTiming();
    editor.Form->CloseAllClick();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["footprints"] = kFootprints;
  state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_OpenAndList)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DrawFootprintAtFit(benchmark::State& state) {
  TEditor& editor = OpenEditor();
  // Index 4800 is a multiple of 24, so its pad setting is 8. Selecting it before the loop leaves
  // only the fit and its drawing timed.
  editor.Form->SelectFootprintByName("K0_4800");
  for (auto _ : state) {
    editor.Frame().FitDocument();
    benchmark::DoNotOptimize(editor.Frame().BackImage().constBits());
  }
  board::TFootprint* drawn = editor.Frame().GetOperateFootPrint();
  state.counters["pads"] = drawn != nullptr ? static_cast<double>(drawn->GetPadCount()) : -1;
  state.counters["image_px"] = editor.Frame().BackImage().width() * editor.Frame().BackImage().height();
  state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_DrawFootprintAtFit)->Iterations(20)->Unit(benchmark::kMillisecond);

void Filter(benchmark::State& state, const char* pattern) {
  TEditor& editor = OpenEditor();
  for (auto _ : state) {
    editor.Form->FilterFootprintList(pattern);
    benchmark::DoNotOptimize(editor.Form->GetFootprintRows().size());
  }
  // Read before the list is reset below, otherwise it would count the rows of "*".
  state.counters["rows_shown"] = editor.Form->GetFootprintList()->topLevelItemCount();
  state.counters["peak_MB"] = bench::PeakMegabytes();
  // The editor is shared, so the full list is put back for the next benchmark.
  editor.Form->FilterFootprintList("*");
}
void BM_FilterAll(benchmark::State& state) { Filter(state, "*"); }
// As a prefix this keeps kind 3 names whose index begins with 1.
void BM_FilterPrefix(benchmark::State& state) { Filter(state, "K3_1"); }
// Needs a 5 with a 0 somewhere after it, as in a name ending in _4500.
void BM_FilterStars(benchmark::State& state) { Filter(state, "*5*0*"); }
BENCHMARK(BM_FilterAll)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterPrefix)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterStars)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Next100(benchmark::State& state) {
  TEditor& editor = OpenEditor();
  for (auto _ : state) {
    state.PauseTiming();
    // Back to the first footprint untimed, so each pass walks the same 100 steps instead of going
    // on from the last.
    editor.Form->FirstComponentClick();
    state.ResumeTiming();
    for (int i = 0; i < 100; ++i) editor.Form->NextComponentClick();
    benchmark::DoNotOptimize(editor.Frame().BackImage().constBits());
  }
  // The flags scale 100 by the iterations and invert the rate, giving time per step: 3 iterations
  // make 300 steps.
  state.counters["per_step_ms"] = benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
  state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_Next100)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this when the application is constructed, so it must be set first; a platform already
  // chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::SetProgramFolder(SUITE_PROGRAM_DIR "/");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  // With the error argument a failed removal does not throw, and the exit code stays 0.
  fs::remove_all(fs::path(LibraryFile()).parent_path(), error);
  return 0;
}
