// The editing side of the mouse dispatch: moving, dragging and pasting the
// selection, grip editing, the object chooser and properties, the click commands
// and the popup menus. Until they are built each does the least the dispatch
// needs: nothing, or the state it hands back.
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

TPoint TSchPCBFrame::GetSelectionAnchor() { return CursorPoint; }
void TSchPCBFrame::PrepareHotSpots() {}
void TSchPCBFrame::MoveSelectionBy(std::int32_t /*dx*/, std::int32_t /*dy*/) {}
void TSchPCBFrame::MoveStatePress(TSchShift /*shift*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
void TSchPCBFrame::TrackMoveState(TSchShift /*shift*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
void TSchPCBFrame::DragStatePress(TSchShift /*shift*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
void TSchPCBFrame::TrackDragState() {}
void TSchPCBFrame::FinishSelectionMove() {}
void TSchPCBFrame::ClearHotSpots() {}
// No grips are drawn yet; the flag lets a press test them.
void TSchPCBFrame::DrawGrips() { GripsShown = 1; }
void TSchPCBFrame::DragGrip() {}
void TSchPCBFrame::RecordGripEdit() { EditSnapshot->ClearAll(); }
void TSchPCBFrame::CancelEditState() {
  CommandRectStarted = 0;
  EditState = 0;
}
void TSchPCBFrame::ObjPropertiesClick() {
  if (PropertiesHook) PropertiesHook();
}
void TSchPCBFrame::UpdateEditMenus() {
  if (CommandStateChanged) CommandStateChanged();
}
void TSchPCBFrame::DeleteSelectionClick() {}
void TSchPCBFrame::CreateSheetFromSymbolClick() {}
void TSchPCBFrame::HierarchyClick() {}
void TSchPCBFrame::RefreshSetArea(TToldanDataBase& /*set*/) {}

}  // namespace schematic
