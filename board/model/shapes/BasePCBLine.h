#pragma once
// End-point setters of the line primitive and its cached outline: the rectangle
// the line covers with its width. Setters store only changed values; none
// refreshes the Box or the Outline.

#include "board/model/shapes/DataPCBLine.h"
#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoTypes.h"

namespace board {

class TBasePCBLine : public TDataPCBLine {
 public:
  TBasePCBLine() = default;

  // The stored data, then the Outline (which keeps its points when the source's
  // Outline has none). Nothing for nil.
  void Assign(const TBasePCBLine* source);

  TPoint GetStartPoint() const { return {X1, Y1}; }
  TPoint GetEndPoint() const { return {X2, Y2}; }
  void SetStartPoint(const TPoint& point);
  void SetEndPoint(const TPoint& point);

  const TExtendPolygon& GetOutline() const { return Outline; }

 protected:
  TExtendPolygon Outline;  // the four corners as last built by UpdateOutline
};

}  // namespace board
