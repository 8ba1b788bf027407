/*
 * Shortens a route's leg to where it meets other copper and reports what it met. FindLegContact
 * runs three searches in a fixed order: the route's own track, the routed net's tracks, then the
 * obstacle models of other nets. All three move the end of the same leg, so a later search sees
 * only what the earlier ones left of it. ClipLegAtModels is a separate search over a list the
 * caller supplies, and it puts the leg's end back afterwards.
 */
#include "board/editor/router/LegContact.h"

#include <algorithm>

#include "board/editor/router/PushTrack.h"
#include "board/editor/router/RectModel.h"
#include "board/editor/router/RectModelDataBase.h"
#include "board/editor/router/RectModelSys.h"
#include "board/editor/router/RouteIntegrationData.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/Geomira.h"
#include "outside/Pathorn/Pathorn.h"

namespace board {

void TLegContactContext::Bind(const TRouteOuterNeadle& needle, const TRouteInnerSys& inner) {
  Document = needle.Document;
  NetSystem = needle.NetSystem;
  LayerStack = needle.LayerStack;
  RoutedNet = inner.RoutedNet;
}

std::int32_t TLegContactContext::GetLayer() const {
  return LayerStack != nullptr ? LayerStack->GetCurrentLayerCode() : 0;
}

// Nothing is written when the segment is null, so the outputs then keep the caller's values and
// only the return of 0 tells.
std::uint8_t GetSegGeometry(const TTrackSeg* s, std::int32_t& layer, TPoint& start, std::uint8_t& isArc,
                            TPoint& centre, std::uint8_t& arcDirection, std::int32_t& radius, TPoint& end) {
  if (s == nullptr) return 0;
  layer = s->GetLayer();
  start = s->GetStartPoint();
  isArc = s->GetIsArc();
  centre = s->GetArcCenter();
  arcDirection = s->GetArcDirection();
  radius = s->GetRadius();
  end = s->GetEndPoint();
  return 1;
}

namespace {

// Where the leg first crosses the segment. The leg leaves its start where the
// route's last piece (or the copper it started on) ends: a touch there is no
// crossing. Arcs meet such a joint only within rounding, so with an arc the
// joint spans half the leg's width.
bool LegCrosses(const TDataTrackSeg& leg, bool legArcs, const TDataTrackSeg& b, bool bArcs, TPoint& x) {
  const bool arcs = (legArcs && leg.GetIsArc() != 0) || (bArcs && b.GetIsArc() != 0);
  // Half the width is used only when an arc takes part and is to be treated as one: an arc leg 10
  // wide gets a slack of 5, a straight one 1. The lower bound of 1 covers widths below 2, where
  // the halving gives 0.
  const std::int32_t slack = arcs ? std::max(1, leg.GetWidth() / 2) : 1;
  std::int32_t px = 0;
  std::int32_t py = 0;
  const std::uint8_t r = GetCrossPoint2SegPastStart(
      leg.GetStartPoint().X, leg.GetStartPoint().Y, leg.GetEndPoint().X, leg.GetEndPoint().Y,
      legArcs ? leg.GetIsArc() : 0, leg.GetRadius(), leg.GetArcCenter().X, leg.GetArcCenter().Y,
      leg.GetArcDirection(), b.GetStartPoint().X, b.GetStartPoint().Y, b.GetEndPoint().X, b.GetEndPoint().Y,
      bArcs ? b.GetIsArc() : 0, b.GetRadius(), b.GetArcCenter().X, b.GetArcCenter().Y, b.GetArcDirection(), slack,
      &px, &py);
  if (r != 1) return false;
  x = {px, py};
  return true;
}

bool Overlaps(const TRect& a, const TRect& g) {
  return IsRectCrossRectExcludeOnLine(a.Left, a.Top, a.Right, a.Bottom, g.Left, g.Top, g.Right, g.Bottom) != 0;
}

TRect GrownContactBox(const TRectModel* m, std::int32_t c) {
  const TRect& b = m->GetBoundBox();
  TRect g{};
  GetExtendDistanceBox(&g, b.Left, b.Top, b.Right, b.Bottom, c);
  return g;
}

// Without a document or a net there is no rule to ask, and the clearance is 0. The owner is passed
// on untested; both callers have skipped models without one by then.
std::int32_t ClearanceTo(const TBrevanDatabase* document, const TSingleNet* net, const TSingleNet* owner) {
  return document != nullptr && net != nullptr ? document->GetNetPairClearance(net, owner) : 0;
}

}  // namespace

// Makes two passes. The first takes the saved segments and compares them as straight lines, the
// second takes the stored figures and respects arcs. A hit in the second pass always ends in code
// 1, whatever the first one found. Without a contact index is left as the caller set it.
std::int32_t ClipLegAtOwnTrack(TTrackSeg* leg, const TTrack* track, std::int32_t& index) {
  std::int32_t code = 0;
  if (leg == nullptr || track == nullptr) return 0;
  const std::int32_t layer = leg->GetLayer();
  std::int32_t laidIndex = -1;
  for (std::int32_t i = track->GetSavedSegCount(); i-- > 0;) {
    const TTrackSeg* laid = track->GetSavedSeg(i);
    if (laid->GetLayer() != layer) continue;
    TPoint x{};
    if (!LegCrosses(*leg, false, *laid, false, x)) continue;
    code = x == leg->GetEndPoint() ? 2 : 3;
    // Shortening the leg at each hit means that a later hit lies on what is left. With a leg from
    // (0,0) to (100,0), a hit at (60,0) cuts it there, and a segment crossing at (80,0) is no
    // longer met, while one at (40,0) replaces the first.
    leg->SetEndPoint(x);
    laidIndex = i;
  }
  std::int32_t seq = -1;
  // Sequence numbers start at 1, unlike the saved indices above. A number that yields no segment
  // is passed over.
  for (std::int32_t n = track->GetStoredFigCount(); n >= 1; --n) {
    const TTrackSeg* seg = track->FindSegBySeqNo(n);
    if (seg == nullptr || seg->GetLayer() != layer) continue;
    TPoint x{};
    if (!LegCrosses(*leg, true, *seg, true, x)) continue;
    leg->SetEndPoint(x);
    code = 1;
    seq = n;
  }
  // What index counts depends on the code: a sequence number for 1, a position among the saved
  // segments for 2 and 3.
  if (code == 1) index = seq;
  else if (code == 2 || code == 3) index = laidIndex;
  return code;
}

TTrackSeg* ClipLegAtNetSegs(TTrackSeg* leg, const TSingleNet* net) {
  if (leg == nullptr || net == nullptr || net->GetTrackCount() == 0) return nullptr;
  TTrackSeg entry;
  // The copy keeps the leg as it came in, and the crossings are computed from it while the leg
  // itself takes the new end. The end and the returned segment are set together, so they describe
  // the same crossing.
  entry.Assign(static_cast<const TDataTrackSeg*>(leg));
  TTrackSeg* result = nullptr;
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
    const TTrack* track = net->GetTrack(t);
    for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
      TTrackSeg* seg = track->GetSeg(i);
      if (seg->GetLayer() != entry.GetLayer()) continue;
      TPoint x{};
      if (!LegCrosses(entry, true, *seg, true, x)) continue;
      leg->SetEndPoint(x);
      result = seg;
    }
  }
  return result;
}

// Returns the last model that pulled the leg back, with its code, or null with code 0 when none
// did. Models without an owner and models of the leg's own net do not count as obstacles here.
TRectModel* ClipLegAtObstacles(const TLegContactContext& context, TTrackSeg* leg, const TSingleNet* net,
                               std::uint8_t flag, std::uint8_t& code, TRectModelSys& system) {
  code = 0;
  if (leg == nullptr || net == nullptr) return nullptr;
  TRectModel* result = nullptr;
  // The end before any shortening; it is handed to each BackPointOfSegToModel call, while the
  // leg's own end moves.
  const TPoint reference = leg->GetEndPoint();
  leg->UpdateOutline();
  TRect box = leg->GetBox();
  TLayerRectModel* models = system.GetObstaclesInBox(box, context.GetLayer());
  if (models == nullptr) return nullptr;
  for (std::int32_t i = 0; i < models->GetCount(); ++i) {
    TRectModel* m = models->GetModel(i);
    if (m->GetOwner() == nullptr || m->GetOwner()->GetNetID() == net->GetNetID()) continue;
    const std::int32_t c = ClearanceTo(context.Document, net, m->GetOwner());
    // A cheap test of boxes, the model's grown by the clearance, that spares the exact computation
    // for models out of reach.
    if (!Overlaps(box, GrownContactBox(m, c))) continue;
    TPoint p{};
    std::uint8_t b = 0;
    if (BackPointOfSegToModel(leg, reference, m, c, flag, p, b) != 1) continue;
    result = m;
    code = b;
    leg->SetEndPoint(p);
    // A leg pulled back to its start has no length left to lose, so the remaining models cannot
    // change it.
    if (leg->GetStartPoint() == leg->GetEndPoint()) break;
    // The outline and the box have to follow the new end, or the next models would be tested
    // against the longer leg.
    leg->UpdateOutline();
    box = leg->GetBox();
  }
  return result;
}

TRectModel* ClipLegAtModels(TTrackSeg* leg, const TSingleNet* net, const TBrevanDatabase* document,
                            TLayerRectModel* models) {
  if (leg == nullptr || net == nullptr) return nullptr;
  TRectModel* found = nullptr;
  const TPoint entryEnd = leg->GetEndPoint();
  leg->UpdateOutline();
  TRect box = leg->GetBox();
  std::int32_t index = -1;
  if (models == nullptr || models->GetCount() == 0) return nullptr;
  auto candidate = [&](const TRectModel* m) {
    return m->GetOwner() != nullptr && m->GetOwner()->GetNetID() != net->GetNetID();
  };
  for (std::int32_t i = 0; i < models->GetCount(); ++i) {
    TRectModel* m = models->GetModel(i);
    if (!candidate(m)) continue;
    const std::int32_t c = ClearanceTo(document, net, m->GetOwner());
    if (!Overlaps(box, GrownContactBox(m, c))) continue;
    TPoint p{};
    std::uint8_t b = 0;
    if (BackPointOfSegToModel(leg, entryEnd, m, c, 0, p, b) != 1) continue;
    found = m;
    leg->SetEndPoint(p);
    index = i;
    if (leg->GetStartPoint() == leg->GetEndPoint()) break;
    leg->UpdateOutline();
    box = leg->GetBox();
  }
  // Nothing pulled the leg back, but its start may already lie within the clearance of a model.
  // The first such model in the list is taken.
  if (found == nullptr)
    for (std::int32_t i = 0; i < models->GetCount(); ++i) {
      TRectModel* m = models->GetModel(i);
      if (!candidate(m)) continue;
      const std::int32_t c = ClearanceTo(document, net, m->GetOwner());
      if (IsPointInModel(leg->GetStartPoint(), leg->GetWidth(), c, m) == 1) {
        found = m;
        index = i;
        break;
      }
    }
  if (found != nullptr) {
    // The contact point must be stored before the leg's end is restored. When the model came from
    // the start point test the leg was not shortened, so the point is the full leg's end.
    found->SetContactPoint(leg->GetEndPoint());
    leg->SetEndPoint(entryEnd);
    // Taking the model out of the list lets a further call with the same list go on to another
    // one.
    if (index >= 0) models->Delete(index);
  }
  return found;
}

// The order of the tests matters: poured copper is reported as a pour whatever its kind. A segment
// model whose flag B is not 1 does not count as a track. The net name is set only for an owner
// with a nonzero net id.
TRouteBlocker DescribeBlocker(const TRectModel& model) {
  using TKind = TRouteBlocker::TKind;
  TRouteBlocker blocker;
  const TSingleNet* owner = model.GetOwner();
  const bool netless = owner == nullptr || owner->GetNetID() == 0;
  if (!netless) blocker.Net = owner->GetName();
  const std::uint8_t kind = model.GetKind();
  if (model.GetPoured()) blocker.Kind = TKind::Pour;
  else if (kind == kModelVia) blocker.Kind = TKind::Via;
  else if ((kind == kModelSeg || kind == kModelArcSeg) && model.GetFlagB() == 1) blocker.Kind = TKind::Track;
  else if (kind == kModelPad) blocker.Kind = TKind::Pad;
  // The board's outline and cut-outs are kept as line models of no net.
  else if (netless && (kind == kModelLineShape || kind == kModelArcShape)) blocker.Kind = TKind::Outline;
  else blocker.Kind = TKind::Copper;
  return blocker;
}

std::uint8_t FindLegContact(const TRouteOuterNeadle& needle, TRouteInnerSys& inner, TTrackSeg* leg,
                            std::uint8_t flag, TRouteContactFig& record) {
  TLegContactContext context;
  context.Bind(needle, inner);
  std::int32_t index = -1;
  const std::int32_t code = ClipLegAtOwnTrack(leg, inner.RouteTrack.get(), index);
  TTrackSeg* segment = ClipLegAtNetSegs(leg, context.RoutedNet);
  // Taken after the two searches in the route's own net and before the obstacle search, so it does
  // not show a pull-back by an obstacle; that one is found in the leg's end.
  if (leg != nullptr) record.ContactPoint = leg->GetEndPoint();
  std::uint8_t obstacleCode = 0;
  TRectModel* model = ClipLegAtObstacles(context, leg, context.RoutedNet, flag, obstacleCode, *inner.RectSystem);
  record.OwnTrackCode = code;
  record.Index = index;
  record.NetSeg = segment;
  record.ObstacleCode = obstacleCode;
  // Obstacle and Blocker are not written on this path, so a caller should read them only after a
  // return of 1.
  if (model == nullptr) return 0;
  record.Obstacle = model;
  inner.Blocker = DescribeBlocker(*model);
  return 1;
}

}  // namespace board
