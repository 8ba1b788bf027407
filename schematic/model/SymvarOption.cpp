/*
 * Keeps a library's sheet width and height in step with either the standard size table or the
 * custom size, whichever setter ran last.
 */
#include "schematic/model/SymvarOption.h"

#include "schematic/model/TextShape.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {

void TSymvarOption::UpdateFromTable() { TakeStandardSize(SheetSize, SheetWidth, SheetHeight); }

void TSymvarOption::SetSheetSize(std::uint8_t index) {
  SheetSize = index;
  UpdateFromTable();
}

void TSymvarOption::SetUseCustomSize(std::uint8_t value) {
  UseCustomSize = value;
  ApplyCustomSize();
}

void TSymvarOption::SetCustomWidth(std::int32_t value) {
  CustomWidth = value;
  ApplyCustomSize();
}

void TSymvarOption::SetCustomHeight(std::int32_t value) {
  CustomHeight = value;
  ApplyCustomSize();
}

// Clearing the switch returns early and leaves the custom size in place; the table's size comes
// back with the next SetSheetSize.
void TSymvarOption::ApplyCustomSize() {
  if (UseCustomSize != 1) return;
  SheetWidth = CustomWidth;
  SheetHeight = CustomHeight;
}

void TSymvarOption::SetDescription(std::string_view value) { Description = UpToNul(value); }

}  // namespace schematic
