// Paste arrays: the rectangular array of the selection, the circular array of
// the clipboard placed by two clicks, the drop of a whole floating array, the
// designator numbering of array pastes, and the align dialog.

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

void TImgBrevanFrame::PlaceCircularArray(TPoint /*p*/) {}
void TImgBrevanFrame::ArrayDesignator(const std::string& /*designator*/, std::int32_t /*increment*/,
                                      std::string& /*result*/) {}
void TImgBrevanFrame::DropArrayPaste() {}
void TImgBrevanFrame::PasteArray() {}
std::unique_ptr<TBrevanDatabase> TImgBrevanFrame::BuildArrayDatabase(const TArraySetup& /*setup*/) { return nullptr; }
void TImgBrevanFrame::MoveArrayCopies(TBrevanDatabase& /*array*/, const TArraySetup& /*setup*/) {}
void TImgBrevanFrame::CommitArrayCopies(TBrevanDatabase& /*array*/, const TArraySetup& /*setup*/) {}
void TImgBrevanFrame::AlignObjectsDialog() {}
void TImgBrevanFrame::MergeMoveRecords(TCommandManger* /*log*/) {}

}  // namespace board
