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

struct TGridCase {
  std::string Name;
  std::int32_t Count;
  std::int32_t Lattice;  // positions are multiples of it
  std::int32_t Width;    // in lattice steps
  std::int32_t Height;
  std::int32_t Jitter;   // added to each coordinate, 0 .. Jitter
};

class NearestPadGridCases : public ::testing::TestWithParam<TGridCase> {};

TEST_P(NearestPadGridCases, FindsThePadTheListWalkFinds) {
  const TGridCase& c = GetParam();
  std::mt19937 random(20261213);
  TPads pads;
  for (std::int32_t i = 0; i < c.Count; ++i) {
    const std::int32_t x = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(c.Width + 1)) * c.Lattice;
    const std::int32_t y = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(c.Height + 1)) * c.Lattice;
    const auto jitter = [&] { return c.Jitter == 0 ? 0 : static_cast<std::int32_t>(random() % (c.Jitter + 1)); };
    // Every seventh pad repeats an earlier pad's identifiers: it never joins that pad.
    const std::int32_t component = i % 7 == 6 ? i / 2 + 1 : i + 1;
    pads.Add({x + jitter(), y + jitter()}, component);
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
    ::testing::Values(TGridCase{"ExactTies", 1500, 10000, 40, 40, 0},
                      TGridCase{"RoundedTies", 1500, 1000, 30, 30, 29},
                      TGridCase{"Spread", 1500, 1, 50000000, 30000000, 0},
                      TGridCase{"ThinLine", 800, 7, 1000000, 0, 0},
                      TGridCase{"OnePoint", 40, 1, 0, 0, 0},
                      TGridCase{"Clustered", 1500, 1, 2000, 2000, 0}),
    [](const ::testing::TestParamInfo<TGridCase>& info) { return info.param.Name; });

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
