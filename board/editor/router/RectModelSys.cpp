#include "board/editor/router/RectModelSys.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_set>

#include "board/editor/router/RectModel.h"
#include "board/model/document/CommandManger.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "platform/LargeBlockArena.h"

namespace board {

TRectModelSys::~TRectModelSys() {
  Query.ClearLayersRefs();
  Areas.Clear();
  // The lists free what they own while the kept models they hold still live.
  Obstacles.Clear();
  Blocks.clear();
}

// Kept models placed side by side in large blocks taken from the system at
// once: modelling a large board one allocation per model spent most of its time
// growing the heap a page at a time and faulting each page in.
class TRectModelStore final : public TRectModelPlacer {
 public:
  TRectModel* Place(const TRectModel& model) override {
    return new (Arena.Allocate(sizeof(TRectModel))) TRectModel(model);
  }

 private:
  platform::LargeBlockArena Arena;
};
static_assert(std::is_trivially_destructible_v<TRectModel>, "a store frees its models without destroying them");

void TRectModelSys::TNetBlock::Free() {
  if (Store == nullptr)
    for (TRectModel* m : Models) delete m;
  Models.clear();
  Starts.clear();
  Tracks.clear();
  Store.reset();
  Surveyed = false;
  LayerCounts.clear();
}

namespace {
std::int64_t TrackKey(std::int32_t netID, std::int32_t trackID) {
  return (static_cast<std::int64_t>(netID) << 32) | static_cast<std::uint32_t>(trackID);
}
}  // namespace

void TRectModelSys::NoteTrackModel(TLayerRectModel* list, std::int32_t netID, std::int32_t trackID) {
  TRectModel* model = list->GetModel(list->GetCount() - 1);
  if (model == nullptr) return;
  if (TrackSink != nullptr) {
    TrackSink->emplace_back(TrackKey(netID, trackID), list->GetLayer(), model);
    return;
  }
  EnsureTrackModels();
  TrackModels[TrackKey(netID, trackID)].emplace_back(list->GetLayer(), model);
}

void TRectModelSys::EnsureTrackModels() {
  FinishAwaited();
  if (TrackModelsReady) return;
  TrackModelsReady = true;
  // The listed nets' blocks in the lists' order, as the walk would note them.
  const TNetClass* all = Nets != nullptr ? Nets->AllNets() : nullptr;
  if (all == nullptr) return;
  const std::int32_t skip =
      RoutedTrack != nullptr ? RoutedTrack->GetNetID() : (RoutedNet != nullptr ? RoutedNet->GetNetID() : -1);
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet* net = all->GetNet(i);
    if (net == nullptr || net->GetNetID() == skip) continue;
    const auto it = Blocks.find(net->GetNetID());
    if (it == Blocks.end()) continue;
    for (const auto& [key, layer, model] : it->second.Tracks) TrackModels[key].emplace_back(layer, model);
  }
}

TRectModelSys::TSignal TRectModelSys::CurrentSignal() const {
  TSignal now;
  if (Document != nullptr) now.Changes = Document->GetChangeCount();
  if (UndoLog != nullptr) now.Log = UndoLog->GetGeneration();
  return now;
}

void TRectModelSys::NoteRouteStart() {
  const TSignal now = CurrentSignal();
  StartClean = UndoLog != nullptr && SignalKnown && (now == Built || (ExplainedSet && now == Explained));
  if (StartClean) {
    // What the last own edit changed is noted in the dirty nets.
    Built = now;
    ExplainedSet = false;
  }
}

void TRectModelSys::NoteOwnEdit(const std::vector<std::int32_t>& netIDs) {
  Dirty.insert(netIDs.begin(), netIDs.end());
  if (!StartClean) return;
  Explained = CurrentSignal();
  ExplainedSet = true;
  StartClean = false;
}

std::array<std::int32_t, 7> TRectModelSys::CountsOf(const TSingleNet& net) {
  return {net.GetPadCount(),      net.GetTrackCount(),    net.GetShapeCount(1), net.GetShapeCount(2),
          net.GetShapeCount(3),   net.GetShapeCount(4),   net.GetShapeCount(5)};
}

std::uint64_t TRectModelSys::PourPrintOf(std::int32_t netID) const {
  const auto found = Pours->find(netID);
  if (found == Pours->end()) return 0;
  std::uint64_t print = 14695981039346656037ull;
  const auto mix = [&print](std::uint64_t v) { print = (print ^ v) * 1099511628211ull; };
  for (const TSmartCopper* pour : found->second) {
    mix(reinterpret_cast<std::uintptr_t>(pour));
    mix(static_cast<std::uint64_t>(pour->GetSmallCopperCount()));
    for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
      const TSmallCopper* piece = pour->GetSmallCopper(p);
      mix(reinterpret_cast<std::uintptr_t>(piece));
      mix(static_cast<std::uint64_t>(piece->GetLineCount()));
      if (piece->GetLineCount() > 0) {
        const TPoint first = piece->GetLine(0)->GetStartPoint();
        mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(first.X)) << 32) |
            static_cast<std::uint32_t>(first.Y));
      }
    }
  }
  return print;
}

bool TRectModelSys::BlockShows(const TNetBlock& block, const TSingleNet& net) const {
  return block.Counts == CountsOf(net) && block.PourPrint == PourPrintOf(net.GetNetID());
}

std::vector<std::int32_t> TRectModelSys::LayerCodes() const {
  std::vector<std::int32_t> codes;
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) codes.push_back(Obstacles.GetLayerByIndex(k)->GetLayer());
  return codes;
}

void TRectModelSys::StartBlock(TSingleNet* net, TNetBlock& block) const {
  block.Free();
  block.Net = net;
  block.NetID = net->GetNetID();
  block.Counts = CountsOf(*net);
  block.PourPrint = PourPrintOf(block.NetID);
}

void TRectModelSys::ModelNet(TSingleNet* net, TNetBlock& block, const std::shared_ptr<TRectModelStore>& store) {
  StartBlock(net, block);
  block.Store = store;
  // With a store the lists place their copies in it: the models stay where they
  // are made, and the lists only give them up.
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) Obstacles.GetLayerByIndex(k)->SetPlacer(store.get());
  TrackSink = &block.Tracks;
  AddNetObstacles(net, 1, 1, 1, 1);
  AddPoursOf(net);
  TrackSink = nullptr;
  std::size_t total = 0;
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k)
    total += static_cast<std::size_t>(Obstacles.GetLayerByIndex(k)->GetCount());
  auto& models = block.Models;
  models.reserve(total);
  block.Starts.reserve(static_cast<std::size_t>(Obstacles.GetLayerCount()) + 1);
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) {
    TLayerRectModel* list = Obstacles.GetLayerByIndex(k);
    list->SetPlacer(nullptr);
    block.Starts.push_back(static_cast<std::uint32_t>(models.size()));
    for (std::int32_t m = 0; m < list->GetCount(); ++m) {
      TRectModel* model = list->GetModel(m);
      model->SetKept(true);
      models.push_back(model);
    }
  }
  block.Starts.push_back(static_cast<std::uint32_t>(models.size()));
  Obstacles.ClearRefs();
}

void TRectModelSys::MakeLayerLists() {
  Areas.Clear();
  ForgetAreas();
  TrackModels.clear();
  TrackModelsReady = true;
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
  DropAwaiting();
  Blocks.clear();
  Dirty.clear();
  SignalKnown = ExplainedSet = StartClean = false;
}

void TRectModelSys::Build(TSingleNet* net, TTrack* track, const std::function<void()>& meanwhile) {
  Meanwhile = meanwhile;
  BuildNow(net, track);
  // Not run during the build (no survey): run now.
  const std::function<void()> left = std::move(Meanwhile);
  Meanwhile = nullptr;
  if (left) left();
}

void TRectModelSys::BuildNow(TSingleNet* net, TTrack* track) {
  RoutedNet = net;
  RoutedTrack = track;
  LastKeptAreas = false;
  std::vector<std::int32_t> clearances = ClearancesOf(RoutedNet);
  NewClearances = &clearances;
  Rebuild();
  NewClearances = nullptr;
  // The lists' swap kept the areas (every list as it was) or brought them up
  // to the lists (the net left out before listed, the one left out now taken
  // out): every model reaches the areas it would reach if laid anew.
  if (ListsUnchanged) {
    LastKeptAreas = true;
    return;
  }
  BuildAreas(Document != nullptr && RoutedNet != nullptr ? &clearances : nullptr);
}

std::vector<std::int32_t> TRectModelSys::ClearancesOf(const TSingleNet* routed) const {
  // As the areas ask it of each model's net (0 for the routed net's own).
  std::vector<std::int32_t> clearances;
  const TNetClass* all = Nets != nullptr ? Nets->AllNets() : nullptr;
  if (all == nullptr || Document == nullptr || routed == nullptr) return clearances;
  clearances.reserve(static_cast<std::size_t>(all->GetNetCount()));
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet* net = all->GetNet(i);
    clearances.push_back(net == nullptr || net->GetNetID() == routed->GetNetID()
                             ? 0
                             : Document->GetNetPairClearance(routed, net));
  }
  return clearances;
}

void TRectModelSys::BuildAreas(std::vector<std::int32_t>* clearances) {
  AreasFor.Laid = false;
  if (Document == nullptr) return;
  if (Awaiting && (clearances == nullptr || RoutedNet == nullptr)) {
    FinishAwaited();
    return;
  }
  if (Awaiting) {
    if (!AwaitAreasLaid) {
      AwaitClearances = *clearances;
      LayAwaitingAreas();
    }
    AwaitAreasLaid = false;
  } else if (WholeBuild)
    Areas.Build(Document, &Obstacles, RoutedNet, Document->GetBoardRect());
  else
    Areas.BuildWaiting(Document, &Obstacles, RoutedNet, Document->GetBoardRect());
  if (clearances == nullptr || RoutedNet == nullptr) return;
  AreasFor.Laid = true;
  AreasFor.Net = RoutedNet;
  AreasFor.NetID = RoutedNet->GetNetID();
  AreasFor.Work = Document->GetBoardRect();
  AreasFor.Clearances = std::move(*clearances);
}

void TRectModelSys::Rebuild() {
  // The routed net is left out by the route track's net id; without a route track
  // (or before it carries one) by the routed net's.
  const std::int32_t skip =
      RoutedTrack != nullptr ? RoutedTrack->GetNetID() : (RoutedNet != nullptr ? RoutedNet->GetNetID() : -1);
  const TNetClass* all = Nets != nullptr ? Nets->AllNets() : nullptr;
  ListsUnchanged = false;
  IndexPours();
  if (all != nullptr && SwapRoutedNet(*all, skip)) return;
  MakeLayerLists();
  AddBoardOutlines();
  if (all == nullptr) return;
  ListNets(*all, skip);
}

bool TRectModelSys::SwapRoutedNet(const TNetClass& all, std::int32_t skip) {
  if (!ListsIntact || UndoLog == nullptr || !SignalKnown) return false;
  const TSignal now = CurrentSignal();
  if (!(now == Built || (ExplainedSet && now == Explained)) || LayerCodes() != BlockLayers) return false;
  const std::int32_t count = all.GetNetCount();
  if (static_cast<std::size_t>(count) != ListedOrder.size()) return false;
  // Every net where it was; those whose kept models no longer show them are
  // modelled again, a few at most (more: the lists are made anew).
  constexpr std::size_t kMostPatched = 16;
  std::vector<std::int32_t> remodel;
  std::vector<TNetBlock*> blocks(static_cast<std::size_t>(count), nullptr);
  // Whether the net's models are in the lists now: all but the one left out before.
  std::vector<char> listed(static_cast<std::size_t>(count), 0);
  for (std::int32_t i = 0; i < count; ++i) {
    TSingleNet* net = all.GetNet(i);
    if (net != ListedOrder[static_cast<std::size_t>(i)]) return false;
    if (net == nullptr) continue;
    const auto it = Blocks.find(net->GetNetID());
    const bool kept = it != Blocks.end() && it->second.Net == net;
    listed[static_cast<std::size_t>(i)] = net->GetNetID() != ListedSkip ? 1 : 0;
    if (listed[static_cast<std::size_t>(i)] != 0 && !kept) return false;  // listed models of another net
    if (kept) blocks[static_cast<std::size_t>(i)] = &it->second;
    if (net->GetNetID() == skip) continue;
    if (!kept || !BlockShows(it->second, *net) || Dirty.count(net->GetNetID()) != 0) {
      remodel.push_back(i);
      if (remodel.size() > kMostPatched) return false;
    }
  }
  // The areas were laid for the lists as they stand and the routed net before;
  // they serve the routed net now when it keeps the same clearance from every
  // net listed either way (the working area and the grid the same).
  const TSingleNet* before = nullptr;
  std::int32_t beforeAt = -1, nowAt = -1;
  for (std::int32_t i = 0; i < count; ++i) {
    if (all.GetNet(i) != nullptr && all.GetNet(i)->GetNetID() == ListedSkip) before = all.GetNet(beforeAt = i);
    if (all.GetNet(i) != nullptr && all.GetNet(i)->GetNetID() == skip) nowAt = i;
  }
  bool areasServe = AreasFor.Laid && NewClearances != nullptr && Document != nullptr && RoutedNet != nullptr &&
                    AreasFor.Work == Document->GetBoardRect() && Areas.GetGridCount() == Obstacles.GetLayerCount() &&
                    AreasFor.Clearances.size() == NewClearances->size() && before != nullptr &&
                    AreasFor.Net == before && AreasFor.NetID == before->GetNetID();
  for (std::size_t i = 0; areasServe && i < NewClearances->size(); ++i)
    areasServe = static_cast<std::int32_t>(i) == beforeAt || static_cast<std::int32_t>(i) == nowAt ||
                 AreasFor.Clearances[i] == (*NewClearances)[i];
  if (skip == ListedSkip && remodel.empty()) {
    // Every list stays as it is, and so may the areas.
    Query.ClearRefs();
    Built = now;
    ExplainedSet = false;
    StartClean = true;
    LastModelled = 0;
    ListsUnchanged = areasServe;
    if (areasServe) AreasFor.Clearances = *NewClearances;
    return true;
  }
  // The lists serve the build now (the areas too when kept).
  const auto swappedLists = [&](bool areasKept) {
    ListsUnchanged = areasKept;
    Built = now;
    ExplainedSet = false;
    StartClean = true;
    ListedSkip = skip;
    LastModelled = static_cast<std::int32_t>(remodel.size());
    return true;
  };
  // Nets still awaiting their models: the two nets swapped in the areas when
  // the areas serve and no area the net listed again reaches was read, else
  // listed anew (most of them await again).
  if (Awaiting) {
    const bool swapped = areasServe && nowAt >= 0 && beforeAt >= 0 && beforeAt != nowAt && skip != 0 &&
                         ListedSkip != 0 && (remodel.empty() || (remodel.size() == 1 && remodel.front() == beforeAt)) &&
                         SwapAwaiting(all, beforeAt, nowAt);
    if (!swapped) return false;
    Query.ClearRefs();
    return swappedLists(true);
  }
  // The areas are brought up to the swap of two nets when nothing else changes
  // (a net modelled again is the one left out before, which no area lists);
  // the net 0's models can equal the outlines', whose order the areas keep apart.
  areasServe = areasServe && nowAt >= 0 && beforeAt != nowAt && skip != 0 && ListedSkip != 0 &&
               (remodel.empty() || (remodel.size() == 1 && remodel.front() == beforeAt));
  for (std::int32_t k = 0; areasServe && k < Obstacles.GetLayerCount(); ++k) {
    const TLayerSplitAreaModel* grid = Areas.GetGrid(k);
    areasServe = grid != nullptr && grid->GetLayer() == Obstacles.GetLayerByIndex(k)->GetLayer();
  }
  // Nothing but the lists may refer to a model that goes.
  Query.ClearRefs();
  if (!areasServe) {
    Areas.Clear();
    ForgetAreas();
  }
  TrackModels.clear();
  TrackModelsReady = false;
  // The place of net i's models in each layer's list as it stands.
  const auto place = [&](std::int32_t i, std::size_t layer) {
    std::size_t at = OutlineCounts[layer];
    for (std::int32_t j = 0; j < i; ++j)
      if (listed[static_cast<std::size_t>(j)] != 0) at += blocks[static_cast<std::size_t>(j)]->Layer(layer).size();
    return at;
  };
  const auto takeOut = [&](std::int32_t i) {
    if (listed[static_cast<std::size_t>(i)] == 0) return;
    const TNetBlock& block = *blocks[static_cast<std::size_t>(i)];
    for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) {
      const auto layer = static_cast<std::size_t>(k);
      Obstacles.GetLayerByIndex(k)->Erase(place(i, layer), block.Layer(layer).size());
    }
    listed[static_cast<std::size_t>(i)] = 0;
  };
  const auto putIn = [&](std::int32_t i) {
    const TNetBlock& block = *blocks[static_cast<std::size_t>(i)];
    for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) {
      const auto layer = static_cast<std::size_t>(k);
      Obstacles.GetLayerByIndex(k)->Insert(place(i, layer), block.Layer(layer));
    }
    listed[static_cast<std::size_t>(i)] = 1;
  };
  // Out first: the net left out now and the nets modelled again (their old
  // models, which go with their blocks).
  for (std::int32_t i = 0; i < count; ++i)
    if (all.GetNet(i) != nullptr && all.GetNet(i)->GetNetID() == skip) takeOut(i);
  for (const std::int32_t i : remodel) takeOut(i);
  TRectModelSys scratch;
  scratch.Layers = Layers;
  scratch.Pours = Pours;
  scratch.MakeLayerLists();
  for (const std::int32_t i : remodel) {
    TSingleNet* net = all.GetNet(i);
    TNetBlock& block = Blocks[net->GetNetID()];
    scratch.ModelNet(net, block);
    Dirty.erase(net->GetNetID());
    blocks[static_cast<std::size_t>(i)] = &block;
  }
  // Then in, in the nets' order: every net but the one left out now.
  for (std::int32_t i = 0; i < count; ++i) {
    const TSingleNet* net = all.GetNet(i);
    if (net != nullptr && net->GetNetID() != skip && listed[static_cast<std::size_t>(i)] == 0) putIn(i);
  }
  if (areasServe) areasServe = PatchAreas(*blocks[static_cast<std::size_t>(beforeAt)],
                                          *blocks[static_cast<std::size_t>(nowAt)], beforeAt, nowAt, all);
  return swappedLists(areasServe);
}

bool TRectModelSys::SwapAwaiting(const TNetClass& all, std::int32_t inAt, std::int32_t outAt) {
  const auto in = static_cast<std::size_t>(inAt), out = static_cast<std::size_t>(outAt);
  TSingleNet* inNet = all.GetNet(inAt);
  const auto outBlock = Blocks.find(all.GetNet(outAt)->GetNetID());
  if (in >= AwaitBlocks.size() || out >= AwaitBlocks.size() || AwaitBlocks[out] == nullptr ||
      outBlock == Blocks.end() || &outBlock->second != AwaitBlocks[out])
    return false;
  const TNetBlock& leaving = *AwaitBlocks[out];
  // The net listed again is surveyed as it is now.
  TNetBlock& entering = Blocks[inNet->GetNetID()];
  if (!entering.Surveyed || entering.Net != inNet || !BlockShows(entering, *inNet) ||
      Dirty.count(inNet->GetNetID()) != 0)
    SurveyNet(inNet, entering);
  Dirty.erase(inNet->GetNetID());
  if (entering.Net != inNet) return false;
  const TRect work = Document->GetBoardRect();
  const std::int32_t inClearance = (*NewClearances)[in];
  const std::int32_t outClearance = AreasFor.Clearances[out];
  const auto layers = static_cast<std::size_t>(Obstacles.GetLayerCount());
  std::vector<std::int32_t> counts = AwaitCounts;
  for (std::size_t k = 0; k < layers; ++k) {
    counts[k] += entering.LayerCounts[k];
    counts[k] -= leaving.Surveyed ? leaving.LayerCounts[k] : static_cast<std::int32_t>(leaving.Layer(k).size());
    const TLayerSplitAreaModel* grid = Areas.GetGrid(static_cast<std::int32_t>(k));
    // The grid laid as before, and no area that must await the net read already.
    if (!grid->LaysSameGrid(counts[k], work) ||
        (entering.LayerCounts[k] > 0 && grid->ReachesRead(entering.Box, inClearance)))
      return false;
  }
  for (std::size_t k = 0; k < layers; ++k) {
    TLayerSplitAreaModel& grid = *Areas.GetGrid(static_cast<std::int32_t>(k));
    if (!leaving.Surveyed)
      for (const TRectModel* model : leaving.Layer(k))
        for (TSplitAreaModel* area : grid.AreasReached(model, outClearance)) area->Remove(model);
    if (entering.LayerCounts[k] > 0) grid.Await(this, entering.Box, inClearance, inAt);
  }
  // The net left out now awaits no more (its places in the areas are passed over).
  AwaitNets[out] = nullptr;
  AwaitBlocks[out] = nullptr;
  AwaitNets[in] = inNet;
  AwaitBlocks[in] = &entering;
  AwaitCounts = std::move(counts);
  AwaitClearances = *NewClearances;
  AreasFor.Net = RoutedNet;
  AreasFor.NetID = RoutedNet->GetNetID();
  AreasFor.Clearances = *NewClearances;
  return true;
}

bool TRectModelSys::PatchAreas(const TNetBlock& in, const TNetBlock& out, std::int32_t inAt, std::int32_t outAt,
                               const TNetClass& all) {
  const TRect work = Document->GetBoardRect();
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k)
    if (!Areas.GetGrid(k)->LaysSameGrid(Obstacles.GetLayerByIndex(k)->GetCount(), work)) {
      Areas.Clear();
      ForgetAreas();
      return false;
    }
  // A model's place in the lists' order: the outlines first, then the nets'
  // kept models in the nets' order.
  if (NetPlaces.empty())
    for (std::int32_t i = 0; i < all.GetNetCount(); ++i) NetPlaces.emplace(all.GetNet(i), i);
  const auto place = [this](const TRectModel* model) {
    if (!model->GetKept()) return -1;
    const auto found = NetPlaces.find(model->GetOwner());
    return found != NetPlaces.end() ? found->second : -1;
  };
  const std::int32_t outClearance = AreasFor.Clearances[static_cast<std::size_t>(outAt)];
  const std::int32_t inClearance = (*NewClearances)[static_cast<std::size_t>(inAt)];
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) {
    TLayerSplitAreaModel& grid = *Areas.GetGrid(k);
    const auto layer = static_cast<std::size_t>(k);
    for (const TRectModel* model : out.Layer(layer))
      for (TSplitAreaModel* area : grid.AreasReached(model, outClearance)) area->Remove(model);
    // The net's models by area, in their order.
    std::vector<std::pair<TSplitAreaModel*, std::vector<TRectModel*>>> runs;
    for (TRectModel* model : in.Layer(layer))
      for (TSplitAreaModel* area : grid.AreasReached(model, inClearance)) {
        auto run = std::find_if(runs.begin(), runs.end(), [area](const auto& r) { return r.first == area; });
        if (run == runs.end()) run = runs.insert(runs.end(), {area, {}});
        run->second.push_back(model);
      }
    for (auto& [area, models] : runs) area->InsertRun(models, inClearance, inAt, place);
  }
  AreasFor.Net = RoutedNet;
  AreasFor.NetID = RoutedNet->GetNetID();
  AreasFor.Clearances = *NewClearances;
  return true;
}

void TRectModelSys::ListNets(const TNetClass& all, std::int32_t skip) {
  const TSignal now = CurrentSignal();
  const std::vector<std::int32_t> layers = LayerCodes();
  const bool keep = UndoLog != nullptr && SignalKnown && layers == BlockLayers &&
                    (now == Built || (ExplainedSet && now == Explained));
  DropAwaiting();
  if (!keep) {
    Blocks.clear();
    Dirty.clear();
  }
  // The models show the board as it is now: the edit that follows (the
  // route just started) can be accounted for at its end.
  Built = now;
  SignalKnown = true;
  ExplainedSet = false;
  StartClean = UndoLog != nullptr;
  BlockLayers = layers;
  // The nets to model: those without a block, changed or noted dirty; the nets
  // only surveyed before are modelled unless they may await again.
  const std::int32_t count = all.GetNetCount();
  std::vector<TSingleNet*> todo;
  std::vector<TSingleNet*> surveyed;
  // Each listed net's block by place, as far as known here (the kept ones).
  std::vector<TNetBlock*> places(static_cast<std::size_t>(count), nullptr);
  std::vector<std::size_t> todoAt;
  for (std::int32_t i = 0; i < count; ++i) {
    TSingleNet* net = all.GetNet(i);
    if (net == nullptr || net->GetNetID() == skip) continue;
    const auto it = Blocks.find(net->GetNetID());
    if (it == Blocks.end() || it->second.Net != net || !BlockShows(it->second, *net) ||
        Dirty.count(net->GetNetID()) != 0) {
      todo.push_back(net);
      todoAt.push_back(static_cast<std::size_t>(i));
      continue;
    }
    places[static_cast<std::size_t>(i)] = &it->second;
    if (it->second.Surveyed) surveyed.push_back(net);
  }
  LastModelled = static_cast<std::int32_t>(todo.size());
  const bool await = !WholeBuild && NewClearances != nullptr && RoutedNet != nullptr && Document != nullptr &&
                     todo.size() + surveyed.size() >= AwaitFrom;
  if (await) {
    bool listed = false;
    SurveyNets(todo, [&](const std::vector<TNetBlock*>& made) {
      for (std::size_t j = 0; j < todo.size(); ++j) places[todoAt[j]] = made[j];
      listed = ListAwaiting(all, skip, places);
      // The areas are laid on the survey's side too; the build keeps them.
      if (listed) {
        AwaitClearances = *NewClearances;
        LayAwaitingAreas();
        AwaitAreasLaid = true;
      }
    });
    if (listed) return;
    // Nets that cannot await (see ListAwaiting): every net modelled after all.
    todo.clear();
    for (std::int32_t i = 0; i < count; ++i) {
      TSingleNet* net = all.GetNet(i);
      if (net == nullptr || net->GetNetID() == skip) continue;
      const auto it = Blocks.find(net->GetNetID());
      if (it != Blocks.end() && it->second.Surveyed) todo.push_back(net);
    }
  } else {
    todo.insert(todo.end(), surveyed.begin(), surveyed.end());
  }
  ModelNets(todo);
  ListBlocks(all, skip);
}

void TRectModelSys::SurveyNets(const std::vector<TSingleNet*>& todo,
                               const std::function<void(const std::vector<TNetBlock*>&)>& then) {
  std::function<void()> meanwhile = std::move(Meanwhile);
  Meanwhile = nullptr;
  // The slots are taken on the calling thread: its heap has room for them at hand.
  const std::vector<TNetBlock*> made = TakeSlots(todo);
  const auto survey = [&](std::size_t spare) {
    ModelInto(todo, made, true, spare);
    then(made);
  };
  if (!meanwhile) {
    survey(0);
    return;
  }
  // The survey, its threads' start and what follows on a thread of its own; the
  // calling thread does the waiting work (a core left to it) and then waits.
  std::exception_ptr failed;
  std::thread surveyor;
  try {
    surveyor = std::thread([&] {
      try {
        survey(1);
      } catch (...) {
        failed = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    meanwhile();
    survey(0);
    return;
  }
  struct TJoin {
    std::thread& Thread;
    ~TJoin() { Thread.join(); }
  };
  {
    const TJoin join{surveyor};
    meanwhile();
  }
  if (failed) std::rethrow_exception(failed);
}

std::vector<TRectModelSys::TNetBlock*> TRectModelSys::TakeSlots(const std::vector<TSingleNet*>& todo) {
  // Each net's block is made in its own slot, taken here: the slots stay where
  // they are while the slices run (nothing is added to the map then). A net id
  // listed twice gets the block of the later net, as when that block replaced
  // the earlier one's.
  Blocks.reserve(Blocks.size() + todo.size());
  std::vector<TNetBlock*> slots(todo.size(), nullptr);
  constexpr std::int32_t kTaken = INT32_MIN;  // a slot's net id until its net is modelled into it
  for (std::size_t i = todo.size(); i-- > 0;) {
    TNetBlock& slot = Blocks[todo[i]->GetNetID()];
    if (slot.NetID == kTaken) continue;
    slot.NetID = kTaken;
    slots[i] = &slot;
  }
  return slots;
}

void TRectModelSys::ModelNets(const std::vector<TSingleNet*>& todo) { ModelInto(todo, TakeSlots(todo), false, 0); }

void TRectModelSys::ModelInto(const std::vector<TSingleNet*>& todo, const std::vector<TNetBlock*>& slots, bool survey,
                              std::size_t spare) {
  // Many nets are modelled in slices side by side (the board is only read), each
  // slice into lists of its own; a survey only reads.
  if (survey) {
    LayerIndex.clear();
    for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) {
      const std::int32_t code = Obstacles.GetLayerByIndex(k)->GetLayer();
      if (code < 0) continue;
      if (static_cast<std::size_t>(code) >= LayerIndex.size()) LayerIndex.resize(static_cast<std::size_t>(code) + 1, -1);
      LayerIndex[static_cast<std::size_t>(code)] = k;
    }
  }
  constexpr std::size_t kNetsPerThread = 2048;
  const std::size_t most = std::clamp<std::size_t>(ParallelWorkers(todo.size(), 0), spare + 1, 8 + spare) - spare;
  const auto threads = static_cast<std::size_t>(std::clamp<std::size_t>(todo.size() / kNetsPerThread, 1, most));
  std::vector<TPadSurveys> padSurveys(survey ? threads : 0);
  std::vector<std::unique_ptr<TRectModelSys>> slices;
  for (std::size_t t = 0; t < threads && !survey; ++t) {
    slices.push_back(std::make_unique<TRectModelSys>());
    slices.back()->Layers = Layers;
    slices.back()->Pours = Pours;
    slices.back()->MakeLayerLists();
  }
  // Each worker places its models in a store of its own when there are many;
  // a few nets modelled again keep theirs one by one.
  constexpr std::size_t kStoredFrom = 256;
  std::vector<std::shared_ptr<TRectModelStore>> stores(threads);
  if (todo.size() >= kStoredFrom && !survey)
    for (auto& store : stores) store = std::make_shared<TRectModelStore>();
  // The nets go in runs that each worker takes as it finishes one: a worker
  // held up (a busy machine) leaves its share to the others.
  constexpr std::size_t kNetsPerRun = 256;
  const std::size_t runs = (todo.size() + kNetsPerRun - 1) / kNetsPerRun;
  const auto modelRun = [&](std::size_t run, std::size_t worker) {
    const std::size_t to = std::min(todo.size(), (run + 1) * kNetsPerRun);
    for (std::size_t i = run * kNetsPerRun; i < to; ++i) {
      if (slots[i] == nullptr) continue;
      if (survey)
        SurveyNet(todo[i], *slots[i], &padSurveys[worker]);
      else
        slices[worker]->ModelNet(todo[i], *slots[i], stores[worker]);
    }
  };
  if (threads == 1)
    for (std::size_t run = 0; run < runs; ++run) modelRun(run, 0);
  else
    RunInParallel(runs, static_cast<unsigned>(threads),
                  [&](std::size_t run, unsigned worker) { modelRun(run, worker); });
  for (TSingleNet* net : todo) Dirty.erase(net->GetNetID());
}

void TRectModelSys::ListBlocks(const TNetClass& all, std::int32_t skip) {
  const std::int32_t count = all.GetNetCount();
  // Every listed net's models in the nets' order, each list sized once.
  std::vector<const TNetBlock*> listed;
  listed.reserve(static_cast<std::size_t>(count));
  std::vector<std::size_t> sizes(static_cast<std::size_t>(Obstacles.GetLayerCount()), 0);
  for (std::int32_t i = 0; i < count; ++i) {
    const TSingleNet* net = all.GetNet(i);
    if (net == nullptr || net->GetNetID() == skip) continue;
    listed.push_back(&Blocks.find(net->GetNetID())->second);
    for (std::size_t k = 0; k < sizes.size(); ++k) sizes[k] += listed.back()->Layer(k).size();
  }
  OutlineCounts.clear();
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) {
    TLayerRectModel* list = Obstacles.GetLayerByIndex(k);
    OutlineCounts.push_back(static_cast<std::size_t>(list->GetCount()));
    list->Reserve(static_cast<std::size_t>(list->GetCount()) + sizes[static_cast<std::size_t>(k)]);
    for (const TNetBlock* block : listed) list->AddRefs(block->Layer(static_cast<std::size_t>(k)));
  }
  NoteListed(all, skip);
}

void TRectModelSys::NoteListed(const TNetClass& all, std::int32_t skip) {
  TrackModelsReady = false;
  ListedSkip = skip;
  NetPlaces.clear();
  ListedOrder.clear();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i) ListedOrder.push_back(all.GetNet(i));
  ListsIntact = true;
}

void TRectModelSys::DropAwaiting() {
  Awaiting = false;
  AwaitAreasLaid = false;
  AwaitNets.clear();
  AwaitBlocks.clear();
  AwaitCounts.clear();
}

bool TRectModelSys::ListAwaiting(const TNetClass& all, std::int32_t skip, const std::vector<TNetBlock*>& places) {
  const std::int32_t count = all.GetNetCount();
  const auto layers = static_cast<std::size_t>(Obstacles.GetLayerCount());
  std::vector<TSingleNet*> nets(static_cast<std::size_t>(count), nullptr);
  std::vector<TNetBlock*> blocks(static_cast<std::size_t>(count), nullptr);
  AwaitCounts.assign(layers, 0);
  for (std::size_t k = 0; k < layers; ++k) AwaitCounts[k] = Obstacles.GetLayerByIndex(static_cast<std::int32_t>(k))->GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    TSingleNet* net = all.GetNet(i);
    if (net == nullptr || net->GetNetID() == skip) continue;
    TNetBlock* block = places[static_cast<std::size_t>(i)];
    // A net id listed twice lists one block at two places: such lists are made whole.
    if (block == nullptr || block->Net != net) return false;
    nets[static_cast<std::size_t>(i)] = net;
    blocks[static_cast<std::size_t>(i)] = block;
    for (std::size_t k = 0; k < layers; ++k)
      AwaitCounts[k] += block->Surveyed ? block->LayerCounts[k] : static_cast<std::int32_t>(block->Layer(k).size());
  }
  AwaitNets = std::move(nets);
  AwaitBlocks = std::move(blocks);
  OutlineCounts.clear();
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k)
    OutlineCounts.push_back(static_cast<std::size_t>(Obstacles.GetLayerByIndex(k)->GetCount()));
  NoteListed(all, skip);
  Awaiting = true;
  return true;
}

namespace {
// A model's place in its layer's list: the outlines first, then net by net in
// the nets' order, each net's models in their order.
std::uint64_t AwaitKey(std::size_t place, std::size_t index) {
  return (static_cast<std::uint64_t>(place + 1) << 32) | static_cast<std::uint32_t>(index);
}
}  // namespace

void TRectModelSys::LayAwaitingAreas() {
  Areas.Clear();
  const TRect work = Document->GetBoardRect();
  // Every grid laid with the outlines first, then the nets in order, each net
  // read once for every layer.
  std::vector<TLayerSplitAreaModel*> grids;
  for (std::int32_t k = 0; k < Obstacles.GetLayerCount(); ++k) {
    TLayerSplitAreaModel& grid = Areas.AddGrid();
    const bool laid = grid.LayWaiting(Document, Obstacles.GetLayerByIndex(k), RoutedNet, work,
                                      AwaitCounts[static_cast<std::size_t>(k)]);
    grids.push_back(laid ? &grid : nullptr);
  }
  for (std::size_t i = 0; i < AwaitBlocks.size(); ++i) {
    const TNetBlock* block = AwaitBlocks[i];
    if (block == nullptr) continue;
    const std::int32_t c = AwaitClearances[i];
    for (std::size_t layer = 0; layer < grids.size(); ++layer) {
      if (grids[layer] == nullptr) continue;
      if (block->Surveyed) {
        if (block->LayerCounts[layer] > 0) grids[layer]->Await(this, block->Box, c, static_cast<std::int32_t>(i));
        continue;
      }
      const std::span<TRectModel* const> models = block->Layer(layer);
      for (std::size_t j = 0; j < models.size(); ++j) grids[layer]->AddPlaced(models[j], c, AwaitKey(i, j));
    }
  }
}

void TRectModelSys::ModelAwaitedNets(const std::vector<std::int32_t>& places) {
  for (const std::int32_t at : places) {
    const auto i = static_cast<std::size_t>(at);
    if (!Awaiting || i >= AwaitBlocks.size() || AwaitBlocks[i] == nullptr || !AwaitBlocks[i]->Surveyed) continue;
    TNetBlock& block = *AwaitBlocks[i];
    if (AwaitScratch == nullptr) {
      AwaitScratch = std::make_unique<TRectModelSys>();
      AwaitScratch->Layers = Layers;
    }
    // The scratch lists follow the layers and the pours of this build.
    AwaitScratch->Pours = Pours;
    if (AwaitScratch->LayerCodes() != BlockLayers) AwaitScratch->MakeLayerLists();
    if (AwaitStore == nullptr) AwaitStore = std::make_shared<TRectModelStore>();
#ifndef NDEBUG
    const TRect box = block.Box;
    const std::vector<std::int32_t> counts = block.LayerCounts;
#endif
    AwaitScratch->ModelNet(AwaitNets[i], block, AwaitStore);
    // The survey promised what the areas awaited: no model beyond the box.
    assert(MatchesSurvey(block, box, counts));
    const std::int32_t c = AwaitClearances[i];
    for (std::int32_t k = 0; k < Areas.GetGridCount(); ++k) {
      const std::span<TRectModel* const> models = block.Layer(static_cast<std::size_t>(k));
      for (std::size_t j = 0; j < models.size(); ++j) Areas.GetGrid(k)->AddPlaced(models[j], c, AwaitKey(i, j));
    }
  }
}

bool TRectModelSys::MatchesSurvey(const TNetBlock& block, const TRect& box, const std::vector<std::int32_t>& counts) {
  if (block.Starts.size() != counts.size() + 1) return false;
  for (std::size_t k = 0; k < counts.size(); ++k)
    if (block.Layer(k).size() != static_cast<std::size_t>(counts[k])) return false;
  for (const TRectModel* model : block.Models) {
    const TRect& b = model->GetBoundBox();
    if (std::min(b.Left, b.Right) < box.Left || std::max(b.Left, b.Right) > box.Right ||
        std::max(b.Top, b.Bottom) > box.Top || std::min(b.Top, b.Bottom) < box.Bottom)
      return false;
  }
  return true;
}

void TRectModelSys::FinishAwaited() {
  if (!Awaiting) return;
  const TNetClass* all = Nets != nullptr ? Nets->AllNets() : nullptr;
  std::vector<TSingleNet*> todo;
  for (std::size_t i = 0; i < AwaitBlocks.size(); ++i)
    if (AwaitBlocks[i] != nullptr && AwaitBlocks[i]->Surveyed) todo.push_back(AwaitNets[i]);
  const std::int32_t skip = ListedSkip;
  std::vector<std::int32_t> clearances = AwaitClearances;
  DropAwaiting();
  Query.ClearRefs();
  MakeLayerLists();
  AddBoardOutlines();
  if (all == nullptr) return;
  // The nets still awaited were surveyed as the board stood at the build and
  // are as they were: the router changes only nets it has read.
  ModelNets(todo);
  ListBlocks(*all, skip);
  BuildAreas(&clearances);
}

void TRectModelSys::SurveyNet(TSingleNet* net, TNetBlock& block, TPadSurveys* padSurveys) const {
  StartBlock(net, block);
  block.Surveyed = true;
  const auto layers = static_cast<std::size_t>(Obstacles.GetLayerCount());
  block.Starts.assign(layers + 1, 0);
  block.LayerCounts.assign(layers, 0);
  // The bounds are taken wide by a few units: the models round half widths and
  // turned corners.
  constexpr std::int64_t kSlack = 4;
  std::int64_t left = INT64_MAX, right = INT64_MIN, top = INT64_MIN, bottom = INT64_MAX;
  const auto take = [&](std::int64_t x, std::int64_t y, std::int64_t d) {
    d = std::abs(d) + kSlack;
    left = std::min(left, x - d);
    right = std::max(right, x + d);
    bottom = std::min(bottom, y - d);
    top = std::max(top, y + d);
  };
  const auto takePoint = [&](TPoint p, std::int64_t d) { take(p.X, p.Y, d); };
  const auto takeBox = [&](const TRect& b) {
    take(std::min(b.Left, b.Right), std::min(b.Top, b.Bottom), 0);
    take(std::max(b.Left, b.Right), std::max(b.Top, b.Bottom), 0);
  };
  const auto indexOf = [&](std::int32_t code) {
    return code >= 0 && static_cast<std::size_t>(code) < LayerIndex.size() ? LayerIndex[static_cast<std::size_t>(code)]
                                                                            : -1;
  };
  const auto count = [&](std::int32_t code, std::int32_t n = 1) {
    const std::int32_t k = indexOf(code);
    if (k < 0) return false;
    block.LayerCounts[static_cast<std::size_t>(k)] += n;
    return true;
  };
  const auto half = [](std::int32_t width) { return static_cast<std::int64_t>(std::abs(width)) / 2 + 1; };
  // An arc within its circle's box, its ends taken too.
  const auto takeArc = [&](TPoint centre, std::int32_t radius, TPoint start, TPoint end, std::int64_t d) {
    takePoint(centre, std::abs(static_cast<std::int64_t>(radius)) + d);
    takePoint(start, d);
    takePoint(end, d);
  };
  // As AddNetObstacles, AddPad, AddTrack, AddVia and AddPoursOf make them.
  for (std::int32_t i = 0; i < net->GetShapeCount(1); ++i)
    if (const TPCBLine* s = net->GetLine(i); s != nullptr && count(s->GetLayer())) {
      takePoint({s->GetX1(), s->GetY1()}, half(s->GetWidth()));
      takePoint({s->GetX2(), s->GetY2()}, half(s->GetWidth()));
    }
  for (std::int32_t i = 0; i < net->GetShapeCount(2); ++i)
    if (const TPCBArc* s = net->GetArc(i); s != nullptr && count(s->GetLayer())) takeBox(s->GetBox());
  for (std::int32_t i = 0; i < net->GetShapeCount(3); ++i)
    if (const TPCBCircle* s = net->GetCircle(i); s != nullptr && count(s->GetLayer())) takeBox(s->GetBox());
  for (std::int32_t i = 0; i < net->GetShapeCount(4); ++i)
    if (const TPCBRectangle* s = net->GetRectangle(i); s != nullptr && count(s->GetLayer())) {
      // Turned about its centre: within the circle through its corners.
      const TPoint a = s->GetCorner1();
      const TPoint b = s->GetCorner2();
      const double diagonal = std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
      take((static_cast<std::int64_t>(a.X) + b.X) / 2, (static_cast<std::int64_t>(a.Y) + b.Y) / 2,
           static_cast<std::int64_t>(diagonal / 2) + 2);
      takeBox(s->GetBox());
    }
  for (std::int32_t i = 0; i < net->GetShapeCount(5); ++i)
    if (const TPCBPolygon* s = net->GetPolygon(i); s != nullptr && s->GetPoints().size() >= 2 &&
                                                   count(s->GetLayer(), static_cast<std::int32_t>(s->GetPoints().size())))
      for (const TPoint& p : s->GetPoints()) takePoint(p, 1);
  const auto panReach = [](const TPan& shape) {
    return (std::abs(static_cast<std::int64_t>(shape.GetXSize())) + std::abs(static_cast<std::int64_t>(shape.GetYSize()))) / 2 + 1;
  };
  for (std::int32_t i = 0; i < net->GetPadCount(); ++i) {
    const TElecPad* pad = net->GetPad(i);
    if (pad == nullptr) continue;
    // The layers with a shape and the shapes' reach are the footprint pad's on
    // the pad's side, shared by every placed copy of the footprint.
    TPadSurvey* known = nullptr;
    const auto key = std::make_pair(static_cast<const void*>(pad->GetPad()), pad->GetSide());
    if (padSurveys != nullptr && layers <= 64) {
      const auto [it, added] = padSurveys->try_emplace(key);
      known = &it->second;
      if (!added) {
        for (std::uint64_t mask = known->Layers; mask != 0; mask &= mask - 1)
          ++block.LayerCounts[static_cast<std::size_t>(std::countr_zero(mask))];
        if (known->Reach >= 0)
          takePoint(pad->GetPosition(), known->Reach + std::abs(static_cast<std::int64_t>(pad->GetOffsetX())) +
                                            std::abs(static_cast<std::int64_t>(pad->GetOffsetY())));
        continue;
      }
    }
    std::int64_t reach = -1;
    std::uint64_t mask = 0;
    for (std::size_t k = 0; k < layers; ++k) {
      const TPan* shape = pad->GetLayerPan(Obstacles.GetLayerByIndex(static_cast<std::int32_t>(k))->GetLayer());
      if (shape == nullptr || (shape->GetXSize() == 0 && shape->GetYSize() == 0)) continue;
      ++block.LayerCounts[k];
      if (k < 64) mask |= std::uint64_t{1} << k;
      reach = std::max(reach, panReach(*shape));
    }
    if (known != nullptr) *known = {mask, reach};
    // Offset, flipped and turned about the pad's centre: within the offset and
    // the shape's half diagonal.
    if (reach >= 0)
      takePoint(pad->GetPosition(), reach + std::abs(static_cast<std::int64_t>(pad->GetOffsetX())) +
                                        std::abs(static_cast<std::int64_t>(pad->GetOffsetY())));
  }
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
    const TTrack* track = net->GetTrack(t);
    if (track == nullptr) continue;
    for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
      const TTrackSeg* seg = track->GetSeg(i);
      if (!count(seg->GetLayer())) continue;
      const std::int64_t d = half(seg->GetWidth());
      if (seg->GetIsArc() == 1)
        takeArc(seg->GetArcCenter(), seg->GetRadius(), seg->GetStartPoint(), seg->GetEndPoint(), d);
      else {
        takePoint(seg->GetStartPoint(), d);
        takePoint(seg->GetEndPoint(), d);
      }
    }
    for (std::int32_t i = 0; i < track->GetViaCount(); ++i) {
      const TElecVia* via = track->GetVia(i);
      if (via == nullptr) continue;
      std::int64_t reach = -1;
      for (std::size_t k = 0; k < layers; ++k) {
        const TPan* shape = via->GetLayerPan(Obstacles.GetLayerByIndex(static_cast<std::int32_t>(k))->GetLayer());
        if (shape == nullptr || shape->GetXSize() == 0 || shape->GetYSize() == 0) continue;
        ++block.LayerCounts[k];
        reach = std::max(reach, panReach(*shape));
      }
      if (reach >= 0) takePoint(via->GetPosition(), reach);
    }
  }
  if (const auto found = Pours->find(block.NetID); found != Pours->end())
    for (const TSmartCopper* pour : found->second) {
      if (indexOf(pour->GetLayer()) < 0) continue;
      for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
        const TSmallCopper& piece = *pour->GetSmallCopper(p);
        count(pour->GetLayer(), piece.GetLineCount());
        const std::int64_t d = half(piece.GetLineWidth());
        for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
          const TBasicLine* element = piece.GetLine(e);
          if (element == nullptr) {
            takeBox(TRectModel{}.GetBoundBox());
          } else if (element->GetIsArc() == 1) {
            takeArc(element->GetCenterPoint(), element->GetRadius(), element->GetStartPoint(), element->GetEndPoint(), d);
          } else {
            takePoint(element->GetStartPoint(), d);
            takePoint(element->GetEndPoint(), d);
          }
        }
      }
    }
  const auto clampCoord = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  block.Box = left > right ? TRect{0, 0, 0, 0}
                           : TRect{clampCoord(left), clampCoord(top), clampCoord(right), clampCoord(bottom)};
}

void TRectModelSys::IndexPours() {
  PoursByNet.clear();
  if (Document == nullptr) return;
  const TSmartCopperSystem& pours = Document->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    if (const TSmartCopper* pour = pours.GetSmartCopper(i); pour != nullptr)
      PoursByNet[pour->GetNetId()].push_back(pour);
}

void TRectModelSys::AddPoursOf(TSingleNet* net) {
  const auto found = Pours->find(net->GetNetID());
  if (found == Pours->end()) return;
  for (const TSmartCopper* pour : found->second) {
    TLayerRectModel* list = Obstacles.FindLayer(pour->GetLayer());
    if (list == nullptr) continue;
    for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
      const TSmallCopper& piece = *pour->GetSmallCopper(p);
      for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
        TRectModel model;
        model.SetFromPourElement(piece.GetLine(e), piece.GetLineWidth(), net);
        list->AddCopy(&model);
      }
    }
  }
}

void TRectModelSys::AddBoardOutlines() {
  ListsIntact = false;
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
  ListsIntact = false;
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
  ListsIntact = false;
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
  ListsIntact = false;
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
  ListsIntact = false;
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
  FinishAwaited();
  Query.ClearRefs();
  ListsIntact = false;
  ForgetAreas();
  EnsureTrackModels();
  // The net's kept models no longer show it as it is.
  Dirty.insert(netID);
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
