/*
 * Supplies the stored fields common to the dimension kinds and the helpers that their layout,
 * text, selection and hit tests share. Geometry is worked out in Extended and rounded only when a
 * point is produced. The setters and Assign do nothing but store, so handing a value on to lines,
 * arrows or text is left to the derived classes.
 */
#include "board/model/dimensions/BaseDimenShape.h"

#include "board/model/shapes/PCBText.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

using platform::Extended;

void TBaseDimenShape::SetId(std::int32_t value) { StoreChanged(Id, value); }
void TBaseDimenShape::SetSelected(std::uint8_t value) { StoreChanged(Selected, value); }
void TBaseDimenShape::SetLocked(std::uint8_t value) { StoreChanged(Locked, value); }
void TBaseDimenShape::SetLayer(std::uint16_t value) { StoreChanged(Layer, value); }
void TBaseDimenShape::SetArrowFlag(std::uint8_t value) { StoreChanged(ArrowFlag, value); }
void TBaseDimenShape::SetUnit(std::uint8_t value) { StoreChanged(Unit, value); }

// A derived class that copies through here must still pass layer, lock and arrow flag to its
// parts, as TBaseBaseline::AssignData does with its setters.
void TBaseDimenShape::Assign(const TBaseDimenShape* source) {
  if (source == nullptr) return;
  Id = source->Id;
  Layer = source->Layer;
  ArrowFlag = source->ArrowFlag;
  Unit = source->Unit;
  Locked = source->Locked;
}

Extended DimensionDegToRad(Extended degrees) { return degrees / 180.0L * kShapePi; }

TPoint DimensionOffsetPoint(const TPoint& p, Extended distance, Extended degrees) {
  const Extended radians = DimensionDegToRad(degrees);
  // Only the offset is rounded, then added to the exact integer point: from (1000, 1000), distance
  // 10000 at 30 degrees gives (1000 + 8660, 1000 + 5000) = (9660, 6000).
  return {static_cast<std::int32_t>(p.X + platform::Round(distance * platform::Cos(radians))),
          static_cast<std::int32_t>(p.Y + platform::Round(distance * platform::Sin(radians)))};
}

TPoint TurnedDimensionPoint(const TPoint& p, std::int32_t cx, std::int32_t cy, double degrees) {
  TPoint result{};
  RotatePoint(&result, p.X, p.Y, cx, cy, degrees);
  return result;
}

void MoveDimensionPoint(std::int32_t& x, std::int32_t& y, std::int32_t dx, std::int32_t dy) {
  const TPoint moved = OffsetShapePoint({x, y}, dx, dy);
  x = moved.X;
  y = moved.Y;
}

void TurnDimensionPoint(std::int32_t& x, std::int32_t& y, std::int32_t cx, std::int32_t cy, double degrees) {
  // Both coordinates are read before either is written; turning y with an already turned x would
  // give a wrong point.
  const TPoint turned = TurnedDimensionPoint({x, y}, cx, cy, degrees);
  x = turned.X;
  y = turned.Y;
}

Extended DimensionLengthValue(Extended length, std::uint8_t unit) {
  // A length of 787400 shows as 2 in millimetres and as 78.74 for any other unit byte, inches
  // included.
  return unit == kDimUnitMillimetre ? length / kUnitsPerMillimetre : length / kUnitsPerMil;
}

std::string FormatDimensionValue(Extended value, std::uint8_t precision) {
  return platform::FormatFixed(value, precision);
}

std::uint8_t GetTextFontKind(const TPCBText* text) {
  if (text == nullptr) return 0;
  for (std::uint8_t kind = 0; kind < 3; ++kind) {
    if (platform::SameText(text->GetFont().Name, kDimensionFontNames[kind])) return kind;
  }
  return 0;
}

void SetTextFontKind(TPCBText* text, std::uint8_t kind) {
  // Kinds above 2 must be turned away before the name table is indexed, as it has three entries.
  if (text == nullptr || kind == GetTextFontKind(text) || kind > 2) return;
  // Works on a copy of the font and changes only its name, so the other font settings are kept.
  platform::CanvasFont font = text->GetFont();
  font.Name = kDimensionFontNames[kind];
  text->SetFont(font);
}

TShapeDrawArgs DimensionDrawArgs(std::uint8_t target) {
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.Force = 1;
  args.Mode = 0;
  args.AltColour = kSelectionAltColour;
  args.UseAlt = 0;
  return args;
}

void ConnectDimensionBox(TRect& box, const TRect& other) {
  ConnectRect(&box, box.Left, box.Top, box.Right, box.Bottom, other.Left, other.Top, other.Right, other.Bottom, 0);
}

bool HitTestDimensionPart(const std::vector<TPoint>& outline, const TPoint& point, std::int32_t distance) {
  if (outline.size() < 4) return false;
  // Widening changes the corners in place, so it is done on a copy and the caller's outline stays
  // as it was. Points after the fourth are ignored.
  TPoint corners[4] = {outline[0], outline[1], outline[2], outline[3]};
  PolygonExtendDistance(corners, 3, distance);
  return IsPiontInPolygon(point.X, point.Y, corners, 3) != 0;
}

bool IsDimensionBoxInside(const TRect& box, const TRect& dimensionBox) {
  // The selection box goes first, as the container. A dimension that merely crosses it counts as
  // not inside, so SelectDimensionInBox with an inside value other than 1 matches crossing
  // dimensions as well as those wholly outside.
  return IsBoxIncludeAnotherBox(box.Left, box.Top, box.Right, box.Bottom, dimensionBox.Left, dimensionBox.Top,
                                dimensionBox.Right, dimensionBox.Bottom, 1) != 0;
}

}  // namespace board
