/*
 * Holds the options of one sheet and keeps SheetWidth and SheetHeight in step with the chosen
 * format. Those two are derived: UpdateSheetSize fills them from the custom fields or from a row
 * of kStandardSheetSizes, and the setters for the style and the custom switch call it on a change.
 * Setting the custom width or height alone does not, so a caller that changes them runs
 * UpdateSheetSize afterwards. ZoneBandOf reads the same style numbers to size the reference zones.
 */
#include "schematic/model/ToldanOption.h"

#include "schematic/model/TextShape.h"

namespace schematic {

// The row index is the style number, which ZoneBandOf also switches on, so rows can't be
// reordered. Row 0 is 11.5 by 7.6 inches.
const TSheetSize kStandardSheetSizes[kStandardStyleCount] = {
    {115000000, 76000000},  {155000000, 111000000}, {223000000, 157000000}, {315000000, 223000000},
    {446000000, 315000000}, {95000000, 75000000},   {150000000, 95000000},  {200000000, 150000000},
    {320000000, 200000000}, {420000000, 320000000}, {110000000, 85000000},  {140000000, 85000000},
    {170000000, 110000000}, {99000000, 79000000},   {154000000, 99000000},  {206000000, 156000000},
    {326000000, 206000000}, {428000000, 328000000},
};

TToldanOption::TToldanOption(TSchPlanarSystem* templateGraphics) {
  SetDefaults();
  RemarkInfo.SetTemplateGraphics(templateGraphics);
}

void TToldanOption::SetDefaults() {
  TemplateFile = "Templates\\A4.Toldot";
  Orientation = 0;
  TitleBlock = 1;
  TitleStyle = 0;
  SheetNumberSpaces = 4;
  ShowReferenceZones = 1;
  ShowBorder = 1;
  ShowTemplateGraphics = 1;
  BorderColor = platform::clBlack;
  SheetColor = platform::clWhite;
  Font = platform::CanvasFont();
  Font.SetSize(10);
  StandardStyle = 0;
  UseCustomStyle = 0;
  CustomWidth = 35000000;
  CustomHeight = 6000000;
  XRegionCount = 6;
  YRegionCount = 4;
  MarginWidth = 200000;
  UseImperial = 1;
  ImperialUnit = 0;
  UseMetric = 0;
  MetricUnit = 0;
  SystemFontId = 0;
  // Comes last because it reads the style and the switch set above; these defaults give row 0,
  // 115000000 by 76000000.
  UpdateSheetSize();
}

void TToldanOption::SetTemplateFile(std::string_view value) {
  const std::string text = UpToNul(value);
  if (text != TemplateFile) TemplateFile = text;
}

void TToldanOption::SetStandardStyle(std::uint8_t style) {
  if (style == StandardStyle) return;
  StandardStyle = style;
  UpdateSheetSize();
}

void TToldanOption::SetUseCustomStyle(std::uint8_t value) {
  if (value == UseCustomStyle) return;
  UseCustomStyle = value;
  UpdateSheetSize();
}

bool TakeStandardSize(std::uint8_t style, std::int32_t& width, std::int32_t& height) {
  if (style >= kStandardStyleCount) return false;
  width = kStandardSheetSizes[style].Width;
  height = kStandardSheetSizes[style].Height;
  return true;
}

void TToldanOption::SetStandardSize(std::uint8_t style) {
  StandardStyle = style;
  TakeStandardSize(style, SheetWidth, SheetHeight);
}

void TToldanOption::UpdateSheetSize() {
  // A style past the table leaves both sizes at their previous values, since TakeStandardSize then
  // writes nothing.
  if (UseCustomStyle == 1) {
    SheetWidth = CustomWidth;
    SheetHeight = CustomHeight;
  } else {
    TakeStandardSize(StandardStyle, SheetWidth, SheetHeight);
  }
}

void TToldanOption::Assign(const TToldanOption* source) {
  if (source == nullptr) return;
  UseCustomStyle = source->UseCustomStyle;
  CustomWidth = source->CustomWidth;
  CustomHeight = source->CustomHeight;
  XRegionCount = source->XRegionCount;
  YRegionCount = source->YRegionCount;
  MarginWidth = source->MarginWidth;
  // Runs after the custom fields are copied: a changed style recomputes the size at once, and that
  // reads UseCustomStyle, CustomWidth and CustomHeight.
  SetStandardStyle(source->StandardStyle);
  TitleStyle = source->TitleStyle;
  Orientation = source->Orientation;
  ShowBorder = source->ShowBorder;
  TitleBlock = source->TitleBlock;
  Font.Height = source->Font.Height;
  Font.PixelsPerInch = source->Font.PixelsPerInch;
  Font.Style = source->Font.Style;
  SheetNumberSpaces = source->SheetNumberSpaces;
  BorderColor = source->BorderColor;
  SheetColor = source->SheetColor;
  ShowReferenceZones = source->ShowReferenceZones;
  ShowTemplateGraphics = source->ShowTemplateGraphics;
  SetTemplateFile(source->TemplateFile);
  UseImperial = source->UseImperial;
  ImperialUnit = source->ImperialUnit;
  UseMetric = source->UseMetric;
  MetricUnit = source->MetricUnit;
  GridGroup.Assign(&source->GridGroup);
  SystemFontId = source->SystemFontId;
  RemarkInfo.Assign(&source->RemarkInfo);
}

TZoneBand ZoneBandOf(const TToldanOption& option) {
  if (option.GetShowReferenceZones() != 1) return {};
  if (option.GetUseCustomStyle() == 1) return {0, option.GetXRegionCount(), option.GetYRegionCount()};
  // The band grows with the sheet: styles 420000000 wide or more get 4000000, those from 200000000
  // to 326000000 get 3000000, and the rest, at most 170000000 wide, get 2000000.
  switch (option.GetStandardStyle()) {
    case 4:
    case 9:
    case 17:
      return {4000000, 4, 4};
    case 2:
    case 3:
    case 7:
    case 8:
    case 15:
    case 16:
      return {3000000, 4, 4};
    default:
      return {2000000, 4, 4};
  }
}

}  // namespace schematic
