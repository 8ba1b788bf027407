#pragma once
// Small modal dialogs that each collect one value or one choice for a command:
// the snap grid step, the document a sheet symbol is made for, a footprint name,
// a comment text and the drawing-exchange export's template switch.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <string_view>

#include "schematic/editor/dialogs/DialogFrame.h"

namespace schematic {

class TBaseSchProject;

// The snap grid step, in the sheet's unit.
class TFormSetGridDialog : public TSchPropertyDialog {
 public:
  explicit TFormSetGridDialog(QWidget* parent = nullptr);

  QLineEdit* GridEdit;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  // `step` is the caller's (world units), written on OK.
  void InitInfo(std::int32_t& step, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  std::int32_t* step_ = nullptr;
};

// One document of the project, other than the current one.
class TChooseDocumentToPlaceForm : public TSchPropertyDialog {
 public:
  explicit TChooseDocumentToPlaceForm(QWidget* parent = nullptr);

  QTreeWidget* ChooseListView;
  QPushButton* OKButton;
  QPushButton* CanelButton;
  // The name of the row last chosen.
  std::string ChosenName;

  // `flag` is the caller's: 1 after OK, 0 after Cancel, untouched otherwise.
  // The current document path is not used.
  void InitInfo(const TBaseSchProject& project, std::string_view currentName, std::string_view language,
                std::uint8_t& flag, std::string_view currentPath);
  void SetActiVeLanguage(std::string_view language);
  void FormCreate() { OKButton->setEnabled(false); }
  void ChooseListViewClick();
  void ModifyInfo() override;
  void CanelButtonClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::uint8_t* flag_ = nullptr;
};

// A footprint name and the model type; the callers read the fields after OK.
class TFrmAddNewSchModel : public TSchPropertyDialog {
 public:
  explicit TFrmAddNewSchModel(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* FootPrintNameEdit;
  QLabel* Label2;
  QComboBox* ModeTypeComboBox;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  // The help file the language chose (kept unchanged for another language).
  std::string HelpFile;

  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override {}
};

// A comment text; an empty one cannot be confirmed.
class TCommentEdit : public TSchPropertyDialog {
 public:
  explicit TCommentEdit(QWidget* parent = nullptr);

  QLineEdit* CommentEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  void InitInfo(std::string& comment);
  void OKButtonClick() override;
  void OkButtonClick() { OKButtonClick(); }
  void ModifyInfo() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string* comment_ = nullptr;
};

// Whether the drawing-exchange export takes the template graphics along.
class TExportCadDlg : public TSchPropertyDialog {
 public:
  explicit TExportCadDlg(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;
  QCheckBox* chkTemplate;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // 1 when "Include Template" is checked, else 0.
  std::uint8_t GetIncludeTemplate() const { return chkTemplate->isChecked() ? 1 : 0; }
  void ModifyInfo() override {}
};

}  // namespace schematic
