// The route and line tools: entering them, the clicks before and after a track
// has started, corners, completion and the rubber-band move step. The router
// module does the routing; the frame picks what lies under the cursor, hands it
// to the router as its hit set and keeps the tool bytes and menus in step.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/CursorService.h"

namespace board {

namespace {

constexpr std::uint8_t kModeOff = 3;

// The router starts on what the frame picked: its hit set is the document's held
// lists, filled for the start and emptied again (the live document keeps them
// empty otherwise).
class TRouteHits {
 public:
  TRouteHits(TBrevanDatabase& document, const TBrevanSelection& picked) : Document(document) {
    for (std::int32_t i = 0; i < picked.GetSelectedPadCount(); ++i) Document.AddSelectedPad(picked.GetSelectedPad(i));
    for (std::int32_t i = 0; i < picked.GetSelectedViaCount(); ++i) Document.AddSelectedVia(picked.GetSelectedVia(i));
    for (std::int32_t i = 0; i < picked.GetSelectedTrackSegCount(); ++i)
      Document.AddSelectedTrackSeg(picked.GetSelectedTrackSeg(i));
    for (std::int32_t i = 0; i < picked.GetSelectedSigFlyCount(); ++i)
      Document.AddSelectedSigFly(picked.GetSelectedSigFly(i));
    // Copper shapes of nets are picked into the shape lists of the set.
    for (std::int32_t i = 0; i < picked.GetLineCount(); ++i)
      if (picked.GetLine(i)->IsOnCopperLayer()) Document.AddSelectedCopperLine(picked.GetLine(i));
    for (std::int32_t i = 0; i < picked.GetArcCount(); ++i)
      if (picked.GetArc(i)->IsOnCopperLayer()) Document.AddSelectedCopperArc(picked.GetArc(i));
    for (std::int32_t i = 0; i < picked.GetCircleCount(); ++i)
      if (picked.GetCircle(i)->IsOnCopperLayer()) Document.AddSelectedCopperCircle(picked.GetCircle(i));
    for (std::int32_t i = 0; i < picked.GetRectangleCount(); ++i)
      if (picked.GetRectangle(i)->IsOnCopperLayer()) Document.AddSelectedCopperRectangle(picked.GetRectangle(i));
    for (std::int32_t i = 0; i < picked.GetPolygonCount(); ++i)
      if (picked.GetPolygon(i)->IsOnCopperLayer()) Document.AddSelectedCopperPolygon(picked.GetPolygon(i));
  }
  ~TRouteHits() {
    Document.ClearSelectedPads();
    Document.ClearSelectedVias();
    Document.ClearSelectedTrackSegs();
    while (Document.GetSelectedSigFlyCount() > 0) Document.DeleteSelectedSigFly(0);
    Document.ClearSelectedCopperLines();
    Document.ClearSelectedCopperArcs();
    Document.ClearSelectedCopperCircles();
    Document.ClearSelectedCopperRectangles();
    Document.ClearSelectedCopperPolygons();
  }
  TRouteHits(const TRouteHits&) = delete;
  TRouteHits& operator=(const TRouteHits&) = delete;

 private:
  TBrevanDatabase& Document;
};

// Whether the pick holds copper a route starts on: a pad, a via, a segment or
// a copper shape. Flying lines lie on no layer, so a pick of the current layer
// alone takes them wherever they pass.
bool HoldsRouteCopper(const TBrevanSelection& picked) {
  if (picked.GetSelectedPadCount() > 0 || picked.GetSelectedViaCount() > 0 || picked.GetSelectedTrackSegCount() > 0)
    return true;
  const auto copper = [](std::int32_t count, auto get) {
    for (std::int32_t i = 0; i < count; ++i)
      if (get(i)->IsOnCopperLayer()) return true;
    return false;
  };
  return copper(picked.GetLineCount(), [&](std::int32_t i) { return picked.GetLine(i); }) ||
         copper(picked.GetArcCount(), [&](std::int32_t i) { return picked.GetArc(i); }) ||
         copper(picked.GetCircleCount(), [&](std::int32_t i) { return picked.GetCircle(i); }) ||
         copper(picked.GetRectangleCount(), [&](std::int32_t i) { return picked.GetRectangle(i); }) ||
         copper(picked.GetPolygonCount(), [&](std::int32_t i) { return picked.GetPolygon(i); });
}

// A segment of the route as it was drawn: the same object with the same
// figure draws the same.
struct TRouteSegState {
  const TTrackSeg* Seg;
  TPoint Start, End;
  std::int32_t Layer, Width;
  TRect Box;
  bool operator==(const TRouteSegState& o) const {
    return Seg == o.Seg && Start == o.Start && End == o.End && Layer == o.Layer && Width == o.Width;
  }
};

std::vector<TRouteSegState> RouteSegStates(const TTrack& route) {
  std::vector<TRouteSegState> states;
  for (const auto& s : route.Segments())
    states.push_back({s.get(), s->GetStartPoint(), s->GetEndPoint(), s->GetLayer(), s->GetWidth(), s->GetBox()});
  return states;
}

// The boxes of the segments added or changed from `before` to `after` and of
// those gone (as they were).
std::vector<TRect> ChangedRouteBoxes(const std::vector<TRouteSegState>& before,
                                     const std::vector<TRouteSegState>& after) {
  std::vector<TRect> boxes;
  const auto missing = [](const std::vector<TRouteSegState>& in, const TRouteSegState& s) {
    return std::find(in.begin(), in.end(), s) == in.end();
  };
  for (const TRouteSegState& s : after)
    if (missing(before, s)) boxes.push_back(s.Box);
  for (const TRouteSegState& s : before)
    if (missing(after, s)) boxes.push_back(s.Box);
  return boxes;
}

// The status bar's word on a route step that a stopped leg refused; empty when
// the router knows of no obstacle.
std::string BlockedRouteNotice(const TRouteBlocker& blocker) {
  using TKind = TRouteBlocker::TKind;
  const std::string of = blocker.Net.empty() ? std::string(" without a net") : " of net " + blocker.Net;
  const std::string head = "Route blocked: clearance to ";
  switch (blocker.Kind) {
    case TKind::None: return {};
    case TKind::Pour: return head + "the poured copper" + (blocker.Net.empty() ? of : " of " + blocker.Net);
    case TKind::Pad: return head + "a pad" + of;
    case TKind::Via: return head + "a via" + of;
    case TKind::Track: return head + "a track" + of;
    case TKind::Outline: return head + "the board outline";
    case TKind::Copper: return head + "copper" + of;
  }
  return {};
}

}  // namespace

bool TImgBrevanFrame::EnsureCopperLayer() {
  TLayerStack& stack = Database->GetLayerStack();
  const std::int32_t current = stack.GetCurrentLayerCode();
  if (current >= 1 && current <= 48) return true;
  for (std::int32_t code = 1; code <= 48; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer != nullptr && layer->GetEnabled() == 1 && layer->GetVisible() == 1) {
      ActivateLayerTab(code);
      stack.SetCurrentLayer(code);
      return true;
    }
  }
  if (TLayer* top = stack.GetLayer(1)) {
    top->SetEnabled(1);
    top->SetVisible(1);
  }
  stack.SetCurrentLayer(1);
  RebuildLayerTabs();
  RedrawBoard(1);
  return true;
}

// Unless a corner mode of the popup is in force, the "Track/Line Angle"
// setting chooses the angle mode through the popup's own items.
void TImgBrevanFrame::ApplyRouteAngleSetting() {
  if (CornerMode >= 1 && CornerMode <= 3) return;
  switch (PCBiniData != nullptr ? PCBiniData->GetLineAngleMode() : 0) {
    case 0: Diagonal1Click(); break;
    case 1: Orthogonal1Click(); break;
    case 2: AnyAngle1Click(); break;
    default: break;
  }
}

// With "Snap To Center" on, a corner after the first leg goes to the snap point
// of the routed net under the cursor.
void TImgBrevanFrame::SnapCornerToCentre() {
  if (PCBiniData == nullptr || PCBiniData->GetSnapToCenter() == 0 || !RouteModule) return;
  TPoint point = CursorPoint;
  const TTrack* routed = RouteModule->GetTrack();
  if (routed != nullptr && routed->GetFigCount() > 1) FindRouteSnapPoint(point);
  if (point == CursorPoint) return;
  EraseRouteCursor();
  RouteModule->MoveCursor(point);
}

void TImgBrevanFrame::StartRouteTool(std::uint8_t tool, std::uint8_t option) {
  if (DocumentReady != 1 || !RouteModule) return;
  EnsureCopperLayer();
  PlaceTool = tool;
  if (tool == RouteManual) {
    RouteModule->SetRouteMode(1);
    if (option == 0) option = PCBiniData != nullptr && PCBiniData->GetRemoveDuplicates() != 0 ? 0 : 1;
  } else {
    RouteModule->SetRouteMode(2);
    option = 0;
  }
  RouteModule->SetLoopFlag(option);
  PolygonCrossed = 1;
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  filter.SetPadEn(1);
  filter.SetViaEn(1);
  filter.SetTraceEn(1);
  filter.SetCopperEn(1);
  filter.SetSigFlyEn(1);
  TLayerStack& stack = Database->GetLayerStack();
  for (std::int32_t code = 1; code <= 48; ++code)
    if (TLayer* layer = stack.GetLayer(code); layer != nullptr && layer->GetEnabled() == 1) layer->SetSelectable(1);
  ApplyRouteAngleSetting();
  InstallPopupShortcuts();
  RouteModule->ReadyRouteFocus();
}

void TImgBrevanFrame::UpdateTrackMenuChecks() {
  if (!IsRouteTool(PlaceTool)) return;
  board::UpdateTrackMenuChecks(TrackMenuItems, PlaceTool == RouteDynamic,
                               PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : kModeOff);
}

void TImgBrevanFrame::PickRouteStart() {
  const std::vector<TFlaggedPiece> flagged = FlaggedPourPieces();
  SelectDatabase->SetSelectionState(0, nullptr);
  SelectDatabase->ClearLists(0);
  TLayerStack& stack = Database->GetLayerStack();
  TLayerStack saved;
  saved.Assign(&stack);
  const std::int32_t current = stack.GetCurrentLayerCode();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i)
    if (TLayer* layer = stack.GetLayerByIndex(i); layer != nullptr && layer->GetCode() != current)
      layer->SetSelectable(0);
  Database->PickAt(*SelectDatabase, 0, CursorPoint, 1, 1);
  // Flying lines alone are no copper of the current layer: the click is picked
  // on every layer then, so that a pad of another layer under it (a top pad
  // while the bottom layer is current) starts the route, not the far end of a
  // flying line that passes over the pad.
  const bool none = !HoldsRouteCopper(*SelectDatabase);
  stack.Assign(&saved);
  stack.SetCurrentLayer(current);
  if (none) Database->PickAt(*SelectDatabase, 0, CursorPoint, 1, 1);
  RedrawDeselectedPieces(flagged);
}

// The route's start once the router took it: the popup, the layer tab and the
// menus follow.
void TImgBrevanFrame::RouteStarted() {
  LayerChangeAllowed = 0;
  FirstPointTaken = 1;
  UpdateTrackMenuChecks();
  InstallPopupShortcuts();
  // A route on a layer that was hidden shows it: the tabs are made anew, and
  // the route's layer stays current.
  TLayerStack& stack = Database->GetLayerStack();
  if (const TLayer* layer = stack.GetCurrentLayer();
      layer != nullptr && std::find(LayerTabs.begin(), LayerTabs.end(), layer->GetName()) == LayerTabs.end()) {
    const std::int32_t current = stack.GetCurrentLayerCode();
    RebuildLayerTabs();
    stack.SetCurrentLayer(current);
  }
  ShowCurrentLayerTab();
  // A start on copper of another layer made that layer current: the window's
  // picture was drawn for the layers as they were, so the board is drawn anew,
  // as a click on the layer's tab draws it, with the route over it.
  if (LayerDisplayDrawn != LayerDisplayState()) RefreshLayerDisplay();
}

void TImgBrevanFrame::RouteClick(bool doubleClick) {
  if (!RouteModule) return;
  if (FirstPointTaken == 1 || doubleClick) {
    if (doubleClick) Complete1Click();
    else AddCornerClick();
    return;
  }
  PickRouteStart();
  if (SelectDatabase->GetObjectCount() == 0) return;
  TakeBackRouteStartPick();
  std::int32_t started = 0;
  {
    TRouteHits hits(*Database, *SelectDatabase);
    started = RouteModule->StartRoute(CursorPoint);
  }
  if (started == 1) {
    RouteStarted();
  } else if (SelectDatabase->GetSelectedPadCount() > 0) {
    // A route carries a net: a click on pads of none starts nothing, and says so.
    bool netless = true;
    for (std::int32_t i = 0; i < SelectDatabase->GetSelectedPadCount(); ++i)
      netless = netless && SelectDatabase->GetSelectedPad(i)->GetNetID() == 0;
    if (netless) PressNotice = "This pad has no net: a route starts on copper of a net";
  }
  SelectDatabase->ClearLists(0);
}

void TImgBrevanFrame::TakeBackRouteStartPick() {
  SelectDatabase->SetSelectionState(0, nullptr);
  // Without a net class the flags alone go for the segments and flying lines:
  // their areas of the window are put back from the back image, which never
  // showed them selected.
  const std::int32_t height = View->GetClientHeight();
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedTrackSegCount(); ++i)
    SelectDatabase->GetSelectedTrackSeg(i)->RepaintFromBuffer(height);
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedSigFlyCount(); ++i)
    SelectDatabase->GetSelectedSigFly(i)->RepaintFromBuffer(height);
  // The cross-hair stood in those areas too.
  if (GetCanvasCursor() == kCursorNone && Cursor) Cursor->Draw(&WindowCanvas(), View.get());
}

void TImgBrevanFrame::AddCornerClick() {
  if (!IsRouteTool(PlaceTool) || FirstPointTaken != 1 || !RouteModule) return;
  SnapCornerToCentre();
  TFigFilter& filter = Database->GetFilter();
  TLayerStack& stack = Database->GetLayerStack();
  SaveOrRestoreFilter(0);
  const std::int32_t current = stack.GetCurrentLayerCode();
  filter.SelectAnything();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i)
    if (TLayer* layer = stack.GetLayerByIndex(i); layer != nullptr && layer->GetEnabled() == 1)
      layer->SetSelectable(layer->GetCode() == current ? 1 : 0);
  TSingleNet* net = RouteModule->GetNet();
  // The route's segments as they stand before the corner: the ones it adds,
  // changes or cuts away are what the window shows anew after it.
  std::vector<TRouteSegState> before = RouteSegStates(*RouteModule->GetTrack());
  if (Filesystem != nullptr) RouteModule->SetLanguage(Filesystem->GetLanguageName().substr(0, 32));
  const TPoint anchor = RouteModule->GetAnchor();
  std::int32_t answer = RouteModule->AddCorner();
  const std::int32_t now = stack.GetCurrentLayerCode();
  SaveOrRestoreFilter(1);
  stack.SetCurrentLayer(now);
  // A click on a pad of the routed net (not the one the route starts from)
  // that the fixed leg did not reach ends the route there, as a double click
  // does: the user's corners would be lost with the route on Escape.
  if (answer == TPCBRouteModule::kRouteGoesOn && RouteModule->IsActive() && net != nullptr) {
    const TTrack* route = RouteModule->GetTrack();
    bool onEndPad = false;
    for (std::int32_t i = 0; i < net->GetPadCount() && !onEndPad; ++i) {
      const TElecPad* pad = net->GetPad(i);
      onEndPad = pad != route->GetStartPad() && pad->HasShapeOn(now) && pad->IsPointInShape(0, CursorPoint, now);
    }
    if (onEndPad) answer = RouteModule->Complete();
  }
  if (answer == TPCBRouteModule::kRouteCommitted) {
    RouteFinished(net);
  } else if (answer == TPCBRouteModule::kCommitRefused) {
    BackToLastFixedPoint();
  } else if (RouteModule->IsActive()) {
    // A click whose legs an obstacle kept at the route's end fixed nothing.
    if (RouteModule->GetAnchor() == anchor) PressNotice = BlockedRouteNotice(RouteModule->GetBlocker());
    // The corner fixed the legs where they were xor-ed on (a manual one leaves
    // them as they are until the pointer moves): the focus is drawn anew where
    // the route's segments changed, the fixed legs as its segments, and the
    // route drawn from its new end, as the pointer's next move draws it. That
    // move snaps afresh: the route's new end is a point the cross-hair snaps to
    // (a manual corner clicked beside the pads' row ends on the row, off the
    // grid point clicked), and the cross-hair goes from where the click's move
    // drew it. The rest of the focus stays as drawn: drawing it whole made each
    // corner on a large board take as long as a redraw.
    platform::CanvasPoint pointer{0, 0};
    if (Host != nullptr && Host->PointerOnCanvas(pointer)) UpdateCursorPoint(pointer.X, pointer.Y);
    EraseRouteCursor();
    if (RouteModule->ShowRouteFocusOver(ChangedRouteBoxes(before, RouteSegStates(*RouteModule->GetTrack()))))
      DrawPendingLegs();
    else
      RedrawPendingRoute();
  }
}

void TImgBrevanFrame::BackToLastFixedPoint() {
  // Said before the step back, which lays the legs out anew.
  PressNotice = BlockedRouteNotice(RouteModule->GetBlocker());
  Backup1Click();
  // The refused commit drew the fixed legs and the route's end anew on the
  // window, and the step back left them there: a dynamic route is shown again
  // over the back image from the end it went back to, as a redraw shows it.
  if (PlaceTool == RouteDynamic && RouteModule->IsActive()) {
    EraseRouteCursor();
    ShowWholeBackBuffer();
    RedrawPendingRoute();
  }
  const platform::CanvasPoint screen = GetScreenLocation(RouteModule->GetAnchor());
  platform::SetCursorPos(screen.X, screen.Y);
}

void TImgBrevanFrame::EraseRouteCursor() {
  if (!Cursor) return;
  platform::Canvas* focus = RouteModule ? RouteModule->FocusPicture() : nullptr;
  if (focus != nullptr) Cursor->SetCanvases(&WindowCanvas(), focus);
  Cursor->Erase();
  if (focus != nullptr) Cursor->SetCanvases(&WindowCanvas(), &BackCanvas());
}

void TImgBrevanFrame::MoveRoute() {
  EraseRouteCursor();
  if (FirstPointTaken == 1 && RouteModule) RouteModule->MoveCursor(CursorPoint);
}

void TImgBrevanFrame::RedrawPendingRoute() {
  if (!IsRouteTool(PlaceTool) || FirstPointTaken != 1 || !RouteModule) return;
  // A new view (a fit, a scroll) put another board point under the pointer:
  // the route follows that point, snapped as the pointer's next move takes it,
  // not the one the pointer stood on before. A zoom through RedrawAtCursor
  // puts the pointer onto CursorPoint instead, which keeps its board point.
  platform::CanvasPoint pointer{0, 0};
  if (ViewRedraw == 1 && !PointerToCursorPoint && Host != nullptr && Host->PointerOnCanvas(pointer))
    UpdateCursorPoint(pointer.X, pointer.Y);
  // The window shows the back image whole, which has no route focus: the other
  // nets are dimmed and the routed net's pads highlighted again, as the route's
  // start drew them.
  RouteModule->ShowRouteFocus(1);
  DrawPendingLegs();
}

void TImgBrevanFrame::DrawPendingLegs() {
  RouteModule->MoveCursor(CursorPoint);
  // The cross-hair over the legs, where the pointer's move puts it.
  if (Cursor && GetCanvasCursor() == kCursorNone) {
    PlaceCrossAtCursorPoint();
    Cursor->Draw(&WindowCanvas(), View.get());
  }
}

void TImgBrevanFrame::PlaceLineClick() {
  if (FirstPointTaken != 1) {
    BeginLine();
    return;
  }
  SnapCornerToCentre();
  RouteModule->AddLineCorner();
}

bool TImgBrevanFrame::BeginLine() {
  if (!RouteModule || NewLine == nullptr) return false;
  RouteModule->SetRouteMode(3);
  RouteModule->SetLoopFlag(1);
  PolygonCrossed = 1;
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
  ApplyRouteAngleSetting();
  // Free lines are drawn without the online check, which stays off afterwards.
  if (PCBiniData != nullptr) PCBiniData->SetOnlineDRCMode(kModeOff);
  const bool started = RouteModule->StartLine(CursorPoint, NewLine->GetWidth(), NewLine->GetNetID(),
                                              NewLine->GetLayer());
  FirstPointTaken = 1;
  return started;
}

// The three route starts of the object popup: the router starts where the
// object was picked.
void TImgBrevanFrame::StartRouteAtPick(std::uint8_t tool, std::uint8_t option) {
  StartRouteTool(tool, option);
  if (PlaceTool != tool || !RouteModule) return;
  std::int32_t started = 0;
  {
    TRouteHits hits(*Database, *SelectDatabase);
    started = RouteModule->StartRoute(LastPickPoint);
  }
  if (started != 1) return;
  RouteStarted();
  PickAtCursor(1, 1);
}

}  // namespace board
