// The schematic compiler on a 5,000-component sheet set: one flat sheet of 5,000
// components, and a project of ten sub-sheets of 500 under a top sheet of sheet
// symbols. Each run builds the connection index, compiles every sheet (nets, names,
// rules, component and net systems), merges the sheets into the project's database
// (the sub-sheets with their sheet paths) and writes both netlists of the result.
// Also a sheet of wires that all start at one spot, compiled alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/SchCompileSheets.h"
#include "schematic/model/CompInfo.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/SchErrorInfoSys.h"
#include "schematic/model/SheetNetlist.h"
#include "schematic/model/ToldanDataBase.h"

namespace {

using namespace schematic;

std::string NetlistPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Both netlists of the database; the benchmark stops on a failed write.
void WriteNetlists(benchmark::State& state, const TToldanDataBase& database) {
  std::string error;
  if (!WriteBinaryNetlist(database, NetlistPath("sch_compile_bench.net"), 1, 1, &error) ||
      !WriteTextNetlist(database, NetlistPath("sch_compile_bench.txt"), 1, 1, &error))
    state.SkipWithError(error.c_str());
}

void BM_CompileFlatSheet(benchmark::State& state) {
  const auto components = static_cast<std::int32_t>(state.range(0));
  TToldanDataBase sheet;
  sheet.ApplyFileName("Flat.sch");
  schbench::FillChainSheet(sheet, components, "", false);
  TSchErrorInfoSys compiler;
  for (auto _ : state) {
    compiler.ClearMessages();
    compiler.CompileSheet(&sheet);
    compiler.EndRun();
    WriteNetlists(state, sheet);
  }
  state.counters["nets"] = sheet.GetNetSystem()->AllNets().GetNetCount();
  state.counters["messages"] = static_cast<double>(compiler.GetMessages().size());
  state.SetComplexityN(components);
}
BENCHMARK(BM_CompileFlatSheet)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

// A sheet whose wires all start at one spot: every end there touches every wire,
// and the compile stays near linear in the number of wires.
void BM_CompileStarSheet(benchmark::State& state) {
  const auto wires = static_cast<std::int32_t>(state.range(0));
  TToldanDataBase sheet;
  sheet.ApplyFileName("Star.sch");
  schbench::FillStarSheet(sheet, wires);
  TSchErrorInfoSys compiler;
  for (auto _ : state) {
    compiler.ClearMessages();
    compiler.CompileSheet(&sheet);
    compiler.EndRun();
  }
  state.counters["nets"] = sheet.GetNetSystem()->AllNets().GetNetCount();
  state.SetComplexityN(wires);
}
BENCHMARK(BM_CompileStarSheet)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CompileProject(benchmark::State& state) {
  const auto perSheet = static_cast<std::int32_t>(state.range(0));
  constexpr std::int32_t kSheets = 10;
  TToldanDataBase top;
  top.ApplyFileName("Top.sch");
  schbench::FillTopSheet(top, kSheets, "Child");
  std::vector<std::unique_ptr<TToldanDataBase>> children;
  for (std::int32_t i = 0; i < kSheets; ++i) {
    children.push_back(std::make_unique<TToldanDataBase>());
    children.back()->ApplyFileName("Child" + std::to_string(i + 1) + ".sch");
    schbench::FillChainSheet(*children.back(), perSheet, "", true);
  }
  TSchErrorInfoSys compiler;
  compiler.SetSheetOnly(1);
  std::int32_t nets = 0;
  for (auto _ : state) {
    compiler.ClearMessages();
    compiler.CompileSheet(&top);
    for (auto& child : children) compiler.CompileSheet(child.get());
    compiler.EndRun();
    TToldanDataBase project;
    project.ApplyFileName("All Documents");
    std::int32_t counter = compiler.GetMessageCounter();
    const TRuleSystem& rules = compiler.GetRules();
    MergeSheetComponents(project, *top.GetCompSystem(), top.GetFileName(), &compiler, counter,
                         rules.Components().GetLevel(TComponentsRule::kDuplicateDesignators),
                         rules.Documents().GetLevel(TDocumentsRule::kDuplicateSheetSymbolNames),
                         rules.Components().GetLevel(TComponentsRule::kDesignatorWithSheetSymbol));
    MergeSheetNets(project, *top.GetNetSystem());
    for (std::int32_t i = 0; i < kSheets; ++i)
      MergeSheetNetlist(project, "S" + std::to_string(i + 1), *children[i]->GetNetSystem(),
                        *children[i]->GetCompSystem());
    compiler.SyncMessageCounter();
    nets = project.GetNetSystem()->AllNets().GetNetCount();
    WriteNetlists(state, project);
  }
  state.counters["nets"] = nets;
  state.SetComplexityN(perSheet * kSheets);
}
BENCHMARK(BM_CompileProject)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
