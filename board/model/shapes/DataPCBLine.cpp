/*
 * Copies a line into an existing object, keeping start and end in their stored order.
 */
#include "board/model/shapes/DataPCBLine.h"

namespace board {

void TDataPCBLine::AssignData(const TDataPCBLine* source) {
  if (source == nullptr) return;
  TLinePCBShape::Assign(source);
  X1 = source->X1;
  Y1 = source->Y1;
  X2 = source->X2;
  Y2 = source->Y2;
}

}  // namespace board
