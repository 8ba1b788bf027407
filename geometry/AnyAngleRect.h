#pragma once
// Rectangles at any angle given by their four corners, and segments against
// such rectangles and against axis-parallel boxes.

#include "geometry/GeoTypes.h"

// Corners of the rectangle covering P1P2 with half width e, reaching e beyond both ends;
// written top-left, top-right, bottom-right, bottom-left in the segment's own frame.
GEOMIRA_API void LineToAnyAngleRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                         std::int32_t e, TPoint* corners, std::int32_t last);
// Grows a four-corner rectangle by d on every side, in place.
GEOMIRA_API void PolygonExtendDistance(TPoint* corners, std::int32_t last, std::int32_t d);
// P lies in the rectangle grown by d (d <= 0: not grown), edges included.
GEOMIRA_API GBool CheckPointAndPolygonRelation(std::int32_t px, std::int32_t py, const TPoint* corners,
                                               std::int32_t last, std::int32_t d);
// A corner of one rectangle lies in the other.
GEOMIRA_API GBool CheckPolygonAndPolygonRelation(const TPoint* cornersA, std::int32_t lastA, const TPoint* cornersB,
                                                 std::int32_t lastB);
// Least distance of two rectangles, 0 when they overlap; angles in 1/10000 degree.
GEOMIRA_API std::int32_t GetMinDistanceFromTwoAnyAngleRect(const TPoint* cornersA, std::int32_t lastA,
                                                           std::int32_t angleA, const TPoint* cornersB,
                                                           std::int32_t lastB, std::int32_t angleB);
// Two boxes, each in its own frame turned about the origin by its angle (degrees), overlap.
GEOMIRA_API GBool IsTwoAngAngleRectCross(std::int32_t left1, std::int32_t top1, std::int32_t right1,
                                         std::int32_t bottom1, double angle1, std::int32_t left2, std::int32_t top2,
                                         std::int32_t right2, std::int32_t bottom2, double angle2, GBool inclusive);
// Number of the rectangle's sides the segment crosses (0..4), or 5 when it lies inside;
// code is the sum of the crossed sides' codes (1, 3, 5, 13).
GEOMIRA_API std::int32_t IsLineCrossAnyAngleBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                                const TPoint* corners, std::int32_t last, std::int32_t* code,
                                                GBool excludeSides);
// The same count for an axis-parallel box: top 1, right 3, bottom 5, left 13.
GEOMIRA_API std::int32_t IsDiagonalLineCrossBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                                std::int32_t left, std::int32_t top, std::int32_t right,
                                                std::int32_t bottom, std::int32_t* code);
// Where a 45-degree line through P1 meets the side of the box that P1P2 crosses.
GEOMIRA_API void GetDiagonalPointOnBoxSide(TPoint* result, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                           std::int32_t y2, std::int32_t left, std::int32_t top, std::int32_t right,
                                           std::int32_t bottom);
