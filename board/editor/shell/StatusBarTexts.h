#pragma once
// The three status-bar texts of a document window for the board cursor: the
// snapped position, the snap grid, and the measure tool's distances.
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/GeoTypes.h"

namespace board {

struct TStatusBarTexts {
  std::string Position;  // panel 0
  std::string Grids;     // panel 1
  std::string Measure;   // panel 2, empty unless the measure tool holds two points
};

struct TMeasureSpan {
  TPoint Start;
  TPoint End;
};

// `unitIsMil`: the board's display unit is mil (10000 board units per mil, 3
// decimals) rather than millimetre (393700 per mm, 4 decimals). The shown position
// is snapped to the grid in display units; a snap step of 0 or less leaves that
// coordinate unsnapped, never dividing by it.
TStatusBarTexts BuildStatusBarTexts(bool unitIsMil, std::int32_t snapX, std::int32_t snapY, TPoint cursor,
                                    const std::optional<TMeasureSpan>& measure);

// A value rounded to `decimals` places, halves to even, written without trailing
// zeros (and without a point when nothing follows it).
std::string FormatStatusNumber(long double value, int decimals);

}  // namespace board
