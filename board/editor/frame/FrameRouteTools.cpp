// The route and line tools: entering them, the clicks before and after a track
// has started, corners, completion and the rubber-band move step. The router
// module does the routing.

#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

bool TImgBrevanFrame::EnsureCopperLayer() { return true; }
void TImgBrevanFrame::StartRouteTool(std::uint8_t, std::uint8_t) {}
void TImgBrevanFrame::RouteClick(bool) {}
void TImgBrevanFrame::AddCornerClick() {}
void TImgBrevanFrame::PickRouteStart() {}
void TImgBrevanFrame::PlaceLineClick() {}
bool TImgBrevanFrame::BeginLine() { return false; }
void TImgBrevanFrame::MoveRoute() {}
void TImgBrevanFrame::UpdateTrackMenuChecks() {}
void TImgBrevanFrame::RedrawPendingRoute() {}

}  // namespace board
