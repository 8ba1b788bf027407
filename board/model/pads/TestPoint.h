#pragma once
// The test-point marker: a throw-away figure that a via flagged as a test point
// draws over itself, a circle with a slanted and a downward radius. Coordinates
// and lengths in coordinate units (1/10000 mil), y up.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

class TTestPoint {
 public:
  TTestPoint() = default;

  TPoint GetCenter() const { return Center; }
  std::int32_t GetSize() const { return Size; }
  TPoint GetLowPoint() const { return LowPoint; }
  TPoint GetSlantPoint() const { return SlantPoint; }

  // Stores the centre and radius; LowPoint = (cx, cy - size), SlantPoint =
  // (cx + s, cy + s) with s = Round(size / 1.414), halves to even.
  void SetPlace(TPoint center, std::int32_t size);
  // The drawing layer's test-point symbol on the chosen canvas, when the radius is
  // more than 2 pixels on screen.
  void Draw(std::uint8_t canvasSel) const;

 private:
  TPoint Center{0, 0};
  std::int32_t Size = 0;       // radius of the marker
  TPoint LowPoint{0, 0};       // end of the downward radius
  TPoint SlantPoint{0, 0};     // end of the radius slanted up and right
};

}  // namespace board
