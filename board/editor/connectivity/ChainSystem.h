#pragma once
// The chains of one net (TChainSystem): each connection becomes a one-track chain
// filed by what its ends are joined to; chains that meet on pass-through pads are
// joined, numbered and sorted into the lists the arrows and the flying-line
// builder read. The system owns every chain in its lists.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/editor/connectivity/Chain.h"

namespace board {

class TConnFactor;
class TElecPad;
class TSingleNet;
class TTrack;

using TChainList = std::vector<std::unique_ptr<TChain>>;
using TChainRefs = std::vector<TChain*>;

class TChainSystem {
 public:
  TChainSystem() = default;
  TChainSystem(const TChainSystem&) = delete;
  TChainSystem& operator=(const TChainSystem&) = delete;

  // Frees every chain of the eight lists; the delete list stays.
  void Clear();

  // A one-track chain for the track, filed by its joined flags and the joined
  // counts of its pads (or freed when its only joined end is on a pad counted 0
  // or -1).
  void AddTrack(TTrack* track);
  void JoinChains();
  void NumberChains();
  void ClassifyOpen();
  // AddTrack for each track in order, JoinChains, ClassifyOpen.
  void Build(const std::vector<TTrack*>& tracks);
  // AddTrack for each track, JoinChains, then the loop candidates; only when there
  // are none, ClassifyOpen. True when candidates were found.
  bool BuildForLoopSearch(const std::vector<TTrack*>& tracks, const TSingleNet& net, std::vector<TTrack*>& out);
  bool CollectLoopCandidates(const TSingleNet& net, std::vector<TTrack*>& out);

  // Pass 1 looks in the open list, pass 0 in the partly-routed and then the fly
  // list. Each chain with an unmatched end of a pad kind on the pad is appended
  // (that end becomes matched).
  void FindChainsAtPad(std::int32_t componentID, std::int32_t padNumber, std::uint8_t pass, TChainRefs& out);
  // The first chain of the same lists that binds the record; nil when none.
  TChain* FindChainForFactor(const TConnFactor& record, std::uint8_t pass);
  // The first joined pad of each closed, then each complete chain.
  void CollectRepresentativePads(std::vector<TElecPad*>& pads) const;
  // Reduces the redundant chains, deletes the tracks they gave up from the net and
  // renumbers the net; the delete list is emptied afterwards.
  void RemoveRedundant(TSingleNet& net);

  std::int32_t GetPartlyCount() const { return Count(Partly); }
  TChain* GetPartly(std::int32_t index) const { return At(Partly, index); }
  std::int32_t GetFlyCount() const { return Count(Fly); }
  TChain* GetFly(std::int32_t index) const { return At(Fly, index); }
  const TChainList& GetOpenList() const { return Open; }
  const TChainList& GetPartlyList() const { return Partly; }
  const TChainList& GetFlyList() const { return Fly; }
  const TChainList& GetClosedList() const { return Closed; }
  const TChainList& GetCompleteList() const { return Complete; }
  const TChainList& GetDanglingList() const { return Dangling; }
  const TChainList& GetWaitingList() const { return Waiting; }
  const TChainList& GetDoublePassList() const { return DoublePass; }
  const std::vector<std::int32_t>& GetDeleteList() const { return DeleteList; }
  TChain* GetNewTrackChain() const { return NewTrackChain; }
  std::int32_t GetCounter() const { return Counter; }

 private:
  static std::int32_t Count(const TChainList& list) { return static_cast<std::int32_t>(list.size()); }
  static TChain* At(const TChainList& list, std::int32_t index) {
    return index >= 0 && index < Count(list) ? list[static_cast<std::size_t>(index)].get() : nullptr;
  }
  static void File(TChainList& list, std::unique_ptr<TChain> chain, std::uint8_t state);
  // A chain whose ends meet closes a ring: one link of it is more than the
  // ring needs, so it is marked redundant as it goes to the closed list.
  void FileClosed(std::unique_ptr<TChain> chain);
  // The chains a pass searches, in search order, by the pad of an end of pad kind
  // and by the loose key of an end. Built on the first search after the lists
  // changed; a search then visits only the chains of its key, in the same order,
  // so a net's loading stays linear in its chains.
  struct TPassIndex {
    bool Valid = false;
    std::unordered_map<std::int64_t, TChainRefs> ByPad;
    std::unordered_map<std::int64_t, TChainRefs> ByLooseKey;
  };
  TPassIndex& IndexOf(std::uint8_t pass);
  void Changed() { Index[0].Valid = Index[1].Valid = false; }

  std::int32_t Counter = 0;
  TChainList Open;
  TChainList Partly;
  TChainList Fly;
  TChainList Closed;
  TChainList Complete;
  TChainList Dangling;
  TChainList Waiting;
  TChainList DoublePass;
  std::vector<std::int32_t> DeleteList;
  TChain* NewTrackChain = nullptr;  // in one of the lists
  TPassIndex Index[2];
};

}  // namespace board
