#pragma once
// Test support: answers the wizard's pages in place of showing them. Given as the
// frame's (or the main window's) modal runner, it takes each page the step machine
// would show, checks its step, sets the texts of its controls and presses a
// button or the close box, as its script says. The same step machine runs as for
// a user; only the showing is left out.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "libraries/footprint/editor/wizard/WizardPage.h"

namespace fotrel::testing {

enum class TPress { Next, Back, Cancel, Finish, CloseBox };

// One page's answer. Texts go to the controls by object name: an edit takes the
// text; a combo box chooses the item of that text as a user picks it from the
// list, or, when none has it, takes it as typed; a radio button is checked by the
// text "1"; the kind list selects the row of that number.
struct TPageAnswer {
  using TTexts = std::vector<std::pair<std::string, std::string>>;
  TPageAnswer() = default;
  TPageAnswer(std::int32_t step, TTexts texts = {}, TPress press = TPress::Next)
      : Step(step), Texts(std::move(texts)), Press(press) {}
  std::int32_t Step = 0;  // the step expected; 0 any
  TTexts Texts;
  TPress Press = TPress::Next;
};

class TWizardPageRunner {
 public:
  TWizardPageRunner() = default;
  explicit TWizardPageRunner(std::vector<TPageAnswer> script) : Script(script.begin(), script.end()) {}

  void Add(TPageAnswer answer) { Script.push_back(std::move(answer)); }
  // Next on every page (Finish on a finish page) until the script's end.
  void PressThrough(bool through = true) { Through = through; }

  // The runner as a modal runner of the frame or the main window; it stays the
  // caller's and must outlive the run.
  std::function<int(QDialog&)> Answerer() {
    return [this](QDialog& dialog) { return (*this)(dialog); };
  }

  int operator()(QDialog& dialog) {
    auto* page = dynamic_cast<TWizardPage*>(&dialog);
    if (page == nullptr) {
      ++Foreign;
      return QDialog::Rejected;
    }
    Shown.push_back(page->Entry().Step);
    Captions.push_back(page->windowTitle().toStdString());
    Classes.push_back(page->objectName().toStdString());
    // A page past the script: Finish or Next when pressing through, else the
    // close box, so that a run never loops.
    TPageAnswer answer;
    if (!Script.empty()) {
      answer = Script.front();
      Script.pop_front();
    } else {
      answer.Press = Through ? (page->Entry().Kind == wizard_pages::TPageKind::Finish ? TPress::Finish : TPress::Next)
                             : TPress::CloseBox;
      ++PastScript;
      if (PastScript > 400) answer.Press = TPress::Cancel;
    }
    if (answer.Step != 0 && answer.Step != page->Entry().Step) Mismatches.push_back({answer.Step, page->Entry().Step});
    for (const auto& [name, text] : answer.Texts) Set(*page, name, text);
    if (Inspect) Inspect(*page);
    switch (answer.Press) {
      case TPress::Next:
      case TPress::Finish:
        page->NextButton()->click();
        break;
      case TPress::Back:
        page->BackButton()->click();
        break;
      case TPress::Cancel:
        page->CancelButton()->click();
        break;
      case TPress::CloseBox:
        page->close();
        break;
    }
    return page->result();
  }

  static void Set(TWizardPage& page, const std::string& name, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (QLineEdit* edit = page.Edit(name)) {
      edit->setText(value);
    } else if (QComboBox* box = page.Box(name)) {
      const int item = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (item >= 0) {
        box->setCurrentIndex(item);
        emit box->activated(item);
      } else {
        box->setEditText(value);
      }
    } else if (QRadioButton* radio = page.Radio(name)) {
      radio->setChecked(text == "1");
    } else if (page.KindList() != nullptr && name == page.KindList()->objectName().toStdString()) {
      page.KindList()->setCurrentRow(std::stoi(text));
    } else {
      ++UnknownControls();
    }
  }
  static int& UnknownControls() {
    static int unknown = 0;
    return unknown;
  }

  std::vector<std::int32_t> Shown;         // the steps of the pages shown, in order
  std::vector<std::string> Captions;       // their form captions
  std::vector<std::string> Classes;        // their form classes
  std::vector<std::pair<int, int>> Mismatches;  // (expected, shown) steps
  int Foreign = 0;                         // dialogs that were not wizard pages
  int PastScript = 0;
  // Called on each page after its texts are set, before the press.
  std::function<void(TWizardPage&)> Inspect;

 private:
  std::deque<TPageAnswer> Script;
  bool Through = false;
};

}  // namespace fotrel::testing
