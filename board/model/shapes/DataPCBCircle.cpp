/*
 * Copies a circle into an existing object field by field, with no check on the radius.
 */
#include "board/model/shapes/DataPCBCircle.h"

namespace board {

void TDataPCBCircle::AssignData(const TDataPCBCircle* source) {
  if (source == nullptr) return;
  AssignClosed(source);
  CenterX = source->CenterX;
  CenterY = source->CenterY;
  Radius = source->Radius;
}

}  // namespace board
