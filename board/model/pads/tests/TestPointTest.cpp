/*
 * Checks a round test point marker and the separate settings object for placing test points.
 * Placing a marker derives two radius ends from its centre and size, and drawing shows a circle
 * with those two radii on the back buffer. The settings test writes every field, then follows the
 * values through Assign.
 */
#include "board/model/pads/TestPoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/pads/SetTestPoint.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

TEST(TestPointPlace, EndsOfTheTwoRadii) {
  struct Row {
    const char* name;
    TPoint center;
    std::int32_t size;
    // The low point lies straight below the centre by the size. The slant point lies up and to the
    // right by size / 1.414 on each axis, rounded: 2120 gives 1499.3, so 1499, and 100 gives 70.7,
    // so 71. Sums beyond the int32 range stop at its ends instead of wrapping.
    TPoint low, slant;
  } rows[] = {
      {"1.414 to one", {0, 0}, 141400, {0, -141400}, {100000, 100000}},
      {"offset by the centre", {1000, -2000}, 707, {1000, -2707}, {1500, -1500}},
      {"rounded down", {0, 0}, 2120, {0, -2120}, {1499, 1499}},
      {"rounded up", {0, 0}, 100, {0, -100}, {71, 71}},
      {"negative radius", {0, 0}, -141400, {0, 141400}, {-100000, -100000}},
      {"held at the int32 ends", {INT32_MAX - 10, INT32_MIN + 10}, 1000, {INT32_MAX - 10, INT32_MIN},
       {INT32_MAX, INT32_MIN + 717}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TTestPoint point;
    point.SetPlace(row.center, row.size);
    EXPECT_EQ(point.GetCenter(), row.center);
    EXPECT_EQ(point.GetSize(), row.size);
    EXPECT_EQ(point.GetLowPoint(), row.low);
    EXPECT_EQ(point.GetSlantPoint(), row.slant);
  }
}

// 10000 units a pixel; the marker at (1000000, 500000) is pixel (100, 50).
class TestPointDraw : public ::testing::Test, public FillShapeTestContext {};

// The size is rounded to pixels before it is compared with 2, so 24999 counts as 2 and draws
// nothing. At 30000 the circle has radius 3 and the slant end, 21216 units away, falls on pixel
// (102, 48).
TEST_F(TestPointDraw, DrawnOnlyAboveTwoPixels) {
  struct Row {
    const char* name;
    std::int32_t size;
    std::vector<std::string> lines;
  } rows[] = {
      {"exactly 2 pixels", 20000, {}},
      {"rounded to 2 pixels", 24999, {}},
      {"3 pixels",
       30000,
       {"Brush 16777215 Solid", "Brush 16777215 Clear", "Pen 16777215 1 Solid Copy", "Pen 16777215 5 Solid Copy",
        "Pen 16777215 5 Solid Copy", "Ellipse 97 47 103 53", "MoveTo 102 48", "LineTo 100 50", "MoveTo 100 50",
        "LineTo 100 53"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    buffer_.Clear();
    TTestPoint point;
    point.SetPlace({1000000, 500000}, row.size);
    point.Draw(1);
    std::vector<std::string> lines = buffer_.Lines();
    // Drop the restoring of the canvas's own style after the figure.
    while (!lines.empty() && lines.back().rfind("LineTo", 0) != 0) lines.pop_back();
    EXPECT_EQ(lines, row.lines);
  }
  EXPECT_TRUE(window_.Lines().empty());
}

TEST(SetTestPoint, SettersAndAssign) {
  TSetTestPoint source;
  source.SetProbeTopSide(1);
  source.SetProbeVias(1);
  source.SetProbeUnusedPins(1);
  source.SetProbeToProbe(1);
  // From here on each field gets a different number, so a setter or copy that mixes up two of them
  // shows in the comparison.
  source.SetProbeToBoard(2);
  source.SetProbeToComponent(3);
  source.SetProbeToTrace(4);
  source.SetProbeToPad(5);
  source.SetViaMinSize(6);
  source.SetViaMaxSize(7);
  source.SetPinMinSize(8);
  source.SetPinMaxSize(9);
  // Reads the fields back in the order they were set, so one comparison covers all twelve.
  const auto all = [](const TSetTestPoint& s) {
    return std::vector<std::int32_t>{s.GetProbeTopSide(),  s.GetProbeVias(),     s.GetProbeUnusedPins(),
                                     s.GetProbeToProbe(),  s.GetProbeToBoard(),  s.GetProbeToComponent(),
                                     s.GetProbeToTrace(),  s.GetProbeToPad(),    s.GetViaMinSize(),
                                     s.GetViaMaxSize(),    s.GetPinMinSize(),    s.GetPinMaxSize()};
  };
  EXPECT_EQ(all(source), (std::vector<std::int32_t>{1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  TSetTestPoint copy;
  EXPECT_EQ(all(copy), std::vector<std::int32_t>(12, 0));
  copy.Assign(&source);
  EXPECT_EQ(all(copy), all(source));
  // Assigning null must leave the earlier copy as it is.
  copy.Assign(nullptr);
  EXPECT_EQ(all(copy), all(source));
}

}  // namespace
}  // namespace board
