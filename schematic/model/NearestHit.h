#pragma once
// The nearest of several hot spots that reach a point: candidates are offered in
// their search order, and one is kept only when it lies strictly nearer to the
// point than every one before it, so the first of equally near ones stays.
//
// Model only: no Qt.
#include <cstdint>

#include "geometry/GeoTypes.h"

namespace schematic {

class TNearestHit {
 public:
  explicit TNearestHit(const TPoint& from) : From(from) {}
  // True when the hot spot at `at` is the nearest so far.
  bool Offer(const TPoint& at) {
    const std::int64_t dx = std::int64_t{at.X} - From.X, dy = std::int64_t{at.Y} - From.Y;
    const std::int64_t distance = dx * dx + dy * dy;
    if (Best >= 0 && distance >= Best) return false;
    Best = distance;
    Nearest = at;
    return true;
  }
  bool Found() const { return Best >= 0; }
  const TPoint& At() const { return Nearest; }

 private:
  TPoint From;
  TPoint Nearest{0, 0};
  std::int64_t Best = -1;
};

}  // namespace schematic
