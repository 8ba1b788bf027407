// Break Wire/Bus: the first click marks where the gap starts on a segment, the
// mark follows the cursor along it, and the second click on the same segment
// replaces the line by the part before the gap and the part after it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "geometry/LineGeometry.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// Half widths around a segment's centre line by width code.
constexpr std::int32_t kWireTolerance[4] = {10000, 100000, 300000, 500000};
constexpr std::int32_t kBusTolerance[4] = {200000, 300000, 500000, 700000};

// The first segment of the line holding the point within the tolerance; its id, or
// 0 for none.
std::int32_t HitSegmentId(const TSegmentedLine& line, const TPoint& point, std::int32_t tolerance) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const TBaseSeg* segment = line.GetSegment(i);
    TPoint probe = point;
    const TPoint a = segment->GetStartPoint(), b = segment->GetEndPoint();
    if (CheckPointInLineOfWidth(&probe, a.X, a.Y, b.X, b.Y, 2 * tolerance, 0, 0) != 0) return segment->GetId();
  }
  return 0;
}

std::int64_t BreakHundredths(std::int32_t v) { return std::llround(static_cast<double>(v) / 10000.0); }

std::int64_t BreakSquaredDistance(const TPoint& a, const TPoint& b) {
  const std::int64_t dx = BreakHundredths(a.X) - BreakHundredths(b.X), dy = BreakHundredths(a.Y) - BreakHundredths(b.Y);
  return dx * dx + dy * dy;
}

// The part before the gap (W1) and the part after it (W2) of a copy of the line.
template <class L>
void SplitAtMark(const L& line, const TShortMark& mark, std::unique_ptr<L>& before, std::unique_ptr<L>& after) {
  before = std::make_unique<L>();
  before->Assign(&line);
  after = std::make_unique<L>();
  after->Assign(&line);
  std::int32_t index = 0;
  while (index < line.GetSegmentCount() && line.GetSegment(index)->GetId() != line.GetSelectedSegment()) ++index;
  if (index == line.GetSegmentCount()) index = 0;
  const TPoint s = line.GetSegment(index)->GetStartPoint();
  // The mark's ends, taken from the cursor, may stand a little off the segment: the
  // pieces end on the segment itself, so that they keep its course (and whatever lies
  // on it stays on them).
  const TPoint e = line.GetSegment(index)->GetEndPoint();
  auto onSegment = [&](TPoint p) {
    const double dx = static_cast<double>(e.X) - s.X, dy = static_cast<double>(e.Y) - s.Y;
    const double length = dx * dx + dy * dy;
    if (length == 0) return s;
    const double t = std::clamp(((p.X - static_cast<double>(s.X)) * dx + (p.Y - static_cast<double>(s.Y)) * dy) / length,
                                0.0, 1.0);
    return TPoint{static_cast<std::int32_t>(std::llround(s.X + t * dx)), static_cast<std::int32_t>(std::llround(s.Y + t * dy))};
  };
  const TPoint a = onSegment(mark.GetStartPoint()), b = onSegment(mark.GetEndPoint());
  const bool startNearer = BreakSquaredDistance(s, b) >= BreakSquaredDistance(s, a);
  const TPoint nearEnd = startNearer ? a : b, farEnd = startNearer ? b : a;
  while (before->GetSegmentCount() > index + 1)
    before->DeleteSegment(before->GetSegment(before->GetSegmentCount() - 1)->GetId());
  before->SetSegmentEnd(index, nearEnd);
  for (std::int32_t i = 0; i < index; ++i) after->DeleteSegment(after->GetSegment(0)->GetId());
  after->SetSegmentStart(0, farEnd);
}

}  // namespace

TWire* TSchPCBFrame::FindWireAt(const TPoint& point) {
  if (SheetDatabase == nullptr) return nullptr;
  for (std::int32_t i = 0; i < SheetDatabase->GetWireCount(); ++i) {
    TWire* wire = SheetDatabase->GetWire(i);
    const std::int32_t id = HitSegmentId(*wire, point, kWireTolerance[std::min<std::uint8_t>(wire->GetWidth(), 3)]);
    if (id == 0) continue;
    wire->SetSelectedSegment(id);
    return wire;
  }
  return nullptr;
}

TBus* TSchPCBFrame::FindBusAt(const TPoint& point) {
  if (SheetDatabase == nullptr) return nullptr;
  for (std::int32_t i = 0; i < SheetDatabase->GetBusCount(); ++i) {
    TBus* bus = SheetDatabase->GetBus(i);
    const std::int32_t id = HitSegmentId(*bus, point, kBusTolerance[std::min<std::uint8_t>(bus->GetWidth(), 3)]);
    if (id == 0) continue;
    bus->SetSelectedSegment(id);
    return bus;
  }
  return nullptr;
}

TPoint TSchPCBFrame::BreakPoint(TPoint point) const {
  const TGridGroup& grid = *SheetDatabase->GetOption()->GetGridGroup();
  const std::int32_t step = grid.GetSnapEnabled() == 1 ? grid.GetSnapGrid() : 0;
  if (step > 0) {
    auto round = [step](std::int32_t v) {
      return static_cast<std::int32_t>(std::llround(static_cast<double>(v) / step) * step);
    };
    point = {round(point.X), round(point.Y)};
  }
  point.X = std::clamp(point.X, SheetDatabase->GetSheetLeft(), SheetDatabase->GetSheetRight());
  point.Y = std::clamp(point.Y, SheetDatabase->GetSheetBottom(), SheetDatabase->GetSheetTop());
  return point;
}

void TSchPCBFrame::StartBreakTool() {
  BreakMark.SetShown(0);
  StartBreakWireBus();
}

void TSchPCBFrame::BreakWireBusClick() {
  if (SheetDatabase == nullptr) return;
  if (BreakMark.GetShown() == 0) {
    const TPoint p = BreakPoint(CursorPoint);
    TSegmentedLine* line = nullptr;
    if (TWire* wire = FindWireAt(p)) {
      line = wire;
      BreakOnWire = true;
    } else if (TBus* bus = FindBusAt(p)) {
      line = bus;
      BreakOnWire = false;
    }
    if (line == nullptr) return;
    BreakMark.SetShown(1);
    BreakFirstId = line->GetId();
    BreakFirstSegment = line->GetSelectedSegment();
    BreakMark.SetStartPoint(p);
    BreakMark.SetLineWidth(line->GetWidth());
    return;
  }
  if (BreakMark.GetStartPoint() == BreakMark.GetEndPoint()) return;
  const TPoint q = BreakMark.GetEndPoint();
  TWire* wire = FindWireAt(q);
  TBus* bus = wire == nullptr ? FindBusAt(q) : nullptr;
  TSegmentedLine* line = wire != nullptr ? static_cast<TSegmentedLine*>(wire) : bus;
  if (line == nullptr) return;
  BreakSecondId = line->GetId();
  BreakSecondSegment = line->GetSelectedSegment();
  if (BreakSecondId != BreakFirstId || BreakSecondSegment != BreakFirstSegment) return;
  // Wires and buses number their ids apart: the same pair on the other kind is
  // another line.
  if ((wire != nullptr) != BreakOnWire) return;
  if (wire != nullptr)
    BreakWire(wire);
  else
    BreakBus(bus);
  BreakMark.SetShown(0);
}

void TSchPCBFrame::TrackBreakMark() {
  if (SheetDatabase == nullptr || BreakMark.GetShown() == 0) return;
  RefreshScreenRect(BreakMark.GetBoundRect());
  BreakMark.SetEndPoint(BreakPoint(CursorPoint));
  if (WindowImage == nullptr) return;
  platform::QtCanvas front(*WindowImage);
  BreakMark.Draw(front, View, DrawMode);
  front.Flush();
  NotifyWhole();
}

void TSchPCBFrame::BreakWire(TWire* wire) {
  if (SheetDatabase == nullptr || wire == nullptr || wire->GetSegmentCount() == 0) return;
  std::unique_ptr<TWire> before, after;
  SplitAtMark(*wire, BreakMark, before, after);
  // Undo puts the line back at its index, before the pieces that follow it.
  std::int32_t place = 0;
  while (place < SheetDatabase->GetWireCount() && SheetDatabase->GetWire(place) != wire) ++place;
  UndoLog->RecordDeleted(wire, 3, place < SheetDatabase->GetWireCount() ? place : -1);
  SheetDatabase->DeleteWireById(wire->GetId());
  for (const TWire* part : {before.get(), after.get()}) {
    SheetDatabase->AddWire(part);
    UndoLog->RecordAdded(SheetDatabase->GetWire(SheetDatabase->GetWireCount() - 1), 3);
  }
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->BuildConnectionIndex();
  SheetDatabase->RefreshAllDots();
  SheetDatabase->SetModified(1);
  Redraw();
}

void TSchPCBFrame::BreakBus(TBus* bus) {
  if (SheetDatabase == nullptr || bus == nullptr || bus->GetSegmentCount() == 0) return;
  std::unique_ptr<TBus> before, after;
  SplitAtMark(*bus, BreakMark, before, after);
  // Undo puts the line back at its index, before the pieces that follow it.
  std::int32_t place = 0;
  while (place < SheetDatabase->GetBusCount() && SheetDatabase->GetBus(place) != bus) ++place;
  UndoLog->RecordDeleted(bus, 3, place < SheetDatabase->GetBusCount() ? place : -1);
  SheetDatabase->DeleteBusById(bus->GetId());
  for (const TBus* part : {before.get(), after.get()}) {
    SheetDatabase->AddBus(part);
    UndoLog->RecordAdded(SheetDatabase->GetBus(SheetDatabase->GetBusCount() - 1), 3);
  }
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->SetModified(1);
  Redraw();
}

}  // namespace schematic
