#pragma once
// A small polygon of world points (1/10000 mil) tagged with the layer, net and kind
// of the shape it outlines: primitives, pads and flying lines keep their outlines in
// one, nets hand lists of them to the rule checker, and the floating selection box
// draws them hatched while objects are moved.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TExtendPolygon {
 public:
  // Sets the count and resizes the points: new points are (0, 0), kept points stay.
  // A negative count is taken as 0.
  void SetPointCount(std::int32_t count);
  std::int32_t GetPointCount() const { return PointCount; }
  // Points are addressed from 1. SetPoint ignores an index outside 1..count; GetPoint
  // answers false for one and leaves `point` unchanged.
  void SetPoint(std::int32_t index, TPoint point);
  bool GetPoint(std::int32_t index, TPoint& point) const;
  const std::vector<TPoint>& GetPoints() const { return Points; }

  // Each stores only a different value.
  void SetShow(std::uint8_t value);
  void SetLayer(std::int16_t value);
  void SetNetID(std::int32_t value);
  void SetKind(std::uint8_t value);
  std::uint8_t GetShow() const { return Show; }
  std::int16_t GetLayer() const { return Layer; }
  std::int32_t GetNetID() const { return NetID; }
  std::uint8_t GetKind() const { return Kind; }

  // Copies the points and Show; Layer, NetID and Kind stay. Nothing for nil or a
  // source without points.
  void Assign(const TExtendPolygon* source);

  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Turns every point about (cx, cy); c and s are the cosine and sine of the angle.
  void Rotate(std::int32_t cx, std::int32_t cy, double c, double s);
  // Mirrors every point about the vertical line through the point.
  void Flip(TPoint about);
  // Least x, greatest y, greatest x, least y; `box` unchanged without points.
  void GetBox(TRect& box) const;

  // Draws the polygon in the selection colour on BufferCanvas (canvasSel 1) or
  // WindowCanvas, hatched or (hollow 1) clear, with the current view. The canvas
  // keeps that pen and brush. Nothing when hidden, empty, or without the canvas.
  void Draw(std::uint8_t canvasSel, std::uint8_t hollow) const;

 private:
  std::uint8_t Show = 1;     // 1 = Draw draws the polygon
  std::int16_t Layer = 0;    // layer code of the outlined shape
  std::int32_t PointCount = 0;
  std::int32_t NetID = 0;
  std::uint8_t Kind = 0;     // as its maker sets it; net copper: 1 line, 2 circle, 4 rectangle, 5 polygon
  std::vector<TPoint> Points;  // PointCount long
};

}  // namespace board
