// TSingleNet: a track that reached a via and is closed by a flying line to its
// end pad ends instead on the copper of another track passing through that via.

#include <algorithm>

#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "geometry/GeoBasic.h"

namespace board {

// A candidate's last figure, number n, is a flying line and its figure n - 1 is a via. Each
// candidate returns to the list once JoinAtLastVia has tried it, joined or not, so a later one may
// end on an earlier one.
void TSingleNet::JoinViaEndedTracks() {
  if (TrackList.empty()) return;
  // The candidates leave the net's list while they wait, so none is joined to
  // another candidate that is not processed yet.
  std::vector<std::unique_ptr<TTrack>> waiting;
  // Counting down keeps the indices still to be visited valid when an entry is erased.
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    const TTrack& t = *TrackList[i];
    const std::int32_t n = t.GetFigCount();
    if (t.FindFlyBySeqNo(n) == nullptr || t.FindViaBySeqNo(n - 1) == nullptr) continue;
    waiting.push_back(std::move(TrackList[i]));
    TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The tracks were stored from last to first, so taking them from the back handles them in their
  // old list order.
  for (std::size_t i = waiting.size(); i-- > 0;) {
    std::unique_ptr<TTrack> track = std::move(waiting[i]);
    waiting.pop_back();
    JoinAtLastVia(track.get());
    TrackList.push_back(std::move(track));
  }
}

// Empties the list from its back. Only one track is out of the net at a time, so the other listed
// tracks can still serve as targets, unlike in JoinViaEndedTracks.
void TSingleNet::JoinTracksAtVias(TTrackRefs& list) {
  // The listed tracks are the net's own: each is processed and moved to the end.
  for (std::size_t i = list.size(); i-- > 0;) {
    TTrack* track = list[i];
    list.pop_back();
    const std::int32_t at = TrackIndex(track);
    if (at < 0) continue;
    std::unique_ptr<TTrack> owned = DeleteTrack(at);
    JoinAtLastVia(owned.get());
    TrackList.push_back(std::move(owned));
  }
}

void TSingleNet::JoinAtLastVia(TTrack* track) {
  if (track == nullptr || TrackList.empty()) return;
  const TElecVia* via = track->FindViaBySeqNo(track->GetFigCount() - 1);
  if (via == nullptr) return;
  // The first track that accepts the join ends the search; after a refusal the next one is tried.
  for (const auto& t : TrackList) {
    if (t.get() == track || t->GetSegCount() == 0) continue;
    TPoint s{0, 0};
    std::int32_t layer = 0;
    std::int32_t width = 0;
    if (FindSegmentEndInVia(via, t.get(), s, layer, width) &&
        JoinTrackToTrackAtVia(track, t.get(), via, s, via->GetPosition(), layer, width))
      return;
  }
}

// Returns the first fitting segment end in figure order; the outputs are written only on success.
bool TSingleNet::FindSegmentEndInVia(const TElecVia* via, const TTrack* other, TPoint& point, std::int32_t& layer,
                                     std::int32_t& width) {
  if (via == nullptr || other == nullptr) return false;
  for (const auto& g : other->Segments()) {
    for (const TPoint p : {g->GetStartPoint(), g->GetEndPoint()}) {
      // The other track's own two end points do not count, only segment ends between them.
      if (p == other->GetEndPoint() || p == other->GetStartPoint()) continue;
      if (!via->IsPointInPad(0, p, g->GetLayer())) continue;
      point = p;
      layer = g->GetLayer();
      width = g->GetWidth();
      return true;
    }
  }
  return false;
}

bool TSingleNet::JoinTrackToTrackAtVia(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                                       std::int32_t layer, std::int32_t width) {
  if (track == nullptr || other == nullptr || via == nullptr) return false;
  if (IsOnTrackEnds(s, track, 0) && s != via->GetPosition()) return false;
  // The track must not end on the pad it starts from. If its start pad is one end of the other
  // track, the opposite end's pad is taken; if it is neither, the nearer pad.
  if (other->IsEndConnected(1) && other->IsEndConnected(2)) {
    switch (other->GetPadEnd(track->GetStartPad())) {
      case 0: JoinAtViaToNearerPad(track, other, via, s, c, layer, width); break;
      case 1: JoinAtViaToEndPad(track, other, via, s, c, layer, width); break;
      default: JoinAtViaToStartPad(track, other, via, s, c, layer, width); break;
    }
    return true;
  }
  // With one connected end there is no choice of pad: if the track already starts there, the join
  // is refused and the caller tries the next track.
  if (other->IsEndConnected(1)) {
    if (track->GetPadEnd(other->GetStartPad()) == 1) return false;
    JoinAtViaToStartPadOpenEnd(track, other, via, s, c, layer, width);
    return true;
  }
  if (other->IsEndConnected(2)) {
    if (track->GetPadEnd(other->GetEndPad()) == 1) return false;
    JoinAtViaToEndPadOpenStart(track, other, via, s, c, layer, width);
    return true;
  }
  return false;
}

// Distances are taken from the via's centre c, and a tie keeps the start pad. From (500, 0), a
// start pad at (510, -1000) beats an end pad at (510, 2000).
void TSingleNet::JoinAtViaToNearerPad(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                                      std::int32_t layer, std::int32_t width) {
  TElecPad* pad = other->GetStartPad();
  TElecPad* end = other->GetEndPad();
  if (pad != nullptr && end != nullptr) {
    const TPoint a = pad->GetPosition();
    const TPoint b = end->GetPosition();
    if (GetDistance(c.X, c.Y, a.X, a.Y) > GetDistance(c.X, c.Y, b.X, b.Y)) pad = end;
  }
  JoinAtVia(track, pad, via, s, c, layer, width);
}

void TSingleNet::JoinAtViaToEndPad(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                                   std::int32_t layer, std::int32_t width) {
  JoinAtVia(track, other->GetEndPad(), via, s, c, layer, width);
}

void TSingleNet::JoinAtViaToStartPad(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                                     std::int32_t layer, std::int32_t width) {
  JoinAtVia(track, other->GetStartPad(), via, s, c, layer, width);
}

void TSingleNet::JoinAtVia(TTrack* track, TElecPad* newEnd, const TElecVia* via, TPoint s, TPoint c,
                           std::int32_t layer, std::int32_t width) {
  track->SetEndPad(newEnd);
  track->SetEndPoint(via->GetPosition());
  const std::int32_t last = track->GetFigCount();
  const auto& flies = track->FlyLines();
  const auto it = std::find_if(flies.begin(), flies.end(), [last](const auto& f) { return f->GetSeqNo() == last; });
  if (it != flies.end()) track->UnlinkFlyAt(static_cast<std::int32_t>(it - flies.begin()));
  track->SetFigCount(track->GetFigCount());
  // At the via's centre the copper already meets, so the track ends there without a further
  // segment.
  if (s == c) return;
  TTrackSeg seg;
  seg.SetNetID(NetID);
  seg.SetTrackID(track->GetTrackID());
  seg.SetWidth(width);
  seg.SetLayer(layer);
  seg.SetStartPoint(c);
  seg.SetEndPoint(s);
  // The segment takes the number the flying line had, 2 + 1 = 3 in the case above.
  seg.SetSeqNo(track->GetFigCount() + 1);
  seg.UpdateOutline();
  track->AddSeg(&seg);
  track->SetFigCount(track->GetFigCount());
  track->SetEndPoint(s);
}

}  // namespace board
