#pragma once
// A uniform grid over a board area that answers which stored boxes overlap a box.
// The pour engine keeps its obstacle unions and the holes of its regions in one, so
// that each lookup costs what lies near the box rather than a scan of every item.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board::pour {

class TBoxIndex {
 public:
  // The grid covers `area` in square cells of about `cellSize` (at most 256 a side);
  // boxes beyond the area fall into its edge cells.
  TBoxIndex(const TRect& area, std::int64_t cellSize);
  TBoxIndex() : TBoxIndex(TRect{0, 0, 0, 0}, 1) {}

  // Stores the box under the id (ids are small non-negative integers).
  void Insert(std::int32_t id, const TRect& box);
  // Stores every box under its position in the list, as Insert in list order does,
  // with each cell sized once: the way to fill an index with many boxes at once.
  void InsertAll(const std::vector<TRect>& boxes);
  // Forgets the id; its cells drop it on the next lookup.
  void Remove(std::int32_t id);
  // The ids whose boxes overlap or touch the box, each once, in ascending order.
  void Query(const TRect& box, std::vector<std::int32_t>& ids);

 private:
  std::int32_t Column(std::int64_t x) const;
  std::int32_t Row(std::int64_t y) const;

  std::int64_t Left = 0, Bottom = 0, Cell = 1;
  std::int32_t Columns = 1, Rows = 1;
  std::vector<std::vector<std::int32_t>> Cells;
  std::vector<TRect> Boxes;
  std::vector<std::uint8_t> Alive;
  std::vector<std::uint32_t> Seen;
  std::uint32_t Stamp = 0;
};

}  // namespace board::pour
