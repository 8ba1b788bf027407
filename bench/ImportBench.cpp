// The import plug-ins' readers on large inputs: a DXF drawing of 100,000 entities
// (written at start-up by ezdxf, run as python3 with an argument vector) into the
// board and the sheet import, and a record-format schematic of 5,000 components
// (written here) into the foreign schematic import.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plugins/import/dxf/DXFImport.h"
#include "plugins/import/intaker/IntakerFile.h"

// Times three imports: a DXF file into a board, the same file into a sheet, and a record text held
// in memory into a schematic. Both inputs are function-local statics, built on first call and kept
// until the process ends. Each benchmark asks for its input before its loop, so generating it is
// not timed. The DXF path comes back empty on failure, and both DXF benchmarks test for that
// before they start. Declaring environ here lets posix_spawn hand the parent's environment to the
// python child.
extern char** environ;

namespace {

constexpr std::int32_t kEntities = 100000;
constexpr std::int32_t kComponents = 5000;

// The drawing, written once; empty when ezdxf could not run.
const std::string& Drawing() {
  static const std::string path = [] {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/import-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return std::string();
    const std::string out = std::string(folder) + "/drawing.dxf";
    // posix_spawn takes an array of non-const char pointers, so each argument lives in a named
    // string whose buffer stays valid until the call returns.
    std::string python = "/usr/bin/python3", script = SUITE_DXF_DRAWING_SCRIPT, target = out;
    std::string count = std::to_string(kEntities);
    char* argv[] = {python.data(), script.data(), target.data(), count.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value itself, hence the comparison with 0. No shell is
    // involved, so the paths need no quoting.
    if (posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv, environ) != 0) return std::string();
    int status = 0;
    // A child ended by a signal counts as a failure just like a non-zero exit code. The empty
    // result is stored in the static, so the script is not tried again in this process.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
    return out;
  }();
  return path;
}

// A record-format sheet: 5,000 two-part components of four pins and two graphics
// each, their designators, comments and footprints, and a wire per component.
const std::string& RecordSheet() {
  static const std::string bytes = [] {
    std::ostringstream out;
    out << "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n";
    out << "|RECORD=31|FONTIDCOUNT=2|SIZE1=10|FONTNAME1=Times New Roman|SIZE2=12|FONTNAME2=Arial\r\n";
    for (std::int32_t i = 0; i < kComponents; ++i) {
      // Components stand on a grid of 100 columns with a pitch of 100: number 250 lands at x =
      // 5000, y = 200, and all 5,000 fill 50 rows.
      const std::int32_t x = (i % 100) * 100, y = (i / 100) * 100;
      out << "|RECORD=1|LIBREFERENCE=74HC00|PARTCOUNT=3|CURRENTPARTID=1|LOCATION.X=" << x << "|LOCATION.Y=" << y
          << "\r\n";
      // Pins 1 and 2 belong to part 1, pins 3 and 4 to part 2, stacked at y + 10 to y + 40.
      for (std::int32_t pin = 1; pin <= 4; ++pin)
        out << "|RECORD=2|OWNERINDEX=1|OWNERPARTID=" << (pin <= 2 ? 1 : 2)
            << "|PINCONGLOMERATE=24|PINLENGTH=20|LOCATION.X=" << x << "|LOCATION.Y=" << y + pin * 10
            << "|NAME=P" << pin << "|DESIGNATOR=" << pin << "\r\n";
      // Each part gets one graphic: this one goes to part 1, the three-point one below to part 2.
      out << "|RECORD=14|OWNERINDEX=1|OWNERPARTID=1|LOCATION.X=" << x << "|LOCATION.Y=" << y << "|CORNER.X="
          << x + 30 << "|CORNER.Y=" << y + 50 << "\r\n";
      out << "|RECORD=6|OWNERINDEX=1|OWNERPARTID=2|LOCATIONCOUNT=3|X1=" << x << "|Y1=" << y << "|X2=" << x + 10
          << "|Y2=" << y << "|X3=" << x + 10 << "|Y3=" << y + 10 << "\r\n";
      out << "|RECORD=34|OWNERINDEX=1|LOCATION.X=" << x << "|LOCATION.Y=" << y + 60 << "|TEXT=U" << i
          << "|NAME=Designator|FONTID=1\r\n";
      out << "|RECORD=41|OWNERINDEX=1|LOCATION.X=" << x << "|LOCATION.Y=" << y - 10
          << "|TEXT=74HC00|NAME=Comment\r\n";
      out << "|RECORD=44\r\n";
      out << "|RECORD=45|MODELNAME=DIP14|MODELTYPE=Fotrel|ISCURRENT=T\r\n";
      // The wire starts at pin 1's location and runs 50 to the left, half the pitch, so wires of
      // neighbouring columns do not meet. In column 0 it ends at x = -50.
      out << "|RECORD=27|LOCATIONCOUNT=2|X1=" << x << "|Y1=" << y + 10 << "|X2=" << x - 50 << "|Y2=" << y + 10
          << "\r\n";
    }
    return out.str();
  }();
  return bytes;
}

void BM_DuvessaImport(benchmark::State& state) {
  if (Drawing().empty()) {
    // Returning before the loop marks only this benchmark as failed; the others still run.
    state.SkipWithError("ezdxf could not write the drawing");
    return;
  }
  std::int64_t objects = 0;
  for (auto _ : state) {
    // The result lives inside the loop body, so destroying the imported objects is part of the
    // measured time.
    const dxfimport::TBoardDXFResult result = dxfimport::ImportBoardDXF(Drawing(), nullptr);
    objects = result.Planar->GetObjectCount();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Drawing()));
}
BENCHMARK(BM_DuvessaImport)->Unit(benchmark::kMillisecond);

void BM_DraxelImport(benchmark::State& state) {
  // The path is shared with the board benchmark, so whichever runs first writes the file and the
  // other reuses it.
  if (Drawing().empty()) {
    state.SkipWithError("ezdxf could not write the drawing");
    return;
  }
  std::int64_t objects = 0;
  for (auto _ : state) {
    const dxfimport::TSheetDXFResult result = dxfimport::ImportSheetDXF(Drawing(), nullptr);
    objects = result.Planar->GetObjectCount();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_DraxelImport)->Unit(benchmark::kMillisecond);

void BM_IntakerRecordImport(benchmark::State& state) {
  // Taking the reference here builds the text before the clock starts.
  const std::string& bytes = RecordSheet();
  std::int64_t components = 0;
  for (auto _ : state) {
    const intaker::TIntakerResult result = intaker::ImportSchematicBytes(bytes, 0, nullptr);
    components = result.Database->GetComponentCount();
  }
  state.counters["components"] = static_cast<double>(components);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_IntakerRecordImport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
