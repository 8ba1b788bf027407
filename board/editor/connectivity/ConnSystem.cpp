#include "board/editor/connectivity/ConnSystem.h"

#include <algorithm>

#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoxIndex.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PlaneRules.h"

namespace board {

namespace {

constexpr std::uint8_t kPolygonConnectLink = 16;
constexpr std::uint8_t kInternalPlaneType = 3;
constexpr std::uint8_t kSplitPlaneType = 4;

}  // namespace

// ---- the group list ----

TConnectGroup* TBasConnSys::GetGroup(std::int32_t index) const {
  if (index < 0 || index >= GetGroupCount()) return nullptr;
  return Groups[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<TConnectGroup> TBasConnSys::TakeAt(std::int32_t index) {
  auto group = std::move(Groups[static_cast<std::size_t>(index)]);
  Groups.erase(Groups.begin() + index);
  return group;
}

template <class Test>
std::unique_ptr<TConnectGroup> TBasConnSys::TakeLast(const Test& test) {
  for (std::int32_t i = GetGroupCount() - 1; i >= 0; --i)
    if (test(*Groups[static_cast<std::size_t>(i)])) return TakeAt(i);
  return nullptr;
}

// ---- building ----

void TBasConnSys::BuildNetGroups(TSingleNet& net) {
  net.SetFlyPlaneConnected(0);
  PadCells.LoadAndSearch(net);
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) AddTrack(net.GetTrack(i));
}

void TBasConnSys::AddTrack(TTrack* track) {
  if (track == nullptr) return;
  TConnectGroupList list;
  BuildTrackGroups(list, track);
  while (!list.empty()) {
    auto group = std::move(list.back());
    list.pop_back();
    AddGroup(std::move(group));
  }
}

void TBasConnSys::BuildTrackGroups(TConnectGroupList& list, TTrack* track) {
  if (track->AllFliesPlaneConnected()) {
    auto group = std::make_unique<TConnectGroup>();
    group->AddWholeTrack(track, &PadCells);
    list.push_back(std::move(group));
    return;
  }
  SplitTrackAtFlies(list, track);
}

void TBasConnSys::SplitTrackAtFlies(TConnectGroupList& list, TTrack* track) {
  const bool s = track->IsEndConnected(1);
  const bool e = track->IsEndConnected(2);
  const TFiguresByNumber figures(*track);
  const std::int32_t n = figures.Count();
  list.push_back(std::make_unique<TConnectGroup>());
  TConnectGroup* current = list.back().get();
  if (s) current->AddPad(track->GetStartPad());
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t endCode = (k == 1 && !s) ? 1 : (k == n && !e) ? 2 : 0;
    if (TTrackSeg* seg = figures.Seg(k)) {
      current->AddSegment(seg, endCode, &PadCells);
    } else if (TElecVia* via = figures.Via(k)) {
      current->AddVia(via, endCode, &PadCells);
    } else if (figures.Fly(k) != nullptr && current->GetItemCount() != 0) {
      list.push_back(std::make_unique<TConnectGroup>());
      current = list.back().get();
    }
  }
  if (e) {
    if (track->GetEndPad() != nullptr)
      current->AddPad(track->GetEndPad());
    else
      current->AddEndShape(*track);
  }
  if (current->GetItemCount() == 0) list.pop_back();
}

void TBasConnSys::AddGroup(std::unique_ptr<TConnectGroup> group) {
  if (group == nullptr) return;
  if (!Groups.empty()) {
    TConnectGroupList work;
    if (group->GetTrackCount() == 1)
      TakeGroupsWithJunctionOnTrack(work, group->GetTrack(0)->GetTrackID());
    else if (group->GetTrackCount() == 0)
      TakeGroupsWithJunctionInRange(work, *group);
    TakeTouchingGroups(work, *group);
    if (!work.empty()) {
      work.push_back(std::move(group));
      group = MergeGroups(work);
    }
  }
  Groups.push_back(std::move(group));
}

// ---- finding ----

TConnectGroup* TBasConnSys::FindGroupByPad(const TElecPad* pad) const {
  for (std::int32_t i = GetGroupCount() - 1; i >= 0; --i)
    if (Groups[static_cast<std::size_t>(i)]->HasPad(pad)) return Groups[static_cast<std::size_t>(i)].get();
  return nullptr;
}

std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByPad(const TElecPad* pad) {
  return TakeLast([&](const TConnectGroup& g) { return g.HasPad(pad); });
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByArc(const TPCBArc* shape) {
  return TakeLast([&](const TConnectGroup& g) { return g.HasArc(shape); });
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByCircle(const TPCBCircle* shape) {
  return TakeLast([&](const TConnectGroup& g) { return g.HasCircle(shape); });
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByLine(const TPCBLine* shape) {
  return TakeLast([&](const TConnectGroup& g) { return g.HasLine(shape); });
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByRectangle(const TPCBRectangle* shape) {
  return TakeLast([&](const TConnectGroup& g) { return g.HasRectangle(shape); });
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByPolygon(const TPCBPolygon* shape) {
  return TakeLast([&](const TConnectGroup& g) { return g.HasPolygon(shape); });
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByFigure(TFigurePair pair) {
  return TakeLast([&](const TConnectGroup& g) { return g.HoldsFigure(pair); });
}

TConnectGroup* TBasConnSys::FindGroupBySegment(const TTrackSeg* segment) const {
  for (const auto& g : Groups)
    if (g->HasSegment(segment)) return g.get();
  return nullptr;
}

TConnectGroup* TBasConnSys::FindGroupByVia(const TElecVia* via) const {
  for (const auto& g : Groups)
    if (g->HasVia(via)) return g.get();
  return nullptr;
}

// ---- taking and merging ----

void TBasConnSys::TakeGroupsWithJunctionOnTrack(TConnectGroupList& list, std::int32_t trackID) {
  for (std::int32_t i = GetGroupCount() - 1; i >= 0; --i)
    if (Groups[static_cast<std::size_t>(i)]->HasJunctionOnTrack(trackID)) list.push_back(TakeAt(i));
}

void TBasConnSys::TakeGroupsWithJunctionInRange(TConnectGroupList& list, const TConnectGroup& group) {
  std::int32_t trackID = 0;
  std::int32_t low = 0;
  std::int32_t high = 0;
  if (!group.GetTrackRange(trackID, low, high)) return;
  for (std::int32_t i = GetGroupCount() - 1; i >= 0; --i)
    if (Groups[static_cast<std::size_t>(i)]->HasJunctionInRange(trackID, low, high)) list.push_back(TakeAt(i));
}

void TBasConnSys::TakeTouchingGroups(TConnectGroupList& list, TConnectGroup& group) {
  const auto take = [&](std::unique_ptr<TConnectGroup> found) {
    if (found == nullptr) return false;
    list.push_back(std::move(found));
    return true;
  };
  for (std::int32_t i = 0; i < group.GetPadCount(); ++i) take(TakeGroupByPad(group.GetPad(i)));
  for (std::int32_t i = group.GetArcCount() - 1; i >= 0; --i) take(TakeGroupByArc(group.GetArc(i)));
  for (std::int32_t i = group.GetCircleCount() - 1; i >= 0; --i) take(TakeGroupByCircle(group.GetCircle(i)));
  for (std::int32_t i = group.GetLineCount() - 1; i >= 0; --i) take(TakeGroupByLine(group.GetLine(i)));
  for (std::int32_t i = group.GetRectangleCount() - 1; i >= 0; --i)
    take(TakeGroupByRectangle(group.GetRectangle(i)));
  for (std::int32_t i = group.GetPolygonCount() - 1; i >= 0; --i) take(TakeGroupByPolygon(group.GetPolygon(i)));
  std::vector<bool> keep(static_cast<std::size_t>(group.GetJunctionCount()), true);
  for (std::int32_t i = group.GetJunctionCount() - 1; i >= 0; --i)
    if (take(TakeGroupByFigure(group.GetJunction(i)))) keep[static_cast<std::size_t>(i)] = false;
  group.KeepJunctions(keep);
}

std::unique_ptr<TConnectGroup> TBasConnSys::MergeGroups(TConnectGroupList& list) {
  if (list.empty()) return nullptr;
  auto target = std::move(list.back());
  list.pop_back();
  std::vector<TFigurePair> own;
  std::int32_t trackID = 0;
  std::int32_t low = 0;
  std::int32_t high = 0;
  if (target->GetTrackRange(trackID, low, high))
    for (std::int32_t n = low; n <= high; ++n) own.push_back({trackID, n});
  while (!list.empty()) {
    MergeInto(*target, *list.back(), own);
    list.pop_back();
  }
  return target;
}

void TBasConnSys::MergeInto(TConnectGroup& target, TConnectGroup& source, const std::vector<TFigurePair>& own) {
  target.AppendListsOf(source);
  for (std::int32_t i = 0; i < source.GetJunctionCount(); ++i) {
    const TFigurePair j = source.GetJunction(i);
    if (j.TrackID >= 0 && !IsOwnPosition(j, own)) target.AddJunction(j);
  }
  source.Clear();
}

bool TBasConnSys::IsOwnPosition(TFigurePair pair, const std::vector<TFigurePair>& own) {
  // The positions are one track's numbers low..high in a row.
  if (own.empty() || pair.TrackID != own.front().TrackID) return false;
  return pair.SeqNo >= own.front().SeqNo && pair.SeqNo <= own.back().SeqNo;
}

void TBasConnSys::MergeMarkedGroups() {
  TConnectGroupList work;
  for (std::int32_t i = GetGroupCount() - 1; i >= 0; --i)
    if (Groups[static_cast<std::size_t>(i)]->TouchesMarked(Marked)) work.push_back(TakeAt(i));
  if (!work.empty()) Groups.push_back(MergeGroups(work));
}

// ---- flying lines ----

bool TBasConnSys::IsFlyJoined(std::int32_t a, const TTrack& track) const {
  const TConnectGroup* g = nullptr;
  if (a == 1) {
    if (track.GetStartPad() != nullptr) g = FindGroupByPad(track.GetStartPad());
  } else {
    if (const TTrackSeg* seg = track.FindSegBySeqNo(a - 1)) g = FindGroupBySegment(seg);
    if (g == nullptr)
      if (const TElecVia* via = track.FindViaBySeqNo(a - 1)) g = FindGroupByVia(via);
  }
  if (g == nullptr) return false;
  if (a != track.GetFigCount()) {
    const TTrackSeg* seg = track.FindSegBySeqNo(a + 1);
    if (seg != nullptr && g->HasSegment(seg)) return true;
    const TElecVia* via = track.FindViaBySeqNo(a + 1);
    return via != nullptr && g->HasVia(via);
  }
  if (track.GetEndPad() != nullptr) return g->HasPad(track.GetEndPad());
  return g->HasEndShape(track);
}

void TBasConnSys::UpdateTrackFlies(TTrack& track) const {
  const std::int32_t count = track.GetFigCount();
  for (std::int32_t i = 0; i < track.GetFlyCount(); ++i) {
    TSigFly* fly = track.GetFly(i);
    if (fly->GetSeqNo() < 1 || fly->GetSeqNo() > count) continue;
    fly->SetPlaneConnected(IsFlyJoined(fly->GetSeqNo(), track) ? 1 : 0);
  }
}

void TBasConnSys::UpdateNetFlies(TSingleNet& net) const {
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) UpdateTrackFlies(*net.GetTrack(i));
}

// ---- the system of planes and pours ----

void TConnSystem::UpdateNetClass(TNetClass& nets, const TSmartCopperRefs& pours, std::uint8_t clear,
                                 const TSplitPlaneRefs& planes) {
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) UpdateNet(nets.GetNet(i), pours, clear, planes);
}

void TConnSystem::UpdateNet(TSingleNet* net, const TSmartCopperRefs& pours, std::uint8_t clear,
                            const TSplitPlaneRefs& planes) {
  if (net == nullptr || net->GetNetID() == 0) return;
  if (NeedsPlaneCheck(*net, pours, planes))
    Rebuild(*net, pours, planes);
  else if (clear == 1)
    net->ClearPlaneConnections();
}

bool TConnSystem::IsPlaneLayerOf(std::int32_t code, std::uint8_t type, const TSingleNet& net) const {
  const TLayer* layer = Layers != nullptr ? Layers->GetLayer(code) : nullptr;
  return layer != nullptr && layer->GetEnabled() == 1 && layer->GetLayerType() == type &&
         layer->HasNetName(net.GetName());
}

bool TConnSystem::NeedsPlaneCheck(const TSingleNet& net, const TSmartCopperRefs& pours,
                                  const TSplitPlaneRefs& planes) const {
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code) {
    if (IsPlaneLayerOf(code, kInternalPlaneType, net)) return true;
    if (IsPlaneLayerOf(code, kSplitPlaneType, net) && HasSplitPlaneOfNet(code, net, planes)) return true;
  }
  for (const TSmartCopper* pour : pours)
    if (pour != nullptr && pour->GetNetId() != 0 && pour->GetNetId() == net.GetNetID() &&
        pour->GetSmallCopperCount() > 0)
      return true;
  return false;
}

bool TConnSystem::HasSplitPlaneOfNet(std::int32_t layer, const TSingleNet& net, const TSplitPlaneRefs& planes) {
  for (const TPCBSplitMixPlane* plane : planes)
    if (plane != nullptr && plane->GetLayer() == layer && plane->GetNetId() == net.GetNetID()) return true;
  return false;
}

void TConnSystem::Reset() {
  ClearGroups();
  PadCells.Clear();
  Marked.Clear();
}

void TConnSystem::Rebuild(TSingleNet& net, const TSmartCopperRefs& pours, const TSplitPlaneRefs& planes) {
  Reset();
  BuildNetGroups(net);
  ConnectPlaneLayers(net);
  ConnectSplitPlanes(net, planes);
  ConnectPours(net, pours);
  Finish(net);
}

void TConnSystem::ConnectPlaneLayers(TSingleNet& net) {
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code) {
    if (!IsPlaneLayerOf(code, kInternalPlaneType, net)) continue;
    TPadRefs pads;
    std::vector<TElecVia*> vias;
    net.SetPlaneLayerConnected(code, 1, &pads, &vias);
    for (TElecPad* pad : pads) Marked.AddPad(pad);
    for (TElecVia* via : vias) Marked.AddVia(via);
    MergeMarkedGroups();
    Marked.Clear();
  }
}

void TConnSystem::CollectSplitPlanesOfLayer(TSplitPlaneRefs& out, std::int32_t layer, const TSplitPlaneRefs& planes) {
  out.clear();
  for (TPCBSplitMixPlane* plane : planes) {
    if (plane == nullptr || plane->GetLayer() != layer) continue;
    BuildVertices(*plane);
    out.push_back(plane);
  }
}

void TConnSystem::ConnectSplitPlanes(TSingleNet& net, const TSplitPlaneRefs& planes) {
  if (planes.empty()) return;
  TSplitPlaneRefs layerPlanes;
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code) {
    // Only the layers that list the net are read, so the polygons of the other
    // layers' planes are not rebuilt for every net of a whole-board refresh.
    if (!IsPlaneLayerOf(code, kSplitPlaneType, net)) continue;
    CollectSplitPlanesOfLayer(layerPlanes, code, planes);
    ConnectSplitPlanesOfLayer(code, layerPlanes, net);
  }
}

void TConnSystem::ConnectSplitPlanesOfLayer(std::int32_t layer, const TSplitPlaneRefs& layerPlanes,
                                            const TSingleNet& net) {
  for (const TPCBSplitMixPlane* plane : layerPlanes) {
    if (plane->GetLayer() != layer || plane->GetNetId() != net.GetNetID()) continue;
    ConnectSplitPlane(*plane, net, layerPlanes);
    MergeMarkedGroups();
    Marked.Clear();
  }
}

void TConnSystem::ConnectSplitPlane(const TPCBSplitMixPlane& plane, const TSingleNet&, const TSplitPlaneRefs& planes) {
  for (const auto& group : Groups) group->ConnectToSplitPlane(plane, 0, planes, Marked);
}

std::uint8_t TConnSystem::PadModeOf(const TSingleNet& net) {
  const auto* rule = static_cast<const TPolygonConnect*>(net.GetLink(kPolygonConnectLink));
  return rule != nullptr ? rule->GetConnectStyle() : 0;
}

void TConnSystem::ConnectPours(TSingleNet& net, const TSmartCopperRefs& pours) {
  for (TSmartCopper* pour : pours)
    if (pour != nullptr && pour->GetNetId() != 0 && pour->GetNetId() == net.GetNetID() &&
        pour->GetSmallCopperCount() > 0)
      ConnectPour(net, *pour);
}

void TConnSystem::ConnectPour(TSingleNet& net, TSmartCopper& pour) {
  const std::uint8_t padMode = PadModeOf(net);
  const std::uint8_t includeOthers = pour.GetPourOverSameNet() == 1 ? 1 : 0;
  for (const std::vector<std::int32_t>& joined : JoinedPieces(pour)) {
    for (const std::int32_t i : joined) ConnectPourPiece(*pour.GetSmallCopper(i), pour, includeOthers, padMode);
    MergeMarkedGroups();
    Marked.Clear();
  }
}

std::vector<std::vector<std::int32_t>> TConnSystem::JoinedPieces(TSmartCopper& pour) {
  const std::int32_t count = pour.GetSmallCopperCount();
  std::vector<std::int32_t> parent(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) parent[static_cast<std::size_t>(i)] = i;
  const auto find = [&](std::int32_t i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
      parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
      i = parent[static_cast<std::size_t>(i)];
    }
    return i;
  };
  // Every element of every piece filed by its box, so that each element meets
  // only the elements near it.
  struct TElementRef {
    std::int32_t Piece;
    TBasicLine* Line;
  };
  std::vector<TElementRef> elements;
  TRect area{0, 0, 0, 0};
  for (std::int32_t p = 0; p < count; ++p) {
    TSmallCopper& piece = *pour.GetSmallCopper(p);
    for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
      TBasicLine* line = piece.GetLine(e);
      line->UpdateBoundRect();
      const TRect& b = line->GetBoundRect();
      area = elements.empty() ? b
                              : TRect{std::min(area.Left, b.Left), std::max(area.Top, b.Top),
                                      std::max(area.Right, b.Right), std::min(area.Bottom, b.Bottom)};
      elements.push_back({p, line});
    }
  }
  if (count > 1 && !elements.empty()) {
    const std::int64_t side = std::max<std::int64_t>(std::int64_t{area.Right} - area.Left, std::int64_t{area.Top} - area.Bottom);
    pour::TBoxIndex index(area, std::max<std::int64_t>(1, side / 128));
    for (std::size_t i = 0; i < elements.size(); ++i)
      index.Insert(static_cast<std::int32_t>(i), elements[i].Line->GetBoundRect());
    std::vector<std::int32_t> near;
    for (const TElementRef& e : elements) {
      index.Query(e.Line->GetBoundRect(), near);
      for (const std::int32_t j : near) {
        const TElementRef& other = elements[static_cast<std::size_t>(j)];
        if (find(other.Piece) == find(e.Piece)) continue;
        if (TRun_SmartCopper::ElementsMeet(*e.Line, *other.Line)) parent[static_cast<std::size_t>(find(other.Piece))] = find(e.Piece);
      }
    }
  }
  // The sets in the order of their first pieces.
  std::vector<std::vector<std::int32_t>> sets;
  std::vector<std::int32_t> setOfRoot(static_cast<std::size_t>(count), -1);
  for (std::int32_t p = 0; p < count; ++p) {
    std::int32_t& set = setOfRoot[static_cast<std::size_t>(find(p))];
    if (set < 0) {
      set = static_cast<std::int32_t>(sets.size());
      sets.emplace_back();
    }
    sets[static_cast<std::size_t>(set)].push_back(p);
  }
  return sets;
}

void TConnSystem::ConnectPourPiece(TSmallCopper& piece, const TSmartCopper& pour, std::uint8_t includeOthers,
                                   std::uint8_t padMode) {
  const TPourPiece probe(piece, pour.GetLayer());
  for (const auto& group : Groups) group->CollectPourContacts(probe, Marked, includeOthers, padMode);
}

void TConnSystem::Finish(TSingleNet& net) {
  if (Groups.size() == 1)
    net.SetFlyPlaneConnected(1);
  else if (Groups.size() > 1)
    UpdateNetFlies(net);
}

}  // namespace board
