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
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/testing/ScenarioSupport.h"

namespace platform::testing {

class FileDialogUser {
 public:
  using TDialogHandler = std::function<int(QDialog&)>;
  // `parent` owns the dialogs; `answerDialogs` installs the handler the
  // scenario answers its modal dialogs with.
  FileDialogUser(QWidget* parent, const std::function<void(TDialogHandler)>& answerDialogs)
      : Dialogs(parent), Scope(&Dialogs) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    answerDialogs([this](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr || Answers.empty()) return static_cast<int>(QDialog::Rejected);
      const TAnswer answer = Answers.front();
      Answers.pop_front();
      Shown.push_back(files->nameFilters());
      Chosen = ChooseInFileDialog(*files, answer.FilterIndex, QString::fromStdString(answer.Name));
      return static_cast<int>(Chosen ? QDialog::Accepted : QDialog::Rejected);
    });
  }
  // The next dialog: the filter entry to pick (counting from 1; 0 keeps the one
  // shown) and the name to type (a path with its folder).
  void Answer(int filterIndex, const std::string& name) { Answers.push_back({filterIndex, name}); }

  bool Chosen = false;              // the last dialog took the answer
  std::vector<QStringList> Shown;   // the filters of each dialog answered
  struct TAnswer {
    int FilterIndex = 0;
    std::string Name;
  };
  std::deque<TAnswer> Answers;      // the answers not used yet

 private:
  QtFileDialog Dialogs;
  ScopedFileDialogHandler Scope;
};

}  // namespace platform::testing
