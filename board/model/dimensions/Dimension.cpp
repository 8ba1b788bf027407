/*
 * Lays out and keeps up a dimension that shows the distance between two points with a value text,
 * two arrows, two end bars and two marks. Setters store the fields, and Update places the parts
 * from them and from the text's box, whose width decides whether the arrows stand between the ends
 * or outside them. UpdateOutline then builds the outlines that the hit test reads, so it has to
 * follow a layout. Moves and turns carry fields and parts along together, without a new layout.
 */
#include "board/model/dimensions/Dimension.h"

#include <cmath>

#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

using platform::Extended;

namespace {

constexpr Extended kMinInsideGapMils = 120;  // the text stands between the arrows only with this much room to spare

// The unit's name after the number: style 1 as it is, style 2 in brackets.
std::string UnitSuffix(std::uint8_t style, const std::string& unitText) {
  // With the number 25.400 and the unit mm, style 1 gives 25.400mm and style 2 gives 25.400(mm).
  if (style == 1) return unitText;
  if (style == 2) return "(" + unitText + ")";
  return {};
}

}  // namespace

// ---- TDataDimension ----

TDataDimension::TDataDimension() {
  // The box sizes serve the layout until UpdateOutline measures the text: Update reads them to
  // choose where text and arrows go.
  ValueText.SetHeight(kDefaultTextHeight);
  ValueText.SetText(kDefaultText);
  ValueText.SetBoxWidth(kDefaultTextBoxWidth);
  ValueText.SetBoxHeight(kDefaultTextBoxHeight);
}

void TDataDimension::SetUnitText(std::string_view value) {
  if (!platform::SameText(UnitText, value)) UnitText = value;
}

void TDataDimension::SetShowMarks(std::uint8_t value) { StoreChanged(ShowMarks, value); }
void TDataDimension::SetLineWidth(std::int32_t value) { StoreChanged(LineWidth, value); }

void TDataDimension::SetStart(const TPoint& point) {
  if (point == GetStart()) return;
  StartX = point.X;
  StartY = point.Y;
}

void TDataDimension::SetEnd(const TPoint& point) {
  if (point == GetEnd()) return;
  EndX = point.X;
  EndY = point.Y;
}

void TDataDimension::SetHeight(std::int32_t value) { StoreChanged(Height, value); }

// Redoes the text but not the layout: the parts keep their places until the next Update, even if
// the new text is longer.
void TDataDimension::SetStyle(std::uint8_t value) {
  if (Unit == value) return;
  Unit = value;
  UpdateValueText();
}

// Ends 10000000 apart give 1000.000mil with unit mil in style 1. An empty UnitText counts as
// millimetres too.
void TDataDimension::UpdateValueText() {
  const Extended distance = GetDistance(StartX, StartY, EndX, EndY);
  const Extended value = platform::SameText(UnitText, "mil") ? distance / kUnitsPerMil : distance / kUnitsPerMillimetre;
  ValueText.SetText(FormatDimensionValue(value, 3) + UnitSuffix(Unit, UnitText));
}

// Writes the fields directly and lays nothing out, so AssignData and AssignAll run Update after
// it.
void TDataDimension::Assign(const TDataDimension* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  Height = source->Height;
  LineWidth = source->LineWidth;
  // An empty unit in the source leaves this dimension's own unit standing, which also decides how
  // its value is computed.
  AssignNonEmptyText(UnitText, source->UnitText);
  SetTextBoxHeight(source->GetTextBoxHeight());
  SetTextBoxWidth(source->GetTextBoxWidth());
  ValueText.Assign(&source->ValueText);
  EndX = source->EndX;
  EndY = source->EndY;
  StartX = source->StartX;
  StartY = source->StartY;
}

// ---- TBaseDimension ----

TBaseDimension::TBaseDimension() {
  StartMark.SetWidth(kMarkWidth);
  EndMark.SetWidth(kMarkWidth);
  Arrow1.SetSize(TArrow::kDefaultSize);
  Arrow2.SetSize(TArrow::kDefaultSize);
}

void TBaseDimension::SetHeight(std::int32_t value) {
  if (Height == value) return;
  Height = value;
  Update();
}

void TBaseDimension::SetStart(const TPoint& point) {
  // An unchanged point costs no layout.
  if (StoreChangedPoint(StartX, StartY, point)) Update();
}

void TBaseDimension::SetEnd(const TPoint& point) {
  if (StoreChangedPoint(EndX, EndY, point)) Update();
}

// The marks are left out on purpose of the loop: they keep kMarkWidth whatever the line width. No
// layout is needed, since Update does not use the width.
void TBaseDimension::SetLineWidth(std::int32_t value) {
  if (LineWidth == value) return;
  LineWidth = value;
  Arrow1.SetWidth(value);
  Arrow2.SetWidth(value);
  StartBar.SetWidth(value);
  EndBar.SetWidth(value);
}

// Has no early return for an equal value, unlike the setters around it. AssignData relies on this
// when it passes the layer already stored to reach the parts.
void TBaseDimension::SetLayer(std::uint16_t value) {
  TBaseDimenShape::SetLayer(value);
  ValueText.SetLayer(value);
  Arrow1.SetLayer(value);
  Arrow2.SetLayer(value);
  for (TPCBLine* line : {&StartBar, &EndBar, &StartMark, &EndMark}) line->SetLayer(value);
}

void TBaseDimension::SetLocked(std::uint8_t value) {
  if (Locked == value) return;
  Locked = value;
  ValueText.SetLocked(value);
  for (TPCBLine* line : {&StartBar, &EndBar, &StartMark, &EndMark}) line->SetLocked(value);
}

void TBaseDimension::SetArrowFlag(std::uint8_t value) {
  if (ArrowFlag == value) return;
  ArrowFlag = value;
  Arrow1.SetArrowFlag(value);
  Arrow2.SetArrowFlag(value);
}

void TBaseDimension::SetSelected(std::uint8_t value) {
  if (Selected == value) return;
  Selected = value;
  ValueText.SetSelected(value);
  Arrow1.SetSelected(value);
  Arrow2.SetSelected(value);
  for (TPCBLine* line : {&StartBar, &EndBar, &StartMark, &EndMark}) line->SetSelected(value);
}

// Works in a frame along the line from start to end: angle is that direction in degrees, and angle
// + 90 is across it. The parts are placed from the stored fields alone, so repeating the call with
// the same fields and box gives the same layout.
void TBaseDimension::Update() {
  const TPoint s = GetStart();
  const TPoint e = GetEnd();
  const Extended distance = GetDistance(s.X, s.Y, e.X, e.Y);
  const Extended mils = distance / kUnitsPerMil;
  // An unmeasured box counts as 10 mil.
  const Extended w = ValueText.GetBoxWidth() == 0 ? 100000 : ValueText.GetBoxWidth();
  // The substitute also keeps h / w and the division by the sine of theta below from dividing by
  // zero.
  const Extended h = ValueText.GetBoxHeight() == 0 ? 100000 : ValueText.GetBoxHeight();
  const Extended angle = GetAngle(s.X, s.Y, e.X, e.Y);

  // From each end towards the middle, leaving the text's width between the tails.
  std::int64_t kx = 0;
  // Coincident ends would divide by zero below, so the offsets stay 0; the test for room then
  // fails and the arrows go outside.
  std::int64_t ky = 0;
  if (mils > 0) {
    // With ends 4000000 apart along X and a text 1000000 wide, kx is 3000000 * 4000000 / 8000000 =
    // 1500000. The tails land at 1500000 and 2500000, which leaves the 1000000 the text needs.
    kx = platform::Round((distance - w) * static_cast<Extended>(std::int64_t{e.X} - s.X) / (2 * distance));
    ky = platform::Round((distance - w) * static_cast<Extended>(std::int64_t{e.Y} - s.Y) / (2 * distance));
  }
  TPoint tail1{};
  TPoint tail2{};
  TPoint anchor{};
  // The preset box of 1502003 is about 150.2 mil wide, so it needs ends at least about 270.2 mil
  // apart to stand inside.
  if (w / kUnitsPerMil > mils - kMinInsideGapMils) {
    // No room: 300-mil arrows outside both ends, the text below the start.
    tail1 = DimensionOffsetPoint(s, kOutsideArrowLength, angle + 180);
    // The tails lie beyond the ends, so both arrows point inwards; in the other branch they point
    // outwards from the middle.
    tail2 = DimensionOffsetPoint(e, kOutsideArrowLength, angle);
    anchor = DimensionOffsetPoint(OffsetShapePoint(s, kx, ky), 1.5L * h, angle - 90);
  } else {
    tail1 = OffsetShapePoint(s, kx, ky);
    tail2 = OffsetShapePoint(e, -kx, -ky);
    anchor = DimensionOffsetPoint(tail1, h / 2, angle + 90);
  }

  // Half of Height lies on either side of the end point: 1000000 gives a bar from 500000 on one
  // side to 500000 on the other.
  const Extended halfHeight = static_cast<Extended>(Height) / 2;
  StartBar.SetStartPoint(DimensionOffsetPoint(s, halfHeight, angle + 90));
  StartBar.SetEndPoint(DimensionOffsetPoint(s, -halfHeight, angle + 90));
  EndBar.SetStartPoint(DimensionOffsetPoint(e, halfHeight, angle + 90));
  EndBar.SetEndPoint(DimensionOffsetPoint(e, -halfHeight, angle + 90));

  Extended rho = angle;
  // Takes off whole turns so that the upright test sees the plain direction: 540 becomes 180.
  // Exactly 90 and 270 degrees are not turned over.
  if (rho > 360) rho -= 360 * static_cast<Extended>(platform::Trunc(angle / 360));
  if (rho > 90 && rho < 270) {
    // Kept upright: turned half a turn and moved back by the box diagonal.
    rho += 180;
    const Extended theta = std::atan(h / w);
    // g is the diagonal of the box. For w 4, h 3 and angle 180, theta is about 36.87 degrees, g is
    // 5 and the anchor moves by (-4, 3), to the opposite corner, so the turned text covers the
    // same place.
    const Extended g = static_cast<Extended>(platform::Round(h / platform::Sin(theta)));
    const Extended phi = DimensionDegToRad(angle + 180) - theta;
    anchor =
        OffsetShapePoint(anchor, -platform::Round(g * platform::Cos(phi)), -platform::Round(g * platform::Sin(phi)));
  }
  UpdateValueText();
  ValueText.SetLocation(anchor);
  // Degrees become 1/10000 degree: 45.5 is stored as 455000.
  ValueText.SetRotation(static_cast<std::int32_t>(platform::Round(rho * 10000)));

  Arrow1.SetTail(tail1);
  Arrow1.SetTip(s);
  Arrow2.SetTail(tail2);
  Arrow2.SetTip(e);

  // The marks have a fixed length and do not follow Height. They are laid out even while not
  // shown, so that selecting needs no new layout.
  StartMark.SetStartPoint(DimensionOffsetPoint(s, kMarkHalfLength, angle + 90));
  StartMark.SetEndPoint(DimensionOffsetPoint(s, -kMarkHalfLength, angle + 90));
  EndMark.SetStartPoint(DimensionOffsetPoint(e, kMarkHalfLength, angle + 90));
  EndMark.SetEndPoint(DimensionOffsetPoint(e, -kMarkHalfLength, angle + 90));
}

void TBaseDimension::AssignData(const TDataDimension* source) {
  if (source == nullptr) return;
  Assign(source);
  // The setters would skip the values Assign has already stored and leave the
  // parts as they were; the parts take them here.
  Arrow1.SetWidth(LineWidth);
  Arrow2.SetWidth(LineWidth);
  StartBar.SetWidth(LineWidth);
  EndBar.SetWidth(LineWidth);
  ValueText.SetLocked(Locked);
  for (TPCBLine* line : {&StartBar, &EndBar, &StartMark, &EndMark}) line->SetLocked(Locked);
  SetLayer(Layer);
  Arrow1.SetArrowFlag(ArrowFlag);
  Arrow2.SetArrowFlag(ArrowFlag);
  Update();
}

void TBaseDimension::AssignAll(const TBaseDimension* source) {
  // The parts are copied for what Update does not set, such as their widths; Update then places
  // them from the copied fields.
  if (source == nullptr) return;
  Assign(source);
  Arrow1.Assign(&source->Arrow1);
  Arrow2.Assign(&source->Arrow2);
  StartBar.Assign(&source->StartBar);
  EndBar.Assign(&source->EndBar);
  StartMark.Assign(&source->StartMark);
  EndMark.Assign(&source->EndMark);
  Update();
}

// ---- TDimension ----

void TDimension::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  // This numbering is what HitTest walks through. Numbers 4 to 6 are shifted to Arrow2's own 1 to
  // 3, so part 5 is its part 2. A new part needs a branch here and a higher kPartCount.
  if (part >= 1 && part <= 3) {
    Arrow1.GetPartOutline(part, points);
  } else if (part >= 4 && part <= 6) {
    Arrow2.GetPartOutline(part - 3, points);
  } else if (part == 7) {
    ValueText.GetOutlinePoints(points);
  } else if (part == 8) {
    StartBar.GetOutlinePoints(points);
  } else if (part == 9) {
    EndBar.GetOutlinePoints(points);
  } else if (part == 10) {
    StartMark.GetOutlinePoints(points);
  } else if (part == 11) {
    EndMark.GetOutlinePoints(points);
  }
}

bool TDimension::HitTest(const TPoint& point, std::int32_t distance) const {
  return HitTestDimensionParts(*this, kPartCount, point, distance);
}

TRect TDimension::GetBox() {
  // Starting from the text's box rather than from an empty one keeps the point (0, 0) from being
  // drawn into the union.
  TRect box = ValueText.GetShiftedBox(0, 0);
  ConnectDimensionBox(box, StartBar.GetUpdatedBox());
  ConnectDimensionBox(box, EndBar.GetUpdatedBox());
  ConnectDimensionBox(box, Arrow1.GetBox());
  ConnectDimensionBox(box, Arrow2.GetBox());
  if (Selected == 1 || ShowMarks == 1) {
    ConnectDimensionBox(box, StartMark.GetUpdatedBox());
    ConnectDimensionBox(box, EndMark.GetUpdatedBox());
  }
  return box;
}

void TDimension::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  ValueText.UpdateOutline(canvas, view, 0, 0);
  for (TPCBLine* line : {&StartBar, &EndBar, &StartMark, &EndMark}) line->UpdateOutline();
  Arrow1.UpdateOutline();
  Arrow2.UpdateOutline();
}

void TDimension::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  // The value text is not collected, while the marks are, whether or not they are shown.
  for (const TPCBLine* line : {&StartBar, &EndBar, &StartMark, &EndMark}) line->AddSegmentTo(list);
  Arrow1.CollectLines(list);
  Arrow2.CollectLines(list);
}

void TDimension::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // The fields are written directly because SetStart and SetEnd would each run a layout, the first
  // with one end moved and the other not.
  const TPoint start = OffsetShapePoint(GetStart(), dx, dy);
  const TPoint end = OffsetShapePoint(GetEnd(), dx, dy);
  StartX = start.X;
  StartY = start.Y;
  EndX = end.X;
  EndY = end.Y;
  ValueText.MoveBy(dx, dy);
  Arrow1.MoveBy(dx, dy);
  Arrow2.MoveBy(dx, dy);
  for (TPCBLine* line : {&StartBar, &EndBar, &StartMark, &EndMark}) line->MoveBy(dx, dy);
}

void TDimension::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  const TPoint start = TurnedDimensionPoint(GetStart(), cx, cy, degrees);
  const TPoint end = TurnedDimensionPoint(GetEnd(), cx, cy, degrees);
  StartX = start.X;
  StartY = start.Y;
  EndX = end.X;
  EndY = end.Y;
  // The parts are turned as they stand; whether the text has to be turned over to stay upright is
  // decided again at the next Update.
  ValueText.Rotate(cx, cy, degrees, 0);
  Arrow1.Rotate(cx, cy, degrees);
  Arrow2.Rotate(cx, cy, degrees);
  for (TPCBLine* line : {&StartBar, &EndBar, &StartMark, &EndMark}) line->Rotate(cx, cy, degrees, 0);
}

void TDimension::Draw(std::uint8_t target, std::uint8_t direct) {
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  ValueText.Draw(args, direct);
  StartBar.Draw(args);
  EndBar.Draw(args);
  // ShowMarks alone does not draw the marks, though it widens the box and the refreshed area.
  if (Selected == 1) {
    StartMark.Draw(args);
    EndMark.Draw(args);
  }
  Arrow1.Draw(target);
  Arrow2.Draw(target);
}

void TDimension::RefreshScreenArea(std::int32_t clientHeight) {
  ValueText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Arrow1.RefreshScreenArea(clientHeight);
  Arrow2.RefreshScreenArea(clientHeight);
  StartBar.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  EndBar.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  if (Selected == 1 || ShowMarks == 1) {
    StartMark.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
    EndMark.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  }
}

}  // namespace board
