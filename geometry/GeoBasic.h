/*
 * Offers the basic geometry calls on integer coordinates: comparing and measuring points,
 * classifying directions, snapping, and building, testing and turning boxes. Angles are doubles in
 * degrees. Boxes are passed as left, top, right, bottom with top the larger Y, and calls that take
 * loose corner points sort them first through GetBox. List arguments carry last, the highest valid
 * index, beside the pointer. No call depends on an earlier one, so they can be used in any order.
 */
#pragma once
// Points, distances, directions, grid snapping, boxes, rotation and mirroring.

#include "geometry/GeoTypes.h"

namespace platform { class Canvas; }
namespace schematic { class TSchPCBView; }

// Points and distances
GEOMIRA_API GBool IsPointEquel(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
GEOMIRA_API std::int32_t GetDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Returns the square in units of 10000 by 10000, so it is not the square of GetDistance's result.
GEOMIRA_API double GetSqrDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
GEOMIRA_API GBool IsGapofTwoPointLowerThanDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                   std::int32_t y2, std::uint32_t d);
// Returns 1 when p matched an end and was replaced by the other one.
GEOMIRA_API GBool FindPointStartOrPointEnd(TPoint* p, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                           std::int32_t y2);
// Needs a canvas whose content may be overwritten. The sign of d is ignored, and 0 is also the
// answer when canvas, view or points is null.
GEOMIRA_API GBool PointToMultiPointLength(platform::Canvas* canvas, const schematic::TSchPCBView* view,
                                          std::int32_t cx, std::int32_t cy, const TPoint* points,
                                          std::int32_t last, std::int32_t count, std::int32_t d);

// Directions and angles
GEOMIRA_API double GetAngle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
GEOMIRA_API double SetDegree(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
GEOMIRA_API double GetTrackSegOrientation(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// 0 for equal points, 1 horizontal, 2 vertical, 3 a 45-degree diagonal, 4 any other slope.
GEOMIRA_API std::int32_t GetLineMode(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Tells where the second point lies from the first: 1 below, 2 above, 3 left, 4 right. Equal
// points give 2.
GEOMIRA_API std::int32_t GetPointOppositePointMode(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                   std::int32_t y2);
// Codes 1 and 2 belong to vertical lines, 3 and 4 to horizontal ones, and 5 to slanted ones.
GEOMIRA_API std::int32_t GetPointOppositeLineMode(std::int32_t px, std::int32_t py, std::int32_t x1,
                                                  std::int32_t y1, std::int32_t x2, std::int32_t y2);
GEOMIRA_API GBool IsAngleIn(double angle, double start, double end);
// True for 0 and for exactly 90, 180, 270 or 360 times k; there is no tolerance.
GEOMIRA_API GBool CheckAngle(double angle, std::int32_t k);
// Angles other than 90, 180 and 270 become 0, so 360 and -90 do not survive a round trip through
// the code.
GEOMIRA_API std::uint8_t SetOrientationToSpecialByte(std::int32_t degrees);
GEOMIRA_API std::int32_t SetSpecialByteToOrientation(std::int32_t code);

// Grid snapping
GEOMIRA_API void GetSch_SnapGridPoint(TPoint* p, std::int32_t left, std::int32_t top, std::int32_t right,
                                      std::int32_t bottom, GBool snap, std::int32_t grid);
// A grid of 0 leaves that axis unsnapped, and the box limits apply in every case.
GEOMIRA_API void GetPcb_SnapGridPoint(TPoint* p, std::int32_t left, std::int32_t top, std::int32_t right,
                                      std::int32_t bottom, GBool snap, std::int32_t gridX, std::int32_t gridY);

// Boxes
GEOMIRA_API void GetBox(TRect* box, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::int32_t d);
GEOMIRA_API void GetPointStartAndPointEndBox(TRect* box, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                             std::int32_t y2, std::int32_t d);
// Takes the sides as they are, without sorting them as GetBox does. A negative d shrinks the box.
GEOMIRA_API void GetExtendDistanceBox(TRect* box, std::int32_t left, std::int32_t top, std::int32_t right,
                                      std::int32_t bottom, std::int32_t d);
GEOMIRA_API void GetExtendRect(TRect* box, const TPoint* points, std::int32_t last);
GEOMIRA_API void ConnectRect(TRect* box, std::int32_t left1, std::int32_t top1, std::int32_t right1,
                             std::int32_t bottom1, std::int32_t left2, std::int32_t top2, std::int32_t right2,
                             std::int32_t bottom2, std::int32_t mode);
// Ignores last; corners must hold four points.
GEOMIRA_API void RestoryRect(TPoint* corners, std::int32_t last, const TRect* box);
GEOMIRA_API GBool IsPointInBox(std::int32_t px, std::int32_t py, std::int32_t left, std::int32_t top,
                               std::int32_t right, std::int32_t bottom, GBool inclusive);
GEOMIRA_API GBool IsPointInBoxExcludeOnLine(std::int32_t px, std::int32_t py, std::int32_t left,
                                            std::int32_t top, std::int32_t right, std::int32_t bottom);
GEOMIRA_API GBool IsPointInRect(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                                std::int32_t x2, std::int32_t y2, std::int32_t d);
// Returns 1 left, 2 right, 3 top, 4 bottom, or 0 when the point is off the outline.
GEOMIRA_API std::uint8_t IsPointOnBoxSide(std::int32_t left, std::int32_t top, std::int32_t right,
                                          std::int32_t bottom, std::int32_t px, std::int32_t py);
// Both points must be on the outline, though not on the same side.
GEOMIRA_API GBool IsPointStartAndEndOnBoxSide(std::int32_t left, std::int32_t top, std::int32_t right,
                                              std::int32_t bottom, std::int32_t x1, std::int32_t y1,
                                              std::int32_t x2, std::int32_t y2);
GEOMIRA_API GBool IsPointOnSameBoxSide(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                       std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);
// Touching sides are accepted only when inclusive is 1.
GEOMIRA_API GBool IsBoxIncludeAnotherBox(std::int32_t left1, std::int32_t top1, std::int32_t right1,
                                         std::int32_t bottom1, std::int32_t left2, std::int32_t top2,
                                         std::int32_t right2, std::int32_t bottom2, GBool inclusive);
// Gives the upright box around the rectangle after it is turned about its own centre.
GEOMIRA_API void GetMaxBoxOfRotationBox(TRect* box, std::int32_t left, std::int32_t top, std::int32_t right,
                                        std::int32_t bottom, double angle);
// Reads points[1] to points[4], so last must be at least 4; otherwise corners is left untouched.
GEOMIRA_API void GetExtendBox(TPoint* corners, std::int32_t cornersLast, const TPoint* points,
                              std::int32_t last, double angle, std::int32_t d);

// Rotation and mirroring
GEOMIRA_API void RotatePoint(TPoint* result, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                             double angle);
// Mirrors left to right across the vertical line at ax: with ax = 10, an x of 3 becomes 17. ay has
// no effect.
GEOMIRA_API void FlipPoint(TPoint* result, std::int32_t x, std::int32_t y, std::int32_t ax, std::int32_t ay);
// Mirrors top to bottom across the horizontal line at ay; ax has no effect.
GEOMIRA_API void FlipPointX(TPoint* result, std::int32_t x, std::int32_t y, std::int32_t ax, std::int32_t ay);

// Lists
GEOMIRA_API void SortArray(std::int32_t* values, std::int32_t last, std::int32_t count);
