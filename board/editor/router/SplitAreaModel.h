#pragma once
// The area split of the obstacle models: each layer's working area cut into an
// n x n grid whose areas list the models reaching into them, grown by the
// clearance the routed net keeps from each model's net. Areas only refer to
// models; the obstacle database owns them.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/editor/router/RectModelDataBase.h"
#include "board/model/document/BrevanDatabase.h"
#include "geometry/GeoTypes.h"

namespace board {

// What an area whose models are not all made yet asks for when first read: the
// nets awaited (by their places in the nets' order) modelled, their models
// added to every area they reach.
class TAreaNetSource {
 public:
  virtual void ModelAwaitedNets(const std::vector<std::int32_t>& places) = 0;

 protected:
  ~TAreaNetSource() = default;
};

class TSplitAreaModel {
 public:
  TSplitAreaModel() = default;
  ~TSplitAreaModel() { Models.ClearRefs(); }
  void ClearRefs() {
    Models.ClearRefs();
    Pending.clear();
    Awaited.clear();
  }
  // The models listed in the area; the nets awaited are modelled and those still
  // waiting are listed first.
  TLayerRectModel& GetModels() {
    if (!Awaited.empty()) ModelAwaited();
    Read = true;
    if (!Pending.empty()) Fill();
    return Models;
  }
  void SetLayer(std::int32_t code) { Models.SetLayer(code); }
  void SetRow(std::int32_t row) { Row = row; }
  std::int32_t GetRow() const { return Row; }
  void SetColumn(std::int32_t column) { Column = column; }
  std::int32_t GetColumn() const { return Column; }
  void SetBox(const TRect& box) { Box = box; }
  const TRect& GetBox() const { return Box; }
  // The box models are tested against: the area's box, reaching far beyond the
  // working area along the grid's rim.
  void SetReach(const TRect& reach) { Reach = reach; }
  const TRect& GetReach() const { return Reach; }
  // Lists the model as Distribute does (grown by the clearance, once), at once
  // when nothing waits, else after what waits.
  void Add(TRectModel* model, std::int32_t clearance);
  // Lets the model wait: the area tests and lists the waiting models, in the order
  // they came, when it is first read.
  void AddPending(TRectModel* model, std::int32_t clearance) { Pending.push_back({model, clearance, 0}); }
  // Lets the model wait with its place in the list's order (`key`): the waiting
  // models are listed by their places, whatever order they came in. Only an area
  // not read yet takes one.
  void AddPlaced(TRectModel* model, std::int32_t clearance, std::uint64_t key);
  bool HasPending() const { return !Pending.empty(); }
  // The net (by its place) whose models, made only when the area is first read,
  // may reach the area: the source models it then.
  void Await(TAreaNetSource* source, std::int32_t place) {
    Source = source;
    Awaited.push_back(place);
  }
  bool IsRead() const { return Read; }
  // Takes the model out of the area, waiting or listed.
  void Remove(const TRectModel* model);
  // Lists a run of models of one net (in their list's order, each reaching the
  // area with clearance c) where the net's models stand in the list's order:
  // before the first model whose place (by `place`) lies after `at`. Waiting or
  // listed, the area then holds what it would had the run come in that order.
  template <class Place>
  void InsertRun(const std::vector<TRectModel*>& run, std::int32_t c, std::int32_t at, const Place& place);

 private:
  void Fill();
  void ModelAwaited();
  // Lists the model in the list as a waiting model is listed on its turn.
  void ListRun(TLayerRectModel& list, TRectModel* model, std::int32_t c) const;
  std::int32_t Row = 0;     // 0 at the top
  std::int32_t Column = 0;  // 0 at the left
  TRect Box{0, 0, 0, 0};
  TLayerRectModel Models;   // references only
  TRect Reach{0, 0, 0, 0};
  struct TWaiting {
    TRectModel* Model;  // a reference
    std::int32_t Clearance;
    std::uint64_t Key;  // its place in the list's order, when it came out of order
  };
  std::vector<TWaiting> Pending;
  bool Unsorted = false;  // a waiting model came before one with a lower key
  std::vector<std::int32_t> Awaited;
  TAreaNetSource* Source = nullptr;
  bool Read = false;
};

template <class Place>
void TSplitAreaModel::InsertRun(const std::vector<TRectModel*>& run, std::int32_t c, std::int32_t at,
                                const Place& place) {
  if (!Pending.empty()) {
    const auto from = std::partition_point(Pending.begin(), Pending.end(),
                                           [&](const TWaiting& entry) { return place(entry.Model) < at; });
    std::vector<TWaiting> entries;
    for (TRectModel* model : run) entries.push_back({model, c, 0});
    Pending.insert(from, entries.begin(), entries.end());
    return;
  }
  // Listed at once: the run's models that reach the area, each once (equal
  // models are of one net, so the run's own are all it can meet).
  TLayerRectModel listed;
  for (TRectModel* model : run) ListRun(listed, model, c);
  std::size_t lo = 0, hi = static_cast<std::size_t>(Models.GetCount());
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (place(Models.GetModel(static_cast<std::int32_t>(mid))) < at) lo = mid + 1;
    else hi = mid;
  }
  std::vector<TRectModel*> models;
  for (std::int32_t i = 0; i < listed.GetCount(); ++i) models.push_back(listed.GetModel(i));
  listed.ClearRefs();
  Models.Insert(lo, models);
}

class TLayerSplitAreaModel {
 public:
  TLayerSplitAreaModel() = default;
  ~TLayerSplitAreaModel() { Clear(); }
  void Clear();
  void Build(const TBrevanDatabase* document, const TLayerRectModel* layer, const TSingleNet* net,
             const TRect& workArea);
  void ChooseDivisions(const TLayerRectModel* layer);
  void BuildGrid(const TLayerRectModel* layer, const TRect& workArea);
  void Distribute(const TBrevanDatabase* document, TRectModel* model, const TSingleNet* net);
  static void AddRotatedModel(TLayerRectModel& area, TRectModel* model, const TRect& areaBox,
                              std::int32_t clearance);
  void ExtractTrack(std::int32_t netID, std::int32_t trackID);
  // ExtractTrack over only the areas that the model, grown as Distribute grows
  // it, can reach: a refresh of one track costs its size, not the board's.
  void ExtractTrackNear(const TBrevanDatabase* document, const TRectModel* model, const TSingleNet* net,
                       std::int32_t netID, std::int32_t trackID);
  TSplitAreaModel* FindArea(std::int32_t row, std::int32_t column) const;
  bool FindAreaAt(TPoint p, std::int32_t& row, std::int32_t& column) const;
  // The point moved onto the grid's nearest edge when it lies beyond it; false
  // without a grid.
  bool ClampToGrid(TPoint& p) const;
  // The rows and columns of the areas a box (left, top, right, bottom) covers. A
  // box reaching beyond the grid is cut to it: the rim areas also list what lies
  // beyond the working area. False without a grid.
  bool AreaRange(const TRect& box, std::int32_t& r1, std::int32_t& c1, std::int32_t& r2, std::int32_t& c2) const;
  std::uint8_t GetDivisions() const { return Divisions; }
  std::int32_t GetLayer() const { return Layer; }
  std::int32_t GetAreaCount() const { return static_cast<std::int32_t>(Areas.size()); }
  TSplitAreaModel* GetArea(std::int32_t index) const;
  // Build that lets every area wait for its models until it is first read: each
  // model waits only in the areas its grown box can reach, so the build costs the
  // number of models, and the areas read list exactly what Build lists.
  void BuildWaiting(const TBrevanDatabase* document, const TLayerRectModel* layer, const TSingleNet* net,
                    const TRect& workArea);
  // Lays the grid as a build over a list of `models` models would, and lets the
  // layer list's models (those made so far: the first of the list) wait in the
  // areas their grown boxes reach, each with its place in the list (`keys`);
  // false when there are no models to list.
  bool LayWaiting(const TBrevanDatabase* document, const TLayerRectModel* layer, const TSingleNet* net,
                  const TRect& workArea, std::int32_t models);
  // Lets the model wait (as BuildWaiting does) with its place in the list's order.
  void AddPlaced(TRectModel* model, std::int32_t clearance, std::uint64_t key);
  // Makes every area that a model within the box, grown by the clearance, can
  // reach await the net at that place.
  void Await(TAreaNetSource* source, const TRect& box, std::int32_t clearance, std::int32_t place);
  // Whether an area that a model within the box, grown by the clearance, can
  // reach was read already.
  bool ReachesRead(const TRect& box, std::int32_t clearance) const;
  // The rows and columns of the areas whose reach a box (left, top, right, bottom)
  // can cross, edges included; false when the grid cannot tell (every area then).
  bool ReachRange(const TRect& box, std::int32_t& r1, std::int32_t& c1, std::int32_t& r2, std::int32_t& c2) const;
  // The areas a model grown by the clearance can reach (every area when the grid
  // cannot tell), as the builds list it.
  std::vector<TSplitAreaModel*> AreasReached(const TRectModel* model, std::int32_t clearance) const;
  // Whether a build over a list of that many models lays the grid as it is now.
  bool LaysSameGrid(std::int32_t models, const TRect& workArea) const;

 private:
  TRect Work{0, 0, 0, 0};  // the working area of the last grid built
  // Clears the grid and lays the areas for the layer's models; false when there
  // are no models to list (or no layer or net).
  bool LayGrid(const TLayerRectModel* layer, const TSingleNet* net, const TRect& workArea, std::int32_t models);
  std::uint8_t Divisions = 0;
  std::int32_t Layer = 0;
  std::vector<std::unique_ptr<TSplitAreaModel>> Areas;  // row by row from the top
};

class TFullAreaModel {
 public:
  ~TFullAreaModel() { Clear(); }
  void Clear();
  void Build(const TBrevanDatabase* document, const TRectModelDataBase* database, const TSingleNet* net,
             const TRect& workArea);
  void ExtractTrack(std::int32_t netID, std::int32_t trackID);
  // Adds one model to the grids of its layer as they stand.
  void Distribute(const TBrevanDatabase* document, TRectModel* model, const TSingleNet* net, std::int32_t layer);
  std::uint8_t GetDivisions(std::int32_t layer) const;
  void ExtractTrackNear(const TBrevanDatabase* document, const TRectModel* model, const TSingleNet* net,
                        std::int32_t layer, std::int32_t netID, std::int32_t trackID);
  bool FindAreaAt(TPoint p, std::int32_t layer, std::int32_t& row, std::int32_t& column) const;
  bool AreaRange(const TRect& box, std::int32_t layer, std::int32_t& r1, std::int32_t& c1, std::int32_t& r2,
                 std::int32_t& c2) const;
  TSplitAreaModel* FindArea(std::int32_t row, std::int32_t column, std::int32_t layer) const;
  std::int32_t GetGridCount() const { return static_cast<std::int32_t>(Grids.size()); }
  TLayerSplitAreaModel* GetGrid(std::int32_t index) const {
    return index >= 0 && index < GetGridCount() ? Grids[static_cast<std::size_t>(index)].get() : nullptr;
  }
  // Build with areas that list their models when first read (see
  // TLayerSplitAreaModel::BuildWaiting).
  void BuildWaiting(const TBrevanDatabase* document, const TRectModelDataBase* database, const TSingleNet* net,
                    const TRect& workArea);
  // A new empty grid after the last.
  TLayerSplitAreaModel& AddGrid() {
    Grids.push_back(std::make_unique<TLayerSplitAreaModel>());
    return *Grids.back();
  }

 private:
  std::vector<std::unique_ptr<TLayerSplitAreaModel>> Grids;
};

}  // namespace board
