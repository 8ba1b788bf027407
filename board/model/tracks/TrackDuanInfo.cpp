#include "board/model/tracks/TrackDuanInfo.h"

#include "board/model/display/LayerStack.h"
#include "board/model/tracks/Track.h"

namespace board {

void GetViaSpan(const TElecVia& via, std::int32_t& first, std::int32_t& last) {
  first = via.IsThrough() ? kTopLayer : via.GetStartLayer();
  last = via.IsThrough() ? kBottomLayer : via.GetEndLayer();
}

bool GetFigureSpan(const TBaseTrack& track, std::int32_t n, std::int32_t& first, std::int32_t& last) {
  first = last = 0;
  if (const TTrackSeg* seg = track.FindSegBySeqNo(n)) {
    first = last = seg->GetLayer();
  } else if (const TElecVia* via = track.FindViaBySeqNo(n)) {
    GetViaSpan(*via, first, last);
  } else if (track.FindFlyBySeqNo(n) != nullptr) {
    first = kTopLayer;
    last = kBottomLayer;
  } else {
    return false;
  }
  return true;
}

namespace {

const TBaseRuteFig* FigureOf(const TBaseTrack& track, std::int32_t n) {
  if (const TTrackSeg* seg = track.FindSegBySeqNo(n)) return seg;
  if (const TElecVia* via = track.FindViaBySeqNo(n)) return via;
  return track.FindFlyBySeqNo(n);
}

}  // namespace

TTrackDuanInfo::TTrackDuanInfo() : Start(std::make_unique<TDuanPointInfo>()), End(std::make_unique<TDuanPointInfo>()) {
  Start->OwnerTrackID = -1;
  End->OwnerTrackID = -1;
}

void TTrackDuanInfo::Load(const TBaseTrack& track) { LoadEnds(track, false); }

void TTrackDuanInfo::LoadUnselected(const TBaseTrack& track) {
  NetID = track.GetNetID();
  LoadEnds(track, true);
}

void TTrackDuanInfo::LoadEnds(const TBaseTrack& track, bool unselectedOnly) {
  TrackID = track.GetTrackID();
  const std::int32_t count = track.GetFigCount();
  for (std::int32_t end = 1; end <= 2; ++end) {
    if (track.IsEndConnected(end)) continue;
    const std::int32_t n = end == 1 ? 1 : count;
    if (unselectedOnly) {
      const TBaseRuteFig* figure = FigureOf(track, n);
      if (figure == nullptr || figure->GetSelected() == 1) continue;
    }
    TDuanPointInfo& r = end == 1 ? *Start : *End;
    r.Point = end == 1 ? track.GetStartPoint() : track.GetEndPoint();
    r.SeqNo = n;
    GetFigureSpan(track, n, r.StartLayer, r.EndLayer);
    r.Active = 1;
    r.WhichEnd = end;
    r.OwnerTrackID = TrackID;
    LooseEnds = static_cast<std::uint8_t>(LooseEnds | end);
  }
}

}  // namespace board
