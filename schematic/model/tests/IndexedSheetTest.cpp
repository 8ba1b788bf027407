// The whole-sheet refreshes and the connection index look objects up by their boxes;
// on a crowded random sheet their answers must be those of a scan of every object, list
// for list in the same order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

// Everything a node lists, as pointers in order.
std::vector<const void*> ListedObjects(const TJunction& node) {
  // The pointers serve only for comparison. The null put before each list keeps the lists apart,
  // so an object found in the wrong list, or in another order, makes two results differ even when
  // the same objects appear in both.
  std::vector<const void*> all;
  auto add = [&](const auto& list) {
    all.push_back(nullptr);  // separates the nine lists
    for (const auto* object : list) all.push_back(object);
  };
  add(node.Wires);
  add(node.Buses);
  add(node.Pins);
  add(node.SheetEntries);
  add(node.NoERCs);
  add(node.BusEntries);
  add(node.NetLabels);
  add(node.Ports);
  add(node.PowerPorts);
  return all;
}

// Every connection node of the sheet, in the index's order.
std::vector<TJunction*> Nodes(TToldanDataBase& sheet) {
  // These pointers lead into the sheet's own objects, so the result is meant for a sheet that is
  // no longer edited. The test relies on one fixed order, because it matches saved lists and dot
  // flags to nodes by position alone.
  std::vector<TJunction*> nodes;
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) nodes.push_back(&sheet.GetNetLabel(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetNoERCCount(); ++i) nodes.push_back(&sheet.GetNoERC(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) nodes.push_back(&sheet.GetPowerPort(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) nodes.push_back(&sheet.GetPort(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i) {
    nodes.push_back(&sheet.GetBusEntry(i)->GetStartNode());
    nodes.push_back(&sheet.GetBusEntry(i)->GetEndNode());
  }
  auto line = [&](TSegmentedLine& l) {
    // A line with no segments gives no node at all, not even its end node; otherwise a line gives
    // one node per segment and one for its end. FillCrowdedSheet adds an empty wire to exercise
    // this case.
    if (l.GetSegmentCount() == 0) return;
    for (std::int32_t s = 0; s < l.GetSegmentCount(); ++s) nodes.push_back(&l.GetSegment(s)->GetNode());
    nodes.push_back(&l.GetEndNode());
  };
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) line(*sheet.GetWire(i));
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) line(*sheet.GetBus(i));
  for (std::int32_t i = 0; i < sheet.GetJunctionCount(); ++i) nodes.push_back(sheet.GetJunction(i));
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    for (TPin* pin : sheet.GetComponent(i)->GetCurrentPart()->GetPins()) nodes.push_back(&pin->GetJunction());
  for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i)
    for (std::int32_t e = 0; e < sheet.GetSheetSymbol(i)->GetEntryCount(); ++e)
      nodes.push_back(&sheet.GetSheetSymbol(i)->GetEntry(e)->GetNode());
  return nodes;
}

// Fills the sheet from one random sequence. Every draw moves that sequence on, so adding, dropping
// or reordering a draw changes all the objects made after it for the same seed, and with them how
// crowded the sheet turns out.
void FillCrowdedSheet(TToldanDataBase& sheet, unsigned seed) {
  std::mt19937 random(seed);
  // Points on a coarse grid, so that ends, pins and labels often coincide; a few off it
  // by the label band's reach.
  auto coordinate = [&] { return static_cast<std::int32_t>(random() % 12) * 1000000; };
  auto point = [&] {
    // The braces matter: they evaluate from left to right, so X is always drawn before Y. As
    // arguments of an ordinary call, the two draws could come in either order.
    TPoint p{coordinate(), coordinate()};
    // Only Y is shifted, so such a point keeps a grid X, for example (3000000, 4250000).
    if (random() % 5 == 0) p.Y += 250000;
    return p;
  };
  for (int i = 0; i < 120; ++i) {
    TPoint a = point();
    // The next point keeps either the Y or the X of the one before, so the segments run level or
    // upright. The new coordinate may equal the old one, which also gives segments of no length,
    // and the third point may fold back over the first segment.
    TPoint b = random() % 2 ? TPoint{coordinate(), a.Y} : TPoint{a.X, coordinate()};
    TPoint c = random() % 2 ? TPoint{coordinate(), b.Y} : TPoint{b.X, coordinate()};
    if (random() % 3 == 0)
      sheet.AddWire(schtest::MakeLine({a, b}).get());
    else
      sheet.AddWire(schtest::MakeLine({a, b, c}).get());
  }
  sheet.AddWire(schtest::MakeLine({}).get());
  for (int i = 0; i < 10; ++i) {
    TPoint a = point();
    sheet.AddBus(schtest::MakeLine<TBus>({a, {a.X, coordinate()}}).get());
  }
  for (int i = 0; i < 30; ++i) sheet.AddComponent(schtest::MakeComponent({point(), point()}).get());
  for (int i = 0; i < 25; ++i) {
    TNetLabel label;
    label.SetLocation(point());
    sheet.AddNetLabel(&label);
    TPowerPort power = schtest::MakePowerPort(point());
    sheet.AddPowerPort(&power);
    TPort port = schtest::MakePort(point());
    sheet.AddPort(&port);
    TNoERC mark;
    mark.SetLocation(point());
    sheet.AddNoERC(&mark);
    TJunction junction;
    junction.SetLocation(point());
    sheet.AddJunction(&junction);
    TBusEntry entry;
    const TPoint start = point();
    entry.SetStartPoint(start);
    // The end lies one grid step right and up of the start, so it too can meet other ends; from
    // the last column it reaches 12000000, just beyond the range of the drawn points.
    entry.SetEndPoint({start.X + 1000000, start.Y + 1000000});
    sheet.AddBusEntry(&entry);
  }
  for (int i = 0; i < 4; ++i) {
    TSheetSymbol symbol;
    const TPoint corner = point();
    symbol.SetLocation({corner.X, corner.Y + 3000000});
    symbol.SetBottomRight({corner.X + 3000000, corner.Y});
    TSheetEntry entry;
    // The entry sits on the symbol's left edge, one step above the bottom of a square three steps
    // high, at a spot where wires and pins can also end.
    entry.SetLocation({corner.X, corner.Y + 1000000});
    symbol.AddEntryCopy(&entry);
    sheet.AddSheetSymbol(&symbol);
  }
  // Slanted wires (45 degrees and steeper or flatter) through the grid's points, some
  // long across the sheet, some fanning out from one spot.
  const TPoint hub = point();
  for (int i = 0; i < 40; ++i) {
    // Every fourth wire starts at the hub, ten of the forty.
    const TPoint a = i % 4 == 0 ? hub : point();
    const std::int32_t run = static_cast<std::int32_t>(1 + random() % 6) * 1000000;
    // The rise is the whole run or half of it, up or down. A run of 3000000 halved gives 1500000,
    // so an end can also fall between grid points; swapping the two lengths below makes the steep
    // courses.
    const std::int32_t rise = (random() % 2 ? 1 : -1) * run / static_cast<std::int32_t>(1 + random() % 2);
    const TPoint b = random() % 2 ? TPoint{a.X + run, a.Y + rise} : TPoint{a.X + rise, a.Y + run};
    sheet.AddWire(schtest::MakeLine({a, b}).get());
  }
}

TEST(IndexedSheetTest, IndexedAnswersEqualAFullScan) {
  for (unsigned seed : {1u, 2u, 3u}) {
    TToldanDataBase sheet;
    FillCrowdedSheet(sheet, seed);

    sheet.BuildConnectionIndex();
    const std::vector<TJunction*> nodes = Nodes(sheet);
    std::vector<std::vector<const void*>> indexed;
    std::size_t touches = 0;
    for (TJunction* node : nodes) {
      // The lists are copied out here because BuildConnectionNode later refills the same nodes in
      // place; without the copy the scan would be compared with itself.
      indexed.push_back(ListedObjects(*node));
      touches += static_cast<std::size_t>(node->TouchCount());
    }
    // Nodes that list nothing would agree in both ways and prove nothing, so the average must be
    // above one touch per node.
    EXPECT_GT(touches, nodes.size()) << "the sheet is crowded enough to test";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      sheet.BuildConnectionNode(nodes[i]);  // scans every object
      EXPECT_EQ(ListedObjects(*nodes[i]), indexed[i]) << "seed " << seed << " node " << i;
    }

    auto dots = [&] {
      std::vector<std::uint8_t> visible;
      for (TJunction* node : nodes) visible.push_back(node->GetVisible());
      return visible;
    };
    sheet.RefreshJunctionDots();
    sheet.RefreshPinDots();
    sheet.RefreshPowerPortDots();
    sheet.RefreshPortDots();
    sheet.RefreshSheetEntryDots();
    // Taken before the object-by-object refreshes, which write the same flags again.
    const std::vector<std::uint8_t> fromIndex = dots();
    // These loops must cover every kind refreshed above. A kind left out would keep the flag from
    // the whole-sheet pass and compare equal without being tested.
    for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) sheet.RefreshWireDotsOf(sheet.GetWire(i));
    for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) sheet.RefreshBusDotsOf(sheet.GetBus(i));
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) sheet.RefreshPinDotsOf(sheet.GetComponent(i));
    for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i)
      sheet.RefreshConnectorDot(&sheet.GetPowerPort(i)->GetNode(), sheet.GetPowerPort(i)->GetId());
    for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i)
      sheet.RefreshConnectorDot(&sheet.GetPort(i)->GetNode(), sheet.GetPort(i)->GetId());
    for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i)
      for (std::int32_t e = 0; e < sheet.GetSheetSymbol(i)->GetEntryCount(); ++e)
        sheet.RefreshConnectorDot(&sheet.GetSheetSymbol(i)->GetEntry(e)->GetNode(),
                                  sheet.GetSheetSymbol(i)->GetEntry(e)->GetId());
    EXPECT_EQ(dots(), fromIndex) << "seed " << seed;
    std::size_t shown = 0;
    for (std::uint8_t v : fromIndex) shown += v;
    // Guards against a pass in which nearly all dots are hidden both ways.
    EXPECT_GT(shown, 10u) << "dots to compare";
  }
}

}  // namespace
}  // namespace schematic
