#include "board/editor/outputs/GerberBoardWalk.h"

#include <algorithm>
#include <unordered_set>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

bool QuarterTurn(std::int32_t a) { return a % 900000 == 0; }

std::int32_t ShapeLayer(std::int32_t code) {
  if (code == kTopPaste || code == kTopSolder) return kTopLayer;
  if (code == kBottomPaste || code == kBottomSolder) return kBottomLayer;
  return code;
}

bool Contains(const TRect& r, TPoint p) {
  return std::min(r.Left, r.Right) <= p.X && p.X <= std::max(r.Left, r.Right) && std::min(r.Top, r.Bottom) <= p.Y &&
         p.Y <= std::max(r.Top, r.Bottom);
}

// A relief or a clearance about a hole, flashed unturned; false for any other use.
bool PlaneHoleWant(TPlaneUse use, const TSingleNet* net, std::int32_t hole, TPadPlot& plot) {
  if (use == TPlaneUse::Relief) {
    const auto* rule = static_cast<const TPlaneConnect*>(net->GetLink(15));
    plot.Want = ReliefWant(hole, rule->GetConductorWidth(), rule->GetConductorCount(), rule->GetAirGap(),
                           rule->GetExpansion());
  } else if (use == TPlaneUse::Clearance) {
    const auto* rule = net != nullptr ? static_cast<const TPlaneClearance*>(net->GetLink(17)) : nullptr;
    plot.Want = ClearanceWant(hole, rule != nullptr ? rule->GetMinClearance() : 0);
  } else {
    return false;
  }
  plot.Rotation = 0;
  plot.Flash = true;
  return true;
}

}  // namespace

// Per layer, built once: the nets the layer lists (planes), the segment ends of
// each net on the layer and the boxes of each net's poured pieces on it.
struct TGerberBoardWalk::LayerIndex {
  std::unordered_set<std::int32_t> Listed;
  std::unordered_map<std::int32_t, std::vector<TPoint>> Ends;
  std::unordered_map<std::int32_t, std::vector<TRect>> Pieces;
};

TGerberBoardWalk::TGerberBoardWalk(const TBrevanDatabase& board, const TGerberSetup& setup)
    : Board(board), Setup(setup) {
  const TLayerStack& stack = board.GetLayerStack();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    const TLayer* layer = stack.GetLayerByIndex(i);
    if (layer != nullptr && layer->GetPlot() != 0) LayerList.push_back(layer);
  }
  if (LayerList.empty()) {
    for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
      const TLayer* layer = stack.GetLayerByIndex(i);
      if (layer != nullptr && layer->GetEnabled() != 0) LayerList.push_back(layer);
    }
  }
  const TNetSystem& nets = board.GetNetSystem();
  if (nets.GetClassCount() > 0) {
    const TNetClass* all = nets.GetClass(0);
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      const TSingleNet* net = all->GetNet(i);
      NetsById.emplace(net->GetNetID(), net);
    }
  }
}

TGerberBoardWalk::~TGerberBoardWalk() = default;

std::vector<const TLayer*> TGerberBoardWalk::PlottedLayers() const {
  std::vector<const TLayer*> list;
  const TLayerStack& stack = Board.GetLayerStack();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    const TLayer* layer = stack.GetLayerByIndex(i);
    if (layer != nullptr && layer->GetPlot() != 0) list.push_back(layer);
  }
  return list;
}

const TGerberBoardWalk::LayerIndex& TGerberBoardWalk::IndexOf(const TLayer& layer) const {
  auto& slot = Indexes[layer.GetCode()];
  if (slot != nullptr) return *slot;
  slot = std::make_unique<LayerIndex>();
  const TNetSystem& nets = Board.GetNetSystem();
  const TNetClass* all = nets.GetClassCount() > 0 ? nets.GetClass(0) : nullptr;
  std::string name;
  for (std::int32_t i = 0; i < layer.GetNetCount() && all != nullptr; ++i) {
    layer.GetNetName(i, name);
    if (const TSingleNet* net = all->FindNetByName(name)) slot->Listed.insert(net->GetNetID());
  }
  if (layer.GetLayerType() == 2 || layer.GetLayerType() == 4) {
    ForEachTrack([&](const TTrack& track) {
      for (std::int32_t s = 0; s < track.GetSegCount(); ++s) {
        const TTrackSeg* seg = track.GetSeg(s);
        if (seg->GetLayer() != layer.GetCode()) continue;
        auto& ends = slot->Ends[seg->GetNetID()];
        ends.push_back(seg->GetStartPoint());
        ends.push_back(seg->GetEndPoint());
      }
    });
    const TSmartCopperSystem& pours = Board.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      TSmartCopper* pour = pours.GetSmartCopper(i);
      if (pour->GetLayer() != layer.GetCode()) continue;
      const TSingleNet* net = all != nullptr ? all->FindNetByName(pour->GetNetName()) : nullptr;
      if (net == nullptr) continue;
      for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); ++k) {
        TRect box{};
        if (pour->GetSmallCopper(k)->GetBoundRect(box)) slot->Pieces[net->GetNetID()].push_back(box);
      }
    }
  }
  return *slot;
}

bool TGerberBoardWalk::NetListed(const TLayer& layer, std::int32_t netId) const {
  return IndexOf(layer).Listed.contains(netId);
}

bool TGerberBoardWalk::KeptOnMidLayer(const TLayer& layer, std::int32_t netId, const TRect& box) const {
  if (Setup.GetIncludeUnconnectedMidLayerPads() != 0) return true;
  if (layer.GetLayerType() != 2 && layer.GetLayerType() != 4) return true;
  if (layer.GetLayerType() == 4) return NetListed(layer, netId);
  const LayerIndex& index = IndexOf(layer);
  if (auto it = index.Ends.find(netId); it != index.Ends.end()) {
    for (const TPoint& p : it->second)
      if (Contains(box, p)) return true;
  }
  const TPoint centre{static_cast<std::int32_t>((static_cast<std::int64_t>(box.Left) + box.Right) / 2),
                      static_cast<std::int32_t>((static_cast<std::int64_t>(box.Top) + box.Bottom) / 2)};
  if (auto it = index.Pieces.find(netId); it != index.Pieces.end()) {
    for (const TRect& r : it->second)
      if (Contains(r, centre)) return true;
  }
  return false;
}

bool TGerberBoardWalk::PadPlot(const TElecPad& pad, const TLayer& layer, TPadPlot& plot) const {
  const std::int32_t code = layer.GetCode();
  const TPan* pan = pad.GetLayerPan(ShapeLayer(code));
  if (pan == nullptr || !pan->IsValid()) return false;
  if ((code == kTopPaste || code == kBottomPaste) && pad.GetSurfaceMount() == 0 && pad.GetHoleSize() > 0) {
    // Through-hole pads take no paste.
    return false;
  }
  plot.Centre = pad.GetPosition();
  plot.Rotation = ReduceTurn(pad.GetRotation());
  std::int32_t expansion = 0;
  const TSingleNet* net = nullptr;
  if (auto it = NetsById.find(pad.GetNetID()); it != NetsById.end()) net = it->second;
  const std::uint8_t kind = layer.GetLayerType();
  if (kind == 3 || kind == 4) {
    const bool connected = pad.GetPlaneFlag(static_cast<std::uint32_t>(code)) != 0;
    const TPlaneUse use = PlaneUseOf(net, connected, NetListed(layer, pad.GetNetID()), kind);
    if (use == TPlaneUse::Nothing) return false;
    if (PlaneHoleWant(use, net, pad.GetHoleSize(), plot)) return true;
  } else if (code == kTopPaste || code == kBottomPaste) {
    expansion = -pad.GetPasteMaskExpansion();
  } else if (code == kTopSolder || code == kBottomSolder) {
    expansion = pad.GetSolderMaskExpansion();
  }
  TRect box{};
  if (!pad.GetLayerBox(ShapeLayer(code), box)) box = pad.GetBox();
  if (!KeptOnMidLayer(layer, pad.GetNetID(), box)) return false;
  plot.Want = PadShapeWant(pan->GetXSize(), pan->GetYSize(), pan->GetShape(), plot.Rotation, expansion);
  plot.HalfX = (pan->GetXSize() + 2 * expansion) / 2;
  plot.HalfY = (pan->GetYSize() + 2 * expansion) / 2;
  plot.Flash = QuarterTurn(plot.Rotation);
  return plot.HalfX > 0 && plot.HalfY > 0;
}

bool TGerberBoardWalk::ViaPlot(const TElecVia& via, const TLayer& layer, TPadPlot& plot) const {
  const std::int32_t code = layer.GetCode();
  if (code == kTopPaste || code == kBottomPaste) return false;
  if (code == kTopSolder && via.GetTentingTop() != 0) return false;
  if (code == kBottomSolder && via.GetTentingBottom() != 0) return false;
  const TPan* pan = via.GetLayerPan(ShapeLayer(code));
  if (pan == nullptr || !pan->IsValid()) return false;
  plot.Centre = via.GetPosition();
  plot.Rotation = 0;
  plot.Flash = true;
  const TSingleNet* net = nullptr;
  if (auto it = NetsById.find(via.GetNetID()); it != NetsById.end()) net = it->second;
  const std::uint8_t kind = layer.GetLayerType();
  if (kind == 3 || kind == 4) {
    const bool connected = via.GetPlaneFlag(static_cast<std::uint32_t>(code)) != 0;
    const TPlaneUse use = PlaneUseOf(net, connected, NetListed(layer, via.GetNetID()), kind);
    if (use == TPlaneUse::Nothing) return false;
    if (PlaneHoleWant(use, net, via.GetHoleSize(), plot)) return true;
  }
  if (!KeptOnMidLayer(layer, via.GetNetID(), via.GetBox())) return false;
  plot.Want = PadShapeWant(pan->GetXSize(), pan->GetYSize(), pan->GetShape(), 0, 0);
  plot.HalfX = pan->GetXSize() / 2;
  plot.HalfY = pan->GetYSize() / 2;
  return true;
}

void TGerberBoardWalk::ForEachPad(const TLayer& layer, const std::function<void(const TPadPlot&)>& fn) const {
  const TComponentSystem& components = Board.GetComponentSystem();
  if (components.GetClassCount() == 0) return;
  const TPCBComponentClass* all = components.GetClass(0);
  TPadPlot plot;
  for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
    const TPCBComponent* component = all->GetComponent(c);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      plot = TPadPlot{};
      if (PadPlot(*component->GetPad(p), layer, plot)) fn(plot);
    }
  }
}

void TGerberBoardWalk::ForEachVia(const TLayer& layer, const std::function<void(const TPadPlot&)>& fn) const {
  TPadPlot plot;
  ForEachTrack([&](const TTrack& track) {
    for (std::int32_t v = 0; v < track.GetViaCount(); ++v) {
      plot = TPadPlot{};
      if (ViaPlot(*track.GetVia(v), layer, plot)) fn(plot);
    }
  });
}

void TGerberBoardWalk::ForEachPadWant(const TLayer& layer, const std::function<void(const TApertureWant&)>& fn) const {
  ForEachPad(layer, [&](const TPadPlot& plot) { fn(plot.Want); });
}

void TGerberBoardWalk::ForEachViaWant(const TLayer& layer, const std::function<void(const TApertureWant&)>& fn) const {
  ForEachVia(layer, [&](const TPadPlot& plot) { fn(plot.Want); });
}

void TGerberBoardWalk::ForEachTrack(const std::function<void(const TTrack&)>& fn) const {
  const TNetSystem& nets = Board.GetNetSystem();
  if (nets.GetClassCount() == 0) return;
  const TNetClass* all = nets.GetClass(0);
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
    const TSingleNet* net = all->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) fn(*net->GetTrack(t));
  }
}

void TGerberBoardWalk::ForEachNet(const std::function<void(const TSingleNet&)>& fn) const {
  const TNetSystem& nets = Board.GetNetSystem();
  if (nets.GetClassCount() == 0) return;
  const TNetClass* all = nets.GetClass(0);
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) fn(*all->GetNet(n));
}

#define BOARD_NET_SHAPES_READ(Word, Live, Data, Code)                                                   \
  std::int32_t TNetShapes::Get##Word##Count() const { return Net.GetShapeCount(Code); }               \
  const Live* TNetShapes::Get##Word(std::int32_t i) const { return Net.Get##Word(i); }
BOARD_NET_SHAPE_KINDS(BOARD_NET_SHAPES_READ)
#undef BOARD_NET_SHAPES_READ

std::vector<std::vector<TPoint>> PaintedPadRuns(const TPadPlot& plot, std::int32_t stroke) {
  const std::int32_t b = stroke / 2;
  const std::int32_t cx = plot.Centre.X, cy = plot.Centre.Y;
  const std::int32_t ix = std::max(plot.HalfX - b, 0), iy = std::max(plot.HalfY - b, 0);
  const double angle = plot.Rotation / 10000.0;
  const auto turned = [&](std::int32_t x, std::int32_t y) {
    TPoint p{};
    RotatePoint(&p, x, y, cx, cy, angle);
    return p;
  };
  std::vector<std::vector<TPoint>> runs;
  runs.push_back({turned(cx - ix, cy + iy), turned(cx + ix, cy + iy), turned(cx + ix, cy - iy),
                  turned(cx - ix, cy - iy), turned(cx - ix, cy + iy)});
  if (plot.HalfY < plot.HalfX) {
    runs.push_back({turned(cx - ix, cy), turned(cx + ix, cy)});
  } else {
    runs.push_back({turned(cx, cy + iy), turned(cx, cy - iy)});
  }
  return runs;
}

}  // namespace board
