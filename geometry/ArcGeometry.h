#pragma once
// Arcs, ellipses and teardrops. An arc is given by its start S, end E and
// centre C and runs counter-clockwise from S to E unless a routine takes a
// direction flag.

#include "geometry/GeoTypes.h"

// Angles and boxes of arcs
GEOMIRA_API GBool IsAngleInArcStartAndEnd(double start, double end, double angle);
GEOMIRA_API void GetArcBox(TRect* box, std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                           std::int32_t cx, std::int32_t cy, std::int32_t r);
GEOMIRA_API void GetArcCenterPointByStartEndAndAngle(TPoint* centre, std::int32_t sx, std::int32_t sy,
                                                     std::int32_t ex, std::int32_t ey, double angle);
// Returns 0 and writes nothing when no arc exists (P1 = P2, or the construction is degenerate).
GEOMIRA_API GBool GetArcTrackSegCenterPointAndRadius(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                                     std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                                     TPoint* centre, std::int32_t* radius, GBool horizontal);
GEOMIRA_API GBool IsAdjustArcPointStartAndEnd(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                              std::int32_t px, std::int32_t py, GBool skip);

// A perpendicular point and the ellipse outline
GEOMIRA_API void GetVerticalLineAnyOtherPoint(TPoint* point, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2);
GEOMIRA_API void IntersectionOfEllipticalArcAndLine(TPoint* point, std::int32_t px, std::int32_t py,
                                                    std::int32_t cx, std::int32_t cy, std::int32_t rx,
                                                    std::int32_t ry);

// Teardrops
GEOMIRA_API GBool GetTearDropStartAndEnd(TPoint* a, TPoint* b, std::int32_t r, std::int32_t w, std::int32_t len);
GEOMIRA_API void GetTearDropCrossCirclePoint(std::int32_t cx, std::int32_t cy, TPoint* a, TPoint* b,
                                             std::int32_t width, std::int32_t inset);
GEOMIRA_API GBool GetTearDropCrossCircleaArcPoint(std::int32_t cx, std::int32_t cy, TPoint* a, TPoint* b,
                                                  std::int32_t width, std::int32_t inset, TPoint* f1, TPoint* f2);
