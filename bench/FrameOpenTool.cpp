// A command-line companion of the frame benchmark, for checking changes to opening
// and drawing by hand:
//   frame_open_tool make PARTS TILES FILE   the synthetic board, connected, poured, saved
//   frame_open_tool resave IN OUT           IN opened by the frame, drawn at its fit, saved as OUT
//   frame_open_tool image IN OUT.png        IN opened, the window's picture at its fit saved as OUT.png
//   frame_open_tool views IN PREFIX         IN opened, the pictures at its fit and zoomed into a quarter,
//                                           a twentieth and a two-hundredth of the board saved as
//                                           PREFIX-fit.png, PREFIX-4.png, PREFIX-20.png, PREFIX-200.png
//   frame_open_tool open IN COUNT           IN opened and drawn at its fit COUNT times (for a profiler)
//                                           and drawn again, each step's times printed
//   frame_open_tool redraw IN COUNT         IN opened and drawn at its fit once, then redrawn COUNT
//                                           times (for profiling the redraw alone), the median printed
//   frame_open_tool prepare IN COUNT [OUT]  IN opened as the main window opens it (read, then the
//                                           frame's fix-ups after opening) COUNT times, each step's
//                                           times printed, then the board's first click, the next
//                                           and one after an edit; the last one saved as OUT when given
//   frame_open_tool index IN COUNT          IN opened and fixed up, then the drawing index built, its
//                                           pick grid filled and the index refreshed, COUNT times each
//   frame_open_tool connect IN COUNT        IN opened, then the copper connections of every net
//                                           rebuilt from its pours and planes COUNT times, each timed
// Files saved by resave before and after a change must be the same bytes
// (bench/resave_compare.sh runs it on the three boards).
#include <QApplication>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/DrawIndex.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/ProgramFolder.h"

namespace {

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The processor time of this thread (a loaded machine's wall clock counts waits too).
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The minor page faults of this process so far (the first touches of fresh memory).
long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

int Make(std::int32_t parts, std::int32_t tiles, const std::string& path) {
  const bench::TSynthDescription description = bench::GenerateSynthDescription(parts, tiles);
  if (description.Parts.empty()) return 1;
  board::TBrevanDatabase db;
  bench::BuildSynthBoard(description, db);
  db.GetNetSystem().ApplyTopologies();
  board::TDealSmartCopper(&db).RepourBoard(4);
  board::TPureBrevanDatabase snapshot;
  board::CopyDatabaseToSnapshot(&db, &snapshot);
  std::string error;
  if (!board::SaveBoardFile(snapshot, path, &error)) {
    std::fprintf(stderr, "saving %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

// folder (with its separator) and file name of a path.
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::filesystem::path p = std::filesystem::absolute(path);
  return {p.parent_path().string() + "/", p.filename().string()};
}

struct TFrameWithSettings {
  std::unique_ptr<board::TFilesystem> Settings;
  std::unique_ptr<board::TImgBrevanFrame> Frame;
};

TFrameWithSettings NewFrame(const std::string& folder) {
  TFrameWithSettings made;
  made.Settings = std::make_unique<board::TFilesystem>(board::fsmBoardEditor, folder);
  made.Frame = std::make_unique<board::TImgBrevanFrame>();
  made.Frame->FotrelPanelResize(1600, 1000);
  made.Frame->BindSettings(made.Settings.get());
  return made;
}

int Resave(const std::string& in, const std::string& out) {
  const auto [folder, name] = Split(in);
  const auto [outFolder, outName] = Split(out);
  TFrameWithSettings made = NewFrame(outFolder);
  if (!made.Frame->LoadNativeBoard(folder, name)) return 1;
  made.Frame->ZoomToBoard();
  return made.Frame->SaveToFile(outFolder, outName) ? 0 : 1;
}

int Image(const std::string& in, const std::string& out) {
  const auto [folder, name] = Split(in);
  TFrameWithSettings made = NewFrame(folder);
  if (!made.Frame->LoadNativeBoard(folder, name)) return 1;
  made.Frame->ZoomToBoard();
  return made.Frame->WindowImage().save(QString::fromStdString(out)) ? 0 : 1;
}

// The zoom window over the part of the board a `fraction` of its size wide and
// high, from a third of its width and height.
void ZoomInto(board::TImgBrevanFrame& frame, std::int32_t fraction) {
  const TRect b = frame.GetDatabase()->GetBoardRect();
  const std::int64_t w = std::int64_t{b.Right} - b.Left;
  const std::int64_t h = std::int64_t{b.Top} - b.Bottom;
  const TPoint a{static_cast<std::int32_t>(b.Left + w / 3), static_cast<std::int32_t>(b.Bottom + h / 3)};
  frame.CursorPoint = a;
  frame.ZoomWindowClick();
  frame.CursorPoint = {static_cast<std::int32_t>(a.X + w / fraction), static_cast<std::int32_t>(a.Y + h / fraction)};
  frame.ZoomWindowClick();
}

int Views(const std::string& in, const std::string& prefix) {
  const auto [folder, name] = Split(in);
  TFrameWithSettings made = NewFrame(folder);
  if (!made.Frame->LoadNativeBoard(folder, name)) return 1;
  made.Frame->ZoomToBoard();
  if (!made.Frame->WindowImage().save(QString::fromStdString(prefix + "-fit.png"))) return 1;
  for (const std::int32_t fraction : {4, 20, 200}) {
    made.Frame->ZoomToBoard();
    ZoomInto(*made.Frame, fraction);
    const std::string out = prefix + "-" + std::to_string(fraction) + ".png";
    if (!made.Frame->WindowImage().save(QString::fromStdString(out))) return 1;
  }
  return 0;
}

int Open(const std::string& in, int count) {
  const auto [folder, name] = Split(in);
  for (int i = 0; i < count; ++i) {
    TFrameWithSettings made = NewFrame(folder);
    double w[4], c[4];
    w[0] = Seconds();
    c[0] = ThreadSeconds();
    if (!made.Frame->LoadNativeBoard(folder, name)) return 1;
    w[1] = Seconds();
    c[1] = ThreadSeconds();
    const long faults = PageFaults();
    made.Frame->ZoomToBoard();
    w[2] = Seconds();
    c[2] = ThreadSeconds();
    const long drawFaults = PageFaults() - faults;
    made.Frame->RedrawBoard(1);
    w[3] = Seconds();
    c[3] = ThreadSeconds();
    std::printf("open %.3f s (cpu %.3f), fit draw %.3f s (cpu %.3f, %ld page faults), fit redraw %.3f s (cpu %.3f)\n",
                w[1] - w[0], c[1] - c[0], w[2] - w[1], c[2] - c[1], drawFaults, w[3] - w[2], c[3] - c[2]);
  }
  return 0;
}

int Redraw(const std::string& in, int count) {
  const auto [folder, name] = Split(in);
  TFrameWithSettings made = NewFrame(folder);
  if (!made.Frame->LoadNativeBoard(folder, name)) return 1;
  made.Frame->ZoomToBoard();
  std::vector<double> times;
  for (int i = 0; i < count; ++i) {
    const double c = ThreadSeconds();
    made.Frame->RedrawBoard(1);
    times.push_back(ThreadSeconds() - c);
  }
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  std::printf("fit redraw cpu median %.4f s, min %.4f s over %d\n", times[times.size() / 2], times.front(), count);
  return 0;
}

int Prepare(const std::string& in, int count, const std::string& out) {
  const auto [folder, name] = Split(in);
  for (int i = 0; i < count; ++i) {
    TFrameWithSettings made = NewFrame(folder);
    double w[3], c[3];
    w[0] = Seconds();
    c[0] = ThreadSeconds();
    if (!made.Frame->LoadNativeBoard(folder, name)) return 1;
    w[1] = Seconds();
    c[1] = ThreadSeconds();
    const long faults = PageFaults();
    made.Frame->PrepareOpenedBoard();
    w[2] = Seconds();
    c[2] = ThreadSeconds();
    std::printf("open %.3f s (cpu %.3f), fix-ups %.3f s (cpu %.3f, %ld page faults), total cpu %.3f\n", w[1] - w[0],
                c[1] - c[0], w[2] - w[1], c[2] - c[1], PageFaults() - faults, c[2] - c[0]);
    if (i + 1 == count && !out.empty()) {
      const auto [outFolder, outName] = Split(out);
      if (!made.Frame->SaveToFile(outFolder, outName)) return 1;
    }
    // Then the board drawn at its fit, as the window shows it, and clicks on a
    // pad of the middle component: the first after the open, the next, and one
    // after an edit (the board marked changed).
    const double drawn = Seconds();
    made.Frame->ZoomToBoard();
    const double fit = Seconds() - drawn;
    board::TBrevanDatabase& db = *made.Frame->GetDatabase();
    const board::TPCBComponentClass* components = db.GetComponentSystem().AllComponents();
    TPoint at{0, 0};
    if (components != nullptr && components->GetComponentCount() > 0) {
      const board::TPCBComponent* middle = components->GetComponent(components->GetComponentCount() / 2);
      if (middle->GetPadCount() > 0) at = middle->GetPad(0)->GetPosition();
    }
    double clicks[3];
    for (int k = 0; k < 3; ++k) {
      if (k == 2) db.SetModified(1);
      const double t = Seconds();
      db.PickAt(*made.Frame->GetSelectDatabase(), 0, at, 1, 0);
      clicks[k] = Seconds() - t;
    }
    std::printf("fit draw %.3f s, first click %.2f ms, next %.2f ms, after an edit %.2f ms (wall)\n", fit,
                1000 * clicks[0], 1000 * clicks[1], 1000 * clicks[2]);
  }
  return 0;
}

// The median of the times.
double Median(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

int Index(const std::string& in, int count) {
  const auto [folder, name] = Split(in);
  TFrameWithSettings made = NewFrame(folder);
  if (!made.Frame->LoadNativeBoard(folder, name)) return 1;
  made.Frame->PrepareOpenedBoard();
  board::TBrevanDatabase& db = *made.Frame->GetDatabase();
  // Wall times: the pours' runs are taken on several threads.
  std::vector<double> build, fill, refresh;
  std::int32_t units = 0;
  for (int i = 0; i < count; ++i) {
    board::TDrawIndex index;
    double w = Seconds();
    index.Build(db);
    build.push_back(Seconds() - w);
    units = index.GetUnitCount();
    w = Seconds();
    index.PrepareForPick();
    fill.push_back(Seconds() - w);
    w = Seconds();
    if (!index.Refresh(db)) return 1;
    refresh.push_back(Seconds() - w);
  }
  std::printf("%d units; medians over %d: build %.2f ms, pick grid %.2f ms, refresh %.2f ms (wall)\n",
              units, count, 1000 * Median(build), 1000 * Median(fill),
              1000 * Median(refresh));
  return 0;
}

int Connect(const std::string& in, int count) {
  const auto [folder, name] = Split(in);
  TFrameWithSettings made = NewFrame(folder);
  if (!made.Frame->LoadNativeBoard(folder, name)) return 1;
  for (int i = 0; i < count; ++i) {
    const double w = Seconds();
    const double c = ThreadSeconds();
    made.Frame->RebuildCopperConnections(0);
    std::printf("copper connections %.3f s (cpu %.3f)\n", Seconds() - w, ThreadSeconds() - c);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 5) return Make(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  if (mode == "resave" && argc == 4) return Resave(argv[2], argv[3]);
  if (mode == "image" && argc == 4) return Image(argv[2], argv[3]);
  if (mode == "views" && argc == 4) return Views(argv[2], argv[3]);
  if (mode == "open" && argc == 4) return Open(argv[2], std::atoi(argv[3]));
  if (mode == "redraw" && argc == 4) return Redraw(argv[2], std::atoi(argv[3]));
  if (mode == "index" && argc == 4) return Index(argv[2], std::atoi(argv[3]));
  if (mode == "prepare" && (argc == 4 || argc == 5)) return Prepare(argv[2], std::atoi(argv[3]), argc == 5 ? argv[4] : "");
  if (mode == "connect" && argc == 4) return Connect(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr,
               "usage: frame_open_tool make PARTS TILES FILE | resave IN OUT | image IN OUT.png | views IN PREFIX"
               " | open IN COUNT | redraw IN COUNT | prepare IN COUNT [OUT] | index IN COUNT | connect IN COUNT\n");
  return 2;
}
