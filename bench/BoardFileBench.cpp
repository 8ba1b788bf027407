// Saving and opening whole synthetic boards of 1,000, 10,000 and 50,000 parts through
// the native board file: the live board copied into its snapshot and written; the
// file read into a snapshot and copied into a new live board; the file opened as the
// editor opens it, into a live board ready to pour and check; beside them the time
// to read the file into a snapshot and to read the file's bytes alone, with the file
// size and the peak resident size. The boards are generated once at start-up by the
// shared generator and built once, with their connections, as the editor holds them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/PeakMemory.h"
#include "bench/SynthBoard.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}, {25000, 9}, {50000, 13}};

// The folder the files go to (removed when the benchmark ends), and each board
// built once and saved there.
const std::string& Folder() {
  // Never freed: the removal at exit still reads it.
  static const std::string* folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("board-file-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    auto* text = new std::string(path.string() + "/");
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return text;
  }();
  return *folder;
}

std::string FileName(std::int32_t parts) { return "synth" + std::to_string(parts) + ".Brevan"; }

board::TBrevanDatabase& Board(const TBoardSize& size) {
  static std::map<std::int32_t, std::unique_ptr<board::TBrevanDatabase>> boards;
  auto it = boards.find(size.Parts);
  if (it != boards.end()) return *it->second;
  bench::TSynthDescription description = bench::GenerateSynthDescription(size.Parts, size.Tiles);
  auto db = std::make_unique<board::TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  db->GetNetSystem().ApplyTopologies();
  board::TPureBrevanDatabase snapshot;
  board::CopyDatabaseToSnapshot(db.get(), &snapshot);
  std::string saveError;
  if (!board::SaveBoardFile(snapshot, Folder() + FileName(size.Parts), &saveError))
    std::fprintf(stderr, "saving the board of %d parts: %s\n", size.Parts, saveError.c_str());
  return *boards.emplace(size.Parts, std::move(db)).first->second;
}

double FileMB(std::int32_t parts) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(Folder() + FileName(parts), error);
  return error ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void Counters(benchmark::State& state, const TBoardSize& size) {
  state.counters["parts"] = size.Parts;
  state.counters["file_MB"] = FileMB(size.Parts);
  state.counters["peak_rss_MB"] = bench::PeakMegabytes();
}

// Save: the live board into a new snapshot, the snapshot written and saved atomically.
void BM_SaveBoard(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  board::TBrevanDatabase& db = Board(size);
  const std::string path = Folder() + "saved" + FileName(size.Parts);
  for (auto _ : state) {
    board::TPureBrevanDatabase snapshot;
    board::CopyDatabaseToSnapshot(&db, &snapshot);
    if (!board::SaveBoardFile(snapshot, path)) state.SkipWithError("the board was not saved");
  }
  Counters(state, size);
}
BENCHMARK(BM_SaveBoard)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Open: the file into a snapshot, the snapshot into a new live board.
void BM_OpenBoard(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  Board(size);
  for (auto _ : state) {
    auto snapshot = board::LoadBoardFile(Folder(), FileName(size.Parts));
    if (snapshot == nullptr) {
      state.SkipWithError("the board was not opened");
      break;
    }
    auto db = std::make_unique<board::TBrevanDatabase>();
    board::CopySnapshotToDatabase(db.get(), snapshot.get());
    benchmark::DoNotOptimize(db.get());
  }
  Counters(state, size);
}
BENCHMARK(BM_OpenBoard)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Open as the editor opens it: the file into a live board ready to pour and check.
void BM_OpenBoardReady(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  Board(size);
  for (auto _ : state) {
    std::unique_ptr<board::TBrevanDatabase> db = board::OpenBoardFile(Folder(), FileName(size.Parts));
    if (db == nullptr) {
      state.SkipWithError("the board was not opened");
      break;
    }
    benchmark::DoNotOptimize(db.get());
  }
  Counters(state, size);
}
BENCHMARK(BM_OpenBoardReady)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The file read into a snapshot only.
void BM_ReadBoardFile(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  Board(size);
  for (auto _ : state) {
    auto snapshot = board::LoadBoardFile(Folder(), FileName(size.Parts));
    benchmark::DoNotOptimize(snapshot.get());
  }
  Counters(state, size);
}
BENCHMARK(BM_ReadBoardFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The file's bytes alone, the yardstick of an open.
void BM_ReadFileBytes(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  Board(size);
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    platform::ReadFileBytes(Folder() + FileName(size.Parts), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  Counters(state, size);
}
BENCHMARK(BM_ReadFileBytes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
