#pragma once
// The installer's main window: the welcome page and the wizard's driver. Its Next
// hides it and shows the other pages one after another, each created for one
// showing from the wizard state, until a page cancels or finishes the wizard (or
// the read-me page goes back to the welcome page). After Finish the suite is
// registered with the desktop; a cancelled or finished wizard closes the window,
// which ends the program.

#include <QDialog>
#include <memory>
#include <string>

#include "install/setup/SetupPage.h"
#include "install/setup/WizardState.h"

class QLabel;

namespace setup {

class TMainForm : public TSetupFrame {
 public:
  // Runs FormCreate.
  explicit TMainForm(QWidget* parent = nullptr);

  // The default destination, the language of the system's locale, the captions.
  void FormCreate();
  // Remembers where the window stands.
  void FormShow();
  // The wizard loop.
  void NextButtonClick();
  // Asks whether to exit; Yes closes the window.
  void CancelButtonClick();

  void SetLanguage(const std::string& language) override;

  // The page of a step (2 to 6), nil for any other.
  std::unique_ptr<TSetupPage> CreatePage(std::int32_t step);

  TWizardState& GetState() { return State; }

  // How the pages are shown (modal; tests answer them instead).
  TModalRunner RunModal = ExecModal;
  // The registration after Finish (tests put their own in its place).
  std::function<void(const TWizardState&)> Register;
  // Ends the program once the wizard closed the hidden window (a hidden window's
  // close is no last window closing); the program sets it.
  std::function<void()> EndProgram;

  QLabel* WelcomeLabel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  // The window closes without a question (it is the program's end).
  void closeEvent(QCloseEvent* event) override;
  // Escape: as the Cancel button.
  void reject() override;

 private:
  void RememberPosition(const QWidget& window);
  TWizardState State;
};

// The registration after Finish, with the choices of the wizard state.
void RegisterInstallation(const TWizardState& state);

}  // namespace setup
