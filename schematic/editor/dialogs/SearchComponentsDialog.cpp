/*
 * Searches symbol library files for a text on a worker thread and lists the matching components,
 * from which whole libraries can be added to the installed ones. SearchButtonClick copies what the
 * search needs out of the widgets and the library stack, then constructs the worker, whose Execute
 * gathers paths, loads each file through the loader plug-in and queues its results to the dialog.
 * During a run the two threads share one atomic stop flag, which the dialog sets and the worker
 * reads. The running state, the search number and the buttons change on the window thread, and
 * SearchEnded closes a run. Closing or destroying the dialog first sets the flag and then joins.
 */
#include "schematic/editor/dialogs/SearchComponentsDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "schematic/editor/dialogs/DialogFrame.h"
#include "platform/FolderWalk.h"
#include "platform/PluginLibrary.h"
#include "platform/ProgramFolder.h"
#include "platform/Texts.h"
#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"
#include "schematic/model/TextShape.h"

namespace schematic {

namespace {

using TLoadSymvarInfo = symvar::TBaseSymvarDataBase*(const char* folder, const char* name);

// Goes through UTF-8, so that non-Latin characters in names and paths survive leaving QString.
std::string U8(const QString& text) { return text.toUtf8().toStdString(); }

std::string TrimmedText(const QString& text) { return U8(text.trimmed()); }

// An empty search text matches nothing.
bool MatchesSearch(std::string_view text, std::string_view wanted) {
  // A run started with an empty box therefore still loads the libraries but adds no row.
  return !wanted.empty() && ContainsText(text, wanted);
}

// The loader's library read on the worker: a missing library or export is handed
// back as its message text instead of a box.
std::unique_ptr<symvar::TBaseSymvarDataBase> LoadOnWorker(const std::string& path, std::string& message) {
  // The result is never null: on a missing plug-in, a missing export or a null answer from the
  // loader the caller gets this newly constructed library, so Execute can ask for its count
  // without a test.
  auto library = std::make_unique<symvar::TBaseSymvarDataBase>();
  // The loader takes folder and name apart, and the folder keeps its closing separator:
  // "Lib\amp.x" gives "Lib\" and "amp.x". A path without a separator gives an empty folder.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::optional<platform::PluginLibrary> plugin =
      platform::PluginLibrary::Load("System\\" + std::string(kLoaderLibrary));
  if (!plugin) {
    message = MissingLibraryText(kLoaderLibrary);
    return library;
  }
  // The function found here lies inside the plug-in, so `plugin` has to stay in scope until the
  // call has returned.
  auto* load = plugin->Find<TLoadSymvarInfo>("LoadSymvarInfo");
  if (load == nullptr) {
    message = std::string(kLoaderExportMissing);
    return library;
  }
  // The loader's object is only read, and its content goes into `library`; nothing here frees it.
  if (const symvar::TBaseSymvarDataBase* loaded = load(folder.c_str(), name.c_str())) library->Assign(loaded);
  return library;
}

// A call run on the dialog's thread; dropped with the dialog if it is gone first.
template <class Call>
void Post(TSearchComponentsDlg* dialog, Call call) {
  // The dialog is the context object, so each call runs in the event loop of the dialog's thread,
  // in the order of posting. Execute relies on that order for its closing status text and end
  // message.
  QMetaObject::invokeMethod(dialog, std::move(call), Qt::QueuedConnection);
}

}  // namespace

// ---- the folder walk and the status path ---------------------------------------------

std::vector<std::string> FindFiles(std::string folder, std::string_view extension,
                                   const std::atomic<std::uint8_t>& stopFlag) {
  std::vector<std::string> files;
  folder = U8(U(folder).trimmed());
  // The first callable is the walk's test for going on and turns false once the flag is set. The
  // second takes each file and returns true, so a file that does not fit does not end the walk.
  platform::WalkFolderTree(folder, [&stopFlag] { return stopFlag.load() == 0; }, [&](const std::string& path) {
    // The extension taken from the path includes its dot, so the wanted one must be given with its
    // dot too. ".*" is compared as a fixed value, not as a pattern.
    if (extension == ".*" || platform::SameText(std::filesystem::path(path).extension().string(), extension))
      files.push_back(path);
    return true;
  });
  return files;
}

// Lengths count QString characters, not UTF-8 bytes. The last part is never cut, so the result can
// exceed 50: an 80-character path ending in "\parts.lib" gives 35 + 7 + 10 = 52.
std::string ShortSearchPath(std::string_view path) {
  const QString text = U(path);
  if (text.size() <= 50) return std::string(path);
  // A separator that does not occur gives -1, so the larger value is the last separator of either
  // kind. With neither kind it stays -1, the tail is empty and the result has 42 characters.
  const qsizetype slash = std::max(text.lastIndexOf('/'), text.lastIndexOf('\\'));
  const QString tail = slash < 0 ? QString() : text.mid(slash);
  return U8(text.left(35) + QStringLiteral(".......") + tail);
}

// ---- the worker ------------------------------------------------------------------------

TSearchComponentThread::TSearchComponentThread(std::string searchText, std::string path,
                                               std::uint8_t useInstalled, std::vector<std::string> libraryFiles,
                                               TSearchComponentsDlg* dialog, std::int32_t id)
    : SearchText(std::move(searchText)),
      Path(std::move(path)),
      UseInstalled(useInstalled),
      LibraryFiles(std::move(libraryFiles)),
      Dialog(dialog),
      Id_(id),
      Worker([this] { Execute(); }) {}

// Destroying a std::thread that is still joinable ends the program, hence the join first. Worker
// is also the last member declared, so the thread starts only after the fields Execute reads have
// been set.
TSearchComponentThread::~TSearchComponentThread() { Join(); }

// The test lets this be called repeatedly, as WaitForWorker, StopAndJoin and the destructor may
// each do for one worker. It blocks the caller, and calls posted meanwhile wait in the event loop.
void TSearchComponentThread::Join() {
  if (Worker.joinable()) Worker.join();
}

void TSearchComponentThread::Execute() {
  const std::atomic<std::uint8_t>& stop = Dialog->StopFlag();
  // For installed libraries the worker uses the list it was handed and never reads the library
  // stack, which belongs to the window thread. A folder walk that was stopped returns the files
  // found so far, and the first check in the loop below then drops them.
  const std::vector<std::string> files =
      UseInstalled != 0 ? LibraryFiles : FindFiles(Path, kSymbolLibraryExtension, stop);
  // Posted calls capture this pointer and their own copies of the strings, not the worker object,
  // so they need nothing of the worker by the time they run.
  TSearchComponentsDlg* dialog = Dialog;
  for (const std::string& file : files) {
    if (stop.load() != 0) break;
    Post(dialog, [dialog, text = ShortSearchPath(file)] { dialog->ShowStatus(text); });
    std::string message;
    const std::unique_ptr<symvar::TBaseSymvarDataBase> library = LoadOnWorker(file, message);
    if (!message.empty()) Post(dialog, [dialog, message] { dialog->ShowLoaderMessage(message); });
    for (std::int32_t i = 0; i < library->GetComponentCount(); ++i) {
      if (stop.load() != 0) break;
      const TSchComponent* component = library->GetComponent(i);
      if (component == nullptr) continue;
      // Both references point into `library`, which is freed at the end of this pass. Capturing by
      // value below copies the strings, so the row can still be built later.
      const std::string& comment = component->GetCommentText().GetText();
      const std::string& description = component->GetDescription();
      // One matching field is enough, and a component that matches in both still gives a single
      // row.
      if (MatchesSearch(comment, SearchText) || MatchesSearch(description, SearchText))
        Post(dialog, [dialog, comment, description, file] { dialog->AddResultRow(comment, description, file); });
    }
  }
  // Posted after a stopped run as well. SearchEnded is queued right behind it and then replaces
  // this text with the stopped one, so the order of these two posts matters.
  Post(dialog, [dialog] { dialog->ShowStatus(std::string(kSearchDoneText)); });
  Post(dialog, [dialog, id = Id_] { dialog->SearchEnded(id); });
}

// ---- the dialog ------------------------------------------------------------------------

TSearchComponentsDlg::TSearchComponentsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Libraries Search");
  auto* searchLabel = new QLabel("Search", this);
  SearchEdit = new QLineEdit(this);
  SearchEdit->setObjectName("SearchEdit");
  auto* scope = new QGroupBox("Scope", this);
  // Setup finds this box, the path label and the result label by object name, as they have no
  // member. A name changed only here would leave Setup with a null pointer that its caption
  // setters use.
  scope->setObjectName("ScopeGroup");
  AvailableButton = new QRadioButton("  Available libraries ", scope);
  AvailableButton->setObjectName("AvailableButton");
  OnPathButton = new QRadioButton("  Libraries On Parh", scope);
  OnPathButton->setObjectName("OnPathButton");
  auto* pathLabel = new QLabel("Path:", scope);
  pathLabel->setObjectName("PathLabel");
  PathEdit = new QLineEdit(scope);
  PathEdit->setObjectName("PathEdit");
  PathButton = new QPushButton("...", scope);
  PathButton->setObjectName("PathButton");
  auto* scopeGrid = new QGridLayout(scope);
  scopeGrid->addWidget(AvailableButton, 0, 0, 1, 3);
  scopeGrid->addWidget(OnPathButton, 1, 0, 1, 3);
  scopeGrid->addWidget(pathLabel, 2, 0);
  scopeGrid->addWidget(PathEdit, 2, 1);
  scopeGrid->addWidget(PathButton, 2, 2);
  SearchButton = new QPushButton("Search", this);
  SearchButton->setObjectName("SearchButton");
  StopButton = new QPushButton("Stop", this);
  StopButton->setObjectName("StopButton");
  AddToLibButton = new QPushButton("AddToLib", this);
  AddToLibButton->setObjectName("AddToLibButton");
  CloseButton = new QPushButton("Close", this);
  CloseButton->setObjectName("CloseButton");
  auto* resultLabel = new QLabel("SearchResult :", this);
  resultLabel->setObjectName("ResultLabel");
  ResultList = new QTreeWidget(this);
  ResultList->setObjectName("ResultList");
  ResultList->setColumnCount(3);
  ResultList->setHeaderLabels({"Name", "Description", "SymvarPath"});
  ResultList->setRootIsDecorated(false);
  ResultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ResultList->setSelectionBehavior(QAbstractItemView::SelectRows);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setSizeGripEnabled(false);

  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(searchLabel);
  top->addWidget(SearchEdit, 1);
  top->addWidget(SearchButton);
  top->addWidget(StopButton);
  column->addLayout(top);
  column->addWidget(scope);
  column->addWidget(resultLabel);
  column->addWidget(ResultList, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(AddToLibButton);
  bottom->addWidget(CloseButton);
  column->addLayout(bottom);
  column->addWidget(StatusBar);

  PathEdit->setText(U(platform::InProgramFolder("Library")));
  AvailableButton->setChecked(true);
  // Called directly because the toggled signal is connected only further down, so checking the
  // button above does not reach it.
  ScopeChanged();
  StopButton->setEnabled(false);
  AddToLibButton->setEnabled(false);
  ChooseFolder = [this](const std::string& start) {
    return U8(QFileDialog::getExistingDirectory(this, {}, U(start)));
  };

  // The two radio buttons share a parent and exclude each other, so the signal of one covers a
  // change in either direction.
  connect(AvailableButton, &QRadioButton::toggled, this, [this] { ScopeChanged(); });
  connect(PathButton, &QPushButton::clicked, this, [this] { PathButtonClick(); });
  connect(SearchButton, &QPushButton::clicked, this, [this] { SearchButtonClick(); });
  connect(StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });
  connect(AddToLibButton, &QPushButton::clicked, this, [this] { AddToLibButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { reject(); });
}

// The flag has to be set before the join; the worker's own destructor joins too, but it would wait
// for the whole search.
TSearchComponentsDlg::~TSearchComponentsDlg() { StopAndJoin(); }

// Applies the captions and keeps the given pointers without owning them, so what they point to
// must outlive their use here. Until this is called libraries_ is null: a search of the installed
// libraries then covers no file, and AddToLibButtonClick does nothing.
void TSearchComponentsDlg::Setup(TEFotrelStack* libraries, std::vector<TSchComponent*>* componentList,
                                 std::string_view language, std::vector<TSchComponent*>* secondList) {
  struct TTarget {
    std::uint32_t Id;
    std::function<void(const QString&)> Set;
  };
  auto* scope = findChild<QGroupBox*>("ScopeGroup");
  auto* pathLabel = findChild<QLabel*>("PathLabel");
  auto* resultLabel = findChild<QLabel*>("ResultLabel");
  const std::vector<TTarget> targets = {
      {1240, [this](const QString& t) { setWindowTitle(t); }},
      {1241, [this](const QString& t) { SearchButton->setText(t); }},
      {1242, [this](const QString& t) { StopButton->setText(t); }},
      {1243, [this](const QString& t) { AddToLibButton->setText(t); }},
      {1250, [scope](const QString& t) { scope->setTitle(t); }},
      {1251, [pathLabel](const QString& t) { pathLabel->setText(t); }},
      {1255, [resultLabel](const QString& t) { resultLabel->setText(t); }},
      {1260, [this](const QString& t) { AvailableButton->setText(t); }},
      {1261, [this](const QString& t) { OnPathButton->setText(t); }},
      {4, [this](const QString& t) { CloseButton->setText(t); }},
      {1262, [this](const QString& t) { ResultList->headerItem()->setText(0, t); }},
      {1263, [this](const QString& t) { ResultList->headerItem()->setText(1, t); }},
      {1264, [this](const QString& t) { ResultList->headerItem()->setText(2, t); }},
  };
  std::vector<std::uint32_t> ids;
  for (const TTarget& target : targets) ids.push_back(target.Id);
  // `ids` is built in the order of `targets`, so the index handed to the callback picks the
  // matching setter.
  ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
    targets[index].Set(QString::fromStdString(caption));
  });
  libraries_ = libraries;
  componentList_ = componentList;
  secondList_ = secondList;
}

void TSearchComponentsDlg::ScopeChanged() {
  const bool onPath = OnPathButton->isChecked();
  PathEdit->setEnabled(onPath);
  PathEdit->setStyleSheet(onPath ? "QLineEdit { background: white; }" : "QLineEdit { background: #c0c0c0; }");
  PathButton->setEnabled(onPath);
}

void TSearchComponentsDlg::PathButtonClick() {
  if (!ChooseFolder) return;
  const std::string chosen = ChooseFolder(U8(PathEdit->text()));
  // Qt's folder dialog returns an empty text when cancelled, which leaves the path as it was.
  if (!chosen.empty()) PathEdit->setText(U(chosen));
}

void TSearchComponentsDlg::SearchButtonClick() {
  // Only SearchEnded clears running_, and that is the worker's last post, so the reset below waits
  // at most for a thread that is about to return.
  if (running_ != 0) return;
  // A finished worker of an earlier search is joined before the next starts.
  thread_.reset();
  // Cleared after the old worker has been joined, since it reads the same flag, and before the new
  // one starts.
  stopFlag_ = 0;
  SearchButton->setEnabled(false);
  AddToLibButton->setEnabled(false);
  StopButton->setEnabled(true);
  ShowStatus(std::string(kSearchingText));
  running_ = 1;
  ResultList->clear();
  const std::uint8_t useInstalled = AvailableButton->isChecked() ? 1 : 0;
  std::vector<std::string> files;
  // Library numbers run from 1 up to and including the count; a number without an entry is
  // skipped.
  if (useInstalled != 0 && libraries_ != nullptr)
    for (std::int32_t n = 1; n <= libraries_->GetCount(); ++n)
      if (const TEFotrel* entry = libraries_->FindByNumber(n)) files.push_back(entry->GetPath());
  // The thread starts inside this constructor, so the flag, running_ and the cleared list must be
  // in place before it. The first search gets number 1. Its posts wait for the event loop and so
  // cannot arrive before thread_ is assigned.
  thread_ = std::make_unique<TSearchComponentThread>(TrimmedText(SearchEdit->text()), TrimmedText(PathEdit->text()),
                                                     useInstalled, std::move(files), this, ++lastId_);
}

// Only asks for the stop; the buttons change back when the worker's end message arrives.
void TSearchComponentsDlg::StopButtonClick() { stopFlag_ = 1; }

void TSearchComponentsDlg::SearchEnded(std::int32_t id) {
  if (id != lastId_) return;
  running_ = 0;
  StopButton->setEnabled(false);
  SearchButton->setEnabled(true);
  // A stopped search keeps the rows found so far, and these can be added like those of a full one.
  AddToLibButton->setEnabled(true);
  if (stopFlag_.load() != 0) ShowStatus(std::string(kSearchStoppedText));
}

void TSearchComponentsDlg::AddResultRow(const std::string& name, const std::string& description,
                                        const std::string& path) {
  // The tree given as parent owns the row. Column 2 must hold the full path, because
  // AddToLibButtonClick reads it back from there.
  new QTreeWidgetItem(ResultList, {U(name), U(description), U(path)});
}

void TSearchComponentsDlg::ShowStatus(const std::string& text) { StatusBar->showMessage(U(text)); }

void TSearchComponentsDlg::ShowLoaderMessage(const std::string& text) {
  // The worker queued this call and does not wait for it, so the search goes on while the box is
  // open.
  platform::ShowMessageBox(text, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

std::string TSearchComponentsDlg::StatusText() const { return U8(StatusBar->currentMessage()); }

void TSearchComponentsDlg::AddToLibButtonClick() {
  if (libraries_ == nullptr || running_ != 0) return;
  for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = ResultList->topLevelItem(i);
    if (!row->isSelected()) continue;
    const std::string path = U8(row->text(2));
    bool installed = false;
    // The stack is searched anew for each selected row, so entries added by earlier rows count
    // too. This matters because several selected components often come from the same library file.
    for (std::int32_t n = 1; n <= libraries_->GetCount() && !installed; ++n)
      if (const TEFotrel* entry = libraries_->FindByNumber(n))
        installed = platform::SameText(entry->GetPath(), path);
    if (installed) continue;
    const std::size_t slash = path.find_last_of("/\\");
    TEFotrel entry;
    entry.SetFileName(slash == std::string::npos ? path : path.substr(slash + 1));
    entry.SetFolder(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    entry.SetExtension(kSymbolLibraryExtension);
    libraries_->AddCopy(entry);
  }
  // Called even when each selected library was already installed and nothing was added.
  if (LibrariesAdded) LibrariesAdded();
}

void TSearchComponentsDlg::WaitForWorker() {
  if (thread_) thread_->Join();
}

// Blocks the window thread until the worker has returned. Running it again is harmless, as happens
// when the destructor follows done.
void TSearchComponentsDlg::StopAndJoin() {
  stopFlag_ = 1;
  // The worker ends at its next check; it may still be inside one library load.
  if (thread_) thread_->Join();
}

// QDialog sends both accept and reject through done, so each of these ways of closing passes the
// join before the dialog is hidden.
void TSearchComponentsDlg::done(int result) {
  StopAndJoin();
  QDialog::done(result);
}

void TSearchComponentsDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter is used up here even while a search runs; passed on, QDialog would press its default
      // button instead.
      if (SearchButton->isEnabled()) SearchButtonClick();
      return;
    case Qt::Key_Escape:
      reject();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace schematic
