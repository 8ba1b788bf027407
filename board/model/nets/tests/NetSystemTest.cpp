/*
 * Checks how a net system names, finds, deletes and copies its nets and classes, and how it binds
 * design rules to nets. Class 0 lists all the nets, while a user class only refers to some of
 * them, so several tests look at one change from both sides. The rule tests share a small board:
 * they change the rules, call BindDesignRules and then read the links and clearance counts of the
 * nets.
 */
#include "board/model/nets/NetSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "board/model/nets/tests/NetFixtures.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/rules/RuteObject.h"

namespace board {
namespace {

TEST(NetSystem, NewSystemClassesAndNetNames) {
  TNetSystem system;
  ASSERT_EQ(system.GetClassCount(), 1);
  TNetClass* all = system.GetClass(0);
  EXPECT_EQ(all->GetName(), "All Nets");
  ASSERT_EQ(all->GetNetCount(), 1);
  EXPECT_EQ(all->GetNet(0)->GetName(), "No Net");
  EXPECT_EQ(all->GetLastNetID(), 0);
  EXPECT_EQ(system.GetLastClassID(), 0);

  EXPECT_EQ(system.AddNewClass()->GetName(), "New Class1");
  TNetClass* user = system.AddNewClass();
  EXPECT_EQ(user->GetName(), "New Class2");
  // A user class makes no nets of its own; new nets come from the system.
  EXPECT_EQ(user->AddNewNet(), nullptr);
  user->SetID(7);
  EXPECT_EQ(user->GetName(), "Class7");

  // The next identifier is the last one plus one, 7 + 1 = 8, and the new net's default name is
  // built from it.
  all->SetLastNetID(7);
  TSingleNet* net = system.AddNewNet();
  EXPECT_EQ(net->GetNetID(), 8);
  EXPECT_EQ(net->GetName(), "$$$8");

  EXPECT_EQ(all->MakeUniqueNetName(), "NewNet0");
  net->SetName("NewNet0");
  // The search for a free name ignores case: "newnet1" blocks NewNet1, so the next free name is
  // NewNet2.
  system.AddNewNet()->SetName("newnet1");
  EXPECT_EQ(all->MakeUniqueNetName(), "NewNet2");
}

// Repeated lookups go through the class's name index: it must follow renames,
// additions, deletions and user classes' references like the list walk does.
TEST(NetSystem, NameLookupsFollowEveryChange) {
  TNetSystem system;
  TNetClass* all = system.GetClass(0);
  // "No Net" stands at position 0, so N7 is at position 8 and N30 at position 31.
  for (int i = 0; i < 50; ++i) system.AddNewNet()->SetName("N" + std::to_string(i));
  auto find = [&](const TNetClass* c, std::string_view name) {
    c->FindNetByName(name);  // a second lookup at the same state uses the index
    return c->FindNetByName(name);
  };
  EXPECT_EQ(find(all, "n7"), all->GetNet(8));
  EXPECT_EQ(find(all, "missing"), nullptr);

  all->GetNet(8)->SetName("Renamed");
  EXPECT_EQ(find(all, "N7"), nullptr);
  EXPECT_EQ(find(all, "RENAMED"), all->GetNet(8));

  // Position 20 holds N19, which now comes before the real N30 at 31.
  all->GetNet(20)->SetName("n30");  // two nets of one name: the first in the list
  EXPECT_EQ(find(all, "N30"), all->GetNet(20));

  // With position 20 gone the later nets move down by one: N30 is now at 30 and N40 at 40.
  all->DeleteNetByID(all->GetNet(20)->GetNetID());
  EXPECT_EQ(find(all, "N30"), all->GetNet(30));

  TNetClass* user = system.AddNewClass();
  // Looking up the name while the class is still empty makes sure that an index built before the
  // reference was added is not used afterwards.
  EXPECT_EQ(find(user, "N40"), nullptr);
  user->AddNetRef(all->GetNet(40));
  EXPECT_EQ(find(user, "n40")->GetName(), "N40");
  // The class refers to the same net object, so a rename through it must show in both classes'
  // lookups.
  user->GetNet(0)->SetName("Other");
  EXPECT_EQ(find(user, "N40"), nullptr);
  EXPECT_EQ(find(all, "other"), user->GetNet(0));
}

// The pad must end up in "No Net", identifier 0, and both entries of the doubly listed net must
// go, not just the first.
TEST(NetSystem, DeletingANetMovesItsPadsAndDropsEveryReference) {
  TPads pads;
  TNetSystem system;
  TSingleNet* net = system.AddNewNet();
  net->AddPad(pads.Add({0, 0}));
  TNetClass* user = system.AddNewClass();
  user->AddNetRef(net);
  user->AddNetRef(net);  // listed twice
  system.DeleteNet(net);
  EXPECT_EQ(user->GetNetCount(), 0);
  EXPECT_EQ(system.GetNetCount(), 1);
  EXPECT_EQ(system.FindNetByID(0)->GetPadCount(), 1);
  EXPECT_EQ(pads[0]->GetNetName(), "No Net");
  system.DeleteNet(system.FindNetByID(0));
  EXPECT_EQ(system.GetNetCount(), 1) << "\"No Net\" stays";
}

TEST(NetSystem, CopiesCloseIdentifierGapsAndKeepOnlyNamedReferences) {
  TNetSystem source;
  for (int i = 0; i < 5; ++i) source.AddNewNet()->SetName("N" + std::to_string(i + 1));
  TNetClass* all = source.AllNets();
  // Identifiers 0, 2 and 5 remain, which the copy numbers 0, 1 and 2; N2 therefore changes from 2
  // to 1 and its class reference must still lead to it.
  for (std::int32_t id : {1, 3, 4}) all->DeleteNetByID(id);
  TNetClass* user = source.AddNewClass();
  user->SetName("Power");
  user->AddNetRef(source.FindNetByID(2));
  // This net belongs to no system, so the copy has no net of that name and must drop the
  // reference.
  TSingleNet orphan;
  orphan.SetName("Elsewhere");
  user->AddNetRef(&orphan);

  TNetSystem copy;
  copy.CopyFrom(&source);
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < copy.GetNetCount(); ++i) ids.push_back(copy.AllNets()->GetNet(i)->GetNetID());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(copy.AllNets()->GetLastNetID(), 2);
  ASSERT_EQ(copy.GetClassCount(), 2);
  EXPECT_EQ(copy.GetClass(1)->GetName(), "Power");
  ASSERT_EQ(copy.GetClass(1)->GetNetCount(), 1);
  EXPECT_EQ(copy.GetClass(1)->GetNet(0)->GetName(), "N2");

  user->ClearNetList();
  source.DeleteClassByName("power");
  // The three nets are "No Net", N2 and N5; the class is found although the case of its name
  // differs.
  EXPECT_EQ(source.GetNetCount(), 3) << "a user class frees no net";
}

TEST(NetSystem, ViaStyleUseIsFoundWhateverTheNetIdentifiers) {
  TPads pads;
  TViaGroup styles;
  TNetSystem system;
  for (int i = 0; i < 3; ++i) system.AddNewNet();
  // The list now holds identifiers 0, 2 and 3, so using an identifier as a position would miss the
  // net that has the via.
  system.AllNets()->DeleteNetByID(1);
  TSingleNet* net = system.FindNetByID(3);  // identifier 3, at position 2 of 3
  TTrack* t = FlyTrack(*net, pads.Add({0, 0}), pads.Add({10, 0}));
  auto via = std::make_unique<TElecVia>();
  via->SetViaGroup(&styles);
  via->SetViaStyleID(1);
  t->AddViaObject(std::move(via));
  EXPECT_TRUE(system.AllNets()->IsViaStyleUsed(1));
  EXPECT_FALSE(system.AllNets()->IsViaStyleUsed(2));
}

// Rule binding: a board of nets A (1), B (2) and class K holding B.
class RuleBinding : public ::testing::Test {
 protected:
  RuleBinding() {
    a = system.AddNewNet();
    b = system.AddNewNet();
    k = system.AddNewClass();
    k->AddNetRef(b);
  }
  // A new rule gets the highest priority number of its kind, which equals the count, so looking up
  // that number returns the rule just added.
  TRuleFrame* Added(std::int32_t kind) {
    rules.AddNewRule(kind);
    return rules.GetRuleByPriority(kind, rules.GetRuleCount(kind));
  }
  // The identifier goes into both fields; the kind decides which of them is compared.
  static void Scope(TRuteObject* scope, std::uint8_t kind, std::int32_t id) {
    scope->SetKind(kind);
    scope->SetNetId(id);
    scope->SetNetClassId(id);
  }
  TPCBDesignRuleSet rules;
  TNetSystem system;
  TSingleNet* a;
  TSingleNet* b;
  TNetClass* k;
};

// A rule of kind 1 is read back through link 2 and one of kind 2 through link 3; clearances, kind
// 16, are counted instead.
TEST_F(RuleBinding, DefaultRulesBindEverywhereEvenDisabled) {
  rules.GetRuleByPriority(1, 1)->SetEnabled(0);
  system.BindDesignRules(&rules);
  for (std::int32_t id : {0, 1, 2}) {
    const TSingleNet* net = system.FindNetByID(id);
    EXPECT_EQ(net->GetLink(2), rules.GetRuleByPriority(1, 1)) << id;
    EXPECT_EQ(net->GetClearanceCount(), 1) << id;
  }
}

// Among enabled rules whose scope covers the net, the highest priority number wins: the default
// has 1, the net rule 2 and the later one 3. A disabled rule leaves the default in place.
TEST_F(RuleBinding, PriorityAndScopeDecide) {
  TRuleFrame* disabled = Added(1);
  Scope(disabled->GetScope(), kScopeNet, 1);
  disabled->SetEnabled(0);
  system.BindDesignRules(&rules);
  EXPECT_EQ(a->GetLink(2), rules.GetRuleByPriority(1, 1));
  disabled->SetEnabled(1);
  system.BindDesignRules(&rules);
  EXPECT_EQ(a->GetLink(2), disabled);
  EXPECT_EQ(b->GetLink(2), rules.GetRuleByPriority(1, 1));

  TRuleFrame* later = Added(1);  // priority 3, All Nets: overrides the net rule
  system.BindDesignRules(&rules);
  EXPECT_EQ(a->GetLink(2), later);

  TRuleFrame* topology = Added(2);
  Scope(topology->GetScope(), kScopeNetClass, k->GetID());
  // Only B is in class K, so A keeps the default of this kind.
  system.BindDesignRules(&rules);
  EXPECT_EQ(b->GetLink(3), topology);
  EXPECT_EQ(a->GetLink(3), rules.GetRuleByPriority(2, 1));
}

TEST_F(RuleBinding, ClearancesAccumulateByEitherScopeOncePerName) {
  // Starting without clearances makes the counts below depend only on the rules added here.
  rules.ClearRuleList(16);
  TRuleFrame* c = Added(16);
  Scope(c->GetFirstScope(), kScopeNet, 1);
  Scope(c->GetSecondScope(), kScopeNetClass, k->GetID());
  // This one also matches net A but repeats the first rule's name, so A's count stays at 1.
  TRuleFrame* same = Added(16);
  same->SetName(c->GetName());
  Scope(same->GetFirstScope(), kScopeNet, 1);
  Scope(same->GetSecondScope(), kScopeNet, 1);
  TRuleFrame* noNet = Added(16);
  Scope(noNet->GetFirstScope(), kScopeNet, 0);
  Scope(noNet->GetSecondScope(), kScopeNet, 0);
  TRuleFrame* width = Added(1);
  Scope(width->GetScope(), kScopeNet, 0);
  system.BindDesignRules(&rules);
  EXPECT_EQ(a->GetClearanceCount(), 1);
  EXPECT_EQ(b->GetClearanceCount(), 1);
  EXPECT_EQ(system.FindNetByID(0)->GetClearanceCount(), 1) << "a clearance names \"No Net\"";
  EXPECT_EQ(system.FindNetByID(0)->GetLink(2), rules.GetRuleByPriority(1, 1)) << "a width never does";
}

}  // namespace
}  // namespace board
