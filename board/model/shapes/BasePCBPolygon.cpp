/*
 * Copies a polygon with its edit vertex and both carried arrays, element by element, so the two
 * polygons share no array storage.
 */
#include "board/model/shapes/BasePCBPolygon.h"

namespace board {

void TBasePCBPolygon::Assign(const TBasePCBPolygon* source) {
  if (source == nullptr) return;
  AssignData(source);
  EditVertex = source->EditVertex;
  SecondPoints = source->SecondPoints;
  Pairs = source->Pairs;
}

void TBasePCBPolygon::SetEditVertex(std::int32_t vertex) {
  if (vertex != EditVertex) EditVertex = vertex;
}

}  // namespace board
