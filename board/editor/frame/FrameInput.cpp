// Canvas input of the board frame: the three mouse handlers, the cursor point
// and its snapping, the move steps by EditTool, the start of a pan, and the
// layer checks the placement tools run before they start.
#include <QPlainTextEdit>
#include <QTimer>

#include "board/editor/frame/CursorSnap.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

bool HasCopper(const TTrack& t) { return t.GetSegCount() > 0 || t.GetViaCount() > 0; }

// The remove-connection click meets every connection under the cursor, the
// flying lines of other nets included: a net's flying lines run from one pad
// to each of the others and overlap along a row of pads, so a click on a track
// that crosses such a row meets several of them. Once the click met copper,
// the connections it met by their flying lines alone are let go (their pads
// would leave their net for "No Net").
void KeepConnectionsOfCopperPicked(TBrevanSelection& sel) {
  bool copper = false;
  for (std::int32_t i = 0; i < sel.GetSelectedTrackCount() && !copper; ++i)
    copper = HasCopper(*sel.GetSelectedTrack(i));
  if (!copper) return;
  for (std::int32_t i = sel.GetSelectedTrackCount() - 1; i >= 0; --i) {
    TTrack* t = sel.GetSelectedTrack(i);
    if (HasCopper(*t)) continue;
    t->SetSelected(0);
    for (std::int32_t k = 0; k < t->GetFlyCount(); ++k) t->GetFly(k)->SetSelected(0);
    sel.DeleteSelectedTrack(i);
  }
  for (std::int32_t i = sel.GetSelectedSigFlyCount() - 1; i >= 0; --i)
    if (sel.GetSelectedSigFly(i)->GetSelected() == 0) sel.DeleteSelectedSigFly(i);
}

constexpr std::int32_t kCursorDrag = -12;
constexpr std::uint8_t kPlaneLayerType = 4;

bool IsAreaPick(std::uint8_t tool) {
  return tool == ZoomArea || tool == SelectInsideArea || tool == SelectOutsideArea ||
         tool == DeselectInsideArea || tool == DeselectOutsideArea || tool == CombineBoardPick;
}

// The pick tools whose move step only erases the cross-hair before it is drawn again.
bool IsCrossHairPick(std::uint8_t tool) {
  return tool == PickCopyReference || tool == PasteArrayPick || tool == DeletePick || tool == ChangePick ||
         tool == RotateComponentPick || tool == FlipComponentPick ||
         (tool >= ShowNetPick && tool <= HideComponentNetsPick) || tool == RemoveConnectionPick ||
         (tool >= UnrouteNetPick && tool <= UnrouteComponentPick) || tool == SetOriginPick ||
         tool == RotateAboutPointPick;
}

// One axis of the spin's cursor: toward `centre` onto the grid of `step`, as the
// board grid snaps toward the board origin.
std::int32_t SpinGridAxis(std::int32_t value, std::int32_t centre, std::int32_t step) {
  if (step <= 0) return value;
  const std::int64_t offset = std::int64_t{value} - centre;
  return static_cast<std::int32_t>(centre + step * (offset / step));
}

}  // namespace

void TImgBrevanFrame::imgSchPCBFrameMouseDown(TMouseButton button, std::uint16_t shift, std::int32_t x,
                                              std::int32_t y) {
  if (DocumentReady != 1 || EditEnabled != 1) return;
  HandlingPress = true;
  // Every press ends the wait for a second left press of the press before it;
  // an idle plain press starts it again. Left running, it would list what a
  // Shift+click added to the selection as if one click had picked it all.
  if (TimerofDbClick) TimerofDbClick->stop();
  if (Main.MainMaskComboBoxExit) Main.MainMaskComboBoxExit();
  PressFromSettled = false;
  PressSelectionBoxes.clear();
  DragSelectActive = 0;
  if (DragSelectRect) {
    DragSelectRect->SetCorner({0, 0}, 1);
    DragSelectRect->SetSecondCorner({0, 0});
    DragSelectRect->UpdateOutline();
  }
  switch (button) {
    case mbLeft:
      if (EditTool == ZoomArea) {
        ZoomWindowClick();
      } else if ((shift & ssShift) == 0) {
        // The click of a placement tool belongs to the tool; without one, the
        // click step of the running edit.
        if (PlaceTool != 0)
          PlaceToolClick((shift & ssDouble) != 0);
        else
          EditToolClick(shift, x, y);
      } else if (EditTool == EditNone) {
        DragMoving = 1;
        // A Shift press adds to the selection: no click's pick for the list's
        // Escape to undo.
        SelectionBeforePickBoard = nullptr;
        PickAtCursor(0, 0);
      } else if (EditTool == SelectInsideArea) {
        PickArea(1, 1);
      } else if (EditTool == SelectOutsideArea) {
        PickArea(0, 1);
      }
      break;
    case mbRight:
      if (FrameScrolling == 0) {
        LiftOnDrag = 1;
        ChoosePopupMenu();
        CancelCurrentTool();
      }
      StartPan();
      break;
    case mbMiddle:
      StartPan();
      break;
  }
  // What the press picked, dropped or pasted decides what Copy, Cut, Delete
  // and Paste can do now.
  UpdateEditCommands();
  ClearBrowserSelection();
  HandlingPress = false;
  UpdateHoverText();
}

void TImgBrevanFrame::StartPan() {
  // Placement and pick tools hide the pointer and draw the cross-hair: no pan then.
  if (GetCanvasCursor() == kCursorNone) return;
  SetCanvasCursor(kCursorDrag);
  if (PanAnchorSet == 0) {
    PanAnchor = CursorPoint;
    PanAnchorSet = 1;
  }
  if (PanActive == 1) {
    if (sbLeftRight.Enabled != 0 || sbUpDown.Enabled != 0) RenderPanBufferIfNeeded();
  } else if (sbLeftRight.Enabled != 0 || sbUpDown.Enabled != 0) {
    UpdatePanArea();
    RenderPanBuffer();
    PanActive = 1;
  }
}

void TImgBrevanFrame::imgSchPCBFrameMouseMove(std::uint16_t shift, std::int32_t x, std::int32_t y) {
  if (DocumentReady != 1 || EditEnabled != 1 || MoveFollowBusy != 0) return;
  if (EditTool == MoveSelection && TextMemo && TextMemo->isVisible()) TextMemo->hide();
  const bool hidden = GetCanvasCursor() == kCursorNone;
  UpdateCursorPoint(x, y);
  if (PlaceTool != 0)
    PlaceToolMove();
  else
    EditToolMove(shift);
  if ((shift & (ssRight | ssMiddle)) != 0 && PlaceTool == 0 && EditTool == 0 &&
      (sbLeftRight.Enabled != 0 || sbUpDown.Enabled != 0))
    PanStep();
  if (PlaceTool != 0) ToolMoved = 1;
  if (GetCanvasCursor() == kCursorNone && Cursor) {
    // A step that hid the pointer (a drag that lifted the selection) found the
    // cross-hair where it was last placed, if ever: it is drawn at the pointer.
    if (!hidden) PlaceCrossAtCursorPoint();
    Cursor->Draw(&WindowCanvas(), View.get());
  }
}

void TImgBrevanFrame::imgSchPCBFrameMouseLeave() {
  if (DocumentReady != 1 || EditEnabled != 1 || MoveFollowBusy != 0 || !Cursor) return;
  if (GetCanvasCursor() != kCursorNone) return;
  // The tool's move step at the cursor point where it stands: it takes the
  // cross-hair off and draws again what follows the pointer (the legs of a
  // route, a part being placed, a held block) that the erase of the cross-hair
  // cut into; the cross-hair is not drawn after it, as a move would.
  if (PlaceTool != 0)
    PlaceToolMove();
  else
    EditToolMove(0);
}

void TImgBrevanFrame::imgSchPCBFrameMouseUp(TMouseButton button, std::uint16_t /*shift*/, std::int32_t /*x*/,
                                            std::int32_t /*y*/) {
  if (DocumentReady != 1 || EditEnabled != 1) return;
  if (button == mbLeft && EditTool == EditNone && PressOnSelection == 1) {
    KeepSelectionBeforePick();
    PickAtCursor(0, 1);
    PressFromSettled = false;
    if (SelectDatabase->GetObjectCount() > 1) ChooseAmongClickPicked();
    PressOnSelection = 0;
  }
  if ((button == mbRight || button == mbMiddle) && PanActive == 1) {
    PanActive = 0;
    const bool scrolled = FrameScrolling == 1;
    if (scrolled) {
      // The view scrolled: no popup at this release.
      CanvasPopup = nullptr;
      FrameScrolling = 0;
    }
    if (scrolled) {
      // The pan showed pieces of the pan buffer, drawn over a wider view (its
      // grid, texts and pours as that view has them): the view it came to is
      // drawn as itself.
      RedrawBoard(1);
    } else {
      // The window shows the picture as it was: it becomes the back image.
      const platform::CanvasRect all{0, 0, CanvasWidth(), CanvasHeight()};
      BackCanvas().CopyRect(all, WindowCanvas(), all);
    }
    SetCanvasCursor(kCursorArrow);
    PanAnchorSet = 0;
    return;
  }
  if (DragMoving == 1) {
    if (Cursor) Cursor->Erase();
    SelectDatabase->DrawSelection(0);
  }
  if (DragSelectActive == 1) EndDragSelect();
  DragMoving = 0;
  HandleDragMouseUp(button);
  if (PlaceTool == 0 && EditTool == 0) {
    SetCanvasCursor(kCursorArrow);
    MoveStarted = 0;
    if (SelectDatabase->GetObjectCount() > 1) {
      HandleDragActive = 0;
      GrabHandle = 0;
    }
  }
  DropDraggedSelection();
  ToolMoved = 0;
  UpdateEditCommands();
  LiftOnDrag = 1;
  PressPointTaken = 0;
  LockedDragAsked = 0;
  // A click or sweep from a settled window that ends between commands, with no
  // whole redraw of its own: only what it changed is drawn anew.
  if (PressFromSettled && button == mbLeft && BetweenCommands() && !WholeDrawKept) ShowReplacedSelection();
  PressFromSettled = false;
  PressSelectionBoxes.clear();
}

void TImgBrevanFrame::UpdateCursorPoint(std::int32_t x, std::int32_t y) {
  const std::int32_t wx = platform::RoundToInt(View->ToWorldX(x));
  const std::int32_t wy = platform::RoundToInt(View->ToWorldY(CanvasHeight() - y));
  std::int32_t sx = 1;
  std::int32_t sy = 1;
  if (PlaceTool != 0 || EditTool != 0 || DragMoving == 1) HeldSelectionGrid(sx, sy);
  if (PlaceTool == 0 && EditTool == SpinSelection && SelectDatabase->GetSelectedComponentCount() > 0) {
    // A spin turns the components toward the cursor: its grid is laid from the
    // first component's own point, so that the cursor straight above it reads a
    // quarter turn wherever the component stands, on the grid or off it.
    const TPoint centre = SelectDatabase->GetSelectedComponent(0)->GetPosition();
    const TPoint origin = Database->GetOrigin();
    CursorPoint = {SpinGridAxis(wx, centre.X, sx), SpinGridAxis(wy, centre.Y, sy)};
    CursorFromOrigin = {static_cast<std::int32_t>(std::int64_t{CursorPoint.X} - origin.X),
                        static_cast<std::int32_t>(std::int64_t{CursorPoint.Y} - origin.Y)};
  } else {
    SnapCursorToGrid(wx, wy, sx, sy);
  }
  if (GetCanvasCursor() == kCursorNone) {
    SnapToElectricalPoint();
    PlaceCrossAtCursorPoint();
  }
}

void TImgBrevanFrame::HeldSelectionGrid(std::int32_t& sx, std::int32_t& sy) const {
  const TPCBBoardOption& option = Database->GetBoardOption();
  const std::int32_t held = SelectDatabase->GetObjectCount();
  if (held > 0 && held == SelectDatabase->GetSelectedComponentCount()) {
    sx = option.GetComponentX();
    sy = option.GetComponentY();
  } else {
    sx = option.GetSnapX();
    sy = option.GetSnapY();
  }
}

void TImgBrevanFrame::PlaceCrossAtCursorPoint() {
  if (!Cursor) return;
  Cursor->SetPosition({static_cast<std::int32_t>(View->ToScreenX(CursorPoint.X)),
                       static_cast<std::int32_t>(CanvasHeight() - View->ToScreenY(CursorPoint.Y))});
  // The snap's octagon goes about the cross where it is now drawn.
  Cursor->SetMarkerKind(Cursor->GetMarkerKind());
}

void TImgBrevanFrame::SnapToElectricalPoint() {
  // The octagon marks a snap made at this move only: a move that snaps to
  // nothing shows none (it would stay drawn where the last snap left it).
  if (Cursor && Cursor->GetMarkerKind() != TCursorCross::kNoMarker) Cursor->SetMarkerKind(TCursorCross::kNoMarker);
  bool anyLayer = false;
  switch (PlaceTool) {
    case PlaceLine:
    case PlacePad:
    case PlaceVia:
    case PlaceConnection:
    case RouteManual:
    case RouteDynamic:
    case TPlaceTool::PlaceComponent:
    case PlacePourOutline:
    case MeasureDistance:
      break;
    case 0: {
      const bool snaps = EditTool == MoveSelection || EditTool == ChangePick || EditTool == SpinSelection ||
                         EditTool == RotateComponentPick || EditTool == FlipComponentPick ||
                         (EditTool >= ShowNetPick && EditTool <= HideComponentNetsPick) ||
                         EditTool == RemoveConnectionPick ||
                         (EditTool >= UnrouteNetPick && EditTool <= UnrouteComponentPick) ||
                         EditTool == SetOriginPick;
      if (!snaps) return;
      break;
    }
    default:
      if (!IsDimensionTool(PlaceTool)) return;
      anyLayer = true;
  }
  TPoint point = CursorPoint;
  const std::uint8_t kind = FindElectricalPoint(point, anyLayer);
  if (kind == 0) return;
  CursorPoint = point;
  if (Cursor && Cursor->GetMarkerKind() != kind) Cursor->SetMarkerKind(kind);
}

std::uint8_t TImgBrevanFrame::FindElectricalPoint(TPoint& point, bool anyLayer) const {
  const TTrack* routed = nullptr;
  if ((PlaceTool == PlaceLine || PlaceTool == RouteManual) && RouteModule) routed = RouteModule->GetTrack();
  return board::FindElectricalPoint(*Database, point, Database->GetElectricalRange(),
                                    Database->GetLayerStack().GetCurrentLayerCode(), anyLayer, routed);
}

void TImgBrevanFrame::EditToolMove(std::uint16_t shift) {
  if (MovePrepPending == 1 && DragMoving == 1) {
    DeselectLinkedDimensions();
    MovePrepPending = 0;
  }
  const auto eraseCross = [this] {
    if (Cursor) Cursor->Erase();
  };
  if (EditTool == EditNone) {
    if ((shift & ssLeft) != 0) LeftDragStep();
  } else if (IsCrossHairPick(EditTool)) {
    eraseCross();
  } else if (IsAreaPick(EditTool)) {
    TrackAreaPick();
  } else if (EditTool == PasteFloating || (EditTool == ModuleCopyPick && ClipboardDatabase != nullptr &&
                                             ClipboardDatabase->GetObjectCount() > 0)) {
    eraseCross();
    MoveOffset = {CursorPoint.X - ClipboardReference.X, CursorPoint.Y - ClipboardReference.Y};
    ClipboardReference = CursorPoint;
    FollowMoveBox();
  } else if (EditTool == ModuleCopyPick) {
    TrackAreaPick();
  } else if (EditTool == MoveSelection) {
    MoveFollowBusy = 1;
    eraseCross();
    MoveOffset = {CursorPoint.X - MoveLastPoint.X, CursorPoint.Y - MoveLastPoint.Y};
    MoveLastPoint = CursorPoint;
    FollowMoveBox();
    MoveFollowBusy = 0;
  } else if (EditTool == SplitTrack) {
    eraseCross();
    DragSplitSegments();
  } else if (EditTool == StretchTrack) {
    eraseCross();
    StretchMove();
  } else if (EditTool == SpinSelection) {
    eraseCross();
    RestoreSelectedComponentAreas();
    SpinStep();
    SelectDatabase->DrawSelection(0);
  } else if (EditTool == PasteArrayFloating || EditTool == CombineBoardArray) {
    eraseCross();
    FollowArrayOutline();
  } else {
    eraseCross();
  }
}

void TImgBrevanFrame::RestoreSelectedComponentAreas() {
  const TBrevanSelection& sel = *SelectDatabase;
  for (std::int32_t i = 0; i < sel.GetSelectedComponentCount(); ++i) {
    TRect box{0, 0, 0, 0};
    if (sel.GetSelectedComponent(i)->GetOutlineBox(0, box)) RestoreArea(box);
  }
}

void TImgBrevanFrame::EditToolClick(std::uint16_t shift, std::int32_t x, std::int32_t y) {
  TBrevanSelection& sel = *SelectDatabase;
  switch (EditTool) {
    case EditNone:
      IdleClick(shift, x, y);
      break;
    case PickCopyReference:
      ClipboardReference = CursorPoint;
      EditTool = 0;
      if (Cursor) Cursor->Erase();
      break;
    case PasteFloating:
      DropPaste();
      break;
    case PasteArrayPick:
      if (FirstPointTaken == 0) {
        LegStart = CursorPoint;
        FirstPointTaken = 1;
      } else {
        PlaceCircularArray(CursorPoint);
        EditTool = 0;
        FirstPointTaken = 0;
      }
      break;
    case MoveSelection:
      MoveSelectionClick();
      break;
    case SplitTrack:
      CommitSplitSegments();
      break;
    case StretchTrack:
      StretchFinish();
      break;
    case DeletePick:
      PickWithChooser(PickAny);
      DeleteSelection();
      break;
    case ChangePick:
      ChangeClick();
      break;
    case SpinSelection:
      if (sel.GetSelectedComponentCount() > 0) {
        FinishSpin();
      } else {
        PickWithChooser(PickComponents);
        StartSpin();
      }
      break;
    case RotateComponentPick:
      if (sel.GetSelectedComponentCount() > 0) break;
      if (PickWithChooser(PickComponents) > 0 && ConfirmLockedSelection()) {
        MoveBox->RestoreNetFlyLines();
        RotateComponentsByStep(0, 0, 0);
      }
      break;
    case FlipComponentPick:
      if (sel.GetSelectedComponentCount() > 0) break;
      PickAtCursor(0, 1);
      MoveBox->RestoreNetFlyLines();
      if (sel.GetSelectedComponentCount() > 1) ChooseAmongPicked(0);
      if (sel.GetSelectedComponentCount() > 0) FlipSelectedComponents();
      break;
    case SelectInsideArea:
      PickArea(1, 1);
      break;
    case SelectOutsideArea:
      PickArea(0, 1);
      break;
    case ShowNetPick:
    case HideNetPick:
      if (PickWithChooser(PickNets) > 0) ShowHideFlyLines(1, EditTool == ShowNetPick ? 1 : 0);
      break;
    case ShowComponentNetsPick:
    case HideComponentNetsPick:
      if (PickWithChooser(PickComponents) > 0) ShowHideFlyLines(0, EditTool == ShowComponentNetsPick ? 1 : 0);
      break;
    case DeselectInsideArea:
      PickArea(1, 0);
      break;
    case DeselectOutsideArea:
      PickArea(0, 0);
      break;
    case RemoveConnectionPick:
      PickAtCursor(0, 1);
      KeepConnectionsOfCopperPicked(sel);
      sel.DrawSelection(0);
      RemoveConnections();
      break;
    case UnrouteNetPick:
      if (PickWithChooser(PickNets) > 0) UnrouteByKind(2);
      break;
    case UnrouteConnectionPick:
      if (PickWithChooser(PickTracks) > 0) UnrouteByKind(4);
      break;
    case UnrouteComponentPick:
      if (PickWithChooser(PickComponents) > 0) UnrouteByKind(3);
      break;
    case SetOriginPick:
      SetOriginClick();
      break;
    case RotateAboutPointPick:
      RotateAboutPointClick();
      break;
    case CombineBoardPick:
      PickArea(1, 1);
      if (AreaPickActive == 0) CombineBoardSetup();
      break;
    case CombineBoardArray:
      CombineBoardArrayClick(*SelectDatabase);
      break;
    case PasteArrayFloating:
      DropArrayPaste();
      break;
    case ModuleCopyPick:
      ModuleCopyClick();
      break;
    default:
      break;
  }
}

void TImgBrevanFrame::ModuleCopyClick() {
  if (ClipboardDatabase != nullptr && ClipboardDatabase->GetObjectCount() > 0) {
    PasteDatabase(ClipboardDatabase);
    return;
  }
  PickArea(1, 1);
  if (AreaPickActive != 0 || ClipboardDatabase == nullptr) return;
  CopySelection(1);
  EditTool = ModuleCopyPick;
  GetDatabaseCentre(*ClipboardDatabase, ClipboardReference);
  UpdateEditCommands();
  SetCanvasCursor(kCursorNone);
}

void TImgBrevanFrame::IdleClick(std::uint16_t shift, std::int32_t x, std::int32_t y) {
  DragMoving = 1;
  MovePrepPending = 1;
  TBrevanSelection& sel = *SelectDatabase;
  if ((shift & ssDouble) != 0) {
    if (TimerofDbClick) TimerofDbClick->stop();
    PickAtCursor(0, 1);
    if (sel.GetObjectCount() == 1) {
      MoveBox->RestoreNetFlyLines();
      PopupMenuPropertiesClick();
      EditTool = 0;
    } else if (sel.GetObjectCount() > 1) {
      EditTool = ChangePick;
    }
  } else {
    PressPoint = CursorPoint;
    PressPointTaken = 2;
    // Where the selection lies before this click or sweep replaces it.
    PressFromSettled = WindowShowsSettledBoard() && AddSelectionArea(PressSelectionBoxes);
    if (sel.GetObjectCount() > 0 && IsPointOnSelection(PressPoint)) {
      PressOnSelection = 1;
    } else {
      KeepSelectionBeforePick();
      PickAtCursor(0, 1);
      // What a click picks is lifted out of the back image, drawn as it is
      // drawn (a contour's stroke, a text's ink), past the selection's box: its
      // release keeps the whole redraw.
      if (sel.GetObjectCount() > 0) PressFromSettled = false;
      if (sel.GetObjectCount() == 1 &&
          (sel.GetSelectedTrackSegCount() == 1 || sel.GetSelectedPourOutlineCount() == 1 ||
           sel.GetBoardSystem().GetBoardOutLine()->GetLineCount() > 0 ||
           sel.GetBoardSystem().GetOutLineCutCount() == 1 || sel.GetSelectedSplitPlaneCount() == 1))
        OutlinePickPoint = CursorPoint;
      if (sel.GetObjectCount() == 0 && DragSelectActive == 0) BeginDragSelect();
    }
    // The choice among picked objects waits on a press that picked them; a
    // press that starts a band picked nothing, whatever the band takes in.
    if (TimerofDbClick) {
      if (DragSelectActive == 1)
        TimerofDbClick->stop();
      else
        TimerofDbClick->start();
    }
  }
  const std::int32_t count = sel.GetObjectCount();
  if (count <= 1) {
    if (HandleDragActive == 1 && count == 1) {
      GrabHandle = 0;
      // Without a handle under the press the drag is off.
      StartHandleDrag(x, y);
      if (GrabHandle != 0) {
        PrepareMoveCheck();
        DetachGrabbedDimension();
      }
    } else {
      HandleDragActive = 0;
    }
  } else if (EditTool == ChangePick) {
    // A double click on overlapping objects: the one kept gets its properties.
    ChooseAmongPicked(0);
    MoveBox->RestoreNetFlyLines();
    PopupMenuPropertiesClick();
    EditTool = 0;
  }
  // A grabbed handle's drag ends with its own drawing.
  if (GrabHandle != 0) PressFromSettled = false;
}

void TImgBrevanFrame::DetachGrabbedDimension() {
  // These handles detach a measuring dimension from the arc or circle it measures.
  TBrevanSelection& sel = *SelectDatabase;
  if (GrabHandle == 38 && sel.GetRadialCount() == 1) {
    sel.GetRadial(0)->SetArc(nullptr);
    sel.GetRadial(0)->SetCircle(nullptr);
  } else if (GrabHandle == 43 && sel.GetRadialDiameterCount() == 1) {
    sel.GetRadialDiameter(0)->SetArc(nullptr);
    sel.GetRadialDiameter(0)->SetCircle(nullptr);
  } else if (GrabHandle == 41 && sel.GetLinearDiameterCount() == 1) {
    sel.GetLinearDiameter(0)->SetArc(nullptr);
    sel.GetLinearDiameter(0)->SetCircle(nullptr);
  }
}

void TImgBrevanFrame::LeftDragStep() {
  if (PressPointTaken != 1) {
    // A plain press set the point pressed on: a lifted selection is measured
    // from it (a block keeps the part pressed on under the pointer), on the
    // grid the drag's moves snap to. Other presses measure from the first
    // move. Whether the drag has begun is still told from the first move.
    if (PressPointTaken == 2) {
      std::int32_t sx = 1;
      std::int32_t sy = 1;
      HeldSelectionGrid(sx, sy);
      DragFrom = SnapPointToGrid(PressPoint, sx, sy);
    } else {
      DragFrom = CursorPoint;
    }
    PressPoint = CursorPoint;
    PressPointTaken = 1;
    LockedDragAsked = 0;
    return;
  }
  if (CursorPoint == PressPoint) return;
  if (Cursor) Cursor->Erase();
  if (DragSelectActive == 1) {
    TrackDragSelect();
    return;
  }
  // A drag of the selection ends as a move does, with its own drawing.
  PressFromSettled = false;
  if (HandleDragStep()) return;
  DragSelectionStep();
}

bool TImgBrevanFrame::IsTrackUnlisted(const TTrack* track,
                                      const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) const {
  for (const auto& [netId, trackId] : pairs)
    if (netId == track->GetNetID() && trackId == track->GetTrackID()) return false;
  return true;
}

// ---- layer checks of the placement tools ----

void TImgBrevanFrame::ActivateLayerTab(std::int32_t layer) {
  const TLayer* target = Database->GetLayerStack().GetLayer(layer);
  if (target == nullptr) return;
  for (std::size_t i = 0; i < LayerTabs.size(); ++i) {
    if (!platform::SameText(LayerTabs[i], target->GetName())) continue;
    Database->GetLayerStack().SetCurrentLayer(layer);
    ActiveLayerTab = static_cast<std::int32_t>(i);
    if (GetHost() != nullptr) GetHost()->LayerTabsChanged();
    ApplyCurrentLayerDisplay();
    return;
  }
}

namespace {

// The first layer from `from` to `to` that is in use and shown; 0 for none.
std::int32_t FirstOpenLayer(const TLayerStack& stack, std::int32_t from, std::int32_t to) {
  for (std::int32_t code = from; code <= to; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer != nullptr && layer->GetEnabled() != 0 && layer->GetVisible() != 0) return code;
  }
  return 0;
}

}  // namespace

bool TImgBrevanFrame::CheckTextLayer(std::int32_t& layer) {
  const TLayerStack& stack = Database->GetLayerStack();
  layer = stack.GetCurrentLayerCode();
  if (layer >= 49) return true;
  // Off the copper, without taking the user's current layer from under them.
  if (const std::int32_t code = FirstOpenLayer(stack, 49, 73)) {
    layer = code;
    return true;
  }
  platform::ShowMessage("Please Open One Layer Not Bettween  In Top Layer-Bottom Layer");
  return false;
}

bool TImgBrevanFrame::CheckKeepOutLayer() {
  const std::int32_t current = Database->GetLayerStack().GetCurrentLayerCode();
  if (current == 0 || current > 48) ActivateLayerTab(1);
  return true;
}

bool TImgBrevanFrame::CheckDimensionLayer() {
  const TLayerStack& stack = Database->GetLayerStack();
  const std::int32_t current = stack.GetCurrentLayerCode();
  if (current >= 49 && current <= 64) return true;
  if (const std::int32_t code = FirstOpenLayer(stack, 49, 64)) {
    ActivateLayerTab(code);
    return true;
  }
  platform::ShowMessage("Please Open Mechanical One Layer");
  return false;
}

bool TImgBrevanFrame::CheckSplitPlaneLayer() {
  const TLayerStack& stack = Database->GetLayerStack();
  const TLayer* current = stack.GetCurrentLayer();
  if (current != nullptr && current->GetLayerType() == kPlaneLayerType) return true;
  const TLayer* firstHidden = nullptr;
  for (std::int32_t code = 1; code <= 48; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() == 0 || layer->GetLayerType() != kPlaneLayerType) continue;
    if (layer->GetVisible() != 0) {
      ActivateLayerTab(code);
      return true;
    }
    if (firstHidden == nullptr) firstHidden = layer;
  }
  if (firstHidden == nullptr) {
    platform::ShowMessage("Have Not Mixed Plane Layer!");
    return false;
  }
  platform::ShowMessage(platform::CutShortText("Please Show " + firstHidden->GetName(), 44) + " Layer First!");
  return false;
}

void TImgBrevanFrame::StartSplitPlane() {
  if (DocumentReady != 1 || FigParameter == nullptr || !CheckSplitPlaneLayer()) return;
  const TLayer* current = Database->GetLayerStack().GetCurrentLayer();
  if (current == nullptr || current->GetLayerType() != kPlaneLayerType) return;
  PlaceTool = PlaceSplitPlane;
  RemovePopupShortcuts();
  ArmSplitPlaneOutline();
}

}  // namespace board
