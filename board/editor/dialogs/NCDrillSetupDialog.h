#pragma once
// The NC drill set-up: units, number format, zero suppression, coordinate
// reference and the optimise option of one drill command. OK writes the checked
// buttons back into the settings; Cancel leaves them. The format buttons and the
// format explanation always show the built-in English texts of the unit chosen.

#include <QDialog>

#include <string_view>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace board {

class TNCDrillSetUp;

class TNCDrillSetupDialog : public QDialog {
 public:
  explicit TNCDrillSetupDialog(QWidget* owner = nullptr);
  ~TNCDrillSetupDialog() override;

  // Nothing for nil settings. Otherwise the captions of the language, then the
  // controls from the settings, which the dialog keeps for OK.
  void LoadSetUp(TNCDrillSetUp* settings, std::string_view languageName);
  // The checked buttons into the kept settings; a group without a checked button
  // leaves its setting.
  void SaveSetUp();
  void OkButtonClick();
  void InchesRadioButtonClick();
  void MillimeterRadioButtonClick();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QRadioButton* Fomat1RadioButton = nullptr;
  QRadioButton* Fomat2RadioButton = nullptr;
  QRadioButton* Fomat3RadioButton = nullptr;
  QRadioButton* InchesRadioButton = nullptr;
  QRadioButton* MillimeterRadioButton = nullptr;
  QRadioButton* KeepZeroeRadioButton = nullptr;
  QRadioButton* LeadRadioButton = nullptr;
  QRadioButton* trailRadioButton = nullptr;
  QRadioButton* absRadioButton = nullptr;
  QRadioButton* relRadioButton = nullptr;
  QCheckBox* OptimizeCheckBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void ShowFormats(const char* first, const char* second, const char* third, const QString& explanation);

  TNCDrillSetUp* SetUp = nullptr;  // not owned: the frame's record for this command
};

}  // namespace board
