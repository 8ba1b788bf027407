#pragma once
// What each pad and via puts on one Gerber layer: the aperture it asks for and how
// it is drawn (a flash at its centre, or painted with strokes when turned by an
// angle that is not a quarter turn), with the mask expansions, the plane rules and
// the test that leaves unconnected pads and vias off mid layers. The aperture list
// builder and the writer both walk the board through this, so the list always
// holds what the writer asks for. It only reads the board.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <vector>

#include "board/editor/outputs/ApertureList.h"
#include "geometry/GeoTypes.h"

namespace board {

class TLayer;
class TTrack;
class TElecPad;
class TElecVia;

// One pad or via on a layer.
struct TPadPlot {
  TApertureWant Want;
  TPoint Centre{};
  std::int32_t Rotation = 0;  // reduced to one turn
  // Painted shapes: the grown half sizes; the stroke is the aperture's diameter.
  std::int32_t HalfX = 0, HalfY = 0;
  bool Flash = true;
};

class TGerberBoardWalk {
 public:
  TGerberBoardWalk(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board, const TGerberSetup& setup);
  ~TGerberBoardWalk();

  // The layers of the stack whose Gerber plot flag is set, or, when none is, every
  // enabled layer (the aperture list is built before the user picks layers).
  const std::vector<const TLayer*>& Layers() const { return LayerList; }
  // The layers whose plot flag is set, in stack order.
  std::vector<const TLayer*> PlottedLayers() const;

  void ForEachPad(const TLayer& layer, const std::function<void(const TPadPlot&)>& fn) const;
  void ForEachVia(const TLayer& layer, const std::function<void(const TPadPlot&)>& fn) const;
  void ForEachPadWant(const TLayer& layer, const std::function<void(const TApertureWant&)>& fn) const;
  void ForEachViaWant(const TLayer& layer, const std::function<void(const TApertureWant&)>& fn) const;
  // Every track of every net of "All Nets", in class order.
  void ForEachTrack(const std::function<void(const TTrack&)>& fn) const;

 private:
  struct LayerIndex;
  const LayerIndex& IndexOf(const TLayer& layer) const;
  bool NetListed(const TLayer& layer, std::int32_t netId) const;
  bool KeptOnMidLayer(const TLayer& layer, std::int32_t netId, const TRect& box) const;
  bool PadPlot(const TElecPad& pad, const TLayer& layer, TPadPlot& plot) const;
  bool ViaPlot(const TElecVia& via, const TLayer& layer, TPadPlot& plot) const;

  const TBrevanDatabaseOf<TShapeOwnership::Owns>& Board;
  const TGerberSetup& Setup;
  std::vector<const TLayer*> LayerList;
  std::unordered_map<std::int32_t, const TSingleNet*> NetsById;
  mutable std::unordered_map<std::int32_t, std::unique_ptr<LayerIndex>> Indexes;
};

// A pad shape painted with strokes of width `stroke`: a run around the inset
// outline and one stroke along the longer axis, turned about the centre.
std::vector<std::vector<TPoint>> PaintedPadRuns(const TPadPlot& plot, std::int32_t stroke);

}  // namespace board
