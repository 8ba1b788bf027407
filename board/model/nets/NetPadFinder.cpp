/*
 * Files a net's pads in a hash table by component and pad number when enough are handed in, so
 * that a run of look-ups need not walk the list. Otherwise, and once the net's list has changed
 * length, Find asks the net itself.
 */
#include "board/model/nets/NetPadFinder.h"

#include "board/model/nets/PadIndex.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"

namespace board {

// The casts through uint32 keep a negative pad number from spreading its sign over the component
// half; (1, 2) gives 0x100000002.
std::uint64_t PadKeyOf(std::int32_t componentID, std::int32_t padID) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(componentID)) << 32) |
         static_cast<std::uint32_t>(padID);
}

TNetPadFinder::TNetPadFinder(const TSingleNet& net) : TNetPadFinder(net, net.GetPadList()) {}

TNetPadFinder::TNetPadFinder(const TSingleNet& net, std::span<TElecPad* const> pads)
    : Net(net), Listed(net.GetPadList().size()) {
  if (pads.size() < TPadIndex::kMinIndexed) return;
  ByKey.reserve(pads.size());
  // A later pad overwrites an earlier one of equal key, so the last listed wins.
  for (TElecPad* pad : pads)
    if (pad != nullptr) ByKey.insert_or_assign(pad->SamePadKey(), pad);
}

TElecPad* TNetPadFinder::Find(std::int32_t componentID, std::int32_t padID) const {
  if (ByKey.empty() || Net.GetPadList().size() != Listed) return Net.FindPad(componentID, padID);
  if (componentID < 0 || padID < 0) return nullptr;
  const auto it = ByKey.find(PadKeyOf(componentID, padID));
  return it != ByKey.end() ? it->second : nullptr;
}

}  // namespace board
