// The editing side of the mouse dispatch: what floats over the sheet is taken
// off the screen before it is drawn at its next place.
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

// The back image holds the sheet without what floats (the carried selection, the
// dragged objects): the whole of it goes to the screen, so that no earlier
// position, rubber line or mark of the floating set stays behind.
void TSchPCBFrame::RefreshSetArea(TToldanDataBase& /*set*/) { CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()}); }

}  // namespace schematic

