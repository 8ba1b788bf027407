#pragma once
// The ellipse: a closed figure given by a centre and two axis-parallel radii, with
// the points the editor's handles last set the radii from. Selected by its box.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "schematic/model/CloseShape.h"

namespace schematic {

class TBaseElliptical : public TCloseShape {
 public:
  TBaseElliptical() { Init(); }
  // Shape flags; centre (0, 0), radii 1000000, blue border of width index 1, grey
  // fill drawn solid, not transparent.
  void Init();

  TPoint GetCenter() const { return Center; }
  TPoint GetXRadiusPoint() const { return XRadiusPoint; }
  TPoint GetYRadiusPoint() const { return YRadiusPoint; }
  std::int32_t GetXRadius() const { return XRadius; }
  std::int32_t GetYRadius() const { return YRadius; }
  std::uint8_t GetTransparent() const { return Transparent; }

  // The radius points stay where they are.
  void SetCenter(const TPoint& point) { Center = point; }
  void SetXRadius(std::int32_t value) { XRadius = value; }
  void SetYRadius(std::int32_t value) { YRadius = value; }
  void SetTransparent(std::uint8_t value) { Transparent = value; }
  // XRadius := |point.x - centre.x|.
  void SetXRadiusPoint(const TPoint& point);
  // YRadius := |point.y - centre.y|.
  void SetYRadiusPoint(const TPoint& point);

  void Assign(const TBaseElliptical* source);

 protected:
  TPoint Center{0, 0};
  TPoint XRadiusPoint{0, 0};
  TPoint YRadiusPoint{0, 0};
  std::int32_t XRadius = 0;
  std::int32_t YRadius = 0;
  std::uint8_t Transparent = 0;  // with DrawSolid 1 the figure is drawn with a not-xor pen
};

class TElliptical : public TBaseElliptical {
 public:
  void Exchange(TElliptical& other) { ExchangeShapes(*this, other); }
  // Centre +- radii, normalised, widened when of zero size.
  TRect GetBoundRect() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The centre through RotatePoint; the radii change places unless the angle is a
  // multiple of 180.
  void Rotate(const TPoint& center, std::int32_t angle);
  void Flip(const TPoint& center, std::uint8_t mode);
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
};

// The box of an axis-parallel ellipse, normalised and widened when of zero size.
TRect EllipseBoundRect(const TPoint& center, std::int32_t xRadius, std::int32_t yRadius);

}  // namespace schematic
