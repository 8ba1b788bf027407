// The frame's mouse handlers and edit states, the cancel rules, the Space key and
// the in-place text editor.

#include <QLineEdit>

#include "libraries/footprint/editor/ImgFotrelFrame.h"

namespace fotrel {

void TImgFotrelFrame::imgSchPCBFrameMouseDown(TMouseButton button, std::int32_t x, std::int32_t y) {
  imgSchPCBFrameMouseDown(button, 0, x, y);
}

void TImgFotrelFrame::imgSchPCBFrameMouseUp(TMouseButton button, std::int32_t x, std::int32_t y) {
  imgSchPCBFrameMouseUp(button, 0, x, y);
}

void TImgFotrelFrame::imgSchPCBFrameMouseDown(TMouseButton button, std::uint8_t /*shift*/, std::int32_t x,
                                              std::int32_t y) {
  if (Ready != 1) return;
  MousePoint = SnapSurfacePoint(x, y);
  if (button == mbRight || button == mbMiddle) PanButtonDown();
}

void TImgFotrelFrame::imgSchPCBFrameMouseMove(std::int32_t x, std::int32_t y, std::uint8_t rightOrMiddleHeld) {
  if (Ready != 1) return;
  MousePoint = SnapSurfacePoint(x, y);
  if (rightOrMiddleHeld != 0) PanMouseMove();
}

void TImgFotrelFrame::imgSchPCBFrameMouseUp(TMouseButton button, std::uint8_t /*shift*/, std::int32_t x,
                                            std::int32_t y) {
  if (Ready != 1) return;
  MousePoint = SnapSurfacePoint(x, y);
  if (button == mbRight || button == mbMiddle) PanButtonUp();
}

void TImgFotrelFrame::TimeofDubleTimer() {}

void TImgFotrelFrame::Cancel() {
  HandleKind = 0;
  if (Tool != 0) {
    ToolCancel();
    return;
  }
  EditState = 0;
}

void TImgFotrelFrame::SpaceRotate() {
  if (Tool != 0) ToolSpace();
}

void TImgFotrelFrame::StateClick(std::uint8_t, std::int32_t, std::int32_t) {}
void TImgFotrelFrame::StateMove(std::int32_t, std::int32_t) {}
void TImgFotrelFrame::AreaClick(std::uint8_t, std::uint8_t) {}
void TImgFotrelFrame::AreaRubber() {}
void TImgFotrelFrame::StartSeveralObjectMove() {}
void TImgFotrelFrame::TextEditorStep() {}
void TImgFotrelFrame::ClearTextClickFlags() { ClickedTexts.clear(); }

QLineEdit& TImgFotrelFrame::GetTextMemo() {
  if (!TextMemo) {
    TextMemo = std::make_unique<QLineEdit>();
    TextMemo->setObjectName("TextMemo");
    TextMemo->hide();
  }
  return *TextMemo;
}

void TImgFotrelFrame::TextMemoKeyDown(int) {}
void TImgFotrelFrame::TextMemoEnter() {}
bool TImgFotrelFrame::GetTextClickFlag(std::int32_t) const { return false; }

}  // namespace fotrel
