#pragma once
// The document options of one symbol library: the work sheet (size, orientation,
// border, colours), the snap and visible grids, the unit systems and the library's
// description. Lengths are world units, 10000 to the mil. The sheet width and height
// are derived: from the size table, or from the custom size while it is in use.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

namespace symvar {

class TSymvarOption {
 public:
  static constexpr std::uint8_t kLastSheetSize = 17;

  // The size table's name of an index ("A4" .. "OrCAD E"); empty beyond 17.
  static std::string_view SheetSizeName(std::uint8_t index);

  std::uint8_t GetTitleStyle() const { return TitleStyle; }
  void SetTitleStyle(std::uint8_t value) { TitleStyle = value; }
  std::uint8_t GetSheetSize() const { return SheetSize; }
  // The index and the table's width and height; an index beyond 17 is refused.
  void SetSheetSize(std::uint8_t index);
  std::uint8_t GetSheetOrientation() const { return SheetOrientation; }
  void SetSheetOrientation(std::uint8_t value) { SheetOrientation = value; }
  std::uint8_t GetShowBorder() const { return ShowBorder; }
  void SetShowBorder(std::uint8_t value) { ShowBorder = value; }
  std::uint8_t GetShowHiddenPins() const { return ShowHiddenPins; }
  void SetShowHiddenPins(std::uint8_t value) { ShowHiddenPins = value; }
  std::uint8_t GetUseCustomSize() const { return UseCustomSize; }
  // Each of these three stores its value, then ApplyCustomSize.
  void SetUseCustomSize(std::uint8_t value);
  std::int32_t GetCustomWidth() const { return CustomWidth; }
  void SetCustomWidth(std::int32_t value);
  std::int32_t GetCustomHeight() const { return CustomHeight; }
  void SetCustomHeight(std::int32_t value);
  // While the custom size is in use it becomes the sheet's size.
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
  // Kept up to its first NUL; empty clears.
  void SetDescription(std::string_view value);
  std::uint8_t GetUseImperial() const { return UseImperial; }
  void SetUseImperial(std::uint8_t value) { UseImperial = value; }
  std::uint8_t GetImperialUnit() const { return ImperialUnit; }
  void SetImperialUnit(std::uint8_t value) { ImperialUnit = value; }
  std::uint8_t GetUseMetric() const { return UseMetric; }
  void SetUseMetric(std::uint8_t value) { UseMetric = value; }
  std::uint8_t GetMetricUnit() const { return MetricUnit; }
  void SetMetricUnit(std::uint8_t value) { MetricUnit = value; }
  std::int32_t GetSheetWidth() const { return SheetWidth; }
  std::int32_t GetSheetHeight() const { return SheetHeight; }

  // Every field, the derived sheet size included. Nothing for nil.
  void Assign(const TSymvarOption* source) {
    if (source != nullptr && source != this) *this = *source;
  }

 private:
  std::uint8_t TitleStyle = 0;        // "Standard", "ANSI"
  std::uint8_t SheetSize = 0;         // index into the size table
  std::uint8_t SheetOrientation = 1;  // 0 landscape, 1 portrait
  std::uint8_t ShowBorder = 1;
  std::uint8_t ShowHiddenPins = 0;
  std::uint8_t UseCustomSize = 0;
  std::int32_t CustomWidth = 1500000;
  std::int32_t CustomHeight = 9000000;
  platform::TColor BorderColor = 0;
  platform::TColor WorkspaceColor = 0xFFFFFF;
  std::uint8_t SnapOn = 1;
  std::int32_t SnapGrid = 100000;  // 10 mils
  std::uint8_t VisibleGridOn = 1;
  std::int32_t VisibleGrid = 1000000;  // 100 mils
  std::string Description = "   ";
  std::uint8_t UseImperial = 1;
  std::uint8_t ImperialUnit = 0;  // 0 mils, 1 inches
  std::uint8_t UseMetric = 0;
  std::uint8_t MetricUnit = 0;  // 0 millimetres, 1 centimetres, 2 metres
  std::int32_t SheetWidth = 115000000;  // the longer side in landscape
  std::int32_t SheetHeight = 76000000;
};

}  // namespace symvar
