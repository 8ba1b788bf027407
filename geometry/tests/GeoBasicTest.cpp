/*
 * Pins the exact results of the small integer geometry routines: distances, angles, mode codes,
 * snapping, boxes, rotation, sorting and a proximity search that works by drawing. The tests call
 * a routine with literal input and compare its return value, or the point, box or array it writes,
 * with the expected one. They share no state, but some reuse one variable across calls, so the
 * order of lines inside a test can matter. Lengths are whole units, 10000 to a mil, and y grows
 * upward, so a box's Top is its larger y. The last test also needs a view and an in-memory canvas
 * that remembers its pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/Geomira.h"
#include "geometry/tests/GeoTestUtil.h"
#include "platform/Canvas.h"
#include "schematic/model/SchPCBView.h"


TEST(GeoBasic, Distances) {
  // The true length is 14142.13; the result is a whole number of units.
  EXPECT_EQ(GetDistance(0, 0, 10000, 10000), 14142);
  EXPECT_EQ(GetDistance(5, 5, 5, 5), 0);
  EXPECT_EQ(GetDistance(0, 0, 3, 4), 5);
  // The difference still fits 32 bits, but its square, about 4.4e18, does not, so the routine must
  // not square in 32-bit integers.
  EXPECT_EQ(GetDistance(2000000000, 0, -100000000, 0), 2100000000);
  // The sides are 3 and 4 mils, hence 9 + 16 = 25.
  EXPECT_DOUBLE_EQ(GetSqrDistance(0, 0, 30000, 40000), 25.0);  // square mils
  EXPECT_EQ(IsGapofTwoPointLowerThanDistance(0, 0, 1, 0, 0), 0);
  EXPECT_EQ(IsGapofTwoPointLowerThanDistance(7, 7, 7, 7, 0), 1);
  // The limit itself counts as within the distance: a gap of 10000 passes and 10001 fails.
  EXPECT_EQ(IsGapofTwoPointLowerThanDistance(0, 0, 10000, 0, 10000), 1);
  EXPECT_EQ(IsGapofTwoPointLowerThanDistance(0, 0, 10001, 0, 10000), 0);
}

TEST(GeoBasic, FindPointStartOrPointEndSwapsEnds) {
  TPoint p{1, 2};
  // A point equal to one end is replaced by the other end. The second call therefore starts from
  // (3, 4) and brings p back to (1, 2), so these calls cannot be reordered.
  EXPECT_EQ(FindPointStartOrPointEnd(&p, 1, 2, 3, 4), 1);
  EXPECT_EQ(p, (TPoint{3, 4}));
  EXPECT_EQ(FindPointStartOrPointEnd(&p, 1, 2, 3, 4), 1);
  EXPECT_EQ(p, (TPoint{1, 2}));
  p = {9, 9};
  // A point at neither end returns 0 and must be left as it was.
  EXPECT_EQ(FindPointStartOrPointEnd(&p, 1, 2, 3, 4), 0);
  EXPECT_EQ(p, (TPoint{9, 9}));
}

TEST(GeoBasic, AnglesShowTheLibrarysPi) {
  // Two equal points have no direction; the agreed answer is 90, whereas SetDegree below gives 0
  // for the same input.
  EXPECT_EQ(GetAngle(0, 0, 0, 0), 90.0);
  EXPECT_EQ(GetAngle(0, 0, 0, -5), 270.0);
  EXPECT_EQ(GetAngle(0, 0, -1, 0), 180.0);
  // The excess over 45 is about 2.8e-10, or 6.3e-12 of the value, which is what converting with a
  // pi cut to 3.14159265357 gives. A more exact pi in the library would break this line and the
  // next.
  EXPECT_DOUBLE_EQ(GetAngle(0, 0, 1, 1), 45.000000000283514);
  EXPECT_NE(GetAngle(0, 0, 1, 1), 45.0);
  EXPECT_NEAR(GetAngle(0, 0, 1, -1), 315.0, 1e-9);
  // This direction gives exactly 45, while the reverse carries the same small excess as GetAngle.
  // The two functions are therefore not interchangeable for exact comparison.
  EXPECT_EQ(GetTrackSegOrientation(0, 0, 1, 1), 45.0);
  EXPECT_DOUBLE_EQ(GetTrackSegOrientation(1, 1, 0, 0), GetAngle(1, 1, 0, 0));
  EXPECT_NEAR(GetTrackSegOrientation(1, 1, 0, 0), 225.00000000028, 1e-10);

  // The sense is the reverse of GetAngle: (0, 0) seen from (5, 5) lies down and to the left, so
  // 225 and not 45.
  EXPECT_EQ(SetDegree(0, 0, 5, 5), 225.0);
  EXPECT_EQ(SetDegree(0, 0, 0, 0), 0.0);
  EXPECT_EQ(SetDegree(0, 0, 0, 7), 270.0);
  EXPECT_EQ(SetDegree(0, 0, 7, 0), 180.0);
  EXPECT_EQ(SetDegree(0, 0, -7, 0), 0.0);
  EXPECT_EQ(SetDegree(0, 0, 5, -5), 135.0);
  EXPECT_EQ(SetDegree(0, 0, -5, 5), 315.0);
  EXPECT_EQ(SetDegree(0, 0, -5, -5), 45.0);
  // Direction from the second point to the first: (2, 1) seen from (0, 0).
  EXPECT_NEAR(SetDegree(2000000, 1000000, 0, 0), 26.565051177, 1e-6);
  // atan(1/2) is 26.565 degrees; below the axis the result is folded into 0 to 360 instead of
  // going negative.
  EXPECT_NEAR(SetDegree(2000000, -1000000, 0, 0), 360.0 - 26.565051177, 1e-6);
}

TEST(GeoBasic, ModesAndOrientationCodes) {
  struct Row {
    int x1, y1, x2, y2, lineMode, pointMode;
  };
  // Line modes: 0 equal points, 1 horizontal, 2 vertical, 3 when dx and dy have the same sign, 4
  // when they differ. The point mode follows the sign of dx on a horizontal line (4 right, 3 left)
  // and otherwise the sign of dy (2 up, 1 down), so (5, -3) gives 1. Equal points give 2.
  const Row rows[] = {{0, 0, 0, 0, 0, 2},   {0, 0, 5, 0, 1, 4},  {0, 0, -5, 0, 1, 3}, {0, 0, 0, 5, 2, 2},
                      {0, 0, 0, -5, 2, 1},  {0, 0, 5, 5, 3, 2},  {0, 0, 5, -3, 4, 1}};
  for (const Row& r : rows) {
    EXPECT_EQ(GetLineMode(r.x1, r.y1, r.x2, r.y2), r.lineMode);
    EXPECT_EQ(GetPointOppositePointMode(r.x1, r.y1, r.x2, r.y2), r.pointMode);
  }
  // The point comes first, then the segment. On a vertical segment 1 means the lower end and 2 the
  // upper; on a horizontal one 3 means the left end and 4 the right.
  EXPECT_EQ(GetPointOppositeLineMode(0, 0, 0, 0, 0, 9), 1);
  EXPECT_EQ(GetPointOppositeLineMode(0, 9, 0, 0, 0, 9), 2);
  // A point at neither end is answered as if it were the second end: (0, 0) is the lower end here,
  // so 1. Swapping the ends, as in the next line, turns the answer to 2.
  EXPECT_EQ(GetPointOppositeLineMode(5, 5, 0, 9, 0, 0), 1);
  EXPECT_EQ(GetPointOppositeLineMode(5, 5, 0, 0, 0, 9), 2);
  EXPECT_EQ(GetPointOppositeLineMode(0, 0, 0, 0, 9, 0), 3);
  EXPECT_EQ(GetPointOppositeLineMode(9, 0, 0, 0, 9, 0), 4);
  EXPECT_EQ(GetPointOppositeLineMode(5, 5, 9, 0, 0, 0), 3);
  EXPECT_EQ(GetPointOppositeLineMode(5, 5, 1, 2, 3, 4), 5);

  // Codes count quarter turns, so 270 / 90 = 3. An angle that is no quarter turn falls back to
  // code 0, and an unknown code falls back to 0 degrees.
  EXPECT_EQ(SetOrientationToSpecialByte(45), 0);
  EXPECT_EQ(SetOrientationToSpecialByte(270), 3);
  EXPECT_EQ(SetSpecialByteToOrientation(2), 180);
  EXPECT_EQ(SetSpecialByteToOrientation(0x101), 90);  // only the low byte counts
  EXPECT_EQ(SetSpecialByteToOrientation(7), 0);
}

TEST(GeoBasic, AngleRanges) {
  // A range whose start exceeds its end runs through 0. Such a range leaves out both of its
  // limits, while an ordinary range such as 10 to 20 includes them.
  EXPECT_EQ(IsAngleIn(0, 350, 10), 1);
  EXPECT_EQ(IsAngleIn(10, 350, 10), 0);
  EXPECT_EQ(IsAngleIn(350, 350, 10), 0);
  EXPECT_EQ(IsAngleIn(10, 10, 20), 1);
  EXPECT_EQ(IsAngleIn(20, 10, 20), 1);
  EXPECT_EQ(IsAngleIn(21, 10, 20), 0);
  // The second argument is the number of units in a degree. The test asks for a multiple of 90
  // degrees: 1800000 / 10000 = 180 passes, 450000 / 10000 = 45 does not.
  EXPECT_EQ(CheckAngle(1800000, 10000), 1);
  EXPECT_EQ(CheckAngle(90, 1), 1);
  EXPECT_EQ(CheckAngle(0, 7), 1);
  EXPECT_EQ(CheckAngle(450000, 10000), 0);
  EXPECT_EQ(CheckAngle(3600000, 10000), 1);
}

TEST(GeoBasic, SnappingRoundsHalvesToEvenThenClamps) {
  struct Row {
    const char* name;
    TPoint in;
    GBool snap;
    int grid;
    TPoint out;
  };
  // For 2500 on a grid of 1000 the quotient 2.5 goes to 2, and 3.5 goes to 4. In the clamping row
  // 9900 snaps to 10000 and is then cut to 9750; clamping comes last, so the result stays inside
  // the limits even though it is off the grid.
  const Row rows[] = {
      {"half down to even", {2500, 3500}, 1, 1000, {2000, 4000}},
      {"negative half", {-2500, -1500}, 1, 1000, {-2000, -2000}},
      {"no snap", {2500, 3500}, 0, 1000, {2500, 3500}},
      {"snapped then clamped off-grid", {9900, -9900}, 1, 1000, {9750, -9750}},
      {"zero grid leaves the point", {1234, 5678}, 1, 0, {1234, 5678}},
  };
  for (const Row& r : rows) {
    TPoint p = r.in;
    GetSch_SnapGridPoint(&p, -9750, 9750, 9750, -9750, r.snap, r.grid);
    EXPECT_EQ(p, r.out) << r.name;
  }
  TPoint p{2600, 2600};
  // This variant takes one grid for each axis: 2600 / 1000 = 2.6 gives 3000 in x, and 2600 / 500 =
  // 5.2 gives 2500 in y.
  GetPcb_SnapGridPoint(&p, -100000, 100000, 100000, -100000, 1, 1000, 500);
  EXPECT_EQ(p, (TPoint{3000, 2500}));
}

TEST(GeoBasic, Boxes) {
  TRect r;
  // The two corners may come in any diagonal order; they are sorted first and then pushed out by
  // 5. A negative distance, as in the next call, shrinks the box.
  GetBox(&r, 10, 0, 0, 20, 5);
  EXPECT_EQ(r, (TRect{-5, 25, 15, -5}));
  GetPointStartAndPointEndBox(&r, 10, 0, 0, 20, -2);
  EXPECT_EQ(r, (TRect{2, 18, 8, 2}));
  GetExtendDistanceBox(&r, 0, 10, 10, 0, 3);
  EXPECT_EQ(r, (TRect{-3, 13, 13, -3}));

  const TPoint pts[] = {{5, 1}, {-3, 7}, {2, -4}};
  // The number is the last index, not a count: Bottom is -4 only if pts[2] was read. An index of 0
  // gives the zero box, not the box of pts[0].
  GetExtendRect(&r, pts, 2);
  EXPECT_EQ(r, (TRect{-3, 7, 5, -4}));
  GetExtendRect(&r, pts, 0);
  EXPECT_EQ(r, (TRect{0, 0, 0, 0}));

  struct Row {
    int mode;
    TRect out;
  };
  // Mode 0 joins both boxes. Modes 1 to 4 do the same but keep the first box's Bottom, Top, Left
  // or Right in turn, and 5 returns the first box unchanged.
  const Row rows[] = {{0, {-5, 20, 15, -5}}, {1, {-5, 20, 15, 0}}, {2, {-5, 10, 15, -5}},
                      {3, {0, 20, 15, -5}},  {4, {-5, 20, 10, -5}}, {5, {0, 10, 10, 0}}};
  for (const Row& row : rows) {
    ConnectRect(&r, 0, 10, 10, 0, -5, 20, 15, -5, row.mode);
    EXPECT_EQ(r, row.out) << "mode " << row.mode;
  }
  // A second box lying lower does not move Bottom in mode 1.
  ConnectRect(&r, 0, 10, 10, 0, 0, 5, 10, -50, 1);
  EXPECT_EQ(r, (TRect{0, 10, 10, 0}));

  TPoint corners[4];
  const TRect box{1, 4, 3, 2};
  // The 3 is the last index of corners. The order is counter-clockwise from the top-left.
  RestoryRect(corners, 3, &box);
  EXPECT_EQ(corners[0], (TPoint{1, 4}));
  EXPECT_EQ(corners[1], (TPoint{1, 2}));
  EXPECT_EQ(corners[2], (TPoint{3, 2}));
  EXPECT_EQ(corners[3], (TPoint{3, 4}));
}

TEST(GeoBasic, BoxTests) {
  EXPECT_EQ(IsPointInBox(0, 5, 0, 10, 10, 0, 1), 1);
  EXPECT_EQ(IsPointInBox(0, 5, 0, 10, 10, 0, 0), 0);
  EXPECT_EQ(IsPointInBox(5, 5, 0, 10, 10, 0, 2), 1);  // anything but 1 is strict
  EXPECT_EQ(IsPointInBoxExcludeOnLine(5, 10, 0, 10, 10, 0), 0);
  // The last argument widens the box on its sides, edge included: x may reach 10 + 2 = 12.
  EXPECT_EQ(IsPointInRect(12, 5, 0, 0, 10, 10, 2), 1);
  EXPECT_EQ(IsPointInRect(13, 5, 0, 0, 10, 10, 2), 0);

  struct Row {
    int px, py;
    int side;
  };
  // Corners belong to the vertical sides, so (0, 10) is side 1 and not the top, 3. Points on a
  // side's line but past its end give 0.
  const Row rows[] = {{0, 10, 1}, {10, 0, 2}, {5, 10, 3}, {5, 0, 4}, {5, 5, 0}, {0, 11, 0}, {11, 0, 0}};
  for (const Row& r : rows) EXPECT_EQ(IsPointOnBoxSide(0, 10, 10, 0, r.px, r.py), r.side) << r.px << "," << r.py;
  EXPECT_EQ(IsPointStartAndEndOnBoxSide(0, 10, 10, 0, 0, 5, 10, 5), 1);
  EXPECT_EQ(IsPointStartAndEndOnBoxSide(0, 10, 10, 0, 1, 5, 10, 5), 0);

  EXPECT_EQ(IsPointOnSameBoxSide(0, 0, 0, 0, 0, 0, 0, 0), 0);
  // One point of the second pair on the axis line through the first pair is enough: (0, 3) shares
  // x = 0 although (5, 5) does not. A slanted or single-point first pair gives 0.
  EXPECT_EQ(IsPointOnSameBoxSide(0, 0, 0, 9, 5, 5, 0, 3), 1);
  EXPECT_EQ(IsPointOnSameBoxSide(0, 0, 9, 0, 5, 5, 3, 5), 0);
  EXPECT_EQ(IsPointOnSameBoxSide(0, 0, 9, 0, 5, 0, 3, 5), 1);
  EXPECT_EQ(IsPointOnSameBoxSide(0, 0, 9, 9, 0, 0, 0, 0), 0);

  // With the flag at 1 equal edges count as included; with 0 the inner box must stay clear of the
  // outer one's edges.
  EXPECT_EQ(IsBoxIncludeAnotherBox(0, 10, 10, 0, 0, 10, 10, 0, 1), 1);
  EXPECT_EQ(IsBoxIncludeAnotherBox(0, 10, 10, 0, 0, 10, 10, 0, 0), 0);
  EXPECT_EQ(IsBoxIncludeAnotherBox(0, 10, 10, 0, 1, 9, 9, 1, 0), 1);
  EXPECT_EQ(IsBoxIncludeAnotherBox(0, 10, 10, 0, 1, 11, 9, 1, 1), 0);
}

TEST(GeoBasic, BoundingBoxOfTurnedBox) {
  TRect r;
  // The box is 300 by 100 about (150, 50). A quarter turn swaps the half sides, so x runs 150 ± 50
  // and y runs 50 ± 150.
  GetMaxBoxOfRotationBox(&r, 0, 100, 300, 0, 90);
  EXPECT_EQ(r, (TRect{100, 200, 200, -100}));
  GetMaxBoxOfRotationBox(&r, 0, 100, 300, 0, 180);
  EXPECT_EQ(r, (TRect{0, 100, 300, 0}));
  GetMaxBoxOfRotationBox(&r, 0, 100, 300, 0, 360);
  EXPECT_EQ(r, (TRect{0, 100, 300, 0}));
  // 45 degrees: the corners turned about (150, 50).
  GetMaxBoxOfRotationBox(&r, 0, 100, 300, 0, 45);
  TPoint c[4];
  RotatePoint(&c[0], 0, 100, 150, 50, 45);
  RotatePoint(&c[1], 300, 0, 150, 50, 45);
  RotatePoint(&c[2], 300, 100, 150, 50, 45);
  RotatePoint(&c[3], 0, 0, 150, 50, 45);
  EXPECT_EQ(r.Left, std::min({c[0].X, c[1].X, c[2].X, c[3].X}));
  EXPECT_EQ(r.Right, std::max({c[0].X, c[1].X, c[2].X, c[3].X}));
  EXPECT_EQ(r.Top, std::max({c[0].Y, c[1].Y, c[2].Y, c[3].Y}));
  EXPECT_EQ(r.Bottom, std::min({c[0].Y, c[1].Y, c[2].Y, c[3].Y}));
  // Each half side becomes (150 + 50) * cos 45 = 141.42, so Left is 8.58 rounded to 9 and Top is
  // 191.42 rounded to 191.
  EXPECT_EQ(r, (TRect{9, 191, 291, -91}));
  // -90 is not an exact quarter code and takes the corner path; the result is the same box.
  GetMaxBoxOfRotationBox(&r, 0, 100, 300, 0, -90);
  EXPECT_EQ(r, (TRect{100, 200, 200, -100}));
}

// The corners move away from the rectangle in the corner order of the rectangle
// record: point 1 a corner, point 2 the opposite one, point 3 the side corner next to
// point 1 at the bottom, point 4 the last (here top-left, bottom-right, bottom-left,
// top-right); each corner then moves d outward along both sides.
TEST(GeoBasic, ExtendBoxPushesCornersOutwardInTheRectangleCornerOrder) {
  const TPoint pts[5] = {{999, 999}, {0, 50}, {100, 0}, {0, 0}, {100, 50}};  // point 0 is not read
  TPoint out[4];
  // The 3 and 4 are last indexes, so the list needs five entries although entry 0 is skipped.
  GetExtendBox(out, 3, pts, 4, 0, 10);
  EXPECT_EQ(out[0], (TPoint{-10, -10}));  // from point 3, bottom-left, at 225 degrees
  EXPECT_EQ(out[1], (TPoint{110, -10}));  // from point 2, bottom-right, at 315 degrees
  EXPECT_EQ(out[2], (TPoint{110, 60}));   // from point 4, top-right, at 45 degrees
  EXPECT_EQ(out[3], (TPoint{-10, 60}));   // from point 1, top-left, at 135 degrees
  // Turned by 90 degrees the same corners, turned, move outward too.
  const TPoint turned[5] = {{0, 0}, {-50, 0}, {0, 100}, {0, 0}, {-50, 100}};
  // The angle is added to each corner's direction: the first goes from 225 to 315 degrees and
  // moves by (10, -10).
  GetExtendBox(out, 3, turned, 4, 90, 10);
  EXPECT_EQ(out[0], (TPoint{10, -10}));
  EXPECT_EQ(out[1], (TPoint{10, 110}));
  EXPECT_EQ(out[2], (TPoint{-60, 110}));
  EXPECT_EQ(out[3], (TPoint{-60, -10}));
}

// With the corners counter-clockwise from the bottom-left the same offsets fall on
// other corners and pull them inward: the routine does not sort the corners.
TEST(GeoBasic, ExtendBoxMovesCornersByTheirListPositionNotTheirPlace) {
  const TPoint pts[5] = {{999, 999}, {0, 0}, {100, 0}, {100, 50}, {0, 50}};
  TPoint out[4];
  GetExtendBox(out, 3, pts, 4, 0, 10);
  EXPECT_EQ(out[0], (TPoint{90, 40}));    // from point 3 at 225 degrees
  EXPECT_EQ(out[1], (TPoint{110, -10}));  // from point 2 at 315 degrees
  EXPECT_EQ(out[2], (TPoint{10, 60}));    // from point 4 at 45 degrees
  EXPECT_EQ(out[3], (TPoint{-10, 10}));   // from point 1 at 135 degrees
  // A list too short is left alone.
  TPoint keep[4] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  GetExtendBox(keep, 3, pts, 3, 0, 10);
  EXPECT_EQ(keep[0], (TPoint{1, 1}));
}

TEST(GeoBasic, RotationAndMirroring) {
  struct Row {
    double angle;
    TPoint out;
  };
  const Row rows[] = {{90, {0, 10000}}, {180, {-10000, 0}}, {-90, {0, -10000}}, {270, {0, -10000}},
                      {360, {10000, 0}}, {45, {7071, 7071}}};
  for (const Row& r : rows) {
    TPoint p;
    RotatePoint(&p, 10000, 0, 0, 0, r.angle);
    EXPECT_EQ(p, r.out) << r.angle;
  }
  TPoint p;
  // The offsets 499999900 and 299999800 must survive to the last unit, which single precision
  // could not hold.
  RotatePoint(&p, 500000000, 300000000, 100, 200, 90);
  EXPECT_EQ(p, (TPoint{100 - 299999800, 200 + 499999900}));
  // The first mirror value is used and 99 is ignored: 2 * 10 - 3 = 17. FlipPointX uses the second
  // instead: 2 * 10 - 4 = 16.
  FlipPoint(&p, 3, 4, 10, 99);
  EXPECT_EQ(p, (TPoint{17, 4}));
  FlipPointX(&p, 3, 4, 99, 10);
  EXPECT_EQ(p, (TPoint{3, 16}));
}

TEST(GeoBasic, SortArraySortsCountElementsWithinTheArray) {
  std::int32_t v[] = {5, -1, 3, 3, 0, 9};
  // The arguments are the last index, then the count. Only the first four values are sorted, so
  // the 0 in fifth place stays put.
  SortArray(v, 5, 4);
  EXPECT_EQ(std::vector<std::int32_t>(v, v + 6), (std::vector<std::int32_t>{-1, 3, 3, 5, 0, 9}));
  std::int32_t w[] = {3, 2, 1};
  SortArray(w, 2, 100);  // count beyond the array is limited to it
  EXPECT_EQ(std::vector<std::int32_t>(w, w + 3), (std::vector<std::int32_t>{1, 2, 3}));
}

namespace {

// A small raster surface: enough of a canvas to fill, draw a filled ellipse and read pixels.
class RasterCanvas : public platform::Canvas {
 public:
  // Pixels lie row by row and start at one non-zero value, so a corner that later reads white must
  // have been painted.
  RasterCanvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), 0x123456) {}
  void SetPenColor(platform::TColor c) override { pen_ = c; }
  // Pen and brush styles have no effect here; shapes are filled with the brush colour and get no
  // outline.
  void SetPenWidth(std::int32_t) override {}
  void SetPenStyle(platform::PenStyle) override {}
  void SetBrushColor(platform::TColor c) override { brush_ = c; }
  void SetBrushStyle(platform::BrushStyle) override {}
  platform::CanvasRect ClipRect() const override { return {0, 0, w_, h_}; }
  // Right and Bottom are excluded here, while Ellipse includes its far edges.
  void FillRect(const platform::CanvasRect& r) override {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) Set(x, y, brush_);
  }
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    // The centre and radii are kept as doubles so that odd sizes stay symmetric. With a zero
    // radius the division gives NaN, the comparison fails and nothing is painted.
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0, rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        if (u * u + v * v <= 1.0) Set(x, y, brush_);
      }
  }
  platform::TColor Pixel(std::int32_t x, std::int32_t y) const override {
    // Outside the surface there is no pixel to read, so a marker colour is returned instead of
    // indexing past the vector.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return platform::clInvalid;
    return px_[static_cast<size_t>(y * w_ + x)];
  }

 private:
  void Set(int x, int y, platform::TColor c) {
    // Both drawing methods write through here, so a shape may hang over the edge and only its
    // visible part is stored.
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y * w_ + x)] = c;
  }
  int w_, h_;
  std::vector<platform::TColor> px_;
  platform::TColor pen_ = 0, brush_ = 0;
};

}  // namespace

TEST(GeoBasic, PointToMultiPointLengthTestsByDrawing) {
  schematic::TSchPCBView view;
  view.Init(200, 200);  // scale 1: world units are pixels
  RasterCanvas canvas(200, 200);
  const TPoint far[] = {{150, 150}, {10, 190}};
  // Only the second point is close: (5, -4) from the centre is 6.4 units, within 20, while (50,
  // 50) is 70.7 away. The count and last-index cases below rely on that order.
  const TPoint near[] = {{150, 150}, {105, 96}};
  EXPECT_EQ(PointToMultiPointLength(&canvas, &view, 100, 100, far, 1, 2, 20), 0);
  EXPECT_EQ(PointToMultiPointLength(&canvas, &view, 100, 100, near, 1, 2, -20), 1);  // |d| counts
  EXPECT_EQ(PointToMultiPointLength(&canvas, &view, 100, 100, near, 1, 1, 20), 0);   // only count points
  EXPECT_EQ(PointToMultiPointLength(&canvas, &view, 100, 100, near, 1, 0, 20), 0);
  EXPECT_EQ(PointToMultiPointLength(&canvas, &view, 100, 100, near, 0, 2, 20), 0);  // never past the list
  // The canvas keeps the drawing: the area outside the disc was filled white.
  EXPECT_EQ(canvas.Pixel(0, 0), platform::clWhite);
  // The disc is painted in black around the tested point, and a listed point counts as near when
  // its pixel falls in the disc.
  EXPECT_EQ(canvas.Pixel(100, 100), platform::clBlack);
}
