/*
 * Models a component pin as a line from its location to an end point at the body, with a
 * designator text, a name text, a type arrow, a mark and a junction. The end point and text
 * positions are derived: SetLength computes them from location, orientation, length and text
 * sizes, and the location setters, Rotate and Flip all end up there. Code that changes the
 * orientation or a text directly has to run SetLength again. Drawing sets the pen first, which
 * also culls the pin, and leaves the selection frame to the end.
 */
#include "schematic/model/Pin.h"

#include <algorithm>
#include <string>

#include "geometry/LineGeometry.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {

using platform::ClampToInt32;

constexpr std::int32_t kPinTextSize = 500000;
constexpr std::int32_t kPinPenWidth = 100000;
constexpr std::int32_t kLabelHitWidth = 600000;
constexpr std::int32_t kArrowLength = 750000;
constexpr std::int32_t kArrowHalfWidth = 200000;
// The second triangle runs from 1600000 to 850000 back from the end point, so it is 750000 long
// like the first one and leaves a gap of 100000 behind it.
constexpr std::int32_t kSecondArrowTip = 1600000;
constexpr std::int32_t kSecondArrowBase = 850000;

// Callers compute in 64 bits and clamp here, so a pin near the edge of the range stops at the
// limit and does not wrap round.
TPoint At(std::int64_t x, std::int64_t y) { return {ClampToInt32(x), ClampToInt32(y)}; }

void SetUpPinText(TText& text, const TPoint& location) {
  text.Init();
  text.SetText("1");
  text.SetSize(kPinTextSize);
  text.SetLocation(location);
}

// The extents a pin places its text by, in world units from the text's own size, so
// that the placement is the same at every zoom and before the first draw: the size
// high and three fifths of it for each shown character (overline marks left out).
struct TPinTextExtent {
  std::int64_t Height = 0;
  std::int64_t Width = 0;
};

TPinTextExtent PinTextExtent(const TText& text) {
  std::string shown;
  StripOverlineMarks(text.GetText(), shown);
  // A negative size counts as 0. At size 500000 a character is 300000 wide, so "ABC" measures
  // 900000.
  const std::int64_t size = std::max<std::int64_t>(text.GetSize(), 0);
  return {size, size * 3 / 5 * static_cast<std::int64_t>(shown.size())};
}

// The unit step from the location toward the body; (0, 0) for another orientation.
void Direction(std::int32_t orientation, std::int64_t& ux, std::int64_t& uy) {
  ux = orientation == 0 ? 1 : orientation == 180 ? -1 : 0;
  uy = orientation == 90 ? 1 : orientation == 270 ? -1 : 0;
}

}  // namespace

void TBasePin::Init() {
  InitFlags();
  Hidden = 0;
  Location = {0, 0};
  Orientation = 0;
  Color = kBlack;
  ElectricalType = kPassive;
  InsideSymbol = 0;
  InsideEdgeSymbol = 0;
  OutsideEdgeSymbol = 0;
  OutsideSymbol = 0;
  Description.clear();
  ConnectTo.clear();
  ConnectToUsed = 0;
  SetUpPinText(NameText, {0, 200000});
  SetUpPinText(DesignatorText, {1000000, 200000});
  // Must come last: it needs the location, orientation and texts set above, and it replaces the
  // two text locations just given.
  SetLength(3000000);
}

void TBasePin::SetLocation(const TPoint& point) {
  const std::int32_t dx = ClampToInt32(static_cast<std::int64_t>(point.X) - Location.X);
  const std::int32_t dy = ClampToInt32(static_cast<std::int64_t>(point.Y) - Location.Y);
  Location = point;
  // For the four right angles SetLength places the texts afresh anyway; for another orientation it
  // leaves them alone, and this shift is what keeps them with the pin.
  NameText.MoveBy(dx, dy);
  DesignatorText.MoveBy(dx, dy);
  SetLength(Length);
}

// Texts are set only at 0 or 90, never upside down. At 180 and 270 the text would therefore run
// back over the pin, so its width is subtracted from the anchor. For a pin at (0, 0) of length
// 3000000 with both texts "1" at size 500000, orientation 0 puts the designator at (1500000,
// 500000) and the name at (3250000, 250000); orientation 180 puts them at (-1800000, 500000) and
// (-3550000, 250000).
void TBasePin::SetLength(std::int32_t length) {
  Length = length;
  const std::int64_t x = Location.X, y = Location.Y, l = length;
  const TPinTextExtent name = PinTextExtent(NameText), number = PinTextExtent(DesignatorText);
  const std::int64_t hn = name.Height, wn = name.Width, hd = number.Height, wd = number.Width;
  const auto place = [](TText& text, std::int32_t orientation, const TPoint& anchor) {
    text.SetOrientation(orientation);
    text.SetLocation(anchor);
  };
  switch (Orientation) {
    case 0:
      EndPoint = At(x + l, y);
      place(DesignatorText, 0, At((2 * x + l) / 2, y + hd));
      place(NameText, 0, At(x + l + hn / 2, y + hn / 2));
      break;
    case 90:
      EndPoint = At(x, y + l);
      place(DesignatorText, 90, At(x - hd, y + l / 2));
      place(NameText, 90, At(x - hn / 2, y + l + hn / 2));
      break;
    case 180:
      EndPoint = At(x - l, y);
      place(DesignatorText, 0, At((2 * x - l) / 2 - wd, y + hd));
      place(NameText, 0, At(x - l - wn - hn / 2, y + hn / 2));
      break;
    case 270:
      EndPoint = At(x, y - l);
      place(DesignatorText, 90, At(x - hd, (2 * y - l) / 2 - wd));
      place(NameText, 90, At(x - hn / 2, y - l - wn - hn / 2));
      break;
    default:
      EndPoint = Location;
      break;
  }
}

void TBasePin::Assign(const TBasePin* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  Hidden = source->Hidden;
  Location = source->Location;
  Orientation = source->Orientation;
  Color = source->Color;
  ElectricalType = source->ElectricalType;
  InsideSymbol = source->InsideSymbol;
  InsideEdgeSymbol = source->InsideEdgeSymbol;
  OutsideEdgeSymbol = source->OutsideEdgeSymbol;
  OutsideSymbol = source->OutsideSymbol;
  Description = source->Description;
  NameText.Assign(&source->NameText);
  DesignatorText.Assign(&source->DesignatorText);
  ConnectTo = source->ConnectTo;
  ConnectToUsed = source->ConnectToUsed;
  // Runs after the orientation and both texts are copied, since it measures them. The end point is
  // not copied but follows from this call.
  SetLength(source->Length);
}

void TPin::Init() {
  TBasePin::Init();
  ShowHidden = 0;
  SetMarked(0);
  Mark.SetMarked(0);
  Junction.SetVisible(0);
  Junction.SetColor(kRed);
  Junction.SetOwnerKind(TJunction::kOwnerPin);
  // The base Init writes Location directly, so the junction and the mark have to be brought to it
  // here.
  Junction.SetLocation(Location);
  Mark.SetLocation(Location);
  PartNumber = 1;
}

void TPin::SetMarked(std::uint8_t value) {
  Marked = value;
  Mark.SetMarked(value);
}

// The junction and the mark sit on the pin's location, so a move that goes round this method would
// leave them behind.
void TPin::SetLocation(const TPoint& point) {
  TBasePin::SetLocation(point);
  Junction.SetLocation(Location);
  Mark.SetLocation(Location);
}

void TPin::Assign(const TPin* source) {
  if (source == nullptr) return;
  TBasePin::Assign(source);
  PartNumber = source->PartNumber;
  Marked = source->Marked;
  AttachedSegmentId = source->AttachedSegmentId;
  AttachedWireId = source->AttachedWireId;
  Netted = source->Netted;
  ShowHidden = source->ShowHidden;
  OwnerComponentId = source->OwnerComponentId;
  OwnerDesignator = source->OwnerDesignator;
  Reported = source->Reported;
  Mark.Assign(&source->Mark);
  Junction.Assign(&source->Junction);
}

void TPin::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  SetLocation(Offset(Location, dx, dy));
}

void TPin::Rotate(const TPoint& center, std::int32_t angle) {
  const TPoint location = TurnQuarter(Location, center, angle);
  // Changed before SetLocation, which places the end point and texts by the new orientation. 270 +
  // 180 = 450 becomes 90.
  Orientation += angle;
  if (Orientation >= 360) Orientation -= 360;
  SetLocation(location);
}

void TPin::Flip(const TPoint& center, std::uint8_t mode) {
  if (mode > 1) return;
  const TPoint location = FlippedPoint(Location, center, mode);
  SetLocation(location);
  // A pin lying along the mirrored direction has to point the other way: flipped left to right,
  // orientation 0 becomes 180, while a pin at 90 is just moved. The half turn is about the pin's
  // new location, so that point stays put.
  const bool across = mode == 0 ? (Orientation == 0 || Orientation == 180) : (Orientation == 90 || Orientation == 270);
  if (across) Rotate(location, 180);
}

std::uint8_t TPin::HitTest(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t useDistance) const {
  const std::int32_t d = useDistance == 1 ? distance : 0;
  // Kind 7 accepts a hit along the whole line, taken as 600000 wide; other kinds accept just the
  // location end.
  if (kind == 7)
    return CheckPointInLineOfWidth(&point, Location.X, Location.Y, EndPoint.X, EndPoint.Y, kLabelHitWidth, 0, d) != 0
               ? 1
               : 0;
  return SnapToPoint(point, Location, distance, useDistance);
}

// The box runs from the location past the end point by twice the designator's width, and across
// the line by one text height on the designator's side and half a height on the other. At (0, 0),
// orientation 0, length 3000000 and designator "1" of size 500000, it spans 0 to 3600000 across
// and -250000 to 500000 upward.
TRect TPin::GetBoundRect(std::uint8_t withMark) const {
  const std::int64_t x = Location.X, y = Location.Y, l = Length;
  const TPinTextExtent number = PinTextExtent(DesignatorText);
  const std::int64_t hd = number.Height, wd = number.Width;
  const auto c = [](std::int64_t v) { return ClampToInt32(v); };
  TRect box;
  switch (Orientation) {
    case 0: box = {Location.X, c(y + hd), c(x + l + 2 * wd), c(y - hd / 2)}; break;
    case 90: box = {c(x - hd), c(y + l + 2 * wd), c(x + hd / 2), Location.Y}; break;
    case 180: box = {c(x - l - 2 * wd), c(y + hd), Location.X, c(y - hd / 2)}; break;
    case 270: box = {c(x - hd), Location.Y, c(x + hd / 2), c(y - l - 2 * wd)}; break;
    default: box = {Location.X, Location.Y, Location.X, Location.Y}; break;
  }
  box = WidenZeroSize(box);
  return withMark == 1 ? UniteRects(box, Mark.GetBoundRect()) : box;
}

bool TPin::SetLinePen(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  // False tells the caller to draw nothing; the canvas has not been touched at that point.
  if (!IsInDrawWindow(GetBoundRect(0))) return false;
  if (mode == kModeBlack) {
    canvas.SetBrushColor(kBlack);
    canvas.SetPenColor(Color);
  } else if (mode == kModeNormal) {
    canvas.SetPenColor(Color);
  } else if (mode == kModeHatch) {
    // Taken from the pen the canvas holds at this moment, so the colour depends on what was drawn
    // before.
    canvas.SetPenColor(canvas.GetPenColor() + 1);
  }
  canvas.SetPenWidth(view.ToScreenLength(kPinPenWidth));
  return true;
}

void TPin::DrawLine(platform::Canvas& canvas, const TSchPCBView& view) const {
  const platform::CanvasPoint a = ScreenPoint(view, Location), b = ScreenPoint(view, EndPoint);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
}

void TPin::DrawTypeArrow(platform::Canvas& canvas, const TSchPCBView& view) const {
  // Relies on the order of the type codes: those above kOutPut get no arrow.
  if (ElectricalType > kOutPut) return;
  std::int64_t ux, uy;
  Direction(Orientation, ux, uy);
  if (ux == 0 && uy == 0) return;
  const std::int64_t ex = EndPoint.X, ey = EndPoint.Y;
  // A triangle with its tip `tip` back from the end point and its base `base` back,
  // 400000 wide, across the pin's line.
  const auto triangle = [&](std::int64_t tip, std::int64_t base) {
    // (-uy, ux) is the pin's direction turned by 90 degrees, so the base corners lie on either
    // side of the line whichever way the pin points.
    const std::int64_t bx = ex - base * ux, by = ey - base * uy;
    const platform::CanvasPoint points[] = {
        ScreenPoint(view, At(ex - tip * ux, ey - tip * uy)),
        ScreenPoint(view, At(bx - kArrowHalfWidth * uy, by + kArrowHalfWidth * ux)),
        ScreenPoint(view, At(bx + kArrowHalfWidth * uy, by - kArrowHalfWidth * ux))};
    canvas.Polygon(points);
  };
  SetPen(canvas, Color, platform::PenStyle::Solid, 1);
  canvas.SetBrushColor(kWhite);
  // With the end point at 3000000 and orientation 0, an output arrow has its tip at 2250000 and
  // points away from the body. The others have their tip at 3000000, and kIO adds a second one
  // with its tip at 1400000, facing the opposite way.
  if (ElectricalType == kOutPut) {
    triangle(kArrowLength, 0);
    return;
  }
  triangle(0, kArrowLength);
  if (ElectricalType == kIO) triangle(kSecondArrowTip, kSecondArrowBase);
}

void TPin::DrawSelectionFrame(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (!IsShown() || !(mode == kModeHatch || (mode == kModeNormal && Selected == 1))) return;
  SetPen(canvas, kGreen, platform::PenStyle::Dot, 1);
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  DrawBoxRectangle(canvas, view, GetBoundRect(0));
  // Put back to solid so that the dotted style does not carry over to whatever is drawn next.
  canvas.SetPenStyle(platform::PenStyle::Solid);
}

void TPin::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t printPath, std::uint8_t mode,
                std::uint8_t drawMark) {
  if (!SetLinePen(canvas, view, mode)) return;
  if (IsShown()) {
    // Has to follow SetLinePen directly, because the texts and the arrow may change the pen.
    DrawLine(canvas, view);
    if (DesignatorText.GetVisible() == 1) DesignatorText.Draw(canvas, view, 0, printPath, kModeNormal);
    if (NameText.GetVisible() == 1) NameText.Draw(canvas, view, 1, printPath, kModeNormal);
    DrawTypeArrow(canvas, view);
  }
  // Outside the shown test, so a hidden pin still displays its mark and its junction.
  if (drawMark == 1) Mark.Draw(canvas, view, kModeNormal);
  if (Junction.GetVisible() == 1) Junction.Draw(canvas, view, 0, kModeNormal, 0);
  DrawSelectionFrame(canvas, view, mode);
}

void TPin::DrawOutline(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                       std::uint8_t markPath) const {
  // The lighter form of Draw: no texts and no mark, and the junction is called without checking
  // its visible flag here.
  if (!SetLinePen(canvas, view, mode)) return;
  if (IsShown()) {
    DrawLine(canvas, view);
    DrawTypeArrow(canvas, view);
  }
  Junction.Draw(canvas, view, 0, kModeNormal, markPath);
  DrawSelectionFrame(canvas, view, mode);
}

}  // namespace schematic
