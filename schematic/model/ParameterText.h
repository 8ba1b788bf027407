#pragma once
// One named attribute of a component (value, part number, footprint and the like)
// that can be shown on the sheet next to it: a name and a value, each with a visible
// and a lock flag, a value type and two synchronisation flags. Drawn and measured
// like a free text, without the overline notation.

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/Text.h"

namespace schematic {

class TSchPCBView;

class TBaseParameterText : public TBaseShape {
 public:
  TBaseParameterText() { Init(); }
  // Shape flags; "Name" and "Text", both hidden, type STRING, both synchronisations
  // allowed, unlocked; the text defaults of a free text.
  void Init();

  std::uint8_t GetNameVisible() const { return NameVisible; }
  void SetNameVisible(std::uint8_t value) { NameVisible = value; }
  std::uint8_t GetValueVisible() const { return ValueVisible; }
  void SetValueVisible(std::uint8_t value) { ValueVisible = value; }
  const std::string& GetName() const { return Name; }
  // Kept up to the first NUL; empty clears.
  void SetName(std::string_view value) { Name = UpToNul(value); }
  const std::string& GetValue() const { return Value; }
  void SetValue(std::string_view value) { Value = UpToNul(value); }
  std::uint8_t GetParameterType() const { return ParameterType; }
  void SetParameterType(std::uint8_t value) { ParameterType = value; }
  std::uint8_t GetAllowDataBaseSync() const { return AllowDataBaseSync; }
  void SetAllowDataBaseSync(std::uint8_t value) { AllowDataBaseSync = value; }
  std::uint8_t GetAllowLibrarySync() const { return AllowLibrarySync; }
  void SetAllowLibrarySync(std::uint8_t value) { AllowLibrarySync = value; }
  std::uint8_t GetNameLocked() const { return NameLocked; }
  void SetNameLocked(std::uint8_t value) { NameLocked = value; }
  std::uint8_t GetValueLocked() const { return ValueLocked; }
  void SetValueLocked(std::uint8_t value) { ValueLocked = value; }
  const platform::CanvasFont& GetFont() const { return Font; }
  void SetFont(const platform::CanvasFont& font) { Font = font; }
  std::int16_t GetFontId() const { return FontId; }
  void SetFontId(std::int16_t value) { FontId = value; }
  std::int32_t GetSize() const { return Size; }
  void SetSize(std::int32_t value) { Size = value; }
  TPoint GetLocation() const { return Location; }
  void SetLocation(const TPoint& point) { Location = point; }
  std::int32_t GetOrientation() const { return Orientation; }
  void SetOrientation(std::int32_t value) { Orientation = value; }
  std::uint8_t GetMirror() const { return Mirror; }
  void SetMirror(std::uint8_t value) { Mirror = value; }
  platform::TColor GetColor() const { return Color; }
  void SetColor(platform::TColor value) { Color = value; }
  std::uint8_t GetHorizontalJustification() const { return HorizontalJustification; }
  void SetHorizontalJustification(std::uint8_t value) { HorizontalJustification = value; }
  std::uint8_t GetVerticalJustification() const { return VerticalJustification; }
  void SetVerticalJustification(std::uint8_t value) { VerticalJustification = value; }

  // Every field but the id and the selected flag. Nothing for nil.
  void Assign(const TBaseParameterText* source);

 protected:
  std::uint8_t NameVisible = 0;   // 1 shows "name:value"
  std::uint8_t ValueVisible = 0;  // 1 shows the parameter at all
  std::string Name;
  std::string Value;
  std::uint8_t ParameterType = 0;  // 0 STRING, 1 BOOLEAN, 2 INTEGER, 3 FLOAT
  std::uint8_t AllowDataBaseSync = 1;
  std::uint8_t AllowLibrarySync = 1;
  std::uint8_t NameLocked = 0;
  std::uint8_t ValueLocked = 0;
  platform::CanvasFont Font;
  std::int16_t FontId = 0;
  std::int32_t Size = 0;
  TPoint Location{0, 0};
  std::int32_t Orientation = 0;
  std::uint8_t Mirror = 0;
  platform::TColor Color = 0;
  std::uint8_t HorizontalJustification = 0;
  std::uint8_t VerticalJustification = 0;
};

class TParameterText : public TBaseParameterText {
 public:
  std::int32_t GetPixelHeight() const { return Cell.PixelHeight; }
  std::int32_t GetPixelWidth() const { return Cell.PixelWidth; }
  std::int32_t GetWorldHeight() const { return Cell.WorldHeight; }
  std::int32_t GetWorldWidth() const { return Cell.WorldWidth; }
  std::uint8_t GetEditReady() const { return EditReady; }
  void SetEditReady(std::uint8_t value) { EditReady = value; }
  std::uint8_t GetLinkKind() const { return LinkKind; }
  void SetLinkKind(std::uint8_t value) { LinkKind = value; }
  TPoint GetLinkPoint() const { return LinkPoint; }
  void SetLinkPoint(const TPoint& point) { LinkPoint = point; }

  void Assign(const TParameterText* source);
  void Exchange(TParameterText& other) { ExchangeShapes(*this, other); }
  TRect GetBoundRect() const;
  TRect GetBoundRectWithLink() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Clears the edit flag. 90 turns the anchor and the orientation (360 as 0); 180
  // and 270 turn only the anchor.
  void Rotate(const TPoint& center, std::int32_t angle);
  void MirrorShift(TPoint& point) const { Cell.MirrorShift(point, Orientation); }
  // Culled; printPath other than 0 prints the value. Otherwise paints only while the
  // value is visible: the value, or "name:value" when the name is visible.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline, std::uint8_t printPath,
            std::uint8_t mode);
  // The value alone, whatever the visible flags say.
  void DrawString(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline) const;
  void DrawLinkLine(platform::Canvas& canvas, const TSchPCBView& view) const;

 private:
  TTextLook Look() const { return {&Font, Size, Orientation, Color}; }

  TTextCell Cell;
  std::uint8_t EditReady = 0;
  std::uint8_t LinkKind = 0;
  TPoint LinkPoint{0, 0};
};

}  // namespace schematic
