/*
 * Checks the box grid against a plain loop over the same boxes. One set of random boxes is built
 * into grids of different cell loads, both by copy and by taking over the vector, and random
 * windows are then asked of each grid in ordered and unordered form. The scratch and result
 * vectors are reused from query to query, so anything left over from an earlier query would show
 * up as a wrong answer.
 */
#include "board/model/display/BoxGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace board {
namespace {

bool BoxGridTestMeet(const TRect& a, const TRect& b) {
  // Edges that touch count as meeting, so a box of no size is found by a window on the same point.
  return a.Left <= b.Right && b.Left <= a.Right && a.Bottom <= b.Top && b.Bottom <= a.Top;
}

std::vector<std::int32_t> BoxGridTestBrute(const std::vector<TRect>& boxes, const TRect& window) {
  std::vector<std::int32_t> ids;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (BoxGridTestMeet(boxes[i], window)) ids.push_back(static_cast<std::int32_t>(i));
  return ids;
}

// Boxes small and large, some spanning many cells, some sharing a corner point;
// every query answers what testing each box would, whichever way the grid was
// built and however many boxes a cell holds.
TEST(BoxGrid, QueriesFindWhatTestingEveryBoxFinds) {
  std::mt19937 random(7);
  const auto at = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  std::vector<TRect> boxes;
  for (int i = 0; i < 600; ++i) {
    const std::int32_t x = at(-50000, 50000), y = at(-30000, 30000);
    const std::int32_t w = i % 50 == 0 ? at(20000, 90000) : at(0, 800);
    const std::int32_t h = i % 50 == 0 ? at(20000, 60000) : at(0, 800);
    boxes.push_back({x, y + h, x + w, y});
  }
  boxes.push_back({0, 0, 0, 0});
  boxes.push_back({-50000, 30000, -50000, 30000});
  struct Case {
    const char* Name;
    std::int32_t PerCell;
    bool Moved;
  };
  for (const Case& c : {Case{"four a cell, copied", 4, false}, Case{"four a cell, taken over", 4, true},
                        Case{"one a cell", 1, true}, Case{"all in one cell", 100000, false}}) {
    SCOPED_TRACE(c.Name);
    TBoxGrid grid;
    if (c.Moved) {
      // The temporary gives Build a vector to take over and leaves boxes whole for the comparison.
      grid.Build(std::vector<TRect>(boxes), c.PerCell);
    } else {
      grid.Build(boxes, c.PerCell);
    }
    TBoxGrid::TScratch scratch;
    std::vector<std::int32_t> found;
    for (int q = 0; q < 300; ++q) {
      const std::int32_t x = at(-60000, 60000), y = at(-40000, 40000), w = at(0, q % 3 == 0 ? 30000 : 2000);
      const TRect window{x, y + w, x + w, y};
      grid.Query(window, scratch, found);
      ASSERT_EQ(found, BoxGridTestBrute(boxes, window)) << "query " << q;
      // The unordered query: the same boxes, each once.
      grid.QueryUnordered(window, scratch, found);
      // Sorting gives the ascending order of the plain loop; an id reported twice would still make
      // the lists differ.
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, BoxGridTestBrute(boxes, window)) << "unordered query " << q;
    }
    grid.Query({0, 0, 0, 0}, scratch, found);
    EXPECT_EQ(found, BoxGridTestBrute(boxes, {0, 0, 0, 0}));
  }
}

TEST(BoxGrid, NoBoxesFindsNothing) {
  TBoxGrid grid;
  grid.Build(std::vector<TRect>{});
  TBoxGrid::TScratch scratch;
  // The 5 shows whether a query empties the caller's vector even when it finds nothing.
  std::vector<std::int32_t> found{5};
  grid.Query({-10, 10, 10, -10}, scratch, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace board
