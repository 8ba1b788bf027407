#pragma once
// Helpers shared by the geometry library's units; not exported.

#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"

namespace geo {

using platform::Extended;

// The library's own pi, eleven decimals, and the fixed angles taken from it.
constexpr Extended kPi = 3.14159265357L;
constexpr Extended kPiQuarter = 0.7853981633925L;
constexpr Extended kPiThreeQuarters = 2.3561944901775L;
constexpr Extended kPiFiveQuarters = 3.9269908169625L;
constexpr Extended kPiSevenQuarters = 5.4977871437475L;

inline Extended DegToRad(Extended degrees) { return degrees * kPi / 180.0L; }
inline Extended RadToDeg(Extended radians) { return radians * 180.0L / kPi; }

// Every conversion of a real to a coordinate: Round, halves to even, stored in 32 bits.
inline std::int32_t RoundCoord(Extended value) { return platform::RoundToInt(value); }

// A 32-bit coordinate difference, taken wider so it cannot overflow.
inline std::int64_t Diff(std::int32_t a, std::int32_t b) {
  return static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
}

}  // namespace geo
