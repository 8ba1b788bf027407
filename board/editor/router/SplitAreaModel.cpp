#include "board/editor/router/SplitAreaModel.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "board/editor/router/RectModel.h"
#include "board/model/nets/SingleNet.h"
#include "geometry/Geomira.h"

namespace board {

namespace {
// Far beyond any board: 100000 mil.
constexpr std::int32_t kBeyond = 1000000000;

// The clearance the routed net keeps from the model's net; 0 for its own.
std::int32_t ModelClearance(const TBrevanDatabase* document, const TRectModel* model, const TSingleNet* net) {
  const TSingleNet* owner = model->GetOwner();
  if (owner != nullptr && net != nullptr && net->GetNetID() != owner->GetNetID() && document != nullptr)
    return document->GetNetPairClearance(net, owner);
  return 0;
}

bool IsTrackOf(const TRectModel* m, std::int32_t netID, std::int32_t trackID) {
  return m->GetOwner() != nullptr && netID >= 0 && m->GetOwner()->GetNetID() == netID && m->GetTrackID() == trackID;
}

void ExtractTrackFrom(TLayerRectModel& list, std::int32_t netID, std::int32_t trackID) {
  for (std::int32_t i = list.GetCount(); i-- > 0;)
    if (IsTrackOf(list.GetModel(i), netID, trackID)) list.Delete(i);
}

bool IsListedAngle(std::int32_t a) {
  return a == 0 || a == 450000 || a == 900000 || a == 1350000 || a == 1800000 || a == 2700000 || a == 3600000;
}

TRect GrownBox(const TRectModel* model, std::int32_t clearance) {
  const TRect& bb = model->GetBoundBox();
  TRect g{};
  GetExtendDistanceBox(&g, bb.Left, bb.Top, bb.Right, bb.Bottom, clearance);
  return g;
}

// Lists the model in the area's list when it reaches the area's box q, grown by
// the clearance c; a model listed already (or an equal one) stays listed once.
void ListInArea(TLayerRectModel& list, TRectModel* model, const TRect& q, std::int32_t c) {
  if (!IsListedAngle(model->GetAngle())) {
    TLayerSplitAreaModel::AddRotatedModel(list, model, q, c);
    return;
  }
  const TRect g = GrownBox(model, c);
  if (IsRectCrossRectExcludeOnLine(g.Left, g.Top, g.Right, g.Bottom, q.Left, q.Top, q.Right, q.Bottom))
    list.AddUnique(model);
}

// The grid's rows and columns for a list of m models (an empty list gets 2).
std::uint8_t DivisionsFor(std::int32_t m) {
  if (m <= 500) return 2;
  if (m <= 1000) return 4;
  if (m <= 2000) return 6;
  if (m <= 3000) return 8;
  if (m <= 4000) return 10;
  if (m <= 5000) return 12;
  return 14;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }
}  // namespace

void TLayerSplitAreaModel::Clear() {
  while (!Areas.empty()) Areas.pop_back();
}

TSplitAreaModel* TLayerSplitAreaModel::GetArea(std::int32_t index) const {
  return index >= 0 && index < GetAreaCount() ? Areas[static_cast<std::size_t>(index)].get() : nullptr;
}

bool TLayerSplitAreaModel::LayGrid(const TLayerRectModel* layer, const TSingleNet* net, const TRect& workArea,
                                   std::int32_t models) {
  if (layer == nullptr || net == nullptr) return false;
  Clear();
  Layer = layer->GetLayer();
  if (models == 0) {
    Divisions = 2;
    BuildGrid(layer, workArea);
    return false;
  }
  Divisions = DivisionsFor(models);
  BuildGrid(layer, workArea);
  return true;
}

void TLayerSplitAreaModel::Build(const TBrevanDatabase* document, const TLayerRectModel* layer,
                                 const TSingleNet* net, const TRect& workArea) {
  if (!LayGrid(layer, net, workArea, layer != nullptr ? layer->GetCount() : 0)) return;
  // Every model tested against every area.
  for (std::int32_t i = 0; i < layer->GetCount(); ++i) {
    TRectModel* model = layer->GetModel(i);
    if (model == nullptr) continue;
    const std::int32_t c = ModelClearance(document, model, net);
    for (auto& area : Areas) ListInArea(area->GetModels(), model, area->GetReach(), c);
  }
}

void TLayerSplitAreaModel::ChooseDivisions(const TLayerRectModel* layer) {
  Divisions = DivisionsFor(layer == nullptr ? 0 : layer->GetCount());
}

void TLayerSplitAreaModel::BuildGrid(const TLayerRectModel*, const TRect& w) {
  const std::int32_t n = Divisions;
  Work = w;
  if (n == 0) return;
  const std::int32_t cw = static_cast<std::int32_t>(std::llabs(std::int64_t(w.Left) - w.Right) / n);
  const std::int32_t rh = static_cast<std::int32_t>(std::llabs(std::int64_t(w.Top) - w.Bottom) / n);
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j) {
      auto area = std::make_unique<TSplitAreaModel>();
      area->SetRow(i);
      area->SetColumn(j);
      area->SetLayer(Layer);
      TRect box{};
      box.Left = w.Left + cw * j;
      box.Right = j == n - 1 ? w.Right : box.Left + cw;
      box.Top = w.Top - rh * i;
      box.Bottom = i == n - 1 ? w.Bottom : box.Top - rh;
      area->SetBox(box);
      // The areas along the grid's rim also take what lies beyond the working
      // area, as a query from beyond it starts or ends in them.
      TRect reach = box;
      if (i == 0) reach.Top = std::max(reach.Top, kBeyond);
      if (i == n - 1) reach.Bottom = std::min(reach.Bottom, -kBeyond);
      if (j == 0) reach.Left = std::min(reach.Left, -kBeyond);
      if (j == n - 1) reach.Right = std::max(reach.Right, kBeyond);
      area->SetReach(reach);
      Areas.push_back(std::move(area));
    }
}


void TSplitAreaModel::Add(TRectModel* model, std::int32_t clearance) {
  if (!Pending.empty()) {
    AddPending(model, clearance);
    return;
  }
  ListInArea(Models, model, Reach, clearance);
}

void TSplitAreaModel::ListRun(TLayerRectModel& list, TRectModel* model, std::int32_t c) const {
  ListInArea(list, model, Reach, c);
}

void TSplitAreaModel::Remove(const TRectModel* model) {
  std::erase_if(Pending, [model](const auto& entry) { return entry.Model == model; });
  for (std::int32_t i = Models.GetCount(); i-- > 0;)
    if (Models.GetModel(i) == model) Models.Delete(i);
}

std::vector<TSplitAreaModel*> TLayerSplitAreaModel::AreasReached(const TRectModel* model,
                                                                 std::int32_t clearance) const {
  std::vector<TSplitAreaModel*> reached;
  std::int32_t r1 = 0, c1 = 0, r2 = -1, c2 = -1;
  if (!ReachRange(GrownBox(model, clearance), r1, c1, r2, c2)) {
    for (const auto& area : Areas) reached.push_back(area.get());
    return reached;
  }
  for (std::int32_t r = r1; r <= r2; ++r)
    for (std::int32_t k = c1; k <= c2; ++k) reached.push_back(FindArea(r, k));
  return reached;
}

bool TLayerSplitAreaModel::LaysSameGrid(std::int32_t models, const TRect& workArea) const {
  return Work == workArea && DivisionsFor(models) == Divisions;
}

void TSplitAreaModel::Fill() {
  // Listed in the order they came (or by their places when they came out of
  // order), as though each had been listed on arrival.
  std::vector<TWaiting> waiting;
  waiting.swap(Pending);
  if (Unsorted)
    std::stable_sort(waiting.begin(), waiting.end(), [](const TWaiting& a, const TWaiting& b) { return a.Key < b.Key; });
  Unsorted = false;
  for (const TWaiting& entry : waiting) ListInArea(Models, entry.Model, Reach, entry.Clearance);
}

void TSplitAreaModel::ModelAwaited() {
  std::vector<std::int32_t> places;
  places.swap(Awaited);
  if (Source != nullptr) Source->ModelAwaitedNets(places);
}

void TSplitAreaModel::AddPlaced(TRectModel* model, std::int32_t clearance, std::uint64_t key) {
  // An area read already awaited every net whose models reach it: none comes late.
  assert(!Read);
  if (Read) {
    Add(model, clearance);
    return;
  }
  if (!Pending.empty() && key < Pending.back().Key) Unsorted = true;
  Pending.push_back({model, clearance, key});
}

void TLayerSplitAreaModel::AddPlaced(TRectModel* model, std::int32_t clearance, std::uint64_t key) {
  if (model == nullptr || Areas.empty()) return;
  std::int32_t r1 = 0, c1 = 0, r2 = -1, c2 = -1;
  if (!ReachRange(GrownBox(model, clearance), r1, c1, r2, c2)) {
    for (auto& area : Areas) area->AddPlaced(model, clearance, key);
    return;
  }
  for (std::int32_t r = r1; r <= r2; ++r)
    for (std::int32_t k = c1; k <= c2; ++k) FindArea(r, k)->AddPlaced(model, clearance, key);
}

void TLayerSplitAreaModel::Await(TAreaNetSource* source, const TRect& box, std::int32_t clearance,
                                  std::int32_t place) {
  if (Areas.empty()) return;
  TRect g{};
  GetExtendDistanceBox(&g, box.Left, box.Top, box.Right, box.Bottom, clearance);
  std::int32_t r1 = 0, c1 = 0, r2 = -1, c2 = -1;
  if (!ReachRange(g, r1, c1, r2, c2)) {
    for (auto& area : Areas) area->Await(source, place);
    return;
  }
  for (std::int32_t r = r1; r <= r2; ++r)
    for (std::int32_t k = c1; k <= c2; ++k) FindArea(r, k)->Await(source, place);
}

bool TLayerSplitAreaModel::ReachesRead(const TRect& box, std::int32_t clearance) const {
  TRect g{};
  GetExtendDistanceBox(&g, box.Left, box.Top, box.Right, box.Bottom, clearance);
  std::int32_t r1 = 0, c1 = 0, r2 = -1, c2 = -1;
  if (!ReachRange(g, r1, c1, r2, c2))
    return std::any_of(Areas.begin(), Areas.end(), [](const auto& area) { return area->IsRead(); });
  for (std::int32_t r = r1; r <= r2; ++r)
    for (std::int32_t k = c1; k <= c2; ++k)
      if (FindArea(r, k)->IsRead()) return true;
  return false;
}

bool TLayerSplitAreaModel::LayWaiting(const TBrevanDatabase* document, const TLayerRectModel* layer,
                                      const TSingleNet* net, const TRect& workArea, std::int32_t models) {
  if (!LayGrid(layer, net, workArea, models)) return false;
  for (std::int32_t i = 0; i < layer->GetCount(); ++i)
    if (TRectModel* model = layer->GetModel(i))
      AddPlaced(model, ModelClearance(document, model, net), static_cast<std::uint64_t>(i));
  return true;
}

void TLayerSplitAreaModel::Distribute(const TBrevanDatabase* document, TRectModel* model, const TSingleNet* net) {
  if (model == nullptr || Areas.empty()) return;
  // The clearance depends only on the two nets: ask once, not once per area.
  const std::int32_t c = ModelClearance(document, model, net);
  std::int32_t r1 = 0, c1 = 0, r2 = -1, c2 = -1;
  if (!ReachRange(GrownBox(model, c), r1, c1, r2, c2)) {
    for (auto& area : Areas) area->Add(model, c);
    return;
  }
  // The areas beyond the range are out of the model's reach.
  for (std::int32_t r = r1; r <= r2; ++r)
    for (std::int32_t k = c1; k <= c2; ++k) FindArea(r, k)->Add(model, c);
}

bool TLayerSplitAreaModel::ReachRange(const TRect& box, std::int32_t& r1, std::int32_t& c1, std::int32_t& r2,
                                      std::int32_t& c2) const {
  const std::int64_t n = Divisions;
  if (n == 0 || GetAreaCount() != n * n || Work.Left > Work.Right || Work.Bottom > Work.Top) return false;
  // The sizes BuildGrid cut the areas by; the last row and column reach further,
  // which the clamping below covers.
  const std::int64_t cw = (std::int64_t(Work.Right) - Work.Left) / n;
  const std::int64_t rh = (std::int64_t(Work.Top) - Work.Bottom) / n;
  if (cw <= 0 || rh <= 0) return false;
  const std::int64_t lo = std::min(box.Left, box.Right), hi = std::max(box.Left, box.Right);
  const std::int64_t top = std::max(box.Top, box.Bottom), bottom = std::min(box.Top, box.Bottom);
  // Column k spans Left + cw * k .. Left + cw * (k + 1) and row i spans
  // Top - rh * i .. Top - rh * (i + 1): those that meet the box, edges included.
  const auto clamp = [&](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, n - 1)); };
  c1 = clamp(CeilDiv(lo - Work.Left, cw) - 1);
  c2 = clamp(FloorDiv(hi - Work.Left, cw));
  r1 = clamp(CeilDiv(Work.Top - top, rh) - 1);
  r2 = clamp(FloorDiv(Work.Top - bottom, rh));
  return true;
}

void TLayerSplitAreaModel::BuildWaiting(const TBrevanDatabase* document, const TLayerRectModel* layer,
                                        const TSingleNet* net, const TRect& workArea) {
  if (!LayGrid(layer, net, workArea, layer != nullptr ? layer->GetCount() : 0)) return;
  // The models of one net come together: their clearance is asked once per net.
  const TSingleNet* owner = nullptr;
  std::int32_t c = 0;
  bool asked = false;
  // The models lie apart in memory: the walk asks for a model's memory a few
  // models ahead of its use, so that several loads are in flight at once.
  constexpr std::int32_t kAhead = 8;
  const std::int32_t count = layer->GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      const TRectModel* ahead = layer->GetModel(i + kAhead);
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->GetBoundBox());
    }
    TRectModel* model = layer->GetModel(i);
    if (model == nullptr) continue;
    if (!asked || model->GetOwner() != owner) {
      owner = model->GetOwner();
      c = ModelClearance(document, model, net);
      asked = true;
    }
    std::int32_t r1 = 0, c1 = 0, r2 = -1, c2 = -1;
    if (!ReachRange(GrownBox(model, c), r1, c1, r2, c2)) {
      for (auto& area : Areas) area->AddPending(model, c);
      continue;
    }
    for (std::int32_t r = r1; r <= r2; ++r)
      for (std::int32_t k = c1; k <= c2; ++k) FindArea(r, k)->AddPending(model, c);
  }
}

void TLayerSplitAreaModel::AddRotatedModel(TLayerRectModel& list, TRectModel* model, const TRect& q,
                                           std::int32_t c) {
  const TRect& bb = model->GetBoundBox();
  TRect g{};
  GetExtendDistanceBox(&g, bb.Left, bb.Top, bb.Right, bb.Bottom, c);
  if (!IsRectCrossRectExcludeOnLine(g.Left, g.Top, g.Right, g.Bottom, q.Left, q.Top, q.Right, q.Bottom)) return;
  if (IsBoxIncludeAnotherBox(q.Left, q.Top, q.Right, q.Bottom, bb.Left, bb.Top, bb.Right, bb.Bottom, 1)) {
    list.AddUnique(model);
    return;
  }
  // The model's true outline: a line's body is its axis turned about its start,
  // a pad's body its box turned about its centre; grown by the clearance and half
  // the width, and turned about that same point.
  const TRect& body = model->GetBody();
  TRect grown{};
  GetExtendDistanceBox(&grown, body.Left, body.Top, body.Right, body.Bottom, c + model->GetWidth() / 2);
  const TPoint pivot = model->GetShape() == kModelRectangle
                           ? TPoint{(grown.Left + grown.Right) / 2, (grown.Top + grown.Bottom) / 2}
                           : model->GetCentre();
  const TPoint raw[4] = {{grown.Left, grown.Top}, {grown.Right, grown.Top}, {grown.Right, grown.Bottom},
                         {grown.Left, grown.Bottom}};
  TPoint corners[4];
  for (int i = 0; i < 4; ++i)
    RotatePoint(&corners[i], raw[i].X, raw[i].Y, pivot.X, pivot.Y, model->GetAngle() / 10000.0);
  const TPoint edges[5] = {{q.Left, q.Top}, {q.Right, q.Top}, {q.Right, q.Bottom}, {q.Left, q.Bottom},
                           {q.Left, q.Top}};
  for (int i = 0; i < 4; ++i) {
    std::int32_t code = 0;
    if (IsLineCrossAnyAngleBox(edges[i].X, edges[i].Y, edges[i + 1].X, edges[i + 1].Y, corners, 3, &code, 0) !=
        0) {
      list.AddUnique(model);
      return;
    }
  }
  // The area lying wholly inside the outline crosses none of its edges.
  if (IsPointInBox(corners[0].X, corners[0].Y, q.Left, q.Top, q.Right, q.Bottom, 1) == 0) {
    // Test the area's centre against the outline by the sign of the cross products.
    const TPoint m{static_cast<std::int32_t>((std::int64_t(q.Left) + q.Right) / 2),
                   static_cast<std::int32_t>((std::int64_t(q.Top) + q.Bottom) / 2)};
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
      const TPoint a = corners[i];
      const TPoint b = corners[(i + 1) % 4];
      const double k = double(b.X - a.X) * (m.Y - a.Y) - double(b.Y - a.Y) * (m.X - a.X);
      const int s = k > 0 ? 1 : (k < 0 ? -1 : 0);
      if (s == 0) continue;
      if (sign == 0) sign = s;
      else if (s != sign) return;
    }
    list.AddUnique(model);
  }
}

void TLayerSplitAreaModel::ExtractTrack(std::int32_t netID, std::int32_t trackID) {
  for (auto it = Areas.rbegin(); it != Areas.rend(); ++it) ExtractTrackFrom((*it)->GetModels(), netID, trackID);
}

void TLayerSplitAreaModel::ExtractTrackNear(const TBrevanDatabase* document, const TRectModel* model,
                                            const TSingleNet* net, std::int32_t netID, std::int32_t trackID) {
  if (model == nullptr) return;
  // Distribute lists a model only in areas its grown box crosses, slanted ones
  // included (their outline lies inside that box).
  const TRect g = GrownBox(model, ModelClearance(document, model, net));
  // Areas where the model may still wait list what waits first, so none keeps
  // waiting on a model about to go.
  std::int32_t w1 = 0, k1 = 0, w2 = -1, k2 = -1;
  if (ReachRange(g, w1, k1, w2, k2)) {
    for (std::int32_t r = w1; r <= w2; ++r)
      for (std::int32_t c = k1; c <= k2; ++c) FindArea(r, c)->GetModels();
  } else {
    for (auto& area : Areas) area->GetModels();
  }
  std::int32_t r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  if (!AreaRange(g, r1, c1, r2, c2)) return;
  for (std::int32_t r = r1; r <= r2; ++r)
    for (std::int32_t c = c1; c <= c2; ++c)
      if (TSplitAreaModel* area = FindArea(r, c)) ExtractTrackFrom(area->GetModels(), netID, trackID);
}

bool TLayerSplitAreaModel::AreaRange(const TRect& box, std::int32_t& r1, std::int32_t& c1, std::int32_t& r2,
                                     std::int32_t& c2) const {
  TPoint topLeft{box.Left, box.Top};
  TPoint bottomRight{box.Right, box.Bottom};
  if (!ClampToGrid(topLeft) || !ClampToGrid(bottomRight)) return false;
  if (!FindAreaAt(topLeft, r1, c1)) r1 = c1 = 0;
  if (!FindAreaAt(bottomRight, r2, c2)) r2 = c2 = Divisions - 1;
  return true;
}

TSplitAreaModel* TLayerSplitAreaModel::FindArea(std::int32_t row, std::int32_t column) const {
  // The areas lie row by row from the top, so the place is the index.
  const std::int32_t n = Divisions;
  if (row < 0 || column < 0 || row >= n || column >= n || GetAreaCount() != n * n) return nullptr;
  return Areas[static_cast<std::size_t>(row * n + column)].get();
}

bool TLayerSplitAreaModel::ClampToGrid(TPoint& p) const {
  if (Areas.empty()) return false;
  // The first area holds the grid's top left corner, the last its bottom right.
  const TRect& first = Areas.front()->GetBox();
  const TRect& last = Areas.back()->GetBox();
  p.X = std::clamp(p.X, std::min(first.Left, last.Right), std::max(first.Left, last.Right));
  p.Y = std::clamp(p.Y, std::min(first.Top, last.Bottom), std::max(first.Top, last.Bottom));
  return true;
}

bool TLayerSplitAreaModel::FindAreaAt(TPoint p, std::int32_t& row, std::int32_t& column) const {
  for (const auto& area : Areas) {
    const TRect& b = area->GetBox();
    if (IsPointInBox(p.X, p.Y, b.Left, b.Top, b.Right, b.Bottom, 1) != 0) {
      row = area->GetRow();
      column = area->GetColumn();
      return true;
    }
  }
  return false;
}

void TFullAreaModel::Clear() {
  while (!Grids.empty()) Grids.pop_back();
}

void TFullAreaModel::Build(const TBrevanDatabase* document, const TRectModelDataBase* database,
                           const TSingleNet* net, const TRect& workArea) {
  Clear();
  if (net == nullptr || database == nullptr) return;
  for (std::int32_t i = 0; i < database->GetLayerCount(); ++i) {
    auto grid = std::make_unique<TLayerSplitAreaModel>();
    grid->Build(document, database->GetLayerByIndex(i), net, workArea);
    Grids.push_back(std::move(grid));
  }
}

void TFullAreaModel::BuildWaiting(const TBrevanDatabase* document, const TRectModelDataBase* database,
                                  const TSingleNet* net, const TRect& workArea) {
  Clear();
  if (net == nullptr || database == nullptr) return;
  for (std::int32_t i = 0; i < database->GetLayerCount(); ++i) {
    auto grid = std::make_unique<TLayerSplitAreaModel>();
    grid->BuildWaiting(document, database->GetLayerByIndex(i), net, workArea);
    Grids.push_back(std::move(grid));
  }
}

void TFullAreaModel::ExtractTrack(std::int32_t netID, std::int32_t trackID) {
  for (auto& grid : Grids) grid->ExtractTrack(netID, trackID);
}

void TFullAreaModel::Distribute(const TBrevanDatabase* document, TRectModel* model, const TSingleNet* net,
                                std::int32_t layer) {
  for (auto& grid : Grids)
    if (grid->GetLayer() == layer) grid->Distribute(document, model, net);
}

std::uint8_t TFullAreaModel::GetDivisions(std::int32_t layer) const {
  for (const auto& grid : Grids)
    if (grid->GetLayer() == layer) return grid->GetDivisions();
  return 0;
}

bool TFullAreaModel::FindAreaAt(TPoint p, std::int32_t layer, std::int32_t& row, std::int32_t& column) const {
  for (const auto& grid : Grids)
    if (grid->GetLayer() == layer && grid->FindAreaAt(p, row, column)) return true;
  return false;
}

bool TFullAreaModel::AreaRange(const TRect& box, std::int32_t layer, std::int32_t& r1, std::int32_t& c1,
                               std::int32_t& r2, std::int32_t& c2) const {
  for (const auto& grid : Grids)
    if (grid->GetLayer() == layer) return grid->AreaRange(box, r1, c1, r2, c2);
  return false;
}

void TFullAreaModel::ExtractTrackNear(const TBrevanDatabase* document, const TRectModel* model, const TSingleNet* net,
                                      std::int32_t layer, std::int32_t netID, std::int32_t trackID) {
  for (auto& grid : Grids)
    if (grid->GetLayer() == layer) grid->ExtractTrackNear(document, model, net, netID, trackID);
}

TSplitAreaModel* TFullAreaModel::FindArea(std::int32_t row, std::int32_t column, std::int32_t layer) const {
  for (const auto& grid : Grids)
    if (grid->GetLayer() == layer)
      if (TSplitAreaModel* area = grid->FindArea(row, column)) return area;
  return nullptr;
}

}  // namespace board
