// Flying lines of a large board built from scratch: 10,000 components of four
// pads on a grid, their 40,000 pads spread over 5,000 nets (two large nets, GND
// and VCC, and 4,998 nets of a few pads scattered over the board), every net's
// connections rebuilt by its topology (daisy chain without a rule, or shortest).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "board/model/components/ComponentSystem.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/Pad.h"
#include "board/model/rules/RoutingRules.h"

namespace {

using namespace board;

// Times the rebuilding of all nets' connections on one synthetic board, once without a topology
// object and once with a shared one. Both benchmarks use the same static board, so Build drops the
// tracks and sets the topology anew with the clock paused, then times ApplyTopologies alone.
// Neither result therefore depends on which benchmark ran before. The connections counter is the
// number of tracks after the last iteration.
constexpr std::int32_t kComponents = 10000;
constexpr std::int32_t kNets = 5000;
constexpr std::int32_t kGrid = 100;           // components per row
// One mil is 10,000 units, so the last column starts at 99 * 2,000,000 = 198,000,000, well within
// 32 bits.
constexpr std::int32_t kPitch = 2000000;      // 200 mil between components
constexpr std::int32_t kPadPitch = 500000;    // 50 mil between a component's pads

struct TSynthBoard {
  TFotrelDatabase library{1};
  // Takes the address of library, so library must stay declared above it. Members are destroyed in
  // reverse order, so nets, which are given the components' pads, go first.
  TComponentSystem components{&library};
  TNetSystem nets;
  TRouteTopology shortest;

  TSynthBoard() {
    const std::int32_t footprint = library.NewFootprint();
    TFootprint* f = library.FindFootprintByID(footprint);
    for (std::int32_t i = 0; i < 4; ++i) {
      TPad* pad = f->AddNewPad();
      pad->SetDesignator(std::to_string(i + 1));
      // The four pads form a 2 by 2 square; i = 3 gives (500000, 500000).
      pad->SetLocation({(i % 2) * kPadPitch, (i / 2) * kPadPitch});
    }
    for (std::int32_t i = 0; i < kNets; ++i) nets.AddNewNet();
    // The last two identifiers, 4999 and 5000, are set aside as supply nets; the random range
    // below stops at 4998 so it cannot hit them.
    TSingleNet* vcc = nets.FindNetByID(kNets - 1);
    TSingleNet* gnd = nets.FindNetByID(kNets);
    // The fixed seed gives the same pad-to-net assignment on each run with the same standard
    // library.
    std::mt19937 random(14);
    std::uniform_int_distribution<std::int32_t> small(1, kNets - 2);
    for (std::int32_t c = 0; c < kComponents; ++c) {
      TPCBComponent* component = components.AllComponents()->AddNewComponent();
      component->SetFootprintID(footprint);
      component->MoveTo({(c % kGrid) * kPitch, (c / kGrid) * kPitch});
      component->GetDesignator().SetText("U" + std::to_string(c + 1));
      component->UpdatePadOutlines();
      for (std::int32_t p = 0; p < 4; ++p) {
        TElecPad* pad = component->GetPad(p);
        // Every tenth component gives its last pad to gnd (1,000 pads) and every twentieth its
        // third to vcc (500). The other 38,500 are drawn at random, about 7.7 per net.
        TSingleNet* net = p == 3 && c % 10 == 0   ? gnd
                          : p == 2 && c % 20 == 0 ? vcc
                                                  : nets.FindNetByID(small(random));
        net->AddPad(pad);
      }
    }
    shortest.SetTopology(0);
  }

  void Unroute(TRouteTopology* topology) {
    const TNetClass* all = nets.AllNets();
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      // Without this, a second iteration would start from the connections the first one built.
      all->GetNet(i)->FreeTracks();
      all->GetNet(i)->SetRouteTopology(topology);
    }
  }

  std::int64_t Tracks() const {
    std::int64_t n = 0;
    const TNetClass* all = nets.AllNets();
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) n += all->GetNet(i)->GetTrackCount();
    return n;
  }
};

TSynthBoard& Board() {
  static TSynthBoard board;
  return board;
}

void Build(benchmark::State& state, TRouteTopology* topology) {
  TSynthBoard& board = Board();
  for (auto _ : state) {
    state.PauseTiming();
    board.Unroute(topology);
    state.ResumeTiming();
    board.nets.ApplyTopologies();
  }
  state.counters["connections"] = static_cast<double>(board.Tracks());
}

void BM_FlyLinesDaisy(benchmark::State& state) { Build(state, nullptr); }
void BM_FlyLinesShortest(benchmark::State& state) { Build(state, &Board().shortest); }

BENCHMARK(BM_FlyLinesDaisy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlyLinesShortest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
