/*
 * Builds chains of tracks, merges them and judges from their two ends whether they close. AddTrack
 * records each end's pad or loose key, and the chain system then sets the pad kinds through
 * ChainEndKindOfCount. JoinThroughPad merges chains at pass-through pads; MatchPadEnd and
 * AttachFactor later bind each end at most once, by its Matched flag. IsClosed and Classify rely
 * on the numeric order of the end kinds.
 */
#include "board/editor/connectivity/Chain.h"

#include "board/editor/connectivity/ConnFactor.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

std::uint8_t ChainEndKindOfCount(std::int32_t count) {
  if (count == 1) return cekLeafPad;
  if (count == 2) return cekPassPad;
  if (count >= 3) return cekJunctionPad;
  if (count == -2) return cekArrowPassPad;
  if (count <= -3) return cekArrowJunctionPad;
  return cekLoose;
}

TTrack* TChain::GetTrack(std::int32_t index) const {
  return index >= 0 && index < GetTrackCount() ? Tracks[static_cast<std::size_t>(index)] : nullptr;
}

// A joined end gets only its partner here and its kind stays 0, so the caller must set the kind
// before a test reads it. Each call rewrites both ends, so further tracks come in through
// TakeOver.
void TChain::AddTrack(TTrack* track) {
  if (track == nullptr) return;
  Tracks.push_back(track);
  if (track->GetTrackID() == 0) NewTrack = 1;
  const auto setEnd = [&](TChainEnd& end, bool joined, const TElecPad* pad, std::uint8_t flag) {
    if (!joined || pad == nullptr) {
      end.Kind = cekLoose;
      end.HasLooseKey = 1;
      end.LooseTrackID = track->GetTrackID();
      end.LooseFlag = flag;
    } else {
      end.PartnerA = pad->GetComponentID();
      end.PartnerB = pad->GetPadID();
    }
  };
  setEnd(Start, track->GetStartJoined() == 1, track->GetStartPad(), 1);
  setEnd(End, track->GetEndJoined() == 1, track->GetEndPad(), 0);
}

bool TChain::AttachFactor(const TConnFactor& record) {
  if (Tracks.empty()) return false;
  const auto fits = [&](const TChainEnd& end) {
    return end.HasLooseKey == 1 && end.Matched == 0 && end.LooseTrackID == record.Own.TrackID &&
           end.LooseFlag == record.Own.EndFlag;
  };
  TChainEnd* end = fits(Start) ? &Start : fits(End) ? &End : nullptr;
  if (end == nullptr) return false;
  end->Matched = 1;
  if (end->Kind == cekLoose) {
    if (record.Partner.Kind == kFactorVia) end->Kind = cekVia;
    else if (record.Partner.Kind == kFactorSeg) end->Kind = cekSegment;
  }
  end->PartnerA = record.Partner.TrackID;
  end->PartnerB = record.Partner.SeqNo;
  return true;
}

bool TChain::MatchPadEnd(std::int32_t componentID, std::int32_t padNumber) {
  const auto fits = [&](const TChainEnd& end) {
    const bool padKind = end.Kind == cekArrowPassPad || end.Kind == cekArrowJunctionPad || end.Kind == cekPassPad ||
                         end.Kind == cekJunctionPad;
    return end.Matched == 0 && padKind && end.IsPad(componentID, padNumber);
  };
  // With both ends on the same pad, one query takes the start and the next the end.
  TChainEnd* end = fits(Start) ? &Start : fits(End) ? &End : nullptr;
  if (end == nullptr) return false;
  end->Matched = 1;
  return true;
}

TChainSide TChain::PassThroughEndAt(std::int32_t componentID, std::int32_t padNumber) const {
  if (Start.Kind == cekPassPad && Start.IsPad(componentID, padNumber)) return chsStart;
  if (End.Kind == cekPassPad && End.IsPad(componentID, padNumber)) return chsEnd;
  return chsNone;
}

bool TChain::IsClosed() {
  // Kind 5 fits neither group, and the groups do not mix: kinds 4 and 6 do not close a chain even
  // with equal partners.
  const bool atFigures = Start.Kind != cekLoose && End.Kind != cekLoose && Start.Kind <= cekArrowJunctionPad &&
                         End.Kind <= cekArrowJunctionPad;
  const bool atPads = Start.Kind >= cekPassPad && End.Kind >= cekPassPad;
  if (!(atFigures || atPads) || !Start.SamePartner(End)) return false;
  GetRouteKind();
  return true;
}

// One track made wholly of flying lines decides: tracks with 4, 3 and 1 figures and 0, 1 and 1
// lines give partly, then fly. The result is kept and TakeOver does not reset it, so ask only
// after the last join.
std::uint8_t TChain::GetRouteKind() {
  if (RouteKind != crkUnknown) return RouteKind;
  std::uint8_t kind = crkRouted;
  for (const TTrack* t : Tracks) {
    const std::int32_t flies = t->GetFlyCount();
    if (flies == 0) continue;
    if (flies == t->GetFigCount()) {
      kind = crkFly;
      break;
    }
    kind = crkPartly;
  }
  RouteKind = kind;
  return RouteKind;
}

std::uint8_t TChain::Classify() {
  State = csOpen;
  const std::uint8_t s = Start.Kind;
  const std::uint8_t e = End.Kind;
  if (s == cekLeafPad && e == cekLeafPad) return 2;
  if (s == cekPassPad && e == cekPassPad) return 1;
  // Kind 6 is left out, so a leaf end with a pass-through end gets 0 rather than 3.
  const auto otherFits = [](std::uint8_t k) { return k <= cekArrowJunctionPad || k == cekJunctionPad; };
  if ((s == cekLeafPad && otherFits(e)) || (e == cekLeafPad && otherFits(s))) return 3;
  if (s >= cekArrowPassPad && e >= cekArrowPassPad && s != cekLeafPad && e != cekLeafPad && Start.SamePartner(End))
    return 4;
  return 0;
}

void TChain::TakeOver(const TChain& other, TChainSide at, TChainSide by) {
  // Appended in the other chain's own order whichever ends meet, so the list need not run from
  // start to end.
  for (TTrack* t : other.Tracks) Tracks.push_back(t);
  const TChainEnd& far = by == chsStart ? other.End : other.Start;
  TChainEnd& here = at == chsStart ? Start : End;
  here.Kind = far.Kind;
  here.PartnerA = far.PartnerA;
  here.PartnerB = far.PartnerB;
  here.HasLooseKey = far.HasLooseKey;
  here.LooseTrackID = far.LooseTrackID;
  here.LooseFlag = far.LooseFlag;
}

bool TChain::JoinThroughPad(TChain& other) {
  TChainSide at = chsNone;
  TChainSide by = chsNone;
  // When the end is a pass-through pad, the start is not tried even if the other chain misses the
  // end. JoinPadOf picks the join pad by the same rule.
  if (End.Kind == cekPassPad) {
    by = other.PassThroughEndAt(End.PartnerA, End.PartnerB);
    if (by != chsNone) at = chsEnd;
  } else if (Start.Kind == cekPassPad) {
    by = other.PassThroughEndAt(Start.PartnerA, Start.PartnerB);
    if (by != chsNone) at = chsStart;
  }
  if (at == chsNone) return false;
  TakeOver(other, at, by);
  if (other.NewTrack == 1) NewTrack = 1;
  return true;
}

bool TChain::Reduce(std::vector<std::int32_t>& deletedIds) {
  if (Redundant != 1) return false;
  GetRouteKind();
  if (RouteKind == crkFly) {
    for (std::size_t i = 0; i < Tracks.size(); ++i) {
      const TTrack* t = Tracks[i];
      if (t->GetFigCount() != 1 || t->GetFlyCount() != 1) continue;
      // The id is noted because the track is only unlinked here; RemoveRedundant deletes it from
      // the net by that id.
      deletedIds.push_back(t->GetTrackID());
      Tracks.erase(Tracks.begin() + static_cast<std::ptrdiff_t>(i));
      State = csReduced;
      return true;
    }
  }
  // A fly chain can lack a one-line track, as when its only track has 2 figures and 2 lines; its
  // first line is then hidden instead.
  if (RouteKind == crkPartly || RouteKind == crkFly) {
    for (TTrack* t : Tracks) {
      if (t->GetFlyCount() == 0) continue;
      t->GetFly(0)->SetCopperConnected(1);
      State = csReduced;
      return true;
    }
  }
  return false;
}

TElecPad* TChain::GetFirstJoinedPad() const {
  for (const TTrack* t : Tracks)
    if (t->GetStartJoined() == 1 && t->GetStartPad() != nullptr) return t->GetStartPad();
  for (const TTrack* t : Tracks)
    if (t->GetEndJoined() == 1 && t->GetEndPad() != nullptr) return t->GetEndPad();
  return nullptr;
}

TTrack* TChain::GetLoopTrack() const {
  // Id 0 marks a new track, which is passed over so that a numbered one is offered.
  for (TTrack* t : Tracks)
    if (t->GetTrackID() != 0 && t->GetFlyCount() > 0) return t;
  return nullptr;
}

void TChain::CollectNumberedTracks(std::vector<TTrack*>& list) const {
  for (TTrack* t : Tracks)
    if (t->GetTrackID() != 0) list.push_back(t);
}

}  // namespace board
