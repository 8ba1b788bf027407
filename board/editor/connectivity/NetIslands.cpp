// The island test of a net: groups of tracks joined through shared end pads or
// end shapes, pads no track reaches and copper shapes no track ends on.

#include <algorithm>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"

namespace board {

namespace {

// Both tracks end on the same copper shape of the net.
bool SharesEndCopper(const TTrack* a, const TTrack* b) {
  // Two tracks that end on no shape have equal kinds, so without the eskNone check they could pass
  // as joined.
  return a->GetEndShapeKind() != eskNone && a->GetEndShapeKind() == b->GetEndShapeKind() &&
         a->GetEndShapeID() == b->GetEndShapeID() && a->GetNetID() == b->GetNetID();
}

}  // namespace

// Each pad of the track is held against both ends of a group member, so tracks join whichever way
// round they run. End copper is compared only when neither track has an end pad.
bool TLogicalPBDataBase::TrackTouchesGroup(const TTrack* track, const TTrackGroup& group) {
  for (auto it = group.rbegin(); it != group.rend(); ++it) {
    const TTrack* g = *it;
    if (g == nullptr) continue;
    if (track->GetStartPad() != nullptr && g->GetPadEnd(track->GetStartPad()) != 0) return true;
    if (track->GetEndPad() == nullptr) {
      if (g->GetEndPad() == nullptr && SharesEndCopper(track, g)) return true;
    } else if (g->GetPadEnd(track->GetEndPad()) != 0) {
      return true;
    }
  }
  return false;
}

// Null entries are dropped. The two groups must be different objects, because appending to the
// list being walked would invalidate its iterators.
void TLogicalPBDataBase::MoveItems(TTrackGroup& from, TTrackGroup& to) {
  // Last first, so the moved tracks arrive in reverse order.
  for (auto it = from.rbegin(); it != from.rend(); ++it)
    if (*it != nullptr) to.push_back(*it);
  from.clear();
}

// Keeps the groups apart: every group the track touches is fused into one, which then goes to the
// back of the list. With groups A, B, C and a track touching A and C, C becomes the target, A's
// tracks are appended to it, then the track, leaving B and the fused group.
void TLogicalPBDataBase::AddTrackToGroups(TTrack* track, std::vector<TTrackGroup>& groups) {
  TTrackGroup target;
  bool found = false;
  // Walking down keeps the indices still to be visited valid after an erase.
  for (std::int32_t i = static_cast<std::int32_t>(groups.size()) - 1; i >= 0; --i) {
    if (!TrackTouchesGroup(track, groups[static_cast<std::size_t>(i)])) continue;
    TTrackGroup taken = std::move(groups[static_cast<std::size_t>(i)]);
    groups.erase(groups.begin() + i);
    if (!found) {
      target = std::move(taken);
      found = true;
    } else {
      MoveItems(taken, target);
    }
  }
  target.push_back(track);
  groups.push_back(std::move(target));
}

// With remove 1 just one matching entry goes, the last; a pad entered by two tracks keeps its
// other entry.
bool TLogicalPBDataBase::TakeSamePad(const TElecPad* pad, std::vector<TElecPad*>& list, std::uint8_t remove) {
  for (std::int32_t i = static_cast<std::int32_t>(list.size()) - 1; i >= 0; --i) {
    if (pad == nullptr || !pad->IsSamePad(list[static_cast<std::size_t>(i)])) continue;
    if (remove == 1) list.erase(list.begin() + i);
    return true;
  }
  return false;
}

bool TLogicalPBDataBase::HasCopperInfo(const TCopperInfo& record, const std::vector<TCopperInfo>& list) {
  return std::find(list.begin(), list.end(), record) != list.end();
}

// The three lists are appended to and their sizes make up the result, so the caller passes them
// empty. With pads A, B, C and tracks A-B and B-C, the count is 1; leaving out B-C gives one group
// plus lone pad C, so 2.
std::int32_t TLogicalPBDataBase::CountNetIslands(const TSingleNet& net, std::int32_t trackID,
                                                 std::vector<TTrackGroup>& groups, std::vector<TElecPad*>& lonePads,
                                                 std::vector<TCopperInfo>& loneCopper) {
  // A net without tracks counts 0 even when it has pads, so IsNetConnectedWithout answers false
  // for it.
  if (net.GetTrackCount() == 0) return 0;
  std::vector<TElecPad*> endPads;
  std::vector<TCopperInfo> endCopper;
  for (std::int32_t i = net.GetTrackCount() - 1; i >= 0; --i) {
    TTrack* t = net.GetTrack(i);
    // A negative trackID leaves no track out. The ends of a skipped track are not recorded, so its
    // pads turn lone unless another track reaches them.
    if (trackID >= 0 && t->GetTrackID() == trackID) continue;
    if (t->GetStartPad() != nullptr) endPads.push_back(t->GetStartPad());
    if (t->GetEndPad() != nullptr)
      endPads.push_back(t->GetEndPad());
    else
      endCopper.push_back({t->GetEndShapeKind(), static_cast<std::int32_t>(t->GetEndShapeID())});
    AddTrackToGroups(t, groups);
  }
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
    TElecPad* pad = net.GetPad(i);
    if (!TakeSamePad(pad, endPads, 1)) lonePads.push_back(pad);
  }
  // The kind numbers passed here must agree with those of GetEndShapeKind, since both go into the
  // compared records.
  const auto visit = [&](std::int32_t kind, std::int32_t count, auto get) {
    for (std::int32_t i = 0; i < count; ++i) {
      const TCopperInfo info{kind, get(i)->GetId()};
      if (!HasCopperInfo(info, endCopper)) loneCopper.push_back(info);
    }
  };
  visit(1, net.GetShapeCount(1), [&](std::int32_t i) { return net.GetLine(i); });
  visit(2, net.GetShapeCount(2), [&](std::int32_t i) { return net.GetArc(i); });
  visit(3, net.GetShapeCount(3), [&](std::int32_t i) { return net.GetCircle(i); });
  visit(4, net.GetShapeCount(4), [&](std::int32_t i) { return net.GetRectangle(i); });
  visit(5, net.GetShapeCount(5), [&](std::int32_t i) { return net.GetPolygon(i); });
  return static_cast<std::int32_t>(groups.size() + lonePads.size() + loneCopper.size());
}

bool TLogicalPBDataBase::IsNetConnectedWithout(const TSingleNet& net, std::int32_t trackID) {
  std::vector<TTrackGroup> groups;
  std::vector<TElecPad*> lonePads;
  std::vector<TCopperInfo> loneCopper;
  return CountNetIslands(net, trackID, groups, lonePads, loneCopper) == 1;
}

}  // namespace board
