/*
 * Runs the copy step from the page's Next button and turns its outcome into the wizard's next
 * move. The page hands itself to RunCopyStep as the sink, so labels, progress, messages and the
 * question whether to stop come back here while NextButtonClick is still running. IsCopying marks
 * that time and changes what Next, Cancel and the window's close button do. A stop request travels
 * through the state: CancelButtonClick sets State->Cancelled and Cancelled() reports it.
 */
#include "install/setup/StartDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace setup {

TInstallChoices ChoicesOf(const TWizardState& state) {
  TInstallChoices choices;
  // The setup folder comes from the running program; the other choices come from the wizard state.
  choices.SetupFolder = platform::ProgramFolder();
  choices.Destination = state.DesFolder;
  choices.Language = state.Language;
  choices.Toldan = state.Toldan != 0;
  choices.Symvar = state.Symvar != 0;
  choices.Brevan = state.Brevan != 0;
  choices.Fotrel = state.Fotrel != 0;
  choices.DesktopShortcut = state.DesktopShortcut != 0;
  choices.MadeFolders = state.MadeFolders;
  return choices;
}

TStartFrm::TStartFrm(QWidget* parent) : TSetupPage(parent) {
  setObjectName("TStartFrm");
  InfoLabel = AddParagraph("InfoLabel");
  Body->addStretch(1);
  CopyGroupBox = new QGroupBox(this);
  CopyGroupBox->setObjectName("CopyGroupBox");
  auto* copy = new QVBoxLayout(CopyGroupBox);
  SourceLabel = new QLabel(CopyGroupBox);
  SourceLabel->setObjectName("SourceLabel");
  DestinationLabel = new QLabel(CopyGroupBox);
  DestinationLabel->setObjectName("DestinationLabel");
  ProgressBar = new QProgressBar(CopyGroupBox);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  copy->addWidget(SourceLabel);
  copy->addWidget(DestinationLabel);
  copy->addWidget(ProgressBar);
  Body->addWidget(CopyGroupBox);
}

void TStartFrm::SetLanguage(const std::string& language) {
  TSetupPage::SetLanguage(language);
  InfoLabel->setText(QString::fromUtf8(Texts().CopyText));
  CopyGroupBox->setTitle(QString::fromUtf8(Texts().Copying));
}

void TStartFrm::NextButtonClick() {
  // Events are handled during the copy, so a second call could arrive before the first returns.
  if (IsCopying) return;
  // Kept because the step is raised before the copy and must be put back if the wizard doesn't
  // move on: from 4 it goes to 5, and back to 4 when cancelled.
  const std::int32_t step = State->Step;
  PreButton->setEnabled(false);
  NextButton->setEnabled(false);
  ++State->Step;
  Navigating = 1;
  ProgressBar->setValue(0);
  IsCopying = true;
  State->CopyFailed = 0;
  TCopyState copied;
  const TCopyOutcome outcome = RunCopyStep(ChoicesOf(*State), *this, &copied);
  // Any other outcome empties the list, so names from an earlier run don't remain.
  State->KeptFiles = outcome == TCopyOutcome::Copied ? copied.Kept : std::vector<std::string>();
  IsCopying = false;
  switch (outcome) {
    case TCopyOutcome::NoSetupIni:
      // The page closes without navigating, which ends the installer.
      State->Step = step;
      // With Navigating back at 0, FormClose sets the flag that FlagOnClose names.
      Navigating = 0;
      CloseWith(QDialog::Rejected);
      return;
    case TCopyOutcome::Cancelled:
      State->Step = step;
      // Navigating is still 1 here, so FormClose would set no flag; it is set directly.
      State->Cancelled = 1;
      CloseWith(QDialog::Rejected);
      return;
    case TCopyOutcome::Failed:
      // The completion page follows and says that nothing was installed.
      State->CopyFailed = 1;
      NextButton->setEnabled(true);
      // The step was already raised before the copy, so closing is enough to move on, after a
      // failure as after a success.
      CloseWith(QDialog::Accepted);
      return;
    case TCopyOutcome::Copied:
      NextButton->setEnabled(true);
      CloseWith(QDialog::Accepted);
      return;
  }
}

void TStartFrm::CancelButtonClick() {
  if (!IsCopying) {
    TSetupPage::CancelButtonClick();
    return;
  }
  // Asked while the step runs: Yes stops it before the next entry.
  if (AskExit()) State->Cancelled = 1;
}

void TStartFrm::SetSourceLabel(const std::string& text) { SourceLabel->setText(QString::fromStdString(text)); }

void TStartFrm::SetDestinationLabel(const std::string& text) {
  DestinationLabel->setText(QString::fromStdString(text));
}

void TStartFrm::SetProgressPosition(std::int32_t position) { ProgressBar->setValue(position); }

bool TStartFrm::Cancelled() {
  // The page stays responsive while it copies: its Cancel can be pressed.
  QApplication::processEvents();
  return State->Cancelled != 0;
}

void TStartFrm::ShowMessage(const std::string& text) {
  platform::ShowMessageBox(text, Texts().Caption, platform::MsgIcon::Warning);
}

void TStartFrm::closeEvent(QCloseEvent* event) {
  // The window's close button while the step runs: as Cancel.
  if (IsCopying) {
    // The event is refused because the page must stay open while the copy step still reports to
    // it.
    event->ignore();
    CancelButtonClick();
    return;
  }
  TSetupPage::closeEvent(event);
}

}  // namespace setup
