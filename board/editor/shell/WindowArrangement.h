#pragma once
// Where the board editor's window arrangement commands put the document windows:
// the editors' shared arithmetic with every window shown.
#include <cstdint>
#include <vector>

#include "platform/WindowArrangement.h"

namespace board {

using platform::TArrangeArea;
using platform::TArrangeKind;
using platform::TWindowPlace;

// Whether the command remembers the first window's place as the new origin.
bool ArrangeSetsOrigin(TArrangeKind kind);

// The places of `count` windows, in list order; none for a count of 0 or less.
inline std::vector<TWindowPlace> ArrangeWindows(TArrangeKind kind, std::int32_t count, const TArrangeArea& area) {
  return platform::PlaceArrangedWindows(kind, count, count, area);
}

// The places moved, as one block, into an area of `width` by `height` from
// (0, 0): a block wider or taller than the area is shrunk into it, every edge
// in proportion, so the windows neither leave the area nor overlap more than
// they did. Sizes below 0 count as 0.
std::vector<TWindowPlace> FitIntoArea(std::vector<TWindowPlace> places, std::int32_t width, std::int32_t height);

}  // namespace board
