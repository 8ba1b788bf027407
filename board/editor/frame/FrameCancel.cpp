// Ending the running tool: the right click, Escape and the Cancel item. For most
// tools this only takes the rubber image away; for some it is the tool's natural
// end (a polygon is closed, a drawn line becomes free lines and arcs, a via on a
// net is hooked to the nearest pad).
#include <cmath>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr TColorValue kCancelRed = RGB(255, 0, 0);
constexpr const char* kDiscardOutlineQuestion =
    "The board outline being drawn has too few corners to close.\n"
    "Discard it? Choose No to go on drawing it.";
constexpr const char* kDiscardPourQuestion =
    "The pour outline being drawn has too few corners to close.\n"
    "Discard it? Choose No to go on drawing it.";
constexpr TColorValue kRouteGreen = 0x8000;

// Two edges of the closed polygon cross (edges that share a vertex aside); the
// moving vertex counts, and the closing edge runs from it back to the first.
bool HasSelfCrossing(const TPCBPolygon& polygon) {
  const std::int32_t n = polygon.GetPointCount();
  // A triangle has no two edges without a shared vertex, so nothing can cross below four points.
  if (n < 4) return false;
  const std::vector<TPoint>& p = polygon.GetPoints();
  // The index wraps round, which makes edge n - 1 run from the last point back to point 0.
  const auto at = [&p, n](std::int32_t i) { return p[static_cast<std::size_t>(i % n)]; };
  // Starting j at i + 2 skips the next edge, which shares a vertex, and tests each pair once. With
  // four points, the pairs tested are edges 0 and 2, then 1 and 3; edges 0 and 3 meet at point 0
  // and are skipped.
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing vertex
      const TPoint a = at(i), b = at(i + 1), c = at(j), d = at(j + 1);
      if (IsIntersectExcludeOnLine(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y) != 0) return true;
    }
  return false;
}

}  // namespace

// Calling this without a builder does nothing. The areas are refreshed before ClearAndFree, while
// the builder still holds the lines that show which parts of the window to put back.
void TImgBrevanFrame::CancelOutlineTool() {
  if (OutlineBuilder == nullptr) return;
  // The legs were drawn on the window alone: the back image puts their areas back.
  OutlineBuilder->RefreshScreenArea(CanvasHeight());
  if (OutlineLeg1 != nullptr) OutlineLeg1->RefreshScreenArea(CanvasHeight());
  if (OutlineLeg2 != nullptr) OutlineLeg2->RefreshScreenArea(CanvasHeight());
  OutlineBuilder->ClearAndFree();
}

// Returns true when the tool may end and false when the drawing goes on. Two or more lines are
// closed into an outline, a single line is dropped only after the user agrees, and with no line
// there is nothing to ask about.
bool TImgBrevanFrame::EndOutlineDrawing() {
  if (FirstPointTaken == 1 && OutlineBuilder != nullptr) {
    // The outline closes over the corners clicked: the leg under the pointer
    // is not taken.
    if (OutlineBuilder->GetLineCount() >= 2) {
      LegEnd = LegStart;
      if (PlaceTool == PlacePourOutline) {
        // The pour's close is judged at its last corner, not at the pointer.
        const TPoint pointer = CursorPoint;
        // ClosePourOutline works from CursorPoint, so the last corner is lent to it for the call
        // and the real pointer position put back afterwards.
        CursorPoint = LegStart;
        ClosePourOutline();
        CursorPoint = pointer;
      } else {
        CloseBoardOutline();
      }
      // A close refused (a leg crossing the outline, said in a message) keeps
      // the drawing and the tool.
      if (FirstPointTaken == 1) return false;
      CancelOutlineTool();
      return true;
    }
    // Exactly one line is left at this point, as two or more were dealt with above. Answering
    // anything but Yes returns with FirstPointTaken still 1, so the drawing can continue.
    if (OutlineBuilder->GetLineCount() > 0 &&
        platform::ConfirmYesNo(PlaceTool == PlacePourOutline ? kDiscardPourQuestion : kDiscardOutlineQuestion) !=
            platform::MsgResult::Yes)
      return false;
  }
  FirstPointTaken = 0;
  CancelOutlineTool();
  return true;
}

// Works in two stages: the placing tool is ended first, then the pick mode, if there is one. An
// outline the user keeps, or a polygon that crosses itself, holds back the second stage and the
// final clearing of PlaceTool.
void TImgBrevanFrame::CancelCurrentTool() {
  GrabHandle = 0;
  bool keepTool = false;
  const auto eraseCursor = [this] {
    if (Cursor) Cursor->Erase();
  };
  const auto arrow = [this] { SetCanvasCursor(kCursorArrow); };
  // Remembered now because most cases below set PlaceTool to 0, while the second stage still has
  // to know whether a placing tool was running at the start.
  const bool placing = PlaceTool != 0;
  if (placing) {
    // Only the low seven bits choose the case: a value of 0x85 would go to the same case as 0x05.
    switch (PlaceTool & 0x7F) {
      case PlaceArc:
      case PlaceFullCircle:
        FirstPointTaken = SecondPointTaken = ThirdPointTaken = FourthPointTaken = 0;
        eraseCursor();
        if (NewArc) RestoreArea(NewArc->GetBox());
        arrow();
        PlaceTool = 0;
        break;
      case PlaceLine:
        FirstPointTaken = 0;
        eraseCursor();
        // The line tool draws through the route module, so its segments are turned into lines and
        // arcs here; the same call then resets the route.
        ConvertRouteToPrimitives();
        arrow();
        PlaceTool = 0;
        break;
      case PlaceFill:
      case PlaceSolidCircle:
        FirstPointTaken = 0;
        eraseCursor();
        if (PlaceTool == PlaceFill && NewFill) RestoreArea(NewFill->GetBox());
        if (PlaceTool == PlaceSolidCircle && NewSolidCircle) RestoreArea(NewSolidCircle->GetBox());
        arrow();
        PlaceTool = 0;
        break;
      case PlacePolygon:
        // Sets PlaceTool to 0 itself when the polygon closes. On a crossing it leaves the tool
        // active and sets PolygonCrossed, which the tests further down respect.
        ClosePolygonTool();
        break;
      case PlaceText:
        if (NewText) RestoreArea(NewText->GetBox());
        eraseCursor();
        arrow();
        PlaceTool = 0;
        break;
      case PlacePad:
        PlaceTool = 0;
        eraseCursor();
        if (NewPad) NewPad->RepaintFromBuffer(CanvasHeight());
        arrow();
        ResetFilterAll();
        break;
      case PlaceVia:
        FinishViaPlacement(1);
        break;
      case PlaceConnection:
        CancelConnectionTool();
        break;
      case RouteManual:
      case RouteDynamic:
      case RouteWithTrackMenu:
        // A route under way is ended by its own popup's Cancel.
        if (FirstPointTaken == 0) EndRoutingTool();
        break;
      case TPlaceTool::PlaceComponent:
        if (NewComponent) NewComponent->RefreshScreenArea(CanvasHeight());
        DropUnplacedFootprint();
        eraseCursor();
        arrow();
        PlaceTool = 0;
        break;
      case PlacePourOutline:
      case PlaceBoardOutline:
        if (!EndOutlineDrawing()) {
          // PlaceTool keeps its value here, and keepTool makes sure that neither the pick mode
          // stage nor the last block of this method ends the tool after all.
          keepTool = true;
          break;
        }
        PlaceTool = 0;
        eraseCursor();
        arrow();
        break;
      case PlaceBoardOutlineCut:
      case PlaceSplitPlane:
        PlaceTool = 0;
        FirstPointTaken = 0;
        // These two tools drop their lines without a question, unlike the board and pour outlines
        // above, which go through EndOutlineDrawing.
        CancelOutlineTool();
        RemovePopupShortcuts();
        eraseCursor();
        arrow();
        break;
      case MeasureDistance:
        if (RubberFly) {
          // The box is fetched before the flags and colour change, so the area put back is the one
          // the line was last shown in.
          TRect box{0, 0, 0, 0};
          RubberFly->GetBox(1, box);
          RestoreArea(box);
        }
        eraseCursor();
        arrow();
        PlaceTool = 0;
        FirstPointTaken = SecondPointTaken = 0;
        if (RubberFly) {
          RubberFly->SetSelected(0);
          const TColorValue area = Database->GetSystemColor().GetBoardAreaColor();
          // Drawing the line in the board area colour on both the back buffer and the window
          // paints it out, so a later repaint from the buffer does not bring it back.
          RubberFly->Draw(area, 1, kOnBackBuffer, 1);
          RubberFly->Draw(area, 1, kOnWindow, 1);
        }
        break;
      case PlaceLeaderDimension:
        eraseCursor();
        FinishLeaderDimension();
        arrow();
        Database->GetFilter().SetDimensionEn(1);
        break;
      case PlaceDatumDimension:
        RefreshPlacingDimension();
        StepBackDatumDimension();
        eraseCursor();
        if (PlacingDatum != nullptr && PlacingDatum->GetPointCount() > 1 && FourthPointTaken == 1) {
          if (Cursor) Cursor->Draw(&WindowCanvas(), View.get());
          PlacingDatum->Draw(kOnWindow, 0);
        }
        break;
      case PlaceBaselineDimension:
        FinishBaselineDimension();
        eraseCursor();
        RefreshPlacingDimension();
        arrow();
        PlaceTool = 0;
        Database->GetFilter().SetDimensionEn(1);
        break;
      default:
        // Each kind resets just the points it collects: a coordinate dimension leaves
        // FirstPointTaken alone, four kinds also reset the second point, and the angular one the
        // third and fourth as well. A tool that is not a dimension gets its PlaceTool cleared at
        // the end of the method.
        if (IsDimensionTool(PlaceTool)) {
          if (PlaceTool != PlaceCoordinateDimension) FirstPointTaken = 0;
          if (PlaceTool == PlaceLinearDimension || PlaceTool == PlaceRadialDimension ||
              PlaceTool == PlaceRadialDiameterDimension || PlaceTool == PlaceAngularDimension)
            SecondPointTaken = 0;
          if (PlaceTool == PlaceAngularDimension) ThirdPointTaken = FourthPointTaken = 0;
          eraseCursor();
          RefreshPlacingDimension();
          arrow();
          PlaceTool = 0;
          Database->GetFilter().SetDimensionEn(1);
        }
        break;
    }
    ResetFilterAll();
  }
  // A pick mode the placing tool was started over ends with it.
  if (!placing || (EditTool != 0 && PolygonCrossed != 1 && !keepTool)) {
    switch (EditTool) {
      case PasteFloating:
        RedrawBoard(1);
        eraseCursor();
        arrow();
        MoveBox->Clear();
        break;
      case SplitTrack:
        RestoreSplit();
        eraseCursor();
        arrow();
        break;
      case StretchTrack:
        CancelStretch();
        eraseCursor();
        arrow();
        break;
      case ZoomArea:
      case SelectInsideArea:
      case SelectOutsideArea:
      case DeselectInsideArea:
      case DeselectOutsideArea:
      case CombineBoardPick:
      case ModuleCopyPick:
        // The rectangle exists only while an area is being dragged, so its part of the window is
        // refreshed before the object is freed. Cancelled before the first press, the mode skips
        // this and simply ends.
        if (AreaPickActive == 1 && AreaRect) {
          AreaRect->RefreshScreenArea(CanvasHeight(), 0, 0, 0, 0);
          AreaRect.reset();
          AreaPickActive = 0;
        }
        // Has to come before EditTool is cleared, as the test reads it.
        if (EditTool == ModuleCopyPick && ClipboardDatabase != nullptr) ClipboardDatabase->FreeObjects();
        EditTool = 0;
        arrow();
        eraseCursor();
        break;
      case FlipComponentPick:
        SelectDatabase->ClearSelectedComponents();
        RemovePopupShortcuts();
        eraseCursor();
        arrow();
        ResetFilterAll();
        break;
      case ShowNetPick:
      case ShowComponentNetsPick:
      case HideNetPick:
      case HideComponentNetsPick:
      case UnrouteNetPick:
      case UnrouteConnectionPick:
      case UnrouteComponentPick:
        RemovePopupShortcuts();
        eraseCursor();
        arrow();
        break;
      case RotateComponentPick:
      case RotateAboutPointPick:
        eraseCursor();
        arrow();
        ResetFilterAll();
        InstallPopupShortcuts();
        break;
      case MoveSelection:
        CancelMoveSelection();
        EditTool = 0;
        // The selected flags are cleared while the lists still name the objects; after ClearLists
        // there would be nothing left to walk through.
        SelectDatabase->SetSelectionState(0, nullptr);
        SelectDatabase->ClearLists(1);
        arrow();
        eraseCursor();
        break;
      case SpinSelection:
        EndMoveOrSpin(1);
        arrow();
        eraseCursor();
        InstallPopupShortcuts();
        break;
      case CombineBoardArray:
      case PasteArrayFloating:
        // The outline that followed the mouse leaves the window.
        if (ArrayOutline) RestoreArea(ArrayOutline->GetUpdatedBox());
        // Both array modes share this case, and only EditTool tells them apart, so the test stands
        // before the reset.
        if (EditTool == CombineBoardArray) DropCombineAreaMarker();
        EditTool = 0;
        eraseCursor();
        arrow();
        break;
      default:
        // The pick modes without their own end.
        eraseCursor();
        arrow();
        break;
    }
    // Cases that have already set EditTool to 0 skip this block, and with it the filter reset. The
    // others rely on it to leave their mode.
    if (EditTool != 0) {
      EditTool = 0;
      ResetFilterAll();
    }
  }
  if (PolygonCrossed != 1 && !keepTool) {
    PlaceTool = 0;
    arrow();
  }
}

// Lets a caller ask for the running tool to end and learn whether it did. False means something is
// still active, for example an outline the user chose to go on drawing or a polygon that crosses
// itself.
bool TImgBrevanFrame::EndToolUnderWay() {
  if (PlaceTool != 0 || EditTool != 0) CancelCurrentTool();
  return PlaceTool == 0 && EditTool == 0;
}

// Lets go of the selection and the pick mode; PlaceTool is not touched, so a placing tool is not
// ended here.
void TImgBrevanFrame::Cancel2Click() {
  // A handle held on the selected object lets go of it: the object goes back to
  // where the press found it, and the release that follows commits nothing.
  if (SelectDatabase->GetObjectCount() > 0 && GrabHandle != 0) {
    CancelHandleDrag();
    GrabHandle = 0;
  } else if (EditTool == 0 && DragMoving == 1 && MoveBox) {
    // Clearing the angle and the offset drops the pending move or turn, so nothing remains to be
    // applied to the objects.
    SpinAngle = 0.0;
    MoveOffset = {0, 0};
  }
  RemovePopupShortcuts();
  if (Cursor) Cursor->Erase();
  SetCanvasCursor(kCursorArrow);
  EditTool = 0;
  // The held objects lose their selected flags before the lists forget them;
  // the board is then drawn afresh, as the drawing of each object in turn
  // leaves traces of the selection colour where objects overlap.
  const bool heldAny = SelectDatabase->GetObjectCount() > 0;
  SelectDatabase->SetSelectionState(0, Database->GetNetSystem().AllNets());
  SelectDatabase->ClearLists(1);
  ResetFilterAll();
  if (MoveBox) MoveBox->Clear();
  if (heldAny) RedrawBoard(1);
}

void TImgBrevanFrame::ClosePolygonTool() {
  // Without a polygon this returns at once and leaves PlaceTool and PolygonCrossed as they are.
  if (NewPolygon == nullptr) return;
  if (HasSelfCrossing(*NewPolygon)) {
    platform::ShowMessage("Sorry! Have Cross Point");
    // Tells CancelCurrentTool not to clear PlaceTool, so the user can go on with the polygon. The
    // shape is redrawn in red on the window alone, and the flag goes back to 0 here once a later
    // close succeeds.
    PolygonCrossed = 1;
    RestoreArea(NewPolygon->GetBox());
    if (Cursor) Cursor->Erase();
    TShapeDrawArgs args;
    args.CanvasSel = kOnWindow;
    args.Force = 1;
    args.UseAlt = 1;
    args.AltColour = kCancelRed;
    NewPolygon->Draw(args);
    return;
  }
  RestoreArea(NewPolygon->GetBox());
  FinishPolygon();
  SetCanvasCursor(kCursorArrow);
  PlaceTool = 0;
  PolygonCrossed = 0;
}

// ---- the line tool's end ----

namespace {

// A line or arc of a drawn route joins the board: on a copper layer its net
// (connected to the net's nearest pad unless it is "No Net"), else the free
// primitives, recorded with the route's group.
template <class Shape, class AddToNet, class AddFree, class LastId>
void AddShapeFromRoute(TImgBrevanFrame& f, Shape* shape, std::int32_t group, AddToNet addToNet, AddFree addFree,
                       LastId lastId, void (TCommandManger::*freeRecord)(const Shape*, std::int32_t),
                       void (TCommandManger::*netRecord)(const Shape*, std::int32_t)) {
  // The caller passes in how to add and record its kind of shape, so lines and arcs share these
  // steps. A copper shape whose net cannot be found is dropped: it is neither added nor recorded.
  TCommandManger& log = *f.UndoLog;
  if (shape->IsOnCopperLayer()) {
    TSingleNet* net = f.Database->FindNetById(shape->GetNetID());
    if (net == nullptr) return;
    // Comparing the net's last track ID before and after the add shows whether it created a track.
    // If it was 7 and is now 8, track 8 is new: the shape is recorded with 2 and the track gets
    // its own record. If it is still 7, the shape is recorded with 1.
    const std::int32_t trackBefore = net->GetLastTrackID();
    Shape* added = addToNet(*net, shape);
    // Net ID 0 takes the path below and is recorded with the route's group, as free primitives
    // are.
    if (net->GetNetID() != 0) {
      TTrack* track = net->GetLastTrackID() != trackBefore ? net->FindTrackByID(net->GetLastTrackID()) : nullptr;
      (log.*netRecord)(added, track != nullptr ? 2 : 1);
      if (track != nullptr) {
        log.RecordTrackAdded(track, 2);
        track->Draw(1, 0, 0, kOnBackBuffer, 0, 0, 0);
      }
      return;
    }
    (log.*netRecord)(added, group);
    return;
  }
  addFree(shape);
  // The shape takes over the ID the board gave to the one just added, so that the undo record
  // names the right primitive.
  shape->SetId(lastId());
  (log.*freeRecord)(shape, group);
  TShapeDrawArgs args;
  args.CanvasSel = kOnBackBuffer;
  args.Force = 1;
  args.UseAlt = 1;
  args.AltColour = kCancelRed;
  shape->Draw(args);
}

}  // namespace

void TImgBrevanFrame::AddLineFromRoute(TPCBLine* line, std::int32_t group) {
  if (line == nullptr) return;
  // The ends and width were set one by one, so the outline is brought up to date before the line
  // joins the board.
  line->UpdateOutline();
  TBrevanDatabase& db = *Database;
  AddShapeFromRoute(
      *this, line, group, [](TSingleNet& net, TPCBLine* l) { return net.AddLine(l, 1); },
      [&db](TPCBLine* l) { db.AddLine(l); }, [&db] { return db.GetLastAddedLineId(); },
      &TCommandManger::RecordLineAdded, &TCommandManger::RecordNetLineAdded);
}

void TImgBrevanFrame::AddArcFromRoute(TPCBArc* arc, std::int32_t group) {
  if (arc == nullptr) return;
  arc->UpdateBox();
  TBrevanDatabase& db = *Database;
  AddShapeFromRoute(
      *this, arc, group, [](TSingleNet& net, TPCBArc* a) { return net.AddArc(a, 1); },
      [&db](TPCBArc* a) { db.AddArc(a); }, [&db] { return db.GetLastAddedArcId(); },
      &TCommandManger::RecordArcAdded, &TCommandManger::RecordNetArcAdded);
}

void TImgBrevanFrame::ConvertRouteToPrimitives() {
  TTrack* track = RouteModule ? RouteModule->GetTrack() : nullptr;
  if (track != nullptr) {
    const std::int32_t a = track->GetSegCount();
    const std::int32_t n = track->GetFigCount();
    // Conversion needs a route with one more figure than it has segments. With 3 segments and 4
    // figures, the sequence numbers 1 to 3 are fetched; with any other ratio nothing is converted,
    // though the route is still reset below.
    if (n > 1 && n == a + 1) {
      // One line and one arc are refilled for each segment, so every field used has to be set
      // again on each pass. The add calls must not hold on to these addresses, as both objects end
      // with this block.
      TPCBLine line;
      TPCBArc arc;
      for (std::int32_t b = 1; b <= n - 1; ++b) {
        TTrackSeg* s = track->FindSegBySeqNo(b);
        if (s == nullptr) continue;
        s->Draw(kRouteGreen, 1, kOnWindow, 1, 0);
        s->Draw(kRouteGreen, 1, kOnBackBuffer, 1, 0);
        if (s->GetIsArc() == 1) {
          TPoint start = s->GetStartPoint();
          TPoint end = s->GetEndPoint();
          // An arc with direction 1 has its ends exchanged, so the start and end angles below
          // always describe the same sweep direction.
          if (s->GetArcDirection() == 1) std::swap(start, end);
          const TPoint c = s->GetArcCenter();
          arc.SetCenter(c);
          arc.SetRadius(s->GetRadius());
          arc.SetWidth(s->GetWidth());
          arc.SetLayer(s->GetLayer());
          arc.SetNetID(s->GetNetID());
          // Angles are stored as whole numbers in ten-thousandths: a result of 90.0 from GetAngle
          // is kept as 900000.
          arc.SetStartAngle(platform::RoundToInt(GetAngle(c.X, c.Y, start.X, start.Y) * 10000.0));
          arc.SetEndAngle(platform::RoundToInt(GetAngle(c.X, c.Y, end.X, end.Y) * 10000.0));
          AddArcFromRoute(&arc, a);
        } else {
          line.SetStartPoint(s->GetStartPoint());
          line.SetEndPoint(s->GetEndPoint());
          line.SetWidth(s->GetWidth());
          line.SetLayer(s->GetLayer());
          line.SetNetID(s->GetNetID());
          AddLineFromRoute(&line, a);
        }
      }
    }
  }
  if (RouteModule) RouteModule->ResetRoute();
}

// ---- the via tool's end ----

namespace {

// The net's pad nearest the point other than `except`; nil when there is none.
TElecPad* NearestPadBut(const TSingleNet& net, TPoint p, const TElecPad* except) {
  // Takes the first usable pad whatever its distance, then replaces it only with a strictly nearer
  // one, so of two equally near pads the earlier in the net wins.
  TElecPad* best = nullptr;
  double bestDistance = 0.0;
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
    TElecPad* pad = net.GetPad(i);
    if (pad == nullptr || pad == except) continue;
    // The coordinates are converted to double before the subtraction, so a large distance cannot
    // overflow an integer.
    const double d = std::hypot(static_cast<double>(pad->GetPosition().X) - p.X,
                                static_cast<double>(pad->GetPosition().Y) - p.Y);
    if (best == nullptr || d < bestDistance) {
      best = pad;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

void TImgBrevanFrame::RecordViaTrack(TSingleNet* net) {
  if (net == nullptr || ViaTrack == nullptr) return;
  // The net is given a copy, so ViaTrack stays with the caller, which deletes it afterwards.
  TTrack* added = net->AddTrackCopy(ViaTrack, 1);
  UndoLog->RecordTrackAdded(added, 1);
  // Goes through the whole undo log, not just the record made above. Each track is looked up again
  // in the net by its ID, so one the net no longer has is skipped; those found lose their
  // selection and are redrawn on both canvases.
  for (std::int32_t i = 0; i < UndoLog->GetCommandCount(); ++i) {
    const TR_Command* command = UndoLog->GetCommand(i);
    if (command == nullptr || command->GetOperationCode() != 41 || command->GetTrack() == nullptr) continue;
    TTrack* recorded = net->FindTrackByID(command->GetTrack()->GetTrackID());
    if (recorded == nullptr) continue;
    recorded->SetSelected(0);
    recorded->Draw(1, kCancelRed, 1, kOnWindow, 0, 0, 0);
    recorded->Draw(1, kCancelRed, 1, kOnBackBuffer, 0, 0, 0);
  }
}

// Hooks the last via to the nearest pad, adds the track to its net and frees the working copy. If
// the net, the via or a pad is not found, the track is discarded without being added. An endTool
// other than 1 leaves the via tool active.
void TImgBrevanFrame::FinishViaPlacement(std::uint8_t endTool) {
  if (ViaTrack != nullptr) {
    TSingleNet* net = Database->FindNetById(ViaTrack->GetNetID());
    TElecVia* via = ViaTrack->GetViaCount() > 0 ? ViaTrack->GetVia(ViaTrack->GetViaCount() - 1) : nullptr;
    if (net != nullptr && via != nullptr) {
      // The start pad is left out, since the track would otherwise tend to be led straight back to
      // where it began.
      TElecPad* pad = NearestPadBut(*net, via->GetPosition(), ViaTrack->GetStartPad());
      if (pad != nullptr) {
        ViaTrack->SetEndPad(pad);
        ViaTrack->SetEndPoint(pad->GetPosition());
        TSigFly fly;
        fly.SetStartPoint(via->GetPosition());
        fly.SetEndPoint(pad->GetPosition());
        fly.SetTrackID(ViaTrack->GetTrackID());
        fly.SetNetID(ViaTrack->GetNetID());
        // Numbers the fly line after the existing figures: with 2 figures in the track it becomes
        // number 3.
        fly.SetSeqNo(ViaTrack->GetFigCount() + 1);
        ViaTrack->InsertFly(&fly);
        RecordViaTrack(net);
      }
    }
    // Repainted before the delete, while the track can still tell which area it covers. The
    // pointer is then cleared, so a second call finds no track and skips this part.
    ViaTrack->RepaintFromBuffer(CanvasHeight());
    delete ViaTrack;
    ViaTrack = nullptr;
  }
  if (endTool == 1) {
    PlaceTool = 0;
    if (Cursor) Cursor->Erase();
    if (CurrentVia) CurrentVia->RefreshScreenArea(CanvasHeight());
    SetCanvasCursor(kCursorArrow);
    ResetFilterAll();
  }
}

// ---- the split tool's cancel ----
// The split tool owns the pieces and saved copies it lists; this only puts the
// segments back as they were and forgets the list.

void TImgBrevanFrame::RestoreSplit() {
  // Gives null for a position beyond the list, and restore ignores null, so a list shorter than
  // its SplitKind suggests is handled without reading past its end.
  const auto at = [this](std::size_t i) { return i < SplitSegments.size() ? SplitSegments[i] : nullptr; };
  const auto restore = [this](TTrackSeg* seg, TTrackSeg* saved) {
    if (seg == nullptr || saved == nullptr) return;
    // The saved state is copied into the existing segment instead of replacing the object, so
    // pointers to the segment elsewhere stay valid.
    seg->Assign(saved);
    seg->SetSelected(0);
    seg->Draw(0, 0, kOnBackBuffer, 1, 0);
    seg->RepaintFromBuffer(CanvasHeight());
  };
  if (!SplitSegments.empty()) {
    // SplitKind decides what each position means. For 3, entries 0 to 2 are repainted and entry 3
    // is the saved copy of entry 2. For 4 and 5, entries 0 to 3 are repainted, with entry 4 saved
    // for entry 0 and entry 5 for entry 3.
    if (SplitKind == 3) {
      for (std::size_t i = 0; i < 3; ++i)
        if (at(i)) at(i)->RepaintFromBuffer(CanvasHeight());
      restore(at(2), at(3));
    } else if (SplitKind == 4 || SplitKind == 5) {
      for (std::size_t i = 0; i < 4; ++i)
        if (at(i)) at(i)->RepaintFromBuffer(CanvasHeight());
      restore(at(0), at(4));
      restore(at(3), at(5));
    }
    SplitSegments.clear();
    SelectDatabase->ClearLists(0);
    SelectionLifted = 0;
  }
  // Cleared even when the list was empty, so no old kind is left for the next split.
  SplitKind = 0;
}

}  // namespace board
