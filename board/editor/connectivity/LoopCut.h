#pragma once
// The edits of the loop removal on loop chains: splitting the segments that a new
// track lands on, handing the parts of a looping track outside its loop to the
// tracks at the loop's ends, duplicating a track, and putting the net back from
// the log when a tentative removal is abandoned. Every change of a track is
// recorded in the log first (a whole copy once per track, code 53; an added
// track 41), so that the log can be replayed backwards.

#include <cstdint>

#include "board/editor/connectivity/LoopChain.h"
#include "geometry/GeoTypes.h"

namespace board {

class TCommandManger;
class TSingleNet;
class TTrack;
class TTrackSeg;
class TTrackStartAndEndInfo;

// A whole copy of the track (code 53) unless the log already holds one of it.
void RecordTrackOnce(TCommandManger& log, const TTrack& track);

// The segment of a net's track ends at the point and a copy numbered one higher
// runs on from it; nothing when the point is an end of the segment or the track
// is not in the net. The track is recorded unless the log's first command is it.
void SplitSegmentAt(TSingleNet& net, TTrackSeg& segment, TPoint point, TCommandManger& log);
// The same at two points, taken in their order along the segment (along the arc
// in its direction for an arc segment): three segments.
void SplitSegmentTwice(TSingleNet& net, TTrackSeg& segment, TPoint a, TPoint b, TCommandManger& log);
// The segments on which the track's start and end land are split there.
void SplitSegmentsAtTrackEnds(TSingleNet& net, const TTrack& track, TTrackSeg* startSegment, TCommandManger& log,
                              TTrackSeg* endSegment);

// The figures of the chain's track before the stretch go to the lower-end track
// and those after it to the upper-end track (each recorded once first); the
// stretch itself stays for the caller to remove. True when both sides were
// handled.
bool MergeLoopChainAway(const TLoopChain& chain, TCommandManger& log, TSingleNet& net, TTrack* newTrack);

// The track and the record of its ends trade their end data, so that a log can
// be replayed back the other way; the track is linked to its pads again.
void SwapTrackEnds(TTrackStartAndEndInfo& ends, TTrack& live, TSingleNet& net);
// Puts back every recorded track state (ends 51, changed 53, removed 73), the
// given track standing for id 0, and clears the log.
void ReplayLog(TCommandManger& log, TTrack* track, TSingleNet& net);

// A loop chain loaded from the track with the stretch and the tracks at its ends
// (none for an end that meets no track), appended to the list.
void AddLoopChain(TLoopChainList& list, const TTrack& track, std::int32_t lower, std::int32_t upper,
                  const TTrack* lowerTrack, std::uint8_t lowerFlag, const TTrack* upperTrack, std::uint8_t upperFlag);
// Frees the chains from the last to the first.
void FreeLoopChains(TLoopChainList& list);
// A copy of the track, deselected first, under the net's next track id, drawn in
// white on the back buffer and the window and recorded as added (41); its id,
// or -1 when none was made.
std::int32_t DuplicateTrack(TTrack& track, TSingleNet& net, TCommandManger& log);
// The chain's stretch is drawn over in the board area's colour on the back
// buffer and the window, its three track ids go back to -1, and the old track
// id is handed out. Nothing for a chain already cleared.
void ClearLoopChain(TLoopChain& chain, TTrack* newTrack, const TSingleNet& net, std::int32_t& trackID);

}  // namespace board
