/*
 * Holds the plain values of a linear dimension: its points, gaps, widths, texts and angle,
 * together with the value text. The setters here only store and lay nothing out. TBaseLinear
 * derives from this class and has setters under some of the same names that also bring the lines
 * and arrows up to date.
 */
#include "board/model/DataLinear.h"

namespace board {

namespace {
// Field and value have separate types so that a string_view can be compared with a text field and
// stored in it; with one shared type those calls would not compile.
template <typename T, typename V>
void Store(T& field, const V& value) {
  if (field != value) field = value;
}
}  // namespace

TDataLinear::TDataLinear() {
  ValueText.SetHeight(kDefaultTextHeight);
  ValueText.SetText(kDefaultText);
}

void TDataLinear::SetPickGap(std::int32_t value) { Store(PickGap, value); }
void TDataLinear::SetTextGap(std::int32_t value) { Store(TextGap, value); }
void TDataLinear::SetExtensionOffset(std::int32_t value) { Store(ExtensionOffset, value); }
void TDataLinear::SetTextFormat(std::string_view value) { Store(TextFormat, value); }
void TDataLinear::SetTextPosition(std::uint8_t value) { Store(TextPosition, value); }
void TDataLinear::SetArrowPosition(std::uint8_t value) { Store(ArrowPosition, value); }
void TDataLinear::SetPrecision(std::uint8_t value) { Store(Precision, value); }
void TDataLinear::SetPrefix(std::string_view value) { Store(Prefix, value); }
void TDataLinear::SetSuffix(std::string_view value) { Store(Suffix, value); }
void TDataLinear::SetArrowLength(std::int32_t value) { Store(ArrowLength, value); }
void TDataLinear::SetAngle(std::int32_t value) { Store(Angle, value); }
void TDataLinear::SetExtensionLineWidth(std::int32_t value) { Store(ExtensionLineWidth, value); }
void TDataLinear::SetArrowLineWidth(std::int32_t value) { Store(ArrowLineWidth, value); }
void TDataLinear::SetArrowSize(std::int32_t value) { Store(ArrowSize, value); }

// Each coordinate is compared on its own: storing (5, 9) over (5, 7) writes only LocationY.
void TDataLinear::SetLocation(const TPoint& point) {
  Store(LocationX, point.X);
  Store(LocationY, point.Y);
}

void TDataLinear::SetPoint1(const TPoint& point) {
  Store(Point1X, point.X);
  Store(Point1Y, point.Y);
}

void TDataLinear::SetPoint2(const TPoint& point) {
  Store(Point2X, point.X);
  Store(Point2Y, point.Y);
}

// The base class copies its share first, and a null source changes nothing. Lines and arrows are
// not touched here, so a derived class has to update them itself.
void TDataLinear::Assign(const TDataLinear* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  ValueText.Assign(&source->ValueText);
  SetArrowLength(source->ArrowLength);
  SetArrowPosition(source->ArrowPosition);
  ArrowSize = source->ArrowSize;
  ExtensionLineWidth = source->ExtensionLineWidth;
  // These three texts go through AssignNonEmptyText, where TDataLinearDiameter copies its texts
  // outright.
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
