#pragma once
// Putting a track back into shape after edits, undo and redo or loading: merged
// runs of flying lines, numbered segments and vias (one numbered 0 is placed
// into the string, never left out of it), flying lines over every gap of the string,
// start and end points from the figures; and the binding of its ends to the pads
// that actually lie under them.

#include <cstdint>

namespace board {

class TElecPad;
class TSingleNet;
class TTrack;
struct TFigureInfo;

// Track ends for RebindTrackEnd.
inline constexpr std::uint8_t kTrackStartEnd = 1;
inline constexpr std::uint8_t kTrackEndEnd = 2;

// False when a figure number between 1 and the figure count is missing; the
// track is then reset to one shown flying line between its ends.
bool NormaliseTrack(TTrack& track);
// Every track of the net with figures is normalised; tracks without figures and
// missing list entries are dropped, and then the net is renumbered.
void NormaliseNetTracks(TSingleNet& net);
// Re-binds the start and then the end pad of every track; a track ending on a
// copper shape keeps that end and its flying lines are marked joined by copper.
void RebindNetTrackEnds(TSingleNet& net);
// Re-binds one end (kTrackStartEnd or kTrackEndEnd) to a pad of the net that
// covers it; leaveOut (same component and pad number) is never bound.
void RebindTrackEnd(TTrack& track, TSingleNet& net, std::uint8_t end, const TElecPad* leaveOut);
// True when the pad's centre is the end's point and the pad has copper on some
// layer of the end's span.
bool PadCoversEnd(const TElecPad& pad, const TFigureInfo& end);

}  // namespace board
