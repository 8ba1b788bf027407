#include "board/model/check/PushRecords.h"

#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"

namespace board {

void TBoxExtend::SetBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  Left = left;
  Top = top;
  Right = right;
  Bottom = bottom;
}

void TBoxExtend::SetPusherBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  PusherLeft = left;
  PusherTop = top;
  PusherRight = right;
  PusherBottom = bottom;
}

void TBoxExtend::Shift(std::uint8_t direction, std::int32_t step) {
  switch (direction) {
    case kPushUp:
      Top += step;
      Bottom += step;
      break;
    case kPushDown:
      Top -= step;
      Bottom -= step;
      break;
    case kPushLeft:
      Left -= step;
      Right -= step;
      break;
    case kPushRight:
      Left += step;
      Right += step;
      break;
    default:
      break;
  }
}

TPadLocRecord::TPadLocRecord() : Fly(std::make_unique<TSigFly>()) {}

TPadLocRecord::~TPadLocRecord() {
  Fly.reset();
  MovedPad = nullptr;
  FarPad = nullptr;
  FreeSegCopies();
  Candidates.clear();
}

TTrackSeg* TPadLocRecord::GetSegCopy(std::int32_t index) const {
  if (index < 0 || index >= GetSegCopyCount()) return nullptr;
  return SegCopies[static_cast<std::size_t>(index)].get();
}

void TPadLocRecord::SetMovedPad(TElecPad* pad) {
  if (pad != nullptr) MovedPad = pad;
}

void TPadLocRecord::SetFarPad(TElecPad* pad) {
  if (pad != nullptr) FarPad = pad;
}

void TPadLocRecord::AddSegCopy(const TTrackSeg* segment) {
  if (segment == nullptr) return;
  auto copy = std::make_unique<TTrackSeg>();
  copy->Assign(static_cast<const TBaseTrackSeg*>(segment));
  SegCopies.push_back(std::move(copy));
}

void TPadLocRecord::FreeSegCopies() {
  while (!SegCopies.empty()) SegCopies.pop_back();
}

TElecPad* TPadLocRecord::NearestPad(TPoint point, const TElecPad* excluded) const {
  TElecPad* best = nullptr;
  std::int32_t bestDistance = 0;
  for (TElecPad* pad : Candidates) {
    if (pad == nullptr || (excluded != nullptr && pad->IsSamePad(excluded))) continue;
    const TPoint c = pad->GetPosition();
    const std::int32_t d = ::GetDistance(point.X, point.Y, c.X, c.Y);
    if (best == nullptr || d < bestDistance) {
      best = pad;
      bestDistance = d;
    }
  }
  return best;
}

void TPadLocRecord::AddCandidates(TElecPad* farPad, const std::unordered_set<std::uint64_t>& movedPads,
                                  const TSingleNet* net) {
  Candidates.push_back(farPad);
  if (net == nullptr || net->GetPadCount() < 3) return;
  for (TElecPad* pad : net->GetPadList()) {
    if (pad == nullptr || pad->IsSamePad(MovedPad) || pad->IsSamePad(FarPad)) continue;
    if (movedPads.count(pad->SamePadKey()) == 0) Candidates.push_back(pad);
  }
}

}  // namespace board
