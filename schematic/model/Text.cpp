#include "schematic/model/Text.h"

#include <vector>

#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchFontFaces.h"

namespace schematic {

namespace {

constexpr std::int32_t kOverlineWidth = 100000;  // world units

// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> chars;
  std::size_t i = 0;
  while (i < text.size()) {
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
  canvas.SetPenWidth(view.ToScreenLength(kOverlineWidth));
  const std::vector<std::string_view> chars = Characters(marked);
  platform::CanvasPoint at = start;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == "\\") continue;
    if (i + 1 == chars.size()) break;
    const std::int32_t w = canvas.TextExtent(chars[i]).Width;
    platform::CanvasPoint to = at;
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
    at = to;
  }
  canvas.SetPenWidth(1);
}

// Pen and brush in the colour, transparent background, the font turned by the
// orientation; the string, and its overlines, when the size shows.
void WriteString(platform::Canvas& canvas, const TSchPCBView& view, const TTextLook& look, platform::CanvasPoint s,
                 std::string_view string, bool hasOverlines, std::string_view marked, std::int32_t pixelSize) {
  SetBrush(canvas, look.Color, platform::BrushStyle::Solid);
  SetPen(canvas, look.Color, platform::PenStyle::Solid, 1);
  canvas.SetBkMode(platform::BkMode::Transparent);
  platform::CanvasFont font = canvas.GetFont();
  font.Escapement = look.Orientation * 10;
  font.Orientation = look.Orientation * 10;
  canvas.SetFont(font);
  if (pixelSize <= 0) return;
  canvas.TextOut(s.X, s.Y, string);
  if (hasOverlines) DrawOverlines(canvas, view, look.Orientation, s, marked);
}

}  // namespace

std::string UpToNul(std::string_view value) { return std::string(value.substr(0, value.find('\0'))); }

platform::CanvasFont DefaultTextFont() {
  platform::CanvasFont font;
  font.Name = "Times New Roman";
  font.Charset = 50;
  font.Pitch = platform::FontPitch::Default;
  font.Color = kBlack;
  return font;
}

void TBaseText::Init() {
  InitFlags();
  Text = "Text";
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

void TBaseText::SetText(std::string_view value) { Text = UpToNul(value); }

void TBaseText::Assign(const TBaseText* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  FontId = source->FontId;
  Color = source->Color;
  Font = source->Font;
  Size = source->Size;
  HorizontalJustification = source->HorizontalJustification;
  VerticalJustification = source->VerticalJustification;
  Location = source->Location;
  Mirror = source->Mirror;
  Orientation = source->Orientation;
  Text = source->Text;
}

void TTextCell::MirrorShift(TPoint& point, std::int32_t orientation) const {
  switch (orientation) {
    case 0: point = Offset(point, -WorldWidth, 0); break;
    case 90: point = Offset(point, -WorldHeight, 0); break;
    case 180: point = Offset(point, WorldWidth, 0); break;
    case 270: point = Offset(point, WorldHeight, 0); break;
    default: break;
  }
}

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
  return WidenZeroSize(box);
}

void TTextCell::Measure(const platform::Canvas& canvas, const TSchPCBView& view, std::string_view text) {
  const platform::CanvasSize extent = canvas.TextExtent(text);
  PixelHeight = extent.Height;
  PixelWidth = extent.Width;
  WorldWidth = platform::ClampToInt32(platform::Round(view.ToWorldLength(PixelWidth)));
  WorldHeight = platform::ClampToInt32(platform::Round(view.ToWorldLength(PixelHeight)));
}

void SetScreenTextFont(platform::Canvas& canvas, const TSchPCBView& view, const TTextLook& look) {
  platform::CanvasFont font = canvas.GetFont();
  font.Pitch = look.Font->Pitch;
  font.Charset = look.Font->Charset;
  font.Name = MeasuringFace(look.Font->Name);
  font.Style = look.Font->Style;
  font.PixelsPerInch = look.Font->PixelsPerInch;
  font.Color = look.Color;
  font.SetSize(view.ToScreenLength(look.Size));
  canvas.SetFont(font);
}

void PaintTextString(platform::Canvas& canvas, const TSchPCBView& view, const TTextLook& look, std::uint8_t mode,
                     std::uint8_t selected, const TRect& box, platform::CanvasPoint s, std::string_view string,
                     bool hasOverlines, std::string_view marked) {
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    SetPen(canvas, kBlack, platform::PenStyle::Solid, 1);
    DrawBoxPolygon(canvas, view, box);
    return;
  }
  if (mode == kModeNormal || mode == kModeHatch)
    WriteString(canvas, view, look, s, string, hasOverlines, marked, view.ToScreenLength(look.Size));
  if (selected == 1) {
    SetBrush(canvas, kWhite, platform::BrushStyle::DiagCross);
    SetPen(canvas, kSelectionColor, platform::PenStyle::Solid, 1);
    DrawBoxPolygon(canvas, view, box);
  }
}

void PrintTextString(platform::Canvas& canvas, const TSchPCBView& view, const TTextLook& look,
                     const TPoint& location, std::string_view string, bool hasOverlines, std::string_view marked) {
  const platform::CanvasPoint s = ScreenPoint(view, location);
  canvas.SetBkMode(platform::BkMode::Transparent);
  platform::CanvasFont font = canvas.GetFont();
  font.Pitch = look.Font->Pitch;
  font.Charset = look.Font->Charset;
  font.Name = MeasuringFace(look.Font->Name);
  font.Color = look.Font->Color;
  font.Style = look.Font->Style;
  std::int32_t pixels = view.ToScreenLength(look.Size);
  if (font.PixelsPerInch != look.Font->PixelsPerInch && font.PixelsPerInch != 0)
    pixels = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(pixels) *
                                                    look.Font->PixelsPerInch / font.PixelsPerInch));
  font.SetSize(pixels);
  canvas.SetFont(font);
  WriteString(canvas, view, look, s, string, hasOverlines, marked, view.ToScreenLength(look.Size));
}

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

void DrawDottedLink(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& from, const TPoint& to) {
  SetPen(canvas, kBlack, platform::PenStyle::Dot, 1);
  const platform::CanvasPoint a = ScreenPoint(view, from), b = ScreenPoint(view, to);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
}

void TText::Assign(const TText* source) {
  if (source == nullptr) return;
  TBaseText::Assign(source);
  Cell = source->Cell;
  EditReady = source->EditReady;
  LinkKind = source->LinkKind;
  OwnerId = source->OwnerId;
  LinkPoint = source->LinkPoint;
}

TRect TText::GetBoundRect() const { return Cell.BoundRect(Location, Orientation, Mirror); }

TRect TText::GetBoundRectWithLink() const {
  const TRect box = GetBoundRect();
  return LinkKind != 0 ? IncludePoint(box, LinkPoint) : box;
}

void TText::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  Location = Offset(Location, dx, dy);
  EditReady = 0;
}

void TText::Rotate(const TPoint& center, std::int32_t angle) {
  EditReady = 0;
  if (angle != 90 && angle != 180 && angle != 270) return;
  Location = TurnQuarter(Location, center, angle);
  Orientation = (Orientation + angle) % 360;
}

void TText::Flip(const TPoint& center, std::uint8_t mode) { Location = FlippedPoint(Location, center, mode); }

void TText::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline, std::uint8_t printPath,
                 std::uint8_t mode) {
  const TRect box = GetBoundRect();
  if (!IsInDrawWindow(box)) return;
  if (printPath != 0) {
    DrawString(canvas, view, overline);
    return;
  }
  if (Visible != 1) return;
  TPoint p = Location;
  if (Mirror == 1) MirrorShift(p);
  std::string stripped;
  const bool hasOverlines = overline == 1 && StripOverlineMarks(Text, stripped);
  const std::string_view string = overline == 1 ? std::string_view(stripped) : std::string_view(Text);
  SetScreenTextFont(canvas, view, Look());
  PaintTextString(canvas, view, Look(), mode, Selected, box, ScreenPoint(view, p), string, hasOverlines, Text);
  Cell.Measure(canvas, view, string);
  if (LinkKind != 0 && Selected == 1) DrawLinkLine(canvas, view);
}

void TText::DrawString(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline) const {
  std::string stripped;
  const bool hasOverlines = overline == 1 && StripOverlineMarks(Text, stripped);
  PrintTextString(canvas, view, Look(), Location, overline == 1 ? std::string_view(stripped) : std::string_view(Text),
                  hasOverlines, Text);
}

void TText::DrawLinkLine(platform::Canvas& canvas, const TSchPCBView& view) const {
  DrawDottedLink(canvas, view, Location, LinkPoint);
}

}  // namespace schematic
