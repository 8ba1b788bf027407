// The batch design-rule check of the synthetic boards of 1,000 (one pour tile),
// 10,000 (six) and 25,000 (nine) parts, pours filled, rules as the boards give
// them, connections built: the whole check on one thread and on four. Each board is generated and
// built once; the check changes only error marks, so every run sees the same board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/PeakMemory.h"
#include "bench/SynthBoard.h"
#include "board/model/check/BatchCheck.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/rules/PCBDesignRuleSet.h"

namespace {

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}, {25000, 9}, {50000, 13}};

// The boards, built and poured once.
board::TBrevanDatabase& Board(const TBoardSize& size) {
  static std::map<std::int32_t, std::unique_ptr<board::TBrevanDatabase>> boards;
  auto it = boards.find(size.Parts);
  if (it != boards.end()) return *it->second;
  bench::TSynthDescription description = bench::GenerateSynthDescription(size.Parts, size.Tiles);
  auto db = std::make_unique<board::TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  board::TDealSmartCopper(db.get()).RepourBoard(3);
  db->GetNetSystem().ApplyTopologies();  // the connections, as after opening a board
  board::TPCBDesignRuleSet& rules = db->GetDesignRuleSet();
  rules.SetCheckRoute(1);
  rules.SetCheckUnrouted(1);
  rules.SetMaxErrors(1000000);
  return *boards.emplace(size.Parts, std::move(db)).first->second;
}

void BM_BatchCheck(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  const auto threads = static_cast<unsigned>(state.range(1));
  board::TBrevanDatabase& db = Board(size);
  std::int32_t found = 0;
  double rise = 0, kept = 0;
  for (auto _ : state) {
    bench::ResetPeakResident();
    const double start = bench::ResidentMB();
    {
      board::TErrorSystem errors;
      errors.StartBatchCheck(db, threads);
      found = errors.GetViolationCount();
    }
    rise = std::max(rise, bench::PeakResidentSinceResetMB() - start);
    kept = bench::ResidentMB() - start;
  }
  state.counters["parts"] = size.Parts;
  state.counters["violations"] = found;
  // Above what was resident before the check: its peak, and what stays once it has ended.
  state.counters["peak_rise_MiB"] = rise;
  state.counters["kept_MiB"] = kept;
}
BENCHMARK(BM_BatchCheck)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
