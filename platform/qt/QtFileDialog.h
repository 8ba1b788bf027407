#pragma once
// The file-dialog handler of the programs: a modal QFileDialog, and the desktop's
// opener for text files.

#include <QStringList>

#include "platform/FileDialog.h"

class QWidget;

namespace platform {

// The suite's filter as the dialog's name filters: one "description (patterns)" per
// choice; a description that already ends in its patterns in brackets is kept.
QStringList ToQtNameFilters(std::string_view filter);

class QtFileDialog : public FileDialogHandler {
 public:
  // Dialogs are shown over `parent` (may be nullptr: no owner window).
  explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) override;
  std::optional<SaveFileAnswer> ChooseSaveFile(const SaveFileRequest& request) override;
  // xdg-open, which starts the user's program for text files.
  bool OpenInTextEditor(const std::string& path) override;

 private:
  QWidget* parent_;
};

}  // namespace platform
