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

// Editing.
void TSchPCBFrame::PanToCursor() {}

// Placement.

// Dialogs and output.

}  // namespace schematic
