#pragma once
// Where the Windows menu's arrangements put the document windows, from the main
// window's width W and height H, the dock's width D and the arrangement origin.
// Plain numbers; the main window applies them.
#include <cstdint>
#include <vector>

namespace schematic {

enum class TArrangeKind : std::uint8_t {
  Tile,                  // a grid of c columns, c * c at least the visible windows
  TileHorizontally,      // side by side
  TileVertically,        // stacked
  ArrangeHorizontally,   // side by side, 30 pixels below the origin
  ArrangeVertically,     // stacked
};

struct TWindowPlace {
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TWindowPlace&) const = default;
};

struct TArrangeArea {
  std::int32_t Width = 0;       // W
  std::int32_t Height = 0;      // H
  std::int32_t DockWidth = 0;   // D
  std::int32_t OriginTop = 0;
  std::int32_t OriginLeft = 0;
};

// The places of the `slotCount` windows in slot order, `visible` of them shown.
// None when there are fewer than `fewestSlots` slots, or for the two "Arrange All"
// kinds when no window is visible. The origin must already be the one the kind
// sets. Halves of the divisions go to the even neighbour.
std::vector<TWindowPlace> ArrangeWindows(TArrangeKind kind, std::int32_t slotCount, std::int32_t visible,
                                         const TArrangeArea& area, std::int32_t fewestSlots = 2);

}  // namespace schematic
