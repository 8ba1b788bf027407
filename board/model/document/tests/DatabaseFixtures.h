#pragma once
// Shapes the database tests build boards from.

#include "board/model/shapes/PCBLine.h"

namespace board {
namespace {

// A line of width 10000 from a to b on the layer, its outline built.
inline TPCBLine LineOn(std::int32_t layer, TPoint a, TPoint b) {
  TPCBLine line;
  line.SetLayer(layer);
  line.SetStartPoint(a);
  line.SetEndPoint(b);
  line.SetWidth(10000);
  line.UpdateOutline();
  return line;
}

}  // namespace
}  // namespace board
