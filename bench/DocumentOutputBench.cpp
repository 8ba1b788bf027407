// The board in PDF (every shown layer a page, outlines of components, pads and
// planes) and the board flattened for DXF, on the synthetic boards with filled
// pours. The counters: `pages`, `items` (drawing items over all pages) and
// `MB` (the file's size).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include "bench/SynthBoard.h"
#include "board/editor/outputs/PCBExportCad.h"
#include "board/editor/outputs/PcbPDF.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "output/PDF.h"

namespace {

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
// The benchmarks' argument is an index into this table, so the DenseRange bounds below must stay
// within it: 0 is 1,000 parts, 1 is 10,000.
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}};

// The boards, built and poured once.
board::TBrevanDatabase& Board(std::int32_t index) {
  // Both benchmarks share these boards, and the library may call a benchmark function several
  // times while it settles the iteration count; keeping them static means each board is built and
  // poured once.
  static std::map<std::int32_t, std::unique_ptr<board::TBrevanDatabase>> boards;
  // Indexing inserts a null pointer for a board not asked for before, which is what the test below
  // relies on.
  auto& slot = boards[index];
  if (slot == nullptr) {
    slot = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(bench::GenerateSynthDescription(kSizes[index].Parts, kSizes[index].Tiles), *slot);
    board::TDealSmartCopper(slot.get()).RepourBoard(4);
  }
  return *slot;
}

void BM_BoardPdf(benchmark::State& state) {
  board::TBrevanDatabase& db = Board(static_cast<std::int32_t>(state.range(0)));
  board::TSchPCBView view(1);
  view.Init(1600, 1200);
  TRect box{0, 400000000, 600000000, 0};
  db.GetBoardSystem().GetBox(box);
  view.SetViewArea(box.Left, box.Top, box.Right, box.Bottom);
  view.SetClientSize(1600, 1200);
  // The process id in the name keeps two runs at the same time from writing to one file.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("bench_board_" + std::to_string(::getpid()) + ".pdf")).string();
  double pages = 0, items = 0;
  for (auto _ : state) {
    // A new document for each pass, so its construction and destruction are timed along with the
    // writing.
    board::TPcbPDF pdf(db, view);
    if (!pdf.WritePDF(file)) state.SkipWithError("the PDF could not be written");
    pages = pdf.Writer().GetPageCount();
    // Reset on each pass, so the counter is the items of one document, not a sum over the
    // iterations.
    items = 0;
    for (std::int32_t i = 0; i < pdf.Writer().GetPageCount(); ++i)
      items += static_cast<double>(pdf.Writer().GetPage(i)->GetItemCount());
  }
  state.counters["pages"] = pages;
  state.counters["items"] = items;
  // Millions of bytes, so 2,500,000 bytes show as 2.5; the size has to be read before the file is
  // removed.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
}
BENCHMARK(BM_BoardPdf)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlattenBoardForDxf(benchmark::State& state) {
  board::TBrevanDatabase& db = Board(static_cast<std::int32_t>(state.range(0)));
  double objects = 0;
  for (auto _ : state) {
    // Starts empty on each pass, so the count is that of a single flattening.
    board::TPCBPlanarSystem planar;
    board::TPCBExportCad().FlattenBoard(&db, &planar);
    objects = planar.GetObjectCount();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_FlattenBoardForDxf)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
