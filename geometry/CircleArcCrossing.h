/*
 * Declares crossing tests and crossing-point routines for circles, arcs, segments and boxes,
 * working on 32-bit integer coordinates. An arc is described by its start, end and centre, and
 * some routines also take a radius and a reverse flag. Crossing points come back through TPoint
 * pointers supplied by the caller, next to a return value. Parameter order differs between the
 * routines, and as nearly all are plain integers, swapped arguments still compile.
 */
#pragma once
// Where circles and arcs meet lines, segments, boxes, polygons and other arcs.
// Arcs run counter-clockwise from start to end unless a routine takes a
// reverse flag; their radius, where not given, is the distance from centre to start.

#include "geometry/GeoTypes.h"

// Circles and lines
GEOMIRA_API std::uint8_t GetCircleAndLineCrossPoint(std::int32_t cx, std::int32_t cy, double r, std::int32_t x1,
                                                    std::int32_t y1, std::int32_t x2, std::int32_t y2, TPoint* p,
                                                    TPoint* q);
// Two different circles share at most two points, hence p and q. Radii are doubles here, while the
// arc routines take whole numbers.
GEOMIRA_API std::uint8_t GetCircleAndCircleCrossPoint(std::int32_t x1, std::int32_t y1, double r1,
                                                      std::int32_t x2, std::int32_t y2, double r2, TPoint* p,
                                                      TPoint* q);
// Two segments that do not lie on one line share at most one point, so a single output is enough.
GEOMIRA_API GBool GetTwoLineSegMentCrossPointExcludeOnSameLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                               std::int32_t y2, std::int32_t x3, std::int32_t y3,
                                                               std::int32_t x4, std::int32_t y4, TPoint* p);

// Arcs against lines, boxes and arcs
GEOMIRA_API GBool IsArcAndLineIntersect(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                                        std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t x1,
                                        std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t reverse,
                                        GBool tangentCheck);
// Here r follows the line's ends, while IsArcAndLineIntersect takes it before them. There is one
// output point, although a line can cut an arc twice.
GEOMIRA_API GBool GetArcAndLineIntersectPoint(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                                              std::int32_t cx, std::int32_t cy, std::int32_t x1, std::int32_t y1,
                                              std::int32_t x2, std::int32_t y2, std::int32_t r, GBool reverse,
                                              TPoint* point);
// With no reverse flag, the order of the ends picks the arc: around (0, 0), start (10, 0) and end
// (0, 10) give a quarter turn, and swapping them gives the other three quarters.
GEOMIRA_API std::int32_t GetArcAndLineSegInterSectPoint(std::int32_t sx, std::int32_t sy, std::int32_t ex,
                                                        std::int32_t ey, std::int32_t cx, std::int32_t cy,
                                                        std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                        std::int32_t y2, TPoint* p, TPoint* q);
// The rectangle comes as corner points instead of four sides, so it may stand at an angle.
GEOMIRA_API GBool CheckArcAndAnyRectangleRelation(const TPoint* corners, std::int32_t last, std::int32_t sx,
                                                  std::int32_t sy, std::int32_t ex, std::int32_t ey,
                                                  std::int32_t cx, std::int32_t cy, std::int32_t r, GBool reverse);
// The output pointer sits between the centre and the radius, and only the arc's start is passed,
// not its end.
GEOMIRA_API GBool GetArcNearPointOnBox(std::int32_t ox, std::int32_t oy, std::int32_t sx, std::int32_t sy,
                                       std::int32_t cx, std::int32_t cy, TPoint* point, std::int32_t r,
                                       std::int32_t left, std::int32_t top, std::int32_t right,
                                       std::int32_t bottom, GBool greater);
GEOMIRA_API std::int32_t GetArcAndArcIntersectPoint(std::int32_t s1x, std::int32_t s1y, std::int32_t e1x,
                                                    std::int32_t e1y, std::int32_t c1x, std::int32_t c1y,
                                                    std::int32_t s2x, std::int32_t s2y, std::int32_t e2x,
                                                    std::int32_t e2y, std::int32_t c2x, std::int32_t c2y, TPoint* p,
                                                    TPoint* q);
// Each radius is passed after its centre as a whole number, which cannot hold every distance from
// centre to start: a start at (1, 1) from the centre is about 1.41 away.
GEOMIRA_API std::int32_t GetArcAndArcIntersectPointWithSameLine(
    std::int32_t s1x, std::int32_t s1y, std::int32_t e1x, std::int32_t e1y, std::int32_t c1x, std::int32_t c1y,
    std::int32_t r1, std::int32_t s2x, std::int32_t s2y, std::int32_t e2x, std::int32_t e2y, std::int32_t c2x,
    std::int32_t c2y, std::int32_t r2, TPoint* p, TPoint* q);
