#pragma once
// The destination page: the destination folder in a path box, Browse for the
// folder dialog. Next takes the typed folder, ending it with '/', and makes it
// with its missing parents; an empty or unmakeable folder is reported and the
// same page opens again.

#include <string>

#include "install/setup/SetupPage.h"

class QLabel;
class QLineEdit;

namespace setup {

inline constexpr const char* kNoDirectoryMessage = "Please Selected Install  Directory";
inline constexpr const char* kBadDirectoryMessage = "Sorry the Directory  Is False.";

class TDesFrm : public TSetupPage {
 public:
  explicit TDesFrm(QWidget* parent = nullptr);

  void SetLanguage(const std::string& language) override;
  void NextButtonClick() override;
  void PreButtonClick() override;
  // Makes the default destination when it is missing and opens the folder dialog
  // on it; Ok puts the dialog's folder into the state and the path box, Cancel
  // changes neither.
  void DesDirButtonClick();

  // `path` with a '/' at its end.
  static std::string AddItalic(std::string path);

  QLabel* InfoLabel = nullptr;
  QLabel* PathLabel = nullptr;
  QLineEdit* DesEdit = nullptr;
  QPushButton* DesDirButton = nullptr;

 protected:
  void ShowState() override;
};

}  // namespace setup
