/*
 * Reports how the copy ended, from the state shared with the wizard, and marks the run as
 * finished. SetLanguage reads that state once as it builds the paragraph, so the copy's results
 * must be in place before it is called.
 */
#include "install/setup/CompleteDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

TCompleteFrm::TCompleteFrm(QWidget* parent) : TSetupPage(parent) {
  setObjectName("TCompleteFrm");
  InfoLabel = AddParagraph("InfoLabel");
  Body->addStretch(1);
  NextButton->setObjectName("CompleteButton");
  PreButton->setEnabled(false);
}

void TCompleteFrm::SetLanguage(const std::string& language) {
  TSetupPage::SetLanguage(language);
  std::string text = State && State->CopyFailed ? Texts().FailedText : Texts().CompleteText;
  // With kept files a and b, the paragraph gains a blank line, KeptText, then a and b on lines of
  // their own.
  if (State && !State->CopyFailed && !State->KeptFiles.empty()) {
    text += "\n\n";
    text += Texts().KeptText;
    for (const std::string& file : State->KeptFiles) text += "\n" + file;
  }
  InfoLabel->setText(QString::fromStdString(text));
  NextButton->setText(QString::fromUtf8(Texts().Finish));
}

void TCompleteFrm::CompleteButtonClick() {
  State->Finished = 1;
  Navigate(QDialog::Accepted);
}

std::uint8_t& TCompleteFrm::FlagOnClose() { return State->Finished; }

}  // namespace setup
