/*
 * Holds the plain values of a diameter dimension: centre, location, gaps, widths, texts and the
 * numbers that identify what it measures. Each setter writes its own fields and works out nothing
 * from them, and Assign copies the whole set. TLinearDiameter adds the lines and arrows, which
 * stay where they are when a setter of this class is called.
 */
#include "board/model/DataLinearDiameter.h"

namespace board {

namespace {
// Two type parameters let one helper serve both the numbers and the texts, whose new value comes
// as a string_view.
template <typename T, typename V>
void Store(T& field, const V& value) {
  if (field != value) field = value;
}
}  // namespace

TDataLinearDiameter::TDataLinearDiameter() {
  ValueText.SetHeight(kDefaultTextHeight);
  ValueText.SetText(kDefaultText);
}

void TDataLinearDiameter::SetReference(std::int32_t value) { Store(Reference, value); }
void TDataLinearDiameter::SetArrowLength(std::int32_t value) { Store(ArrowLength, value); }
void TDataLinearDiameter::SetPickGap(std::int32_t value) { Store(PickGap, value); }
void TDataLinearDiameter::SetTextGap(std::int32_t value) { Store(TextGap, value); }
void TDataLinearDiameter::SetExtensionOffset(std::int32_t value) { Store(ExtensionOffset, value); }
void TDataLinearDiameter::SetTextFormat(std::string_view value) { Store(TextFormat, value); }
void TDataLinearDiameter::SetTextPosition(std::uint8_t value) { Store(TextPosition, value); }
void TDataLinearDiameter::SetArrowPosition(std::uint8_t value) { Store(ArrowPosition, value); }
void TDataLinearDiameter::SetPrecision(std::uint8_t value) { Store(Precision, value); }
void TDataLinearDiameter::SetPrefix(std::string_view value) { Store(Prefix, value); }
void TDataLinearDiameter::SetSuffix(std::string_view value) { Store(Suffix, value); }
void TDataLinearDiameter::SetText3(std::string_view value) { Store(Text3, value); }
void TDataLinearDiameter::SetArrowSize(std::int32_t value) { Store(ArrowSize, value); }
void TDataLinearDiameter::SetExtensionLineWidth(std::int32_t value) { Store(ExtensionLineWidth, value); }
void TDataLinearDiameter::SetAngle(std::int32_t value) { Store(Angle, value); }
void TDataLinearDiameter::SetArrowLineWidth(std::int32_t value) { Store(ArrowLineWidth, value); }
// The measured kind, id and net id are stored apart and not checked against one another, so a
// caller that changes one has to see that the others still fit.
void TDataLinearDiameter::SetMeasuredKind(std::uint8_t value) { Store(MeasuredKind, value); }
void TDataLinearDiameter::SetMeasuredId(std::int32_t value) { Store(MeasuredId, value); }
void TDataLinearDiameter::SetMeasuredNetId(std::int32_t value) { Store(MeasuredNetId, value); }

// Centre and location are independent: moving the centre from (0, 0) to (100, 0) leaves the
// location as it was.
void TDataLinearDiameter::SetCenter(const TPoint& point) {
  Store(CenterX, point.X);
  Store(CenterY, point.Y);
}

void TDataLinearDiameter::SetLocation(const TPoint& point) {
  Store(LocationX, point.X);
  Store(LocationY, point.Y);
}

// A null source leaves everything as it is, the base class values included.
void TDataLinearDiameter::Assign(const TDataLinearDiameter* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  // Texts are copied even when empty, so an empty Prefix in the source clears the one here.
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
  // What is measured is held as numbers, not as a pointer, so the copy refers to the same thing
  // and owns nothing of it.
  MeasuredKind = source->MeasuredKind;
  MeasuredId = source->MeasuredId;
  MeasuredNetId = source->MeasuredNetId;
  CenterX = source->CenterX;
  CenterY = source->CenterY;
  LocationX = source->LocationX;
  LocationY = source->LocationY;
  ValueText.Assign(&source->ValueText);
}

}  // namespace board
