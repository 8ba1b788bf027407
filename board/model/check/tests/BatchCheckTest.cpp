/*
 * Runs the batch check on small boards built in memory and compares the texts of the violations it
 * records, in order. Each fixture owns the nets, rules, layers or components of its board and
 * passes raw pointers to them in a TBatchBoard, so it must outlive the run. Every run gets a new
 * TErrorSystem, which lets a test change one setting on the same board and check again. The net
 * clearance step has no literal expectation: a simple nested loop over nets and rules supplies it,
 * and runs on different thread counts must match it exactly.
 */
#include <gtest/gtest.h>

#include <random>

#include "board/model/check/BatchCheck.h"
#include "board/model/check/ClashTest.h"
#include "board/model/components/ClearanceLookup.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/check/tests/CheckFixtures.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

// Nets 1..count with square pads, segments on layers 1 and 48 and vias, at
// random places in a 40 mil square, and clearance rules linked to each net.
struct RandomBoard {
  TNetSystem nets;
  TPCBDesignRuleSet rules;
  FootprintPad square{{0, 0}, 60000, 60000, kPanRectangle};
  ViaTable vias{Shapes(Shape(0, 50000, 50000, kPanRectangle))};
  // Each net is given a raw pointer to its pads, so they are held by unique_ptr: their addresses
  // stay valid while this vector grows.
  std::vector<std::unique_ptr<TElecPad>> pads;
  ClearanceRules clearances;
  TNetClass* power = nullptr;

  explicit RandomBoard(unsigned seed, std::int32_t count = 8) {
    // The seed alone decides the board, so two boards built from one seed can be checked
    // separately and their records compared.
    std::mt19937 random(seed);
    auto coord = [&] { return static_cast<std::int32_t>(random() % 400000); };
    power = nets.AddNewClass();
    TSingleNet* noNet = nets.FindNetByID(0);
    // The loop runs count + 1 times. Index 0 is the net with ID 0, which gets pads but no track,
    // via or rule.
    for (std::int32_t i = 0; i <= count; ++i) {
      TSingleNet* net = i == 0 ? noNet : nets.AddNewNet();
      // With the default count of 8 this puts nets 1, 4 and 7 into the class.
      if (i % 3 == 1) power->AddNetRef(net);
      for (int k = 0; k < 2; ++k) {
        pads.push_back(std::make_unique<TElecPad>());
        pads.back()->SetComponentID(static_cast<std::int32_t>(pads.size()));
        pads.back()->SetPadID(1);
        Place(*pads.back(), square.pad, {coord(), coord()}, static_cast<std::int32_t>(random() % 4) * 300000, 1);
        net->AddPad(pads.back().get());
      }
      if (i == 0) continue;
      TTrack* track = net->AddNewTrack();
      for (int k = 0; k < 2; ++k) {
        TTrackSeg* s = track->AppendNewSeg();
        s->SetStartPoint({coord(), coord()});
        s->SetEndPoint({coord(), coord()});
        s->SetLayer(k == 0 ? 1 : 48);
        s->SetWidth(20000);
        s->UpdateOutline();
        s->UpdateBox();
      }
      auto via = vias.Via({coord(), coord()});
      // The box is brought up to date before the via is moved into the track, because the local
      // pointer must not be used afterwards.
      via->UpdateBox();
      track->AddViaObject(std::move(via));
      clearances.Link(net, Scope(kScopeAllNets), Scope(kScopeAllNets), 10000);
      clearances.Link(net, Scope(kScopeNet, i), Scope(kScopeNetClass, power->GetID()), 30000);
      // Names the following net and wraps at the end: with 8 nets, net 3 names net 4 and net 8
      // names net 1. The three gaps differ (1, 3 and 5 mil), so which rule is applied to a pair
      // can show in the result.
      clearances.Link(net, Scope(kScopeNet, i), Scope(kScopeNet, i % count + 1), 50000);
    }
    rules.SetCheckRoute(1);
    // Set far above what a board is expected to yield, because the plain loop it is compared with
    // knows no limit.
    rules.SetMaxErrors(100000);
  }

  // The result points into this object and is valid only as long as it lives. Layers 1 to 48 are
  // enabled here to agree with the settings given to the plain loop.
  TBatchBoard Board() {
    for (std::int32_t layer = 1; layer <= 48; ++layer) stack.GetLayer(layer)->SetEnabled(1);
    TBatchBoard b;
    b.Rules = &rules;
    b.Nets = &nets;
    b.Layers = &stack;
    return b;
  }
  TLayerStack stack;
};

TCheckSettings Settings() {
  TCheckSettings s;
  // The array is indexed by the layer number itself, so slot 0 keeps its default.
  for (std::int32_t layer = 1; layer <= 48; ++layer) s.CopperEnabled[static_cast<std::size_t>(layer)] = 1;
  s.Unit = ErrorUnitOfScale(10000);
  return s;
}

// The net clearance step done the plain way: each net against the nets its
// rules name, through the checked flags.
void PlainNetClearance(TNetSystem& nets, const TCheckSettings& settings, TErrorSystem& out) {
  const TNetClass* all = nets.AllNets();
  // No component system is supplied, since the random boards link rules with net scopes only.
  const TScopeSystems systems{&nets, nullptr};
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
    TSingleNet* net = all->GetNet(n);
    // Marks last for one outer net only. Left standing, they would make the next net skip partners
    // that it has not been tested against.
    nets.ClearCheckedMarks();
    // Rules are taken from the last to the first. The order matters twice: it fixes the order of
    // the records, and the first rule naming a given net marks it, so a later rule naming the same
    // net with another gap is passed over.
    for (std::int32_t i = net->GetClearanceCount() - 1; i >= 0; --i) {
      const TClearance* r = net->GetClearance(i);
      if (r->GetEnabled() != 1) continue;
      const TRuteObject* q = MatchScopePair(systems, r->GetFirstScope(), r->GetSecondScope(), net->GetNetID());
      // Null means the rule gives this net nothing to be tested against.
      if (q == nullptr) continue;
      if (q->GetKind() == kScopeAllNets) {
        CheckNetAgainstClass(settings, out, net, all, r->GetGap());
      } else if (q->GetKind() == kScopeNet) {
        TSingleNet* m = nets.FindNetByID(q->GetNetId());
        if (m == nullptr || m->GetClearanceChecked() == 1) continue;
        CheckNetPair(settings, out, net, m, r->GetGap());
        m->SetClearanceChecked(1);
      } else if (q->GetKind() == kScopeNetClass) {
        const TNetClass* cls = nets.FindClassByID(q->GetNetClassId());
        // A class that turns out to be the one of all nets is skipped here; only the all-nets
        // scope above leads to that test.
        if (cls != nullptr && !cls->IsAllNets()) CheckNetAgainstClass(settings, out, net, cls, r->GetGap());
      }
    }
  }
}

std::vector<std::string> Lines(const TErrorSystem& s) {
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < s.GetViolationCount(); ++i) {
    const TErrorInfo* e = s.GetViolation(i);
    // The sequence number and marker go into the text, so comparing two lists also checks
    // numbering, order and place.
    lines.push_back(std::to_string(e->GetSequenceNumber()) + " " + std::to_string(e->GetLayer()) + " " +
                    std::to_string(e->GetMarker().X) + "," + std::to_string(e->GetMarker().Y) + " " + e->GetMessage());
  }
  return lines;
}

TEST(BatchCheck, ClearanceFindsWhatEveryPairTestFindsInTheSameOrder) {
  for (unsigned seed : {1u, 2u, 3u}) {
    RandomBoard plain(seed);
    TErrorSystem expected;
    PlainNetClearance(plain.nets, Settings(), expected);
    // Without any violation the comparison below would pass on two empty lists.
    ASSERT_GT(expected.GetViolationCount(), 0);
    for (unsigned threads : {1u, 3u}) {
      // A new board for each run, so that checked marks left on the nets by one run cannot
      // influence another.
      RandomBoard board(seed);
      TErrorSystem found;
      RunBatchCheck(board.Board(), found, threads);
      EXPECT_EQ(Lines(found), Lines(expected)) << "seed " << seed << ", " << threads << " threads";
    }
  }
}

// The progress told along the way leaves the records as they were, never goes
// back, and ends at its total, once the error limit stopped the check too.
TEST(BatchCheck, ProgressRunsUpToItsTotalWithoutChangingTheRecords) {
  for (const bool limited : {false, true}) {
    RandomBoard plain(1);
    TErrorSystem expected;
    RunBatchCheck(plain.Board(), expected, 3);
    // At least two records are needed, or a limit of 1 could not produce fewer.
    ASSERT_GT(expected.GetViolationCount(), 1);
    RandomBoard board(1);
    if (limited) board.rules.SetMaxErrors(1);
    const TBatchBoard b = board.Board();
    std::vector<std::pair<std::int32_t, std::int32_t>> told;
    // The vector is filled without a lock, so this relies on progress calls not overlapping, even
    // with three threads.
    const TBatchProgress progress = [&told](std::int32_t done, std::int32_t total) { told.emplace_back(done, total); };
    TErrorSystem found;
    RunBatchCheck(b, found, 3, &progress);
    if (!limited) EXPECT_EQ(Lines(found), Lines(expected));
    else EXPECT_LT(found.GetViolationCount(), expected.GetViolationCount());
    ASSERT_FALSE(told.empty()) << limited;
    // Rules out a lone report of 0 of 0, which would satisfy the equality that follows.
    EXPECT_GT(told.back().second, 0);
    EXPECT_EQ(told.back().first, told.back().second) << limited;
    for (std::size_t i = 1; i < told.size(); ++i) {
      EXPECT_GE(told[i].first, told[i - 1].first) << i;
      EXPECT_EQ(told[i].second, told[0].second) << i;
    }
  }
}

// One net linked to the default width rule (1 to 50 mil) and routing-layer
// rule (layers 1 and 48) of a rule set, and segments added to one track.
struct RuleBoard {
  TNetSystem nets;
  TPCBDesignRuleSet rules;
  TLayerStack stack;
  TSingleNet* net = nets.AddNewNet();

  RuleBoard() {
    net->SetName("VCC");
    net->SetRule(&rules, 2, 1);
    net->SetRule(&rules, 5, 1);
    rules.SetCheckRoute(1);
    rules.SetMaxErrors(100);
  }
  void Seg(std::int32_t w, std::int32_t layer, TPoint at) {
    // All segments share the net's first track, which is created on the first call.
    TTrack* t = net->GetTrackCount() == 0 ? net->AddNewTrack() : net->GetTrack(0);
    TTrackSeg* s = t->AppendNewSeg();
    s->SetStartPoint(at);
    s->SetEndPoint({at.X + 1000000, at.Y});
    s->SetWidth(w);
    s->SetLayer(layer);
    s->UpdateOutline();
    s->UpdateBox();
  }
  // The scale is the number of board units in one displayed unit: 10000 gives mils, 393700
  // millimetres.
  std::vector<std::string> Run(std::int32_t scale = 10000) {
    TErrorSystem found;
    TBatchBoard b;
    b.Rules = &rules;
    b.Nets = &nets;
    b.Layers = &stack;
    b.UnitScale = scale;
    RunBatchCheck(b, found, 2);
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < found.GetViolationCount(); ++i) texts.push_back(found.GetViolation(i)->GetMessage());
    return texts;
  }
};

TEST(BatchCheck, WidthAndLayerRulesInMilsWhateverTheBoardUnit) {
  RuleBoard b;
  // 500000 is exactly 50 mil and passes, as the upper bound is included; one unit more on the next
  // segment fails. The third is 10 mil wide, so only its layer is at fault.
  b.Seg(500000, 1, {0, 0});
  b.Seg(500001, 48, {0, 10000000});
  b.Seg(100000, 2, {0, 20000000});
  // 2000 mil is 20000000 / 393700 mm, 50.80010... to four decimals.
  const std::vector<std::string> expected = {
      "TrackSeg:[(0Mil,1000Mil),(100Mil,1000Mil)]Width Has Not in  Between 1Mil-50Mil",
      "TrackSeg:[(0mm,50.8001mm),(2.54mm,50.8001mm)] LayerCode2Has not in Routing Layer"};
  // With a millimetre scale the width message still speaks in mils, while the layer message
  // follows the scale: 1000000 / 393700 gives 2.54mm.
  EXPECT_EQ(b.Run(393700), expected);
}

TEST(BatchCheck, ErrorLimitIsTestedBeforeEachNet) {
  RuleBoard b;
  for (int i = 0; i < 3; ++i) b.Seg(100000, 2, {0, i * 1000000});
  EXPECT_EQ(b.Run().size(), 3u);
  // No record exists when the net is reached, so 0 is below 1 and the net is checked to its end,
  // passing the limit.
  b.rules.SetMaxErrors(1);  // the first net gives all three
  EXPECT_EQ(b.Run().size(), 3u);
  // Here the limit is already met before the first net, so nothing is checked.
  b.rules.SetMaxErrors(0);
  EXPECT_EQ(b.Run().size(), 0u);
  b.rules.SetMaxErrors(10);
  b.rules.SetCheckRoute(0);
  EXPECT_EQ(b.Run().size(), 0u);
}

TEST(BatchCheck, UnroutedConnectionsOnly) {
  RuleBoard b;
  // With the route check off, only the unrouted check can add records. Of the three tracks, the
  // one whose fly is joined to neither a plane nor copper is reported.
  b.rules.SetCheckRoute(0);
  b.rules.SetCheckUnrouted(1);
  TTrack* open = b.net->AddNewTrack();
  open->AppendNewFly()->SetStartPoint({10000, 20000});
  TTrack* plane = b.net->AddNewTrack();
  plane->AppendNewFly()->SetPlaneConnected(1);
  TTrack* poured = b.net->AddNewTrack();
  poured->AppendNewFly()->SetCopperConnected(1);
  EXPECT_EQ(b.Run(), std::vector<std::string>{"Net VCC Has Not Routed"});
}

// A via and a segment left on "No Net" are reported on a board with nets, each
// at its place, and never on a board that has no net but "No Net".
TEST(BatchCheck, CopperWithoutANetIsReportedOnABoardWithNets) {
  for (const bool withNets : {true, false}) {
    SCOPED_TRACE(withNets ? "board with nets" : "board without nets");
    TNetSystem nets;
    TPCBDesignRuleSet rules;
    rules.SetCheckRoute(1);
    rules.SetMaxErrors(100);
    TLayerStack stack;
    if (withNets) nets.AddNewNet()->SetName("GND");
    // The net with ID 0 exists without being added, so copper can be placed on it in both cases.
    TTrack* track = nets.FindNetByID(0)->AddNewTrack();
    TTrackSeg* s = track->AppendNewSeg();
    s->SetStartPoint({0, 0});
    s->SetEndPoint({1000000, 0});
    s->SetWidth(100000);
    s->SetLayer(1);
    s->UpdateOutline();
    s->UpdateBox();
    ViaTable vias{Shapes(Shape(0, 50000, 50000, kPanRectangle))};
    auto via = vias.Via({2000000, 0});
    via->UpdateBox();
    track->AddViaObject(std::move(via));
    TBatchBoard b;
    b.Rules = &rules;
    b.Nets = &nets;
    b.Layers = &stack;
    TErrorSystem found;
    RunBatchCheck(b, found, 2);
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < found.GetViolationCount(); ++i) {
      const TErrorInfo* e = found.GetViolation(i);
      lines.push_back(std::to_string(e->GetKind()) + " " + std::to_string(e->GetMarker().X) + " " + e->GetMessage());
    }
    // The via comes first although it was added after the segment. The segment's marker is its
    // midpoint, 500000 between 0 and 1000000.
    if (withNets)
      EXPECT_EQ(lines, (std::vector<std::string>{"27 2000000 Via:Standard(200mils,0mils) is on no net",
                                                 "32 500000 TrackSeg:[(0mils,0mils),(100mils,0mils)] is on no net"}));
    else
      EXPECT_TRUE(lines.empty());
  }
}

// Components of one-pad footprints with a component-clearance rule each.
struct ComponentBoard {
  // Declared before the component system, which takes its address on construction.
  TFotrelDatabase library{1};
  TComponentSystem system{&library};
  TPCBDesignRuleSet rules;
  // Components keep raw pointers to their rules, so each rule is allocated on its own and stays
  // put as the vector grows.
  std::vector<std::unique_ptr<TCompClearance>> clearances;

  ComponentBoard() {
    rules.SetCheckRoute(1);
    rules.SetMaxErrors(100);
  }
  TPCBComponent* Place(TPoint at, std::string_view designator, std::uint8_t side, std::uint8_t smd) {
    const std::int32_t id = library.NewFootprint();
    // The pad must be in the footprint before the component takes the footprint's ID, because the
    // component's pad 0 is used right after.
    TPad* pad = library.FindFootprintByID(id)->AddNewPad();
    pad->SetDesignator("1");
    TPCBComponent* c = system.AllComponents()->AddNewComponent();
    c->SetFootprintID(id);
    c->GetPad(0)->SetSurfaceMount(smd);
    c->MoveTo(at);
    c->GetDesignator().SetText(designator);
    if (side == 0) c->SetSide(0);
    // Comes last, once position, designator and side are settled.
    c->UpdateOutlines();
    return c;
  }
  void Rule(TPCBComponent* c, std::uint8_t secondKind, std::int32_t secondID) {
    clearances.push_back(std::make_unique<TCompClearance>());
    TCompClearance* r = clearances.back().get();
    r->SetName("CompClearance" + std::to_string(clearances.size()));
    r->GetFirstScope()->SetKind(kScopeAllComponents);
    r->GetSecondScope()->SetKind(secondKind);
    // The ID matters only for a scope that names one component; callers pass 0 with the
    // all-components scope.
    r->GetSecondScope()->SetComponentId(secondID);
    c->AddClearanceRule(r);
  }
  std::vector<std::string> Run() {
    TErrorSystem found;
    TBatchBoard b;
    b.Rules = &rules;
    b.Components = &system;
    RunBatchCheck(b, found, 2);
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < found.GetViolationCount(); ++i) texts.push_back(found.GetViolation(i)->GetMessage());
    return texts;
  }
};

TEST(BatchCheck, SurfaceMountComponentsOnOppositeSidesAreNotPaired) {
  ComponentBoard b;
  TPCBComponent* top = b.Place({0, 0}, "U1", 1, 1);
  // Both components sit on the same point, so only their sides can keep them from clashing.
  TPCBComponent* bottom = b.Place({0, 0}, "U2", 0, 1);
  b.Rule(top, kScopeAllComponents, 0);
  b.Rule(bottom, kScopeAllComponents, 0);
  // Shows that the empty result below is not owed to a component without an outline.
  ASSERT_TRUE(top->GetOutline().GetPointCount() >= 3);
  EXPECT_EQ(b.Run(), std::vector<std::string>{});
  bottom->GetPad(0)->SetSurfaceMount(0);
  const std::vector<std::string> found = b.Run();
  // Once one of the two is no longer surface mount the pair is tested, and it is recorded twice
  // because each component carries its own rule.
  ASSERT_EQ(found.size(), 2u);
  // Searching backwards from position 0 can match only there, so this tests how the message
  // begins.
  EXPECT_EQ(found[0].rfind("Component:U1(0mils,0mils)Component:U2(0mils,0mils)", 0), 0u) << found[0];
  EXPECT_EQ(found[1].rfind("Component:U2", 0), 0u);
}

TEST(BatchCheck, ARuleNamingTheComponentNeverPairsItWithItself) {
  ComponentBoard b;
  TPCBComponent* alone = b.Place({0, 0}, "U1", 1, 0);
  // The rule's second scope is the component that carries it. Compared with itself it would
  // overlap completely, so an empty result shows that the pairing was skipped.
  b.Rule(alone, kScopeComponent, alone->GetID());
  EXPECT_EQ(b.Run(), std::vector<std::string>{});
}

}  // namespace
}  // namespace board
