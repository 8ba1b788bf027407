#pragma once
// Loose track ends of a net (TConnFactor): every end of a connection that does not
// join its pad is recorded with the figure there, and matched against the vias
// and segments of the other tracks it touches. Joined ends are counted on their
// pads instead (TDataElecPad::GetJoinCount) and flagged on the track.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TSingleNet;
class TTrack;

// Figure kinds of a record side.
inline constexpr std::uint8_t kFactorFly = 0;
inline constexpr std::uint8_t kFactorVia = 27;
inline constexpr std::uint8_t kFactorSeg = 32;

// One side of a record: a figure of a track and where it lies.
struct TConnSide {
  std::int32_t TrackID = -1;
  std::int32_t SeqNo = -1;
  // Own side: 1 the track's start, 0 its end. Partner side: 1 the loose end meets
  // the segment's start point, 0 its end point (or a via).
  std::uint8_t EndFlag = 0;
  std::uint8_t Kind = kFactorFly;
  TPoint Point{0, 0};
  std::int32_t StartLayer = 1;  // copper span of the figure
  std::int32_t EndLayer = 48;
  std::int32_t FigCount = 0;    // of the side's track when the record was made
};

class TConnFactor {
 public:
  std::int32_t Id = 0;          // 1.. within one collection
  std::uint8_t Matched = 0;     // 1 once the loose end touches another track
  std::uint8_t CopyForward = 0; // repair of a loose end: 1 copy the partner's figures forward
  std::int32_t CopyFrom = -1;
  std::int32_t CopyTo = -1;
  TConnSide Own;                // the loose end
  TConnSide Partner;            // the figure of another track it touches

  // The own side from the track's start (whichEnd 1) or end (0) figure.
  void LoadTrackEnd(std::uint8_t whichEnd, const TTrack& track);
};

using TConnFactorRefs = std::vector<TConnFactor*>;

// The loose-end records of one collection: loose starts and loose ends, owned.
struct TLooseEnds {
  std::vector<std::unique_ptr<TConnFactor>> Starts;
  std::vector<std::unique_ptr<TConnFactor>> Ends;
  std::int32_t LastId = 0;

  // Frees the records and restarts the numbering.
  void Clear();
};

// Counts the joined ends of the track on their pads and sets its joined flags;
// each end with a pad that it does not join gets a record.
void JoinTrackEnds(TTrack& track, TLooseEnds& ends);
// The numbering restarts, then JoinTrackEnds on each track of the net with a start
// and an end pad, in the net's order. Records are appended to what the lists hold.
void CollectLooseEnds(const TSingleNet& net, TLooseEnds& ends);
// As CollectLooseEnds with the given track taken first (and not again when the net
// lists it).
void CollectLooseEndsForTrack(const TSingleNet& net, TTrack& track, TLooseEnds& ends);

// Fills the record's partner side with a via (first) or segment of the track at
// the record's point on a shared layer; false when the track has none.
bool FindPartnerOnTrack(const TTrack& track, TConnFactor& record);
// The records of a collection by the point of their loose end, so that matching
// a track visits only the records at its vias and segment ends.
class TLooseEndPoints {
 public:
  // Indexes the records as the lists hold them; build again after they change.
  void Build(const TLooseEnds& ends);
  // The records at the track's vias and segment ends, in the order of the search
  // of MatchLooseEndsToTrack.
  void Collect(const TTrack& track, TConnFactorRefs& out) const;

 private:
  std::vector<TConnFactor*> Order;  // starts, then ends, each last first
  std::unordered_map<std::int64_t, std::vector<std::int32_t>> ByPoint;  // positions in Order
};

// Every record of other tracks (starts, then ends, each last first) that touches
// the track is marked matched and appended to `out`; true when any was. With the
// points of the same lists the search visits only the records that can touch.
bool MatchLooseEndsToTrack(const TTrack& track, const TLooseEnds& ends, TConnFactorRefs& out,
                           const TLooseEndPoints* points = nullptr);

}  // namespace board
