#pragma once
// Routing geometry of the interactive router. Coordinates are board units (int32,
// 1/10000 mil), y upward; angles in 1/10000 degree; flags one byte. Every argument
// passes by value; out points are written only where a routine says so.
//
// An obstacle block (M) is the rectangle model of a board object, field by field:
// body box (left, top, right, bottom), angle, centre x and y, shape byte (0 rotated
// rectangle, 1 line with round ends or arc, 2 circle), start x and y, end x and y,
// width, is-arc byte, radius, arc-direction byte.
//
// Side and contact codes, one table for the back-off's contact code, the tangent
// routine's side byte, the hug orientation and the push types of a pushed group:
//
//   code  side of the obstacle / of the detour   direction code
//    1    north                                   4
//    2    south                                   8
//    3    west                                    6
//    4    east                                    2
//    5    north-west                              5
//    6    south-east                              9
//    7    north-east                              3
//    8    south-west                              7
//
// A contact code names the side of the leg on which the obstacle was met, which is
// the way the obstacle is to be pushed. A side byte handed to GetQieLinePoint names
// the side of the obstacle the pushed track passes: when that side lies ahead along
// the leg the turn is where the leg leaves the obstacle's clearance zone (result 2),
// when it lies behind, where the leg would enter it (result 1).

#include <cstdint>

#define PATHORN_API extern "C" __attribute__((visibility("default")))

namespace pathorn {
// Direction code (2 east .. 9 south-east) of a side or contact code 1..8; 0 otherwise.
std::uint8_t SideToDirection(std::uint8_t side);
// The side or contact code of a direction code 2..9; 0 otherwise.
std::uint8_t DirectionToSide(std::uint8_t direction);
}  // namespace pathorn

// Result 1 when the leg, grown by half its width, comes strictly within the
// clearance of the obstacle: the out point is the last point of the leg (from its
// start) where its end keeps the clearance, the out byte the contact code. An arc
// leg (is-arc 1, its centre and radius, direction 1 clockwise) is followed along
// the arc and the out point lies on it. The reference point and the flag are
// accepted and not used. Any other result: 0.
PATHORN_API std::uint8_t GetBackPointofSeg2Obstacle(
    std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t refX, std::int32_t refY,
    std::int32_t legWidth, std::uint8_t legIsArc, std::int32_t legRadius, std::int32_t legCx, std::int32_t legCy,
    std::uint8_t legArcDir,
    std::int32_t bodyL, std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB, std::int32_t angle,
    std::int32_t cx, std::int32_t cy, std::uint8_t shape, std::int32_t msx, std::int32_t msy, std::int32_t mex,
    std::int32_t mey, std::int32_t mWidth, std::uint8_t mIsArc, std::int32_t mRadius, std::uint8_t mArcDir,
    std::int32_t clearance, std::uint8_t flag, std::int32_t* outX, std::int32_t* outY, std::uint8_t* outCode);

// The turn point on the leg's line (a ray from the leg's start through its end)
// for a track of the leg's width passing the obstacle at the clearance on the side
// named by *side (see the table). 1: entry point, 2: exit point, 0: none (no side,
// a side across the leg, or a turn point not ahead of the leg's start). The side
// byte is left as it was.
PATHORN_API std::uint8_t GetQieLinePoint(
    std::uint8_t shape, std::int32_t cx, std::int32_t cy, std::int32_t mRadius, std::int32_t bodyL,
    std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB, std::int32_t angle, std::uint8_t mIsArc,
    std::int32_t msx, std::int32_t msy, std::int32_t mex, std::int32_t mey, std::int32_t mWidth,
    std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t legWidth,
    std::int32_t clearance, std::int32_t* outX, std::int32_t* outY, std::uint8_t* side);

// 1 when the two segments (straight or arc) cross or touch; the out point is the
// common point nearest to the first segment's start. 0 otherwise.
PATHORN_API std::uint8_t GetCrossPoint2Seg(
    std::int32_t sx1, std::int32_t sy1, std::int32_t ex1, std::int32_t ey1, std::uint8_t isArc1,
    std::int32_t radius1, std::int32_t cx1, std::int32_t cy1, std::uint8_t arcDir1,
    std::int32_t sx2, std::int32_t sy2, std::int32_t ex2, std::int32_t ey2, std::uint8_t isArc2,
    std::int32_t radius2, std::int32_t cx2, std::int32_t cy2, std::uint8_t arcDir2, std::int32_t* outX,
    std::int32_t* outY);

// As GetCrossPoint2Seg, but a touch within the slack of the first segment's start
// is where that segment leaves, not a crossing: the out point is the common point
// nearest to the first start beyond the slack. Segments that run along one line
// from there cross at the first start.
PATHORN_API std::uint8_t GetCrossPoint2SegPastStart(
    std::int32_t sx1, std::int32_t sy1, std::int32_t ex1, std::int32_t ey1, std::uint8_t isArc1,
    std::int32_t radius1, std::int32_t cx1, std::int32_t cy1, std::uint8_t arcDir1,
    std::int32_t sx2, std::int32_t sy2, std::int32_t ex2, std::int32_t ey2, std::uint8_t isArc2,
    std::int32_t radius2, std::int32_t cx2, std::int32_t cy2, std::uint8_t arcDir2, std::int32_t slack,
    std::int32_t* outX, std::int32_t* outY);

// 1 when a round track end of the width at the point lies strictly within the
// clearance of the obstacle.
PATHORN_API std::uint8_t IsPoint2Obstacle(
    std::int32_t px, std::int32_t py, std::int32_t width, std::int32_t clearance,
    std::int32_t bodyL, std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB, std::int32_t angle,
    std::int32_t cx, std::int32_t cy, std::uint8_t shape, std::int32_t msx, std::int32_t msy, std::int32_t mex,
    std::int32_t mey, std::int32_t mWidth, std::uint8_t mIsArc, std::int32_t mRadius, std::uint8_t mArcDir);

// 1 when a round via pad of that half width at the centre violates the clearance.
PATHORN_API std::uint8_t IsPan2Obstacle(
    std::int32_t px, std::int32_t py, std::int32_t halfWidth,
    std::int32_t bodyL, std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB, std::int32_t angle,
    std::int32_t cx, std::int32_t cy, std::uint8_t shape, std::int32_t msx, std::int32_t msy, std::int32_t mex,
    std::int32_t mey, std::int32_t mWidth, std::uint8_t mIsArc, std::int32_t mRadius, std::uint8_t mArcDir,
    std::int32_t clearance);

// The side code (table above) of the inside of the turn at the corner: the normal
// of the second leg pointing to the first leg's start, to the nearest of the eight
// directions. 0 when a leg has no length or the legs run on one line.
PATHORN_API std::uint8_t GetQieOri(std::int32_t x1, std::int32_t y1, std::int32_t cx, std::int32_t cy,
                                   std::int32_t x2, std::int32_t y2);

// The sign tells whether the corner lies ahead of the anchor along the last
// hugged leg, which runs from the anchor to the given end: negative when it lies
// behind (the dot product of hug end - anchor and corner - anchor, clamped to
// -1, 0, 1).
PATHORN_API std::int32_t GetRelaRutePointWithPStartPEnd(std::int32_t cx, std::int32_t cy, std::int32_t ax,
                                                        std::int32_t ay, std::int32_t hx, std::int32_t hy);

// 1 when the cursor lies strictly on the side that the hug orientation names of
// the line through the hugged segment (it has come back behind the hug).
PATHORN_API std::uint8_t JustPointStartforRoute(std::uint8_t orientation, std::int32_t sx, std::int32_t sy,
                                                std::int32_t ex, std::int32_t ey, std::int32_t px,
                                                std::int32_t py);
