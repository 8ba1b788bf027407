#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

void TImgBrevanFrame::BindDrawingContext() {}
void TImgBrevanFrame::RedrawBoard(std::uint8_t) {}
void TImgBrevanFrame::ClearBackBuffer(std::uint8_t) {}
void TImgBrevanFrame::RestoreArea(const TRect&) {}
void TImgBrevanFrame::DrawViolationMarkers() {}
void TImgBrevanFrame::MeasureText(TPCBText*) {}
void TImgBrevanFrame::SetCanvasCursor(std::int32_t cursor) { CanvasCursor = cursor; }
void TImgBrevanFrame::UpdateCursorColor() {}
void TImgBrevanFrame::UpdateCursorBounds() {}
void TImgBrevanFrame::ApplyDefaultLayersAndColors() {}
void TImgBrevanFrame::ApplyAngleModeSetting() {}
void TImgBrevanFrame::ApplySingleLayerDisplay() {}
void TImgBrevanFrame::CycleSnapGrid() {}
void TImgBrevanFrame::ToggleVisibleGridKind() {}
void TImgBrevanFrame::ToggleElectricalGrid() {}
void TImgBrevanFrame::RebuildLayerTabs() {}
void TImgBrevanFrame::CurrentLayerFromFirstTab() {}
void TImgBrevanFrame::ShowCurrentLayerTab() {}
platform::CanvasPoint TImgBrevanFrame::WorldToClient(TPoint) const { return {0, 0}; }
platform::CanvasPoint TImgBrevanFrame::ClientToDesktop(platform::CanvasPoint p) const { return p; }
platform::CanvasPoint TImgBrevanFrame::WorldToDesktop(TPoint p) const { return ClientToDesktop(WorldToClient(p)); }
void TImgBrevanFrame::SetArrowKeysEnabled(std::uint8_t value) { ArrowKeysEnabled = value; }
void TImgBrevanFrame::SetKeyMovedCursor(std::uint8_t value) { KeyMovedCursor = value; }

}  // namespace board
