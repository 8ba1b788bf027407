#pragma once
// The language chooser of File > Language > Change: a list whose first row is a
// prompt and whose other rows are the installed languages. OK hands the chosen
// name back only when it is a language and not the one in use; Enter presses OK
// (Cancel when Cancel has the focus) and Esc presses Cancel.
#include <QDialog>
#include <QStringList>
#include <string>

class QComboBox;
class QPushButton;

namespace schematic {

class TLanguageDialog : public QDialog {
 public:
  static constexpr const char* kPrompt = "Choose Your Language....";

  explicit TLanguageDialog(QWidget* owner = nullptr);

  // `language` holds the name in use (its table gives the captions) and takes
  // the chosen one on OK; it must outlive the dialog.
  void Setup(std::string* language, const QStringList& names);
  void OkButtonClick();

  QComboBox* LanguageBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::string* Language = nullptr;
};

}  // namespace schematic
