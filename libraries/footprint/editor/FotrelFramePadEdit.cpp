// The pad dialog on one pad of the edited footprint.

#include "libraries/footprint/editor/ImgFotrelFrame.h"

namespace fotrel {

void TImgFotrelFrame::EditPad(board::TPad& /*pad*/) {}

}  // namespace fotrel
