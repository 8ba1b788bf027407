#include "board/editor/router/RectModelSys.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "board/editor/router/RectModel.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board {

TRectModelSys::~TRectModelSys() {
  Query.ClearLayersRefs();
  Areas.Clear();
}

namespace {
std::int64_t TrackKey(std::int32_t netID, std::int32_t trackID) {
  return (static_cast<std::int64_t>(netID) << 32) | static_cast<std::uint32_t>(trackID);
}
}  // namespace

void TRectModelSys::NoteTrackModel(TLayerRectModel* list, std::int32_t netID, std::int32_t trackID) {
  TRectModel* model = list->GetModel(list->GetCount() - 1);
  if (model != nullptr) TrackModels[TrackKey(netID, trackID)].emplace_back(list->GetLayer(), model);
}

void TRectModelSys::MakeLayerLists() {
  Areas.Clear();
  TrackModels.clear();
  Obstacles.Clear();
  Query.ClearLayersRefs();
  if (Layers == nullptr) return;
  for (std::int32_t i = 0; i < Layers->GetCount(); ++i) {
    const TLayer* layer = Layers->GetLayerByIndex(i);
    if (layer == nullptr || layer->GetEnabled() != 1) continue;
    TLayerRectModel list;
    list.SetLayer(layer->GetCode());
    Obstacles.AddLayerCopy(&list);
    Query.AddLayerCopy(&list);
  }
}

void TRectModelSys::Bind(TBrevanDatabase* document) {
  Document = document;
  Nets = document != nullptr ? &document->GetNetSystem() : nullptr;
  Board = document != nullptr ? &document->GetBoardSystem() : nullptr;
  Layers = document != nullptr ? &document->GetLayerStack() : nullptr;
  RoutedNet = nullptr;
  RoutedTrack = nullptr;
  MakeLayerLists();
}

void TRectModelSys::Build(TSingleNet* net, TTrack* track) {
  RoutedNet = net;
  RoutedTrack = track;
  Rebuild();
  BuildAreas();
}

void TRectModelSys::BuildAreas() {
  if (Document == nullptr) return;
  if (WholeBuild)
    Areas.Build(Document, &Obstacles, RoutedNet, Document->GetBoardRect());
  else
    Areas.BuildWaiting(Document, &Obstacles, RoutedNet, Document->GetBoardRect());
}

void TRectModelSys::Rebuild() {
  MakeLayerLists();
  AddBoardOutlines();
  if (Nets == nullptr) return;
  const TNetClass* all = Nets->AllNets();
  if (all == nullptr) return;
  // The routed net is left out by the route track's net id; without a route track
  // (or before it carries one) by the routed net's.
  const std::int32_t skip =
      RoutedTrack != nullptr ? RoutedTrack->GetNetID() : (RoutedNet != nullptr ? RoutedNet->GetNetID() : -1);
  const std::int32_t count = all->GetNetCount();
  const auto addNets = [all, skip](TRectModelSys& into, std::int32_t from, std::int32_t to) {
    for (std::int32_t i = from; i < to; ++i) {
      TSingleNet* net = all->GetNet(i);
      if (net != nullptr && net->GetNetID() != skip) into.AddNetObstacles(net, 1, 1, 1, 1);
    }
  };
  // A large board's nets are modelled in slices side by side (the board is only
  // read), each slice into lists of its own; the slices' models are then taken
  // in the nets' order, so every layer lists what one walk lists, in its order.
  constexpr std::int32_t kNetsPerThread = 2048;
  const std::int32_t threads = std::clamp(count / kNetsPerThread, 1, 4);
  if (threads == 1) {
    addNets(*this, 0, count);
    AddPours(skip);
    return;
  }
  std::vector<std::unique_ptr<TRectModelSys>> slices;
  for (std::int32_t t = 0; t < threads; ++t) {
    slices.push_back(std::make_unique<TRectModelSys>());
    slices.back()->Layers = Layers;
    slices.back()->MakeLayerLists();
  }
  RunInParallel(static_cast<std::size_t>(threads), static_cast<unsigned>(threads), [&](std::size_t t, unsigned) {
    const auto slice = static_cast<std::int64_t>(t);
    addNets(*slices[t], static_cast<std::int32_t>(count * slice / threads),
            static_cast<std::int32_t>(count * (slice + 1) / threads));
  });
  std::size_t tracks = 0;
  for (const auto& slice : slices) tracks += slice->TrackModels.size();
  TrackModels.reserve(tracks);
  for (const auto& slice : slices) {
    for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) {
      TLayerRectModel* into = Obstacles.GetLayerByIndex(k);
      const TLayerRectModel* from = slice->Obstacles.GetLayerByIndex(k);
      for (std::int32_t m = 0; m < from->GetCount(); ++m) into->AddRef(from->GetModel(m));
    }
    // The models belong to this system now.
    slice->Obstacles.ClearRefs();
    for (auto& [key, models] : slice->TrackModels) {
      auto& listed = TrackModels[key];
      if (listed.empty())
        listed = std::move(models);
      else
        listed.insert(listed.end(), models.begin(), models.end());
    }
  }
  AddPours(skip);
}

void TRectModelSys::AddPours(std::int32_t skipNetID) {
  if (Document == nullptr || Nets == nullptr || Nets->AllNets() == nullptr) return;
  const TSmartCopperSystem& pours = Document->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    const TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour == nullptr || pour->GetNetId() == skipNetID) continue;
    TSingleNet* owner = Nets->AllNets()->FindNetByID(pour->GetNetId());
    TLayerRectModel* list = Obstacles.FindLayer(pour->GetLayer());
    if (owner == nullptr || list == nullptr) continue;
    for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
      const TSmallCopper& piece = *pour->GetSmallCopper(p);
      for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
        TRectModel model;
        model.SetFromPourElement(piece.GetLine(e), piece.GetLineWidth(), owner);
        list->AddCopy(&model);
      }
    }
  }
}

void TRectModelSys::AddBoardOutlines() {
  if (Board == nullptr || Nets == nullptr) return;
  const TNetClass* all = Nets->AllNets();
  TSingleNet* noNet = all != nullptr ? all->FindNetByID(0) : nullptr;
  if (noNet == nullptr) return;
  auto addContour = [&](const TPCBBoardOutLine* contour) {
    if (contour == nullptr) return;
    for (std::int32_t i = 0; i < contour->GetLineCount(); ++i) {
      TRectModel model;
      model.SetFromOutlineElement(0, contour->GetLine(i), noNet);
      for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) Obstacles.GetLayerByIndex(k)->AddCopy(&model);
    }
  };
  addContour(Board->GetBoardOutLine());
  for (std::int32_t i = 0; i < Board->GetOutLineCutCount(); ++i) addContour(Board->GetOutLineCut(i));
}

void TRectModelSys::AddNetObstacles(TSingleNet* net, std::uint8_t copper, std::uint8_t segments,
                                    std::uint8_t vias, std::uint8_t pads) {
  if (net == nullptr || copper != 1) return;
  auto add = [&](std::int32_t layer, auto setter) {
    TLayerRectModel* list = Obstacles.FindLayer(layer);
    if (list == nullptr) return;
    TRectModel model;
    setter(model);
    list->AddCopy(&model);
  };
  for (std::int32_t i = 0; i < net->GetShapeCount(1); ++i)
    if (const TPCBLine* s = net->GetLine(i)) add(s->GetLayer(), [&](TRectModel& m) { m.SetFromLine(0, s, net); });
  for (std::int32_t i = 0; i < net->GetShapeCount(2); ++i)
    if (const TPCBArc* s = net->GetArc(i)) add(s->GetLayer(), [&](TRectModel& m) { m.SetFromArc(0, s, net); });
  for (std::int32_t i = 0; i < net->GetShapeCount(3); ++i)
    if (const TPCBCircle* s = net->GetCircle(i))
      add(s->GetLayer(), [&](TRectModel& m) { m.SetFromCircle(0, s, net); });
  for (std::int32_t i = 0; i < net->GetShapeCount(4); ++i)
    if (const TPCBRectangle* s = net->GetRectangle(i))
      add(s->GetLayer(), [&](TRectModel& m) { m.SetFromRectangle(0, s, net); });
  for (std::int32_t i = 0; i < net->GetShapeCount(5); ++i)
    if (const TPCBPolygon* s = net->GetPolygon(i))
      if (TLayerRectModel* list = Obstacles.FindLayer(s->GetLayer())) list->AddPolygonEdges(0, s, net);
  if (pads == 1)
    for (std::int32_t i = 0; i < net->GetPadCount(); ++i) AddPad(net->GetPad(i), net);
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) AddTrack(net->GetTrack(i), segments, net, vias);
}

void TRectModelSys::AddTrack(const TTrack* track, std::uint8_t segments, TSingleNet* owner, std::uint8_t vias) {
  if (track == nullptr) return;
  if (segments == 1)
    for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
      const TTrackSeg* seg = track->GetSeg(i);
      TLayerRectModel* list = Obstacles.FindLayer(seg->GetLayer());
      if (list == nullptr) continue;
      TRectModel model;
      model.SetFromTrackSeg(0, seg, owner);
      model.SetFlagB(1);
      list->AddCopy(&model);
      if (owner != nullptr) NoteTrackModel(list, owner->GetNetID(), model.GetTrackID());
    }
  if (vias == 1)
    for (std::int32_t i = 0; i < track->GetViaCount(); ++i) AddVia(track->GetVia(i), owner);
}

void TRectModelSys::AddVia(const TElecVia* via, TSingleNet* owner) {
  if (via == nullptr || owner == nullptr) return;
  for (std::int32_t i = 0; i < Obstacles.GetLayerCount(); ++i) {
    TLayerRectModel* list = Obstacles.GetLayerByIndex(i);
    const TPan* shape = via->GetLayerPan(list->GetLayer());
    if (shape == nullptr || shape->GetXSize() == 0 || shape->GetYSize() == 0) continue;
    TRectModel model;
    model.SetKind(kModelVia);
    model.SetFromPadShape(0, 0, owner, shape, 0, 0, 0, via->GetPosition());
    // A via model carries its track so that a refresh of the track finds it.
    model.SetTrack(via->GetTrackID(), via->GetSeqNo());
    model.SetFlagB(1);
    list->AddCopy(&model);
    NoteTrackModel(list, owner->GetNetID(), via->GetTrackID());
  }
}

void TRectModelSys::AddPad(const TElecPad* pad, TSingleNet* owner) {
  if (pad == nullptr || owner == nullptr) return;
  for (std::int32_t i = 0; i < Obstacles.GetLayerCount(); ++i) {
    TLayerRectModel* list = Obstacles.GetLayerByIndex(i);
    const TPan* shape = pad->GetLayerPan(list->GetLayer());
    if (shape == nullptr || (shape->GetXSize() == 0 && shape->GetYSize() == 0)) continue;
    TRectModel model;
    model.SetKind(kModelPad);
    model.SetFromPadShape(0, pad->GetRotation(), owner, shape, pad->GetSide(), pad->GetOffsetY(),
                          pad->GetOffsetX(), pad->GetPosition());
    list->AddCopy(&model);
  }
}

void TRectModelSys::DropTrackModels(std::int32_t netID, std::int32_t trackID) {
  Query.ClearRefs();
  const auto it = TrackModels.find(TrackKey(netID, trackID));
  if (it == TrackModels.end()) return;
  // Out of the areas each model can reach, then out of its layer's list, freed.
  for (const auto& [layer, model] : it->second)
    Areas.ExtractTrackNear(Document, model, RoutedNet, layer, netID, trackID);
  for (std::int32_t i = 0; i < Obstacles.GetLayerCount(); ++i) {
    TLayerRectModel* list = Obstacles.GetLayerByIndex(i);
    std::vector<const TRectModel*> models;
    for (const auto& [layer, model] : it->second)
      if (layer == list->GetLayer()) models.push_back(model);
    if (!models.empty()) list->RemoveModels(models);
  }
  TrackModels.erase(it);
}

void TRectModelSys::RefreshTrack(std::int32_t netID, std::int32_t trackID) {
  if (Nets == nullptr) return;
  TSingleNet* net = Nets->FindNetByID(netID);
  if (net == nullptr) return;
  DropTrackModels(netID, trackID);
  const TTrack* track = net->FindTrackByID(trackID);
  if (track == nullptr) return;
  std::vector<std::int32_t> counts;
  for (std::int32_t i = 0; i < Obstacles.GetLayerCount(); ++i) counts.push_back(Obstacles.GetLayerByIndex(i)->GetCount());
  AddTrack(track, 1, net, 1);
  // The new models join the grids as they stand, so a refresh costs the size of
  // the track, not of the board.
  if (Document == nullptr || RoutedNet == nullptr) return;
  for (std::int32_t i = 0; i < Obstacles.GetLayerCount(); ++i) {
    TLayerRectModel* list = Obstacles.GetLayerByIndex(i);
    for (std::int32_t k = counts[static_cast<std::size_t>(i)]; k < list->GetCount(); ++k)
      Areas.Distribute(Document, list->GetModel(k), RoutedNet, list->GetLayer());
  }
}

void TRectModelSys::RefreshTracks(const std::vector<TTrack*>& tracks) {
  for (TTrack* track : tracks)
    if (track != nullptr) RefreshTrack(track->GetNetID(), track->GetTrackID());
  // Without grids yet (no route built) the first build lays them.
  if (Areas.GetGridCount() == 0) BuildAreas();
}

void TRectModelSys::CollectObstacles(const TRect& box, std::int32_t layer) {
  Query.ClearRefs();
  // A box reaching beyond the grid is cut to it, so a search off the board's
  // edge costs no more than one at the edge.
  std::int32_t r1 = 0;
  std::int32_t c1 = 0;
  std::int32_t r2 = -1;
  std::int32_t c2 = -1;
  if (!Areas.AreaRange(box, layer, r1, c1, r2, c2)) {
    r1 = c1 = 0;
    r2 = c2 = Areas.GetDivisions(layer) - 1;
  }
  TLayerRectModel* q = Query.FindLayer(layer);
  if (q == nullptr || r2 < r1) return;
  // A model reaching into several areas is listed once. The areas hold each
  // model once, so telling them apart by identity is enough, and it keeps a query
  // linear in its size.
  std::unordered_set<const TRectModel*> listed;
  for (std::int32_t r = r1; r <= r2; ++r)
    for (std::int32_t c = c1; c <= c2; ++c) {
      TSplitAreaModel* area = Areas.FindArea(r, c, layer);
      if (area == nullptr) continue;
      TLayerRectModel& models = area->GetModels();
      for (std::int32_t i = 0; i < models.GetCount(); ++i)
        if (listed.insert(models.GetModel(i)).second) q->AddRef(models.GetModel(i));
    }
}

TLayerRectModel* TRectModelSys::GetObstaclesInBox(const TRect& box, std::int32_t layer) {
  CollectObstacles(box, layer);
  return Query.FindLayer(layer);
}

}  // namespace board
