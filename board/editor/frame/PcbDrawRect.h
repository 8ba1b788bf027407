#pragma once
// The grab handles of the single selected object (TPcbDrawRect): small squares at
// the object's handle points, drawn on the window. The frame owns one; the handle
// drags fill and draw it.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TPcbDrawRect {
 public:
  // Side of a handle square, pixels.
  static constexpr std::int32_t kHandleSize = 7;

  void Clear() { Handles.clear(); }
  void AddHandle(TPoint point) { Handles.push_back(point); }
  const std::vector<TPoint>& GetHandles() const { return Handles; }

 private:
  std::vector<TPoint> Handles;  // board points
};

}  // namespace board
