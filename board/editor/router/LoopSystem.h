#pragma once
// The loop removal after routing (TLoopSystem): when the interactive router has
// drawn a new connection of a net, finds the stretches of older tracks (or the
// flying lines) that the connection makes redundant, lets the user pick one when
// several remain, cuts it out and adds the new track, or rolls everything back.
// Every edit goes to the undo log it is given, so that a rollback can replay it
// backwards and the router can copy it into the frame's log as one group.

#include <cstdint>
#include <string_view>

#include "board/editor/connectivity/LoopChain.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/tracks/TrackDuanInfo.h"

namespace board {

class TCommandManger;
class TElecVia;
class TLoopChooser;
class TSingleNet;
class TTrack;
class TTrackSeg;

class TLoopSystem {
 public:
  TLoopSystem() = default;
  ~TLoopSystem();
  TLoopSystem(const TLoopSystem&) = delete;
  TLoopSystem& operator=(const TLoopSystem&) = delete;

  void SetUndoLog(TCommandManger* log) { Log = log; }
  // The database may be none (the loop removal reads only the net); the new track
  // is not in the net and has track id 0.
  void SetContext(TBrevanDatabase* database, TSingleNet* net, TTrack* newTrack);
  // The objects on which the new track's ends land, each possibly none.
  void SetLandings(TTrackSeg* startSegment, TTrackSeg* endSegment, TElecVia* endVia, TElecVia* startVia);
  // Who answers the question among several loops; without one the route is rolled
  // back as if cancelled.
  void SetChooser(TLoopChooser* chooser) { Chooser = chooser; }
  // The route track's complete flag: the loop search is skipped and nothing is
  // committed.
  void SetSkipSearch(std::uint8_t flag) { SkipSearch = flag; }

  // The id under which the new track was added, or the id of the track whose loop
  // stretch was cut, or -1 when nothing was committed. Ends with Reset.
  std::int32_t Run(std::string_view language);
  // Frees the loop chains, sets the result to -1 and forgets every reference.
  void Reset();

  std::int32_t GetResultTrackID() const { return ResultTrackID; }

 private:
  void Prepare();
  std::int32_t Process(std::string_view language, std::uint8_t& commit);
  std::int32_t FindLoopCandidates();
  // The stretch of x between the new track's two ends (each landed on x or at
  // one of x's own ends) as the one candidate: 1, or 0 when it cannot stand.
  std::int32_t AddStretchBetweenEnds(const TTrack& x);
  std::int32_t PairCandidates(const TTrack& x, const TTrack& y);
  void RefineCandidates();
  std::int32_t ChooseAndCut(std::string_view language, std::uint8_t& commit);
  const TTrack* FindSameConnection(std::int32_t id) const;

  TBrevanDatabase* Database = nullptr;
  TSingleNet* Net = nullptr;
  TTrack* NewTrack = nullptr;
  TCommandManger* Log = nullptr;
  TLoopChooser* Chooser = nullptr;
  TTrackSeg* StartSegment = nullptr;
  TElecVia* StartVia = nullptr;
  TTrackSeg* EndSegment = nullptr;
  TElecVia* EndVia = nullptr;
  std::uint8_t SkipSearch = 0;
  TLoopChainList Chains;
  TTrackDuanInfo Ends;
  std::int32_t StartID = 0;
  std::int32_t StartNumber = 0;
  std::int32_t EndID = 0;
  std::int32_t EndNumber = 0;
  std::int32_t ResultTrackID = -1;
};

}  // namespace board
