#pragma once
// The circular arc of sheets and symbols: a centre, a radius and two angles (1/10000
// degree), with the two points of the circle that the angles give so that the editor
// can grab them. It runs counter-clockwise from the start angle to the end angle.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"

namespace schematic {

class TSchPCBView;

class TBaseArc : public TBaseShape {
 public:
  TBaseArc() { Init(); }
  // Shape flags; centre (0, 0), 40 to 160 degrees, radius 1000000, blue, width index 1.
  void Init();

  TPoint GetCenter() const { return Center; }
  TPoint GetRadiusPoint() const { return RadiusPoint; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::int32_t GetRadius() const { return Radius; }
  std::int32_t GetStartAngle() const { return StartAngle; }
  std::int32_t GetEndAngle() const { return EndAngle; }
  platform::TColor GetColor() const { return Color; }
  std::uint8_t GetLineWidth() const { return LineWidth; }

  // Both circle points move with the centre; the radius point stays.
  void SetCenter(const TPoint& point);
  // Normalised into [0, 3600000) (start) or (0, 3600000] (end); a changed angle
  // recomputes its circle point.
  void SetStartAngle(std::int32_t angle);
  void SetEndAngle(std::int32_t angle);
  // Nothing for 0 or the same radius; else both circle points are recomputed.
  void SetRadius(std::int32_t radius);
  // Stores the point; its distance from the centre becomes the radius unless it is 0.
  void SetRadiusPoint(const TPoint& point);
  void SetColor(platform::TColor value) { Color = value; }
  void SetLineWidth(std::uint8_t value) { LineWidth = value; }

  // The visible flag and every field. Nothing for nil.
  void Assign(const TBaseArc* source);

 protected:
  TPoint Center{0, 0};
  TPoint RadiusPoint{0, 0};  // last used to set the radius by dragging
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  std::int32_t Radius = 0;
  std::int32_t StartAngle = 0;  // [0, 3600000)
  std::int32_t EndAngle = 0;    // (0, 3600000]
  platform::TColor Color = 0;
  std::uint8_t LineWidth = 0;  // width index 0..3
};

class TArc : public TBaseArc {
 public:
  void Exchange(TArc& other) { ExchangeShapes(*this, other); }
  // The end points and the axis points the sweep passes, widened when of zero size.
  TRect GetBoundRect() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The centre through RotatePoint; both angles grow by the angle.
  void Rotate(const TPoint& center, std::int32_t angle);
  void Flip(const TPoint& center, std::uint8_t mode);
  // On the line within the tolerance (plus half the line width), inside the box.
  bool HitTest(const TPoint& point, std::int32_t tolerance) const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
};

}  // namespace schematic
