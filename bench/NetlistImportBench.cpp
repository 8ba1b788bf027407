// The board frame's netlist import on the synthetic 10,000-part board: the
// board's own netlist (the text form, written once by the export) read by the
// built-in reader against the board's footprints and merged back into the board
// (footprint reconciliation, nets, components, the pads' nets, the flying lines).
// The questions and the file dialog are answered by scripts.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/ExportPcbNetList.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

constexpr std::int32_t kParts = 10000;
constexpr std::int32_t kTiles = 6;

const std::string& Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("netlist-import-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string() + "/";
  }();
  return folder;
}

std::unique_ptr<board::TFilesystem> Settings;
std::unique_ptr<board::TImgBrevanFrame> Frame;

board::TImgBrevanFrame* LoadedFrame() {
  static bool tried = false;
  if (!tried) {
    tried = true;
    const bench::TSynthDescription description = bench::GenerateSynthDescription(kParts, kTiles);
    if (description.Parts.empty()) return nullptr;
    Settings = std::make_unique<board::TFilesystem>(board::fsmBoardEditor, Folder());
    Frame = std::make_unique<board::TImgBrevanFrame>();
    Frame->FotrelPanelResize(400, 300);
    Frame->BindSettings(Settings.get());
    bench::BuildSynthBoard(description, *Frame->Database);
    Frame->Database->GetNetSystem().ApplyTopologies();
    board::TLogicalPBDataBase(Frame->Database.get()).Process(nullptr, 1);
    Frame->SetDocumentReady(1);
    board::TExportPcbNetList writer(Frame->Database.get());
    std::string message;
    if (!writer.SaveText(Folder() + "board.net", &message)) return nullptr;
  }
  return Frame.get();
}

void BM_ImportOwnNetlist(benchmark::State& state) {
  board::TImgBrevanFrame* frame = LoadedFrame();
  if (frame == nullptr) {
    state.SkipWithError("no synthetic board");
    return;
  }
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler boxScope(&boxes);
  platform::ScriptedFileDialog dialogs;
  platform::ScopedFileDialogHandler dialogScope(&dialogs);
  for (auto _ : state) {
    boxes.Push(platform::MsgResult::No);   // no matching by designator
    boxes.Push(platform::MsgResult::Yes);  // keep what the netlist lacks
    dialogs.Push(Folder() + "board.net");
    frame->ImportNetlistFile(-1);
  }
  const board::TBrevanDatabase& db = *frame->GetDatabase();
  state.counters["parts"] = db.GetComponentSystem().AllComponents()->GetComponentCount() - 1;
  state.counters["nets"] = db.GetNetSystem().AllNets()->GetNetCount() - 1;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Folder() + "board.net"));
}
BENCHMARK(BM_ImportOwnNetlist)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Frame.reset();
  Settings.reset();
  std::filesystem::remove_all(Folder());
  return 0;
}
