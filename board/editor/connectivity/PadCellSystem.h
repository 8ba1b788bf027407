#pragma once
// The loose-end index of one net (TPadCellSystem): one TTrackDuanInfo per track
// of the net, in the net's order, recording which ends of the track do not join
// their pads and on which figure of which other track each such end lands. The
// records hold ids and numbers only, so they stay valid while tracks are copied
// or renumbered, not after the tracks change shape.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/model/tracks/TrackDuanInfo.h"

namespace board {

class TSingleNet;
class TTrack;

class TPadCellSystem {
 public:
  TPadCellSystem() = default;
  TPadCellSystem(const TPadCellSystem&) = delete;
  TPadCellSystem& operator=(const TPadCellSystem&) = delete;
  ~TPadCellSystem();

  // One TTrackDuanInfo::Load per track of the net (after emptying the index), then
  // keeps the net and the current track (may be nil).
  void Load(const TSingleNet& net, const TTrack* current);
  // Load (net, nil), then every active end searches every other track of the net,
  // in the net's order, with the any-end search; the first track that fits wins.
  void LoadAndSearch(const TSingleNet& net);
  // Every active end of another track than the given one (told apart by object, so
  // a new track outside the net is searched by all) searches it with the sequence
  // search.
  void SearchTrack(const TTrack& track);

  std::int32_t GetCount() const { return static_cast<std::int32_t>(Records.size()); }
  // Nil outside the range.
  TTrackDuanInfo* GetRecord(std::int32_t index) const;
  // The start (whichEnd 1) or end (2) record of the first track record with that
  // track id; nil when there is none.
  TDuanPointInfo* FindEnd(std::int32_t trackID, std::int32_t whichEnd) const;
  const TSingleNet* GetNet() const { return Net; }
  const TTrack* GetCurrentTrack() const { return Current; }

  // Frees every record; the net and track references are dropped.
  void Clear();

 private:
  std::vector<std::unique_ptr<TTrackDuanInfo>> Records;
  // The index of the first record of each track id, for FindEnd.
  std::unordered_map<std::int32_t, std::int32_t> FirstByID;
  // The tracks the records were loaded from, by record index (for LoadAndSearch
  // and SearchTrack, which tell "another track" by object, not by id).
  std::vector<const TTrack*> Tracks;
  const TSingleNet* Net = nullptr;
  const TTrack* Current = nullptr;
};

}  // namespace board
