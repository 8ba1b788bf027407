#pragma once
// Geometry setters of the circle primitive and its two cached outlines: the
// square around the circle and the polygon that stands for it in Gerber output.
// Setters store only changed values; none refreshes the Box or the caches.

#include <cstdint>
#include <vector>

#include "board/model/shapes/DataPCBCircle.h"
#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoTypes.h"

namespace board {

class TBasePCBCircle : public TDataPCBCircle {
 public:
  TBasePCBCircle() = default;

  // 0 is accepted.
  void SetRadius(std::int32_t radius);
  // The distance of the point from the centre, rounded, always stored; returned.
  std::int32_t SetRadiusByPoint(const TPoint& point);
  // Centre and radius 0.
  void Reset();
  void SetCenter(const TPoint& point);

  // The stored data, Points, and the Outline (which keeps its points when the
  // source's Outline has none). Nothing for nil.
  void Assign(const TBasePCBCircle* source);

  const TExtendPolygon& GetOutline() const { return Outline; }
  const std::vector<TPoint>& GetPoints() const { return Points; }

 protected:
  TExtendPolygon Outline;      // the square around the circle as last built by UpdateOutline
  std::vector<TPoint> Points;  // the closed polygon as last built by UpdatePoints
};

}  // namespace board
