#pragma once
// The copper of every net of a board gathered once, with a grid over the boxes of
// all its objects, so that a test asks only for what lies near a box instead of
// walking every other net. Gathering changes only derived shape data (polygons of
// pad shapes, outlines of arcs and circles); afterwards the copper is only read,
// and any number of threads may query the grid, each with its own scratch.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/check/ClashTest.h"
#include "board/model/display/BoxGrid.h"

namespace board {

class TNetClass;
class TSmartCopperSystem;

// One object: the net (position in the class) and its place in that net's copper.
struct TCopperItem {
  std::int32_t Net = 0;
  TCopperType Type = TCopperType::Pad;
  std::int32_t Index = 0;
};

class TBoardCopper {
 public:
  // Every net of the class in order; the grid covers all objects' boxes. With
  // pours, the poured pieces of each pour on an enabled copper layer join the
  // copper of the net (other than "No Net") whose identifier the pour names;
  // they are built on as many threads.
  void Gather(const TNetClass* nets, const TCheckSettings& settings, bool wholeNoNet,
              const TSmartCopperSystem* pours = nullptr, unsigned threads = 1);

  std::int32_t GetNetCount() const { return static_cast<std::int32_t>(Nets.size()); }
  const TNetCopper& GetNet(std::int32_t index) const { return Nets[static_cast<std::size_t>(index)]; }
  const std::vector<TCopperItem>& GetItems() const { return Items; }
  const TRect& ItemBox(std::int32_t item) const { return Boxes[static_cast<std::size_t>(item)]; }
  // The items whose boxes meet the box, ascending.
  void Query(TBoxGrid::TScratch& scratch, const TRect& box, std::vector<std::int32_t>& items) const {
    Grid.Query(box, scratch, items);
  }
  // The item number of the object of that net (its first item plus the place).
  std::int32_t ItemOf(std::int32_t net, TCopperType type, std::int32_t index) const;
  // The net's items, numbered begin..end-1 in the order pads, vias, segments,
  // outlines, poured pieces.
  void ItemRange(std::int32_t net, std::int32_t& begin, std::int32_t& end) const;

 private:
  std::vector<TNetCopper> Nets;
  std::vector<TCopperItem> Items;
  std::vector<TRect> Boxes;
  // Per net, the first item of each type.
  std::vector<std::array<std::int32_t, 5>> First;
  std::vector<std::unique_ptr<TPouredPiece>> Pieces;
  TBoxGrid Grid;
};

}  // namespace board
