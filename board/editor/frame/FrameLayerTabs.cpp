// Layer tabs of the board frame, the search for a component by designator and
// the jump of the view and the pointer to a board point.
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/pour/SmartCopper.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr std::size_t kLayerNameChars = 32;

}  // namespace

// Returns whether the tab was taken. While LayerChangeAllowed is 0, ActiveLayerTab is not set here
// and the choice goes through RouteToLayerTab, which can refuse it; an index out of range is
// refused before either path.
bool TImgBrevanFrame::SelectLayerTab(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(LayerTabs.size())) return false;
  if (LayerChangeAllowed == 0) return RouteToLayerTab(index);
  ActiveLayerTab = index;
  LayerPageControlChange();
  return true;
}

// Finds the layer by its name, since a tab holds only a caption: the first layer in stack order
// whose name equals the caption wins. 0 means no layer, and both callers test for it.
std::int32_t TImgBrevanFrame::LayerOfTab(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(LayerTabs.size())) return 0;
  const TLayerStack& stack = Database->GetLayerStack();
  const std::string caption = LayerTabs[static_cast<std::size_t>(index)].substr(0, kLayerNameChars);
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    const TLayer* layer = stack.GetLayerByIndex(i);
    if (layer != nullptr && layer->GetName() == caption) return layer->GetCode();
  }
  return 0;
}

// While a route is under way the tab's layer is taken as the layer keys take it:
// the router puts a via and goes on on that layer, or refuses it and the tab goes
// back.
bool TImgBrevanFrame::RouteToLayerTab(std::int32_t index) {
  // Without a route tool, a router and a first point there is nothing to carry over to another
  // layer, so the tab is refused.
  if (!IsRouteTool(PlaceTool) || !RouteModule || FirstPointTaken != 1) return false;
  const std::int32_t code = LayerOfTab(index);
  const std::int32_t before = Database->GetLayerStack().GetCurrentLayerCode();
  if (code == 0) return false;
  // The route is already on this layer: the tab is accepted without asking the router.
  if (code == before) return true;
  // A return of 1 is not enough: if the current layer is still the one from before the call, the
  // change counts as refused.
  if (RouteModule->ChangeLayer(code) != 1 || Database->GetLayerStack().GetCurrentLayerCode() == before) return false;
  ShowRouteLayer();
  return true;
}

void TImgBrevanFrame::LayerPageControlChange() {
  TLayerStack& stack = Database->GetLayerStack();
  if (PlaceTool == PlaceSplitPlane) {
    // A split plane keeps the layer it was started on.
    ActivateLayerTab(stack.GetCurrentLayerCode());
    return;
  }
  // A tab that matches no layer leaves the stack's current layer standing, and the steps below
  // then work with that one.
  if (const std::int32_t code = LayerOfTab(ActiveLayerTab)) stack.SetCurrentLayer(code);
  const std::int32_t current = stack.GetCurrentLayerCode();
  if (PlaceTool == RouteManual || PlaceTool == RouteDynamic) {
    if (RouteModule) RouteModule->ChangeLayer(current);
  } else if (PlaceTool == PlacePourOutline && FirstPointTaken == 0 && NewPour != nullptr) {
    // A new pour follows the tab only until its first point is taken, and its colour changes
    // together with its layer.
    if (const TLayer* layer = stack.GetLayer(current)) {
      NewPour->SetLayer(current);
      NewPour->SetColor(static_cast<std::int32_t>(layer->GetColor()));
    }
  }
  ApplyCurrentLayerDisplay();
}

void TImgBrevanFrame::ApplyCurrentLayerDisplay() {
  if (!Database) return;
  RefreshLayerDisplay();
  if (PCBiniData == nullptr || PCBiniData->GetSingleLayerMode() != 1) return;
  // Single-layer mode: only objects of the current layer can be picked.
  TLayerStack& stack = Database->GetLayerStack();
  // Disabled layers and codes without a layer are passed over, so their flags stay as they were.
  for (std::int32_t code = 1; code <= 73; ++code)
    if (TLayer* layer = stack.GetLayer(code); layer != nullptr && layer->GetEnabled() != 0) layer->SetSelectable(0);
  // Must follow the loop, which clears the current layer's flag as well when that layer is
  // enabled.
  if (TLayer* current = stack.GetCurrentLayer()) current->SetSelectable(1);
}

void TImgBrevanFrame::UpdateLayerTabs() { RebuildLayerTabs(); }

void TImgBrevanFrame::SearchComponent(const std::string& designator) {
  if (designator.empty()) return;
  const TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  TPCBComponent* found = all != nullptr ? all->FindComponentByDesignator(designator) : nullptr;
  if (found == nullptr) {
    platform::ShowMessageBox("Search Component \"" + designator + "\" not Found", "", platform::MsgIcon::Information,
                             platform::MsgButtons::OK);
    return;
  }
  // The flags are reset while the lists still hold the old objects; the lists are emptied after
  // that.
  SelectDatabase->SetSelectionState(0, nullptr);
  SelectDatabase->ClearLists(0);
  found->SetSelected(1);
  SelectDatabase->AddSelectedComponent(found);
  JumpToPoint(found->GetPosition());
}

// Keeps the view's size and moves its middle to p: a view from 1000 to 5000 has hw 2000, so p.X =
// 10000 gives 8000 to 12000. An odd width loses one unit to the halving.
void TImgBrevanFrame::CenterViewOn(TPoint p) {
  // Widened to 64 bits before subtracting, as the difference of two 32-bit edges can overflow.
  const std::int64_t hw = std::llabs(std::int64_t{ViewRight} - ViewLeft) / 2;
  const std::int64_t hh = std::llabs(std::int64_t{ViewTop} - ViewBottom) / 2;
  // Near the end of the 32-bit range an edge is held at the limit instead of wrapping, and p is
  // then off the middle.
  ViewRight = platform::ClampToInt32(p.X + hw);
  ViewLeft = platform::ClampToInt32(p.X - hw);
  ViewTop = platform::ClampToInt32(p.Y + hh);
  ViewBottom = platform::ClampToInt32(p.Y - hh);
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  // The refresh runs with SelectionLifted at 0; the saved value is put back afterwards so that a
  // move under way goes on.
  const std::uint8_t lifted = SelectionLifted;
  SelectionLifted = 0;
  RefreshLayerDisplay();
  SelectionLifted = lifted;
}

// The view is centred first, because the pointer's screen position is worked out from the view as
// it then stands.
void TImgBrevanFrame::JumpToPoint(TPoint p) {
  CenterViewOn(p);
  const platform::CanvasPoint screen = WorldToDesktop(p);
  platform::SetCursorPos(screen.X, screen.Y);
}

}  // namespace board
