#include "board/editor/connectivity/NetComb.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/editor/connectivity/TrackNormalise.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

// Where a figure of the track starts and ends: a segment's ends, a via's centre
// or a flying line's ends. False when the track has no figure of that number.
bool FigureEnds(const TTrack& track, std::int32_t seqNo, TPoint& start, TPoint& end) {
  if (const TTrackSeg* seg = track.FindSegBySeqNo(seqNo)) {
    start = seg->GetStartPoint();
    end = seg->GetEndPoint();
    return true;
  }
  if (const TElecVia* via = track.FindViaBySeqNo(seqNo)) {
    start = end = via->GetPosition();
    return true;
  }
  if (const TSigFly* fly = track.FindFlyBySeqNo(seqNo)) {
    start = fly->GetStartPoint();
    end = fly->GetEndPoint();
    return true;
  }
  return false;
}

// The figure last appended to a list, renumbered into the target.
template <class Figure>
Figure& Appended(const std::vector<std::unique_ptr<Figure>>& list, std::int32_t seqNo, std::int32_t trackID) {
  Figure& figure = *list.back();
  figure.SetSeqNo(seqNo);
  figure.SetTrackID(trackID);
  return figure;
}

}  // namespace

void CopyTrackFigures(TTrack& target, const TTrack& source, std::int32_t from, std::uint8_t forward,
                      std::int32_t firstNumber, std::int32_t to) {
  std::int32_t number = firstNumber;
  const std::int32_t id = target.GetTrackID();
  const std::int32_t step = forward == 1 ? 1 : -1;
  for (std::int32_t n = forward == 1 ? from : to; forward == 1 ? n <= to : n >= from; n += step) {
    if (const TTrackSeg* seg = source.FindSegBySeqNo(n)) {
      target.AddSeg(static_cast<const TBaseTrackSeg*>(seg));
      TTrackSeg& copy = Appended(target.Segments(), number, id);
      if (forward != 1) {
        const TPoint start = copy.GetStartPoint();
        copy.SetStartPoint(copy.GetEndPoint());
        copy.SetEndPoint(start);
        if (copy.GetIsArc() == 1) copy.SetArcDirection(copy.GetArcDirection() == 1 ? 0 : 1);
      }
    } else if (const TElecVia* via = source.FindViaBySeqNo(n)) {
      target.AddVia(static_cast<const TBaseElecVia*>(via));
      Appended(target.ViaFigures(), number, id);
    } else if (const TSigFly* fly = source.FindFlyBySeqNo(n)) {
      target.AddFly(static_cast<const TBaseSigFly*>(fly));
      TSigFly& copy = Appended(target.FlyLines(), number, id);
      if (forward != 1) {
        const TPoint start = copy.GetStartPoint();
        copy.SetStartPoint(copy.GetEndPoint());
        copy.SetEndPoint(start);
      }
    } else {
      continue;  // a missing number uses none
    }
    ++number;
  }
  target.SetFigCount(target.GetFigCount());
  TPoint start{0, 0};
  TPoint end{0, 0};
  if (FigureEnds(target, 1, start, end)) target.SetStartPoint(start);
  if (FigureEnds(target, target.GetFigCount(), start, end)) target.SetEndPoint(end);
}

TNetComb::~TNetComb() { ClearAll(); }

void TNetComb::ClearAll() {
  Logic.Clear();
  Copper.Clear();
  Arrows.Clear();
  LooseEnds.Clear();
  Chains.Clear();
  PlainTracks.clear();
  ArrowLines.clear();
}

void TNetComb::Reset(std::uint8_t renumber) {
  if (Net == nullptr) return;
  for (TElecPad* pad : Net->GetPadList())
    if (pad != nullptr) pad->SetJoinCount(0);
  const std::int32_t count = Net->GetTrackCount();
  for (std::int32_t i = 0; i < count; ++i) {
    TTrack* track = Net->GetTrack(i);
    track->SetJoinedFlags(0, 0);
    if (renumber == 1) track->SetTrackID(i + 1);
  }
  if (renumber == 1) Net->SetLastTrackID(count);
}

// The run marks again every flying line of a track between two pads that copper
// joins; a mark left from an earlier run would hide a line whose copper has
// since gone. Lines of tracks ending on a copper shape keep theirs.
void TNetComb::ClearCopperJoinedMarks() {
  for (std::int32_t i = 0; i < Net->GetTrackCount(); ++i) {
    const TTrack* track = Net->GetTrack(i);
    if (track->GetStartPad() == nullptr || track->GetEndPad() == nullptr) continue;
    for (const auto& fly : track->FlyLines()) fly->SetCopperConnected(0);
  }
}

void TNetComb::CollectAndSortTracks(const TTrack* skip) {
  if (skip == nullptr) CollectLooseEnds(*Net, LooseEnds);
  LoosePoints.Build(LooseEnds);
  for (std::int32_t i = 0; i < Net->GetTrackCount(); ++i) {
    TTrack* track = Net->GetTrack(i);
    if (track == skip) continue;
    if (track->GetStartPad() == nullptr || track->GetEndPad() == nullptr) continue;
    TConnFactorRefs touching;
    if (!MatchLooseEndsToTrack(*track, LooseEnds, touching, &LoosePoints)) PlainTracks.push_back(track);
    else Arrows.AddTrack(track, touching, ArrowLines);
  }
}

TTrack* TNetComb::TrackByID(std::int32_t id) const {
  const auto it = TracksByID.find(id);
  return it != TracksByID.end() ? it->second : nullptr;
}

bool TNetComb::PassesMergeTest(TConnFactor& record) const {
  const TTrack* own = TrackByID(record.Own.TrackID);
  const TTrack* partner = TrackByID(record.Partner.TrackID);
  if (own == nullptr || partner == nullptr) return false;
  if (own->GetStartPad() == nullptr || own->GetEndPad() == nullptr) return false;
  const std::uint8_t a = partner->GetPadEnd(own->GetStartPad());
  const std::uint8_t b = partner->GetPadEnd(own->GetEndPad());
  if (!((a == 1 && b == 2) || (a == 2 && b == 1))) return false;
  const std::int32_t p = record.Partner.SeqNo;
  const std::int32_t m = record.Partner.FigCount;
  const std::uint8_t f = record.Partner.EndFlag;
  const std::uint8_t k = record.Partner.Kind;
  const bool looseEnd = record.Own.EndFlag == 0;
  if (p == 2 && m > 1) {
    // The partner runs from a flying line at its start; the loose end meets the
    // copper right after it.
    if (partner->FindFlyBySeqNo(1) == nullptr) return false;
    if (!((k == kFactorSeg && f == 1) || (k == kFactorVia && f == 0))) return false;
    record.CopyForward = looseEnd ? 1 : 0;
    record.CopyFrom = 2;
    record.CopyTo = m;
    return true;
  }
  if (m - p == 1 && f == 0) {
    // The partner ends in a flying line; the loose end meets the copper before it.
    if (partner->FindFlyBySeqNo(m) == nullptr) return false;
    if (k != kFactorSeg && k != kFactorVia) return false;
    record.CopyForward = looseEnd ? 0 : 1;
    record.CopyFrom = 1;
    record.CopyTo = m - 1;
    return true;
  }
  return false;
}

bool TNetComb::Merge(const TConnFactor& record) {
  TTrack* own = Net->FindTrackByID(record.Own.TrackID);
  const TTrack* partner = Net->FindTrackByID(record.Partner.TrackID);
  if (own == nullptr || partner == nullptr || own == partner) return false;
  const std::int32_t m = record.Partner.FigCount;
  if (own->GetFigCount() != record.Own.FigCount || partner->GetFigCount() != m) return false;
  std::int32_t first = 1;
  if (record.Own.EndFlag == 1) own->ShiftSeqNos(1, m - 1);
  else first = own->GetFigCount() + 1;
  CopyTrackFigures(*own, *partner, record.CopyFrom, record.CopyForward, first, record.CopyTo);
  own->UpdateOutlines();  // its box now holds the figures taken over
  Net->DeleteTrackByID(record.Partner.TrackID);
  return true;
}

void TNetComb::Extend(const TConnFactor& record) {
  TTrack* track = TrackByID(record.Own.TrackID);
  if (track == nullptr) return;
  const bool start = record.Own.EndFlag == 1;
  TElecPad* pad = Net->FindNearestOtherPad(record.Own.Point, start ? track->GetEndPad() : track->GetStartPad());
  if (pad == nullptr) return;
  TSigFly line;
  line.SetNetID(Net->GetNetID());
  line.SetTrackID(track->GetTrackID());
  if (start) {
    line.SetSeqNo(1);
    line.SetStartPoint(pad->GetPosition());
    line.SetEndPoint(record.Own.Point);
    track->SetStartPoint(pad->GetPosition());
  } else {
    line.SetSeqNo(track->GetFigCount() + 1);
    line.SetStartPoint(record.Own.Point);
    line.SetEndPoint(pad->GetPosition());
    track->SetEndPoint(pad->GetPosition());
  }
  track->InsertFly(&line);
  track->SetFigCount(track->GetFigCount());
  if (start) track->SetStartPad(pad);
  else track->SetEndPad(pad);
}

bool TNetComb::Repair() {
  const auto mapTracks = [&] {
    TracksByID.clear();
    for (std::int32_t i = 0; i < Net->GetTrackCount(); ++i)
      TracksByID.try_emplace(Net->GetTrack(i)->GetTrackID(), Net->GetTrack(i));
  };
  mapTracks();
  std::vector<TConnFactor*> extend;
  std::vector<TConnFactor*> merge;
  for (const auto* list : {&LooseEnds.Starts, &LooseEnds.Ends}) {
    for (const auto& record : *list) {
      if (record->Matched == 0) extend.push_back(record.get());
      else if (PassesMergeTest(*record)) merge.push_back(record.get());
    }
  }
  bool changed = false;
  for (const TConnFactor* record : merge)
    if (Merge(*record)) changed = true;
  if (changed) mapTracks();  // merged twins were deleted
  if (!extend.empty()) {
    for (const TConnFactor* record : extend)
      if (record->Matched == 0) Extend(*record);
    Net->UpdateOutlines();
    changed = true;
  }
  TracksByID.clear();
  return changed;
}

void TNetComb::SortPads() {
  for (TElecPad* pad : Net->GetPadList()) {
    if (pad == nullptr) continue;
    if (pad->GetJoinCount() > 2) Arrows.AddPadArrow(pad);
    else if (pad->GetJoinCount() == 0) Representatives.push_back(pad);
  }
}

void TNetComb::JoinLogically() {
  for (std::size_t i = ArrowLines.size(); i-- > 0;) {
    TSigFly& line = *ArrowLines[i];
    const std::int32_t found = Logic.FindBlocksOfFly(line);
    TCoppBlockRefs blocks;
    if (found < 2) Copper.FindBlocksOfFly(blocks, line, found);
    Logic.Join(blocks);
  }
  for (const TChainList* list : {&Chains.GetPartlyList(), &Chains.GetFlyList()}) {
    for (const auto& chain : *list) {
      const std::int32_t found = Logic.FindBlocksOfChain(*chain);
      TCoppBlockRefs blocks;
      if (found < 2) Copper.FindBlocksOfChain(blocks, *chain, found);
      Logic.Join(blocks);
    }
  }
}

void TNetComb::AddNewFlyLines() {
  Chains.CollectRepresentativePads(Representatives);
  Copper.CollectRepresentativePads(Representatives);
  Logic.CollectRepresentativePads(Representatives);
  if (Representatives.size() < 2 || Representatives.front() == nullptr) return;
  TElecPad* first = Representatives.front();
  // A pad lies in one group only: a pad named twice (a ring closed at a
  // junction pad names it, and so does the junction's copper block) is one
  // group, and a line from a pad to itself would join nothing.
  std::unordered_set<const TElecPad*> linked{first};
  for (std::size_t i = 1; i < Representatives.size(); ++i) {
    TElecPad* pad = Representatives[i];
    if (pad == nullptr || !linked.insert(pad).second) continue;
    TTrack* track = Net->AddNewTrack();
    TSigFly* line = track->AppendNewFly();
    line->SetNetID(Net->GetNetID());
    line->SetTrackID(track->GetTrackID());
    line->SetStartPoint(first->GetPosition());
    line->SetEndPoint(pad->GetPosition());
    track->SetFigCount(1);
    track->SetStartPoint(first->GetPosition());
    track->SetEndPoint(pad->GetPosition());
    track->SetStartPad(first);
    track->SetEndPad(pad);
  }
  Net->UpdateOutlines();
}

namespace {
std::atomic<std::uint64_t> BuildRuns{0};
}  // namespace

std::uint64_t NetBuildRuns() { return BuildRuns.load(); }

void TNetComb::Rebuild(TSingleNet* net) {
  if (net == nullptr) return;
  ++BuildRuns;
  Net = net;
  Representatives.clear();
  Reset(0);
  ClearCopperJoinedMarks();
  CollectAndSortTracks();
  if (Repair()) {
    // The repair is not run again: one pass over what it left.
    ClearAll();
    Reset(0);
    CollectAndSortTracks();
  }
  SortPads();
  Chains.Build(PlainTracks);
  Arrows.LoadChains(Chains, 1);
  for (std::int32_t i = 0; i < Arrows.GetTrackArrowCount(); ++i) Copper.AddTrackArrow(Arrows.GetTrackArrow(i));
  for (std::int32_t i = 0; i < Arrows.GetPadArrowCount(); ++i) Copper.AddPadArrow(Arrows.GetPadArrow(i));
  Arrows.LoadChains(Chains, 0);
  Copper.CollectArrowChains();
  JoinLogically();
  Chains.RemoveRedundant(*Net);
  AddNewFlyLines();
  // A kept line whose pads moved, or a track whose ends the repair or the
  // re-binding moved, may still carry the box of where it was; the drawing culls
  // the net and each track by these boxes.
  for (std::int32_t t = 0; t < Net->GetTrackCount(); ++t) {
    TTrack* track = Net->GetTrack(t);
    for (const auto& fly : track->FlyLines()) fly->UpdateBox();
    track->UpdateBox();
  }
  Net->UpdateBox();
  Reset(1);
}

bool TNetComb::FindLoopInBlocks(std::vector<TTrack*>& tracks, TLoopChainList& line) {
  Arrows.SetLoopSearch(1);
  Arrows.LoadChains(Chains, 1);
  for (std::int32_t i = 0; i < Arrows.GetTrackArrowCount(); ++i) Copper.AddTrackArrow(Arrows.GetTrackArrow(i));
  for (std::int32_t i = 0; i < Arrows.GetPadArrowCount(); ++i) Copper.AddPadArrow(Arrows.GetPadArrow(i));
  std::vector<TChain*> loopChains;
  const auto takeLoop = [&] {
    for (const TChain* chain : loopChains)
      for (TTrack* t : chain->GetTracks())
        if (t->GetTrackID() != 0) tracks.push_back(t);
    return true;
  };
  for (std::int32_t i = 0; i < Arrows.GetSetAsidePadCount(); ++i)
    if (Copper.AddPadArrowChecked(Arrows.GetSetAsidePad(i), loopChains)) return takeLoop();
  for (std::int32_t i = 0; i < Arrows.GetSetAsideTrackCount(); ++i)
    if (Copper.AddTrackArrowChecked(Arrows.GetSetAsideTrack(i), loopChains)) return takeLoop();

  Arrows.LoadChains(Chains, 0);
  Copper.CollectArrowChains();
  for (std::size_t i = ArrowLines.size(); i-- > 0;) {
    TSigFly& fly = *ArrowLines[i];
    bool loop = false;
    const std::int32_t found = Logic.FindBlocksOfFlyChecked(fly, loop);
    TCoppBlockRefs blocks;
    if (!loop && found < 2) loop = Copper.FindBlocksOfFlyChecked(blocks, fly, found);
    if (loop) {
      TTrack* track = Net->FindTrackByID(fly.GetTrackID());
      if (track == nullptr) return false;
      auto chain = std::make_unique<TLoopChain>();
      chain->LoadTrack(*track);
      chain->SetLower(1);
      chain->SetUpper(track->GetFigCount());
      chain->SetEndsFromTrack(track->GetTrackID(), fly.GetSeqNo(), LooseEnds.Ends, LooseEnds.Starts);
      line.push_back(std::move(chain));
      return true;
    }
    Logic.Join(blocks);
  }
  for (const TChainList* list : {&Chains.GetPartlyList(), &Chains.GetFlyList()}) {
    for (const auto& chain : *list) {
      bool loop = false;
      const std::int32_t found = Logic.FindBlocksOfChainChecked(*chain, loop);
      TCoppBlockRefs blocks;
      if (!loop && found < 2) loop = Copper.FindBlocksOfChainChecked(blocks, *chain, found);
      if (loop) {
        if (TTrack* t = chain->GetLoopTrack()) tracks.push_back(t);
        return true;
      }
      Logic.Join(blocks);
    }
  }
  return false;
}

bool TNetComb::FindLoops(TLoopChainList& out, TSingleNet* net, TTrack* track) {
  if (net == nullptr || track == nullptr) return false;
  Net = net;
  Representatives.clear();
  Reset(0);
  const bool bothPads = track->GetStartPad() != nullptr && track->GetEndPad() != nullptr;
  if (bothPads) {
    CollectLooseEndsForTrack(*Net, *track, LooseEnds);
    PlainTracks.push_back(track);
  } else {
    CollectLooseEnds(*Net, LooseEnds);
  }
  // The track is taken first and never split into arrows of its own.
  CollectAndSortTracks(track);
  SortPads();
  std::vector<TTrack*> tracks;
  TLoopChainList line;
  bool found = Chains.BuildForLoopSearch(PlainTracks, *Net, tracks);
  if (!found) found = FindLoopInBlocks(tracks, line);
  if (found) {
    if (!line.empty()) {
      out.push_back(std::move(line.front()));
    } else {
      for (const TTrack* t : tracks) {
        auto chain = std::make_unique<TLoopChain>();
        chain->LoadTrack(*t);
        chain->SetLower(1);
        chain->SetUpper(t->GetFigCount());
        out.push_back(std::move(chain));
      }
    }
  }
  Reset(0);
  return found;
}

void RebuildNet(TSingleNet* net) {
  if (net == nullptr) return;
  if (net->GetNetID() == 0) {
    net->Unroute();
    return;
  }
  TNetComb comb;
  comb.Rebuild(net);
}

namespace {

// Whether each net's work reaches only what is its own: the nets' ids differ,
// every pad a net lists carries its id, and so does every pad a track of it ends
// on. A net's normalising, re-binding and rebuilding then change its own tracks
// and the join counts of its own pads only, so nets can be refreshed side by
// side; a board where a track ends on another net's pad is refreshed in order.
bool NetsStandApart(const TNetClass& netClass) {
  const std::int32_t count = netClass.GetNetCount();
  std::vector<std::int32_t> ids;
  ids.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const TSingleNet* net = netClass.GetNet(i);
    if (net == nullptr) continue;
    const std::int32_t id = net->GetNetID();
    ids.push_back(id);
    for (const TElecPad* pad : net->GetPadList())
      if (pad != nullptr && pad->GetNetID() != id) return false;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      if (track == nullptr) continue;
      for (const TElecPad* pad : {track->GetStartPad(), track->GetEndPad()})
        if (pad != nullptr && pad->GetNetID() != id) return false;
    }
  }
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

// One net's refresh: normalised, then (from index 1 on) re-bound and rebuilt.
void RefreshNet(TNetClass& netClass, std::int32_t index) {
  TSingleNet* net = netClass.GetNet(index);
  if (net != nullptr) NormaliseNetTracks(*net);
  if (index == 0) return;
  if (net != nullptr) RebindNetTrackEnds(*net);
  RebuildNet(net);
}

}  // namespace

void RefreshNetClass(TNetClass& netClass) {
  const std::int32_t count = netClass.GetNetCount();
  // A few nets are refreshed in order; the many of a large board side by side
  // over the cores, the largest first so that no thread is left with one at the
  // end. Each net ends as the ordered refresh leaves it.
  constexpr std::int32_t kLeastNetsSideBySide = 256;
  if (count < kLeastNetsSideBySide || !NetsStandApart(netClass)) {
    for (std::int32_t i = 0; i < count; ++i)
      if (TSingleNet* net = netClass.GetNet(i)) NormaliseNetTracks(*net);
    for (std::int32_t i = 1; i < count; ++i)
      if (TSingleNet* net = netClass.GetNet(i)) RebindNetTrackEnds(*net);
    for (std::int32_t i = 1; i < count; ++i) RebuildNet(netClass.GetNet(i));
    return;
  }
  std::vector<std::pair<std::size_t, std::int32_t>> bySize;
  bySize.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const TSingleNet* net = netClass.GetNet(i);
    const std::size_t size = net != nullptr ? net->GetPadList().size() + static_cast<std::size_t>(net->GetTrackCount()) : 0;
    bySize.emplace_back(size, i);
  }
  std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  RunInParallel(bySize.size(), 0, [&](std::size_t k, unsigned) { RefreshNet(netClass, bySize[k].second); });
}

}  // namespace board
