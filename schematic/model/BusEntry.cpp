/*
 * Keeps a straight two-ended segment in step with the junction node and mark at each of its ends,
 * and hit-tests, snaps, draws, moves and turns it. The point setters carry a new position to the
 * node and mark, so changes to an end go through them. The stored step from start to end is
 * refreshed separately: it still holds the old shape after one end is set, and the offset moves
 * use it to bring the other end along.
 */
#include "schematic/model/BusEntry.h"

#include "geometry/AnyAngleRect.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {
// Added on every side of the bounding box, which Draw tests against the window; the default
// entry's box runs from -600000 to 1600000 in X.
constexpr std::int32_t kBoxMargin = 600000;
}  // namespace

void TBaseBusEntry::Init() {
  Color = 0x800000;
  LineWidth = 1;
  StartPoint = {0, 0};
  EndPoint = {1000000, -1000000};
}

void TBaseBusEntry::Assign(const TBaseBusEntry* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  StartPoint = source->StartPoint;
  EndPoint = source->EndPoint;
  Color = source->Color;
  LineWidth = source->LineWidth;
}

TBusEntry::TBusEntry() {
  StartNode.SetOwnerKind(TJunction::kOwnerBusEntry);
  EndNode.SetOwnerKind(TJunction::kOwnerBusEntry);
}

void TBusEntry::Init() {
  TBaseBusEntry::Init();
  // Not a no-op: the base wrote the points directly, so this passes them on to the node and mark.
  SetStartPoint(StartPoint);
  StartNode.SetVisible(0);
  SetEndPoint(EndPoint);
  EndNode.SetVisible(0);
  UpdateOffset();
}

// Leaves OffsetStep alone, so MoveEndToOffset can still rebuild the other end from the old step.
void TBusEntry::SetStartPoint(const TPoint& point) {
  StartPoint = point;
  StartNode.SetLocation(point);
  StartMark.SetLocation(point);
}

void TBusEntry::SetEndPoint(const TPoint& point) {
  EndPoint = point;
  EndNode.SetLocation(point);
  EndMark.SetLocation(point);
}

void TBusEntry::SetStartConnected(std::uint8_t value) {
  StartConnected = value;
  StartMark.SetMarked(value);
}

void TBusEntry::SetEndConnected(std::uint8_t value) {
  EndConnected = value;
  EndMark.SetMarked(value);
}

// Subtracts in 64 bits, since ends at -2000000000 and 2000000000 differ by 4000000000, which is
// clamped to 2147483647.
void TBusEntry::UpdateOffset() {
  OffsetStep = {platform::ClampToInt32(static_cast<std::int64_t>(EndPoint.X) - StartPoint.X),
                platform::ClampToInt32(static_cast<std::int64_t>(EndPoint.Y) - StartPoint.Y)};
}

// With a step of (1000000, -1000000) and the end set to (5000000, 2000000), the start lands on
// (4000000, 3000000). Calling UpdateOffset before this would lose the old shape.
void TBusEntry::MoveStartToOffset() { SetStartPoint(Offset(EndPoint, -OffsetStep.X, -OffsetStep.Y)); }

void TBusEntry::MoveEndToOffset() { SetEndPoint(Offset(StartPoint, OffsetStep.X, OffsetStep.Y)); }

void TBusEntry::Assign(const TBusEntry* source) {
  if (source == nullptr) return;
  TBaseBusEntry::Assign(source);
  OffsetStep = source->OffsetStep;
  StartConnected = source->StartConnected;
  EndConnected = source->EndConnected;
  StartMark.Assign(&source->StartMark);
  EndMark.Assign(&source->EndMark);
  StartAttach = source->StartAttach;
  EndAttach = source->EndAttach;
  Visited = source->Visited;
  StartNode.Assign(&source->StartNode);
  EndNode.Assign(&source->EndNode);
}

TRect TBusEntry::GetBoundRect() const {
  const TRect box = NormalizedRect(StartPoint, EndPoint);
  return TRect{platform::ClampToInt32(static_cast<std::int64_t>(box.Left) - kBoxMargin),
               platform::ClampToInt32(static_cast<std::int64_t>(box.Top) + kBoxMargin),
               platform::ClampToInt32(static_cast<std::int64_t>(box.Right) + kBoxMargin),
               platform::ClampToInt32(static_cast<std::int64_t>(box.Bottom) - kBoxMargin)};
}

bool TBusEntry::HitTest(const TPoint& point, std::int32_t tolerance) const {
  const std::int32_t half = static_cast<std::int32_t>(platform::Round(LineWidthValue(LineWidth) / 2.0L));
  TPoint corners[4];
  LineToAnyAngleRectangle(StartPoint.X, StartPoint.Y, EndPoint.X, EndPoint.Y, half, corners, 3);
  PolygonExtendDistance(corners, 3, tolerance);
  return IsPiontInPolygon(point.X, point.Y, corners, 3) != 0;
}

// The start is tried first, so it wins when both ends accept the point. endNumber is written only
// on success.
bool TBusEntry::Snap(TPoint& point, std::int32_t& endNumber, std::uint8_t kind, std::uint8_t snapFlag,
                     std::int32_t distance) const {
  switch (kind) {
    case 1: case 2: case 6: case 41: case 43: case 46: case 47: case 48: break;
    default: return false;
  }
  if (SnapToPoint(point, StartPoint, distance, snapFlag) == 1) {
    endNumber = 1;
    return true;
  }
  if (SnapToPoint(point, EndPoint, distance, snapFlag) == 1) {
    endNumber = 2;
    return true;
  }
  return false;
}

void TBusEntry::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t startConnection,
                     std::uint8_t endConnection, std::uint8_t mode) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  const std::int32_t width = view.ToScreenLength(LineWidthValue(LineWidth));
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    SetPen(canvas, kBlack, platform::PenStyle::Solid, width);
  } else if (mode == kModeNormal) {
    SetPen(canvas, Color, platform::PenStyle::Solid, width);
  } else if (mode == kModeHatch) {
    SetPen(canvas, kSelectionColor, platform::PenStyle::Solid, width);
  } else {
    // Other modes keep the pen colour and style the caller has set.
    canvas.SetPenWidth(width);
  }
  canvas.SetPenMode(platform::PenMode::Copy);
  const platform::CanvasPoint a = ScreenPoint(view, StartPoint);
  const platform::CanvasPoint b = ScreenPoint(view, EndPoint);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
  StartNode.Draw(canvas, view, 0, kModeNormal, startConnection);
  EndNode.Draw(canvas, view, 0, kModeNormal, endConnection);
  // A selected entry is hatched in normal mode but not in black mode.
  if (mode == kModeHatch || (Selected == 1 && mode == kModeNormal)) {
    // The line's widened outline, hatched.
    SetBrush(canvas, kWhite, platform::BrushStyle::DiagCross);
    // Lets the line's own colour show between the hatch strokes.
    canvas.SetBkMode(platform::BkMode::Transparent);
    canvas.BeginPath();
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
    canvas.EndPath();
    // A bare line encloses no area, so the path must become an outline before it can be filled.
    canvas.WidenPath();
    canvas.FillPath();
  }
}

// Both ends shift alike, so the step stays valid without a refresh.
void TBusEntry::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  SetStartPoint(Offset(StartPoint, dx, dy));
  SetEndPoint(Offset(EndPoint, dx, dy));
}

void TBusEntry::Rotate(const TPoint& center, std::int32_t angle) {
  SetStartPoint(RotatedPoint(StartPoint, center, angle));
  SetEndPoint(RotatedPoint(EndPoint, center, angle));
  // Turning changes the step: a counterclockwise quarter turn makes (1000000, -1000000) into
  // (1000000, 1000000).
  UpdateOffset();
}

}  // namespace schematic
