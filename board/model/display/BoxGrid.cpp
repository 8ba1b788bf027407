/*
 * Build lays a uniform grid over the bounds of the boxes and lists, cell by cell, the numbers of
 * the boxes covering each cell in the flat array CellBoxes, with CellStart telling where each
 * cell's run begins. A query turns its box into a range of cells through the same Column and Row,
 * walks their runs and tests each candidate exactly. Stamps in the caller's scratch keep a box
 * listed in several cells from being reported twice. Build rewrites the arrays that queries read,
 * so it must have finished before they start.
 */
#include "board/model/display/BoxGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace board {

namespace {

constexpr std::int64_t kMaxSide = 1024;

// The comparisons are inclusive, so boxes sharing just an edge or a corner meet.
bool Meet(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && a.Right >= b.Left && a.Bottom <= b.Top && a.Top >= b.Bottom;
}

}  // namespace

TRect BoxOfPoints(std::span<const TPoint> points) {
  if (points.empty()) return {0, 0, 0, 0};
  // Starting from the first point rather than from zeros keeps the origin out of the box.
  TRect box{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const TPoint& p : points) {
    box.Left = std::min(box.Left, p.X);
    box.Right = std::max(box.Right, p.X);
    box.Top = std::max(box.Top, p.Y);
    box.Bottom = std::min(box.Bottom, p.Y);
  }
  return box;
}

// Clamping puts coordinates beyond the grid into the border cells, so a query reaching past the
// bounds still gets valid cells.
std::int32_t TBoxGrid::Column(std::int64_t x) const {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((x - Left) / Cell, 0, Columns - 1));
}

std::int32_t TBoxGrid::Row(std::int64_t y) const {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((y - Bottom) / Cell, 0, Rows - 1));
}

void TBoxGrid::Build(const std::vector<TRect>& boxes, std::int32_t perCell) {
  Build(std::vector<TRect>(boxes), perCell);
}

void TBoxGrid::Build(std::vector<TRect>&& boxes, std::int32_t perCell) {
  Boxes = std::move(boxes);
  CellStart.clear();
  CellBoxes.clear();
  std::int64_t left = 0, bottom = 0, right = 0, top = 0;
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    const TRect& b = Boxes[i];
    // The first box seeds the bounds; with no boxes they stay zero.
    left = i == 0 ? b.Left : std::min<std::int64_t>(left, b.Left);
    bottom = i == 0 ? b.Bottom : std::min<std::int64_t>(bottom, b.Bottom);
    right = i == 0 ? b.Right : std::max<std::int64_t>(right, b.Right);
    top = i == 0 ? b.Top : std::max<std::int64_t>(top, b.Top);
  }
  // At least 1, so that boxes all on one point or line still give an area to divide.
  const std::int64_t width = std::max<std::int64_t>(right - left, 1);
  const std::int64_t height = std::max<std::int64_t>(top - bottom, 1);
  const double area = static_cast<double>(width) * static_cast<double>(height);
  const double cells = std::max(1.0, static_cast<double>(Boxes.size()) / std::max(perCell, 1));
  Left = left;
  Bottom = bottom;
  // 400 boxes at 4 a cell over 1000 x 1000 want 100 cells, so Cell is sqrt(10000) = 100. Over
  // 1000000 x 1 the root is again 100, but 1000000 / 1024 + 1 = 977 wins and holds the columns to
  // 1024.
  Cell = std::max<std::int64_t>({static_cast<std::int64_t>(std::sqrt(area / cells)), width / kMaxSide + 1,
                                 height / kMaxSide + 1, 1});
  // One more than the quotient, as a coordinate on the far bound has the index width / Cell.
  Columns = static_cast<std::int32_t>(width / Cell + 1);
  Rows = static_cast<std::int32_t>(height / Cell + 1);
  const std::size_t count = static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows);
  // Count, then place, each box into every cell it covers.
  std::vector<std::int32_t> fill(count + 1, 0);
  // Counting and placing share this walk, so each cell gets exactly the room it fills.
  auto each = [&](const TRect& b, auto&& visit) {
    const std::int32_t top = Row(b.Top), left = Column(b.Left), right = Column(b.Right);
    for (std::int32_t r = Row(b.Bottom); r <= top; ++r)
      for (std::int32_t c = left; c <= right; ++c)
        visit(static_cast<std::size_t>(r) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(c));
  };
  // Counts go one cell along, so that the running sum leaves each cell's start at its own index:
  // counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
  for (const TRect& b : Boxes) each(b, [&](std::size_t cell) { ++fill[cell + 1]; });
  for (std::size_t i = 1; i <= count; ++i) fill[i] += fill[i - 1];
  CellBoxes.assign(static_cast<std::size_t>(fill[count]), 0);
  for (std::size_t i = 0; i < Boxes.size(); ++i)
    each(Boxes[i], [&](std::size_t cell) { CellBoxes[static_cast<std::size_t>(fill[cell]++)] = static_cast<std::int32_t>(i); });
  // Placing moved each cell's counter on to where the next cell starts: shifted
  // one cell along, the counters are the cells' starts again.
  for (std::size_t i = count; i > 0; --i) fill[i] = fill[i - 1];
  // In that example placing left 2, 2, 5, 5, and the shift with this zero restores 0, 2, 2, 5.
  fill[0] = 0;
  CellStart = std::move(fill);
}

void TBoxGrid::Query(const TRect& box, TScratch& scratch, std::vector<std::int32_t>& ids) const {
  QueryUnordered(box, scratch, ids);
  std::sort(ids.begin(), ids.end());
}

void TBoxGrid::QueryUnordered(const TRect& box, TScratch& scratch, std::vector<std::int32_t>& ids) const {
  ids.clear();
  if (Boxes.empty()) return;
  // Marks left by another grid with as many boxes do no harm, as the stamp moves on with each
  // query.
  if (scratch.Seen.size() != Boxes.size()) {
    scratch.Seen.assign(Boxes.size(), 0);
    scratch.Stamp = 0;
  }
  // When the 32-bit stamp wraps to 0, old marks could equal coming stamps, so they are cleared and
  // counting restarts at 1; 0 stays the mark of a box not seen.
  if (++scratch.Stamp == 0) {
    std::fill(scratch.Seen.begin(), scratch.Seen.end(), 0);
    scratch.Stamp = 1;
  }
  const std::int32_t top = Row(box.Top), left = Column(box.Left), right = Column(box.Right);
  for (std::int32_t r = Row(box.Bottom); r <= top; ++r)
    for (std::int32_t c = left; c <= right; ++c) {
      const std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(c);
      for (std::int32_t k = CellStart[cell]; k < CellStart[cell + 1]; ++k) {
        const std::int32_t id = CellBoxes[static_cast<std::size_t>(k)];
        std::uint32_t& seen = scratch.Seen[static_cast<std::size_t>(id)];
        if (seen == scratch.Stamp) continue;
        // Marked before the test, so a box that fails it is not tested again in the next cell.
        seen = scratch.Stamp;
        if (Meet(Boxes[static_cast<std::size_t>(id)], box)) ids.push_back(id);
      }
    }
}

}  // namespace board
