#pragma once
// The linear dimension as the board handles it: box, hit test, selection,
// outlines, drawing, moves and rotation of its nine parts (1 ExtensionLine1,
// 2 ExtensionLine2, 3 value text, 4..6 Arrow1's shaft and barbs, 7..9 Arrow2's).

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/dimensions/BaseLinear.h"
#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

namespace board {

class TExtendPolygon;
class TSchPCBView;

class TLinear : public TBaseLinear {
 public:
  static constexpr std::int32_t kPartCount = 9;

  TLinear() = default;

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  bool HitTest(const TPoint& point, std::int32_t distance) const;
  // Union of ExtensionLine1, ExtensionLine2, the value text's corners, Arrow1, Arrow2.
  TRect GetBox();
  // Rebuilds the lines' and arrows' outlines and measures the text on the canvas
  // (without a canvas the text keeps its last measurement).
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // Both extension lines, then both arrows.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // Points, location and every part; Angle stays.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
  // ExtensionLine1, ExtensionLine2, Arrow1, Arrow2, then the value text.
  void Draw(std::uint8_t target, std::uint8_t direct);
  void RefreshScreenArea(std::int32_t clientHeight);
};

}  // namespace board
