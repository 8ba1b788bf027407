// Tracks of a large board: ordering a track of 10,000 figures whose lists are
// shuffled, and hit-testing a click against 100,000 track segments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/Track.h"

namespace {

using namespace board;

// Times two track operations and a hit test on scenes built in memory. One scene is a single route
// of 10,000 figures, which Reorder and Orient each run over; the other is a field of 100,000 loose
// segments, all tested against one click per iteration. Each scene points the global
// DrawingContext at its own members and clears it on destruction, so two scenes must not be alive
// at once. The random seeds are fixed to keep runs comparable.
constexpr std::int32_t kFigures = 10000;
constexpr std::int32_t kSegments = 100000;
constexpr std::int32_t kBoardSize = 100000000;

// A meandering route of segments on layers 1 and 48 with a via at each layer
// change and a flying line now and then, handed to the track in shuffled order.
struct TLongTrack {
  // Declared before the track, so the group given to the vias and the stack are destroyed after
  // it.
  TViaGroup vias;
  TLayerStack stack;
  TTrack track{kEmptyTrack};

  TLongTrack() {
    DrawingContext = TDrawingContext{};
    DrawingContext.CurrentLayerStack = &stack;
    std::vector<std::unique_ptr<TTrackSeg>> segs;
    std::vector<std::unique_ptr<TElecVia>> viaList;
    std::vector<std::unique_ptr<TSigFly>> flies;
    TPoint at{0, 0};
    std::int32_t layer = kTopLayer;
    track.SetStartPoint(at);
    for (std::int32_t i = 0; i < kFigures; ++i) {
      // Y rises for fifty steps and falls for the next fifty. Five steps of each fifty are vias
      // and do not advance, so Y swings between 0 and 45 x 20000 = 900000, while X ends at 9000 x
      // 50000 = 450000000, within 32 bits.
      const TPoint next{at.X + 50000, at.Y + ((i / 50) % 2 == 0 ? 20000 : -20000)};
      // A via uses up a step without moving the point, so the figures on both sides of it meet
      // there. This test must come first: step 729 fits both patterns and becomes a via.
      if (i % 10 == 9) {
        auto via = std::make_unique<TElecVia>();
        via->SetViaGroup(&vias);
        via->SetPosition(at);
        viaList.push_back(std::move(via));
        layer = layer == kTopLayer ? kBottomLayer : kTopLayer;
      } else if (i % 97 == 50) {
        auto fly = std::make_unique<TSigFly>();
        fly->SetStartPoint(at);
        fly->SetEndPoint(next);
        flies.push_back(std::move(fly));
        at = next;
      } else {
        auto seg = std::make_unique<TTrackSeg>();
        seg->SetStartPoint(at);
        seg->SetEndPoint(next);
        seg->SetLayer(layer);
        segs.push_back(std::move(seg));
        at = next;
      }
    }
    track.SetEndPoint(at);
    std::mt19937 rng(12);
    std::shuffle(segs.begin(), segs.end(), rng);
    std::shuffle(viaList.begin(), viaList.end(), rng);
    for (auto& s : segs) track.AddSegObject(std::move(s));
    for (auto& v : viaList) track.AddViaObject(std::move(v));
    for (auto& f : flies) track.AddFlyObject(std::move(f));
  }
  ~TLongTrack() { DrawingContext = TDrawingContext{}; }
};

void BM_ReorderTrack(benchmark::State& state) {
  TLongTrack scene;
  for (auto _ : state) {
    scene.track.Reorder(1);
    benchmark::DoNotOptimize(scene.track.GetStoredFigCount());
  }
  // The last number may belong to any of the three kinds, so all three lookups must fail before
  // the run counts as broken. As built, the route ends in a via (9999 % 10 is 9).
  if (scene.track.FindSegBySeqNo(kFigures) == nullptr && scene.track.FindViaBySeqNo(kFigures) == nullptr &&
      scene.track.FindFlyBySeqNo(kFigures) == nullptr)
    state.SkipWithError("the chain did not reach its last figure");
  state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_ReorderTrack)->Unit(benchmark::kMillisecond);

void BM_OrientTrack(benchmark::State& state) {
  TLongTrack scene;
  for (auto _ : state) {
    // No Reorder runs before this, so the first pass starts from the lists as they were shuffled
    // in.
    scene.track.Orient(1);
    benchmark::DoNotOptimize(scene.track.GetSegCount());
  }
  state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_OrientTrack)->Unit(benchmark::kMillisecond);

// 100,000 segments spread over the board, one in eight an arc, outlines built.
struct TSegmentField {
  TPCBBoardOption option;
  std::vector<std::unique_ptr<TTrackSeg>> segs;
  std::vector<TPoint> clicks;

  TSegmentField() {
    DrawingContext = TDrawingContext{};
    DrawingContext.CurrentBoardOption = &option;
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::int32_t> coord(1000000, kBoardSize - 1000000);
    std::uniform_int_distribution<std::int32_t> length(-2000000, 2000000);
    for (std::int32_t i = 0; i < kSegments; ++i) {
      auto s = std::make_unique<TTrackSeg>();
      const TPoint a{coord(rng), coord(rng)};
      if (i % 8 == 7) {
        const std::int32_t r = 500000;
        s->SetIsArc(1);
        s->SetArcCenter(a);
        s->SetRadius(r);
        // The ends lie at 0 and 90 degrees about the centre, both exactly one radius away.
        s->SetStartPoint({a.X + r, a.Y});
        s->SetEndPoint({a.X, a.Y + r});
      } else {
        s->SetStartPoint(a);
        // Starts keep 1000000 from the board's edge but offsets reach 2000000, so an end may lie
        // up to 1000000 outside it.
        s->SetEndPoint({a.X + length(rng), a.Y + length(rng)});
      }
      s->UpdateOutline();
      segs.push_back(std::move(s));
    }
    for (std::int32_t i = 0; i < 64; ++i) clicks.push_back({coord(rng), coord(rng)});
  }
  ~TSegmentField() { DrawingContext = TDrawingContext{}; }
};

void BM_HitTestSegments(benchmark::State& state) {
  TSegmentField field;
  std::size_t click = 0;
  for (auto _ : state) {
    const TPoint p = field.clicks[click++ % field.clicks.size()];
    std::int32_t hits = 0;
    for (const auto& s : field.segs) hits += s->HitTest(p, 10000) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_HitTestSegments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
