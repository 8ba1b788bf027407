// Pushing components aside when a moved component comes too close to them.

#include <cstdlib>
#include <deque>

#include "board/model/check/EditCommit.h"
#include "board/model/check/PushRecords.h"
#include "board/model/components/ClearanceLookup.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"

namespace board {

namespace {

TRect BoxOf(const TBoxExtend& e) { return {e.Left, e.Top, e.Right, e.Bottom}; }

bool Touches(const TRect& a, const TRect& b) {
  return IsRectCrossRect(a.Left, a.Top, a.Right, a.Bottom, b.Left, b.Top, b.Right, b.Bottom);
}

// Just enough to clear the pusher's box plus the clearance.
std::int32_t PushAmount(const TBoxExtend& e, std::uint8_t direction) {
  std::int64_t gap = 0;
  switch (direction) {
    case kPushUp: gap = std::llabs(static_cast<std::int64_t>(e.Bottom) - e.PusherTop); break;
    case kPushDown: gap = std::llabs(static_cast<std::int64_t>(e.Top) - e.PusherBottom); break;
    case kPushLeft: gap = std::llabs(static_cast<std::int64_t>(e.Right) - e.PusherLeft); break;
    case kPushRight: gap = std::llabs(static_cast<std::int64_t>(e.Left) - e.PusherRight); break;
    default: return 0;
  }
  return platform::ClampToInt32(gap + e.Clearance);
}

// Away from the pusher along the axis the centres differ most on; 0 for equal centres.
std::uint8_t FirstDirection(const TBoxExtend& e) {
  // Doubled centres: the comparisons are the same and nothing is rounded.
  const std::int64_t ex = static_cast<std::int64_t>(e.Left) + e.Right;
  const std::int64_t ey = static_cast<std::int64_t>(e.Top) + e.Bottom;
  const std::int64_t px = static_cast<std::int64_t>(e.PusherLeft) + e.PusherRight;
  const std::int64_t py = static_cast<std::int64_t>(e.PusherTop) + e.PusherBottom;
  if (ex == px && ey == py) return kPushNone;
  if (std::llabs(ey - py) < std::llabs(ex - px)) return ex < px ? kPushLeft : kPushRight;
  return ey < py ? kPushDown : kPushUp;
}

std::uint8_t Opposite(std::uint8_t d) {
  switch (d) {
    case kPushUp: return kPushDown;
    case kPushDown: return kPushUp;
    case kPushLeft: return kPushRight;
    default: return kPushLeft;
  }
}

// The boxes of one push: every component's entry, the moved component (which
// is never pushed) and what the pushed entries hit.
struct TPushField {
  std::vector<TBoxExtend> Pushed;
  std::int32_t MovedID = 0;

  // Entries touching or overlapping the box, other than the box's own component,
  // the moved component and the component that pushed the box.
  std::vector<std::size_t> Hits(const TRect& box, std::int32_t own, std::int32_t pusher) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < Pushed.size(); ++i) {
      const std::int32_t id = Pushed[i].ComponentID;
      if (id != own && id != MovedID && id != pusher && Touches(BoxOf(Pushed[i]), box)) found.push_back(i);
    }
    return found;
  }
  // How many boxes the entry would hit once shifted in the direction.
  std::int32_t Trial(TBoxExtend e, std::uint8_t direction) const {
    e.Shift(direction, PushAmount(e, direction));
    return static_cast<std::int32_t>(Hits(BoxOf(e), e.ComponentID, MovedID).size());
  }
  // After a trial in d hit n boxes: the opposite when it hits nothing, else the
  // fewest hits among the opposite and the two across, when fewer than n.
  std::uint8_t ChooseAgain(const TBoxExtend& e, std::uint8_t d, std::int32_t n) const {
    const std::uint8_t opposite = Opposite(d);
    const std::int32_t oppositeHits = Trial(e, opposite);
    if (oppositeHits == 0) return opposite;
    static constexpr std::uint8_t kTieOrder[5][3] = {{0, 0, 0},
                                                     {kPushLeft, kPushDown, kPushRight},
                                                     {kPushRight, kPushLeft, kPushUp},
                                                     {kPushRight, kPushDown, kPushUp},
                                                     {kPushLeft, kPushDown, kPushUp}};
    std::uint8_t best = d;
    std::int32_t fewest = n;
    for (std::uint8_t candidate : kTieOrder[d]) {
      const std::int32_t hits = candidate == opposite ? oppositeHits : Trial(e, candidate);
      if (hits < fewest) {
        fewest = hits;
        best = candidate;
      }
    }
    return best;
  }
  std::uint8_t ChooseDirection(const TBoxExtend& e) const {
    std::uint8_t d = FirstDirection(e);
    if (d != kPushNone) {
      // Each block runs only when d is its direction at that moment.
      for (std::uint8_t block : {kPushUp, kPushDown, kPushLeft, kPushRight}) {
        if (d != block) continue;
        if (const std::int32_t n = Trial(e, d); n != 0) d = ChooseAgain(e, d, n);
      }
      return d;
    }
    const std::int32_t up = Trial(e, kPushUp);
    const std::int32_t down = Trial(e, kPushDown);
    const std::int32_t left = Trial(e, kPushLeft);
    const std::int32_t right = Trial(e, kPushRight);
    if (down < up) {
      if (left < right) return down < left ? kPushDown : kPushLeft;
      return down < right ? kPushDown : kPushRight;
    }
    if (left < right) return left < up ? kPushLeft : kPushUp;
    return up < right ? kPushUp : kPushRight;
  }
};

// One push waiting in the cascade.
struct TPushStep {
  std::size_t Index = 0;
  std::uint8_t Direction = kPushNone;
  std::int32_t Clearance = 0;
  TRect Pusher{};
  std::int32_t PusherID = 0;
};

}  // namespace

std::int32_t TErrorSystem::PushComponents(TCommitWork& work, const TPCBComponent* moved) {
  if (work.MoveList == nullptr) return 1;
  const TPCBComponentClass* all = Document->GetComponentSystem().AllComponents();
  const TScopeSystems systems{&Document->GetNetSystem(), &Document->GetComponentSystem()};
  TPushField field;
  field.MovedID = moved->GetID();
  std::vector<TBoxExtend> before;
  for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
    const TPCBComponent* c = all->GetComponent(i);
    TRect box{};
    if (c->GetID() == 0 || !c->GetOutlineBox(0, box)) continue;
    TBoxExtend e;
    e.SetBox(box.Left, box.Top, box.Right, box.Bottom);
    e.SetComponentID(c->GetID());
    before.push_back(e);
  }
  field.Pushed = before;

  auto fail = [&] {
    work.DropFinishedLinks();
    RestoreMoveLinks(work.MoveList);
    return 0;
  };

  std::deque<TPushStep> queue;
  TRect movedBox{};
  if (moved->GetOutlineBox(0, movedBox)) {
    for (std::size_t index : field.Hits(movedBox, moved->GetID(), moved->GetID())) {
      TBoxExtend& e = field.Pushed[index];
      e.SetPusherBox(movedBox.Left, movedBox.Top, movedBox.Right, movedBox.Bottom);
      e.SetClearance(GetComponentClearance(systems, moved, all->FindComponentByID(e.ComponentID)));
      e.SetDirection(field.ChooseDirection(e));
      queue.push_back({index, e.Direction, e.Clearance, movedBox, moved->GetID()});
    }
  }

  // Boxes only ever move on along their pusher's direction; the bound stops a
  // cascade whose directions cross from running on.
  const std::size_t limit = 16 * (field.Pushed.size() + 1);
  for (std::size_t steps = 0; !queue.empty(); ++steps) {
    const TPushStep step = queue.front();
    queue.pop_front();
    if (steps >= limit) return fail();
    TBoxExtend& e = field.Pushed[step.Index];
    // A box another push already carried clear of this pusher stays.
    if (!Touches(BoxOf(e), step.Pusher)) continue;
    const TPCBComponent* c = all->FindComponentByID(e.ComponentID);
    if (c == nullptr || c->GetLocked() == 1) return fail();
    e.SetPusherBox(step.Pusher.Left, step.Pusher.Top, step.Pusher.Right, step.Pusher.Bottom);
    e.SetDirection(step.Direction);
    e.SetClearance(step.Clearance);
    e.Shift(step.Direction, PushAmount(e, step.Direction));
    const TRect box = BoxOf(e);
    const std::vector<TPoint> polygon{{box.Left, box.Top}, {box.Right, box.Top}, {box.Right, box.Bottom},
                                      {box.Left, box.Bottom}, {box.Left, box.Top}};
    if (!IsPolygonInsideBoard(polygon)) return fail();
    for (std::size_t index : field.Hits(box, e.ComponentID, step.PusherID))
      queue.push_back({index, step.Direction, step.Clearance, box, e.ComponentID});
  }

  using TPushMove = TCommitWork::TPushed;
  std::vector<TPushMove> moves;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::int32_t dx = platform::ClampToInt32(static_cast<std::int64_t>(field.Pushed[i].Left) - before[i].Left);
    const std::int32_t dy =
        platform::ClampToInt32(static_cast<std::int64_t>(field.Pushed[i].Bottom) - before[i].Bottom);
    if (dx != 0 || dy != 0) moves.push_back({all->FindComponentByID(before[i].ComponentID), dx, dy});
  }

  // The pads at their new places must keep clear of other nets' copper.
  for (const TPushMove& m : moves) {
    m.Component->MoveBy(m.DX, m.DY);
    m.Component->UpdateOutlines();
    bool clear = true;
    for (std::int32_t k = 0; k < m.Component->GetPadCount() && clear; ++k) {
      const TElecPad* pad = m.Component->GetPad(k);
      clear = CheckPad(Document->FindNetById(pad->GetNetID()), pad, 0) == 1;
    }
    m.Component->MoveBy(-m.DX, -m.DY);
    m.Component->UpdateOutlines();
    if (!clear) return fail();
  }

  // Links from the pushed pads to the unselected tracks that end on them.
  std::vector<std::unique_ptr<TPadLocRecord>> links;
  for (const TPushMove& m : moves) {
    for (std::int32_t k = 0; k < m.Component->GetPadCount(); ++k) {
      TElecPad* pad = m.Component->GetPad(k);
      const TSingleNet* net = Document->FindNetById(pad->GetNetID());
      for (std::int32_t t = 0; net != nullptr && t < net->GetTrackCount(); ++t) {
        const TTrack* track = net->GetTrack(t);
        const std::uint8_t end = track->GetPadEnd(pad);
        if (track->GetSelected() == 1 || end == 0 ||
            (end == 1 ? track->GetStartPoint() : track->GetEndPoint()) != pad->GetPosition())
          continue;
        auto link = std::make_unique<TPadLocRecord>();
        TSigFly* fly = link->GetFly();
        fly->SetNetID(track->GetNetID());
        fly->SetTrackID(track->GetTrackID());
        fly->SetStartPoint(pad->GetPosition());
        fly->SetEndPoint(OffsetPoint(pad->GetPosition(), m.DX, m.DY));
        link->SetMovedPad(pad);
        links.push_back(std::move(link));
      }
    }
  }
  for (const TPushMove& m : moves) {
    m.Component->MoveBy(m.DX, m.DY);
    m.Component->UpdateOutlines();
    work.Log->RecordComponentMove(m.Component, m.DX, m.DY, 0, 0, 0, 1);
    work.Pushed.push_back(m);
  }
  MoveWithoutPushing(work, moved);
  std::vector<TPadLocRecord*> records;
  for (auto& link : links) records.push_back(link.get());
  TLinkIndex pool;
  pool.Build(records);
  RunPadTrackPass(work, records, pool);
  return 1;
}

}  // namespace board
