#pragma once
// A grid over a list of boxes for the copper connection refresh: which boxes
// touch a given box, filed so that long contour edges do not fill every cell
// they cross.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/model/pour/PourHelpers.h"
#include "geometry/GeoTypes.h"

namespace board {

// Boxes filed in square cells over their area so that the ones touching a box
// are found without a walk of all of them, built in two passes over flat arrays.
// A box spanning at most two cells each way (most of a pour's elements: fill
// lines, the edges around pads and vias) is filed once, in the cell of its lower
// left corner, and a search looks one cell further left and down for it. A box
// low but wide is filed in the row of its bottom only, once for each stretch of
// kStretch cells of that row it covers; one narrow but tall likewise in the
// column of its left: a long contour edge costs a few entries rather than one a
// cell. Only a box spanning more than two cells both ways is filed in every cell
// it covers. A cell's side is a power of two, so a position maps to its cell by a
// shift; any mapping that never decreases along an axis finds every touching box.
class TElementGrid {
 public:
  // Files the boxes (kept by reference: they must outlive the grid and not
  // change) over the area, which holds them all.
  void Build(const std::vector<TRect>& boxes, const TRect& area);

  // What a search marks the boxes it met with, so that one filed in several
  // slots is taken once. The grid keeps one for its own searches; a thread that
  // searches grids beside other threads keeps its own, which serves any number
  // of grids.
  struct TSeen {
    std::vector<std::uint32_t> Stamps;  // the stamp of the search that last met each box
    std::uint32_t Stamp = 0;
  };

  // Calls take(i) for every box i in [begin, end) that touches the box, each
  // once, in no particular order, until take returns true; false when it did.
  template <class Take>
  bool Visit(const TRect& box, std::int32_t begin, std::int32_t end, const Take& take) {
    return Visit(box, begin, end, take, seen_);
  }
  // The same with the marks of the search kept in `seen`: the grid is only read.
  template <class Take>
  bool Visit(const TRect& box, std::int32_t begin, std::int32_t end, const Take& take, TSeen& seen) const {
    if (begin >= end || boxes_ == nullptr || boxes_->empty()) return true;
    const std::int32_t c0 = Column(box.Left), c1 = Column(box.Right), r0 = Row(box.Bottom), r1 = Row(box.Top);
    const std::int32_t before0 = std::max(c0 - 1, 0), below0 = std::max(r0 - 1, 0);
    for (std::int32_t r = below0; r <= r1; ++r)
      for (std::int32_t c = before0; c <= c1; ++c) {
        const std::size_t at = Cell(c, r);
        for (std::int32_t k = small_.Start[at]; k < small_.Start[at + 1]; ++k) {
          const std::int32_t i = small_.Items[static_cast<std::size_t>(k)];
          if (i >= begin && i < end && pour::BoxesTouch((*boxes_)[static_cast<std::size_t>(i)], box) && take(i))
            return false;
        }
      }
    // The others may be filed in more than one slot the search reads.
    if (seen.Stamps.size() < boxes_->size()) seen.Stamps.resize(boxes_->size(), 0);
    if (++seen.Stamp == 0) {
      std::fill(seen.Stamps.begin(), seen.Stamps.end(), 0);
      seen.Stamp = 1;
    }
    const auto scan = [&](const TList& l, std::size_t at) {
      for (std::int32_t k = l.Start[at]; k < l.Start[at + 1]; ++k) {
        const std::int32_t i = l.Items[static_cast<std::size_t>(k)];
        if (i < begin || i >= end || seen.Stamps[static_cast<std::size_t>(i)] == seen.Stamp) continue;
        seen.Stamps[static_cast<std::size_t>(i)] = seen.Stamp;
        if (pour::BoxesTouch((*boxes_)[static_cast<std::size_t>(i)], box) && take(i)) return false;
      }
      return true;
    };
    const std::size_t rowStretches = Stretches(columns_), columnStretches = Stretches(rows_);
    for (std::int32_t r = below0; r <= r1; ++r)
      for (std::int32_t k = c0 / kStretch; k <= c1 / kStretch; ++k)
        if (!scan(wide_, static_cast<std::size_t>(r) * rowStretches + static_cast<std::size_t>(k))) return false;
    for (std::int32_t c = before0; c <= c1; ++c)
      for (std::int32_t k = r0 / kStretch; k <= r1 / kStretch; ++k)
        if (!scan(tall_, static_cast<std::size_t>(c) * columnStretches + static_cast<std::size_t>(k))) return false;
    if (large_.Items.empty()) return true;
    for (std::int32_t r = r0; r <= r1; ++r)
      for (std::int32_t c = c0; c <= c1; ++c)
        if (!scan(large_, Cell(c, r))) return false;
    return true;
  }

 private:
  // Boxes by slot: offsets Start (one more than the slots) into Items.
  struct TList {
    std::vector<std::int32_t> Start;
    std::vector<std::int32_t> Items;
    std::vector<std::int32_t> Next;  // while filling
    void Place(std::size_t at, std::int32_t id) { Items[static_cast<std::size_t>(Next[at]++)] = id; }
  };

  static constexpr double kPerCell = 4.0;  // boxes per cell on average
  static constexpr std::int64_t kMaxSide = 1024;
  static constexpr std::int32_t kStretch = 8;  // cells

  static std::size_t Stretches(std::int32_t cells) { return static_cast<std::size_t>((cells + kStretch - 1) / kStretch); }

  std::int32_t Column(std::int32_t x) const { return Slot(std::int64_t{x} - left_, columns_); }
  std::int32_t Row(std::int32_t y) const { return Slot(std::int64_t{y} - bottom_, rows_); }
  std::int32_t Slot(std::int64_t offset, std::int32_t slots) const {
    const std::int64_t at = offset >> shift_;
    return at <= 0 ? 0 : at >= slots - 1 ? slots - 1 : static_cast<std::int32_t>(at);
  }
  std::size_t Cell(std::int32_t column, std::int32_t row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  // Every slot of a box that is not small, by its cell span.
  template <class Visit>
  void EachSlot(std::int32_t c0, std::int32_t c1, std::int32_t r0, std::int32_t r1, const Visit& visit) {
    if (r1 - r0 <= 1) {
      for (std::int32_t k = c0 / kStretch; k <= c1 / kStretch; ++k)
        visit(wide_, static_cast<std::size_t>(r0) * Stretches(columns_) + static_cast<std::size_t>(k));
    } else if (c1 - c0 <= 1) {
      for (std::int32_t k = r0 / kStretch; k <= r1 / kStretch; ++k)
        visit(tall_, static_cast<std::size_t>(c0) * Stretches(rows_) + static_cast<std::size_t>(k));
    } else {
      for (std::int32_t r = r0; r <= r1; ++r)
        for (std::int32_t c = c0; c <= c1; ++c) visit(large_, Cell(c, r));
    }
  }

  const std::vector<TRect>* boxes_ = nullptr;
  std::int64_t left_ = 0, bottom_ = 0;
  std::int32_t shift_ = 0;  // a cell's side is 1 << shift_
  std::int32_t columns_ = 1, rows_ = 1;
  TList small_, wide_, tall_, large_;
  TSeen seen_;  // for the grid's own searches
};

}  // namespace board
