#pragma once
// The arrows of one net (TAllGroupSys): a pad arrow for each junction pad, the
// track arrows of each track a loose end touches (one per piece between its
// flying lines), and the loading of the chain system's chains into them. The
// system owns all its arrows, set aside or not.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/editor/connectivity/ConnFactor.h"
#include "board/editor/connectivity/TrackArrow.h"

namespace board {

class TChainSystem;
class TSigFly;

class TAllGroupSys {
 public:
  TAllGroupSys() = default;
  TAllGroupSys(const TAllGroupSys&) = delete;
  TAllGroupSys& operator=(const TAllGroupSys&) = delete;

  // Frees every arrow, set aside or not, and restarts the numbering; the
  // loop-search mode stays.
  void Clear();
  TPadArrow* AddPadArrow(TElecPad* pad);
  // The track split at its flying lines into track arrows; the flying lines are
  // appended to `flies` in number order, and each record a piece's run accepts
  // leaves `matched`. Nothing for a track without figures.
  void AddTrack(TTrack* track, TConnFactorRefs& matched, std::vector<TSigFly*>& flies);
  // Pass 1 loads the open chains (then, in loop-search mode, sets the arrows with
  // the new-track flag aside); pass 0 the partly-routed and fly chains, when
  // there are any (after restoring the set-aside arrows).
  void LoadChains(TChainSystem& chains, std::uint8_t pass);
  void SetAsideNew();
  void RestoreSetAside();

  std::uint8_t GetLoopSearch() const { return LoopSearch; }
  void SetLoopSearch(std::uint8_t flag) { LoopSearch = flag; }
  std::int32_t GetCounter() const { return Counter; }

  std::int32_t GetPadArrowCount() const { return Count(PadArrows); }
  TPadArrow* GetPadArrow(std::int32_t index) const { return At(PadArrows, index); }
  std::int32_t GetTrackArrowCount() const { return Count(TrackArrows); }
  TTrackArrow* GetTrackArrow(std::int32_t index) const { return At(TrackArrows, index); }
  std::int32_t GetSetAsidePadCount() const { return Count(SetAsidePads); }
  TPadArrow* GetSetAsidePad(std::int32_t index) const { return At(SetAsidePads, index); }
  std::int32_t GetSetAsideTrackCount() const { return Count(SetAsideTracks); }
  TTrackArrow* GetSetAsideTrack(std::int32_t index) const { return At(SetAsideTracks, index); }

 private:
  template <class T>
  static std::int32_t Count(const std::vector<std::unique_ptr<T>>& list) {
    return static_cast<std::int32_t>(list.size());
  }
  template <class T>
  static T* At(const std::vector<std::unique_ptr<T>>& list, std::int32_t index) {
    return index >= 0 && index < Count(list) ? list[static_cast<std::size_t>(index)].get() : nullptr;
  }
  void AddTrackArrow(TTrack* track, std::uint8_t whole, TConnFactorRefs& matched, std::int32_t pieceStart,
                     std::int32_t pieceEnd);
  void Load(TChainSystem& chains, std::uint8_t pass);
  void LoadTrackArrow(TChainSystem& chains, std::uint8_t pass, TTrackArrow& arrow);

  std::vector<std::unique_ptr<TPadArrow>> PadArrows;
  std::vector<std::unique_ptr<TTrackArrow>> TrackArrows;
  std::int32_t Counter = 0;
  std::vector<std::unique_ptr<TPadArrow>> SetAsidePads;
  std::vector<std::unique_ptr<TTrackArrow>> SetAsideTracks;
  std::uint8_t LoopSearch = 0;
  // The track arrows of each track, in list order, while a pass loads chains.
  std::unordered_map<std::int32_t, std::vector<TTrackArrow*>> ArrowsOfTrack;
};

}  // namespace board
