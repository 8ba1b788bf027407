#pragma once
// The modules page: the four modules and the desktop shortcut, shown from the
// wizard state and stored back on Next and Prev.

#include <string>

#include "install/setup/SetupPage.h"

class QCheckBox;
class QGroupBox;

namespace setup {

class TPrePareFrm : public TSetupPage {
 public:
  explicit TPrePareFrm(QWidget* parent = nullptr);

  void SetLanguage(const std::string& language) override;
  void NextButtonClick() override;
  void PreButtonClick() override;

  QGroupBox* ModuleGroupBox = nullptr;
  QCheckBox* ToldanCheckBox = nullptr;
  QCheckBox* SymvarCheckBox = nullptr;
  QCheckBox* BrevanCheckBox = nullptr;
  QCheckBox* FotrelCheckBox = nullptr;
  QCheckBox* DesktopCheckBox = nullptr;

 protected:
  void ShowState() override;

 private:
  void StoreChoices();
};

}  // namespace setup
