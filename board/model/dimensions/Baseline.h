#pragma once
// The baseline dimension as the board handles it, measure by measure through
// its inner linear dimension.

#include <cstdint>

#include "board/model/dimensions/BaseBaseline.h"
#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

namespace board {

class TSchPCBView;

class TBaseline : public TBaseBaseline {
 public:
  TBaseline() = default;

  // Nothing while PointCount is 0 or for an index outside 1..size; a changed
  // Points[index - 1] is stored, and for index 1 Marks[0] too.
  void SetPoint(const TPoint& point, std::int32_t index);
  // Marks[index - 1] for 1 <= index <= MarkCount, else (0, 0).
  TPoint GetMark(std::int32_t index) const;

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  // The union of the measures' boxes. Without a measure to lay out: the box of
  // the stored points, or (0, 0, 0, 0) without points.
  TRect GetBox();
  // Measure by measure: set up, draw, then the marks of the measure.
  void Draw(std::uint8_t target, std::uint8_t direct);
  void RefreshScreenArea(std::int32_t clientHeight);
  // The inner dimension with the measure it holds at the time.
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // Every point and Marks[0]; the other marks follow at the next Draw.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
};

}  // namespace board
