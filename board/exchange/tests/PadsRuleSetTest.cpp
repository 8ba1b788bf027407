// PADS rule sets of a *MISC* block: the block grammar, the default and scoped
// forms of every rule routine, and the scopes bound to the board's nets and
// net classes, on files written by hand.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/exchange/tests/PadsFeed.h"
#include "board/exchange/PadsRuleObject.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/RuteObject.h"

namespace board {
namespace {

using testing::Feed;
using testing::Import;

// Every item goes on its own line between braces that also have their own lines. An empty list
// still gives a valid pair of braces.
std::string List(const std::vector<std::string>& items) {
  std::string text = "{\n";
  for (const std::string& item : items) text += item + "\n";
  return text + "}\n";
}

// Puts one rule set together: header, FOR list, AGAINST list, layer line and one group with its
// items. All braces are closed and the text ends with a line break, so the results can be joined
// with + to make a file with several rule sets.
std::string RuleSet(int number, const std::vector<std::string>& fors, const std::vector<std::string>& againsts,
                    const char* group, const std::vector<std::string>& items) {
  return "RULE_SET (" + std::to_string(number) + ")\n{\nFOR :\n" + List(fors) + "AGAINST :\n" + List(againsts) +
         "LAYER 0\n" + group + "\n" + List(items) + "}\n";
}

// A board of the nets GND, VCC, A, B and C, the class PWR (VCC), the via style
// STD, the levels 1 and 2 on the top and bottom copper, then the rule sets.
struct Board {
  // The order of these members matters: the intake is built on *Database, and members are
  // initialised in the order they are declared, so swapping the two would use the pointer before
  // it is set.
  std::unique_ptr<TBrevanDatabase> Database = std::make_unique<TBrevanDatabase>();
  std::unique_ptr<TPadsIntake> Intake = std::make_unique<TPadsIntake>(*Database);
  TPCBDesignRuleSet& Rules() { return Database->GetDesignRuleSet(); }

  // Imports the whole file while the board is being built, so a test can check the rules straight
  // away. The nets, the via style, the layers and the class come before the rules, so the names in
  // a rule set have something to bind to. The closing braces after ruleSets end the rules section
  // and the MISC block.
  explicit Board(const std::string& ruleSets) {
    Feed(*Intake,
         "!PADS-POWERPCB-V9.0-MILS!\n*VIA*  ITEMS\n\n\nSTD 20 1\n-2 40 R\n\n\n"
         "*ROUTE*\n\n*SIGNAL* GND\n\n*SIGNAL* VCC\n\n*SIGNAL* A\n\n*SIGNAL* B\n\n*SIGNAL* C\n\n*END*\n"
         "LAYER MILS\n{\nLAYER 1\n{\nLAYER_NAME Top\nLAYER_TYPE ROUTING\nPLANE NONE\n}\n"
         "LAYER 2\n{\nLAYER_NAME Bottom\nLAYER_TYPE ROUTING\nPLANE NONE\n}\n"
         "LAYER 3\n{\nLAYER_NAME Silk\nLAYER_TYPE SILK_SCREEN\nPLANE NONE\n}\n}\n"
         "*MISC*      MISCELLANEOUS PARAMETERS\nMISC\n{\nNET_CLASS DATA\n{\nNET_CLASS PWR\n{\nNET VCC\n}\n}\n"
         "RULES_SECTION MILS\n{\n" +
             ruleSets + "}\n}\n");
  }
};

// A list with this single item asks for the default form of a rule; the tests pass it as FOR, as
// AGAINST or as both.
const std::vector<std::string> kDefault{"DEFAULT :"};

void ExpectScope(const TRuteObject* scope, std::uint8_t kind, const std::string& name) {
  // A null scope ends only this helper, before the pointer is used. The calling test goes on with
  // its next check.
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->GetKind(), kind);
  EXPECT_EQ(scope->GetName(), name);
}

TEST(PadsRuleSetTest, ClearanceGroup) {
  // The copper items share one gap, and the largest value wins: of 6, 8 and 5 the rule keeps 8
  // mil, which is 80000 at 10000 units to the mil. The 8 stands in the middle, so taking the first
  // or the last item would fail.
  const std::vector<std::string> copper{"TRACK_TO_TRACK 6", "VIA_TO_TRACK 8", "PAD_TO_PAD 5"};
  {
    SCOPED_TRACE("default lists change the default rule");
    Board board(RuleSet(1, kDefault, kDefault, "CLEARANCE_RULE :", copper));
    // A new board already has its default rule at index 0. A count of 1 therefore means that rule
    // was changed in place, and scoped rules start at index 1.
    ASSERT_EQ(board.Rules().GetClearanceCount(), 1);
    const auto* rule = static_cast<const TClearance*>(board.Rules().GetDefaultRule(16));
    EXPECT_EQ(rule->GetGap(), 80000);
    ExpectScope(rule->GetFirstScope(), kScopeAllNets, "All Nets");
    ExpectScope(rule->GetSecondScope(), kScopeAllNets, "All Nets");
  }
  {
    SCOPED_TRACE("every FOR item against every AGAINST item");
    // Three FOR items meet one AGAINST item, but NOSUCH is not a net of the board and gives no
    // rule. Two new rules and the default make three. The lower-case gnd still finds its net.
    Board board(RuleSet(1, {"NET gnd", "NET_CLASS PWR", "NET NOSUCH"}, {"NET VCC"}, "CLEARANCE_RULE :", copper));
    ASSERT_EQ(board.Rules().GetClearanceCount(), 3);
    const TNetSystem& nets = board.Database->GetNetSystem();
    const TClearance* first = board.Rules().GetClearance(1);
    EXPECT_EQ(first->GetGap(), 80000);
    ExpectScope(first->GetFirstScope(), kScopeNet, "GND");  // the board's spelling
    // The scope must carry the net's ID as well as its name; the class scope below is checked the
    // same way.
    EXPECT_EQ(first->GetFirstScope()->GetNetId(), nets.AllNets()->FindNetByName("GND")->GetNetID());
    ExpectScope(first->GetSecondScope(), kScopeNet, "VCC");
    const TClearance* second = board.Rules().GetClearance(2);
    ExpectScope(second->GetFirstScope(), kScopeNetClass, "PWR");
    EXPECT_EQ(second->GetFirstScope()->GetNetClassId(), nets.FindClassByName("PWR")->GetID());
    ExpectScope(second->GetSecondScope(), kScopeNet, "VCC");
  }
  {
    SCOPED_TRACE("one default list of two stores nothing");
    Board board(RuleSet(1, kDefault, {"NET VCC"}, "CLEARANCE_RULE :", copper));
    EXPECT_EQ(board.Rules().GetClearanceCount(), 1);
    // The check is only that the 8 mil of the file did not reach the default rule, so it holds
    // whatever gap a new board starts with.
    EXPECT_NE(board.Rules().GetDefaultClearance()->GetGap(), 80000);
  }
  {
    SCOPED_TRACE("component clearance knows only the default form");
    Board scoped(RuleSet(1, {"NET GND"}, kDefault, "CLEARANCE_RULE :", {"SMD_TO_SMD 10"}));
    // The reference value comes from an untouched database, so no number is fixed here. The
    // temporary lives to the end of this statement, and the gap has been copied out by then.
    const std::int32_t standard = TBrevanDatabase().GetDesignRuleSet().GetDefaultCompClearance()->GetGap();
    EXPECT_EQ(scoped.Rules().GetCompClearanceCount(), 1);
    EXPECT_EQ(scoped.Rules().GetDefaultCompClearance()->GetGap(), standard);
    // The two items go to different rules: the 10 mil become the gap between components, 100000,
    // and the 3 mil the clearance from components to the outline, 30000.
    Board board(RuleSet(1, kDefault, kDefault, "CLEARANCE_RULE :", {"SMD_TO_SMD 10", "OUTLINE_TO_SMD 3"}));
    const TCompClearance* rule = board.Rules().GetDefaultCompClearance();
    EXPECT_EQ(rule->GetGap(), 100000);
    ExpectScope(rule->GetFirstScope(), kScopeAllComponents, "All Components");
    ExpectScope(rule->GetSecondScope(), kScopeAllComponents, "All Components");
    EXPECT_EQ(board.Rules().GetDefaultCompClearanceToOutLine()->GetMinClearance(), 30000);
  }
  {
    SCOPED_TRACE("track widths: each its own, a missing one 0");
    // The recommended width is given twice and the later line wins: 10 mil, or 100000. Minimum and
    // maximum are not in the list and are set to 0 instead of keeping their earlier values.
    Board board(RuleSet(1, kDefault, kDefault, "CLEARANCE_RULE :", {"REC_TRACK_WIDTH 12", "REC_TRACK_WIDTH 10"}));
    const TDataRangeSet* range = board.Rules().GetDefaultRouteWidth()->GetWidthRange();
    EXPECT_EQ(range->GetMinimum(), 0);
    EXPECT_EQ(range->GetPreferred(), 100000);
    EXPECT_EQ(range->GetMaximum(), 0);
  }
  {
    SCOPED_TRACE("outline clearance: blanks left out of names, default only with both lists default");
    // "P W R" has to find the class PWR once its blanks are gone. The larger of 4 and 9 mil gives
    // 90000, and the two FOR items add two rules to the default one.
    Board board(RuleSet(1, {"NET_CLASS P W R", "NET A"}, {"NET A"}, "CLEARANCE_RULE :",
                        {"OUTLINE_TO_TRACK 4", "OUTLINE_TO_PAD 9"}));
    ASSERT_EQ(board.Rules().GetClearanceToOutLineCount(), 3);
    EXPECT_EQ(board.Rules().GetClearanceToOutLine(1)->GetMinClearance(), 90000);
    ExpectScope(board.Rules().GetClearanceToOutLine(1)->GetScope(), kScopeNetClass, "PWR");
    ExpectScope(board.Rules().GetClearanceToOutLine(2)->GetScope(), kScopeNet, "A");
    // With only one list on default, neither the default rule is changed nor a new one added.
    Board half(RuleSet(1, kDefault, {"NET A"}, "CLEARANCE_RULE :", {"OUTLINE_TO_TRACK 4"}));
    EXPECT_EQ(half.Rules().GetClearanceToOutLineCount(), 1);
    EXPECT_NE(half.Rules().GetDefaultClearanceToOutLine()->GetMinClearance(), 40000);
  }
  {
    SCOPED_TRACE("scoped width rules take unique names");
    // AGAINST is on default here and the two nets still get their rules, unlike the clearance pair
    // above, where one default list is enough to store nothing.
    Board board(RuleSet(1, {"NET A", "NET B"}, kDefault, "CLEARANCE_RULE :", {"MIN_TRACK_WIDTH 5"}));
    ASSERT_EQ(board.Rules().GetRouteWidthCount(), 3);
    // The default rule keeps the plain name at index 0; each new rule takes the next free number
    // after it, in the order of the FOR list.
    EXPECT_EQ(board.Rules().GetRouteWidth(0)->GetName(), "Width");
    EXPECT_EQ(board.Rules().GetRouteWidth(1)->GetName(), "Width_1");
    EXPECT_EQ(board.Rules().GetRouteWidth(2)->GetName(), "Width_2");
    ExpectScope(board.Rules().GetRouteWidth(2)->GetScope(), kScopeNet, "B");
  }
}

TEST(PadsRuleSetTest, RouteGroup) {
  {
    SCOPED_TRACE("default lists");
    // Layers 1 and 2 of the file become model layers 1 and 48, while 99 and x are left out. The
    // priority 7x is read up to its first non-digit, which gives 7.
    Board board(RuleSet(1, kDefault, kDefault, "ROUTE_RULE :",
                        {"VALID_LAYER 1", "VALID_LAYER 2", "VALID_LAYER 99", "VALID_LAYER x", "ROUTE_PRIORITY 7x",
                         "MAX_NUMBER_OF_VIAS -1"}));
    const TRouteLayer* layers = board.Rules().GetDefaultRouteLayer();
    ASSERT_EQ(layers->GetLayerCount(), 2);
    EXPECT_EQ(layers->GetLayer(0), 1u);
    EXPECT_EQ(layers->GetLayer(1), 48u);
    EXPECT_EQ(board.Rules().GetDefaultRoutePriority()->GetRoutingPriority(), 7);
    // The -1 in the file becomes a limit of 1000, not a negative count.
    EXPECT_EQ(board.Rules().GetDefaultPcbMaximumViaCount()->GetMaxViaCount(), 1000);
    EXPECT_EQ(board.Rules().GetDefaultRouteVia()->GetViaStyleCount(), 0);  // no VALID_VIA_TYPE
  }
  {
    SCOPED_TRACE("a class scope, via styles by exact name");
    // The class name is matched without regard to case, but std does not match the style STD, so
    // one via style is left. The via count x is not a number and gives 0, unlike the -1 above.
    Board board(RuleSet(1, {"NET_CLASS pwr"}, kDefault, "ROUTE_RULE :",
                        {"VALID_LAYER 2", "VALID_VIA_TYPE STD", "VALID_VIA_TYPE std", "MAX_NUMBER_OF_VIAS x"}));
    ASSERT_EQ(board.Rules().GetRouteLayerCount(), 2);
    const TRouteLayer* layers = board.Rules().GetRouteLayer(1);
    ExpectScope(layers->GetScope(), kScopeNetClass, "PWR");
    ASSERT_EQ(layers->GetLayerCount(), 1);
    EXPECT_EQ(layers->GetLayer(0), 48u);
    ASSERT_EQ(board.Rules().GetRouteViaCount(), 2);
    const TRouteVia* vias = board.Rules().GetRouteVia(1);
    ASSERT_EQ(vias->GetViaStyleCount(), 1);
    EXPECT_EQ(vias->GetViaStyle(0), board.Database->GetViaGroup().FindViaByName("STD")->GetID());
    ASSERT_EQ(board.Rules().GetPcbMaximumViaCountCount(), 2);
    EXPECT_EQ(board.Rules().GetPcbMaximumViaCount(1)->GetMaxViaCount(), 0);
  }
}

TEST(PadsRuleSetTest, HighSpeedGroup) {
  {
    SCOPED_TRACE("parallel segments, two-sided");
    // Two FOR nets against one AGAINST net give two rules after the default. Each takes both
    // values: 500 mil is 5000000 and 10 mil is 100000.
    Board board(RuleSet(1, {"NET A", "NET B"}, {"NET C"}, "HIGH_SPEED_RULE :", {"PARALLEL_LENGTH 500", "PARALLEL_GAP 10"}));
    ASSERT_EQ(board.Rules().GetPCBParallelSegMentCount(), 3);
    for (std::int32_t k = 1; k <= 2; ++k) {
      const TPCBParallelSegMent* rule = board.Rules().GetPCBParallelSegMent(k);
      EXPECT_EQ(rule->GetParallelLimit(), 5000000);
      EXPECT_EQ(rule->GetGap(), 100000);
      // The new rules follow the order of the FOR list, so index 1 belongs to A and index 2 to B.
      ExpectScope(rule->GetFirstScope(), kScopeNet, k == 1 ? "A" : "B");
      ExpectScope(rule->GetSecondScope(), kScopeNet, "C");
    }
  }
  {
    SCOPED_TRACE("DEFAULT first: matched length takes the default form, the others scope A only");
    // The same lists are read in two ways. Matched length changes its default rule and adds
    // nothing for A, so its count stays 1; stub and track length pass over the DEFAULT item and
    // add one rule for A at index 1.
    Board board(RuleSet(1, {"DEFAULT :", "NET A"}, kDefault, "HIGH_SPEED_RULE :",
                        {"MATCH_LENGTH_TOLERANCE 20", "STUB_LENGTH 30", "MAX_LENGTH 900", "MAX_LENGTH 800"}));
    EXPECT_EQ(board.Rules().GetPCBMatchedLengthsCount(), 1);
    EXPECT_EQ(board.Rules().GetDefaultPCBMatchedLengths()->GetTolerance(), 200000);
    ASSERT_EQ(board.Rules().GetPcbStubLengthCount(), 2);
    EXPECT_EQ(board.Rules().GetPcbStubLength(1)->GetMaxStubLength(), 300000);
    ExpectScope(board.Rules().GetPcbStubLength(1)->GetScope(), kScopeNet, "A");
    ASSERT_EQ(board.Rules().GetPcbRuleLengthCount(), 2);
    // No minimum is given, so it is 0. The second MAX_LENGTH replaces the first: 800 mil, or
    // 8000000.
    EXPECT_EQ(board.Rules().GetPcbRuleLength(1)->GetMinLength(), 0);
    EXPECT_EQ(board.Rules().GetPcbRuleLength(1)->GetMaxLength(), 8000000);
  }
}

// The block grammar: later default rule sets overwrite earlier ones, scoped ones
// add; a rule set without FOR, or with an unknown group, changes nothing; one
// whose braces never balance takes the rest of the lines.
TEST(PadsRuleSetTest, BlocksInFileOrder) {
  // Sets 1 and 2 both write the default gap and the later 7 mil stays, which also shows that
  // lower-case keywords are read. Had the unknown group of set 4 been accepted, the gap would be
  // 90000.
  Board board(RuleSet(1, kDefault, kDefault, "CLEARANCE_RULE :", {"TRACK_TO_TRACK 6"}) +
              RuleSet(2, kDefault, kDefault, "clearance_rule :", {"track_to_track 7"}) +
              "RULE_SET (3)\n{\nLAYER 0\n}\n" + RuleSet(4, kDefault, kDefault, "OTHER_RULE :", {"TRACK_TO_TRACK 9"}) +
              RuleSet(5, {"NET A"}, {"NET B"}, "CLEARANCE_RULE :", {"PAD_TO_PAD 3"}));
  EXPECT_EQ(board.Rules().GetDefaultClearance()->GetGap(), 70000);
  // The default rule and the one that set 5 adds for A against B.
  ASSERT_EQ(board.Rules().GetClearanceCount(), 2);
  EXPECT_EQ(board.Rules().GetClearance(1)->GetGap(), 30000);

  TPadsIntake* intake = board.Intake.get();
  EXPECT_EQ(intake->FindNextRuleSet(-1), -1);
  EXPECT_EQ(intake->FindNextRuleSet(0), -1);  // the block was converted and let go
  TBrevanDatabase database;
  TPadsIntake open(database);
  // The brace opened after RULE_SET is never closed and no *END* follows, so the block is not
  // converted during the feed and its lines can still be searched and read directly below.
  Feed(open, "!PADS-POWERPCB-V9.0-MILS!\n*MISC*      MISCELLANEOUS PARAMETERS\nx\nRULE_SET (1)\n{\nFOR :\n{\nNET A\n}\n"
             "AGAINST :\n{\nNET B\n}\nLAYER 0\nCLEARANCE_RULE :\n{\nTRACK_TO_TRACK 1\n}\n");
  ASSERT_EQ(open.GetSectionActive(psMisc), 1);  // still open: the braces never balanced
  std::int32_t index = open.FindNextRuleSet(0);
  ASSERT_EQ(index, 1);
  TPadsRuleObject record;
  // The index is passed by reference and moved by the call: it goes in as 1, the RULE_SET line,
  // and comes back as 2.
  open.ReadRuleSet(index, record);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(record.GetRuleCategory(), TPadsRuleObject::kClearanceGroup);
  EXPECT_EQ(record.GetForItem(0), "NET A");
  EXPECT_EQ(record.GetAgainstItem(0), "NET B");
  EXPECT_EQ(record.GetRuleItem(0), "TRACK_TO_TRACK 1");
  // Position 1 is past the only rule item and -1 lies before the first FOR item; both give an
  // empty string instead of failing.
  EXPECT_EQ(record.GetRuleItem(1), "");
  EXPECT_EQ(record.GetForItem(-1), "");
}

}  // namespace
}  // namespace board
