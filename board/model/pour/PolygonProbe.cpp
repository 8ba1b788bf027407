/*
 * Answers repeated inside-or-outside questions about one polygon by counting how often a
 * horizontal ray, starting left of it and ending at the point, crosses its edges. The constructor
 * files the edge indices into horizontal rows once; Contains then tests just the edges of the row
 * that holds the point's y. An edge is listed once per row it reaches, so it cannot be counted
 * twice.
 */
#include "board/model/pour/PolygonProbe.h"

#include <algorithm>
#include <limits>

#include "geometry/LineGeometry.h"

namespace board::pour {

namespace {
// IsPointOnLine takes a point within 10 units of a 45-degree edge as on it.
constexpr std::int64_t kReach = 10;
}  // namespace

TPolygonProbe::TPolygonProbe(std::vector<TPoint> closed) : Points(std::move(closed)) {
  if (Points.empty()) return;
  std::int32_t minX = Points[0].X;
  std::int64_t minY = Points[0].Y, maxY = Points[0].Y;
  for (const TPoint& p : Points) {
    minX = std::min(minX, p.X);
    minY = std::min<std::int64_t>(minY, p.Y);
    maxY = std::max<std::int64_t>(maxY, p.Y);
  }
  RayX = minX >= std::numeric_limits<std::int32_t>::min() + 10 ? minX - 10 : std::numeric_limits<std::int32_t>::min();
  const std::int64_t rows = std::clamp<std::int64_t>(static_cast<std::int64_t>(Points.size()) / 2, 1, 4096);
  Bottom = minY - kReach;
  // The + 1 keeps the row count from exceeding the number asked for. A closed square of 5 points
  // with y from 0 to 100 asks for 2 rows: Bottom is -10, Row is 120 / 2 + 1 = 61, and the rows
  // start at -10 and 51.
  Row = std::max<std::int64_t>((maxY - minY + 2 * kReach) / rows + 1, 1);
  const auto rowCount = static_cast<std::size_t>((maxY + kReach - Bottom) / Row + 1);
  RowStart.assign(rowCount + 1, 0);
  const auto last = static_cast<std::int32_t>(Points.size()) - 1;
  auto rowsOf = [&](std::int32_t i, auto&& visit) {
    const TPoint& p1 = Points[static_cast<std::size_t>(i)];
    const TPoint& p2 = Points[static_cast<std::size_t>(i == last ? 0 : i + 1)];
    const std::int64_t lo = std::min<std::int64_t>(p1.Y, p2.Y) - kReach;
    const std::int64_t hi = std::max<std::int64_t>(p1.Y, p2.Y) + kReach;
    for (std::int64_t r = (lo - Bottom) / Row; r <= (hi - Bottom) / Row; ++r) visit(static_cast<std::size_t>(r));
  };
  // Counting one slot late lets the running sum below turn RowStart[r] into the start of row r.
  for (std::int32_t i = 0; i <= last; ++i) rowsOf(i, [&](std::size_t r) { ++RowStart[r + 1]; });
  for (std::size_t r = 0; r < rowCount; ++r) RowStart[r + 1] += RowStart[r];
  Edges.resize(static_cast<std::size_t>(RowStart[rowCount]));
  std::vector<std::int32_t> fill(RowStart.begin(), RowStart.end() - 1);
  for (std::int32_t i = 0; i <= last; ++i) rowsOf(i, [&](std::size_t r) { Edges[static_cast<std::size_t>(fill[r]++)] = i; });
}

bool TPolygonProbe::Contains(TPoint point) const {
  if (Points.empty()) return false;
  const std::int64_t r = (static_cast<std::int64_t>(point.Y) - Bottom) / Row;
  // Division truncates towards zero, so a y just below Bottom would also give row 0; the direct
  // comparison rejects it.
  if (point.Y < Bottom || r < 0 || r + 1 >= static_cast<std::int64_t>(RowStart.size())) return false;
  const std::int32_t px = point.X, py = point.Y;
  const std::int32_t rayLo = std::min(RayX, px);
  const std::int32_t rayHi = std::max(RayX, px);
  const auto onRay = [&](const TPoint& p) { return p.Y == py && p.X >= rayLo && p.X <= rayHi; };
  const auto last = static_cast<std::int32_t>(Points.size()) - 1;
  bool odd = false;
  for (std::int32_t k = RowStart[static_cast<std::size_t>(r)]; k < RowStart[static_cast<std::size_t>(r) + 1]; ++k) {
    const std::int32_t i = Edges[static_cast<std::size_t>(k)];
    const TPoint& p1 = Points[static_cast<std::size_t>(i)];
    const TPoint& p2 = Points[static_cast<std::size_t>(i == last ? 0 : i + 1)];
    const std::int32_t loX = std::min(p1.X, p2.X);
    const std::int32_t hiX = std::max(p1.X, p2.X);
    if (px >= loX && px <= hiX && IsPointOnLine(px, py, p1.X, p1.Y, p2.X, p2.Y) == 1) return true;
    if (p1.Y == p2.Y) continue;
    if (py < std::min(p1.Y, p2.Y) || py > std::max(p1.Y, p2.Y)) continue;
    bool counts;
    // A vertex on the ray counts only for an edge going down from it. A boundary passing through
    // is thus counted once, a peak twice and a valley not at all, which keeps the parity right.
    if (onRay(p1)) {
      counts = p2.Y < p1.Y;
    } else if (onRay(p2)) {
      counts = p1.Y < p2.Y;
    } else {
      counts = hiX >= rayLo && loX <= rayHi && IsIntersectLineSegment(RayX, py, px, py, p1.X, p1.Y, p2.X, p2.Y) == 1;
    }
    if (counts) odd = !odd;
  }
  return odd;
}

}  // namespace board::pour
