#pragma once
// The state of one interactive router, kept per router (one per board frame) so
// that two open boards route apart: the needle (references to the bound board),
// the inner system (what a route is built from, owned), the inner data (the plain
// values of the route in progress) and the contact record of the leg search.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/document/BrevanDatabase.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}

namespace board {

class TViaGroup;
class TBoardSystem;
class TLayerStack;
class TNetSystem;
class TNetClass;
class TPCBiniData;
class TCommandManger;
class TTrack;
class TTrackSeg;
class TSigFly;
class TElecVia;
class TSingleNet;
class TRectModel;
class TRectModelSys;
class TRouteUndoSystem;

class TRouteOuterNeadle {
 public:
  // Stores the four and takes the document's board, net, layer and via systems.
  void Bind(TBrevanDatabase* document, TBrevanDatabase* hitDatabase, TPCBiniData* settings,
            TCommandManger* undoLog);
  // "OnLine DRC" mode 0 or 1.
  bool IsOnlineDrcOn() const;

  TBrevanDatabase* Document = nullptr;  // none of these is owned
  TViaGroup* ViaGroup = nullptr;
  TBoardSystem* BoardSystem = nullptr;
  TLayerStack* LayerStack = nullptr;
  TNetSystem* NetSystem = nullptr;
  TPCBiniData* Settings = nullptr;
  TBrevanDatabase* HitDatabase = nullptr;
  TCommandManger* UndoLog = nullptr;
};

// The obstacle that last stopped a leg of the route: what it is and the name
// of its net (empty for copper without a net).
struct TRouteBlocker {
  enum class TKind : std::uint8_t { None, Pour, Pad, Via, Track, Outline, Copper };
  TKind Kind = TKind::None;
  std::string Net;
};

class TRouteInnerSys {
 public:
  TRouteInnerSys();
  ~TRouteInnerSys();
  TRouteInnerSys(const TRouteInnerSys&) = delete;
  TRouteInnerSys& operator=(const TRouteInnerSys&) = delete;

  void Bind(TBrevanDatabase* document);
  void Begin(TPoint p, std::int32_t width, std::int32_t layer, std::int32_t netID);
  void SetLegWidth(std::int32_t width);
  // The legs' and the flying line's areas of the window put back from `from`,
  // or from the back image when nil.
  void RepaintLegs(std::uint8_t first, std::uint8_t second, platform::Canvas* from = nullptr);
  void AddFlyLine();
  bool IsActive() const;
  // Drops the route in progress and puts back every track it pushed.
  void Reset(TNetClass* allNets);

  std::unique_ptr<TCommandManger> RouteUndoLog;
  std::unique_ptr<TTrack> RouteTrack;
  std::unique_ptr<TTrackSeg> FirstLeg;
  std::unique_ptr<TTrackSeg> SecondLeg;
  std::unique_ptr<TRouteUndoSystem> UndoSystem;
  std::unique_ptr<TRectModelSys> RectSystem;
  TSingleNet* RoutedNet = nullptr;  // not owned; nil without a route
  TSigFly* FlyLine = nullptr;       // the route track owns it
  // Set by the leg contact search when an obstacle stops a leg; cleared as the
  // legs are laid out anew for the cursor.
  TRouteBlocker Blocker;
};

class TRouteInnerData {
 public:
  TRouteInnerData() { Reset(); }
  void Start(TPoint p, std::int32_t width);
  void SwapEnds();
  void ToggleLegOrder() { LegOrder ^= 1; }
  void ClearEnds();
  // Keeps the anchor and the last leg.
  void Reset();

  TTrackSeg* ContactObject = nullptr;  // references, none owned
  TTrackSeg* StartSeg = nullptr;
  TTrackSeg* EndSeg = nullptr;
  TElecVia* StartVia = nullptr;
  TElecVia* EndVia = nullptr;
  std::uint8_t FirstLegFlag = 0;
  std::uint8_t SecondLegFlag = 0;
  std::uint8_t ActiveFlag = 0;
  std::vector<TPoint> JoinedPoints;
  std::uint8_t LegTag = 0;  // hug orientation 0..8
  std::uint8_t SpareFlag = 0;
  std::uint8_t ContactCode = 0;
  std::int32_t LastLeg[4] = {0, 0, 0, 0};  // start x, y, end x, y
  TPoint Anchor{0, 0};
  std::int32_t Width = 100000;  // 10 mil
  std::uint8_t LegOrder = 0;
  std::uint8_t TakenBackFlag = 0;
};

class TRouteContactFig {
 public:
  TRouteContactFig() { Clear(); }
  // Keeps the contact point.
  TRouteContactFig& Clear();

  std::int32_t OwnTrackCode = 0;  // 0 none, 1 committed segment, 2 ends on a laid leg, 3 crosses one
  std::int32_t Index = -1;
  TTrackSeg* NetSeg = nullptr;
  TRectModel* Obstacle = nullptr;
  std::uint8_t ObstacleCode = 0;
  TPoint ContactPoint{0, 0};
};

}  // namespace board
