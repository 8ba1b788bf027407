#pragma once
// The cursor position as the status bar shows it, in the library's display unit.

#include <cstdint>
#include <string>

#include "geometry/GeoTypes.h"

namespace symvar {

class TSymvarOption;

// "X: 10mil Y: -20mil Grids: 10mil" with snap on (the values snapped to the grid in
// display units), "X: 14.9mil Y: 3mil" with snap off. Options with no unit system
// show the world units as they are ("X: 149000 Y: 0"), and a snap grid of 0 or less
// shows the position unsnapped without the grid.
std::string CursorStatusText(const TSymvarOption& option, TPoint world);

}  // namespace symvar
