#pragma once
// The pie: the filled sector of a circle between two radii, kept like the arc as a
// centre, a radius, two angles (1/10000 degree) and the two circle points. It has no
// hit test of its own (containers select it by its box) and is never culled.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "schematic/model/CloseShape.h"

namespace schematic {

class TBasePieChart : public TCloseShape {
 public:
  TBasePieChart() { Init(); }
  // Shape flags; radius 1000000, blue border of width index 1, red fill drawn solid,
  // centre (0, 0), 0 to 90 degrees.
  void Init();

  TPoint GetCenter() const { return Center; }
  std::int32_t GetRadius() const { return Radius; }
  TPoint GetRadiusPoint() const { return RadiusPoint; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::int32_t GetStartAngle() const { return StartAngle; }
  std::int32_t GetEndAngle() const { return EndAngle; }

  void SetCenter(const TPoint& point);
  void SetStartAngle(std::int32_t angle);
  void SetEndAngle(std::int32_t angle);
  // 0 puts both circle points on the centre and keeps the radius.
  void SetRadius(std::int32_t radius);
  // Stores the point and the new radius; the circle points are not recomputed.
  void SetRadiusPoint(const TPoint& point);

  void Assign(const TBasePieChart* source);

 protected:
  TPoint Center{0, 0};
  std::int32_t Radius = 0;
  TPoint RadiusPoint{0, 0};
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  std::int32_t StartAngle = 0;
  std::int32_t EndAngle = 0;
};

class TPieChart : public TBasePieChart {
 public:
  void Exchange(TPieChart& other) { ExchangeShapes(*this, other); }
  // As the arc's, decided by the directions of the two circle points, and holding the centre.
  TRect GetBoundRect() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(const TPoint& center, std::int32_t angle);
  void Flip(const TPoint& center, std::uint8_t mode);
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
};

}  // namespace schematic
