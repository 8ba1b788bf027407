/*
 * Gathers track arrows and pad arrows into blocks of joined copper as the arrows come in one by
 * one. A new arrow gets a fresh block, which swallows the existing blocks that share an open chain
 * with it or, for a track arrow, that touch it by pad or linked id. Blocks stay sorted by a rising
 * order number, and parent links between those numbers lead from an arrow to the block that holds
 * it now. Once the arrows are in, the Find calls look for the blocks at the two ends of a chain or
 * flying line, or notice that both ends lie in one block.
 */
#include "board/editor/connectivity/CoppBlock.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "board/editor/connectivity/Chain.h"
#include "board/editor/connectivity/TrackArrow.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"

namespace board {

// The caller's list ends up empty, because its chains are now filed in this block's open list.
void TCoppBlock::TakeChains(std::vector<TChain*>& chains) {
  AppendOpen(chains, true);
  chains.clear();
}

// Expects in `chains` what is left of the arrow's open chains after the reached blocks took their
// shared ones out. NewTrack is only ever raised here, so one arrow that reports 1 marks the whole
// block.
void TCoppBlock::AddTrackArrow(TTrackArrow* arrow, std::vector<TChain*>& chains) {
  if (arrow == nullptr) return;
  TrackArrows.push_back(arrow);
  if (arrow->GetNewTrack() == 1) NewTrack = 1;
  TakeChains(chains);
}

void TCoppBlock::AddPadArrow(TPadArrow* arrow, std::vector<TChain*>& chains) {
  if (arrow == nullptr) return;
  PadArrows.push_back(arrow);
  if (arrow->GetNewTrack() == 1) NewTrack = 1;
  TakeChains(chains);
}

// The other block is not removed here; Grow erases it from the system afterwards.
void TCoppBlock::Absorb(TCoppBlock& other) {
  TrackArrows.AppendTurned(other.TrackArrows);
  PadArrows.AppendTurned(other.PadArrows);
  AppendOpen(other.Open, true);
  // The flag says a new-track arrow is in the block, so it follows the arrows.
  if (other.NewTrack == 1) NewTrack = 1;
}

// Takes out a single entry, so an id that is open twice in the block stays open once.
bool TCoppBlock::RemoveLastOpen(std::int32_t id) {
  std::size_t i = 0;
  if (!FindLastOpen(id, i)) return false;
  EraseOpenAt(i);
  return true;
}

// Joins by one chain at most: the first match, counted from the end, leaves both the block and the
// caller's list, since a joined end is no longer open. With chains {5, 8} and a block open at 5
// and 8, only 8 is taken and 5 remains in both lists. The arrow itself is tested only when no
// chain matched.
bool TCoppBlock::TakeSharedChain(std::vector<TChain*>& chains, TTrackArrow* arrow) {
  for (std::size_t i = chains.size(); i-- > 0;) {
    if (!RemoveLastOpen(chains[i]->GetId())) continue;
    chains.erase(chains.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return arrow != nullptr && TouchesArrow(*arrow);
}

// More than a test: a match on one of the new arrow's linked ids clears that id, so the same link
// cannot join a second time. Pads are compared first for each own arrow, and the first hit ends
// the search.
bool TCoppBlock::TouchesArrow(TTrackArrow& arrow) {
  const TPadArrow* start = arrow.GetStartPadArrow();
  const TPadArrow* end = arrow.GetEndPadArrow();
  TElecPad* startPad = start != nullptr ? start->GetPad() : nullptr;
  TElecPad* endPad = end != nullptr ? end->GetPad() : nullptr;
  for (TTrackArrow* own : TrackArrows) {
    if (startPad != nullptr && own->HasPad(startPad)) return true;
    if (endPad != nullptr && own->HasPad(endPad)) return true;
    if (own->TakeLinkedId(arrow.GetId())) return true;
  }
  for (std::int32_t i = 0; i < arrow.GetLinkedIdCount(); ++i) {
    const std::int32_t id = arrow.GetLinkedId(i);
    // Slots of 0 or less hold no link; ClearLinkedId must not be spent on them.
    if (id <= 0) continue;
    if (std::any_of(TrackArrows.begin(), TrackArrows.end(), [id](const TTrackArrow* a) { return a->GetId() == id; })) {
      arrow.ClearLinkedId(i);
      return true;
    }
  }
  return false;
}

// Stops at 2 because Find treats 2 as both ends of the line lying in this block and needs no
// higher count.
std::int32_t TCoppBlock::CountFlyContacts(const TSigFly& line) const {
  std::int32_t count = 0;
  for (const TTrackArrow* arrow : TrackArrows)
    if (arrow->TouchesFly(line) && ++count == 2) break;
  return count;
}

// Pad arrows take precedence over track arrows; the result is nil when none of them has a pad.
TElecPad* TCoppBlock::GetPad() const {
  for (const TPadArrow* arrow : PadArrows)
    if (arrow->GetPad() != nullptr) return arrow->GetPad();
  for (const TTrackArrow* arrow : TrackArrows)
    if (TElecPad* pad = arrow->GetPad()) return pad;
  return nullptr;
}

TCoppBlock* TPhyCoppSys::GetBlock(std::int32_t index) const {
  return index >= 0 && index < GetBlockCount() ? Blocks[static_cast<std::size_t>(index)].get() : nullptr;
}

void TPhyCoppSys::Clear() {
  // The blocks hold a pointer to Watch from Grow, so they are detached before they are destroyed
  // and before Watch is replaced.
  for (auto& block : Blocks) block->Unwatch();
  Blocks.clear();
  Watch = TOpenWatch{};
  Parent.clear();
  RootBlock.clear();
  ArrowOrder.clear();
  ArrowsAtPad.clear();
  ArrowsByID.clear();
  ArrowsLinking.clear();
}

// Expects a number that Grow has entered in Parent. The second loop points the numbers on the way
// straight at the root: with 1 under 4 and 4 under 7, a call for 1 returns 7 and leaves 1 directly
// under 7, which keeps later walks short.
std::uint64_t TPhyCoppSys::FindRoot(std::uint64_t order) {
  std::uint64_t root = order;
  while (Parent[root] != root) root = Parent[root];
  while (Parent[order] != root) {
    const std::uint64_t next = Parent[order];
    Parent[order] = root;
    order = next;
  }
  return root;
}

// An arrow keeps the order number of the block it came in with. Merges only relink those numbers,
// so the root has to be looked up to reach the block that holds the arrow now.
TCoppBlock* TPhyCoppSys::BlockOfArrow(const TTrackArrow* arrow) {
  const auto it = ArrowOrder.find(arrow);
  if (it == ArrowOrder.end()) return nullptr;
  const auto block = RootBlock.find(FindRoot(it->second));
  return block != RootBlock.end() ? block->second : nullptr;
}

// The binary search relies on Blocks ascending by order number: Grow appends the highest number so
// far, and erasing keeps the sequence. The block must be in the system, or the index is that of
// another block or the end.
std::size_t TPhyCoppSys::IndexOfBlock(const TCoppBlock* block) const {
  const auto at = std::lower_bound(Blocks.begin(), Blocks.end(), block->GetOrder(),
                                   [](const auto& b, std::uint64_t order) { return b->GetOrder() < order; });
  return static_cast<std::size_t>(at - Blocks.begin());
}

// Runs after Grow, when the arrow's block has its number and the arrow can no longer turn up as
// its own candidate. ArrowsLinking is keyed by the id pointed to, so an arrow that arrives later
// under that id finds those that already refer to it. Entries stay after a link is used up; the
// indexes only propose candidates, which TakeSharedChain tests again.
void TPhyCoppSys::RegisterArrow(TTrackArrow* arrow, std::uint64_t order) {
  ArrowOrder[arrow] = order;
  for (const TPadArrow* part : {arrow->GetStartPadArrow(), arrow->GetEndPadArrow()})
    if (part != nullptr && part->GetPad() != nullptr) ArrowsAtPad[part->GetPad()->SamePadKey()].push_back(arrow);
  ArrowsByID[arrow->GetId()].push_back(arrow);
  for (std::int32_t i = 0; i < arrow->GetLinkedIdCount(); ++i)
    if (arrow->GetLinkedId(i) > 0) ArrowsLinking[arrow->GetLinkedId(i)].push_back(arrow);
}

void TPhyCoppSys::CollectCandidates(const std::vector<TChain*>& chains, const TTrackArrow* arrow,
                                    std::vector<std::size_t>& out) {
  // A block can be reached by several chains, pads and links at once; the set lets it be tried
  // only once.
  std::unordered_set<const TCoppBlock*> found;
  for (const TChain* chain : chains) {
    const auto it = Watch.Holding.find(chain->GetId());
    if (it == Watch.Holding.end()) continue;
    for (const TChainBlock* block : it->second) found.insert(static_cast<const TCoppBlock*>(block));
  }
  if (arrow != nullptr) {
    const auto add = [&](const std::vector<TTrackArrow*>& arrows) {
      for (const TTrackArrow* other : arrows)
        if (const TCoppBlock* block = BlockOfArrow(other)) found.insert(block);
    };
    for (const TPadArrow* part : {arrow->GetStartPadArrow(), arrow->GetEndPadArrow()}) {
      if (part == nullptr || part->GetPad() == nullptr) continue;
      const auto it = ArrowsAtPad.find(part->GetPad()->SamePadKey());
      if (it != ArrowsAtPad.end()) add(it->second);
    }
    if (const auto it = ArrowsLinking.find(arrow->GetId()); it != ArrowsLinking.end()) add(it->second);
    for (std::int32_t i = 0; i < arrow->GetLinkedIdCount(); ++i) {
      const auto it = ArrowsByID.find(arrow->GetLinkedId(i));
      if (arrow->GetLinkedId(i) > 0 && it != ArrowsByID.end()) add(it->second);
    }
  }
  out.clear();
  for (const TCoppBlock* block : found) out.push_back(IndexOfBlock(block));
  // Highest index first: the caller fills `taken` in this order, and Grow depends on it.
  std::sort(out.begin(), out.end(), std::greater<>());
}

// `taken` holds the indices of the reached blocks, highest first: they are
// absorbed from the last taken to the first, then leave the system, and their
// arrows count as the new block's from then on.
void TPhyCoppSys::Grow(std::unique_ptr<TCoppBlock> block, std::vector<std::size_t>& taken) {
  // Indices and open lists are about to change, so the chain index of BlocksHolding must be
  // rebuilt before its next use.
  Watch.Valid = false;
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) block->Absorb(*Blocks[*it]);
  const std::uint64_t order = NextOrder++;
  block->SetOrder(order);
  Parent[order] = order;
  std::uint64_t root = order;
  for (std::size_t index : taken) {
    TCoppBlock& old = *Blocks[index];
    old.Unwatch();
    const std::uint64_t other = FindRoot(old.GetOrder());
    RootBlock.erase(other);
    Parent[other] = root;
  }
  // Descending indices keep the remaining ones valid: with {5, 2}, erasing 5 leaves block 2 in
  // place, while erasing 2 first would move block 5 to 4.
  for (std::size_t index : taken) Blocks.erase(Blocks.begin() + static_cast<std::ptrdiff_t>(index));
  block->WatchOpen(&Watch);
  // The raw pointer is taken before the move and stays good, since moving the unique_ptr does not
  // move the block.
  RootBlock[root] = block.get();
  Blocks.push_back(std::move(block));
}

// Only the blocks that can take part are tried, from the last to the first as
// a walk over all blocks would; the others would answer no and change nothing.
void TPhyCoppSys::AddTrackArrow(TTrackArrow* arrow) {
  if (arrow == nullptr) return;
  std::vector<TChain*> chains;
  arrow->CollectOpen(chains);
  std::vector<std::size_t> candidates;
  CollectCandidates(chains, arrow, candidates);
  std::vector<std::size_t> taken;
  // `chains` shrinks as blocks take from it. If chain 8 is open in blocks 6 and 3, block 6 takes
  // it and block 3 must then match by another chain or by the arrow itself.
  for (std::size_t i : candidates)
    if (Blocks[i]->TakeSharedChain(chains, arrow)) taken.push_back(i);
  auto block = std::make_unique<TCoppBlock>();
  block->AddTrackArrow(arrow, chains);
  Grow(std::move(block), taken);
  // NextOrder - 1 is the number Grow has just given to the new block.
  RegisterArrow(arrow, NextOrder - 1);
}

void TPhyCoppSys::AddPadArrow(TPadArrow* arrow) {
  if (arrow == nullptr) return;
  // A copy, so that taking shared chains out leaves the arrow's own list whole; CollectArrowChains
  // reads that list later.
  std::vector<TChain*> chains = arrow->GetOpen();
  std::vector<std::size_t> taken;
  // A pad arrow joins through chains alone, so without open chains it becomes a block of its own.
  if (!chains.empty()) {
    std::vector<std::size_t> candidates;
    CollectCandidates(chains, nullptr, candidates);
    for (std::size_t i : candidates)
      if (Blocks[i]->TakeSharedChain(chains, nullptr)) taken.push_back(i);
  }
  auto block = std::make_unique<TCoppBlock>();
  block->AddPadArrow(arrow, chains);
  Grow(std::move(block), taken);
}

// Nothing changes in the system until the whole scan found no loop: the shared
// entries leave the reached blocks only then.
bool TPhyCoppSys::AddChecked(TTrackArrow* trackArrow, TPadArrow* padArrow, std::vector<TChain*>& loopChains) {
  Watch.Valid = false;
  std::vector<TChain*> chains;
  if (trackArrow != nullptr) trackArrow->CollectOpen(chains);
  else chains = padArrow->GetOpen();
  std::vector<std::size_t> taken;
  std::vector<std::pair<std::size_t, std::int32_t>> shared;  // block index, chain id
  for (std::size_t i = Blocks.size(); i-- > 0;) {
    TCoppBlock& block = *Blocks[i];
    loopChains.clear();
    // Unlike TakeSharedChain, this takes every chain the block shares, because a second connection
    // to the same block is what makes a loop. The entries are only noted in `shared` for now.
    for (std::size_t k = 0; k < chains.size();) {
      if (block.CountChain(chains[k]->GetId()) > 0) {
        shared.emplace_back(i, chains[k]->GetId());
        loopChains.push_back(chains[k]);
        chains.erase(chains.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        ++k;
      }
    }
    bool reached = !loopChains.empty();
    bool dropped = false;
    if (reached) {
      // One shared chain with new track 1 is allowed as the joining one; whatever remains is a
      // loop. Sharing 7 (new) and 9 (not new) drops 7 and returns true with 9 in loopChains;
      // sharing 7 alone just joins, and sharing 9 alone already returns true.
      const auto fresh = std::find_if(loopChains.begin(), loopChains.end(),
                                      [](const TChain* c) { return c->GetNewTrack() == 1; });
      if (fresh != loopChains.end()) {
        loopChains.erase(fresh);
        dropped = true;
      }
      if (!loopChains.empty()) return true;
    }
    if (trackArrow != nullptr && block.TouchesArrow(*trackArrow)) {
      // The arrow is joined by the dropped chain and also touches the block, which closes a loop.
      // loopChains is empty in this case, so the caller has to go by the return value.
      if (dropped) return true;
      reached = true;
    }
    if (reached) taken.push_back(i);
  }
  loopChains.clear();
  // The noted indices still hold because no block has been erased yet; this must come before Grow.
  for (const auto& [index, id] : shared) Blocks[index]->RemoveLastOpen(id);
  auto block = std::make_unique<TCoppBlock>();
  if (trackArrow != nullptr) block->AddTrackArrow(trackArrow, chains);
  else block->AddPadArrow(padArrow, chains);
  Grow(std::move(block), taken);
  if (trackArrow != nullptr) RegisterArrow(trackArrow, NextOrder - 1);
  return false;
}

bool TPhyCoppSys::AddTrackArrowChecked(TTrackArrow* arrow, std::vector<TChain*>& loopChains) {
  loopChains.clear();
  return arrow != nullptr && AddChecked(arrow, nullptr, loopChains);
}

bool TPhyCoppSys::AddPadArrowChecked(TPadArrow* arrow, std::vector<TChain*>& loopChains) {
  loopChains.clear();
  return arrow != nullptr && AddChecked(nullptr, arrow, loopChains);
}

// Adds the open chains of the blocks' own arrows to the block lists, track arrows before pad
// arrows and each from last to first. Nothing is cleared beforehand.
void TPhyCoppSys::CollectArrowChains() {
  Watch.Valid = false;
  for (auto block = Blocks.rbegin(); block != Blocks.rend(); ++block) {
    std::vector<TChain*> chains;
    const auto& tracks = (*block)->GetTrackArrows();
    for (auto a = tracks.rbegin(); a != tracks.rend(); ++a)
      chains.insert(chains.end(), (*a)->GetOpen().begin(), (*a)->GetOpen().end());
    const auto& pads = (*block)->GetPadArrows();
    for (auto a = pads.rbegin(); a != pads.rend(); ++a)
      chains.insert(chains.end(), (*a)->GetOpen().begin(), (*a)->GetOpen().end());
    for (TChain* chain : chains) (*block)->Add(chain, blOpen);
  }
}

// Builds the index from chain id to block indices on first use after a change. The pointer is good
// only until the next rebuild or clearing of the index.
const std::vector<std::size_t>* TPhyCoppSys::BlocksHolding(std::int32_t chainID) {
  if (!Watch.Valid) {
    ChainBlocks.clear();
    for (std::size_t i = 0; i < Blocks.size(); ++i)
      for (const TChain* chain : Blocks[i]->GetOpen()) {
        std::vector<std::size_t>& list = ChainBlocks[chain->GetId()];
        // Blocks are walked in ascending order, so comparing with the last entry is enough to list
        // a block once even when it holds the chain twice.
        if (list.empty() || list.back() != i) list.push_back(i);
      }
    Watch.Valid = true;
  }
  // An unknown id gives an empty list and not nil, since nil would make Find visit all blocks.
  static const std::vector<std::size_t> kNone;
  const auto it = ChainBlocks.find(chainID);
  return it != ChainBlocks.end() ? &it->second : &kNone;
}

// `found` is the number of ends the caller already has; the search stops once it and the size of
// `out` reach 2. A count of 1 puts the block in `out`. A count of 2 means both ends lie in one
// block, so `joined` marks the chain or line and the search ends. With `checked`, such a block
// with NewTrack 1 returns true instead and `joined` is not called.
template <class Count, class Joined>
bool TPhyCoppSys::Find(TCoppBlockRefs& out, std::int32_t found, bool checked, Count count, Joined joined,
                       const std::vector<std::size_t>* candidates) {
  if (found >= 2) return false;
  const std::size_t visits = candidates != nullptr ? candidates->size() : Blocks.size();
  for (std::size_t v = 0; v < visits; ++v) {
    const auto& block = Blocks[candidates != nullptr ? (*candidates)[v] : v];
    if (block->GetInLogicBlock() == 1) continue;
    const std::int32_t n = count(*block);
    if (n == 2) {
      if (checked && block->GetNewTrack() == 1) return true;
      joined();
      return false;
    }
    if (n != 1) continue;
    out.push_back(block.get());
    if (static_cast<std::int32_t>(out.size()) + found >= 2) return false;
  }
  return false;
}

void TPhyCoppSys::FindBlocksOfChain(TCoppBlockRefs& out, TChain& chain, std::int32_t found) {
  Find(out, found, false, [&](const TCoppBlock& b) { return b.CountChain(chain.GetId()); },
       [&] { chain.MarkRedundant(); }, BlocksHolding(chain.GetId()));
}

// Flying lines have no index like that of the chains, so the blocks are asked in turn.
void TPhyCoppSys::FindBlocksOfFly(TCoppBlockRefs& out, TSigFly& line, std::int32_t found) {
  Find(out, found, false, [&](const TCoppBlock& b) { return b.CountFlyContacts(line); },
       [&] { line.SetCopperConnected(1); });
}

// True reports that one block with NewTrack 1 holds the chain twice; the chain is then left
// unmarked and the decision is the caller's.
bool TPhyCoppSys::FindBlocksOfChainChecked(TCoppBlockRefs& out, TChain& chain, std::int32_t found) {
  return Find(out, found, true, [&](const TCoppBlock& b) { return b.CountChain(chain.GetId()); },
              [&] { chain.MarkRedundant(); }, BlocksHolding(chain.GetId()));
}

bool TPhyCoppSys::FindBlocksOfFlyChecked(TCoppBlockRefs& out, TSigFly& line, std::int32_t found) {
  return Find(out, found, true, [&](const TCoppBlock& b) { return b.CountFlyContacts(line); },
              [&] { line.SetCopperConnected(1); });
}

// Gives at most one pad per block; blocks already in a logic block, or without a pad, add nothing.
void TPhyCoppSys::CollectRepresentativePads(std::vector<TElecPad*>& pads) const {
  for (const auto& block : Blocks)
    if (block->GetInLogicBlock() != 1)
      if (TElecPad* pad = block->GetPad()) pads.push_back(pad);
}

}  // namespace board
