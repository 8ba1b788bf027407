/*
 * Holds per-layer lists of raw model pointers and the database that groups those lists by layer
 * code. Copies enter through NewCopy, either as separate heap objects or through the placer, while
 * references are appended as they are. Whether a removal also deletes depends on the method called
 * and on each model's kept flag, so a list holding borrowed models that are not kept must be
 * emptied with ClearRefs before it is destroyed.
 */
#include "board/editor/router/RectModelDataBase.h"

#include <algorithm>

#include "board/editor/router/RectModel.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBPolygon.h"

namespace board {

TLayerRectModel::~TLayerRectModel() { Clear(); }

// An index of -1 is valid input: asking for the last model of an empty list gives null.
TRectModel* TLayerRectModel::GetModel(std::int32_t index) const {
  return index >= 0 && index < GetCount() ? Models[static_cast<std::size_t>(index)] : nullptr;
}

TRectModel* TLayerRectModel::NewCopy(const TRectModel& model) const {
  if (Placer == nullptr) {
    auto copy = new TRectModel;
    copy->Assign(&model);
    return copy;
  }
  TRectModel fresh;
  fresh.Assign(&model);
  // Set after Assign and before Place, so the placed copy carries the flag and Clear leaves its
  // memory to the placer.
  fresh.SetKept(true);
  return Placer->Place(fresh);
}

void TLayerRectModel::AddCopy(const TRectModel* model) {
  if (model != nullptr) Models.push_back(NewCopy(*model));
}

void TLayerRectModel::AddRef(TRectModel* model) {
  if (model != nullptr) Models.push_back(model);
}

// Scans the whole list on each call; the model listed first stays.
void TLayerRectModel::AddUnique(TRectModel* model) {
  if (model == nullptr) return;
  for (const TRectModel* listed : Models)
    if (listed == model || TRectModel::Equals(listed, model)) return;
  Models.push_back(model);
}

void TLayerRectModel::Delete(std::int32_t index) {
  if (index >= 0 && index < GetCount()) Models.erase(Models.begin() + index);
}

void TLayerRectModel::ClearRefs() { Models.clear(); }

void TLayerRectModel::Clear() {
  for (auto it = Models.rbegin(); it != Models.rend(); ++it)
    if (!(*it)->GetKept()) delete *it;
  Models.clear();
}

void TLayerRectModel::Assign(const TLayerRectModel* source) {
  if (source == nullptr) return;
  Clear();
  // The placer is not taken over: this list's own placer decides where the copies go.
  Layer = source->Layer;
  for (const TRectModel* model : source->Models) AddCopy(model);
}

template <class Pick>
void TLayerRectModel::Take(Pick pick, bool free) {
  // Walks backwards, so an erase shifts only entries already tested. The pick reads the model
  // before it is deleted.
  for (std::size_t i = Models.size(); i-- > 0;) {
    if (!pick(Models[i])) continue;
    if (free && !Models[i]->GetKept()) delete Models[i];
    Models.erase(Models.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

namespace {
bool IsTrackModel(const TRectModel* m, std::int32_t netID, std::int32_t trackID) {
  return (m->GetKind() == kModelSeg || m->GetKind() == kModelVia) && m->GetOwner() != nullptr && netID >= 0 &&
         m->GetOwner()->GetNetID() == netID && m->GetTrackID() == trackID;
}
}  // namespace

void TLayerRectModel::ExtractTrack(std::int32_t netID, std::int32_t trackID) {
  Take([&](const TRectModel* m) { return IsTrackModel(m, netID, trackID); }, false);
}

void TLayerRectModel::RemoveTrack(std::int32_t netID, std::int32_t trackID) {
  Take([&](const TRectModel* m) { return IsTrackModel(m, netID, trackID); }, true);
}

// Compacts in place: removing B and D from A B C D E moves C to slot 1 and E to slot 2, then cuts
// the list to 3. The order of the rest is unchanged.
void TLayerRectModel::RemoveModels(const std::vector<const TRectModel*>& models) {
  // One pass: a track brings a handful of models, and only pointers are compared.
  std::size_t kept = 0;
  for (TRectModel* m : Models) {
    if (std::find(models.begin(), models.end(), m) != models.end()) {
      if (!m->GetKept()) delete m;
      continue;
    }
    Models[kept++] = m;
  }
  Models.resize(kept);
}

void TLayerRectModel::AddPolygonEdges(std::int32_t, const TPCBPolygon* polygon, TSingleNet* owner) {
  if (polygon == nullptr || owner == nullptr) return;
  const std::vector<TPoint>& points = polygon->GetPoints();
  const std::size_t n = points.size();
  if (n < 2) return;
  // Makes one model per point: four points give 0-1, 1-2, 2-3 and 3-0. The survey in TRectModelSys
  // counts polygon models the same way, so both must change together.
  for (std::size_t i = 0; i < n; ++i) {
    if (Placer == nullptr) {
      auto edge = new TRectModel;
      edge->SetFromPolygonEdge(points[i], points[(i + 1) % n], owner, -9, polygon->GetNetID());
      Models.push_back(edge);
      continue;
    }
    TRectModel edge;
    edge.SetFromPolygonEdge(points[i], points[(i + 1) % n], owner, -9, polygon->GetNetID());
    Models.push_back(NewCopy(edge));
  }
}

void TRectModelDataBase::Clear() {
  while (!Layers.empty()) Layers.pop_back();
}

void TRectModelDataBase::ClearModels() {
  for (auto& layer : Layers) layer->Clear();
}

void TRectModelDataBase::ClearRefs() {
  for (auto& layer : Layers) layer->ClearRefs();
}

void TRectModelDataBase::ClearLayersRefs() {
  // Must come first: dropping a layer list runs its destructor, which would delete models that are
  // not kept and belong to another owner.
  ClearRefs();
  Clear();
}

void TRectModelDataBase::AddLayerCopy(const TLayerRectModel* layer) {
  if (layer == nullptr) return;
  auto copy = std::make_unique<TLayerRectModel>();
  copy->Assign(layer);
  Layers.push_back(std::move(copy));
}

TLayerRectModel* TRectModelDataBase::GetLayerByIndex(std::int32_t index) const {
  return index >= 0 && index < GetLayerCount() ? Layers[static_cast<std::size_t>(index)].get() : nullptr;
}

// Null means the layer has no list; the obstacle builders then skip the item.
TLayerRectModel* TRectModelDataBase::FindLayer(std::int32_t code) const {
  for (const auto& layer : Layers)
    if (layer->GetLayer() == code) return layer.get();
  return nullptr;
}

void TRectModelDataBase::ExtractTrack(std::int32_t netID, std::int32_t trackID) {
  // Visits every layer, since a via can have a model on several.
  for (auto it = Layers.rbegin(); it != Layers.rend(); ++it) (*it)->ExtractTrack(netID, trackID);
}

void TRectModelDataBase::RemoveTrack(std::int32_t netID, std::int32_t trackID) {
  for (auto it = Layers.rbegin(); it != Layers.rend(); ++it) (*it)->RemoveTrack(netID, trackID);
}

}  // namespace board
