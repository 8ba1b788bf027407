// The schematic compiler on a 5,000-component sheet set: one flat sheet of 5,000
// components, and a project of ten sub-sheets of 500 under a top sheet of sheet
// symbols. Each run builds the connection index, compiles every sheet (nets, names,
// rules, component and net systems) and merges the sub-sheets' nets and components
// with their sheet paths into a project database.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/SchCompileSheets.h"
#include "schematic/model/CompInfo.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/SchErrorInfoSys.h"
#include "schematic/model/ToldanDataBase.h"

namespace {

using namespace schematic;

// The sheets' nets and components into the project's, paths named by the sheet.
void Merge(const TToldanDataBase& sheet, const std::string& path, TNetSystem& nets, TCompSystem& comps) {
  const TNetSystem& own = *sheet.GetNetSystem();
  for (std::int32_t i = 0; i < own.AllNets().GetNetCount(); ++i)
    if (path.empty())
      nets.MergeNet(*own.AllNets().GetNet(i));
    else
      nets.MergeNetWithPath(*own.AllNets().GetNet(i), path);
  const TCompClass& all = sheet.GetCompSystem()->AllComps();
  for (std::int32_t i = 0; i < all.GetEntryCount(); ++i) comps.AddInfoCopy(all.GetEntry(i), path);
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
  }
  state.counters["nets"] = sheet.GetNetSystem()->AllNets().GetNetCount();
  state.counters["messages"] = static_cast<double>(compiler.GetMessages().size());
  state.SetComplexityN(components);
}
BENCHMARK(BM_CompileFlatSheet)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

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
    TNetSystem projectNets;
    TCompSystem projectComps;
    Merge(top, "", projectNets, projectComps);
    for (std::int32_t i = 0; i < kSheets; ++i) Merge(*children[i], "S" + std::to_string(i + 1), projectNets, projectComps);
    nets = projectNets.AllNets().GetNetCount();
    benchmark::DoNotOptimize(projectComps.AllComps().GetEntryCount());
  }
  state.counters["nets"] = nets;
  state.SetComplexityN(perSheet * kSheets);
}
BENCHMARK(BM_CompileProject)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
