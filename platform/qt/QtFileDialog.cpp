#include "platform/qt/QtFileDialog.h"

#include <QFileDialog>

#include "platform/ProgramStart.h"

namespace platform {

// The dialog keeps each name filter with its white space simplified and hands
// the chosen one back so: the filters are built simplified, so that the one
// chosen is found among them by its text.
QStringList ToQtNameFilters(std::string_view filter) {
  QStringList choices;
  for (const FileFilterEntry& entry : SplitFileFilter(filter)) {
    QString description = QString::fromStdString(entry.Description).simplified();
    QString patterns = QString::fromStdString(entry.Patterns);
    patterns.replace(';', ' ');
    patterns = patterns.simplified();
    if (!description.endsWith("(" + patterns + ")")) description += " (" + patterns + ")";
    choices << description.simplified();
  }
  return choices;
}

namespace {

// The entry (counting from 1) of the filter the dialog has chosen; 0 for none.
int ChosenFilterIndex(const QStringList& filters, const QString& chosen) {
  const QString wanted = chosen.simplified();
  for (int i = 0; i < filters.size(); ++i)
    if (filters[i].simplified() == wanted) return i + 1;
  return 0;
}

// What the user accepted, taken when the dialog accepts it: the dialog's own
// answers read after it closed can change under it, since its folder listing
// arrives later from another thread and resets the name box with the folder.
struct AcceptedChoice {
  QString File;
  QString Filter;
};

std::optional<AcceptedChoice> RunFileDialog(QFileDialog& dialog) {
  AcceptedChoice choice;
  QObject::connect(&dialog, &QFileDialog::filesSelected, &dialog, [&](const QStringList& files) {
    choice.File = files.isEmpty() ? QString() : files.front();
    choice.Filter = dialog.selectedNameFilter();
  });
  if (dialog.exec() != QDialog::Accepted || choice.File.isEmpty()) return std::nullopt;
  return choice;
}

}  // namespace

std::optional<std::string> QtFileDialog::ChooseOpenFile(const OpenFileRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.Title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = ToQtNameFilters(request.Filter);
  dialog.setNameFilters(filters);
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.FilterIndex - 1]);
  if (!request.Folder.empty()) dialog.setDirectory(QString::fromStdString(request.Folder));
  const std::optional<AcceptedChoice> choice = RunFileDialog(dialog);
  if (!choice) return std::nullopt;
  return choice->File.toStdString();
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
  const std::optional<AcceptedChoice> choice = RunFileDialog(dialog);
  if (!choice) return std::nullopt;
  return SaveFileAnswer{choice->File.toStdString(), ChosenFilterIndex(filters, choice->Filter)};
}

// False when no program on the desktop could show the file (the opener's own
// answer), so that the caller can say where it was written.
bool QtFileDialog::OpenInTextEditor(const std::string& path) {
  return ShowWithDesktop(path, kDesktopOpenerAnswerMilliseconds);
}

}  // namespace platform
