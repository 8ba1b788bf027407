#include "board/model/nets/SingleNet.h"

#include <gtest/gtest.h>

#include "board/model/display/ExtendPolygon.h"
#include "board/model/nets/NetPadFinder.h"
#include "board/model/nets/tests/NetFixtures.h"
#include "board/model/tracks/tests/TrackFixtures.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/RuteObject.h"

namespace board {
namespace {

TEST(SingleNet, NewNetAndItsPads) {
  TSingleNet net;
  EXPECT_EQ(net.GetNetID(), 0);
  EXPECT_EQ(net.GetColor(), 7709086u);
  EXPECT_EQ(net.GetUseOwnColor(), 0);
  EXPECT_EQ(net.GetName(), "");
  EXPECT_EQ(net.GetVisible(), 1);
  EXPECT_EQ(net.GetPadCount() + net.GetTrackCount() + net.GetShapeCount(0) + net.GetLastTrackID(), 0);

  TPads pads;
  TElecPad* a = pads.Add({0, 0}, 7, 3);
  a->SetAllPlaneFlags(1);
  net.AddPad(a);  // "No Net" clears the plane flags
  EXPECT_EQ(a->GetPlaneFlag(5), 0);
  net.SetNetID(4);
  net.SetName("VCC");
  TElecPad* twin = pads.Add({9, 9}, 7, 3);
  net.AddPad(twin);  // same pair: nothing
  EXPECT_EQ(net.GetPadCount(), 1);
  EXPECT_EQ(twin->GetNetID(), 0);
  EXPECT_EQ(a->GetNetID(), 4);
  EXPECT_EQ(a->GetNetName(), "VCC");
  TElecPad* b = pads.Add({5, 0}, 8, 3);
  b->SetAllPlaneFlags(1);
  net.AddPad(b);
  EXPECT_EQ(b->GetPlaneFlag(5), 1);

  EXPECT_EQ(net.FindPad(-1, 3), nullptr);
  EXPECT_EQ(net.FindPad(8, 3), b);

  TElecPad* stranger = pads.Add({1, 1}, 99, 1);
  stranger->SetNetID(6);
  net.RemovePad(stranger);
  EXPECT_EQ(stranger->GetNetID(), 6);
  net.RemovePad(twin);  // the same pair as a: a leaves, twin becomes "No Net"
  EXPECT_EQ(net.GetPadCount(), 1);
  EXPECT_EQ(twin->GetNetName(), "No Net");
}

// Big nets check duplicates through a lookup; it must answer as the list does,
// also after pads leave, after a renumbering and after the list is replaced.
TEST(SingleNet, BigNetKeepsTheDuplicateRule) {
  TSingleNet net;
  net.SetNetID(2);
  TPads pads;
  constexpr std::int32_t kCount = 300;
  std::vector<TElecPad*> added;
  for (std::int32_t i = 0; i < kCount; ++i) {
    added.push_back(pads.Add({i, 0}, 1 + i / 4, 1 + i % 4));
    net.AddPad(added.back());
    net.AddPad(added.back());                          // the same pad again
    net.AddPad(pads.Add({0, i}, 1 + i / 4, 1 + i % 4));  // its twin
  }
  ASSERT_EQ(net.GetPadCount(), kCount);

  net.RemovePad(added[10]);  // a twin of it could now join
  TElecPad* late = pads.Add({7, 7}, added[10]->GetComponentID(), added[10]->GetPadID());
  net.AddPad(late);
  EXPECT_EQ(net.GetPadCount(), kCount);
  EXPECT_EQ(net.GetPad(kCount - 1), late);

  // Renumbered after joining: the old pair is free, the new one taken.
  added[20]->SetComponentID(5000);
  net.Renumber(1);
  net.AddPad(pads.Add({8, 8}, 5000, added[20]->GetPadID()));
  EXPECT_EQ(net.GetPadCount(), kCount);
  TElecPad* freed = pads.Add({9, 9}, 1 + 20 / 4, 1 + 20 % 4);
  net.AddPad(freed);
  EXPECT_EQ(net.GetPadCount(), kCount + 1);
  EXPECT_EQ(freed->GetNetID(), 2);
  net.AddPad(added[20]);  // itself, under its new pair
  EXPECT_EQ(net.GetPadCount(), kCount + 1);
  // Taken out after its renumbering: its new pair is free again.
  net.RemovePad(added[20]);
  EXPECT_EQ(net.GetPadCount(), kCount);
  TElecPad* newPair = pads.Add({10, 10}, 5000, added[20]->GetPadID());
  net.AddPad(newPair);
  EXPECT_EQ(net.GetPadCount(), kCount + 1);
  // Pads leaving one by one (as a deleted part's pads pass through "No Net"):
  // each leaves its pair free for a twin, which then keeps the pad itself out.
  for (std::int32_t i = 30; i < 90; ++i) {
    net.RemovePad(added[i]);
    net.AddPad(pads.Add({1, i}, 1 + i / 4, 1 + i % 4));  // a twin of the one that left
    net.AddPad(added[i]);                              // its pair is taken
  }
  EXPECT_EQ(net.GetPadCount(), kCount + 1);
  net.DeletePad(0);
  net.AddPad(added[0]);  // the pair of the deleted first entry is free
  EXPECT_EQ(net.GetPadCount(), kCount + 1);
  EXPECT_EQ(net.GetPad(kCount), added[0]);

  TSingleNet other;
  other.SetNetID(3);
  other.TakePadsFrom(&net);
  EXPECT_EQ(net.GetPadCount(), 0);
  EXPECT_EQ(other.GetPadCount(), kCount + 1);
  net.AddPad(added[0]);  // the emptied net takes it again
  EXPECT_EQ(net.GetPadCount(), 1);
}

TEST(SingleNet, TrackIdentifiersCountersAndBoxes) {
  TSingleNet net;
  net.SetLastTrackID(7);
  TTrack* t = net.AddNewTrack();
  EXPECT_EQ(t->GetTrackID(), 8);
  EXPECT_EQ(t->GetFigCount(), 0);
  EXPECT_EQ(net.CopyTrackIn(t, 1), nullptr);
  EXPECT_EQ(net.GetLastTrackID(), 8);

  TDataPCBLine line;
  net.AddLine(&line, 0);
  net.Clear(0);
  EXPECT_EQ(net.GetTrackCount(), 0);
  EXPECT_EQ(net.GetShapeCount(1), 1);
  EXPECT_EQ(net.AddLine(&line, 0)->GetId(), 1) << "counters start again after Clear(0)";

  // UpdateBox: tracks without figures are skipped until the first with figures.
  TPads pads;
  TSingleNet boxes;
  boxes.AddNewTrack();
  TTrack* full = FlyTrack(boxes, pads.Add({0, 0}), pads.Add({100, 50}));
  full->UpdateBox();
  boxes.UpdateBox();
  EXPECT_EQ(boxes.TBaseRuteFig::GetBox(), full->GetBox());
}

TEST(SingleNet, CopperShapesIdentifiersAndConnections) {
  TSingleNet net;
  TDataPCBLine line;
  line.SetId(40);
  for (int i = 0; i < 3; ++i) net.AddLine(&line, 0);
  EXPECT_EQ(net.GetLine(2)->GetId(), 3);
  net.DeleteLineById(2);
  EXPECT_EQ(net.AddLine(&line, 0)->GetId(), 4);
  EXPECT_EQ(net.GetLine(-1), nullptr);
  EXPECT_EQ(net.GetShapeCount(6), 0);

  TPCBCircle circle;
  circle.SetCenter({1000, 0});
  circle.SetRadius(100);
  net.AddCircle(&circle, 1);  // net 0: no connection
  EXPECT_EQ(net.GetTrackCount(), 0);

  TPads pads;
  TSingleNet vcc;
  vcc.SetNetID(3);
  vcc.AddPad(pads.Add({0, 0}));
  vcc.AddPad(pads.Add({800, 0}));
  TPCBCircle* added = vcc.AddCircle(&circle, 1);
  ASSERT_EQ(vcc.GetTrackCount(), 1);
  const TTrack* t = vcc.GetTrack(0);
  EXPECT_EQ(t->GetStartPad(), pads[1]);
  EXPECT_EQ(t->GetEndCircle(), added);
  EXPECT_EQ(t->GetFly(0)->GetEndPoint(), (TPoint{900, 0}));
  EXPECT_EQ(vcc.GetShapeCount(0), 1);

  TSingleNet empty;
  empty.RenumberRectangles();
  EXPECT_EQ(empty.GetLastRectangleId(), 0);
}

TEST(SingleNet, RenumberingKeepsTrackEndsOnTheirShapes) {
  TPads pads;
  TSingleNet net;
  net.SetNetID(2);
  net.AddPad(pads.Add({0, 0}));
  TDataPCBRectangle rect;
  net.AddRectangle(&rect, 0);
  net.AddRectangle(&rect, 0);
  net.DeleteRectangleById(1);
  net.AddRectangle(&rect, 1);  // identifier 3, connected
  net.Renumber(0);
  const TTrack* t = net.GetTrack(0);
  EXPECT_EQ(net.GetRectangle(1)->GetId(), 2);
  EXPECT_EQ(t->GetEndShapeID(), 2u);
  EXPECT_EQ(t->GetEndRectangle(), net.GetRectangle(1));
}

TEST(SingleNet, CopyKeepsTrackEndsOnTheCopiedShapes) {
  // The source's shape identifiers are not 1..n in list order: a copy that
  // renumbered them would link the track to no shape (or the wrong one).
  TPads pads;
  TSingleNet source;
  source.SetNetID(5);
  source.AddPad(pads.Add({0, 0}));
  TDataPCBArc arc;
  source.AddArc(&arc, 0);
  source.AddArc(&arc, 0);
  source.DeleteArcById(1);
  TPCBArc* end = source.AddArc(&arc, 1);  // identifier 3 at position 1
  ASSERT_EQ(end->GetId(), 3);
  TSingleNet copy;
  copy.Assign(&source);
  ASSERT_EQ(copy.GetTrackCount(), 1);
  EXPECT_EQ(copy.GetTrack(0)->GetEndArc(), copy.GetArc(1));
  EXPECT_EQ(copy.GetArc(1)->GetId(), 3);
  EXPECT_EQ(copy.GetLastArcId(), 3);
  EXPECT_EQ(copy.GetPad(0), pads[0]);
}

TEST(SingleNet, LayerRemappingMovesEachShapeOnce) {
  TSingleNet net;
  TPCBLine line;
  line.SetLayer(2);
  net.AddLine(&line, 0);
  line.SetLayer(3);
  net.AddLine(&line, 0);
  net.SetLayerMarks(0);
  net.ChangeLayer(2, 3);
  net.ChangeLayer(3, 2);
  EXPECT_EQ(net.GetLine(0)->GetLayer(), 3);
  EXPECT_EQ(net.GetLine(1)->GetLayer(), 2);
}

TEST(SingleNet, OutlinesSkipLinesOfNoHalfWidth) {
  TSingleNet net;
  TPCBLine line;
  line.SetEndPoint({1000, 0});
  for (std::int32_t width : {0, 1, 3, 5}) {
    line.SetWidth(width);
    net.AddLine(&line, 0);
  }
  std::vector<std::unique_ptr<TExtendPolygon>> outlines;
  net.GetShapeOutlines(outlines);
  ASSERT_EQ(outlines.size(), 2u);
  for (const auto& o : outlines) {
    EXPECT_EQ(o->GetPointCount(), 5);
    EXPECT_EQ(o->GetKind(), 1);
  }
  TPoint p;
  outlines[0]->GetPoint(1, p);
  EXPECT_EQ(p.Y, 2) << "half width 3 rounds to 2";
}

TEST(SingleNet, RuleLinks) {
  TPCBDesignRuleSet rules;
  rules.AddNewRule(16);  // a second clearance
  rules.GetRuleByPriority(16, 2)->SetName("CLEARANCE");
  TSingleNet net;
  net.SetRule(&rules, 0, 1);
  net.SetRule(&rules, 0, 2);
  EXPECT_EQ(net.GetClearanceCount(), 1) << "one clearance per name, ignoring case";
  for (std::uint8_t code : {1, 8, 30}) net.SetRule(&rules, code, 1);
  for (std::uint8_t code = 1; code < kRuleLinkCount; ++code) EXPECT_EQ(net.GetLink(code), nullptr) << int(code);
  EXPECT_FALSE(net.IsLayerAllowed(1));

  // All Nets rules: width 1 and 2 (2 wins); a width scoped to a net is not bound.
  rules.AddNewRule(1);
  rules.AddNewRule(1);
  rules.GetRuleByPriority(1, 3)->GetScope()->SetKind(kScopeNet);
  rules.AddNewRule(16);
  rules.GetRuleByPriority(16, 3)->GetFirstScope()->SetKind(kScopeNetClass);
  rules.GetRuleByPriority(16, 3)->GetSecondScope()->SetKind(kScopeNetClass);
  net.SetClearanceChecked(1);
  net.BindAllNetsRules(&rules);
  EXPECT_EQ(net.GetLink(2), rules.GetRuleByPriority(1, 2));
  EXPECT_EQ(net.GetClearanceCount(), 1) << "the class-to-class clearance is not bound";
  net.ClearRules();
  EXPECT_EQ(net.GetClearanceChecked(), 1);
}

TEST(SingleNet, NearestPads) {
  TPads pads;
  TSingleNet net;
  net.AddPad(pads.Add({5, 0}));
  net.AddPad(pads.Add({3, 0}));
  net.AddPad(pads.Add({-3, 0}));
  EXPECT_EQ(net.FindNearestPad({0, 0}), pads[1]);
  EXPECT_EQ(net.FindNearestPad({2000000000, 0}), pads[0]) << "none nearer than 1000000000";
  EXPECT_EQ(net.FindNearestOtherPad({5, 0}, pads[0]), pads[1]);

  TSingleNet one;
  one.AddPad(pads[0]);
  EXPECT_EQ(one.FindNearestOtherPad({0, 0}, pads[0]), nullptr);

  TPadRefs a{pads.Add({0, 10}), pads.Add({0, -10})};
  TPadRefs b{pads.Add({0, 0})};
  TElecPad* pa = nullptr;
  TElecPad* pb = nullptr;
  TSingleNet::FindNearestPadPair(&a, &b, pa, pb, 1);
  EXPECT_EQ(pa, pads[3]);
  EXPECT_EQ(pb, pads[5]);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.back(), pads[3]);
}

TEST(SingleNet, PadsConnectedThroughTracksAndShapes) {
  TPads pads;
  TSingleNet net;
  TElecPad* p1 = pads.Add({0, 0});
  TElecPad* p2 = pads.Add({10, 0});
  TElecPad* p3 = pads.Add({5, 5});
  TSingleNet chain;
  FlyTrack(chain, p3, p2);
  FlyTrack(chain, p1, p3);
  TTrackRefs tracks = chain.TrackRefs();
  EXPECT_TRUE(TSingleNet::ArePadsConnected(p1, p2, &tracks));
  tracks.pop_back();
  EXPECT_FALSE(TSingleNet::ArePadsConnected(p1, p2, &tracks));

  // Two pad-less tracks ending on one rectangle join their start pads.
  TSingleNet shaped;
  shaped.SetNetID(1);
  shaped.AddPad(p1);
  TDataPCBRectangle rect;
  TPCBRectangle* r = shaped.AddRectangle(&rect, 1);
  shaped.RemovePad(p1);
  shaped.AddPad(p2);
  TTrack* second = shaped.AddNewTrack();
  second->SetStartPad(p2);
  second->SetEndRectangle(r);
  const TTrackRefs both = shaped.TrackRefs();
  EXPECT_TRUE(TSingleNet::ArePadsConnected(p1, p2, &both));
}

TEST(SingleNet, UnrouteAndGroups) {
  TPads pads;
  TSingleNet net;
  net.SetNetID(1);
  TElecPad* a = pads.Add({0, 0});
  TElecPad* b = pads.Add({100, 0});
  TElecPad* c = pads.Add({50, 80});
  for (TElecPad* p : {a, b, c}) net.AddPad(p);
  SegTrack(net, a, b);
  SegTrack(net, b, c);
  SegTrack(net, c, a);
  net.Unroute();
  EXPECT_EQ(net.GetTrackCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) EXPECT_EQ(net.GetTrack(i)->GetFlyCount(), 1);

  // Three separate groups G0, G1, G2: G2 joins G1, then G1 joins G0.
  TSingleNet groups;
  TElecPad* g[6];
  for (int i = 0; i < 6; ++i) g[i] = pads.Add({i * 1000, i % 2 == 0 ? 0 : 10});
  FlyTrack(groups, g[0], g[1]);
  FlyTrack(groups, g[2], g[3]);
  FlyTrack(groups, g[4], g[5]);
  groups.ConnectGroups();
  ASSERT_EQ(groups.GetTrackCount(), 5);
  EXPECT_EQ(groups.GetTrack(3)->GetStartPad(), g[4]);
  EXPECT_EQ(groups.GetTrack(3)->GetEndPad(), g[3]);
  EXPECT_EQ(groups.GetTrack(4)->GetStartPad(), g[2]);
  EXPECT_EQ(groups.GetTrack(4)->GetEndPad(), g[1]);

  TSingleNet single;
  FlyTrack(single, g[0], g[1]);
  single.ConnectGroups();
  EXPECT_EQ(single.GetTrackCount(), 1);

  TSingleNet lonely;
  lonely.AddPadAndConnect(pads.Add({0, 0}));
  EXPECT_EQ(lonely.GetPadCount(), 1);
  EXPECT_EQ(lonely.GetTrackCount(), 0);
}

TEST(SingleNet, RebuildFlyLinesOpensAnUnconnectedStart) {
  TPads pads;
  TSingleNet net;
  net.SetNetID(1);
  TElecPad* a = pads.Add({0, 0});
  TElecPad* b = pads.Add({100, 0});
  TTrack* t = net.AddNewTrack();
  t->SetStartPad(a);
  t->SetEndPad(b);
  t->SetStartPoint({20, 0});
  t->SetEndPoint({100, 0});
  TTrackSeg* seg = t->AppendNewSeg();
  seg->SetStartPoint({20, 0});
  seg->SetEndPoint({100, 0});
  seg->SetSeqNo(1);
  net.RebuildFlyLines();
  ASSERT_NE(t->FindFlyBySeqNo(1), nullptr);
  EXPECT_EQ(t->FindFlyBySeqNo(1)->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(t->FindFlyBySeqNo(1)->GetEndPoint(), (TPoint{20, 0}));
  EXPECT_EQ(seg->GetSeqNo(), 2);
  EXPECT_EQ(t->GetStartPoint(), (TPoint{0, 0}));
}

TEST(SingleNet, LookupsAtPadsAndShapes) {
  TPads pads;
  TSingleNet net;
  net.SetNetID(1);
  TElecPad* a = pads.Add({0, 0});
  TElecPad* b = pads.Add({10, 0});
  FlyTrack(net, b, a);
  EXPECT_EQ(net.FindTrackBetweenPads(a, b, 0), net.GetTrack(0));
  EXPECT_EQ(net.FindTrackBetweenPads(a, b, -1), nullptr);
  EXPECT_EQ(net.FindTwinTrack(net.GetTrack(0), 0), net.GetTrack(0));

  TTrack* arcEnded = net.AddNewTrack();
  arcEnded->SetStartPad(a);
  arcEnded->SetEndShapeKind(eskArc);
  arcEnded->SetEndShapeID(0xFFFFFFFFu);
  TTrackRefs found;
  net.CollectTracksEndingOnShape(&found, 2, -1);
  EXPECT_TRUE(found.empty());

  // P and Q end on one circle: removing P keeps the circle, removing Q frees it.
  TSingleNet shared;
  shared.SetNetID(2);
  TElecPad* p = pads.Add({0, 0});
  TElecPad* q = pads.Add({0, 50});
  shared.AddPad(p);
  TPCBCircle circle;
  circle.SetRadius(10);
  TPCBCircle* c = shared.AddCircle(&circle, 1);
  shared.AddPad(q);
  TTrack* fromQ = shared.AddNewTrack();
  fromQ->SetStartPad(q);
  fromQ->SetEndCircle(c);
  shared.RemovePadAndTracks(p);
  EXPECT_EQ(shared.GetShapeCount(3), 1);
  shared.RemovePadAndTracks(q);
  EXPECT_EQ(shared.GetShapeCount(3), 0);
}

TEST(SingleNet, MarkTracksAtPadMarksTwiceAndListsOnce) {
  TPads pads;
  TSingleNet net;
  net.SetNetID(1);
  TElecPad* a = pads.Add({0, 0});
  TTrack* t = FlyTrack(net, a, pads.Add({10, 0}));
  TTrackRefs list;
  net.MarkTracksAtPad(&list, a);
  EXPECT_EQ(t->GetDragEnds(), 1);
  net.MarkTracksAtPad(&list, a);
  EXPECT_EQ(t->GetDragEnds(), 3);
  EXPECT_EQ(list.size(), 1u);
}

TEST(SingleNet, PickFlyEnd) {
  TSigFly fly;
  fly.SetStartPoint({0, 0});
  fly.SetEndPoint({10, 0});
  TPoint p{5, 0};
  EXPECT_TRUE(TSingleNet::PickFlyEnd(p, &fly, {}));
  EXPECT_EQ(p, (TPoint{0, 0})) << "a tie takes the start";
  p = {5, 0};
  EXPECT_FALSE(TSingleNet::PickFlyEnd(p, &fly, {{0, 0}, {10, 0}}));
  EXPECT_EQ(p, (TPoint{5, 0}));
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// A track from A that reaches a via at (500, 0) and closes with a flying line to
// B, and another track from P1 to P2 whose segment ends inside that via's pad.
struct ViaEndedNet {
  ViaTable vias{Shapes(Shape(1, 100, 100))};
  TPads pads;
  TSingleNet net;
  TTrack* track;
  TTrack* other;

  ViaEndedNet(TPoint segmentEnd, bool otherConnected = true, bool viaBeforeFly = true) {
    net.SetNetID(1);
    TElecPad* a = pads.Add({0, 0});
    TElecPad* b = pads.Add({900, 900});
    TElecPad* p1 = pads.Add({segmentEnd.X, -1000});
    TElecPad* p2 = pads.Add({segmentEnd.X, 2000});
    track = net.AddNewTrack();
    track->SetStartPad(a);
    track->SetEndPad(b);
    track->SetStartPoint({0, 0});
    track->SetEndPoint({900, 900});
    AddSeg(*track, {0, 0}, {500, 0}, 1);
    auto via = vias.Via({500, 0});
    via->SetSeqNo(viaBeforeFly ? 2 : 9);
    track->AddViaObject(std::move(via));
    if (!viaBeforeFly) AddSeg(*track, {500, 0}, {600, 0}, 2);
    AddFly(*track, {500, 0}, {900, 900}, 3);

    other = net.AddNewTrack();
    other->SetStartPad(p1);
    other->SetEndPad(p2);
    other->SetStartPoint(p1->GetPosition());
    other->SetEndPoint(p2->GetPosition());
    AddFly(*other, otherConnected ? p1->GetPosition() : TPoint{1, 1}, segmentEnd, 1);
    TTrackSeg* seg = AddSeg(*other, segmentEnd, {segmentEnd.X, 1000}, 2);
    seg->SetWidth(77);
    AddFly(*other, {segmentEnd.X, 1000}, otherConnected ? p2->GetPosition() : TPoint{1, 1}, 3);
    if (!otherConnected) {
      other->SetStartPoint({7, 7});
      other->SetEndPoint({8, 8});
    }
  }
  static TTrackSeg* AddSeg(TTrack& t, TPoint from, TPoint to, std::int32_t seqNo) {
    TTrackSeg* seg = t.AppendNewSeg();
    seg->SetStartPoint(from);
    seg->SetEndPoint(to);
    seg->SetSeqNo(seqNo);
    return seg;
  }
  static void AddFly(TTrack& t, TPoint from, TPoint to, std::int32_t seqNo) {
    TSigFly* fly = t.AppendNewFly();
    fly->SetStartPoint(from);
    fly->SetEndPoint(to);
    fly->SetSeqNo(seqNo);
  }
};

TEST(SingleNet, JoiningTracksThatEndInAVia) {
  {
    ViaEndedNet n({510, 0});
    n.net.JoinViaEndedTracks();
    TTrack* t = n.net.GetTrack(1);  // the joined track goes to the end of the list
    ASSERT_EQ(t->GetStartPad(), n.pads[0]);
    EXPECT_EQ(t->GetFigCount(), 3);
    EXPECT_EQ(t->GetFlyCount(), 0);
    EXPECT_EQ(t->GetEndPad(), n.pads[2]) << "the nearer end pad of the other track";
    EXPECT_EQ(t->GetEndPoint(), (TPoint{510, 0}));
    const TTrackSeg* added = t->FindSegBySeqNo(3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetStartPoint(), (TPoint{500, 0}));
    EXPECT_EQ(added->GetWidth(), 77);
  }
  {
    ViaEndedNet atCentre({500, 0});
    atCentre.net.JoinViaEndedTracks();
    EXPECT_EQ(atCentre.track->GetFigCount(), 2) << "no segment at the via's centre";
    EXPECT_EQ(atCentre.track->GetEndPoint(), (TPoint{500, 0}));
  }
  {
    ViaEndedNet open({510, 0}, false);
    open.net.JoinViaEndedTracks();
    EXPECT_EQ(open.track->GetFlyCount(), 1) << "the other track is connected at neither end";
  }
  {
    ViaEndedNet segmentLast({510, 0}, true, false);
    segmentLast.net.JoinViaEndedTracks();
    EXPECT_EQ(segmentLast.track->GetFlyCount(), 1) << "a flying line after a segment is not touched";
  }
}

}  // namespace
}  // namespace board

#include "board/model/nets/NetClass.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/testing/FillShapeTestContext.h"

namespace board {
namespace {

// A net of two pads joined by one flying line, with a copper polygon and a
// keep-out polygon around (1000000, 500000), in the shared drawing context.
struct PickedNet {
  FillShapeTestContext context;
  TPads pads;
  TSingleNet net;
  TPCBPolygon* copper;
  TPCBPolygon* keepout;

  PickedNet() {
    net.SetNetID(1);
    TElecPad* a = pads.Add({900000, 500000});
    TElecPad* b = pads.Add({1100000, 500000});
    net.AddPad(a);
    net.AddPad(b);
    FlyTrack(net, a, b)->UpdateOutlines();
    TPCBPolygon shape;
    shape.SetLayer(kTopLayer);
    shape.SetPointCount(4);
    shape.GetPoints() = {{950000, 450000}, {1050000, 450000}, {1050000, 550000}, {950000, 550000}};
    shape.UpdateBox();
    copper = net.AddPolygon(&shape, 0);
    shape.SetKeepout(1);
    keepout = net.AddPolygon(&shape, 0);
    net.UpdateOutlines();
  }
  std::size_t PickPolygons(std::uint8_t copperEn, std::uint8_t keepoutEn) {
    context.filter_.SetCopperEn(copperEn);
    context.filter_.SetKeepoutEn(keepoutEn);
    TPCBPlanarSelection selection;
    net.SelectShapesAtPoint(0, {1000000, 500000}, 1, selection, 0);
    std::size_t n = static_cast<std::size_t>(selection.GetPolygonCount());
    copper->SetSelected(0);
    keepout->SetSelected(0);
    return n;
  }
};

TEST(NetSelection, KeepoutsAndCopperByTheirFilterSwitches) {
  PickedNet p;
  EXPECT_EQ(p.PickPolygons(1, 0), 1u);
  EXPECT_EQ(p.PickPolygons(0, 1), 1u);
  EXPECT_EQ(p.PickPolygons(0, 0), 0u);
}

TEST(NetSelection, ConnectionSwitchSelectsWholeTracksOnly) {
  PickedNet p;
  p.context.filter_.SetConnectionEn(1);
  TTrackRefs tracks;
  std::vector<TTrackSeg*> segs;
  std::vector<TElecVia*> vias;
  std::vector<TSigFly*> flies;
  TPadRefs pads;
  TPCBPlanarSelection selection;
  p.net.SelectAtPoint(0, {900000, 500000}, 1, tracks, segs, vias, flies, pads, &selection, 0);
  EXPECT_EQ(tracks.size(), 1u);
  EXPECT_EQ(p.net.GetTrack(0)->GetSelected(), 1);
  EXPECT_TRUE(pads.empty());
  EXPECT_EQ(selection.GetPolygonCount(), 0);
  EXPECT_EQ(p.pads[0]->GetSelected(), 0);
}

TEST(NetSelection, NetWidePassesLeaveShapesAndClearPlanes) {
  PickedNet p;
  const TRect before = p.copper->GetBox();
  p.net.MoveBy(100, 100);
  EXPECT_EQ(p.copper->GetBox(), before) << "MoveBy moves the tracks only";
  p.pads[0]->SetAllPlaneFlags(1);
  p.net.GetTrack(0)->GetFly(0)->SetPlaneConnected(1);
  p.net.ClearPlaneConnections();
  EXPECT_EQ(p.pads[0]->GetPlaneFlag(1), 0);
  EXPECT_EQ(p.net.GetTrack(0)->GetFly(0)->GetPlaneConnected(), 0);
  EXPECT_FALSE(p.net.UsesViaStyle(1));

  p.context.window_.Clear();
  p.context.edges_ = TRect{3000000, 5000000, 4000000, 4000000};
  p.net.Draw(0, 0, 0, 0, 0);
  EXPECT_TRUE(FillShapeTestContext::Drawn(p.context.window_).empty()) << "outside the view nothing is drawn";
}

TEST(NetSelection, WholeNetsByBox) {
  PickedNet p;
  std::vector<TSingleNet*> nets;
  TNetClass::SelectNetByBox(nets, p.net, 1, 1, TRect{0, 1000000, 2000000, 0});
  EXPECT_EQ(p.net.GetSelected(), 1);
  ASSERT_EQ(nets.size(), 1u);
  nets.clear();
  TNetClass::SelectNetByBox(nets, p.net, 1, 1, TRect{0, 10, 10, 0});
  EXPECT_EQ(p.net.GetSelected(), 0);
  EXPECT_TRUE(nets.empty());
}

}  // namespace
}  // namespace board

#include "board/model/tracks/TrackRecord.h"

namespace board {
namespace {

TEST(SingleNet, ConnectPointsForTheRouter) {
  TPads pads;
  TSingleNet net;
  net.SetNetID(1);
  TElecPad* a = pads.Add({0, 0});
  TElecPad* b = pads.Add({100, 0});
  net.AddPad(a);
  net.AddPad(b);
  SegTrack(net, a, b);  // no flying line anywhere

  TPoint p{90, 10};
  EXPECT_EQ(net.FindNearestConnectPoint(p, {}, nullptr, nullptr), b);
  EXPECT_EQ(p, (TPoint{100, 0}));
  p = {90, 10};
  EXPECT_EQ(net.FindNearestConnectPoint(p, {{100, 0}, {0, 0}}, nullptr, nullptr), b)
      << "every pad excluded: the pad at the first excluded point";

  // The end of a flying line numbered 3 of 3: nothing beyond it, and the end pad.
  TTrack* t = FlyTrack(net, a, b);
  TSigFly* fly = t->GetFly(0);
  fly->SetSeqNo(3);
  t->SetFigCount(3);
  TTrackSeg* s1 = t->AppendNewSeg();
  s1->SetSeqNo(1);
  t->AppendNewSeg()->SetSeqNo(2);
  TElecPad* endPad = nullptr;
  EXPECT_EQ(net.GetFigureNextToFlyEnd(fly->GetEndPoint(), fly, endPad), nullptr);
  EXPECT_EQ(endPad, b);
  EXPECT_NE(net.GetFigureNextToFlyEnd(fly->GetStartPoint(), fly, endPad), nullptr);
  EXPECT_EQ(endPad, a);
}

TEST(SingleNet, RecordPadsAndRelinking) {
  TPads pads;
  TSingleNet net;
  net.SetNetID(1);
  TElecPad* a = pads.Add({0, 0});
  TTrackRecord record;
  TTrack* t = net.AddNewTrack();
  t->SetStartPad(a);
  record.AddTrack(t);
  EXPECT_EQ(TSingleNet::FindNearestRecordPad(&record, {5, 5}, a), nullptr) << "only the given pad";

  // The stored end pad is no longer in the net: the end shape is linked instead.
  net.AddPad(a);
  TDataPCBLine line;
  TPCBLine* shape = net.AddLine(&line, 0);
  t->SetEndPadID(9);
  t->SetEndComponentID(9);
  t->SetEndShapeKind(eskLine);
  t->SetEndShapeID(static_cast<std::uint32_t>(shape->GetId()));
  net.RelinkTrack(t);
  EXPECT_EQ(t->GetStartPad(), a);
  EXPECT_EQ(t->GetEndPad(), nullptr);
  EXPECT_EQ(t->GetEndLine(), shape);
}

// Tracks by identifier in a net whose list is in order, has gaps where tracks
// were deleted, has tracks taken back appended at its end, or is reversed: each
// identifier finds the track that holds it, and one no track holds finds none.
TEST(SingleNet, TracksFoundByIdentifierWhereverTheyStand) {
  const std::vector<std::vector<std::int32_t>> orders = {
      {1, 2, 3, 4, 5, 6}, {1, 2, 4, 5, 6}, {1, 2, 4, 5, 6, 3}, {2, 5, 6, 1, 3}, {6, 5, 4, 3, 2, 1}, {9}, {}};
  for (const auto& order : orders) {
    TSingleNet net;
    for (std::int32_t id : order) net.AddNewTrack()->SetTrackID(id);
    for (std::int32_t id = -1; id <= 10; ++id) {
      const TTrack* want = nullptr;
      for (std::int32_t i = 0; i < net.GetTrackCount() && want == nullptr; ++i)
        if (net.GetTrack(i)->GetTrackID() == id) want = net.GetTrack(i);
      EXPECT_EQ(net.FindTrackByID(id), want) << "identifier " << id << " in " << ::testing::PrintToString(order);
    }
  }
}

// A finder of a net's pads answers as the net's own look-up, for a short and a
// long list (twins of one identifier pair: the last listed), negative and unknown
// identifiers, and after the net lost a pad; a track's ends bound through it are
// those the net binds.
TEST(SingleNet, PadFinderAnswersAsTheNetsList) {
  for (const std::int32_t count : {10, 200}) {
    TPads pads;
    TSingleNet net;
    net.SetNetID(1);
    std::vector<TElecPad*> list;
    for (std::int32_t i = 0; i < count; ++i) list.push_back(pads.Add({i, 0}, 1 + i / 3, 1 + i % 3));
    list.push_back(pads.Add({0, 9}, 2, 2));  // a twin of component 2's pad 2, listed last
    net.AddDistinctPads(list);
    const auto same = [&](const TNetPadFinder& finder, const char* when) {
      for (std::int32_t c = -1; c <= count / 3 + 2; ++c)
        for (std::int32_t p = -1; p <= 4; ++p)
          EXPECT_EQ(finder.Find(c, p), net.FindPad(c, p)) << when << ": pad " << c << "." << p << " of " << count;
    };
    const TNetPadFinder finder(net);
    same(finder, "as listed");
    EXPECT_EQ(finder.Find(2, 2), list.back());
    net.RemovePad(list.back());  // the first listed of the twins goes
    same(finder, "one pad removed");

    TTrack* t = FlyTrack(net, list[0], list[5]);
    TTrack copy(kEmptyTrack);
    copy.Assign(t);
    copy.ClearPads();
    RelinkTrackEnds(net, &copy, &finder);
    EXPECT_EQ(copy.GetStartPad(), list[0]);
    EXPECT_EQ(copy.GetEndPad(), list[5]);
  }
}

}  // namespace
}  // namespace board
