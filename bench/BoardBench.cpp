// Whole synthetic boards of 1,000 (one pour tile), 10,000 (six), 25,000 (nine)
// and 50,000 (thirteen) parts: building each board from its description, with
// the heap the built board holds and the process's peak resident size; a full
// re-pour on one thread and on eight, with the cores it kept busy, the peak
// resident size while it ran and the faults the independent pour check finds
// in its result; and a whole session (open the board, pour, check) with its
// peak resident size. The boards are generated once at start-up by the shared
// generator.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "board/editor/testing/PourInvariant.h"
#include "bench/PeakMemory.h"
#include "bench/SynthBoard.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/PCBDesignRuleSet.h"

namespace {

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}, {25000, 9}, {50000, 13}};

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

// The process's user and system time, every thread's.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using bench::PeakResidentSinceResetMB;
using bench::ResetPeakResident;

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

// A full re-pour of every pour of the board on the given number of threads, on
// a board built anew for each run (unfilled pours). Wall time; `cores_busy` is
// the process's CPU time over the wall time of the pour, `peak_rss_MB` the
// peak resident size while it ran (the board and the descriptions included).
void BM_RepourBoard(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  const auto threads = static_cast<unsigned>(state.range(1));
  const bench::TSynthDescription& description = Description(size.Parts, size.Tiles);
  std::int64_t pieces = 0;
  double cpu = 0, wall = 0, peak = 0;
  board::testing::TPourInvariantReport report;
  double checkSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(description, *db);
    ResetPeakResident();
    const double cpuStart = CpuSeconds();
    const double wallStart = WallSeconds();
    state.ResumeTiming();
    board::TDealSmartCopper(db.get()).RepourBoard(threads);
    state.PauseTiming();
    cpu += CpuSeconds() - cpuStart;
    wall += WallSeconds() - wallStart;
    peak = std::max(peak, PeakResidentSinceResetMB());
    pieces = 0;
    const board::TSmartCopperSystem& pours = db->GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
      pieces += pours.GetSmartCopper(i)->GetSmallCopperCount();
    const auto start = std::chrono::steady_clock::now();
    report = board::testing::CheckPourInvariants(*db);
    checkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["parts"] = size.Parts;
  state.counters["threads"] = threads;
  state.counters["pours"] = static_cast<double>(description.Pours.size());
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["cores_busy"] = wall > 0 ? cpu / wall : 0.0;
  state.counters["peak_rss_MB"] = peak;
  // What the pour promises, checked outside the timed region by code of its own.
  state.counters["too_near"] = static_cast<double>(report.Clearance);
  state.counters["own_pad_gap"] = static_cast<double>(report.OwnPadGap);
  state.counters["unjoined"] = static_cast<double>(report.Unjoined);
  state.counters["outside"] = static_cast<double>(report.Outside);
  state.counters["check_s"] = checkSeconds;
  if (report.Faults() > 0) std::fprintf(stderr, "%d parts: %s", size.Parts, report.Text().c_str());
}
BENCHMARK(BM_RepourBoard)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// One session on a saved board: the file opened as the editor opens it, every
// pour filled and the batch check run, on eight threads. The board is built
// from its description and saved beforehand and everything else freed, so
// `peak_rss_MB` is what the session itself needs (with the heap the process
// keeps from before).
void BM_OpenPourCheck(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("board-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string fileName = "synth" + std::to_string(size.Parts) + ".Brevan";
  {
    const bench::TSynthDescription description = bench::GenerateSynthDescription(size.Parts, size.Tiles);
    board::TBrevanDatabase built;
    bench::BuildSynthBoard(description, built);
    board::TPureBrevanDatabase snapshot;
    board::CopyDatabaseToSnapshot(&built, &snapshot);
    if (!board::SaveBoardFile(snapshot, (folder / fileName).string())) state.SkipWithError("the board was not saved");
  }
  double peak = 0;
  std::int32_t violations = 0;
  for (auto _ : state) {
    ResetPeakResident();
    std::unique_ptr<board::TBrevanDatabase> db = board::OpenBoardFile(folder.string() + "/", fileName);
    if (db == nullptr) {
      state.SkipWithError("the board was not opened");
      break;
    }
    board::TDealSmartCopper(db.get()).RepourBoard(8);
    board::TPCBDesignRuleSet& rules = db->GetDesignRuleSet();
    rules.SetCheckRoute(1);
    rules.SetCheckUnrouted(1);
    rules.SetMaxErrors(1000000);
    board::TErrorSystem errors;
    errors.StartBatchCheck(*db, 8);
    violations = errors.GetViolationCount();
    peak = std::max(peak, PeakResidentSinceResetMB());
  }
  std::filesystem::remove_all(folder);
  state.counters["parts"] = size.Parts;
  state.counters["violations"] = violations;
  state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_OpenPourCheck)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
