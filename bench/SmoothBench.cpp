// Track smoothing on the synthetic board of 10,000 parts (six pour tiles): one
// track of a few hundred segments, a staircase with diagonal steps laid through
// the routed copper of the board's busiest net, smoothed orthogonally (mode 1)
// and with 45-degree corners (mode 2). The board is generated and built once;
// each iteration smooths a fresh copy of the staircase.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SynthBoard.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace {

board::TBrevanDatabase& Board() {
  static std::unique_ptr<board::TBrevanDatabase> db = [] {
    bench::TSynthDescription description = bench::GenerateSynthDescription(10000, 6);
    auto built = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(description, *built);
    built->GetNetSystem().ApplyTopologies();
    return built;
  }();
  return *db;
}

// The net with the most track segments.
board::TSingleNet* BusiestNet(board::TBrevanDatabase& db) {
  const board::TNetClass* all = db.GetNetSystem().AllNets();
  board::TSingleNet* best = nullptr;
  std::int32_t most = -1;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    board::TSingleNet* net = all->GetNet(i);
    std::int32_t segs = 0;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) segs += net->GetTrack(t)->GetSegCount();
    if (segs > most) {
      most = segs;
      best = net;
    }
  }
  return best;
}

// A staircase of `steps` steps from the net's first segment: each step a run
// along x, a rise along y, and every third step a diagonal in place of the rise.
board::TTrack* AddStaircase(board::TSingleNet* net, std::int32_t steps) {
  const board::TTrackSeg* first = net->GetTrack(0)->GetSeg(0);
  const std::int32_t step = bench::MmToUnits(0.6);
  board::TTrack* track = net->AddNewTrack();
  TPoint at = first->GetStartPoint();
  const TPoint start = at;
  auto add = [&](TPoint to) {
    board::TTrackSeg* s = track->AppendNewSeg();
    s->SetStartPoint(at);
    s->SetEndPoint(to);
    s->SetWidth(first->GetWidth());
    s->SetLayer(first->GetLayer());
    at = to;
  };
  for (std::int32_t i = 0; i < steps; ++i) {
    add(TPoint{at.X + step, at.Y});
    if (i % 3 == 2) add(TPoint{at.X + step / 2, at.Y + step / 2});
    else add(TPoint{at.X, at.Y + step / 2});
  }
  track->SetNetID(net->GetNetID());
  track->SetTrackID(track->GetTrackID());
  track->SetFigCount(track->GetFigCount());
  track->SetStartPoint(start);
  track->SetEndPoint(at);
  track->UpdateOutlines();
  return track;
}

void BM_SmoothTrack(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  board::TSingleNet* net = BusiestNet(db);
  const auto mode = static_cast<std::uint8_t>(state.range(0));
  const auto steps = static_cast<std::int32_t>(state.range(1));
  board::TErrorSystem checker;
  std::int32_t before = 0, after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board::TTrack* track = AddStaircase(net, steps);
    before = track->GetSegCount();
    board::TBrevanSelection selection;
    selection.AddSelectedTrack(track);
    std::vector<std::unique_ptr<board::TTrack>> copies;
    state.ResumeTiming();
    checker.SmoothTracks(&selection, &db, mode, &copies);
    state.PauseTiming();
    after = track->GetSegCount();
    net->DeleteTrackByID(track->GetTrackID());
    state.ResumeTiming();
  }
  state.counters["segs_before"] = before;
  state.counters["segs_after"] = after;
}
BENCHMARK(BM_SmoothTrack)->ArgsProduct({{1, 2}, {150}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
