/*
 * Stores the keep-out flag of closed shapes and copies it along with the base part of a shape.
 */
#include "board/model/shapes/ClosePCBShape.h"

namespace board {

void TClosePCBShape::SetKeepout(std::uint8_t value) {
  if (Keepout != value) Keepout = value;
}

void TClosePCBShape::AssignClosed(const TClosePCBShape* source) {
  if (source == nullptr) return;
  TBasePCBShape::Assign(source);
  Keepout = source->Keepout;
}

}  // namespace board
