/*
 * Fills and copies the stored record of a linear diameter dimension, including the reference to
 * the primitive it measures. The setters write single fields and do not touch related ones, so a
 * reader of stored data sets kind, id, net and centre itself. Assign takes over the complete
 * record, texts included, and leaves the derived geometry for the caller to refresh.
 */
#include "board/model/dimensions/DataLinearDiameter.h"

namespace board {

TDataLinearDiameter::TDataLinearDiameter() {
  // At 1/10000 mil, 2000000 is a text height of 200 mil, twice that of TDataLinear. The default
  // text "0.0" has one decimal, in step with the default Precision of 1.
  ValueText.SetHeight(kDefaultTextHeight);
  ValueText.SetText(kDefaultText);
}

void TDataLinearDiameter::SetReference(std::int32_t value) { StoreChanged(Reference, value); }
void TDataLinearDiameter::SetArrowLength(std::int32_t value) { StoreChanged(ArrowLength, value); }
void TDataLinearDiameter::SetPickGap(std::int32_t value) { StoreChanged(PickGap, value); }
void TDataLinearDiameter::SetTextGap(std::int32_t value) { StoreChanged(TextGap, value); }
void TDataLinearDiameter::SetExtensionOffset(std::int32_t value) { StoreChanged(ExtensionOffset, value); }
void TDataLinearDiameter::SetTextFormat(std::string_view value) { StoreChanged(TextFormat, value); }
void TDataLinearDiameter::SetTextPosition(std::uint8_t value) { StoreChanged(TextPosition, value); }
void TDataLinearDiameter::SetArrowPosition(std::uint8_t value) { StoreChanged(ArrowPosition, value); }
void TDataLinearDiameter::SetPrecision(std::uint8_t value) { StoreChanged(Precision, value); }
void TDataLinearDiameter::SetPrefix(std::string_view value) { StoreChanged(Prefix, value); }
void TDataLinearDiameter::SetSuffix(std::string_view value) { StoreChanged(Suffix, value); }
void TDataLinearDiameter::SetText3(std::string_view value) { StoreChanged(Text3, value); }
void TDataLinearDiameter::SetArrowSize(std::int32_t value) { StoreChanged(ArrowSize, value); }
void TDataLinearDiameter::SetExtensionLineWidth(std::int32_t value) { StoreChanged(ExtensionLineWidth, value); }
void TDataLinearDiameter::SetAngle(std::int32_t value) { StoreChanged(Angle, value); }
void TDataLinearDiameter::SetArrowLineWidth(std::int32_t value) { StoreChanged(ArrowLineWidth, value); }
void TDataLinearDiameter::SetMeasuredKind(std::uint8_t value) { StoreChanged(MeasuredKind, value); }
void TDataLinearDiameter::SetMeasuredId(std::int32_t value) { StoreChanged(MeasuredId, value); }
void TDataLinearDiameter::SetMeasuredNetId(std::int32_t value) { StoreChanged(MeasuredNetId, value); }

void TDataLinearDiameter::SetCenter(const TPoint& point) {
  StoreChangedPoint(CenterX, CenterY, point);
}

void TDataLinearDiameter::SetLocation(const TPoint& point) {
  StoreChangedPoint(LocationX, LocationY, point);
}

void TDataLinearDiameter::Assign(const TDataLinearDiameter* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  // Unlike TDataLinear::Assign, a plain copy: with "R" in Prefix here and an empty Prefix in the
  // source, the result is empty.
  Prefix = source->Prefix;
  Suffix = source->Suffix;
  Text3 = source->Text3;
  TextFormat = source->TextFormat;
  ExtensionOffset = source->ExtensionOffset;
  PickGap = source->PickGap;
  TextGap = source->TextGap;
  ArrowPosition = source->ArrowPosition;
  TextPosition = source->TextPosition;
  ArrowLength = source->ArrowLength;
  Precision = source->Precision;
  ExtensionLineWidth = source->ExtensionLineWidth;
  ArrowLineWidth = source->ArrowLineWidth;
  ArrowSize = source->ArrowSize;
  Angle = source->Angle;
  Reference = source->Reference;
  // Kind, id and net id describe one measured primitive and are copied together, so the copy
  // refers to the same primitive as the source. Only the numbers move; no primitive is looked up
  // or attached here.
  MeasuredKind = source->MeasuredKind;
  MeasuredId = source->MeasuredId;
  MeasuredNetId = source->MeasuredNetId;
  CenterX = source->CenterX;
  CenterY = source->CenterY;
  LocationX = source->LocationX;
  LocationY = source->LocationY;
  // No separate stores of font kind or box size follow, as they do in TDataLinear::Assign, so
  // these depend on what TPCBText::Assign carries over.
  ValueText.Assign(&source->ValueText);
}

}  // namespace board
