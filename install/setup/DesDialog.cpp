#include "install/setup/DesDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "install/core/SpecialFolders.h"
#include "install/core/UninstallRecords.h"
#include "install/setup/SetUpDir.h"
#include "platform/MessageBox.h"

namespace setup {

namespace fs = std::filesystem;

TDesFrm::TDesFrm(QWidget* parent) : TSetupPage(parent) {
  setObjectName("TDesFrm");
  InfoLabel = AddParagraph("InfoLabel");
  Body->addStretch(1);
  PathLabel = new QLabel(this);
  PathLabel->setObjectName("PathLabel");
  Body->addWidget(PathLabel);
  auto* row = new QHBoxLayout;
  DesEdit = new QLineEdit(this);
  DesEdit->setObjectName("DesEdit");
  row->addWidget(DesEdit, 1);
  DesDirButton = new QPushButton(this);
  DesDirButton->setObjectName("DesDirButton");
  DesDirButton->setAutoDefault(false);
  row->addWidget(DesDirButton);
  Body->addLayout(row);
  Body->addStretch(1);
  connect(DesDirButton, &QPushButton::clicked, this, [this] { DesDirButtonClick(); });
}

void TDesFrm::SetLanguage(const std::string& language) {
  TSetupPage::SetLanguage(language);
  InfoLabel->setText(QString::fromUtf8(Texts().DestinationText));
  PathLabel->setText(QString::fromUtf8(Texts().Path));
  DesDirButton->setText(QString::fromUtf8(Texts().Browse));
}

void TDesFrm::ShowState() {
  DesEdit->setText(QString::fromStdString(State->DesFolder));
  // Typing replaces the whole path.
  DesEdit->selectAll();
  DesEdit->setFocus();
}

std::string TDesFrm::AddItalic(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

void TDesFrm::NextButtonClick() {
  std::string folder = DesEdit->text().toStdString();
  if (folder.empty()) {
    State->DesFolder = folder;
    platform::ShowMessage(kNoDirectoryMessage);
    Navigate(QDialog::Accepted);
    return;
  }
  // The folder is recorded by full path for the uninstaller, so a relative one is
  // taken from the current folder once, here.
  std::error_code error;
  if (fs::path(folder).is_relative()) {
    const fs::path absolute = fs::absolute(folder, error);
    if (!error) folder = absolute.string();
  }
  State->DesFolder = AddItalic(folder);
  // The folders made are kept in the state: the copy records them for the
  // uninstaller, and a wizard that installs nothing removes them again.
  if (MakeFolder(State->DesFolder, State->MadeFolders))
    ++State->Step;
  else
    platform::ShowMessage(kBadDirectoryMessage);
  Navigate(QDialog::Accepted);
}

void TDesFrm::PreButtonClick() {
  State->DesFolder = DesEdit->text().toStdString();
  TSetupPage::PreButtonClick();
}

void TDesFrm::DesDirButtonClick() {
  const std::string folder = DefaultDestination();
  MakeFolder(folder, State->MadeFolders);
  TDirFrm dialog(this);
  dialog.SetDirectory(folder);
  if (RunModal(dialog) != QDialog::Accepted) return;
  State->DesFolder = dialog.GetPath();
  DesEdit->setText(QString::fromStdString(State->DesFolder));
}

}  // namespace setup
