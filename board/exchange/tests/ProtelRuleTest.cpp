/*
 * Reads rule records through TReadPCBStream and checks the design rule set they leave in the
 * database: which kind each record creates, how its keys become values, when a record adds
 * nothing, and what its scopes bind to. A database starts with built-in rules, so the tests
 * compare counts with a baseline or look past the first entry. DXPRule records each add their own
 * rule, while Rule records of one kind and name are merged. Scopes are looked up among the nets,
 * classes and components present when the rule is read, so the order of lines matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"

namespace board {
namespace {

// Each call makes a new reader but writes to the database passed in. A test can therefore read
// nets and classes in one call and rules that name them in the next.
void ReadRuleLines(TBrevanDatabase& db, const std::vector<std::string>& lines) {
  TReadPCBStream reader(db);
  for (const std::string& line : lines) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
}

// The rule read last of the kind, or nil when the line added none.
const TRuleFrame* ReadOneRule(TBrevanDatabase& db, const std::string& line, std::int32_t kind) {
  const TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
  // The count before reading doubles as the index of the new rule, because a rule is appended
  // behind the ones already there. With one built-in rule, before is 1 and the new rule is at
  // index 1.
  const std::int32_t before = rules.GetRuleCount(kind);
  ReadRuleLines(db, {line});
  // Exactly one more rule is required, so a record that adds two fails just like one that adds
  // none.
  if (rules.GetRuleCount(kind) != before + 1) return nullptr;
  return rules.GetRule(kind, before);
}

// The cast is unchecked. The caller must pass a rule that is not null and whose kind really
// belongs to Rule, otherwise the behaviour is undefined; in the table, the Kind number beside each
// check is what guarantees this.
template <class Rule>
const Rule& As(const TRuleFrame* rule) {
  return static_cast<const Rule&>(*rule);
}

// One record, the kind number it should land in, and the checks for the resulting rule. An ASSERT
// inside Check leaves just that function, so the loop still goes on to the next case.
struct TRuleCase {
  std::string Line;
  std::int32_t Kind;
  std::function<void(const TRuleFrame*)> Check;
};

// Covers the keys of each kind together with their defaults. Kind names in DXPRule records match
// in any case, as width and length show, and a rule with an empty NAME ends up called Width. A
// missing key leaves the value the rule was constructed with.
TEST(ProtelRuleRecord, KindsAndTheirKeys) {
  const std::vector<TRuleCase> cases = {
      {"|RECORD=DXPRule|RULEKIND=Width|NAME=W1|PRIORITY=1|MINLIMIT=8mil", 1,
       [](const TRuleFrame* r) {
         EXPECT_EQ(r->GetName(), "W1");
         // The stored priority is the record's value plus one: PRIORITY=1 gives 2 here, and
         // PRIORITY=7 gives 8 further down.
         EXPECT_EQ(r->GetPriority(), 2);
         EXPECT_EQ(r->GetAddedRule(), 1);
         EXPECT_EQ(As<TRouteWidth>(r).GetWidthRange()->GetMinimum(), 80000);
       }},
      {"|RECORD=DXPRule|RULEKIND=Width|NAME=W2|MINLIMIT=8mil|MAXLIMIT=25MIL|PREFEREDWIDTH=12", 1,
       [](const TRuleFrame* r) {
         EXPECT_EQ(r->GetPriority(), 2);  // no PRIORITY: the constructor's 1, plus one
         const TDataRangeSet& range = *As<TRouteWidth>(r).GetWidthRange();
         // Lengths are held at 10000 units per mil. The suffix matches in any case, and for these
         // width keys a bare number also counts as mil, so PREFEREDWIDTH=12 becomes 120000.
         EXPECT_EQ(range.GetMinimum(), 80000);
         EXPECT_EQ(range.GetMaximum(), 250000);
         EXPECT_EQ(range.GetPreferred(), 120000);
       }},
      {"|RECORD=DXPRule|RULEKIND=width|NAME=W3|MINLIMIT=0.3mil|MAXLIMIT=0.254mm|PRIORITY=7", 1,
       [](const TRuleFrame* r) {
         EXPECT_EQ(r->GetPriority(), 8);
         // The expected value is one unit below 0.3 times 10000, so a change to the rounding of
         // lengths would show up here.
         EXPECT_EQ(As<TRouteWidth>(r).GetWidthRange()->GetMinimum(), 2999);
         EXPECT_EQ(As<TRouteWidth>(r).GetWidthRange()->GetMaximum(), 2540);
       }},
      {"|RECORD=DXPRule|RULEKIND=RoutingTopology|NAME=T|TOPOLOGY=daisy_simple", 2,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TRouteTopology>(r).GetTopology(), 3); }},
      {"|RECORD=DXPRule|RULEKIND=RoutingTopology|NAME=T|TOPOLOGY=Shortest", 2,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TRouteTopology>(r).GetTopology(), 0); }},
      {"|RECORD=DXPRule|RULEKIND=RoutingPriority|NAME=P|ROUTINGPRIORITY=37|PRIORITY=3", 3,
       [](const TRuleFrame* r) {
         // ROUTINGPRIORITY is the rule's own value and is stored as read, whereas PRIORITY ranks
         // the rule and is raised by one.
         EXPECT_EQ(As<TRoutePriority>(r).GetRoutingPriority(), 37);
         EXPECT_EQ(r->GetPriority(), 4);
       }},
      {"|RECORD=DXPRule|RULEKIND=RoutingLayers|NAME=L|TOP LAYER=Signal|MID LAYER 2=Not Used|Mid Layer 5=Signal"
       "|MID LAYER 31=Signal|BOTTOM LAYER=Signal|TOP LAYER=Signal",
       4,
       [](const TRuleFrame* r) {
         const auto& rule = As<TRouteLayer>(r);
         // Layers marked Not Used are left out and the repeated TOP LAYER is stored once. Mid
         // layer numbers shift by one, so Mid Layer 5 becomes 6. MID LAYER 31 and BOTTOM LAYER
         // together account for a single entry, 48.
         ASSERT_EQ(rule.GetLayerCount(), 3);
         EXPECT_EQ(rule.GetLayer(0), 1u);
         EXPECT_EQ(rule.GetLayer(1), 6u);
         EXPECT_EQ(rule.GetLayer(2), 48u);
       }},
      {"|RECORD=DXPRule|RULEKIND=RoutingLayers|NAME=L5|top layer_v5=TRUE|MID LAYER 3_V5=true|BOTTOM LAYER_V5=FALSE"
       "|TOP LAYER_V5=TRUE",
       4,
       [](const TRuleFrame* r) {
         const auto& rule = As<TRouteLayer>(r);
         // Entries follow the order of the keys. The lower-case top layer_v5 does not count, or 1
         // would come first; the layer is added by the later TOP LAYER_V5, after mid layer 3 has
         // given 4. The value true matches in any case, and FALSE adds nothing.
         ASSERT_EQ(rule.GetLayerCount(), 2);
         EXPECT_EQ(rule.GetLayer(0), 4u);
         EXPECT_EQ(rule.GetLayer(1), 1u);
       }},
      {"|RECORD=DXPRule|RULEKIND=RoutingLayers|NAME=None", 4,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TRouteLayer>(r).GetLayerCount(), 0); }},
      {"|RECORD=DXPRule|RULEKIND=RoutingCorners|NAME=C|CORNERSTYLE=round|MINSETBACK=10mil|MAXSETBACK=20mil", 5,
       [](const TRuleFrame* r) {
         const auto& rule = As<TRouteCorner>(r);
         // Style words become small codes, and round in lower case is recognised. The setbacks are
         // lengths, so 10mil gives 100000.
         EXPECT_EQ(rule.GetCornerStyle(), 2);
         EXPECT_EQ(rule.GetMinSetback(), 100000);
         EXPECT_EQ(rule.GetMaxSetback(), 200000);
       }},
      {"|RECORD=DXPRule|RULEKIND=FanoutControl|NAME=F|FANOUTSTYLE=BGA|FANOUTDIRECTION=inonly|BGADIR=SW"
       "|BGAVIAMODE=Centered",
       7,
       [](const TRuleFrame* r) {
         const auto& rule = As<TFanout>(r);
         // Each of the four words is translated on its own into a code. The lower-case inonly is
         // recognised, while the unknown word Sideways in the next case leaves direction 5.
         EXPECT_EQ(rule.GetStyle(), 3);
         EXPECT_EQ(rule.GetDirection(), 1);
         EXPECT_EQ(rule.GetBgaDirection(), 3);
         EXPECT_EQ(rule.GetBgaViaMode(), 1);
       }},
      {"|RECORD=DXPRule|RULEKIND=FanoutControl|NAME=F2|FANOUTDIRECTION=Sideways", 7,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TFanout>(r).GetDirection(), 5); }},
      {"|RECORD=DXPRule|RULEKIND=PlaneConnect|NAME=PC|PLANECONNECTSTYLE=Direct|RELIEFENTRIES=260"
       "|RELIEFCONDUCTORWIDTH=10mil|RELIEFAIRGAP=11mil|RELIEFEXPANSION=12mil",
       8,
       [](const TRuleFrame* r) {
         const auto& rule = As<TPlaneConnect>(r);
         EXPECT_EQ(rule.GetConnectStyle(), 1);
         // The count keeps just its low eight bits: 260 - 256 = 4.
         EXPECT_EQ(rule.GetConductorCount(), 4);
         EXPECT_EQ(rule.GetConductorWidth(), 100000);
         EXPECT_EQ(rule.GetAirGap(), 110000);
         EXPECT_EQ(rule.GetExpansion(), 120000);
       }},
      {"|RECORD=DXPRule|RULEKIND=PlaneClearance|NAME=PL|CLEARANCE=20mil", 9,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TPlaneClearance>(r).GetMinClearance(), 200000); }},
      {"|RECORD=DXPRule|RULEKIND=PolygonConnect|NAME=PG|CONNECTSTYLE=NoConnect|RELIEFENTRIES=2"
       "|RELIEFCONDUCTORWIDTH=9mil|POLYGONRELIEFANGLE=90 Angle",
       10,
       [](const TRuleFrame* r) {
         const auto& rule = As<TPolygonConnect>(r);
         // NoConnect gives 2 here, next to 1 for Direct in the plane rule above. The angle is
         // stored as a code rather than in degrees: 90 Angle is 1 and 45 Angle is 0.
         EXPECT_EQ(rule.GetConnectStyle(), 2);
         EXPECT_EQ(rule.GetConductorCount(), 2);
         EXPECT_EQ(rule.GetConductorWidth(), 90000);
         EXPECT_EQ(rule.GetReliefAngle(), 1);
       }},
      {"|RECORD=DXPRule|RULEKIND=PolygonConnect|NAME=PG2|POLYGONRELIEFANGLE=45 Angle", 10,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TPolygonConnect>(r).GetReliefAngle(), 0); }},
      {"|RECORD=DXPRule|RULEKIND=SMDToCorner|NAME=SC|DISTANCE=5", 11,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TSMDtoCorner>(r).GetDistance(), 5); }},
      {"|RECORD=DXPRule|RULEKIND=SMDToPlane|NAME=SP|DISTANCE=123456", 12,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TSMDtoPlane>(r).GetDistance(), 123456); }},
      {"|RECORD=DXPRule|RULEKIND=SMDNeckDown|NAME=N|PERCENT=75", 13,
       [](const TRuleFrame* r) { EXPECT_DOUBLE_EQ(As<TSMDNeckDown>(r).GetNeckDown(), 0.75); }},
      {"|RECORD=DXPRule|RULEKIND=SolderMaskExpansion|NAME=S|EXPANSION=4mil", 14,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TSolderMaskExp>(r).GetExpansion(), 40000); }},
      {"|RECORD=DXPRule|RULEKIND=PasteMaskExpansion|NAME=P|EXPANSION=-2mil", 15,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TPasteMaskExp>(r).GetExpansion(), -20000); }},
      {"|RECORD=DXPRule|RULEKIND=Clearance|NAME=C|GAP=13mil|ENABLED=TRUE", 16,
       [](const TRuleFrame* r) {
         EXPECT_EQ(As<TClearance>(r).GetGap(), 130000);
         // Only the word true, in any case, enables a rule. Both false here below and yes in the
         // case after it give 0.
         EXPECT_EQ(r->GetEnabled(), 1);
       }},
      {"|RECORD=DXPRule|RULEKIND=Clearance|NAME=C|ENABLED=false|COMMENT=why", 16,
       [](const TRuleFrame* r) {
         EXPECT_EQ(r->GetEnabled(), 0);
         EXPECT_EQ(r->GetComment(), "why");
       }},
      {"|RECORD=DXPRule|RULEKIND=Clearance|NAME=C|ENABLED=yes", 16,
       [](const TRuleFrame* r) { EXPECT_EQ(r->GetEnabled(), 0); }},
      {"|RECORD=DXPRule|RULEKIND=RoomDefinition|NAME=R|LOCKED=true|REGION_X1=1000000.5|REGION_Y1=1000001.5"
       "|REGION_X2=-2.5|REGION_Y2=7|=false",
       17,
       [](const TRuleFrame* r) {
         const auto& rule = As<TRoomDefinition>(r);
         EXPECT_EQ(rule.GetRoomLocked(), 1);
         EXPECT_EQ(rule.GetComponentsLocked(), 0);
         // Room corners are plain board units, not mil, and halves round to the even neighbour:
         // 1000000.5 gives 1000000, 1000001.5 gives 1000002 and -2.5 gives -2.
         EXPECT_EQ(rule.GetFirstCorner(), (TPoint{1000000, 1000002}));
         EXPECT_EQ(rule.GetSecondCorner(), (TPoint{-2, 7}));
         // A room that names no net covers every component.
         EXPECT_EQ(r->GetScope()->GetKind(), kScopeAllComponents);
       }},
      {"|RECORD=DXPRule|RULEKIND=RoomDefinition|NAME=R2|LOCKED=yes|REGION_X1=5", 17,
       [](const TRuleFrame* r) {
         const auto& rule = As<TRoomDefinition>(r);
         // LOCKED follows the same reading as ENABLED: yes is not true, so the room stays
         // unlocked.
         EXPECT_EQ(rule.GetRoomLocked(), 0);
         EXPECT_EQ(rule.GetFirstCorner(), (TPoint{5, 10000000}));  // a missing coordinate keeps the default
         EXPECT_EQ(rule.GetSecondCorner(), (TPoint{60000000, 60000000}));
       }},
      {"|RECORD=DXPRule|RULEKIND=ComponentClearance|NAME=CC|GAP=10mil", 18,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TCompClearance>(r).GetGap(), 100000); }},
      {"|RECORD=DXPRule|RULEKIND=ParallelSegment|NAME=PS|GAP=10mil|LIMIT=500mil|LAYERKIND=AdjacentLayers", 21,
       [](const TRuleFrame* r) {
         const auto& rule = As<TPCBParallelSegMent>(r);
         EXPECT_EQ(rule.GetGap(), 100000);
         // The meaning of LIMIT depends on the kind. It is a length here and for StubLength, so
         // 500mil is 5000000, but MaximumViaCount takes it as a bare count and keeps 1000 as 1000.
         EXPECT_EQ(rule.GetParallelLimit(), 5000000);
         EXPECT_EQ(rule.GetLayerChecking(), 1);
       }},
      {"|RECORD=DXPRule|RULEKIND=ParallelSegment|NAME=PS2|LAYERKIND=SameLayer", 21,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TPCBParallelSegMent>(r).GetLayerChecking(), 0); }},
      {"|RECORD=DXPRule|RULEKIND=length|NAME=LN|MINLIMIT=100mil|MAXLIMIT=2000mil", 22,
       [](const TRuleFrame* r) {
         EXPECT_EQ(As<TPcbRuleLength>(r).GetMinLength(), 1000000);
         EXPECT_EQ(As<TPcbRuleLength>(r).GetMaxLength(), 20000000);
       }},
      {"|RECORD=DXPRule|RULEKIND=MatchedLengths|NAME=ML|TOLERANCE=1mil|AMPLITUDE=2mil|GAP=3mil|STYLE=90-Degree", 23,
       [](const TRuleFrame* r) {
         const auto& rule = As<TPCBMatchedLengths>(r);
         EXPECT_EQ(rule.GetTolerance(), 10000);
         // GAP, AMPLITUDE and TOLERANCE are all lengths at 10000 units per mil, while STYLE
         // becomes a code: 90-Degree is 1 and Rounded is 3.
         EXPECT_EQ(rule.GetAmplitude(), 20000);
         EXPECT_EQ(rule.GetGap(), 30000);
         EXPECT_EQ(rule.GetStyle(), 1);
       }},
      {"|RECORD=DXPRule|RULEKIND=MatchedLengths|NAME=ML2|STYLE=Rounded", 23,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TPCBMatchedLengths>(r).GetStyle(), 3); }},
      {"|RECORD=DXPRule|RULEKIND=StubLength|NAME=SL|LIMIT=100mil", 24,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TPcbStubLength>(r).GetMaxStubLength(), 1000000); }},
      {"|RECORD=DXPRule|RULEKIND=ViasUnderSMD|NAME=V|ALLOWED=No", 25,
       [](const TRuleFrame* r) {
         // This flag reads the other way round from ENABLED: No leaves it at 1, and false in the
         // next case gives 0.
         EXPECT_EQ(As<TPcbViasUnderSmd>(r).ViasAllowed, 1);
         // A rule of this kind without scope keys applies to all nets, unlike the room above,
         // which falls back to all components.
         EXPECT_EQ(r->GetScope()->GetKind(), kScopeAllNets);
       }},
      {"|RECORD=DXPRule|RULEKIND=ViasUnderSMD|NAME=V|ALLOWED=false", 25,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TPcbViasUnderSmd>(r).ViasAllowed, 0); }},
      {"|RECORD=DXPRule|RULEKIND=MaximumViaCount|NAME=MV|LIMIT=1000", 26,
       [](const TRuleFrame* r) { EXPECT_EQ(As<TPcbMaximumViaCount>(r).GetMaxViaCount(), 1000); }},
      {"|RECORD=DXPRule|RULEKIND=Width|NAME=|MINLIMIT=8mil", 1,
       [](const TRuleFrame* r) { EXPECT_EQ(r->GetName(), "Width"); }},
  };
  for (const TRuleCase& c : cases) {
    // The checks run inside lambdas, so without this trace a failure would not say which record
    // caused it.
    SCOPED_TRACE(c.Line);
    TBrevanDatabase db;
    const TRuleFrame* rule = ReadOneRule(db, c.Line, c.Kind);
    // Has to stop here, since the check dereferences the rule. It ends the whole test, so the
    // remaining cases do not run.
    ASSERT_NE(rule, nullptr);
    c.Check(rule);
  }
}

// The key RULEKIND must be in capitals, and an empty or unhandled kind adds nothing. A number that
// cannot be read drops the whole rule instead of falling back to a default. What counts as
// readable depends on the kind: DISTANCE=5mil and LIMIT=10mil fail here because SMDToCorner and
// MaximumViaCount take bare numbers. In a Rule record width in lower case is dropped, although a
// DXPRule accepts it.
TEST(ProtelRuleRecord, RecordsPassedOverOrDropped) {
  const std::vector<std::string> lines = {
      "|RECORD=DXPRule|NAME=W|MINLIMIT=8mil",
      "|RECORD=DXPRule|rulekind=Width|NAME=W|MINLIMIT=8mil",
      "|RECORD=Rule|rulekind=Width|NAME=W|MINLIMIT=8mil",
      "|RECORD=DXPRule|RULEKIND=|NAME=W",
      "|RECORD=DXPRule|RULEKIND=RoutingVias|NAME=V",
      "|RECORD=DXPRule|RULEKIND=Teardrops|NAME=T",
      "|RECORD=Rule|RULEKIND=width|NAME=W|MINLIMIT=8mil",
      "|RECORD=DXPRule|RULEKIND=Width|NAME=W|PRIORITY=x",
      "|RECORD=Rule|RULEKIND=Width|NAME=W|PRIORITY=x",
      "|RECORD=DXPRule|RULEKIND=Width|NAME=W|MINLIMIT=abc",
      "|RECORD=DXPRule|RULEKIND=SMDToCorner|NAME=S|DISTANCE=5mil",
      "|RECORD=DXPRule|RULEKIND=SMDNeckDown|NAME=N|PERCENT=75%",
      "|RECORD=DXPRule|RULEKIND=RoomDefinition|NAME=R|REGION_X1=left",
      "|RECORD=DXPRule|RULEKIND=PlaneConnect|NAME=P|RELIEFENTRIES=four",
      "|RECORD=DXPRule|RULEKIND=MaximumViaCount|NAME=M|LIMIT=10mil",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    TBrevanDatabase db;
    const TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
    // Counts are taken for all kinds, not just the one named, so a rule filed under the wrong kind
    // is noticed too. Kinds start at 1, which is why the vector is indexed by kind - 1.
    std::vector<std::int32_t> before;
    for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) before.push_back(rules.GetRuleCount(kind));
    ReadRuleLines(db, {line});
    for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
      EXPECT_EQ(rules.GetRuleCount(kind), before[static_cast<std::size_t>(kind - 1)]) << "kind " << kind;
    }
  }
}

// C1 and c1 count as one name although a Width record stands between them, so a run is not broken
// by a record of another kind. The nets are read first because the scopes name them.
TEST(ProtelRuleRecord, OlderFormMergesARunOfOneName) {
  TBrevanDatabase db;
  ReadRuleLines(db, {"|RECORD=Net|ID=0|NAME=GND", "|RECORD=Net|ID=1|NAME=VCC",
                 "|RECORD=Rule|RULEKIND=Clearance|NAME=C1|GAP=10mil|PRIORITY=9|SCOPE1_0_KIND=Net|SCOPE1_0_VALUE=GND",
                 "|RECORD=Rule|RULEKIND=Width|NAME=W|MINLIMIT=8mil",
                 "|RECORD=Rule|RULEKIND=Clearance|NAME=c1|GAP=20mil|SCOPE1_0_KIND=Net|SCOPE1_0_VALUE=VCC"
                 "|SCOPE2_0_KIND=Net|SCOPE2_0_VALUE=gnd",
                 "|RECORD=Rule|RULEKIND=Clearance|NAME=C2|GAP=30mil",
                 "|RECORD=Rule|RULEKIND=Clearance|NAME=Clearance|GAP=40mil",
                 "|RECORD=Rule|RULEKIND=length|NAME=L|MAXLIMIT=1000mil"});
  const TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
  // The built-in rule is at index 0, followed by C1, C2 and Clearance in the order they were first
  // read. The second C1 record adds no entry.
  ASSERT_EQ(rules.GetRuleCount(16), 4);
  const auto& c1 = static_cast<const TClearance&>(*rules.GetRule(16, 1));
  EXPECT_EQ(c1.GetName(), "C1");
  // Ten mil from the first record gives 100000; the 20mil of the second is not taken over.
  EXPECT_EQ(c1.GetGap(), 100000);  // values from the first record of the run
  EXPECT_EQ(c1.GetPriority(), 2);  // the set's counter, not the record's 9
  EXPECT_EQ(c1.GetFirstScope()->GetKind(), kScopeNet);  // scopes from the last
  EXPECT_EQ(c1.GetFirstScope()->GetName(), "VCC");
  // Record ID=1 for VCC becomes net identifier 2, and ID=0 for GND becomes 1.
  EXPECT_EQ(c1.GetFirstScope()->GetNetId(), 2);
  // The scope keeps the spelling of the rule record, although the net it was matched to is called
  // GND.
  EXPECT_EQ(c1.GetSecondScope()->GetName(), "gnd");
  EXPECT_EQ(c1.GetSecondScope()->GetNetId(), 1);
  const TRuleFrame& c2 = *rules.GetRule(16, 2);
  EXPECT_EQ(c2.GetName(), "C2");
  EXPECT_EQ(c2.GetPriority(), 3);
  // Named like the built-in default: a rule of its own.
  EXPECT_EQ(rules.GetRule(16, 3)->GetName(), "Clearance");
  EXPECT_EQ(rules.GetRule(16, 3)->GetAddedRule(), 1);
  EXPECT_EQ(rules.GetRule(16, 0)->GetAddedRule(), 0);
  // One built-in rule plus the one read, for Width and for length alike. The lower-case length is
  // accepted in this form even though width is not.
  EXPECT_EQ(rules.GetRuleCount(1), 2);
  EXPECT_EQ(rules.GetRuleCount(22), 2);
}

// Scopes bind once, while the rule is read. Whatever cannot be found, or does not suit the kind of
// rule, falls back to the kind's widest scope instead of dropping the rule.
TEST(ProtelRuleRecord, ScopesResolveAgainstWhatIsReadSoFar) {
  TBrevanDatabase db;
  // Early names GND one line before that net exists. It therefore stays on all nets, and reading
  // the net afterwards does not change it.
  ReadRuleLines(db, {"|RECORD=DXPRule|RULEKIND=Width|NAME=Early|SCOPE1_0_KIND=Net|SCOPE1_0_VALUE=GND",
                 "|RECORD=Net|ID=0|NAME=GND", "|RECORD=Component|ID=0|X=0|Y=0|PATTERN=P",
                 "|RECORD=Class|KIND=0|NAME=Power", "|RECORD=Class|KIND=1|NAME=Parts"});
  TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  ASSERT_NE(all, nullptr);
  TPCBComponent* u1 = nullptr;
  // Entries with identifier 0 are passed over, because record ID=0 yields a component with a
  // nonzero identifier.
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    if (all->GetComponent(i)->GetID() != 0) u1 = all->GetComponent(i);
  }
  ASSERT_NE(u1, nullptr);
  // The component record carries no designator, and the Fan rule looks its component up by that
  // text, so it must be set before the second batch is read.
  u1->GetDesignator().SetText("U1");
  // Each line tries one way of resolving a scope: a match in another case, a missing name, an
  // unsupported scope kind such as Board, or a net scope on a rule meant for components.
  // PlaneClearance gets only a second scope, which leaves its first one alone.
  ReadRuleLines(db, {
      "|RECORD=DXPRule|RULEKIND=Width|NAME=ByNet|SCOPE1_0_KIND=Net|SCOPE1_0_VALUE=gnd",
      "|RECORD=DXPRule|RULEKIND=Width|NAME=NoNet|SCOPE1_0_KIND=Net|SCOPE1_0_VALUE=VCC",
      "|RECORD=DXPRule|RULEKIND=Width|NAME=ByClass|SCOPE1_0_KIND=netclass|SCOPE1_0_VALUE=POWER",
      "|RECORD=DXPRule|RULEKIND=Width|NAME=Board|SCOPE1_0_KIND=Board|SCOPE1_0_VALUE=x",
      "|RECORD=DXPRule|RULEKIND=FanoutControl|NAME=Fan|SCOPE1_0_KIND=Component|SCOPE1_0_VALUE=u1",
      "|RECORD=DXPRule|RULEKIND=FanoutControl|NAME=FanBoard|SCOPE1_0_KIND=Board|SCOPE1_0_VALUE=x",
      "|RECORD=DXPRule|RULEKIND=FanoutControl|NAME=FanNet|SCOPE1_0_KIND=Net|SCOPE1_0_VALUE=GND",
      "|RECORD=DXPRule|RULEKIND=ComponentClearance|NAME=CC|SCOPE1_0_KIND=ComponentClass|SCOPE1_0_VALUE=Nope"
      "|SCOPE2_0_KIND=ComponentClass|SCOPE2_0_VALUE=parts",
      "|RECORD=DXPRule|RULEKIND=SMDToPlane|NAME=SP|SCOPE1_0_KIND=ComponentClass|SCOPE1_0_VALUE=All Components",
      "|RECORD=DXPRule|RULEKIND=SMDToCorner|NAME=SC|SCOPE1_0_KIND=ComponentClass|SCOPE1_0_VALUE=All Components",
      "|RECORD=DXPRule|RULEKIND=PlaneClearance|NAME=One|SCOPE2_0_KIND=Net|SCOPE2_0_VALUE=GND",
  });
  const TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
  const TNetClass* power = db.GetNetSystem().FindClassByName("Power");
  const TPCBComponentClass* parts = db.GetComponentSystem().FindClassByName("Parts");
  ASSERT_NE(power, nullptr);
  ASSERT_NE(parts, nullptr);
  // Scope is the position within the rule, 0 for the first and 1 for the second, while ScopeKind
  // is what that scope should be bound to.
  struct TScopeCase {
    std::int32_t Kind;
    std::string Name;
    std::int32_t Scope;
    std::uint8_t ScopeKind;
    std::string ScopeName;
    std::int32_t Id;  // the identifier the scope kind binds by
  };
  // Identifiers are taken from the database rather than written as numbers, so the table does not
  // depend on how they are assigned.
  const std::int32_t gnd = db.GetNetSystem().AllNets()->FindNetByName("GND")->GetNetID();
  // CC shows that the two scopes resolve independently: Nope is unknown and widens to all
  // components, while parts still finds its class. The text All Components stays a class scope
  // with identifier 0 in SMDToPlane but becomes the all-components scope in SMDToCorner.
  const std::vector<TScopeCase> cases = {
      {1, "Early", 0, kScopeAllNets, "All Nets", 0},
      {1, "ByNet", 0, kScopeNet, "gnd", gnd},
      {1, "NoNet", 0, kScopeAllNets, "All Nets", 0},
      {1, "ByClass", 0, kScopeNetClass, "POWER", power->GetID()},
      {1, "Board", 0, kScopeAllNets, "All Nets", 0},
      {7, "Fan", 0, kScopeComponent, "u1", u1->GetID()},
      {7, "FanBoard", 0, kScopeAllComponents, "All Components", 0},
      {7, "FanNet", 0, kScopeAllComponents, "All Components", 0},
      {18, "CC", 0, kScopeAllComponents, "All Components", 0},
      {18, "CC", 1, kScopeComponentClass, "parts", parts->GetID()},
      {12, "SP", 0, kScopeComponentClass, "All Components", 0},
      {11, "SC", 0, kScopeAllComponents, "All Components", 0},
      {9, "One", 0, kScopeAllNets, "All Nets", 0},
  };
  for (const TScopeCase& c : cases) {
    SCOPED_TRACE(c.Name + " scope " + std::to_string(c.Scope));
    // The lookup needs the kind as well as the name, and the ASSERT guards the scope access that
    // follows.
    const TRuleFrame* rule = rules.FindRule(c.Kind, c.Name);
    ASSERT_NE(rule, nullptr);
    const TRuteObject& scope = *rule->GetScopeAt(c.Scope);
    EXPECT_EQ(scope.GetKind(), c.ScopeKind);
    EXPECT_EQ(scope.GetName(), c.ScopeName);
    // Each scope kind keeps its identifier in a field of its own, so the comparison must pick the
    // matching one. The default branch serves component classes and the two widest scopes, whose
    // expected identifier is 0, and also checks that no net class was left set.
    switch (c.ScopeKind) {
      case kScopeNet: EXPECT_EQ(scope.GetNetId(), c.Id); break;
      case kScopeNetClass: EXPECT_EQ(scope.GetNetClassId(), c.Id); break;
      case kScopeComponent: EXPECT_EQ(scope.GetComponentId(), c.Id); break;
      default: EXPECT_EQ(scope.GetCompClassId(), c.Id); EXPECT_EQ(scope.GetNetClassId(), 0); break;
    }
  }
}

}  // namespace
}  // namespace board
