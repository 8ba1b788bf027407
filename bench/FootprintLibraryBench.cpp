// A footprint library of 5,000 footprints (16 pads on two pad stacks, a dozen
// primitives each): building its file in memory, saving it, reading it back into the
// data-only library, and opening it as the board editor's library. The smaller
// sizes show that each step grows linearly.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "platform/RecordWriter.h"

namespace {

using namespace board;

// The largest size each benchmark runs; the literals 1250 and 2500 in the registrations are a
// quarter and a half of it, so they need changing along with it to keep the sizes doubling.
constexpr std::int32_t kFootprints = 5000;
constexpr std::int32_t kPads = 16;

// Only the name depends on the index; all other content is the same in each footprint, so the work
// per footprint stays nearly constant and a library's size follows its count.
std::unique_ptr<TPureFootprint> MakeFootprint(std::int32_t index) {
  auto footprint = std::make_unique<TPureFootprint>();
  footprint->SetName("SOIC16_" + std::to_string(index));
  footprint->SetDefaultName("U?");
  footprint->SetDescription("Small outline, 16 leads, 50 mil pitch, body 150 mil wide");
  for (std::int32_t s = 0; s < 2; ++s) {
    // This local ends with each pass, as the pad and primitives below end with their scopes, so
    // the footprint must not depend on their addresses after the Add calls.
    TPurePadModule padStack;
    padStack.SetName(s == 0 ? "Rect" : "Round");
    if (s == 1) padStack.SetStackMode(kStackTopMiddleBottom);
    footprint->GetPadStackTable().AddCopy(&padStack);
  }
  for (std::int32_t p = 0; p < kPads; ++p) {
    TBasePad pad;
    pad.SetNumber(p + 1);
    pad.SetDesignator(std::to_string(p + 1));
    // Two rows of eight, the row coming from integer division: p = 7 gives (3500000, 0), p = 8
    // gives (0, 2000000) and p = 15 gives (3500000, 2000000). Raising kPads above 16 would start a
    // third row.
    pad.SetLocation({(p % 8) * 500000, (p / 8) * 2000000});
    // The first pad takes id 1 and the other fifteen take id 2, so both pad stacks are in use.
    pad.StorePadModuleID(p == 0 ? 1 : 2);
    footprint->AddPad(&pad);
  }
  TDataPCBText text;
  text.SetText("U?");
  text.SetLayer(kTopOverlay);
  footprint->GetPlanarSystem().AddText(&text);
  // These eight lines with the text, arc, circle, rectangle and polygon make thirteen primitives
  // per footprint.
  for (std::int32_t l = 0; l < 8; ++l) {
    TDataPCBLine line;
    line.SetLayer(kTopOverlay);
    footprint->GetPlanarSystem().AddLine(&line);
  }
  TDataPCBArc arc;
  footprint->GetPlanarSystem().AddArc(&arc);
  TDataPCBCircle circle;
  footprint->GetPlanarSystem().AddCircle(&circle);
  TDataPCBRectangle rectangle;
  footprint->GetPlanarSystem().AddRectangle(&rectangle);
  TDataPCBPolygon polygon;
  polygon.SetPointCount(8);
  footprint->GetPlanarSystem().AddPolygon(&polygon);
  return footprint;
}

// Names run from SOIC16_0 to SOIC16_(count - 1), so no two footprints share one.
std::unique_ptr<TPureFotrelDatabase> MakeLibrary(std::int32_t count) {
  auto library = std::make_unique<TPureFotrelDatabase>(0);
  for (std::int32_t i = 0; i < count; ++i) library->AddFootprint(MakeFootprint(i));
  return library;
}

// A folder of its own, removed at the end.
struct TBenchFolder {
  // The process id keeps concurrent runs apart. Within one process the path is the same each time,
  // so two of these must not be alive together: the first destroyed would delete the other's
  // files.
  TBenchFolder()
      : path(std::filesystem::temp_directory_path() / ("fotrel-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~TBenchFolder() { std::filesystem::remove_all(path); }
  // Ends in a slash because callers append the file name directly.
  std::string Folder() const { return path.string() + "/"; }
  std::filesystem::path path;
};

// The records of the whole library into memory, without the file.
void BM_BuildLibraryBytes(benchmark::State& state) {
  const auto library = MakeLibrary(static_cast<std::int32_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new writer per pass makes the growth of its buffer part of the measured time and keeps
    // Size() to one library's bytes.
    platform::RecordWriter writer;
    WriteLibraryHeader(writer);
    WriteLibraryFonts(writer, *library);
    WriteLibraryFootprints(writer, *library);
    bytes = writer.Size();
    benchmark::DoNotOptimize(writer.Data().data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  // Gives the fit requested by Complexity() its N, the number of footprints.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildLibraryBytes)->Arg(1250)->Arg(2500)->Arg(kFootprints)->Unit(benchmark::kMillisecond)->Complexity();

// SaveFotrelLibrary: the records, a temporary file flushed to disk and renamed.
void BM_SaveLibrary(benchmark::State& state) {
  const auto library = MakeLibrary(static_cast<std::int32_t>(state.range(0)));
  TBenchFolder folder;
  for (auto _ : state) {
    // The first pass creates the file; later passes save over the one already there.
    if (!SaveFotrelLibrary(*library, folder.Folder(), "bench.Fotrel")) state.SkipWithError("save failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveLibrary)->Arg(1250)->Arg(2500)->Arg(kFootprints)->Unit(benchmark::kMillisecond)->Complexity();

// ReadFootprintLibraryFile into a new data-only library.
void BM_ReadLibrary(benchmark::State& state) {
  TBenchFolder folder;
  {
    // The inner scope frees the source library before timing starts, leaving only the file for the
    // loop to read.
    const auto library = MakeLibrary(static_cast<std::int32_t>(state.range(0)));
    SaveFotrelLibrary(*library, folder.Folder(), "bench.Fotrel");
  }
  const std::string path = folder.Folder() + "bench.Fotrel";
  for (auto _ : state) {
    // Built and destroyed inside the timed loop, so the cost of freeing the footprints counts too.
    TPureFotrelDatabase read(0);
    if (!ReadFootprintLibraryFile(read, path, 0)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read.GetFootprintCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadLibrary)->Arg(1250)->Arg(2500)->Arg(kFootprints)->Unit(benchmark::kMillisecond)->Complexity();

// The board editor's OpenFile: the read, live footprints, fonts applied, sorted by name.
void BM_OpenBoardLibrary(benchmark::State& state) {
  TBenchFolder folder;
  {
    const auto library = MakeLibrary(static_cast<std::int32_t>(state.range(0)));
    SaveFotrelLibrary(*library, folder.Folder(), "bench.Fotrel");
  }
  for (auto _ : state) {
    TFotrelDatabase library(0);
    if (!library.OpenFile(folder.Folder(), "bench.Fotrel")) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(library.GetFootprintCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenBoardLibrary)->Arg(1250)->Arg(2500)->Arg(kFootprints)->Unit(benchmark::kMillisecond)->Complexity();

// The board editor's library back into a snapshot for saving.
void BM_SaveBoardLibraryToSnapshot(benchmark::State& state) {
  TBenchFolder folder;
  {
    const auto library = MakeLibrary(static_cast<std::int32_t>(state.range(0)));
    SaveFotrelLibrary(*library, folder.Folder(), "bench.Fotrel");
  }
  // Opened once outside the loop, so only the copy into the snapshot is timed.
  TFotrelDatabase library(0);
  library.OpenFile(folder.Folder(), "bench.Fotrel");
  for (auto _ : state) {
    // Starting from a new snapshot keeps footprints from piling up across passes.
    TPureFotrelDatabase snapshot(0);
    library.SaveToSnapshot(snapshot);
    benchmark::DoNotOptimize(snapshot.GetFootprintCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveBoardLibraryToSnapshot)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(kFootprints)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
