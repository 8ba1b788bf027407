// Writing whole synthetic boards of 1,000 and 10,000 parts, their pours filled, as
// Protel/Altium PCB ASCII files: the file written through a temporary file and
// renamed into place, as the Save As entries write it; beside it the sections
// written into memory alone. The boards are generated once at start-up by the
// shared generator, built and poured once; the file size is reported.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"

namespace {

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}};

const std::string& Folder() { return bench::ScratchFolder("protel-export-bench"); }

const board::TBrevanDatabase& Board(const TBoardSize& size) {
  static std::map<std::int32_t, std::unique_ptr<board::TBrevanDatabase>> boards;
  auto it = boards.find(size.Parts);
  if (it != boards.end()) return *it->second;
  const bench::TSynthDescription description = bench::GenerateSynthDescription(size.Parts, size.Tiles);
  auto db = std::make_unique<board::TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  board::TDealSmartCopper(db.get()).RepourBoard(4);
  return *boards.emplace(size.Parts, std::move(db)).first->second;
}

void BM_ExportFile(benchmark::State& state) {
  const TBoardSize& size = kSizes[state.range(0)];
  const board::TBrevanDatabase& db = Board(size);
  const std::string file = Folder() + "synth" + std::to_string(size.Parts) + ".Brevan";
  std::string message;
  for (auto _ : state) {
    if (!board::ExportProtelAscii(db, 2, file, message)) state.SkipWithError(message.c_str());
  }
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file, error);
  state.counters["parts"] = size.Parts;
  state.counters["file_MB"] = error ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportFile)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_ExportSectionsInMemory(benchmark::State& state) {
  const TBoardSize& size = kSizes[state.range(0)];
  const board::TBrevanDatabase& db = Board(size);
  for (auto _ : state) {
    board::TExportPcbToAsscii writer(&db);
    board::TAsciiOutput out;
    writer.WriteSections(out);
    benchmark::DoNotOptimize(out.GetText().size());
  }
  state.counters["parts"] = size.Parts;
}
BENCHMARK(BM_ExportSectionsInMemory)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
