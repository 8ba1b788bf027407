// The connections of the synthetic boards of 1,000 (one pour tile), 10,000
// (six), 25,000 (nine) and 50,000 (thirteen) parts, rules as the boards give
// them: built once, on the board as it is built from its description (its
// routed tracks kept, its other pads joined), and built a second time on a
// board whose connections are already there, as after a pour or a netlist
// import. Each board is generated and built once; every iteration starts from
// the nets as they were before the timed build.
//
// Then the copper connectivity refresh of every net after a pour, as an open or a
// save runs it: each board poured, its connections built and its flying lines
// rebuilt, then the pours and planes of every net joined (the timed step). Its
// counters are the connections no copper makes, as the batch check reports them
// (flying lines joined neither by a plane or pour nor by copper), in all and of
// GND, which the tiled pours join.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/ConnSystem.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"

namespace {

struct TBoardSize {
  std::int32_t Parts;
  std::int32_t Tiles;
};
constexpr TBoardSize kSizes[] = {{1000, 1}, {10000, 6}, {25000, 9}, {50000, 13}};

// A board and a copy of each of its nets (pads, pad order, tracks, numbering)
// as they were when it was kept.
struct TKeptBoard {
  std::unique_ptr<board::TBrevanDatabase> Db = std::make_unique<board::TBrevanDatabase>();
  std::vector<std::unique_ptr<board::TSingleNet>> Kept;

  void Keep() {
    const board::TNetClass* all = Db->GetNetSystem().AllNets();
    Kept.clear();
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      Kept.push_back(std::make_unique<board::TSingleNet>());
      Kept.back()->Assign(all->GetNet(i));
    }
  }
  void Restore() {
    const board::TNetClass* all = Db->GetNetSystem().AllNets();
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
      all->GetNet(i)->Assign(Kept[static_cast<std::size_t>(i)].get());
  }
  std::int64_t Tracks() const {
    std::int64_t n = 0;
    const board::TNetClass* all = Db->GetNetSystem().AllNets();
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) n += all->GetNet(i)->GetTrackCount();
    return n;
  }
};

// The board of a size with its connections built `builds` times before it is
// kept (0: as built from the description, 1: connections built once).
TKeptBoard& Board(const TBoardSize& size, std::int32_t builds) {
  static std::map<std::pair<std::int32_t, std::int32_t>, TKeptBoard> boards;
  const auto key = std::make_pair(size.Parts, builds);
  auto it = boards.find(key);
  if (it != boards.end()) return it->second;
  TKeptBoard& kept = boards[key];
  bench::BuildSynthBoard(bench::GenerateSynthDescription(size.Parts, size.Tiles), *kept.Db);
  for (std::int32_t i = 0; i < builds; ++i) kept.Db->GetNetSystem().ApplyTopologies();
  kept.Keep();
  return kept;
}

void Build(benchmark::State& state, std::int32_t before) {
  const TBoardSize size = kSizes[state.range(0)];
  TKeptBoard& board = Board(size, before);
  for (auto _ : state) {
    state.PauseTiming();
    board.Restore();
    state.ResumeTiming();
    board.Db->GetNetSystem().ApplyTopologies();
  }
  state.counters["parts"] = size.Parts;
  state.counters["connections"] = static_cast<double>(board.Tracks());
}

void BM_ConnectionsBuiltOnce(benchmark::State& state) { Build(state, 0); }
void BM_ConnectionsBuiltTwice(benchmark::State& state) { Build(state, 1); }

BENCHMARK(BM_ConnectionsBuiltOnce)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectionsBuiltTwice)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Flying lines that no plane, pour or copper joins, in all and of the named net.
std::pair<std::int64_t, std::int64_t> Unrouted(const board::TNetClass& nets, const std::string& name) {
  std::int64_t all = 0, named = 0;
  for (std::int32_t n = 1; n < nets.GetNetCount(); ++n) {
    const board::TSingleNet& net = *nets.GetNet(n);
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
      for (const auto& fly : net.GetTrack(t)->FlyLines())
        if (fly->GetPlaneConnected() != 1 && fly->GetCopperConnected() != 1) {
          ++all;
          if (net.GetName() == name) ++named;
        }
  }
  return {all, named};
}

void BM_PourConnections(benchmark::State& state) {
  const TBoardSize size = kSizes[state.range(0)];
  board::TBrevanDatabase db;
  bench::BuildSynthBoard(bench::GenerateSynthDescription(size.Parts, size.Tiles), db);
  board::TDealSmartCopper(&db).RepourBoard(4);
  const board::TLayerStack* before = board::DrawingContext.CurrentLayerStack;
  board::DrawingContext.CurrentLayerStack = &db.GetLayerStack();
  db.GetNetSystem().ApplyTopologies();
  board::TNetClass& nets = *db.GetNetSystem().AllNets();
  board::RefreshNetClass(nets);
  std::vector<board::TSmartCopper*> pours;
  board::TSmartCopperSystem& system = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < system.GetSmartCopperCount(); ++i) pours.push_back(system.GetSmartCopper(i));
  board::TSplitPlaneRefs planes;
  db.GetSplitMixPlaneSystem().CollectByNet(planes, 0, 1);
  for (auto _ : state) board::TConnSystem(&db.GetLayerStack()).UpdateNetClass(nets, pours, 1, planes);
  const auto [all, gnd] = Unrouted(nets, "GND");
  board::DrawingContext.CurrentLayerStack = before;
  state.counters["parts"] = size.Parts;
  state.counters["unrouted"] = static_cast<double>(all);
  state.counters["unrouted_GND"] = static_cast<double>(gnd);
}

BENCHMARK(BM_PourConnections)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
