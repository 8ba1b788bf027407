/*
 * Runs a baseline dimension through one inner linear dimension that is set up for each measure in
 * turn. SetUpMeasure loads Inner, and GetBox, Draw and RefreshScreenArea leave the last measure
 * loaded, which a following UpdateOutline then works on. Marks[0] goes with the first point and is
 * kept in step by SetPoint, MoveBy and Rotate; the marks after it are written by Draw.
 */
#include "board/model/dimensions/Baseline.h"

#include <algorithm>

#include "geometry/GeoBasic.h"

namespace board {

void TBaseline::SetPoint(const TPoint& point, std::int32_t index) {
  if (PointCount == 0) return;
  if (index < 1 || index > static_cast<std::int32_t>(Points.size())) return;
  if (IsPointEquel(point.X, point.Y, Points[index - 1].X, Points[index - 1].Y) != 0) return;
  Points[index - 1] = point;
  if (index == 1 && !Marks.empty()) Marks[0] = point;
}

TPoint TBaseline::GetMark(std::int32_t index) const {
  if (index < 1 || index > MarkCount || index > static_cast<std::int32_t>(Marks.size())) return {0, 0};
  return Marks[index - 1];
}

TRect TBaseline::GetBox() {
  const std::int32_t measures = GetMeasureCount();
  if (measures == 0) {
    // The smaller count bounds the loop, so a PointCount above the vector's size reads nothing
    // past its end.
    const std::int32_t n = std::min<std::int32_t>(PointCount, static_cast<std::int32_t>(Points.size()));
    if (n == 0) return {0, 0, 0, 0};
    TRect box{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (std::int32_t i = 1; i < n; ++i) ConnectDimensionBox(box, {Points[i].X, Points[i].Y, Points[i].X, Points[i].Y});
    return box;
  }
  SetUpMeasure(1);
  TRect box = Inner.GetBox();
  for (std::int32_t k = 1; k < measures; ++k) {
    SetUpMeasure(2 * k + 1);
    ConnectDimensionBox(box, Inner.GetBox());
  }
  return box;
}

void TBaseline::Draw(std::uint8_t target, std::uint8_t direct) {
  for (std::int32_t k = 0; k < GetMeasureCount(); ++k) {
    const std::int32_t i = 2 * k + 1;
    // Marks[0] is taken, so the groups of three start at 1: k = 1 gives i = 3 and j = 4, and
    // Points[3] and two arrow tips go to Marks[4] to Marks[6].
    const std::size_t j = 3 * static_cast<std::size_t>(k) + 1;
    SetUpMeasure(i);
    Inner.Draw(target, direct);
    // A group is written whole or not at all, before the next SetUpMeasure reloads Inner.
    if (j + 2 < Marks.size()) {
      Marks[j] = Points[i];
      Marks[j + 1] = Inner.GetArrow1Tip();
      Marks[j + 2] = Inner.GetArrow2Tip();
    }
  }
}

void TBaseline::RefreshScreenArea(std::int32_t clientHeight) {
  for (std::int32_t k = 0; k < GetMeasureCount(); ++k) {
    SetUpMeasure(2 * k + 1);
    Inner.RefreshScreenArea(clientHeight);
  }
}

void TBaseline::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) { Inner.UpdateOutline(canvas, view); }

void TBaseline::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  auto move = [dx, dy](TPoint& p) {
    // Adding as unsigned makes an overflow wrap instead of being undefined.
    p.X = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.X) + static_cast<std::uint32_t>(dx));
    p.Y = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.Y) + static_cast<std::uint32_t>(dy));
  };
  for (TPoint& p : Points) move(p);
  if (!Marks.empty()) move(Marks[0]);
}

void TBaseline::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  for (TPoint& p : Points) p = TurnedDimensionPoint(p, cx, cy, degrees);
  if (!Marks.empty()) Marks[0] = TurnedDimensionPoint(Marks[0], cx, cy, degrees);
}

}  // namespace board
