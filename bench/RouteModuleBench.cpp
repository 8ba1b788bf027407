// The router module on the synthetic 10,000-part board (six pour tiles): a
// dynamic route started on a pad and dragged along a row of parts, timed per
// mouse move (legs, contact, hugging and pushes included).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SynthBoard.h"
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

}  // namespace

BENCHMARK_MAIN();
