/*
 * Maintains a coordinate marker, a cross of two lines with a text that spells out the location it
 * marks. Update places the lines and the text from the location and ends in UpdateValueText, which
 * writes the numbers. The TDataCoordinate setters leave the lines alone, while those of
 * TBaseCoordinate pass values on to the parts. TCoordinate moves and turns the parts directly and
 * then needs only UpdateValueText, because the text must follow each change of the location.
 */
#include "board/model/dimensions/Coordinate.h"

#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoBasic.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

using platform::Extended;

namespace {

// The unit's name after the numbers: style 1 as it is, style 2 in brackets.
std::string CoordinateUnitSuffix(std::uint8_t style, const std::string& unitText) {
  // For the numbers 10,20 and the unit mil, style 1 gives "10,20mil" and style 2 "10,20(mil)";
  // another style leaves the numbers alone.
  if (style == 1) return unitText;
  if (style == 2) return "(" + unitText + ")";
  return {};
}

}  // namespace

// ---- TDataCoordinate ----

TDataCoordinate::TDataCoordinate() {
  ValueText.SetHeight(kDefaultTextHeight);
  // A starting text only: the first UpdateValueText replaces it, with "0,0" while the location is
  // still the origin.
  ValueText.SetText(kDefaultText);
  ValueText.SetBoxHeight(kDefaultTextBoxHeight);
  ValueText.SetBoxWidth(kDefaultTextBoxWidth);
}

void TDataCoordinate::SetSize(std::int32_t value) { StoreChanged(Size, value); }

void TDataCoordinate::SetLocation(const TPoint& point) {
  if (point == GetLocation()) return;
  LocationX = point.X;
  LocationY = point.Y;
}

void TDataCoordinate::SetLineWidth(std::int32_t value) { StoreChanged(LineWidth, value); }

void TDataCoordinate::SetUnitText(std::string_view value) {
  if (value == UnitText) return;
  // The match is exact, so "MIL" is refused here. Assign does not pass through this test and takes
  // whatever non-empty name its source holds.
  if (value == "mil" || value == "mm") UnitText = value;
}

void TDataCoordinate::SetStyle(std::uint8_t value) {
  if (Unit == value) return;
  Unit = value;
  UpdateValueText();
}

void TDataCoordinate::UpdateValueText() {
  // A unit name other than mil counts as millimetres, yet the suffix shows the name as stored. In
  // mils with style 1, the location (1234567, -20000) reads "123,-2mil", as 123.4567 is rounded to
  // a whole number.
  const Extended divisor = platform::SameText(UnitText, "mil") ? kUnitsPerMil : kUnitsPerMillimetre;
  ValueText.SetText(platform::IntToStr(platform::Round(LocationX / divisor)) + "," +
                    platform::IntToStr(platform::Round(LocationY / divisor)) + CoordinateUnitSuffix(Unit, UnitText));
}

void TDataCoordinate::Assign(const TDataCoordinate* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  AssignNonEmptyText(UnitText, source->UnitText);
  LineWidth = source->LineWidth;
  LocationX = source->LocationX;
  LocationY = source->LocationY;
  Size = source->Size;
  SetFontKind(source->GetFontKind());
  ValueText.Assign(&source->ValueText);
}

// ---- TBaseCoordinate ----

void TBaseCoordinate::Update() {
  // Each line reaches h to either side of the location. With Size 500000 at (1000000, 2000000), h
  // is 250000, the horizontal line runs from x = 750000 to 1250000, and a text box 767690 high
  // puts the text at (1250000, 2767690).
  const std::int64_t h = platform::Round(static_cast<Extended>(Size) / 2);
  // Widened to 64 bits so that the sums below cannot overflow before ClampShapeCoord gets them.
  const std::int64_t x = LocationX;
  const std::int64_t y = LocationY;
  HorizontalLine.SetStartPoint({ClampShapeCoord(x - h), LocationY});
  HorizontalLine.SetEndPoint({ClampShapeCoord(x + h), LocationY});
  VerticalLine.SetStartPoint({LocationX, ClampShapeCoord(y - h)});
  VerticalLine.SetEndPoint({LocationX, ClampShapeCoord(y + h)});
  // The text's box hangs down from its anchor: raised by its height it sits
  // above and to the right of the cross.
  ValueText.SetLocation({ClampShapeCoord(x + h), ClampShapeCoord(y + ValueText.GetBoxHeight())});
  UpdateValueText();
}

void TBaseCoordinate::SetLocation(const TPoint& point) {
  if (StoreChangedPoint(LocationX, LocationY, point)) Update();
}

void TBaseCoordinate::SetLineWidth(std::int32_t value) {
  if (LineWidth == value) return;
  LineWidth = value;
  // The layout does not depend on the width, so Update is not needed.
  HorizontalLine.SetWidth(value);
  VerticalLine.SetWidth(value);
}

void TBaseCoordinate::SetLayer(std::uint16_t value) {
  // The layer goes to the parts even when it is unchanged, which lets AssignData hand them the
  // Layer that Assign has already stored.
  TBaseDimenShape::SetLayer(value);
  HorizontalLine.SetLayer(value);
  VerticalLine.SetLayer(value);
  ValueText.SetLayer(value);
}

void TBaseCoordinate::SetLocked(std::uint8_t value) {
  if (Locked == value) return;
  Locked = value;
  HorizontalLine.SetLocked(value);
  VerticalLine.SetLocked(value);
  ValueText.SetLocked(value);
}

void TBaseCoordinate::SetSelected(std::uint8_t value) {
  if (Selected == value) return;
  Selected = value;
  HorizontalLine.SetSelected(value);
  VerticalLine.SetSelected(value);
  ValueText.SetSelected(value);
}

void TBaseCoordinate::AssignData(const TDataCoordinate* source) {
  if (source == nullptr) return;
  Assign(source);
  // The setters would skip the values Assign has already stored and leave the
  // parts as they were; the parts take them here.
  HorizontalLine.SetWidth(LineWidth);
  VerticalLine.SetWidth(LineWidth);
  SetLayer(Layer);
  HorizontalLine.SetLocked(Locked);
  VerticalLine.SetLocked(Locked);
  ValueText.SetLocked(Locked);
  // Comes last because it reads the fields stored above. It also rewrites the copied text from the
  // location, unit and style.
  Update();
}

void TBaseCoordinate::AssignAll(const TBaseCoordinate* source) {
  if (source == nullptr) return;
  Assign(source);
  // Only the lines are left to copy: the value text belongs to TDataCoordinate, so Assign has
  // already taken it over.
  HorizontalLine.Assign(&source->HorizontalLine);
  VerticalLine.Assign(&source->VerticalLine);
  Update();
}

// ---- TCoordinate ----

void TCoordinate::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  // Another number leaves points unchanged; a new part needs both a branch here and a higher
  // kPartCount.
  if (part == 1) {
    HorizontalLine.GetOutlinePoints(points);
  } else if (part == 2) {
    VerticalLine.GetOutlinePoints(points);
  } else if (part == 3) {
    ValueText.GetOutlinePoints(points);
  }
}

bool TCoordinate::HitTest(const TPoint& point, std::int32_t distance) const {
  return HitTestDimensionParts(*this, kPartCount, point, distance);
}

TRect TCoordinate::GetBox() {
  // The union starts from a real part's box, not from a zero box, which would pull the origin into
  // the result.
  TRect box = ValueText.GetShiftedBox(0, 0);
  ConnectDimensionBox(box, HorizontalLine.GetUpdatedBox());
  ConnectDimensionBox(box, VerticalLine.GetUpdatedBox());
  return box;
}

void TCoordinate::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  HorizontalLine.UpdateOutline();
  VerticalLine.UpdateOutline();
  ValueText.UpdateOutline(canvas, view, 0, 0);
}

void TCoordinate::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  HorizontalLine.AddSegmentTo(list);
  VerticalLine.AddSegmentTo(list);
}

void TCoordinate::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  MoveDimensionPoint(LocationX, LocationY, dx, dy);
  // Has to follow the change of the location it reads: a marker at (0, 0) in mils, moved by
  // (10000, 0), changes from "0,0" to "1,0" before the suffix.
  UpdateValueText();
  HorizontalLine.MoveBy(dx, dy);
  VerticalLine.MoveBy(dx, dy);
  ValueText.MoveBy(dx, dy);
}

void TCoordinate::Rotate(std::int32_t cx, std::int32_t cy, double degrees, std::uint8_t aboutItself) {
  if (aboutItself != 0) {
    // cx and cy are copies, so they keep the old location as the pivot for the text and lines
    // after the location itself has been turned.
    cx = LocationX;
    cy = LocationY;
  }
  TurnDimensionPoint(LocationX, LocationY, cx, cy, degrees);
  ValueText.Rotate(cx, cy, degrees, 0);
  HorizontalLine.Rotate(cx, cy, degrees, 0);
  VerticalLine.Rotate(cx, cy, degrees, 0);
  // Only the text's content is redone. Update would lay the lines parallel to the axes again and
  // lose the turn.
  UpdateValueText();
}

void TCoordinate::Draw(std::uint8_t target, std::uint8_t direct) {
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  HorizontalLine.Draw(args);
  VerticalLine.Draw(args);
  ValueText.Draw(args, direct);
}

void TCoordinate::RefreshScreenArea(std::int32_t clientHeight) {
  ValueText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  HorizontalLine.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  VerticalLine.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
}

}  // namespace board
