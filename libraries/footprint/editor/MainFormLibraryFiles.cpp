// The main window's commands on whole library files (Open, Close, Close All,
// Save, Save As, Save All, Import Combine Library File), the save questions of a
// closing document window, and the footprint round trip with the board editor.
//
// A library is written only through WriteLibrary: the writer replaces the file
// atomically, and a failed write leaves the library, its modified flag, its undo
// log and its round-trip answer as they were. A window asked to close with Yes
// closes only when its library was written or had nothing to write.
//
// The round trip: the board editor names a footprint and a temporary library in
// two shared blocks and wakes this window (or starts the program); the library
// opens marked as the board editor's, and when its window closes the answer (1
// when File > Save wrote it) goes into a third block and the board editor's
// window is told. The blocks are the user's own (the link layer refuses another
// user's); their texts are read to the first zero and never beyond 511 bytes, and
// only an existing regular file is opened.

#include <QMdiArea>
#include <QTabBar>
#include <filesystem>

#include "board/editor/shell/DocumentFiles.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/FileDialog.h"
#include "platform/LinkEndpoint.h"
#include "platform/MessageBox.h"
#include "platform/RoundTripRequest.h"
#include "platform/SharedBlock.h"
#include "platform/Texts.h"
#include "platform/qt/QtLinkListener.h"

namespace fotrel {

namespace {

constexpr const char* kOpenFilter = "Fotrel File(*.Fotrel)|*Fotrel|All Files Format(*.*)|*.*";
constexpr const char* kSaveFilter = "Fotrel File(*.Fotrel)|*.Fotrel|All Files Format(*.*)|*.*";
constexpr const char* kLibraryExtension = ".Fotrel";

// The round trip's blocks, messages and the board editor's window.
constexpr const char* kRequestNameBlock = "FotrelMapName";
constexpr const char* kRequestPathBlock = "FotrelMapFilePath";
constexpr const char* kAnswerBlock = "BrevanMapUpdateLib";
constexpr std::size_t kRequestBlockSize = 512;
constexpr std::uint32_t kRequestMessage = 1024 + 2;
constexpr std::uint32_t kAnswerMessage = 1024 + 3;
constexpr const char* kBoardMainClass = "TMainForm";
constexpr const char* kBoardMainCaption = "Brevan2.0";

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// `defaultButton`: the one Enter presses, No where Yes would replace a file for good.
platform::MsgResult Confirm(const std::string& text, platform::MsgButtons buttons,
                            platform::MsgResult defaultButton = platform::MsgResult::Yes) {
  return platform::ShowMessageBox(text, "Confirm", platform::MsgIcon::Question, buttons, defaultButton);
}

}  // namespace

// ---- open ----

void TMainForm::OpenClick() {
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kOpenFilter, 1, DocumentFolder});
  if (!chosen || chosen->empty()) return;
  DocumentFolder = board::SplitDocumentPath(*chosen).Folder;
  OpenLibrary(*chosen, 0);
}

bool TMainForm::OpenLibrary(const std::string& path) { return OpenLibrary(path, 0); }

std::int32_t TMainForm::FindOpenLibrary(const std::string& folder, const std::string& name) const {
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    const TFotrelDatabase& library = Document(i)->Frame().GetLibrary();
    if (platform::SameText(library.GetFolder() + library.GetFileName(), folder + name)) return i;
  }
  return -1;
}

void TMainForm::BringDocumentForward(std::int32_t index) {
  TFotrelImgForm* window = Document(index);
  if (window == nullptr) return;
  {
    const QSignalBlocker block(NewPageControl);
    NewPageControl->setCurrentIndex(index);
  }
  DocumentArea->setActiveSubWindow(window);
  window->raise();
  RefreshFootprintList();
  MakeFrameCurrent(*window);
}

bool TMainForm::OpenLibrary(const std::string& path, std::uint8_t roundTrip) {
  if (path.empty()) return false;
  const board::TDocumentPath parts = board::SplitDocumentPath(path);
  const std::int32_t open = FindOpenLibrary(parts.Folder, parts.Name);
  if (open < 0 && !IsRegularFile(path)) return false;
  TFotrelImgForm* window = nullptr;
  if (open >= 0) {
    window = Document(open);
    BringDocumentForward(open);
  } else {
    const std::int32_t active = ActiveDocumentIndex();
    window = AddDocumentWindow();
    TImgFotrelFrame& frame = window->Frame();
    if (!frame.OpenLibrary(parts.Folder, parts.Name)) {
      // A file the reader refused (it said why) is never bound to a window, and
      // the library that was active is again.
      RemoveDocumentWindow(window->GetPosition());
      delete window;
      if (active >= 0 && active < DocumentCount()) BringDocumentForward(active);
      UpdateCommandStates();
      return false;
    }
    if (frame.GetLibrary().GetFootprintCount() == 0) frame.NewFootprint();
    RefreshFootprintList();
    frame.UpdateScrollBars();
    frame.Redraw();
    NewPageControl->setTabText(window->GetPosition(), QString::fromStdString(parts.Name));
    window->setWindowTitle(QString());
  }
  TFotrelDatabase& library = window->Frame().GetLibrary();
  library.SetRoundTripFlag(roundTrip);
  library.SetRoundTripAnswer(0);
  ShowMainCaption();
  UpdateCommandStates();
  return true;
}

// ---- close ----

void TMainForm::CloseClick() {
  if (TFotrelImgForm* window = Document(ActiveDocumentIndex())) window->close();
}

void TMainForm::CloseAllClick() {
  for (std::int32_t i = DocumentCount() - 1; i >= 0; --i) {
    if (TFotrelImgForm* window = Document(i)) {
      DocumentArea->setActiveSubWindow(window);
      NewPageControl->setCurrentIndex(i);
      // Cancel to one library's question keeps it and every other open.
      if (!window->close()) return;
    }
  }
}

bool TMainForm::DocumentCloseQuery(TFotrelImgForm& window) {
  const std::int32_t position = window.GetPosition();
  if (Document(position) != &window) return true;
  ClosingDocument = 1;
  const TFotrelDatabase& library = window.Frame().GetLibrary();
  const platform::MsgResult answer =
      Confirm("Do you want to save " + library.GetFileName(), platform::MsgButtons::YesNoCancel);
  if (answer == platform::MsgResult::Yes) {
    // The window stays when nothing was written that should have been.
    if (SaveDocument(window) == TSaveOutcome::NotWritten) return false;
  } else if (answer != platform::MsgResult::No) {
    return false;
  }
  const std::uint8_t roundTrip = library.GetRoundTripFlag();
  RefreshFootprintList();
  ClosingIndex = position;
  RemoveDocumentWindow(ClosingIndex);
  if (roundTrip == 1) SendRoundTripAnswer(window);
  return true;
}

// ---- save ----

void TMainForm::SaveClick() {
  if (TFotrelImgForm* window = Document(ActiveDocumentIndex())) SaveDocument(*window);
}

void TMainForm::SaveAsClick() {
  if (TFotrelImgForm* window = Document(ActiveDocumentIndex())) SaveDocumentAs(*window);
}

void TMainForm::SaveAllClick() {
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    const TFotrelDatabase& library = Document(i)->Frame().GetLibrary();
    if (Confirm(" Do you want to save  File named " + library.GetFileName(), platform::MsgButtons::YesNo) !=
        platform::MsgResult::Yes)
      continue;
    const std::string folder = library.GetFolder();
    const std::string name = library.GetFileName();
    const std::string path = folder + name;
    if (FileExists(path) && !folder.empty()) {
      if (Confirm(" Do you wanto replace file (" + path + ")", platform::MsgButtons::YesNo) ==
          platform::MsgResult::Yes)
        SaveLibraryTo(folder, name, i);
      else
        SaveLibraryAs(i);
    } else {
      SaveLibraryAs(i);
    }
  }
}

TMainForm::TSaveOutcome TMainForm::SaveDocument(TFotrelImgForm& window) {
  TFotrelDatabase& library = window.Frame().GetLibrary();
  if (library.GetHasFile() == 0) return SaveDocumentAs(window);
  if (ClosingDocument == 1) {
    const bool write = library.GetModified() == 1 &&
                       Confirm("Save changes to " + library.GetFileName(), platform::MsgButtons::YesNo) ==
                           platform::MsgResult::Yes;
    ClosingDocument = 0;
    if (!write) return TSaveOutcome::NothingToWrite;
  }
  // Copies: the write binds the library to the file it names.
  const std::string folder = library.GetFolder();
  const std::string name = library.GetFileName();
  if (!WriteLibrary(window, folder, name)) return TSaveOutcome::NotWritten;
  // The board editor hears of the save only once the file holds it.
  if (library.GetRoundTripFlag() == 1) library.SetRoundTripAnswer(1);
  return TSaveOutcome::Written;
}

TMainForm::TSaveOutcome TMainForm::SaveDocumentAs(TFotrelImgForm& window) {
  const std::optional<std::string> chosen = ChooseSavePath(window.Frame().GetLibrary().GetFileName());
  if (!chosen) return TSaveOutcome::NotWritten;
  const board::TDocumentPath parts = board::SplitDocumentPath(*chosen);
  SaveFolder = parts.Folder;
  if (FileExists(*chosen) && !MayReplace(*chosen)) return TSaveOutcome::NotWritten;
  if (!WriteLibrary(window, parts.Folder, parts.Name)) return TSaveOutcome::NotWritten;
  NewPageControl->setTabText(window.GetPosition(), QString::fromStdString(parts.Name));
  return TSaveOutcome::Written;
}

TMainForm::TSaveOutcome TMainForm::SaveLibraryAs(std::int32_t position) {
  TFotrelImgForm* window = Document(position);
  if (window == nullptr) return TSaveOutcome::NotWritten;
  const std::optional<platform::SaveFileAnswer> answer =
      platform::ChooseSaveFile({{}, kSaveFilter, 1, SaveFolder, {}});
  if (!answer || answer->Path.empty()) return TSaveOutcome::NotWritten;
  const std::string path = platform::AddMissingExtension(answer->Path, kLibraryExtension);
  if (FileExists(path) && !MayReplace(path)) return TSaveOutcome::NotWritten;
  const board::TDocumentPath parts = board::SplitDocumentPath(path);
  if (!WriteLibrary(*window, parts.Folder, parts.Name)) return TSaveOutcome::NotWritten;
  NewPageControl->setTabText(position, QString::fromStdString(board::NameWithoutExtension(parts.Name)));
  return TSaveOutcome::Written;
}

TMainForm::TSaveOutcome TMainForm::SaveLibraryTo(const std::string& folder, const std::string& name,
                                                  std::int32_t position) {
  TFotrelImgForm* window = Document(position);
  if (window == nullptr || !WriteLibrary(*window, folder, name)) return TSaveOutcome::NotWritten;
  return TSaveOutcome::Written;
}

bool TMainForm::WriteLibrary(TFotrelImgForm& window, const std::string& folder, const std::string& name) {
  TImgFotrelFrame& frame = window.Frame();
  std::string error;
  if (!frame.SaveLibrary(folder, name, &error)) {
    platform::ShowMessage("The library could not be written to " + folder + name + (error.empty() ? "" : ": ") +
                          error);
    return false;
  }
  TFotrelDatabase& library = frame.GetLibrary();
  library.SetFolder(folder.substr(0, 255));
  library.SetFileName(name.substr(0, 255));
  library.SetHasFile(1);
  return true;
}

std::optional<std::string> TMainForm::ChooseSavePath(const std::string& presetName) {
  const std::optional<platform::SaveFileAnswer> answer =
      platform::ChooseSaveFile({{}, kSaveFilter, 1, SaveFolder.empty() ? DocumentFolder : SaveFolder, presetName});
  if (!answer || answer->Path.empty()) return std::nullopt;
  return platform::AddMissingExtension(answer->Path, kLibraryExtension);
}

bool TMainForm::MayReplace(const std::string& path) {
  return Confirm(board::SplitDocumentPath(path).Name + " already exist. \r\rDo you want to replace them?",
                 platform::MsgButtons::YesNo, platform::MsgResult::No) == platform::MsgResult::Yes;
}

// ---- import ----

void TMainForm::ImportCombineClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kOpenFilter, 1, DocumentFolder});
  if (!chosen || chosen->empty()) return;
  const board::TDocumentPath parts = board::SplitDocumentPath(*chosen);
  if (!platform::SameText(ExtensionOf(parts.Name), kLibraryExtension)) {
    platform::ShowMessageBox("The file format  is not  right", "Confirm", platform::MsgIcon::Question,
                             platform::MsgButtons::OK);
    return;
  }
  const TFotrelDatabase& library = frame->GetLibrary();
  if (platform::SameText(*chosen, library.GetFolder() + library.GetFileName())) return;
  DocumentFolder = parts.Folder;
  if (frame->ImportLibrary(*chosen)) RefreshFootprintList();
}

// Appends a copy of each footprint of the other library, in its order; the names
// stay as they are. The library is then modified, so that closing it asks to keep
// them, and the undo log, which records no import, is emptied as a removal empties
// it: an Undo never reaches back across footprints it cannot take away.
bool TImgFotrelFrame::ImportLibrary(const std::string& path) {
  if (!LibDatabase || !IsRegularFile(path)) return false;
  const board::TDocumentPath parts = board::SplitDocumentPath(path);
  TFotrelDatabase other(0);
  if (!other.LoadFromFile(parts.Folder, parts.Name)) return false;
  for (std::int32_t i = 0; i < other.GetFootprintCount(); ++i) LibDatabase->AddFootprintCopy(other.GetFootprint(i));
  LibDatabase->RefreshPrimitives();
  if (other.GetFootprintCount() > 0) {
    LibDatabase->SetModified(1);
    CommandManger->Clear();
    UpdateEditMenu();
  }
  return true;
}

// ---- the round trip ----

bool TMainForm::ReadRoundTripRequest(std::string& path, std::string& footprint) {
  path.clear();
  footprint.clear();
  const std::optional<platform::SharedBlock> name = platform::SharedBlock::Open(kRequestNameBlock, kRequestBlockSize);
  const std::optional<platform::SharedBlock> file = platform::SharedBlock::Open(kRequestPathBlock, kRequestBlockSize);
  return name && file && platform::ReadRoundTripRequest(*file, *name, path, footprint);
}

std::int64_t TMainForm::LinkMessage(std::uint32_t message, std::int64_t /*wParam*/, std::int64_t /*lParam*/) {
  if (message != kRequestMessage) return 0;
  std::string path, footprint;
  if (ReadRoundTripRequest(path, footprint) && OpenLibrary(path, 1)) SelectFootprintByName(footprint);
  return 0;
}

void TMainForm::SendRoundTripAnswer(TFotrelImgForm& window) {
  std::optional<platform::LinkPeer> board = platform::LinkPeer::Find(kBoardMainClass, kBoardMainCaption);
  if (!board) return;
  std::optional<platform::SharedBlock> answer = platform::SharedBlock::Open(kAnswerBlock, 1);
  if (!answer) return;
  answer->Bytes()[0] = window.Frame().GetLibrary().GetRoundTripAnswer();
  // Sent and waited for within the link layer's bound; this window answers its
  // own messages meanwhile.
  if (LinkListener != nullptr)
    LinkListener->Send(*board, kAnswerMessage, 0, 0);
  else
    board->Send(kAnswerMessage, 0, 0);
}

}  // namespace fotrel
