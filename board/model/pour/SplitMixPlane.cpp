/*
 * Implements plane contours tied to a net and the list that owns them. Drawing and picking look up
 * the plane's layer in the shared DrawingContext, so a plane on a hidden or disabled layer is
 * neither drawn nor clicked. The list numbers planes from a counter, and the two net updates
 * repair the link between net id and net name in opposite directions. Both finish by renumbering
 * the planes, so a plane number kept from before an update may afterwards find a different plane.
 */
#include "board/model/pour/SplitMixPlane.h"

#include "board/model/ModelHelpers.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/pour/ClickRule.h"
#include "board/model/pour/ContourPolygon.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The plane's layer when it is in use and shown (and, for selection, selectable).
const TLayer* UsableLayer(std::int32_t code, bool forSelection) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const TLayer* layer = stack != nullptr ? stack->GetLayer(code) : nullptr;
  if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) return nullptr;
  if (forSelection && layer->GetSelectable() != 1) return nullptr;
  return layer;
}

}  // namespace

void TPCBSplitMixPlane::Assign(const TPCBSplitMixPlane* source) {
  if (source == nullptr || source == this) return;
  TPCBBoardOutLine::Assign(source);
  NetId = source->NetId;
  Layer = source->Layer;
  NetName = source->NetName;
  RemapMark = source->RemapMark;
}

void TPCBSplitMixPlane::SetNetId(std::int32_t value) { StoreChanged(NetId, value); }
void TPCBSplitMixPlane::SetLayer(std::int32_t value) { StoreChanged(Layer, value); }
void TPCBSplitMixPlane::SetRemapMark(std::uint8_t value) { StoreChanged(RemapMark, value); }

void TPCBSplitMixPlane::SetNetName(const std::string& value) {
  if (!platform::SameText(NetName, value)) NetName = value;
}

void TPCBSplitMixPlane::Draw(std::uint8_t mode, std::uint8_t skipSelected) const {
  const TLayer* layer = UsableLayer(Layer, false);
  if (layer == nullptr) return;
  DrawInColor(mode, 1, skipSelected, layer->GetColor(), 0, OverlayOf(Layer));
}

void TPCBSplitMixPlane::SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance,
                                 std::vector<TPCBBoardOutLine*>& list, std::uint8_t toggle) {
  // The edge test runs only when the point is not inside the polygon. Its reach is summed in 64
  // bits because tolerance plus width can pass the 32-bit limit: 2147483000 + 1000 is held at
  // 2147483647.
  const bool hit =
      ContainsPointPoly(*this, point) ||
      HitTest(point, platform::ClampToInt32(static_cast<std::int64_t>(tolerance) + GetLineWidth()));
  // The rule sees the selected state from before this click, and ApplyClick then acts on the plane
  // and the list.
  pour::ApplyClick(*this, pour::ClickAction(mode, toggle, hit, GetSelected() == 1), list);
}

TSplitMixPlaneSystem::~TSplitMixPlaneSystem() { FreeEntriesLastToFirst(Planes); }

void TSplitMixPlaneSystem::AddPlane(const TPCBSplitMixPlane* plane) {
  if (plane == nullptr) return;
  ++Counter;
  auto copy = std::make_unique<TPCBSplitMixPlane>();
  copy->Assign(plane);
  // Numbered after Assign, so the counter's value wins over any number the base contour brought
  // along.
  copy->SetOutlineNumber(Counter);
  Planes.push_back(std::move(copy));
}

void TSplitMixPlaneSystem::DeletePlane(std::int32_t number) {
  for (auto it = Planes.begin(); it != Planes.end(); ++it) {
    if ((*it)->GetOutlineNumber() == number) {
      Planes.erase(it);
      // The other planes keep their numbers, so a gap remains until Renumber runs.
      return;
    }
  }
}

std::unique_ptr<TPCBSplitMixPlane> TSplitMixPlaneSystem::RemovePlaneAt(std::int32_t index) {
  if (index < 0 || index >= GetPlaneCount()) return nullptr;
  // Moving the pointer out first leaves an empty slot, so the erase destroys no plane. The plane
  // keeps its number and the counter stays.
  std::unique_ptr<TPCBSplitMixPlane> plane = std::move(Planes[static_cast<std::size_t>(index)]);
  Planes.erase(Planes.begin() + index);
  return plane;
}

TPCBSplitMixPlane* TSplitMixPlaneSystem::FindPlane(std::int32_t number) const {
  for (const auto& plane : Planes) {
    if (plane->GetOutlineNumber() == number) return plane.get();
  }
  return nullptr;
}

TPCBSplitMixPlane* TSplitMixPlaneSystem::GetPlane(std::int32_t index) const {
  // Takes a list position, not a plane number: with planes 1 and 3 left, index 1 gives plane 3.
  return index >= 0 && index < GetPlaneCount() ? Planes[static_cast<std::size_t>(index)].get() : nullptr;
}

void TSplitMixPlaneSystem::CollectByNet(std::vector<TPCBSplitMixPlane*>& list, std::int32_t netId,
                                        std::uint8_t all) const {
  list.clear();
  for (const auto& plane : Planes) {
    if (all != 0 || plane->GetNetId() == netId) list.push_back(plane.get());
  }
}

void TSplitMixPlaneSystem::RemapLayer(std::int32_t from, std::int32_t to) {
  for (auto& plane : Planes) {
    // The mark makes a swap possible: after 2 to 3, the call for 3 to 2 skips the planes that have
    // just arrived. Marks have to be cleared through SetRemapMarks(0) before the next round.
    if (plane->GetLayer() != from || plane->GetRemapMark() != 0) continue;
    plane->SetLayer(to);
    plane->SetRemapMark(1);
  }
}

void TSplitMixPlaneSystem::SetRemapMarks(std::uint8_t value) {
  for (auto& plane : Planes) plane->SetRemapMark(value);
}

void TSplitMixPlaneSystem::DrawAll(std::uint8_t mode, std::uint8_t skipSelected) const {
  // Planes are drawn in list order with no ranking by layer, so a later one lies over an earlier
  // one.
  for (const auto& plane : Planes) plane->Draw(mode, skipSelected);
}

void TSplitMixPlaneSystem::DrawOnCurrentLayer(std::uint8_t mode, std::uint8_t skipSelected) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr || stack->GetCurrentLayerCode() < 0) return;
  for (const auto& plane : Planes) {
    if (plane->GetLayer() == stack->GetCurrentLayerCode()) plane->Draw(mode, skipSelected);
  }
}

void TSplitMixPlaneSystem::MoveBy(std::int32_t dx, std::int32_t dy) {
  for (auto& plane : Planes) plane->MoveBy(dx, dy);
}

void TSplitMixPlaneSystem::SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance,
                                    std::vector<TPCBBoardOutLine*>& list, std::uint8_t toggle) {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  // With shapes filtered out the click is ignored as a whole: selected planes stay selected and
  // the list is left as it was.
  if (DrawingContext.CurrentLayerStack == nullptr || filter == nullptr || filter->GetShapeEn() != 1 || Planes.empty()) {
    return;
  }
  for (auto& plane : Planes) {
    // A plane on an unusable layer does not even receive a miss, so its selection survives the
    // click.
    if (UsableLayer(plane->GetLayer(), true) != nullptr) plane->SelectAt(mode, point, tolerance, list, toggle);
  }
}

void TSplitMixPlaneSystem::Renumber() {
  std::int32_t number = 0;
  for (auto& plane : Planes) plane->SetOutlineNumber(++number);
  // Planes numbered 2, 5, 6 become 1, 2, 3 and the counter 3, so the next added plane is 4. An
  // empty list resets it to 0.
  Counter = number;
}

namespace {

// Sets id and name together, so the two cannot point at different nets.
void TakeNet(TPCBSplitMixPlane& plane, const TSingleNet& net) {
  plane.SetNetId(net.GetNetID());
  plane.SetNetName(net.GetName());
}

}  // namespace

void TSplitMixPlaneSystem::UpdateNetIdsByName(const TNetClass* allNets) {
  const TSingleNet* noNet = allNets != nullptr ? allNets->FindNetByID(0) : nullptr;
  // The fallback net is required up front. Without it the planes keep both their nets and their
  // numbers, as Renumber is not reached.
  if (Planes.empty() || noNet == nullptr) return;
  for (auto& plane : Planes) {
    const TSingleNet* net = allNets->FindNetByName(plane->GetNetName());
    // A plane named VCC with id 4 gets id 7 if the class now lists VCC as 7. A match on id 0 goes
    // to the other branch, like a missing net.
    if (net != nullptr && net->GetNetID() != 0) {
      plane->SetNetId(net->GetNetID());
    } else {
      TakeNet(*plane, *noNet);
    }
  }
  Renumber();
}

void TSplitMixPlaneSystem::UpdateNetNamesById(const TNetClass* allNets) {
  if (Planes.empty()) return;
  const TSingleNet* noNet = allNets != nullptr ? allNets->FindNetByID(0) : nullptr;
  for (auto& plane : Planes) {
    const TSingleNet* net = allNets != nullptr ? allNets->FindNetByID(plane->GetNetId()) : nullptr;
    if (net != nullptr && net->GetNetID() != 0) {
      // SetNetName ignores letter case, so a net renamed from GND to Gnd leaves the plane's old
      // spelling.
      plane->SetNetName(net->GetName());
    } else if (noNet != nullptr) {
      TakeNet(*plane, *noNet);
    }
  }
  // Reached even when no class was given or no net was found, unlike in UpdateNetIdsByName: the
  // nets may stay as they were, but the numbers still close up.
  Renumber();
}

}  // namespace board
