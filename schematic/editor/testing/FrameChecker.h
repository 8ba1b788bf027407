#pragma once
// The editing frame's references checked against its sheet, by address: every
// object the selection, the drag set and the electrical snapping refer to is one
// of the sheet's objects (or one of their connection junctions) at that moment.
// A freed object still referred to, or a copy taken for one, is a fault.
#include "schematic/editor/testing/SheetChecker.h"

namespace schematic {
class TSchPCBFrame;
}

namespace schematic::testing {

TSheetReport CheckFrameReferences(TSchPCBFrame& frame);

}  // namespace schematic::testing
