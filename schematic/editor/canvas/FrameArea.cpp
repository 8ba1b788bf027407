// The two-click rectangle commands: select or deselect inside or outside an area
// and zoom to an area.
#include "schematic/editor/canvas/SchPCBFrame.h"

namespace schematic {

// The area states' click (edit states 9, 10, 13, 14): the rubber rectangle and
// the selection change come with the area selection.
void TSchPCBFrame::AreaSelectClick(std::uint8_t /*inside*/, std::uint8_t /*select*/) {}

// The zoom-to-area state's click (edit state 19).
void TSchPCBFrame::ZoomAreaClick() {}

// The mouse-move step of the rectangle states.
void TSchPCBFrame::TrackCommandRect() {}

}  // namespace schematic
