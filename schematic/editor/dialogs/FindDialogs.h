#pragma once
// The dialogs of the search commands: the text to find and where, the text to find
// with its replacement, a point to jump to, and a footprint name with its
// replacement. The sheet scopes are compared as texts by the main window and are
// therefore never translated.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "schematic/editor/dialogs/DialogFrame.h"

namespace schematic {

// The texts are cut to this length when written back, the scope to kScopeLimit.
inline constexpr std::size_t kSearchTextLimit = 255;
inline constexpr std::size_t kScopeLimit = 32;

class TFrmFindTextdialog : public TSchPropertyDialog {
 public:
  explicit TFrmFindTextdialog(QWidget* parent = nullptr);

  QGroupBox* TextGroup;
  QLabel* TextLabel;
  QComboBox* TextTofindComboBox;
  QLabel* ScopeLabel;
  QComboBox* SheetScopeComboBox;
  QGroupBox* SettingGroup;
  QRadioButton* WholeRadioButton;
  QRadioButton* NotWholeRadioButton;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  // The references are the caller's, written on OK; the controls keep their start
  // values whatever they hold.
  void InitInfo(std::string& findText, std::uint8_t& wholeWords, std::string_view language, std::string& scope);
  void SetActiVeLanguage(std::string_view language);
  void FormShow() override;
  void ModifyInfo() override;

 private:
  std::string* findText_ = nullptr;
  std::uint8_t* whole_ = nullptr;
  std::string* scope_ = nullptr;
};

class TFrmReplaceTextdialog : public TSchPropertyDialog {
 public:
  explicit TFrmReplaceTextdialog(QWidget* parent = nullptr);

  QGroupBox* TextGroup;
  QLabel* FindLabel;
  QComboBox* FindComboBox;
  QLabel* ReplaceLabel;
  QComboBox* ReplaceComboBox;
  QGroupBox* ScopeGroup;
  QLabel* ScopeLabel;
  QComboBox* SheetScopeComboBox;
  QCheckBox* ReplaceAllCheckBox;
  QCheckBox* WholeCheckBox;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  void InitInfo(std::string& findText, std::string& replaceText, std::string_view language, std::uint8_t& wholeWords,
                std::string& scope, std::uint8_t& replaceAll);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  std::string* findText_ = nullptr;
  std::string* replaceText_ = nullptr;
  std::uint8_t* whole_ = nullptr;
  std::string* scope_ = nullptr;
  std::uint8_t* replaceAll_ = nullptr;
};

class TFrmJumpdialog : public TSchPropertyDialog {
 public:
  explicit TFrmJumpdialog(QWidget* parent = nullptr);

  QLabel* XLabel;
  QLineEdit* XEdit;
  QLabel* YLabel;
  QLineEdit* YEdit;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  void InitInfo(TPoint& point, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  TPoint* point_ = nullptr;
};

// Read through the getters after the dialog has closed.
class TFootPrintReplaceTextDlg : public TSchPropertyDialog {
 public:
  explicit TFootPrintReplaceTextDlg(QWidget* parent = nullptr);

  QGroupBox* TextGroup;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QGroupBox* ConditionsGroup;
  QLabel* ScopeLabel;
  QComboBox* ComboBox1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  void InitInfo(std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override {}
  std::string GetFindText() const { return Edit1->text().toStdString(); }
  std::string GetReplaceText() const { return Edit2->text().toStdString(); }
  // 0 the current sheet, 1 the project, 2 the open sheets.
  std::int32_t GetScope() const { return ComboBox1->currentIndex(); }
};

}  // namespace schematic
