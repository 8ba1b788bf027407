/*
 * The dialog shows a library stack as rows of a tree and changes that stack directly. InitInfo
 * must supply the stack, which the dialog only points to, so it has to outlive the dialog's use;
 * without one the list handlers do nothing. Install, remove and move each take the selected or
 * chosen entry, call the stack and then rebuild the rows with FillLibraryList. Rows count from 0
 * and stack numbers from 1, so row i stands for number i + 1.
 */
#include "schematic/editor/dialogs/AvailableDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "schematic/editor/dialogs/DialogFrame.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/editor/shell/EFotrelStack.h"

namespace schematic {

namespace {


// The object name lets the button be found with findChild; the caption may carry an & for its
// shortcut key.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

void ShowNoComponent() {
  platform::ShowMessageBox(kNoComponentLibrary, {}, platform::MsgIcon::Information, platform::MsgButtons::OK);
}

}  // namespace

// The page order matters: SetActiVeLanguage addresses the tabs as 0 and 1 and the library columns
// as 0 to 2.
TFrmAvailabledialog::TFrmAvailabledialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Available Libraries");
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  auto* installed = new QWidget(PageControl);
  LibInstallListView = new QTreeWidget(installed);
  LibInstallListView->setObjectName("LibInstallListView");
  LibInstallListView->setColumnCount(3);
  LibInstallListView->setHeaderLabels({"Installled Libraies", "Path", "Type"});
  LibInstallListView->setRootIsDecorated(false);
  LibInstallListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  InstallMoveUpButton = Button(installed, "InstallMoveUpButton", "Move &Up");
  InstallMoveDownButton = Button(installed, "InstallMoveDownButton", "Move &Down ");
  InstallButton = Button(installed, "InstallButton", "&Install...");
  RemoveButton = Button(installed, "RemoveButton", "&Remove");
  auto* installedColumn = new QVBoxLayout(installed);
  installedColumn->addWidget(LibInstallListView, 1);
  auto* installedButtons = new QHBoxLayout;
  for (QPushButton* button : {InstallMoveUpButton, InstallMoveDownButton, InstallButton, RemoveButton})
    installedButtons->addWidget(button);
  installedColumn->addLayout(installedButtons);
  PageControl->addTab(installed, "Installed");

  auto* searchPath = new QWidget(PageControl);
  SearchPathListView = new QTreeWidget(searchPath);
  SearchPathListView->setObjectName("SearchPathListView");
  PathsButton = Button(searchPath, "PathsButton", "&Paths...");
  RefreshButton = Button(searchPath, "RefreshButton", "&Refresh");
  auto* searchColumn = new QVBoxLayout(searchPath);
  searchColumn->addWidget(SearchPathListView, 1);
  auto* searchButtons = new QHBoxLayout;
  searchButtons->addWidget(PathsButton);
  searchButtons->addWidget(RefreshButton);
  searchColumn->addLayout(searchButtons);
  PageControl->addTab(searchPath, "Search Path");

  CloseButton = Button(this, "CloseButton", "Close");
  auto* column = new QVBoxLayout(this);
  column->addWidget(PageControl, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(CloseButton);
  column->addLayout(bottom);

  connect(InstallButton, &QPushButton::clicked, this, [this] { InstallButtonClick(); });
  connect(InstallMoveUpButton, &QPushButton::clicked, this, [this] { InstallMoveUpButtonClick(); });
  connect(InstallMoveDownButton, &QPushButton::clicked, this, [this] { InstallMoveDownButtonClick(); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

void TFrmAvailabledialog::SetActiVeLanguage(std::string_view language) {
  struct TTarget {
    std::uint32_t Id;
    std::function<void(const QString&)> Set;
  };
  // These helpers return setters that outlive the helper call, so index and button pointer are
  // captured by value.
  const auto tab = [this](int index) { return [this, index](const QString& t) { PageControl->setTabText(index, t); }; };
  const auto column = [this](int index) {
    return [this, index](const QString& t) { LibInstallListView->headerItem()->setText(index, t); };
  };
  const auto button = [](QPushButton* b) { return [b](const QString& t) { b->setText(t); }; };
  const std::vector<TTarget> targets = {
      {641, [this](const QString& t) { setWindowTitle(t); }},
      {642, tab(0)},
      {643, tab(1)},
      {644, column(0)},
      {645, column(1)},
      {646, column(2)},
      {647, button(InstallMoveUpButton)},
      {648, button(InstallMoveDownButton)},
      {649, button(InstallButton)},
      {650, button(RemoveButton)},
      {651, button(PathsButton)},
      {652, button(RefreshButton)},
      {653, button(CloseButton)},
  };
  // ids repeats the order of targets, because the callback's index is used to look up the setter
  // in targets.
  std::vector<std::uint32_t> ids;
  for (const TTarget& target : targets) ids.push_back(target.Id);
  ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
    targets[index].Set(QString::fromStdString(caption));
  });
}

void TFrmAvailabledialog::InitInfo(TEFotrelStack* libraries, std::string_view language) {
  SetActiVeLanguage(language);
  // Stored before the fill, which reads it. A null stack leaves an empty list.
  libraries_ = libraries;
  FillLibraryList();
}

void TFrmAvailabledialog::FillLibraryList() {
  // Deletes the old rows and with them the selection, so pointers to items taken before a refill
  // are no longer valid.
  LibInstallListView->clear();
  if (libraries_ == nullptr) return;
  // The row-to-number rule holds only while no number from 1 to the count yields null, since a
  // skipped entry would shift the rows after it. The tree owns the items created with it as
  // parent.
  for (std::int32_t n = 1; n <= libraries_->GetCount(); ++n)
    if (const TEFotrel* entry = libraries_->FindByNumber(n))
      new QTreeWidgetItem(LibInstallListView,
                          {U(entry->GetFileName()), U(entry->GetFolder()), U(entry->GetExtension())});
}

int TFrmAvailabledialog::SelectedIndex() const {
  const QList<QTreeWidgetItem*> selected = LibInstallListView->selectedItems();
  // -1 lets the callers treat "nothing selected" as just another index out of range.
  if (selected.isEmpty()) return -1;
  return LibInstallListView->indexOfTopLevelItem(selected.front());
}

void TFrmAvailabledialog::InstallButtonClick() {
  if (libraries_ == nullptr) return;
  platform::OpenFileRequest request;
  request.Filter = "Symvar File(*.Symvar)|*.Symvar|All Files Format(*.*)|*.*";
  const std::optional<std::string> chosen = platform::ChooseOpenFile(request);
  if (!chosen) return;
  const std::string& path = *chosen;
  // Both separators are accepted. "C:\Lib\A.Symvar" splits into folder "C:\Lib\" and name
  // "A.Symvar"; the folder keeps its separator so that folder + name gives the full path again.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  // The second filter entry offers files of other kinds; choosing one of them ends here without a
  // message. extension() includes the dot, and it is empty for a file named just ".Symvar".
  if (!platform::SameText(std::filesystem::path(name).extension().string(), kSymbolLibraryExtension)) return;

  // 0 means the path is not in the stack, which works because numbers start at 1. The loop ends at
  // the first match.
  std::int32_t joined = 0;
  for (std::int32_t n = 1; n <= libraries_->GetCount() && joined == 0; ++n)
    if (const TEFotrel* entry = libraries_->FindByNumber(n))
      if (platform::SameText(entry->GetPath(), folder + name)) joined = n;

  TEFotrel added;
  added.SetFileName(name);
  added.SetFolder(folder);
  added.SetExtension(kSymbolLibraryExtension);
  // A refused library is recognised by the count staying the same after AddCopy, so the count has
  // to be taken before it.
  const std::int32_t before = libraries_->GetCount();
  if (joined == 0) {
    libraries_->AddCopy(added);
    if (libraries_->GetCount() == before) ShowNoComponent();
  } else {
    if (platform::ShowMessageBox(kLibraryJoinedQuestion, {}, platform::MsgIcon::Information,
                                 platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
      return;
    // The new entry is added before the old one is removed, so a refused file leaves the old entry
    // in place. With 3 entries and joined = 2 the count goes to 4, then number 2 is removed. This
    // relies on the new entry being placed after the old one; otherwise joined would name another
    // entry.
    libraries_->AddCopy(added);
    if (libraries_->GetCount() > before)
      libraries_->RemoveByNumber(joined);
    else
      ShowNoComponent();
  }
  FillLibraryList();
}

void TFrmAvailabledialog::InstallMoveUpButtonClick() {
  if (libraries_ == nullptr) return;
  const int i = SelectedIndex();
  // Row 0 has nothing above it and -1 means no selection; neither reaches the stack.
  if (i > 0) {
    libraries_->MoveUp(i + 1);
    FillLibraryList();
    LibInstallListView->setFocus();
  }
  // The entry from row 1 is now the first, so it can only go down.
  if (i == 1) {
    InstallMoveUpButton->setEnabled(false);
    InstallMoveDownButton->setEnabled(true);
  }
}

void TFrmAvailabledialog::InstallMoveDownButtonClick() {
  if (libraries_ == nullptr) return;
  const int i = SelectedIndex();
  const int n = libraries_->GetCount();
  // The last row, n - 1, is left out because there is nothing below it to change places with.
  if (i >= 0 && i < n - 1) {
    libraries_->MoveDown(i + 1);
    FillLibraryList();
    LibInstallListView->setFocus();
  }
  if (i + 2 == n) {
    InstallMoveUpButton->setEnabled(true);
    InstallMoveDownButton->setEnabled(false);
  }
}

void TFrmAvailabledialog::RemoveButtonClick() {
  if (libraries_ == nullptr) return;
  const int i = SelectedIndex();
  // Covers no selection (-1) as well as a row beyond the stack's present count.
  if (i < 0 || i > libraries_->GetCount() - 1) return;
  libraries_->RemoveByNumber(i + 1);
  FillLibraryList();
}

void TFrmAvailabledialog::CloseButtonClick() { accept(); }

void TFrmAvailabledialog::keyPressEvent(QKeyEvent* event) {
  // Escape goes through the Close button and so ends in accept(); QDialog's own handling would
  // reject.
  if (event->key() == Qt::Key_Escape) {
    CloseButton->click();
    return;
  }
  // Swallowed, because QDialog would otherwise click its default button, and push buttons in a
  // dialog become default candidates by themselves.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace schematic
