/*
 * Builds the layer stack from a default table indexed by layer code and answers queries over it:
 * lookups, selection, copper counts and flips to the other board side. Queries by code go through
 * GetLayer, a linear search, so they keep working when list position and code no longer agree. A
 * missing layer is treated like a disabled one, and the enabled flag decides what is counted,
 * reversed on a flip and saved. The colour defaults go by list position instead, so they fit the
 * codes only while the list is in code order, which SortByCode restores.
 */
#include "board/model/display/LayerStack.h"

#include <algorithm>
#include <string>

#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The row has no code of its own: its position in kDefaultLayers is the code minus 1, so adding or
// moving a row shifts the defaults of every layer after it.
struct DefaultLayer {
  const char* name;  // null: "MidLayer" or "Mechanical" and the number
  std::uint8_t layerType;
  std::uint8_t enabled;
  std::uint8_t visible;
  TColorValue color;
};

// Layers of a new stack, by code 1..73.
constexpr DefaultLayer kDefaultLayers[kLayerCount] = {
    {"TopLayer", 1, 1, 1, RGB(255, 0, 0)},
    {nullptr, 2, 0, 1, RGB(255, 0, 255)},
    {nullptr, 2, 0, 1, RGB(255, 255, 0)},
    {nullptr, 2, 0, 1, SysColor(4)},
    {nullptr, 2, 0, 1, SysColor(3)},
    {nullptr, 2, 0, 1, RGB(128, 128, 0)},
    {nullptr, 2, 0, 1, RGB(192, 192, 192)},
    {nullptr, 2, 0, 1, RGB(166, 202, 240)},
    {nullptr, 2, 0, 1, RGB(0, 128, 128)},
    {nullptr, 2, 0, 1, RGB(192, 220, 192)},
    {nullptr, 2, 0, 1, SysColor(11)},
    {nullptr, 2, 0, 1, SysColor(12)},
    {nullptr, 2, 0, 1, SysColor(30)},
    {nullptr, 2, 0, 1, SysColor(29)},
    {nullptr, 2, 0, 1, SysColor(28)},
    {nullptr, 2, 0, 1, SysColor(27)},
    {nullptr, 2, 0, 1, SysColor(26)},
    {nullptr, 2, 0, 1, SysColor(24)},
    {nullptr, 2, 0, 1, SysColor(23)},
    {nullptr, 2, 0, 1, SysColor(22)},
    {nullptr, 2, 0, 1, SysColor(21)},
    {nullptr, 2, 0, 1, SysColor(12)},
    {nullptr, 2, 0, 1, SysColor(13)},
    {nullptr, 2, 0, 1, SysColor(14)},
    {nullptr, 2, 0, 1, SysColor(15)},
    {nullptr, 2, 0, 1, SysColor(16)},
    {nullptr, 2, 0, 1, SysColor(17)},
    {nullptr, 2, 0, 1, SysColor(18)},
    {nullptr, 2, 0, 1, SysColor(19)},
    {nullptr, 2, 0, 1, SysColor(20)},
    {nullptr, 2, 0, 1, RGB(0, 0, 0)},
    {nullptr, 2, 0, 1, RGB(128, 0, 0)},
    {nullptr, 2, 0, 1, RGB(0, 128, 0)},
    {nullptr, 2, 0, 1, RGB(128, 128, 0)},
    {nullptr, 2, 0, 1, RGB(0, 0, 128)},
    {nullptr, 2, 0, 1, RGB(128, 0, 128)},
    {nullptr, 2, 0, 1, RGB(0, 128, 128)},
    {nullptr, 2, 0, 1, RGB(128, 128, 128)},
    {nullptr, 2, 0, 1, RGB(160, 160, 164)},
    {nullptr, 2, 0, 1, RGB(255, 251, 240)},
    {nullptr, 2, 0, 1, RGB(166, 202, 240)},
    {nullptr, 2, 0, 1, RGB(192, 192, 192)},
    {nullptr, 2, 0, 1, RGB(255, 255, 255)},
    {nullptr, 2, 0, 1, RGB(128, 128, 128)},
    {nullptr, 2, 0, 1, RGB(192, 192, 192)},
    {nullptr, 2, 0, 1, RGB(0, 255, 255)},
    {nullptr, 2, 0, 1, RGB(255, 0, 255)},
    {"BottomLayer", 48, 1, 1, RGB(0, 0, 255)},
    {nullptr, 49, 1, 1, RGB(255, 0, 255)},
    {nullptr, 49, 0, 0, RGB(255, 0, 0)},
    {nullptr, 49, 0, 0, RGB(0, 255, 0)},
    {nullptr, 49, 0, 0, SysColor(0)},
    {nullptr, 49, 0, 0, SysColor(1)},
    {nullptr, 49, 0, 0, SysColor(4)},
    {nullptr, 49, 0, 0, SysColor(3)},
    {nullptr, 49, 0, 0, SysColor(6)},
    {nullptr, 49, 0, 0, SysColor(7)},
    {nullptr, 49, 0, 0, SysColor(8)},
    {nullptr, 49, 0, 0, SysColor(9)},
    {nullptr, 49, 0, 0, SysColor(10)},
    {nullptr, 49, 0, 0, RGB(0, 0, 0)},
    {nullptr, 49, 0, 0, RGB(128, 0, 0)},
    {nullptr, 49, 0, 0, RGB(0, 128, 0)},
    {nullptr, 49, 0, 0, RGB(128, 128, 0)},
    {"Top Paste", 65, 1, 0, RGB(128, 128, 128)},
    {"Bottom Paste", 66, 1, 0, RGB(128, 0, 0)},
    {"Top Solder", 67, 1, 0, RGB(128, 0, 128)},
    {"Bottom Solder", 68, 1, 0, RGB(255, 0, 255)},
    {"Top Overlay", 69, 1, 1, RGB(255, 255, 0)},
    {"Bottom Overlay", 70, 1, 1, RGB(128, 128, 0)},
    {"Drill Guide", 71, 1, 0, RGB(128, 0, 0)},
    {"Drill Drawing", 72, 1, 0, RGB(255, 0, 42)},
    {"Keepout Layer", 73, 1, 1, RGB(255, 0, 255)},
};

// Mechanical1 in the "Default Color Set", unlike its colour at creation.
constexpr TColorValue kMechanical1DefaultSet = RGB(255, 255, 0);

// The code must lie in 1..73, as it indexes the table unchecked. Unnamed rows are numbered within
// their group: code 2 gives MidLayer1, 47 gives MidLayer46, 49 gives Mechanical1 and 64 gives
// Mechanical16. The outer and special layers have names in the table, so they never reach the
// numbering.
std::string DefaultName(std::int32_t code) {
  const DefaultLayer& layer = kDefaultLayers[code - 1];
  if (layer.name != nullptr) return layer.name;
  if (code <= kLastMidLayer) return "MidLayer" + std::to_string(code - kFirstMidLayer + 1);
  return "Mechanical" + std::to_string(code - kFirstMechanical + 1);
}

// Accepts null so that callers can pass the result of GetLayer directly. Only the value 1 counts
// as enabled, not any nonzero byte.
bool IsEnabled(const TLayer* layer) { return layer != nullptr && layer->GetEnabled() == 1; }

}  // namespace

// Appends the layers in ascending code, so code c starts at position c - 1. Selectable is not in
// the table and keeps the 1 that TLayer gives itself.
TLayerStack::TLayerStack() {
  Layers.reserve(kLayerCount);
  for (std::int32_t code = 1; code <= kLayerCount; ++code) {
    const DefaultLayer& defaults = kDefaultLayers[code - 1];
    auto layer = std::make_unique<TLayer>();
    layer->SetCode(code);
    layer->SetName(DefaultName(code));
    layer->SetLayerType(defaults.layerType);
    layer->SetEnabled(defaults.enabled);
    layer->SetVisible(defaults.visible);
    layer->SetColor(defaults.color);
    Layers.push_back(std::move(layer));
  }
}

// Popping from the back fixes the order of destruction. CurrentLayer keeps its code, so
// GetCurrentLayer returns null until layers are added again.
void TLayerStack::Clear() {
  while (!Layers.empty()) Layers.pop_back();
}

// The stack keeps ownership: the pointer dangles once Clear or Assign has run.
TLayer* TLayerStack::GetLayerByIndex(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Layers[static_cast<std::size_t>(index)].get();
}

TLayer* TLayerStack::GetLayer(std::int32_t code) const {
  // The first of the code in list order: while a stack is renumbered two layers can
  // share a code, so the position code - 1 is no shortcut.
  for (const auto& layer : Layers) {
    if (layer->GetCode() == code) return layer.get();
  }
  return nullptr;
}

TLayer* TLayerStack::FindLayerByName(std::string_view name) const {
  // SetName cuts to the same length, so a longer text still finds the layer stored under its
  // shortened name.
  const std::string cut = platform::CutShortText(name, kLayerNameSize);
  for (const auto& layer : Layers) {
    if (layer->GetName() == cut) return layer.get();
  }
  return nullptr;
}

// Layer codes start at 1, which leaves 0 free to mean not found.
std::int32_t TLayerStack::FindCodeByName(std::string_view name) const {
  const TLayer* layer = FindLayerByName(name);
  return layer != nullptr ? layer->GetCode() : 0;
}

bool TLayerStack::IsLayerShown(std::int32_t code) const {
  const TLayer* layer = GetLayer(code);
  return layer != nullptr && layer->GetEnabled() == 1 && layer->GetVisible() == 1;
}

std::uint8_t TLayerStack::IsLayerSelectable(std::int32_t code) const {
  const TLayer* layer = GetLayer(code);
  return layer != nullptr ? layer->GetSelectable() : 0;
}

// Disabled layers keep their old Selectable value, so enabling one later does not bring it in line
// with the others.
void TLayerStack::SetAllSelectable(std::uint8_t value) {
  for (std::int32_t code = 1; code <= kLayerCount; ++code) {
    TLayer* layer = GetLayer(code);
    if (IsEnabled(layer)) layer->SetSelectable(value);
  }
}

void TLayerStack::SetCopperSelectable(std::uint8_t value) {
  for (std::int32_t code = kTopLayer; code <= kBottomLayer; ++code) {
    TLayer* layer = GetLayer(code);
    if (IsEnabled(layer)) layer->SetSelectable(value);
  }
}

// A new stack gives 2, as only the top and bottom copper layers start enabled.
std::int32_t TLayerStack::GetUsedCopperCount() const {
  std::int32_t count = 0;
  for (std::int32_t code = kTopLayer; code <= kBottomLayer; ++code) {
    if (IsEnabled(GetLayer(code))) ++count;
  }
  return count;
}

std::int32_t TLayerStack::GetFirstUnusedCopper() const {
  for (std::int32_t code = kTopLayer; code <= kBottomLayer; ++code) {
    if (!IsEnabled(GetLayer(code))) return code;
  }
  // One past the copper range, so a caller must test for 49 before using the result as a copper
  // code.
  return kBottomLayer + 1;
}

// Assumes the used mid layers run without a gap from code 2. With only 2 and 3 enabled between the
// outer layers the cycle is 1, 2, 3, 48, 1; a disabled code in between makes it jump straight to
// 48.
std::int32_t TLayerStack::GetNextCopperLayer() const {
  if (CurrentLayer == kBottomLayer) return kTopLayer;
  if (IsEnabled(GetLayer(CurrentLayer + 1))) return CurrentLayer + 1;
  return kBottomLayer;
}

std::int32_t TLayerStack::GetMidFlipLayer(std::int32_t code) const {
  std::int32_t firstUnused = kBottomLayer;
  for (std::int32_t mid = kFirstMidLayer; mid <= kLastMidLayer; ++mid) {
    if (!IsEnabled(GetLayer(mid))) {
      firstUnused = mid;
      break;
    }
  }
  // Mirrors within 2..firstUnused - 1, whose ends add up to firstUnused + 1. With 2..5 enabled,
  // firstUnused is 6, so 2 becomes 5 and 3 becomes 4, while the unused 6 gives 1 and so -1.
  const std::int32_t flipped = firstUnused + 1 - code;
  return flipped >= kFirstMidLayer ? flipped : -1;
}

std::int32_t TLayerStack::GetFlipLayer(std::int32_t code) const {
  if (code == kTopLayer) return kBottomLayer;
  if (code == kBottomLayer) return kTopLayer;
  if (code >= kFirstMidLayer && code <= kLastMidLayer) return GetMidFlipLayer(code);
  // Subtracting from the sum of a pair yields its other member: 65 + 66 - 65 is 66. The solder and
  // overlay pairs work the same way.
  if (code == kTopPaste || code == kBottomPaste) return kTopPaste + kBottomPaste - code;
  if (code == kTopSolder || code == kBottomSolder) return kTopSolder + kBottomSolder - code;
  if (code == kTopOverlay || code == kBottomOverlay) return kTopOverlay + kBottomOverlay - code;
  return code;  // mechanical, drill and keep-out layers stay; so does an unknown code
}

void TLayerStack::Assign(const TLayerStack* source) {
  // The self test must come before Clear, which would otherwise destroy the very layers about to
  // be copied.
  if (source == nullptr || source == this) return;
  Clear();
  for (const auto& sourceLayer : source->Layers) {
    auto layer = std::make_unique<TLayer>();
    layer->Assign(sourceLayer.get());
    // TLayer::Assign leaves Code out, so it is set here; without it GetLayer could not find the
    // copies.
    layer->SetCode(sourceLayer->GetCode());
    Layers.push_back(std::move(layer));
  }
}

// Matches layers by code, not position, so the two lists may be ordered differently.
void TLayerStack::CopyColors(const TLayerStack* source) {
  if (source == nullptr) return;
  for (std::int32_t code = 1; code <= GetCount(); ++code) {
    TLayer* layer = GetLayer(code);
    const TLayer* sourceLayer = source->GetLayer(code);
    if (layer != nullptr && sourceLayer != nullptr) layer->SetColor(sourceLayer->GetColor());
  }
}

void TLayerStack::SaveToFile(platform::RecordWriter& writer) const {
  for (const auto& layer : Layers) {
    // Disabled layers leave no trace in the output, and no layer count is written here.
    if (layer->GetEnabled() == 1) layer->SaveToFile(writer);
  }
}

void TLayerStack::SetDefaultColors() {
  // Bounds the loop by both the list and the table, so a cleared or shortened stack is handled
  // too.
  const std::int32_t count = std::min(GetCount(), kLayerCount);
  for (std::int32_t index = 0; index < count; ++index) {
    const TColorValue color =
        index + 1 == kFirstMechanical ? kMechanical1DefaultSet : kDefaultLayers[index].color;
    Layers[static_cast<std::size_t>(index)]->SetColor(color);
  }
}

// The stable sort keeps layers that share a code in their relative order, so GetLayer returns the
// same one before and after.
void TLayerStack::SortByCode() {
  std::stable_sort(Layers.begin(), Layers.end(),
                   [](const auto& a, const auto& b) { return a->GetCode() < b->GetCode(); });
}

}  // namespace board
