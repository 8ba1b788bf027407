// A sheet of 5,000 placed components (two parts of three pins, nine graphics and three
// parameters each) and 20,000 two-segment wires: building its file in memory, saving
// it, and loading it back into a data-only sheet database.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "schematic/files/SchFileLoader.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/BaseToldanDataBase.h"

namespace {

using namespace schematic;

constexpr std::int32_t kComponents = 5000;
constexpr std::int32_t kWires = 20000;

// Filled on the first call and kept until the process ends, so all three benchmarks share one
// sheet. Each calls this before its timing loop, which keeps the filling out of the measured time.
TBaseToldanDataBase& LargeSheet() {
  static TBaseToldanDataBase* sheet = [] {
    auto* filled = new TBaseToldanDataBase();
    files::testing::FillLargeSheet(*filled, kComponents, kWires);
    return filled;
  }();
  return *sheet;
}

void BM_BuildSheetFile(benchmark::State& state) {
  TBaseToldanDataBase& sheet = LargeSheet();
  // Declared outside the loop so that the size of the last build can still be read for the
  // counter.
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    files::BuildSheetFile(sheet, bytes, nullptr);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BuildSheetFile)->Unit(benchmark::kMillisecond);

void BM_SaveSheet(benchmark::State& state) {
  TBaseToldanDataBase& sheet = LargeSheet();
  // One folder serves the whole run, so after the first successful save the later ones write to a
  // name that already exists.
  files::testing::TScratchFolder folder;
  for (auto _ : state) {
    std::string error;
    if (!files::SaveSheet(sheet, folder.Path(), "Large.Toldan", &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_SaveSheet)->Unit(benchmark::kMillisecond);

void BM_LoadSheet(benchmark::State& state) {
  files::testing::TScratchFolder folder;
  std::string error;
  files::SaveSheet(LargeSheet(), folder.Path(), "Large.Toldan", &error);
  for (auto _ : state) {
    // The result lives for one iteration, so destroying it is timed together with the load.
    files::TLoaded<TBaseToldanDataBase> loaded = files::LoadSheet(folder.Path(), "Large.Toldan");
    // The document is tested for null before its components are counted; a sheet with a count
    // other than 5,000 is reported as an error too.
    if (!loaded.Document || loaded.Document->GetComponentCount() != kComponents) state.SkipWithError("not loaded");
  }
}
BENCHMARK(BM_LoadSheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
