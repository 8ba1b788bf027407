/*
 * Checks how the clearance between two nets is found from rule scopes, and how teardrops that
 * break it are taken off. Nets supplies the system and the rules, and the tests name its nets and
 * class by number, so the order of creation matters. TeardropBoard builds on Nets with one rule of
 * 50000 for all nets, which FitTeardrops finds through Systems.
 */
#include <gtest/gtest.h>

#include "board/model/check/BoardCopper.h"
#include "board/model/components/ClearanceLookup.h"
#include "board/model/check/TeardropFit.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/check/tests/CheckFixtures.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

// Members are initialised in the order they are declared, so system has to stay first: the nets
// and the class are created from it.
struct Nets {
  TNetSystem system;
  TSingleNet* a = system.AddNewNet();  // 1
  TSingleNet* b = system.AddNewNet();  // 2
  TSingleNet* c = system.AddNewNet();  // 3
  TNetClass* power = system.AddNewClass();  // 1: holds net 2
  ClearanceRules rules;
  Nets() { power->AddNetRef(b); }
  TScopeSystems Systems() const { return {&system, nullptr}; }
  void Rule(TSingleNet* net, TRuteObject first, TRuteObject second, std::int32_t gap, std::uint8_t enabled = 1) {
    rules.Link(net, first, second, gap, enabled);
  }
};

TEST(ClearanceLookup, ScopePairs) {
  Nets n;
  struct Row {
    const char* name;
    TRuteObject a, b;
    std::int32_t id;
    int answer;  // 0 none, 1 scopeA, 2 scopeB
  };
  // The answer is the scope facing the one that covers the id. Class 1 holds net 2, so "class
  // holds" with id 2 gives scope B; "class of B holds" asks for net 1, which that class does not
  // hold, and gives null.
  const Row rows[] = {
      {"all nets", Scope(kScopeAllNets), Scope(kScopeNet, 3), 7, 2},
      {"net is A", Scope(kScopeNet, 1), Scope(kScopeNet, 3), 1, 2},
      {"net is B", Scope(kScopeNet, 3), Scope(kScopeNet, 1), 1, 1},
      {"net neither", Scope(kScopeNet, 3), Scope(kScopeNet, 2), 1, 0},
      {"class holds", Scope(kScopeNetClass, 1), Scope(kScopeNet, 3), 2, 2},
      {"class of B holds", Scope(kScopeNetClass, 1), Scope(kScopeNetClass, 1), 1, 0},
      {"class 0 never", Scope(kScopeNetClass, 0), Scope(kScopeAllNets), 2, 0},
      {"missing class", Scope(kScopeNetClass, 9), Scope(kScopeAllNets), 2, 0},
      {"all components", Scope(kScopeAllComponents), Scope(kScopeComponent, 4), 1, 2},
      {"component is B", Scope(kScopeComponent, 4), Scope(kScopeComponent, 5), 5, 1},
  };
  for (const Row& r : rows) {
    const TRuteObject* q = MatchScopePair(n.Systems(), &r.a, &r.b, r.id);
    EXPECT_EQ(q, r.answer == 0 ? nullptr : r.answer == 1 ? &r.a : &r.b) << r.name;
  }
}

TEST(ClearanceLookup, LastRuleThatCoversThePartnerDecides) {
  Nets n;
  EXPECT_EQ(GetNetClearance(n.Systems(), n.a, n.b), 0);
  n.Rule(n.a, Scope(kScopeAllNets), Scope(kScopeAllNets), 100);
  n.Rule(n.a, Scope(kScopeNet, 1), Scope(kScopeNetClass, 1), 200);
  n.Rule(n.a, Scope(kScopeNet, 1), Scope(kScopeNet, 3), 300, 0);  // disabled
  EXPECT_EQ(GetNetClearance(n.Systems(), n.a, n.b), 200);
  // Class 1 does not hold net 3 and the rule of 300 is disabled, so the first rule, 100, is left.
  EXPECT_EQ(GetNetClearance(n.Systems(), n.a, n.c), 100);
  n.Rule(n.a, Scope(kScopeNet, 1), Scope(kScopeNet, 3), 400);
  EXPECT_EQ(GetNetClearance(n.Systems(), n.a, n.c), 400);
  // Only rules that concern netA, none covering netB: the last tried stands.
  Nets m;
  m.Rule(m.a, Scope(kScopeNet, 1), Scope(kScopeNet, 3), 500);
  m.Rule(m.a, Scope(kScopeNet, 1), Scope(kScopeNet, 2), 600);
  // The rule of 600 has net 2 as partner and the rule of 700 does not name net 1, so 500 stands
  // for nets 1 and 3 although it was added first.
  m.Rule(m.a, Scope(kScopeNet, 2), Scope(kScopeNet, 3), 700);
  EXPECT_EQ(GetNetClearance(m.Systems(), m.a, m.c), 500);
}

// A straight teardrop on layer 1 at the end of a segment of net a, and a square
// pad of net c beside its flank.
struct TeardropBoard {
  Nets n;
  FootprintPad square{{0, 0}, 100000, 100000, kPanRectangle};
  TElecPad pad;
  TTrackSeg* seg = nullptr;

  explicit TeardropBoard(TPoint padAt) {
    n.Rule(n.a, Scope(kScopeAllNets), Scope(kScopeAllNets), 50000);
    pad.SetComponentID(1);
    pad.SetPadID(1);
    Place(pad, square.pad, padAt, 0, 1);
    n.c->AddPad(&pad);
    seg = n.a->AddNewTrack()->AppendNewSeg();
    seg->SetStartPoint({0, 0});
    seg->SetEndPoint({1000000, 0});
    seg->SetWidth(100000);
    seg->SetLayer(1);
    seg->UpdateOutline();
    seg->UpdateBox();
    TDataTearDrop* t = seg->GetTearDrop(1);
    t->SetPresent(1);
    t->SetKind(kTearDropStraight);
    t->SetWidth(400000);
    t->SetLength(300000);
    t->SetAnchor({0, 0});
    t->SetStartPoint({0, 0});
    t->SetEndPoint({300000, 0});
    // This flag on the segment is what the tests read back after FitTeardrops; the record itself
    // has its own present flag.
    seg->SetTearDropAtStart(1);
  }
};

TEST(TeardropFit, RemovesOnlyTeardropsThatComeTooNear) {
  TCheckSettings s;
  s.CopperEnabled[1] = 1;
  {
    TeardropBoard far({150000, 2000000});
    FitTeardrops(far.n.Systems(), s, 0);
    EXPECT_EQ(far.seg->GetTearDropAtStart(), 1);
  }
  {
    // The pad's lower edge is at y 180000. That is 130000 from the segment's own edge at 50000,
    // well over the clearance, so what comes too near is the teardrop, whose half width is 200000.
    TeardropBoard near({150000, 230000});
    TNetCopper padNet;
    padNet.Gather(near.n.c, s);
    const TDataTearDrop& record = *near.seg->GetTearDrop(1);
    EXPECT_FALSE(TeardropFitsNet(record, padNet, 50000, 50000, 1));
    EXPECT_TRUE(TeardropFitsNet(record, padNet, 50000, 50000, 2));  // another layer
    FitTeardrops(near.n.Systems(), s, 0);
    EXPECT_EQ(near.seg->GetTearDropAtStart(), 0);
  }
  {
    TeardropBoard absent({150000, 230000});
    // The pad stands where it made the teardrop fail above, but a record that is not present is
    // left alone and the segment keeps its flag.
    absent.seg->GetTearDrop(1)->SetPresent(0);
    FitTeardrops(absent.n.Systems(), s, 1);
    EXPECT_EQ(absent.seg->GetTearDropAtStart(), 1);
  }
}

}  // namespace
}  // namespace board
