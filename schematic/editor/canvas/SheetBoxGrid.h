#pragma once
// A uniform grid over the boxes of a sheet's objects (Top the larger y) that
// answers which boxes meet a box, edges included, in ascending item order. The
// snapping of a placement or move indexes a whole sheet's static objects with it
// at every start, and wire optimization the segments and ends it works on.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace schematic {

class TSheetBoxGrid {
 public:
  TSheetBoxGrid() = default;
  explicit TSheetBoxGrid(std::vector<TRect> boxes, std::int32_t cellsPerBox = 1) {
    Build(std::move(boxes), cellsPerBox);
  }

  // Square cells no smaller than the boxes' mean side, nor than would give
  // `cellsPerBox` cells a box over the boxes' whole extent; at most 4M cells. A
  // box over more than 256 cells is kept apart and tested at every question.
  void Build(std::vector<TRect> boxes, std::int32_t cellsPerBox = 1);
  // The items whose box meets the box, ascending. Questions may not run at the
  // same time (they share the marks of the items already taken).
  void Query(const TRect& box, std::vector<std::int32_t>& out) const;

 private:
  std::int64_t CellX(std::int64_t x) const;
  std::int64_t CellY(std::int64_t y) const;

  std::vector<TRect> Boxes;
  std::vector<std::int32_t> Start;  // first item of each cell, one past the last at the end
  std::vector<std::int32_t> Items;
  std::vector<std::int32_t> Large;  // boxes over too many cells, asked every time
  mutable std::vector<std::uint32_t> Stamp;
  mutable std::uint32_t Round = 0;
  std::int64_t MinX = 0, MinY = 0, Cell = 1, Columns = 0, Rows = 0;
};

}  // namespace schematic
