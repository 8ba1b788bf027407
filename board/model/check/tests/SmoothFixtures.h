#pragma once
// A board of two nets with straight tracks and copper primitives, for the
// smoothing and serpentine tests.

#include <memory>
#include <ostream>
#include <vector>

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/tests/CheckFixtures.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace board {
namespace {

struct TEnds {
  TPoint A;
  TPoint B;
  friend bool operator==(const TEnds&, const TEnds&) = default;
  friend void PrintTo(const TEnds& e, std::ostream* os) {
    *os << "(" << e.A.X << "," << e.A.Y << ")-(" << e.B.X << "," << e.B.Y << ")";
  }
};

// Segment ends in sequence-number order.
std::vector<TEnds> TrackEnds(const TTrack& track) {
  std::vector<TEnds> out;
  for (std::int32_t n = 1; n <= track.GetFigCount(); ++n)
    if (const TTrackSeg* s = track.FindSegBySeqNo(n)) out.push_back({s->GetStartPoint(), s->GetEndPoint()});
  return out;
}

struct SmoothBoard {
  TBrevanDatabase doc;
  ClearanceRules rules;
  TSingleNet* a = nullptr;  // the net being smoothed
  TSingleNet* b = nullptr;  // its neighbour

  // Both nets keep `gap` from every net.
  explicit SmoothBoard(std::int32_t gap = 0) {
    a = doc.GetNetSystem().AddNewNet();
    b = doc.GetNetSystem().AddNewNet();
    for (TSingleNet* net : {a, b}) rules.Link(net, Scope(kScopeAllNets), Scope(kScopeAllNets), gap);
  }

  // A track of chained segments on a layer; its ends are loose (no pads).
  TTrack* Track(TSingleNet* net, const std::vector<TEnds>& segs, std::int32_t width = 100000,
                std::int32_t layer = 1) {
    TTrack* t = net->AddNewTrack();
    for (const TEnds& e : segs) {
      TTrackSeg* s = t->AppendNewSeg();
      s->SetStartPoint(e.A);
      s->SetEndPoint(e.B);
      s->SetWidth(width);
      s->SetLayer(layer);
    }
    t->SetNetID(net->GetNetID());
    t->SetTrackID(t->GetTrackID());
    t->SetFigCount(t->GetFigCount());
    t->SetStartPoint(segs.front().A);
    t->SetEndPoint(segs.back().B);
    t->UpdateOutlines();
    return t;
  }

  TPCBCircle* Circle(TSingleNet* net, TPoint centre, std::int32_t radius, std::int32_t layer = 1) {
    TPCBCircle c;
    c.SetCenter(centre);
    c.SetRadius(radius);
    c.SetLayer(layer);
    c.SetNetID(net->GetNetID());
    TPCBCircle* added = net->AddCircle(&c, 0);
    added->UpdateBox();
    return added;
  }
};

}  // namespace
}  // namespace board
