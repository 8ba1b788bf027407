// The rows the rule editor's lists show: one data-driven case per kind, lengths in
// both display units, the focus filters, and the unique-name test.

#include <gtest/gtest.h>

#include "board/editor/rules/RuleKindTable.h"
#include "board/editor/rules/RuleListRows.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"

namespace board {
namespace {

// The first number is how many stored length units make one display unit, so 100000 is 10 mils.
// The second sets the decimals kept: 1000 gives three places.
TDisplayUnit Mils() { return {10000, 1000, "mils"}; }
// One millimetre is 393700 stored units, and 10000 keeps four places. 100000 / 393700 is
// 0.2540005, which shows as 0.254mm once the trailing zeros are dropped.
TDisplayUnit Millimetres() { return {393700, 10000, "mm"}; }

TEST(RuleListRows, LengthTexts) {
  struct Case {
    std::int32_t value;
    TDisplayUnit unit;
    const char* text;
  };
  // The last two rows pin down exact halves. 5 is 0.0005 mil, half of the smallest step, and shows
  // as 0; 15 is one and a half steps and shows as 0.002. Both fit rounding a half to the even
  // neighbour, so plain half-up rounding would fail on the first of them. 12346 is 1.2346 mils and
  // rounds up to 1.235.
  const Case cases[] = {
      {100000, Mils(), "10mils"},     {100000, Millimetres(), "0.254mm"}, {393700, Mils(), "39.37mils"},
      {393700, Millimetres(), "1mm"}, {12346, Mils(), "1.235mils"},        {0, Millimetres(), "0mm"},
      {-15000, Mils(), "-1.5mils"},   {5, Mils(), "0mils"},                {15, Mils(), "0.002mils"},
  };
  for (const Case& c : cases) EXPECT_EQ(LengthText(c.value, c.unit), c.text) << c.value << c.unit.Unit;

  // Starting from mils proves that index 0 really overwrites the unit. Index 2 must then return
  // false and leave the millimetres in place, which the factor check confirms.
  TDisplayUnit unit = Mils();
  EXPECT_TRUE(DisplayUnitOf(0, unit));
  EXPECT_EQ(unit.Unit, "mm");
  EXPECT_FALSE(DisplayUnitOf(2, unit));
  EXPECT_EQ(unit.Factor, 393700);
}

// The row of the rule the set makes for every kind, in mils and for four kinds in
// millimetres.
TEST(RuleListRows, TheDefaultRuleOfEveryKind) {
  TPCBDesignRuleSet rules;
  TLayerStack layers;
  TViaGroup vias;
  // The context holds plain pointers to the three locals above, so they have to outlive it. Its
  // unit is not set here, so the table below also checks that a new context shows mils.
  TRuleListContext context;
  context.Rules = &rules;
  context.Layers = &layers;
  context.ViaStyles = &vias;
  struct Case {
    std::int32_t kind;
    const char* type;
    const char* category;
    const char* scope;
    const char* attributes;
  };
  // The texts are compared character by character, so uneven spacing and trailing blanks are part
  // of the expected result. Kinds 17, 29 and 30 write AllComponents as one word, and kind 21 joins
  // its two scopes with an underscore where kinds 16, 18, 27 and 28 use a dash. Tidying any of
  // these strings breaks the test.
  const Case cases[] = {
      {1, "Width", "Routing", "All Nets", "Max=50mils Min=1mils Pref Width=10mils "},
      {2, "Topology", "Routing", "All Nets", "Topology-Shortest"},
      {3, "Priority", "Routing", "All Nets", "Priority:1"},
      {4, "Layer", "Routing", "All Nets", "TopLayer-Enable  BottomLayer-Enable  "},
      {5, "Corner", "Routing", "All Nets", "Style-90 Degrees  Min SetBack  100mils  to 100mils "},
      {6, "Via", "Routing", "All Nets", "Standard"},
      {7, "Fanout", "Routing", "All Components", "Style-Auto Direction-All"},
      {8, "Plane Connect", "Plane", "All Nets", "Style-Relief Connect  Expansion--10mils "},
      {9, "Plane Clearance", "Plane", "All Nets", "Clearance=20mils"},
      {10, "Polygon Connect", "Plane", "All Nets", "Style-Relief Connect  Width 10mils"},
      {11, "SMD To Corner", "SMT", "All Components", "Distance 0mils"},
      {12, "SMD To Plane", "SMT", "All Components", "Distance 0mils"},
      {13, "SMD Neck Down", "SMT", "All Components", "Percent=50%"},
      {14, "Solder Mask Exp", "Mask", "All Components", "Expansion=4mils"},
      {15, "Paste Mask Exp", "Mask", "All Components", "Expansion=4mils"},
      {16, "Clearance", "Electrical", "All Nets - All Nets", "Clearance=10mils"},
      {17, "Room Definition", "Placement", "AllComponents", "Region(BR)=(1000mils,1000mils)"},
      {18, "Component Clearance", "Placement", "All Components - All Components", "Clearance=10mils  Enable=True"},
      {19, "ClearanceToOutLine", "Electrical", "All Nets", "ClearanceToOutLine=10mils"},
      {20, "CompClearanceToOutLine", "Placement", "All Components", "CompClearanceToOutLine=10mils  Enable=True"},
      {21, "Parallel Segment", "High Speed", "All Nets _ All Nets", "Gap = 10mils  Limit = 1000mils   Layer -Same Layer"},
      {22, "Length", "High Speed", "All Nets", "Min Length = 0mils  Max Length =1000mils"},
      {23, "Matched Nets Lengths", "High Speed", "All Nets",
       " Tolerance = 1000mils Style - 90 Degrees  Amplitude = 100mils  Gap = 20mils"},
      {24, "Daisy Chain Stub Length", "High Speed", "All Nets", " Limit = 1000mils"},
      {25, "Vias Under SMD", "High Speed", "All Components", "Vias Under SMD Pads -  Not Allowed"},
      {26, "Maximum Via Count", "High Speed", "All Nets", " Max Count = 1000"},
      {27, "Shield", "High Speed", "All Nets - No Net", "Gap=10mils"},
      {28, "DifferentialPairs", "High Speed", "All Nets - All Nets", "Gap=101mils   Layer -Same Layer  Enable=True"},
      {29, "Permitted Layers", "Placement", "AllComponents", "PermittedLayers - Top,Bottom"},
      {30, "Component Orientations", "Placement", "AllComponents", "Allow Rotations - 0,90,180,270"},
  };
  // Stops the test if a row is added or lost, since the loop only checks the kinds that are
  // listed.
  ASSERT_EQ(std::size(cases), 30u);
  for (const Case& c : cases) {
    std::vector<TRuleRow> rows;
    AppendRuleRows(c.kind, context, rows);
    // This must be an ASSERT: with no rows, the rows[0] below would read past the end of the
    // vector.
    ASSERT_EQ(rows.size(), 1u) << c.kind;
    const TRuleRow& row = rows[0];
    EXPECT_EQ(row.Name, RuleKindInfo(c.kind)->DefaultName) << c.kind;
    EXPECT_EQ(row.Priority, "1");
    EXPECT_TRUE(row.Enabled);
    EXPECT_EQ(row.Type, c.type) << c.kind;
    // Goes the other way, from the type text back to the kind number, so two kinds sharing a type
    // text could not both pass.
    EXPECT_EQ(RuleKindByTypeText(c.type)->Number, c.kind);
    EXPECT_EQ(row.Category, c.category) << c.kind;
    EXPECT_EQ(row.Scope, c.scope) << c.kind;
    EXPECT_EQ(row.Attributes, c.attributes) << c.kind;
  }

  // Only the unit changes; the rules stay as they were. The stored 500000 for 50 mils becomes
  // 1.27mm, and 1 mil needs all four decimals to show as 0.0254mm.
  context.Unit = Millimetres();
  const std::pair<std::int32_t, const char*> metric[] = {
      {1, "Max=1.27mm Min=0.0254mm Pref Width=0.254mm "},
      {5, "Style-90 Degrees  Min SetBack  2.54mm  to 2.54mm "},
      {14, "Expansion=0.1016mm"},
      // 10000000 is 25.40005 mm, which rounds up at the fourth decimal.
      {22, "Min Length = 0mm  Max Length =25.4001mm"},
  };
  for (const auto& [kind, attributes] : metric) {
    EXPECT_EQ(RuleAttributes(*rules.GetRule(kind, 0), context), attributes) << kind;
  }
}

TEST(RuleListRows, AttributesOfChangedValues) {
  TPCBDesignRuleSet rules;
  TLayerStack layers;
  TRuleListContext context;
  context.Rules = &rules;
  context.Layers = &layers;
  // The route layer rule is emptied first, so that only the layers added next count as allowed.
  // Top is then still named, but as Disabled: the text lists the layers enabled in the stack and
  // marks each by whether the rule holds it.
  rules.GetRouteLayer(0)->ClearLayers();
  rules.GetRouteLayer(0)->AddLayer(48);
  rules.GetRouteLayer(0)->AddLayer(5);  // not enabled: never named
  EXPECT_EQ(RuleAttributes(*rules.GetRouteLayer(0), context), "TopLayer-Disabled  BottomLayer-Enable  ");
  // A topology number without a text leaves the prefix standing with nothing after it.
  rules.GetRouteTopology(0)->SetTopology(7);
  EXPECT_EQ(RuleAttributes(*rules.GetRouteTopology(0), context), "Topology-");
  rules.GetFanout(0)->SetStyle(3);
  EXPECT_EQ(RuleAttributes(*rules.GetFanout(0), context), "Style-GBA Direction-All");
  // The comma belongs to Bottom, so it stays when Top is dropped.
  rules.GetPermittedLayers(0)->SetTopAllowed(0);
  EXPECT_EQ(RuleAttributes(*rules.GetPermittedLayers(0), context), "PermittedLayers - ,Bottom");
  TCompOrientations& orientations = *rules.GetCompOrientations(0);
  // The setters share one signature, so a single list of member pointers can clear three of the
  // four angles. Only 90 is left, and it keeps its leading comma although nothing stands before
  // it.
  for (auto set : {&TCompOrientations::SetAllow0, &TCompOrientations::SetAllow180, &TCompOrientations::SetAllow270}) {
    (orientations.*set)(0);
  }
  orientations.SetAllowAny(1);
  EXPECT_EQ(RuleAttributes(orientations, context), "Allow Rotations - ,90,Any");
  rules.GetPcbViasUnderSmd(0)->ViasAllowed = 1;
  EXPECT_EQ(RuleAttributes(*rules.GetPcbViasUnderSmd(0), context), "Vias Under SMD Pads -  Allowed");
  // The value is stored as a fraction and shown times one hundred, with a decimal where needed:
  // 0.995 gives 99.5%.
  rules.GetSMDNeckDown(0)->SetNeckDown(0.995);
  EXPECT_EQ(RuleAttributes(*rules.GetSMDNeckDown(0), context), "Percent=99.5%");
  rules.GetCompClearance(0)->SetEnabled(0);
  EXPECT_EQ(RuleAttributes(*rules.GetCompClearance(0), context), "Clearance=10mils  Enable=False");

  // Every enabled copper layer named: the text ends after 255 characters.
  for (std::int32_t code = 2; code <= 47; ++code) layers.GetLayer(code)->SetEnabled(1);
  EXPECT_EQ(RuleAttributes(*rules.GetRouteLayer(0), context).size(), 255u);
}

// A board of two nets (GND 1, VCC 2), a net class "Power" holding VCC, two
// components (U1 1, R1 2) and a class "Chips" holding U1.
struct TFocusBoard {
  TNetSystem nets;
  TComponentSystem components{nullptr};
  TPCBDesignRuleSet rules;
  // The ids used by the tests follow from the order of these calls, counted from 1 for each sort
  // of object. VCC must exist before it is looked up by id 2, and swapping the nets or the
  // components would change what the focus cases mean.
  TFocusBoard() {
    nets.AddNewNet()->SetName("GND");
    nets.AddNewNet()->SetName("VCC");
    TNetClass* power = nets.AddNewClass();
    power->SetName("Power");
    power->AddNetRef(nets.FindNetByID(2));
    TPCBComponent* u1 = components.AllComponents()->AddNewComponent();
    u1->GetDesignator().SetText("U1");
    components.AllComponents()->AddNewComponent()->GetDesignator().SetText("R1");
    TPCBComponentClass* chips = components.AddClass();
    chips->SetName("Chips");
    chips->AddMember(u1);
  }
  // The result points into this board, so the board must outlive it. Layers and via styles are
  // left at their defaults.
  TRuleListContext Context(std::uint8_t focusKind, std::int32_t focusId) const {
    TRuleListContext context;
    context.Rules = &rules;
    context.Nets = &nets;
    context.Components = &components;
    context.FocusKind = focusKind;
    context.FocusId = focusId;
    return context;
  }
};

// Joins the names of the rows in list order with single blanks, so one string comparison checks
// both which rules pass the filter and their order.
std::string Names(std::int32_t kind, const TRuleListContext& context) {
  std::vector<TRuleRow> rows;
  AppendRuleRows(kind, context, rows);
  std::string names;
  for (const TRuleRow& row : rows) names += (names.empty() ? "" : " ") + row.Name;
  return names;
}

TEST(RuleListRows, ListsFilteredByTheFocus) {
  TFocusBoard board;
  TPCBDesignRuleSet& rules = board.rules;
  // Adds a rule of the kind and gives it a scope. The new rule is taken to be the last one, at
  // count minus one, and the id goes to the setter that matches the scope kind.
  const auto scoped = [&rules](std::int32_t kind, std::uint8_t scopeKind, std::int32_t id) {
    rules.AddNewRule(kind);
    TRuteObject* scope = rules.GetRule(kind, rules.GetRuleCount(kind) - 1)->GetScope();
    scope->SetKind(scopeKind);
    if (scopeKind == kScopeNet) scope->SetNetId(id);
    if (scopeKind == kScopeNetClass) scope->SetNetClassId(id);
    if (scopeKind == kScopeComponent) scope->SetComponentId(id);
    if (scopeKind == kScopeComponentClass) scope->SetCompClassId(id);
  };
  // Each kind already has its default rule for everything, so the added ones are numbered after
  // it: _1 is scoped to GND and _2 to Power.
  for (std::int32_t kind : {1, 16, 10}) {
    scoped(kind, kScopeNet, 1);       // GND
    scoped(kind, kScopeNetClass, 1);  // Power
  }
  scoped(11, kScopeComponent, 2);       // R1
  scoped(11, kScopeComponentClass, 1);  // Chips
  // The third added rule of kind 10, so its name ends in _3. This kind now has net, net class and
  // component class scopes side by side.
  scoped(10, kScopeComponentClass, 1);

  struct Case {
    std::uint8_t focusKind;
    std::int32_t focusId;
    std::int32_t kind;
    const char* names;
  };
  // The default rule stays in the list under every focus here. A net or component also keeps the
  // rules of a class it belongs to: VCC is in Power, so Width_2 stays while Width_1, scoped to
  // GND, drops out. With a component in focus, rules scoped to nets drop out, which leaves just
  // Width for kind 1.
  const Case cases[] = {
      {kFocusNone, 0, 1, "Width Width_1 Width_2"},
      {kFocusNet, 2, 1, "Width Width_2"},            // VCC: its class, not GND
      {kFocusNet, 1, 1, "Width Width_1"},            // GND
      {kFocusNetClass, 1, 1, "Width Width_2"},
      {kFocusComponent, 1, 1, "Width"},
      {kFocusNet, 2, 16, "Clearance Clearance_1 Clearance_2"},  // never filtered
      {kFocusComponent, 1, 11, "SMDCorner SMDCorner_2"},        // U1 is in Chips
      {kFocusComponent, 2, 11, "SMDCorner SMDCorner_1"},
      {kFocusComponentClass, 1, 11, "SMDCorner SMDCorner_2"},
      {kFocusNet, 1, 10, "PolygonConnect PolygonConnect_1"},
      {kFocusComponent, 1, 10, "PolygonConnect PolygonConnect_3"},
      {kFocusNone, 0, 10, "PolygonConnect PolygonConnect_1 PolygonConnect_2 PolygonConnect_3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(c.kind, board.Context(c.focusKind, c.focusId)), c.names)
        << int(c.focusKind) << " " << c.focusId << " kind " << c.kind;
  }
}

TEST(RuleListRows, UniqueNameTest) {
  TPCBDesignRuleSet rules;
  rules.AddNewClearance();
  // Index 0 is the clearance rule the set starts with, so index 1 is the one just added. Its name
  // is stored at the full 40 characters, which the cases below rely on.
  rules.GetClearance(1)->SetName(std::string(40, 'a'));
  rules.AddNewDifferentialPairs();
  struct Case {
    std::int32_t kind;
    std::string name;
    bool caseless;
    bool free;
  };
  // The typed name is cut to 32 characters before comparing, but the stored one is not. 40 typed
  // letters become 32 and differ from the stored 40, so the name counts as free.
  const Case cases[] = {
      {16, "Clearance", false, false},   // the kind's own rule counts
      {16, "clearance", false, true},    // letter case counts
      {16, std::string(40, 'a'), false, true},  // the first 32 characters meet no whole name
      {16, std::string(32, 'a'), false, true},
      {16, "", false, true},
      {28, "DIFFERENTIALPAIRS", true, false},
      {28, "Other", true, true},
      {1, "Clearance", false, true},     // other kinds do not count
  };
  for (const Case& c : cases) EXPECT_EQ(IsRuleNameFree(rules, c.kind, c.name, c.caseless), c.free) << c.name;
  // With a stored name of exactly 32 letters, the same 40 typed letters are cut to an equal text
  // and the name is taken.
  rules.GetClearance(1)->SetName(std::string(32, 'a'));
  EXPECT_FALSE(IsRuleNameFree(rules, 16, std::string(40, 'a'), false));
}

TEST(RuleListRows, TypedTexts) {
  EXPECT_EQ(TrimTrailingBlanks("abc \t "), "abc");
  EXPECT_EQ(TrimTrailingBlanks("  "), "");
  // The arguments are the typed text, the stored units per display unit, the value to fall back on
  // and whether negatives are accepted. 0.254 times 393700 is 99999.8, so the result has to be
  // rounded, not truncated, to reach 100000. Text that is no number, or a negative where none is
  // accepted, gives the fallback 5.
  EXPECT_EQ(ReadTypedLength("10", 10000, 5, false), 100000);
  EXPECT_EQ(ReadTypedLength("0.254", 393700, 5, false), 100000);
  EXPECT_EQ(ReadTypedLength("x", 10000, 5, false), 5);
  EXPECT_EQ(ReadTypedLength("-2", 10000, 5, false), 5);
  EXPECT_EQ(ReadTypedLength("-2", 10000, 5, true), -20000);
}

}  // namespace
}  // namespace board
