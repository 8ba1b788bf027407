#pragma once
// What the parts of the pour engine share: cleaning a contour after a relation test,
// chain checks, copying obstacles, holes, progress texts, and the two halves of Pour.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/model/pour/Obstacle.h"

namespace board {
class TRun_SmartCopper;
}

namespace board::pour {

// Drops zero-length crossing markers, renumbers 1..n in list order and clears the
// tracing state, so a contour left as it was by a relation test can take part again.
void CleanAfterRelation(TObstacle& obstacle);
// Every element starts where the previous one ends, the last ends at the first start.
bool IsClosedChain(const TPCBBoardOutLine& contour);
std::unique_ptr<TObstacle> CopyOf(const TObstacle& obstacle);
// Adds the hole, merging it with the holes it overlaps; false when a merge failed.
bool MergeIntoHoles(TObstacle& region, std::unique_ptr<TObstacle> hole);
// Cuts every result by the hole (relation 1), drops results inside it (2) and gives
// it to a result that contains it (3).
void CutResultsByHole(TObstacleList& results, TObstacle& hole);

// The final check's cutter: the check obstacle's source shape read back from its
// contour by its shape kind and built again grown by the margin.
std::unique_ptr<TObstacle> RebuildCheckObstacle(const TObstacle& check, std::int32_t margin);

using TProgressText = std::function<void(const std::string&)>;

// Writes "<head><i> of <n>)" to the progress receiver, when there is one.
void Report(const TProgressText* progress, const char* head, std::int32_t i, std::int32_t n);
// The region half of the pour: leaves the regions in the pour's obstacle list with
// keep-clear 1 and hands back the keep-clear list (freed after the fill).
void ComputeRegions(TRun_SmartCopper& pour, const TProgressText* progress, TObstacleList& keepClear);
// The fill half: spokes, connected regions, hatch fill, dead copper and islands.
void FillRegions(TRun_SmartCopper& pour, const TProgressText* progress);

}  // namespace board::pour
