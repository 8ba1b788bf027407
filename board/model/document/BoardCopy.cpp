/*
 * Copies one live board into another. Both entry points first bring over the board options and
 * layers, then run the same contents copy over the board system, footprints, components, via
 * styles, nets, free shapes, dimensions, rules, pours and planes. The remapping entry point does
 * its renumbering on the source itself, so the contents copy that follows finds objects already on
 * their new layer codes and needs no translation table. The steps therefore cannot be swapped, and
 * the source is no longer the board it was.
 */
#include "board/model/document/BoardCopy.h"

#include <algorithm>
#include <vector>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/PCBBoardOption.h"

namespace board {
namespace {

// Both ends are included, so at most 46 inner layers can be collected. The k-th of them gets code
// 2 + k, and since k is at most 45 the new code cannot pass 47.
constexpr std::int32_t kFirstInnerCopper = 2;
constexpr std::int32_t kLastInnerCopper = 47;
constexpr std::int32_t kFirstNonCopper = 49;
constexpr std::int32_t kOriginFallback = 1000000;

// Steps 2 to 7 of a board copy, the part both copies share.
void CopyBoardContents(TBrevanDatabase& destination, TBrevanDatabase& source) {
  destination.GetBoardSystem().Assign(&source.GetBoardSystem());
  CopyFootprintLibrary(destination.GetFootprintLibrary(), source.GetFootprintLibrary());
  CopyComponentSystem(destination, source);
  CopyViaStyles(destination, source);
  CopyNetSystem(destination, source);
  // Each net is pointed at the destination's own via group, already filled by CopyViaStyles,
  // because the source is a scratch board the caller may free. Class 0 holds all nets, so one pass
  // over it is enough; without a class 0 there is nothing to set.
  if (const TNetClass* nets = destination.GetNetSystem().FindClassByID(0))
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) nets->GetNet(i)->SetViaGroup(&destination.GetViaGroup());
  // Free shapes, and dimensions below, are freed before the assignment so that nothing the
  // destination held earlier can stay beside the copies.
  destination.GetPlanarSystem().FreeObjects();
  destination.GetPlanarSystem().Assign(source.GetPlanarSystem(), 1);
  destination.GetDimensionSystem().FreeObjects();
  destination.GetDimensionSystem().Assign(source.GetDimensionSystem());
  destination.GetDesignRuleSet().Assign(&source.GetDesignRuleSet());
  // Pours and planes are added to those already present, not put in their place, so copying twice
  // into one board would double them.
  AppendPours(destination, source);
  AppendSplitPlanes(destination, source);
}

// A layer copied to another code: its settings, the destination's colour for
// that code, imported kinds 2 and 3 turned into 3 and 4.
void CopyLayerTo(TLayer& target, const TLayer& layer) {
  // Code and colour belong to the target slot and are read before Assign can overwrite them.
  const std::int32_t code = target.GetCode();
  const TColorValue colour = target.GetColor();
  target.Assign(&layer);
  target.SetCode(code);
  target.SetColor(colour);
  // The type tested here is the one just taken from the source. The else matters: a 2 becomes 3
  // and stops there, where two separate tests in the other order would carry it on to 4.
  if (target.GetLayerType() == 3) {
    target.SetLayerType(4);
  } else if (target.GetLayerType() == 2) {
    target.SetLayerType(3);
  }
}

// The inner copper layers in use, in the order of the chain from the top
// layer; those the chain does not reach follow by code.
std::vector<TLayer*> ChainedInnerLayers(const TLayerStack& stack) {
  std::vector<TLayer*> collected;
  for (std::int32_t code = kFirstInnerCopper; code <= kLastInnerCopper; ++code) {
    TLayer* layer = stack.GetLayer(code);
    // Layers are gathered in ascending code, which is also the order in which unchained ones are
    // appended at the end.
    if (layer != nullptr && layer->GetEnabled() == 1) collected.push_back(layer);
  }
  std::vector<TLayer*> order;
  std::int32_t current = kTopLayer;
  // Each pass looks for the layer whose predecessor is the last one placed. With layer 5 following
  // the top layer and layer 2 following 5, the result is 5, 2. Every successful pass removes a
  // layer, so the loop ends even when the links form a ring.
  for (bool found = true; found;) {
    found = false;
    for (auto it = collected.begin(); it != collected.end(); ++it) {
      if ((*it)->GetPrevLayer() != current) continue;
      current = (*it)->GetCode();
      order.push_back(*it);
      // Erasing invalidates the iterator, so the code and pointer are taken before it and the scan
      // starts over after it.
      collected.erase(it);
      found = true;
      break;
    }
  }
  order.insert(order.end(), collected.begin(), collected.end());
  return order;
}

}  // namespace

void CopyOptionsAndLayers(TBrevanDatabase& destination, const TBrevanDatabase& source) {
  destination.GetBoardOption().Assign(&source.GetBoardOption());
  destination.GetLayerStack().Assign(&source.GetLayerStack());
}

void CopyOptionsAndRemapLayers(TBrevanDatabase& destination, TBrevanDatabase& source) {
  source.ResetLayerMoveMarks();
  TPCBBoardOption& options = source.GetBoardOption();
  if (options.GetAreaX() < 0) options.SetSheetX(kOriginFallback);
  if (options.GetAreaY() < 0) options.SetSheetY(kOriginFallback);
  // Assigned only after the source's options were adjusted, so the destination receives the
  // adjusted values.
  destination.GetBoardOption().Assign(&options);

  TLayerStack& from = source.GetLayerStack();
  TLayerStack& to = destination.GetLayerStack();
  // Plane layers keep only the names of the source's nets (not "No Net").
  for (std::int32_t code = kTopLayer; code <= kLayerCount; ++code) {
    TLayer* layer = from.GetLayer(code);
    if (layer == nullptr) continue;
    // Counting down keeps the indexes still to be visited valid when a name is deleted.
    for (std::int32_t i = layer->GetNetCount() - 1; i >= 0; --i) {
      std::string name;
      layer->GetNetName(i, name);
      const TNetClass* nets = source.GetNetSystem().FindClassByID(0);
      // If the source has no class 0, no name can be matched and every plane name is dropped.
      const TSingleNet* net = nets != nullptr ? nets->FindNetByName(name) : nullptr;
      if (net == nullptr || net->GetNetID() == 0) layer->DeleteNetName(i);
    }
  }
  const std::vector<TLayer*> order = ChainedInnerLayers(from);
  // The outer layers keep their codes and are assigned directly, without the colour and type
  // handling of CopyLayerTo.
  for (std::int32_t code : {kTopLayer, kBottomLayer}) {
    if (TLayer* target = to.GetLayer(code); target != nullptr) target->Assign(from.GetLayer(code));
  }
  for (std::size_t k = 0; k < order.size(); ++k) {
    TLayer& layer = *order[k];
    const std::int32_t newCode = kFirstInnerCopper + static_cast<std::int32_t>(k);
    if (TLayer* target = to.GetLayer(newCode); target != nullptr) CopyLayerTo(*target, layer);
    // Moves can overlap: for the order 5, 2 they run 5 to 2 and then 2 to 3, so objects that have
    // just arrived on 2 must be told apart from those that began there.
    source.MoveLayer(layer.GetCode(), newCode);
    // The source's names are cleared only after CopyLayerTo has read the layer; earlier, the
    // target would lose its plane nets.
    layer.ClearNetNames();
  }
  // A layer that is not enabled in the source leaves the destination's layer of that code as it
  // was.
  for (std::int32_t code = kFirstNonCopper; code <= kLayerCount; ++code) {
    const TLayer* layer = from.GetLayer(code);
    TLayer* target = to.GetLayer(code);
    if (layer != nullptr && target != nullptr && layer->GetEnabled() == 1) CopyLayerTo(*target, *layer);
  }
}

void CopyFootprintLibrary(TFotrelDatabase& destination, const TFotrelDatabase& source) {
  // The copy empties the destination first, so copying a library onto itself would lose its
  // footprints.
  if (&destination == &source) return;
  destination.CopyFrom(source);
}

void CopyComponentSystem(TBrevanDatabase& destination, const TBrevanDatabase& source) {
  destination.GetComponentSystem().Assign(&source.GetComponentSystem());
}

void CopyNetSystem(TBrevanDatabase& destination, const TBrevanDatabase& source) {
  destination.GetNetSystem().CopyFrom(&source.GetNetSystem());
}

void AppendPours(TBrevanDatabase& destination, const TBrevanDatabase& source) {
  const TSmartCopperSystem& pours = source.GetSmartCopperSystem();
  // The two boards must be different: the count is read again on each pass, so adding to the list
  // being walked would never finish.
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    destination.GetSmartCopperSystem().AddSmartCopper(pours.GetSmartCopper(i));
}

void AppendSplitPlanes(TBrevanDatabase& destination, const TBrevanDatabase& source) {
  const TSplitMixPlaneSystem& planes = source.GetSplitMixPlaneSystem();
  for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i)
    destination.GetSplitMixPlaneSystem().AddPlane(planes.GetPlane(i));
}

void CopyViaStyles(TBrevanDatabase& destination, const TBrevanDatabase& source) {
  destination.GetViaGroup().Assign(&source.GetViaGroup());
}

void CopyBoard(TBrevanDatabase& destination, TBrevanDatabase& source) {
  CopyOptionsAndLayers(destination, source);
  CopyBoardContents(destination, source);
  destination.SetOrigin(source.GetOrigin());
}

void CopyBoardRemapLayers(TBrevanDatabase& destination, TBrevanDatabase& source) {
  CopyOptionsAndRemapLayers(destination, source);
  CopyBoardContents(destination, source);
}

}  // namespace board
