/*
 * Keeps a centre mark's two cross lines and its circle in step with the stored centre, size, angle
 * and line width. The TDataCenter setters only store, while those of TBaseCenter hand values to
 * the parts or run Update, which works out the geometry from the fields. TCenter moves and turns
 * the stored centre and the parts directly, without Update. Assign alone does not touch the parts;
 * AssignData and AssignAll bring them along.
 */
#include "board/model/dimensions/Center.h"

#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

namespace {

// 360 degrees in units of 1/10000 degree, so the circle's arc runs from 0 all the way round.
constexpr std::int32_t kCenterFullTurn = 3600000;

}  // namespace

// ---- TDataCenter ----

void TDataCenter::SetShowCircle(std::uint8_t value) { StoreChanged(ShowCircle, value); }
void TDataCenter::SetAngle(std::int32_t value) { StoreChanged(Angle, value); }
void TDataCenter::SetLineWidth(std::int32_t value) { StoreChanged(LineWidth, value); }
void TDataCenter::SetSize(std::int32_t value) { StoreChanged(Size, value); }

void TDataCenter::SetCenter(const TPoint& point) {
  if (point == GetCenter()) return;
  CenterX = point.X;
  CenterY = point.Y;
}

void TDataCenter::Assign(const TDataCenter* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  LineWidth = source->LineWidth;
  ShowCircle = source->ShowCircle;
  Size = source->Size;
  Angle = source->Angle;
  CenterX = source->CenterX;
  CenterY = source->CenterY;
}

// ---- TBaseCenter ----

TBaseCenter::TBaseCenter() {
  // The cross lines get only their width here; their ends are first placed by Update. With the
  // defaults the circle gets width 100000 and radius 1500000.
  Line1.SetWidth(LineWidth);
  Line2.SetWidth(LineWidth);
  Circle.MoveCenterTo(GetCenter());
  Circle.SetWidth(platform::Half(LineWidth));
  Circle.SetStartAngle(0);
  Circle.SetEndAngle(kCenterFullTurn);
  Circle.SetRadius(platform::Half(Size));
}

void TBaseCenter::Update() {
  // With Size 3000000, Angle 0 and the centre at (0, 0), half is 1500000: Line1 runs from
  // (1500000, 0) to (-1500000, 0) and Line2, 90 degrees further, from (0, 1500000) to (0,
  // -1500000).
  const std::int32_t half = platform::Half(Size);
  const Extended a = static_cast<Extended>(Angle) / 10000;
  const TPoint c = GetCenter();
  const auto cross = [&](TPCBLine& line, Extended degrees) {
    const Extended radians = DimensionDegToRad(degrees);
    // The offsets are 64 bits wide, so adding them to the centre cannot overflow before
    // ClampShapeCoord gets the sum.
    const std::int64_t dx = platform::Round(half * platform::Cos(radians));
    const std::int64_t dy = platform::Round(half * platform::Sin(radians));
    line.SetStartPoint({ClampShapeCoord(c.X + dx), ClampShapeCoord(c.Y + dy)});
    line.SetEndPoint({ClampShapeCoord(c.X - dx), ClampShapeCoord(c.Y - dy)});
  };
  cross(Line1, a);
  cross(Line2, a + 90);
  Circle.MoveCenterTo(c);
  Circle.SetRadius(half);
}

void TBaseCenter::SetCenter(const TPoint& point) {
  if (StoreChangedPoint(CenterX, CenterY, point)) Update();
}

void TBaseCenter::SetAngle(std::int32_t value) {
  if (Angle == value) return;
  Angle = value;
  Update();
}

void TBaseCenter::SetSize(std::int32_t value) {
  // Unlike SetAngle, this lays the mark out again even when the size is unchanged.
  StoreChanged(Size, value);
  Update();
}

void TBaseCenter::SetLineWidth(std::int32_t value) {
  if (LineWidth == value) return;
  LineWidth = value;
  // No Update is needed, since the ends of the lines and the radius do not depend on the width.
  Line1.SetWidth(value);
  Line2.SetWidth(value);
  Circle.SetWidth(platform::Half(value));
}

void TBaseCenter::SetLayer(std::uint16_t value) {
  // There is no test for an unchanged layer here, so the parts receive it each time; AssignData
  // relies on that when it passes the mark's own Layer back in.
  TBaseDimenShape::SetLayer(value);
  Line1.SetLayer(value);
  Line2.SetLayer(value);
  Circle.SetLayer(value);
}

void TBaseCenter::SetLocked(std::uint8_t value) {
  if (Locked == value) return;
  Locked = value;
  Circle.SetLocked(value);
  Line1.SetLocked(value);
  Line2.SetLocked(value);
}

void TBaseCenter::SetSelected(std::uint8_t value) {
  if (Selected == value) return;
  Selected = value;
  Circle.SetSelected(value);
  Line1.SetSelected(value);
  Line2.SetSelected(value);
}

void TBaseCenter::AssignData(const TDataCenter* source) {
  if (source == nullptr) return;
  Assign(source);
  // The setters would skip the values Assign has already stored and leave the
  // parts as they were; the parts take them here.
  SetLayer(Layer);
  Circle.SetLocked(Locked);
  Line1.SetLocked(Locked);
  Line2.SetLocked(Locked);
  Line1.SetWidth(LineWidth);
  Line2.SetWidth(LineWidth);
  Circle.SetWidth(platform::Half(LineWidth));
  Update();
}

void TBaseCenter::AssignAll(const TBaseCenter* source) {
  if (source == nullptr) return;
  Assign(source);
  // The parts are copied from the source's parts instead of being fed through setters; Update then
  // places them from the fields Assign has just stored.
  Line1.Assign(&source->Line1);
  Line2.Assign(&source->Line2);
  Circle.Assign(&source->Circle);
  Update();
}

// ---- TCenter ----

void TCenter::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  // The numbers must stay within 1 to kPartCount, the count HitTest passes on. Another number
  // leaves points as the caller gave it.
  if (part == 1) {
    Line1.GetOutlinePoints(points);
  } else if (part == 2) {
    Line2.GetOutlinePoints(points);
  }
}

bool TCenter::HitTest(const TPoint& point, std::int32_t distance) const {
  return HitTestDimensionParts(*this, kPartCount, point, distance);
}

TRect TCenter::GetBox() const { return Circle.GetBoundRect(); }

TRect TCenter::GetDrawnBox() {
  TRect box = GetBox();
  ConnectDimensionBox(box, Line1.GetUpdatedBox());
  ConnectDimensionBox(box, Line2.GetUpdatedBox());
  return box;
}

void TCenter::UpdateOutline() {
  Line1.UpdateOutline();
  Line2.UpdateOutline();
}

void TCenter::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  Line1.AddSegmentTo(list);
  Line2.AddSegmentTo(list);
}

void TCenter::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // The parts shift by the same amounts instead of being laid out again, so lines turned by Rotate
  // keep their turn; Update would set them back to the stored Angle.
  MoveDimensionPoint(CenterX, CenterY, dx, dy);
  Line1.MoveBy(dx, dy);
  Line2.MoveBy(dx, dy);
  Circle.MoveBy(dx, dy);
}

void TCenter::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  TurnDimensionPoint(CenterX, CenterY, cx, cy, degrees);
  Line1.Rotate(cx, cy, degrees, 0);
  Line2.Rotate(cx, cy, degrees, 0);
  Circle.Rotate(cx, cy, degrees, 0);
}

void TCenter::Draw(std::uint8_t target, std::uint8_t /*direct: no text*/) {
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  Line1.Draw(args);
  Line2.Draw(args);
  if (ShowCircle == 1 || Selected == 1) Circle.Draw(args);
}

void TCenter::RefreshScreenArea(std::int32_t clientHeight) {
  // The circle takes part whatever ShowCircle and Selected hold, unlike in Draw.
  Circle.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Line1.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Line2.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
}

}  // namespace board
