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
#include <mutex>
#include <vector>

#include "board/editor/outputs/ApertureList.h"
#include "board/model/display/DrawingLayer.h"
#include "geometry/GeoTypes.h"

namespace board {

// The pi of the Gerber and drill outputs' turns and arcs, as a double.
inline constexpr double kGerberPi = 3.14159265358979323846;

class TLayer;
class TTrack;
class TElecPad;
class TElecVia;
class TPCBComponent;
class TPCBLine;
class TPCBArc;
class TPCBCircle;
class TPCBRectangle;
class TPCBPolygon;

// One pad or via on a layer.
struct TPadPlot {
  TApertureWant Want;
  // The copper's centre (a pad's position moved by its pad stack's offset), or the
  // hole's for a relief or clearance.
  TPoint Centre{};
  // As the board draws the shape, reduced to one turn: a bottom-side pad's own
  // rotation turns the other way.
  std::int32_t Rotation = 0;
  // Painted shapes: the grown half sizes; the stroke is the aperture's diameter.
  std::int32_t HalfX = 0, HalfY = 0;
  bool Flash = true;
  // A rectangular shape: turned by an angle that is not a quarter turn, it is
  // filled as its four corners, square as the board draws them.
  bool Square = false;
};

// The four corners of a turned rectangular pad shape, as a closed region.
std::vector<TPoint> TurnedPadCorners(const TPadPlot& plot);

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
  // Every net of "All Nets", in class order.
  void ForEachNet(const std::function<void(const TSingleNet&)>& fn) const;

 private:
  struct LayerIndex;
  const LayerIndex& IndexOf(const TLayer& layer) const;
  bool NetListed(const TLayer& layer, std::int32_t netId) const;
  // The area a pad or via shape covers: its rectangle of half sizes (hx, hy) turned
  // by `rotation` (1/10000 degree) about its centre.
  struct Area {
    TPoint Centre{};
    std::int32_t HalfX = 0, HalfY = 0, Rotation = 0;
  };
  // On a mid signal or split plane layer without "include unconnected mid-layer
  // pads": whether copper of the layer reaches the area (a pour or split region of
  // its own net, or any track, via or net shape); vias ask without the other vias.
  bool KeptOnMidLayer(const TLayer& layer, std::int32_t netId, const Area& area, bool isVia) const;
  bool PadPlot(const TPCBComponent& component, const TElecPad& pad, const TLayer& layer, TPadPlot& plot) const;
  bool ViaPlot(const TElecVia& via, const TLayer& layer, TPadPlot& plot) const;

  const TBrevanDatabaseOf<TShapeOwnership::Owns>& Board;
  // The pads' shapes are looked up through the board's own layer stack, with or
  // without a window that set one up for drawing.
  TLayerStackInUse StackInUse;
  const TGerberSetup& Setup;
  std::vector<const TLayer*> LayerList;
  std::unordered_map<std::int32_t, const TSingleNet*> NetsById;
  mutable std::mutex IndexLock;
  mutable std::unordered_map<std::int32_t, std::unique_ptr<LayerIndex>> Indexes;
};

// The copper shapes a net owns, read through the same counts and getters as the
// board's free shapes and a footprint's graphics.
class TNetShapes {
 public:
  explicit TNetShapes(const TSingleNet& net) : Net(net) {}
  std::int32_t GetLineCount() const;
  std::int32_t GetArcCount() const;
  std::int32_t GetCircleCount() const;
  std::int32_t GetRectangleCount() const;
  std::int32_t GetPolygonCount() const;
  const TPCBLine* GetLine(std::int32_t i) const;
  const TPCBArc* GetArc(std::int32_t i) const;
  const TPCBCircle* GetCircle(std::int32_t i) const;
  const TPCBRectangle* GetRectangle(std::int32_t i) const;
  const TPCBPolygon* GetPolygon(std::int32_t i) const;

 private:
  const TSingleNet& Net;
};

// A pad shape painted with strokes of width `stroke`: a run around the inset
// outline and one stroke along the longer axis, turned about the centre.
std::vector<std::vector<TPoint>> PaintedPadRuns(const TPadPlot& plot, std::int32_t stroke);

}  // namespace board
