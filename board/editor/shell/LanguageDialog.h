#pragma once
// The language chooser of File > Language > Change: a drop-down list whose first
// row is a prompt and whose other rows are the installed languages. OK hands the
// chosen name back only when it is a language and not the one in use.
#include <QDialog>
#include <QStringList>

#include <string>

class QComboBox;
class QPushButton;

namespace board {

class TLanguageDialog : public QDialog {
 public:
  static constexpr const char* kPrompt = "Choose Your Language....";

  explicit TLanguageDialog(QWidget* owner = nullptr);

  // `language` holds the name in use and receives the chosen one on OK; it must
  // outlive the dialog. The captions come from that language's table.
  void Init(std::string* language, const QStringList& names);
  // Closes with OK (the name written back) or Cancel, as the choice allows.
  void OkButtonClick();

  QComboBox* LanguageComboBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::string* Language = nullptr;
};

}  // namespace board
