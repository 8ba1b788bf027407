// Copy and cut of the selection into the program's shared clipboard, with or
// without the connections between copied components, and the turn of a
// floating paste.

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

void TImgBrevanFrame::CopySelection(std::uint8_t /*withConnections*/) {}
void TImgBrevanFrame::CutSelection() {}
void TImgBrevanFrame::CopySelectionToClipboard(std::uint8_t /*withConnections*/) {}
void TImgBrevanFrame::SpinClipboardStep() {}
void TImgBrevanFrame::CopyComponentsWithConnections() {}
void TImgBrevanFrame::CopyComponentSelection() {}
void TImgBrevanFrame::CopyComponentsAndTracks() {}
void TImgBrevanFrame::RestoreClipboardComponentIds() {}
void TImgBrevanFrame::ListNettedPadsOfSelection(std::vector<TElecPad*>& /*list*/) {}
void TImgBrevanFrame::ListConnectionsBetweenPads(const std::vector<TElecPad*>& /*pads*/,
                                                 std::vector<TTrack*>& /*connections*/) {}
void TImgBrevanFrame::AddNetOnce(TSingleNet* /*net*/, std::vector<TSingleNet*>& /*nets*/) {}
bool TImgBrevanFrame::PadListHolds(const TElecPad* /*pad*/, const std::vector<TElecPad*>& /*pads*/) { return false; }
TElecPad* TImgBrevanFrame::FindClipboardPad(const TElecPad* /*pad*/) const { return nullptr; }

}  // namespace board
