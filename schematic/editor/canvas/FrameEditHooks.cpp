// The editing side of the mouse dispatch: moving, dragging and pasting the
// selection, grip editing, the object chooser and properties, the click commands
// and the popup menus. Until they are built each does the least the dispatch
// needs: nothing, or the state it hands back.
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

void TSchPCBFrame::RefreshSetArea(TToldanDataBase& /*set*/) {}

}  // namespace schematic

