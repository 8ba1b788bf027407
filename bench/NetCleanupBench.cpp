// The net clean-up after an import over every net of the synthetic 10,000-part
// board, whose routed copper is first broken into loose segments and vias as an
// import leaves them: each net's segments and vias in one pool track
// (identifier 0, no pads), every other segment turned end for end. The board is
// generated and built once; every iteration starts from the pooled nets.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/NetCleanup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace {

// Times CleanUpNet on pooled copper in two settings: net by net over a whole board, and on one net
// that gathers a board's pads and copper. The clean-up rearranges the tracks it is given, so each
// benchmark keeps a copy of the pooled state and assigns it back with the clock paused. Here Db is
// the working board and Kept holds one copy per net at the same index. Track identifiers are set
// explicitly after each Assign, so the pool track is sure to carry 0 when the clean-up starts.
struct TPooledBoard {
  std::unique_ptr<board::TBrevanDatabase> Db = std::make_unique<board::TBrevanDatabase>();
  std::vector<std::unique_ptr<board::TSingleNet>> Kept;

  // A const method can still return a changeable class, because constness does not pass through
  // the unique_ptr.
  board::TNetClass& All() const { return *Db->GetNetSystem().AllNets(); }

  TPooledBoard() {
    bench::BuildSynthBoard(bench::GenerateSynthDescription(10000, 1), *Db);
    for (std::int32_t i = 0; i < All().GetNetCount(); ++i) {
      board::TSingleNet* net = All().GetNet(i);
      if (net->GetTrackCount() == 0) continue;
      board::TTrack* pool = net->GetTrack(0);
      pool->SetTrackID(0);
      pool->ClearPads();
      // Turns the segments at odd indices: of five, numbers 1 and 3. The copper stays where it is,
      // but neighbours in the list no longer share one direction.
      for (std::int32_t s = 1; s < pool->GetSegCount(); s += 2) pool->GetSeg(s)->Reverse();
    }
    // Copying has to wait until the loop above has pooled the nets. Nets without tracks are copied
    // too, which keeps index i the same in Kept and in the net list.
    for (std::int32_t i = 0; i < All().GetNetCount(); ++i) {
      Kept.push_back(std::make_unique<board::TSingleNet>());
      Kept.back()->Assign(All().GetNet(i));
      for (std::int32_t t = 0; t < All().GetNet(i)->GetTrackCount(); ++t)
        Kept.back()->GetTrack(t)->SetTrackID(All().GetNet(i)->GetTrack(t)->GetTrackID());
    }
  }
  // Relies on the net list having the same length and order as when the constructor filled Kept.
  void Restore() {
    for (std::int32_t i = 0; i < All().GetNetCount(); ++i) {
      board::TSingleNet* net = All().GetNet(i);
      net->Assign(Kept[static_cast<std::size_t>(i)].get());
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
        net->GetTrack(t)->SetTrackID(Kept[static_cast<std::size_t>(i)]->GetTrack(t)->GetTrackID());
    }
  }
};

TPooledBoard& Board() {
  static TPooledBoard board;
  return board;
}

void BM_CleanUpEveryNetAfterImport(benchmark::State& state) {
  TPooledBoard& b = Board();
  // One work object serves all nets and iterations, so constructing it is not timed.
  board::TOptimizeSingleNet_Net work;
  std::int64_t segsBefore = 0, vias = 0;
  // Counted before the loop, because the clean-up changes the tracks these figures are read from.
  for (std::int32_t i = 0; i < b.All().GetNetCount(); ++i)
    for (std::int32_t t = 0; t < b.All().GetNet(i)->GetTrackCount(); ++t) {
      segsBefore += b.All().GetNet(i)->GetTrack(t)->GetSegCount();
      vias += b.All().GetNet(i)->GetTrack(t)->GetViaCount();
    }
  std::int64_t cleaned = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Restore();
    state.ResumeTiming();
    // Reset in each iteration, so the counter gives the nets of one pass and not a running sum.
    cleaned = 0;
    for (std::int32_t i = 0; i < b.All().GetNetCount(); ++i) {
      board::TSingleNet* net = b.All().GetNet(i);
      // Nets with identifier 0 and nets without tracks are passed over and not counted as cleaned.
      if (net->GetNetID() == 0 || net->GetTrackCount() == 0) continue;
      board::CleanUpNet(*net, 0, work);
      ++cleaned;
    }
  }
  std::int64_t tracks = 0, flyTracks = 0, lines = 0, segsAfter = 0, viasAfter = 0, flies = 0;
  for (std::int32_t i = 0; i < b.All().GetNetCount(); ++i) {
    const board::TSingleNet* net = b.All().GetNet(i);
    lines += net->GetShapeCount(1) + net->GetShapeCount(2);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const board::TTrack* track = net->GetTrack(t);
      ++tracks;
      segsAfter += track->GetSegCount();
      viasAfter += track->GetViaCount();
      flies += track->GetFlyCount();
      // A track with neither segments nor vias holds no routed copper, so it is counted as a
      // flying-line track.
      if (track->GetSegCount() == 0 && track->GetViaCount() == 0) ++flyTracks;
    }
  }
  state.counters["nets_cleaned"] = static_cast<double>(cleaned);
  state.counters["pool_segments"] = static_cast<double>(segsBefore);
  state.counters["pool_vias"] = static_cast<double>(vias);
  state.counters["tracks_after"] = static_cast<double>(tracks);
  state.counters["fly_tracks_after"] = static_cast<double>(flyTracks);
  state.counters["segments_in_tracks"] = static_cast<double>(segsAfter);
  state.counters["vias_in_tracks"] = static_cast<double>(viasAfter);
  state.counters["flying_lines"] = static_cast<double>(flies);
  state.counters["copper_lines_arcs"] = static_cast<double>(lines);
}
// Fixes the run at one pass over the board instead of letting the library choose the count.
BENCHMARK(BM_CleanUpEveryNetAfterImport)->Unit(benchmark::kMillisecond)->Iterations(1);

// One large net, as a ground net of many pads arrives: the pads and the pooled
// copper of every net of a board of range(0) parts gathered in one net.
void BM_CleanUpOneLargeNet(benchmark::State& state) {
  // Has its own database, since the board size varies with the argument. It is declared before
  // large, which is given pointers to its pads, and so outlives it.
  board::TBrevanDatabase db;
  bench::BuildSynthBoard(bench::GenerateSynthDescription(static_cast<std::int32_t>(state.range(0)), 1), db);
  board::TNetClass& all = *db.GetNetSystem().AllNets();
  board::TSingleNet large;
  large.SetDataNetID(1);
  board::TTrack* pool = large.AddNewTrack();
  pool->SetTrackID(0);
  // One sequence runs through segments and vias alike, so each figure has its own number and the
  // final value is the pool's total.
  std::int32_t no = 0;
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i) {
    board::TSingleNet* net = all.GetNet(i);
    if (net->GetNetID() == 0) continue;
    for (std::int32_t p = 0; p < net->GetPadCount(); ++p) large.AddPad(net->GetPad(p));
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const board::TTrack* track = net->GetTrack(t);
      for (const auto& s : track->Segments()) {
        // A local copy leaves the source board unchanged. It ends with each pass, so the pool has
        // to make its own figure from it.
        board::TTrackSeg copy;
        copy.Assign(static_cast<const board::TBaseTrackSeg*>(s.get()));
        copy.SetSeqNo(++no);
        // Parity follows the shared number: after segments 1, 2, 3 and via 4, only segment 2 is
        // turned, and the next track begins with 5.
        if (no % 2 == 0) copy.Reverse();
        pool->AddSeg(static_cast<const board::TBaseTrackSeg*>(&copy));
      }
      for (const auto& v : track->ViaFigures()) {
        board::TElecVia copy;
        copy.Assign(static_cast<const board::TBaseElecVia*>(v.get()));
        copy.SetSeqNo(++no);
        pool->AddVia(static_cast<const board::TBaseElecVia*>(&copy));
      }
    }
  }
  // Taken once the pool is complete; each iteration restores large from it.
  board::TSingleNet kept;
  kept.Assign(&large);
  kept.GetTrack(0)->SetTrackID(0);
  board::TOptimizeSingleNet_Net work;
  for (auto _ : state) {
    state.PauseTiming();
    large.Assign(&kept);
    large.GetTrack(0)->SetTrackID(0);
    state.ResumeTiming();
    board::CleanUpNet(large, 0, work);
  }
  state.counters["pads"] = large.GetPadCount();
  state.counters["pool_figures"] = no;
  state.counters["tracks_after"] = large.GetTrackCount();
}
// The second board has four times the parts of the first, so the two times show how the cost grows
// with the size of the net.
BENCHMARK(BM_CleanUpOneLargeNet)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
