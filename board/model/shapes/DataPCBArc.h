#pragma once
// Stored fields of the arc primitive: centre, radius, the two end points and the
// two angles. Coordinates in 1/10000 mil; angles in 1/10000 degree,
// counter-clockwise from the positive x axis; the arc runs counter-clockwise
// from the start point to the end point.

#include <cstdint>

#include "board/model/shapes/BasePCBShape.h"
#include "geometry/GeoTypes.h"

namespace board {

class TDataPCBArc : public TLinePCBShape {
 public:
  // Layer 1, width 100000, every field below 0.
  TDataPCBArc();

  // The line-shape part and the eleven arc fields. Nothing for nil.
  void AssignData(const TDataPCBArc* source);

  std::int32_t GetCenterX() const { return CenterX; }
  std::int32_t GetCenterY() const { return CenterY; }
  std::int32_t GetRadiusPointX() const { return RadiusPointX; }
  std::int32_t GetRadiusPointY() const { return RadiusPointY; }
  std::int32_t GetStartX() const { return StartX; }
  std::int32_t GetStartY() const { return StartY; }
  std::int32_t GetEndX() const { return EndX; }
  std::int32_t GetEndY() const { return EndY; }
  std::int32_t GetRadius() const { return Radius; }
  std::int32_t GetStartAngle() const { return StartAngle; }
  std::int32_t GetEndAngle() const { return EndAngle; }
  TPoint GetCenter() const { return {CenterX, CenterY}; }
  TPoint GetRadiusPoint() const { return {RadiusPointX, RadiusPointY}; }
  TPoint GetStartPoint() const { return {StartX, StartY}; }
  TPoint GetEndPoint() const { return {EndX, EndY}; }

  // Raw stores for record readers: each writes its value as given, only when it
  // differs, and recomputes nothing.
  void SetCenterX(std::int32_t value);
  void SetCenterY(std::int32_t value);
  void SetRadiusPointX(std::int32_t value);
  void SetRadiusPointY(std::int32_t value);
  void SetStartX(std::int32_t value);
  void SetStartY(std::int32_t value);
  void SetEndX(std::int32_t value);
  void SetEndY(std::int32_t value);
  void SetStoredRadius(std::int32_t value);
  void SetStoredStartAngle(std::int32_t value);
  void SetStoredEndAngle(std::int32_t value);

  // A full circle: equal angles, or 0 and 3600000.
  bool IsFullCircle() const { return StartAngle == EndAngle || (StartAngle == 0 && EndAngle == 3600000); }

 protected:
  std::int32_t CenterX = 0;
  std::int32_t CenterY = 0;
  std::int32_t RadiusPointX = 0;  // last point given to SetRadiusByPoint (the editor's rubber band)
  std::int32_t RadiusPointY = 0;
  std::int32_t StartX = 0;        // centre + radius in the direction of StartAngle
  std::int32_t StartY = 0;
  std::int32_t EndX = 0;          // centre + radius in the direction of EndAngle
  std::int32_t EndY = 0;
  std::int32_t Radius = 0;
  std::int32_t StartAngle = 0;    // setters keep 0..3599999
  std::int32_t EndAngle = 0;      // setters keep 1..3600000; stored records 0..3599999
};

}  // namespace board
