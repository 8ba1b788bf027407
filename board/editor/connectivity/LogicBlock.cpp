/*
 * Groups copper blocks tied together by chains or flying lines, merging groups as further ties
 * turn up. Each query passes a chain or line to Find, which asks the logical blocks in order how
 * often they meet it, then merges two blocks, reports one met twice, or remembers the single one
 * met. Join consumes that remembered block, so it has to follow its own query: the next query
 * resets it.
 */
#include "board/editor/connectivity/LogicBlock.h"

#include "board/editor/connectivity/Chain.h"
#include "board/model/tracks/SigFly.h"

namespace board {

void TLogicBlock::AddCopperBlock(TCoppBlock* block) {
  if (block == nullptr) return;
  block->SetInLogicBlock(1);
  if (block->GetNewTrack() == 1) NewTrack = 1;
  CopperBlocks.push_back(block);
  AppendOpen(block->GetOpen(), true);
}

std::int32_t TLogicBlock::CountFlyContacts(const TSigFly& line) const {
  std::int32_t sum = 0;
  for (const TCoppBlock* block : CopperBlocks) {
    sum += block->CountFlyContacts(line);
    if (sum > 1) break;
  }
  return sum;
}

TElecPad* TLogicBlock::GetPad() const {
  for (const TCoppBlock* block : CopperBlocks)
    if (TElecPad* pad = block->GetPad()) return pad;
  return nullptr;
}

void TLogicBlock::Merge(const TLogicBlock& other) {
  CopperBlocks.insert(CopperBlocks.end(), other.CopperBlocks.begin(), other.CopperBlocks.end());
  AppendOpen(other.Open, false);
  if (other.NewTrack == 1) NewTrack = 1;
}

TLogicBlock* TLogicSys::GetBlock(std::int32_t index) const {
  return index >= 0 && index < GetBlockCount() ? Blocks[static_cast<std::size_t>(index)].get() : nullptr;
}

template <class Count, class Joined, class Note>
std::int32_t TLogicSys::Find(bool checked, bool& loop, Count count, Joined joined, Note note) {
  loop = false;
  Remembered = nullptr;
  for (std::size_t i = 0; i < Blocks.size(); ++i) {
    TLogicBlock& block = *Blocks[i];
    const std::int32_t n = count(block);
    if (n == 2) {
      // This block alone already meets the chain or line twice, so a block remembered earlier in
      // the walk is dropped and nothing is merged.
      Remembered = nullptr;
      if (checked && block.GetNewTrack() == 1) loop = true;
      else joined();
      return 2;
    }
    if (n != 1) continue;
    if (Remembered == nullptr) {
      Remembered = &block;
      continue;
    }
    // With counts 1, 0, 1 the third block is merged into the first and the result is 2. Merging
    // has to come before the erase, which destroys the block being read.
    Remembered->Merge(block);
    note(*Remembered);
    Blocks.erase(Blocks.begin() + static_cast<std::ptrdiff_t>(i));
    Remembered = nullptr;
    return 2;
  }
  return Remembered != nullptr ? 1 : 0;
}

std::int32_t TLogicSys::FindBlocksOfChainChecked(TChain& chain, bool& loop) {
  return Find(
      true, loop, [&](const TLogicBlock& b) { return b.CountChain(chain.GetId()); },
      [&] { chain.MarkRedundant(); }, [&](TLogicBlock& b) { b.AddJoiningChain(&chain); });
}

std::int32_t TLogicSys::FindBlocksOfFlyChecked(TSigFly& line, bool& loop) {
  return Find(
      true, loop, [&](const TLogicBlock& b) { return b.CountFlyContacts(line); },
      [&] { line.SetCopperConnected(1); }, [&](TLogicBlock& b) { b.AddJoiningLine(&line); });
}

std::int32_t TLogicSys::FindBlocksOfChain(TChain& chain) {
  // Find needs a place for the flag, but with checked false it stays false, so it is not passed
  // on.
  bool loop = false;
  return Find(
      false, loop, [&](const TLogicBlock& b) { return b.CountChain(chain.GetId()); },
      [&] { chain.MarkRedundant(); }, [&](TLogicBlock& b) { b.AddJoiningChain(&chain); });
}

std::int32_t TLogicSys::FindBlocksOfFly(TSigFly& line) {
  bool loop = false;
  return Find(
      false, loop, [&](const TLogicBlock& b) { return b.CountFlyContacts(line); },
      [&] { line.SetCopperConnected(1); }, [&](TLogicBlock& b) { b.AddJoiningLine(&line); });
}

// Only the first two blocks are used. A single block with nothing remembered changes nothing.
void TLogicSys::Join(const TCoppBlockRefs& blocks) {
  if (blocks.size() >= 2) {
    auto block = std::make_unique<TLogicBlock>();
    block->AddCopperBlock(blocks[0]);
    block->AddCopperBlock(blocks[1]);
    Blocks.push_back(std::move(block));
  } else if (blocks.size() == 1 && Remembered != nullptr) {
    Remembered->AddCopperBlock(blocks[0]);
  }
  Remembered = nullptr;
}

void TLogicSys::CollectRepresentativePads(std::vector<TElecPad*>& pads) const {
  for (const auto& block : Blocks)
    if (TElecPad* pad = block->GetPad()) pads.push_back(pad);
}

void TLogicSys::Clear() {
  // Remembered points into Blocks and would dangle once they are destroyed.
  Remembered = nullptr;
  Blocks.clear();
}

}  // namespace board
