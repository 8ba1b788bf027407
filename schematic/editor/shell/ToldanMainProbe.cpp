// Cross-probing with the board editor from the main window: Edit > Find Comp In
// Pcb, and the board editor's probe selecting a designator on the open sheets.
#include <optional>
#include <string>
#include <vector>

#include "platform/SharedBlock.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

// Passes a probe from the active sheet to the board editor and answers one coming back. For the
// answer, WMCrossProbe takes the designator from a named shared block and has the matching
// components selected on the open sheets.
void TfrmMain::FindCompInPcbClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->CrossProbeToBoard();
}

void TfrmMain::WMCrossProbe() { SelectComponentsByDesignator(ReadCrossProbeBlock()); }

std::string TfrmMain::ReadCrossProbeBlock() {
  std::optional<platform::SharedBlock> block =
      platform::SharedBlock::Open(TSchPCBFrame::kCrossProbeBlock, TSchPCBFrame::kCrossProbeBlockSize);
  // A block that cannot be opened gives empty text, not an error.
  return block ? block->ReadText() : std::string();
}

void TfrmMain::SelectComponentsByDesignator(const std::string& designator) {
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    TToldanForm* window = DocumentWindow(i);
    std::vector<TSchComponent*> found;
    window->Frame().ListComponentsByDesignator(designator, found);
    // A sheet without a match is not activated and keeps its selection. If several sheets match,
    // the last of them ends up in front.
    if (found.empty()) continue;
    ActivateDocumentWindow(i);
    window->raise();
    if (const TToldanDataBase* sheet = window->Frame().GetSheet())
      if (TSchProject* project = Workspace->FindProjectOfDocument(sheet->GetFilePath(), sheet->GetFileName()))
        CurrentProject = project;
    window->Frame().SelectComponents(found);
  }
}

}  // namespace schematic
