/*
 * Keeps a via style's list of owned shapes in step with its stack mode and finds the shape that
 * applies on a layer. The order of the list matters: top and bottom are taken by position, and
 * only mid layers are searched by their code. GetLayerPan checks the via's span and the enabled
 * layers, then leaves the choice to GetStackPan.
 */
#include "board/model/pads/BaseVia.h"

#include <iterator>
#include <utility>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"

namespace board {

TBaseVia::TBaseVia() { Pans.push_back(std::make_unique<TPan>()); }

TBaseVia::~TBaseVia() { ClearPans(); }

TPan* TBaseVia::GetPan(std::int32_t index) const {
  if (index < 0 || index >= GetPanCount()) return nullptr;
  return Pans[static_cast<std::size_t>(index)].get();
}

void TBaseVia::AddPan(std::unique_ptr<TPan> pan) {
  if (pan != nullptr) Pans.push_back(std::move(pan));
}

void TBaseVia::AddPanCopy(const TBasePan* pan) {
  if (pan == nullptr) return;
  auto copy = std::make_unique<TPan>();
  copy->AssignBase(pan);
  Pans.push_back(std::move(copy));
}

void TBaseVia::AddPanCopyAtLayer(const TBasePan* pan, std::int32_t layer) {
  if (pan == nullptr) return;
  auto copy = std::make_unique<TPan>();
  copy->Assign(pan);
  copy->SetLayer(layer);
  Pans.push_back(std::move(copy));
}

void TBaseVia::ClearPans() {
  while (!Pans.empty()) Pans.pop_back();
}

void TBaseVia::DeletePanOfLayer(std::int32_t layer) {
  for (auto it = Pans.rbegin(); it != Pans.rend(); ++it) {
    if ((*it)->GetLayer() == layer) {
      // The base() of a reverse iterator lies one element past the one it names, so it is stepped
      // once first to reach the match itself.
      Pans.erase(std::next(it).base());
      return;
    }
  }
}

void TBaseVia::DeletePansInRange(std::int32_t first, std::int32_t last) {
  for (std::int32_t code = first; code <= last; ++code) {
    if (GetLayerPan(static_cast<std::uint32_t>(code)) != nullptr) DeletePanOfLayer(code);
    if (code == last) break;  // last may be INT32_MAX
  }
}

void TBaseVia::AddTopBottomFromFirst() {
  // Top goes in before bottom, so that behind a lone Pans[0] they land at positions 1 and 2, where
  // GetStackPan expects them.
  AddPanCopyAtLayer(GetPan(0), kTopLayer);
  AddPanCopyAtLayer(GetPan(0), kBottomLayer);
}

void TBaseVia::SetStackMode(std::uint8_t mode) {
  if (mode == StackMode) return;
  const std::uint8_t old = StackMode;
  // Stored before the shapes are fitted, so the lookups in DeletePansInRange already follow the
  // new mode. Pans[0] survives the deletions because its layer 0 matches none of the codes.
  StackMode = mode;
  if (mode == kStackSimple) {
    DeletePansInRange(kTopLayer, kBottomLayer);
  } else if (mode == kStackTopMiddleBottom) {
    if (old == kStackSimple) AddTopBottomFromFirst();
    else if (old == kStackFull) DeletePansInRange(kFirstMidLayer, kLastMidLayer);
  } else if (mode == kStackFull) {
    // Coming from Top-Middle-Bottom nothing is added: a mid layer without its own shape falls back
    // to Pans[0].
    if (old == kStackSimple) AddTopBottomFromFirst();
  }
}

TPan* TBaseVia::GetStackPan(std::int32_t code) const {
  if (code == 0) return GetPan(0);
  if (code == kTopLayer || code == kBottomLayer) {
    if (StackMode == kStackSimple) return GetPan(0);
    if (StackMode == kStackTopMiddleBottom || StackMode == kStackFull) return GetPan(code == kTopLayer ? 1 : 2);
    return nullptr;
  }
  if (code < kFirstMidLayer || code > kLastMidLayer) return nullptr;
  if (StackMode == kStackSimple || StackMode == kStackTopMiddleBottom) return GetPan(0);
  if (StackMode != kStackFull) return nullptr;
  for (const auto& pan : Pans) {
    if (pan->GetLayer() == code) return pan.get();
  }
  return GetPan(0);
}

TPan* TBaseVia::GetLayerPan(std::uint32_t layer) const {
  return GetLayerPan(layer, DrawingContext.CurrentLayerStack);
}

TPan* TBaseVia::GetLayerPan(std::uint32_t layer, const TLayerStack* stack) const {
  if (Pans.empty()) return nullptr;
  // Widened to 64 bits so that a code above INT32_MAX stays a large number and fails the span test
  // instead of turning negative.
  const std::int64_t code = layer;
  if (code != 0 && (code < StartLayer || code > EndLayer)) return nullptr;
  if (code >= kFirstMidLayer && code <= kLastMidLayer) {
    const TLayer* own = stack != nullptr ? stack->GetLayer(static_cast<std::int32_t>(code)) : nullptr;
    if (own == nullptr || own->GetEnabled() != 1) return nullptr;
  }
  return code <= kBottomLayer ? GetStackPan(static_cast<std::int32_t>(code)) : nullptr;
}

void TBaseVia::Assign(const TBaseVia* source) {
  if (source == nullptr || source == this) return;
  // The constructor's default shape has to go too, or it would stay at position 0 and shift the
  // copied shapes by one.
  ClearPans();
  TDataVia::Assign(source);
  for (const auto& pan : source->Pans) AddPanCopyAtLayer(pan.get(), pan->GetLayer());
}

}  // namespace board
