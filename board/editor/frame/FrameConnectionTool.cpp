// The connection tool: flying lines drawn from pad to pad that create, join and
// merge nets, one undo group per connection.

#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

void TImgBrevanFrame::ConnectionClick() {}
void TImgBrevanFrame::MoveConnection() {}
TElecPad* TImgBrevanFrame::PickPad() { return nullptr; }
void TImgBrevanFrame::ConnectPads(TElecPad*, TElecPad*) {}
void TImgBrevanFrame::MakeConnection(std::uint8_t) {}
void TImgBrevanFrame::ConnectNewNet() {}
void TImgBrevanFrame::JoinStartPadToNet() {}
void TImgBrevanFrame::JoinEndPadToNet() {}
void TImgBrevanFrame::ConnectTwoNets() {}
void TImgBrevanFrame::MergeNets(TSingleNet*, TSingleNet*) {}
void TImgBrevanFrame::CancelConnectionTool() {}

}  // namespace board
