#pragma once
// The flying lines of one net (TNetComb): it works out which pads, tracks and
// flying lines copper or existing flying lines already join, repairs track ends
// that stop short of their pads (a flying line to the nearest pad, or the routed
// figures of a partly routed twin), deletes or hides flying lines that duplicate
// copper, and links every group that stands apart by a star of new one-line
// connections from the first group's pad. A builder serves one run on one net.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/editor/connectivity/AllGroupSys.h"
#include "board/editor/connectivity/ChainSystem.h"
#include "board/editor/connectivity/ConnFactor.h"
#include "board/editor/connectivity/CoppBlock.h"
#include "board/editor/connectivity/LogicBlock.h"
#include "board/editor/connectivity/LoopChain.h"

namespace board {

class TElecPad;
class TNetClass;
class TSigFly;
class TSingleNet;
class TTrack;

class TNetComb {
 public:
  TNetComb() = default;
  ~TNetComb();
  TNetComb(const TNetComb&) = delete;
  TNetComb& operator=(const TNetComb&) = delete;

  // The full run on the net; nothing for nil.
  void Rebuild(TSingleNet* net);
  // The loop search: true when the track (new, id 0, or of the net) closes a
  // loop; the loop chains that it makes redundant are appended to `out`. The net
  // keeps its tracks and flying lines.
  bool FindLoops(TLoopChainList& out, TSingleNet* net, TTrack* track);
  // Frees every working object of the run; the representative pads stay.
  void ClearAll();
  // Every pad of the net gets joined-track count 0 and every track joined flags
  // 0; with renumber 1 the tracks also take ids 1..n in list order and the net's
  // track counter becomes n.
  void Reset(std::uint8_t renumber);

  TSingleNet* GetNet() const { return Net; }
  const TChainSystem& GetChains() const { return Chains; }
  const TAllGroupSys& GetArrows() const { return Arrows; }
  const TPhyCoppSys& GetCopper() const { return Copper; }
  const TLogicSys& GetLogic() const { return Logic; }
  const std::vector<TElecPad*>& GetRepresentatives() const { return Representatives; }

 private:
  // Loose ends, then every track with both pads goes to the plain tracks or, when
  // loose ends touch it, into track arrows.
  void ClearCopperJoinedMarks();
  void CollectAndSortTracks(const TTrack* skip = nullptr);
  // True when a twin was merged or a loose end was extended.
  bool Repair();
  bool PassesMergeTest(TConnFactor& record) const;
  TTrack* TrackByID(std::int32_t id) const;
  bool Merge(const TConnFactor& record);
  void Extend(const TConnFactor& record);
  void SortPads();
  void JoinLogically();
  // The checked stages of the loop search after the chains: the arrows set aside
  // for the new track, then the logical joining. True at the first loop, with
  // its tracks in `tracks` or its stretch in `line`.
  bool FindLoopInBlocks(std::vector<TTrack*>& tracks, TLoopChainList& line);
  void AddNewFlyLines();

  TSingleNet* Net = nullptr;  // not owned
  TChainSystem Chains;
  std::vector<TTrack*> PlainTracks;
  TAllGroupSys Arrows;
  TLooseEnds LooseEnds;
  TLooseEndPoints LoosePoints;
  // The first track of each id while the repair reads the net.
  std::unordered_map<std::int32_t, TTrack*> TracksByID;
  TPhyCoppSys Copper;
  TLogicSys Logic;
  std::vector<TSigFly*> ArrowLines;
  std::vector<TElecPad*> Representatives;
};

// Copies the source track's figures numbered from..to into the target, walking up
// (forward 1) or down (forward 0); the copies are numbered from `firstNumber` on
// with the target's track id, a missing number uses none. Walking down turns every
// copied segment and flying line round. The target's start and end points then
// follow its first and last figures.
void CopyTrackFigures(TTrack& target, const TTrack& source, std::int32_t from, std::uint8_t forward,
                      std::int32_t firstNumber, std::int32_t to);

// One run of a new builder on the net; the "No Net" net (id 0) only has its
// tracks reset to flying lines; nil is skipped.
void RebuildNet(TSingleNet* net);
// The full runs of a builder on a net so far in this process: read before and
// after an operation, the runs it made.
std::uint64_t NetBuildRuns();
// Every net of the class is normalised; every net from index 1 on (index 0 is "No
// Net") has its track ends re-bound and then its flying lines rebuilt.
void RefreshNetClass(TNetClass& netClass);

}  // namespace board
