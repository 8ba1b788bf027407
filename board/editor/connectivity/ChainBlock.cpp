#include "board/editor/connectivity/ChainBlock.h"

#include <algorithm>

#include "board/editor/connectivity/Chain.h"
#include "board/editor/connectivity/ConnFactor.h"

namespace board {

void TChainBlock::Add(TChain* chain, std::uint8_t list) {
  if (chain == nullptr) return;
  if (list == blClosed) Closed.push_back(chain);
  else if (list == blReduced) Reduced.push_back(chain);
  else if (list == blOpen) Open.push_back(chain);
}

bool TChainBlock::AddOpenOrClose(TChain* chain) {
  if (chain == nullptr) return false;
  for (std::size_t i = Open.size(); i-- > 0;) {
    if (Open[i]->GetId() != chain->GetId()) continue;
    TChain* found = Open[i];
    Open.erase(Open.begin() + static_cast<std::ptrdiff_t>(i));
    Closed.push_back(found);
    return found->GetNewTrack() != 1;
  }
  Open.push_back(chain);
  return true;
}

std::int32_t TChainBlock::CountChain(std::int32_t id) const {
  return static_cast<std::int32_t>(
      std::count_if(Open.begin(), Open.end(), [id](const TChain* c) { return c->GetId() == id; }));
}

bool TChainBlock::FileChain(TChain* chain) {
  if (chain == nullptr) return false;
  switch (chain->GetState()) {
    case csOpen: Open.push_back(chain); return true;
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
