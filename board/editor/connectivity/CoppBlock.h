#pragma once
// Copper blocks of a net (TCoppBlock): the arrows that copper joins, grown from
// the arrow system by the chains they share, and the system that keeps them
// (TPhyCoppSys). Blocks only refer to arrows and chains; the system owns its
// blocks. The checked operations serve the loop search: they stop as soon as
// the new track would join a block to itself.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/editor/connectivity/ChainBlock.h"

namespace board {

class TPadArrow;
class TSigFly;
class TTrackArrow;

// The arrow list of a copper block. A block that absorbs another appends the
// other's arrows from the last to the first; the list keeps a turning flag so
// that it can take over the larger list's storage turned round and move only
// the smaller side's entries, which keeps growing a net's blocks near linear.
template <class T>
class TFlipList {
 public:
  class Iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    Iterator() = default;
    Iterator(const TFlipList* list, std::size_t index) : List(list), Index(index) {}
    const T& operator*() const { return List->At(Index); }
    Iterator& operator++() { ++Index; return *this; }
    Iterator operator++(int) { Iterator was = *this; ++Index; return was; }
    Iterator& operator--() { --Index; return *this; }
    Iterator operator--(int) { Iterator was = *this; --Index; return was; }
    bool operator==(const Iterator& other) const { return Index == other.Index; }
    bool operator!=(const Iterator& other) const { return Index != other.Index; }

   private:
    const TFlipList* List = nullptr;
    std::size_t Index = 0;
  };

  std::size_t size() const { return Items.size(); }
  bool empty() const { return Items.empty(); }
  const T& At(std::size_t i) const { return Turned ? Items[Items.size() - 1 - i] : Items[i]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, Items.size()}; }
  std::reverse_iterator<Iterator> rbegin() const { return std::reverse_iterator<Iterator>(end()); }
  std::reverse_iterator<Iterator> rend() const { return std::reverse_iterator<Iterator>(begin()); }
  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

  void push_back(const T& item) {
    if (Turned) Items.push_front(item);
    else Items.push_back(item);
  }
  void clear() {
    Items.clear();
    Turned = false;
  }
  // Appends the other list from its last entry to its first and leaves it empty.
  void AppendTurned(TFlipList& other) {
    if (other.size() > size()) {
      // This list, then the other turned round: take the other's storage turned,
      // and put this list's entries in front of it, from the last to the first.
      TFlipList joined;
      joined.Items.swap(other.Items);
      joined.Turned = !other.Turned;
      for (std::size_t i = size(); i-- > 0;) joined.PushFront(At(i));
      Items.swap(joined.Items);
      Turned = joined.Turned;
    } else {
      for (std::size_t i = other.size(); i-- > 0;) push_back(other.At(i));
    }
    other.clear();
  }

 private:
  void PushFront(const T& item) {
    if (Turned) Items.push_back(item);
    else Items.push_front(item);
  }

  std::deque<T> Items;
  bool Turned = false;  // the list is Items from the last to the first
};

class TCoppBlock : public TChainBlock {
 public:
  // Appends the arrow, takes its new-track flag, and moves the chains (from the
  // last to the first) to the open list; `chains` is left empty.
  void AddTrackArrow(TTrackArrow* arrow, std::vector<TChain*>& chains);
  void AddPadArrow(TPadArrow* arrow, std::vector<TChain*>& chains);
  // Takes the other block's arrows and copies its open chains (each list from the
  // last to the first); the other block keeps nothing of its arrows.
  void Absorb(TCoppBlock& other);
  // A chain of the list (searched from the last) that this block holds open
  // leaves the list, and its last entry here leaves the block. Without one, an
  // arrow still joins when TouchesArrow holds.
  bool TakeSharedChain(std::vector<TChain*>& chains, TTrackArrow* arrow);
  // A track arrow here has one of the arrow's pads or reaches it (link used up),
  // or the arrow reaches one of them (its link used up).
  bool TouchesArrow(TTrackArrow& arrow);
  // Track arrows next to the line, counted up to 2.
  std::int32_t CountFlyContacts(const TSigFly& line) const;
  TElecPad* GetPad() const;
  // The last open entry of the id leaves the block; false when there is none.
  bool RemoveLastOpen(std::int32_t id);

  const TFlipList<TPadArrow*>& GetPadArrows() const { return PadArrows; }
  const TFlipList<TTrackArrow*>& GetTrackArrows() const { return TrackArrows; }
  std::uint8_t GetNewTrack() const { return NewTrack; }
  std::uint8_t GetInLogicBlock() const { return InLogicBlock; }
  void SetInLogicBlock(std::uint8_t flag) { InLogicBlock = flag; }
  // The system's creation number of the block: its blocks stand in this order.
  std::uint64_t GetOrder() const { return Order; }
  void SetOrder(std::uint64_t order) { Order = order; }

 private:
  void TakeChains(std::vector<TChain*>& chains);

  TFlipList<TPadArrow*> PadArrows;      // not owned
  TFlipList<TTrackArrow*> TrackArrows;  // not owned
  std::uint8_t NewTrack = 0;
  std::uint8_t InLogicBlock = 0;
  std::uint64_t Order = 0;
};

using TCoppBlockRefs = std::vector<TCoppBlock*>;

class TPhyCoppSys {
 public:
  TPhyCoppSys() = default;
  TPhyCoppSys(const TPhyCoppSys&) = delete;
  TPhyCoppSys& operator=(const TPhyCoppSys&) = delete;

  // A new block of the arrow and every block that shares a chain with it (or, for
  // a track arrow, that touches it); those blocks are absorbed and freed.
  void AddTrackArrow(TTrackArrow* arrow);
  void AddPadArrow(TPadArrow* arrow);
  // As above for the loop search: true, with the chains that close it in
  // `loopChains`, when the arrow would join a block to itself through the new
  // track; the system is then left as it was.
  bool AddTrackArrowChecked(TTrackArrow* arrow, std::vector<TChain*>& loopChains);
  bool AddPadArrowChecked(TPadArrow* arrow, std::vector<TChain*>& loopChains);
  // Tops the blocks' open lists up with their arrows' open chains after the
  // second chain loading.
  void CollectArrowChains();

  // The blocks outside logical blocks that the chain (or line) reaches once are
  // appended to `out` until they and `found` (logical blocks found) make two. A
  // block that it reaches twice ends the search: the chain is redundant, the line
  // joined by copper. The checked forms report that as a loop (true) instead when
  // the block holds the new track.
  void FindBlocksOfChain(TCoppBlockRefs& out, TChain& chain, std::int32_t found);
  void FindBlocksOfFly(TCoppBlockRefs& out, TSigFly& line, std::int32_t found);
  bool FindBlocksOfChainChecked(TCoppBlockRefs& out, TChain& chain, std::int32_t found);
  bool FindBlocksOfFlyChecked(TCoppBlockRefs& out, TSigFly& line, std::int32_t found);

  // The pad of every block outside logical blocks that has one, in order.
  void CollectRepresentativePads(std::vector<TElecPad*>& pads) const;
  void Clear();

  std::int32_t GetBlockCount() const { return static_cast<std::int32_t>(Blocks.size()); }
  TCoppBlock* GetBlock(std::int32_t index) const;

 private:
  void Grow(std::unique_ptr<TCoppBlock> block, std::vector<std::size_t>& taken);
  bool AddChecked(TTrackArrow* trackArrow, TPadArrow* padArrow, std::vector<TChain*>& loopChains);
  // Visits the blocks in order, or only those of `candidates` (indices, in
  // order), which must hold every block the count can find above 0.
  template <class Count, class Joined>
  bool Find(TCoppBlockRefs& out, std::int32_t found, bool checked, Count count, Joined joined,
            const std::vector<std::size_t>* candidates = nullptr);
  // The blocks whose open list holds the chain id, in block order. Built on the
  // first chain search after the blocks or their open lists last changed (every
  // block watches its open list for the system).
  const std::vector<std::size_t>* BlocksHolding(std::int32_t chainID);

  // The blocks a new arrow can join (a shared open chain, or for a track arrow a
  // touching arrow), as indices from the last to the first: a superset of the
  // blocks for which TakeSharedChain can hold, found through the indexes below.
  void CollectCandidates(const std::vector<TChain*>& chains, const TTrackArrow* arrow,
                         std::vector<std::size_t>& out);
  std::size_t IndexOfBlock(const TCoppBlock* block) const;
  std::uint64_t FindRoot(std::uint64_t order);
  TCoppBlock* BlockOfArrow(const TTrackArrow* arrow);
  void RegisterArrow(TTrackArrow* arrow, std::uint64_t order);

  std::vector<std::unique_ptr<TCoppBlock>> Blocks;
  std::unordered_map<std::int32_t, std::vector<std::size_t>> ChainBlocks;
  TOpenWatch Watch;  // the chain ids open in each block
  std::uint64_t NextOrder = 0;
  // Blocks merge: the creation numbers of merged blocks form one set, whose root
  // names the live block that holds all their arrows.
  std::unordered_map<std::uint64_t, std::uint64_t> Parent;
  std::unordered_map<std::uint64_t, TCoppBlock*> RootBlock;
  // The track arrows placed in blocks: the block each was placed in, and the
  // arrows by their pads, by their ids and by the ids they link to.
  std::unordered_map<const TTrackArrow*, std::uint64_t> ArrowOrder;
  std::unordered_map<std::uint64_t, std::vector<TTrackArrow*>> ArrowsAtPad;
  std::unordered_map<std::int32_t, std::vector<TTrackArrow*>> ArrowsByID;
  std::unordered_map<std::int32_t, std::vector<TTrackArrow*>> ArrowsLinking;
};

}  // namespace board
