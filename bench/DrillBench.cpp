// The NC drill output of the synthetic boards of 1,000 and 10,000 parts: the
// holes collected into tools, the report and drill files formed, and all of it
// written through temporary files into a fresh folder; beside it the forming
// alone, without the files. The boards are generated once at start-up by the
// shared generator.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/outputs/NCDrillWriter.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetSystem.h"

namespace {

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}};

const std::string& Folder() { return bench::ScratchFolder("drill-bench"); }

board::TBrevanDatabase& Board(const TBoardSize& size) {
  static std::map<std::int32_t, std::unique_ptr<board::TBrevanDatabase>> boards;
  auto it = boards.find(size.Parts);
  if (it != boards.end()) return *it->second;
  auto db = std::make_unique<board::TBrevanDatabase>();
  bench::BuildSynthBoard(bench::GenerateSynthDescription(size.Parts, size.Tiles), *db);
  db->SetDocumentName("synth" + std::to_string(size.Parts) + ".Brevan");
  return *boards.emplace(size.Parts, std::move(db)).first->second;
}

board::TNCDrillSetUp SetUp() {
  board::TNCDrillSetUp setUp;
  setUp.SetNumberFormat(1);
  return setUp;
}

void Counters(benchmark::State& state, const TBoardSize& size, const board::TWriteNCDrillFiles& writer) {
  std::int64_t holes = 0;
  for (const auto& tool : writer.GetTools()) holes += tool->GetCount();
  state.counters["parts"] = size.Parts;
  state.counters["tools"] = static_cast<double>(writer.GetTools().size());
  state.counters["holes"] = static_cast<double>(holes);
}

// Collect, form and write the report and every drill file.
void BM_DrillFiles(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  board::TBrevanDatabase& db = Board(size);
  const board::TNCDrillSetUp setUp = SetUp();
  board::TWriteNCDrillFiles last;
  for (auto _ : state) {
    board::TWriteNCDrillFiles writer;
    std::string error;
    if (!writer.WriteFiles(db.GetNetSystem().AllNets(), db.GetComponentSystem().AllComponents(), db.GetOrigin(),
                           db.GetDocumentName(), Folder(), &db.GetLayerStack(), &setUp, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  last.Begin(db.GetNetSystem().AllNets(), nullptr, db.GetOrigin(), db.GetDocumentName(), &db.GetLayerStack(), &setUp);
  last.CollectHoles();
  Counters(state, size, last);
}
BENCHMARK(BM_DrillFiles)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Collect and form the texts only.
void BM_DrillTexts(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  board::TBrevanDatabase& db = Board(size);
  const board::TNCDrillSetUp setUp = SetUp();
  board::TWriteNCDrillFiles writer;
  for (auto _ : state) {
    writer.Begin(db.GetNetSystem().AllNets(), nullptr, db.GetOrigin(), db.GetDocumentName(), &db.GetLayerStack(),
                 &setUp);
    writer.CollectHoles();
    std::vector<board::TDrillFileText> files;
    std::string error;
    if (!writer.FormTexts("2026-12-14 10:00:00", files, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(files.data());
  }
  Counters(state, size, writer);
}
BENCHMARK(BM_DrillTexts)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
