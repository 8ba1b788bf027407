#pragma once
// The leg contact search: the first leg of a route is pulled back to its first
// contact with the route's own track, with the routed net's other tracks, and with
// the obstacle models of other nets at the clearance the rules ask. The search
// works in a context (document, net system, layer stack, routed net) that the
// caller owns and passes in, so that two routers never share one.

#include <cstdint>

#include "board/editor/router/RouteIntegrationData.h"
#include "board/model/document/BrevanDatabase.h"
#include "geometry/GeoTypes.h"

namespace board {

class TTrack;
class TTrackSeg;
class TSingleNet;
class TNetSystem;
class TLayerStack;
class TRectModel;
class TLayerRectModel;
class TRectModelSys;
class TRouteOuterNeadle;
class TRouteInnerSys;
class TRouteContactFig;

struct TLegContactContext {
  TBrevanDatabase* Document = nullptr;  // none owned
  TNetSystem* NetSystem = nullptr;
  TLayerStack* LayerStack = nullptr;
  TSingleNet* RoutedNet = nullptr;

  void Bind(const TRouteOuterNeadle& needle, const TRouteInnerSys& inner);
  void Clear() { *this = TLegContactContext{}; }
  // The layer whose obstacles are searched: the stack's current layer.
  std::int32_t GetLayer() const;
};

// The geometry of a segment; 0 for nil.
std::uint8_t GetSegGeometry(const TTrackSeg* segment, std::int32_t& layer, TPoint& start, std::uint8_t& isArc,
                            TPoint& centre, std::uint8_t& arcDirection, std::int32_t& radius, TPoint& end);
// What a model stands for, with its net's name, as the route names a blocker.
TRouteBlocker DescribeBlocker(const TRectModel& model);
// 1 when an obstacle stopped the leg; the record is filled as the search found it,
// and the inner system's blocker describes the obstacle.
std::uint8_t FindLegContact(const TRouteOuterNeadle& needle, TRouteInnerSys& inner, TTrackSeg* leg,
                            std::uint8_t flag, TRouteContactFig& record);
// Own-track code 0..3 (see TRouteContactFig); index as that code says.
std::int32_t ClipLegAtOwnTrack(TTrackSeg* leg, const TTrack* routeTrack, std::int32_t& index);
TTrackSeg* ClipLegAtNetSegs(TTrackSeg* leg, const TSingleNet* net);
TRectModel* ClipLegAtObstacles(const TLegContactContext& context, TTrackSeg* leg, const TSingleNet* net,
                               std::uint8_t flag, std::uint8_t& code, TRectModelSys& system);
// Leaves the leg's end where it was; the found model carries the contact point
// and is taken out of the list (not freed).
TRectModel* ClipLegAtModels(TTrackSeg* leg, const TSingleNet* net, const TBrevanDatabase* document,
                            TLayerRectModel* models);

}  // namespace board
