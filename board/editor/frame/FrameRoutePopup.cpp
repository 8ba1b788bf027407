// The items of the track popup that steer a route in progress, and the routing
// items of the object popup.

#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

void TImgBrevanFrame::AddVia1Click() {}
void TImgBrevanFrame::Complete1Click() {}
void TImgBrevanFrame::Suspend1Click() {}
void TImgBrevanFrame::Backup1Click() {}
void TImgBrevanFrame::LayerToggle1Click() {}
void TImgBrevanFrame::SuspendNoViaClick() {}
void TImgBrevanFrame::SuspendViaClick() {}
void TImgBrevanFrame::SuspendTestPointClick() {}
void TImgBrevanFrame::Width1Click() {}
void TImgBrevanFrame::Layer1Click() {}
void TImgBrevanFrame::ViaType1Click() {}
void TImgBrevanFrame::IgnoreOnlineDRCClick() {}
void TImgBrevanFrame::Orthogonal1Click() {}
void TImgBrevanFrame::Diagonal1Click() {}
void TImgBrevanFrame::Arc1Click() {}
void TImgBrevanFrame::AnyAngle1Click() {}
void TImgBrevanFrame::IgnoreTeardrop1Click() {}
void TImgBrevanFrame::Cancel1Click() { EndRoutingTool(); }
void TImgBrevanFrame::Cancel3Click() {}
void TImgBrevanFrame::Route1Click() {}
void TImgBrevanFrame::DynamicRoute1Click() {}
void TImgBrevanFrame::RouteLoop1Click() {}
void TImgBrevanFrame::Smooth1Click() {}
void TImgBrevanFrame::AddVia2Click() {}
void TImgBrevanFrame::AddTestPoint1Click() {}
platform::CanvasPoint TImgBrevanFrame::GetScreenLocation(TPoint) const { return {0, 0}; }
void TImgBrevanFrame::ActivateRouteLayerTab() {}
void TImgBrevanFrame::EndRoutingTool() {}
void TImgBrevanFrame::FindRouteSnapPoint(TPoint&) {}

}  // namespace board
