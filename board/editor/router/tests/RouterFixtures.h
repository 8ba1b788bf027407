#pragma once
// A small board for the router tests: nets with pads, vias and tracks written
// segment by segment, one whole-board clearance rule, and code that measures the
// copper of two nets without the router's own geometry.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/testing/Mil.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

struct RouterBoard {
  TBrevanDatabase db;
  FootprintPad fp{{0, 0}, 60 * kMil, 60 * kMil, kPanRound};
  ViaTable vias{Shapes(Shape(0, 40 * kMil, 40 * kMil))};
  std::vector<std::unique_ptr<TElecPad>> pads;

  explicit RouterBoard(std::int32_t clearance = 8 * kMil) {
    db.GetDesignRuleSet().GetDefaultClearance()->SetGap(clearance);
  }
  TSingleNet* Net() {
    TSingleNet* n = db.GetNetSystem().AddNewNet();
    db.ApplyRules();
    return n;
  }
  TElecPad* Pad(TSingleNet* net, TPoint at) {
    auto pad = std::make_unique<TElecPad>();
    Place(*pad, fp.pad, at, 0, 1);
    // Pad 1 of a component of its own: a net lists a pad once by those numbers.
    pad->SetComponentID(static_cast<std::int32_t>(pads.size()) + 1);
    pad->SetPadID(1);
    pads.push_back(std::move(pad));
    net->AddPad(pads.back().get());
    return pads.back().get();
  }
  // Segments through the points on the layer, numbered from 1; a via after the
  // segment numbered viaAfter (0: none).
  TTrack* Track(TSingleNet* net, const std::vector<TPoint>& points, std::int32_t width = 10 * kMil,
                std::int32_t layer = 1, std::int32_t viaAfter = 0) {
    TTrack* t = net->AddNewTrack();
    std::int32_t n = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      TTrackSeg s;
      s.SetSeqNo(++n);
      s.SetStartPoint(points[i]);
      s.SetEndPoint(points[i + 1]);
      s.SetLayer(layer);
      s.SetWidth(width);
      s.SetNetID(net->GetNetID());
      s.SetTrackID(t->GetTrackID());
      t->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
      if (static_cast<std::int32_t>(i) + 1 == viaAfter) {
        auto v = vias.Via(points[i + 1]);
        v->SetSeqNo(++n);
        v->SetTrackID(t->GetTrackID());
        t->AddVia(static_cast<const TBaseElecVia*>(v.get()));
      }
    }
    t->SetFigCount(n);
    t->SetStartPoint(points.front());
    t->SetEndPoint(points.back());
    t->UpdateOutlines();
    return t;
  }
};

// An unrouted connection of the net from pad a to pad b.
inline TTrack* AddFlyingLine(TSingleNet* net, TElecPad* a, TElecPad* b) {
  TTrack* fly = net->AddNewTrack();
  fly->ResetToFly();
  fly->SetStartPad(a);
  fly->SetEndPad(b);
  if (TSigFly* f = fly->FindFlyBySeqNo(1)) {
    f->SetStartPoint(a->GetPosition());
    f->SetEndPoint(b->GetPosition());
  }
  fly->SetStartPoint(a->GetPosition());
  fly->SetEndPoint(b->GetPosition());
  return fly;
}

// Distance between two segments, by closed form in doubles.
inline double SegSegDistance(TPoint a, TPoint b, TPoint c, TPoint d) {
  auto pointSeg = [](double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    double t = l2 == 0 ? 0 : ((px - ax) * dx + (py - ay) * dy) / l2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
  };
  auto orient = [](TPoint p, TPoint q, TPoint r) {
    const double v = double(q.X - p.X) * (r.Y - p.Y) - double(q.Y - p.Y) * (r.X - p.X);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
  };
  if (orient(a, b, c) * orient(a, b, d) < 0 && orient(c, d, a) * orient(c, d, b) < 0) return 0;
  return std::min({pointSeg(a.X, a.Y, c.X, c.Y, d.X, d.Y), pointSeg(b.X, b.Y, c.X, c.Y, d.X, d.Y),
                   pointSeg(c.X, c.Y, a.X, a.Y, b.X, b.Y), pointSeg(d.X, d.Y, a.X, a.Y, b.X, b.Y)});
}

// The smallest copper gap between straight segments of two nets on one layer,
// with the extra segments counted for the first net; a large value when none.
inline double SmallestGap(const TSingleNet& a, const std::vector<const TTrackSeg*>& extra, const TSingleNet& b) {
  std::vector<const TTrackSeg*> first = extra;
  for (std::int32_t t = 0; t < a.GetTrackCount(); ++t)
    for (std::int32_t i = 0; i < a.GetTrack(t)->GetSegCount(); ++i) first.push_back(a.GetTrack(t)->GetSeg(i));
  double gap = 1e300;
  for (std::int32_t t = 0; t < b.GetTrackCount(); ++t)
    for (std::int32_t i = 0; i < b.GetTrack(t)->GetSegCount(); ++i) {
      const TTrackSeg* s = b.GetTrack(t)->GetSeg(i);
      for (const TTrackSeg* f : first) {
        if (f->GetLayer() != s->GetLayer()) continue;
        const double d = SegSegDistance(f->GetStartPoint(), f->GetEndPoint(), s->GetStartPoint(), s->GetEndPoint()) -
                         (f->GetWidth() + s->GetWidth()) / 2.0;
        gap = std::min(gap, d);
      }
    }
  return gap;
}

}  // namespace
}  // namespace board
