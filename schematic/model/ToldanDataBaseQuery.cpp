// Questions the commands ask of a live sheet: text search, the electrical hot spot near
// the cursor, the next free designator, components into a symbol library, and a sheet
// symbol's entries made from the sheet's ports.

#include <cstring>
#include <vector>

#include "outside/Wordane/Wordane.h"
#include "platform/Texts.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NearestHit.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/TextShape.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// FindHotSpot uses this to decide, from the kind it is given, which object lists take part in the
// search.
bool KindIn(std::uint8_t kind, std::initializer_list<std::uint8_t> kinds) {
  for (std::uint8_t k : kinds)
    if (k == kind) return true;
  return false;
}

}  // namespace

// A search also changes the sheet: each object matched below has visible flags set, so a hidden
// text that was found can be seen. Hits of the sheet graphics go into the same results first.
void TToldanDataBase::FindText(std::string_view search, std::uint8_t exact, TFindTextsys& results,
                               std::int32_t documentIndex, std::int32_t secondaryNo) {
  GetSheetGraphics()->FindText(search, exact, secondaryNo, documentIndex, results);
  // The search text is cut to 255 characters, and an exact value other than 1 counts as 0.
  const TTextSearch rule{search.substr(0, 255), exact == 1 ? std::uint8_t{1} : std::uint8_t{0}};
  auto matches = [&rule](std::string_view text) { return rule.Matches(text); };
  auto add = [&](std::uint8_t kind, std::int32_t id, std::int32_t whichText) {
    // The record lives only until the lambda returns, so the pointer handed to Add is good just
    // for that call.
    TFoundText record;
    record.SetKind(kind);
    record.SetObjectId(id);
    record.SetDocumentIndex(documentIndex);
    record.SetSecondaryNo(0);
    record.SetWhichText(whichText);
    results.Add(&record);
  };
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
    TSchComponent& component = *GetComponent(i);
    // Either text is enough, and a component matching on both still gives one record. Both texts
    // are then shown, whichever of them matched.
    if (!matches(component.GetDesignatorText().GetText()) && !matches(component.GetCommentText().GetText())) continue;
    component.SetVisible(1);
    component.GetDesignatorText().SetVisible(1);
    component.GetCommentText().SetVisible(1);
    add(3, component.GetId(), 0);
  }
  for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) {
    TPowerPort& port = *GetPowerPort(i);
    if (!matches(port.GetNameText().GetText())) continue;
    port.SetVisible(1);
    add(5, port.GetId(), 0);
  }
  for (std::int32_t i = 0; i < GetNetLabelCount(); ++i) {
    TNetLabel& label = *GetNetLabel(i);
    if (!matches(label.GetNetName())) continue;
    label.SetVisible(1);
    add(7, label.GetId(), 0);
  }
  for (std::int32_t i = 0; i < GetPortCount(); ++i) {
    TPort& port = *GetPort(i);
    if (!matches(port.GetNameText().GetText())) continue;
    port.GetNameText().SetVisible(1);
    add(41, port.GetId(), 0);
  }
  for (std::int32_t i = 0; i < GetSheetSymbolCount(); ++i) {
    TSheetSymbol& symbol = *GetSheetSymbol(i);
    if (!matches(symbol.GetDesignatorText().GetText()) && !matches(symbol.GetFileNameText().GetText())) continue;
    symbol.SetVisible(1);
    symbol.GetDesignatorText().SetVisible(1);
    symbol.GetFileNameText().SetVisible(1);
    add(42, symbol.GetId(), 1);
  }
}

void TToldanDataBase::FindHotSpot(const TPoint& point, std::uint8_t& found, TPoint& snapped, std::int32_t excludedId,
                                  std::uint8_t testMode, std::uint8_t kind, std::int32_t& objectId,
                                  std::int32_t& subId, std::uint8_t& kindCode) const {
  snapped = point;
  // A hot spot found earlier is kept: the call then leaves the ids and the code alone, though
  // snapped has already been reset to the point.
  if (found != 0) return;
  const TGridGroup& grid = *GetOption()->GetGridGroup();
  // A grid that is switched off is passed on as 0. The snap grid goes to wires and buses only, the
  // electrical range to every kind of object.
  const std::int32_t snapGrid = grid.GetSnapEnabled() == 1 ? grid.GetSnapGrid() : 0;
  const std::int32_t range = grid.GetElectricalEnabled() == 1 ? grid.GetElectricalGridRange() : 0;
  // Every candidate is asked from the point itself, and the hot spot nearest to it
  // wins: a pin under the cursor before a wire farther off whose band reaches it.
  // Of hot spots equally near, the first in the order below.
  TNearestHit nearest(point);
  auto consider = [&](bool hit, const TPoint& at, std::int32_t object, std::int32_t sub, std::uint8_t code) {
    // A miss is dropped before Offer is called, so it cannot affect which spot counts as nearest.
    // The outputs change only when Offer accepts the point, so the last accepted candidate is the
    // one reported.
    if (!hit || !nearest.Offer(at)) return;
    found = 1;
    snapped = at;
    objectId = object;
    subId = sub;
    kindCode = code;
  };
  if (KindIn(kind, {1, 2, 4, 5, 6, 7, 41, 46}))
    for (std::int32_t i = 0; i < GetWireCount(); ++i) {
      const TWire& wire = *GetWire(i);
      // Which list excludedId applies to depends on the kind: wires for 6, power ports for 5 and
      // buses for 1. For other kinds it is ignored, and a negative id excludes nothing.
      if (kind == 6 && excludedId >= 0 && wire.GetId() == excludedId) continue;
      // Each candidate gets a fresh copy of the point, so one object's snapping does not shift the
      // question put to the next.
      TPoint p = point;
      std::int32_t segment = 0;
      consider(wire.Snap(p, segment, kind, testMode, snapGrid, range), p, wire.GetId(), segment, 47);
    }
  if (KindIn(kind, {1, 5, 6, 41, 46}))
    for (std::int32_t i = 0; i < GetBusEntryCount(); ++i) {
      TPoint p = point;
      std::int32_t end = 0;
      consider(GetBusEntry(i)->Snap(p, end, kind, testMode, range), p, GetBusEntry(i)->GetId(), end, 2);
    }
  if (KindIn(kind, {1, 6, 46}))
    for (std::int32_t i = 0; i < GetJunctionCount(); ++i) {
      TPoint p = point;
      // Junctions, power ports and ports report 0 as the object id and give their own id as the
      // sub id, unlike wires, buses and components.
      consider(GetJunction(i)->Snap(p, range, testMode), p, 0, GetJunction(i)->GetId(), 4);
    }
  if (KindIn(kind, {1, 2, 5, 6, 41, 46}))
    for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) {
      const TPowerPort& port = *GetPowerPort(i);
      if (kind == 5 && excludedId >= 0 && port.GetId() == excludedId) continue;
      TPoint p = point;
      consider(port.Snap(p, kind, range, testMode), p, 0, port.GetId(), 5);
    }
  if (KindIn(kind, {1, 2, 5, 6, 7, 41, 44, 46}))
    for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
      TPoint p = point;
      std::int32_t pin = 0;
      consider(GetComponent(i)->Snap(p, pin, range, testMode, kind), p, GetComponent(i)->GetId(), pin, 46);
    }
  if (KindIn(kind, {1, 2, 4, 5, 7, 41, 44, 46}))
    for (std::int32_t i = 0; i < GetBusCount(); ++i) {
      const TBus& bus = *GetBus(i);
      if (kind == 1 && excludedId >= 0 && bus.GetId() == excludedId) continue;
      TPoint p = point;
      std::int32_t segment = 0;
      consider(bus.Snap(p, segment, kind, testMode, snapGrid, range), p, bus.GetId(), segment, 48);
    }
  if (KindIn(kind, {1, 2, 5, 6, 41, 43, 44, 46}))
    for (std::int32_t i = 0; i < GetSheetSymbolCount(); ++i) {
      TPoint p = point;
      std::int32_t entry = 0;
      // Code 46 is reported for components and sheet symbols alike, so the code alone does not
      // tell a caller which list the object id belongs to.
      consider(GetSheetSymbol(i)->Snap(p, entry, kind, range, testMode), p, GetSheetSymbol(i)->GetId(), entry, 46);
    }
  if (KindIn(kind, {1, 2, 5, 6, 41, 46}))
    for (std::int32_t i = 0; i < GetPortCount(); ++i) {
      TPoint p = point;
      consider(GetPort(i)->Snap(p, kind, range, testMode), p, 0, GetPort(i)->GetId(), 41);
    }
}

std::string TToldanDataBase::NextFreeDesignator(std::string_view designator, std::int32_t step) const {
  const std::string given(designator);
  auto taken = [this](std::string_view name) {
    for (std::int32_t i = 0; i < GetComponentCount(); ++i)
      if (platform::SameText(GetComponent(i)->GetDesignatorText().GetText(), name)) return true;
    return false;
  };
  // A step of 0 must return here, because the walk below would try the same candidate forever. A
  // designator ending in '?' is returned unchanged even when another component has it.
  if ((!given.empty() && given.back() == '?') || step == 0 || !taken(given)) return given;
  std::size_t cut = given.size();
  while (cut > 0 && given[cut - 1] >= '0' && given[cut - 1] <= '9') --cut;
  // Only trailing digits are cut off and the numbering starts again from 1, not from the given
  // number. If R12 is taken, step 1 tries R1, R2, R3 and step 2 tries R1, R3, R5. A name made of
  // digits alone leaves an empty prefix.
  const std::string prefix = given.substr(0, cut);
  // Every taken candidate is a component's designator, so the walk ends within count + 1.
  for (std::int64_t n = 1;; n += step) {
    const std::string candidate = prefix + std::to_string(n);
    if (!taken(candidate)) return candidate;
  }
}

// Each component is handed over under a temporary designator ending in '?', and its own is put
// back right after the callback. A callback that needs the '?' form must therefore use it before
// returning.
void TToldanDataBase::AddComponentsToLibrary(const std::function<void(const TSchComponent*)>& addToLibrary) {
  if (!addToLibrary) return;
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
    TSchComponent& component = *GetComponent(i);
    const std::string designator = component.GetDesignatorText().GetText();
    // GetNumberAndString works on a writable, null-terminated buffer, so the text is copied there.
    // The string kept in designator stays whole for the restore.
    std::vector<char> buffer(designator.begin(), designator.end());
    buffer.push_back('\0');
    std::int32_t number = 0;
    GetNumberAndString(buffer.data(), &number);
    component.GetDesignatorText().SetText(std::string(buffer.data()) + "?");
    addToLibrary(&component);
    component.GetDesignatorText().SetText(designator);
  }
}

// The entry is a work object, refilled for each port and added to the symbol as a copy, so after
// the call it holds the last port's values. Entries already in the symbol are not removed.
void TToldanDataBase::FillSheetSymbolFromPorts(TSheetSymbol& symbol, TSheetEntry& entry) const {
  symbol.GetFileNameText().SetText(GetFileName());
  std::int32_t left = 0;
  std::int32_t right = 0;
  for (std::int32_t i = 0; i < GetPortCount(); ++i) {
    const TPort& port = *GetPort(i);
    entry.SetIOType(port.GetIOType());
    entry.GetNameText().SetText(port.GetNameText().GetText());
    const std::uint8_t io = entry.GetIOType();
    // Types 2 and 3 go to the left edge, 0 and 1 to the right. Each side keeps its own running
    // offset, so the columns fill independently: the first entry lies 800000 below the symbol's
    // top, the second 1600000.
    if (io == 2 || io == 3) {
      entry.SetSide(0);
      left += 800000;
      entry.SetLocation({symbol.GetLocation().X, symbol.GetLocation().Y - left});
    } else if (io == 1 || io == 0) {
      entry.SetSide(1);
      right += 800000;
      entry.SetLocation({symbol.GetBottomRight().X, symbol.GetLocation().Y - right});
    }
    // Y falls towards the bottom, and 600000 must remain under the entry. With the top at 0, the
    // bottom at -1000000 and an entry at -800000, -1400000 is below the bottom, so the height
    // grows by 1200000. The 64-bit cast keeps the subtraction from overflowing.
    if (static_cast<std::int64_t>(entry.GetLocation().Y) - 600000 < symbol.GetBottomRight().Y)
      symbol.SetHeight(symbol.GetHeight() + 1200000);
    symbol.AddEntryCopy(&entry);
  }
}

}  // namespace schematic
