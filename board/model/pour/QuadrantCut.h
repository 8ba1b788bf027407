#pragma once
// Contour preparations before obstacles are merged: arcs cut where their circle
// reaches its extreme left, right, top and bottom (so no piece spans more than a
// quarter turn and its box is exact), loops of a self-crossing contour removed, and
// the tracing state cleared.

#include "geometry/GeoTypes.h"

namespace board {

class TBasicLine;
class TPCBBoardOutLine;

// Moves the point onto the first of the arc's quadrant points E, N, W, S that lies
// within 100 units of it in x and y; true when it moved.
bool SnapToQuadrantPoint(const TBasicLine& arc, TPoint& point);
// Snaps arc ends onto quadrant points and cuts the arcs there, elements in list order,
// pieces inserted in place; renumbers when the count grew.
void SplitArcsAtQuadrants(TPCBBoardOutLine& contour);
// The same by Number, with numbered pieces whose ends are marked as crossings.
void SplitArcsAtQuadrantsByNumber(TPCBBoardOutLine& contour);
// Drops the loops of a self-crossing contour, keeping the outer boundary; the element
// at the leftmost-topmost point becomes number 1.
void RemoveLoops(TPCBBoardOutLine& contour);
// TBasicLine::ResetTraceState on every element.
void ResetTraceState(TPCBBoardOutLine& contour);

}  // namespace board
