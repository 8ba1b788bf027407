#pragma once
// A fixed grid over a list of boxes that answers, without changing, which boxes
// meet a given box. Built once; any number of threads may query it at the same
// time, each with its own scratch. Cells hold their box numbers in one array.

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

// The box of the points (Top the larger y); all zero for none.
TRect BoxOfPoints(std::span<const TPoint> points);

class TBoxGrid {
 public:
  // The per-query state of one thread.
  struct TScratch {
    std::vector<std::uint32_t> Seen;
    std::uint32_t Stamp = 0;
  };

  // Square cells holding about `perCell` boxes each on average, at most 1024 a
  // side; the boxes are copied, or taken over when given as a temporary.
  void Build(const std::vector<TRect>& boxes, std::int32_t perCell = 4);
  void Build(std::vector<TRect>&& boxes, std::int32_t perCell = 4);
  // The numbers of the boxes that touch or overlap the box, ascending.
  void Query(const TRect& box, TScratch& scratch, std::vector<std::int32_t>& ids) const;
  // The same numbers, each once, in no particular order (for a caller that
  // orders what it makes of them itself).
  void QueryUnordered(const TRect& box, TScratch& scratch, std::vector<std::int32_t>& ids) const;
  // The box of that number as built.
  const TRect& GetBox(std::int32_t id) const { return Boxes[static_cast<std::size_t>(id)]; }

 private:
  std::int32_t Column(std::int64_t x) const;
  std::int32_t Row(std::int64_t y) const;

  std::vector<TRect> Boxes;
  std::int64_t Left = 0, Bottom = 0, Cell = 1;
  std::int32_t Columns = 1, Rows = 1;
  std::vector<std::int32_t> CellStart;  // Columns x Rows + 1 offsets into CellBoxes
  std::vector<std::int32_t> CellBoxes;
};

}  // namespace board
