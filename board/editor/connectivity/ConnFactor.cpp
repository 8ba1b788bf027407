/*
 * Splits the ends of a net's tracks into joined ones, counted on their pads, and loose ones, kept
 * as records, then finds where the loose ends touch a given track. Collection comes first, an
 * optional point index is built from the finished lists, and matching then takes one track at a
 * time and fills the partner side of the records it hits. The index and the match results hold
 * plain pointers into the lists, so they dangle once the records are freed.
 */
#include "board/editor/connectivity/ConnFactor.h"

#include <algorithm>

#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/TrackDuanInfo.h"

namespace board {

// With 5 figures, whichEnd 1 reads figure 1 and 0 reads figure 5. If no via, segment or flying
// line has that number, the point, layers and kind keep their previous values.
void TConnFactor::LoadTrackEnd(std::uint8_t whichEnd, const TTrack& track) {
  const std::int32_t n = track.GetFigCount();
  const std::int32_t seq = whichEnd == 1 ? 1 : n;
  Own.EndFlag = whichEnd;
  Own.TrackID = track.GetTrackID();
  Own.FigCount = n;
  Own.SeqNo = seq;
  if (const TElecVia* via = track.FindViaBySeqNo(seq)) {
    Own.Point = via->GetPosition();
    GetViaSpan(*via, Own.StartLayer, Own.EndLayer);
    Own.Kind = kFactorVia;
  } else if (const TTrackSeg* seg = track.FindSegBySeqNo(seq)) {
    Own.Point = whichEnd == 1 ? seg->GetStartPoint() : seg->GetEndPoint();
    Own.StartLayer = Own.EndLayer = seg->GetLayer();
    Own.Kind = kFactorSeg;
  } else if (const TSigFly* fly = track.FindFlyBySeqNo(seq)) {
    Own.Point = whichEnd == 1 ? fly->GetStartPoint() : fly->GetEndPoint();
    Own.StartLayer = 1;
    Own.EndLayer = 48;
    Own.Kind = kFactorFly;
  }
}

void TLooseEnds::Clear() {
  while (!Starts.empty()) Starts.pop_back();
  while (!Ends.empty()) Ends.pop_back();
  LastId = 0;
}

void JoinTrackEnds(TTrack& track, TLooseEnds& ends) {
  // Ends are numbered 1 and 2 here, but 1 and 0 in a record's EndFlag. An end without a pad is
  // neither counted nor recorded.
  const auto join = [&](std::int32_t end, TElecPad* pad) {
    if (pad == nullptr) return;
    if (track.IsEndConnected(end)) {
      // Nothing here resets the count, so a second collection over the same track adds its joined
      // ends again.
      pad->SetJoinCount(pad->GetJoinCount() + 1);
      // Both flags are set together, so the other end's current flag is passed back to keep it.
      if (end == 1) track.SetJoinedFlags(1, track.GetEndJoined());
      else track.SetJoinedFlags(track.GetStartJoined(), 1);
      return;
    }
    auto record = std::make_unique<TConnFactor>();
    record->Id = ++ends.LastId;
    record->LoadTrackEnd(end == 1 ? 1 : 0, track);
    (end == 1 ? ends.Starts : ends.Ends).push_back(std::move(record));
  };
  join(1, track.GetStartPad());
  join(2, track.GetEndPad());
}

namespace {

void JoinNetTracks(const TSingleNet& net, const TTrack* skip, TLooseEnds& ends) {
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    TTrack* t = net.GetTrack(i);
    if (t == skip || t->GetStartPad() == nullptr || t->GetEndPad() == nullptr) continue;
    JoinTrackEnds(*t, ends);
  }
}

}  // namespace

void CollectLooseEnds(const TSingleNet& net, TLooseEnds& ends) {
  ends.LastId = 0;
  JoinNetTracks(net, nullptr, ends);
}

void CollectLooseEndsForTrack(const TSingleNet& net, TTrack& track, TLooseEnds& ends) {
  ends.LastId = 0;
  // This track is taken even with only one pad, unlike those JoinNetTracks walks.
  JoinTrackEnds(track, ends);
  JoinNetTracks(net, &track, ends);
}

// A miss leaves the partner side untouched; a later hit on another track overwrites it.
bool FindPartnerOnTrack(const TTrack& track, TConnFactor& record) {
  const TConnSide& own = record.Own;
  TConnSide& partner = record.Partner;
  for (const auto& via : track.ViaFigures()) {
    if (via->GetPosition() != own.Point) continue;
    std::int32_t first = 0;
    std::int32_t last = 0;
    GetViaSpan(*via, first, last);
    // Spans need only overlap: an end on layer 2 meets a via spanning 1 to 4, but not one spanning
    // 3 to 4.
    if (first > own.EndLayer || last < own.StartLayer) continue;
    partner.TrackID = track.GetTrackID();
    partner.SeqNo = via->GetSeqNo();
    partner.Kind = kFactorVia;
    partner.Point = via->GetPosition();
    partner.StartLayer = first;
    partner.EndLayer = last;
    partner.FigCount = track.GetFigCount();
    return true;
  }
  for (const auto& seg : track.Segments()) {
    const std::int32_t layer = seg->GetLayer();
    if (layer < own.StartLayer || layer > own.EndLayer) continue;
    std::uint8_t flag = 0;
    if (seg->GetStartPoint() == own.Point) flag = 1;
    else if (seg->GetEndPoint() != own.Point) continue;
    partner.TrackID = track.GetTrackID();
    partner.SeqNo = seg->GetSeqNo();
    partner.EndFlag = flag;
    partner.Kind = kFactorSeg;
    partner.Point = own.Point;
    partner.StartLayer = partner.EndLayer = layer;
    partner.FigCount = track.GetFigCount();
    return true;
  }
  return false;
}

namespace {

std::int64_t PointKey(TPoint p) {
  // Going through unsigned 32 bits stops a negative Y from spilling its sign into the X half: (1,
  // -1) gives 0x00000001FFFFFFFF.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) |
                                   static_cast<std::uint32_t>(p.Y));
}

}  // namespace

void TLooseEndPoints::Build(const TLooseEnds& ends) {
  Order.clear();
  ByPoint.clear();
  for (const auto* list : {&ends.Starts, &ends.Ends})
    for (std::size_t i = list->size(); i-- > 0;) {
      // The size before the push is the record's position: starts s0, s1 and end e0 are filed as
      // s1, s0, e0 at 0, 1, 2.
      ByPoint[PointKey((*list)[i]->Own.Point)].push_back(static_cast<std::int32_t>(Order.size()));
      Order.push_back((*list)[i].get());
    }
}

void TLooseEndPoints::Collect(const TTrack& track, TConnFactorRefs& out) const {
  std::vector<std::int32_t> found;
  const auto at = [&](TPoint p) {
    const auto it = ByPoint.find(PointKey(p));
    if (it != ByPoint.end()) found.insert(found.end(), it->second.begin(), it->second.end());
  };
  for (const auto& via : track.ViaFigures()) at(via->GetPosition());
  for (const auto& seg : track.Segments()) {
    at(seg->GetStartPoint());
    if (seg->GetEndPoint() != seg->GetStartPoint()) at(seg->GetEndPoint());
  }
  // A corner shared by two segments finds its records twice; sorting positions restores the search
  // order and lets unique drop the repeats.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (std::int32_t position : found) out.push_back(Order[static_cast<std::size_t>(position)]);
}

bool MatchLooseEndsToTrack(const TTrack& track, const TLooseEnds& ends, TConnFactorRefs& out,
                           const TLooseEndPoints* points) {
  const std::size_t before = out.size();
  const auto match = [&](TConnFactor& record) {
    // A track's own figure lies at its loose end and would otherwise pass as the partner.
    if (record.Own.TrackID == track.GetTrackID()) return;
    if (!FindPartnerOnTrack(track, record)) return;
    record.Matched = 1;
    out.push_back(&record);
  };
  if (points != nullptr) {
    TConnFactorRefs candidates;
    points->Collect(track, candidates);
    // The index compares points only, so layers are still tested for each candidate.
    for (TConnFactor* record : candidates) match(*record);
    return out.size() > before;
  }
  for (const auto* list : {&ends.Starts, &ends.Ends})
    for (std::size_t i = list->size(); i-- > 0;) match(*(*list)[i]);
  return out.size() > before;
}

}  // namespace board
