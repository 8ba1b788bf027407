// Whole synthetic boards of 1,000 (one pour tile), 10,000 (six) and 25,000
// (nine) parts: building each board from its description, with the heap the
// built board holds and the process's peak resident size, and a full re-pour
// with the faults the independent pour check finds in its result.
// The boards are generated once at start-up by the shared generator.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench/PourInvariant.h"
#include "bench/SynthBoard.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"

namespace {

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}, {25000, 9}};

// The descriptions, read once.
const bench::TSynthDescription& Description(std::int32_t parts, std::int32_t tiles) {
  static std::map<std::int32_t, bench::TSynthDescription> boards;
  auto it = boards.find(parts);
  if (it != boards.end()) return it->second;
  bench::TSynthDescription description = bench::GenerateSynthDescription(parts, tiles);
  return boards.emplace(parts, std::move(description)).first->second;
}

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

double PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_BuildBoard(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  const bench::TSynthDescription& description = Description(size.Parts, size.Tiles);
  double held = 0;
  for (auto _ : state) {
    const double before = HeapInUse();
    auto db = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(description, *db);
    held = HeapInUse() - before;
    benchmark::DoNotOptimize(db.get());
  }
  state.counters["parts"] = size.Parts;
  state.counters["board_heap_MB"] = held / (1024.0 * 1024.0);
  state.counters["peak_rss_MB"] = PeakResidentBytes() / (1024.0 * 1024.0);
}
BENCHMARK(BM_BuildBoard)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A full re-pour of every pour of the board (prepare each, fill them on three
// threads), on a board built once; each iteration starts from unfilled pours.
void BM_RepourBoard(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  const bench::TSynthDescription& description = Description(size.Parts, size.Tiles);
  std::int64_t pieces = 0;
  bench::TPourInvariantReport report;
  double checkSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(description, *db);
    state.ResumeTiming();
    board::TDealSmartCopper(db.get()).RepourBoard(3);
    state.PauseTiming();
    pieces = 0;
    const board::TSmartCopperSystem& pours = db->GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
      pieces += pours.GetSmartCopper(i)->GetSmallCopperCount();
    const auto start = std::chrono::steady_clock::now();
    report = bench::CheckPourInvariants(*db);
    checkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["parts"] = size.Parts;
  state.counters["pours"] = static_cast<double>(description.Pours.size());
  state.counters["pieces"] = static_cast<double>(pieces);
  // What the pour promises, checked outside the timed region by code of its own.
  state.counters["too_near"] = static_cast<double>(report.Clearance);
  state.counters["own_pad_gap"] = static_cast<double>(report.OwnPadGap);
  state.counters["unjoined"] = static_cast<double>(report.Unjoined);
  state.counters["outside"] = static_cast<double>(report.Outside);
  state.counters["check_s"] = checkSeconds;
  if (report.Faults() > 0) std::fprintf(stderr, "%d parts: %s", size.Parts, report.Text().c_str());
}
BENCHMARK(BM_RepourBoard)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
