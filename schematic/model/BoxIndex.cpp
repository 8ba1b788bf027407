#include "schematic/model/BoxIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace schematic {

namespace {

// Enough cells for about two items each, never more than a few million.
constexpr std::int64_t kMaxCells = std::int64_t{1} << 22;
// A box over more cells than this is kept apart, so that a few huge boxes cannot make
// the grid quadratic in size.
constexpr std::int64_t kMaxCellsPerItem = 256;

}  // namespace

void TBoxIndex::TakeBoxes(const std::vector<TRect>& boxes, std::int32_t margin, std::int64_t& width,
                          std::int64_t& height) {
  Boxes.clear();
  Cells.clear();
  Large.clear();
  Columns = Rows = 0;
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
  if (Boxes.empty()) return;
  MinX = minX;
  MinY = minY;
  width = maxX - minX + 1;
  height = maxY - minY + 1;
}

void TBoxIndex::SizeGrid(std::int64_t width, std::int64_t height, double minSide) {
  const std::int64_t wanted = std::clamp<std::int64_t>(static_cast<std::int64_t>(Boxes.size()) * 2, 1, kMaxCells);
  const double side = std::sqrt(static_cast<double>(width) * static_cast<double>(height) / static_cast<double>(wanted));
  CellSize = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(std::max(side, minSide))));
  // A thin extent would give one long row of cells: keep within the cell budget.
  while ((width / CellSize + 1) * (height / CellSize + 1) > kMaxCells) CellSize *= 2;
  Columns = width / CellSize + 1;
  Rows = height / CellSize + 1;
  Cells.assign(static_cast<std::size_t>(Columns * Rows), {});
}

void TBoxIndex::Add(std::size_t item, std::int64_t firstRow, std::int64_t lastRow, std::int64_t firstColumn,
                    std::int64_t lastColumn) {
  for (std::int64_t row = firstRow; row <= lastRow; ++row)
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
      Cells[static_cast<std::size_t>(row * Columns + column)].push_back(static_cast<std::int32_t>(item));
}

void TBoxIndex::Build(const std::vector<TRect>& boxes, std::int32_t margin) {
  std::int64_t width = 0, height = 0;
  TakeBoxes(boxes, margin, width, height);
  Lines.clear();
  if (Boxes.empty()) return;
  // Cells no smaller than a typical box, so that boxes crowded on one spot do not each
  // spread over a great many cells.
  double averageSide = 0;
  for (const TRect& box : Boxes)
    averageSide += static_cast<double>(std::max<std::int64_t>(std::int64_t{box.Right} - box.Left,
                                                              std::int64_t{box.Top} - box.Bottom));
  averageSide /= static_cast<double>(Boxes.size());
  SizeGrid(width, height, averageSide);
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    const TRect& box = Boxes[i];
    const std::int64_t covered = (CellOfY(box.Top) - CellOfY(box.Bottom) + 1) * (CellOfX(box.Right) - CellOfX(box.Left) + 1);
    if (covered > kMaxCellsPerItem) {
      Large.push_back(static_cast<std::int32_t>(i));
      continue;
    }
    Add(i, CellOfY(box.Bottom), CellOfY(box.Top), CellOfX(box.Left), CellOfX(box.Right));
  }
}

void TBoxIndex::BuildLines(const std::vector<std::pair<TPoint, TPoint>>& lines, std::int32_t margin) {
  std::vector<TRect> boxes;
  boxes.reserve(lines.size());
  for (const auto& [a, b] : lines) boxes.push_back(TRect{a.X, a.Y, b.X, b.Y});
  std::int64_t width = 0, height = 0;
  TakeBoxes(boxes, margin, width, height);
  Lines = lines;
  if (Boxes.empty()) return;
  // How far from a segment its cells reach: the margin, and a few units more for the
  // rounding of a slanted segment's rows.
  constexpr std::int64_t kSlack = 32;
  const std::int64_t reach = std::int64_t{std::max(margin, 0)} + kSlack;
  // Cells at least as wide as the band, so that a segment crosses a few cells of each
  // column it passes, and no narrower than a sixteenth of a typical segment, so that
  // segments crowded on one spot do not each enter a great many cells (the cells
  // entered stay within a few tens of times the segments).
  double averageLength = 0;
  for (const auto& [a, b] : lines)
    averageLength += static_cast<double>(std::max(std::llabs(std::int64_t{b.X} - a.X), std::llabs(std::int64_t{b.Y} - a.Y)));
  averageLength /= static_cast<double>(lines.size());
  SizeGrid(width, height, std::max(static_cast<double>(2 * reach), averageLength / 16));
  std::vector<std::pair<std::int64_t, std::int64_t>> rows;  // of each column
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& [a, b] = lines[i];
    const std::int64_t ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
    const std::int64_t left = std::min(ax, bx), right = std::max(ax, bx);
    const std::int64_t firstColumn = CellOfX(left - reach), lastColumn = CellOfX(right + reach);
    // The segment's points within reach of a column lie between the column's sides
    // widened by the reach; their rows, widened by the reach, hold every point near them.
    rows.clear();
    std::int64_t covered = 0;
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
      const std::int64_t from = std::max(left, MinX + column * CellSize - reach);
      const std::int64_t to = std::min(right, MinX + (column + 1) * CellSize - 1 + reach);
      double low = 0, high = 0;
      if (ax == bx) {
        low = static_cast<double>(std::min(ay, by));
        high = static_cast<double>(std::max(ay, by));
      } else {
        const double slope = static_cast<double>(by - ay) / static_cast<double>(bx - ax);
        const double y0 = static_cast<double>(ay) + slope * static_cast<double>(from - ax);
        const double y1 = static_cast<double>(ay) + slope * static_cast<double>(to - ax);
        low = std::max(std::min(y0, y1), static_cast<double>(std::min(ay, by)));
        high = std::min(std::max(y0, y1), static_cast<double>(std::max(ay, by)));
      }
      const std::int64_t firstRow = CellOfY(static_cast<std::int64_t>(std::floor(low)) - reach);
      const std::int64_t lastRow = CellOfY(static_cast<std::int64_t>(std::ceil(high)) + reach);
      rows.emplace_back(firstRow, lastRow);
      covered += lastRow - firstRow + 1;
    }
    // A segment long against the cells (the grid's sides hold far fewer) stays apart.
    if (covered > 4 * kMaxCellsPerItem) {
      Large.push_back(static_cast<std::int32_t>(i));
      continue;
    }
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
      const auto& [firstRow, lastRow] = rows[static_cast<std::size_t>(column - firstColumn)];
      Add(i, firstRow, lastRow, column, column);
    }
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

void TBoxIndex::QueryNear(const TPoint& point, double reach, std::vector<std::int32_t>& out) const {
  Query(point, out);
  const double px = point.X, py = point.Y;
  const auto far = [&](std::int32_t item) {
    const auto& [a, b] = Lines[static_cast<std::size_t>(item)];
    const double ax = a.X, ay = a.Y, dx = static_cast<double>(b.X) - ax, dy = static_cast<double>(b.Y) - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey > reach * reach;
  };
  out.erase(std::remove_if(out.begin(), out.end(), far), out.end());
}

}  // namespace schematic
