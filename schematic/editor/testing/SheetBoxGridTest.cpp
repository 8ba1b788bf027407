/*
 * Compares the window queries of TSheetBoxGrid with a brute-force scan that tests one box after
 * another. The first test makes random and extreme boxes, then puts the same windows to a freshly
 * made grid and to one built again over other data. The id lists must match element by element, so
 * order and repeats count too. The second test covers grids with no boxes and with all boxes on
 * one point.
 */
#include "schematic/editor/canvas/SheetBoxGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace schematic {
namespace {

// Rectangles are closed: a box that shares just an edge or a corner with the window counts as
// found. Ids are positions in `boxes`, ascending, and the comparison with Query's result relies on
// that order.
std::vector<std::int32_t> SheetGridPlainScan(const std::vector<TRect>& boxes, const TRect& window) {
  std::vector<std::int32_t> ids;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const TRect& b = boxes[i];
    if (b.Left <= window.Right && window.Left <= b.Right && b.Bottom <= window.Top && window.Bottom <= b.Top)
      ids.push_back(static_cast<std::int32_t>(i));
  }
  return ids;
}

// Points, short segments' boxes, a few boxes over most of the sheet (kept apart
// from the cells) and boxes at the int32 limits; questions inside, across, at
// the edge of and wholly outside the boxes' extent, small and huge. Every answer
// is what testing each box finds, at either density and after a rebuild.
TEST(SheetBoxGrid, AnswersWhatAPlainScanFinds) {
  std::mt19937 random(11);
  const auto at = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  std::vector<TRect> boxes;
  for (int i = 0; i < 800; ++i) {
    const std::int32_t x = at(-2000000, 2000000), y = at(-1500000, 1500000);
    const bool large = i % 97 == 0;
    const std::int32_t w = i % 3 == 0 ? 0 : at(0, large ? 3000000 : 20000);
    const std::int32_t h = i % 5 == 0 ? 0 : at(0, large ? 2500000 : 20000);
    boxes.push_back({x, y + h, x + w, y});
  }
  // Two equal boxes, ids 800 and 801: a window over the origin must report both.
  boxes.push_back({0, 0, 0, 0});
  boxes.push_back({0, 0, 0, 0});
  std::vector<TRect> withLimits = boxes;
  // These two stretch the extent from INT32_MIN to INT32_MAX, a width of 4294967295 that an int32
  // cannot hold.
  withLimits.push_back({INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
  withLimits.push_back({INT32_MAX - 5, INT32_MAX, INT32_MAX, INT32_MAX - 5});
  std::vector<TRect> windows;
  for (int q = 0; q < 400; ++q) {
    const std::int32_t x = at(-2600000, 2600000), y = at(-2000000, 2000000);
    const std::int32_t w = at(0, q % 4 == 0 ? 1500000 : 30000), h = q % 7 == 0 ? 0 : at(0, 30000);
    windows.push_back({x, y + h, x + w, y});
  }
  windows.push_back({0, 0, 0, 0});
  windows.push_back({INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN});
  windows.push_back({INT32_MIN, INT32_MIN + 1, INT32_MIN + 1, INT32_MIN});
  windows.push_back({3000000, 3000010, 3000010, 3000000});

  std::vector<std::int32_t> found;
  for (const std::vector<TRect>* set : {&boxes, &withLimits})
    for (const std::int32_t cellsPerBox : {1, 2, 50}) {
      SCOPED_TRACE(::testing::Message() << set->size() << " boxes, " << cellsPerBox << " cells a box");
      const TSheetBoxGrid made(*set, cellsPerBox);
      // Built over ten boxes and queried once, so that Build has earlier contents to replace;
      // leftovers could show up as wrong ids below.
      TSheetBoxGrid rebuilt(std::vector<TRect>(set->begin(), set->begin() + 10), cellsPerBox);
      rebuilt.Query(windows[0], found);
      rebuilt.Build(*set, cellsPerBox);
      for (const TSheetBoxGrid* grid : {&made, static_cast<const TSheetBoxGrid*>(&rebuilt)})
        for (std::size_t q = 0; q < windows.size(); ++q) {
          grid->Query(windows[q], found);
          ASSERT_EQ(found, SheetGridPlainScan(*set, windows[q])) << "question " << q;
        }
    }
}

TEST(SheetBoxGrid, EmptyAndSinglePointGrids) {
  // The 7 makes sure that Query empties the caller's vector even when it finds nothing.
  std::vector<std::int32_t> found{7};
  TSheetBoxGrid empty;
  empty.Query({-10, 10, 10, -10}, found);
  EXPECT_TRUE(found.empty());
  empty.Build({});
  empty.Query({-10, 10, 10, -10}, found);
  EXPECT_TRUE(found.empty());

  const TSheetBoxGrid points({{5, 5, 5, 5}, {5, 5, 5, 5}});
  points.Query({5, 5, 5, 5}, found);
  EXPECT_EQ(found, (std::vector<std::int32_t>{0, 1}));
  points.Query({6, 6, 6, 6}, found);
  EXPECT_TRUE(found.empty());
  // Covers y 5 but ends at x 4, one short of the points.
  points.Query({0, 10, 4, 0}, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace schematic
