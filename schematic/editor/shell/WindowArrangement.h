#pragma once
// Where the Windows menu's arrangements put the document windows: the editors'
// shared arithmetic over the window slots, `visible` of them shown.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/WindowArrangement.h"

namespace schematic {

using platform::TArrangeArea;
using platform::TArrangeKind;
using platform::TWindowPlace;

// The places of the `slotCount` windows in slot order, `visible` of them shown.
// None when there are fewer than `fewestSlots` slots, or for the two "Arrange All"
// kinds when no window is visible. The origin must already be the one the kind sets.
inline std::vector<TWindowPlace> ArrangeWindows(TArrangeKind kind, std::int32_t slotCount, std::int32_t visible,
                                                const TArrangeArea& area, std::int32_t fewestSlots = 2) {
  if (slotCount < std::max(fewestSlots, 1)) return {};
  return platform::PlaceArrangedWindows(kind, slotCount, visible, area);
}

}  // namespace schematic
