// The main window's file commands (New, Open, Close, Close All, Save, Save As, Save
// All, Exit, Import Combine Library File), the close question of a document window,
// and the receiving side of the symbol round trip with the schematic editor.
//
// A document window asked to close with Yes closes only when its library is on disk
// afterwards: a Save As that was cancelled, a refused replacement or a failed write
// keeps the window open.
//
// The round trip: the schematic editor names a component and a library file in two
// shared blocks and wakes this window (WM_USER+1) or starts the program. The blocks
// are the user's own (the link layer refuses another user's); their texts are read
// to the first zero and never beyond 511 bytes, and only an existing regular file
// whose name ends in ".Symvar" (any letter case) is opened. When the window of such a
// library closes, the answer byte (1 when File > Save wrote it) and WM_USER+3 go back.

#include <QMdiArea>
#include <QTabBar>
#include <QTreeWidget>
#include <filesystem>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RoundTripRequest.h"
#include "platform/SharedBlock.h"
#include "schematic/editor/shell/Inidata.h"

namespace symvar {

namespace {

constexpr const char* kOpenFilter = "Symvar File(*.Symvar)|*.Symvar|All Files Format(*.*)|*.*";
constexpr const char* kSaveFilter = "Symvar File(*.Symvar)|*.Symvar";
constexpr const char* kExtension = ".Symvar";
constexpr const char* kAlreadyOpen = "Sorry, a file is already open with this path";
constexpr const char* kRequestNameBlock = "SymvarMapName";
constexpr const char* kRequestPathBlock = "SymvarMapFilePath";
constexpr std::size_t kRequestBlockSize = 512;
constexpr std::uint32_t kRequestMessage = 1024 + 1;

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool HasLibraryExtension(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return QString::fromStdString(extension).compare(kExtension, Qt::CaseInsensitive) == 0;
}

// An existing regular file ending in ".Symvar": the only thing a request opens.
bool IsLibraryFile(const std::string& path) { return IsRegularFile(path) && HasLibraryExtension(path); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StemOf(const std::string& path) { return std::filesystem::path(NameOf(path)).stem().string(); }

std::string FullPath(const TSymvarDataBase& library) { return library.GetPath() + library.GetFileName(); }

// `defaultButton`: the one Enter presses, No where Yes would replace a file for good.
platform::MsgResult Confirm(const std::string& text, platform::MsgButtons buttons,
                            platform::MsgResult defaultButton = platform::MsgResult::Yes) {
  return platform::ShowMessageBox(text, "Confirm", platform::MsgIcon::Question, buttons, defaultButton);
}

}  // namespace

// ---- opening ----

std::int32_t TfrmMain::FindDocumentByPath(const std::string& path) const {
  const QString wanted = QString::fromStdString(path);
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    const TSymvarDataBase* library = Document(i)->Frame().GetLibrary();
    if (library != nullptr && QString::fromStdString(FullPath(*library)).compare(wanted, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

void TfrmMain::ActivateDocument(std::int32_t index) {
  TSymvarImgForm* window = Document(index);
  if (window == nullptr) return;
  DocumentArea->setActiveSubWindow(window);
  window->raise();
  {
    const QSignalBlocker block(NewPageControl);
    NewPageControl->setCurrentIndex(index);
  }
  RefreshComponentList();
  window->Frame().FillPinList();
  UpdateUndoItems();
}

TSymvarImgForm* TfrmMain::OpenIntoNewWindow(const std::string& path) {
  const std::int32_t active = ActiveDocumentIndex();
  if (NewPageControl->count() > 0) {
    const QSignalBlocker block(NewPageControl);
    NewPageControl->setCurrentIndex(NewPageControl->count() - 1);
  }
  TSymvarImgForm* window = NewDocumentWindow();
  TImgSymvarFrame& frame = window->Frame();
  if (!frame.OpenLibrary(path)) {
    // A file the reader refused (it said why) is never bound to a window.
    // The library that was active is again.
    RemoveDocumentWindow(window->GetDocumentIndex());
    delete window;
    ComponentListView->clear();
    AliasesListView->clear();
    if (active >= 0 && active < DocumentCount()) {
      ActivateDocument(active);
    } else if (DocumentCount() > 0) {
      RefreshComponentList();
      if (TImgSymvarFrame* shown = ActiveFrame()) shown->FillPinList();
    }
    return nullptr;
  }
  if (frame.GetDocumentLoaded() == 1) {
    RefreshComponentList();
    frame.FillPinList();
    frame.Refresh();
    NewPageControl->setTabText(window->GetDocumentIndex(), QString::fromStdString(StemOf(path)));
    // The first component as a click on its row shows it: its objects fill the view
    // (an empty one shows the whole sheet).
    frame.FitDocument();
    frame.ShowComponent(frame.GetCurrentComponentNo(), frame.GetCurrentPartNo());
  }
  return window;
}

bool TfrmMain::OpenLibraryFile(const std::string& path) {
  if (!IsLibraryFile(path)) return false;
  const std::int32_t open = FindDocumentByPath(path);
  if (open >= 0) {
    ActivateDocument(open);
    return true;
  }
  return OpenIntoNewWindow(path) != nullptr;
}

void TfrmMain::NewClick() {
  ++NewLibraryCounter;
  TSymvarImgForm* window = NewDocumentWindow();
  window->Frame().AddNewComponent();
  RefreshComponentList();
  window->Frame().Refresh();
}

void TfrmMain::OpenClick() {
  const std::optional<std::string> chosen = platform::ChooseOpenFile({"", kOpenFilter, 1, OpenFolder});
  if (!chosen || chosen->empty()) return;
  if (!HasLibraryExtension(*chosen)) {
    platform::ShowMessageBox("The file format  is not  right", "Confirm", platform::MsgIcon::Question);
    return;
  }
  const std::int32_t open = FindDocumentByPath(*chosen);
  OpenFolder = FolderOf(*chosen);
  if (open >= 0) {
    platform::ShowMessage(kAlreadyOpen);
    ActivateDocument(open);
    return;
  }
  if (!IsRegularFile(*chosen)) return;
  OpenIntoNewWindow(*chosen);
}

// ---- closing ----

void TfrmMain::CloseClick() {
  if (TSymvarImgForm* window = Document(ActiveDocumentIndex())) window->CloseDocument();
}

void TfrmMain::CloseAllClick() {
  for (std::int32_t i = DocumentCount() - 1; i >= 0; --i) {
    TSymvarImgForm* window = Document(i);
    if (window == nullptr) continue;
    DocumentArea->setActiveSubWindow(window);
    {
      const QSignalBlocker block(NewPageControl);
      NewPageControl->setCurrentIndex(i);
    }
    window->CloseDocument();
  }
  // The windows that stayed (a question answered Cancel): the panel shows the active one's library.
  if (DocumentCount() > 0) {
    RefreshComponentList();
    if (TImgSymvarFrame* frame = ActiveFrame()) frame->FillPinList();
  }
}

void TfrmMain::ExitClick() {
  // A document that refuses to close keeps the program running.
  if (TSymvarImgForm* window = Document(ActiveDocumentIndex()))
    if (!window->CloseDocument()) return;
  close();
}

bool TfrmMain::DocumentCloseQuery(TSymvarImgForm& window) {
  TSymvarDataBase* library = window.Frame().GetLibrary();
  const std::string name = library == nullptr ? std::string() : library->GetFileName();
  const platform::MsgResult answer = Confirm("Do you want to save " + name, platform::MsgButtons::YesNoCancel);
  if (answer != platform::MsgResult::Yes && answer != platform::MsgResult::No) return false;
  if (answer == platform::MsgResult::Yes) {
    ClosingPrompt = true;
    const bool saved = SaveDocument(window);
    ClosingPrompt = false;
    if (!saved) return false;
  }
  const std::uint8_t roundTrip = library == nullptr ? 0 : library->GetRoundTrip();
  const std::uint8_t roundTripSaved = library == nullptr ? 0 : library->GetRoundTripSaved();
  RemoveDocumentWindow(window.GetDocumentIndex());
  ComponentListView->clear();
  AliasesListView->clear();
  if (roundTrip == 1) window.SendRoundTripAnswer(roundTripSaved);
  if (DocumentCount() > 0) {
    RefreshComponentList();
    if (TImgSymvarFrame* frame = ActiveFrame()) frame->FillPinList();
  }
  return true;
}

// ---- saving ----

void TfrmMain::SaveClick() {
  if (TSymvarImgForm* window = Document(ActiveDocumentIndex())) SaveDocument(*window);
}

void TfrmMain::SaveAsClick() {
  if (TSymvarImgForm* window = Document(ActiveDocumentIndex())) SaveDocumentAs(*window);
}

bool TfrmMain::SaveDocument(TSymvarImgForm& window) {
  TSymvarDataBase* library = window.Frame().GetLibrary();
  if (library == nullptr) return false;
  if (library->GetStored() == 0) {
    ClosingPrompt = false;
    return SaveDocumentAs(window);
  }
  if (ClosingPrompt) {
    ClosingPrompt = false;
    if (library->GetModified() != 1) return true;
    if (Confirm("Sava changes to " + library->GetFileName(), platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
      return true;
  }
  if (!window.Frame().SaveLibrary(FullPath(*library))) return false;
  // Only a write that happened counts as the round trip's save.
  if (library->GetRoundTrip() == 1) library->SetRoundTripSaved(1);
  return true;
}

std::optional<std::string> TfrmMain::ChooseSavePath(const TSymvarImgForm& window, const std::string& presetName) {
  const std::optional<platform::SaveFileAnswer> chosen =
      platform::ChooseSaveFile({"", kSaveFilter, 1, SaveFolder, presetName});
  if (!chosen || chosen->Path.empty()) return std::nullopt;
  const std::string path = platform::AddMissingExtension(chosen->Path, kExtension);
  SaveFolder = FolderOf(path);
  // One window per file, as Open keeps it: another window's file is not written over.
  if (const std::int32_t open = FindDocumentByPath(path); open >= 0 && Document(open) != &window) {
    platform::ShowMessage(kAlreadyOpen);
    return std::nullopt;
  }
  if (FileExists(path) &&
      Confirm(path + " already exist. \r\rDo you want to replace them?", platform::MsgButtons::YesNo,
              platform::MsgResult::No) != platform::MsgResult::Yes)
    return std::nullopt;
  return path;
}

bool TfrmMain::SaveWindowTo(TSymvarImgForm& window, const std::string& path) {
  if (!window.Frame().SaveLibrary(path)) return false;
  NewPageControl->setTabText(window.GetDocumentIndex(), QString::fromStdString(StemOf(path)));
  return true;
}

bool TfrmMain::SaveDocumentAs(TSymvarImgForm& window) {
  const TSymvarDataBase* library = window.Frame().GetLibrary();
  if (library == nullptr) return false;
  const std::optional<std::string> path = ChooseSavePath(window, library->GetFileName());
  return path && SaveWindowTo(window, *path);
}

void TfrmMain::SaveAllClick() {
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    TSymvarImgForm& window = *Document(i);
    const TSymvarDataBase* library = window.Frame().GetLibrary();
    if (library == nullptr) continue;
    if (Confirm(" Do you want to save  File named " + library->GetFileName(), platform::MsgButtons::YesNo) !=
        platform::MsgResult::Yes)
      continue;
    const std::string path = FullPath(*library);
    if (FileExists(path) && !library->GetPath().empty()) {
      if (Confirm(" Do you wanto replace file (" + path + ")", platform::MsgButtons::YesNo) ==
          platform::MsgResult::Yes) {
        SaveWindowTo(window, path);
        continue;
      }
    }
    if (const std::optional<std::string> chosen = ChooseSavePath(window, {})) SaveWindowTo(window, *chosen);
  }
}

void TfrmMain::ImportCombineClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetLibrary() == nullptr) return;
  const std::optional<std::string> chosen = platform::ChooseOpenFile({"", kOpenFilter, 1, OpenFolder});
  if (!chosen || chosen->empty()) return;
  if (!HasLibraryExtension(*chosen)) {
    platform::ShowMessageBox("The file format  is not  right", "Confirm", platform::MsgIcon::Question);
    return;
  }
  if (QString::fromStdString(*chosen).compare(QString::fromStdString(FullPath(*frame->GetLibrary())),
                                              Qt::CaseInsensitive) == 0)
    return;
  OpenFolder = FolderOf(*chosen);
  frame->CombineLibrary(*chosen);
  RefreshComponentList();
}

// ---- the round trip ----

bool TfrmMain::ReadRoundTripRequest(std::string& path, std::string& component) {
  path.clear();
  component.clear();
  const std::optional<platform::SharedBlock> name = platform::SharedBlock::Open(kRequestNameBlock, kRequestBlockSize);
  const std::optional<platform::SharedBlock> file = platform::SharedBlock::Open(kRequestPathBlock, kRequestBlockSize);
  return name && file && platform::ReadRoundTripRequest(*file, *name, path, component);
}

std::int64_t TfrmMain::LinkMessage(std::uint32_t message, std::int64_t /*wParam*/, std::int64_t /*lParam*/) {
  if (message != kRequestMessage) return 0;
  std::string path, component;
  if (!ReadRoundTripRequest(path, component) || !IsLibraryFile(path)) return 0;
  const std::int32_t open = FindDocumentByPath(path);
  if (open < 0) {
    OpenIntoNewWindow(path);
    SelectComponentByName(component);
    if (TImgSymvarFrame* frame = ActiveFrame(); frame != nullptr && frame->GetLibrary() != nullptr) {
      frame->GetLibrary()->SetRoundTrip(1);
      frame->GetLibrary()->SetRoundTripSaved(0);
    }
  } else {
    ActivateDocument(open);
    SelectComponentByName(component);
    if (TImgSymvarFrame* frame = ActiveFrame(); frame != nullptr && frame->GetLibrary() != nullptr)
      frame->GetLibrary()->SetRoundTrip(1);
  }
  setWindowTitle(QString(kProgramName) + kVersionText);
  raise();
  activateWindow();
  return 0;
}

void TfrmMain::OpenRequestOrArgument() {
  std::string path, component;
  std::int32_t part = 1;
  const bool request = ReadRoundTripRequest(path, component);
  bool fromArgument = false;
  if (!request) {
    if (Arguments.isEmpty()) return;
    const std::string argument = Arguments.front().toStdString();
    const std::size_t q = argument.find('?');
    if (q != std::string::npos && q > 0) {
      path = argument.substr(0, q);
      const std::size_t comma = argument.find(',', q + 1);
      if (comma != std::string::npos) {
        component = argument.substr(q + 1, comma - q - 1);
        bool ok = false;
        part = QString::fromStdString(argument.substr(comma + 1)).trimmed().toInt(&ok);
        if (!ok || part < 1) part = 1;
      } else {
        // No part number: the component's first part.
        component = argument.substr(q + 1);
      }
      fromArgument = !component.empty();
    } else {
      path = argument;
    }
  }
  if (!IsLibraryFile(path)) return;
  TSymvarImgForm* window = OpenIntoNewWindow(path);
  if (window == nullptr) return;
  if (fromArgument) {
    const std::int32_t row = FindComponentRow(component);
    if (row >= 0) ShowListedComponent(window->GetDocumentIndex(), row, part);
  }
  if (TSymvarDataBase* library = window->Frame().GetLibrary()) {
    library->SetFileName(NameOf(path));
    library->SetPath(FolderOf(path));
    if (request) {
      library->SetRoundTrip(1);
      library->SetRoundTripSaved(0);
      SelectComponentByName(component);
    }
  }
}

}  // namespace symvar
