// The menu and popup commands of the frame that act on the selection at once:
// mirroring the selected components, turning the selection about a clicked
// point, and hanging the selection on the cursor to move it.
#include <cstdint>

#include "platform/CursorService.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// Every selected part mirrored about its own location on the axis; the mirrored flag stays.
void MirrorSelectedComponents(TToldanDataBase& selection, std::uint8_t axis) {
  for (std::int32_t i = 0; i < selection.GetComponentCount(); ++i) {
    TSchComponent& component = *selection.GetComponent(i);
    component.Flip(component.GetLocation(), 1, axis);
  }
}

}  // namespace

void TSchPCBFrame::MirrorSelection(std::uint8_t axis) {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  if (MovePending != 0) {
    // While carrying, the mirror belongs to the carry's one undo step (its drop).
    KeepCarriedOriginals();
  } else {
    // Each selected component recorded as changed (the group the count of them).
    const std::int32_t count = SelectionSet->GetComponentCount();
    for (std::int32_t i = 0; i < count; ++i) UndoLog->RecordChanged(SelectionSet->GetComponent(i), count);
    UndoBudget = UndoLog->GetUndoLimit();
  }
  MirrorSelectedComponents(*SelectionSet, axis);
  // The pins moved: the dots they left and met are worked out again (a carry's drop does so).
  if (MovePending == 0 && SelectionSet->GetComponentCount() > 0) SheetDatabase->RefreshAllDots();
  if (SelectionSet->GetComponentCount() > 0) SheetDatabase->SetModified(1);
  Redraw();
}

void TSchPCBFrame::mirroredX1Click() { MirrorSelection(0); }

void TSchPCBFrame::mirroredY1Click() { MirrorSelection(1); }

void TSchPCBFrame::RotateSelectionAboutPoint(const TPoint& point) {
  if (SheetDatabase == nullptr) return;
  RecordSelectionSnapshot(1);
  SelectionSet->RotateAll(point, 90);
  UndoBudget = UndoLog->GetUndoLimit();
  if (SelectionSet->GetSelectionCount() > 0) SheetDatabase->SetModified(1);
  Redraw();
}

void TSchPCBFrame::StartMoveSelected() {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  // A drag under way lets go of its pick, which the move's rerouting may free.
  if (PutBackPendingEdit()) Redraw();
  if (SelectionSet->GetSelectionCount() == 0) return;
  MoveAnchor = GetSelectionAnchor();
  LastMovePoint = MoveAnchor;
  const platform::CanvasPoint desktop = SheetToDesktop(MoveAnchor);
  platform::SetCursorPos(desktop.X, desktop.Y);
  MovePending = 1;
  Carrying = 1;
  EditState = 3;
  // The cross-hair follows the carried selection in place of the pointer.
  CanvasCursor = -1;
  SetCanvasCursor(-1);
  PrepareHotSpots(1);
}

}  // namespace schematic
