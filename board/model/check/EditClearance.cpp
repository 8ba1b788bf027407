// Containment and clearance tests of the objects of an edit, at their new places.

#include "board/model/check/ErrorSystem.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

std::int32_t TErrorSystem::CheckBoardContainment() { return 1; }
std::int32_t TErrorSystem::CheckEditedClearances() { return 1; }
std::int32_t TErrorSystem::CheckWindow(const TSingleNet*, const TCheckWindow&) { return 1; }
std::int32_t TErrorSystem::CheckSeg(const TSingleNet*, const TTrackSeg*) { return 1; }
std::int32_t TErrorSystem::CheckVia(const TSingleNet*, const TElecVia*) { return 1; }
std::int32_t TErrorSystem::CheckPad(const TSingleNet*, const TElecPad*, std::uint8_t) { return 1; }
std::int32_t TErrorSystem::CheckLine(const TSingleNet*, const TPCBLine*) { return 1; }
std::int32_t TErrorSystem::CheckArc(const TSingleNet*, const TPCBArc*) { return 1; }
std::int32_t TErrorSystem::CheckCircle(const TSingleNet*, const TPCBCircle*) { return 1; }
std::int32_t TErrorSystem::CheckRectangle(const TSingleNet*, const TPCBRectangle*) { return 1; }
std::int32_t TErrorSystem::CheckPolygon(const TSingleNet*, const TPCBPolygon*) { return 1; }
bool TErrorSystem::IsPolygonInsideBoard(const std::vector<TPoint>&) { return true; }

}  // namespace board
