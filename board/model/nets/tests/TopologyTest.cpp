#include "board/model/nets/LengthMin_Net.h"

#include <gtest/gtest.h>

#include "board/model/nets/NetSystem.h"
#include "board/model/nets/tests/NetFixtures.h"
#include "board/model/rules/RoutingRules.h"

namespace board {
namespace {

// A net of identifier 1 holding pads at the given points, built through the
// net class's driver with the given topology (-1: no topology rule).
struct Built {
  TPads pads;
  TNetSystem system;
  TSingleNet* net;
  TRouteTopology rule;

  Built(std::initializer_list<TPoint> points, std::int32_t topology) {
    net = system.AddNewNet();
    for (TPoint p : points) net->AddPad(pads.Add(p));
    if (topology >= 0) {
      rule.SetTopology(static_cast<std::uint8_t>(topology));
      net->SetRouteTopology(&rule);
    }
  }
  std::string Apply() {
    system.ApplyTopologies();
    return Connections(*net);
  }
};

TEST(Topology, FirstBuilds) {
  struct Case {
    const char* name;
    std::int32_t topology;
    std::initializer_list<TPoint> pads;
    const char* connections;
  } cases[] = {
      {"daisy without rule", -1, {{0, 10}, {5, 10}, {20, 10}}, "20,10>5,10 5,10>0,10"},
      {"daisy simple", 3, {{0, 10}, {5, 10}, {20, 10}}, "20,10>5,10 5,10>0,10"},
      {"daisy mid-driven", 4, {{0, 10}, {5, 10}, {20, 10}}, "20,10>5,10 5,10>0,10"},
      {"daisy balanced", 5, {{0, 10}, {5, 10}, {20, 10}}, "20,10>5,10 5,10>0,10"},
      {"shortest", 0, {{0, 0}, {10, 0}, {0, 10}}, "0,0>0,10 10,0>0,10"},
      {"horizontal", 1, {{0, 0}, {0, 100}, {0, 200}}, "0,100>0,0 0,200>0,100"},
      {"vertical", 2, {{0, 0}, {100, 0}, {200, 0}}, "100,0>0,0 200,0>100,0"},
      {"starburst of two", 6, {{0, 0}, {100, 0}}, "100,0>0,0"},
      {"starburst", 6, {{0, 0}, {100, 0}, {50, 0}, {50, 90}}, "0,0>50,0 100,0>50,0 50,90>50,0"},
      {"one pad", 0, {{0, 0}}, ""},
      {"unknown kind", 9, {{0, 0}, {1, 0}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Built b(c.pads, c.topology);
    EXPECT_EQ(b.Apply(), c.connections);
  }
}

TEST(Topology, FirstBuildNumbersTracksAndReordersPads) {
  Built shortest({{0, 0}, {10, 0}, {0, 10}}, 0);
  shortest.Apply();
  EXPECT_EQ(shortest.net->GetPad(0)->GetPosition(), (TPoint{0, 10})) << "the root comes first";
  for (std::int32_t i = 0; i < shortest.net->GetTrackCount(); ++i)
    EXPECT_EQ(shortest.net->GetTrack(i)->GetTrackID(), i + 1);
  EXPECT_EQ(shortest.net->GetLastTrackID(), 2);

  Built daisy({{0, 10}, {5, 10}, {20, 10}}, 3);
  daisy.Apply();
  EXPECT_EQ(daisy.net->GetPad(0)->GetPosition(), (TPoint{20, 10}));
  const TSigFly* fly = daisy.net->GetTrack(0)->GetFly(0);
  EXPECT_EQ(fly->GetStartPoint(), (TPoint{20, 10}));
  EXPECT_EQ(fly->GetEndPoint(), (TPoint{5, 10}));

  Built noNet({{0, 0}, {1, 0}}, 0);
  noNet.system.FindNetByID(0)->AddPad(noNet.pads.Add({5, 5}));
  noNet.system.FindNetByID(0)->AddPad(noNet.pads.Add({6, 5}));
  noNet.Apply();
  EXPECT_EQ(noNet.system.FindNetByID(0)->GetTrackCount(), 0);
}

TEST(Topology, StripsTakeEveryPad) {
  // Five pads within 50 mil across and 3 units along: the strip height rounds to
  // 0 (3 div 5), so all strips start and end at y = 0; the pads above must still
  // land in the last strip and be connected.
  Built rows({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}}, 1);
  rows.Apply();
  EXPECT_EQ(rows.net->GetTrackCount(), 4);
  TTrackRefs tracks = rows.net->TrackRefs();
  for (std::int32_t i = 1; i < rows.net->GetPadCount(); ++i)
    EXPECT_TRUE(TSingleNet::ArePadsConnected(rows.net->GetPad(0), rows.net->GetPad(i), &tracks)) << i;

  TPads pads;
  TPadRefs list{pads.Add({0, 0}), pads.Add({0, 100}), pads.Add({0, 200})};
  TPadStrips strips;
  TLengthMin_Net::SplitIntoRows(list, strips);
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_TRUE(list.empty());
}

// A net with tracks already: rework.
TEST(Topology, ReworkJoinsLoosePadsAndKeepsRoutedTracks) {
  Built b({{0, 0}, {100, 0}, {300, 0}}, 0);
  SegTrack(*b.net, b.pads[0], b.pads[1]);
  EXPECT_EQ(b.Apply(), "0,0>100,0 300,0>100,0");
  EXPECT_EQ(b.net->GetTrack(0)->GetSegCount(), 1);
  EXPECT_EQ(b.net->GetTrack(1)->GetTrackID(), 2);
}

TEST(Topology, ReworkOfATriangleFollowsTheTree) {
  Built b({{0, 100}, {100, 100}, {0, 0}}, 0);
  FlyTrack(*b.net, b.pads[0], b.pads[1]);
  FlyTrack(*b.net, b.pads[1], b.pads[2]);
  FlyTrack(*b.net, b.pads[2], b.pads[0]);
  // The tree grows from the top-left pad (0, 100): (100, 100) and (0, 0) join it
  // through the first and third tracks; the second keeps its old ends.
  EXPECT_EQ(b.Apply(), "100,100>0,100 100,100>0,0 0,0>0,100");
}

TEST(Topology, ReworkOfADaisyGroupThatSharesNoPairStays) {
  Built b({{0, 100}, {10, 100}, {20, 100}, {30, 100}}, 3);
  FlyTrack(*b.net, b.pads[0], b.pads[2]);
  FlyTrack(*b.net, b.pads[2], b.pads[1]);
  FlyTrack(*b.net, b.pads[1], b.pads[3]);
  // Chain (0,100) (10,100) (20,100) (30,100): the pair (10, 20) is joined.
  EXPECT_EQ(b.Apply(), "30,100>20,100 20,100>10,100 10,100>0,100");

  Built apart({{0, 100}, {10, 100}, {20, 100}, {30, 100}}, 3);
  FlyTrack(*apart.net, apart.pads[0], apart.pads[2]);
  FlyTrack(*apart.net, apart.pads[1], apart.pads[3]);
  FlyTrack(*apart.net, apart.pads[0], apart.pads[3]);
  // No pair of the chain is joined by a track: the group stays as it is.
  EXPECT_EQ(apart.Apply(), "0,100>20,100 10,100>30,100 0,100>30,100");
}

TEST(Topology, TwoLoosePadsAreJoinedToTheConnectedPads) {
  // The pair gets one connection between its pads and one from its second pad to
  // the nearest connected pad, so it does not stay an island of its own.
  Built b({{0, 0}, {10, 0}, {500, 0}, {520, 0}}, 0);
  FlyTrack(*b.net, b.pads[0], b.pads[1]);
  EXPECT_EQ(b.Apply(), "0,0>10,0 500,0>520,0 520,0>10,0");
  TTrackRefs tracks = b.net->TrackRefs();
  EXPECT_TRUE(TSingleNet::ArePadsConnected(b.pads[0], b.pads[3], &tracks));
}

// A board of several nets, each with its own topology, built a second time:
// the connections of the first build are bare, so each net's group of them is
// re-pointed by its topology (a tree for "Shortest", the hub first for
// "Starburst", strips joined from the lower to the upper one); each track keeps
// its place and identifier, and the routed track keeps its figures.
TEST(Topology, ASecondBuildRepointsTheConnectionsOfTheFirst) {
  TPads pads;
  TNetSystem system;
  TRouteTopology rules[4];
  const struct {
    std::int32_t Topology;  // -1: no rule
    std::initializer_list<TPoint> Pads;
    const char* Once;
    const char* Twice;
  } nets[] = {
      {0, {{0, 0}, {10, 0}, {0, 10}, {20, 0}}, "0,0>0,10 10,0>0,10 20,0>0,10", "0,0>0,10 10,0>0,0 20,0>10,0"},
      {6, {{0, 0}, {100, 0}, {50, 0}, {50, 90}}, "0,0>50,0 100,0>50,0 50,90>50,0",
       "50,0>0,0 50,0>100,0 50,0>50,90"},
      {1, {{0, 0}, {0, 100}, {0, 200}}, "0,100>0,0 0,200>0,100", "0,0>0,100 0,100>0,200"},
      {2, {{0, 0}, {100, 0}, {200, 0}}, "100,0>0,0 200,0>100,0", "0,0>100,0 100,0>200,0"},
      {-1, {{0, 10}, {5, 10}, {20, 10}}, "20,10>5,10 5,10>0,10", "20,10>5,10 5,10>0,10"},
      {0, {{0, 0}, {100, 0}, {300, 0}}, "0,0>100,0 300,0>100,0", "0,0>100,0 300,0>100,0"},
  };
  std::vector<TSingleNet*> built;
  std::size_t rule = 0;
  for (const auto& n : nets) {
    TSingleNet* net = system.AddNewNet();
    for (TPoint p : n.Pads) net->AddPad(pads.Add(p));
    if (n.Topology >= 0) {
      TRouteTopology* r = n.Topology == 0 ? &rules[0] : &rules[++rule];
      r->SetTopology(static_cast<std::uint8_t>(n.Topology));
      net->SetRouteTopology(r);
    }
    built.push_back(net);
  }
  // The last net's first two pads are routed: its rework joins only the loose pad.
  SegTrack(*built.back(), built.back()->GetPad(0), built.back()->GetPad(1));

  system.ApplyTopologies();
  for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(Connections(*built[i]), nets[i].Once) << "net " << i;
  system.ApplyTopologies();
  for (std::size_t i = 0; i < built.size(); ++i) {
    SCOPED_TRACE("net " + std::to_string(i));
    const TSingleNet& net = *built[i];
    EXPECT_EQ(Connections(net), nets[i].Twice);
    EXPECT_EQ(net.GetLastTrackID(), net.GetTrackCount());
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack* track = net.GetTrack(t);
      EXPECT_EQ(track->GetTrackID(), t + 1);
      EXPECT_EQ(track->GetNetID(), net.GetNetID());
      if (track->GetSegCount() != 0) continue;
      ASSERT_EQ(track->GetFlyCount(), 1);
      EXPECT_EQ(track->GetFly(0)->GetStartPoint(), track->GetStartPad()->GetPosition());
      EXPECT_EQ(track->GetFly(0)->GetEndPoint(), track->GetEndPad()->GetPosition());
    }
  }
  EXPECT_EQ(built.back()->GetTrack(0)->GetSegCount(), 1);
  // The tree's root stays the net's first pad; the daisy chain keeps its order.
  EXPECT_EQ(built[0]->GetPad(0)->GetPosition(), (TPoint{0, 10}));
  EXPECT_EQ(built[4]->GetPad(0)->GetPosition(), (TPoint{20, 10}));
  // A third build changes nothing more.
  std::vector<std::string> twice;
  for (const TSingleNet* net : built) twice.push_back(Connections(*net));
  system.ApplyTopologies();
  for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(Connections(*built[i]), twice[i]) << "net " << i;
}

TEST(Topology, StarburstJoinsLoosePadsToTheBusiestPad) {
  Built b({{0, 0}, {10, 0}, {20, 0}, {500, 0}, {600, 0}}, 6);
  SegTrack(*b.net, b.pads[0], b.pads[1]);
  SegTrack(*b.net, b.pads[1], b.pads[2]);
  EXPECT_EQ(b.Apply(), "0,0>10,0 10,0>20,0 10,0>500,0 10,0>600,0");
}

}  // namespace
}  // namespace board
