#pragma once
// The base of every block of chains (TChainBlock) and the joints of the arrows: a
// placed pad (TPadJoint) and a run of a track's figures with the loose-end records
// that touch it (TAloneTrackJoint). Blocks and joints only refer to chains,
// tracks, pads and records.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace board {

class TChain;
class TConnFactor;
class TElecPad;
class TTrack;

// The lists of a block, by number.
enum TBlockList : std::uint8_t { blClosed = 1, blReduced = 2, blOpen = 3 };

class TChainBlock;

// What a system keeps of the open lists of its blocks: which blocks hold each
// chain id open, and whether anything changed since it last looked (Valid).
struct TOpenWatch {
  bool Valid = false;
  std::unordered_map<std::int32_t, std::unordered_set<const TChainBlock*>> Holding;

  void Opened(const TChainBlock* block, std::int32_t id) {
    Valid = false;
    Holding[id].insert(block);
  }
  void Closed(const TChainBlock* block, std::int32_t id);
};

class TChainBlock {
 public:
  // Lists 1..3; any other number is ignored.
  void Add(TChain* chain, std::uint8_t list);
  // A chain already open here (same id, searched from the last) moves to the end
  // of the closed list and the answer is whether it lacks the new-track flag;
  // otherwise the chain is appended to the open list and the answer is true.
  // A chain met twice reaches one piece of copper at both ends: it duplicates
  // that copper and is marked redundant.
  bool AddOpenOrClose(TChain* chain);
  std::int32_t CountChain(std::int32_t id) const;
  // By the chain's state: open, closed or reduced; false (not filed) for others.
  bool FileChain(TChain* chain);

  const std::vector<TChain*>& GetClosed() const { return Closed; }
  const std::vector<TChain*>& GetReduced() const { return Reduced; }
  const std::vector<TChain*>& GetOpen() const { return Open; }
  // The watch is told of every chain id the open list starts or stops holding;
  // nil watches nothing. Unwatch tells it the block holds nothing any more (a
  // block about to be freed).
  void WatchOpen(TOpenWatch* watch);
  void Unwatch();

 protected:
  std::vector<TChain*> Closed;   // state 2, and open chains met a second time
  std::vector<TChain*> Reduced;  // state 3
  std::vector<TChain*> Open;     // state 1: through them the block reaches others

  // Every change of the open list goes through these, which keep the count of
  // each chain id in it, so that counting a chain does not walk the list.
  void PushOpen(TChain* chain);
  // The list's entries appended, from the last to the first with `turned`.
  void AppendOpen(const std::vector<TChain*>& list, bool turned);
  void EraseOpenAt(std::size_t index);
  // The index of the last open entry of the id; false when there is none.
  bool FindLastOpen(std::int32_t id, std::size_t& index) const;

 private:
  std::unordered_map<std::int32_t, std::int32_t> OpenCounts;
  TOpenWatch* OpenWatch = nullptr;
};

struct TPadJoint {
  TElecPad* Pad = nullptr;  // not owned
};

class TAloneTrackJoint {
 public:
  TTrack* Track = nullptr;  // not owned
  std::vector<TConnFactor*> Factors;  // not owned
  std::int32_t Lowest = 0;   // sequence numbers of the run
  std::int32_t Highest = 0;
  std::uint8_t WholeTrack = 0;

  // Keeps the record when the run is the whole track or holds the record's
  // partner figure.
  bool AddFactor(TConnFactor* record);
};

}  // namespace board
