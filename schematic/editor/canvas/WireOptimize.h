#pragma once
// Wire and bus optimization: the geometry over lists of wires (or buses) that
// merges what the user placed or moved with the wiring around it. Segments are
// cut where another line's end lands on them, covered and duplicate pieces are
// dropped and pieces meeting end to end are joined. Everything works on copies
// (each keeping the id of the sheet line it stands for); the sheet changes only
// when the caller commits the result.
//
// The questions asked of every pair of lines go through box grids, so a sheet
// of tens of thousands of wires is optimized in seconds and one placed wire in
// milliseconds. Model only: no Qt.
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/GeoTypes.h"

namespace schematic {

class TToldanDataBase;
class TWire;
class TBus;
class TSchComponent;

template <class L>
using TLineList = std::vector<std::unique_ptr<L>>;

// The given sheet lines and the sheet lines they touch are replaced by the
// result. On return `lines` holds every sheet line to delete (the given ones
// first), `result` the new lines to add, and `count` has grown by the records
// the commit writes (given + to delete + result). True when there is a result.
bool OptimizeWires(const TToldanDataBase& sheet, std::vector<TWire*>& lines, std::int32_t& count,
                   TLineList<TWire>& result);
bool OptimizeBusLines(const TToldanDataBase& sheet, std::vector<TBus*>& lines, std::int32_t& count,
                      TLineList<TBus>& result);

// Every wire (bus) of the sheet optimized and replaced in place; nothing recorded.
void OptimizeAllWires(TToldanDataBase& sheet);
void OptimizeAllBuses(TToldanDataBase& sheet);

// The sheet wires with a segment that holds exactly two of the component's
// shown part's pins strictly inside it.
std::vector<TWire*> FindWiresUnderComponent(const TToldanDataBase& sheet, const TSchComponent& component);
// Each copy loses the stretch between two pins of the component that lie on one
// of its segments (within half the drawn width, inside the window), then the
// copies are broken into runs and normalized among themselves. The new wires.
TLineList<TWire> CutWiresBetweenPins(TLineList<TWire> copies, const TSchComponent& component, const TRect& window);

// The steps, for the tests.
template <class L>
void SplitLineAtOwnVertices(L& line, TLineList<L>& runs);
template <class L>
void NormalizeLineGroup(TLineList<L>& group);

}  // namespace schematic
