// The router module on the synthetic 10,000-part board (six pour tiles): a
// dynamic route started on a pad and dragged along a row of parts, timed per
// mouse move (legs, contact, hugging and pushes included).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SynthBoard.h"
#include "board/editor/router/RouteUndoSystem.h"
#include "board/editor/router/tests/RouterFixtures.h"
#include "board/model/tracks/SigFly.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/editor/router/RouteLayers.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace {

board::TBrevanDatabase& Board() {
  static std::unique_ptr<board::TBrevanDatabase> db;
  if (!db) {
    db = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(bench::GenerateSynthDescription(10000, 6), *db);
  }
  return *db;
}

void BM_DynamicRoutePerMove(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  board::TNetClass* all = db.GetNetSystem().AllNets();
  board::TSingleNet* net = nullptr;
  for (std::int32_t i = 1; i < all->GetNetCount() && net == nullptr; ++i)
    if (all->GetNet(i)->GetPadCount() > 1) net = all->GetNet(i);
  if (net == nullptr) {
    state.SkipWithError("no net with pads");
    return;
  }
  board::TElecPad* pad = net->GetPad(0);
  board::TBrevanDatabase hits;
  board::TCommandManger undo;
  board::TPCBiniData settings(0);
  settings.SetOnlineDRCMode(board::odPreventErrors);
  board::TPCBRouteModule router;
  router.Bind(&db, &hits, &undo, &settings);
  router.SetRouteMode(2);
  router.SetCornerMode(1);
  db.GetLayerStack().SetCurrentLayer(1);
  hits.AddSelectedPad(pad);
  if (router.StartRoute(pad->GetPosition()) != 1) {
    hits.ClearSelectedPads();
    state.SkipWithError("the route did not start");
    return;
  }
  const TRect area = db.GetBoardRect();
  const TPoint start = pad->GetPosition();
  std::int32_t dx = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    // Along the row of parts the pad sits in, 20 mil a move, out to 2000 mil and back.
    dx += 200000;
    if (dx > 20000000) dx = 200000;
    const std::int32_t x = std::min(start.X + dx, area.Right);
    router.MoveCursor({x, start.Y + 100000});
    ++moves;
  }
  state.counters["laid"] = router.GetTrack() != nullptr ? router.GetTrack()->GetSavedSegCount() : 0;
  router.Cancel();
  hits.ClearSelectedPads();
}

BENCHMARK(BM_DynamicRoutePerMove)->Unit(benchmark::kMicrosecond);

// Beside the synthetic board (its whole obstacle system built for the route), a
// route runs north past the end of one track and across two more of other nets:
// every other move pushes the crossed track, which pushes the one beyond it,
// and the move after takes the push back. Timed per move; "pushed" counts the
// moves after which the route held a laid leg made by a push.
// The fixture beside the synthetic board, made once: pads and tracks stay for
// every run of the benchmark.
struct PushFixture {
  board::RouterBoard parts;
  TPoint o{};
  board::TSingleNet* routed = nullptr;
  board::TSingleNet* other = nullptr;
  board::TElecPad* start = nullptr;
};

PushFixture& Fixture() {
  static std::unique_ptr<PushFixture> f;
  if (f) return *f;
  using board::kMil;
  f = std::make_unique<PushFixture>();
  board::TBrevanDatabase& db = Board();
  const TRect area = db.GetBoardRect();
  f->o = {area.Right + 2000 * kMil, area.Bottom + 1000 * kMil};
  const auto at = [&](std::int32_t x, std::int32_t y) { return TPoint{f->o.X + x * kMil, f->o.Y + y * kMil}; };
  board::TNetSystem& nets = db.GetNetSystem();
  f->routed = nets.AddNewNet();
  f->other = nets.AddNewNet();
  board::TSingleNet* crossed = nets.AddNewNet();
  board::TSingleNet* beyond = nets.AddNewNet();
  db.ApplyRules();
  board::TElecPad* a1 = f->parts.Pad(f->routed, at(0, -100));
  board::TElecPad* a2 = f->parts.Pad(f->routed, at(0, 300));
  board::AddFlyingLine(f->routed, a1, a2);
  f->parts.Track(f->other, {at(50, 15), at(300, 15)});
  f->parts.Track(crossed, {at(-200, 40), at(200, 40)});
  f->parts.Track(beyond, {at(-300, 60), at(300, 60)});
  f->start = a1;
  return *f;
}

// Beside the synthetic board (its whole obstacle system built for the route), a
// route runs north past the end of one track and across two more of other nets:
// every other move pushes the crossed track, which pushes the one beyond it,
// and the move after takes the push back. Timed per move; "pushed" counts the
// moves after which the route held a laid leg made by a push.
void BM_DynamicPushPerMove(benchmark::State& state) {
  using board::kMil;
  board::TBrevanDatabase& db = Board();
  PushFixture& f = Fixture();
  board::TBrevanDatabase hits;
  board::TCommandManger undo;
  board::TPCBiniData settings(0);
  settings.SetOnlineDRCMode(board::odPreventErrors);
  board::TPCBRouteModule router;
  router.Bind(&db, &hits, &undo, &settings);
  std::uint8_t legOrder = 1;  // the first leg runs north, the second east
  router.SetLegOrderByte(&legOrder);
  router.SetRouteMode(2);
  router.SetCornerMode(1);
  db.GetLayerStack().SetCurrentLayer(1);
  hits.AddSelectedPad(f.start);
  if (router.StartRoute(f.start->GetPosition()) != 1) {
    hits.ClearSelectedPads();
    state.SkipWithError("the route did not start");
    return;
  }
  router.MoveCursor({f.o.X + 100 * kMil, f.o.Y - 40 * kMil});
  // Just inside the clearance of the first track's end (a push), then back well
  // below it (the push taken back).
  const std::int32_t edge = f.o.Y + 5 * kMil - db.GetNetPairClearance(f.routed, f.other);
  const TPoint cursors[2] = {{f.o.X + 100 * kMil, edge + kMil}, {f.o.X + 100 * kMil, f.o.Y - 40 * kMil}};
  std::int64_t moves = 0;
  std::int64_t pushes = 0;
  for (auto _ : state) {
    legOrder = 1;  // the frame's byte, which a contact flips: north first again
    router.MoveCursor(cursors[moves++ & 1]);
    if (router.GetTrack()->GetSavedSegCount() > 0) ++pushes;
  }
  state.counters["pushed"] = static_cast<double>(pushes);
  state.counters["moves"] = static_cast<double>(moves);
  router.Cancel();
  hits.ClearSelectedPads();
}

BENCHMARK(BM_DynamicPushPerMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
