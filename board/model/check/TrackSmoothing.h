#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/model/tracks/TrackSeg.h"

namespace board {

// A run of segment copies taken from one track, in chain order.
using TSegRun = std::vector<std::unique_ptr<TTrackSeg>>;

// Clearance search along a diagonal from a to b on a layer: true when the
// diagonal comes too close to some object.
using TLineHitSearch = std::function<bool(TPoint a, TPoint b, std::int32_t layer)>;

// Clearance search over a box on a layer: true when some object lies in it.
using TBoxHitSearch = std::function<bool(const TRect& box, std::int32_t layer)>;

// Breaks each diagonal segment of the run (arcs included) into two orthogonal
// legs, choosing the corner that continues the neighbouring segment's
// direction; when the segment's box is not clear, a corner is used only when
// both legs are clear, and otherwise the segment stays.
void ExpandDiagonals(TSegRun& run, const TBoxHitSearch& boxHit);

// Straightens the jogs of a clear zone: of three consecutive segments
// starting with an orthogonal one, the middle one is moved to the start of
// the first (or the end of the third) where the searches let it, so that one
// segment fewer is needed.
void RemoveJogs(TSegRun& zone, const TBoxHitSearch& boxHit);

// One object found in the way of a segment being pushed out: its box (Top is
// the larger y), the clearance of its net, and for a track segment its width.
struct TEscapeObstacle {
  TRect Box;
  std::int32_t Clearance = 0;
  bool IsTrackSeg = false;
  std::int32_t SegWidth = 0;
};

// Where a horizontal or vertical segment starting at start must move to
// clear every obstacle: for each obstacle the nearer of the two places beside
// it, and of those the nearest. w is the widest width met by smoothing.
// False when there are no obstacles.
bool FindEscapePoint(TPoint start, bool vertical, const std::vector<TEscapeObstacle>& obstacles,
                     std::int32_t w, TPoint& escape);

// Clearance search over a box on a layer that gathers every object in it.
using TBoxObstacleSearch = std::function<std::vector<TEscapeObstacle>(const TRect& box, std::int32_t layer)>;

// Moves the middle segment of each three orthogonal neighbours sideways out
// of the way of other copper, keeping a move only when all three are then
// clear; the run is then re-chained from p to q and normalised.
void PushOutRun(TSegRun& run, TPoint p, TPoint q, std::int32_t w, const TBoxObstacleSearch& obstacles,
                const TBoxHitSearch& boxHit);

// Tidies a run that should lead from p to q: splits segments where another
// segment's end meets them inside, drops duplicates, keeps only the chain
// from p to q (dead ends are walked back out of), and merges collinear
// neighbours. A run whose p and q coincide ends up empty.
void NormaliseRun(TSegRun& run, TPoint p, TPoint q);

// 45-degree corner between two orthogonal segments s1 and s2 that meet at
// s1's end. halfWidth is [w/2]. On success s1 ends and s2 starts on the
// chamfer, which is returned; otherwise both are left as they were.
std::unique_ptr<TTrackSeg> TryChamfer(TTrackSeg& s1, TTrackSeg& s2, std::int32_t halfWidth,
                                      const TLineHitSearch& lineHit);

// Cuts the corners of an orthogonal stretch with 45-degree segments where the
// search lets it; w is the widest width met by smoothing.
void CutCorners(TSegRun& stretch, std::int32_t w, const TLineHitSearch& lineHit);

// One piece of a run split for tidying: a clear zone (three or more
// orthogonal segments whose surroundings are free) or a single segment left
// as it is.
struct TRunPiece {
  TSegRun Segs;
  bool Zone = false;
};

// Splits the run, in order, into clear zones and the segments between them:
// three consecutive orthogonal segments whose union box is clear join the
// current zone; a diagonal segment or a hit closes it. The run is left empty.
std::vector<TRunPiece> SplitClearZones(TSegRun& run, const TBoxHitSearch& boxHit);

// The three clearance searches smoothing asks: every object in a box (A),
// any object in a box (B), any object too near a diagonal (C).
struct TSmoothSearches {
  TBoxObstacleSearch Obstacles;
  TBoxHitSearch BoxHit;
  TLineHitSearch LineHit;
};

// Smooths one run whole, keeping its start and end: diagonals broken into
// orthogonal legs, segments pushed out of other copper, jogs straightened,
// and in mode 2 the corners cut at 45 degrees. Mode values other than 2 smooth
// as mode 1. The start and end are the first segment's start and the last
// one's end, or their other ends where those segments are stored end first.
// A run whose start and end coincide ends up empty.
void SmoothRun(TSegRun& run, std::uint8_t mode, std::int32_t w, const TSmoothSearches& searches);

}  // namespace board
