/*
 * Handles the two extension lines, the value text and the two arrows of a diameter dimension as
 * one shape. Box, outline, move, turn and drawing each pass the call on to these five parts.
 * Moving and turning also change the stored centre and location, which keeps them in step with the
 * parts.
 */
#include "board/model/LinearDiameter.h"

#include "board/model/ExtendPolygon.h"
#include "board/model/PCBView.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {
// Adds as unsigned because signed overflow is undefined: 2147483647 + 1 wraps to -2147483648.
TPoint Moved(const TPoint& p, std::int32_t dx, std::int32_t dy) {
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(p.X) + static_cast<std::uint32_t>(dx)),
          static_cast<std::int32_t>(static_cast<std::uint32_t>(p.Y) + static_cast<std::uint32_t>(dy))};
}

TPoint Turned(const TPoint& p, std::int32_t cx, std::int32_t cy, double degrees) {
  TPoint result{};
  RotatePoint(&result, p.X, p.Y, cx, cy, degrees);
  return result;
}
}  // namespace

// Parts are numbered from 1 to 9, with three for each arrow: 8 is part 2 of Arrow2. Other numbers
// leave points untouched.
void TLinearDiameter::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  if (part == 1) {
    ExtensionLine1.GetOutlinePoints(points);
  } else if (part == 2) {
    ExtensionLine2.GetOutlinePoints(points);
  } else if (part == 3) {
    ValueText.GetOutlinePoints(points);
  } else if (part >= 4 && part <= 6) {
    Arrow1.GetPartOutline(part - 3, points);
  } else if (part >= 7 && part <= 9) {
    Arrow2.GetPartOutline(part - 6, points);
  }
}

bool TLinearDiameter::HitTest(const TPoint& point, std::int32_t distance) const {
  return HitTestDimensionParts(*this, kPartCount, point, distance);
}

TRect TLinearDiameter::GetBox() {
  // Starts from a part's own box, since a zero box would stretch the result to the origin.
  TRect box = ExtensionLine1.GetUpdatedBox();
  ConnectDimensionBox(box, ExtensionLine2.GetUpdatedBox());
  ConnectDimensionBox(box, ValueText.GetShiftedBox(0, 0));
  ConnectDimensionBox(box, Arrow1.GetBox());
  ConnectDimensionBox(box, Arrow2.GetBox());
  return box;
}

void TLinearDiameter::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  ExtensionLine1.UpdateOutline();
  ExtensionLine2.UpdateOutline();
  ValueText.UpdateOutline(canvas, view, 0, 0);
  Arrow1.UpdateOutline();
  Arrow2.UpdateOutline();
}

// The value text adds nothing here, and the list owns the segments it is given.
void TLinearDiameter::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  ExtensionLine1.AddSegmentTo(list);
  ExtensionLine2.AddSegmentTo(list);
  Arrow1.CollectLines(list);
  Arrow2.CollectLines(list);
}

void TLinearDiameter::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // The qualified calls only store the point; the parts are shifted below by the same amount, not
  // laid out again.
  TDataLinearDiameter::SetCenter(Moved(GetCenter(), dx, dy));
  TDataLinearDiameter::SetLocation(Moved(GetLocation(), dx, dy));
  ExtensionLine1.MoveBy(dx, dy);
  ExtensionLine2.MoveBy(dx, dy);
  ValueText.MoveBy(dx, dy);
  Arrow1.MoveBy(dx, dy);
  Arrow2.MoveBy(dx, dy);
}

// Everything turns about the same (cx, cy), which keeps the parts in place relative to each other:
// 180 degrees about (0, 0) takes (100, 50) to (-100, -50).
void TLinearDiameter::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  TDataLinearDiameter::SetCenter(Turned(GetCenter(), cx, cy, degrees));
  TDataLinearDiameter::SetLocation(Turned(GetLocation(), cx, cy, degrees));
  ExtensionLine1.Rotate(cx, cy, degrees, 0);
  ExtensionLine2.Rotate(cx, cy, degrees, 0);
  ValueText.Rotate(cx, cy, degrees, 0);
  Arrow1.Rotate(cx, cy, degrees);
  Arrow2.Rotate(cx, cy, degrees);
}

void TLinearDiameter::Draw(std::uint8_t target, std::uint8_t direct) {
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  ExtensionLine1.Draw(args);
  ExtensionLine2.Draw(args);
  ValueText.Draw(args, direct);
  Arrow1.Draw(target);
  Arrow2.Draw(target);
}

// Each part refreshes its own area, so a part added to Draw has to be added here too.
void TLinearDiameter::RefreshScreenArea(std::int32_t clientHeight) {
  ExtensionLine1.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  ExtensionLine2.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  ValueText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Arrow1.RefreshScreenArea(clientHeight);
  Arrow2.RefreshScreenArea(clientHeight);
}

}  // namespace board
