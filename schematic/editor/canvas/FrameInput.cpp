// The canvas's mouse events as far as the view needs them: the cursor point and
// panning with the right or middle button. The edit states and the tools hook in
// here.
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

void TSchPCBFrame::imgSchPCBFrameMouseDown(TSchButton button, TSchShift /*shift*/, std::int32_t x, std::int32_t y) {
  if (FrameAlive == 0 || DocumentAttached == 0) return;
  PublishViewWindow();
  CursorPoint = ClientToSheet(x, y);
  if (button == TSchButton::Right || button == TSchButton::Middle) {
    PanAnchor = CursorPoint;
    ToolWasRunning = ToolMode != 0 ? 1 : 0;
    Panning = 1;
    PanMoved = 0;
    RenderPanBitmap();
    return;
  }
  // The rectangle states take the left clicks.
  switch (EditState) {
    case 9:
      AreaSelectClick(1, 1);
      return;
    case 10:
      AreaSelectClick(0, 1);
      return;
    case 13:
      AreaSelectClick(1, 0);
      return;
    case 14:
      AreaSelectClick(0, 0);
      return;
    case 19:
      ZoomAreaClick();
      return;
    default:
      break;
  }
  if (ToolMode == 0 && EditState == 0) {
    DownPoint = CursorPoint;
    LeftDown = 1;
  }
}

void TSchPCBFrame::imgSchPCBFrameMouseMove(TSchShift /*shift*/, std::int32_t x, std::int32_t y) {
  if (FrameAlive == 0 || DocumentAttached == 0) return;
  CursorPoint = ClientToSheet(x, y);
  if (Panning != 0) {
    PanByDrag();
    return;
  }
  if (EditState == 9 || EditState == 10 || EditState == 13 || EditState == 14 || EditState == 19) TrackCommandRect();
}

void TSchPCBFrame::imgSchPCBFrameMouseUp(TSchButton button, TSchShift /*shift*/, std::int32_t x, std::int32_t y) {
  if (FrameAlive == 0 || DocumentAttached == 0) return;
  CursorPoint = ClientToSheet(x, y);
  if ((button == TSchButton::Right || button == TSchButton::Middle) && Panning != 0) {
    Panning = 0;
    // The pan showed the pan image; the sheet is drawn again at the new window.
    if (PanMoved != 0) Redraw();
    PanMoved = 0;
    return;
  }
  if (button == TSchButton::Left) LeftDown = 0;
}

void TSchPCBFrame::TimerofDbClickTimer() {}

}  // namespace schematic
