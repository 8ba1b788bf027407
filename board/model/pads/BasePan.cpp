/*
 * Changes, copies and compares the stored fields of a pad shape.
 */
#include "board/model/pads/BasePan.h"

namespace board {

void TBasePan::SetLayer(std::int32_t code) {
  if (Layer != code) Layer = code;
}

void TBasePan::SetShape(std::uint8_t kind) {
  if (Shape != kind) Shape = kind;
}

void TBasePan::AssignBase(const TBasePan* source) {
  if (source == nullptr) return;
  Layer = source->Layer;
  XSize = source->XSize;
  YSize = source->YSize;
  Shape = source->Shape;
}

bool TBasePan::IsSameShape(const TBasePan* a, const TBasePan* b) {
  // Two nil shapes do not count as the same either, so true also tells the caller that both shapes
  // exist.
  if (a == nullptr || b == nullptr) return false;
  return a->Shape == b->Shape && a->XSize == b->XSize && a->YSize == b->YSize;
}

}  // namespace board
