// Replace All on the 5,000-component wired sheet (bench/SchWiredSheet.h),
// offscreen: every designator R<n> becomes RX<n> — the search over the sheet, the
// 5,000 replacements with their undo records and the one redraw. The fresh copy
// of the sheet for each iteration is not timed.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/SchWiredSheet.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace {

using namespace schematic;

constexpr std::int32_t kComponents = 5000;
constexpr std::int32_t kWires = 20000;

void EnsureApplication() {
  static QApplication* application = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "sheet_replace_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)application;
}

const TToldanDataBase& NumberedSheet() {
  static const TToldanDataBase* sheet = [] {
    auto* made = new TToldanDataBase();
    bench::FillWiredSheet(*made, kComponents, kWires);
    for (std::int32_t i = 0; i < made->GetComponentCount(); ++i)
      made->GetComponent(i)->GetDesignatorText().SetText("R" + std::to_string(i + 1));
    made->ComputeSheetBox();
    return made;
  }();
  return *sheet;
}

void BM_ReplaceAllDesignators(benchmark::State& state) {
  EnsureApplication();
  for (auto _ : state) {
    state.PauseTiming();
    TToldanDataBase sheet;
    sheet.AssignFrom(&NumberedSheet());
    sheet.ComputeSheetBox();
    auto frame = std::make_unique<TSchPCBFrame>(1280, 900);
    frame->AttachSheet(&sheet, nullptr, nullptr, nullptr);
    frame->FitDocument();
    TFindTextsys results;
    state.ResumeTiming();

    frame->StartReplaceText("R", "RX", 0, &results, 0);
    const std::int32_t written = frame->ReplaceAllFoundTexts(0);

    state.PauseTiming();
    if (written != kComponents) state.SkipWithError("not every designator was replaced");
    frame.reset();
    state.ResumeTiming();
  }
  state.counters["replaced"] = kComponents;
}
BENCHMARK(BM_ReplaceAllDesignators)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
