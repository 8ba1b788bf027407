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

using platform::FitIntoArea;

}  // namespace board
