#pragma once
// What free texts and parameter texts share: the text fields the document files store
// (font, size, anchor, orientation, mirror, colour, justifications), the cell they
// measure on every screen draw, and the painting of a string in the three modes.

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

class TSchPCBView;

// Text stores of the setters: a value is kept up to its first NUL character.
std::string UpToNul(std::string_view value);

// ASCII letters folded to small ones, as names and texts compare without regard to case.
std::string FoldedText(std::string_view text);
// Whether the text contains the pattern, letter case ignored as in FoldedText.
bool ContainsText(std::string_view text, std::string_view pattern);

// The font of a new text: black "Times New Roman", character set 50, default pitch.
platform::CanvasFont DefaultTextFont();
// The canvas's font with a stored font's pitch, character set and style, and the
// face that stands in for its face (SchFontFaces.h).
platform::CanvasFont FaceOf(const platform::Canvas& canvas, const platform::CanvasFont& textFont);

class TTextShape : public TBaseShape {
 public:
  const platform::CanvasFont& GetFont() const { return Font; }
  // The font is held by value: setting one copies it.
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

 protected:
  // Shape flags; the default font, font id 0, size 1000000 (10 points), at (0, 0),
  // orientation 0, not mirrored, blue, justified left and top.
  void InitTextFields();
  // Visible flag, font id, colour, the whole font, size, justifications, location,
  // mirror and orientation.
  void AssignTextFields(const TTextShape& source);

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

// The extents a text measured at its last screen draw, and the cell they give.
struct TTextCell {
  std::int32_t PixelHeight = 0;
  std::int32_t PixelWidth = 0;
  std::int32_t WorldHeight = 0;  // Round(ToWorldLength(PixelHeight))
  std::int32_t WorldWidth = 0;

  // Across the cell: orientation 0 x -= width, 90 x -= height, 180 x += width, 270 x += height.
  void MirrorShift(TPoint& point, std::int32_t orientation) const;
  // The cell's box for the anchor (shifted across when mirrored), widened when of zero size.
  TRect BoundRect(const TPoint& location, std::int32_t orientation, std::uint8_t mirror) const;
  // Takes the pixel extent of `text` in the canvas's font and its world lengths.
  void Measure(const platform::Canvas& canvas, const TSchPCBView& view, std::string_view text);
};

// Removes the backslashes; true when there was one.
bool StripOverlineMarks(std::string_view text, std::string& stripped);

// A string to paint, with the text that marks its overlines (a backslash after each
// overlined character) when it has any.
struct TTextString {
  std::string_view String;
  bool HasOverlines = false;
  std::string_view Marked;
};

// Screen painting of a text shape: the font from the shape's (face mapped to the
// measuring face), size ToScreenLength(Size) and colour. Mode 0 or 2: pen and brush in
// the colour, transparent background, the font turned by the orientation, and the
// string at the cell's anchor when the size shows (overlines after it). Mode 1: a
// black filled polygon over the box. Then, when selected (any mode but 1), the white
// hatch with an aqua pen over the box. Finally the string is measured into the cell.
void PaintTextOnScreen(platform::Canvas& canvas, const TSchPCBView& view, const TTextShape& shape,
                       std::uint8_t mode, const TRect& box, const TPoint& anchor, const TTextString& string,
                       TTextCell& cell);
// The print path: the font from the shape's in the font's own colour, scaled when the
// canvas's pixels per inch differ from the font's; the string at the screen point of
// the location itself; nothing measured.
void PrintText(platform::Canvas& canvas, const TSchPCBView& view, const TTextShape& shape,
               const TTextString& string);
// A dotted black line of one pixel between two world points.
void DrawDottedLink(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& from, const TPoint& to);

// The editor's side of a text kind: the measured cell, the in-place edit flag and the
// link to an owning component's point.
template <class Base>
class TMeasuredText : public Base {
 public:
  std::int32_t GetPixelHeight() const { return Cell.PixelHeight; }
  void SetPixelHeight(std::int32_t value) { Cell.PixelHeight = value; }
  std::int32_t GetPixelWidth() const { return Cell.PixelWidth; }
  void SetPixelWidth(std::int32_t value) { Cell.PixelWidth = value; }
  std::int32_t GetWorldHeight() const { return Cell.WorldHeight; }
  std::int32_t GetWorldWidth() const { return Cell.WorldWidth; }
  std::uint8_t GetEditReady() const { return EditReady; }
  void SetEditReady(std::uint8_t value) { EditReady = value; }
  std::uint8_t GetLinkKind() const { return LinkKind; }
  void SetLinkKind(std::uint8_t value) { LinkKind = value; }
  TPoint GetLinkPoint() const { return LinkPoint; }
  void SetLinkPoint(const TPoint& point) { LinkPoint = point; }

  // The text cell (see TTextCell::BoundRect).
  TRect GetBoundRect() const { return Cell.BoundRect(this->Location, this->Orientation, this->Mirror); }
  // The cell, holding the link point too when the text is linked.
  TRect GetBoundRectWithLink() const;
  // Nothing for (0, 0); else moves the anchor and clears the edit flag.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void MirrorShift(TPoint& point) const { Cell.MirrorShift(point, this->Orientation); }
  void DrawLinkLine(platform::Canvas& canvas, const TSchPCBView& view) const {
    DrawDottedLink(canvas, view, this->Location, LinkPoint);
  }

 protected:
  void AssignMeasured(const TMeasuredText& source) {
    Cell = source.Cell;
    EditReady = source.EditReady;
    LinkKind = source.LinkKind;
    LinkPoint = source.LinkPoint;
  }
  // The anchor shifted across when mirrored, the string painted and measured, then the
  // link line while linked and selected.
  void PaintOnScreen(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, const TRect& box,
                     const TTextString& string);

  TTextCell Cell;
  std::uint8_t EditReady = 0;  // the next click opens the in-place editor
  std::uint8_t LinkKind = 0;   // 0 free; 3 a component's designator or comment
  TPoint LinkPoint{0, 0};      // the owning component's location
};

template <class Base>
TRect TMeasuredText<Base>::GetBoundRectWithLink() const {
  const TRect box = GetBoundRect();
  return LinkKind != 0 ? IncludePoint(box, LinkPoint) : box;
}

template <class Base>
void TMeasuredText<Base>::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  this->Location = Offset(this->Location, dx, dy);
  EditReady = 0;
}

template <class Base>
void TMeasuredText<Base>::PaintOnScreen(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                                        const TRect& box, const TTextString& string) {
  TPoint anchor = this->Location;
  if (this->Mirror == 1) MirrorShift(anchor);
  PaintTextOnScreen(canvas, view, *this, mode, box, anchor, string, Cell);
  if (LinkKind != 0 && this->Selected == 1) DrawLinkLine(canvas, view);
}

}  // namespace schematic
