/*
 * Keeps an attribute's name, value and flags, and turns and paints it as text on the sheet.
 * Copying takes the shared fields first and the measured state after them. Painting drops a text
 * outside the draw window, then splits into a print path and a screen path, and only the screen
 * path obeys the visible flags.
 */
#include "schematic/model/ParameterText.h"

#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBaseParameterText::Init() {
  InitTextFields();
  NameVisible = 0;
  ValueVisible = 0;
  Name = "Name";
  Value = "Text";
  ParameterType = 0;
  AllowDataBaseSync = 1;
  AllowLibrarySync = 1;
  NameLocked = 0;
  ValueLocked = 0;
}

void TBaseParameterText::Assign(const TBaseParameterText* source) {
  if (source == nullptr) return;
  AssignTextFields(*source);
  Value = source->Value;
  Name = source->Name;
  NameVisible = source->NameVisible;
  ValueVisible = source->ValueVisible;
  NameLocked = source->NameLocked;
  ValueLocked = source->ValueLocked;
  ParameterType = source->ParameterType;
  AllowDataBaseSync = source->AllowDataBaseSync;
  AllowLibrarySync = source->AllowLibrarySync;
}

void TParameterText::Assign(const TParameterText* source) {
  if (source == nullptr) return;
  TBaseParameterText::Assign(source);
  AssignMeasured(*source);
}

void TParameterText::Rotate(const TPoint& center, std::int32_t angle) {
  // Cleared before the angle is tested, so a call with an unsupported angle such as 45 still
  // clears it.
  EditReady = 0;
  if (angle != 90 && angle != 180 && angle != 270) return;
  Location = TurnQuarter(Location, center, angle);
  if (angle == 90) Orientation = (Orientation + 90) % 360;
}

void TParameterText::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline,
                          std::uint8_t printPath, std::uint8_t mode) {
  const TRect box = GetBoundRect();
  if (!IsInDrawWindow(box)) return;
  if (printPath != 0) {
    DrawString(canvas, view, overline);
    return;
  }
  // Tested before the name flag, so a visible name with a hidden value paints nothing. With both
  // flags at 1, "Value" and "10k" paint as "Value:10k".
  if (ValueVisible != 1) return;
  const std::string string = NameVisible == 1 ? Name + ":" + Value : Value;
  PaintOnScreen(canvas, view, mode, box, {string, false, string});
}

void TParameterText::DrawString(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t) const {
  PrintText(canvas, view, *this, {Value, false, Value});
}

}  // namespace schematic
