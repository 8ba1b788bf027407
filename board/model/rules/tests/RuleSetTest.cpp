/*
 * Exercises the rule set in memory: default rules, adding, naming, finding, deleting, copying,
 * detaching, layer renumbering, import conversion and scope lookup. Most list checks go through
 * Describe, which shows name, priority and added flag in list order, so one string pins down all
 * three. The tests lean on a few shared rules: priorities are handed out from a counter per kind,
 * deleting closes the gap in the numbers, and a rule with added flag 0 is the default of its kind.
 * The last test feeds name lookups backed by maps into the scope functions and checks the
 * identifiers they leave on the set's own rules.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/RuleScopes.h"

namespace board {
namespace {

constexpr std::int32_t kWidthKind = 1;
constexpr std::int32_t kParallelKind = 21;
constexpr std::int32_t kShield = 27;

// "name:priority:added" of every rule of a kind in list order.
std::string Describe(const TPCBDesignRuleSet& set, std::int32_t kind) {
  std::string text;
  for (std::int32_t i = 0; i < set.GetRuleCount(kind); ++i) {
    const TRuleFrame* rule = set.GetRule(kind, i);
    if (!text.empty()) text += " ";
    text += rule->GetName() + ":" + std::to_string(rule->GetPriority()) + ":" + std::to_string(rule->GetAddedRule());
  }
  return text;
}

TEST(RuleSetTest, NewSetHoldsOneDefaultRulePerKind) {
  TPCBDesignRuleSet set;
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    ASSERT_EQ(set.GetRuleCount(kind), 1) << kind;
    EXPECT_EQ(set.GetRuleCounter(kind), 1) << kind;
    EXPECT_EQ(set.GetRule(kind, 0)->GetPriority(), 1) << kind;
    EXPECT_EQ(set.GetRule(kind, 0)->GetAddedRule(), 0) << kind;
    // The addresses are compared, so a rule has to refer to the one shared info object of its
    // kind, not to an equal copy.
    EXPECT_EQ(&set.GetRule(kind, 0)->Info(), RuleKindInfo(kind));
  }
  EXPECT_EQ(set.GetCheckUnrouted(), 0);
  EXPECT_EQ(set.GetCheckRoute(), 1);
  EXPECT_EQ(set.GetCreateReport(), 1);
  EXPECT_EQ(set.GetShowErrors(), 0);
  EXPECT_EQ(set.GetMaxErrors(), 500);
  // Kinds outside 1 to 30 are accepted: they count as empty and give no rule.
  EXPECT_EQ(set.GetRuleCount(0), 0);
  EXPECT_EQ(set.GetRule(31, 0), nullptr);
}

TEST(RuleSetTest, AddingTakesTheNextPriorityAndTheNextFreeName) {
  TPCBDesignRuleSet set;
  set.AddNewRouteWidth();
  set.AddNewRouteWidth();
  EXPECT_EQ(Describe(set, kWidthKind), "Width:1:0 Width_1:2:1 Width_2:3:1");
  // The name matches in spite of its letter case. Removing priority 2 moves Width_2 down from 3 to
  // 2, so the numbers stay without gaps.
  set.DeleteRouteWidthByName("WIDTH_1");
  EXPECT_EQ(Describe(set, kWidthKind), "Width:1:0 Width_2:2:1");
  // Name and priority are chosen separately: the lowest free suffix is 1 again, while the priority
  // is the next one, 3.
  set.AddNewRouteWidth();
  EXPECT_EQ(Describe(set, kWidthKind), "Width:1:0 Width_2:2:1 Width_1:3:1");
  EXPECT_EQ(set.GetRouteWidthCount(), 3);

  // This local is destroyed before the set is, so the set has to keep a rule of its own and not
  // this object.
  TRouteWidth copy;
  copy.SetName("");
  copy.GetWidthRange()->SetMaximum(7);
  set.AddRouteWidth(&copy);
  // Adding nil changes nothing; the count below is 4 because of the copy alone.
  set.AddRouteWidth(nullptr);
  EXPECT_EQ(set.GetRouteWidth(3)->GetName(), "Width");  // an empty name keeps the constructor's
  EXPECT_EQ(set.GetRouteWidth(3)->GetPriority(), 4);
  EXPECT_EQ(set.GetRouteWidth(3)->GetWidthRange()->GetMaximum(), 7);
  EXPECT_EQ(set.GetRouteWidthCount(), 4);
  set.AddRule(kWidthKind, set.GetClearance(0));  // a rule of another kind is not taken
  EXPECT_EQ(set.GetRouteWidthCount(), 4);
}

TEST(RuleSetTest, UniqueNames) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::string existing;  // renames the default rule
    std::string base;
    std::string expected;
  };
  const std::string long64(64, 'L');
  // Names are cut to 64 characters before they are compared. In the last case the base loses its x
  // and equals the existing name, so it is cut again to 62 characters to make room for "_1", which
  // gives 64 in total. Kinds 0 and 31 have no rules to clash with, so only the cut applies.
  const Case cases[] = {
      {"FreeName", kWidthKind, "Width", "Via", "Via"},
      {"TakenName", kWidthKind, "Width", "Width", "Width_1"},
      {"LetterCaseCountsForWidth", kWidthKind, "width", "Width", "Width"},
      {"LetterCaseIgnoredForHighSpeed", kParallelKind, "parallelsegment", "ParallelSegMent", "ParallelSegMent_1"},
      {"KindZero", 0, "", long64 + "tail", long64},
      {"Kind31", 31, "", "Width", "Width"},
      {"LongBaseKeepsItsSuffix", kWidthKind, long64, long64 + "x", long64.substr(0, 62) + "_1"},
  };
  for (const Case& c : cases) {
    TPCBDesignRuleSet set;
    // Kinds 0 and 31 have no default rule to rename, so their cases leave the existing name empty
    // and must skip this call.
    if (!c.existing.empty()) set.GetRule(c.kind, 0)->SetName(c.existing);
    EXPECT_EQ(set.MakeUniqueName(c.kind, c.base), c.expected) << c.name;
  }
  TPCBDesignRuleSet set;
  set.AddNewRouteWidth();
  set.AddNewRouteWidth();
  // Width, Width_1 and Width_2 are taken, so the suffix counts on to 3.
  EXPECT_EQ(set.MakeUniqueRouteWidthName("Width"), "Width_3");
}

TEST(RuleSetTest, FindByIndexPriorityAndName) {
  TPCBDesignRuleSet set;
  set.AddNewRouteWidth();
  set.AddNewRouteWidth();
  // Afterwards the list reads Width 3, Width_1 2, Width_2 1. A lookup by priority that used the
  // position would now give the wrong rule, and the default is still Width although its priority
  // is no longer 1.
  set.GetRouteWidth(0)->SetPriority(3);  // list order and priority order now differ
  set.GetRouteWidth(2)->SetPriority(1);
  struct Case {
    const char* name;
    const TRuleFrame* found;
    const char* expected;  // nullptr: nil
  };
  const Case cases[] = {
      {"IndexZeroIsFirstAppended", set.GetRouteWidth(0), "Width"},
      {"IndexBelowZero", set.GetRouteWidth(-1), nullptr},
      {"IndexAtCount", set.GetRouteWidth(3), nullptr},
      {"Priority1", set.GetRouteWidthByPriority(1), "Width_2"},
      {"Priority3", set.GetRouteWidthByPriority(3), "Width"},
      {"PriorityMissing", set.GetRouteWidthByPriority(4), nullptr},
      {"NameIgnoringCase", set.FindRouteWidth("WIDTH_1"), "Width_1"},
      {"NameMissing", set.FindRouteWidth("Width_9"), nullptr},
      {"Default", set.GetDefaultRouteWidth(), "Width"},
  };
  for (const Case& c : cases) {
    if (c.expected == nullptr) {
      EXPECT_EQ(c.found, nullptr) << c.name;
    } else {
      ASSERT_NE(c.found, nullptr) << c.name;
      EXPECT_EQ(c.found->GetName(), c.expected) << c.name;
    }
  }
  // The pointer found is the set's own rule, so a new name set through it must show in the next
  // search.
  set.FindRouteWidth("width_1")->SetName("Renamed");
  EXPECT_NE(set.FindRouteWidth("renamed"), nullptr);
}

TEST(RuleSetTest, Deleting) {
  TPCBDesignRuleSet set;
  for (int i = 0; i < 3; ++i) set.AddNewRouteWidth();
  // Width_1 goes, which has priority 2 but index 1, so the argument is not a zero-based index. The
  // two rules behind it move down from 3 and 4 to 2 and 3.
  set.DeleteRouteWidth(2);
  EXPECT_EQ(Describe(set, kWidthKind), "Width:1:0 Width_2:2:1 Width_3:3:1");
  EXPECT_EQ(set.GetRouteWidthCount(), 3);
  EXPECT_EQ(set.GetRuleCounter(kWidthKind), 3);
  // No rule answers to 9, so the call leaves the list alone.
  set.DeleteRouteWidth(9);
  set.DeleteRouteWidthByName("wIDTH");  // the default rule is never deleted by name
  EXPECT_EQ(set.GetRouteWidthCount(), 3);

  for (int i = 0; i < 3; ++i) set.AddNewRuleShield();
  // Two rules now share the name S, at priorities 2 and 4. Deleting by name takes only the first;
  // the other survives and moves down to 3.
  set.GetRuleShield(1)->SetName("S");
  set.GetRuleShield(3)->SetName("S");
  set.DeleteRuleShieldByName("s");
  EXPECT_EQ(Describe(set, kShield), "Shield:1:0 Shield_2:2:1 S:3:1");

  // Clearing removes the default rule as well and restarts the counter. The next rule gets the
  // plain name and priority 1, but its added flag is 1, so the kind has no default.
  set.ClearRouteWidthList();
  set.AddNewRouteWidth();
  EXPECT_EQ(Describe(set, kWidthKind), "Width:1:1");
  EXPECT_EQ(set.GetDefaultRouteWidth(), nullptr);
}

TEST(RuleSetTest, AssignCopiesByPriority) {
  TPCBDesignRuleSet source;
  source.AddNewRouteWidth();
  // Leaves a gap: priorities 1 and 3 for two rules. Assign looks for priorities 1 up to the count,
  // here 2, and so does not reach the rule at 3.
  source.GetRouteWidth(1)->SetPriority(3);
  source.AddNewClearance();
  source.AddNewClearance();
  // Swaps the outer priorities, so the source list reads 3, 2, 1. The target receives the rules in
  // priority order, which turns the list around.
  source.GetClearance(0)->SetPriority(3);
  source.GetClearance(2)->SetPriority(1);
  source.SetMaxErrors(9);
  source.SetCheckRoute(0);
  TPCBDesignRuleSet target;
  target.AddNewRuleShield();
  target.Assign(&source);
  // Two width rules but none of priority 2: only the rule of priority 1 is copied.
  EXPECT_EQ(Describe(target, kWidthKind), "Width:1:0");
  EXPECT_EQ(Describe(target, 16), "Clearance_2:1:1 Clearance_1:2:1 Clearance:3:0");
  // The shield added to the target is gone: its former rules are replaced, not merged with those
  // of the source.
  EXPECT_EQ(Describe(target, kShield), "Shield:1:0");
  EXPECT_EQ(target.GetMaxErrors(), 9);
  EXPECT_EQ(target.GetCheckRoute(), 0);
  EXPECT_NE(target.GetClearance(0), source.GetClearance(2));
}

TEST(RuleSetTest, DetachAllHandsOverEveryKind) {
  TPCBDesignRuleSet set;
  set.AddNewDifferentialPairs();
  std::vector<TRulePtr> detached = set.DetachAll();
  // Thirty default rules and the one just added.
  EXPECT_EQ(detached.size(), 31u);
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    EXPECT_EQ(set.GetRuleCount(kind), 0) << kind;
    EXPECT_EQ(set.GetRuleCounter(kind), 0) << kind;
  }
  // The counter starts over after detaching, so the new rule has priority 1 and a name without a
  // suffix.
  set.AddNewDifferentialPairs();
  EXPECT_EQ(Describe(set, 28), "differentialpairs:1:1");
}

TEST(RuleSetTest, LayerRenumberingMovesAnEntryOnce) {
  TPCBDesignRuleSet set;
  set.AddNewRouteLayer();
  set.GetRouteLayer(1)->ClearLayers();
  set.GetRouteLayer(1)->AddLayer(2);
  set.GetRouteLayer(1)->AddLayer(1);
  // The marks have to be cleared before a round of renumbering. The entries 2, 1 become 2, 2 in
  // the first step, which marks the second one as moved; the next step then changes only the
  // unmarked 2, giving 3, 2. Without marks both would end at 3.
  set.SetLayerRenumberedMarks(0);
  set.RenumberLayer(1, 2);
  set.RenumberLayer(2, 3);
  EXPECT_EQ(set.GetRouteLayer(0)->GetLayer(0), 2u);
  EXPECT_EQ(set.GetRouteLayer(0)->GetLayer(1), 48u);
  EXPECT_EQ(set.GetRouteLayer(1)->GetLayer(0), 3u);
  EXPECT_EQ(set.GetRouteLayer(1)->GetLayer(1), 2u);
}

TEST(RuleSetTest, ImportConversion) {
  struct Case {
    const char* name;
    bool keepDefault;
    std::int32_t wholeBoard;  // index among A, B, C of the rule scoped to All Nets; -1 none
    std::string expected;
  };
  // Added rules have their order turned around behind the default. In the first case A, B, C start
  // at 2, 3, 4 and end at 4, 3, 2. A rule scoped to All Nets takes the default's place: its added
  // flag becomes 0, the old default is deleted and the others close up, so A, B, C end at 3, 2, 1.
  // Without a default the numbers 1, 2, 3 become 3, 2, 1.
  const Case cases[] = {
      {"Reversed", true, -1, "Width:1:0 A:4:1 B:3:1 C:2:1"},
      {"PromotedReplacesDefault", true, 1, "A:3:1 B:2:0 C:1:1"},
      {"AllAddedRenumberedFromOne", false, -1, "A:3:1 B:2:1 C:1:1"},
      {"AllAddedPromotedDeletesNothing", false, 2, "A:3:1 B:2:1 C:1:0"},
  };
  for (const Case& c : cases) {
    TPCBDesignRuleSet set;
    if (!c.keepDefault) set.ClearRouteWidthList();
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      set.AddNewRouteWidth();
      TRouteWidth* rule = set.GetRouteWidth(set.GetRouteWidthCount() - 1);
      rule->SetName(names[i]);
      // Rules other than the chosen one get a net scope, so that they cannot be promoted to
      // default.
      rule->GetScope()->SetKind(i == c.wholeBoard ? kScopeAllNets : kScopeNet);
    }
    set.ConvertImportedPriorities();
    EXPECT_EQ(Describe(set, kWidthKind), c.expected) << c.name;
    EXPECT_EQ(set.GetRuleCounter(kWidthKind), set.GetRouteWidthCount()) << c.name;
  }
  TPCBDesignRuleSet set;
  set.AddNewRuleShield();
  set.AddNewCompClearance();
  set.ConvertImportedPriorities();
  // Turning around a single added rule gives the same numbers, so the shields read as before.
  EXPECT_EQ(Describe(set, kShield), "Shield:1:0 Shield_1:2:1");
  // Both scopes All Components: the added rule replaces the default one.
  EXPECT_EQ(Describe(set, 18), "CompClearance_1:1:0");
  EXPECT_EQ(Describe(set, 10), "PolygonConnect:1:0");
}

TEST(RuleSetTest, ScopesResolvedByName) {
  const std::map<std::string, std::int32_t> nets{{"GND", 4}}, netClasses{{"Power", 2}},
      components{{"U1", 9}}, componentClasses{{"Big", 3}};
  const auto finder = [](const std::map<std::string, std::int32_t>& names) {
    // The lookup refers to the map and does not copy it, so the maps must live as long as the
    // lookup is used.
    return [&names](std::string_view name, std::int32_t& id) {
      const auto found = names.find(std::string(name));
      if (found == names.end()) return false;
      id = found->second;
      return true;
    };
  };
  TScopeLookup lookup;
  lookup.FindNet = finder(nets);
  lookup.FindNetClass = finder(netClasses);
  lookup.FindComponent = finder(components);
  lookup.FindComponentClass = finder(componentClasses);

  TPCBDesignRuleSet set;
  // Returns the scope inside the set, so the checks after resolving read what was written to the
  // rules themselves.
  const auto scope = [&set](std::int32_t kind, std::int32_t which, std::uint8_t scopeKind, const char* name) {
    TRuteObject* s = set.GetRule(kind, 0)->GetScopeAt(which);
    s->SetKind(scopeKind);
    s->SetName(name);
    return s;
  };
  TRuteObject* net = scope(16, 0, kScopeNet, "GND");
  TRuteObject* missingNet = scope(16, 1, kScopeNet, "VCC");
  TRuteObject* netClass = scope(kWidthKind, 0, kScopeNetClass, "Power");
  TRuteObject* roomClass = scope(17, 0, kScopeComponentClass, "Big");
  TRuteObject* missingComponent = scope(18, 0, kScopeComponent, "U9");
  TRuteObject* polygon = scope(10, 0, kScopeComponentClass, "Big");
  TRuteObject* length = scope(22, 0, kScopeNet, "Nowhere");
  // A leftover identifier shows that a failed lookup overwrites it; 77 must not survive.
  missingNet->SetNetId(77);
  ResolveRuleScopes(&set, lookup);

  EXPECT_EQ(net->GetNetId(), 4);
  // A net or component that is gone: kind and name kept, nothing named.
  EXPECT_EQ(missingNet->GetKind(), kScopeNet);
  EXPECT_EQ(missingNet->GetName(), "VCC");
  EXPECT_EQ(missingNet->GetNetId(), kScopeGone);
  EXPECT_EQ(netClass->GetNetClassId(), 2);
  EXPECT_EQ(roomClass->GetCompClassId(), 3);  // a room is resolved as a component scope
  EXPECT_EQ(missingComponent->GetKind(), kScopeComponent);
  EXPECT_EQ(missingComponent->GetName(), "U9");
  EXPECT_EQ(missingComponent->GetComponentId(), kScopeGone);
  EXPECT_EQ(polygon->GetCompClassId(), 3);
  EXPECT_EQ(length->GetKind(), kScopeNet);  // long-text kinds are not touched

  // The component function also works on a scope whose rule belongs to no set.
  TRoomDefinition single;
  single.GetScope()->SetKind(kScopeComponent);
  single.GetScope()->SetName("U1");
  ResolveComponentScope(single.GetScope(), lookup);
  EXPECT_EQ(single.GetScope()->GetComponentId(), 9);

  // A class that is gone: the scope keeps kind and name and names no class (not
  // the whole board's class 0), until a class of that name is there again.
  TRuteObject goneNets, goneComponents;
  goneNets.SetKind(kScopeNetClass);
  goneNets.SetName("Signals");
  goneNets.SetNetClassId(5);
  goneComponents.SetKind(kScopeComponentClass);
  goneComponents.SetName("Small");
  goneComponents.SetCompClassId(6);
  ResolveNetScope(&goneNets, lookup);
  ResolveComponentScope(&goneComponents, lookup);
  EXPECT_EQ(goneNets.GetKind(), kScopeNetClass);
  EXPECT_EQ(goneNets.GetName(), "Signals");
  EXPECT_EQ(goneNets.GetNetClassId(), kScopeGone);
  EXPECT_EQ(goneComponents.GetKind(), kScopeComponentClass);
  EXPECT_EQ(goneComponents.GetName(), "Small");
  EXPECT_EQ(goneComponents.GetCompClassId(), kScopeGone);
  goneNets.SetName("Power");
  ResolveNetScope(&goneNets, lookup);
  EXPECT_EQ(goneNets.GetNetClassId(), 2);

  // Looking up only the scopes that were gone: a bound scope keeps its
  // identifier even when its name names nothing now; a gone one comes back.
  std::map<std::string, std::int32_t> later{{"U9", 12}};
  lookup.FindComponent = finder(later);
  lookup.FindNet = finder(later);
  // GND is missing from the new map, so a full lookup would mark this scope as gone. With the
  // third argument true it is passed over, while U9, gone before, is looked up and gets 12.
  net->SetNetId(4);
  ResolveRuleScopes(&set, lookup, true);
  EXPECT_EQ(net->GetNetId(), 4);
  EXPECT_EQ(missingNet->GetNetId(), kScopeGone);
  EXPECT_EQ(missingComponent->GetComponentId(), 12);
}

}  // namespace
}  // namespace board
