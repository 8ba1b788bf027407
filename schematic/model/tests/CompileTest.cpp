// The netlist compiler on small sheets built here: the nets it names, the named flags,
// the marks and the messages (texts byte for byte, in order), and the logical sheet pass.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "schematic/model/CompSystem.h"
#include "schematic/model/LogicalSCHDataBase.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchErrorInfoSys.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

// Expected message texts print coordinates divided by 10000, so an object at {M, 0} reads as
// [100,0] and one at {5 * M, 5 * M} as [500,500].
constexpr std::int32_t M = 1000000;  // 100 mil

// The point is in sheet coordinates. Number is text and not an integer because pin designators may
// be letters: the duplicate case below uses "a" and "A".
struct PinAt {
  TPoint At;
  const char* Number;
};

// Builds a component with a single part holding the given pins in list order, so that order is the
// pin index for PinOf. The component built here is a local that ends with the call; to change a
// pin afterwards, go through PinOf, as the cases that set an electrical type do.
void AddComponent(TToldanDataBase& sheet, const char* designator, std::initializer_list<PinAt> pins) {
  TPart part;
  for (const PinAt& p : pins) {
    TPin pin;
    pin.SetLocation(p.At);
    pin.GetDesignatorText().SetText(p.Number);
    part.AddCopyPin(&pin);
  }
  TSchComponent component;
  component.AddPartCopy(&part);
  // Part numbers count from 1 here, and PinOf reads the pins of the current part, so the current
  // part has to be the one just added.
  component.SetPartCount(1);
  component.SetCurrentPart(1);
  component.GetDesignatorText().SetText(designator);
  sheet.AddComponentAndConnect(&component);
}

void AddWire(TToldanDataBase& sheet, std::initializer_list<TPoint> points) {
  sheet.AddWireAndConnect(schtest::MakeLine(points).get());
}

void AddBus(TToldanDataBase& sheet, std::initializer_list<TPoint> points) {
  sheet.AddBusAndConnect(schtest::MakeLine<TBus>(points).get());
}

void AddLabel(TToldanDataBase& sheet, TPoint at, const char* text) {
  TNetLabel label;
  label.SetLocation(at);
  label.SetNetName(text);
  sheet.AddNetLabelAndConnect(&label);
}

void AddNoERC(TToldanDataBase& sheet, TPoint at) {
  TNoERC mark;
  mark.SetLocation(at);
  sheet.AddNoERCAndConnect(&mark);
}

// Both indexes count from 0 in the order of adding. Nothing is checked: the component must exist
// and its current part must have that pin. The pointer leads to the sheet's own pin, so a Build
// step can set its type or hide it before the compile.
TPin* PinOf(TToldanDataBase& sheet, int component, int pin) {
  return sheet.GetComponent(component)->GetCurrentPart()->GetPins()[static_cast<std::size_t>(pin)];
}

// Folds level and wording into one string per message, for example "Error: Two SheetEntry ...", so
// that one vector comparison checks the level, the text, the number of messages and their order.
std::vector<std::string> Texts(const TSchErrorInfoSys& compiler) {
  std::vector<std::string> texts;
  for (const auto& m : compiler.GetMessages()) texts.push_back(LevelName(m->GetLevel()) + ": " + m->GetText());
  return texts;
}

// Writes each net as its name, the pin count in brackets and a space, in the net system's own
// order. Two pins on CLK give "CLK(2) " with the trailing space, and a sheet that yields no nets
// gives an empty string.
std::string NetNames(const TToldanDataBase& sheet) {
  std::string out;
  const TNetClass& all = sheet.GetNetSystem()->AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i)
    out += all.GetNet(i)->GetName() + "(" + std::to_string(all.GetNet(i)->GetPinCount()) + ") ";
  return out;
}

// One row of the table: Build fills the sheet and may change rule levels before the compile,
// Messages is the full expected list, and Check looks at the sheet afterwards. Check may be null
// when the messages say it all.
struct CompileCase {
  const char* Name;
  std::function<void(TToldanDataBase&, TRuleSystem&)> Build;
  std::vector<std::string> Messages;
  std::function<void(TToldanDataBase&)> Check;
};

TEST(CompileTest, SmallSheets) {
  const std::vector<CompileCase> cases = {
      {"two wires at a junction with the label CLK",
       [](TToldanDataBase& s, TRuleSystem&) {
         // The wires share only the end at {2 * M, 0} and the label sits on the first one, so CLK
         // has to pass through the junction to reach the second wire and the pin of R2.
         AddWire(s, {{0, 0}, {2 * M, 0}});
         AddWire(s, {{2 * M, 0}, {2 * M, 2 * M}});
         AddLabel(s, {M, 0}, "CLK");
         AddComponent(s, "R1", {{{0, 0}, "1"}});
         AddComponent(s, "R2", {{{2 * M, 2 * M}, "1"}});
       },
       {},
       [](TToldanDataBase& s) {
         for (int w = 0; w < 2; ++w) {
           EXPECT_EQ(s.GetWire(w)->GetNetName(), "CLK");
           // A name that comes from a label is marked fixed. The generated NewNet1 in a later case
           // leaves this flag at 0.
           EXPECT_EQ(s.GetWire(w)->GetNameFixed(), 1);
         }
         for (int c = 0; c < 2; ++c) {
           EXPECT_EQ(PinOf(s, c, 0)->GetConnectTo(), "CLK");
           EXPECT_EQ(PinOf(s, c, 0)->GetConnectToUsed(), 1);
           // The pin has to carry the id of the component that the sheet holds, not that of the
           // local the helper built.
           EXPECT_EQ(PinOf(s, c, 0)->GetOwnerComponentId(), s.GetComponent(c)->GetId());
         }
         EXPECT_EQ(NetNames(s), "CLK(2) ");
       }},
      {"labels clk and CLK on two joined wires name one net",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddWire(s, {{0, 0}, {2 * M, 0}});
         AddWire(s, {{2 * M, 0}, {4 * M, 0}});
         // Names are matched without regard to case, so this is one net and not a conflict. The
         // spelling of the label added first, "clk", is the one that both wires, the pin and the
         // net end up with.
         AddLabel(s, {M, 0}, "clk");
         AddLabel(s, {3 * M, 0}, "CLK");
         AddComponent(s, "R1", {{{0, 0}, "1"}});
       },
       {},
       [](TToldanDataBase& s) {
         EXPECT_EQ(s.GetWire(0)->GetNetName(), "clk");
         EXPECT_EQ(s.GetWire(1)->GetNetName(), "clk");
         EXPECT_EQ(PinOf(s, 0, 0)->GetConnectTo(), "clk");
         EXPECT_EQ(NetNames(s), "clk(1) ");
       }},
      {"a wire between two pins",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddWire(s, {{0, 0}, {M, 0}});
         AddComponent(s, "R1", {{{0, 0}, "1"}});
         AddComponent(s, "R2", {{{M, 0}, "1"}});
       },
       {},
       [](TToldanDataBase& s) {
         // With nothing on the wire to name it, the compiler makes up a name from a counter that
         // starts at 1 for the run, and leaves the name unfixed.
         EXPECT_EQ(s.GetWire(0)->GetNetName(), "NewNet1");
         EXPECT_EQ(s.GetWire(0)->GetNameFixed(), 0);
         EXPECT_EQ(PinOf(s, 1, 0)->GetConnectTo(), "NewNet1");
         EXPECT_EQ(NetNames(s), "NewNet1(2) ");
       }},
      {"labels A and B at one node",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddWire(s, {{0, 0}, {2 * M, 0}});
         // Both labels stand on the same point with names that differ in more than case. The wire
         // is reported first and then each label in the order of adding, all at [100,0].
         AddLabel(s, {M, 0}, "A");
         AddLabel(s, {M, 0}, "B");
       },
       {"Error: This Wire  has different Name,Located on [100,0]",
        "Error: This NetLabel A is on different Name,Located on [100,0]",
        "Error: This NetLabel B is on different Name,Located on [100,0]"},
       [](TToldanDataBase& s) {
         // Visited records that the wire was reported. Neither name wins: the name stays unfixed
         // and no net enters the net system.
         EXPECT_EQ(s.GetWire(0)->GetVisited(), 1);
         EXPECT_EQ(s.GetWire(0)->GetNameFixed(), 0);
         EXPECT_EQ(NetNames(s), "");
       }},
      {"a power port with a bus name on a wire",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddWire(s, {{0, 0}, {2 * M, 0}});
         TPowerPort power = schtest::MakePowerPort({2 * M, 0});
         // A range such as [0..3] makes this a bus name, which a power port on a wire can't give.
         // The port is reported as fatal, the wire gets an error of its own, and the wire's name
         // stays empty.
         power.GetNameText().SetText("GND[0..3]");
         s.AddPowerPortAndConnect(&power);
       },
       {"Fatal Error: This PowerPort GND[0..3] is Bus Name,Located on [200,0]",
        "Error: This Wire  has different Name,Located on [200,0]"},
       [](TToldanDataBase& s) { EXPECT_EQ(s.GetWire(0)->GetNetName(), ""); }},
      {"D[0..7] on a bus with member nets",
       [](TToldanDataBase& s, TRuleSystem&) {
         // The wires below never touch this bus. They run at the height 4 * M, so a net can join
         // the group by its name alone.
         AddBus(s, {{0, 0}, {8 * M, 0}});
         AddLabel(s, {M, 0}, "D[0..7]");
         // Pins reach 3 * M to the right of their points: the groups lie apart.
         for (int k = 0; k < 3; ++k) {
           // Each group is a wire one M long with the label on its left end and the pin on its
           // right end. For k = 1, x is 10 * M: the label D7 is at {10 * M, 4 * M} and the pin of
           // U2 at {11 * M, 4 * M}.
           const std::int32_t x = k * 10 * M;
           AddWire(s, {{x, 4 * M}, {x + M, 4 * M}});
           AddLabel(s, {x, 4 * M}, k == 2 ? "Q2" : (k == 0 ? "D0" : "D7"));
           AddComponent(s, k == 0 ? "U1" : k == 1 ? "U2" : "U3", {{{x + M, 4 * M}, "1"}});
         }
       },
       {},
       [](TToldanDataBase& s) {
         EXPECT_EQ(s.GetBus(0)->GetNetName(), "D[0..7]");
         EXPECT_EQ(s.GetBus(0)->GetNameFixed(), 1);
         // The lower-case spelling checks that groups are looked up without regard to case. The
         // assertion after it stops the case before the loop would follow a null pointer.
         const TNetClass* group = s.GetNetSystem()->FindOrAddBusGroup("d[0..7]", 0);
         ASSERT_NE(group, nullptr);
         std::string members;
         for (std::int32_t i = 0; i < group->GetNetCount(); ++i) members += group->GetNet(i)->GetName() + " ";
         // Only nets present on the sheet are listed, so D1 to D6 don't appear, and Q2 stays out
         // because its name is outside the range.
         EXPECT_EQ(members, "D0 D7 ");
       }},
      {"a bus label on a wire and a pin",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddWire(s, {{0, 0}, {2 * M, 0}});
         AddComponent(s, "R1", {{{0, 0}, "1"}});
         AddLabel(s, {0, 0}, "A[0..3]");
       },
       // The label's node names nothing; the wire's own nodes (which do not list the
       // label) name the wire and the pin.
       {"Error: This Wire  is connected on BusName,Located on [0,0]",
        "Error: This Pin 1 is connected on BusName,Located on [0,0]"},
       [](TToldanDataBase& s) {
         EXPECT_EQ(s.GetWire(0)->GetNetName(), "NewNet1");
         // In contrast to the conflict of A and B above, the wire isn't marked as visited, and it
         // still gets a generated name that joins the pin to a net.
         EXPECT_EQ(s.GetWire(0)->GetVisited(), 0);
         EXPECT_EQ(PinOf(s, 0, 0)->GetConnectTo(), "NewNet1");
         EXPECT_EQ(NetNames(s), "NewNet1(1) ");
       }},
      {"no-ERC marks on a pin and on bare space; a lonely pin",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddComponent(s, "R1", {{{0, 0}, "1"}, {{M, 0}, "2"}});
         // This mark lies exactly on pin 1 and silences the warning for an unconnected pin there.
         // The mark on bare space touches nothing and is itself reported, ahead of the message for
         // pin 2.
         AddNoERC(s, {0, 0});
         AddNoERC(s, {5 * M, 5 * M});
       },
       {"Warning: This NoERC is Floating,Located on [500,500]",
        "Warning: This Pin have not NetName (R1 pin 2),Located on [100,0]"},
       [](TToldanDataBase& s) {
         // The pin under the mark counts as dealt with: netted is 1 and reported stays 0. Pin 2 is
         // reported instead. Neither of them makes a net.
         EXPECT_EQ(PinOf(s, 0, 0)->GetNetted(), 1);
         EXPECT_EQ(PinOf(s, 0, 0)->GetReported(), 0);
         EXPECT_EQ(PinOf(s, 0, 1)->GetReported(), 1);
         EXPECT_EQ(NetNames(s), "");
       }},
      {"lonely pins while Unconnected Pin is off join no net",
       [](TToldanDataBase& s, TRuleSystem& rules) {
         // Level 0 switches the rule off. The two lonely pins then raise no message, which is the
         // situation in which their empty names could be taken for one shared net.
         rules.Nets().SetLevel(TNetsRule::kUnconnectedPin, 0);
         AddComponent(s, "R1", {{{0, 0}, "1"}});
         AddComponent(s, "R2", {{{4 * M, 0}, "1"}});
       },
       {},
       [](TToldanDataBase& s) {
         EXPECT_EQ(NetNames(s), "");  // never one net "" joining both parts
         // Having no nets doesn't keep a component out of the netlist: both R1 and R2 are still
         // listed.
         EXPECT_EQ(s.GetCompSystem()->AllComps().GetEntryCount(), 2);
       }},
      {"a hidden pin joins its connect-to net, named by a power port elsewhere",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddComponent(s, "U1", {{{0, 0}, "8"}});
         // The pin is hidden and given its net name only after it is on the sheet, so both
         // settings go through PinOf. The name is in lower case on purpose, to be matched with the
         // power port's VCC.
         PinOf(s, 0, 0)->SetHidden(1);
         PinOf(s, 0, 0)->SetConnectTo("vcc");
         AddWire(s, {{5 * M, 0}, {6 * M, 0}});
         TPowerPort power = schtest::MakePowerPort({6 * M, 0});
         power.GetNameText().SetText("VCC");
         s.AddPowerPortAndConnect(&power);
       },
       {},
       [](TToldanDataBase& s) {
         EXPECT_EQ(PinOf(s, 0, 0)->GetConnectToUsed(), 1);
         EXPECT_EQ(s.GetWire(0)->GetNetName(), "VCC");  // NewNet1 renamed when VCC was given
         EXPECT_EQ(s.GetWire(0)->GetNameFixed(), 1);
         // The count is 1 because only the hidden pin of U1 is a pin; the power port names the net
         // without adding to the count.
         EXPECT_EQ(NetNames(s), "VCC(1) ");
         EXPECT_EQ(s.GetNetSystem()->AllNets().GetNet(0)->GetPowerFlag(), 1);
       }},
      {"a wire end on a bus",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddBus(s, {{0, 0}, {4 * M, 0}});
         // The wire ends in the middle of the bus, at {2 * M, 0}. Both objects are reported at
         // that point, the wire first, and no net is made.
         AddWire(s, {{2 * M, 2 * M}, {2 * M, 0}});
       },
       {"Fatal Error: This Wire NewNet1 is connected on Bus,Located on [200,0]",
        "Fatal Error: This Bus is connected on Wire,Located on [200,0]"},
       [](TToldanDataBase& s) {
         EXPECT_EQ(s.GetBus(0)->GetNameFixed(), 0);
         EXPECT_EQ(NetNames(s), "");
       }},
      {"duplicate sub-parts, pins and entries",
       [](TToldanDataBase& s, TRuleSystem&) {
         // Built by hand because AddComponent makes components with a single part, and this case
         // needs two.
         TSchComponent twoParts;
         twoParts.AddNewPart();
         twoParts.AddNewPart();
         twoParts.SetPartCount(2);
         twoParts.SetCurrentPart(1);
         twoParts.GetDesignatorText().SetText("U1");
         twoParts.SetLocation({3 * M, 3 * M});
         s.AddComponentAndConnect(&twoParts);
         // GetPart counts from 0 while part ids count from 1, so this gives the second part the id
         // of the first, which is what raises the duplicate part message.
         s.GetComponent(0)->GetPart(1)->SetId(1);
         // Pins "a" and "A" clash because designators are compared without case. The message
         // stands at the later of the two, at [200,0].
         AddComponent(s, "U2", {{{0, 0}, "1"}, {{M, 0}, "a"}, {{2 * M, 0}, "A"}});
         // The wire runs through all three pins of U2. Since a reported component is left out of
         // the netlist, its net exists but holds no pins, hence NewNet1(0) below.
         AddWire(s, {{0, 0}, {2 * M, 0}});
         TSheetSymbol symbol;
         symbol.SetLocation({0, 8 * M});
         symbol.GetDesignatorText().SetText("S1");
         // The entry names also differ only in case. Neither entry is given a location, so the
         // message is placed at [0,0].
         for (const char* name : {"IN", "in"}) {
           TSheetEntry entry;
           entry.GetNameText().SetText(name);
           symbol.AddEntryCopy(&entry);
         }
         s.AddSheetSymbolAndConnect(&symbol);
       },
       {"Error: This Component Duplicate Part,Located on [300,300]",
        "Fatal Error: Two Pin have same Designator Name,Located on [200,0]",
        "Error: Two SheetEntry have same EntryName,Located on [0,0]"},
       [](TToldanDataBase& s) {
         EXPECT_EQ(s.GetComponent(0)->GetHandled(), 1);
         EXPECT_EQ(s.GetComponent(1)->GetHandled(), 1);
         EXPECT_EQ(s.GetSheetSymbol(0)->GetFlagged(), 1);
         // Reported components and symbols stay out of the netlist.
         EXPECT_EQ(s.GetCompSystem()->AllComps().GetEntryCount(), 0);
         EXPECT_EQ(NetNames(s), "NewNet1(0) ");
       }},
      {"a sheet symbol naming its own document",
       [](TToldanDataBase& s, TRuleSystem&) {
         TSheetSymbol symbol;
         symbol.SetLocation({M, 2 * M});
         symbol.GetDesignatorText().SetText("S1");
         // The loop below names the sheet "Top.sch", so this matches the document's own name only
         // when case is ignored.
         symbol.GetFileNameText().SetText("top.SCH");
         s.AddSheetSymbolAndConnect(&symbol);
       },
       {"Fatal Error: This SheetSymbol have Same Name with the Document,Located on [100,200]"},
       nullptr},
      {"Nets with multiple names at 0 silences all but the buses",
       [](TToldanDataBase& s, TRuleSystem& rules) {
         // At level 0 the wire and its labels A and B raise nothing. The bus with two different
         // bus names is still reported and marked visited, since this level doesn't govern buses.
         rules.Nets().SetLevel(TNetsRule::kMultipleNames, 0);
         AddWire(s, {{0, 0}, {2 * M, 0}});
         AddLabel(s, {M, 0}, "A");
         AddLabel(s, {M, 0}, "B");
         AddBus(s, {{0, 4 * M}, {2 * M, 4 * M}});
         AddLabel(s, {M, 4 * M}, "X[0..3]");
         AddLabel(s, {M, 4 * M}, "Y[0..3]");
       },
       {"Error: This Bus  has different BusName,Located on [100,400]"},
       [](TToldanDataBase& s) { EXPECT_EQ(s.GetBus(0)->GetVisited(), 1); }},
      // The connection matrix: each cell that the points of a net meet in, at its
      // level, naming the cell, the net, the parts and pins (a cell of level 0 says nothing).
      {"two outputs on one net",
       [](TToldanDataBase& s, TRuleSystem&) {
         AddComponent(s, "U1", {{{0, 0}, "3"}});
         AddComponent(s, "U2", {{{4 * M, 0}, "5"}});
         AddComponent(s, "R1", {{{2 * M, 0}, "1"}});
         AddWire(s, {{0, 0}, {4 * M, 0}});
         // The pair of outputs is reported once, at the first pin, and not again from the side of
         // U2. R1 keeps the default pin type and adds no message of its own.
         PinOf(s, 0, 0)->SetElectricalType(TPin::kOutPut);
         PinOf(s, 1, 0)->SetElectricalType(TPin::kOutPut);
       },
       {"Error: Output pin - Output pin on net NewNet1: U1 pin 3, U2 pin 5,Located on [0,0]"},
       [](TToldanDataBase& s) { EXPECT_EQ(NetNames(s), "NewNet1(3) "); }},
      {"an output, an I/O pin and an input, the output-input cell made fatal",
       [](TToldanDataBase& s, TRuleSystem& rules) {
         // Level 3 prints as "Fatal Error", and level 1, used in the last case, as "Warning". The
         // cell is given as output and input but reported as input and output, so the order of the
         // two kinds doesn't matter.
         rules.Matrix().SetLevel(TConnectionMatrixRule::kOutputPin, TConnectionMatrixRule::kInputPin, 3);
         AddComponent(s, "U1", {{{0, 0}, "1"}});
         AddComponent(s, "U2", {{{2 * M, 0}, "2"}});
         AddComponent(s, "U3", {{{4 * M, 0}, "3"}});
         AddWire(s, {{0, 0}, {4 * M, 0}});
         AddLabel(s, {M, 0}, "DATA");
         PinOf(s, 0, 0)->SetElectricalType(TPin::kOutPut);
         // The I/O pin meets the output in a cell that warns by default, while its meeting with
         // the input says nothing. Each message stands at the pin named first: U2 at [200,0] and
         // U3 at [400,0].
         PinOf(s, 1, 0)->SetElectricalType(TPin::kIO);
         PinOf(s, 2, 0)->SetElectricalType(TPin::kInput);
       },
       {"Warning: IO pin - Output pin on net DATA: U2 pin 2 with U1 pin 1,Located on [200,0]",
        "Fatal Error: Input pin - Output pin on net DATA: U3 pin 3 with U1 pin 1,Located on [400,0]"},
       nullptr},
      {"an output port and an output pin, the cell switched on",
       [](TToldanDataBase& s, TRuleSystem& rules) {
         rules.Matrix().SetLevel(TConnectionMatrixRule::kOutputPort, TConnectionMatrixRule::kOutputPin, 1);
         AddComponent(s, "U1", {{{0, 0}, "1"}});
         AddWire(s, {{0, 0}, {4 * M, 0}});
         PinOf(s, 0, 0)->SetElectricalType(TPin::kOutPut);
         TPort port = schtest::MakePort({4 * M, 0});
         // There is no label on the wire, so the port's name becomes the net's name, which is why
         // the message says "on net OUT".
         port.GetNameText().SetText("OUT");
         port.SetIOType(1);
         s.AddPortAndConnect(&port);
       },
       {"Warning: Output pin - Output port on net OUT: U1 pin 1 with port OUT,Located on [0,0]"},
       nullptr},
  };

  for (const CompileCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a new sheet and a new compiler, so neither changed rule levels nor the
    // counter of generated names can leak into the next one.
    TToldanDataBase sheet;
    sheet.ApplyFileName("Top.sch");
    TSchErrorInfoSys compiler;
    // Must come before the compile, since it fills the sheet and may also set rule levels on this
    // compiler.
    c.Build(sheet, compiler.GetRules());
    compiler.ClearMessages();
    compiler.CompileSheet(&sheet);
    compiler.EndRun();
    EXPECT_EQ(Texts(compiler), c.Messages);
    for (std::size_t i = 0; i < compiler.GetMessages().size(); ++i) {
      // Message numbers count from 1, so the message at index 0 has the number 1.
      EXPECT_EQ(compiler.GetMessages()[i]->GetNumber(), static_cast<std::int32_t>(i) + 1);
      EXPECT_EQ(compiler.GetMessages()[i]->GetDocumentName(), "Top.sch");
    }
    if (c.Check) c.Check(sheet);
  }
}

// Compiles two like sheets in one run to check that generated names don't repeat between them,
// then starts another run.
TEST(CompileTest, NumberingGoesOnAcrossTheSheetsOfARun) {
  TToldanDataBase a;
  TToldanDataBase b;
  for (auto* sheet : {&a, &b}) {
    AddWire(*sheet, {{0, 0}, {M, 0}});
    AddComponent(*sheet, sheet == &a ? "R1" : "R3", {{{0, 0}, "1"}});
    AddComponent(*sheet, sheet == &a ? "R2" : "R4", {{{M, 0}, "1"}});
  }
  TSchErrorInfoSys compiler;
  compiler.ClearMessages();
  compiler.CompileSheet(&a);
  // No ClearMessages stands between the two compiles, so the counter goes on and this sheet gets
  // NewNet2.
  compiler.CompileSheet(&b);
  compiler.EndRun();
  EXPECT_EQ(a.GetWire(0)->GetNetName(), "NewNet1");
  EXPECT_EQ(b.GetWire(0)->GetNetName(), "NewNet2");
  EXPECT_TRUE(compiler.GetMessages().empty());
  // A new run starts again from 1.
  compiler.ClearMessages();
  // The sheet still carries NewNet2 from the first run. Compiling it again has to replace that
  // name and not keep it.
  compiler.CompileSheet(&b);
  EXPECT_EQ(b.GetWire(0)->GetNetName(), "NewNet1");
}

// Two stars of wires, each of many wires that start at one spot and end on pins of
// their own: the nodes there share one list, and each star is still one whole net
// (one labelled, one not), every pin and wire of it in the net and none of the other's.
TEST(CompileTest, WiresMeetingAtOneSpotFormOneNet) {
  constexpr std::int32_t kSpokes = 160;
  TToldanDataBase sheet;
  // The stars reach 40 * M from their centres, so the first ends at x = 40 * M and the second
  // starts at 60 * M. They can't touch, even with the length of the pins added.
  const TPoint centres[2] = {{0, 0}, {100 * M, 0}};
  std::vector<TPoint> ends[2];
  for (int star = 0; star < 2; ++star) {
    TPart part;
    for (std::int32_t i = 0; i < kSpokes; ++i) {
      // Along the four sides of a square of half-side 40 M about the centre.
      const std::int32_t along = -40 * M + (i % (kSpokes / 4)) * (80 * M / (kSpokes / 4));
      const TPoint c = centres[star];
      const TPoint end = i < kSpokes / 4       ? TPoint{c.X + along, c.Y - 40 * M}
                         : i < kSpokes / 2     ? TPoint{c.X + 40 * M, c.Y + along}
                         : i < 3 * kSpokes / 4 ? TPoint{c.X - along, c.Y + 40 * M}
                                               : TPoint{c.X - 40 * M, c.Y - along};
      ends[star].push_back(end);
      TPin pin;
      pin.SetLocation(end);
      pin.GetDesignatorText().SetText(std::to_string(i + 1));
      part.AddCopyPin(&pin);
    }
    TSchComponent component;
    component.AddPartCopy(&part);
    component.SetPartCount(1);
    component.SetCurrentPart(1);
    component.GetDesignatorText().SetText(star == 0 ? "U1" : "U2");
    sheet.AddComponent(&component);
    // The order matters for the checks below: wires 0 to 159 belong to the first star and 160 to
    // 319 to the second.
    for (const TPoint& end : ends[star]) sheet.AddWire(schtest::MakeLine({centres[star], end}).get());
  }
  TNetLabel label;
  // The label is on the outer end of one spoke, at {-26 * M, -40 * M}, so HUB has to travel along
  // that wire to the centre and out again to the other 159.
  label.SetLocation(ends[0][7]);
  label.SetNetName("HUB");
  sheet.AddNetLabel(&label);

  TSchErrorInfoSys compiler;
  compiler.ClearMessages();
  compiler.CompileSheet(&sheet);
  compiler.EndRun();
  EXPECT_EQ(Texts(compiler), std::vector<std::string>{});
  // The unlabelled star has a generated name. It is read from its first pin and then demanded of
  // the rest, so the test doesn't depend on which number it got.
  const std::string other = PinOf(sheet, 1, 0)->GetConnectTo();
  EXPECT_FALSE(other.empty());
  EXPECT_NE(other, "HUB");
  for (std::int32_t i = 0; i < kSpokes; ++i) {
    EXPECT_EQ(PinOf(sheet, 0, i)->GetConnectTo(), "HUB") << i;
    EXPECT_EQ(PinOf(sheet, 1, i)->GetConnectTo(), other) << i;
  }
  for (std::int32_t w = 0; w < sheet.GetWireCount(); ++w)
    EXPECT_EQ(sheet.GetWire(w)->GetNetName(), w < kSpokes ? "HUB" : other) << w;
  const TNetClass& all = sheet.GetNetSystem()->AllNets();
  // Asserted, not just expected, because the loop after it reads nets 0 and 1.
  ASSERT_EQ(all.GetNetCount(), 2);
  for (std::int32_t n = 0; n < 2; ++n) EXPECT_EQ(all.GetNet(n)->GetPinCount(), kSpokes);
}

TEST(CompileTest, ZeroUnitWritesMil) {
  TToldanDataBase sheet;
  // The unit factor becomes 0, which can't serve as a divisor. The message then falls back on
  // 10000 units to the mil: 30000 and 20000 print as [3,2].
  sheet.GetOption()->SetUseImperial(0);  // no unit at all
  ASSERT_EQ(sheet.GetUnitFactor(), 0);
  AddNoERC(sheet, {30000, 20000});
  TSchErrorInfoSys compiler;
  compiler.CompileSheet(&sheet);
  ASSERT_EQ(compiler.GetMessages().size(), 1u);
  EXPECT_EQ(compiler.GetMessages()[0]->GetText(), "This NoERC is Floating,Located on [3,2]");
}

// Sets up two conflicts and one properly named wire, compiles them so that marks are set, and then
// checks which calls of Run clear the marks and that names survive.
TEST(LogicalSheetTest, RunClearsReportedMarksOnly) {
  TToldanDataBase sheet;
  AddWire(sheet, {{0, 0}, {2 * M, 0}});
  AddLabel(sheet, {M, 0}, "A");
  AddLabel(sheet, {M, 0}, "B");
  AddWire(sheet, {{0, 4 * M}, {2 * M, 4 * M}});
  AddLabel(sheet, {M, 4 * M}, "CLK");
  AddBus(sheet, {{0, 8 * M}, {2 * M, 8 * M}});
  // This wire ends on the bus at {M, 8 * M}, which is what gets the bus reported and marked.
  AddWire(sheet, {{M, 10 * M}, {M, 8 * M}});
  TSchErrorInfoSys compiler;
  compiler.CompileSheet(&sheet);
  // These assertions make sure the marks are really set; otherwise the checks for 0 at the end
  // would pass without Run having done anything.
  ASSERT_EQ(sheet.GetWire(0)->GetVisited(), 1);
  ASSERT_EQ(sheet.GetNetLabel(0)->GetVisited(), 1);
  ASSERT_EQ(sheet.GetBus(0)->GetVisited(), 1);
  ASSERT_EQ(sheet.GetWire(1)->GetNetName(), "CLK");

  TLogicalSCHDataBase pass(&sheet);
  // Of the three calls made here, the ones with 0 and 2 as the second argument leave the checked
  // marks alone. The marks go only when it is 1.
  pass.Run(0, 0);
  EXPECT_EQ(sheet.GetWire(0)->GetVisited(), 1);
  EXPECT_EQ(sheet.GetNetLabel(0)->GetVisited(), 1);
  pass.Run(7, 2);
  EXPECT_EQ(sheet.GetBus(0)->GetVisited(), 1);
  pass.Run(0, 1);
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) EXPECT_EQ(sheet.GetWire(i)->GetVisited(), 0);
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) EXPECT_EQ(sheet.GetNetLabel(i)->GetVisited(), 0);
  EXPECT_EQ(sheet.GetBus(0)->GetVisited(), 0);
  // The pass takes away marks and not results: the wire keeps both its name and the flag that says
  // a label gave it.
  EXPECT_EQ(sheet.GetWire(1)->GetNetName(), "CLK");
  EXPECT_EQ(sheet.GetWire(1)->GetNameFixed(), 1);
}

}  // namespace
}  // namespace schematic
