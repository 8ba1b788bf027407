/*
 * Declares stateless routines with C linkage that take coordinates one by one and hand points back
 * through pointers the caller must supply. The crossing tests come in two strengths: the plain
 * ones count mere contact, and those named ExcludeOnLine require a crossing or overlap beyond it.
 * Boxes are passed as left, top, right, bottom and must already be ordered, with top the larger y.
 */
#pragma once
// Lines and segments: perpendicular feet, sides and areas, points on segments,
// segment and box crossing tests, and small circle and ellipse constructions.

#include "geometry/GeoTypes.h"

// Perpendicular feet and distances
GEOMIRA_API GBool GetVerPointLineSegment(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2, TPoint* foot);
// The result is in caller units and is defined for a single-point segment too.
GEOMIRA_API std::int32_t GetMinDistancePointToLineSegMent(std::int32_t px, std::int32_t py, std::int32_t x1,
                                                          std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Always writes foot, which may lie outside the segment; GetVerPointLineSegment is the one that
// reports whether it falls within.
GEOMIRA_API void GetVerCrossPoint(TPoint* foot, std::int32_t px, std::int32_t py, std::int32_t x1,
                                  std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The argument order differs from GetVerCrossPoint: the line comes first and the point last, and
// the compiler cannot catch a mix-up.
GEOMIRA_API void GetVerPoint(TPoint* foot, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             std::int32_t px, std::int32_t py);

// Vectors, sides and areas
GEOMIRA_API void VectorSubtration(TPoint* vector, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2);
// Returns the sign of z as 1, -1 or 0; z itself is in square caller units.
GEOMIRA_API std::int32_t VectorProduct(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by,
                                       double* z);
// Unlike z above, the area is in square mils, and it is negative for clockwise corners.
GEOMIRA_API double GetVectorTriangleArea(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                         std::int32_t x3, std::int32_t y3);
// Returns the side of the line from point 1 to point 2 on which point 3 lies, 0 when on it.
GEOMIRA_API std::int32_t GetLineDirection(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                          std::int32_t x3, std::int32_t y3);

// Point on a segment
GEOMIRA_API GBool IsPointOnLine(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                                std::int32_t x2, std::int32_t y2);

// Segment and box crossing tests
GEOMIRA_API GBool QuickRepulsionArithmetic(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                           std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4,
                                           std::int32_t unused1, std::int32_t unused2);
// True also when the segments share an end or overlap along one line.
GEOMIRA_API GBool IsIntersectLineSegment(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                         std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);
GEOMIRA_API GBool IsIntersectExcludeOnLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                           std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);
// Boxes sharing just a side or a corner count as crossing.
GEOMIRA_API GBool IsRectCrossRect(std::int32_t left1, std::int32_t top1, std::int32_t right1,
                                  std::int32_t bottom1, std::int32_t left2, std::int32_t top2,
                                  std::int32_t right2, std::int32_t bottom2);
// A box inside another counts as crossing, as do two identical solid boxes.
GEOMIRA_API GBool IsRectCrossRectExcludeOnLine(std::int32_t left1, std::int32_t top1, std::int32_t right1,
                                               std::int32_t bottom1, std::int32_t left2, std::int32_t top2,
                                               std::int32_t right2, std::int32_t bottom2);
// p is both input and output, moved when the result is 1.
GEOMIRA_API GBool CheckPointInLineOfWidth(TPoint* p, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2, std::int32_t width, std::int32_t grid,
                                          std::int32_t margin);

// Circle and ellipse constructions
GEOMIRA_API void IntersectionOfArcAndLine(TPoint* point, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2, std::int32_t r);
// Both results are multiples of 1000 units, so they can lie slightly off the line and the exact
// distance.
GEOMIRA_API void GetArcOutPoint(std::int32_t r, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2, TPoint* pointA, TPoint* pointB);
// start and end in 1/10000 degree.
GEOMIRA_API void MiddleArcPoint(TPoint* point, std::int32_t r, std::int32_t start, std::int32_t end,
                                std::int32_t cx, std::int32_t cy);
// A zero rx or ry is allowed: off the remaining axis the result is infinite.
GEOMIRA_API double XFauseOfEllipticalArc(std::int32_t px, std::int32_t py, std::int32_t cx, std::int32_t cy,
                                         std::int32_t rx, std::int32_t ry);
GEOMIRA_API double YFauseOfEllipticalArc(std::int32_t px, std::int32_t py, std::int32_t cx, std::int32_t cy,
                                         std::int32_t rx, std::int32_t ry);
