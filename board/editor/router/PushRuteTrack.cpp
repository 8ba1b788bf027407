#include "board/editor/router/PushRuteTrack.h"

#include "board/editor/router/RectModel.h"
#include "board/editor/router/RouteDirections.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/Geomira.h"
#include "outside/Pathorn/Pathorn.h"

namespace board {

bool TPushRuteTrack::SetUp(std::int32_t firstSeq, std::int32_t lastSeq, std::uint8_t forward,
                           std::uint8_t cornerKind, std::uint8_t side1, std::uint8_t side2, std::uint8_t side3,
                           std::uint8_t direction1, std::uint8_t direction2, std::uint8_t direction3,
                           std::int32_t layer) {
  FirstSeq = firstSeq;
  LastSeq = lastSeq;
  Forward = forward;
  CornerKind = cornerKind;
  Side1 = side1;
  Side2 = side2;
  Side3 = side3;
  Direction1 = direction1;
  Direction2 = direction2;
  Direction3 = direction3;
  Layer = layer;
  const TDataTrackSeg* r = FindSegBySeqNo(firstSeq);
  const TDataTrackSeg* s = FindSegBySeqNo(lastSeq);
  for (TTrackSeg* leg : {LegA.get(), LegB.get()}) {
    leg->SetNetID(GetNetID());
    leg->SetTrackID(GetTrackID());
    leg->SetLayer(layer);
    // The new legs keep the width of the stretch they replace.
    if (r != nullptr) leg->SetWidth(r->GetWidth());
  }
  SavedBox = GetBox();
  if (r == nullptr || s == nullptr) return false;
  if (forward == 1) {
    StretchStart = r->GetStartPoint();
    StretchEnd = s->GetEndPoint();
  } else {
    StretchStart = r->GetEndPoint();
    StretchEnd = s->GetStartPoint();
  }
  return true;
}

std::uint8_t TPushRuteTrack::SetPushingLeg(const TTrackSeg* leg, TSingleNet* owner, std::int32_t clearance,
                                           std::int32_t width) {
  if (owner == nullptr || leg == nullptr) return 0;
  ClearObstaclesAndBlocker();
  auto model = std::make_unique<TRectModel>();
  model->SetFromTrackSeg(0, leg, owner);
  Obstacles.push_back(std::move(model));
  if (IsPointBlocked(StretchStart, clearance, width)) return 0;
  Clearance = clearance;
  OffsetDistance = clearance + (width + leg->GetWidth()) / 2;
  return 1;
}

bool TPushRuteTrack::SetPushingLegs(const TTrackSeg* first, const TTrackSeg* second, TSingleNet* owner,
                                    std::int32_t clearance, std::int32_t width) {
  if (owner == nullptr) return false;
  ClearObstacles();
  Clearance = clearance;
  for (const TTrackSeg* leg : {first, second}) {
    if (leg == nullptr) continue;
    auto model = std::make_unique<TRectModel>();
    model->SetFromTrackSeg(0, leg, owner);
    Obstacles.push_back(std::move(model));
    OffsetDistance = clearance + (width + leg->GetWidth()) / 2;
  }
  return !IsPointBlocked(StretchStart, clearance, width);
}

void TPushRuteTrack::SetObstacle(const TRectModel* model, std::int32_t clearance) {
  OffsetDistance = OffsetDistance + clearance - Clearance;
  Clearance = clearance;
  ClearObstacles();
  if (model == nullptr) return;
  auto copy = std::make_unique<TRectModel>();
  copy->Assign(model);
  Obstacles.push_back(std::move(copy));
}

void TPushRuteTrack::SetBlocker(const TRectModel* model) {
  if (model == nullptr) return;
  if (!Blocker) Blocker = std::make_unique<TRectModel>();
  Blocker->Assign(model);
}

bool TPushRuteTrack::IsPointBlocked(TPoint p, std::int32_t clearance, std::int32_t width) const {
  for (const auto& model : Obstacles)
    if (IsPointInModel(p, width, clearance, model.get()) == 1) return true;
  return false;
}

void TPushRuteTrack::SetLeg(TTrackSeg& leg, TPoint a, TPoint b) {
  leg.SetStartPoint(a);
  leg.SetEndPoint(b);
}

void TPushRuteTrack::LayLeg(const TTrackSeg* leg) {
  if (leg != nullptr && leg->GetStartPoint() != leg->GetEndPoint()) AddLegCopy(leg, 1);
}

std::uint8_t TPushRuteTrack::ResetLeg() {
  if (!LegA) return 0;
  SetLeg(*LegA, StretchStart, StretchEnd);
  return 1;
}

std::uint8_t TPushRuteTrack::LayDetourFrom(TPoint p) {
  const TPoint q = OffsetByDirection(p, Direction1, OffsetDistance);
  SetLeg(*LegA, p, q);
  SetLeg(*LegB, q, OffsetByDirection(q, Direction2, OffsetDistance));
  return 1;
}

std::uint8_t TPushRuteTrack::CommitAndDetour() {
  const TPoint p = LegA->GetEndPoint();
  LayLeg(LegA.get());
  return LayDetourFrom(p);
}

std::uint8_t TPushRuteTrack::BackOffFirstLeg() {
  ResetLeg();
  const TRectModel* m = GetObstacle(0);
  if (m == nullptr) return 1;
  TPoint p{};
  std::uint8_t code = 0;
  if (BackPointOfSegToModel(LegA.get(), LegA->GetEndPoint(), m, Clearance, 0, p, code) != 1) return 1;
  LegA->SetEndPoint(p);
  if (LegA->GetStartPoint() != p) return CommitAndDetour();
  LayDetourFrom(StretchStart);
  DetourAtStart = 1;
  return 1;
}

bool TPushRuteTrack::ReturnToStretch(TPoint p) {
  const TPoint e = StretchEnd;
  TPoint c{};
  if (!GetTwoLegCorner(p, e, Side2, CornerKind, c) || c == e) return false;
  SetLeg(*LegA, p, c);
  LayLeg(LegA.get());
  SetLeg(*LegB, c, e);
  LayLeg(LegB.get());
  return true;
}

std::uint8_t TPushRuteTrack::RejoinLastSeg(TPoint p, TPoint q) {
  const TDataTrackSeg* s = FindSegBySeqNo(LastSeq);
  if (s == nullptr || !LegA) return 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  const std::uint8_t crossed = GetCrossPoint2Seg(p.X, p.Y, q.X, q.Y, 0, 0, 0, 0, 0, s->GetStartPoint().X,
                                                 s->GetStartPoint().Y, s->GetEndPoint().X, s->GetEndPoint().Y, 0,
                                                 0, 0, 0, 0, &x, &y);
  if (crossed != 1) return crossed;
  const TPoint cross{x, y};
  // Touching the stretch where the ray starts is no way back to it.
  if (cross == p) return 0;
  LegA->SetEndPoint(cross);
  LayLeg(LegA.get());
  if (cross != StretchEnd) {
    SetLeg(*LegB, cross, StretchEnd);
    LayLeg(LegB.get());
  }
  return 1;
}

std::uint8_t TPushRuteTrack::ExtendToLastSeg() {
  if (!LegA) return 0;
  TRect w{};
  GetExtendDistanceBox(&w, SavedBox.Left, SavedBox.Top, SavedBox.Right, SavedBox.Bottom, 10000000);
  const TPoint f = ExtendRayToBox(LegA->GetStartPoint(), LegA->GetEndPoint(), w);
  return RejoinLastSeg(LegA->GetStartPoint(), f);
}

std::uint8_t TPushRuteTrack::FinishAtStretchEnd() {
  const std::uint8_t r = ExtendToLastSeg();
  if (r != 0) return r;
  if (NewLegs.empty()) return 0;
  TTrackSeg* last = NewLegs.back().get();
  TPoint c{};
  if (!GetTwoLegCorner(last->GetStartPoint(), StretchEnd, Side2, CornerKind, c)) return 0;
  // A corner on the leg's own start would fold the leg to nothing.
  if (c == last->GetStartPoint()) return 0;
  last->SetEndPoint(c);
  if (c == StretchEnd) return 0;
  SetLeg(*LegB, c, StretchEnd);
  LayLeg(LegB.get());
  return 1;
}

std::uint8_t TPushRuteTrack::PrepareSecondLeg() {
  const std::uint8_t r = ResetLeg();
  if (LegB) SetLeg(*LegB, LegA->GetEndPoint(), OffsetByDirection(LegA->GetEndPoint(), Direction1, OffsetDistance));
  return r;
}

void TPushRuteTrack::TangentTurn(const TRectModel* model, std::uint8_t side, std::uint8_t direction) {
  TPoint p{};
  const std::uint8_t r = QieLinePointToModel(model, LegA.get(), Clearance, p, side);
  if (r != 1 && r != 2) return;
  LegA->SetEndPoint(p);
  LayLeg(LegA.get());
  SetLeg(*LegA, p, OffsetByDirection(p, direction, OffsetDistance));
}

// The stretch runs into the pushing leg, stops before its clearance, follows it
// in the push's second direction past its far side and comes back to the
// stretch end. That holds where the stretch meets the leg from outside the
// pusher's detour and its end lies beyond the leg's far end; a stretch that
// crosses the leg, or runs along it, finds no such way. A path that does not
// reach the stretch end or comes within the clearance of what pushes it is
// refused, and so is a stretch whose straight way from start to end does not
// meet the leg: the push lays nothing and the track stays as it was.
std::uint8_t TPushRuteTrack::PushAlongOneLeg() {
  ResetLeg();
  const TRectModel* m = GetObstacle(0);
  TPoint p{};
  std::uint8_t code = 0;
  // The way from the stretch start to its end must meet the leg: otherwise there
  // is nothing to follow.
  if (m == nullptr || BackPointOfSegToModel(LegA.get(), LegA->GetEndPoint(), m, Clearance, 0, p, code) != 1) {
    NewLegs.clear();
    return 0;
  }
  LegA->SetEndPoint(p);
  if (LegA->GetStartPoint() != LegA->GetEndPoint()) {
    LayLeg(LegA.get());
    LegA->SetStartPoint(p);
  }
  LegA->SetEndPoint(OffsetByDirection(LegA->GetStartPoint(), Direction2, OffsetDistance));
  TPoint p2{};
  std::uint8_t side = Side3;
  const std::uint8_t r = QieLinePointToModel(m, LegA.get(), Clearance, p2, side);
  if (r == 1 || r == 2) {
    LegA->SetEndPoint(p2);
    LayLeg(LegA.get());
    if (FinishAtStretchEnd() == 1 && NewPathHolds()) return 1;
  }
  NewLegs.clear();
  return 0;
}

bool TPushRuteTrack::NewPathHolds() const {
  if (NewLegs.empty() || NewLegs.front()->GetStartPoint() != StretchStart ||
      NewLegs.back()->GetEndPoint() != StretchEnd)
    return false;
  for (std::size_t i = 0; i < NewLegs.size(); ++i) {
    const TTrackSeg* leg = NewLegs[i].get();
    if (leg->GetStartPoint() == leg->GetEndPoint()) return false;
    if (i > 0 && NewLegs[i - 1]->GetEndPoint() != leg->GetStartPoint()) return false;
    for (const auto& model : Obstacles) {
      TPoint back{};
      std::uint8_t code = 0;
      if (BackPointOfSegToModel(leg, leg->GetEndPoint(), model.get(), Clearance, 0, back, code) == 1) return false;
    }
  }
  return true;
}

std::uint8_t TPushRuteTrack::Push() {
  // A push lays the whole new path: a track pushed again in the same chain (round
  // a pad or via its first path ran into) replaces the legs of its first push.
  NewLegs.clear();
  DetourAtStart = 0;
  switch (PushMode) {
    case kPushAlongLeg: {
      if (BackOffFirstLeg() != 1) return 0;
      const TRectModel* m = GetObstacle(0);
      TPoint p{};
      std::uint8_t side = Side2;
      const std::uint8_t r = QieLinePointToModel(m, LegA.get(), Clearance, p, side);
      if (r != 1 && r != 2) return 0;
      LegA->SetEndPoint(p);
      LayLeg(LegA.get());
      return ReturnToStretch(p) ? 1 : 0;
    }
    case kPushAroundObstacle: {
      if (PrepareSecondLeg() != 1) return 0;
      const TRectModel* m = GetObstacle(0);
      if (m == nullptr) return 0;
      TangentTurn(m, Side1, Direction1);
      TangentTurn(m, Side2, Direction2);
      TangentTurn(m, Side3, Direction3);
      return ExtendToLastSeg();
    }
    case kPushAlongTwoLegs: {
      if (BackOffFirstLeg() != 1) return 0;
      if (GetObstacleCount() < 2) return 0;
      TangentTurn(GetObstacle(0), Side2, Direction2);
      TangentTurn(GetObstacle(1), Side3, Direction3);
      return FinishAtStretchEnd();
    }
    case kPushAlongOneLeg: return PushAlongOneLeg();
    default: return 0;
  }
}

std::uint8_t TPushRuteTrack::ApplyToTrack(TTrack* track) {
  const std::int32_t n = GetLegCount();
  if (track == nullptr || n == 0) return 0;
  const std::int32_t lo = Forward == 1 ? FirstSeq : LastSeq;
  const std::int32_t hi = Forward == 1 ? LastSeq : FirstSeq;
  // The stretch goes before the later figures are renumbered: a shift down would
  // otherwise move the figure after the stretch into it.
  for (std::int32_t i = track->GetSegCount(); i-- > 0;) {
    const TTrackSeg* seg = track->GetSeg(i);
    if (seg->GetSeqNo() >= lo && seg->GetSeqNo() <= hi) track->UnlinkSegAt(i);
  }
  track->ShiftSeqNos(hi + 1, n - (hi - lo + 1));
  if (Forward == 1) {
    for (std::int32_t i = 0; i < n; ++i) {
      TTrackSeg* leg = GetLeg(i);
      leg->SetSeqNo(lo + i);
      track->AddSeg(leg);
    }
  } else {
    std::int32_t s = lo;
    for (std::int32_t i = n; i-- > 0; ++s) {
      TTrackSeg* leg = GetLeg(i);
      leg->SetSeqNo(s);
      const TPoint a = leg->GetStartPoint();
      leg->SetStartPoint(leg->GetEndPoint());
      leg->SetEndPoint(a);
      track->AddSeg(leg);
    }
  }
  track->SetFigCount(track->GetFigCount());
  ClearWork();
  return 1;
}

}  // namespace board
