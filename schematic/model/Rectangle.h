#pragma once
// Axis-parallel rectangles given by two opposite corners: the plain rectangle with a
// transparent flag, and the rectangle with rounded corners. Both are selected by
// their boxes.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "schematic/model/CloseShape.h"

namespace schematic {

class TBaseRectangle : public TCloseShape {
 public:
  TPoint GetLocation() const { return Location; }
  TPoint GetCorner() const { return Corner; }
  // The corner moves by the same step, so the size is kept.
  void SetLocation(const TPoint& point);
  void SetCorner(const TPoint& point) { Corner = point; }

  void Assign(const TBaseRectangle* source);

  // What both kinds share: the corners normalised and widened when of zero size; a
  // move, a turn (through RotatePoint) and a mirror of both corners.
  TRect GetBoundRect() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(const TPoint& center, std::int32_t angle);
  void Flip(const TPoint& center, std::uint8_t mode);

 protected:
  TPoint Location{0, 0};  // first corner
  TPoint Corner{0, 0};    // the opposite corner
};

class TSrcRectangle : public TBaseRectangle {
 public:
  TSrcRectangle() { Init(); }
  // Shape flags; (0, 0) to (100, 100), maroon border of width index 0, light yellow
  // fill drawn solid, not transparent.
  void Init();

  std::uint8_t GetTransparent() const { return Transparent; }
  void SetTransparent(std::uint8_t value) { Transparent = value; }

  void Assign(const TSrcRectangle* source);

 protected:
  std::uint8_t Transparent = 0;  // with DrawSolid 1 the figure is drawn with a not-xor pen
};

class TRectangle : public TSrcRectangle {
 public:
  void Exchange(TRectangle& other) { ExchangeShapes(*this, other); }
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
  // The editor's rubber band: a dotted teal frame between the corners, not filled.
  void DrawDottedFrame(platform::Canvas& canvas, const TSchPCBView& view) const;
};

class TSrcRoundRectangle : public TBaseRectangle {
 public:
  TSrcRoundRectangle() { Init(); }
  // Shape flags; (0, 0) to (100, 100), corner ellipses 1000000 by 1000000, blue
  // border of width index 0, grey fill drawn solid.
  void Init();

  std::int32_t GetXRadius() const { return XRadius; }
  std::int32_t GetYRadius() const { return YRadius; }
  void SetXRadius(std::int32_t value) { XRadius = value; }
  void SetYRadius(std::int32_t value) { YRadius = value; }

  void Assign(const TSrcRoundRectangle* source);

 protected:
  std::int32_t XRadius = 0;  // width of the ellipse that rounds each corner
  std::int32_t YRadius = 0;  // its height
};

class TRoundRectangle : public TSrcRoundRectangle {
 public:
  void Exchange(TRoundRectangle& other) { ExchangeShapes(*this, other); }
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
};

}  // namespace schematic
