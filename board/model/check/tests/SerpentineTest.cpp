/*
 * Checks BuildSerpentine, which turns one straight segment into a chain that steps away from it
 * and back. Each test is a table of segments with the expected result, and a loop that builds the
 * segment, calls the function and compares. The first table covers the corner points of styles 0
 * and 1 and the inputs that give one segment or none; the second covers style 2, where an arc
 * closes the tooth.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/model/check/Serpentine.h"

namespace board {
namespace {

struct TSerpentineCase {
  const char* name;
  TPoint from;
  TPoint to;
  std::int32_t width, height, gap, style, side;
  std::vector<TPoint> points;  // the chain: first start, then every end
};

TEST(Serpentine, MeanderPoints) {
  // A chain leads in by gap, then stands out by height for width. Style 0 repeats every 400 + 800
  // = 1200, so 3000 holds two teeth and the last 600 runs straight. Style 1 slants both flanks,
  // which take up height along the segment too: 400 + 500 + 800 + 500 = 2200, so a length of 2200
  // leaves no tail.
  const std::vector<TSerpentineCase> cases = {
      {"vertical, orthogonal, side 1 stands out to larger x", {0, 0}, {0, 3000}, 800, 500, 400, 0, 1,
       {{0, 0}, {0, 400}, {500, 400}, {500, 1200}, {0, 1200}, {0, 1600}, {500, 1600}, {500, 2400}, {0, 2400},
        {0, 3000}}},
      {"vertical, side 0 stands out to smaller x", {0, 0}, {0, 1500}, 800, 500, 400, 0, 0,
       {{0, 0}, {0, 400}, {-500, 400}, {-500, 1200}, {0, 1200}, {0, 1500}}},
      {"vertical running down", {0, 3000}, {0, 1000}, 800, 500, 400, 0, 1,
       {{0, 3000}, {0, 2600}, {500, 2600}, {500, 1800}, {0, 1800}, {0, 1000}}},
      {"horizontal, side 0 stands out to larger y", {0, 0}, {1500, 0}, 800, 500, 400, 0, 0,
       {{0, 0}, {400, 0}, {400, 500}, {1200, 500}, {1200, 0}, {1500, 0}}},
      {"horizontal, side 1 stands out to smaller y", {0, 0}, {1500, 0}, 800, 500, 400, 0, 1,
       {{0, 0}, {400, 0}, {400, -500}, {1200, -500}, {1200, 0}, {1500, 0}}},
      {"diagonal style, exact fit ends on the segment's end", {0, 0}, {0, 2200}, 800, 500, 400, 1, 1,
       {{0, 0}, {0, 400}, {500, 900}, {500, 1700}, {0, 2200}}},
      {"horizontal diagonal style running left", {3000, 0}, {0, 0}, 800, 500, 400, 1, 0,
       {{3000, 0}, {2600, 0}, {2100, 500}, {1300, 500}, {800, 0}, {0, 0}}},
      {"shorter than one period: one segment equal to it", {0, 0}, {0, 1000}, 800, 500, 400, 0, 1,
       {{0, 0}, {0, 1000}}},
      {"diagonal segment: nothing", {0, 0}, {1000, 1000}, 800, 500, 400, 0, 1, {}},
      {"period of zero: nothing instead of an endless walk", {0, 0}, {0, 3000}, 0, 0, 0, 0, 1, {}},
  };
  for (const auto& c : cases) {
    TTrackSeg seg;
    seg.SetStartPoint(c.from);
    seg.SetEndPoint(c.to);
    seg.SetWidth(120000);
    seg.SetLayer(2);
    seg.SetSeqNo(5);
    auto out = BuildSerpentine(seg, c.width, c.height, c.gap, c.style, c.side);
    std::vector<TPoint> points;
    for (std::size_t k = 0; k < out.size(); ++k) {
      // Only the first start is collected; each later start must equal the end before it, so a
      // broken chain fails here. An empty result leaves points empty, as the rows with {} expect.
      if (k == 0) points.push_back(out[k]->GetStartPoint());
      else EXPECT_EQ(out[k]->GetStartPoint(), out[k - 1]->GetEndPoint()) << c.name;
      points.push_back(out[k]->GetEndPoint());
      // Pieces are numbered on from the source segment's own number: 5, 6, 7.
      EXPECT_EQ(out[k]->GetSeqNo(), 5 + static_cast<std::int32_t>(k)) << c.name;
      EXPECT_EQ(out[k]->GetWidth(), 120000) << c.name;
      EXPECT_EQ(out[k]->GetLayer(), 2) << c.name;
      EXPECT_EQ(out[k]->GetIsArc(), 0) << c.name;
    }
    EXPECT_EQ(points, c.points) << c.name;
  }
}

struct TArcCase {
  const char* name;
  TPoint from;
  TPoint to;
  std::int32_t side;
  TPoint topStart, topEnd, centre;
  std::uint8_t direction;
};

TEST(Serpentine, HalfCircleTops) {
  const std::vector<TArcCase> cases = {
      {"horizontal side 1", {0, 0}, {1200, 0}, 1, {400, -500}, {1200, -500}, {800, -500}, 0},
      {"horizontal side 0", {0, 0}, {1200, 0}, 0, {400, 500}, {1200, 500}, {800, 500}, 1},
      {"vertical side 1", {0, 0}, {0, 1200}, 1, {500, 400}, {500, 1200}, {500, 800}, 1},
  };
  for (const auto& c : cases) {
    TTrackSeg seg;
    seg.SetStartPoint(c.from);
    seg.SetEndPoint(c.to);
    // Length 1200 is exactly gap 400 plus width 800, so one tooth fits with no tail: lead-in, leg
    // out, arc, leg back. The arc is piece 2 and its radius is half the width.
    auto out = BuildSerpentine(seg, 800, 500, 400, 2, c.side);
    ASSERT_EQ(out.size(), 4u) << c.name;
    for (std::size_t k = 0; k < out.size(); ++k) EXPECT_EQ(out[k]->GetIsArc(), k == 2 ? 1 : 0) << c.name;
    const TTrackSeg& top = *out[2];
    EXPECT_EQ(top.GetStartPoint(), c.topStart) << c.name;
    EXPECT_EQ(top.GetEndPoint(), c.topEnd) << c.name;
    EXPECT_EQ(top.GetArcCenter(), c.centre) << c.name;
    EXPECT_EQ(top.GetRadius(), 400) << c.name;
    EXPECT_EQ(top.GetArcDirection(), c.direction) << c.name;
    EXPECT_EQ(out[3]->GetEndPoint(), c.to) << c.name;
  }
}

}  // namespace
}  // namespace board
