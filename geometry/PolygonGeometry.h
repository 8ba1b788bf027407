#pragma once
// Polygons given as point lists: area, point-in-polygon, running direction,
// growing and shrinking, and the relation of two polygons (overlap, clearance,
// containment with a clearance, least distance).

#include "geometry/GeoTypes.h"

// Single polygons
GEOMIRA_API double GetPolyonArea(const TPoint* points, std::int32_t last);
GEOMIRA_API GBool IsPiontInPolygon(std::int32_t px, std::int32_t py, const TPoint* points, std::int32_t last);
GEOMIRA_API void TrunPolygonToRightClock(TPoint* points, std::int32_t last);
GEOMIRA_API GBool New_IsRightOrLeftClock(const TPoint* points, std::int32_t last);
GEOMIRA_API GBool PolygonToExtendDistance(TPoint* points, std::int32_t last, std::int32_t d);

// Two polygons
GEOMIRA_API GBool IsPolygonCrossPolygon(const TPoint* pointsA, std::int32_t lastA, const TPoint* pointsB,
                                        std::int32_t lastB);
GEOMIRA_API GBool IsTwoPolygonLessThanMinClearance(const TPoint* pointsA, std::int32_t lastA,
                                                   const TPoint* pointsB, std::int32_t lastB,
                                                   std::int32_t clearance);
GEOMIRA_API GBool IsTwoPolygonLessThanMinWithOneInPolygon(const TPoint* pointsA, std::int32_t lastA,
                                                          const TPoint* pointsB, std::int32_t lastB,
                                                          std::int32_t clearance);
GEOMIRA_API std::int32_t GetMinDistanceFromTwoPolygon(const TPoint* pointsA, std::int32_t lastA,
                                                      const TPoint* pointsB, std::int32_t lastB);
// The two trailing arguments are handed to the quick box test, which does not read them.
GEOMIRA_API GBool IsIntersectPolygons(const TPoint* pointsA, std::int32_t lastA, const TPoint* pointsB,
                                      std::int32_t lastB, std::int32_t unused1, std::int32_t unused2);
// Does nothing; answers false.
GEOMIRA_API GBool GetPolygonsLocalityRelation(const TPoint* pointsA, std::int32_t lastA, const TPoint* pointsB,
                                              std::int32_t lastB, std::int32_t unused1, std::int32_t unused2);
