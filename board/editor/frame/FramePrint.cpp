// The frame's print preview command.

#include "board/editor/dialogs/FrameRecords.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/print/BrevanPrePrint.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

bool TImgBrevanFrame::PrintPreview() {
  if (DocumentReady != 1 || Database == nullptr || PrintParameter == nullptr) return false;
  // The preview draws the board through its own view and layer copy, with nothing
  // culled and the board's own flying-line and hole display off, and puts all of it
  // back after each drawing: the frame's view and switches are untouched.
  TBrevanPrePrintForm form(MainWindowHandle);
  if (!form.InitInfo(PrintParameter.get(), Database.get(), 0)) return false;
  form.exec();
  return true;
}

}  // namespace board
