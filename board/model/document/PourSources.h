#pragma once
// The board objects copper pours keep clear of, indexed by place for the pour
// driver. Built once for a re-pour (of the whole board, of a list of pours or of
// one pour) and only read afterwards, by any number of threads at once, each
// with its own scratch; nothing of the board is changed. A pour asks for the
// sources near its outline and gets them in the order the driver walks the
// board: every net's pads; then net by net its circles, lines, rectangles,
// polygons, tracks, track vias and teardrops; then net by net its arcs from the
// last; the board outline cuts; the keep-out lines (merged), circles, polygons,
// rectangles and arcs (from the last).
//
// Each source is filed under a box the driver's own tests cannot pass without
// meeting, once grown by the pour's reach: the object's box where the driver
// tests that box (pads, tracks, vias, teardrops, net arcs), and for shapes the
// driver only tests once their obstacle is built (free shapes, keep-out shapes,
// outline cuts) a box that holds that obstacle for any growth up to the one
// given. Coordinates in 1/10000 mil.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/display/BoxGrid.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

class TNetClass;
class TObstacle;
class TPCBLine;
class TSingleNet;

// The gap of a net's last linked clearance rule, `none` without one.
std::int32_t LastLinkedGap(const TSingleNet& net, std::int32_t none);

class TPourSources {
 public:
  // In walk order: a source of a later kind (of the same net) comes later.
  enum TKind : std::uint8_t {
    kPad,
    kNetCircle,
    kNetLine,
    kNetRectangle,
    kNetPolygon,
    kTrack,
    kTrackVia,
    kTearDrop,
    kNetArc,
    kOutlineCut,
    kKeepOutLine,
    kKeepOutCircle,
    kKeepOutPolygon,
    kKeepOutRectangle,
    kKeepOutArc,
  };
  struct TSource {
    TKind Kind = kPad;
    std::uint8_t End = 0;     // a teardrop's end: 1 the segment's start, 2 its end
    std::int32_t Net = -1;    // the net's position in All Nets
    std::int32_t Track = -1;  // the track's position in its net
    std::int32_t Index = -1;  // the object's position in its list (keep-out lines: in the merged list)
  };

  // `widestPour`: the largest track width of the pours served.
  TPourSources(const TBrevanDatabase& database, std::int32_t widestPour);
  ~TPourSources();
  TPourSources(const TPourSources&) = delete;
  TPourSources& operator=(const TPourSources&) = delete;

  // No clearance the driver can take for a pour exceeds this in size: the
  // fallback 100000, every gap of a net's linked clearance rules and every
  // clearance to the outline a net links to.
  std::int64_t GetClearanceBound() const { return ClearanceBound; }
  // All Nets, whose positions the sources give; nil when the board has none.
  const TNetClass* GetNets() const { return Nets; }
  const TSource& GetSource(std::int32_t id) const { return Sources[static_cast<std::size_t>(id)]; }
  // The sources whose boxes meet the box, in walk order.
  void Query(const TRect& box, TBoxGrid::TScratch& scratch, std::vector<std::int32_t>& ids) const;

  // An outline cut as its obstacle: copied, quadrant-cut, clockwise, with its
  // vertex list built.
  const TObstacle& GetOutlineCut(std::int32_t index) const { return *OutlineCuts[static_cast<std::size_t>(index)]; }
  // The keep-out lines merged as the driver merges them, each outline updated.
  const TPCBLine& GetKeepOutLine(std::int32_t index) const { return *KeepOutLines[static_cast<std::size_t>(index)]; }

 private:
  void Add(const TSource& source, const TRect& box);
  // Files the boxes in the grid, or among those every pour is handed.
  void File();

  const TNetClass* Nets = nullptr;
  std::vector<TSource> Sources;
  std::vector<TRect> Boxes;              // of every source while building
  std::vector<std::int32_t> Filed;       // the source of each box in the grid, ascending
  std::vector<std::int32_t> Everywhere;  // sources without a useful box, ascending: asked for by every pour
  TBoxGrid Grid;
  std::vector<std::unique_ptr<TObstacle>> OutlineCuts;
  std::vector<std::unique_ptr<TPCBLine>> KeepOutLines;
  std::int64_t ClearanceBound = 0;
};

}  // namespace board
