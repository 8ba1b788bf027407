// The schematic print preview of the 5,000-component, 20,000-wire sheet
// (bench/SchWiredSheet.h), offscreen, with a fake printer of 8 x 10 inches at 600
// dots per inch: opening and showing the preview fitted onto one page and at true size
// ("Scaled Print", 105 pages; the page model and both panes drawn), and showing one
// page of the true-size layout in the page view. The window's making is not timed.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "bench/SchWiredSheet.h"
#include "output/qt/PrePrintFrame.h"
#include "platform/Printer.h"
#include "schematic/editor/print/PrintParameter.h"
#include "schematic/editor/print/ToldanPrePrint.h"
#include "schematic/model/ToldanDataBase.h"

namespace {

using namespace schematic;

constexpr std::int32_t kComponents = 5000;
constexpr std::int32_t kWires = 20000;

void EnsureApplication() {
  static QApplication* application = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "sch_preview_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)application;
}

TToldanDataBase& WiredSheet() {
  static TToldanDataBase* sheet = [] {
    auto* made = new TToldanDataBase();
    bench::FillWiredSheet(*made, kComponents, kWires);
    made->ComputeSheetBox();
    return made;
  }();
  return *sheet;
}

platform::FakePrinter& Printer() {
  static platform::FakePrinter printer(4800, 6000, 600);
  static platform::ScopedPrinterService scope(&printer);
  return printer;
}

std::unique_ptr<TToldanPrePrintForm> MakeForm() {
  auto form = std::make_unique<TToldanPrePrintForm>();
  form->resize(1280, 900);
  return form;
}

// Opening the preview: the page model and both panes drawn, in the mode given by
// the argument (0 fit, 1 true size over many pages).
void BM_PreviewOpen(benchmark::State& state) {
  EnsureApplication();
  Printer();
  TPrintParameter settings;
  if (state.range(0) == 1) settings.ScaleMode = "Scaled Print";
  for (auto _ : state) {
    state.PauseTiming();
    auto form = MakeForm();
    state.ResumeTiming();
    if (!form->InitInfo(&settings, &WiredSheet(), 0)) state.SkipWithError("the preview did not open");
    // Shown, the panes draw at their real size.
    form->show();
    QApplication::processEvents();
    state.PauseTiming();
    if (form->RightFrame->RenderBitmapSize().width() < 800) state.SkipWithError("the page view was not laid out");
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PreviewOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreviewScaledPage(benchmark::State& state) {
  EnsureApplication();
  Printer();
  TPrintParameter settings;
  settings.ScaleMode = "Scaled Print";
  auto form = MakeForm();
  if (!form->InitInfo(&settings, &WiredSheet(), 0)) state.SkipWithError("the preview did not open");
  form->show();
  QApplication::processEvents();
  if (form->RightFrame->RenderBitmapSize().width() < 800) state.SkipWithError("the page view was not laid out");
  const output::TPrintInfo& info = form->Info();
  std::int32_t k = 0;
  for (auto _ : state) {
    form->RightFrame->ShowPage(k % info.ColCount, (k / info.ColCount) % info.RowCount);
    ++k;
  }
  state.counters["pages"] = info.PageCount();
}
BENCHMARK(BM_PreviewScaledPage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
