/*
 * Turns the drill settings into digit counts and gathers the holes or slots of one tool. The style
 * is copied first because a slot's geometry needs the tool's width, and its kind decides which of
 * the two lists is counted.
 */
#include "board/editor/outputs/NCDrillSetUp.h"

#include "geometry/GeoBasic.h"

namespace board {

std::uint8_t TNCDrillSetUp::DigitsBefore() const { return Units == 1 ? 4 : 2; }

std::uint8_t TNCDrillSetUp::DigitsAfter() const {
  // A format above 2 counts as 0; millimetres with format 1 give 2 + 1 = 3 decimals.
  const std::uint8_t format = NumberFormat <= 2 ? NumberFormat : 0;
  return static_cast<std::uint8_t>((Units == 1 ? 2 : 3) + format);
}

THoleGroup::THoleGroup(const THoleStyle* style) { Style.Assign(style); }

void THoleGroup::AddHole(TPoint point) {
  // Both halves pass through 32 unsigned bits, so a negative Y cannot spread its sign into the
  // half holding X.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(point.X)) << 32) |
                            static_cast<std::uint32_t>(point.Y);
  if (HeldPoints.insert(key).second) HoleList.push_back(point);
}

void THoleGroup::AddSlot(TPoint centre, std::int32_t length, std::int32_t angle) {
  // Half the width comes off each end: length 600000 and width 200000 put the end centres 200000
  // either side.
  const std::int64_t half = static_cast<std::int64_t>(length) / 2 - static_cast<std::int64_t>(Style.HoleSize) / 2;
  const auto x1 = static_cast<std::int32_t>(centre.X - half);
  const auto x2 = static_cast<std::int32_t>(centre.X + half);
  THoleSlot slot;
  RotatePoint(&slot.Start, x1, centre.Y, centre.X, centre.Y, angle / 10000.0);
  RotatePoint(&slot.End, x2, centre.Y, centre.X, centre.Y, angle / 10000.0);
  SlotList.push_back(slot);
}

bool THoleGroup::GetHole(std::int32_t index, TPoint& point) const {
  if (index < 0 || index >= static_cast<std::int32_t>(HoleList.size())) return false;
  point = HoleList[static_cast<std::size_t>(index)];
  return true;
}

bool THoleGroup::GetSlot(std::int32_t index, TPoint& start, TPoint& end) const {
  if (index < 0 || index >= static_cast<std::int32_t>(SlotList.size())) return false;
  start = SlotList[static_cast<std::size_t>(index)].Start;
  end = SlotList[static_cast<std::size_t>(index)].End;
  return true;
}

std::int32_t THoleGroup::GetCount() const {
  return static_cast<std::int32_t>(Style.Kind == hkSlot ? SlotList.size() : HoleList.size());
}

}  // namespace board
