/*
 * Does the font set-up, painting and measuring for text shapes, along with the small string
 * helpers they use. Both paint paths start from the canvas's own font, overlay the stored face and
 * style through FaceOf, set the size and select the result; WriteString then turns that font and
 * draws the string with its overlines. The screen path ends by measuring into the caller's
 * TTextCell, whose extents BoundRect and MirrorShift later turn into a box, so a box reflects the
 * last screen draw. The print path leaves the cell alone.
 */
#include "schematic/model/TextShape.h"

#include <vector>

#include "schematic/model/SchFontFaces.h"

namespace schematic {

namespace {

constexpr std::int32_t kOverlineWidth = 100000;  // world units

// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> chars;
  std::size_t i = 0;
  while (i < text.size()) {
    // Bytes of the form 10xxxxxx continue a character, so the two bytes C3 A9 become one entry.
    // Cutting between them would measure half a character.
    std::size_t next = i + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    chars.push_back(text.substr(i, next - i));
    i = next;
  }
  return chars;
}

// A line over every character that a backslash follows, walking the marked text in
// its reading direction from the cell's top-left corner.
void DrawOverlines(platform::Canvas& canvas, const TSchPCBView& view, std::int32_t orientation,
                   platform::CanvasPoint start, std::string_view marked) {
  // For the marked text "A\B" the walk measures A, sees the backslash behind it and draws a line
  // over A, skips the backslash, and stops at B.
  canvas.SetPenWidth(view.ToScreenLength(kOverlineWidth));
  const std::vector<std::string_view> chars = Characters(marked);
  platform::CanvasPoint at = start;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // A mark takes no room, because the painted string does not contain it.
    if (chars[i] == "\\") continue;
    // Nothing follows the last character, so it cannot be marked and need not be measured.
    if (i + 1 == chars.size()) break;
    const std::int32_t w = canvas.TextExtent(chars[i]).Width;
    platform::CanvasPoint to = at;
    // Screen Y grows downwards, so text turned by 90 degrees runs towards smaller Y.
    switch (orientation) {
      case 90: to.Y -= w; break;
      case 180: to.X -= w; break;
      case 270: to.Y += w; break;
      default: to.X += w; break;
    }
    if (chars[i + 1] == "\\") {
      canvas.MoveTo(at.X, at.Y);
      canvas.LineTo(to.X, to.Y);
    }
    // Advances past unmarked characters too, which keeps later lines above their own characters.
    at = to;
  }
  // Back to the one-pixel width that WriteString set.
  canvas.SetPenWidth(1);
}

// Pen and brush in the colour, transparent background, the font turned by the
// orientation; the string, and its overlines, when the size shows.
void WriteString(platform::Canvas& canvas, const TSchPCBView& view, const TTextShape& shape,
                 platform::CanvasPoint s, const TTextString& string) {
  SetBrush(canvas, shape.GetColor(), platform::BrushStyle::Solid);
  SetPen(canvas, shape.GetColor(), platform::PenStyle::Solid, 1);
  canvas.SetBkMode(platform::BkMode::Transparent);
  // The font already selected is only turned here, so callers must select theirs with its size
  // first.
  platform::CanvasFont font = canvas.GetFont();
  // Font angles are in tenths of a degree: 90 becomes 900.
  font.Escapement = shape.GetOrientation() * 10;
  font.Orientation = shape.GetOrientation() * 10;
  canvas.SetFont(font);
  // Text too small to fill a pixel is left out, though the pen, brush and turned font stay set on
  // the canvas.
  if (view.ToScreenLength(shape.GetSize()) <= 0) return;
  canvas.TextOut(s.X, s.Y, string.String);
  if (string.HasOverlines) DrawOverlines(canvas, view, shape.GetOrientation(), s, string.Marked);
}

}  // namespace

platform::CanvasFont FaceOf(const platform::Canvas& canvas, const platform::CanvasFont& textFont) {
  // Whatever is not overwritten below, such as size, colour and pixels per inch, remains the
  // canvas's; callers set what they need.
  platform::CanvasFont font = canvas.GetFont();
  font.Pitch = textFont.Pitch;
  font.Charset = textFont.Charset;
  font.Name = MeasuringFace(textFont.Name);
  font.Style = textFont.Style;
  return font;
}

// Bytes outside A to Z pass unchanged, so accented letters match only in the same case.
std::string FoldedText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// An empty pattern is found in every text.
bool ContainsText(std::string_view text, std::string_view pattern) {
  return FoldedText(text).find(FoldedText(pattern)) != std::string::npos;
}

// Without a NUL, find gives npos and substr keeps the whole value.
std::string UpToNul(std::string_view value) { return std::string(value.substr(0, value.find('\0'))); }

platform::CanvasFont DefaultTextFont() {
  platform::CanvasFont font;
  font.Name = "Times New Roman";
  font.Charset = 50;
  font.Pitch = platform::FontPitch::Default;
  font.Color = kBlack;
  return font;
}

void TTextShape::InitTextFields() {
  InitFlags();
  Font = DefaultTextFont();
  FontId = 0;
  Size = 1000000;
  Location = {0, 0};
  Orientation = 0;
  Mirror = 0;
  Color = kBlue;
  HorizontalJustification = 0;
  VerticalJustification = 2;
}

void TTextShape::AssignTextFields(const TTextShape& source) {
  TBaseShape::Assign(&source);
  FontId = source.FontId;
  Color = source.Color;
  Font = source.Font;
  Size = source.Size;
  HorizontalJustification = source.HorizontalJustification;
  VerticalJustification = source.VerticalJustification;
  Location = source.Location;
  Mirror = source.Mirror;
  Orientation = source.Orientation;
}

// Moves the anchor by the cell's extent along X, which is the height once the text stands upright.
// At orientation 0, an anchor at X 5000000 with width 2000000 moves to 3000000, so the text then
// ends where it would have begun. Other angles leave the point alone.
void TTextCell::MirrorShift(TPoint& point, std::int32_t orientation) const {
  switch (orientation) {
    case 0: point = Offset(point, -WorldWidth, 0); break;
    case 90: point = Offset(point, -WorldHeight, 0); break;
    case 180: point = Offset(point, WorldWidth, 0); break;
    case 270: point = Offset(point, WorldHeight, 0); break;
    default: break;
  }
}

// At orientation 0 the cell hangs below the anchor, as world Y grows upwards. Width 2000000 and
// height 1000000 at (0, 0) span X 0 to 2000000 and Y -1000000 to 0; at 90 the extents swap, giving
// X 0 to 1000000 and Y 0 to 2000000.
TRect TTextCell::BoundRect(const TPoint& location, std::int32_t orientation, std::uint8_t mirror) const {
  TPoint p = location;
  if (mirror == 1) MirrorShift(p, orientation);
  const std::int32_t w = WorldWidth, h = WorldHeight;
  TRect box;
  switch (orientation) {
    case 90: box = NormalizedRect(p, Offset(p, h, w)); break;
    case 180: box = NormalizedRect(p, Offset(p, -w, h)); break;
    case 270: box = NormalizedRect(p, Offset(p, -h, -w)); break;
    default: box = NormalizedRect(p, Offset(p, w, -h)); break;
  }
  // A cell not measured yet has zero extents, and would otherwise give a box without area.
  return WidenZeroSize(box);
}

// The canvas must already hold the text's font at its drawn size, since the extent comes from
// whatever is selected.
void TTextCell::Measure(const platform::Canvas& canvas, const TSchPCBView& view, std::string_view text) {
  const platform::CanvasSize extent = canvas.TextExtent(text);
  PixelHeight = extent.Height;
  PixelWidth = extent.Width;
  WorldWidth = platform::ClampToInt32(platform::Round(view.ToWorldLength(PixelWidth)));
  WorldHeight = platform::ClampToInt32(platform::Round(view.ToWorldLength(PixelHeight)));
}

// Drops each backslash wherever it stands: "R\S\T" becomes "RST" and returns true. The previous
// content of stripped is lost.
bool StripOverlineMarks(std::string_view text, std::string& stripped) {
  stripped.clear();
  bool had = false;
  for (const char c : text) {
    if (c == '\\')
      had = true;
    else
      stripped += c;
  }
  return had;
}

void PaintTextOnScreen(platform::Canvas& canvas, const TSchPCBView& view, const TTextShape& shape,
                       std::uint8_t mode, const TRect& box, const TPoint& anchor, const TTextString& string,
                       TTextCell& cell) {
  platform::CanvasFont font = FaceOf(canvas, shape.GetFont());
  font.PixelsPerInch = shape.GetFont().PixelsPerInch;
  font.Color = shape.GetColor();
  font.SetSize(view.ToScreenLength(shape.GetSize()));
  // Selected ahead of the mode test because the closing measurement needs it even when no string
  // is painted.
  canvas.SetFont(font);
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    SetPen(canvas, kBlack, platform::PenStyle::Solid, 1);
    DrawBoxPolygon(canvas, view, box);
  } else {
    if (mode == kModeNormal || mode == kModeHatch) WriteString(canvas, view, shape, ScreenPoint(view, anchor), string);
    // Painted after the string, so the hatch lies over it.
    if (shape.GetSelected() == 1) {
      SetBrush(canvas, kWhite, platform::BrushStyle::DiagCross);
      SetPen(canvas, kSelectionColor, platform::PenStyle::Solid, 1);
      DrawBoxPolygon(canvas, view, box);
    }
  }
  // Runs in every mode. The box used above came from the caller, so new extents show up in the
  // next box asked for.
  cell.Measure(canvas, view, string.String);
}

void PrintText(platform::Canvas& canvas, const TSchPCBView& view, const TTextShape& shape,
               const TTextString& string) {
  canvas.SetBkMode(platform::BkMode::Transparent);
  platform::CanvasFont font = FaceOf(canvas, shape.GetFont());
  font.Color = shape.GetFont().Color;
  std::int32_t pixels = view.ToScreenLength(shape.GetSize());
  // FaceOf left the canvas's pixels per inch in font. With 192 in the shape's font and 96 on the
  // canvas, 20 pixels become 40. The zero test prevents a division by zero, and the wide type
  // keeps the product from overflowing before the clamp.
  if (font.PixelsPerInch != shape.GetFont().PixelsPerInch && font.PixelsPerInch != 0)
    pixels = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(pixels) *
                                                    shape.GetFont().PixelsPerInch / font.PixelsPerInch));
  font.SetSize(pixels);
  canvas.SetFont(font);
  WriteString(canvas, view, shape, ScreenPoint(view, shape.GetLocation()), string);
}

// The dotted pen stays on the canvas, so whatever draws next must set its own.
void DrawDottedLink(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& from, const TPoint& to) {
  SetPen(canvas, kBlack, platform::PenStyle::Dot, 1);
  const platform::CanvasPoint a = ScreenPoint(view, from), b = ScreenPoint(view, to);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
}

}  // namespace schematic
