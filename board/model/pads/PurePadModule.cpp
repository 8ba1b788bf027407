/*
 * Implements the pad stack once as a template for two shape types, the data-only TBasePan and the
 * drawable TPan. Pans owns the shapes and its order carries meaning: position 0 is the general
 * shape, and in the layered modes positions 1 and 2 are read as top and bottom. SetStackMode adds
 * or drops shapes to suit the mode, and GetLayerPan picks the shape for a layer from the mode, the
 * surface-mount flag and the layer stack. Copying a whole stack takes two steps, the plain fields
 * and then the shapes.
 */
#include "board/model/pads/PurePadModule.h"

#include <utility>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pads/PadModule.h"  // its extern declaration comes before the instantiation below
#include "board/model/pads/Pan.h"
#include "platform/Texts.h"
#include "board/model/ModelHelpers.h"

namespace board {

namespace {

// A copy of the stored fields; a drawable shape builds its outline too.
void CopyPanData(TBasePan& target, const TBasePan* source) { target.AssignBase(source); }
// Overload resolution picks this one when AddPanForLayer builds a TPan. With AssignBase alone the
// copy would keep the outline of its default sizes.
void CopyPanData(TPan& target, const TBasePan* source) { target.Assign(source); }

}  // namespace

template <class Pan>
TPadModuleCommon<Pan>::TPadModuleCommon() {
  SetDefaults();
}

template <class Pan>
TPadModuleCommon<Pan>::~TPadModuleCommon() {
  ClearPans();
}

// Appends its shape without emptying Pans, so it expects an empty list; otherwise the new shape
// would not be at position 0.
template <class Pan>
void TPadModuleCommon<Pan>::SetDefaults() {
  Name = "Standard";
  Id = 0;
  HoleSize = 250000;
  HoleYSize = 250000;
  HoleShape = kPanRound;
  HoleRotation = 0;
  StackMode = kStackSimple;
  auto shape = std::make_unique<Pan>();
  // Layer 0 marks the general shape, the one GetLayerPan falls back to and SetStackMode copies
  // from.
  shape->SetLayer(0);
  Pans.push_back(std::move(shape));
  TestpointTop = 1;
  TestpointBottom = 1;
  Plated = 1;
  PasteMaskExpansion = 0;
  SolderMaskExpansion = 40000;
  TentingTop = 0;
  TentingBottom = 0;
  OffsetX = 0;
  OffsetY = 0;
  Rotation = 0;
  IsSMD = 0;
}

template <class Pan>
void TPadModuleCommon<Pan>::SetId(std::int32_t value) { StoreChanged(Id, value); }
// A name that SameText finds equal to the stored one is not written, so the stored spelling stays.
template <class Pan>
void TPadModuleCommon<Pan>::SetName(std::string_view value) {
  if (!platform::SameText(Name, value)) Name = std::string(value);
}
template <class Pan>
void TPadModuleCommon<Pan>::SetHoleSize(std::int32_t value) { StoreChanged(HoleSize, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetHoleYSize(std::int32_t value) { StoreChanged(HoleYSize, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetHoleRotation(std::int32_t value) { StoreChanged(HoleRotation, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetHoleShape(std::uint8_t value) { StoreChanged(HoleShape, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetOffsetX(std::int32_t value) { StoreChanged(OffsetX, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetOffsetY(std::int32_t value) { StoreChanged(OffsetY, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetRotation(std::int32_t value) { StoreChanged(Rotation, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetTestpointTop(std::uint8_t value) { StoreChanged(TestpointTop, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetTestpointBottom(std::uint8_t value) { StoreChanged(TestpointBottom, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetPlated(std::uint8_t value) { StoreChanged(Plated, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetPasteMaskExpansion(std::int32_t value) { StoreChanged(PasteMaskExpansion, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetSolderMaskExpansion(std::int32_t value) { StoreChanged(SolderMaskExpansion, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetTentingTop(std::uint8_t value) { StoreChanged(TentingTop, value); }
template <class Pan>
void TPadModuleCommon<Pan>::SetTentingBottom(std::uint8_t value) { StoreChanged(TentingBottom, value); }

// The new mode is stored before any shape is dropped, because GetLayerPan must already answer by
// the new mode inside dropAnswered.
template <class Pan>
void TPadModuleCommon<Pan>::SetStackMode(std::uint8_t mode) {
  // With no shapes there is nothing to copy or drop, and Pans.front() below would be invalid.
  if (Pans.empty()) {
    StackMode = mode;
    return;
  }
  if (mode == StackMode) return;
  const std::uint8_t old = StackMode;
  StackMode = mode;
  // Drops the shape of every code in first..last that the new mode answers for.
  auto dropAnswered = [this](std::int32_t first, std::int32_t last) {
    for (std::int32_t code = first; code <= last; ++code) {
      // The lookup only decides whether to delete. What goes is the shape stored under that code,
      // so the shape of layer 0 survives even when it was the one returned. For mid layers the
      // answer also depends on the current layer stack.
      if (GetLayerPan(code, 1) != nullptr) DeletePanOfLayer(code);
    }
  };
  auto addTopAndBottom = [this] {
    // This pointer stays valid while Pans grows, since the vector moves its unique_ptrs and not
    // the shapes they own.
    const Pan* middle = Pans.front().get();
    // Top has to be added before bottom: coming from a list of one shape they land at positions 1
    // and 2, where GetLayerPan reads them.
    AddPanForLayer(middle, kTopLayer);
    AddPanForLayer(middle, kBottomLayer);
  };
  if (mode == kStackSimple) {
    dropAnswered(kTopLayer, kBottomLayer);
  } else if (mode == kStackTopMiddleBottom) {
    if (old == kStackSimple) addTopAndBottom();
    else if (old == kStackFull) dropAnswered(kFirstMidLayer, kLastMidLayer);
  } else if (mode == kStackFull) {
    // Coming from top-middle-bottom nothing is added, as a mid layer without its own shape uses
    // position 0.
    if (old == kStackSimple) addTopAndBottom();
  }
}

// Setting the flag to 1 forces the simple mode and removes the hole. Setting it back to another
// value restores neither the earlier mode nor the hole sizes.
template <class Pan>
void TPadModuleCommon<Pan>::SetSMD(std::uint8_t flag) {
  if (IsSMD == flag) return;
  IsSMD = flag;
  if (flag == 1) {
    SetStackMode(kStackSimple);
    HoleSize = 0;
    HoleYSize = 0;
  }
}

// GetLayerPan relies on the null result when a layered stack holds fewer than three shapes.
template <class Pan>
Pan* TPadModuleCommon<Pan>::GetPan(std::int32_t index) const {
  if (index < 0 || index >= GetPanCount()) return nullptr;
  return Pans[static_cast<std::size_t>(index)].get();
}

template <class Pan>
Pan* TPadModuleCommon<Pan>::GetLayerPan(std::int32_t layer, std::uint8_t asIs) const {
  return GetLayerPan(layer, asIs, DrawingContext.CurrentLayerStack);
}

// The result still belongs to this pad stack, and it is null where the stack has no shape for the
// layer. Deleting or clearing shapes makes it dangle.
template <class Pan>
Pan* TPadModuleCommon<Pan>::GetLayerPan(std::int32_t layer, std::uint8_t asIs, const TLayerStack* stack) const {
  if (Pans.empty()) return nullptr;
  // From here on c is the code to look up; the layer is flipped only when asIs is not 1 and a
  // stack is given.
  const std::int32_t c = (asIs == 1 || stack == nullptr) ? layer : stack->GetFlipLayer(layer);
  // A surface-mount stack has copper on one side, so just code 0 and the top layer answer,
  // whatever the stack mode is.
  if (IsSMD == 1) return (c == 0 || c == kTopLayer) ? GetPan(0) : nullptr;

  const bool layered = StackMode == kStackTopMiddleBottom || StackMode == kStackFull;
  Pan* first = nullptr;
  if (c == 0) {
    first = GetPan(0);
  } else if (c == kTopLayer) {
    if (StackMode == kStackSimple) first = GetPan(0);
    else if (layered) first = GetPan(1);
  } else if (c == kBottomLayer) {
    if (StackMode == kStackSimple) first = GetPan(0);
    else if (layered) first = GetPan(2);
  }
  // Codes up to top and from bottom on are settled here. For the mid layers that go on, first is
  // still null, so a missing or disabled layer yields null.
  if (c <= kTopLayer || c >= kBottomLayer) return first;
  const TLayer* own = stack != nullptr ? stack->GetLayer(layer) : nullptr;
  if (own == nullptr || own->GetEnabled() != 1) return first;

  if (StackMode == kStackSimple || StackMode == kStackTopMiddleBottom) return GetPan(0);
  if (StackMode != kStackFull) return nullptr;
  // In full mode a mid layer is found by its stored layer code and not by position, so the mid
  // shapes may stand in any order.
  for (const auto& shape : Pans) {
    if (shape->GetLayer() == c) return shape.get();
  }
  return GetPan(0);
}

template <class Pan>
void TPadModuleCommon<Pan>::AddPanForLayer(const TBasePan* shape, std::int32_t layer) {
  if (shape == nullptr) return;
  auto copy = std::make_unique<Pan>();
  CopyPanData(*copy, shape);
  // Must follow the copy, which brings the source's own layer with it.
  copy->SetLayer(layer);
  Pans.push_back(std::move(copy));
}

// Removes the first match only. Later shapes move down one position, which matters to the lookups
// of positions 1 and 2.
template <class Pan>
void TPadModuleCommon<Pan>::DeletePanOfLayer(std::int32_t layer) {
  for (auto it = Pans.begin(); it != Pans.end(); ++it) {
    if ((*it)->GetLayer() == layer) {
      Pans.erase(it);
      return;
    }
  }
}

template <class Pan>
void TPadModuleCommon<Pan>::ClearPans() {
  while (!Pans.empty()) Pans.pop_back();
}

// Fields are written directly, not through the setters, so taking over StackMode or IsSMD adds or
// drops no shape. Id, Name and Pans are left alone; the caller has to bring over matching shapes
// itself.
template <class Pan>
template <class Other>
void TPadModuleCommon<Pan>::CopyStackFields(const TPadModuleCommon<Other>& source) {
  HoleSize = source.HoleSize;
  HoleYSize = source.HoleYSize;
  HoleRotation = source.HoleRotation;
  HoleShape = source.HoleShape;
  StackMode = source.StackMode;
  OffsetX = source.OffsetX;
  OffsetY = source.OffsetY;
  Rotation = source.Rotation;
  TestpointTop = source.TestpointTop;
  TestpointBottom = source.TestpointBottom;
  Plated = source.Plated;
  PasteMaskExpansion = source.PasteMaskExpansion;
  SolderMaskExpansion = source.SolderMaskExpansion;
  TentingTop = source.TentingTop;
  TentingBottom = source.TentingBottom;
  IsSMD = source.IsSMD;
}

// The member definitions live in this source file, so other files can link only against the forms
// instantiated here; a further shape type needs its own line.
template class TPadModuleCommon<TBasePan>;
template class TPadModuleCommon<TPan>;
// The live form copies from both forms.
template void TPadModuleCommon<TPan>::CopyStackFields(const TPadModuleCommon<TBasePan>&);
// Instantiating the class does not instantiate its member templates, so each source form is named
// separately.
template void TPadModuleCommon<TPan>::CopyStackFields(const TPadModuleCommon<TPan>&);

// The copy keeps the layer of the given shape, and the caller keeps ownership of the original.
bool TPurePadModule::AddPan(const TBasePan* shape) {
  if (shape == nullptr) return false;
  auto copy = std::make_unique<TBasePan>();
  copy->AssignBase(shape);
  AppendPan(std::move(copy));
  return true;
}

void TPurePadModule::AssignPure(const TPurePadModule* source) {
  // Assigning to itself must stop here, because ClearPans would destroy the very shapes the loop
  // below copies.
  if (source == nullptr || source == this) return;
  ClearPans();
  Id = source->Id;
  // An empty source name leaves the current name in place.
  if (!source->Name.empty()) Name = source->Name;
  CopyStackFields(*source);
  // Copying in list order keeps the general, top and bottom shapes at the positions GetLayerPan
  // expects.
  for (const auto& shape : source->Pans) AddPanForLayer(shape.get(), shape->GetLayer());
}

}  // namespace board
