#pragma once
// A lookup of a net's pads by their component and pad identifiers, so that a
// pad joining a net of many thousands of pads is checked against the list in
// constant time. The net owns the list; the index only mirrors it. It rebuilds
// itself from the list when the list's length is not the one it mirrors, and
// when an entry's pad no longer carries the identifiers it was filed under
// (the component or the pad was renumbered since). A listed pad that took a
// pair no entry holds is not seen under it, so the net drops the index when it
// is renumbered (after its components), and whenever the list loses pads or is
// replaced. Short lists are searched directly.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace board {

class TElecPad;

class TPadIndex {
 public:
  // Lists shorter than this are walked rather than indexed.
  static constexpr std::size_t kMinIndexed = 64;

  // True when list holds pad itself or a pad of the same component and pad
  // identifiers (TElecPad::IsSamePad). False for nil.
  bool Contains(const std::vector<TElecPad*>& list, const TElecPad* pad);
  // pad was just appended to list.
  void Appended(const std::vector<TElecPad*>& list, const TElecPad* pad);
  // pad, an entry of the list, was just taken out of it: its entry goes, so that
  // a net whose pads come and go one by one is not filed anew each time.
  void Removed(const std::vector<TElecPad*>& list, const TElecPad* pad);
  void Reset();

 private:
  static std::uint64_t KeyOf(const TElecPad* pad);
  void Rebuild(const std::vector<TElecPad*>& list);
  void File(const TElecPad* pad);

  // The first pad filed under a pair of identifiers, and how many listed pads
  // were filed under it.
  struct TFiled {
    const TElecPad* Pad = nullptr;
    std::size_t Count = 0;
  };
  std::unordered_map<std::uint64_t, TFiled> ByKey;
  // Each listed pad with the key it was filed under.
  std::unordered_map<const TElecPad*, std::uint64_t> Listed;
  std::size_t Mirrored = 0;
  bool Built = false;
};

}  // namespace board
