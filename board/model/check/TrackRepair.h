#pragma once
// Track repair after an edit: the selected elements of each track are grouped
// into runs of consecutive sequence numbers, the neighbours at each side of a
// run are stretched, moved, removed or joined by new flying lines, and track
// ends that no longer reach their pads are joined again. Every change is written
// to the edit's undo log.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/model/tracks/TrackDuanInfo.h"

namespace board {

class TCommandManger;
class TElecPad;
class TElecVia;
class TNetClass;
class TPCBComponentClass;
class TSigFly;
class TSingleNet;
class TTrack;
class TTrackSeg;

// One run of selected elements of a track: Start is its first element with that
// element's start point (a via: its centre), End its last with its end point.
class TFigGroup {
 public:
  TDuanPointInfo Start;
  TDuanPointInfo End;

  std::int32_t GetFirst() const { return Start.SeqNo; }
  std::int32_t GetLast() const { return End.SeqNo; }
  void ShiftSeqNos(std::int32_t delta) {
    Start.SeqNo += delta;
    End.SeqNo += delta;
  }
};

// One track under repair with its runs, ordered by sequence number and never
// adjacent (a run that comes to touch the next one is merged with it).
class TFigLoop {
 public:
  TSingleNet* Net = nullptr;  // not owned; nil when the net class does not hold it
  TTrack* Track = nullptr;    // not owned
  std::vector<std::unique_ptr<TFigGroup>> Groups;
  std::uint8_t StartOpen = 0;
  std::uint8_t EndOpen = 0;
};

class TFigLoopSys {
 public:
  TFigLoopSys();
  ~TFigLoopSys();
  TFigLoopSys(const TFigLoopSys&) = delete;
  TFigLoopSys& operator=(const TFigLoopSys&) = delete;

  // The classes objects are looked up in ("All Components", "All Nets").
  void SetClasses(TPCBComponentClass* components, TNetClass* nets);
  TPCBComponentClass* GetComponentClass() const { return Components; }
  TNetClass* GetNetClass() const { return Nets; }
  // Frees every loop and dangling-end record.
  void Clear();

  // Filling, in this order: whole tracks, selected elements, then the two passes.
  void AddTrack(TSingleNet* net, TTrack* track);
  void AddSegment(TTrack* track, TTrackSeg* segment);
  void AddVia(TTrack* track, TElecVia* via);
  void AddFly(TTrack* track, TSigFly* fly);
  void ResolveEnds();
  void FindDanglingEnds();
  // Repairs every loop, then joins every dangling end again, last to first,
  // freeing each as it goes.
  void Apply(TCommandManger* log, std::uint8_t mode, std::uint8_t stretch);

  std::int32_t GetLoopCount() const { return static_cast<std::int32_t>(Loops.size()); }
  const TFigLoop* GetLoop(std::int32_t index) const;
  std::int32_t GetDanglingCount() const { return static_cast<std::int32_t>(Dangling.size()); }
  const TTrackDuanInfo* GetDangling(std::int32_t index) const;

 private:
  TFigLoop& LoopOf(TSingleNet* net, TTrack* track);
  // Offers an element, given by its two end records, to the runs of its track.
  void Offer(TTrack* track, const TDuanPointInfo& start, const TDuanPointInfo& end);
  bool IsPadSelected(const TElecPad* pad) const;
  bool IsEndSelected(const TTrack& track) const;
  void RepairLoop(TFigLoop& loop);
  // Handles the start (1) or end (2) side of a run; returns the change of the
  // element count at the run's boundary (-1, 0, 1).
  std::int32_t RepairSide(TTrack& track, const TFigGroup& run, std::uint8_t side);
  void RejoinDanglingEnds(TTrack& track, const TTrackDuanInfo& info);
  // Undo records and the element changes they cover.
  void InsertFly(TTrack& track, std::int32_t seqNo, TPoint from, TPoint to, bool shift = true);
  void AppendFly(TTrack& track, TPoint from, TPoint to);
  void RemoveFly(TTrack& track, std::int32_t seqNo);
  void MoveFlyEnd(TSigFly& fly, std::uint8_t side, TPoint p);

  TPCBComponentClass* Components = nullptr;
  TNetClass* Nets = nullptr;
  TCommandManger* Log = nullptr;
  std::uint8_t Stretch = 0;
  std::vector<std::unique_ptr<TFigLoop>> Loops;
  std::unordered_map<std::uint64_t, TFigLoop*> LoopIndex;  // (net id, track id) to its loop
  std::vector<std::unique_ptr<TTrackDuanInfo>> Dangling;
};

}  // namespace board
