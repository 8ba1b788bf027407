#pragma once
// The rectangle primitive's corner setters: two opposite corners and the
// rotation define the rectangle, the two side corners are derived from them.
// None of these setters refreshes the Box or the Outline.

#include <cstdint>
#include <vector>

#include "board/model/shapes/DataPCBRectangle.h"
#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoTypes.h"

namespace board {

class TBasePCBRectangle : public TDataPCBRectangle {
 public:
  TBasePCBRectangle() = default;

  // Stores the point as corner 1..4; other numbers are ignored. Nothing is derived.
  void SetCorner(const TPoint& point, std::int32_t corner);
  // Moves the rectangle so that corner 1 lands on the point, keeping its size.
  void MoveFirstCornerTo(const TPoint& point);
  // Each sets its corner and derives the other three from it, the opposite
  // corner and the rotation.
  void SetSecondCorner(const TPoint& point);
  void SetThirdCorner(const TPoint& point);
  void SetFourthCorner(const TPoint& point);

  // The stored data, the Outline and Points. Nothing for nil.
  void Assign(const TBasePCBRectangle* source);

  // Into the frame of an origin turned by `angle` (1/10000 degree): corners turned
  // about the origin by -angle, then taken relative to it; the rotation is reduced
  // by the angle and brought into 0..3599999.
  void MakeRelative(const TPoint& origin, std::int32_t angle);

  const TExtendPolygon& GetOutline() const { return Outline; }
  const std::vector<TPoint>& GetPoints() const { return Points; }

 protected:
  // Corners 3 and 4 from corners 1 and 2 and the rotation.
  void DeriveSideCorners();
  // Corners 1 and 2 from corners 3 and 4 and the rotation.
  void DeriveDiagonalCorners();

  TExtendPolygon Outline;      // corners 1, 3, 2, 4 as last built by UpdateOutline
  std::vector<TPoint> Points;  // filled by no operation of the rectangle; copied by Assign
};

}  // namespace board
