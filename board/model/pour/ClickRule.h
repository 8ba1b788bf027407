#pragma once
// The click-selection rule shared by the board outline system and the copper pour:
// what a click does to one contour, by the selection mode, the toggle flag, whether
// the contour was hit and whether it was selected before.

#include <cstdint>
#include <vector>

#include "board/model/display/PCBDrawMode.h"

namespace board {
class TPCBBoardOutLine;
}

namespace board::pour {

enum class TClickAction { kNothing, kSelect, kDeselect, kKeepListed };

inline TClickAction ClickAction(std::int32_t mode, std::uint8_t toggle, bool hit, bool selected) {
  if (mode == 1) {
    if (toggle == 1) return selected ? TClickAction::kDeselect : TClickAction::kNothing;
    return selected ? TClickAction::kNothing : TClickAction::kSelect;
  }
  if (hit) {
    if (toggle == 1) return TClickAction::kSelect;
    return selected ? TClickAction::kDeselect : TClickAction::kSelect;
  }
  if (!selected) return TClickAction::kNothing;
  return toggle == 1 ? TClickAction::kDeselect : TClickAction::kKeepListed;
}

// Carries the action out on one contour: selecting highlights it and lists it,
// deselecting clears it, redraws it and refreshes its screen area, keeping lists it.
// Drawn in the display mode `display`. True when the contour was selected.
bool ApplyClick(TPCBBoardOutLine& contour, TClickAction action, std::vector<TPCBBoardOutLine*>& list,
                std::uint8_t display = dmFinal);

}  // namespace board::pour
