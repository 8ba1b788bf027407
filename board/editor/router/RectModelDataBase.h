#pragma once
// The obstacle models of the router by copper layer. One list class serves three
// owners: the obstacle database owns its models; the query database and the areas
// of the area split only refer to models the obstacle database owns. The owning
// use frees with Clear, the referring use empties with ClearRefs.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace board {

class TRectModel;
class TSingleNet;
class TPCBPolygon;

// Where a list places the copies it makes when it does not allocate each apart:
// the copies placed are marked kept, so the list never frees them.
class TRectModelPlacer {
 public:
  virtual TRectModel* Place(const TRectModel& model) = 0;

 protected:
  ~TRectModelPlacer() = default;
};

class TLayerRectModel {
 public:
  TLayerRectModel() = default;
  TLayerRectModel(const TLayerRectModel&) = delete;
  TLayerRectModel& operator=(const TLayerRectModel&) = delete;
  // Frees the models: only the owning use may reach its destructor holding any.
  ~TLayerRectModel();

  void SetLayer(std::int32_t code) { Layer = code; }
  std::int32_t GetLayer() const { return Layer; }
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Models.size()); }
  // Nil outside 0..count-1.
  TRectModel* GetModel(std::int32_t index) const;
  // Appends a new copy (Assign); nil ignored.
  void AddCopy(const TRectModel* model);
  // The copies made from now on are placed by the placer (nil: allocated apart).
  void SetPlacer(TRectModelPlacer* placer) { Placer = placer; }
  // Appends the model itself (ownership as the list's use has it).
  void AddRef(TRectModel* model);
  // Appends the models themselves, in order.
  void AddRefs(std::span<TRectModel* const> models) { Models.insert(Models.end(), models.begin(), models.end()); }
  void Reserve(std::size_t count) { Models.reserve(count); }
  // Takes `count` references out from `at` (nothing freed); puts the models in at `at`.
  void Erase(std::size_t at, std::size_t count) {
    Models.erase(Models.begin() + static_cast<std::ptrdiff_t>(at),
                 Models.begin() + static_cast<std::ptrdiff_t>(at + count));
  }
  void Insert(std::size_t at, std::span<TRectModel* const> models) {
    Models.insert(Models.begin() + static_cast<std::ptrdiff_t>(at), models.begin(), models.end());
  }
  // Appends the reference unless an equal model (TRectModel::Equals) is listed.
  void AddUnique(TRectModel* model);
  // Removes the reference at the index without freeing; nothing out of range.
  void Delete(std::int32_t index);
  void ClearRefs();
  // Frees every model that is not kept, last to first, and empties the list.
  void Clear();
  // Clear, the source's layer code, copies of its models in order.
  void Assign(const TLayerRectModel* source);
  // Removes (ExtractTrack: without freeing; RemoveTrack: freeing) the models of
  // kind 1 or 3 of that net id (below 0 never matches) and track id.
  void ExtractTrack(std::int32_t netID, std::int32_t trackID);
  void RemoveTrack(std::int32_t netID, std::int32_t trackID);
  // Removes exactly these models and frees those not kept (the owning use).
  void RemoveModels(const std::vector<const TRectModel*>& models);
  // The polygon's edges as kind-8 models, the closing edge included; nothing for
  // fewer than two points.
  void AddPolygonEdges(std::int32_t clearance, const TPCBPolygon* polygon, TSingleNet* owner);

 private:
  template <class Pick>
  void Take(Pick pick, bool free);
  TRectModel* NewCopy(const TRectModel& model) const;
  std::vector<TRectModel*> Models;
  std::int32_t Layer = 0;
  TRectModelPlacer* Placer = nullptr;
};

class TRectModelDataBase {
 public:
  TRectModelDataBase() = default;
  TRectModelDataBase(const TRectModelDataBase&) = delete;
  TRectModelDataBase& operator=(const TRectModelDataBase&) = delete;
  ~TRectModelDataBase() { Clear(); }

  // Frees every layer list with its models, last to first.
  void Clear();
  // Frees the models; the layer lists stay.
  void ClearModels();
  // Empties every layer list without freeing models.
  void ClearRefs();
  // Forgets the references, then drops the layer lists (the referring use).
  void ClearLayersRefs();
  void AddLayerCopy(const TLayerRectModel* layer);
  std::int32_t GetLayerCount() const { return static_cast<std::int32_t>(Layers.size()); }
  TLayerRectModel* GetLayerByIndex(std::int32_t index) const;
  // The first list of that layer code.
  TLayerRectModel* FindLayer(std::int32_t code) const;
  void ExtractTrack(std::int32_t netID, std::int32_t trackID);
  void RemoveTrack(std::int32_t netID, std::int32_t trackID);

 private:
  std::vector<std::unique_ptr<TLayerRectModel>> Layers;
};

}  // namespace board
