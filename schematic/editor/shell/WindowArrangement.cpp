/*
 * Computes a rectangle for each window slot from the area left beside the dock, without touching a
 * window. The kind decides how width and height are split, and a slot's place is the origin plus
 * its column or row index times the cell size. Divided sizes come from Share and stepped positions
 * from Offset, which both widen to 64 bits before clamping to 32.
 */
#include "schematic/editor/shell/WindowArrangement.h"

#include <algorithm>

#include "platform/Numerics.h"

namespace schematic {

namespace {

// Round((span - reserve) / parts) - gap, carried in 64 bits.
std::int32_t Share(std::int64_t span, std::int64_t reserve, std::int32_t parts, std::int32_t gap) {
  // parts must not be zero, which the checks in ArrangeWindows and a column count starting at 1
  // ensure. Span 1020, reserve 20, two parts and gap 10 give 500 - 10 = 490.
  const platform::Extended share = static_cast<platform::Extended>(span - reserve) / parts;
  return platform::ClampToInt32(platform::Round(share) - gap);
}

std::int32_t Offset(std::int32_t origin, std::int32_t size, std::int32_t index) {
  return platform::ClampToInt32(static_cast<std::int64_t>(origin) + static_cast<std::int64_t>(size) * index);
}

}  // namespace

std::vector<TWindowPlace> ArrangeWindows(TArrangeKind kind, std::int32_t slotCount, std::int32_t visible,
                                         const TArrangeArea& area, std::int32_t fewestSlots) {
  std::vector<TWindowPlace> places;
  if (slotCount < std::max(fewestSlots, 1)) return places;
  const bool byVisible = kind == TArrangeKind::ArrangeHorizontally || kind == TArrangeKind::ArrangeVertically;
  // These two kinds divide by visible, so zero has to be turned away before the switch.
  if (byVisible && visible < 1) return places;
  const std::int64_t w = area.Width, h = area.Height, d = area.DockWidth;
  places.reserve(static_cast<std::size_t>(slotCount));
  switch (kind) {
    // The column count is the smallest number whose square reaches visible, and it divides the
    // height too. Five visible windows give 3, so slot 4 lands in column 1, row 1.
    case TArrangeKind::Tile: {
      // The grid is sized by the visible windows; every slot takes its cell.
      std::int32_t columns = 1;
      while (static_cast<std::int64_t>(columns) * columns < visible) ++columns;
      const std::int32_t width = Share(w - d, 20, columns, 10);
      const std::int32_t height = Share(h, 100, columns, 10);
      for (std::int32_t k = 0; k < slotCount; ++k)
        places.push_back({Offset(area.OriginLeft, width, k % columns), Offset(area.OriginTop, height, k / columns),
                          width, height});
      break;
    }
    case TArrangeKind::TileHorizontally: {
      const std::int32_t width = Share(w - d, 20, slotCount, 10);
      // The single row takes the full height less 110, the same reserve of 100 and gap of 10 that
      // Share subtracts for stacked windows.
      const std::int32_t height = platform::ClampToInt32(h - 110);
      for (std::int32_t k = 0; k < slotCount; ++k)
        places.push_back({Offset(area.OriginLeft, width, k), area.OriginTop, width, height});
      break;
    }
    case TArrangeKind::TileVertically: {
      const std::int32_t width = platform::ClampToInt32(w - d - 30);
      const std::int32_t height = Share(h, 100, slotCount, 10);
      for (std::int32_t k = 0; k < slotCount; ++k)
        places.push_back({area.OriginLeft, Offset(area.OriginTop, height, k), width, height});
      break;
    }
    case TArrangeKind::ArrangeHorizontally: {
      // The size follows visible but the position follows the slot index, so a hidden window still
      // uses up a place.
      const std::int32_t width = Share(w - d, 20, visible, 5);
      const std::int32_t height = platform::ClampToInt32(h - 100);
      const std::int32_t top = platform::ClampToInt32(static_cast<std::int64_t>(area.OriginTop) + 30);
      for (std::int32_t k = 0; k < slotCount; ++k) places.push_back({Offset(area.OriginLeft, width, k), top, width, height});
      break;
    }
    case TArrangeKind::ArrangeVertically: {
      const std::int32_t width = platform::ClampToInt32(w - d - 50);
      const std::int32_t height = Share(h, 100, visible, 5);
      for (std::int32_t k = 0; k < slotCount; ++k)
        places.push_back({area.OriginLeft, Offset(area.OriginTop, height, k), width, height});
      break;
    }
  }
  return places;
}

}  // namespace schematic
