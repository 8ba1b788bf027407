#pragma once
// Free routines on board coordinates (int32, 1/10000 mil, y up) shared by the
// board objects and the interactive track router: square boxes, the relation of
// two boxes, and the directions and corners of the legs of a track being routed.
// All are pure.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

// Route direction of a step, counter-clockwise from east; opposites differ by 4.
constexpr std::uint8_t kDirNone = 0;
constexpr std::uint8_t kDirOblique = 1;
constexpr std::uint8_t kDirEast = 2;
constexpr std::uint8_t kDirNorthEast = 3;
constexpr std::uint8_t kDirNorth = 4;
constexpr std::uint8_t kDirNorthWest = 5;
constexpr std::uint8_t kDirWest = 6;
constexpr std::uint8_t kDirSouthWest = 7;
constexpr std::uint8_t kDirSouth = 8;
constexpr std::uint8_t kDirSouthEast = 9;

// Corner mode of a two-leg route.
constexpr std::uint8_t kCornerOrthogonal = 1;  // axis-parallel leg, then a leg at right angles
constexpr std::uint8_t kCornerDiagonal = 2;    // axis-parallel leg, then a 45-degree leg
constexpr std::uint8_t kCornerDirect = 3;      // one straight leg

// Relation of box B to box A (GetBoxRelation).
constexpr std::uint8_t kBoxApart = 0;
constexpr std::uint8_t kBoxBInsideA = 1;
constexpr std::uint8_t kBoxCrossing = 2;
constexpr std::uint8_t kBoxAInsideB = 3;

// The square of half size `halfSize` around (x, y), enlarged by `distance` on
// every side; a negative half size gives the same square. Edges that would leave
// the int32 range stop at its limit.
TRect GetSquareBox(std::int32_t x, std::int32_t y, std::int32_t halfSize, std::int32_t distance);

// 0 apart, 1 B inside A, 2 crossing, 3 A inside B; edges count as inside.
std::uint8_t GetBoxRelation(const TRect& a, const TRect& b);

// Route direction of the step from (x1, y1) to (x2, y2).
std::uint8_t GetRouteDirection(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// The corner of a route that leaves (x1, y1) along `direction` (2..9) and turns
// toward (x2, y2) in `cornerMode`. False when no route of that shape exists. For
// an axis direction `needsCorner` is always written; `corner` only when the
// result is true and a corner is needed.
bool GetLegCorner(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t direction,
                  std::uint8_t cornerMode, std::uint8_t& needsCorner, TPoint& corner);

// The corner of a route from (x1, y1) to (x2, y2) that turns away from the leg
// given as an eight-way code. Codes 1..4 with a corner mode above 2, and codes
// outside 1..8, leave `corner` as it was.
void GetTurnCorner(TPoint& corner, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::uint8_t eightWay, std::uint8_t cornerMode);

// Whether the cursor (x2, y2) has come back past the end (x1, y1) of the last
// leg, whose own direction is `leg` and whose continuing direction is `next`.
bool IsPointBackFromLeg(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t leg,
                        std::uint8_t next);

// The router's eight-way code of a leg, in which opposites are neighbours (1 N,
// 2 S, 3 W, 4 E, 5 NW, 6 SE, 7 NE, 8 SW), as a route direction; 0 for any other.
std::uint8_t EightWayToRouteDirection(std::uint8_t eightWay);

// Whether angle b lies within 90 degrees of angle a on either side (degrees,
// limits included).
bool IsAngleWithinRightAngle(double a, double b);

// The end (x2, y2) moved along an axis-parallel or 45-degree segment out to the
// edge of a box around both the segment and `box`; any other segment keeps its
// end. A diagonal end that would leave the int32 range stops where the line
// meets that range.
TPoint ExtendLineToBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const TRect& box);

// Whether (x2, y2) lies ahead of (x1, y1) in `direction` (edges included); true
// for a direction outside 2..9.
bool IsPointAhead(std::uint8_t direction, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// 1 same, 2 opposite, 0 otherwise or when either lies outside 2..9.
std::uint8_t CompareRouteDirections(std::uint8_t a, std::uint8_t b);

}  // namespace board
