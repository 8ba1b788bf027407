// The writer's shared lookups: layer keys and file layer numbers of layer codes,
// the place of an arc or circle among the arc records, and the per-export index.
#include "board/exchange/ExportIndex.h"

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/NumberText.h"

namespace board {

namespace {

bool IsPlaneKind(std::uint8_t kind) { return kind == 3 || kind == 4; }

// 1 plus the enabled layers among codes 2 .. code-1 of the same family as the
// layer of the code (mid layers, or planes), and whether it is a mid layer (1), a
// plane (2) or neither (0).
std::int32_t CopperPlace(const TBrevanDatabase* database, std::int32_t code, int& family) {
  family = 0;
  if (database == nullptr) return 0;
  const TLayerStack& stack = database->GetLayerStack();
  const TLayer* layer = stack.GetLayer(code);
  if (layer == nullptr) return 0;
  if (layer->GetLayerType() == 2) family = 1;
  if (IsPlaneKind(layer->GetLayerType())) family = 2;
  if (family == 0) return 0;
  std::int32_t n = 1;
  for (std::int32_t below = kFirstMidLayer; below < code; ++below) {
    const TLayer* other = stack.GetLayer(below);
    if (other == nullptr || other->GetEnabled() == 0) continue;
    if (family == 1 ? other->GetLayerType() == 2 : IsPlaneKind(other->GetLayerType())) ++n;
  }
  return n;
}

}  // namespace

std::string TExportPcbToAsscii::LayerKeyText(std::int32_t code) const {
  switch (code) {
    case kTopLayer: return "TOP";
    case kBottomLayer: return "BOTTOM";
    case kTopPaste: return "TOPPASTE";
    case kBottomPaste: return "BOTTOMPASTE";
    case kTopSolder: return "TOPSOLDER";
    case kBottomSolder: return "BOTTOMSOLDER";
    case kTopOverlay: return "TOPOVERLAY";
    case kBottomOverlay: return "BOTTOMOVERLAY";
    case kDrillGuide: return "DRILLGUIDE";
    case kDrillDrawing: return "DRILLDRAWING";
    case kKeepoutLayer: return "KEEPOUT";
    default: break;
  }
  if (code >= kFirstMechanical && code <= kLastMechanical) return "MECHANICAL" + platform::IntToStr(code - 48);
  if (code >= kFirstMidLayer && code <= kLastMidLayer) {
    int family = 0;
    const std::int32_t n = CopperPlace(Database, code, family);
    if (family == 1) return "MID" + platform::IntToStr(n);
    if (family == 2) return "PLANE" + platform::IntToStr(n);
  }
  return std::string();
}

std::int32_t TExportPcbToAsscii::LayerNumber(std::int32_t code) const {
  switch (code) {
    case kBottomLayer: return 32;
    case kTopPaste: return 35;
    case kBottomPaste: return 36;
    case kTopSolder: return 37;
    case kBottomSolder: return 38;
    case kTopOverlay: return 33;
    case kBottomOverlay: return 34;
    case kDrillGuide: return 55;
    case kDrillDrawing: return 73;
    case kKeepoutLayer: return 56;
    default: break;
  }
  if (code >= kFirstMechanical && code <= kLastMechanical) return code + 8;
  if (code >= kFirstMidLayer && code <= kLastMidLayer) {
    int family = 0;
    const std::int32_t n = CopperPlace(Database, code, family);
    if (family == 1) return n + 1;
    if (family == 2) return n + 38;
  }
  return 1;
}

std::int32_t TExportPcbToAsscii::PrimitiveIndex(const TPCBArc* arc, const TPCBCircle* circle) const {
  (void)arc;
  (void)circle;
  return -1;
}

// ---- index ----

TExportIndex::TExportIndex(const TBrevanDatabase* database) {
  if (database == nullptr) return;
  if (const TNetClass* all = database->GetNetSystem().AllNets()) {
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      TSingleNet* net = all->GetNet(i);
      if (net == nullptr || net->GetNetID() < 0) continue;
      const auto id = static_cast<std::size_t>(net->GetNetID());
      if (id >= Nets.size()) Nets.resize(id + 1, nullptr);
      if (Nets[id] == nullptr) Nets[id] = net;
    }
  }
  if (const TPCBComponentClass* all = database->GetComponentSystem().FindClassByID(0)) {
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
      TPCBComponent* component = all->GetComponent(i);
      if (component == nullptr || component->GetID() < 0) continue;
      const auto id = static_cast<std::size_t>(component->GetID());
      if (id >= Components.size()) Components.resize(id + 1, nullptr);
      if (Components[id] == nullptr) Components[id] = component;
    }
  }
}

TSingleNet* TExportIndex::NetByID(std::uint32_t id) const { return id < Nets.size() ? Nets[id] : nullptr; }

TPCBComponent* TExportIndex::ComponentByID(std::uint32_t id) const {
  return id < Components.size() ? Components[id] : nullptr;
}

}  // namespace board
