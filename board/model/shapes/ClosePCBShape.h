#pragma once
// Root of the closed primitives (circle, text, rectangle, polygon): adds the
// keep-out flag. A keep-out circle, rectangle or polygon is drawn without fill;
// the text keeps the flag but does not draw with it.

#include <cstdint>

#include "board/model/shapes/BasePCBShape.h"

namespace board {

class TClosePCBShape : public TBasePCBShape {
 public:
  TClosePCBShape() = default;

  std::uint8_t GetKeepout() const { return Keepout; }
  // Stores the value only when it differs.
  void SetKeepout(std::uint8_t value);

  // The base part (without Selected), then Keepout. Nothing for nil.
  void AssignClosed(const TClosePCBShape* source);

 protected:
  std::uint8_t Keepout = 0;  // 1 = keep-out shape
};

}  // namespace board
