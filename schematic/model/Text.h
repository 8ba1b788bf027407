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
#include "schematic/model/BaseShape.h"

namespace schematic {

class TSchPCBView;

// Text stores of the setters: a value is kept up to its first NUL character.
std::string UpToNul(std::string_view value);

// The font of a new text: black "Times New Roman", character set 50, default pitch.
platform::CanvasFont DefaultTextFont();

class TBaseText : public TBaseShape {
 public:
  TBaseText() { Init(); }
  // Shape flags; "Text", the default font, font id 0, size 1000000 (10 points), at
  // (0, 0), orientation 0, not mirrored, blue, justified left and top.
  void Init();

  const std::string& GetText() const { return Text; }
  // Kept up to its first NUL; an empty value clears the text.
  void SetText(std::string_view value);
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

  // Visible flag, font id, colour, the whole font, size, justifications, location,
  // mirror, orientation and text. Nothing for nil.
  void Assign(const TBaseText* source);

 protected:
  std::string Text;
  platform::CanvasFont Font;  // face, style, character set, pitch; its size is not drawn
  std::int16_t FontId = 0;    // entry of the file's font table
  std::int32_t Size = 0;      // world units; 1000000 shows as 10 points
  TPoint Location{0, 0};      // top-left of the text cell at orientation 0
  std::int32_t Orientation = 0;  // 0, 90, 180 or 270 degrees
  std::uint8_t Mirror = 0;       // 1 places the text on the other side of its anchor
  platform::TColor Color = 0;
  std::uint8_t HorizontalJustification = 0;  // 0 left, 1 centre, 2 right; kept, not drawn
  std::uint8_t VerticalJustification = 0;    // 0 bottom, 1 centre, 2 top; kept, not drawn
};

// What a text and a parameter text measure and how they place their cell.
struct TTextCell {
  std::int32_t PixelHeight = 0;  // of the string at the last screen draw
  std::int32_t PixelWidth = 0;
  std::int32_t WorldHeight = 0;  // Round(ToWorldLength(PixelHeight))
  std::int32_t WorldWidth = 0;

  // Across the cell: orientation 0 x -= width, 90 x -= height, 180 x += width, 270 x += height.
  void MirrorShift(TPoint& point, std::int32_t orientation) const;
  // The cell's box for the anchor (shifted across when mirrored), widened when of zero size.
  TRect BoundRect(const TPoint& location, std::int32_t orientation, std::uint8_t mirror) const;
  // Takes the pixel extent of `text` on the canvas's font and its world lengths.
  void Measure(const platform::Canvas& canvas, const TSchPCBView& view, std::string_view text);
};

// How a text and a parameter text paint a string with their fields.
struct TTextLook {
  const platform::CanvasFont* Font;
  std::int32_t Size;
  std::int32_t Orientation;
  platform::TColor Color;
};

// Steps shared by both kinds' Draw: the canvas font from the text's font (face
// mapped to the measuring face), its size ToScreenLength(Size) and the colour.
void SetScreenTextFont(platform::Canvas& canvas, const TSchPCBView& view, const TTextLook& look);
// Mode 0 or 2: pen and brush in the colour, transparent background, the font turned
// by the orientation, and the string at s when the size shows. Mode 1: a black filled
// polygon over the box. Other modes paint nothing. Then, when selected (any mode but
// 1), the white hatch with an aqua pen over the box.
void PaintTextString(platform::Canvas& canvas, const TSchPCBView& view, const TTextLook& look, std::uint8_t mode,
                     std::uint8_t selected, const TRect& box, platform::CanvasPoint s, std::string_view string,
                     bool hasOverlines, std::string_view marked);
// The print path: font from the text's font in its own colour, scaled when the
// canvas's pixels per inch differ from the font's; the string at the screen point of
// the location; nothing measured.
void PrintTextString(platform::Canvas& canvas, const TSchPCBView& view, const TTextLook& look,
                     const TPoint& location, std::string_view string, bool hasOverlines, std::string_view marked);
// Removes the backslashes; true when there was one.
bool StripOverlineMarks(std::string_view text, std::string& stripped);
// A dotted black line of one pixel between two world points.
void DrawDottedLink(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& from, const TPoint& to);

class TText : public TBaseText {
 public:
  // Link kinds.
  static constexpr std::uint8_t kFreeText = 0;
  static constexpr std::uint8_t kComponentText = 3;

  std::uint8_t GetEditReady() const { return EditReady; }
  void SetEditReady(std::uint8_t value) { EditReady = value; }
  std::int32_t GetPixelHeight() const { return Cell.PixelHeight; }
  void SetPixelHeight(std::int32_t value) { Cell.PixelHeight = value; }
  std::int32_t GetPixelWidth() const { return Cell.PixelWidth; }
  void SetPixelWidth(std::int32_t value) { Cell.PixelWidth = value; }
  std::int32_t GetWorldHeight() const { return Cell.WorldHeight; }
  std::int32_t GetWorldWidth() const { return Cell.WorldWidth; }
  std::uint8_t GetLinkKind() const { return LinkKind; }
  void SetLinkKind(std::uint8_t value) { LinkKind = value; }
  std::int32_t GetOwnerId() const { return OwnerId; }
  void SetOwnerId(std::int32_t value) { OwnerId = value; }
  TPoint GetLinkPoint() const { return LinkPoint; }
  void SetLinkPoint(const TPoint& point) { LinkPoint = point; }

  // The base's fields, then the measured extents, the edit flag and the link.
  void Assign(const TText* source);
  void Exchange(TText& other) { ExchangeShapes(*this, other); }
  // The text cell (see TTextCell::BoundRect).
  TRect GetBoundRect() const;
  // The cell, holding the link point too when the text is linked.
  TRect GetBoundRectWithLink() const;
  // Nothing for (0, 0); clears the edit flag.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // 90, 180 and 270 turn the anchor and add to the orientation (mod 360); any angle
  // clears the edit flag.
  void Rotate(const TPoint& center, std::int32_t angle);
  // The anchor mirrored; the orientation is kept.
  void Flip(const TPoint& center, std::uint8_t mode);
  void MirrorShift(TPoint& point) const { Cell.MirrorShift(point, Orientation); }
  // Culled; printPath other than 0 prints through DrawString. Otherwise paints while
  // visible and measures the string drawn.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline, std::uint8_t printPath,
            std::uint8_t mode);
  void DrawString(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline) const;
  void DrawLinkLine(platform::Canvas& canvas, const TSchPCBView& view) const;

 private:
  TTextLook Look() const { return {&Font, Size, Orientation, Color}; }

  TTextCell Cell;
  std::uint8_t EditReady = 0;  // the next click opens the in-place editor
  std::uint8_t LinkKind = kFreeText;
  std::int32_t OwnerId = 0;  // the owning component
  TPoint LinkPoint{0, 0};    // the owning component's location
};

}  // namespace schematic
