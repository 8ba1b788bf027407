// The indexed steps of a rework against the walks that define them, on pads and
// connections drawn at random over small lattices so that distances tie and
// pads are shared: growing the shortest tree (repeated FindClosestPadPair),
// grouping connections (passes from the last to the first), and choosing the
// track for a pair of pads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/model/nets/ConnectionGroup.h"
#include "board/model/nets/LengthMin_Net.h"
#include "board/model/nets/tests/NetFixtures.h"

namespace board {
namespace {

class ShortestTreeCases : public ::testing::TestWithParam<TScatter> {};

TEST_P(ShortestTreeCases, JoinsThePairsTheWalkJoins) {
  const TScatter& c = GetParam();
  std::mt19937 random(20261214);
  TPads pads;
  TPadRefs list;
  for (std::int32_t i = 0; i < c.Count; ++i) list.push_back(pads.Add(ScatterPoint(c, random)));
  TPadPairs joins;
  TLengthMin_Net::GrowShortestTree(list, joins);

  TPadRefs remaining(list.begin() + 1, list.end());
  TPadRefs tree{list.front()};
  ASSERT_EQ(joins.size(), remaining.size());
  for (std::size_t step = 0; step < joins.size(); ++step) {
    TElecPad* q = nullptr;
    TElecPad* r = nullptr;
    TSingleNet::FindClosestPadPair(&remaining, &tree, 1, q, r);
    ASSERT_EQ(joins[step].first, r) << "step " << step;
    ASSERT_EQ(joins[step].second, q) << "step " << step;
  }
}

// Lattices of 10,000 units tie exactly and often; a lattice of 1,000 with 29 of
// jitter gives distances that round alike; pads may share a place; a box half
// the coordinate range wide is walked rather than gridded.
INSTANTIATE_TEST_SUITE_P(
    Pads, ShortestTreeCases,
    ::testing::Values(TScatter{"ExactTies", 700, 10000, 25, 25, 0},
                      TScatter{"RoundedTies", 700, 1000, 30, 30, 29},
                      TScatter{"SharedPlaces", 400, 10000, 8, 8, 0},
                      TScatter{"Spread", 700, 1, 50000000, 30000000, 0},
                      TScatter{"ThinLine", 300, 7, 1000000, 0, 0},
                      TScatter{"Clusters", 700, 5000000, 3, 3, 3000},
                      TScatter{"TooWide", 60, 1, 2100000000, 1000, 0},
                      TScatter{"Twelve", 12, 10000, 3, 3, 0},
                      TScatter{"TwoPads", 2, 10000, 1, 1, 0},
                      TScatter{"OnePad", 1, 10000, 1, 1, 0}),
    [](const ::testing::TestParamInfo<TScatter>& info) { return info.param.Name; });

// Connections between pads of a small pool; pads of a few components are
// listed twice as separate objects (the same pad to IsSamePad), and some
// connections have no start pad.
struct TRandomConnections {
  TPads Pads;
  TSingleNet Net;
  TTrackRefs Tracks;

  TRandomConnections(std::uint32_t seed, std::int32_t pool, std::int32_t count) {
    std::mt19937 random(seed);
    for (std::int32_t i = 0; i < pool; ++i) Pads.Add({i * 1000, (i % 5) * 1000}, i % 9 == 8 ? i - 1 : i + 1);
    const auto pick = [&] { return Pads[random() % static_cast<std::uint32_t>(pool)]; };
    for (std::int32_t i = 0; i < count; ++i) {
      TTrack* t = Net.AddNewTrack();
      if (random() % 10 != 0) t->SetStartPad(pick());
      t->SetEndPad(pick());
      Tracks.push_back(t);
    }
  }
};

// The grouping as it is defined: passes from the last remaining connection to
// the first, each testing against the group's pads as they are at that moment.
std::vector<TTrackRefs> GroupByPasses(TTrackRefs connections) {
  std::vector<TTrackRefs> groups;
  while (!connections.empty()) {
    TTrackRefs group{connections.front()};
    connections.erase(connections.begin());
    for (bool moved = true; moved;) {
      moved = false;
      for (std::size_t i = connections.size(); i-- > 0;) {
        TPadRefs pads;
        TSingleNet::CollectEndPads(pads, group);
        const TTrack* t = connections[i];
        if (!TSingleNet::IsPadInList(&pads, t->GetStartPad()) && !TSingleNet::IsPadInList(&pads, t->GetEndPad()))
          continue;
        group.push_back(connections[i]);
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
        moved = true;
      }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

TEST(TopologyRework, GroupsAsThePassesDo) {
  // Sparse pools give many groups, dense ones a few long ones taken over many passes.
  const struct {
    std::int32_t Pool, Count;
  } sizes[] = {{200, 60}, {60, 60}, {40, 200}, {5, 30}, {300, 1}, {300, 0}};
  std::uint32_t seed = 7;
  for (const auto& size : sizes) {
    for (std::int32_t round = 0; round < 5; ++round) {
      SCOPED_TRACE(std::to_string(size.Pool) + " pads, " + std::to_string(size.Count) + " connections, seed " +
                   std::to_string(seed));
      TRandomConnections c(seed++, size.Pool, size.Count);
      std::vector<TTrackRefs> groups;
      TLengthMin_Net::GroupConnected(groups, c.Tracks);
      EXPECT_EQ(groups, GroupByPasses(c.Tracks));
    }
  }
  // A chain listed from one end: each pass, walking from the last, reaches only
  // the next link.
  TPads pads;
  TSingleNet net;
  TTrackRefs chain;
  for (std::int32_t i = 0; i < 6; ++i) pads.Add({i * 10, 0});
  for (std::size_t i = 0; i < 5; ++i) chain.push_back(FlyTrack(net, pads[i], pads[i + 1]));
  std::vector<TTrackRefs> groups;
  TLengthMin_Net::GroupConnected(groups, chain);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0], chain);
}

// The choice as it is defined: the first track joining the pair, else the first
// with either pad at an end, else the first.
TTrack* TakeByWalk(TTrackRefs& group, const TElecPad* a, const TElecPad* b) {
  if (group.empty()) return nullptr;
  const auto joins = [&](const TTrack* t) {
    return (a->IsSamePad(t->GetStartPad()) && b->IsSamePad(t->GetEndPad())) ||
           (b->IsSamePad(t->GetStartPad()) && a->IsSamePad(t->GetEndPad()));
  };
  const auto touches = [&](const TTrack* t) {
    return a->IsSamePad(t->GetStartPad()) || a->IsSamePad(t->GetEndPad()) || b->IsSamePad(t->GetStartPad()) ||
           b->IsSamePad(t->GetEndPad());
  };
  auto it = std::find_if(group.begin(), group.end(), joins);
  if (it == group.end()) it = std::find_if(group.begin(), group.end(), touches);
  if (it == group.end()) it = group.begin();
  TTrack* t = *it;
  group.erase(it);
  return t;
}

TEST(TopologyRework, TakesTheTrackTheWalkTakes) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::uint32_t pool = seed % 2 == 0 ? 12 : 40;
    TRandomConnections c(seed, static_cast<std::int32_t>(pool), 80);
    std::mt19937 random(seed);
    TConnectionGroup group(c.Tracks);
    TTrackRefs walked = c.Tracks;
    // Some queries name a pad no connection has.
    TPads strangers;
    strangers.Add({0, 0}, 1000);
    const auto pick = [&]() -> const TElecPad* {
      const std::uint32_t i = random() % (pool + 4);
      return i < pool ? c.Pads[i] : strangers[0];
    };
    for (std::int32_t q = 0; q < 90; ++q) {
      const TElecPad* a = pick();
      const TElecPad* b = pick();
      bool between = false;
      for (const TTrack* t : walked)
        between = between || (a->IsSamePad(t->GetStartPad()) && b->IsSamePad(t->GetEndPad())) ||
                  (b->IsSamePad(t->GetStartPad()) && a->IsSamePad(t->GetEndPad()));
      ASSERT_EQ(group.HasTrackBetween(a, b), between) << "query " << q;
      ASSERT_EQ(group.TakeTrackFor(a, b), TakeByWalk(walked, a, b)) << "query " << q;
      ASSERT_EQ(group.IsEmpty(), walked.empty());
    }
    EXPECT_EQ(group.TakeTrackFor(c.Pads[0], c.Pads[1]), nullptr) << "taken to the last";
  }
}

}  // namespace
}  // namespace board
