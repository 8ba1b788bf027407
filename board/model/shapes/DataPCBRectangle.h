#pragma once
// Stored fields of the rectangle primitive: a rectangle at any angle kept as its
// rotation and all four corners. Coordinates in 1/10000 mil, angles in 1/10000
// degree. Going round the rectangle the corners follow in the order 1, 3, 2, 4;
// in the rectangle's own (unrotated) frame corner 3 has corner 1's x and corner
// 2's y, corner 4 corner 2's x and corner 1's y.

#include <cstdint>

#include "board/model/shapes/ClosePCBShape.h"
#include "geometry/GeoTypes.h"

namespace board {

class TDataPCBRectangle : public TClosePCBShape {
 public:
  TDataPCBRectangle() = default;

  // Stores a changed angle, then takes 3600000 off while it is 3600000 or more;
  // a negative angle is kept as it is.
  void SetRotation(std::int32_t angle);

  // The closed-shape part and the nine fields. Nothing for nil.
  void AssignData(const TDataPCBRectangle* source);

  std::int32_t GetRotation() const { return Rotation; }
  TPoint GetCorner1() const { return {Corner1X, Corner1Y}; }
  TPoint GetCorner2() const { return {Corner2X, Corner2Y}; }
  TPoint GetCorner3() const { return {Corner3X, Corner3Y}; }
  TPoint GetCorner4() const { return {Corner4X, Corner4Y}; }

 protected:
  std::int32_t Rotation = 0;
  std::int32_t Corner1X = 0;  // the anchor
  std::int32_t Corner1Y = 0;
  std::int32_t Corner2X = 0;  // opposite corner 1
  std::int32_t Corner2Y = 0;
  std::int32_t Corner3X = 0;
  std::int32_t Corner3Y = 0;
  std::int32_t Corner4X = 0;
  std::int32_t Corner4Y = 0;
};

}  // namespace board
