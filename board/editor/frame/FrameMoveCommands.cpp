// The move commands around the commit: Move and Designator Move of the Edit
// menu, Rotate, the left drag that lifts the selection, Nudge and Disperse,
// the point test on the selection, and the re-pour question after pour
// outlines moved.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QTimer>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/pour/BoardSystem.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr std::string_view kPourCrossing = "Sorroy  SmartCopper Out Line Error ,Can not SmartCopper";
// The count in the question is always 0.
constexpr std::string_view kRepourQuestion = "Do you Wanto Rebuild 0 Polygon";
constexpr std::int32_t kDisperseGap = 1000000;  // 100 mil between rows and members

// The two contours have the same elements in the same order.
bool SameContour(const TPCBBoardOutLine& a, const TPCBBoardOutLine& b) {
  if (a.GetLineCount() != b.GetLineCount()) return false;
  for (std::int32_t i = 0; i < a.GetLineCount(); ++i) {
    const TBasicLine& x = *a.GetLine(i);
    const TBasicLine& y = *b.GetLine(i);
    if (x.GetStartPoint() != y.GetStartPoint() || x.GetEndPoint() != y.GetEndPoint() || x.GetIsArc() != y.GetIsArc())
      return false;
    if (x.GetIsArc() == 1 && (x.GetCenterPoint() != y.GetCenterPoint() || x.GetRadius() != y.GetRadius() ||
                              x.GetArcDirection() != y.GetArcDirection()))
      return false;
  }
  return true;
}

bool InBox(const TRect& b, TPoint p) {
  return p.X >= std::min(b.Left, b.Right) && p.X <= std::max(b.Left, b.Right) && p.Y >= std::min(b.Top, b.Bottom) &&
         p.Y <= std::max(b.Top, b.Bottom);
}

// Only components (flag 0), or only designator and comment texts (flag 1).
bool HoldsOnly(const TBrevanSelection& s, std::uint8_t texts) {
  const std::int32_t n = s.GetObjectCount();
  if (texts == 1) return n == s.GetSelectedDesignatorCount() + s.GetSelectedCommentCount();
  return n == s.GetSelectedComponentCount();
}

}  // namespace

// ---- one group of component moves ----

void TImgBrevanFrame::CommitMoveGroup(TCommandManger& group) {
  std::vector<std::unique_ptr<TR_Command>> commands = group.TakeCommands();
  const auto g = static_cast<std::int32_t>(commands.size());
  for (std::unique_ptr<TR_Command>& c : commands) {
    c->SetActionSize(g);
    UndoLog->AppendCommand(std::move(c));
  }
}

void TImgBrevanFrame::CommitComponentMoves(TCommandManger& moves) {
  TCommandManger group;
  for (std::unique_ptr<TR_Command>& c : moves.TakeCommands()) group.AppendCommand(std::move(c));
  CommitPendingMoveRecords(group, 0, 0);
  CommitMoveGroup(group);
}

void TImgBrevanFrame::DropSelection() {
  TBrevanSelection& s = *SelectDatabase;
  s.SetSelectionState(0, nullptr);
  s.ClearLists(0);
}

void TImgBrevanFrame::DropSelectionShown() {
  const bool heldAny = SelectDatabase->GetObjectCount() > 0;
  DropSelection();
  // Drawn afresh: a net or track held whole reaches past its objects' boxes.
  if (heldAny) RedrawBoard(1);
}

void TImgBrevanFrame::SavePickFilterForComponents() {
  SaveOrRestoreFilter(0);
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  filter.SetComponentEn(1);
}

// ---- points on the selection ----

bool TImgBrevanFrame::IsPointOnSelection(TPoint p) const {
  // Where the click's pick would hit a selected object: the copper, the flying
  // lines and the component bodies within the electrical range, as the pick
  // reaches them (a pad of a selected component is the component's). A press
  // among flying lines, pours and other parts then still lands on the
  // selection when one of the objects under it is selected.
  const TBrevanSelection& s = *SelectDatabase;
  const std::int32_t reach = Database->GetElectricalRange();
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) {
    const TPCBComponent& component = *s.GetSelectedComponent(i);
    TRect b{};
    if ((component.GetOutlineBox(0, b) && InBox(b, p)) || component.HitTestBody(p, 0, reach)) return true;
    for (std::int32_t k = 0; k < component.GetPadCount(); ++k)
      if (component.GetPad(k)->HitTest(p, reach)) return true;
  }
  for (std::int32_t i = 0; i < s.GetSelectedPadCount(); ++i)
    if (InBox(s.GetSelectedPad(i)->GetBox(), p) || s.GetSelectedPad(i)->HitTest(p, reach)) return true;
  for (std::int32_t i = 0; i < s.GetSelectedTrackSegCount(); ++i)
    if (s.GetSelectedTrackSeg(i)->HitTest(p, reach)) return true;
  for (std::int32_t i = 0; i < s.GetSelectedViaCount(); ++i)
    if (InBox(s.GetSelectedVia(i)->GetBox(), p) || s.GetSelectedVia(i)->HitTest(p, reach)) return true;
  for (std::int32_t i = 0; i < s.GetSelectedSigFlyCount(); ++i)
    if (s.GetSelectedSigFly(i)->IsPointOnFly(p, reach)) return true;
  for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i)
    if (TSingleNet::IsTrackHit(*s.GetSelectedTrack(i), p, reach)) return true;
  for (std::int32_t i = 0; i < s.GetLineCount(); ++i)
    if (InBox(s.GetLine(i)->GetBox(), p)) return true;
  for (std::int32_t i = 0; i < s.GetArcCount(); ++i)
    if (InBox(s.GetArc(i)->GetBoundRect(), p)) return true;
  for (std::int32_t i = 0; i < s.GetCircleCount(); ++i)
    if (InBox(s.GetCircle(i)->GetBox(), p)) return true;
  for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i)
    if (InBox(s.GetRectangle(i)->GetBox(), p)) return true;
  for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i)
    if (InBox(s.GetPolygon(i)->GetBox(), p)) return true;
  for (std::int32_t i = 0; i < s.GetTextCount(); ++i)
    if (InBox(s.GetText(i)->GetBox(), p)) return true;
  return false;
}

// ---- Edit > Component > Move and Designator Move ----

void TImgBrevanFrame::BeginEditMove(std::uint8_t designators) {
  if (DocumentReady != 1) return;
  // A placing tool under way ends first, its rubber drawing with it.
  if (PlaceTool != 0) CancelCurrentTool();
  TBrevanSelection& s = *SelectDatabase;
  const bool empty = s.GetObjectCount() == 0;
  if (!empty && (!HoldsOnly(s, designators) || (designators == 0 && !ConfirmLockedSelection()))) {
    DropSelectionShown();
    MoveBox->EraseNetFlyLines();
    return;
  }
  if (!empty && designators == 0) {
    PrepareSelectionForMove();
    LiftSelectionAtReference();
    SelectionLifted = 1;
    SelectionMoved = 1;
    MoveStarted = 1;
    MoveBox->RestoreNetFlyLines();
    DeselectLinkedDimensions();
    PrepareMoveCheck();
    EraseSelectionImage(0);
  } else if (!empty) {
    const TPoint p = GetSelectionReferencePoint();
    PasteDropPoint = p;
    MoveLastPoint = p;
    const platform::CanvasPoint at = WorldToDesktop(p);
    platform::SetCursorPos(at.X, at.Y);
    SelectionMoved = 1;
    MoveStarted = 1;
  }
  EndEditToolAfterCommit = 0;
  EditTool = MoveSelection;
  SetCanvasCursor(kCursorNone);
  SavePickFilterForComponents();
  if (designators == 1) {
    TFigFilter& filter = Database->GetFilter();
    filter.SetComponentEn(0);
    filter.SetDesignatorEn(1);
    filter.SetCommentEn(1);
    for (const std::int32_t code : {69, 70})
      if (TLayer* layer = Database->GetLayerStack().GetLayer(code)) layer->SetSelectable(1);
  }
  MoveBox->EraseNetFlyLines();
}

// ---- Rotate ----

void TImgBrevanFrame::RotateCommand() {
  if (DocumentReady != 1) return;
  // A placing tool under way ends first: its clicks would otherwise go on beside the rotate pick's.
  if (PlaceTool != 0) CancelCurrentTool();
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetObjectCount() > 0) {
    if (!HoldsOnly(s, 0) || !ConfirmLockedSelection()) {
      DropSelection();
      return;
    }
    const TPoint p = GetSelectionReferencePoint();
    SelectionMoved = 1;
    MoveBox->RestoreNetFlyLines();
    DeselectLinkedDimensions();
    PrepareMoveCheck();
    EraseSelectionImage(0);
    RotateComponentsByStep(1, p.X, p.Y);
  }
  EndEditToolAfterCommit = 0;
  EditTool = RotateComponentPick;
  SetCanvasCursor(kCursorNone);
  SavePickFilterForComponents();
}

// ---- the left drag of the selection ----

void TImgBrevanFrame::DragSelectionStep() {
  TBrevanSelection& s = *SelectDatabase;
  if (!SelectionCanMove()) {
    // A drag from a selection that cannot move (a component's pad alone) moves
    // nothing and keeps it: its release picks nothing anew, and no list of
    // what lies under the press comes up while the button is held.
    if (PressOnSelection == 1) {
      PressOnSelection = 0;
      if (TimerofDbClick) TimerofDbClick->stop();
    }
    s.DrawSelection(0);
    return;
  }
  const std::int32_t n = s.GetObjectCount();
  // One locked object asks first, whether its handles show or not.
  if (n == 1 && SelectionHasLocked()) {
    LockedDragStep();
    return;
  }
  // A reshape by a handle has its own step.
  if (n == 1 && HandleDragActive == 1) return;
  if (n > 1) {
    if (TimerofDbClick) TimerofDbClick->stop();
    LiftSelectionForMove(1);
    return;
  }
  PressOnSelection = 0;
  EraseSelectionImage(0);
  if (LiftOnDrag == 1 && PrepareSelectionForMove()) {
    // As for a block: the reference point only anchors the offset the commit
    // reads; the object follows the pointer by the way it has gone since the
    // press, so that a pour dragged by its edge does not put its first corner
    // under the pointer.
    const TPoint p = GetSelectionReferencePoint();
    PasteDropPoint = p;
    MoveBox->Load(SelectDatabase.get());
    MoveBox->SetCentre(p);
    MoveLastPoint = DragFrom;
    LiftOnDrag = 0;
    SelectionMoved = 1;
    PrepareMoveCheck();
    SelectionLifted = 1;
  }
  MoveOffset = {CursorPoint.X - MoveLastPoint.X, CursorPoint.Y - MoveLastPoint.Y};
  MoveLastPoint = CursorPoint;
  FollowMoveBox();
}

void TImgBrevanFrame::LiftSelectionForMove(std::uint8_t removeShortcuts) {
  TBrevanSelection& s = *SelectDatabase;
  if (PressOnSelection != 1) {
    std::int32_t n = s.GetObjectCount();
    for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i)
      if (!IsTrackUnlisted(s.GetSelectedTrack(i), CarriedConnections)) --n;
    if (n > 1) {
      // The list takes the mouse, as when it comes at the end of the
      // double-click time: the press ends here, so that a release while the
      // list is up draws no held selection over the canvas.
      DragMoving = 0;
      MovePrepPending = 0;
      PressPointTaken = 0;
      // Left with Escape, the click chose nothing: nothing is lifted, and the
      // selection it replaced is back, the board drawn afresh (the press took
      // the picked objects out of the back image).
      const bool chosen = ChooseAmongClickPicked();
      if (!chosen || s.GetObjectCount() == 0) {
        if (Cursor) Cursor->Erase();
        SetCanvasCursor(kCursorArrow);
      }
      if (!chosen) return;
    }
  }
  if (s.GetObjectCount() == 0) return;
  if (!PrepareSelectionForMove()) {
    SetCanvasCursor(kCursorArrow);
    EditTool = EditNone;
    return;
  }
  LiftPreparedSelection(removeShortcuts);
}

void TImgBrevanFrame::LiftPreparedSelection(std::uint8_t removeShortcuts) {
  DragMoving = 0;
  // The selection's reference point is where the commit measures the move
  // from (GetLiftOffset). The pointer keeps the point the drag was pressed on,
  // and the view stays: the lifted selection follows the pointer from there,
  // by the way it has gone since the press.
  const TPoint p = GetSelectionReferencePoint();
  MoveBox->Load(SelectDatabase.get());
  MoveBox->SetCentre(p);
  PasteDropPoint = p;
  SetCanvasCursor(kCursorNone);
  MoveLastPoint = DragFrom;
  MoveStarted = 1;
  SelectionMoved = 1;
  EraseSelectionImage(0);
  PrepareMoveCheck();
  EditTool = MoveSelection;
  SelectionLifted = 1;
  if (removeShortcuts == 1) RemovePopupShortcuts();
  MoveOffset = {CursorPoint.X - MoveLastPoint.X, CursorPoint.Y - MoveLastPoint.Y};
  MoveLastPoint = CursorPoint;
  FollowMoveBox();
}

void TImgBrevanFrame::DropDraggedSelection() {
  if (MoveBox->GetActive() == 0 || EditTool != EditNone) return;
  ApplyMoveBox();
  if (SelectionMoved == 1) {
    RecordSelectionMove(0);
    SelectionMoved = 0;
  }
  RefreshLayerDisplay();
}

// ---- Nudge and Disperse ----

void TImgBrevanFrame::Nudge1Click() {
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetObjectCount() != 1 || s.GetSelectedComponentCount() != 1) return;
  RemovePopupShortcuts();
  // The nudge always checks as "Prevent Errors" and leaves the setting as it was.
  const std::uint8_t saved = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : kOnlineOff;
  if (PCBiniData != nullptr) PCBiniData->SetOnlineDRCMode(0);
  const std::uint8_t stretch = PCBiniData != nullptr ? PCBiniData->GetStretchTraces() : 0;
  if (ErrorSystem->CheckEdit(Database.get(), &s, PendingLog.get(), &MoveBox->GetFlyRecords(), 0, stretch) == 1) {
    TCommandManger group;
    CommitPendingMoveRecords(group, 0, 0);
    CommitMoveGroup(group);
    if (DocumentReady == 1) RedrawBoard(1);
  } else {
    PendingLog->Clear();
  }
  if (PCBiniData != nullptr) PCBiniData->SetOnlineDRCMode(saved);
}

void TImgBrevanFrame::DisperseComponents(TCommandManger& log) {
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetSelectedComponentCount() <= 1) return;
  TRect board{};
  TPoint start = Database->GetOrigin();
  if (Database->GetBoardSystem().GetBoardOutLine()->GetLineCount() > 0 &&
      Database->GetBoardSystem().GetBoardOutLine()->GetBoundRect(board)) {
    start = {std::max(board.Left, board.Right), std::min(board.Top, board.Bottom)};
  } else {
    // Without an outline the rows start at the origin, unless it lies off the
    // sheet (a new board's does): then at the sheet's lower left corner, in view.
    const TPCBBoardOption& sheet = Database->GetBoardOption();
    const std::int64_t right = std::int64_t{sheet.GetAreaX()} + sheet.GetAreaWidth();
    const std::int64_t top = std::int64_t{sheet.GetAreaY()} + sheet.GetAreaHeight();
    if (start.X < sheet.GetAreaX() || start.X >= right || start.Y < sheet.GetAreaY() || start.Y >= top)
      start = {sheet.GetAreaX(), platform::ClampToInt32(std::int64_t{sheet.GetAreaY()} + kDisperseGap)};
  }
  start.X += kDisperseGap;
  TPoint p = start;
  std::vector<TPCBComponent*> work;
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) work.push_back(s.GetSelectedComponent(i));
  while (!work.empty()) {
    std::size_t top = 0;
    for (std::size_t i = 1; i < work.size(); ++i)
      if (work[i]->GetPosition().Y > work[top]->GetPosition().Y) top = i;
    std::vector<TPCBComponent*> row{work[top]};
    const std::int32_t footprint = work[top]->GetFootprintID();
    work.erase(work.begin() + static_cast<std::ptrdiff_t>(top));
    for (std::size_t i = work.size(); i-- > 0;) {
      if (work[i]->GetFootprintID() != footprint) continue;
      row.push_back(work[i]);
      work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::int64_t tallest = 0;
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
      TPCBComponent* c = *it;
      TRect b{};
      if (!c->GetOutlineBox(0, b)) continue;
      const std::int64_t width = std::abs(std::int64_t{b.Right} - b.Left);
      // A row that would run past the coordinates' range goes on above it.
      if (p.X != start.X && p.X + width > std::numeric_limits<std::int32_t>::max()) {
        p.X = start.X;
        p.Y = platform::ClampToInt32(std::int64_t{p.Y} + tallest + kDisperseGap);
        tallest = 0;
      }
      const std::int32_t left = std::min(b.Left, b.Right);
      const std::int32_t bottom = std::min(b.Top, b.Bottom);
      const std::int32_t dx = platform::ClampToInt32(std::int64_t{p.X} - left);
      const std::int32_t dy = platform::ClampToInt32(std::int64_t{p.Y} - bottom);
      c->MoveBy(dx, dy);
      c->UpdateOutlines();
      log.RecordComponentMove(c, dx, dy, 0, 0, 0, 1);
      p.X = platform::ClampToInt32(p.X + width + kDisperseGap);
      tallest = std::max<std::int64_t>(tallest, std::abs(std::int64_t{b.Top} - b.Bottom));
    }
    p.X = start.X;
    p.Y = static_cast<std::int32_t>(std::min<std::int64_t>(p.Y + tallest + kDisperseGap,
                                                           std::numeric_limits<std::int32_t>::max()));
  }
}

void TImgBrevanFrame::Disperse1Click() {
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetSelectedComponentCount() == 0) return;
  PrepareSelectionForMove();
  TCommandManger moves;
  PrepareMoveCheck();
  DisperseComponents(moves);
  // Checked with the check off: its edits of the attached copper are kept.
  ErrorSystem->CheckEdit(Database.get(), &s, PendingLog.get(), &MoveBox->GetFlyRecords(), kOnlineOff, 0);
  CommitComponentMoves(moves);
  PendingLog->Clear();
  // The rebuild below frees tracks the selection lists (the parts' attached
  // copper): the selection is let go first.
  DropSelection();
  // Each part moved by its own offset, so no flying line could follow it as a
  // drag carries them: every net's connections are built again from its pads.
  // The nets as the move left them join the move's action, so that its undo
  // finds the flying lines its records name and its redo builds them again.
  TCommandManger rebuilt;
  if (const TNetClass* all = Database->GetNetSystem().AllNets())
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) rebuilt.RecordNetChange(all->GetNet(i), 1);
  RebuildBoardConnections();
  UndoLog->JoinNewestAction(rebuilt);
  ZoomToSheet(1);
  Database->SetModified(1);
  RemovePopupShortcuts();
  RefreshLayerDisplay();
}

void TImgBrevanFrame::DisperseAllComponents() {
  if (DocumentReady != 1) return;
  DropSelection();
  if (const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents())
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
      TPCBComponent* c = all->GetComponent(i);
      if (c->GetID() == 0) continue;
      c->SetSelected(1);
      SelectDatabase->AddSelectedComponent(c);
    }
  Disperse1Click();
}

// ---- the re-pour question ----

void TImgBrevanFrame::AskRepourMovedPours() {
  TBrevanSelection& s = *SelectDatabase;
  const std::int32_t moved = s.GetSelectedPourOutlineCount();
  for (std::int32_t i = moved - 1; i >= 0; --i) {
    TPCBBoardOutLine* outline = s.GetSelectedPourOutline(i);
    s.DeleteSelectedPourOutline(i);
    TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(outline->GetOwnerId());
    if (pour == nullptr || PouringId != 0) continue;
    outline->SetSelected(0);
    TPoint at{};
    if (FindSelfCrossing(*pour->GetOutLine(), at)) {
      platform::ShowMessageBox(kPourCrossing, "", platform::MsgIcon::Error, platform::MsgButtons::OK);
      // The pour keeps the outline it was poured in.
      pour->CopyPourOutLineToOutLine();
      continue;
    }
    // A fill outline apart from the outline takes the outline's shape (the
    // move's record moves both back): the one it had is kept ahead of the
    // move's records, to come back once they are undone.
    if (!SameContour(*pour->GetOutLine(), *pour->GetPourOutLine())) {
      TCommandManger group;
      group.RecordPourFillOutline(pour, 1);
      if (!JoinMovedPourRecords(group, true)) {
        MovedPourLog = 0;
        UndoLog->Clear();
      }
    }
    pour->CopyOutLineToPourOutLine();
    PendingRepourQuestions.push_back(outline->GetOwnerId());
  }
  PendingRepourAlone = moved == 1 ? 1 : 0;
  if (!PendingRepourQuestions.empty()) RepourQuestionTimer->start();
}

void TImgBrevanFrame::AskPendingRepourQuestions() {
  if (PendingRepourQuestions.empty() || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  RepourQuestionTimer->stop();
  const std::vector<std::int32_t> pours = std::exchange(PendingRepourQuestions, {});
  bool poured = false;
  for (const std::int32_t id : pours) {
    TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(id);
    if (pour == nullptr) continue;
    // No keeps the pieces poured before the move.
    if (platform::ShowMessageBox(kRepourQuestion, "", platform::MsgIcon::Question, platform::MsgButtons::YesNo) ==
        platform::MsgResult::Yes) {
      RecordRepourOfMovedPour(*pour);
      // A fill that still runs is not cut short: the pour waits its turn
      // behind it, its records already joined to the move's action.
      if (!RepourBusy()) RepourSmartCopper(pour, PendingRepourAlone);
      else if (std::find(RepourQueue.begin(), RepourQueue.end(), id) == RepourQueue.end()) RepourQueue.push_back(id);
      poured = true;
    }
  }
  // The pours still queued behind a worker clear others in their turn: their
  // records join the move's action until the queue has run out.
  if (!RepourBusy()) MovedPourLog = 0;
  if (poured && DocumentReady == 1) RedrawBoard(1);
}

bool TImgBrevanFrame::MovedPourLogOpen() const {
  return MovedPourLog != 0 && UndoLog->GetGeneration() == MovedPourLog;
}

bool TImgBrevanFrame::JoinMovedPourRecords(TCommandManger& group, bool first) {
  if (!MovedPourLogOpen() || !UndoLog->JoinNewestAction(group, first)) return false;
  MovedPourLog = UndoLog->GetGeneration();
  return true;
}

void TImgBrevanFrame::RecordRepourOfMovedPour(TSmartCopper& pour) {
  if (MovedPourLogOpen()) {
    TCommandManger group;
    // Filled again, the pour changes its pieces, and its net's connections are
    // built again over them.
    if (pour.GetNetId() > 0)
      if (const TSingleNet* net = Database->FindNetById(pour.GetNetId())) group.RecordNetChange(net, 1);
    group.RecordPourFill(&pour, 1);
    if (JoinMovedPourRecords(group)) return;
  }
  MovedPourLog = 0;
  UndoLog->Clear();
}

void TImgBrevanFrame::RecordClearedPour(TSmartCopper& pour) {
  if (MovedPourLog == 0) return;
  RecordRepourOfMovedPour(pour);
}

}  // namespace board
