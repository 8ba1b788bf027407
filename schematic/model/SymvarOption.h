#pragma once
// The options of one symbol library: its work sheet (standard size or custom size,
// orientation, border, colours), the snap and visible grids, the display unit systems
// and the library's description. World units: 10000 to the mil.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "schematic/model/UnitSystem.h"

namespace schematic {

class TSymvarOption : public TUnitSystem {
 public:
  TSymvarOption() { UpdateFromTable(); }

  std::uint8_t GetTitleStyle() const { return TitleStyle; }
  void SetTitleStyle(std::uint8_t value) { TitleStyle = value; }
  std::uint8_t GetSheetSize() const { return SheetSize; }
  // Stores the index and takes the table's size; an index beyond 17 changes neither size.
  void SetSheetSize(std::uint8_t index);
  std::uint8_t GetSheetOrientation() const { return SheetOrientation; }
  void SetSheetOrientation(std::uint8_t value) { SheetOrientation = value; }
  std::uint8_t GetShowBorder() const { return ShowBorder; }
  void SetShowBorder(std::uint8_t value) { ShowBorder = value; }
  std::uint8_t GetShowHiddenPins() const { return ShowHiddenPins; }
  void SetShowHiddenPins(std::uint8_t value) { ShowHiddenPins = value; }
  std::uint8_t GetUseCustomSize() const { return UseCustomSize; }
  // The three custom setters store the value, then ApplyCustomSize.
  void SetUseCustomSize(std::uint8_t value);
  std::int32_t GetCustomWidth() const { return CustomWidth; }
  void SetCustomWidth(std::int32_t value);
  std::int32_t GetCustomHeight() const { return CustomHeight; }
  void SetCustomHeight(std::int32_t value);
  // While the custom switch is 1 the custom size is the sheet size.
  void ApplyCustomSize();
  platform::TColor GetBorderColor() const { return BorderColor; }
  void SetBorderColor(platform::TColor value) { BorderColor = value; }
  platform::TColor GetWorkspaceColor() const { return WorkspaceColor; }
  void SetWorkspaceColor(platform::TColor value) { WorkspaceColor = value; }
  std::uint8_t GetSnapOn() const { return SnapOn; }
  void SetSnapOn(std::uint8_t value) { SnapOn = value; }
  std::int32_t GetSnapGrid() const { return SnapGrid; }
  void SetSnapGrid(std::int32_t value) { SnapGrid = value; }
  std::uint8_t GetVisibleGridOn() const { return VisibleGridOn; }
  void SetVisibleGridOn(std::uint8_t value) { VisibleGridOn = value; }
  std::int32_t GetVisibleGrid() const { return VisibleGrid; }
  void SetVisibleGrid(std::int32_t value) { VisibleGrid = value; }
  const std::string& GetDescription() const { return Description; }
  // Up to its first NUL; an empty text clears the description.
  void SetDescription(std::string_view value);
  std::int32_t GetSheetWidth() const { return SheetWidth; }
  std::int32_t GetSheetHeight() const { return SheetHeight; }

  // Every field, the derived size included; nothing for nil.
  void Assign(const TSymvarOption* source) {
    if (source != nullptr) *this = *source;
  }

 private:
  void UpdateFromTable();

  std::uint8_t TitleStyle = 0;  // 0 standard, 1 ANSI
  std::uint8_t SheetSize = 0;   // standard sheet style 0 .. 17
  std::uint8_t SheetOrientation = 1;  // 0 landscape, 1 portrait
  std::uint8_t ShowBorder = 1;
  std::uint8_t ShowHiddenPins = 0;
  std::uint8_t UseCustomSize = 0;
  std::int32_t CustomWidth = 1500000;
  std::int32_t CustomHeight = 9000000;
  platform::TColor BorderColor = platform::clBlack;
  platform::TColor WorkspaceColor = platform::clWhite;
  std::uint8_t SnapOn = 1;
  std::int32_t SnapGrid = 100000;
  std::uint8_t VisibleGridOn = 1;
  std::int32_t VisibleGrid = 1000000;
  std::string Description = "   ";
  std::int32_t SheetWidth = 0;  // derived
  std::int32_t SheetHeight = 0;
};

}  // namespace schematic
