#pragma once
// The grab handles of the single selected object (TPcbDrawRect): small squares at
// the object's handle points, drawn on the window. The frame owns one; the handle
// drags fill and draw it.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

namespace board {

class TSchPCBView;

class TPcbDrawRect {
 public:
  // Side of a handle square, pixels.
  static constexpr std::int32_t kHandleSize = 7;

  void Clear() { Handles.clear(); }
  void AddHandle(TPoint point) { Handles.push_back(point); }
  const std::vector<TPoint>& GetHandles() const { return Handles; }

  // The marks of the edit handles, at board points, on the frame's canvas
  // through its view (a canvas row is the view's client height minus its screen
  // y). The pen is left solid and one pixel wide.
  // A dotted line of width 1 between the two points.
  static void DrawDottedLine(TPoint from, TPoint to, platform::TColor colour, const TSchPCBView& view,
                             platform::Canvas& canvas);
  // A circle outline of 8 pixels' diameter around the point.
  static void DrawCircleMark(TPoint point, platform::TColor colour, const TSchPCBView& view, platform::Canvas& canvas);
  // A filled square of the same box.
  static void DrawSquareMark(TPoint point, platform::TColor colour, const TSchPCBView& view, platform::Canvas& canvas);
  // A cross of two lines 7 pixels each way from the point.
  static void DrawCrossMark(TPoint point, platform::TColor colour, const TSchPCBView& view, platform::Canvas& canvas);

 private:
  std::vector<TPoint> Handles;  // board points
};

}  // namespace board
