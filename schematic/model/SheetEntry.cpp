/*
 * Models a sheet entry, an arrow-shaped outline on the edge of a sheet symbol, with its name,
 * connection node and selection mark. Location is the point on the edge from which the rest is
 * derived, and SetLocation keeps the node and the mark on it. Draw skips an entry outside the
 * window, rebuilds the outline, paints it, then places the name at the outline's inner end. The
 * side sets the direction and the IO type decides which ends are pointed.
 */
#include "schematic/model/SheetEntry.h"

#include "platform/Numerics.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {

constexpr platform::TColor kEntryMaroonText = 0x000080;
constexpr platform::TColor kEntryLightYellow = 0x80FFFF;

// The step from the edge into the symbol (u) and across it (m) by side.
void SideSteps(std::uint8_t side, TPoint& u, TPoint& m) {
  // With y up, an entry on the top edge steps down into the symbol. A side number beyond the four
  // is treated as the bottom. The sign of m only reverses the order of the outline's points, since
  // the shape is symmetric about its axis.
  switch (side) {
    case kSideLeft: u = {1, 0}; m = {0, 1}; break;
    case kSideRight: u = {-1, 0}; m = {0, 1}; break;
    case kSideTop: u = {0, -1}; m = {-1, 0}; break;
    default: u = {0, 1}; m = {1, 0}; break;
  }
}

// The sums are made in 64 bits and then clamped, so a point near the edge of the 32-bit range
// stops at the limit and does not wrap to the other side.
TPoint Step(const TPoint& a, const TPoint& u, std::int64_t ku, const TPoint& m, std::int64_t km) {
  return {platform::ClampToInt32(a.X + u.X * ku + m.X * km), platform::ClampToInt32(a.Y + u.Y * ku + m.Y * km)};
}

}  // namespace

void TBaseSheetEntry::Init() {
  InitFlags();
  NameText.SetText("SheetEntry");
  platform::CanvasFont font = DefaultTextFont();
  font.Color = kRed;
  NameText.SetFont(font);
  NameText.SetSize(150000);
  NameText.SetColor(kEntryMaroonText);
  TextColor = kEntryMaroonText;
  Position = 1;
  IOType = kIOUnspecified;
  BorderColor = kEntryMaroonText;
  FillColor = kEntryLightYellow;
  Side = kSideRight;
  FontId = 0;
}

// Location is written directly, without moving a node or mark; TSheetEntry::Assign copies those
// itself.
void TBaseSheetEntry::Assign(const TBaseSheetEntry* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  Position = source->Position;
  IOType = source->IOType;
  Location = source->Location;
  TextColor = source->TextColor;
  BorderColor = source->BorderColor;
  FillColor = source->FillColor;
  Side = source->Side;
  NameText.Assign(&source->NameText);
  FontId = source->FontId;
}

TSheetEntry::TSheetEntry() {
  Node.SetOwnerKind(TJunction::kOwnerSheetEntry);
  Init();
}

// Location is read here, not set, so the node and mark land on whatever position the entry already
// has.
void TSheetEntry::Init() {
  TBaseSheetEntry::Init();
  Length = 600000;
  HalfHeight = 300000;
  Node.SetLocation(Location);
  Node.SetVisible(0);
  Mark.SetLocation(Location);
}

// Move an entry through here, as MoveBy and Rotate do: writing Location alone would leave the node
// and mark behind. The outline follows at the next UpdateOutline.
void TSheetEntry::SetLocation(const TPoint& point) {
  Location = point;
  Mark.SetLocation(point);
  Node.SetLocation(point);
}

// Setting a pulls points 1 and 5 inward to make the edge end pointed; b does the same with points
// 2 and 4 at the inner end. An output on the left at (0, 0) with length 600000 and half height
// 300000 gives (0, 0), (300000, 300000), (1200000, 300000), (1200000, 0) and the mirrored lower
// points. A type above kIOBidirectional keeps the previous points.
void TSheetEntry::UpdateOutline() {
  if (IOType > kIOBidirectional) return;
  TPoint u, m;
  SideSteps(Side, u, m);
  const std::int64_t L = Length, H = HalfHeight;
  const std::int64_t a = (IOType == kIOOutPut || IOType == kIOBidirectional) ? 1 : 0;
  const std::int64_t b = (IOType == kIOInPut || IOType == kIOBidirectional) ? 1 : 0;
  const TPoint& q = Location;
  Outline[0] = q;
  Outline[1] = Step(q, u, a * H, m, H);
  Outline[2] = Step(q, u, L + 2 * H - b * H, m, H);
  Outline[3] = Step(q, u, L + 2 * H, m, 0);
  Outline[4] = Step(q, u, L + 2 * H - b * H, m, -H);
  Outline[5] = Step(q, u, a * H, m, -H);
}

// Works from Location, not from Outline, so it holds before UpdateOutline has run. The IO type
// does not matter, as each arrow form fits the same box: L + 2H deep and 2H across, with the
// larger y as Top.
TRect TSheetEntry::GetBoundRect() const {
  const std::int64_t x = Location.X, y = Location.Y, L = Length, H = HalfHeight;
  auto rect = [](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    return TRect{platform::ClampToInt32(l), platform::ClampToInt32(t), platform::ClampToInt32(r),
                 platform::ClampToInt32(b)};
  };
  TRect box;
  switch (Side) {
    case kSideLeft: box = rect(x, y + H, x + L + 2 * H, y - H); break;
    case kSideRight: box = rect(x - L - 2 * H, y + H, x, y - H); break;
    case kSideTop: box = rect(x - H, y, x + H, y - L - 2 * H); break;
    default: box = rect(x - H, y + L + 2 * H, x + H, y); break;
  }
  box = UniteRects(box, NameText.GetBoundRect());
  if (Selected == 1) box = UniteRects(box, Mark.GetBoundRect());
  return WidenZeroSize(NormalizedRect({box.Left, box.Top}, {box.Right, box.Bottom}));
}

void TSheetEntry::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode,
                       std::uint8_t textFlag) {
  if (!IsInDrawWindow(GetBoundRect())) return;
  UpdateOutline();
  platform::CanvasPoint points[6];
  for (int k = 0; k < 6; ++k) points[k] = ScreenPoint(view, Outline[k]);
  // A mode other than black or normal leaves the pen colour and the brush as the canvas had them.
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    canvas.SetPenColor(kBlack);
    canvas.SetPenStyle(platform::PenStyle::Solid);
  } else if (mode == kModeNormal) {
    SetBrush(canvas, FillColor, platform::BrushStyle::Solid);
    canvas.SetPenColor(BorderColor);
  }
  canvas.SetPenMode(platform::PenMode::Copy);
  canvas.SetPenWidth(1);
  canvas.Polygon(points);
  if (mode == kModeHatch || (Selected == 1 && mode == kModeNormal)) {
    SetPen(canvas, kRed, platform::PenStyle::DashDotDot, 1);
    // The clear brush keeps the frame from covering the polygon just painted.
    canvas.SetBrushStyle(platform::BrushStyle::Clear);
    DrawBoxRectangle(canvas, view, GetBoundRect());
  }
  Node.Draw(canvas, view, 0, kModeNormal, connection);
  // Point 3 is the middle of the inner end. The name runs on from there into the symbol, shifted
  // by half its height to centre it: at height 150000 and tip y 0, a left entry's name is placed
  // at y 75000. On the right the text width is subtracted so that the name ends at the tip.
  const TPoint tip = Outline[3];
  const std::int32_t th = NameText.GetWorldHeight(), tw = NameText.GetWorldWidth();
  switch (Side) {
    case kSideLeft:
      NameText.SetLocation({tip.X, tip.Y + th / 2});
      NameText.SetOrientation(0);
      break;
    case kSideRight:
      NameText.SetLocation({tip.X - tw, tip.Y + th / 2});
      NameText.SetOrientation(0);
      break;
    case kSideTop:
      NameText.SetLocation({tip.X + th / 2, tip.Y});
      NameText.SetOrientation(270);
      break;
    case kSideBottom:
      NameText.SetLocation({tip.X - th / 2, tip.Y});
      NameText.SetOrientation(90);
      break;
    default: break;  // a side beyond 3 leaves the name where it is
  }
  NameText.Draw(canvas, view, 0, textFlag, mode);
}

// Only the point on the edge attracts the cursor, not the outline or the name.
bool TSheetEntry::Snap(TPoint& point, std::uint8_t /*kind*/, std::int32_t distance, std::uint8_t snapFlag) const {
  return SnapToPoint(point, Location, distance, snapFlag) == 1;
}

void TSheetEntry::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  SetLocation(Offset(Location, dx, dy));
}

// Only the location turns; Side is kept, so the arrow's direction stays until the side is changed
// separately.
void TSheetEntry::Rotate(const TPoint& center, std::int32_t angle) {
  SetLocation(RotatedPoint(Location, center, angle));
}

// Outline is not copied, as Draw rebuilds it from the copied fields. OwnerId and OwnerDesignator
// are, so the copy names the source's owner until they are set anew.
void TSheetEntry::Assign(const TSheetEntry* source) {
  if (source == nullptr) return;
  TBaseSheetEntry::Assign(source);
  Reserved = source->Reserved;
  Mark.Assign(&source->Mark);
  NetName = source->NetName;
  NameFixed = source->NameFixed;
  Length = source->Length;
  HalfHeight = source->HalfHeight;
  Visited = source->Visited;
  Flagged = source->Flagged;
  OwnerId = source->OwnerId;
  OwnerDesignator = source->OwnerDesignator;
  NamePart = source->NamePart;
  NamePart2 = source->NamePart2;
  Node.Assign(&source->Node);
}

}  // namespace schematic
