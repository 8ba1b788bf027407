#pragma once
// Many point-in-polygon questions against one closed point list, answered as
// IsPiontInPolygon answers them (a point on an edge is inside; the ray runs from 10
// units left of the polygon) but looking only at the edges near the point's y: the
// edges are bucketed by the rows their y extent (widened by the on-line tolerance)
// spans.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board::pour {

class TPolygonProbe {
 public:
  // `closed` is a closed point list (last point equal to the first).
  explicit TPolygonProbe(std::vector<TPoint> closed);
  bool Contains(TPoint point) const;

 private:
  std::vector<TPoint> Points;
  std::int32_t RayX = 0;
  std::int64_t Bottom = 0, Row = 1;
  std::vector<std::int32_t> RowStart;  // edges of row r: Edges[RowStart[r] .. RowStart[r + 1])
  std::vector<std::int32_t> Edges;
};

}  // namespace board::pour
