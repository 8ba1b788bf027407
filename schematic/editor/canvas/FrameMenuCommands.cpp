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

// Each selected component recorded as changed (the group the count of them), then
// every part mirrored about its own location on the axis; the mirrored flag stays.
void MirrorSelectedComponents(TToldanDataBase& selection, TCommandManger& log, std::uint8_t axis) {
  const std::int32_t count = selection.GetComponentCount();
  for (std::int32_t i = 0; i < count; ++i) log.RecordChanged(selection.GetComponent(i), count);
  for (std::int32_t i = 0; i < count; ++i) {
    TSchComponent& component = *selection.GetComponent(i);
    component.Flip(component.GetLocation(), 1, axis);
  }
}

}  // namespace

void TSchPCBFrame::mirroredX1Click() {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  MirrorSelectedComponents(*SelectionSet, *UndoLog, 0);
  UndoBudget = UndoLog->GetUndoLimit();
  if (SelectionSet->GetComponentCount() > 0) SheetDatabase->SetModified(1);
  Redraw();
}

void TSchPCBFrame::mirroredY1Click() {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  MirrorSelectedComponents(*SelectionSet, *UndoLog, 1);
  UndoBudget = UndoLog->GetUndoLimit();
  if (SelectionSet->GetComponentCount() > 0) SheetDatabase->SetModified(1);
  Redraw();
}

void TSchPCBFrame::RotateSelectionAboutPoint(const TPoint& point) {
  if (SheetDatabase == nullptr) return;
  RecordSelectionSnapshot(1);
  SelectionSet->RotateAll(point, 90);
  UndoBudget = UndoLog->GetUndoLimit();
  if (SelectionSet->GetSelectionCount() > 0) SheetDatabase->SetModified(1);
  Redraw();
}

void TSchPCBFrame::StartMoveSelected() {
  if (SheetDatabase == nullptr || DocumentAttached == 0 || SelectionSet->GetSelectionCount() == 0) return;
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
