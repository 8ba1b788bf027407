#pragma once
// The jump-to-component dialog, the paste-array settings dialog ("Setup Paste
// Array") and the opening of the program's help file.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

struct TArraySetup;

class TJumpComponentDlg : public QDialog {
 public:
  explicit TJumpComponentDlg(QWidget* owner = nullptr);

  // `designator` receives the typed text on OK; it must outlive the dialog.
  void Init(std::string* designator, std::string_view language);
  // Refuses an empty designator with the message and stays open; otherwise
  // writes it to the caller's variable. True when it closed with OK.
  bool OkButtonClick();

  QLineEdit* EditDesignatorValue = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void showEvent(QShowEvent* event) override;

  std::string* Designator = nullptr;
};

class TPasteArrayDialog : public QDialog {
 public:
  explicit TPasteArrayDialog(QWidget* owner = nullptr);

  void Init(TArraySetup* settings, std::int32_t unitScale, std::string_view language);
  // Reads the boxes into the settings. A box of the chosen array type that
  // holds no valid value is refused (RefuseBox): nothing is stored, false.
  // An empty or untouched box keeps its value.
  bool StoreSettings();
  // Enables the linear or the circular boxes by the array type.
  void RagArrayTypeClick();

  QGroupBox* RagArrayType = nullptr;
  QRadioButton* LinearRadio = nullptr;
  QRadioButton* CircularRadio = nullptr;
  QLineEdit* HorizontalCountEdit = nullptr;
  QLineEdit* HorizontalIncrementEdit = nullptr;
  QLineEdit* VerticalCountEdit = nullptr;
  QLineEdit* VerticalIncrementEdit = nullptr;
  QLineEdit* ItemCountEdit = nullptr;
  QLineEdit* TextIncrementEdit = nullptr;
  QCheckBox* ChkRotateMatch = nullptr;
  QLineEdit* SpacingEdit = nullptr;
  QPushButton* Okbtn = nullptr;
  QPushButton* Canel = nullptr;

 private:
  TArraySetup* Settings = nullptr;
  std::int32_t Scale = 10000;
  TDisplayUnit Unit;
};

// Opens the help file (a name relative to the program's folder, with either
// kind of separator) with the desktop's program. When the file is not there, or
// the program cannot be started, a message says so and nothing is opened. The
// opener is the desktop's (xdg-open) unless a test gives its own; it answers
// false when it could not start.
bool OpenHelpFile(std::string_view relativeName,
                  const std::function<bool(const std::string&)>& opener = nullptr);

}  // namespace board
