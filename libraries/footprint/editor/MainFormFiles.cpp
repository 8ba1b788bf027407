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

constexpr const char* kLibraryFilter = "Fotrel Library(*.Fotrel)|*.Fotrel";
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

void TMainForm::OpenClick() {
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kLibraryFilter, 1, DocumentFolder});
  if (!chosen || chosen->empty()) return;
  OpenLibrary(*chosen);
}

bool TMainForm::OpenLibrary(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const board::TDocumentPath parts = board::SplitDocumentPath(path);
  DocumentFolder = parts.Folder;
  TFotrelImgForm* window = AddDocumentWindow();
  TImgFotrelFrame& frame = window->Frame();
  if (!frame.OpenLibrary(parts.Folder, parts.Name)) {
    // A file the reader refused is never bound to a window.
    const std::int32_t position = window->GetPosition();
    RemoveDocumentWindow(position);
    delete window;
    return false;
  }
  NewPageControl->setTabText(window->GetPosition(), QString::fromStdString(parts.Name));
  RefreshFootprintList();
  ShowMainCaption();
  frame.Redraw();
  return true;
}

void TMainForm::CloseClick() {
  if (TFotrelImgForm* window = Document(ActiveDocumentIndex())) window->close();
}

void TMainForm::CloseAllClick() {
  for (std::int32_t i = DocumentCount() - 1; i >= 0; --i) {
    if (TFotrelImgForm* window = Document(i)) {
      DocumentArea->setActiveSubWindow(window);
      NewPageControl->setCurrentIndex(i);
      window->close();
    }
  }
}

void TMainForm::SaveClick() {}
void TMainForm::SaveAsClick() {}
void TMainForm::SaveAllClick() {}
void TMainForm::ImportCombineClick() {}

// ---- the round trip ----

bool TMainForm::ReadRoundTripRequest(std::string& /*path*/, std::string& /*footprint*/) { return false; }

std::int64_t TMainForm::LinkMessage(std::uint32_t /*message*/, std::int64_t /*wParam*/, std::int64_t /*lParam*/) {
  return 0;
}

void TMainForm::SendRoundTripAnswer(TFotrelImgForm& /*window*/) {}

// ---- help ----

void TMainForm::HelpContentsClick() { board::OpenHelpFile(kHelpFile, DesktopOpener); }

}  // namespace fotrel
