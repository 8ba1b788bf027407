// Keep-out line merging: overlapping equal lines join, a narrower line on a
// wider one is absorbed, lines apart stay apart.
#include <gtest/gtest.h>

#include "board/model/document/KeepOutLines.h"
#include "board/model/shapes/PCBLine.h"

namespace board {
namespace {

// Every line gets layer 73, so a layer difference can never be what keeps two lines apart in these
// tests.
std::unique_ptr<TPCBLine> Line(TPoint a, TPoint b, std::int32_t width) {
  auto line = std::make_unique<TPCBLine>();
  line->SetLayer(73);
  line->SetStartPoint(a);
  line->SetEndPoint(b);
  line->SetWidth(width);
  return line;
}

TEST(KeepOutLines, MergeOverlapsAndAbsorbNarrowLines) {
  std::vector<std::unique_ptr<TPCBLine>> lines;
  lines.push_back(Line({0, 0}, {600000, 0}, 10000));
  lines.push_back(Line({400000, 0}, {1000000, 0}, 10000));
  // The narrow line comes before the wide one in the list, so it must also be absorbed by a line
  // that follows it.
  lines.push_back(Line({100000, 500000}, {200000, 500000}, 5000));  // on the wide line below
  lines.push_back(Line({0, 500000}, {900000, 500000}, 20000));
  lines.push_back(Line({0, 900000}, {100000, 900000}, 10000));  // apart
  MergeKeepOutLines(lines);
  // Five lines less one join and one absorption leave three.
  ASSERT_EQ(lines.size(), 3u);
  bool spans = false, wide = false;
  for (const auto& line : lines) {
    const TPoint a = line->GetStartPoint(), b = line->GetEndPoint();
    // Min and max accept the joined line in either direction.
    if (line->GetWidth() == 10000 && a.Y == 0 && std::min(a.X, b.X) == 0 && std::max(a.X, b.X) == 1000000)
      spans = true;
    if (line->GetWidth() == 20000 && a.Y == 500000) wide = true;
  }
  EXPECT_TRUE(spans);
  EXPECT_TRUE(wide);
}

TEST(KeepOutLines, UnequalWidthsDoNotJoin) {
  // The copy is taken before the temporary pointer frees its line.
  TPCBLine earlier = *Line({0, 0}, {600000, 0}, 10000);
  auto line = Line({400000, 0}, {1000000, 0}, 20000);
  // A refused merge must leave the later line's start at x 400000.
  EXPECT_FALSE(MergeLineInto(earlier, *line));
  EXPECT_EQ(line->GetStartPoint(), (TPoint{400000, 0}));
}

}  // namespace
}  // namespace board
