// The canvas's mouse events: a running placement tool takes every left press and
// every move; otherwise the pending edit command decides; with neither, a press
// selects, opens the properties, starts an area selection, a move of the
// selection or the reshaping of one object. The right and middle buttons pan, and
// the right one also ends tools and commands and opens the popup menu. The
// double-click timer resolves presses on overlapping objects.
#include <QTimer>

#include "platform/CursorService.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

void TSchPCBFrame::SetCursorCode(std::int32_t cursor) {
  CanvasCursor = cursor;
  Host->SetCanvasCursor(cursor);
}

void TSchPCBFrame::EraseCrossHair() {
  platform::QtCanvas front(*WindowImage);
  CursorCross->Erase(front, *BackCanvas);
  front.Flush();
  Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

void TSchPCBFrame::DrawCrossHair() {
  {
    platform::QtCanvas front(*WindowImage);
    CursorCross->Draw(front);
  }
  Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

void TSchPCBFrame::imgSchPCBFrameMouseDown(TSchButton button, TSchShift shift, std::int32_t x, std::int32_t y) {
  AreaSelecting = 0;
  ButtonHeld = 1;
  // The double-click wait belongs to the press before this one: this press is
  // the double click, or a later one (a command's pick or drop among them) that
  // the wait must not end or ask about when it runs out. A press on the idle
  // sheet starts a wait of its own.
  TimerofDbClick->stop();
  if (FrameAlive == 0 || DocumentAttached == 0) return;
  if (button == TSchButton::Left) PressTakenByDialog = ReleaseRunForDialog = 0;
  PublishViewWindow();
  CursorPoint = ClientToSheet(x, y);
  const auto startPan = [this] {
    if (Panning != 0) return;
    if (sbLeftRight.Enabled == 0 && sbUpDown.Enabled == 0) return;
    RenderPanBitmap();
    Panning = 1;
    PanMoved = 0;
  };
  switch (button) {
    case TSchButton::Left:
      if (EditState == 19) {
        ZoomAreaClick();
      } else if (ToolMode == 0 && EditState == 0 && shift.Ctrl) {
        // This press picks nothing; the next one picks the object to drag.
        StartDrag();
      } else if (!shift.Shift) {
        if (ToolMode != 0)
          ToolClick(x, y);
        else
          LeftDownEditState(shift, x, y);
      } else if (EditState == 0) {
        // Shift toggles what lies under the press, whether or not a tool runs; the
        // tool never sees the press.
        SelectAt(0, CursorPoint.X, 0, CursorPoint.Y);
      } else if (EditState == 9 || EditState == 10) {
        LeftDownEditState(shift, x, y);
      }
      break;
    case TSchButton::Right:
      if (LeftDown != 0 && ToolMode == 0 && EditState == 0) {
        CancelLeftDrag();
        break;
      }
      // The anchor is where the button went down, whatever the cursor shows: an
      // older anchor would make the first move jump the view.
      PanAnchor = CursorPoint;
      startPan();
      WarpPending = 1;
      // A press that ends a tool, or a command that repeats as a tool does until
      // the right button stops it (Drag waiting for its next pick, a paste with
      // the clipboard on the cursor), opens no menu: the user meant to stop.
      ToolWasRunning = ToolMode != 0 || EditState == 7 || EditState == 2 ? 1 : 0;
      CancelEditState();
      FinishTool();
      PrepareEditPopup();
      Redraw();
      break;
    case TSchButton::Middle:
      if (CanvasCursor != -1) SetCursorCode(-12);
      PanAnchor = CursorPoint;
      startPan();
      break;
  }
  UpdateEditMenus();
  ReleaseTakenPress(x, y);
}

void TSchPCBFrame::LeftDownEditState(TSchShift shift, std::int32_t x, std::int32_t y) {
  switch (EditState) {
    case 0:
      LeftDownIdle(shift, x, y);
      break;
    case 1:
      SetClipboardReference(CursorPoint);
      EditState = 0;
      EraseCrossHair();
      break;
    case 2:
      CommitPaste();
      break;
    case 3:
      MoveStatePress(shift, x, y);
      break;
    case 5:
      SelectAt(0, CursorPoint.X, 1, CursorPoint.Y);
      if (SelectionSet->GetSelectionCount() > 1) ChooseAmong(1);
      DeleteSelectionClick();
      UpdateScrollBars();
      Repaint(true);
      break;
    case 6:
      SelectAt(0, CursorPoint.X, 1, CursorPoint.Y);
      if (SelectionSet->GetSelectionCount() > 1) ChooseAmong(0);
      OpenSelectionProperties();
      break;
    case 7:
      DragStatePress(shift, x, y);
      break;
    case 8:
      BreakWireBusClick();
      break;
    case 9:
      AreaSelectClick(1, 1);
      break;
    case 10:
      AreaSelectClick(0, 1);
      break;
    case 13:
      AreaSelectClick(1, 0);
      break;
    case 14:
      AreaSelectClick(0, 0);
      break;
    case 16:
      CreateSheetFromSymbolClick();
      break;
    case 17:
      HierarchyClick();
      break;
    case 18:
      RotateSelectionAboutPoint(CursorPoint);
      break;
    default:
      // 11 (toggle selection), 19 (handled before) and unknown states: nothing.
      break;
  }
}

void TSchPCBFrame::LeftDownIdle(TSchShift shift, std::int32_t x, std::int32_t y) {
  LeftDown = 1;
  SetCursorCode(-1);
  if (shift.Double) {
    // The double click settles what the first press left pending (its wait
    // ended with this press).
    PressedOnSelection = 0;
    SetCursorCode(0);
    SelectAt(0, CursorPoint.X, 1, CursorPoint.Y);
    const std::int32_t count = SelectionSet->GetSelectionCount();
    if (count == 1) {
      ObjPropertiesClick();
      EditState = 0;
    } else if (count > 1) {
      EditState = 6;
    }
  } else {
    DownPoint = CursorPoint;
    // A new press starts a new drag: its first move picks the selection up, as
    // after any earlier release (the first press on a sheet included).
    WarpPending = 1;
    if (SelectionSet->GetSelectionCount() > 0 && HitSelection(CursorPoint)) {
      PressedOnSelection = 1;
    } else {
      SelectAt(0, CursorPoint.X, 1, CursorPoint.Y);
    }
    // A press on empty ground starts an area selection, never a pick among
    // overlapping objects: the chooser's timer is left off, so a drag that takes
    // longer than the timer, or ends before it, does not ask which object.
    if (SelectionSet->GetSelectionCount() == 0 && AreaSelecting == 0)
      StartAreaRect(x, y);
    else
      TimerofDbClick->start(300);
  }
  if (TextMemo.Visible) {
    TextMemo.Visible = false;
    Host->TextMemoChanged();
    if (SelectionSet->GetSheetGraphics()->GetTextCount() > 0)
      SelectionSet->GetSheetGraphics()->GetText(0)->SetEditReady(0);
  }
  const std::int32_t count = SelectionSet->GetSelectionCount();
  if (count < 2) {
    if (GripsShown != 0 && count == 1) {
      GripCode = 24;
      HitTestGrips(x, y);
      if (GripCode == 24) {
        GripsShown = 0;
      } else {
        // The reshaping begins: the object as it was, for its undo record.
        EditSnapshot->ClearAll();
        EditSnapshot->AssignFrom(SelectionSet.get());
      }
    }
  } else if (EditState == 6) {
    ChooseAmong(1);
    ObjPropertiesClick();
    EditState = 0;
  }
}

void TSchPCBFrame::imgSchPCBFrameMouseMove(TSchShift shift, std::int32_t x, std::int32_t y) {
  ButtonHeld = shift.LeftHeld || shift.RightHeld || shift.MiddleHeld ? 1 : 0;
  if (FrameAlive == 0 || DocumentAttached == 0) return;
  if (AutoPanArmed != 0) NoteEdgePanPointer(x, y);
  CursorPoint = ClientToSheet(x, y);
  if (CanvasCursor == -1) CursorCross->SetPosition(SheetToClient(CursorPoint));
  if (ToolMode == 0) AutoPanArmed = 0;
  if ((EditState == 3 || EditState == 7) && TextMemo.Visible) {
    TextMemo.Visible = false;
    Host->TextMemoChanged();
  }
  TrackTool();
  if (ToolMode == 0) TrackEditState(shift, x, y);
  if (CanvasCursor == -1) DrawCrossHair();
  if (Panning != 0 && ToolMode == 0 && EditState == 0 && CursorPoint != PanAnchor) PanByDrag();
}

void TSchPCBFrame::TrackEditState(TSchShift shift, std::int32_t x, std::int32_t y) {
  switch (EditState) {
    case 0:
      if (!shift.Shift) TrackLeftDrag(shift, x, y);
      break;
    case 1:
    case 5:
    case 6:
    case 18:
      EraseCrossHair();
      break;
    case 2:
      EraseCrossHair();
      TrackPasteState();
      break;
    case 3:
      TrackMoveState(shift, x, y);
      break;
    case 7:
      EraseCrossHair();
      TrackDragState();
      break;
    case 8:
      EraseCrossHair();
      TrackBreakMark();
      break;
    case 9:
    case 10:
    case 13:
    case 14:
    case 19:
      TrackCommandRect();
      break;
    case 16:
    case 17:
      EraseCrossHair();
      RefreshSetArea(*SelectionSet);
      break;
    default:
      break;
  }
}

void TSchPCBFrame::TrackLeftDrag(TSchShift shift, std::int32_t /*x*/, std::int32_t /*y*/) {
  if (!shift.LeftHeld || CursorPoint == DownPoint || LeftDragCancelled != 0) return;
  EraseCrossHair();
  if (AreaSelecting != 0) {
    TrackAreaRect();
    return;
  }
  const std::int32_t count = SelectionSet->GetSelectionCount();
  if (count == 1) {
    PressedOnSelection = 0;
    RefreshSetArea(*SelectionSet);
    if (GripsShown == 0) {
      if (WarpPending != 0) {
        // The object hangs where the press took it and goes with the pointer from
        // there; the pointer stays under the hand.
        MoveAnchor = GetSelectionAnchor();
        LastMovePoint = DownPoint;
        WarpPending = 0;
        MovePending = 1;
        PrepareHotSpots();
      }
      MoveStep = {CursorPoint.X - LastMovePoint.X, CursorPoint.Y - LastMovePoint.Y};
    }
    if (GripsShown != 0) {
      // A grip pressed drags it; a press that left the grips shown off them (a
      // Shift press only toggles the selection) moves nothing: no step was taken.
      if (GripCode != 24) DragGrip();
      return;
    }
    if (TextMemo.Visible || SelectionSet->GetSelectionCount() == 0) return;
    MoveSelectionBy(MoveStep.X, MoveStep.Y);
    LastMovePoint = {LastMovePoint.X + MoveStep.X, LastMovePoint.Y + MoveStep.Y};
  } else if (count > 1 && TimerofDbClick->isActive()) {
    TimerofDbClick->stop();
    EditState = 3;
    PickUpSelection();
    PrepareHotSpots();
  }
}

void TSchPCBFrame::CancelLeftDrag() {
  TimerofDbClick->stop();
  PressedOnSelection = 0;
  AreaSelecting = 0;
  SettleBeforeReplay();
  LeftDragCancelled = 1;
  CanvasPopup = 0;
  SetCursorCode(0);
  Redraw();
}

void TSchPCBFrame::PickUpSelection() {
  if (PressedOnSelection == 0) {
    if (EditState == 3) ChooseAmong(1);
    if (SelectionSet->GetSelectionCount() == 0) {
      EraseCrossHair();
      EditState = 0;
      SetCursorCode(0);
    }
  }
  if (EditState != 3) return;
  LeftDown = 0;
  MoveAnchor = GetSelectionAnchor();
  const platform::CanvasPoint desktop = SheetToDesktop(MoveAnchor);
  platform::SetCursorPos(desktop.X, desktop.Y);
  SetCursorCode(-1);
  Carrying = 1;
  MovePending = 1;
}

void TSchPCBFrame::TrackAreaRect() {
  EraseCrossHair();
  RefreshScreenRect({std::min(AreaRectCorner1.X, AreaRectCorner2.X), std::max(AreaRectCorner1.Y, AreaRectCorner2.Y),
                     std::max(AreaRectCorner1.X, AreaRectCorner2.X), std::min(AreaRectCorner1.Y, AreaRectCorner2.Y)});
  AreaRectCorner2 = CursorPoint;
  DrawAreaOutline(AreaRectCorner1, AreaRectCorner2);
}

void TSchPCBFrame::imgSchPCBFrameMouseUp(TSchButton button, TSchShift /*shift*/, std::int32_t x, std::int32_t y) {
  ButtonHeld = 0;
  if (FrameAlive == 0 || DocumentAttached == 0) return;
  if (button == TSchButton::Left && ReleaseRunForDialog != 0) {
    ReleaseRunForDialog = 0;
    return;
  }
  CursorPoint = ClientToSheet(x, y);
  if (PressedOnSelection != 0 && button == TSchButton::Left && EditState == 0) {
    SelectAt(0, CursorPoint.X, 1, CursorPoint.Y);
    if (SelectionSet->GetSelectionCount() > 1) ChooseAmong(1);
    PressedOnSelection = 0;
  }
  if (button == TSchButton::Right || button == TSchButton::Middle) {
    if (Panning != 0) {
      Panning = 0;
      // No menu opens after a pan; the sheet is drawn again at the new window.
      if (PanMoved != 0) {
        CanvasPopup = 0;
        Redraw();
      }
      PanMoved = 0;
    }
    // The drag cursor of a middle press goes even when no pan could start.
    if (ToolMode == 0 && EditState == 0) SetCursorCode(0);
    // The popup the right press chose for the state (none after a pan or a
    // click that ended a tool).
    if (button == TSchButton::Right && CanvasPopup != 0) Host->ShowCanvasPopup({x, y});
    return;
  }
  LeftDown = 0;
  // The release came: nothing is owed, whatever window opened on the way to it.
  PressTakenByDialog = 0;
  if (LeftDragCancelled != 0) {
    LeftDragCancelled = 0;
    WarpPending = 1;
    return;
  }
  if (AreaSelecting != 0) FinishAreaSelection();
  if (ToolMode == 0 && EditState == 0) {
    SetCursorCode(0);
    Carrying = 0;
    MoveStarted = 0;
    // The selection highlighted over the sheet (Redraw), and the grips of one object.
    Redraw();
    const std::int32_t count = SelectionSet->GetSelectionCount();
    if (count == 1 && SelectionSet->PickedPin == nullptr && !BetweenCommands())
      DrawGrips();
    else if (count != 1)
      GripsShown = 0;
  }
  if (MovePending != 0 && EditState == 0) {
    ClearHotSpots();
    FinishSelectionMove();
    MovePending = 0;
    Redraw();
  }
  // A release ends a grip edit; while the Drag command runs, the snapshot holds
  // what it picked, which its drop records.
  if (GripsShown != 0 && EditState != 7) RecordGripEdit();
  WarpPending = 1;
}

void TSchPCBFrame::EndPressTakenByDialog() {
  if (LeftDown != 0) PressTakenByDialog = 1;
}

void TSchPCBFrame::ReleaseTakenPress(std::int32_t x, std::int32_t y) {
  if (PressTakenByDialog == 0) return;
  PressTakenByDialog = 0;
  imgSchPCBFrameMouseUp(TSchButton::Left, TSchShift{}, x, y);
  ReleaseRunForDialog = 1;
}

void TSchPCBFrame::TimerofDbClickTimer() {
  TimerofDbClick->stop();
  if (DocumentAttached == 0 || FrameAlive == 0) return;
  if (SelectionSet->GetSelectionCount() < 2) return;
  // The wait's choice belongs to the idle press that started it: a command or a
  // tool begun since (a menu item, a key) is the user's now, and running out
  // before its first press neither ends it nor asks which object was meant.
  if (EditState != 0 || ToolMode != 0) return;
  if (LeftDown == 0) {
    EraseCrossHair();
    SetCursorCode(0);
  }
  if (PressedOnSelection != 0) return;
  ChooseAmong(1);
  if (SelectionSet->GetSelectionCount() == 0) {
    EraseCrossHair();
    EditState = 0;
    SetCursorCode(0);
  }
  const platform::CanvasPoint at = SheetToClient(CursorPoint);
  ReleaseTakenPress(at.X, at.Y);
}

}  // namespace schematic
