// On generated nets of routed trees with some rings: the chains are exactly the
// groups of tracks strung through pads that hold two track ends, and each chain
// end's kind agrees with the number of track ends at its pad. Both are counted
// here from the tracks alone.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <numeric>
#include <random>

#include "board/editor/connectivity/tests/ConnectivityFixtures.h"

namespace board {
namespace {

std::int32_t Find(std::vector<std::int32_t>& parent, std::int32_t i) {
  while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)] =
      parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
  return i;
}

struct Generated {
  NetBoard Board;
  std::vector<TElecPad*> Pads;
  std::vector<TTrack*> Tracks;
  std::vector<std::pair<std::size_t, std::size_t>> Ends;  // pad indices of each track

  Generated(std::uint32_t seed, std::int32_t padCount, std::int32_t rings) {
    std::mt19937 random(seed);
    for (std::int32_t i = 0; i < padCount; ++i) Pads.push_back(Board.Pad(At(3 * (i % 40), 3 * (i / 40))));
    const auto connect = [&](std::size_t from, std::size_t to) {
      const TPoint a = Pads[from]->GetPosition();
      const TPoint b = Pads[to]->GetPosition();
      const TPoint mid{a.X / 2 + b.X / 2 + 10000, a.Y / 2 + b.Y / 2 + 10000};
      const std::int32_t layer = random() % 2 == 0 ? 1 : 48;
      std::vector<Fig> figures{{'S', a, mid, layer}};
      figures.push_back(random() % 4 == 0 ? Fig{'F', mid, b} : Fig{'S', mid, b, layer});
      Tracks.push_back(Board.Track(Pads[from], Pads[to], figures));
      Ends.emplace_back(from, to);
    };
    // A random tree leaning towards long strings of pass-through pads.
    for (std::size_t k = 1; k < Pads.size(); ++k) connect(random() % 3 == 0 ? random() % k : k - 1, k);
    for (std::int32_t r = 0; r < rings; ++r) connect(random() % Pads.size(), random() % Pads.size());
  }
};

TEST(ChainProperty, ChainsAreTheStringsThroughPassThroughPads) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    Generated g(seed, 300, 12);
    std::vector<std::int32_t> degree(g.Pads.size(), 0);
    for (const auto& [from, to] : g.Ends) {
      ++degree[from];
      ++degree[to];
    }
    // Tracks meeting at a pad of two track ends belong together.
    std::vector<std::int32_t> parent(g.Tracks.size());
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<std::int32_t> firstAt(g.Pads.size(), -1);
    for (std::size_t t = 0; t < g.Ends.size(); ++t) {
      for (std::size_t pad : {g.Ends[t].first, g.Ends[t].second}) {
        if (degree[pad] != 2) continue;
        if (firstAt[pad] < 0) firstAt[pad] = static_cast<std::int32_t>(t);
        else parent[static_cast<std::size_t>(Find(parent, static_cast<std::int32_t>(t)))] = Find(parent, firstAt[pad]);
      }
    }

    Prepared run(g.Board.Net);
    std::map<const TTrack*, std::size_t> index;
    for (std::size_t t = 0; t < g.Tracks.size(); ++t) index[g.Tracks[t]] = t;
    std::map<const TTrack*, const TChain*> chainOf;
    const TChainSystem& s = run.Chains;
    for (const TChainList* list : {&s.GetOpenList(), &s.GetPartlyList(), &s.GetFlyList(), &s.GetClosedList(),
                                   &s.GetCompleteList(), &s.GetDanglingList(), &s.GetWaitingList(),
                                   &s.GetDoublePassList()}) {
      for (const auto& chain : *list) {
        for (const TTrack* t : chain->GetTracks()) {
          EXPECT_EQ(chainOf.count(t), 0u) << "a track in two chains";
          chainOf[t] = chain.get();
        }
        for (const TChainEnd* end : {&chain->GetStart(), &chain->GetEnd()}) {
          const std::size_t pad = static_cast<std::size_t>(end->PartnerA - 1);
          ASSERT_LT(pad, g.Pads.size());
          const std::int32_t d = degree[pad];
          const std::uint8_t expected = d == 1 ? cekLeafPad : d == 2 ? cekPassPad : cekArrowJunctionPad;
          EXPECT_EQ(end->Kind, expected);
          EXPECT_EQ(g.Pads[pad]->GetJoinCount(), d > 2 ? -d : d);
        }
      }
    }
    EXPECT_TRUE(s.GetWaitingList().empty());
    EXPECT_TRUE(s.GetDoublePassList().empty());
    ASSERT_EQ(chainOf.size(), g.Tracks.size());
    // Same chain exactly when the same group.
    std::map<std::int32_t, const TChain*> chainOfGroup;
    std::map<const TChain*, std::int32_t> groupOfChain;
    for (std::size_t t = 0; t < g.Tracks.size(); ++t) {
      const std::int32_t group = Find(parent, static_cast<std::int32_t>(t));
      const TChain* chain = chainOf[g.Tracks[t]];
      EXPECT_EQ(chainOfGroup.emplace(group, chain).first->second, chain);
      EXPECT_EQ(groupOfChain.emplace(chain, group).first->second, group);
    }
  }
}

TEST(ChainProperty, LongStringsJoinInTime) {
  // One string of pass-through pads, its tracks listed in random order.
  constexpr std::int32_t kPads = 20000;
  NetBoard board;
  std::vector<TElecPad*> pads;
  const auto place = [](std::int32_t i) { return At(i % 1000, i / 1000); };
  for (std::int32_t i = 0; i < kPads; ++i) pads.push_back(board.Pad(place(i)));
  std::vector<std::int32_t> order(kPads - 1);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (std::int32_t i : order)
    board.Track(pads[static_cast<std::size_t>(i)], pads[static_cast<std::size_t>(i) + 1],
                {{'S', place(i), place(i + 1)}});
  // Processor time of this thread: a loaded machine stretches the wall clock, not
  // the work a square-time join would add.
  const auto threadSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  const double start = threadSeconds();
  Prepared run(board.Net);
  const double seconds = threadSeconds() - start;
  ASSERT_EQ(run.Chains.GetCompleteList().size(), 1u);
  EXPECT_EQ(run.Chains.GetCompleteList()[0]->GetTrackCount(), kPads - 1);
  RecordProperty("seconds", std::to_string(seconds));
  EXPECT_LT(seconds, 2.0);
}

}  // namespace
}  // namespace board
