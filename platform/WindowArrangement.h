#pragma once
// Where the window arrangement commands of the editors put the document windows.
// The sizes come from the main window's width W and height H, the dock panel's
// width D and the arrangement origin (top T0, left L0). Plain numbers; each main
// window applies them.
#include <cstdint>
#include <vector>

namespace platform {

enum class TArrangeKind : std::uint8_t {
  Tile,                 // a grid of k columns, k the smallest with k*k at least the shown windows
  TileHorizontally,     // side by side
  TileVertically,       // one above the other
  ArrangeHorizontally,  // side by side, 30 pixels below the origin
  ArrangeVertically,    // one above the other
};

struct TWindowPlace {
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TWindowPlace&) const = default;
};

struct TArrangeArea {
  std::int32_t Width = 0;       // W
  std::int32_t Height = 0;      // H
  std::int32_t DockWidth = 0;   // D
  std::int32_t OriginTop = 0;   // T0
  std::int32_t OriginLeft = 0;  // L0
};

// The places of `slots` windows in slot order, none for no slots. The tile grid
// and the two "Arrange" kinds divide the area by the `shown` windows, the two
// "Tile" rows and columns by the slots. Halves of the divisions round to even;
// every size is carried in 64 bits and clamped to 32.
std::vector<TWindowPlace> PlaceArrangedWindows(TArrangeKind kind, std::int32_t slots, std::int32_t shown,
                                         const TArrangeArea& area);

// The places moved, as one block, into an area of `width` by `height` from
// (0, 0): a block wider or taller than the area is shrunk into it, every edge
// in proportion, so the windows neither leave the area nor overlap more than
// they did. Sizes below 0 count as 0. Every editor fits its arrangement into
// its document area's viewport so: the sizes above come from the main window,
// which is larger.
std::vector<TWindowPlace> FitIntoArea(std::vector<TWindowPlace> places, std::int32_t width, std::int32_t height);

}  // namespace platform
