// Paste of the shared clipboard into the board: the paste start, the drop of a
// floating paste, plain and routed pastes, the matched paste onto components
// already on the board, and a few small commands of the main window.

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

void TImgBrevanFrame::PasteDatabase(TBrevanDatabase* /*src*/) {}
void TImgBrevanFrame::PasteObjects(TBrevanDatabase* /*src*/, std::int32_t /*group*/) {}
void TImgBrevanFrame::InsertDimensions(TBrevanDatabase* /*src*/, std::int32_t /*group*/) {}
void TImgBrevanFrame::InsertPrimitives(TBrevanDatabase* /*src*/, std::int32_t /*group*/) {}
void TImgBrevanFrame::PasteRouted() {}
void TImgBrevanFrame::PasteWithNets() {}
std::int32_t TImgBrevanFrame::FindOrAddViaStyle(const TVia* /*style*/, TViaGroup* /*group*/) { return -1; }
void TImgBrevanFrame::RebindTrackVias(TTrack* /*track*/) {}
bool TImgBrevanFrame::ListHasNet(std::int32_t /*netId*/, const std::vector<TElecPad*>& /*pads*/) { return false; }
void TImgBrevanFrame::PasteOntoMatchedComponents() {}
bool TImgBrevanFrame::RunMatchComponents() { return false; }
void TImgBrevanFrame::ApplyMatchedPlacements() {}
void TImgBrevanFrame::ApplyMatchedRouting() {}
void TImgBrevanFrame::RehookTrackEnds(TTrack* /*track*/) {}
void TImgBrevanFrame::PasteCommand(TBrevanDatabase* /*clipboard*/) {}
bool TImgBrevanFrame::IsClipboardFromThisDocument() const { return false; }
void TImgBrevanFrame::SetSnapGridCommand() {}
void TImgBrevanFrame::DeselectAllCommand() {}
void TImgBrevanFrame::SelectAllCommand() {}
void TImgBrevanFrame::PickRemoveConnection() {}
void TImgBrevanFrame::DropPaste() {}

}  // namespace board
