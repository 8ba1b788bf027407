#pragma once
// Stored part of the circle primitive: centre and radius, in coordinate units.

#include <cstdint>

#include "board/model/shapes/ClosePCBShape.h"

namespace board {

class TDataPCBCircle : public TClosePCBShape {
 public:
  TDataPCBCircle() = default;

  std::int32_t GetCenterX() const { return CenterX; }
  std::int32_t GetCenterY() const { return CenterY; }
  TPoint GetCenter() const { return {CenterX, CenterY}; }
  std::int32_t GetRadius() const { return Radius; }

  // The closed-shape part, then centre and radius. Nothing for nil.
  void AssignData(const TDataPCBCircle* source);

 protected:
  std::int32_t CenterX = 0;
  std::int32_t CenterY = 0;
  std::int32_t Radius = 0;
};

}  // namespace board
