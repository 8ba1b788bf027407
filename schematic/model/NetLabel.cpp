/*
 * Keeps a net name as text at one anchor point and paints it on screen or for output. The
 * connection node and the mark each hold their own copy of the anchor, so moves and turns go
 * through TNetLabel::SetLocation, which sets all three. Draw measures the text and stores its
 * height and width in pixels and world units. GetBoundRect builds its box from those world values,
 * and the next Draw uses that box to decide whether the label meets the window. DrawForOutput is
 * const and leaves the stored extent as it was.
 */
#include "schematic/model/NetLabel.h"

#include "platform/Numerics.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/TextShape.h"

namespace schematic {

namespace {
constexpr platform::TColor kLabelColor = 0x000080;  // RGB(128, 0, 0)
}  // namespace

void TBaseNetLabel::Init() {
  InitFlags();
  // Two colours are kept: Draw writes the text in Color, DrawForOutput in Font.Color. They start
  // out equal.
  Color = kLabelColor;
  Location = {0, 0};
  NetName = "No Name";
  Orientation = 0;
  FontId = 0;
  Font = DefaultTextFont();
  Font.Color = kLabelColor;
  Size = 800000;
}

void TBaseNetLabel::SetNetName(std::string_view value) { NetName = UpToNul(value); }

void TBaseNetLabel::Assign(const TBaseNetLabel* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  Location = source->Location;
  NetName = source->NetName;
  Color = source->Color;
  Orientation = source->Orientation;
  FontId = source->FontId;
  Font = source->Font;
  Size = source->Size;
}

void TNetLabel::Init() {
  TBaseNetLabel::Init();
  Node.Init();
  Node.SetOwnerKind(TJunction::kOwnerNetLabel);
  Node.SetLocation(Location);
  Node.SetVisible(0);
  Mark.SetLocation(Location);
}

// Hides the base's non-virtual setter of the same name. A call through a TBaseNetLabel reference
// would move the text alone and leave node and mark behind.
void TNetLabel::SetLocation(const TPoint& point) {
  Location = point;
  Node.SetLocation(point);
  Mark.SetLocation(point);
}

void TNetLabel::SetConnected(std::uint8_t value) {
  Connected = value;
  Mark.SetMarked(value);
}

// The measured extent is copied too, so a copy of a drawn label has a usable box before its own
// first draw. A null source changes nothing.
void TNetLabel::Assign(const TNetLabel* source) {
  if (source == nullptr) return;
  TBaseNetLabel::Assign(source);
  Attach = source->Attach;
  Connected = source->Connected;
  Mark.Assign(&source->Mark);
  WorldHeight = source->WorldHeight;
  WorldWidth = source->WorldWidth;
  PixelHeight = source->PixelHeight;
  PixelWidth = source->PixelWidth;
  Node.Assign(&source->Node);
  Visited = source->Visited;
}

// World Y grows upward, so the top is the larger Y. The anchor is the corner where the text
// begins, and the box extends from it by orientation. With the anchor at (100, 100), height 20 and
// width 50, orientation 0 gives left 100, top 120, right 150, bottom 100; orientation 90 gives
// left 80, top 150, right 100, bottom 100.
TRect TNetLabel::GetBoundRect(std::uint8_t withMark) const {
  // Measured at a far zoom-out the text's world size reaches the int range: the
  // box is held to it.
  const std::int64_t x = Location.X, y = Location.Y, h = WorldHeight, w = WorldWidth;
  // The sums are formed in 64 bits and clamped only here, so an anchor near the int limit cannot
  // wrap round.
  const auto box4 = [](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return TRect{platform::ClampToInt32(left), platform::ClampToInt32(top), platform::ClampToInt32(right),
                 platform::ClampToInt32(bottom)};
  };
  TRect box{0, 0, 0, 0};
  switch (Orientation) {
    case 0:
    case 360: box = box4(x, y + h, x + w, y); break;
    case 90: box = box4(x - h, y + w, x, y); break;
    case 180: box = box4(x - w, y, x, y - h); break;
    case 270: box = box4(x, y, x + h, y - w); break;
    default: break;
  }
  return withMark == 1 ? UniteRects(box, Mark.GetBoundRect()) : box;
}

void TNetLabel::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode) {
  // Until it has been measured its box is the bare anchor, which no window meets:
  // it is drawn (and measured) whatever the window.
  const bool measured = WorldHeight != 0 || WorldWidth != 0;
  if (measured && !IsInDrawWindow(GetBoundRect(0))) return;
  canvas.SetBkMode(platform::BkMode::Transparent);
  platform::CanvasFont font = FaceOf(canvas, Font);
  font.PixelsPerInch = Font.PixelsPerInch;
  font.Color = Color;
  const std::int32_t pixels = view.ToScreenLength(Size);
  font.SetSize(pixels);
  canvas.SetFont(font);
  // Measured before the angle is put into the font below; height and width are therefore taken
  // along the text's own axes, as GetBoundRect and the hatched box expect.
  const platform::CanvasSize extent = canvas.TextExtent(NetName);
  PixelHeight = extent.Height;
  PixelWidth = extent.Width;
  WorldHeight = platform::ClampToInt32(platform::Round(view.ToWorldLength(PixelHeight)));
  WorldWidth = platform::ClampToInt32(platform::Round(view.ToWorldLength(PixelWidth)));
  platform::CanvasPoint s = ScreenPoint(view, Location);
  const std::int32_t h = PixelHeight, w = PixelWidth;
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    canvas.SetPenColor(kBlack);
  } else {
    canvas.SetPenColor(Font.Color + ((mode == kModeHatch || Selected == 1) ? 1 : 0));
  }
  const std::int32_t o = Orientation == 360 ? 0 : Orientation;
  // TextOut takes the top left corner of the text, while the anchor is its bottom left, so the
  // start moves by one text height, at right angles to the writing. With the anchor at (200, 300)
  // on screen and height 12, orientation 0 starts at (200, 288) and orientation 90 at (188, 300).
  switch (o) {
    case 0: s.Y -= h; break;
    case 90: s.X -= h; break;
    case 180: s.Y += h; break;
    case 270: s.X += h; break;
    default: break;
  }
  // Font angles are in tenths of a degree: 90 becomes 900.
  font.Escapement = o * 10;
  font.Orientation = o * 10;
  canvas.SetFont(font);
  if (pixels > 0) canvas.TextOut(s.X, s.Y, NetName);
  // Callers can change the node through GetNode, so it is hidden again before it is drawn.
  Node.SetVisible(0);
  Node.Draw(canvas, view, 0, kModeNormal, connection);
  if (mode == kModeHatch || (Selected == 1 && mode == kModeNormal)) {
    canvas.SetBrushStyle(platform::BrushStyle::DiagCross);
    SetPen(canvas, Color, platform::PenStyle::Solid, 1);
    // The corner opposite the shifted start. Continuing the example with width 50, orientation 0
    // runs from (200, 288) to (250, 300), and orientation 90 from (188, 300) to (200, 250).
    platform::CanvasPoint far = s;
    switch (o) {
      case 0: far = {s.X + w, s.Y + h}; break;
      case 90: far = {s.X + h, s.Y - w}; break;
      case 180: far = {s.X - w, s.Y - h}; break;
      case 270: far = {s.X - h, s.Y + w}; break;
      default: break;
    }
    canvas.Rectangle(s.X, s.Y, far.X, far.Y);
  }
}

void TNetLabel::DrawForOutput(platform::Canvas& canvas, const TSchPCBView& view) const {
  platform::CanvasFont font = FaceOf(canvas, Font);
  font.Color = Font.Color;
  std::int32_t pixels = view.ToScreenLength(Size);
  // Scales by the label's pixels per inch over those of the canvas font: 20 pixels at 96 against
  // 192 become 10. The zero test guards the division, and the Extended product cannot overflow as
  // an int would.
  if (font.PixelsPerInch != Font.PixelsPerInch && font.PixelsPerInch != 0)
    pixels = platform::ClampToInt32(
        platform::Round(static_cast<platform::Extended>(pixels) * Font.PixelsPerInch / font.PixelsPerInch));
  font.SetSize(pixels);
  canvas.SetFont(font);
  const std::int32_t h = canvas.TextExtent(NetName).Height;
  platform::CanvasPoint s = ScreenPoint(view, Location);
  const std::int32_t o = Orientation == 360 ? 0 : Orientation;
  if (o == 0) s.Y -= h;
  font.Escapement = o * 10;
  font.Orientation = o * 10;
  canvas.SetFont(font);
  if (pixels <= 0) return;
  const std::int32_t x = o == 90 ? s.X - h : o == 270 ? s.X + h : s.X;
  const std::int32_t y = o == 180 ? s.Y + h : s.Y;
  canvas.TextOut(x, y, NetName);
}

void TNetLabel::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  SetLocation(Offset(Location, dx, dy));
}

// One subtraction is enough for a start within 0 to 360: 270 turned by 180 gives 450, stored as
// 90.
void TNetLabel::Rotate(const TPoint& center, std::int32_t angle) {
  if (angle != 90 && angle != 180 && angle != 270) return;
  SetLocation(TurnQuarter(Location, center, angle));
  Orientation += angle;
  if (Orientation >= 360) Orientation -= 360;
}

}  // namespace schematic
