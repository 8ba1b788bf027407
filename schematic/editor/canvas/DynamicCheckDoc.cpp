#include "schematic/editor/canvas/DynamicCheckDoc.h"

#include <algorithm>
#include <cmath>

#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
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

std::int64_t SnapHalfBand(std::int32_t band) { return static_cast<std::int64_t>(std::llround(band / 2.0)); }

bool SnapOrthogonal(const TBaseSeg& segment) {
  const TPoint a = segment.GetStartPoint(), b = segment.GetEndPoint();
  return a.X == b.X || a.Y == b.Y;
}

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

// A uniform grid over boxes (Top the larger y) kept as one array of items by
// cell, built in two passes: the static set of a whole sheet is indexed afresh
// at every start of a placement or move. A question answers in ascending item
// order.
class TSnapGrid {
 public:
  void Build(const std::vector<TRect>& boxes) {
    Boxes = boxes;
    Start.clear();
    Items.clear();
    Large.clear();
    Stamp.assign(Boxes.size(), 0);
    Columns = Rows = 0;
    if (Boxes.empty()) return;
    std::int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    double side = 0;
    for (const TRect& b : Boxes) {
      minX = std::min<std::int64_t>(minX, b.Left);
      maxX = std::max<std::int64_t>(maxX, b.Right);
      minY = std::min<std::int64_t>(minY, b.Bottom);
      maxY = std::max<std::int64_t>(maxY, b.Top);
      side += static_cast<double>(std::max<std::int64_t>(std::int64_t{b.Right} - b.Left, std::int64_t{b.Top} - b.Bottom));
    }
    side /= static_cast<double>(Boxes.size());
    const std::int64_t width = maxX - minX + 1, height = maxY - minY + 1;
    const double spread = std::sqrt(static_cast<double>(width) * static_cast<double>(height) /
                                    static_cast<double>(std::min<std::size_t>(Boxes.size(), 1 << 22)));
    Cell = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(std::max(side, spread))));
    while ((width / Cell + 1) * (height / Cell + 1) > (std::int64_t{1} << 22)) Cell *= 2;
    MinX = minX;
    MinY = minY;
    Columns = width / Cell + 1;
    Rows = height / Cell + 1;
    Start.assign(static_cast<std::size_t>(Columns * Rows + 1), 0);
    auto cells = [&](const TRect& b, auto&& visit) {
      for (std::int64_t r = CellY(b.Bottom); r <= CellY(b.Top); ++r)
        for (std::int64_t c = CellX(b.Left); c <= CellX(b.Right); ++c) visit(static_cast<std::size_t>(r * Columns + c));
    };
    std::vector<char> large(Boxes.size(), 0);
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
      const TRect& b = Boxes[i];
      if ((CellX(b.Right) - CellX(b.Left) + 1) * (CellY(b.Top) - CellY(b.Bottom) + 1) > 256) {
        large[i] = 1;
        Large.push_back(static_cast<std::int32_t>(i));
        continue;
      }
      cells(b, [&](std::size_t cell) { ++Start[cell + 1]; });
    }
    for (std::size_t k = 1; k < Start.size(); ++k) Start[k] += Start[k - 1];
    Items.resize(static_cast<std::size_t>(Start.back()));
    std::vector<std::int32_t> fill(Start.begin(), Start.end() - 1);
    for (std::size_t i = 0; i < Boxes.size(); ++i)
      if (!large[i]) cells(Boxes[i], [&](std::size_t cell) { Items[static_cast<std::size_t>(fill[cell]++)] = static_cast<std::int32_t>(i); });
  }

  // The items whose box meets the box, ascending.
  void Query(const TRect& box, std::vector<std::int32_t>& out) const {
    out.clear();
    if (Boxes.empty()) return;
    ++Round;
    auto take = [&](std::int32_t i) {
      const TRect& b = Boxes[static_cast<std::size_t>(i)];
      if (Stamp[static_cast<std::size_t>(i)] == Round || b.Left > box.Right || box.Left > b.Right || b.Bottom > box.Top ||
          box.Bottom > b.Top)
        return;
      Stamp[static_cast<std::size_t>(i)] = Round;
      out.push_back(i);
    };
    for (std::int32_t i : Large) take(i);
    const std::int64_t c0 = CellX(box.Left), c1 = CellX(box.Right), r0 = CellY(box.Bottom), r1 = CellY(box.Top);
    if (box.Right < MinX || box.Top < MinY || box.Left >= MinX + Columns * Cell || box.Bottom >= MinY + Rows * Cell) {
      // Outside the grid: only the large boxes could meet it.
    } else if ((c1 - c0 + 1) * (r1 - r0 + 1) > static_cast<std::int64_t>(Boxes.size())) {
      for (std::int32_t i = 0; i < static_cast<std::int32_t>(Boxes.size()); ++i) take(i);
    } else {
      for (std::int64_t r = r0; r <= r1; ++r)
        for (std::int64_t c = c0; c <= c1; ++c) {
          const std::size_t cell = static_cast<std::size_t>(r * Columns + c);
          for (std::int32_t k = Start[cell]; k < Start[cell + 1]; ++k) take(Items[static_cast<std::size_t>(k)]);
        }
    }
    std::sort(out.begin(), out.end());
  }

 private:
  std::int64_t CellX(std::int64_t x) const { return std::clamp<std::int64_t>((x - MinX) / Cell, 0, Columns - 1); }
  std::int64_t CellY(std::int64_t y) const { return std::clamp<std::int64_t>((y - MinY) / Cell, 0, Rows - 1); }

  std::vector<TRect> Boxes;
  std::vector<std::int32_t> Start;  // first item of each cell, one past the last at the end
  std::vector<std::int32_t> Items;
  std::vector<std::int32_t> Large;  // boxes over too many cells, asked every time
  mutable std::vector<std::uint32_t> Stamp;
  mutable std::uint32_t Round = 0;
  std::int64_t MinX = 0, MinY = 0, Cell = 1, Columns = 0, Rows = 0;
};

// The static points, and the orthogonal static wire and bus segments with their
// bands, by their boxes. Items are numbered in collection order, so the first
// hit is the one a pass over the lists would find.
struct TDynamicCheckDoc::TStaticIndex {
  struct TSegmentRef {
    const TBaseSeg* Segment;
    std::int32_t Band;
  };

  std::vector<TSegmentRef> Segments;  // wires' first, then buses', in list order
  TSnapGrid SegmentBoxes;
  TSnapGrid PointBoxes;

  void BuildPoints(const std::vector<TJunction*>& nodes) {
    std::vector<TRect> boxes;
    boxes.reserve(nodes.size());
    for (const TJunction* node : nodes) {
      const TPoint p = node->GetLocation();
      boxes.push_back(TRect{p.X, p.Y, p.X, p.Y});
    }
    PointBoxes.Build(boxes);
  }
  // The points inside the box (edges included), ascending.
  void PointsIn(const TRect& box, std::vector<std::int32_t>& out) const { PointBoxes.Query(box, out); }
};

TDynamicCheckDoc::TDynamicCheckDoc() : Index(std::make_unique<TStaticIndex>()) {}
TDynamicCheckDoc::~TDynamicCheckDoc() = default;

void TDynamicCheckDoc::Clear() {
  MovingPointList.clear();
  MovingWireList.clear();
  MovingBusList.clear();
  RubberBusList.clear();
  RubberWireList.clear();
  StaticPointList.clear();
  StaticWireList.clear();
  StaticBusList.clear();
  // The nodes may be gone with their objects: dropped, not touched.
  HotNodes.clear();
  BuildIndex();
}

void TDynamicCheckDoc::Release() {
  CoolMarked();
  Clear();
}

void TDynamicCheckDoc::AddPoint(TJunction* node, bool moving) {
  if (node == nullptr) return;
  (moving ? MovingPointList : StaticPointList).push_back(node);
}

void TDynamicCheckDoc::AddLineNodes(TSegmentedLine& line, bool moving) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) AddPoint(&line.GetSegment(i)->GetNode(), moving);
  AddPoint(&line.GetEndNode(), moving);
}

void TDynamicCheckDoc::Collect(TToldanDataBase& database, bool moving) {
  const bool unselectedOnly = !moving && (FilterMode == kFilterUnselected || FilterMode == kFilterUnselected3);
  if (!moving && !unselectedOnly && FilterMode != kFilterAllPasted && FilterMode != kFilterAll) return;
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
  for (std::int32_t i = 0; i < database.GetComponentCount(); ++i)
    if (TSchComponent* o = database.GetComponent(i); take(o))
      if (TPart* part = o->GetCurrentPart())
        for (std::int32_t p = 0; p < part->GetPinCount(); ++p)
          if (TPin* pin = part->GetPin(p)) AddPoint(&pin->GetJunction(), moving);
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

void TDynamicCheckDoc::BuildIndex() {
  Index->BuildPoints(StaticPointList);
  Index->Segments.clear();
  std::vector<TRect> boxes;
  auto add = [&](const TSegmentedLine& line, std::int32_t band) {
    for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
      const TBaseSeg* segment = line.GetSegment(i);
      // A sloping segment never takes a point.
      if (!SnapOrthogonal(*segment)) continue;
      Index->Segments.push_back({segment, band});
      boxes.push_back(SnapSegmentBox(*segment, SnapHalfBand(band) + std::max(ElectricalRange, 0)));
    }
  };
  for (const TWire* wire : StaticWireList) add(*wire, WireWidthValue(wire->GetWidth()));
  for (const TBus* bus : StaticBusList) add(*bus, BusWidthValue(bus->GetWidth()));
  Index->SegmentBoxes.Build(boxes);
}

void TDynamicCheckDoc::LoadStatic(TToldanDataBase* sheet) {
  if (sheet == nullptr) return;
  const TGridGroup* grids = sheet->GetOption()->GetGridGroup();
  ElectricalRange = grids->GetElectricalEnabled() == 1 ? grids->GetElectricalGridRange() : 0;
  SnapStep = grids->GetSnapEnabled() == 1 ? grids->GetSnapGrid() : 0;
  MovingPointList.clear();
  MovingWireList.clear();
  MovingBusList.clear();
  RubberBusList.clear();
  RubberWireList.clear();
  StaticPointList.clear();
  StaticWireList.clear();
  StaticBusList.clear();
  HotNodes.clear();
  Collect(*sheet, false);
  BuildIndex();
  CollectAll = 0;
}

void TDynamicCheckDoc::StartMove(TToldanDataBase* floating, TToldanDataBase* sheet, std::uint8_t mode) {
  if (floating == nullptr || sheet == nullptr) return;
  FilterMode = mode;
  LoadStatic(sheet);
  Collect(*floating, true);
}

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

void TDynamicCheckDoc::StartBusEntry(TBusEntry* entry, TToldanDataBase* sheet) {
  FilterMode = kFilterAll;
  if (entry == nullptr || sheet == nullptr) return;
  LoadStatic(sheet);
  AddPoint(&entry->GetStartNode(), true);
  AddPoint(&entry->GetEndNode(), true);
}

void TDynamicCheckDoc::StartSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet, bool bus) {
  FilterMode = kFilterAll;
  if (sheet != nullptr) LoadStatic(sheet);
  if (segment == nullptr) return;
  (bus ? RubberBusList : RubberWireList).push_back(segment);
  SegmentWidth = width;
  if (sheet == nullptr) AddPoint(&segment->GetNode(), true);
}

void TDynamicCheckDoc::StartWireSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet) {
  StartSegment(segment, width, sheet, false);
}

void TDynamicCheckDoc::StartBusSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet) {
  StartSegment(segment, width, sheet, true);
}

void TDynamicCheckDoc::SetHot(TJunction& node, bool hot) {
  node.SetMarked(hot ? 1 : 0);
  if (hot) HotNodes.push_back(&node);
}

void TDynamicCheckDoc::CoolMarked() {
  for (TJunction* node : HotNodes) node->SetMarked(0);
  HotNodes.clear();
}

bool TDynamicCheckDoc::TestPoint(const TPoint& point, std::int32_t range, std::int32_t step, TPoint& shift) const {
  std::vector<std::int32_t> found;
  const std::int64_t reach = std::max(range, 0);
  auto clamp = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
  Index->PointsIn(TRect{clamp(point.X - reach), clamp(point.Y + reach), clamp(point.X + reach), clamp(point.Y - reach)},
                  found);
  for (std::int32_t i : found) {
    const TPoint s = StaticPointList[static_cast<std::size_t>(i)]->GetLocation();
    if (range < 0) break;
    if (IsGapofTwoPointLowerThanDistance(point.X, point.Y, s.X, s.Y, static_cast<std::uint32_t>(range)) != 0) {
      shift = TPoint{s.X - point.X, s.Y - point.Y};
      return true;
    }
  }
  Index->SegmentBoxes.Query(TRect{point.X, point.Y, point.X, point.Y}, found);
  for (std::int32_t i : found) {
    const auto& ref = Index->Segments[static_cast<std::size_t>(i)];
    const TPoint a = ref.Segment->GetStartPoint(), b = ref.Segment->GetEndPoint();
    TPoint probe = point;
    if (CheckPointInLineOfWidth(&probe, a.X, a.Y, b.X, b.Y, ref.Band, step, range) != 0) {
      shift = TPoint{probe.X - point.X, probe.Y - point.Y};
      return true;
    }
  }
  return false;
}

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
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  for (std::int32_t i : candidates) {
    TJunction* node = StaticPointList[static_cast<std::size_t>(i)];
    const TPoint back{static_cast<std::int32_t>(std::int64_t{node->GetLocation().X} - dx),
                      static_cast<std::int32_t>(std::int64_t{node->GetLocation().Y} - dy)};
    for (const TBaseSeg* segment : segments) {
      const TPoint a = segment->GetStartPoint(), b = segment->GetEndPoint();
      TPoint probe = back;
      if (CheckPointInLineOfWidth(&probe, a.X, a.Y, b.X, b.Y, band, step, margin) != 0) {
        SetHot(*node, true);
        shift = TPoint{back.X - probe.X, back.Y - probe.Y};
        return true;
      }
    }
  }
  return false;
}

bool TDynamicCheckDoc::FindConnection(std::int32_t dx, std::int32_t dy, std::int32_t& sx, std::int32_t& sy) {
  sx = 0;
  sy = 0;
  CollectAll = 0;
  CoolMarked();
  TPoint shift{0, 0};
  for (TJunction* node : MovingPointList) {
    const TPoint at{static_cast<std::int32_t>(std::int64_t{node->GetLocation().X} + dx),
                    static_cast<std::int32_t>(std::int64_t{node->GetLocation().Y} + dy)};
    const bool hit = TestPoint(at, ElectricalRange, SnapStep, shift);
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

void TDynamicCheckDoc::MarkOnLine(const std::vector<const TBaseSeg*>& segments, std::vector<TJunction*>& found) {
  std::vector<std::int32_t> candidates;
  for (const TBaseSeg* segment : segments) {
    Index->PointsIn(SnapSegmentBox(*segment, SnapHalfBand(kSnapLabelBand) + kSnapOnLineTolerance), candidates);
    const TPoint a = segment->GetStartPoint(), b = segment->GetEndPoint();
    for (std::int32_t i : candidates) {
      TJunction* node = StaticPointList[static_cast<std::size_t>(i)];
      TPoint p = node->GetLocation();
      const bool on = node->GetOwnerKind() == TJunction::kOwnerNetLabel
                          ? CheckPointInLineOfWidth(&p, a.X, a.Y, b.X, b.Y, kSnapLabelBand, 0, 0) != 0
                          : IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0;
      if (on) found.push_back(node);
    }
  }
}

void TDynamicCheckDoc::MarkConnections(platform::Canvas* canvas, const TSchPCBView* view) {
  // The pass looks for exact contacts only; the range and step loaded at the
  // start serve the queries that follow it.
  CollectAll = 1;
  CoolMarked();
  TPoint shift{0, 0};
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
