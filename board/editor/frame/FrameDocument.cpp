#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

bool TImgBrevanFrame::LoadNativeBoard(const std::string&, const std::string&) { return false; }
bool TImgBrevanFrame::SaveToFile(const std::string&, const std::string&) { return false; }
bool TImgBrevanFrame::SaveToOwnFile() { return false; }

}  // namespace board
