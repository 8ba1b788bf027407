/*
 * Finds where objects being moved or drawn would connect to the static ones of a sheet, and by how
 * much they must shift to meet them. A Start method loads the static points and lines with the
 * grid settings, then adds the moving side; FindConnection can then be asked for one offset after
 * another, and MarkConnections shows the contacts at the present positions. The lists hold
 * borrowed pointers, so the objects must outlive them or be dropped with Clear. Index numbers are
 * positions in StaticPointList, so a change to that list needs a new BuildIndex. Marked nodes are
 * remembered in HotNodes until they are cooled.
 */
#include "schematic/editor/canvas/DynamicCheckDoc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "schematic/editor/canvas/SheetBoxGrid.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// A net label's point counts as touching a moving segment within half this band.
constexpr std::int32_t kSnapLabelBand = 600000;
// The tolerance of IsPointOnLine on 45-degree segments.
constexpr std::int32_t kSnapOnLineTolerance = 10;

// Rounds a half upwards, so an odd band is not cut short: 5 gives 3, 600000 gives 300000.
std::int64_t SnapHalfBand(std::int32_t band) { return static_cast<std::int64_t>(std::llround(band / 2.0)); }

// A segment of no length counts as orthogonal too, since both coordinates agree.
bool SnapOrthogonal(const TBaseSeg& segment) {
  const TPoint a = segment.GetStartPoint(), b = segment.GetEndPoint();
  return a.X == b.X || a.Y == b.Y;
}

// The box is given as left, top, right, bottom, with Y growing upwards, so the top holds the
// larger Y. The sums run in 64 bits and are clamped, as an offset near the coordinate limits would
// overflow. Example: (0,0)-(100,0) with grow 10 and dx 5 gives {-5, 10, 115, -10}.
TRect SnapSegmentBox(const TBaseSeg& segment, std::int64_t grow, std::int32_t dx = 0, std::int32_t dy = 0) {
  const TPoint a = segment.GetStartPoint(), b = segment.GetEndPoint();
  auto clamp = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
  return TRect{clamp(std::int64_t{std::min(a.X, b.X)} + dx - grow), clamp(std::int64_t{std::max(a.Y, b.Y)} + dy + grow),
               clamp(std::int64_t{std::max(a.X, b.X)} + dx + grow), clamp(std::int64_t{std::min(a.Y, b.Y)} + dy - grow)};
}

std::vector<const TBaseSeg*> SnapSegmentsOf(const TSegmentedLine& line) {
  std::vector<const TBaseSeg*> out;
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) out.push_back(line.GetSegment(i));
  return out;
}

}  // namespace

// The static points, and the orthogonal static wire and bus segments with their
// bands, by their boxes. Items are numbered in collection order, so the first
// hit is the one a pass over the lists would find.
struct TDynamicCheckDoc::TStaticIndex {
  // Band is the full width of the line, halved only when the box is made. Line leads from a
  // touched segment back to its wire or bus, so that LeaveTouched can leave out the whole of it.
  struct TSegmentRef {
    const TBaseSeg* Segment;
    std::int32_t Band;
    const TSegmentedLine* Line;
  };

  std::vector<TSegmentRef> Segments;  // wires' first, then buses', in list order
  // Box i belongs to entry i of Segments; both must be filled in step, or a hit leads to the wrong
  // segment.
  TSheetBoxGrid SegmentBoxes;
  TSheetBoxGrid PointBoxes;

  // Each node becomes a box of no size, under the number it has in the list. The locations are
  // copied, so a static node that moves afterwards is still found at its old place until the next
  // build.
  void BuildPoints(const std::vector<TJunction*>& nodes) {
    std::vector<TRect> boxes;
    boxes.reserve(nodes.size());
    for (const TJunction* node : nodes) {
      const TPoint p = node->GetLocation();
      boxes.push_back(TRect{p.X, p.Y, p.X, p.Y});
    }
    PointBoxes.Build(std::move(boxes));
  }
  // The points inside the box (edges included), ascending.
  void PointsIn(const TRect& box, std::vector<std::int32_t>& out) const { PointBoxes.Query(box, out); }
};

// The index exists for the whole life of the object, so the methods use it without a null check.
TDynamicCheckDoc::TDynamicCheckDoc() : Index(std::make_unique<TStaticIndex>()) {}
TDynamicCheckDoc::~TDynamicCheckDoc() = default;

void TDynamicCheckDoc::Clear() {
  MovingPointList.clear();
  ExactPointList.clear();
  MovingWireList.clear();
  MovingBusList.clear();
  RubberBusList.clear();
  RubberWireList.clear();
  StaticPointList.clear();
  StaticWireList.clear();
  StaticBusList.clear();
  LeftPoints.clear();
  LeftLines.clear();
  // The nodes may be gone with their objects: dropped, not touched.
  HotNodes.clear();
  // Runs last, over the emptied lists, so that no number or segment pointer of the old sheet stays
  // in the grids.
  BuildIndex();
}

// For use while the nodes are still alive: their marks are taken off first, because Clear forgets
// which nodes were marked.
void TDynamicCheckDoc::Release() {
  CoolMarked();
  Clear();
}

void TDynamicCheckDoc::AddPoint(TJunction* node, bool moving) {
  if (node == nullptr) return;
  (moving ? MovingPointList : StaticPointList).push_back(node);
}

// Each segment gives one node and the line adds its end node, so a line of three segments gives
// four points.
void TDynamicCheckDoc::AddLineNodes(TSegmentedLine& line, bool moving) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) AddPoint(&line.GetSegment(i)->GetNode(), moving);
  AddPoint(&line.GetEndNode(), moving);
}

// Gathers the connection points and lines of a database. The moving side takes every object; the
// static side obeys FilterMode, and a mode other than the four named here collects nothing. The
// order of the loops numbers the points, and so decides which one wins when several are in reach:
// net labels come first, sheet entries last.
void TDynamicCheckDoc::Collect(TToldanDataBase& database, bool moving) {
  const bool unselectedOnly = !moving && (FilterMode == kFilterUnselected || FilterMode == kFilterUnselected3);
  if (!moving && !unselectedOnly && FilterMode != kFilterAllPasted && FilterMode != kFilterAll) return;
  // In the unselected modes the selected objects are passed over, as they are the ones being moved
  // and must not connect to themselves.
  auto take = [&](const TBaseShape* object) { return object != nullptr && !(unselectedOnly && object->GetSelected() == 1); };
  for (std::int32_t i = 0; i < database.GetNetLabelCount(); ++i)
    if (TNetLabel* o = database.GetNetLabel(i); take(o)) AddPoint(&o->GetNode(), moving);
  for (std::int32_t i = 0; i < database.GetPowerPortCount(); ++i)
    if (TPowerPort* o = database.GetPowerPort(i); take(o)) AddPoint(&o->GetNode(), moving);
  for (std::int32_t i = 0; i < database.GetNoERCCount(); ++i)
    if (TNoERC* o = database.GetNoERC(i); take(o)) AddPoint(&o->GetNode(), moving);
  for (std::int32_t i = 0; i < database.GetJunctionCount(); ++i)
    if (TJunction* o = database.GetJunction(i); take(o)) AddPoint(o, moving);
  for (std::int32_t i = 0; i < database.GetPortCount(); ++i)
    if (TPort* o = database.GetPort(i); take(o)) AddPoint(&o->GetNode(), moving);
  for (std::int32_t i = 0; i < database.GetBusEntryCount(); ++i)
    if (TBusEntry* o = database.GetBusEntry(i); take(o)) {
      AddPoint(&o->GetStartNode(), moving);
      AddPoint(&o->GetEndNode(), moving);
    }
  // Only the pins of the part currently shown count, not those of the component's other parts.
  for (std::int32_t i = 0; i < database.GetComponentCount(); ++i)
    if (TSchComponent* o = database.GetComponent(i); take(o))
      if (TPart* part = o->GetCurrentPart())
        for (std::int32_t p = 0; p < part->GetPinCount(); ++p)
          if (TPin* pin = part->GetPin(p)) AddPoint(&pin->GetJunction(), moving);
  // A wire takes part twice: its nodes as points, and the wire itself as a line that points can
  // land on.
  for (std::int32_t i = 0; i < database.GetWireCount(); ++i)
    if (TWire* o = database.GetWire(i); take(o)) {
      AddLineNodes(*o, moving);
      (moving ? MovingWireList : StaticWireList).push_back(o);
    }
  for (std::int32_t i = 0; i < database.GetBusCount(); ++i)
    if (TBus* o = database.GetBus(i); take(o)) {
      AddLineNodes(*o, moving);
      (moving ? MovingBusList : StaticBusList).push_back(o);
    }
  for (std::int32_t i = 0; i < database.GetSheetSymbolCount(); ++i)
    if (TSheetSymbol* o = database.GetSheetSymbol(i); take(o))
      for (std::int32_t e = 0; e < o->GetEntryCount(); ++e)
        if (TSheetEntry* entry = o->GetEntry(e)) AddPoint(&entry->GetNode(), moving);
}

// Rebuilds both grids from the static lists, without the lines in LeftLines. The electrical range
// goes into the box sizes, so it must be set before this runs.
void TDynamicCheckDoc::BuildIndex() {
  Index->BuildPoints(StaticPointList);
  Index->Segments.clear();
  std::vector<TRect> boxes;
  auto add = [&](const TSegmentedLine& line, std::int32_t band) {
    // The binary search needs LeftLines sorted; LeaveTouched sees to that before it rebuilds.
    if (std::binary_search(LeftLines.begin(), LeftLines.end(), &line)) return;
    for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
      const TBaseSeg* segment = line.GetSegment(i);
      // A sloping segment never takes a point.
      if (!SnapOrthogonal(*segment)) continue;
      Index->Segments.push_back({segment, band, &line});
      // Grown by half the band plus the range, so that a query with the bare point already finds
      // each segment it could snap to. A band of 100 and a range of 50 widen the box by 100 on
      // every side.
      boxes.push_back(SnapSegmentBox(*segment, SnapHalfBand(band) + std::max(ElectricalRange, 0)));
    }
  };
  for (const TWire* wire : StaticWireList) add(*wire, WireWidthValue(wire->GetWidth()));
  for (const TBus* bus : StaticBusList) add(*bus, BusWidthValue(bus->GetWidth()));
  Index->SegmentBoxes.Build(std::move(boxes));
}

// Replaces everything held from an earlier start, the moving side included, so callers add their
// moving objects only afterwards. FilterMode must be set before the call because Collect reads it.
void TDynamicCheckDoc::LoadStatic(TToldanDataBase* sheet) {
  if (sheet == nullptr) return;
  const TGridGroup* grids = sheet->GetOption()->GetGridGroup();
  // A grid that is switched off counts as 0: without the electrical grid there is no reach beyond
  // the contact itself.
  ElectricalRange = grids->GetElectricalEnabled() == 1 ? grids->GetElectricalGridRange() : 0;
  SnapStep = grids->GetSnapEnabled() == 1 ? grids->GetSnapGrid() : 0;
  MovingPointList.clear();
  ExactPointList.clear();
  MovingWireList.clear();
  MovingBusList.clear();
  RubberBusList.clear();
  RubberWireList.clear();
  StaticPointList.clear();
  StaticWireList.clear();
  StaticBusList.clear();
  LeftPoints.clear();
  LeftLines.clear();
  HotNodes.clear();
  Collect(*sheet, false);
  BuildIndex();
  CollectAll = 0;
}

// The moved objects come from their own database, the static ones from the sheet. With either
// missing, the earlier state stays as it was.
void TDynamicCheckDoc::StartMove(TToldanDataBase* floating, TToldanDataBase* sheet, std::uint8_t mode) {
  if (floating == nullptr || sheet == nullptr) return;
  FilterMode = mode;
  LoadStatic(sheet);
  Collect(*floating, true);
  // Needs both sides collected, with the moving objects still at their starting place.
  if (mode == kFilterUnselected) LeaveTouched();
}

// Finds what the moving objects touch before they move and takes it out of the search, since
// otherwise they would snap straight back to the place they are being dragged from. Three contacts
// count: point on point, static point on moving segment, and moving point on static segment.
void TDynamicCheckDoc::LeaveTouched() {
  // One flag for each static point, under the same number; FindConnection's tests skip those set
  // to 1.
  LeftPoints.assign(StaticPointList.size(), 0);
  std::vector<const TBaseSeg*> movingSegments;
  for (const TWire* wire : MovingWireList)
    for (const TBaseSeg* segment : SnapSegmentsOf(*wire)) movingSegments.push_back(segment);
  for (const TBus* bus : MovingBusList)
    for (const TBaseSeg* segment : SnapSegmentsOf(*bus)) movingSegments.push_back(segment);
  std::vector<std::int32_t> found;
  for (const TJunction* node : MovingPointList) {
    const TPoint p = node->GetLocation();
    Index->PointsIn(TRect{p.X, p.Y, p.X, p.Y}, found);
    for (std::int32_t i : found) LeftPoints[static_cast<std::size_t>(i)] = 1;
  }
  for (const TBaseSeg* segment : movingSegments) {
    const TPoint a = segment->GetStartPoint(), b = segment->GetEndPoint();
    // The box only narrows the choice, with room for the tolerance on sloping segments;
    // IsPointOnLine decides.
    Index->PointsIn(SnapSegmentBox(*segment, kSnapOnLineTolerance), found);
    for (std::int32_t i : found) {
      const TPoint p = StaticPointList[static_cast<std::size_t>(i)]->GetLocation();
      if (IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0) LeftPoints[static_cast<std::size_t>(i)] = 1;
    }
  }
  for (const TJunction* node : MovingPointList) {
    const TPoint p = node->GetLocation();
    // The boxes are wider than the lines by band and range, so a hit here is only a candidate.
    // Sloping static segments are not in the grid and so do not turn up.
    Index->SegmentBoxes.Query(TRect{p.X, p.Y, p.X, p.Y}, found);
    for (std::int32_t i : found) {
      const auto& ref = Index->Segments[static_cast<std::size_t>(i)];
      const TPoint a = ref.Segment->GetStartPoint(), b = ref.Segment->GetEndPoint();
      if (IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0) LeftLines.push_back(ref.Line);
    }
  }
  // Sorted for the binary search in BuildIndex. The same line comes up more than once when several
  // moving points lie on it.
  std::sort(LeftLines.begin(), LeftLines.end());
  LeftLines.erase(std::unique(LeftLines.begin(), LeftLines.end()), LeftLines.end());
  // Only now do the left lines leave the segment grid. StaticPointList is unchanged, so the flags
  // in LeftPoints still fit their numbers.
  if (!LeftLines.empty()) BuildIndex();
}

// For a component being placed: each object of the sheet is static, selected or not, and the pins
// are the moving points. They are added after LoadStatic, which empties the moving lists.
void TDynamicCheckDoc::StartComponent(TSchComponent* component, TToldanDataBase* sheet) {
  if (component == nullptr || sheet == nullptr) return;
  FilterMode = kFilterAll;
  LoadStatic(sheet);
  if (TPart* part = component->GetCurrentPart())
    for (std::int32_t p = 0; p < part->GetPinCount(); ++p)
      if (TPin* pin = part->GetPin(p)) AddPoint(&pin->GetJunction(), true);
}

void TDynamicCheckDoc::StartJunction(TJunction* junction, TToldanDataBase* sheet) {
  if (junction == nullptr || sheet == nullptr) return;
  FilterMode = kFilterAll;
  LoadStatic(sheet);
  AddPoint(junction, true);
}

void TDynamicCheckDoc::StartPowerPort(TPowerPort* port, TToldanDataBase* sheet) {
  if (port == nullptr || sheet == nullptr) return;
  FilterMode = kFilterAll;
  LoadStatic(sheet);
  AddPoint(&port->GetNode(), true);
}

void TDynamicCheckDoc::StartPort(TPort* port, TToldanDataBase* sheet) {
  if (port == nullptr || sheet == nullptr) return;
  FilterMode = kFilterAll;
  LoadStatic(sheet);
  AddPoint(&port->GetNode(), true);
}

void TDynamicCheckDoc::StartNetLabel(TNetLabel* label, TToldanDataBase* sheet) {
  if (label == nullptr || sheet == nullptr) return;
  FilterMode = kFilterAll;
  LoadStatic(sheet);
  AddPoint(&label->GetNode(), true);
}

// Both ends can connect; the start node is added first, so it wins when both are in reach.
void TDynamicCheckDoc::StartBusEntry(TBusEntry* entry, TToldanDataBase* sheet) {
  FilterMode = kFilterAll;
  if (entry == nullptr || sheet == nullptr) return;
  LoadStatic(sheet);
  AddPoint(&entry->GetStartNode(), true);
  AddPoint(&entry->GetEndNode(), true);
}

// Adds a segment being drawn. With a sheet the static side is loaded anew, which also drops
// earlier rubber segments; without one the segment joins what is already loaded, and its own node
// becomes a moving point. SegmentWidth is shared, so the width of the last call holds for all
// rubber segments.
void TDynamicCheckDoc::StartSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet, bool bus) {
  FilterMode = kFilterAll;
  if (sheet != nullptr) LoadStatic(sheet);
  if (segment == nullptr) return;
  (bus ? RubberBusList : RubberWireList).push_back(segment);
  SegmentWidth = width;
  if (sheet == nullptr) {
    AddPoint(&segment->GetNode(), true);
    // Points in this list must meet exactly: FindConnection tests them with range and step 0
    // instead of the grid values.
    ExactPointList.push_back(&segment->GetNode());
  }
}

void TDynamicCheckDoc::StartWireSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet) {
  StartSegment(segment, width, sheet, false);
}

void TDynamicCheckDoc::StartBusSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet) {
  StartSegment(segment, width, sheet, true);
}

// Only marked nodes are remembered. Cooling one here leaves any earlier entry in HotNodes, where
// CoolMarked just sets it to 0 again.
void TDynamicCheckDoc::SetHot(TJunction& node, bool hot) {
  node.SetMarked(hot ? 1 : 0);
  if (hot) HotNodes.push_back(&node);
}

void TDynamicCheckDoc::CoolMarked() {
  for (TJunction* node : HotNodes) node->SetMarked(0);
  HotNodes.clear();
}

// Tests one point, points before segments, and stops at the first hit in collection order, which
// need not be the nearest. The shift is what must be added to the point: from (100,100) to a
// static point at (104,97) it is (4,-3). On a miss shift is left alone.
bool TDynamicCheckDoc::TestPoint(const TPoint& point, std::int32_t range, std::int32_t step, TPoint& shift) const {
  std::vector<std::int32_t> found;
  const std::int64_t reach = std::max(range, 0);
  auto clamp = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
  Index->PointsIn(TRect{clamp(point.X - reach), clamp(point.Y + reach), clamp(point.X + reach), clamp(point.Y - reach)},
                  found);
  for (std::int32_t i : found) {
    // LeftPoints is empty unless LeaveTouched ran, so its size is checked before it is indexed.
    if (!LeftPoints.empty() && LeftPoints[static_cast<std::size_t>(i)] != 0) continue;
    const TPoint s = StaticPointList[static_cast<std::size_t>(i)]->GetLocation();
    // A negative range rules out the static points but still lets the segments below be tried.
    if (range < 0) break;
    if (IsGapofTwoPointLowerThanDistance(point.X, point.Y, s.X, s.Y, static_cast<std::uint32_t>(range)) != 0) {
      shift = TPoint{s.X - point.X, s.Y - point.Y};
      return true;
    }
  }
  // The bare point is enough, as the boxes were widened when the index was built.
  Index->SegmentBoxes.Query(TRect{point.X, point.Y, point.X, point.Y}, found);
  for (std::int32_t i : found) {
    const auto& ref = Index->Segments[static_cast<std::size_t>(i)];
    const TPoint a = ref.Segment->GetStartPoint(), b = ref.Segment->GetEndPoint();
    // The check may move the point it is given onto its snapped place, so it works on a copy and
    // the difference becomes the shift.
    TPoint probe = point;
    if (CheckPointInLineOfWidth(&probe, a.X, a.Y, b.X, b.Y, ref.Band, step, range) != 0) {
      shift = TPoint{probe.X - point.X, probe.Y - point.Y};
      return true;
    }
  }
  return false;
}

// The reverse of TestPoint: static points against a moving line. Only orthogonal segments supply
// candidates, but each candidate is then tried on all segments of the line.
bool TDynamicCheckDoc::TestLine(const std::vector<const TBaseSeg*>& segments, std::int32_t band, std::int32_t margin,
                                std::int32_t step, std::int32_t dx, std::int32_t dy, TPoint& shift) {
  // The line moved by the offset against the points: the same as the points
  // shifted back by it.
  const std::int64_t grow = SnapHalfBand(band) + std::max(margin, 0);
  std::vector<std::int32_t> candidates, found;
  for (const TBaseSeg* segment : segments) {
    if (!SnapOrthogonal(*segment)) continue;
    Index->PointsIn(SnapSegmentBox(*segment, grow, dx, dy), found);
    candidates.insert(candidates.end(), found.begin(), found.end());
  }
  // Neighbouring segments share a corner and may report the same point twice. Sorting also
  // restores collection order across the segments, so the lowest number wins.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  for (std::int32_t i : candidates) {
    if (!LeftPoints.empty() && LeftPoints[static_cast<std::size_t>(i)] != 0) continue;
    TJunction* node = StaticPointList[static_cast<std::size_t>(i)];
    const TPoint back{static_cast<std::int32_t>(std::int64_t{node->GetLocation().X} - dx),
                      static_cast<std::int32_t>(std::int64_t{node->GetLocation().Y} - dy)};
    for (const TBaseSeg* segment : segments) {
      const TPoint a = segment->GetStartPoint(), b = segment->GetEndPoint();
      TPoint probe = back;
      if (CheckPointInLineOfWidth(&probe, a.X, a.Y, b.X, b.Y, band, step, margin) != 0) {
        SetHot(*node, true);
        // The static point stays and the line has to move, so the sign is the opposite of
        // TestPoint's. With dx 100 and a static point at X 150, back is 50; if the check moves the
        // probe to 48, the line needs 2 more, 102 in all.
        shift = TPoint{back.X - probe.X, back.Y - probe.Y};
        return true;
      }
    }
  }
  return false;
}

// Looks for the first connection with the moving side displaced by (dx, dy). On success (sx, sy)
// is the extra shift to add to that offset; otherwise both are 0. Moving points go first, then
// wires, buses and rubber segments. Marks of the previous call are taken off first, so only the
// present hit stays marked.
bool TDynamicCheckDoc::FindConnection(std::int32_t dx, std::int32_t dy, std::int32_t& sx, std::int32_t& sy) {
  sx = 0;
  sy = 0;
  CollectAll = 0;
  CoolMarked();
  TPoint shift{0, 0};
  for (TJunction* node : MovingPointList) {
    const TPoint at{static_cast<std::int32_t>(std::int64_t{node->GetLocation().X} + dx),
                    static_cast<std::int32_t>(std::int64_t{node->GetLocation().Y} + dy)};
    const bool exact = std::find(ExactPointList.begin(), ExactPointList.end(), node) != ExactPointList.end();
    const bool hit = TestPoint(at, exact ? 0 : ElectricalRange, exact ? 0 : SnapStep, shift);
    // Here the moving node gets the mark, while a hit in TestLine marks the static one.
    SetHot(*node, hit);
    if (hit) {
      sx = shift.X;
      sy = shift.Y;
      return true;
    }
  }
  auto answer = [&](bool hit) {
    if (hit) {
      sx = shift.X;
      sy = shift.Y;
    }
    return hit;
  };
  for (const TWire* wire : MovingWireList)
    if (answer(TestLine(SnapSegmentsOf(*wire), WireWidthValue(wire->GetWidth()), ElectricalRange, SnapStep, dx, dy, shift)))
      return true;
  for (const TBus* bus : MovingBusList)
    if (answer(TestLine(SnapSegmentsOf(*bus), BusWidthValue(bus->GetWidth()), ElectricalRange, SnapStep, dx, dy, shift)))
      return true;
  // A rubber segment: its width as the band, the snap step as margin and step.
  for (const std::vector<TBaseSeg*>* rubber : {&RubberBusList, &RubberWireList})
    for (const TBaseSeg* segment : *rubber)
      if (segment->GetVisible() == 1 && answer(TestLine({segment}, SegmentWidth, SnapStep, SnapStep, dx, dy, shift)))
        return true;
  return false;
}

// Gathers static nodes lying on the segments without marking them. LeftPoints is not consulted, so
// contacts that existed before the move are found as well, and a node at a corner can be listed
// twice.
void TDynamicCheckDoc::MarkOnLine(const std::vector<const TBaseSeg*>& segments, std::vector<TJunction*>& found) {
  std::vector<std::int32_t> candidates;
  for (const TBaseSeg* segment : segments) {
    // Wide enough for both tests below: 300000 for the label band plus 10, so 300010 on each side.
    Index->PointsIn(SnapSegmentBox(*segment, SnapHalfBand(kSnapLabelBand) + kSnapOnLineTolerance), candidates);
    const TPoint a = segment->GetStartPoint(), b = segment->GetEndPoint();
    for (std::int32_t i : candidates) {
      TJunction* node = StaticPointList[static_cast<std::size_t>(i)];
      TPoint p = node->GetLocation();
      // A net label may sit beside the line, within the band; other points have to lie on the line
      // itself.
      const bool on = node->GetOwnerKind() == TJunction::kOwnerNetLabel
                          ? CheckPointInLineOfWidth(&p, a.X, a.Y, b.X, b.Y, kSnapLabelBand, 0, 0) != 0
                          : IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0;
      if (on) found.push_back(node);
    }
  }
}

// Marks contacts where the objects are now, with no offset, so they must already be at their new
// place. Moving nodes are marked even without a canvas or view; static nodes on the moving lines
// are marked and drawn only when both are given.
void TDynamicCheckDoc::MarkConnections(platform::Canvas* canvas, const TSchPCBView* view) {
  // The pass looks for exact contacts only; the range and step loaded at the
  // start serve the queries that follow it.
  CollectAll = 1;
  CoolMarked();
  TPoint shift{0, 0};
  // Range and step 0 accept no snapping, and the shift is not used.
  for (TJunction* node : MovingPointList) SetHot(*node, TestPoint(node->GetLocation(), 0, 0, shift));
  if (canvas == nullptr || view == nullptr) return;
  std::vector<TJunction*> found;
  for (const TWire* wire : MovingWireList) MarkOnLine(SnapSegmentsOf(*wire), found);
  for (const TBus* bus : MovingBusList) MarkOnLine(SnapSegmentsOf(*bus), found);
  for (const std::vector<TBaseSeg*>* rubber : {&RubberBusList, &RubberWireList})
    for (const TBaseSeg* segment : *rubber)
      if (segment->GetVisible() == 1) MarkOnLine({segment}, found);
  for (TJunction* node : found) {
    SetHot(*node, true);
    node->Draw(*canvas, *view, 0, 0, 1);
  }
}

}  // namespace schematic
