/*
 * Fills and copies the stored record of a linear dimension. The setters each write one field, and
 * Assign carries a whole record over from another object. Font kind and box size have no fields of
 * their own here: they live inside ValueText, so Assign reaches them through the text as well as
 * through the wrapper methods. Derived geometry has to be refreshed by the caller after either
 * kind of change.
 */
#include "board/model/dimensions/DataLinear.h"

namespace board {

TDataLinear::TDataLinear() {
  // At 1/10000 mil, 1000000 is a text height of 100 mil. The default text "0.000" shows three
  // decimals, in step with the default Precision of 3.
  ValueText.SetHeight(kDefaultTextHeight);
  ValueText.SetText(kDefaultText);
}

void TDataLinear::SetPickGap(std::int32_t value) { StoreChanged(PickGap, value); }
void TDataLinear::SetTextGap(std::int32_t value) { StoreChanged(TextGap, value); }
void TDataLinear::SetExtensionOffset(std::int32_t value) { StoreChanged(ExtensionOffset, value); }
void TDataLinear::SetTextFormat(std::string_view value) { StoreChanged(TextFormat, value); }
void TDataLinear::SetTextPosition(std::uint8_t value) { StoreChanged(TextPosition, value); }
void TDataLinear::SetArrowPosition(std::uint8_t value) { StoreChanged(ArrowPosition, value); }
void TDataLinear::SetPrecision(std::uint8_t value) { StoreChanged(Precision, value); }
void TDataLinear::SetPrefix(std::string_view value) { StoreChanged(Prefix, value); }
void TDataLinear::SetSuffix(std::string_view value) { StoreChanged(Suffix, value); }
void TDataLinear::SetArrowLength(std::int32_t value) { StoreChanged(ArrowLength, value); }
void TDataLinear::SetAngle(std::int32_t value) { StoreChanged(Angle, value); }
void TDataLinear::SetExtensionLineWidth(std::int32_t value) { StoreChanged(ExtensionLineWidth, value); }
void TDataLinear::SetArrowLineWidth(std::int32_t value) { StoreChanged(ArrowLineWidth, value); }
void TDataLinear::SetArrowSize(std::int32_t value) { StoreChanged(ArrowSize, value); }

void TDataLinear::SetLocation(const TPoint& point) {
  StoreChangedPoint(LocationX, LocationY, point);
}

void TDataLinear::SetPoint1(const TPoint& point) {
  StoreChangedPoint(Point1X, Point1Y, point);
}

void TDataLinear::SetPoint2(const TPoint& point) {
  StoreChangedPoint(Point2X, Point2Y, point);
}

void TDataLinear::Assign(const TDataLinear* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  // The text is copied before SetFontKind and the box setters below, because those write into
  // ValueText too and must land on the copied text.
  ValueText.Assign(&source->ValueText);
  SetArrowLength(source->ArrowLength);
  SetArrowPosition(source->ArrowPosition);
  ArrowSize = source->ArrowSize;
  ExtensionLineWidth = source->ExtensionLineWidth;
  // These three can leave the target different from the source: with "R" in Prefix here and an
  // empty Prefix in the source, "R" stays.
  AssignNonEmptyText(TextFormat, source->TextFormat);
  AssignNonEmptyText(Suffix, source->Suffix);
  AssignNonEmptyText(Prefix, source->Prefix);
  TextGap = source->TextGap;
  ArrowLineWidth = source->ArrowLineWidth;
  ExtensionOffset = source->ExtensionOffset;
  PickGap = source->PickGap;
  Precision = source->Precision;
  Angle = source->Angle;
  SetFontKind(source->GetFontKind());
  TextPosition = source->TextPosition;
  SetTextBoxWidth(source->GetTextBoxWidth());
  SetTextBoxHeight(source->GetTextBoxHeight());
  LocationX = source->LocationX;
  LocationY = source->LocationY;
  Point1X = source->Point1X;
  Point1Y = source->Point1Y;
  Point2X = source->Point2X;
  Point2Y = source->Point2Y;
}

}  // namespace board
