#pragma once
// The working state of one commit of a checked edit, shared by the commit and
// the push of components aside. Lives for one CommitEdit call.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "board/model/check/ErrorSystem.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

class TCommandManger;
class TPCBComponent;
class TTrack;
class TTrackSeg;

struct TCommitWork {
  TCommandManger* Log = nullptr;  // the scratch log
  TPadLinkList* MoveList = nullptr;
  std::uint8_t Accepted = 0;  // the user chose to keep a violating edit
  std::uint8_t Stretch = 0;
  std::uint8_t Mode = 0;
  // Copies of tracks taken before a pad link re-laid them; written back on failure.
  std::vector<std::unique_ptr<TTrack>> SavedTracks;
  // Live tracks the commit changed, each once; each keeps its element backup.
  std::vector<TTrack*> ChangedTracks;
  // Live segments whose ends were moved to follow an object, with the track
  // they belong to: repair and smoothing may free a segment before the test.
  struct TStretched {
    TTrackSeg* Seg;
    std::int32_t NetID;
    std::int32_t TrackID;
  };
  std::vector<TStretched> StretchedSegs;
  void AddStretched(TTrackSeg* seg) { StretchedSegs.push_back({seg, seg->GetNetID(), seg->GetTrackID()}); }
  // Components pushed aside and their offsets, moved back when the commit fails.
  struct TPushed {
    TPCBComponent* Component;
    std::int32_t DX;
    std::int32_t DY;
  };
  std::vector<TPushed> Pushed;
  // Ids of the selection set's components, which the spacing test passes over.
  std::unordered_set<std::int32_t> SelectedComponentIDs;
  // The spacing test's index: the other components' outline boxes (margin 0)
  // by their least x, the widest box's width, and the number of pushed
  // components when it was built (a push moves components: built again).
  struct TSpacingBox {
    std::int32_t MinX;
    std::int32_t MaxX;
    const TPCBComponent* Component;
  };
  mutable std::vector<TSpacingBox> SpacingBoxes;
  mutable std::int64_t SpacingWidth = 0;
  mutable std::size_t SpacingBuiltAt = static_cast<std::size_t>(-1);
  // Live tracks recorded whole (53) by this commit, or to be through their
  // saved copy: no element records follow.
  std::vector<const TTrack*> FullCopies;

  // Adds the track once (by net and track id), taking its element backup; true
  // when it was added now.
  bool AddChanged(TTrack* track);
  // AddChanged, and whether the track still needs its first record: it is not
  // in the log and not kept whole (a saved copy is recorded whole later).
  bool NeedsFirstRecord(TTrack* track);
  // The first record of a track the commit changes: whole (53) when the
  // changed tracks are smoothed afterwards, its ends (51) otherwise.
  void RecordFirstChange(TTrack* track);
  // The log for element records of the track; nil once the track is recorded whole.
  TCommandManger* ElementLog(const TTrack* track) const;
  void MarkFullCopy(const TTrack* track) { FullCopies.push_back(track); }
};

// Same net and track id.
bool IsSameTrack(const TTrack* a, const TTrack* b);

}  // namespace board
