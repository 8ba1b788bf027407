// The placement tools on the 25,000-part synthetic board: one component placed
// with the component tool (start on a footprint of the board's library, one
// click, the tool ended) and taken back with one undo, at the board's fit
// (argument 0) and zoomed into a twentieth of the board (argument 1), where the
// redraws an undo makes cost the objects in view. The board is built once into a
// frame (not poured); the canvas is 1600 x 1000 pixels. Offscreen Qt.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetSystem.h"

namespace {

constexpr std::int32_t kParts = 25000;
constexpr std::int32_t kTiles = 9;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const std::string& Folder() {
  static const std::string* folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("place-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    auto* text = new std::string(path.string() + "/");
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return text;
  }();
  return *folder;
}

board::TFilesystem& Settings() {
  static board::TFilesystem* settings = new board::TFilesystem(board::fsmBoardEditor, Folder());
  return *settings;
}

// The frame with the synthetic board, made once (freed by main before the
// application ends).
std::unique_ptr<board::TImgBrevanFrame> Frame;

board::TImgBrevanFrame* BoardFrame() {
  if (Frame) return Frame.get();
  const bench::TSynthDescription description = bench::GenerateSynthDescription(kParts, kTiles);
  if (description.Parts.empty()) return nullptr;
  Frame = std::make_unique<board::TImgBrevanFrame>();
  Frame->FotrelPanelResize(1600, 1000);
  Frame->BindSettings(&Settings());
  board::TBrevanDatabase& db = *Frame->GetDatabase();
  bench::BuildSynthBoard(description, db);
  db.GetNetSystem().ApplyTopologies();
  Frame->ZoomToBoard();
  return Frame.get();
}

void BM_PlaceComponentAndUndo(benchmark::State& state) {
  board::TImgBrevanFrame* frame = BoardFrame();
  board::TBrevanDatabase* db = frame != nullptr ? frame->GetDatabase() : nullptr;
  const board::TFootprint* footprint =
      db != nullptr && db->GetFootprintLibrary().GetFootprintCount() > 0 ? db->GetFootprintLibrary().GetFootprint(0)
                                                                         : nullptr;
  if (footprint == nullptr) {
    state.SkipWithError("the synthetic board was not made");
    return;
  }
  const std::int32_t before = db->GetComponentSystem().AllComponents()->GetComponentCount();
  const TRect& area = db->GetBoardRect();
  const TPoint at{area.Left + (area.Right - area.Left) / 2, area.Bottom + (area.Top - area.Bottom) / 2};
  frame->ZoomToBoard();
  if (state.range(0) == 1) {
    const std::int32_t w = (area.Right - area.Left) / 40;
    const std::int32_t h = (area.Top - area.Bottom) / 40;
    frame->CursorPoint = {at.X - w, at.Y - h};
    frame->ZoomWindowClick();
    frame->CursorPoint = {at.X + w, at.Y + h};
    frame->ZoomWindowClick();
  }
  double place = 0, undo = 0;
  for (auto _ : state) {
    const double t0 = Seconds();
    frame->CursorPoint = at;
    frame->StartComponentWithFootprint(footprint);
    frame->PlaceToolMove();
    frame->PlaceToolClick(false);
    frame->CancelCurrentTool();
    const double t1 = Seconds();
    frame->Undo();
    const double t2 = Seconds();
    place += t1 - t0;
    undo += t2 - t1;
    if (db->GetComponentSystem().AllComponents()->GetComponentCount() != before) {
      state.SkipWithError("the undo did not take the component back");
      break;
    }
  }
  state.counters["parts"] = before;
  state.counters["place_ms"] = 1000.0 * place / static_cast<double>(state.iterations());
  state.counters["undo_ms"] = 1000.0 * undo / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlaceComponentAndUndo)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Frame.reset();
  return 0;
}
