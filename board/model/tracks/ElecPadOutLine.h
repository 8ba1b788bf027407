#pragma once
// The outer contour of a placed pad or via as a circle, an obround or a rectangle,
// already turned and mirrored for the side it lies on. Drawn as a thin white
// contour (outline mode and the rubber band of moves); no part of rule checks.

#include <array>
#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

class TElecPadOutLine {
 public:
  enum : std::uint8_t { kNone = 0, kCircle = 1, kObround = 2, kRectangle = 3 };

  std::uint8_t GetKind() const { return Kind; }
  std::int32_t GetRadius() const { return Radius; }
  TPoint GetCenter1() const { return Center1; }
  TPoint GetCenter2() const { return Center2; }
  std::uint8_t GetVertical() const { return Vertical; }
  std::uint8_t GetSide() const { return Side; }
  const std::array<TPoint, 4>& GetCorners() const { return Corners; }

  void Assign(const TElecPadOutLine* source) {
    if (source != nullptr) *this = *source;
  }
  // shape 1 (round): a circle when width = height, else an obround; shape 2: a
  // rectangle; any other shape leaves Kind 0. Halves truncate toward zero; the
  // circle is neither turned nor mirrored.
  void Build(TPoint position, std::int32_t width, std::int32_t height, double rotation, std::uint8_t side,
             std::uint8_t shape);
  // On the back buffer for canvasSel 1, else on the window; pen mode and width as
  // the canvas holds them.
  void Draw(std::uint8_t canvasSel) const;
  void Rotate(TPoint centre, double angle);
  void MoveBy(std::int32_t dx, std::int32_t dy);

 private:
  std::uint8_t Kind = kNone;
  std::int32_t Radius = 0;
  TPoint Center1{0, 0};
  TPoint Center2{0, 0};
  std::uint8_t Vertical = 0;  // an obround taller than wide before rotation
  std::uint8_t Side = 1;      // 1 top, 0 bottom (mirrored)
  std::array<TPoint, 4> Corners{};  // obround: Q1-Q2 and Q3-Q4 the straight sides; rectangle: drawing order
};

}  // namespace board
