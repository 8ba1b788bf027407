#pragma once
// Geometry setters of the arc primitive, and the work arrays of its outline
// builders. Setters store only changed values; none refreshes the Box or the
// outline.

#include <cstdint>
#include <vector>

#include "board/model/shapes/DataPCBArc.h"
#include "geometry/GeoTypes.h"

namespace board {

class TBasePCBArc : public TDataPCBArc {
 public:
  TBasePCBArc() = default;

  // Nothing for nil; AssignData, then copies of the seven point arrays.
  void Assign(const TBasePCBArc* source);

  // Stores the centre only.
  void SetCenter(const TPoint& point);
  // Normalised as SetStartAngle / SetEndAngle; the points are not recomputed.
  void SetStartAngleValue(std::int32_t angle);
  void SetEndAngleValue(std::int32_t angle);
  // Store the point only; the angles are kept.
  void SetStartPoint(const TPoint& point);
  void SetEndPoint(const TPoint& point);
  // Stores the four values as given: no normalising, no points recomputed.
  void SetGeometry(const TPoint& centre, std::int32_t radius, std::int32_t startAngle, std::int32_t endAngle);
  // Stores both points as given.
  void SetEndPoints(const TPoint& start, const TPoint& end);

  // Remembers the point as RadiusPoint; when its distance from the centre
  // (rounded) is neither 0 nor the radius, it becomes the radius and both end
  // points are recomputed.
  void SetRadiusByPoint(const TPoint& point);
  // Ignored for 0 or the current radius; otherwise stores it and recomputes both
  // end points.
  void SetRadius(std::int32_t radius);
  // Moves the centre and both end points by the difference; radius and angles kept.
  void MoveCenterTo(const TPoint& point);
  // Subtract 3600000 while at least 3600000 (negative values are kept); the end
  // angle then turns 0 into 3600000. On change the matching point is recomputed.
  void SetStartAngle(std::int32_t angle);
  void SetEndAngle(std::int32_t angle);
  // Turns the arc about the origin by -angle (1/10000 degree), takes the angles
  // from the turned end points, then makes the points relative to the origin.
  void MakeRelative(const TPoint& origin, std::int32_t angle);

  // Fills piece 1..6 (any other number stores nothing) with the polyline of the
  // circle of radius r about the centre from a0 to a1 (radians) counter-clockwise,
  // whose sides touch the circle.
  void AddArcPoints(std::int32_t r, const TPoint& centre, double a0, double a1, std::int32_t piece);

  // Piece 1..6; an empty array for any other number.
  const std::vector<TPoint>& GetPiece(std::int32_t piece) const;
  const std::vector<TPoint>& GetOutlinePoints() const { return OutlinePoints; }

 protected:
  std::vector<TPoint>* PieceArray(std::int32_t piece);

  std::vector<TPoint> Piece1, Piece2, Piece3, Piece4, Piece5, Piece6;
  // The last outline or centre-line request: a closed polygon, an open polyline
  // or empty. A cache: no setter, move, rotate or flip updates it.
  std::vector<TPoint> OutlinePoints;
};

}  // namespace board
