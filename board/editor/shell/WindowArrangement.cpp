#include "board/editor/shell/WindowArrangement.h"

#include <algorithm>
#include <limits>

namespace board {

bool ArrangeSetsOrigin(TArrangeKind kind) {
  return kind == TArrangeKind::Tile || kind == TArrangeKind::TileHorizontally || kind == TArrangeKind::TileVertically;
}

std::vector<TWindowPlace> FitIntoArea(std::vector<TWindowPlace> places, std::int32_t width, std::int32_t height) {
  if (places.empty()) return places;
  const auto fit = [&places](std::int32_t TWindowPlace::*start, std::int32_t TWindowPlace::*size, std::int32_t room) {
    room = std::max(room, 0);
    std::int64_t low = std::numeric_limits<std::int64_t>::max(), high = std::numeric_limits<std::int64_t>::min();
    for (TWindowPlace& place : places) {
      place.*size = std::max(place.*size, 0);
      low = std::min<std::int64_t>(low, place.*start);
      high = std::max(high, std::int64_t{place.*start} + place.*size);
    }
    const std::int64_t span = high - low;
    if (span <= room) {
      const std::int64_t shift = std::clamp<std::int64_t>(low, 0, room - span) - low;
      for (TWindowPlace& place : places) place.*start = static_cast<std::int32_t>(place.*start + shift);
      return;
    }
    for (TWindowPlace& place : places) {
      // In long double: an edge's offset times the room may pass 64 bits.
      const auto scaled = [&](std::int64_t offset) {
        return static_cast<std::int64_t>(static_cast<long double>(offset) * room / static_cast<long double>(span));
      };
      const std::int64_t first = scaled(place.*start - low);
      const std::int64_t last = scaled(std::int64_t{place.*start} + place.*size - low);
      place.*start = static_cast<std::int32_t>(first);
      place.*size = static_cast<std::int32_t>(last - first);
    }
  };
  fit(&TWindowPlace::Left, &TWindowPlace::Width, width);
  fit(&TWindowPlace::Top, &TWindowPlace::Height, height);
  return places;
}

}  // namespace board
