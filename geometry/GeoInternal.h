#pragma once
// Helpers shared by the geometry library's units; not exported.

#include <cstdlib>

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

// A 64-bit intermediate stored into a 32-bit coordinate, wrapping as 32-bit
// integer arithmetic does (only reachable with coordinates far outside any board).
inline std::int32_t Store(std::int64_t v) { return static_cast<std::int32_t>(v); }

// A coordinate in mils (units / 10000), held as a double.
inline double Mil(std::int64_t v) { return static_cast<double>(static_cast<Extended>(v) / 10000.0L); }

inline GBool B(bool v) { return v ? 1 : 0; }

inline bool Same(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }

// A 32-bit coordinate difference, taken wider so it cannot overflow.
inline std::int64_t Diff(std::int32_t a, std::int32_t b) {
  return static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
}

// End snapping of computed crossing points: a point within 25 units of a segment
// or arc end becomes that end. Axis mode (one coordinate equal, the other within
// reach) is tried against every end in order before box mode (both within reach).
constexpr std::int64_t kSnapReach = 25;

inline void SnapToEnds(TPoint* x, const TPoint* ends, int count) {
  for (int i = 0; i < count; ++i) {
    const TPoint q = ends[i];
    if ((x->X == q.X && std::llabs(Diff(x->Y, q.Y)) <= kSnapReach) ||
        (x->Y == q.Y && std::llabs(Diff(x->X, q.X)) <= kSnapReach)) {
      *x = q;
      return;
    }
  }
  for (int i = 0; i < count; ++i) {
    const TPoint q = ends[i];
    if (std::llabs(Diff(x->X, q.X)) <= kSnapReach && std::llabs(Diff(x->Y, q.Y)) <= kSnapReach) {
      *x = q;
      return;
    }
  }
}

}  // namespace geo
