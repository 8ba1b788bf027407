// Hot routines of the geometry library: distances, rotation, point in polygon
// and segment crossings, as the board's hit tests and rule checks call them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "geometry/Geomira.h"

namespace {

// The fixed seed gives the same points on every run, so timings stay comparable. The upper bound
// of 1000000000 fits a 32-bit coordinate.
std::vector<TPoint> RandomPoints(std::size_t n, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::int32_t> coord(0, 1000000000);
  std::vector<TPoint> pts(n);
  for (TPoint& p : pts) p = {coord(rng), coord(rng)};
  return pts;
}

// A star-shaped closed polygon of n points around (5e8, 5e8), last point equal to the first.
std::vector<TPoint> StarPolygon(std::size_t n) {
  // n counts the closing point and must be at least 2, because front() below needs a vertex. For n
  // = 1000 the loop makes 999 vertices.
  std::vector<TPoint> pts;
  pts.reserve(n);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double a = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1);
    // Even vertices lie at 4e8 and odd ones at 2.5e8, so coordinates stay within 1e8 to 9e8. With
    // 999 vertices, the last (998) and the first are both outer ones.
    const double r = (i % 2 == 0) ? 4e8 : 2.5e8;
    pts.push_back({static_cast<std::int32_t>(5e8 + r * std::cos(a)), static_cast<std::int32_t>(5e8 + r * std::sin(a))});
  }
  pts.push_back(pts.front());
  return pts;
}

void BM_GetDistance(benchmark::State& state) {
  const auto pts = RandomPoints(1024, 1);
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index only because the 1024 points are a power of two: at i = 1023 the
    // pair is points 1023 and 0.
    const TPoint& a = pts[i & 1023];
    const TPoint& b = pts[(i + 1) & 1023];
    benchmark::DoNotOptimize(GetDistance(a.X, a.Y, b.X, b.Y));
    ++i;
  }
}
BENCHMARK(BM_GetDistance);

void BM_RotatePoint(benchmark::State& state) {
  const auto pts = RandomPoints(1024, 2);
  std::size_t i = 0;
  TPoint out;
  for (auto _ : state) {
    const TPoint& a = pts[i & 1023];
    RotatePoint(&out, a.X, a.Y, 500000000, 500000000, 37.5);
    // The result comes back through the pointer, so out itself must be kept from being optimized
    // away.
    benchmark::DoNotOptimize(out);
    ++i;
  }
}
BENCHMARK(BM_RotatePoint);

void BM_IsPiontInPolygon1000(benchmark::State& state) {
  const auto poly = StarPolygon(1000);
  const auto probes = RandomPoints(1024, 3);
  std::size_t i = 0;
  for (auto _ : state) {
    const TPoint& p = probes[i & 1023];
    // Passes 999 for the 1000 stored points, leaving out the closing copy of the first.
    benchmark::DoNotOptimize(IsPiontInPolygon(p.X, p.Y, poly.data(), static_cast<std::int32_t>(poly.size() - 1)));
    ++i;
  }
}
BENCHMARK(BM_IsPiontInPolygon1000);

void BM_IsIntersectLineSegment(benchmark::State& state) {
  const auto pts = RandomPoints(1024, 4);
  std::size_t i = 0;
  for (auto _ : state) {
    // The segments are a-b and c-d, from four consecutive points: at i = 1022 these are 1022-1023
    // and 0-1.
    const TPoint& a = pts[i & 1023];
    const TPoint& b = pts[(i + 1) & 1023];
    const TPoint& c = pts[(i + 2) & 1023];
    const TPoint& d = pts[(i + 3) & 1023];
    benchmark::DoNotOptimize(IsIntersectLineSegment(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y));
    ++i;
  }
}
BENCHMARK(BM_IsIntersectLineSegment);

void BM_SegmentCrossPoint(benchmark::State& state) {
  const auto pts = RandomPoints(1024, 5);
  std::size_t i = 0;
  // Declared outside the loop, these are reused by every call.
  TPoint p, q;
  GBool overlap;
  for (auto _ : state) {
    const TPoint& a = pts[i & 1023];
    const TPoint& b = pts[(i + 1) & 1023];
    const TPoint& c = pts[(i + 2) & 1023];
    const TPoint& d = pts[(i + 3) & 1023];
    benchmark::DoNotOptimize(
        GetTwoLineSegMentCrossPointIncludeSameLine(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y, &p, &q, &overlap));
    ++i;
  }
}
BENCHMARK(BM_SegmentCrossPoint);

}  // namespace

BENCHMARK_MAIN();
