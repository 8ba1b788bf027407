/*
 * Keeps a diameter dimension as a few stored points and settings and derives its visible parts
 * from them. Update is the centre of it: it lays out the first arrow against the measured arc or
 * circle, mirrors a second arrow across the centre, writes the diameter into the value text and
 * places the leader. The point setters and both copy methods end in Update, while the plain
 * setters and the attach methods leave that to the caller. The last class treats the finished
 * parts as one shape for outlines, hit tests, boxes, moving and drawing, without laying them out
 * again.
 */
#include "board/model/dimensions/RadialDiameter.h"

#include "board/model/display/ExtendPolygon.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

// ---- TDataRadialDiameter ----

TDataRadialDiameter::TDataRadialDiameter() {
  ValueText.SetHeight(kDefaultTextHeight);
  // Two decimals, matching the default Precision of 2, until the first Update writes a measured
  // value.
  ValueText.SetText("0.00");
  ValueText.SetRotation(0);
}

void TDataRadialDiameter::SetReference(std::int32_t value) { StoreChanged(Reference, value); }
void TDataRadialDiameter::SetTextGap(std::int32_t value) { StoreChanged(TextGap, value); }
void TDataRadialDiameter::SetTextFormat(const std::string& value) { StoreChanged(TextFormat, value); }
void TDataRadialDiameter::SetTextPosition(std::uint8_t value) { StoreChanged(TextPosition, value); }
void TDataRadialDiameter::SetArrowPosition(std::uint8_t value) { StoreChanged(ArrowPosition, value); }
// Update passes the step to both the layout and the leader placement, so a new value shows after
// the next Update.
void TDataRadialDiameter::SetAngleStep(std::int32_t value) { StoreChanged(AngleStep, value); }
void TDataRadialDiameter::SetMeasuredId(std::int32_t value) { StoreChanged(MeasuredId, value); }
void TDataRadialDiameter::SetPrefix(const std::string& value) { StoreChanged(Prefix, value); }
void TDataRadialDiameter::SetSuffix(const std::string& value) { StoreChanged(Suffix, value); }
// The text keeps its old digits until Update formats the value again.
void TDataRadialDiameter::SetPrecision(std::uint8_t value) { StoreChanged(Precision, value); }
// Update uses this length for the second arrow alone; the first arrow's tail comes from the
// layout.
void TDataRadialDiameter::SetArrowLength(std::int32_t value) { StoreChanged(ArrowLength, value); }

void TDataRadialDiameter::Assign(const TDataRadialDiameter* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  Reference = source->Reference;
  // An empty source string leaves the present one in place, so this copy cannot clear a prefix.
  AssignNonEmptyText(Prefix, source->Prefix);
  AssignNonEmptyText(Text3, source->Text3);
  AssignNonEmptyText(TextFormat, source->TextFormat);
  TextPosition = source->TextPosition;
  ArrowPosition = source->ArrowPosition;
  TextGap = source->TextGap;
  // Written straight to the fields, so the arrows and the leader of a derived object do not learn
  // of it here. AssignData follows with the setters that pass the values on.
  ArrowSize = source->ArrowSize;
  ArrowLineWidth = source->ArrowLineWidth;
  TextPointX = source->TextPointX;
  TextPointY = source->TextPointY;
  RimPointX = source->RimPointX;
  RimPointY = source->RimPointY;
  PickPointX = source->PickPointX;
  PickPointY = source->PickPointY;
  // Kind, id and net id are copied as plain values; the pointer to the measured object belongs to
  // the derived class and is not touched.
  MeasuredKind = source->MeasuredKind;
  MeasuredId = source->MeasuredId;
  MeasuredNetId = source->MeasuredNetId;
  AngleStep = source->AngleStep;
  ArrowLength = source->ArrowLength;
  Precision = source->Precision;
  AssignNonEmptyText(Suffix, source->Suffix);
  SetFontKind(source->GetFontKind());
  SetTextBoxWidth(source->GetTextBoxWidth());
  SetTextBoxHeight(source->GetTextBoxHeight());
  ValueText.Assign(&source->ValueText);
}

// ---- TBaseRadialDiameter ----

void TBaseRadialDiameter::SetArc(TPCBArc* arc) {
  // The pointer goes in together with the kind, id and net id that describe it, so the four stay
  // in step. The caller runs Update afterwards to see the new measurement.
  AttachMeasuredArc(arc, MeasuredArc, MeasuredKind, MeasuredId, MeasuredNetId);
}

void TBaseRadialDiameter::SetCircle(TPCBCircle* circle) {
  AttachMeasuredCircle(circle, MeasuredCircle, MeasuredKind, MeasuredId, MeasuredNetId);
}

void TBaseRadialDiameter::SetTextPoint(const TPoint& point) {
  if (StoreChangedPoint(TextPointX, TextPointY, point)) Update();
}

void TBaseRadialDiameter::SetRimPoint(const TPoint& point) {
  // The given point is an input to the layout, and Update then overwrites it with the rim point
  // the layout found. GetRimPoint can therefore return something other than what was passed in.
  if (StoreChangedPoint(RimPointX, RimPointY, point)) Update();
}

void TBaseRadialDiameter::SetPickPoint(const TPoint& point) {
  if (StoreChangedPoint(PickPointX, PickPointY, point)) Update();
}

void TBaseRadialDiameter::SetArrowSize(std::int32_t value) {
  // There is no test for an unchanged value on purpose to keep: AssignData calls this after Assign
  // has already stored the same number, and an early return would leave the arrows at their old
  // size. The same holds for the line width, layer, lock and arrow flag setters.
  ArrowSize = value;
  Arrow1.SetSize(value);
  Arrow2.SetSize(value);
}

void TBaseRadialDiameter::SetArrowLineWidth(std::int32_t value) {
  ArrowLineWidth = value;
  Leader.SetWidth(value);
  Arrow1.SetWidth(value);
  Arrow2.SetWidth(value);
}

void TBaseRadialDiameter::SetLayer(std::uint16_t value) {
  TBaseDimenShape::SetLayer(value);
  Leader.SetLayer(value);
  Arrow1.SetLayer(value);
  Arrow2.SetLayer(value);
  ValueText.SetLayer(value);
}

void TBaseRadialDiameter::SetLocked(std::uint8_t value) {
  TBaseDimenShape::SetLocked(value);
  Leader.SetLocked(value);
  ValueText.SetLocked(value);
}

void TBaseRadialDiameter::SetArrowFlag(std::uint8_t value) {
  TBaseDimenShape::SetArrowFlag(value);
  Arrow1.SetArrowFlag(value);
  Arrow2.SetArrowFlag(value);
}

void TBaseRadialDiameter::SetSelected(std::uint8_t value) {
  // Here an unchanged value may return early, because neither copy method in this class relies on
  // this setter to reach the parts.
  if (Selected == value) return;
  Selected = value;
  Leader.SetSelected(value);
  Arrow1.SetSelected(value);
  Arrow2.SetSelected(value);
  ValueText.SetSelected(value);
}

void TBaseRadialDiameter::Update() {
  // The stored rim and pick points steer the layout, and the measured object supplies the circle.
  const TRadialLayout layout = LayoutRadial(MeasuredArc, MeasuredCircle, GetRimPoint(), GetPickPoint(), AngleStep);
  const TPoint c = layout.Centre;
  Arrow1.SetTail(layout.Tail);
  Arrow1.SetTip(layout.Rim);
  // The second arrow stands outside the far side of the rim and points at it.
  const TPoint tail1 = Arrow1.GetTail();
  const TPoint tip1 = Arrow1.GetTip();
  const Extended b = GetAngle(c.X, c.Y, tail1.X, tail1.Y);
  // From the first tip, one full diameter back through the centre. With centre (0, 0), radius
  // 5000000 and the tail to the right on the x axis, b is 0 and the tip goes from (5000000, 0) to
  // (-5000000, 0).
  const TPoint tip2 = DimensionOffsetPoint(tip1, 2 * static_cast<Extended>(layout.Radius), b + 180);
  const Extended inward = GetAngle(tip1.X, tip1.Y, tail1.X, tail1.Y);
  Arrow2.SetTip(tip2);
  // Continuing away from the first arrow puts the tail outside the circle. In the same example
  // inward is 0, so an ArrowLength of 3000000 gives a tail at (-8000000, 0).
  Arrow2.SetTail(DimensionOffsetPoint(tip2, ArrowLength, inward + 180));
  // The radius is widened to Extended before doubling, so a large radius cannot overflow 32 bits.
  // Prefix takes no part in the text.
  ValueText.SetText(FormatDimensionValue(DimensionLengthValue(2 * static_cast<Extended>(layout.Radius), Unit),
                                         Precision) +
                    Suffix);
  // Runs after SetText, so the placement is handed the text with its new string.
  PlaceRadialLeader(Leader, ValueText, layout, GetTextPoint(), AngleStep);
  // Storing the result makes the next Update start from the rim point now shown.
  RimPointX = layout.Rim.X;
  RimPointY = layout.Rim.Y;
}

void TBaseRadialDiameter::AssignData(const TDataRadialDiameter* source) {
  if (source == nullptr) return;
  // Assign fills the fields first; the setters below then hand those values to the leader, arrows
  // and text. The attached arc or circle stays as it was, and Update lays out against it.
  Assign(source);
  SetArrowSize(source->GetArrowSize());
  SetArrowLineWidth(source->GetArrowLineWidth());
  SetLayer(source->GetLayer());
  SetLocked(source->GetLocked());
  SetArrowFlag(source->GetArrowFlag());
  Update();
}

void TBaseRadialDiameter::AssignAll(const TBaseRadialDiameter* source) {
  if (source == nullptr) return;
  Assign(source);
  // The parts are copied whole, so the setters used by AssignData are not needed here.
  Leader.Assign(&source->Leader);
  Arrow1.Assign(&source->Arrow1);
  Arrow2.Assign(&source->Arrow2);
  // Only the objects the source holds are attached: attaching nil would clear the
  // kind and id that the other object (or Assign) has just given.
  MeasuredArc = nullptr;
  MeasuredCircle = nullptr;
  if (source->MeasuredArc != nullptr) SetArc(source->MeasuredArc);
  // The circle comes last, so if the source holds both, the kind and id end up describing the
  // circle, which also takes precedence. Both dimensions then point at the same board object.
  if (source->MeasuredCircle != nullptr) SetCircle(source->MeasuredCircle);
  Update();
}

// ---- TRadialDiameter ----

void TRadialDiameter::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  if (part >= 1 && part <= 3) {
    Arrow1.GetPartOutline(part, points);
  } else if (part >= 4 && part <= 6) {
    // Shifts 4..6 to the arrow's own 1..3; part 5, for example, is part 2 of Arrow2. A number
    // outside 1..8 adds nothing to points.
    Arrow2.GetPartOutline(part - 3, points);
  } else if (part == 7) {
    ValueText.GetOutlinePoints(points);
  } else if (part == 8) {
    Leader.GetOutlinePoints(points);
  }
}

bool TRadialDiameter::HitTest(const TPoint& point, std::int32_t distance) const {
  // kPartCount has to match the branches of GetPartOutline; a new part needs both changed.
  return HitTestDimensionParts(*this, kPartCount, point, distance);
}

TRect TRadialDiameter::GetBox() {
  TRect box = Leader.GetUpdatedBox();
  ConnectDimensionBox(box, Arrow1.GetBox());
  ConnectDimensionBox(box, Arrow2.GetBox());
  ConnectDimensionBox(box, ValueText.GetShiftedBox(0, 0));
  return box;
}

void TRadialDiameter::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  ValueText.UpdateOutline(canvas, view, 0, 0);
  Arrow1.UpdateOutline();
  Arrow2.UpdateOutline();
  Leader.UpdateOutline();
}

void TRadialDiameter::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  // The value text contributes no lines.
  Arrow1.CollectLines(list);
  Arrow2.CollectLines(list);
  Leader.AddSegmentTo(list);
}

void TRadialDiameter::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // Points and parts are shifted by the same amount instead of calling Update, which would lay out
  // again from the attached object, and that has not moved.
  MoveDimensionPoint(TextPointX, TextPointY, dx, dy);
  MoveDimensionPoint(RimPointX, RimPointY, dx, dy);
  MoveDimensionPoint(PickPointX, PickPointY, dx, dy);
  ValueText.MoveBy(dx, dy);
  Arrow1.MoveBy(dx, dy);
  Arrow2.MoveBy(dx, dy);
  Leader.MoveBy(dx, dy);
}

void TRadialDiameter::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  // As in MoveBy, the stored points turn along with the parts and no layout is run.
  TurnDimensionPoint(TextPointX, TextPointY, cx, cy, degrees);
  TurnDimensionPoint(RimPointX, RimPointY, cx, cy, degrees);
  TurnDimensionPoint(PickPointX, PickPointY, cx, cy, degrees);
  ValueText.Rotate(cx, cy, degrees, 0);
  Arrow1.Rotate(cx, cy, degrees);
  Arrow2.Rotate(cx, cy, degrees);
  Leader.Rotate(cx, cy, degrees, 0);
}

void TRadialDiameter::Draw(std::uint8_t target, std::uint8_t direct) {
  ValueText.Draw(DimensionDrawArgs(target), direct);
  Arrow1.Draw(target);
  Arrow2.Draw(target);
  Leader.Draw(DimensionDrawArgs(target));
}

void TRadialDiameter::RefreshScreenArea(std::int32_t clientHeight) {
  ValueText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Arrow1.RefreshScreenArea(clientHeight);
  Arrow2.RefreshScreenArea(clientHeight);
  Leader.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
}

}  // namespace board
