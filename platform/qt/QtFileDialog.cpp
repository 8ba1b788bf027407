#include "platform/qt/QtFileDialog.h"

#include <QFileDialog>

#include "platform/ProgramStart.h"

namespace platform {

QStringList ToQtNameFilters(std::string_view filter) {
  QStringList choices;
  for (const FileFilterEntry& entry : SplitFileFilter(filter)) {
    QString description = QString::fromStdString(entry.Description).trimmed();
    QString patterns = QString::fromStdString(entry.Patterns);
    patterns.replace(';', ' ');
    if (!description.endsWith("(" + patterns + ")")) description += " (" + patterns + ")";
    choices << description;
  }
  return choices;
}

std::optional<std::string> QtFileDialog::ChooseOpenFile(const OpenFileRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.Title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = ToQtNameFilters(request.Filter);
  dialog.setNameFilters(filters);
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.FilterIndex - 1]);
  if (!request.Folder.empty()) dialog.setDirectory(QString::fromStdString(request.Folder));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<SaveFileAnswer> QtFileDialog::ChooseSaveFile(const SaveFileRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.Title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The caller asks before it replaces a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = ToQtNameFilters(request.Filter);
  dialog.setNameFilters(filters);
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.FilterIndex - 1]);
  if (!request.Folder.empty()) dialog.setDirectory(QString::fromStdString(request.Folder));
  dialog.selectFile(QString::fromStdString(request.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return SaveFileAnswer{dialog.selectedFiles().front().toStdString(),
                        static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

bool QtFileDialog::OpenInTextEditor(const std::string& path) { return OpenWithDesktop(path) > 0; }

}  // namespace platform
