#pragma once
// One group of a net's unrouted connections while the connection builder
// re-points them: the tracks in group order, filed by their end pads (as
// TElecPad::IsSamePad tells pads apart) and by the pair of pads they join, so
// that finding the track for a pair of pads costs a search of the filed ends
// and the tracks already taken there, not a walk of the group. A taken track
// leaves the group and may then be changed; the tracks still in it must keep
// their end pads.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace board {

class TElecPad;
class TTrack;

class TConnectionGroup {
 public:
  explicit TConnectionGroup(const std::vector<TTrack*>& tracks);

  bool IsEmpty() const { return Left == 0; }
  // A track of the group has a and b as its two end pads, in either order.
  bool HasTrackBetween(const TElecPad* a, const TElecPad* b);
  // The first track of the group whose end pads are a and b in either order;
  // else the first with a or b at an end; else the first. It leaves the group.
  // Nil when the group is empty.
  TTrack* TakeTrackFor(const TElecPad* a, const TElecPad* b);

 private:
  // A pad key (Second 0) or an ordered pair of pad keys, and a group position.
  struct TFiled {
    std::uint64_t First;
    std::uint64_t Second;
    std::int32_t Position;
  };
  // Entries sorted by keys, then position; Cursors[i], at the first entry of
  // each run of equal keys, passes over the run's taken tracks.
  struct TFiling {
    std::vector<TFiled> Entries;
    std::vector<std::int32_t> Cursors;
    void Sort();
  };
  // The first position filed under the keys whose track is not taken; -1 for none.
  std::int32_t FirstLeft(TFiling& filing, std::uint64_t first, std::uint64_t second) const;
  std::int32_t FirstAtPad(const TElecPad* pad);
  std::int32_t FirstBetween(const TElecPad* a, const TElecPad* b);
  TTrack* Take(std::int32_t position);

  std::vector<TTrack*> Tracks;
  std::vector<std::uint8_t> Taken;
  std::size_t Left = 0;
  std::size_t FirstNotTaken = 0;
  TFiling ByPad;
  TFiling ByPair;
};

}  // namespace board
