#pragma once
// A bucket grid over the pads of one net's pad list, so that a pad joining a net
// of many thousands of pads finds its nearest other pad without walking the list.
// It answers exactly as TSingleNet::FindNearestOtherPad: the smallest rounded
// distance (GetDistance), the earliest listed pad among equals, pads with the
// joining pad's component and pad identifiers skipped. The grid spans the box of
// the pads it is made for; the list it mirrors may only grow while it is used
// (entries are filed by list position). When a listed pad lies outside the box,
// or the box is so wide that distances leave the 32-bit range (where the rounded
// distance wraps and stops being geometric), it declines and the caller walks.
// A listed pad can be left out of later answers (a tree grown over the list takes
// its pads one by one); the list itself keeps it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TElecPad;

class TNearestPadGrid {
 public:
  // The box of span's pads (nil entries skipped) and about one cell per pad.
  explicit TNearestPadGrid(const std::vector<TElecPad*>& span);

  // False when the grid cannot answer for list; else nearest := the pad that
  // FindNearestOtherPad(pad's position, pad) gives over the pads not left (nil
  // when there is none), and *position := its list position (-1 for none).
  bool FindNearestOther(const std::vector<TElecPad*>& list, const TElecPad* pad, TElecPad*& nearest,
                        std::int32_t* position = nullptr);
  // The same for any point, skipping the pads that are the same pad as one of
  // skipped (nil entries ignored): false when the grid cannot answer (the point
  // outside its box among others), else nearest := the listed pad not left or
  // skipped whose rounded distance to the point is smallest, the earliest listed
  // among equals (nil when there is none).
  bool FindNearestTo(const std::vector<TElecPad*>& list, TPoint point, std::initializer_list<const TElecPad*> skipped,
                     TElecPad*& nearest, std::int32_t* position = nullptr);
  // The pad at that list position is no answer from now on.
  void Leave(const std::vector<TElecPad*>& list, std::size_t position);

 private:
  void Sync(const std::vector<TElecPad*>& list);
  std::int64_t ColumnOf(std::int32_t x) const;
  std::int64_t RowOf(std::int32_t y) const;

  std::int64_t MinX = 0;
  std::int64_t MinY = 0;
  std::int64_t MaxX = 0;
  std::int64_t MaxY = 0;
  std::int64_t Cell = 1;
  std::int64_t Columns = 0;
  std::int64_t Rows = 0;
  // List positions per cell, row by row, each cell's in rising order; a pad left
  // is taken out of its cell.
  std::vector<std::vector<std::int32_t>> Cells;
  std::size_t Mirrored = 0;
  bool Declines = false;
};

}  // namespace board
