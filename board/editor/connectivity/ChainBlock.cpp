/*
 * Files chains in a block's closed, reduced and open lists and reports to a watch which chain ids
 * are open. PushOpen and EraseOpenAt change the open list and its counts per id together, so
 * lookups can rely on the counts, and the watch hears only of an id's first arrival and last
 * departure.
 */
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

void TOpenWatch::Closed(const TChainBlock* block, std::int32_t id) {
  Valid = false;
  const auto it = Holding.find(id);
  if (it == Holding.end()) return;
  it->second.erase(block);
  if (it->second.empty()) Holding.erase(it);
}

// Ids already open are reported at once, so a filled block can be watched. An earlier watch is not
// told; call Unwatch before changing it.
void TChainBlock::WatchOpen(TOpenWatch* watch) {
  OpenWatch = watch;
  if (watch == nullptr) return;
  for (const auto& [id, count] : OpenCounts) watch->Opened(this, id);
}

void TChainBlock::Unwatch() {
  if (OpenWatch == nullptr) return;
  for (const auto& [id, count] : OpenCounts) OpenWatch->Closed(this, id);
  OpenWatch = nullptr;
}

void TChainBlock::PushOpen(TChain* chain) {
  Open.push_back(chain);
  if (++OpenCounts[chain->GetId()] == 1 && OpenWatch != nullptr) OpenWatch->Opened(this, chain->GetId());
}

void TChainBlock::AppendOpen(const std::vector<TChain*>& list, bool turned) {
  if (turned) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) PushOpen(*it);
  } else {
    for (TChain* chain : list) PushOpen(chain);
  }
}

void TChainBlock::EraseOpenAt(std::size_t index) {
  // The count is kept under the id the chain had when pushed, so ids must not change while a chain
  // is open.
  const std::int32_t id = Open[index]->GetId();
  const auto it = OpenCounts.find(id);
  if (it != OpenCounts.end() && --it->second == 0) {
    OpenCounts.erase(it);
    if (OpenWatch != nullptr) OpenWatch->Closed(this, id);
  }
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

// Meetings alternate: id 7 is pushed at the first call, moved to closed at the second and pushed
// again at the third.
bool TChainBlock::AddOpenOrClose(TChain* chain) {
  if (chain == nullptr) return false;
  std::size_t i = 0;
  if (FindLastOpen(chain->GetId(), i)) {
    TChain* found = Open[i];
    EraseOpenAt(i);
    Closed.push_back(found);
    found->MarkRedundant();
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
  // Both bounds belong to the run: 3 to 6 keeps 3 and 6 but refuses 7. The partner's track id is
  // not compared here.
  if (WholeTrack != 1 && (record->Partner.SeqNo < Lowest || record->Partner.SeqNo > Highest)) return false;
  Factors.push_back(record);
  return true;
}

}  // namespace board
