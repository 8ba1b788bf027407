#pragma once
// Three small dialogs that other dialogs and the editing controller open: the
// font of one board text, a new component designator, and the alignment of the
// selected objects.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace board {

class TBasePCBText;

// Font names as the font dialog shows them, and as OK writes them back.
std::string FontDisplayName(std::string_view fontName);
std::string FontStoredName(std::string_view displayName);

class TExtendFontFrm : public QDialog {
 public:
  explicit TExtendFontFrm(QWidget* owner = nullptr);

  // The text may be nil: the dialog then shows and writes nothing.
  void InitDialog(TBasePCBText* text, std::string_view languageName);
  void FontButtonClick();
  void OkButtonClick();

  // The toolkit's font chooser unless replaced; it keeps the style chosen last.
  std::function<bool(platform::CanvasFont&)> ChooseFont;
  // The font dialog's state: preset from the text, then what was chosen.
  platform::CanvasFont DialogFont;

  QGroupBox* FontKindGroupBox = nullptr;
  QLabel* FontLabel = nullptr;
  QLineEdit* NameEdit = nullptr;
  QLabel* FontSizeLabel = nullptr;
  QLineEdit* SizeEdit = nullptr;
  QLabel* FontTypeLabel = nullptr;
  QPushButton* FontButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TBasePCBText* Text = nullptr;
};

class TDesignatorDlg : public QDialog {
 public:
  explicit TDesignatorDlg(QWidget* owner = nullptr);

  // `taken` may be nil: then every non-empty designator is accepted.
  void InitDialog(std::string& designator, const std::vector<std::string>* taken);
  void OkButtonClick();

  QGroupBox* DesignatorGroupBox = nullptr;
  QLineEdit* DesignatorEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::string* Designator = nullptr;
  const std::vector<std::string>* Taken = nullptr;
};

class TFrmAlign : public QDialog {
 public:
  explicit TFrmAlign(QWidget* owner = nullptr);

  void InitDialog(std::int32_t& horizontal, std::int32_t& vertical, std::string_view languageName);
  void OKButtonClick();
  void ESC1Click();

  QTabWidget* TabbedNotebook1 = nullptr;
  QGroupBox* HorizontalAlignmentRadioGroup = nullptr;
  QGroupBox* VerticalAlignmentRadioGroup = nullptr;
  QButtonGroup* Horizontal = nullptr;
  QButtonGroup* Vertical = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::int32_t* HorizontalChoice = nullptr;
  std::int32_t* VerticalChoice = nullptr;
};

}  // namespace board
