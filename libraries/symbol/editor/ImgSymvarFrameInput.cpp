// What the canvas forwards to the symbol editing frame: presses, moves and releases
// of the three buttons, turned into selection, carrying, pasting, deleting and the
// area commands by the frame's state; the double-click timer that turns a press on
// overlapping objects into the chooser; and the cancel of the right button and Esc.
//
// The shift word: shift 1, alt 2, ctrl 4, left 8, right 16, middle 32, double 64.
#include <QTimer>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/Numerics.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/Part.h"

namespace symvar {
namespace {
constexpr std::uint32_t kShift = 1, kLeftHeld = 8, kRightHeld = 16, kMiddleHeld = 32, kDouble = 64;
}

void TImgSymvarFrame::MouseDown(int button, platform::CanvasPoint pixel, std::uint32_t shift) {
  ButtonHeld = 1;
  RubberBandShown = 0;
  DroppedOnPress = 0;
  if (CurrentComponentNo == 0 || DocumentLoaded != 1) return;
  CursorPoint = CursorToWorld(pixel);
  if (button == 0) {
    if (State == 19) {
      ZoomAreaClick();
    } else if ((shift & kShift) == 0) {
      if (Tool == 0 && State == 0)
        IdlePress(pixel.X, pixel.Y, shift);
      else if (Tool == 0)
        PressByState(pixel.X, pixel.Y);
      else
        ToolClick(pixel.X, pixel.Y);
    } else if (State == 0) {
      SelectAt(0, pixel.X, 0, pixel.Y);
    } else if (State == 9) {
      AreaSelectClick(1, 1);
    } else if (State == 10) {
      AreaSelectClick(0, 1);
    }
  } else if (button == 1) {
    // a right press ends the wait for a second left press
    TimerofDbClick->stop();
    SetCursorCode(-12);
    PanAnchor = CursorPoint;
    FirstDragStep = 1;
    CancelCommand();
    UpdatePopupMenu();
  } else if (button == 2) {
    SetCursorCode(-12);
    PanAnchor = CursorPoint;
  }
  UpdateEditMenus();
}

void TImgSymvarFrame::PressByState(std::int32_t x, std::int32_t y) {
  switch (State) {
    case 0: IdlePress(x, y, 0); return;
    case 1:
      ClipboardAnchor = CursorPoint;
      State = 0;
      SetCursorCode(0);
      return;
    case 2:
      PasteClipboardIntoPart();
      UpdateScrollBars();
      Redraw(1, 0);
      Tool = 0;
      return;
    case 3:
      if (CarryActive == 1) {
        State = 0;
        Tool = 0;
        CarryActive = 0;
        SetCursorCode(0);
        HoverPoint = DragLast;
        CarryStarted = 0;
        PressInSelection = 0;
        if (MovePending == 1) {
          RecordDrop();
          MovePending = 0;
        }
        Refresh();
        DroppedOnPress = 1;
      } else {
        if (SelectedCount() > 0 && PressInsideSelection(CursorPoint))
          CarryStarted = 0;
        else
          SelectAt(0, x, 1, y);
        CarryActive = 1;
        TakeMoveOrigin();
        MovePending = 1;
      }
      return;
    case 5:
      SelectAt(0, x, 1, y);
      DeleteSelection();
      UpdateScrollBars();
      Redraw(1, 0);
      return;
    case 6:
      SelectAt(0, x, 1, y);
      if (SelectedCount() == 1) OpenProperties();
      return;
    case 9: AreaSelectClick(1, 1); return;
    case 10: AreaSelectClick(0, 1); return;
    case 13: AreaSelectClick(1, 0); return;
    case 14: AreaSelectClick(0, 0); return;
    case 18:
      SelectAt(0, x, 1, y);
      PopupMenuRotateClick();
      return;
    default: return;
  }
}

void TImgSymvarFrame::IdlePress(std::int32_t x, std::int32_t y, std::uint32_t shift) {
  PressInSelection = 0;
  LeftPressArmed = 1;
  SetCursorCode(-1);
  if ((shift & kDouble) != 0) {
    // a double click: the properties of what lies there, through the chooser where
    // several objects overlap
    TimerofDbClick->stop();
    SetCursorCode(0);
    SelectAt(0, x, 1, y);
    if (SelectedCount() > 1) {
      State = 6;
      ShowChooser();
    }
    if (SelectedCount() == 1) OpenProperties();
    State = 0;
    return;
  }
  PressPoint = CursorPoint;
  if (SelectedCount() > 0 && PressInsideSelection(PressPoint))
    PressInSelection = 1;
  else
    SelectAt(0, x, 1, y);
  if (SelectedCount() == 0 && RubberBandShown == 0) StartRubberBand();
  if (GripsShown == 1 && SelectedCount() == 1) PressOnGrips(x, y);
  // the chooser is for a press that picked overlapping objects; a press that
  // starts the rubber band picks nothing, whatever the band takes in later
  if (RubberBandShown == 0)
    TimerofDbClick->start();
  else
    TimerofDbClick->stop();
}

void TImgSymvarFrame::MouseMove(platform::CanvasPoint pixel, std::uint32_t buttons) {
  ButtonHeld = buttons != 0 ? 1 : 0;
  if (DocumentLoaded != 1 || CurrentComponentNo == 0) return;
  // The crosshair is taken off before anything is drawn for this move and put back
  // at the pointer after it.
  EraseCrossHair();
  TrackPlacement(pixel.X, pixel.Y);
  CursorPoint = CursorToWorld(pixel);
  if (SelectedCount() > 0) HoverPoint = CursorPoint;
  if (Tool == 0) {
    switch (State) {
      case 0:
        if ((buttons & kLeftHeld) != 0 && LeftPressArmed == 1 && CursorPoint != PressPoint) IdleDrag();
        if ((buttons & kLeftHeld) != 0 && LeftPressArmed == 1 && GripsShown == 1 && SelectedCount() == 1 &&
            (GripDragged == 1 || CursorPoint != PressPoint)) {
          GripDrag(pixel.X, pixel.Y);
          if (GripsShown == 0) GripMoveTotal = {GripMoveTotal.X + DragDelta.X, GripMoveTotal.Y + DragDelta.Y};
        }
        break;
      case 2:
        DragDelta = {CursorPoint.X - ClipboardAnchor.X, CursorPoint.Y - ClipboardAnchor.Y};
        ClipboardAnchor = CursorPoint;
        MoveSelectionBy();
        break;
      case 3: CarryStep(); break;
      case 9:
      case 10:
      case 13:
      case 14:
      case 19: TrackAreaRectangle(); break;
      default: break;
    }
  }
  if ((buttons & (kRightHeld | kMiddleHeld)) != 0) PanTo(CursorPoint);
  if (CursorCode == -1) {
    CursorCross->SetPosition(pixel);
    DrawCrossHair();
  }
}

// A drag from the idle press: the rubber band, one object moved in place, or
// several objects taken onto the cursor until the next press drops them.
void TImgSymvarFrame::IdleDrag() {
  if (RubberBandShown == 1) {
    TrackRubberBand();
    return;
  }
  const std::int32_t n = SelectedCount();
  if (n == 1) {
    PressInSelection = 0;
    if (GripsShown == 1) return;
    if (FirstDragStep == 1) {
      TakeMoveOrigin();
      DragLast = PressPoint;
      FirstDragStep = 0;
      MovePending = 1;
    }
    DragDelta = {CursorPoint.X - DragLast.X, CursorPoint.Y - DragLast.Y};
    DragLast = CursorPoint;
    MoveSelectionBy();
  } else if (n > 1) {
    TimerofDbClick->stop();
    State = 3;
    if (PressInSelection == 0) {
      ShowChooser();
      if (SelectedCount() == 0) {
        State = 0;
        SetCursorCode(0);
        return;
      }
    }
    LeftPressArmed = 0;
    AutoPanActive = 1;
    TakeMoveOrigin();
    CarryActive = 1;
    MovePending = 1;
    // the selection follows from the press point on
    CarryStarted = 1;
    DragLast = PressPoint;
    FirstDragStep = 0;
    CarryStep();
  }
}

void TImgSymvarFrame::CarryStep() {
  if (SelectedCount() == 0 || CarryActive == 0) return;
  if (CarryStarted == 1) {
    if (FirstDragStep == 1) {
      DragLast = CursorPoint;
      FirstDragStep = 0;
    }
    DragDelta = {CursorPoint.X - DragLast.X, CursorPoint.Y - DragLast.Y};
    // A move that leaves the cursor on the same point (the press that drops the
    // selection comes with one) carries nothing and draws nothing again.
    if (DragDelta.X != 0 || DragDelta.Y != 0) MoveSelectionBy();
    DragLast = CursorPoint;
  } else {
    CarryStarted = 1;
    DragLast = CursorPoint;
    FirstDragStep = 0;
  }
}

void TImgSymvarFrame::MouseUp(int button, platform::CanvasPoint pixel) {
  ButtonHeld = 0;
  const std::uint8_t wasArmed = LeftPressArmed;
  LeftPressArmed = 0;
  const std::uint8_t dropped = DroppedOnPress;
  DroppedOnPress = 0;
  if (DocumentLoaded != 1 || CurrentComponentNo == 0) return;
  if (button == 0 && State == 0 && PressInSelection == 1) {
    SelectAt(0, pixel.X, 1, pixel.Y);
    if (SelectedCount() > 1) ShowChooser();
    PressInSelection = 0;
  }
  if (button == 1 || button == 2) {
    if (Panned == 1) PopupAttached = 0;  // no popup after a pan
    Panned = 0;
    SetCursorCode(0);
    return;
  }
  if (button == 0) {
    if (RubberBandShown == 1) FinishRubberBand();
    if (State == 3) AutoPanActive = 0;
    if (Tool == 0 && State == 0) {
      CarryStarted = 0;
      CarryActive = 0;
      SetCursorCode(0);
      if (SelectedCount() != 1) {
        GripsShown = 0;
        GripCode = 24;
      }
      if (dropped == 0) Refresh();
      if (SelectedCount() == 1 && FirstDragStep == 1) DrawGrips();
    }
  }
  if (MovePending == 1 && State == 0 && wasArmed == 1) {
    RecordDrop();
    MovePending = 0;
  }
  if (GripsShown == 1) RecordGripEdit();
  UpdateEditMenus();
  // A carried selection keeps its last cursor point across the release, so the
  // first move after it is not lost and the selection stays where it hangs.
  if (!(State == 3 && CarryActive == 1)) FirstDragStep = 1;
}

void TImgSymvarFrame::TimerofDbClickTimer() {
  TimerofDbClick->stop();
  if (SelectedCount() < 2) return;
  if (LeftPressArmed == 0) {
    State = 0;
    SetCursorCode(0);
  }
  if (PressInSelection == 1) return;
  if (State == 0) {
    ShowChooser();
    if (SelectedCount() == 0) SetCursorCode(0);
  }
}

void TImgSymvarFrame::TimerDragSrcTimer() {
  if (AutoPanActive != 1 || DocumentLoaded != 1 || Library == nullptr || Host == nullptr) return;
  if (AutoPanMode != 1 && AutoPanMode != 2) return;
  const platform::CanvasPoint origin = Host->SurfaceOrigin();
  const platform::CanvasPoint p = Host->PointerPosition();
  const std::int64_t left = origin.X, top = origin.Y;
  const std::int64_t right = left + CanvasWidth(), bottom = top + CanvasHeight();
  // Only a pointer inside the surface, near its edge, pans (a tool armed from a
  // menu leaves the pointer outside), or one that a held button drags beyond it.
  if (ButtonHeld == 0 && (p.X < left || p.X >= right || p.Y < top || p.Y >= bottom)) return;
  const TRect sheet = Library->GetSheetRect();
  bool moved = false;
  auto step = [&](std::int64_t dx, std::int64_t dy) {
    SetViewWindow(ViewLeft + dx, ViewTop + dy, ViewRight + dx, ViewBottom + dy);
    moved = true;
  };
  auto centreX = [&]() {
    const std::int64_t half = (std::int64_t{ViewRight} - ViewLeft) / 2;
    SetViewWindow(CursorPoint.X - half, ViewTop, CursorPoint.X + half, ViewBottom);
    moved = true;
  };
  auto centreY = [&]() {
    const std::int64_t half = (std::int64_t{ViewTop} - ViewBottom) / 2;
    SetViewWindow(ViewLeft, CursorPoint.Y + half, ViewRight, CursorPoint.Y - half);
    moved = true;
  };
  const std::int64_t stepX = platform::Round(0.1 * (static_cast<double>(ViewRight) - ViewLeft));
  const std::int64_t stepY = platform::Round(0.1 * (static_cast<double>(ViewTop) - ViewBottom));
  if (p.X - left < 5 && ViewLeft > sheet.Left) AutoPanMode == 1 ? step(-stepX, 0) : centreX();
  if (right - p.X < 6 && ViewRight < sheet.Right) AutoPanMode == 1 ? step(stepX, 0) : centreX();
  if (p.Y - top < 5 && ViewTop < sheet.Top) AutoPanMode == 1 ? step(0, stepY) : centreY();
  if (bottom - p.Y < 5 && ViewBottom > sheet.Bottom) AutoPanMode == 1 ? step(0, -stepY) : centreY();
  if (!moved) return;
  if (AutoPanMode == 1) {
    UpdateScrollBars();
    Redraw(1, 0);
    TrackPlacement(static_cast<std::int32_t>(std::max<std::int64_t>(0, p.X - left)),
                   static_cast<std::int32_t>(std::max<std::int64_t>(0, p.Y - top)));
  } else {
    View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
    Refresh();
  }
}

void TImgSymvarFrame::CancelCommand() {
  AutoPanActive = 0;
  if (Tool != 0) {
    // the object in progress is dropped; a polygon with enough vertices is added
    if (Tool == 15) CommitPolygon();
    ClickStage1 = ClickStage2 = ClickStage3 = ClickStage4 = 0;
    Tool = 0;
    SetCursorCode(0);
  } else {
    switch (State) {
      case 3:
        if (CarryActive == 1 && MovePending == 1) UndoFloatingMove();
        State = 0;
        CarryActive = 0;
        MovePending = 0;
        SetCursorCode(0);
        break;
      case 19:
        if (AreaFirstCornerSet == 1) {
          AreaFirstCornerSet = 0;
          delete AreaRectangle;
          AreaRectangle = nullptr;
        } else {
          State = 0;
          SetCursorCode(0);
        }
        break;
      case 5:
      case 6: State = 0; break;
      case 0:
        if (LeftPressArmed == 1) {
          if (MovePending == 1) UndoFloatingMove();
          SetCursorCode(0);
          MovePending = 0;
          LeftPressArmed = 0;
          CancelGripEdit();
          GripsShown = 0;
        }
        break;
      case 1:
      case 2:
        State = 0;
        SetCursorCode(0);
        break;
      default: break;
    }
  }
  Refresh();
}

void TImgSymvarFrame::PutBackCarried() {
  if (State == 3) CancelCommand();
}

void TImgSymvarFrame::EscapeCommand() {
  if (DocumentLoaded != 1) return;
  // Escape also ends the area selections and Rotate Selected's wait for a click,
  // which a right press (a pan) leaves armed: first a corner set, then the command.
  if (Tool == 0) {
    switch (State) {
      case 9:
      case 10:
      case 13:
      case 14:
        if (AreaFirstCornerSet == 1) {
          AreaFirstCornerSet = 0;
          delete AreaRectangle;
          AreaRectangle = nullptr;
          break;
        }
        [[fallthrough]];
      case 18:
        State = 0;
        SetCursorCode(0);
        break;
      default: break;
    }
  }
  CancelCommand();
  Refresh();
}

}  // namespace symvar
