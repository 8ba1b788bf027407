/*
 * Gathers the addresses of what a sheet holds into two sets, one for objects and one for
 * connection nodes, and looks up in them the pointers kept by the frame's selection, drag set and
 * snapping lists. Those pointers are only compared and never followed, so one to a freed object
 * can be reported without reading its memory. The address sets are built anew on each call and
 * describe the sheet at that moment, so the check has to be repeated after an edit. Every miss
 * adds one line to the report.
 */
#include "schematic/editor/testing/FrameChecker.h"

#include <set>

#include "schematic/editor/canvas/DynamicCheckDoc.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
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
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {

namespace {

// Every object of the sheet and every connection junction it owns, by address.
struct TSheetAddresses {
  std::set<const void*> Objects;
  std::set<const void*> Nodes;
};

// A line has one node per segment and one more at its end, so three segments give four addresses.
// A line without segments still gives its end node.
void AddLineNodes(const TSegmentedLine& line, TSheetAddresses& out) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) out.Nodes.insert(&line.GetSegment(i)->GetNode());
  out.Nodes.insert(&line.GetEndNode());
}

TSheetAddresses AddressesOf(const TToldanDataBase& sheet) {
  TSheetAddresses out;
#define SCH_ADDRESS_KIND(Word, Plural, Class) \
  for (std::int32_t i = 0; i < sheet.Get##Word##Count(); ++i) out.Objects.insert(sheet.Get##Word(i));
  // The same kind lists drive the collecting here and the checking in CheckSet, so a kind added to
  // a list is covered on both sides.
  TOLDAN_DATABASE_KINDS(SCH_ADDRESS_KIND)
#undef SCH_ADDRESS_KIND
  const TSchPlanarSystem& g = *sheet.GetSheetGraphics();
#define SCH_ADDRESS_GRAPHIC(Word, Class) \
  for (std::int32_t i = 0; i < g.Get##Word##Count(); ++i) out.Objects.insert(g.Get##Word(i));
  TOLDAN_GRAPHIC_KINDS(SCH_ADDRESS_GRAPHIC)
#undef SCH_ADDRESS_GRAPHIC
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) AddLineNodes(*sheet.GetWire(i), out);
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) AddLineNodes(*sheet.GetBus(i), out);
  // A junction is itself a connection node, so its own address goes in, not that of a member.
  for (std::int32_t i = 0; i < sheet.GetJunctionCount(); ++i) out.Nodes.insert(sheet.GetJunction(i));
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) out.Nodes.insert(&sheet.GetPowerPort(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) out.Nodes.insert(&sheet.GetPort(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) out.Nodes.insert(&sheet.GetNetLabel(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i) {
    out.Nodes.insert(&sheet.GetBusEntry(i)->GetStartNode());
    out.Nodes.insert(&sheet.GetBusEntry(i)->GetEndNode());
  }
  // Entries are held by their symbol, so they are reached through it and need a loop of their own.
  for (std::int32_t s = 0; s < sheet.GetSheetSymbolCount(); ++s)
    for (std::int32_t e = 0; e < sheet.GetSheetSymbol(s)->GetEntryCount(); ++e) {
      out.Objects.insert(sheet.GetSheetSymbol(s)->GetEntry(e));
      out.Nodes.insert(&sheet.GetSheetSymbol(s)->GetEntry(e)->GetNode());
    }
  for (std::int32_t c = 0; c < sheet.GetComponentCount(); ++c) {
    const TSchComponent& component = *sheet.GetComponent(c);
    out.Objects.insert(&component.GetDesignatorText());
    out.Objects.insert(&component.GetCommentText());
    for (std::int32_t k = 0; k < component.GetParameterCount(); ++k) out.Objects.insert(component.GetParameter(k));
    // Only pins of the part currently shown count as being on the sheet; a reference to a pin of
    // another part of the component is reported. A component may have no current part.
    if (const TPart* part = component.GetCurrentPart())
      for (const TPin* pin : part->GetPins()) {
        out.Objects.insert(pin);
        out.Nodes.insert(&pin->GetJunction());
      }
  }
  return out;
}

void CheckSet(const char* name, const TToldanDataBase& set, const TSheetAddresses& sheet, TSheetReport& report) {
  // A null pointer is an empty slot, not a fault, which lets the single picked slots be passed in
  // without a test.
  const auto check = [&](const char* kind, const void* object) {
    if (object != nullptr && sheet.Objects.count(object) == 0)
      report.Faults.push_back(std::string(name) + " refers to a " + kind + " that is not on the sheet");
  };
#define SCH_CHECK_KIND(Word, Plural, Class) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) check(#Word, set.Get##Word(i));
  TOLDAN_DATABASE_KINDS(SCH_CHECK_KIND)
#undef SCH_CHECK_KIND
  const TSchPlanarSystem& g = *set.GetSheetGraphics();
#define SCH_CHECK_GRAPHIC(Word, Class) \
  for (std::int32_t i = 0; i < g.Get##Word##Count(); ++i) check(#Word, g.Get##Word(i));
  TOLDAN_GRAPHIC_KINDS(SCH_CHECK_GRAPHIC)
#undef SCH_CHECK_GRAPHIC
  check("picked pin", set.PickedPin);
  // The picked slots hold one object each outside the counted lists, so the loops above do not
  // reach them.
  check("picked comment", set.PickedComment);
  check("picked designator", set.PickedDesignator);
  check("picked parameter", set.PickedParameter);
  check("picked sheet entry", set.PickedSheetEntry);
}

}  // namespace

TSheetReport CheckFrameReferences(TSchPCBFrame& frame) {
  TSheetReport report;
  const TToldanDataBase* sheet = frame.GetSheet();
  // Without a sheet there is nothing to compare with, and the report stays empty.
  if (sheet == nullptr) return report;
  const TSheetAddresses addresses = AddressesOf(*sheet);
  CheckSet("the selection", frame.GetSelectionSet(), addresses, report);
  CheckSet("the drag set", frame.GetDragSet(), addresses, report);
  const TDynamicCheckDoc& snapping = frame.GetDynamicCheck();
  // Snapping keeps nodes rather than objects, so both of its lists are looked up in Nodes. The
  // loop goes over pointers to the lists and copies neither.
  for (const auto* list : {&snapping.MovingPoints(), &snapping.StaticPoints()})
    for (const TJunction* node : *list)
      if (addresses.Nodes.count(node) == 0)
        report.Faults.push_back("the electrical snapping refers to a connection junction that is not on the sheet");
  return report;
}

}  // namespace schematic::testing
