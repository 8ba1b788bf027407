#pragma once
// Placed pads without footprints and bare connections, shared by the net tests.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"

namespace board {
namespace {

// Pads of components 1, 2, 3, ... (pad identifier 1 each) at the given points.
struct TPads {
  std::vector<std::unique_ptr<TElecPad>> List;

  TElecPad* Add(TPoint at, std::int32_t component = 0, std::int32_t padID = 1) {
    auto pad = std::make_unique<TElecPad>();
    pad->SetComponentID(component != 0 ? component : static_cast<std::int32_t>(List.size()) + 1);
    pad->SetPadID(padID);
    pad->SetPosition(at);
    pad->UpdateBox();
    List.push_back(std::move(pad));
    return List.back().get();
  }
  TElecPad* operator[](std::size_t i) const { return List[i].get(); }
};

// Pads drawn at random: Count places at multiples of Lattice, within Width by
// Height lattice steps, each coordinate moved on by 0 .. Jitter.
struct TScatter {
  std::string Name;
  std::int32_t Count;
  std::int32_t Lattice;
  std::int32_t Width;
  std::int32_t Height;
  std::int32_t Jitter;
};

TPoint ScatterPoint(const TScatter& c, std::mt19937& random) {
  const auto upTo = [&](std::int32_t n) {
    return static_cast<std::int32_t>(random() % (static_cast<std::uint32_t>(n) + 1));
  };
  const std::int32_t x = upTo(c.Width) * c.Lattice;
  const std::int32_t y = upTo(c.Height) * c.Lattice;
  return {x + (c.Jitter == 0 ? 0 : upTo(c.Jitter)), y + (c.Jitter == 0 ? 0 : upTo(c.Jitter))};
}

// A track from a to b that is one flying line (a connection).
TTrack* FlyTrack(TSingleNet& net, TElecPad* a, TElecPad* b) {
  TTrack* t = net.AddNewTrack();
  t->SetStartPad(a);
  t->SetEndPad(b);
  t->SetStartPoint(a->GetPosition());
  t->SetEndPoint(b->GetPosition());
  TSigFly* fly = t->AppendNewFly();
  fly->SetStartPoint(a->GetPosition());
  fly->SetEndPoint(b->GetPosition());
  fly->SetTrackID(t->GetTrackID());
  return t;
}

// A routed track from a to b: one segment on layer 1.
TTrack* SegTrack(TSingleNet& net, TElecPad* a, TElecPad* b) {
  TTrack* t = net.AddNewTrack();
  t->SetStartPad(a);
  t->SetEndPad(b);
  t->SetStartPoint(a->GetPosition());
  t->SetEndPoint(b->GetPosition());
  TTrackSeg* seg = t->AppendNewSeg();
  seg->SetStartPoint(a->GetPosition());
  seg->SetEndPoint(b->GetPosition());
  seg->SetSeqNo(1);
  return t;
}

// The tracks' (start, end) pad positions as text "x,y>x,y ...".
std::string Connections(const TSingleNet& net) {
  std::string text;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack* t = net.GetTrack(i);
    const auto at = [](const TElecPad* p) {
      return p == nullptr ? std::string("-")
                          : std::to_string(p->GetPosition().X) + "," + std::to_string(p->GetPosition().Y);
    };
    if (!text.empty()) text += " ";
    text += at(t->GetStartPad()) + ">" + at(t->GetEndPad());
  }
  return text;
}

}  // namespace
}  // namespace board
