#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "geometry/Geomira.h"

namespace {

struct Row {
  const char* name;
  TPoint a, p, n;  // seen from the vertex
  GBool inside;
};

// Each row is run with the vertex at the origin and moved elsewhere.
void Check(const Row* rows, std::size_t count) {
  const TPoint vertices[] = {{0, 0}, {123456, -98765}};
  for (std::size_t i = 0; i < count; ++i) {
    const Row& r = rows[i];
    for (const TPoint& v : vertices) {
      SCOPED_TRACE(r.name);
      EXPECT_EQ(IsLineInOtherObject(v.X + r.a.X, v.Y + r.a.Y, v.X, v.Y, v.X + r.p.X, v.Y + r.p.Y, v.X + r.n.X,
                                    v.Y + r.n.Y),
                r.inside)
          << "vertex (" << v.X << ", " << v.Y << ")";
    }
  }
}

}  // namespace

TEST(ContourDirection, CounterClockwiseSweepFromNToA) {
  const Row rows[] = {
      {"west/east: north is in the sweep", {-10, 0}, {0, 10}, {10, 0}, 1},
      {"west/east: south is not", {-10, 0}, {0, -10}, {10, 0}, 0},
      {"west/east: the vertex itself points south", {-10, 0}, {0, 0}, {10, 0}, 0},
      {"east/west: the vertex itself points south, inside", {10, 0}, {0, 0}, {-10, 0}, 1},
      {"both ends included: P along A", {-10, 0}, {-3, 0}, {10, 0}, 1},
      {"sweep through 0: east inside", {0, 10}, {10, 0}, {0, -10}, 1},
      {"sweep through 0: west outside", {0, 10}, {-10, 0}, {0, -10}, 0},
      {"sweep through 0: south-east inside", {0, 10}, {5, -3}, {0, -10}, 1},
      {"A and N both east: full turn, P north", {10, 0}, {0, 10}, {20, 0}, 1},
      {"A and N both east: full turn, P east", {10, 0}, {5, 0}, {20, 0}, 1},
      {"A and N both east: full turn, P at the vertex", {10, 0}, {0, 0}, {20, 0}, 1},
      {"A and N on one ray in sector 7: full turn", {2, -1}, {-5, 3}, {4, -2}, 1},
      {"slopes order one sector: steeper north-east is the larger angle", {1, 3}, {1, 2}, {-1, 0}, 1},
      {"slopes order one sector: shallower north-west is the larger angle", {-3, 1}, {-1, 3}, {1, 0}, 1},
      {"slopes order sector 7: outside the sweep", {0, 10}, {1, -3}, {3, -1}, 0},
      {"slopes order sector 7: inside the sweep", {0, 10}, {3, -1}, {1, -3}, 1},
  };
  Check(rows, std::size(rows));
  // Differences past 32 bits keep their sign: seen from V at the far left, P (first
  // call) and A (second call) lie east.
  const std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  EXPECT_EQ(IsLineInOtherObject(kMin, 10, kMin, 0, kMax, 0, kMin, -10), 1);
  EXPECT_EQ(IsLineInOtherObject(0, 0, kMin, 0, kMin, -5, kMin, 10), 1);
}

TEST(ContourDirection, CasesThatDepartFromTheSweep) {
  const Row rows[] = {
      // P and N on one axis direction, A elsewhere.
      {"P and N east, A north", {0, 5}, {5, 0}, {9, 0}, 0},
      {"P and N south, A north", {0, 5}, {0, -5}, {0, -9}, 0},
      {"P at the vertex and N south, A north", {0, 5}, {0, 0}, {0, -9}, 0},
      {"P and N straight up, A west", {-5, 0}, {0, 5}, {0, 9}, 1},
      {"P and N straight up, A north-east", {5, 5}, {0, 5}, {0, 9}, 0},
      // P and N in sector 1, A outside it.
      {"sector 1: A east, P and N on one ray", {10, 0}, {3, 3}, {5, 5}, 0},
      {"sector 1: A east, P and N on one ray again", {10, 0}, {6, 6}, {9, 9}, 0},
      {"sector 1: A north, P above N", {0, 5}, {1, 2}, {1, 1}, 0},
      {"sector 1: A west, P above N", {-5, 0}, {1, 2}, {1, 1}, 1},
      {"sector 1: A west, P on N's ray", {-5, 0}, {2, 2}, {1, 1}, 0},
      {"sector 1: A west, P below N", {-5, 0}, {2, 1}, {1, 1}, 0},
      // P and N in sector 5, A outside it.
      {"sector 5: A north, P before N", {0, 5}, {-2, -1}, {-1, -2}, 1},
      // N east, P in sector 5, A in sector 1 or north.
      {"N east, P south-west, A north-east", {1, 1}, {-1, -1}, {5, 0}, 1},
      {"N east, P south-west, A north", {0, 1}, {-1, -1}, {5, 0}, 1},
      // A and N in sector 3, P east.
      {"sector 3: a above n, P east", {-1, 1}, {5, 0}, {-1, 2}, 1},
      {"sector 3: a below n, P east", {-1, 2}, {5, 0}, {-1, 1}, 0},
      // All three in sector 1.
      {"all in 1: a below n, P between", {2, 1}, {3, 2}, {1, 1}, 1},
      {"all in 1: a above n, P on N's ray", {1, 2}, {4, 2}, {2, 1}, 0},
      {"all in 1: a above n, P between", {1, 2}, {1, 1}, {2, 1}, 1},
      {"all in 1: a above n, P along A", {1, 2}, {3, 6}, {2, 1}, 1},
      {"all in 1: a above n, P above A", {1, 2}, {1, 3}, {2, 1}, 0},
      // All three in sector 3.
      {"all in 3: P below n", {-2, 1}, {-1, 2}, {-1, 1}, 1},
      {"all in 3: P above a", {-2, 1}, {-3, 1}, {-1, 2}, 0},
      {"all in 3: P on N's ray above a", {-1, 2}, {-4, 2}, {-2, 1}, 1},
      {"all in 3: a below n, P between", {-1, 2}, {-1, 1}, {-2, 1}, 0},
      // All three in sector 5.
      {"all in 5: P along A", {-1, -1}, {-2, -2}, {-1, -2}, 1},
      {"all in 5: P on N's ray below A", {-1, -1}, {-2, -1}, {-4, -2}, 0},
      {"all in 5: P below A, N beyond A", {-1, -1}, {-2, -1}, {-1, -2}, 1},
      {"all in 5: P above A, N between", {-2, -1}, {-1, -2}, {-1, -1}, 1},
      {"all in 5: P above A, N beyond P", {-2, -1}, {-1, -2}, {-1, -3}, 0},
  };
  Check(rows, std::size(rows));
}
