#pragma once
// Category 1, "Routing", the kinds that hold lists: the layers a group of nets may
// be routed on ("Layer") and the via styles it may use ("Via").

#include <cstdint>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/rules/RuleFrame.h"

namespace board {

class TRouteLayer : public TWritableRule {
  BOARD_RULE_KIND(TRouteLayer)
  // Appends the code unless the list holds it.
  void AddLayer(std::uint32_t code);
  void ClearLayers() { Layers.clear(); }
  std::int32_t GetLayerCount() const { return static_cast<std::int32_t>(Layers.size()); }
  // 0 outside the list.
  std::uint32_t GetLayer(std::int32_t index) const;
  // Ignored outside the list.
  void SetLayer(std::int32_t index, std::uint32_t code);
  bool HasLayer(std::uint32_t code) const;

  // One renumbering pass: ResetRemapMarks(0), then RenumberLayer for each move.
  // An entry moves at most once per pass.
  void ResetRemapMarks(std::uint8_t flag);
  void RenumberLayer(std::uint32_t oldCode, std::uint32_t newCode);

 protected:
  std::vector<std::uint32_t> Layers{1, 48};  // permitted routing layers, top and bottom
  std::vector<std::uint8_t> RemapMarks;      // one per entry during a pass; not stored, not copied
};

class TRouteVia : public TWritableRule {
  BOARD_RULE_KIND(TRouteVia)
  // Appends the identifier unless the list holds it.
  void AddViaStyle(std::int32_t id);
  void ClearViaStyles() { ViaStyles.clear(); }
  std::int32_t GetViaStyleCount() const { return static_cast<std::int32_t>(ViaStyles.size()); }
  // 0 outside the list.
  std::int32_t GetViaStyle(std::int32_t index) const;
  std::int16_t GetCurrentViaStyle() const { return CurrentViaStyle; }
  void SetCurrentViaStyle(std::int16_t value) { StoreChanged(CurrentViaStyle, value); }

 protected:
  std::vector<std::int32_t> ViaStyles{1};  // allowed styles by identifier in the via-style table
  std::int16_t CurrentViaStyle = 1;        // meant to be one of ViaStyles
};

}  // namespace board
