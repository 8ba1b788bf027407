/*
 * Holds the stored fields of a baseline dimension and its list of points. The setters only store
 * and lay nothing out. Points are numbered from 1 for callers and from 0 in the vector, and
 * SetPointCount and Assign keep PointCount and the vector's size together.
 */
#include "board/model/dimensions/DataBaseline.h"

namespace board {

TPoint TDataBaseline::GetPoint(std::int32_t index) const {
  // With four points, 1 to 4 are valid; 0 and 5 give (0, 0), which a caller cannot tell from a
  // point stored at the origin.
  if (index < 1 || index > static_cast<std::int32_t>(Points.size())) return {0, 0};
  return Points[index - 1];
}

void TDataBaseline::SetPrefix(std::string_view value) { StoreChanged(Prefix, value); }
void TDataBaseline::SetSuffix(std::string_view value) { StoreChanged(Suffix, value); }
void TDataBaseline::SetTextFormat(std::string_view value) { StoreChanged(TextFormat, value); }
void TDataBaseline::SetText4(std::string_view value) { StoreChanged(Text4, value); }
void TDataBaseline::SetTextGap(std::int32_t value) { StoreChanged(TextGap, value); }
void TDataBaseline::SetExtensionOffset(std::int32_t value) { StoreChanged(ExtensionOffset, value); }
void TDataBaseline::SetPickGap(std::int32_t value) { StoreChanged(PickGap, value); }
void TDataBaseline::SetArrowPosition(std::uint8_t value) { StoreChanged(ArrowPosition, value); }
void TDataBaseline::SetTextPosition(std::uint8_t value) { StoreChanged(TextPosition, value); }
void TDataBaseline::SetArrowSize(std::int32_t value) { StoreChanged(ArrowSize, value); }
void TDataBaseline::SetArrowLineWidth(std::int32_t value) { StoreChanged(ArrowLineWidth, value); }
void TDataBaseline::SetExtensionLineWidth(std::int32_t value) { StoreChanged(ExtensionLineWidth, value); }
void TDataBaseline::SetAngle(std::int32_t value) { StoreChanged(Angle, value); }
void TDataBaseline::SetPrecision(std::uint8_t value) { StoreChanged(Precision, value); }
void TDataBaseline::SetArrowLength(std::int32_t value) { StoreChanged(ArrowLength, value); }

void TDataBaseline::SetPointCount(std::uint16_t value) {
  if (PointCount == value) return;
  PointCount = value;
  // Points below the new count keep their values and those beyond it are dropped: going from 4 to
  // 2 loses the third and fourth.
  Points.resize(value);
}

void TDataBaseline::SetPoint(const TPoint& point, std::int32_t index) {
  if (index < 1 || index > static_cast<std::int32_t>(Points.size())) return;
  StoreChanged(Points[index - 1], point);
}

void TDataBaseline::Assign(const TDataBaseline* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  ArrowLength = source->ArrowLength;
  ArrowPosition = source->ArrowPosition;
  ArrowSize = source->ArrowSize;
  ArrowLineWidth = source->ArrowLineWidth;
  ExtensionLineWidth = source->ExtensionLineWidth;
  // An empty text in the source does not clear this one: a Suffix set here stays when the source
  // has none.
  AssignNonEmptyText(TextFormat, source->TextFormat);
  AssignNonEmptyText(Text4, source->Text4);
  AssignNonEmptyText(Suffix, source->Suffix);
  AssignNonEmptyText(Prefix, source->Prefix);
  ExtensionOffset = source->ExtensionOffset;
  PickGap = source->PickGap;
  Precision = source->Precision;
  PointCount = source->PointCount;
  // Copied together with PointCount, so the count and the vector keep the relation they have in
  // the source.
  Points = source->Points;
  Angle = source->Angle;
  TextGap = source->TextGap;
  TextPosition = source->TextPosition;
  DataText.Assign(&source->DataText);
}

}  // namespace board
