// The document windows and the file commands of the main window: the list of
// windows and its tabs, opening and new sheets, saving, closing.
#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/qt/DocumentMainWindow.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "outside/Wordane/Wordane.h"
#include "schematic/editor/dialogs/SmallDialogs.h"
#include "schematic/editor/shell/DockPanes.h"
#include "schematic/editor/shell/ExportToCad.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {

namespace {

// The document filter of the open dialog.
constexpr const char* kOpenFilter =
    "Toldan binary File(*.Toldan)|*.Toldan|Toldot binary File(*.Toldot)|*.Toldot|"
    "Altium Designer6.X Ascii File(*.Toldan)|*.Toldan|Protel 2004 Ascii File(*.Toldan)|*.Toldan|"
    "Protel 99SE Ascii File(*.Sch;*.Asc)|*.Sch;*.Asc|AutoCAD Ascii File(*.dxf)|*.dxf|"
    "All Files Format(*.*)|*.*";

// The document filter of the save dialog; its entries pick the writer.
constexpr const char* kSaveFilter =
    "Toldan binary File(*.Toldan)|*.Toldan|Toldot binary File(*.Toldot)|*.Toldot|"
    "Altium Designer6.X Ascii File(*.Toldan)|*.Toldan|Protel 2004 Ascii File(*.Toldan)|*.Toldan|"
    "Protel 99SE Ascii File(*.Sch)|*.Sch|AutoCAD Ascii File(*.dxf)|*.dxf|"
    "All Files Format(*.*)|*.*";

constexpr const char* kAlreadyOpened = "Sorry,The File is already opened with that path";
constexpr const char* kNameExists = "File name is already  exist !";

// Folder (ending in a separator) and name of a path.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of("/\\");
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& name, const char* extension) {
  return platform::SameText(std::filesystem::path(name).extension().string(), extension);
}

// A file picked to open that gives no document: the box names it and says why.
void RefuseFile(const std::string& path, const std::string& why) {
  platform::ShowMessageBox("Cannot open " + path + ": " + why, "Error", platform::MsgIcon::Error,
                           platform::MsgButtons::OK);
}

// A confirmation box with its OK button alone.
void Confirm(const std::string& text) {
  platform::ShowMessageBox(text, "Confirm", platform::MsgIcon::Question, platform::MsgButtons::OK);
}

// Makes the free documents current; true, after the box and with the document
// shown, when they already hold the file.
bool ShowFreeDocument(TfrmMain& form, const std::string& folder, const std::string& name) {
  form.CurrentProject = form.FreeDocumentsProject();
  if (form.CurrentProject->FindEntry(name, folder) == nullptr) return false;
  Confirm(kNameExists);
  form.ShowProjectDocument(form.CurrentProject->GetFolder(), form.CurrentProject->GetName(), name, folder);
  return true;
}

// The first open project holding a document of the folder and name, looked up
// without making that document its project's current entry.
TSchProject* HoldingProject(const TFilesystem& workspace, const std::string& folder, const std::string& name) {
  for (std::int32_t i = 0; i < workspace.GetProjectCount(); ++i)
    if (TSchProject* project = workspace.GetProject(i))
      if (project->FindEntry(name, folder) != nullptr) return project;
  return nullptr;
}

// Tells whether a writer that reports nothing wrote the file: it is there and
// was there not before, or it changed.
class TFileStamp {
 public:
  explicit TFileStamp(const std::string& path) : Path(path), Before(Stamp()) {}
  bool Written() const {
    const auto after = Stamp();
    return after.has_value() && after != Before;
  }

 private:
  std::optional<std::filesystem::file_time_type> Stamp() const {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(Path, error);
    if (error) return std::nullopt;
    return time;
  }
  std::string Path;
  std::optional<std::filesystem::file_time_type> Before;
};

// Writes the sheet file and tells whether it was written: the saver marks the
// sheet saved only then.
bool WriteSheet(const std::string& folder, const std::string& name, TToldanDataBase* sheet) {
  const std::uint8_t saved = sheet->GetSaved();
  sheet->SetSaved(0);
  WriteToldanFile(folder, name, sheet);
  if (sheet->GetSaved() == 1) return true;
  sheet->SetSaved(saved);
  return false;
}

// The document renamed to the file just written, letter case included. The
// setters keep a stored name that differs from the new one only in letter case,
// but here such a name is another file: each field is emptied first, so that the
// project, the sheet and its nets name the file that was written.
void NameAsWritten(TToldanCon* entry, TToldanDataBase& sheet, const std::string& folder, const std::string& name) {
  if (entry != nullptr) {
    entry->SetName({});
    entry->SetName(name);
    entry->SetFolder({});
    entry->SetFolder(folder);
  }
  sheet.ApplyFilePath({});
  sheet.ApplyFilePath(folder);
  sheet.ApplyFileName({});
  sheet.ApplyFileName(name);
}

// The template file a new sheet names: its standard style's name under Templates.
std::string DefaultTemplateFile(const TToldanOption& option) {
  char style[14] = {};
  Sch_SetStrByByte(style, 13, option.GetStandardStyle());
  return std::string("\\Templates\\") + style + (option.GetOrientation() == 1 ? "_portrait" : "") + ".Toldot";
}

}  // namespace

TToldanForm* TfrmMain::DocumentWindow(std::int32_t index) const {
  return platform::WindowAt(DocumentWindows, index);
}

std::int32_t TfrmMain::GetActiveDocumentIndex() const {
  return platform::ActiveWindowIndex(DocumentWindows, DocumentArea->currentSubWindow());
}

TSchPCBFrame* TfrmMain::DocumentFrame(std::int32_t index) const {
  return platform::WindowFrameAt(DocumentWindows, index);
}

TSchPCBFrame* TfrmMain::ActiveFrame() const { return DocumentFrame(GetActiveDocumentIndex()); }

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
  if (NewDocument(true, folder, name) == nullptr) return;
  if (TSchPCBFrame* frame = ActiveFrame()) frame->Redraw();
}

// A foreign text schematic comes through the import library into a new free
// document. A file that gives no schematic (an empty one, a text of another kind,
// or no import library) opens nothing, and the box names it.
void TfrmMain::OpenForeignFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  if (std::filesystem::file_size(path, error) == 0 && !error) {
    RefuseFile(path, "the file is empty");
    return;
  }
  std::string folder;
  std::string name;
  SplitPath(path, folder, name);
  if (ShowFreeDocument(*this, folder, name)) return;
  ProgressBar1->show();
  statusBar()->hide();
  const std::unique_ptr<TBaseToldanDataBase> imported = ImportForeignSchematic(path, nullptr);
  if (imported == nullptr || imported->GetObjectCount() == 0) {
    ProgressBar1->hide();
    statusBar()->show();
    RefuseFile(path, "no schematic could be read from it");
    return;
  }
  // The import is the document's whole content: the file is not read as a sheet.
  auto made = std::make_unique<TToldanCon>();
  made->SetFolder(folder);
  made->SetName(name);
  made->GetSheet()->ApplyFilePath(folder);
  made->GetSheet()->ApplyFileName(name);
  TToldanCon* entry = ShowNewEntry(std::move(made), name, true);
  TToldanDataBase sheet;
  sheet.Assign(imported.get());
  const TSchUserSettings* settings = Workspace->GetSettings();
  entry->ImportForeign(path, &sheet, settings == nullptr || settings->GetImportReport() != 0 ? 1 : 0);
  entry->GetSheet()->ApplyFilePath(folder);
  entry->GetSheet()->ApplyFileName(name);
  if (TSchPCBFrame* frame = ActiveFrame()) {
    // Foreign texts stand on another anchor; their wiring is merged when asked.
    frame->LiftImportedTexts();
    if (settings != nullptr && settings->GetOptimizeWires() == 1) frame->OptimizeSheetWiring();
    frame->FitDocument();
    frame->FitDocument();
  }
  ProgressBar1->hide();
  statusBar()->show();
}

// A drawing-exchange file becomes the graphics of a new free document.
void TfrmMain::OpenDxfFile(const std::string& folder, const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder + name, error)) return;
  if (ShowFreeDocument(*this, folder, name)) return;
  TToldanCon* entry = NewDocument(true, folder, name);
  if (entry == nullptr) return;
  ProgressBar1->show();
  ImportDxfDrawing(folder + name, nullptr, entry->GetSheet());
  if (TSchPCBFrame* frame = ActiveFrame()) frame->Redraw();
  ProgressBar1->hide();
}

TToldanCon* TfrmMain::NewDocument(bool fromFile, const std::string& folder, const std::string& name) {
  auto entry = std::make_unique<TToldanCon>();
  TToldanCon* made = entry.get();
  std::string windowName = name;
  if (fromFile) {
    made->SetFolder(folder);
    made->SetName(name);
    // A file that cannot be read makes no window and no entry; the loader has named it.
    if (!made->LoadFromFile(folder, name)) return nullptr;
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
    TToldanOption& option = *made->GetSheet()->GetOption();
    if (const TSchUserSettings* settings = Workspace->GetSettings()) option.SetStandardStyle(settings->GetSheetSize());
    option.SetTemplateFile(DefaultTemplateFile(option));
    made->GetSheet()->ComputeSheetBox();
  }
  return ShowNewEntry(std::move(entry), windowName, fromFile);
}

// A document opened from a file is a free document until the user adds it to a
// project; a new sheet joins the current project.
TToldanCon* TfrmMain::ShowNewEntry(std::unique_ptr<TToldanCon> entry, const std::string& windowName, bool fromFile) {
  TToldanCon* made = entry.get();
  LastNewEntry = made;
  AddDocumentWindow(windowName, made->GetSheet());
  made->SetWindowIndex(DocumentCount() - 1);
  if (fromFile || CurrentProject == nullptr) CurrentProject = FreeDocumentsProject();
  CurrentProject->AddEntry(std::move(entry));
  RefreshProjectTree();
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
  if (PageControl1->contextMenuPolicy() != Qt::CustomContextMenu) {
    // A right press on the tab strip shows its popup.
    PageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PageControl1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { BuildTabPopup()->popup(PageControl1->mapToGlobal(at)); });
  }
  const int tab = PageControl1->addTab(QString::fromStdString(name));
  PageControl1->setTabData(tab, QVariant::fromValue(static_cast<void*>(window)));
  HandFrameMenuItems(window->Frame());
  ConnectFrameHooks(window->Frame());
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
  // A document that names no folder asks where to go: in place it would land in
  // whatever folder the program was started from.
  const bool inPlace = !forceDialog && sheet->GetSaved() == 1 && !sheet->GetFilePath().empty();
  const bool written = inPlace ? SaveDocumentInPlace(sheet, index) : SaveDocumentAs(sheet, index);
  if (TToldanForm* last = DocumentWindow(DocumentCount() - 1)) last->SetCaption({});
  ShowMainCaption();
  // The writers draw the sheet through its own canvas: the view is drawn anew.
  if (TToldanForm* window = DocumentWindow(index)) window->Frame().Redraw();
  return written;
}

// The save dialog; its chosen entry forces the extension and picks the writer.
bool TfrmMain::SaveDocumentAs(TToldanDataBase* sheet, std::int32_t index) {
  if (sheet == nullptr || DocumentWindow(index) == nullptr) return false;
  const std::string stem = std::filesystem::path(sheet->GetFileName()).stem().string();
  const std::optional<platform::SaveFileAnswer> chosen =
      platform::ChooseSaveFile({{}, kSaveFilter, SaveFilterIndex, SaveFolder, stem});
  if (!chosen || chosen->Path.empty()) return false;
  SaveFilterIndex = chosen->FilterIndex;
  // A name without a folder lands in the folder the dialog showed, else beside the document.
  std::string chosenPath = chosen->Path;
  if (std::filesystem::path(chosenPath).is_relative()) {
    const std::string& base = !SaveFolder.empty() ? SaveFolder : sheet->GetFilePath();
    if (!base.empty()) chosenPath = (std::filesystem::path(base) / chosenPath).string();
  }
  std::string folder;
  std::string name;
  SplitPath(chosenPath, folder, name);
  SaveFolder = folder;
  auto with = [&chosenPath](const char* extension) {
    return std::filesystem::path(chosenPath).replace_extension(extension).string();
  };
  switch (chosen->FilterIndex) {
    case 1: return SaveAsSheetFile(with(".Toldan"), index);
    case 2: return SaveAsTemplateFile(with(".Toldot"), index);
    case 3:
    case 4: return ExportForeignFile(with(".Toldan"), index);
    case 5: return ExportForeignFile(with(".Sch"), index);
    case 6: return ExportDxfFile(with(".dxf"), index);
    default:
      // "All Files Format" names no kind of file to write: nothing is written, and the user is told.
      platform::ShowMessageBox("The sheet was not saved to " + chosenPath + ": choose the type of file to save as",
                               "Error", platform::MsgIcon::Error, platform::MsgButtons::OK);
      return false;
  }
}

bool TfrmMain::ConfirmReplaceFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  const std::string name = std::filesystem::path(path).filename().string();
  return platform::ShowMessageBox(name + " already exist. \r\rDo you want to replace them?", "Confirm",
                                  platform::MsgIcon::Question,
                                  platform::MsgButtons::YesNo) == platform::MsgResult::Yes;
}

bool TfrmMain::SaveAsSheetFile(const std::string& path, std::int32_t index) {
  TToldanForm* window = DocumentWindow(index);
  TToldanDataBase* sheet = window != nullptr ? window->Frame().GetSheet() : nullptr;
  if (sheet == nullptr) return false;
  std::string folder;
  std::string name;
  SplitPath(path, folder, name);
  if (HoldingProject(*Workspace, folder, name) != nullptr) {
    Confirm(kAlreadyOpened);
    return false;
  }
  if (!ConfirmReplaceFile(path)) return false;
  // The entry renamed is the one of the project that holds the document, which
  // is not always the current project (Save All reaches every window).
  TToldanCon* entry = nullptr;
  for (std::int32_t p = 0; p < Workspace->GetProjectCount() && entry == nullptr; ++p)
    for (std::int32_t e = 0; e < Workspace->GetProject(p)->GetEntryCount() && entry == nullptr; ++e)
      if (Workspace->GetProject(p)->GetEntry(e)->GetSheet() == sheet) entry = Workspace->GetProject(p)->GetEntry(e);
  // Names change only once the file is written: a failed write leaves the
  // document naming the file it came from.
  if (!WriteSheet(folder, name, sheet)) return false;
  NameAsWritten(entry, *sheet, folder, name);
  sheet->SetModified(0);
  window->MarkSaved();
  PageControl1->setTabText(index, QString::fromStdString(name));
  window->SetCaption(QString::fromStdString("Toldan---" + name));
  RefreshProjectTree();
  return true;
}

bool TfrmMain::SaveAsTemplateFile(const std::string& path, std::int32_t index) {
  TToldanForm* window = DocumentWindow(index);
  TToldanDataBase* sheet = window != nullptr ? window->Frame().GetSheet() : nullptr;
  if (sheet == nullptr) return false;
  std::string folder;
  std::string name;
  SplitPath(path, folder, name);
  if (HoldingProject(*Workspace, folder, name) != nullptr) {
    Confirm(kAlreadyOpened);
    return false;
  }
  if (!ConfirmReplaceFile(path)) return false;
  const TFileStamp stamp(path);
  WriteTemplateFile(sheet, folder, name, 0);
  if (!stamp.Written()) return false;
  // The template opens as a free document of its own; the sheet stays as it was.
  auto entry = std::make_unique<TToldanCon>();
  TToldanCon* made = entry.get();
  LastNewEntry = made;
  made->SetName(name);
  made->SetFolder(folder);
  made->GetSheet()->ApplyFilePath(folder);
  made->GetSheet()->SetSaved(1);
  CurrentProject = FreeDocumentsProject();
  CurrentProject->AddEntry(std::move(entry));
  ReadTemplateFile(made->GetSheet(), folder, name, 0);
  made->GetSheet()->ApplyFilePath(folder);
  made->GetSheet()->ApplyFileName(name);
  TToldanForm* added = AddDocumentWindow(name, made->GetSheet());
  made->SetWindowIndex(DocumentCount() - 1);
  added->Frame().Redraw();
  PageControl1->setTabText(DocumentCount() - 1, QString::fromStdString(name));
  added->SetCaption(QString::fromStdString("Toldot---" + name));
  RefreshProjectTree();
  return true;
}

// The foreign text export; the library picks the format by the extension.
bool TfrmMain::ExportForeignFile(const std::string& path, std::int32_t index) {
  TToldanForm* window = DocumentWindow(index);
  TToldanDataBase* sheet = window != nullptr ? window->Frame().GetSheet() : nullptr;
  if (sheet == nullptr || !ConfirmReplaceFile(path)) return false;
  const TFileStamp stamp(path);
  ExportForeignSchematic(path, sheet);
  return stamp.Written();
}

bool TfrmMain::ExportDxfFile(const std::string& path, std::int32_t index) {
  TToldanForm* window = DocumentWindow(index);
  TToldanDataBase* sheet = window != nullptr ? window->Frame().GetSheet() : nullptr;
  if (sheet == nullptr || !ConfirmReplaceFile(path)) return false;
  const std::int32_t withTemplate = AskDxfExportOptions();
  if (withTemplate < 0) return false;
  const TFileStamp stamp(path);
  TBaseSchPlanarSystem container;
  TExportToCad().Prepare(sheet, &container, static_cast<std::uint8_t>(withTemplate));
  ExportDxfDrawing(path, sheet->GetOption()->GetStandardStyle(), &container);
  return stamp.Written();
}

std::int32_t TfrmMain::AskDxfExportOptions() {
  TExportCadDlg dialog(this);
  if (RunModal(dialog) != QDialog::Accepted) return -1;
  return dialog.GetIncludeTemplate();
}

// Writes the document to its own file. While a window closes the user is asked
// once more, and an unmodified document still in its file needs no write. True when the document
// is in its file afterwards or the user chose not to write it; false when a
// write failed or the name's extension has no writer.
bool TfrmMain::SaveDocumentInPlace(TToldanDataBase* sheet, std::int32_t index) {
  if (sheet == nullptr || index < 0) return false;
  if (ClosingDocument == 1) {
    ClosingDocument = 0;
    std::error_code error;
    const bool inFile = std::filesystem::exists(sheet->GetFilePath() + sheet->GetFileName(), error);
    // An unmodified document whose file is gone is written again without asking.
    const TToldanForm* window = DocumentWindow(index);
    const bool edited = window != nullptr ? window->HasEdits() : sheet->GetModified() == 1;
    if (!edited && inFile) return true;
    if (!edited) return SaveDocumentInPlace(sheet, index);
    if (platform::ConfirmYesNo("Sava changes to " + sheet->GetFileName()) == platform::MsgResult::No) return true;
  }
  ClosingDocument = 0;
  const std::string& folder = sheet->GetFilePath();
  const std::string& name = sheet->GetFileName();
  bool written = false;
  if (HasExtension(name, ".Toldan")) {
    written = WriteSheet(folder, name, sheet);
  } else if (HasExtension(name, ".Toldot")) {
    const TFileStamp stamp(folder + name);
    WriteTemplateFile(sheet, folder, name, 0);
    written = stamp.Written();
  }
  if (written) {
    sheet->SetModified(0);
    if (TToldanForm* window = DocumentWindow(index)) window->MarkSaved();
  }
  return written;
}

// One question a document: Yes writes it to its own file, or asks for a name when
// it has none yet.
void TfrmMain::SaveAllDocuments() {
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    TToldanDataBase* sheet = DocumentWindow(i)->Frame().GetSheet();
    if (sheet == nullptr) continue;
    if (platform::ConfirmYesNo(" Do you want to save  File named " + sheet->GetFileName()) != platform::MsgResult::Yes)
      continue;
    const std::string path = sheet->GetFilePath() + sheet->GetFileName();
    std::error_code error;
    if (!sheet->GetFilePath().empty() && std::filesystem::exists(path, error))
      SaveDocumentInPlace(sheet, i);
    else
      SaveDocumentAs(sheet, i);
  }
}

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
  // The project that holds the document, should another one be current.
  if (CurrentProject == nullptr || CurrentProject->FindEntry(name, folder) == nullptr)
    if (TSchProject* holder = HoldingProject(*Workspace, folder, name)) CurrentProject = holder;
  if (CurrentProject == nullptr) {
    RefreshProjectTree();
    return;
  }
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
  RefreshProjectTree();
  ClearStaleNavigator();
}

void TfrmMain::New1Click() {
  NewDocument(false, {}, {});
  if (TSchPCBFrame* frame = ActiveFrame()) {
    // The preferred custom size and the template of the new sheet.
    frame->ApplyCustomSheetSize();
    frame->LoadSheetTemplate(1);
    frame->Redraw();
  }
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
  SaveFolder = folder;
  // A project file picked here opens as the project.
  if (HasExtension(name, ".PCF")) {
    OpenProjectFile(folder, name);
    PageControl2Change(kProjectPane);
    return;
  }
  const TToldanForm* before = DocumentWindow(GetActiveDocumentIndex());
  const std::int32_t kind = GetFileKind(*chosen);
  if (kind == 0)
    OpenForeignFile(*chosen);
  else if (kind == 1)
    OpenNativeFile(folder, name);
  else if (kind == 2)
    OpenDxfFile(folder, name);
  // A file that opened nothing leaves the documents open before as they were.
  if (DocumentWindow(GetActiveDocumentIndex()) == before) return;
  if (TToldanForm* window = DocumentWindow(GetActiveDocumentIndex())) window->SetCaption({});
  ShowMainCaption();
  if (TSchPCBFrame* frame = ActiveFrame()) frame->PrepareOpenedSheet();
  if (TSchPCBFrame* frame = ActiveFrame()) frame->FitDocument();
}

void TfrmMain::MenuImportClick() { menuOpenClick(); }
void TfrmMain::menuExportClick() { menuSaveAsClick(); }

void TfrmMain::Close1Click() {
  if (TToldanForm* window = DocumentWindow(GetActiveDocumentIndex())) window->CloseWindow();
  // The window left in front (or the one kept after a refused close) shows its sheet drawn anew.
  if (TSchPCBFrame* frame = ActiveFrame()) frame->Redraw();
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
  // The sheet comes back at the view the user left it at.
  window->Frame().Redraw();
}

void TfrmMain::PageTab1Click() {
  if (GetActiveDocumentIndex() < 0 || PageControl1->count() == 0) return;
  const std::int32_t next = (PageControl1->currentIndex() + 1) % PageControl1->count();
  TToldanForm* window = DocumentWindow(next);
  if (window == nullptr) return;
  PageControl1->setCurrentIndex(next);
  window->Frame().PublishViewWindow();
  if (const TToldanDataBase* sheet = window->Frame().GetSheet())
    if (TSchProject* project = Workspace->FindProjectOfDocument(sheet->GetFilePath(), sheet->GetFileName()))
      CurrentProject = project;
  DocumentArea->setActiveSubWindow(window);
}

// ---- templates ----

void TfrmMain::SetTemplateFileName1Click() {
  TToldanForm* window = DocumentWindow(GetActiveDocumentIndex());
  if (window == nullptr || window->Frame().GetSheet() == nullptr) return;
  const std::optional<std::string> chosen =
      platform::ChooseOpenFile({{}, kOpenFilter, 2, Workspace->GetIniData()->GetTemplatesFolder()});
  if (!chosen || chosen->empty()) return;
  std::string folder;
  std::string name;
  SplitPath(*chosen, folder, name);
  window->Frame().SetTemplateFile(folder, name);
}

void TfrmMain::SaveTemplateClick() {
  TToldanForm* window = DocumentWindow(GetActiveDocumentIndex());
  if (window == nullptr || window->Frame().GetSheet() == nullptr) return;
  const std::optional<platform::SaveFileAnswer> chosen =
      platform::ChooseSaveFile({{}, kSaveFilter, 2, Workspace->GetIniData()->GetTemplatesFolder(), {}});
  if (!chosen || chosen->Path.empty()) return;
  std::string folder;
  std::string name;
  SplitPath(platform::AddMissingExtension(chosen->Path, ".Toldot"), folder, name);
  window->Frame().SaveAsTemplate(folder, name, 0);
  window->Frame().Redraw();
}

void TfrmMain::RemoveCurrentTemplate1Click() {
  TToldanForm* window = DocumentWindow(GetActiveDocumentIndex());
  if (window == nullptr || window->Frame().GetSheet() == nullptr) return;
  window->Frame().RemoveTemplate();
}

// ---- menus ----

QMenu* TfrmMain::BuildTabPopup() {
  if (TabPopup == nullptr) {
    TabPopup = new QMenu(this);
    TabPopup->setObjectName("TabPopup");
  }
  TabPopup->clear();
  for (int i = 0; i < PageControl1->count(); ++i) {
    QAction* close = TabPopup->addAction("Close " + PageControl1->tabText(i));
    connect(close, &QAction::triggered, this, [this, i] {
      if (TToldanForm* window = DocumentWindow(i)) window->CloseWindow();
    });
  }
  if (PageControl1->count() > 0)
    connect(TabPopup->addAction("Cancel"), &QAction::triggered, this, [this] { TabPopup->clear(); });
  return TabPopup;
}

void TfrmMain::BuildFileCommands() {
  AddCommand("File", "&Import...", "MenuImport", {}, [this] { MenuImportClick(); });
  AddCommand("File", "Ex&Port...", "menuExport", {}, [this] { menuExportClick(); });
  AddCommand("File", "PageTab", "PageTab1", QKeySequence("Ctrl+Tab"), [this] { PageTab1Click(); });
  AddCommand("Design/Template", "Set Template File Name", "SetTemplateFileName1", {},
             [this] { SetTemplateFileName1Click(); });
  AddCommand("Design/Template", "Save as Template File", "SaveTemplate", {}, [this] { SaveTemplateClick(); });
  AddCommand("Design/Template", "Remove Current Template", "RemoveCurrentTemplate1", {},
             [this] { RemoveCurrentTemplate1Click(); });
}

}  // namespace schematic
