/*
 * Tests the component side of the board model: placing, flipping, swapping and copying components,
 * naming and annotating them, linking design rules to them, picking them with the mouse and
 * arranging them in rows. Most tests build a small library of footprints and a component system
 * over it, place components from those footprints, call one operation and compare positions,
 * identifiers or texts with values worked out by hand. Component 0 is a placeholder that holds
 * free pads, so the first placed component gets identifier 1 and loops over real components start
 * there. The picking tests also need a shared drawing context, which decides which layers and
 * texts are shown and selectable.
 */
#include <gtest/gtest.h>

#include <array>

#include <string>
#include <utility>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/pads/Pad.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/rules/RuteObject.h"

namespace board {
namespace {

// One pad of a test footprint, with its offset measured from the footprint's origin. Pads of
// different footprints are matched by this name when a component is rebound.
struct FootprintPad {
  const char* name;
  TPoint offset;
  // In ten-thousandths of a degree, as all rotations here: 900000 is a quarter turn, 3600000 a
  // full one.
  std::int32_t rotation = 0;
};

// A board library (with its placeholder footprint 0) and its component system.
struct Board {
  // The library must stay declared ahead of the system: members are built in declaration order and
  // the system takes the library's address.
  TFotrelDatabase library{1};
  TComponentSystem system{&library};

  // Adds a footprint with the given pads in list order and returns its identifier. Each call makes
  // a new footprint even when name and pads repeat, which the merging and renaming tests depend
  // on.
  std::int32_t Footprint(std::initializer_list<FootprintPad> pads, std::string_view name = "F") {
    const std::int32_t id = library.NewFootprint();
    TFootprint* f = library.FindFootprintByID(id);
    f->SetName(name);
    for (const FootprintPad& p : pads) {
      TPad* pad = f->AddNewPad();
      pad->SetDesignator(p.name);
      pad->SetLocation(p.offset);
      pad->SetRotation(p.rotation);
    }
    return id;
  }
  // Creates the component in the class of all components, since a user class refuses to create
  // one. The footprint is bound before the move, so the pads already exist and travel along: a pad
  // at offset 20 on a component moved to x 500 ends at 520. Tests hold the returned pointer while
  // they place more components.
  TPCBComponent* Place(std::int32_t footprint, TPoint at, std::string_view designator = "R1") {
    TPCBComponent* c = system.AllComponents()->AddNewComponent();
    c->SetFootprintID(footprint);
    c->MoveTo(at);
    c->GetDesignator().SetText(designator);
    return c;
  }
  // Joins the designators in component order, for comparison with one expected string.
  std::string Designators() const {
    std::vector<std::string> list;
    system.AllComponents()->GetDesignators(list);
    std::string text;
    // The separator depends on the text gathered so far, not on the position in the list, so
    // leading empty designators leave no trace. The list "", " ", "R1" gives two spaces and then
    // R1.
    for (const std::string& d : list) text += (text.empty() ? "" : " ") + d;
    return text;
  }
};

TEST(PCBComponent, NewComponentDefaultsAndBox) {
  TPCBComponent c;
  EXPECT_EQ(c.GetSide(), 1);
  EXPECT_EQ(c.GetRotation(), 0);
  // Each of these is 0 or 1 by default, so the sum proves that both are on; the three extra flags
  // below are summed the same way.
  EXPECT_EQ(c.GetDesignatorAutoPosition() + c.GetCommentAutoPosition(), 2);
  EXPECT_EQ(c.GetExtraFlag1() + c.GetExtraFlag2() + c.GetExtraFlag3(), 3);
  EXPECT_EQ(c.GetPadLayerFlag(), 0);
  // Without a footprint there is nothing to measure, so the box is 10000 units to each side of the
  // position: x 50000 gives 40000 to 60000. Top is the larger y.
  c.MoveTo({50000, 0});
  EXPECT_EQ(c.GetBox(), (TRect{40000, 10000, 60000, -10000})) << "the 2-mil square about the position";
}

// Rebinding walks the pads the component already has and moves those whose name the new footprint
// knows. Pad 3 has no partner there and keeps its place at (200, 0), while the new footprint's pad
// 4 is not added, so the count stays at 3.
TEST(PCBComponent, BindingAndRebindingAFootprintByPadNames) {
  Board b;
  const std::int32_t first = b.Footprint({{"1", {0, 0}}, {"2", {100, 0}}, {"3", {200, 0}}});
  const std::int32_t second = b.Footprint({{"1", {0, 50}}, {"2", {100, 50}}, {"4", {300, 0}}});
  TPCBComponent* c = b.Place(first, {0, 0});
  ASSERT_EQ(c->GetPadCount(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(c->GetPad(i)->GetPadID(), i + 1);
    EXPECT_EQ(c->GetPad(i)->GetComponentID(), c->GetID());
  }
  c->SetFootprintID(second);
  ASSERT_EQ(c->GetPadCount(), 3) << "no pad \"4\" is made";
  EXPECT_EQ(c->FindPadByName("1")->GetPosition(), (TPoint{0, 50}));
  EXPECT_EQ(c->FindPadByName("2")->GetPosition(), (TPoint{100, 50}));
  EXPECT_EQ(c->FindPadByName("3")->GetPosition(), (TPoint{200, 0}));
  EXPECT_EQ(c->FindPadByName("4"), nullptr);
}

// The pad offset is (100000, 0) in each case. A quarter turn takes it to (0, 100000), the bottom
// side mirrors it in x to (-100000, 0), and rotations add modulo a full turn: 2700000 + 1800000 =
// 4500000, less 3600000, leaves 900000.
TEST(PCBComponent, PadPlacementWithRotationAndSide) {
  struct Case {
    const char* name;
    std::int32_t rotation;
    std::uint8_t side;
    std::int32_t padRotation;
    TPoint position;
    std::int32_t placedRotation;
  } cases[] = {
      {"turned a quarter", 900000, 1, 0, {0, 100000}, 900000},
      {"bottom side", 0, 0, 0, {-100000, 0}, 0},
      {"pad and component rotations add", 1800000, 1, 2700000, {-100000, 0}, 900000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Board b;
    const std::int32_t f = b.Footprint({{"1", {100000, 0}, k.padRotation}});
    TPCBComponent* c = b.system.AllComponents()->AddNewComponent();
    // Rotation and side are set while there are no pads yet, so the expected values come from
    // binding the footprint and not from moving existing pads.
    c->SetRotation(k.rotation);
    c->SetSide(k.side);
    c->SetFootprintID(f);
    ASSERT_EQ(c->GetPadCount(), 1);
    EXPECT_EQ(c->GetPad(0)->GetPosition(), k.position);
    EXPECT_EQ(c->GetPad(0)->GetRotation(), k.placedRotation);
  }
}

// Seen from the top, a turn runs backwards on the bottom side: 90 degrees on side 0 gives -90,
// stored as 2700000. Results are brought into one full turn, so -450 degrees on side 1 becomes
// 270, also 2700000.
TEST(PCBComponent, RotationBySideAndSidesFlipBack) {
  struct Case {
    std::uint8_t side;
    double angle;
    std::int32_t rotation;
  } cases[] = {{0, 90, 2700000}, {1, 90, 900000}, {1, -450, 2700000}};
  for (const Case& k : cases) {
    TPCBComponent c;
    c.SetSide(k.side);
    c.Rotate(0, 0, 1, k.angle);
    EXPECT_EQ(c.GetRotation(), k.rotation) << int(k.side) << " " << k.angle;
  }

  Board b;
  TPCBComponent* c = b.Place(b.Footprint({{"1", {100, 20}}, {"2", {-40, 0}}}), {1000, 0});
  c->UpdateOutlines();
  const TPoint before = c->GetPad(0)->GetPosition();
  c->SetSide(1);  // unchanged: nothing
  EXPECT_EQ(c->GetPad(0)->GetPosition(), before);
  c->SetSide(0);
  // The flip mirrors about the component's own x, not about the board's origin: the pad stood 100
  // to the right of 1000 and now stands 100 to the left, with its y of 20 unchanged.
  EXPECT_EQ(c->GetPad(0)->GetPosition(), (TPoint{900, 20}));
  c->SetSide(1);
  EXPECT_EQ(c->GetPad(0)->GetPosition(), before);
  // Only the stored position changes here; MoveTo is the call that takes the pads along.
  c->SetPosition({0, 0});
  EXPECT_EQ(c->GetPad(0)->GetPosition(), before) << "SetPosition moves no pad";
}

// Surrounding blanks and trailing digits go and a question mark is added, so C10 becomes C?.
// Digits followed by a letter stay, as in U1A?, a number alone leaves just the mark, and an empty
// designator remains empty.
TEST(PCBComponent, ResetDesignator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C10", "C?"}, {"R12", "R?"}, {"U1A", "U1A?"}, {"123", "?"}, {"", ""}, {" R7 ", "R?"}};
  for (const auto& [before, after] : cases) {
    TPCBComponent c;
    c.GetDesignator().SetText(before);
    c.ResetDesignator();
    EXPECT_EQ(c.GetDesignator().GetText(), after) << before;
  }
}

// The identifier moves together with the contents, so whoever looks a component up by identifier
// finds the same pads and texts in the other object. The pads must name their component's new
// identifier, which the last check covers.
TEST(PCBComponent, SwapExchangesIdentifiersPadsAndTexts) {
  Board b;
  TPCBComponent* a = b.Place(b.Footprint({{"1", {0, 0}}}), {0, 0}, "A");
  TPCBComponent* c = b.Place(b.Footprint({{"1", {0, 0}}, {"2", {5, 0}}}), {700, 0}, "C");
  const std::int32_t idA = a->GetID();
  const std::int32_t idC = c->GetID();
  a->Swap(c);
  EXPECT_EQ(a->GetID(), idC);
  EXPECT_EQ(c->GetID(), idA);
  EXPECT_EQ(a->GetPadCount(), 2);
  EXPECT_EQ(a->GetDesignator().GetText(), "C");
  EXPECT_EQ(c->GetDesignator().GetText(), "A");
  EXPECT_EQ(a->GetPad(1)->GetComponentID(), idC);
}

// Nets and connections hold the live pads: a swap with a state of the same
// footprint keeps the pad objects, which take that state's values.
TEST(PCBComponent, SwapKeepsThePadObjectsOfTheSameFootprint) {
  Board b;
  const std::int32_t footprint = b.Footprint({{"1", {0, 0}}, {"2", {5, 0}}});
  TPCBComponent* a = b.Place(footprint, {0, 0}, "A");
  TPCBComponent* moved = b.Place(footprint, {700, 0}, "B");
  // These are the addresses before the swap; comparing them afterwards tells kept objects from
  // equal replacements.
  const std::vector<TElecPad*> pads{a->GetPad(0), a->GetPad(1)};
  // Read before the swap, because the swap gives the other component's pads new values as well.
  const TPoint at = moved->GetPad(1)->GetPosition();
  a->Swap(moved);
  EXPECT_EQ(a->GetPad(0), pads[0]);
  EXPECT_EQ(a->GetPad(1), pads[1]);
  EXPECT_EQ(pads[1]->GetPosition(), at);
  EXPECT_EQ(a->GetDesignator().GetText(), "B");
}

// Component 0 holds the free pads. A new pad's identifier follows the newest one rather than the
// pad count: with three pads made and the first removed, a count of two would lead back to an
// identifier a remaining pad still uses.
TEST(PCBComponent, NewFreePadIdsNeverRepeatAfterADeletion) {
  Board b;
  TPCBComponent* holder = b.system.FindComponentByID(0);
  ASSERT_NE(holder, nullptr);
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 3; ++i) {
    TElecPad* pad = holder->AddNewFreePad();
    ASSERT_NE(pad, nullptr);
    ids.push_back(pad->GetPadID());
  }
  holder->RemovePadByID(ids[0]);
  EXPECT_EQ(holder->AddNewFreePad()->GetPadID(), ids[2] + 1);
  EXPECT_NE(holder->FindPadByID(ids[1]), nullptr);
}

TEST(ComponentSystem, ClassesIdentifiersAndCopies) {
  Board b;
  // A new system already has class 0, which holds the placeholder component 0 and later each
  // component placed on the board.
  ASSERT_EQ(b.system.GetClassCount(), 1);
  TPCBComponentClass* all = b.system.AllComponents();
  EXPECT_EQ(all->GetName(), "All Components");
  ASSERT_EQ(all->GetComponentCount(), 1);
  EXPECT_EQ(all->GetComponent(0)->GetID(), 0);
  EXPECT_EQ(all->GetLastComponentID(), 0);
  EXPECT_EQ(b.system.GetLastClassID(), 0);

  TPCBComponentClass* user = b.system.AddClass();
  EXPECT_EQ(user->GetName(), "New Class1");
  // Components are created in the class of all components; a user class can only take existing
  // ones as members, so the call gives null.
  EXPECT_EQ(user->AddNewComponent(), nullptr);
  // Class names are matched without regard to letter case. The class made next gets identifier 2
  // although 1 has become free again.
  b.system.DeleteClassByName("new class1");
  EXPECT_EQ(b.system.AddClass()->GetID(), 2);
  user = b.system.GetClass(1);
  // Changing a class's identifier also replaces its name with one built from the new number.
  user->SetID(7);
  EXPECT_EQ(user->GetName(), "$$$7");

  const std::int32_t f = b.Footprint({{"1", {0, 0}}});
  // Identifiers run from 1 to 9 here. The deletions below leave gaps, so that identifier and list
  // position differ: component 9 sits at index 3.
  for (int i = 0; i < 9; ++i) b.Place(f, {i, 0});
  for (std::int32_t id = 1; id <= 9; ++id)
    if (id != 2 && id != 4 && id != 9) all->DeleteComponentByID(id);
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) ids.push_back(all->GetComponent(i)->GetID());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 2, 4, 9}));
  EXPECT_TRUE(b.system.IsInAnyClass(9));

  TComponentSystem copy(&b.library);
  // Copying the whole class numbers the components by position, so 0, 2, 4, 9 arrive as 0, 1, 2,
  // 3, while the source keeps its gaps until it is renumbered.
  copy.AllComponents()->AssignAllComponents(*all);
  ids.clear();
  for (std::int32_t i = 0; i < copy.AllComponents()->GetComponentCount(); ++i)
    ids.push_back(copy.AllComponents()->GetComponent(i)->GetID());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2, 3}));

  all->Renumber();
  EXPECT_EQ(all->GetComponent(3)->GetID(), 3);
  // Renumbering has to reach the pads too, or they would still name component 9.
  EXPECT_EQ(all->GetComponent(3)->GetPad(0)->GetComponentID(), 3);
  EXPECT_EQ(all->GetLastComponentID(), 3);
}

// A free name is returned as it is; a taken one keeps its stem and gets the lowest free number,
// counted from 1. With R1, R2, R3 and C3 placed, R3 gives R4 but C3 gives C1. Names are compared
// without letter case, yet the answer keeps the stem as asked: r2 gives r4.
TEST(ComponentSystem, UniqueDesignatorsOfPastedComponents) {
  Board b;
  const std::int32_t f = b.Footprint({{"1", {0, 0}}});
  for (const char* d : {"R1", "R2", "R3", "C3"}) b.Place(f, {0, 0}, d);
  const TPCBComponentClass* all = b.system.AllComponents();
  EXPECT_EQ(all->MakeUniqueDesignator("R3"), "R4");
  EXPECT_EQ(all->MakeUniqueDesignator("r2"), "r4");
  EXPECT_EQ(all->MakeUniqueDesignator("C3"), "C1");
  EXPECT_EQ(all->MakeUniqueDesignator("U9"), "U9");
  b.system.AllComponents()->FindComponentByDesignator("R2")->GetDesignator().SetText("X");
  EXPECT_EQ(all->MakeUniqueDesignator("R3"), "R2");
  // The new user class has no members, and only the members of the class asked can take a name, so
  // R3 is free.
  EXPECT_EQ(b.system.AddClass()->MakeUniqueDesignator("R3"), "R3");
  // Only the number as written names a candidate: "R02" and "RA2" do not take 2,
  // a digit stem takes plain numbers.
  b.system.AllComponents()->FindComponentByDesignator("X")->GetDesignator().SetText("R02");
  // At this point R1, R02, R3 and RA2 are placed, so number 2 is free for the stem R and the
  // answer is R2.
  b.system.AllComponents()->FindComponentByDesignator("C3")->GetDesignator().SetText("RA2");
  EXPECT_EQ(all->MakeUniqueDesignator("R1"), "R2");
  b.system.AllComponents()->FindComponentByDesignator("R02")->GetDesignator().SetText("1");
  EXPECT_EQ(all->MakeUniqueDesignator("1"), "2");
}

// A run of new components named by TUniqueDesignators, each placed before the
// next is named, takes the names MakeUniqueDesignator gives it one at a time.
TEST(ComponentSystem, UniqueDesignatorsOfARunMatchOneByOne) {
  Board b;
  const std::int32_t f = b.Footprint({{"1", {0, 0}}});
  for (const char* d : {"R1", "R2", "r4", "R02", "RA2", "C3", "U", "1", "Q9"}) b.Place(f, {0, 0}, d);
  const TPCBComponentClass* all = b.system.AllComponents();
  TUniqueDesignators run(*all);
  std::vector<std::string> names;
  for (const char* text : {"R3", "R3", "r1", "R3", "C3", "C3", "U", "U", "X5", "X5", "", "1", "1", "RA2", "q9"}) {
    // Asked before the component is placed, so that both ways of naming see the same set of taken
    // names.
    const std::string expected = all->MakeUniqueDesignator(text);
    EXPECT_EQ(run.Make(text), expected) << "for " << text << " after " << names.size() << " placed";
    b.Place(f, {0, 0}, expected);
    // The run must be told of each name given out. The second R3 shows it: 1, 2 and 4 were taken
    // from the start and 3 by the step before, so it becomes R5.
    run.Take(expected);
    names.push_back(expected);
  }
  // A stem without a number gets one once it is taken, so U becomes U1 and then U2. An empty text
  // stays empty however often it occurs, and Q9 blocks q9, which becomes q1.
  EXPECT_EQ(names, (std::vector<std::string>{"R3", "R5", "r6", "R7", "C1", "C2", "U1", "U2", "X5", "X1", "", "2", "3",
                                             "RA1", "q1"}));
  EXPECT_EQ(TUniqueDesignators(*b.system.AddClass()).Make("R3"), "R3");
}

// The last footprint of a name keeps it, and the earlier ones get a number appended directly,
// counted backwards from the end. Of three named DIP14 the second becomes DIP141 and the first
// DIP142.
TEST(ComponentSystem, FootprintNamesMadeUnique) {
  Board b;
  for (int i = 0; i < 3; ++i) b.Place(b.Footprint({{"1", {0, 0}}}, "DIP14"), {0, 0});
  b.system.MakeFootprintNamesUnique();
  std::string names;
  for (std::int32_t i = 1; i < 4; ++i) names += b.system.AllComponents()->GetComponent(i)->GetFootprintName() + " ";
  EXPECT_EQ(names, "DIP142 DIP141 DIP14 ");
}

// Annotation strips the old numbers, groups components by prefix and numbers each group from the
// start value in the order of position. Orders 0 and 1 go through columns, upward or downward; 2
// and 3 go through rows, from the bottom or from the top. With tolerance 10, heights 100 and 95
// are one row and x decides, so the component at x 0 becomes R1; with tolerance 4 they are two
// rows and the higher one comes first. An unknown order still strips the numbers but gives out
// none.
TEST(ComponentAnnotation, OrdersGroupsAndNumbers) {
  struct Case {
    const char* name;
    std::int32_t order;
    std::int32_t tolerance;
    std::int32_t start;
    std::vector<std::pair<const char*, TPoint>> components;
    const char* designators;
  } cases[] = {
      {"groups by prefix", 3, 0, 1, {{"R5", {0, 0}}, {"C2", {0, 0}}, {"R1", {0, 10}}}, "R2 C1 R1"},
      {"start number", 3, 0, 10, {{"R5", {0, 0}}, {"C2", {0, 0}}, {"R1", {0, 10}}}, "R11 C10 R10"},
      {"across then down", 3, 0, 1, {{"R", {0, 100}}, {"R", {50, 100}}, {"R", {0, 0}}}, "R1 R2 R3"},
      {"across then up", 2, 0, 1, {{"R", {0, 100}}, {"R", {50, 100}}, {"R", {0, 0}}}, "R2 R3 R1"},
      {"up then across", 0, 0, 1, {{"R", {0, 100}}, {"R", {50, 100}}, {"R", {0, 0}}}, "R2 R3 R1"},
      {"down then across", 1, 0, 1, {{"R", {0, 100}}, {"R", {50, 100}}, {"R", {0, 0}}}, "R1 R3 R2"},
      {"one row within tolerance", 3, 10, 1, {{"R", {50, 100}}, {"R", {0, 95}}}, "R2 R1"},
      {"two rows beyond it", 3, 4, 1, {{"R", {50, 100}}, {"R", {0, 95}}}, "R1 R2"},
      {"letter case", 3, 0, 1, {{"r?", {0, 100}}, {"R?", {0, 0}}}, "r1 R2"},
      {"ends in a letter", 3, 0, 1, {{"U1A", {0, 0}}}, "U1A1"},
      {"digits only", 3, 0, 1, {{"123", {0, 100}}, {"7", {0, 0}}}, "1 2"},
      {"unknown order", 4, 0, 1, {{"R5", {0, 0}}, {"C2", {0, 0}}}, "R? C?"},
      {"two blank designators", 3, 0, 1, {{"", {0, 0}}, {" ", {0, 10}}, {"R", {0, 5}}}, "  R1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Board b;
    const std::int32_t f = b.Footprint({{"1", {0, 0}}});
    // Components are placed in table order, and the expected string lists them in that order, not
    // in the order of their numbers.
    for (const auto& [d, at] : k.components) b.Place(f, at, d);
    b.system.Annotate(k.order, k.start, k.tolerance);
    EXPECT_EQ(b.Designators(), k.designators);
  }
  Board placeholderOnly;
  // With nothing but the placeholder, annotation has no component to number and must leave the
  // list as it is.
  placeholderOnly.system.Annotate(0, 1, 0);
  EXPECT_EQ(placeholderOnly.system.AllComponents()->GetComponentCount(), 1);
}

// Component rule links: U1 (1), U3 (2), and the placeholder (0).
class ComponentRules : public ::testing::Test {
 protected:
  ComponentRules() {
    const std::int32_t f = b.Footprint({{"1", {0, 0}}});
    u1 = b.Place(f, {0, 0}, "U1");
    u3 = b.Place(f, {0, 0}, "U3");
    placeholder = b.system.FindComponentByID(0);
    // Kinds are counted from 1. Emptying each list means that the tests meet only the rules they
    // add.
    for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) rules.ClearRuleList(kind);
  }
  // Adds a rule at the end of its kind's list and sets its first scope. Priorities count from 1,
  // so the new rule's priority equals the list's length. The identifier goes in both as component
  // and as class, since the scope kind decides which of the two is read.
  TRuleFrame* Added(std::int32_t kind, std::uint8_t scopeKind, std::int32_t id = 0) {
    rules.AddNewRule(kind);
    TRuleFrame* rule = rules.GetRuleByPriority(kind, rules.GetRuleCount(kind));
    rule->GetScope()->SetKind(scopeKind);
    rule->GetScope()->SetComponentId(id);
    rule->GetScope()->SetCompClassId(id);
    return rule;
  }
  Board b;
  TPCBDesignRuleSet rules;
  TPCBComponent* u1;
  TPCBComponent* u3;
  TPCBComponent* placeholder;
};

// U3 matches both scopes of the first rule and must still get it once. The second rule has the
// same name but for letter case and adds no further link, so each component, the placeholder
// included, ends with one clearance rule.
TEST_F(ComponentRules, ClearanceReachesEveryComponentOnce) {
  TRuleFrame* c = Added(18, kScopeAllComponents);
  c->GetSecondScope()->SetKind(kScopeComponent);
  c->GetSecondScope()->SetComponentId(u3->GetID());
  c->SetName("CompClearance");
  Added(18, kScopeAllComponents)->SetName("COMPCLEARANCE");
  b.system.BindRules(&rules);
  for (const TPCBComponent* comp : {placeholder, u1, u3}) EXPECT_EQ(comp->GetClearanceRuleCount(), 1);
}

// Link codes differ from rule kinds: kind 15 fills link 8, kind 14 link 9, kind 10 link 16 and
// kind 12 link 12. The later rule for all components replaces U1's own rule although its scope is
// wider, and a disabled rule is linked like an enabled one.
TEST_F(ComponentRules, LaterPrioritiesWinAndDisabledRulesCount) {
  Added(15, kScopeComponent, u1->GetID());
  TRuleFrame* all = Added(15, kScopeAllComponents);
  TPCBComponentClass* k = b.system.AddClass();
  k->AddMember(u3);
  TRuleFrame* disabled = Added(14, kScopeComponentClass, k->GetID());
  disabled->SetEnabled(0);
  Added(10, kScopeNetClass, 1);
  b.system.BindRules(&rules);
  EXPECT_EQ(u1->GetLink(8), all);
  EXPECT_EQ(u3->GetLink(9), disabled);
  EXPECT_EQ(u1->GetLink(9), nullptr);
  EXPECT_EQ(u1->GetLink(16), nullptr) << "a net scope reaches no component";

  // This component belongs to no system, so only rules scoped to all components can reach it. The
  // class rule of kind 14 therefore leaves link 9 empty.
  TPCBComponent placed;
  Added(12, kScopeAllComponents);
  placed.BindAllComponentsRules(&rules);
  EXPECT_EQ(placed.GetLink(8), all);
  EXPECT_EQ(placed.GetLink(9), nullptr);
  EXPECT_NE(placed.GetLink(12), nullptr);
}

// One component bound alone takes the links the whole binding gives it, for
// rules of every scope kind: all components, a user class holding it, class 0
// (reaching it only through a clearance), its own id, another component's id.
TEST_F(ComponentRules, OneComponentBoundAloneMatchesTheWholeBinding) {
  TPCBComponentClass* k = b.system.AddClass();
  k->AddMember(u3);
  TRuleFrame* clearance = Added(18, kScopeComponentClass, k->GetID());
  clearance->SetName("ClassToU1");
  clearance->GetSecondScope()->SetKind(kScopeComponent);
  clearance->GetSecondScope()->SetComponentId(u1->GetID());
  Added(18, kScopeComponentClass, 0)->SetName("ClassZero");
  TRuleFrame* own = Added(18, kScopeComponent, u3->GetID());
  own->SetName("U3Only");
  own->GetSecondScope()->SetKind(kScopeNet);
  Added(15, kScopeAllComponents);
  Added(15, kScopeComponent, u3->GetID());
  Added(14, kScopeComponentClass, k->GetID());
  Added(13, kScopeComponentClass, 0);
  Added(11, kScopeComponent, u1->GetID());
  Added(12, kScopeAllComponents);
  Added(12, kScopeComponentClass, k->GetID());
  b.system.BindRules(&rules);
  // Gathers the links of each code, empty ones included, and then the clearance rules in their
  // order, so the comparison catches a missing link, an extra one and a changed order.
  const auto links = [](const TPCBComponent& c) {
    std::vector<const TRuleFrame*> list;
    for (std::uint8_t code = 0; code < kRuleLinkCount; ++code) list.push_back(c.GetLink(code));
    for (std::int32_t i = 0; i < c.GetClearanceRuleCount(); ++i) list.push_back(c.GetClearanceRule(i));
    return list;
  };
  for (TPCBComponent* c : {u1, u3}) {
    SCOPED_TRACE(c->GetDesignator().GetText());
    // Taken from the binding of the whole system before the component is cleared and bound alone.
    const std::vector<const TRuleFrame*> whole = links(*c);
    c->ClearRuleLinks();
    // The one rule of kind 11 names U1. On U3 this link is wrong and has to disappear, while on U1
    // the binding finds the same rule again.
    c->LinkRule(&rules, 11, 1);  // a stale link the binding must drop
    b.system.BindRulesOf(*c, &rules);
    EXPECT_EQ(links(*c), whole);
  }
  // U3 gets the class rule, the rule for class 0 and its own. U1 gets the first through its second
  // scope and the rule for class 0.
  EXPECT_EQ(u3->GetClearanceRuleCount(), 3);
  EXPECT_EQ(u1->GetClearanceRuleCount(), 2);
}

}  // namespace
}  // namespace board

#include "board/model/testing/FillShapeTestContext.h"

namespace board {
namespace {

// A component at (1000000, 500000) whose footprint box is 200000 square, drawn in
// the shared context; the overlays are shown and selectable.
struct Picking {
  // Declared first, so it is set up before the board and destroyed after it.
  FillShapeTestContext context;
  Board b;
  TPCBComponent* c;
  std::vector<TPCBComponent*> components;
  std::vector<TPCBText*> designators;
  std::vector<TPCBText*> comments;

  Picking() {
    context.ShowLayer(kTopOverlay, RGB(255, 255, 255));
    context.ShowLayer(kBottomOverlay, RGB(255, 255, 255));
    const std::int32_t f = b.Footprint({{"1", {0, 0}}});
    TFootprint* footprint = b.library.FindFootprintByID(f);
    TPCBLine line;
    line.SetStartPoint({-100000, -100000});
    line.SetEndPoint({100000, 100000});
    line.SetLayer(kTopOverlay);
    footprint->AddLine(&line);
    // The box is brought up to date once the line is in and before any component is placed,
    // because picking goes by the outline derived from this footprint.
    footprint->UpdateBoundingBox(0);
    c = b.Place(f, {1000000, 500000}, "U1");
    c->GetDesignator().SetLayer(kTopOverlay);
    c->UpdateOutlines();
  }
  // Clicks on the board and leaves the components taken by this click alone in the list. The
  // designator and comment lists are not emptied, so a test that counts them over several clicks
  // has to clear them itself.
  void Click(TPoint at, std::uint8_t single, std::int32_t tolerance = 0) {
    components.clear();
    b.system.ClickSelect(0, at, tolerance, &designators, &comments, &components, single);
  }
};

// The point lies 5000 to the right of the box, exactly the tolerance, so the limit itself counts
// as a hit. The later clicks use tolerance 0 and show both ways of deselecting.
TEST(ComponentSelection, ClickTheBodyWithinTheTolerance) {
  Picking p;
  const TRect box = p.c->GetBox();
  const TPoint beside{box.Right + 5000, 500000};
  p.Click(beside, 1, 5000);
  EXPECT_EQ(p.c->GetSelected(), 1) << "a tolerance outside the outline still hits";
  ASSERT_EQ(p.components.size(), 1u);
  p.Click({1000000, 500000}, 0);
  EXPECT_EQ(p.c->GetSelected(), 0) << "single 0 on a selected component deselects it";
  p.Click({1000000, 500000}, 1);
  p.Click({0, 0}, 1);
  EXPECT_EQ(p.c->GetSelected(), 0) << "single 1 beside it deselects it";
}

TEST(ComponentSelection, ABottomComponentWithItsOverlayHiddenCannotBeClicked) {
  Picking p;
  p.c->SetSide(0);
  // The top overlay stays visible, so the click fails because a flipped component is looked for on
  // the bottom overlay.
  for (std::int32_t code : {kBottomOverlay, kTopLayer, kBottomLayer}) p.context.stack_.GetLayer(code)->SetVisible(0);
  p.Click({1000000, 500000}, 1);
  EXPECT_EQ(p.c->GetSelected(), 0);
  EXPECT_TRUE(p.components.empty());
}

// A designator is picked where it is drawn: by the box its layout gave it. One
// never laid out has no box and is not drawn: neither a click inside its
// measured corners nor a sweep round them takes it.
TEST(ComponentSelection, ADesignatorIsPickedOnlyOnceLaidOut) {
  Picking p;
  TPCBText& designator = p.c->GetDesignator();
  designator.SetLocation({1500000, 1500000});
  ASSERT_GT(designator.GetBoxWidth(), 0);
  ASSERT_GT(designator.GetBoxHeight(), 0);
  const std::array<TPoint, 4> corners = designator.GetCorners();
  // Corners 0 and 2 are opposite, so their midpoint lies inside the text whatever its size.
  const TPoint inside{(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2};
  const TRect around{1400000, 1600000 + designator.GetBoxHeight(), 1600000 + designator.GetBoxWidth(),
                     1400000 - designator.GetBoxHeight()};
  std::vector<TElecPad*> pads;
  // The case without layout must run first, since nothing here takes a layout back.
  for (const bool laidOut : {false, true}) {
    SCOPED_TRACE(laidOut ? "laid out" : "never laid out");
    if (laidOut) designator.UpdateOutline(nullptr, nullptr, 0, 0);
    p.designators.clear();
    p.Click(inside, 1);
    EXPECT_EQ(p.designators.size(), laidOut ? 1u : 0u);
    EXPECT_EQ(designator.GetSelected(), laidOut ? 1 : 0);
    // A click on empty board clears the selection, so a selected designator after the sweep is the
    // sweep's doing.
    p.Click({0, 0}, 1);
    p.designators.clear();
    p.b.system.SelectByBox(p.components, pads, 1, 1, around, p.comments, p.designators);
    EXPECT_EQ(p.designators.size(), laidOut ? 1u : 0u);
    EXPECT_EQ(designator.GetSelected(), laidOut ? 1 : 0);
    p.b.system.SelectByBox(p.components, pads, 0, 1, around, p.comments, p.designators);
  }
}

TEST(ComponentSelection, HiddenOrSwitchedOffDesignatorsOnlyByBox) {
  Picking p;
  p.c->GetDesignator().UpdateOutline(nullptr, nullptr, 0, 0);
  p.c->SetDesignatorHidden(1);
  p.Click(p.c->GetDesignator().GetLocation(), 1);
  EXPECT_TRUE(p.designators.empty());
  p.c->SetDesignatorHidden(0);
  p.context.colors_.SetDesignatorShow(0);
  p.Click(p.c->GetDesignator().GetLocation(), 1);
  EXPECT_TRUE(p.designators.empty());

  std::vector<TElecPad*> pads;
  p.components.clear();
  // By now the hidden flag is off again and only the display switch keeps the designator out of
  // reach of clicks. The box covers the component as well, hence one entry in each list.
  p.b.system.SelectByBox(p.components, pads, 1, 1, TRect{0, 2000000, 2000000, 0}, p.comments, p.designators);
  EXPECT_EQ(p.designators.size(), 1u) << "the rubber band reaches it";
  EXPECT_EQ(p.components.size(), 1u);
}

// The text test a click asks before it picks the poured copper under the
// point answers as the click on the texts then does, and flags nothing.
TEST(ComponentSelection, TheTextTestAnswersAsTheClickOnTheTexts) {
  const struct {
    const char* Name;
    bool LaidOut, Hidden, Shown, Enabled, OnTheText, Comment, Hit;
  } cases[] = {
      {"on the designator", true, false, true, true, true, false, true},
      {"beside it", true, false, true, true, false, false, false},
      {"never laid out", false, false, true, true, true, false, false},
      {"hidden", true, true, true, true, true, false, false},
      {"designators not shown", true, false, false, true, true, false, false},
      {"designators not selectable", true, false, true, false, true, false, false},
      {"on the comment", true, false, true, true, true, true, true},
  };
  // Each case gets a new scene, so selection, switches and lists left by one case can't affect the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Picking p;
    TPCBText& text = c.Comment ? p.c->GetComment() : p.c->GetDesignator();
    text.SetLayer(kTopOverlay);
    if (c.Comment) {
      text.SetText("10k");
      p.c->UpdateOutlines();
    }
    text.SetLocation({1500000, 1500000});
    if (c.LaidOut) text.UpdateOutline(nullptr, nullptr, 0, 0);
    if (c.Comment) p.c->SetCommentHidden(c.Hidden ? 1 : 0);
    else p.c->SetDesignatorHidden(c.Hidden ? 1 : 0);
    if (c.Comment) p.context.colors_.SetCommentShow(c.Shown ? 1 : 0);
    else p.context.colors_.SetDesignatorShow(c.Shown ? 1 : 0);
    if (c.Comment) p.context.filter_.SetCommentEn(c.Enabled ? 1 : 0);
    else p.context.filter_.SetDesignatorEn(c.Enabled ? 1 : 0);
    const std::array<TPoint, 4> corners = text.GetCorners();
    const TPoint inside{(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2};
    // Three text heights above the middle is well clear of the text, so the miss doesn't depend on
    // the font's size.
    const TPoint at = c.OnTheText ? inside : TPoint{inside.X, inside.Y + 3 * text.GetBoxHeight()};
    // Must come before the click, which may select the text itself; otherwise the check that the
    // test flags nothing would prove nothing.
    const bool hit = p.b.system.TextAt(at);
    EXPECT_EQ(text.GetSelected(), 0) << "the test flagged the text";
    p.Click(at, 1);
    const bool clicked = (c.Comment ? p.comments : p.designators).size() == 1;
    EXPECT_EQ(hit, c.Hit);
    EXPECT_EQ(clicked, c.Hit);
  }
}

TEST(ComponentSelection, TheFreePadsPlaceholderIsNeverClicked) {
  Picking p;
  TPCBComponent* placeholder = p.b.system.FindComponentByID(0);
  // The first argument forces the selection, so the real component is taken although (0, 0) is far
  // from it. Even then the placeholder is passed over.
  p.b.system.ClickSelect(1, {0, 0}, 0, &p.designators, &p.comments, &p.components, 0);
  EXPECT_EQ(placeholder->GetSelected(), 0);
  EXPECT_EQ(p.components.size(), 1u) << "only the real component, forced";
}

}  // namespace
}  // namespace board

#include "board/model/shapes/DFont.h"

namespace board {
namespace {

// A component refers to a footprint in its own board's library, so copying to another board has to
// bring the footprint along. The target held only the placeholder, which makes the copy number 1.
// The second copy finds an equal footprint there and uses that.
TEST(ComponentSystem, CopiesIntoAnotherBoardBringTheirFootprint) {
  Board source;
  TPCBComponent* original = source.Place(source.Footprint({{"1", {10, 0}}, {"2", {20, 0}}}, "SO2"), {500, 0}, "U7");
  Board target;
  TPCBComponent* copy = target.system.AllComponents()->AddCopy(original, 0);
  ASSERT_NE(copy->GetFootprint(), nullptr);
  EXPECT_EQ(copy->GetFootprint()->GetName(), "SO2");
  EXPECT_NE(copy->GetFootprint(), original->GetFootprint());
  EXPECT_EQ(copy->GetID(), 1);
  EXPECT_EQ(copy->GetPadCount(), 2);
  EXPECT_EQ(copy->GetDesignator().GetText(), "U7");
  EXPECT_EQ(copy->GetPad(1)->GetPosition(), (TPoint{520, 0}));
  EXPECT_EQ(target.system.AllComponents()->AddCopy(original, 0)->GetFootprint(), copy->GetFootprint())
      << "an equal footprint is shared";
}

// Merging drops one of two equal footprints and must also point its components at the remaining
// one; otherwise they would refer to a footprint that has left the library.
TEST(ComponentSystem, EqualFootprintsMerge) {
  Board b;
  const std::int32_t first = b.Footprint({{"1", {0, 0}}}, "R");
  const std::int32_t second = b.Footprint({{"1", {0, 0}}}, "R");
  b.Place(first, {0, 0});
  TPCBComponent* later = b.Place(second, {100, 0});
  const std::int32_t before = b.library.GetFootprintCount();
  b.system.MergeEqualFootprints();
  EXPECT_EQ(b.library.GetFootprintCount(), before - 1);
  EXPECT_EQ(later->GetFootprint(), b.system.FindComponentByID(1)->GetFootprint());
}

TEST(PCBComponent, TextFontsJoinTheBoardsTable) {
  Board b;
  const std::int32_t f = b.Footprint({{"1", {0, 0}}});
  TDFontSystem fonts;
  b.Place(f, {0, 0})->RegisterTextFonts(fonts);
  TPCBComponent* second = b.Place(f, {10, 0});
  second->RegisterTextFonts(fonts);
  // Two components have registered their texts and the table still has one entry. Registering also
  // writes the entry's number back into the text, here 1.
  EXPECT_EQ(fonts.GetCount(), 1) << "equal fonts are shared";
  EXPECT_EQ(second->GetDesignator().GetFontID(), 1);
}

// Arrangement in rows (footprint A three times, B twice): the highest component
// leads the first row with the others of its footprint, laid out from the last
// found; the next row holds B. Each kind puts a different corner of every
// outline box on the running point and runs rows and their stacking its way.
TEST(ComponentSystem, ArrangementRowsByFootprintInFourDirections) {
  constexpr std::int64_t G = 1000000;
  struct Row {
    std::int32_t kind;
    std::int64_t dx;  // +1 rows run right, -1 left
    std::int64_t dy;  // +1 rows stack upward, -1 downward
  };
  for (const Row& row : std::vector<Row>{{0, 1, 1}, {1, 1, -1}, {2, -1, 1}, {3, -1, -1}}) {
    Board board;
    const std::int32_t a = board.Footprint({{"1", {0, 0}}}, "A");
    const std::int32_t b = board.Footprint({{"1", {0, 0}}, {"2", {2000000, 0}}}, "B");
    // The outline boxes checked below derive from the footprints' boxes, so these are computed
    // before anything is placed.
    board.library.UpdateBoundingBoxes(1);
    TPCBComponent* a1 = board.Place(a, {0, 0}, "A1");
    TPCBComponent* a2 = board.Place(a, {5000000, 0}, "A2");
    TPCBComponent* a3 = board.Place(a, {0, 9000000}, "A3");
    TPCBComponent* b1 = board.Place(b, {3000000, 2000000}, "B1");
    TPCBComponent* b2 = board.Place(b, {8000000, -1000000}, "B2");  // the lowest
    for (TPCBComponent* c : {a1, a2, a3, b1, b2}) c->UpdateOutlines();
    TRect boxA{}, boxB{};
    ASSERT_TRUE(a1->GetOutlineBox(0, boxA));
    ASSERT_TRUE(b1->GetOutlineBox(0, boxB));
    // Widened to 64 bits before subtracting, so that the difference of two coordinates can't
    // overflow.
    const std::int64_t wA = std::int64_t{boxA.Right} - boxA.Left, hA = std::int64_t{boxA.Top} - boxA.Bottom;
    const std::int64_t wB = std::int64_t{boxB.Right} - boxB.Left;
    // If both widths were equal, a row of B spaced by A's width would go unnoticed.
    ASSERT_GT(wB, wA);

    const TPoint start{100000000, -20000000};
    board.system.Arrange(row.kind, start.X, start.Y);
    // The box corner each kind lays on the running point.
    const auto corner = [&row](const TPCBComponent* c) {
      TRect box{};
      c->GetOutlineBox(0, box);
      return TPoint{row.dx > 0 ? box.Left : box.Right, row.dy > 0 ? box.Bottom : box.Top};
    };
    // Turns distances along the row and across the rows into a board point, with the signs of the
    // current kind.
    const auto at = [&](std::int64_t x, std::int64_t y) {
      return TPoint{static_cast<std::int32_t>(start.X + row.dx * x), static_cast<std::int32_t>(start.Y + row.dy * y)};
    };
    // A3 is the highest and leads its row, but as the row is laid out from the last found, it ends
    // at the far end and A1 takes the start point. Neighbours are one box width plus G apart.
    EXPECT_EQ(corner(a1), at(0, 0)) << "kind " << row.kind;
    EXPECT_EQ(corner(a2), at(wA + G, 0)) << "kind " << row.kind;
    EXPECT_EQ(corner(a3), at(2 * (wA + G), 0)) << "kind " << row.kind;
    // B1 is higher than B2 and was found first, so B2 is laid first. The second row lies one
    // height of A plus G away from the first.
    EXPECT_EQ(corner(b2), at(0, hA + G)) << "kind " << row.kind;
    EXPECT_EQ(corner(b1), at(wB + G, hA + G)) << "kind " << row.kind;
  }
}

// Nothing moves for a kind outside 0..3, with one component, or in a user class.
TEST(ComponentSystem, ArrangementNeedsTwoComponentsAndAKnownKind) {
  Board board;
  const std::int32_t a = board.Footprint({{"1", {0, 0}}}, "A");
  board.library.UpdateBoundingBoxes(1);
  TPCBComponent* first = board.Place(a, {0, 0}, "A1");
  first->UpdateOutlines();
  board.system.Arrange(0, 50000000, 0);
  EXPECT_EQ(first->GetPosition(), (TPoint{0, 0}));
  TPCBComponent* second = board.Place(a, {0, 3000000}, "A2");
  second->UpdateOutlines();
  board.system.Arrange(4, 50000000, 0);
  EXPECT_EQ(first->GetPosition(), (TPoint{0, 0}));
  TPCBComponentClass* user = board.system.AddClass();
  user->AddMember(first);
  user->AddMember(second);
  user->Arrange(0, 50000000, 0);
  EXPECT_EQ(second->GetPosition(), (TPoint{0, 3000000}));
  // The same board with a valid kind does move, so the earlier calls were held back by their
  // arguments and not by the scene.
  board.system.Arrange(0, 50000000, 0);
  EXPECT_NE(first->GetPosition(), (TPoint{0, 0}));
}

}  // namespace
}  // namespace board
