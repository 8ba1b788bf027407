// The operations the main window's Edit, View, Place, Design and File commands
// reach that belong to the editing tools, the placement tools, the dialogs and
// printing. Each is reached by its command today and does nothing until its
// part of the editor is built.
#include "schematic/editor/canvas/SchPCBFrame.h"

#include <filesystem>
#include <string>

#include "schematic/editor/dialogs/SheetOptionsDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/model/TextShape.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

// No move or placement carries anything yet.
void TSchPCBFrame::KeepPointerOnMovingObjects() {}

// Editing.
void TSchPCBFrame::StartDeleteTool() {}
void TSchPCBFrame::StartChangeTool() {}
void TSchPCBFrame::StartMoveTool() {}
void TSchPCBFrame::PanToCursor() {}
void TSchPCBFrame::ToggleUnits() {}

// The canvas's own shortcut menus.
void TSchPCBFrame::ShowAlignMenu() {}
void TSchPCBFrame::ShowViewMenu() {}
void TSchPCBFrame::ShowPlaceMenu() {}

// Placement.
void TSchPCBFrame::PlaceComponent() {}

// Dialogs and output.
// The sheet options dialog on the sheet's own options. A sheet file whose size
// style and orientation stay only shows its parameter values again; the sheet
// box, the unit and the picture follow the options in every case.
void TSchPCBFrame::ShowDocumentOptions() {
  SetInputEnabled(0);
  if (SheetDatabase != nullptr && DocumentAttached == 1) {
    TToldanOption& option = *SheetDatabase->GetOption();
    const std::uint8_t orientation = option.GetOrientation();
    const std::uint8_t style = option.GetStandardStyle();
    TDocumentOptionsDialog dialog;
    dialog.InitInfo(option, SheetDatabase->GetSettings(),
                    Workspace != nullptr ? Workspace->GetLanguageName() : std::string("English"));
    if (dialog.ShowModal() == mrOk) {
      if (FoldedText(std::filesystem::path(SheetDatabase->GetFileName()).extension().string()) == ".toldan" &&
          orientation == option.GetOrientation() && style == option.GetStandardStyle())
        option.GetRemarkInfo()->ShowValues();
      SheetDatabase->ComputeSheetBox();
      SheetUnits = SheetDatabase->GetUnitFactor();
      // No undo record, but the sheet is no longer what its file holds.
      SheetDatabase->SetModified(1);
      Redraw();
    }
  }
  SetInputEnabled(1);
}

}  // namespace schematic
