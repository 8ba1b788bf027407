#pragma once
// A uniform grid over the boxes of a sheet's objects, so that the questions asked at
// every point of a sheet (what lies on it, what touches it) look only at the objects
// near the point instead of at all of them. Items are numbered as the caller's list;
// a query answers them in ascending order, so results keep the list's order.

#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/GeoTypes.h"

namespace schematic {

class TBoxIndex {
 public:
  // Boxes with Top the larger y; an item may be given as a point box. `margin` grows
  // every box on each side, so a test that reaches that far from a box still finds it.
  void Build(const std::vector<TRect>& boxes, std::int32_t margin);
  // Line segments (start, end): an item's box is the segment's box grown by `margin`,
  // but it enters only the cells that its segment passes within `margin` of, so long
  // slanted segments meeting at one spot do not crowd every cell of their boxes. A
  // query answers a subset of what the boxes alone would give that holds every segment
  // within `margin` (plus a few units) of the point on both axes.
  void BuildLines(const std::vector<std::pair<TPoint, TPoint>>& lines, std::int32_t margin);
  // The items whose grown box holds the point (edges included), ascending, into `out`
  // (cleared first).
  void Query(const TPoint& point, std::vector<std::int32_t>& out) const;
  // Built from lines only: as Query, keeping the segments that pass within `reach` (no
  // more than the build's margin) of the point.
  void QueryNear(const TPoint& point, double reach, std::vector<std::int32_t>& out) const;
  // Calls visit(item) for the items whose grown box holds the point, in no set order,
  // until it returns true; true when it did.
  template <class Visit>
  bool Any(const TPoint& point, Visit&& visit) const;
  bool Empty() const { return Cells.empty(); }

 private:
  std::int64_t CellOfX(std::int64_t x) const;
  std::int64_t CellOfY(std::int64_t y) const;
  // Grows and keeps the boxes; sets the grid's origin and gives its extent.
  void TakeBoxes(const std::vector<TRect>& boxes, std::int32_t margin, std::int64_t& width, std::int64_t& height);
  // Sets the cell size (no smaller than minSide) and sizes the grid for the kept boxes.
  void SizeGrid(std::int64_t width, std::int64_t height, double minSide);
  void Add(std::size_t item, std::int64_t firstRow, std::int64_t lastRow, std::int64_t firstColumn,
           std::int64_t lastColumn);

  std::int64_t MinX = 0;
  std::int64_t MinY = 0;
  std::int64_t CellSize = 1;
  std::int64_t Columns = 0;
  std::int64_t Rows = 0;
  std::vector<TRect> Boxes;  // grown
  std::vector<std::pair<TPoint, TPoint>> Lines;  // the segments of a build from lines
  std::vector<std::vector<std::int32_t>> Cells;
  std::vector<std::int32_t> Large;  // items over too many cells, tested at every query
};

template <class Visit>
bool TBoxIndex::Any(const TPoint& point, Visit&& visit) const {
  if (Cells.empty()) return false;
  const std::int64_t x = point.X, y = point.Y;
  auto holds = [&](std::int32_t item) {
    const TRect& box = Boxes[static_cast<std::size_t>(item)];
    return box.Left <= x && x <= box.Right && box.Bottom <= y && y <= box.Top;
  };
  // Every grown box lies within the grid's extent.
  if (x < MinX || y < MinY || x >= MinX + Columns * CellSize || y >= MinY + Rows * CellSize) return false;
  for (std::int32_t item : Large)
    if (holds(item) && visit(item)) return true;
  for (std::int32_t item : Cells[static_cast<std::size_t>(CellOfY(y) * Columns + CellOfX(x))])
    if (holds(item) && visit(item)) return true;
  return false;
}

}  // namespace schematic
