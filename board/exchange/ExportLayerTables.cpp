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
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// Turns layer codes into key texts and file layer numbers, finds where an arc or circle stands
// among the arc records, and builds the index of nets and components by identifier. LayerKeyText
// and LayerNumber answer from the Layers table when one is set, and otherwise work from the code,
// with CopperPlace numbering mid layers and planes. PrimitiveIndex fills the place maps of the
// index on its first call and reads them afterwards. Its places hold only while the arc section
// keeps the same order: free arcs, free circles, then each net's arcs, circles and track arc
// segments.
bool IsPlaneKind(std::uint8_t kind) { return kind == 3 || kind == 4; }

// 1 plus the enabled layers among codes 2 .. code-1 of the same family as the
// layer of the code (mid layers, or planes), and whether it is a mid layer (1), a
// plane (2) or neither (0).
std::int32_t CopperPlace(const TBrevanDatabase* database, std::int32_t code, int& family) {
  // Reset before any early return, so a caller that finds family 0 knows that the returned number
  // means nothing.
  family = 0;
  if (database == nullptr) return 0;
  const TLayerStack& stack = database->GetLayerStack();
  const TLayer* layer = stack.GetLayer(code);
  if (layer == nullptr) return 0;
  if (layer->GetLayerType() == 2) family = 1;
  if (IsPlaneKind(layer->GetLayerType())) family = 2;
  if (family == 0) return 0;
  // Counting starts at 1 for the layer itself. If code 2 is an enabled mid layer, code 3 an
  // enabled plane and code 4 a mid layer, code 4 gets 2, since the plane belongs to the other
  // family.
  std::int32_t n = 1;
  for (std::int32_t below = kFirstMidLayer; below < code; ++below) {
    const TLayer* other = stack.GetLayer(below);
    // Disabled layers below take no place. The layer asked for is not tested, so a disabled one
    // still gets a number, the same as the next enabled layer of its family.
    if (other == nullptr || other->GetEnabled() == 0) continue;
    if (family == 1 ? other->GetLayerType() == 2 : IsPlaneKind(other->GetLayerType())) ++n;
  }
  return n;
}

}  // namespace

std::string TExportPcbToAsscii::LayerKeyText(std::int32_t code) const {
  // The table answers for codes 0 to 74 only; any other code falls through to the rules below.
  if (Layers != nullptr && code >= 0 && code < TLayerTable::kCodes) return Layers->Keys[code];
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
  // Within the mechanical range the number is the code less 48, so a code of 50 would give
  // MECHANICAL2.
  if (code >= kFirstMechanical && code <= kLastMechanical) return "MECHANICAL" + platform::IntToStr(code - 48);
  if (code >= kFirstMidLayer && code <= kLastMidLayer) {
    int family = 0;
    const std::int32_t n = CopperPlace(Database, code, family);
    if (family == 1) return "MID" + platform::IntToStr(n);
    if (family == 2) return "PLANE" + platform::IntToStr(n);
  }
  // An empty text means that no rule matched, including a mid layer code whose layer is absent or
  // neither mid layer nor plane.
  return std::string();
}

// The top layer has no case of its own: it ends at the final return and gets 1, as does a code
// that no rule knows, so a caller cannot tell the two apart by the result.
std::int32_t TExportPcbToAsscii::LayerNumber(std::int32_t code) const {
  if (Layers != nullptr && code >= 0 && code < TLayerTable::kCodes) return Layers->Numbers[code];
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
    // The first mid layer is 2, directly after the top layer's 1, while the first plane is 39, so
    // the two families never share a start.
    if (family == 1) return n + 1;
    if (family == 2) return n + 38;
  }
  return 1;
}

// Returns -1 when the shape cannot be placed. If both an arc and a circle are passed, the arc
// decides.
std::int32_t TExportPcbToAsscii::PrimitiveIndex(const TPCBArc* arc, const TPCBCircle* circle) const {
  if (Database == nullptr || (arc == nullptr && circle == nullptr)) return -1;
  const TBasePCBShape& shape = arc != nullptr ? static_cast<const TBasePCBShape&>(*arc) : *circle;
  TExportIndex& index = Index();
  const auto& planar = Database->GetPlanarSystem();
  const std::int32_t freeArcs = planar.GetArcCount();
  if (!index.ArcPlacesBuilt) {
    // The maps are filled once for this index and not refreshed, so the board's shapes must not
    // change while the index is in use.
    index.ArcPlacesBuilt = true;
    for (std::int32_t i = 0; i < freeArcs; ++i)
      if (const TPCBArc* free = planar.GetArc(i)) index.FreeArcPlace.emplace(free->GetId(), i);
    for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i)
      if (const TPCBCircle* free = planar.GetCircle(i)) index.FreeCirclePlace.emplace(free->GetId(), i);
    // With 3 free arcs and 2 free circles the first net starts at 5; if it has 2 arcs, 1 circle
    // and 4 track arc segments, the next net starts at 12.
    std::int32_t position = freeArcs + planar.GetCircleCount();
    if (const TNetClass* all = Database->GetNetSystem().AllNets()) {
      for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
        const TSingleNet* net = all->GetNet(n);
        if (net == nullptr) continue;
        index.NetArcStart.emplace(net->GetNetID(), position);
        position += net->GetShapeCount(2) + net->GetShapeCount(3);
        // Track arc segments count for nets with a positive identifier only; this must agree with
        // what the arc section writes, or every later net's start would shift.
        if (net->GetNetID() > 0) position += TrackArcSegmentCount(*net);
      }
    }
  }
  // Shapes off copper are looked up among the free ones; shapes on copper go through their net.
  if (!shape.IsOnCopperLayer()) {
    if (arc != nullptr) {
      const auto found = index.FreeArcPlace.find(arc->GetId());
      return found != index.FreeArcPlace.end() ? found->second : -1;
    }
    const auto found = index.FreeCirclePlace.find(circle->GetId());
    // Free circles follow all free arcs, so the third circle on a board with 5 free arcs is at 7.
    return found != index.FreeCirclePlace.end() ? freeArcs + found->second : -1;
  }
  const auto start = index.NetArcStart.find(shape.GetNetID());
  // The sign is tested before the cast, because a negative identifier would turn into a huge
  // unsigned one. Both lookups keep the first net of an identifier, so start and net describe the
  // same net.
  const TSingleNet* net = shape.GetNetID() >= 0 ? index.NetByID(static_cast<std::uint32_t>(shape.GetNetID())) : nullptr;
  if (start == index.NetArcStart.end() || net == nullptr) return -1;
  const std::int32_t arcs = net->GetShapeCount(2);
  if (arc != nullptr) {
    // Shapes are compared by identifier, not address, so another object with the same identifier
    // also finds its place.
    for (std::int32_t i = 0; i < arcs; ++i)
      if (const TPCBArc* own = net->GetArc(i); own != nullptr && own->GetId() == arc->GetId()) return start->second + i;
    return -1;
  }
  for (std::int32_t i = 0; i < net->GetShapeCount(3); ++i)
    if (const TPCBCircle* own = net->GetCircle(i); own != nullptr && own->GetId() == circle->GetId())
      return start->second + arcs + i;
  return -1;
}

std::int32_t TrackArcSegmentCount(const TSingleNet& net) {
  std::int32_t count = 0;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const TTrack* track = net.GetTrack(t);
    if (track == nullptr) continue;
    for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
      const TTrackSeg* segment = track->GetSeg(s);
      if (segment != nullptr && segment->GetIsArc() == 1) ++count;
    }
  }
  return count;
}

// ---- index ----

TExportIndex::TExportIndex(const TBrevanDatabase* database) {
  if (database == nullptr) return;
  if (const TNetClass* all = database->GetNetSystem().AllNets()) {
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      TSingleNet* net = all->GetNet(i);
      if (net == nullptr || net->GetNetID() < 0) continue;
      const auto id = static_cast<std::size_t>(net->GetNetID());
      // The vector grows to the largest identifier, not to the number of nets: identifiers 5 and 2
      // give six slots, four of them null.
      if (id >= Nets.size()) Nets.resize(id + 1, nullptr);
      // The first net of an identifier wins, as in NetArcStart; PrimitiveIndex depends on the two
      // agreeing.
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

// The identifier is unsigned, so one comparison covers the whole range; a gap between identifiers
// yields the null that resize put there.
TSingleNet* TExportIndex::NetByID(std::uint32_t id) const { return id < Nets.size() ? Nets[id] : nullptr; }

TPCBComponent* TExportIndex::ComponentByID(std::uint32_t id) const {
  return id < Components.size() ? Components[id] : nullptr;
}

}  // namespace board
