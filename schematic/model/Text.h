#pragma once
// The free text of sheets and symbols, and the text that other kinds embed (a pin's
// name and number, a component's designator and comment, port and label names). It
// measures itself on every screen draw so that its box follows what was painted. A
// backslash after a character marks that character as overlined.

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/TextShape.h"

namespace schematic {

class TSchPCBView;

class TBaseText : public TTextShape {
 public:
  TBaseText() { Init(); }
  // "Text" with the text defaults (TTextShape::InitTextFields).
  void Init();

  const std::string& GetText() const { return Text; }
  // Kept up to its first NUL; an empty value clears the text.
  void SetText(std::string_view value) { Text = UpToNul(value); }

  // Visible flag, font id, colour, the whole font, size, justifications, location,
  // mirror, orientation and text. Nothing for nil.
  void Assign(const TBaseText* source);

 protected:
  std::string Text;  // may hold backslashes (overline marks)
};

class TText : public TMeasuredText<TBaseText> {
 public:
  // Link kinds.
  static constexpr std::uint8_t kFreeText = 0;
  static constexpr std::uint8_t kComponentText = 3;

  std::int32_t GetOwnerId() const { return OwnerId; }
  void SetOwnerId(std::int32_t value) { OwnerId = value; }

  // The base's fields, then the measured extents, the edit flag and the link.
  void Assign(const TText* source);
  void Exchange(TText& other) { ExchangeShapes(*this, other); }
  // 90, 180 and 270 turn the anchor and add to the orientation (mod 360); any angle
  // clears the edit flag.
  void Rotate(const TPoint& center, std::int32_t angle);
  // The anchor mirrored; the orientation is kept.
  void Flip(const TPoint& center, std::uint8_t mode);
  // Culled; printPath other than 0 prints through DrawString. Otherwise paints while
  // visible and measures the string drawn (without its backslashes when overline is 1).
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline, std::uint8_t printPath,
            std::uint8_t mode);
  void DrawString(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline) const;

 private:
  std::int32_t OwnerId = 0;  // the owning component
};

}  // namespace schematic
