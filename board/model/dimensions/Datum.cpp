/*
 * Lays out, draws, hit-tests and edits a datum dimension: each point gets an extension line to a
 * common base line, with its distance from the datum line as text. One ExtensionLine and one
 * ValueText serve all points. LayOut overwrites both, so a loop must finish with them before it
 * lays out the next point. The TDataDatum stores only keep fields, while the TBaseDatum setters
 * also pass width, layer, lock and selection on to the two parts. Changes to points, base or angle
 * reach the parts at the next LayOut.
 */
#include "board/model/dimensions/Datum.h"

#include <cmath>
#include <utility>

#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/display/DrawingLayer.h"
#include "geometry/GeoBasic.h"
#include "platform/Canvas.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

using platform::Extended;

namespace {

// 360 degrees in the 1/10000 degree unit of Angle.
constexpr std::int32_t kFullTurn = 3600000;

// Measures the text on the drawing layer's current canvas and view, leaving the
// canvas's pen and brush as they were. Nothing without a canvas or a view.
void MeasureOnCurrentCanvas(TPCBText& text) {
  platform::Canvas* canvas = DrawingContext.CurrentCanvas;
  const TSchPCBView* view = DrawingContext.CurrentView;
  if (canvas == nullptr || view == nullptr) return;
  // LayOut can run in the middle of Draw, so the pen and brush are read before Measure gets the
  // live canvas and are put back afterwards.
  const platform::TColor penColor = canvas->GetPenColor();
  const std::int32_t penWidth = canvas->GetPenWidth();
  const platform::PenStyle penStyle = canvas->GetPenStyle();
  const platform::TColor brushColor = canvas->GetBrushColor();
  const platform::BrushStyle brushStyle = canvas->GetBrushStyle();
  text.Measure(*canvas, *view);
  canvas->SetPenColor(penColor);
  canvas->SetPenWidth(penWidth);
  canvas->SetPenStyle(penStyle);
  canvas->SetBrushColor(brushColor);
  canvas->SetBrushStyle(brushStyle);
}

}  // namespace

// ---- TDataDatum ----

void TDataDatum::SetPickGap(std::int32_t value) { StoreChanged(PickGap, value); }
void TDataDatum::SetTextGap(std::int32_t value) { StoreChanged(TextGap, value); }
void TDataDatum::SetAutoBase(std::uint8_t value) { StoreChanged(AutoBase, value); }
void TDataDatum::SetAngle(std::int32_t value) { StoreChanged(Angle, value); }
void TDataDatum::SetTextPosition(std::uint8_t value) { StoreChanged(TextPosition, value); }
void TDataDatum::SetPrecision(std::uint8_t value) { StoreChanged(Precision, value); }
void TDataDatum::SetTextFormat(std::string_view value) { StoreChanged(TextFormat, value); }
void TDataDatum::SetPrefix(std::string_view value) { StoreChanged(Prefix, value); }
void TDataDatum::SetSuffix(std::string_view value) { StoreChanged(Suffix, value); }
void TDataDatum::SetText3(std::string_view value) { StoreChanged(Text3, value); }

// The stored base lasts only while AutoBase is not 1; otherwise the next LayOut replaces it.
void TDataDatum::SetBase(const TPoint& point) {
  if (point == GetBase()) return;
  BaseX = point.X;
  BaseY = point.Y;
}

// The resize runs even when the count is unchanged, which brings Points back in line with
// PointCount. Going from 2 to 4 keeps the first two points and adds two at (0, 0); going down
// drops the tail.
void TDataDatum::SetPointCount(std::uint16_t count) {
  StoreChanged(PointCount, count);
  Points.resize(count, TPoint{0, 0});
}

// Indexes start at 1 and the list never grows here, so SetPointCount comes first. With three
// points, index 3 writes Points[2], while 0 and 4 are ignored.
void TDataDatum::SetPoint(const TPoint& point, std::int32_t index) {
  if (PointCount == 0) return;
  if (index < 1 || static_cast<std::size_t>(index) > Points.size()) return;
  StoreChanged(Points[static_cast<std::size_t>(index) - 1], point);
}

// An index out of range yields (0, 0), which a caller cannot tell from a real point at the origin.
TPoint TDataDatum::GetPoint(std::int32_t index) const {
  if (index < 1 || static_cast<std::size_t>(index) > Points.size()) return {0, 0};
  return Points[static_cast<std::size_t>(index) - 1];
}

void TDataDatum::Assign(const TDataDatum* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  AssignNonEmptyText(Prefix, source->Prefix);
  AssignNonEmptyText(Suffix, source->Suffix);
  AssignNonEmptyText(Text3, source->Text3);
  AssignNonEmptyText(TextFormat, source->TextFormat);
  TextGap = source->TextGap;
  // Written straight to the field, so the ExtensionLine of a live datum does not learn of it;
  // AssignData passes it on.
  ExtensionLineWidth = source->ExtensionLineWidth;
  PickGap = source->PickGap;
  TextPosition = source->TextPosition;
  TextLineWidth = source->TextLineWidth;
  Angle = source->Angle;
  Precision = source->Precision;
  PointCount = source->PointCount;
  Points = source->Points;
  BaseX = source->BaseX;
  BaseY = source->BaseY;
  AutoBase = source->AutoBase;
}

// ---- TBaseDatum ----

TBaseDatum::TBaseDatum() {
  SetLayer(1);
  SetSelected(0);
  ValueText.SetHeight(kDefaultTextHeight);
  ValueText.SetText(kDefaultText);
  SetFontKind(0);
  ValueText.SetBoxHeight(kDefaultTextBoxHeight);
}

// The width also becomes the box width of the text, which LayOut uses to centre the value.
// SetBoxWidth stands outside the changed-value store, so it runs even when the field already holds
// the value.
void TBaseDatum::SetTextLineWidth(std::int32_t value) {
  StoreChanged(TextLineWidth, value);
  ValueText.SetBoxWidth(value);
}

void TBaseDatum::SetExtensionLineWidth(std::int32_t value) {
  ExtensionLineWidth = value;
  ExtensionLine.SetWidth(value);
}

// The line and the text are shapes with a layer, lock and selection of their own. This setter and
// the next two hand each value down, or the parts would keep the old state.
void TBaseDatum::SetLayer(std::uint16_t value) {
  TBaseDimenShape::SetLayer(value);
  ExtensionLine.SetLayer(value);
  ValueText.SetLayer(value);
}

void TBaseDatum::SetLocked(std::uint8_t value) {
  TBaseDimenShape::SetLocked(value);
  ExtensionLine.SetLocked(value);
  ValueText.SetLocked(value);
}

void TBaseDatum::SetSelected(std::uint8_t value) {
  TBaseDimenShape::SetSelected(value);
  ExtensionLine.SetSelected(value);
  ValueText.SetSelected(value);
}

// Assign fills only the fields. The setters are then run with the same values for their effect on
// the line and the text. The value text is not copied, since LayOut writes it anew.
void TBaseDatum::AssignData(const TDataDatum* source) {
  if (source == nullptr) return;
  Assign(source);
  SetTextLineWidth(source->GetTextLineWidth());
  SetExtensionLineWidth(source->GetExtensionLineWidth());
  SetLayer(source->GetLayer());
  SetLocked(source->GetLocked());
}

// Takes a live datum rather than a plain record, so the two parts can be copied whole, with their
// own settings.
void TBaseDatum::AssignAll(const TBaseDatum* source) {
  if (source == nullptr) return;
  Assign(source);
  ExtensionLine.Assign(&source->ExtensionLine);
  ValueText.Assign(&source->ValueText);
}

// ---- TDatum ----

void TDatum::LayOut(std::int32_t index) {
  if (index < 1 || static_cast<std::size_t>(index) > Points.size()) return;
  const TPoint p = Points[static_cast<std::size_t>(index) - 1];
  // The first point is the datum itself, so its own value comes out as 0.
  const TPoint datum = Points.front();
  const Extended alpha = static_cast<Extended>(Angle) / 10000;
  // The automatic base is derived from the datum at every layout, so it follows the first point
  // and Angle.
  if (AutoBase == 1) {
    const TPoint base = DimensionOffsetPoint(datum, kAutoBaseDistance, alpha);
    BaseX = base.X;
    BaseY = base.Y;
  }
  // The foot: where the line through P along alpha meets the base line.
  const Extended d = GetDistance(BaseX, BaseY, p.X, p.Y);
  const Extended g = ::GetAngle(p.X, p.Y, BaseX, BaseY);
  // Projects the way from P to the base onto alpha. With alpha 0, P (0, 0) and base (300, 400), d
  // is 500 and the cosine 0.6, so along is 300 and the foot (300, 0). A base behind P gives a
  // negative length, and the foot lies on the other side.
  const std::int64_t along = platform::Round(d * platform::Cos(DimensionDegToRad(g - alpha)));
  const TPoint foot = DimensionOffsetPoint(p, static_cast<Extended>(along), alpha);
  // The value: P's distance from the datum line.
  const Extended d0 = GetDistance(datum.X, datum.Y, p.X, p.Y);
  const Extended h = std::fabs(static_cast<Extended>(::GetAngle(p.X, p.Y, datum.X, datum.Y)) - alpha);
  // The sine gives the part of d0 across alpha: with alpha 0, datum (0, 0) and P (300, 400), 500 *
  // 0.8 is 400. The absolute value makes points on either side of the datum line read as positive.
  const std::int64_t value = std::llabs(platform::Round(d0 * platform::Sin(DimensionDegToRad(h))));
  const std::string text =
      FormatDimensionValue(DimensionLengthValue(static_cast<Extended>(value), Unit), Precision) + Suffix;

  ExtensionLine.SetStartPoint(p);
  ExtensionLine.SetEndPoint(foot);
  // The length limit applies to the number and the suffix together.
  ValueText.SetText(platform::CutShortText(text, kMaxValueLength));

  // The text stands beyond the foot, centred across the line.
  const Extended r = ::GetAngle(p.X, p.Y, foot.X, foot.Y);
  TPoint anchor = DimensionOffsetPoint(foot, ValueText.GetBoxHeight(), r);
  anchor = DimensionOffsetPoint(anchor, static_cast<Extended>(ValueText.GetBoxWidth()) / 2, r + 90);
  Extended rho = r;
  while (rho > 360) rho -= 360;
  // Exactly 90 and 270 degrees are not turned. The half turn is added without reducing again, so r
  // = 200 ends as rho 380 and passes 3800000 to SetRotation.
  if (rho > 90 && rho < 270 && ValueText.GetBoxWidth() > 0) {
    // Turned upright: measured again, then moved back by the box diagonal.
    rho += 180;
    MeasureOnCurrentCanvas(ValueText);
    // Tested again because measuring may have changed the width, and the next step divides by it.
    if (ValueText.GetBoxWidth() > 0) {
      const Extended boxHeight = ValueText.GetBoxHeight();
      const Extended theta = std::atan(boxHeight / ValueText.GetBoxWidth());
      const Extended sinTheta = platform::Sin(theta);
      if (sinTheta > 0) {
        // Height over sine is the box diagonal. With height 30 and width 40 it is 50, and the move
        // back along phi amounts to 40 across the line and 30 along it. The anchor thus goes to
        // the opposite corner, as the half turn requires. The sine test above keeps a zero height
        // from dividing by zero.
        const Extended g2 = static_cast<Extended>(platform::Round(boxHeight / sinTheta));
        const Extended phi = DimensionDegToRad(r + 90) - theta;
        anchor = {ClampShapeCoord(std::int64_t{anchor.X} - platform::Round(g2 * platform::Cos(phi))),
                  ClampShapeCoord(std::int64_t{anchor.Y} - platform::Round(g2 * platform::Sin(phi)))};
      }
    }
  }
  ValueText.SetRotation(static_cast<std::int32_t>(platform::Round(rho * 10000)));
  ValueText.SetLocation(anchor);
}

// Stops at the first part hit, leaving the line and text laid out for that point. Outlines are
// rebuilt after every LayOut, since they would otherwise describe the previous point.
bool TDatum::HitTest(const TPoint& point, std::int32_t distance) {
  std::vector<TPoint> outline;
  const auto count = static_cast<std::int32_t>(Points.size());
  for (std::int32_t i = 1; i <= count; ++i) {
    LayOut(i);
    ExtensionLine.UpdateOutline();
    outline.clear();
    ExtensionLine.GetOutlinePoints(outline);
    if (HitTestDimensionPart(outline, point, distance)) return true;
    ValueText.UpdateOutline(nullptr, nullptr, 0, 0);
    ValueText.GetOutlinePoints(outline);
    if (HitTestDimensionPart(outline, point, distance)) return true;
  }
  return false;
}

TRect TDatum::GetBox() {
  TRect box{0, 0, 0, 0};
  const auto count = static_cast<std::int32_t>(Points.size());
  for (std::int32_t i = 1; i <= count; ++i) {
    LayOut(i);
    const TRect lineBox = ExtensionLine.GetUpdatedBox();
    if (i == 1) {
      // The first line's box replaces the zero rectangle; joining it instead would stretch the
      // result to the origin. Without points the zero rectangle is returned.
      box = lineBox;
    } else {
      ConnectDimensionBox(box, lineBox);
    }
    ConnectDimensionBox(box, ValueText.GetShiftedBox(0, 0));
  }
  return box;
}

void TDatum::Draw(std::uint8_t target, std::uint8_t direct) {
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  const auto count = static_cast<std::int32_t>(Points.size());
  for (std::int32_t i = 1; i <= count; ++i) {
    LayOut(i);
    ExtensionLine.Draw(args);
    ValueText.Draw(args, direct);
  }
}

void TDatum::RefreshScreenArea(std::int32_t clientHeight) {
  const auto count = static_cast<std::int32_t>(Points.size());
  for (std::int32_t i = 1; i <= count; ++i) {
    LayOut(i);
    ExtensionLine.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
    ValueText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  }
}

void TDatum::CollectLines(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) {
  auto contour = std::make_unique<TPCBBoardOutLine>();
  TBasicLine element;
  const auto count = static_cast<std::int32_t>(Points.size());
  for (std::int32_t i = 1; i <= count; ++i) {
    // The end points are read right after the layout because the next pass overwrites the shared
    // line. The value text adds nothing to the contour.
    LayOut(i);
    element.SetStartPoint(ExtensionLine.GetStartPoint());
    element.SetEndPoint(ExtensionLine.GetEndPoint());
    contour->AddLine(&element);
  }
  // Appended even without points, so the list always gains one contour, possibly empty.
  list.push_back(std::move(contour));
}

// Runs no layout of its own, so it covers only the point laid out last.
void TDatum::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  ExtensionLine.UpdateOutline();
  ValueText.UpdateOutline(canvas, view, 0, 0);
}

void TDatum::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // Points and base shift by the same amount, so the measured values stay the same. The line and
  // text are not moved here.
  for (TPoint& p : Points) p = OffsetShapePoint(p, dx, dy);
  const TPoint base = OffsetShapePoint(GetBase(), dx, dy);
  BaseX = base.X;
  BaseY = base.Y;
}

void TDatum::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  for (TPoint& p : Points) p = TurnedDimensionPoint(p, cx, cy, degrees);
  const TPoint base = TurnedDimensionPoint(GetBase(), cx, cy, degrees);
  BaseX = base.X;
  BaseY = base.Y;
  // Angle turns with the points, or the values would be measured in another direction. From
  // 3500000, a turn of 20 degrees gives 3700000, reduced to 100000. A negative sum is not wrapped:
  // 0 turned by -90 becomes -900000.
  std::int64_t angle = std::int64_t{Angle} + platform::Round(static_cast<Extended>(degrees) * 10000);
  if (angle > kFullTurn - 1) angle %= kFullTurn;  // full turns taken off while above 3599999
  SetAngle(ClampShapeCoord(angle));
}

}  // namespace board
