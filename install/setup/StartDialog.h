#pragma once
// The copy page: a form over the copy step (install/core/CopyStep.h). Its Next
// runs the step with its two path labels and its progress bar; while the step
// runs Prev and Next are disabled, and Cancel answered Yes stops the extraction
// and ends the installer (answered No, the copy goes on).

#include <cstdint>
#include <string>

#include "install/core/CopyStep.h"
#include "install/setup/SetupPage.h"

class QGroupBox;
class QLabel;
class QProgressBar;

namespace setup {

class TStartFrm : public TSetupPage, public TCopySink {
 public:
  explicit TStartFrm(QWidget* parent = nullptr);

  void SetLanguage(const std::string& language) override;
  // The copy step.
  void NextButtonClick() override;
  void CancelButtonClick() override;

  bool Copying() const { return IsCopying; }

  // ---- TCopySink ----
  void SetSourceLabel(const std::string& text) override;
  void SetDestinationLabel(const std::string& text) override;
  void SetProgressPosition(std::int32_t position) override;
  bool Cancelled() override;
  // A warning under the wizard's caption, in place of a box named after the program.
  void ShowMessage(const std::string& text) override;

  QLabel* InfoLabel = nullptr;
  QGroupBox* CopyGroupBox = nullptr;
  QLabel* SourceLabel = nullptr;
  QLabel* DestinationLabel = nullptr;
  QProgressBar* ProgressBar = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool IsCopying = false;
};

// The choices of the wizard state for the copy step and the registration, with
// the setup program's folder.
TInstallChoices ChoicesOf(const TWizardState& state);

}  // namespace setup
