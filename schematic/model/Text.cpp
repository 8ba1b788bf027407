/*
 * Copies, turns and draws a text by combining the shared text fields with the string itself. Draw
 * culls with the box from the last measurement, then either prints, which measures nothing, or
 * paints on screen, which measures the cell anew for the next box.
 */
#include "schematic/model/Text.h"

#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBaseText::Init() {
  InitTextFields();
  Text = "Text";
}

void TBaseText::Assign(const TBaseText* source) {
  if (source == nullptr) return;
  AssignTextFields(*source);
  Text = source->Text;
}

void TText::Assign(const TText* source) {
  if (source == nullptr) return;
  TBaseText::Assign(source);
  AssignMeasured(*source);
  OwnerId = source->OwnerId;
}

void TText::Rotate(const TPoint& center, std::int32_t angle) {
  // Cleared before the angle test, so even a refused angle ends the edit state.
  EditReady = 0;
  if (angle != 90 && angle != 180 && angle != 270) return;
  Location = TurnQuarter(Location, center, angle);
  // Wraps a full turn: 270 plus 180 is 450, stored as 90.
  Orientation = (Orientation + angle) % 360;
}

void TText::Flip(const TPoint& center, std::uint8_t mode) { Location = FlippedPoint(Location, center, mode); }

void TText::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline, std::uint8_t printPath,
                 std::uint8_t mode) {
  const TRect box = GetBoundRect();
  if (!IsInDrawWindow(box)) return;
  if (printPath != 0) {
    DrawString(canvas, view, overline);
    return;
  }
  if (Visible != 1) return;
  std::string stripped;
  // With overline off, the backslashes stay in the string and are painted and measured as
  // characters.
  const bool hasOverlines = overline == 1 && StripOverlineMarks(Text, stripped);
  // The braces hold views into stripped and Text, so both must stay unchanged until the call
  // returns.
  PaintOnScreen(canvas, view, mode, box, {overline == 1 ? stripped : Text, hasOverlines, Text});
}

void TText::DrawString(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline) const {
  std::string stripped;
  const bool hasOverlines = overline == 1 && StripOverlineMarks(Text, stripped);
  PrintText(canvas, view, *this, {overline == 1 ? stripped : Text, hasOverlines, Text});
}

}  // namespace schematic
