#pragma once
// The cursor cross that the sheet frame draws over the sheet at the mouse position,
// in pixels of the canvas, in one of three styles. It is erased by copying the area
// it covers back from the frame's back buffer.

#include <cstdint>

#include "platform/Canvas.h"

namespace schematic {

class TCursorCross {
 public:
  static constexpr std::uint8_t kFullWindow = 0;  // lines across the limits
  static constexpr std::uint8_t kUpright = 1;     // small upright cross
  static constexpr std::uint8_t kDiagonal = 2;    // small diagonal cross

  std::int32_t GetX() const { return X; }
  std::int32_t GetY() const { return Y; }
  std::uint8_t GetStyle() const { return Style; }
  void SetPosition(platform::CanvasPoint point) {
    X = point.X;
    Y = point.Y;
  }
  void SetLeftLimit(std::int32_t value) { LeftLimit = value; }
  void SetRightLimit(std::int32_t value) { RightLimit = value; }
  void SetTopLimit(std::int32_t value) { TopLimit = value; }
  void SetBottomLimit(std::int32_t value) { BottomLimit = value; }
  void SetStyle(std::uint8_t value) { Style = value; }

  // A solid one-pixel pen of Color, then the cross of the style; a full-window cross
  // whose position lies outside the limits is not drawn.
  void Draw(platform::Canvas& canvas) const;
  // Copies the covered area from source (the back buffer) to target at the same place.
  void Erase(platform::Canvas& target, const platform::Canvas& source) const;

 private:
  // The diagonal cross's reach on each axis: Round(0.52532 x half the size).
  std::int32_t DiagonalX() const;
  std::int32_t DiagonalY() const;

  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 100;  // of the small crosses
  std::int32_t Height = 100;
  std::int32_t LeftLimit = 0;  // extent of the full-window cross
  std::int32_t RightLimit = 0;
  std::int32_t TopLimit = 0;
  std::int32_t BottomLimit = 0;
  platform::TColor Color = 0;
  std::uint8_t Style = kUpright;
};

}  // namespace schematic
