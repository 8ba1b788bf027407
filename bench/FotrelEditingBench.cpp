// Editing a large footprint in the footprint editor: a 50 by 50 grid array from
// the BGA wizard (2,500 pads) with its outline, in a frame of the main window
// (offscreen, 1600 x 1000 pixels). Select All; a move of everything by one step
// dropped with its move records; a rotation with its modified records; one undo
// and one redo of the move group and of the rotation group; a 4 by 4 paste array
// of a quarter of the pads and its undo. Each measured with its redraw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/PeakMemory.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/editor/FotrelDialogs.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace {

constexpr std::int32_t kGrid = 50;

// The paste array dialog answered with 4 by 4 at twice the footprint's width.
class ArrayDialogs : public fotrel::TFotrelDialogs {
 public:
  using TFotrelDialogs::TFotrelDialogs;
  bool PasteArray(board::TArraySetup& setup, std::int32_t, std::string_view) override {
    setup.HorizontalCount = 4;
    setup.VerticalCount = 4;
    setup.HorizontalIncrement = 20000000;
    setup.VerticalIncrement = 20000000;
    return true;
  }
};

struct TEditor {
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};
  std::unique_ptr<fotrel::TMainForm> Form;
  // The object count an iteration keeps from before its measured step to after it.
  std::int32_t ObjectsBefore = 0;
  TEditor() {
    Form = std::make_unique<fotrel::TMainForm>(QStringList{}, false, SUITE_PROGRAM_DIR "/");
    Form->resize(1600, 1000);
    Form->show();
    QApplication::processEvents();
    Form->NewClick();
    QApplication::processEvents();
    fotrel::TImgFotrelFrame& frame = Frame();
    frame.NewFootprint();
    fotrel::TWizardComp wizard;
    wizard.SetKind(fotrel::wkBGA);
    wizard.SetUnits(fotrel::kImperialUnits);
    wizard.GetBGA().SetFootprintName("BGA2500");
    // A full grid: kGrid rows of kGrid balls, no cut-out.
    wizard.GetBGA().SetPadCount(kGrid);
    wizard.GetBGA().SetCutoutSize(0);
    board::TFootprint* footprint = frame.GetOperateFootPrint();
    fotrel::GenerateWizardFootprint(footprint, wizard);
    fotrel::FinishWizardFootprint(frame.GetLibrary(), footprint);
    frame.SelectFootprintByID(frame.GetOperateFootPrintCode());
    frame.FitAllObjects();
    frame.SetDialogs(std::make_shared<ArrayDialogs>(frame));
  }
  ~TEditor() {
    for (int i = 0; i < 4; ++i) Boxes.Push(platform::MsgResult::No);
    Form.reset();
  }
  fotrel::TImgFotrelFrame& Frame() const { return *Form->ActiveFrame(); }
  board::TFootprint& Footprint() const { return *Frame().GetOperateFootPrint(); }
  // A pixel of the surface for a world point.
  platform::CanvasPoint Pixel(TPoint world) const { return Frame().WorldToSurface(world); }
  // A click of the left button at a world point, as the drawing surface passes it.
  void Click(TPoint world) {
    const platform::CanvasPoint p = Pixel(world);
    Frame().imgSchPCBFrameMouseMove(p.X, p.Y, 0);
    Frame().imgSchPCBFrameMouseDown(fotrel::TImgFotrelFrame::mbLeft, 0, p.X, p.Y);
    Frame().imgSchPCBFrameMouseUp(fotrel::TImgFotrelFrame::mbLeft, 0, p.X, p.Y);
  }
  // Everything selected, then moved by one snap step with the popup's Move and
  // dropped with the next click: the move records of one group.
  void MoveAllByAStep() {
    fotrel::TImgFotrelFrame& frame = Frame();
    frame.SelectAllClick();
    frame.PopupMoveClick();
    const TPoint anchor = frame.SelectionAnchor();
    const std::int32_t step = frame.GetLibrary().GetBoardOption().GetSnapX();
    const platform::CanvasPoint from = Pixel(anchor);
    frame.imgSchPCBFrameMouseMove(from.X, from.Y, 0);
    const platform::CanvasPoint to = Pixel({anchor.X + 20 * step, anchor.Y});
    frame.imgSchPCBFrameMouseMove(to.X, to.Y, 0);
    frame.imgSchPCBFrameMouseDown(fotrel::TImgFotrelFrame::mbLeft, 0, to.X, to.Y);
    frame.imgSchPCBFrameMouseUp(fotrel::TImgFotrelFrame::mbLeft, 0, to.X, to.Y);
  }
  void RotateAll() {
    Frame().SelectAllClick();
    Frame().PopupRotateClick();
  }
  // The lower-left quarter of the pads by an area selection.
  void SelectQuarter() {
    TRect box{};
    Footprint().GetPadsBox(box);
    Frame().DeselectAllClick();
    Frame().StartAreaSelect(16);
    Click({box.Left - 10000, box.Bottom - 10000});
    Click({box.Left + (box.Right - box.Left) / 2, box.Bottom + (box.Top - box.Bottom) / 2});
  }
};

TEditor& Editor() {
  static TEditor* editor = new TEditor;
  return *editor;
}

void Counters(benchmark::State& state) {
  state.counters["objects"] = Editor().Footprint().GetObjectCount();
  state.counters["records"] = Editor().Frame().GetUndoLog().GetCommandCount();
  state.counters["peak_MB"] = bench::PeakMegabytes();
}

using TStep = std::function<void(TEditor&, benchmark::State&)>;

// A benchmark: `setUp` before the loop; in each iteration `prepare` untimed,
// `measured` timed, `restore` untimed (it puts the footprint back); `tearDown`
// after the loop. A missing step does nothing.
struct TCase {
  const char* name;
  int iterations;
  TStep prepare, measured, restore;
  TStep setUp = nullptr, tearDown = nullptr;
};

void RunCase(benchmark::State& state, const TCase& c) {
  TEditor& editor = Editor();
  if (c.setUp) c.setUp(editor, state);
  for (auto _ : state) {
    state.PauseTiming();
    if (c.prepare) c.prepare(editor, state);
    state.ResumeTiming();
    c.measured(editor, state);
    state.PauseTiming();
    if (c.restore) c.restore(editor, state);
    state.ResumeTiming();
  }
  if (c.tearDown) c.tearDown(editor, state);
  Counters(state);
}

void UndoStep(TEditor& editor, benchmark::State&) { editor.Frame().Undo(); }
void RedoStep(TEditor& editor, benchmark::State&) { editor.Frame().Redo(); }
void UndoAndDeselect(TEditor& editor, benchmark::State&) {
  editor.Frame().Undo();
  editor.Frame().DeselectAllClick();
}

// One undo or one redo of a group of every object, the redraw included (undo
// and redo repaint by themselves); the other one puts it back untimed.
TCase UndoRedoCase(const char* name, void (TEditor::*action)(), bool undo) {
  TCase c{name, 10, nullptr, undo ? UndoStep : RedoStep, undo ? RedoStep : nullptr};
  if (!undo) c.prepare = UndoStep;
  c.setUp = [action](TEditor& editor, benchmark::State& state) {
    (editor.*action)();
    editor.Frame().DeselectAllClick();
    state.counters["group"] = editor.Frame().GetUndoLog().GetCommandCount();
  };
  c.tearDown = UndoStep;
  return c;
}

// In the order they run: each leaves the footprint as it found it.
const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {"BM_SelectAll", 10, nullptr,
       [](TEditor& editor, benchmark::State&) {
         editor.Frame().SelectAllClick();
         editor.Frame().Redraw();
       },
       [](TEditor& editor, benchmark::State& state) {
         state.counters["selected"] = editor.Frame().GetSelectedCount();
         editor.Frame().DeselectAllClick();
       }},
      {"BM_MoveByAStepAndDrop", 10, nullptr,
       [](TEditor& editor, benchmark::State&) {
         editor.MoveAllByAStep();
         editor.Frame().Redraw();
       },
       UndoAndDeselect},
      {"BM_Rotate", 10, [](TEditor& editor, benchmark::State&) { editor.Frame().SelectAllClick(); },
       [](TEditor& editor, benchmark::State&) {
         editor.Frame().PopupRotateClick();
         editor.Frame().Redraw();
       },
       UndoAndDeselect},
      UndoRedoCase("BM_UndoMove", &TEditor::MoveAllByAStep, true),
      UndoRedoCase("BM_RedoMove", &TEditor::MoveAllByAStep, false),
      UndoRedoCase("BM_UndoRotate", &TEditor::RotateAll, true),
      UndoRedoCase("BM_RedoRotate", &TEditor::RotateAll, false),
      {"BM_PasteArray4x4OfAQuarter", 5,
       [](TEditor& editor, benchmark::State& state) {
         editor.SelectQuarter();
         editor.ObjectsBefore = editor.Footprint().GetObjectCount();
         state.counters["selected"] = editor.Frame().GetSelectedCount();
       },
       // The command paints its result itself, as the user sees it.
       [](TEditor& editor, benchmark::State&) { editor.Frame().PasteArrayClick(); },
       [](TEditor& editor, benchmark::State& state) {
         state.counters["added"] = editor.Footprint().GetObjectCount() - editor.ObjectsBefore;
         UndoAndDeselect(editor, state);
       }},
      {"BM_PasteArrayUndo", 5,
       [](TEditor& editor, benchmark::State&) {
         editor.SelectQuarter();
         editor.Frame().PasteArrayClick();
         editor.Frame().DeselectAllClick();
         editor.ObjectsBefore = editor.Footprint().GetObjectCount();
       },
       UndoStep,
       [](TEditor& editor, benchmark::State& state) {
         state.counters["removed"] = editor.ObjectsBefore - editor.Footprint().GetObjectCount();
       }},
  };
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::SetProgramFolder(SUITE_PROGRAM_DIR "/");
  for (const TCase& c : Cases())
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { RunCase(state, c); })
        ->Iterations(c.iterations)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
