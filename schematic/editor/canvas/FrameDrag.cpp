// The Drag command: the first press picks one object and collects what must
// follow it (the wires at its pins, the labels and ports on a wire segment, zero
// length stub wires where a pin touches it), the next press starts carrying, the
// one after drops it and writes one undo step. Also the end of the click
// commands and the safety of undo and redo while something floats.
#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/GeoBasic.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// A pin touches a point at its location or at its far end along its orientation.
bool PinTouches(const TPin& pin, const TPoint& q) {
  const TPoint l = pin.GetLocation();
  if (q == l) return true;
  const std::int64_t n = pin.GetLength();
  std::int64_t x = l.X, y = l.Y;
  switch (pin.GetOrientation()) {
    case 0:
    case 360: x += n; break;
    case 180: x -= n; break;
    case 90: y += n; break;
    case 270: y -= n; break;
    default: return false;
  }
  return q.X == x && q.Y == y;
}

std::unique_ptr<TWire> MakeStub(const TPoint& at) {
  auto stub = std::make_unique<TWire>();
  TBaseSeg segment;
  segment.SetStartPoint(at);
  segment.SetEndPoint(at);
  stub->AppendSegmentCopy(&segment);
  return stub;
}

// The sheet's copy of a stub: the sheet gives it the next wire id.
TWire* StubIntoSheet(TToldanDataBase& sheet, const TWire& stub) {
  sheet.AddWireAndConnect(&stub);
  return sheet.FindWireById(sheet.GetLastWireId());
}

bool StartsOrEndsAt(const TSegmentedLine& line, const TPoint& p) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i)
    if (line.GetSegment(i)->GetStartPoint() == p || line.GetSegment(i)->GetEndPoint() == p) return true;
  return false;
}

double DistanceToSegment(const TBaseSeg& segment, const TPoint& p) {
  const double ax = segment.GetStartPoint().X, ay = segment.GetStartPoint().Y;
  const double bx = segment.GetEndPoint().X, by = segment.GetEndPoint().Y;
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.X - ax) * dx + (p.Y - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = ax + t * dx - p.X, ey = ay + t * dy - p.Y;
  return ex * ex + ey * ey;
}

// The segment of the line nearest the point becomes its selected segment.
void SelectSegmentAt(TSegmentedLine& line, const TPoint& p) {
  double best = -1;
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const double d = DistanceToSegment(*line.GetSegment(i), p);
    if (best < 0 || d < best) {
      best = d;
      line.SetSelectedSegment(line.GetSegment(i)->GetId());
    }
  }
}

// Every reference of one set appended to another.
void AppendReferences(const TToldanDataBase& from, TToldanDataBase& to) {
#define SCH_APPEND_KIND(Word, Plural, Class) \
  for (std::int32_t i = 0; i < from.Get##Word##Count(); ++i) to.Attach##Word(from.Get##Word(i));
  TOLDAN_DATABASE_KINDS(SCH_APPEND_KIND)
#undef SCH_APPEND_KIND
  const TSchPlanarSystem& g = *from.GetSheetGraphics();
  TSchPlanarSystem& into = *to.GetSheetGraphics();
#define SCH_APPEND_GRAPHIC(Kind, Type, List) \
  for (std::int32_t i = 0; i < g.Get##Kind##Count(); ++i) into.Attach##Kind(g.Get##Kind(i));
  SCH_PLANAR_KINDS(SCH_APPEND_GRAPHIC)
#undef SCH_APPEND_GRAPHIC
}

void SelectReferences(TToldanDataBase& set) {
#define SCH_SELECT_KIND(Word, Plural, Class) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) set.Get##Word(i)->SetSelected(1);
  TOLDAN_DATABASE_KINDS(SCH_SELECT_KIND)
#undef SCH_SELECT_KIND
  const TSchPlanarSystem& g = *set.GetSheetGraphics();
#define SCH_SELECT_GRAPHIC(Kind, Type, List) \
  for (std::int32_t i = 0; i < g.Get##Kind##Count(); ++i) g.Get##Kind(i)->SetSelected(1);
  SCH_PLANAR_KINDS(SCH_SELECT_GRAPHIC)
#undef SCH_SELECT_GRAPHIC
}

void DeselectReferences(TToldanDataBase& set) {
#define SCH_DESELECT_KIND(Word, Plural, Class) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) set.Get##Word(i)->SetSelected(0);
  TOLDAN_DATABASE_KINDS(SCH_DESELECT_KIND)
#undef SCH_DESELECT_KIND
  const TSchPlanarSystem& g = *set.GetSheetGraphics();
#define SCH_DESELECT_GRAPHIC(Kind, Type, List) \
  for (std::int32_t i = 0; i < g.Get##Kind##Count(); ++i) g.Get##Kind(i)->SetSelected(0);
  SCH_PLANAR_KINDS(SCH_DESELECT_GRAPHIC)
#undef SCH_DESELECT_GRAPHIC
}

TPoint PolygonStart(const TPolygon& polygon) {
  TPoint p{0, 0};
  if (polygon.GetVertexCount() > 0) polygon.GetVertex(0, p);
  return p;
}

}  // namespace

// ---- the pick ----

void TSchPCBFrame::PickForDrag(const TPoint& point) {
  if (SheetDatabase == nullptr) return;
  const TGridGroup& grid = *SheetDatabase->GetOption()->GetGridGroup();
  const std::int32_t tolerance = grid.GetElectricalEnabled() != 0 ? grid.GetElectricalGridRange() : 0;
  // The pick is made as a selection, so that the chooser can narrow it.
  SelectionSet->ClearPicked();
  const platform::CanvasPoint pixel = SheetToClient(point);
  SheetDatabase->SelectObjectsAtPoint(*SelectionSet, 0, 1, pixel.X, pixel.Y, tolerance);
  if (SelectionSet->GetSelectionCount() > 1) ChooseAmong(1);
  DragSet->DetachAll();
  AppendReferences(*SelectionSet, *DragSet);
  const std::uint8_t letter = UserSettings() != nullptr ? UserSettings()->GetAlphaSuffix() : 0;
  DragSet->SetCanvas(BackCanvas.get(), &View);
  DragSet->DrawOverlay(2, 0, letter);
  DragPicked = DragSet->GetObjectCount() == 1 ? 1 : 0;
  if (DragPicked == 0) return;
  if (DragSet->GetWireCount() == 1) SelectSegmentAt(*DragSet->GetWire(0), point);
  if (DragSet->GetBusCount() == 1) SelectSegmentAt(*DragSet->GetBus(0), point);
  CollectDragAttachments();
  EditSnapshot->ClearAll();
  EditSnapshot->AssignFrom(DragSet.get());
}

void TSchPCBFrame::CollectDragAttachments() {
  TToldanDataBase& sheet = *SheetDatabase;
  TToldanDataBase& set = *DragSet;
  const TSchPlanarSystem& g = *set.GetSheetGraphics();
  if (set.GetJunctionCount() == 1) {
    GripCode = 14;
  } else if (set.GetPowerPortCount() == 1) {
    GripCode = 15;
    const TPowerPort& port = *set.GetPowerPort(0);
    const TPoint p = port.GetLocation();
    for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i)
      if (sheet.GetWire(i)->GetId() == port.GetAttachOwnerId()) set.AttachWire(sheet.GetWire(i));
    std::vector<std::unique_ptr<TWire>> stubs;
    bool joined = false;
    for (std::int32_t c = 0; c < sheet.GetComponentCount(); ++c) {
      TSchComponent* component = sheet.GetComponent(c);
      const TPart* part = component->GetCurrentPart();
      if (part == nullptr) continue;
      bool touched = false;
      for (std::int32_t i = 0; i < part->GetPinCount(); ++i) {
        if (!PinTouches(*part->GetPin(i), p)) continue;
        stubs.push_back(MakeStub(p));
        touched = true;
      }
      if (touched) {
        set.AttachComponent(component);
        joined = true;
      }
    }
    // Every stub stands at the port's point: one is enough.
    if (stubs.size() > 1) stubs.resize(1);
    if (joined)
      for (const auto& stub : stubs) set.AttachWire(StubIntoSheet(sheet, *stub));
  } else if (set.GetPortCount() == 1) {
    GripCode = 18;
    const TPort& port = *set.GetPort(0);
    const TPoint p = port.GetLocation();
    for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i)
      if (sheet.GetNetLabel(i)->GetAttachSubId() == port.GetId()) set.AttachNetLabel(sheet.GetNetLabel(i));
    for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i)
      if (StartsOrEndsAt(*sheet.GetBus(i), p)) set.AttachBus(sheet.GetBus(i));
    for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i)
      if (StartsOrEndsAt(*sheet.GetWire(i), p)) set.AttachWire(sheet.GetWire(i));
  } else if (set.GetBusCount() == 1) {
    GripCode = 10;
    CollectOnLine(*set.GetBus(0), false);
  } else if (set.GetComponentCount() == 1) {
    GripCode = 17;
    const TPart* part = set.GetComponent(0)->GetCurrentPart();
    for (std::int32_t i = 0; part != nullptr && i < part->GetPinCount(); ++i) {
      TPin& pin = *part->GetPin(i);
      const TPoint l = pin.GetLocation();
      for (std::int32_t w = 0; w < sheet.GetWireCount(); ++w) {
        TWire* wire = sheet.GetWire(w);
        bool touches = false;
        for (std::int32_t s = 0; s < wire->GetSegmentCount(); ++s) {
          const TBaseSeg& segment = *wire->GetSegment(s);
          if (segment.GetStartPoint() == l || segment.GetEndPoint() == l) {
            pin.SetAttachedSegmentId(segment.GetId());
            touches = true;
          }
        }
        // A wire running through the pin is joined there too: the drag cuts it at the pin.
        if (!touches && wire->FindInnerSegment(l) < 0) continue;
        pin.SetAttachedWireId(wire->GetId());
        set.AttachWire(wire);
      }
    }
  } else if (set.GetWireCount() == 1) {
    GripCode = 21;
    TWire& wire = *set.GetWire(0);
    CollectOnLine(wire, true);
    std::vector<std::unique_ptr<TWire>> stubs;
    bool joined = false;
    for (std::int32_t c = 0; c < sheet.GetComponentCount(); ++c) {
      TSchComponent* component = sheet.GetComponent(c);
      const TPart* part = component->GetCurrentPart();
      for (std::int32_t i = 0; part != nullptr && i < part->GetPinCount(); ++i) {
        bool touched = false;
        for (std::int32_t s = 0; s < wire.GetSegmentCount(); ++s) {
          const TBaseSeg& segment = *wire.GetSegment(s);
          for (const TPoint& end : {segment.GetStartPoint(), segment.GetEndPoint()}) {
            if (!PinTouches(*part->GetPin(i), end)) continue;
            stubs.push_back(MakeStub(end));
            touched = true;
          }
        }
        if (touched) {
          set.AttachComponent(component);
          joined = true;
          break;
        }
      }
    }
    if (joined) {
      // Of several stubs at one point the first stays.
      std::vector<std::unique_ptr<TWire>> kept;
      for (auto& stub : stubs) {
        const TPoint at = stub->GetSegment(0)->GetStartPoint();
        const bool twin = std::any_of(kept.begin(), kept.end(), [&](const std::unique_ptr<TWire>& k) {
          return k->GetSegment(0)->GetStartPoint() == at;
        });
        if (!twin) kept.push_back(std::move(stub));
      }
      for (const auto& stub : kept) set.AttachWire(StubIntoSheet(sheet, *stub));
    }
  } else if (set.GetBusEntryCount() == 1) {
    GripCode = 13;
    const TBusEntry& entry = *set.GetBusEntry(0);
    const std::uint8_t kinds[2] = {entry.GetStartAttachKind(), entry.GetEndAttachKind()};
    const std::int32_t ids[2] = {entry.GetStartAttachOwnerId(), entry.GetEndAttachOwnerId()};
    for (int e = 0; e < 2; ++e) {
      if (kinds[e] == 48) {
        if (TBus* bus = sheet.FindBusById(ids[e])) set.AttachBus(bus);
      } else if (kinds[e] == 47) {
        if (TWire* w = sheet.FindWireById(ids[e])) set.AttachWire(w);
      }
    }
  } else if (set.GetNoERCCount() == 1) {
    GripCode = 19;
  } else if (set.GetSheetSymbolCount() == 1) {
    GripCode = 16;
  } else if (set.GetNetLabelCount() == 1) {
    GripCode = 20;
  } else if (g.GetLineCount() == 1) {
    GripCode = 0;
  } else if (g.GetTextCount() == 1) {
    GripCode = 8;
  } else if (g.GetArcCount() == 1) {
    GripCode = 1;
  } else if (g.GetEllipticalArcCount() == 1) {
    GripCode = 7;
  } else if (g.GetEllipticalCount() == 1) {
    GripCode = 6;
  } else if (g.GetPieChartCount() == 1) {
    GripCode = 9;
  } else if (g.GetRectangleCount() == 1) {
    GripCode = 4;
  } else if (g.GetRoundRectangleCount() == 1) {
    GripCode = 5;
  } else if (g.GetPolygonCount() == 1) {
    GripCode = 3;
  }
}

// The labels, ports (and, on a wire, power ports) and bus entries that follow
// the dragged wire or bus: all of a line of one segment, those of the selected
// segment and its start on a longer one. What a wire carries is found from where
// things lie now, as the sheet connects them: ids recorded at placing do not
// survive the merging of wires nor a save and reopen.
void TSchPCBFrame::CollectOnLine(TSegmentedLine& line, bool wire) {
  TToldanDataBase& sheet = *SheetDatabase;
  TToldanDataBase& set = *DragSet;
  const std::int32_t id = line.GetId();
  const std::int32_t n = line.GetSegmentCount();
  if (n == 0) return;
  const auto entryOn = [](const TBusEntry& e, std::int32_t segment, const TPoint& a, const TPoint* b) {
    const bool onSegment = e.GetStartAttachSubId() == segment || e.GetEndAttachSubId() == segment;
    const bool atA = e.GetStartPoint() == a || e.GetEndPoint() == a;
    const bool atB = b != nullptr && (e.GetStartPoint() == *b || e.GetEndPoint() == *b);
    return onSegment && (atA || atB);
  };
  // A node on the segment as the sheet's connections see it (a label within its
  // band, the other kinds exactly on it).
  const auto touches = [](const TBaseSeg& segment, const TJunction& node) {
    TPoint p = node.GetLocation();
    return SnapToSegment(segment, p, node.GetOwnerKind(), 0, 0, 0, 0);
  };
  if (wire) {
    const TBaseSeg* dragged = n == 1 ? line.GetSegment(0) : nullptr;
    for (std::int32_t i = 0; dragged == nullptr && i < n; ++i)
      if (line.GetSegment(i)->GetId() == line.GetSelectedSegment()) dragged = line.GetSegment(i);
    if (dragged == nullptr) return;
    const TPoint a = dragged->GetStartPoint();
    const TPoint b = dragged->GetEndPoint();
    for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i)
      if (touches(*dragged, sheet.GetNetLabel(i)->GetNode())) set.AttachNetLabel(sheet.GetNetLabel(i));
    // A longer wire takes along the ports and power ports at the dragged
    // segment's ends; one segment all that lie on it.
    const auto follows = [&](const TJunction& node) {
      return n == 1 ? touches(*dragged, node) : node.GetLocation() == a || node.GetLocation() == b;
    };
    for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i)
      if (follows(sheet.GetPort(i)->GetNode())) set.AttachPort(sheet.GetPort(i));
    for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i)
      if (follows(sheet.GetPowerPort(i)->GetNode())) set.AttachPowerPort(sheet.GetPowerPort(i));
    const std::int32_t k = line.GetSelectedSegment();
    for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i) {
      const TBusEntry& e = *sheet.GetBusEntry(i);
      const bool at = e.GetStartPoint() == a || e.GetStartPoint() == b || e.GetEndPoint() == a || e.GetEndPoint() == b;
      const bool entryFollows =
          n == 1 ? at : (k == 1 ? entryOn(e, 1, a, &b) : (entryOn(e, k, b, nullptr) || entryOn(e, k - 1, a, nullptr)));
      if (entryFollows) set.AttachBusEntry(sheet.GetBusEntry(i));
    }
    return;
  }
  if (n == 1) {
    const TPoint a = line.GetSegment(0)->GetStartPoint();
    const TPoint b = line.GetSegment(0)->GetEndPoint();
    const std::int32_t segmentId = line.GetSegment(0)->GetId();
    for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i)
      if (sheet.GetNetLabel(i)->GetAttachOwnerId() == id) set.AttachNetLabel(sheet.GetNetLabel(i));
    for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i)
      if (entryOn(*sheet.GetBusEntry(i), segmentId, a, &b)) set.AttachBusEntry(sheet.GetBusEntry(i));
    const std::int32_t selected = line.GetSelectedSegment();
    for (std::int32_t i = 0; selected >= 0 && i < sheet.GetPortCount(); ++i) {
      const TPort& port = *sheet.GetPort(i);
      if (port.GetAttachSubId() == selected && (port.GetLocation() == a || port.GetLocation() == b))
        set.AttachPort(sheet.GetPort(i));
    }
    return;
  }
  const std::int32_t k = line.GetSelectedSegment();
  const TBaseSeg* segment = nullptr;
  for (std::int32_t i = 0; i < n; ++i)
    if (line.GetSegment(i)->GetId() == k) segment = line.GetSegment(i);
  if (segment == nullptr) return;
  const TPoint a = segment->GetStartPoint();
  const TPoint b = segment->GetEndPoint();
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) {
    const TNetLabel& label = *sheet.GetNetLabel(i);
    if (label.GetAttachOwnerId() != id) continue;
    const std::int32_t on = label.GetAttachSubId();
    if (k == 1 ? on == 1 : (on == k || (on == k - 1 && label.GetLocation() == a)))
      set.AttachNetLabel(sheet.GetNetLabel(i));
  }
  const auto portFollows = [&](std::int32_t on, const TPoint& at) {
    if (k == 1) return on == 1 && (at == a || at == b);
    return (on == k && at == b) || (on == k - 1 && at == a);
  };
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i)
    if (portFollows(sheet.GetPort(i)->GetAttachSubId(), sheet.GetPort(i)->GetLocation()))
      set.AttachPort(sheet.GetPort(i));
  for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i) {
    const TBusEntry& e = *sheet.GetBusEntry(i);
    const bool follows = k == 1 ? entryOn(e, 1, a, &b) : (entryOn(e, k, b, nullptr) || entryOn(e, k - 1, a, nullptr));
    if (follows) set.AttachBusEntry(sheet.GetBusEntry(i));
  }
}

// ---- the drag state (edit state 7) ----

void TSchPCBFrame::DragStatePress(TSchShift /*shift*/, std::int32_t /*x*/, std::int32_t /*y*/) {
  if (SheetDatabase == nullptr) return;
  if (DragPicked == 0) {
    PickForDrag(CursorPoint);
    return;
  }
  if (Carrying == 0) {
    Carrying = 1;
    LastMovePoint = CursorPoint;
    // The dragged objects and what follows them float from here: the sheet is
    // drawn without them and they over it.
    SelectReferences(*DragSet);
    Redraw();
    return;
  }
  const TPoint offset = GetDragOffset();
  RecordDrag(offset.X, offset.Y);
  DeselectReferences(*DragSet);
  DragSet->DetachAll();
  SelectionSet->DetachAll();
  EditSnapshot->ClearAll();
  EditState = 0;
  ToolMode = 0;
  Carrying = 0;
  SetCursorCode(0);
  DragPicked = 0;
  Redraw();
  StartDrag();
}

void TSchPCBFrame::TrackDragState() {
  MoveStep = {CursorPoint.X - LastMovePoint.X, CursorPoint.Y - LastMovePoint.Y};
  LastMovePoint = CursorPoint;
  TrackDrag();
}

void TSchPCBFrame::TrackDrag() {
  if (!((EditState == 7 && Carrying == 1) || (EditState == 0 && LeftDown == 1))) return;
  if (DragSet->GetObjectCount() == 0) return;
  RefreshSetArea(*DragSet);
  const std::int32_t dx = MoveStep.X, dy = MoveStep.Y;
  TToldanDataBase& set = *DragSet;
  if (GripCode <= 9) set.DragGraphics(dx, dy);
  else if (GripCode == 10) set.DragBusSegment(dx, dy);
  else if (GripCode == 13) set.DragBusEntry(dx, dy);
  else if (GripCode == 14) set.DragJunction(dx, dy);
  else if (GripCode == 15) set.DragPowerPort(dx, dy);
  else if (GripCode == 16) set.DragSheetSymbol(dx, dy);
  else if (GripCode == 17) {
    // The labels stay; the wires they name are split at them rather than turned away.
    std::vector<TPoint> labels;
    for (std::int32_t i = 0; i < SheetDatabase->GetNetLabelCount(); ++i)
      labels.push_back(SheetDatabase->GetNetLabel(i)->GetLocation());
    set.DragComponent(dx, dy, labels);
  }
  else if (GripCode == 18) set.DragPort(dx, dy);
  else if (GripCode == 19) set.DragNoERC(dx, dy);
  else if (GripCode == 20) set.DragNetLabel(dx, dy);
  else if (GripCode == 21) set.DragWireSegment(dx, dy);
  else return;
  const std::uint8_t letter = UserSettings() != nullptr ? UserSettings()->GetAlphaSuffix() : 0;
  DrawSetOnFront(set, letter);
}

// ---- the drop: offset and records ----

TPoint TSchPCBFrame::GetDragOffset() {
  const TToldanDataBase& now = *DragSet;
  const TToldanDataBase& was = *EditSnapshot;
  TPoint offset{0, 0};
  bool found = false;
  // The first object of a kind held alike by the set and its snapshot.
  const auto measure = [&](std::int32_t countNow, std::int32_t countWas, auto objectNow, auto objectWas, auto at) {
    if (found || countNow == 0 || countNow != countWas) return;
    const auto* a = objectNow(0);
    const auto* b = objectWas(0);
    if (a->GetId() != b->GetId()) return;
    const TPoint p = at(*a), q = at(*b);
    offset = {p.X - q.X, p.Y - q.Y};
    found = true;
  };
  const auto location = [](const auto& o) { return o.GetLocation(); };
  const auto start = [](const auto& o) { return o.GetStartPoint(); };
  const auto centre = [](const auto& o) { return o.GetCenter(); };
#define SCH_MEASURE(Word, At) \
  measure(now.Get##Word##Count(), was.Get##Word##Count(), [&](int i) { return now.Get##Word(i); }, \
          [&](int i) { return was.Get##Word(i); }, At)
  SCH_MEASURE(NetLabel, location);
  SCH_MEASURE(BusEntry, start);
  SCH_MEASURE(Port, location);
  SCH_MEASURE(PowerPort, location);
  SCH_MEASURE(Component, location);
  SCH_MEASURE(SheetSymbol, location);
  // The kinds that move whole and alone: their own place against the snapshot.
  SCH_MEASURE(Junction, location);
  SCH_MEASURE(NoERC, location);
#undef SCH_MEASURE
  const TSchPlanarSystem& gn = *now.GetSheetGraphics();
  const TSchPlanarSystem& gw = *was.GetSheetGraphics();
#define SCH_MEASURE_GRAPHIC(Kind, At) \
  measure(gn.Get##Kind##Count(), gw.Get##Kind##Count(), [&](int i) { return gn.Get##Kind(i); }, \
          [&](int i) { return gw.Get##Kind(i); }, At)
  SCH_MEASURE_GRAPHIC(Line, start);
  SCH_MEASURE_GRAPHIC(Text, location);
  SCH_MEASURE_GRAPHIC(Arc, centre);
  SCH_MEASURE_GRAPHIC(Rectangle, location);
  SCH_MEASURE_GRAPHIC(Polygon, PolygonStart);
  SCH_MEASURE_GRAPHIC(EllipticalArc, centre);
  SCH_MEASURE_GRAPHIC(Elliptical, centre);
  SCH_MEASURE_GRAPHIC(PieChart, centre);
  SCH_MEASURE_GRAPHIC(RoundRectangle, location);
#undef SCH_MEASURE_GRAPHIC
  return offset;
}

void TSchPCBFrame::RecordDrag(std::int32_t dx, std::int32_t dy) {
  TToldanDataBase& set = *DragSet;
  if (set.GetObjectCount() == 0 || SheetDatabase == nullptr) return;
  TToldanDataBase& sheet = *SheetDatabase;
  TCommandManger& log = *UndoLog;
  const TToldanDataBase& was = *EditSnapshot;
  const std::int32_t c = set.GetObjectCount();
  const std::int32_t k = set.GetComponentCount();
  // The undone commands go first: recording drops them, which would move this
  // drag's first command under `first`.
  log.DropRedoTail();
  const std::int32_t first = log.GetCommandCount();
  const auto stretchedWires = [&](std::int32_t group) {
    for (std::int32_t i = 0; i < set.GetWireCount() && i < was.GetWireCount(); ++i) {
      const TWire& copy = *was.GetWire(i);
      if (copy.GetSegmentCount() == 0) continue;
      const TBaseSeg& s = *copy.GetSegment(0);
      if (copy.GetSegmentCount() == 1 && s.GetStartPoint() == s.GetEndPoint())
        log.RecordAdded(set.GetWire(i), group);
      else
        log.RecordChanged(&copy, group);
    }
  };
  const auto changedWires = [&](std::int32_t group) {
    for (std::int32_t i = 0; i < was.GetWireCount(); ++i) log.RecordChanged(was.GetWire(i), group);
  };
  const auto changedBuses = [&](std::int32_t group) {
    for (std::int32_t i = 0; i < was.GetBusCount(); ++i) log.RecordChanged(was.GetBus(i), group);
  };
  switch (GripCode) {
    case 10:
      changedBuses(c);
      // What followed the bus changed with it.
      for (std::int32_t i = 0; i < was.GetNetLabelCount(); ++i) log.RecordChanged(was.GetNetLabel(i), c);
      for (std::int32_t i = 0; i < was.GetBusEntryCount(); ++i) log.RecordChanged(was.GetBusEntry(i), c);
      for (std::int32_t i = 0; i < was.GetPortCount(); ++i) log.RecordChanged(was.GetPort(i), c);
      sheet.RefreshBusDots();
      break;
    case 13:
      for (std::int32_t i = 0; i < set.GetBusEntryCount(); ++i) log.RecordMoved(set.GetBusEntry(i), dx, dy, c);
      changedBuses(c);
      sheet.RefreshBusDots();
      changedWires(c);
      sheet.RefreshWireDots();
      sheet.RefreshPinDots();
      break;
    case 15:
      for (std::int32_t i = 0; i < set.GetPowerPortCount(); ++i) log.RecordMoved(set.GetPowerPort(i), dx, dy, c - k);
      stretchedWires(c - k);
      // The ports that moved counted at the connectors they left and meet: every dot.
      sheet.RefreshAllDots();
      break;
    case 17:
      for (std::int32_t i = 0; i < k; ++i) {
        log.RecordMoved(set.GetComponent(i), dx, dy, c);
        sheet.RefreshPinDotsOf(set.GetComponent(i));
      }
      changedWires(c);
      sheet.RefreshWireDots();
      sheet.RefreshPinDots();
      break;
    case 18:
      for (std::int32_t i = 0; i < set.GetPortCount(); ++i) log.RecordMoved(set.GetPort(i), dx, dy, c);
      for (std::int32_t i = 0; i < set.GetNetLabelCount(); ++i) log.RecordMoved(set.GetNetLabel(i), dx, dy, c);
      changedWires(c);
      changedBuses(c);
      sheet.RefreshWireDots();
      sheet.RefreshPinDots();
      break;
    case 20:
      if (set.GetNetLabelCount() > 0) log.RecordMoved(set.GetNetLabel(0), dx, dy, c);
      break;
    case 21:
      for (std::int32_t i = 0; i < set.GetNetLabelCount(); ++i) log.RecordMoved(set.GetNetLabel(i), dx, dy, c - k);
      for (std::int32_t i = 0; i < set.GetBusEntryCount(); ++i) log.RecordMoved(set.GetBusEntry(i), dx, dy, c - k);
      for (std::int32_t i = 0; i < set.GetPortCount(); ++i) log.RecordMoved(set.GetPort(i), dx, dy, c - k);
      for (std::int32_t i = 0; i < set.GetPowerPortCount(); ++i) log.RecordMoved(set.GetPowerPort(i), dx, dy, c - k);
      stretchedWires(c - k);
      // The ports that moved counted at the connectors they left and meet: every dot.
      sheet.RefreshAllDots();
      break;
    default: {
      const TSchPlanarSystem& g = *set.GetSheetGraphics();
      for (std::int32_t i = 0; i < set.GetSheetSymbolCount(); ++i) log.RecordMoved(set.GetSheetSymbol(i), dx, dy, 1);
      for (std::int32_t i = 0; i < set.GetNoERCCount(); ++i) log.RecordMoved(set.GetNoERC(i), dx, dy, 1);
      for (std::int32_t i = 0; i < set.GetJunctionCount(); ++i) log.RecordMoved(set.GetJunction(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetLineCount(); ++i) log.RecordMoved(g.GetLine(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetTextCount(); ++i) log.RecordMoved(g.GetText(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetArcCount(); ++i) log.RecordMoved(g.GetArc(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetRectangleCount(); ++i) log.RecordMoved(g.GetRectangle(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetPolygonCount(); ++i) log.RecordMoved(g.GetPolygon(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetEllipticalArcCount(); ++i) log.RecordMoved(g.GetEllipticalArc(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetEllipticalCount(); ++i) log.RecordMoved(g.GetElliptical(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetPieChartCount(); ++i) log.RecordMoved(g.GetPieChart(i), dx, dy, 1);
      for (std::int32_t i = 0; i < g.GetRoundRectangleCount(); ++i) log.RecordMoved(g.GetRoundRectangle(i), dx, dy, 1);
      break;
    }
  }
  // One undo step takes back exactly what this drag wrote.
  const std::int32_t written = log.GetCommandCount() - first;
  for (std::int32_t i = first; i < log.GetCommandCount(); ++i) log.GetCommand(i)->SetGroup(written);
  UndoBudget = log.GetUndoLimit();
  EditSnapshot->ClearAll();
}

// ---- ending the click commands; replays never meet floating objects ----

void TSchPCBFrame::CancelEditState() {
  switch (EditState) {
    case 19:
      CommandRectStarted = 0;
      SetCursorCode(0);
      EditState = 0;
      break;
    case 5:
    case 8:
    case 11:
    case 16:
    case 17:
      // Started over an area command's first corner, the command ends that too.
      CommandRectStarted = 0;
      SetCursorCode(0);
      EditState = 0;
      break;
    case 3:
      // The right button ends the Move command; what it carries goes back.
      if (MovePending != 0) {
        UndoFloatingMove();
        MovePending = 0;
      }
      Carrying = 0;
      MoveStarted = 0;
      SetCursorCode(0);
      EditState = 0;
      break;
    case 9:
    case 10:
    case 13:
    case 14:
      SetCursorCode(0);
      CommandRectStarted = 0;
      EditState = 0;
      break;
    default:
      break;
  }
}

void TSchPCBFrame::SettleBeforeReplay() {
  if (SheetDatabase == nullptr) return;
  // An object half drawn ends as the right button ends it (a wire in progress is
  // recorded first); an armed tool stays and is armed again after the replay.
  if (ToolMode != 0 && ToolStarted != 0) EndRunningTool();
  // The snapping and the hot flags refer to the sheet's nodes, which the replay
  // may free: let go of them while they all still live.
  DynamicCheck->Release();
  PutBackPendingEdit();
  LeftDown = 0;
}

bool TSchPCBFrame::PutBackPendingEdit() {
  const bool dragging = EditState == 7 || DragSet->GetObjectCount() > 0 ||
                        (LeftDown == 1 && GripsShown == 1 && EditSnapshot->GetObjectCount() > 0);
  if (!dragging && MovePending == 0) return false;
  // The snapping followed what goes back (or a tool the drag's end lets go).
  DynamicCheck->Release();
  bool pending = false;
  // A drag or a grip edit under way: its objects back as they were, its stubs gone.
  if (dragging) {
    if (EditState != 7 && !(LeftDown == 1 && GripsShown == 1)) EditState = 7;
    FinishEditState();
    DragSet->DetachAll();
    EditSnapshot->ClearAll();
    DragPicked = 0;
    EditState = 0;
    pending = true;
  }
  // A carried or directly dragged selection goes back to where it was picked up.
  if (MovePending != 0) {
    UndoFloatingMove();
    MovePending = 0;
    Carrying = 0;
    MoveStarted = 0;
    if (EditState == 3) EditState = 0;
    SetCursorCode(0);
    pending = true;
  }
  return pending;
}

}  // namespace schematic
