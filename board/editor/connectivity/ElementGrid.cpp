/*
 * Fills the grid's four slot lists by counting, so that a search reads each slot as one run of box
 * indices. The cell side is settled first, from the number of boxes and the area; a first pass
 * then counts the entries of each slot, running sums turn the counts into offsets, and a second
 * pass writes the indices. Both passes must send a box to the same slots.
 */
#include "board/editor/connectivity/ElementGrid.h"

#include <cmath>

namespace board {

void TElementGrid::Build(const std::vector<TRect>& boxes, const TRect& area) {
  boxes_ = &boxes;
  const std::size_t n = boxes.size();
  if (n == 0) return;
  left_ = area.Left;
  bottom_ = area.Bottom;
  const std::int64_t width = std::max<std::int64_t>(std::int64_t{area.Right} - area.Left, 1);
  const std::int64_t height = std::max<std::int64_t>(std::int64_t{area.Top} - area.Bottom, 1);
  // The side a power of two near the one that gives kPerCell boxes a cell, and
  // no smaller than keeps kMaxSide cells a side.
  const double cells = std::max(1.0, static_cast<double>(n) / kPerCell);
  const double side = std::sqrt(static_cast<double>(width) * static_cast<double>(height) / cells);
  // For 400 boxes over 1000 by 1000 units, 400 / 4 gives 100 cells and a side of 100; its log2 of
  // about 6.64 rounds to shift 7, so a cell is 128 wide and there are (1000 >> 7) + 1 = 8 columns.
  shift_ = std::max(0, static_cast<std::int32_t>(std::lround(std::log2(std::max(side, 1.0)))));
  while (std::max(width, height) >> shift_ >= kMaxSide) ++shift_;
  columns_ = static_cast<std::int32_t>((width >> shift_) + 1);
  rows_ = static_cast<std::int32_t>((height >> shift_) + 1);
  const std::size_t count = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  small_.Start.assign(count + 1, 0);
  wide_.Start.assign(static_cast<std::size_t>(rows_) * Stretches(columns_) + 1, 0);
  tall_.Start.assign(static_cast<std::size_t>(columns_) * Stretches(rows_) + 1, 0);
  large_.Start.assign(count + 1, 0);
  // Small boxes, found once for both passes, with their cells.
  std::vector<std::int32_t> cell(n, -1);
  for (std::size_t i = 0; i < n; ++i) {
    const TRect& b = boxes[i];
    const std::int32_t c0 = Column(b.Left), c1 = Column(b.Right), r0 = Row(b.Bottom), r1 = Row(b.Top);
    if (c1 - c0 <= 1 && r1 - r0 <= 1) {
      cell[i] = static_cast<std::int32_t>(Cell(c0, r0));
      // The count goes one place past its slot, so that after the running sums Start[at] is where
      // slot `at` begins and Start[at + 1] is where it ends.
      ++small_.Start[static_cast<std::size_t>(cell[i]) + 1];
    } else {
      EachSlot(c0, c1, r0, r1, [](TList& l, std::size_t at) { ++l.Start[at + 1]; });
    }
  }
  for (TList* l : {&small_, &wide_, &tall_, &large_}) {
    for (std::size_t k = 1; k < l->Start.size(); ++k) l->Start[k] += l->Start[k - 1];
    l->Items.resize(static_cast<std::size_t>(l->Start.back()));
    l->Next.assign(l->Start.begin(), l->Start.end() - 1);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto id = static_cast<std::int32_t>(i);
    if (cell[i] >= 0) {
      small_.Place(static_cast<std::size_t>(cell[i]), id);
      continue;
    }
    const TRect& b = boxes[i];
    EachSlot(Column(b.Left), Column(b.Right), Row(b.Bottom), Row(b.Top),
             [&](TList& l, std::size_t at) { l.Place(at, id); });
  }
  for (TList* l : {&small_, &wide_, &tall_, &large_}) std::vector<std::int32_t>().swap(l->Next);
  seen_.Stamps.assign(n, 0);
  seen_.Stamp = 0;
}

}  // namespace board
