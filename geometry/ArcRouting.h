#pragma once
// Arc crossing and contact points for interactive routing with arcs: where a
// routed arc crosses another arc or a segment, and where it first touches a
// round pad, a grown rounded rectangle or another arc track.
// An arc runs counter-clockwise from its start to its end about its centre
// unless a routine takes a reverse flag. Counts are the number of points delivered.

#include "geometry/GeoTypes.h"

// Crossings

// Crossing points of two arcs; p, q, touching and sameArc are cleared first. touching:
// the circles only touch; sameArc: both arcs lie on one circle (centres within 3 units).
GEOMIRA_API std::int32_t GetTwoArcCrossPoint(double r1, std::int32_t c1x, std::int32_t c1y, std::int32_t s1x,
                                             std::int32_t s1y, std::int32_t e1x, std::int32_t e1y, double r2,
                                             std::int32_t c2x, std::int32_t c2y, std::int32_t s2x,
                                             std::int32_t s2y, std::int32_t e2x, std::int32_t e2y, TPoint* p,
                                             TPoint* q, GBool* touching, GBool* sameArc);
// Crossing points of an arc and the segment P1P2; touching: the line only touches the circle.
GEOMIRA_API std::int32_t GetArcAndLineSegMentCrossPoint(double r, std::int32_t cx, std::int32_t cy,
                                                        std::int32_t sx, std::int32_t sy, std::int32_t ex,
                                                        std::int32_t ey, std::int32_t x1, std::int32_t y1,
                                                        std::int32_t x2, std::int32_t y2, TPoint* p, TPoint* q,
                                                        GBool* touching);
// The crossing of segment P1P2 with the arc S->E about C that lies nearest to P1.
GEOMIRA_API GBool GetCrossPointDLineArc(const TPoint* p1, const TPoint* p2, const TPoint* s, const TPoint* e,
                                        const TPoint* c, TPoint* p);
// The first crossing met when running along the first arc from its start.
GEOMIRA_API std::int32_t GetCrossPointArcArc(const TPoint* s1, const TPoint* e1, std::int32_t r1,
                                             const TPoint* c1, const TPoint* s2, const TPoint* e2,
                                             std::int32_t r2, const TPoint* c2, TPoint* p);
// As GetCrossPointArcArc with directions taken toward the centres; reverse runs the
// first arc from its end.
GEOMIRA_API GBool GetCrossPointArcArc2(std::int32_t s1x, std::int32_t s1y, std::int32_t e1x, std::int32_t e1y,
                                       std::int32_t c1x, std::int32_t c1y, GBool reverse, std::int32_t s2x,
                                       std::int32_t s2y, std::int32_t e2x, std::int32_t e2y, std::int32_t c2x,
                                       std::int32_t c2y, TPoint* p);

// Obstacle contacts

// Outline of an arc track of radius r and width w: two offset arcs (isArcs 1), or, for
// a short arc of less than a quarter turn, a circle of radius r + w (isArcs 0).
GEOMIRA_API void GetArcExtendObject(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                                    std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t w,
                                    TPoint* outerStart, TPoint* outerEnd, TPoint* outerCentre,
                                    std::int32_t* outerRadius, TPoint* innerStart, TPoint* innerEnd,
                                    TPoint* innerCentre, std::int32_t* innerRadius, TPoint* circleCentre,
                                    std::int32_t* circleRadius, GBool* isArcs);
// First contact of a routed arc of width w with a round obstacle (centre O, radius
// orad) kept clear by the clearance.
GEOMIRA_API GBool GetBackPointofCircle2ArcSeg(std::int32_t ox, std::int32_t oy, std::int32_t orad,
                                              std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey,
                                              std::int32_t cx, std::int32_t cy, std::int32_t r, GBool reverse,
                                              std::int32_t w, std::int32_t clearance, TPoint* p);
// First contact of a routed arc with a box turned by angle (1/10000 degree) about
// (rx, ry), grown by clearance plus half the width with rounded corners.
GEOMIRA_API GBool GetBackPointof4RRec2WithArcSeg(std::int32_t left, std::int32_t top, std::int32_t right,
                                                 std::int32_t bottom, std::int32_t angle, std::int32_t rx,
                                                 std::int32_t ry, std::int32_t sx, std::int32_t sy, std::int32_t ex,
                                                 std::int32_t ey, std::int32_t cx, std::int32_t cy, std::int32_t r,
                                                 GBool reverse, std::int32_t w, std::int32_t clearance, TPoint* p);
// First contact of a routed arc (the second, width w2) with an arc track obstacle
// (the first, width w1).
GEOMIRA_API GBool GetBackPointofARC2ArcSeg(std::int32_t s1x, std::int32_t s1y, std::int32_t e1x,
                                           std::int32_t e1y, std::int32_t c1x, std::int32_t c1y, std::int32_t r1,
                                           std::int32_t w1, std::int32_t s2x, std::int32_t s2y, std::int32_t e2x,
                                           std::int32_t e2y, std::int32_t c2x, std::int32_t c2y, std::int32_t r2,
                                           GBool reverse, std::int32_t w2, std::int32_t clearance, TPoint* p);
