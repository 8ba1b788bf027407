/*
 * Models a wire or bus as a list of straight segments. Each segment carries a junction node at its
 * start, and the line adds EndNode at the end of the last one, so three segments show four nodes.
 * Methods that move a point have to carry the matching node along, which is why starts go through
 * SetStartPoint and the list edits place EndNode anew. Segments have ids counted from 1 as well as
 * indexes counted from 0, and the methods differ in which they take. Hit testing, snapping and
 * drawing ask the segments one by one, using the line's shared width.
 */
#include "schematic/model/Wire.h"

#include <algorithm>
#include <memory>

#include "geometry/AnyAngleRect.h"
#include "geometry/LineGeometry.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/NearestHit.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/TextShape.h"

namespace schematic {

namespace {

constexpr platform::TColor kWireColor = 0x800000;
constexpr platform::TColor kNodeColor = 255;
// The band of a net label asking a segment with the snap flag off.
constexpr std::int32_t kLabelBand = 600000;

// An index past the four entries gives width 0 instead of reading outside the table.
std::int32_t TableValue(const std::int32_t (&table)[4], std::uint8_t index) { return index < 4 ? table[index] : 0; }

}  // namespace

// Turns a width index into world units: index 1 is 100000, or 10 mils. The same index on a bus
// gives 300000, so an index means nothing without knowing which table it belongs to.
std::int32_t WireWidthValue(std::uint8_t index) {
  static constexpr std::int32_t kTable[4] = {10000, 100000, 300000, 500000};
  return TableValue(kTable, index);
}

std::int32_t BusWidthValue(std::uint8_t index) {
  static constexpr std::int32_t kTable[4] = {200000, 300000, 500000, 700000};
  return TableValue(kTable, index);
}

TBaseSeg::TBaseSeg(std::uint8_t ownerKind) {
  // Init runs first, so the colour and owner kind set after it stand whatever it puts there.
  Node.Init();
  Node.SetColor(kNodeColor);
  Node.SetOwnerKind(ownerKind);
}

void TBaseSeg::SetStartPoint(const TPoint& point) {
  StartPoint = point;
  // The node sits on the start point, so code that changes StartPoint directly would leave the
  // node behind.
  Node.SetLocation(point);
}

void TBaseSeg::Assign(const TBaseSeg* source) {
  if (source == nullptr) return;
  TBaseLine::Assign(source);
  Node.Assign(&source->Node);
}

TRect TBaseSeg::GetBoundRect() const {
  // Includes the node, which can reach beyond the bare line; Draw uses this box to decide whether
  // the segment can be skipped.
  return UniteRects(NormalizedRect(StartPoint, EndPoint), Node.GetBoundRect(1));
}

void TBaseSeg::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  EndPoint = Offset(EndPoint, dx, dy);
  // The start goes through its setter so that the node moves with it.
  SetStartPoint(Offset(StartPoint, dx, dy));
}

void TBaseSeg::Rotate(const TPoint& center, std::int32_t angle) {
  EndPoint = RotatedPoint(EndPoint, center, angle);
  SetStartPoint(RotatedPoint(StartPoint, center, angle));
}

void TBaseSeg::Draw(platform::Canvas& canvas, const TSchPCBView& view, platform::TColor color, std::int32_t width,
                    std::uint8_t mode, std::int32_t extra) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  platform::PenStyle style = platform::PenStyle::Solid;
  platform::TColor pen = color;
  if (mode == kModeBlack) {
    pen = kBlack;
    SetBrush(canvas, kBlack, platform::BrushStyle::Solid);
    // Added in 64 bits and then clamped, so a large extra can't wrap around to a negative width.
    width = platform::ClampToInt32(static_cast<std::int64_t>(width) + extra);
  } else if (mode == kModeHatch) {
    pen = kSelectionColor;
  } else if (mode == kModeDotted) {
    // Takes the pen colour the canvas has at this moment, so it must be read before SetPen
    // replaces it below.
    pen = canvas.GetPenColor() + 1;
    style = platform::PenStyle::Dot;
  }
  // Selection shows in normal mode only; the other modes keep the pen chosen above.
  const bool selectedNormal = Selected == 1 && mode == kModeNormal;
  if (selectedNormal) pen = color + 1;
  canvas.SetPenMode(platform::PenMode::Copy);
  SetPen(canvas, pen, style, view.ToScreenLength(width));
  const platform::CanvasPoint ends[] = {ScreenPoint(view, StartPoint), ScreenPoint(view, EndPoint)};
  canvas.MoveTo(ends[0].X, ends[0].Y);
  canvas.LineTo(ends[1].X, ends[1].Y);
  // Comes after LineTo, so the line can't be painted over the hatch.
  if (mode == kModeHatch || selectedNormal) HatchFloodFill(canvas, ends);
}

bool IsPointNearSegment(const TBaseSeg& segment, const TPoint& point, std::int32_t w) {
  const TPoint a = segment.GetStartPoint();
  const TPoint b = segment.GetEndPoint();
  // Dividing by 2.0L keeps the fraction of an odd w for Round to settle. A w of 200000 makes a
  // rectangle reaching 100000 to each side, which is then extended by w before the point is
  // tested.
  const std::int32_t half = static_cast<std::int32_t>(platform::Round(w / 2.0L));
  TPoint corners[4];
  LineToAnyAngleRectangle(a.X, a.Y, b.X, b.Y, half, corners, 3);
  PolygonExtendDistance(corners, 3, w);
  return IsPiontInPolygon(point.X, point.Y, corners, 3) != 0;
}

bool SnapToSegment(const TBaseSeg& segment, TPoint& point, std::uint8_t kind, std::uint8_t snapFlag,
                   std::int32_t penWidth, std::int32_t grid, std::int32_t distance) {
  const TPoint a = segment.GetStartPoint();
  const TPoint b = segment.GetEndPoint();
  // With the flag at 1 the caller's own point is handed over, so a hit can move it.
  if (snapFlag == 1) return CheckPointInLineOfWidth(&point, a.X, a.Y, b.X, b.Y, penWidth, grid, distance) != 0;
  if (snapFlag != 0) return false;
  // With the flag at 0 the point must lie on the line itself, except for kind 7, which is allowed
  // the wider label band. Any other flag value has already been refused.
  if (kind != 7) return IsPointOnLine(point.X, point.Y, a.X, a.Y, b.X, b.Y) != 0;
  // A copy is tested, so the caller's point stays where it is even on a hit.
  TPoint probe = point;
  return CheckPointInLineOfWidth(&probe, a.X, a.Y, b.X, b.Y, kLabelBand, 0, 0) != 0;
}

TSegmentedLine::TSegmentedLine(std::uint8_t nodeOwnerKind, std::uint8_t defaultWidth)
    : NodeOwnerKind(nodeOwnerKind), DefaultWidth(defaultWidth) {
  EndNode.Init();
  EndNode.SetOwnerKind(nodeOwnerKind);
  Init();
}

TSegmentedLine::~TSegmentedLine() { ClearSegments(); }

void TSegmentedLine::Init() {
  // Resets the look and flags but leaves the segments and the net name alone.
  InitFlags();
  EndNode.SetColor(kNodeColor);
  Color = kWireColor;
  Width = DefaultWidth;
}

std::int32_t TSegmentedLine::GetWorldWidth() const {
  // The owner kind given at construction picks the table: width index 0 is 200000 for a bus and
  // 10000 otherwise.
  return NodeOwnerKind == TJunction::kOwnerBus ? BusWidthValue(Width) : WireWidthValue(Width);
}

void TSegmentedLine::SetNetName(std::string_view value) { NetName = UpToNul(value); }

void TSegmentedLine::SetSegmentStart(std::int32_t index, const TPoint& point) {
  // Moves this start and its node only; the end of the segment before it stays, so a caller
  // keeping a bend closed sets both.
  if (TBaseSeg* segment = GetSegment(index)) segment->SetStartPoint(point);
}

void TSegmentedLine::SetSegmentEnd(std::int32_t index, const TPoint& point) {
  TBaseSeg* segment = GetSegment(index);
  if (segment == nullptr) return;
  segment->SetEndPoint(point);
  // Only the last segment's end has EndNode on it; inner ends meet the next segment's node.
  if (index == GetSegmentCount() - 1) EndNodeToLastSegment();
}

void TSegmentedLine::EndNodeToLastSegment() {
  if (!Segments.empty()) EndNode.SetLocation(Segments.back()->GetEndPoint());
}

// Position counts from 1 and must name an existing segment, or be 1 in an empty list. It can't
// append: with three segments, position 4 is refused and the segment passed in is freed.
void TSegmentedLine::InsertSegment(std::unique_ptr<TBaseSeg> segment, std::int32_t position) {
  if (segment == nullptr) return;
  if (Segments.empty()) {
    if (position == 1) AddSegment(std::move(segment));
    return;
  }
  if (position < 1 || position > GetSegmentCount()) return;
  segment->SetId(position);
  Segments.insert(Segments.begin() + (position - 1), std::move(segment));
  // Starts just behind the new segment. Inserting at 2 into ids 1, 2, 3 gives the new one 2 and
  // turns the old 2 and 3 into 3 and 4.
  for (std::size_t i = static_cast<std::size_t>(position); i < Segments.size(); ++i)
    Segments[i]->SetId(Segments[i]->GetId() + 1);
  EndNodeToLastSegment();
}

std::int32_t TSegmentedLine::FindInnerSegment(const TPoint& point) const {
  for (std::int32_t k = 0; k < GetSegmentCount(); ++k) {
    const TPoint a = GetSegment(k)->GetStartPoint(), b = GetSegment(k)->GetEndPoint();
    // Ends don't count as inside, so a split can't produce a segment of zero length.
    if (point == a || point == b) continue;
    // Points outside the segment's extent are dropped before the line test.
    if (point.X < std::min(a.X, b.X) || point.X > std::max(a.X, b.X) || point.Y < std::min(a.Y, b.Y) ||
        point.Y > std::max(a.Y, b.Y))
      continue;
    if (IsPointOnLine(point.X, point.Y, a.X, a.Y, b.X, b.Y) != 0) return k;
  }
  return -1;
}

bool TSegmentedLine::SplitAtInnerPoint(const TPoint& point) {
  const std::int32_t k = FindInnerSegment(point);
  if (k < 0) return false;
  const TBaseSeg& segment = *GetSegment(k);
  // Copied before any edit, since segment refers to the live object whose end is about to be moved
  // to the split point.
  const TPoint b = segment.GetEndPoint();
  // The last segment has its own path because InsertSegment can't append. Splitting 0 to 100 at 40
  // leaves 0 to 40 in place and appends 40 to 100.
  if (k == GetSegmentCount() - 1) {
    SetSegmentEnd(k, point);
    AppendSegmentCopy(GetSegment(k));
    SetSegmentStart(k + 1, point);
    SetSegmentEnd(k + 1, b);
  } else {
    std::unique_ptr<TBaseSeg> piece = NewSegment();
    piece->Assign(&segment);
    piece->SetStartPoint(point);
    piece->SetEndPoint(b);
    SetSegmentEnd(k, point);
    // k counts from 0 and positions from 1, so k + 2 is the slot right after segment k: for k = 0
    // the piece becomes the second segment.
    InsertSegment(std::move(piece), k + 2);
  }
  return true;
}

void TSegmentedLine::AppendSegmentCopy(const TBaseSeg* source) {
  if (source == nullptr) return;
  std::unique_ptr<TBaseSeg> copy = NewSegment();
  copy->Assign(source);
  // The copy's id follows its place in this list, whatever id the source had.
  copy->SetId(GetSegmentCount() + 1);
  Segments.push_back(std::move(copy));
  EndNode.SetLocation(source->GetEndPoint());
}

void TSegmentedLine::AddSegment(std::unique_ptr<TBaseSeg> segment) {
  if (segment == nullptr) return;
  // The end is read before the move, after which segment is null. Unlike AppendSegmentCopy, this
  // keeps the id the segment came with.
  EndNode.SetLocation(segment->GetEndPoint());
  Segments.push_back(std::move(segment));
}

TBaseSeg* TSegmentedLine::FindSegment(std::int32_t id) const {
  for (const auto& segment : Segments)
    if (segment->GetId() == id) return segment.get();
  return nullptr;
}

TBaseSeg* TSegmentedLine::GetSegment(std::int32_t index) const {
  if (index < 0 || index >= GetSegmentCount()) return nullptr;
  return Segments[static_cast<std::size_t>(index)].get();
}

void TSegmentedLine::DeleteSegment(std::int32_t id) {
  for (auto it = Segments.begin(); it != Segments.end(); ++it) {
    if ((*it)->GetId() == id) {
      Segments.erase(it);
      break;
    }
  }
  // Numbers the rest from 1 without gaps: deleting 2 from 1, 2, 3 makes the old 3 the new 2.
  for (std::size_t i = 0; i < Segments.size(); ++i) Segments[i]->SetId(static_cast<std::int32_t>(i) + 1);
  EndNodeToLastSegment();
}

std::unique_ptr<TBaseSeg> TSegmentedLine::RemoveSegmentAt(std::int32_t index) {
  if (index < 0 || index >= GetSegmentCount()) return nullptr;
  // Ownership passes to the caller before the emptied slot is erased. The remaining ids are left
  // as they were, unlike in DeleteSegment.
  std::unique_ptr<TBaseSeg> taken = std::move(Segments[static_cast<std::size_t>(index)]);
  Segments.erase(Segments.begin() + index);
  EndNodeToLastSegment();
  return taken;
}

void TSegmentedLine::ClearSegments() {
  while (!Segments.empty()) Segments.pop_back();
}

void TSegmentedLine::Assign(const TSegmentedLine* source) {
  // Assigning a line to itself must stop here, since ClearSegments would empty the source before
  // it is copied.
  if (source == nullptr || source == this) return;
  ClearSegments();
  TBaseShape::Assign(source);
  Width = source->Width;
  Color = source->Color;
  EndNode.Assign(&source->EndNode);
  NetName = source->NetName;
  NameFixed = source->NameFixed;
  SelectedSegment = source->SelectedSegment;
  Visited = source->Visited;
  for (const auto& segment : source->Segments) AppendSegmentCopy(segment.get());
}

TRect TSegmentedLine::GetBoundRect() const {
  if (Segments.empty()) return TRect{0, 0, 0, 0};
  // Starts from EndNode's box, because starting from a zero rectangle would stretch the result to
  // the origin.
  TRect box = EndNode.GetBoundRect(1);
  for (const auto& segment : Segments) box = UniteRects(box, segment->GetBoundRect());
  return box;
}

bool TSegmentedLine::HitTest(const TPoint& point, std::int32_t tolerance) const {
  // The full line width is added to the tolerance, so wide lines are easier to hit; the sum is
  // clamped against overflow.
  const std::int32_t w = platform::ClampToInt32(static_cast<std::int64_t>(tolerance) + GetWorldWidth());
  for (const auto& segment : Segments)
    if (IsPointNearSegment(*segment, point, w)) return true;
  return false;
}

bool TSegmentedLine::Snap(TPoint& point, std::int32_t& segmentId, std::uint8_t kind, std::uint8_t snapFlag,
                          std::int32_t grid, std::int32_t distance) const {
  // Without snapping the first segment hit decides, and segmentId changes only on a hit.
  if (snapFlag != 1) {
    for (const auto& segment : Segments)
      if (SnapToSegment(*segment, point, kind, snapFlag, GetWorldWidth(), grid, distance)) {
        segmentId = segment->GetId();
        return true;
      }
    return false;
  }
  // Snapping, every segment whose reach takes the point offers where it would put
  // it, and the nearest wins (the first of equally near ones): a point aimed at a
  // segment near a bend lands on that segment, not on the bend.
  TNearestHit nearest(point);
  for (const auto& segment : Segments) {
    // Each segment gets a fresh copy of the original point, since a successful snap moves it and
    // would distort the next segment's distance. The id is taken only when the offer is accepted
    // as nearest.
    TPoint probe = point;
    if (SnapToSegment(*segment, probe, kind, snapFlag, GetWorldWidth(), grid, distance) && nearest.Offer(probe))
      segmentId = segment->GetId();
  }
  if (!nearest.Found()) return false;
  point = nearest.At();
  return true;
}

void TSegmentedLine::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                          std::uint8_t connection, std::int32_t extra) const {
  if (Segments.empty() || !IsInDrawWindow(GetBoundRect())) return;
  if (Visible == 1) {
    for (const auto& segment : Segments) {
      segment->Draw(canvas, view, Color, GetWorldWidth(), mode, extra);
      // Nodes are drawn in normal mode whatever mode the line uses, each after its own segment.
      segment->GetNode().Draw(canvas, view, 0, kModeNormal, connection);
    }
  }
  EndNode.Draw(canvas, view, 0, kModeNormal, connection);
}

void TSegmentedLine::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (Segments.empty() || (dx == 0 && dy == 0)) return;
  for (const auto& segment : Segments) segment->MoveBy(dx, dy);
  EndNodeToLastSegment();
}

void TSegmentedLine::Rotate(const TPoint& center, std::int32_t angle) {
  for (const auto& segment : Segments) segment->Rotate(center, angle);
  // Turned about the same centre as the segments, so it stays on the end of the last one.
  EndNode.SetLocation(RotatedPoint(EndNode.GetLocation(), center, angle));
}

void TWire::SetSelected(std::uint8_t value) {
  Selected = value;
  // Each segment draws by its own Selected flag, so setting only the wire's flag would not show.
  for (const auto& segment : Segments) segment->SetSelected(value);
}

}  // namespace schematic
