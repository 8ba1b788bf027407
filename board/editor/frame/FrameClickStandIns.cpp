// STAND-INS until the clipboard and move branches are merged: the lead drops
// this file and the matching declarations at merge.
#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

void TImgBrevanFrame::DropPaste() {}
void TImgBrevanFrame::PlaceCircularArray(TPoint) {}
void TImgBrevanFrame::DropArrayPaste() {}
void TImgBrevanFrame::PasteDatabase() {}
void TImgBrevanFrame::CopySelection() {}
void TImgBrevanFrame::SelectAllCommand() {}
bool TImgBrevanFrame::IsPointOnSelection(TPoint) { return false; }

}  // namespace board
