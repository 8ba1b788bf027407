/*
 * Stores the fields of a data-only dimension record. The setters write through the StoreChanged
 * helpers and trigger no layout, and Assign copies field by field without going through them.
 */
#include "board/model/dimensions/Original.h"

#include "platform/Texts.h"

namespace board {

TBaseOriginal::TBaseOriginal() {
  // None of the root's defaults: a new record is all zeros.
  Layer = 0;
  ArrowFlag = 0;
}

void TBaseOriginal::SetStartPoint(const TPoint& point) {
  StoreChangedPoint(StartX, StartY, point);
}

void TBaseOriginal::SetEndPoint(const TPoint& point) {
  StoreChangedPoint(EndX, EndY, point);
}

void TBaseOriginal::SetHeight(std::int32_t value) { StoreChanged(Height, value); }
void TBaseOriginal::SetTextWidth(std::int32_t value) { StoreChanged(TextWidth, value); }
void TBaseOriginal::SetTextHeight(std::int32_t value) { StoreChanged(TextHeight, value); }
void TBaseOriginal::SetLineWidth(std::int32_t value) { StoreChanged(LineWidth, value); }

void TBaseOriginal::SetFontName(std::string_view value) {
  // The cut comes before the comparison, so a 40-character name is compared and stored as its
  // first 32 characters.
  StoreChanged(FontName, platform::CutShortText(value, kMaxNameLength));
}

void TBaseOriginal::SetUnitStyle(std::string_view value) {
  StoreChanged(UnitStyle, platform::CutShortText(value, kMaxNameLength));
}

// Both strings are copied even when empty, so they can clear the target's. They need no cut, as
// the source's setters have already limited them.
void TOriginal::Assign(const TOriginal* source) {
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
