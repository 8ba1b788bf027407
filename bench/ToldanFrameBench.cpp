// The schematic editor's main window and sheet frame on the sheet of 5,000 placed
// components and 20,000 two-segment wires spread over it (written once by the
// sheet saver),
// offscreen on a 1280x900 main window:
// - opening the file into a document window (the loader plug-in from the program
//   folder) and drawing it whole into the back image at the fit view, and that
//   drawing alone;
// - the redraw after zooming into one region (an eighth of the sheet's width);
// - the redraw after a pan by half a window there (the scroll bar moved);
// - Select All, Delete and Undo of the whole sheet through the menu items;
// - opening a sheet whose 10,000 wires all start at one spot (every wire end there
//   touches every wire) and drawing it at the fit view.
// Peak memory (VmHWM) as a counter.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/SchCompileSheets.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace {

using namespace schematic;

constexpr std::int32_t kComponents = 5000;
constexpr std::int32_t kWires = 20000;
const char* const kName = "Large.Toldan";

// Every question answered No: a closing document is not saved.
class AnswerNo : public platform::MessageBoxHandler {
 public:
  platform::MsgResult Ask(const platform::MessageRequest& /*request*/) override { return platform::MsgResult::No; }
};

QApplication& Application() {
  static QApplication* application = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "toldan_frame_bench";
    static char* argv[] = {name, nullptr};
    auto* made = new QApplication(argc, argv);
    platform::SetProgramFolder(SUITE_PROGRAM_DIR);
    static AnswerNo answers;
    platform::SetMessageBoxHandler(&answers);
    return made;
  }();
  return *application;
}

// The sheet's folder (trailing separator); empty when it could not be written.
// The file benchmark's sheet stacks its wires all on one spot, which makes every
// wire end touch every other wire (the connection index then holds 20,000 x
// 60,000 links); here each wire is moved to a place of its own on a grid of 200 x
// 100 between the components' grid of 100 x 50, and the sheet takes a custom size
// that holds them all, so that the fit view draws everything.
const std::string& SheetFolder() {
  static files::testing::TScratchFolder* folder = new files::testing::TScratchFolder();
  static const std::string path = [] {
    TBaseToldanDataBase sheet;
    files::testing::FillLargeSheet(sheet, kComponents, kWires);
    for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i)
      sheet.GetWire(i)->MoveBy((i % 200) * 5000000 + 3000000, (i / 200) * 5000000 + 3000000);
    TToldanOption& option = *sheet.GetOption();
    option.SetOrientation(0);
    option.SetUseCustomStyle(1);
    option.SetCustomWidth(1010000000);
    option.SetCustomHeight(520000000);
    std::string error;
    return files::SaveSheet(sheet, folder->Path(), kName, &error) ? folder->Path() : std::string();
  }();
  return path;
}

// The sheet of 10,000 wires that all start at one spot.
constexpr std::int32_t kStarWires = 10000;
const char* const kStarName = "Star.Toldan";
const std::string& StarFolder() {
  static files::testing::TScratchFolder* folder = new files::testing::TScratchFolder();
  static const std::string path = [] {
    TBaseToldanDataBase sheet;
    schbench::FillStarSheet(sheet, kStarWires);
    std::string error;
    return files::SaveSheet(sheet, folder->Path(), kStarName, &error) ? folder->Path() : std::string();
  }();
  return path;
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

std::unique_ptr<TfrmMain> ShownMainWindow() {
  auto form = std::make_unique<TfrmMain>(QStringList{}, false);
  form->resize(1280, 900);
  form->show();
  QApplication::processEvents();
  return form;
}

// Opens the sheet into a document window of a shown main window and fits it.
TSchPCBFrame* OpenFitted(TfrmMain& form) {
  form.OpenNativeFile(SheetFolder(), kName);
  QApplication::processEvents();
  TSchPCBFrame* frame = form.ActiveFrame();
  if (frame != nullptr) frame->FitDocument();
  return frame;
}

bool Loaded(const TSchPCBFrame* frame) {
  return frame != nullptr && frame->GetSheet() != nullptr && frame->GetSheet()->GetComponentCount() == kComponents;
}

void BM_OpenAndDrawAtFit(benchmark::State& state) {
  Application();
  if (SheetFolder().empty()) return state.SkipWithError("the sheet could not be written");
  std::int32_t width = 0, height = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TfrmMain> form = ShownMainWindow();
    state.ResumeTiming();
    TSchPCBFrame* frame = OpenFitted(*form);
    state.PauseTiming();
    if (!Loaded(frame)) return state.SkipWithError("the sheet did not open");
    width = frame->CanvasWidth();
    height = frame->CanvasHeight();
    form.reset();
    state.ResumeTiming();
  }
  state.counters["canvas_w"] = width;
  state.counters["canvas_h"] = height;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenAndDrawAtFit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenStarAndDrawAtFit(benchmark::State& state) {
  Application();
  if (StarFolder().empty()) return state.SkipWithError("the sheet could not be written");
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TfrmMain> form = ShownMainWindow();
    state.ResumeTiming();
    form->OpenNativeFile(StarFolder(), kStarName);
    QApplication::processEvents();
    TSchPCBFrame* frame = form->ActiveFrame();
    if (frame != nullptr) frame->FitDocument();
    state.PauseTiming();
    if (frame == nullptr || frame->GetSheet() == nullptr || frame->GetSheet()->GetWireCount() != kStarWires)
      return state.SkipWithError("the sheet did not open");
    form.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenStarAndDrawAtFit)->Unit(benchmark::kMillisecond)->Iterations(3);

using Clock = std::chrono::steady_clock;
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Edit > Select > All, Edit > Clear (the Delete key's item) and Edit > Undo on the
// open 5,000-component sheet, through the window's menu items, each timed alone.
void BM_SelectAllDeleteUndo(benchmark::State& state) {
  Application();
  if (SheetFolder().empty()) return state.SkipWithError("the sheet could not be written");
  std::unique_ptr<TfrmMain> form = ShownMainWindow();
  TSchPCBFrame* frame = OpenFitted(*form);
  if (!Loaded(frame)) return state.SkipWithError("the sheet did not open");
  QAction* selectAll = form->MenuAction("SelectAll1");
  QAction* clear = form->MenuAction("Clear1");
  QAction* undo = form->MenuAction("Undo1");
  if (selectAll == nullptr || clear == nullptr || undo == nullptr) return state.SkipWithError("a menu item is missing");
  double select = 0, remove = 0, back = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    selectAll->trigger();
    QApplication::processEvents();
    const auto t1 = Clock::now();
    clear->setEnabled(true);
    clear->trigger();
    QApplication::processEvents();
    const auto t2 = Clock::now();
    undo->setEnabled(true);
    undo->trigger();
    QApplication::processEvents();
    const auto t3 = Clock::now();
    select += Milliseconds(t1 - t0);
    remove += Milliseconds(t2 - t1);
    back += Milliseconds(t3 - t2);
    if (frame->GetSheet()->GetComponentCount() != kComponents)
      return state.SkipWithError("the undo did not bring the sheet back");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["select_all_ms"] = select / n;
  state.counters["delete_ms"] = remove / n;
  state.counters["undo_ms"] = back / n;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SelectAllDeleteUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

// One main window with the sheet open, for the redraws.
TSchPCBFrame* OpenSheetFrame() {
  static std::unique_ptr<TfrmMain> form;
  static TSchPCBFrame* frame = nullptr;
  if (form == nullptr) {
    Application();
    if (SheetFolder().empty()) return nullptr;
    form = ShownMainWindow();
    frame = OpenFitted(*form);
    if (!Loaded(frame)) frame = nullptr;
  }
  return frame;
}

// The whole sheet drawn again at the fit view (the drawing part of the open).
void BM_RedrawAtFit(benchmark::State& state) {
  TSchPCBFrame* frame = OpenSheetFrame();
  if (frame == nullptr) return state.SkipWithError("the sheet did not open");
  for (auto _ : state) frame->FitDocument();
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RedrawAtFit)->Unit(benchmark::kMillisecond);

// From the fit view two zooms in about the centre (a quarter of the width); the
// measured third zoom draws an eighth.
void BM_RedrawAfterZoomIn(benchmark::State& state) {
  TSchPCBFrame* frame = OpenSheetFrame();
  if (frame == nullptr) return state.SkipWithError("the sheet did not open");
  for (auto _ : state) {
    state.PauseTiming();
    frame->FitDocument();
    frame->ZoomIn(true);
    frame->ZoomIn(true);
    state.ResumeTiming();
    frame->ZoomIn(true);
  }
  state.counters["view_w"] = frame->ViewRight - static_cast<double>(frame->ViewLeft);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RedrawAfterZoomIn)->Unit(benchmark::kMillisecond);

// At an eighth of the width, the horizontal scroll bar moved by half a window
// one way and back.
void BM_RedrawAfterPan(benchmark::State& state) {
  TSchPCBFrame* frame = OpenSheetFrame();
  if (frame == nullptr) return state.SkipWithError("the sheet did not open");
  frame->FitDocument();
  for (int i = 0; i < 3; ++i) frame->ZoomIn(true);
  const std::int32_t home = frame->HorizontalBar().Position;
  const std::int32_t step = std::max(1, frame->HorizontalBar().PageSize / 2);
  bool out = true;
  for (auto _ : state) {
    frame->sbLeftRightScroll(out ? home + step : home);
    out = !out;
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RedrawAfterPan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
