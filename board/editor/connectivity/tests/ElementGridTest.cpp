// The grid of element boxes finds exactly the boxes that touch a search box, each
// once, within the asked number range: checked against a walk of every box on
// random lists mixing the kinds the grid files apart (small, long level, long
// upright, large both ways, points and lines of no width).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "board/editor/connectivity/ElementGrid.h"

namespace board {
namespace {

TRect Box(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  return {std::min(x0, x1), std::max(y0, y1), std::max(x0, x1), std::min(y0, y1)};
}

TEST(ElementGrid, FindsEveryTouchingBoxOnce) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto pick = [&](std::int32_t low, std::int32_t high) {
      return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    // A coarse lattice, so that boxes and searches meet exactly at their edges.
    constexpr std::int32_t kSpan = 3000, kStep = 1000;
    const auto random_box = [&](std::int32_t kind) {
      const std::int32_t x = pick(0, kSpan), y = pick(0, kSpan);
      switch (kind) {
        case 0: return Box(x, y, pick(0, kSpan), y + pick(0, 3));    // level, up to the whole width
        case 1: return Box(x, y, x + pick(0, 3), pick(0, kSpan));    // upright
        case 2: return Box(x, y, pick(0, kSpan), pick(0, kSpan));    // large both ways
        case 3: return Box(x, y, x, y);                              // a point
        default: return Box(x, y, std::min(x + pick(0, 60), kSpan), std::min(y + pick(0, 60), kSpan));
      }
    };
    std::vector<TRect> boxes;
    for (std::int32_t i = 0; i < 4000; ++i) boxes.push_back(random_box(pick(0, 30)));
    TRect area = boxes.front();
    for (const TRect& b : boxes)
      area = {std::min(area.Left, b.Left), std::max(area.Top, b.Top), std::max(area.Right, b.Right),
              std::min(area.Bottom, b.Bottom)};
    TElementGrid grid;
    grid.Build(boxes, area);
    for (std::int32_t q = 0; q < 600; ++q) {
      // Searches of every kind, some reaching past the area.
      TRect search = random_box(pick(0, 6));
      if (q % 5 == 0) search = Box(search.Left - kStep, search.Bottom - kStep, search.Right, search.Top);
      const std::int32_t begin = q % 3 == 0 ? pick(0, 4000) : 0;
      const std::int32_t end = q % 3 == 0 ? pick(begin, 4000) : 4000;
      std::vector<std::int32_t> expected;
      for (std::int32_t i = begin; i < end; ++i)
        if (pour::BoxesTouch(boxes[static_cast<std::size_t>(i)], search)) expected.push_back(i);
      std::vector<std::int32_t> found;
      EXPECT_TRUE(grid.Visit(search, begin, end, [&](std::int32_t i) {
        found.push_back(i);
        return false;
      }));
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, expected) << "search " << q;
      // Stopping at the first box found.
      std::int32_t calls = 0;
      EXPECT_EQ(grid.Visit(search, begin, end, [&](std::int32_t) { return ++calls, true; }), expected.empty());
      EXPECT_EQ(calls, expected.empty() ? 0 : 1);
    }
  }
}

TEST(ElementGrid, EmptyAndSingleBox) {
  TElementGrid grid;
  const std::vector<TRect> none;
  grid.Build(none, TRect{0, 0, 0, 0});
  EXPECT_TRUE(grid.Visit(TRect{0, 10, 10, 0}, 0, 0, [](std::int32_t) { return true; }));
  const std::vector<TRect> one{TRect{5, 5, 5, 5}};
  grid.Build(one, one.front());
  EXPECT_FALSE(grid.Visit(TRect{0, 10, 10, 0}, 0, 1, [](std::int32_t) { return true; }));
  EXPECT_TRUE(grid.Visit(TRect{6, 10, 10, 6}, 0, 1, [](std::int32_t) { return true; }));
}

}  // namespace
}  // namespace board
