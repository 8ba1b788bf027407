#include "schematic/model/BoxIndex.h"

#include <algorithm>
#include <cmath>

namespace schematic {

namespace {

// Enough cells for about two items each, never more than a few million.
constexpr std::int64_t kMaxCells = std::int64_t{1} << 22;
// A box over more cells than this is kept apart, so that a few huge boxes cannot make
// the grid quadratic in size.
constexpr std::int64_t kMaxCellsPerItem = 256;

}  // namespace

void TBoxIndex::Build(const std::vector<TRect>& boxes, std::int32_t margin) {
  Boxes.clear();
  Cells.clear();
  Large.clear();
  Columns = Rows = 0;
  if (boxes.empty()) return;
  std::int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
  Boxes.reserve(boxes.size());
  for (const TRect& box : boxes) {
    const std::int64_t left = std::min<std::int64_t>(box.Left, box.Right) - margin;
    const std::int64_t right = std::max<std::int64_t>(box.Left, box.Right) + margin;
    const std::int64_t bottom = std::min<std::int64_t>(box.Bottom, box.Top) - margin;
    const std::int64_t top = std::max<std::int64_t>(box.Bottom, box.Top) + margin;
    Boxes.push_back(TRect{static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX)),
                          static_cast<std::int32_t>(std::clamp<std::int64_t>(top, INT32_MIN, INT32_MAX)),
                          static_cast<std::int32_t>(std::clamp<std::int64_t>(right, INT32_MIN, INT32_MAX)),
                          static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, INT32_MIN, INT32_MAX))});
    minX = std::min(minX, left);
    minY = std::min(minY, bottom);
    maxX = std::max(maxX, right);
    maxY = std::max(maxY, top);
  }
  const std::int64_t width = maxX - minX + 1;
  const std::int64_t height = maxY - minY + 1;
  const std::int64_t wanted = std::clamp<std::int64_t>(static_cast<std::int64_t>(boxes.size()) * 2, 1, kMaxCells);
  const double side = std::sqrt(static_cast<double>(width) * static_cast<double>(height) / static_cast<double>(wanted));
  // Cells no smaller than a typical box, so that boxes crowded on one spot do not each
  // spread over a great many cells.
  double averageSide = 0;
  for (const TRect& box : Boxes)
    averageSide += static_cast<double>(std::max<std::int64_t>(std::int64_t{box.Right} - box.Left,
                                                              std::int64_t{box.Top} - box.Bottom));
  averageSide /= static_cast<double>(Boxes.size());
  CellSize = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(std::max(side, averageSide))));
  // A thin extent would give one long row of cells: keep within the cell budget.
  while ((width / CellSize + 1) * (height / CellSize + 1) > kMaxCells) CellSize *= 2;
  MinX = minX;
  MinY = minY;
  Columns = width / CellSize + 1;
  Rows = height / CellSize + 1;
  Cells.assign(static_cast<std::size_t>(Columns * Rows), {});
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    const TRect& box = Boxes[i];
    const std::int64_t covered = (CellOfY(box.Top) - CellOfY(box.Bottom) + 1) * (CellOfX(box.Right) - CellOfX(box.Left) + 1);
    if (covered > kMaxCellsPerItem) {
      Large.push_back(static_cast<std::int32_t>(i));
      continue;
    }
    for (std::int64_t row = CellOfY(box.Bottom); row <= CellOfY(box.Top); ++row)
      for (std::int64_t column = CellOfX(box.Left); column <= CellOfX(box.Right); ++column)
        Cells[static_cast<std::size_t>(row * Columns + column)].push_back(static_cast<std::int32_t>(i));
  }
}

std::int64_t TBoxIndex::CellOfX(std::int64_t x) const { return std::clamp<std::int64_t>((x - MinX) / CellSize, 0, Columns - 1); }

std::int64_t TBoxIndex::CellOfY(std::int64_t y) const { return std::clamp<std::int64_t>((y - MinY) / CellSize, 0, Rows - 1); }

void TBoxIndex::Query(const TPoint& point, std::vector<std::int32_t>& out) const {
  out.clear();
  if (Cells.empty()) return;
  const std::int64_t x = point.X, y = point.Y;
  if (x < MinX || y < MinY || x >= MinX + Columns * CellSize || y >= MinY + Rows * CellSize) return;
  auto take = [&](std::int32_t item) {
    const TRect& box = Boxes[static_cast<std::size_t>(item)];
    if (box.Left <= x && x <= box.Right && box.Bottom <= y && y <= box.Top) out.push_back(item);
  };
  for (std::int32_t item : Cells[static_cast<std::size_t>(CellOfY(y) * Columns + CellOfX(x))]) take(item);
  // Items enter each cell in ascending order; the large ones are merged in.
  if (Large.empty()) return;
  const std::size_t fromCells = out.size();
  for (std::int32_t item : Large) take(item);
  std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(fromCells), out.end());
}

}  // namespace schematic
