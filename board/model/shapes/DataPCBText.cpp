/*
 * Holds a text's string, placement and measured sizes, and copies them between objects. The
 * setters start no measurement, so after a change of string, height or font the size fields keep
 * their old values until they are set again. The constructor runs Reset, which gives a new text
 * its starting values.
 */
#include "board/model/shapes/DataPCBText.h"

#include "board/model/ModelHelpers.h"

namespace board {

void TDataPCBText::Reset() {
  Rotation = 0;
  Height = kDefaultHeight;
  Width = kPlaceholderSize;
  LocationX = 0;
  LocationY = 0;
  Mirror = 0;
  CharHeight = kPlaceholderSize;
  TextHeight = kPlaceholderSize;
  TextWidth = kPlaceholderSize;
  BoxHeight = kPlaceholderSize;
  BoxWidth = kPlaceholderSize;
  Text.clear();
}

void TDataPCBText::SetLocation(const TPoint& point) {
  if (LocationX != point.X || LocationY != point.Y) {
    LocationX = point.X;
    LocationY = point.Y;
  }
}

void TDataPCBText::SetRotation(std::int32_t angle) {
  // One added turn brings -900000 to 2700000.
  if (angle < 0) angle += kFullTurn;
  while (angle >= kFullTurn) angle -= kFullTurn;
  // The angle is compared after reduction, so setting 3600000 on a text at 0 counts as no change.
  StoreChanged(Rotation, angle);
}

void TDataPCBText::SetHeight(std::int32_t value) { StoreChanged(Height, value); }
void TDataPCBText::SetWidth(std::int32_t value) { StoreChanged(Width, value); }
void TDataPCBText::SetCharHeight(std::int32_t value) { StoreChanged(CharHeight, value); }
void TDataPCBText::SetTextHeight(std::int32_t value) { StoreChanged(TextHeight, value); }
void TDataPCBText::SetTextWidth(std::int32_t value) { StoreChanged(TextWidth, value); }
void TDataPCBText::SetBoxHeight(std::int32_t value) { StoreChanged(BoxHeight, value); }
void TDataPCBText::SetBoxWidth(std::int32_t value) { StoreChanged(BoxWidth, value); }
void TDataPCBText::SetMirror(std::uint8_t value) { StoreChanged(Mirror, value); }
void TDataPCBText::SetFontID(std::uint8_t value) { StoreChanged(FontID, value); }

void TDataPCBText::SetText(std::string_view value) {
  if (Text != value) Text.assign(value);
}

void TDataPCBText::AssignData(const TDataPCBText* source) {
  if (source == nullptr) return;
  AssignClosed(source);
  // Fields are written directly, so the copy keeps the source's angle and last measured sizes
  // exactly, without passing through the setters.
  FontID = source->FontID;
  Rotation = source->Rotation;
  Width = source->Width;
  Height = source->Height;
  Mirror = source->Mirror;
  CharHeight = source->CharHeight;
  BoxWidth = source->BoxWidth;
  BoxHeight = source->BoxHeight;
  TextHeight = source->TextHeight;
  TextWidth = source->TextWidth;
  LocationX = source->LocationX;
  LocationY = source->LocationY;
  Text = source->Text;
}

}  // namespace board
