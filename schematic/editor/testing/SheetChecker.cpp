/*
 * Checks a sheet's data from its geometry and reports what is wrong as lines of text. CheckSheet
 * looks at ids, line continuity, end nodes and the sheet box, while CheckDots works out where
 * junction dots belong and compares that with the nodes' visible flags. SheetConnections lists
 * which named objects are joined; taken before and after an edit, its two sets go to
 * KeptConnections, which reports lost pairs. WholeSheet turns the sheet into one string for
 * comparing two states. The dot and connection checks share the helpers that list a wire's points
 * and test whether a spot lies on it.
 */
#include "schematic/editor/testing/SheetChecker.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <unistd.h>

#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {

// One fault per line in the order found; a report without faults gives an empty string.
std::string TSheetReport::Text() const {
  std::string text;
  for (const std::string& fault : Faults) text += fault + "\n";
  return text;
}

namespace {

// Ids must be positive and unique within one kind. The set lives for one call, so objects of
// different kinds may share an id. Three objects with id 7 give two "taken twice" faults, one for
// each repeat.
template <class Get>
void CheckIds(const char* kind, std::int32_t count, const Get& get, TSheetReport& report) {
  std::set<std::int32_t> seen;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t id = get(i)->GetId();
    if (id <= 0) report.Faults.push_back(std::string(kind) + " " + std::to_string(i) + " has id " + std::to_string(id));
    if (!seen.insert(id).second)
      report.Faults.push_back(std::string(kind) + " id " + std::to_string(id) + " is taken twice");
  }
}

// Each segment must start exactly where the one before it ends. Segments (0,0)-(5,0) and
// (5,1)-(9,1) give "breaks after segment 0"; a single segment has nothing to compare and passes.
void CheckLine(const char* kind, std::int32_t index, const TSegmentedLine& line, TSheetReport& report) {
  const std::string name = std::string(kind) + " " + std::to_string(index);
  if (line.GetSegmentCount() == 0) {
    report.Faults.push_back(name + " has no segment");
    return;
  }
  for (std::int32_t s = 0; s + 1 < line.GetSegmentCount(); ++s)
    if (!(line.GetSegment(s)->GetEndPoint() == line.GetSegment(s + 1)->GetStartPoint()))
      report.Faults.push_back(name + " breaks after segment " + std::to_string(s));
}

// Where the placement tools leave things: a wire's or bus's end node at the end of
// its last segment, every sheet entry owned by the symbol that holds it.
void CheckPlacedEnds(const TBaseToldanDataBase& sheet, TSheetReport& report) {
  auto checkEnd = [&](const char* kind, std::int32_t index, const TSegmentedLine& line) {
    // Without this the index below would be -1. CheckSheet has already reported the empty line
    // through CheckLine.
    if (line.GetSegmentCount() == 0) return;
    if (!(line.GetEndNode().GetLocation() == line.GetSegment(line.GetSegmentCount() - 1)->GetEndPoint()))
      report.Faults.push_back(std::string(kind) + " " + std::to_string(index) + " has its end node off its end");
  };
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) checkEnd("Wire", i, *sheet.GetWire(i));
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) checkEnd("Bus", i, *sheet.GetBus(i));
  for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i) {
    const TSheetSymbol& symbol = *sheet.GetSheetSymbol(i);
    for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e)
      if (symbol.GetEntry(e)->GetOwnerId() != symbol.GetId())
        report.Faults.push_back("SheetSymbol " + std::to_string(i) + " holds entry " + std::to_string(e) +
                                " of another owner");
  }
}

}  // namespace

TSheetReport CheckSheet(const TBaseToldanDataBase& sheet) {
  TSheetReport report;
// Expanded once for each kind in TOLDAN_DATABASE_KINDS, so a kind added to that list is checked
// without a change here. Word is pasted into the getter names: Wire would give GetWireCount() and
// GetWire(i). Plural and Class are there to fit the list's three arguments.
#define SCH_CHECK_IDS(Word, Plural, Class) \
  CheckIds(#Word, sheet.Get##Word##Count(), [&](std::int32_t i) { return sheet.Get##Word(i); }, report);
  TOLDAN_DATABASE_KINDS(SCH_CHECK_IDS)
#undef SCH_CHECK_IDS
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) CheckLine("Wire", i, *sheet.GetWire(i), report);
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) CheckLine("Bus", i, *sheet.GetBus(i), report);
  CheckPlacedEnds(sheet, report);
  return report;
}

// The cast picks the base overload; without it the call would resolve to this function again and
// recurse without end.
TSheetReport CheckSheet(const TToldanDataBase& sheet) {
  TSheetReport report = CheckSheet(static_cast<const TBaseToldanDataBase&>(sheet));
  const TToldanOption& option = *sheet.GetOption();
  // The box is compared just for standard styles with orientation 0 or 1; other sheets get the
  // base checks alone.
  if (option.GetUseCustomStyle() == 0 && option.GetOrientation() <= 1) {
    // Widened first, because the difference of two int32 edges can exceed an int32.
    const std::int64_t width = std::int64_t{sheet.GetSheetRight()} - sheet.GetSheetLeft();
    const std::int64_t height = std::int64_t{sheet.GetSheetTop()} - sheet.GetSheetBottom();
    // Orientation 1 swaps the sides: options of 1100 x 800 then call for a box 800 wide and 1100
    // high.
    const std::int64_t wide = option.GetOrientation() == 0 ? option.GetSheetWidth() : option.GetSheetHeight();
    const std::int64_t high = option.GetOrientation() == 0 ? option.GetSheetHeight() : option.GetSheetWidth();
    if (width != wide || height != high)
      report.Faults.push_back("the sheet box " + std::to_string(width) + " x " + std::to_string(height) +
                              " is not the options' " + std::to_string(wide) + " x " + std::to_string(high));
  }
  return report;
}

// ---- dots and connections ----

namespace {

using TSheetSpot = std::pair<std::int32_t, std::int32_t>;

// A pair brings the ordering that the std::map and std::set keys below need.
TSheetSpot SpotOf(const TPoint& p) { return {p.X, p.Y}; }

std::string SpotText(const TSheetSpot& p) {
  return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
}

// Exactly on the segment a-b, ends included, by integer arithmetic.
bool SpotOnSegment(const TSheetSpot& p, const TPoint& a, const TPoint& b) {
  // The cross product alone accepts the whole infinite line: (10,10) is in line with (0,0)-(5,5)
  // but beyond its end. For a segment of zero length the cross product is 0 everywhere, and these
  // two range tests leave just the point itself.
  if (p.first < std::min(a.X, b.X) || p.first > std::max(a.X, b.X)) return false;
  if (p.second < std::min(a.Y, b.Y) || p.second > std::max(a.Y, b.Y)) return false;
  // Zero means that p is in line with a and b. For (0,0)-(10,4), the point (5,2) gives 10*2 - 4*5
  // = 0 and is on it; (5,3) gives 30 - 20 = 10 and is not.
  const std::int64_t cross = (std::int64_t{b.X} - a.X) * (std::int64_t{p.second} - a.Y) -
                             (std::int64_t{b.Y} - a.Y) * (std::int64_t{p.first} - a.X);
  return cross == 0;
}

// The wire's points in order: the first segment's start, then each segment's end.
std::vector<TPoint> WirePoints(const TWire& wire) {
  // A wire of n segments gives n + 1 points, one of no segments gives none. Starts after the first
  // are not read, so this relies on the continuity that CheckLine tests.
  std::vector<TPoint> points;
  for (std::int32_t i = 0; i < wire.GetSegmentCount(); ++i) {
    if (i == 0) points.push_back(wire.GetSegment(0)->GetStartPoint());
    points.push_back(wire.GetSegment(i)->GetEndPoint());
  }
  return points;
}

bool SpotOnWire(const TSheetSpot& p, const std::vector<TPoint>& points) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    if (SpotOnSegment(p, points[i], points[i + 1])) return true;
  return false;
}

// Visits the pins of each component's current part; a component without one is skipped. The index
// passed on is the pin's place in that part.
template <class Visit>
void ForEachSheetPin(const TBaseToldanDataBase& sheet, Visit&& visit) {
  for (std::int32_t c = 0; c < sheet.GetComponentCount(); ++c) {
    const TSchComponent& component = *sheet.GetComponent(c);
    const TPart* part = component.GetCurrentPart();
    if (part == nullptr) continue;
    for (std::int32_t p = 0; p < part->GetPinCount(); ++p) visit(component, p, *part->GetPin(p));
  }
}

}  // namespace

// Works in two passes: the first counts what ends or turns at each spot and notes whether a node
// there shows a dot, the second adds wires running through and compares the dot with the rule.
TSheetReport CheckDots(const TBaseToldanDataBase& sheet) {
  struct TSpotCount {
    int Ends = 0;
    int Wires = 0;
    int Connectors = 0;  // ports and sheet entries, which do not count one another
    bool Dot = false;
  };
  // Holds just the spots where something ends or turns. Two wires that cross in mid-run create no
  // entry, so no dot is asked for there.
  std::map<TSheetSpot, TSpotCount> spots;
  std::vector<std::vector<TPoint>> wires;
  // Own contributions: a wire's two ends count one each, a turn two.
  for (std::int32_t w = 0; w < sheet.GetWireCount(); ++w) {
    const TWire& wire = *sheet.GetWire(w);
    wires.push_back(WirePoints(wire));
    const std::vector<TPoint>& points = wires.back();
    std::set<TSheetSpot> own;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // A point the wire comes back to counts once, by its first visit: a closed wire adds one end
      // at its start, not two.
      if (!own.insert(SpotOf(points[i])).second) continue;
      const bool end = i == 0 || i + 1 == points.size();
      TSpotCount& spot = spots[SpotOf(points[i])];
      spot.Ends += end ? 1 : 2;
      ++spot.Wires;
      // Point i has its node on segment i, which starts there; the last point has no such segment
      // and uses the wire's end node. The cast gives both branches the same type.
      const TJunction& node =
          i + 1 == points.size() ? wire.GetEndNode() : static_cast<const TJunction&>(wire.GetSegment(static_cast<std::int32_t>(i))->GetNode());
      if (node.GetVisible() != 0) spot.Dot = true;
    }
  }
  // Adds one end for a pin, power port, port or sheet entry. A connector is counted in Ends as
  // well, so that the second pass can subtract it again.
  auto single = [&](const TPoint& at, const TJunction& node, bool connector = false) {
    TSpotCount& spot = spots[SpotOf(at)];
    ++spot.Ends;
    if (connector) ++spot.Connectors;
    if (node.GetVisible() != 0) spot.Dot = true;
  };
  ForEachSheetPin(sheet, [&](const TSchComponent&, std::int32_t, const TPin& pin) { single(pin.GetLocation(), pin.GetJunction()); });
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i)
    single(sheet.GetPowerPort(i)->GetNode().GetLocation(), sheet.GetPowerPort(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i)
    single(sheet.GetPort(i)->GetNode().GetLocation(), sheet.GetPort(i)->GetNode(), true);
  for (std::int32_t s = 0; s < sheet.GetSheetSymbolCount(); ++s)
    for (std::int32_t e = 0; e < sheet.GetSheetSymbol(s)->GetEntryCount(); ++e) {
      const TSheetEntry& entry = *sheet.GetSheetSymbol(s)->GetEntry(e);
      single(entry.GetNode().GetLocation(), entry.GetNode(), true);
    }
  TSheetReport report;
  for (auto& entry : spots) {
    const TSheetSpot at = entry.first;
    TSpotCount& spot = entry.second;
    // A wire that runs through the point without ending or turning there counts two.
    for (const std::vector<TPoint>& points : wires)
      if (std::none_of(points.begin(), points.end(), [&](const TPoint& p) { return SpotOf(p) == at; }) &&
          SpotOnWire(at, points)) {
        // Wires with a point of their own here were counted in the first pass, hence the none_of
        // test. Where one wire ends on the middle of another, 1 end plus 2 makes 3, with 2 wires.
        spot.Ends += 2;
        ++spot.Wires;
      }
    // A port or sheet entry counts the wires, pins and power ports that meet it,
    // never another port or entry: stacked on one wire end they make no dot.
    const int others = spot.Ends - spot.Connectors;
    // Two wires meeting end to end have a dot through Wires, though just 2 ends meet. A port on a
    // wire's end has others = 1 and no dot; on a wire's turn others = 2 and it has one. Two ports
    // on one wire end give Ends 3, Connectors 2, others 1: no dot.
    const bool dotted = others >= 3 || spot.Wires >= 2 || (spot.Connectors > 0 && others >= 2);
    if (spot.Dot && !dotted)
      report.Faults.push_back("a dot at " + SpotText(at) + " where " + std::to_string(spot.Ends) + " ends meet");
    if (!spot.Dot && dotted)
      report.Faults.push_back("no dot at " + SpotText(at) + " where " + std::to_string(spot.Ends) + " ends meet");
  }
  return report;
}

// Groups wires and named objects with a disjoint-set forest, then lists each pair of named objects
// that share a group. Contact alone joins: labels with equal net names stay apart unless wires or
// a common spot link them. Ports, sheet entries and buses take no part.
std::set<std::string> SheetConnections(const TBaseToldanDataBase& sheet) {
  // Members: the wires first (no name), then the named pins, labels and power ports.
  std::vector<std::vector<TPoint>> wires;
  for (std::int32_t w = 0; w < sheet.GetWireCount(); ++w) wires.push_back(WirePoints(*sheet.GetWire(w)));
  struct TMember {
    std::string Name;
    TSheetSpot At;
  };
  std::vector<TMember> named;
  ForEachSheetPin(sheet, [&](const TSchComponent& component, std::int32_t index, const TPin& pin) {
    // Names are built from ids, so a pair reads the same before and after an edit as long as the
    // component keeps its id and the pin its index.
    named.push_back({"pin " + std::to_string(component.GetId()) + "." + std::to_string(index), SpotOf(pin.GetLocation())});
  });
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i)
    named.push_back({"label " + std::to_string(sheet.GetNetLabel(i)->GetId()) + " " + sheet.GetNetLabel(i)->GetNetName(),
                     SpotOf(sheet.GetNetLabel(i)->GetLocation())});
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i)
    named.push_back({"power port " + std::to_string(sheet.GetPowerPort(i)->GetId()),
                     SpotOf(sheet.GetPowerPort(i)->GetNode().GetLocation())});
  // Wires and named objects share one index range: with 3 wires, wire 2 is member 2 and the first
  // named object is member 3.
  const std::size_t count = wires.size() + named.size();
  std::vector<std::size_t> parent(count);
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  // Follows parents up to the member that is its own parent, shortening the path on the way so
  // that later lookups take fewer steps.
  const auto root = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  // Links the roots, not the members, so whole groups merge. Joining two members of one group sets
  // a root to itself and changes nothing.
  const auto join = [&](std::size_t a, std::size_t b) { parent[root(a)] = root(b); };
  // A wire meets another where one's end or turn lies on the other.
  for (std::size_t a = 0; a < wires.size(); ++a)
    for (std::size_t b = 0; b < wires.size(); ++b)
      if (a != b && std::any_of(wires[a].begin(), wires[a].end(),
                                [&](const TPoint& p) { return SpotOnWire(SpotOf(p), wires[b]); }))
        join(a, b);
  for (std::size_t n = 0; n < named.size(); ++n) {
    for (std::size_t w = 0; w < wires.size(); ++w)
      if (SpotOnWire(named[n].At, wires[w])) join(wires.size() + n, w);
    // Joins objects that touch directly with no wire between them, such as two pins on one spot.
    // Looking at earlier objects is enough to meet each pair once.
    for (std::size_t m = 0; m < n; ++m)
      if (named[m].At == named[n].At) join(wires.size() + n, wires.size() + m);
  }
  std::set<std::string> pairs;
  for (std::size_t a = 0; a < named.size(); ++a)
    for (std::size_t b = a + 1; b < named.size(); ++b)
      if (root(wires.size() + a) == root(wires.size() + b)) {
        // The name that sorts first is written first, so the string does not depend on the order
        // in the sheet. The comparison is by characters: "pin 10.0" comes before "pin 4.0".
        const bool ordered = named[a].Name < named[b].Name;
        pairs.insert((ordered ? named[a].Name : named[b].Name) + " ~ " + (ordered ? named[b].Name : named[a].Name));
      }
  return pairs;
}

// Looks one way: pairs found just in `after` are not faults. `cut` holds the pairs an edit may
// break, and they must be spelled as SheetConnections writes them, the name that sorts first in
// front.
TSheetReport KeptConnections(const std::set<std::string>& before, const std::set<std::string>& after,
                             const std::set<std::string>& cut) {
  TSheetReport report;
  for (const std::string& pair : before)
    if (after.count(pair) == 0 && cut.count(pair) == 0) report.Faults.push_back("lost the connection " + pair);
  return report;
}

// Returns the saved file's bytes followed by the state of every dot listed below, so two states of
// a sheet can be compared as strings.
std::string WholeSheet(TBaseToldanDataBase& sheet) {
  // The counter separates calls within a process and the process id separates test programs
  // running at once, so no two of them write to the same folder.
  static std::atomic<int> counter{0};
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("toldan-whole-sheet-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter.fetch_add(1)));
  std::filesystem::create_directories(folder);
  std::string text;
  // The check's own write leaves the sheet as saved or as changed as it was.
  const std::uint8_t saved = sheet.GetSaved();
  const std::uint8_t modified = sheet.GetModified();
  const bool written = SaveSheetFile(sheet, folder.string() + "/", "Whole.Toldan");
  // Put back before the result is looked at, so a failed write restores the flags too.
  sheet.SetSaved(saved);
  sheet.SetModified(modified);
  if (written) {
    std::ifstream file(folder / "Whole.Toldan", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = bytes.str();
  } else {
    // Stands in for the file's bytes after a failed write; the dots are still appended.
    text = "(the sheet could not be written)";
  }
  std::error_code error;
  // The error_code form does not throw, so a folder that cannot be removed does not end the
  // caller's test.
  std::filesystem::remove_all(folder, error);
  // The dots, which the file does not keep.
  text += "\ndots:";
  // One digit per node, in a fixed order of kinds. A wire of two segments adds three digits, so "
  // w010" has a dot at its turn alone.
  auto dot = [&](const TJunction& node) { text += node.GetVisible() != 0 ? '1' : '0'; };
  for (std::int32_t w = 0; w < sheet.GetWireCount(); ++w) {
    const TWire& wire = *sheet.GetWire(w);
    text += " w";
    for (std::int32_t i = 0; i < wire.GetSegmentCount(); ++i) dot(wire.GetSegment(i)->GetNode());
    dot(wire.GetEndNode());
  }
  for (std::int32_t b = 0; b < sheet.GetBusCount(); ++b) {
    const TBus& bus = *sheet.GetBus(b);
    text += " b";
    for (std::int32_t i = 0; i < bus.GetSegmentCount(); ++i) dot(bus.GetSegment(i)->GetNode());
    dot(bus.GetEndNode());
  }
  text += " p";
  // Pins form one run without separators, ordered by component and then by pin.
  ForEachSheetPin(sheet, [&](const TSchComponent&, std::int32_t, const TPin& pin) { dot(pin.GetJunction()); });
  text += " pp";
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) dot(sheet.GetPowerPort(i)->GetNode());
  text += " po";
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) dot(sheet.GetPort(i)->GetNode());
  text += " e";
  for (std::int32_t s = 0; s < sheet.GetSheetSymbolCount(); ++s)
    for (std::int32_t e = 0; e < sheet.GetSheetSymbol(s)->GetEntryCount(); ++e) dot(sheet.GetSheetSymbol(s)->GetEntry(e)->GetNode());
  text += " be";
  // Each bus entry adds two digits, start node before end node.
  for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i) {
    dot(sheet.GetBusEntry(i)->GetStartNode());
    dot(sheet.GetBusEntry(i)->GetEndNode());
  }
  return text;
}

}  // namespace schematic::testing
