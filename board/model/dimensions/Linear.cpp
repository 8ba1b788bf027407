/*
 * Gives the linear dimension its board behaviour, mostly by passing itself to the shared
 * TLinearParts helpers. Moving and turning work in two stages: the stored points and the location
 * change first, then the helper applies the same change to the parts, so both must stay in one
 * method to keep them in step.
 */
#include "board/model/dimensions/Linear.h"

#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/PCBView.h"

namespace board {

void TLinear::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  TLinearParts::GetPartOutline(*this, part, points);
}

bool TLinear::HitTest(const TPoint& point, std::int32_t distance) const {
  return HitTestDimensionParts(*this, kPartCount, point, distance);
}

TRect TLinear::GetBox() {
  return TLinearParts::GetBox(*this);
}

void TLinear::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  TLinearParts::UpdateOutline(*this, canvas, view);
}

void TLinear::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  TLinearParts::CollectLines(*this, list);
}

void TLinear::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // The TDataLinear prefix selects the data class's setters even where TBaseLinear declares the
  // same names.
  TDataLinear::SetPoint1(MovedLinearPoint(GetPoint1(), dx, dy));
  TDataLinear::SetPoint2(MovedLinearPoint(GetPoint2(), dx, dy));
  TDataLinear::SetLocation(MovedLinearPoint(GetLocation(), dx, dy));
  TLinearParts::MoveBy(*this, dx, dy);
}

void TLinear::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  TDataLinear::SetPoint1(TurnedDimensionPoint(GetPoint1(), cx, cy, degrees));
  TDataLinear::SetPoint2(TurnedDimensionPoint(GetPoint2(), cx, cy, degrees));
  TDataLinear::SetLocation(TurnedDimensionPoint(GetLocation(), cx, cy, degrees));
  TLinearParts::Rotate(*this, cx, cy, degrees);
}

void TLinear::Draw(std::uint8_t target, std::uint8_t direct) {
  // The extension lines and the text share these arguments, while the arrows take the bare target.
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  ExtensionLine1.Draw(args);
  ExtensionLine2.Draw(args);
  Arrow1.Draw(target);
  Arrow2.Draw(target);
  ValueText.Draw(args, direct);
}

void TLinear::RefreshScreenArea(std::int32_t clientHeight) {
  TLinearParts::RefreshScreenArea(*this, clientHeight);
}

}  // namespace board
