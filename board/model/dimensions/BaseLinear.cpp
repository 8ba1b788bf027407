/*
 * Lays out a linear dimension and works out its value. Update first drops a foot from each
 * measured point onto the dimension line through the location, then reads those feet back from the
 * extension lines to get the distance, the text, its anchor and the arrows, so the two steps can't
 * be swapped. The free functions at the top hold the geometry and are shared with the linear
 * diameter kind. Setters for points, location, angle and arrow length run Update on a change,
 * while width, layer and flag setters only pass the value to the parts.
 */
#include "board/model/dimensions/BaseLinear.h"

#include <cmath>

#include "geometry/GeoBasic.h"

namespace board {

using platform::Extended;

namespace {

// Coordinates that a layout computes beyond the 32-bit range wrap as Integer
// stores do.
std::int32_t WrapLinearCoordinate(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

std::int32_t LinearPointDistance(const TPoint& a, const TPoint& b) { return GetDistance(a.X, a.Y, b.X, b.Y); }

TPoint MovedLinearPoint(const TPoint& p, std::int32_t dx, std::int32_t dy) {
  // The sum is taken in 64 bits, so an overflow wraps instead of being undefined: 2147483647 + 1
  // becomes -2147483648.
  return {WrapLinearCoordinate(std::int64_t{p.X} + dx), WrapLinearCoordinate(std::int64_t{p.Y} + dy)};
}

// Callers handle 90 and 270 degrees themselves, because the cosine vanishes there and the quotient
// is of no use.
double GetLinearFootTangent(Extended degrees) {
  const Extended radians = DimensionDegToRad(degrees);
  return static_cast<double>(platform::Sin(radians) / platform::Cos(radians));
}

TPoint GetLinearFootOnMilGrid(const TPoint& p, const TPoint& location, double t) {
  const Extended lx = static_cast<Extended>(platform::Round(static_cast<Extended>(location.X) / kUnitsPerMil));
  const Extended ly = static_cast<Extended>(platform::Round(static_cast<Extended>(location.Y) / kUnitsPerMil));
  const Extended px = static_cast<Extended>(platform::Round(static_cast<Extended>(p.X) / kUnitsPerMil));
  const Extended py = static_cast<Extended>(platform::Round(static_cast<Extended>(p.Y) / kUnitsPerMil));
  const Extended tt = static_cast<Extended>(t);
  // Solves y = py + t(x - px) together with the perpendicular through the location. For p (0, 0),
  // location (10, 0) and t = 1, in mils, fx = 10 / 2 = 5 and fy = 5. Taking fy from the rounded fx
  // keeps the foot on the line through p, to the nearest mil.
  const std::int64_t fx = platform::Round((tt * tt * px + lx + tt * (ly - py)) / (tt * tt + 1));
  const std::int64_t fy = platform::Round(tt * (static_cast<Extended>(fx) - px) + py);
  return {WrapLinearCoordinate(fx * kUnitsPerMil), WrapLinearCoordinate(fy * kUnitsPerMil)};
}

// The step equals w along `degrees` plus h along `degrees` - 90, which leads to the opposite
// corner of the box. With w = 400, h = 300 and 90 degrees, g is 500 and φ about 53.13, so the
// anchor moves by (-300, -400).
TPoint MoveAnchorBackByDiagonal(const TPoint& anchor, std::int32_t w, std::int32_t h, Extended degrees) {
  const Extended theta = std::atan(static_cast<Extended>(h) / w);
  // h / sin θ is the diagonal; with h = 0 it is 0 / 0, so the diagonal (w) is taken.
  const std::int64_t g = h == 0 ? w : platform::Round(h / platform::Sin(theta));
  const Extended phi = DimensionDegToRad(degrees) - theta;
  return {WrapLinearCoordinate(anchor.X - platform::Round(g * platform::Cos(phi))),
          WrapLinearCoordinate(anchor.Y - platform::Round(g * platform::Sin(phi)))};
}

void TBaseLinear::Update() {
  UpdateExtensionLines();
  UpdateDimensionLine();
}

void TBaseLinear::UpdateExtensionLines() {
  // Angle is in ten-thousandths of a degree and is rounded to whole degrees here, so 452000 is
  // laid out as 45. The four upright and level cases copy coordinates directly and so skip the
  // rounding to mils.
  const std::int64_t a = platform::Round(static_cast<Extended>(Angle) / 10000);
  const TPoint p1{Point1X, Point1Y};
  const TPoint p2{Point2X, Point2Y};
  TPoint foot1{}, foot2{};
  if (a == 0 || a == 180) {
    foot1 = {LocationX, Point1Y};
    foot2 = {LocationX, Point2Y};
  } else if (a == 90 || a == 270) {
    foot1 = {Point1X, LocationY};
    foot2 = {Point2X, LocationY};
  } else {
    const double t = GetLinearFootTangent(static_cast<Extended>(a));
    foot1 = GetLinearFootOnMilGrid(p1, {LocationX, LocationY}, t);
    foot2 = GetLinearFootOnMilGrid(p2, {LocationX, LocationY}, t);
  }
  ExtensionLine1.SetStartPoint(p1);
  ExtensionLine1.SetEndPoint(foot1);
  ExtensionLine2.SetStartPoint(p2);
  ExtensionLine2.SetEndPoint(foot2);
}

void TBaseLinear::UpdateDimensionLine() {
  const TPoint a = ExtensionLine1.GetEndPoint();
  const TPoint b = ExtensionLine2.GetEndPoint();
  // The value is the distance between the feet, measured along the dimension line, not the direct
  // distance between point 1 and point 2.
  const std::int32_t d = LinearPointDistance(a, b);
  const double dm = static_cast<double>(static_cast<Extended>(d) / kUnitsPerMil);
  ValueText.SetText(FormatDimensionValue(DimensionLengthValue(d, Unit), Precision));

  // Read before the defaults below are stored, so a text without a size is laid out as 0 wide and
  // 0 high in this run.
  const std::int32_t w = ValueText.GetBoxWidth();
  const std::int32_t h = ValueText.GetBoxHeight();
  // A text never measured (as read from a record) gets a size for the next run.
  if (ValueText.GetBoxWidth() == 0) ValueText.SetBoxWidth(100000);
  if (ValueText.GetBoxHeight() == 0) ValueText.SetBoxHeight(100000);

  // The text goes between the feet only if 120 mils are left over. The arrows then share the free
  // room: dm = 500 and w = 2000000 give o = (5000000 - 2000000) / 2 = 1500000. Otherwise each
  // shaft is ArrowLength long.
  const bool fits = static_cast<Extended>(w) / kUnitsPerMil <= static_cast<Extended>(dm) - 120;
  const Extended o = fits ? static_cast<Extended>(platform::Round((static_cast<Extended>(dm) * 10000 - w) / 2))
                          : static_cast<Extended>(ArrowLength);
  const Extended v = static_cast<Extended>(platform::Round(static_cast<Extended>(Angle) / 10000));
  const Extended u = v + 90;
  const TPoint aPlus = DimensionOffsetPoint(a, o, u);
  const TPoint bPlus = DimensionOffsetPoint(b, o, u);
  const TPoint aMinus = DimensionOffsetPoint(a, o, v + 270);
  const TPoint bMinus = DimensionOffsetPoint(b, o, v + 270);

  TPoint tail1{}, tail2{}, anchor{};
  const Extended halfH = static_cast<Extended>(h) / 2;
  if (fits) {
    // Of the two candidates around a, the one nearer b lies inside. With a fitting text both tails
    // go inside; in the branches further down both go outside.
    if (LinearPointDistance(aPlus, b) >= LinearPointDistance(aMinus, b)) {
      tail1 = aMinus;
      tail2 = bPlus;
    } else {
      tail1 = aPlus;
      tail2 = bMinus;
    }
    const TPoint m{static_cast<std::int32_t>(platform::Round((static_cast<Extended>(a.X) + b.X) / 2)),
                   static_cast<std::int32_t>(platform::Round((static_cast<Extended>(a.Y) + b.Y) / 2))};
    // Half the height along v and half the width along v + 90 from the middle give a corner of a
    // box centred on the middle.
    anchor = DimensionOffsetPoint(DimensionOffsetPoint(m, halfH, v), static_cast<Extended>(w) / 2, v + 90);
  } else if (LinearPointDistance(aMinus, b) < LinearPointDistance(aPlus, b)) {
    tail1 = aPlus;
    tail2 = bMinus;
    // In both outside branches the text hangs on the outer tail at the v + 270 end.
    anchor = DimensionOffsetPoint(bMinus, halfH, v);
  } else {
    tail1 = aMinus;
    tail2 = bPlus;
    anchor = DimensionOffsetPoint(aMinus, halfH, v);
  }

  Extended r = u;
  if (u >= 360) r = u - 360 * static_cast<Extended>(platform::Trunc(u / 360));
  if (fits) r += 180;
  // Text in this range is given a half turn. With v = 300 and a fitting text, u = 390 folds to 30,
  // becomes 210 and ends as 30 again. The anchor then moves to the opposite corner, so the box
  // stays centred; w > 0 is needed because the move divides by w.
  if (r > 90 && r < 270) {
    r += 180;
    if (r >= 360) r -= 360;
    if (w > 0 && fits) anchor = MoveAnchorBackByDiagonal(anchor, w, h, static_cast<Extended>(Angle) / 10000 + 90);
  }
  ValueText.SetLocation(anchor);
  ValueText.SetRotation(static_cast<std::int32_t>(platform::Round(r * 10000)));

  Arrow1.SetTail(tail1);
  Arrow1.SetTip(a);
  Arrow2.SetTail(tail2);
  Arrow2.SetTip(b);
}

void TBaseLinear::SetArrowLength(std::int32_t value) {
  if (ArrowLength == value) return;
  ArrowLength = value;
  Update();
}

void TBaseLinear::SetAngle(std::int32_t value) {
  if (Angle == value) return;
  Angle = value;
  Update();
}

// At 0 or 180 degrees only LocationX shifts the feet, and at 90 or 270 only LocationY.
void TBaseLinear::SetLocation(const TPoint& point) {
  if (StoreChangedPoint(LocationX, LocationY, point)) Update();
}

void TBaseLinear::SetPoint1(const TPoint& point) {
  if (StoreChangedPoint(Point1X, Point1Y, point)) Update();
}

void TBaseLinear::SetPoint2(const TPoint& point) {
  if (StoreChangedPoint(Point2X, Point2Y, point)) Update();
}

void TBaseLinear::SetExtensionLineWidth(std::int32_t value) { TLinearParts::SetExtensionLineWidth(*this, value); }

void TBaseLinear::SetArrowLineWidth(std::int32_t value) { TLinearParts::SetArrowLineWidth(*this, value); }

void TBaseLinear::SetArrowSize(std::int32_t value) { TLinearParts::SetArrowSize(*this, value); }

void TBaseLinear::SetLayer(std::uint16_t value) { TLinearParts::SetLayer(*this, value); }

// The parts get the value even if the dimension already holds it, so AssignData can bring them
// into line after Assign.
void TBaseLinear::SetLocked(std::uint8_t value) {
  TBaseDimenShape::SetLocked(value);
  ValueText.SetLocked(value);
  ExtensionLine1.SetLocked(value);
  ExtensionLine2.SetLocked(value);
}

void TBaseLinear::SetArrowFlag(std::uint8_t value) {
  TBaseDimenShape::SetArrowFlag(value);
  Arrow1.SetArrowFlag(value);
  Arrow2.SetArrowFlag(value);
}

void TBaseLinear::SetSelected(std::uint8_t value) {
  if (Selected == value) return;
  Selected = value;
  ValueText.SetSelected(value);
  ExtensionLine1.SetSelected(value);
  ExtensionLine2.SetSelected(value);
  Arrow1.SetSelected(value);
  Arrow2.SetSelected(value);
}

// Update comes last because none of the setters called here lays the parts out again.
void TBaseLinear::AssignData(const TDataLinear* source) {
  if (source == nullptr) return;
  Assign(source);
  SetExtensionLineWidth(source->GetExtensionLineWidth());
  SetArrowLineWidth(source->GetArrowLineWidth());
  SetArrowSize(source->GetArrowSize());
  SetLayer(source->GetLayer());
  SetLocked(source->GetLocked());
  SetArrowFlag(source->GetArrowFlag());
  Update();
}

// Widths, size and flags arrive with the copied parts. Update then sets the line ends, tips and
// tails anew from this dimension's own points.
void TBaseLinear::AssignAll(const TBaseLinear* source) {
  if (source == nullptr) return;
  Assign(source);
  Arrow1.Assign(&source->Arrow1);
  Arrow2.Assign(&source->Arrow2);
  ExtensionLine1.Assign(&source->ExtensionLine1);
  ExtensionLine2.Assign(&source->ExtensionLine2);
  Update();
}

}  // namespace board
