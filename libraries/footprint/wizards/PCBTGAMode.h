#pragma once
// One planned pad position of the grid-array wizards: where the pad goes, whether
// the cut-out removed it, and the designator and number it will get. The
// generators plan the whole grid first and make pads from the plan at the end.

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"

namespace fotrel {

class TGAMode {
 public:
  // Location (0, 0), not removed, empty name, number 0.
  TGAMode() = default;

  TPoint GetLocation() const { return Location; }
  std::uint8_t GetRemoved() const { return Removed; }
  const std::string& GetName() const { return Name; }
  std::int32_t GetNumber() const { return Number; }

  // Each stores only a different value. The name is cut to 255 characters, and a
  // text that differs from the stored one only in letter case is not stored.
  void SetLocation(const TPoint& point);
  void SetRemoved(std::uint8_t flag);
  void SetName(std::string_view text);
  void SetNumber(std::int32_t value);

 private:
  TPoint Location{0, 0};    // centre of the planned pad, 1/10000 mil
  std::uint8_t Removed = 0; // 1: in the cut-out, no pad is made
  std::string Name;         // the designator the pad will get
  std::int32_t Number = 0;  // the pad number the pad will get
};

// The row letters A..Y without I, O, Q, S, X and Z: the letter of index 1..20,
// the empty text for any other index.
std::string GridRowLetter(std::int32_t index);

// Rewrites a grid-array pad name in place (at most 255 characters).
// Mode 1, letters and column: when the name is a whole decimal number S, the
// position's sequence number counted row by row from 1 in a grid of `count`
// columns, it becomes the row's letters followed by the column; any other name
// (and any count below 1) is left as it is.
// Any other mode, letters only: the name becomes the letters of row `count`.
void GridArrayPadName(std::string& name, std::int32_t count, std::int32_t mode);

}  // namespace fotrel
