// The live track's own queries and marks.
#include "board/model/tracks/Track.h"

#include "board/model/pads/Via.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"

namespace board {

// Exchanges contents by copying, not by swapping lists. Assign carries neither Selected nor the
// end-shape links, so these do not change sides, and a caller that needs the links must set them
// again.
void TTrack::Swap(TTrack* other) {
  if (other == nullptr || other == this) return;
  TTrack temporary(kEmptyTrack);
  temporary.Assign(this);
  Assign(other);
  other->Assign(&temporary);
}

// The link set in the other track picks the kind to compare. Two tracks without any end shape do
// not count as sharing one, and a pad at the end of either rules it out.
bool TTrack::SharesEndShape(const TTrack* other) const {
  if (other == nullptr || EndPad != nullptr || other->EndPad != nullptr) return false;
  if (other->EndArc != nullptr) return IsEndArc(other->EndArc);
  if (other->EndCircle != nullptr) return IsEndCircle(other->EndCircle);
  if (other->EndLine != nullptr) return IsEndLine(other->EndLine);
  if (other->EndRectangle != nullptr) return IsEndRectangle(other->EndRectangle);
  if (other->EndPolygon != nullptr) return IsEndPolygon(other->EndPolygon);
  return false;
}

bool TTrack::IsSingleFly() const { return GetFigCount() == 1 && GetFlyCount() == 1; }

bool TTrack::HasViaOfStyle(std::int32_t styleID) const {
  for (const auto& v : Vias)
    if (v->GetViaStyleID() == styleID) return true;
  return false;
}

void TTrack::InsertViaCopy(const TBaseElecVia* via, std::uint8_t shift) {
  if (via == nullptr) return;
  // The shift comes before AddVia so that the copy keeps the via's own number and is not among the
  // figures moved. Without the shift, the caller has to see that the number is free.
  if (shift == 1) ShiftSeqNos(via->GetSeqNo(), 1);
  AddVia(via);
}

TTrackSeg* TTrack::AppendNewSeg() {
  return AppendSeg(GetSegCount() + 1);
}

TSigFly* TTrack::AppendNewFly() {
  FlyFigures.push_back(std::make_unique<TSigFly>());
  // Read after the push, so the first flying line gets 1. As in AppendNewSeg, only figures of the
  // same kind are counted, not the whole chain.
  FlyFigures.back()->SetSeqNo(GetFlyCount());
  return FlyFigures.back().get();
}

// Teardrop 1 belongs to the segment's start and 0 to its end. Both records are marked here
// whatever the segment's end flags say, while SetTearDropShown touches only the ends whose flag is
// set.
void TTrack::SetTearDropCreated(std::uint8_t flag) {
  for (auto& s : Segs) {
    s->GetTearDrop(1)->SetPresent(flag);
    s->GetTearDrop(0)->SetPresent(flag);
  }
}

void TTrack::SetTearDropShown(std::uint8_t flag) {
  for (auto& s : Segs) {
    if (s->GetTearDropAtStart() == 1) s->GetTearDrop(1)->SetVisible(flag);
    if (s->GetTearDropAtEnd() == 1) s->GetTearDrop(0)->SetVisible(flag);
  }
}

// Writes the given flag, so only 0 clears. RenumberLayer passes over figures whose mark is not 0,
// so a new run of renumbering has to begin with the marks at 0.
void TTrack::ClearRenumberMarks(std::uint8_t flag) {
  for (auto& s : Segs) s->SetLayerRenumbered(flag);
  for (auto& v : Vias) {
    v->SetStartLayerMark(flag);
    v->SetEndLayerMark(flag);
  }
}

// The marks let several calls form one renumbering in which each layer value changes at most once.
// With 2 to 3 followed by 3 to 4, a segment on layer 2 ends on 3; without its mark the second call
// would carry it on to 4. A via has a mark for each end because its two layers may change in
// different calls.
void TTrack::RenumberLayer(std::int32_t oldLayer, std::int32_t newLayer) {
  for (auto& s : Segs) {
    if (s->GetLayer() == oldLayer && s->GetLayerRenumbered() == 0) {
      s->SetLayer(newLayer);
      s->SetLayerRenumbered(1);
    }
  }
  for (auto& v : Vias) {
    if (v->GetVia() == nullptr) continue;
    if (v->GetStartLayer() == oldLayer && v->GetStartLayerMark() == 0) {
      v->SetStartLayer(newLayer);
      v->SetStartLayerMark(1);
    }
    if (v->GetEndLayer() == oldLayer && v->GetEndLayerMark() == 0) {
      v->SetEndLayer(newLayer);
      v->SetEndLayerMark(1);
    }
  }
}

bool TTrack::GetFigureInfo(std::uint8_t side, std::int32_t seqNo, TFigureInfo& info) const {
  // Cleared first, so a number that is not found leaves zeros and not the values of an earlier
  // call.
  info = TFigureInfo{};
  if (const TTrackSeg* s = FindSegBySeqNo(seqNo)) {
    const TPoint p = side == 1 ? s->GetStartPoint() : s->GetEndPoint();
    info = {p.X, p.Y, s->GetLayer(), s->GetLayer(), 0};
    return true;
  }
  if (const TSigFly* f = FindFlyBySeqNo(seqNo)) {
    const TPoint p = side == 1 ? f->GetStartPoint() : f->GetEndPoint();
    // A flying line lies on no single layer and reports the range 1 to 48, which IsPointOnFigure
    // accepts for any via that has its GetVia() set.
    info = {p.X, p.Y, 1, 48, 1};
    return true;
  }
  if (const TElecVia* v = FindViaBySeqNo(seqNo)) {
    const TPoint p = v->GetPosition();
    info = {p.X, p.Y, v->GetVia() != nullptr ? v->GetStartLayer() : 0, v->GetVia() != nullptr ? v->GetEndLayer() : 0, 0};
    return true;
  }
  return false;
}

// Relies on numbers without gaps: with figures 1, 2 and 4 the count is 3, and the end is not
// found.
bool TTrack::GetEndFigureInfo(std::uint8_t side, TFigureInfo& info) const {
  return GetFigureInfo(side, side == 1 ? 1 : GetFigCount(), info);
}

// Matches exact positions only; a point in the middle of a segment does not count. Layer 0 means
// any layer, and only then are flying lines looked at.
bool TTrack::IsPointOnTrack(TPoint p, std::int32_t layer) const {
  for (const auto& v : Vias)
    if (v->GetPosition() == p && (layer == 0 || v->GetLayerPan(layer) != nullptr)) return true;
  for (const auto& s : Segs)
    if ((s->GetStartPoint() == p || s->GetEndPoint() == p) && (layer == 0 || s->GetLayer() == layer)) return true;
  if (layer == 0)
    for (const auto& f : FlyFigures)
      if (f->GetStartPoint() == p || f->GetEndPoint() == p) return true;
  for (const TElecPad* pad : {StartPad, EndPad})
    if (pad != nullptr && pad->GetPosition() == p && (layer == 0 || pad->GetLayerPan(layer) != nullptr)) return true;
  return false;
}

// a and d are the first and last layer of the range, and c is the sequence number.
bool TTrack::IsPointOnFigure(TPoint p, std::int32_t a, std::uint8_t side, std::int32_t c, std::int32_t d) const {
  if (const TElecVia* via = FindViaBySeqNo(c); via != nullptr && via->GetPosition() == p && via->GetVia() != nullptr) {
    if (via->IsThrough() || (a == 1 && d == 48)) return true;
    const std::int32_t lo = via->GetStartLayer(), hi = via->GetEndLayer();
    // The ranges miss only when both layers lie on the same side of the via. For a via from 2 to
    // 5, the range 6 to 8 misses and 4 to 8 hits.
    const bool misses = (a < lo && d < lo) || (a > hi && d > hi);
    if (!misses) return true;
  }
  if (const TTrackSeg* s = FindSegBySeqNo(c)) {
    // Side 1 stands for the segment's EndPoint here, whereas GetFigureInfo takes StartPoint for
    // it.
    if ((side == 1 ? s->GetEndPoint() : s->GetStartPoint()) != p) return false;
    if (a == d) return s->GetLayer() == a;
    // Needs a <= d; a reversed range matches no segment.
    return s->GetLayer() >= a && s->GetLayer() <= d;
  }
  return false;
}

// p and q may come in either order. Vias are never matched, as only segments and flying lines have
// two ends to compare. A result of 0 in first or last means that no figure was found for that
// side, so callers must check both.
void TTrack::FindSeqRange(TPoint p, TPoint q, std::int32_t& first, std::int32_t& last) const {
  first = 0;
  last = 0;
  const std::int32_t n = GetFigCount();
  if (n == 0) return;
  auto startsAt = [&](std::int32_t i, TPoint at) {
    if (const TSigFly* f = FindFlyBySeqNo(i)) return f->GetStartPoint() == at;
    const TTrackSeg* s = FindSegBySeqNo(i);
    return s != nullptr && s->GetStartPoint() == at;
  };
  auto endsAt = [&](std::int32_t i, TPoint at) {
    if (const TSigFly* f = FindFlyBySeqNo(i)) return f->GetEndPoint() == at;
    const TTrackSeg* s = FindSegBySeqNo(i);
    return s != nullptr && s->GetEndPoint() == at;
  };
  // The highest number ending at a point and the lowest starting there give the widest range when
  // the track passes the point more than once: if figures 2 and 4 both end there, 4 is taken.
  auto highestEnding = [&](TPoint at) {
    for (std::int32_t i = n; i >= 1; --i)
      if (endsAt(i, at)) return i;
    return 0;
  };
  auto lowestStarting = [&](TPoint at) {
    for (std::int32_t i = 1; i <= n; ++i)
      if (startsAt(i, at)) return i;
    return 0;
  };
  // A point on an end of the track fixes that side without a search. With 5 figures, a at
  // StartPoint and b where figure 3 ends, the range is 1 to 3. StartPoint is tested first, so it
  // wins when both ends coincide.
  auto fromEnds = [&](TPoint a, TPoint b) {
    if (a == StartPoint) {
      first = 1;
      last = b == EndPoint ? n : highestEnding(b);
      return true;
    }
    if (a == EndPoint) {
      last = n;
      first = b == StartPoint ? 1 : lowestStarting(b);
      return true;
    }
    return false;
  };
  if (fromEnds(p, q) || fromEnds(q, p)) return;
  TPoint r{0, 0};
  // Neither point is an end of the track, so the first figure starting at one of them opens the
  // range and the other point closes it. If figure 2 starts at q and figure 4 ends at p, the range
  // is 2 to 4.
  for (std::int32_t i = 1; i <= n; ++i) {
    if (startsAt(i, p)) {
      first = i;
      r = q;
      break;
    }
    if (startsAt(i, q)) {
      first = i;
      r = p;
      break;
    }
  }
  last = highestEnding(r);
}

}  // namespace board
