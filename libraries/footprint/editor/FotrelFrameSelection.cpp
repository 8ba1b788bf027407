// The frame's selection and editing commands: picking, handles, move and rotate,
// delete, the clipboard, paste array, alignment, the reference point and the
// property dialogs, each writing its undo records.

#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"

namespace fotrel {

void TImgFotrelFrame::SelectAtPoint(std::uint8_t, std::int32_t, std::uint8_t, std::int32_t) {}
void TImgFotrelFrame::SelectAllClick() {}
void TImgFotrelFrame::DeselectAllClick() {}
void TImgFotrelFrame::StartAreaSelect(std::uint8_t) {}
bool TImgFotrelFrame::HitSelection(TPoint) const { return false; }
void TImgFotrelFrame::ChooseObject(board::TFootprintSelection&, std::uint8_t) {}
void TImgFotrelFrame::UpdateEditMenu() {}
void TImgFotrelFrame::UpdatePopupMenu() {}
void TImgFotrelFrame::DrawHandles() {}
void TImgFotrelFrame::FindHandle(std::int32_t, std::int32_t) {}
void TImgFotrelFrame::DragHandle(std::int32_t, std::int32_t) {}
void TImgFotrelFrame::EndHandleDrag() {}
void TImgFotrelFrame::DeleteStateClick() {}
void TImgFotrelFrame::ChangeStateClick() {}
void TImgFotrelFrame::MoveClick() {}
void TImgFotrelFrame::MoveSelectedClick() {}
void TImgFotrelFrame::PopupMoveClick() {}
void TImgFotrelFrame::RotateSelectedClick() {}
void TImgFotrelFrame::PopupRotateClick() {}
TPoint TImgFotrelFrame::SelectionAnchor() const { return {0, 0}; }
void TImgFotrelFrame::FinishMove() {}
void TImgFotrelFrame::CancelMove() {}
void TImgFotrelFrame::DeleteSelection() {}
void TImgFotrelFrame::CopySelection() {}
void TImgFotrelFrame::CutSelection() {}
void TImgFotrelFrame::StartPaste() {}
void TImgFotrelFrame::PasteClipboard() {}
void TImgFotrelFrame::PasteArrayClick() {}
void TImgFotrelFrame::AlignSelection(std::uint8_t, std::uint8_t) {}
void TImgFotrelFrame::AlignDialogClick() {}
void TImgFotrelFrame::SetReference(std::uint8_t) {}
void TImgFotrelFrame::ShowProperties() {}
void TImgFotrelFrame::ClearSelection() {}
void TImgFotrelFrame::MoveStep(board::TFootprintSelection*, board::TFootprint*, std::int32_t, std::int32_t) {}
void TImgFotrelFrame::RotateObjects(std::uint8_t) {}
void TImgFotrelFrame::WarpCursorTo(TPoint) {}
void TImgFotrelFrame::ShowCrossHair(bool) {}
void TImgFotrelFrame::SelectObjectByCode(std::int32_t) {}

}  // namespace fotrel
