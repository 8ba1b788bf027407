/*
 * Keeps the four corners of a rotated rectangle consistent while one is edited. Corners 1 and 2
 * face each other across one diagonal, 3 and 4 across the other. The named corner setters change
 * one pair, and the Derive methods rebuild the other pair from it and Rotation, so Rotation must
 * be right beforehand. SetCorner bypasses this and writes one corner alone.
 */
#include "board/model/shapes/BasePCBRectangle.h"

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr std::int32_t kBaseRectangleFullTurn = 3600000;

// Rotation in 1/10000 degree as the degrees the geometry routines take.
double Degrees(std::int32_t angle) {
  return platform::AsDouble(static_cast<platform::Extended>(angle) / 10000);
}

// The midpoint of two corners, each coordinate halved toward zero.
TPoint Midpoint(const TPoint& a, const TPoint& b) {
  return {static_cast<std::int32_t>(platform::Half64(static_cast<std::int64_t>(a.X) + b.X)),
          static_cast<std::int32_t>(platform::Half64(static_cast<std::int64_t>(a.Y) + b.Y))};
}

TPoint Turned(const TPoint& p, const TPoint& centre, double degrees) {
  TPoint r;
  RotatePoint(&r, p.X, p.Y, centre.X, centre.Y, degrees);
  return r;
}

// Coordinate sums and differences wrap like the stored 32-bit coordinates.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
  // Done unsigned because signed overflow is undefined; 2147483647 plus 1 becomes -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

void TBasePCBRectangle::SetCorner(const TPoint& point, std::int32_t corner) {
  switch (corner) {
    case 1: Corner1X = point.X, Corner1Y = point.Y; break;
    case 2: Corner2X = point.X, Corner2Y = point.Y; break;
    case 3: Corner3X = point.X, Corner3Y = point.Y; break;
    case 4: Corner4X = point.X, Corner4Y = point.Y; break;
    default: break;
  }
}

void TBasePCBRectangle::MoveFirstCornerTo(const TPoint& point) {
  if (IsPointEquel(point.X, point.Y, Corner1X, Corner1Y) == 1) return;
  // Corner 2 moves first, because the shift is measured from the old corner 1. Moving (0,0) to
  // (3,1) takes (10,4) to (13,5), so the size is kept.
  Corner2X = Plus(Corner2X, Minus(point.X, Corner1X));
  Corner2Y = Plus(Corner2Y, Minus(point.Y, Corner1Y));
  Corner1X = point.X;
  Corner1Y = point.Y;
  DeriveSideCorners();
}

void TBasePCBRectangle::SetSecondCorner(const TPoint& point) {
  if (IsPointEquel(point.X, point.Y, Corner2X, Corner2Y) == 1) return;
  Corner2X = point.X;
  Corner2Y = point.Y;
  DeriveSideCorners();
}

void TBasePCBRectangle::SetThirdCorner(const TPoint& point) {
  if (IsPointEquel(point.X, point.Y, Corner3X, Corner3Y) == 1) return;
  Corner3X = point.X;
  Corner3Y = point.Y;
  DeriveDiagonalCorners();
}

void TBasePCBRectangle::SetFourthCorner(const TPoint& point) {
  if (IsPointEquel(point.X, point.Y, Corner4X, Corner4Y) == 1) return;
  Corner4X = point.X;
  Corner4Y = point.Y;
  DeriveDiagonalCorners();
}

// Turning the diagonal by -Rotation about its midpoint lays the sides along the axes, where the
// missing corners just swap coordinates; turning back restores the angle. With Rotation 0, (0,0)
// and (10,4) give corner 3 (0,4) and corner 4 (10,0).
void TBasePCBRectangle::DeriveSideCorners() {
  const double a = Degrees(Rotation);
  const TPoint m = Midpoint(GetCorner1(), GetCorner2());
  const TPoint r1 = Turned(GetCorner1(), m, -a);
  const TPoint r2 = Turned(GetCorner2(), m, -a);
  SetCorner(Turned({r1.X, r2.Y}, m, a), 3);
  SetCorner(Turned({r2.X, r1.Y}, m, a), 4);
}

// The counterpart of DeriveSideCorners for the other diagonal: (0,4) and (10,0) at Rotation 0 give
// back (0,0) and (10,4).
void TBasePCBRectangle::DeriveDiagonalCorners() {
  const double a = Degrees(Rotation);
  const TPoint m = Midpoint(GetCorner3(), GetCorner4());
  const TPoint r3 = Turned(GetCorner3(), m, -a);
  const TPoint r4 = Turned(GetCorner4(), m, -a);
  SetCorner(Turned({r3.X, r4.Y}, m, a), 1);
  SetCorner(Turned({r4.X, r3.Y}, m, a), 2);
}

void TBasePCBRectangle::Assign(const TBasePCBRectangle* source) {
  if (source == nullptr) return;
  AssignData(source);
  Outline.Assign(&source->Outline);
  Points = source->Points;
}

void TBasePCBRectangle::MakeRelative(const TPoint& origin, std::int32_t angle) {
  const double back = -Degrees(angle);
  const TPoint corners[4] = {GetCorner1(), GetCorner2(), GetCorner3(), GetCorner4()};
  for (std::int32_t i = 0; i < 4; ++i) {
    const TPoint t = Turned(corners[i], origin, back);
    SetCorner({Minus(t.X, origin.X), Minus(t.Y, origin.Y)}, i + 1);
  }
  // 64 bits keep the subtraction from overflowing, and the loops bring the result into 0..3599999:
  // 100000 minus 900000 is -800000, which becomes 2800000.
  std::int64_t rotation = static_cast<std::int64_t>(Rotation) - angle;
  while (rotation < 0) rotation += kBaseRectangleFullTurn;
  while (rotation > kBaseRectangleFullTurn - 1) rotation -= kBaseRectangleFullTurn;
  Rotation = static_cast<std::int32_t>(rotation);
}

}  // namespace board
