#pragma once
// The pour engine: works on a copy of a pour (the driver makes it, fills its obstacle
// list and work lists, runs the two preparation passes, then Pour). Pour computes the
// regions to fill (the pour outline less every obstacle, each region an outer contour
// with holes, plus the areas rings of obstacles enclose) and fills them with hatch
// lines into poured pieces.
//
// Relations of two contours, first A and second B: 0 apart, 1 the boundaries cross or
// run along each other, 2 B lies inside A, 3 A lies inside B.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/model/pour/SmartCopper.h"
#include "platform/Parallel.h"

namespace board {

class TRun_SmartCopper : public TSmartCopper {
 public:
  // Receives each progress text (the frame's status bar); nil writes none.
  using TProgress = std::function<void(const std::string&)>;

  TRun_SmartCopper() = default;

  // The driver's first preparation pass: quadrant cuts of every obstacle, ring
  // obstacle and ring island.
  void CleanObstacleArcs();
  // The second: loops removed and boxes updated on the same three lists.
  void CleanObstacleCrossings();
  // Relation of this pour's pour outline (A) and the other's (B); 0 for nil.
  std::uint8_t RelatePours(TSmartCopper* other);
  static std::uint8_t RelateContours(const TPCBBoardOutLine* a, const TPCBBoardOutLine* b);
  // Whether an object's copper outline meets a contour (a poured piece): an
  // element of the contour with its start, end or middle inside the outline, or a
  // point in common with one of the outline's elements.
  static bool ShapeMeetsContour(TObstacle& shape, TPCBBoardOutLine& contour);
  // The same for one element of a contour; the shape's box (UpdateBox) and the
  // element's box (UpdateBoundRect) are current.
  static bool ShapeMeetsElement(TObstacle& shape, TBasicLine& line);
  // Two contour elements cross or touch (their boxes updated beforehand).
  static bool ElementsMeet(TBasicLine& a, TBasicLine& b);

  // Regions, then fill. The keep-clear obstacles and the work lists are consumed;
  // the pieces of the fill replace the driver's own-net pieces.
  void Pour(const TProgress* progress);

  // The first piece touching the pad's (via's) shape on the pour's layer, or nil.
  TSmallCopper* FindSmallCopperAtPad(const TElecPad* pad, std::int32_t layer);
  TSmallCopper* FindSmallCopperAtPad(const TPourPadShape* pad, std::int32_t layer);
  TSmallCopper* FindSmallCopperAtVia(const TElecVia* via, std::int32_t layer);
  TSmallCopper* FindSmallCopperAtVia(const TVia* via, TPoint center, std::int32_t layer);

  // The engine's contour operations. The relation tests cut, snap and mark both
  // contours for the boolean operation that follows; the operations answer false and
  // leave their inputs' geometry as it was when they fail.
  static std::uint8_t CrossingRelation(TObstacle& a, TObstacle& b);
  static std::uint8_t ClippingRelation(TObstacle& a, TObstacle& b);
  static bool FindStartVertices(TObstacle& first, TObstacle& second, std::uint8_t choice);
  // C becomes the union of C and E; areas they enclose together go to `enclosed`.
  // On failure both are restored and E is marked merge-failed.
  static bool UniteObstacles(std::unique_ptr<TObstacle>& c, TObstacle& e, TObstacleList& enclosed);
  // The region less the cutter, into `results` (the region's holes handed on); with
  // `cutByHoles` the holes overlapping the cutter first cut the results.
  static bool CutRegion(TObstacle& region, TObstacle& cutter, bool cutByHoles, TObstacleList& results);
  // The island within the outline, cut by the island's holes.
  static bool IntersectIsland(TObstacle& outline, TObstacle& island, TObstacleList& results);
  // Splits a contour that passes through one vertex more than once into its loops;
  // false (nothing in `loops`) when it has a single loop.
  static bool SplitTouchingLoops(TObstacle& contour, TObstacleList& loops);
  // Result obstacle of a trace: owned copies of its elements as one clockwise chain.
  static std::unique_ptr<TObstacle> PrepareResult(const TObstacle& traced, const TObstacle& flagsFrom);
};

// The cores' shared runner, as the pour engine and the board's other side-by-side
// work call it.
using platform::ParallelWorkers;
using platform::RunInParallel;

// Fills independent pours at once, each on its own thread and its own data; at most
// `threads` at a time (0: as many as the machine has cores).
void PourInParallel(const std::vector<TRun_SmartCopper*>& pours, unsigned threads);

}  // namespace board
