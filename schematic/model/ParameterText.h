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
#include "schematic/model/TextShape.h"

namespace schematic {

class TSchPCBView;

class TBaseParameterText : public TTextShape {
 public:
  TBaseParameterText() { Init(); }
  // "Name" and "Text", both hidden, type STRING, both synchronisations allowed,
  // unlocked; the text defaults of a free text.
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
};

class TParameterText : public TMeasuredText<TBaseParameterText> {
 public:
  void Assign(const TParameterText* source);
  void Exchange(TParameterText& other) { ExchangeShapes(*this, other); }
  // Clears the edit flag. 90 turns the anchor and the orientation (360 as 0); 180
  // and 270 turn only the anchor.
  void Rotate(const TPoint& center, std::int32_t angle);
  // Culled; printPath other than 0 prints the value. Otherwise paints only while the
  // value is visible: the value, or "name:value" when the name is visible.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline, std::uint8_t printPath,
            std::uint8_t mode);
  // The value alone, whatever the visible flags say.
  void DrawString(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline) const;
};

}  // namespace schematic
