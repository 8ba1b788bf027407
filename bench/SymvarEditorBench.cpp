// The symbol editor with a library of 5,000 components, made at start and saved by
// the saver plug-in: opening it in the main window through the loader (copied into
// the live library) with its component list filled; one component drawn into the
// back image at fit zoom; the list filtered with a name prefix and with a pattern of
// stars; Find Text over the whole library. The peak memory of the process is a
// counter of each. Offscreen Qt; the main window is 1600 x 1000 pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/PeakMemory.h"
#include "bench/SymvarBench.h"
#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/Line.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kComponents = 5000;

// Component i: one to four parts, each a body, a text and 4 to 30 pins.
std::unique_ptr<schematic::TSchComponent> MakeComponent(std::int32_t i) {
  auto component = std::make_unique<schematic::TSchComponent>();
  const char* families[] = {"RES", "CAP", "LM", "74HC", "OPA", "STM32F"};
  component->SetLibraryRef(std::string(families[i % 6]) + std::to_string(1000 + i));
  component->SetDescription("Part " + std::to_string(i));
  const std::int32_t parts = 1 + i % 4;
  const std::int32_t pins = 4 + 2 * (i % 14);
  schematic::TPart part;
  schematic::TRectangle body;
  body.SetLocation({0, 0});
  body.SetCorner({600000, -100000 * pins});
  part.AddCopyRectangle(&body);
  schematic::TText text;
  text.SetText("Unit " + std::to_string(i));
  text.SetLocation({0, 200000});
  part.AddCopyText(&text);
  for (std::int32_t p = 0; p < pins; ++p) {
    schematic::TPin pin;
    pin.GetNameText().SetText("IO" + std::to_string(p));
    pin.GetDesignatorText().SetText(std::to_string(p + 1));
    pin.SetLocation({p % 2 == 0 ? 0 : 600000, -200000 * (p / 2) - 100000});
    pin.SetOrientation(p % 2 == 0 ? 180 : 0);
    pin.SetLength(300000);
    part.AddCopyPin(&pin);
  }
  for (std::int32_t k = 0; k < parts; ++k) component->AddPartCopy(&part);
  component->SetPartCount(parts);
  component->SetCurrentPart(1);
  return component;
}

// The library file, written once through the saver plug-in.
const std::string& LibraryFile() {
  static const std::string path =
      bench::SaveSymvarLibrary("symvar-bench", "Bench.Symvar", [](symvar::TSymvarDataBase& library) {
        for (std::int32_t i = 0; i < kComponents; ++i) library.AddComponent(MakeComponent(i).get(), 0);
      });
  return path;
}

using TSession = bench::TSymvarWindow;

void BM_OpenLibrary(benchmark::State& state) {
  const std::string& file = LibraryFile();
  for (auto _ : state) {
    TSession session;
    if (!session.Form->OpenLibraryFile(file)) state.SkipWithError("not opened");
    benchmark::DoNotOptimize(session.Form->GetComponentListView()->topLevelItemCount());
    state.PauseTiming();
    session.Form.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawComponentAtFit(benchmark::State& state) {
  TSession session;
  session.Form->OpenLibraryFile(LibraryFile());
  symvar::TImgSymvarFrame* frame = session.Form->ActiveFrame();
  frame->ShowComponent(kComponents - 1, 1);
  for (auto _ : state) {
    frame->FitAllObjects();
    benchmark::DoNotOptimize(frame->GetFrontImage().constBits());
  }
  state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_DrawComponentAtFit)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state, const char* pattern) {
  TSession session;
  session.Form->OpenLibraryFile(LibraryFile());
  for (auto _ : state) {
    session.Form->FilterComponentList(pattern);
    session.Form->FilterComponentList("");
  }
  state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK_CAPTURE(BM_Filter, prefix, "LM2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Filter, stars, "*HC*3*")->Unit(benchmark::kMillisecond);

void BM_FindText(benchmark::State& state) {
  TSession session;
  session.Form->OpenLibraryFile(LibraryFile());
  symvar::TImgSymvarFrame* frame = session.Form->ActiveFrame();
  std::int32_t hits = 0;
  for (auto _ : state) {
    schematic::TFindTextsys results;
    frame->CollectFindMatches("unit 49", 0, 0, &results);
    hits = results.GetCount();
  }
  state.counters["hits"] = hits;
  state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_FindText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(fs::path(LibraryFile()).parent_path());
  return 0;
}
