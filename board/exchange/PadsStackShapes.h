#pragma once
// The stack lines of PADS pad stacks and via styles, applied to a stack: the
// stack mode follows from how the shapes differ, and each target shape takes
// the kind and sizes of its line while keeping its own layer. No Qt.

#include <cstdint>
#include <vector>

#include "board/model/pads/Pan.h"

namespace board {

class TPadsIntake;
class TPadModule;
class TVia;

struct TPadsStackShape {
  std::int32_t Level = 0;  // -2 top, -1 inner layers, 0 bottom, else a PADS level
  TPan Pan;
};

// All shapes equal: Simple, taking the first. Fewer than four: Top-Middle-Bottom,
// top from the first, middle from the second, bottom from the third (the second
// when there are only two). Else Full Stack, placed by level, the inner-layer
// line copied onto every enabled mid layer. Nothing for an empty list.
void ApplyPadsStackShapes(const TPadsIntake& intake, const std::vector<TPadsStackShape>& shapes, TPadModule& stack);
// As above, but a Top-Middle-Bottom style's bottom always takes the second line.
void ApplyPadsStackShapes(const TPadsIntake& intake, const std::vector<TPadsStackShape>& shapes, TVia& via);

}  // namespace board
