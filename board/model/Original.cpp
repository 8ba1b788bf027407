/*
 * Keeps the places, sizes, layer and names of a board record. The point, size and name setters
 * write only when the value differs, while Assign copies the fields one by one, past the setters.
 */
#include "board/model/Original.h"

#include "platform/Texts.h"

namespace board {

namespace {

template <typename T>
void Store(T& field, const T& value) {
  if (field != value) field = value;
}

}  // namespace

TBaseOriginal::TBaseOriginal() {
  // None of the root's defaults: a new record is all zeros.
  Layer = 0;
  ArrowFlag = 0;
}

void TBaseOriginal::SetStartPoint(const TPoint& point) {
  if (point == GetStartPoint()) return;
  StartX = point.X;
  StartY = point.Y;
}

void TBaseOriginal::SetEndPoint(const TPoint& point) {
  if (point == GetEndPoint()) return;
  EndX = point.X;
  EndY = point.Y;
}

void TBaseOriginal::SetHeight(std::int32_t value) { Store(Height, value); }
void TBaseOriginal::SetTextWidth(std::int32_t value) { Store(TextWidth, value); }
void TBaseOriginal::SetTextHeight(std::int32_t value) { Store(TextHeight, value); }
void TBaseOriginal::SetLineWidth(std::int32_t value) { Store(LineWidth, value); }

void TBaseOriginal::SetFontName(std::string_view value) {
  // The text is cut before the compare, so a longer name whose cut form is already stored counts
  // as no change.
  Store(FontName, platform::CutShortText(value, kMaxNameLength));
}

void TBaseOriginal::SetUnitStyle(std::string_view value) {
  Store(UnitStyle, platform::CutShortText(value, kMaxNameLength));
}

void TOriginal::Assign(const TOriginal* source) {
  // A null source leaves the record as it is, and a record assigned to itself ends unchanged.
  if (source == nullptr) return;
  StartX = source->StartX;
  StartY = source->StartY;
  EndX = source->EndX;
  EndY = source->EndY;
  Height = source->Height;
  TextWidth = source->TextWidth;
  TextHeight = source->TextHeight;
  LineWidth = source->LineWidth;
  Layer = source->Layer;
  Locked = source->Locked;
  ArrowFlag = source->ArrowFlag;
  FontName = source->FontName;
  UnitStyle = source->UnitStyle;
}

}  // namespace board
