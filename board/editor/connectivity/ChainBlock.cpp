#include "board/editor/connectivity/ChainBlock.h"

#include <algorithm>

#include "board/editor/connectivity/Chain.h"
#include "board/editor/connectivity/ConnFactor.h"

namespace board {

void TChainBlock::Add(TChain* chain, std::uint8_t list) {
  if (chain == nullptr) return;
  if (list == blClosed) Closed.push_back(chain);
  else if (list == blReduced) Reduced.push_back(chain);
  else if (list == blOpen) PushOpen(chain);
}

void TChainBlock::PushOpen(TChain* chain) {
  if (OpenWatch != nullptr) *OpenWatch = false;
  Open.push_back(chain);
  ++OpenCounts[chain->GetId()];
}

void TChainBlock::AppendOpen(const std::vector<TChain*>& list, bool turned) {
  if (turned) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) PushOpen(*it);
  } else {
    for (TChain* chain : list) PushOpen(chain);
  }
}

void TChainBlock::EraseOpenAt(std::size_t index) {
  if (OpenWatch != nullptr) *OpenWatch = false;
  const auto it = OpenCounts.find(Open[index]->GetId());
  if (it != OpenCounts.end() && --it->second == 0) OpenCounts.erase(it);
  Open.erase(Open.begin() + static_cast<std::ptrdiff_t>(index));
}

bool TChainBlock::FindLastOpen(std::int32_t id, std::size_t& index) const {
  if (CountChain(id) == 0) return false;
  for (std::size_t i = Open.size(); i-- > 0;) {
    if (Open[i]->GetId() != id) continue;
    index = i;
    return true;
  }
  return false;
}

bool TChainBlock::AddOpenOrClose(TChain* chain) {
  if (chain == nullptr) return false;
  std::size_t i = 0;
  if (FindLastOpen(chain->GetId(), i)) {
    TChain* found = Open[i];
    EraseOpenAt(i);
    Closed.push_back(found);
    return found->GetNewTrack() != 1;
  }
  PushOpen(chain);
  return true;
}

std::int32_t TChainBlock::CountChain(std::int32_t id) const {
  const auto it = OpenCounts.find(id);
  return it != OpenCounts.end() ? it->second : 0;
}

bool TChainBlock::FileChain(TChain* chain) {
  if (chain == nullptr) return false;
  switch (chain->GetState()) {
    case csOpen: PushOpen(chain); return true;
    case csClosed: Closed.push_back(chain); return true;
    case csReduced: Reduced.push_back(chain); return true;
    default: return false;
  }
}

bool TAloneTrackJoint::AddFactor(TConnFactor* record) {
  if (record == nullptr) return false;
  if (WholeTrack != 1 && (record->Partner.SeqNo < Lowest || record->Partner.SeqNo > Highest)) return false;
  Factors.push_back(record);
  return true;
}

}  // namespace board
