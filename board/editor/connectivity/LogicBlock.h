#pragma once
// Logical blocks of a net (TLogicBlock): copper blocks that flying lines or
// partly routed chains already tie together, kept by the logic system
// (TLogicSys). A logical block refers to its copper blocks, chains and lines;
// the system owns its logical blocks.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/editor/connectivity/CoppBlock.h"

namespace board {

class TLogicBlock : public TChainBlock {
 public:
  // Appends the block, marks it as taken into a logical block, takes its
  // new-track flag and its open chains (from the last to the first).
  void AddCopperBlock(TCoppBlock* block);
  std::int32_t CountChain(std::int32_t id) const { return TChainBlock::CountChain(id); }
  // The copper blocks' contacts summed until the sum passes 1.
  std::int32_t CountFlyContacts(const TSigFly& line) const;
  // The pad of the first copper block that has one.
  TElecPad* GetPad() const;
  // The other block's copper blocks and open chains are appended.
  void Merge(const TLogicBlock& other);

  void AddJoiningChain(TChain* chain) { JoiningChains.push_back(chain); }
  void AddJoiningLine(TSigFly* line) { JoiningLines.push_back(line); }
  const TCoppBlockRefs& GetCopperBlocks() const { return CopperBlocks; }
  const std::vector<TChain*>& GetJoiningChains() const { return JoiningChains; }
  const std::vector<TSigFly*>& GetJoiningLines() const { return JoiningLines; }
  std::uint8_t GetNewTrack() const { return NewTrack; }

 private:
  TCoppBlockRefs CopperBlocks;        // not owned
  std::vector<TChain*> JoiningChains;  // not owned
  std::vector<TSigFly*> JoiningLines;  // not owned
  std::uint8_t NewTrack = 0;
};

class TLogicSys {
 public:
  TLogicSys() = default;
  TLogicSys(const TLogicSys&) = delete;
  TLogicSys& operator=(const TLogicSys&) = delete;

  // The logical blocks that the chain (or line) reaches once: 0 or 1 (then
  // remembered), or 2 when two were merged or one block is reached twice (the
  // chain is then redundant, the line joined by copper). The checked forms set
  // `loop` instead of marking when that block holds the new track.
  std::int32_t FindBlocksOfChain(TChain& chain);
  std::int32_t FindBlocksOfFly(TSigFly& line);
  std::int32_t FindBlocksOfChainChecked(TChain& chain, bool& loop);
  std::int32_t FindBlocksOfFlyChecked(TSigFly& line, bool& loop);
  // Two copper blocks make a new logical block; one joins the remembered block,
  // if any. The remembered block is cleared.
  void Join(const TCoppBlockRefs& blocks);
  // The pad of each logical block that has one, in order.
  void CollectRepresentativePads(std::vector<TElecPad*>& pads) const;
  void Clear();

  std::int32_t GetBlockCount() const { return static_cast<std::int32_t>(Blocks.size()); }
  TLogicBlock* GetBlock(std::int32_t index) const;
  TLogicBlock* GetRemembered() const { return Remembered; }

 private:
  template <class Count, class Joined, class Note>
  std::int32_t Find(bool checked, bool& loop, Count count, Joined joined, Note note);

  std::vector<std::unique_ptr<TLogicBlock>> Blocks;
  TLogicBlock* Remembered = nullptr;  // the block found by the query in progress
};

}  // namespace board
