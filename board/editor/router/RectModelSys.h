#pragma once
// The obstacle rectangle system of one route: the board outline and outline cuts
// and the copper shapes, pads, track segments and vias of every net but the routed
// one, as models per routing layer, split into areas, with box queries on a layer
// and the refresh of tracks the push-and-shove has moved.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/editor/router/RectModelDataBase.h"
#include "board/editor/router/SplitAreaModel.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

class TTrack;
class TSmartCopper;
class TElecVia;
class TElecPad;
class TNetSystem;
class TBoardSystem;
class TLayerStack;
class TCommandManger;
class TRectModelStore;

// The models of every net are kept between builds, each net's apart: a build
// models again only the nets that changed since the last one and lists the
// kept models of the others in the nets' order, so the lists are those a walk
// over the whole board makes. What changed is told by the document's change
// count and the undo log's generation: when either moved and the router's own
// edit does not account for it, every net is modelled again. A net whose
// object counts or identity differ from its kept models' is modelled again
// whatever the signals say, and so is a net whose track a refresh replaced.
//
// On a large board a build models no net at first: it takes each net's box
// and model count per layer (a survey, far cheaper than the models), lays the
// areas as the whole lists would lay them, and lets each area await the nets
// whose boxes reach it. A net is modelled when an area it may reach is first
// read; its models join every area they reach at their places in the lists'
// order, so each area lists what it would over the whole lists. What needs
// every model (the lists themselves, the track notes and refreshes, the swap
// of the routed net) models the nets still awaited first.
class TRectModelSys final : public TAreaNetSource {
 public:
  TRectModelSys() = default;
  ~TRectModelSys();
  TRectModelSys(const TRectModelSys&) = delete;
  TRectModelSys& operator=(const TRectModelSys&) = delete;

  void Bind(TBrevanDatabase* document);
  // The undo log whose generation tells edits apart; without one every build
  // models the whole board.
  void SetUndoLog(const TCommandManger* log) { UndoLog = log; }
  // An edit whose nets will be told starts (a route, an undo or redo of track
  // commands): when nothing changed since the last build (or only what earlier
  // told edits accounted for), its own change can be accounted for at its end.
  void NoteRouteStart();
  // The edit that started last changed only these nets (a route: its net; the
  // tracks it pushed were noted by their refresh): as long as nothing else
  // changes, the next build models only those nets again.
  void NoteOwnEdit(std::int32_t netID) { NoteOwnEdit(std::vector<std::int32_t>{netID}); }
  void NoteOwnEdit(const std::vector<std::int32_t>& netIDs);
  // The nets modelled again by the last build.
  std::int32_t GetLastModelledNets() const { return LastModelled; }
  // Whether the last build kept the areas laid by the one before.
  bool GetLastKeptAreas() const { return LastKeptAreas; }
  // With `meanwhile`, that runs once on the calling thread during the build:
  // while other threads survey the nets when the build surveys them, else
  // after the build. It must only read the board.
  void Build(TSingleNet* net, TTrack* track, const std::function<void()>& meanwhile = {});
  void Rebuild();
  void AddBoardOutlines();
  // The net's poured pieces, by their contours' elements drawn at the pieces'
  // line width (from the pours filed by IndexPours).
  void AddPoursOf(TSingleNet* net);
  // Files the board's pours by net for AddPoursOf (every rebuild does).
  void IndexPours();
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

  TRectModelDataBase& GetObstacles() {
    FinishAwaited();
    return Obstacles;
  }
  TFullAreaModel& GetAreaModel() { return Areas; }
  TSingleNet* GetRoutedNet() const { return RoutedNet; }
  TBrevanDatabase* GetDocument() const { return Document; }
  // true: every area of the split lists its models as the system is built (a walk
  // over the whole board per route); false (the default): an area lists them when
  // first read, with the same lists in the same order.
  void SetWholeBuild(bool whole) { WholeBuild = whole; }
  // From this many nets to list a build surveys the nets and models each when
  // first needed (0: every build with a routed net).
  void SetAwaitFrom(std::size_t nets) { AwaitFrom = nets; }
  // Whether nets of the last build still await their models.
  bool IsAwaiting() const { return Awaiting; }
  // Models every net still awaited and lists every model as a whole build does,
  // the areas laid anew.
  void FinishAwaited();
  void ModelAwaitedNets(const std::vector<std::int32_t>& places) override;

 private:
  // One net's models by layer (in the order of the obstacle lists' layers),
  // owned and marked kept, with its track figures' models, and what tells
  // whether the net still is as it was modelled.
  struct TNetBlock {
    const TSingleNet* Net = nullptr;
    std::int32_t NetID = -1;
    std::array<std::int32_t, 7> Counts{};
    std::uint64_t PourPrint = 0;  // the net's poured pieces when it was modelled
    // The models layer by layer: layer k's are Models[Starts[k]] up to Models[Starts[k + 1]].
    std::vector<TRectModel*> Models;
    std::vector<std::uint32_t> Starts;
    std::span<TRectModel* const> Layer(std::size_t k) const {
      return {Models.data() + Starts[k], Models.data() + Starts[k + 1]};
    }
    std::vector<std::tuple<std::int64_t, std::int32_t, TRectModel*>> Tracks;  // key, layer, model
    // Where the models live when a store holds them (shared by the nets modelled
    // together; it goes with the last of them); without one each is its own.
    std::shared_ptr<TRectModelStore> Store;
    // Only surveyed (no models yet): every model the net makes lies within the
    // box, and layer k gets LayerCounts[k] of them.
    bool Surveyed = false;
    TRect Box{0, 0, 0, 0};
    std::vector<std::int32_t> LayerCounts;
    TNetBlock() = default;
    TNetBlock(TNetBlock&&) = default;
    TNetBlock& operator=(TNetBlock&&) = default;
    ~TNetBlock() { Free(); }
    void Free();
  };
  struct TSignal {
    std::uint32_t Changes = 0;
    std::uint64_t Log = 0;
    bool operator==(const TSignal&) const = default;
  };
  TSignal CurrentSignal() const;
  static std::array<std::int32_t, 7> CountsOf(const TSingleNet& net);
  // A print of the net's poured pieces (each piece's place in memory, its element
  // count and first point): a pour poured again, which neither the undo log nor
  // the change count sees, gives another print.
  std::uint64_t PourPrintOf(std::int32_t netID) const;
  // Whether the block still shows the net as it is.
  bool BlockShows(const TNetBlock& block, const TSingleNet& net) const;
  // A net's block emptied and headed for `net`: its id, model counts and pour print.
  void StartBlock(TSingleNet* net, TNetBlock& block) const;
  // Models the net into an empty set of lists of this (scratch) system and
  // moves the models into the block; with a store, the models are made in it.
  void ModelNet(TSingleNet* net, TNetBlock& block, const std::shared_ptr<TRectModelStore>& store = nullptr);
  // Lists the kept models; every net's models made or kept first (or, from
  // AwaitFrom nets, surveyed and awaited).
  void ListNets(const TNetClass& all, std::int32_t skip);
  // Models the nets into their blocks, in runs side by side (a net whose id a
  // later one has gets none).
  void ModelNets(const std::vector<TSingleNet*>& todo);
  // Each net's slot (its block) for ModelInto, by the nets' order in `todo`.
  std::vector<TNetBlock*> TakeSlots(const std::vector<TSingleNet*>& todo);
  // Models (or surveys) the nets into their slots on up to 8 threads, fewer by
  // `spare` (cores left to other work).
  void ModelInto(const std::vector<TSingleNet*>& todo, const std::vector<TNetBlock*>& slots, bool survey,
                 std::size_t spare);
  // Surveys the nets (ModelInto), then hands `then` their blocks, both on
  // another thread while the build's waiting work (Meanwhile) runs on the
  // calling thread.
  void SurveyNets(const std::vector<TSingleNet*>& todo,
                  const std::function<void(const std::vector<TNetBlock*>&)>& then);
  // What a survey found of a footprint pad on a side: the lists (by bit) where
  // it has a shape, and the reach of its largest shape (-1: none).
  struct TPadSurvey {
    std::uint64_t Layers = 0;
    std::int64_t Reach = -1;
  };
  struct TPadSurveyKey {
    std::size_t operator()(const std::pair<const void*, std::uint8_t>& key) const {
      return std::hash<const void*>()(key.first) ^ key.second;
    }
  };
  using TPadSurveys = std::unordered_map<std::pair<const void*, std::uint8_t>, TPadSurvey, TPadSurveyKey>;
  // Takes the net's box and model count per layer, as ModelNet would make them
  // (the footprint pads' shapes looked up once in `padSurveys`, when given).
  void SurveyNet(TSingleNet* net, TNetBlock& block, TPadSurveys* padSurveys = nullptr) const;
  // Lists every listed net's kept models in the nets' order.
  void ListBlocks(const TNetClass& all, std::int32_t skip);
  // Notes what the lists were made of (the nets in order, the one left out).
  void NoteListed(const TNetClass& all, std::int32_t skip);
  // The lists hold the outlines alone and the nets await their models (each
  // listed net's block by place in `places`); false (nothing changed) when the
  // nets cannot await.
  bool ListAwaiting(const TNetClass& all, std::int32_t skip, const std::vector<TNetBlock*>& places);
  // Lays the areas for the awaiting lists.
  void LayAwaitingAreas();
  // Brings awaiting areas up to a swap of the listed nets: the net at inAt
  // (surveyed) awaited, the one at outAt left out; false (nothing changed but
  // the survey) when the grid would be laid otherwise or an area the net
  // listed again reaches was read already.
  bool SwapAwaiting(const TNetClass& all, std::int32_t inAt, std::int32_t outAt);
  // Whether the block's models match what its survey gave.
  static bool MatchesSurvey(const TNetBlock& block, const TRect& box, const std::vector<std::int32_t>& counts);
  void BuildNow(TSingleNet* net, TTrack* track);
  bool Awaiting = false;
  std::size_t AwaitFrom = 2048;
  // What the build under way runs on the calling thread while the nets are
  // surveyed (empty once run).
  std::function<void()> Meanwhile;
  // Set when the survey's side laid the awaiting areas for the build under way.
  bool AwaitAreasLaid = false;
  // By place in the nets' order (nil for the net left out): the nets and blocks
  // of the awaiting lists, the clearance the routed net keeps from each, and
  // each layer's model count over the whole lists.
  std::vector<TSingleNet*> AwaitNets;
  std::vector<TNetBlock*> AwaitBlocks;
  std::vector<std::int32_t> AwaitClearances;
  std::vector<std::int32_t> AwaitCounts;
  std::vector<std::int32_t> LayerIndex;  // a layer code's list, by code (-1: none)
  std::unique_ptr<TRectModelSys> AwaitScratch;
  std::shared_ptr<TRectModelStore> AwaitStore;
  void DropAwaiting();
  std::vector<std::int32_t> LayerCodes() const;
  void EnsureTrackModels();
  // With nothing changed since the lists were made, only the net left out
  // differs: its models are taken out of the lists and the models of the net
  // left out before are put back in their place, as listing anew would place
  // them. False when the lists must be made anew.
  bool SwapRoutedNet(const TNetClass& all, std::int32_t skip);
  // What the lists were made of: the nets in order, the one left out, the
  // outline models at the head of each layer's list; false once anything but
  // a build changed the lists.
  std::vector<const TSingleNet*> ListedOrder;
  std::int32_t ListedSkip = -1;
  // Set by a build whose swap of the lists left the areas serving them: every
  // list as it was, or two nets swapped with the areas brought up to it.
  bool ListsUnchanged = false;
  // What the areas were laid for: the routed net, the working area and the
  // clearance the routed net keeps from each net of the board, in the nets'
  // order (a model's areas are those its box reaches, grown by its net's
  // clearance). While nothing changed the lists or the areas since (Laid), a
  // build whose lists are unchanged and whose routed net keeps the same
  // clearances from every net keeps the areas: a rule changed behind the
  // signals' back shows in the clearances.
  struct TAreasLaid {
    bool Laid = false;
    const TSingleNet* Net = nullptr;
    std::int32_t NetID = -1;
    TRect Work{0, 0, 0, 0};
    std::vector<std::int32_t> Clearances;
  };
  TAreasLaid AreasFor;
  bool LastKeptAreas = false;
  std::vector<std::int32_t> ClearancesOf(const TSingleNet* routed) const;
  // The clearances of the build under way (the routed net's, in the nets' order).
  const std::vector<std::int32_t>* NewClearances = nullptr;
  // The listed nets' places in the nets' order, by net (taken when first needed).
  std::unordered_map<const TSingleNet*, std::int32_t> NetPlaces;
  // Brings the areas up to a swap of the listed nets: `in` (at place inAt) listed
  // again, `out` (at outAt) left out; false (the areas cleared) when the grid
  // would be laid otherwise.
  bool PatchAreas(const TNetBlock& in, const TNetBlock& out, std::int32_t inAt, std::int32_t outAt,
                  const TNetClass& all);
  void ForgetAreas() { AreasFor.Laid = false; }
  std::vector<std::size_t> OutlineCounts;
  bool ListsIntact = false;
  std::unordered_map<std::int32_t, TNetBlock> Blocks;
  std::vector<std::int32_t> BlockLayers;
  std::unordered_set<std::int32_t> Dirty;
  const TCommandManger* UndoLog = nullptr;
  TSignal Built;
  TSignal Explained;
  bool SignalKnown = false;
  bool ExplainedSet = false;
  bool StartClean = false;
  std::int32_t LastModelled = 0;
  std::vector<std::tuple<std::int64_t, std::int32_t, TRectModel*>>* TrackSink = nullptr;
  bool TrackModelsReady = true;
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
  // The board's pours by net id, filed at each rebuild; the slices that model
  // nets side by side read the system's own.
  using TPourIndex = std::unordered_map<std::int32_t, std::vector<const TSmartCopper*>>;
  TPourIndex PoursByNet;
  const TPourIndex* Pours = &PoursByNet;
  bool WholeBuild = false;
  // Lays the areas anew; with `clearances`, those the routed net keeps (as
  // ClearancesOf gives them), noted for the next build.
  void BuildAreas(std::vector<std::int32_t>* clearances = nullptr);
};

}  // namespace board
