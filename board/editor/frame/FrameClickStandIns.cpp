// STAND-IN until the move branch is merged: the lead drops this file and the
// matching declaration at merge.
#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

bool TImgBrevanFrame::IsPointOnSelection(TPoint) { return false; }

}  // namespace board
