// The items of the track popup that steer a route in progress, and the routing
// items of the object popup.

#include <memory>
#include <utility>
#include <vector>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "board/editor/connectivity/NetComb.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/CursorService.h"

namespace board {

namespace {

// Under this link a net keeps its TRouteVia rule. Layer1Click and ViaType1Click cast the result to
// that type without a check, so the number must stay in step with it.
constexpr std::uint8_t kViaRuleLink = 7;
// Values of the online DRC mode. Dynamic routing starts in mode 0 alone, so setting the other one
// from the popup also blocks DynamicRoute1Click.
constexpr std::uint8_t kModePrevent = 0;
constexpr std::uint8_t kModeIgnore = 2;

// Computed in 64 bits because squares outgrow 32 bits quickly: a distance of 100000 already gives
// 10000000000. The root is not needed, as callers compare squares with squares.
std::int64_t SquaredDistance(TPoint a, TPoint b) {
  const std::int64_t dx = static_cast<std::int64_t>(a.X) - b.X;
  const std::int64_t dy = static_cast<std::int64_t>(a.Y) - b.Y;
  return dx * dx + dy * dy;
}

// Checks one item of a submenu and clears its siblings.
void CheckAlone(TPopupMenu& menu, std::string_view name) {
  // Siblings are the items with the same Parent, so a choice in one submenu leaves the marks of
  // the others alone.
  const std::string parent = menu.Item(name).Parent;
  for (const TPopupItem& item : menu.GetItems())
    if (item.Parent == parent && !item.Separator) menu.Item(item.Name).Checked = item.Name == name;
}

}  // namespace

std::string TImgBrevanFrame::LanguageName() const {
  // English is the fallback while there is no Filesystem to ask.
  return Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English");
}

platform::CanvasPoint TImgBrevanFrame::GetScreenLocation(TPoint p) const { return WorldToDesktop(p); }

void TImgBrevanFrame::ActivateRouteLayerTab() {
  if (!IsRouteTool(PlaceTool)) return;
  const std::int32_t current = Database->GetLayerStack().GetCurrentLayerCode();
  // A current code without a layer behind it has no tab to show, so nothing is changed.
  if (Database->GetLayerStack().GetLayer(current) == nullptr) return;
  ActivateLayerTab(current);
  RedrawPendingRoute();
}

// The router changed the layer: its tab is shown as the router's own change.
void TImgBrevanFrame::ShowRouteLayer() {
  // The permission is raised for this one call and left at 0, not put back to its former value.
  // Code that ends a route must set it to 1 itself, as RouteFinished does.
  LayerChangeAllowed = 1;
  ActivateRouteLayerTab();
  LayerChangeAllowed = 0;
}

// The route reached its target: the frame's side of a finished route.
namespace {

// The boxes of the net's pads and tracks: the extent of its copper and of its
// flying lines, which join points of those.
void AddNetBoxes(const TSingleNet& net, std::vector<TRect>& boxes) {
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) boxes.push_back(net.GetPad(i)->GetBox());
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) boxes.push_back(net.GetTrack(i)->GetBox());
}

}  // namespace

// Called after a commit or a suspend, with the net that the caller read from the module
// beforehand. A null net is possible and takes the second branch.
void TImgBrevanFrame::RouteFinished(TSingleNet* net) {
  // The net's connections are rebuilt; what that and the commit changed lies
  // within the net's extent before and after and the boxes the route hands over,
  // so only that area is drawn anew (a whole redraw when it covers most of the
  // view), not the whole board.
  std::vector<TRect> boxes = RouteModule ? RouteModule->TakeChangedBoxes() : std::vector<TRect>{};
  if (net != nullptr && DocumentReady == 1 && FrameScrolling == 0) {
    // The boxes are gathered on both sides of the rebuild: an area that the net leaves must be
    // redrawn as well as one that it newly covers.
    AddNetBoxes(*net, boxes);
    RebuildNet(net);
    AddNetBoxes(*net, boxes);
    UpdateScrollBars();
    RedrawChangedArea(boxes);
  } else {
    RebuildNetConnections(net);
  }
  if (RouteModule) RouteModule->NoteRouteEdit(net);
  // Ends the ban that ShowRouteLayer leaves behind. With FirstPointTaken at 0, FindRouteSnapPoint
  // stops snapping and Cancel1Click finds no legs to commit.
  LayerChangeAllowed = 1;
  FirstPointTaken = 0;
  // The route's popup no longer applies: its keys go back to the window.
  InstallPopupShortcuts();
}

void TImgBrevanFrame::AddVia1Click() {
  if (!IsRouteTool(PlaceTool) || !RouteModule) return;
  // Read before AddVia runs, so that RouteFinished gets the net this route belonged to.
  TSingleNet* net = RouteModule->GetNet();
  TFigFilter& filter = Database->GetFilter();
  TLayerStack& stack = Database->GetLayerStack();
  // Argument 0 saves the filter and 1 puts it back below; everything between the two calls works
  // on a temporary setting.
  SaveOrRestoreFilter(0);
  filter.SelectAnything();
  const std::int32_t before = stack.GetCurrentLayerCode();
  // While the via is placed, the layer the route is on is the one selectable layer.
  for (std::int32_t i = 0; i < stack.GetCount(); ++i)
    if (TLayer* layer = stack.GetLayerByIndex(i); layer != nullptr) layer->SetSelectable(layer->GetCode() == before);
  std::int32_t answer = 0;
  RouteModule->AddVia(answer, 0);
  // The layer is read before the filter is restored and set again after it, so a layer change made
  // by the via outlasts the restore.
  const std::int32_t after = stack.GetCurrentLayerCode();
  SaveOrRestoreFilter(1);
  stack.SetCurrentLayer(after);
  // This comes before RouteFinished on purpose: ShowRouteLayer ends with LayerChangeAllowed at 0,
  // and a finished route must leave it at 1.
  if (after != before) {
    ShowRouteLayer();
  }
  if (answer == TPCBRouteModule::kRouteCommitted) {
    RouteFinished(net);
  } else if (answer == TPCBRouteModule::kCommitRefused) {
    BackToLastFixedPoint();
  }
}

// A committed route is finished and a refused one goes back to its last fixed point, as in
// AddVia1Click. Other answers leave the route as it is.
void TImgBrevanFrame::Complete1Click() {
  if (!IsRouteTool(PlaceTool) || !RouteModule) return;
  TSingleNet* net = RouteModule->GetNet();
  const std::int32_t answer = RouteModule->Complete();
  if (answer == TPCBRouteModule::kRouteCommitted) RouteFinished(net);
  else if (answer == TPCBRouteModule::kCommitRefused) BackToLastFixedPoint();
}

void TImgBrevanFrame::Suspend1Click() {
  if (!IsRouteTool(PlaceTool) || !RouteModule) return;
  TSingleNet* net = RouteModule->GetNet();
  std::uint8_t committed = 0, layerChanged = 0;
  RouteModule->Suspend(committed, layerChanged);
  // Runs whether or not something was committed, so a suspend also resets FirstPointTaken and the
  // popup's keys.
  RouteFinished(net);
  if (layerChanged == 1) {
    ShowRouteLayer();
  }
  // ShowRouteLayer has just set the permission to 0 if the layer changed, so it is raised once
  // more for a committed route.
  if (committed == 1) LayerChangeAllowed = 1;
}

// The three suspend items pass 0 for no via, 1 for a via and 2 for a test point. The mark moves
// even when no router exists.
void TImgBrevanFrame::SuspendNoViaClick() {
  if (RouteModule) RouteModule->SetSuspendKind(0);
  CheckAlone(TrackMenuItems, "SuspendNoVia");
}

void TImgBrevanFrame::SuspendViaClick() {
  if (RouteModule) RouteModule->SetSuspendKind(1);
  CheckAlone(TrackMenuItems, "SuspendVia");
}

void TImgBrevanFrame::SuspendTestPointClick() {
  if (RouteModule) RouteModule->SetSuspendKind(2);
  CheckAlone(TrackMenuItems, "SuspendTestPoint");
}

void TImgBrevanFrame::Backup1Click() {
  if (!IsRouteTool(PlaceTool) || !RouteModule) return;
  std::uint8_t changed = 0;
  RouteModule->StepBack(changed);
  if (changed == 1) {
    ShowRouteLayer();
  }
  // The route is laid again after the step back, on the layer that is now current, and the cursor
  // cross is drawn last.
  MoveRoute();
  if (Cursor) Cursor->Draw(&WindowCanvas(), View.get());
}

void TImgBrevanFrame::LayerToggle1Click() {
  if (!IsRouteTool(PlaceTool) || !RouteModule) return;
  if (RouteModule->ToggleLayer() == 1) {
    ShowRouteLayer();
  }
}

// Changes the width of the route in progress. AskRouteWidth, when set, replaces the dialog; both
// get the present width and overwrite the same variable.
void TImgBrevanFrame::Width1Click() {
  if (!RouteModule) return;
  std::int32_t width = RouteModule->GetWidth();
  const TSingleNet* net = RouteModule->GetNet();
  bool ok = false;
  if (AskRouteWidth) {
    ok = AskRouteWidth(net, width);
  } else {
    TFrmWidthDialog dialog(DocumentWindowHandle);
    dialog.Init(net, width, LanguageName(), Database->GetUnitScale());
    ok = dialog.exec() == 1;
  }
  if (!ok) return;
  // Without stored settings mode 3 is passed on. A width that AcceptRoutingWidth turns down leaves
  // the router's width as it was.
  const std::uint8_t mode = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3;
  if (AcceptRoutingWidth(mode, net, width)) RouteModule->SetWidth(width);
}

// The bottom layer has a fixed code, but the user sees it as the number after the last inner
// layer. The number is translated on the way into the dialog and back on the way out.
void TImgBrevanFrame::Layer1Click() {
  if (!RouteModule) return;
  TLayerStack& stack = Database->GetLayerStack();
  const std::int32_t current = stack.GetCurrentLayerCode();
  std::int32_t unused = 1;
  // Finds the first number from 1 up that has no enabled layer. With layers 1, 2 and 3 enabled the
  // result is 4, and 4 then stands for the bottom layer; if there is no gap, it is kBottomLayer
  // itself.
  while (unused < kBottomLayer) {
    const TLayer* layer = stack.GetLayer(unused);
    if (layer == nullptr || layer->GetEnabled() != 1) break;
    ++unused;
  }
  std::int32_t chosen = current == kBottomLayer ? unused : current;
  bool ok = false;
  if (AskRouteLayer) {
    ok = AskRouteLayer(chosen);
  } else {
    TFrmLayerDialog dialog(DocumentWindowHandle);
    dialog.Init(chosen, LanguageName());
    ok = dialog.exec() == 1;
  }
  // In the same example 0 and 5 are refused, and 4 is turned into kBottomLayer by the next line.
  // Choosing the layer already in use does nothing.
  if (!ok || chosen > unused || chosen < 1) return;
  if (chosen == unused) chosen = kBottomLayer;
  if (chosen == current) return;
  const TSingleNet* net = RouteModule->GetNet();
  // Stays 0 when there is no net or no via rule; the change then depends on whether a style with
  // id 0 exists.
  std::int32_t styleID = 0;
  if (net != nullptr)
    if (const auto* rule = static_cast<const TRouteVia*>(net->GetLink(kViaRuleLink))) styleID = rule->GetCurrentViaStyle();
  const TVia* style = Database->GetViaGroup().FindViaByID(styleID);
  if (style == nullptr) return;
  const auto inSpan = [&](std::int32_t layer) {
    return layer >= style->GetStartLayer() && layer <= style->GetEndLayer();
  };
  // The via must reach both layers. A style that spans 1 to 2 allows a change from 1 to 2 but not
  // from 1 to 3.
  if (!inSpan(current) || !inSpan(chosen)) return;
  if (RouteModule->ChangeLayer(chosen) == 1) {
    ShowRouteLayer();
  }
}

// Chooses the via style in the net's own rule, where Layer1Click reads it again. Style ids without
// a via in the group are left out of the offer, and an empty offer ends the command.
void TImgBrevanFrame::ViaType1Click() {
  if (!RouteModule) return;
  TSingleNet* net = RouteModule->GetNet();
  auto* rule = net != nullptr ? static_cast<TRouteVia*>(net->GetLink(kViaRuleLink)) : nullptr;
  if (rule == nullptr) return;
  std::vector<TVia*> styles;
  for (std::int32_t i = 0; i < rule->GetViaStyleCount(); ++i)
    if (TVia* style = Database->GetViaGroup().FindViaByID(rule->GetViaStyle(i))) styles.push_back(style);
  if (styles.empty()) return;
  std::int32_t current = rule->GetCurrentViaStyle();
  if (AskViaType) {
    AskViaType(styles, current);
  } else {
    TFrmViaTypeDiaog dialog(DocumentWindowHandle);
    dialog.Init(styles, current, LanguageName());
    dialog.exec();
  }
  // Stored whatever way the dialog was closed, since its result is not looked at; the variable
  // starts as the style in force. The rule keeps the id in 16 bits.
  rule->SetCurrentViaStyle(static_cast<std::int16_t>(current));
}

void TImgBrevanFrame::IgnoreOnlineDRCClick() {
  TPopupItem& item = TrackMenuItems.Item("IgnoreOnlineDRC");
  item.Checked = !item.Checked;
  // Clearing the mark sets mode 0, whatever mode was in force before the item was first checked.
  if (PCBiniData != nullptr) PCBiniData->SetOnlineDRCMode(item.Checked ? kModeIgnore : kModePrevent);
}

// The corner items pass 1 for orthogonal, 2 for diagonal, 3 for any angle and 4 for arcs. The
// first three move the mark even without a router.
void TImgBrevanFrame::Orthogonal1Click() {
  if (RouteModule) RouteModule->SetCornerMode(1);
  CheckAlone(TrackMenuItems, "Orthogonal1");
}

void TImgBrevanFrame::Diagonal1Click() {
  if (RouteModule) RouteModule->SetCornerMode(2);
  CheckAlone(TrackMenuItems, "Diagonal1");
}

void TImgBrevanFrame::AnyAngle1Click() {
  if (RouteModule) RouteModule->SetCornerMode(3);
  CheckAlone(TrackMenuItems, "AnyAngle1");
}

void TImgBrevanFrame::Arc1Click() {
  // The router can refuse arcs. The mark then stays on the former item and CornerMode keeps its
  // value.
  if (!RouteModule || !RouteModule->SetCornerMode(4)) return;
  CornerMode = 4;
  CheckAlone(TrackMenuItems, "Arc1");
}

void TImgBrevanFrame::IgnoreTeardrop1Click() {
  TPopupItem& item = TrackMenuItems.Item("IgnoreTeardrop1");
  item.Checked = !item.Checked;
}

// Drops what is still pending and returns to no tool. Legs worth keeping must be committed before,
// as Cancel1Click does.
void TImgBrevanFrame::EndRoutingTool() {
  if (!IsRouteTool(PlaceTool)) return;
  PolygonCrossed = 0;
  LayerChangeAllowed = 1;
  if (RouteModule) RouteModule->Cancel();
  PlaceTool = 0;
  SetCanvasCursor(kCursorArrow);
  FirstPointTaken = 0;
  RemovePopupShortcuts();
  Database->GetFilter().SelectAnything();
  if (Cursor) Cursor->Erase();
  // Read before the lists are cleared two lines below, after which the answer would be lost.
  const bool deselects = SelectDatabase->GetObjectCount() != 0;
  SelectDatabase->SetSelectionState(0, nullptr);
  SelectDatabase->ClearLists(1);
  // The route put the picture it was drawn over back, and every commit drew its
  // area as a whole redraw does: the board is drawn anew only when that picture
  // may differ from a whole redraw's (objects deselected, the layer display
  // changed since the last whole redraw, a move or measure drawn with it).
  const bool current = !deselects && MoveBox->GetActive() != 1 && LayerDisplayDrawn == LayerDisplayState() &&
                       (PCBiniData == nullptr || Database->GetLayerStack().GetOption() == PCBiniData->GetTransparentLayer());
  if (current && DocumentReady == 1 && FrameScrolling == 0) {
    // The back buffer already holds the right picture here, so showing it is enough; the other
    // branch draws the display anew.
    UpdateScrollBars();
    ShowWholeBackBuffer();
  } else {
    RefreshLayerDisplay();
  }
}

// Escape ends the tool; the legs a manual route's clicks fixed are kept as a
// track first (the legs following the pointer go).
void TImgBrevanFrame::Cancel1Click() {
  if (IsRouteTool(PlaceTool) && FirstPointTaken == 1 && RouteModule) {
    // The net is fetched before the commit, for the same reason as in AddVia1Click. EndRoutingTool
    // then cancels whatever legs remain.
    TSingleNet* net = RouteModule->GetNet();
    if (RouteModule->CommitFixedLegs()) RouteFinished(net);
  }
  EndRoutingTool();
}

// Ties the menu's actions to their handlers by object name. An action the menu does not have is
// skipped, so a wrong name in the table shows up as an item that does nothing.
void TImgBrevanFrame::ConnectTrackMenu() {
  if (!TrackMenu) return;
  using Handler = void (TImgBrevanFrame::*)();
  struct TItem {
    const char* Name;
    Handler Command;
    const char* Key;
  };
  // While a route is under way the menu's hidden copy heads the main menu, so
  // its keys come before the window's own (Backspace, L, W, Esc).
  static const TItem kItems[] = {
      {"AddCorner", &TImgBrevanFrame::AddCornerClick, ""},
      {"AddVia1", &TImgBrevanFrame::AddVia1Click, ""},
      {"Complete1", &TImgBrevanFrame::Complete1Click, ""},
      {"Suspend1", &TImgBrevanFrame::Suspend1Click, ""},
      {"Backup1", &TImgBrevanFrame::Backup1Click, "Backspace"},
      {"LayerToggle1", &TImgBrevanFrame::LayerToggle1Click, "F4"},
      {"SuspendNoVia", &TImgBrevanFrame::SuspendNoViaClick, ""},
      {"SuspendVia", &TImgBrevanFrame::SuspendViaClick, ""},
      {"SuspendTestPoint", &TImgBrevanFrame::SuspendTestPointClick, ""},
      {"Width1", &TImgBrevanFrame::Width1Click, "W"},
      {"Layer1", &TImgBrevanFrame::Layer1Click, "L"},
      {"ViaType1", &TImgBrevanFrame::ViaType1Click, ""},
      {"Orthogonal1", &TImgBrevanFrame::Orthogonal1Click, ""},
      {"Diagonal1", &TImgBrevanFrame::Diagonal1Click, ""},
      {"Arc1", &TImgBrevanFrame::Arc1Click, ""},
      {"AnyAngle1", &TImgBrevanFrame::AnyAngle1Click, ""},
      {"IgnoreTeardrop1", &TImgBrevanFrame::IgnoreTeardrop1Click, ""},
      {"IgnoreOnlineDRC", &TImgBrevanFrame::IgnoreOnlineDRCClick, ""},
      {"Cancel1", &TImgBrevanFrame::Cancel1Click, "Esc"},
  };
  for (const TItem& item : kItems) {
    QAction* action = TrackMenu->findChild<QAction*>(QString::fromLatin1(item.Name));
    if (action == nullptr) continue;
    // An empty key leaves the action's shortcut alone.
    if (item.Key[0] != '\0') {
      action->setShortcut(QKeySequence(QString::fromLatin1(item.Key)));
      ResolveAmbiguousShortcut(action);
    }
    // The handlers set the items' check marks in the table; the menu takes them.
    QObject::connect(action, &QAction::triggered, TrackMenu.get(), [this, h = item.Command] {
      (this->*h)();
      // Runs after the handler, so marks it has just changed in the table reach the menu at once.
      // The menu is the connection's context, so the connection goes when the menu is destroyed.
      SyncPopupMenus();
      ShowPickPrompt();
      SettleScreen();
    });
  }
}

// Also serves when no route tool is active; then it resets the cursor and nothing more.
void TImgBrevanFrame::Cancel3Click() {
  if (IsRouteTool(PlaceTool)) Cancel1Click();
  SetCanvasCursor(kCursorArrow);
  if (Cursor) Cursor->Erase();
}

void TImgBrevanFrame::Route1Click() { StartRouteAtPick(RouteManual, 0); }

void TImgBrevanFrame::DynamicRoute1Click() {
  // Needs stored settings as well as mode 0; without them the command does nothing.
  if (PCBiniData == nullptr || PCBiniData->GetOnlineDRCMode() != kModePrevent) return;
  StartRouteAtPick(RouteDynamic, 0);
}

// Differs from Route1Click in the second argument alone, 1 in place of 0.
void TImgBrevanFrame::RouteLoop1Click() { StartRouteAtPick(RouteManual, 1); }

void TImgBrevanFrame::AddVia2Click() {
  StartVia(0);
  RemovePopupShortcuts();
}

void TImgBrevanFrame::AddTestPoint1Click() {
  StartVia(1);
  RemovePopupShortcuts();
}

// Smooths the selected tracks with the router's corner mode, or with mode 1 when there is no
// router. The list before receives the tracks' former state, from which the undo records are made.
void TImgBrevanFrame::Smooth1Click() {
  if (!ErrorSystem) return;
  std::vector<std::unique_ptr<TTrack>> before;
  const std::uint8_t mode = RouteModule ? RouteModule->GetCornerMode() : 1;
  ErrorSystem->SmoothTracks(SelectDatabase.get(), Database.get(), mode, &before);
  const std::int32_t n = static_cast<std::int32_t>(before.size());
  for (const auto& copy : before) {
    // Each record carries the number of tracks in the whole step: three smoothed tracks give three
    // records with the count 3.
    UndoLog->RecordTrack(copy.get(), n);
    // The list holds copies, so the live track is found by its ids before its selection mark is
    // cleared.
    if (TSingleNet* net = Database->FindNetById(copy->GetNetID()))
      if (TTrack* live = net->FindTrackByID(copy->GetTrackID())) live->SetSelected(0);
  }
  SelectDatabase->ClearLists(0);
  RemovePopupShortcuts();
}

// Moves the point onto copper of the routed net on the current layer: pad centres, via centres,
// then segments. The point is left untouched when nothing lies within range or when no route is
// under way.
void TImgBrevanFrame::FindRouteSnapPoint(TPoint& point) {
  if (!IsRouteTool(PlaceTool) || FirstPointTaken != 1 || !RouteModule || RouteModule->GetNet() == nullptr) return;
  const TSingleNet& net = *RouteModule->GetNet();
  const std::int32_t d = Database->GetElectricalRange();
  const std::int32_t layer = Database->GetLayerStack().GetCurrentLayerCode();
  const TPoint p = point;
  bool found = false;
  TPoint best = p;
  const auto offer = [&](TPoint candidate) {
    // The first candidate is taken without a comparison, because best starts at p, whose distance
    // of 0 nothing could beat. Later ones must be strictly nearer, so on a tie the earlier one
    // stays.
    if (!found || SquaredDistance(candidate, p) < SquaredDistance(best, p)) best = candidate;
    found = true;
  };
  for (const TElecPad* pad : net.GetPadList())
    if (pad->HasShapeOn(layer) && pad->IsPointInShape(d, p, layer)) offer(pad->GetPosition());
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
    for (const auto& via : net.GetTrack(t)->ViaFigures())
      if (via->HasShapeOn(layer) && via->IsPointInPad(d, p, layer)) offer(via->GetPosition());
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
    for (const auto& seg : net.GetTrack(t)->Segments()) {
      if (seg->GetLayer() != layer || seg->GetIsArc() != 0) continue;
      const TPoint a = seg->GetStartPoint(), b = seg->GetEndPoint();
      const std::int64_t dx = static_cast<std::int64_t>(b.X) - a.X, dy = static_cast<std::int64_t>(b.Y) - a.Y;
      // Compared as 64-bit differences, so opposite corners of the board cannot overflow. Segments
      // at other angles, like arcs, offer no point.
      const bool horizontal = dy == 0, vertical = dx == 0, diagonal = dx == dy || dx == -dy;
      if (!(horizontal || vertical || diagonal) || !seg->HitTest(p, d)) continue;
      // The square of twice the range: with d = 10 this is 400, so an end up to 20 away counts as
      // reached.
      const std::int64_t reach = 4 * static_cast<std::int64_t>(d) * d;
      bool end = false;
      TPoint atEnd = p;
      if (SquaredDistance(a, p) <= reach) end = true, atEnd = a;
      // Tested second, so on a short segment with both ends in reach the end point replaces the
      // start point.
      if (SquaredDistance(b, p) <= reach) end = true, atEnd = b;
      if (end) {
        // An end is taken only as the first candidate; it does not compete.
        if (!found) {
          best = atEnd;
          found = true;
        }
        // A segment with an end in reach offers no foot, even if its end was not taken.
        continue;
      }
      TPoint foot;
      if (horizontal) {
        foot = {p.X, a.Y};
      } else if (vertical) {
        foot = {a.X, p.Y};
      } else if (dx == dy) {
        // The foot of the perpendicular on a rising diagonal, where x - y is constant. For a =
        // (100, 40) and p = (130, 80), x is (100 - 40 + 130 + 80) / 2 = 135 and y is 135 + 40 -
        // 100 = 75.
        const std::int32_t x = static_cast<std::int32_t>((static_cast<std::int64_t>(a.X) - a.Y + p.X + p.Y) / 2);
        foot = {x, static_cast<std::int32_t>(static_cast<std::int64_t>(x) + a.Y - a.X)};
      } else {
        // On a falling diagonal x + y is constant instead. For a = (0, 10) and p = (6, 8), x is (0
        // + 10 + 6 - 8) / 2 = 4 and y is 0 + 10 - 4 = 6.
        const std::int32_t x = static_cast<std::int32_t>((static_cast<std::int64_t>(a.X) + a.Y + p.X - p.Y) / 2);
        foot = {x, static_cast<std::int32_t>(static_cast<std::int64_t>(a.X) + a.Y - x)};
      }
      offer(foot);
    }
  if (found) point = best;
}

}  // namespace board
