#pragma once
// The obstacle rectangle system of one route: the board outline and outline cuts
// and the copper shapes, pads, track segments and vias of every net but the routed
// one, as models per routing layer, split into areas, with box queries on a layer
// and the refresh of tracks the push-and-shove has moved.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/editor/router/RectModelDataBase.h"
#include "board/editor/router/SplitAreaModel.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

class TTrack;
class TElecVia;
class TElecPad;
class TNetSystem;
class TBoardSystem;
class TLayerStack;

class TRectModelSys {
 public:
  TRectModelSys() = default;
  ~TRectModelSys();
  TRectModelSys(const TRectModelSys&) = delete;
  TRectModelSys& operator=(const TRectModelSys&) = delete;

  void Bind(TBrevanDatabase* document);
  void Build(TSingleNet* net, TTrack* track);
  void Rebuild();
  void AddBoardOutlines();
  // The poured pieces of every net but the routed one, by their contours' elements.
  void AddPours(std::int32_t skipNetID);
  void AddNetObstacles(TSingleNet* net, std::uint8_t copper, std::uint8_t segments, std::uint8_t vias,
                       std::uint8_t pads);
  void AddTrack(const TTrack* track, std::uint8_t segments, TSingleNet* owner, std::uint8_t vias);
  void AddVia(const TElecVia* via, TSingleNet* owner);
  void AddPad(const TElecPad* pad, TSingleNet* owner);
  // Replaces every model of the track (segments, arcs and vias) by models of its
  // present figures.
  void RefreshTrack(std::int32_t netID, std::int32_t trackID);
  void RefreshTracks(const std::vector<TTrack*>& tracks);
  void CollectObstacles(const TRect& box, std::int32_t layer);
  // Nil when the layer has no list.
  TLayerRectModel* GetObstaclesInBox(const TRect& box, std::int32_t layer);

  TRectModelDataBase& GetObstacles() { return Obstacles; }
  TFullAreaModel& GetAreaModel() { return Areas; }
  TSingleNet* GetRoutedNet() const { return RoutedNet; }
  TBrevanDatabase* GetDocument() const { return Document; }
  // true: every area of the split lists its models as the system is built (a walk
  // over the whole board per route); false (the default): an area lists them when
  // first read, with the same lists in the same order.
  void SetWholeBuild(bool whole) { WholeBuild = whole; }

 private:
  void MakeLayerLists();
  // Takes every model of the track out of the areas and the query lists and
  // frees it from the obstacle database, whatever its kind.
  void DropTrackModels(std::int32_t netID, std::int32_t trackID);
  // Notes a model of a track figure just appended to the layer's list.
  void NoteTrackModel(TLayerRectModel* list, std::int32_t netID, std::int32_t trackID);
  TRectModelDataBase Obstacles;  // owns the models
  // The models of each track figure by net id and track id, with their layer:
  // a refresh finds them without a walk over the board.
  std::unordered_map<std::int64_t, std::vector<std::pair<std::int32_t, TRectModel*>>> TrackModels;
  TRectModelDataBase Query;      // references: the last box query
  TFullAreaModel Areas;          // references
  TNetSystem* Nets = nullptr;
  TBoardSystem* Board = nullptr;
  TSingleNet* RoutedNet = nullptr;
  TTrack* RoutedTrack = nullptr;
  TBrevanDatabase* Document = nullptr;
  TLayerStack* Layers = nullptr;
  bool WholeBuild = false;
  void BuildAreas();
};

}  // namespace board
