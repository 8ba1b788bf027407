// The placement tools' side of the mouse dispatch: the press of the running tool,
// its move step and its end. Each does nothing until the tools are built.
#include "schematic/editor/canvas/SchPCBFrame.h"

namespace schematic {

void TSchPCBFrame::ToolClick(std::int32_t /*x*/, std::int32_t /*y*/) {}

void TSchPCBFrame::TrackTool() {}

void TSchPCBFrame::FinishTool() { ToolMode = 0; }

}  // namespace schematic
