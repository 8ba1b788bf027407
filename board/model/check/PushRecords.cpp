/*
 * Tracks what a drag or a push moves: a component's box stepped in one direction, and for each
 * moved pad a link with the pads its line may snap to. A link's candidates come in two parts, the
 * far pads it was given and a pad list that several records can share. NearestPad compares the
 * best of both, the shared list answering through a grid where it can. The moved and far pads have
 * to be set before AddCandidates, which notes them as pads to skip. Pads are borrowed; the line
 * and the segment copies belong to the record.
 */
#include "board/model/check/PushRecords.h"

#include <algorithm>

#include "board/model/nets/NearestPadGrid.h"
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

// Both edges take the same step, so the box keeps its size: Left 100 and Right 300 pushed left by
// 50 become 50 and 250. Up adds because Top is the larger y. The pusher's box stays put.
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
}

TTrackSeg* TPadLocRecord::GetSegCopy(std::int32_t index) const {
  if (index < 0 || index >= GetSegCopyCount()) return nullptr;
  return SegCopies[static_cast<std::size_t>(index)].get();
}

// A link's pad can be replaced but not cleared here. A change made after AddCandidates does not
// alter which shared pads are skipped.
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

// Nil pads are dropped here, which is why the walks over Pads use each pad unchecked.
TPadCandidates::TPadCandidates(const TSingleNet& net, const std::unordered_set<std::uint64_t>& movedPads) {
  for (TElecPad* pad : net.GetPadList())
    if (pad != nullptr && movedPads.count(pad->SamePadKey()) == 0) Pads.push_back(pad);
}

TPadCandidates::~TPadCandidates() = default;

TElecPad* TPadCandidates::Nearest(TPoint point, std::initializer_list<const TElecPad*> skipped) const {
  if (Pads.empty()) return nullptr;
  // Building the grid writes a mutable member inside a const method, so the first question must
  // not run on two threads at once.
  if (!Grid) Grid = std::make_unique<TNearestPadGrid>(Pads);
  TElecPad* best = nullptr;
  // A true result is final, even with best still nil; only false leads to the full walk below.
  if (Grid->FindNearestTo(Pads, point, skipped, best)) return best;
  // The point lies outside the pads' box (or the box is too wide for the grid).
  std::int32_t bestDistance = 0;
  for (TElecPad* pad : Pads) {
    if (std::any_of(skipped.begin(), skipped.end(), [pad](const TElecPad* s) { return pad->IsSamePad(s); }))
      continue;
    const TPoint c = pad->GetPosition();
    const std::int32_t d = ::GetDistance(point.X, point.Y, c.X, c.Y);
    // The strict comparison keeps the earlier pad: distances 500, 300, 300 give the second.
    if (best == nullptr || d < bestDistance) {
      best = pad;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<TElecPad*> TPadLocRecord::GetCandidates() const {
  std::vector<TElecPad*> all = Leading;
  if (Others)
    for (TElecPad* pad : Others->GetPads())
      if (!pad->IsSamePad(OthersSkipMoved) && !pad->IsSamePad(OthersSkipFar)) all.push_back(pad);
  return all;
}

TElecPad* TPadLocRecord::NearestPad(TPoint point, const TElecPad* excluded) const {
  TElecPad* best = nullptr;
  std::int32_t bestDistance = 0;
  for (TElecPad* pad : Leading) {
    // AddCandidates stores its far pad unchecked, so Leading may hold nil.
    if (pad == nullptr || (excluded != nullptr && pad->IsSamePad(excluded))) continue;
    const TPoint c = pad->GetPosition();
    const std::int32_t d = ::GetDistance(point.X, point.Y, c.X, c.Y);
    if (best == nullptr || d < bestDistance) {
      best = pad;
      bestDistance = d;
    }
  }
  if (!Others) return best;
  // The shared pads come after the leading ones: they win on a smaller distance only.
  TElecPad* other = Others->Nearest(point, {OthersSkipMoved, OthersSkipFar, excluded});
  if (other == nullptr) return best;
  const TPoint c = other->GetPosition();
  // Without a leading pad bestDistance is still 0, which no distance could beat, hence the nil
  // test first.
  if (best == nullptr || ::GetDistance(point.X, point.Y, c.X, c.Y) < bestDistance) return other;
  return best;
}

void TPadLocRecord::AddCandidates(TElecPad* farPad, const std::unordered_set<std::uint64_t>& movedPads,
                                  const TSingleNet* net) {
  // Each call here walks the net and builds a list of its own; records that should share one take
  // the other overload.
  AddCandidates(farPad, net != nullptr && net->GetPadCount() >= 3 ? std::make_shared<const TPadCandidates>(*net, movedPads)
                                                                  : nullptr);
}

// A further call adds another leading pad but replaces the shared list; with nil others the
// earlier list and its skipped pads stay. The pad skipped is the member FarPad, not the argument.
void TPadLocRecord::AddCandidates(TElecPad* farPad, std::shared_ptr<const TPadCandidates> others) {
  Leading.push_back(farPad);
  if (!others) return;
  Others = std::move(others);
  OthersSkipMoved = MovedPad;
  OthersSkipFar = FarPad;
}

}  // namespace board
