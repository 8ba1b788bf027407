#pragma once
// The flying line the delete and repair edits insert into a track.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

class TSigFly;
class TTrack;

// Inserts a flying line numbered `seqNo` (later figures move up by one) from
// `from` to `to`, with the track's net and track ids and its outline built;
// the track's figure count follows. Returns the inserted line.
TSigFly* InsertFlyLine(TTrack& track, std::int32_t seqNo, TPoint from, TPoint to);

}  // namespace board
