#pragma once
// A no-ERC marker: a small cross on a connection point that tells the electrical rule
// check not to report it. The editor adds the cross's size, a hidden connection node
// (owner kind 44) and the compiler's visited mark.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/Junction.h"

namespace schematic {

class TSchPCBView;

class TBaseNoERC : public TBaseShape {
 public:
  TBaseNoERC() { Init(); }
  // Shape flags; red (255) at (0, 0).
  void Init();

  TPoint GetLocation() const { return Location; }
  platform::TColor GetColor() const { return Color; }
  void SetLocation(const TPoint& point) { Location = point; }
  void SetColor(platform::TColor value) { Color = value; }

  void Assign(const TBaseNoERC* source);

 protected:
  TPoint Location{0, 0};
  platform::TColor Color = 0;
};

class TNoERC : public TBaseNoERC {
 public:
  TNoERC() { Init(); }
  // The base's Init; half size 400000, the node at the location with owner kind 44.
  void Init();

  void SetLocation(const TPoint& point);
  std::int32_t GetHalfSize() const { return HalfSize; }
  std::uint8_t GetVisited() const { return Visited; }
  void SetVisited(std::uint8_t value) { Visited = value; }
  const TJunction& GetNode() const { return Node; }
  TJunction& GetNode() { return Node; }

  // The base's fields, the reserved integers, the node and the visited mark; not the half size.
  void Assign(const TNoERC* source);
  void Exchange(TNoERC& other) { ExchangeShapes(*this, other); }
  // Location +- (half size + 40000).
  TRect GetBoundRect() const;
  // Kinds 43, 44 and 46 only.
  bool Snap(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t snapFlag) const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The location through RotatePoint; the cross never turns.
  void Rotate(const TPoint& center, std::int32_t angle);

 private:
  std::int32_t Reserved[3] = {0, 0, 0};  // copied only
  std::int32_t HalfSize = 400000;
  TJunction Node;
  std::uint8_t Visited = 0;
};

}  // namespace schematic
