// The editing keys the main window hands the active frame (Space, Shift+Space,
// Escape, Q) and the small board commands: the error markers reset, the routing
// items' states and Slice Copper.
#include <QAction>

#include "board/editor/frame/FrameTools.h"
#include "board/model/display/CursorCross.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBText.h"

namespace board {

namespace {

constexpr std::int32_t kFullTurn = 3600000;  // 1/10000 degree

// A dimension under placement turned by one step (1/10000 degree): past a full
// turn it comes back once.
template <class D>
void TurnPlacingDimension(TImgBrevanFrame& f, D* d, std::int32_t step) {
  if (d == nullptr) return;
  std::int64_t angle = static_cast<std::int64_t>(d->GetAngle()) + step;
  if (angle > kFullTurn - 1) angle -= kFullTurn;
  d->SetAngle(static_cast<std::int32_t>(angle));
  f.DimensionToolMove();
}

}  // namespace

void TImgBrevanFrame::RotateKey() {
  if (DocumentReady != 1) return;
  const std::int32_t step = PCBiniData != nullptr ? PCBiniData->GetRotationStep() : 900000;
  switch (PlaceTool) {
    case PlaceNone:
      if (EditTool == EditNone && DragMoving == 0) {
        // The selection is lifted, turned by one step about its reference
        // point and the turn recorded as one action; it stays selected, for
        // the next turn or a Delete.
        PrepareSelectionForMove();
        if (SelectDatabase->GetObjectCount() == 0 || !ConfirmLockedSelection()) return;
        DeselectLinkedDimensions();
        PasteDropPoint = GetSelectionReferencePoint();
        PrepareMoveCheck();
        EraseSelectionImage(0);
        SelectionMoved = 1;
        SpinSelectionStep(1);
        RecordSelectionMove(1);
        RedrawBoard(1);
      } else if (EditTool == MoveSelection || (EditTool == EditNone && DragMoving == 1)) {
        // The block's turned copy covers other ground than the copy as it was:
        // the board's picture is put back whole before the turn draws it.
        const bool floating = BlockFloating();
        if (floating) ShowWholeBackBuffer();
        SpinSelectionStep(0);
        if (floating) RedrawPlacingCross();
        LiftOnDrag = 0;
      } else if (EditTool == PasteFloating) {
        SpinClipboardStep();
      }
      break;
    case PlaceLine:
    case RouteManual:
    case RouteDynamic:
    case PlacePourOutline:
    case PlaceBoardOutline:
    case PlaceBoardOutlineCut:
    case PlaceSplitPlane:
      LegOrderFlip = LegOrderFlip == 0 ? 1 : 0;
      break;
    case TPlaceTool::PlaceComponent:
      if (NewComponent != nullptr) {
        // The board's picture is put back whole before the turn: the redraw
        // after it puts back only the turned component's box, and the texts
        // drawn at their screen size reach past the box as it was.
        ShowWholeBackBuffer();
        const TPoint p = NewComponent->GetPosition();
        NewComponent->Rotate(p.X, p.Y, 1, step / 10000.0);
        // Its texts laid out turned, so that the next move's put-back covers them.
        NewComponent->UpdateOutlines();
        MoveNewComponent();
        RedrawPlacingCross();
      }
      break;
    case PlaceText:
      if (NewText != nullptr) {
        ShowWholeBackBuffer();
        NewText->Rotate(NewText->GetLocationX(), NewText->GetLocationY(), step / 10000.0, 1);
        MoveNewText();
        RedrawPlacingCross();
      }
      break;
    case PlaceLinearDimension: TurnPlacingDimension(*this, PlacingLinear, step); break;
    case PlaceDatumDimension: TurnPlacingDimension(*this, PlacingDatum, step); break;
    case PlaceBaselineDimension: TurnPlacingDimension(*this, PlacingBaseline, step); break;
    case PlaceCenterDimension: TurnPlacingDimension(*this, PlacingCenter, step); break;
    case PlaceLinearDiameterDimension: TurnPlacingDimension(*this, PlacingLinearDiameter, step); break;
    default:
      break;
  }
}

void TImgBrevanFrame::RedrawPlacingCross() {
  // The turned object's redraw erased the cross-hair; the pointer has not moved.
  if (GetCanvasCursor() == kCursorNone && Cursor) Cursor->Draw(&WindowCanvas(), View.get());
}

void TImgBrevanFrame::CornerKey() {
  if (DocumentReady != 1) return;
  switch (PlaceTool) {
    case PlaceLine:
    case RouteManual:
    case RouteDynamic: {
      if (FirstPointTaken != 1 || !RouteModule) return;
      RouteModule->CycleCornerMode();
      switch (RouteModule->GetCornerMode()) {
        case 1: Orthogonal1Click(); break;
        case 2: Diagonal1Click(); break;
        case 3: AnyAngle1Click(); break;
        case 4: Arc1Click(); break;
        default: break;
      }
      if (Cursor) Cursor->Erase();
      MoveRoute();
      if (Cursor) Cursor->Draw(&WindowCanvas(), View.get());
      break;
    }
    case PlacePourOutline:
    case PlaceBoardOutline:
    case PlaceBoardOutlineCut:
    case PlaceSplitPlane:
      CornerMode = CornerMode >= 4 || CornerMode < 1 ? 1 : static_cast<std::uint8_t>(CornerMode + 1);
      break;
    default:
      break;
  }
}

void TImgBrevanFrame::EscapeKey() {
  if (DocumentReady != 1) return;
  if (PlaceTool != PlaceNone || EditTool != EditNone)
    CancelCurrentTool();
  else
    Cancel2Click();
}

void TImgBrevanFrame::ToggleUnit() {
  if (DocumentReady != 1) return;
  TPCBBoardOption& option = Database->GetBoardOption();
  if (option.GetUnit() == 0)
    option.SetUnit(1);
  else if (option.GetUnit() == 1)
    option.SetUnit(0);
  RedrawBoard(1);
}

void TImgBrevanFrame::ResetErrorMarkers() {
  if (DocumentReady != 1) return;
  ErrorSystem->ClearViolations();
  RefreshLayerDisplay();
}

void TImgBrevanFrame::UpdateRoutingItems() {
  // Dynamic and bus routing run only where the online check prevents errors.
  const bool routing = PCBiniData != nullptr && PCBiniData->GetOnlineDRCMode() == 0;
  if (Main.MainDynamicRouting) Main.MainDynamicRouting->setEnabled(routing);
  if (Main.MainBusRouting) Main.MainBusRouting->setEnabled(routing);
}

void TImgBrevanFrame::SliceCopper() {}

}  // namespace board
