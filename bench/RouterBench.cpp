// The router's obstacle models on the synthetic 10,000-part board (six pour
// tiles): building them for a route of one net, a leg of the route clipped at the
// obstacles as on each mouse move, and the refresh after a push of one track.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SynthBoard.h"
#include "board/editor/router/LegContact.h"
#include "board/editor/router/RectModel.h"
#include "board/editor/router/RectModelSys.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace {

board::TBrevanDatabase& Board() {
  static std::unique_ptr<board::TBrevanDatabase> db;
  if (!db) {
    db = std::make_unique<board::TBrevanDatabase>();
    bench::BuildSynthBoard(bench::GenerateSynthDescription(10000, 6), *db);
  }
  return *db;
}

// The routed net: the first net with a track.
board::TSingleNet* RoutedNet(board::TBrevanDatabase& db) {
  board::TNetClass* all = db.GetNetSystem().AllNets();
  for (std::int32_t i = 1; i < all->GetNetCount(); ++i)
    if (all->GetNet(i)->GetTrackCount() > 0) return all->GetNet(i);
  return all->GetNet(1);
}

std::int64_t ModelCount(board::TRectModelSys& system) {
  std::int64_t n = 0;
  for (std::int32_t i = 0; i < system.GetObstacles().GetLayerCount(); ++i)
    n += system.GetObstacles().GetLayerByIndex(i)->GetCount();
  return n;
}

// The obstacle models built for a route of the net.
struct TRoute {
  board::TTrack Track;
  board::TRectModelSys System;
  TRoute(board::TBrevanDatabase& db, board::TSingleNet* net) {
    Track.SetNetID(net->GetNetID());
    System.Bind(&db);
    System.Build(net, &Track);
  }
};

void BM_BuildObstacleModels(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  board::TSingleNet* net = RoutedNet(db);
  board::TTrack route;
  route.SetNetID(net->GetNetID());
  std::int64_t models = 0;
  for (auto _ : state) {
    board::TRectModelSys system;
    system.Bind(&db);
    system.Build(net, &route);
    models = ModelCount(system);
  }
  state.counters["models"] = static_cast<double>(models);
  state.counters["nets"] = db.GetNetSystem().AllNets()->GetNetCount();
}

// A 1000 mil leg across the board's middle on the top layer, moved along a row as
// a mouse would drag it, clipped at the obstacles.
void BM_LegClipPerMove(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  board::TSingleNet* net = RoutedNet(db);
  TRoute r(db, net);
  board::TRectModelSys& system = r.System;
  db.GetLayerStack().SetCurrentLayer(1);
  board::TLegContactContext context;
  context.Document = &db;
  context.LayerStack = &db.GetLayerStack();
  context.RoutedNet = net;
  const TRect area = db.GetBoardRect();
  const std::int32_t y = (area.Top + area.Bottom) / 2;
  std::int32_t x = area.Left;
  std::int64_t hits = 0;
  for (auto _ : state) {
    board::TTrackSeg leg;
    leg.SetLayer(1);
    leg.SetStartPoint({x, y});
    leg.SetEndPoint({x + 10000000, y});
    std::uint8_t code = 0;
    hits += board::ClipLegAtObstacles(context, &leg, net, 0, code, system) != nullptr ? 1 : 0;
    x += 50000;
    if (x > area.Right - 10000000) x = area.Left;
  }
  state.counters["stopped"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

// One pushed track refreshed: its models replaced and the area grids rebuilt.
void BM_RefreshOneTrack(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  board::TSingleNet* net = RoutedNet(db);
  TRoute r(db, net);
  board::TRectModelSys& system = r.System;
  board::TNetClass* all = db.GetNetSystem().AllNets();
  board::TTrack* pushed = nullptr;
  for (std::int32_t i = 1; i < all->GetNetCount() && pushed == nullptr; ++i)
    if (all->GetNet(i) != net && all->GetNet(i)->GetTrackCount() > 0) pushed = all->GetNet(i)->GetTrack(0);
  for (auto _ : state) system.RefreshTracks({pushed});
}

BENCHMARK(BM_BuildObstacleModels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegClipPerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshOneTrack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
