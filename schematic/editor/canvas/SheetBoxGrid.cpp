/*
 * Finds which stored rectangles meet a query rectangle without testing all of them in the common
 * case. Build sizes a uniform grid from the boxes' extent and average side, then packs box indices
 * per cell into one flat array, keeping very large boxes in a separate list. Query gathers
 * candidates from that list and the covered cells, and stamps each accepted box so it is reported
 * once. Build must run first, and results are indices into the vector it was given.
 */
#include "schematic/editor/canvas/SheetBoxGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace schematic {

// Coordinates beyond the grid land in the border cells. Needs Cell and Columns to be at least 1,
// so both callers return early when there are no boxes.
std::int64_t TSheetBoxGrid::CellX(std::int64_t x) const {
  return std::clamp<std::int64_t>((x - MinX) / Cell, 0, Columns - 1);
}

std::int64_t TSheetBoxGrid::CellY(std::int64_t y) const {
  return std::clamp<std::int64_t>((y - MinY) / Cell, 0, Rows - 1);
}

void TSheetBoxGrid::Build(std::vector<TRect> boxes, std::int32_t cellsPerBox) {
  Boxes = std::move(boxes);
  Start.clear();
  Items.clear();
  Large.clear();
  Stamp.assign(Boxes.size(), 0);
  Round = 0;
  Columns = Rows = 0;
  if (Boxes.empty()) return;
  std::int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
  double side = 0;
  for (const TRect& b : Boxes) {
    minX = std::min<std::int64_t>(minX, b.Left);
    maxX = std::max<std::int64_t>(maxX, b.Right);
    minY = std::min<std::int64_t>(minY, b.Bottom);
    maxY = std::max<std::int64_t>(maxY, b.Top);
    side += static_cast<double>(std::max<std::int64_t>(std::int64_t{b.Right} - b.Left, std::int64_t{b.Top} - b.Bottom));
  }
  side /= static_cast<double>(Boxes.size());
  const std::int64_t width = maxX - minX + 1, height = maxY - minY + 1;
  const std::size_t cells = std::min<std::size_t>(Boxes.size() * static_cast<std::size_t>(std::max(cellsPerBox, 1)), 1 << 22);
  // Multiplied as doubles, since the product of two wide extents can overflow 64 bits.
  const double spread = std::sqrt(static_cast<double>(width) * static_cast<double>(height) / static_cast<double>(cells));
  // For 100 boxes of side 10 over 1000 by 1000 with cellsPerBox 1, spread is 100, so Cell is 100
  // and each axis gets 11 cells.
  Cell = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(std::max(side, spread))));
  while ((width / Cell + 1) * (height / Cell + 1) > (std::int64_t{1} << 22)) Cell *= 2;
  MinX = minX;
  MinY = minY;
  Columns = width / Cell + 1;
  Rows = height / Cell + 1;
  Start.assign(static_cast<std::size_t>(Columns * Rows + 1), 0);
  auto each = [&](const TRect& b, auto&& visit) {
    for (std::int64_t r = CellY(b.Bottom); r <= CellY(b.Top); ++r)
      for (std::int64_t c = CellX(b.Left); c <= CellX(b.Right); ++c) visit(static_cast<std::size_t>(r * Columns + c));
  };
  // Count, then place, each box into every cell it covers.
  std::vector<char> large(Boxes.size(), 0);
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    const TRect& b = Boxes[i];
    // A 16 by 16 span is still placed; 17 by 16 goes to Large.
    if ((CellX(b.Right) - CellX(b.Left) + 1) * (CellY(b.Top) - CellY(b.Bottom) + 1) > 256) {
      large[i] = 1;
      Large.push_back(static_cast<std::int32_t>(i));
      continue;
    }
    // Counting one slot ahead lets the running sum yield start offsets: counts 2, 0, 3 become 0,
    // 2, 2, 5.
    each(b, [&](std::size_t cell) { ++Start[cell + 1]; });
  }
  for (std::size_t k = 1; k < Start.size(); ++k) Start[k] += Start[k - 1];
  Items.resize(static_cast<std::size_t>(Start.back()));
  // Write cursors are a copy, because Query needs Start unchanged.
  std::vector<std::int32_t> fill(Start.begin(), Start.end() - 1);
  for (std::size_t i = 0; i < Boxes.size(); ++i)
    if (!large[i])
      each(Boxes[i], [&](std::size_t cell) { Items[static_cast<std::size_t>(fill[cell]++)] = static_cast<std::int32_t>(i); });
}

// Although const, it changes Stamp and Round, so calls on one grid must not overlap.
void TSheetBoxGrid::Query(const TRect& box, std::vector<std::int32_t>& out) const {
  out.clear();
  if (Boxes.empty()) return;
  // On wraparound old stamps could match a new round; 0 stays reserved for untouched boxes.
  if (++Round == 0) {
    std::fill(Stamp.begin(), Stamp.end(), 0);
    Round = 1;
  }
  auto take = [&](std::int32_t i) {
    const TRect& b = Boxes[static_cast<std::size_t>(i)];
    // Strict comparisons make boxes that merely touch count as meeting.
    if (Stamp[static_cast<std::size_t>(i)] == Round || b.Left > box.Right || box.Left > b.Right || b.Bottom > box.Top ||
        box.Bottom > b.Top)
      return;
    Stamp[static_cast<std::size_t>(i)] = Round;
    out.push_back(i);
  };
  for (std::int32_t i : Large) take(i);
  const std::int64_t c0 = CellX(box.Left), c1 = CellX(box.Right), r0 = CellY(box.Bottom), r1 = CellY(box.Top);
  if (box.Right < MinX || box.Top < MinY || box.Left >= MinX + Columns * Cell || box.Bottom >= MinY + Rows * Cell) {
    // Outside the grid: only the large boxes could meet it.
  } else if ((c1 - c0 + 1) * (r1 - r0 + 1) > static_cast<std::int64_t>(Boxes.size())) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Boxes.size()); ++i) take(i);
  } else {
    for (std::int64_t r = r0; r <= r1; ++r)
      for (std::int64_t c = c0; c <= c1; ++c) {
        const std::size_t cell = static_cast<std::size_t>(r * Columns + c);
        for (std::int32_t k = Start[cell]; k < Start[cell + 1]; ++k) take(Items[static_cast<std::size_t>(k)]);
      }
  }
  // Cells yield indices out of order; sorting makes the result ascending.
  std::sort(out.begin(), out.end());
}

}  // namespace schematic
