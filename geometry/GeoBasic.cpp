/*
 * Implements integer plane geometry as free functions that keep no state between calls: distances,
 * angles, grid snapping, boxes, rotation, mirroring and a small sort. Y grows upward, so a box's
 * Top is its larger Y and Bottom its smaller one. Results are returned or written through a
 * caller's pointer, and a null pointer ends the call early. Sums that could leave 32 bits are
 * formed in 64 bits or in Extended and then brought back through Store or RoundCoord. Larger
 * routines build on smaller ones, as the rotated box does on RotatePoint, while
 * PointToMultiPointLength alone paints on a canvas.
 */
#include "geometry/GeoBasic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/GeoInternal.h"
#include "platform/Canvas.h"
#include "schematic/model/SchPCBView.h"

using geo::Diff;
using geo::Extended;
using geo::RoundCoord;
using geo::B;
using geo::Store;

namespace {

// Length along one axis, whatever the direction: 3 to 7 and 7 to 3 both give 4. Equal values for X
// and Y mark a 45-degree diagonal.
inline std::int64_t AbsDiff(std::int32_t a, std::int32_t b) { return std::llabs(Diff(a, b)); }

}  // namespace

// ---- Points and distances ----

GBool IsPointEquel(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return B(x1 == x2 && y1 == y2);
}

std::int32_t GetDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // Computed in mils, then back to the caller's unit.
  const Extended a = static_cast<Extended>(Diff(x1, x2)) / 10000.0L;
  const Extended b = static_cast<Extended>(Diff(y1, y2)) / 10000.0L;
  // From (0, 0) to (30000, 40000) the scaled sides are 3 and 4, the root is 5 and the result
  // 50000.
  return RoundCoord(10000.0L * std::sqrt(a * a + b * b));
}

double GetSqrDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // The scale is not undone here, so (0, 0) to (30000, 40000) gives 25. A limit compared with this
  // result must be divided by 10000 before it is squared.
  const Extended a = static_cast<Extended>(Diff(x1, x2)) / 10000.0L;
  const Extended b = static_cast<Extended>(Diff(y1, y2)) / 10000.0L;
  return static_cast<double>(a * a + b * b);
}

GBool IsGapofTwoPointLowerThanDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                       std::uint32_t d) {
  // A zero limit means the very same point and needs no square root.
  if (d == 0) return IsPointEquel(x1, y1, x2, y2);
  // Both sides are widened because d is unsigned and may exceed the signed 32-bit range. The
  // distance is already rounded, so a gap of (1, 1), about 1.41, passes d = 1.
  return B(static_cast<std::int64_t>(GetDistance(x1, y1, x2, y2)) <= static_cast<std::int64_t>(d));
}

// Steps from one end of a segment to the other: p is overwritten with the opposite end when it
// equals either one. With no match p keeps its value and the result is 0.
GBool FindPointStartOrPointEnd(TPoint* p, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (p == nullptr) return 0;
  if (p->X == x1 && p->Y == y1) {
    *p = {x2, y2};
    return 1;
  }
  if (p->X == x2 && p->Y == y2) {
    *p = {x1, y1};
    return 1;
  }
  return 0;
}

// Finds whether a point lies within d of the centre by drawing: a black disc is painted on white
// and the pixel under each point is read back. The answer is therefore as fine as the screen
// scale, and the canvas content is lost.
GBool PointToMultiPointLength(platform::Canvas* canvas, const schematic::TSchPCBView* view, std::int32_t cx,
                              std::int32_t cy, const TPoint* points, std::int32_t last, std::int32_t count,
                              std::int32_t d) {
  if (canvas == nullptr || view == nullptr) return 0;
  const double r = std::fabs(static_cast<double>(d));
  const std::int32_t radius = view->ToScreenLength(r);
  const std::int32_t sx = view->ToScreenX(cx);
  // Screen Y runs downward, so it is taken from the client height; the points below need the same
  // flip to line up with the disc.
  const std::int32_t sy = view->ClientHeight - view->ToScreenY(cy);

  canvas->SetBrushColor(platform::clWhite);
  // The white ground must come first, or black left from earlier drawing would count as a hit.
  canvas->FillRect(canvas->ClipRect());
  canvas->SetPenColor(platform::clBlack);
  canvas->SetBrushColor(platform::clBlack);
  canvas->SetBrushStyle(platform::BrushStyle::Solid);
  canvas->SetPenStyle(platform::PenStyle::Solid);
  // The outline is black like the fill, so its pixels count as hits too.
  canvas->SetPenWidth(10);
  canvas->Ellipse(sx - radius, sy - radius, sx + radius, sy + radius);

  // The disc is already painted by now, so a call without points still changes the canvas.
  if (points == nullptr) return 0;
  // Never read past the list the caller passed, whatever count says.
  const std::int32_t n = std::min<std::int64_t>(count, static_cast<std::int64_t>(last) + 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t px = view->ToScreenX(points[i].X);
    const std::int32_t py = view->ClientHeight - view->ToScreenY(points[i].Y);
    if (canvas->Pixel(px, py) == platform::clBlack) return 1;
  }
  return 0;
}

// ---- Directions and angles ----

double GetAngle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // A vertical line would divide by zero below. Two equal points also end here and give 90.
  if (x1 == x2) return y2 < y1 ? 270.0 : 90.0;
  const double t = static_cast<double>(
      std::atan(static_cast<Extended>(Diff(y2, y1)) / static_cast<Extended>(Diff(x2, x1))));
  const double r = static_cast<double>(t / geo::kPi * 180.0L);
  Extended result = r;
  // The arctangent only covers -90 to 90, so directions to the left get half a turn: (0, 0) to
  // (-10, 10) gives -45, then 135.
  if (x2 < x1) result += 180.0L;
  // Down and to the right is negative at this point: (0, 0) to (10, -10) gives -45, then 315.
  if (x1 < x2 && y2 < y1) result += 360.0L;
  return static_cast<double>(result);
}

// Measures the direction from the second point back to the first, half a turn away from GetAngle:
// (0, 0) to (10, 0) gives 180 here and 0 there. Equal points give 0.
double SetDegree(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (x1 == x2 && y1 == y2) return 0.0;
  if (x1 == x2) return y2 >= y1 ? 270.0 : 90.0;
  if (y1 == y2) return x2 >= x1 ? 180.0 : 0.0;
  // Exact diagonals get exact constants, free of the rounding that the arccosine would bring.
  if (AbsDiff(x1, x2) == AbsDiff(y1, y2)) {
    if (x2 >= x1) return y2 >= y1 ? 225.0 : 135.0;
    return y2 >= y1 ? 315.0 : 45.0;
  }
  const Extended dx = static_cast<Extended>(Diff(x1, x2));
  const Extended dy = static_cast<Extended>(Diff(y1, y2));
  const Extended a1 = dx / 1000000.0L;
  const Extended b1 = dy / 1000000.0L;
  // This is the cosine, dx over the length. Both sides are scaled down before squaring and the
  // length is scaled back up.
  const Extended c = dx / (1000000.0L * std::sqrt(a1 * a1 + b1 * b1));
  // Rounding can push the ratio just past 1, where the arccosine has no value.
  if (std::fabs(c) > 1.0L) return 0.0;
  const double a = static_cast<double>(std::acos(c) * 180.0L / geo::kPi);
  // The arccosine only spans 0 to 180, so the sign of the Y difference chooses the half: for (0,
  // 0) to (10, 20) it gives about 116.6, and the result is 243.4.
  if (y1 > y2) return a;
  return static_cast<double>(360.0L - a);
}

double GetTrackSegOrientation(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // Only the diagonal up and to the right is answered as an exact 45; other directions carry
  // GetAngle's rounding.
  if (AbsDiff(x1, x2) == AbsDiff(y1, y2) && x1 < x2 && y1 < y2) return 45.0;
  return GetAngle(x1, y1, x2, y2);
}

std::int32_t GetLineMode(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // Equal points must be caught first, since they would also pass the horizontal test.
  if (x1 == x2 && y1 == y2) return 0;
  if (y1 == y2) return 1;
  if (x1 == x2) return 2;
  if (AbsDiff(x1, x2) == AbsDiff(y1, y2)) return 3;
  return 4;
}

std::int32_t GetPointOppositePointMode(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (x1 == x2) return y2 < y1 ? 1 : 2;
  if (y1 == y2) return x2 < x1 ? 3 : 4;
  // On a slanted line the vertical direction alone decides, so (0, 0) to (100, -1) gives 1
  // although it is nearly flat.
  return y2 < y1 ? 1 : 2;
}

// On a vertical or horizontal line, a point on an end selects that end's code; elsewhere the
// line's own direction does. For (0, 0) to (0, 50), the point (0, 0) gives 1, while (0, 50) and
// (0, 20) give 2.
std::int32_t GetPointOppositeLineMode(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                                      std::int32_t x2, std::int32_t y2) {
  if (x1 == x2) {
    if (x1 == px && y1 == py) return 1;
    if (x2 == px && y2 == py) return 2;
    return y1 > y2 ? 1 : 2;
  }
  if (y1 == y2) {
    if (x1 == px && y1 == py) return 3;
    if (x2 == px && y2 == py) return 4;
    return x2 < x1 ? 3 : 4;
  }
  return 5;
}

GBool IsAngleIn(double angle, double start, double end) {
  if (start <= end) return B(start <= angle && angle <= end);
  // The range runs through 0 here: from 350 to 10, both 355 and 5 are in and 180 is out. The ends
  // themselves are not counted, unlike in the plain range above.
  return B(angle < end || angle > start);
}

GBool CheckAngle(double angle, std::int32_t k) {
  // Widened because 360 * k leaves 32 bits once k passes about 5.9 million.
  const std::int64_t q = k;
  return B(angle == 0.0 || angle == static_cast<double>(90 * q) || angle == static_cast<double>(180 * q) ||
           angle == static_cast<double>(270 * q) || angle == static_cast<double>(360 * q));
}

std::uint8_t SetOrientationToSpecialByte(std::int32_t degrees) {
  switch (degrees) {
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return 0;
  }
}

std::int32_t SetSpecialByteToOrientation(std::int32_t code) {
  // Only the low byte counts, so 257 reads as 1 and gives 90.
  switch (code & 0xFF) {
    case 1: return 90;
    case 2: return 180;
    case 3: return 270;
    default: return 0;
  }
}

// ---- Grid snapping ----

namespace {

// Round(v / grid) * grid with a real division. A grid of 0 leaves the value as it is.
std::int32_t SnapToGrid(std::int32_t v, std::int32_t grid) {
  // Guards the division. Otherwise 17 on a grid of 5 is 3.4 steps, rounded to 3, and gives 15.
  if (grid == 0) return v;
  const std::int64_t steps = platform::Round(static_cast<Extended>(v) / static_cast<Extended>(grid));
  return Store(steps * grid);
}

// Right and bottom are applied last, so they win if the sides are given the wrong way round.
void ClampIntoBox(TPoint* p, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (p->X < left) p->X = left;
  if (p->X > right) p->X = right;
  if (p->Y > top) p->Y = top;
  if (p->Y < bottom) p->Y = bottom;
}

}  // namespace

void GetSch_SnapGridPoint(TPoint* p, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                          GBool snap, std::int32_t grid) {
  GetPcb_SnapGridPoint(p, left, top, right, bottom, snap, grid, grid);
}

void GetPcb_SnapGridPoint(TPoint* p, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                          GBool snap, std::int32_t gridX, std::int32_t gridY) {
  if (p == nullptr) return;
  // Only the value 1 switches snapping on; any other value still gets the clamp.
  if (snap == 1) {
    p->X = SnapToGrid(p->X, gridX);
    p->Y = SnapToGrid(p->Y, gridY);
  }
  // Clamping comes after snapping so that the point ends inside the box, even off the grid: 98 on
  // a grid of 10 becomes 100, then 95 if Right is 95.
  ClampIntoBox(p, left, top, right, bottom);
}

// ---- Boxes ----

void GetBox(TRect* box, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t d) {
  if (box == nullptr) return;
  // Sorting makes any two opposite corners work: (10, 40) and (30, 20) with d = 5 give left 5, top
  // 45, right 35, bottom 15.
  box->Left = Store(static_cast<std::int64_t>(std::min(x1, x2)) - d);
  box->Top = Store(static_cast<std::int64_t>(std::max(y1, y2)) + d);
  box->Right = Store(static_cast<std::int64_t>(std::max(x1, x2)) + d);
  box->Bottom = Store(static_cast<std::int64_t>(std::min(y1, y2)) - d);
}

void GetPointStartAndPointEndBox(TRect* box, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::int32_t d) {
  GetBox(box, x1, y1, x2, y2, d);
}

void GetExtendDistanceBox(TRect* box, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                          std::int32_t d) {
  if (box == nullptr) return;
  box->Left = Store(static_cast<std::int64_t>(left) - d);
  box->Top = Store(static_cast<std::int64_t>(top) + d);
  box->Right = Store(static_cast<std::int64_t>(right) + d);
  box->Bottom = Store(static_cast<std::int64_t>(bottom) - d);
}

void GetExtendRect(TRect* box, const TPoint* points, std::int32_t last) {
  if (box == nullptr) return;
  // last is the highest index, not a count, so a list of one point also gives the zero box.
  if (points == nullptr || last <= 0) {
    *box = {0, 0, 0, 0};
    return;
  }
  TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (std::int32_t i = 1; i <= last; ++i) {
    r.Left = std::min(r.Left, points[i].X);
    r.Right = std::max(r.Right, points[i].X);
    r.Top = std::max(r.Top, points[i].Y);
    r.Bottom = std::min(r.Bottom, points[i].Y);
  }
  *box = r;
}

void ConnectRect(TRect* box, std::int32_t left1, std::int32_t top1, std::int32_t right1, std::int32_t bottom1,
                 std::int32_t left2, std::int32_t top2, std::int32_t right2, std::int32_t bottom2, std::int32_t mode) {
  if (box == nullptr) return;
  // These flags say which sides may move outward. Modes 1 to 4 hold the bottom, top, left and
  // right side in turn, mode 0 frees them all, and an unknown mode returns the first box
  // unchanged.
  bool wl = false, wr = false, wt = false, wb = false;
  switch (mode) {
    case 0: wl = wr = wt = wb = true; break;
    case 1: wl = wr = wt = true; break;
    case 2: wl = wr = wb = true; break;
    case 3: wr = wt = wb = true; break;
    case 4: wl = wt = wb = true; break;
    default: break;
  }
  TRect r{left1, top1, right1, bottom1};
  if (wl && left2 < r.Left) r.Left = left2;
  if (wr && right2 > r.Right) r.Right = right2;
  if (wt && top2 > r.Top) r.Top = top2;
  if (wb && bottom2 < r.Bottom) r.Bottom = bottom2;
  *box = r;
}

void RestoryRect(TPoint* corners, std::int32_t /*last*/, const TRect* box) {
  if (corners == nullptr || box == nullptr) return;
  // The corners run counter-clockwise from the upper left. Four entries are always written, so the
  // array must have room for them.
  corners[0] = {box->Left, box->Top};
  corners[1] = {box->Left, box->Bottom};
  corners[2] = {box->Right, box->Bottom};
  corners[3] = {box->Right, box->Top};
}

GBool IsPointInBox(std::int32_t px, std::int32_t py, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom, GBool inclusive) {
  if (inclusive == 1) return B(left <= px && px <= right && bottom <= py && py <= top);
  return B(left < px && px < right && bottom < py && py < top);
}

GBool IsPointInBoxExcludeOnLine(std::int32_t px, std::int32_t py, std::int32_t left, std::int32_t top,
                                std::int32_t right, std::int32_t bottom) {
  return B(left < px && px < right && bottom < py && py < top);
}

GBool IsPointInRect(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2, std::int32_t d) {
  TRect r;
  GetBox(&r, x1, y1, x2, y2, d);
  return IsPointInBox(px, py, r.Left, r.Top, r.Right, r.Bottom, 1);
}

std::uint8_t IsPointOnBoxSide(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                              std::int32_t px, std::int32_t py) {
  // A corner lies on two sides and gets the code of the vertical one, because left and right are
  // tested first: the upper left corner gives 1, not 3.
  if (px == left) return (bottom <= py && py <= top) ? 1 : 0;
  if (px == right) return (bottom <= py && py <= top) ? 2 : 0;
  if (py == top) return (left <= px && px <= right) ? 3 : 0;
  if (py == bottom) return (left <= px && px <= right) ? 4 : 0;
  return 0;
}

GBool IsPointStartAndEndOnBoxSide(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                  std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (IsPointOnBoxSide(left, top, right, bottom, x1, y1) == 0) return 0;
  return B(IsPointOnBoxSide(left, top, right, bottom, x2, y2) != 0);
}

GBool IsPointOnSameBoxSide(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                           std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  if (x1 == x2 && y1 == y2) return 0;
  // One of the two points on the line through this side is enough, and the length of the side is
  // not considered.
  if (x1 == x2) return B(x3 == x1 || x4 == x1);
  if (y1 == y2) return B(y3 == y1 || y4 == y1);
  return 0;
}

GBool IsBoxIncludeAnotherBox(std::int32_t left1, std::int32_t top1, std::int32_t right1, std::int32_t bottom1,
                             std::int32_t left2, std::int32_t top2, std::int32_t right2, std::int32_t bottom2,
                             GBool inclusive) {
  // Each side of the second box is tested against both opposite limits, so the answer holds even
  // if its left and right, or top and bottom, are swapped.
  if (inclusive == 1)
    return B(left1 <= left2 && left1 <= right2 && right2 <= right1 && left2 <= right1 && top2 <= top1 &&
             bottom2 <= top1 && bottom1 <= bottom2 && bottom1 <= top2);
  return B(left1 < left2 && left1 < right2 && right2 < right1 && left2 < right1 && top2 < top1 && bottom2 < top1 &&
           bottom1 < bottom2 && bottom1 < top2);
}

void GetMaxBoxOfRotationBox(TRect* box, std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, double angle) {
  if (box == nullptr) return;
  // Working in whole ten-thousandths of a degree lets an angle such as 90.00001 still take the
  // exact quarter-turn path.
  const std::int64_t q = platform::Round(static_cast<Extended>(angle) * 10000.0L);
  if (q == 0 || q == 1800000 || q == 3600000) {
    *box = {left, top, right, bottom};
    return;
  }
  const std::int32_t cx = Store(platform::Half64(static_cast<std::int64_t>(left) + right));
  const std::int32_t cy = Store(platform::Half64(static_cast<std::int64_t>(top) + bottom));
  if (q == 900000 || q == 2700000) {
    // A quarter turn swaps width and height: left 0, top 20, right 100, bottom 0 has its centre at
    // (50, 10) and becomes left 40, top 60, right 60, bottom -40.
    const std::int64_t hw = platform::Half64(AbsDiff(top, bottom));
    const std::int64_t hh = platform::Half64(AbsDiff(left, right));
    *box = {Store(cx - hw), Store(cy + hh), Store(cx + hw), Store(cy - hh)};
    return;
  }
  // Any corner can become an extreme after turning, so all four are rotated and the first one
  // seeds the bounds.
  const TPoint corners[4] = {{left, top}, {right, bottom}, {right, top}, {left, bottom}};
  TRect r{};
  for (int i = 0; i < 4; ++i) {
    TPoint t;
    RotatePoint(&t, corners[i].X, corners[i].Y, cx, cy, angle);
    if (i == 0) {
      r = {t.X, t.Y, t.X, t.Y};
      continue;
    }
    r.Left = std::min(r.Left, t.X);
    r.Right = std::max(r.Right, t.X);
    r.Top = std::max(r.Top, t.Y);
    r.Bottom = std::min(r.Bottom, t.Y);
  }
  *box = r;
}

void GetExtendBox(TPoint* corners, std::int32_t /*cornersLast*/, const TPoint* points, std::int32_t last,
                  double angle, std::int32_t d) {
  // Points 1 to 4 of the list are the rectangle's corners; a shorter list is left alone.
  if (corners == nullptr || points == nullptr || last < 4) return;
  const double theta = static_cast<double>(geo::DegToRad(angle));
  // Moving a corner diagonally by d times the root of 2 shifts both adjoining sides by d: for d =
  // 10 the step is about 14.14, or 10 along each axis.
  const double dd = static_cast<double>(std::sqrt(2.0L) * static_cast<Extended>(d));
  struct Step {
    int input;
    Extended phi;
  };
  // Pairs each output corner with its input point and outward diagonal. At angle 0 the output runs
  // counter-clockwise from the lower left, which is point 3.
  static constexpr Step kSteps[4] = {
      {3, geo::kPiFiveQuarters}, {2, geo::kPiSevenQuarters}, {4, geo::kPiQuarter}, {1, geo::kPiThreeQuarters}};
  // Collected here first, so corners may share memory with points.
  TPoint out[4];
  for (int i = 0; i < 4; ++i) {
    const Extended a = static_cast<Extended>(theta) + kSteps[i].phi;
    const TPoint& src = points[kSteps[i].input];
    out[i].X = Store(static_cast<std::int64_t>(src.X) + RoundCoord(dd * platform::Cos(a)));
    out[i].Y = Store(static_cast<std::int64_t>(src.Y) + RoundCoord(dd * platform::Sin(a)));
  }
  std::copy(out, out + 4, corners);
}

// ---- Rotation and mirroring ----

void RotatePoint(TPoint* result, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, double angle) {
  if (result == nullptr) return;
  const Extended theta = geo::DegToRad(angle);
  const double c = static_cast<double>(platform::Cos(theta));
  const double s = static_cast<double>(platform::Sin(theta));
  const Extended dx = static_cast<Extended>(Diff(x, cx));
  const Extended dy = static_cast<Extended>(Diff(y, cy));
  // Positive angles turn counter-clockwise: (10, 0) around (0, 0) by 90 gives (0, 10). Each call
  // rounds to whole units, so repeated small turns drift and it is better to turn from the
  // original point.
  result->X = Store(static_cast<std::int64_t>(cx) + platform::Round(dx * c - dy * s));
  result->Y = Store(static_cast<std::int64_t>(cy) + platform::Round(dx * s + dy * c));
}

void FlipPoint(TPoint* result, std::int32_t x, std::int32_t y, std::int32_t ax, std::int32_t /*ay*/) {
  if (result == nullptr) return;
  *result = {Store(2 * static_cast<std::int64_t>(ax) - x), y};
}

void FlipPointX(TPoint* result, std::int32_t x, std::int32_t y, std::int32_t /*ax*/, std::int32_t ay) {
  if (result == nullptr) return;
  *result = {x, Store(2 * static_cast<std::int64_t>(ay) - y)};
}

// ---- Lists ----

void SortArray(std::int32_t* values, std::int32_t last, std::int32_t count) {
  if (values == nullptr) return;
  // count governs, but never beyond the array the caller passed.
  const std::int64_t n = std::min<std::int64_t>(count, static_cast<std::int64_t>(last) + 1);
  // Ascending exchange sort in place; its time grows with the square of the count, which suits
  // short lists.
  for (std::int64_t i = 0; i + 1 < n; ++i)
    for (std::int64_t j = i + 1; j < n; ++j)
      if (values[j] < values[i]) std::swap(values[i], values[j]);
}
