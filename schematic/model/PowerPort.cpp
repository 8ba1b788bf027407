/*
 * Draws a power port and keeps its parts in place. Draw skips a port outside the draw window,
 * prepares the canvas and hands over to one routine per style, which lays the figure out as if the
 * orientation were 0 and lets FigurePoint turn it about Location. The styles with text also place
 * the name while drawing, from its measured size, and GetBoundRect reads that placed name back, so
 * their box follows the last draw. Location anchors the figure, the mark and the node, and
 * SetLocation moves all of them together.
 */
#include "schematic/model/PowerPort.h"

#include "platform/Numerics.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBasePowerPort::Init() {
  Location = {0, 0};
  NameText.SetText("NoName");
  NameText.SetSize(500000);
  NameText.SetFont(DefaultTextFont());
  Style = kSignalGround;
  Color = 128;
  Orientation = 0;
}

// The early return means that only a real change recolours the name: straight after Init,
// SetColor(128) does nothing and the name keeps the colour it has.
void TBasePowerPort::SetColor(platform::TColor value) {
  if (value == Color) return;
  Color = value;
  NameText.SetColor(value);
}

void TBasePowerPort::Assign(const TBasePowerPort* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  Style = source->Style;
  Color = source->Color;
  Location = source->Location;
  NameText.Assign(&source->NameText);
  FontId = source->FontId;
  Orientation = source->Orientation;
}

TPowerPort::TPowerPort() {
  Node.Init();
  Node.SetVisible(0);
  Node.SetColor(255);
  Node.SetOwnerKind(TJunction::kOwnerPowerPort);
}

// The mark and the node hold their own copies of the point, so changing Location alone would leave
// them behind. The name is not moved here; MoveBy shifts it and DrawName places it afresh.
void TPowerPort::SetLocation(const TPoint& point) {
  Location = point;
  Mark.SetLocation(point);
  Node.SetLocation(point);
}

void TPowerPort::SetStylePen(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  canvas.SetPenWidth(view.ToScreenLength(100000));
  if (mode == kModeBlack) {
    // Passing the current brush style back keeps the clear brush that Draw has set, so closed
    // figures stay outlines in black mode too.
    SetBrush(canvas, kBlack, canvas.GetBrushStyle());
    canvas.SetPenColor(kBlack);
  } else {
    canvas.SetPenColor(Color + (mode == kModeHatch ? 1 : 0));
  }
}

// dx runs along the stem and dy across it, in world units; the turn comes before the conversion to
// the screen. At orientation 90, for example, the offset (1000000, 0) lands 1000000 above
// Location.
platform::CanvasPoint TPowerPort::FigurePoint(const TSchPCBView& view, std::int32_t dx, std::int32_t dy) const {
  return ScreenPoint(view, TurnQuarter(Offset(Location, dx, dy), Location, Orientation));
}

void TPowerPort::FigureLine(platform::Canvas& canvas, const TSchPCBView& view, std::int32_t x1, std::int32_t y1,
                            std::int32_t x2, std::int32_t y2) const {
  const platform::CanvasPoint a = FigurePoint(view, x1, y1);
  const platform::CanvasPoint b = FigurePoint(view, x2, y2);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
}

// along is the name's distance from Location at 0 and 180, along90 the one at 90 and 270. The
// offsets treat the name's location as its left top corner, with y growing upwards. For a name
// 600000 wide and 400000 high, the values from DrawBar give (1333333, 200000) at 0, (-300000,
// 1400000) at 90, (-1933333, 200000) at 180 and (-300000, -1000000) at 270.
void TPowerPort::DrawName(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                          std::uint8_t textFlag, std::int32_t along, std::int32_t along90,
                          std::uint8_t fullHeight90) {
  const std::int32_t th = NameText.GetWorldHeight(), tw = NameText.GetWorldWidth();
  TPoint offset{0, 0};
  switch (Orientation) {
    case 0: offset = {along, th / 2}; break;
    // With fullHeight90 at 1 the name's lower edge rests on along90; otherwise the name is centred
    // on it.
    case 90: offset = {-tw / 2, along90 + (fullHeight90 == 1 ? th : th / 2)}; break;
    case 180: offset = {-along - tw, th / 2}; break;
    case 270: offset = {-tw / 2, -along90}; break;
    default: break;
  }
  // At another orientation the name is still drawn, but where it already stands.
  if (Orientation == 0 || Orientation == 90 || Orientation == 180 || Orientation == 270)
    NameText.SetLocation(Offset(Location, offset.X, offset.Y));
  NameText.Draw(canvas, view, 0, textFlag, mode);
}

void TPowerPort::DrawCircle(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                            std::uint8_t textFlag) {
  SetStylePen(canvas, view, mode);
  FigureLine(canvas, view, 0, 0, 1000000, 0);
  // A circle of 450000 whose left edge meets the stem's end.
  const std::int32_t r = view.ToScreenLength(450000);
  // Only the centre is turned. A circle looks the same in each orientation, so its box can be
  // built directly on the screen axes.
  const platform::CanvasPoint c = FigurePoint(view, 1450000, 0);
  canvas.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
  // 1900000 is the far side of the circle, 1450000 + 450000.
  DrawName(canvas, view, mode, textFlag, 1900000, 1900000, 0);
}

void TPowerPort::DrawArrow(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                           std::uint8_t textFlag) {
  SetStylePen(canvas, view, mode);
  FigureLine(canvas, view, 0, 0, 500000, 0);
  // The first point lies in the middle of the base, so the four points outline a triangle with its
  // tip at 1300000, where the name begins.
  const platform::CanvasPoint head[] = {FigurePoint(view, 500000, 0), FigurePoint(view, 500000, 250000),
                                        FigurePoint(view, 1300000, 0), FigurePoint(view, 500000, -250000)};
  canvas.Polygon(head);
  DrawName(canvas, view, mode, textFlag, 1300000, 1300000, 1);
}

void TPowerPort::DrawBar(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t textFlag) {
  SetStylePen(canvas, view, mode);
  FigureLine(canvas, view, 0, 0, 1000000, 0);
  FigureLine(canvas, view, 1000000, 500000, 1000000, -500000);
  // Beside the bar the name keeps a gap of 333333; above or below it, the name starts at the bar
  // itself.
  DrawName(canvas, view, mode, textFlag, 1333333, 1000000, 1);
}

void TPowerPort::DrawWave(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                          std::uint8_t textFlag) {
  SetStylePen(canvas, view, mode);
  FigureLine(canvas, view, 0, 0, 500000, 0);
  // This has to follow the stem, which takes the full width. The division drops the remainder, so
  // a width of 7 becomes 2.
  canvas.SetPenWidth(canvas.GetPenWidth() / 3);
  // The two arc boxes share the corner (500000, 0), the stem's end: one reaches back and to the
  // positive side, the other forward and to the negative side, which gives the S shape.
  const platform::CanvasPoint a1 = FigurePoint(view, 100000, 250000), a2 = FigurePoint(view, 500000, 0);
  const platform::CanvasPoint a3 = FigurePoint(view, 500000, 0), a4 = FigurePoint(view, 100000, 250000);
  canvas.Arc(a1.X, a1.Y, a2.X, a2.Y, a3.X, a3.Y, a4.X, a4.Y);
  const platform::CanvasPoint b1 = FigurePoint(view, 500000, 0), b2 = FigurePoint(view, 900000, -250000);
  const platform::CanvasPoint b3 = FigurePoint(view, 500000, 0), b4 = FigurePoint(view, 900000, -250000);
  canvas.Arc(b1.X, b1.Y, b2.X, b2.Y, b3.X, b3.Y, b4.X, b4.Y);
  DrawName(canvas, view, mode, textFlag, 1000000, 500000, 1);
}

void TPowerPort::DrawPowerGround(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  SetStylePen(canvas, view, mode);
  FigureLine(canvas, view, 0, 0, 1000000, 0);
  // Each pair is a distance along the stem and half a bar's length: every bar stands 333333
  // further out and is 300000 shorter on either side.
  static constexpr std::int32_t kBars[4][2] = {
      {1000000, 1000000}, {1333333, 700000}, {1666666, 400000}, {1999999, 100000}};
  for (const auto& bar : kBars) FigureLine(canvas, view, bar[0], bar[1], bar[0], -bar[1]);
}

void TPowerPort::DrawSignalGround(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  SetStylePen(canvas, view, mode);
  FigureLine(canvas, view, 0, 0, 500000, 0);
  const platform::CanvasPoint head[] = {FigurePoint(view, 500000, 0), FigurePoint(view, 500000, 700000),
                                        FigurePoint(view, 1000000, 0), FigurePoint(view, 500000, -700000)};
  canvas.Polygon(head);
}

void TPowerPort::DrawEarth(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  SetStylePen(canvas, view, mode);
  FigureLine(canvas, view, 0, 0, 1000000, 0);
  FigureLine(canvas, view, 1000000, 1000000, 1000000, -1000000);
  // Each tooth slants by 250000 to the negative side, so the last one ends at -1250000, beyond the
  // bar's end at -1000000. This is why kEarthBox is wider on one side.
  for (const std::int32_t y : {1000000, 0, -1000000}) FigureLine(canvas, view, 1000000, y, 2000000, y - 250000);
}

void TPowerPort::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode,
                      std::uint8_t textFlag) {
  // Before the first draw the name has not been placed by DrawName, so a box built from it cannot
  // decide whether to skip the port.
  if (DrawnOnce == 1 && !IsInDrawWindow(GetBoundRect(0))) return;
  // The style routines change only the pen's width and colour and rely on the solid style, clear
  // brush and copy mode set here.
  SetPen(canvas, canvas.GetPenColor(), platform::PenStyle::Solid, 1);
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  canvas.SetPenMode(platform::PenMode::Copy);
  switch (Style) {
    case kCircle: DrawCircle(canvas, view, mode, textFlag); break;
    case kArrow: DrawArrow(canvas, view, mode, textFlag); break;
    case kBar: DrawBar(canvas, view, mode, textFlag); break;
    case kWave: DrawWave(canvas, view, mode, textFlag); break;
    case kPowerGround: DrawPowerGround(canvas, view, mode); break;
    case kSignalGround: DrawSignalGround(canvas, view, mode); break;
    case kEarth: DrawEarth(canvas, view, mode); break;
    default: break;
  }
  Node.Draw(canvas, view, 0, kModeNormal, connection);
  // This comes after the figure because GetBoundRect needs the name where DrawName has just put
  // it.
  if (mode == kModeHatch || Selected == 1) DrawSelectionBox(canvas, view, GetBoundRect(0));
  DrawnOnce = 1;
}

TRect TPowerPort::GetBoundRect(std::uint8_t withMark) const {
  const std::int32_t x = Location.X, y = Location.Y;
  const TRect t = NameText.GetBoundRect();
  TRect box{0, 0, 0, 0};
  // The box runs from Location to the far edge of the name. half is the figure's reach across the
  // stem plus a margin: 450000 + 30000 for the circle, 250000 + 30000 for arrow and wave, 500000 +
  // 50000 for the bar.
  auto textStyle = [&](std::int32_t half) {
    switch (Orientation) {
      case 0: box = {x, y + half, t.Right, y - half}; break;
      case 90: box = {t.Left, t.Top, t.Right, y}; break;
      case 180: box = {t.Left, y + half, x, y - half}; break;
      case 270: box = {t.Left, y, t.Right, t.Bottom}; break;
      default: break;
    }
  };
  // Boxes of the figures without text, as (left, top, right, bottom) offsets per orientation.
  auto figure = [&](const std::int32_t (&r)[4][4]) {
    // k picks the table row, so the rows must stay in the order 0, 90, 180, 270. A signal ground
    // at (2000000, 3000000) turned to 90 gets the box (950000, 4050000, 3050000, 3000000).
    const int k = Orientation == 0 ? 0 : Orientation == 90 ? 1 : Orientation == 180 ? 2 : Orientation == 270 ? 3 : -1;
    if (k < 0) return;
    box = {x + r[k][0], y + r[k][1], x + r[k][2], y + r[k][3]};
  };
  static constexpr std::int32_t kPowerGroundBox[4][4] = {{0, 1050000, 2500000, -1050000},
                                                         {-1050000, 2500000, 1050000, 0},
                                                         {-2500000, 1050000, 0, -1050000},
                                                         {-1050000, 0, 1050000, -2500000}};
  static constexpr std::int32_t kSignalGroundBox[4][4] = {{0, 1050000, 1050000, -1050000},
                                                          {-1050000, 1050000, 1050000, 0},
                                                          {-1050000, 1050000, 0, -1050000},
                                                          {-1050000, 0, 1050000, -1050000}};
  static constexpr std::int32_t kEarthBox[4][4] = {{0, 1050000, 2050000, -1300000},
                                                   {-1050000, 2050000, 1300000, 0},
                                                   {-2050000, 1300000, 0, -1000000},
                                                   {-1300000, 0, 1050000, -2050000}};
  switch (Style) {
    case kCircle: textStyle(480000); break;
    case kArrow:
    case kWave: textStyle(280000); break;
    case kBar: textStyle(550000); break;
    case kPowerGround: figure(kPowerGroundBox); break;
    case kSignalGround: figure(kSignalGroundBox); break;
    case kEarth: figure(kEarthBox); break;
    default: break;
  }
  return withMark == 1 ? UniteRects(box, Mark.GetBoundRect()) : box;
}

bool TPowerPort::Snap(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t snapFlag) const {
  switch (kind) {
    case 1: case 5: case 6: case 41: case 43: case 46: case 47: case 48: break;
    default: return false;
  }
  return SnapToPoint(point, Location, distance, snapFlag) == 1;
}

// SetLocation leaves the name alone, so it is shifted by the same step here; that keeps the box
// right without waiting for a draw.
void TPowerPort::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  SetLocation(Offset(Location, dx, dy));
  NameText.MoveBy(dx, dy);
}

void TPowerPort::Rotate(const TPoint& center, std::int32_t angle) {
  SetLocation(RotatedPoint(Location, center, angle));
  Orientation += angle;
  // For example, 270 turned by 90 gives 360 and wraps to 0. DrawName and GetBoundRect match only
  // the exact values 0, 90, 180 and 270.
  if (Orientation >= 360) Orientation %= 360;
}

// The null test is repeated because the base's own return would not stop the reads from source
// below.
void TPowerPort::Assign(const TPowerPort* source) {
  if (source == nullptr) return;
  TBasePowerPort::Assign(source);
  Attach = source->Attach;
  Mark.Assign(&source->Mark);
  Node.Assign(&source->Node);
  Visited = source->Visited;
}

}  // namespace schematic
