#pragma once
// Where two segments, or a segment and a box, meet; collinearity and the
// direction class of a segment.

#include "geometry/GeoTypes.h"

// Direction class of P1->P2: 0 west, 1/2 south-west (45 degrees / other), 3 south,
// 4/5 south-east, 6 east, 7/8 north-east, 9 north (and a single point), 10/11 north-west.
GEOMIRA_API std::uint8_t GetLineQuadrant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The second segment lies on the first's line.
GEOMIRA_API GBool IsColinear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                             std::int32_t y3, std::int32_t x4, std::int32_t y4);
// Crossing point of two segments (count 1, in p) or both ends of the overlap of two
// collinear segments (count 2, in p and q, overlap 1).
GEOMIRA_API std::uint8_t GetTwoLineSegMentCrossPointIncludeSameLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                                    std::int32_t y2, std::int32_t x3, std::int32_t y3,
                                                                    std::int32_t x4, std::int32_t y4, TPoint* p,
                                                                    TPoint* q, GBool* overlap);
// Whether the segments meet, and where.
GEOMIRA_API GBool GetIntersectPoint(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                                    std::int32_t y3, std::int32_t x4, std::int32_t y4, TPoint* p);
// First of the box's sides top, right, bottom, left that the segment meets, and where.
GEOMIRA_API GBool GetLineAndBoxInterSectPoint(std::int32_t left, std::int32_t top, std::int32_t right,
                                              std::int32_t bottom, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2, TPoint* p);
// Where the segment from P1 toward P2 enters the box.
GEOMIRA_API void GetPointOnBoxSide(TPoint* p, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                   std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
// Point of the line P3P4 at x = x1 (atX 1) or y = y1, snapped to the four ends; returns 1.
GEOMIRA_API std::int32_t GetTwoLineSegMentCrossPointOf3(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                        std::int32_t y2, std::int32_t x3, std::int32_t y3,
                                                        std::int32_t x4, std::int32_t y4, TPoint* p, GBool atX);
// Crossing of A1A2 with B1B2 (count 1), or A2 where collinear segments meet end to end (count 2).
GEOMIRA_API std::uint8_t GetCrossPoint2DLine(const TPoint* a1, const TPoint* a2, const TPoint* b1, const TPoint* b2,
                                             TPoint* p);
// GetTwoLineSegMentCrossPointIncludeSameLine answered by integer steps for axis and 45-degree segments.
GEOMIRA_API std::uint8_t GetTwoLineSegMentCrossPointIncludeSameLine__InStead(std::int32_t x1, std::int32_t y1,
                                                                             std::int32_t x2, std::int32_t y2,
                                                                             std::int32_t x3, std::int32_t y3,
                                                                             std::int32_t x4, std::int32_t y4,
                                                                             TPoint* p, TPoint* q, GBool* overlap);
