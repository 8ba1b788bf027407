#pragma once
// The two-leg path of an interactive line or track: from the start to the end
// point with one corner in the chosen corner mode and leg order, or an arc.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

constexpr std::uint8_t kCornerOrthogonal = 1;
constexpr std::uint8_t kCornerDiagonal = 2;
constexpr std::uint8_t kCornerDirect = 3;

class TCreatDrawFigData {
 public:
  void SetPoints(TPoint start, TPoint end, std::uint8_t legOrder, std::uint8_t cornerMode);
  // An arc from start to end leaving start tangent to previous->start (or by the
  // no-direction rule when previous equals start). False when none can be made.
  bool SetArc(TPoint previous, TPoint start, TPoint end, std::int32_t& radius);
  void Compute();
  void ComputeOrthogonal();
  void ComputeDiagonal();
  void ComputeDirect();

  TPoint Start{0, 0};
  TPoint End{0, 0};
  std::uint8_t CornerMode = 0;
  std::uint8_t LegOrder = 0;  // 1: vertical (orthogonal) or diagonal (diagonal mode) leg first
  TPoint Point1{0, 0};
  TPoint Point2{0, 0};  // the corner, or the end without one
  TPoint Point3{0, 0};  // the end, or the arc centre
  std::uint8_t HasCorner = 0;
};

}  // namespace board
