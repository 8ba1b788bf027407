#include "board/editor/router/PCBRouteModule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cmath>
#include <vector>

#include "board/editor/connectivity/LoopCut.h"
#include "board/editor/router/CreatDrawFigData.h"
#include "board/editor/router/LegContact.h"
#include "board/editor/router/LoopSystem.h"
#include "board/editor/router/RectModelSys.h"
#include "board/editor/router/RouteLayers.h"
#include "board/editor/router/RouteUndoSystem.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/LineGeometry.h"
#include "platform/Canvas.h"

namespace board {

// Marks the module busy for the length of one routing step, so that the frame's
// timers leave the board alone while a question waits for its answer.
class TRouteStep {
 public:
  explicit TRouteStep(TPCBRouteModule& m) : M(m) { ++M.StepDepth; }
  ~TRouteStep() { --M.StepDepth; }
  TRouteStep(const TRouteStep&) = delete;
  TRouteStep& operator=(const TRouteStep&) = delete;

 private:
  TPCBRouteModule& M;
};

namespace {

constexpr std::int32_t kRouteLinkWidth = 2;
constexpr std::int32_t kRouteLinkVia = 7;

std::int64_t RouteDistance2(TPoint a, TPoint b) {
  const std::int64_t dx = static_cast<std::int64_t>(a.X) - b.X;
  const std::int64_t dy = static_cast<std::int64_t>(a.Y) - b.Y;
  return dx * dx + dy * dy;
}

bool SamePad(const TElecPad* a, const TElecPad* b) { return a != nullptr && b != nullptr && a->IsSamePad(b); }

bool HasShapeOn(const TElecPad& pad, std::int32_t layer) {
  const TPan* pan = pad.GetLayerPan(layer);
  return pan != nullptr && pan->GetXSize() != 0 && pan->GetYSize() != 0;
}

bool ViaHasShapeOn(const TElecVia& via, std::int32_t layer) {
  const TPan* pan = via.GetLayerPan(layer);
  return pan != nullptr && pan->GetXSize() != 0 && pan->GetYSize() != 0;
}

// The segment passes through the point on its centre line.
bool SegmentThrough(const TTrackSeg& s, TPoint p) {
  if (s.GetStartPoint() == p || s.GetEndPoint() == p) return true;
  if (s.GetIsArc() != 0) return false;
  return GetMinDistancePointToLineSegMent(p.X, p.Y, s.GetStartPoint().X, s.GetStartPoint().Y, s.GetEndPoint().X,
                                          s.GetEndPoint().Y) == 0;
}

TColorValue Dim(TColorValue c) {
  const TColorValue r = (c & 0xFF) / 3;
  const TColorValue g = ((c >> 8) & 0xFF) / 3;
  const TColorValue b = ((c >> 16) & 0xFF) / 3;
  return r | (g << 8) | (b << 16);
}

// The connection the route started on (by its segment or via), 0 for none.
std::int32_t StartTrackID(const TRouteInnerData& d) {
  return d.StartSeg != nullptr ? d.StartSeg->GetTrackID() : d.StartVia != nullptr ? d.StartVia->GetTrackID() : 0;
}

// The figure count of a route track kept in step with its lists, which the
// router's foundations read as the stored count.
void SyncCount(TTrack& t) { t.SetFigCount(t.GetFigCount()); }

}  // namespace

TPCBRouteModule::TPCBRouteModule() = default;

TPCBRouteModule::~TPCBRouteModule() = default;

void TPCBRouteModule::Bind(TBrevanDatabase* document, TBrevanDatabase* hitDatabase, TCommandManger* undoLog,
                           TPCBiniData* settings) {
  Needle.Bind(document, hitDatabase, settings, undoLog);
  Inner.Bind(document);
}

std::uint8_t TPCBRouteModule::DrcMode() const {
  return Needle.Settings != nullptr ? Needle.Settings->GetOnlineDRCMode() : std::uint8_t{odOff};
}

TTrack* TPCBRouteModule::SetLoopFlag(std::uint8_t flag) {
  LoopFlag = flag;
  return Inner.RouteTrack.get();
}

bool TPCBRouteModule::SetCornerMode(std::uint8_t mode) {
  if (mode == 4 && RouteMode == 2) return false;
  CornerMode = mode;
  return true;
}

void TPCBRouteModule::CycleCornerMode() {
  if (RouteMode == 2) CornerMode = CornerMode == 1 ? 2 : CornerMode == 2 ? 3 : 1;
  else CornerMode = CornerMode >= 4 || CornerMode < 1 ? 1 : static_cast<std::uint8_t>(CornerMode + 1);
}

void TPCBRouteModule::SetWidth(std::int32_t width) {
  if (width == Data.Width) return;
  Data.Width = width;
  Inner.SetLegWidth(width);
}

std::int32_t TPCBRouteModule::GetLegLayer() const { return Inner.FirstLeg->GetLayer(); }

TColorValue TPCBRouteModule::DimmedColour() const {
  if (Data.ActiveFlag != 1 || Needle.LayerStack == nullptr) return 0;
  TColorValue c = 0;
  if (Inner.RoutedNet != nullptr && Inner.RoutedNet->GetUseOwnColor() == 1) {
    c = Inner.RoutedNet->GetColor();
  } else if (const TLayer* l = Needle.LayerStack->GetCurrentLayer()) {
    c = l->GetColor();
  }
  return Dim(c);
}

TColorValue TPCBRouteModule::DimmedLayerColour(std::int32_t layer) const {
  const TLayer* l = Needle.LayerStack != nullptr ? Needle.LayerStack->GetLayer(layer) : nullptr;
  return Dim(l != nullptr ? l->GetColor() : 0);
}

void TPCBRouteModule::ChooseLegOrder() {
  const TTrackSeg* s = Data.StartSeg;
  if (s == nullptr || s->GetIsArc() != 0 || *LegOrder != 0) return;
  if (s->GetStartPoint().Y == s->GetEndPoint().Y || s->GetStartPoint().X == s->GetEndPoint().X) *LegOrder = 1;
}

// ---- Route start -----------------------------------------------------------

std::int32_t TPCBRouteModule::StartRoute(TPoint point) {
  if (Data.ActiveFlag == 1) return 0;
  TRouteStep step(*this);
  if (RouteMode != 1 && RouteMode != 2) return 0;
  ChangedBoxes.clear();
  TSingleNet* net = nullptr;
  TElecPad* startPad = nullptr;
  TPoint startPoint{0, 0};
  Data.JoinedPoints.clear();
  Data.StartSeg = nullptr;
  Data.StartVia = nullptr;
  bool ok = Needle.Document != nullptr && Needle.HitDatabase != nullptr && FindStart(point, net, startPad, startPoint);
  if (ok) {
    // The net's routing-layer rule must hold the layer the route starts on.
    ok = net->IsLayerAllowed(Needle.LayerStack->GetCurrentLayerCode());
  }
  if (!ok) {
    ResetRoute();
    return 0;
  }
  // Hidden layers stay hidden; the one the route runs on is shown, and the
  // frame gives it its tab back.
  if (TLayer* current = Needle.LayerStack->GetCurrentLayer(); current != nullptr && current->GetVisible() != 1)
    current->SetVisible(1);
  std::int32_t width = Data.Width;
  if (Data.StartSeg != nullptr) {
    width = Data.StartSeg->GetWidth();
  } else if (const auto* rule = static_cast<const TRouteWidth*>(net->GetLink(kRouteLinkWidth))) {
    width = rule->GetWidthRange()->GetPreferred();
  }
  TTrack& t = *Inner.RouteTrack;
  t.SetNetID(net->GetNetID());
  t.SetStartPad(startPad);
  t.SetStartPoint(startPoint);
  if (Inner.FlyLine != nullptr) Inner.FlyLine->SetStartPoint(startPoint);
  const std::int32_t layer = Needle.LayerStack->GetCurrentLayerCode();
  for (TTrackSeg* leg : {Inner.FirstLeg.get(), Inner.SecondLeg.get()}) {
    leg->SetLayer(layer);
    leg->SetWidth(width);
    leg->SetNetID(net->GetNetID());
  }
  Inner.RoutedNet = net;
  Data.Start(startPoint, width);
  Data.FirstLegFlag = Data.SecondLegFlag = 0;
  // Whatever queries the obstacles during this route sees the board as it is
  // now: the online check's tests, and dynamic routing in every check mode.
  Inner.RectSystem->SetUndoLog(Needle.UndoLog);
  Inner.RectSystem->NoteRouteStart();
  // The focus is drawn while the obstacles' build surveys the nets on other
  // threads: it only reads the board, and it draws neither the flying line
  // nor the legs set up after. Its images are made before the threads start.
  ReadyRouteFocus();
  const auto focus = [this] { ShowRouteFocus(1); };
  if (Needle.IsOnlineDrcOn() || RouteMode == 2)
    Inner.RectSystem->Build(net, &t, focus);
  else
    focus();
  UpdateFlyLine(startPoint);
  ChooseLegOrder();
  RouteColour = DimmedColour();
  return 1;
}

bool TPCBRouteModule::FindStart(TPoint click, TSingleNet*& net, TElecPad*& startPad, TPoint& startPoint) {
  return StartOnPad(net, startPad, startPoint) || StartOnShape(net, startPad, startPoint) ||
         StartOnFly(click, net, startPad, startPoint) || StartOnSegment(click, net, startPad, startPoint) ||
         StartOnVia(net, startPad, startPoint);
}

bool TPCBRouteModule::StartOnShape(TSingleNet*& net, TElecPad*& pad, TPoint& point) {
  TBrevanDatabase& hits = *Needle.HitDatabase;
  TLayerStack& stack = *Needle.LayerStack;
  TTrack& r = *Inner.RouteTrack;
  const std::int32_t current = stack.GetCurrentLayerCode();
  // One kind of the hit shapes: the first of a net on copper on the current
  // layer, else the first of the list when it is of a net on copper.
  const auto tryKind = [&](std::uint8_t kind, std::int32_t count, auto get, auto setEnd) {
    const auto usable = [](const auto* s) {
      return s != nullptr && s->GetNetID() != 0 && s->GetLayer() >= kTopLayer && s->GetLayer() <= kBottomLayer;
    };
    decltype(get(0)) chosen = nullptr;
    for (std::int32_t i = 0; i < count && chosen == nullptr; ++i)
      if (usable(get(i)) && get(i)->GetLayer() == current) chosen = get(i);
    if (chosen == nullptr && count > 0 && usable(get(0))) chosen = get(0);
    if (chosen == nullptr) return false;
    TSingleNet* n = Needle.NetSystem->FindNetByID(chosen->GetNetID());
    if (n == nullptr) return false;
    r.ClearEndShapes();
    (r.*setEnd)(chosen);
    std::int32_t layer = 0;
    if (!r.GetEndShapePoint(point, layer)) {
      r.ClearEndShapes();
      return false;
    }
    stack.SetCurrentLayer(chosen->GetLayer());
    net = n;
    pad = nullptr;
    Data.JoinedPoints.push_back(point);
    // Connections of the net already ending on a shape of this kind have their
    // flying lines joined to the start.
    for (std::int32_t k = 0; k < n->GetTrackCount(); ++k) {
      const TTrack* t = n->GetTrack(k);
      if (t->GetEndPad() != nullptr || t->GetEndShapeKind() != kind) continue;
      for (std::int32_t i = 0; i < t->GetFlyCount(); ++i) Data.JoinedPoints.push_back(t->GetFly(i)->GetEndPoint());
    }
    return true;
  };
  return tryKind(eskLine, hits.GetSelectedCopperLineCount(), [&](std::int32_t i) { return hits.GetSelectedCopperLine(i); },
                 &TTrack::SetEndLine) ||
         tryKind(eskArc, hits.GetSelectedCopperArcCount(), [&](std::int32_t i) { return hits.GetSelectedCopperArc(i); },
                 &TTrack::SetEndArc) ||
         tryKind(eskCircle, hits.GetSelectedCopperCircleCount(),
                 [&](std::int32_t i) { return hits.GetSelectedCopperCircle(i); }, &TTrack::SetEndCircle) ||
         tryKind(eskRectangle, hits.GetSelectedCopperRectangleCount(),
                 [&](std::int32_t i) { return hits.GetSelectedCopperRectangle(i); }, &TTrack::SetEndRectangle) ||
         tryKind(eskPolygon, hits.GetSelectedCopperPolygonCount(),
                 [&](std::int32_t i) { return hits.GetSelectedCopperPolygon(i); }, &TTrack::SetEndPolygon);
}

bool TPCBRouteModule::StartOnPad(TSingleNet*& net, TElecPad*& pad, TPoint& point) {
  TBrevanDatabase& hits = *Needle.HitDatabase;
  for (std::int32_t i = 0; i < hits.GetSelectedPadCount(); ++i) {
    TElecPad* p = hits.GetSelectedPad(i);
    if (p == nullptr || p->GetNetID() == 0) continue;
    TSingleNet* n = Needle.NetSystem->FindNetByID(p->GetNetID());
    if (n == nullptr) continue;
    if (!ChoosePadLayer(*p, Needle.LayerStack->GetCurrentLayerCode(), *Needle.LayerStack, n, DrcMode())) continue;
    net = n;
    pad = p;
    point = p->GetPosition();
    Data.JoinedPoints.push_back(point);
    for (std::int32_t k = 0; k < n->GetTrackCount(); ++k) {
      const TTrack* t = n->GetTrack(k);
      if (SamePad(t->GetStartPad(), p)) {
        for (std::int32_t s = 1; s <= t->GetFigCount(); ++s)
          if (const TSigFly* f = t->FindFlyBySeqNo(s)) Data.JoinedPoints.push_back(f->GetStartPoint());
      } else if (SamePad(t->GetEndPad(), p)) {
        for (std::int32_t s = t->GetFigCount(); s >= 1; --s)
          if (const TSigFly* f = t->FindFlyBySeqNo(s)) Data.JoinedPoints.push_back(f->GetEndPoint());
      }
    }
    return true;
  }
  return false;
}

void TPCBRouteModule::RecordFlyEnds(const TTrack& track, std::int32_t number) {
  for (std::int32_t s = number - 1; s >= 1; --s)
    if (const TSigFly* f = track.FindFlyBySeqNo(s)) Data.JoinedPoints.push_back(f->GetEndPoint());
  for (std::int32_t s = number + 1; s <= track.GetFigCount(); ++s)
    if (const TSigFly* f = track.FindFlyBySeqNo(s)) Data.JoinedPoints.push_back(f->GetStartPoint());
}

bool TPCBRouteModule::StartOnFly(TPoint click, TSingleNet*& net, TElecPad*& pad, TPoint& point) {
  TBrevanDatabase& hits = *Needle.HitDatabase;
  TLayerStack& stack = *Needle.LayerStack;
  for (std::int32_t i = 0; i < hits.GetSelectedSigFlyCount(); ++i) {
    const TSigFly* fly = hits.GetSelectedSigFly(i);
    if (fly == nullptr || fly->GetNetID() == 0) continue;
    TSingleNet* n = Needle.NetSystem->FindNetByID(fly->GetNetID());
    const TTrack* t = n != nullptr ? n->FindTrackByID(fly->GetTrackID()) : nullptr;
    if (t == nullptr) continue;
    // The nearer end; on a tie the end point.
    const bool startSide = RouteDistance2(click, fly->GetStartPoint()) < RouteDistance2(click, fly->GetEndPoint());
    const std::int32_t number = fly->GetSeqNo() + (startSide ? -1 : 1);
    bool accepted = false;
    if (const TElecVia* via = t->FindViaBySeqNo(number)) {
      accepted = ChooseViaLayerAtFly(*via, stack, n, DrcMode());
    } else if (const TTrackSeg* seg = t->FindSegBySeqNo(number)) {
      stack.SetCurrentLayer(seg->GetLayer());
      accepted = true;
    } else if (number == 0 && t->IsEndConnected(1) && t->GetStartPad() != nullptr) {
      accepted = ChoosePadLayer(*t->GetStartPad(), stack.GetCurrentLayerCode(), stack, n, DrcMode());
    } else if (number == t->GetFigCount() + 1 && t->IsEndConnected(2) && t->GetEndPad() != nullptr) {
      accepted = ChoosePadLayer(*t->GetEndPad(), stack.GetCurrentLayerCode(), stack, n, DrcMode());
    }
    if (!accepted) continue;
    net = n;
    pad = startSide ? t->GetStartPad() : t->GetEndPad();
    point = startSide ? fly->GetStartPoint() : fly->GetEndPoint();
    Data.JoinedPoints.push_back(point);
    Data.StartSeg = t->FindSegBySeqNo(number);
    if (Data.StartSeg == nullptr) Data.StartVia = t->FindViaBySeqNo(number);
    RecordFlyEnds(*t, fly->GetSeqNo());
    return true;
  }
  return false;
}

bool TPCBRouteModule::StartOnSegment(TPoint click, TSingleNet*& net, TElecPad*& pad, TPoint& point) {
  TBrevanDatabase& hits = *Needle.HitDatabase;
  if (hits.GetSelectedTrackSegCount() == 0) return false;
  TTrackSeg* seg = hits.GetSelectedTrackSeg(0);
  for (std::int32_t i = 0; i < hits.GetSelectedTrackSegCount(); ++i) {
    if (hits.GetSelectedTrackSeg(i)->GetLayer() == Needle.LayerStack->GetCurrentLayerCode()) {
      seg = hits.GetSelectedTrackSeg(i);
      break;
    }
  }
  TSingleNet* n = Needle.NetSystem->FindNetByID(seg->GetNetID());
  if (n == nullptr) return false;
  const TPoint at = NearestPointOnSegment(click, *seg);
  const TTrack* t = n->FindTrackByID(seg->GetTrackID());
  if (t == nullptr) return false;
  Needle.LayerStack->SetCurrentLayer(seg->GetLayer());
  const bool startJoined = t->IsEndConnected(1);
  const bool endJoined = t->IsEndConnected(2);
  if (t->GetEndPad() == nullptr) pad = t->GetStartPad();
  else if (startJoined == endJoined) pad = t->GetNearerEndPad(at);
  else pad = startJoined ? t->GetStartPad() : t->GetEndPad();
  net = n;
  point = at;
  Data.StartSeg = seg;
  const std::int32_t s = seg->GetSeqNo();
  for (std::int32_t k = 1; k < s; ++k) {
    if (const TSigFly* f = t->FindFlyBySeqNo(k)) {
      Data.JoinedPoints.push_back(f->GetEndPoint());
      break;
    }
  }
  for (std::int32_t k = s + 1; k <= t->GetFigCount(); ++k) {
    if (const TSigFly* f = t->FindFlyBySeqNo(k)) {
      Data.JoinedPoints.push_back(f->GetStartPoint());
      break;
    }
  }
  RecordFlyEnds(*t, s);
  return true;
}

bool TPCBRouteModule::StartOnVia(TSingleNet*& net, TElecPad*& pad, TPoint& point) {
  TBrevanDatabase& hits = *Needle.HitDatabase;
  for (std::int32_t i = 0; i < hits.GetSelectedViaCount(); ++i) {
    TElecVia* via = hits.GetSelectedVia(i);
    TSingleNet* n = via != nullptr ? Needle.NetSystem->FindNetByID(via->GetNetID()) : nullptr;
    if (n == nullptr) continue;
    if (!ChooseViaLayerAtStart(*via, Needle.LayerStack->GetCurrentLayerCode(), *Needle.LayerStack, n, DrcMode()))
      continue;
    const TTrack* t = n->FindTrackByID(via->GetTrackID());
    if (t == nullptr) continue;
    net = n;
    point = via->GetPosition();
    Data.StartVia = via;
    Data.JoinedPoints.push_back(point);
    pad = t->GetEndPad() != nullptr ? t->GetNearerEndPad(point) : t->GetStartPad();
    RecordFlyEnds(*t, via->GetSeqNo());
    return true;
  }
  return false;
}

bool TPCBRouteModule::StartLine(TPoint point, std::int32_t width, std::int32_t netID, std::int32_t layer) {
  TRouteStep step(*this);
  TTrack& t = *Inner.RouteTrack;
  t.SetNetID(netID);
  t.SetStartPoint(point);
  t.SetEndPoint(point);
  if (Inner.FlyLine != nullptr) {
    Inner.FlyLine->SetVisible(0);
    Inner.FlyLine->SetStartPoint(point);
    Inner.FlyLine->SetEndPoint(point);
  }
  for (TTrackSeg* leg : {Inner.FirstLeg.get(), Inner.SecondLeg.get()}) {
    leg->SetLayer(layer);
    leg->SetWidth(width);
    leg->SetNetID(netID);
  }
  Data.Start(point, width);
  RouteColour = DimmedColour();
  return true;
}

void TPCBRouteModule::AddLineCorner() {
  if (RouteMode != 3 || Data.ActiveFlag != 1) return;
  TRouteStep step(*this);
  Data.LegOrder = *LegOrder;
  TTrackSeg& leg = *Inner.FirstLeg;
  if (Data.FirstLegFlag == 1 && leg.GetStartPoint() != leg.GetEndPoint()) {
    CommitLeg(leg);
    Data.Anchor = leg.GetEndPoint();
    Data.ToggleLegOrder();
  }
  *LegOrder = Data.LegOrder;
}

void TPCBRouteModule::RemoveLastSegment() {
  TTrack& t = *Inner.RouteTrack;
  const std::int32_t count = t.GetFigCount();
  if (count < 2) return;
  const TTrackSeg* s = t.FindSegBySeqNo(count - 1);
  if (s == nullptr) return;
  Data.Anchor = s->GetStartPoint();
  *LegOrder ^= 1;
  t.DeleteSegBySeqNo(count - 1);
  SyncCount(t);
  if (Inner.FlyLine != nullptr) Inner.FlyLine->SetSeqNo(count - 1);
}

// ---- Legs --------------------------------------------------------------------

bool TPCBRouteModule::MoveCursor(TPoint point) {
  if (Data.ActiveFlag != 1) return false;
  TRouteStep step(*this);
  Inner.RepaintLegs(Data.FirstLegFlag, Data.SecondLegFlag, FocusPicture());
  LegsFixed = false;
  Cursor = point;
  Inner.Blocker = {};
  if (RouteMode == 2) {
    if (CornerMode == 1 || CornerMode == 2) {
      DynamicMove();
    } else if (CornerMode == 3) {
      ManualLegs(point);
    }
  } else {
    ManualLegs(point);
    if (Needle.IsOnlineDrcOn()) ContactCheck();
  }
  DrawRoute(point);
  return true;
}

void TPCBRouteModule::DrawRoute(TPoint cursor) {
  constexpr std::uint8_t kScreen = 0;
  const TSingleNet* net = Inner.RoutedNet;
  const TColorValue colour = net != nullptr ? net->GetColor() : 255;
  const std::uint8_t own = net != nullptr ? net->GetUseOwnColor() : 0;
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  const std::uint8_t tracksMode = mode != nullptr ? mode->GetTracksMode() : std::uint8_t{dmFinal};
  if (Data.FirstLegFlag == 1) {
    // The leg is xor-ed onto the window: on the bare board it shows in the net's
    // colour, and over copper of that colour (a pour of its layer) it still
    // shows instead of vanishing. The next move puts its area back from the
    // back image before drawing again.
    platform::Canvas* window = DrawingContext.WindowCanvas;
    const platform::PenMode was = window != nullptr ? window->GetPenMode() : platform::PenMode::Copy;
    if (window != nullptr) window->SetPenMode(platform::PenMode::Xor);
    Inner.FirstLeg->Draw(colour, own, kScreen, 1, tracksMode);
    if (window != nullptr) window->SetPenMode(was);
  }
  if (Data.SecondLegFlag == 1) Inner.SecondLeg->Draw(RouteColour, 1, kScreen, 1, tracksMode);
  UpdateFlyLine(cursor);
  const TTrack& t = *Inner.RouteTrack;
  for (std::int32_t i = 0; i < t.GetSavedSegCount(); ++i) t.GetSavedSeg(i)->Draw(0, 0, kScreen, 1, tracksMode);
  for (std::int32_t i = 0; i < t.GetSegCount(); ++i) t.GetSeg(i)->Draw(0, 0, kScreen, 1, tracksMode);
  for (std::int32_t i = 0; i < t.GetViaCount(); ++i) t.GetVia(i)->Draw(kScreen, 1, 0, own, colour, 0);
  if (Inner.FlyLine != nullptr) Inner.FlyLine->Draw(colour, own, kScreen, 1);
}

namespace {
// A point just behind q on an arc's tangent there: q moved 10 mil at right angles
// to the radius, to the left of the direction from the centre for a clockwise arc.
TPoint ArcTangentPoint(const TTrackSeg& arc, TPoint q) {
  const TPoint c = arc.GetArcCenter();
  const double dx = static_cast<double>(q.X) - c.X;
  const double dy = static_cast<double>(q.Y) - c.Y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return q;
  const double side = arc.GetArcDirection() == 1 ? 1.0 : -1.0;
  return {static_cast<std::int32_t>(std::lround(q.X - side * dy / length * 100000)),
          static_cast<std::int32_t>(std::lround(q.Y + side * dx / length * 100000))};
}
}  // namespace

TPoint TPCBRouteModule::ArcReference(TPoint a) const {
  const TTrack& t = *Inner.RouteTrack;
  const TTrackSeg* last = nullptr;
  for (std::int32_t n = t.GetFigCount(); n >= 1 && last == nullptr; --n) last = t.FindSegBySeqNo(n);
  if (last != nullptr) {
    if (last->GetIsArc() != 0) return ArcTangentPoint(*last, last->GetEndPoint());
    return a == last->GetEndPoint() ? last->GetStartPoint() : a == last->GetStartPoint() ? last->GetEndPoint() : a;
  }
  const TTrackSeg* s = Data.StartSeg;
  if (s == nullptr) return {0, 0};
  const TPoint start = s->GetStartPoint();
  const TPoint end = s->GetEndPoint();
  // Inside the start segment the route leaves away from the end of it that
  // still waits for a connection (a flying line ends there).
  bool flyAtStart = false;
  bool flyAtEnd = false;
  if (Inner.RoutedNet != nullptr)
    if (const TTrack* owner = Inner.RoutedNet->FindTrackByID(s->GetTrackID()))
      for (std::int32_t i = 0; i < owner->GetFlyCount(); ++i) {
        const TSigFly* f = owner->GetFly(i);
        flyAtStart = flyAtStart || f->GetStartPoint() == start || f->GetEndPoint() == start;
        flyAtEnd = flyAtEnd || f->GetStartPoint() == end || f->GetEndPoint() == end;
      }
  if (s->GetIsArc() != 0) {
    if (a == start || a == end || flyAtStart) return ArcTangentPoint(*s, end);
    return ArcTangentPoint(*s, a);
  }
  if (a == start) return end;
  if (a == end) return start;
  if (flyAtStart) return end;
  return start;
}

void TPCBRouteModule::ManualLegs(TPoint p) {
  TTrackSeg& first = *Inner.FirstLeg;
  TTrackSeg& second = *Inner.SecondLeg;
  const TPoint a = Data.Anchor;
  const std::int32_t layer = Needle.LayerStack->GetCurrentLayerCode();
  first.SetIsArc(0);
  first.SetRadius(0);
  first.SetArcCenter({0, 0});
  first.SetLayer(layer);
  Data.SecondLegFlag = 0;
  Data.FirstLegFlag = 0;
  if (a == p) return;
  first.SetStartPoint(a);
  if (CornerMode == 4) {
    // Tangent at the anchor to the direction from the reference point behind it.
    const TPoint r = ArcReference(a);
    TCreatDrawFigData fig;
    std::int32_t radius = 0;
    if (fig.SetArc(r, a, p, radius)) {
      first.SetIsArc(1);
      first.SetEndPoint(fig.Point2);
      first.SetArcCenter(fig.Point3);
      first.SetRadius(radius);
      // Clockwise when the cursor lies right of the line from the reference through the anchor.
      const double cross = static_cast<double>(a.X - r.X) * (p.Y - r.Y) - static_cast<double>(a.Y - r.Y) * (p.X - r.X);
      first.SetArcDirection(cross < 0 ? 1 : 0);
    } else {
      first.SetEndPoint(p);
    }
    Data.FirstLegFlag = 1;
    return;
  }
  if (CornerMode == 3) {
    first.SetEndPoint(p);
    Data.FirstLegFlag = 1;
    return;
  }
  second.SetLayer(layer);
  if (RouteMode == 1) {
    // A cursor off one of the anchor's lines by less than half the track's
    // width (a grid point beside a pad's centre line) is a point in line, not a
    // corner: one leg runs along that line to the point's foot on it, so the
    // point lies on the track, and a click fixes no jog that no screen shows.
    TPoint foot = a;
    if (PointInLine(a, p, first.GetWidth() / 2, foot)) {
      if (foot == a) return;
      first.SetEndPoint(foot);
      Data.FirstLegFlag = 1;
      return;
    }
  }
  TCreatDrawFigData fig;
  fig.SetPoints(a, p, *LegOrder, CornerMode);
  first.SetEndPoint(fig.Point2);
  second.SetStartPoint(fig.Point2);
  if (fig.HasCorner == 1) {
    second.SetEndPoint(p);
    Data.SecondLegFlag = 1;
  }
  Data.FirstLegFlag = 1;
}

bool TPCBRouteModule::PointInLine(TPoint a, TPoint p, std::int64_t tolerance, TPoint& foot) const {
  const std::int64_t dx = std::int64_t{p.X} - a.X;
  const std::int64_t dy = std::int64_t{p.Y} - a.Y;
  const std::int64_t ax = std::llabs(dx);
  const std::int64_t ay = std::llabs(dy);
  if (ay < tolerance && ay <= ax) {
    foot = {p.X, a.Y};
    return true;
  }
  if (ax < tolerance) {
    foot = {a.X, p.Y};
    return true;
  }
  // The diagonals: the offset from one is |ax - ay| / sqrt(2); the foot lies
  // (ax + ay) / 2 along both axes.
  if (CornerMode != 2 || static_cast<double>(std::llabs(ax - ay)) >= std::sqrt(2.0) * static_cast<double>(tolerance))
    return false;
  const std::int64_t t = (ax + ay) / 2;
  foot = {static_cast<std::int32_t>(a.X + (dx < 0 ? -t : t)), static_cast<std::int32_t>(a.Y + (dy < 0 ? -t : t))};
  return true;
}

void TPCBRouteModule::ContactCheck() {
  if (Data.FirstLegFlag != 1) return;
  Contact.Clear();
  if (FindLegContact(Needle, Inner, Inner.FirstLeg.get(), 0, Contact) == 1) {
    ObstacleHit = 1;
    Data.SecondLegFlag = 0;
    Data.ContactObject = nullptr;
    if (Inner.FirstLeg->GetStartPoint() == Inner.FirstLeg->GetEndPoint()) Data.FirstLegFlag = 0;
    return;
  }
  ObstacleHit = 0;
  if (Contact.NetSeg != nullptr) {
    Data.SecondLegFlag = 0;
    Data.ContactObject = Contact.NetSeg;
  } else if (Contact.OwnTrackCode == 1) {
    Data.ContactObject = Inner.RouteTrack->FindSegBySeqNo(Contact.Index);
    Data.SecondLegFlag = 0;
  } else {
    Data.ContactObject = nullptr;
  }
}

void TPCBRouteModule::UpdateFlyLine(TPoint cursor) {
  TSigFly* fly = Inner.FlyLine;
  if (fly == nullptr || fly->GetVisible() != 1) return;
  TPoint from = Data.Anchor;
  if (Data.FirstLegFlag == 1) {
    from = Data.SecondLegFlag == 1 && Inner.SecondLeg->GetStartPoint() == Inner.FirstLeg->GetEndPoint()
               ? Inner.SecondLeg->GetEndPoint()
               : Inner.FirstLeg->GetEndPoint();
  }
  fly->SetStartPoint(from);
  TTrack& t = *Inner.RouteTrack;
  TSingleNet* net = Inner.RoutedNet;
  if (net == nullptr || net->IsFullyRouted()) {
    const TElecPad* start = t.GetStartPad();
    const TPoint centre = start != nullptr ? start->GetPosition() : t.GetStartPoint();
    TElecPad* best = nullptr;
    if (net != nullptr) {
      for (std::int32_t i = 0; i < net->GetPadCount(); ++i) {
        TElecPad* p = net->GetPad(i);
        if (SamePad(p, start)) continue;
        if (best == nullptr || RouteDistance2(p->GetPosition(), centre) < RouteDistance2(best->GetPosition(), centre)) best = p;
      }
    }
    if (best != nullptr) {
      t.SetEndPoint(best->GetPosition());
      fly->SetEndPoint(best->GetPosition());
    }
    fly->SetVisible(0);
    Data.EndSeg = nullptr;
    Data.EndVia = nullptr;
    return;
  }
  // The end of a flying line of the net nearest to the cursor, other than the
  // points already joined to the route's start: the net gives its point, the pad
  // or copper shape of that connection and the segment or via next to the end, so
  // that an end in the middle of a partly routed connection lands on its copper.
  TPoint target = cursor;
  TBaseAloneRuteFig* next = nullptr;
  const void* at = net->FindNearestConnectPoint(target, Data.JoinedPoints, nullptr, &next);
  if (at == nullptr && next == nullptr && target == cursor) return;
  fly->SetEndPoint(target);
  if (at == nullptr) return;
  t.SetEndPoint(target);
  if (!SetEndShape(t, *net, at)) {
    for (std::int32_t i = 0; i < net->GetPadCount(); ++i)
      if (net->GetPad(i) == at) t.SetEndPad(net->GetPad(i));
  }
  Data.EndSeg = nullptr;
  Data.EndVia = nullptr;
  if (next != nullptr)
    if (const TTrack* owner = net->FindTrackByID(next->GetTrackID())) {
      Data.EndSeg = owner->FindSegBySeqNo(next->GetSeqNo());
      if (Data.EndSeg != static_cast<const void*>(next)) Data.EndSeg = nullptr;
      if (Data.EndSeg == nullptr) Data.EndVia = owner->FindViaBySeqNo(next->GetSeqNo());
    }
}

bool TPCBRouteModule::SetEndShape(TTrack& t, const TSingleNet& net, const void* shape) {
  // The net's answer is untyped: a copper shape is told from a pad by being one
  // of the net's shapes, and becomes the end in place of a pad.
  const auto pick = [&](std::uint8_t kind, auto get, auto set) {
    for (std::int32_t i = 0; i < net.GetShapeCount(kind); ++i)
      if (auto* s = (net.*get)(i); s != nullptr && static_cast<const void*>(s) == shape) {
        t.SetEndPad(nullptr);
        (t.*set)(s);
        return true;
      }
    return false;
  };
  return pick(1, &TSingleNet::GetLine, &TTrack::SetEndLine) || pick(2, &TSingleNet::GetArc, &TTrack::SetEndArc) ||
         pick(3, &TSingleNet::GetCircle, &TTrack::SetEndCircle) ||
         pick(4, &TSingleNet::GetRectangle, &TTrack::SetEndRectangle) ||
         pick(5, &TSingleNet::GetPolygon, &TTrack::SetEndPolygon);
}

// ---- Corners and the route's end -----------------------------------------------

void TPCBRouteModule::CommitLeg(TTrackSeg& leg) {
  TTrack& t = *Inner.RouteTrack;
  if (leg.GetStartPoint() == leg.GetEndPoint()) return;
  leg.UpdateOutline();
  leg.SetSeqNo(t.GetFigCount());
  t.InsertSeg(&leg);
  SyncCount(t);
  if (Inner.FlyLine != nullptr) t.SetEndPoint(Inner.FlyLine->GetEndPoint());
}

bool TPCBRouteModule::CutLoop() {
  TTrack& t = *Inner.RouteTrack;
  const TPoint end = Inner.FirstLeg->GetEndPoint();
  std::int32_t number = 0;
  if (DrcMode() <= odWarnErrors) {
    if (end == t.GetStartPoint() && t.FindSegBySeqNo(1) != nullptr) {
      number = 1;
    } else if (Data.ContactObject != nullptr && Data.ContactObject->GetTrackID() == 0 &&
               Data.ContactObject->GetNetID() == t.GetNetID() && Data.ContactObject->GetSeqNo() >= 1) {
      number = Data.ContactObject->GetSeqNo();
    }
  } else {
    for (std::int32_t n = t.GetFigCount() - 1; n >= 1; --n) {
      const TTrackSeg* s = t.FindSegBySeqNo(n);
      if (s != nullptr && s->GetLayer() == Inner.FirstLeg->GetLayer() && SegmentThrough(*s, end)) number = n;
    }
  }
  const TTrackSeg* s = number >= 1 && number < t.GetFigCount() ? t.FindSegBySeqNo(number) : nullptr;
  if (s == nullptr) return false;
  Data.Anchor = s->GetStartPoint();
  const std::int32_t last = t.GetFigCount() - 1;
  for (std::int32_t n = number; n <= last; ++n) {
    t.DeleteSegBySeqNo(n);
    t.DeleteViaBySeqNo(n);
  }
  if (Inner.FlyLine != nullptr) Inner.FlyLine->SetSeqNo(number);
  SyncCount(t);
  Data.ContactObject = nullptr;
  return true;
}

std::int32_t TPCBRouteModule::AddCornerStep() {
  // Legs a manual step fixed stay shown until the pointer moves; the step that
  // follows at once (the second press of a double click, Complete, a via) must
  // not fix them again, which doubled the route's last segments.
  if (LegsFixed) return 0;
  FixedLegStart = FixedLegEnd = TPoint{0, 0};
  if (Data.ActiveFlag != 1 || Data.FirstLegFlag != 1) return 0;
  if (CutLoop()) return 0;
  if (RouteMode == 1) {
    // A click fixes the legs shown, up to the point clicked: every corner the
    // user clicks is a corner of the route (fixing the first leg alone would
    // leave the clicked point to a leg drawn again from the bend, and lose it).
    const TTrackSeg* last = Inner.FirstLeg.get();
    CommitLeg(*Inner.FirstLeg);
    if (Data.SecondLegFlag == 1 && Inner.SecondLeg->GetStartPoint() != Inner.SecondLeg->GetEndPoint()) {
      CommitLeg(*Inner.SecondLeg);
      last = Inner.SecondLeg.get();
    }
    Data.Anchor = last->GetEndPoint();
    FixedLegStart = last->GetStartPoint();
    FixedLegEnd = last->GetEndPoint();
    LegsFixed = true;
  } else if (RouteMode == 2) {
    TTrack& r = *Inner.RouteTrack;
    // A first leg laid in the last move is the last laid leg: committed once.
    const TTrackSeg* lastLaid = r.GetLastSavedSeg();
    const bool firstLaid = lastLaid != nullptr && lastLaid->GetStartPoint() == Inner.FirstLeg->GetStartPoint() &&
                           lastLaid->GetEndPoint() == Inner.FirstLeg->GetEndPoint();
    if (r.GetSavedSegCount() > 0) {
      for (std::int32_t i = 0; i < r.GetSavedSegCount(); ++i) {
        TTrackSeg laid;
        laid.Assign(r.GetSavedSeg(i));
        CommitLeg(laid);
      }
      r.ClearSaved();
      LaidTags.clear();
      Inner.UndoSystem->CloseGroups();
      Data.Anchor = Inner.FirstLeg->GetStartPoint();
    }
    if (!firstLaid) CommitLeg(*Inner.FirstLeg);
    Data.Anchor = Inner.FirstLeg->GetEndPoint();
    if (Data.SecondLegFlag == 1 && Inner.SecondLeg->GetStartPoint() != Inner.SecondLeg->GetEndPoint()) {
      CommitLeg(*Inner.SecondLeg);
      Data.Anchor = Inner.SecondLeg->GetEndPoint();
    }
  }
  Data.LegTag = 0;
  Data.ContactCode = 0;
  return JoinEnd();
}

// After a corner step the next legs turn off the leg fixed last. A manual step
// fixes both legs, so the orthogonal and diagonal shapes are chosen by that leg:
// after a level leg the next first leg is upright, after an upright one level;
// after a straight leg the next first leg is diagonal, after a diagonal one
// straight (toggling would send the next leg straight on, or back over the leg
// just fixed). Otherwise the shape toggles, as the first leg alone was fixed.
void TPCBRouteModule::TurnLegOrder() {
  if (RouteMode != 1 || FixedLegStart == FixedLegEnd || (CornerMode != 1 && CornerMode != 2)) {
    *LegOrder ^= 1;
    return;
  }
  const std::int64_t dx = std::llabs(std::int64_t{FixedLegEnd.X} - FixedLegStart.X);
  const std::int64_t dy = std::llabs(std::int64_t{FixedLegEnd.Y} - FixedLegStart.Y);
  if (CornerMode == 1) {
    *LegOrder = dx >= dy ? 1 : 0;
  } else {
    const bool straight = std::max(dx, dy) > 2 * std::min(dx, dy);
    *LegOrder = straight ? 1 : 0;
  }
}

void TPCBRouteModule::RemoveFlyLine() {
  if (Inner.FlyLine == nullptr) return;
  Inner.RouteTrack->DeleteFlyBySeqNo(Inner.FlyLine->GetSeqNo());
  Inner.FlyLine = nullptr;
  SyncCount(*Inner.RouteTrack);
}

void TPCBRouteModule::EndPadFrom(const TTrack& t) {
  TTrack& r = *Inner.RouteTrack;
  if (SamePad(r.GetStartPad(), t.GetStartPad())) {
    r.SetEndPad(t.GetEndPad());
    if (t.GetEndPad() == nullptr) {
      r.SetEndShapeKind(t.GetEndShapeKind());
      r.SetEndShapeID(t.GetEndShapeID());
    }
  } else {
    r.SetEndPad(t.GetStartPad());
  }
}

std::int32_t TPCBRouteModule::JoinEndOnShape(TSingleNet& net, TPoint a, std::int32_t layer) {
  TTrack& r = *Inner.RouteTrack;
  // A shape of the net on the layer whose reference point is the anchor: tried
  // on a scratch track, as its end shape gives that point.
  TTrack probe;
  const auto find = [&](std::uint8_t kind, auto get, auto setEnd) {
    for (std::int32_t i = 0; i < net.GetShapeCount(kind); ++i) {
      auto* s = (net.*get)(i);
      if (s == nullptr || s->GetLayer() != layer) continue;
      probe.ClearEndShapes();
      (probe.*setEnd)(s);
      TPoint at{0, 0};
      std::int32_t on = 0;
      if (!probe.GetEndShapePoint(at, on) || at != a) continue;
      // Only a route from a pad ends on a shape.
      if (r.GetStartPad() == nullptr) return std::int32_t{0};
      RemoveFlyLine();
      r.SetEndPad(nullptr);
      r.SetEndPoint(a);
      r.ClearEndShapes();
      (r.*setEnd)(s);
      return std::int32_t{1};
    }
    return std::int32_t{-1};
  };
  std::int32_t found = find(eskLine, &TSingleNet::GetLine, &TTrack::SetEndLine);
  if (found < 0) found = find(eskArc, &TSingleNet::GetArc, &TTrack::SetEndArc);
  if (found < 0) found = find(eskCircle, &TSingleNet::GetCircle, &TTrack::SetEndCircle);
  if (found < 0) found = find(eskRectangle, &TSingleNet::GetRectangle, &TTrack::SetEndRectangle);
  if (found < 0) found = find(eskPolygon, &TSingleNet::GetPolygon, &TTrack::SetEndPolygon);
  return found < 0 ? 0 : found;
}

std::int32_t TPCBRouteModule::JoinEnd() {
  TSingleNet* net = Inner.RoutedNet;
  TTrack& r = *Inner.RouteTrack;
  if (net == nullptr) return 0;
  const TPoint a = Data.Anchor;
  const std::int32_t layer = Needle.LayerStack->GetCurrentLayerCode();
  TElecPad* pad = nullptr;
  TElecVia* via = nullptr;
  TTrackSeg* seg = Data.ContactObject != nullptr && Data.ContactObject->GetTrackID() != 0 ? Data.ContactObject
                                                                                           : nullptr;
  if (seg == nullptr) {
    for (std::int32_t i = 0; i < net->GetPadCount() && pad == nullptr; ++i)
      if (net->GetPad(i)->GetPosition() == a && HasShapeOn(*net->GetPad(i), layer)) pad = net->GetPad(i);
    for (std::int32_t k = 0; k < net->GetTrackCount() && pad == nullptr && via == nullptr; ++k) {
      const TTrack* t = net->GetTrack(k);
      for (std::int32_t i = 0; i < t->GetViaCount() && via == nullptr; ++i)
        if (t->GetVia(i)->GetPosition() == a && ViaHasShapeOn(*t->GetVia(i), layer)) via = t->GetVia(i);
    }
    for (std::int32_t k = 0; k < net->GetTrackCount() && pad == nullptr && via == nullptr && seg == nullptr; ++k) {
      const TTrack* t = net->GetTrack(k);
      for (std::int32_t i = 0; i < t->GetSegCount() && seg == nullptr; ++i)
        if (t->GetSeg(i)->GetLayer() == layer && SegmentThrough(*t->GetSeg(i), a)) seg = t->GetSeg(i);
    }
  }
  if (pad != nullptr) {
    if (SamePad(pad, r.GetStartPad())) {
      const std::int32_t id = StartTrackID(Data);
      const TTrack* t = id > 0 ? net->FindTrackByID(id) : nullptr;
      if (t == nullptr) return 0;
      if (SamePad(pad, t->GetStartPad())) {
        r.SetStartPad(t->GetEndPad());
        if (t->GetEndPad() == nullptr) {
          r.SetEndShapeKind(t->GetEndShapeKind());
          r.SetEndShapeID(t->GetEndShapeID());
        }
      } else {
        r.SetStartPad(t->GetStartPad());
      }
    }
    RemoveFlyLine();
    r.SetEndPad(pad);
    r.SetEndPoint(pad->GetPosition());
    if (r.GetStartPad() == nullptr) {
      Data.SwapEnds();
      r.Reverse();
      net->RelinkTrack(&r);
    }
    return 1;
  }
  if (via == nullptr && seg == nullptr) return JoinEndOnShape(*net, a, layer);
  const std::int32_t otherID = via != nullptr ? via->GetTrackID() : seg->GetTrackID();
  const std::int32_t otherNumber = via != nullptr ? via->GetSeqNo() : seg->GetSeqNo();
  Data.EndSeg = seg;
  Data.EndVia = via;
  const TTrack* t = net->FindTrackByID(otherID);
  if (t == nullptr) return 0;
  r.SetEndPoint(a);
  RemoveFlyLine();
  const std::int32_t startID = StartTrackID(Data);
  if (r.GetStartPad() != nullptr && startID > 0) {
    if (startID != otherID) {
      EndPadFrom(*t);
    } else {
      const std::int32_t startNumber = Data.StartSeg != nullptr ? Data.StartSeg->GetSeqNo() : Data.StartVia->GetSeqNo();
      bool backwards = otherNumber < startNumber;
      if (!backwards && seg != nullptr && seg == Data.StartSeg)
        backwards = RouteDistance2(a, seg->GetStartPoint()) < RouteDistance2(r.GetStartPoint(), seg->GetStartPoint());
      r.SetStartPad(backwards ? t->GetEndPad() : t->GetStartPad());
      r.SetEndPad(backwards ? t->GetStartPad() : t->GetEndPad());
      if (r.GetStartPad() == nullptr || backwards) {
        Data.SwapEnds();
        r.Reverse();
      }
      if (r.GetEndPad() == nullptr) {
        r.SetEndShapeKind(t->GetEndShapeKind());
        r.SetEndShapeID(t->GetEndShapeID());
      }
      net->RelinkTrack(&r);
      if (backwards) EndPadFrom(*t);
    }
  } else if (r.GetStartPad() != nullptr) {
    EndPadFrom(*t);
  } else {
    Data.SwapEnds();
    r.SetEndPad(t->GetStartPad());
    r.Reverse();
    EndPadFrom(*t);
  }
  return 1;
}

std::int32_t TPCBRouteModule::AddCorner() {
  TRouteStep step(*this);
  const std::int32_t joined = AddCornerStep();
  TurnLegOrder();
  if (joined != 1) return kRouteGoesOn;
  if (CommitRoute() == 1) {
    Data.ActiveFlag = 0;
    ResetRoute();
    return kRouteCommitted;
  }
  Inner.AddFlyLine();
  return kCommitRefused;
}

bool TPCBRouteModule::RouteToPoint(TPoint p) {
  const std::uint8_t tried = *LegOrder;
  MoveCursor(p);
  std::int32_t r = AddCorner();
  if (r == 0 && ObstacleHit == 0 && Data.ActiveFlag == 1) {
    // The other two-leg shape. The corner toggled the order, and so may have
    // the dynamic legs meeting an obstacle: the shape tried is set, not toggled.
    *LegOrder = tried ^ 1;
    MoveCursor(p);
    r = AddCorner();
  }
  return r == 1;
}

std::int32_t TPCBRouteModule::Complete() {
  if ((RouteMode != 1 && RouteMode != 2) || Data.ActiveFlag != 1) return 0;
  TRouteStep step(*this);
  if (Data.FirstLegFlag == 1) {
    std::int32_t r = AddCorner();
    if (r == 0 && Data.ActiveFlag == 1) {
      MoveCursor(Cursor);
      if (Data.FirstLegFlag == 1) r = AddCorner();
    }
    if (r == 1 || r == 2) return r;
  }
  if (Data.ActiveFlag != 1) return 0;
  // The target under the cursor: a pad, a via, or the nearest point of a segment of
  // the net at the end of the first leg; else the pad the flying line points at.
  TSingleNet* net = Inner.RoutedNet;
  const TPoint q = Inner.RouteTrack->GetStartPoint();
  const TPoint at = Data.FirstLegFlag == 1 ? Inner.FirstLeg->GetEndPoint() : Cursor;
  bool picked = false;
  TPoint target = at;
  for (std::int32_t i = 0; net != nullptr && i < net->GetPadCount() && !picked; ++i) {
    const TElecPad* p = net->GetPad(i);
    const TPan* pan = p->GetLayerPan(Needle.LayerStack->GetCurrentLayerCode());
    const std::int64_t reach = pan != nullptr ? std::max(pan->GetXSize(), pan->GetYSize()) / 2 : 0;
    if (p->GetPosition() != q && RouteDistance2(p->GetPosition(), at) <= reach * reach) {
      target = p->GetPosition();
      picked = true;
    }
  }
  if (!picked) {
    if (net == nullptr || net->IsFullyRouted()) return 0;
    target = Inner.RouteTrack->GetEndPoint();
  }
  if (RouteToPoint(target)) {
    Data.ActiveFlag = 0;
    return 1;
  }
  if (Data.ActiveFlag == 1 && Inner.RouteTrack->GetFlyCount() == 0) Inner.AddFlyLine();
  return 2;
}

// ---- Commit ---------------------------------------------------------------------

std::int32_t TPCBRouteModule::CommitRoute() {
  TSingleNet* net = Inner.RoutedNet;
  TTrack& route = *Inner.RouteTrack;
  if (net == nullptr || Needle.UndoLog == nullptr) return 0;
  // A route with no copper (its first leg cut to nothing where it runs along a
  // track of its own net from the start) joins nothing: the loop removal would
  // take the old way between its ends out as redundant and leave the net open.
  if (route.GetSegCount() == 0 && route.GetViaCount() == 0) {
    Data.EndSeg = nullptr;
    Data.EndVia = nullptr;
    return 0;
  }
  const std::int32_t startID = StartTrackID(Data);
  const std::int32_t startNumber = Data.StartSeg != nullptr  ? Data.StartSeg->GetSeqNo()
                                   : Data.StartVia != nullptr ? Data.StartVia->GetSeqNo()
                                                              : 0;
  const bool startOnSeg = Data.StartSeg != nullptr;
  TCommandManger log;
  std::int32_t a = -1;
  {
    TLoopSystem loops;
    loops.SetUndoLog(&log);
    loops.SetContext(Needle.Document, net, &route);
    loops.SetLandings(Data.StartSeg, Data.EndSeg, Data.EndVia, Data.StartVia);
    loops.SetChooser(Chooser);
    loops.SetSkipSearch(LoopFlag);
    a = loops.Run(Language);
  }
  // The loop removal may have put tracks back from copies: the start object is
  // found again by its track id and number, never kept by reference.
  const auto refindStart = [&] {
    const TTrack* t = startID > 0 ? net->FindTrackByID(startID) : nullptr;
    Data.StartSeg = t != nullptr && startOnSeg ? t->FindSegBySeqNo(startNumber) : nullptr;
    Data.StartVia = t != nullptr && !startOnSeg ? t->FindViaBySeqNo(startNumber) : nullptr;
    Data.EndSeg = nullptr;
    Data.EndVia = nullptr;
  };
  TTrack* target = a >= 0 ? net->FindTrackByID(a) : nullptr;
  if (a >= 0 && target == nullptr) {
    // A connection id the net does not hold: nothing may be reported as written.
    // Put back what the loop removal did and keep the route.
    for (std::int32_t i = log.GetCommandCount(); i-- > 0;) {
      const TR_Command* c = log.GetCommand(i);
      if (c->GetOperationCode() == 41 && c->GetTrack() != nullptr) net->DeleteTrackByID(c->GetTrack()->GetTrackID());
    }
    ReplayLog(log, &route, *net);
    refindStart();
    return 0;
  }
  if (target == nullptr) {
    refindStart();
    return 0;
  }
  TTrack copy(kEmptyTrack);
  copy.Assign(&route);
  copy.SetNetID(target->GetNetID());
  copy.SetTrackID(target->GetTrackID());
  // The tracks the route pushed aside are recorded with the route's own edits, so
  // that one undo step takes back the route and its pushes together.
  Inner.UndoSystem->Commit(&log);
  const std::int32_t count = log.GetCommandCount();
  if (count > 0) {
    TCommandManger& frame = *Needle.UndoLog;
    for (std::int32_t i = 0; i < count; ++i) {
      const TR_Command* c = log.GetCommand(i);
      switch (c->GetOperationCode()) {
        case 41:
          if (TTrack* t = c->GetTrack()) {
            t->SetSelected(0);
            frame.RecordTrackAdded(t, count);
          }
          break;
        case 51:
          if (c->GetTrackEnds() != nullptr) frame.CopyTrackEndsRecord(c->GetTrackEnds(), count);
          break;
        case 53:
          if (c->GetTrack() != nullptr) frame.RecordTrack(c->GetTrack(), count);
          break;
        case 73:
          if (c->GetTrack() != nullptr) frame.RecordTrackDeleted(c->GetTrack(), count);
          break;
        default: break;
      }
    }
  }
  // What the board shows changes where the tracks of the log were and are, and
  // where the committed track's connection was drawn and its copper now lies.
  ChangedBoxes.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    const TTrack* t = log.GetCommand(i)->GetTrack();
    if (t == nullptr) continue;
    ChangedBoxes.push_back(t->GetBox());
    const TSingleNet* owner = Needle.NetSystem != nullptr ? Needle.NetSystem->FindNetByID(t->GetNetID()) : nullptr;
    if (const TTrack* live = owner != nullptr ? owner->FindTrackByID(t->GetTrackID()) : nullptr)
      ChangedBoxes.push_back(live->GetBox());
  }
  ChangedBoxes.push_back(target->GetBox());
  target->Assign(&copy);
  net->RelinkTrack(target);
  target->UpdateOutlines();
  ChangedBoxes.push_back(target->GetBox());
  for (std::uint8_t screen : {1, 0}) target->Draw(1, 32768, 1, screen, 0, 0, 0);
  return 1;
}

// ---- Vias, layers and step-back ----------------------------------------------------

std::int32_t TPCBRouteModule::ViaStep(std::uint8_t& layerChanged, std::uint8_t testPoint, bool takeBack) {
  layerChanged = 0;
  TTrack& r = *Inner.RouteTrack;
  TSingleNet* net = Inner.RoutedNet;
  if (Inner.FlyLine == nullptr || net == nullptr || Needle.ViaGroup == nullptr) return 0;
  const auto viaAtAnchor = [&]() -> const TElecVia* {
    const TElecVia* last = r.FindViaBySeqNo(r.GetFigCount() - 1);
    return last != nullptr && last->GetPosition() == Data.Anchor ? last : nullptr;
  };
  if (Data.FirstLegFlag == 1) {
    // Legs from a via that end within its own copper (the pointer left where
    // the via was placed, a snap step beside its centre) lay nothing.
    const TPoint legsEnd = Data.SecondLegFlag == 1 ? Inner.SecondLeg->GetEndPoint() : Inner.FirstLeg->GetEndPoint();
    const TElecVia* via = takeBack ? viaAtAnchor() : nullptr;
    const TPan* pan = via != nullptr ? via->GetLayerPan(Needle.LayerStack->GetCurrentLayerCode()) : nullptr;
    const std::int64_t reach = pan != nullptr ? std::min(pan->GetXSize(), pan->GetYSize()) / 2 : 0;
    if (RouteDistance2(legsEnd, Data.Anchor) >= reach * reach) {
      const std::int32_t joined = AddCornerStep();
      TurnLegOrder();
      if (joined == 1) {
        Data.FirstLegFlag = 0;
        Data.SecondLegFlag = 0;
        return 0;
      }
    }
    Data.FirstLegFlag = 0;
    Data.SecondLegFlag = 0;
  }
  // A via stands at the anchor already, and no leg was laid on its other layer
  // since: the route never stacks a second via on it. The via command takes
  // that via back instead, and the route goes on on the layer of the figure
  // before it, as the layer toggle going back does.
  if (const TElecVia* last = viaAtAnchor(); last != nullptr) {
    if (!takeBack || r.FindSegBySeqNo(last->GetSeqNo() - 1) == nullptr) return 0;
    const std::int32_t current = Needle.LayerStack->GetCurrentLayerCode();
    std::int32_t back = current;
    if (StepBackStep(back) == 1 && back != current) {
      Needle.LayerStack->SetCurrentLayer(back);
      layerChanged = 1;
    }
    return 0;
  }
  std::int32_t styleID = 0;
  if (const auto* rule = static_cast<const TRouteVia*>(net->GetLink(kRouteLinkVia))) styleID = rule->GetCurrentViaStyle();
  if (styleID == 0) styleID = 1;
  const TVia* style = Needle.ViaGroup->FindViaByID(styleID);
  if (style == nullptr) return 0;
  const std::int32_t layer = Needle.LayerStack->GetCurrentLayerCode();
  if (layer < style->GetStartLayer() || layer > style->GetEndLayer()) return 0;
  TElecVia via;
  via.SetViaGroup(Needle.ViaGroup);
  via.SetNetID(r.GetNetID());
  via.SetTrackID(r.GetTrackID());
  via.SetViaStyleID(styleID);
  via.SetPosition(Data.Anchor);
  via.UpdateOutline();
  via.SetTestPointTop(testPoint);
  via.SetTestPointBottom(testPoint);
  const TBrevanDatabase* document = Needle.Document;
  const TClearanceOf clearanceOf = [document, net](const TSingleNet* owner) {
    return document != nullptr ? document->GetNetPairClearance(net, owner) : 0;
  };
  if (!IsViaSpacingClear(via, *Needle.LayerStack, *Inner.RectSystem, DrcMode(), clearanceOf)) return 0;
  const std::int32_t next = ChooseLayerAfterVia(via, layer, *Needle.LayerStack, net, DrcMode());
  if (next == 0) {
    Needle.LayerStack->SetCurrentLayer(layer);
    return 0;
  }
  layerChanged = 1;
  via.SetSeqNo(r.GetFigCount());
  r.InsertViaCopy(&via, 1);
  SyncCount(r);
  if (RouteMode == 1 || RouteMode == 2) {
    Data.Anchor = via.GetPosition();
    return JoinEnd();
  }
  return 0;
}

std::int32_t TPCBRouteModule::AddVia(std::int32_t& result, std::uint8_t testPoint) {
  result = 0;
  TRouteStep step(*this);
  std::uint8_t changed = 0;
  const std::int32_t joined = ViaStep(changed, testPoint, true);
  if (changed == 1) {
    Inner.FirstLeg->SetLayer(Needle.LayerStack->GetCurrentLayerCode());
    RouteColour = DimmedColour();
  }
  if (joined != 1) return joined;
  Inner.RepaintLegs(Data.FirstLegFlag, Data.SecondLegFlag, FocusPicture());
  const std::int32_t committed = CommitRoute();
  if (committed == 1) {
    Data.ActiveFlag = 0;
    ResetRoute();
    result = kRouteCommitted;
  } else {
    Inner.AddFlyLine();
    result = kCommitRefused;
  }
  return committed;
}

std::int32_t TPCBRouteModule::StepBackStep(std::int32_t& layer) {
  Data.LegOrder = 0;
  TTrack& r = *Inner.RouteTrack;
  if (r.GetSavedSegCount() > 0 || r.GetFigCount() < 2) return 0;
  const std::int32_t n = r.GetFigCount() - 1;
  if (const TTrackSeg* s = r.FindSegBySeqNo(n)) {
    Data.Anchor = s->GetStartPoint();
    Data.LegOrder = 1;
    r.DeleteSegBySeqNo(n);
  } else if (const TElecVia* v = r.FindViaBySeqNo(n)) {
    Data.Anchor = v->GetPosition();
    r.DeleteViaBySeqNo(n);
    if (const TTrackSeg* before = r.FindSegBySeqNo(n - 1)) layer = before->GetLayer();
  } else {
    return 0;
  }
  if (Inner.FlyLine != nullptr) Inner.FlyLine->SetSeqNo(n);
  SyncCount(r);
  return 1;
}

TColorValue TPCBRouteModule::StepBack(std::uint8_t& changed) {
  changed = 0;
  TRouteStep step(*this);
  const std::int32_t current = Needle.LayerStack != nullptr ? Needle.LayerStack->GetCurrentLayerCode() : 0;
  std::int32_t layer = current;
  StepBackStep(layer);
  if (Data.LegOrder == 1) *LegOrder ^= 1;
  if (layer < kTopLayer || layer > kBottomLayer || layer == current) return 0;
  Needle.LayerStack->SetCurrentLayer(layer);
  RouteColour = DimmedColour();
  changed = 1;
  return RouteColour;
}

std::int32_t TPCBRouteModule::LayerStep(std::int32_t n) {
  TTrack& r = *Inner.RouteTrack;
  TSingleNet* net = Inner.RoutedNet;
  if (net == nullptr || n < kTopLayer || n > kBottomLayer) return 0;
  TLayerStack& stack = *Needle.LayerStack;
  std::int32_t styleID = 0;
  if (const auto* rule = static_cast<const TRouteVia*>(net->GetLink(kRouteLinkVia))) styleID = rule->GetCurrentViaStyle();
  const TVia* style = Needle.ViaGroup != nullptr ? Needle.ViaGroup->FindViaByID(styleID == 0 ? 1 : styleID) : nullptr;
  const bool inSpan = style != nullptr && n >= style->GetStartLayer() && n <= style->GetEndLayer();
  std::int32_t result = 0;
  const auto viaThenPermission = [&] {
    std::uint8_t changed = 0;
    const std::int32_t before = r.GetFigCount();
    ViaStep(changed, 0);
    if (r.GetFigCount() > before) {
      if (IsLayerPermitted(n, net, DrcMode())) {
        stack.SetCurrentLayer(n);
        return 1;
      }
    }
    std::int32_t back = stack.GetCurrentLayerCode();
    if (r.GetFigCount() > before) StepBackStep(back);
    return 0;
  };
  if (r.GetFigCount() <= 1) {
    if (r.GetStartPad() == nullptr) return 0;
    if (Data.StartSeg != nullptr) {
      result = inSpan ? viaThenPermission() : 0;
    } else if (Data.StartVia != nullptr) {
      result = inSpan && UseViaLayer(*Data.StartVia, n, stack, net, DrcMode()) ? 1 : 0;
    } else {
      result = ChoosePadLayer(*r.GetStartPad(), n, stack, net, DrcMode()) ? 1 : 0;
    }
  } else {
    const TTrackSeg* f = r.FindSegBySeqNo(r.GetFigCount() - 1);
    if (f != nullptr && inSpan) {
      result = viaThenPermission();
    } else {
      const TElecVia* last = nullptr;
      for (std::int32_t k = r.GetFigCount(); k >= 1 && last == nullptr; --k) last = r.FindViaBySeqNo(k);
      if (last != nullptr && n >= last->GetStartLayer() && n <= last->GetEndLayer()) {
        const std::int32_t lastNumber = r.GetFigCount() - 1;
        const TTrackSeg* before = r.FindSegBySeqNo(r.GetFigCount() - 2);
        if (last->GetSeqNo() == lastNumber && before != nullptr && before->GetLayer() == n) {
          // Going back to the segment's layer needs no via.
          std::int32_t back = n;
          StepBackStep(back);
        }
        stack.SetCurrentLayer(n);
        result = 1;
      }
    }
  }
  if (result == 1) Inner.FirstLeg->SetLayer(stack.GetCurrentLayerCode());
  return result;
}

std::int32_t TPCBRouteModule::ChangeLayer(std::int32_t layer) {
  if (Data.ActiveFlag != 1) return 0;
  TRouteStep step(*this);
  const std::int32_t r = LayerStep(layer);
  if (r == 1) RouteColour = DimmedColour();
  return r;
}

std::int32_t TPCBRouteModule::ToggleLayer() {
  if (Needle.LayerStack == nullptr) return 0;
  const std::int32_t current = Needle.LayerStack->GetCurrentLayerCode();
  std::int32_t next = kBottomLayer;
  if (current == kBottomLayer) {
    next = kTopLayer;
  } else if (current + 1 <= kBottomLayer) {
    const TLayer* l = Needle.LayerStack->GetLayer(current + 1);
    if (l != nullptr && l->GetEnabled() == 1) next = current + 1;
  }
  return ChangeLayer(next);
}

// ---- Suspend and reset -------------------------------------------------------------

bool TPCBRouteModule::SuspendStep(std::uint8_t& layerChanged) {
  TTrack& r = *Inner.RouteTrack;
  TSingleNet* net = Inner.RoutedNet;
  if (net == nullptr) return false;
  if (r.GetStartPad() != nullptr && SamePad(r.GetStartPad(), r.GetEndPad())) {
    const std::int32_t id = StartTrackID(Data);
    if (const TTrack* t = id > 0 ? net->FindTrackByID(id) : nullptr) {
      r.SetStartPad(SamePad(r.GetStartPad(), t->GetStartPad()) ? t->GetEndPad() : t->GetStartPad());
      if (r.GetStartPad() == nullptr) {
        r.SetEndShapeKind(t->GetEndShapeKind());
        r.SetEndShapeID(t->GetEndShapeID());
      }
    }
  }
  std::int32_t joined = 0;
  if (SuspendKind == 0) {
    joined = AddCornerStep();
    TurnLegOrder();
  } else {
    joined = ViaStep(layerChanged, SuspendKind == 2 ? 1 : 0);
  }
  if (joined != 0) return true;
  TSigFly* fly = Inner.FlyLine;
  if (fly == nullptr) return false;
  if (Data.FirstLegFlag == 1) {
    const TTrackSeg* last = nullptr;
    for (std::int32_t k = r.GetFigCount(); k >= 1 && last == nullptr; --k) last = r.FindSegBySeqNo(k);
    if (last != nullptr) fly->SetStartPoint(last->GetEndPoint());
    fly->UpdateOutline();
  }
  r.SetEndPoint(fly->GetEndPoint());
  fly->SetSeqNo(r.GetFigCount());
  if (fly->GetStartPoint() == fly->GetEndPoint() && r.GetEndPad() != nullptr &&
      HasShapeOn(*r.GetEndPad(), Needle.LayerStack->GetCurrentLayerCode())) {
    RemoveFlyLine();
  }
  const std::int32_t id = StartTrackID(Data);
  if (const TTrack* t = id > 0 ? net->FindTrackByID(id) : nullptr) {
    if (t->GetEndPad() != nullptr) {
      const TPoint s = r.GetStartPoint();
      const TElecPad* a = t->GetStartPad();
      const TElecPad* b = t->GetEndPad();
      r.SetStartPad(a != nullptr && RouteDistance2(a->GetPosition(), s) < RouteDistance2(b->GetPosition(), s) ? t->GetStartPad()
                                                                                                     : t->GetEndPad());
    } else {
      r.SetStartPad(t->GetStartPad());
    }
  }
  if (r.GetStartPad() == nullptr) {
    Data.SwapEnds();
    r.Reverse();
    net->RelinkTrack(&r);
  }
  return true;
}

void TPCBRouteModule::Suspend(std::uint8_t& committed, std::uint8_t& layerChanged) {
  committed = 0;
  layerChanged = 0;
  if (Data.ActiveFlag != 1) return;
  TRouteStep step(*this);
  Inner.RepaintLegs(Data.FirstLegFlag, Data.SecondLegFlag, FocusPicture());
  if (!SuspendStep(layerChanged)) {
    ResetRoute();
    return;
  }
  if (CommitRoute() == 1) {
    committed = 1;
    ResetRoute();
  }
}

bool TPCBRouteModule::CommitFixedLegs() {
  if (Data.ActiveFlag != 1 || RouteMode != 1 || Inner.FlyLine == nullptr) return false;
  const TTrack& r = *Inner.RouteTrack;
  if (r.GetSegCount() == 0 && r.GetViaCount() == 0) return false;
  TRouteStep step(*this);
  Inner.RepaintLegs(Data.FirstLegFlag, Data.SecondLegFlag, FocusPicture());
  // The legs shown are dropped: the track ends at the last point fixed, its
  // flying line going on from there, as a suspend without a via leaves it.
  Data.FirstLegFlag = 0;
  Data.SecondLegFlag = 0;
  Inner.FlyLine->SetStartPoint(Data.Anchor);
  Inner.FlyLine->UpdateOutline();
  const std::uint8_t kind = SuspendKind;
  SuspendKind = 0;
  std::uint8_t layerChanged = 0;
  const bool suspended = SuspendStep(layerChanged);
  SuspendKind = kind;
  const bool committed = suspended && CommitRoute() == 1;
  ResetRoute();
  return committed;
}

void TPCBRouteModule::NoteRouteEdit(const TSingleNet* net) {
  if (net != nullptr) Inner.RectSystem->NoteOwnEdit(net->GetNetID());
}

void TPCBRouteModule::NoteReplayStart() {
  Inner.RectSystem->SetUndoLog(Needle.UndoLog);
  Inner.RectSystem->NoteRouteStart();
}

void TPCBRouteModule::NoteReplayEdit(const std::vector<std::int32_t>& netIDs) {
  Inner.RectSystem->NoteOwnEdit(netIDs);
}

void TPCBRouteModule::ShowRouteFocus(std::uint8_t flag) {
  FocusShown = false;
  if (flag != 1) {
    DrawRouteFocus(flag);
    return;
  }
  platform::Canvas* window = DrawingContext.WindowCanvas;
  platform::Canvas* back = DrawingContext.BufferCanvas;
  const TSchPCBView* view = DrawingContext.CurrentView;
  platform::Canvas* shown = FocusImages != nullptr ? FocusImages->Shown() : nullptr;
  platform::Canvas* scratch = FocusImages != nullptr ? FocusImages->Scratch() : nullptr;
  const bool keep = shown != nullptr && scratch != nullptr && window != nullptr && back != nullptr && window != back &&
                    view != nullptr && DrawingContext.StripMode == 0 && DrawingContext.Recording == 0;
  // What else the window shows over the back image (the cross-hair): the focus
  // draws over it there, and its picture has the focus over the back image.
  const std::vector<platform::CanvasRect> over = keep ? FocusImages->WindowChanges() : std::vector<platform::CanvasRect>{};
  DrawRouteFocus(1);
  if (!keep || DrawingContext.WindowCanvas != window) return;
  const platform::CanvasRect whole{0, 0, view->GetClientWidth(), view->GetClientHeight()};
  shown->CopyRect(whole, *window, whole);
  if (!over.empty()) {
    scratch->CopyRect(whole, *window, whole);
    for (const platform::CanvasRect& a : over) scratch->CopyRect(a, *back, a);
    DrawingContext.WindowCanvas = scratch;
    DrawRouteFocus(1, &over);
    DrawingContext.WindowCanvas = window;
    for (const platform::CanvasRect& a : over) shown->CopyRect(a, *scratch, a);
  }
  FocusShown = true;
}

bool TPCBRouteModule::ShowRouteFocusOver(const std::vector<TRect>& boxes) {
  platform::Canvas* window = DrawingContext.WindowCanvas;
  const platform::Canvas* back = DrawingContext.BufferCanvas;
  const TSchPCBView* view = DrawingContext.CurrentView;
  platform::Canvas* shown = FocusPicture();
  platform::Canvas* scratch = FocusImages != nullptr ? FocusImages->Scratch() : nullptr;
  if (shown == nullptr || scratch == nullptr || window == nullptr || back == nullptr || window == back ||
      view == nullptr || DrawingContext.StripMode != 0 || DrawingContext.Recording != 0)
    return false;
  const std::int32_t width = view->GetClientWidth(), height = view->GetClientHeight();
  const auto clamp = [](double v, std::int32_t limit) {
    return static_cast<std::int32_t>(std::clamp<double>(std::floor(v), 0, limit));
  };
  constexpr double kMargin = 3;
  std::vector<platform::CanvasRect> areas;
  for (const TRect& box : boxes) {
    const double left = std::min(view->ToScreenX(box.Left), view->ToScreenX(box.Right));
    const double right = std::max(view->ToScreenX(box.Left), view->ToScreenX(box.Right));
    const double top = height - std::max(view->ToScreenY(box.Top), view->ToScreenY(box.Bottom));
    const double bottom = height - std::min(view->ToScreenY(box.Top), view->ToScreenY(box.Bottom));
    const platform::CanvasRect a{clamp(left - kMargin, width), clamp(top - kMargin, height),
                                 clamp(right + kMargin + 2, width), clamp(bottom + kMargin + 2, height)};
    if (a.Right > a.Left && a.Bottom > a.Top) areas.push_back(a);
  }
  if (areas.empty()) return true;
  // The areas over the back image, as the focus picture was drawn over it.
  for (const platform::CanvasRect& a : areas) scratch->CopyRect(a, *back, a);
  DrawingContext.WindowCanvas = scratch;
  DrawRouteFocus(1, &areas);
  DrawingContext.WindowCanvas = window;
  for (const platform::CanvasRect& a : areas) {
    shown->CopyRect(a, *scratch, a);
    window->CopyRect(a, *shown, a);
  }
  return true;
}

void TPCBRouteModule::DrawRouteFocus(std::uint8_t flag, const std::vector<platform::CanvasRect>* only) {
  const TSingleNet* routed = Inner.RoutedNet;
  const TLayerStack* stack = Needle.LayerStack;
  if (routed == nullptr || routed->GetNetID() != Inner.RouteTrack->GetNetID() || Needle.NetSystem == nullptr ||
      stack == nullptr)
    return;
  if (DrawingContext.WindowCanvas == nullptr && DrawingContext.BufferCanvas == nullptr) return;
  if (flag != 1) {
    // The focus drew onto the window alone: the back image holds the picture as
    // it was before the route (and what a commit drew), shown again whole. One
    // copy, where drawing every other net again took as long as a whole redraw.
    const TSchPCBView* view = DrawingContext.CurrentView;
    platform::Canvas* window = DrawingContext.WindowCanvas;
    const platform::Canvas* back = DrawingContext.BufferCanvas;
    if (view == nullptr || window == nullptr || back == nullptr || window == back) return;
    const platform::CanvasRect all{0, 0, view->GetClientWidth(), view->GetClientHeight()};
    window->CopyRect(all, *back, all);
    return;
  }
  constexpr std::uint8_t kScreen = 0;
  const bool single = Needle.Settings != nullptr && Needle.Settings->GetSingleLayerMode() == 1;
  const std::int32_t current = stack->GetCurrentLayerCode();
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  const std::uint8_t tracksMode = mode != nullptr ? mode->GetTracksMode() : std::uint8_t{dmFinal};
  // The colours of the layers by code, looked up once: the stack finds a layer
  // by walking its list, and the walk below asks for every segment.
  std::array<TColorValue, kLayerCount + 1> colours{};
  std::array<TColorValue, kLayerCount + 1> dimmed{};
  for (std::int32_t code = 0; code <= kLayerCount; ++code) {
    const TLayer* l = stack->GetLayer(code);
    colours[code] = l != nullptr ? l->GetColor() : 0;
    dimmed[code] = Dim(colours[code]);
  }
  const auto layerColour = [&](std::int32_t code) {
    if (code >= 0 && code <= kLayerCount) return colours[code];
    const TLayer* l = stack->GetLayer(code);
    return l != nullptr ? l->GetColor() : 0;
  };
  const auto dimmedColour = [&](std::int32_t code) {
    return code >= 0 && code <= kLayerCount ? dimmed[code] : Dim(layerColour(code));
  };
  // The layers whose pads are dimmed: the current one alone, or every shown
  // copper layer with the current one last so that it lies on top.
  std::vector<std::int32_t> padLayers;
  if (!single)
    for (std::int32_t code = kTopLayer; code <= kBottomLayer; ++code) {
      const TLayer* l = stack->GetLayer(code);
      if (code != current && l != nullptr && l->GetEnabled() == 1 && l->GetVisible() == 1) padLayers.push_back(code);
    }
  padLayers.push_back(current);
  // Only what the view shows is drawn: the whole board's other nets would make
  // every route start and end take as long as a full redraw. A box wholly apart
  // from the cull window is refused here, as the full test's first step refuses
  // it, without a call per object; a track's box holds its segments', so a
  // track apart from the window has none to draw.
  const TRect* window = DrawingContext.StripMode == 1 ? &DrawingContext.StripWindow : DrawingContext.ViewEdges;
  const auto inView = [window](const TRect& box) {
    if (window != nullptr && (box.Left > window->Right || box.Right < window->Left || box.Top < window->Bottom ||
                              box.Bottom > window->Top))
      return false;
    return IsBoxInView(box);
  };
  const auto apart = [window](const TRect& box) {
    return window != nullptr && (box.Left > window->Right || box.Right < window->Left ||
                                 box.Top < window->Bottom || box.Bottom > window->Top);
  };
  const auto segments = [&](const TSingleNet& net, auto&& draw) {
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack* track = net.GetTrack(t);
      const TTrack::SegList& segs = track->Segments();
      if (segs.empty() || apart(track->GetBox())) continue;
      for (const auto& s : segs)
        if ((!single || s->GetLayer() == current) && inView(s->GetBox())) draw(*s);
    }
  };
  // At the fit every pad, track and segment of the board is visited, each its own
  // allocation, several pointers apart (net, its lists, the track, its list, the
  // segment). Followed one object at a time, each load waited for the one before.
  // The nets go in runs instead, and a run is walked one level at a time: each
  // level's loop asks for the memory of the next level's objects ahead of use
  // (prefetch), so that many loads are in flight at once; the figures are then
  // drawn net by net in the same order, from what the walk left in the cache.
  const auto fetch = [](const void* from, const void* to) {
    for (auto* b = static_cast<const char*>(from); b <= static_cast<const char*>(to); b += 64) __builtin_prefetch(b);
    __builtin_prefetch(to);
  };
  const auto fetchPad = [&](const TElecPad* pad) { fetch(pad, reinterpret_cast<const char*>(pad + 1) - 1); };
  // What a segment's drawing reads ends with its teardrop flags, just before its
  // first teardrop record.
  const auto fetchSeg = [&](const TTrackSeg* s) { fetch(s, s->GetTearDrop(1)); };
  struct TRunNet {
    std::size_t PadRefs, Tracks, SegRefs;  // where the net starts in the run's lists of what it holds
    std::size_t Pads, Segs;                // ... and in the lists of what is drawn
  };
  struct TShownPad {
    const TElecPad* Pad;
    std::uint64_t Layers;  // bit i: a shape on padLayers[i] (at most 48 copper layers and the current)
  };
  // Every net but `skip` dimmed onto the window canvas, in the list's order;
  // with `windows`, only what reaches into one of them, of the nets whose kept
  // box does; with `record`, the kept boxes are taken anew.
  std::vector<std::int32_t> netIndex;
  const TNetClass* all = Needle.NetSystem->AllNets();
  const std::int32_t netCount = all != nullptr ? all->GetNetCount() : 0;
  // The windows lie in order of their bottoms, `reach` the highest top among
  // each window and those before it: a box is tested against the windows that
  // start below its top, from the last down, until none before reaches up to it
  // (the areas are bands one over the other, a box meets few of them).
  const std::vector<TRect>* windows = nullptr;
  std::vector<std::int32_t> reach;
  const auto wanted = [&windows, &reach](const TRect& box) {
    if (windows == nullptr) return true;
    const auto end = std::upper_bound(windows->begin(), windows->end(), box.Top,
                                      [](std::int32_t top, const TRect& w) { return top < w.Bottom; });
    for (auto i = static_cast<std::size_t>(end - windows->begin()); i-- > 0;) {
      if (reach[i] < box.Bottom) break;
      const TRect& w = (*windows)[i];
      if (box.Left <= w.Right && box.Right >= w.Left && box.Bottom <= w.Top) return true;
    }
    return false;
  };
  bool record = false;
  const auto take = [this](std::size_t n, const TRect& box) {
    TRect& kept = Focus.Boxes[n];
    if (Focus.Drawn[n] == 0) {
      kept = box;
      Focus.Drawn[n] = 1;
      return;
    }
    kept = {std::min(kept.Left, box.Left), std::max(kept.Top, box.Top), std::max(kept.Right, box.Right),
            std::min(kept.Bottom, box.Bottom)};
  };
  const auto walk = [&](const TSingleNet* skip) {
    constexpr std::int32_t kRun = 64;
    std::vector<const TSingleNet*> nets;
    std::vector<TRunNet> run;
    std::vector<const TElecPad*> padRefs;
    std::vector<const TTrack*> tracks;
    std::vector<const TTrackSeg*> segRefs;
    std::vector<TShownPad> pads;
    std::vector<const TTrackSeg*> segs;
    for (std::int32_t first = 0; first < netCount; first += kRun) {
      // The run's nets, the heads of their lists asked for.
      nets.clear();
      netIndex.clear();
      for (std::int32_t n = first; n < std::min(netCount, first + kRun); ++n) {
        const TSingleNet* net = all->GetNet(n);
        if (net == nullptr || net == skip) continue;
        if (windows != nullptr && only == nullptr &&
            (Focus.Drawn[static_cast<std::size_t>(n)] == 0 || !wanted(Focus.Boxes[static_cast<std::size_t>(n)])))
          continue;
        nets.push_back(net);
        netIndex.push_back(n);
        const auto* lists = reinterpret_cast<const char*>(&net->GetPadList());
        fetch(lists, lists + 64);
      }
      // Their pads and tracks, each asked for.
      run.assign(nets.size() + 1, TRunNet{});
      padRefs.clear();
      tracks.clear();
      for (std::size_t r = 0; r < nets.size(); ++r) {
        run[r].PadRefs = padRefs.size();
        run[r].Tracks = tracks.size();
        for (const TElecPad* pad : nets[r]->GetPadList()) {
          fetchPad(pad);
          padRefs.push_back(pad);
        }
        for (std::int32_t t = 0; t < nets[r]->GetTrackCount(); ++t) {
          const TTrack* track = nets[r]->GetTrack(t);
          fetch(&track->GetBox(), &track->GetBox() + 1);
          fetch(&track->Segments(), &track->Segments() + 1);
          tracks.push_back(track);
        }
      }
      run.back().PadRefs = padRefs.size();
      run.back().Tracks = tracks.size();
      // The segments of the tracks that reach into the window, each asked for.
      segRefs.clear();
      for (std::size_t r = 0; r < nets.size(); ++r) {
        run[r].SegRefs = segRefs.size();
        for (std::size_t t = run[r].Tracks; t < run[r + 1].Tracks; ++t) {
          const TTrack::SegList& list = tracks[t]->Segments();
          if (list.empty() || apart(tracks[t]->GetBox())) continue;
          for (const auto& s : list) {
            fetchSeg(s.get());
            segRefs.push_back(s.get());
          }
        }
      }
      run.back().SegRefs = segRefs.size();
      // What the window shows of them: pads with their shapes on the dimmed layers, segments.
      pads.clear();
      segs.clear();
      for (std::size_t r = 0; r < nets.size(); ++r) {
        run[r].Pads = pads.size();
        for (std::size_t p = run[r].PadRefs; p < run[r + 1].PadRefs; ++p) {
          const TElecPad* pad = padRefs[p];
          if (!inView(pad->GetBox()) || !wanted(pad->GetBox())) continue;
          std::uint64_t layers = 0;
          for (std::size_t i = 0; i < padLayers.size(); ++i)
            if (pad->GetLayerPan(padLayers[i]) != nullptr) layers |= std::uint64_t{1} << i;
          pads.push_back({pad, layers});
        }
        run[r].Segs = segs.size();
        for (std::size_t k = run[r].SegRefs; k < run[r + 1].SegRefs; ++k) {
          const TTrackSeg* s = segRefs[k];
          if ((!single || s->GetLayer() == current) && inView(s->GetBox()) && wanted(s->GetBox())) segs.push_back(s);
        }
      }
      run.back().Pads = pads.size();
      run.back().Segs = segs.size();
      if (record)
        for (std::size_t r = 0; r < nets.size(); ++r) {
          const auto n = static_cast<std::size_t>(netIndex[r]);
          for (std::size_t p = run[r].Pads; p < run[r + 1].Pads; ++p)
            if (pads[p].Layers != 0) take(n, pads[p].Pad->GetBox());
          for (std::size_t k = run[r].Segs; k < run[r + 1].Segs; ++k) take(n, segs[k]->GetBox());
        }
      for (std::size_t r = 0; r < nets.size(); ++r) {
        // The net's pads layer by layer, the current layer last, then its segments.
        for (std::size_t i = 0; i < padLayers.size(); ++i)
          for (std::size_t p = run[r].Pads; p < run[r + 1].Pads; ++p)
            if ((pads[p].Layers >> i & 1) != 0)
              pads[p].Pad->DrawOnLayer(kScreen, padLayers[i], dimmedColour(padLayers[i]));
        for (std::size_t k = run[r].Segs; k < run[r + 1].Segs; ++k)
          segs[k]->Draw(dimmedColour(segs[k]->GetLayer()), 1, kScreen, 1, tracksMode);
      }
    }
  };
  const auto drawRouted = [&] {
    segments(*routed, [&](const TTrackSeg& s) { s.Draw(0, 0, kScreen, 1, tracksMode); });
    for (std::int32_t p = 0; p < routed->GetPadCount(); ++p) routed->GetPad(p)->Draw(kScreen, 1, 0, 0, 1, 0, 0, 0);
  };
  // Only over the given areas of the window: what reaches within 8 pixels of
  // them, of every net.
  const auto worldsOf = [](const TSchPCBView& v, std::int32_t height, const std::vector<platform::CanvasRect>& rects) {
    std::vector<TRect> worlds;
    const double grow = v.ToWorldLength(8) + 1;
    const auto narrow = [](double x) {
      return static_cast<std::int32_t>(std::clamp<double>(std::floor(x), INT32_MIN, INT32_MAX));
    };
    for (const platform::CanvasRect& a : rects) {
      if (a.Right <= a.Left || a.Bottom <= a.Top) continue;
      const double left = v.ToWorldX(a.Left), right = v.ToWorldX(a.Right);
      const double top = v.ToWorldY(height - a.Top), bottom = v.ToWorldY(height - a.Bottom);
      worlds.push_back({narrow(std::min(left, right) - grow), narrow(std::max(top, bottom) + grow + 1),
                        narrow(std::max(left, right) + grow + 1), narrow(std::min(top, bottom) - grow)});
    }
    std::sort(worlds.begin(), worlds.end(), [](const TRect& a, const TRect& b) { return a.Bottom < b.Bottom; });
    return worlds;
  };
  const auto reachOf = [&reach](const std::vector<TRect>& worlds) {
    reach.resize(worlds.size());
    for (std::size_t i = 0; i < worlds.size(); ++i) reach[i] = i == 0 ? worlds[i].Top : std::max(reach[i - 1], worlds[i].Top);
  };
  if (only != nullptr) {
    const TSchPCBView* v = DrawingContext.CurrentView;
    if (v == nullptr || all == nullptr) return;
    const std::vector<TRect> worlds = worldsOf(*v, v->GetClientHeight(), *only);
    if (worlds.empty()) return;
    reachOf(worlds);
    windows = &worlds;
    walk(routed);
    windows = nullptr;
    drawRouted();
    return;
  }
  // The kept picture serves while it was drawn for what is drawn now, over the
  // back image as it is (the key, the nets and the noted back image).
  const TSchPCBView* view = DrawingContext.CurrentView;
  platform::Canvas* screen = DrawingContext.WindowCanvas;
  const platform::Canvas* back = DrawingContext.BufferCanvas;
  platform::Canvas* kept = FocusImages != nullptr ? FocusImages->Kept() : nullptr;
  platform::Canvas* scratch = FocusImages != nullptr ? FocusImages->Scratch() : nullptr;
  const bool keepable = kept != nullptr && scratch != nullptr && view != nullptr && screen != nullptr &&
                        back != nullptr && screen != back && DrawingContext.StripMode == 0 &&
                        DrawingContext.Recording == 0 && DrawingContext.ViewEdges != nullptr && all != nullptr;
  if (!keepable) {
    Focus.Valid = false;
    walk(routed);
    drawRouted();
    return;
  }
  const std::int32_t width = view->GetClientWidth(), height = view->GetClientHeight();
  const platform::CanvasRect whole{0, 0, width, height};
  std::vector<std::int64_t> key = FocusKey();
  for (std::int32_t code = 0; code <= kLayerCount; ++code) key.push_back(colours[code]);
  key.insert(key.end(), padLayers.begin(), padLayers.end());
  bool same = Focus.Key == key && Focus.Nets.size() == static_cast<std::size_t>(netCount);
  for (std::int32_t n = 0; same && n < netCount; ++n) same = Focus.Nets[static_cast<std::size_t>(n)] == all->GetNet(n);
  if (same) same = FocusImages->BackAsNoted();
  if (!same) {
    // The first start on this board, view and picture is drawn as without a
    // kept picture: after an edit (a route committed) the next start is mostly
    // on a changed board again. The picture is drawn at the second.
    Focus.Valid = false;
    Focus.Key = std::move(key);
    Focus.Nets.assign(static_cast<std::size_t>(netCount), nullptr);
    for (std::int32_t n = 0; n < netCount; ++n) Focus.Nets[static_cast<std::size_t>(n)] = all->GetNet(n);
    FocusImages->NoteBack();
    walk(routed);
    drawRouted();
    return;
  }
  if (!Focus.Valid) {
    // Every net dimmed over the back image, drawn onto the kept canvas.
    Focus.Boxes.assign(static_cast<std::size_t>(netCount), TRect{0, 0, 0, 0});
    Focus.Drawn.assign(static_cast<std::size_t>(netCount), 0);
    kept->CopyRect(whole, *back, whole);
    DrawingContext.WindowCanvas = kept;
    record = true;
    walk(nullptr);
    record = false;
    DrawingContext.WindowCanvas = screen;
    Focus.Valid = true;
  }
  // Drawn anew: where the window differs from the back image (over what the
  // window shows there), and where the routed net was dimmed in the kept picture.
  // The pixels taken are each area and 3 pixels about it; drawn is what reaches
  // within 8 more pixels, so that nothing from outside paints into them.
  std::vector<platform::CanvasRect> areas = FocusImages->WindowChanges();
  for (std::int32_t n = 0; n < netCount; ++n) {
    if (all->GetNet(n) != routed || Focus.Drawn[static_cast<std::size_t>(n)] == 0) continue;
    const TRect& box = Focus.Boxes[static_cast<std::size_t>(n)];
    const auto x = [view](std::int32_t v) { return static_cast<std::int64_t>(view->ToScreenX(v)); };
    const auto y = [view, height](std::int32_t v) { return height - static_cast<std::int64_t>(view->ToScreenY(v)); };
    const auto clamp = [](std::int64_t v, std::int32_t limit) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, limit));
    };
    constexpr std::int64_t kMargin = 3;
    areas.push_back({clamp(std::min(x(box.Left), x(box.Right)) - kMargin, width),
                     clamp(std::min(y(box.Top), y(box.Bottom)) - kMargin, height),
                     clamp(std::max(x(box.Left), x(box.Right)) + kMargin + 1, width),
                     clamp(std::max(y(box.Top), y(box.Bottom)) + kMargin + 1, height)});
  }
  std::int64_t covered = 0;
  std::vector<TRect> worlds;
  const double grow = view->ToWorldLength(8) + 1;
  for (const platform::CanvasRect& a : areas) {
    if (a.Right <= a.Left || a.Bottom <= a.Top) continue;
    covered += std::int64_t{a.Right - a.Left} * (a.Bottom - a.Top);
    const auto narrow = [](double v) {
      return static_cast<std::int32_t>(std::clamp<double>(std::floor(v), INT32_MIN, INT32_MAX));
    };
    const double left = view->ToWorldX(a.Left), right = view->ToWorldX(a.Right);
    const double top = view->ToWorldY(height - a.Top), bottom = view->ToWorldY(height - a.Bottom);
    worlds.push_back({narrow(std::min(left, right) - grow), narrow(std::max(top, bottom) + grow + 1),
                      narrow(std::max(left, right) + grow + 1), narrow(std::min(top, bottom) - grow)});
  }
  if (covered * 2 > std::int64_t{width} * height) {
    // Most of the view: every other net drawn over the window, as without a kept picture.
    walk(routed);
    drawRouted();
    return;
  }
  if (!worlds.empty()) {
    std::sort(worlds.begin(), worlds.end(), [](const TRect& a, const TRect& b) { return a.Bottom < b.Bottom; });
    reach.resize(worlds.size());
    for (std::size_t i = 0; i < worlds.size(); ++i) reach[i] = i == 0 ? worlds[i].Top : std::max(reach[i - 1], worlds[i].Top);
    windows = &worlds;
    walk(routed);
    windows = nullptr;
  }
  scratch->CopyRect(whole, *kept, whole);
  for (const platform::CanvasRect& a : areas)
    if (a.Right > a.Left && a.Bottom > a.Top) scratch->CopyRect(a, *screen, a);
  screen->CopyRect(whole, *scratch, whole);
  drawRouted();
}

std::vector<std::int64_t> TPCBRouteModule::FocusKey() const {
  std::vector<std::int64_t> key;
  const auto bits = [&key](double v) { key.push_back(std::bit_cast<std::int64_t>(v)); };
  const auto address = [&key](const void* p) { key.push_back(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p))); };
  const TSchPCBView* view = DrawingContext.CurrentView;
  address(view);
  address(DrawingContext.WindowCanvas);
  address(DrawingContext.BufferCanvas);
  address(FocusImages != nullptr ? FocusImages->Kept() : nullptr);
  if (view != nullptr) {
    // The view's origin on the screen, to a millionth of a pixel: redoing the
    // fit to the client (each scroll bar update) moves the edges by rounding,
    // some billionths of a world unit, with every figure on the same pixels.
    const auto pixels = [&key](double v) {
      key.push_back(static_cast<std::int64_t>(std::llround(std::clamp(v * 1e6, -9e18, 9e18))));
    };
    pixels((view->GetOffsetX() - view->GetLeftEdge()) * view->GetScaleX());
    pixels((view->GetOffsetY() - view->GetBottomEdge()) * view->GetScaleY());
    bits(view->GetScaleX());
    bits(view->GetScaleY());
    key.push_back(view->GetClientWidth());
    key.push_back(view->GetClientHeight());
  }
  if (const TRect* edges = DrawingContext.ViewEdges) key.insert(key.end(), {edges->Left, edges->Top, edges->Right, edges->Bottom});
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  address(mode);
  if (mode != nullptr) key.insert(key.end(), {mode->GetTracksMode(), mode->GetPadsMode()});
  address(DrawingContext.CurrentLayerStack);
  address(DrawingContext.CurrentColors);
  key.push_back(Needle.Settings != nullptr ? Needle.Settings->GetSingleLayerMode() : -1);
  key.push_back(Needle.Document != nullptr ? Needle.Document->GetChangeCount() : -1);
  key.push_back(Needle.UndoLog != nullptr ? static_cast<std::int64_t>(Needle.UndoLog->GetGeneration()) : -1);
  key.push_back(HeldObjectMoves);
  address(Needle.NetSystem != nullptr ? Needle.NetSystem->AllNets() : nullptr);
  if (const TLayerStack* stack = Needle.LayerStack) {
    key.push_back(stack->GetCurrentLayerCode());
    for (std::int32_t code = 0; code <= kLayerCount; ++code) {
      const TLayer* l = stack->GetLayer(code);
      key.push_back(l != nullptr ? (std::int64_t{l->GetEnabled()} << 8 | l->GetVisible()) : -1);
    }
  }
  return key;
}

std::vector<TRect> TPCBRouteModule::TakeChangedBoxes() {
  std::vector<TRect> boxes;
  boxes.swap(ChangedBoxes);
  return boxes;
}

void TPCBRouteModule::ResetRoute() {
  ShowRouteFocus(0);
  LegsFixed = false;
  TNetClass* all = Needle.NetSystem != nullptr ? Needle.NetSystem->AllNets() : nullptr;
  Inner.Reset(all);
  LaidTags.clear();
  Data.Reset();
  Contact.Clear();
  ObstacleHit = 0;
  RouteColour = 0;
}

}  // namespace board
