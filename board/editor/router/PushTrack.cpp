/*
 * Manages the new legs and the models of one push, and fits two plain-number geometry routines to
 * them. Legs go in as owned copies, so the caller's segments stay untouched, and a pointer from
 * GetLeg or GetObstacle is dead once the matching clear has run. The two free functions spell a
 * leg and a model out as numbers and hand a point back only for result codes that carry one.
 */
#include "board/editor/router/PushTrack.h"

#include "board/editor/router/RectModel.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/Geomira.h"
#include "outside/Pathorn/Pathorn.h"

namespace board {

TPushTrack::TPushTrack() : LegA(std::make_unique<TTrackSeg>()), LegB(std::make_unique<TTrackSeg>()) {}

TPushTrack::~TPushTrack() { ClearWork(); }

TTrackSeg* TPushTrack::GetLeg(std::int32_t index) const {
  return index >= 0 && index < GetLegCount() ? NewLegs[static_cast<std::size_t>(index)].get() : nullptr;
}

// The copy is made first and its ends are swapped on the copy, so the source keeps its direction.
// The track id is set after Assign, which would otherwise leave the source's id in place.
void TPushTrack::AddLegCopy(const TTrackSeg* segment, std::uint8_t keepDirection) {
  if (segment == nullptr) return;
  auto leg = std::make_unique<TTrackSeg>();
  leg->Assign(segment);
  if (keepDirection == 0) {
    const TPoint s = leg->GetStartPoint();
    leg->SetStartPoint(leg->GetEndPoint());
    leg->SetEndPoint(s);
  }
  leg->SetTrackID(GetTrackID());
  NewLegs.push_back(std::move(leg));
}

// With no legs it returns false and leaves the box as the caller had it. Each outline is updated
// before its box is read, so a leg moved since the last call is measured where it now lies.
bool TPushTrack::GetLegsBox(TRect& box) const {
  if (NewLegs.empty()) return false;
  bool first = true;
  for (auto it = NewLegs.rbegin(); it != NewLegs.rend(); ++it) {
    (*it)->UpdateOutline();
    const TRect& b = (*it)->GetBox();
    if (first) {
      box = b;
      first = false;
    } else {
      // The first leg's box seeds the result. Joining onto an unset box would draw in whatever the
      // caller left there.
      ConnectRect(&box, box.Left, box.Top, box.Right, box.Bottom, b.Left, b.Top, b.Right, b.Bottom, 0);
    }
  }
  return true;
}

TRectModel* TPushTrack::GetObstacle(std::int32_t index) const {
  return index >= 0 && index < GetObstacleCount() ? Obstacles[static_cast<std::size_t>(index)].get() : nullptr;
}

void TPushTrack::ClearObstacles() {
  while (!Obstacles.empty()) Obstacles.pop_back();
}

void TPushTrack::ClearObstaclesAndBlocker() {
  ClearObstacles();
  Blocker.reset();
}

// LegA, LegB and the inherited track snapshot survive this, so the object can still serve to
// restore the track.
void TPushTrack::ClearWork() {
  while (!NewLegs.empty()) NewLegs.pop_back();
  ClearObstaclesAndBlocker();
}

std::uint8_t BackPointOfSegToModel(const TTrackSeg* leg, TPoint reference, const TRectModel* m,
                                   std::int32_t clearance, std::uint8_t flag, TPoint& point, std::uint8_t& code) {
  if (leg == nullptr || m == nullptr) return 0;
  const TRect& b = m->GetBody();
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t c = 0;
  const std::uint8_t result = GetBackPointofSeg2Obstacle(
      leg->GetStartPoint().X, leg->GetStartPoint().Y, leg->GetEndPoint().X, leg->GetEndPoint().Y, reference.X,
      reference.Y, leg->GetWidth(), leg->GetIsArc(), leg->GetRadius(), leg->GetArcCenter().X,
      leg->GetArcCenter().Y, leg->GetArcDirection(), b.Left, b.Top, b.Right, b.Bottom, m->GetAngle(),
      m->GetCentre().X, m->GetCentre().Y, m->GetShape(), m->GetStartPoint().X, m->GetStartPoint().Y,
      m->GetEndPoint().X, m->GetEndPoint().Y, m->GetWidth(), m->GetIsArc(), m->GetRadius(), m->GetArcDirection(),
      clearance, flag, &x, &y, &c);
  // For results other than 1 the caller's point and code keep their old values, so the result must
  // be tested before either is used.
  if (result == 1) {
    point = {x, y};
    code = c;
  }
  return result;
}

// The point is written for results 1 and 2 only, but side goes straight to the routine, which may
// change it whatever the result.
std::uint8_t QieLinePointToModel(const TRectModel* m, const TTrackSeg* leg, std::int32_t clearance, TPoint& point,
                                 std::uint8_t& side) {
  if (leg == nullptr || m == nullptr) return 0;
  const TRect& b = m->GetBody();
  std::int32_t x = 0;
  std::int32_t y = 0;
  const std::uint8_t result = GetQieLinePoint(
      m->GetShape(), m->GetCentre().X, m->GetCentre().Y, m->GetRadius(), b.Left, b.Top, b.Right, b.Bottom,
      m->GetAngle(), m->GetIsArc(), m->GetStartPoint().X, m->GetStartPoint().Y, m->GetEndPoint().X,
      m->GetEndPoint().Y, m->GetWidth(), leg->GetStartPoint().X, leg->GetStartPoint().Y, leg->GetEndPoint().X,
      leg->GetEndPoint().Y, leg->GetWidth(), clearance, &x, &y, &side);
  if (result == 1 || result == 2) point = {x, y};
  return result;
}

}  // namespace board
