/*
 * Drives the installer from its welcome window. The constructor fills State with defaults and sets
 * the captions; Next then hides the window and loops, building one page per round from State.Step.
 * A page is given State by reference, and what it writes into Step, Cancelled and Finished decides
 * the next round. When the loop ends, registration comes first, then the removal of empty folders,
 * then the closing of the window.
 */
#include "install/setup/WelcomeDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QCloseEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "install/core/Registration.h"
#include "install/core/SpecialFolders.h"
#include "install/core/UninstallRecords.h"
#include "install/setup/AcceptDialog.h"
#include "install/setup/CompleteDialog.h"
#include "install/setup/DesDialog.h"
#include "install/setup/PrepareDialog.h"
#include "install/setup/StartDialog.h"

namespace setup {

void RegisterInstallation(const TWizardState& state) { RegisterAfterFinish(ChoicesOf(state)); }

TMainForm::TMainForm(QWidget* parent) : TSetupFrame(parent), Register(RegisterInstallation) {
  setObjectName("TMainForm");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  WelcomeLabel = AddParagraph("WelcomeLabel");
  Body->addStretch(1);
  PreButton->setEnabled(false);
  connect(NextButton, &QPushButton::clicked, this, [this] { NextButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  // Last, because it reaches SetLanguage, which writes into WelcomeLabel and so needs the label
  // made above.
  FormCreate();
}

void TMainForm::FormCreate() {
  State.DesFolder = DefaultDestination();
  State.Language = SystemLanguage();
  SetLanguage(State.Language);
}

void TMainForm::SetLanguage(const std::string& language) {
  TSetupFrame::SetLanguage(language);
  WelcomeLabel->setText(QString::fromUtf8(Texts().WelcomeText));
}

void TMainForm::FormShow() { RememberPosition(*this); }

void TMainForm::showEvent(QShowEvent* event) {
  TSetupFrame::showEvent(event);
  FormShow();
}

void TMainForm::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }

void TMainForm::RememberPosition(const QWidget& window) {
  State.Left = window.x();
  State.Top = window.y();
}

std::unique_ptr<TSetupPage> TMainForm::CreatePage(std::int32_t step) {
  switch (step) {
    case kReadMeStep:
      return std::make_unique<TAcceptProtelFrm>(this);
    case kDestinationStep:
      return std::make_unique<TDesFrm>(this);
    case kModulesStep:
      return std::make_unique<TPrePareFrm>(this);
    case kCopyStep:
      return std::make_unique<TStartFrm>(this);
    case kCompleteStep:
      return std::make_unique<TCompleteFrm>(this);
    default:
      return nullptr;
  }
}

void TMainForm::NextButtonClick() {
  hide();
  RememberPosition(*this);
  State.Cancelled = 0;
  State.Finished = 0;
  State.Step = kReadMeStep;
  while (State.Cancelled == 0 && State.Finished == 0) {
    // Back on the welcome page nothing is registered or removed: MadeFolders stays in State until
    // a later Next or Cancel ends the wizard.
    if (State.Step == kWelcomeStep) {
      show();
      return;
    }
    // Owned for this round only, so the position has to be read from the page before the round
    // ends and deletes it.
    std::unique_ptr<TSetupPage> page = CreatePage(State.Step);
    if (!page) {
      // No page goes outside the six steps; should one, the installer ends.
      State.Cancelled = 1;
      break;
    }
    page->RunModal = RunModal;
    page->Initialize(State);
    page->move(State.Left, State.Top);
    RunModal(*page);
    RememberPosition(*page);
  }
  if (State.Finished != 0 && State.CopyFailed == 0 && Register) Register(State);
  // Whatever was not installed into leaves no folder behind.
  RemoveEmptyFolders(State.MadeFolders);
  State.MadeFolders.clear();
  close();
  if (EndProgram) EndProgram();
}

void TMainForm::CancelButtonClick() {
  if (!AskExit()) return;
  RemoveEmptyFolders(State.MadeFolders);
  State.MadeFolders.clear();
  close();
}

// QDialog's own reject would hide the window at once, without the question and without removing
// the folders.
void TMainForm::reject() { CancelButtonClick(); }

}  // namespace setup
