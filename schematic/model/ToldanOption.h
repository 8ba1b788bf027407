#pragma once
// The options of one sheet: its format (one of 18 standard sizes or a custom size),
// the frame around the drawing, colours, the system font, the template file it was
// made from, the display unit, the grid settings and the document parameters.
// Coordinates are world units: 10000 a mil, 10000000 an inch, 393700 a millimetre.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "schematic/model/UnitSystem.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/RemarkInfo.h"

namespace schematic {

class TSchPlanarSystem;

constexpr std::int32_t kStandardStyleCount = 18;

struct TSheetSize {
  std::int32_t Width;
  std::int32_t Height;
};
// Width and height of standard style 0 ("A4") .. 17 ("OrCAD E"), whatever the orientation.
extern const TSheetSize kStandardSheetSizes[kStandardStyleCount];
// The row of a style into width and height; false, leaving them, outside 0 .. 17.
bool TakeStandardSize(std::uint8_t style, std::int32_t& width, std::int32_t& height);

class TToldanOption : public TUnitSystem {
 public:
  // The defaults; the document parameters take their placeholders from the given
  // template graphics (not owned; may be nil).
  explicit TToldanOption(TSchPlanarSystem* templateGraphics = nullptr);
  TToldanOption(const TToldanOption&) = delete;
  TToldanOption& operator=(const TToldanOption&) = delete;

  // Every default, then the sheet size.
  void SetDefaults();

  const std::string& GetTemplateFile() const { return TemplateFile; }
  // Any difference, letter case too, stores the text, up to its first NUL.
  void SetTemplateFile(std::string_view value);
  std::uint8_t GetOrientation() const { return Orientation; }
  void SetOrientation(std::uint8_t value) { Orientation = value; }
  std::uint8_t GetTitleBlock() const { return TitleBlock; }
  void SetTitleBlock(std::uint8_t value) { TitleBlock = value; }
  std::uint8_t GetTitleStyle() const { return TitleStyle; }
  void SetTitleStyle(std::uint8_t value) { TitleStyle = value; }
  std::int32_t GetSheetNumberSpaces() const { return SheetNumberSpaces; }
  void SetSheetNumberSpaces(std::int32_t value) { SheetNumberSpaces = value; }
  std::uint8_t GetShowReferenceZones() const { return ShowReferenceZones; }
  void SetShowReferenceZones(std::uint8_t value) { ShowReferenceZones = value; }
  std::uint8_t GetShowBorder() const { return ShowBorder; }
  void SetShowBorder(std::uint8_t value) { ShowBorder = value; }
  std::uint8_t GetShowTemplateGraphics() const { return ShowTemplateGraphics; }
  void SetShowTemplateGraphics(std::uint8_t value) { ShowTemplateGraphics = value; }
  platform::TColor GetBorderColor() const { return BorderColor; }
  void SetBorderColor(platform::TColor value) { BorderColor = value; }
  platform::TColor GetSheetColor() const { return SheetColor; }
  void SetSheetColor(platform::TColor value) { SheetColor = value; }
  std::uint8_t GetStandardStyle() const { return StandardStyle; }
  // A changed style or switch recomputes the sheet size.
  void SetStandardStyle(std::uint8_t style);
  std::uint8_t GetUseCustomStyle() const { return UseCustomStyle; }
  void SetUseCustomStyle(std::uint8_t value);
  std::int32_t GetCustomWidth() const { return CustomWidth; }
  void SetCustomWidth(std::int32_t value) { CustomWidth = value; }
  std::int32_t GetCustomHeight() const { return CustomHeight; }
  void SetCustomHeight(std::int32_t value) { CustomHeight = value; }
  std::int32_t GetXRegionCount() const { return XRegionCount; }
  void SetXRegionCount(std::int32_t value) { XRegionCount = value; }
  std::int32_t GetYRegionCount() const { return YRegionCount; }
  void SetYRegionCount(std::int32_t value) { YRegionCount = value; }
  std::int32_t GetMarginWidth() const { return MarginWidth; }
  void SetMarginWidth(std::int32_t value) { MarginWidth = value; }
  std::int16_t GetSystemFontId() const { return SystemFontId; }
  void SetSystemFontId(std::int16_t id) { SystemFontId = id; }
  std::int32_t GetSheetWidth() const { return SheetWidth; }
  std::int32_t GetSheetHeight() const { return SheetHeight; }

  // Stores the style and takes width and height from its table row, whatever the
  // custom switch; a style outside 0 .. 17 leaves the size alone.
  void SetStandardSize(std::uint8_t style);
  // The custom size while the custom switch is 1, else the standard style's row.
  void UpdateSheetSize();

  TGridGroup* GetGridGroup() { return &GridGroup; }
  const TGridGroup* GetGridGroup() const { return &GridGroup; }
  TRemarkInfo* GetRemarkInfo() { return &RemarkInfo; }
  const TRemarkInfo* GetRemarkInfo() const { return &RemarkInfo; }
  void UnbindParameters() { RemarkInfo.UnbindAll(); }
  platform::CanvasFont* GetFont() { return &Font; }
  const platform::CanvasFont* GetFont() const { return &Font; }

  // Copies every field of source (nothing for nil). The font takes only its size and
  // style; the sheet size is recomputed only when the standard style changes.
  void Assign(const TToldanOption* source);

 private:
  std::string TemplateFile;
  std::uint8_t Orientation = 0;  // 0 landscape, 1 portrait
  std::uint8_t TitleBlock = 1;
  std::uint8_t TitleStyle = 0;  // 0 standard, 1 ANSI
  std::int32_t SheetNumberSpaces = 4;
  std::uint8_t ShowReferenceZones = 1;
  std::uint8_t ShowBorder = 1;
  std::uint8_t ShowTemplateGraphics = 1;
  platform::TColor BorderColor = platform::clBlack;
  platform::TColor SheetColor = platform::clWhite;
  platform::CanvasFont Font;  // of the sheet's system texts
  std::uint8_t StandardStyle = 0;
  std::uint8_t UseCustomStyle = 0;
  std::int32_t CustomWidth = 0;
  std::int32_t CustomHeight = 0;
  std::int32_t XRegionCount = 0;
  std::int32_t YRegionCount = 0;
  std::int32_t MarginWidth = 0;  // of a custom-size sheet
  std::int16_t SystemFontId = 0;  // entry of the file's font table
  TRemarkInfo RemarkInfo;
  TGridGroup GridGroup;
  std::int32_t SheetWidth = 0;  // computed
  std::int32_t SheetHeight = 0;
};

// The band width of the reference zones and their counts across and down: none
// while the zones are off; a custom sheet's region counts without a band; else
// the standard style's band with four zones each way.
struct TZoneBand {
  std::int32_t Width = 0;
  std::int32_t CountX = 0;
  std::int32_t CountY = 0;
};
TZoneBand ZoneBandOf(const TToldanOption& option);

}  // namespace schematic
