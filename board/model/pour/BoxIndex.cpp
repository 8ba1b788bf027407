/*
 * Spreads box ids over the cells of a grid, then answers a lookup by walking just the cells the
 * asked box covers. Insert and Query map coordinates through the same clamped Column and Row, so
 * two boxes that overlap share at least one cell, even beyond the area. Remove merely clears a
 * flag, and the next Query that walks a cell drops the dead id there. Query therefore changes the
 * index and can't run on two threads at once.
 */
#include "board/model/pour/BoxIndex.h"

#include <algorithm>

#include "board/model/pour/PourHelpers.h"

namespace board::pour {

TBoxIndex::TBoxIndex(const TRect& area, std::int64_t cellSize) {
  Left = area.Left;
  Bottom = area.Bottom;
  const std::int64_t width = std::max<std::int64_t>(static_cast<std::int64_t>(area.Right) - area.Left, 1);
  const std::int64_t height = std::max<std::int64_t>(static_cast<std::int64_t>(area.Top) - area.Bottom, 1);
  // The width and height terms cap the grid at 256 cells a side: a width of 1000 with cellSize 1
  // gives Cell 4 and 251 columns. The final 1 keeps the divisor positive.
  Cell = std::max<std::int64_t>({cellSize, width / 256 + 1, height / 256 + 1, 1});
  Columns = static_cast<std::int32_t>(width / Cell + 1);
  Rows = static_cast<std::int32_t>(height / Cell + 1);
  Cells.resize(static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows));
}

std::int32_t TBoxIndex::Column(std::int64_t x) const {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((x - Left) / Cell, 0, Columns - 1));
}

std::int32_t TBoxIndex::Row(std::int64_t y) const {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((y - Bottom) / Cell, 0, Rows - 1));
}

void TBoxIndex::Insert(std::int32_t id, const TRect& box) {
  if (id < 0) return;
  const auto slot = static_cast<std::size_t>(id);
  if (slot >= Boxes.size()) {
    Boxes.resize(slot + 1);
    Alive.resize(slot + 1, 0);
    Seen.resize(slot + 1, 0);
  }
  Boxes[slot] = box;
  Alive[slot] = 1;
  for (std::int32_t r = Row(box.Bottom); r <= Row(box.Top); ++r) {
    for (std::int32_t c = Column(box.Left); c <= Column(box.Right); ++c) {
      Cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(c)].push_back(id);
    }
  }
}

void TBoxIndex::InsertAll(const std::vector<TRect>& boxes) {
  std::vector<std::uint32_t> counts(Cells.size(), 0);
  // Must visit the same cells as Insert, or the reserved sizes no longer fit what Insert pushes.
  const auto eachCell = [this](const TRect& box, const auto& visit) {
    for (std::int32_t r = Row(box.Bottom); r <= Row(box.Top); ++r)
      for (std::int32_t c = Column(box.Left); c <= Column(box.Right); ++c)
        visit(static_cast<std::size_t>(r) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(c));
  };
  for (const TRect& box : boxes) eachCell(box, [&counts](std::size_t cell) { ++counts[cell]; });
  for (std::size_t cell = 0; cell < Cells.size(); ++cell)
    if (counts[cell] > 0) Cells[cell].reserve(Cells[cell].size() + counts[cell]);
  for (std::size_t i = 0; i < boxes.size(); ++i) Insert(static_cast<std::int32_t>(i), boxes[i]);
}

void TBoxIndex::Remove(std::int32_t id) {
  if (id >= 0 && static_cast<std::size_t>(id) < Alive.size()) Alive[static_cast<std::size_t>(id)] = 0;
}

void TBoxIndex::Query(const TRect& box, std::vector<std::int32_t>& ids) {
  ids.clear();
  // A fresh stamp marks ids as seen without clearing Seen on each lookup. When the counter wraps
  // to 0, old stamps could match again, so Seen is wiped; 0 stays reserved for ids not yet seen.
  if (++Stamp == 0) {
    std::fill(Seen.begin(), Seen.end(), 0);
    Stamp = 1;
  }
  for (std::int32_t r = Row(box.Bottom); r <= Row(box.Top); ++r) {
    for (std::int32_t c = Column(box.Left); c <= Column(box.Right); ++c) {
      std::vector<std::int32_t>& cell =
          Cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(c)];
      // Dead ids leave the cell as it is walked.
      std::erase_if(cell, [&](std::int32_t id) { return Alive[static_cast<std::size_t>(id)] == 0; });
      for (std::int32_t id : cell) {
        const auto slot = static_cast<std::size_t>(id);
        if (Seen[slot] == Stamp) continue;
        Seen[slot] = Stamp;
        if (BoxesTouch(Boxes[slot], box)) ids.push_back(id);
      }
    }
  }
  std::sort(ids.begin(), ids.end());
}

}  // namespace board::pour
