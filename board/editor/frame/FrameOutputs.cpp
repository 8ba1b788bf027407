// The frame's Gerber command: the set-up dialog over the board, then the
// RS-274X files written into the set-up's output folder.

#include <QImage>

#include "board/editor/dialogs/GerberSetupDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/editor/outputs/GerberWriter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtCanvas.h"

namespace board {

namespace {

constexpr const char* kNoGerberLayerChosen =
    "No Gerber file was written: no layer is chosen to plot.\n"
    "Choose the layers on the Layers page (Plot Layers: All on, or their Plot boxes), "
    "or a drill drawing or guide pair on the Drill Drawing page.";

}  // namespace

bool TImgBrevanFrame::GerberOutput() {
  if (DocumentReady != 1 || Database == nullptr || GerberSetup == nullptr) return false;
  GerberSetup->SetLayerStack(&Database->GetLayerStack());
  if (GerberSetup->GetCamPath().empty()) GerberSetup->SetCamPath(ManufacturingOutputFolder());
  bool written = false;
  {
    TGerberSetupDialog dialog(MainWindowHandle);
    dialog.Initialize(GerberSetup.get(), Database->GetUnitScale(),
                      Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English"),
                      Database.get());
    if (dialog.exec() == QDialog::Accepted) {
      // Texts are traced through a canvas of their own, so the frame's images
      // and their fonts are left alone.
      QImage scratch(16, 16, QImage::Format_ARGB32);
      platform::QtCanvas canvas(scratch);
      TWriteGerberFiles writer(&canvas);
      std::string error;
      written = writer.WriteFiles(*Database, *GerberSetup, &error);
      if (!written) {
        platform::ShowMessageBox("The Gerber files could not be written: " + error, "", platform::MsgIcon::Error,
                                 platform::MsgButtons::OK);
      } else if (writer.GetWrittenFiles().empty()) {
        // Nothing chosen to plot: no file was written, and the user is told so.
        written = false;
        platform::ShowMessageBox(kNoGerberLayerChosen, "", platform::MsgIcon::Warning, platform::MsgButtons::OK);
      }
    }
  }
  // The lists live for one command, whatever its end.
  GerberSetup->ClearApertures();
  GerberSetup->ClearDrillDrawingPairs();
  GerberSetup->ClearDrillGuidePairs();
  return written;
}

}  // namespace board
