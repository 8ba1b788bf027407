// Writing whole synthetic boards of 1,000 and 10,000 parts as PADS PowerPCB
// files: the file written and saved atomically, as the export writes it; beside
// it the *ROUTE* signals of the board's largest net (most tracks) alone. The
// boards are generated once at start-up by the shared generator, built, and
// their connections made by the post-processing of an open; the file size, the
// largest net's tracks and the signal count are reported.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/exchange/PadsExportTrack.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBBoardOption.h"

namespace {

// One row of generator input. Parts also serves as the cache key in Board and as part of the
// output file's name, so two rows with the same Parts but different Tiles would share whichever
// board was built first.
struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
// The benchmark argument is an index into this table, not a part count. Both DenseRange(0, 1)
// registrations cover exactly these two rows, so a row added here runs only once their upper
// bounds are raised.
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}};

const std::string& Folder() { return bench::ScratchFolder("pads-export-bench"); }

// Builds a board at the first request for its part count and keeps it until the process ends. Both
// callers ask for it before their timed loop, so generation never counts as export time. The map
// holds pointers to the databases, so a returned reference stays valid when another size is added.
const board::TBrevanDatabase& Board(const TBoardSize& size) {
  static std::map<std::int32_t, std::unique_ptr<board::TBrevanDatabase>> boards;
  auto it = boards.find(size.Parts);
  if (it != boards.end()) return *it->second;
  const bench::TSynthDescription description = bench::GenerateSynthDescription(size.Parts, size.Tiles);
  auto db = std::make_unique<board::TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  // Runs before the board enters the cache, so both benchmarks see the same connected board.
  board::TLogicalPBDataBase(db.get()).Process(nullptr, 1);
  return *boards.emplace(size.Parts, std::move(db)).first->second;
}

// Scans the nets once, passing over net ID 0. The strict comparison keeps the first of equals:
// track counts 3, 7, 7 give the second net. The result is null when there is no net with another
// ID, which the caller has to check.
const board::TSingleNet* LargestNet(const board::TBrevanDatabase& db) {
  const board::TNetClass& nets = *db.GetNetSystem().FindClassByID(0);
  const board::TSingleNet* largest = nullptr;
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    const board::TSingleNet* net = nets.GetNet(i);
    if (net->GetNetID() != 0 && (largest == nullptr || net->GetTrackCount() > largest->GetTrackCount()))
      largest = net;
  }
  return largest;
}

void BM_PadsExportFile(benchmark::State& state) {
  const TBoardSize& size = kSizes[state.range(0)];
  const board::TBrevanDatabase& db = Board(size);
  const std::string file = Folder() + "synth" + std::to_string(size.Parts) + ".asc";
  std::string message;
  for (auto _ : state) {
    // A new writer for each pass puts its whole preparation inside the measured time, unlike the
    // route benchmark below, which prepares once.
    board::TExportPcbToAsscii writer(&db);
    if (!writer.WritePadsFile(file, message)) state.SkipWithError(message.c_str());
  }
  // The error_code overload does not throw: a missing file gives a file_MB of 0. Each pass writes
  // to the same path, so this is the size of a single export.
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file, error);
  state.counters["parts"] = size.Parts;
  state.counters["file_MB"] = error ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PadsExportFile)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_PadsRouteOfLargestNet(benchmark::State& state) {
  const TBoardSize& size = kSizes[state.range(0)];
  const board::TBrevanDatabase& db = Board(size);
  const board::TSingleNet* net = LargestNet(db);
  if (net == nullptr) {
    state.SkipWithError("no net");
    return;
  }
  board::TExportPcbToAsscii writer(&db);
  // The preparation stays outside the loop, so only the track text is timed. FillPadsLayers has to
  // come before Setup, which is handed the writer's layers.
  writer.PreparePadsNames();
  writer.FillPadsLayers();
  // Kept in a named string because Setup takes its address; it has to outlive each exporter made
  // in the loop.
  const std::string unitName = db.GetBoardOption().GetUnitName();
  std::size_t signals = 0;
  for (auto _ : state) {
    std::string text;
    board::TPADSExportTrack track;
    track.Setup(db.GetComponentSystem().FindClassByID(0), &writer.GetPadsLayers(), &unitName);
    track.WriteNet(*net, text);
    // Set back on each pass, so the counter tells the signals of one text, not the sum over the
    // iterations. The search resumes one character after each hit, and a text with two *SIGNAL*
    // headers gives 2.
    signals = 0;
    for (std::size_t at = text.find("*SIGNAL*"); at != std::string::npos; at = text.find("*SIGNAL*", at + 1)) ++signals;
    benchmark::DoNotOptimize(text.size());
  }
  state.counters["parts"] = size.Parts;
  state.counters["net_tracks"] = net->GetTrackCount();
  state.counters["signals"] = static_cast<double>(signals);
}
BENCHMARK(BM_PadsRouteOfLargestNet)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// One flying line between two pads and a chain of loose tracks hanging off its
// start pad, each starting where the one before ends: attached in one scan, then
// placed one per pass.
void BM_PadsRouteOfTapChain(benchmark::State& state) {
  const auto taps = static_cast<std::int32_t>(state.range(0));
  board::TBrevanDatabase db;
  board::TFotrelDatabase& library = db.GetFootprintLibrary();
  board::TFootprint& footprint = *library.FindFootprintByID(library.NewFootprint());
  // The pads are numbered before the part takes the footprint, since FindPadByNumber(1) and (2)
  // below look for these numbers and their results are used without a null check.
  for (int i = 1; i <= 2; ++i) footprint.AddNewPad()->SetNumber(i);
  board::TPCBComponent& part = *db.GetComponentSystem().AllComponents()->AddNewComponent();
  part.SetFootprintID(footprint.GetId());
  part.GetDesignator().SetText("U1");
  board::TSingleNet& net = *db.GetNetSystem().AllNets()->AddNewNet();
  net.SetName("S");
  board::TElecPad* pads[2] = {part.FindPadByNumber(1), part.FindPadByNumber(2)};
  pads[0]->SetPosition({0, 0});
  // The root runs left from the origin while the taps run right, so the chain meets it only at the
  // start pad.
  pads[1]->SetPosition({-1000000, 0});
  board::TTrack& root = *net.AddNewTrack();
  root.SetStartPad(pads[0]);
  root.SetEndPad(pads[1]);
  root.SetStartPoint({0, 0});
  root.SetEndPoint({-1000000, 0});
  board::TDataSigFly fly;
  fly.SetStartPoint({0, 0});
  fly.SetEndPoint({-1000000, 0});
  fly.SetSeqNo(1);
  root.AddFly(&fly);
  for (std::int32_t i = 0; i < taps; ++i) {
    // A tap gets no pads; only its coordinates tie it to the chain.
    board::TTrack& tap = *net.AddNewTrack();
    // Tap 0 runs from 0 to 10000 and tap 1 from 10000 to 20000. With 20000 taps the last ends at
    // 200000000, well inside 32 bits; above 214748 taps the product would overflow.
    const TPoint from{i * 10000, 0}, to{(i + 1) * 10000, 0};
    tap.SetStartPoint(from);
    tap.SetEndPoint(to);
    board::TDataTrackSeg seg;
    seg.SetLayer(1);
    seg.SetStartPoint(from);
    seg.SetEndPoint(to);
    seg.SetSeqNo(1);
    tap.AddSeg(&seg);
  }
  board::TExportPcbToAsscii writer(&db);
  writer.FillPadsLayers();
  const std::string unitName = "mil";
  std::size_t lines = 0;
  for (auto _ : state) {
    std::string text;
    board::TPADSExportTrack track;
    track.Setup(db.GetComponentSystem().FindClassByID(0), &writer.GetPadsLayers(), &unitName);
    track.WriteNet(net, text);
    lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    benchmark::DoNotOptimize(text.size());
  }
  state.counters["taps"] = taps;
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_PadsRouteOfTapChain)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
