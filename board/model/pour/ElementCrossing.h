#pragma once
// Where two contour elements meet. The meeting points are recorded on the elements:
// interior crossings in CrossPoints, common end points and tangent contacts in
// TouchPoints; the cutting routines pick them up from there. Also the whole-contour
// checks built on them: self-crossing, and cutting a contour at its own crossings.

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TBasicLine;
class TPCBBoardOutLine;

// Set insertion under exact comparison.
void AddCrossPoint(TBasicLine& line, TPoint point);
void AddTouchPoint(TBasicLine& line, TPoint point);

// Element against element. The Ex forms set HasCross on both, set the other's
// Overlapping to 1 or 0 and return the ends of a common stretch in p1, p2.
void CrossLineLineEx(TBasicLine& self, TBasicLine& other, TPoint& p1, TPoint& p2);
void CrossLineLine(TBasicLine& self, TBasicLine& other);
void CrossArcArcEx(TBasicLine& self, TBasicLine& other, TPoint& p1, TPoint& p2);
// Sets the other's Overlapping only to 1, on a common stretch.
void CrossArcArc(TBasicLine& self, TBasicLine& other);
// The arc first; sets HasCross on both.
void CrossArcLine(TBasicLine& arc, TBasicLine& line);
// Records interior crossings only, in travel order into CrossPoints; returns the count
// of points the geometry gave and the points in p1, p2.
std::int32_t CrossElementSorted(TBasicLine& self, TBasicLine& other, TPoint& p1, TPoint& p2);
// Dispatch by the elements' kinds (the arc goes first against a line). Nothing for nil.
void CrossElementEx(TBasicLine& self, TBasicLine* other, TPoint& p1, TPoint& p2);
void CrossElement(TBasicLine& self, TBasicLine* other);

// Inserts the point into CrossPoints at its place along the element's travel.
void InsertCrossPointSorted(TBasicLine& line, TPoint point);
// The two elements cross in their interiors or lie on each other; meeting at end
// points does not count. Empties both elements' point lists first.
bool TouchesElement(TBasicLine& self, TBasicLine& other);
// Crossings of the element with the segment a-b (a fill line): 0..2 points.
std::int32_t CrossSegment(const TBasicLine& line, TPoint a, TPoint b, TPoint& first, TPoint& second);

// For every element: point lists sized n, Overlapping and HasCross 0.
void ClearCrossState(TPCBBoardOutLine& contour, std::int32_t n);
// Some element of the contour touches the element (TouchesElement).
bool TouchesElement(TPCBBoardOutLine& contour, TBasicLine& line);
// The first pair of elements (i < j) that crosses or overlaps; the point is the start
// of the second element of the pair.
bool FindSelfCrossing(TPCBBoardOutLine& contour, TPoint& point);
// Cuts every element at its crossings with the others; the pieces keep the Number of
// their element. True when anything was cut.
bool ResolveSelfCrossings(TPCBBoardOutLine& contour);
// Appends to the list the element cut at its CrossPoints (a whole copy without any).
void SplitAtCrossings(const TBasicLine& line, std::vector<std::unique_ptr<TBasicLine>>& list);

}  // namespace board
