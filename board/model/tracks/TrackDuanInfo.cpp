/*
 * Records the ends of a track that do not join their pads and searches for the figure each such
 * end lands on. Loading copies the end's point, figure number and layer span into a record; the
 * searches then compare that point exactly, and the span where a layer matters, with the figures
 * of one track or of a whole net. A hit is stored as a track id and figure number. Those stored
 * values also steer later calls, since a search runs only while the found id is -1.
 */
#include "board/model/tracks/TrackDuanInfo.h"

#include "board/model/display/LayerStack.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"

namespace board {

void GetViaSpan(const TElecVia& via, std::int32_t& first, std::int32_t& last) {
  first = via.IsThrough() ? kTopLayer : via.GetStartLayer();
  last = via.IsThrough() ? kBottomLayer : via.GetEndLayer();
}

// Looks for a segment, then a via, then a flying line, the same order as FigureOf, so both answer
// for the same figure should two share a number.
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

// The position must match exactly. Spans need only share one layer: a record of 3..5 accepts a via
// of 5..8, since 5 <= 5 and 8 >= 3, but not one of 6..8.
bool TDuanPointInfo::ViaFits(const TElecVia& via) const {
  if (via.GetPosition() != Point) return false;
  if (via.IsThrough()) return true;
  std::int32_t first = 0;
  std::int32_t last = 0;
  GetViaSpan(via, first, last);
  return Overlaps(first, last);
}

bool TDuanPointInfo::SearchTrack(const TBaseTrack* track) {
  if (FoundTrackID != -1 || track == nullptr) return false;
  // The walk over the numbers 1..n takes the lowest number that fits, a via before
  // a segment before a flying line of one number; reading each list once gives
  // the same answer without a lookup per number.
  const std::int32_t count = track->GetFigCount();
  // One past the last number stands for nothing found, and kind 3 ranks behind the three kinds
  // offered below.
  std::int32_t best = count + 1;
  std::int32_t bestKind = 3;
  // If segment 4 is held as best, via 4 replaces it by its lower kind, and segment 2 would then
  // replace the via by its lower number. Numbers outside 1..count are ignored.
  const auto offer = [&](std::int32_t n, std::int32_t kind) {
    if (n < 1 || n > count) return;
    if (n < best || (n == best && kind < bestKind)) {
      best = n;
      bestKind = kind;
    }
  };
  for (const auto& v : track->ViaFigures())
    if (ViaFits(*v)) offer(v->GetSeqNo(), 0);
  for (const auto& s : track->Segments())
    if (s->GetStartPoint() == Point && SpansLayer(s->GetLayer())) offer(s->GetSeqNo(), 1);
  for (const auto& f : track->FlyLines()) {
    if (f->GetStartPoint() != Point) continue;
    // A flying line carries no layer to test, so the segment just before it supplies one.
    const TTrackSeg* before = track->FindSegBySeqNo(f->GetSeqNo() - 1);
    if (before != nullptr && before->GetEndPoint() == Point && SpansLayer(before->GetLayer()))
      offer(f->GetSeqNo(), 2);
  }
  if (best > count) return false;
  FoundTrackID = track->GetTrackID();
  FoundNumber = best;
  return true;
}

bool TDuanPointInfo::SearchNet(const TSingleNet& net) {
  if (FoundTrackID != -1) return false;
  // SearchTrack accepts a null track, so the result of GetTrack needs no check here.
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i)
    if (SearchTrack(net.GetTrack(i))) return true;
  return false;
}

bool TDuanPointInfo::SearchTrackAnyEnd(const TBaseTrack& track) {
  if (FoundTrackID != -1) return false;
  // The first hit in list order wins. If fitting vias numbered 7 and 3 are stored in that order,
  // this reports 7 where SearchTrack would prefer 3.
  for (const auto& v : track.ViaFigures()) {
    if (!ViaFits(*v)) continue;
    FoundTrackID = track.GetTrackID();
    FoundNumber = v->GetSeqNo();
    return true;
  }
  for (const auto& s : track.Segments()) {
    if ((s->GetStartPoint() != Point && s->GetEndPoint() != Point) || !SpansLayer(s->GetLayer())) continue;
    FoundTrackID = track.GetTrackID();
    FoundNumber = s->GetSeqNo();
    return true;
  }
  return false;
}

TTrackDuanInfo::TTrackDuanInfo() : Start(std::make_unique<TDuanPointInfo>()), End(std::make_unique<TDuanPointInfo>()) {
  Start->OwnerTrackID = -1;
  End->OwnerTrackID = -1;
}

void TTrackDuanInfo::Load(const TBaseTrack& track) { LoadEnds(track, false); }

void TTrackDuanInfo::LoadUnselected(const TBaseTrack& track) {
  NetID = track.GetNetID();
  LoadEnds(track, true);
}

bool TTrackDuanInfo::Refresh(const TBaseTrack* track, const TSingleNet& net) {
  bool result = false;
  for (TDuanPointInfo* r : {Start.get(), End.get()}) {
    // An inactive record leaves the result as it was, so the last active one decides: a hit for
    // Start followed by a miss for End returns false.
    if (r->Active != 1) continue;
    if (track != nullptr) {
      result = r->SearchTrack(track);
    } else if (r->FoundTrackID > 0) {
      const TTrack* found = net.FindTrackByID(r->FoundTrackID);
      result = found != nullptr && r->SearchTrack(found);
    } else if (r->FoundTrackID == -1) {
      result = r->SearchNet(net);
    } else {
      result = false;
    }
  }
  return result;
}

bool TTrackDuanInfo::SameFoundTrack(std::int32_t& id) const {
  // Unsearched records both hold -1 and would compare equal, hence the sign test first. The
  // caller's id is left untouched on false.
  if (Start->FoundTrackID < 0 || Start->FoundTrackID != End->FoundTrackID) return false;
  id = Start->FoundTrackID;
  return true;
}

void TTrackDuanInfo::LoadEnds(const TBaseTrack& track, bool unselectedOnly) {
  TrackID = track.GetTrackID();
  const std::int32_t count = track.GetFigCount();
  // The end numbers 1 and 2 double as bits of LooseEnds, so both ends loose gives 1 | 2 = 3. A
  // connected end is skipped and its record keeps what it held.
  for (std::int32_t end = 1; end <= 2; ++end) {
    if (track.IsEndConnected(end)) continue;
    // A track of one figure uses number 1 for both ends.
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
