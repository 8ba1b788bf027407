#include "board/editor/shell/WindowArrangement.h"

#include "platform/Numerics.h"

namespace board {

namespace {

// Round((span - reserve) / parts) - gap, in 64 bits so that no size overflows.
std::int32_t Share(std::int64_t span, std::int64_t reserve, std::int32_t parts, std::int32_t gap) {
  const platform::Extended share = static_cast<platform::Extended>(span - reserve) / parts;
  return platform::ClampToInt32(platform::Round(share) - gap);
}

std::int32_t Offset(std::int32_t origin, std::int32_t size, std::int32_t index) {
  return platform::ClampToInt32(static_cast<std::int64_t>(origin) + static_cast<std::int64_t>(size) * index);
}

}  // namespace

bool ArrangeSetsOrigin(TArrangeKind kind) {
  return kind == TArrangeKind::Tile || kind == TArrangeKind::TileHorizontally || kind == TArrangeKind::TileVertically;
}

std::vector<TWindowPlace> ArrangeWindows(TArrangeKind kind, std::int32_t count, const TArrangeArea& area) {
  std::vector<TWindowPlace> places;
  if (count <= 0) return places;
  const std::int64_t w = area.Width, h = area.Height, d = area.DockWidth;
  places.reserve(static_cast<std::size_t>(count));
  switch (kind) {
    case TArrangeKind::Tile: {
      std::int32_t k = 1;
      while (static_cast<std::int64_t>(k) * k < count) ++k;
      const std::int32_t width = Share(w - d, 20, k, 10);
      const std::int32_t height = Share(h, 100, k, 10);
      for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t column = i % k, row = i / k;
        places.push_back({Offset(area.OriginLeft, width, column), Offset(area.OriginTop, height, row), width, height});
      }
      break;
    }
    case TArrangeKind::TileHorizontally: {
      const std::int32_t width = Share(w - d, 20, count, 10);
      const std::int32_t height = platform::ClampToInt32(h - 110);
      for (std::int32_t i = 0; i < count; ++i)
        places.push_back({Offset(area.OriginLeft, width, i), area.OriginTop, width, height});
      break;
    }
    case TArrangeKind::TileVertically: {
      const std::int32_t width = platform::ClampToInt32(w - d - 30);
      const std::int32_t height = Share(h, 100, count, 10);
      for (std::int32_t i = 0; i < count; ++i)
        places.push_back({area.OriginLeft, Offset(area.OriginTop, height, i), width, height});
      break;
    }
    case TArrangeKind::ArrangeHorizontally: {
      const std::int32_t width = Share(w - d, 20, count, 5);
      const std::int32_t height = platform::ClampToInt32(h - 100);
      const std::int32_t top = platform::ClampToInt32(static_cast<std::int64_t>(area.OriginTop) + 30);
      for (std::int32_t i = 0; i < count; ++i) places.push_back({Offset(area.OriginLeft, width, i), top, width, height});
      break;
    }
    case TArrangeKind::ArrangeVertically: {
      const std::int32_t width = platform::ClampToInt32(w - d - 50);
      const std::int32_t height = Share(h, 100, count, 5);
      for (std::int32_t i = 0; i < count; ++i)
        places.push_back({area.OriginLeft, Offset(area.OriginTop, height, i), width, height});
      break;
    }
  }
  return places;
}

}  // namespace board
