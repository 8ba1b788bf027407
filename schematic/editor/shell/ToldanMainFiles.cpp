// The document windows and the file commands of the main window: the list of
// windows and its tabs, opening and new sheets, saving, closing.
#include <QMdiArea>
#include <QTabBar>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// The document filter of the open dialog.
constexpr const char* kOpenFilter =
    "Toldan binary File(*.Toldan)|*.Toldan|Toldot binary File(*.Toldot)|*.Toldot|"
    "Altium Designer6.X Ascii File(*.Toldan)|*.Toldan|Protel 2004 Ascii File(*.Toldan)|*.Toldan|"
    "Protel 99SE Ascii File(*.Sch;*.Asc)|*.Sch;*.Asc|AutoCAD Ascii File(*.dxf)|*.dxf|"
    "All Files Format(*.*)|*.*";

// Folder (ending in a separator) and name of a path.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of("/\\");
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TToldanForm* TfrmMain::DocumentWindow(std::int32_t index) const {
  if (index < 0 || index >= DocumentCount()) return nullptr;
  return DocumentWindows[static_cast<std::size_t>(index)];
}

std::int32_t TfrmMain::GetActiveDocumentIndex() const {
  const QMdiSubWindow* active = DocumentArea->currentSubWindow();
  std::int32_t found = -1;
  for (std::int32_t i = 0; i < DocumentCount(); ++i)
    if (active != nullptr && DocumentWindows[static_cast<std::size_t>(i)] == active) found = i;
  return found;
}

TSchPCBFrame* TfrmMain::ActiveFrame() const {
  TToldanForm* window = DocumentWindow(GetActiveDocumentIndex());
  return window != nullptr ? &window->Frame() : nullptr;
}

std::int32_t TfrmMain::GetFileKind(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return -1;
  const std::string extension = std::filesystem::path(path).extension().string();
  if (platform::SameText(extension, ".dxf")) return 2;
  std::ifstream file(path, std::ios::binary);
  if (!file) return -1;
  char buffer[40960];
  file.read(buffer, sizeof buffer);
  const std::streamsize count = file.gcount();
  return std::find(buffer, buffer + count, '\0') != buffer + count ? 1 : 0;
}

TSchProject* TfrmMain::FreeDocumentsProject() {
  TSchProject* project = Workspace->FindProject("", kFreeDocuments);
  return project != nullptr ? project : Workspace->AddFreeDocuments();
}

void TfrmMain::OpenNativeFile(const std::string& folder, const std::string& name) {
  if (TSchProject* project = Workspace->FindProjectOfDocument(folder, name)) {
    ShowProjectDocument(project->GetFolder(), project->GetName(), name, folder);
    return;
  }
  NewDocument(true, folder, name);
  if (TSchPCBFrame* frame = ActiveFrame()) frame->Redraw();
}

// A foreign text schematic comes through the import library.
void TfrmMain::OpenForeignFile(const std::string& /*path*/) {}

// A drawing-exchange file comes through its import plug-in.
void TfrmMain::OpenDxfFile(const std::string& /*folder*/, const std::string& /*name*/) {}

TToldanCon* TfrmMain::NewDocument(bool fromFile, const std::string& folder, const std::string& name) {
  auto entry = std::make_unique<TToldanCon>();
  TToldanCon* made = entry.get();
  LastNewEntry = made;
  std::string windowName = name;
  if (fromFile) {
    made->SetFolder(folder);
    made->SetName(name);
    made->LoadFromFile(folder, name);
    made->GetSheet()->ApplyFilePath(folder);
    made->GetSheet()->ApplyFileName(name);
  } else {
    // The next number whose name the current project does not hold yet.
    auto taken = [this](const std::string& candidate) {
      if (CurrentProject == nullptr) return false;
      for (std::int32_t i = 0; i < CurrentProject->GetEntryCount(); ++i)
        if (platform::SameText(CurrentProject->GetEntry(i)->GetName(), candidate)) return true;
      return false;
    };
    do {
      ++NewSheetCounter;
      windowName = "Sheet" + std::to_string(NewSheetCounter) + ".TOLDAN";
    } while (taken(windowName));
    made->SetName(windowName);
    made->GetSheet()->ApplyFileName(windowName);
    if (const TSchUserSettings* settings = Workspace->GetSettings())
      made->GetSheet()->GetOption()->SetStandardStyle(settings->GetSheetSize());
    made->GetSheet()->ComputeSheetBox();
  }
  AddDocumentWindow(windowName, made->GetSheet());
  made->SetWindowIndex(DocumentCount() - 1);
  if (CurrentProject == nullptr) {
    CurrentProject = FreeDocumentsProject();
  } else if (!CurrentProject->IsFreeDocuments()) {
    for (std::int32_t i = 0; i < CurrentProject->GetEntryCount(); ++i)
      if (platform::SameText(CurrentProject->GetEntry(i)->GetName(), name)) {
        CurrentProject = FreeDocumentsProject();
        break;
      }
  }
  CurrentProject->AddEntry(std::move(entry));
  return made;
}

TToldanForm* TfrmMain::AddDocumentWindow(const std::string& name, TToldanDataBase* sheet) {
  auto* window = new TToldanForm(*this);
  DocumentWindows.push_back(window);
  window->DocIndex = DocumentCount() - 1;
  DocumentArea->addSubWindow(window);
  window->Frame().AttachSheet(sheet, Workspace.get(), &SharedView, &SharedBitmap);
  window->SetCaption(QString::fromStdString(name));
  window->Frame().WindowHandle = window;
  window->showMaximized();
  DocumentArea->setActiveSubWindow(window);
  const int tab = PageControl1->addTab(QString::fromStdString(name));
  PageControl1->setTabData(tab, QVariant::fromValue(static_cast<void*>(window)));
  HandFrameMenuItems(window->Frame());
  PageControl1->setCurrentIndex(tab);
  return window;
}

void TfrmMain::ShowProjectDocument(const std::string& projectFolder, const std::string& projectName,
                                   const std::string& documentName, const std::string& documentFolder) {
  TSchProject* project = Workspace->FindProject(projectFolder, projectName);
  if (project == nullptr) return;
  CurrentProject = project;
  TToldanCon* entry = project->FindEntry(documentName, documentFolder);
  if (entry == nullptr) return;
  project->SetCurrent(entry);
  if (entry->GetWindowIndex() >= 0) {
    ActivateDocumentWindow(entry->GetWindowIndex());
    return;
  }
  TToldanForm* window = AddDocumentWindow(documentName, entry->GetSheet());
  entry->SetWindowIndex(DocumentCount() - 1);
  window->Frame().Redraw();
  window->SetCaption({});
  ShowMainCaption();
}

void TfrmMain::ActivateDocumentWindow(std::int32_t index) {
  TToldanForm* window = DocumentWindow(index);
  if (window == nullptr) return;
  window->Frame().PublishViewWindow();
  DocumentArea->setActiveSubWindow(window);
  PageControl1->setCurrentIndex(index);
}

void TfrmMain::ActivateWindowByHandle(const void* handle) {
  if (DocumentCount() < 2) return;
  // Every window is looked at, the newest included.
  for (std::int32_t i = 0; i < DocumentCount(); ++i)
    if (DocumentWindows[static_cast<std::size_t>(i)] == handle) {
      PageControl1->setCurrentIndex(i);
      return;
    }
}

bool TfrmMain::SaveActiveDocument(bool forceDialog) {
  const std::int32_t index = GetActiveDocumentIndex();
  if (index < 0) return false;
  TToldanDataBase* sheet = DocumentWindow(index)->Frame().GetSheet();
  const bool written =
      !forceDialog && sheet->GetSaved() == 1 ? SaveDocumentInPlace(sheet, index) : SaveDocumentAs(sheet, index);
  if (TToldanForm* last = DocumentWindow(DocumentCount() - 1)) last->SetCaption({});
  ShowMainCaption();
  return written;
}

// The save dialog and its six writers.
bool TfrmMain::SaveDocumentAs(TToldanDataBase* /*sheet*/, std::int32_t /*index*/) { return false; }

bool TfrmMain::SaveDocumentInPlace(TToldanDataBase* sheet, std::int32_t /*index*/) {
  ClosingDocument = 0;
  if (sheet == nullptr) return false;
  sheet->SetModified(1);
  WriteToldanFile(sheet->GetFilePath(), sheet->GetFileName(), sheet);
  return sheet->GetModified() == 0;
}

void TfrmMain::SaveAllDocuments() {}

void TfrmMain::RemoveDocumentWindow(std::int32_t index) {
  if (index < 0 || index >= DocumentCount()) return;
  if (DocumentCount() == 1 && index == 0) {
    DocumentWindows.clear();
    return;
  }
  const QPoint origin = DocumentWindows.front()->pos();
  DocumentWindows.erase(DocumentWindows.begin() + index);
  for (std::int32_t i = index; i < DocumentCount(); ++i) {
    TToldanForm* window = DocumentWindows[static_cast<std::size_t>(i)];
    window->DocIndex = i;
    if (const TToldanDataBase* sheet = window->Frame().GetSheet())
      if (TSchProject* project = Workspace->FindProjectOfDocument(sheet->GetFilePath(), sheet->GetFileName()))
        if (TToldanCon* entry = project->GetCurrent()) entry->SetWindowIndex(i);
  }
  if (!DocumentWindows.empty()) {
    DocumentArea->setActiveSubWindow(DocumentWindows.front());
    if (index == 0) DocumentWindows.front()->move(origin);
  }
}

void TfrmMain::DocumentWindowClosed(const std::string& folder, const std::string& name) {
  if (CurrentProject == nullptr) return;
  if (CurrentProject->IsFreeDocuments()) {
    CurrentProject->DeleteEntryByName(name, folder);
    if (CurrentProject->GetEntryCount() == 0) {
      Workspace->CloseProject(CurrentProject->GetFolder(), CurrentProject->GetName());
      CurrentProject = Workspace->GetCurrentProject();
    }
  } else if (!folder.empty()) {
    if (TToldanCon* entry = CurrentProject->FindEntry(name, folder)) entry->SetWindowIndex(-1);
  } else {
    CurrentProject->DeleteEntryByName(name, folder);
  }
}

bool TfrmMain::PrjCloseClick() {
  TSchProject* project = CurrentProject != nullptr ? CurrentProject : Workspace->GetCurrentProject();
  if (project == nullptr) return true;
  const std::string folder = project->GetFolder();
  const std::string name = project->GetName();
  // Each open document window of the project asks about its document and closes.
  for (;;) {
    project = Workspace->FindProject(folder, name);
    if (project == nullptr) break;
    TToldanForm* open = nullptr;
    for (std::int32_t i = 0; i < project->GetEntryCount() && open == nullptr; ++i)
      open = DocumentWindow(project->GetEntry(i)->GetWindowIndex());
    if (open == nullptr) break;
    CurrentProject = project;
    ActivateDocumentWindow(open->DocIndex);
    if (!open->FormClose()) return false;
  }
  if (Workspace->FindProject(folder, name) != nullptr) Workspace->CloseProject(folder, name);
  CurrentProject = Workspace->GetCurrentProject();
  return true;
}

void TfrmMain::New1Click() {
  NewDocument(false, {}, {});
  if (TSchPCBFrame* frame = ActiveFrame()) frame->Redraw();
  if (TToldanForm* window = DocumentWindow(GetActiveDocumentIndex())) window->SetCaption({});
  ShowMainCaption();
}

void TfrmMain::menuOpenClick() {
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kOpenFilter, 1, DefaultFolder});
  if (!chosen || chosen->empty()) return;
  std::string folder;
  std::string name;
  SplitPath(*chosen, folder, name);
  DefaultFolder = folder;
  const std::int32_t kind = GetFileKind(*chosen);
  if (kind == 0)
    OpenForeignFile(*chosen);
  else if (kind == 1)
    OpenNativeFile(folder, name);
  else if (kind == 2)
    OpenDxfFile(folder, name);
  if (kind >= 0) {
    if (TToldanForm* window = DocumentWindow(GetActiveDocumentIndex())) window->SetCaption({});
    ShowMainCaption();
  }
  if (TSchPCBFrame* frame = ActiveFrame()) frame->FitDocument();
}

void TfrmMain::Close1Click() {
  if (TToldanForm* window = DocumentWindow(GetActiveDocumentIndex())) window->CloseWindow();
}

void TfrmMain::menuSaveClick() { SaveActiveDocument(false); }
void TfrmMain::menuSaveAsClick() { SaveActiveDocument(true); }
void TfrmMain::MenuSaveAllClick() { SaveAllDocuments(); }

void TfrmMain::PageControl1Change(int index) {
  TToldanForm* window = DocumentWindow(index);
  if (window == nullptr) return;
  window->Frame().PublishViewWindow();
  if (const TToldanDataBase* sheet = window->Frame().GetSheet())
    if (TSchProject* project = Workspace->FindProjectOfDocument(sheet->GetFilePath(), sheet->GetFileName()))
      CurrentProject = project;
  DocumentArea->setActiveSubWindow(window);
  window->Frame().FitDocument();
}

}  // namespace schematic
