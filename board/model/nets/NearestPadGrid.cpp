/*
 * Files the pads of a list into square-ish buckets and answers nearest-pad queries by searching
 * outwards from the asked point. The constructor fixes the box and cell size but files nothing;
 * each query or Leave first runs Sync, which files the entries added since the last call. Declines
 * is shared by all of them: once set it stays set, and queries then return false, so the caller
 * has to walk the list itself.
 */
#include "board/model/nets/NearestPadGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/model/tracks/ElecPad.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

// Distances from this far on are no longer stored faithfully in 32 bits.
constexpr std::int64_t kFaithfulSpan = std::numeric_limits<std::int32_t>::max() / 2;

}  // namespace

// The cell side is chosen for about one cell per pad. For example, 100 pads in a box 999 wide and
// 999 high give sqrt(1000 * 1000 / 100) = 100, hence 10 columns and 10 rows. The + 1 keeps the
// area above zero when the pads lie on one line.
TNearestPadGrid::TNearestPadGrid(const std::vector<TElecPad*>& span) {
  std::size_t count = 0;
  for (const TElecPad* pad : span) {
    if (pad == nullptr) continue;
    const TPoint p = pad->GetPosition();
    if (count == 0) {
      MinX = MaxX = p.X;
      MinY = MaxY = p.Y;
    } else {
      MinX = std::min<std::int64_t>(MinX, p.X);
      MaxX = std::max<std::int64_t>(MaxX, p.X);
      MinY = std::min<std::int64_t>(MinY, p.Y);
      MaxY = std::max<std::int64_t>(MaxY, p.Y);
    }
    ++count;
  }
  const std::int64_t width = MaxX - MinX;
  const std::int64_t height = MaxY - MinY;
  // Any two points of a box this narrow are less than 2^31 apart.
  if (count == 0 || width >= kFaithfulSpan || height >= kFaithfulSpan) {
    Declines = true;
    return;
  }
  const double side = std::sqrt(static_cast<double>(width + 1) * static_cast<double>(height + 1) /
                                static_cast<double>(count));
  Cell = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(side)));
  const auto limit = static_cast<std::int64_t>(4 * count + 64);
  // With 100 pads in a box 999999 wide and 0 high the side is also 100, which would make 10000
  // columns against a limit of 464. Doubling the cell to 3200 brings this down to 313.
  for (;;) {
    Columns = width / Cell + 1;
    Rows = height / Cell + 1;
    if (Columns * Rows <= limit) break;
    Cell *= 2;  // a thin box: fewer, longer cells
  }
  Cells.resize(static_cast<std::size_t>(Columns * Rows));
}

std::int64_t TNearestPadGrid::ColumnOf(std::int32_t x) const {
  return std::clamp<std::int64_t>((x - MinX) / Cell, 0, Columns - 1);
}

std::int64_t TNearestPadGrid::RowOf(std::int32_t y) const {
  return std::clamp<std::int64_t>((y - MinY) / Cell, 0, Rows - 1);
}

// Nil entries are not filed but still advance Mirrored, so a stored index is the true list
// position. A list shorter than what was mirrored has lost entries, which makes the stored
// positions worthless.
void TNearestPadGrid::Sync(const std::vector<TElecPad*>& list) {
  if (list.size() < Mirrored || list.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    Declines = true;
    return;
  }
  for (; Mirrored < list.size() && !Declines; ++Mirrored) {
    const TElecPad* pad = list[Mirrored];
    if (pad == nullptr) continue;
    const TPoint p = pad->GetPosition();
    // The limit on 32-bit distances was checked for the box only, so it says nothing about a pad
    // outside it.
    if (p.X < MinX || p.X > MaxX || p.Y < MinY || p.Y > MaxY) {
      Declines = true;
      return;
    }
    Cells[static_cast<std::size_t>(RowOf(p.Y) * Columns + ColumnOf(p.X))].push_back(
        static_cast<std::int32_t>(Mirrored));
  }
}

// The cell is worked out again from the pad's position, so the pad must not have moved since it
// was filed. Leaving the same position twice does nothing the second time.
void TNearestPadGrid::Leave(const std::vector<TElecPad*>& list, std::size_t position) {
  Sync(list);
  if (Declines || position >= Mirrored || list[position] == nullptr) return;
  const TPoint p = list[position]->GetPosition();
  std::vector<std::int32_t>& cell = Cells[static_cast<std::size_t>(RowOf(p.Y) * Columns + ColumnOf(p.X))];
  const auto it = std::find(cell.begin(), cell.end(), static_cast<std::int32_t>(position));
  if (it != cell.end()) cell.erase(it);
}

bool TNearestPadGrid::FindNearestOther(const std::vector<TElecPad*>& list, const TElecPad* pad, TElecPad*& nearest,
                                       std::int32_t* position) {
  nearest = nullptr;
  if (position != nullptr) *position = -1;
  if (pad == nullptr) return false;
  return FindNearestTo(list, pad->GetPosition(), {pad}, nearest, position);
}

// True with a nil nearest is a full answer: no pad is left to choose from.
bool TNearestPadGrid::FindNearestTo(const std::vector<TElecPad*>& list, TPoint point,
                                    std::initializer_list<const TElecPad*> skipped, TElecPad*& nearest,
                                    std::int32_t* position) {
  nearest = nullptr;
  if (position != nullptr) *position = -1;
  if (Declines) return false;
  Sync(list);
  if (Declines) return false;
  if (point.X < MinX || point.X > MaxX || point.Y < MinY || point.Y > MaxY) return false;
  const std::int64_t column = ColumnOf(point.X);
  const std::int64_t row = RowOf(point.Y);
  std::int32_t bestDistance = 0;
  std::int32_t bestIndex = 0;
  const auto visit = [&](std::int64_t c, std::int64_t r) {
    for (const std::int32_t index : Cells[static_cast<std::size_t>(r * Columns + c)]) {
      TElecPad* other = list[static_cast<std::size_t>(index)];
      if (std::any_of(skipped.begin(), skipped.end(), [other](const TElecPad* s) { return other->IsSamePad(s); }))
        continue;
      const TPoint q = other->GetPosition();
      const std::int32_t d = GetDistance(point.X, point.Y, q.X, q.Y);
      // Cells are visited in ring order, not list order, so equal distances are settled by
      // comparing indexes.
      if (nearest == nullptr || d < bestDistance || (d == bestDistance && index < bestIndex)) {
        nearest = other;
        bestDistance = d;
        bestIndex = index;
      }
    }
  };
  // Rings of cells around the point's cell, until every pad outside the rings
  // is farther than the best found (one unit of slack for the rounding).
  for (std::int64_t k = 0;; ++k) {
    const std::int64_t left = column - k;
    const std::int64_t right = column + k;
    const std::int64_t bottom = row - k;
    const std::int64_t top = row + k;
    for (std::int64_t r = std::max<std::int64_t>(bottom, 0); r <= std::min(top, Rows - 1); ++r) {
      if (r == bottom || r == top) {
        for (std::int64_t c = std::max<std::int64_t>(left, 0); c <= std::min(right, Columns - 1); ++c) visit(c, r);
      } else {
        if (left >= 0) visit(left, r);
        if (right < Columns) visit(right, r);
      }
    }
    // Here gap becomes the distance from the point to the closest cell not yet visited. With MinX
    // 0, Cell 100 and X 250, ring 0 covers 200 to 299 and leaves 50 on either side; a best of 48
    // ends the search, while 49 needs another ring. Sides already at the grid's edge don't count.
    std::int64_t gap = std::numeric_limits<std::int64_t>::max();
    if (left > 0) gap = std::min(gap, point.X - (MinX + left * Cell));
    if (right < Columns - 1) gap = std::min(gap, MinX + (right + 1) * Cell - point.X);
    if (bottom > 0) gap = std::min(gap, point.Y - (MinY + bottom * Cell));
    if (top < Rows - 1) gap = std::min(gap, MinY + (top + 1) * Cell - point.Y);
    if (gap == std::numeric_limits<std::int64_t>::max()) break;  // the rings hold every cell
    if (nearest != nullptr && bestDistance < gap - 1) break;
  }
  if (position != nullptr && nearest != nullptr) *position = bestIndex;
  return true;
}

}  // namespace board
