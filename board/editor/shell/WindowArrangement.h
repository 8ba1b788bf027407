#pragma once
// Where the window arrangement commands put the document windows. The sizes come
// from the main window's width W and height H, the dock panel's width D and the
// arrangement origin (top T0, left L0) that the three tiling commands remember.
#include <cstdint>
#include <vector>

namespace board {

enum class TArrangeKind : std::uint8_t {
  Tile,                    // k by k grid, k the smallest with k*k >= n
  TileHorizontally,        // side by side
  TileVertically,          // one above the other
  ArrangeHorizontally,     // side by side, 30 pixels below the origin
  ArrangeVertically,       // one above the other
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

// Whether the command remembers the first window's place as the new origin.
bool ArrangeSetsOrigin(TArrangeKind kind);

// The places of `count` windows, in list order; none for a count of 0 or less.
// Halves of the divisions round to even.
std::vector<TWindowPlace> ArrangeWindows(TArrangeKind kind, std::int32_t count, const TArrangeArea& area);

}  // namespace board
