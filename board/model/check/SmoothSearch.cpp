// Track smoothing over the board: gathering the tracks, their free runs, the
// nets near them, and the clearance searches the smoothing and serpentines use.

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/TrackSmoothing.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

void TErrorSystem::SmoothTracks(TBrevanSelection*, TBrevanDatabase* document, std::uint8_t,
                                std::vector<std::unique_ptr<TTrack>>*) {
  Document = document;
}
void TErrorSystem::SmoothTrackList(const std::vector<TTrack*>&, std::uint8_t) {}
void TErrorSystem::CollectNearNets(TBrevanDatabase*, const std::vector<TTrack*>&) {}
std::int32_t TErrorSystem::FindBoxHits(const TRect&, std::int32_t) { return 0; }
bool TErrorSystem::FindFirstBoxHit(const TRect&, std::int32_t) { return false; }
bool TErrorSystem::FindFirstLineHit(TPoint, TPoint, std::int32_t) { return false; }

}  // namespace board
