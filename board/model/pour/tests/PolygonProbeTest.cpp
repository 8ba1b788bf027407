#include "board/model/pour/PolygonProbe.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/PolygonGeometry.h"

namespace board::pour {
namespace {

// The probe answers every point as the plain ray test does: on small random polygons
// with axis, 45-degree and oblique edges, over a grid that hits edges and corners.
TEST(PolygonProbeTest, AnswersAsThePlainRayTest) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> coordinate(0, 40);
  for (int polygon = 0; polygon < 60; ++polygon) {
    std::vector<TPoint> points;
    const int corners = 3 + polygon % 9;
    for (int i = 0; i < corners; ++i) points.push_back({coordinate(random) * 1000, coordinate(random) * 1000});
    if (polygon % 3 == 0) points.push_back({points.back().X + 5000, points.back().Y + 5000});  // a 45-degree edge
    points.push_back(points.front());
    const TPolygonProbe probe(points);
    for (std::int32_t x = -2000; x <= 47000; x += 500) {
      for (std::int32_t y = -2000; y <= 47000; y += 500) {
        // Three units off as well: within the reach of a 45-degree edge's on-line test.
        for (const std::int32_t py : {y, y + 3}) {
          const bool plain = IsPiontInPolygon(x, py, points.data(), static_cast<std::int32_t>(points.size()) - 1) == 1;
          ASSERT_EQ(probe.Contains({x, py}), plain) << polygon << " at " << x << "," << py;
        }
      }
    }
  }
  EXPECT_FALSE(TPolygonProbe({}).Contains({0, 0}));
}

}  // namespace
}  // namespace board::pour
