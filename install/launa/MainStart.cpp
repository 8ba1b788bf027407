/*
 * Shows a fixed-size start window whose buttons launch the installer, open the contact dialog or
 * close the window. Clicks reach the public methods through lambdas. The installer's path is
 * looked up afresh at each press, and no record of a started installer is kept, so a second press
 * starts another.
 */
#include "install/launa/MainStart.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <unistd.h>

#include "install/launa/ContactDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"

namespace launa {

TMainForm::TMainForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TMainForm");
  setWindowTitle(QString::fromUtf8(kLaunaCaption));
  // The system menu and minimising only: no maximising, no resizing.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 16);
  layout->setSpacing(12);
  // A plain title band across the top in place of a picture.
  TitleBand = new QLabel(QStringLiteral("Zentrio"), this);
  TitleBand->setObjectName("TitleBand");
  TitleBand->setAlignment(Qt::AlignCenter);
  TitleBand->setFixedHeight(90);
  TitleBand->setStyleSheet(QStringLiteral(
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3c68, stop:1 #4f7fb8);"
      "color: white; font-size: 28px; font-weight: bold;"));
  layout->addWidget(TitleBand);
  // Takes the member pointer by reference to fill it in; the order of calls is the order down the
  // window.
  const auto add = [&](QPushButton*& button, const char* name, const char* caption) {
    button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(name);
    button->setMinimumWidth(240);
    layout->addWidget(button, 0, Qt::AlignHCenter);
  };
  add(InstallButton, "InstallButton", "Install   Zentrio  SoftWare ");
  add(ContactButton, "ContactButton", "Contact US");
  add(ExitButton, "ExitButton", "Exit");
  layout->addStretch(1);
  InstallButton->setDefault(true);
  connect(InstallButton, &QPushButton::clicked, this, [this] { InstallButtonClick(); });
  connect(ContactButton, &QPushButton::clicked, this, [this] { ContactButtonClick(); });
  connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButtonClick(); });
  // Of the 226 pixels, the band takes 90 and the bottom margin 16, leaving 120 for buttons, gaps
  // and the stretch.
  setFixedSize(420, 226);
}

// A failed lookup becomes an empty string, which InstallButtonClick tests first.
std::string TMainForm::SetupPath() { return platform::ResolvePath(kSetupProgram).value_or(std::string()); }

void TMainForm::InstallButtonClick() {
  const std::string path = SetupPath();
  // With an error code, is_regular_file returns false on failure instead of throwing.
  std::error_code error;
  // A folder or a file that cannot be run is no installer to start.
  if (path.empty() || !std::filesystem::is_regular_file(path, error) || ::access(path.c_str(), X_OK) != 0 ||
      platform::StartProgram(path, {}) < 0)
    platform::ShowMessage(kNoSetupMessage);
}

void TMainForm::ContactButtonClick() {
  TContactForm contact(this);
  RunModal(contact);
}

// Uses close(), because reject() is overridden to do nothing.
void TMainForm::ExitButtonClick() { close(); }

// Skips QDialog::closeEvent on purpose: it calls reject() and ignores the event if the dialog is
// still visible, so with the empty reject() the window would never close.
void TMainForm::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }

}  // namespace launa
