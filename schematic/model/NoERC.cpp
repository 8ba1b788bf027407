/*
 * Keeps a cross-shaped marker at one point and draws it in its own colour, or in black for the
 * black mode. The connection node holds a second copy of the location, so MoveBy and Rotate both
 * go through TNoERC::SetLocation to keep the two equal. One box serves both to skip drawing
 * outside the window and to frame a selected marker.
 */
#include "schematic/model/NoERC.h"

#include "platform/Numerics.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBaseNoERC::Init() {
  InitFlags();
  Color = 255;
  Location = {0, 0};
}

void TBaseNoERC::Assign(const TBaseNoERC* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  Location = source->Location;
  Color = source->Color;
}

void TNoERC::Init() {
  TBaseNoERC::Init();
  HalfSize = 400000;
  Node.Init();
  Node.SetLocation(Location);
  Node.SetOwnerKind(TJunction::kOwnerNoERC);
}

void TNoERC::SetLocation(const TPoint& point) {
  Location = point;
  Node.SetLocation(point);
}

void TNoERC::Assign(const TNoERC* source) {
  if (source == nullptr) return;
  TBaseNoERC::Assign(source);
  for (int i = 0; i < 3; ++i) Reserved[i] = source->Reserved[i];
  Node.Assign(&source->Node);
  Visited = source->Visited;
}

// The extra 40000 is half the 80000 pen width used in Draw, so the stroke is covered as well. At
// (0, 0) with half size 400000 the box reaches 440000 each way. Sums are 64-bit and clamped.
TRect TNoERC::GetBoundRect() const {
  const std::int64_t s = static_cast<std::int64_t>(HalfSize) + 40000;
  return TRect{platform::ClampToInt32(Location.X - s), platform::ClampToInt32(Location.Y + s),
               platform::ClampToInt32(Location.X + s), platform::ClampToInt32(Location.Y - s)};
}

// Other kinds return before SnapToPoint, leaving the point as it was.
bool TNoERC::Snap(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t snapFlag) const {
  if (kind != 43 && kind != 44 && kind != 46) return false;
  return SnapToPoint(point, Location, distance, snapFlag) == 1;
}

void TNoERC::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  const TRect box = GetBoundRect();
  if (!IsInDrawWindow(box)) return;
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    // The black pen has a fixed width of 10, while the coloured one follows the zoom.
    SetPen(canvas, kBlack, platform::PenStyle::Solid, 10);
  } else {
    SetPen(canvas, Color, platform::PenStyle::Solid, view.ToScreenLength(80000));
  }
  // The strokes end at the bare half size, inside the box: a to b falls from top left to bottom
  // right, c to d from top right to bottom left.
  const std::int32_t s = HalfSize;
  const platform::CanvasPoint a = ScreenPoint(view, Offset(Location, -s, s));
  const platform::CanvasPoint b = ScreenPoint(view, Offset(Location, s, -s));
  const platform::CanvasPoint c = ScreenPoint(view, Offset(Location, s, s));
  const platform::CanvasPoint d = ScreenPoint(view, Offset(Location, -s, -s));
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
  canvas.MoveTo(c.X, c.Y);
  canvas.LineTo(d.X, d.Y);
  if (mode == kModeHatch || (Selected == 1 && mode == kModeNormal)) DrawSelectionBox(canvas, view, box);
}

void TNoERC::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  SetLocation(Offset(Location, dx, dy));
}

void TNoERC::Rotate(const TPoint& center, std::int32_t angle) { SetLocation(RotatedPoint(Location, center, angle)); }

}  // namespace schematic
