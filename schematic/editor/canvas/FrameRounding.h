#pragma once
// The rounding the frame's view arithmetic uses: to the nearest integer, halves
// to the even neighbour.
#include <cstdint>

#include "platform/Numerics.h"

namespace schematic::frame {

inline std::int32_t RoundInt(platform::Extended value) { return static_cast<std::int32_t>(platform::Round(value)); }

// A value moved to the nearest multiple of the step, halves to the even multiple;
// a step of 0 leaves it.
inline std::int32_t SnapTo(std::int32_t value, std::int32_t step) {
  if (step == 0) return value;
  return static_cast<std::int32_t>(platform::Round(static_cast<platform::Extended>(value) / step) * step);
}

// The canvas colour under the sheet (the button face).
inline constexpr std::uint32_t kButtonFace = 0xFFF0F0F0;

}  // namespace schematic::frame
