#pragma once
// A chain (TChain): connections of one net strung together through pads that hold
// one or two joined track ends, with what each of its two ends lies on. Chains
// only refer to their tracks.

#include <cstdint>
#include <vector>

namespace board {

class TConnFactor;
class TElecPad;
class TTrack;

// What a chain end lies on.
enum TChainEndKind : std::uint8_t {
  cekLoose = 0,            // on no pad and at no figure found so far
  cekSegment = 1,          // at a segment of another track
  cekVia = 2,              // at a via of another track
  cekArrowPassPad = 3,     // pass-through pad already taken into an arrow (count -2)
  cekArrowJunctionPad = 4, // junction pad already taken into an arrow (count -3 or less)
  cekLeafPad = 5,          // count 1
  cekPassPad = 6,          // count 2
  cekJunctionPad = 7,      // count 3 or more
};

// The end kind of a joined end on a pad of this joined-track count.
std::uint8_t ChainEndKindOfCount(std::int32_t count);

// Chain states, by which the arrows file a chain.
enum TChainState : std::uint8_t { csNone = 0, csOpen = 1, csClosed = 2, csReduced = 3 };

// Route kinds of a chain.
enum TChainRouteKind : std::uint8_t { crkUnknown = 0, crkRouted = 1, crkPartly = 2, crkFly = 3 };

struct TChainEnd {
  std::uint8_t Kind = cekLoose;
  // Kinds 3..7: component id and pad number; kinds 1 and 2: track id and
  // sequence number of the figure.
  std::int32_t PartnerA = 0;
  std::int32_t PartnerB = 0;
  // The track end that forms this end when it is loose: track id and 1 (start) or
  // 0 (end). Only a loose track end sets a key.
  std::uint8_t HasLooseKey = 0;
  std::int32_t LooseTrackID = 0;
  std::uint8_t LooseFlag = 0;
  std::uint8_t Matched = 0;  // bound to one pad query or loose-end record already

  bool SamePartner(const TChainEnd& other) const { return PartnerA == other.PartnerA && PartnerB == other.PartnerB; }
  bool IsPad(std::int32_t componentID, std::int32_t padNumber) const {
    return PartnerA == componentID && PartnerB == padNumber;
  }
};

// Which end of a chain.
enum TChainSide : std::uint8_t { chsNone = 0, chsStart = 1, chsEnd = 2 };

class TChain {
 public:
  std::int32_t GetId() const { return Id; }
  void SetId(std::int32_t id) { Id = id; }
  std::int32_t GetTrackCount() const { return static_cast<std::int32_t>(Tracks.size()); }
  // Nil outside 0..count-1.
  TTrack* GetTrack(std::int32_t index) const;
  const std::vector<TTrack*>& GetTracks() const { return Tracks; }

  // Appends the track; its ends set this chain's ends by its joined flags: a loose
  // end its loose key, a joined end its pad as partner (the kind is the chain
  // system's). A track of id 0 sets the new-track flag.
  void AddTrack(TTrack* track);

  // Binds the record when its own side is this chain's unmatched loose start (or
  // else loose end): the end is matched and, still loose, lies at the partner.
  bool AttachFactor(const TConnFactor& record);
  // The first unmatched end (start first) of kind 3, 4, 6 or 7 on the pad is
  // matched; false when none.
  bool MatchPadEnd(std::int32_t componentID, std::int32_t padNumber);
  // Which end of this chain lies on the pass-through pad: start, end or none.
  TChainSide PassThroughEndAt(std::int32_t componentID, std::int32_t padNumber) const;
  // Both ends at figures or arrow pads (kinds 1..4), or both on pads of kind 6 or
  // more, with the same partner. A loose end (kind 0) never closes a chain.
  bool IsClosed();
  std::uint8_t GetRouteKind();
  std::uint8_t GetStoredRouteKind() const { return RouteKind; }
  // Sets the state to open and gives the sorting code of the end kinds (0..4).
  std::uint8_t Classify();
  // The other chain is absorbed when one of its ends lies on this chain's
  // pass-through end (this end tried first, then the start).
  bool JoinThroughPad(TChain& other);
  // The other chain's tracks are appended and this end takes its far end.
  void TakeOver(const TChain& other, TChainSide at, TChainSide by);
  void MarkRedundant() { Redundant = 1; }
  // A redundant chain loses one link, so that the copper and lines left still
  // join what it joined: one single-flying-line track (kind 3; its id goes to
  // the list), else the first flying line of its first track with lines is
  // hidden (kind 2, or kind 3 without a one-line track), and it becomes reduced.
  // The route kind is worked out here when no step asked for it before (a chain
  // found redundant by its end pads). False when nothing changed.
  bool Reduce(std::vector<std::int32_t>& deletedIds);

  TElecPad* GetFirstJoinedPad() const;
  TTrack* GetLoopTrack() const;
  void CollectNumberedTracks(std::vector<TTrack*>& list) const;

  std::uint8_t GetState() const { return State; }
  void SetState(std::uint8_t state) { State = state; }
  std::uint8_t GetRedundant() const { return Redundant; }
  std::uint8_t GetNewTrack() const { return NewTrack; }
  void SetNewTrack(std::uint8_t flag) { NewTrack = flag; }
  const TChainEnd& GetStart() const { return Start; }
  const TChainEnd& GetEnd() const { return End; }
  TChainEnd& StartEnd() { return Start; }
  TChainEnd& EndEnd() { return End; }

 private:
  std::int32_t Id = 0;
  std::vector<TTrack*> Tracks;  // not owned
  std::uint8_t RouteKind = crkUnknown;
  std::uint8_t Redundant = 0;
  std::uint8_t NewTrack = 0;
  TChainEnd Start;
  TChainEnd End;
  std::uint8_t State = csNone;
};

}  // namespace board
