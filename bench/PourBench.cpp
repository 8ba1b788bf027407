// The copper pour engine on a 100 mm square board: 2,000 pad and via obstacles
// (1,000 rectangular pads, 1,000 round vias) and 500 track runs of four segments,
// placed at random, each grown by the clearance plus half the hatch width; the final
// check obstacles are built 1 mil tighter, as the driver builds them. Two boards:
// "dense" (60 x 40 mil pads, 24 mil vias, 8 mil tracks of 40-200 mil segments, 10 mil
// clearance and hatch), whose grown obstacles overlap into board-wide unions, and
// "typical" (24 x 16 mil pads, 20 mil vias, 6 mil tracks of 30-120 mil segments, 8 mil
// clearance and hatch). Also four dense layers poured on parallel threads, and the
// growth with the obstacle count: vias on a 60 mil grid that do not touch, 1,000 to
// 16,000 of them, each a hole of the one region.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "board/model/pour/RunSmartCopper.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBPolygon.h"

namespace {

using namespace board;

constexpr std::int32_t kMil = 10000;
constexpr std::int32_t kBoard = 39370 * kMil / 10;  // 100 mm

// Sizes of one board kind, in mils.
struct TBoardKind {
  std::int32_t PadHalfX, PadHalfY, ViaRadius, TrackWidth, SegmentMin, SegmentMax, Clearance, Hatch;
};
constexpr TBoardKind kDense{30, 20, 12, 8, 40, 200, 10, 10};
constexpr TBoardKind kTypical{12, 8, 10, 6, 30, 120, 8, 8};

// One board's obstacles, each with its check obstacle.
struct TBoardObstacles {
  TObstacleList Obstacles;
  TObstacleList Checks;
  std::int32_t Segments = 0;
};

void AddBoth(TBoardObstacles& board, const TBoardKind& kind, const auto& build) {
  auto obstacle = std::make_unique<TObstacle>();
  build(*obstacle, kind.Clearance * kMil);
  auto check = std::make_unique<TObstacle>();
  build(*check, (kind.Clearance - 1) * kMil);
  board.Obstacles.push_back(std::move(obstacle));
  board.Checks.push_back(std::move(check));
}

TBoardObstacles MakeBoard(unsigned seed, const TBoardKind& kind) {
  const std::int32_t hatch = kind.Hatch * kMil;
  TBoardObstacles board;
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int32_t> at(2 * 100 * kMil, kBoard - 2 * 100 * kMil);
  for (int i = 0; i < 1000; ++i) {
    const TPoint c{at(random), at(random)};
    const std::int32_t hx = kind.PadHalfX * kMil, hy = kind.PadHalfY * kMil;
    AddBoth(board, kind, [&](TObstacle& o, std::int32_t clearance) {
      o.BuildPolygonFrom(clearance, hatch, {{c.X - hx, c.Y + hy}, {c.X + hx, c.Y + hy}, {c.X + hx, c.Y - hy},
                                             {c.X - hx, c.Y - hy}});
    });
  }
  for (int i = 0; i < 1000; ++i) {
    TPCBCircle via;
    via.SetCenter({at(random), at(random)});
    via.SetRadius(kind.ViaRadius * kMil);
    AddBoth(board, kind, [&](TObstacle& o, std::int32_t clearance) { o.BuildCircle(clearance, hatch, &via); });
  }
  std::uniform_int_distribution<int> direction(0, 7);
  std::uniform_int_distribution<std::int32_t> length(kind.SegmentMin * kMil, kind.SegmentMax * kMil);
  for (int run = 0; run < 500; ++run) {
    TPoint p{at(random), at(random)};
    for (int s = 0; s < 4; ++s) {
      const int d = direction(random);
      const std::int32_t len = length(random);
      const std::int32_t dx = (d == 0 || d == 1 || d == 7) ? len : (d >= 3 && d <= 5) ? -len : 0;
      const std::int32_t dy = (d >= 1 && d <= 3) ? len : (d >= 5 && d <= 7) ? -len : 0;
      const TPoint q{std::clamp(p.X + dx, 0, kBoard), std::clamp(p.Y + dy, 0, kBoard)};
      if (q == p) continue;
      AddBoth(board, kind, [&](TObstacle& o, std::int32_t clearance) {
        o.BuildLineFrom(clearance, hatch, 0, p, q, kind.TrackWidth * kMil);
      });
      ++board.Segments;
      p = q;
    }
  }
  return board;
}

std::unique_ptr<TRun_SmartCopper> MakePour(const TBoardObstacles& board, std::int32_t hatch) {
  auto pour = std::make_unique<TRun_SmartCopper>();
  TObstacle outline;
  const TPoint corners[] = {{0, 0}, {0, kBoard}, {kBoard, kBoard}, {kBoard, 0}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(corners[i]);
    side.SetEndPoint(corners[(i + 1) % 4]);
    outline.AddLine(&side);
  }
  pour->GetPourOutLine()->AssignShape(&outline);
  pour->SetTrackWidth(hatch);
  pour->SetGridSize(hatch);
  for (const auto& o : board.Obstacles) {
    auto copy = std::make_unique<TObstacle>();
    copy->Assign(o.get());
    pour->GetObstacleList().push_back(std::move(copy));
  }
  for (const auto& c : board.Checks) pour->AddCheckObstacle(c.get());
  pour->CleanObstacleArcs();
  pour->CleanObstacleCrossings();
  return pour;
}

std::int64_t HatchCount(TRun_SmartCopper& pour) {
  std::int64_t lines = 0;
  for (std::int32_t p = 0; p < pour.GetSmallCopperCount(); ++p) lines += pour.GetSmallCopper(p)->GetLineCount();
  return lines;
}

void BM_PourBoard(benchmark::State& state) {
  const TBoardKind& kind = state.range(0) == 0 ? kDense : kTypical;
  const TBoardObstacles board = MakeBoard(15, kind);
  std::int64_t pieces = 0, lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pour = MakePour(board, kind.Hatch * kMil);
    state.ResumeTiming();
    pour->Pour(nullptr);
    state.PauseTiming();
    pieces = pour->GetSmallCopperCount();
    lines = HatchCount(*pour);
    pour.reset();
    state.ResumeTiming();
  }
  state.counters["obstacles"] = static_cast<double>(board.Obstacles.size());
  state.counters["segments"] = board.Segments;
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["elements"] = static_cast<double>(lines);
}
BENCHMARK(BM_PourBoard)->ArgName("typical")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PourFourLayersInParallel(benchmark::State& state) {
  std::vector<TBoardObstacles> boards;
  for (unsigned layer = 0; layer < 4; ++layer) boards.push_back(MakeBoard(100 + layer, kDense));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<TRun_SmartCopper>> pours;
    std::vector<TRun_SmartCopper*> list;
    for (const auto& board : boards) {
      pours.push_back(MakePour(board, kDense.Hatch * kMil));
      list.push_back(pours.back().get());
    }
    state.ResumeTiming();
    PourInParallel(list, static_cast<unsigned>(state.range(0)));
    state.PauseTiming();
    pours.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PourFourLayersInParallel)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

void BM_PourSparseGrowth(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  std::int32_t side = 1;
  while (side * side < count) ++side;
  const std::int32_t pitch = 60 * kMil;
  TBoardObstacles board;
  for (std::int32_t i = 0; i < count; ++i) {
    TPCBCircle via;
    via.SetCenter({pitch + (i % side) * pitch, pitch + (i / side) * pitch});
    via.SetRadius(10 * kMil);
    AddBoth(board, kTypical, [&](TObstacle& o, std::int32_t clearance) { o.BuildCircle(clearance, 8 * kMil, &via); });
  }
  const std::int32_t extent = (side + 1) * pitch;
  for (auto _ : state) {
    state.PauseTiming();
    auto pour = MakePour(board, 8 * kMil);
    TObstacle outline;
    const TPoint corners[] = {{0, 0}, {0, extent}, {extent, extent}, {extent, 0}};
    for (int i = 0; i < 4; ++i) {
      TBasicLine edge;
      edge.SetStartPoint(corners[i]);
      edge.SetEndPoint(corners[(i + 1) % 4]);
      outline.AddLine(&edge);
    }
    pour->GetPourOutLine()->AssignShape(&outline);
    state.ResumeTiming();
    pour->Pour(nullptr);
    state.PauseTiming();
    pour.reset();
    state.ResumeTiming();
  }
  state.counters["per_obstacle_us"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PourSparseGrowth)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
