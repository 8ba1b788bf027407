#pragma once
// The drawing window: the world rectangle (Top the larger y) that the active sheet
// frame shows. The frame registers it before it draws; every Draw of the schematic
// objects culls against it. Process-wide, read and written on the window thread only.

#include "geometry/GeoTypes.h"

namespace schematic {

void SetDrawWindowRect(const TRect& rect);
// Forgets the window; from then on nothing is culled.
void ClearDrawWindowRect();
// False, leaving `rect` alone, while no window is registered.
bool GetDrawWindowRect(TRect& rect);

// Whether a world box shares an area with the drawing window (boxes that only touch
// it along an edge do not); true while no window is registered.
bool IsInDrawWindow(const TRect& box);

}  // namespace schematic
