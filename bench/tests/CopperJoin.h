#pragma once
// Copper that touches, tested by code of its own for the synthetic-board tests:
// polylines (arcs as sixteen chords) meeting or lying inside closed outlines,
// with integer orientation tests, over a grid of cells; a union-find over
// numbered copper objects. Independent of the connectivity routines it checks.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {
class TBasicLine;
class TObstacle;
}  // namespace board

namespace bench {

using TPath = std::vector<TPoint>;  // a polyline; a closed outline repeats its first point

// An element as a polyline: a line its two ends, an arc sixteen chords.
TPath ElementPath(const board::TBasicLine& e);
bool SegmentsMeet(TPoint a, TPoint b, TPoint c, TPoint d);
// Even-odd ray test; a point on the boundary counts as inside.
bool InsidePolygon(const TPath& polygon, TPoint p);
bool PathsMeet(const TPath& a, const TPath& b);
// A path meets a closed outline when it crosses it or a point of it lies inside.
bool PathMeetsOutline(const TPath& path, const TPath& outline);
// The vertices of an obstacle's outline; empty for nil.
TPath OutlinePath(board::TObstacle* outline);

struct TUnion {
  std::vector<std::int32_t> Parent;
  std::int32_t Add() {
    Parent.push_back(static_cast<std::int32_t>(Parent.size()));
    return Parent.back();
  }
  std::int32_t Find(std::int32_t i) {
    while (Parent[i] != i) i = Parent[i] = Parent[Parent[i]];
    return i;
  }
  void Join(std::int32_t a, std::int32_t b) { Parent[Find(a)] = Find(b); }
};

// Cells of a grid that a path's box covers, one cell of margin round it.
constexpr std::int64_t kCell = 2000000;
template <class Visit>
void ForCells(const TPath& path, const Visit& visit) {
  std::int64_t l = path[0].X, r = l, b = path[0].Y, t = b;
  for (TPoint p : path) {
    l = p.X < l ? p.X : l, r = p.X > r ? p.X : r;
    b = p.Y < b ? p.Y : b, t = p.Y > t ? p.Y : t;
  }
  for (std::int64_t x = l / kCell - 1; x <= r / kCell + 1; ++x)
    for (std::int64_t y = b / kCell - 1; y <= t / kCell + 1; ++y) visit((x << 32) ^ (y & 0xffffffff));
}

}  // namespace bench
