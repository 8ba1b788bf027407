// Keeping tracks consistent while segments, vias and copper shapes are removed
// from a net: tracks of the net that landed on a removed figure get a flying
// line back to their pad, a track left as one flying line that the net does not
// need is dropped, and dangling tracks whose two ends a flying line joins are
// spliced into the track in its place. Everything is recorded in PendingLog.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/editor/frame/FrameFlyLines.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

TSigFly* InsertFlyLine(TTrack& track, std::int32_t seqNo, TPoint from, TPoint to) {
  TSigFly fly;
  fly.SetNetID(track.GetNetID());
  fly.SetTrackID(track.GetTrackID());
  fly.SetSeqNo(seqNo);
  fly.SetStartPoint(from);
  fly.SetEndPoint(to);
  fly.UpdateOutline();
  track.InsertFly(&fly);
  track.SetFigCount(track.GetFigCount());
  return track.FindFlyBySeqNo(seqNo);
}

void TImgBrevanFrame::RecordTrackOnce(const TTrack* track) {
  if (track != nullptr && !PendingLog->IsTrackRecorded(track)) PendingLog->RecordTrack(track, 1);
}

void TImgBrevanFrame::RemoveSegment(TSingleNet* net, TTrack* track, std::uint8_t checkRedundant,
                                    std::uint8_t record, TTrackSeg* seg) {
  if (net == nullptr || track == nullptr || seg == nullptr) return;
  DetachNeighbourTracks(net, track, seg);
  RemoveSegFromTrack(track, seg, record);
  if (checkRedundant == 1 && IsTrackRedundant(track, net)) {
    PendingLog->RecordTrackDeleted(track, 1);
    net->DeleteTrackByID(track->GetTrackID());
    return;
  }
  JoinDanglingTracks(track, net);
}

void TImgBrevanFrame::DetachNeighbourTracks(TSingleNet* net, TTrack* track, const TTrackSeg* seg) {
  if (net == nullptr || track == nullptr || seg == nullptr || net->GetTrackCount() < 2) return;
  for (std::int32_t i = net->GetTrackCount() - 1; i >= 0; --i) {
    TTrack* other = net->GetTrack(i);
    if (other->GetTrackID() == track->GetTrackID()) continue;
    if (!other->IsEndConnected(2)) DetachEndAtSegment(track, other, seg);
    if (!other->IsEndConnected(1)) DetachStartAtSegment(track, other, seg);
  }
}

namespace {

// Whether `track` still reaches `point` within the span next to `seg` once the
// segment is gone: the figure before it (at its start) or after it (at its end).
// A point at neither end of the segment, or an end with no neighbour, keeps the
// other track connected.
bool StillReached(const TTrack& track, const TTrackSeg& seg, TPoint point, std::int32_t first, std::int32_t last) {
  const std::int32_t n = seg.GetSeqNo();
  if (point == seg.GetStartPoint()) return n == 1 || track.IsPointOnFigure(point, first, 1, n - 1, last);
  if (point == seg.GetEndPoint())
    return n == track.GetFigCount() || track.IsPointOnFigure(point, first, 2, n + 1, last);
  return true;
}

}  // namespace

void TImgBrevanFrame::DetachStartAtSegment(TTrack* track, TTrack* other, const TTrackSeg* seg) {
  TPoint p;
  std::int32_t first = 0, last = 0;
  if (track == nullptr || seg == nullptr || !GetTrackEndFigure(other, 1, p, first, last)) return;
  if (seg->GetLayer() < first || seg->GetLayer() > last) return;
  if (StillReached(*track, *seg, p, first, last)) return;
  RecordTrackOnce(other);
  OpenTrackEnd(other, 1);
}

void TImgBrevanFrame::DetachEndAtSegment(TTrack* track, TTrack* other, const TTrackSeg* seg) {
  TPoint p;
  std::int32_t first = 0, last = 0;
  if (track == nullptr || seg == nullptr || !GetTrackEndFigure(other, 2, p, first, last)) return;
  if (seg->GetLayer() < first || seg->GetLayer() > last) return;
  if (StillReached(*track, *seg, p, first, last)) return;
  RecordTrackOnce(other);
  OpenTrackEnd(other, 2);
}

void TImgBrevanFrame::RemoveSegFromTrack(TTrack* track, TTrackSeg* seg, std::uint8_t record) {
  if (track == nullptr || seg == nullptr) return;
  if (record == 1) RecordTrackOnce(track);
  track->DeleteSeg(seg);
}

void TImgBrevanFrame::DropViaFromTrack(TTrack* track, TElecVia* via, std::uint8_t record) {
  if (track == nullptr || via == nullptr) return;
  if (record == 1) RecordTrackOnce(track);
  track->DeleteVia(via);
}

namespace {

// Whether the first (start) or last figure of `other` still joins copper of
// `track` around a via that leaves it: a via with a pad on the layer of the
// segment before or after the via, or a segment on one of those layers. A flying
// line there also counts: nothing is to be bridged.
bool StaysJoinedAtVia(const TTrack& track, const TTrack& other, const TElecVia& via, bool atStart) {
  const std::int32_t a = via.GetSeqNo();
  const TTrackSeg* before = track.FindFlyBySeqNo(a - 1) != nullptr ? nullptr : track.FindSegBySeqNo(a - 1);
  const TTrackSeg* after = track.FindSegBySeqNo(a + 1);
  const std::int32_t n = atStart ? 1 : other.GetFigCount();
  if (other.FindFlyBySeqNo(n) != nullptr) return true;
  auto onLayer = [&](std::int32_t layer) {
    return (before != nullptr && before->GetLayer() == layer) || (after != nullptr && after->GetLayer() == layer);
  };
  if (const TElecVia* v = other.FindViaBySeqNo(n)) {
    for (const TTrackSeg* s : {before, after})
      if (s != nullptr && v->GetVia() != nullptr && v->SpansLayer(s->GetLayer())) return true;
    return false;
  }
  if (const TTrackSeg* s = other.FindSegBySeqNo(n)) return onLayer(s->GetLayer());
  return false;
}

}  // namespace

void TImgBrevanFrame::BridgeStartAcrossVia(TTrack* track, TTrack* other, const TElecVia* via) {
  if (track == nullptr || other == nullptr || via == nullptr) return;
  if (other->GetStartPoint() != via->GetPosition()) return;
  if (StaysJoinedAtVia(*track, *other, *via, true)) return;
  const TPoint padAt = other->GetStartPad() != nullptr ? other->GetStartPad()->GetPosition() : other->GetStartPoint();
  PendingLog->RecordTrackEnds(other, 1);
  const TPoint at = other->GetStartPoint();
  other->SetStartPoint(padAt);
  PendingLog->RecordFlyAdded(InsertFlyLine(*other, 1, padAt, at), 1);
}

void TImgBrevanFrame::BridgeEndAcrossVia(TTrack* track, TTrack* other, const TElecVia* via) {
  if (track == nullptr || other == nullptr || via == nullptr) return;
  if (other->GetEndPoint() != via->GetPosition()) return;
  if (StaysJoinedAtVia(*track, *other, *via, false)) return;
  const TPoint to = other->GetEndPad() != nullptr ? other->GetEndPad()->GetPosition() : track->GetEndPoint();
  PendingLog->RecordTrackEnds(other, 1);
  PendingLog->RecordFlyAdded(InsertFlyLine(*other, other->GetFigCount() + 1, other->GetEndPoint(), to), 1);
  other->SetEndPoint(to);
}

bool TImgBrevanFrame::IsTrackRedundant(const TTrack* track, const TSingleNet* net) const {
  if (track == nullptr || net == nullptr || track->GetFigCount() != 1 || track->GetFlyCount() != 1) return false;
  TTrackRefs others;
  others.reserve(static_cast<std::size_t>(net->GetTrackCount()));
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i)
    if (net->GetTrack(i)->GetTrackID() != track->GetTrackID()) others.push_back(net->GetTrack(i));
  return TSingleNet::ArePadsConnected(track->GetStartPad(), track->GetEndPad(), &others);
}

void TImgBrevanFrame::JoinDanglingTracks(TTrack* track, TSingleNet* net) {
  if (track == nullptr || net == nullptr) return;
  std::vector<TTrack*> candidates;
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
    TTrack* t = net->GetTrack(i);
    if (t->GetTrackID() != track->GetTrackID() && !t->IsEndConnected(1) && !t->IsEndConnected(2))
      candidates.push_back(t);
  }
  if (candidates.empty()) return;
  // The flying lines from the last to the first; a splice renumbers the figures
  // after it, never those before.
  std::vector<std::int32_t> flies;
  for (std::int32_t i = 0; i < track->GetFlyCount(); ++i) flies.push_back(track->GetFly(i)->GetSeqNo());
  std::sort(flies.begin(), flies.end());
  for (auto it = flies.rbegin(); it != flies.rend(); ++it) JoinThroughFly(track, *it, net, candidates);
}

bool TImgBrevanFrame::JoinThroughFly(TTrack* track, std::int32_t flySeqNo, TSingleNet* net,
                                     std::vector<TTrack*>& candidates) {
  const TSigFly* fly = track != nullptr ? track->FindFlyBySeqNo(flySeqNo) : nullptr;
  if (fly == nullptr || net == nullptr || flySeqNo <= 1 || flySeqNo >= track->GetFigCount()) return false;
  for (std::size_t k = candidates.size(); k-- > 0;) {
    TTrack* d = candidates[k];
    if (d == nullptr) continue;
    TPoint ds, de;
    std::int32_t f1 = 0, l1 = 0, f2 = 0, l2 = 0;
    if (!GetTrackEndFigure(d, 1, ds, f1, l1) || !GetTrackEndFigure(d, 2, de, f2, l2)) continue;
    std::uint8_t forward = 2;
    if (fly->GetStartPoint() == ds && fly->GetEndPoint() == de &&
        track->IsPointOnFigure(ds, f1, 1, flySeqNo - 1, l1) && track->IsPointOnFigure(de, f2, 2, flySeqNo + 1, l2))
      forward = 1;
    else if (fly->GetStartPoint() == de && fly->GetEndPoint() == ds &&
             track->IsPointOnFigure(de, f2, 1, flySeqNo - 1, l2) &&
             track->IsPointOnFigure(ds, f1, 2, flySeqNo + 1, l1))
      forward = 0;
    if (forward == 2) continue;
    RecordTrackOnce(track);
    track->DeleteFlyBySeqNo(flySeqNo);
    track->ShiftSeqNos(flySeqNo + 1, d->GetFigCount() - 1);
    AppendTrackElements(track, flySeqNo, forward, d);
    track->SetFigCount(track->GetFigCount());
    PendingLog->RecordTrackDeleted(d, 1);
    net->DeleteTrackByID(d->GetTrackID());
    candidates[k] = nullptr;
    return true;
  }
  return false;
}

namespace {

// A copy of a figure reversed: a segment's ends swapped (an arc turns the other
// way), a flying line's ends swapped, a via unchanged.
void Reverse(TTrackSeg& s) {
  const TPoint a = s.GetStartPoint();
  s.SetStartPoint(s.GetEndPoint());
  s.SetEndPoint(a);
  if (s.GetIsArc() == 1) s.SetArcDirection(s.GetArcDirection() == 0 ? 1 : 0);
}
void Reverse(TSigFly& f) {
  const TPoint a = f.GetStartPoint();
  f.SetStartPoint(f.GetEndPoint());
  f.SetEndPoint(a);
}

// Appends a copy of `other`'s figure numbered n to `track` as number seq, with
// the track's ids, reversed when asked; records it (47, 43, 48) into `log` when
// one is given. False when `other` has no figure of that number.
bool CopyFigure(TTrack& track, const TTrack& other, std::int32_t n, std::int32_t seq, bool reversed,
                TCommandManger* log) {
  if (const TTrackSeg* s = other.FindSegBySeqNo(n)) {
    TTrackSeg copy;
    copy.Assign(s);
    copy.SetNetID(track.GetNetID());
    copy.SetTrackID(track.GetTrackID());
    copy.SetSeqNo(seq);
    if (reversed) Reverse(copy);
    track.AddSeg(static_cast<const TBaseTrackSeg*>(&copy));
    if (log != nullptr) log->RecordSegAdded(&copy, 1);
    return true;
  }
  if (const TSigFly* f = other.FindFlyBySeqNo(n)) {
    TSigFly copy;
    copy.Assign(f);
    copy.SetNetID(track.GetNetID());
    copy.SetTrackID(track.GetTrackID());
    copy.SetSeqNo(seq);
    if (reversed) Reverse(copy);
    copy.UpdateOutline();
    track.AddFly(static_cast<const TBaseSigFly*>(&copy));
    if (log != nullptr) log->RecordFlyAdded(&copy, 1);
    return true;
  }
  if (const TElecVia* v = other.FindViaBySeqNo(n)) {
    TElecVia copy;
    copy.Assign(v);
    copy.SetNetID(track.GetNetID());
    copy.SetTrackID(track.GetTrackID());
    copy.SetSeqNo(seq);
    track.AddVia(static_cast<const TBaseElecVia*>(&copy));
    if (log != nullptr) log->RecordViaAdded(&copy, 1);
    return true;
  }
  return false;
}

// The track's start and end points from its first and last figures.
void EndsFromFigures(TTrack& track) {
  auto point = [&](std::int32_t n, bool start, TPoint& p) {
    if (const TTrackSeg* s = track.FindSegBySeqNo(n)) p = start ? s->GetStartPoint() : s->GetEndPoint();
    else if (const TElecVia* v = track.FindViaBySeqNo(n)) p = v->GetPosition();
    else if (const TSigFly* f = track.FindFlyBySeqNo(n)) p = start ? f->GetStartPoint() : f->GetEndPoint();
    else return;
    if (start) track.SetStartPoint(p);
    else track.SetEndPoint(p);
  };
  TPoint p;
  point(1, true, p);
  point(track.GetFigCount(), false, p);
}

// Puts a track taken out of its net back at the end of the net's list. It keeps
// its id: the records made before and after name it by that id, and an undo
// must find it again.
TTrack* PutBack(TSingleNet& net, std::unique_ptr<TTrack> track) {
  TTrack* copy = net.AddTrackCopy(track.get(), 0);
  copy->SetStartPad(track->GetStartPad());
  copy->SetEndPad(track->GetEndPad());
  return copy;
}

// The track no longer ends on a copper shape: neither by reference nor by the
// kind and id a copy of it would be linked again by.
void ForgetEndShape(TTrack& track) {
  track.ClearEndShapes();
  track.SetEndShapeKind(eskNone);
  track.SetEndShapeID(0);
}

}  // namespace

void TImgBrevanFrame::AppendTrackElements(TTrack* track, std::int32_t firstSeq, std::uint8_t forward,
                                          const TTrack* other) {
  if (track == nullptr || other == nullptr) return;
  std::int32_t seq = firstSeq;
  const std::int32_t n = other->GetFigCount();
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t from = forward == 1 ? k : n + 1 - k;
    if (CopyFigure(*track, *other, from, seq, forward != 1, nullptr)) ++seq;
  }
  track->SetFigCount(track->GetFigCount());
  EndsFromFigures(*track);
}

void TImgBrevanFrame::DissolveTrack(std::vector<std::unique_ptr<TTrack>>& tracks) {
  if (tracks.size() != 1) return;
  std::unique_ptr<TTrack> owned = std::move(tracks.front());
  tracks.clear();
  TSingleNet* net = Database->FindNetById(owned->GetNetID());
  if (net == nullptr) return;
  TTrack* track = PutBack(*net, std::move(owned));
  for (std::int32_t i = track->GetSegCount() - 1; i >= 0; --i) {
    TTrackSeg* seg = track->GetSeg(i);
    RemoveViolationsOf(seg);
    RemoveSegment(net, track, 0, 1, seg);
  }
  for (std::int32_t i = track->GetViaCount() - 1; i >= 0; --i) {
    TElecVia* via = track->GetVia(i);
    RemoveViolationsOf(via);
    RemoveViaFromTrack(via, 1, 0);
  }
  PendingLog->RecordTrackDeleted(track, 1);
  net->DeleteTrackByID(track->GetTrackID());
}

void TImgBrevanFrame::JoinTracks(std::vector<std::unique_ptr<TTrack>>& tracks) {
  if (tracks.size() < 2) return;
  std::unique_ptr<TTrack> a = std::move(tracks[0]);
  std::unique_ptr<TTrack> b = std::move(tracks[1]);
  tracks.erase(tracks.begin(), tracks.begin() + 2);
  RemoveViolationsOf(b.get());
  TSingleNet* net = Database->FindNetById(a->GetNetID());
  if (net == nullptr) return;
  TTrackRefs working = net->TrackRefs();
  PendingLog->RecordTrackEnds(a.get(), 1);
  PendingLog->RecordTrackEnds(b.get(), 1);
  ForgetEndShape(*a);
  bool mergedFlies = false;
  const std::int32_t na = a->GetFigCount(), nb = b->GetFigCount();
  TSigFly* lastA = a->FindFlyBySeqNo(na);
  TSigFly* lastB = b->FindFlyBySeqNo(nb);
  if (lastA != nullptr && lastB != nullptr) {
    PendingLog->RecordFlyRemoved(lastA, 1);
    lastA->SetEndPoint(lastB->GetStartPoint());
    lastA->UpdateOutline();
    PendingLog->RecordFlyAdded(lastA, 1);
    PendingLog->RecordFlyRemoved(lastB, 1);
    b->DeleteFlyBySeqNo(nb);
    mergedFlies = true;
  }
  PendingLog->RecordTrackDeleted(b.get(), 1);
  std::int32_t seq = a->GetFigCount() + 1;
  for (std::int32_t n = b->GetFigCount(); n >= 1; --n)
    if (CopyFigure(*a, *b, n, seq, true, PendingLog.get())) ++seq;
  a->SetFigCount(a->GetFigCount());
  a->SetEndPoint(b->GetStartPoint());
  a->SetEndPad(b->GetStartPad());
  b.reset();
  TTrack* joined = PutBack(*net, std::move(a));
  working.push_back(joined);
  // The further tracks ended on the deleted shape too: each now ends at the
  // nearer pad of the joined track.
  while (!tracks.empty()) {
    std::unique_ptr<TTrack> t = std::move(tracks.back());
    tracks.pop_back();
    PendingLog->RecordTrackEnds(t.get(), 1);
    ForgetEndShape(*t);
    TElecPad* s = joined->GetStartPad();
    TElecPad* e = joined->GetEndPad();
    auto dist = [&](const TElecPad* p) {
      if (p == nullptr) return 1e300;
      const double dx = double(p->GetPosition().X) - t->GetEndPoint().X;
      const double dy = double(p->GetPosition().Y) - t->GetEndPoint().Y;
      return dx * dx + dy * dy;
    };
    TElecPad* pad = dist(s) < dist(e) ? s : e;
    t->SetEndPad(pad);
    const TPoint to = pad != nullptr ? pad->GetPosition() : t->GetEndPoint();
    if (TSigFly* last = t->FindFlyBySeqNo(t->GetFigCount())) {
      PendingLog->RecordFlyRemoved(last, 1);
      last->SetEndPoint(to);
      last->UpdateOutline();
      PendingLog->RecordFlyAdded(last, 1);
      t->SetEndPoint(to);
    } else if (mergedFlies) {
      PendingLog->RecordFlyAdded(InsertFlyLine(*t, t->GetFigCount() + 1, t->GetEndPoint(), to), 1);
      t->SetEndPoint(to);
    }
    if (t->GetFigCount() == 1 && t->GetFlyCount() == 1 &&
        TSingleNet::ArePadsConnected(t->GetStartPad(), t->GetEndPad(), &working)) {
      PendingLog->RecordTrackDeleted(t.get(), 1);
      continue;
    }
    working.push_back(PutBack(*net, std::move(t)));
  }
}

}  // namespace board
