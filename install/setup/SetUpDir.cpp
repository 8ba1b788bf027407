/*
 * Lets the user walk the folder tree and pick a folder, or type one. Opening a list row or
 * choosing a drive ends in SetDirectory, which rebuilds the whole list and then copies the current
 * folder into the path box. The dialog creates and checks no folder itself.
 */
#include "install/setup/SetUpDir.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace setup {

namespace fs = std::filesystem;

namespace {

constexpr int kPathRole = Qt::UserRole;

}  // namespace

TDirFrm::TDirFrm(QWidget* parent) : QDialog(parent) {
  setObjectName("TDirFrm");
  setWindowTitle(QString::fromUtf8(kDirCaption));
  resize(420, 380);
  auto* layout = new QVBoxLayout(this);
  DirEdit = new QLineEdit(this);
  DirEdit->setObjectName("DirEdit");
  layout->addWidget(DirEdit);
  DirectoryListBox = new QListWidget(this);
  DirectoryListBox->setObjectName("DirectoryListBox");
  layout->addWidget(DirectoryListBox, 1);
  DriveComboBox = new QComboBox(this);
  DriveComboBox->setObjectName("DriveComboBox");
  DriveComboBox->addItem("/");
  layout->addWidget(DriveComboBox);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OkButton = new QPushButton("Ok", this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The signal is activated, not an index change: with one entry the index stays the same, yet
  // choosing "/" again must still lead back to the root.
  connect(DriveComboBox, &QComboBox::activated, this, [this] { DriveComboBoxChange(); });
  connect(DirectoryListBox, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { OpenItem(item); });
}

void TDirFrm::SetDirectory(const std::string& folder) {
  std::error_code error;
  fs::path current = fs::path(folder).lexically_normal();
  if (current.is_relative()) current = fs::absolute(current, error);
  // Normalizing keeps a final slash, so "/opt/app/" would have an empty last name; its parent path
  // is "/opt/app". The root also has no file name and must stay as it is.
  if (current.has_filename() == false && current != current.root_path()) current = current.parent_path();
  Directory = current.string();
  DirectoryListBox->clear();
  // The folders from the root down to the current one, indented by depth.
  std::vector<fs::path> chain;
  for (fs::path step = current; !step.empty(); step = step.parent_path()) {
    chain.push_back(step);
    // The parent of the root is the root again, so without this break the loop would not end.
    if (step == step.root_path()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const fs::path& step : chain) {
    const std::string name = step == step.root_path() ? step.string() : step.filename().string();
    // The list given as parent takes the item in and owns it. For "/home/user" the rows are "/",
    // "home" after two spaces and "user" after four; its subfolders follow after six.
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromStdString(name), DirectoryListBox);
    // The row text is indented and holds just the last name, so the full path is kept beside it
    // for OpenItem.
    item->setData(kPathRole, QString::fromStdString(step.string()));
    ++depth;
  }
  DirectoryListBox->setCurrentRow(DirectoryListBox->count() - 1);
  // Its subfolders in name order; hidden ones are left out of the list.
  std::vector<std::string> children;
  // With the error code a folder that can't be read ends the loop instead of throwing, and the
  // list then shows no further subfolders.
  for (fs::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // A separate error code, so that one entry whose type can't be read is skipped without ending
    // the loop.
    std::error_code kind;
    if (!name.empty() && name[0] != '.' && it->is_directory(kind)) children.push_back(name);
  }
  std::sort(children.begin(), children.end());
  for (const std::string& name : children) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromStdString(name), DirectoryListBox);
    item->setData(kPathRole, QString::fromStdString((current / name).string()));
  }
  DirectoryListBoxChange();
}

// The box can be edited, so this text may differ from GetDirectory() and need not name an existing
// folder.
std::string TDirFrm::GetPath() const { return DirEdit->text().toStdString(); }

void TDirFrm::DriveComboBoxChange() { SetDirectory(DriveComboBox->currentText().toStdString()); }

void TDirFrm::DirectoryListBoxChange() { DirEdit->setText(QString::fromStdString(Directory)); }

void TDirFrm::OpenItem(QListWidgetItem* item) {
  // The path is copied into a string before the call, because SetDirectory clears the list and so
  // deletes this item.
  if (item != nullptr) SetDirectory(item->data(kPathRole).toString().toStdString());
}

}  // namespace setup
