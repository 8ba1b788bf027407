// The frame's mouse handlers, edit states, selection commands, undo and redo and
// placement tools. So far the mouse only moves the snapped mouse point; the
// editing itself comes with the footprint editing work.

#include "libraries/footprint/editor/ImgFotrelFrame.h"

namespace fotrel {

void TImgFotrelFrame::imgSchPCBFrameMouseDown(TMouseButton /*button*/, std::int32_t x, std::int32_t y) {
  if (Ready != 1) return;
  MousePoint = SnapSurfacePoint(x, y);
}

void TImgFotrelFrame::imgSchPCBFrameMouseMove(std::int32_t x, std::int32_t y, std::uint8_t /*rightOrMiddleHeld*/) {
  if (Ready != 1) return;
  MousePoint = SnapSurfacePoint(x, y);
}

void TImgFotrelFrame::imgSchPCBFrameMouseUp(TMouseButton /*button*/, std::int32_t x, std::int32_t y) {
  if (Ready != 1) return;
  MousePoint = SnapSurfacePoint(x, y);
}

void TImgFotrelFrame::TimeofDubleTimer() {}

void TImgFotrelFrame::Undo() {}

void TImgFotrelFrame::Redo() {}

void TImgFotrelFrame::CancelTool() {
  Tool = 0;
  EditState = 0;
}

void TImgFotrelFrame::StartPlaceTool(std::uint8_t /*tool*/) {}

void TImgFotrelFrame::SelectObjectByCode(std::int32_t /*code*/) {}

}  // namespace fotrel
