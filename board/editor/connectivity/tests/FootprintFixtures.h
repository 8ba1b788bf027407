#pragma once
// The small two-component board of the netlist tests with each footprint pad
// numbered as it is named, footprints made pad by pad, and a one-segment route,
// for the footprint swap and post-processing tests.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/netlist/tests/NetListBoard.h"
#include "board/model/pads/Pad.h"

namespace board::testing {

inline std::unique_ptr<TBrevanDatabase> NumberedSmallBoard(bool withNets) {
  auto db = SmallBoard(withNets);
  const TFotrelDatabase& library = db->GetFootprintLibrary();
  for (std::int32_t f = 0; f < library.GetFootprintCount(); ++f)
    for (std::int32_t p = 0; p < library.GetFootprint(f)->GetPadCount(); ++p) {
      TPad* pad = library.GetFootprint(f)->GetPad(p);
      pad->SetNumber(std::stoi(pad->GetDesignator()));
    }
  return db;
}

// A footprint of the given pads (number, x, y) in the holder's library.
inline TFootprint* MakeFootprint(TBrevanDatabase& holder, const std::string& name,
                                 const std::vector<std::array<std::int32_t, 3>>& pads) {
  TFotrelDatabase& library = holder.GetFootprintLibrary();
  TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  footprint->SetName(name);
  for (const auto& [number, x, y] : pads) {
    TPad* pad = footprint->AddNewPad();
    pad->SetNumber(number);
    pad->SetDesignator(std::to_string(number));
    pad->SetLocation({x, y});
  }
  return footprint;
}

// A track of the net with one segment on layer 1 from `from` to `to`, between the
// pads (either may be nil).
inline TTrack* AddRoute(TSingleNet& net, TElecPad* start, TElecPad* end, TPoint from, TPoint to) {
  TTrack* t = net.AddNewTrack();
  TTrackSeg seg;
  seg.SetSeqNo(1);
  seg.SetLayer(1);
  seg.SetStartPoint(from);
  seg.SetEndPoint(to);
  t->AddSeg(static_cast<const TBaseTrackSeg*>(&seg));
  t->SetStartPad(start);
  t->SetEndPad(end);
  t->SetStartPoint(from);
  t->SetEndPoint(to);
  return t;
}

}  // namespace board::testing
