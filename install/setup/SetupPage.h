#pragma once
// The frame every page of the installer's wizard carries (TSetupFrame): the
// wizard's title label, the maker's address as a link label, a thin separator
// and the Prev, Next and Cancel buttons, with the captions of the chosen
// language. TSetupPage adds the page protocol: Next, Prev and Cancel close the
// page and say through the wizard state where the wizard goes; the window's own
// close button cancels the installer (the completion page finishes it instead).
//
// The maker's web address is not known, so the address label shows none and a
// click on it opens nothing; it still shows the link's hover look.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "install/setup/SetupTexts.h"
#include "install/setup/WizardState.h"

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace setup {

class TLinkLabel;

// Shows a dialog modally and returns its result; tests answer the pages with one
// of their own instead.
using TModalRunner = std::function<int(QDialog&)>;
int ExecModal(QDialog& dialog);

class TSetupFrame : public QDialog {
 public:
  explicit TSetupFrame(QWidget* parent = nullptr);

  // Sets the frame's captions for "Chinese" or "English"; pages add their own.
  virtual void SetLanguage(const std::string& language);
  const std::string& Language() const { return CurrentLanguage; }
  const TSetupTexts& Texts() const { return SetupTexts(CurrentLanguage); }

  void AddressLabelClick();
  void AddressLabelMouseMove();
  void AddressLabelMouseLeave();

  // "Do you want to exit" in the page's language, Yes and No; true on Yes.
  bool AskExit() const;

  QLabel* TitleLabel = nullptr;
  TLinkLabel* AddressLabel = nullptr;
  QFrame* Bevel = nullptr;
  QPushButton* PreButton = nullptr;
  QPushButton* NextButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  // The page's own controls go between the title and the separator.
  QVBoxLayout* Body = nullptr;
  // A paragraph of text in the body, wrapped.
  QLabel* AddParagraph(const char* objectName);

 private:
  std::string CurrentLanguage{kEnglish};
};

class TSetupPage : public TSetupFrame {
 public:
  explicit TSetupPage(QWidget* parent = nullptr);

  // Takes the wizard state (it stays the caller's and outlives the page), shows
  // it in the page's controls and sets the captions of its language.
  void Initialize(TWizardState& state);

  // Next: step + 1; Prev: step - 1; both close the page as navigating.
  virtual void NextButtonClick();
  virtual void PreButtonClick();
  // Asks whether to exit: Yes sets the cancelled flag, No keeps the step (the
  // same page opens again); either way the page closes.
  virtual void CancelButtonClick();
  // The page closing: without navigating (the window's close button) it sets the
  // cancelled flag, on the completion page the finished flag.
  void FormClose();

  std::uint8_t GetNavigating() const { return Navigating; }
  // How the page shows its own dialogs (the folder dialog); the driver hands its own on.
  TModalRunner RunModal = ExecModal;

 protected:
  // Fills the page's controls from the state; called by Initialize.
  virtual void ShowState() {}
  // The flag that closing without navigating sets.
  virtual std::uint8_t& FlagOnClose();
  // Closes the page with `result` as navigating.
  void Navigate(int result);
  // Closes the page with `result`, running FormClose as the close button does.
  void CloseWith(int result);
  void closeEvent(QCloseEvent* event) override;
  // Escape: as the Cancel button.
  void reject() override;

  TWizardState* State = nullptr;
  std::uint8_t Navigating = 0;
};

}  // namespace setup
