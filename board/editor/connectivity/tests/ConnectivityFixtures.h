#pragma once
// A net on a small board for the connectivity tests: through pads of one round
// shape (on layers 1 and 48), through vias, and tracks written figure by figure.

#include <memory>
#include <string>
#include <vector>

#include "board/editor/connectivity/AllGroupSys.h"
#include "board/editor/connectivity/ChainSystem.h"
#include "board/editor/connectivity/ConnFactor.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/testing/Mil.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

// One figure: 'S' segment A>B on Layer, 'V' via at A, 'F' flying line A>B.
struct Fig {
  char Kind;
  TPoint A;
  TPoint B{0, 0};
  std::int32_t Layer = 1;
};

class NetBoard {
 public:
  NetBoard() : fp_({0, 0}, 200000, 200000, kPanRound), vias_(Shapes(Shape(0, 200000, 200000))) {}

  // Pad 1 of component k at the point (k counts the pads from 1), in the net (or
  // in another net).
  TElecPad* Pad(TPoint at, TSingleNet* net = nullptr) {
    auto pad = std::make_unique<TElecPad>();
    Place(*pad, fp_.pad, at, 0, 1);
    pad->SetComponentID(static_cast<std::int32_t>(pads_.size()) + 1);
    pad->SetPadID(1);
    pads_.push_back(std::move(pad));
    (net != nullptr ? *net : Net).AddPad(pads_.back().get());
    return pads_.back().get();
  }

  // A track of the net from pad a to pad b with the figures numbered 1.. in order.
  // Its start and end points are the first figure's start and the last figure's
  // end, so an end whose copper stops away from its pad is loose.
  TTrack* Track(TElecPad* a, TElecPad* b, const std::vector<Fig>& figures, TSingleNet* net = nullptr) {
    TTrack* t = (net != nullptr ? *net : Net).AddNewTrack();
    Fill(*t, a, b, figures);
    return t;
  }
  // The same, not in the net, with id 0 (a new track of a loop search).
  std::unique_ptr<TTrack> LooseTrack(TElecPad* a, TElecPad* b, const std::vector<Fig>& figures) {
    auto t = std::make_unique<TTrack>(kEmptyTrack);
    Fill(*t, a, b, figures);
    return t;
  }

 private:
  void Fill(TTrack& t, TElecPad* a, TElecPad* b, const std::vector<Fig>& figures) {
    std::int32_t n = 0;
    for (const Fig& f : figures) {
      ++n;
      if (f.Kind == 'S') {
        TTrackSeg s;
        s.SetSeqNo(n);
        s.SetStartPoint(f.A);
        s.SetEndPoint(f.B);
        s.SetLayer(f.Layer);
        t.AddSeg(static_cast<const TBaseTrackSeg*>(&s));
      } else if (f.Kind == 'V') {
        auto v = vias_.Via(f.A);
        v->SetSeqNo(n);
        t.AddVia(static_cast<const TBaseElecVia*>(v.get()));
      } else {
        TSigFly fly;
        fly.SetSeqNo(n);
        fly.SetStartPoint(f.A);
        fly.SetEndPoint(f.B);
        t.AddFly(static_cast<const TBaseSigFly*>(&fly));
      }
    }
    t.SetTrackID(t.GetTrackID());
    t.SetStartPad(a);
    t.SetEndPad(b);
    const Fig& first = figures.front();
    const Fig& last = figures.back();
    t.SetStartPoint(first.A);
    t.SetEndPoint(last.Kind == 'V' ? last.A : last.B);
  }

  FootprintPad fp_;
  ViaTable vias_;
  std::vector<std::unique_ptr<TElecPad>> pads_;

 public:
  TSingleNet Net;
};

// The builder's preparation: loose ends, touched tracks split into arrows,
// junction pads, the chains of the plain tracks.
struct Prepared {
  TLooseEnds Ends;
  TChainSystem Chains;
  TAllGroupSys Arrows;
  std::vector<TTrack*> Plain;
  std::vector<TSigFly*> Flies;
  TConnFactorRefs Unplaced;  // matched records no piece accepted

  explicit Prepared(TSingleNet& net) {
    CollectLooseEnds(net, Ends);
    for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
      TTrack* t = net.GetTrack(i);
      if (t->GetStartPad() == nullptr || t->GetEndPad() == nullptr) continue;
      TConnFactorRefs matched;
      if (!MatchLooseEndsToTrack(*t, Ends, matched)) {
        Plain.push_back(t);
        continue;
      }
      Arrows.AddTrack(t, matched, Flies);
      Unplaced.insert(Unplaced.end(), matched.begin(), matched.end());
    }
    for (std::int32_t i = 0; i < net.GetPadCount(); ++i)
      if (net.GetPad(i)->GetJoinCount() > 2) Arrows.AddPadArrow(net.GetPad(i));
    Chains.Build(Plain);
  }
};

// A chain as "id:t1+t2 s/e": its id, its track ids in order, its end kinds.
inline std::string Describe(const TChain& c) {
  std::string text = std::to_string(c.GetId()) + ":";
  for (std::int32_t i = 0; i < c.GetTrackCount(); ++i)
    text += (i == 0 ? "t" : "+t") + std::to_string(c.GetTrack(i)->GetTrackID());
  return text + " " + std::to_string(c.GetStart().Kind) + "/" + std::to_string(c.GetEnd().Kind);
}

inline std::string Describe(const TChainList& list) {
  std::string text;
  for (const auto& c : list) text += (text.empty() ? "" : ", ") + Describe(*c);
  return text;
}

inline std::string Describe(const std::vector<TChain*>& list) {
  std::string text;
  for (const TChain* c : list) text += (text.empty() ? "" : ", ") + Describe(*c);
  return text;
}

// Every list of the system that holds a chain, as "name[chains]" in list order.
inline std::string Lists(const TChainSystem& s) {
  const std::pair<const char*, const TChainList*> lists[] = {
      {"open", &s.GetOpenList()},         {"partly", &s.GetPartlyList()},     {"fly", &s.GetFlyList()},
      {"closed", &s.GetClosedList()},     {"complete", &s.GetCompleteList()}, {"dangling", &s.GetDanglingList()},
      {"waiting", &s.GetWaitingList()},   {"double", &s.GetDoublePassList()}};
  std::string text;
  for (const auto& [name, list] : lists)
    if (!list->empty()) text += (text.empty() ? "" : " ") + std::string(name) + "[" + Describe(*list) + "]";
  return text;
}

// A track as "start-end figures": component ids of its pads ('-' none), then per
// sequence number S segment, V via, F flying line, h hidden flying line.
inline std::string FigureKinds(const TTrack& t) {
  const auto pad = [](const TElecPad* p) { return p != nullptr ? std::to_string(p->GetComponentID()) : "-"; };
  std::string text = pad(t.GetStartPad()) + "-" + pad(t.GetEndPad()) + " ";
  for (std::int32_t n = 1; n <= t.GetFigCount(); ++n) {
    if (t.FindSegBySeqNo(n) != nullptr) text += 'S';
    else if (t.FindViaBySeqNo(n) != nullptr) text += 'V';
    else if (const TSigFly* f = t.FindFlyBySeqNo(n)) text += f->GetCopperConnected() == 1 ? 'h' : 'F';
    else text += '?';
  }
  return text;
}

constexpr TPoint At(std::int32_t x, std::int32_t y) { return {x * 100 * kMil, y * 100 * kMil}; }

// Nets of the loop tests: each builds its net on the board and gives the new
// track (not in the net, id 0).
// Pads (0 0) and (4 0) joined by a straight track; the new track joins them
// again over (2 2).
inline std::unique_ptr<TTrack> LoopNetRoutedTwice(NetBoard& b) {
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 0));
  b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
  return b.LooseTrack(p1, p2, {{'S', At(0, 0), At(2, 2)}, {'S', At(2, 2), At(4, 0)}});
}
// The triangle (0 0), (4 0), (2 3) routed on the two sides through (2 3); the new
// track closes the third side.
inline std::unique_ptr<TTrack> LoopNetTriangle(NetBoard& b) {
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 0));
  TElecPad* p3 = b.Pad(At(2, 3));
  b.Track(p1, p3, {{'S', At(0, 0), At(2, 3)}});
  b.Track(p3, p2, {{'S', At(2, 3), At(4, 0)}});
  return b.LooseTrack(p1, p2, {{'S', At(0, 0), At(4, 0)}});
}
// Pad (0 8) routed halfway down to pad (0 0), a flying line the rest; the new
// track from (0 0) to a pad of its own at (4 0).
inline std::unique_ptr<TTrack> LoopNetPartlyRoutedBranch(NetBoard& b) {
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 0));
  TElecPad* p3 = b.Pad(At(0, 8));
  b.Track(p3, p1, {{'S', At(0, 8), At(0, 4)}, {'F', At(0, 4), At(0, 0)}});
  return b.LooseTrack(p1, p2, {{'S', At(0, 0), At(4, 0)}});
}

}  // namespace
}  // namespace board
