#pragma once
// Stored fields of the polygon primitive: its vertices in order. The polygon
// closes from the last vertex back to the first, which is not repeated.
// Coordinates in 1/10000 mil.

#include <cstdint>
#include <vector>

#include "board/model/shapes/ClosePCBShape.h"
#include "geometry/GeoTypes.h"

namespace board {

class TDataPCBPolygon : public TClosePCBShape {
 public:
  // One vertex at the origin.
  TDataPCBPolygon();

  // On a changed count: stores it and resizes Points to it, new vertices (0, 0).
  // A negative count counts as 0.
  void SetPointCount(std::int32_t count);

  // The closed-shape part, the count and that many vertices. Nothing for nil.
  void AssignData(const TDataPCBPolygon* source);

  std::int32_t GetPointCount() const { return PointCount; }
  // The editor appends vertices with SetPointCount and writes them here directly.
  std::vector<TPoint>& GetPoints() { return Points; }
  const std::vector<TPoint>& GetPoints() const { return Points; }

 protected:
  // The vertices that the per-vertex edits walk: PointCount, never beyond Points.
  std::int32_t CountedVertices() const;

  std::int32_t PointCount = 0;
  std::vector<TPoint> Points;  // as long as PointCount unless written directly
};

}  // namespace board
