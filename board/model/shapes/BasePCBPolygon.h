#pragma once
// The polygon primitive's copying layer: the vertex being dragged and two
// arrays that are only carried along with the polygon.

#include <cstdint>
#include <vector>

#include "board/model/shapes/DataPCBPolygon.h"
#include "geometry/GeoTypes.h"

namespace board {

// An element of the polygon's pair array: two int32.
struct TPolygonPair {
  std::int32_t First;
  std::int32_t Second;
};

class TBasePCBPolygon : public TDataPCBPolygon {
 public:
  TBasePCBPolygon() = default;

  // The stored data, EditVertex and both carried arrays. Nothing for nil.
  void Assign(const TBasePCBPolygon* source);

  void SetEditVertex(std::int32_t vertex);
  std::int32_t GetEditVertex() const { return EditVertex; }

  // Filled by no operation of the polygon; copied by Assign.
  std::vector<TPoint>& GetSecondPoints() { return SecondPoints; }
  const std::vector<TPoint>& GetSecondPoints() const { return SecondPoints; }
  std::vector<TPolygonPair>& GetPairs() { return Pairs; }
  const std::vector<TPolygonPair>& GetPairs() const { return Pairs; }

 protected:
  std::vector<TPoint> SecondPoints;
  std::vector<TPolygonPair> Pairs;
  std::int32_t EditVertex = 0;  // 1-based vertex that the editor's drag moves; -1 none
};

}  // namespace board
