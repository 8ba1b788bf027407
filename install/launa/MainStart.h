#pragma once
// The installation start menu Launa: one window that starts the installer lying
// beside it, shows how to reach the maker, or quits.

#include <QDialog>
#include <string>

#include "install/setup/SetupPage.h"

class QLabel;
class QPushButton;

namespace launa {

inline constexpr const char* kLaunaCaption = "Zentrio SoftWare Install";
// The installer's file name beside Launa.
inline constexpr const char* kSetupProgram = "setup";
inline constexpr const char* kNoSetupMessage = "Can not Find File setup";

class TMainForm : public QDialog {
 public:
  explicit TMainForm(QWidget* parent = nullptr);

  // Starts the installer lying in the running program's folder by its full path,
  // without waiting for it; the window stays open. Without it: the message.
  void InstallButtonClick();
  // The contact dialog, modal.
  void ContactButtonClick();
  void ExitButtonClick();

  // The installer's path: the program folder's file named "setup" (its letter case
  // as on disk).
  static std::string SetupPath();

  // How the contact dialog is shown (modal; tests answer it instead).
  setup::TModalRunner RunModal = setup::ExecModal;

  QLabel* TitleBand = nullptr;
  QPushButton* InstallButton = nullptr;
  QPushButton* ContactButton = nullptr;
  QPushButton* ExitButton = nullptr;

 protected:
  // Escape does not close the window; Exit and the close button do.
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace launa
