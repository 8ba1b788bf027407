#pragma once
// The elliptical arc: the open curve of an axis-parallel ellipse between two angles
// (1/10000 degree), counter-clockwise from the start to the end, with its two end
// points kept for the editor's handles. Selected by the box of its whole ellipse.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"

namespace schematic {

class TSchPCBView;

class TBaseEllipticalArc : public TBaseShape {
 public:
  TBaseEllipticalArc() { Init(); }
  // Shape flags; centre (0, 0), radii 1000000, 0 to 180 degrees with the end points
  // (1000000, 0) and (-1000000, 0), blue, width index 1.
  void Init();

  TPoint GetCenter() const { return Center; }
  std::int32_t GetXRadius() const { return XRadius; }
  std::int32_t GetYRadius() const { return YRadius; }
  TPoint GetXRadiusPoint() const { return XRadiusPoint; }
  TPoint GetYRadiusPoint() const { return YRadiusPoint; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::int32_t GetStartAngle() const { return StartAngle; }
  std::int32_t GetEndAngle() const { return EndAngle; }
  platform::TColor GetColor() const { return Color; }
  std::uint8_t GetLineWidth() const { return LineWidth; }

  // Both end points move with the centre.
  void SetCenter(const TPoint& point);
  // Nothing when the angle given equals the stored one; else stored normalised as the
  // arc's angles are, and its end point recomputed.
  void SetStartAngle(std::int32_t angle);
  void SetEndAngle(std::int32_t angle);
  // A changed radius recomputes both end points; 0 puts both on the centre.
  void SetXRadius(std::int32_t radius);
  void SetYRadius(std::int32_t radius);
  // The distance from the centre to the point becomes the radius.
  void SetXRadiusPoint(const TPoint& point);
  void SetYRadiusPoint(const TPoint& point);
  void SetColor(platform::TColor value) { Color = value; }
  void SetLineWidth(std::uint8_t value) { LineWidth = value; }

  void Assign(const TBaseEllipticalArc* source);

 protected:
  // Both end points from their angles, or on the centre while a radius is 0.
  void PlaceEndPoints();

  TPoint Center{0, 0};
  std::int32_t XRadius = 0;
  std::int32_t YRadius = 0;
  TPoint XRadiusPoint{0, 0};
  TPoint YRadiusPoint{0, 0};
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  std::int32_t StartAngle = 0;
  std::int32_t EndAngle = 0;
  platform::TColor Color = 0;
  std::uint8_t LineWidth = 0;
};

class TEllipticalArc : public TBaseEllipticalArc {
 public:
  void Exchange(TEllipticalArc& other) { ExchangeShapes(*this, other); }
  // The box of the whole ellipse.
  TRect GetBoundRect() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The centre and the angles as the circular arc's; the radii change places unless
  // the angle is a multiple of 180.
  void Rotate(const TPoint& center, std::int32_t angle);
  void Flip(const TPoint& center, std::uint8_t mode);
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
};

// The point of the axis-parallel ellipse about `center` in the direction of `angle`
// (1/10000 degree); the centre when a radius is 0.
TPoint EllipsePoint(const TPoint& center, std::int32_t xRadius, std::int32_t yRadius, std::int32_t angle);

}  // namespace schematic
