#pragma once
// The current drawing area: four process-wide references to the bounds of the area
// being drawn (left the smallest x, right the largest x, top the largest y, bottom
// the smallest y, in world units), against which every Draw of the schematic objects
// culls. Whoever draws registers its own four integers (an editing frame its visible
// area) before it draws; code that draws elsewhere saves the references, registers
// its own and puts the saved ones back. Window thread only.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace schematic {

struct TDrawAreaRefs {
  std::int32_t* Left = nullptr;
  std::int32_t* Right = nullptr;
  std::int32_t* Top = nullptr;
  std::int32_t* Bottom = nullptr;
};

// Makes the four references point at the given integers, which must outlive their
// registration. Any nil reference leaves the area unregistered.
void SetDrawAreaRefs(std::int32_t* left, std::int32_t* right, std::int32_t* top, std::int32_t* bottom);
void SetDrawAreaRefs(const TDrawAreaRefs& refs);
// The references as registered, so that a caller can put them back.
TDrawAreaRefs GetDrawAreaRefs();
// Writes the four values through the references. While none are registered, the
// values go to an area of this module's own, which is registered.
void SetDrawArea(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
// Fills `rect` from the referenced integers; false, leaving `rect` alone, while no
// area is registered.
bool GetDrawArea(TRect& rect);

// Registers this module's own area and sets it to the rectangle (Top the larger y):
// for callers that keep no fields of their own.
void SetDrawWindowRect(const TRect& rect);
// Unregisters the area; from then on nothing is culled.
void ClearDrawWindowRect();

// Whether a world box shares an area with the drawing area (boxes that only touch
// it along an edge do not); true while no area is registered.
bool IsInDrawWindow(const TRect& box);

}  // namespace schematic
