// A schematic project of ten sub-sheets of 500 components under one top sheet, saved
// as sheet files and a project file: opened through the workspace (the project file,
// then every document through the loader plug-in of the program folder), and opened
// and compiled through the project's compile with the hierarchy built and merged into
// "All Documents".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/SchCompileSheets.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/SheetHierarchy.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/ToldanDataBase.h"

namespace {

using namespace schematic;

constexpr std::int32_t kSheets = 10;
constexpr std::int32_t kComponentsPerSheet = 500;
const char* const kProjectName = "Bench.pcf";

// The folder of the saved project, written once per run of the program.
const std::string& ProjectFolder() {
  // The static's initializer runs on the first call only, so the many calls the benchmark library
  // makes to each function share one set of files. Both benchmarks call this before their timed
  // loop, which keeps the generating out of the measured time.
  static const std::string folder = [] {
    const std::string dir = (std::filesystem::temp_directory_path() / "project_open_bench/").string();
    // The folder name is the same in every run, so files of an earlier run are cleared before new
    // ones are written.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TSchProject project;
    auto top = std::make_unique<TToldanCon>();
    top->SetName("Top.Toldan");
    top->SetFolder(dir);
    schbench::FillTopSheet(*top->GetSheet(), kSheets, "Child", ".Toldan");
    // Written before the move below, which leaves `top` empty.
    WriteToldanFile(dir, top->GetName(), top->GetSheet());
    project.AddEntry(std::move(top));
    for (std::int32_t i = 1; i <= kSheets; ++i) {
      auto child = std::make_unique<TToldanCon>();
      // Names run from Child1.Toldan to Child10.Toldan, with the same stem and extension as given
      // to FillTopSheet; change them together.
      child->SetName("Child" + std::to_string(i) + ".Toldan");
      child->SetFolder(dir);
      schbench::FillChainSheet(*child->GetSheet(), kComponentsPerSheet, "", true);
      WriteToldanFile(dir, child->GetName(), child->GetSheet());
      project.AddEntry(std::move(child));
    }
    std::string error;
    if (!project.WriteProjectFile(dir, kProjectName, &error)) std::fprintf(stderr, "%s\n", error.c_str());
    return dir;
  }();
  return folder;
}

void BM_OpenProject(benchmark::State& state) {
  const std::string& dir = ProjectFolder();
  std::int32_t objects = 0;
  for (auto _ : state) {
    // A new workspace for each iteration makes every pass open the project from its files. Its
    // construction and destruction count in the time.
    TFilesystem workspace(0);
    TSchProject* project = workspace.OpenProject(dir, kProjectName);
    // Ten children and the top sheet make 11 entries.
    if (project == nullptr || project->GetEntryCount() != kSheets + 1) {
      state.SkipWithError("the project did not open whole");
      return;
    }
    // Reset on each pass, so the counter reports the objects of one open rather than a sum over
    // the iterations.
    objects = 0;
    for (std::int32_t i = 0; i < project->GetEntryCount(); ++i)
      objects += project->GetEntry(i)->GetSheet()->GetObjectCount();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenAndCompileProject(benchmark::State& state) {
  const std::string& dir = ProjectFolder();
  std::int32_t components = 0;
  std::int32_t nets = 0;
  std::size_t messages = 0;
  for (auto _ : state) {
    TFilesystem workspace(0);
    TSchProject* project = workspace.OpenProject(dir, kProjectName);
    if (project == nullptr) {
      state.SkipWithError("the project did not open");
      return;
    }
    project->Compile(2, "", 1, "");
    const TToldanDataBase* all = project->GetHierarchy().GetAllDocuments();
    // The counts are copied into plain numbers here because the workspace is destroyed at the end
    // of the iteration.
    components = all->GetCompSystem()->AllComps().GetEntryCount();
    nets = all->GetNetSystem()->AllNets().GetNetCount();
    messages = project->GetMessages().size();
  }
  // At least 10 x 500 = 5,000 components must arrive. This looks at the last iteration only, and a
  // larger count passes.
  if (components < kSheets * kComponentsPerSheet) state.SkipWithError("the merge lost components");
  state.counters["components"] = components;
  state.counters["nets"] = nets;
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_OpenAndCompileProject)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Set before any benchmark runs, since opening documents needs the loader plug-in from this
  // folder.
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  platform::ScriptedMessageBox boxes;
  // Declared after `boxes`, so it is destroyed before the object it points to.
  platform::ScopedMessageBoxHandler scoped(&boxes);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // One message box asked during the run is enough to make the exit code 1.
  return boxes.Asked().empty() ? 0 : 1;
}
