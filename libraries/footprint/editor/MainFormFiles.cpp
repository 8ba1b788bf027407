// The main window's library file commands, the round trip with the board editor,
// the interface language and the help file. New and Open are here in their plain
// form; saving, the close questions, importing, the round trip and the language
// tables are filled in with their own work.

#include <QFileInfo>
#include <QMdiArea>
#include <QTabBar>
#include <filesystem>

#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/shell/DocumentFiles.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/Inidata.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace fotrel {

namespace {

constexpr const char* kHelpFile = "Help\\PCB_EnglishHelp.CHM";

}  // namespace

void TMainForm::NewClick() {
  TFotrelImgForm* window = AddDocumentWindow();
  window->Frame().BindDrawGlobals();
  window->Frame().NewFootprint();
  RefreshFootprintList();
  ShowMainCaption();
  window->Frame().Redraw();
}

// Open, saving, closing, importing and the round trip: MainFormLibraryFiles.cpp.

// ---- help ----

void TMainForm::HelpContentsClick() { board::OpenHelpFile(kHelpFile, DesktopOpener); }

}  // namespace fotrel
