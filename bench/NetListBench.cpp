// The netlist of the synthetic 25,000-part board (nine pour tiles) written and
// read back in both forms: the export collects the board's components and nets
// into nodes and writes the binary or the text file; the loader of the netlist
// comparison reads the file back into nodes. The board is generated and built
// once, each form written once before the reads.
//
// A binary record holds a net text of at most kMaxNetListText bytes, and the
// board's supply nets (GND, +3V3) take more: the export refuses the board with a
// message naming them, so the binary form is measured with every component and the
// nets that fit, through the export's collection of given nets, and the nets left
// out are named in the benchmark's label; the text form holds the whole board.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/ExportPcbNetList.h"
#include "board/editor/netlist/LoadPcbNetList.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace {

// The folder the files go to, removed when the benchmark ends.
const std::string& Folder() {
  // Never freed: the removal at exit still reads it.
  static const std::string* folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("net-list-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    auto* text = new std::string(path.string() + "/");
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return text;
  }();
  return *folder;
}

board::TBrevanDatabase& Board() {
  static std::unique_ptr<board::TBrevanDatabase> db = [] {
    auto made = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(bench::GenerateSynthDescription(25000, 9), *made);
    return made;
  }();
  return *db;
}

// Argument 1: the text form; 0: the binary form.
std::string PathOf(bool text) { return Folder() + (text ? "board-text.net" : "board-binary.net"); }

struct TBinaryNets {
  std::vector<board::TSingleNet*> Fitting;
  std::string LeftOut;  // the label: the nets whose record text does not fit
};

// The nets, but "No Net", whose binary record text fits, and the names of the others.
const TBinaryNets& BinaryNetsAndLeftOut() {
  static const TBinaryNets nets = [] {
    board::TExportPcbNetList exporter(&Board());
    exporter.CollectBoard();
    // The records follow the nets of "All Nets" from index 1 on.
    const board::TNetClass& all = *Board().GetNetSystem().AllNets();
    const std::vector<board::TNetListNet> records = exporter.NetRecords();
    TBinaryNets result;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (static_cast<std::int64_t>(board::SelfNetText(records[i]).size()) <= board::kMaxNetListText) {
        result.Fitting.push_back(all.GetNet(static_cast<std::int32_t>(i) + 1));
      } else {
        result.LeftOut += (result.LeftOut.empty() ? "without nets longer than a record holds: " : ", ") +
                          records[i].Name;
      }
    }
    exporter.FreeNodes();
    return result;
  }();
  return nets;
}

const std::vector<board::TSingleNet*>& BinaryNets() { return BinaryNetsAndLeftOut().Fitting; }

bool Write(bool text, std::string& message) {
  board::TExportPcbNetList exporter(&Board());
  if (text) return exporter.SaveText(PathOf(text), &message);
  exporter.CollectGiven(*Board().GetComponentSystem().AllComponents(), BinaryNets());
  const bool written =
      board::SaveBinaryNetList(PathOf(text), exporter.ComponentRecords(), exporter.NetRecords(), &message);
  exporter.FreeNodes();
  return written;
}

void BM_NetListWrite(benchmark::State& state) {
  const bool text = state.range(0) == 1;
  if (!text) state.SetLabel(BinaryNetsAndLeftOut().LeftOut);
  std::string message;
  for (auto _ : state) {
    if (!Write(text, message)) {
      state.SkipWithError(("not written: " + message).c_str());
      return;
    }
  }
  const board::TNetClass& all = *Board().GetNetSystem().AllNets();
  std::vector<board::TSingleNet*> nets;
  if (text)
    for (std::int32_t i = 1; i < all.GetNetCount(); ++i) nets.push_back(all.GetNet(i));
  std::int64_t pads = 0;
  for (const board::TSingleNet* net : text ? nets : BinaryNets()) pads += net->GetPadCount();
  state.counters["nets"] = static_cast<double>(text ? nets.size() : BinaryNets().size());
  state.counters["pins"] = static_cast<double>(pads);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(PathOf(text)));
}

void BM_NetListRead(benchmark::State& state) {
  const bool text = state.range(0) == 1;
  std::string message;
  if (!std::filesystem::exists(PathOf(text)) && !Write(text, message)) {
    state.SkipWithError(("not written: " + message).c_str());
    return;
  }
  if (!text) state.SetLabel(BinaryNetsAndLeftOut().LeftOut);
  board::TLoadPcbNetList loader;
  for (auto _ : state) {
    if (!loader.LoadNetlist(PathOf(text), &message)) {
      state.SkipWithError(("not read: " + message).c_str());
      return;
    }
  }
  std::int64_t pins = 0;
  for (const auto& net : loader.NetNodes()) pins += net->GetPadNodeCount();
  state.counters["components"] = static_cast<double>(loader.ComponentNodes().size());
  state.counters["nets"] = static_cast<double>(loader.NetNodes().size());
  state.counters["pins"] = static_cast<double>(pins);
}

BENCHMARK(BM_NetListWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetListRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
