#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

void TImgBrevanFrame::SetViewExtent(std::uint8_t) {}
void TImgBrevanFrame::FitExtentToBoard() {}
void TImgBrevanFrame::FitExtentToDatabase(TBrevanSelection*) {}
void TImgBrevanFrame::UpdateScrollBars() {}
void TImgBrevanFrame::ZoomWindowClick() {}
void TImgBrevanFrame::TrackAreaPick() {}
TPoint TImgBrevanFrame::ScreenToBoard(std::int32_t x, std::int32_t y) const { return {x, y}; }
void TImgBrevanFrame::ZoomToSheet(std::uint8_t) {}
void TImgBrevanFrame::ZoomToBoard() {}
void TImgBrevanFrame::ZoomToSelection(std::uint8_t) {}
void TImgBrevanFrame::ZoomIn(std::uint8_t) {}
void TImgBrevanFrame::ZoomOut(std::uint8_t) {}
void TImgBrevanFrame::RedrawAtCursor() {}
void TImgBrevanFrame::RefreshLayerDisplay() {}
void TImgBrevanFrame::sbLeftRightScroll(std::int32_t) {}
void TImgBrevanFrame::sbUpDownScroll(std::int32_t) {}
void TImgBrevanFrame::ScrollHorizontally(std::int32_t, std::uint8_t) {}
void TImgBrevanFrame::ScrollVertically(std::int32_t, std::uint8_t) {}
void TImgBrevanFrame::ShiftCanvasImage(std::int32_t, const TRect&, std::uint8_t) {}
void TImgBrevanFrame::RedrawForScroll() {}
void TImgBrevanFrame::PanStep() {}
void TImgBrevanFrame::DrawPanBuffer() {}
void TImgBrevanFrame::DrawSelectionInView(std::uint8_t, std::uint8_t) {}
void TImgBrevanFrame::SnapCursorToGrid(std::int32_t wx, std::int32_t wy, std::int32_t, std::int32_t) {
  CursorPoint = {wx, wy};
}

}  // namespace board
