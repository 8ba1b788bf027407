/*
 * Decides whether pieces of copper touch by reducing them to polylines. ElementPath and
 * OutlinePath make the polylines; PathMeetsOutline joins the point test of InsidePolygon to the
 * edge test of PathsMeet. Contact is judged by the signs of 64-bit integer cross products.
 */
#include "bench/tests/CopperJoin.h"

#include <algorithm>
#include <cmath>

#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/SmartCopper.h"

namespace bench {

TPath ElementPath(const board::TBasicLine& e) {
  if (e.GetIsArc() != 1 || e.GetRadius() <= 0) return {e.GetStartPoint(), e.GetEndPoint()};
  const double from = e.GetFromAngle() * 3.14159265358979 / 180;
  // Raised by whole turns until it exceeds the start: 270 to 90 becomes 270 to 450, and equal
  // angles give a full circle.
  double to = e.GetToAngle() * 3.14159265358979 / 180;
  while (to <= from) to += 2 * 3.14159265358979;
  TPath path;
  const TPoint c = e.GetCenterPoint();
  for (int i = 0; i <= 16; ++i) {
    const double a = from + (to - from) * i / 16;
    path.push_back({static_cast<std::int32_t>(std::lround(c.X + e.GetRadius() * std::cos(a))),
                    static_cast<std::int32_t>(std::lround(c.Y + e.GetRadius() * std::sin(a)))});
  }
  // The chords run by rising angle, so the ends swap when the direction is not 1. The stored
  // points replace the rounded ones to keep joints with neighbours exact.
  path.front() = e.GetArcDirection() == 1 ? e.GetStartPoint() : e.GetEndPoint();
  path.back() = e.GetArcDirection() == 1 ? e.GetEndPoint() : e.GetStartPoint();
  return path;
}

namespace {
std::int64_t Cross(TPoint o, TPoint a, TPoint b) {
  return (std::int64_t{a.X} - o.X) * (std::int64_t{b.Y} - o.Y) - (std::int64_t{a.Y} - o.Y) * (std::int64_t{b.X} - o.X);
}
// Only a box test: p must already be known to be collinear with a and b.
bool OnSegment(TPoint a, TPoint b, TPoint p) {
  return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
         p.Y <= std::max(a.Y, b.Y);
}
}  // namespace

bool SegmentsMeet(TPoint a, TPoint b, TPoint c, TPoint d) {
  const std::int64_t d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // Catches touching ends and collinear overlap: for (0,0)-(10,0) and (5,0)-(15,0) all four
  // products are 0, and b at X 10 lies within 5 to 15.
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
         (d4 == 0 && OnSegment(a, b, d));
}

bool InsidePolygon(const TPath& polygon, TPoint p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const TPoint a = polygon[i], b = polygon[j];
    if (Cross(a, b, p) == 0 && OnSegment(a, b, p)) return true;
    // A vertex level with p counts as below, so a ray through it is not counted twice, and
    // horizontal edges never reach the division.
    if ((a.Y > p.Y) != (b.Y > p.Y)) {
      const double x = a.X + (static_cast<double>(p.Y) - a.Y) * (static_cast<double>(b.X) - a.X) / (b.Y - a.Y);
      if (p.X < x) inside = !inside;
    }
  }
  return inside;
}

bool PathsMeet(const TPath& a, const TPath& b) {
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    for (std::size_t j = 0; j + 1 < b.size(); ++j)
      if (SegmentsMeet(a[i], a[i + 1], b[j], b[j + 1])) return true;
  return false;
}

bool PathMeetsOutline(const TPath& path, const TPath& outline) {
  if (outline.size() < 3) return false;
  if (std::any_of(path.begin(), path.end(), [&](TPoint p) { return InsidePolygon(outline, p); })) return true;
  // Finds a path that cuts across with no point inside. The outline must repeat its first point,
  // or its closing edge is not tested here.
  return PathsMeet(path, outline);
}

TPath OutlinePath(board::TObstacle* outline) {
  if (outline == nullptr) return {};
  board::BuildVertices(*outline);
  return outline->GetVertices();
}

}  // namespace bench
