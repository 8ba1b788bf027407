// The frame's mouse handlers and edit states, the cancel rules, the Space key and
// the in-place text editor. The operations the states call are in
// FotrelFrameSelection.cpp; a running placement tool takes the clicks and moves
// through its hooks (FotrelFrameTools.cpp).

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "board/model/display/CursorCross.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBText.h"
#include "libraries/footprint/editor/FotrelFrameKinds.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/Numerics.h"

namespace fotrel {

namespace {

// Esc and Enter of the in-place text editor reach the frame before any shortcut
// of the main window takes them.
class TTextMemoKeys : public QObject {
 public:
  // The parent is the watched editor itself, so the filter is deleted together with it. The frame
  // is only referenced and has to outlive both.
  TTextMemoKeys(TImgFotrelFrame& frame, QObject* parent) : QObject(parent), Frame(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      const bool ours = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
      // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of firing
      // a shortcut. That second event is the one handled below.
      if (ours && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
      }
      if (ours) {
        // Return and the keypad's Enter both arrive as 13, Esc as 27; TextMemoKeyDown ignores
        // other codes.
        Frame.TextMemoKeyDown(key == Qt::Key_Escape ? 27 : 13);
        return true;
      }
    }
    if (event->type() == QEvent::FocusIn) Frame.TextMemoEnter();
    return QObject::eventFilter(watched, event);
  }

 private:
  TImgFotrelFrame& Frame;
};

// A move's reference point follows the step the objects took: objects held at the
// coordinate range follow the cursor again once it is back where they stopped.
TPoint Stepped(TPoint from, TPoint step) {
  // The sum is made in 64 bits and then clamped: X 2147483000 with a step of 1000 would overflow
  // 32 bits, and stops at 2147483647 instead.
  return {platform::ClampToInt32(std::int64_t{from.X} + step.X), platform::ClampToInt32(std::int64_t{from.Y} + step.Y)};
}

}  // namespace

void TImgFotrelFrame::imgSchPCBFrameMouseDown(TMouseButton button, std::int32_t x, std::int32_t y) {
  imgSchPCBFrameMouseDown(button, 0, x, y);
}

void TImgFotrelFrame::imgSchPCBFrameMouseUp(TMouseButton button, std::int32_t x, std::int32_t y) {
  imgSchPCBFrameMouseUp(button, 0, x, y);
}

void TImgFotrelFrame::imgSchPCBFrameMouseDown(TMouseButton button, std::uint8_t shift, std::int32_t x,
                                              std::int32_t y) {
  if (Ready != 1) return;
  BindDrawGlobals();
  MousePoint = SnapSurfacePoint(x, y);
  // A new press of whichever button drops a band still running; StateClick starts another one if
  // the press hits nothing.
  BandRunning = 0;
  if (OperateFootPrintCode != 0 && OperateFootPrint != nullptr) {
    if (button == mbLeft) {
      const bool shifted = (shift & ssShift) != 0;
      // Tested before Shift, so state 12 takes its corners with or without that key.
      if (Tool == 0 && EditState == 12) {
        AreaClick(1, 1);
      } else if (!shifted) {
        if (Tool != 0) ToolMouseDown(shift);
        else StateClick(shift, x, y);
      } else if (Tool == 0 && EditState == 0) {
        SelectAtPoint(0, x, 0, y);
        // Set to 1, this keeps TimeofDubleTimer from asking which object is meant, so a selection
        // built up by Shift clicks stays whole.
        ClickOnSelection = 1;
        Redraw();
      } else if (Tool == 0 && (EditState == 16 || EditState == 17)) {
        // Of the area states only 16 and 17, which select, take a shifted click; 24 and 25, which
        // deselect, ignore it.
        StateClick(shift, x, y);
      }
    } else if (button == mbRight && RightPanning == 0) {
      Cancel();
      UpdatePopupMenu();
    }
  }
  // Comes after the RightPanning test above, which therefore judges the state from before this
  // press.
  if (button != mbLeft) PanButtonDown();
  UpdateEditMenu();
}

void TImgFotrelFrame::imgSchPCBFrameMouseMove(std::int32_t x, std::int32_t y, std::uint8_t rightOrMiddleHeld) {
  if (Ready != 1) return;
  BindDrawGlobals();
  // Without the system cursor the cross-hair shows the mouse.
  const bool crossHair = CanvasCursor == -1;
  // The cross-hair is taken off before the handlers below draw, and put back at the end at the new
  // position.
  if (crossHair) CursorCross->Erase();
  if (EditState == 4 && TextMemo && TextMemo->isVisible()) TextMemo->hide();
  // MousePoint still holds the previous event's point when the tool's hook is entered; it is
  // renewed on the next line.
  if (Tool != 0) ToolMouseMove(x, y);
  MousePoint = SnapSurfacePoint(x, y);
  if (SelectFootPrint->GetObjectCount() == 0) LastFreePoint = MousePoint;
  if (Tool == 0 && OperateFootPrint != nullptr) StateMove(x, y);
  // The cursor is tested again because a handler above may have changed it since the cross-hair
  // was erased.
  if (crossHair && CanvasCursor == -1) {
    CursorCross->SetPosition({x, y});
    CursorCross->Draw(&WindowCanvas(), View.get());
    if (Host != nullptr) Host->UpdateRect({0, 0, SurfaceW, SurfaceH});
  }
  if (rightOrMiddleHeld != 0) PanMouseMove();
}

void TImgFotrelFrame::imgSchPCBFrameMouseUp(TMouseButton button, std::uint8_t /*shift*/, std::int32_t x,
                                            std::int32_t y) {
  if (Ready != 1) return;
  BindDrawGlobals();
  MousePoint = SnapSurfacePoint(x, y);
  LeftButtonDown = 0;
  if (button != mbLeft) {
    // Read before PanButtonUp ends the pan, since the popup below depends on whether there was
    // one.
    const bool panned = RightPanning != 0;
    PanButtonUp();
    // A right click that did not pan offers the popup over a selection.
    if (button == mbRight && !panned && OperateFootPrint != nullptr) ShowPopupMenu();
    return;
  }
  if (BandRunning == 1) {
    BandRunning = 0;
    if (OperateFootPrint != nullptr) {
      // World Y grows upwards, so Top takes the larger Y. Corners (10, 50) and (40, 20), dragged
      // in either direction, give Left 10, Top 50, Right 40, Bottom 20.
      const TRect band{std::min(BandFirst.X, BandSecond.X), std::max(BandFirst.Y, BandSecond.Y),
                       std::max(BandFirst.X, BandSecond.X), std::min(BandFirst.Y, BandSecond.Y)};
      // A click without a drag leaves both corners equal and picks nothing.
      if (BandFirst != BandSecond) {
        OperateFootPrint->PickInBox(*SelectFootPrint, band, 1, 1);
        MatchSelectionToMarks(1);
      }
    }
  }
  if (Tool == 0 && EditState == 0) {
    SetToolCursor(0);
    CrossHairShown = 0;
    MoveRunning = 0;
    Redraw();
    // A single selected object goes into handle editing on release, so the next press in
    // StateClick can look for a handle under the pointer.
    if (SelectFootPrint->GetObjectCount() == 1) {
      HandleEdit = 1;
      DrawHandles();
    } else {
      HandleEdit = 0;
      HandleKind = 0;
    }
  }
  // CursorWarped tells that a move really started. A move in state 4 outlasts the release and is
  // finished by a later click in StateClick.
  if (CursorWarped == 1 && EditState == 0) {
    CursorWarped = 0;
    FinishMove();
  }
  if (HandleEdit == 1) EndHandleDrag();
  UpdateEditMenu();
  // Rearmed on each left release, so the next drag starts by taking a new reference point.
  BClickMenuEn = 1;
}

// ---- state clicks ----

void TImgFotrelFrame::StateClick(std::uint8_t shift, std::int32_t x, std::int32_t y) {
  // State 0 selects and starts drags, 1 sets the paste reference, 2 pastes, 4 moves, 8 deletes, 9
  // shows properties, and 16, 17, 24 and 25 pick by area. State 12 is handled by the mouse-down
  // handler before it gets here.
  switch (EditState) {
    case 0: {
      ClickOnSelection = 0;
      LeftButtonDown = 1;
      ShowCrossHair(true);
      if ((shift & ssDouble) != 0) {
        // The first click of the pair started this timer; left running, it could ask for an object
        // while the properties are being shown.
        TimeofDuble->stop();
        SetToolCursor(0);
        SelectAtPoint(0, x, 1, y);
        const std::int32_t count = SelectFootPrint->GetObjectCount();
        if (count == 1) {
          ShowProperties();
          EditState = 0;
        } else if (count > 1) {
          EditState = 9;
          ChooseObject(*SelectFootPrint, 1);
          ShowProperties();
          EditState = 0;
        }
      } else {
        // StateMove does nothing until the snapped point differs from this one, so a small jitter
        // of the hand within one grid step starts neither a band nor a move.
        DownPoint = MousePoint;
        if (SelectFootPrint->GetObjectCount() > 0 && HitSelection(SurfaceToWorld(x, y))) {
          ClickOnSelection = 1;
          // A second click on a selected text is the one that opens its editor.
          if (SelectFootPrint->GetObjectCount() == 1 && SelectFootPrint->GetTextCount() == 1) TextEditorStep();
        } else {
          SelectAtPoint(0, x, 1, y);
        }
        // A band starts only when the press left nothing selected; with something under the
        // pointer, the same drag moves it.
        if (SelectFootPrint->GetObjectCount() == 0 && BandRunning == 0) {
          BandRunning = 1;
          BandFirst = BandSecond = MousePoint;
        }
        // Gives a second click time to arrive before TimeofDubleTimer asks which of several
        // objects was meant.
        TimeofDuble->start();
      }
      // HandleEdit was set by an earlier release, so the click that first selects an object does
      // not take hold of a handle unless that mode was already on.
      if (SelectFootPrint->GetObjectCount() == 1 && HandleEdit == 1) {
        FindHandle(x, y);
        if (HandleKind != 0) {
          // Keeps the object as it was before the handle drag. Without a handle the old copy is
          // dropped, so none is left over from an earlier drag.
          BeforeEditFootPrint = std::make_unique<board::TFootprint>();
          BeforeEditFootPrint->CopyFrom(*SelectFootPrint, 1);
        } else {
          BeforeEditFootPrint.reset();
        }
      }
      break;
    }
    case 1:
      PasteReference = MousePoint;
      EditState = 0;
      ShowCrossHair(false);
      break;
    case 2:
      // The state stays 2, so every further click pastes again until Cancel. The repaint is
      // followed by DrawClipboard because the floating objects have to be drawn over the new
      // picture.
      PasteClipboard();
      UpdateScrollBars();
      Paint(1);
      DrawClipboard();
      break;
    case 4:
      // A move takes two clicks: the first picks the objects and sets MoveRunning, the second
      // lands here and drops them.
      if (MoveRunning == 1) {
        EditState = 0;
        MoveRunning = 0;
        SetToolCursor(0);
        CrossHairShown = 0;
        LastFreePoint = LastMovePoint;
        MoveFirstStep = 0;
        ClickOnSelection = 0;
        if (CursorWarped == 1) {
          CursorWarped = 0;
          FinishMove();
        }
        ClickOnSelection = 1;
        Redraw();
      } else {
        if (SelectFootPrint->GetObjectCount() > 0 && HitSelection(SurfaceToWorld(x, y)))
          MoveFirstStep = 0;
        else
          SelectAtPoint(0, x, 1, y);
        // Nothing was hit: state 4 stays on and waits for another click.
        if (SelectFootPrint->GetObjectCount() == 0) break;
        MoveRunning = 1;
        // The pointer is put on the selection's anchor, and CursorWarped records that the move has
        // begun, so that a later click finishes it and Cancel takes it back.
        MoveAnchor = SelectionAnchor();
        WarpCursorTo(MoveAnchor);
        CursorWarped = 1;
      }
      break;
    case 8:
      // State 8 stays on after the deletion, so one object after another can be removed until
      // Cancel.
      SelectAtPoint(0, x, 1, y);
      if (SelectFootPrint->GetObjectCount() > 1) ChooseObject(*SelectFootPrint, 1);
      DeleteSelection();
      UpdateScrollBars();
      Paint(1);
      break;
    case 9:
      SelectAtPoint(0, x, 1, y);
      if (SelectFootPrint->GetObjectCount() > 1) ChooseObject(*SelectFootPrint, 0);
      if (SelectFootPrint->GetObjectCount() == 1) ShowProperties();
      break;
    case 10: ReferenceClick(x, y); break;
    case 16: AreaClick(1, 1); break;
    case 17: AreaClick(1, 0); break;
    case 24: AreaClick(0, 1); break;
    case 25: AreaClick(0, 0); break;
    default: break;
  }
}

void TImgFotrelFrame::AreaClick(std::uint8_t select, std::uint8_t inside) {
  // The first click only stores a corner. The second builds the box from MousePoint; AreaSecond
  // serves just the rubber box drawn in between.
  if (FirstCornerTaken == 0) {
    AreaFirst = AreaSecond = MousePoint;
    FirstCornerTaken = 1;
  } else {
    FirstCornerTaken = 0;
    const TRect box{std::min(AreaFirst.X, MousePoint.X), std::max(AreaFirst.Y, MousePoint.Y),
                    std::max(AreaFirst.X, MousePoint.X), std::min(AreaFirst.Y, MousePoint.Y)};
    if (EditState == 12) {
      // A box without width or height leaves the view as it is: clicks at (10, 50) and (10, 20)
      // give Left 10 and Right 10. State 12 stays on either way, so another area can follow until
      // Cancel.
      if (box.Left < box.Right && box.Bottom < box.Top) {
        ViewLeft = box.Left;
        ViewTop = box.Top;
        ViewRight = box.Right;
        ViewBottom = box.Bottom;
        View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
      }
      UpdateScrollBars();
      Paint(1);
      return;
    }
    OperateFootPrint->PickInBox(*SelectFootPrint, box, select, inside);
    MatchSelectionToMarks(select);
    SetToolCursor(0);
    CrossHairShown = 0;
    EditState = 0;
    Redraw();
  }
  CopyBackToWindow({0, 0, SurfaceW, SurfaceH});
}

// The area picking (an area command or a band) lists a kind anew and leaves
// marks it does not list: a deselecting area the primitives still marked outside
// it, a selecting one the pads marked outside it. Afterwards the set holds exactly the marked objects:
// what stays marked joins it (deselect), what it did not take loses its mark
// (select), as the primitives of a selecting area do.
void TImgFotrelFrame::MatchSelectionToMarks(std::uint8_t select) {
  board::TFootprint& f = *OperateFootPrint;
  board::TFootprintSelection& s = *SelectFootPrint;
  // Walks the footprint's objects of one kind and looks up each marked one in the set. The held
  // count is taken before the loop, so objects appended on the way are not searched; they need not
  // be, as each object is visited once.
  const auto match = [select](std::int32_t count, auto objectAt, std::int32_t held, auto heldAt, auto append) {
    for (std::int32_t i = 0; i < count; ++i) {
      auto* object = objectAt(i);
      if (object == nullptr || object->GetSelected() != 1) continue;
      bool listed = false;
      for (std::int32_t k = 0; k < held && !listed; ++k) listed = heldAt(k) == object;
      if (listed) continue;
      // With pads A and B marked and only A in the set, a deselecting area appends B and a
      // selecting one clears B's mark.
      if (select == 0) append(object);
      else object->SetSelected(0);
    }
  };
#define MATCH_KIND(Kind)                                                                                      \
  match(f.Get##Kind##Count(), [&](std::int32_t i) { return f.Get##Kind(i); }, s.Get##Kind##Count(),           \
        [&](std::int32_t k) { return s.Get##Kind(k); }, [&](auto* object) { s.Append##Kind(object); });
  // Every kind that can be marked needs its line here, otherwise its marks and the set can drift
  // apart after an area pick.
  MATCH_KIND(Pad)
  MATCH_KIND(Line)
  MATCH_KIND(Arc)
  MATCH_KIND(Circle)
  MATCH_KIND(Rectangle)
  MATCH_KIND(Polygon)
  MATCH_KIND(Text)
#undef MATCH_KIND
}

// ---- state moves ----

void TImgFotrelFrame::DrawRubberBox(TPoint a, TPoint b) {
  // Restoring the stored picture first wipes the box of the previous mouse event; without it the
  // boxes would pile up.
  CopyBackToWindow({0, 0, SurfaceW, SurfaceH});
  const platform::CanvasPoint p = WorldToSurface(a), q = WorldToSurface(b);
  platform::Canvas& canvas = WindowCanvas();
  canvas.SetPenColor(platform::RGBColor(0xFF, 0xFF, 0xFF));
  canvas.SetPenWidth(1);
  canvas.SetPenStyle(platform::PenStyle::Dot);
  // The first corner is repeated as the fifth point to close the outline.
  const platform::CanvasPoint ring[] = {{p.X, p.Y}, {q.X, p.Y}, {q.X, q.Y}, {p.X, q.Y}, {p.X, p.Y}};
  canvas.Polyline(ring);
  // The window canvas is shared with other drawing, which should not inherit the dotted pen.
  canvas.SetPenStyle(platform::PenStyle::Solid);
  if (Host != nullptr) Host->UpdateRect({0, 0, SurfaceW, SurfaceH});
}

void TImgFotrelFrame::StateMove(std::int32_t x, std::int32_t y) {
  switch (EditState) {
    case 0: {
      if (LeftButtonDown == 0 || MousePoint == DownPoint) return;
      if (BandRunning == 1) {
        BandSecond = MousePoint;
        DrawRubberBox(BandFirst, BandSecond);
      }
      const std::int32_t count = SelectFootPrint->GetObjectCount();
      if (count == 1) {
        ClickOnSelection = 0;
        // A press that caught no handle only leaves handle editing on its first move event; the
        // object itself starts to move with the next one.
        if (HandleEdit == 1) {
          if (HandleKind != 0) DragHandle(x, y);
          else HandleEdit = 0;
          return;
        }
        // The first event of a drag makes the anchor both the mouse point and the last point. With
        // an anchor at X 100 the first dx is 100 - 100 = 0, so the object does not jump when the
        // pointer is warped.
        if (BClickMenuEn == 1) {
          const TPoint anchor = SelectionAnchor();
          MoveAnchor = anchor;
          MousePoint = anchor;
          LastMovePoint = anchor;
          WarpCursorTo(anchor);
          BClickMenuEn = 0;
          CursorWarped = 1;
        }
        const std::int32_t dx = platform::ClampToInt32(static_cast<std::int64_t>(MousePoint.X) - LastMovePoint.X);
        const std::int32_t dy = platform::ClampToInt32(static_cast<std::int64_t>(MousePoint.Y) - LastMovePoint.Y);
        // Only the step MoveStep reports is added. With the mouse at X 130 and the last point at
        // 100 it is asked for 30; if it reports 10, the last point becomes 110 and the next event
        // asks for the remaining 20.
        LastMovePoint = Stepped(LastMovePoint, MoveStep(0, dx, dy));
      } else if (count > 1) {
        TimeofDuble->stop();
        StartSeveralObjectMove();
      }
      return;
    }
    case 2: {
      const std::int32_t dx = platform::ClampToInt32(static_cast<std::int64_t>(MousePoint.X) - PasteReference.X);
      const std::int32_t dy = platform::ClampToInt32(static_cast<std::int64_t>(MousePoint.Y) - PasteReference.Y);
      PasteReference = Stepped(PasteReference, MoveStep(1, dx, dy));
      return;
    }
    case 4: {
      // Only a running move follows the mouse: what moves is what the move records.
      if (MoveRunning == 0 || SelectFootPrint->GetObjectCount() == 0) return;
      // The first event after the start only sets the reference, so a difference between the
      // warped pointer's snapped point and the anchor does not shift the objects.
      if (MoveFirstStep == 0) {
        LastMovePoint = MousePoint;
        BClickMenuEn = 0;
        MoveFirstStep = 1;
        return;
      }
      // A button release during the move sets BClickMenuEn again; the next event then takes a new
      // reference and its step is zero.
      if (BClickMenuEn == 1) {
        LastMovePoint = MousePoint;
        BClickMenuEn = 0;
      }
      const std::int32_t dx = platform::ClampToInt32(static_cast<std::int64_t>(MousePoint.X) - LastMovePoint.X);
      const std::int32_t dy = platform::ClampToInt32(static_cast<std::int64_t>(MousePoint.Y) - LastMovePoint.Y);
      LastMovePoint = Stepped(LastMovePoint, MoveStep(0, dx, dy));
      return;
    }
    case 12:
    case 16:
    case 17:
    case 24:
    case 25:
      if (FirstCornerTaken == 1) {
        AreaSecond = MousePoint;
        DrawRubberBox(AreaFirst, AreaSecond);
      }
      return;
    default: return;
  }
}

void TImgFotrelFrame::StartSeveralObjectMove() {
  // A press on what was already selected starts no move here; only a press that newly hit several
  // objects goes on to the choice.
  if (ClickOnSelection == 1) return;
  // Set before the choice, because TimeofDubleTimer leaves the selection alone in states other
  // than 0 and so cannot ask a second time.
  EditState = 4;
  ChooseObject(*SelectFootPrint, 1);
  if (SelectFootPrint->GetObjectCount() == 0) {
    ShowCrossHair(false);
    EditState = 0;
    return;
  }
  // From here the move runs without a held button and ends with the next left click in state 4.
  LeftButtonDown = 0;
  MoveAnchor = SelectionAnchor();
  LastMovePoint = MoveAnchor;
  MoveFirstStep = 0;
  // The view is centred before the warp, since the anchor's place on the surface depends on the
  // view.
  CentreOn(MoveAnchor);
  WarpCursorTo(MoveAnchor);
  ShowCrossHair(true);
  MoveRunning = 1;
  CursorWarped = 1;
}

void TImgFotrelFrame::TimeofDubleTimer() {
  // Stopped at once, so each start of the timer leads to a single question at most.
  TimeofDuble->stop();
  // A command begun within the double-click time (an area deselect, a move) is
  // the user's now: the click's wait neither ends it nor asks which object.
  if (SelectFootPrint->GetObjectCount() < 2 || EditState != 0) return;
  if (LeftButtonDown == 0) {
    ShowCrossHair(false);
    EditState = 0;
  }
  if (ClickOnSelection == 0 && EditState == 0) {
    ChooseObject(*SelectFootPrint, 1);
    if (SelectFootPrint->GetObjectCount() == 0) {
      ShowCrossHair(false);
      EditState = 0;
    }
  }
  UpdateEditMenu();
}

// ---- cancel and Space ----

void TImgFotrelFrame::Cancel() {
  // Remembered before HandleKind is cleared, since state 0 below still has to know whether a
  // handle drag is to be taken back.
  const bool handleDrag = HandleKind != 0;
  HandleKind = 0;
  if (Tool != 0) {
    ToolCancel();
    return;
  }
  switch (EditState) {
    case 4:
      if (CursorWarped == 1) CancelMove();
      EditState = 0;
      MoveRunning = 0;
      CursorWarped = 0;
      MoveFirstStep = 0;
      ShowCrossHair(false);
      Redraw();
      break;
    case 8:
    case 9:
      EditState = 0;
      Redraw();
      break;
    case 12:
      // Cancelling goes in two stages: the first drops a corner already taken, the next leaves the
      // state.
      if (FirstCornerTaken == 1) {
        FirstCornerTaken = 0;
      } else {
        EditState = 0;
        ShowCrossHair(false);
      }
      Redraw();
      break;
    case 0:
      // With the left button held, the drag is abandoned and its flags are reset, so the coming
      // release finds neither a move to finish nor a band to pick with.
      if (LeftButtonDown == 1) {
        // Only a move that started has an anchor to go back to.
        if (CursorWarped == 1) CancelMove();
        if (handleDrag) CancelHandleDrag();
        SetToolCursor(0);
        CrossHairShown = 0;
        CursorWarped = 0;
        LeftButtonDown = 0;
        HandleEdit = 0;
        BandRunning = 0;
      }
      Redraw();
      // The single selection's handles stay in use, so they stay in sight.
      if (HandleEdit == 1 && SelectFootPrint->GetObjectCount() == 1) DrawHandles();
      break;
    case 1:
    case 2:
      EditState = 0;
      ShowCrossHair(false);
      Redraw();
      break;
    default: Redraw(); break;
  }
}

void TImgFotrelFrame::SpaceRotate() {
  if (Ready != 1) return;
  BindDrawGlobals();
  if (Tool != 0) {
    ToolSpace();
    return;
  }
  // A held handle reshapes: a turn would carry the object's other points away from
  // where the user left them while the held point goes on following the pointer.
  if (LeftButtonDown == 1 && HandleEdit == 1 && HandleKind != 0) return;
  if ((EditState == 0 || EditState == 4) && SelectFootPrint->GetObjectCount() > 0) {
    // Before a move's first step the drag that follows still takes its anchor.
    const bool moving = CursorWarped == 1;
    PopupRotateClick();
    if (moving) BClickMenuEn = 0;
  } else if (EditState == 2 && Filesystem->GetClipboardFootprint().GetObjectCount() > 0) {
    // The floating clipboard objects are turned, then drawn again over a fresh picture, as after a
    // paste click.
    RotateObjects(1);
    Paint(1);
    DrawClipboard();
  }
}

// ---- the in-place text editor ----

QLineEdit& TImgFotrelFrame::GetTextMemo() {
  if (!TextMemo) {
    // Created on first use without a parent, so the unique_ptr is its owner.
    TextMemo = std::make_unique<QLineEdit>();
    TextMemo->setObjectName("TextMemo");
    TextMemo->setFrame(false);
    TextMemo->installEventFilter(new TTextMemoKeys(*this, TextMemo.get()));
    TextMemo->hide();
  }
  return *TextMemo;
}

bool TImgFotrelFrame::GetTextClickFlag(std::int32_t textId) const {
  // Both the footprint's code and the text's id have to match, so a text with the same id in
  // another footprint does not count as clicked.
  return std::find(ClickedTexts.begin(), ClickedTexts.end(), std::make_pair(OperateFootPrintCode, textId)) !=
         ClickedTexts.end();
}

void TImgFotrelFrame::ClearTextClickFlags() { ClickedTexts.clear(); }

// Works in two steps: the first call for a text only lists it in ClickedTexts, the second finds it
// there and opens the editor. Any other selection clears the list and hides the editor.
void TImgFotrelFrame::TextEditorStep() {
  const board::TFootprintSelection& s = *SelectFootPrint;
  if (s.GetObjectCount() != 1 || s.GetTextCount() != 1) {
    ClearTextClickFlags();
    if (TextMemo) TextMemo->hide();
    return;
  }
  const board::TPCBText& text = *s.GetText(0);
  QLineEdit& memo = GetTextMemo();
  TRect box{};
  frame_kinds::ObjectBox(text, box);
  const platform::CanvasPoint a = WorldToSurface({box.Left, box.Top});
  const platform::CanvasPoint b = WorldToSurface({box.Right, box.Bottom});
  // The minimum and the absolute differences cope with Y running the other way on the surface. At
  // least 8 pixels remain each way: edges at 100 and 103 give a width of 8, not 3.
  memo.setGeometry(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(std::abs(b.X - a.X), 8),
                   std::max(std::abs(b.Y - a.Y), 8));
  QFont font(QString::fromStdString(text.GetFont().Name));
  // The pixel height is the distance between two converted points, so the view's offset cancels
  // out: surface Y 40 and 100 give 60.
  const std::int64_t pixels =
      std::abs(static_cast<std::int64_t>(WorldToSurface({0, text.GetHeight()}).Y) - WorldToSurface({0, 0}).Y);
  // Qt accepts only pixel sizes above zero, and a strongly reduced view can bring the height down
  // to 0.
  font.setPixelSize(static_cast<int>(std::clamp<std::int64_t>(pixels, 1, 1000)));
  memo.setFont(font);
  memo.setText(QString::fromStdString(text.GetText()));
  const auto key = std::make_pair(OperateFootPrintCode, text.GetId());
  if (GetTextClickFlag(text.GetId())) {
    // The text is remembered by id and footprint code, not by pointer, so TextMemoKeyDown can find
    // out that it has gone in the meantime.
    TextMemoTextId = text.GetId();
    TextMemoFootprintCode = OperateFootPrintCode;
    memo.show();
    memo.raise();
    memo.setFocus();
    // Opening the editor again takes the two clicks anew.
    ClearTextClickFlags();
  } else {
    ClickedTexts.push_back(key);
  }
}

void TImgFotrelFrame::TextMemoEnter() {
  // The memo takes its own keys before the window's shortcuts see them (the key
  // filter above); nothing more to switch off here.
}

void TImgFotrelFrame::TextMemoKeyDown(int key) {
  if (key != 27 && key != 13) return;
  QLineEdit& memo = GetTextMemo();
  memo.hide();
  // Gives null when another footprint has come up or the text no longer exists; the input is then
  // dropped as with Esc.
  board::TPCBText* text = OperateFootPrint != nullptr && TextMemoFootprintCode == OperateFootPrintCode
                              ? OperateFootPrint->FindTextById(TextMemoTextId)
                              : nullptr;
  std::erase(ClickedTexts, std::make_pair(TextMemoFootprintCode, TextMemoTextId));
  if (key == 27 || text == nullptr) return;
  const std::string value = memo.text().toStdString();
  // An unchanged text makes no undo record and does not mark the library as modified.
  if (value != text->GetText()) {
    // The text's previous state, so that one undo gives it back.
    CommandManger->RecordTextModified(text, 1);
    text->SetText(value);
    // Measured after the new text is set, because its extent depends on the characters.
    text->Measure(BackCanvas(), *View);
    LibDatabase->SetModified(1);
  }
  Paint(1);
}

}  // namespace fotrel
