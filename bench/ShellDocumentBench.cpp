// The main window's document routes on the synthetic boards, offscreen:
// - opening the PADS file of the 10,000-part board (written once by
//   bench/foreign_board.py) through the main window: the import, the
//   post-processing, the repairs after an import and the first drawing;
// - opening the native file of the 25,000-part board as File > Open does: the
//   read, the fix-ups after opening and the first drawing;
// - one auto-save of the 25,000-part board (read from its native file into a
//   document window first): the snapshot and the saver's write.
// The saver library comes from the build's program folder.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

extern char** environ;

namespace {

constexpr std::int32_t kPadsParts = 10000;
constexpr std::int32_t kBackupParts = 25000;

const std::string& Folder() { return bench::ScratchFolder("shell-document-bench"); }

// The processor time of every thread of the process.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The PADS file of the 10,000-part board; empty when the generator could not run.
const std::string& PadsFile() {
  static const std::string file = [] {
    const std::string stem = Folder() + "board";
    std::string python = "/usr/bin/python3", script = SUITE_FOREIGN_BOARD_SCRIPT, synth = SUITE_SYNTH_BOARD_SCRIPT;
    std::string count = std::to_string(kPadsParts), target = stem;
    char* argv[] = {python.data(), script.data(), synth.data(), count.data(), target.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv, environ) != 0) return std::string();
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
    return std::filesystem::exists(stem + ".asc") ? stem + ".asc" : std::string();
  }();
  return file;
}

// The 25,000-part board as a native file, built and poured once.
bool BackupBoardFile() {
  static const bool made = [] {
    const bench::TSynthDescription description = bench::GenerateSynthDescription(kBackupParts, 9);
    if (description.Parts.empty()) return false;
    board::TBrevanDatabase db;
    bench::BuildSynthBoard(description, db);
    db.GetNetSystem().ApplyTopologies();
    board::TDealSmartCopper(&db).RepourBoard(8);
    board::TPureBrevanDatabase snapshot;
    board::CopyDatabaseToSnapshot(&db, &snapshot);
    std::string error;
    return board::SaveBoardFile(snapshot, Folder() + "synth25000.Brevan", &error);
  }();
  return made;
}

// Every question answered No (the pours of an import are not poured, a closing
// board is not saved).
class AnswerNo : public platform::MessageBoxHandler {
 public:
  platform::MsgResult Ask(const platform::MessageRequest& request) override {
    if (request.Buttons == platform::MsgButtons::YesNoToAllYesToAll) return platform::MsgResult::NoToAll;
    if (request.Buttons == platform::MsgButtons::OK) return platform::MsgResult::OK;
    return platform::MsgResult::No;
  }
};

// The main window shown offscreen, every question it asks answered No.
struct ShownMainForm {
  AnswerNo Answers;
  platform::ScopedMessageBoxHandler Scoped{&Answers};
  board::TMainForm Form{{}, false};
  ShownMainForm() { Form.show(); }
};

void BM_OpenPadsBoardThroughTheMainWindow(benchmark::State& state) {
  if (PadsFile().empty()) {
    state.SkipWithError("the PADS file could not be written");
    return;
  }
  ShownMainForm shown;
  board::TMainForm& form = shown.Form;
  for (auto _ : state) {
    if (!form.OpenAndPrepareBoard(PadsFile())) {
      state.SkipWithError("the board did not open");
      break;
    }
    state.PauseTiming();
    state.counters["components"] =
        form.Document(0)->Frame().GetDatabase()->GetComponentSystem().AllComponents()->GetComponentCount() - 1;
    form.CloseClick();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPadsBoardThroughTheMainWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

// Opening the 25,000-part board's native file as File > Open does: the read with
// its post-processing, the frame's fix-ups after opening (the copper connections
// of every net with a pour or plane, the view fitted) and the drawing at the fit,
// then the window's paint; closing it is not timed.
void BM_OpenNativeBoardThroughTheMainWindow(benchmark::State& state) {
  if (!BackupBoardFile()) {
    state.SkipWithError("the board file could not be written");
    return;
  }
  ShownMainForm shown;
  board::TMainForm& form = shown.Form;
  QApplication::processEvents();
  double cpu = 0;
  double first = 0;
  for (auto _ : state) {
    const double c0 = CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    if (!form.OpenAndPrepareBoard(Folder() + "synth25000.Brevan")) {
      state.SkipWithError("the board did not open");
      break;
    }
    QApplication::processEvents();
    cpu += CpuSeconds() - c0;
    if (first == 0) first = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    form.CloseClick();
    QApplication::processEvents();
    // The closed window and its board go now, as the event loop deletes them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["cpu_s"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  // The first open of the process alone: the memory it fills is fresh to the system,
  // as in a program just started (the later ones reuse what the earlier ones freed).
  state.counters["first_s"] = first;
}
BENCHMARK(BM_OpenNativeBoardThroughTheMainWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_AutoSaveOf25000PartBoard(benchmark::State& state) {
  if (!BackupBoardFile()) {
    state.SkipWithError("the board file could not be written");
    return;
  }
  ShownMainForm shown;
  board::TMainForm& form = shown.Form;
  board::TInidata& settings = form.GetFilesystem().GetInidata();
  settings.SetAutoSaveOn(1);
  settings.SetVersionsKept(3);
  settings.SetAutoSaveFolder(Folder() + "backups");
  form.ApplyAutoSaveSettings();
  if (!form.OpenNativeBoard(Folder(), "synth25000.Brevan")) {
    state.SkipWithError("the board did not open");
    return;
  }
  for (auto _ : state) form.AutoSaveTimerTimer();
  state.counters["backup_MB"] =
      static_cast<double>(std::filesystem::file_size(Folder() + "backups/BackUp1.Brevan")) / (1024.0 * 1024.0);
}
BENCHMARK(BM_AutoSaveOf25000PartBoard)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
