/*
 * Builds, starts, repaints and resets the state behind one interactive route. The inner system
 * owns the working track, its two legs, an undo log, the pushed-track undo and the obstacle
 * models, and Bind gives the last two their document. Begin collapses the route onto its start
 * point, and Reset empties it and brings the obstacle models up to the restored tracks.
 */
#include "board/editor/router/RouteIntegrationData.h"

#include "board/editor/router/RectModelSys.h"
#include "board/editor/router/RouteUndoSystem.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

void TRouteOuterNeadle::Bind(TBrevanDatabase* document, TBrevanDatabase* hitDatabase, TPCBiniData* settings,
                             TCommandManger* undoLog) {
  Document = document;
  HitDatabase = hitDatabase;
  Settings = settings;
  UndoLog = undoLog;
  // These point into the document, so a new document needs a new Bind; a null one clears them.
  BoardSystem = document != nullptr ? &document->GetBoardSystem() : nullptr;
  NetSystem = document != nullptr ? &document->GetNetSystem() : nullptr;
  LayerStack = document != nullptr ? &document->GetLayerStack() : nullptr;
  ViaGroup = document != nullptr ? &document->GetViaGroup() : nullptr;
}

bool TRouteOuterNeadle::IsOnlineDrcOn() const {
  // Without settings the check counts as off.
  return Settings != nullptr && Settings->GetOnlineDRCMode() <= 1;
}

TRouteInnerSys::TRouteInnerSys()
    : RouteUndoLog(std::make_unique<TCommandManger>()),
      RouteTrack(std::make_unique<TTrack>()),
      FirstLeg(std::make_unique<TTrackSeg>()),
      SecondLeg(std::make_unique<TTrackSeg>()),
      UndoSystem(std::make_unique<TRouteUndoSystem>()),
      RectSystem(std::make_unique<TRectModelSys>()) {
  FlyLine = RouteTrack->FindFlyBySeqNo(1);
}

TRouteInnerSys::~TRouteInnerSys() {
  // The obstacle system goes first because it can still refer to the routed net and track; the log
  // is cleared while the track and legs exist.
  RectSystem.reset();
  RoutedNet = nullptr;
  UndoSystem.reset();
  RouteUndoLog->Clear();
  RouteUndoLog.reset();
  FlyLine = nullptr;
  RouteTrack.reset();
  SecondLeg.reset();
  FirstLeg.reset();
}

void TRouteInnerSys::Bind(TBrevanDatabase* document) {
  UndoSystem->Bind(document);
  RectSystem->Bind(document);
}

// Leaves RoutedNet alone, so IsActive stays false until that is set as well.
void TRouteInnerSys::Begin(TPoint p, std::int32_t width, std::int32_t layer, std::int32_t netID) {
  RouteTrack->SetNetID(netID);
  RouteTrack->SetStartPoint(p);
  RouteTrack->SetEndPoint(p);
  if (FlyLine != nullptr) {
    FlyLine->SetVisible(0);
    FlyLine->SetStartPoint(p);
    FlyLine->SetEndPoint(p);
  }
  for (TTrackSeg* leg : {FirstLeg.get(), SecondLeg.get()}) {
    leg->SetLayer(layer);
    leg->SetWidth(width);
    leg->SetNetID(netID);
  }
}

void TRouteInnerSys::SetLegWidth(std::int32_t width) {
  FirstLeg->SetWidth(width);
  SecondLeg->SetWidth(width);
}

void TRouteInnerSys::RepaintLegs(std::uint8_t first, std::uint8_t second, platform::Canvas* from) {
  const TSchPCBView* view = DrawingContext.CurrentView;
  if (view == nullptr) return;
  const std::int32_t h = view->GetClientHeight();
  platform::Canvas* const back = DrawingContext.BufferCanvas;
  // The buffer canvas is shared drawing state, swapped only for these repaints and put back below.
  if (from != nullptr) DrawingContext.BufferCanvas = from;
  if (first == 1) FirstLeg->RepaintFromBuffer(h);
  if (second == 1) SecondLeg->RepaintFromBuffer(h);
  if (FlyLine != nullptr) FlyLine->RepaintFromBuffer(h);
  DrawingContext.BufferCanvas = back;
}

void TRouteInnerSys::AddFlyLine() {
  TElecPad* pad = RouteTrack->GetStartPad();
  const TPoint target = pad != nullptr ? pad->GetPosition() : RouteTrack->GetEndPoint();
  auto fly = std::make_unique<TSigFly>();
  // Must read the end point before it is overwritten with the target below. Without a start pad
  // the two are equal and the line has zero length.
  fly->SetStartPoint(RouteTrack->GetEndPoint());
  fly->SetEndPoint(target);
  RouteTrack->SetEndPad(pad);
  RouteTrack->SetEndPoint(target);
  // The line takes the next number after the stored figures: with 3 stored it becomes 4, and the
  // count follows.
  const std::int32_t seq = RouteTrack->GetStoredFigCount() + 1;
  fly->SetSeqNo(seq);
  RouteTrack->SetFigCount(seq);
  FlyLine = fly.get();
  RouteTrack->AddFlyObject(std::move(fly));
}

bool TRouteInnerSys::IsActive() const { return FirstLeg && RouteTrack && RoutedNet != nullptr; }

void TRouteInnerSys::Reset(TNetClass* allNets) {
  RoutedNet = nullptr;
  Blocker = {};
  RouteTrack->Reset();
  // Looked up again because the reset track may no longer hold the line FlyLine pointed to.
  FlyLine = RouteTrack->FindFlyBySeqNo(1);
  RouteUndoLog->Clear();
  for (TTrackSeg* leg : {FirstLeg.get(), SecondLeg.get()}) {
    leg->SetRouterFlag(0);
    leg->SetRouterDirection(0);
  }
  std::vector<TTrack*> touched;
  UndoSystem->RestoreAll(allNets, touched);
  // Runs after the restore, since the models are remade from the figures the tracks have at this
  // moment.
  RectSystem->RefreshTracks(touched);
}

void TRouteInnerData::Start(TPoint p, std::int32_t width) {
  Width = width;
  Anchor = p;
  ActiveFlag = 1;
}

void TRouteInnerData::SwapEnds() {
  // Segment and via swap together so that each end keeps its own pair.
  std::swap(StartSeg, EndSeg);
  std::swap(StartVia, EndVia);
}

// Leaves the width, anchor and active flag, so the ends can be dropped without ending the route.
void TRouteInnerData::ClearEnds() {
  JoinedPoints.clear();
  ContactObject = StartSeg = EndSeg = nullptr;
  StartVia = EndVia = nullptr;
  TakenBackFlag = 0;
}

void TRouteInnerData::Reset() {
  ClearEnds();
  ActiveFlag = LegTag = ContactCode = FirstLegFlag = SecondLegFlag = LegOrder = SpareFlag = 0;
  // The width returns to its default, not to zero, and the constructor relies on this too.
  Width = 100000;
}

// Returns the record itself, so a caller can clear and use it in one expression.
TRouteContactFig& TRouteContactFig::Clear() {
  OwnTrackCode = 0;
  Index = -1;
  NetSeg = nullptr;
  Obstacle = nullptr;
  ObstacleCode = 0;
  return *this;
}

}  // namespace board
