#pragma once
// The working state of one commit of a checked edit, shared by the commit and
// the push of components aside. Lives for one CommitEdit call.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/model/check/ErrorSystem.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

class TCommandManger;
class TPadLocRecord;
class TPCBComponent;
class TTrack;
class TTrackSeg;

// A track's net and track id as one key.
std::uint64_t TrackKey(std::int32_t netID, std::int32_t trackID);
std::uint64_t TrackKey(const TTrack* track);

// Of the segment removals (46) in a log the first of each segment stays, of the
// additions (47) the last; the others are deleted in one pass. Segments match
// by net, track and number, and one not yet numbered (negative) matches none.
void KeepFirstRemovalAndLastAddition(TCommandManger& log);

// Pad link records in list order, by their moved pad's component and by their
// track (the net and track id of the record's link), and the components whose
// records are finished with: those records and the handled ones count as gone
// from the list.
struct TLinkIndex {
  std::vector<TPadLocRecord*> Records;
  std::unordered_map<std::int32_t, std::vector<std::size_t>> ByComponent;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> ByTrack;
  std::unordered_set<std::int32_t> DoneComponents;

  void Build(const std::vector<TPadLocRecord*>& records);
  // Not handled, and its moved pad's component not finished with.
  bool IsOpen(const TPadLocRecord* record) const;
};

struct TCommitWork {
  TCommandManger* Log = nullptr;  // the scratch log
  TPadLinkList* MoveList = nullptr;
  std::uint8_t Accepted = 0;  // the user chose to keep a violating edit
  std::uint8_t Stretch = 0;
  std::uint8_t Mode = 0;
  // Copies of tracks taken before a pad link re-laid them; written back on failure.
  std::vector<std::unique_ptr<TTrack>> SavedTracks;
  std::unordered_set<std::uint64_t> SavedKeys;  // their keys
  // Live tracks the commit changed, each once; each keeps its element backup.
  std::vector<TTrack*> ChangedTracks;
  std::unordered_set<std::uint64_t> ChangedKeys;  // their keys
  // Keys of the tracks changed (AddChanged) since the last pass over the move
  // list's links: only their links can need to be laid again.
  std::vector<std::uint64_t> TouchedKeys;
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
  // Ids of the selection set's nets, whose links stay as they are.
  std::unordered_set<std::int32_t> SelectedNetIDs;
  // The move list indexed at the first moved component. Records are dropped
  // from the list itself only by DropFinishedLinks, so the list is walked once
  // per commit rather than once per moved component.
  TLinkIndex Links;
  bool LinksIndexed = false;
  // The links were laid once, and the number of pushed components then: a
  // push moves pads, and every link is laid again.
  bool LinksLaid = false;
  std::size_t LinksLaidAtPush = 0;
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
  std::unordered_set<std::uint64_t> FullCopies;  // keys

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
  void MarkFullCopy(const TTrack* track) { FullCopies.insert(TrackKey(track)); }
  // Drops from the move list the records the commit is done with (handled, or
  // of a finished component); the index is built again when needed.
  void DropFinishedLinks();
};

// Same net and track id.
bool IsSameTrack(const TTrack* a, const TTrack* b);

}  // namespace board
