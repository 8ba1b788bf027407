// The flying lines of the synthetic 25,000-part board (nine pour tiles): every
// net rebuilt from scratch through the class of all nets, as after opening a
// board, and the net with the most pads rebuilt once, as after an edit of it.
// The board is generated and built once; every iteration starts from the nets
// as they were before the timed run.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace {

// The board and a copy of each of its nets as they were when it was kept.
struct TKeptBoard {
  std::unique_ptr<board::TBrevanDatabase> Db = std::make_unique<board::TBrevanDatabase>();
  std::vector<std::unique_ptr<board::TSingleNet>> Kept;

  board::TNetClass& All() const { return *Db->GetNetSystem().AllNets(); }
  void Keep() {
    Kept.clear();
    for (std::int32_t i = 0; i < All().GetNetCount(); ++i) {
      Kept.push_back(std::make_unique<board::TSingleNet>());
      Kept.back()->Assign(All().GetNet(i));
    }
  }
  void Restore(std::int32_t only = -1) {
    for (std::int32_t i = 0; i < All().GetNetCount(); ++i)
      if (only < 0 || i == only) All().GetNet(i)->Assign(Kept[static_cast<std::size_t>(i)].get());
  }
  std::int64_t Tracks() const {
    std::int64_t n = 0;
    for (std::int32_t i = 0; i < All().GetNetCount(); ++i) n += All().GetNet(i)->GetTrackCount();
    return n;
  }
  // The index of the net with the most pads.
  std::int32_t Largest() const {
    std::int32_t best = 1;
    for (std::int32_t i = 1; i < All().GetNetCount(); ++i)
      if (All().GetNet(i)->GetPadCount() > All().GetNet(best)->GetPadCount()) best = i;
    return best;
  }
};

// State 0: as built from the description (routed tracks only); 1: with its
// connections built, as a board is saved; 2: then its flying lines rebuilt once.
TKeptBoard& Board(std::int32_t state) {
  static TKeptBoard boards[3];
  static bool made[3] = {false, false, false};
  TKeptBoard& kept = boards[state];
  if (made[state]) return kept;
  made[state] = true;
  bench::BuildSynthBoard(bench::GenerateSynthDescription(25000, 9), *kept.Db);
  if (state >= 1) kept.Db->GetNetSystem().ApplyTopologies();
  if (state == 2) board::RefreshNetClass(kept.All());
  kept.Keep();
  return kept;
}

void BM_FlyLinesOfEveryNet(benchmark::State& state) {
  TKeptBoard& board = Board(static_cast<std::int32_t>(state.range(0)));
  state.counters["tracks_before"] = static_cast<double>(board.Tracks());
  for (auto _ : state) {
    state.PauseTiming();
    board.Restore();
    state.ResumeTiming();
    board::RefreshNetClass(board.All());
  }
  state.counters["nets"] = board.All().GetNetCount();
  state.counters["tracks_after"] = static_cast<double>(board.Tracks());
}

void BM_FlyLinesOfLargestNet(benchmark::State& state) {
  TKeptBoard& board = Board(static_cast<std::int32_t>(state.range(0)));
  const std::int32_t index = board.Largest();
  board::TSingleNet* net = board.All().GetNet(index);
  for (auto _ : state) {
    state.PauseTiming();
    board.Restore(index);
    state.ResumeTiming();
    board::RebuildNet(net);
  }
  state.counters["pads"] = net->GetPadCount();
  state.counters["tracks"] = net->GetTrackCount();
}

// Routed nets of a given number of junction pads, whose pads copper joins in
// long runs: the shapes in which a stage that walks what it has gathered so far
// for each new piece grows with the square of the net.
// Shape 0, a comb: a spine of junction pads, each with two leaf tracks.
// Shape 1, T-contacts: a spine of tracks with a via each, every via met by the
// loose end of a branch track from a pad of its own.
// Shape 2, a daisy chain: pads in a row, each joined to the next by a segment.
// Shape 3, the same chain as flying lines.
// Shape 4, the comb with a flying line beside every spine segment, each of which
// the rebuild deletes.
// Shape 5, the comb's junction pads joined by flying lines only: every junction
// a copper block of its own, tied to the next by a line.
// Shape 6, the daisy chain with its tracks listed in a scrambled order; shape 7
// the same closed into a ring.
// Shape 8, T-contacts apart: tracks with a via each, every via met by the loose
// end of a branch, and nothing but the net's flying lines between them.
void BuildRoutedNet(board::NetBoard& b, std::int32_t shape, std::int32_t n) {
  using board::At;
  if (shape == 6 || shape == 7) {
    std::vector<board::TElecPad*> pads;
    for (std::int32_t i = 0; i < n; ++i) pads.push_back(b.Pad(At(10 * i, 0)));
    const std::int32_t links = shape == 7 ? n : n - 1;
    // Link k joins pad k to the next; the links are listed in the order of a
    // fixed permutation (a multiplicative step coprime with the count).
    std::int32_t step = 7919;
    while (std::gcd(step, links) != 1) ++step;
    for (std::int32_t j = 0; j < links; ++j) {
      const std::int32_t k = static_cast<std::int32_t>((static_cast<std::int64_t>(j) * step) % links);
      const std::int32_t next = (k + 1) % n;
      b.Track(pads[k], pads[next], {{'S', pads[k]->GetPosition(), pads[next]->GetPosition()}});
    }
    return;
  }
  board::TElecPad* previous = nullptr;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t x = 10 * i;
    board::TElecPad* pad = b.Pad(At(x, 0));
    if (shape == 0 || shape == 4 || shape == 5) {
      for (std::int32_t y : {3, -3}) b.Track(pad, b.Pad(At(x, y)), {{'S', At(x, 0), At(x, y)}});
      if (previous != nullptr) b.Track(previous, pad, {{shape == 5 ? 'F' : 'S', At(x - 10, 0), At(x, 0)}});
      if (previous != nullptr && shape == 4) b.Track(previous, pad, {{'F', At(x - 10, 0), At(x, 0)}});
    } else if (shape == 8) {
      board::TElecPad* far = b.Pad(At(x + 6, 0));
      b.Track(pad, far, {{'S', At(x, 0), At(x + 3, 0)}, {'V', At(x + 3, 0)}, {'S', At(x + 3, 0), At(x + 6, 0), 48}});
      b.Track(b.Pad(At(x + 3, 4)), far, {{'S', At(x + 3, 4), At(x + 3, 0)}});
    } else if (shape >= 2) {
      if (previous != nullptr) b.Track(previous, pad, {{shape == 2 ? 'S' : 'F', At(x - 10, 0), At(x, 0)}});
    } else if (previous != nullptr) {
      b.Track(previous, pad, {{'S', At(x - 10, 0), At(x - 5, 0)}, {'V', At(x - 5, 0)}, {'S', At(x - 5, 0), At(x, 0), 48}});
      b.Track(b.Pad(At(x - 5, 4)), pad, {{'S', At(x - 5, 4), At(x - 5, 0)}});
    }
    previous = pad;
  }
}

void BM_FlyLinesOfRoutedNet(benchmark::State& state) {
  const auto shape = static_cast<std::int32_t>(state.range(0));
  const auto n = static_cast<std::int32_t>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    board::NetBoard b;
    b.Net.SetNetID(1);
    BuildRoutedNet(b, shape, n);
    state.ResumeTiming();
    board::RebuildNet(&b.Net);
  }
  board::NetBoard b;
  BuildRoutedNet(b, shape, n);
  state.counters["pads"] = b.Net.GetPadCount();
  state.counters["tracks"] = b.Net.GetTrackCount();
}

BENCHMARK(BM_FlyLinesOfRoutedNet)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {1000, 4000, 16000}})
    ->Unit(benchmark::kMillisecond);

// Argument: the board state of Board().
BENCHMARK(BM_FlyLinesOfEveryNet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlyLinesOfLargestNet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
