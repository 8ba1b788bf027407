/*
 * Lays out a linear diameter dimension, whose measured length is twice a radius rather than a
 * distance between stored points. Update takes centre and radius from the attached circle or arc,
 * finds the two ends of the diameter across the extension direction, carries them to the dimension
 * line and places text and arrows there. Attaching an object only records it, so the caller must
 * run Update for the layout to follow. The attached object is read again at every Update and so
 * has to outlive the attachment.
 */
#include "board/model/dimensions/BaseLinearDiameter.h"

#include "board/model/dimensions/BaseLinear.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "geometry/GeoBasic.h"

namespace board {

using platform::Extended;

namespace {

// Shared by arcs and circles. The net is recorded only for a shape on a copper layer; elsewhere
// the id is kept and the net is 0.
template <class Shape>
void AttachMeasured(Shape* shape, std::uint8_t plainKind, std::uint8_t copperKind, Shape*& measured,
                    std::uint8_t& kind, std::int32_t& id, std::int32_t& netId) {
  measured = shape;
  if (shape == nullptr) {
    kind = kMeasuredNothing;
    id = 0;
    netId = 0;
  } else if (shape->IsOnCopperLayer()) {
    kind = copperKind;
    id = shape->GetId();
    netId = shape->GetNetID();
  } else {
    kind = plainKind;
    id = shape->GetId();
    netId = 0;
  }
}

}  // namespace

void AttachMeasuredArc(TPCBArc* arc, TPCBArc*& measured, std::uint8_t& kind, std::int32_t& id,
                       std::int32_t& netId) {
  AttachMeasured(arc, kMeasuredArc, kMeasuredCopperArc, measured, kind, id, netId);
}

void AttachMeasuredCircle(TPCBCircle* circle, TPCBCircle*& measured, std::uint8_t& kind, std::int32_t& id,
                          std::int32_t& netId) {
  AttachMeasured(circle, kMeasuredCircle, kMeasuredCopperCircle, measured, kind, id, netId);
}

// Arc and circle have separate pointers but share one kind, id and net record, so the latest
// SetArc or SetCircle call decides the record, while Update asks the circle first.
void TBaseLinearDiameter::SetArc(TPCBArc* arc) {
  AttachMeasuredArc(arc, MeasuredArc, MeasuredKind, MeasuredId, MeasuredNetId);
}

void TBaseLinearDiameter::SetCircle(TPCBCircle* circle) {
  AttachMeasuredCircle(circle, MeasuredCircle, MeasuredKind, MeasuredId, MeasuredNetId);
}

void TBaseLinearDiameter::Update() {
  // With nothing attached the stored centre is used with radius 0, so both extension lines start
  // at the centre. An attached object's centre is used for the layout without being written to
  // CenterX and CenterY.
  TPoint c{CenterX, CenterY};
  std::int32_t r = 0;
  if (MeasuredCircle != nullptr) {
    c = MeasuredCircle->GetCenter();
    r = MeasuredCircle->GetRadius();
  } else if (MeasuredArc != nullptr) {
    c = MeasuredArc->GetCenter();
    r = MeasuredArc->GetRadius();
  }

  // Kept with its fraction, unlike the linear kind: 905000 stays 90.5 and takes the tangent
  // branch. Whole degrees divide exactly, so the comparisons with 0, 90, 180 and 270 hold.
  const Extended alpha = static_cast<Extended>(Angle) / 10000;
  const TPoint e1 = DimensionOffsetPoint(c, r, alpha + 90);
  const TPoint e2 = DimensionOffsetPoint(c, r, alpha + 270);
  TPoint foot1{}, foot2{};
  if (alpha == 0 || alpha == 180) {
    foot1 = {LocationX, e1.Y};
    foot2 = {LocationX, e2.Y};
  } else if (alpha == 90 || alpha == 270) {
    foot1 = {e1.X, LocationY};
    foot2 = {e2.X, LocationY};
  } else {
    const double t = GetLinearFootTangent(alpha);
    foot1 = GetLinearFootOnMilGrid(e1, {LocationX, LocationY}, t);
    foot2 = GetLinearFootOnMilGrid(e2, {LocationX, LocationY}, t);
  }
  ExtensionLine1.SetStartPoint(e1);
  ExtensionLine1.SetEndPoint(foot1);
  ExtensionLine2.SetStartPoint(e2);
  ExtensionLine2.SetEndPoint(foot2);

  // Widened first, since twice a 32-bit radius can pass the 32-bit range. Using the radius also
  // keeps the rounding of the feet to mils out of the value.
  const std::int64_t d = 2 * static_cast<std::int64_t>(r);
  const std::int32_t w = ValueText.GetBoxWidth();
  const std::int32_t h = ValueText.GetBoxHeight();
  // At least 1200000 units must remain beside the text. With d = 5000000, a width of 2000000 fits
  // and o is 1500000; a width of 4000000 does not, and the shafts take ArrowLength.
  const bool fits = w <= d - 1200000;
  const Extended o = fits ? static_cast<Extended>(platform::Round(static_cast<Extended>(d - w) / 2))
                          : static_cast<Extended>(ArrowLength);
  const Extended u = alpha + 90;
  const TPoint f1Plus = DimensionOffsetPoint(foot1, o, u);
  const TPoint f2Plus = DimensionOffsetPoint(foot2, o, u);
  const TPoint f1Minus = DimensionOffsetPoint(foot1, o, alpha + 270);
  const TPoint f2Minus = DimensionOffsetPoint(foot2, o, alpha + 270);

  TPoint tail1{}, tail2{}, anchor{};
  const Extended halfH = static_cast<Extended>(h) / 2;
  if (!fits) {
    // Whichever candidate is nearer foot2 points inward, so the other one is chosen to put the
    // arrows outside. The text starts from the outer tail at the alpha + 270 end in both branches.
    if (LinearPointDistance(f1Minus, foot2) < LinearPointDistance(f1Plus, foot2)) {
      tail1 = f1Plus;
      tail2 = f2Minus;
      anchor = DimensionOffsetPoint(f2Minus, halfH, alpha);
    } else {
      tail1 = f1Minus;
      tail2 = f2Plus;
      anchor = DimensionOffsetPoint(f1Minus, halfH, alpha);
    }
  } else {
    // Here the nearer candidate is chosen, so both shafts lie between the feet on either side of
    // the text.
    if (LinearPointDistance(f1Plus, foot2) >= LinearPointDistance(f1Minus, foot2)) {
      tail1 = f1Minus;
      tail2 = f2Plus;
    } else {
      tail1 = f1Plus;
      tail2 = f2Minus;
    }
    // Summed as Extended, so two large coordinates can't overflow before they are halved.
    const TPoint m{static_cast<std::int32_t>(platform::Round((static_cast<Extended>(foot1.X) + foot2.X) * 0.5L)),
                   static_cast<std::int32_t>(platform::Round((static_cast<Extended>(foot1.Y) + foot2.Y) * 0.5L))};
    anchor = DimensionOffsetPoint(DimensionOffsetPoint(m, halfH, alpha), static_cast<Extended>(w) / 2, alpha + 90);
  }

  Extended rho = alpha + 270;
  while (rho > 360) rho -= 360;
  // Alpha = 300 gives 570, folded to 210, then turned to 390 and stored as 3900000. Moving the
  // anchor to the opposite corner makes the turned text cover the same box, inside or outside the
  // feet. A width of 0 is left out because the move divides by it.
  if (rho > 90 && rho < 270) {
    rho += 180;
    if (w != 0) anchor = MoveAnchorBackByDiagonal(anchor, w, h, alpha + 90);
  }

  // The text changes only now, after the anchor was worked out from the box size it had on entry.
  ValueText.SetText(FormatDimensionValue(DimensionLengthValue(static_cast<Extended>(d), Unit), Precision) + Suffix);
  ValueText.SetLocation(anchor);
  ValueText.SetRotation(static_cast<std::int32_t>(platform::Round(rho * 10000)));

  Arrow1.SetTail(tail1);
  Arrow1.SetTip(foot1);
  Arrow2.SetTail(tail2);
  Arrow2.SetTip(foot2);
}

// While an arc or circle is attached, the point is stored but the layout keeps to that object's
// centre.
void TBaseLinearDiameter::SetCenter(const TPoint& point) {
  if (StoreChangedPoint(CenterX, CenterY, point)) Update();
}

void TBaseLinearDiameter::SetLocation(const TPoint& point) {
  if (StoreChangedPoint(LocationX, LocationY, point)) Update();
}

// Turning also selects another diameter, so the starts of the extension lines move along with the
// feet.
void TBaseLinearDiameter::SetAngle(std::int32_t value) {
  if (Angle == value) return;
  Angle = value;
  Update();
}

void TBaseLinearDiameter::SetArrowSize(std::int32_t value) { TLinearParts::SetArrowSize(*this, value); }

void TBaseLinearDiameter::SetExtensionLineWidth(std::int32_t value) { TLinearParts::SetExtensionLineWidth(*this, value); }

void TBaseLinearDiameter::SetArrowLineWidth(std::int32_t value) { TLinearParts::SetArrowLineWidth(*this, value); }

// The helper calls the base class's SetLayer by its qualified name, so the call doesn't come back
// here.
void TBaseLinearDiameter::SetLayer(std::uint16_t value) { TLinearParts::SetLayer(*this, value); }

void TBaseLinearDiameter::SetLocked(std::uint8_t value) {
  if (Locked == value) return;
  Locked = value;
  ValueText.SetLocked(value);
  ExtensionLine1.SetLocked(value);
  ExtensionLine2.SetLocked(value);
}

void TBaseLinearDiameter::SetArrowFlag(std::uint8_t value) {
  if (ArrowFlag == value) return;
  ArrowFlag = value;
  Arrow1.SetArrowFlag(value);
  Arrow2.SetArrowFlag(value);
}

void TBaseLinearDiameter::SetSelected(std::uint8_t value) {
  if (Selected == value) return;
  Selected = value;
  ValueText.SetSelected(value);
  Arrow1.SetSelected(value);
  Arrow2.SetSelected(value);
  ExtensionLine1.SetSelected(value);
  ExtensionLine2.SetSelected(value);
}

// The source holds no object pointers, so this dimension keeps its own attachment and the closing
// Update reads centre and radius from it.
void TBaseLinearDiameter::AssignData(const TDataLinearDiameter* source) {
  if (source == nullptr) return;
  Assign(source);
  SetArrowSize(source->GetArrowSize());
  SetExtensionLineWidth(source->GetExtensionLineWidth());
  SetArrowLineWidth(source->GetArrowLineWidth());
  SetLayer(source->GetLayer());
  SetLocked(source->GetLocked());
  SetArrowFlag(source->GetArrowFlag());
  Update();
}

void TBaseLinearDiameter::AssignAll(const TBaseLinearDiameter* source) {
  if (source == nullptr) return;
  Assign(source);
  ExtensionLine1.Assign(&source->ExtensionLine1);
  ExtensionLine2.Assign(&source->ExtensionLine2);
  Arrow1.Assign(&source->Arrow1);
  Arrow2.Assign(&source->Arrow2);
  // Copied before Update, which needs them for centre and radius. Both dimensions then refer to
  // the same object.
  MeasuredArc = source->MeasuredArc;
  MeasuredCircle = source->MeasuredCircle;
  Update();
}

}  // namespace board
