#pragma once
// A net's pads found by component and pad identifier without walking the net's
// list, for a run of look-ups (a board being filled, a replay of many records)
// during which neither the pads listed nor their identifiers change; and the
// binding of a track's ends that uses it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>

namespace board {

class TElecPad;
class TSingleNet;
class TTrack;

// (component id, pad id) as one number, as TElecPad::SamePadKey gives it.
std::uint64_t PadKeyOf(std::int32_t componentID, std::int32_t padID);

// Answers as TSingleNet::FindPad: the last listed of equal pads; negative
// identifiers never match. Short lists, and a net whose list changed length
// since the finder was made, are asked directly.
class TNetPadFinder {
 public:
  // The net's own list.
  explicit TNetPadFinder(const TSingleNet& net);
  // pads: the pads the net lists (a board being opened hands them over with
  // the list they were added from).
  TNetPadFinder(const TSingleNet& net, std::span<TElecPad* const> pads);

  TElecPad* Find(std::int32_t componentID, std::int32_t padID) const;
  const TSingleNet& GetNet() const { return Net; }

 private:
  const TSingleNet& Net;
  std::size_t Listed;  // the net's list length when the pads were filed
  std::unordered_map<std::uint64_t, TElecPad*> ByKey;
};

// TSingleNet::RelinkTrack with the net's pads found through `pads` (which must
// be a finder of that net; nil asks the net's list): the track's end pads from
// its stored numbers, else its end shape.
void RelinkTrackEnds(TSingleNet& net, TTrack* track, const TNetPadFinder* pads);

}  // namespace board
