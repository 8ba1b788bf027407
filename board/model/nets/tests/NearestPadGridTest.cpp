// The grid's nearest other pad against the walk of the net's list, on lists that
// grow pad by pad as "No Net" grows when weak nets are dissolved: exact and
// rounded ties, pads sharing identifiers, thin and empty boxes, pads beyond the
// box and boxes too wide for faithful distances.

#include "board/model/nets/NearestPadGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/model/nets/tests/NetFixtures.h"

namespace board {
namespace {

class NearestPadGridCases : public ::testing::TestWithParam<TScatter> {};

TEST_P(NearestPadGridCases, FindsThePadTheListWalkFinds) {
  const TScatter& c = GetParam();
  std::mt19937 random(20261213);
  TPads pads;
  for (std::int32_t i = 0; i < c.Count; ++i) {
    const TPoint at = ScatterPoint(c, random);
    // Every seventh pad repeats an earlier pad's identifiers: it never joins that pad.
    const std::int32_t component = i % 7 == 6 ? i / 2 + 1 : i + 1;
    pads.Add(at, component);
  }
  TPadRefs all;
  for (const auto& p : pads.List) all.push_back(p.get());
  TNearestPadGrid grid(all);
  TSingleNet net;
  std::int32_t answered = 0;
  for (TElecPad* pad : all) {
    net.AddDistinctPads(std::span<TElecPad* const>(&pad, 1));
    TElecPad* found = nullptr;
    ASSERT_TRUE(grid.FindNearestOther(net.GetPadList(), pad, found));
    ASSERT_EQ(found, net.FindNearestOtherPad(pad->GetPosition(), pad)) << "pad " << answered;
    ++answered;
  }
  EXPECT_EQ(answered, c.Count);
}

// Lattices of 10,000 units make many exact ties; a lattice of 1,000 with 29 of
// jitter makes distances that differ below a unit and round alike.
INSTANTIATE_TEST_SUITE_P(
    Boards, NearestPadGridCases,
    ::testing::Values(TScatter{"ExactTies", 1500, 10000, 40, 40, 0},
                      TScatter{"RoundedTies", 1500, 1000, 30, 30, 29},
                      TScatter{"Spread", 1500, 1, 50000000, 30000000, 0},
                      TScatter{"ThinLine", 800, 7, 1000000, 0, 0},
                      TScatter{"OnePoint", 40, 1, 0, 0, 0},
                      TScatter{"Clustered", 1500, 1, 2000, 2000, 0}),
    [](const ::testing::TestParamInfo<TScatter>& info) { return info.param.Name; });

TEST(NearestPadGrid, DeclinesWhereDistancesAreNotGeometricOrAPadLiesOutside) {
  TPads pads;
  TElecPad* a = pads.Add({0, 0});
  TElecPad* b = pads.Add({1000, 0});
  TPadRefs list{a, b};
  TNearestPadGrid grid(list);
  TElecPad* found = nullptr;
  ASSERT_TRUE(grid.FindNearestOther(list, b, found));
  EXPECT_EQ(found, a);
  // A pad beyond the box: the net walks its list and finds the same pad as ever.
  TElecPad* far = pads.Add({5000, 0});
  list.push_back(far);
  EXPECT_FALSE(grid.FindNearestOther(list, far, found));
  TSingleNet net;
  net.AddDistinctPads(TPadRefs{a, b});
  TNearestPadGrid netGrid(TPadRefs{a, b});
  net.AddPadAndConnect(far, &netGrid);
  ASSERT_EQ(net.GetTrackCount(), 1);
  EXPECT_EQ(net.GetTrack(0)->GetEndPad(), b);

  // Half the coordinate range across: rounded distances wrap, the grid declines.
  TElecPad* west = pads.Add({-1100000000, 0});
  TElecPad* east = pads.Add({1100000000, 0});
  TNearestPadGrid wide(TPadRefs{west, east});
  EXPECT_FALSE(wide.FindNearestOther(TPadRefs{west, east}, east, found));
  EXPECT_FALSE(TNearestPadGrid(TPadRefs{}).FindNearestOther(TPadRefs{}, a, found));
}

}  // namespace
}  // namespace board
