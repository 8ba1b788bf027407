#include "board/model/check/TrackRepair.h"

namespace board {

TFigLoopSys::TFigLoopSys() = default;

TFigLoopSys::~TFigLoopSys() { Clear(); }

void TFigLoopSys::SetClasses(TPCBComponentClass* components, TNetClass* nets) {
  Components = components;
  Nets = nets;
}

void TFigLoopSys::Clear() {}

void TFigLoopSys::AddTrack(TSingleNet*, TTrack*) {}
void TFigLoopSys::AddSegment(TTrack*, TTrackSeg*) {}
void TFigLoopSys::AddVia(TTrack*, TElecVia*) {}
void TFigLoopSys::AddFly(TTrack*, TSigFly*) {}
void TFigLoopSys::ResolveEnds() {}
void TFigLoopSys::FindDanglingEnds() {}
void TFigLoopSys::Apply(TCommandManger* log, std::uint8_t, std::uint8_t) { Log = log; }

}  // namespace board
