// Rectangle selection on the 25,000-part synthetic board (9 x 9 pour tiles, the
// pours unfilled): the board is built into a bound frame once, the view fits the
// board on a 1600 x 1000 canvas, and each run drags a selection rectangle over
// the lower left quarter of the board through the frame's mouse handlers (press
// beside the board, two moves, release), which picks and draws the selection.
// The selection is dropped between runs, outside the timing. Offscreen Qt.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "platform/ProgramFolder.h"

namespace {

double PeakResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

struct TBenchFrame {
  std::filesystem::path Folder;
  std::unique_ptr<board::TFilesystem> Settings;
  std::unique_ptr<board::TImgBrevanFrame> Frame;
  bool Ready = false;

  TBenchFrame() {
    Folder = std::filesystem::temp_directory_path() / ("frame-select-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder / "System" / "languages");
    std::ofstream(Folder / "System" / "languages" / "Tessaravonk_English.cap") << "# none\n";
    platform::SetProgramFolder(Folder.string());
    const bench::TSynthDescription description = bench::GenerateSynthDescription(25000, 9);
    if (description.Parts.empty()) return;
    Settings = std::make_unique<board::TFilesystem>(board::fsmBoardEditor, Folder.string() + "/");
    Frame = std::make_unique<board::TImgBrevanFrame>();
    Frame->FotrelPanelResize(1600, 1000);
    Frame->BindSettings(Settings.get());
    bench::BuildSynthBoard(description, *Frame->GetDatabase());
    Frame->ZoomToBoard();
    Ready = true;
  }
  ~TBenchFrame() {
    Frame.reset();
    Settings.reset();
    std::filesystem::remove_all(Folder);
  }
};

TBenchFrame& BenchFrame() {
  static TBenchFrame frame;
  return frame;
}

// The lower left quarter of the board, from just beside its left edge at half
// height to a little below the middle of its bottom edge (top the larger y).
TRect QuarterOfBoard(const board::TImgBrevanFrame& frame) {
  const TRect b = frame.GetDatabase()->GetBoardRect();
  const std::int32_t w = b.Right - b.Left;
  const std::int32_t h = b.Top - b.Bottom;
  return {b.Left - w / 100, b.Bottom + h / 2, b.Left + w / 2, b.Bottom - h / 100};
}

void BM_FrameRectangleSelectQuarter(benchmark::State& state) {
  TBenchFrame& bench = BenchFrame();
  if (!bench.Ready) {
    state.SkipWithError("the synthetic board could not be generated");
    return;
  }
  board::TImgBrevanFrame& frame = *bench.Frame;
  const TRect quarter = QuarterOfBoard(frame);
  const platform::CanvasPoint from = frame.WorldToClient({quarter.Left, quarter.Top});
  const platform::CanvasPoint to = frame.WorldToClient({quarter.Right, quarter.Bottom});
  using Frame = board::TImgBrevanFrame;
  std::int64_t selected = 0;
  for (auto _ : state) {
    frame.imgSchPCBFrameMouseMove(0, from.X, from.Y);
    frame.imgSchPCBFrameMouseDown(Frame::mbLeft, 0, from.X, from.Y);
    if (frame.DragSelectActive != 1) {
      state.SkipWithError("the press did not start a drag selection");
      break;
    }
    frame.imgSchPCBFrameMouseMove(Frame::ssLeft, from.X, from.Y);
    frame.imgSchPCBFrameMouseMove(Frame::ssLeft, to.X, to.Y);
    frame.imgSchPCBFrameMouseUp(Frame::mbLeft, 0, to.X, to.Y);
    selected = frame.GetSelectDatabase()->GetObjectCount();
    state.PauseTiming();
    frame.GetSelectDatabase()->SetSelectionState(0, nullptr);
    frame.GetSelectDatabase()->ClearLists(0);
    state.ResumeTiming();
  }
  state.counters["selected"] = static_cast<double>(selected);
  state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_FrameRectangleSelectQuarter)->Unit(benchmark::kMillisecond)->Iterations(5);

// The board's own window sweep over the same quarter, without the frame: what
// the frame adds is the difference.
void BM_SweepQuarterOnly(benchmark::State& state) {
  TBenchFrame& bench = BenchFrame();
  if (!bench.Ready) {
    state.SkipWithError("the synthetic board could not be generated");
    return;
  }
  board::TImgBrevanFrame& frame = *bench.Frame;
  const TRect quarter = QuarterOfBoard(frame);
  std::int64_t selected = 0;
  for (auto _ : state) {
    frame.GetDatabase()->SelectInRect(*frame.GetSelectDatabase(), quarter, 1, 1, 0);
    selected = frame.GetSelectDatabase()->GetObjectCount();
    state.PauseTiming();
    frame.GetSelectDatabase()->SetSelectionState(0, nullptr);
    frame.GetSelectDatabase()->ClearLists(0);
    state.ResumeTiming();
  }
  state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_SweepQuarterOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
