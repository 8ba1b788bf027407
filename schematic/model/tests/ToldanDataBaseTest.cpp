/*
 * Checks the sheet database and the settings objects around it: sheet box, template removal,
 * copying, connection dots, the connection index and the grid presets. Most sheet tests build
 * small objects, add them to a database and then read the database's own objects back, because the
 * built ones are often temporaries that die with the statement. The adding calls ending in
 * AndConnect work out dots as objects arrive, the Refresh calls work them out again, and
 * BuildConnectionIndex fills the lists in the nodes once the sheet is complete. Ids count from 1
 * within each kind of object, while the getters take positions from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "schematic/model/ArraySetup.h"
#include "schematic/model/GridStack.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

using schtest::MakeComponent;
using schtest::MakeLine;

TEST(ToldanDataBaseTest, SheetBoxFollowsStyleAndOrientation) {
  struct Case {
    const char* name;
    std::uint8_t custom;
    std::uint8_t orientation;
    TRect expected;  // left, top, right, bottom
  };
  // Orientation 1 is portrait and 0 landscape. The standard size starts at 0 and ignores the
  // margin. The custom size loses the margin on each side: 35000000 less 200000 gives 34800000,
  // and 6000000 less 200000 gives 5800000. Portrait swaps the two.
  const Case cases[] = {
      {"A4 portrait", 0, 1, {0, 115000000, 76000000, 0}},
      {"A4 landscape", 0, 0, {0, 76000000, 115000000, 0}},
      {"custom landscape", 1, 0, {200000, 5800000, 34800000, 200000}},
      {"custom portrait", 1, 1, {200000, 34800000, 5800000, 200000}},
  };
  for (const Case& c : cases) {
    TToldanDataBase sheet;
    TToldanOption& option = *sheet.GetOption();
    option.SetCustomWidth(35000000);
    option.SetCustomHeight(6000000);
    option.SetMarginWidth(200000);
    option.SetUseCustomStyle(c.custom);
    option.SetOrientation(c.orientation);
    sheet.ComputeSheetBox();
    EXPECT_EQ(sheet.GetSheetLeft(), c.expected.Left) << c.name;
    EXPECT_EQ(sheet.GetSheetTop(), c.expected.Top) << c.name;
    EXPECT_EQ(sheet.GetSheetRight(), c.expected.Right) << c.name;
    EXPECT_EQ(sheet.GetSheetBottom(), c.expected.Bottom) << c.name;
    // 2 is neither orientation, so ComputeSheetBox leaves the box from the call before. The box
    // must therefore have been computed once with 0 or 1.
    option.SetOrientation(2);
    sheet.ComputeSheetBox();
    EXPECT_EQ(sheet.GetSheetRight(), c.expected.Right) << c.name << ": another orientation keeps the box";
  }
}

TEST(ToldanDataBaseTest, RemoveTemplateLeavesACustomSheet) {
  TToldanDataBase sheet;
  TToldanOption& option = *sheet.GetOption();
  // The standard style is set to a different size so that the checks can tell which one counts
  // after the removal: the sheet width and height must come from the custom values.
  option.SetStandardStyle(1);  // A3
  option.SetCustomWidth(30000000);
  option.SetCustomHeight(20000000);
  TText text;
  sheet.AddText(TBaseToldanDataBase::kTemplateGraphics, &text);
  sheet.RemoveTemplate();
  EXPECT_EQ(sheet.GetTemplateGraphics()->GetObjectCount(), 0);
  EXPECT_EQ(option.GetUseCustomStyle(), 1);
  EXPECT_EQ(option.GetSheetWidth(), 30000000);
  EXPECT_EQ(option.GetSheetHeight(), 20000000);
  // The template name is left as a single space, not as an empty string, so a test for emptiness
  // does not recognise a sheet without a template.
  EXPECT_EQ(option.GetTemplateFile(), " ");
}

TEST(ToldanDataBaseTest, AssignFromCopiesAPickedEntryIntoItsHolder) {
  TToldanDataBase sheet;
  TSheetSymbol symbol;
  TSheetEntry entry;
  entry.GetNameText().SetText("CLK");
  symbol.AddEntryCopy(&entry);
  sheet.AddSheetSymbol(&symbol);

  TToldanDataBase selection;
  // The selection only refers to the symbol that the sheet owns, and its picked entry points
  // inside that same symbol.
  selection.AttachSheetSymbol(sheet.GetSheetSymbol(0));
  selection.PickedSheetEntry = sheet.GetSheetSymbol(0)->GetEntry(0);

  TToldanDataBase copy;
  // Copying the symbol alone would leave the picked entry pointing into the source's symbol. The
  // copy has to end up with an entry of its own that carries the same name.
  copy.AssignFrom(&selection);
  ASSERT_NE(copy.PickedSheetEntry, nullptr);
  EXPECT_NE(copy.PickedSheetEntry, selection.PickedSheetEntry);
  EXPECT_EQ(copy.PickedSheetEntry->GetNameText().GetText(), "CLK");
  EXPECT_EQ(copy.GetSheetSymbol(0)->GetId(), 1);
  // The symbol still belongs to the sheet, so the selection has to let go of it before the
  // databases are destroyed.
  selection.DetachAll();
}

TEST(ToldanDataBaseTest, FilePathAndNameReachTheNets) {
  TToldanDataBase sheet;
  // Path and name are applied separately and stored as given; the path keeps its closing slash.
  sheet.ApplyFilePath("/home/u/designs/");
  sheet.ApplyFileName("Main.Toldan");
  EXPECT_EQ(sheet.GetNetSystem()->GetDocumentPath(), "/home/u/designs/");
  EXPECT_EQ(sheet.GetNetSystem()->GetDocumentName(), "Main.Toldan");
}

TEST(ToldanDataBaseTest, SettingsGiveANewSheetThePresetWithCode2MetricWinning) {
  TSchiniData settings;
  // The metric list gets an odd snap value so that a sheet that took its grid from there can be
  // recognised.
  settings.GetMetricGrids()->GetAt(1)->SetSnapGrid(777);
  TToldanDataBase sheet;
  sheet.GetOption()->SetUseImperial(1);
  sheet.GetOption()->SetUseMetric(0);
  // With imperial alone, the sheet takes the imperial group with code 2, whose visible grid is
  // 500000.
  sheet.SetSettings(&settings);
  EXPECT_EQ(sheet.GetOption()->GetGridGroup()->GetVisibleGrid(), 500000);
  EXPECT_EQ(sheet.GetOption()->GetGridGroup()->GetCode(), 2);
  // Imperial stays on as well, so both switches are set here and the snap of 777 shows that metric
  // wins. Passing the same settings again still applies them to a sheet without a file name.
  sheet.GetOption()->SetUseMetric(1);
  sheet.SetSettings(&settings);
  EXPECT_EQ(sheet.GetOption()->GetGridGroup()->GetSnapGrid(), 777);

  TToldanDataBase saved;
  saved.SetFileName("Old.Toldan");
  saved.SetSettings(&settings);
  EXPECT_EQ(saved.GetOption()->GetGridGroup()->GetCode(), 0) << "a named sheet keeps its grids";
  // The sheet keeps the pointer and no copy, named or not, so the settings object must outlive it.
  EXPECT_EQ(saved.GetSettings(), &settings);
}

// One row per dot case: what the sheet holds and which dot the row looks at.
TEST(ToldanDataBaseTest, PinConnectorAndWireDots) {
  const TPoint pin{0, 0};
  {  // one wire ends on a pin: no dot; a second wire there: a dot
    // A pin and one wire end are a plain connection between two things. The second wire makes a
    // third branch at the point, and that is what earns a dot.
    TToldanDataBase sheet;
    sheet.AddComponentAndConnect(MakeComponent({pin}).get());
    sheet.AddWireAndConnect(MakeLine({pin, {0, 1000000}}).get());
    sheet.RefreshPinDots();
    const TPin& p = *sheet.GetComponent(0)->GetCurrentPart()->GetPin(0);
    EXPECT_EQ(p.GetJunction().GetVisible(), 0) << "one wire";
    sheet.AddWireAndConnect(MakeLine({{-1000000, 0}, pin}).get());
    sheet.RefreshPinDots();
    EXPECT_EQ(p.GetJunction().GetVisible(), 1) << "two wires";
  }
  {  // a wire and another component's pin
    // The order is reversed here: the components arrive after the wire, and adding them sets the
    // dots of their pins without a refresh. The second pin at the point is the third branch.
    TToldanDataBase sheet;
    sheet.AddWireAndConnect(MakeLine({pin, {0, 1000000}}).get());
    sheet.AddComponentAndConnect(MakeComponent({pin}).get());
    EXPECT_EQ(sheet.GetComponent(0)->GetCurrentPart()->GetPin(0)->GetJunction().GetVisible(), 0);
    sheet.AddComponentAndConnect(MakeComponent({pin}).get());
    EXPECT_EQ(sheet.GetComponent(1)->GetCurrentPart()->GetPin(0)->GetJunction().GetVisible(), 1)
        << "a wire and a pin of another component";
  }
  {  // a pin in the middle of a wire
    // A wire passing through counts as two branches, so one wire and one pin are enough when the
    // pin is not at a wire end.
    TToldanDataBase sheet;
    sheet.AddWireAndConnect(MakeLine({{-1000000, 0}, {1000000, 0}}).get());
    sheet.AddComponentAndConnect(MakeComponent({pin}).get());
    EXPECT_EQ(sheet.GetComponent(0)->GetCurrentPart()->GetPin(0)->GetJunction().GetVisible(), 1);
  }
  // The result must not depend on which wire came first. When W is first, its dot can appear only
  // once V arrives, so adding a wire has to update wires already on the sheet.
  for (bool wFirst : {true, false}) {  // T joint: W starts in the middle of V
    TToldanDataBase sheet;
    auto w = MakeLine({{0, 0}, {0, 1000000}});
    auto v = MakeLine({{-1000000, 0}, {1000000, 0}});
    sheet.AddWireAndConnect(wFirst ? w.get() : v.get());
    sheet.AddWireAndConnect(wFirst ? v.get() : w.get());
    // A segment's node stands at the segment's start, and the wire's last point has a separate end
    // node. The joint is where W starts, so the dot belongs to segment 0 of W. V gets none, since
    // its own nodes lie at its ends.
    const TWire& added = *sheet.GetWire(wFirst ? 0 : 1);
    EXPECT_EQ(added.GetSegment(0)->GetNode().GetVisible(), 1) << "W added first: " << wFirst;
    EXPECT_EQ(added.GetEndNode().GetVisible(), 0);
    const TWire& bar = *sheet.GetWire(wFirst ? 1 : 0);
    EXPECT_EQ(bar.GetSegment(0)->GetNode().GetVisible(), 0);
  }
  {  // a bus end on a wire gives no dot
    // The same geometry as the T joint, but a bus touching a wire does not count as a branch.
    TToldanDataBase sheet;
    sheet.AddWireAndConnect(MakeLine({{-1000000, 0}, {1000000, 0}}).get());
    sheet.AddBusAndConnect(MakeLine<TBus>({{0, 0}, {0, 1000000}}).get());
    EXPECT_EQ(sheet.GetBus(0)->GetSegment(0)->GetNode().GetVisible(), 0);
  }
  for (std::int32_t powerId : {1, 5}) {  // a port on a wire end and a power port
    TToldanDataBase sheet;
    sheet.AddWireAndConnect(MakeLine({pin, {0, 1000000}}).get());
    TPowerPort power = schtest::MakePowerPort(pin);
    // Deleting does not renumber, so adding five ports and removing ids 1 to 4 leaves one with id
    // 5; for 1 the second loop does nothing. The port added next has id 1, so the two ids are
    // equal in one round and different in the other, and the dot must be the same in both.
    for (std::int32_t i = 0; i < powerId; ++i) sheet.AddPowerPortAndConnect(&power);
    for (std::int32_t i = 1; i < powerId; ++i) sheet.DeletePowerPortById(i);
    TPort port = schtest::MakePort(pin);
    sheet.AddPortAndConnect(&port);
    ASSERT_EQ(sheet.GetPowerPort(0)->GetId(), powerId);
    // The two kinds count differently. The port at the same point does not give the power port a
    // dot, but the port does get one from the wire end together with the power port.
    sheet.RefreshPowerPortDots();
    EXPECT_EQ(sheet.GetPowerPort(0)->GetNode().GetVisible(), 0) << "a power port on a wire end alone";
    sheet.RefreshPortDots();
    EXPECT_EQ(sheet.GetPort(0)->GetId(), 1);
    EXPECT_EQ(sheet.GetPort(0)->GetNode().GetVisible(), 1) << "power port id " << powerId;
  }
}

TEST(ToldanDataBaseTest, WireEndOnItsOwnEarlierSegmentKeepsItsDot) {
  // The last point {1000000, 0} lies inside the first segment, which runs from x 0 to 2000000, so
  // the wire touches itself and its end node gets a dot.
  TToldanDataBase sheet;
  // A hook whose end comes back onto its first segment; another wire crosses nothing.
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {2000000, 0}, {2000000, 1000000}, {1000000, 1000000}, {1000000, 0}}).get());
  EXPECT_EQ(sheet.GetWire(0)->GetEndNode().GetVisible(), 1);
  // An end dot found against another wire survives the own-segment loop.
  TToldanDataBase other;
  other.AddWireAndConnect(MakeLine({{5000000, -1000000}, {5000000, 1000000}}).get());
  // The end {5000000, 0} lies in the middle of the upright wire and on no earlier segment of its
  // own wire. Finding nothing there must not clear the dot already found.
  other.AddWireAndConnect(MakeLine({{0, 0}, {0, 1000000}, {1000000, 1000000}, {5000000, 0}}).get());
  other.RefreshWireDots();
  EXPECT_EQ(other.GetWire(1)->GetEndNode().GetVisible(), 1);
}

// Names of what a node lists, in the index's order, for the table below.
std::vector<std::string> Listed(const TJunction& node) {
  // Names are grouped by kind in the order of these loops, whatever order the objects were added
  // in, so the expected lists must follow the same grouping. Other kinds of objects on a node
  // would not show up here.
  std::vector<std::string> names;
  for (const TNetLabel* label : node.NetLabels) names.push_back("label" + std::to_string(label->GetId()));
  for (const TPowerPort* port : node.PowerPorts) names.push_back("power" + std::to_string(port->GetId()));
  for (const TNoERC* mark : node.NoERCs) names.push_back("noerc" + std::to_string(mark->GetId()));
  for (const TWire* wire : node.Wires) names.push_back("wire" + std::to_string(wire->GetId()));
  for (const TPin* pin : node.Pins) names.push_back("pin" + std::to_string(pin->GetId()));
  return names;
}

TEST(ToldanDataBaseTest, ConnectionIndexLists) {
  TToldanDataBase sheet;
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {4000000, 0}}).get());        // wire 1
  sheet.AddWireAndConnect(MakeLine({{2000000, 0}, {2000000, 2000000}}).get());  // wire 2 ends on wire 1
  // Added without connecting, as it has no point to connect. It checks that the index copes with a
  // wire that has no segments.
  sheet.AddWire(MakeLine({}).get());                                       // wire 3, no segments
  TNetLabel label;
  // Label and power port share a point 250000 above wire 1. The label still lists the wire, so it
  // is matched with a tolerance, while the power port has to lie on the wire itself.
  label.SetLocation({1000000, 250000});
  sheet.AddNetLabelAndConnect(&label);
  TPowerPort power = schtest::MakePowerPort({1000000, 250000});
  sheet.AddPowerPortAndConnect(&power);
  TPowerPort onWire = schtest::MakePowerPort({4000000, 0});
  sheet.AddPowerPortAndConnect(&onWire);
  sheet.AddComponentAndConnect(MakeComponent({{8000000, 0}}).get());
  TNoERC mark;
  mark.SetLocation({8000000, 0});
  sheet.AddNoERCAndConnect(&mark);
  TJunction free;
  free.SetLocation({4000000, 0});
  sheet.AddJunctionAndConnect(&free);
  // Has to come after the last object is added: the nodes then hold pointers to the sheet's own
  // objects, and the rows below bind to those nodes by reference.
  sheet.BuildConnectionIndex();

  const TPin& pin = *sheet.GetComponent(0)->GetCurrentPart()->GetPin(0);
  struct Row {
    const char* name;
    const TJunction& node;
    std::vector<std::string> expected;
  };
  // Nodes of wires, labels, power ports, pins and marks list their own object too, as in label1
  // and power2. The free junction at {4000000, 0} lists the wire but not power port 2 at the same
  // point. Pin and mark list each other, so their two rows are equal.
  const Row rows[] = {
      {"wire end in the middle of a wire", sheet.GetWire(1)->GetSegment(0)->GetNode(), {"wire1", "wire2"}},
      {"label 250000 beside a wire", sheet.GetNetLabel(0)->GetNode(), {"label1", "wire1"}},
      {"power port there needs the exact point", sheet.GetPowerPort(0)->GetNode(), {"power1"}},
      {"pin and no-ERC mark", pin.GetJunction(), {"noerc1", "pin1"}},
      {"no-ERC mark and pin", sheet.GetNoERC(0)->GetNode(), {"noerc1", "pin1"}},
      {"free junction at a power port", *sheet.GetJunction(0), {"wire1"}},
      {"power port's own node", sheet.GetPowerPort(1)->GetNode(), {"power2", "wire1"}},
  };
  for (const Row& row : rows) EXPECT_EQ(Listed(row.node), row.expected) << row.name;
  EXPECT_EQ(sheet.GetWire(2)->GetEndNode().TouchCount(), 0) << "a wire without segments gets no node";
}

TEST(ToldanDataBaseTest, UpdateFromRestoresObjectsByIdAndClearCompileMarksResets) {
  TToldanDataBase sheet;
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {1000000, 0}}).get());
  TToldanDataBase copy;
  copy.AssignFrom(&sheet);
  // The copy was taken before this move. UpdateFrom finds the wire by its id and puts its start
  // back from {500000, 0} to {0, 0}.
  sheet.GetWire(0)->MoveBy(500000, 0);
  sheet.GetWire(0)->SetNetNameFixed("N1", 1);
  sheet.UpdateFrom(&copy);
  EXPECT_EQ(sheet.GetWire(0)->GetSegment(0)->GetStartPoint(), (TPoint{0, 0}));
  // Set again after the update, so that the empty name below can come only from ClearCompileMarks.
  // It has to clear the fixed flag along with the name and the visited mark.
  sheet.GetWire(0)->SetNetNameFixed("N1", 1);
  sheet.GetWire(0)->SetVisited(1);
  sheet.ClearCompileMarks();
  EXPECT_EQ(sheet.GetWire(0)->GetNetName(), "");
  EXPECT_EQ(sheet.GetWire(0)->GetNameFixed(), 0);
  EXPECT_EQ(sheet.GetWire(0)->GetVisited(), 0);
}

TEST(ArraySetupTest, StartsAtOneAndKeepsWhatIsSet) {
  TArraySetup setup;
  EXPECT_EQ(setup.GetHorizontalCount(), 1);
  EXPECT_EQ(setup.GetHorizontalIncrement(), 1);
  EXPECT_EQ(setup.GetVerticalCount(), 1);
  EXPECT_EQ(setup.GetVerticalIncrement(), 1);
  setup.SetHorizontalCount(4);
  // Increments may be negative and are kept as given, without being limited.
  setup.SetVerticalIncrement(-2000000);
  EXPECT_EQ(setup.GetHorizontalCount(), 4);
  EXPECT_EQ(setup.GetVerticalIncrement(), -2000000);
}

TEST(GridStackTest, PresetsNumberingAndAssign) {
  TGridStack stack;
  ASSERT_EQ(stack.GetCount(), 3);
  // Each row gives snap, electrical range and visible grid. The codes start at 1, one more than
  // the position in the list.
  const std::int32_t wanted[3][3] = {{100000, 400000, 1000000}, {100000, 200000, 500000}, {250000, 200000, 250000}};
  for (int i = 0; i < 3; ++i) {
    const TGridGroup& g = *stack.GetAt(i);
    EXPECT_EQ(g.GetCode(), i + 1);
    EXPECT_EQ(g.GetSnapGrid(), wanted[i][0]);
    EXPECT_EQ(g.GetElectricalGridRange(), wanted[i][1]);
    EXPECT_EQ(g.GetVisibleGrid(), wanted[i][2]);
  }
  EXPECT_EQ(stack.FindElectrical(3), nullptr);
  EXPECT_EQ(stack.FindElectrical(2)->GetElectricalGridRange(), 1500000);
  EXPECT_EQ(stack.FindCoarseThree(3)->GetSnapGrid(), 2000000);
  // A negative code is never found, even when a group in the list carries it.
  stack.GetAt(0)->SetCode(-1);
  EXPECT_EQ(stack.FindGridGroupByCode(-1), nullptr);
  stack.Clear();
  TGridGroup any;
  any.SetCode(9);
  // Add numbers the group by its place in the list and overwrites the 9 it came with.
  stack.Add(&any);
  EXPECT_EQ(stack.GetAt(0)->GetCode(), 1);

  TGridStack source;
  source.Clear();
  TGridGroup two, five;
  source.Add(&two);
  source.Add(&five);
  // Add has numbered these 1 and 2, so the gap in the codes must be made afterwards, on the groups
  // in the list.
  source.GetAt(0)->SetCode(2);
  source.GetAt(1)->SetCode(5);
  // The preset sets are stored apart from the main list: clearing the list left them in place, and
  // Assign has to copy them as well.
  source.FindFineTwo(1)->SetSnapGrid(123);
  stack.Assign(&source);
  ASSERT_EQ(stack.GetCount(), 2) << "codes 2 and 5 become 1 and 2";
  EXPECT_EQ(stack.GetAt(1)->GetCode(), 2);
  EXPECT_EQ(stack.FindFineTwo(1)->GetSnapGrid(), 123);
}

TEST(GridStackTest, TheSixPresetSetsHoldTheirValuesAndCodes) {
  const TGridStack stack;
  using Find = TGridGroup* (TGridStack::*)(std::int32_t) const;
  // Each row names a finder as a member pointer, so one loop checks the sets alike. The values are
  // snap, electrical range and visible grid, in that order.
  const struct {
    const char* set;
    Find find;
    std::int32_t code, snap, range, visible;
  } cases[] = {
      {"Defaults", &TGridStack::FindDefaults, 1, 100000, 400000, 1000000},
      {"Defaults", &TGridStack::FindDefaults, 2, 100000, 200000, 500000},
      {"Defaults", &TGridStack::FindDefaults, 3, 250000, 200000, 250000},
      {"Coarse(2 Setting)", &TGridStack::FindCoarseTwo, 1, 500000, 500000, 500000},
      {"Coarse(2 Setting)", &TGridStack::FindCoarseTwo, 2, 2000000, 2000000, 2000000},
      {"Coarse(3 Setting)", &TGridStack::FindCoarseThree, 1, 500000, 500000, 500000},
      {"Coarse(3 Setting)", &TGridStack::FindCoarseThree, 2, 1000000, 1000000, 1000000},
      {"Coarse(3 Setting)", &TGridStack::FindCoarseThree, 3, 2000000, 2000000, 2000000},
      {"Fine(2 Setting)", &TGridStack::FindFineTwo, 1, 100000, 100000, 100000},
      {"Fine(2 Setting)", &TGridStack::FindFineTwo, 2, 500000, 500000, 500000},
      {"Fine(3 Setting)", &TGridStack::FindFineThree, 1, 100000, 100000, 100000},
      {"Fine(3 Setting)", &TGridStack::FindFineThree, 2, 200000, 200000, 200000},
      {"Fine(3 Setting)", &TGridStack::FindFineThree, 3, 500000, 500000, 500000},
      {"Electrical", &TGridStack::FindElectrical, 1, 100000, 1500000, 100000},
      {"Electrical", &TGridStack::FindElectrical, 2, 500000, 1500000, 500000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.code));
    const TGridGroup* g = (stack.*c.find)(c.code);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetSnapGrid(), c.snap);
    EXPECT_EQ(g->GetElectricalGridRange(), c.range);
    EXPECT_EQ(g->GetVisibleGrid(), c.visible);
    // The three switches are added up: a sum of 3 means that snap, electrical and visible are each
    // on.
    EXPECT_EQ(g->GetSnapEnabled() + g->GetElectricalEnabled() + g->GetVisibleEnabled(), 3);
  }
  // The sets with two settings have no code 3, and codes outside a set give null and not the
  // nearest group.
  for (Find find : {&TGridStack::FindCoarseTwo, &TGridStack::FindFineTwo, &TGridStack::FindElectrical})
    EXPECT_EQ((stack.*find)(3), nullptr);
  EXPECT_EQ(stack.FindDefaults(0), nullptr);
  EXPECT_EQ(stack.FindDefaults(4), nullptr);

  // A list whose codes run out of order is copied in the order of its codes.
  TGridStack source;
  // The codes now run 9, 2, 3. Assign sorts them to 2, 3, 9 and numbers the copies 1, 2, 3, so the
  // group with range 400000 moves from first to last.
  source.GetAt(0)->SetCode(9);
  TGridStack copy;
  copy.Assign(&source);
  ASSERT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetAt(0)->GetElectricalGridRange(), 200000) << "code 2 first";
  EXPECT_EQ(copy.GetAt(2)->GetElectricalGridRange(), 400000) << "code 9 last";
  EXPECT_EQ(copy.GetAt(2)->GetCode(), 3);
}

TEST(SchiniDataTest, PagesResetAndAssignSkipsTheShellSwitches) {
  TSchiniData settings;
  EXPECT_EQ(settings.GetUndoStackSize(), 50);
  EXPECT_EQ(settings.GetPowerGroundName(), "GND");
  EXPECT_EQ(settings.GetErrorMarkers()->GetWarningShown(), 0);
  EXPECT_EQ(settings.GetErrorMarkers()->GetFatalShown(), 1);
  settings.SetUndoStackSize(7);
  settings.SetGridStyle(0);
  settings.GetImperialGrids()->Clear();
  // Resetting one page restores the grid style and refills the emptied imperial list with its
  // three groups, but does not reach the undo size.
  settings.SetToDefaults(TSchiniData::kGridsPage);
  EXPECT_EQ(settings.GetGridStyle(), 1);
  EXPECT_EQ(settings.GetImperialGrids()->GetCount(), 3);
  EXPECT_EQ(settings.GetUndoStackSize(), 7) << "another page is left alone";
  // The language is outside the pages: even a reset of all of them keeps the 2, while the undo
  // size goes back to 50.
  settings.SetLanguage(2);
  settings.SetToDefaults(TSchiniData::kAllPages);
  EXPECT_EQ(settings.GetUndoStackSize(), 50);
  EXPECT_EQ(settings.GetLanguage(), 2);

  // The target starts with its own language and navigator pane. Assign brings over the earth name
  // but leaves these two as they were, so they are not carried from one settings object to
  // another.
  TSchiniData copy;
  copy.SetLanguage(1);
  copy.SetNavigatorPane(0);
  settings.SetEarthName("PE");
  copy.Assign(&settings);
  EXPECT_EQ(copy.GetEarthName(), "PE");
  EXPECT_EQ(copy.GetLanguage(), 1);
  EXPECT_EQ(copy.GetNavigatorPane(), 0);
}

}  // namespace
}  // namespace schematic
