#pragma once
// Shapes the database tests build boards from.

#include <algorithm>
#include <cstdint>
#include <string>

#include "board/model/display/Layer.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBLine.h"
#include "platform/RecordingCanvas.h"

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

// Appends the four sides of the box with corners a and b to the contour.
inline void Rectangle(TPCBBoardOutLine& contour, TPoint a, TPoint b) {
  const TPoint corners[4] = {{a.X, a.Y}, {b.X, a.Y}, {b.X, b.Y}, {a.X, b.Y}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(corners[i]);
    side.SetEndPoint(corners[(i + 1) % 4]);
    contour.AddLine(&side);
  }
}

// How many times the canvas took a pen of the colour.
inline std::int64_t PensOf(const platform::RecordingCanvas& canvas, TColorValue colour) {
  const std::string pen = "Pen " + std::to_string(colour) + " ";
  return std::count_if(canvas.Lines().begin(), canvas.Lines().end(),
                       [&](const std::string& line) { return line.rfind(pen, 0) == 0; });
}

}  // namespace
}  // namespace board
