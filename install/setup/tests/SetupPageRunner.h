#pragma once
// Test support: answers the installer's pages in place of showing them. Given as
// the welcome form's modal runner, it takes each page the wizard loop would show,
// lets the script's step set its controls, and presses a button or the window's
// close button; a Cancel's question is answered through the scripted message box.
// The loop runs as for a user; only the showing is left out.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "install/setup/SetUpDir.h"
#include "install/setup/SetupPage.h"
#include "install/setup/WelcomeDialog.h"
#include "platform/MessageBox.h"

namespace setup::testing {

enum class TPress { Next, Prev, CancelYes, CancelNo, CloseBox, Ok, Cancel };

struct TPageAnswer {
  std::string Page;  // the form class expected; empty: any
  TPress Press = TPress::Next;
  // Run on the page before the press (set controls, look at them).
  std::function<void(QDialog&)> Before;
};

class TSetupRunner {
 public:
  TSetupRunner(platform::ScriptedMessageBox& boxes, std::vector<TPageAnswer> script)
      : Boxes(boxes), Script(script.begin(), script.end()) {}

  TModalRunner Answerer() {
    return [this](QDialog& dialog) { return (*this)(dialog); };
  }

  int operator()(QDialog& dialog) {
    Shown.push_back(dialog.objectName().toStdString());
    // A page past the script (or a loop that never ends) gets the close button.
    TPageAnswer answer{"", TPress::CloseBox, {}};
    if (!Script.empty() && Shown.size() < 100) {
      answer = std::move(Script.front());
      Script.pop_front();
    } else {
      ++PastScript;
    }
    if (!answer.Page.empty() && answer.Page != Shown.back()) Mismatches.push_back(answer.Page + "/" + Shown.back());
    if (answer.Before) answer.Before(dialog);
    auto* page = dynamic_cast<TSetupPage*>(&dialog);
    auto* folders = dynamic_cast<TDirFrm*>(&dialog);
    switch (answer.Press) {
      case TPress::Next:
        if (page) page->NextButton->click();
        break;
      case TPress::Prev:
        if (page) page->PreButton->click();
        break;
      case TPress::CancelYes:
      case TPress::CancelNo:
        Boxes.Push(answer.Press == TPress::CancelYes ? platform::MsgResult::Yes : platform::MsgResult::No);
        if (page) page->CancelButton->click();
        break;
      case TPress::CloseBox:
        dialog.close();
        break;
      case TPress::Ok:
        if (folders) folders->OkButton->click();
        break;
      case TPress::Cancel:
        if (folders) folders->CancelButton->click();
        break;
    }
    return dialog.result();
  }

  std::vector<std::string> Shown;       // the form classes shown, in order
  std::vector<std::string> Mismatches;  // "expected/shown"
  int PastScript = 0;

 private:
  platform::ScriptedMessageBox& Boxes;
  std::deque<TPageAnswer> Script;
};

// Runs the wizard from the welcome page's Next with the script's answers.
inline TSetupRunner RunWizard(TMainForm& form, platform::ScriptedMessageBox& boxes, std::vector<TPageAnswer> script) {
  TSetupRunner runner(boxes, std::move(script));
  form.RunModal = runner.Answerer();
  form.show();
  form.NextButtonClick();
  form.RunModal = ExecModal;
  EXPECT_TRUE(runner.Mismatches.empty()) << runner.Mismatches.front();
  return runner;
}

// Ticks the read-me page's accept box.
inline void Accept(QDialog& dialog) {
  if (auto* box = dialog.findChild<QCheckBox*>("AcceptCheckBox")) box->setChecked(true);
}

}  // namespace setup::testing
