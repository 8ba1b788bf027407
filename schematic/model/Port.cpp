/*
 * Computes and draws a banner-shaped port from its location, end point, orientation and length.
 * The base setters keep these four in step along the quarter-turn axes, and the derived class also
 * carries the node, the mark and the six-point outline with them. Some setters leave the outline
 * and the name position stale, so Draw rebuilds both before using them. The order of setter calls
 * matters in moves and turns, because one setter can change what the next one reads.
 */
#include "schematic/model/Port.h"

#include <cstdlib>

#include "platform/Numerics.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {

constexpr platform::TColor kMaroonText = 0x000080;   // RGB(128, 0, 0)
constexpr platform::TColor kLightYellow = 0x80FFFF;  // RGB(255, 255, 128)

// The unit step along a quarter-turn orientation; (0, 0) for any other.
TPoint UnitStep(std::int32_t orientation) {
  // Only these exact values count: 360 or -90 also gives (0, 0), which callers read as "no axis,
  // leave the geometry alone".
  switch (orientation) {
    case 0: return {1, 0};
    case 90: return {0, 1};
    case 180: return {-1, 0};
    case 270: return {0, -1};
    default: return {0, 0};
  }
}

// a + k * step, held at the ends of the 32-bit range.
TPoint Along(const TPoint& a, const TPoint& step, std::int64_t k) {
  // The 64-bit k makes the product and the sum 64-bit, so the clamp sees the true value rather
  // than a wrapped one.
  return {platform::ClampToInt32(a.X + step.X * k), platform::ClampToInt32(a.Y + step.Y * k)};
}

}  // namespace

void TBasePort::Init() {
  FillColor = kLightYellow;
  BorderColor = kMaroonText;
  NameText.SetText("Port");
  NameText.SetColor(kMaroonText);
  NameText.SetFont(DefaultTextFont());
  NameText.SetSize(500000);
  IOType = kIOInPut;
  Alignment = 1;
  Style = 2;
  Location = {0, 0};
  EndPoint = {3000000, 0};
  Orientation = 0;
  Length = 0;
}

// With location (100, 200), orientation 180 and length 50 the end point becomes (50, 200). Without
// a quarter-turn orientation it stays where it is.
void TBasePort::PlaceEndPoint() {
  const TPoint u = UnitStep(Orientation);
  if (u == TPoint{0, 0}) return;
  EndPoint = Along(Location, u, Length);
}

void TBasePort::SetLength(std::int32_t length) {
  if (length == Length) return;
  Length = length;
  PlaceEndPoint();
}

// The value is stored even when it is no quarter turn, but then the end point and the name keep
// their state. At 180 the name gets orientation 0, so it does not stand upside down.
void TBasePort::SetOrientation(std::int32_t orientation) {
  Orientation = orientation;
  if (UnitStep(orientation) == TPoint{0, 0}) return;
  PlaceEndPoint();
  NameText.SetOrientation(orientation == 90 || orientation == 270 ? orientation : 0);
}

void TBasePort::SetLocation(const TPoint& point) {
  if (point == Location) return;
  // Must come before Location is overwritten, since the shift is taken from the old location to
  // the new one.
  EndPoint = MovedWith(EndPoint, Location, point);
  Location = point;
}

// Only the distance along the axis counts, without its sign: from (0, 0) at orientation 0, an end
// point of (-300, 40) gives length 300. The orientation is not adjusted, and without a quarter
// turn the length is kept.
void TBasePort::SetEndPoint(const TPoint& point) {
  if (point == EndPoint) return;
  EndPoint = point;
  if (Orientation == 0 || Orientation == 180)
    Length = platform::ClampToInt32(std::llabs(static_cast<std::int64_t>(EndPoint.X) - Location.X));
  else if (Orientation == 90 || Orientation == 270)
    Length = platform::ClampToInt32(std::llabs(static_cast<std::int64_t>(EndPoint.Y) - Location.Y));
}

void TBasePort::Assign(const TBasePort* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  Style = source->Style;
  Alignment = source->Alignment;
  IOType = source->IOType;
  BorderColor = source->BorderColor;
  FillColor = source->FillColor;
  Length = source->Length;
  Location = source->Location;
  EndPoint = source->EndPoint;
  Orientation = source->Orientation;
  NameText.Assign(&source->NameText);
}

TPort::TPort() {
  Node.SetOwnerKind(TJunction::kOwnerPort);
  Node.SetVisible(0);
  Init();
}

void TPort::Init() {
  TBasePort::Init();
  HalfHeight = 500000;
}

void TPort::SetLocation(const TPoint& point) {
  // Taken before the base call, which overwrites Location. The node and the mark are placed even
  // when nothing changed, which brings them back in step with the location.
  const bool changed = point != Location;
  TBasePort::SetLocation(point);
  Node.SetLocation(Location);
  Mark.SetLocation(Location);
  if (changed) UpdateOutline();
}

void TPort::SetEndPoint(const TPoint& point) {
  const bool changed = point != EndPoint;
  TBasePort::SetEndPoint(point);
  if (changed) UpdateOutline();
}

// The points run from the location along one side to the end point and back along the other. For
// an input at (0, 0) with end point (3000000, 0) and half height 500000, points 1 and 5 lie at x
// 500000 and points 2 and 4 at x 3000000: a tip at the location and a flat far end.
void TPort::UpdateOutline() {
  if (IOType > kIOBidirectional) return;
  const TPoint u = UnitStep(Orientation);
  const TPoint n{u.Y, -u.X};  // u turned a quarter clockwise
  const std::int64_t h = HalfHeight;
  // a draws the corners in at the end point, b at the location. Both are 0 for an unspecified
  // type, giving a plain rectangle, and both are 1 for a bidirectional one, giving two tips.
  const std::int64_t a = (IOType == kIOOutPut || IOType == kIOBidirectional) ? 1 : 0;
  const std::int64_t b = (IOType == kIOInPut || IOType == kIOBidirectional) ? 1 : 0;
  const TPoint& p = Location;
  const TPoint& e = EndPoint;
  Outline[0] = p;
  Outline[1] = Along(Along(p, n, h), u, b * h);
  Outline[2] = Along(Along(e, n, h), u, -a * h);
  Outline[3] = e;
  Outline[4] = Along(Along(e, n, -h), u, -a * h);
  Outline[5] = Along(Along(p, n, -h), u, b * h);
  // The across-axis coordinate of P5 comes from the end point.
  if (u.X != 0)
    Outline[5].Y = platform::ClampToInt32(static_cast<std::int64_t>(e.Y) - n.Y * h);
  else
    Outline[5].X = platform::ClampToInt32(static_cast<std::int64_t>(e.X) - n.X * h);
}

// Worked out from the two ends, not from Outline, so it is right even when the outline is stale.
TRect TPort::GetBoundRect(std::uint8_t withMark) const {
  const std::int64_t h = HalfHeight;
  const TPoint& p = Location;
  const TPoint& e = EndPoint;
  TRect box;
  if (p == e) {
    box = {platform::ClampToInt32(p.X - h), platform::ClampToInt32(p.Y + h), platform::ClampToInt32(p.X + h),
           platform::ClampToInt32(p.Y - h)};
  } else if (Orientation == 0 || Orientation == 180) {
    // At 180 the end point lies left of the location, so the corners need sorting.
    box = NormalizedRect({p.X, platform::ClampToInt32(e.Y - h)}, {e.X, platform::ClampToInt32(p.Y + h)});
  } else {
    box = NormalizedRect({platform::ClampToInt32(p.X - h), p.Y}, {platform::ClampToInt32(p.X + h), e.Y});
  }
  return withMark == 1 ? UniteRects(box, Mark.GetBoundRect()) : box;
}

bool TPort::Snap(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t snapFlag) const {
  switch (kind) {
    case 1: case 2: case 5: case 6: case 41: case 43: case 46: case 47: case 48: break;
    default: return false;
  }
  // Only the connection point attracts; the far end is not tested.
  return SnapToPoint(point, Location, distance, snapFlag) == 1;
}

void TPort::PlaceName() {
  const std::int32_t px = Location.X, py = Location.Y, L = Length, h = HalfHeight;
  const std::int32_t th = NameText.GetWorldHeight(), tw = NameText.GetWorldWidth();
  // Depth of the tip at the location, which the name has to clear; 0 when that end is flat.
  const std::int32_t i = (IOType == kIOInPut || IOType == kIOBidirectional) ? h : 0;
  const std::int32_t a = Alignment;
  TPoint anchor = NameText.GetLocation();
  switch (Orientation) {
    case 0:
      anchor.Y = py + th / 2;
      // With px 0, length 3000000, text width 1000000 and h 500000, the name starts at 1000000
      // centred, 500000 left-aligned and 1500000 right-aligned.
      anchor.X = a == 0 ? px + L / 2 - tw / 2 : a == 1 ? px + h : px + L - tw - h;
      break;
    case 90:
      anchor.X = px - th / 2;
      anchor.Y = a == 0 ? py + L / 2 - th / 2 : a == 2 ? py + L - tw - i : py + i;
      NameText.SetOrientation(90);
      break;
    case 180:
      anchor.Y = py + th / 2;
      anchor.X = a == 0 ? px - L / 2 - tw / 2 : a == 1 ? px - tw - i : px + i - L;
      break;
    case 270:
      anchor.X = px + th / 2;
      anchor.Y = a == 0 ? py + th / 2 - L / 2 : a == 2 ? py - L + tw + i : py - i;
      NameText.SetOrientation(270);
      break;
    default: return;
  }
  NameText.SetLocation(anchor);
}

void TPort::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode,
                 std::uint8_t textFlag) {
  if (!IsInDrawWindow(GetBoundRect(0))) return;
  // Needed here because SetIOType, SetLength and SetOrientation do not refresh the outline.
  UpdateOutline();
  platform::CanvasPoint points[6];
  for (int k = 0; k < 6; ++k) points[k] = ScreenPoint(view, Outline[k]);
  canvas.SetBkMode(platform::BkMode::Transparent);
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    canvas.SetPenColor(kBlack);
  } else {
    canvas.SetPenColor(BorderColor + (mode == kModeHatch ? 1 : 0));
    SetBrush(canvas, FillColor, platform::BrushStyle::Solid);
  }
  canvas.SetPenWidth(1);
  canvas.SetPenMode(platform::PenMode::Copy);
  canvas.Polygon(points);
  Node.Draw(canvas, view, 0, kModeNormal, connection);
  if (mode == kModeHatch || (Selected == 1 && mode == kModeNormal)) DrawSelectionBox(canvas, view, GetBoundRect(0));
  // Placed just before drawing, so that changes of text, length, alignment or type since the last
  // draw take effect.
  PlaceName();
  NameText.Draw(canvas, view, 0, textFlag, mode);
}

void TPort::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // Saved before SetLocation, which already carries the end point along; offsetting EndPoint
  // afterwards would move it twice. The setters do not touch the name, so it is moved separately.
  const TPoint end = Offset(EndPoint, dx, dy);
  SetLocation(Offset(Location, dx, dy));
  SetEndPoint(end);
  NameText.MoveBy(dx, dy);
}

// Both points are turned from the old values first, because SetOrientation and SetLocation each
// shift EndPoint. SetEndPoint comes last to put the turned end in place, and needs the new
// orientation to measure the length along the right axis. An orientation of 270 turned by 180
// gives 450, stored as 90.
void TPort::Rotate(const TPoint& center, std::int32_t angle) {
  const TPoint location = RotatedPoint(Location, center, angle);
  const TPoint end = RotatedPoint(EndPoint, center, angle);
  std::int32_t orientation = Orientation + angle;
  if (orientation >= 360) orientation %= 360;
  SetOrientation(orientation);
  SetLocation(location);
  SetEndPoint(end);
}

// The outline is not copied; it keeps its former points until something rebuilds it, as Draw does.
void TPort::Assign(const TPort* source) {
  if (source == nullptr) return;
  TBasePort::Assign(source);
  Attach = source->Attach;
  Mark.Assign(&source->Mark);
  Node.Assign(&source->Node);
  HalfHeight = source->HalfHeight;
  ListText = source->ListText;
  SecondText = source->SecondText;
  Visited = source->Visited;
}

}  // namespace schematic
