// Undo and redo and the placement tools of the frame. The mouse handlers and the
// Esc, Space, Shift+Space and Tab keys reach a running tool through the hooks here.

#include "libraries/footprint/editor/ImgFotrelFrame.h"

namespace fotrel {

void TImgFotrelFrame::Undo() {}

void TImgFotrelFrame::Redo() {}

void TImgFotrelFrame::StartPlaceTool(std::uint8_t /*tool*/) {}

void TImgFotrelFrame::CancelTool() { Cancel(); }

void TImgFotrelFrame::ToolMouseDown(std::uint8_t /*shift*/) {}

void TImgFotrelFrame::ToolMouseMove(std::int32_t /*x*/, std::int32_t /*y*/) {}

void TImgFotrelFrame::ToolCancel() { Tool = 0; }

void TImgFotrelFrame::ToolSpace() {}

void TImgFotrelFrame::ToolShiftSpace() {}

void TImgFotrelFrame::ToolTab() {}

}  // namespace fotrel
