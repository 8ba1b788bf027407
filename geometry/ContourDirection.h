#pragma once
// Whether a direction leaving a contour vertex lies within the contour's angle there.

#include "geometry/GeoTypes.h"

// A and N are the vertex's neighbours, V the vertex, P the test point.
GEOMIRA_API GBool IsLineInOtherObject(std::int32_t ax, std::int32_t ay, std::int32_t vx, std::int32_t vy,
                                      std::int32_t px, std::int32_t py, std::int32_t nx, std::int32_t ny);
