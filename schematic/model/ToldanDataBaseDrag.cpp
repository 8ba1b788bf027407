// Dragging with attached wires: the operations run on a drag set, whose objects are the
// sheet's own, and keep wire and bus ends, bus entries, ports and power ports on the
// dragged object. Every comparison is made against the positions of the previous step.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// The position of the segment whose id is the line's selected segment, or -1.
std::int32_t DraggedIndex(const TSegmentedLine& line) {
  const std::int32_t id = line.GetSelectedSegment();
  // A negative id is turned away before the search, so callers only have to test the result for
  // being below zero.
  if (id < 0) return -1;
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i)
    if (line.GetSegment(i)->GetId() == id) return i;
  return -1;
}

// The dragged segment to S', E' and its neighbours' shared ends with it.
void StretchSegment(TSegmentedLine& line, std::int32_t i, const TPoint& s2, const TPoint& e2) {
  // Each inner vertex is stored twice, as the end of one segment and the start of the next, so
  // both copies must be written or the line comes apart. Dragging segment 1 of 3 writes four
  // points: both ends of 1, the end of 0 and the start of 2.
  line.SetSegmentStart(i, s2);
  line.SetSegmentEnd(i, e2);
  if (i > 0) line.SetSegmentEnd(i - 1, s2);
  if (i < line.GetSegmentCount() - 1) line.SetSegmentStart(i + 1, e2);
}

// The side that lies on the line is written first and the other is then told to follow, so the
// entry travels whole.
void SetEntryStart(TBusEntry& entry, const TPoint& p) {
  entry.SetStartPoint(p);
  entry.MoveEndToOffset();
}
void SetEntryEnd(TBusEntry& entry, const TPoint& p) {
  entry.SetEndPoint(p);
  entry.MoveStartToOffset();
}

// A line's ends that lie at C follow a point, as the attachment id allows: the last
// segment's end, else the first inner vertex, else the first segment's start. True when
// a vertex was moved, which ends the caller's scan.
bool EndsToPoint(TSegmentedLine& line, TPoint& c, const TPoint& target, std::int32_t attachId) {
  // c is read and written: once an end has moved it takes the target's value, and later tests,
  // here and in the caller's next lines, compare with that. Only a moved inner vertex gives true;
  // a moved free end gives false, so the caller's scan goes on.
  const std::int32_t n = line.GetSegmentCount();
  if (n == 0) return false;
  // With one segment there is no neighbour to tell apart, so attachId is not consulted and
  // position alone decides.
  if (n == 1) {
    if (line.GetSegment(0)->GetStartPoint() == c) {
      c = target;
      line.SetSegmentStart(0, target);
    }
    if (line.GetSegment(0)->GetEndPoint() == c) {
      c = target;
      line.SetSegmentEnd(0, target);
    }
    return false;
  }
  if (line.GetSegment(n - 1)->GetEndPoint() == c && attachId == line.GetSegment(n - 1)->GetId()) {
    c = target;
    line.SetSegmentEnd(n - 1, target);
  }
  for (std::int32_t j = 0; j + 1 < n; ++j) {
    // An inner vertex answers to the id of the segment before it. With ids 10, 11 and 12, the
    // vertex between 11 and 12 follows for attachId 11, not for 12, which stands for the free end.
    if (line.GetSegment(j)->GetEndPoint() == c && line.GetSegment(j + 1)->GetStartPoint() == c &&
        attachId == line.GetSegment(j)->GetId()) {
      c = target;
      line.SetSegmentEnd(j, target);
      line.SetSegmentStart(j + 1, target);
      return true;
    }
  }
  if (line.GetSegment(0)->GetStartPoint() == c && attachId == line.GetSegment(0)->GetId()) {
    c = target;
    line.SetSegmentStart(0, target);
  }
  return false;
}

// The far end of a pin, by its orientation.
TPoint PinFarEnd(const TPin& pin) {
  // The length is laid off along one axis: a pin at (0, 0) with length 200000 gives (-200000, 0)
  // at 180 and (0, 200000) at 90.
  const TPoint l = pin.GetLocation();
  const std::int32_t len = pin.GetLength();
  switch (pin.GetOrientation()) {
    case 0:
    case 360:
      return Offset(l, len, 0);
    case 180:
      return Offset(l, -len, 0);
    case 90:
      return Offset(l, 0, len);
    case 270:
      return Offset(l, 0, -len);
    // Any other angle yields the location itself, so the caller's second test merely repeats its
    // first.
    default:
      return l;
  }
}

}  // namespace

void TToldanDataBase::DragGraphics(std::int32_t dx, std::int32_t dy) { GetSheetGraphics()->MoveBy(dx, dy); }

// The dragged object is the first in its list, as in the two methods below; with an empty list the
// step does nothing.
void TToldanDataBase::DragJunction(std::int32_t dx, std::int32_t dy) {
  if (GetJunctionCount() > 0) GetJunction(0)->MoveBy(dx, dy);
}

void TToldanDataBase::DragSheetSymbol(std::int32_t dx, std::int32_t dy) {
  if (GetSheetSymbolCount() > 0) GetSheetSymbol(0)->MoveBy(dx, dy);
}

void TToldanDataBase::DragNoERC(std::int32_t dx, std::int32_t dy) {
  if (GetNoERCCount() > 0) GetNoERC(0)->MoveBy(dx, dy);
}

void TToldanDataBase::DragNetLabel(std::int32_t dx, std::int32_t dy) {
  if (GetNetLabelCount() > 0) GetNetLabel(0)->MoveBy(dx, dy);
}

// s and e must be the ends as they stood before the step. The callers have already stretched the
// segment, so only its id is read from it here.
void TToldanDataBase::DragEntriesWithSegment(const TBaseSeg& segment, std::int32_t index, const TPoint& s,
                                             const TPoint& e, const TPoint& s2, const TPoint& e2) {
  const std::int32_t id = segment.GetId();
  for (std::int32_t k = 0; k < GetBusEntryCount(); ++k) {
    TBusEntry& entry = *GetBusEntry(k);
    if (index == 0) {
      // On the first segment the recorded id must match exactly, and at most one side is handled,
      // since moving it brings the other along.
      if (entry.GetStartAttachSubId() == id) {
        if (entry.GetStartPoint() == e)
          SetEntryStart(entry, e2);
        else if (entry.GetStartPoint() == s)
          SetEntryStart(entry, s2);
      } else if (entry.GetEndAttachSubId() == id) {
        if (entry.GetEndPoint() == e)
          SetEntryEnd(entry, e2);
        else if (entry.GetEndPoint() == s)
          SetEntryEnd(entry, s2);
      }
      continue;
    }
    // Both ends are copied first because SetEntryStart and SetEntryEnd also shift the opposite
    // end; reading the entry again between the tests would compare points that had already moved.
    const TPoint start = entry.GetStartPoint();
    const TPoint end = entry.GetEndPoint();
    // The vertex shared with the previous segment is recorded under that segment's id, so the id
    // one lower counts too, which relies on neighbours having consecutive ids. For segment id 5,
    // attachments to 4 and 5 count and one to 3 does not. The point tests below leave out entries
    // elsewhere on the neighbour.
    const bool startOn = entry.GetStartAttachSubId() == id || entry.GetStartAttachSubId() + 1 == id;
    const bool endOn = entry.GetEndAttachSubId() == id || entry.GetEndAttachSubId() + 1 == id;
    if (e == start && startOn) SetEntryStart(entry, e2);
    if (e == end && endOn) SetEntryEnd(entry, e2);
    if (s == start && startOn) SetEntryStart(entry, s2);
    if (s == end && endOn) SetEntryEnd(entry, s2);
  }
}

void TToldanDataBase::DragBusSegment(std::int32_t dx, std::int32_t dy) {
  if (GetBusCount() == 0) return;
  TBus& bus = *GetBus(0);
  const std::int32_t n = bus.GetSegmentCount();
  if (n == 0) return;
  // A bus of one segment moves whole, so the entries, ports and labels of the set take the same
  // step with no test of place or attachment.
  if (n == 1) {
    bus.MoveBy(dx, dy);
    for (std::int32_t k = 0; k < GetBusEntryCount(); ++k) GetBusEntry(k)->MoveBy(dx, dy);
    for (std::int32_t k = 0; k < GetPortCount(); ++k) GetPort(k)->MoveBy(dx, dy);
    for (std::int32_t k = 0; k < GetNetLabelCount(); ++k) GetNetLabel(k)->MoveBy(dx, dy);
    return;
  }
  const std::int32_t i = DraggedIndex(bus);
  if (i < 0) return;
  const TBaseSeg& segment = *bus.GetSegment(i);
  // The old ends are copied before StretchSegment changes them, because the ports, entries and
  // labels handled afterwards still lie there.
  const TPoint s = segment.GetStartPoint(), e = segment.GetEndPoint();
  const TPoint s2 = Offset(s, dx, dy), e2 = Offset(e, dx, dy);
  StretchSegment(bus, i, s2, e2);
  for (std::int32_t k = 0; k < GetPortCount(); ++k) {
    TPort& port = *GetPort(k);
    if (port.GetLocation() == s)
      port.SetLocation(s2);
    else if (port.GetLocation() == e)
      port.SetLocation(e2);
  }
  DragEntriesWithSegment(segment, i, s, e, s2, e2);
  const std::int32_t id = segment.GetId();
  for (std::int32_t k = 0; k < GetNetLabelCount(); ++k) {
    TNetLabel& label = *GetNetLabel(k);
    const std::int32_t on = label.GetAttachSubId();
    // A label on the dragged segment moves wherever it sits. One on the previous segment moves
    // only when it lies at the shared vertex: with dragged id 7, a label recorded on 6 at s moves,
    // and one further along 6 stays.
    if (on == id || (i > 0 && on + 1 == id && label.GetLocation() == s)) label.MoveBy(dx, dy);
  }
}

void TToldanDataBase::DragWireSegment(std::int32_t dx, std::int32_t dy) {
  if (GetWireCount() == 0) return;
  TWire& wire = *GetWire(0);
  const std::int32_t n = wire.GetSegmentCount();
  if (n == 0) return;
  const bool withComponent = GetComponentCount() > 0;
  if (n == 1) {
    // Attached wires are matched by the old ends, so these are copied before MoveBy shifts the
    // segment.
    TPoint cs = wire.GetSegment(0)->GetStartPoint();
    TPoint ce = wire.GetSegment(0)->GetEndPoint();
    wire.MoveBy(dx, dy);
    if (withComponent) {
      const TPoint ns = wire.GetSegment(0)->GetStartPoint();
      const TPoint ne = wire.GetSegment(0)->GetEndPoint();
      // Wire 0 is the dragged one, so the scan begins at 1. Only the start of an attached wire's
      // first segment is tested.
      for (std::int32_t k = 1; k < GetWireCount(); ++k) {
        TWire& attached = *GetWire(k);
        if (attached.GetSegmentCount() == 0) continue;
        if (attached.GetSegment(0)->GetStartPoint() == cs) {
          attached.SetSegmentStart(0, ns);
          cs = ns;
        }
        if (attached.GetSegment(0)->GetStartPoint() == ce) {
          attached.SetSegmentStart(0, ne);
          ce = ne;
        }
      }
    }
    for (std::int32_t k = 0; k < GetBusEntryCount(); ++k) GetBusEntry(k)->MoveBy(dx, dy);
    for (std::int32_t k = 0; k < GetNetLabelCount(); ++k) GetNetLabel(k)->MoveBy(dx, dy);
    for (std::int32_t k = 0; k < GetPowerPortCount(); ++k) GetPowerPort(k)->MoveBy(dx, dy);
    for (std::int32_t k = 0; k < GetPortCount(); ++k) GetPort(k)->MoveBy(dx, dy);
    return;
  }
  for (std::int32_t k = 0; k < GetNetLabelCount(); ++k) GetNetLabel(k)->MoveBy(dx, dy);
  const std::int32_t i = DraggedIndex(wire);
  if (i < 0) return;
  const TBaseSeg& segment = *wire.GetSegment(i);
  const TPoint s = segment.GetStartPoint(), e = segment.GetEndPoint();
  const TPoint s2 = Offset(s, dx, dy), e2 = Offset(e, dx, dy);
  // This has to run before StretchSegment, because the tests read the neighbouring segments of the
  // wire, which must still show the old vertices.
  if (withComponent) {
    for (std::int32_t k = 1; k < GetWireCount(); ++k) {
      TWire& attached = *GetWire(k);
      if (attached.GetSegmentCount() == 0) continue;
      TPoint q = attached.GetSegment(0)->GetStartPoint();
      // The first segment's start is free, so matching s is enough, and its other end is read
      // through segment 1. Dragging (0, 0)-(100, 0) by (0, 10) takes an attached start at (100, 0)
      // to (100, 10).
      if (i == 0) {
        if (q == s) q = Offset(q, dx, dy);
        if (q == wire.GetSegment(1)->GetStartPoint()) q = Offset(q, dx, dy);
      } else if (i < n - 1) {
        // An inner segment has a neighbour at both ends, so the point must lie on the dragged
        // segment and on the neighbour alike.
        if (q == e && q == wire.GetSegment(i + 1)->GetStartPoint()) q = Offset(q, dx, dy);
        if (q == s && q == wire.GetSegment(i - 1)->GetEndPoint()) q = Offset(q, dx, dy);
      } else {
        if (q == e) q = Offset(q, dx, dy);
        if (q == wire.GetSegment(i - 1)->GetEndPoint()) q = Offset(q, dx, dy);
      }
      attached.SetSegmentStart(0, q);
    }
  }
  StretchSegment(wire, i, s2, e2);
  // The saved s and e still serve after the stretch, as the entries, ports and power ports have
  // not moved yet.
  DragEntriesWithSegment(segment, i, s, e, s2, e2);
  for (std::int32_t k = 0; k < GetPortCount(); ++k) {
    TPort& port = *GetPort(k);
    if (port.GetLocation() == s)
      port.SetLocation(s2);
    else if (port.GetLocation() == e)
      port.SetLocation(e2);
  }
  for (std::int32_t k = 0; k < GetPowerPortCount(); ++k) {
    TPowerPort& port = *GetPowerPort(k);
    if (port.GetLocation() == s)
      port.SetLocation(s2);
    else if (port.GetLocation() == e)
      port.SetLocation(e2);
  }
}

void TToldanDataBase::DragPowerPort(std::int32_t dx, std::int32_t dy) {
  if (GetPowerPortCount() == 0) return;
  TPowerPort& port = *GetPowerPort(0);
  TPoint c = port.GetLocation();
  port.MoveBy(dx, dy);
  for (std::int32_t k = 0; k < GetComponentCount(); ++k) {
    const TPart* part = GetComponent(k)->GetCurrentPart();
    if (part == nullptr) continue;
    for (const TPin* pin : part->GetPins()) {
      for (std::int32_t w = 0; w < GetWireCount(); ++w) {
        TWire& wire = *GetWire(w);
        if (wire.GetSegmentCount() == 0) continue;
        const TPoint q = wire.GetSegment(0)->GetStartPoint();
        // A wire may begin at either end of a pin, so both are tested. The port has already moved,
        // so its location here is the new one. Kind 47 is what DragBusEntry reads as a wire.
        if (q == pin->GetLocation() || q == PinFarEnd(*pin)) {
          c = port.GetLocation();
          wire.SetSegmentStart(0, port.GetLocation());
          port.SetAttachKind(47);
          port.SetAttachSubId(wire.GetId());
        }
      }
    }
  }
  for (std::int32_t w = 0; w < GetWireCount(); ++w)
    if (EndsToPoint(*GetWire(w), c, port.GetLocation(), port.GetAttachSubId())) break;
}

void TToldanDataBase::DragPort(std::int32_t dx, std::int32_t dy) {
  if (GetPortCount() == 0) return;
  TPort& port = *GetPort(0);
  TPoint c = port.GetLocation();
  port.MoveBy(dx, dy);
  for (std::int32_t k = 0; k < GetNetLabelCount(); ++k) GetNetLabel(k)->MoveBy(dx, dy);
  // c runs on from this scan into the wire scan below, and breaking off here does not keep the
  // wires from being tried.
  for (std::int32_t b = 0; b < GetBusCount(); ++b)
    if (EndsToPoint(*GetBus(b), c, port.GetLocation(), port.GetAttachSubId())) break;
  for (std::int32_t w = 0; w < GetWireCount(); ++w)
    if (EndsToPoint(*GetWire(w), c, port.GetLocation(), port.GetAttachSubId())) break;
}

void TToldanDataBase::DragBusEntry(std::int32_t dx, std::int32_t dy) {
  if (GetBusEntryCount() == 0) return;
  TBusEntry& entry = *GetBusEntry(0);
  // The lines are still joined at the old ends after MoveBy. An entry from (0, 0) to (100, 100)
  // dragged by (10, 0) looks for (0, 0) on side 0 and sends it to (10, 0), then for (100, 100) on
  // side 1 and sends it to (110, 100).
  const TPoint before[2] = {entry.GetStartPoint(), entry.GetEndPoint()};
  entry.MoveBy(dx, dy);
  for (int side = 0; side < 2; ++side) {
    const std::uint8_t kind = side == 0 ? entry.GetStartAttachKind() : entry.GetEndAttachKind();
    const std::int32_t ownerId = side == 0 ? entry.GetStartAttachOwnerId() : entry.GetEndAttachOwnerId();
    const std::int32_t r = side == 0 ? entry.GetStartAttachSubId() : entry.GetEndAttachSubId();
    const TPoint s = before[side];
    const TPoint target = side == 0 ? entry.GetStartPoint() : entry.GetEndPoint();
    // A side whose recorded bus or wire is not in the drag set stays where it is.
    TSegmentedLine* line = nullptr;
    if (kind == 48) {
      for (std::int32_t b = 0; b < GetBusCount() && line == nullptr; ++b)
        if (GetBus(b)->GetId() == ownerId) line = GetBus(b);
    } else if (kind == 47) {
      for (std::int32_t w = 0; w < GetWireCount() && line == nullptr; ++w)
        if (GetWire(w)->GetId() == ownerId) line = GetWire(w);
    }
    if (line == nullptr) continue;
    const std::int32_t n = line->GetSegmentCount();
    if (n == 0) continue;
    if (n == 1) {
      if (line->GetSegment(0)->GetStartPoint() == s)
        line->SetSegmentStart(0, target);
      else if (line->GetSegment(0)->GetEndPoint() == s)
        line->SetSegmentEnd(0, target);
      continue;
    }
    // Position alone is not enough with several segments: r must name the first segment for the
    // start, the last for the end, and the earlier of the two for a vertex.
    if (line->GetSegment(0)->GetStartPoint() == s && r == line->GetSegment(0)->GetId()) {
      line->SetSegmentStart(0, target);
    } else if (line->GetSegment(n - 1)->GetEndPoint() == s && r == line->GetSegment(n - 1)->GetId()) {
      line->SetSegmentEnd(n - 1, target);
    } else {
      for (std::int32_t j = 0; j + 1 < n; ++j)
        if (line->GetSegment(j)->GetEndPoint() == s && line->GetSegment(j + 1)->GetStartPoint() == s &&
            r == line->GetSegment(j)->GetId()) {
          line->SetSegmentEnd(j, target);
          line->SetSegmentStart(j + 1, target);
          break;
        }
    }
  }
}

namespace {

// The point of an orthogonal segment a-b nearest p, when p lies within the net
// label's band of it and strictly between its ends.
bool DragLabelSplitPoint(const TPoint& a, const TPoint& b, const TPoint& p, TPoint& at) {
  // The band is inclusive. For a segment (0, 0)-(1000000, 0), a label at (400000, 250000) gives
  // (400000, 0), and one with Y 300001 is refused.
  constexpr std::int32_t kBand = 300000;
  if (a.Y == b.Y && a.X != b.X) {
    if (std::abs(static_cast<std::int64_t>(p.Y) - a.Y) > kBand) return false;
    // The ends themselves are refused, so a split cannot leave a piece of zero length.
    if (p.X <= std::min(a.X, b.X) || p.X >= std::max(a.X, b.X)) return false;
    at = {p.X, a.Y};
    return true;
  }
  if (a.X == b.X && a.Y != b.Y) {
    if (std::abs(static_cast<std::int64_t>(p.X) - a.X) > kBand) return false;
    if (p.Y <= std::min(a.Y, b.Y) || p.Y >= std::max(a.Y, b.Y)) return false;
    at = {a.X, p.Y};
    return true;
  }
  // Diagonal and zero-length segments have no split point, and the caller's point is left
  // untouched.
  return false;
}

// Splits the wire's end segment that ends on `pin` at the nearest label on it
// (the one nearest the pin), so that only the piece from the label to the pin
// stretches.
void DragSplitAtLabel(TWire& wire, const TPoint& pin, const std::vector<TPoint>& labels) {
  const std::int32_t n = wire.GetSegmentCount();
  if (n == 0) return;
  const bool atStart = wire.GetSegment(0)->GetStartPoint() == pin;
  const bool atEnd = wire.GetSegment(n - 1)->GetEndPoint() == pin;
  if (!atStart && !atEnd) return;
  const TBaseSeg& end = *wire.GetSegment(atStart ? 0 : n - 1);
  const TPoint far = atStart ? end.GetEndPoint() : end.GetStartPoint();
  bool found = false;
  TPoint split{0, 0};
  std::int64_t nearest = 0;
  for (const TPoint& label : labels) {
    TPoint at{0, 0};
    if (!DragLabelSplitPoint(pin, far, label, at)) continue;
    // The split point differs from the pin on one axis only, so this sum is the distance along the
    // segment. At equal distances the earlier label is kept.
    const std::int64_t d = std::abs(static_cast<std::int64_t>(at.X) - pin.X) + std::abs(static_cast<std::int64_t>(at.Y) - pin.Y);
    if (!found || d < nearest) {
      found = true;
      nearest = d;
      split = at;
    }
  }
  if (!found) return;
  if (atStart) {
    // The copy is taken from the old segment before its start is changed. The new piece covers pin
    // to split, and the old segment keeps split to far end.
    auto piece = std::make_unique<TBaseSeg>(TJunction::kOwnerWire);
    piece->Assign(&end);
    piece->SetStartPoint(pin);
    piece->SetEndPoint(split);
    wire.SetSegmentStart(0, split);
    wire.InsertSegment(std::move(piece), 1);
  } else {
    // With the pin at (1000000, 0) and the split at (700000, 0), a segment from (0, 0) is cut back
    // to (700000, 0), and the appended copy, at position n, covers the rest up to the pin.
    wire.SetSegmentEnd(n - 1, split);
    wire.AppendSegmentCopy(wire.GetSegment(n - 1));
    wire.SetSegmentStart(n, split);
    wire.SetSegmentEnd(n, pin);
  }
}

}  // namespace

// The order is fixed: record which wires touch which pins, cut wires at labels, move the
// component, then pull the recorded points to the pins' new locations. Without a current part
// there are no records, and only the component moves.
void TToldanDataBase::DragComponent(std::int32_t dx, std::int32_t dy, const std::vector<TPoint>& labels) {
  if (GetComponentCount() == 0) return;
  TSchComponent& component = *GetComponent(0);
  const TPart* part = component.GetCurrentPart();
  // Every wire of the set with an end or a vertex on a pin, found by where they
  // lie before the step: several wires may end on one pin, and each follows it.
  // A wire that runs through a pin is joined to it as well: its segment is cut
  // at the pin, and the new vertex follows.
  struct TRecord {
    const TPin* Pin;
    // The old pin location has to be stored, because after the move Pin gives the new one.
    TPoint L;
    std::int32_t Wire;
  };
  std::vector<TRecord> records;
  if (part != nullptr) {
    for (const TPin* pin : part->GetPins()) {
      const TPoint l = pin->GetLocation();
      for (std::int32_t w = 0; w < GetWireCount(); ++w) {
        const TWire& wire = *GetWire(w);
        for (std::int32_t k = 0; k < wire.GetSegmentCount(); ++k)
          if (wire.GetSegment(k)->GetStartPoint() == l || wire.GetSegment(k)->GetEndPoint() == l) {
            // One record per pin and wire is enough, since the pull below goes over the whole
            // wire.
            records.push_back({pin, l, w});
            break;
          }
        // Reached without a record for this pin and wire, the wire may still pass through the pin.
        // A zero step cuts nothing, so it adds no vertices.
        if ((records.empty() || records.back().Pin != pin || records.back().Wire != w) && (dx != 0 || dy != 0) &&
            GetWire(w)->SplitAtInnerPoint(l))
          records.push_back({pin, l, w});
      }
    }
  }
  if (!labels.empty())
    for (const TRecord& record : records) DragSplitAtLabel(*GetWire(record.Wire), record.L, labels);
  component.MoveBy(dx, dy);
  for (const TRecord& record : records) {
    TWire& wire = *GetWire(record.Wire);
    // The count is read afresh because cuts may have raised it. A one-segment wire cut at a label
    // now has two, so the label's point stays put while the piece at the pin stretches.
    const std::int32_t n = wire.GetSegmentCount();
    const TPoint to = record.Pin->GetLocation();
    if (n == 1) {
      // A segment's start, else its end: a stub at the pin stretches.
      if (wire.GetSegment(0)->GetStartPoint() == record.L)
        wire.SetSegmentStart(0, to);
      else if (wire.GetSegment(0)->GetEndPoint() == record.L)
        wire.SetSegmentEnd(0, to);
      continue;
    }
    // These tests do not exclude each other: when both ends of a wire lie on the pin, both follow
    // it.
    if (wire.GetSegment(0)->GetStartPoint() == record.L) wire.SetSegmentStart(0, to);
    if (wire.GetSegment(n - 1)->GetEndPoint() == record.L) wire.SetSegmentEnd(n - 1, to);
    for (std::int32_t k = 1; k < n; ++k)
      if (wire.GetSegment(k - 1)->GetEndPoint() == record.L && wire.GetSegment(k)->GetStartPoint() == record.L) {
        wire.SetSegmentEnd(k - 1, to);
        wire.SetSegmentStart(k, to);
      }
  }
}

}  // namespace schematic
