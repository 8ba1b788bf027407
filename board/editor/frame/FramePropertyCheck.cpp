// The online check that the property edits run. Kept apart from the dialogs:
// the check's and the dialogs' headers cannot share one translation unit.

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"

namespace board {

void TImgBrevanFrame::PreparePropertyCheck() {
  if (ErrorSystem != nullptr) ErrorSystem->BeginMove(Database.get(), SelectDatabase.get());
}

std::int32_t TImgBrevanFrame::CheckPropertyEdit() {
  PendingLog->Clear();
  if (ErrorSystem == nullptr || PCBiniData == nullptr) return 1;
  return ErrorSystem->CheckEdit(Database.get(), SelectDatabase.get(), PendingLog.get(), &MoveBox->GetFlyRecords(),
                                PCBiniData->GetOnlineDRCMode(), PCBiniData->GetStretchTraces());
}

}  // namespace board
