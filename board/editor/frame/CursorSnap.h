#pragma once
// Snapping the board cursor of a frame to electrical points: pad and via
// centres, points on track segments and on copper and free lines, within the
// electrical-grid range.

#include <cstdint>

#include "board/model/document/BrevanDatabase.h"
#include "geometry/GeoTypes.h"

namespace board {

class TTrack;

// What an electrical snap hit: none, a via, pad or track-segment point, or a
// point of a copper or free line.
enum : std::uint8_t { kElecHitNone = 0, kElecHitFigure = 1, kElecHitLine = 3 };

// The point snapped to the segment (start, end) within `range`: the box of the
// ends widened by the range must hold the point; a horizontal or vertical
// segment then always takes it (clamped between its ends); another segment
// takes it to an end within range (the end first), else to the foot of the
// perpendicular when that lies within range.
bool SnapToSegment(TPoint& point, TPoint start, TPoint end, std::int32_t range);

// Tries, in order, the track being routed (when given), the pads of the
// components, each net's tracks and copper lines, and the free lines; the first
// hit replaces the point. Only objects on `layer` unless `anyLayer`.
std::uint8_t FindElectricalPoint(const TBrevanDatabase& document, TPoint& point, std::int32_t range,
                                 std::int32_t layer, bool anyLayer, const TTrack* routeTrack);

}  // namespace board
