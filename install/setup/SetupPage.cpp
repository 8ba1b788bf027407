/*
 * Builds the frame shared by the wizard's pages and turns each way of closing a page into changes
 * of the wizard state. Initialize must run before the buttons are used, since their handlers write
 * through State. Next and Prev move the step and close through Navigate, while Cancel asks first.
 * Each of these paths ends in CloseWith, where FormClose uses Navigating to tell a move within the
 * wizard from a real close.
 */
#include "install/setup/SetupPage.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/setup/LinkLabel.h"
#include "platform/MessageBox.h"

namespace setup {

int ExecModal(QDialog& dialog) { return dialog.exec(); }

TSetupFrame::TSetupFrame(QWidget* parent) : QDialog(parent) {
  setFixedSize(560, 400);
  auto* layout = new QVBoxLayout(this);
  TitleLabel = new QLabel(this);
  TitleLabel->setObjectName("TitleLabel");
  QFont title = TitleLabel->font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.3);
  TitleLabel->setFont(title);
  layout->addWidget(TitleLabel);
  Body = new QVBoxLayout;
  Body->setContentsMargins(12, 8, 12, 8);
  layout->addLayout(Body, 1);
  Bevel = new QFrame(this);
  Bevel->setObjectName("Bevel");
  Bevel->setFrameShape(QFrame::HLine);
  Bevel->setFrameShadow(QFrame::Sunken);
  layout->addWidget(Bevel);
  auto* buttons = new QHBoxLayout;
  AddressLabel = new TLinkLabel(this);
  AddressLabel->setObjectName("AddressLabel");
  // The label only reports the mouse; these handlers make the frame decide what a click does and
  // which look is shown.
  AddressLabel->OnClick = [this] { AddressLabelClick(); };
  AddressLabel->OnMouseMove = [this] { AddressLabelMouseMove(); };
  AddressLabel->OnMouseLeave = [this] { AddressLabelMouseLeave(); };
  buttons->addWidget(AddressLabel);
  buttons->addStretch(1);
  PreButton = new QPushButton(this);
  PreButton->setObjectName("PreButton");
  NextButton = new QPushButton(this);
  NextButton->setObjectName("NextButton");
  NextButton->setDefault(true);
  CancelButton = new QPushButton(this);
  CancelButton->setObjectName("CancelButton");
  for (QPushButton* button : {PreButton, NextButton, CancelButton}) {
    button->setMinimumWidth(90);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
}

void TSetupFrame::SetLanguage(const std::string& language) {
  // Anything but the exact Chinese name becomes English, so CurrentLanguage holds one of two
  // values.
  CurrentLanguage = language == kChinese ? std::string(kChinese) : std::string(kEnglish);
  const TSetupTexts& texts = Texts();
  setWindowTitle(QString::fromUtf8(texts.Caption));
  TitleLabel->setText(QString::fromUtf8(texts.Title));
  PreButton->setText(QString::fromUtf8(texts.Prev));
  NextButton->setText(QString::fromUtf8(texts.Next));
  CancelButton->setText(QString::fromUtf8(texts.Cancel));
}

QLabel* TSetupFrame::AddParagraph(const char* objectName) {
  auto* label = new QLabel(this);
  label->setObjectName(objectName);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Body->addWidget(label);
  return label;
}

// The maker's web address is not known: there is nothing to open.
void TSetupFrame::AddressLabelClick() {}

void TSetupFrame::AddressLabelMouseMove() { AddressLabel->ShowHovered(true); }

void TSetupFrame::AddressLabelMouseLeave() { AddressLabel->ShowHovered(false); }

bool TSetupFrame::AskExit() const {
  return platform::ShowMessageBox(Texts().ExitQuestion, Texts().Caption, platform::MsgIcon::Question,
                                  platform::MsgButtons::YesNo) == platform::MsgResult::Yes;
}

TSetupPage::TSetupPage(QWidget* parent) : TSetupFrame(parent) {
  // The lambdas call virtual methods, so a page that overrides a handler gets the click without
  // connecting again.
  connect(PreButton, &QPushButton::clicked, this, [this] { PreButtonClick(); });
  connect(NextButton, &QPushButton::clicked, this, [this] { NextButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
}

void TSetupPage::Initialize(TWizardState& state) {
  State = &state;
  // Cleared for each showing; a 1 left from an earlier Next would make the window's close button
  // look like navigation.
  Navigating = 0;
  ShowState();
  SetLanguage(state.Language);
}

void TSetupPage::NextButtonClick() {
  // The step must be changed before the page closes, as it tells the wizard where to go next.
  ++State->Step;
  Navigate(QDialog::Accepted);
}

void TSetupPage::PreButtonClick() {
  --State->Step;
  Navigate(QDialog::Accepted);
}

void TSetupPage::CancelButtonClick() {
  if (AskExit()) {
    State->Cancelled = 1;
    // Not through Navigate: Navigating stays 0, so FormClose also sets the flag from FlagOnClose.
    CloseWith(QDialog::Rejected);
  } else {
    // Closes as navigating with the step untouched, so no flag is set and the installer goes on.
    Navigate(QDialog::Rejected);
  }
}

// Returned by reference so that a page can override it and have FormClose set another flag.
std::uint8_t& TSetupPage::FlagOnClose() { return State->Cancelled; }

void TSetupPage::FormClose() {
  // A page closed before Initialize has no state to mark.
  if (State != nullptr && Navigating == 0) FlagOnClose() = 1;
}

void TSetupPage::Navigate(int result) {
  Navigating = 1;
  CloseWith(result);
}

void TSetupPage::CloseWith(int result) {
  FormClose();
  QDialog::done(result);
}

void TSetupPage::closeEvent(QCloseEvent* event) {
  // The base closeEvent isn't called, as it would run reject(), which here asks the exit question.
  // The window's close button therefore closes without asking.
  CloseWith(QDialog::Rejected);
  event->accept();
}

// QDialog calls this on Escape. It is virtual down to CancelButtonClick, so a page's own Cancel
// rules apply to the key as well.
void TSetupPage::reject() { CancelButtonClick(); }

}  // namespace setup
