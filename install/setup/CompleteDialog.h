#pragma once
// The completion page: Finish ends the wizard and lets the registration run (not
// after a failed copy, which the page's paragraph reports); Prev is disabled. The
// paragraph names the files the copy kept because they were changed.
// Closing the page in any other way finishes it too.

#include <string>

#include "install/setup/SetupPage.h"

class QLabel;

namespace setup {

class TCompleteFrm : public TSetupPage {
 public:
  explicit TCompleteFrm(QWidget* parent = nullptr);

  void SetLanguage(const std::string& language) override;
  // The Finish button (the page's Next).
  void NextButtonClick() override { CompleteButtonClick(); }
  void CompleteButtonClick();

  QPushButton* CompleteButton() const { return NextButton; }
  QLabel* InfoLabel = nullptr;

 protected:
  std::uint8_t& FlagOnClose() override;
};

}  // namespace setup
