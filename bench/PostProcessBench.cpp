// The document post-processing after an open, on the synthetic 25,000-part board
// (nine pour tiles): the board is built once, saved with its connections and, a
// second time, without them; each iteration opens the file into a new live board
// (not timed) and post-processes it. The counters say how many nets keep two or
// more pads after the open and the post-processing, beside the nets the board was
// built with, and how many of those the island test finds in more than one piece.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace {

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;

const std::string& Folder() {
  static const std::string* folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("post-process-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    auto* text = new std::string(path.string() + "/");
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return text;
  }();
  return *folder;
}

std::string FileName(bool connected) { return connected ? "connected.Brevan" : "bare.Brevan"; }

std::int32_t NetsWithPads(const board::TBrevanDatabase& db) {
  const board::TNetClass* all = db.GetNetSystem().AllNets();
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
    if (all->GetNet(i)->GetNetID() != 0 && all->GetNet(i)->GetPadCount() >= 2) ++n;
  return n;
}

// Nets of two or more pads that the island test finds in more than one piece.
std::int32_t NetsApart(const board::TBrevanDatabase& db) {
  const board::TNetClass* all = db.GetNetSystem().AllNets();
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const board::TSingleNet* net = all->GetNet(i);
    if (net->GetNetID() != 0 && net->GetPadCount() >= 2 &&
        !board::TLogicalPBDataBase::IsNetConnectedWithout(*net, -1))
      ++n;
  }
  return n;
}

// Both files written once; the nets with two or more pads of the board as built.
std::int32_t PrepareFiles() {
  static const std::int32_t built = [] {
    bench::TSynthDescription description = bench::GenerateSynthDescription(kParts, kTiles);
    board::TBrevanDatabase db;
    bench::BuildSynthBoard(description, db);
    for (bool connected : {false, true}) {
      if (connected) db.GetNetSystem().ApplyTopologies();
      board::TPureBrevanDatabase snapshot;
      board::CopyDatabaseToSnapshot(&db, &snapshot);
      std::string error;
      if (!board::SaveBoardFile(snapshot, Folder() + FileName(connected), &error))
        std::fprintf(stderr, "saving the board: %s\n", error.c_str());
    }
    return NetsWithPads(db);
  }();
  return built;
}

std::unique_ptr<board::TBrevanDatabase> Open(bool connected) {
  auto snapshot = board::LoadBoardFile(Folder(), FileName(connected));
  if (snapshot == nullptr) return nullptr;
  auto db = std::make_unique<board::TBrevanDatabase>();
  board::CopySnapshotToDatabase(db.get(), snapshot.get());
  return db;
}

void BM_PostProcessAfterOpen(benchmark::State& state) {
  const bool connected = state.range(0) == 1;
  const std::int32_t built = PrepareFiles();
  std::int32_t afterOpen = 0, afterPost = 0, apart = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<board::TBrevanDatabase> db = Open(connected);
    if (db == nullptr) {
      state.SkipWithError("the board was not opened");
      break;
    }
    afterOpen = NetsWithPads(*db);
    state.ResumeTiming();
    board::TLogicalPBDataBase(db.get()).Process(nullptr, 1);
    state.PauseTiming();
    afterPost = NetsWithPads(*db);
    apart = NetsApart(*db);
    db.reset();
    state.ResumeTiming();
  }
  state.counters["parts"] = kParts;
  state.counters["nets_built"] = built;
  state.counters["nets_after_open"] = afterOpen;
  state.counters["nets_after_post"] = afterPost;
  state.counters["nets_apart_after_post"] = apart;
}
BENCHMARK(BM_PostProcessAfterOpen)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
