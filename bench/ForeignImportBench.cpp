// The foreign board import on the synthetic 10,000-part board, written once at
// start-up as a Protel/Altium PCB ASCII file and as a PADS PowerPCB ASCII file by
// bench/foreign_board.py (run as python3 with an argument vector). Each iteration
// reads the file into a new board and post-processes it into the document, as the
// editor does after an import. The counters give what the document holds and the
// process's peak resident memory so far (run one benchmark per process, with
// --benchmark_filter, for the figure of one format).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/PeakMemory.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/ImportSequence.h"
#include "board/exchange/PCBFileStream.h"
#include "board/exchange/PadsReadState.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"

extern char** environ;

namespace {

constexpr std::int32_t kParts = 10000;

// The two files' common stem (".PcbDoc" and ".asc" follow); empty when the
// generator could not run.
const std::string& Stem() {
  static const std::string stem = [] {
    char folder[] = "/tmp/foreign-import-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return std::string();
    static const std::string kept = folder;
    std::atexit([] { std::filesystem::remove_all(kept); });
    const std::string out = kept + "/board";
    std::string python = "/usr/bin/python3", script = SUITE_FOREIGN_BOARD_SCRIPT, synth = SUITE_SYNTH_BOARD_SCRIPT;
    std::string count = std::to_string(kParts), target = out;
    char* argv[] = {python.data(), script.data(), synth.data(), count.data(), target.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv, environ) != 0) return std::string();
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
    return out;
  }();
  return stem;
}

std::int64_t CountSegments(const board::TBrevanDatabase& db) {
  const board::TNetClass* nets = db.GetNetSystem().AllNets();
  std::int64_t segments = 0;
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i)
    for (std::int32_t t = 0; t < nets->GetNet(i)->GetTrackCount(); ++t) segments += nets->GetNet(i)->GetTrack(t)->GetSegCount();
  return segments;
}

// What the post-processed document holds; segments_read is what the reader
// itself made, before the post-processing.
void CountBoard(benchmark::State& state, const board::TBrevanDatabase& db, std::int64_t segmentsRead) {
  const board::TPCBComponentClass* components = db.GetComponentSystem().AllComponents();
  const board::TNetClass* nets = db.GetNetSystem().AllNets();
  std::int64_t pads = 0, vias = 0, netsWithPads = 0;
  for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) pads += components->GetComponent(i)->GetPadCount();
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    const board::TSingleNet* net = nets->GetNet(i);
    if (net->GetNetID() != 0 && net->GetPadCount() >= 2) ++netsWithPads;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) vias += net->GetTrack(t)->GetViaCount();
  }
  const std::int64_t segments = CountSegments(db);
  state.counters["components"] = components->GetComponentCount() - 1;  // without the placeholder
  state.counters["pads"] = static_cast<double>(pads);
  state.counters["nets_with_pads"] = static_cast<double>(netsWithPads);
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["vias"] = static_cast<double>(vias);
  state.counters["segments_read"] = static_cast<double>(segmentsRead);
  state.counters["peak_rss_MB"] = bench::PeakMegabytes();
}

void BM_ProtelImport(benchmark::State& state) {
  if (Stem().empty()) {
    state.SkipWithError("the board files could not be written");
    return;
  }
  const std::string file = Stem() + ".PcbDoc";
  for (auto _ : state) {
    std::string message;
    std::unique_ptr<board::TBrevanDatabase> source = board::ImportProtelFile(file, false, message);
    if (source == nullptr) {
      state.SkipWithError(message.c_str());
      break;
    }
    state.PauseTiming();
    const std::int64_t read = CountSegments(*source);
    state.ResumeTiming();
    auto document = std::make_unique<board::TBrevanDatabase>();
    board::TLogicalPBDataBase(document.get()).Process(source.get(), static_cast<std::uint8_t>(board::TPostProcessKind::AfterImport));
    state.PauseTiming();
    CountBoard(state, *document, read);
    source.reset();
    document.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProtelImport)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PadsImport(benchmark::State& state) {
  if (Stem().empty()) {
    state.SkipWithError("the board files could not be written");
    return;
  }
  const std::string file = Stem() + ".asc";
  for (auto _ : state) {
    board::TPCBFileStream stream;
    if (!stream.Open(file)) {
      state.SkipWithError(stream.Error().c_str());
      break;
    }
    auto source = std::make_unique<board::TBrevanDatabase>();
    {
      board::TReadPCBStream reader(*source);
      const board::TImportResult read = board::ReadPadsStream(stream, reader);
      if (!read.Ok) {
        state.SkipWithError(read.Message.c_str());
        break;
      }
    }
    state.PauseTiming();
    const std::int64_t read = CountSegments(*source);
    state.ResumeTiming();
    auto document = std::make_unique<board::TBrevanDatabase>();
    board::TLogicalPBDataBase(document.get())
        .Process(source.get(), static_cast<std::uint8_t>(board::TPostProcessKind::AfterPadsImport));
    state.PauseTiming();
    CountBoard(state, *document, read);
    source.reset();
    document.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PadsImport)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
