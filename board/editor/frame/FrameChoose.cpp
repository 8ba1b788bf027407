// The choice among the objects a click picked: the choose dialog at the mouse
// pointer narrows the selection set to the object the user keeps.

#include <QCursor>

#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

void TImgBrevanFrame::ChooseAmongPicked(std::uint8_t withAllAndCancel) {
  if (Database == nullptr || SelectDatabase == nullptr) return;
  TFormChooseDialog dialog(MainWindowHandle);
  dialog.move(QCursor::pos());
  dialog.Init(SelectDatabase.get(), Database.get(), withAllAndCancel == 1, Database->GetUnitScale());
  dialog.exec();
}

}  // namespace board
