#pragma once
// Stored part of the line primitive: its two end points, in coordinate units;
// the width is the line shape's.

#include <cstdint>

#include "board/model/shapes/BasePCBShape.h"

namespace board {

class TDataPCBLine : public TLinePCBShape {
 public:
  TDataPCBLine() = default;

  std::int32_t GetX1() const { return X1; }
  std::int32_t GetY1() const { return Y1; }
  std::int32_t GetX2() const { return X2; }
  std::int32_t GetY2() const { return Y2; }

  // The line-shape part (without Selected), then both end points. Nothing for nil.
  void AssignData(const TDataPCBLine* source);

 protected:
  std::int32_t X1 = 0;  // start
  std::int32_t Y1 = 0;
  std::int32_t X2 = 0;  // end
  std::int32_t Y2 = 0;
};

}  // namespace board
