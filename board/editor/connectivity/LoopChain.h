#pragma once
// A loop chain (TLoopChain): a stretch of one connection between two sequence
// numbers that a new or edited connection has made redundant, with the tracks
// that meet the stretch at its two ends. The loop search of the flying-line
// builder (TNetComb::FindLoops) hands these to the loop removal, which cuts the
// stretch out and gives the rest of the track to the tracks at its ends. A loop
// chain refers to tracks by id only.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/display/PCBsystemColor.h"
#include "board/model/tracks/TrackDuanInfo.h"

namespace board {

class TConnFactor;
class TSingleNet;
class TTrack;

class TLoopChain {
 public:
  TLoopChain();
  ~TLoopChain();
  TLoopChain(const TLoopChain&) = delete;
  TLoopChain& operator=(const TLoopChain&) = delete;

  // The net's track of the id when it is positive, the new track (not yet in the
  // net) for id 0, none for a negative id.
  TTrack* GetTrack(const TSingleNet& net, TTrack* newTrack) const;
  // None when the stretch starts at the first figure (lower 1 or less), else the
  // track of the lower-end id by the same rule.
  TTrack* GetLowerTrack(const TSingleNet& net, TTrack* newTrack) const;
  // None when the stretch ends at the last figure (upper n or more).
  TTrack* GetUpperTrack(const TSingleNet& net, TTrack* newTrack) const;

  // The track id, both numbers open (-1), the joined flags and the figure count;
  // a loose end needs its record (copied). False when one is missing.
  bool LoadTrackWithRecords(const TTrack& track, const TDuanPointInfo* start, const TDuanPointInfo* end);
  // With the records of the track's own loose ends.
  bool LoadTrack(const TTrack& track);
  // LoadTrack and the stretch lower..upper; with another track, both ends meet it
  // (lower flag 1, upper flag 0).
  void Setup(const TTrack& track, const TTrack* other, std::int32_t lower, std::int32_t upper);
  // The lower end is the one with the smaller number.
  void OrderEnds();
  // Fits the stretch to the track's figures: an open lower end starts at 1, a via
  // at the lower end is left out, an upper end past the track ends at its last
  // figure, an upper end at a figure ends just before it. False when the stretch
  // cannot stand.
  bool Trim(const TSingleNet& net, TTrack* newTrack = nullptr);
  // No flying line of the track is numbered within the stretch.
  bool IsFlyFree(const TSingleNet& net, TTrack* newTrack = nullptr) const;
  // Closes the open ends of this chain and the other where their tracks meet: at
  // a shared joined pad, at a shared end shape, or where a loose end lands on the
  // other track. False when a loose end lands outside the other's figures.
  bool Link(TLoopChain& other, const TSingleNet& net, TTrack* newTrack = nullptr);
  // The first figure number of the track at which the record's end lands: a via
  // there, a segment or a flying line starting there; -1 when none.
  static std::int32_t FindNumber(const TDuanPointInfo& record, const TTrack& track);
  // Fills the first open end (lower, then upper) with no end track, then orders
  // the ends.
  void SetFreeEnd(std::int32_t number, std::uint8_t flag);
  // The loose ends of other tracks that land on track t nearest below and above
  // number s become the stretch's ends (a via landed on is left out).
  void SetEndsFromTrack(std::int32_t trackID, std::int32_t seqNo, const std::vector<std::unique_ptr<TConnFactor>>& ends,
                        const std::vector<std::unique_ptr<TConnFactor>>& starts);
  // The loose ends of another track's record that land inside the stretch, into
  // the list ordered by the number they land on. `both` is set, and nothing
  // collected, when both ends of that track land on this chain's track.
  void CollectLooseEndsOn(const TSingleNet& net, TTrack* newTrack, std::uint8_t& both,
                          std::vector<TDuanPointInfo*>& list, const TTrackDuanInfo& record) const;

  // Draws the track's figures numbered lower..upper in the colour, through the
  // current drawing context, on the back buffer (target 1) or the window (0).
  void Draw(TColorValue colour, std::uint8_t target, TTrack* newTrack, const TSingleNet& net) const;

  std::int32_t GetTrackID() const { return TrackID; }
  void SetTrackID(std::int32_t id) { TrackID = id; }
  std::int32_t GetLowerTrackID() const { return LowerTrackID; }
  void SetLowerTrackID(std::int32_t id) { LowerTrackID = id; }
  std::int32_t GetUpperTrackID() const { return UpperTrackID; }
  void SetUpperTrackID(std::int32_t id) { UpperTrackID = id; }
  std::int32_t GetLower() const { return Lower; }
  std::int32_t GetUpper() const { return Upper; }
  void SetLower(std::int32_t n) { Lower = n; }
  void SetUpper(std::int32_t n) { Upper = n; }
  std::uint8_t GetLowerFlag() const { return LowerFlag; }
  std::uint8_t GetUpperFlag() const { return UpperFlag; }
  void SetLowerFlag(std::uint8_t flag) { LowerFlag = flag; }
  void SetUpperFlag(std::uint8_t flag) { UpperFlag = flag; }
  std::int32_t GetFigCount() const { return FigCount; }
  std::uint8_t GetStartJoined() const { return StartJoined; }
  std::uint8_t GetEndJoined() const { return EndJoined; }
  const TDuanPointInfo& GetStartRecord() const { return *StartRecord; }
  const TDuanPointInfo& GetEndRecord() const { return *EndRecord; }

 private:
  TTrack* TrackOf(std::int32_t id, const TSingleNet& net, TTrack* newTrack) const;

  std::int32_t FigCount = 0;
  std::uint8_t StartJoined = 0;
  std::uint8_t EndJoined = 0;
  std::unique_ptr<TDuanPointInfo> StartRecord;
  std::unique_ptr<TDuanPointInfo> EndRecord;
  std::int32_t TrackID = -1;
  std::int32_t LowerTrackID = -1;
  std::int32_t UpperTrackID = -1;
  std::int32_t Lower = 0;
  std::uint8_t LowerFlag = 0;
  std::int32_t Upper = 0;
  std::uint8_t UpperFlag = 0;
};

using TLoopChainList = std::vector<std::unique_ptr<TLoopChain>>;

}  // namespace board
