#pragma once
// Arcs as polylines, and the closed polygon of a contour: the polygon tests on
// contours that mix lines and arcs, and growing a contour by a distance.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TBasicLine;
class TPCBBoardOutLine;

// Segments per full turn of an arc: GetSegmentCount of the shapes' protocol.
// The counter-clockwise arc from `fromAngle` to `toAngle` (radians) about the centre
// as a polyline into `target`: its two ends and the corners of its tangent polygon.
// Equal angles give a full turn; a sweep of 0 leaves `target` as it was.
void ArcToPolyline(std::int32_t radius, TPoint centre, double fromAngle, double toAngle, std::vector<TPoint>& target);
// Rebuilds the element's OutlinePoints (empty for a line).
void BuildOutline(TBasicLine& line);
// Rebuilds the contour's closed polygon (Vertices) from its lines and approximated arcs.
void BuildVertices(TPCBBoardOutLine& contour);
// The point lies in the contour's polygon (edges count as inside).
bool ContainsPointPoly(TPCBBoardOutLine& contour, TPoint point);
// Replaces the elements by the straight sides of the contour's polygon grown by the
// distance (negative shrinks). False, and nothing changes, without elements.
bool GrowByPolygon(TPCBBoardOutLine& contour, std::int32_t distance);

}  // namespace board
