#pragma once
// Small helpers every model unit shares.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

// The store of the setters: writes the value only when it differs.
template <typename T, typename V>
void StoreChanged(T& field, const V& value) {
  if (field != value) field = value;
}

// Stores the point into its two fields when it differs from theirs; true when it did.
inline bool StoreChangedPoint(std::int32_t& x, std::int32_t& y, const TPoint& point) {
  if (point.X == x && point.Y == y) return false;
  x = point.X;
  y = point.Y;
  return true;
}

// Empties the list from the last entry to the first (an owning list frees them so).
template <class List>
void FreeEntriesLastToFirst(List& list) {
  while (!list.empty()) list.pop_back();
}

}  // namespace board
