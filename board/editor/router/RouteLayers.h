#pragma once
// The layer decisions of the router: whether a net may be routed on a layer
// under the online check mode, which layer a route starting on a pad or a via
// takes, which layer a route goes on after a via, and the spacing test of a via
// dropped during routing. The questions of the "Warn Errors" mode go through the
// message-box interface; nothing here changes the board except the current layer
// of the layer stack.

#include <cstdint>
#include <functional>

#include "geometry/GeoTypes.h"

namespace board {

class TElecPad;
class TElecVia;
class TLayerStack;
class TRectModelSys;
class TSingleNet;
class TTrackSeg;

// The "OnLine DRC" modes of the board settings.
enum TOnlineDrcMode : std::uint8_t { odPreventErrors = 0, odWarnErrors = 1, odIgnoreErrors = 2, odOff = 3 };

// Modes 0 and 1: the net's routing-layer rule holds the layer (no rule: none);
// mode 1 asks about a layer outside it, and Yes permits it. Modes 2 and 3: all.
bool IsLayerPermitted(std::int32_t layer, const TSingleNet* net, std::uint8_t drcMode);

// In use in the stack, permitted for the pad's net, and the pad has a shape there
// with a width or a height above 0; when usable the layer becomes current.
bool UsePadLayer(const TElecPad& pad, std::int32_t layer, TLayerStack& stack, const TSingleNet* net,
                 std::uint8_t drcMode);
// The same for a via, whose shape needs both width and height above 0.
bool UseViaLayer(const TElecVia& via, std::int32_t layer, TLayerStack& stack, const TSingleNet* net,
                 std::uint8_t drcMode);

// From the layer up to 48, then from 1 up to the layer before it; the first
// usable layer becomes current.
bool ChoosePadLayer(const TElecPad& pad, std::int32_t from, TLayerStack& stack, const TSingleNet* net,
                    std::uint8_t drcMode);
// At a route's start: from the layer (the via's start layer when outside its span)
// up to the span's end, then from the start layer up.
bool ChooseViaLayerAtStart(const TElecVia& via, std::int32_t from, TLayerStack& stack, const TSingleNet* net,
                           std::uint8_t drcMode);
// At a flying line's end: the current layer, then the via's span from its start,
// skipping layers not in use.
bool ChooseViaLayerAtFly(const TElecVia& via, TLayerStack& stack, const TSingleNet* net, std::uint8_t drcMode);
// After a via placed on the layer: a via on its end layer first tries the start
// layer; then from the end layer down to the layer, then from the start layer up.
// The chosen layer becomes current; 0 when none is usable.
std::int32_t ChooseLayerAfterVia(const TElecVia& via, std::int32_t from, TLayerStack& stack, const TSingleNet* net,
                                 std::uint8_t drcMode);

// The clearance between the via's net and the owner of an obstacle.
using TClearanceOf = std::function<std::int32_t(const TSingleNet* owner)>;

// True when the via may stand where it is: on every copper layer in use where it
// has a shape, no obstacle within the clearance. Mode 0 refuses a violation;
// mode 1 asks about each, and the first No refuses the via without asking about
// the rest; modes 2 and 3 pass.
bool IsViaSpacingClear(const TElecVia& via, const TLayerStack& stack, TRectModelSys& obstacles, std::uint8_t drcMode,
                       const TClearanceOf& clearanceOf);

// The point of the segment nearest to the point: on a straight segment the foot
// of the perpendicular, held within the segment's box by the nearer end; on an
// arc where the ray from the centre through the point crosses it, else the
// nearer arc end.
TPoint NearestPointOnSegment(TPoint p, const TTrackSeg& segment);

}  // namespace board
