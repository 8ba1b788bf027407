/*
 * Lays out a radial dimension and keeps its leader, arrow and value text in step with the stored
 * fields. Update is the centre of it: LayoutRadial turns the measured object and the pick point
 * into a rim and a tail point, the arrow and the text take their values from that, and
 * PlaceRadialLeader then sets the leader and the text's location. The plain TDataRadial setters do
 * not lead there, so a caller that uses them must call Update itself. The measured arc or circle
 * is only pointed at and must outlive its attachment.
 */
#include "board/model/dimensions/Radial.h"

#include "board/model/display/ExtendPolygon.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

// ---- shared layout ----

TRadialLayout LayoutRadial(const TPCBArc* arc, const TPCBCircle* circle, const TPoint& rimPoint,
                           const TPoint& pickPoint, std::int32_t angleStep) {
  TRadialLayout layout;
  // The measured range [s, e] in degrees.
  Extended s = 0;
  // The full turn stands for a circle and for no object at all; only an arc narrows it.
  Extended e = 360;
  if (circle != nullptr) {
    layout.Centre = circle->GetCenter();
    layout.Radius = circle->GetRadius();
  } else if (arc != nullptr) {
    layout.Centre = arc->GetCenter();
    layout.Radius = arc->GetRadius();
    // Arc angles are kept in 1/10000 degree, so 900000 becomes 90.
    s = static_cast<Extended>(arc->GetStartAngle()) / 10000;
    e = static_cast<Extended>(arc->GetEndAngle()) / 10000;
  } else {
    layout.Centre = rimPoint;
  }
  const TPoint c = layout.Centre;
  Extended a = GetAngle(c.X, c.Y, pickPoint.X, pickPoint.Y);
  const std::int32_t q = GetDistance(c.X, c.Y, pickPoint.X, pickPoint.Y);
  // The direction opposite the middle of the range.
  const Extended endUnwrapped = s > e ? e + 360 : e;
  // This splits the gap outside the range into a half nearer its end and a half nearer its start.
  // For an arc from 350 to 20 the end unwraps to 380, the middle is 365, and 545 folds back to
  // 185.
  Extended m = (s + endUnwrapped) / 2 + 180;
  if (m >= 360) m -= 360;
  if (angleStep != 0) {
    const Extended step = static_cast<Extended>(angleStep) / 10000;
    // Steps count from the start of the range, not from 0 degrees. With s = 10, a step of 15 and a
    // pick at 50, 40 / 15 rounds to 3 and the angle becomes 55.
    a = s + step * static_cast<Extended>(platform::Round((a - s) / step));
    const auto in = [](Extended angle, Extended from, Extended to) {
      return IsAngleIn(static_cast<double>(angle), static_cast<double>(from), static_cast<double>(to)) != 0;
    };
    if (in(a, e, m)) {  // past the end of the range
      // Takes the last whole step within the range. For 0 to 100 with a step of 30, a pick at 110
      // rounds to 120, and this brings it back to 90.
      a = s + step * static_cast<Extended>(platform::Trunc((e - s) / step));
      // For a range across 0 degrees e - s is negative, and truncating it can overshoot the end.
      // From 350 to 20 with a step of 20, -330 / 20 gives -16 and an angle of 30, so one more step
      // back yields 10.
      if (in(a, e, m)) a -= step;
    } else if (in(a, m, s)) {  // before its start
      a = s;
    }
  } else {
    // The picked angle is dropped here, but the pick point's distance q still sets how far out the
    // tail lies.
    a = 0;
  }
  layout.Rim = DimensionOffsetPoint(c, layout.Radius, a);
  // Rim and tail share one angle, so the arrow lies on a line through the centre.
  layout.Tail = DimensionOffsetPoint(c, q, a);
  return layout;
}

void PlaceRadialLeader(TPCBLine& leader, TPCBText& text, const TRadialLayout& layout, const TPoint& textPoint,
                       std::int32_t angleStep) {
  const TPoint q = layout.Tail;
  const TPoint c = layout.Centre;
  // A text point exactly on the rim counts as outside. Inside, the leader starts and ends at the
  // tail and so has no length.
  const bool textInside = layout.Radius > GetDistance(textPoint.X, textPoint.Y, c.X, c.Y);
  leader.SetStartPoint(textInside ? q : textPoint);
  leader.SetEndPoint(q);
  const TPoint start = leader.GetStartPoint();
  if (q.X > textPoint.X) {
    // The text is shifted left by its box width so that it ends at the leader's start: a start at
    // 1000 and a width of 300 give 700. The 64-bit subtraction cannot overflow before the clamp.
    text.SetLocation({ClampShapeCoord(std::int64_t{start.X} - text.GetBoxWidth()), textPoint.Y});
  } else {
    text.SetLocation(start);
  }
  // Replaces the placement made above. With the tail at (5000, 0) and the text point at (5300,
  // 400) the distance is 500, so the text and the leader's start go to (5500, 0).
  if (angleStep == 0) {
    const TPoint end = leader.GetEndPoint();
    const std::int32_t g = GetDistance(textPoint.X, textPoint.Y, end.X, end.Y);
    const TPoint right{ClampShapeCoord(std::int64_t{end.X} + g), end.Y};
    text.SetLocation(right);
    leader.SetStartPoint(right);
  }
}

// ---- TDataRadial ----

TDataRadial::TDataRadial() {
  ValueText.SetHeight(kDefaultTextHeight);
  // A placeholder with the default two decimals, until Update writes the measured radius.
  ValueText.SetText("0.00");
  ValueText.SetRotation(0);
}

void TDataRadial::SetReference(std::int32_t value) { StoreChanged(Reference, value); }
void TDataRadial::SetTextGap(std::int32_t value) { StoreChanged(TextGap, value); }
void TDataRadial::SetTextFormat(const std::string& value) { StoreChanged(TextFormat, value); }
void TDataRadial::SetTextPosition(std::uint8_t value) { StoreChanged(TextPosition, value); }
void TDataRadial::SetArrowPosition(std::uint8_t value) { StoreChanged(ArrowPosition, value); }
// AngleStep shapes the layout, so the parts show a new value only after the next Update. The same
// holds for Suffix.
void TDataRadial::SetAngleStep(std::int32_t value) { StoreChanged(AngleStep, value); }
void TDataRadial::SetMeasuredId(std::int32_t value) { StoreChanged(MeasuredId, value); }
void TDataRadial::SetPrefix(const std::string& value) { StoreChanged(Prefix, value); }
void TDataRadial::SetSuffix(const std::string& value) { StoreChanged(Suffix, value); }

void TDataRadial::Assign(const TDataRadial* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  TextPosition = source->TextPosition;
  TextGap = source->TextGap;
  Precision = source->Precision;
  ArrowLineWidth = source->ArrowLineWidth;
  ArrowSize = source->ArrowSize;
  ArrowPosition = source->ArrowPosition;
  TextPointX = source->TextPointX;
  TextPointY = source->TextPointY;
  RimPointX = source->RimPointX;
  RimPointY = source->RimPointY;
  PickPointX = source->PickPointX;
  PickPointY = source->PickPointY;
  MeasuredKind = source->MeasuredKind;
  MeasuredId = source->MeasuredId;
  MeasuredNetId = source->MeasuredNetId;
  Reference = source->Reference;
  AngleStep = source->AngleStep;
  // An empty source string leaves the target's old one in place, so an earlier Suffix survives the
  // copy and still shows in the value.
  AssignNonEmptyText(Prefix, source->Prefix);
  AssignNonEmptyText(Suffix, source->Suffix);
  AssignNonEmptyText(Text3, source->Text3);
  AssignNonEmptyText(TextFormat, source->TextFormat);
  SetFontKind(source->GetFontKind());
  SetTextBoxWidth(source->GetTextBoxWidth());
  SetTextBoxHeight(source->GetTextBoxHeight());
  ValueText.Assign(&source->ValueText);
}

// ---- TBaseRadial ----

void TBaseRadial::SetArc(TPCBArc* arc) {
  // Only the arc pointer changes here. When switching from a circle, call SetCircle with nil
  // first: LayoutRadial prefers the circle, and both calls write the same kind, Id and net fields.
  AttachMeasuredArc(arc, MeasuredArc, MeasuredKind, MeasuredId, MeasuredNetId);
}

void TBaseRadial::SetCircle(TPCBCircle* circle) {
  AttachMeasuredCircle(circle, MeasuredCircle, MeasuredKind, MeasuredId, MeasuredNetId);
}

void TBaseRadial::SetTextPoint(const TPoint& point) {
  if (StoreChangedPoint(TextPointX, TextPointY, point)) Update();
}

// The given point lasts only while nothing is attached, when it serves as the centre. Otherwise
// Update replaces it with the computed rim point.
void TBaseRadial::SetRimPoint(const TPoint& point) {
  if (StoreChangedPoint(RimPointX, RimPointY, point)) Update();
}

void TBaseRadial::SetPickPoint(const TPoint& point) {
  if (StoreChangedPoint(PickPointX, PickPointY, point)) Update();
}

void TBaseRadial::SetPrecision(std::uint8_t value) {
  if (Precision == value) return;
  Precision = value;
  Update();
}

void TBaseRadial::SetArrowLineWidth(std::int32_t value) {
  if (ArrowLineWidth == value) return;
  ArrowLineWidth = value;
  Leader.SetWidth(value);
  Arrow.SetWidth(value);
}

void TBaseRadial::SetArrowSize(std::int32_t value) {
  if (ArrowSize == value) return;
  ArrowSize = value;
  Arrow.SetSize(value);
}

void TBaseRadial::SetLocked(std::uint8_t value) {
  if (Locked == value) return;
  Locked = value;
  Leader.SetLocked(value);
  ValueText.SetLocked(value);
}

void TBaseRadial::SetArrowFlag(std::uint8_t value) {
  if (ArrowFlag == value) return;
  ArrowFlag = value;
  Arrow.SetArrowFlag(value);
}

void TBaseRadial::SetSelected(std::uint8_t value) {
  if (Selected == value) return;
  Selected = value;
  Leader.SetSelected(value);
  Arrow.SetSelected(value);
  ValueText.SetSelected(value);
}

// There is no test for an unchanged value, so the parts receive the layer even if the dimension
// already has it.
void TBaseRadial::SetLayer(std::uint16_t value) {
  TBaseDimenShape::SetLayer(value);
  Leader.SetLayer(value);
  Arrow.SetLayer(value);
  ValueText.SetLayer(value);
}

void TBaseRadial::Update() {
  // Reads the attached object as it is now, so call Update again after that object moves or
  // changes its radius.
  const TRadialLayout layout = LayoutRadial(MeasuredArc, MeasuredCircle, GetRimPoint(), GetPickPoint(), AngleStep);
  Arrow.SetTail(layout.Tail);
  Arrow.SetTip(layout.Rim);
  ValueText.SetText(FormatDimensionValue(DimensionLengthValue(layout.Radius, Unit), Precision) + Suffix);
  PlaceRadialLeader(Leader, ValueText, layout, GetTextPoint(), AngleStep);
  // Written directly, because SetRimPoint would call Update again from within Update.
  RimPointX = layout.Rim.X;
  RimPointY = layout.Rim.Y;
}

void TBaseRadial::PassSettingsToParts() {
  Arrow.SetSize(ArrowSize);
  Leader.SetWidth(ArrowLineWidth);
  Arrow.SetWidth(ArrowLineWidth);
  Leader.SetLayer(Layer);
  Arrow.SetLayer(Layer);
  ValueText.SetLayer(Layer);
  Leader.SetLocked(Locked);
  ValueText.SetLocked(Locked);
  Arrow.SetArrowFlag(ArrowFlag);
}

// The attached pointers stay this object's own, so the layout follows them and not the copied
// MeasuredId.
void TBaseRadial::AssignData(const TDataRadial* source) {
  if (source == nullptr) return;
  Assign(source);
  // The setters would skip values Assign has already stored, leaving the parts
  // with their old widths; hand them over directly.
  PassSettingsToParts();
  Update();
}

void TBaseRadial::AssignAll(const TBaseRadial* source) {
  if (source == nullptr) return;
  Assign(source);
  Leader.Assign(&source->Leader);
  Arrow.Assign(&source->Arrow);
  // Both dimensions now refer to the same board object; it is not copied.
  MeasuredArc = source->MeasuredArc;
  MeasuredCircle = source->MeasuredCircle;
  Update();
}

// ---- TRadial ----

void TRadial::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  if (part >= 1 && part <= 3) {
    Arrow.GetPartOutline(part, points);
  } else if (part == 4) {
    ValueText.GetOutlinePoints(points);
  } else if (part == 5) {
    Leader.GetOutlinePoints(points);
  }
}

bool TRadial::HitTest(const TPoint& point, std::int32_t distance) const {
  return HitTestDimensionParts(*this, kPartCount, point, distance);
}

TRect TRadial::GetBox() {
  // Starting from a real part's box keeps the origin out of the union.
  TRect box = Leader.GetUpdatedBox();
  ConnectDimensionBox(box, Arrow.GetBox());
  ConnectDimensionBox(box, ValueText.GetShiftedBox(0, 0));
  return box;
}

void TRadial::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  ValueText.UpdateOutline(canvas, view, 0, 0);
  Leader.UpdateOutline();
  Arrow.UpdateOutline();
}

void TRadial::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  Leader.AddSegmentTo(list);
  Arrow.CollectLines(list);
}

// Shifts points and parts without a new layout. The measured object stays put, so unless it is
// moved too, the next Update lays the arrow out at its old place.
void TRadial::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  MoveDimensionPoint(TextPointX, TextPointY, dx, dy);
  MoveDimensionPoint(RimPointX, RimPointY, dx, dy);
  MoveDimensionPoint(PickPointX, PickPointY, dx, dy);
  ValueText.MoveBy(dx, dy);
  Leader.MoveBy(dx, dy);
  Arrow.MoveBy(dx, dy);
}

// The leader turns with the rest, but with AngleStep 0 the next Update makes it horizontal again.
void TRadial::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  TurnDimensionPoint(TextPointX, TextPointY, cx, cy, degrees);
  TurnDimensionPoint(RimPointX, RimPointY, cx, cy, degrees);
  TurnDimensionPoint(PickPointX, PickPointY, cx, cy, degrees);
  ValueText.Rotate(cx, cy, degrees, 0);
  Leader.Rotate(cx, cy, degrees, 0);
  Arrow.Rotate(cx, cy, degrees);
}

void TRadial::Draw(std::uint8_t target, std::uint8_t direct) {
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  ValueText.Draw(args, direct);
  Leader.Draw(args);
  // Drawn last, so the arrow covers the leader where they meet at the tail.
  Arrow.Draw(target);
}

void TRadial::RefreshScreenArea(std::int32_t clientHeight) {
  ValueText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Arrow.RefreshScreenArea(clientHeight);
  Leader.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
}

}  // namespace board
