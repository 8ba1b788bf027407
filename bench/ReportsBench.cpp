// The board reports of the 10,000-part synthetic board: the component list
// grouped by footprint and the net report with each net's routed length, each
// built and written to a file as the report command does (without opening it),
// and the bill-of-materials rows of all components grouped by footprint. The
// board is generated once at start-up by the shared generator and built.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "plugins/reports/BoardReports.h"
#include "plugins/reports/BomFillBoard.h"

namespace {

const board::TBrevanDatabase& Board() {
  static const std::unique_ptr<board::TBrevanDatabase> db = [] {
    auto built = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(bench::GenerateSynthDescription(10000, 6), *built);
    return built;
  }();
  return *db;
}

std::string ReportPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("reports-bench-" + std::to_string(::getpid()) + ".txt")).string();
  return path;
}

void BM_ComponentList(benchmark::State& state) {
  const board::TBrevanDatabase& db = Board();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = reports::ComponentListText(db, ReportPath(), reports::TReportStamp::Now());
    if (!reports::WriteReportFile(ReportPath(), text, nullptr)) state.SkipWithError("not written");
    bytes = text.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove(ReportPath());
}
BENCHMARK(BM_ComponentList)->Unit(benchmark::kMillisecond);

void BM_NetReport(benchmark::State& state) {
  const board::TBrevanDatabase& db = Board();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = reports::NetReportText(db, reports::TReportStamp::Now());
    if (!reports::WriteReportFile(ReportPath(), text, nullptr)) state.SkipWithError("not written");
    bytes = text.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove(ReportPath());
}
BENCHMARK(BM_NetReport)->Unit(benchmark::kMillisecond);

void BM_BomRowsGroupedByFootprint(benchmark::State& state) {
  const board::TBrevanDatabase& db = Board();
  std::vector<const board::TPCBComponent*> parts;
  const board::TPCBComponentClass& all = *db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 1; i < all.GetComponentCount(); ++i) parts.push_back(all.GetComponent(i));
  reports::TBoardBomComponents components(parts, db.GetOrigin());
  std::size_t groups = 0;
  for (auto _ : state) {
    reports::TBomCellSys rows;
    rows.Build(components);
    reports::GroupRows(rows, {"FootPrint"});
    groups = static_cast<std::size_t>(rows.GetCount());
  }
  state.counters["rows"] = static_cast<double>(groups);
  state.counters["parts"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_BomRowsGroupedByFootprint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
