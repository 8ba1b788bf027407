// Reading PADS PowerPCB files that our own writer made, and opening them as the
// editor does (the reader, then the post-processing into the document):
//   - the synthetic boards of 1,000 and 10,000 parts (the shared generator, built,
//     connected by the post-processing of an open, then written once at start-up);
//   - a board of two parts joined by one routed net whose track has 100,000
//     segments (a zigzag between the two pads).
// Read and open are timed apart, so that the reader's own growth with the part
// count shows, and the clean-up of an imported board alone; the counters give what
// the document holds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/exchange/PCBFileStream.h"
#include "board/exchange/PadsReadState.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"

namespace {

const std::string& Folder() { return bench::ScratchFolder("pads-import-bench"); }

// Writes the board as a PADS file once; empty when the writer failed.
std::string WriteOnce(const std::string& name, const board::TBrevanDatabase& db) {
  const std::string path = Folder() + "/" + name + ".asc";
  board::TExportPcbToAsscii writer(&db);
  std::string message;
  return writer.WritePadsFile(path, message) ? path : std::string();
}

const std::string& SynthFile(std::int32_t parts) {
  static std::map<std::int32_t, std::string> files;
  auto it = files.find(parts);
  if (it != files.end()) return it->second;
  const bench::TSynthDescription description = bench::GenerateSynthDescription(parts, parts >= 10000 ? 6 : 1);
  board::TBrevanDatabase db;
  bench::BuildSynthBoard(description, db);
  board::TLogicalPBDataBase(&db).Process(nullptr, 1);
  return files.emplace(parts, WriteOnce("synth-" + std::to_string(parts), db)).first->second;
}

constexpr std::int32_t kLongTrackSegments = 100000;

// Two resistors 400 mm apart; the net runs from pad 2 of the first to pad 1 of the
// second in steps of 0.004 mm, up and down by 0.5 mm.
const std::string& LongTrackFile() {
  static const std::string file = [] {
    std::string text = R"(synth-board 1
outline 0 0 420 30
rules clearance 0.1 track 0.1 via 0.6 0.3 pour-clearance 0.25 thermal-gap 0.3 spoke 0.35 min-width 0.1
footprint R0603
  pad 1 -0.825 0 roundrect 0.8 0.95 0.25 0
  pad 2 0.825 0 roundrect 0.8 0.95 0.25 0
end
net LONG
part R1 R0603 5 15
part R2 R0603 415 15
pin R1 2 LONG
pin R2 1 LONG
)";
    const double x0 = 5.825, x1 = 414.175;
    const double step = (x1 - x0) / kLongTrackSegments;
    double x = x0, y = 15;
    for (std::int32_t i = 0; i < kLongTrackSegments; ++i) {
      const double nx = i + 1 == kLongTrackSegments ? x1 : x0 + step * (i + 1);
      const double ny = i + 1 == kLongTrackSegments ? 15 : (i % 2 == 0 ? 15.5 : 15);
      char line[160];
      std::snprintf(line, sizeof line, "seg %.6f %.6f %.6f %.6f top 0.1 LONG\n", x, y, nx, ny);
      text += line;
      x = nx;
      y = ny;
    }
    bench::TSynthDescription description;
    std::string error;
    if (!bench::ReadSynthDescription(text, description, error)) return std::string();
    board::TBrevanDatabase db;
    bench::BuildSynthBoard(description, db);
    board::TLogicalPBDataBase(&db).Process(nullptr, 1);
    return WriteOnce("long-track", db);
  }();
  return file;
}

std::unique_ptr<board::TBrevanDatabase> Read(const std::string& file, benchmark::State& state) {
  board::TPCBFileStream stream;
  if (!stream.Open(file)) {
    state.SkipWithError(stream.Error().c_str());
    return nullptr;
  }
  auto source = std::make_unique<board::TBrevanDatabase>();
  board::TReadPCBStream reader(*source);
  const board::TImportResult read = board::ReadPadsStream(stream, reader);
  if (!read.Ok) {
    state.SkipWithError(read.Message.c_str());
    return nullptr;
  }
  return source;
}

void Count(benchmark::State& state, const board::TBrevanDatabase& db) {
  const board::TNetClass* nets = db.GetNetSystem().AllNets();
  std::int64_t segments = 0, tracks = 0;
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    tracks += nets->GetNet(i)->GetTrackCount();
    for (std::int32_t t = 0; t < nets->GetNet(i)->GetTrackCount(); ++t)
      segments += nets->GetNet(i)->GetTrack(t)->GetSegCount();
  }
  state.counters["components"] = db.GetComponentSystem().AllComponents()->GetComponentCount() - 1;
  state.counters["nets"] = nets->GetNetCount();
  state.counters["tracks"] = static_cast<double>(tracks);
  state.counters["segments"] = static_cast<double>(segments);
}

// open = false: the reader alone; true: the reader and the post-processing.
void RunImport(benchmark::State& state, const std::string& file, bool open) {
  if (file.empty()) {
    state.SkipWithError("the board file could not be written");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<board::TBrevanDatabase> source = Read(file, state);
    if (source == nullptr) break;
    std::unique_ptr<board::TBrevanDatabase> document;
    if (open) {
      document = std::make_unique<board::TBrevanDatabase>();
      board::TLogicalPBDataBase(document.get())
          .Process(source.get(), static_cast<std::uint8_t>(board::TPostProcessKind::AfterPadsImport));
    }
    state.PauseTiming();
    Count(state, open ? *document : *source);
    source.reset();
    document.reset();
    state.ResumeTiming();
  }
}

void BM_PadsReadParts(benchmark::State& state) {
  RunImport(state, SynthFile(static_cast<std::int32_t>(state.range(0))), false);
}
BENCHMARK(BM_PadsReadParts)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PadsOpenParts(benchmark::State& state) {
  RunImport(state, SynthFile(static_cast<std::int32_t>(state.range(0))), true);
}
BENCHMARK(BM_PadsOpenParts)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The clean-up alone: the post-processing of an imported board into the document
// (the read is outside the timing).
void BM_PadsCleanUpParts(benchmark::State& state) {
  const std::string& file = SynthFile(static_cast<std::int32_t>(state.range(0)));
  if (file.empty()) {
    state.SkipWithError("the board file could not be written");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<board::TBrevanDatabase> source = Read(file, state);
    if (source == nullptr) break;
    auto document = std::make_unique<board::TBrevanDatabase>();
    state.ResumeTiming();
    board::TLogicalPBDataBase(document.get())
        .Process(source.get(), static_cast<std::uint8_t>(board::TPostProcessKind::AfterPadsImport));
    state.PauseTiming();
    Count(state, *document);
    source.reset();
    document.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PadsCleanUpParts)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PadsReadLongTrack(benchmark::State& state) { RunImport(state, LongTrackFile(), false); }
BENCHMARK(BM_PadsReadLongTrack)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PadsOpenLongTrack(benchmark::State& state) { RunImport(state, LongTrackFile(), true); }
BENCHMARK(BM_PadsOpenLongTrack)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
