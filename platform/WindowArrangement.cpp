/*
 * Computes window rectangles without touching a window. PlaceArrangedWindows derives one common
 * size from the area and the window count, then steps each slot from the origin by that size.
 * FitIntoArea takes such a list and moves or shrinks it as a block into a smaller area, handling
 * each axis by itself.
 */
#include "platform/WindowArrangement.h"

#include <algorithm>
#include <limits>

#include "platform/Numerics.h"

namespace platform {

namespace {

// Round((span - reserve) / parts) - gap, in 64 bits so that no size overflows.
std::int32_t Share(std::int64_t span, std::int64_t reserve, std::int32_t parts, std::int32_t gap) {
  // The gap comes off after rounding: a span of 1045, a reserve of 20, 2 parts and a gap of 10
  // give 512.5, rounded to 512, then 502.
  const Extended share = static_cast<Extended>(span - reserve) / parts;
  return ClampToInt32(Round(share) - gap);
}

std::int32_t Offset(std::int32_t origin, std::int32_t size, std::int32_t index) {
  return ClampToInt32(static_cast<std::int64_t>(origin) + static_cast<std::int64_t>(size) * index);
}

}  // namespace

std::vector<TWindowPlace> PlaceArrangedWindows(TArrangeKind kind, std::int32_t slots, std::int32_t shown,
                                         const TArrangeArea& area) {
  std::vector<TWindowPlace> places;
  if (slots <= 0) return places;
  const std::int64_t w = area.Width, h = area.Height, d = area.DockWidth;
  places.reserve(static_cast<std::size_t>(slots));
  switch (kind) {
    case TArrangeKind::Tile: {
      // Five shown windows give 3 columns, as 2 * 2 is below 5 and 3 * 3 is not; slot 4 then lands
      // in column 1, row 1. Starting at 1 keeps the divisor above zero even when none is shown.
      std::int32_t columns = 1;
      while (static_cast<std::int64_t>(columns) * columns < shown) ++columns;
      const std::int32_t width = Share(w - d, 20, columns, 10);
      const std::int32_t height = Share(h, 100, columns, 10);
      for (std::int32_t k = 0; k < slots; ++k)
        places.push_back({Offset(area.OriginLeft, width, k % columns), Offset(area.OriginTop, height, k / columns),
                          width, height});
      break;
    }
    case TArrangeKind::TileHorizontally: {
      const std::int32_t width = Share(w - d, 20, slots, 10);
      const std::int32_t height = ClampToInt32(h - 110);
      for (std::int32_t k = 0; k < slots; ++k)
        places.push_back({Offset(area.OriginLeft, width, k), area.OriginTop, width, height});
      break;
    }
    case TArrangeKind::TileVertically: {
      const std::int32_t width = ClampToInt32(w - d - 30);
      const std::int32_t height = Share(h, 100, slots, 10);
      for (std::int32_t k = 0; k < slots; ++k)
        places.push_back({area.OriginLeft, Offset(area.OriginTop, height, k), width, height});
      break;
    }
    case TArrangeKind::ArrangeHorizontally: {
      // `shown` is the divisor below, so zero must leave here. Places are still made for each
      // slot, and those beyond `shown` run on past the shared-out width.
      if (shown < 1) return {};
      const std::int32_t width = Share(w - d, 20, shown, 5);
      const std::int32_t height = ClampToInt32(h - 100);
      const std::int32_t top = ClampToInt32(static_cast<std::int64_t>(area.OriginTop) + 30);
      for (std::int32_t k = 0; k < slots; ++k) places.push_back({Offset(area.OriginLeft, width, k), top, width, height});
      break;
    }
    case TArrangeKind::ArrangeVertically: {
      // The same guard for the division of the height; slots beyond `shown` continue downwards.
      if (shown < 1) return {};
      const std::int32_t width = ClampToInt32(w - d - 50);
      const std::int32_t height = Share(h, 100, shown, 5);
      for (std::int32_t k = 0; k < slots; ++k)
        places.push_back({area.OriginLeft, Offset(area.OriginTop, height, k), width, height});
      break;
    }
  }
  return places;
}

std::vector<TWindowPlace> FitIntoArea(std::vector<TWindowPlace> places, std::int32_t width, std::int32_t height) {
  // With no places, `low` and `high` would keep their extreme starting values and their difference
  // would overflow.
  if (places.empty()) return places;
  // Works on one axis through member pointers. The two axes may be scaled by different factors, so
  // a window's proportions can change.
  const auto fit = [&places](std::int32_t TWindowPlace::*start, std::int32_t TWindowPlace::*size, std::int32_t room) {
    room = std::max(room, 0);
    std::int64_t low = std::numeric_limits<std::int64_t>::max(), high = std::numeric_limits<std::int64_t>::min();
    for (TWindowPlace& place : places) {
      // Negative sizes are raised first, so that no window's far edge lies before its start when
      // `high` is taken.
      place.*size = std::max(place.*size, 0);
      low = std::min<std::int64_t>(low, place.*start);
      high = std::max(high, std::int64_t{place.*start} + place.*size);
    }
    const std::int64_t span = high - low;
    if (span <= room) {
      // The smallest move that brings the block inside. With room 500 and span 300, a low of -50
      // moves by 50 and a low of 400 by -200; a block already inside stays put. The test above
      // keeps the upper bound from falling below 0.
      const std::int64_t shift = std::clamp<std::int64_t>(low, 0, room - span) - low;
      for (TWindowPlace& place : places) place.*start = static_cast<std::int32_t>(place.*start + shift);
      return;
    }
    for (TWindowPlace& place : places) {
      // In long double: an edge's offset times the room may pass 64 bits.
      const auto scaled = [&](std::int64_t offset) {
        return static_cast<std::int64_t>(static_cast<long double>(offset) * room / static_cast<long double>(span));
      };
      // Both edges are scaled and the size is their difference, so windows that touched still
      // touch despite the truncation. Windows at 100 and 500, each 400 wide, span 800; in a room
      // of 600 they become 0 to 300 and 300 to 600.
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

}  // namespace platform
