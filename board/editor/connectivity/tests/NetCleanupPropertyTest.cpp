// The clean-up on generated nets with every pad shape (round, oblong, square and
// rectangle, some turned), routed pad to pad with layer changes at vias, some
// connections left unrouted, some routes stopping inside their pads away from
// the centre, and the copper broken into a pool of loose segments and vias in
// shuffled order and direction, as an import leaves it. Checked by union-find
// over the geometry, independent of the pipeline: pads that the pool's copper
// joined stay joined by copper, and every net's pads end up joined by copper or
// flying lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

#include "board/editor/connectivity/NetCleanup.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"

namespace board {
namespace {

struct UnionFind {
  std::vector<int> Parent;
  int Add() {
    Parent.push_back(static_cast<int>(Parent.size()));
    return Parent.back();
  }
  int Find(int a) {
    while (Parent[a] != a) a = Parent[a] = Parent[Parent[a]];
    return a;
  }
  void Join(int a, int b) { Parent[Find(a)] = Find(b); }
};

// Nodes for pads and for points per layer (layer 0: a flying line's end).
struct Graph {
  UnionFind U;
  std::map<std::tuple<int, int, int>, int> Points;
  std::vector<int> PadNodes;
  const std::vector<TElecPad*>& Pads;
  explicit Graph(const std::vector<TElecPad*>& pads) : Pads(pads) {
    for (std::size_t i = 0; i < pads.size(); ++i) PadNodes.push_back(U.Add());
  }
  int Point(TPoint p, int layer) {
    auto [it, fresh] = Points.try_emplace({p.X, p.Y, layer}, 0);
    if (fresh) it->second = U.Add();
    return it->second;
  }
  void Copper(TPoint a, TPoint b, int layer, int width) {
    const int n = Point(a, layer);
    U.Join(n, Point(b, layer));
    for (std::size_t i = 0; i < Pads.size(); ++i)
      for (TPoint p : {a, b})
        if (Pads[i]->IsPointInShape(width / 2, p, layer)) U.Join(PadNodes[i], n);
  }
  void Via(TPoint p) { U.Join(Point(p, 1), Point(p, 48)); }
  // A flying line joins whatever lies exactly at its ends: pad centres and
  // copper ends on any layer.
  void Fly(TPoint a, TPoint b) {
    U.Join(Point(a, 0), Point(b, 0));
    for (TPoint p : {a, b}) {
      for (int layer : {1, 48})
        if (Points.count({p.X, p.Y, layer})) U.Join(Point(p, 0), Point(p, layer));
      for (std::size_t i = 0; i < Pads.size(); ++i)
        if (Pads[i]->GetPosition() == p) U.Join(PadNodes[i], Point(p, 0));
    }
  }
  bool Joined(std::size_t a, std::size_t b) { return U.Find(PadNodes[a]) == U.Find(PadNodes[b]); }
};

void AddNetCopper(Graph& g, const TSingleNet& net, bool withFlies) {
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const TTrack& track = *net.GetTrack(t);
    for (const auto& s : track.Segments()) g.Copper(s->GetStartPoint(), s->GetEndPoint(), s->GetLayer(), s->GetWidth());
    for (const auto& v : track.ViaFigures()) g.Via(v->GetPosition());
  }
  for (std::int32_t i = 0; i < net.GetShapeCount(1); ++i) {
    const TPCBLine* l = net.GetLine(i);
    g.Copper({l->GetX1(), l->GetY1()}, {l->GetX2(), l->GetY2()}, l->GetLayer(), l->GetWidth());
  }
  if (!withFlies) return;
  // Vias first, so a flying line ending on a via reaches both layers.
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
    for (const auto& f : net.GetTrack(t)->FlyLines()) g.Fly(f->GetStartPoint(), f->GetEndPoint());
}

TEST(NetCleanupProperty, CopperJoinsSurviveAndEveryPadIsReached) {
  // Footprint pads of every shape: round, oblong both ways, square, rectangle.
  std::vector<std::unique_ptr<FootprintPad>> shapes;
  shapes.push_back(std::make_unique<FootprintPad>(TPoint{0, 0}, 600000, 600000, kPanRound));
  shapes.push_back(std::make_unique<FootprintPad>(TPoint{0, 0}, 900000, 500000, kPanRound));
  shapes.push_back(std::make_unique<FootprintPad>(TPoint{0, 0}, 400000, 800000, kPanRound));
  shapes.push_back(std::make_unique<FootprintPad>(TPoint{0, 0}, 600000, 600000, kPanRectangle));
  shapes.push_back(std::make_unique<FootprintPad>(TPoint{0, 0}, 1000000, 400000, kPanRectangle));
  ViaTable vias(Shapes(Shape(0, 400000, 400000)));

  std::mt19937 random(20261214);
  std::vector<std::unique_ptr<TElecPad>> placed;
  TOptimizeSingleNet_Net work;
  work.SetLayerStack(nullptr);
  int checkedNets = 0, joinedPairs = 0;
  for (int n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    TSingleNet net;
    net.SetDataNetID(n + 1);
    const int padCount = 1 + static_cast<int>(random() % 6);
    std::vector<TElecPad*> pads;
    for (int i = 0; i < padCount; ++i) {
      auto pad = std::make_unique<TElecPad>();
      FootprintPad& shape = *shapes[random() % shapes.size()];
      const TPoint at = At(static_cast<int>(random() % 12) * 10, static_cast<int>(i) * 10 + static_cast<int>(random() % 5));
      Place(*pad, shape.pad, at, (random() % 4 == 0) ? 900000 : 0, 1);
      pad->SetComponentID(static_cast<std::int32_t>(placed.size()) + 1);
      pad->SetPadID(1);
      pads.push_back(pad.get());
      net.AddPad(pad.get());
      placed.push_back(std::move(pad));
    }
    // The pool: routes between consecutive pads, most of them.
    TTrack* pool = net.AddNewTrack();
    pool->SetTrackID(0);
    std::vector<TTrackSeg> segs;
    std::vector<TPoint> viaAt;
    for (int i = 0; i + 1 < padCount; ++i) {
      if (random() % 5 == 0) continue;  // left unrouted
      TPoint a = pads[i]->GetPosition(), b = pads[i + 1]->GetPosition();
      if (random() % 4 == 0) a.X += 50000;  // starts inside the pad, off its centre
      const TPoint corner{b.X, a.Y};
      const int l1 = random() % 2 == 0 ? 1 : 48;
      const int l2 = random() % 3 == 0 ? (l1 == 1 ? 48 : 1) : l1;
      auto seg = [&](TPoint p, TPoint q, int layer) {
        if (p == q) return;
        TTrackSeg s;
        s.SetLayer(layer);
        s.SetWidth(100000);
        // Some runs come in two collinear pieces.
        if (random() % 3 == 0 && (p.X == q.X || p.Y == q.Y)) {
          const TPoint m{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
          s.SetStartPoint(p);
          s.SetEndPoint(m);
          segs.push_back(s);
          p = m;
        }
        s.SetStartPoint(p);
        s.SetEndPoint(q);
        segs.push_back(s);
      };
      seg(a, corner, l1);
      seg(corner, b, l2);
      if (l1 != l2) viaAt.push_back(corner);
    }
    std::shuffle(segs.begin(), segs.end(), random);
    std::int32_t no = 0;
    for (TTrackSeg& s : segs) {
      if (random() % 2 == 0) s.Reverse();
      s.SetSeqNo(++no);
      pool->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
    }
    for (TPoint p : viaAt) {
      auto v = vias.Via(p);
      v->SetSeqNo(++no);
      pool->AddVia(static_cast<const TBaseElecVia*>(v.get()));
    }
    // A flying-line track over routed copper now and then.
    if (padCount >= 2 && random() % 3 == 0) {
      TTrack* fly = net.AddNewTrack();
      fly->SetStartPad(pads[0]);
      fly->SetEndPad(pads[1]);
      fly->SetStartPoint(pads[0]->GetPosition());
      fly->SetEndPoint(pads[1]->GetPosition());
      TSigFly f;
      f.SetSeqNo(1);
      f.SetStartPoint(pads[0]->GetPosition());
      f.SetEndPoint(pads[1]->GetPosition());
      fly->AddFly(static_cast<const TBaseSigFly*>(&f));
    }

    Graph before(pads);
    AddNetCopper(before, net, false);
    CleanUpNet(net, 0, work);
    Graph copper(pads), all(pads);
    AddNetCopper(copper, net, false);
    AddNetCopper(all, net, true);
    for (int a = 0; a < padCount; ++a)
      for (int b = a + 1; b < padCount; ++b) {
        if (before.Joined(a, b)) {
          ++joinedPairs;
          EXPECT_TRUE(copper.Joined(a, b)) << "pads " << a << " and " << b << " lost their copper join";
        }
        EXPECT_TRUE(all.Joined(a, b)) << "pads " << a << " and " << b << " are not joined";
      }
    // Every track starts on a pad and numbers run 1..n.
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      EXPECT_NE(net.GetTrack(t)->GetStartPad(), nullptr);
      EXPECT_EQ(net.GetTrack(t)->GetTrackID(), t + 1);
    }
    ++checkedNets;
  }
  EXPECT_EQ(checkedNets, 60);
  EXPECT_GT(joinedPairs, 40);
}

}  // namespace
}  // namespace board
