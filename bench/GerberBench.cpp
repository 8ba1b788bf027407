// The Gerber set of the synthetic boards with filled pours: every copper, paste,
// solder mask, overlay and outline layer (keep-out and mechanical 1) written as
// RS-274X files with the drill drawing and drill guide of the through holes, texts
// traced through the Qt canvas. The board is built and poured
// once per size outside the timed region; each run builds the aperture list anew
// and writes every file. `files` and `MB` are the count and size of what a run
// writes; `process_cpu_s` the CPU seconds of every thread of the process per run.
// With GERBER_BENCH_KEEP set to a folder the files are written there and kept, one
// subfolder per board size, for comparing the bytes of two builds.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

#include "bench/SynthBoard.h"
#include "board/editor/outputs/GerberWriter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "platform/qt/QtCanvas.h"

namespace {

namespace fs = std::filesystem;

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}, {50000, 13}};

board::TBrevanDatabase& PouredBoard(const TBoardSize& size) {
  static std::map<std::int32_t, std::unique_ptr<board::TBrevanDatabase>> boards;
  auto& slot = boards[size.Parts];
  if (slot == nullptr) {
    slot = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(bench::GenerateSynthDescription(size.Parts, size.Tiles), *slot);
    board::TDealSmartCopper(slot.get()).RepourBoard(8);
    slot->SetDocumentName("synth.Brevan");
    board::TLayerStack& stack = slot->GetLayerStack();
    for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
      board::TLayer* layer = stack.GetLayerByIndex(i);
      const std::int32_t code = layer->GetCode();
      const bool wanted = code == board::kTopLayer || code == board::kBottomLayer ||
                          (code >= board::kTopPaste && code <= board::kBottomOverlay) ||
                          code == board::kKeepoutLayer || code == board::kFirstMechanical;
      layer->SetPlot(wanted ? 1 : 0);
    }
  }
  return *slot;
}

void BM_GerberSet(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "gerber_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = QGuiApplication::instance() == nullptr ? new QGuiApplication(argc, argv) : nullptr;
  (void)app;
  const TBoardSize size = kSizes[state.range(0)];
  board::TBrevanDatabase& db = PouredBoard(size);
  const char* keep = std::getenv("GERBER_BENCH_KEEP");
  const fs::path folder = keep != nullptr && *keep != 0
                              ? fs::path(keep) / std::to_string(size.Parts)
                              : fs::temp_directory_path() / ("gerber-bench-" + std::to_string(::getpid()));
  if (keep != nullptr && *keep != 0) fs::create_directories(folder);
  QImage scratch(16, 16, QImage::Format_ARGB32);
  platform::QtCanvas canvas(scratch);
  std::size_t files = 0;
  std::uintmax_t bytes = 0;
  // The CPU time of the whole process over the runs: the region texts and the
  // file saves run on threads beside the one the CPU column measures.
  double processCpu = 0;
  const auto processSeconds = [] {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  for (auto _ : state) {
    const double started = processSeconds();
    board::TGerberSetup setup;
    setup.SetCamPath(folder.string());
    // The drill drawing and drill guide of the through holes, in CamFiles beside the board.
    db.SetDocumentFolder(folder.string());
    for (auto* pairs : {&setup.DrillDrawingPairs(), &setup.DrillGuidePairs()}) {
      auto pair = std::make_unique<board::TGerberLayerPairs>();
      pair->SetFirstLayer(board::kTopLayer);
      pair->SetSecondLayer(board::kBottomLayer);
      pair->SetPlot(1);
      pairs->push_back(std::move(pair));
    }
    board::TWriteGerberFiles writer(&canvas);
    std::string error;
    if (!writer.WriteFiles(db, setup, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    processCpu += processSeconds() - started;
    state.PauseTiming();
    files = writer.GetWrittenFiles().size();
    bytes = 0;
    for (const std::string& f : writer.GetWrittenFiles()) bytes += fs::file_size(f);
    state.ResumeTiming();
  }
  if (keep == nullptr || *keep == 0) fs::remove_all(folder);
  state.counters["parts"] = size.Parts;
  state.counters["files"] = static_cast<double>(files);
  state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["process_cpu_s"] =
      benchmark::Counter(processCpu / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1)));
}
BENCHMARK(BM_GerberSet)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
