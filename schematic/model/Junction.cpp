/*
 * Moves, snaps and draws junction dots, each with a cross-shaped electrical mark, and keeps the
 * lists of objects that touch a junction. Location and marked state exist twice, in the junction
 * and in its mark; SetLocation and SetMarked write both, and moving and rotating go through
 * SetLocation, so the two stay in step. Code that writes the junction's fields directly has to
 * update the mark itself, as Init and Assign do.
 */
#include "schematic/model/Junction.h"

#include "geometry/GeoBasic.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {

// Half the pen width below, so the bounding box also covers the outer half of the thick lines.
constexpr std::int32_t kMarkMargin = 40000;
constexpr std::int32_t kMarkPenWidth = 80000;

// Y grows upwards, so Top is the larger value: a half of 150000 around (0,0) gives Top 150000 and
// Bottom -150000. The sums are made in 64 bits and clamped, so a point near the 32-bit limit does
// not wrap round.
TRect BoxAround(const TPoint& p, std::int64_t half) {
  using platform::ClampToInt32;
  return {ClampToInt32(p.X - half), ClampToInt32(p.Y + half), ClampToInt32(p.X + half), ClampToInt32(p.Y - half)};
}

}  // namespace

void TElecMark::Assign(const TElecMark* source) {
  if (source == nullptr) return;
  HalfSize = source->HalfSize;
  Marked = source->Marked;
  Location = source->Location;
}

TRect TElecMark::GetBoundRect() const { return BoxAround(Location, static_cast<std::int64_t>(HalfSize) + kMarkMargin); }

void TElecMark::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  const std::int32_t width = view.ToScreenLength(kMarkPenWidth);
  canvas.SetPenWidth(width);
  // Modes other than black and normal draw the cross in the pen colour already on the canvas.
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    canvas.SetPenColor(kBlack);
    canvas.SetPenStyle(platform::PenStyle::Solid);
  } else if (mode == kModeNormal) {
    canvas.SetPenColor(Marked == 1 ? kRed : kGrey);
    canvas.SetPenStyle(platform::PenStyle::Solid);
  }
  // The plain half size, without the margin: its corners are the end points of the two diagonals.
  const TRect x = BoxAround(Location, HalfSize);
  const platform::CanvasPoint a = ScreenPoint(view, x.Left, x.Top), b = ScreenPoint(view, x.Right, x.Bottom);
  const platform::CanvasPoint c = ScreenPoint(view, x.Right, x.Top), d = ScreenPoint(view, x.Left, x.Bottom);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
  canvas.MoveTo(c.X, c.Y);
  canvas.LineTo(d.X, d.Y);
  // The cross is already drawn, so this only sets the pen and brush that the next drawing finds.
  if (mode == kModeHatch) {
    SetPen(canvas, kGreen, platform::PenStyle::DashDotDot, width);
    canvas.SetBrushStyle(platform::BrushStyle::Clear);
  }
}

void TBaseJunction::Init() {
  InitFlags();
  SetLocation({0, 0});
  SizeIndex = 0;
  Color = kMaroon;
  Marked = 0;
  Mark.SetMarked(0);
}

void TBaseJunction::SetLocation(const TPoint& point) {
  // Returns without touching the mark, which relies on the mark already being at the same point.
  if (point == Location) return;
  Location = point;
  Mark.SetLocation(point);
}

void TBaseJunction::SetMarked(std::uint8_t value) {
  if (value == Marked) return;
  Marked = value;
  Mark.SetMarked(value);
}

void TBaseJunction::Assign(const TBaseJunction* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  Color = source->Color;
  SizeIndex = source->SizeIndex;
  Location = source->Location;
  Marked = source->Marked;
  Mark.Assign(&source->Mark);
}

// Index 2 gives a radius of 450000. An index of 4 or more is stored, but the radius stays as it
// was.
void TJunction::SetSizeIndex(std::uint8_t value) {
  static constexpr std::int32_t kRadii[] = {150000, 300000, 450000, 900000};
  SizeIndex = value;
  if (value < 4) Radius = kRadii[value];
}

// A new list of touching objects has to be added here, in ShareTouching and in TouchCount.
void TJunction::ClearTouching() {
  Wires.clear();
  Buses.clear();
  Pins.clear();
  SheetEntries.clear();
  NoERCs.clear();
  BusEntries.clear();
  NetLabels.clear();
  Ports.clear();
  PowerPorts.clear();
  TouchGroup = 0;
}

void TJunction::ShareTouching(const TJunction& other) {
  Wires = other.Wires;
  Buses = other.Buses;
  Pins = other.Pins;
  SheetEntries = other.SheetEntries;
  NoERCs = other.NoERCs;
  BusEntries = other.BusEntries;
  NetLabels = other.NetLabels;
  Ports = other.Ports;
  PowerPorts = other.PowerPorts;
  TouchGroup = other.TouchGroup;
}

std::int32_t TJunction::TouchCount() const {
  const std::size_t count = Wires.size() + Buses.size() + Pins.size() + SheetEntries.size() + NoERCs.size() +
                            BusEntries.size() + NetLabels.size() + Ports.size() + PowerPorts.size();
  return static_cast<std::int32_t>(count);
}

void TJunction::Assign(const TJunction* source) {
  if (source == nullptr) return;
  TBaseJunction::Assign(source);
  // Copied rather than derived from the size index, since an index of 4 or more does not determine
  // the radius. The touching lists are not copied here.
  Radius = source->Radius;
  OwnerKind = source->OwnerKind;
}

std::uint8_t SnapToPoint(TPoint& point, const TPoint& target, std::int32_t distance, std::uint8_t useDistance) {
  const std::int32_t d = useDistance == 1 ? distance : 0;
  // A negative distance is refused before the cast below, which would turn -1 into 4294967295 and
  // let practically any point snap.
  if (d < 0) return 0;
  if (IsGapofTwoPointLowerThanDistance(point.X, point.Y, target.X, target.Y, static_cast<std::uint32_t>(d)) == 0)
    return 0;
  // The caller's point changes only on success; a return of 0 leaves it as it was.
  point = target;
  return 1;
}

std::uint8_t TJunction::Snap(TPoint& point, std::int32_t distance, std::uint8_t useDistance) const {
  return SnapToPoint(point, Location, distance, useDistance);
}

TRect TJunction::GetBoundRect(std::uint8_t withMark) const {
  const TRect dot = BoxAround(Location, Radius);
  return withMark == 1 ? UniteRects(dot, Mark.GetBoundRect()) : dot;
}

void TJunction::MoveBy(std::int32_t dx, std::int32_t dy) { SetLocation(Offset(Location, dx, dy)); }

void TJunction::Rotate(const TPoint& center, std::int32_t angle) { SetLocation(TurnQuarter(Location, center, angle)); }

void TJunction::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::int32_t extra, std::uint8_t mode,
                     std::uint8_t markPath) const {
  // With markPath 1 the cross is drawn first, whatever Visible says. A junction with an owner ends
  // there, and one without goes on to its dot even when not visible. Otherwise the dot needs
  // Visible 1.
  if (markPath == 1) {
    Mark.Draw(canvas, view, mode);
    if (OwnerKind != kOwnerNone) return;
  } else if (Visible != 1) {
    return;
  }
  const platform::CanvasPoint c = ScreenPoint(view, Location);
  // Held in 64 bits so that adding extra cannot overflow. Only black mode adds it.
  std::int64_t r = Radius;
  if (mode == kModeBlack) {
    canvas.SetBrushColor(kBlack);
    canvas.SetPenColor(kBlack);
    r += extra;
  } else if (mode == kModeNormal) {
    canvas.SetPenColor(Color);
    canvas.SetBrushColor(Color);
  }
  canvas.SetPenMode(platform::PenMode::Copy);
  canvas.SetPenWidth(1);
  canvas.SetBrushStyle(platform::BrushStyle::Solid);
  canvas.SetPenStyle(platform::PenStyle::Solid);
  const std::int32_t rr = view.ToScreenLength(static_cast<double>(r));
  canvas.Ellipse(c.X - rr, c.Y - rr, c.X + rr, c.Y + rr);
  // The frame goes around the dot alone, without the mark, and is left out in the other modes.
  if (Selected == 1 && mode == kModeNormal) {
    SetPen(canvas, kGreen, platform::PenStyle::DashDotDot, 1);
    canvas.SetBrushStyle(platform::BrushStyle::DiagCross);
    DrawBoxRectangle(canvas, view, GetBoundRect(0));
  }
}

}  // namespace schematic
