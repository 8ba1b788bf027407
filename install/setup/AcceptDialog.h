#pragma once
// The read-me page: the read-me of the chosen language from the setup program's
// folder ("EnglishAccept.txt" or "ChineseAccept.txt") and the accept box; Next
// stays disabled until the box is ticked.

#include <string>

#include "install/setup/SetupPage.h"

class QCheckBox;
class QLabel;
class QTextEdit;

namespace setup {

class TAcceptProtelFrm : public TSetupPage {
 public:
  explicit TAcceptProtelFrm(QWidget* parent = nullptr);

  void SetLanguage(const std::string& language) override;
  // Next follows the accept box.
  void AcceptCheckBoxClick();

  // The read-me's file name for a language.
  static const char* ReadMeFileName(const std::string& language);
  // The text of a read-me file: UTF-8 as it is, other bytes read as code page 936;
  // false when the file cannot be read.
  static bool LoadReadMe(const std::string& path, std::string& text);

  QLabel* ReadMeLabel = nullptr;
  QTextEdit* ReadMeMemo = nullptr;
  QCheckBox* AcceptCheckBox = nullptr;
};

}  // namespace setup
