/*
 * Gives the linear diameter dimension its board behaviour through the same TLinearParts helpers as
 * the linear one. What it stores differs: a single centre and a location are moved or turned here,
 * after which the helper treats the parts alike. A change to one of the two stages needs the same
 * change in the other.
 */
#include "board/model/dimensions/LinearDiameter.h"

#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/PCBView.h"

namespace board {

void TLinearDiameter::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  TLinearParts::GetPartOutline(*this, part, points);
}

bool TLinearDiameter::HitTest(const TPoint& point, std::int32_t distance) const {
  return HitTestDimensionParts(*this, kPartCount, point, distance);
}

TRect TLinearDiameter::GetBox() {
  return TLinearParts::GetBox(*this);
}

void TLinearDiameter::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  TLinearParts::UpdateOutline(*this, canvas, view);
}

void TLinearDiameter::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  TLinearParts::CollectLines(*this, list);
}

void TLinearDiameter::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // The explicit class prefix bypasses a setter of the same name in a class between.
  TDataLinearDiameter::SetCenter(MovedLinearPoint(GetCenter(), dx, dy));
  TDataLinearDiameter::SetLocation(MovedLinearPoint(GetLocation(), dx, dy));
  TLinearParts::MoveBy(*this, dx, dy);
}

void TLinearDiameter::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  TDataLinearDiameter::SetCenter(TurnedDimensionPoint(GetCenter(), cx, cy, degrees));
  TDataLinearDiameter::SetLocation(TurnedDimensionPoint(GetLocation(), cx, cy, degrees));
  TLinearParts::Rotate(*this, cx, cy, degrees);
}

void TLinearDiameter::Draw(std::uint8_t target, std::uint8_t direct) {
  // Unlike in TLinear, the text is drawn before the arrows, so the arrows come out on top where
  // they overlap.
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  ExtensionLine1.Draw(args);
  ExtensionLine2.Draw(args);
  ValueText.Draw(args, direct);
  Arrow1.Draw(target);
  Arrow2.Draw(target);
}

void TLinearDiameter::RefreshScreenArea(std::int32_t clientHeight) {
  TLinearParts::RefreshScreenArea(*this, clientHeight);
}

}  // namespace board
