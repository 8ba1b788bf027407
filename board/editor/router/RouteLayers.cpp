/*
 * Picks the copper layer for a route that starts on a pad or via, meets a flying line's end or
 * goes on after a via, and checks a via's spacing. The Choose functions only set the order of
 * candidates; UsePadLayer or UseViaLayer judges each one and makes the first usable layer current,
 * which ends the search. Layer and spacing checks follow the same check mode, and in odWarnErrors
 * both may stop to ask the user.
 */
#include "board/editor/router/RouteLayers.h"

#include <cmath>

#include "board/editor/router/RectModel.h"
#include "board/editor/router/RectModelDataBase.h"
#include "board/editor/router/RectModelSys.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/CircleArcCrossing.h"
#include "geometry/LineGeometry.h"
#include "outside/Pathorn/Pathorn.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

constexpr char kExceedLayerRange[] = "This has exceed Layer Range, whether Yes or not to continue ?";
constexpr char kSpacingViolation[] = "Where to place spacing rules violations, whether Yes or not to continue ?";

bool IsCopper(std::int32_t layer) { return layer >= kTopLayer && layer <= kBottomLayer; }

// A number outside the copper range skips the stack lookup and counts as not in use, so callers
// may pass an unchecked layer.
bool InUse(const TLayerStack& stack, std::int32_t layer) {
  const TLayer* l = IsCopper(layer) ? stack.GetLayer(layer) : nullptr;
  return l != nullptr && l->GetEnabled() == 1;
}

// Widened before subtracting and squaring: a difference of 100000 squares to 10000000000, which 32
// bits cannot hold.
std::int64_t Distance2(TPoint a, TPoint b) {
  const std::int64_t dx = static_cast<std::int64_t>(a.X) - b.X;
  const std::int64_t dy = static_cast<std::int64_t>(a.Y) - b.Y;
  return dx * dx + dy * dy;
}

}  // namespace

// A null net permits no layer by itself: odPreventErrors refuses it and odWarnErrors asks.
bool IsLayerPermitted(std::int32_t layer, const TSingleNet* net, std::uint8_t drcMode) {
  if (drcMode != odPreventErrors && drcMode != odWarnErrors) return true;
  if (net != nullptr && net->IsLayerAllowed(layer)) return true;
  if (drcMode == odPreventErrors) return false;
  return platform::ConfirmYesNo(kExceedLayerRange) == platform::MsgResult::Yes;
}

// The permission check comes after the others because it may open a question: the user is asked
// only about an enabled layer where the pad has a shape. A refusal leaves the current layer as it
// was.
bool UsePadLayer(const TElecPad& pad, std::int32_t layer, TLayerStack& stack, const TSingleNet* net,
                 std::uint8_t drcMode) {
  if (!InUse(stack, layer)) return false;
  const TPan* pan = pad.GetLayerPan(layer);
  if (pan == nullptr || (pan->GetXSize() <= 0 && pan->GetYSize() <= 0)) return false;
  if (!IsLayerPermitted(layer, net, drcMode)) return false;
  stack.SetCurrentLayer(layer);
  return true;
}

bool UseViaLayer(const TElecVia& via, std::int32_t layer, TLayerStack& stack, const TSingleNet* net,
                 std::uint8_t drcMode) {
  if (!InUse(stack, layer)) return false;
  const TPan* pan = via.GetLayerPan(layer);
  if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) return false;
  if (!IsLayerPermitted(layer, net, drcMode)) return false;
  stack.SetCurrentLayer(layer);
  return true;
}

// From layer 3 the order is 3 to 48, then 1 and 2. In odWarnErrors a No rejects just that layer,
// and the search may ask again about a later one.
bool ChoosePadLayer(const TElecPad& pad, std::int32_t from, TLayerStack& stack, const TSingleNet* net,
                    std::uint8_t drcMode) {
  if (!IsCopper(from)) from = kTopLayer;
  for (std::int32_t l = from; l <= kBottomLayer; ++l)
    if (UsePadLayer(pad, l, stack, net, drcMode)) return true;
  for (std::int32_t l = kTopLayer; l < from; ++l)
    if (UsePadLayer(pad, l, stack, net, drcMode)) return true;
  return false;
}

bool ChooseViaLayerAtStart(const TElecVia& via, std::int32_t from, TLayerStack& stack, const TSingleNet* net,
                           std::uint8_t drcMode) {
  const std::int32_t first = via.GetStartLayer();
  const std::int32_t last = via.GetEndLayer();
  if (!IsCopper(from)) from = kTopLayer;
  // On a span of 1 to 4, from 3 gives 3, 4, 1, 2; from 7 falls back to 1 and gives 1 to 4, leaving
  // the second loop empty.
  if (from < first || from > last) from = first;
  for (std::int32_t l = from; l <= last; ++l)
    if (UseViaLayer(via, l, stack, net, drcMode)) return true;
  for (std::int32_t l = first; l < from; ++l)
    if (UseViaLayer(via, l, stack, net, drcMode)) return true;
  return false;
}

bool ChooseViaLayerAtFly(const TElecVia& via, TLayerStack& stack, const TSingleNet* net, std::uint8_t drcMode) {
  // The current layer is not compared with the via's span; UseViaLayer turns it down when the via
  // has no shape there.
  if (UseViaLayer(via, stack.GetCurrentLayerCode(), stack, net, drcMode)) return true;
  for (std::int32_t l = via.GetStartLayer(); l <= via.GetEndLayer(); ++l)
    if (InUse(stack, l) && UseViaLayer(via, l, stack, net, drcMode)) return true;
  return false;
}

std::int32_t ChooseLayerAfterVia(const TElecVia& via, std::int32_t from, TLayerStack& stack, const TSingleNet* net,
                                 std::uint8_t drcMode) {
  const std::int32_t first = via.GetStartLayer();
  const std::int32_t last = via.GetEndLayer();
  if (!IsCopper(from)) from = kTopLayer;
  if (from < first || from > last) from = first;
  // On a span of 1 to 4, from 4 tries 1 first, because the downward loop would otherwise try 4
  // again before any other layer. From 2 the order is 4, 3, 2, 1, so the old layer comes after
  // those beyond it.
  if (from == last && UseViaLayer(via, first, stack, net, drcMode)) return first;
  for (std::int32_t l = last; l >= from; --l)
    if (UseViaLayer(via, l, stack, net, drcMode)) return l;
  for (std::int32_t l = first; l < from; ++l)
    if (UseViaLayer(via, l, stack, net, drcMode)) return l;
  return 0;
}

bool IsViaSpacingClear(const TElecVia& via, const TLayerStack& stack, TRectModelSys& obstacles, std::uint8_t drcMode,
                       const TClearanceOf& clearanceOf) {
  if (drcMode == odOff || drcMode == odIgnoreErrors) return true;
  const TPoint at = via.GetPosition();
  for (std::int32_t layer = kTopLayer; layer <= kBottomLayer; ++layer) {
    if (!InUse(stack, layer)) continue;
    const TPan* pan = via.GetLayerPan(layer);
    if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) continue;
    const std::int32_t h = pan->GetXSize() / 2;
    // The via is measured by half its X size, and Top is the larger Y. At (1000, 1000) with an X
    // size of 600, h is 300 and the square runs from 700 to 1300 on both axes.
    const TRect square{at.X - h, at.Y + h, at.X + h, at.Y - h};
    const TLayerRectModel* list = obstacles.GetObstaclesInBox(square, layer);
    if (list == nullptr) continue;
    for (std::int32_t i = 0; i < list->GetCount(); ++i) {
      const TRectModel* m = list->GetModel(i);
      if (m == nullptr) continue;
      const std::int32_t c = clearanceOf ? clearanceOf(m->GetOwner()) : 0;
      const TRect& b = m->GetBoundBox();
      // The cheap box test goes first: only an obstacle whose box, grown by the clearance, meets
      // the square reaches the detailed shape test below.
      if (IsRectCrossRectExcludeOnLine(b.Left - c, b.Top + c, b.Right + c, b.Bottom - c, square.Left, square.Top,
                                       square.Right, square.Bottom) == 0)
        continue;
      const TRect& body = m->GetBody();
      if (IsPan2Obstacle(at.X, at.Y, h, body.Left, body.Top, body.Right, body.Bottom, m->GetAngle(),
                         m->GetCentre().X, m->GetCentre().Y, m->GetShape(), m->GetStartPoint().X,
                         m->GetStartPoint().Y, m->GetEndPoint().X, m->GetEndPoint().Y, m->GetWidth(),
                         m->GetIsArc(), m->GetRadius(), m->GetArcDirection(), c) == 0)
        continue;
      if (drcMode == odPreventErrors) return false;
      // One refused violation refuses the via: a later Yes must not undo it.
      if (platform::ShowMessageBox(kSpacingViolation, "", platform::MsgIcon::Warning,
                                   platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return false;
    }
  }
  return true;
}

TPoint NearestPointOnSegment(TPoint p, const TTrackSeg& segment) {
  const TPoint s = segment.GetStartPoint();
  const TPoint e = segment.GetEndPoint();
  if (segment.GetIsArc() == 0) {
    TPoint foot{0, 0};
    GetVerCrossPoint(&foot, p.X, p.Y, s.X, s.Y, e.X, e.Y);
    const bool inside = foot.X >= std::min(s.X, e.X) && foot.X <= std::max(s.X, e.X) &&
                        foot.Y >= std::min(s.Y, e.Y) && foot.Y <= std::max(s.Y, e.Y);
    if (inside) return foot;
    // The foot lies on the segment's line, so the end nearer to it is also nearer to p. From (0,
    // 0) to (100, 0) with p at (130, 40), the foot (130, 0) is outside and (100, 0) is returned.
    return Distance2(foot, s) < Distance2(foot, e) ? s : e;
  }
  const TPoint c = segment.GetArcCenter();
  const TPoint first = segment.GetArcDirection() != 0 ? e : s;
  const TPoint second = segment.GetArcDirection() != 0 ? s : e;
  const double d = std::sqrt(static_cast<double>(Distance2(p, c)));
  // At the centre there is no ray to follow and the whole arc is equally far, so an end is
  // returned instead.
  if (d > 0) {
    // Adding d to the radius puts the far point beyond the arc whether p is inside or outside it.
    // With centre (0, 0), radius 100 and p at (30, 40), d is 50, reach 150 and far (90, 120).
    const double reach = segment.GetRadius() + d;
    const TPoint far{static_cast<std::int32_t>(std::nearbyint(c.X + (p.X - c.X) * reach / d)),
                     static_cast<std::int32_t>(std::nearbyint(c.Y + (p.Y - c.Y) * reach / d))};
    TPoint hit{0, 0};
    TPoint other{0, 0};
    if (GetArcAndLineSegInterSectPoint(first.X, first.Y, second.X, second.Y, c.X, c.Y, c.X, c.Y, far.X, far.Y, &hit,
                                       &other) > 0)
      return hit;
  }
  return Distance2(p, first) < Distance2(p, second) ? first : second;
}

}  // namespace board
