// The router module on the synthetic 10,000-part board (six pour tiles): dynamic
// routes timed per mouse move (legs, contact, hugging and pushes included), one
// swept across the rows of parts, one pushing tracks on every other move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/router/RectModelSys.h"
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

// The pad of a two-pin net without copper nearest the board's middle: a route
// from a pad whose net already has a track stops on that track at once.
board::TElecPad* UnroutedPadNearMiddle(board::TBrevanDatabase& db) {
  const TRect area = db.GetBoardRect();
  const double mx = (double(area.Left) + area.Right) / 2;
  const double my = (double(area.Top) + area.Bottom) / 2;
  board::TNetClass* all = db.GetNetSystem().AllNets();
  board::TElecPad* best = nullptr;
  double nearest = 0;
  for (std::int32_t i = 1; i < all->GetNetCount(); ++i) {
    board::TSingleNet* n = all->GetNet(i);
    if (n->GetPadCount() != 2) continue;
    bool copper = false;
    for (std::int32_t t = 0; t < n->GetTrackCount() && !copper; ++t) copper = n->GetTrack(t)->GetSegCount() > 0;
    if (copper) continue;
    for (std::int32_t k = 0; k < 2; ++k) {
      const TPoint p = n->GetPad(k)->GetPosition();
      const double d = std::hypot(p.X - mx, p.Y - my);
      if (best == nullptr || d < nearest) {
        best = n->GetPad(k);
        nearest = d;
      }
    }
  }
  return best;
}

// A router bound to the board in "Prevent Errors" mode with its own hit set, undo
// log and settings: corner mode 1, the leg order byte 1 (north first), the top
// layer current.
struct PreventRouter {
  board::TBrevanDatabase hits;
  board::TCommandManger undo;
  board::TPCBiniData settings{0};
  board::TPCBRouteModule router;
  std::uint8_t legOrder = 1;
  PreventRouter(board::TBrevanDatabase& db, std::uint8_t routeMode) {
    settings.SetOnlineDRCMode(board::odPreventErrors);
    router.Bind(&db, &hits, &undo, &settings);
    router.SetLegOrderByte(&legOrder);
    router.SetRouteMode(routeMode);
    router.SetCornerMode(1);
    db.GetLayerStack().SetCurrentLayer(1);
  }
};

// A dynamic route from a pad in the board's middle, the cursor swept to and fro
// across the row of parts above and the one below it (a raster of 0.125 mm steps
// over 10 x 9 mm, as a hand wanders), timed per move. "laid" and "pushed" count
// the moves after which the route held a laid leg and a push.
void BM_DynamicRouteAcrossRowPerMove(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  board::TElecPad* pad = UnroutedPadNearMiddle(db);
  if (pad == nullptr) {
    state.SkipWithError("no unrouted two-pin net");
    return;
  }
  PreventRouter bound(db, 2);
  board::TPCBRouteModule& router = bound.router;
  board::TBrevanDatabase& hits = bound.hits;
  hits.AddSelectedPad(pad);
  if (router.StartRoute(pad->GetPosition()) != 1) {
    hits.ClearSelectedPads();
    state.SkipWithError("the route did not start");
    return;
  }
  const TPoint start = pad->GetPosition();
  constexpr std::int32_t kStep = 49213;  // 0.125 mm
  std::vector<TPoint> path;
  for (std::int32_t row = -36; row <= 36; row += 4)
    for (std::int32_t i = 0; i <= 80; ++i) {
      const std::int32_t column = (row / 4) % 2 == 0 ? i - 40 : 40 - i;
      path.push_back({start.X + column * kStep, start.Y + row * kStep});
    }
  std::size_t next = 0;
  std::int64_t moves = 0;
  std::int64_t laid = 0;
  std::int64_t pushed = 0;
  for (auto _ : state) {
    router.MoveCursor(path[next]);
    next = next + 1 == path.size() ? 0 : next + 1;
    ++moves;
    laid += router.GetTrack()->GetSavedSegCount() > 0 ? 1 : 0;
    pushed += router.GetInner().UndoSystem->GetGroupCount() > 0 ? 1 : 0;
  }
  state.counters["moves"] = static_cast<double>(moves);
  state.counters["laid"] = static_cast<double>(laid);
  state.counters["pushed"] = static_cast<double>(pushed);
  router.Cancel();
  hits.ClearSelectedPads();
}

BENCHMARK(BM_DynamicRouteAcrossRowPerMove)->Unit(benchmark::kMicrosecond);

// The fixture beside the synthetic board, made once: pads and tracks stay for
// every run of the benchmark.
struct PushFixture {
  board::RouterBoard parts;
  TPoint o{};
  board::TSingleNet* routed = nullptr;
  board::TSingleNet* other = nullptr;
  std::vector<board::TSingleNet*> obstacles;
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
  f->obstacles = {f->other, crossed, beyond};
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
  PreventRouter bound(db, 2);  // the first leg runs north, the second east
  board::TPCBRouteModule& router = bound.router;
  board::TBrevanDatabase& hits = bound.hits;
  std::uint8_t& legOrder = bound.legOrder;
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
  // After each push, untimed: no copper of two nets closer than their clearance,
  // measured by the fixtures' own geometry.
  std::int64_t violations = 0;
  const auto check = [&] {
    std::vector<const board::TTrackSeg*> route;
    const board::TTrack& r = *router.GetTrack();
    for (std::int32_t i = 0; i < r.GetSavedSegCount(); ++i) route.push_back(r.GetSavedSeg(i));
    const double gap = db.GetNetPairClearance(f.routed, f.other) - 1;
    for (std::size_t i = 0; i < f.obstacles.size(); ++i) {
      if (board::SmallestGap(*f.routed, route, *f.obstacles[i]) < gap) ++violations;
      for (std::size_t k = i + 1; k < f.obstacles.size(); ++k)
        if (board::SmallestGap(*f.obstacles[i], {}, *f.obstacles[k]) < gap) ++violations;
    }
  };
  for (auto _ : state) {
    legOrder = 1;  // the frame's byte, which a contact flips: north first again
    router.MoveCursor(cursors[moves++ & 1]);
    if (router.GetTrack()->GetSavedSegCount() > 0) {
      ++pushes;
      state.PauseTiming();
      check();
      state.ResumeTiming();
    }
  }
  state.counters["pushed"] = static_cast<double>(pushes);
  state.counters["violations"] = static_cast<double>(violations);
  state.counters["moves"] = static_cast<double>(moves);
  router.Cancel();
  hits.ClearSelectedPads();
}

BENCHMARK(BM_DynamicPushPerMove)->Unit(benchmark::kMicrosecond);

// The route tool's start click in "Prevent Errors" mode and its first leg on the
// 10,000-part board: the router takes the pad, lays out its obstacle system,
// follows the cursor a few parts' widths away and fixes the corner. Timed per
// route, started afresh each time (the corner is taken back with the route).
// whole:1 lists every area of the obstacle split at the start (the build before
// areas were listed when first read), for comparison.
void BM_RouteStartAndFirstLeg(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  board::TElecPad* pad = UnroutedPadNearMiddle(db);
  if (pad == nullptr) {
    state.SkipWithError("no unrouted two-pin net");
    return;
  }
  PreventRouter bound(db, 1);
  board::TPCBRouteModule& router = bound.router;
  board::TBrevanDatabase& hits = bound.hits;
  router.GetInner().RectSystem->SetWholeBuild(state.range(0) == 1);
  constexpr std::int32_t kStep = 49213;  // 0.125 mm
  const TPoint start = pad->GetPosition();
  const TPoint corner{start.X + 8 * kStep, start.Y + 24 * kStep};
  std::int64_t corners = 0;
  for (auto _ : state) {
    hits.AddSelectedPad(pad);
    const std::int32_t started = router.StartRoute(start);
    hits.ClearSelectedPads();
    if (started != 1) {
      state.SkipWithError("the route did not start");
      break;
    }
    router.MoveCursor(corner);
    corners += router.AddCorner() == board::TPCBRouteModule::kRouteGoesOn ? 1 : 0;
    state.PauseTiming();
    router.Cancel();
    state.ResumeTiming();
  }
  state.counters["corners"] = static_cast<double>(corners);
}

BENCHMARK(BM_RouteStartAndFirstLeg)->Arg(0)->Arg(1)->ArgNames({"whole"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
