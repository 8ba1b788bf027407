// The operations the main window's Edit, View, Place, Design and File commands
// reach that belong to the editing tools, the placement tools, the dialogs and
// printing. Each is reached by its command today and does nothing until its
// part of the editor is built.
#include "schematic/editor/canvas/SchPCBFrame.h"

namespace schematic {

// No move or placement carries anything yet.
void TSchPCBFrame::KeepPointerOnMovingObjects() {}

// Editing.
void TSchPCBFrame::StartBreakTool() {}
void TSchPCBFrame::StartDeleteTool() {}
void TSchPCBFrame::StartChangeTool() {}
void TSchPCBFrame::StartMoveTool() {}
void TSchPCBFrame::StartMoveSelected() {}
void TSchPCBFrame::Align(std::uint8_t /*kind*/, std::uint8_t /*value*/) {}
void TSchPCBFrame::mirroredX1Click() {}
void TSchPCBFrame::mirroredY1Click() {}
void TSchPCBFrame::RotateGroup1Click() {}
void TSchPCBFrame::PanToCursor() {}
void TSchPCBFrame::ToggleUnits() {}

// The canvas's own shortcut menus.
void TSchPCBFrame::ShowAlignMenu() {}
void TSchPCBFrame::ShowViewMenu() {}
void TSchPCBFrame::ShowPlaceMenu() {}

// Placement.
void TSchPCBFrame::PlaceComponent() {}

// Dialogs and output.
void TSchPCBFrame::ShowAlignDialog() {}
void TSchPCBFrame::ShowDocumentOptions() {}
void TSchPCBFrame::PrintSheet(std::uint8_t /*mode*/) {}
void TSchPCBFrame::CopyImage() {}

}  // namespace schematic
