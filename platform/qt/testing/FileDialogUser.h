#pragma once
// A scenario's user of the programs' own Qt file dialogs: while it lives, the
// file dialogs the commands open are real, non-native QFileDialogs (the
// programs' handler, not a script), and each one that shows is answered with the
// next answer through its widgets (ChooseInFileDialog): the filter entry picked
// in its file type box and the name typed, as a user does. Test support, not a
// feature of the programs.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/FileDialog.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/testing/ScenarioSupport.h"

namespace platform::testing {

class FileDialogUser : public FileDialogAnswers {
 public:
  using TDialogHandler = std::function<int(QDialog&)>;
  // `parent` owns the dialogs; `answerDialogs` installs the handler the
  // scenario answers its modal dialogs with.
  FileDialogUser(QWidget* parent, const std::function<void(TDialogHandler)>& answerDialogs)
      : Dialogs(parent), Scope(&Dialogs) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    answerDialogs([this](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr) return static_cast<int>(QDialog::Rejected);
      return static_cast<int>(Work(*files) ? QDialog::Accepted : QDialog::Rejected);
    });
  }

 private:
  QtFileDialog Dialogs;
  ScopedFileDialogHandler Scope;
};

}  // namespace platform::testing
