/*
 * Holds the table of sheet sizes and derives the sheet's width and height from it or from the
 * custom size. SetSheetSize and ApplyCustomSize write the same two fields, so the later call
 * decides.
 */
#include "libraries/symbol/model/SymvarOption.h"

#include "schematic/model/TextShape.h"

namespace symvar {

namespace {

struct SheetSizeEntry {
  std::string_view Name;
  std::int32_t Width;
  std::int32_t Height;
};

// The position is the sheet size index, so reordering would change what an existing index means.
// A4's width of 115000000 is 11500 mils.
constexpr SheetSizeEntry kSheetSizes[TSymvarOption::kLastSheetSize + 1] = {
    {"A4", 115000000, 76000000},       {"A3", 155000000, 111000000},      {"A2", 223000000, 157000000},
    {"A1", 315000000, 223000000},      {"A0", 446000000, 315000000},      {"A", 95000000, 75000000},
    {"B", 150000000, 95000000},        {"C", 200000000, 150000000},       {"D", 320000000, 200000000},
    {"E", 420000000, 320000000},       {"Letter", 110000000, 85000000},   {"Legal", 140000000, 85000000},
    {"Tabloid", 170000000, 110000000}, {"OrCAD A", 99000000, 79000000},   {"OrCAD B", 154000000, 99000000},
    {"OrCAD C", 206000000, 156000000}, {"OrCAD D", 326000000, 206000000}, {"OrCAD E", 428000000, 328000000},
};

}  // namespace

std::string_view TSymvarOption::SheetSizeName(std::uint8_t index) {
  return index <= kLastSheetSize ? kSheetSizes[index].Name : std::string_view();
}

// Does not consult UseCustomSize: the table's size stands until ApplyCustomSize next runs.
void TSymvarOption::SetSheetSize(std::uint8_t index) {
  if (index > kLastSheetSize) return;
  SheetSize = index;
  SheetWidth = kSheetSizes[index].Width;
  SheetHeight = kSheetSizes[index].Height;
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

// Switching the custom size off leaves the sheet as it is; the table's size returns with
// SetSheetSize.
void TSymvarOption::ApplyCustomSize() {
  if (UseCustomSize != 1) return;
  SheetWidth = CustomWidth;
  SheetHeight = CustomHeight;
}

void TSymvarOption::SetDescription(std::string_view value) { Description = schematic::UpToNul(value); }

}  // namespace symvar
